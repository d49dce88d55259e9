/*
 * Lets the user pick one position from a filtered list and records it as one the current position
 * reports to. The constructor builds the widgets, connects them and then opens cdsCargo, which the
 * grid, the filter and the selection all share. Typing narrows that data set in filtra, and
 * seleciona reads its current record, asks for confirmation, inserts the link and closes the
 * dialog with accept.
 */
#include "profiles/ocupacao/ufrmReporte.h"
#include "core/data/textoportugues.h"

#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "profiles/pecasJanela.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/ocupacao/ocupacao.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/mensagens.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {

using profiles::atencao;

} // namespace

// ---- TfrmReporte ---------------------------------------------------------------------------------

// ---- TfrmReporte ---------------------------------------------------------------------------------

TfrmReporte::TfrmReporte(Sessao& sessao, QWidget* owner, int TituloID, int FamiliaID)
    : ui::TfrmBase(sessao, owner), tituloID_(TituloID) {
    setObjectName(QStringLiteral("frmReporte"));
    setWindowTitle(QStringLiteral("Cargo Reporte"));
    resize(520, 460);

    cdsCargo = profiles::criaCargosParaReporte(sessao, this);

    auto* l = new QVBoxLayout(this);
    lblCargo = ui::rotulo(this, QString(), QStringLiteral("lblCargo"));
    l->addWidget(lblCargo);
    auto* fl = new QFormLayout;
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setToolTip(QStringLiteral("Busca por : Nome"));
    fl->addRow(QStringLiteral("Filtrar Cargo:"), edtFiltro);
    l->addLayout(fl);
    dbgCargo = profiles::gradeLeitura(this, QStringLiteral("dbgCargo"), cdsCargo, {{QStringLiteral("Titulo"), QStringLiteral("Cargo")}});
    l->addWidget(dbgCargo, 1);
    btnSelecionar = ui::botao(this, QStringLiteral("&Selecionar"), QStringLiteral("btnSelecionar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    l->addLayout(ui::linhaBotoes({btnSelecionar, btnCancelar}));

    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& t) { ui::executa([&] { filtra(t); }); });
    ui::aoClicar(btnSelecionar, access::Tag::Inclui, [this] { seleciona(); });
    // Double-clicking a record takes the same path as the button, under the same access tag, so
    // the checks and the confirmation in seleciona apply to both.
    ui::aoDuploCliqueRegistro(dbgCargo, access::Tag::Inclui, [this] { seleciona(); });
    ui::fechaAoClicar(btnCancelar, this);

    // Loading comes last because it fills lblCargo and the data set behind the grid. The three
    // parameters must be set before open, which runs with them.
    ui::executa([&] {
        lblCargo->setText(QStringLiteral("Cargo: ") + profiles::tituloDoCargo(sessao, TituloID));
        cdsCargo->setParam(QStringLiteral("FamiliaID"), FamiliaID);
        cdsCargo->setParam(QStringLiteral("EmpresaID"), sessao.EmpresaID);
        cdsCargo->setParam(QStringLiteral("TituloID"), TituloID);
        cdsCargo->open();
    });
}

void TfrmReporte::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    edtFiltro->setFocus();
}

void TfrmReporte::filtra(const QString& texto) {
    if (texto.isEmpty()) {
        // Empty text only switches filtering off; the next non-empty text installs a new
        // predicate.
        cdsCargo->setFiltered(false);
        return;
    }
    // The predicate runs later, as records are tested, so it holds its own copy of the text
    // instead of a reference to the argument.
    const QString t = texto;
    cdsCargo->setFilterPredicate(
        [t](ClientDataSet& ds) { return data::contemTexto(ds.fieldByName(QStringLiteral("Titulo")).asString(), t); });
    cdsCargo->setFiltered(true);
}

void TfrmReporte::seleciona() {
    // Stays false when there is no record to take or the user declines, so the dialog remains open
    // for another try.
    bool feito = false;
    ui::executa([&] {
        if (!cdsCargo->active() || cdsCargo->isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar um cargo."));
            return;
        }
        if (!ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Tem certeza?"), ui::Icon::Question, false)) return;
        // Argument order carries the direction of the link: first the position that reports, then
        // the chosen one it reports to.
        profiles::insereReporte(sessao_, tituloID_, cdsCargo->fieldByName(QStringLiteral("TituloID")).value());
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Reporte adicionado com sucesso."), ui::Icon::Information);
        feito = true;
    }, ui::Ampulheta::Sim);
    if (feito) accept();
}

} // namespace talvane
