// A large punch file through the import window ("Importar pontos"), on a
// company of 2,000 employees with clock codes: files of 50 MB and 250 MB (the
// bound is 256 MB) of valid lines as the clock writes them (per month, per
// employee, four punches a working day), each read into the window's preview
// with its progress box up, against the bare line reader over the same file
// (the floor: reading and splitting the lines, nothing kept). The figure is
// the time; the peak memory of each size is taken afresh before it
// (/proc/self/clear_refs) and printed beside the file's size, so the two sizes
// show how memory follows the file. The smallest file is then stored
// ("&Confirmar": the preview's punches and the rest read from the file again). Then the 250 MB file once more, with
// "Cancelar" pressed on the progress box after a second: the time from the
// press to the window being free again (target 0.5 s).
// Sizes in MB as arguments ("50 250" by default); "--motor=sqlite" or
// "--motor=pg": one engine.

#include "benchdata.h"
#include "benchsessao.h"
#include "controle.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ponto/importacaoPonto.h"
#include "leave/ponto/ufrmImportarHorarios.h"
#include "testdata.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

constexpr int kEmpregados = 2000;

// The peak resident set started afresh from what the process holds now (freed
// memory handed back first), so that the peak after a step is that step's own.
void recomecaPicoArquivo() {
    malloc_trim(0);
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0) return;
    [[maybe_unused]] const auto n = ::write(fd, "5", 1);
    ::close(fd);
}

// Resident memory now, in MiB.
double residenteMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A file of about `megas` MB as the clock writes it: month after month, each
// employee's punches of the month's working days together.
QString escreveArquivo(const QString& caminho, qint64 megas, qint64* linhas) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    const qint64 alvo = megas << 20;
    const char* const horas[] = {"08:00", "12:00", "13:00", "17:00"};
    qint64 escritos = 0;
    *linhas = 0;
    QByteArray bloco;
    for (QDate mes(2015, 1, 1); escritos + bloco.size() < alvo; mes = mes.addMonths(1)) {
        std::vector<QByteArray> dias;
        for (QDate d = mes; d.month() == mes.month(); d = d.addDays(1))
            if (d.dayOfWeek() <= 5) dias.push_back(d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1());
        for (int i = 0; i < kEmpregados && escritos + bloco.size() < alvo; ++i) {
            const QByteArray cod = QByteArray::number(1000 + i);
            for (const QByteArray& dia : dias)
                for (const char* h : horas) {
                    bloco += cod + ';' + dia + ';' + h + '\n';
                    ++*linhas;
                }
            if (bloco.size() > (1 << 20)) {
                escritos += f.write(bloco);
                bloco.clear();
            }
        }
    }
    f.write(bloco);
    return caminho;
}

// The import window's own command, the file chosen in the (scripted) dialog;
// `aoMostrar` runs once the progress box is up.
double importaPelaJanela(TfrmImportarHorarios& w, ui::ScriptedMessages& msg, const QString& caminho, int* linhasPrevia,
                         const std::function<void(QProgressDialog*)>& aoMostrar = {}) {
    msg.files.enqueue(caminho);
    QTimer olha;
    olha.setInterval(20);
    QObject::connect(&olha, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* caixa = qobject_cast<QProgressDialog*>(t); caixa && caixa->isVisible()) {
                olha.stop();
                if (aoMostrar) aoMostrar(caixa);
                return;
            }
    });
    olha.start();
    Stopwatch relogio;
    test::controle<QAction>(w, "actImportar")->trigger();
    const double t = relogio.seconds();
    *linhasPrevia = test::controle<ClientDataSet>(w, "cdsHorarios")->recordCount();
    return t;
}

std::vector<qint64> tamanhos = {50, 250};
QString soMotor;

