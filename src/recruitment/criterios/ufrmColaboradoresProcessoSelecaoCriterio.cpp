#include "ufrmColaboradoresProcessoSelecaoCriterio.h"

#include "recruitment/dadosSessao.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>

namespace talvane {

using namespace talvane::data;


TfrmColaboradoresProcessoSelecaoCriterio::TfrmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, QWidget* owner,
                                                                                   int ColaboradorID, int CriterioAvaliacaoID)
    : ui::TfrmBase(sessao, owner), colaborador_(ColaboradorID), criterio_(CriterioAvaliacaoID) {
    setObjectName(QString::fromUtf8("frmColaboradoresProcessoSelecaoCriterio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Selecione um Critério"));
    resize(760, 360);
    cdsLista = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsLista"), recruitment::consultas::listaAplicacoes());
    auto* fonte = new DataSource(cdsLista, this);
    dbgLista = new ui::DBGrid(this);
    dbgLista->setObjectName(QString::fromUtf8("dbgLista"));
    dbgLista->setDataSource(fonte);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{QString::fromUtf8("Titulo"), QString::fromUtf8("Critério"), 220},
                          {QString::fromUtf8("PontuacaoRanking"), QString::fromUtf8("Ranking (%)"), 90},
                          {QString::fromUtf8("DataCadastro"), QString::fromUtf8("Data Cadastro"), 130},
                          {QString::fromUtf8("DataAtualizacao"), QString::fromUtf8("Data Atualização"), 130},
                          {QString::fromUtf8("Usuario"), QString::fromUtf8("Usuário Resp."), 150}});
    btnEditar = ui::botao(this, QString::fromUtf8("Editar"), QString::fromUtf8("btnEditar"));
    btnExcluir = ui::botao(this, QString::fromUtf8("Excluír"), QString::fromUtf8("btnExcluir"));
    btnFechar = ui::botao(this, QString::fromUtf8("&Fechar"), QString::fromUtf8("btnFechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(dbgLista, 1);
    l->addLayout(ui::linhaBotoes({btnEditar, btnExcluir}, {btnFechar}));
    ui::aoClicar(btnEditar, 5, [this] { Editar(); });
    ui::aoClicar(btnExcluir, 4, [this] { Excluir(); });
    ui::fechaAoClicar(btnFechar, this);
    abre();
}

void TfrmColaboradoresProcessoSelecaoCriterio::abre() {
    ui::executa([this] {
        cdsLista->close();
        cdsLista->setParam(QString::fromUtf8("P"), colaborador_);
        cdsLista->setParam(QString::fromUtf8("C"), criterio_);
        cdsLista->open();
        btnEditar->setEnabled(!cdsLista->isEmpty());
        btnExcluir->setEnabled(!cdsLista->isEmpty());
    });
}

void TfrmColaboradoresProcessoSelecaoCriterio::Editar() {
    if (cdsLista->isEmpty()) return;
    if (!ui::podeAbrirComando(QString::fromUtf8("actAplicarCriterio"), sessao_)) return;
    ui::executa([this] {
        auto* w = new TfrmSelectCandidato(sessao_, this);
        w->ColaboradorID = colaborador_;
        w->CriterioID = criterio_;
        w->Candidato = true;
        ui::execModal(w);
    });
    abre();
}

void TfrmColaboradoresProcessoSelecaoCriterio::Excluir() {
    if (cdsLista->isEmpty()) return;
    ui::executa([this] {
        if (!ui::confirm(QString::fromUtf8("Confirma exclusão?"))) return;
        recruitment::excluiAplicacao(sessao_,
                                     cdsLista->fieldByName(QString::fromUtf8("CriterioAvaliacaoColaboradorID")).asInteger());
    });
    abre();
}

} // namespace talvane
