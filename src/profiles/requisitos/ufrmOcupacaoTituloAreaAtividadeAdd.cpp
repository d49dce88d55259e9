/*
 * Shows a family's functions in a read-only grid and links or unlinks the current one at a
 * career-plan level. The window keeps no rows itself: dmVinculo loads them, filters them by the
 * search text and writes each toggle, while a data source carries its dataset to the grid. A
 * double click goes to alternaFuncao, which checks the access rights before asking the module for
 * the change. The list is loaded last in the constructor, once the grid and its handlers are in
 * place.
 */
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeAdd.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeAdd.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using profiles::TdmOcupacaoTituloAreaAtividadeAdd;

TfrmOcupacaoTituloAreaAtividadeAdd::TfrmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID,
                                                                       int FamiliaID, int TituloID, int EmpresaID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmOcupacaoTituloAreaAtividadeAdd"));
    setWindowTitle(QStringLiteral("Víncular Area de Atividade ao Plano de Carreira:"));
    resize(640, 520);

    // Module and data source are children of the window, so Qt deletes them in the base
    // destructor, after this class's own destructor has run.
    dmVinculo = new TdmOcupacaoTituloAreaAtividadeAdd(sessao, TituloPlanoCarreiraID, FamiliaID, TituloID, EmpresaID, this);
    dtsAreaAtividade = new DataSource(dmVinculo->cdsAreaAtividade, this);
    dtsAreaAtividade->setAutoEdit(false);

    lblListagem = ui::rotulo(this, QStringLiteral("  Listagem de Funções Mapeadas na Família Atual:"), QStringLiteral("lblListagem"));
    QFont negrito = lblListagem->font();
    negrito.setBold(true);
    lblListagem->setFont(negrito);
    lblDica = ui::rotulo(this, QStringLiteral("Duplo Clique para Selecionar/Remover uma Função"), QStringLiteral("lblDica"));

    dbgAreaAtividade = new ui::DBGrid(this);
    dbgAreaAtividade->setObjectName(QStringLiteral("dbgAreaAtividade"));
    dbgAreaAtividade->setDataSource(dtsAreaAtividade);
    dbgAreaAtividade->setReadOnly(true);
    dbgAreaAtividade->setDeleteKeyEnabled(false);
    dbgAreaAtividade->setSortOnTitleClick(false);
    const QString tick = QStringLiteral("Função Vínculada?");
    // The tick column is as wide as its title in the header font plus 24 pixels: a title of 110
    // pixels gives 134. The second column has no width of its own and takes the rest.
    dbgAreaAtividade->setColumns({{QStringLiteral("calcAdicionado"), tick, dbgAreaAtividade->horizontalHeader()->fontMetrics().horizontalAdvance(tick) + 24},
                                  {QStringLiteral("Area"), QStringLiteral("Função")}});
    dbgAreaAtividade->horizontalHeader()->setStretchLastSection(true);

    ui::OpcoesBusca ob;
    ob.nomeBusca = QStringLiteral("edtBusca");
    ob.nomeRotulo = QStringLiteral("lblBusca");
    ob.dica = QStringLiteral("Busca por : Nome");
    ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    lblBusca = busca.rotulo;
    lblBusca->setText(QStringLiteral("Busca Função:"));
    edtBusca = busca.busca;
    btnLimparFiltro = static_cast<QPushButton*>(busca.limpar);
    // In a dialog, Enter pressed in the search box would click an auto-default button, so both
    // buttons have that turned off.
    btnLimparFiltro->setAutoDefault(false);

    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblListagem);
    root->addWidget(lblDica);
    root->addWidget(dbgAreaAtividade, 1);
    root->addLayout(busca.linha);
    root->addLayout(ui::linhaBotoes({btnFechar}));

    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { accept(); });
    // textChanged also fires when code changes the text, so emptying the box filters again just as
    // typing does.
    connect(edtBusca, &QLineEdit::textChanged, this,
            [this](const QString& texto) { ui::executa([&] { dmVinculo->filtra(texto); }); });
    ui::aoClicar(btnLimparFiltro, access::Tag::Nenhuma, [this] { edtBusca->setFocus(); });
    // No level is asked for here, because it depends on whether the current row is linked;
    // alternaFuncao works it out.
    ui::aoDuploCliqueRegistro(dbgAreaAtividade, access::Tag::Nenhuma, [this] { alternaFuncao(); });

    // Errors reach the caller, which shows them ("Aviso") and does not show the window.
    dmVinculo->carrega();
}

TfrmOcupacaoTituloAreaAtividadeAdd::~TfrmOcupacaoTituloAreaAtividadeAdd() {
    // The datasets go after the window: their source must not reach it.
    dtsAreaAtividade->disconnect(this);
}

// Linking takes the level of a creation (1), unlinking that of a removal (4).
void TfrmOcupacaoTituloAreaAtividadeAdd::alternaFuncao() {
    if (!access::podeEscrever(this)) return;
    // The state must be read before alterna() flips it: a linked row means the click is a removal.
    if (!ui::permiteComando(dbgAreaAtividade,
                            dmVinculo->adicionado() ? access::Tag::ExcluiImportaExporta : access::Tag::Inclui))
        return;
    ui::executa([this] { dmVinculo->alterna(); }, ui::Ampulheta::Sim);
}

} // namespace talvane
