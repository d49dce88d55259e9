// The talent-bank search window against the loopback MariaDB (and the photo
// account of the FTP/HTTP stand-ins), driven through its inputs and commands:
// the search conditions, inputs closing the result, the row texts, the CV
// print, the import with its photo, tick and criterion question, and an import
// that fails.

#include "moduletest.h"
#include "controle.h"
#include "recrutamento_fixture.h"
#include "webpeers.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/scriptedmessages.h"
#include "recruitment/bancotalentos/bancotalentos.h"
#include "recruitment/bancotalentos/ufrmBaseTalentos.h"
#include "recruitment/bancotalentos/ufrmSelecionarAreas.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using talvane::test::dm;
using talvane::TfrmBaseTalentos;
using talvane::TfrmSelecionarAreas;
using talvane::test::BancoWebTeste;
using talvane::test::RepositorioTeste;

namespace {

// The web database holds the people on offer and c() reaches the company's own data. A test seeds
// both, opens the window with abre(), drives it with mouse and keys, and reads the outcome back
// from the widgets, the recorded messages and SQL. The ASSERT macros inside the helpers leave only
// the helper, so the test body goes on after such a failure.
class BancoTalentosTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_BANCO_WEB();
        SignedInCompanyTest::SetUp();
        web = std::make_unique<BancoWebTeste>();
        // The window reads the site through this shared connection, so it has to point at the test
        // database before abre() is called.
        dm->sqlConnMySQL->setSettings(web->cliente());
        if (RepositorioTeste::disponivel()) peers = std::make_unique<RepositorioTeste>();
        msgs = std::make_unique<talvane::ui::ScriptedMessages>();
    }
    // The window goes first, while the scripted messages and the session it was built from still
    // exist. web and peers are not reset here: as fields they live on through the base TearDown
    // and die with the fixture.
    void TearDown() override {
        janela.reset();
        msgs.reset();
        SignedInCompanyTest::TearDown();
    }

    // Runs on the web database, not on the company's; c() is for that one. The helpers below
    // splice their texts between quotes with arg(), so a text holding an apostrophe would break
    // the statement; bind it instead, as the CV cleaning test does.
    void sql(const QString& s) { web->root().execute(s); }

    // A web user every company may see, with an objective unless told not to.
    int usuario(const QString& nome, const QString& objetivo = u("Crescer"), const QVariant& empresa = QVariant(),
                int dias = 100) {
        // The name given is the first name alone. The row's remaining columns come from
        // web->usuario, and the list shows the person as "Ana Teste", which is why the expected
        // names carry that ending.
        const int id = web->usuario(nome, empresa, dias);
        // The test is for a null string: QString() leaves the person without an objective row,
        // which keeps them out of every search.
        if (!objetivo.isNull())
            sql(u("INSERT INTO objetivoprofissional (Objetivo, PerfilProfissional, idUsuario) VALUES ('%1', '', %2)")
                    .arg(objetivo)
                    .arg(id));
        return id;
    }
    void profissaoDe(int id, int profissao) {
        // There is no column list, so the values depend on the table's order: user first, then
        // profession.
        sql(u("INSERT INTO usuario_profissao VALUES (%1, %2)").arg(id).arg(profissao));
    }
    // A job-history entry with the professions exercised in it.
    void trajetoria(int id, const QString& descricao, const QList<int>& profissoes) {
        sql(u("INSERT INTO trajetoriaprofissional (empresa, inicio, termino, descricao, idUsuario) "
              "VALUES ('Acme', '2015-01-01', '1500-01-01', '%1', %2)").arg(descricao).arg(id));
        // LAST_INSERT_ID() belongs to the connection, so it must be read through the same root()
        // with no other insert between; otherwise the professions would hang on the wrong job.
        const int t = web->root().scalar(u("SELECT LAST_INSERT_ID()")).toInt();
        for (int p : profissoes)
            sql(u("INSERT INTO trajetoria_profissao (idProfissao, idUsuario, idTrajetoria) VALUES (%1, %2, %3)")
                    .arg(p).arg(id).arg(t));
    }

    // Replaces any window opened earlier. The new one is built before reset() destroys the old
    // one, so the two exist together for a moment.
    TfrmBaseTalentos* abre(talvane::Sessao& sessao) {
        janela.reset(new TfrmBaseTalentos(sessao, nullptr));
        // The unique_ptr owns the window. Were Qt to delete it on close as well, it would be freed
        // twice.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        return janela.get();
    }
    TfrmBaseTalentos* abre() { return abre(dm->sessao); }

    // The names the result lists, in its order; empty when it is closed.
    QStringList nomes() {
        QStringList out;
        auto* ds = talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato");
        if (!ds->active()) return out;
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(u("Nome")).asString();
        ds->first();
        return out;
    }
    // A click on a disabled button does nothing and raises no error, so the state is asserted
    // first; otherwise a test would go on reading the previous result.
    void aplica() {
        ASSERT_TRUE(talvane::test::controle<QPushButton>(janela, "btnFiltro")->isEnabled());
        QTest::mouseClick(talvane::test::controle<QPushButton>(janela, "btnFiltro"), Qt::LeftButton);
    }
    // The notice and the disabled commands also go with a search that found nobody, so the
    // inactive dataset is what marks a closed result. isHidden() asks about the label's own flag,
    // not whether its parents happen to be on the screen.
    bool fechado() {
        return !talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")->active() &&
               !talvane::test::controle<QLabel>(janela, "lblNenhum")->isHidden() &&
               !talvane::test::controle<QAction>(janela, "actVisualizarCurriculo")->isEnabled() &&
               !talvane::test::controle<QAction>(janela, "actSelecionaCandidato")->isEnabled();
    }
    // Replaces the text through key events, as a user would, instead of setText(). Even when the
    // new text equals the old one, the field passes through empty and so changes. An empty
    // argument just clears it.
    void digitaBusca(const QString& texto) {
        talvane::test::controle<QLineEdit>(janela, "edtBuscar")->selectAll();
        QTest::keyClick(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), Qt::Key_Backspace);
        recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), texto);
    }
    // Brings the five section boxes to the state of the bit mask, whatever the previous case left.
    // With TodasSecoes & ~SecaoConhecimento four end ticked and the knowledge box unticked.
    void marcaSecoes(int secoes) {
        using namespace talvane::recruitment;
        const QList<std::pair<QCheckBox*, int>> caixas = {
            {talvane::test::controle<QCheckBox>(janela, "chkObjetivo"), SecaoObjetivo},
            {talvane::test::controle<QCheckBox>(janela, "chkTrajetoria"), SecaoTrajetoria},
            {talvane::test::controle<QCheckBox>(janela, "chkConhecimento"), SecaoConhecimento},
            {talvane::test::controle<QCheckBox>(janela, "chkTreinamentos"), SecaoTreinamentos},
            {talvane::test::controle<QCheckBox>(janela, "chkFormacao"), SecaoFormacao}};
        // A click toggles, so a box that already agrees with its bit is left alone. The point near
        // the left edge falls on the tick square; the middle of a box wider than its text may miss
        // the part that reacts.
        for (const auto& [caixa, bit] : caixas)
            if (caixa->isChecked() != bool(secoes & bit)) QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
    }
    // Chooses the professions in the areas dialog by clicking their rows, area
    // by area, and confirms (or cancels).
    void escolheProfissoes(const QStringList& profissoes, bool confirma = true) {
        // The handler has to be in place before the command runs, because the dialog is modal and
        // aperta() does not return until it is closed. It works the dialog from inside that call.
        msgs->dialogs[u("frmSelecionarAreas")] = [&](QDialog* d) {
            auto* dlg = static_cast<TfrmSelecionarAreas*>(d);
            auto* areas = talvane::test::controle<talvane::data::ClientDataSet>(dlg, "cdsAreas");
            // Moving the area cursor changes which professions the second dataset holds, so its
            // rows are counted and read anew under each area.
            for (areas->first(); !areas->eof(); areas->next()) {
                for (int r = 0;
                     r < talvane::test::controle<talvane::data::ClientDataSet>(dlg, "cdsProfissao")->recordCount(); ++r) {
                    // The profession's name sits in the last column of the grid, whatever comes
                    // before it.
                    const int col =
                        talvane::test::controle<talvane::ui::DBGrid>(dlg, "dbgProfissao")->model()->columnCount() - 1;
                    const QModelIndex i =
                        talvane::test::controle<talvane::ui::DBGrid>(dlg, "dbgProfissao")->model()->index(r, col);
                    // A click toggles the tick: a name already chosen when the dialog opens is
                    // unticked, not kept. The match is on the whole cell text, and the row must
                    // lie in the visible part of the grid for its centre to be hit.
                    if (profissoes.contains(i.data().toString()))
                        QTest::mouseClick(
                            talvane::test::controle<talvane::ui::DBGrid>(dlg, "dbgProfissao")->viewport(), Qt::LeftButton,
                            {}, talvane::test::controle<talvane::ui::DBGrid>(dlg, "dbgProfissao")->visualRect(i).center());
                }
            }
            recrutamento::retrato(dlg, "selecionar_areas");
            QTest::mouseClick(confirma ? talvane::test::controle<QPushButton>(dlg, "btnConfirmar")
                                       : talvane::test::controle<QPushButton>(dlg, "btnCancelar"),
                              Qt::LeftButton);
            // The button just clicked has set the result, so the window receives what the dialog
            // itself decided and not an answer fixed by the test.
            return dlg->result();
        };
        talvane::test::aperta(janela.get(), talvane::test::controle<QAction>(janela, "actAreas"));
        // The handler refers to this call's parameters, which are gone once the method returns;
        // left registered, it would run on dead references the next time the dialog opened.
        msgs->dialogs.remove(u("frmSelecionarAreas"));
    }
    void limpaProfissoes() {
        talvane::test::aperta(janela.get(), talvane::test::controle<QAction>(janela, "actLimparArea"));
    }
    // The candidate `nome` chosen by a click on the row of the list.
    void escolheLinha(const QString& nome) { escolheLinhaEm(janela.get(), nome); }
    // Static and generic over the window, so that the import test can also use it on a second
    // window that is not janela. If two rows carry the same name, the first is taken.
    template <class Janela>
    static void escolheLinhaEm(Janela* w, const QString& nome) {
        talvane::ui::DBGrid* g = nullptr;
        // The grid is recognised by the dataset it shows and by being visible, not by its object
        // name. The template keyword is needed because the type of w depends on the parameter.
        for (talvane::ui::DBGrid* x : w->template findChildren<talvane::ui::DBGrid*>())
            if (x->dataSet() == talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato") && x->isVisible())
                g = x;
        ASSERT_NE(g, nullptr);
        const int f =
            talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->fieldByName(u("Nome")).index();
        // The search goes by row number through valueAt(), leaving it to the click below to make
        // the row current. When the name is absent, linha stops at recordCount() and the assertion
        // prints the name sought.
        int linha = 0;
        while (linha < talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->recordCount() &&
               talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->valueAt(linha, f).toString() !=
                   nome)
            ++linha;
        ASSERT_LT(linha, talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->recordCount())
            << nome.toStdString();
        // A grid without a column for the name gives a negative index, which max() turns into
        // column 0; any cell of the row will do to select it.
        talvane::test::clicaCelula(g, g->model()->index(linha, std::max(g->columnOfField(u("Nome")), 0)));
        // The click must have moved the dataset as well as the grid, since callers read the fields
        // of the current row straight afterwards.
        ASSERT_EQ(
            talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->fieldByName(u("Nome")).asString(),
            nome);
    }
    QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(u(nome)); }
    // The answer is queued before the click because the question comes up inside it. An import
    // that fails never asks, and its answer stays in the queue for the next question unless the
    // test clears it.
    void importa(bool aplicaCriterio = false) {
        msgs->answers.enqueue(aplicaCriterio);
        QTest::mouseClick(botao("btnSelecionaCandidato"), Qt::LeftButton);
    }

    // Fields are destroyed in reverse order of declaration, so the databases and servers outlast
    // the messages and the window that use them. Keep janela last.
    std::unique_ptr<BancoWebTeste> web;
    std::unique_ptr<RepositorioTeste> peers;
    std::unique_ptr<talvane::ui::ScriptedMessages> msgs;
    std::unique_ptr<TfrmBaseTalentos> janela;
};

