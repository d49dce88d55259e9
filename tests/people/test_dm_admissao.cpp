// The data of the admission window and of the employee record's admission and
// raise sub-tabs, without widgets, on every engine: the probation options and
// their refusals, the vacation-count default, the checks before a post, the
// one-transaction save (a No, a refusal or a failure at any write leaves the
// database as it was), the open-row refusal, the vacation restart, the
// employment list's position and level, and the deletions with their
// refusals and reverts.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "leave/ferias/ferias.h"
#include "people/admissao/AdmissaoRescisao.h"
#include "people/financeiro/udmAdmissaoReajuste.h"
#include "people/admissao/udmAdmissaoRescisao.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"
#include "texto.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::count;
namespace msg = talvane::people::msg;

namespace {

// ---- rules without a database ---------------------------------------------------------------

TEST(AdmissaoRegras, PeriodosDeExperiencia) {
    struct Caso {
        int n;
        QDate admissao, fim1, inicio2, fim2;
    };
    const QDate a(2025, 3, 1);
    for (const Caso& c : {Caso{30, a, QDate(2025, 3, 30), QDate(2025, 3, 31), QDate(2025, 4, 29)},
                          Caso{45, a, QDate(2025, 4, 14), QDate(2025, 4, 15), QDate(2025, 5, 29)}}) {
        const auto p = people::periodosExperiencia(c.admissao, c.n);
        EXPECT_EQ(p.first.inicio, c.admissao) << c.n;
        EXPECT_EQ(p.first.termino, c.fim1) << c.n;
        EXPECT_EQ(p.second.inicio, c.inicio2) << c.n;
        EXPECT_EQ(p.second.termino, c.fim2) << c.n;
        const QString pergunta = people::perguntaPeriodosExperiencia(c.n, p);
        EXPECT_TRUE(pergunta.contains(QStringLiteral("Totalizando %1 dias de experiência.").arg(2 * c.n))) << pergunta.toStdString();
        EXPECT_TRUE(pergunta.startsWith(QStringLiteral("Você selecionou a opção %1/%1.").arg(c.n)));
    }
    EXPECT_TRUE(people::perguntaPeriodosExperiencia(30, people::periodosExperiencia(a, 30))
                    .contains(QStringLiteral("- 2º Período: Início 31/03/2025 e Término 29/04/2025;")));
}

TEST(AdmissaoRegras, InicioDasFeriasEOAniversario) {
    struct Caso {
        QDate admissao;
        QDateTime agora;
        QDate esperado;
    };
    const QTime meioDia(12, 0);
    for (const Caso& c : {Caso{QDate(2020, 12, 20), QDateTime(QDate(2026, 12, 13), meioDia), QDate(2025, 12, 20)},
                          Caso{QDate(2020, 12, 20), QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QDate(2026, 12, 20)},
                          Caso{QDate(2020, 12, 20), QDateTime(QDate(2026, 12, 21), meioDia), QDate(2026, 12, 20)},
                          // 29 February: 28 February in years without it, the day itself in leap years.
                          Caso{QDate(2020, 2, 29), QDateTime(QDate(2027, 3, 1), meioDia), QDate(2027, 2, 28)},
                          Caso{QDate(2020, 2, 29), QDateTime(QDate(2028, 2, 28), meioDia), QDate(2027, 2, 28)},
                          Caso{QDate(2020, 2, 29), QDateTime(QDate(2028, 2, 29), meioDia), QDate(2028, 2, 29)},
                          // An admission ahead counts from its own day, in this year or the next.
                          Caso{QDate(2026, 12, 30), QDateTime(QDate(2026, 12, 13), meioDia), QDate(2026, 12, 30)},
                          Caso{QDate(2027, 2, 1), QDateTime(QDate(2027, 1, 25), meioDia), QDate(2027, 2, 1)},
                          Caso{QDate(2027, 1, 4), QDateTime(QDate(2026, 12, 28), meioDia), QDate(2027, 1, 4)},
                          // Today's admission counts from today.
                          Caso{QDate(2027, 1, 25), QDateTime(QDate(2027, 1, 25), meioDia), QDate(2027, 1, 25)}}) {
        EXPECT_EQ(people::inicioFeriasPadrao(c.admissao, c.agora), c.esperado)
            << c.admissao.toString(Qt::ISODate).toStdString() << " " << c.agora.toString(Qt::ISODate).toStdString();
    }
    EXPECT_FALSE(people::inicioFeriasPadrao(QDate(), QDateTime::currentDateTime()).isValid());
    EXPECT_EQ(people::textoPrimeiraFerias(QDate(2025, 1, 1), true), QStringLiteral("01/01/2026"));
    EXPECT_EQ(people::textoPrimeiraFerias(QDate(), true), QStringLiteral(" - "));
    EXPECT_EQ(people::textoPrimeiraFerias(QDate(), false), QStringLiteral("Não informado"));
    EXPECT_TRUE(people::notaInicioFerias(QDate(2025, 6, 1))
                    .endsWith(QStringLiteral("Exemplo: A data de início das férias é \"01/06/2025\" então a primeira "
                                             "férias irá vencer \"01/06/2026\".")));
    EXPECT_EQ(people::valorParaComparar(QStringLiteral("R$ 1.234,50")), QStringLiteral("1234,50"));
}

// ---- the admission window's data --------------------------------------------------------------

class DmAdmissao : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Adm")).cria();
        titulo = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        titulo2 = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Gerente")).cria());
        nivelAlto = nivel(titulo2, QStringLiteral("Gerente II"), 1, 5000, 8000);
        nivelBaixo = nivel(titulo2, QStringLiteral("Gerente I"), 2, 3000, 5000);
        pessoa = int(testdata::pessoa(db->conn(), empresa).nome(QStringLiteral("Rita Souza")).cargo(titulo).cria());
        sessao.conexao = &db->conn();
        sessao.EmpresaID = empresa;
        sessao.UsuarioID = 7;
        hoje = dataHoraServidor(db->conn()).date();
        novoModulo();
    }
    void TearDown() override {
        dm.reset();
        db.reset();
    }
    void novoModulo() {
        dm = std::make_unique<TdmAdmissaoRescisao>(sessao);
        dm->aoRecusar = [this](const people::Recusa& r) { recusas << r.texto; };
        dm->aoPerguntar = [this](const QString& t) {
            perguntas << t;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        };
        dm->aoPedirTipoDemissao = [this] {
            ++dialogosTipo;
            if (tipoDemissao.isEmpty()) return;
            if (!dm->cdsAdmissaoRescisao->isEditing()) dm->cdsAdmissaoRescisao->edit();
            campo("TipoDemissao").setValue(tipoDemissao);
        };
    }
    int nivel(int tituloID, const QString& nome, int ordem, double inicio, double fim) {
        return int(testdata::linha(db->conn(), QStringLiteral("TituloPlanoCarreira"))
                       .com(QStringLiteral("TituloID"), tituloID)
                       .com(QStringLiteral("Titulo"), nome)
                       .com(QStringLiteral("Ordem"), ordem)
                       .com(QStringLiteral("SalarioInicio"), inicio)
                       .com(QStringLiteral("SalarioFim"), fim)
                       .cria());
    }
    int vinculo(const QDate& admissao, const QDate& rescisao = QDate(), const QDate& inicioFerias = QDate()) {
        return int(testdata::vinculo(db->conn(), empresa, pessoa)
                       .salario(2000)
                       .admissao(admissao)
                       .rescisao(rescisao)
                       .inicioFerias(inicioFerias.isValid() ? inicioFerias : admissao)
                       .cria());
    }
    Field& campo(const char* nome) { return dm->cdsAdmissaoRescisao->fieldByName(QString::fromLatin1(nome)); }
    // A new row filled as the user would.
    void preencheNovo(const QDate& admissao) {
        dm->abre(pessoa, 0);
        campo("DataAdmissao").setAsDate(admissao);
        campo("Tipo").setValue(QStringLiteral("M"));
        campo("Salario").setValue(2500.0);
    }
    // The person bound as :c.
    QVariantMap daPessoa() const { return {{QStringLiteral("c"), pessoa}}; }
    // What a save may touch, to compare before and after: every row of the
    // tables it writes, for this person, as text.
    QString retrato() {
        QStringList partes;
        for (const char* sql : {
                 "SELECT ColaboradorAdmissaoRescisaoID, DataAdmissao, DataRescisao, TipoDemissao, DataInicioFerias, Salario "
                 "FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c ORDER BY 1",
                 "SELECT e.ColaboradorAdmissaoRescisaoID, e.DataInicio, e.DataTermino FROM ColaboradorAdmissaoRescisaoExp e "
                 "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorAdmissaoRescisaoID = e.ColaboradorAdmissaoRescisaoID "
                 "WHERE a.ColaboradorID = :c ORDER BY 1, 2",
                 "SELECT EquipeID FROM EquipeMembro WHERE ColaboradorID = :c ORDER BY 1",
                 "SELECT TituloID, TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c",
                 "SELECT f.PeriodoAquisitivoInicio, (SELECT COUNT(*) FROM ColaboradorFeriasGozo g WHERE "
                 "g.ColaboradorFeriasID = f.ColaboradorFeriasID) FROM ColaboradorFerias f WHERE f.ColaboradorID = :c ORDER BY 1"}) {
            SqlQuery q(&db->conn(), QString::fromLatin1(sql));
            q.bind(QStringLiteral("c"), pessoa);
            q.open();
            QStringList linhas;
            for (const auto& r : q.rows()) {
                QStringList v;
                for (const QVariant& x : r) v << (x.isNull() ? QStringLiteral("-") : x.toString().left(10));
                linhas << v.join(QLatin1Char('/'));
            }
            partes << linhas.join(QLatin1Char(';'));
        }
        return partes.join(QStringLiteral(" | "));
    }
    QDate primeiroPeriodo() {
        const QVariant v = db->conn().scalar(QStringLiteral("SELECT MIN(PeriodoAquisitivoInicio) FROM ColaboradorFerias "
                                                            "WHERE ColaboradorID = :c"),
                                             {{QStringLiteral("c"), pessoa}});
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    }

    std::unique_ptr<TestDatabase> db;
    Sessao sessao;
    std::unique_ptr<TdmAdmissaoRescisao> dm;
    QStringList recusas, perguntas;
    QList<bool> respostas;
    QString tipoDemissao;
    int dialogosTipo = 0;
    int empresa = 0, titulo = 0, titulo2 = 0, nivelAlto = 0, nivelBaixo = 0, pessoa = 0;
    QDate hoje;
};