void run(Engine engine) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", kEmpregados);
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const int empresa = int(testdata::empresa(c).nome(QStringLiteral("Relógio Ltda")).cria());
    {
        BulkInsert b(c, QStringLiteral("Colaborador"),
                     {QStringLiteral("EmpresaID"), QStringLiteral("Nome"), QStringLiteral("CodigoPonto")});
        for (int i = 0; i < kEmpregados; ++i)
            b.add({empresa, QStringLiteral("Colaborador %1").arg(i, 5, 10, QChar('0')), QString::number(1000 + i)});
        b.finish();
    }
    QTemporaryDir dir;
    Sessao sessao;
    sessao.conexao = &c;
    sessao.EmpresaID = empresa;
    QString maior;
    for (const qint64 megas : tamanhos) {
        qint64 linhas = 0;
        const QString caminho = escreveArquivo(dir.filePath(QStringLiteral("pontos%1.txt").arg(megas)), megas, &linhas);
        const double tamanho = double(QFile(caminho).size()) / (1 << 20);
        // The floor: every line read and split, nothing kept.
        recomecaPicoArquivo();
        Stopwatch base;
        {
            QFile a(caminho);
            a.open(QIODevice::ReadOnly);
            leave::lePontosArquivo(a, [](leave::LinhaPonto&&) {}, {});
        }
        const double tBase = base.seconds();
        const double picoBase = peakMemoryMiB();

        ui::ScriptedMessages msg;
        TfrmImportarHorarios w(sessao, nullptr);
        w.show();
        QApplication::processEvents();
        const double antes = residenteMiB();
        recomecaPicoArquivo();
        int previa = 0;
        const double t = importaPelaJanela(w, msg, caminho, &previa);
        const double pico = peakMemoryMiB();
        std::printf("  %.0f MB file, %lld lines: preview of %d rows\n", tamanho, static_cast<long long>(linhas), previa);
        report(QStringLiteral("the file into the import window's preview"), t);
        std::printf("  peak memory %.0f MiB (%.0f MiB before; bare reader's peak %.0f MiB)\n", pico, antes, picoBase);
        benchResultado(
            QStringLiteral("Time clock: %1 MB punch file into the import window (baseline: bare reader)").arg(megas),
            motorTexto(engine), t, tBase, QStringLiteral("-"), std::nullopt, pico);
        maior = caminho;
        // "&Confirmar" of the smallest file: every punch stored (the preview's and the rest read
        // from the file again), with the window's checks and its progress.
        if (megas == tamanhos.front()) {
            recomecaPicoArquivo();
            Stopwatch confirma;
            test::controle<QPushButton>(w, "btnConfirmar")->click();
            const double tConfirma = confirma.seconds();
            const double picoConfirma = peakMemoryMiB();
            const qint64 gravados = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")).toLongLong();
            report(QStringLiteral("\"Confirmar\": %1 punches stored").arg(gravados), tConfirma);
            std::printf("  peak memory %.0f MiB\n", picoConfirma);
            benchResultado(QStringLiteral("Time clock: %1 MB punch file stored by the import window's Confirmar").arg(megas),
                           motorTexto(engine), tConfirma, -1, QStringLiteral("-"), std::nullopt, picoConfirma);
            c.execute(QStringLiteral("DELETE FROM ColaboradorPonto"));
        }
    }

    // "Cancelar" a second after the box shows: how soon the window is free again.
    if (!maior.isEmpty()) {
        ui::ScriptedMessages msg;
        TfrmImportarHorarios w(sessao, nullptr);
        w.show();
        QApplication::processEvents();
        recomecaPicoArquivo();
        Stopwatch desdeOClique;
        bool clicado = false;
        int previa = 0;
        importaPelaJanela(w, msg, maior, &previa, [&](QProgressDialog* caixa) {
            QTimer::singleShot(1000, caixa, [&, caixa] {
                if (auto* b = caixa->findChild<QPushButton*>()) {
                    desdeOClique = Stopwatch();
                    clicado = true;
                    b->click();
                }
            });
        });
        const double t = desdeOClique.seconds();
        if (clicado) {
            report(QStringLiteral("\"Cancelar\" pressed to the window free (%1 rows kept)").arg(previa), t,
                   QStringLiteral("0.5 s"));
            benchResultado(QStringLiteral("Time clock: punch file import cancelled, press to window free"),
                           motorTexto(engine), t, -1, QStringLiteral("<=0.5 s"), t <= 0.5, peakMemoryMiB());
        } else {
            std::printf("  the file was read before \"Cancelar\" could be pressed\n");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<qint64> pedidos;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--motor="))) soMotor = a.mid(8);
        else if (a.toLongLong() > 0) pedidos.push_back(std::min<qint64>(a.toLongLong(), 255));
    }
    if (!pedidos.empty()) tamanhos = pedidos;
    return benchJanelas(argc, argv, [&](Engine e) {
        if (soMotor.isEmpty() || soMotor == motorTexto(e)) run(e);
    });
}
