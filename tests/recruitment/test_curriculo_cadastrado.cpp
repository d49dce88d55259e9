// The company's web-registered CVs (TfrmCurriculoCadastrado) and the dialog of
// its marks, driven through the windows on the loopback MariaDB: sections,
// marks and "imported" of this company only, the filters and sorts, the update
// request with the CV site's mailer, the CPF check of an import and the
// import through the candidates window.

#include "colunas.h"
#include "controle.h"
#include "recrutamento_fixture.h"
#include "webpeers.h"

#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "recruitment/curriculoscadastrados/curriculocadastrado.h"
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastrado.h"
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastradoValidar.h"
#include "moduletest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace testdata = talvane::testdata;
using talvane::test::dm;
using talvane::recruitment::TfrmCurriculoCadastrado;
using talvane::recruitment::TfrmCurriculoCadastradoValidar;
using talvane::test::BancoWebTeste;
using namespace recrutamento;

namespace {

// The tests compare these texts with what the window's message boxes recorded, so accents, the
// \r\r break and even the spelling have to stay identical to the window's own text.
const QString kPendente = u("O e-mail ainda não foi enviado para o candidato selecionado.\r\rPor favor aguarde o envio "
                            "para reenviar outra solicitação de atualização.");
const QString kEnviada = u("Solicitação enviada com sucesso. O e-mail será enviado em até 5 minutos.");
// Only the beginning of the question: the test matches it with startsWith, so what the window
// appends after it is left unchecked.
const QString kPerguntaSolicitacao = u("Tem certeza que deseja enviar um e-mail de solitação de atualização");
const QString kCpfVinculado =
    u("Impossível importar candidato, pois o cpf do candidato já está vínculado há um colaborador.");
const QString kPerguntaImportar = u("Tem certeza que deseja importar o usuário selecionado para a lista de candidatos?");

// The fixture works on two databases: c() holds the company's people (Colaborador), and web holds
// the site's users (usuario). Tests prepare and inspect web rows through web->root(), while the
// window reaches the same data through dm->sqlConnMySQL. That separation lets a test change a row
// behind the window's back, or check that the window closed its connection. SetUp must point
// dm->sqlConnMySQL at the new web database before abre() creates a window.
class CurriculoCadastradoTest : public RecrutamentoTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_BANCO_WEB();
        RecrutamentoTest::SetUp();
        web = std::make_unique<BancoWebTeste>();
        // The settings come from this test's own BancoWebTeste, so they are set again for each
        // test, after the base class has done its SetUp.
        dm->sqlConnMySQL->setSettings(web->cliente());
    }
    void TearDown() override {
        // Teardown goes in reverse order of SetUp: the window first, then the web database it
        // reads, then the base. GoogleTest calls TearDown even when SetUp stopped early; deleting
        // a null pointer and resetting an empty unique_ptr do nothing.
        delete janela.data();
        web.reset();
        RecrutamentoTest::TearDown();
    }
    void sql(const QString& s) { web->root().execute(s); }
    QVariant valor(const QString& s) { return web->root().scalar(s); }
    // A web user of `emp` (the signed-in company by default) registered `dias` days ago.
    int cv(const QString& nome, int dias = 10, const QString& extra = QString(), QVariant emp = QVariant()) {
        // An invalid QVariant stands for the signed-in company, because a default argument in C++
        // cannot name the non-static member empresa.
        const int id = web->usuario(nome, emp.isValid() ? emp : QVariant(empresa), dias);
        // extra is pasted as it is into the SET list, so text values need their own quotes, as in
        // "favorito = 1, obs = 'x'". With an empty extra no update runs, and the marks stay as the
        // insert left them.
        if (!extra.isEmpty()) sql(u("UPDATE usuario SET %1 WHERE idUsuario = %2").arg(extra).arg(id));
        return id;
    }
    // A section counts as filled in by the mere presence of a row for the user, so idUsuario is
    // the only column given. The table name goes into the text because SQL cannot bind
    // identifiers.
    void secao(const char* tabela, int id) {
        sql(u("INSERT INTO %1 (idUsuario) VALUES (%2)").arg(QLatin1String(tabela)).arg(id));
    }
    // A person of company `emp` with the CPF, optionally imported from a web user.
    int pessoaCpf(const QString& nome, const QString& cpf, int emp, int idUsuario = 0) {
        auto p = testdata::pessoa(c(), emp).nome(nome);
        const int id = int(p.cria());
        // The link to a web user is what makes a person an imported one; 0 leaves the person
        // without it.
        if (idUsuario) c().execute(u("UPDATE Colaborador SET idUsuario = :U WHERE ColaboradorID = :P"),
                                   {{u("U"), idUsuario}, {u("P"), id}});
        // The CPF is stored exactly as given, blanks and empty text included, since the import
        // tests depend on untidy values.
        testdata::linha(c(), u("ColaboradorDocumento")).com(u("ColaboradorID"), id).com(u("CPF"), cpf).cria();
        return id;
    }
    // Opens a fresh window and deletes the previous one, so a pointer kept from an earlier call is
    // dangling afterwards. The hook antes runs after construction but before show(), which is
    // where callers preset filters. The fixture keeps ownership; tests must not delete the result.
    TfrmCurriculoCadastrado* abre(std::function<void(TfrmCurriculoCadastrado*)> antes = {}) {
        delete janela.data();
        janela = new TfrmCurriculoCadastrado(dm->sessao, nullptr);
        if (antes) antes(janela.data());
        janela->show();
        return janela.data();
    }
    // The values of a column over the rows shown, in order.
    QStringList coluna(const QString& campo) {
        return talvane::test::textosDaColuna(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV"), campo);
    }
    // Reading a field moves the dataset to that row, so the current CV changes as a side effect.
    // If the name is not found the check fails without stopping, and the value returned then says
    // nothing about that CV. Names must be unique within a test.
    bool campo(const QString& nome, const char* f) {
        EXPECT_TRUE(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->locate(u("nome"), nome))
            << nome.toStdString();
        return talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->fieldByName(u(f)).asBoolean();
    }
    // The CV of `nome` chosen by a click on its row.
    void seleciona(const QString& nome) {
        // The grid is recognised by its dataset and by being visible, not by its object name.
        talvane::ui::DBGrid* g = nullptr;
        for (talvane::ui::DBGrid* x : janela->findChildren<talvane::ui::DBGrid*>())
            if (x->dataSet() == talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV") && x->isVisible())
                g = x;
        // An ASSERT in a helper returns from the helper only. The calling test goes on, so a
        // failure here can bring further failures after it.
        ASSERT_NE(g, nullptr);
        const int f = talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->fieldByName(u("nome")).index();
        // The row is searched by value rather than with locate(), so that the click, not the
        // search, is what makes the CV current. The same number then serves as grid row, which
        // requires the grid to show the rows in dataset order.
        int linha = 0;
        while (linha < talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->recordCount() &&
               talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->valueAt(linha, f).toString() != nome)
            ++linha;
        ASSERT_LT(linha, talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->recordCount())
            << nome.toStdString();
        talvane::test::clicaCelula(g, g->model()->index(linha, 0));
        // Confirms that the click really moved the dataset, since the action states, the label and
        // the note checked later all depend on the current row.
        ASSERT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(janela, "cdsCV")->fieldByName(u("nome")).asString(),
                  nome);
    }
    // id is the button's id within the group, not its position on screen; QButtonGroup returns
    // null for an id it does not know.
    void clica(QButtonGroup* g, int id) { QTest::mouseClick(g->button(id), Qt::LeftButton); }

    std::unique_ptr<BancoWebTeste> web;
    // A QPointer turns null when the window is destroyed elsewhere, so the deletes in abre() and
    // TearDown cannot hit the same window twice.
    QPointer<TfrmCurriculoCadastrado> janela;
};

