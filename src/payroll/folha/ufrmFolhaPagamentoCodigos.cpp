#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_grade.h"
#include "payroll/folha/mensagensFolha.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {

// A combo that shows a caption per code and stores the code of the chosen one.
QComboBox* comboCodigo(QWidget* pai, const QString& nome, ClientDataSet* ds, const QString& campo,
                       const QList<QPair<QString, QString>>& itens) {
    auto* cb = new QComboBox(pai);
    cb->setObjectName(nome);
    for (const auto& [codigo, texto] : itens) cb->addItem(texto, codigo);
    auto mostra = [cb, ds, campo] {
        const QString v = ds->active() && !ds->isEmpty() ? (*ds)[campo].asString() : QString();
        cb->setCurrentIndex(cb->findData(v));
    };
    QObject::connect(ds, &ClientDataSet::scrolled, cb, mostra);
    QObject::connect(ds, &ClientDataSet::recordChanged, cb, mostra);
    QObject::connect(ds, &ClientDataSet::stateChanged, cb, mostra);
    QObject::connect(ds, &ClientDataSet::dataReset, cb, mostra);
    ui::aoEscolherLista(cb, [cb, ds, campo](int i) {
        if (ds->isEditing() && i >= 0) (*ds)[campo].setValue(cb->itemData(i).toString());
    });
    return cb;
}

} // namespace

