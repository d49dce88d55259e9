// The time-clock files: the line rules of both files (awkward lines, the last
// line, encodings), exact clock-code matching, the punch import through its
// window (a bad date refusing the file, dropped lines named, a new reason,
// the same file twice, files over the size bound), the employee-list matching, and the routines of the
// database (months, punches in clock order, both reversals) on every engine.

#include "arquivoshostis.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ponto/importacaoPonto.h"
#include "leave/ponto/rotinasPonto.h"
#include "leave/ponto/ufrmAddMotivo.h"
#include "leave/ponto/ufrmEstornarPontos.h"
#include "leave/ponto/ufrmImportarColaboradores.h"
#include "leave/ponto/ufrmImportarHorarios.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <sys/stat.h>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::leave;
using talvane::test::dm;

TEST(ImportacaoPonto, EmployeeListLineRules) {
    const QString texto = u("12;Ana Silva\r\n"
                            "13;  Bruno;Costa ;\n"
                            "sem ponto e virgula\n"
                            ";Sem Codigo\n"
                            "14;\n"
                            "15;   \n"
                            "\n"
                            "16;Último Sem Quebra");
    const auto linhas = leListaColaboradores(texto);
    ASSERT_EQ(linhas.size(), 3u);
    const struct { int linha; const char* codigo; const char* nome; } esperado[] = {
        {1, "12", "Ana Silva"}, {2, "13", "BrunoCosta"}, {8, "16", "Último Sem Quebra"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i].linha, esperado[i].linha);
        EXPECT_EQ(linhas[i].codigo, u(esperado[i].codigo));
        EXPECT_EQ(linhas[i].nome, u(esperado[i].nome));
    }
}

TEST(ImportacaoPonto, PunchLineRules) {
    const QString texto = u("12;01/03/2024;08:00\n"
                            "12;;01/03/2024;12:00\r\n"
                            "12;01/03/2024;FOLGA;extra\n"
                            "12;01/03/2024\n"
                            "12;01/03/2024;   \n"
                            ";01/03/2024;08:00\n"
                            "\n"
                            "x\n"
                            "12;01/03/2024;  Atestado médico de muitos e muitos dias  \n"
                            "12;1/3/2024;8:05");
    const LeituraPontos l = lePontos(texto);
    EXPECT_TRUE(l.datasInvalidas.isEmpty());
    EXPECT_EQ(l.incompletas, (QList<int>{4, 5, 6, 8}));
    ASSERT_EQ(l.linhas.size(), 5u);
    const struct { int linha; const char* horario; } esperado[] = {
        {1, "08:00"}, {2, "12:00"}, {3, "FOLGAextra"}, {9, "Atestado médico de muitos"}, {10, "8:05"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l.linhas[i].linha, esperado[i].linha);
        EXPECT_EQ(l.linhas[i].codigo, QStringLiteral("12"));
        EXPECT_EQ(l.linhas[i].data, QDate(2024, 3, 1));
        EXPECT_EQ(l.linhas[i].horario, u(esperado[i].horario));
    }
    EXPECT_EQ(l.linhas[3].horario.size(), 25);

    const LeituraPontos ruim = lePontos(u("12;01/03/2024;08:00\n12;31/02/2024;08:00\n12;2024-03-01;12:00\n12;01/13/2024;FOLGA\n"));
    EXPECT_EQ(ruim.datasInvalidas, (QList<int>{2, 3, 4}));
}

TEST(ImportacaoPonto, FileTextEncodings) {
    EXPECT_EQ(decodificaArquivoTexto(QByteArray("\xEF\xBB\xBF" "12;Jos\xC3\xA9\n")), u("12;José\n"));
    EXPECT_EQ(decodificaArquivoTexto(QByteArray("12;Jos\xE9 \x80\n")), u("12;José €\n"));
    EXPECT_EQ(decodificaArquivoTexto(QByteArray("\xEF\xBB\xBF" "12;Jos\xE9")), u("12;José"));
    EXPECT_EQ(linhasDoArquivo(u("a\r\nb\n\nc")), (QStringList{u("a"), u("b"), QString(), u("c")}));
    EXPECT_EQ(linhasDoArquivo(u("a\n")), QStringList{u("a")});
}

TEST(ImportacaoPonto, ClockTimesAndLineLists) {
    const struct { const char* texto; QTime hora; } casos[] = {
        {"8:05", QTime(8, 5)}, {"08:05:00", QTime(8, 5)}, {" 23:59:59 ", QTime(23, 59, 59)},
        {"FOLGA", QTime()}, {"24:00", QTime()}, {"8:5", QTime()}, {"123:00", QTime()}, {"08:00:7", QTime()}};
    for (const auto& c : casos) EXPECT_EQ(horaDoRelogio(u(c.texto)), c.hora) << c.texto;
    for (const char* t : {"25:00", "8:61", "08:5", "1:2:3"}) EXPECT_TRUE(horaInvalida(u(t))) << t;
    for (const char* t : {"08:00", "FOLGA", "Turno 2:30", ""}) EXPECT_FALSE(horaInvalida(u(t))) << t;
    EXPECT_EQ(textoLinhas({1, 2, 3, 5, 7, 8}), QStringLiteral("1-3, 5, 7, 8"));
    EXPECT_EQ(textoLinhas({4}), QStringLiteral("4"));
    EXPECT_EQ(textoLinhas({1, 3, 5, 7}, 2), QStringLiteral("1, 3, ..."));
    // Lines noted as a file is read say the same, and keep no more than they say.
    QList<int> impares, muitas;
    for (int i = 1; i < 100; i += 2) impares << i;
    for (int i = 1; i <= 30; ++i) muitas << i * 10 << i * 10 + 1;
    for (const QList<int>& l : {QList<int>{1, 2, 3, 5, 7, 8}, QList<int>{4}, QList<int>{}, impares, muitas}) {
        LinhasAnotadas a;
        for (int i : l) a << i;
        EXPECT_EQ(textoLinhas(a), textoLinhas(l));
        EXPECT_EQ(a.size(), l.size());
    }
    LinhasAnotadas grandes, depois;
    for (int i = 1; i <= 3000000; ++i) grandes << i;
    for (int i = 3000001; i <= 3000003; ++i) depois << i;
    depois << 3000005;
    grandes << depois;
    EXPECT_EQ(grandes.size(), 3000004);
    EXPECT_EQ(grandes.faixas().size(), 2);
    EXPECT_EQ(textoLinhas(grandes), QStringLiteral("1-3000003, 3000005"));
    LinhasAnotadas espalhadas;
    for (int i = 0; i < 1000000; ++i) espalhadas << 2 * i + 1;
    EXPECT_EQ(espalhadas.faixas().size(), LinhasAnotadas::kFaixas + 1);
    EXPECT_TRUE(textoLinhas(espalhadas).endsWith(QStringLiteral("37, 39, ...")));
}