// The seeded words are spread so that each one tells one rule from another: a person who shows up
// wrongly, or is missing, points to the condition at fault. The cases share one window, so the
// inputs are set anew for each.
TEST_P(BancoTalentosTest, SearchConditions) {
    using namespace talvane::recruitment;
    sql("INSERT INTO area VALUES (1, 'Tecnologia'), (2, 'Saúde')");
    sql("INSERT INTO profissao VALUES (1, 'Analista', 1), (2, 'Programador', 1), (3, 'Enfermeiro', 2)");
    // Inserted against the alphabetical order on purpose: in the combo Bahia, key 2, is row 0 and
    // São Paulo, key 1, is row 1, so a row taken for a key would pick the wrong state.
    sql("INSERT INTO estado VALUES (1, 'São Paulo'), (2, 'Bahia')");
    sql("INSERT INTO cidade VALUES (10, 'Campinas', 1), (11, 'Santos', 1), (20, 'Salvador', 2)");
    const int ana = usuario(u("Ana"), u("Trabalhar com dados kappa"));
    profissaoDe(ana, 1);
    // Ana's job carries profession 1, which is also her own, so "delta" together with Analista
    // still finds her.
    trajetoria(ana, u("Relatórios delta"), {1});
    const int bruno = usuario(u("Bruno"));
    // usuario() stores an empty profile, so the word is put there afterwards; "sigma" then exists
    // in the profile and not in the objective.
    sql(u("UPDATE objetivoprofissional SET PerfilProfissional = 'Perfil sigma' WHERE idUsuario = %1").arg(bruno));
    profissaoDe(bruno, 3);
    const int carla = usuario(u("Carla"), u("Vendas"));
    // Carla is an Analista herself, but the job with "delta" was as Enfermeiro. She is found by
    // Analista alone and by "delta" alone, but not by the two together, because the job itself
    // must carry the chosen profession.
    profissaoDe(carla, 1);
    trajetoria(carla, u("Gerência delta"), {3});           // the job carries another profession
    const int davi = usuario(u("Davi"), QString());          // no objective: never listed
    profissaoDe(davi, 1);
    // Davi shares "omega" with Eva and Analista with Ana and Carla, so his absence from those
    // results comes from the missing objective and not from a word that fails to match.
    sql(u("INSERT INTO conhecimentoprofissional (conhecimento, idUsuario) VALUES ('kappa omega', %1)").arg(davi));
    const int eva = usuario(u("Eva"));
    // The percent sign is followed by a space and so is no placeholder for arg(). Together with
    // Fabio's "500 relatórios" it checks the escaping: as a wildcard, "50%" would bring Fabio too.
    sql(u("INSERT INTO conhecimentoprofissional (conhecimento, idUsuario) VALUES ('Excel 50% omega', %1)").arg(eva));
    const int fabio = usuario(u("Fabio"));
    sql(u("INSERT INTO conhecimentoprofissional (conhecimento, idUsuario) VALUES ('500 relatórios', %1)").arg(fabio));
    // One arg() fills both %1 marks. The two words sit in separate courses, one as institution and
    // one as name, so each column is searched on its own.
    sql(u("INSERT INTO treinamentorealizado (instituicao, nome, idUsuario) VALUES ('Escola theta', 'Curso', %1), "
          "('Outra', 'Curso lambda', %1)").arg(fabio));
    const int gil = usuario(u("Gil"));
    sql(u("INSERT INTO formacaoacademica (nome, nivel, ano, atuacao, idUsuario) VALUES ('Faculdade gama', 'Superior', "
          "2010, 'Área zeta', %1)").arg(gil));
    // Ivo and Jair share the same objective, which leaves the state and the city as the only
    // things that tell them apart.
    const int ivo = usuario(u("Ivo"), u("Objetivo rho"));
    sql(u("UPDATE usuario SET idEstado = 1, idCidade = 10 WHERE idUsuario = %1").arg(ivo));
    const int jair = usuario(u("Jair"), u("Objetivo rho"));
    sql(u("UPDATE usuario SET idEstado = 2, idCidade = 20 WHERE idUsuario = %1").arg(jair));
    // Kim has "kappa" as Ana does, yet the objective case expects Ana alone.
    const int kim = usuario(u("Kim"), u("kappa"));
    sql(u("UPDATE usuario SET curriculumDisponivel = 1 WHERE idUsuario = %1").arg(kim));  // not looking: never

    abre();
    // Nothing to search by: the filter cannot run.
    EXPECT_FALSE(talvane::test::controle<QPushButton>(janela, "btnFiltro")->isEnabled());
    EXPECT_FALSE(talvane::test::controle<QToolButton>(janela, "spdLimpar")->isEnabled());
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(janela, "mmoAreas")->toPlainText(), u("Nenhuma area selecionada"));

    // Everybody who can be listed, in the order of the result: Davi and Kim are left out. It is
    // the expected answer when text is typed but no section is ticked.
    const QStringList todos = {u("Ana Teste"),  u("Bruno Teste"), u("Carla Teste"), u("Eva Teste"),
                               u("Fabio Teste"), u("Gil Teste"),  u("Ivo Teste"),   u("Jair Teste")};
    // One search: the inputs to set and the names to expect, compared in order. A city row makes
    // sense only with a state row, since the city box depends on the state box.
    struct Caso {
        const char* nome;
        QString texto;
        int secoes;
        QStringList profissoes;
        int estado, cidade;  // combo rows; -1: box unticked
        QStringList esperados;
    };
    // In the underscore case "dad_s" would match the "dados" of Ana's objective if the sign worked
    // as a wildcard for one character; the empty result shows that it does not.
    const QList<Caso> casos = {
        {"professions only", {}, TodasSecoes, {u("Analista")}, -1, -1, {u("Ana Teste"), u("Carla Teste")}},
        {"objective", u("kappa"), TodasSecoes, {}, -1, -1, {u("Ana Teste")}},
        {"profile, any case", u("SIGMA"), TodasSecoes, {}, -1, -1, {u("Bruno Teste")}},
        {"job history without professions", u("delta"), TodasSecoes, {}, -1, -1, {u("Ana Teste"), u("Carla Teste")}},
        {"job history needs a chosen profession", u("delta"), TodasSecoes, {u("Analista")}, -1, -1, {u("Ana Teste")}},
        {"other sections ignore the professions", u("sigma"), TodasSecoes, {u("Enfermeiro")}, -1, -1, {u("Bruno Teste")}},
        {"text and professions both apply", u("kappa"), TodasSecoes, {u("Enfermeiro")}, -1, -1, {}},
        {"knowledge", u("omega"), TodasSecoes, {}, -1, -1, {u("Eva Teste")}},
        {"course institution", u("theta"), TodasSecoes, {}, -1, -1, {u("Fabio Teste")}},
        {"course name", u("lambda"), TodasSecoes, {}, -1, -1, {u("Fabio Teste")}},
        {"education institution", u("gama"), TodasSecoes, {}, -1, -1, {u("Gil Teste")}},
        {"education field", u("zeta"), TodasSecoes, {}, -1, -1, {u("Gil Teste")}},
        {"an unticked section is not searched", u("omega"), TodasSecoes & ~SecaoConhecimento, {}, -1, -1, {}},
        {"only the ticked section", u("kappa"), SecaoTrajetoria, {}, -1, -1, {}},
        {"text without sections adds no condition", u("kappa"), 0, {}, -1, -1, todos},
        {"percent sign taken literally", u("50%"), TodasSecoes, {}, -1, -1, {u("Eva Teste")}},
        {"underscore taken literally", u("dad_s"), TodasSecoes, {}, -1, -1, {}},
        {"state", u("rho"), TodasSecoes, {}, 1, -1, {u("Ivo Teste")}},   // combo by name: Bahia, São Paulo
        {"state and city", u("rho"), TodasSecoes, {}, 1, 0, {u("Ivo Teste")}},   // Campinas, Santos
        {"state and another city", u("rho"), TodasSecoes, {}, 1, 1, {}},
        {"other state", u("rho"), TodasSecoes, {}, 0, -1, {u("Jair Teste")}},
    };
    for (const Caso& cs : casos) {
        SCOPED_TRACE(cs.nome);
        digitaBusca(cs.texto);
        marcaSecoes(cs.secoes);
        // The choice is emptied first because the dialog's clicks toggle. Two cases in a row ask
        // for Enfermeiro, and without this the second would untick it.
        limpaProfissoes();
        if (!cs.profissoes.isEmpty()) escolheProfissoes(cs.profissoes);
        // State goes before city: the city box is enabled by the state box, and picking a state
        // refills the city list, so the city's row number has a meaning only afterwards.
        if (talvane::test::controle<QCheckBox>(janela, "chkEstado")->isChecked() != (cs.estado >= 0))
            talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkEstado"));
        if (cs.estado >= 0)
            talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxEstado"),
                                          talvane::test::controle<QComboBox>(janela, "cbxEstado")->itemText(cs.estado));
        if (talvane::test::controle<QCheckBox>(janela, "chkCidade")->isChecked() != (cs.cidade >= 0))
            talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkCidade"));
        if (cs.cidade >= 0)
            talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxCidade"),
                                          talvane::test::controle<QComboBox>(janela, "cbxCidade")->itemText(cs.cidade));
        // Checked before the click, so that the names read below can only come from this search
        // and not from the previous case.
        EXPECT_TRUE(fechado());
        aplica();
        EXPECT_EQ(nomes(), cs.esperados);
        EXPECT_EQ(talvane::test::controle<QLabel>(janela, "lblNenhum")->isHidden(), !cs.esperados.isEmpty());
        EXPECT_EQ(talvane::test::controle<QAction>(janela, "actVisualizarCurriculo")->isEnabled(), !cs.esperados.isEmpty());
        // The connection to the site must not stay open between searches.
        EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    }
    // The professions list shows the chosen names; emptied, its notice.
    escolheProfissoes({u("Analista"), u("Enfermeiro")});
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(janela, "mmoAreas")->toPlainText(), u("Analista\nEnfermeiro"));
    // The keys come in the order of the names, Analista before Enfermeiro, matching the lines of
    // the memo.
    EXPECT_EQ(janela->profissoesEscolhidas(), (QList<int>{1, 3}));
    // With the text gone, the chosen professions alone are enough to search by.
    digitaBusca(QString());
    EXPECT_TRUE(talvane::test::controle<QPushButton>(janela, "btnFiltro")->isEnabled());
    limpaProfissoes();
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(janela, "mmoAreas")->toPlainText(), u("Nenhuma area selecionada"));
    // The last case left the state box ticked, so this also shows that a state without text or
    // professions does not enable the filter.
    EXPECT_FALSE(talvane::test::controle<QPushButton>(janela, "btnFiltro")->isEnabled());
}

