#pragma once
// The one-way copy of the company's data into the local database of the
// offline copy, driven by one description per table: the columns an insert
// writes (with the form each value takes), the columns compared and rewritten,
// the central filter, and the statements that run locally before a row that
// left the central database is removed. One engine copies every table.

#include "core/data/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace talvane { struct Sessao; }

namespace talvane::offline {

// How a central value is written and compared.
enum class Valor {
    Numero,          // ids and numbers: the central value, null stays null; compared by text form
    Texto,           // null written as empty text; compared exactly, case included
    Booleano,        // null written as false; compared as Booleans
    Data,            // the calendar date only
    DataHoraSegundo, // date and time to the whole second
    DataHoraMs,      // date and time with milliseconds
    Blob,            // bytes; compared by bytes
};

struct Coluna {
    QString nome;
    Valor valor = Valor::Numero;
    bool comparada = false;   // compared with the local row and rewritten when it differs
};

struct TabelaOffline {
    QString copiador;          // AtualizaEstado ...
    QString tabela;            // Estado ...
    QStringList chave;         // one id, or the pair of EquipeMembro
    QList<Coluna> colunas;     // the columns an insert writes, in order
    QString filtro;            // WHERE of the central read; may use :EmpresaID and :TipoSys
    QStringList dependentes;   // local statements run with :ID before a removal
    bool remove = true;        // local rows missing centrally are removed
    bool ignoraFalhaInsercao = false; // a refused insert is skipped (users)
    bool chaveIdentidade = false;     // the local key is an identity column
    // Cities: a changed name with the same state is rewritten only for a state id above 0.
    bool regraCidade = false;
};

// Every copied table, in the order the wizard copies them.
const QList<TabelaOffline>& tabelasOffline();
const TabelaOffline* tabelaOffline(const QString& tabela); // case-insensitive; nullptr when unknown

struct ResultadoCopia {
    int lidas = 0;
    int inseridas = 0;
    int alteradas = 0;
    int removidas = 0;
    int escritas() const { return inseridas + alteradas + removidas; }
};

// The local database is the central one (the same SQLite file, the same
// PostgreSQL server and database, or a database holding the central schema's
// version table): the copy refuses it before writing anything.
class DestinoCentral : public data::DatabaseError {
public:
    DestinoCentral();
};

// Throws DestinoCentral when `local` is the central database.
void verificaDestino(data::SqlConnection& central, data::SqlConnection& local);

// The local table where the copy notes the rows it wrote (table, key, company):
// only those rows are ever removed by a later copy, so rows the projects
// program keeps or someone typed in the local database stay.
extern const char* const kTabelaRegistroCopia;

// The local database lacks the table being copied.
class TabelaLocalAusente : public std::runtime_error {
public:
    explicit TabelaLocalAusente(const QString& tabela)
        : std::runtime_error(tabela.toStdString()), tabela_(tabela) {}
    const QString& tabela() const { return tabela_; }
private:
    QString tabela_;
};

using Progresso = std::function<void(int feitas, int total)>;

// Copies one table of the company `empresaId` from `central` into `local`, in
// one transaction on the local side: a failure leaves the local table as it
// was. Throws DestinoCentral when `local` is the central database and
// TabelaLocalAusente when the local table is missing, both before reading or
// writing anything, and DatabaseError on any database failure. Local rows a
// copy wrote (for any company) that are not among this copy's central rows are
// removed: rows of a company copied earlier leave with those the central
// database no longer has.
ResultadoCopia copiaTabela(data::SqlConnection& central, data::SqlConnection& local, const TabelaOffline& t,
                           int empresaId, const Progresso& progresso = {});

bool tabelaLocalExiste(data::SqlConnection& local, const QString& tabela);
int contaTabelasLocais(data::SqlConnection& local);   // user tables of the local database

// Runs one stored script (one or more statements) on the local connection.
void executaScript(data::SqlConnection& local, const QString& script);

// Asks the database for one value: raises when the connection does not answer.
void testaConexao(data::SqlConnection& c);
// The scripts (Ordem, Script) kept in the central script table `tabela`
// (BancoDadosOutro, BancoDadosProjetos or BancoDadosRelacionamento), in order.
QString scriptsDaTabela(const QString& tabela);
// The scripts of `tabela` read from the session's central database, in order.
QStringList scriptsDeCriacao(const Sessao& sessao, const QString& tabela);

// Opens the local database `local` for the wizard and checks it answers and is
// not the session's central database. Nothing when it is ready; otherwise it is
// closed again and the text to tell the user is returned.
std::optional<QString> conectaDestino(const Sessao& sessao, data::SqlConnection& local);

// Scripts that build the local tables the copier needs (the copied columns,
// the columns the dependent statements touch, and the projects program's
// prjCliente), for filling the script tables of a new installation or a test.
QStringList scriptsTabelasLocais(data::Engine engine);

} // namespace talvane::offline