TEST(ImportacaoPonto, EmployeeListMatching) {
    const std::vector<PessoaPonto> pessoas = {
        {1, u("Ana Maria Souza"), QString()},  {2, u("Ana Mariana"), QString()}, {3, u("Carlos a_b"), QString()},
        {4, u("Diana"), u(" Ab7 ")},            {5, u("Zeca"), u("99")}};
    const CasamentoLista c(pessoas);
    const struct { const char* codigo; const char* nome; int pessoa; } casos[] = {
        {"ab7", "Ninguém", 4},            // code, case and blanks ignored
        {"99", "Ana", 5},                 // code first, name never looked at
        {"1", "ana mari", 1},             // first by name containing the text
        {"1", "axb", -1},                 // '_' is a plain character
        {"1", "a_b", 3},
        {"1", "%", -1},
        {"1", "Mariana", 2},
    };
    for (const auto& k : casos) {
        const int i = c.casa(u(k.codigo), u(k.nome));
        EXPECT_EQ(i < 0 ? -1 : c.pessoas()[size_t(i)].ColaboradorID, k.pessoa) << k.codigo << " " << k.nome;
    }
}

namespace {

class PontoBanco : public talvane::test::SignedInCompanyTest {
protected:
    int pessoa(const QString& nome, const QString& codigo, int emp = 0) {
        return int(testdata::pessoa(c(), emp ? emp : empresa).nome(nome).com(QStringLiteral("CodigoPonto"), codigo).cria());
    }
    int motivo(const QString& titulo, const QString& acao, int emp = 0) {
        return int(testdata::linha(c(), QStringLiteral("MotivoRelogioPonto"))
                       .com(QStringLiteral("Titulo"), titulo)
                       .com(QStringLiteral("Acao"), acao)
                       .com(QStringLiteral("EmpresaID"), emp ? emp : empresa)
                       .cria());
    }
    qint64 ponto(int colaborador, const QDate& data, const QTime& hora, int motivoID = 0) {
        auto l = testdata::linha(c(), QStringLiteral("ColaboradorPonto"))
                     .com(QStringLiteral("ColaboradorID"), colaborador)
                     .com(QStringLiteral("Data"), data);
        if (hora.isValid()) l.com(QStringLiteral("Horario"), hora);
        if (motivoID) l.com(QStringLiteral("MotivoRelogioPontoID"), motivoID);
        return l.cria();
    }
    qint64 pontos(const QString& where = QString()) {
        return talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto") +
                                             (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }
    QString arquivo(const QByteArray& conteudo) {
        const QString caminho = dir.filePath(QStringLiteral("pontos%1.txt").arg(++arquivos));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }
    // The punch window reading `caminho` through its own command.
    std::unique_ptr<TfrmImportarHorarios> abreEImporta(ui::ScriptedMessages& msg, const QString& caminho) {
        auto w = std::make_unique<TfrmImportarHorarios>(dm->sessao, nullptr);
        w->show();
        msg.files.enqueue(caminho);
        test::controle<QAction>(w, "actImportar")->trigger();
        return w;
    }

    QTemporaryDir dir;
    int arquivos = 0;
};

} // namespace

TEST_P(PontoBanco, ExactClockCodesOfTheCompanyOnly) {
    const int p112 = pessoa(QStringLiteral("Cento e Doze"), QStringLiteral("112"));
    const int p120 = pessoa(QStringLiteral("Cento e Vinte"), QStringLiteral("120"));
    const int p12 = pessoa(QStringLiteral("Doze"), QStringLiteral(" 12 "));
    const int pAb = pessoa(QStringLiteral("Letras"), QStringLiteral("aB"));
    pessoa(QStringLiteral("Doze de outra empresa"), QStringLiteral("1"), outra);
    const CodigosPonto codigos(pessoasDaEmpresa(c(), empresa));
    const PreviaPontos p = casaPontos(lePontos(u("112;01/03/2024;08:00\n"
                                                 "12;01/03/2024;08:01\n"
                                                 "120;01/03/2024;08:02\n"
                                                 "AB ;01/03/2024;08:03\n"
                                                 "1;01/03/2024;08:04\n"
                                                 "2;01/03/2024;08:05\n")),
                                      codigos);
    ASSERT_EQ(p.pontos.size(), 4u);
    EXPECT_EQ(p.pontos[0].ColaboradorID, p112);
    EXPECT_EQ(p.pontos[1].ColaboradorID, p12);
    EXPECT_EQ(p.pontos[2].ColaboradorID, p120);
    EXPECT_EQ(p.pontos[3].ColaboradorID, pAb);
    EXPECT_EQ(p.semColaborador, (QList<int>{5, 6}));
}

TEST_P(PontoBanco, ABadDateRefusesTheWholeFile) {
    pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    ui::ScriptedMessages msg;
    auto w = abreEImporta(msg, arquivo("7;01/03/2024;08:00\n7;01/03/2024;12:00\n7;32/03/2024;13:00\n7;01/03/2024;17:00"));
    EXPECT_TRUE(msg.saw(QStringLiteral("data inválida (dd/mm/aaaa) na(s) linha(s) 3")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 0);
    msg.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Nenhum ponto para importar.")));
    EXPECT_EQ(pontos(), 0);
}

TEST_P(PontoBanco, AMistypedTimeInThePreviewIsRefusedNotTakenForAReason) {
    pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    ui::ScriptedMessages msg;
    auto w = abreEImporta(msg, arquivo("7;01/03/2024;08:00\n7;01/03/2024;12:00\n"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 2);
    // The second time typed over in its cell.
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(w, "dbgHorarios");
    ASSERT_TRUE(talvane::test::digitaNaCelula(g, g->model()->index(1, g->columnOfField(QStringLiteral("Horario"))),
                                              QStringLiteral("12:70")));
    ASSERT_EQ(
        test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->fieldByName(QStringLiteral("Horario")).asString(),
        QStringLiteral("12:70"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(msg.saw(QStringLiteral("Pontos com horário inválido na(s) linha(s) 2. Nada foi gravado.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(pontos(), 0);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
}

TEST_P(PontoBanco, PunchImportThroughTheWindowThenTheSameFileAgain) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const int bia = pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const int falta = motivo(QStringLiteral("Falta"), QStringLiteral("F"));
    const QByteArray conteudo = "7;01/03/2024;08:00\n"
                                "7;01/03/2024;12:00:30\n"
                                "7;01/03/2024\n"
                                "8;01/03/2024;falta\n"
                                "9;01/03/2024;08:00\n"
                                "8;02/03/2024;FOLGA\n"
                                "8;03/03/2024;folga\n"
                                "7;02/03/2024;8:05";
    const QString caminho = arquivo(conteudo);
    {
        ui::ScriptedMessages msg;
        int perguntas = 0;
        msg.dialogs[QStringLiteral("frmAddMotivo")] = [&](QDialog* d) {
            ++perguntas;
            auto* f = static_cast<TfrmAddMotivo*>(d);
            EXPECT_EQ(f->Motivo(), QStringLiteral("FOLGA"));
            marca(f->findChild<QRadioButton*>(QStringLiteral("rbFalta")));
            f->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
            return int(QDialog::Accepted);
        };
        auto w = abreEImporta(msg, caminho);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 6);
        EXPECT_TRUE(msg.saw(QStringLiteral("1 linha(s) sem código, data e horário ignorada(s): 3.")));
        EXPECT_TRUE(msg.saw(QStringLiteral("1 linha(s) com código de ponto sem colaborador ignorada(s): 5.")));
        EXPECT_EQ(pontos(), 0);   // nothing before "&Confirmar"
        msg.clear();
        test::controle<QPushButton>(w, "btnConfirmar")->click();
        EXPECT_EQ(perguntas, 1);   // FOLGA once, whatever its case; falta is Falta
        EXPECT_TRUE(msg.saw(QStringLiteral("Importação realizada com sucesso.")));
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(pontos(), 6);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 2);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Acao FROM MotivoRelogioPonto WHERE Titulo = 'FOLGA'")).toString(), QStringLiteral("F"));
    const auto lidos = fn_RetornaConteudoMapeamento(c(), empresa);
    ASSERT_EQ(lidos.size(), 6u);
    EXPECT_EQ(lidos[0].ColaboradorID, ana);
    EXPECT_EQ(lidos[1].Horario, QTime(12, 0, 30));   // stored as written
    EXPECT_EQ(lidos[2].Horario, QTime(8, 5));
    EXPECT_EQ(lidos[3].ColaboradorID, bia);
    EXPECT_EQ(lidos[3].MotivoRelogioPontoID, falta);
    EXPECT_EQ(lidos[3].Acao, QStringLiteral("F"));
    EXPECT_EQ(lidos[4].Titulo, QStringLiteral("FOLGA"));

    // The same file again: nothing new is stored, and the user is told.
    ui::ScriptedMessages msg;
    auto w = abreEImporta(msg, caminho);
    msg.clear();
    test::controle<QPushButton>(w, "btnConfirmar")->click();
    EXPECT_TRUE(msg.saw(QStringLiteral("0 ponto(s) gravado(s); 6 ponto(s) já gravado(s) antes foram ignorados.")));
    EXPECT_EQ(pontos(), 6);
}

// Files larger than a reader's bound are refused before they are read (a
// sparse 1 GB file would take a minute and all the memory to read); a file
// within it is read line by line, UTF-8 or Windows-1252, showing progress.
TEST_P(PontoBanco, FilesOverTheBoundAreRefusedAtOnceOthersReadLineByLine) {
    pessoa(QStringLiteral("José"), QStringLiteral("7"));
    const QString grande = dir.filePath(QStringLiteral("grande.txt"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    {
        ui::ScriptedMessages msg;
        QElapsedTimer relogio;
        relogio.start();
        auto w = abreEImporta(msg, grande);
        EXPECT_LT(relogio.elapsed(), 2000);
        EXPECT_TRUE(msg.saw(QStringLiteral("O arquivo grande.txt tem 1 GB e não foi lido: o limite para um arquivo de pontos é 256 MB.")))
            << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 0);
        EXPECT_FALSE(test::controle<QProgressBar>(w, "pbLeitura")->isVisible());
    }
    {
        ui::ScriptedMessages msg;
        QElapsedTimer relogio;
        relogio.start();
        TfrmImportarColaboradores w(dm->sessao, nullptr);
        w.show();
        msg.files.enqueue(grande);
        test::controle<QAction>(w, "actImport")->trigger();
        EXPECT_LT(relogio.elapsed(), 2000);
        EXPECT_TRUE(msg.saw(QStringLiteral("o limite para uma lista de colaboradores é 16 MB."))) << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsImportados")->recordCount(), 0);
    }
    // What is not a regular file is refused unread: /dev/zero reports no
    // size and never ends; a pipe would wait for a writer.
    const QString fila = dir.filePath(QStringLiteral("fila.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    for (const QString& especial : {QStringLiteral("/dev/zero"), fila}) {
        ui::ScriptedMessages msg;
        TfrmImportarColaboradores w(dm->sessao, nullptr);
        w.show();
        msg.files.enqueue(especial);
        test::controle<QAction>(w, "actImport")->trigger();
        EXPECT_TRUE(msg.saw(QStringLiteral("não é um arquivo comum e não foi lido."))) << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsImportados")->recordCount(), 0);
    }
    // The punch file too: /dev/zero is no empty file, and the pipe is not
    // waited on (opening it would wait for a writer).
    for (const QString& especial : {QStringLiteral("/dev/zero"), fila}) {
        SCOPED_TRACE(especial.toStdString());
        ui::ScriptedMessages msg;
        std::unique_ptr<TfrmImportarHorarios> w;
        EXPECT_TRUE(talvane::test::semEsperarFila(fila, [&] { w = abreEImporta(msg, especial); }));
        EXPECT_TRUE(msg.saw(QStringLiteral("não é um arquivo comum e não foi lido."))) << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 0);
        EXPECT_TRUE(test::controle<QLabel>(w, "lblResumo")->text().isEmpty());
    }
    // UTF-8 with a mark, and a file whose last line only is Windows-1252: both read whole.
    for (const QByteArray& conteudo : {QByteArray("\xEF\xBB\xBF" "7;01/03/2024;08:00\n7;01/03/2024;Ausência\n"),
                                       QByteArray("7;01/03/2024;08:00\n7;01/03/2024;Aus\xEAncia")}) {
        ui::ScriptedMessages msg;
        auto w = abreEImporta(msg, arquivo(conteudo));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 2);
        test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->last();
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")
                      ->fieldByName(QStringLiteral("Horario"))
                      .asString(),
                  QStringLiteral("Ausência"));
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->fieldByName(QStringLiteral("Nome")).asString(),
            QStringLiteral("José"));
    }
}

TEST_P(PontoBanco, AFailedImportWritesNeitherReasonsNorPunches) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const std::vector<PontoImportado> lote = {{1, ana, QStringLiteral("Ana"), QDate(2024, 3, 1), QStringLiteral("08:00")},
                                              {2, ana, QStringLiteral("Ana"), QDate(2024, 3, 1), QStringLiteral("NOVO")},
                                              {3, ana, QStringLiteral("Ana"), QDate(2024, 3, 1), QStringLiteral("DESCONHECIDO")}};
    EXPECT_EQ(motivosDesconhecidos(c(), empresa, lote), (QStringList{QStringLiteral("NOVO"), QStringLiteral("DESCONHECIDO")}));
    EXPECT_THROW(gravaPontos(c(), empresa, lote, {{QStringLiteral("NOVO"), QStringLiteral("T")}}), DatabaseError);
    EXPECT_EQ(pontos(), 0);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
    const ResultadoImportacao r = gravaPontos(
        c(), empresa, lote, {{QStringLiteral("NOVO"), QStringLiteral("T")}, {QStringLiteral("desconhecido"), QStringLiteral("F")}});
    EXPECT_EQ(r.gravados, 3);
    EXPECT_EQ(r.motivosNovos, 2);
}

// What counts as a punch already stored: the same person, day and time (to
// the second, whatever form the file wrote it in) or the same reason (case
// ignored). Each stored punch answers one identical punch of the file; the
// rest of the file is stored, in file order, and the counts say what happened.
TEST_P(PontoBanco, OnlyPunchesNotAlreadyStoredAreWritten) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const int bia = pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const int falta = motivo(QStringLiteral("Falta"), QStringLiteral("F"));
    const int folga = motivo(QStringLiteral("Folga"), QStringLiteral("T"));
    const QDate d1(2024, 3, 1), d2(2024, 3, 2);
    ponto(ana, d1, QTime(8, 0));
    ponto(ana, d1, QTime(12, 0));
    ponto(ana, d1, QTime(12, 0));       // stored twice
    ponto(ana, d2, {}, falta);
    ponto(bia, d1, QTime(8, 5));
    const qint64 comSegundos = ponto(bia, d2, QTime(17, 0));
    // A time kept without its seconds (as a statement may have written it) is the same time.
    c().execute(QStringLiteral("UPDATE ColaboradorPonto SET Horario = '17:00' WHERE ColaboradorPontoID = :id"), {{QStringLiteral("id"), comSegundos}});

    struct Caso {
        int colaborador;
        QDate data;
        const char* horario;
        bool novo;
    };
    const Caso casos[] = {
        {ana, d1, "08:00", false},     // stored
        {ana, d1, "08:00", true},      // the file's second 08:00: one only is stored
        {ana, d1, "12:00:00", false},  // two stored 12:00 answer two of the file's
        {ana, d1, "12:00", false},
        {ana, d1, "12:00", true},
        {ana, d1, "13:00", true},      // new time
        {ana, d2, "FALTA", false},     // the same reason, other case
        {ana, d2, "Folga", true},      // another reason on that day
        {ana, d2, "08:00", true},      // a stored time on another day
        {bia, d1, "8:05", false},      // 08:05:00 written without the zero
        {bia, d1, "08:05:30", true},   // another second
        {bia, d1, "08:00", true},      // Ana's time, not Bia's
        {bia, d2, "17:00:00", false},  // stored as '17:00'
        {bia, d2, "Falta", true},      // a reason where a time is stored
    };
    std::vector<PontoImportado> lote;
    int linha = 0;
    for (const Caso& k : casos) lote.push_back({++linha, k.colaborador, QString(), k.data, u(k.horario)});
    const qint64 antes = pontos();
    const ResultadoImportacao r = gravaPontos(c(), empresa, lote);
    qint64 novos = 0;
    for (const Caso& k : casos) novos += k.novo;
    EXPECT_EQ(r.gravados, novos);
    EXPECT_EQ(r.repetidos, qint64(std::size(casos)) - novos);
    EXPECT_EQ(pontos(), antes + novos);
    // The new ones follow the stored ones, in the file's order.
    SqlQuery q(&c(), QStringLiteral("SELECT ColaboradorID, Data, Horario, MotivoRelogioPontoID FROM ColaboradorPonto "
                                    "ORDER BY ColaboradorPontoID"));
    q.open();
    const auto& linhas = q.rows();
    ASSERT_EQ(qint64(linhas.size()), antes + novos);
    size_t i = size_t(antes);
    for (const Caso& k : casos) {
        if (!k.novo) continue;
        SCOPED_TRACE(k.horario);
        const auto& row = linhas[i++];
        EXPECT_EQ(row[0].toInt(), k.colaborador);
        EXPECT_EQ(toDate(row[1]), k.data);
        const QTime hora = horaDoRelogio(u(k.horario));
        if (hora.isValid()) {
            EXPECT_EQ(coerceToFieldType(row[2], FieldType::Time).toTime(), hora);
            EXPECT_TRUE(row[3].isNull());
        } else {
            EXPECT_EQ(row[3].toInt(), u(k.horario).toLower() == QStringLiteral("falta") ? falta : folga);
        }
    }

    // The same list again: everything is stored now, nothing is written.
    const ResultadoImportacao outra = gravaPontos(c(), empresa, lote);
    EXPECT_EQ(outra.gravados, 0);
    EXPECT_EQ(outra.repetidos, qint64(std::size(casos)));
    EXPECT_EQ(pontos(), antes + novos);
}

// A month nobody in the file has a punch in yet: every punch is stored, the
// file's own repeats too, in the file's order, while the punches of other
// months (just before the file's first day, just after its last) stay as
// they were and answer none of the file's.
TEST_P(PontoBanco, AMonthWithoutStoredPunchesStoresEveryPunchOfTheFileInItsOrder) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const int bia = pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const QDate primeiro(2024, 4, 1), ultimo(2024, 4, 30);
    ponto(ana, primeiro.addDays(-1), QTime(8, 0));
    ponto(ana, ultimo.addDays(1), QTime(17, 0));
    const qint64 antes = pontos();
    struct Caso {
        int colaborador;
        QDate data;
        const char* horario;
    };
    const Caso casos[] = {
        {ana, primeiro, "08:00"}, {ana, primeiro, "08:00"},  // the file's own repeat is kept
        {bia, primeiro, "08:00"}, {ana, ultimo, "17:00"},   {bia, ultimo, "17:00"},
        {ana, ultimo, "17:00"},
    };
    std::vector<PontoImportado> lote;
    int linha = 0;
    for (const Caso& k : casos) lote.push_back({++linha, k.colaborador, QString(), k.data, u(k.horario)});
    const ResultadoImportacao r = gravaPontos(c(), empresa, lote);
    EXPECT_EQ(r.gravados, qint64(std::size(casos)));
    EXPECT_EQ(r.repetidos, 0);
    SqlQuery q(&c(), QStringLiteral("SELECT ColaboradorID, Data, Horario FROM ColaboradorPonto ORDER BY ColaboradorPontoID"));
    q.open();
    const auto& linhas = q.rows();
    ASSERT_EQ(qint64(linhas.size()), antes + qint64(std::size(casos)));
    size_t i = size_t(antes);
    for (const Caso& k : casos) {
        const auto& row = linhas[i++];
        EXPECT_EQ(row[0].toInt(), k.colaborador);
        EXPECT_EQ(toDate(row[1]), k.data);
        EXPECT_EQ(coerceToFieldType(row[2], FieldType::Time).toTime(), horaDoRelogio(u(k.horario)));
    }

    // Again: now every punch of the file is stored, its repeats as well.
    const ResultadoImportacao outra = gravaPontos(c(), empresa, lote);
    EXPECT_EQ(outra.gravados, 0);
    EXPECT_EQ(outra.repetidos, qint64(std::size(casos)));
    EXPECT_EQ(pontos(), antes + qint64(std::size(casos)));
}

// The store fed one punch at a time: a restart forgets what was handed,
// and a store left unfinished writes nothing, not even its new reasons.
TEST_P(PontoBanco, APunchStoreRestartedOrLeftUnfinished) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    {
        GravacaoPontos g(c(), empresa, {{QStringLiteral("Abono"), QStringLiteral("T")}});
        g.adiciona(1, ana, QDate(2024, 3, 1), QStringLiteral("08:00"));
        g.adiciona(2, ana, QDate(2024, 3, 1), QStringLiteral("abono"));
        EXPECT_THROW(g.adiciona(3, ana, QDate(), QStringLiteral("09:00")), DatabaseError);
        try {
            g.adiciona(4, ana, QDate(2024, 3, 1), QStringLiteral("Viagem"));
            ADD_FAILURE() << "an unregistered reason was taken";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Motivo não cadastrado: \"Viagem\" (linha 4)."));
        }
    }
    EXPECT_EQ(pontos(), 0);
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);

    GravacaoPontos g(c(), empresa, {{QStringLiteral("Abono"), QStringLiteral("T")}});
    g.adiciona(1, ana, QDate(2024, 3, 1), QStringLiteral("08:00"));
    g.adiciona(2, ana, QDate(2024, 3, 1), QStringLiteral("08:00"));
    g.recomeca();
    g.adiciona(1, ana, QDate(2024, 3, 2), QStringLiteral("abono"));
    const ResultadoImportacao r = g.conclui();
    EXPECT_EQ(r.gravados, 1);
    EXPECT_EQ(r.repetidos, 0);
    EXPECT_EQ(r.motivosNovos, 1);
    EXPECT_EQ(pontos(), 1);
    EXPECT_EQ(pontos(QStringLiteral("Data = '2024-03-02' AND Horario IS NULL AND MotivoRelogioPontoID IS NOT NULL")), 1);
}

