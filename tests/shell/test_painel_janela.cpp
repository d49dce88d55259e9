// The dashboard widget: its labels before and after a refresh, failures shown
// as failures, and clicks that check the command before opening anything.

#include "core/data/connection.h"
#include "leave/ferias/udmFerias.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "shell/ufraPainel.h"
#include "shell/ufrmPrincipal.h"
#include "session/udm.h"
#include "core/ui/icones.h"
#include "core/ui/scriptedmessages.h"
#include "testdata.h"
#include "imagens.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::insertRow;
using talvane::test::dm;

namespace {

// Drives the dashboard of a real main window over a test database holding one new company. SetUp
// builds the database, the installed module, the company in dm and then the window, whose panel
// the tests refresh by calling its Atualizar methods themselves, after inserting or renaming what
// the refresh is to meet. Labels are read and clicked by object name. Commands are rewired to
// counters and the panel's abre callbacks to lambdas, so a click shows up as a number instead of a
// window. Messages collect in mensagens, which a test clears between stages.
class PainelJanela : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<talvane::test::TestDatabase>();
        empresa = db->createCompany();
        db->conn().forceClose();
        modulo = std::make_unique<talvane::test::InstalledModule>(db->settings());
        // The company goes into the shared dm before the window is built from it, so the window
        // never exists with another company.
        dm->EmpresaID = empresa;
        principal = std::make_unique<TfrmPrincipal>(*dm);
        painel = principal->painel();
    }
    void TearDown() override {
        // The window was built from *dm and the installed module, so it goes first. painel came
        // from it and must not be used after this.
        principal.reset();
        modulo.reset();
    }
    // Compares whole texts, so prefix, accents and spaces count. The label must exist under the
    // panel, at whatever depth, because the result of the search is used directly.
    QString texto(const char* nome) { return painel->findChild<QLabel*>(QString::fromLatin1(nome))->text(); }
    void clica(const char* nome) {
        QLabel* l = painel->findChild<QLabel*>(QString::fromLatin1(nome));
        // A fatal failure returns from this helper only; the calling test runs on with its next
        // line.
        ASSERT_NE(l, nullptr) << nome;
        if (!principal->isVisible()) principal->show(); // clicked on the main window on the screen
        QTest::mouseClick(l, Qt::LeftButton);
    }
    // A command of the main window that counts its runs.
    // Makes the main window's command available and counts its runs instead
    // of opening its window.
    int* comando(const char* nome) {
        // The name is read as UTF-8 because command names may carry accents, as
        // "actGestaoOcorrências" does; Latin-1 would split the accented letter in two and find
        // nothing.
        QAction* a = principal->comando(QString::fromUtf8(nome));
        if (!a) {
            // Owned by the window, so it is destroyed with it in TearDown.
            a = new QAction(principal.get());
            a->setObjectName(QString::fromUtf8(nome));
        }
        // Drops whatever the command would run. It must come before the connect below, which it
        // would otherwise undo. For the same reason, a second call for one name leaves the first
        // returned counter standing still.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setVisible(true);
        a->setEnabled(true);
        // The lambda and contadores each hold a share, so the plain pointer returned stays valid
        // until the fixture is destroyed, even after the action is gone.
        auto contador = std::make_shared<int>(0);
        QObject::connect(a, &QAction::triggered, [contador] { ++*contador; });
        contadores.push_back(contador);
        return contador.get();
    }
    SqlConnection& c() { return db->conn(); }

    std::unique_ptr<talvane::test::TestDatabase> db;
    int empresa = 0;
    std::unique_ptr<talvane::test::InstalledModule> modulo;
    std::unique_ptr<TfrmPrincipal> principal;
    TfraPainel* painel = nullptr;
    std::vector<std::shared_ptr<int>> contadores;
    // Built with the fixture, hence before SetUp creates the window. Entries pile up until
    // clear(), so a count of recorded messages covers everything since the last clear.
    ui::ScriptedMessages mensagens;
};