// Each CV stands for one case, and the days set the expected order: Elisa 1, Carla 3, Bruno 4, Ana
// 5, Fabio 6. Davi, at 2 days, would appear second if another company's CVs leaked into the list.
TEST_P(CurriculoCadastradoTest, ListsTheCompanysCVsWithTheirSectionsAndWhatThisCompanyImported) {
    const int ana = cv(u("Ana"), 5, u("validado = 1, favorito = 1, obs = 'Boa candidata', qtdEnvioEmail = 2"));
    for (const char* t : {"objetivoprofissional", "conhecimentoprofissional", "formacaoacademica"}) secao(t, ana);
    const int bruno = cv(u("Bruno"), 4);
    for (const char* t : {"trajetoriaprofissional", "treinamentorealizado", "formacaoacademica"}) secao(t, bruno);
    // Carla is registered under company Y and reaches this list only through the usuarioEmpresa
    // row. She is given a section row on purpose: the expected calcOP is still false.
    const int carla = cv(u("Carla"), 3, QString(), BancoWebTeste::Y);   // shared with the company
    sql(u("INSERT INTO usuarioEmpresa VALUES (%1, %2)").arg(carla).arg(empresa));
    secao("objetivoprofissional", carla);
    cv(u("Davi"), 2, QString(), outra);                                  // another company's CV
    // Elisa and Fabio differ only in which company holds the imported person, which shows that
    // "imported" is judged per company: true for Elisa, false for Fabio.
    const int elisa = cv(u("Elisa"), 1);
    const int fabio = cv(u("Fabio"), 6);
    pessoaCpf(u("Elisa Importada"), u("1"), empresa, elisa);              // imported by this company
    pessoaCpf(u("Fabio Importado"), u("2"), outra, fabio);                // imported by another company only

    TfrmCurriculoCadastrado* w = abre();
    EXPECT_EQ(w->windowTitle(), u("Curriculum Vitae"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // Newest registration first; another company's CV is not listed.
    EXPECT_EQ(coluna(u("nome")), (QStringList{"Elisa", "Carla", "Bruno", "Ana", "Fabio"}));
    // The window does not hold the web connection between operations; other tests repeat this
    // check after a request, an import and a save.
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    EXPECT_EQ(w->focusWidget(), talvane::test::controle<QLineEdit>(w, "edtFiltro"));

    struct Linha {
        QString nome;
        bool validado, op, tp, cp, tr, fa, importado, podeImportar, podeSolicitar;
    };
    // Two rules can be read from the rows. Import is enabled exactly when calcUsado is false. The
    // update request is disabled only for Ana, who has FA, CP and OP together; Bruno also has
    // three sections, but TP, TR and FA, so his request stays enabled.
    const Linha linhas[] = {
        {u("Ana"), true, true, false, true, false, true, false, true, false},    // FA, CP and OP: no request
        {u("Bruno"), false, false, true, false, true, true, false, true, true},
        {u("Carla"), false, false, false, false, false, false, false, true, true}, // shared: sections not read
        {u("Elisa"), false, false, false, false, false, false, true, false, true},
        {u("Fabio"), false, false, false, false, false, false, false, true, true}, // another company's import
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome.toStdString());
        // The click comes first because the actions and the label follow the current row; campo()
        // then locates that same row and leaves it current.
        seleciona(l.nome);
        EXPECT_EQ(campo(l.nome, "calcValidado"), l.validado);
        EXPECT_EQ(campo(l.nome, "calcOP"), l.op);
        EXPECT_EQ(campo(l.nome, "calcTP"), l.tp);
        EXPECT_EQ(campo(l.nome, "calcCP"), l.cp);
        EXPECT_EQ(campo(l.nome, "calcTR"), l.tr);
        EXPECT_EQ(campo(l.nome, "calcFA"), l.fa);
        EXPECT_EQ(campo(l.nome, "calcUsado"), l.importado);
        EXPECT_EQ(talvane::test::controle<QAction>(w, "actImportar")->isEnabled(), l.podeImportar);
        EXPECT_EQ(talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae")->isEnabled(), l.podeSolicitar);
        EXPECT_TRUE(talvane::test::controle<QAction>(w, "actCurriculum")->isEnabled());
        EXPECT_TRUE(talvane::test::controle<QAction>(w, "actValidadoFav")->isEnabled());
        EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblObs")->text(),
                  u("   Observação do Curriculum Vitae de \"%1\":").arg(l.nome));
    }
    seleciona(u("Ana"));
    EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(w, "mmoObs")->toPlainText(), u("Boa candidata"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("qtdEnvioEmail")).asInteger(),
              2);
    const auto* grade = talvane::test::controle<talvane::ui::DBGrid>(w, "dbgCV")->dataModel();
    // Titles are checked by column index, so inserting or moving a grid column before these two
    // breaks the checks.
    EXPECT_EQ(grade->titleAt(7), u("Já Foi Importado?"));
    EXPECT_EQ(grade->titleAt(8), u("Qtd. E-mail Enviado para Atualizar CV"));
    // The account's secrets are not read.
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->findField(u("senha")), nullptr);
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->findField(u("LinkVerificacao")), nullptr);
    seleciona(u("Elisa"));
    retrato(w, "curriculo-cadastrado");

    // "&Visualizar Curriculum Vitae" prints the current CV.
    seleciona(u("Bruno"));
    // The record is cleared so that the dialog found below can only come from this command.
    msgs->clear();
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actCurriculum"));
    ASSERT_FALSE(msgs->recorded.isEmpty());
    EXPECT_EQ(msgs->recorded.last().kind, u("dialog"));
    EXPECT_EQ(msgs->recorded.last().caption, u("Curriculum Vitae"));
}