TEST_P(DmAdmissao, OpcoesDeExperienciaERecusas) {
    const QDate a(2025, 3, 1);
    preencheNovo(a);
    // No to the question adds nothing.
    EXPECT_THROW(dm->GeraPeriodosExperiencia(30), Abort);
    EXPECT_EQ(dm->cdsExperiencia->recordCount(), 0);
    respostas = {true};
    dm->GeraPeriodosExperiencia(45);
    ASSERT_EQ(dm->cdsExperiencia->recordCount(), 2);
    dm->cdsExperiencia->first();
    EXPECT_EQ(dm->cdsExperiencia->fieldByName(QStringLiteral("DataTermino")).asDate(), QDate(2025, 4, 14));
    EXPECT_EQ(dm->cdsExperiencia->fieldByName(QStringLiteral("Periodo")).asInteger(), 1);
    dm->cdsExperiencia->last();
    EXPECT_EQ(dm->cdsExperiencia->fieldByName(QStringLiteral("DataInicio")).asDate(), QDate(2025, 4, 15));
    EXPECT_EQ(dm->cdsExperiencia->fieldByName(QStringLiteral("Periodo")).asInteger(), 2);

    // Two periods: the law allows one extension; also by hand.
    EXPECT_THROW(dm->GeraPeriodosExperiencia(30), Abort);
    EXPECT_EQ(recusas.last(), msg::kPorLei);
    dm->cdsExperiencia->append();
    dm->cdsExperiencia->fieldByName(QStringLiteral("DataInicio")).setAsDate(QDate(2025, 6, 1));
    dm->cdsExperiencia->fieldByName(QStringLiteral("DataTermino")).setAsDate(QDate(2025, 6, 30));
    EXPECT_THROW(dm->cdsExperiencia->post(), Abort);
    EXPECT_EQ(recusas.last(), msg::kPorLei);
    dm->cdsExperiencia->cancel();

    // One period: remove it first.
    dm->cdsExperiencia->last();
    dm->cdsExperiencia->remove();
    EXPECT_THROW(dm->GeraPeriodosExperiencia(30), Abort);
    EXPECT_EQ(recusas.last(), msg::kRemovaPeriodo);

    // By hand: both dates, and the first period starts on the admission date.
    dm->cdsExperiencia->first();
    dm->cdsExperiencia->remove();
    struct Caso {
        QDate inicio, termino;
        QString recusa;
    };
    for (const Caso& c : {Caso{QDate(), QDate(2025, 3, 30), msg::kInicioPeriodo},
                          Caso{a, QDate(), msg::kTerminoPeriodo},
                          Caso{a.addDays(1), QDate(2025, 3, 30), msg::kPrimeiroPeriodo}}) {
        dm->cdsExperiencia->append();
        dm->cdsExperiencia->fieldByName(QStringLiteral("DataInicio")).setAsDate(c.inicio);
        dm->cdsExperiencia->fieldByName(QStringLiteral("DataTermino")).setAsDate(c.termino);
        EXPECT_THROW(dm->cdsExperiencia->post(), Abort) << c.recusa.toStdString();
        EXPECT_EQ(recusas.last(), c.recusa);
        dm->cdsExperiencia->cancel();
    }
    // Without an admission date nothing is proposed.
    campo("DataAdmissao").clear();
    EXPECT_THROW(dm->GeraPeriodosExperiencia(30), Abort);
    EXPECT_EQ(recusas.last(), msg::kSemAdmissao);
}

