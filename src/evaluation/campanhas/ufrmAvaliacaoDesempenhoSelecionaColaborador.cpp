#include "evaluation/campanhas/ufrmAvaliacaoDesempenhoSelecionaColaborador.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/campanhas/udmAvaliacaoDesempenhoSelecionaColaborador.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
namespace ev = evaluation;

TfrmAvaliacaoDesempenhoSelecionaColaborador::TfrmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, QWidget* parent,
                                                                                         int Tipo, int AvaliacaoID,
                                                                                         int AvaliacaoCampanhaID)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmAvaliacaoDesempenhoSelecionaColaborador"));
    setWindowTitle(Tipo == ev::Avaliado ? QStringLiteral("Inserir/Remover Colaborador p/ ser Avaliado")
                                        : QStringLiteral("Inserir/Remover Colaborador p/ ser Avaliador"));
    resize(520, 520);
    dm_ = new TdmAvaliacaoDesempenhoSelecionaColaborador(sessao_, Tipo, AvaliacaoID, AvaliacaoCampanhaID, this);
    cdsColaborador = dm_->cdsColaborador;
    dtsColaborador = new data::DataSource(cdsColaborador, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, QStringLiteral("Lista de Colaboradores admitidos:"), QStringLiteral("lblLista")));
    grdColaborador = new ui::DBGrid(this);
    grdColaborador->setObjectName(QStringLiteral("grdColaborador"));
    grdColaborador->setDataSource(dtsColaborador);
    grdColaborador->setReadOnly(true);
    grdColaborador->setToolTip(QStringLiteral("Clique duplo em cima do colaborador para selecionar/remover seleção"));
    grdColaborador->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado?"), 90},
                                {QStringLiteral("Nome"), QStringLiteral("Nome"), 360}});
    v->addWidget(grdColaborador, 1);
    btnSelecionar = ui::botao(this, QStringLiteral("&Selecionar / Remove"), QStringLiteral("btnSelecionar"));
    btnSelecionarTodos = ui::botao(this, QStringLiteral("S&elecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverTodos = ui::botao(this, QStringLiteral("&Remover Todos"), QStringLiteral("btnRemoverTodos"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnSelecionar, btnSelecionarTodos, btnRemoverTodos}, {btnFechar}));
    // The picker is the window of "Inserir Novo Avaliado/Avaliador": choosing
    // inserts (and takes out again what was chosen); removing everyone deletes.
    ui::aoClicar(btnSelecionar, access::Tag::Inclui, [this] { alterna(); });
    ui::aoDuploCliqueRegistro(grdColaborador, access::Tag::Inclui, [this] { alterna(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Inclui, [this] { selecionaTodos(true); });
    ui::aoClicar(btnRemoverTodos, access::Tag::ExcluiImportaExporta, [this] { selecionaTodos(false); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this] { dm_->abre(); });
}

void TfrmAvaliacaoDesempenhoSelecionaColaborador::alterna() { dm_->alterna(); }

void TfrmAvaliacaoDesempenhoSelecionaColaborador::selecionaTodos(bool marcar) { dm_->selecionaTodos(marcar); }

} // namespace talvane