TEST_P(CurriculoCadastradoTest, FiltersCombineAndSortsChooseFieldAndDirection) {
    // The lower-case "bruno" and the accented "Élcio" are there for the name sort: ordering by
    // plain character codes would put both after "Mariana".
    cv(u("Ana"), 5, u("favorito = 1, validado = 1"));
    cv(u("bruno"), 3, u("favorito = 0, validado = 1"));
    cv(u("Carla"), 8, u("favorito = 1, validado = 0"));
    cv(u("Mariana"), 1);                                   // marks never set: neither favourite nor validated
    cv(u("Élcio"), 2, u("favorito = 1"));

    TfrmCurriculoCadastrado* w = abre();
    // The numbers are button ids. For favorito and validado, 0 is all, 1 is marked and 2 is not
    // marked; campo is 0 for registration and 1 for name; tipo is 0 for descending and 1 for
    // ascending.
    struct Caso {
        int favorito, validado;
        const char* texto;
        int campo, tipo;
        QStringList nomes;
    };
    // Filters narrow each other. For {1, 2}, the favourites are Ana, Carla and Élcio and the
    // unvalidated are Carla, Élcio and Mariana, leaving Carla and Élcio; adding "CAR" leaves
    // Carla. For {2, 1, "an"}, only bruno passes the marks and his name lacks "an", so the list is
    // empty.
    const Caso casos[] = {
        {0, 0, "", 0, 0, {"Mariana", "Élcio", "bruno", "Ana", "Carla"}},   // the defaults: newest first
        {0, 0, "", 0, 1, {"Carla", "Ana", "bruno", "Élcio", "Mariana"}},
        {0, 0, "", 1, 1, {"Ana", "bruno", "Carla", "Élcio", "Mariana"}},   // by name, any case or accent
        {0, 0, "", 1, 0, {"Mariana", "Élcio", "Carla", "bruno", "Ana"}},
        {1, 0, "", 1, 1, {"Ana", "Carla", "Élcio"}},
        {2, 0, "", 1, 1, {"bruno", "Mariana"}},
        {0, 1, "", 1, 1, {"Ana", "bruno"}},
        {0, 2, "", 1, 1, {"Carla", "Élcio", "Mariana"}},
        {1, 2, "", 1, 1, {"Carla", "Élcio"}},
        {1, 2, "CAR", 1, 1, {"Carla"}},
        {0, 0, " an ", 1, 1, {"Ana", "Mariana"}},                          // trimmed, contained, any case
        {2, 1, "an", 1, 1, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(u("%1 %2 '%3' %4 %5").arg(k.favorito).arg(k.validado).arg(QLatin1String(k.texto)).arg(k.campo)
                         .arg(k.tipo).toStdString());
        // One window serves all cases and keeps its filters, so every group is clicked in each
        // case, even where the value has not changed.
        clica(talvane::test::controle<QButtonGroup>(w, "rdgFavorito"), k.favorito);
        clica(talvane::test::controle<QButtonGroup>(w, "rdgValidado"), k.validado);
        clica(talvane::test::controle<QButtonGroup>(w, "rdgCampo"), k.campo);
        clica(talvane::test::controle<QButtonGroup>(w, "rdgTipo"), k.tipo);
        // The text is cleared first because keyClicks adds to what the field already holds.
        QTest::mouseClick(talvane::test::controle<QToolButton>(w, "spdLimpar"), Qt::LeftButton);
        QTest::keyClicks(talvane::test::controle<QLineEdit>(w, "edtFiltro"), u(k.texto));
        EXPECT_EQ(coluna(u("nome")), k.nomes);
    }

    // A new order makes the first row current.
    clica(talvane::test::controle<QButtonGroup>(w, "rdgFavorito"), 0);
    clica(talvane::test::controle<QButtonGroup>(w, "rdgValidado"), 0);
    QTest::mouseClick(talvane::test::controle<QToolButton>(w, "spdLimpar"), Qt::LeftButton);
    EXPECT_TRUE(talvane::test::controle<QLineEdit>(w, "edtFiltro")->text().isEmpty());
    // The loop ended with ascending name order, where Mariana is last. The sort direction stays
    // ascending, so switching to registration puts Carla (8 days) first and leaves Mariana last
    // again. Only a cursor that really moved to the top gives recNo 1 and Carla.
    seleciona(u("Mariana"));
    clica(talvane::test::controle<QButtonGroup>(w, "rdgCampo"), 0); // by registration, oldest first
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->recNo(), 1);
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("nome")).asString(),
              u("Carla"));

    // Nothing listed: every command that needs a CV is off.
    QTest::keyClicks(talvane::test::controle<QLineEdit>(w, "edtFiltro"), u("zzz"));
    for (QAction* a :
         {talvane::test::controle<QAction>(w, "actImportar"), talvane::test::controle<QAction>(w, "actCurriculum"),
          talvane::test::controle<QAction>(w, "actValidadoFav"),
          talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // With no current row the label keeps its text and shows an empty name between the quotes.
    EXPECT_EQ(talvane::test::controle<QLabel>(w, "lblObs")->text(), u("   Observação do Curriculum Vitae de \"\":"));
}

TEST_P(CurriculoCadastradoTest, CallersPresetTheFavouriteAndValidatedFilters) {
    cv(u("Ana"), 2, u("favorito = 1, validado = 1"));
    cv(u("Bia"), 1, u("favorito = 0, validado = 0"));
    cv(u("Caio"), 3, u("favorito = 1"));

    // The preset must also check the matching button, so that the screen agrees with the filter in
    // force.
    TfrmCurriculoCadastrado* w = abre([](TfrmCurriculoCadastrado* f) { f->setFiltroFavorito(TfrmCurriculoCadastrado::Favoritos); });
    EXPECT_TRUE(talvane::test::controle<QButtonGroup>(w, "rdgFavorito")->button(1)->isChecked());
    EXPECT_EQ(coluna(u("nome")), (QStringList{"Ana", "Caio"}));

    // abre() deletes the first window, so w has to be assigned again. Caio, whose validado was
    // never set, is listed beside Bia's explicit 0: an unset mark counts as not validated.
    w = abre([](TfrmCurriculoCadastrado* f) { f->setFiltroValidado(TfrmCurriculoCadastrado::NaoValidados); });
    EXPECT_TRUE(talvane::test::controle<QButtonGroup>(w, "rdgValidado")->button(2)->isChecked());
    EXPECT_EQ(coluna(u("nome")), (QStringList{"Bia", "Caio"}));
}

TEST_P(CurriculoCadastradoTest, AnUpdateRequestIsRefusedWhilePendingAndAllowedAfterTheSiteSentIt) {
    const int bruno = cv(u("Bruno"));
    cv(u("Ana"), 20);
    TfrmCurriculoCadastrado* w = abre();
    // Reads the stored request as "Enviar/company", for example "0/-" before any request. IFNULL
    // is needed because CONCAT yields NULL as soon as one argument is NULL.
    const auto pedido = [&] { return valor(u("SELECT CONCAT(Enviar, '/', IFNULL(EmpresaIDSolicitante, '-')) FROM usuario "
                                               "WHERE idUsuario = %1").arg(bruno)).toString(); };

    // No: nothing is written.
    seleciona(u("Bruno"));
    msgs->clear();
    // No answer is queued, so the question is answered No; the single recorded message shows that
    // nothing followed it.
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae"));
    ASSERT_EQ(msgs->recorded.size(), 1);
    EXPECT_EQ(msgs->recorded[0].kind, u("ask"));
    EXPECT_TRUE(msgs->recorded[0].text.startsWith(kPerguntaSolicitacao));
    EXPECT_EQ(pedido(), u("0/-"));

    // Yes: the request is pending for this company.
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae"));
    EXPECT_EQ(msgs->texts().last(), kEnviada);
    EXPECT_EQ(pedido(), u("1/%1").arg(empresa));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("nome")).asString(),
              u("Bruno"))
        << "the CV stays current";
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());

    // Again before the site sent it: refused before any question.
    msgs->clear();
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae"));
    // The whole list of texts is compared, which proves that the refusal came alone, without the
    // question.
    EXPECT_EQ(msgs->texts(), QStringList{kPendente});
    EXPECT_EQ(msgs->recorded[0].caption, u("Atenção"));

    // The site sends it; the list shows the count, and a new request goes.
    EXPECT_EQ(web->trabalhoDoSite(), 1);
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actAtualizarCurriculumVitae"));
    // Two texts are the question and the confirmation. The count below is 1 although two requests
    // were made, since the second is still waiting to be sent.
    EXPECT_EQ(msgs->texts().size(), 2);
    EXPECT_EQ(msgs->texts().last(), kEnviada);
    EXPECT_EQ(pedido(), u("1/%1").arg(empresa));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("qtdEnvioEmail")).asInteger(),
              1);
    EXPECT_FALSE(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("ultimoEnvio")).isNull());
}

