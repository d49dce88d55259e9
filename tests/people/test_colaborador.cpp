// The employee record over a real database: the three list modes with the
// counts, the name and branch filters, a new person saved with documents and a
// dependant, the save rules, the photo, the deletion rules, the team label,
// the course validity, the booklet updates and the access items.

#include "botoes.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/data/field.h"
#include "people/colaborador/ufrmAtualizarCarteiras.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/colaborador/ufrmColaboradoresOutrosDados.h"
#include "relogioservidor.h"
#include "schemacheck.h"
#include "comum/ufrmSelectFilial.h"
#include "people/janelas_people.h"
#include "people/dependentes/ufrmDependentes.h"
#include "comum/ufrmCadastroCategoria.h"
#include "moduletest.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/caixafalha.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/updateerrordialog.h"
#include "lista_colaboradores.h"
#include "teclado.h"
#include "titulosgrade.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"
#include "assentada.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

using talvane::test::botaoDaAcao;
using talvane::test::clicaCelula;
using talvane::test::clicaNoCampo;
using talvane::test::substituiNoCampo;
using talvane::test::marca;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::retrato;
using talvane::test::TestDatabase;

namespace {

using talvane::test::countAndClose;
using talvane::test::dm;

// Hiring date shared by the fixtures, from which tests derive others: addYears(1) gives a
// dismissal on 2021-03-02 and addYears(-3) an earlier job from 2017-03-02. emprego() also writes
// it as the start of the holiday period, whatever admission date that call receives.
const QDate kAdmissao(2020, 3, 2);

// What every test starts from (the ids of the rows SetUp writes).
struct IdsColaborador {
    // Zero until SetUp assigns the whole struct at once. The id of a further seeded row belongs in
    // this struct: when a test starts from a copy of the database the seeding lambda does not run,
    // and a separate fixture member set inside it would keep its initial value.
    int empresa = 0, titulo = 0, grupo = 0;
};

// Fixture that holds the database, the data module, the scripted user and the window. It inherits
// the ids so that tests can name empresa, titulo and grupo directly and SetUp can assign them as
// one slice. A test normally writes its rows first and then calls abre(), so that the window loads
// them; rows written later need the list to be read again.
class ColaboradorTest : public ::testing::Test, protected IdsColaborador {
protected:
    // Chooses the engine of the test's database. ColaboradorMotor overrides it with the test's
    // parameter, so it has to be called from SetUp and not from a constructor, where a virtual
    // call would not reach the override.
    virtual Engine motor() const { return TestDatabase::defaultEngine(); }
    // The rows are written by the first test of the process on each engine;
    // the others start from a copy of its database.
    void SetUp() override {
        // The cast narrows the assignment to the inherited ids. In the test that seeds, the lambda
        // has already set these members and the assignment repeats them; in a test that starts
        // from a copy, this assignment is what gives them their values.
        static_cast<IdsColaborador&>(*this) =
            test::semeiaUmaVez<IdsColaborador>(db, motor(), QStringLiteral("ColaboradorTest"), [this] {
                empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
                // The order of the rows follows their keys: the position needs the id of its
                // family, and the family and the access group need the id of the company.
                const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Adm")).exibir(true).cria();
                titulo = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Analista")).cria());
                grupo = int(testdata::grupoAcesso(db->conn(), empresa).nome(QStringLiteral("RH")).cria());
                return static_cast<const IdsColaborador&>(*this);
            });
    }
    // The window goes first because it was built on dm->sessao and still works with the data
    // module. A test that deletes the window itself leaves frm null, since it is a QPointer, and
    // the check then avoids a second delete.
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }

    // A person of the position `titulo`, with the columns named in `extraCols` taken from `extra`.
    int pessoa(const QString& nome, const QString& extraCols = QString(), const QVariantMap& extra = {}) {
        // Without a following emprego() the person has no employment row, which is what list mode
        // 2, the candidates, shows. The position is filled in for everyone here, because the
        // record refuses to be saved without one and several tests save the people created by this
        // helper.
        auto p = testdata::pessoa(db->conn(), empresa).nome(nome).cargo(titulo);
        // Extra columns come in two parts, the names in one comma-separated string and the values
        // in a map. Blanks around a name are trimmed, so "Email, Celular, Tipo" gives three
        // columns. A name that is missing from the map is still passed on, with an invalid
        // QVariant as its value.
        for (const QString& c : extraCols.split(QLatin1Char(','), Qt::SkipEmptyParts)) p.com(c.trimmed(), extra.value(c.trimmed()));
        return int(p.cria());
    }
    // Adds one employment row, and a person may get several. The dates decide the list: an open
    // job puts the person in mode 0, an ended one with no later job in mode 1. A null admission
    // date is possible too; the first test uses it for a person that none of the three lists
    // shows.
    void emprego(int id, const QDate& admissao, const QDate& rescisao = QDate()) {
        testdata::vinculo(db->conn(), empresa, id).salario(1).inicioFerias(kAdmissao).admissao(admissao).rescisao(rescisao).cria();
    }
    // Opens a new window on the rows written so far. The module is created on the first call and
    // kept, so a test can open the window again with another user or other access rows. An earlier
    // window is not deleted here: frm simply moves on to the new one, so a test that reopens must
    // delete the old window first.
    TfrmColaboradores* abre() {
        // Closes the fixture's own connection before the window starts to work on the same
        // database through the module's. Many direct reads later in the tests end with the same
        // call, for the same reason: the fixture should not stay connected while the window
        // writes.
        db->conn().forceClose();
        if (!module) {
            ConnectionSettings web;
            web.engine = Engine::MySQL;
            module = test::novoModulo(db->settings(), web);
        }
        // Company, group and user must be set before CarregaDireitos() loads the rights, and the
        // rights before the window is built, since the window shows or hides its commands by them.
        // This is also why a test that changes GrupoAcessoItem calls abre() again instead of
        // reusing its window.
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->UsuarioID = usuarioID;
        dm->CarregaDireitos();   // as the sign-in does
        frm = new TfrmColaboradores(dm->sessao);
        frm->show();
        return frm.data();
    }
    // The record open on its personal data, as the active window.
    TfrmColaboradores* abreNosDados() {
        // The window is made active before the clicks because Qt gives the keyboard focus to a
        // widget of the active window. The callers depend on that: they check hasFocus() and leave
        // fields by moving the focus elsewhere.
        auto* f = abre();
        QApplication::setActiveWindow(f);
        clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
        return f;
    }
    // Lists the names as the window holds them, by walking its own data set, so the list mode, the
    // filter and the order all show in the result. An empty list gives an empty QStringList.
    QStringList nomes() {
        QStringList out;
        ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador");
        // The walk moves the cursor the window itself uses, so the record number is kept and put
        // back afterwards; without that, a later check of the current person would read the row
        // where the walk stopped. A number of 0 or less means there is no row to return to.
        const int atual = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(QStringLiteral("Nome")).asString();
        if (atual > 0) ds->setRecNo(atual);
        return out;
    }
    // The button named `nome` of the window clicked, as the user clicks it.
    void pressiona(const char* nome) {
        // The search is for QAbstractButton, so it finds push buttons and tool buttons alike.
        // ASSERT_NE leaves this helper alone: the calling test records a fatal failure but goes on
        // with its next line.
        auto* b = frm->findChild<QAbstractButton*>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The current course's title typed into its cell in the course grid.
    void digitaTituloDoCurso(const QString& titulo) {
        // Needs a current row in cdsCursos, as there is after btnNovoCurso. Record numbers count
        // from 1 and model rows from 0, hence the minus one: record 3 is typed into model row 2.
        ui::DBGrid* grade = frm->grdCursos();
        ASSERT_TRUE(test::digitaNaCelula(
            grade,
            grade->model()->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsCursos")->recNo() - 1,
                                  grade->columnOfField(QStringLiteral("Titulo"))),
            titulo));
    }
    // Builds a JPEG of a wanted size by padding a real 40 by 50 picture with zeros, so that
    // jpeg(51200) and jpeg(51201) hold the same picture and differ by one byte of length. A size
    // below that of the picture itself pads nothing, and the result is then longer than asked.
    static QByteArray jpeg(int tamanho) {
        QImage img(40, 50, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG", 90);
        // Bytes after the end-of-image marker are ignored by decoders.
        if (tamanho > bytes.size()) bytes.append(QByteArray(tamanho - bytes.size(), '\0'));
        return bytes;
    }
    // Writes a file for the scripted file dialog to choose. The QFile is closed, and its buffer
    // flushed, when it goes out of scope on return, so the content is complete by the time the
    // caller uses the path.
    QString grava(const QString& nome, const QByteArray& bytes) {
        const QString path = tmp.filePath(nome);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Declared before module so that it is destroyed after it: members go in the reverse order of
    // their declaration. TearDown resets the module explicitly, but the order here keeps the
    // database present for it in any case.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    // Copied into the module by abre(), so a test that needs a certain signed-in user sets it
    // before opening the window. The tests that leave it at 0 do not depend on who is signed in.
    int usuarioID = 0;
    // Stands in for the person at the screen. Answers and file names are queued before the click
    // that needs them, a dialog is played by a function stored under its name, and what was shown
    // is kept in recorded. Entries stay until cleared, so tests call clear() before a step whose
    // messages they want to judge alone.
    ScriptedMessages msgs;
    QPointer<TfrmColaboradores> frm;
    // Holds the photo files and the named pipe. QTemporaryDir removes itself with its contents
    // when the fixture is destroyed, so the tests need no cleanup of their own.
    QTemporaryDir tmp;
};

// Six people stand on the borders between the lists: a current job, an ended job, an ended job
// followed by a new one, no job, a rejected candidate, and a job without dates. The last two must
// appear in none of the three modes, which the exact comparison of the names proves.
TEST_F(ColaboradorTest, ModosDeListaContagensELayout) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    const int bia = pessoa(QStringLiteral("Bia Demitida"));
    emprego(bia, kAdmissao, kAdmissao.addYears(1));
    const int caio = pessoa(QStringLiteral("Caio Readmitido"));
    // The first job runs from 2017-03-02 to 2018-03-02 and the second is open since 2020-03-02.
    // The open one decides: Caio belongs to the employees, is listed there once, and must not show
    // up among the dismissed because of the older row.
    emprego(caio, kAdmissao.addYears(-3), kAdmissao.addYears(-2));
    emprego(caio, kAdmissao);
    pessoa(QStringLiteral("Davi Candidato"));
    pessoa(QStringLiteral("Eva Rejeitada"), QStringLiteral("Rejeitado"), {{QStringLiteral("Rejeitado"), true}});
    const int fabio = pessoa(QStringLiteral("Fábio Sem Datas"));
    emprego(fabio, QDate());

    auto* f = abre();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmColaboradores"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gestão de Colaboradores"));
    EXPECT_EQ(ui::janelaAberta<TfrmColaboradores>(), f);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")
                  ->tabText(test::controle<QTabWidget>(f, "pgcPadrao")->indexOf(test::controle<QWidget>(f, "tabLista"))),
              QStringLiteral("Lista"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")
                  ->tabText(test::controle<QTabWidget>(f, "pgcPadrao")->indexOf(test::controle<QWidget>(f, "tabDetalhe"))),
              QStringLiteral("Detalhes"));
    // The total counts the rows the list mode lists.
    EXPECT_EQ(f->stsPadraoPanel(0)->text(), QStringLiteral("Total Registro(s): 2"));

    struct Caso {
        int modo;
        QStringList esperados;
    };
    // Mode 0 comes last although the window opened with it. After modes 1 and 2 the list must
    // really be built again to match, while checking it first could pass on the rows loaded at the
    // start.
    for (const Caso& c : {Caso{1, {QStringLiteral("Bia Demitida")}},
                          Caso{2, {QStringLiteral("Davi Candidato")}},
                          Caso{0, {QStringLiteral("Ana Ativa"), QStringLiteral("Caio Readmitido")}}}) {
        test::marcaModoLista(f, c.modo);
        EXPECT_EQ(f->modoLista(), c.modo);
        // The whole list is compared, not just looked into, so a person shown in the wrong mode
        // fails the test as surely as a missing one. It also fixes the order by name.
        EXPECT_EQ(nomes(), c.esperados) << c.modo;
        EXPECT_EQ(f->stsPadraoPanel(0)->text(), QStringLiteral("Total Registro(s): %1").arg(c.esperados.size())) << c.modo;
    }
    // The rejection command is offered for the candidates' list.
    test::marcaModoLista(f, 2);
    EXPECT_TRUE(test::controle<QAction>(f, "actRejeitarColaborador")->isEnabled());

    // Every tab is shown, each module's tab once its module registered it.
    for (QWidget* w : {test::controle<QWidget>(f, "tabDados"), test::controle<QWidget>(f, "tabDadosSec"),
                       test::controle<QWidget>(f, "tabCurso"), test::controle<QWidget>(f, "tabGestaoCusto"),
                       test::controle<QWidget>(f, "tabLocalTrabalho"), test::controle<QWidget>(f, "tabOcorrencia"),
                       test::controle<QWidget>(f, "tabHorarios"), test::controle<QWidget>(f, "tabHistoricoAPR"),
                       test::controle<QWidget>(f, "tabOcupacao"), test::controle<QWidget>(f, "tabCHA")})
        EXPECT_TRUE(test::controle<QTabWidget>(f, "pgcDetalhe")
                        ->isTabVisible(test::controle<QTabWidget>(f, "pgcDetalhe")->indexOf(w)))
            << w->objectName().toStdString();
    // The criteria tab is the recruitment folder's, which these tests do not
    // link: nobody installed it, so it stays hidden (its own tests show it).
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcDetalhe")
                     ->isTabVisible(
                         test::controle<QTabWidget>(f, "pgcDetalhe")->indexOf(test::controle<QWidget>(f, "TabCriterios"))));
    // registraAba() is how a module hands the window the loader of its tab. The flag is read after
    // both clicks, because the loader has to have run by the time the tab is in front on the
    // detail page.
    bool carregou = false;
    f->registraAba(test::controle<QWidget>(f, "tabCHA"), [&carregou] { carregou = true; });
    EXPECT_TRUE(
        test::controle<QTabWidget>(f, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(f, "pgcDetalhe")->indexOf(test::controle<QWidget>(f, "tabCHA"))));
    // The loop above left the list on the candidates. It goes back to the employees so that the
    // detail page opens on one of them.
    test::marcaModoLista(f, 0);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCHA"));
    EXPECT_TRUE(carregou);
    // Commands that open other modules' windows exist, named, and are enabled.
    EXPECT_TRUE(test::controle<QAction>(f, "actCriterio")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "actSolicitarAtualizarCV")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "actProcessoSelecaoCandidato")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "actRelatorioCompatibilidadePerfilFuncao")->isEnabled());
}

// The record's state pickers list the states as people read them: accents
// and case aside ("São Paulo" between "Santa Catarina" and "Sergipe").
TEST_F(ColaboradorTest, EstadosEmOrdemDeLeitura) {
    auto* f = abre();
    // Gives the key that a reader sorts by. Normalisation form D splits an accented letter into
    // its base letter and a combining mark, the marks are dropped and the rest is put in lower
    // case: "São Paulo" becomes "sao paulo", which falls after "santa catarina" and before
    // "sergipe".
    auto dobra = [](const QString& t) {
        QString r;
        for (const QChar ch : t.normalized(QString::NormalizationForm_D))
            if (ch.category() != QChar::Mark_NonSpacing) r += ch.toLower();
        return r;
    };
    for (const char* nome : {"dblkEstado", "dblkEnderecoEstado", "dblkRGEmissaoEstado", "dblkCTPSEstado"}) {
        SCOPED_TRACE(nome);
        auto* cb = f->findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_NE(cb, nullptr);
        // Blank items are left out first, so that an empty choice in a picker neither disturbs the
        // count of 27 nor sorts ahead of the names.
        QStringList estados;
        for (int i = 0; i < cb->count(); ++i)
            if (!cb->itemText(i).isEmpty()) estados << cb->itemText(i);
        ASSERT_EQ(estados.size(), 27);
        // These two comparisons hold the case that a plain comparison by character code gets
        // wrong: there "ã" comes after "e", and "São Paulo" would land behind "Sergipe". Both
        // names are known to be present only if the count above is right, since indexOf() gives -1
        // for a missing one.
        EXPECT_LT(estados.indexOf(QStringLiteral("Santa Catarina")), estados.indexOf(QStringLiteral("São Paulo")));
        EXPECT_LT(estados.indexOf(QStringLiteral("São Paulo")), estados.indexOf(QStringLiteral("Sergipe")));
        // Checks the complete order pair by pair on the folded keys. Equal keys are allowed, since
        // the rule is about order and not about distinct names.
        for (int i = 1; i < estados.size(); ++i) EXPECT_LE(dobra(estados[i - 1]), dobra(estados[i])) << estados[i].toStdString();
    }
}