// Through the window: a file holding stored punches and new ones stores the new
// ones only and says how many of each.
TEST_P(PontoBanco, AFileWithStoredAndNewPunchesThroughTheWindow) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    ponto(ana, QDate(2024, 3, 1), QTime(8, 0));
    ponto(ana, QDate(2024, 3, 1), QTime(12, 0));
    ui::ScriptedMessages msg;
    auto w = abreEImporta(msg, arquivo("7;01/03/2024;08:00\n7;01/03/2024;12:00\n7;01/03/2024;13:00\n7;01/03/2024;17:00\n"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), 4);
    msg.clear();
    test::controle<QPushButton>(w, "btnConfirmar")->click();
    EXPECT_TRUE(msg.saw(QStringLiteral("2 ponto(s) gravado(s); 2 ponto(s) já gravado(s) antes foram ignorados.")))
        << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->isVisible());
    const auto lidos = fn_RetornaConteudoMapeamento(c(), empresa, ana);
    ASSERT_EQ(lidos.size(), 4u);
    EXPECT_EQ(lidos[2].Horario, QTime(13, 0));
    EXPECT_EQ(lidos[3].Horario, QTime(17, 0));
}

TEST_P(PontoBanco, RoutinesMonthsPunchOrderAndReversals) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const int bia = pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const int alheia = pessoa(QStringLiteral("De outra"), QStringLiteral("7"), outra);
    const int folga = motivo(QStringLiteral("FOLGA"), QStringLiteral("T"));
    // The clock's order within a day is the order of the rows, not of the times.
    ponto(ana, QDate(2024, 3, 31), QTime(17, 0));
    ponto(ana, QDate(2024, 3, 31), QTime(8, 0));
    ponto(ana, QDate(2024, 3, 1), {}, folga);
    ponto(ana, QDate(2024, 4, 1), QTime(8, 0));
    ponto(ana, QDate(2023, 12, 5), QTime(8, 0));
    ponto(bia, QDate(2024, 3, 15), QTime(8, 0));
    ponto(alheia, QDate(2024, 3, 15), QTime(8, 0));

    const auto meses = fn_DataPontos(c(), empresa);
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(meses[0].Data, QStringLiteral("Dezembro - 2023"));
    EXPECT_EQ(meses[1].Data, QStringLiteral("Março - 2024"));
    EXPECT_EQ((std::pair{meses[2].Mes, meses[2].Ano}), (std::pair{4, 2024}));
    const auto mesesAna = mesesComPontos(c(), ana);
    EXPECT_EQ(mesesAna.size(), 3u);

    const auto daAna = fn_RetornaConteudoMapeamento(c(), empresa, ana);
    ASSERT_EQ(daAna.size(), 5u);
    EXPECT_EQ(daAna[1].Titulo, QStringLiteral("FOLGA"));
    EXPECT_EQ(daAna[2].Horario, QTime(17, 0));
    EXPECT_EQ(daAna[3].Horario, QTime(8, 0));
    EXPECT_EQ(fn_RetornaConteudoMapeamento(c(), empresa).size(), 6u);

    // One employee's month: [1 March, 1 April).
    EXPECT_EQ(pc_Estorna_Pontos(c(), ana, QDate(2024, 3, 1), QDate(2024, 4, 1)), 3);
    EXPECT_EQ(pontos(QStringLiteral("ColaboradorID = %1").arg(ana)), 2);
    // A month of every employee of the company, through its window.
    ui::ScriptedMessages msg;
    TfrmEstornarPontos w(dm->sessao, nullptr);
    w.show();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsMeses")->recordCount(), 3);
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(w, "dbgMeses"), QStringLiteral("Mes"), 3));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton); // answered No
    EXPECT_TRUE(msg.saw(QStringLiteral("Deseja mesmo estornar os pontos de Março - 2024? \r\rPs. Será estornado os pontos de todos os colaboradores.")));
    EXPECT_EQ(pontos(), 4);
    msg.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(pontos(), 3);   // Bia's March went; Ana's December and April and the other company's stay
    EXPECT_EQ(pontos(QStringLiteral("ColaboradorID = %1").arg(alheia)), 1);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsMeses")->active());
}