TEST_P(DmAdmissao, InicioDasFeriasProposto) {
    dm->abre(pessoa, 0);
    const QDate admissao = hoje.addYears(-3).addDays(5);
    campo("DataAdmissao").setAsDate(admissao);
    EXPECT_EQ(campo("DataInicioFerias").asDate(), people::inicioFeriasPadrao(admissao, dataHoraServidor(db->conn())));
    // A start already given stays.
    campo("DataInicioFerias").setAsDate(QDate(2024, 1, 1));
    campo("DataAdmissao").setAsDate(admissao.addDays(-1));
    EXPECT_EQ(campo("DataInicioFerias").asDate(), QDate(2024, 1, 1));
}

TEST_P(DmAdmissao, VerificacoesAntesDeGravar) {
    struct Caso {
        QDate admissao, rescisao;
        QString tipo;
        QDate inicioFerias;
        QString recusa;
    };
    const QDate a(2024, 5, 10);
    for (const Caso& c : {Caso{QDate(), QDate(), QStringLiteral("M"), a, msg::kAdmissaoVazia},
                          Caso{a, a, QStringLiteral("M"), a, msg::kRescisaoAntes},
                          Caso{a, a.addDays(-3), QStringLiteral("M"), a, msg::kRescisaoAntes},
                          Caso{a, QDate(), QString(), a, msg::kTipoVazio},
                          Caso{a, QDate(), QStringLiteral("H"), QDate(), msg::kInicioFeriasVazio}}) {
        dm->abre(pessoa, 0);
        campo("DataAdmissao").setAsDate(c.admissao);
        campo("DataRescisao").setAsDate(c.rescisao);
        campo("Tipo").setValue(c.tipo.isEmpty() ? QVariant() : QVariant(c.tipo));
        campo("DataInicioFerias").setAsDate(c.inicioFerias);
        campo("Salario").setValue(100.0);
        EXPECT_THROW(dm->grava(false, false), Abort) << c.recusa.toStdString();
        EXPECT_EQ(recusas.value(recusas.size() - 1), c.recusa);
        EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c"),
                        daPessoa()),
                  0);
        dm->cdsAdmissaoRescisao->cancel(); // the refused record dropped before the next case
    }
    EXPECT_NE(msg::kRescisaoAntes.indexOf(QStringLiteral("Data de Admissão")), -1);
}

