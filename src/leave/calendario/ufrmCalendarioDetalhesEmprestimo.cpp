/*
 * Shows one loan instalment with the employee's name and photo, the amount, the payment state and
 * the notes. The constructor reads a single row by instalment id and turns its columns into text,
 * so nothing on the window is bound to a dataset and no later change to the row appears. The one
 * branch in it is whether a payment date exists.
 */
#include "leave/calendario/ufrmCalendarioDetalhesEmprestimo.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/detalhesCalendario.h"
#include "leave/calendario/udmCalendarioDetalhes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::detalhe;

// ---- Detalhes do Empréstimo --------------------------------------------------------------

TfrmCalendarioDetalhesEmprestimo::TfrmCalendarioDetalhesEmprestimo(Sessao& sessao, QWidget* owner, const QDate&, int parcelaID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalhesEmprestimo"));
    setWindowTitle(QStringLiteral("Detalhes do Empréstimo"));
    // The row holds the instalment's columns together with the employee's name and photo, so no
    // second lookup is needed.
    const leave::detalhe::Linha val = leave::detalhe::parcela(sessao, parcelaID);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = titulo(this, val("Titulo").toString(), QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    auto* meio = new QHBoxLayout;
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    lblDescricao = ui::rotulo(this, val("Descricao").toString(), QStringLiteral("lblDescricao"));
    // The mask groups thousands and fixes two decimals; the 0 before the decimal point keeps a
    // leading digit for amounts below 1. An empty Valor converts to 0 and is shown as a zero
    // amount.
    lblValor = ui::rotulo(this, QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), val("Valor").toDouble()),
                          QStringLiteral("lblValor"));
    // There is no separate paid flag: an empty DataPagamento converts to an invalid QDate, and
    // that is what selects the "not yet paid" text. A valid date is written out in words instead.
    const QDate pago = val("DataPagamento").toDate();
    lblPago = ui::rotulo(this, pago.isValid() ? DataPorExtenso(pago) : QStringLiteral("Ainda não foi pago."), QStringLiteral("lblPago"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(QStringLiteral("Descrição"), lblDescricao);
    form->addRow(QStringLiteral("Valor"), lblValor);
    form->addRow(QStringLiteral("Pago dia"), lblPago);
    meio->addLayout(form, 1);
    raiz->addLayout(meio);
    raiz->addWidget(new QLabel(QStringLiteral("Observações"), this));
    memObs = new QPlainTextEdit(val("Obs").toString(), this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    // The notes take the spare height; the rows above keep their natural size.
    raiz->addWidget(memObs, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(520, 400);
}

} // namespace talvane