namespace {

// The process's peak resident memory (VmHWM) in MiB, and the peak started
// afresh from what the process holds now (Linux: /proc/self/clear_refs).
double picoMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
void recomecaPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Watches for the progress box of a long piece of work while a command runs:
// when it was shown (ms since `relogio` started) and, with `cancela`,
// "Cancelar" clicked on it at once (when, too).
struct CaixaDeProgresso : QObject {
    explicit CaixaDeProgresso(bool cancela) : cancela_(cancela) {
        qApp->installEventFilter(this);
        olha.setInterval(10);
        QObject::connect(&olha, &QTimer::timeout, [this] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                auto* caixa = qobject_cast<QProgressDialog*>(t);
                if (!caixa || !caixa->isVisible()) continue;
                olha.stop();
                texto = caixa->labelText();
                if (!cancela_) return;
                for (QPushButton* b : caixa->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Cancelar")) {
                        cancelada = relogio.elapsed();
                        QTest::mouseClick(b, Qt::LeftButton);
                    }
                return;
            }
        });
        relogio.start();
        olha.start();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (vista < 0 && e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) vista = relogio.elapsed();
        return false;
    }
    QTimer olha;
    QElapsedTimer relogio;
    qint64 vista = -1, cancelada = -1;
    QString texto;

private:
    bool cancela_;
};