// Four people in two branches are chosen so that each condition can be told from the other: "silv"
// matches three of them, and the branch then splits those three into one and two. The main company
// counts as a branch of its own and has its own item in the picker.
TEST_F(ColaboradorTest, BuscaPorNomeEFilial) {
    const int filial = db->createCompany(QStringLiteral("Loja Centro"));
    // EmpresaMatrizID is what makes the second company a branch of the first. The picker must then
    // offer exactly these two, with the branch first because the items are in order of name.
    db->conn().execute(QStringLiteral("UPDATE Empresa SET EmpresaMatrizID = :m WHERE EmpresaID = :f"),
                       {{QStringLiteral("m"), empresa}, {QStringLiteral("f"), filial}});
    // The number in each pair is a flag: 0 puts the person in the main company and 1 in "Loja
    // Centro". Both names that begin with "Mar" are needed for the search of "mario", and they sit
    // in different branches.
    for (auto [nome, fil] : {std::pair{"Maria Silva", 0}, std::pair{"João Silveira", 1}, std::pair{"Mário Souza", 1},
                             std::pair{"O'Neil Silva", 0}}) {
        const int id = pessoa(QString::fromUtf8(nome), QStringLiteral("EmpresaIDFilial"),
                              {{QStringLiteral("EmpresaIDFilial"), fil ? filial : empresa}});
        emprego(id, kAdmissao);
    }
    auto* f = abre();
    ASSERT_EQ(test::controle<QComboBox>(f, "dblkSelecionaFilial")->count(), 2);
    EXPECT_EQ(test::controle<QComboBox>(f, "dblkSelecionaFilial")->itemText(0), QStringLiteral("Loja Centro (Filial)"));
    EXPECT_EQ(test::controle<QComboBox>(f, "dblkSelecionaFilial")->itemText(1), QStringLiteral("Matriz Ltda (Matriz)"));

    // Localizar: the list stays whole, the cursor goes to the first name starting with the text,
    // accents and case aside ("mario" is "Mário", not "Maria").
    clicaNoCampo(test::controle<QLineEdit>(f, "edtFiltro"));
    talvane::test::digita(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("mario")); // key by key
    // The count is checked with the text still in the box: in this mode the text moves the cursor
    // and must not hide a row.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->recordCount(), 4);
    EXPECT_EQ(f->cdsPadraoNome().asString(), QStringLiteral("Mário Souza"));

    // Filtrar: names containing the text, typed key by key; a quote is just a character.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbFiltrar"));
    ASSERT_TRUE(test::controle<QRadioButton>(f, "rbFiltrar")->isChecked());
    clicaNoCampo(test::controle<QLineEdit>(f, "edtFiltro"));
    substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("SILV"));
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("João Silveira"), QStringLiteral("Maria Silva"), QStringLiteral("O'Neil Silva")}));
    substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("o'n"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("O'Neil Silva")});
    // Accents and case aside: "joao" is "João".
    substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("joao"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("João Silveira")});

    // Both conditions: the name and the chosen branch.
    substituiNoCampo(test::controle<QLineEdit>(f, "edtFiltro"), QStringLiteral("silv"));
    // Ticking the box applies a branch at once, before a choice is made in the picker. The branch
    // in force is then the picker's first item, "Loja Centro (Filial)", so of the three names with
    // "silv" João Silveira is left.
    marca(test::controle<QCheckBox>(f, "chkSelecionarFilial"));
    EXPECT_TRUE(test::controle<QComboBox>(f, "dblkSelecionaFilial")->isEnabled());
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("João Silveira")});
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkSelecionaFilial"), QStringLiteral("Matriz Ltda (Matriz)"));
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Maria Silva"), QStringLiteral("O'Neil Silva")}));
    // Localizar keeps only the branch condition.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(f, "rbLocalizar"));
    ASSERT_TRUE(test::controle<QRadioButton>(f, "rbLocalizar")->isChecked());
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Maria Silva"), QStringLiteral("O'Neil Silva")}));
    // The branch labels follow the person: the first row clicked.
    clicaCelula(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"),
                test::controle<talvane::ui::DBGrid>(f, "DBGrid1")
                    ->model()
                    ->index(0, test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->columnOfField(QStringLiteral("Nome"))));
    EXPECT_EQ(test::controle<QLabel>(f, "lblFilial")->text(), QStringLiteral("Matriz Ltda"));
}

// Takes one person through the record in the order of a real entry: insert, two refused saves, an
// accepted save, the first document, and a dependant. The later steps query the database by the id
// that the accepted save produced.
TEST_F(ColaboradorTest, NovaPessoaComDocumentosEDependente) {
    // An employee who exists beforehand makes the switch of list visible: once the new person is
    // saved, the list must hold that person alone and no longer Ana.
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    auto* f = abre();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->modoLista(), 0);
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    // A new person is a candidate: the list switches mode.
    EXPECT_EQ(f->modoLista(), 2);
    EXPECT_TRUE(f->bEstaInserindoPAI);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblEquipe")->text(), QStringLiteral("Sem Equipe"));
    // Without branches the company itself is the branch at once.
    EXPECT_EQ(f->cdsPadraoEmpresaIDFilial().asInteger(), empresa);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                     ->fieldByName(QStringLiteral("Deficiente"))
                     .asBoolean());

    // Save rules: the name, then the position.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo Nome deve ser informado.")));
    // A refused save leaves the record in insert, so the name can be typed into the same new row.
    // If the data set had left that state, what was already entered would be gone.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo"));
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário informar um Cargo.")));
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    // A wedding date typed while married, then the status changed to single.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    auto* estadoCivil = f->findChild<QComboBox*>(QStringLiteral("dbcbEstadoCivil"));
    ASSERT_NE(estadoCivil, nullptr);
    test::escolheNaLista(estadoCivil, QStringLiteral("Casado"));
    auto* casamento = f->findChild<QLineEdit*>(QStringLiteral("dbedtDataEstadoCivil"));
    ASSERT_NE(casamento, nullptr);
    clicaNoCampo(casamento);
    // The separators come from the field: 04052019 is read as 04/05/2019. The date is still there
    // when the status returns to "Solteiro", and the query after the save expects the column to be
    // NULL, so a date that no longer applies must not reach the table.
    substituiNoCampo(casamento, QStringLiteral("04052019"));
    test::escolheNaLista(estadoCivil, QStringLiteral("Solteiro"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    // An ASSERT and not an EXPECT, because what follows needs the id that this save gives; without
    // it the queries below would look for a person that does not exist.
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    EXPECT_FALSE(f->bEstaInserindoPAI);
    const int id = f->cdsPadraoColaboradorID().asInteger();
    ASSERT_GT(id, 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Bruno Novo")});
    // The candidates' list, as shown: Bruno alone.
    EXPECT_EQ(f->stsPadraoPanel(0)->text(), QStringLiteral("Total Registro(s): 1"));
    const QVariantMap p{{QStringLiteral("id"), id}};
    // The wedding date goes when the status is not "Casado"; the branch became the company.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND DataEstadoCivil IS NULL "
                                   "AND EmpresaIDFilial = EmpresaID AND CriadoEm IS NOT NULL"), p), 1);

    // Documents: the first typed document creates the person's row.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    // Active but empty: the page has loaded the documents of a person who has no row in that table
    // yet. The row must then be created by the typing itself and carry the person's id, since the
    // query below finds it by that id.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->active());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->isEmpty());
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    ASSERT_NE(cpf, nullptr);
    QApplication::setActiveWindow(f);
    talvane::test::clicaNoCampo(cpf);
    // A click leaves the cursor wherever the mouse landed in the mask. Put at the start, the
    // eleven digits fall into their places and 12345678901 becomes 123.456.789-01, the form in
    // which the column keeps it.
    cpf->setCursorPosition(0);
    QTest::keyClicks(cpf, QStringLiteral("12345678901"));
    QTest::keyClick(cpf, Qt::Key_F2);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->isEditing());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CPF = "
                                   "'123.456.789-01'"), p), 1);

    // A dependant through its dialog: the name is required, then it is saved.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    // With no dependant there is nothing to edit, so the new command is offered and the edit
    // command is not. After the dialog has saved one, the edit command must become available
    // without the page being opened again.
    EXPECT_TRUE(test::controle<QAction>(f, "actNovoDependente")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "actEditarDependente")->isEnabled());
    // Counts the runs of the dialog's function. A value of 1 after the command shows both that the
    // dialog was opened and that it was not opened a second time.
    int tentativas = 0;
    // Runs in place of the user while the dialog is open, and its return value becomes the
    // dialog's result. The first "Salvar" comes before a name is typed; should the dialog close on
    // it, the isVisible() test ends the function instead of typing into a hidden window.
    msgs.dialogs[QStringLiteral("frmDependentes")] = [&tentativas](QDialog* d) {
        auto* dep = static_cast<TfrmDependentes*>(d);
        // Shown at its final size (473 without the pension panel): the event loop changes nothing.
        const QSize mostrada = dep->size();
        talvane::test::esperaJanelaAssentar(dep);
        EXPECT_EQ(dep->size(), mostrada);
        EXPECT_EQ(dep->height(), 473);
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton); // no name yet
        ++tentativas;
        if (!dep->isVisible()) return int(QDialog::Rejected);
        clicaNoCampo(test::controle<QLineEdit>(dep, "dbedtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral("Lia"));
        EXPECT_FALSE(test::controle<QCheckBox>(dep, "dbchkPagaPensao")->isVisibleTo(dep));
        // The kinship drives two steps of the layout: "Cônjuge" brings out the pension box, and
        // ticking the box brings out the pension panel and makes the dialog taller than its 473.
        // isVisibleTo(dep) asks about the widget's own state within the dialog.
        test::escolheNaLista(test::controle<QComboBox>(dep, "dbcbParentesco"), QStringLiteral("Cônjuge"));
        EXPECT_TRUE(test::controle<QCheckBox>(dep, "dbchkPagaPensao")->isVisibleTo(dep));
        EXPECT_FALSE(test::controle<QWidget>(dep, "pnlPensao")->isVisibleTo(dep));
        marca(test::controle<QCheckBox>(dep, "dbchkPagaPensao"));
        EXPECT_TRUE(test::controle<QWidget>(dep, "pnlPensao")->isVisibleTo(dep));
        EXPECT_GT(dep->height(), 473);
        // The pension typed, and the field left with Tab.
        clicaNoCampo(test::controle<QLineEdit>(dep, "edtValorPensao"));
        // Typed in the Brazilian form, with a point for thousands and a comma for decimals. The
        // amount must reach the column as 1234.5, which the last query of the test checks, while
        // the field goes on showing the text as money.
        substituiNoCampo(test::controle<QLineEdit>(dep, "edtValorPensao"), QStringLiteral("R$ 1.234,50"));
        QTest::keyClick(test::controle<QLineEdit>(dep, "edtValorPensao"), Qt::Key_Tab);
        EXPECT_EQ(test::controle<QLineEdit>(dep, "edtValorPensao")->text(), QStringLiteral("R$ 1.234,50"));
        // Entering and leaving again changes nothing.
        clicaNoCampo(test::controle<QLineEdit>(dep, "edtValorPensao"));
        QTest::keyClick(test::controle<QLineEdit>(dep, "edtValorPensao"), Qt::Key_Tab);
        EXPECT_EQ(test::controle<QLineEdit>(dep, "edtValorPensao")->text(), QStringLiteral("R$ 1.234,50"));
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton);
        return dep->result();
    };
    // The same "Campo Nome" text was already recorded when the person was saved without a name. It
    // has to be dropped here, or the check after the dialog would be satisfied by the old message.
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(f, "actNovoDependente"));
    // A dialog released with deleteLater() exists until its event is delivered. The test body runs
    // no event loop of its own, so the delivery is forced here before the results are looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo Nome deve ser informado.")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDependente")->recordCount(), 1);
    EXPECT_TRUE(test::controle<QAction>(f, "actEditarDependente")->isEnabled());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id AND Nome = 'Lia' "
                                   "AND Parentesco = 'Cônjuge' AND flag_PagaPensao = TRUE AND ValorPensao = 1234.5"), p), 1);
}

// F2 and the small buttons beside the groups save the list of the field being
// typed (a document or the person) without leaving the person or the window.
TEST_F(ColaboradorTest, SalvarComF2EBotoesDosGrupos) {
    const int id = pessoa(QStringLiteral("Ana Ativa"));
    emprego(id, kAdmissao);
    auto* f = abre();
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    const QVariantMap p{{QStringLiteral("id"), id}};

    struct Caso {
        const char* aba;      // the detail tab, or "tabOutros" for the sub-tab "Secundário 1"
        const char* campo;    // the bound field typed into
        const char* digitado;
        const char* botao;    // the group's button; nullptr: F2 in the field
        const char* confere;  // the row that must be in the database afterwards
    };
    // The order of the cases matters. The first creates the document row and the CNH case expects
    // the CPF still in it, which shows that saving one group updates the same row and leaves the
    // columns of the others alone.
    const Caso casos[] = {
        {"tabDados", "dbedtCPF", "12345678901", nullptr,
         "SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CPF = '123.456.789-01'"},
        {"tabDados", "dbedtRGNumero", "55.666", "btnSalvarIdentidade",
         "SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND RGNumero = '55.666'"},
        {"tabOutros", "dbedtCTPSNumero", "4455", nullptr,
         "SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CTPSNumero = '4455'"},
        {"tabOutros", "dbedtCNHNumero", "7788", "btnSalvarCNH",
         "SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CNHNumero = '7788' "
         "AND CPF = '123.456.789-01'"},
        {"tabDados", "dbedtBairro", "Centro", nullptr,
         "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Bairro = 'Centro'"},
        {"tabDados", "dbedtEmailPessoal", "ana@casa.br", "btnSalvarContato",
         "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND EmailPessoal = 'ana@casa.br'"},
        {"tabOutros", "dbedtTamanhoCamisa", "M", "btnSalvarUniforme",
         "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND TamanhoCamisa = 'M'"},
        {"tabOutros", "dbedtLivroRegistro", "L-3", nullptr,
         "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND LivroRegistro = 'L-3'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        msgs.clear();
        const QString aba = QString::fromLatin1(c.aba);
        // "tabOutros" is a page of the inner tab widget pgcDadosSec, so the outer page that holds
        // it has to be brought to the front first; a field on a hidden page cannot be clicked.
        if (aba == QStringLiteral("tabOutros")) {
            clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
            clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabOutros"));
        } else {
            clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
        }
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        // The field's binding tells which data set it writes to: cdsDocumento for the document
        // fields and cdsColaborador for the person's. Taking it from there lets one loop check
        // both without a further column in the table of cases.
        ClientDataSet* lista = bindingOf(e)->dataSource()->dataSet();
        talvane::test::clicaNoCampo(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        // Typing alone must put the data set into edit. Without this check, the "not editing"
        // expected after the save would also hold for a field that never reached its data set.
        ASSERT_TRUE(lista->isEditing());
        if (c.botao) {
            auto* b = f->findChild<QPushButton*>(QString::fromLatin1(c.botao));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->toolTip(), QStringLiteral("Salvar (F2)"));
            EXPECT_TRUE(b->isVisible());
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            QTest::keyClick(e, Qt::Key_F2);
        }
        EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
        EXPECT_FALSE(lista->isEditing());
        // No change is left pending in the data set, so the value was applied to the database at
        // this point and is not waiting for a later save of the person.
        EXPECT_EQ(lista->changeCount(), 0);
        EXPECT_EQ(countAndClose(db->conn(), QString::fromLatin1(c.confere), p), 1);
        // Still the same person, on the same page, in the open window.
        EXPECT_EQ(f->cdsPadraoColaboradorID().asInteger(), id);
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
        EXPECT_TRUE(f->isVisible());
        // Holds for the buttons as well as for F2: pressing the button must not take the keyboard
        // from the field, so that the clerk can go on typing where the save was asked for.
        EXPECT_EQ(QApplication::focusWidget(), e);
    }
    // Four cases typed a document, yet there is one row: the first inserted it and the other three
    // updated it.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id"), p), 1);

    // Every group with fields has its button, on its own group.
    for (const char* nome : {"btnSalvarEndereco", "btnSalvarContato", "btnSalvarOutros", "btnSalvarNascimento",
                             "btnSalvarIdentidade", "btnSalvarCTPS", "btnSalvarCNH", "btnSalvarInterno",
                             "btnSalvarCargaHoraria", "btnSalvarUniforme"}) {
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_TRUE(qobject_cast<QGroupBox*>(b->parentWidget())) << nome;
        EXPECT_EQ(b->toolTip(), QStringLiteral("Salvar (F2)")) << nome;
    }

    // Refusals: a CPF missing digits is refused by the field and nothing is saved.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    talvane::test::clicaNoCampo(cpf);
    // The field is emptied before typing so that the three digits stand alone in the mask. The
    // message then quotes '987.___.___-__', with no digit left over from the stored CPF.
    cpf->selectAll();
    QTest::keyClick(cpf, Qt::Key_Delete);
    cpf->setCursorPosition(0);
    QTest::keyClicks(cpf, QStringLiteral("987"));
    msgs.clear();
    QTest::keyClick(cpf, Qt::Key_F2);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo CPF: o valor '987.___.___-__' está incompleto.")))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CPF = "
                                   "'123.456.789-01'"), p), 1);
    // The typing dropped with "Cancelar", the focus still in the field.
    if (test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->isEditing())
        QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    // The next part is about the person's own save rule, and a document still in edit would mix
    // its refusal into the messages checked there.
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->isEditing());

    // The person without a name: the save rule's message, and what was typed stays.
    auto* bairro = f->findChild<QLineEdit*>(QStringLiteral("dbedtBairro"));
    talvane::test::clicaNoCampo(bairro);
    bairro->selectAll();
    // Two changes now wait in one record: a district that is valid and a name that is about to be
    // emptied. The refusal of the name must hold back both, which is why the query below still
    // expects 'Centro' together with 'Ana Ativa'.
    QTest::keyClicks(bairro, QStringLiteral("Vila Nova"));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    test::controle<QLineEdit>(f, "dbedtNome")->selectAll();
    QTest::keyClick(test::controle<QLineEdit>(f, "dbedtNome"), Qt::Key_Delete);
    msgs.clear();
    QTest::keyClick(test::controle<QLineEdit>(f, "dbedtNome"), Qt::Key_F2);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo Nome deve ser informado.")));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    // The editor and the data set are both read, because they can differ: a text that remained on
    // screen but was dropped from the record would be missing from the next save.
    EXPECT_EQ(bairro->text(), QStringLiteral("Vila Nova"));
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Bairro")).asString(),
        QStringLiteral("Vila Nova"));
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Bairro = 'Centro' "
                                   "AND Nome = 'Ana Ativa'"), p), 1);
    // Named again, F2 saves the person.
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Ana Souza"));
    msgs.clear();
    QTest::keyClick(test::controle<QLineEdit>(f, "dbedtNome"), Qt::Key_F2);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Bairro = 'Vila Nova' "
                                   "AND Nome = 'Ana Souza'"), p), 1);
}