// Programador has key 2 and Enfermeiro key 3, while by name Enfermeiro comes first, so {3, 2}
// cannot be mistaken for the order of the keys or of the clicks.
TEST_P(BancoTalentosTest, ProfessionsDialogKeepsTheChoiceAndCancelChangesNothing) {
    sql("INSERT INTO area VALUES (1, 'Tecnologia'), (2, 'Saúde')");
    sql("INSERT INTO profissao VALUES (1, 'Analista', 1), (2, 'Programador', 1), (3, 'Enfermeiro', 2)");
    abre();
    escolheProfissoes({u("Programador"), u("Enfermeiro")});
    ASSERT_EQ(janela->profissoesEscolhidas(), (QList<int>{3, 2}));  // by name
    // Opened again, the chosen ones come ticked; a click unticks one; cancelled, nothing changes.
    escolheProfissoes({u("Programador")}, false);
    EXPECT_EQ(janela->profissoesEscolhidas(), (QList<int>{3, 2}));
    // This is also the proof that the dialog opens with the earlier choice ticked: the click on
    // Programador takes it out and leaves {3}. Had the dialog opened blank, the same click would
    // have given {2}.
    escolheProfissoes({u("Programador")});
    EXPECT_EQ(janela->profissoesEscolhidas(), (QList<int>{3}));
    EXPECT_EQ(talvane::ui::janelaAberta<TfrmSelecionarAreas>(), nullptr);
}

