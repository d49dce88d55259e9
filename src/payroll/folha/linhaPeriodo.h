#pragma once
// The period row of the payroll report windows: "Data Início" and "Data
// Término" date boxes (dd/MM/yyyy, with a calendar), each after its label, in
// one row that ends in a stretch.

#include <QDate>
#include <QString>

class QDateEdit;
class QHBoxLayout;
class QWidget;

namespace talvane::payroll {

struct LinhaPeriodo {
    QDateEdit* edtDataInicio = nullptr;
    QDateEdit* edtDataTermino = nullptr;
    QHBoxLayout* linha = nullptr;
};

// `sufixo` ends both labels (":" in most windows).
LinhaPeriodo linhaPeriodo(QWidget* pai, const QDate& inicio, const QDate& termino, const QString& sufixo = QStringLiteral(":"));

} // namespace talvane::payroll