// "Novo" moves the list to the candidates, and cancelling has to undo that as well as the insert:
// the window returns to mode 0 and to the list page. The one row counted at the end is Davi, so
// the abandoned person was not stored.
TEST_F(ColaboradorTest, CancelarInsercaoVoltaAosContratados) {
    pessoa(QStringLiteral("Davi Candidato"));
    auto* f = abre();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    EXPECT_EQ(f->modoLista(), 2);
    test::controle<QLineEdit>(f, "dbedtNome")->setFocus();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(f->bEstaInserindoPAI);
    EXPECT_EQ(f->modoLista(), 0);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador")), 1);
}

// The refused files come first, while the person has no photo. The same count of rows with a photo
// can then be expected to be 0 after each refusal and 1 after the accepted file.
TEST_F(ColaboradorTest, Foto) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    const QVariantMap p{{QStringLiteral("id"), id}};
    const QString fotoFoto = QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Foto IS NOT NULL");
    // The photo changed as the user changes it: a double click on it, on the
    // detail page, and the file chosen in the file dialog.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    auto trocaFoto = [f] { QTest::mouseDClick(test::controle<QLabel>(f, "imgFoto"), Qt::LeftButton); };

    struct Caso {
        const char* arquivo;
        QByteArray bytes;
        const char* mensagem;   // nullptr: stored
    };
    // Three files fail for their content in different ways: bytes that are no picture, a valid
    // picture of another format behind a .jpg name, and a JPEG that breaks off. The second shows
    // that neither the extension nor the fact that it can be decoded is enough.
    QByteArray naoJpeg(1000, 'x');
    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    QBuffer b(&pngBytes);
    b.open(QIODevice::WriteOnly);
    png.save(&b, "PNG");
    // A detailed picture cut in half: decoders still show it, grey below the cut.
    QImage detalhe(60, 60, QImage::Format_RGB32);
    // Every pixel is computed from its position, so neighbours differ and the compressed data is
    // long and spread over the whole picture. Cutting half of the bytes then really loses picture
    // content, not just the closing marker.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) detalhe.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    QByteArray inteira;
    QBuffer bi(&inteira);
    bi.open(QIODevice::WriteOnly);
    detalhe.save(&bi, "JPEG", 90);
    const QByteArray metade = inteira.left(inteira.size() / 2);
    // Checks the premise of the last case: Qt decodes the half file and returns a picture.
    // Refusing it therefore takes a look at the file's completeness, since a null image cannot be
    // the sign.
    ASSERT_FALSE(QImage::fromData(metade, "JPEG").isNull());
    // The limit is 50 KB, that is 50 x 1024 = 51200 bytes. The first file has 51201 and is
    // otherwise a readable JPEG, so its size alone is the reason for the refusal.
    for (const Caso& c : {Caso{"grande.jpg", jpeg(51201), "Foto selecionada ultrapassou o limite do sistema."},
                          Caso{"texto.jpg", naoJpeg, "não é uma imagem JPEG válida"},
                          Caso{"png.jpg", pngBytes, "não é uma imagem JPEG válida"},
                          Caso{"metade.jpg", metade, "não é uma imagem JPEG válida"}}) {
        msgs.clear();
        msgs.files.enqueue(grava(QString::fromLatin1(c.arquivo), c.bytes));
        trocaFoto();
        EXPECT_TRUE(msgs.saw(QString::fromUtf8(c.mensagem))) << c.arquivo;
        if (c.bytes.size() > 51200) {
            EXPECT_TRUE(msgs.saw(QStringLiteral("O Limite máximo é de 50KB por foto.")));
        }
        EXPECT_EQ(countAndClose(db->conn(), fotoFoto, p), 0) << c.arquivo;
        // A refused photo must leave the record as it was, not merely unsaved: a data set put into
        // edit would offer "Salvar" for a change that did not take place.
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    }
    // What is not a regular file is refused unread: /dev/zero reports no
    // size and never ends; a pipe would wait for a writer.
    const QString fila = tmp.filePath(QStringLiteral("fila.jpg"));
    // Nobody writes to this pipe. If the window opened it for reading in the ordinary way, the
    // call would block and the test would hang here instead of failing, so a hang at this place
    // points to the check of the file's kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    for (const QString& especial : {QStringLiteral("/dev/zero"), fila}) {
        msgs.clear();
        msgs.files.enqueue(especial);
        trocaFoto();
        EXPECT_TRUE(msgs.saw(QStringLiteral("não é um arquivo comum e não foi lido."))) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(countAndClose(db->conn(), fotoFoto, p), 0) << especial.toStdString();
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    }

    // Exactly 51,200 bytes of JPEG are accepted, stored and shown.
    msgs.clear();
    msgs.files.enqueue(grava(QStringLiteral("ok.jpg"), jpeg(51200)));
    trocaFoto();
    // Entries of other kinds are accepted, since the script records more than message boxes. A
    // "show" entry is what a refusal would have left.
    for (const RecordedMessage& m : msgs.recorded) EXPECT_NE(m.kind, QStringLiteral("show")) << m.text.toStdString();
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Foto IS NOT NULL"), p), 1);
    // The size read back equals the size of the file, so the photo is stored byte for byte and not
    // compressed again on its way in. A file at the limit could otherwise change size after it was
    // accepted.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("Foto"))
                  .asBytes()
                  .size(),
              51200);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_FALSE(test::controle<QLabel>(f, "imgFoto")->pixmap().isNull());
}

// Each case prepares a candidate with something attached. In the first four that blocks the
// deletion, and the message must name the reason; in the last the attached rows are the person's
// own details and go with the person.
TEST_F(ColaboradorTest, RegrasDeExclusao) {
    struct Caso {
        const char* nome;
        std::function<void(int)> prepara;
        const char* mensagem;   // nullptr: deleted after the confirmation
    };
    // Makes a preparation step out of a statement. The text is copied into the returned function
    // because that function runs later, when the call that made it is over. The company is added
    // to the parameters when the text contains ":e", so statements without it get the id alone.
    auto sql = [this](const QString& s) {
        return [this, s](int id) {
            QVariantMap p{{QStringLiteral("id"), id}};
            if (s.contains(QStringLiteral(":e"))) p.insert(QStringLiteral("e"), empresa);
            db->conn().execute(s, p);
        };
    };
    const std::vector<Caso> casos = {
        {"Com CV", sql(QStringLiteral("UPDATE Colaborador SET Curriculo = 'cv/ana.pdf' WHERE ColaboradorID = :id")),
         "Impossível excluir um colaborador que possui curriculum vitae anexo."},
        {"Com APR", sql(QStringLiteral("INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID) VALUES (:e, :id)")),
         "registro de APR vínculada ao mesmo!"},
        {"Com ocorrencia",
         [this](int id) {
             // The occurrence refers to a type, so the type is inserted first and its id taken
             // from the same query object. The message counts one occurrence, which is the row
             // added here.
             SqlQuery t(&db->conn(), QStringLiteral("INSERT INTO ColaboradorOcorrenciaTipo (Tipo, EmpresaID) VALUES ('Falta', :e)"));
             t.bind(QStringLiteral("e"), empresa).exec();
             db->conn().execute(QStringLiteral("INSERT INTO ColaboradorOcorrencia (ColaboradorID, Ocorrencia, "
                                               "ColaboradorOcorrenciaTipoID) VALUES (:id, 'Atraso', :t)"),
                                {{QStringLiteral("id"), id}, {QStringLiteral("t"), t.lastInsertId()}});
         },
         "- Ocorrências (1)"},
        {"Com usuario", sql(QStringLiteral("INSERT INTO Usuario (EmpresaID, ColaboradorID, Nome, GrupoAcessoID, Email, Senha) VALUES (:e, :id, 'ana', (SELECT MIN(GrupoAcessoID) FROM GrupoAcesso), 'ana@x.com', 'x')")),
         "- Usuário do sistema (1)"},
        {"Livre com detalhes",
         [sql](int id) {
             for (const char* s : {"INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:id, '1')",
                                   "INSERT INTO ColaboradorDependente (ColaboradorID, Nome) VALUES (:id, 'Filho')",
                                   "INSERT INTO ColaboradorEmprego (ColaboradorID, RazaoSocial) VALUES (:id, 'X')",
                                   "INSERT INTO ColaboradorCursos (ColaboradorID, Titulo) VALUES (:id, 'Excel')",
                                   "INSERT INTO ColaboradorCarteiraAtualizacao (ColaboradorID, EmpresaID) VALUES (:id, :e)"})
                 sql(QString::fromLatin1(s))(id);
         },
         nullptr},
    };
    for (const Caso& c : casos) {
        // The name is the key that finds the person again in the second loop, so the names in the
        // table of cases have to be distinct.
        const int id = pessoa(QString::fromLatin1(c.nome));
        c.prepara(id);
    }
    auto* f = abre();
    // The window must open without a message on these rows. Otherwise the texts searched below
    // could come from the opening and not from the deletion.
    ASSERT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Chosen again on every round because a completed deletion sends the window back to mode
        // 0, while these people have no employment and are listed among the candidates.
        test::marcaModoLista(f, 2);
        test::escolhePessoaPor(f, QStringLiteral("Nome"), QString::fromLatin1(c.nome));
        const int id = f->cdsPadraoColaboradorID().asInteger();
        msgs.clear();
        msgs.answers.enqueue(true);   // the confirmation, when it comes
        QTest::mouseClick(test::controle<QToolButton>(f, "spdExcluir"), Qt::LeftButton);
        const QVariantMap p{{QStringLiteral("id"), id}};
        if (c.mensagem) {
            EXPECT_TRUE(msgs.saw(QString::fromUtf8(c.mensagem))) << msgs.texts().join(QLatin1Char('|')).toStdString();
            // The refusal has to come before the question. Asking for a confirmation and refusing
            // afterwards would also keep the row, so the count alone would not show the
            // difference.
            EXPECT_FALSE(msgs.saw(QStringLiteral("Tem certeza")));
            EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id"), p), 1);
            // The "yes" queued above was not used, since no question came. It is dropped so that
            // it cannot answer a question of a later case.
            msgs.answers.clear();
        } else {
            EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja excluir este registro?")));
            EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id"), p), 0);
            // The person's own details went in the same statement.
            for (const char* t : {"ColaboradorDocumento", "ColaboradorDependente", "ColaboradorEmprego",
                                  "ColaboradorCursos", "ColaboradorCarteiraAtualizacao"})
                EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ColaboradorID = :id").arg(QLatin1String(t)), p), 0) << t;
            EXPECT_EQ(f->modoLista(), 0);
            EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
        }
    }
    // An employee: the employment record keeps the person.
    const int emp = pessoa(QStringLiteral("Empregada"));
    emprego(emp, kAdmissao);
    // The last deletion left the list in mode 0, and the new employee was written behind the
    // window's back. Going to mode 2 and back makes the window read the list again, so that the
    // person can be selected.
    test::marcaModoLista(f, 2);
    test::marcaModoLista(f, 0);
    test::escolhePessoa(f, emp);
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdExcluir"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("registro de Admissão/Rescisão vínculado ao mesmo!")));
}

