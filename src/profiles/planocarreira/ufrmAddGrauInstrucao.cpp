/*
 * Lets the user pick one course category and a status, and inserts the pair for the career-plan
 * level passed to the constructor. The constructor builds the controls and then opens the category
 * list for the session's company; that result decides whether saving is enabled. salvar() takes
 * the category from the current record of cdsCategoria, which the grid shows through dtsCategoria,
 * and the status from the radio buttons. A successful insert closes the window as accepted.
 */
#include "profiles/planocarreira/ufrmAddGrauInstrucao.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/ocupacao/ocupacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmAddGrauInstrucao::TfrmAddGrauInstrucao(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID)
    : ui::TfrmBase(sessao, owner), plano_(TituloPlanoCarreiraID) {
    setObjectName(QStringLiteral("frmAddGrauInstrucao"));
    setWindowTitle(QStringLiteral("Adicionar Grau de Instrução"));
    resize(520, 420);

    cdsCategoria = profiles::criaCategoriasCurso(sessao, this);
    dtsCategoria = new DataSource(cdsCategoria, this);

    auto* lblSelecione = ui::rotulo(this, QStringLiteral("Selecione a Categoria:"), QStringLiteral("lblSelecione"));
    dbgCategoria = new ui::DBGrid(this);
    dbgCategoria->setObjectName(QStringLiteral("dbgCategoria"));
    dbgCategoria->setDataSource(dtsCategoria);
    dbgCategoria->setReadOnly(true);
    dbgCategoria->setDeleteKeyEnabled(false);
    dbgCategoria->setSortOnTitleClick(false);
    dbgCategoria->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Categoria")}});
    dbgCategoria->horizontalHeader()->setStretchLastSection(true);

    QGroupBox* gb = ui::grupo(this, QStringLiteral("Status:"), QStringLiteral("rgStatus"));
    auto* ls = new QHBoxLayout(gb);
    rgStatus = new QButtonGroup(gb);
    rbCompleto = ui::opcao(rgStatus, ls, QStringLiteral("Completo"), QStringLiteral("rbCompleto"), 0);
    rbIncompleto = ui::opcao(rgStatus, ls, QStringLiteral("Incompleto"), QStringLiteral("rbIncompleto"), 1);
    rbParado = ui::opcao(rgStatus, ls, QStringLiteral("Parado"), QStringLiteral("rbParado"), 2);
    rbCompleto->setChecked(true);
    ls->addStretch(1);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    // Push buttons in a QDialog are auto-default, so Enter pressed in the grid could trigger one
    // of them; switching that off makes saving a deliberate click or shortcut.
    for (QPushButton* b : {btnSalvar, btnCancelar}) b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblSelecione);
    root->addWidget(dbgCategoria, 1);
    root->addWidget(gb);
    root->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    ui::aoClicar(btnSalvar, access::Tag::Inclui, [this] { salvar(); });
    ui::fechaAoClicar(btnCancelar, this);

    ui::executa([this] {
        cdsCategoria->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        cdsCategoria->open();
    });
    // Without a category there is nothing to save.
    btnSalvar->setEnabled(cdsCategoria->active() && !cdsCategoria->isEmpty());
}

// The dataset is created with this window as parent, so its handlers are dropped before the window
// is torn down.
TfrmAddGrauInstrucao::~TfrmAddGrauInstrucao() { cdsCategoria->clearEventHandlers(); }

// These strings are what salvar() passes on to be stored, separate from the radio captions, so
// rewording a caption must not change them.
QString TfrmAddGrauInstrucao::status() const {
    if (rbIncompleto->isChecked()) return QStringLiteral("Incompleto");
    if (rbParado->isChecked()) return QStringLiteral("Parado");
    return QStringLiteral("Completo");
}

bool TfrmAddGrauInstrucao::salvar() {
    // The method is public and can be called without the button, hence the same test as in the
    // constructor.
    if (!cdsCategoria->active() || cdsCategoria->isEmpty()) return false;
    const int categoria = cdsCategoria->fieldByName(QStringLiteral("CategoriaID")).asInteger();
    const bool ok = ui::executa([&] {
        profiles::insereInstrucao(sessao_, plano_, categoria, status());
    });
    // A failed insert leaves the window open with the choice intact.
    if (!ok) return false;
    ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Salvo com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
