#pragma once
// Helpers for client datasets and SQL literals, and the
// connectivity gate the commands ask before opening a window. The caller
// hands in the connection and company; they keep no state of their own.

#include <QString>

#include <functional>

class QObject;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
class SqlQuery;
} // namespace talvane::data


// ---- opening ---------------------------------------------------------------

// A client dataset named `Nome`, owned by `Dono`, on the connection `Conexao`
// with the statement `Sql`; not opened yet.
talvane::data::ClientDataSet* CriaDataSet(QObject* Dono, const QString& Nome, const QString& Sql,
                                          talvane::data::SqlConnection* Conexao);

// Closes the dataset, sets its parameter EmpresaID to `EmpresaID` and opens
// it again. A dataset without that parameter raises DatabaseError naming it
// (and is left as it was); errors of the open reach the caller.
void AbreDataSetEmpresa(talvane::data::ClientDataSet* DataSet, int EmpresaID);

// With a query: closes it, sets its parameter `NomeParametro` to `Valor` and
// opens it again. Without one (nullptr) the same is done on the client
// dataset. An unknown parameter or a failed open raises DatabaseError.
void AbreDataSetComParametro(const QString& NomeParametro, int Valor, talvane::data::SqlQuery* Query,
                             talvane::data::ClientDataSet* DataSet);

// Fetches the dataset on a fresh connection: closes the web and the central
// connections, closes and opens the dataset (which connects again on
// demand) and closes both connections again. A connection that holds a
// transaction or pinned temporary tables is left open. Errors of the open
// reach the caller.
void AbreDataSetNovaConexao(talvane::data::ClientDataSet* DataSet, talvane::data::SqlConnection* Central,
                            talvane::data::SqlConnection* Web);

// ---- saving ------------------------------------------------------------------

// Posts the dataset when it is open and being edited or inserted, as the data
// source sees it (without a data source, as the dataset itself says). The
// dataset's before-post checks run: a refused post (talvane::data::Abort) or a
// failed one (DatabaseError) reaches the caller. Otherwise nothing happens.
void GravaSeEditando(talvane::data::ClientDataSet* DataSet, talvane::data::DataSource* Fonte = nullptr);

// When the dataset is open: posts a pending edit or insert, then applies
// every pending change to the database, trying every record. A refused post
// (talvane::data::Abort) or a failed one (DatabaseError) reaches the caller,
// whose command path tells the user, and so does a record that could not be
// applied, unless the dataset's reconcile step took it (the result is false
// then).
bool GravaEAplicaAlteracoes(talvane::data::ClientDataSet* DataSet, talvane::data::DataSource* Fonte = nullptr);

// ---- filtering -------------------------------------------------------------

// Master/detail by filter: when both datasets are open, filters the detail to
// "<Campo>=<master's Campo>", or to "<Campo>=-1" when the master's value is
// below 1 or null (a master without a key shows no details), and switches
// the filter on. When either dataset is closed nothing happens.
void FiltraDetalhe(const QString& Campo, talvane::data::ClientDataSet* Mestre, talvane::data::ClientDataSet* Detalhe);

// ---- reading -------------------------------------------------------------------

// Runs `f` for every row of the open dataset (by row number), whatever filter
// a caller left on it; the filter is switched on again afterwards. A closed
// dataset runs nothing.
void ParaCadaLinhaSemFiltro(talvane::data::ClientDataSet* DataSet, const std::function<void(int Linha)>& f);

// The position of the field among the dataset's columns, or -1 without it.
int IndiceCampo(const talvane::data::ClientDataSet* DataSet, const char* Campo);

// ---- SQL literals --------------------------------------------------------------

// A number as an SQL literal between single quotes, with a point as the
// decimal separator and no thousands separator, whatever the locale: 1234.5
// gives '1234.5', 1234 gives '1234', -0.75 gives '-0.75'. Up to 15
// significant digits, never in exponent form. Raises UtilsError for a value
// that is not a number or infinite. Statements should bind their values; this
// serves code that has to write a literal.
QString FormataValorSQL(double Valor);

// ---- connectivity gate ---------------------------------------------------------

// Asked by the commands before they open a window: true when InternetDisponivel
// and ConexaoDisponivel both report a connection, which they always do.
bool VerificaConexaoInternet(const QString& NomeFormulario);
bool InternetDisponivel();
bool ConexaoDisponivel();