TEST_F(PainelJanela, GroupsAndLabelsBeforeAndAfterTheFirstRefresh) {
    const struct {
        const char* grupo;
        const char* titulo;
        int x, y;
    } grupos[] = {{"gbColaboradores", "Gestão de Colaboradores", 6, 6},
                  {"GroupBox2", "Gestão de Avaliações", 312, 6},
                  {"gbEstoque", "Gestão de Estoque", 618, 6},
                  {"gbFerias", "Gestão de Férias", 6, 177},
                  {"gbAniversarios", "Gestão de Aniversariantes", 312, 177},
                  {"gbGestaoMedicinaOcupacional", "Gestão de Medicina Ocupacional", 618, 177},
                  {"gbOcorrencias", "Gestão de Ocorrência", 6, 349},
                  {"gbCalendario", "Calendário", 312, 349},
                  {"GroupBox1", "Gestão de Equipes", 618, 349}};
    for (const auto& g : grupos) {
        auto* box = painel->findChild<QGroupBox*>(QString::fromLatin1(g.grupo));
        ASSERT_NE(box, nullptr) << g.grupo;
        EXPECT_EQ(box->title(), QString::fromUtf8(g.titulo));
        // Columns start 306 apart (6, 312, 618), which leaves 6 pixels between boxes 300 wide.
        // Rows are not quite even: 6 + 170 leaves 1 pixel before 177, and 177 + 170 leaves 2
        // before 349.
        EXPECT_EQ(box->geometry(), QRect(g.x, g.y, 300, 170)) << g.grupo;
        EXPECT_TRUE(box->font().bold());
    }
    // Before the first refresh every counter shows "-"; afterwards the
    // numbers of a company without rows.
    const struct { const char* rotulo; const char* antes; const char* depois; } rotulos[] = {
        {"lblCAtivos", "Admitidos: -", "Admitidos: 0"},
        {"lblDemitidos30dias", "Demitidos em 30 dias: -", "Demitidos em 30 dias: 0"},
        {"lblExp45Dias", "Experiência 45 dias: -", "Experiência 45 dias: 0"},
        {"lblExp90Dias", "Experiência 90 dias: -", "Experiência 90 dias: 0"},
        {"lblAndamento", "Em Andamento: -", "Em Andamento: 0"},
        {"lblEstoqueMinimo", "Abaixo do Estoque Mínimo: -", "Abaixo do Estoque Mínimo: 0"},
        {"lblFeriasVencidas", "Vencidas: -", "Vencidas: --"},  // no vacation module in this test
        {"lblAniverEmpresa", "Aniversariantes de Empresa 7 dias: -", "Aniversariantes de Empresa 7 dias: 0"},
        {"lblExamsRenovados30", "Renovados últimos 30 dias: -", " Renovados últimos 30 dias: 0"},
        {"lblOcor30Dias", "Nº Ocorrências em 30 dias: -", "Nº Ocorrências em 30 dias: 0"},
        {"lblEvento30", "Eventos em até 30 dias: -", "Eventos em até 30 dias: 0"},
        {"lblColaboradorSemEquipe", "Colaboradores Sem Equipe: -", "Colaboradores Sem Equipe: 0"},
    };
    // Holds only while building the main window does not refresh the panel by itself.
    for (const auto& r : rotulos) EXPECT_EQ(texto(r.rotulo), QString::fromUtf8(r.antes));
    painel->AtualizarPainel();
    // The vacation label goes from "-" to "--", which tells a refresh without the module from no
    // refresh at all.
    for (const auto& r : rotulos) EXPECT_EQ(texto(r.rotulo), QString::fromUtf8(r.depois));
    EXPECT_TRUE(mensagens.recorded.isEmpty());

    // With the vacation module: its counts, and no warning picture for none overdue.
    TdmFerias ferias(dm->sessao);
    // The registry is handed the address of a local object, so solta must follow before ferias
    // goes out of scope. The checks after it read only what the refresh left in the labels.
    dm->sessao.modulos.guarda(&ferias);
    painel->AtualizarPainelFerias();
    dm->sessao.modulos.solta(&ferias);
    EXPECT_EQ(texto("lblFeriasVencidas"), QStringLiteral("Vencidas: 0"));
    EXPECT_EQ(texto("lblFeriasEsteAno"), QStringLiteral("A vencer em até 6 meses: 0"));
    // The window is never shown in this test, so isVisible would be false for every label.
    // isVisibleTo asks whether the picture would appear once the panel does, and so is false only
    // if it was hidden on purpose.
    EXPECT_FALSE(painel->findChild<QLabel*>(QStringLiteral("imgFeriasVencidas"))->isVisibleTo(painel));

    // "Admitidos" groups thousands.
    const qint64 p = testdata::pessoa(c(), empresa).cria();
    testdata::vinculo(c(), empresa, p).tipo("N").admissao(QDate(2020, 1, 2)).cria();
    // Copies the single employment row: the three cross joins multiply it by the cube of the
    // number of rows in Estado, and LIMIT cuts that to 1233. With the original this makes 1 + 1233
    // = 1234. Estado needs at least 11 rows, as 10 would give only 1000 copies. All the copies
    // share one ColaboradorID, so the label counts employment rows, not distinct people.
    c().execute("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, DataAdmissao, Tipo, DataInicioFerias) "
                "SELECT x.EmpresaID, x.ColaboradorID, x.Salario, x.DataAdmissao, x.Tipo, x.DataInicioFerias "
                "FROM ColaboradorAdmissaoRescisao x CROSS JOIN Estado e1 CROSS JOIN Estado e2 CROSS JOIN Estado e3 "
                "WHERE x.EmpresaID = :E LIMIT 1233", {{"E", empresa}});
    painel->AtualizarInformacoesColaboradores();
    EXPECT_EQ(texto("lblCAtivos"), QStringLiteral("Admitidos: 1.234"));
}

