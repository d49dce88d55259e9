/*
 * Edits the company's clinics in a two-tab window, a list and a detail form, both working on the
 * base class's cdsPadrao. The constructor hands that dataset to the data module, lays out the form
 * over its data source and opens the data last. From then on the dataset events drive the window:
 * inserting brings up the detail tab, while saving, cancelling and deleting return to the list.
 * Refusals raised by the module come back through a callback that shows the text and moves the
 * focus.
 */
#include "leave/ocupacional/ufrmCadastroClinica.h"
#include "leave/consultasCadastros.h"
#include "leave/ocupacional/udmCadastroClinica.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "leave/ocupacional/cadastroeditavel.h"
#include "leave/ocupacional/ufrmExames.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

TfrmCadastroClinica::TfrmCadastroClinica(Sessao& sessao, QWidget* parent) : TfrmCadSimples(sessao, parent) {
    setObjectName(QStringLiteral("frmCadastroClinica"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir}) ui::setTag(a, access::Tag::Nenhuma);
    setWindowTitle(QStringLiteral("Cadastro de Clínicas"));
    resize(700, 520);
    sSQLTotRegistro = leave::consultas::totalClinicas();
    dm_ = new TdmCadastroClinica(sessao_, cdsPadrao, this);
    inicializa();

    // These pointers are copied before the detail form is built, because the state and city combos
    // below take them as their lists.
    cdsEstado = dm_->cdsEstado;
    cdsCidade = dm_->cdsCidade;

    pgcPadrao->setTabText(0, QStringLiteral("Listagem"));
    // The cast is unchecked: it relies on the base class giving tabLista a QVBoxLayout, so a
    // change of that layout's type has to be followed here.
    static_cast<QVBoxLayout*>(tabLista->layout())->insertWidget(0, new QLabel(QStringLiteral("  Listagem de Clínicas:"), tabLista));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 420}});

    dsNovo->setToolTip(QStringLiteral("Inserir Nova Clínica"));
    dsSalvar->setToolTip(QStringLiteral("Salvar Edição Clínica"));
    dsCancelar->setToolTip(QStringLiteral("Cancelar Edição Clinica"));
    dsExcluir->setToolTip(QStringLiteral("Excluir Clínica Selecionada"));
    // The focus target is passed as a lambda because edtRazaoSocial is only created further down;
    // capturing `this` lets the field be looked up when the action runs.
    dsEditar = leave::acaoEditar({*this, cdsPadrao, dtsPadrao, pgcPadrao, tabLista, tabDetalhe, spdNovo},
                                 QStringLiteral("Editar Clínica"), [this] { return edtRazaoSocial; });

    // Detail.
    auto* v = new QVBoxLayout(tabDetalhe);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ui::Formulario f(form, dtsPadrao);
    edtRazaoSocial = f.texto(QStringLiteral("Razão Social:"), QStringLiteral("edtRazaoSocial"), QStringLiteral("RazaoSocial"));
    edtNomeFantasia = f.texto(QStringLiteral("Nome Fantasia:"), QStringLiteral("edtNomeFantasia"), QStringLiteral("NomeFantasia"));
    edtCNPJ = f.texto(QStringLiteral("CNPJ:"), QStringLiteral("edtCNPJ"), QStringLiteral("CNPJ"));
    edtWebSite = f.texto(QStringLiteral("WebSite:"), QStringLiteral("edtWebSite"), QStringLiteral("WebSite"));
    edtTelefone1 = ui::campoTelefone(tabDetalhe, QStringLiteral("edtTelefone1"), dtsPadrao, QStringLiteral("Telefone1"));
    btnLimparTelefone1 = ui::botao(tabDetalhe, QStringLiteral("Limpar"), QStringLiteral("btnLimparTelefone1"));
    f.linha(QStringLiteral("Telefone 1:"), edtTelefone1, {btnLimparTelefone1});
    edtTelefone2 = ui::campoTelefone(tabDetalhe, QStringLiteral("edtTelefone2"), dtsPadrao, QStringLiteral("Telefone2"));
    btnLimparTelefone2 = ui::botao(tabDetalhe, QStringLiteral("Limpar"), QStringLiteral("btnLimparTelefone2"));
    f.linha(QStringLiteral("Telefone 2:"), edtTelefone2, {btnLimparTelefone2});

    auto [gbEndereco, fe] = ui::grupoFormulario(tabDetalhe, QStringLiteral(" Endereço"), QStringLiteral("gbEndereco"), dtsPadrao);
    edtEndereco = fe.texto(QStringLiteral("Endereço:"), QStringLiteral("edtEndereco"), QStringLiteral("Endereco"));
    edtNumero = fe.numero(QStringLiteral("Número:"), QStringLiteral("edtNumero"), QStringLiteral("Numero"));
    edtComplemento = fe.texto(QStringLiteral("Complemento:"), QStringLiteral("edtComplemento"), QStringLiteral("Complemento"));
    edtBairro = fe.texto(QStringLiteral("Bairro:"), QStringLiteral("edtBairro"), QStringLiteral("Bairro"));
    edtCEP = fe.texto(QStringLiteral("CEP:"), QStringLiteral("edtCEP"), QStringLiteral("CEP"), QStringLiteral("99999-999"));
    cbxEstado = fe.lookup(QStringLiteral("Estado:"), QStringLiteral("cbxEstado"), QStringLiteral("EstadoID"), cdsEstado,
                          QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    cbxCidade = fe.lookup(QStringLiteral("Cidade:"), QStringLiteral("cbxCidade"), QStringLiteral("CidadeID"), cdsCidade,
                          QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    // Takes EstadoID from the record and from the city list, so both combos must keep using these
    // same field names.
    ui::narrowList(dtsPadrao, QStringLiteral("EstadoID"), cdsCidade, QStringLiteral("EstadoID"), QStringLiteral("CidadeID"));
    v->addWidget(gbEndereco);
    v->addStretch(1);

    // The focus moves after the message is shown. A refusal on any field other than RazaoSocial
    // lands on edtNomeFantasia, so a new refusable field needs its own case here.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::showInfo(r.texto, r.titulo);
        (r.campo == QStringLiteral("RazaoSocial") ? edtRazaoSocial : edtNomeFantasia)->setFocus();
    };
    ui::aoClicar(btnLimparTelefone1, access::Tag::Nenhuma, [this] { limpaTelefone(QStringLiteral("Telefone1")); });
    ui::aoClicar(btnLimparTelefone2, access::Tag::Nenhuma, [this] { limpaTelefone(QStringLiteral("Telefone2")); });
    access::escreve({dsNovo, dsSalvar, dsExcluir, btnLimparTelefone1, btnLimparTelefone2});

    // Opened only now, so that the controls, the refusal handler and the button handlers are in
    // place before the first record arrives.
    ui::executa([this] {
        dm_->abre();
    });
    pgcPadrao->setCurrentWidget(tabLista);
}

