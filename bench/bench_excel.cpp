// Excel export of a large grid: 100,000 rows of 10 columns (numbers, texts,
// dates, Booleans) written to .xlsx. Prints the time of the export alone (wall
// and CPU, median of three) and the peak memory of the process.
// Usage: bench_excel [rows]

#include "benchdata.h"
#include "core/data/clientdataset.h"
#include "core/export/excelexport.h"
#include "core/ui/scriptedmessages.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <sys/resource.h>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;
using talvane::excel::GridColumn;

namespace {

double cpuMs() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

long peakKiB() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss; // kilobytes on Linux
}

const char* const kFirst[] = {"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gisele", "Hugo", "Íris", "João"};
const char* const kLast[] = {"Silva", "Souza", "Conceição", "Oliveira", "Pereira", "Araújo", "Gonçalves", "Lima"};
const char* const kRoles[] = {"Analista de Sistemas", "Assistente Administrativo", "Gerente de Vendas",
                              "Auxiliar de Produção", "Coordenadora de RH", "Técnico de Manutenção"};
const char* const kDepts[] = {"Tecnologia", "Administração", "Comercial", "Produção", "Recursos Humanos"};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    ClientDataSet ds;
    ds.addField("ColaboradorID", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 100);
    ds.addField("CPF", FieldType::String, 14);
    ds.addField("Admissao", FieldType::Date);
    ds.addField("Salario", FieldType::Float);
    ds.addField("Cargo", FieldType::String, 60);
    ds.addField("Departamento", FieldType::String, 60);
    ds.addField("Ativo", FieldType::Boolean);
    ds.addField("HorasMes", FieldType::Float);
    ds.addField("Observacao", FieldType::String, 200);
    ds.createDataSet();

    QElapsedTimer t;
    t.start();
    const QDate base(2000, 1, 3);
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.field(0)->setValue(i + 1);
        ds.field(1)->setValue(QString::fromUtf8(kFirst[i % 10]) + QLatin1Char(' ') +
                              QString::fromUtf8(kLast[(i / 10) % 8]) + QLatin1Char(' ') + QString::number(i));
        ds.field(2)->setValue(QStringLiteral("%1.%2.%3-%4")
                                  .arg(100 + i % 900)
                                  .arg(200 + (i / 7) % 800)
                                  .arg(300 + (i / 13) % 700)
                                  .arg(i % 97, 2, 10, QLatin1Char('0')));
        ds.field(3)->setValue(base.addDays(i % 9000));
        ds.field(4)->setValue(1320.0 + (i % 5000) * 3.17);
        ds.field(5)->setValue(QString::fromUtf8(kRoles[i % 6]));
        ds.field(6)->setValue(QString::fromUtf8(kDepts[i % 5]));
        ds.field(7)->setValue(i % 9 != 0);
        ds.field(8)->setValue(i % 11 == 0 ? QVariant() : QVariant(160.0 + (i % 40) * 0.5));
        ds.field(9)->setValue(i % 4 == 0 ? QVariant() : QVariant(QStringLiteral("Observação do registro %1").arg(i)));
        ds.post();
    }
    ds.first();
    const double buildMs = t.elapsed();
    const long rssBuilt = peakKiB();

    QList<GridColumn> columns;
    const char* const titles[] = {"Código", "Nome", "CPF", "Admissão", "Salário",
                                  "Cargo", "Departamento", "Ativo", "Horas/mês", "Observação"};
    for (int c = 0; c < 10; ++c)
        columns.append({ds.field(c)->fieldName(), QString::fromUtf8(titles[c]), true});

    // Three exports of the same grid; the median is the figure (the machine
    // may be busy with other work).
    QTemporaryDir dir;
    talvane::ui::ScriptedMessages msgs;
    std::vector<double> wall, cpu;
    bool ok = true;
    qint64 size = 0;
    for (int run = 0; run < 3 && ok; ++run) {
        const QString file = dir.filePath(QStringLiteral("bench%1.xlsx").arg(run));
        msgs.files.enqueue(file);
        const double cpu0 = cpuMs();
        t.restart();
        ok = ExportarGridParaExcel(columns, &ds);
        wall.push_back(double(t.elapsed()));
        cpu.push_back(cpuMs() - cpu0);
        size = QFileInfo(file).size();
        QFile::remove(file);
    }
    const long rssAfter = peakKiB();
    if (!ok) {
        std::printf("bench_excel: export FAILED: %s\n", qPrintable(msgs.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());

    std::printf("Excel export, %d rows x %d columns (in-memory dataset built in %.1f s)\n", rows, int(columns.size()),
                buildMs / 1000.0);
    talvane::bench::report(QStringLiteral("export to .xlsx, median of 3 (%1..%2 s, CPU %3 s)")
                               .arg(wall[0] / 1000.0, 0, 'f', 2)
                               .arg(wall[2] / 1000.0, 0, 'f', 2)
                               .arg(cpu[1] / 1000.0, 0, 'f', 2),
                           wall[1] / 1000.0, QStringLiteral("< 2 s"));
    std::printf("  peak memory %.1f MiB (%.1f MiB with the dataset loaded, before exporting)\n", rssAfter / 1024.0,
                rssBuilt / 1024.0);
    std::printf("  file size %.1f MiB\n", size / (1024.0 * 1024.0));
    return 0;
}
