#include "people/admissao/ufrmTipoDemissao.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "people/admissao/AdmissaoRescisao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmTipoDemissao::TfrmTipoDemissao(Sessao& sessao, QWidget* parent, DataSource* fonte)
    : ui::TfrmBase(sessao, parent), fonte_(fonte) {
    setObjectName(QStringLiteral("frmTipoDemissao"));
    setWindowTitle(QStringLiteral("Selecionar Tipo da Demissão"));
    auto* root = new QVBoxLayout(this);
    rdgTipoDemissao = new QGroupBox(QStringLiteral("Selecione o tipo da demissão:"), this);
    rdgTipoDemissao->setObjectName(QStringLiteral("rdgTipoDemissao"));
    auto* grade = new QGridLayout(rdgTipoDemissao);
    opcoes = new QButtonGroup(this);
    opcoes->setObjectName(QStringLiteral("opcoes"));
    const QStringList& tipos = people::tiposDemissao();
    for (int i = 0; i < tipos.size(); ++i) {
        auto* rb = new QRadioButton(tipos[i], rdgTipoDemissao);
        rb->setObjectName(QStringLiteral("rdgTipoDemissao%1").arg(i));
        opcoes->addButton(rb, i);
        grade->addWidget(rb, i / 4, i % 4);
    }
    root->addWidget(rdgTipoDemissao);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    root->addLayout(ui::linhaBotoes({btnConfirmar}));
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { accept(); });
    // A choice is written into the row being saved (the save is the admission's own command).
    ui::aoEscolher(opcoes, access::Tag::Nenhuma, [this](int id) {
        ClientDataSet* ds = fonte_ ? fonte_->dataSet() : nullptr;
        if (!ds || !ds->active()) return;
        if (!ds->isEditing()) ds->edit();
        ds->fieldByName(QStringLiteral("TipoDemissao")).setValue(people::codigosDemissao().value(id));
    });
    mostraTipo();
    resize(520, 110);
}

void TfrmTipoDemissao::mostraTipo() {
    ClientDataSet* ds = fonte_ ? fonte_->dataSet() : nullptr;
    if (!ds || !ds->active()) return;
    const int i = people::codigosDemissao().indexOf(ds->fieldByName(QStringLiteral("TipoDemissao")).asString().trimmed());
    if (i >= 0) opcoes->button(i)->setChecked(true);
}

} // namespace talvane