// Clears one phone field, named by `campo`, in the current record. With the dataset closed or
// empty there is no record to change, so it does nothing. The record is put into edit first when
// needed, and nothing is posted here: the cleared phone still waits for a save and can be
// cancelled.
void TfrmCadastroClinica::limpaTelefone(const QString& campo) {
    ui::executa([&] {
        if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return;
        if (!cdsPadrao->isEditing()) cdsPadrao->edit();
        cdsPadrao->fieldByName(campo).clear();
    });
}

void TfrmCadastroClinica::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    edtRazaoSocial->setFocus();
}

// Switches to the detail tab before focusing, since the first field sits on that tab and an insert
// can start from the list.
void TfrmCadastroClinica::cdsPadraoAfterInsert() {
    TfrmCadSimples::cdsPadraoAfterInsert();
    pgcPadrao->setCurrentWidget(tabDetalhe);
    edtRazaoSocial->setFocus();
}

void TfrmCadastroClinica::cdsPadraoAfterPost() {
    TfrmCadSimples::cdsPadraoAfterPost();
    pgcPadrao->setCurrentWidget(tabLista);
}

// The base class handles the event first, as in the other overrides that call it; the window only
// adds the return to the list.
void TfrmCadastroClinica::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    pgcPadrao->setCurrentWidget(tabLista);
}

// The hook returns nothing, so a declined confirmation stops the delete by throwing data::Abort.
// Unlike the neighbouring overrides, this one does not call the base method.
void TfrmCadastroClinica::cdsPadraoBeforeDelete() {
    if (!ui::confirmaExclusao(QString())) throw data::Abort();
}

// The row has already left the dataset when this runs; gravaExclusao then takes care of storing
// the deletion. The tab changes last, so an exception on the way leaves the current tab as it is.
void TfrmCadastroClinica::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    leave::gravaExclusao(*this, *cdsPadrao);
    pgcPadrao->setCurrentWidget(tabLista);
}

void TfrmCadastroClinica::DBGrid1DblClick() {
    // Without a record the detail form would have nothing to show, so a double click on an empty
    // grid stays on the list.
    if (cdsPadrao->active() && !cdsPadrao->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
}

} // namespace talvane