// Ana leads Vendas and is a member of both teams; Bia leads RH and is a member of Vendas. One
// arrangement thus covers a leader who is in her own team and one who is not.
TEST_F(ColaboradorTest, RotuloDeEquipes) {
    const int ana = pessoa(QStringLiteral("Ana"));
    const int bia = pessoa(QStringLiteral("Bia"));
    emprego(ana, kAdmissao);
    emprego(bia, kAdmissao);
    auto equipe = [this](const char* nome, int lider) {
        return int(testdata::equipe(db->conn(), empresa).nome(QString::fromLatin1(nome)).lider(lider).cria());
    };
    auto membro = [this](int eq, int col) { testdata::membro(db->conn(), eq, col).cria(); };
    const int vendas = equipe("Vendas", ana);
    const int rh = equipe("RH", bia);
    membro(vendas, ana);
    membro(vendas, bia);
    membro(rh, ana);
    // The texts are the data module's (test_dm_colaboradores); the window shows
    // the label on the detail page and the message on a click on it.
    auto* f = abre();
    test::escolhePessoa(f, bia);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblEquipe")->text(), QStringLiteral("Líder da \"RH\" e \"Vendas\""));
    // "Voltar" goes to the previous person of the list while the detail page stays in front. The
    // label must follow the person, not keep the text made when the page was opened.
    talvane::test::pressiona(test::controle<QAction>(f, "actVoltar"));
    ASSERT_EQ(f->cdsPadraoColaboradorID().asInteger(), ana);
    // The teams led come first and the memberships after them, in order of name. Vendas appears
    // twice because Ana leads it and is also in it; the label does not merge the two.
    EXPECT_EQ(test::controle<QLabel>(f, "lblEquipe")->text(), QStringLiteral("Líder da \"Vendas\", \"RH\" e \"Vendas\""));
    msgs.clear();
    QTest::mouseClick(test::controle<QLabel>(f, "lblEquipe"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Líder da(s) Equipe(s):\r\n- Vendas\r\nIntegrante da(s) Equipe(s):\r\n- RH\r\n- Vendas")))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ColaboradorTest, CursosValidadeESomenteLeitura) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    SqlQuery t(&db->conn(), QStringLiteral("INSERT INTO Treinamento (EmpresaID, Titulo, Validade, TipoValidade) "
                                           "VALUES (:e, 'NR10', 6, 'M')"));
    t.bind(QStringLiteral("e"), empresa).exec();
    const int treino = int(t.lastInsertId());
    // The date is counted back from today, so the result does not depend on the day the test runs.
    // A renewal seven months old against a validity of 6 'M' must read "Vencido".
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo, TreinamentoID, DataRenovacao) "
                                      "VALUES (:id, 'NR10', :t, :d)"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("t"), treino},
                        {QStringLiteral("d"), QDate::currentDate().addMonths(-7)}});
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recordCount(), 1);

    // The validity rule's cases are the data module's (test_dm_colaboradores).
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->fieldByName(QStringLiteral("calcValidade")).asString(),
        QStringLiteral("Vencido"));

    // A training-written row can be neither edited nor deleted here.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->readOnly());
    // A "yes" is queued although no question is expected. Should the command ask after all, the
    // deletion would be confirmed and the row would disappear, so the count below exposes it along
    // with the missing message.
    msgs.answers.enqueue(true);
    pressiona("btnExcluirCurso");
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recordCount(), 1);
    EXPECT_FALSE(msgs.saw(QStringLiteral("Tem certeza")));

    // An own course: the title is required. (Its situation is chosen from the
    // three of the cell's list; the module's refusal of any other is tested
    // with the module.)
    msgs.clear();
    pressiona("btnNovoCurso");
    // The data set was read-only a moment ago, with the training's row current. Adding a course
    // must still work, so the lock belongs to that row and not to the list.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    pressiona("btnSalvarCurso");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário inserir um curso/formação.")));
    digitaTituloDoCurso(QStringLiteral("Excel"));
    ui::DBGrid* grade = f->grdCursos();
    // The situation is set on the row just typed, found again through its record number: the grid
    // may show it below the training's row, so a fixed row index would not do.
    ASSERT_TRUE(test::escolheNaCelula(
        grade,
        grade->model()->index(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recNo() - 1,
                              grade->columnOfField(QStringLiteral("Situacao"))),
        QStringLiteral("Concluído")));
    pressiona("btnSalvarCurso");
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->isEditing());
    // The caption above the note names the current course, so it must have taken the title that
    // was typed and saved.
    EXPECT_EQ(test::controle<QLabel>(f, "lblObsCurso")->text(),
              QStringLiteral("   Observação do Curso/Formação \"Excel\":"));
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id AND Titulo = 'Excel' "
                                   "AND AtualizadoEm IS NOT NULL"), {{QStringLiteral("id"), id}}), 1);
}

// A course typed by hand has no training: its row reads "Sem Validade" from
// the moment it is added, while it is typed and once saved.
TEST_F(ColaboradorTest, NovoCursoMostraSemValidade) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    auto* grade = f->findChild<ui::DBGrid*>(QStringLiteral("grdCursos"));
    ASSERT_NE(grade, nullptr);
    const int coluna = grade->columnOfField(QStringLiteral("calcValidade"));
    ASSERT_GE(coluna, 0);
    // Reads the cell from the grid's model, that is, what the user sees, and not the field of the
    // data set. The current row is asked for on each call, because inserting the course moves it.
    auto validade = [&] { return grade->model()->index(grade->currentIndex().row(), coluna).data().toString(); };
    auto* novo = f->findChild<QAbstractButton*>(QStringLiteral("btnNovoCurso"));
    ASSERT_NE(novo, nullptr);
    QTest::mouseClick(novo, Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    // Checked before a title is typed. The text is computed, and a row that has just been inserted
    // has had no save yet that could trigger the computation.
    EXPECT_EQ(validade(), QStringLiteral("Sem Validade"));
    ASSERT_TRUE(test::digitaNaCelula(
        grade, grade->model()->index(grade->currentIndex().row(), grade->columnOfField(QStringLiteral("Titulo"))),
        QStringLiteral("Excel")));
    EXPECT_EQ(validade(), QStringLiteral("Sem Validade"));
}

// A course's category and situation are chosen in the grid's cells: the
// category from the company's course categories, the situation from its three texts.
TEST_F(ColaboradorTest, CategoriaESituacaoDoCursoNaGrade) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    db->conn().execute(QStringLiteral("INSERT INTO Categoria (EmpresaID, Titulo, Tipo) VALUES (:e, 'Informática', 'C')"),
                       {{QStringLiteral("e"), empresa}});
    // The highest id is taken as that of the row just inserted. The last query compares it with
    // the CategoriaID stored in the course.
    const int categoria = countAndClose(db->conn(), QStringLiteral("SELECT MAX(CategoriaID) FROM Categoria"));
    auto* f = abre();
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    // No drop-downs above the grid any more.
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("dblkCategoriaCurso")), nullptr);
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("dbcbSituacao")), nullptr);

    pressiona("btnNovoCurso");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    digitaTituloDoCurso(QStringLiteral("Excel"));
    ui::DBGrid* grade = f->grdCursos();
    // Each cell: F2 opens its drop-down, Return takes the chosen item.
    auto escolhe = [&](const QString& campo, const QStringList& itens, const QString& escolhido) {
        SCOPED_TRACE(campo.toStdString());
        clicaCelula(grade, grade->model()->index(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recNo() - 1,
                                                 grade->columnOfField(campo)));
        QTest::keyClick(grade, Qt::Key_F2);
        // An item view puts the editor of a cell inside its viewport, and it exists while the cell
        // is open. That gives the test both its way in and, with the same search at the end, the
        // proof that the cell has closed.
        auto* combo = grade->viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QStringList vistos;
        for (int i = 0; i < combo->count(); ++i) vistos << combo->itemText(i);
        // Compared as a complete list, so an extra item or another order fails too. For the
        // category this also shows that the items come from the rows of the company and not from
        // fixed texts.
        EXPECT_EQ(vistos, itens);
        test::escolheNaLista(combo, escolhido);
        // Choosing an item may already have closed the editor. Return is sent when the same combo
        // box is still there, and the pointer is compared with a fresh search, without being used,
        // in case it has gone.
        if (grade->viewport()->findChild<QComboBox*>() == combo) QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();   // the grid takes the choice after the key
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grade->viewport()->findChild<QComboBox*>(), nullptr);
    };
    escolhe(QStringLiteral("Situacao"),
            {QStringLiteral("Parado"), QStringLiteral("Em Andamento"), QStringLiteral("Concluído")},
            QStringLiteral("Em Andamento"));
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->fieldByName(QStringLiteral("Situacao")).asString(),
        QStringLiteral("Em Andamento"));
    // The cell shows a title while the row stores an id: "Informática" chosen here must arrive in
    // the table as CategoriaID, which the last query compares with the id read at the start.
    escolhe(QStringLiteral("lkCategoria"), {QStringLiteral("Informática")}, QStringLiteral("Informática"));
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->fieldByName(QStringLiteral("lkCategoria")).asString(),
        QStringLiteral("Informática"));
    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("btnSalvarCurso")), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->isEditing());
    // The row is stored: the person's own "Salvar" has nothing left to save.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->changeCount(), 0);
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id AND Titulo = 'Excel' "
                                   "AND Situacao = 'Em Andamento' AND CategoriaID = :c"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("c"), categoria}}), 1);
}

// The person's tool bar and the course list share Novo, Salvar, Cancelar and
// Excluir: the focus decides. From the course grid Alt+N and Alt+S act on the
// courses; from a field of the person Alt+S saves the person, leaving the list
// alone.
TEST_F(ColaboradorTest, MesmaTeclaDaPessoaEDosCursosDecididaPeloFoco) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    ui::DBGrid* grade = f->grdCursos();
    grade->setFocus();
    test::teclaDeAcesso(grade, Qt::Key_N);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    // The same key would start a new person from elsewhere in the window, so it is not enough that
    // the course list is inserting; the person's data set must have stayed out of it.
    EXPECT_NE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    const QModelIndex titulo = grade->model()->index(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recNo() -
                                                         1,
                                                     grade->columnOfField(QStringLiteral("Titulo")));
    ASSERT_TRUE(test::digitaNaCelula(grade, titulo, QStringLiteral("Excel")));
    // Typing into the cell moved the focus to its editor. It is given back to the grid because the
    // place of the focus decides which of the two "Salvar" the key reaches.
    grade->setFocus();
    test::teclaDeAcesso(grade, Qt::Key_S);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->isEditing());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id "
                                                       "AND Titulo = 'Excel'"),
                            {{QStringLiteral("id"), id}}),
              1);

    // A course typed, then the person's name: Alt+S from the name saves the
    // person (the course list keeps its row in edit).
    test::teclaDeAcesso(grade, Qt::Key_N);
    // The premise for what follows: there are now two candidates for Alt+S, an unfinished course
    // without a title and the person. Were the key to reach the course list, its own rule about
    // the missing title would answer.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    auto* nome = f->findChild<QLineEdit*>(QStringLiteral("dbedtNome"));
    ASSERT_NE(nome, nullptr);
    test::substitui(nome, QStringLiteral("Ana Maria"));
    test::teclaDeAcesso(nome, Qt::Key_S);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id "
                                                       "AND Nome = 'Ana Maria'"),
                            {{QStringLiteral("id"), id}}),
              1);
}

// "Cancelar" beside a list drops what is typed in its open cell, by a click
// and by its access key: the cell shows the stored value again and leaving it
// writes nothing.
TEST_F(ColaboradorTest, CancelarDescartaACelulaAberta) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo) VALUES (:id, 'Excel')"),
                       {{QStringLiteral("id"), id}});
    auto* f = abre();
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    ui::DBGrid* grade = f->grdCursos();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->recordCount(), 1);
    auto* cancelar = f->findChild<QToolButton*>(QStringLiteral("btnCancelarCurso"));
    ASSERT_NE(cancelar, nullptr);
    const QModelIndex titulo = grade->model()->index(0, grade->columnOfField(QStringLiteral("Titulo")));
    // Both rounds use the same row. The second can find "Excel" again only if the first really
    // dropped "Word", so the order also checks the click for leftovers.
    for (const bool porTecla : {false, true}) {
        SCOPED_TRACE(porTecla ? "Alt+C" : "clique");
        clicaCelula(grade, titulo);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_F2);
        // F2 opens the cell's editor, which takes the focus, so the focused widget is the editor
        // itself. The cast gives null when something else has it, and the test stops there instead
        // of typing into the wrong place.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Word"));
        // The key goes to the editor and not to the grid: this is where the focus is while someone
        // types, and the access key has to work from there.
        if (porTecla) test::teclaDeAcesso(editor, Qt::Key_C);
        else QTest::mouseClick(cancelar, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(grade->isEditingCell());
        // Another cell: nothing of the dropped text is written.
        clicaCelula(grade, grade->model()->index(0, grade->columnOfField(QStringLiteral("Situacao"))));
        // Moving to another cell is the moment at which an open editor hands over its text. The
        // data set staying out of edit shows that nothing was handed over.
        EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->isEditing());
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->fieldByName(QStringLiteral("Titulo")).asString(),
            QStringLiteral("Excel"));
        EXPECT_EQ(grade->model()->data(titulo).toString(), QStringLiteral("Excel"));
    }
    // Nothing is left to save: "Salvar" is not offered, and the row is as stored.
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id "
                                                       "AND Titulo = 'Excel'"),
                            {{QStringLiteral("id"), id}}),
              1);
}

// Tests whose data rules differ between engines run on every engine available.
class ColaboradorMotor : public ColaboradorTest, public ::testing::WithParamInterface<Engine> {
protected:
    // Reached from the base class's SetUp, which asks for the engine before it creates the
    // database. GetParam() is valid there, since it is called while a parameterised test is
    // running.
    Engine motor() const override { return GetParam(); }
};

// "Criado em", "Última Atualização" and a course's update time are written by
// the server's clock, not the workstation's.
TEST_P(ColaboradorMotor, DatasGravadasPeloRelogioDoServidor) {
    // Holds the server's clock away from the workstation's for as long as this object lives, so it
    // is created before the window and the saves. ativo() tells whether that is in force on the
    // engine at hand.
    test::RelogioServidorDeslocado relogio(GetParam());
    auto* f = abre();
    QApplication::setActiveWindow(f);
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo"));
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    const int id = f->cdsPadraoColaboradorID().asInteger();
    ASSERT_GT(id, 0);
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    pressiona("btnNovoCurso");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->state(), DataSetState::Insert);
    digitaTituloDoCurso(QStringLiteral("Excel"));
    pressiona("btnSalvarCurso");
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->isEditing());

    const QDateTime servidor = dm->DataHoraServidor();
    const QVariantMap p{{QStringLiteral("id"), id}};
    // Reads one stamp and turns it into a QDateTime. The conversion is explicit because engines
    // differ in the type they return for a date column, and the comparison below should be the
    // same for all of them.
    auto lido = [&](const QString& sql) {
        const QDateTime v = coerceToFieldType(db->conn().scalar(sql, p), FieldType::DateTime).toDateTime();
        db->conn().forceClose();
        return v;
    };
    for (const QDateTime& v : {lido(QStringLiteral("SELECT CriadoEm FROM Colaborador WHERE ColaboradorID = :id")),
                               lido(QStringLiteral("SELECT AtualizadoEm FROM Colaborador WHERE ColaboradorID = :id")),
                               lido(QStringLiteral("SELECT AtualizadoEm FROM ColaboradorCursos WHERE ColaboradorID = :id"))}) {
        ASSERT_TRUE(v.isValid());
        // Two minutes leave room for the steps between the saves and the reading of the server's
        // time. They are far less than a change of date, so a stamp taken from the workstation
        // while the clocks are apart cannot pass.
        EXPECT_LE(qAbs(v.secsTo(servidor)), 120) << v.toString(Qt::ISODate).toStdString();
        // The date can tell the two clocks apart only while the server's is moved. Without that
        // both show the same day, and the comparison would fail on correct stamps.
        if (relogio.ativo()) {
            EXPECT_NE(v.date(), QDate::currentDate());
        }
    }
}

// A CPF typed in the documents and confirmed with the tool bar's "Salvar"
// reaches the database; a CPF typed and left by "Novo" too; on the new person,
// not yet saved, a document is typed as any field and nothing is stored.
TEST_P(ColaboradorMotor, DocumentosGravadosAoSalvarEAoSairDaPessoa) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    const QVariantMap p{{QStringLiteral("id"), ana}};
    auto* f = abreNosDados();
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    ASSERT_NE(cpf, nullptr);
    auto digitaCpf = [&](const QString& digitos) {
        talvane::test::clicaNoCampo(cpf);
        cpf->selectAll();
        QTest::keyClicks(cpf, digitos);
    };
    // Reads through the fixture's connection and not through the window's data set, so a CPF that
    // exists only on screen is not taken for a stored one.
    auto cpfNoBanco = [&] {
        const QString v = db->conn().scalar(QStringLiteral("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :id"), p).toString();
        db->conn().forceClose();
        return v;
    };

    digitaCpf(QStringLiteral("12345678901"));
    // The button belongs to the person, in whom nothing has changed. A pending document alone must
    // be enough to enable it, or the CPF could not be saved from the tool bar.
    ASSERT_TRUE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_EQ(cpfNoBanco(), QStringLiteral("123.456.789-01"));

    digitaCpf(QStringLiteral("98765432100"));
    // No "Salvar" this time: "Novo" leaves the person, and leaving must store the pending CPF
    // first. The insert state checked next shows that the new person has really begun, so the
    // value read afterwards was stored on the way.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cpfNoBanco(), QStringLiteral("987.654.321-00"));

    // On the new person a document is typed as any field and waits for its first save.
    msgs.clear();
    talvane::test::clicaNoCampo(cpf);
    cpf->home(false);
    QTest::keyClicks(cpf, QStringLiteral("111"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cpf->text().startsWith(QStringLiteral("111"))) << cpf->text().toStdString();
    // The one row is Ana's. The "111" typed for the new person must not have created a second row,
    // since there is no id yet for it to refer to.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento")), 1);
    retrato(f, QStringLiteral("colaborador-novo"));

    // Back on Ana: her details show the CPF as it was saved.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName("ColaboradorID").asInteger(),
              ana);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    // The same field was showing "111" for the new person. It has to be filled again from the row
    // of the person now current, so this catches a text that survives the cancel.
    EXPECT_EQ(cpf->text(), QStringLiteral("987.654.321-00"));
    retrato(f, QStringLiteral("colaborador-cpf-mantido"));
}

