#include "payroll/planosaude/ufrmPlanoSaudeInserir.h"
#include "payroll/pecas.h"

#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/textolimitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <set>

namespace talvane {

using payroll::LinhaPlano;

namespace {

using payroll::kAtencao;

QSpinBox* idade(QWidget* pai, const QString& nome, int minimo) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(minimo, 99);
    return s;
}

} // namespace

TfrmPlanoSaudeInserir::TfrmPlanoSaudeInserir(Sessao& sessao, QWidget* AOwner, TdmPlanoSaude& modulo, int BeneficioID,
                                             const std::vector<LinhaPlano>& linhas)
    : ui::TfrmBase(sessao, AOwner), modulo_(modulo), beneficioID_(BeneficioID) {
    setObjectName(QStringLiteral("frmPlanoSaudeInserir"));
    setWindowTitle(QStringLiteral("Inserir novo Plano"));
    auto* f = new QFormLayout(this);
    cbPlano = new QComboBox(this);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    cbAcomodacao = new QComboBox(this);
    cbAcomodacao->setObjectName(QStringLiteral("cbAcomodacao"));
    std::set<QString> planos, acomodacoes;
    for (const LinhaPlano& l : linhas) {
        planos.insert(l.Plano);
        acomodacoes.insert(l.Acomodacao);
    }
    for (QComboBox* c : {cbPlano, cbAcomodacao}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    for (const QString& p : planos) cbPlano->addItem(p);
    for (const QString& a : acomodacoes) cbAcomodacao->addItem(a);
    ui::limitaTexto(cbPlano->lineEdit(), 10);
    ui::limitaTexto(cbAcomodacao->lineEdit(), 20);
    cbPlano->setCurrentText(QString());
    cbAcomodacao->setCurrentText(QString());
    f->addRow(QStringLiteral("Plano"), cbPlano);
    f->addRow(QStringLiteral("Acomodação"), cbAcomodacao);
    edtIdadeInicio = idade(this, QStringLiteral("edtIdadeInicio"), 0);
    edtIdadeFim = idade(this, QStringLiteral("edtIdadeFim"), 0);
    auto* li = new QHBoxLayout;
    li->addWidget(edtIdadeInicio);
    li->addWidget(new QLabel(QStringLiteral("a"), this));
    li->addWidget(edtIdadeFim);
    li->addWidget(new QLabel(QStringLiteral("Anos"), this));
    li->addStretch();
    f->addRow(QStringLiteral("Idade de"), li);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    f->addRow(QStringLiteral("Valor:"), edtValor);
    btnInserir = ui::botao(this, QStringLiteral("&Inserir"), QStringLiteral("btnInserir"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnInserir, btnCancelar}) b->setAutoDefault(false);
    f->addRow(ui::linhaBotoes({btnInserir, btnCancelar}));
    ui::aoClicar(btnInserir, access::Tag::Inclui, [this] { Inserir(); });
    // Asks, then closes: nothing written.
    ui::aoClicar(btnCancelar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { Cancelar(); });
}

bool TfrmPlanoSaudeInserir::Inserir() {
    LinhaPlano l;
    l.BeneficioID = beneficioID_;
    l.Plano = cbPlano->currentText().trimmed();
    l.Acomodacao = cbAcomodacao->currentText().trimmed();
    l.IdadeInicio = edtIdadeInicio->value();
    l.IdadeFim = edtIdadeFim->value();
    double v = 0;
    l.valorVazio = edtValor->text().trimmed().isEmpty() || !fmt::parseNumber(edtValor->text().trimmed(), &v);
    l.Valor = v;
    QString recusa;
    if (!ui::executa([&] { recusa = modulo_.insereLinha(l); })) return false;
    if (!recusa.isEmpty()) {
        ui::messages().show(kAtencao, recusa, ui::Icon::Information);
        if (l.Plano.isEmpty()) cbPlano->setFocus();
        else if (l.Acomodacao.isEmpty()) cbAcomodacao->setFocus();
        else if (l.valorVazio || l.Valor == 0) edtValor->setFocus();
        else edtIdadeFim->setFocus();
        return false;
    }
    accept();
    return true;
}

void TfrmPlanoSaudeInserir::Cancelar() {
    if (ui::messages().ask(kAtencao, QStringLiteral("Tem certeza que deseja cancelar?"), ui::Icon::Question, false)) reject();
}

} // namespace talvane
