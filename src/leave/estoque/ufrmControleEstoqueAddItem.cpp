/*
 * Builds the dialog that creates or edits one stock item and hands the result to its data module
 * for writing. The text inputs are bound through a data source to fields of cdsItem, while the
 * category combo and the EPI check box are plain widgets: they are filled from the record after it
 * is opened and passed as arguments when Salvar calls the module. The constructor therefore wires
 * the widgets first, opens the record next and copies those two values last. A refusal reported by
 * the module shows its message and moves the focus, and the dialog stays open.
 */
#include "leave/estoque/ufrmControleEstoqueAddItem.h"
#include "leave/estoque/udmControleEstoqueAddItem.h"

#include "comum/ufrmCadastroCategoria.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "core/ui/updateerrordialog.h"
#include "leave/estoque/estoque.h"
#include "leave/gradeferias.h"
#include "leave/estoque/udmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoqueEntradaSaida.h"
#include "leave/mensagens.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;

namespace {

using leave::atencao;

} // namespace

// ---- item editor ------------------------------------------------------------------------------

TfrmControleEstoqueAddItem::TfrmControleEstoqueAddItem(Sessao& sessao, QWidget* owner, bool Editar, int EstoqueItemID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmControleEstoqueAddItem"));
    setWindowTitle(QStringLiteral("Adicionar Item"));
    resize(560, 520);
    dm_ = new TdmControleEstoqueAddItem(sessao, this);
    cdsItem = dm_->cdsItem;
    cdsCategoria = dm_->cdsCategoria;
    cdsItem->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    dtsItem_ = new data::DataSource(cdsItem, this);

    auto* corpo = new QWidget(this);
    ui::Formulario f(corpo, dtsItem_);
    edtTitulo = f.texto(QStringLiteral("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    edtEstoqueMinimo = f.numero(QStringLiteral("Estoque Mínimo:"), QStringLiteral("edtEstoqueMinimo"), QStringLiteral("EstoqueMinimo"));
    edtUnidade = f.texto(QStringLiteral("Unidade de Medida:"), QStringLiteral("edtUnidade"), QStringLiteral("Unidade"));
    cbxCategoria = new QComboBox(corpo);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    btnCategoria = ui::botao(corpo, QStringLiteral("..."), QStringLiteral("btnCategoria"));
    btnCategoria->setToolTip(QStringLiteral("Cadastro de Categorias"));
    f.linha(QStringLiteral("Categoria:"), cbxCategoria, {btnCategoria});
    edtPatrimonio = f.texto(QStringLiteral("Nº Patrimônio:"), QStringLiteral("edtPatrimonio"), QStringLiteral("Patrimonio"));
    mmObs = f.memo(QStringLiteral("Observação:"), QStringLiteral("mmObs"), QStringLiteral("Obs"), 90);
    chkEPI = new QCheckBox(QStringLiteral("Aplicar Configurações de EPI (Equipamento de Proteção Individual)"), corpo);
    chkEPI->setObjectName(QStringLiteral("chkEPI"));
    f.linha(QString(), chkEPI);
    auto [gb, fe] = ui::grupoFormulario(corpo, QStringLiteral("Configurações de EPI:"), QStringLiteral("gbEPI"), dtsItem_);
    gbEPI = gb;
    edtCodigoEPI = fe.texto(QStringLiteral("Código:"), QStringLiteral("edtCodigoEPI"), QStringLiteral("CodigoEPI"));
    edtVidaEPI = fe.numero(QStringLiteral("Vida Útil (Em Dias)"), QStringLiteral("edtVidaEPI"), QStringLiteral("VidaEPI"));
    edtVidaEPI->setToolTip(QStringLiteral("Caso não tenha, deixar 0"));
    f.linha(QString(), gbEPI);
    // A disabled widget ignores mouse presses, but an event filter sees them before the widget
    // does. That is how eventFilter can explain why the group does not react.
    gbEPI->installEventFilter(this);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(corpo);
    raiz->addStretch(1);
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    // The table links field names to their editors. A field missing from it, such as Patrimonio or
    // Obs, yields a null pointer from value(), so the message is shown and the focus stays where
    // it was.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        const QString& campo = r.campo;
        const QHash<QString, QWidget*> editores{{QStringLiteral("Titulo"), edtTitulo},
                                                 {QStringLiteral("EstoqueMinimo"), edtEstoqueMinimo},
                                                 {QStringLiteral("Unidade"), edtUnidade},
                                                 {QStringLiteral("CodigoEPI"), edtCodigoEPI},
                                                 {QStringLiteral("VidaEPI"), edtVidaEPI}};
        if (QWidget* w = editores.value(campo)) w->setFocus();
    };
    connect(chkEPI, &QCheckBox::toggled, gbEPI, &QWidget::setEnabled);
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { Salvar(); });
    // A pending edit or insert is dropped before the dialog closes with a rejected result.
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] {
        if (cdsItem->isEditing()) cdsItem->cancel();
        reject();
    });
    ui::aoClicar(btnCategoria, access::Tag::Nenhuma, [this] { CadastroCategoria(); });

    ui::executa([&] {
        dm_->abre(Editar, EstoqueItemID);
        // A field is read when there is a row or an edit in progress. An insert into an empty
        // dataset has no stored row yet, which is why isEditing is tested too; without either, a
        // null value makes the combo take its first entry.
        encheCategorias(cdsItem->isEmpty() && !cdsItem->isEditing() ? QVariant() : cdsItem->fieldByName(QStringLiteral("CategoriaID")).value());
        const bool epi = !cdsItem->isEmpty() || cdsItem->isEditing() ? cdsItem->fieldByName(QStringLiteral("EPI")).asBoolean() : false;
        chkEPI->setChecked(epi);
    });
    // The toggled signal fires on a change only. A new check box starts unchecked, so loading an
    // item whose EPI is false emits nothing, and the group would stay enabled without this line.
    gbEPI->setEnabled(chkEPI->isChecked());
}

