/*
 * Builds the register's two lists and attaches their rules as dataset events, so a rule holds
 * whichever control makes the edit. New rows get their company and defaults in onNewRecord;
 * beforePost refuses bad rows, which stops the post. The window sets tipoNovo and aoRecusar after
 * construction, which works because the handlers read them through this when they run.
 */
#include "comum/udmCadastroCategoria.h"

#include "comum/categorias.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"

namespace talvane {

using namespace talvane::data;

TdmCadastroCategoria::TdmCadastroCategoria(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmCadastroCategoria"));
    cdsCategoria = comum::criaCategorias(sessao_, this);
    cdsOcorrenciaTipo = comum::criaTiposOcorrencia(sessao_, this);

    const QString semTitulo = QStringLiteral("Necessário preencher um título.");
    cdsCategoria->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // Falls back to kind "C" while no tipoNovo is set.
        ds.fieldByName(QStringLiteral("Tipo")).setValue(tipoNovo ? tipoNovo() : QStringLiteral("C"));
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
    });
    cdsCategoria->beforePost.liga(this, [this, semTitulo](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
            data::recusa(aoRecusar, {semTitulo, QStringLiteral("Titulo"), QStringLiteral("Atenção")});
    });
    cdsOcorrenciaTipo->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("Padrao")).setValue(false);
    });
    cdsOcorrenciaTipo->beforePost.liga(this, [this, semTitulo](ClientDataSet& ds) {
        // Tests the Edit state, so a row being inserted is not stopped here.
        if (ds.state() == DataSetState::Edit && ds.fieldByName(QStringLiteral("Padrao")).asBoolean())
            data::recusa(aoRecusar,
                         {QStringLiteral("Impossível alterar um categória padrão."), QString(), QStringLiteral("Atenção")});
        if (ds.fieldByName(QStringLiteral("Tipo")).asString().trimmed().isEmpty())
            data::recusa(aoRecusar, {semTitulo, QStringLiteral("Tipo"), QStringLiteral("Atenção")});
    });
}

TdmCadastroCategoria::~TdmCadastroCategoria() = default;

// Closing first lets the current company id take effect and makes a second call a fresh read.
void TdmCadastroCategoria::abre() {
    for (ClientDataSet* ds : {cdsCategoria, cdsOcorrenciaTipo}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        ds->open();
    }
}

} // namespace talvane