TEST_P(DmAdmissao, NovaAdmissaoGravaTudoComAChaveDaLinha) {
    // An older closed row with the same admission date: the periods must not land on it.
    const QDate a = hoje.addDays(-20);
    const int antiga = vinculo(a.addYears(-2), a.addYears(-1));
    db->conn().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataAdmissao = :a WHERE "
                                      "ColaboradorAdmissaoRescisaoID = :id"),
                       {{QStringLiteral("a"), a}, {QStringLiteral("id"), antiga}});
    db->conn().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :r WHERE "
                                      "ColaboradorAdmissaoRescisaoID = :id"),
                       {{QStringLiteral("r"), a.addDays(1)}, {QStringLiteral("id"), antiga}});
    preencheNovo(a);
    campo("DataInicioFerias").setAsDate(a.addYears(-2));
    respostas = {true};
    dm->GeraPeriodosExperiencia(30);
    // The position changes to one with levels; the first of the list (the highest Ordem) is chosen.
    dm->cdsColaborador->edit();
    dm->cdsColaborador->fieldByName(QStringLiteral("TituloID")).setValue(titulo2);
    EXPECT_EQ(dm->cdsColaborador->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).asInteger(), nivelBaixo);
    dm->cdsColaborador->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).setValue(nivelAlto);
    dm->cdsColaborador->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).setValue(nivelBaixo);
    campo("Salario").setValue(4000.0);

    ASSERT_EQ(dm->grava(true, true), TdmAdmissaoRescisao::Resultado::Gravado) << recusas.join(QLatin1Char('|')).toStdString();
    const int nova = dm->AdmissaoRescisaoID;
    EXPECT_GT(nova, antiga);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp WHERE "
                                               "ColaboradorAdmissaoRescisaoID = :a"),
                                {{QStringLiteral("a"), nova}}).toInt(),
              2);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp WHERE "
                                               "ColaboradorAdmissaoRescisaoID = :a"),
                                {{QStringLiteral("a"), antiga}}).toInt(),
              0);
    EXPECT_EQ(retrato().section(QStringLiteral(" | "), 3, 3), QStringLiteral("%1/%2").arg(titulo2).arg(nivelBaixo));
    EXPECT_EQ(primeiroPeriodo(), a.addYears(-2));
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT UsuarioID FROM ColaboradorAdmissaoRescisao WHERE "
                                               "ColaboradorAdmissaoRescisaoID = :a"),
                                {{QStringLiteral("a"), nova}}).toInt(),
              7);
    // The vacation periods of the new counting start exist at once.
    EXPECT_GE(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), daPessoa()),
              2);
    EXPECT_TRUE(perguntas.size() == 1);   // only the probation question
}

TEST_P(DmAdmissao, AdmissaoEmAbertoERecusadaNaGravacao) {
    preencheNovo(hoje.addDays(-3));
    // Another user admits the person after this window opened.
    vinculo(hoje.addDays(-10));
    const QString antes = retrato();
    EXPECT_THROW(dm->grava(false, false), Abort);
    EXPECT_EQ(recusas.last(), msg::kAdmissaoAberta);
    EXPECT_EQ(retrato(), antes);
}