TEST_P(BancoTalentosTest, EveryInputChangeClosesTheResult) {
    sql("INSERT INTO area VALUES (1, 'Tecnologia')");
    sql("INSERT INTO profissao VALUES (1, 'Analista', 1)");
    // States and cities by name: Acre (Campinas, Santos), Bahia (Alagoinhas, Salvador).
    sql("INSERT INTO estado VALUES (1, 'Acre'), (2, 'Bahia')");
    sql("INSERT INTO cidade VALUES (10, 'Campinas', 1), (11, 'Santos', 1), (20, 'Alagoinhas', 2), (21, 'Salvador', 2)");
    struct Pessoa { const char* nome; int estado, cidade; };
    // The people are placed so that no step of the sequence runs dry: Acre has Ana, Bahia has Bia
    // and Caio, Alagoinhas has Bia and Salvador has Caio. All three have profession 1, so choosing
    // Analista removes nobody.
    for (const Pessoa& p : {Pessoa{"Ana", 1, 10}, Pessoa{"Bia", 2, 20}, Pessoa{"Caio", 2, 21}}) {
        const int id = usuario(u(p.nome), u("Objetivo rho"));
        profissaoDe(id, 1);
        sql(u("UPDATE usuario SET idEstado = %1, idCidade = %2 WHERE idUsuario = %3").arg(p.estado).arg(p.cidade).arg(id));
    }
    abre();
    // Each change comes after a search that found somebody with the inputs
    // the earlier changes left.
    const QList<std::pair<const char*, std::function<void()>>> mudancas =
        {
            {"typing", [&] { recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("o")); }},
            {"clearing the text",
             [&] { QTest::mouseClick(talvane::test::controle<QToolButton>(janela, "spdLimpar"), Qt::LeftButton); }},
            {"a section",
             [&] {
        // The searched word is in the objective, so toggling the education section closes the
        // result without changing who the later searches find.
        QTest::mouseClick(talvane::test::controle<QCheckBox>(janela, "chkFormacao"), Qt::LeftButton, {}, QPoint(6, 8));
             }},
            {"the state box", [&] { talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkEstado")); }},
            {"another state",
             [&] {
        // Row 1 is Bahia, which narrows the next search to Bia and Caio.
        talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxEstado"),
                                      talvane::test::controle<QComboBox>(janela, "cbxEstado")->itemText(1));
             }},
                                                               {"the city box",
                                                                [&] {
        talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkCidade"));
                                                                }},
        {"another city",
         [&] {
        // Row 1 of Bahia's cities is Salvador. This works because the state was changed earlier in
        // the list; the order of the entries matters.
        talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxCidade"),
                                      talvane::test::controle<QComboBox>(janela, "cbxCidade")->itemText(1));
         }},
        {"choosing professions", [&] { escolheProfissoes({u("Analista")}); }},
        {"a cancelled choice", [&] { escolheProfissoes({}, false); }}, {"clearing professions", [&] { limpaProfissoes(); }},
        };
    // The changes pile up in one window: after the city step, for example, the searches still run
    // with Bahia and Salvador until the end.
    for (const auto& [nome, muda] : mudancas) {
        SCOPED_TRACE(nome);
        // Typing leaves "rhoo" and clearing leaves nothing, so the word is restored after those
        // two. The other changes keep it, and the field is then not touched.
        if (talvane::test::controle<QLineEdit>(janela, "edtBuscar")->text() != u("rho")) digitaBusca(u("rho"));
        aplica();
        // A search without rows would already show the notice and disabled commands, and the
        // change would have almost nothing left to close.
        EXPECT_FALSE(nomes().isEmpty()) << "the search before the change found nobody";
        muda();
        EXPECT_TRUE(fechado());
    }
    // The state box ticked enables the city box; unticked, it unticks and disables it.
    EXPECT_TRUE(talvane::test::controle<QCheckBox>(janela, "chkEstado")->isChecked());
    EXPECT_TRUE(talvane::test::controle<QCheckBox>(janela, "chkCidade")->isEnabled());
    EXPECT_TRUE(talvane::test::controle<QComboBox>(janela, "cbxCidade")->isEnabled());
    // The loop ends with Bahia and Salvador both ticked, so unticking the state has a real city
    // filter to take down.
    talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkEstado"));
    EXPECT_FALSE(talvane::test::controle<QCheckBox>(janela, "chkCidade")->isChecked());
    EXPECT_FALSE(talvane::test::controle<QCheckBox>(janela, "chkCidade")->isEnabled());
    EXPECT_FALSE(talvane::test::controle<QComboBox>(janela, "cbxCidade")->isEnabled());
    EXPECT_FALSE(talvane::test::controle<QComboBox>(janela, "cbxEstado")->isEnabled());
    // Another state lists its own cities, the first chosen.
    talvane::test::clicaCaixa(talvane::test::controle<QCheckBox>(janela, "chkEstado"));
    talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxEstado"),
                                  talvane::test::controle<QComboBox>(janela, "cbxEstado")->itemText(0));
    // The city box was unticked together with the state box above; the list of cities follows the
    // chosen state all the same.
    EXPECT_EQ(talvane::test::controle<QComboBox>(janela, "cbxCidade")->count(), 2);
    EXPECT_EQ(talvane::test::controle<QComboBox>(janela, "cbxCidade")->currentText(), u("Campinas"));
    talvane::test::escolheNaLista(talvane::test::controle<QComboBox>(janela, "cbxEstado"),
                                  talvane::test::controle<QComboBox>(janela, "cbxEstado")->itemText(1));
    EXPECT_EQ(talvane::test::controle<QComboBox>(janela, "cbxCidade")->currentText(), u("Alagoinhas"));
}