void TfrmControleEstoqueAddItem::encheCategorias(const QVariant& escolhida) {
    // The combo stands on the item's category, or on the first one by title
    // for a new item or one without category.
    cbxCategoria->clear();
    // The loop moves the cursor of cdsCategoria to its end. Each entry keeps its CategoriaID as
    // item data, which the search below and Salvar rely on.
    for (cdsCategoria->first(); !cdsCategoria->eof(); cdsCategoria->next())
        cbxCategoria->addItem(cdsCategoria->fieldByName(QStringLiteral("Titulo")).asString(),
                              cdsCategoria->fieldByName(QStringLiteral("CategoriaID")).asInteger());
    // With ids 4, 7 and 9, a choice of 7 gives index 1, while 8 gives -1 and falls back to index
    // 0. If there are no categories the combo has no current entry, and currentData().toInt() then
    // yields 0.
    const int i = escolhida.isNull() ? 0 : cbxCategoria->findData(escolhida.toInt());
    cbxCategoria->setCurrentIndex(i < 0 ? 0 : i);
}

bool TfrmControleEstoqueAddItem::eventFilter(QObject* o, QEvent* e) {
    // Returning true consumes the press once the message is shown. Other events, and presses while
    // the group is enabled, go on to the base class.
    if (o == gbEPI && !gbEPI->isEnabled() && e->type() == QEvent::MouseButtonPress) {
        atencao(QStringLiteral("Para habilitar as configurações de EPI é necessário selecionar a opção \"%1\".").arg(chkEPI->text()));
        chkEPI->setFocus();
        return true;
    }
    return ui::TfrmBase::eventFilter(o, e);
}

void TfrmControleEstoqueAddItem::CadastroCategoria() {
    if (!ui::podeAbrirComando(QStringLiteral("actCategoria"), sessao_)) return;
    ui::executa([this] {
        // The choice is taken before the category window opens, because encheCategorias clears the
        // combo. The categories must be reopened before the refill, or the combo would be built
        // from the old rows; a choice that no longer exists falls back to the first entry.
        const QVariant escolhida = cbxCategoria->currentData();
        auto cadastro = std::make_unique<TfrmCadastroCategoria>(sessao_, this);
        cadastro->mostraVisao(TfrmCadastroCategoria::Estoque, TfrmCadastroCategoria::Escolha::Fixa);
        ui::execModal(cadastro.get());
        dm_->reabreCategorias();
        encheCategorias(escolhida);
    });
}

bool TfrmControleEstoqueAddItem::Salvar() {
    return ui::executa([this]() -> bool {
        // The two unbound values travel as arguments. A false result skips accept(), so the dialog
        // remains open with what was typed.
        if (!dm_->salva(cbxCategoria->currentData().toInt(), chkEPI->isChecked())) return false;
        accept();
        return true;
    });
}

} // namespace talvane