TEST_P(DmAdmissao, PlanoDeCarreiraForaDaFaixaPergunta) {
    const int id = vinculo(hoje.addDays(-100));
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t, TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                       {{QStringLiteral("t"), titulo2}, {QStringLiteral("p"), nivelBaixo}, {QStringLiteral("c"), pessoa}});
    struct Caso {
        double salario;
        bool perguntou;
        QString trecho;
    };
    for (const Caso& c : {Caso{2999.99, true, QStringLiteral("abaixo da tabela do Plano de Carreira \"Gerente I\"")},
                          Caso{5000.01, true, QStringLiteral("acima da tabela")},
                          Caso{3000, false, QString()},
                          Caso{5000, false, QString()}}) {
        novoModulo();
        perguntas.clear();
        dm->abre(pessoa, id);
        campo("Salario").setValue(c.salario);
        const auto r = dm->grava(true, true);
        EXPECT_EQ(perguntas.size(), c.perguntou ? 1 : 0) << c.salario;
        if (c.perguntou) {
            EXPECT_TRUE(perguntas.first().contains(c.trecho)) << perguntas.first().toStdString();
            EXPECT_EQ(r, TdmAdmissaoRescisao::Resultado::Parado);
        } else {
            EXPECT_EQ(r, TdmAdmissaoRescisao::Resultado::Gravado);
        }
    }
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :a"),
                                {{QStringLiteral("a"), id}}).toDouble(),
              5000.0);
    // Unticked, the level goes.
    novoModulo();
    dm->abre(pessoa, id);
    EXPECT_EQ(dm->grava(false, true), TdmAdmissaoRescisao::Resultado::Gravado);
    EXPECT_TRUE(db->conn().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c"),
                                  {{QStringLiteral("c"), pessoa}}).isNull());
}

TEST_P(DmAdmissao, DemissaoRespondidaNaoOuSemTipoNaoMudaNada) {
    const int id = vinculo(hoje.addDays(-200));
    const qint64 equipe = testdata::equipe(db->conn(), empresa).nome(QStringLiteral("Vendas")).cria();
    testdata::membro(db->conn(), equipe, pessoa).cria();
    const QString antes = retrato();

    // No type chosen: refused.
    dm->abre(pessoa, id);
    campo("DataRescisao").setAsDate(hoje);
    EXPECT_THROW(dm->grava(false, false), Abort);
    EXPECT_EQ(recusas.last(), msg::kTipoDemissao);
    EXPECT_EQ(retrato(), antes);

    // No to the teams question: the window closes with nothing saved.
    tipoDemissao = QStringLiteral("J");
    EXPECT_EQ(dm->grava(false, false), TdmAdmissaoRescisao::Resultado::Desistiu);
    EXPECT_EQ(perguntas.last(), msg::kEquipes);
    EXPECT_EQ(retrato(), antes);

    // Yes: the row is closed and the memberships go, together.
    respostas = {true};
    EXPECT_EQ(dm->grava(false, false), TdmAdmissaoRescisao::Resultado::Demitido);
    EXPECT_EQ(dialogosTipo, 3);
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), daPessoa()), 0);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT TipoDemissao FROM ColaboradorAdmissaoRescisao WHERE "
                                               "ColaboradorAdmissaoRescisaoID = :a"),
                                {{QStringLiteral("a"), id}}).toString(),
              QStringLiteral("J"));
}

TEST_P(DmAdmissao, FalhaEmCadaPassoNaoDeixaNada) {
    const QDate admissao = hoje.addDays(-800);
    const int id = vinculo(admissao, QDate(), admissao);
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio, "
                                      "DataTermino) VALUES (:a, :i, :t)"),
                       {{QStringLiteral("a"), id}, {QStringLiteral("i"), admissao}, {QStringLiteral("t"), admissao.addDays(29)}});
    const qint64 equipe = testdata::equipe(db->conn(), empresa).nome(QStringLiteral("Vendas")).cria();
    testdata::membro(db->conn(), equipe, pessoa).cria();
    leave::prcAtualizaFeriasEmpresa(db->conn(), empresa, hoje);
    const QString antes = retrato();
    ASSERT_GE(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), daPessoa()),
              2);

    // A save that touches every step: termination, periods, position, vacation restart.
    auto prepara = [&] {
        novoModulo();
        tipoDemissao = QStringLiteral("S");
        dm->abre(pessoa, id);
        campo("DataRescisao").setAsDate(hoje);
        campo("DataInicioFerias").setAsDate(admissao.addDays(10));
        dm->cdsExperiencia->last();
        dm->cdsExperiencia->remove();
        dm->cdsColaborador->edit();
        dm->cdsColaborador->fieldByName(QStringLiteral("TituloID")).setValue(titulo2);
    };
    for (const char* passo : {"equipes", "admissao", "experiencia", "colaborador", "ferias"}) {
        prepara();
        respostas = {true, true};
        dm->antesDoPasso = [passo](const QString& p) {
            if (p == QLatin1String(passo)) throw DatabaseError(QStringLiteral("falha simulada"));
        };
        EXPECT_THROW(dm->grava(false, false), DatabaseError) << passo;
        EXPECT_EQ(retrato(), antes) << passo;
        EXPECT_EQ(db->conn().transactionDepth(), 0) << passo;
    }
    // Without a failure the same save goes through whole.
    prepara();
    respostas = {true, true};
    ASSERT_EQ(dm->grava(false, false), TdmAdmissaoRescisao::Resultado::Demitido);
    EXPECT_EQ(perguntas.last(), msg::kAlteraFerias);
    const QString depois = retrato();
    EXPECT_NE(depois, antes);
    EXPECT_TRUE(depois.contains(QStringLiteral("/S/"))) << depois.toStdString();
    EXPECT_EQ(primeiroPeriodo(), admissao.addDays(10));
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), daPessoa()), 0);
}