// Three people cover the ways a birth date and a phone can be absent or present: the default date
// with a phone of blanks, real values, and NULL in both.
TEST_P(BancoTalentosTest, RowTextsAndTheObjectiveMemo) {
    const int semData = usuario(u("Ana"), u("Meu objetivo"));
    sql(u("UPDATE usuario SET telefone = '   ' WHERE idUsuario = %1").arg(semData));
    const int comData = usuario(u("Bia"), u("Outro objetivo"));
    // Born 30 years ago tomorrow: the birthday has not come yet, so the age is 29 and not 30.
    // Counting from CURDATE() keeps the answer the same on any day the test runs.
    sql(u("UPDATE usuario SET dataNascimento = DATE_ADD(DATE_SUB(CURDATE(), INTERVAL 30 YEAR), INTERVAL 1 DAY), "
          "telefone = '11 5555-0000' WHERE idUsuario = %1").arg(comData));
    const int nulo = usuario(u("Cid"), u("Mais um objetivo"));
    sql(u("UPDATE usuario SET dataNascimento = NULL, telefone = NULL WHERE idUsuario = %1").arg(nulo));
    abre();
    // The letter "o" occurs in all three objectives, so one search lists everybody.
    recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("o"));
    aplica();
    struct Linha { QString nome, idade, telefone; };
    const QList<Linha> linhas = {{u("Ana Teste"), u(" - "), u(" - ")},
                                 {u("Bia Teste"), u("29 anos"), u("11 5555-0000")},
                                 {u("Cid Teste"), u(" - "), u(" - ")}};
    // The fields are read from the current row, so each person has to be clicked before the
    // comparison.
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome.toStdString());
        escolheLinha(l.nome);
        EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")
                      ->fieldByName(u("Idade"))
                      .asString(),
                  l.idade);
        EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")
                      ->fieldByName(u("Telefone"))
                      .asString(),
                  l.telefone);
    }
    escolheLinha(u("Ana Teste"));
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(janela, "mmoObjetivo")->toPlainText(), u("Meu objetivo"));
    recrutamento::retrato(janela.get(), "base_talentos");
}

TEST_P(BancoTalentosTest, ThirtyDayRuleReachesASecondCompany) {
    // Registered through the signed-in company's link 30 and 31 days ago
    // (10:00), today, and one not looking for a job.
    usuario(u("Trinta"), u("vaga"), empresa, 30);
    // The hour is fixed to show that whole days count. Run in the afternoon, more than 30 times 24
    // hours have passed since 10:00, and the second company must still not see Trinta; Trintaeum,
    // a day older, it does see.
    sql("UPDATE usuario SET dataCadastro = TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 30 DAY), '10:00:00') "
        "WHERE nome = 'Trinta'");
    usuario(u("Trintaeum"), u("vaga"), empresa, 31);
    usuario(u("Hoje"), u("vaga"), empresa, 0);
    // Registered today through the company's own link, which would put Parado in its list if the
    // availability column did not rule him out.
    usuario(u("Parado"), u("vaga"), empresa, 0);
    sql("UPDATE usuario SET curriculumDisponivel = 1 WHERE nome = 'Parado'");
    // A copy of the signed-in session with just the company changed, so the difference between the
    // two lists can come from nothing else.
    talvane::Sessao outraEmpresa = dm->sessao;
    outraEmpresa.EmpresaID = outra;
    struct Caso { talvane::Sessao* sessao; QStringList esperados; };
    for (const Caso& cs : QList<Caso>{{&dm->sessao, {u("Hoje Teste"), u("Trinta Teste"), u("Trintaeum Teste")}},
                                      {&outraEmpresa, {u("Trintaeum Teste")}}}) {
        SCOPED_TRACE(cs.sessao->EmpresaID);
        abre(*cs.sessao);
        recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("vaga"));
        aplica();
        EXPECT_EQ(nomes(), cs.esperados);
    }
}

TEST_P(BancoTalentosTest, CvPrintShowsTheReportWhileTheLabelSaysSo) {
    usuario(u("Ana"), u("Crescer"));
    abre();
    recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("Crescer"));
    aplica();
    // Both start with the opposite of the expected value, so the test fails if the preview never
    // opens and the handler never runs.
    bool rotuloDuranteRelatorio = false, acaoDuranteRelatorio = true;
    // The label and the disabled command exist only while the report is up, so they are read from
    // inside the modal preview; once the click returns they are back to normal. Rejecting closes
    // the preview.
    msgs->dialogs[u("QPrintPreviewDialog")] = [&](QDialog*) {
        rotuloDuranteRelatorio = !talvane::test::controle<QLabel>(janela, "lblGerando")->isHidden();
        acaoDuranteRelatorio = talvane::test::controle<QAction>(janela, "actVisualizarCurriculo")->isEnabled();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(botao("btnVisualizarCurriculo"), Qt::LeftButton);
    ASSERT_FALSE(msgs->recorded.isEmpty());
    EXPECT_EQ(msgs->recorded.last().kind, u("dialog"));
    EXPECT_EQ(msgs->recorded.last().caption, u("Curriculum Vitae"));
    EXPECT_TRUE(rotuloDuranteRelatorio);
    EXPECT_FALSE(acaoDuranteRelatorio);
    EXPECT_TRUE(talvane::test::controle<QLabel>(janela, "lblGerando")->isHidden());
    EXPECT_TRUE(talvane::test::controle<QAction>(janela, "actVisualizarCurriculo")->isEnabled());
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
}

