/*
 * Builds a window that runs the caller's query and shows its rows under a caption, with a grid
 * whose columns come from whatever fields the result has. The constructor does all the work, and
 * the data module has to be created first because the columns are derived from its dataset.
 */
#include "profiles/ocupacao/ufrmExibeRelacao.h"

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
#include "profiles/ocupacao/udmExibeRelacao.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

// ---- TFrmExibeRelacao ----------------------------------------------------------------------------

// ---- TFrmExibeRelacao ----------------------------------------------------------------------------

TFrmExibeRelacao::TFrmExibeRelacao(Sessao& sessao, QWidget* owner, const QString& rotulo, const QString& sql,
                                   const QVariantMap& params)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("FrmExibeRelacao"));
    setWindowTitle(QStringLiteral("Relações com o cadastro"));
    resize(660, 420);

    // The module becomes a child of this window and so lives as long as it does; just its dataset
    // is kept at hand.
    cdsRelacao = (new profiles::TdmExibeRelacao(sessao_, sql, params, this))->cdsRelacao;

    auto* l = new QVBoxLayout(this);
    lblRelacao = ui::rotulo(this, rotulo, QStringLiteral("lblRelacao"));
    lblRelacao->setWordWrap(true);
    l->addWidget(lblRelacao);
    QList<ui::GridColumn> colunas;
    const int largura = cdsRelacao->fieldCount() == 1 ? 600 : 200;
    for (int i = 0; i < cdsRelacao->fieldCount(); ++i)
        colunas.append({cdsRelacao->field(i)->fieldName(), QString(), largura});
    dbgRelacao = profiles::gradeLeitura(this, QStringLiteral("dbgRelacao"), cdsRelacao, colunas);
    // Keeps the widths chosen above: four fields take 800 pixels in a window 660 wide, so the grid
    // scrolls sideways.
    dbgRelacao->horizontalHeader()->setStretchLastSection(false);
    l->addWidget(dbgRelacao, 1);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnFechar}));
    ui::fechaAoClicar(btnFechar, this);
}

} // namespace talvane
