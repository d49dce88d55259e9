// The time clock on a company of 10,000 employees with clock codes:
// - a month's punch file (10,000 x 22 working days x 4 punches = 880,000
//   lines) read line by line, matched and stored, against the raw bulk insert
//   of the same rows on the same engine (the target: at least 70 % of the raw
//   rate); then the same file imported again, against the first import (it
//   writes nothing: the target is to take no longer); three rounds, the sides
//   taking turns, medians compared;
// - the same with three months of 22 working days (2,640,000 lines; two rounds), to show that the peak memory
//   of an import does not grow with the file (the peak is taken afresh before
//   each size);
// - the month's file in the import window's preview, and its "Confirmar";
// - the employee list of 10,000 lines matched by code and saved (target 2 s),
//   against writing the same codes without reading or matching, and the list
//   matched by name when no code is known yet;
// - with a year of punches stored (about 10 million rows), the time sheet's
//   employee list first shown and one employee's detail (target 0.5 s each).
// On SQLite and, when a server is given, PostgreSQL.

#include "benchdata.h"
#include "controle.h"
#include "benchsessao.h"
#include "core/data/bulkinsert.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ponto/importacaoPonto.h"
#include "leave/ponto/rotinasPonto.h"
#include "leave/ponto/udmEspelhoPonto.h"
#include "leave/ponto/ufrmImportarHorarios.h"
#include "leave/ponto/ufrmEspelhoPontoColaborador.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void resultado(const QString& nome, Engine e, double figura, double base, const char* alvo, const char* atingido,
               double pico = -1) {
    benchResultado(nome, motorTexto(e), figura, base > 0 ? base : -1, QString::fromLatin1(alvo),
                   qstrcmp(atingido, "-") == 0 ? std::nullopt : std::optional<bool>(qstrcmp(atingido, "yes") == 0),
                   pico >= 0 ? pico : peakMemoryMiB());
}

// Starts the process's peak resident set afresh from what it holds now (Linux:
// /proc/self/clear_refs, after handing freed memory back), so that the peak printed after a step is that
// step's own and not an earlier, larger one's. Where it cannot, the peak stays
// the process's.
void recomecaPico() {
    malloc_trim(0);   // memory freed by earlier steps goes back to the system first
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0) return;
    [[maybe_unused]] const auto n = ::write(fd, "5", 1);
    ::close(fd);
}

QString codigo(int i) { return QStringLiteral("%1").arg(1000 + i); }
QString nome(int i) {
    static const char* const sobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Costa", "Almeida"};
    return QStringLiteral("Colaborador %1 %2").arg(i, 5, 10, QChar('0')).arg(QString::fromLatin1(sobrenomes[i % 8]));
}

// Working days (Monday to Friday) of a month.
std::vector<QDate> diasUteis(int ano, int mes) {
    std::vector<QDate> dias;
    const QDate inicio(ano, mes, 1);
    for (QDate d = inicio; d.month() == mes; d = d.addDays(1))
        if (d.dayOfWeek() <= 5) dias.push_back(d);
    return dias;
}

const QTime kHoras[4] = {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)};

struct ResultadoImportacaoBench {
    qint64 gravados = 0, repetidos = 0;
};

// "--importacao": only the punch files (the month and the three months), for
// repeated runs of the import figures; "--motor=sqlite" or "--motor=pg": one engine.
bool soImportacao = false;