// The documents' post applies them even when their module hooks the same
// moment: a CPF confirmed with F2 reaches the database.
TEST_P(ColaboradorMotor, DocumentoGravadoMesmoComRegraDoModuloAoPostar) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    auto* f = abre();
    // The handler below is therefore linked before the documents are opened for the first time,
    // and the window's own work at the same event has to live beside it.
    ASSERT_FALSE(
        test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->active()); // the documents load with their page
    int regras = 0;
    test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")
        ->afterPost.liga(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->parent(),
                         [&regras](ClientDataSet&) { ++regras; });
    QApplication::setActiveWindow(f);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    ASSERT_NE(cpf, nullptr);
    cpf->setFocus();
    cpf->selectAll();
    QTest::keyClicks(cpf, QStringLiteral("12345678901"));
    QTest::keyClick(cpf, Qt::Key_F2);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    // Read together with the next check: a count of 1 shows that the added handler ran, and a
    // changeCount() of 0 that the post was also applied. One handler replacing the other would
    // break one of the two.
    EXPECT_EQ(regras, 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->changeCount(), 0);
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CPF = "
                                           "'123.456.789-01'"),
                            {{QStringLiteral("id"), ana}}),
              1);
}

// A clerk filling a new employee from top to bottom: name, position, CPF and
// RG typed before the first save; "Salvar" stores the person with them.
TEST_P(ColaboradorMotor, DocumentosDigitadosAntesDoPrimeiroSalvarSaoGravados) {
    auto* f = abre();
    QApplication::setActiveWindow(f);
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo"));
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    ASSERT_NE(cpf, nullptr);
    QTest::mouseClick(cpf, Qt::LeftButton);
    cpf->home(false);
    // At this moment the person has no id, so the document cannot be tied to anyone yet. "Salvar"
    // has to insert the person first, take the new id and give it to the document row, which the
    // query by id checks.
    QTest::keyClicks(cpf, QStringLiteral("12345678909"));
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    const int id = f->cdsPadraoColaboradorID().asInteger();
    ASSERT_GT(id, 0);
    const QVariantMap p{{QStringLiteral("id"), id}};
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id"), p), 1);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :id"), p).toString(),
              QStringLiteral("123.456.789-09"));
    db->conn().forceClose();
    EXPECT_EQ(cpf->text(), QStringLiteral("123.456.789-09"));
    // The document was applied together with the person. A change still pending here would be
    // written by a later save, or lost if none came.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->changeCount(), 0);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsDocumento")->isEditing());

    // A new person cancelled takes its typed documents with it.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    talvane::test::clicaNoCampo(cpf);
    cpf->home(false);
    QTest::keyClicks(cpf, QStringLiteral("98765432100"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    // The row counted is that of the person saved before. The second CPF, typed for a person who
    // was then cancelled, must have gone with that person.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento")), 1);
}

// The new person's insert and its documents' are one transaction: when the
// documents are refused (here a CPF another person has, under a planted unique
// index) no person is stored, and the screen keeps what was typed; the CPF
// corrected, "Salvar" stores both.
TEST_P(ColaboradorMotor, DocumentoRecusadoNaoGravaANovaPessoa) {
    const int ana = pessoa(QStringLiteral("Ana"));
    testdata::linha(db->conn(), QStringLiteral("ColaboradorDocumento"))
        .com(QStringLiteral("ColaboradorID"), ana)
        .com(QStringLiteral("CPF"), QStringLiteral("123.456.789-09"))
        .cria();
    // The index makes the database refuse the second 123.456.789-09. That refusal comes at the
    // document's insert, after the person's own insert has gone through, which is the situation
    // that needs the rollback. Ana's row is written first so that the value is already taken.
    db->conn().execute(QStringLiteral("CREATE UNIQUE INDEX uxTesteCPF ON ColaboradorDocumento (CPF)"));
    db->conn().forceClose();
    const auto brunos = [&] {
        return countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Bruno Novo'"));
    };

    auto* f = abre();
    QApplication::setActiveWindow(f);
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo"));
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    auto* cpf = f->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    ASSERT_NE(cpf, nullptr);
    QTest::mouseClick(cpf, Qt::LeftButton);
    cpf->home(false);
    QTest::keyClicks(cpf, QStringLiteral("12345678909"));
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_FALSE(msgs.texts().isEmpty());   // the database's refusal, shown
    EXPECT_EQ(brunos(), 0);
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento")), 1);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    // The insert that was undone may have been given an id. It must not remain in the record: with
    // an id in place, the next "Salvar" could take the person for one who is already stored.
    EXPECT_TRUE(f->cdsPadraoColaboradorID().isNull());
    EXPECT_EQ(f->stsPadraoPanel(2)->text(), QStringLiteral("Registro não salvo"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "dbedtNome")->text(), QStringLiteral("Bruno Novo"));
    EXPECT_EQ(cpf->text(), QStringLiteral("123.456.789-09"));

    talvane::test::clicaNoCampo(cpf);
    cpf->selectAll();
    // home(false) gives up the selection and puts the cursor at the first place of the mask; the
    // eleven digits typed from there take the places of the old ones.
    cpf->home(false);
    QTest::keyClicks(cpf, QStringLiteral("98765432100"));
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // Exactly one: the refused attempt and the accepted one together leave a single person, so the
    // retry did not add to a half-finished first insert.
    EXPECT_EQ(brunos(), 1);
    const QVariantMap p{{QStringLiteral("id"), f->cdsPadraoColaboradorID().asInteger()}};
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT CPF FROM ColaboradorDocumento WHERE ColaboradorID = :id"), p).toString(),
              QStringLiteral("987.654.321-00"));
    db->conn().forceClose();
}

// A name longer than its column (250) pasted into the field is refused,
// naming the field and its length, and the field stays as it was: nothing is
// cut without a word. What the column holds is taken whole and saved.
TEST_P(ColaboradorMotor, NomeColadoNaoPassaDoTamanhoDaColuna) {
    auto* f = abre();
    QApplication::setActiveWindow(f);
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    // The pattern has 15 characters. The loop ends at 349 repetitions, 5235 characters, and
    // truncate() cuts that to 5232, the number the message must show as 5.232.
    QString longo;
    while (longo.size() < 5232) longo += QStringLiteral("Maria da Silva ");
    longo.truncate(5232);
    QApplication::clipboard()->setText(longo);
    test::controle<QLineEdit>(f, "dbedtNome")->setFocus();
    QTest::keyClick(test::controle<QLineEdit>(f, "dbedtNome"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Nome: o texto tem 5.232 caracteres e o campo guarda no "
                                                       "máximo 250; o campo ficou como estava.")});
    // The field was empty before the paste, so "stayed as it was" means empty here. A text cut to
    // the first 250 characters would fail this check.
    EXPECT_TRUE(test::controle<QLineEdit>(f, "dbedtNome")->text().isEmpty());
    msgs.clear();
    // The limit itself is allowed: 250 characters, taken from the same text, go in without a
    // message. Together with the refusal above this fixes on which side the border lies.
    QApplication::clipboard()->setText(longo.left(250));
    QTest::keyClick(test::controle<QLineEdit>(f, "dbedtNome"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(test::controle<QLineEdit>(f, "dbedtNome")->text(), longo.left(250));
    EXPECT_EQ(msgs.texts(), QStringList());
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    const QVariantMap p{{QStringLiteral("id"), f->cdsPadraoColaboradorID().asInteger()}};
    // trimmed() allows for a save that drops blanks at the ends. Here it changes nothing, since
    // the 250 characters end in "Maria da S", so the full length is compared.
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :id"), p).toString(),
              test::controle<QLineEdit>(f, "dbedtNome")->text().trimmed());
    db->conn().forceClose();
}

// A date typed over the stored birth date and saved with the tool bar: an
// impossible date is refused with its message and the stored date stays.
TEST_P(ColaboradorMotor, DataInvalidaRecusadaPeloSalvarDaBarra) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"), QStringLiteral("DataNascimento"),
                           {{QStringLiteral("DataNascimento"), QDate(1985, 3, 15)}});
    emprego(ana, kAdmissao);
    const QVariantMap p{{QStringLiteral("id"), ana}};
    auto* f = abreNosDados();
    auto* nasc = f->findChild<QLineEdit*>(QStringLiteral("dbedtDataNascimento"));
    ASSERT_NE(nasc, nullptr);
    ASSERT_EQ(nasc->text(), QStringLiteral("15/03/1985"));
    auto nascimento = [&] {
        const QDate d = coerceToFieldType(db->conn().scalar(QStringLiteral("SELECT DataNascimento FROM Colaborador "
                                                                           "WHERE ColaboradorID = :id"), p),
                                          FieldType::Date).toDate();
        db->conn().forceClose();
        return d;
    };
    // The second round enters the same date again after a refusal. It must be refused in the same
    // way, with a fresh message, and must not slip through because the first refusal has already
    // dealt with the field.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        SCOPED_TRACE(tentativa);
        msgs.clear();
        talvane::test::clicaNoCampo(nasc);
        nasc->setCursorPosition(0);
        QTest::keyClicks(nasc, QStringLiteral("31022024"));
        ASSERT_TRUE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
        QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
        EXPECT_TRUE(msgs.saw(QStringLiteral("'31/02/2024' não é uma data válida."))) << msgs.texts().join(QLatin1Char('|')).toStdString();
        // Kept in the editor for correction; the record keeps the stored date.
        EXPECT_EQ(nasc->text(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(nascimento(), QDate(1985, 3, 15));
    }
}

// One refusal, one box: Enter and the save pressed again while the date is
// still no date show no second box over it; the corrected date closes it,
// and the save that follows stores the person with no box left on screen.
TEST_P(ColaboradorMotor, DataRecusadaTemUmaCaixaQueSaiComACorrecao) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"), QStringLiteral("DataNascimento"),
                           {{QStringLiteral("DataNascimento"), QDate(1985, 3, 15)}});
    emprego(ana, kAdmissao);
    auto* f = abreNosDados();
    auto* nasc = f->findChild<QLineEdit*>(QStringLiteral("dbedtDataNascimento"));
    ASSERT_NE(nasc, nullptr);
    // A click three pixels from the left edge puts the cursor before the first digit, so the
    // typing runs over the stored date from its start and 15/03/1985 turns into 31/02/2024.
    QTest::mouseClick(nasc, Qt::LeftButton, {}, QPoint(3, nasc->height() / 2));
    ASSERT_TRUE(nasc->hasFocus());
    QTest::keyClicks(nasc, QStringLiteral("31022024"));
    test::teclaDeAcesso(nasc, Qt::Key_S);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Data de Nascimento: '31/02/2024' não é uma data válida.")});
    // The box stays open while the test goes on pressing keys in the field, so it does not hold up
    // the program as a modal dialog would. recusaAberta() asks for the box that belongs to this
    // field.
    EXPECT_TRUE(ui::recusaAberta(nasc));
    QTest::keyClick(nasc, Qt::Key_Return);
    test::teclaDeAcesso(nasc, Qt::Key_S);
    // The number of entries is compared and not a text: a second box with the same message would
    // also satisfy a search for it.
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());

    QTest::mouseClick(nasc, Qt::LeftButton, {}, QPoint(3, nasc->height() / 2));
    QTest::keyClicks(nasc, QStringLiteral("10101980"));
    // The box has to go as soon as the digits form a valid date. This is checked before the save
    // is asked for, so the save cannot be what closes it.
    EXPECT_FALSE(ui::recusaAberta(nasc));
    test::teclaDeAcesso(nasc, Qt::Key_S);
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    const QVariantMap p{{QStringLiteral("id"), ana}};
    EXPECT_EQ(coerceToFieldType(
                  db->conn().scalar(QStringLiteral("SELECT DataNascimento FROM Colaborador WHERE ColaboradorID = :id"), p),
                  FieldType::Date)
                  .toDate(),
              QDate(1980, 10, 10));
    db->conn().forceClose();
}

// A birth date refused stops the change of page that saves the person: with
// the nickname changed or with the refusal alone, "Dados Secundários" stores
// nothing, the person stays in edit with both texts, the refusal is told once
// and the keys go back to the date on "Dados"; corrected, the same click
// stores both.
TEST_P(ColaboradorMotor, TrocaDeAbaNaoGravaPassandoPorUmaDataRecusada) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"), QStringLiteral("DataNascimento"),
                           {{QStringLiteral("DataNascimento"), QDate(1985, 3, 15)}});
    emprego(ana, kAdmissao);
    const QVariantMap p{{QStringLiteral("id"), ana}};
    // A column name cannot be bound as a parameter, so it is put into the text of the statement;
    // the names come from literals in this test. The value itself is still found by a bound id.
    auto gravado = [&](const QString& coluna) {
        const QVariant v = db->conn().scalar(
            QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(coluna), p);
        db->conn().forceClose();
        return v;
    };
    // In the first run the record holds a valid change beside the refused date. In the second
    // nothing else has changed, so the refusal alone must keep the person in edit and the page
    // from changing.
    for (const bool comApelido : {true, false}) {
        SCOPED_TRACE(comApelido ? "nickname changed" : "the refusal alone");
        auto* f = abreNosDados();
        auto* ds = test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador");
        auto* abas = test::controle<QTabWidget>(f, "pgcDetalhe");
        auto* apelido = test::controle<QLineEdit>(f, "dbedtApelido");
        auto* nasc = test::controle<QLineEdit>(f, "dbedtDataNascimento");
        if (comApelido) {
            clicaNoCampo(apelido);
            apelido->selectAll();
            QTest::keyClicks(apelido, QStringLiteral("Aninha"));
        }
        clicaNoCampo(nasc);
        nasc->setCursorPosition(0);
        QTest::keyClicks(nasc, QStringLiteral("31022024"));
        // What was recorded up to here is dropped, so that the list compared next holds exactly
        // what the click on the other page caused. One entry means the refusal was told once.
        msgs.clear();
        clicaAba(abas, test::controle<QWidget>(f, "tabDadosSec"));
        EXPECT_EQ(msgs.texts(),
                  QStringList{QStringLiteral("Campo Data de Nascimento: '31/02/2024' não é uma data válida.")});
        EXPECT_TRUE(ds->isEditing());
        EXPECT_EQ(nasc->text(), QStringLiteral("31/02/2024"));
        EXPECT_EQ(apelido->text(), comApelido ? QStringLiteral("Aninha") : QString());
        EXPECT_EQ(abas->currentWidget(), test::controle<QWidget>(f, "tabDados"));
        EXPECT_TRUE(nasc->hasFocus());
        // The nickname is valid by itself and must still not be stored. The page change saves the
        // person as a whole, so a refused field may not be left out while the rest goes in.
        EXPECT_TRUE(gravado(QStringLiteral("Apelido")).toString().isEmpty());
        EXPECT_EQ(coerceToFieldType(gravado(QStringLiteral("DataNascimento")), FieldType::Date).toDate(),
                  QDate(1985, 3, 15));

        nasc->selectAll();
        QTest::keyClicks(nasc, QStringLiteral("28022024"));
        // The same click that was refused above. With the date valid it saves the person, without
        // a separate "Salvar".
        clicaAba(abas, test::controle<QWidget>(f, "tabDadosSec"));
        EXPECT_FALSE(ds->isEditing());
        EXPECT_EQ(gravado(QStringLiteral("Apelido")).toString(), comApelido ? QStringLiteral("Aninha") : QString());
        EXPECT_EQ(coerceToFieldType(gravado(QStringLiteral("DataNascimento")), FieldType::Date).toDate(),
                  QDate(2024, 2, 28));
        // Puts the row back as it began, without a nickname and with the birth date of 1985, for
        // the second run. The window is deleted afterwards because it still holds the values just
        // saved.
        db->conn().execute(
            QStringLiteral("UPDATE Colaborador SET Apelido = NULL, DataNascimento = :d WHERE ColaboradorID = :id"),
            {{QStringLiteral("d"), QDate(1985, 3, 15)}, {QStringLiteral("id"), ana}});
        db->conn().forceClose();
        delete frm.data();
    }
}

