#pragma once
// Selection processes and the management of their people, as plain
// functions of a connection: the process save checks and the save (key from
// the insert), the delete in one transaction, the add-candidate rule, the
// candidate list query of the management window built from its choices with
// every value bound, the per-person facts of its list, the refusals of hire
// and delete, and the rejection.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

struct RecusaProcesso {
    QString texto;
    QString campo;   // Titulo, Salario, Periodo, AreaAtividadeID, CriterioAvaliacaoID
};

struct DadosProcesso {
    int ProcessoSelecaoID = 0;   // 0: a new process
    int EmpresaID = 0;
    QString Titulo, Obs, Periodo;
    QVariant Salario;            // null when empty
    int AreaAtividadeID = 0;
    int CriterioAvaliacaoID = 0;
    QDate DataInicio, DataTermino;
};
// The save checks in their order; a salary is refused only when empty or 0.
std::optional<RecusaProcesso> validaProcesso(const DadosProcesso& d);
// Writes the process (Status 'A' for a new one, DataHora = `agora` cut to
// whole seconds); returns its key (a new one's from its own insert).
int gravaProcesso(data::SqlConnection& c, const DadosProcesso& d, const QDateTime& agora);
int gravaProcesso(const Sessao& s, const DadosProcesso& d, const QDateTime& agora);
// Deletes the process with its candidates and requirements, in one transaction.
void excluiProcesso(data::SqlConnection& c, int ProcessoSelecaoID);
void excluiProcesso(const Sessao& s, int ProcessoSelecaoID);

// People the add window offers: the company's people never admitted, not
// rejected and not yet in the process, by name.
QString sqlCandidatosDisponiveis();
void adicionaCandidato(data::SqlConnection& c, int ProcessoSelecaoID, int ColaboradorID);
void adicionaCandidato(const Sessao& s, int ProcessoSelecaoID, int ColaboradorID);

// ---- management ---------------------------------------------------------------------

enum class TipoLista { Candidato = 0, Colaborador = 1, Ambos = 2, Rejeitados = 3 };
enum class OpcaoCriterio { Todos = 0, SemCriterio = 1, ComCriterio = 2, CriterioEspecifico = 3 };
struct FiltroCandidatos {
    int EmpresaID = 0;
    int ProcessoSelecaoID = 0;   // 0: every process
    TipoLista tipo = TipoLista::Candidato;
    OpcaoCriterio opcao = OpcaoCriterio::Todos;
    int CriterioAvaliacaoID = 0; // for CriterioEspecifico; 0 (no criteria) ignores the option
    bool porCpf = false;
    QString busca;
};
struct ConsultaFiltrada {
    QString sql;
    QVariantMap params;
};
// One statement for the choices, every value bound.
ConsultaFiltrada consultaCandidatos(const FiltroCandidatos& f);

// What the management list shows of each person of the company, read in five
// grouped statements.
struct FatosGestao {
    QSet<int> admitidos;                 // any employment record (open or ended)
    QSet<int> perfis;                    // a behavioural analysis
    QHash<int, QStringList> criterios;   // the titles of the criteria applied, by title
    QHash<int, double> rank;             // mean of the applications to two decimals (unconfirmed: 0)
    QHash<int, QDate> entrevistas;       // the date of the latest interview
};
FatosGestao leFatosGestao(data::SqlConnection& c, int EmpresaID);
FatosGestao leFatosGestao(const Sessao& s, int EmpresaID);

// Why the person cannot be hired here; empty when they can.
QString recusaContratar(data::SqlConnection& c, int ColaboradorID);
QString recusaContratar(const Sessao& s, int ColaboradorID);
// Why the person cannot be rejected here; empty when they can.
QString recusaRejeitar(data::SqlConnection& c, int ColaboradorID);
QString recusaRejeitar(const Sessao& s, int ColaboradorID);
// Why the person cannot be deleted (an attached CV, or records naming them);
// empty when they can.
QString recusaExcluirPessoa(data::SqlConnection& c, int ColaboradorID);
QString recusaExcluirPessoa(const Sessao& s, int ColaboradorID);
// Marks the person rejected (Rejeitado, the user, the server's time and the
// reason as typed).
void rejeitaColaborador(data::SqlConnection& c, int ColaboradorID, const QString& motivo, int UsuarioID);
void rejeitaColaborador(const Sessao& s, int ColaboradorID, const QString& motivo, int UsuarioID);

// ---- the management window's reads and writes ---------------------------------------------------

// Deletes the person from the management list (consultas::excluiPessoa).
void excluiPessoaDaGestao(const Sessao& s, int ColaboradorID);
// How many other people of the session's company have the CPF `cpf`.
int outrosComCpf(const Sessao& s, int ColaboradorID, const QString& cpf);
// The criteria applied to the person, as the management window lists them.
QList<int> criteriosAplicadosNaPessoa(const Sessao& s, int ColaboradorID);

// The person's name.
QString nomePessoa(const Sessao& s, int ColaboradorID);
// Takes one candidate out of a selection process (its ProcessoSelecaoColaboradorID).
void excluiCandidatoDoProcesso(const Sessao& s, int ProcessoSelecaoColaboradorID);

} // namespace talvane::recruitment
