#include "evaluation/campanhas/ufrmAvaliacaoDesempenhoSelecionaColaborador.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/consultasAvaliacao.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
namespace ev = evaluation;

TfrmAvaliacaoDesempenhoSelecionaColaborador::TfrmAvaliacaoDesempenhoSelecionaColaborador(Sessao& sessao, QWidget* parent,
                                                                                         int Tipo, int AvaliacaoID,
                                                                                         int AvaliacaoCampanhaID)
    : ui::TfrmBase(sessao, parent), tipo_(Tipo), avaliacaoID_(AvaliacaoID), campanhaID_(AvaliacaoCampanhaID) {
    setObjectName(QStringLiteral("frmAvaliacaoDesempenhoSelecionaColaborador"));
    setWindowTitle(Tipo == ev::Avaliado ? QStringLiteral("Inserir/Remover Colaborador p/ ser Avaliado")
                                        : QStringLiteral("Inserir/Remover Colaborador p/ ser Avaliador"));
    resize(520, 520);
    // One row per employee, however many open admissions the person has.
    cdsColaborador = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsColaborador"), ev::consultas::colaboradoresAdmitidos());
    cdsColaborador->addCalculatedField(QStringLiteral("icalcSelecionado"), data::FieldType::Boolean);
    cdsColaborador->onCalcFields = [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("icalcSelecionado"))
            .setValue(selecionados_.contains(ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger()));
    };
    cdsColaborador->setReadOnly(true);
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
    ui::executa([this] {
        leSelecionados();
        cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        cdsColaborador->open();
    });
}

void TfrmAvaliacaoDesempenhoSelecionaColaborador::leSelecionados() {
    selecionados_ = ev::colaboradoresParticipantes(sessao_, tipo_ == ev::Avaliado, avaliacaoID_, campanhaID_);
}

void TfrmAvaliacaoDesempenhoSelecionaColaborador::relista(const QVariant& atual) {
    leSelecionados();
    cdsColaborador->close();
    cdsColaborador->open();
    if (atual.isValid()) cdsColaborador->locate(QStringLiteral("ColaboradorID"), QVariant(atual));
}

void TfrmAvaliacaoDesempenhoSelecionaColaborador::alterna() {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    const int colaborador = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    if (selecionados_.contains(colaborador)) ev::removeParticipante(sessao_, tipo_, colaborador, avaliacaoID_, campanhaID_);
    else ev::insereParticipante(sessao_, tipo_, colaborador, avaliacaoID_, campanhaID_);
    relista(colaborador);
}

void TfrmAvaliacaoDesempenhoSelecionaColaborador::selecionaTodos(bool marcar) {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    const QVariant atual = cdsColaborador->fieldValue(QStringLiteral("ColaboradorID"));
    QList<int> inserir, remover;
    for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next()) {
        const int colaborador = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        const bool esta = selecionados_.contains(colaborador);
        if (marcar && !esta) inserir.append(colaborador);
        if (!marcar && esta) remover.append(colaborador);
    }
    ev::alteraParticipantes(sessao_, tipo_, inserir, remover, avaliacaoID_, campanhaID_);
    relista(atual);
}

} // namespace talvane