TEST_P(DmAdmissao, ReinicioDasFeriasComFeriasGozadasERecusado) {
    const QDate admissao = hoje.addDays(-900);
    const int id = vinculo(admissao, QDate(), admissao);
    leave::prcAtualizaFeriasEmpresa(db->conn(), empresa, hoje);
    const int periodo = db->conn()
                            .scalar(QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias WHERE ColaboradorID = :c"),
                                    {{QStringLiteral("c"), pessoa}})
                            .toInt();
    // A booking in the future is only planned: it may go with the restart.
    const qint64 planejado = testdata::gozo(db->conn(), periodo).inicio(hoje.addDays(20)).fim(hoje.addDays(49)).cria();
    dm->abre(pessoa, id);
    campo("DataInicioFerias").setAsDate(admissao.addDays(1));
    // No keeps everything.
    const QString antes = retrato();
    EXPECT_EQ(dm->grava(false, false), TdmAdmissaoRescisao::Resultado::Parado);
    EXPECT_EQ(retrato(), antes);
    // A booking already begun is history: the change is refused.
    db->conn().execute(QStringLiteral("UPDATE ColaboradorFeriasGozo SET PeriodoGozoInicio = :d WHERE ColaboradorFeriasGozoID = :g"),
                       {{QStringLiteral("d"), hoje.addDays(-5)}, {QStringLiteral("g"), planejado}});
    respostas = {true};
    EXPECT_THROW(dm->grava(false, false), Abort);
    EXPECT_EQ(recusas.last(), msg::kFeriasGozadas);
    EXPECT_EQ(retrato(), antes);
    // Planned only: Yes restarts.
    db->conn().execute(QStringLiteral("UPDATE ColaboradorFeriasGozo SET PeriodoGozoInicio = :d WHERE ColaboradorFeriasGozoID = :g"),
                       {{QStringLiteral("d"), hoje.addDays(20)}, {QStringLiteral("g"), planejado}});
    respostas = {true};
    EXPECT_EQ(dm->grava(false, false), TdmAdmissaoRescisao::Resultado::Gravado);
    EXPECT_EQ(count(db->conn(),
                    QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias f ON "
                                   "f.ColaboradorFeriasID = g.ColaboradorFeriasID WHERE f.ColaboradorID = :c"),
                    daPessoa()),
              0);
}

// ---- the admission and raise sub-tabs' data ----------------------------------------------------------

class DmAdmissaoReajusteTest : public DmAdmissao {
protected:
    void SetUp() override {
        DmAdmissao::SetUp();
        lista = std::make_unique<TdmAdmissaoReajuste>(sessao);
        lista->aoRecusar = [this](const people::Recusa& r) { recusas << r.texto; };
        lista->aoPerguntar = [this](const QString& t) {
            perguntas << t;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        };
    }
    void TearDown() override {
        lista.reset();
        DmAdmissao::TearDown();
    }
    int reajuste(int car, const QDate& data, double de, double para, const QVariant& tituloDe, const QVariant& planoDe) {
        return int(testdata::linha(db->conn(), QStringLiteral("ColaboradorReajuste"))
                       .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car)
                       .com(QStringLiteral("ColaboradorID"), pessoa)
                       .com(QStringLiteral("DataReajuste"), data)
                       .com(QStringLiteral("SalarioAnterior"), de)
                       .com(QStringLiteral("SalarioPosterior"), para)
                       .com(QStringLiteral("TipoAnterior"), QStringLiteral("H"))
                       .com(QStringLiteral("TipoPosterior"), QStringLiteral("M"))
                       .com(QStringLiteral("Motivo"), QStringLiteral("M"))
                       .com(QStringLiteral("TituloIDDe"), tituloDe)
                       .com(QStringLiteral("TituloIDPara"), titulo2)
                       .com(QStringLiteral("TituloPlanoCarreiraIDDe"), planoDe)
                       .cria());
    }
    QString linha(const char* campo) { return lista->cdsAdmissaoRescisao->fieldByName(QString::fromLatin1(campo)).asString(); }
    std::unique_ptr<TdmAdmissaoReajuste> lista;
};