// A click on the toolbar's button of the window's action.
void clicaNaBarra(QWidget* janela, const char* acao) {
    QAction* a = test::controle<QAction>(janela, acao);
    for (QToolBar* barra : janela->findChildren<QToolBar*>())
        if (QWidget* b = barra->widgetForAction(a)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no toolbar button for " << acao;
}

} // namespace

// A file of tens of MB (of the 256 MB a punch file may have): reading it shows
// its progress with "Cancelar" within a second, holds in memory the preview's
// share and not the file; "Cancelar" ends the reading at once and leaves the
// preview empty, and ends the storing at once leaving the database as it was
// (the new reason the file brought included).
TEST_P(PontoBanco, ALargeFileShowsProgressAndStopsOnCancelar) {
    pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const QString caminho = dir.filePath(QStringLiteral("grande.txt"));
    qint64 linhas = 0;
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bloco;
        for (QDate d(2010, 1, 1); f.size() + bloco.size() < (qint64(20) << 20); d = d.addDays(1)) {
            const QByteArray dia = d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
            for (const char* cod : {"7", "8"})
                for (const char* h : {"08:00", "12:00", "13:00", "17:00"}) {
                    bloco += QByteArray(cod) + ';' + dia + ';' + h + '\n';
                    ++linhas;
                }
            if (bloco.size() > (1 << 20)) {
                f.write(bloco);
                bloco.clear();
            }
        }
        bloco += "8;01/01/2030;Viagem\n"; // a new reason, past the preview
        ++linhas;
        f.write(bloco);
    }
    ASSERT_GT(linhas, qint64(4) * TfrmImportarHorarios::kPontosPrevia);
    ui::ScriptedMessages msg;
    int perguntas = 0;
    msg.dialogs[QStringLiteral("frmAddMotivo")] = [&](QDialog* d) {
        ++perguntas;
        d->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
        return int(QDialog::Accepted);
    };
    auto w = std::make_unique<TfrmImportarHorarios>(dm->sessao, nullptr);
    w->show();
    auto* cds = test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios");

    // Read to its end: the progress shows at once, and memory grows by the
    // preview's share. The bounds of time are three times the second the
    // box and "Cancelar" take, so that a loaded machine does not fail them
    // (bench_ponto_arquivo gives the figures); a window that waits for the
    // whole file takes over ten.
    constexpr qint64 kPrazoMs = 3000;
    {
        msg.files.enqueue(caminho);
        recomecaPico();
        const double antes = picoMiB();
        CaixaDeProgresso caixa(false);
        clicaNaBarra(w.get(), "actImportar");
        const double crescimento = picoMiB() - antes;
        const qint64 leitura = caixa.relogio.elapsed();
        // A reading done before the box's moment shows none (a quick machine).
        if (leitura >= kPrazoMs || caixa.vista >= 0) {
            EXPECT_GE(caixa.vista, 0) << "no progress shown in " << leitura << " ms";
            EXPECT_LT(caixa.vista, kPrazoMs);
            EXPECT_EQ(caixa.texto, QStringLiteral("Lendo o arquivo de pontos..."));
        }
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QProgressDialog*>(t) && t->isVisible()) << "the box outlives the reading";
        EXPECT_EQ(cds->recordCount(), TfrmImportarHorarios::kPontosPrevia);
        EXPECT_TRUE(
            test::controle<QLabel>(w, "lblResumo")->text().startsWith(QStringLiteral("%1 ponto(s) lido(s).").arg(linhas)));
        // The preview takes some 70 MB; every line kept would take over 300.
        EXPECT_LT(crescimento, 200.0) << "peak memory grew by " << crescimento << " MiB for a 20 MB file";
    }
    // "Cancelar" while storing: nothing is written, the reason asked for neither.
    {
        CaixaDeProgresso caixa(true);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        const qint64 fim = caixa.relogio.elapsed();
        EXPECT_EQ(perguntas, 1);
        ASSERT_GE(caixa.cancelada, 0) << "no progress shown while storing";
        EXPECT_EQ(caixa.texto, QStringLiteral("Gravando os pontos..."));
        EXPECT_LT(fim - caixa.cancelada, kPrazoMs);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cds->recordCount(), TfrmImportarHorarios::kPontosPrevia);
        EXPECT_EQ(pontos(), 0);
        EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
    }
    // "Cancelar" while reading: the reading ends at once and the preview is empty.
    {
        msg.files.enqueue(caminho);
        CaixaDeProgresso caixa(true);
        clicaNaBarra(w.get(), "actImportar");
        const qint64 fim = caixa.relogio.elapsed();
        if (caixa.vista < 0 && fim < kPrazoMs) {
            // Read whole before the box's moment: nothing to cancel here.
            EXPECT_EQ(cds->recordCount(), TfrmImportarHorarios::kPontosPrevia);
            return;
        }
        ASSERT_GE(caixa.cancelada, 0) << "no progress shown while reading";
        EXPECT_LT(caixa.vista, kPrazoMs);
        EXPECT_LT(fim - caixa.cancelada, kPrazoMs);
        EXPECT_EQ(cds->recordCount(), 0);
        EXPECT_TRUE(test::controle<QLabel>(w, "lblResumo")->text().isEmpty());
        msg.clear();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        EXPECT_TRUE(msg.saw(QStringLiteral("Nenhum ponto para importar.")));
        EXPECT_EQ(pontos(), 0);
    }
}

