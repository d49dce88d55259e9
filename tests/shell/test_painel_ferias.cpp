// The dashboard's vacation counters follow every change of what the periods
// come from, made through the program's own saves, with no generation run by
// the test in between: an admission, a changed counting start, a booking, a
// termination set or taken back, and the days passing. The saves generate
// their employee's periods; each refresh generates the periods that have
// begun since, before it counts.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/gozoferias.h"
#include "leave/ferias/udmFerias.h"
#include "moduletest.h"
#include "people/admissao/udmAdmissaoRescisao.h"
#include "session/udm.h"
#include "shell/ufraPainel.h"
#include "shell/ufrmPrincipal.h"
#include "testdata.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <functional>
#include <QStringList>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

struct Contagens {
    int vencidas = 0, em30Dias = 0, em6Meses = 0;
    bool operator==(const Contagens&) const = default;
};

void PrintTo(const Contagens& c, std::ostream* os) {
    *os << "{vencidas " << c.vencidas << ", 30 dias " << c.em30Dias << ", 6 meses " << c.em6Meses << "}";
}

class PainelFerias : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        hoje = dataHoraServidor(c()).date();
        const qint64 familia = testdata::familia(c(), empresa).nome(QStringLiteral("Adm")).cria();
        cargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        principal = std::make_unique<TfrmPrincipal>(*dm);
        // As the main window makes it after the sign-in.
        ferias = std::make_unique<TdmFerias>(dm->sessao, nullptr, TdmFerias::Leitura::NoPrimeiroUso);
        dm->sessao.modulos.guarda(ferias.get());
    }
    void TearDown() override {
        dm->sessao.modulos.solta(ferias.get());
        ferias.reset();
        principal.reset();
        SignedInCompanyTest::TearDown();
    }

    // The three counters after the dashboard's vacation refresh.
    Contagens painel() {
        principal->painel()->AtualizarPainelFerias();
        auto numero = [&](const char* nome) {
            const QString t = principal->painel()->findChild<QLabel*>(QString::fromLatin1(nome))->text();
            bool ok = false;
            const int n = t.section(QStringLiteral(": "), -1).toInt(&ok);
            EXPECT_TRUE(ok) << nome << ": " << t.toStdString();
            return n;
        };
        return {numero("lblFeriasVencidas"), numero("lblFeriasEsteMes"), numero("lblFeriasEsteAno")};
    }

    int pessoa(const QString& nome) { return int(testdata::pessoa(c(), empresa).nome(nome).cargo(cargo).cria()); }
    int vinculo(int colaborador, const QDate& inicio, const QDate& rescisao = {}) {
        return int(testdata::vinculo(c(), empresa, colaborador).salario(2500).admissao(inicio).rescisao(rescisao).cria());
    }
    int periodos(int colaborador) {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"),
                          {{QStringLiteral("c"), colaborador}}).toInt();
    }

    // The admission window's save of the person's employment row (0: a new
    // one) after `muda` typed into it; every question is answered Yes.
    void grava(int colaborador, int linha, const std::function<void(ClientDataSet&)>& muda) {
        TdmAdmissaoRescisao m(dm->sessao);
        m.aoRecusar = [](const people::Recusa& r) { ADD_FAILURE() << r.texto.toStdString(); };
        m.aoPerguntar = [](const QString&) { return true; };
        m.aoPedirTipoDemissao = [&m] {
            if (!m.cdsAdmissaoRescisao->isEditing()) m.cdsAdmissaoRescisao->edit();
            m.cdsAdmissaoRescisao->fieldByName(QStringLiteral("TipoDemissao")).setValue(QStringLiteral("S"));
        };
        m.abre(colaborador, linha);
        ClientDataSet& ds = *m.cdsAdmissaoRescisao;
        if (!ds.isEditing()) ds.edit();
        muda(ds);
        const auto r = m.grava(false, false);
        EXPECT_TRUE(r == TdmAdmissaoRescisao::Resultado::Gravado || r == TdmAdmissaoRescisao::Resultado::Demitido);
    }
    static void poeData(ClientDataSet& ds, const char* campo, const QDate& valor) {
        if (valor.isValid()) ds.fieldByName(QString::fromLatin1(campo)).setAsDate(valor);
        else ds.fieldByName(QString::fromLatin1(campo)).clear();
    }

    int linhaDe(int colaborador) {
        return c().scalar(QStringLiteral("SELECT MAX(ColaboradorAdmissaoRescisaoID) FROM ColaboradorAdmissaoRescisao "
                                         "WHERE ColaboradorID = :c"),
                          {{QStringLiteral("c"), colaborador}}).toInt();
    }

    std::unique_ptr<TfrmPrincipal> principal;
    std::unique_ptr<TdmFerias> ferias;
    QDate hoje;
    int cargo = 0;
};