TfrmFolhaPagamentoCodigos::TfrmFolhaPagamentoCodigos(Sessao& sessao, QWidget* AOwner, bool ModoPesquisa,
                                                     int FolhaPagamentoID, const QDate& Referencia)
    : ui::TfrmBase(sessao, AOwner),
      dmCodigos(new TdmFolhaPagamentoCodigos(sessao, this)),
      modoPesquisa_(ModoPesquisa),
      folhaPagamentoID_(FolhaPagamentoID),
      referencia_(Referencia) {
    setObjectName(QStringLiteral("frmFolhaPagamentoCodigos"));
    setWindowTitle(QStringLiteral("Itens para Folha de Pagamento"));
    // Wide enough for the list's columns in full, "Valor" the last of them.
    resize(800, 480);
    cdsItem = dmCodigos->cdsItem;
    dmCodigos->avisar = payroll::mostraAvisoFolha;
    dtsItem = new DataSource(cdsItem, this);

    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"), QStringLiteral("Novo item"),
                             access::Tag::Inclui);
    actEditar = ui::makeAction(this, QStringLiteral("actEditar"), QStringLiteral("E&ditar"), QStringLiteral("Editar item"),
                               access::Tag::Salva);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), QStringLiteral("Salvar item"),
                               access::Tag::Salva);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar"), access::Tag::Cancela);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir item"), access::Tag::ExcluiImportaExporta);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QStringLiteral("Fechar"),
                               access::Tag::Nenhuma);
    ui::aoAcionar(actNovo, [this] { Novo(); });
    ui::aoAcionar(actEditar, [this] { Editar(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    ui::aoAcionar(actCancelar, [this] { Cancelar(); });
    ui::aoAcionar(actExcluir, [this] { Excluir(); });
    ui::aoAcionar(actFechar, [this] { accept(); });

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
    auto* tabLista = new QWidget(pgcPadrao);
    tabLista->setObjectName(QStringLiteral("tabListagem"));
    auto* vl = new QVBoxLayout(tabLista);
    vl->addWidget(new QLabel(QStringLiteral("Listagem de Itens para Desconto em Folha de Pagamento:"), tabLista));
    ui::OpcoesBusca ob;
    ob.nomeBusca = QStringLiteral("edtBuscar");
    ui::LinhaBusca busca = ui::linhaBusca(tabLista, ob);
    busca.rotulo->setText(QStringLiteral("Buscar por Descrição:"));
    edtBuscar = busca.busca;
    vl->addLayout(busca.linha);
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        FiltraPorTexto(cdsItem, edtBuscar, QStringLiteral("Descricao"));
    });
    ui::aoClicar(busca.limpar, access::Tag::Nenhuma, [this] { edtBuscar->setFocus(); });
    dbgItens = new ui::DBGrid(tabLista);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->setReadOnly(true);
    dbgItens->setDeleteKeyEnabled(false);
    dbgItens->setDataSource(dtsItem);
    if (modoPesquisa_) dbgItens->viewport()->setCursor(Qt::PointingHandCursor);
    vl->addWidget(dbgItens, 1);
    // Choosing an item adds its line to the payroll record.
    ui::aoDuploCliqueRegistro(dbgItens, modoPesquisa_ ? access::Tag::Inclui : access::Tag::Nenhuma, [this] {
        if (modoPesquisa_) Selecionar();
    });
    pgcPadrao->addTab(tabLista, QStringLiteral("Listagem"));

    auto* tabDet = new QWidget(pgcPadrao);
    tabDet->setObjectName(QStringLiteral("tabDetalhes"));
    ui::Formulario f(tabDet, dtsItem);
    edtCodigo = f.numero(QStringLiteral("Código:"), QStringLiteral("edtCodigo"), QStringLiteral("Codigo"));
    edtDescricao = f.texto(QStringLiteral("Descrição:"), QStringLiteral("edtDescricao"), QStringLiteral("Descricao"));
    ckBonificacao = f.check(QStringLiteral("Bonificação?"), QStringLiteral("ckBonificacao"), QStringLiteral("Bonificacao"));
    cbxTipoValor = comboCodigo(tabDet, QStringLiteral("cbxTipoValor"), cdsItem, QStringLiteral("TipoValor"),
                               {{QStringLiteral("P"), QStringLiteral("Porcentagem")},
                                {QStringLiteral("N"), QStringLiteral("Valor Normal (R$)")}});
    f.linha(QStringLiteral("Tipo de Valor:"), cbxTipoValor);
    edtValor = f.numero(QStringLiteral("Valor:"), QStringLiteral("edtValor"), QStringLiteral("ValorReferencia"));
    cbxTipoDesconto = comboCodigo(tabDet, QStringLiteral("cbxTipoDesconto"), cdsItem, QStringLiteral("TipoDesconto"),
                                  {{QStringLiteral("A"), QStringLiteral("Adicionar ao Salário")},
                                   {QStringLiteral("D"), QStringLiteral("Descontar do Salário")}});
    f.linha(QStringLiteral("Tipo de Desconto:"), cbxTipoDesconto);
    f.linha(QString(), new QLabel(QStringLiteral("(Itens do tipo Bonificação não entram no calculo de FGTS, INSS e IRRF)"), tabDet));
    pgcPadrao->addTab(tabDet, QStringLiteral("Detalhes"));
    ui::aoMudarAba(pgcPadrao, [this](int i) {
        if (i == 0 && pendente()) {
            const bool gravado = ui::executa([this] {
                if (auto r = dmCodigos->salva()) {
                    pgcPadrao->setCurrentIndex(1);
                    ui::messages().show(QStringLiteral("Atenção"), r->texto, ui::Icon::Information);
                }
            });
            // An item the database did not take stays in view on its page.
            if (!gravado) pgcPadrao->setCurrentIndex(1);
        }
        atualizaComandos();
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcPadrao, 1);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actNovo, QStringLiteral("btnNovo")),
                                  ui::botao(this, actEditar, QStringLiteral("btnEditar")),
                                  ui::botao(this, actSalvar, QStringLiteral("btnSalvar")),
                                  ui::botao(this, actCancelar, QStringLiteral("btnCancelar")),
                                  ui::botao(this, actExcluir, QStringLiteral("btnExcluir"))},
                                 {ui::botao(this, actFechar, QStringLiteral("btnFechar"))}));
    connect(cdsItem, &ClientDataSet::stateChanged, this, [this] { atualizaComandos(); });
    connect(cdsItem, &ClientDataSet::scrolled, this, [this] { atualizaComandos(); });
}

TfrmFolhaPagamentoCodigos::~TfrmFolhaPagamentoCodigos() {
    // The module goes first among the children: unbind the widgets from its datasets now.
    dtsItem->setDataSet(nullptr);
}

void TfrmFolhaPagamentoCodigos::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { dmCodigos->abre(); });
    dbgItens->setColumns({{QStringLiteral("Bonificacao"), QStringLiteral("Bonificação?"), 90},
                          {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 260},
                          {QStringLiteral("calcTipoDesconto"), QStringLiteral("Tipo de Desconto"), 150},
                          {QStringLiteral("calcTipoValor"), QStringLiteral("Tipo de Valor"), 130},
                          {QStringLiteral("ValorReferencia"), QStringLiteral("Valor"), 90}});
    pgcPadrao->setCurrentIndex(0);
    edtBuscar->setFocus();
    atualizaComandos();
}

bool TfrmFolhaPagamentoCodigos::pendente() const {
    return cdsItem->active() && (cdsItem->isEditing() || cdsItem->changeCount() > 0);
}

