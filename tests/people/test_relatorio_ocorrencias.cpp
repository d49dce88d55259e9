// The occurrence reports on every engine, read back from the recorded page
// texts: the validation option in every grouping, no period, descending
// order, the "Obs:" line, the responsible user's name, item 243, the empty
// result, and the indicators printed and as a workbook read back.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/export/excelexport.h"
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::people;
using talvane::test::TestDatabase;

namespace {

class RelatorioOcorrencias : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        c = &db->conn();
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        saude = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Saúde")).cria());
        transporte = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Transporte")).cria());
        const qint64 grupo = testdata::grupoAcesso(*c, empresa).cria();
        const int pessoaEu = int(testdata::pessoa(*c, empresa).nome(QStringLiteral("Rita Moura")).com(QStringLiteral("Apelido"), QStringLiteral("Ritinha")).cria());
        const int pessoaColega = int(testdata::pessoa(*c, empresa).nome(QStringLiteral("Jorge Lima")).cria());
        eu = int(testdata::usuario(*c, empresa, pessoaEu, grupo).nome(QStringLiteral("Rita Moura")).email(QStringLiteral("r@x")).cria());
        colega = int(testdata::usuario(*c, empresa, pessoaColega, grupo).nome(QStringLiteral("Jorge Lima")).email(QStringLiteral("j@x")).cria());
        for (const char* n : {"Ana", "Bruno", "Carla"}) {
            const int p = int(testdata::pessoa(*c, empresa).nome(QString::fromLatin1(n)).cria());
            testdata::vinculo(*c, empresa, p).admissao(QDate(2020, 1, 2)).cria();
            pessoas << p;
        }
        // Ana: validated Jan 10 (notes) and not validated Mar 5; Bruno: validated Feb 1; Carla: not validated Feb 1.
        oc(pessoas[0], saude, eu, QDate(2026, 1, 10), true, QStringLiteral("Ana jan"), QStringLiteral("levou atestado"));
        oc(pessoas[0], transporte, colega, QDate(2026, 3, 5), false, QStringLiteral("Ana mar"), QStringLiteral("   "));
        oc(pessoas[1], saude, colega, QDate(2026, 2, 1), true, QStringLiteral("Bruno fev"), QString());
        oc(pessoas[2], transporte, eu, QDate(2026, 2, 1), false, QStringLiteral("Carla fev"), QString());
        oc(pessoas[2], saude, eu, QDate(2025, 7, 1), true, QStringLiteral("Carla antiga"), QString());
        todas.todas = true;
        sel.de = QDate(2026, 1, 1);
        sel.ate = QDate(2026, 12, 31);
        sel.tipos = {saude, transporte};
        sel.colaboradores = pessoas;
    }
    void oc(int p, int t, int u, const QDate& d, bool v, const QString& texto, const QString& obs) {
        testdata::ocorrencia(*c, p, t).texto(texto).data(d).validado(v).com(QStringLiteral("UsuarioID"), u)
            .com(QStringLiteral("Obs"), obs).cria();
    }
    QStringList textos(AgrupamentoOcorrencias a, const VisibilidadeOcorrencias& v) {
        QStringList out;
        for (const LinhaRelatorio& l : linhasRelatorio(*c, empresa, v, a, sel)) out << l.ocorrencia;
        return out;
    }
    QString texto(AgrupamentoOcorrencias a) {
        return relatorioOcorrencias(a, linhasRelatorio(*c, empresa, todas, a, sel), QImage()).allText();
    }

    std::unique_ptr<TestDatabase> db;
    SqlConnection* c = nullptr;
    int empresa = 0, saude = 0, transporte = 0, eu = 0, colega = 0;
    QList<int> pessoas;
    VisibilidadeOcorrencias todas;
    SelecaoOcorrencias sel;
};

TEST_P(RelatorioOcorrencias, OpcaoDeExibicaoEmTodosOsAgrupamentos) {
    using A = AgrupamentoOcorrencias;
    struct Caso {
        int exibir;
        QStringList esperados;   // sorted
    };
    for (const Caso& k : {Caso{0, {"Ana jan", "Ana mar", "Bruno fev", "Carla fev"}}, Caso{1, {"Ana jan", "Bruno fev"}},
                          Caso{2, {"Ana mar", "Carla fev"}}}) {
        sel.exibir = k.exibir;
        for (A a : {A::Colaborador, A::Tipo, A::Data}) {
            SCOPED_TRACE(int(a) * 10 + k.exibir);
            QStringList t = textos(a, todas);
            t.sort();
            EXPECT_EQ(t, k.esperados);
            const QString doc = texto(a);
            for (const QString& e : k.esperados) EXPECT_TRUE(doc.contains(e)) << e.toStdString();
        }
    }
}

