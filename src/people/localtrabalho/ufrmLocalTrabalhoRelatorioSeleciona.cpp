/*
 * Lets the user pick a report kind and then the employee or location to report on. The radio
 * buttons decide the kind, Carrega() fills the grid, caption and button state to match, and
 * GerarRelatorio() passes the current row's id to the report runner. Nothing is loaded until the
 * window is first shown; after that each change of kind loads the list again.
 */
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorioSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/data/datasource.h"
#include "people/empresa/janelasEmpresa.h"
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmLocalTrabalhoRelatorioSeleciona::TfrmLocalTrabalhoRelatorioSeleciona(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmLocalTrabalho(new TdmLocalTrabalho(sessao, this)) {
    setObjectName(QStringLiteral("frmLocalTrabalhoRelatorioSeleciona"));
    setWindowTitle(QStringLiteral("Relatórios de Local de Trabalho"));
    resize(420, 440);

    cdsLista = dmLocalTrabalho->cdsLista;
    dtsLista = new DataSource(cdsLista, this);

    auto* rg = new QGroupBox(QStringLiteral("Tipo de Relatório:"), this);
    rg->setObjectName(QStringLiteral("rgTipoRelatorio"));
    auto* rl = new QHBoxLayout(rg);
    rbLocalPorColaborador = new QRadioButton(QStringLiteral("Local por Colaborador"), rg);
    rbLocalPorColaborador->setObjectName(QStringLiteral("rbLocalPorColaborador"));
    rbColaboradorPorLocal = new QRadioButton(QStringLiteral("Colaborador por Local"), rg);
    rbColaboradorPorLocal->setObjectName(QStringLiteral("rbColaboradorPorLocal"));
    auto* grupo = new QButtonGroup(rg);
    // The ids repeat the kind numbers that tipoRelatorio(), abreLista() and the report runner use,
    // so they must stay in step.
    grupo->addButton(rbLocalPorColaborador, 0);
    grupo->addButton(rbColaboradorPorLocal, 1);
    rl->addWidget(rbLocalPorColaborador);
    rl->addWidget(rbColaboradorPorLocal);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    dbgLista = new ui::DBGrid(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setDataSource(dtsLista);

    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    QHBoxLayout* botoes = ui::linhaBotoes({btnGerarRelatorio, btnFechar});

    auto* v = new QVBoxLayout(this);
    v->addWidget(rg);
    v->addWidget(lblTitulo);
    v->addWidget(dbgLista, 1);
    v->addLayout(botoes);

    // aberto_ is still false here, so choosing the default does not load anything.
    rbLocalPorColaborador->setChecked(true);
    ui::aoAlternarGrupo(grupo, [this](int, bool marcado) {
        // Switching kinds toggles two buttons, one off and one on; only the one turned on loads
        // the list, so it is read once.
        if (marcado && aberto_) Carrega();
    });
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);   // Esc closes too
    ui::aoDuploCliqueRegistro(dbgLista, access::Tag::Nenhuma, [this] {
        // A double click does not depend on the button being enabled, so the empty list is ruled
        // out here.
        if (cdsLista->active() && !cdsLista->isEmpty()) GerarRelatorio();
    });
}

TfrmLocalTrabalhoRelatorioSeleciona::~TfrmLocalTrabalhoRelatorioSeleciona() = default;

// Loads on the first showing only. aberto_ is raised first, and the kind is put back to 0 whatever
// was chosen before the window appeared.
void TfrmLocalTrabalhoRelatorioSeleciona::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    rbLocalPorColaborador->setChecked(true);
    Carrega();
}

int TfrmLocalTrabalhoRelatorioSeleciona::tipoRelatorio() const { return rbColaboradorPorLocal->isChecked() ? 1 : 0; }

// The kind is read once so that the query, the column and the caption agree. The grid column has
// to name a field of the new query: Nome for employees, Titulo for locations.
void TfrmLocalTrabalhoRelatorioSeleciona::Carrega() {
    const int tipo = tipoRelatorio();
    ui::executa([&] {
        dmLocalTrabalho->abreLista(tipo);
        dbgLista->setColumns({{tipo == 0 ? QStringLiteral("Nome") : QStringLiteral("Titulo"), QStringLiteral("Título"), 300}});
    });
    // Counted after the loading step, not inside it: abreLista() closes the old list first, so if
    // the opening fails the list is inactive, n is 0, and the caption and button follow that. A
    // count of 0, 1 or 2 gives the "none", singular or plural caption.
    const int n = cdsLista->active() ? cdsLista->recordCount() : 0;
    if (tipo == 0)
        lblTitulo->setText(n == 0 ? QStringLiteral("   Nenhum colaborador encontado:")
                                  : n == 1 ? QStringLiteral("   Colaborador encontado:")
                                           : QStringLiteral("   Colaboradores encontados:"));
    else
        lblTitulo->setText(n == 0 ? QStringLiteral("   Nenhum local de trabalho encontado:")
                                  : n == 1 ? QStringLiteral("   Local de trabalho encontado:")
                                           : QStringLiteral("   Locais de trabalho encontados:"));
    btnGerarRelatorio->setEnabled(n > 0);
}

void TfrmLocalTrabalhoRelatorioSeleciona::GerarRelatorio() {
    if (!cdsLista->active() || cdsLista->isEmpty()) return;
    const int tipo = tipoRelatorio();
    // The key field depends on the kind, since each query returns only its own id.
    const int id = cdsLista->fieldByName(tipo == 0 ? QStringLiteral("ColaboradorID") : QStringLiteral("LocalTrabalhoID"))
                       .asInteger();
    // The id goes in the place its report reads and the other gets 0: for id 12, kind 0 passes 12
    // and 0, kind 1 passes 0 and 12.
    TfrmLocalTrabalhoRelatorio::gera(sessao_, this, tipo, tipo == 0 ? id : 0, tipo == 1 ? id : 0);
}

} // namespace talvane