void TfrmFolhaPagamentoCodigos::atualizaComandos() {
    const bool editando = cdsItem->isEditing();
    const bool pendenteAgora = pendente();
    const bool temItem = cdsItem->active() && !cdsItem->isEmpty();
    const bool proprio = temItem && !dmCodigos->itemPadrao();
    // An item the database did not take yet keeps Salvar and Cancelar.
    actNovo->setEnabled(!pendenteAgora);
    actEditar->setEnabled(!pendenteAgora && proprio);
    actExcluir->setEnabled(!pendenteAgora && proprio);
    actSalvar->setEnabled(pendenteAgora);
    actCancelar->setEnabled(pendenteAgora);
    pgcPadrao->setTabEnabled(1, temItem || editando);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, edtDescricao, ckBonificacao, cbxTipoValor, edtValor,
                                                      cbxTipoDesconto})
        w->setEnabled(editando);
}

void TfrmFolhaPagamentoCodigos::Novo() {
    if (!ui::executa([this] { dmCodigos->novo(); })) return;
    pgcPadrao->setCurrentIndex(1);
    edtCodigo->setFocus();
}

void TfrmFolhaPagamentoCodigos::Editar() {
    if (!cdsItem->active() || cdsItem->isEmpty()) return;
    if (dmCodigos->itemPadrao()) {
        ui::messages().show(QStringLiteral("Atenção"), payroll::kMsgItemPadrao, ui::Icon::Information);
        return;
    }
    if (!ui::executa([this] { cdsItem->edit(); })) return;
    pgcPadrao->setCurrentIndex(1);
    edtCodigo->setFocus();
}

void TfrmFolhaPagamentoCodigos::Salvar() {
    ui::executa([this] {
        if (auto r = dmCodigos->salva()) {
            pgcPadrao->setCurrentIndex(1);
            ui::messages().show(QStringLiteral("Atenção"), r->texto, ui::Icon::Information);
            const QString& c = r->campo;
            QWidget* w = edtValor;
            if (c == QLatin1String("Codigo")) w = edtCodigo;
            else if (c == QLatin1String("Descricao")) w = edtDescricao;
            else if (c == QLatin1String("TipoValor")) w = cbxTipoValor;
            else if (c == QLatin1String("TipoDesconto")) w = cbxTipoDesconto;
            w->setFocus();
        }
    });
    atualizaComandos();
}

void TfrmFolhaPagamentoCodigos::Cancelar() {
    if (cdsItem->isEditing()) cdsItem->cancel();
    if (cdsItem->active() && cdsItem->changeCount() > 0) cdsItem->cancelUpdates();
    pgcPadrao->setCurrentIndex(0);
    atualizaComandos();
}

void TfrmFolhaPagamentoCodigos::Excluir() {
    if (!cdsItem->active() || cdsItem->isEmpty()) return;
    ui::executa([this] {
        if (auto recusa = dmCodigos->verificaExclusao()) {
            ui::messages().show(QStringLiteral("Atenção"), *recusa, ui::Icon::Information);
            return;
        }
        if (!ui::confirm(QStringLiteral("Confirma exclusão?"))) return;
        dmCodigos->exclui();
        pgcPadrao->setCurrentIndex(0);
    });
}

void TfrmFolhaPagamentoCodigos::Selecionar() {
    if (!modoPesquisa_ || !cdsItem->active() || cdsItem->isEmpty()) return;
    const QString descricao = (*cdsItem)[QStringLiteral("Descricao")].asString();
    if (!ui::confirm(QStringLiteral("Confirma seleção de \"%1\"?").arg(descricao))) return;
    if (!ui::executa([this] { dmCodigos->seleciona(folhaPagamentoID_, referencia_); })) return;
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Lançamento adicionado com sucesso."),
                        ui::Icon::Information);
    accept();
}

// Closing, by "&Fechar", the close box or Esc, saves the item being typed;
// a refused save keeps the window open with the item as typed.
void TfrmFolhaPagamentoCodigos::done(int result) {
    if (!fechando_ && pendente()) {
        const bool salvo = ui::executa([this] {
            if (auto r = dmCodigos->salva()) {
                pgcPadrao->setCurrentIndex(1);
                ui::messages().show(QStringLiteral("Atenção"), r->texto, ui::Icon::Information);
                return false;
            }
            return !pendente();
        });
        atualizaComandos();
        if (!salvo) return;
    }
    fechando_ = true;
    ui::TfrmBase::done(result);
}

} // namespace talvane
