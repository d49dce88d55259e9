/*
 * Lets the user pick among the applications of one criterion to one person, then edit or delete.
 * The data module owns the dataset; the window shows it through a read-only grid and holds just a
 * pointer to it. Both actions end in abre, which runs the query again and sets the buttons by
 * whether rows remain.
 */
#include "recruitment/criterios/ufrmColaboradoresProcessoSelecaoCriterio.h"

#include "recruitment/criterios/udmColaboradoresProcessoSelecaoCriterio.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/pecas.h"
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
#include <memory>

namespace talvane {

using recruitment::s;

using namespace talvane::data;


TfrmColaboradoresProcessoSelecaoCriterio::TfrmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, QWidget* owner,
                                                                                   int ColaboradorID, int CriterioAvaliacaoID)
    : ui::TfrmBase(sessao, owner), colaborador_(ColaboradorID), criterio_(CriterioAvaliacaoID) {
    setObjectName(s("frmColaboradoresProcessoSelecaoCriterio"));
    setWindowTitle(s("Selecione um Critério"));
    resize(760, 360);
    // The module is a child of the window, so it and the dataset borrowed from it live as long as
    // the window does.
    dm_ = new TdmColaboradoresProcessoSelecaoCriterio(sessao_, ColaboradorID, CriterioAvaliacaoID, this);
    cdsLista = dm_->cdsLista;
    auto* fonte = new DataSource(cdsLista, this);
    dbgLista = new ui::DBGrid(this);
    dbgLista->setObjectName(s("dbgLista"));
    dbgLista->setDataSource(fonte);
    dbgLista->setReadOnly(true);
    // With the delete key off in the grid, deleting goes through btnExcluir, which carries its
    // access tag and asks for confirmation.
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{s("Titulo"), s("Critério"), 220},
                          {s("PontuacaoRanking"), s("Ranking (%)"), 90},
                          {s("DataCadastro"), s("Data Cadastro"), 130},
                          {s("DataAtualizacao"), s("Data Atualização"), 130},
                          {s("Usuario"), s("Usuário Resp."), 150}});
    btnEditar = ui::botao(this, s("Editar"), s("btnEditar"));
    btnExcluir = ui::botao(this, s("Excluír"), s("btnExcluir"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(dbgLista, 1);
    l->addLayout(ui::linhaBotoes({btnEditar, btnExcluir}, {btnFechar}));
    ui::aoClicar(btnEditar, access::Tag::Outra, [this] { Editar(); });
    ui::aoClicar(btnExcluir, access::Tag::ExcluiImportaExporta, [this] { Excluir(); });
    ui::fechaAoClicar(btnFechar, this);
    // Must follow the creation of the buttons, since abre enables or disables them.
    abre();
}

void TfrmColaboradoresProcessoSelecaoCriterio::abre() {
    ui::executa([this] {
        dm_->abre();
        // Without rows there is no current application to act on, so both buttons go off, for
        // instance after the last one is deleted.
        btnEditar->setEnabled(!cdsLista->isEmpty());
        btnExcluir->setEnabled(!cdsLista->isEmpty());
    });
}

void TfrmColaboradoresProcessoSelecaoCriterio::Editar() {
    if (cdsLista->isEmpty()) return;
    // The card opens this list without checking the right to apply a criterion, so the check is
    // made here, before the wizard is built.
    if (!ui::podeAbrirComando(s("actAplicarCriterio"), sessao_)) return;
    ui::executa([this] {
        auto w = std::make_unique<TfrmSelectCandidato>(sessao_, this);
        // The wizard takes its person and criterion through these fields, so they must be filled
        // before it is shown.
        w->ColaboradorID = colaborador_;
        w->CriterioID = criterio_;
        w->Candidato = true;
        ui::execModal(w.get());
    });
    abre();
}

void TfrmColaboradoresProcessoSelecaoCriterio::Excluir() {
    if (cdsLista->isEmpty()) return;
    ui::executa([this] {
        // This return leaves just the lambda: after a refusal the list is still reloaded below.
        if (!ui::confirm(s("Confirma exclusão?"))) return;
        dm_->excluiAtual();
    });
    abre();
}

} // namespace talvane