TEST_P(CurriculoCadastradoTest, TheRequestWritesOnlyWhileNoRequestIsPending) {
    // Another company's request, made after this list was read, is neither
    // repeated nor taken over.
    const int id = cv(u("Bruno"), 1, u("Enviar = 1, EmpresaIDSolicitante = %1").arg(outra));
    // Calling the function directly skips the window, as if the row had changed after the window
    // looked at it. The rule under test therefore belongs to the write itself: it returns false
    // and leaves the other company's id in place.
    talvane::recruitment::BancoWeb banco(*dm->sqlConnMySQL);
    EXPECT_FALSE(talvane::recruitment::solicitaAtualizacaoCurriculo(banco, id, empresa));
    EXPECT_EQ(valor(u("SELECT EmpresaIDSolicitante FROM usuario WHERE idUsuario = %1").arg(id)).toInt(), outra);
    web->trabalhoDoSite();
    // The same call succeeds once the earlier request has been sent, and the requesting company is
    // then replaced by this one.
    EXPECT_TRUE(talvane::recruitment::solicitaAtualizacaoCurriculo(banco, id, empresa));
    EXPECT_EQ(valor(u("SELECT EmpresaIDSolicitante FROM usuario WHERE idUsuario = %1").arg(id)).toInt(), empresa);
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
}

