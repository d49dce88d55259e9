#include "payroll/beneficio/ufrmBeneficioInserir.h"
#include "payroll/pecas.h"

#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/mudanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

namespace {

QLineEdit* caixa(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaximumWidth(140);
    return e;
}

} // namespace

TfrmBeneficioInserir::TfrmBeneficioInserir(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int ColaboradorBeneficioID,
                                           int PlanoSaudeID)
    : ui::TfrmBase(sessao, AOwner), dmBeneficioInserir(new TdmBeneficioInserir(sessao, this)) {
    setObjectName(QStringLiteral("frmBeneficioInserir"));
    setWindowTitle(QStringLiteral("Beneficio"));
    auto* raiz = new QVBoxLayout(this);
    lblDependente = ui::rotulo(this, QString(), QStringLiteral("lblDependente"));
    raiz->addWidget(lblDependente);
    auto* f = new QFormLayout;
    cbBeneficio = new QComboBox(this);
    cbBeneficio->setObjectName(QStringLiteral("cbBeneficio"));
    f->addRow(QStringLiteral("Beneficio:"), cbBeneficio);
    cbTipoValor = new QComboBox(this);
    cbTipoValor->setObjectName(QStringLiteral("cbTipoValor"));
    cbTipoValor->addItems({QStringLiteral("Mensal"), QStringLiteral("Diário")});
    f->addRow(QStringLiteral("Tipo do Valor:"), cbTipoValor);
    ckAgregar = new QCheckBox(QStringLiteral("Agregar ao Salário?"), this);
    ckAgregar->setObjectName(QStringLiteral("ckAgregar"));
    f->addRow(QString(), ckAgregar);
    edtCustoEmpresa = caixa(this, QStringLiteral("edtCustoEmpresa"));
    f->addRow(QStringLiteral("Custo para Empresa:"), edtCustoEmpresa);
    edtValorDesconto = caixa(this, QStringLiteral("edtValorDesconto"));
    f->addRow(QStringLiteral("Valor Desconto:"), edtValorDesconto);
    edtDesconto = caixa(this, QStringLiteral("edtDesconto"));
    f->addRow(QStringLiteral("Desconto %:"), edtDesconto);
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setMaximumHeight(70);
    f->addRow(QStringLiteral("Observação:"), memObs);
    raiz->addLayout(f);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar e Fechar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnSalvar, btnCancelar}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    carregando_ = true;
    const bool plano = PlanoSaudeID > 0;
    beneficios = dmBeneficioInserir->beneficios(plano);
    for (const auto& b : beneficios) cbBeneficio->addItem(b.Nome, b.BeneficioID);
    if (ColaboradorBeneficioID > 0) {
        linha = dmBeneficioInserir->linha(ColaboradorBeneficioID);
        cbBeneficio->setCurrentIndex(cbBeneficio->findData(linha.BeneficioID));
        mostraValores(linha.valores);
        ckAgregar->setChecked(linha.AgregarSalario);
        memObs->setPlainText(linha.Obs);
    } else {
        linha.ColaboradorID = ColaboradorID;
        cbBeneficio->setCurrentIndex(beneficios.empty() ? -1 : 0);
        copiaPadrao(cbBeneficio->currentIndex());
    }
    if (!linha.Dependente.isEmpty()) lblDependente->setText(QStringLiteral("Dependente: ") + linha.Dependente);
    lblDependente->setVisible(!linha.Dependente.isEmpty());
    cbBeneficio->setEnabled(!plano);
    edtCustoEmpresa->setEnabled(!plano);
    carregando_ = false;

    ui::aoMudarIndice(cbBeneficio, [this](int i) {
        if (!carregando_) copiaPadrao(i);
    });
    // Saving a benefit the employee does not hold yet creates it.
    ui::aoClicar(btnSalvar, ColaboradorBeneficioID > 0 ? access::Tag::Salva : access::Tag::Inclui,
                 [this] { SalvarEFechar(); });
    ui::fechaAoClicar(btnCancelar, this);
}

void TfrmBeneficioInserir::mostraValores(const payroll::ValoresBeneficio& v) {
    const int t = cbTipoValor->findText(v.TipoValor);
    cbTipoValor->setCurrentIndex(t);
    if (t < 0) cbTipoValor->setCurrentText(v.TipoValor);
    edtCustoEmpresa->setText(payroll::decimalOuVazio(v.CustoEmpresa));
    edtValorDesconto->setText(payroll::decimalOuVazio(v.ValorDesconto));
    edtDesconto->setText(payroll::decimalOuVazio(v.Desconto));
}

void TfrmBeneficioInserir::copiaPadrao(int indice) {
    if (indice < 0 || indice >= int(beneficios.size())) return;
    const auto& b = beneficios[size_t(indice)];
    mostraValores(b.padrao);
    ckAgregar->setChecked(b.AgregarSalario);
}

bool TfrmBeneficioInserir::SalvarEFechar() {
    payroll::ValoresBeneficio v;
    v.TipoValor = cbTipoValor->currentText();
    v.Desconto = payroll::valorDaCaixa(edtDesconto);
    v.ValorDesconto = payroll::valorDaCaixa(edtValorDesconto);
    v.CustoEmpresa = payroll::valorDaCaixa(edtCustoEmpresa);
    const QString recusa = payroll::preparaBeneficioColaborador(v);
    mostraValores(v);
    if (!recusa.isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), recusa, ui::Icon::Information);
        return false;
    }
    TdmBeneficioInserir::Linha l = linha;
    l.BeneficioID = cbBeneficio->currentData().toInt();
    l.valores = v;
    l.AgregarSalario = ckAgregar->isChecked();
    l.Obs = memObs->toPlainText();
    if (!ui::executa([&] { linha.ColaboradorBeneficioID = dmBeneficioInserir->grava(l); })) return false;
    accept();
    return true;
}

} // namespace talvane