void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const int empresa = int(testdata::empresa(c).nome(QStringLiteral("Relógio Ltda")).cria());
    {
        BulkInsert b(c, QStringLiteral("Colaborador"), {QStringLiteral("EmpresaID"), QStringLiteral("Nome")});
        for (int i = 0; i < empregados; ++i) b.add({empresa, nome(i)});
        b.finish();
    }
    QTemporaryDir dir;

    // ---- the employee list ------------------------------------------------------------------
    {
        QByteArray lista;
        for (int i = 0; i < empregados; ++i) lista += (codigo(i) + QLatin1Char(';') + nome(i) + QLatin1Char('\n')).toUtf8();
        const QString caminho = dir.filePath(QStringLiteral("colaboradores.txt"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(lista);
        f.close();
        auto importaLista = [&] {
            QFile a(caminho);
            a.open(QIODevice::ReadOnly);
            const auto linhas = leave::leListaColaboradores(leave::decodificaArquivoTexto(a.readAll()));
            const leave::CasamentoLista casamento(leave::pessoasDaEmpresa(c, empresa));
            std::vector<std::pair<int, QString>> codigos;
            for (const auto& l : linhas) {
                const int i = casamento.casa(l.codigo, l.nome);
                if (i >= 0) codigos.emplace_back(casamento.pessoas()[size_t(i)].ColaboradorID, l.codigo);
            }
            return std::pair{leave::gravaCodigosPonto(c, empresa, codigos), codigos};
        };
        // First import: no code known yet, every line matched by name.
        Stopwatch porNome;
        const auto [n1, codigos] = importaLista();
        const double tNome = porNome.seconds();
        report(QStringLiteral("employee list matched by name and saved (%1)").arg(n1), tNome);
        resultado(qPrintable(QStringLiteral("Time clock: employee list %1 lines by name").arg(empregados)), engine, tNome, 0, "-", "-");
        // Again: every line matched by its code.
        Stopwatch porCodigo;
        const auto [n2, codigos2] = importaLista();
        const double tCodigo = porCodigo.seconds();
        Stopwatch base;
        leave::gravaCodigosPonto(c, empresa, codigos2);
        const double tBase = base.seconds();
        report(QStringLiteral("employee list matched by code and saved (%1)").arg(n2), tCodigo, QStringLiteral("2 s"));
        resultado(qPrintable(QStringLiteral("Time clock: employee list %1 lines").arg(empregados)), engine, tCodigo, tBase, "<=2 s", tCodigo <= 2.0 ? "yes" : "no");
    }

    // ---- the punch files --------------------------------------------------------------------
    std::vector<int> ids;
    for (qint64 k : testdata::chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
                                     {{QStringLiteral("E"), empresa}}))
        ids.push_back(int(k));
    // The working days of April 2024 (22), and of three months of 22 working days (April, August
    // and December: 66 days, 2,640,000 lines).
    std::vector<QDate> mes = diasUteis(2024, 4), trimestre;
    for (int m : {4, 8, 12})
        for (const QDate& d : diasUteis(2024, m)) trimestre.push_back(d);
    // A file as the clock writes it: per employee, day by day, four punches a day; written in blocks.
    auto escreveArquivo = [&](const QString& nomeArquivo, const std::vector<QDate>& dias) {
        const QString caminho = dir.filePath(nomeArquivo);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        QByteArray bloco;
        for (int i = 0; i < empregados; ++i) {
            const QByteArray cod = codigo(i).toLatin1();
            for (const QDate& d : dias) {
                const QByteArray data = d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
                for (const QTime& h : kHoras) bloco += cod + ';' + data + ';' + h.toString(QStringLiteral("HH:mm")).toLatin1() + '\n';
            }
            if (bloco.size() > (1 << 20)) {
                f.write(bloco);
                bloco.clear();
            }
        }
        f.write(bloco);
        return caminho;
    };
    // Every timed write starts with the log written out: on the server a checkpoint, on SQLite
    // the write-ahead log copied back, so that no figure pays for its predecessor's flushes and
    // a checkpoint the server starts by itself (every ~0.5 GB of log by default) falls on each
    // side alike.
    auto assenta = [&] {
        if (engine == Engine::PostgreSQL) c.execute(QStringLiteral("CHECKPOINT"));
        else c.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    };
    auto limpa = [&] {
        c.execute(QStringLiteral("DELETE FROM ColaboradorPonto"));
        if (engine == Engine::PostgreSQL) c.execute(QStringLiteral("VACUUM ANALYZE ColaboradorPonto"));
    };
    auto brutoDe = [&](const std::vector<QDate>& dias) {
        assenta();
        Stopwatch bruto;
        {
            BulkInsert b(c, QStringLiteral("ColaboradorPonto"),
                         {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
            const QVariant semMotivo(QMetaType(QMetaType::Int));
            for (int id : ids)
                for (const QDate& d : dias)
                    for (const QTime& h : kHoras) b.add({id, d, h, semMotivo});
            b.finish();
        }
        const double t = bruto.seconds();
        limpa();
        return t;
    };
    // The import without its window: read line by line, matched, handed to the store.
    auto importaPontos = [&](const QString& caminho) {
        QFile a(caminho);
        a.open(QIODevice::ReadOnly);
        const leave::CodigosPonto codigos(leave::pessoasDaEmpresa(c, empresa));
        leave::CasadorPontos casador(codigos);
        leave::GravacaoPontos gravacao(c, empresa);
        leave::lePontosArquivo(
            a,
            [&](leave::LinhaPonto&& l) {
                if (const leave::PessoaPonto* p = casador.casa(l)) gravacao.adiciona(l.linha, p->ColaboradorID, l.data, l.horario);
            },
            [&] {
                gravacao.recomeca();
                casador = leave::CasadorPontos(codigos);
            });
        return gravacao.conclui();
    };
    // First import against the raw insert, then the same file again against the first import.
    // The machine's load moves a single timing by tens of per cent, so the sides take turns
    // (`rodadas` rounds, the raw insert first in odd rounds and last in even ones) and the
    // medians are compared.
    auto mede = [&](const std::vector<QDate>& dias, bool comBruto, int rodadas) {
        const qint64 linhas = qint64(empregados) * qint64(dias.size()) * 4;
        const QString caminho = escreveArquivo(QStringLiteral("pontos%1.txt").arg(linhas), dias);
        std::vector<double> brutos, imps, agains;
        ResultadoImportacaoBench r1, r2;
        // The peak of the imports alone: taken afresh before each (the raw insert and the
        // clearing between rounds, SQLite's delete of every row above all, hold memory of their own).
        double pico = 0;
        for (int k = 0; k < rodadas; ++k) {
            const bool brutoAntes = comBruto && k % 2 == 0;
            if (brutoAntes) brutos.push_back(brutoDe(dias));
            assenta();
            recomecaPico();
            Stopwatch imp;
            const auto a = importaPontos(caminho);
            imps.push_back(imp.seconds());
            pico = std::max(pico, peakMemoryMiB());
            r1 = {a.gravados, a.repetidos};
            if (engine == Engine::PostgreSQL) c.execute(QStringLiteral("ANALYZE ColaboradorPonto"));
            assenta();
            recomecaPico();
            Stopwatch again;
            const auto b = importaPontos(caminho);
            agains.push_back(again.seconds());
            pico = std::max(pico, peakMemoryMiB());
            r2 = {b.gravados, b.repetidos};
            limpa();
            if (comBruto && !brutoAntes) brutos.push_back(brutoDe(dias));
            std::printf("  round %d: %sfirst import %.3f s, again %.3f s\n", k + 1,
                        comBruto ? qPrintable(QStringLiteral("raw insert %1 s, ").arg(brutos.back(), 0, 'f', 3)) : "", imps.back(),
                        agains.back());
        }
        const double tImp = mediana(imps), tAgain = mediana(agains);
        if (comBruto) {
            const double tBruto = mediana(brutos);
            std::printf("  raw insert %.0f rows/s, import %.0f rows/s (%lld stored), ratio %.2f (medians of %d)\n", double(linhas) / tBruto,
                        double(linhas) / tImp, static_cast<long long>(r1.gravados), tBruto / tImp, rodadas);
            report(QStringLiteral("punches imported (%1 lines)").arg(linhas), tImp, QStringLiteral(">= 70 % of the raw rate"));
            resultado(QStringLiteral("Time clock: punch import %1 lines").arg(linhas), engine, tImp, tBruto,
                      "<=1.43x baseline (>=70% of raw insert rate)", tImp <= tBruto / 0.7 ? "yes" : "no", pico);
        } else {
            report(QStringLiteral("punches imported (%1 lines, %2 stored)").arg(linhas).arg(r1.gravados), tImp);
            resultado(QStringLiteral("Time clock: punch import %1 lines").arg(linhas), engine, tImp, -1, "-", "-", pico);
        }
        report(QStringLiteral("the same file again (%1 skipped, %2 stored)").arg(r2.repetidos).arg(r2.gravados), tAgain,
               QStringLiteral("<= first import"));
        resultado(QStringLiteral("Time clock: punch re-import %1 lines (baseline: first import)").arg(linhas), engine, tAgain, tImp,
                  "<=1.0x baseline", tAgain <= tImp ? "yes" : "no", pico);
        std::printf("  peak memory of the %lld-line imports %.1f MiB\n", static_cast<long long>(linhas), pico);
        return std::pair{caminho, tImp};
    };
    const auto [caminho, tImpMes] = mede(mes, true, 3);
    mede(trimestre, false, 2);
    if (soImportacao) return;
    importaPontos(caminho);   // the month stored, as the window's "Confirmar" below expects

    // The month's file through the import window: the editable preview, then "&Confirmar"
    // (every punch already stored, so the figure is the window's own work and the check).
    {
        recomecaPico();
        ui::ScriptedMessages msg;
        Sessao sessao;
        sessao.conexao = &c;
        sessao.EmpresaID = empresa;
        TfrmImportarHorarios w(sessao, nullptr);
        Stopwatch previa;
        w.LeArquivo(caminho);
        const double tPrevia = previa.seconds();
        report(QStringLiteral("the file in the import window's preview (%1 rows)")
                   .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsHorarios")->recordCount()),
               tPrevia);
        resultado(QStringLiteral("Time clock: punch file into the import preview (baseline: import)"), engine, tPrevia, tImpMes, "-", "-");
        Stopwatch confirma;
        w.Confirmar();
        const double tConfirma = confirma.seconds();
        report(QStringLiteral("\"Confirmar\" of that preview (all already stored)"), tConfirma);
        resultado(QStringLiteral("Time clock: import window Confirmar, all stored"), engine, tConfirma, -1, "-", "-");
    }

    // ---- a year of punches and the time sheet ------------------------------------------------
    c.execute(QStringLiteral("DELETE FROM ColaboradorPonto"));
    Stopwatch ano;
    {
        BulkInsert b(c, QStringLiteral("ColaboradorPonto"),
                     {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
        const QVariant semMotivo(QMetaType(QMetaType::Int));
        for (int mesDoAno = 1; mesDoAno <= 12; ++mesDoAno) {
            const std::vector<QDate> dias = diasUteis(2024, mesDoAno);
            for (int id : ids)
                for (const QDate& d : dias)
                    for (const QTime& h : kHoras) b.add({id, d, h, semMotivo});
        }
        b.finish();
    }
    const qint64 totalAno = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")).toLongLong();
    report(QStringLiteral("a year of punches stored (%1 rows)").arg(totalAno), ano.seconds());
    if (engine == Engine::PostgreSQL) c.execute(QStringLiteral("VACUUM ANALYZE ColaboradorPonto"));
    else c.execute(QStringLiteral("ANALYZE"));
    // Codes for everyone (the list shows employees with a code).
    {
        std::vector<std::pair<int, QString>> codigos;
        for (size_t i = 0; i < ids.size(); ++i) codigos.emplace_back(ids[i], codigo(int(i)));
        leave::gravaCodigosPonto(c, empresa, codigos);
    }
    c.forceClose();

    BenchSessao principal(db.settings(), empresa);
    {
        ui::ScriptedMessages msg;
        Stopwatch baseLista;
        {
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.CodigoPonto, t.Titulo AS Cargo FROM Colaborador c "
                                                        "LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE c.EmpresaID = :E "
                                                        "AND c.CodigoPonto IS NOT NULL AND c.CodigoPonto <> '' ORDER BY c.Nome"));
            q.bind(QStringLiteral("E"), empresa);
            q.open();
        }
        const double tBaseLista = baseLista.seconds();
        Stopwatch lista;
        TfrmEspelhoPontoColaborador w(dm->sessao, nullptr);
        w.show();
        QApplication::processEvents();
        const double tLista = lista.seconds();
        report(QStringLiteral("time sheet list shown (%1 employees)")
                   .arg(test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->cdsColaborador->recordCount()),
               tLista, QStringLiteral("0.5 s"));
        resultado("Time clock: time sheet list with 10M punches", engine, tLista, tBaseLista, "<=0.5 s", tLista <= 0.5 ? "yes" : "no");

        test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")
            ->cdsColaborador->setRecNo(
                test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->cdsColaborador->recordCount() / 2);
        const int colaborador = test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")
                                    ->cdsColaborador->fieldByName(QStringLiteral("ColaboradorID"))
                                    .asInteger();
        Stopwatch baseDetalhe;
        const auto pontos = leave::fn_RetornaConteudoMapeamento(*dm->sqlConnMSSQL, empresa, colaborador);
        const double tBaseDetalhe = baseDetalhe.seconds();
        Stopwatch detalhe;
        test::controle<QTabWidget>(w, "pgcPadrao")->setCurrentIndex(1);
        QApplication::processEvents();
        const double tDetalhe = detalhe.seconds();
        report(QStringLiteral("one employee's detail (%1 punches, %2 months)")
                   .arg(pontos.size())
                   .arg(test::controle<talvane::TdmEspelhoPonto>(w, "dmEspelhoPonto")->cdsMeses->recordCount()),
               tDetalhe, QStringLiteral("0.5 s"));
        resultado("Time clock: employee detail with 10M punches", engine, tDetalhe, tBaseDetalhe, "<=0.5 s",
                  tDetalhe <= 0.5 ? "yes" : "no");
        Stopwatch espelho;
        test::controle<QTabWidget>(w, "pgcDetalhe")->setCurrentIndex(1);
        QApplication::processEvents();
        report(QStringLiteral("one month's day grid"), espelho.seconds());
    }
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    QString motor;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--importacao")) soImportacao = true;
        else if (a.startsWith(QLatin1String("--motor="))) motor = a.mid(8);
    }
    return benchJanelas(
        argc, argv,
        [&](Engine e) {
            if (motor.isEmpty() || motor == motorTexto(e)) run(e, empregados);
        },
        true);
}