TEST_P(CurriculoCadastradoTest, ImportChecksTheTrimmedCpfBeforeAskingAndRefreshesAfterwards) {
    pessoaCpf(u("Colaborador"), u("111.111.111-11"), empresa);
    pessoaCpf(u("De Outra Empresa"), u("222.222.222-22"), outra);
    // Paired with Caio, whose web CPF is empty as well: two missing CPFs must not count as the
    // same person.
    pessoaCpf(u("Sem CPF"), u(""), empresa);
    cv(u("Ana"), 1, u("cpf = '  111.111.111-11 '"));
    cv(u("Bia"), 2, u("cpf = '222.222.222-22'"));
    cv(u("Caio"), 3, u("cpf = ''"));
    cv(u("Duda"), 4, u("cpf = '333.333.333-33'"));
    cv(u("Eva"), 5, u("cpf = '444.444.444-44'"));

    TfrmCurriculoCadastrado* w = abre();
    // A person saved after the window opened counts as well.
    pessoaCpf(u("Novo Colaborador"), u("444.444.444-44 "), empresa);

    struct Caso {
        QString nome;
        bool recusado;
    };
    const Caso casos[] = {
        {u("Ana"), true},     // blanks around the web CPF
        {u("Bia"), false},    // the same CPF in another company
        {u("Caio"), false},   // no CPF on either side
        {u("Duda"), false},
        {u("Eva"), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        seleciona(k.nome);
        msgs->clear();
        talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actImportar")); // answered No
        // Either branch leaves exactly one message: the refusal without a question, or the
        // question answered No.
        ASSERT_EQ(msgs->recorded.size(), 1);
        if (k.recusado) {
            EXPECT_EQ(msgs->recorded[0].kind, u("show"));
            EXPECT_EQ(msgs->recorded[0].text, kCpfVinculado);
            EXPECT_EQ(msgs->recorded[0].caption, u("Atenção"));
        } else {
            EXPECT_EQ(msgs->recorded[0].kind, u("ask"));
            EXPECT_EQ(msgs->recorded[0].text, kPerguntaImportar);
        }
    }
    // Neither the refusals nor the questions answered No may have created a linked person.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Colaborador WHERE idUsuario > 0")), 0);

    // Yes: the candidates window takes the person; whatever happens there, the
    // list is read again afterwards (a CV registered meanwhile shows).
    cv(u("Fábio"), 0);
    seleciona(u("Duda"));
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actImportar"));
    EXPECT_TRUE(coluna(u("nome")).contains(u("Fábio")));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("nome")).asString(),
              u("Duda"))
        << "the CV is located again";
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
}

