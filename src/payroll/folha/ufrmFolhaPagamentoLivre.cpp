#include "payroll/folha/ufrmFolhaPagamentoLivre.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "payroll/folha/udmFolhaPagamentoCodigos.h"
#include "core/ui/textolimitado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvane {

TfrmFolhaPagamentoLivre::TfrmFolhaPagamentoLivre(Sessao& sessao, QWidget* AOwner, int FolhaPagamentoID,
                                                 const QDate& Referencia)
    : ui::TfrmBase(sessao, AOwner), folhaPagamentoID_(FolhaPagamentoID), referencia_(Referencia) {
    setObjectName(QStringLiteral("frmFolhaPagamentoLivre"));
    setWindowTitle(QStringLiteral("Novo Lançamento Livre"));
    resize(480, 300);

    auto* form = new QFormLayout;
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodigo));
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    ui::limitaTexto(edtDescricao, 200);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    form->addRow(QStringLiteral("Código:"), edtCodigo);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    form->addRow(QStringLiteral("Valor Referência:"), edtValor);

    auto par = [this](const QString& a, const QString& na, const QString& b, const QString& nb, QRadioButton** ra,
                      QRadioButton** rb) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        *ra = new QRadioButton(a, w);
        (*ra)->setObjectName(na);
        *rb = new QRadioButton(b, w);
        (*rb)->setObjectName(nb);
        auto* g = new QButtonGroup(w);
        g->addButton(*ra);
        g->addButton(*rb);
        h->addWidget(*ra);
        h->addWidget(*rb);
        h->addStretch();
        return w;
    };
    form->addRow(QStringLiteral("Tipo de Valor:"),
                 par(QStringLiteral("Porcentagem"), QStringLiteral("rbPorcentagem"), QStringLiteral("Valor Normal (R$)"),
                     QStringLiteral("rbValorNormal"), &rbPorcentagem, &rbValorNormal));
    form->addRow(QStringLiteral("Tipo de Desconto:"),
                 par(QStringLiteral("Adicionar ao Salário"), QStringLiteral("rbAdicionar"),
                     QStringLiteral("Descontar do Salário"), QStringLiteral("rbDescontar"), &rbAdicionar, &rbDescontar));
    ckBonificacao = new QCheckBox(QStringLiteral("Bonificação?"), this);
    ckBonificacao->setObjectName(QStringLiteral("ckBonificacao"));
    form->addRow(QString(), ckBonificacao);
    form->addRow(QString(), new QLabel(QStringLiteral("(Itens do tipo Bonificação não entram no calculo de FGTS, INSS e IRRF)"), this));

    btnAdicionar = ui::botao(this, QStringLiteral("&Adicionar Lançamento"), QStringLiteral("btnAdicionar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    // Adds the line to the payroll record.
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, [this] { Adicionar(); });
    ui::fechaAoClicar(btnCancelar, this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addStretch();
    v->addLayout(ui::linhaBotoes({btnAdicionar, btnCancelar}));
}

TfrmFolhaPagamentoLivre::~TfrmFolhaPagamentoLivre() = default;

void TfrmFolhaPagamentoLivre::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    edtCodigo->setFocus();
}

void TfrmFolhaPagamentoLivre::Adicionar() {
    double valor = 0;
    if (!edtValor->text().trimmed().isEmpty()) {
        QString erro;
        if (!payroll::leValor(edtValor->text(), &valor, &erro)) {
            ui::showError(erro);
            edtValor->setFocus();
            return;
        }
    }
    payroll::EntradaLancamento e;
    e.Codigo = edtCodigo->text();
    e.Descricao = edtDescricao->text();
    e.TipoValor = rbPorcentagem->isChecked() ? QStringLiteral("P") : rbValorNormal->isChecked() ? QStringLiteral("N") : QString();
    e.TipoDesconto = rbAdicionar->isChecked() ? QStringLiteral("A") : rbDescontar->isChecked() ? QStringLiteral("D") : QString();
    e.Valor = edtValor->text();
    e.Bonificacao = ckBonificacao->isChecked();
    if (auto r = payroll::verificaLancamento(e)) {
        ui::messages().show(QStringLiteral("Atenção"), r->texto, ui::Icon::Information);
        QWidget* w = edtValor;
        if (r->campo == QLatin1String("Codigo")) w = edtCodigo;
        else if (r->campo == QLatin1String("Descricao")) w = edtDescricao;
        else if (r->campo == QLatin1String("TipoValor")) w = rbPorcentagem;
        else if (r->campo == QLatin1String("TipoDesconto")) w = rbAdicionar;
        w->setFocus();
        return;
    }
    if (!ui::confirm(QStringLiteral("Confirma lançamento?"))) return;
    const QString kErroInclusao = QStringLiteral("Erro ao inserir lançamento.\r\rDetalhe: ");
    const payroll::LinhaFolha linha = payroll::linhaLancamento(e.TipoValor, e.TipoDesconto, valor, e.Bonificacao,
                                                               e.Codigo.toInt(), e.Descricao.trimmed());
    // A refused computation is told in the same words as any other failure.
    const payroll::Avisar avisar = [&](const payroll::AvisoFolha& a) { ui::showError(kErroInclusao + a.texto); };
    if (!ui::executaComAviso(kErroInclusao, [&] {
            payroll::adicionaLancamento(sessao_, folhaPagamentoID_, referencia_, linha, avisar);
        }))
        return;
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Lançamento adicionado com sucesso."),
                        ui::Icon::Information);
    accept();
}

} // namespace talvane