TEST_P(DmAdmissaoReajusteTest, ListaCargoPlanoEBotoes) {
    const int fechada = vinculo(QDate(2018, 1, 1), QDate(2019, 1, 1));
    lista->abreAdmissoes(pessoa);
    EXPECT_EQ(linha("calcCargo"), QStringLiteral("Nenhum"));
    EXPECT_EQ(linha("calcPlanoCarreira"), QStringLiteral("Nenhum"));
    EXPECT_TRUE(lista->estadoBotoes().novo);

    const int aberta = vinculo(QDate(2020, 1, 1));
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t, TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                       {{QStringLiteral("t"), titulo2}, {QStringLiteral("p"), nivelAlto}, {QStringLiteral("c"), pessoa}});
    reajuste(fechada, QDate(2018, 6, 1), 1000, 1100, titulo, nivelBaixo);
    lista->abreAdmissoes(pessoa);
    ASSERT_EQ(lista->cdsAdmissaoRescisao->recordCount(), 2);
    // The cursor stands on the open row; it is the newest.
    EXPECT_EQ(lista->cdsAdmissaoRescisao->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID")).asInteger(), aberta);
    EXPECT_EQ(lista->cdsAdmissaoRescisao->recNo(), 1);
    EXPECT_EQ(linha("calcCargo"), QStringLiteral("Gerente"));
    EXPECT_EQ(linha("calcPlanoCarreira"), QStringLiteral("Gerente II"));
    EXPECT_EQ(linha("calcTipo"), QStringLiteral("Mensalista"));
    lista->cdsAdmissaoRescisao->setRecNo(2);
    EXPECT_EQ(linha("calcCargo"), QStringLiteral("Analista"));      // held before its adjustment
    EXPECT_EQ(linha("calcPlanoCarreira"), QStringLiteral("Gerente I"));
    const auto b = lista->estadoBotoes();
    EXPECT_FALSE(b.novo);
    EXPECT_TRUE(b.editar && b.excluir);
    EXPECT_THROW(lista->verificaEdicao(), Abort);
    EXPECT_EQ(recusas.last(), QStringLiteral("Impossível editar, poís há admissão posterior a admissão selecionada."));
    lista->cdsAdmissaoRescisao->first();
    EXPECT_NO_THROW(lista->verificaEdicao());
}

TEST_P(DmAdmissaoReajusteTest, ExclusaoDeAdmissaoERecusas) {
    const int antiga = vinculo(QDate(2018, 1, 1), QDate(2019, 1, 1));
    const int atual = vinculo(QDate(2020, 1, 1));
    lista->abreAdmissoes(pessoa);
    lista->cdsAdmissaoRescisao->setRecNo(2);
    EXPECT_THROW(lista->excluiAdmissao(), Abort);
    EXPECT_EQ(recusas.last(), QStringLiteral("Impossível excluir, poís há admissão posterior a admissão selecionada."));

    lista->cdsAdmissaoRescisao->first();
    const int r = reajuste(atual, QDate(2020, 6, 1), 1000, 1100, QVariant(), QVariant());
    EXPECT_THROW(lista->excluiAdmissao(), Abort);
    EXPECT_EQ(recusas.last(), QStringLiteral("Impossível excluir, poís há reajustes vínculados a este salário."));
    db->conn().execute(QStringLiteral("DELETE FROM ColaboradorReajuste WHERE ColaboradorReajusteID = :r"), {{QStringLiteral("r"), r}});

    // No to the question.
    EXPECT_FALSE(lista->excluiAdmissao());
    EXPECT_EQ(perguntas.last(), QStringLiteral("Tem certeza que deseja excluir este registro?"));

    const qint64 periodo = testdata::periodoFerias(db->conn(), pessoa).cria();
    respostas = {true};
    EXPECT_THROW(lista->excluiAdmissao(), Abort);
    EXPECT_EQ(recusas.last(), QStringLiteral("Não é possível excluir, poís existem registro de férias deste colaborador."));
    db->conn().execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorFeriasID = :p"), {{QStringLiteral("p"), periodo}});

    testdata::linha(db->conn(), QStringLiteral("FolhaPagamento"))
        .com(QStringLiteral("ColaboradorID"), pessoa)
        .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), atual)
        .com(QStringLiteral("Referencia"), QDate(2020, 2, 1))
        .cria();
    respostas = {true};
    EXPECT_THROW(lista->excluiAdmissao(), Abort);
    EXPECT_TRUE(recusas.last().contains(QStringLiteral("folhas de pagamento"))) << recusas.last().toStdString();
    db->conn().execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE ColaboradorAdmissaoRescisaoID = :a"),
                       {{QStringLiteral("a"), atual}});

    // A failure at either write keeps the row and its periods.
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio, "
                                      "DataTermino) VALUES (:a, :i, :t)"),
                       {{QStringLiteral("a"), atual}, {QStringLiteral("i"), QDate(2020, 1, 1)}, {QStringLiteral("t"), QDate(2020, 1, 30)}});
    for (const char* passo : {"experiencia", "admissao"}) {
        lista->antesDoPasso = [passo](const QString& p) {
            if (p == QLatin1String(passo)) throw DatabaseError(QStringLiteral("falha simulada"));
        };
        respostas = {true};
        EXPECT_THROW(lista->excluiAdmissao(), DatabaseError);
        EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp")), 1) << passo;
    }
    lista->antesDoPasso = nullptr;
    respostas = {true};
    EXPECT_TRUE(lista->excluiAdmissao());
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c"),
                    daPessoa()),
              1);
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp")), 0);
    EXPECT_EQ(lista->cdsAdmissaoRescisao->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID")).asInteger(), antiga);
    EXPECT_TRUE(lista->estadoBotoes().novo);
}