TEST_P(CurriculoCadastradoTest, ImportAddsTheCandidateWithTheTrimmedCpfAndMarksTheCVImported) {
    // The untidy CPF and the separate sobreNome make the conversion visible: the stored CPF loses
    // its surrounding blanks, and Nome becomes "Duda Lima".
    const int duda = cv(u("Duda"), 1, u("cpf = ' 333.333.333-33  ', telefone = '11 3333-4444', celular = '11 99999-8888', "
                                        "sexo = 'Feminino', email = 'duda@exemplo.com', sobreNome = 'Lima'"));
    TfrmCurriculoCadastrado* w = abre();
    seleciona(u("Duda"));
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actImportar"));
    QVariantMap p;
    {
        talvane::data::SqlQuery q(&c(), u("SELECT ColaboradorID, Nome, Email, Telefone, Celular, Sexo, EmpresaID "
                                          "FROM Colaborador WHERE idUsuario = :U"));
        q.bind(u("U"), duda);
        q.open();
        // Exactly one person must carry this web user's id; a duplicate import would fail here as
        // surely as a missing one.
        ASSERT_EQ(q.recordCount(), 1);
        // The row is copied by column name so that the values outlive the query, which ends with
        // this block.
        for (int i = 0; i < int(q.columns().size()); ++i) p.insert(q.columns()[i].name, q.value(i));
    }
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.value(u("Nome")).toString(), u("Duda Lima"));
    EXPECT_EQ(p.value(u("Email")).toString(), u("duda@exemplo.com"));
    EXPECT_EQ(p.value(u("Telefone")).toString(), u("11 3333-4444"));
    EXPECT_EQ(p.value(u("Celular")).toString(), u("11 99999-8888"));
    EXPECT_EQ(p.value(u("Sexo")).toString(), u("Feminino"));
    EXPECT_EQ(p.value(u("EmpresaID")).toInt(), empresa);
    EXPECT_EQ(c().scalar(u("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :P"),
                         {{u("P"), p.value(u("ColaboradorID"))}})
                  .toString(),
              u("333.333.333-33"));
    bool mostrada = false;
    // The question is recorded too, so the whole record is searched for a dialog instead of
    // relying on a position.
    for (const auto& m : msgs->recorded) mostrada = mostrada || m.kind == u("dialog");
    EXPECT_TRUE(mostrada) << "the candidates window is shown for the user to complete the record";
    // Checked on the window that did the import, so its list must have been read again. campo()
    // also makes Duda current, which the state of the import action depends on.
    EXPECT_TRUE(campo(u("Duda"), "calcUsado"));
    EXPECT_FALSE(talvane::test::controle<QAction>(w, "actImportar")->isEnabled());
}