// The panels' pictures are the icon theme's, as the command bar's are, and
// they draw (not the coloured discs with letters used without a theme).
TEST_F(PainelJanela, PicturesComeFromTheIconTheme) {
    const struct {
        const char* rotulo;
        const char* icone;
    } figuras[] = {{"Image1", "system-users"},           {"imgColaboradoresMapeados", "view-statistics"},
                   {"Image2", "view-task"},              {"Image6", "package-x-generic"},
                   {"Image3", "view-calendar-holiday"},  {"Image4", "view-calendar-birthday"},
                   {"Image9", "security-high"},          {"Image7", "view-pim-journal"},
                   {"Image8", "view-calendar"},          {"Image11", "user-group-properties"}};
    for (const auto& f : figuras) {
        SCOPED_TRACE(f.rotulo);
        QLabel* l = painel->findChild<QLabel*>(QString::fromLatin1(f.rotulo));
        ASSERT_NE(l, nullptr);
        const QIcon tema = ui::iconeTema(QString::fromLatin1(f.icone));
        // A null icon gives an empty picture, and two empty pictures compare equal, so the
        // comparison below means something only once this holds.
        ASSERT_FALSE(tema.isNull());
        const QImage imagem = l->pixmap().toImage();
        EXPECT_EQ(imagem, tema.pixmap(QSize(64, 64)).toImage());
        int tinta = 0;
        // Counts the pixels that are not fully transparent. A picture of 64 by 64 has 4096, so the
        // threshold of 200 asks for about 5% and catches an icon that loads but draws nothing.
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) tinta += qAlpha(imagem.pixel(x, y)) > 0;
        EXPECT_GT(tinta, 200);
    }
    talvane::test::retrato(painel, QStringLiteral("painel"));   // for a look
}