// The documents are typed on the person's page and saved with it: an RG
// issue date refused keeps a page change from saving the nickname typed
// beside it (the person is no detail of the documents, whose refusal its own
// post would have heard); corrected, the same click saves it.
TEST_P(ColaboradorMotor, TrocaDeAbaNaoGravaPassandoPorUmDocumentoRecusado) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    const QVariantMap p{{QStringLiteral("id"), ana}};
    auto gravado = [&](const QString& sql) {
        const QVariant v = db->conn().scalar(sql, p);
        db->conn().forceClose();
        return v;
    };
    auto* f = abreNosDados();
    auto* ds = test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador");
    auto* abas = test::controle<QTabWidget>(f, "pgcDetalhe");
    auto* apelido = test::controle<QLineEdit>(f, "dbedtApelido");
    auto* emissao = test::controle<QLineEdit>(f, "dbedtRGEmissao");
    clicaNoCampo(emissao);
    emissao->setCursorPosition(0);
    QTest::keyClicks(emissao, QStringLiteral("31022024"));
    // Return makes the field judge its text at once, so the refusal and its box exist before the
    // nickname is typed. The click on the other page then meets a refusal that is already known.
    QTest::keyClick(emissao, Qt::Key_Return);
    ASSERT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Emissão: '31/02/2024' não é uma data válida.")});
    // The keys go on to the nickname (the refusal box leaves them alone), and
    // back to the date before the click on the page.
    clicaNoCampo(apelido);
    QTest::keyClicks(apelido, QStringLiteral("Aninha"));
    clicaNoCampo(emissao);
    // From here on an empty list means that the click showed no further box. The one opened by
    // Return is no longer in the record, but it is still on screen, as the next checks confirm.
    msgs.clear();
    clicaAba(abas, test::controle<QWidget>(f, "tabDadosSec"));
    // Its box still open, it is brought forward, not shown twice.
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_TRUE(ui::recusaAberta(emissao));
    EXPECT_TRUE(emissao->hasFocus());
    // The nickname is a change of the person, while the refused date belongs to the documents.
    // That the person is still in edit shows that the refusal in one data set holds back the save
    // of the other.
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(apelido->text(), QStringLiteral("Aninha"));
    EXPECT_EQ(emissao->text(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(abas->currentWidget(), test::controle<QWidget>(f, "tabDados"));
    EXPECT_TRUE(gravado(QStringLiteral("SELECT Apelido FROM Colaborador WHERE ColaboradorID = :id")).toString().isEmpty());

    emissao->selectAll();
    QTest::keyClicks(emissao, QStringLiteral("28022024"));
    clicaAba(abas, test::controle<QWidget>(f, "tabDadosSec"));
    EXPECT_FALSE(ds->isEditing());
    EXPECT_EQ(gravado(QStringLiteral("SELECT Apelido FROM Colaborador WHERE ColaboradorID = :id")).toString(),
              QStringLiteral("Aninha"));
}

// A mobile typed incomplete and refused by "Salvar" keeps the clerk on the
// person, wherever the keys went since (a click into the name): "Próximo"
// moves nothing, nothing is saved, and the refused text stays for
// correction; completed, it is saved with the name.
TEST_P(ColaboradorMotor, TelefoneRecusadoMantemOAtendenteNaPessoa) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    // "Próximo" needs somewhere to go. Bia comes after Ana in the list, so staying on Ana is the
    // effect of the refusal and not of the end of the list.
    emprego(pessoa(QStringLiteral("Bia Bastos")), kAdmissao);
    auto* f = abreNosDados();
    auto* ds = test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador");
    ASSERT_EQ(ds->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ana Ativa"));
    auto* nome = test::controle<QLineEdit>(f, "dbedtNome");
    auto* celular = test::controle<QLineEdit>(f, "dbedtCelular");
    const QString recusa = QStringLiteral("O telefone '(11) 9000-1' está incompleto");
    auto gravado = [&](const QString& coluna) {
        const QVariant v = db->conn().scalar(
            QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(coluna),
            {{QStringLiteral("id"), ana}});
        db->conn().forceClose();
        return v.toString();
    };
    clicaNoCampo(nome);
    nome->end(false);
    QTest::keyClicks(nome, QStringLiteral(" Souza"));
    clicaNoCampo(celular);
    celular->selectAll();
    // Seven digits: area code 11, then 9000 and 1, shown as "(11) 9000-1". This is the text that
    // the refusal must quote.
    QTest::keyClicks(celular, QStringLiteral("1190001"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.saw(recusa)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The clerk goes on in another field.
    clicaNoCampo(nome);
    // Gives pending events their turn, so that whatever might pull the focus back to the refused
    // field can do it now. The check after it then shows that the clerk may really work elsewhere.
    QCoreApplication::processEvents();
    ASSERT_TRUE(nome->hasFocus());

    QTest::mouseClick(test::controle<QToolButton>(f, "spdProximo"), Qt::LeftButton);
    // One comparison for two facts: the current person is still Ana, and the surname typed before
    // the refusal is still in the record. The stored name checked below remains "Ana Ativa".
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ana Ativa Souza"));
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(celular->text(), QStringLiteral("(11) 9000-1"));
    // The move was refused because of the mobile, so the focus goes back there from the name,
    // where the clerk was. No second message is shown; the count of entries stays at one.
    EXPECT_TRUE(celular->hasFocus());
    EXPECT_EQ(gravado(QStringLiteral("Nome")), QStringLiteral("Ana Ativa"));
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Completed, the number goes with the name by the next "Salvar".
    clicaNoCampo(celular);
    celular->selectAll();
    QTest::keyClicks(celular, QStringLiteral("11900012345"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_FALSE(ds->isEditing()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado(QStringLiteral("Celular")), QStringLiteral("(11) 90001-2345"));
    EXPECT_EQ(gravado(QStringLiteral("Nome")), QStringLiteral("Ana Ativa Souza"));
}

// Two clerks on one server: clerk A saves through a connection of their own
// (another client), clerk B through the window.
class DoisAtendentes : public ColaboradorMotor {
protected:
    // The base class comes first, since pessoa() needs the database and its ids. The stored
    // mobile, "(11) 90000-0000", is the value from which both clerks start. The second connection
    // has a name of its own and the same settings, so it is a separate client of the same
    // database.
    void SetUp() override {
        ColaboradorMotor::SetUp();
        id = pessoa(QStringLiteral("Ana"), QStringLiteral("Celular"), {{QStringLiteral("Celular"), QStringLiteral("(11) 90000-0000")}});
        emprego(id, kAdmissao);
        outro = std::make_unique<SqlConnection>(QStringLiteral("atendenteA"));
        outro->setSettings(db->settings());
        outro->open();
    }
    // The reverse of SetUp: the second connection is closed while the database still exists, and
    // then the base class takes down the window and the module.
    void TearDown() override {
        outro.reset();
        ColaboradorMotor::TearDown();
    }
    // Clerk A reads the person and saves `campo` = `valor`.
    void atendenteAGrava(const QString& campo, const QVariant& valor) {
        // Works as a second window would: reads the row as it is now, changes one field and
        // applies it. Unlike a plain UPDATE, a save through the data set also leaves the
        // AtualizadoEm stamp that the tests look at. The data set is local, so each call starts
        // from fresh values.
        ClientDataSet ds(nullptr, QStringLiteral("cdsAtendenteA"));
        ds.setConnection(outro.get());
        ds.setCommandText(QStringLiteral("SELECT * FROM Colaborador WHERE ColaboradorID = :id"));
        ds.setParam(QStringLiteral("id"), id);
        ds.open();
        ds.edit();
        ds.fieldByName(campo).setValue(valor);
        ds.post();
        // No row may be refused for A. If this save failed, B would have nobody to conflict with
        // and the test would judge the wrong thing.
        ASSERT_EQ(ds.applyUpdates(), 0);
    }
    QVariant gravado(const QString& campo) {
        const QVariant v = db->conn().scalar(QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(campo),
                                             {{QStringLiteral("id"), id}});
        db->conn().forceClose();
        return v;
    }
    // Clerk B types `texto` into the window's control of `campo`.
    void digita(TfrmColaboradores* f, const QString& campo, const QString& texto) {
        // The controls are named after their column with "dbedt" in front, so one name serves for
        // typing here and for reading with gravado().
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("dbedt") + campo);
        ASSERT_NE(e, nullptr) << campo.toStdString();
        QApplication::setActiveWindow(f);
        talvane::test::clicaNoCampo(e);
        test::digitaSobre(e, texto);
    }
    // The third panel of the status bar. It reads "Registro não salvo" while a record waits after
    // a failed save and is empty once nothing is pending.
    QString painel(TfrmColaboradores* f) { return f->stsPadraoPanel(2)->text(); }
    int id = 0;
    std::unique_ptr<SqlConnection> outro;
};

// The same field saved by both: B's save never looks like a save. The dialog
// lists only the field in conflict, by its label, and preselects "review":
// the record stays on screen unsaved with B's value, "Cancelar" shows the
// database's; "keep mine" stores B's value; "take theirs" keeps A's value of
// the field and stores B's other change.
TEST_P(DoisAtendentes, OMesmoCampoNaoPareceGravadoEODialogoMostraOConflito) {
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    ASSERT_EQ(f->cdsPadraoColaboradorID().asInteger(), id);
    const QVariant atualizadoAntes = gravado(QStringLiteral("AtualizadoEm"));
    // The moment matters: B's window has already read the person, so B holds "(11) 90000-0000"
    // while the database moves on. Saved before the window opened, the same change would cause no
    // conflict.
    atendenteAGrava(QStringLiteral("Celular"), QStringLiteral("(11) 91111-1111"));

    QStringList campos, linha;
    // The dialog's function captures this by reference, so the later steps change the answer by
    // assigning to it and one function serves the three of them.
    ReconcileAction resposta = ReconcileAction::Skip;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        campos = dlg->conflictFields();
        linha.clear();
        QTableWidget* t = dlg->conflictsTable();
        if (t->rowCount() > 0)
            for (int c = 0; c < t->columnCount(); ++c) linha << t->item(0, c)->text();
        EXPECT_EQ(dlg->action(), ReconcileAction::Skip);              // nothing is lost by default
        EXPECT_TRUE(dlg->findChild<QWidget*>(QStringLiteral("pnlDetalhes"))->isHidden());
        if (resposta == ReconcileAction::Merge) marca(dlg->findChild<QRadioButton*>(QStringLiteral("rbMesclar")));
        if (resposta == ReconcileAction::Correct) marca(dlg->findChild<QRadioButton*>(QStringLiteral("rbUsarOutro")));
        return int(QDialog::Accepted);
    };

    // 1. The default: reviewed, not saved.
    digita(f, QStringLiteral("Celular"), QStringLiteral("11922222222"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(campos, QStringList{QStringLiteral("Celular")});
    // The columns of the row are the field's label, B's value, A's value and the value both
    // started from. With the last one shown, the clerk can see who changed what.
    EXPECT_EQ(linha, (QStringList{QStringLiteral("Celular"), QStringLiteral("(11) 92222-2222"), QStringLiteral("(11) 91111-1111"),
                                  QStringLiteral("(11) 90000-0000")}));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    EXPECT_EQ(painel(f), QStringLiteral("Registro não salvo"));
    EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Celular")).asString(),
        QStringLiteral("(11) 92222-2222"));
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 91111-1111"));
    // "Cancelar" gives the change up: the window shows what the database holds.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->changeCount(), 0);
    EXPECT_EQ(painel(f), QString());
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Celular")).asString(),
        QStringLiteral("(11) 91111-1111"));
    // The stamp shown is the one A's save left, not one of B's.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("AtualizadoEm"))
                  .asDateTime(),
              coerceToFieldType(gravado(QStringLiteral("AtualizadoEm")), FieldType::DateTime).toDateTime());
    // A's save stamped the row (the person was created without a stamp).
    EXPECT_TRUE(atualizadoAntes.isNull());
    EXPECT_FALSE(gravado(QStringLiteral("AtualizadoEm")).isNull());

    // 2. "Keep mine": B's value over A's.
    atendenteAGrava(QStringLiteral("Celular"), QStringLiteral("(11) 93333-3333"));
    resposta = ReconcileAction::Merge;
    digita(f, QStringLiteral("Celular"), QStringLiteral("11944444444"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(campos, QStringList{QStringLiteral("Celular")});
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->changeCount(), 0);
    // B's value stands, and with it the save is complete: nothing remains in edit or pending, so
    // the same conflict is not raised again by the next save.
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 94444-4444"));

    // 3. "Take theirs": A's value of the field in conflict, B's other change saved.
    atendenteAGrava(QStringLiteral("Celular"), QStringLiteral("(11) 95555-5555"));
    resposta = ReconcileAction::Correct;
    digita(f, QStringLiteral("Celular"), QStringLiteral("11966666666"));
    // A second change, in a field that A left alone. It must not appear in the list of conflicts,
    // and it must be stored although B gives way on the mobile.
    digita(f, QStringLiteral("Apelido"), QStringLiteral("Aninha"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(campos, QStringList{QStringLiteral("Celular")});
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 95555-5555"));
    EXPECT_EQ(gravado(QStringLiteral("Apelido")).toString(), QStringLiteral("Aninha"));
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Celular")).asString(),
        QStringLiteral("(11) 95555-5555"));
}

// Different fields of one person: both stand, with no dialog; the stamp of the
// last change is the database's.
TEST_P(DoisAtendentes, CamposDiferentesGravamSemDialogo) {
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    ASSERT_EQ(f->cdsPadraoColaboradorID().asInteger(), id);
    // A's save comes after B's window has read the person, so the row is no longer the one B
    // holds. The comparison goes by field, and A's mobile does not touch the e-mail B is about to
    // change.
    atendenteAGrava(QStringLiteral("Celular"), QStringLiteral("(11) 91111-1111"));
    digita(f, QStringLiteral("EmailPessoal"), QStringLiteral("ana@exemplo.com.br"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    for (const RecordedMessage& m : msgs.recorded) EXPECT_NE(m.text, QStringLiteral("UpdateErrorDialog"));
    // A's number has to survive B's save. A statement that wrote the whole row as B holds it would
    // put "(11) 90000-0000" back without a word.
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 91111-1111"));
    EXPECT_EQ(gravado(QStringLiteral("EmailPessoal")).toString(), QStringLiteral("ana@exemplo.com.br"));
    EXPECT_FALSE(gravado(QStringLiteral("AtualizadoEm")).isNull());
    // B goes on with another field of the record the window holds: no conflict either.
    atendenteAGrava(QStringLiteral("Apelido"), QStringLiteral("Ana P."));
    digita(f, QStringLiteral("Celular"), QStringLiteral("11977777777"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 97777-7777"));
    EXPECT_EQ(gravado(QStringLiteral("Apelido")).toString(), QStringLiteral("Ana P."));
}

// A deletes a dependant while B edits it in its dialog: B's save does not
// bring the dependant back nor look saved; B is told and keeps the dialog.
TEST_P(DoisAtendentes, DependenteExcluidoPorUmEnquantoOutroEdita) {
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorDependente (ColaboradorID, Nome, Parentesco) "
                                      "VALUES (:id, 'Lia', 'Filho(a)')"), {{QStringLiteral("id"), id}});
    db->conn().forceClose();
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDependente")->recordCount(), 1);
    bool ficouAberto = false;
    msgs.dialogs[QStringLiteral("frmDependentes")] = [&](QDialog* d) {
        auto* dep = static_cast<TfrmDependentes*>(d);
        test::controle<QLineEdit>(dep, "dbedtNome")->selectAll();
        QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral("Lia Prado"));
        // Runs through A's connection while B's dialog is open with a name typed, so that B's save
        // looks for a row that has gone in the meantime.
        outro->execute(QStringLiteral("DELETE FROM ColaboradorDependente WHERE ColaboradorID = :id"), {{QStringLiteral("id"), id}});
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton);
        // Taken right after the click, inside the function, because returning from it ends the
        // dialog. It shows that B is left with the text still on screen.
        ficouAberto = dep->isVisible();
        return int(QDialog::Rejected);
    };
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(f, "actEditarDependente"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ficouAberto);
    EXPECT_TRUE(msgs.saw(QStringLiteral("excluído por outro usuário"))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id"),
                    {{QStringLiteral("id"), id}}), 0);
}

// The server ends B's session (an outage, seen from B's client while A goes
// on): B's save says so in Portuguese with the driver's text under "Detalhes",
// the record stays unsaved on screen, and the next "Salvar" connects again and saves.
TEST_P(DoisAtendentes, QuedaDoServidorDuranteOSalvar) {
    // Only an engine with server sessions can lose one, and the statements below exist in
    // PostgreSQL. The test is reported as skipped on the others, not as passed.
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "only a server ends sessions";
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    digita(f, QStringLiteral("Apelido"), QStringLiteral("Aninha"));
    // Asked through the connection the window uses, so the number is that of the window's own
    // session. Ending it leaves the fixture's connection and clerk A's untouched.
    const QVariant pid = dm->sqlConnMSSQL->scalar(QStringLiteral("SELECT pg_backend_pid()"));   // the window's session
    digita(f, QStringLiteral("Celular"), QStringLiteral("11922222222"));
    outro->scalar(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
    QString titulo, detalhes;
    msgs.dialogs[QString::fromLatin1(kCaixaFalha)] = [&](QDialog* d) {
        titulo = d->windowTitle();
        detalhes = d->findChild<QPlainTextEdit*>(QStringLiteral("memDetalhes"))->toPlainText();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Conexão perdida")) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(detalhes.contains(QLatin1String("terminating connection"))) << detalhes.toStdString();
    // Losing the connection must not lose the typing: the record stays in edit, and the stored
    // mobile read next is still the first one.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    EXPECT_EQ(painel(f), QStringLiteral("Registro não salvo"));
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 90000-0000"));
    // Nothing is typed between the two clicks. The second "Salvar" has to open a new connection by
    // itself and send the changes that were kept from the first.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado(QStringLiteral("Celular")).toString(), QStringLiteral("(11) 92222-2222"));
}

// Runs the suite once per engine that testEngines() returns. The function at the end names each
// run after its engine, so a failure shows where it happened; the names must be distinct and hold
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, DoisAtendentes, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

INSTANTIATE_TEST_SUITE_P(Engines, ColaboradorMotor, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

// "Adicionar uma Nova Categoria de Curso": a pending course is saved, the
// register opens on the course categories with the kind left free, and a
// category added there can be chosen at once.
TEST_F(ColaboradorTest, NovaCategoriaDeCurso) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    ASSERT_TRUE(test::controle<QAction>(f, "actNovaCategoriaCurso")->isEnabled());
    // Leaves a typed course unsaved on purpose. Opening the register must store it first, because
    // the categories are read again afterwards and the row would otherwise be at risk; the query
    // for 'Excel' checks this.
    pressiona("btnNovoCurso");
    digitaTituloDoCurso(QStringLiteral("Excel"));
    int aberturas = 0;
    // The register is the window of another command, actCategoria. The session is allowed that
    // command before the button on the course page is pressed, since that button opens the same
    // window.
    test::permiteComando(dm->sessao, "actCategoria", "frmCadastroCategoria");
    msgs.dialogs[QStringLiteral("frmCadastroCategoria")] = [this, &aberturas](QDialog* d) {
        ++aberturas;
        auto* c = static_cast<TfrmCadastroCategoria*>(d);
        EXPECT_EQ(test::controle<talvane::TRadioGroupTipoCategoria>(c, "rdgTipo")->itemIndex(),
                  int(TfrmCadastroCategoria::CursosFormacao));
        EXPECT_TRUE(test::controle<talvane::TRadioGroupTipoCategoria>(c, "rdgTipo")->isEnabled());
        // The category is written straight into the table in place of typing in the register, and
        // the function then returns Rejected. The window therefore has to read its categories
        // again whenever the register closes, without going by the dialog's result.
        db->conn().execute(QStringLiteral("INSERT INTO Categoria (EmpresaID, Titulo, Tipo) VALUES (:e, 'Informática', 'C')"),
                           {{QStringLiteral("e"), empresa}});
        db->conn().forceClose();
        return int(QDialog::Rejected);
    };
    talvane::test::pressiona(test::controle<QAction>(f, "actNovaCategoriaCurso"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id AND Titulo = 'Excel'"),
                    {{QStringLiteral("id"), id}}), 1);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoriaCurso")
                    ->locate(QStringLiteral("Titulo"), QStringLiteral("Informática")));
    // Reading the categories again must not move the course list: the course typed before the
    // register opened is still the current one.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCursos")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Excel"));
}

TEST_F(ColaboradorTest, AlturaPesoETelefones) {
    const int id = pessoa(QStringLiteral("Ana"), QStringLiteral("Telefone"), {{QStringLiteral("Telefone"), QStringLiteral("(11) 3333-4444")}});
    emprego(id, kAdmissao);
    auto* f = abreNosDados();
    // The arrows beside height and weight, on the page "Secundário 1".
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabOutros"));
    auto clica = [f](const char* nome) {
        auto* b = f->findChild<QToolButton*>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    // Height and weight are both empty, and the arrows have to start from somewhere: the first
    // press gives 1.6 for the height and 51 for the weight, not a step up from zero.
    clica("btnAlturaMais");
    EXPECT_DOUBLE_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Altura")).asFloat(),
        1.6);
    clica("btnPesoMais");
    EXPECT_DOUBLE_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Peso")).asFloat(),
        51);
    // A weight typed with a fraction: the arrow goes down from it to the whole kilo below.
    auto* peso = f->findChild<QLineEdit*>(QStringLiteral("dbedtPeso"));
    ASSERT_NE(peso, nullptr);
    clicaNoCampo(peso);
    substituiNoCampo(peso, QStringLiteral("70,6"));
    // 70.6 ends at 69, as if the fraction were dropped to give 70 and one kilo then taken off. A
    // plain subtraction would leave 69.6.
    clica("btnPesoMenos");
    EXPECT_DOUBLE_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Peso")).asFloat(),
        69);
    // Drops the height and weight tried above. The button beside the telephone saves the person,
    // and it should do so with the telephone as the one change.
    QToolButton* cancelar = botaoDaAcao(f, test::controle<QAction>(f, "dsCancelar"));
    ASSERT_NE(cancelar, nullptr);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing());
    // The button beside the telephone erases it and saves the person.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    clica("btnExcluirTelefone");
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Telefone IS NULL"),
                    {{QStringLiteral("id"), id}}), 1);
}