TEST_P(DmAdmissaoReajusteTest, ExcluirReajusteReverteARegistroCerto) {
    const int fechada = vinculo(QDate(2018, 1, 1), QDate(2019, 1, 1));
    const int aberta = vinculo(QDate(2020, 1, 1));
    db->conn().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 1500, Tipo = 'M'"));
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t, TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                       {{QStringLiteral("t"), titulo2}, {QStringLiteral("p"), nivelAlto}, {QStringLiteral("c"), pessoa}});
    // Adjustments on the closed record, the later one first in key order.
    const int tarde = reajuste(fechada, QDate(2018, 9, 1), 1200, 1500, titulo, nivelBaixo);
    reajuste(fechada, QDate(2018, 3, 1), 1000, 1200, QVariant(), QVariant());
    auto salario = [this](int car) {
        return db->conn().scalar(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao WHERE "
                                                "ColaboradorAdmissaoRescisaoID = :a"),
                                 {{QStringLiteral("a"), car}}).toDouble();
    };
    auto pessoaAgora = [this] { return retrato().section(QStringLiteral(" | "), 3, 3); };

    lista->abreAdmissoes(pessoa);
    lista->cdsAdmissaoRescisao->setRecNo(2);
    lista->abreReajustes();
    ASSERT_EQ(lista->cdsReajuste->recordCount(), 2);
    lista->cdsReajuste->first();
    EXPECT_EQ(lista->cdsReajuste->fieldByName(QStringLiteral("calcMotivo")).asString(), QStringLiteral("Meritismo"));
    EXPECT_EQ(lista->cdsReajuste->fieldByName(QStringLiteral("calcTipoAnterior")).asString(), QStringLiteral("Horista"));
    EXPECT_THROW(lista->excluiReajuste(), Abort);
    EXPECT_EQ(recusas.last(), QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."));

    // The latest one (by date) of the closed record: its salary reverts; the
    // open record and the person's position and level stay.
    lista->cdsReajuste->last();
    EXPECT_EQ(lista->cdsReajuste->fieldByName(QStringLiteral("ColaboradorReajusteID")).asInteger(), tarde);
    EXPECT_EQ(lista->cdsReajuste->fieldByName(QStringLiteral("lkTituloDe")).asString(), QStringLiteral("Analista"));
    respostas = {true};
    ASSERT_TRUE(lista->excluiReajuste());
    EXPECT_EQ(salario(fechada), 1200.0);
    EXPECT_EQ(salario(aberta), 1500.0);
    EXPECT_EQ(pessoaAgora(), QStringLiteral("%1/%2").arg(titulo2).arg(nivelAlto));
    EXPECT_EQ(lista->cdsReajuste->recordCount(), 1);

    // On the open record: position and level revert; without a previous
    // position only the level does (emptied when it had none).
    const int r1 = reajuste(aberta, QDate(2021, 1, 1), 1300, 1500, QVariant(), nivelBaixo);
    lista->abreAdmissoes(pessoa);
    lista->abreReajustes();
    ASSERT_EQ(lista->cdsReajuste->recordCount(), 1);
    respostas = {true};
    ASSERT_TRUE(lista->excluiReajuste());
    EXPECT_EQ(salario(aberta), 1300.0);
    EXPECT_EQ(pessoaAgora(), QStringLiteral("%1/%2").arg(titulo2).arg(nivelBaixo));
    EXPECT_EQ(
        count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste WHERE ColaboradorReajusteID = %1").arg(r1)),
        0);

    reajuste(aberta, QDate(2022, 1, 1), 1250, 1300, titulo, QVariant());
    lista->abreReajustes();
    // A failure at any step leaves salary, person and adjustment as they were.
    for (const char* passo : {"salario", "cargo", "reajuste"}) {
        lista->antesDoPasso = [passo](const QString& p) {
            if (p == QLatin1String(passo)) throw DatabaseError(QStringLiteral("falha simulada"));
        };
        respostas = {true};
        EXPECT_THROW(lista->excluiReajuste(), DatabaseError) << passo;
        EXPECT_EQ(salario(aberta), 1300.0) << passo;
        EXPECT_EQ(pessoaAgora(), QStringLiteral("%1/%2").arg(titulo2).arg(nivelBaixo)) << passo;
    }
    lista->antesDoPasso = nullptr;
    respostas = {true};
    ASSERT_TRUE(lista->excluiReajuste());
    EXPECT_EQ(salario(aberta), 1250.0);
    EXPECT_EQ(pessoaAgora(), QStringLiteral("%1/-").arg(titulo));
    EXPECT_EQ(lista->contaExperienciasAbertas(pessoa), 0);
}

TEST_P(DmAdmissaoReajusteTest, SemAdmissaoListaDeReajustesVazia) {
    lista->abreAdmissoes(pessoa);
    lista->abreReajustes();
    EXPECT_TRUE(lista->cdsReajuste->isEmpty());
    EXPECT_TRUE(lista->estadoBotoes().novo);
    EXPECT_FALSE(lista->estadoBotoes().editar);
}

INSTANTIATE_TEST_SUITE_P(Engines, DmAdmissao, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });
INSTANTIATE_TEST_SUITE_P(Engines, DmAdmissaoReajusteTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
