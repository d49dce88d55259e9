#pragma once
// Occurrences: who sees which of them, and the figures built from them.
//
// Visibility (access item 243): a group giving the item a level above 0 sees
// every occurrence of the company's people; level 0, no row for the item, or
// rights that could not be read restrict the user to the occurrences he
// registered himself. The rule is applied inside the SQL that reads
// occurrences (a condition plus its bound value), so restricted rows never
// reach the client. Every window, report and count that lists occurrence
// texts or counts them uses it.

#include "core/access/sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <vector>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
class SqlQuery;
} // namespace talvane::data

namespace talvane::people {

// The access item that lets a group see every user's occurrences.
constexpr int kItemTodasOcorrencias = 243;

struct VisibilidadeOcorrencias {
    bool todas = false;     // level above 0 on item 243
    int usuarioID = 0;      // the signed-in user

    // A condition on the occurrence table under `alias`: always true when
    // `todas`, else "<alias>.UsuarioID = :OcorrenciaUsuarioID".
    QString condicao(const QString& alias) const;
    // The values the condition binds (none when `todas`).
    QVariantMap valores() const;
};

// The rule for the session: restricted unless its rights were read and give
// item 243 a level above 0 (fail closed).
VisibilidadeOcorrencias visibilidadeOcorrencias(const Sessao& sessao);

// The condition "`expr` is one of `ids`", the ids added to `valores` as the one
// bound value `nome` (Dialect::inKeyList); an empty list matches nothing.
QString naLista(const data::SqlConnection& c, const QString& expr, const QString& nome, const QList<int>& ids,
                QVariantMap& valores);

// Binds every value of `valores` to the statement.
void vincula(data::SqlQuery& q, const QVariantMap& valores);

// ---- summary ---------------------------------------------------------------------

// Width the summary keeps of a name.
constexpr int kTamanhoNomeResumo = 50;

struct TipoOcorrencia {
    int id = 0;
    QString nome;
};

// The company's occurrence types by name.
std::vector<TipoOcorrencia> tiposOcorrencia(data::SqlConnection& c, int empresaID);

struct LinhaResumo {
    int colaboradorID = 0;
    QString nome;               // at most kTamanhoNomeResumo characters
    QList<int> contagens;       // one per type, in the order of `tipos`
};

// Counts per active employee and type of the occurrences dated from `de` to
// `ate` (both included) that the user may see, in one grouped query. Scope:
// the company's people, or those of branch `filialID` (> 0), and only the
// members of team `equipeID` (> 0). Employees without counts get no row;
// rows by name.
std::vector<LinhaResumo> montaResumo(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                     const std::vector<TipoOcorrencia>& tipos, const QDate& de, const QDate& ate,
                                     int filialID, int equipeID);

namespace consultas {
// The occurrences the user (:UsuarioID) registered for the company's
// (:EmpresaID) people, with name and type, newest registration first.
QString ocorrenciasRegistradasPeloUsuario();
} // namespace consultas

// That list as a read-only dataset of `dono` on the session's central
// database, not yet open.
data::ClientDataSet* criaOcorrenciasDoUsuario(QObject* dono, const Sessao& sessao);
// The company's occurrence types and the summary, on the session's central database.
std::vector<TipoOcorrencia> tiposOcorrencia(const Sessao& sessao);
std::vector<LinhaResumo> montaResumo(const Sessao& sessao, const std::vector<TipoOcorrencia>& tipos, const QDate& de,
                                     const QDate& ate, int filialID, int equipeID);

} // namespace talvane::people
