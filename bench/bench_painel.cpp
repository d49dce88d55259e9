// Sign-in of a company with 10,000 employees: the default data written after
// sign-in, the first-access copy of a new company, and the full dashboard
// refresh (the window's routines and the plain counting functions). The main
// window should be shown, dashboard filled, within 1 s of the sign-in's Confirm.
//
//   bench_painel [employees] [picture.png]   also saves a picture of the filled dashboard
//
// PostgreSQL is measured too when TALVANE_BENCH_PG_SERVER is set.

#include "benchcompany.h"
#include "benchdata.h"

#include "core/data/connection.h"
#include "shell/DadosPadrao.h"
#include "shell/painel.h"
#include "shell/ufraPainel.h"
#include "shell/ufrmConfigInicial.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrincipal.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/Utils.h"
#include "testdata.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/udmFerias.h"
#include "session/udm.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

void mede(Engine engine, int n, const QString& figura) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", n);
    BenchDatabase db(engine);
    Stopwatch g;
    const BenchCompany empresa = createBenchCompany(db.conn(), n, QDate::currentDate());
    bench::report(QStringLiteral("generate company (%1 employees, %2 rows)").arg(n).arg(empresa.linhas), g.seconds());
    db.conn().forceClose();

    // The vacation periods earlier sessions generated: a database in use has
    // them, so the sign-in below regenerates nothing new.
    {
        Stopwatch v;
        const int periodos = leave::prcAtualizaFeriasEmpresa(db.conn(), empresa.empresaId, QDate::currentDate());
        bench::report(QStringLiteral("vacation periods of earlier sessions (%1 created)").arg(periodos), v.seconds());
    }
    // An administrator of the company, with every command.
    {
        data::SqlConnection& c0 = db.conn();
        c0.ensureOpen();
        const qint64 grupo = testdata::grupoAcesso(c0, empresa.empresaId).nome(QStringLiteral("Administradores")).cria();
        c0.execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                  "SELECT :g, ItemID, CASE WHEN CampoLogico = TRUE THEN 1 ELSE 4 END FROM Item"),
                   {{QStringLiteral("g"), grupo}});
        const QVariant primeiro = c0.scalar(QStringLiteral("SELECT MIN(ColaboradorID) FROM Colaborador WHERE EmpresaID = :e"),
                                            {{QStringLiteral("e"), empresa.empresaId}});
        testdata::usuario(c0, empresa.empresaId, primeiro, grupo)
            .nome(QStringLiteral("Administrador"))
            .email(QStringLiteral("adm@bench.com"))
            .senha(HashSenha(QStringLiteral("Bench-123")))
            .ativo(true)
            .cria();
        c0.forceClose();
    }

    Tdm modulo(db.settings(), data::ConnectionSettings(Engine::MySQL));
    data::SqlConnection& c = *modulo.sqlConnMSSQL;

    TfrmPrincipal principal(modulo);
    principal.resize(940, 560);

    // As the program starts: the main window is shown, and right after it
    // paints it asks for the sign-in. Timed from the user's Confirm (password
    // check included) to the main window shown with the dashboard filled:
    // rights, user list, update state, the domain data modules, the dashboard
    // and the default data.
    ui::ScriptedMessages respostas;
    double confirmar = 0;
    bool confirmado = false;
    Stopwatch pronto;
    respostas.dialogs[QStringLiteral("frmLogin")] = [&](QDialog* d) {
        auto* l = static_cast<TfrmLogin*>(d);
        l->findChild<QLineEdit*>(QStringLiteral("edtEmail"))->setText(QStringLiteral("adm@bench.com"));
        l->findChild<QLineEdit*>(QStringLiteral("edtSenha"))->setText(QStringLiteral("Bench-123"));
        pronto = Stopwatch();
        l->btnConfirmarClick();
        confirmar = pronto.seconds();
        confirmado = true;
        return l->result();
    };
    principal.show();
    // The sign-in runs from the event loop; the call that ran it returns once
    // the start-up is over. Then the window paints the filled dashboard.
    while (!confirmado) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const double depois = pronto.seconds();
    if (!principal.isVisible() || !modulo.EmpresaID)
        std::printf("  sign-in failed: %s\n", respostas.texts().join(" | ").toUtf8().constData());
    bench::report(QStringLiteral("sign-in Confirm alone (password hash check, log)"), confirmar);
    bench::report(QStringLiteral("Confirm to main window shown, dashboard filled"), depois, QStringLiteral("< 1 s"));
    Stopwatch d;
    principal.painel()->AtualizarPainel();
    const double atualizar = d.seconds();
    bench::report(QStringLiteral("AtualizarPainel (full dashboard refresh)"), atualizar);
    const QString motor = motorTexto(engine);
    benchResultado(QStringLiteral("Sign-in Confirm to dashboard shown, %1 employees").arg(n), motor, depois, -1, QStringLiteral("< 1 s"),
                   depois < 1.0, peakMemoryMiB());
    benchResultado(QStringLiteral("Dashboard refresh, %1 employees").arg(n), motor, atualizar, -1, QString(), std::nullopt,
                   peakMemoryMiB());

    Stopwatch s2;
    CriarTiposOcorrenciaPadrao(c, empresa.empresaId);
    CriarItensFolhaExemplo(c, empresa.empresaId);
    bench::report(QStringLiteral("default data after sign-in (later starts)"), s2.seconds());

    const QDateTime agora = modulo.DataHoraServidor();
    const int e = empresa.empresaId;
    struct Conta { const char* nome; std::function<QString()> f; };
    const Conta contas[] = {
        {"contaColaboradores", [&] { auto r = painel::contaColaboradores(c, e, agora); return QStringLiteral("%1 %2 %3 %4").arg(r.admitidos).arg(r.demitidos30).arg(r.experiencia45).arg(r.experiencia90); }},
        {"contaAvaliacoes", [&] { auto r = painel::contaAvaliacoes(c, e, agora); return QStringLiteral("%1 %2").arg(r.emAndamento).arg(r.aplicadas30); }},
        {"contaAniversarios", [&] { auto r = painel::contaAniversarios(c, e, agora); return QStringLiteral("%1 %2").arg(r.aniversariantes7).arg(r.empresa7); }},
        {"contaEstoque", [&] { auto r = painel::contaEstoque(c, e, agora); return QStringLiteral("%1 %2").arg(r.abaixoMinimo).arg(r.movimentacao7); }},
        {"contaOcorrencias", [&] { auto r = painel::contaOcorrencias(c, e, agora); return QStringLiteral("%1 %2").arg(r.ocorrencias7).arg(r.ocorrencias30); }},
        {"contaEventos (30 days)", [&] { auto r = painel::contaEventos(c, e, agora); return QStringLiteral("%1 %2 %3").arg(r.hoje).arg(r.ate7).arg(r.ate30); }},
        {"contaExames", [&] { auto r = painel::contaExames(c, e, agora); return QStringLiteral("%1 %2 %3").arg(r.aVencer30).arg(r.vencidos).arg(r.renovados30); }},
        {"contaEquipes", [&] { auto r = painel::contaEquipes(c, e); return QStringLiteral("%1 %2").arg(r.equipes).arg(r.semEquipe); }},
    };
    Stopwatch todas;
    for (const Conta& k : contas) {
        Stopwatch t;
        const QString valores = k.f();
        bench::report(QStringLiteral("  %1 = %2").arg(QString::fromLatin1(k.nome), valores), t.seconds());
    }
    bench::report(QStringLiteral("all counting functions"), todas.seconds());

    // First access of a new company of the same database.
    const qint64 nova = testdata::empresa(c)
                            .nome(QStringLiteral("Nova"))
                            .razaoSocial(QStringLiteral("Nova"))
                            .primeiroAcesso(true)
                            .mercado(QStringLiteral("E"))
                            .mercadoTipo(QStringLiteral("P"))
                            .afiliado(true)
                            .cria();
    Stopwatch p;
    const QList<int> familias = ConfiguraCargosFuncoes(c, int(nova));
    bench::report(QStringLiteral("first access (%1 template families)").arg(familias.size()), p.seconds());

    if (!figura.isEmpty()) {
        QApplication::processEvents();
        principal.grab().save(figura);
        std::printf("  dashboard saved to %s\n", figura.toUtf8().constData());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // bench_painel [employees] [picture.png]
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const QString figura = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    mede(Engine::SQLite, n, figura);
    if (BenchDatabase::postgresAvailable()) mede(Engine::PostgreSQL, n, QString());
    return 0;
}
