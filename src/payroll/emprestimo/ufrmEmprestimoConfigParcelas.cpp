/*
 * Collects the settings for a series of instalments and writes the series to the loan selected in
 * the owner window. The constructor builds the form; Aplicar packs the fields into a
 * ConfigParcelas, has it checked, and passes what geraParcelas makes of it to insereParcelas. A
 * refusal, from the check or from the write, shows its message and moves the focus to a field, and
 * the dialog stays open for another try.
 */
#include "payroll/emprestimo/ufrmEmprestimoConfigParcelas.h"

#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "payroll/emprestimo/emprestimo.h"
#include "payroll/emprestimo/ufrmGestaoEmprestimo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvane {

TfrmEmprestimoConfigParcelas::TfrmEmprestimoConfigParcelas(Sessao& sessao, TfrmGestaoEmprestimo* owner)
    : ui::TfrmBase(sessao, owner), janela_(owner) {
    setObjectName(QStringLiteral("frmEmprestimoConfigParcelas"));
    setWindowTitle(QStringLiteral("Configuração de Parcelas"));
    // Both suggested dates start from the server's day, so a workstation with a wrong clock does
    // not shift them.
    const QDate hoje = dataHoraServidor(sessao_).date();
    auto* form = new QFormLayout;
    // Up to nine digits and nothing else: no sign, separator or cents. The largest entry,
    // 999999999, still fits a 32-bit integer.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    const auto data = [this, hoje](const char* nome) {
        auto* d = new ui::SeletorData(hoje, this);
        d->setObjectName(QLatin1String(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    const auto texto = [this, digitos](const char* nome, const QString& inicial) {
        auto* e = new QLineEdit(inicial, this);
        e->setObjectName(QLatin1String(nome));
        e->setValidator(digitos);
        return e;
    };
    edtValorParcela = texto("edtValorParcela", QString());
    dtpIniciarEm = data("dtpIniciarEm");
    edtQtdParcelas = texto("edtQtdParcelas", QStringLiteral("10"));
    chkEntrada = new QCheckBox(QStringLiteral("Considerar Valor de Entrada?"), this);
    chkEntrada->setObjectName(QStringLiteral("chkEntrada"));
    edtValorEntrada = texto("edtValorEntrada", QString());
    dtpDataEntrada = data("dtpDataEntrada");
    form->addRow(QStringLiteral("Valor da Parcela:"), edtValorParcela);
    form->addRow(QStringLiteral("Iniciar em:"), dtpIniciarEm);
    form->addRow(QStringLiteral("Qtd. Parcelas:"), edtQtdParcelas);
    form->addRow(chkEntrada);
    form->addRow(QStringLiteral("Valor da Entrada:"), edtValorEntrada);
    form->addRow(QStringLiteral("Data da Entrada:"), dtpDataEntrada);
    btnAplicar = ui::botao(this, QStringLiteral("&Aplicar"), QStringLiteral("btnAplicar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(ui::linhaBotoes({btnAplicar, btnCancelar}));
    // Writes the generated instalments.
    ui::aoClicar(btnAplicar, access::Tag::Inclui, [this] {
        if (Aplicar()) accept();
    });
    ui::fechaAoClicar(btnCancelar, this);
}

bool TfrmEmprestimoConfigParcelas::Aplicar() {
    payroll::ConfigParcelas c;
    c.considerarEntrada = chkEntrada->isChecked();
    c.valorEntrada = edtValorEntrada->text();
    c.dataEntrada = dtpDataEntrada->date();
    c.valorParcela = edtValorParcela->text();
    c.quantidade = edtQtdParcelas->text();
    c.inicio = dtpIniciarEm->date();
    const auto atencao = [](const QString& t) { ui::messages().show(QStringLiteral("Atenção"), t, ui::Icon::Information); };
    if (const std::optional<data::Recusa> r = payroll::verificaConfigParcelas(c)) {
        atencao(r->texto);
        // campo is looked up as an object name, so the names given in the constructor must match
        // those verificaConfigParcelas returns.
        if (auto* w = findChild<QWidget*>(r->campo)) w->setFocus();
        return false;
    }
    const int emprestimo = janela_->emprestimoAtual();
    // The new rows need a stored loan to belong to; the owner window saves it before opening this
    // dialog.
    if (emprestimo <= 0) return false;
    // Kept outside the lambda because there are two ways to fail: ok is false when the work itself
    // broke off, while recusa is filled when insereParcelas refused the instalments.
    std::optional<data::Recusa> recusa;
    const bool ok = ui::executa([&] {
        recusa = payroll::insereParcelas(sessao_, emprestimo, payroll::geraParcelas(c), dataHoraServidor(sessao_));
    }, ui::Ampulheta::Sim);
    if (!ok) return false;
    if (recusa) {
        atencao(recusa->texto);
        (c.considerarEntrada && c.valorEntrada.trimmed().toDouble() <= 0 ? edtValorEntrada : edtValorParcela)->setFocus();
        return false;
    }
    return true;
}

} // namespace talvane
