/*
 * Opens, saves, filters and walks client datasets, and turns doubles into quoted SQL literals. The
 * helpers that take a parameter share one order: close, set the value, open, so the fetch runs
 * with the new value. The saving helpers post the record being edited, and one of them then sends
 * the pending changes to the database. Nothing is remembered between calls.
 */
#include "core/utils/utils_dataset.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_error.h"

#include <QtDebug>
#include <algorithm>
#include <cmath>

using talvane::data::ClientDataSet;
using talvane::data::DatabaseError;
using talvane::data::DataSource;
using talvane::data::Field;
using talvane::data::SqlConnection;
using talvane::data::SqlQuery;

namespace {

const QString kEmpresaID = QStringLiteral("EmpresaID");

// Whether the dataset is being edited or inserted, as the data source (or,
// without one, the dataset itself) sees it.
bool editando(const ClientDataSet* ds, const DataSource* fonte) {
    return fonte ? fonte->isEditing() : ds->isEditing();
}

} // namespace

ClientDataSet* CriaDataSet(QObject* Dono, const QString& Nome, const QString& Sql, SqlConnection* Conexao) {
    auto* ds = new ClientDataSet(Dono, Nome);
    ds->setConnection(Conexao);
    ds->setCommandText(Sql);
    return ds;
}

void AbreDataSetEmpresa(ClientDataSet* DataSet, int EmpresaID) {
    if (!DataSet) return;
    // The check comes before close(), so a dataset without the parameter still has its rows when
    // the error is thrown.
    if (!DataSet->params().has(kEmpresaID))
        throw DatabaseError(QStringLiteral("%1: parâmetro '%2' não encontrado.")
                                .arg(DataSet->objectName().isEmpty() ? QStringLiteral("DataSet") : DataSet->objectName(),
                                     kEmpresaID));
    DataSet->close();
    DataSet->setParam(kEmpresaID, EmpresaID);
    DataSet->open();
}

// When both targets are given, the query wins and the dataset is left alone; when both are null,
// nothing happens.
void AbreDataSetComParametro(const QString& NomeParametro, int Valor, SqlQuery* Query, ClientDataSet* DataSet) {
    if (Query) {
        Query->close();
        Query->params().set(NomeParametro, Valor);
        Query->open();
    } else if (DataSet) {
        DataSet->close();
        DataSet->setParam(NomeParametro, Valor);
        DataSet->open();
    }
}

void AbreDataSetNovaConexao(ClientDataSet* DataSet, SqlConnection* Central, SqlConnection* Web) {
    if (!DataSet) return;
    // close() leaves a connection open while it holds a transaction or pinned
    // temporary tables, so another window's work on it is not cut off.
    auto fecha = [Central, Web] {
        if (Web) Web->close();
        if (Central) Central->close();
    };
    // Without this first pass, open() could reuse a session that is already connected; the second
    // pass releases the one open() made. Only these two connections are closed, so a dataset on
    // another one gets no fresh connection.
    fecha();
    DataSet->close();
    DataSet->open();
    fecha();
}

void GravaSeEditando(ClientDataSet* DataSet, DataSource* Fonte) {
    if (!DataSet || !DataSet->active()) return;
    if (editando(DataSet, Fonte)) DataSet->post();
}

bool GravaEAplicaAlteracoes(ClientDataSet* DataSet, DataSource* Fonte) {
    if (!DataSet || !DataSet->active()) return true;
    // The post must come first, because an edit still in progress is not yet among the changes to
    // apply.
    if (editando(DataSet, Fonte)) DataSet->post();
    return DataSet->applyUpdates(-1) == 0;
}

void FiltraDetalhe(const QString& Campo, ClientDataSet* Mestre, ClientDataSet* Detalhe) {
    if (!Mestre || !Detalhe || !Mestre->active() || !Detalhe->active()) return;
    const Field& chave = Mestre->fieldByName(Campo);
    const qint64 valor = chave.isNull() ? 0 : chave.asLargeInt();
    // With Campo "PedidoID", a master value of 42 gives "PedidoID=42"; null, 0 and -3 all give
    // "PedidoID=-1", which relies on no detail row holding -1.
    const QString filtro = valor < 1 ? Campo + QStringLiteral("=-1") : Campo + QLatin1Char('=') + QString::number(valor);
    Detalhe->setFiltered(false);
    Detalhe->setFilter(filtro);
    Detalhe->setFiltered(true);
}

void ParaCadaLinhaSemFiltro(ClientDataSet* DataSet, const std::function<void(int Linha)>& f) {
    if (!DataSet->active()) return;
    const bool filtrado = DataSet->filtered();
    if (filtrado) DataSet->setFiltered(false);
    // The row numbers are those of the unfiltered data. recordCount() is read on each pass, so
    // rows that f adds or removes change how far the loop runs.
    for (int r = 0; r < DataSet->recordCount(); ++r) f(r);
    if (filtrado) DataSet->setFiltered(true);
}

int IndiceCampo(const ClientDataSet* DataSet, const char* Campo) {
    const Field* f = DataSet->findField(QString::fromLatin1(Campo));
    return f ? f->index() : -1;
}

QString FormataValorSQL(double Valor) {
    if (!std::isfinite(Valor))
        throw talvane::utils::UtilsError(QStringLiteral("Valor numérico inválido para o comando SQL."));
    if (Valor == 0) return QStringLiteral("'0'");   // also -0
    // 15 significant digits, as the number is shown elsewhere, written out
    // without an exponent: the decimals needed for that many digits, then the
    // trailing zeros dropped.
    const int expoente = int(std::floor(std::log10(std::fabs(Valor))));
    // 1234.5 has expoente 3 and gets 11 decimals; -0.75 has expoente -1 and gets 15. From 1e14
    // upwards the lower bound gives no decimals at all.
    const int casas = std::clamp(14 - expoente, 0, 340);
    QString texto = QString::number(Valor, 'f', casas);   // never localised, never grouped
    // Zeros are dropped only when there is a point, otherwise 1e15 would shrink to 1.
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
        if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    }
    if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool InternetDisponivel() { return true; }

bool ConexaoDisponivel() { return true; }

bool VerificaConexaoInternet(const QString& NomeFormulario) {
    Q_UNUSED(NomeFormulario);
    return InternetDisponivel() && ConexaoDisponivel();
}