// Telephones of the person and of a dependant take a landline (10 digits) or
// a mobile (11 digits), typed in their windows and saved.
TEST_F(ColaboradorTest, TelefonesFixosECelulares) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    // Column, keys typed, and the text expected. The last serves twice, for what the field shows
    // and for what the table holds. One number is typed with its punctuation, which must not be
    // doubled by the punctuation the field adds.
    const struct { const char* campo; const char* digitado; const char* guardado; } pessoais[] = {
        {"Telefone", "1133334444", "(11) 3333-4444"},
        {"Celular", "(11) 98765-4321", "(11) 98765-4321"},
        {"CelularAlternativo", "21987654321", "(21) 98765-4321"},
    };
    QApplication::setActiveWindow(f);
    for (const auto& k : pessoais) {
        SCOPED_TRACE(k.campo);
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("dbedt") + QLatin1String(k.campo));
        ASSERT_NE(e, nullptr);
        talvane::test::clicaNoCampo(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(k.digitado));
        // Checked while the cursor is still in the field. Ten digits are grouped as 4 and 4 after
        // the area code, eleven as 5 and 4, so the grouping has to change when the eleventh
        // arrives.
        EXPECT_EQ(e->text(), QString::fromLatin1(k.guardado));
    }
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND Telefone = '(11) 3333-4444' "
                                   "AND Celular = '(11) 98765-4321' AND CelularAlternativo = '(21) 98765-4321'"),
                    {{QStringLiteral("id"), id}}), 1);

    // Saving with an incomplete telephone in the field refuses it; the person keeps the one saved.
    auto* celular = f->findChild<QLineEdit*>(QStringLiteral("dbedtCelular"));
    talvane::test::clicaNoCampo(celular);
    celular->selectAll();
    QTest::keyClicks(celular, QStringLiteral("1198765"));
    msgs.clear();
    QTest::keyClick(celular, Qt::Key_F2);
    EXPECT_TRUE(msgs.saw(QStringLiteral("O telefone '(11) 9876-5' está incompleto"))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The field keeps the saved one; the digits typed stay in the editor to be completed.
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->fieldByName(QStringLiteral("Celular")).asString(),
        QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(celular->text(), QStringLiteral("(11) 9876-5"));
    // Completed, the clerk goes on to the dependants.
    talvane::test::clicaNoCampo(celular);
    celular->end(false);
    // The cursor is at the end, so the digits continue the seven that are there: 1198765 and 4321
    // make 11987654321, and the text is grouped again from "(11) 9876-5" to "(11) 98765-4321".
    QTest::keyClicks(celular, QStringLiteral("4321"));
    EXPECT_EQ(celular->text(), QStringLiteral("(11) 98765-4321"));

    // A dependant's landline and mobile (the mobile took 8 digits only before).
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    msgs.dialogs[QStringLiteral("frmDependentes")] = [](QDialog* d) {
        auto* dep = static_cast<TfrmDependentes*>(d);
        QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral("Lia"));
        for (auto [nome, digitado] : {std::pair{"dbedtTelefoneFixo", "(11) 3333-4444"}, {"dbedtCelular", "11987654321"}}) {
            auto* e = dep->findChild<QLineEdit*>(QLatin1String(nome));
            // An ASSERT cannot be used here, because it returns without a value and this function
            // must return the dialog's result. Hence the EXPECT followed by a test of the pointer.
            EXPECT_NE(e, nullptr) << nome;
            if (!e) continue;
            clicaNoCampo(e);
            QTest::keyClicks(e, QLatin1String(digitado));
        }
        QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton);
        return dep->result();
    };
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(f, "actNovoDependente"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id AND Nome = 'Lia' "
                                   "AND TelefoneFixo = '(11) 3333-4444' AND Celular = '(11) 98765-4321'"),
                    {{QStringLiteral("id"), id}}), 1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ColaboradorTest, OutrosDadosEscolhasPorLista) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    // A local object with the window as its parent. It is destroyed at the end of the test body,
    // before TearDown deletes the window; the other way round the parent would delete an object
    // that lives on the stack.
    TfrmColaboradoresOutrosDados d(dm->sessao, f, id);
    struct Caso { const char* nome; QStringList itens; };
    const Caso casos[] = {
        {"dbcbTipoDeficiencia", {QStringLiteral("Não portador"), QStringLiteral("Auditiva"), QStringLiteral("Física"),
                                 QStringLiteral("Mental"), QStringLiteral("Multipla"), QStringLiteral("Reabilitado"),
                                 QStringLiteral("Visual")}},
        {"dbcbTipo", {QStringLiteral("CI"), QStringLiteral("PASEP"), QStringLiteral("SUS")}},
        {"dbcbPISTipo", {QStringLiteral("PIS")}},
    };
    for (const Caso& c : casos) {
        auto* cb = d.findChild<QComboBox*>(QString::fromLatin1(c.nome));
        ASSERT_NE(cb, nullptr) << c.nome;
        QStringList itens;
        for (int i = 0; i < cb->count(); ++i) itens << cb->itemText(i);
        EXPECT_EQ(itens, c.itens) << c.nome;
        // The right texts are not enough: a list without a binding would accept a choice and store
        // nothing.
        EXPECT_NE(bindingOf(cb), nullptr) << c.nome;
    }
    // The kind of disability shows only for a person who has one.
    EXPECT_TRUE(d.findChild<QComboBox*>(QStringLiteral("dbcbTipoDeficiencia"))->isHidden());
}

// The "..." button of the "Interno" group shows and opens "Outros dados" for
// the person; what is typed there is saved with "Salvar e Sair".
TEST_F(ColaboradorTest, BotaoOutrosDadosDoGrupoInterno) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabOutros"));
    auto* btn = f->findChild<QToolButton*>(QStringLiteral("btnOutrosDados"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->parentWidget()->objectName(), QStringLiteral("grpInterno"));
    EXPECT_EQ(btn->text(), QStringLiteral("..."));
    EXPECT_EQ(btn->toolTip(), QStringLiteral("Inserir Mais Dados Secundários"));
    EXPECT_TRUE(btn->isVisible());
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_GE(btn->width(), 20);

    int aberturas = 0;
    msgs.dialogs[QStringLiteral("frmColaboradoresOutrosDados")] = [&aberturas, id](QDialog* d) {
        ++aberturas;
        auto* dlg = static_cast<TfrmColaboradoresOutrosDados*>(d);
        EXPECT_EQ(dlg->ColaboradorID, id);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Outros dados"));
        auto* te = dlg->findChild<QLineEdit*>(QStringLiteral("dbedtTENumero"));
        auto* sangue = dlg->findChild<QLineEdit*>(QStringLiteral("dbedtTipoSanguineo"));
        // Both fields are checked before use, and a failure is recorded by hand: the function
        // returns a value, so an ASSERT is not possible. Returning Rejected closes the dialog
        // without a save.
        if (!te || !sangue) {
            ADD_FAILURE() << "fields missing";
            return int(QDialog::Rejected);
        }
        QTest::keyClicks(te, QStringLiteral("998877"));
        QTest::keyClick(te, Qt::Key_Tab);
        QTest::keyClicks(sangue, QStringLiteral("O+"));
        QTest::keyClick(sangue, Qt::Key_Tab);
        // One button stores in two tables: the number goes to the document row, which this person
        // did not have before, and the blood type to the person. The two queries below check one
        // each.
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvarSair"), Qt::LeftButton);
        return dlg->result();
    };
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    const QVariantMap p{{QStringLiteral("id"), id}};
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND "
                                   "TENumero = '998877'"), p), 1);
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :id AND TipoSanguineo = 'O+'"),
                    p), 1);
}

// A director's behavioural history is not opened by a user who is not one:
// another visible tab, or the list page when there is none, takes its place.
TEST_F(ColaboradorTest, HistoricoDeDiretorSoParaDiretor) {
    const int chefe = pessoa(QStringLiteral("Ana Diretora"));
    emprego(chefe, kAdmissao);
    const int rh = pessoa(QStringLiteral("Rui do RH"));
    emprego(rh, kAdmissao);
    // Adds a sign-in for a person and returns its id, which becomes usuarioID. Whether someone is
    // a director is a column of this row and not of the person, so both the person looked at and
    // the one looking need a row here.
    auto usuario = [this](int colaborador, const QString& email, bool diretor) {
        SqlQuery q(&db->conn(), QStringLiteral("INSERT INTO Usuario (EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, "
                                               "Senha, Diretor) VALUES (:e, :c, :g, :n, :m, 'x', :d)"));
        q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("c"), colaborador).bind(QStringLiteral("g"), grupo);
        q.bind(QStringLiteral("n"), email).bind(QStringLiteral("m"), email).bind(QStringLiteral("d"), diretor).exec();
        return int(q.lastInsertId());
    };
    usuario(chefe, QStringLiteral("ana@x"), true);
    const int comum = usuario(rh, QStringLiteral("rui@x"), false);
    const int outroDiretor = usuario(pessoa(QStringLiteral("Caio Diretor")), QStringLiteral("caio@x"), true);
    const QString aviso = QStringLiteral("Impossível visualizar \"Histórico Análise Perfil Real\" de um diretor.");
    struct Caso {
        int usuario;
        bool soHistorico;   // the history is the only detail tab shown
        bool abre;
    };
    // The cases are a common user with other tabs to fall back on, a common user who has no other
    // tab, and a second director. The last shows that the rule looks at who is signed in and does
    // not simply lock the tab.
    for (const Caso& c : {Caso{comum, false, false}, Caso{comum, true, false}, Caso{outroDiretor, false, true}}) {
        SCOPED_TRACE(c.usuario);
        SCOPED_TRACE(c.soHistorico);
        // Each case needs its own window, because the user is read when the window is opened. The
        // previous one is deleted first, since abre() would leave it standing.
        if (frm) delete frm.data();
        usuarioID = c.usuario;
        auto* f = abre();
        EXPECT_EQ(f->SouDiretor, c.abre);
        // Counts the loads of the history. The tab not being in front is one half of the rule; the
        // other is that its data is not fetched for a user who may not see it.
        int carregou = 0;
        f->registraAba(test::controle<QWidget>(f, "tabHistoricoAPR"), [&carregou] { ++carregou; });
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                        ->locate(QStringLiteral("ColaboradorID"), chefe));
        // The premise of the test: the current person is marked as a director. Without it a
        // history that opens would be correct for everyone.
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                        ->fieldByName(QStringLiteral("calcDiretor"))
                        .asBoolean());
        if (c.soHistorico) {
            for (int i = 0; i < test::controle<QTabWidget>(f, "pgcDetalhe")->count(); ++i)
                if (test::controle<QTabWidget>(f, "pgcDetalhe")->widget(i) != test::controle<QWidget>(f, "tabHistoricoAPR"))
                    test::controle<QTabWidget>(f, "pgcDetalhe")->setTabVisible(i, false);
            // The one tab left is the one in front when the details are shown.
            ASSERT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(),
                      test::controle<QWidget>(f, "tabHistoricoAPR"));
            msgs.clear();
            // Hiding the other tabs has already brought the history to the front, which may have
            // called the loader. The count starts again so that it covers the click on the detail
            // page alone.
            carregou = 0;
            clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        } else {
            clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
            msgs.clear();
            clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabHistoricoAPR"));
        }
        EXPECT_EQ(msgs.saw(aviso), !c.abre);
        EXPECT_EQ(carregou > 0, c.abre);
        if (c.abre)
            EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(),
                      test::controle<QWidget>(f, "tabHistoricoAPR"));
        else if (c.soHistorico)
            EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
        else EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabDados"));
    }
}