TEST_F(PainelJanela, AFailureIsShownAsAFailure) {
    // The renames make every query on these two tables fail while the rest of the schema stays
    // whole. Nothing renames them back, which relies on SetUp creating a database for each test.
    c().execute("ALTER TABLE ColaboradorAdmissaoRescisao RENAME TO Fora");
    c().execute("ALTER TABLE EstoqueItem RENAME TO ForaEstoque");
    // One call runs all the panel's routines, so a routine that fails must not keep the later ones
    // from running.
    painel->AtualizarPainel();
    EXPECT_EQ(texto("lblCAtivos"), QStringLiteral("Admitidos: -"));
    EXPECT_EQ(texto("lblDemitidos30dias"), QStringLiteral("Demitido em 30 dias: -"));
    EXPECT_EQ(texto("lblAniverEsteMes"), QStringLiteral("Aniversariantes 7 dias: -"));
    EXPECT_EQ(texto("lblEvento"), QStringLiteral("Eventos para Hoje: -"));
    // After a failure the count is 0, just as for a company without events; only the label's "-"
    // tells the two apart.
    EXPECT_EQ(painel->Evento30, 0);
    EXPECT_EQ(texto("lblColaboradorSemEquipe"), QStringLiteral("Colaboradores Sem Equipe: -"));
    // The routines that do not touch the missing tables still ran.
    EXPECT_EQ(texto("lblOcor7Dias"), QStringLiteral("Nº Ocorrências em 7 dias: 0"));
    // The stock routine reports the error itself, never as a refused access.
    ASSERT_EQ(mensagens.recorded.size(), 1);
    // Just one message is recorded although both renames broke something: the employee, birthday,
    // event and team failures show only as "-" in their labels.
    EXPECT_EQ(mensagens.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(mensagens.recorded[0].icon, ui::Icon::Error);
    EXPECT_FALSE(mensagens.saw(QStringLiteral("Nível de acesso insuficiente.")));
    EXPECT_EQ(texto("lblEstoqueMinimo"), QStringLiteral("Abaixo do Estoque Mínimo: -"));
}

TEST_F(PainelJanela, ClicksCheckTheCommandFirst) {
    // Without the command: the refusal, and nothing opens.
    int demitidos = 0;
    // The callback refers to a local of this test, so the panel must not be clicked once the test
    // body has ended.
    painel->abreColaboradoresDemitidos = [&] { ++demitidos; };
    clica("lblDemitidos30dias");
    EXPECT_EQ(demitidos, 0);
    ASSERT_EQ(mensagens.recorded.size(), 1);
    EXPECT_EQ(mensagens.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens.recorded[0].text, QStringLiteral("Nível de acesso insuficiente."));
    EXPECT_EQ(mensagens.recorded[0].icon, ui::Icon::Information);

    // With the command: pictures and counters run it or open their window.
    int* colaborador = comando("actColaborador");
    int* calendario = comando("actCalendario");
    clica("Image1");
    clica("lblCAtivos");
    clica("lblDemitidos30dias");
    for (const char* nome : {"Image8", "lblEvento", "lblEvento7", "lblEvento30"}) clica(nome);
    // Image1 and lblCAtivos trigger the command itself, giving 2. lblDemitidos30dias passes the
    // check too but calls its own callback, so it adds to demitidos and not here. The four
    // calendar clicks give 4.
    EXPECT_EQ(*colaborador, 2);
    EXPECT_EQ(demitidos, 1);
    EXPECT_EQ(*calendario, 4);

    // The vacation reports and the occurrence window need their commands too.
    QList<int> relatorios;
    painel->abreRelatorioFerias = [&](int i) { relatorios << i; };
    int ocorrencias = 0;
    painel->abreOcorrenciasResponsavel = [&] { ++ocorrencias; };
    // The refusal from the first stage is still recorded; without clearing it the count below
    // would be 3 instead of 2.
    mensagens.clear();
    clica("lblFeriasEsteMes");
    clica("Image7");
    EXPECT_EQ(mensagens.recorded.size(), 2);
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_EQ(ocorrencias, 0);
    comando("actRelatorioFeriasVencimento");
    comando("actGestaoOcorrências");
    for (const char* nome : {"lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno"}) clica(nome);
    clica("Image7");
    // The clicked label chooses the report: overdue passes 0, this month 1 and this year 2. The
    // refused click on lblFeriasEsteMes left nothing in the list.
    EXPECT_EQ(relatorios, (QList<int>{0, 1, 2}));
    EXPECT_EQ(ocorrencias, 1);

    // A window that fails behind a counter shows its error; the click does not
    // let it escape.
    mensagens.clear();
    // Stands in for a window that cannot load its data. The error must be caught within the
    // panel's click handling, since an exception may not travel through Qt's event delivery. It is
    // shown as "Aviso" with the error icon, unlike a refusal, which is "Atenção" with the
    // information icon.
    painel->abreColaboradoresDemitidos = [] { throw DatabaseError(QStringLiteral("Colaboradores indisponíveis.")); };
    clica("lblDemitidos30dias");
    ASSERT_EQ(mensagens.recorded.size(), 1);
    EXPECT_EQ(mensagens.recorded[0].text, QStringLiteral("Colaboradores indisponíveis."));
    EXPECT_EQ(mensagens.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(mensagens.recorded[0].icon, ui::Icon::Error);
}

TEST_F(PainelJanela, OverdueVacationsShowTheWarningPicture) {
    // One overdue period without bookings, of an employee still employed; its
    // start is the employment row's counting start, so generation keeps it.
    const QDate vencimento = QDate::currentDate().addDays(-5);
    // Run on 20 March, the period fell due on 15 March and began on 15 March of the year before,
    // so it is overdue by five days whenever the test runs.
    const QDate inicio = vencimento.addMonths(-12);
    const qint64 p = testdata::pessoa(c(), empresa).cria();
    testdata::vinculo(c(), empresa, p).tipo("N").admissao(inicio).cria();
    testdata::periodoFerias(c(), p).vencimento(vencimento).prevista(vencimento).cria();
    TdmFerias ferias(dm->sessao);
    dm->sessao.modulos.guarda(&ferias);
    painel->AtualizarPainelFerias();
    dm->sessao.modulos.solta(&ferias);
    QLabel* aviso = painel->findChild<QLabel*>(QStringLiteral("imgFeriasVencidas"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisibleTo(painel));
    // The tooltip carries the count as well, so it must agree with the label's 1.
    EXPECT_EQ(aviso->toolTip(), QStringLiteral("Atenção: 1 Férias Vencidas"));
    EXPECT_EQ(texto("lblFeriasVencidas"), QStringLiteral("Vencidas: 1"));
    EXPECT_TRUE(mensagens.recorded.isEmpty());
}

TEST_F(PainelJanela, StockCounterOpensTheBelowMinimumView) {
    // Made available first, so that the clicks get past the access check and the number of items
    // decides what happens.
    comando("actControleEstoque");
    QList<int> vistas;
    painel->abreControleEstoque = [&](int exibir) { vistas << exibir; };
    // Nothing below the minimum: a message and no window.
    painel->AtualizarPainelEstoque();
    clica("lblEstoqueMinimo");
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(mensagens.saw(QStringLiteral("Não há itens abaixo do estoque mínimo.")));

    // The item asks for a minimum of 5 and no stock is entered for it, so it counts as below the
    // minimum.
    insertRow(c(), "INSERT INTO EstoqueItem (EmpresaID, Titulo, EstoqueMinimo, Unidade) VALUES (:E, 'Bota', 5, 'PAR')",
              {{"E", empresa}});
    painel->AtualizarPainelEstoque();
    EXPECT_EQ(painel->TotalEstoqueVencido, 1);
    clica("lblEstoqueMinimo");
    clica("Image6");
    // The counter opens the view with 1 and the picture with 0. The earlier click, made with
    // nothing below the minimum, added no entry.
    EXPECT_EQ(vistas, (QList<int>{1, 0}));

    // A window that fails shows its error, not a refused access.
    mensagens.clear();
    painel->abreControleEstoque = [](int) { throw DatabaseError(QStringLiteral("Tabela bloqueada.")); };
    clica("Image6");
    ASSERT_EQ(mensagens.recorded.size(), 1);
    EXPECT_EQ(mensagens.recorded[0].text, QStringLiteral("Tabela bloqueada."));
    EXPECT_EQ(mensagens.recorded[0].caption, QStringLiteral("Aviso"));
}

} // namespace

TEST_F(PainelJanela, MappedEmployeesPictureChecksItsCommandFirst) {
    clica("imgColaboradoresMapeados");
    ASSERT_EQ(mensagens.recorded.size(), 1);
    EXPECT_EQ(mensagens.recorded[0].text, QStringLiteral("Nível de acesso insuficiente."));
    int* mapeados = comando("actRelColaboradorMapeado");
    // Removes the refusal recorded above, so the final check proves that the permitted click
    // raised no message of its own.
    mensagens.clear();
    clica("imgColaboradoresMapeados");
    EXPECT_EQ(*mapeados, 1);
    EXPECT_TRUE(mensagens.recorded.isEmpty());
}