TEST_P(CurriculoCadastradoTest, ValidationDialogStoresTheMarksAndNeverOverwritesAnotherUsersChange) {
    const int ana = cv(u("Ana"), 1, u("obs = 'Primeira nota'"));
    TfrmCurriculoCadastrado* w = abre();
    seleciona(u("Ana"));

    struct Passo {
        int validado, favorito;
        QString obs;
        bool salvar;
        QString mudancaAlheia;   // written by someone else while the dialog is open
        QString esperado;        // validado/favorito/obs stored afterwards
        QString mensagem;
    };
    // The steps share one row and build on each other. Cancelling leaves the marks unset ("-/-");
    // saving stores 1/1/Entrevistar. In the third step someone else changes the note first, so the
    // save is refused whole: neither "Ligar" nor the dialog's validado 0 reaches the row, which
    // stays 1/1/Outra nota.
    const Passo passos[] = {
        {1, 1, u("Entrevistar"), false, QString(), u("-/-/Primeira nota"), QString()},   // "&Cancelar"
        {1, 1, u("Entrevistar"), true, QString(), u("1/1/Entrevistar"), QString()},
        {0, 1, u("Ligar"), true, u("obs = 'Outra nota'"), u("1/1/Outra nota"),
         u("Registro alterado por outro usuário depois de lido.")},
    };
    for (const Passo& k : passos) {
        SCOPED_TRACE(k.esperado.toStdString());
        msgs->clear();
        // Registered under the dialog's object name before the command is pressed, this function
        // acts as the user while the dialog is open and returns the dialog's result to the window.
        msgs->dialogs[u("frmCurriculoCadastradoValidar")] = [&](QDialog* d) {
            auto* v = static_cast<TfrmCurriculoCadastradoValidar*>(d);
            EXPECT_EQ(v->windowTitle(), u("Configurações de Validação de Curriculum Vitae"));
            // The sliders moved to their end with the keys, the note typed over.
            for (auto [barra, valor] : {std::pair{talvane::test::controle<QSlider>(v, "tbVal"), k.validado},
                                        std::pair{talvane::test::controle<QSlider>(v, "tbFav"), k.favorito}}) {
                // The click only gives the slider focus for the test's purpose, and may move it;
                // Home or End then sets a definite minimum or maximum whatever the starting
                // position.
                talvane::test::clicaNoCampo(barra);
                QTest::keyClick(barra, valor ? Qt::Key_End : Qt::Key_Home);
            }
            // In a QPlainTextEdit the mouse events go to the viewport, so the click is aimed
            // there, while the keys go to the editor itself.
            talvane::test::clicaNoCampo(talvane::test::controle<QPlainTextEdit>(v, "mmoObs")->viewport());
            QTest::keyClick(talvane::test::controle<QPlainTextEdit>(v, "mmoObs"), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(talvane::test::controle<QPlainTextEdit>(v, "mmoObs"), Qt::Key_Delete);
            talvane::test::digita(talvane::test::controle<QPlainTextEdit>(v, "mmoObs"), k.obs);
            // Written once the dialog is already open and just before the button is clicked, so
            // the values the dialog read are out of date when it saves.
            if (!k.mudancaAlheia.isEmpty()) sql(u("UPDATE usuario SET %1 WHERE idUsuario = %2").arg(k.mudancaAlheia).arg(ana));
            retrato(v, "curriculo-validar");
            QTest::mouseClick(k.salvar ? talvane::test::controle<QPushButton>(v, "btnSalvar")
                                       : talvane::test::controle<QPushButton>(v, "btnCancelar"),
                              Qt::LeftButton);
            return v->result();
        };
        talvane::test::aperta(w, talvane::test::controle<QAction>(w, "actValidadoFav"));
        EXPECT_EQ(valor(u("SELECT CONCAT(IFNULL(validado, '-'), '/', IFNULL(favorito, '-'), '/', obs) FROM usuario "
                          "WHERE idUsuario = %1").arg(ana)).toString(),
                  k.esperado);
        EXPECT_EQ(msgs->texts(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem});
        // The list is read again.
        EXPECT_EQ(talvane::test::controle<QPlainTextEdit>(w, "mmoObs")->toPlainText(),
                  k.esperado.section(QLatin1Char('/'), 2));
    }
    EXPECT_TRUE(campo(u("Ana"), "calcValidado"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(w, "cdsCV")->fieldByName(u("favorito")).asInteger(), 1);
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
}

TEST_P(CurriculoCadastradoTest, TheCommandOpensTheWindow) {
    const talvane::ui::Comando* cmd = talvane::ui::RegistroJanelas::instance().comando(u("actCurriculoCadastrado"));
    ASSERT_NE(cmd, nullptr);
    // cria is a callable that may be empty, so it is tested before the call.
    ASSERT_TRUE(bool(cmd->cria));
    cv(u("Ana"));
    // This window is made by the command and not by abre(), so the fixture does not know it and
    // the test must delete it itself, before TearDown drops the web database.
    QPointer<QWidget> w = cmd->cria(nullptr, dm->sessao);
    auto* f = qobject_cast<TfrmCurriculoCadastrado*>(w.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), u("frmCurriculoCadastrado"));
    EXPECT_EQ(talvane::test::controle<talvane::data::ClientDataSet>(f, "cdsCV")->recordCount(), 1);
    delete w.data();
}

// Every TEST_P above runs once for each engine that testEngines() returns, with engineParamName
// supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CurriculoCadastradoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