// Three employees get a date, and then a search hides two of them. The window must notice the
// hidden rows and ask; the answer decides whether 1 or 3 updates are stored.
TEST_F(ColaboradorTest, AtualizacaoDeCarteirasNaoPerdeDatasOcultas) {
    for (const char* nome : {"Ana", "Bruno", "Carla"}) emprego(pessoa(QString::fromLatin1(nome)), kAdmissao);
    pessoa(QStringLiteral("Davi Candidato"));
    auto* f = abre();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("calcDataAtualizacaoCarteira"))
                  .asString(),
              QStringLiteral(" - "));
    struct Caso {
        bool salvarOcultas;
        int esperadas;
    };
    for (const Caso& c : {Caso{false, 1}, Caso{true, 3}}) {
        SCOPED_TRACE(c.salvarOcultas);
        // Both runs count the rows of this table, so the updates of the first are removed before
        // the second.
        db->conn().execute(QStringLiteral("DELETE FROM ColaboradorCarteiraAtualizacao"));
        db->conn().forceClose();
        msgs.clear();
        // Answers the question about the two hidden dates. It is queued before the dialog opens,
        // because the question comes in the middle of "Confirmar".
        msgs.answers.enqueue(c.salvarOcultas);
        msgs.dialogs[QStringLiteral("frmAtualizarCarteiras")] = [](QDialog* d) {
            auto* dlg = static_cast<TfrmAtualizarCarteiras*>(d);
            ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(dlg, "cdsColaboradores");
            EXPECT_EQ(ds->recordCount(), 3);   // active employees only
            // Each row's date typed in its cell, and the reason in the note below.
            ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(dlg, "grdColaboradores");
            auto* motivo = dlg->findChild<QPlainTextEdit*>(QStringLiteral("dbmmMotivo"));
            EXPECT_NE(motivo, nullptr);
            if (!motivo) return int(QDialog::Rejected);
            // The date is typed first because that makes the row current; the note below the grid
            // writes the reason into the current row. In the other order the reason would go to
            // the row before.
            for (int linha = 0; linha < 3; ++linha) {
                EXPECT_TRUE(test::digitaNaCelula(
                    grade, grade->model()->index(linha, grade->columnOfField(QStringLiteral("DataAtualizacao"))),
                    QStringLiteral("01052024"), test::Teclas::PorTecla));
                clicaNoCampo(motivo);
                QTest::keyClicks(motivo, QStringLiteral("Reajuste"));
            }
            // "ana" leaves one of the three rows in view. The other two already have their dates,
            // which is why the message below speaks of 2.
            clicaNoCampo(test::controle<QLineEdit>(dlg, "edtBusca"));
            QTest::keyClicks(test::controle<QLineEdit>(dlg, "edtBusca"), QStringLiteral("ana"));
            EXPECT_EQ(ds->recordCount(), 1);
            QTest::mouseClick(test::controle<QPushButton>(dlg, "btnConfirmar"), Qt::LeftButton);
            return dlg->result();
        };
        talvane::test::pressiona(test::controle<QAction>(f, "actAtualizaCarteiras"));
        EXPECT_TRUE(msgs.saw(QStringLiteral("Há 2 data(s) de atualização digitada(s)")));
        EXPECT_TRUE(msgs.saw(QStringLiteral("Dados salvos com sucesso.")));
        EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCarteiraAtualizacao WHERE EmpresaID = :e AND "
                                       "Motivo = 'Reajuste'"), {{QStringLiteral("e"), empresa}}),
                  c.esperadas);
    }
    // The list shows the update date afterwards, on its first row.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    clicaCelula(test::controle<talvane::ui::DBGrid>(f, "DBGrid1"),
                test::controle<talvane::ui::DBGrid>(f, "DBGrid1")
                    ->model()
                    ->index(0, test::controle<talvane::ui::DBGrid>(f, "DBGrid1")->columnOfField(QStringLiteral("Nome"))));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("calcDataAtualizacaoCarteira"))
                  .asString(),
              QStringLiteral("01/05/2024"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                    ->fieldByName(QStringLiteral("calcCarteiraAtualizada"))
                    .asBoolean());
}

// The levels 3 and 4 are the two sides of the border at which the command appears, and a group
// without a row for the item is treated like one below it.
TEST_F(ColaboradorTest, ItensDeAcesso165) {
    emprego(pessoa(QStringLiteral("Ana")), kAdmissao);
    // Item 165 (the branch register) comes with the database.
    struct Caso {
        int nivel;   // -1: no row for the item
        bool visivel;
    };
    for (const Caso& c : {Caso{-1, false}, Caso{3, false}, Caso{4, true}}) {
        // Clears the items so that the case's own row, or its absence, is what the group has. The
        // rights are loaded in abre(), so the change takes effect with the window opened next.
        db->conn().execute(QStringLiteral("DELETE FROM GrupoAcessoItem"));
        if (c.nivel >= 0)
            db->conn().execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) VALUES (:g, 165, :n)"),
                               {{QStringLiteral("g"), grupo}, {QStringLiteral("n"), c.nivel}});
        auto* f = abre();
        EXPECT_EQ(test::controle<QAction>(f, "actCadastraFilial")->isVisible(), c.visivel) << c.nivel;
        delete f;
    }
}

// The branch picker writes the person's branch and its label; the person is
// saved with the window's own save.
TEST_F(ColaboradorTest, FilialEscolhidaPeloSeletor) {
    const int ana = pessoa(QStringLiteral("Ana"));
    emprego(ana, kAdmissao);
    // Written directly so that the link to the main company is part of the insert. The two names
    // differ, "Filial Sul" and "Filial Sul Ltda", and the picker is searched for the short one.
    SqlQuery q(&db->conn(), QStringLiteral("INSERT INTO Empresa (NomeFantasia, RazaoSocial, EmpresaMatrizID) "
                                           "VALUES ('Filial Sul', 'Filial Sul Ltda', :m)"));
    q.bind(QStringLiteral("m"), empresa).exec();
    const int filial = int(q.lastInsertId());
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    ASSERT_TRUE(test::controle<QAction>(f, "actSelectFilial")->isEnabled());
    msgs.dialogs[QStringLiteral("frmSelectFilial")] = [](QDialog* d) {
        auto* p = static_cast<TfrmSelectFilial*>(d);
        // A click on the branch's row marks it; "Confirmar" takes it.
        const QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(p, "dbgFilial")->model();
        QModelIndex linha;
        // Looks at every cell for the exact text, so the test does not depend on the place of the
        // column or on the order of the rows. linha stays invalid when nothing matches, and the
        // picker is then left without a choice.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                if (m->index(r, col).data().toString() == QStringLiteral("Filial Sul")) linha = m->index(r, col);
        EXPECT_TRUE(linha.isValid());
        if (!linha.isValid()) return int(QDialog::Rejected);
        clicaCelula(test::controle<talvane::ui::DBGrid>(p, "dbgFilial"), linha);
        QTest::mouseClick(test::controle<QPushButton>(p, "btnConfirmar"), Qt::LeftButton);
        // Events that run before the window that asked reads the choice
        // (a deferred delete among them) leave the picker to that window.
        const int resultado = p->result();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return resultado;
    };
    talvane::test::pressiona(test::controle<QAction>(f, "actSelectFilial"));
    EXPECT_TRUE(f->findChildren<TfrmSelectFilial*>().isEmpty()) << "the picker is freed once closed";
    // The choice is in the record before a save. The stored value is read after "Salvar" below, so
    // the picker itself need not write to the database.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("EmpresaIDFilial"))
                  .asInteger(),
              filial);
    EXPECT_TRUE(test::controle<QLabel>(f, "lblFilial")->text().contains(QStringLiteral("Filial Sul")));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :c"),
                                {{QStringLiteral("c"), ana}}).toInt(),
              filial);
    delete f;
}

// Every child item of the window in the catalogue names a component of the
// kind it says; at level 0 each is hidden, and the window still opens.
TEST_F(ColaboradorTest, ItensFilhosDoCatalogoEscondemSeusComponentes) {
    // Filled by the module's own registration and not by a list in the test, so an item added to
    // the catalogue later is tested without a change here. The check that the list is not empty
    // keeps the loops from passing on nothing.
    ui::RegistroJanelas registro;
    people::registerJanelas(registro);
    const ui::Comando* cmd = registro.comando(QStringLiteral("actColaborador"));
    ASSERT_NE(cmd, nullptr);
    const std::vector<ItemAcesso> meus = cmd->filhos;
    ASSERT_FALSE(meus.empty());
    for (const ItemAcesso& i : meus)
        db->conn().execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) VALUES (:g, :i, 0)"),
                           {{QStringLiteral("g"), grupo}, {QStringLiteral("i"), i.ItemID}});
    emprego(pessoa(QStringLiteral("Ana")), kAdmissao);
    msgs.clear();
    auto* f = abre();
    // A name in the catalogue that matches no component could be reported when the rights are
    // applied, so the window must open without a message.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    for (const ItemAcesso& i : meus) {
        SCOPED_TRACE(i.Nome.toStdString());
        QObject* o = f->findChild<QObject*>(i.Nome);
        ASSERT_NE(o, nullptr);
        if (i.Tipo == QStringLiteral("Action")) {
            auto* a = qobject_cast<QAction*>(o);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->isVisible());
            EXPECT_FALSE(a->isEnabled());
        } else if (i.Tipo == QStringLiteral("Tab")) {
            auto* pagina = qobject_cast<QWidget*>(o);
            ASSERT_NE(pagina, nullptr);
            QTabWidget* abas = nullptr;
            // The page's direct parent is not the tab widget: Qt keeps the pages in a stacked
            // widget inside it. The loop climbs until it meets the first QTabWidget, which for a
            // page of the inner tabs is the inner one.
            for (QObject* p = pagina->parent(); p && !abas; p = p->parent()) abas = qobject_cast<QTabWidget*>(p);
            ASSERT_NE(abas, nullptr);
            EXPECT_FALSE(abas->isTabVisible(abas->indexOf(pagina)));
        }
    }
    delete f;
}

// The list opens at its first column, every heading whole: none narrower than
// its title, which, centred and cut at both ends, read as a list scrolled
// sideways.
TEST_F(ColaboradorTest, TheListOpensWithEveryHeadingWhole) {
    emprego(pessoa(QStringLiteral("Ana Souza")), kAdmissao);
    auto* f = abre();
    // Lets the pending layout of the new window finish, because the column widths and the scroll
    // position are read right after it.
    QApplication::processEvents();
    auto* grade = test::controle<talvane::ui::DBGrid>(f, "DBGrid1");
    EXPECT_EQ(grade->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(test::titulosCortados(grade), QStringList());
    delete f;
}

// A picture of the window with its list and a detail tab, for a look.
TEST_F(ColaboradorTest, GrabDaJanela) {
    // Three people with an e-mail, a mobile and a type, so that the pictures show filled columns.
    // The checks ask whether each picture was made, not what it shows.
    for (const char* nome : {"Ana Souza", "Bruno Lima", "Carla Dias"}) {
        const int id = pessoa(QString::fromLatin1(nome), QStringLiteral("Email, Celular, Tipo"),
                              {{QStringLiteral("Email"), QStringLiteral("rh@empresa.com")},
                               {QStringLiteral("Celular"), QStringLiteral("(11) 98888-7777")},
                               {QStringLiteral("Tipo"), QStringLiteral("Empregado")}});
        emprego(id, kAdmissao);
    }
    auto* f = abre();
    f->resize(1200, 760);
    EXPECT_TRUE(retrato(f, QStringLiteral("colaboradores_lista")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_TRUE(retrato(f, QStringLiteral("colaboradores_detalhe")));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    EXPECT_TRUE(retrato(f, QStringLiteral("colaboradores_secundario")));
}

} // namespace

// What is typed in a dialog the record opens is not dropped by the title
// bar's button: closing asks whether to save; Cancel keeps the dialog with
// the text, Yes saves it. A dialog closed untouched asks nothing, a new
// dependant's included.
TEST_F(ColaboradorTest, DialogoFechadoPelaBarraPerguntaAntesDePerderODigitado) {
    const int id = pessoa(QStringLiteral("Ana"));
    emprego(id, kAdmissao);
    testdata::dependente(db->conn(), id).nome(QStringLiteral("Lia")).parentesco(QStringLiteral("Filho(a)")).cria();
    auto* f = abre();
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    const QVariantMap p{{QStringLiteral("id"), id}};

    // One row per dialog: its name, the field typed into, the text, how it is opened, and a count
    // that is 1 once the text is stored. Another dialog of the record is covered by adding a row.
    struct Caso {
        const char* dialogo;
        const char* campo;
        const char* texto;
        std::function<void()> abreDialogo;
        const char* gravado;   // counts 1 once the text is saved
    };
    const Caso casos[] =
        {
            {"frmDependentes", "dbedtNome", " Maria",
             [f] {
        clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
        talvane::test::pressiona(test::controle<QAction>(f, "actEditarDependente"));
             },
             "SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id AND Nome = 'Lia Maria'"},
            {"frmColaboradoresOutrosDados", "dbedtTENumero", "998877",
             [f] {
        clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabOutros"));
        QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("btnOutrosDados")), Qt::LeftButton);
             },
             "SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND TENumero = '998877'"},
               };
    const QString pergunta = QStringLiteral("Deseja salvar as alterações?");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dialogo);
        bool aberto = false;
        msgs.dialogs[QString::fromLatin1(caso.dialogo)] = [&](QDialog* d) {
            aberto = true;
            auto* campo = d->findChild<QLineEdit*>(QString::fromLatin1(caso.campo));
            if (!campo) {
                ADD_FAILURE() << "no field " << caso.campo;
                return int(QDialog::Rejected);
            }
            QApplication::setActiveWindow(d);
            talvane::test::clicaNoCampo(campo);
            // The cursor goes to the end so that the text is added to what is there: "Lia" and "
            // Maria" give 'Lia Maria'. In the other dialog the field is empty and the number
            // stands alone.
            campo->end(false);
            QTest::keyClicks(campo, QString::fromUtf8(caso.texto));
            // The answer has to be queued before close(), since the question is asked during that
            // call. After Cancel the same text is still in the field, and the second close asks
            // again.
            msgs.answers3.enqueue(-1);   // Cancel
            d->close();
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(campo->text().endsWith(QString::fromUtf8(caso.texto))) << campo->text().toStdString();
            msgs.answers3.enqueue(1);    // Yes
            d->close();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        };
        msgs.clear();
        caso.abreDialogo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(aberto);
        int perguntas = 0;
        // Adds 1 for an entry that is this very question and 0 for the rest, such as the entry of
        // the dialog itself. Two closes with changes must give two questions.
        for (const auto& r : msgs.recorded) perguntas += r.kind == QStringLiteral("askYesNoCancel") && r.text == pergunta;
        EXPECT_EQ(perguntas, 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(countAndClose(db->conn(), QString::fromUtf8(caso.gravado), p), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }

    // A new dependant closed as it opened: no question, nothing written.
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    bool fechou = false;
    msgs.dialogs[QStringLiteral("frmDependentes")] = [&](QDialog* d) {
        d->close();
        fechou = !d->isVisible();
        return d->result();
    };
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(f, "actNovoDependente"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechou);
    // The opening of the dialog is itself recorded, with the kind "dialog". Anything else would be
    // a question or a message, and an untouched dialog should cause neither.
    for (const auto& r : msgs.recorded) EXPECT_EQ(r.kind, QStringLiteral("dialog")) << r.text.toStdString();
    // The one row is the dependant edited above. Opening the dialog for a new one had begun an
    // insert, and closing it must not leave an empty row behind.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id"), p), 1);
}
