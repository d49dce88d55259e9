/*
 * Edits the company's tolerance, shown as hh:mm and kept in minutes: the constructor loads it into
 * lido_, and Confirmar writes it back only if it differs.
 */
#include "leave/ponto/ufrmLimiteHoras.h"

#include "core/ui/comando.h"
#include "core/data/field.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/ponto/espelhoPonto.h"
#include "leave/ponto/rotinasPonto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmLimiteHoras::TfrmLimiteHoras(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmLimiteHoras"));
    setWindowTitle(QStringLiteral("Alterar o Limite de Tolerância"));
    edtLimite = new QLineEdit(this);
    edtLimite->setObjectName(QStringLiteral("edtLimite"));
    // Only the first digit is required by this mask, so an incomplete time can still reach
    // Confirmar.
    edtLimite->setInputMask(QStringLiteral("90:00;_"));
    // Stays in the field if the read below fails.
    edtLimite->setText(QStringLiteral("00:10"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Tolerância para horas extras e falta."), this));
    v->addWidget(edtLimite);
    v->addLayout(ui::linhaBotoes({btnConfirmar}));
    ui::aoClicar(btnConfirmar, access::Tag::Salva, [this] { Confirmar(); });
    ui::executa([this] {
        lido_ = leave::leLimiteHoras(sessao_, sessao_.EmpresaID);
        // A negative lido_ shows the default but is kept as it is, so confirming that default
        // still stores it.
        edtLimite->setText(leave::textoHoras(lido_ < 0 ? leave::kLimitePadrao : lido_));
    });
}

bool TfrmLimiteHoras::Confirmar() {
    const int minutos = leave::minutosDeTexto(edtLimite->text());
    if (minutos < 0) {
        ui::showWarning(QStringLiteral("Informe a tolerância como hh:mm."));
        edtLimite->setFocus();
        return false;
    }
    // Nothing changed, so the window closes without a write.
    if (minutos == lido_) {
        accept();
        return true;
    }
    const bool feito = ui::executa([&] {
        leave::gravaLimiteHoras(sessao_, sessao_.EmpresaID, minutos);
    });
    // After a failed write the window stays open with the typed value.
    if (feito) accept();
    return feito;
}

} // namespace talvane
