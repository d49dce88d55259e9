#pragma once
// The company report ("Relatório da Empresa") and the frame the company's
// reports share: the logo header and the maker's footer on every page.

#include "core/report/document.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace talvane::report {
class BandedReport;
}

namespace talvane::people {

// Page header (the logo and the rule of ImprimeCabecalhoRelatorio, then the
// title centred under them) and page footer (ImprimeRodapeRelatorio) of a
// banded report; the body runs between them.
void molduraRelatorio(report::BandedReport& r, const QImage& logo, const QString& titulo);
// Where a report's title band starts its first line (cm from the paper's top).
constexpr double kTopoCorpoRelatorio = 4.3;

struct DadosRelatorioEmpresa {
    QString NomeFantasia;            // the report's parameter
    QVariantMap empresa;             // the company row by column name
    QString estado;                  // names of EstadoID and CidadeID
    QString cidade;
    // One entry per bank account: bank, branch office, account, note.
    QList<QStringList> bancos;
    QImage logo;                     // empty: no logo
};

report::Document geraRelatorioEmpresa(const DadosRelatorioEmpresa& dados);

} // namespace talvane::people
