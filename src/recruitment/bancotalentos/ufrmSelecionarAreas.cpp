/*
 * Builds the two-grid window and keeps the profession list in step with the current area. The
 * constructor opens the lists through the data module, applies the filter once by hand, and only
 * then connects the signals that reapply it whenever the area changes. Ticks live in the
 * profession dataset, not in the grid, so they survive a change of area. Confirming lifts the
 * filter for a moment to gather ticks from every area, then passes the list to the callback before
 * closing.
 */
#include "recruitment/bancotalentos/ufrmSelecionarAreas.h"

#include "recruitment/bancotalentos/udmSelecionarAreas.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/pecas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <stdexcept>

namespace talvane {

using data::ClientDataSet;


namespace {
using recruitment::s;
}

TfrmSelecionarAreas::TfrmSelecionarAreas(Sessao& sessao, QWidget* owner, const QList<int>& escolhidas)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmSelecionarAreas"));
    setWindowTitle(s("Seleção das Areas de Atividade"));
    resize(760, 460);

    // The dataset pointers are copied from dm_, so the module has to exist before the data sources
    // and grids that bind to them.
    dm_ = new TdmSelecionarAreas(sessao_, this);
    cdsAreas = dm_->cdsAreas;
    dsAreas = new data::DataSource(cdsAreas, this);
    cdsProfissao = dm_->cdsProfissao;
    dsProfissao = new data::DataSource(cdsProfissao, this);

    auto* raiz = new QVBoxLayout(this);
    auto* grades = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(ui::rotulo(this, s("Areas de Atividade:"), s("lblAreas")));
    dbgAreas = new ui::DBGrid(this);
    dbgAreas->setObjectName(s("dbgAreas"));
    dbgAreas->setDataSource(dsAreas);
    dbgAreas->setReadOnly(true);
    dbgAreas->setDeleteKeyEnabled(false);
    dbgAreas->setColumns({ui::GridColumn{s("Area"), s("Area"), 330}});
    esquerda->addWidget(dbgAreas, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(ui::rotulo(this, s("Profissões:"), s("lblProfissoes")));
    dbgProfissao = new ui::DBGrid(this);
    dbgProfissao->setObjectName(s("dbgProfissao"));
    dbgProfissao->setDataSource(dsProfissao);
    // Read-only covers the OK column too: a click changes the tick through alternaProfissao, not
    // through cell editing.
    dbgProfissao->setReadOnly(true);
    dbgProfissao->setDeleteKeyEnabled(false);
    dbgProfissao->setSortOnTitleClick(false);
    dbgProfissao->setColumns({ui::GridColumn{s("icalcSelecionado"), s("OK"), 40},
                              ui::GridColumn{s("Profissao"), s("Profissão"), 320}});
    direita->addWidget(dbgProfissao, 1);
    grades->addLayout(esquerda, 1);
    grades->addLayout(direita, 1);
    raiz->addLayout(grades, 1);
    btnConfirmar = ui::botao(this, s("C&onfirmar"), s("btnConfirmar"));
    btnCancelar = ui::botao(this, s("&Cancelar"), s("btnCancelar"));
    raiz->addLayout(ui::linhaBotoes({btnConfirmar, btnCancelar}));

    // Professions first (ticking those already chosen), then the areas.
    ui::executa(
        [&] {
            dm_->abre(escolhidas);
        },
        ui::Ampulheta::Sim);
    // The test avoids an enableControls without a matching disable.
    if (cdsProfissao->controlsDisabled()) cdsProfissao->enableControls();
    // The signals below are not connected yet, so the first filtering has to be done here.
    filtraProfissoes();

    connect(dsAreas, &data::DataSource::scrolled, this, [this] { filtraProfissoes(); });
    connect(dsAreas, &data::DataSource::dataReset, this, [this] { filtraProfissoes(); });
    // The clicked index is ignored: alternaProfissao acts on the dataset's current row.
    ui::aoClicarItem(dbgProfissao, access::Tag::Nenhuma, [this](const QModelIndex&) { alternaProfissao(); });
    // The list is taken before accept(), and the callback is tested because calling an empty
    // std::function throws.
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] {
        const QList<ProfissaoEscolhida> lista = selecionadas();
        if (aoConfirmar) aoConfirmar(lista);
        accept();
    });
    ui::fechaAoClicar(btnCancelar, this);
}

TfrmSelecionarAreas::~TfrmSelecionarAreas() {
}

// Captures the current area's key by value, so the predicate stays fixed until the next call. With
// no open or filled area list the key is -1, which matches only rows whose idArea is -1.
void TfrmSelecionarAreas::filtraProfissoes() {
    const QVariant area = cdsAreas->active() && !cdsAreas->isEmpty() ? cdsAreas->fieldValue(s("idArea")) : QVariant();
    const int id = area.isNull() ? -1 : area.toInt();
    cdsProfissao->setFilterPredicate(
        [id](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("idArea")).asInteger() == id; });
    cdsProfissao->setFiltered(true);
    cdsProfissao->first();
}

void TfrmSelecionarAreas::alternaProfissao() {
    if (!cdsProfissao->active() || cdsProfissao->isEmpty()) return;
    ui::executa([this] {
        cdsProfissao->edit();
        data::Field& f = cdsProfissao->fieldByName(s("icalcSelecionado"));
        f.setValue(!f.asBoolean());
        cdsProfissao->post();
    });
}

// Walks the unfiltered dataset with the controls disabled, so the grid does not follow the cursor,
// then puts back the filter and the row that was current.
QList<ProfissaoEscolhida> TfrmSelecionarAreas::selecionadas() {
    QList<ProfissaoEscolhida> out;
    if (!cdsProfissao->active()) return out;
    const QVariant atual = cdsProfissao->isEmpty() ? QVariant() : cdsProfissao->fieldValue(s("idProfissao"));
    cdsProfissao->disableControls();
    cdsProfissao->setFiltered(false);
    for (cdsProfissao->first(); !cdsProfissao->eof(); cdsProfissao->next())
        if (cdsProfissao->fieldByName(s("icalcSelecionado")).asBoolean())
            out.append({cdsProfissao->fieldByName(s("idProfissao")).asInteger(),
                        cdsProfissao->fieldByName(s("Profissao")).asString()});
    // Turns the filter back on with the predicate filtraProfissoes set; locate must come after it,
    // to search among the visible rows.
    cdsProfissao->setFiltered(true);
    if (!atual.isNull()) cdsProfissao->locate(s("idProfissao"), atual);
    cdsProfissao->enableControls();
    return out;
}

} // namespace talvane