TEST_P(RelatorioOcorrencias, GruposOrdemSemPeriodoObsEUsuario) {
    using A = AgrupamentoOcorrencias;
    // By employee, ascending: Ana's January before March; descending: March first.
    EXPECT_EQ(textos(A::Colaborador, todas),
              (QStringList{QStringLiteral("Ana jan"), QStringLiteral("Ana mar"), QStringLiteral("Bruno fev"), QStringLiteral("Carla fev")}));
    sel.ordem = 1;
    EXPECT_EQ(textos(A::Colaborador, todas),
              (QStringList{QStringLiteral("Ana mar"), QStringLiteral("Ana jan"), QStringLiteral("Bruno fev"), QStringLiteral("Carla fev")}));
    // By date, descending: the newest date group first, its heading in words.
    const QString porData = texto(A::Data);
    EXPECT_LT(porData.indexOf(QStringLiteral("Quinta-Feira, 05 de Março de 2026")),
              porData.indexOf(QStringLiteral("Domingo, 01 de Fevereiro de 2026")));
    EXPECT_LT(porData.indexOf(QStringLiteral("Domingo, 01 de Fevereiro de 2026")),
              porData.indexOf(QStringLiteral("Sábado, 10 de Janeiro de 2026")));
    EXPECT_EQ(dataPorExtenso(QDate(2026, 12, 7)), QStringLiteral("Segunda-Feira, 07 de Dezembro de 2026"));
    // By type: the groups by name, the heads of the columns.
    const QString porTipo = texto(A::Tipo);
    EXPECT_LT(porTipo.indexOf(QStringLiteral("Saúde")), porTipo.indexOf(QStringLiteral("Transporte")));
    EXPECT_TRUE(porTipo.contains(QStringLiteral("Aviso por E-mail?")));
    EXPECT_TRUE(porTipo.contains(QStringLiteral("Relatório de Ocorrências")));
    // "Obs:" only for the one occurrence with notes (blank notes print none).
    const QString porColaborador = texto(A::Colaborador);
    EXPECT_EQ(porColaborador.count(QStringLiteral("Obs:")), 1);
    EXPECT_TRUE(porColaborador.contains(QStringLiteral("levou atestado")));
    // The responsible: nickname, else the first name; by type the nickname only.
    const auto linhas = linhasRelatorio(*c, empresa, todas, A::Colaborador, sel);
    for (const LinhaRelatorio& l : linhas) {
        if (l.ocorrencia == QStringLiteral("Ana jan")) {
            EXPECT_EQ(l.calcUsuario, QStringLiteral("Ritinha"));
        }
        if (l.ocorrencia == QStringLiteral("Bruno fev")) {
            EXPECT_EQ(l.calcUsuario, QStringLiteral("Jorge"));
            EXPECT_TRUE(l.lkUsuario.isEmpty());
        }
    }
    // Without a period the old occurrence comes too.
    sel.semPeriodo = true;
    EXPECT_TRUE(textos(A::Colaborador, todas).contains(QStringLiteral("Carla antiga")));
    // Unticked employees and types are left out.
    sel.colaboradores = {pessoas[1]};
    sel.tipos = {saude};
    EXPECT_EQ(textos(A::Data, todas), QStringList{QStringLiteral("Bruno fev")});
    // A long list of ticked employees selects the same.
    for (int i = 0; i < 400; ++i) sel.colaboradores << 900000 + i;
    EXPECT_EQ(textos(A::Data, todas), QStringList{QStringLiteral("Bruno fev")});
    // Nothing selected by the ticks' lists: an empty result, and an empty document.
    sel.tipos = {};
    EXPECT_TRUE(textos(A::Tipo, todas).isEmpty());
    EXPECT_EQ(relatorioOcorrencias(A::Tipo, {}, QImage()).pageCount() <= 1, true);
}

TEST_P(RelatorioOcorrencias, Item243RestringeOQueSeImprime) {
    Sessao s;
    s.UsuarioID = eu;   // rights never read: restricted
    const VisibilidadeOcorrencias v = visibilidadeOcorrencias(s);
    ASSERT_FALSE(v.todas);
    QStringList t = textos(AgrupamentoOcorrencias::Colaborador, v);
    t.sort();
    EXPECT_EQ(t, (QStringList{QStringLiteral("Ana jan"), QStringLiteral("Carla fev")}));
    int total = 0;
    for (const Indicador& i : indicadores(*c, empresa, v, sel)) total += i.qtd;
    EXPECT_EQ(total, 2);
}

TEST_P(RelatorioOcorrencias, IndicadoresImpressosEEmPlanilha) {
    sel.semPeriodo = true;
    const auto linhas = indicadores(*c, empresa, todas, sel);
    // 2025-07 Saúde 1; 2026-01 Saúde 1; 2026-02 Saúde 1, Transporte 1; 2026-03 Transporte 1.
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].ano, 2025);
    EXPECT_EQ(linhas[2].mes, 2);
    EXPECT_EQ(linhas[2].tipo, QStringLiteral("Saúde"));
    EXPECT_EQ(linhas[3].tipo, QStringLiteral("Transporte"));
    const QString doc = relatorioIndicadores(linhas, QImage()).allText();
    EXPECT_TRUE(doc.contains(QStringLiteral("Fevereiro de 2026 - (2)")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Julho de 2025 - (1)")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Transporte - 1")));

    ClientDataSet ds;
    preencheIndicadores(ds, linhas);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("indicadores.xlsx"));
    excel::writeGridWorkbook(arquivo,
                             {{QStringLiteral("Qtd"), QStringLiteral("Qtd")}, {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                              {QStringLiteral("Mes"), QStringLiteral("Mes")}, {QStringLiteral("Ano"), QStringLiteral("Ano")}},
                             &ds);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml"),
                                          QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* t : {"Qtd", "Tipo", "Mes", "Ano", "Transporte", "2026", "2025"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(xml.contains(QStringLiteral("Saúde")));

    // No occurrence in scope: empty, without a message.
    sel.semPeriodo = false;
    sel.de = sel.ate = QDate(2030, 1, 1);
    EXPECT_TRUE(indicadores(*c, empresa, todas, sel).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RelatorioOcorrencias, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
