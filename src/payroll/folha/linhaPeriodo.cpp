/*
 * Builds both date boxes and their labels as children of `pai` and hands back raw pointers.
 */
#include "payroll/folha/linhaPeriodo.h"

#include "core/ui/seletordata.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace talvane::payroll {

LinhaPeriodo linhaPeriodo(QWidget* pai, const QDate& inicio, const QDate& termino, const QString& sufixo) {
    LinhaPeriodo r;
    r.edtDataInicio = new ui::SeletorData(inicio, pai);
    r.edtDataInicio->setObjectName(QStringLiteral("edtDataInicio"));
    r.edtDataTermino = new ui::SeletorData(termino, pai);
    r.edtDataTermino->setObjectName(QStringLiteral("edtDataTermino"));
    // The layout has no parent yet: the caller must insert it in a layout of `pai`, to which the
    // widgets already belong.
    r.linha = new QHBoxLayout;
    // One pass per box keeps format and calendar equal.
    for (auto [rotulo, d] : {std::pair{QStringLiteral("Data Início"), r.edtDataInicio},
                             std::pair{QStringLiteral("Data Término"), r.edtDataTermino}}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        r.linha->addWidget(new QLabel(rotulo + sufixo, pai));
        r.linha->addWidget(d);
    }
    r.linha->addStretch();
    return r;
}

} // namespace talvane::payroll