TEST_P(PainelFerias, CountersFollowEveryChangeWithoutAGenerationBetween) {
    // Earlier sessions: B's periods are up to date; C left four years ago
    // with one period; D's were generated a year ago, before its second began.
    const QDate doisAnos = hoje.addYears(-2).addDays(-10);
    const int b = pessoa(QStringLiteral("Bruno"));
    vinculo(b, doisAnos);
    leave::prcAtualizaFeriasColaboradores(c(), empresa, {b}, hoje);
    const int cc = pessoa(QStringLiteral("Carla"));
    const QDate quatroAnos = hoje.addYears(-4).addDays(-10);
    vinculo(cc, quatroAnos, quatroAnos.addMonths(6));
    leave::prcAtualizaFeriasColaboradores(c(), empresa, {cc}, hoje);
    ASSERT_EQ(periodos(cc), 1);
    const int dd = pessoa(QStringLiteral("Davi"));
    vinculo(dd, doisAnos);
    leave::prcAtualizaFeriasColaboradores(c(), empresa, {dd}, hoje.addYears(-1).addDays(-20));
    ASSERT_EQ(periodos(dd), 1);

    // Days passing: D's second and third periods began since; the refresh
    // counts the second, past due, with B's two.
    EXPECT_EQ(painel(), (Contagens{4, 0, 0}));
    EXPECT_EQ(periodos(dd), 3);

    // An admission: the save writes the periods, due a year and ten days ago and ten days ago.
    const int a = pessoa(QStringLiteral("Ana"));
    grava(a, 0, [&](ClientDataSet& ds) {
        poeData(ds, "DataAdmissao", doisAnos);
        poeData(ds, "DataInicioFerias", doisAnos);
        ds.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("M"));
        ds.fieldByName(QStringLiteral("Salario")).setValue(2500.0);
    });
    EXPECT_EQ(periodos(a), 3);
    EXPECT_EQ(painel(), (Contagens{6, 0, 0}));

    // A's counting start moved: one period, due in 40 days (1 to 6 months ahead).
    const QDate novoInicio = hoje.addDays(40).addMonths(-12);
    grava(a, linhaDe(a), [&](ClientDataSet& ds) { poeData(ds, "DataInicioFerias", novoInicio); });
    EXPECT_EQ(periodos(a), 1);
    EXPECT_EQ(painel(), (Contagens{4, 0, 1}));

    // A books the whole period.
    leave::NovoGozo g;
    g.ColaboradorFeriasID = c().scalar(QStringLiteral("SELECT ColaboradorFeriasID FROM ColaboradorFerias WHERE ColaboradorID = :c"),
                                       {{QStringLiteral("c"), a}}).toInt();
    g.DiasConceder = 30;
    leave::DatasGozo pedido;
    pedido.inicio = hoje.addDays(60);
    g.datas = leave::calculaDatasGozo(pedido, 30, leave::Abono::Sem, false);
    g.DataEmissao = g.DataPagamento = hoje;
    leave::insereGozo(c(), g);
    EXPECT_EQ(painel(), (Contagens{4, 0, 0}));

    // B is dismissed yesterday: B's periods no longer count.
    grava(b, linhaDe(b), [&](ClientDataSet& ds) { poeData(ds, "DataRescisao", hoje.addDays(-1)); });
    EXPECT_EQ(painel(), (Contagens{2, 0, 0}));

    // C's termination is taken back: the periods of the years since are written and count.
    grava(cc, linhaDe(cc), [&](ClientDataSet& ds) { poeData(ds, "DataRescisao", QDate()); });
    EXPECT_EQ(periodos(cc), 5);
    EXPECT_EQ(painel(), (Contagens{6, 0, 0}));
    EXPECT_TRUE(ferias->ultimoErroGeraFerias().isEmpty());
}