// The punches after the preview's are checked as the file is read and read
// again on "&Confirmar": a mistyped time among them refuses the import, a
// file changed since it was read writes nothing, and otherwise every punch is
// stored in the file's order (the preview's as edited).
TEST_P(PontoBanco, PunchesAfterThePreviewAreStoredFromTheFile) {
    const int ana = pessoa(QStringLiteral("Ana"), QStringLiteral("7"));
    const int bia = pessoa(QStringLiteral("Bia"), QStringLiteral("8"));
    const int n = TfrmImportarHorarios::kPontosPrevia;
    QByteArray previa;
    previa.reserve(n * 20);
    for (int i = 0; i < n; ++i) previa += "7;01/03/2024;08:00\n";
    const QByteArray resto = "9;02/03/2024;08:00\n" // nobody's code
                             "8;02/03/2024;Folga\n"
                             "8;02/03/2024;17:00";
    ui::ScriptedMessages msg;
    QStringList perguntas;
    msg.dialogs[QStringLiteral("frmAddMotivo")] = [&](QDialog* d) {
        perguntas << static_cast<TfrmAddMotivo*>(d)->Motivo();
        d->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
        return int(QDialog::Accepted);
    };
    auto importa = [&](const QByteArray& conteudo) {
        auto w = abreEImporta(msg, arquivo(conteudo));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount(), n);
        return w;
    };
    {
        auto w = importa(previa + "8;02/03/2024;25:00\n" + resto);
        EXPECT_TRUE(
            test::controle<QLabel>(w, "lblResumo")->text().startsWith(QStringLiteral("%1 ponto(s) lido(s).").arg(n + 3)));
        EXPECT_TRUE(msg.saw(
            QStringLiteral("A lista mostra os %1 primeiros; os outros 3 serão gravados como estão no arquivo.").arg(n)));
        EXPECT_TRUE(msg.saw(QStringLiteral("1 linha(s) com código de ponto sem colaborador ignorada(s): %1.").arg(n + 2)));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        EXPECT_TRUE(msg.saw(QStringLiteral("Pontos com horário inválido na(s) linha(s) %1. Nada foi gravado.").arg(n + 1)));
        EXPECT_TRUE(perguntas.isEmpty());
    }
    {
        msg.clear();
        auto w = importa(previa + resto);
        // The file changes after it was read, then is put back as it was (its time too).
        const QString caminho = dir.filePath(QStringLiteral("pontos%1.txt").arg(arquivos));
        const QDateTime quando = QFileInfo(caminho).lastModified();
        {
            QFile a(caminho);
            ASSERT_TRUE(a.open(QIODevice::Append));
            a.write("\n8;03/03/2024;08:00\n");
        }
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        EXPECT_TRUE(msg.saw(QStringLiteral("foi alterado depois de lido. Nada foi gravado: importe-o novamente.")))
            << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(pontos(), 0);
        EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
        {
            QFile a(caminho);
            ASSERT_TRUE(a.open(QIODevice::ReadWrite));
            ASSERT_TRUE(a.resize(previa.size() + resto.size()));
            ASSERT_TRUE(a.setFileTime(quando, QFileDevice::FileModificationTime));
        }
        msg.clear();
        perguntas.clear();
        // The preview's first punch typed over in its cell.
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(w, "dbgHorarios");
        ASSERT_TRUE(talvane::test::digitaNaCelula(g, g->model()->index(0, g->columnOfField(QStringLiteral("Horario"))),
                                                  QStringLiteral("07:55")));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        EXPECT_TRUE(msg.saw(QStringLiteral("Importação realizada com sucesso.")))
            << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Folga")});
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(pontos(), n + 2);
    EXPECT_EQ(pontos(QStringLiteral("ColaboradorID = %1").arg(ana)), n);
    SqlQuery q(&c(), QStringLiteral("SELECT ColaboradorID, Data, Horario, MotivoRelogioPontoID FROM ColaboradorPonto "
                                    "WHERE ColaboradorPontoID IN (SELECT MIN(ColaboradorPontoID) FROM ColaboradorPonto) "
                                    "OR ColaboradorID = :B ORDER BY ColaboradorPontoID"));
    q.bind(QStringLiteral("B"), bia);
    q.open();
    const auto& r = q.rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][0].toInt(), ana);
    EXPECT_EQ(coerceToFieldType(r[0][2], FieldType::Time).toTime(), QTime(7, 55));
    EXPECT_EQ(toDate(r[1][1]), QDate(2024, 3, 2));
    EXPECT_FALSE(r[1][3].isNull()); // the reason
    EXPECT_EQ(coerceToFieldType(r[2][2], FieldType::Time).toTime(), QTime(17, 0));
}

INSTANTIATE_TEST_SUITE_P(Engines, PontoBanco, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