// Ana is followed through the whole import, Beto covers the answer No and the untidy values, and
// Caio and Daniel cover how the window recognises people the company already has. The steps build
// on one another and cannot be reordered freely.
TEST_P(BancoTalentosTest, ImportWritesThePersonTicksTheRowAndOffersTheCriterion) {
    // Case and accents differ from the company's own tables on purpose, so states and cities have
    // to be matched without regard to either.
    sql("INSERT INTO estado VALUES (1, 'Sao Paulo'), (2, 'PARAIBA')");
    sql("INSERT INTO cidade VALUES (10, 'sao paulo', 1), (20, 'Santa Rita', 2)");
    // A city of the same name in another state, listed before the right one.
    const int mg = c().scalar(u("SELECT EstadoID FROM Estado WHERE Sigla = 'MG'")).toInt();
    const int pb = c().scalar(u("SELECT EstadoID FROM Estado WHERE Sigla = 'PB'")).toInt();
    const int sp = c().scalar(u("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
    c().execute(u("INSERT INTO Cidade (EstadoID, Cidade) VALUES (:E, 'Santa Rita')"), {{u("E"), mg}});
    c().execute(u("INSERT INTO Cidade (EstadoID, Cidade) VALUES (:E, 'Santa Rita')"), {{u("E"), pb}});
    const QVariant santaRitaPB =
        c().scalar(u("SELECT CidadeID FROM Cidade WHERE EstadoID = :E AND Cidade = 'Santa Rita'"), {{u("E"), pb}});
    const QVariant saoPauloSP =
        c().scalar(u("SELECT CidadeID FROM Cidade WHERE EstadoID = :E AND Cidade = 'São Paulo'"), {{u("E"), sp}});

    const int ana = usuario(u("Ana"), u("Crescer"));
    // The phone is empty while the mobile is filled, which shows below that the import does not
    // borrow one for the other.
    sql(u("UPDATE usuario SET cpf = '123.456.789-01', telefone = '', celular = '83 99999-0000', sexo = 'Feminino', "
          "dataNascimento = '1990-05-17', idEstado = 2, idCidade = 20, foto = 'ana.jpg' WHERE idUsuario = %1").arg(ana));
    const int beto = usuario(u("Beto"), u("Crescer"));
    sql(u("UPDATE usuario SET cpf = ' 987 ', idEstado = 1, idCidade = 10 WHERE idUsuario = %1").arg(beto));
    // Already a person of the company, by CPF as the company stores it.
    const int caio = usuario(u("Caio"), u("Crescer"));
    sql(u("UPDATE usuario SET cpf = '555' WHERE idUsuario = %1").arg(caio));
    // With this CPF in the signed-in company, Caio comes already ticked and his import disabled as
    // soon as he is listed.
    const int existente = int(talvane::testdata::pessoa(c(), empresa).nome(u("Caio Existente")).cria());
    talvane::testdata::documento(c(), existente).cpf(u("555")).cria();
    // The same CPF in another company does not count.
    const int daniel = usuario(u("Daniel"), u("Crescer"));
    sql(u("UPDATE usuario SET cpf = '777' WHERE idUsuario = %1").arg(daniel));
    const int deOutra = int(talvane::testdata::pessoa(c(), outra).nome(u("Daniel de Outra")).cria());
    talvane::testdata::documento(c(), deOutra).cpf(u("777")).cria();
    // Another user's person inserted later, with a higher key.
    // Another user's person, with the highest key of the company.
    const int alheio = int(talvane::testdata::pessoa(c(), empresa)
                               .nome(u("Inserido por outro usuário"))
                               .com(u("ColaboradorID"), 900000)
                               .cria());

    QByteArray jpeg;
    if (peers) {
        QImage img(12, 12, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // The picture is filed under the person's e-mail, not under the "ana.jpg" of the foto
        // column.
        ASSERT_TRUE(img.save(peers->fotos() + u("/ana@exemplo.com.jpg"), "JPG"));
        QFile f(peers->fotos() + u("/ana@exemplo.com.jpg"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is read back because the comparison is byte by byte: the stored photo must be
        // the very file the server gave, not a picture encoded again.
        jpeg = f.readAll();
    }

    abre();
    recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("Crescer"));
    aplica();
    // Besides giving the flag, it leaves that person's row current, so the check of the command
    // after each call refers to the same person.
    const auto tick = [&](const QString& nome) {
        escolheLinha(nome);
        return talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")
            ->fieldByName(u("Importado"))
            .asBoolean();
    };
    EXPECT_TRUE(tick(u("Caio Teste")));
    EXPECT_FALSE(talvane::test::controle<QAction>(janela, "actSelecionaCandidato")->isEnabled());
    EXPECT_FALSE(tick(u("Daniel Teste")));
    EXPECT_TRUE(talvane::test::controle<QAction>(janela, "actSelecionaCandidato")->isEnabled());

    // Ana: the criterion question answered Yes opens the wizard on the new person.
    int colaboradorDoAssistente = -1;
    // The key is taken while the wizard is open, since the dialog is not available afterwards. The
    // -1 would remain if it never came up. Rejecting it means no criterion is written.
    msgs->dialogs[u("frmSelectCandidato")] = [&](QDialog* d) {
        colaboradorDoAssistente = static_cast<talvane::TfrmSelectCandidato*>(d)->ColaboradorID;
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(tick(u("Ana Teste")));
    // The criterion command needs its permission in the session before the import offers it.
    talvane::test::permiteComando(talvane::test::dm->sessao, "actAplicarCriterio", "frmSelectCandidato");
    importa(true);
    EXPECT_TRUE(msgs->saw(u("Candidato importado para seu banco de talentos com sucesso.\r\r"
                            "Deseja aplicar um critério de avaliação nele agora?")));
    // The new person is found by the web user's key, not as the highest key of the table, because
    // alheio was given 900000.
    const QVariant novaAna = c().scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E AND idUsuario = :U"),
                                        {{u("E"), empresa}, {u("U"), ana}});
    ASSERT_FALSE(novaAna.isNull());
    EXPECT_EQ(colaboradorDoAssistente, novaAna.toInt());
    EXPECT_TRUE(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")
                    ->fieldByName(u("Importado"))
                    .asBoolean());
    EXPECT_FALSE(talvane::test::controle<QAction>(janela, "actSelecionaCandidato")->isEnabled());
    // Ticking the row must not move the selection away from the imported person.
    EXPECT_EQ(
        talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")->fieldByName(u("Nome")).asString(),
        u("Ana Teste"));
    recrutamento::retrato(janela.get(), "base_talentos_importado");

    // The values below are read by position, so the order of the columns matters. The inner join
    // returns nothing when the document row is missing, which makes the eof check cover both
    // tables.
    talvane::data::SqlQuery q(&c(), u("SELECT c.Nome, c.Email, c.EmailPessoal, c.Telefone, c.TelelefoneResidencial, "
                                      "c.Celular, c.CelularAlternativo, c.DataNascimento, c.Sexo, c.EstadoID, c.CidadeID, "
                                      "c.ProcessoSelecao, c.DataHora, c.Foto, d.CPF FROM Colaborador c "
                                      "JOIN ColaboradorDocumento d ON d.ColaboradorID = c.ColaboradorID "
                                      "WHERE c.ColaboradorID = :C"));
    q.bind(u("C"), novaAna);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(0).toString(), u("Ana Teste"));
    // The site has one e-mail and it fills both columns; further down the mobile does the same.
    EXPECT_EQ(q.value(1).toString(), u("ana@exemplo.com"));
    EXPECT_EQ(q.value(2).toString(), u("ana@exemplo.com"));
    EXPECT_EQ(q.value(3).toString(), u(" - "));   // a blank phone as the row shows it
    EXPECT_EQ(q.value(4).toString(), u(" - "));
    EXPECT_EQ(q.value(5).toString(), u("83 99999-0000"));
    EXPECT_EQ(q.value(6).toString(), u("83 99999-0000"));
    EXPECT_EQ(q.value(7).toDate(), QDate(1990, 5, 17));
    EXPECT_EQ(q.value(8).toString(), u("Feminino"));
    EXPECT_EQ(q.value(9).toInt(), pb);             // "PARAIBA": equal without case or accents
    EXPECT_EQ(q.value(10).toInt(), santaRitaPB.toInt());           // the city of that state, not the first of the name
    EXPECT_TRUE(q.value(11).toBool());
    EXPECT_TRUE(q.value(12).toDateTime().isValid());
    // The time of the import is stored in whole seconds.
    EXPECT_EQ(q.value(12).toDateTime().time().msec(), 0);
    if (peers) {
        EXPECT_EQ(q.value(13).toByteArray(), jpeg);
    }
    EXPECT_EQ(q.value(14).toString(), u("123.456.789-01"));
    // The photo went to the imported person only.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :C AND Foto IS NOT NULL"),
                    {{u("C"), alheio}}), 0);

    // Beto: answered No; no wizard. Lower-case "sao paulo" finds the central São Paulo of São Paulo.
    msgs->recorded.clear();
    escolheLinha(u("Beto Teste"));
    importa(false);
    bool assistente = false;
    // Gathers over all the messages, so a wizard opened at any point of the import would be
    // noticed.
    for (const auto& m : msgs->recorded) assistente |= m.kind == u("dialog");
    EXPECT_FALSE(assistente);
    talvane::data::SqlQuery b(&c(), u("SELECT c.EstadoID, c.CidadeID, c.Foto, d.CPF, c.DataNascimento FROM Colaborador c "
                                      "JOIN ColaboradorDocumento d ON d.ColaboradorID = c.ColaboradorID "
                                      "WHERE c.EmpresaID = :E AND c.idUsuario = :U"));
    b.bind(u("E"), empresa).bind(u("U"), beto);
    b.open();
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.value(0).toInt(), sp);
    EXPECT_EQ(b.value(1).toInt(), saoPauloSP.toInt());
    EXPECT_TRUE(b.value(2).isNull());              // no photo on the site
    EXPECT_EQ(b.value(3).toString(), u("987"));    // the CPF as the one CPF rule reads it
    EXPECT_TRUE(b.value(4).isNull());              // the site's 1500-01-01 is no birth date
    // Neither import wrote a criterion by itself: Ana's wizard was rejected and Beto's never
    // opened.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador")), 0);

    // No second import: neither from this window nor from one that read its
    // list before the import.
    const qint64 pessoas = conta(u("SELECT COUNT(*) FROM Colaborador"));
    escolheLinha(u("Ana Teste"));
    EXPECT_FALSE(talvane::test::alcancavel(botao("btnSelecionaCandidato")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
    // A second window beside the first, to stand for a user whose screen is older than the data.
    auto antiga = std::make_unique<TfrmBaseTalentos>(dm->sessao, nullptr);
    antiga->setAttribute(Qt::WA_DeleteOnClose, false);
    antiga->show();
    // The moment matters: after the second window was opened and before its search. Daniel's CPF
    // 777 now belongs to a person of this company, yet the window still offers him, and the import
    // has to find that out for itself. Inserted before the window opened, it would just show him
    // ticked.
    c().execute(u("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:C, '777')"), {{u("C"), alheio}});
    recrutamento::digita(talvane::test::controle<QLineEdit>(antiga, "edtBuscar"), u("Crescer"));
    QTest::mouseClick(talvane::test::controle<QPushButton>(antiga, "btnFiltro"), Qt::LeftButton);
    escolheLinhaEm(antiga.get(), u("Daniel Teste"));
    ASSERT_TRUE(talvane::test::controle<QAction>(antiga, "actSelecionaCandidato")->isEnabled()); // its list was read before
    msgs->recorded.clear();
    talvane::test::aperta(antiga.get(), talvane::test::controle<QAction>(antiga, "actSelecionaCandidato"));
    EXPECT_TRUE(msgs->saw(u("Este candidato já está no seu banco de talentos.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
    // The refusal also brings the stale row up to date, so the same import cannot be tried again
    // from there.
    EXPECT_TRUE(talvane::test::controle<talvane::data::ClientDataSet>(antiga, "cdsCandidato")
                    ->fieldByName(u("Importado"))
                    .asBoolean());
    EXPECT_FALSE(talvane::test::controle<QAction>(antiga, "actSelecionaCandidato")->isEnabled());
}

TEST_P(BancoTalentosTest, AFailingImportLeavesNothing) {
    // estraga breaks something just before the import and conserta restores it right after.
    // mensagem is a part of the text expected; when empty, the wording is not checked.
    struct Caso {
        const char* nome;
        QString cpf;
        std::function<void()> estraga, conserta;
        QString mensagem;
    };
    // The two cases fail at different moments: the first after the person was written, which needs
    // a rollback, the second before anything is. The CPF there has 16 characters, one more than
    // the 15 allowed.
    const QList<Caso> casos = {
        // The document row cannot be written after the person was: both go.
        {"document insert fails", u(""),
         [&] { c().execute(u("ALTER TABLE ColaboradorDocumento RENAME TO ColaboradorDocumentoFora")); },
         [&] { c().execute(u("ALTER TABLE ColaboradorDocumentoFora RENAME TO ColaboradorDocumento")); }, QString()},
        // A CPF longer than the person's column holds is refused before writing.
        {"CPF too long", u("123.456.789-0123"), [] {}, [] {}, u("mais de 15 caracteres")},
    };
    for (const Caso& cs : casos) {
        SCOPED_TRACE(cs.nome);
        // Takes the Zeca of the previous case out of the list, since nobody is listed without an
        // objective. Otherwise two rows would read "Zeca Teste" and the click would land on the
        // first.
        sql("DELETE FROM objetivoprofissional");
        const int id = usuario(u("Zeca"), u("Crescer"));
        sql(u("UPDATE usuario SET cpf = '%1' WHERE idUsuario = %2").arg(cs.cpf).arg(id));
        abre();
        recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("Crescer"));
        aplica();
        escolheLinha(u("Zeca Teste"));
        const qint64 pessoas = conta(u("SELECT COUNT(*) FROM Colaborador"));
        const qint64 documentos = conta(u("SELECT COUNT(*) FROM ColaboradorDocumento"));
        msgs->recorded.clear();
        // The previous case queued a Yes that no question consumed; it must not be left to answer
        // something in this one.
        msgs->answers.clear();
        // Broken only now, when the window has listed the person and the rows have been counted,
        // so the import is the step that meets the fault.
        cs.estraga();
        importa(true);
        // Restored before the counts, which need the table under its own name. No assertion stands
        // between the break and the repair, so a failed check cannot leave the table renamed.
        cs.conserta();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador")), pessoas);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorDocumento")), documentos);
        ASSERT_FALSE(msgs->recorded.isEmpty());
        // The first thing shown must be a plain message, not the question that follows a
        // successful import.
        EXPECT_EQ(msgs->recorded.first().kind, u("show"));
        if (!cs.mensagem.isEmpty()) {
            EXPECT_TRUE(msgs->saw(cs.mensagem));
        }
        EXPECT_FALSE(msgs->saw(u("importado para seu banco de talentos com sucesso")));
        EXPECT_FALSE(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCandidato")
                         ->fieldByName(u("Importado"))
                         .asBoolean());
        // The row stays unticked and the command enabled, so the user can try again once the cause
        // is gone.
        EXPECT_TRUE(talvane::test::controle<QAction>(janela, "actSelecionaCandidato")->isEnabled());
    }
}

// A web CV whose texts exceed the person's columns (a name of 100,000
// characters, a long e-mail and mobile) and carry control and bidirectional
// characters (a right-to-left override turns a name around on the screen):
// the person is stored with each text on one line, without those characters,
// cut to its column, and a notice names the person and every field cut.
TEST_P(BancoTalentosTest, AnImportedCvIsCleanedAndCutToTheColumnsWithANotice) {
    // The site's columns as wide as a CV that came through it.
    sql("ALTER TABLE usuario MODIFY nome MEDIUMTEXT, MODIFY email VARCHAR(300), MODIFY celular VARCHAR(100), "
        "MODIFY telefone VARCHAR(100)");
    const int id = usuario(u("Zeca"), u("Crescer"));
    const QString muitos(100000, QLatin1Char('x'));
    // An override, an isolate, their closing marks and a bell, five characters in all, lie between
    // the words. The bell is followed by a space of its own, so dropping it leaves one space
    // between "Maria" and "Souza".
    const QString nomeWeb = QString(QChar(0x202E)) + u("Ana") + QChar(0x202C) + u(" Maria") + QChar(0x07) + u(" ") +
                            QChar(0x2066) + u("Souza") + QChar(0x2069) + u(" ") + muitos;
    // 150 letters plus the 12 of the domain part make 162 characters, against the 120 the column
    // keeps.
    const QString email = QString(150, QLatin1Char('a')) + u("@exemplo.com");
    // Bound values and not the sql() helper, as the texts carry control characters. The phone has
    // a direction mark, which is dropped, and a tab, which becomes a space; it then fits and is
    // not mentioned in the notice.
    web->root().execute(u("UPDATE usuario SET nome = :n, email = :e, telefone = :t, celular = :c, cpf = '321' "
                          "WHERE idUsuario = :u"),
                        {{u("n"), nomeWeb},
                         {u("e"), email},
                         {u("t"), QString(QChar(0x200F)) + u("11\t3333-4444")},
                         {u("c"), u("83 99999-0000 ramal 12345678901234567890")},
                         {u("u"), id}});
    abre();
    recrutamento::digita(talvane::test::controle<QLineEdit>(janela, "edtBuscar"), u("Crescer"));
    aplica();
    // The list still shows the name as the site holds it; the cleaning happens on import, so the
    // row has to be looked for with the raw text.
    escolheLinha(nomeWeb + u(" Teste"));
    msgs->recorded.clear();
    importa(false);

    const QString nomeLimpo = u("Ana Maria Souza ") + muitos + u(" Teste");
    // 16 characters up to the space after "Souza", 100,000 of filler and 6 of " Teste". The notice
    // gives this number, the length after cleaning and before cutting.
    ASSERT_EQ(nomeLimpo.size(), 100022);
    talvane::data::SqlQuery q(&c(), u("SELECT c.Nome, c.Email, c.EmailPessoal, c.Telefone, c.TelelefoneResidencial, "
                                      "c.Celular, c.CelularAlternativo FROM Colaborador c WHERE c.idUsuario = :U"));
    q.bind(u("U"), id);
    q.open();
    ASSERT_FALSE(q.eof()) << msgs->texts().join(u(" | ")).toStdString();
    // The first 16 characters are the readable name, so 234 of the filler remain in the 250
    // stored.
    EXPECT_EQ(q.value(0).toString(), nomeLimpo.left(250));
    EXPECT_EQ(q.value(1).toString(), email.left(120));
    EXPECT_EQ(q.value(2).toString(), email.left(120));
    EXPECT_EQ(q.value(3).toString(), u("11 3333-4444"));
    EXPECT_EQ(q.value(4).toString(), u("11 3333-4444"));
    // The number and " ramal " take 20 characters, which leaves room for 10 of the 20 digits in
    // the 30 of the column.
    EXPECT_EQ(q.value(5).toString(), u("83 99999-0000 ramal 1234567890"));
    EXPECT_EQ(q.value(6).toString(), u("83 99999-0000 ramal 1234567890"));

    // One notice, before the question of the criterion.
    const QString aviso = u("O currículo de Ana Maria Souza ") + QString(44, QLatin1Char('x')) + QChar(0x2026) +
                          u(" trouxe textos maiores que os campos do cadastro; foram guardados cortados:\n\n"
                            "Campo Nome: o texto tinha 100.022 caracteres e foram guardados os primeiros 250.\n"
                            "Campo E-mail: o texto tinha 162 caracteres e foram guardados os primeiros 120.\n"
                            "Campo Celular: o texto tinha 40 caracteres e foram guardados os primeiros 30.");
    QStringList textos = msgs->texts();
    // Exactly two texts: the three cut fields share a single notice, and the criterion question
    // comes after it. In the notice the person's name is itself shortened, to 60 characters and an
    // ellipsis.
    ASSERT_EQ(textos.size(), 2) << textos.join(u(" | ")).toStdString();
    EXPECT_EQ(textos[0], aviso);
    EXPECT_TRUE(textos[1].startsWith(u("Candidato importado para seu banco de talentos com sucesso.")));
}

// Repeats all the tests above for each database engine that testEngines() returns, with the engine
// in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, BancoTalentosTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