// A refresh that cannot make its counts shows none: "--", never a zero, the
// overdue picture hidden, and the labels say why; the next good refresh shows
// the counts again. Either the generation before the counts fails (a period
// the database refuses) or the counts themselves (the database out of reach).
TEST_P(PainelFerias, AFailedRefreshShowsNoCountAndSaysWhy) {
    const int a = pessoa(QStringLiteral("A"));
    vinculo(a, hoje.addYears(-3));
    const auto rotulos = [&] {
        QStringList r;
        for (const char* nome : {"lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno"}) {
            const auto* l = principal->painel()->findChild<QLabel*>(QString::fromLatin1(nome));
            r << l->text() + QLatin1Char('|') + l->toolTip();
        }
        return r;
    };
    const QString dica = QStringLiteral("Não foi possível contar as férias agora. O painel tenta de novo na próxima "
                                        "atualização.");
    const QStringList semContagem{QStringLiteral("Vencidas: --|") + dica, QStringLiteral("A vencer em 30 dias: -|") + dica,
                                  QStringLiteral("A vencer em até 6 meses: --|") + dica};
    const Contagens antes = painel();
    EXPECT_GT(antes.vencidas, 0);
    auto* figura = principal->painel()->findChild<QLabel*>(QStringLiteral("imgFeriasVencidas"));

    const int recusado = pessoa(QStringLiteral("Recusado"));
    vinculo(recusado, hoje.addYears(-2));
    const bool pg = c().engine() == Engine::PostgreSQL;
    const ConnectionSettings boa = c().settings();
    const struct {
        const char* nome;
        std::function<void()> falha, volta;
    } casos[] =
        {
            {"a period refused",
             [&] {
        if (pg) {
            c().execute(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN IF NEW.ColaboradorID = "
                                       "%1 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$ LANGUAGE "
                                       "plpgsql")
                            .arg(recusado));
            c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias FOR EACH ROW "
                                       "EXECUTE FUNCTION recusa()"));
        } else {
            c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ColaboradorFerias WHEN "
                                       "NEW.ColaboradorID = %1 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                            .arg(recusado));
        }
             },
             [&] {
        c().execute(QStringLiteral("DROP TRIGGER recusa") + (pg ? QStringLiteral(" ON ColaboradorFerias") : QString()));
        if (pg) c().execute(QStringLiteral("DROP FUNCTION recusa()"));
            }},
      {"the database out of reach",
       [&] {
        ConnectionSettings ruim = boa;
        ruim.database = QStringLiteral("/nao/existe/talvane.db");
        ruim.engine = Engine::SQLite;
        c().forceClose();
        c().setSettings(ruim);
       },
       [&] {
        c().forceClose();
        c().setSettings(boa);
      }},
      };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        k.falha();
        principal->painel()->AtualizarPainelFerias();
        EXPECT_EQ(rotulos(), semContagem);
        EXPECT_TRUE(figura->isHidden());
        k.volta();
        const Contagens depois = painel();
        EXPECT_GE(depois.vencidas, antes.vencidas);
        EXPECT_FALSE(figura->isHidden());
        for (const QString& r : rotulos()) EXPECT_TRUE(r.endsWith(QLatin1Char('|'))) << r.toStdString();
    }
    EXPECT_GT(periodos(recusado), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PainelFerias, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
