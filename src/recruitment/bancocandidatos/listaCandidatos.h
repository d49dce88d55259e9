#pragma once
// The rules of the company's talent bank ("Banco de Dururodi") as plain
// functions of a connection: the per-person facts the list filters on, read
// in a few grouped statements; the web users whose CPF matches one of the
// company's people; the type, criteria and availability filter; the ranking
// of one criterion; a new person with its document row; deletion, rejection
// and the photo limit.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

class BancoWeb;

// What the list needs to know of each person of the company.
struct FatosPessoas {
    QSet<int> comVinculo;          // any employment record (open or ended)
    QSet<int> ativos;              // an employment record without DataRescisao
    QSet<int> usuarios;            // a user account of the system: staff, never a candidate
    QSet<int> preMapeados;         // a pre-mapping of the company
    QHash<int, int> criterios;     // number of criterion applications
    QHash<int, QString> cpf;       // trimmed CPF of the document row (people with one)
};
FatosPessoas leFatosPessoas(data::SqlConnection& c, int EmpresaID);
FatosPessoas leFatosPessoas(const Sessao& s, int EmpresaID);
// Only the pre-mappings, after the questionnaire ran.
QSet<int> lePreMapeados(data::SqlConnection& c, int EmpresaID);
QSet<int> lePreMapeados(const Sessao& s, int EmpresaID);

// A web user whose CPF (trimmed) is that of one of the company's people.
struct SituacaoWebCpf {
    int idUsuario = 0;             // the lowest key among those with the CPF
    bool indisponivel = false;     // one of them has curriculumDisponivel = 1
};
// Reads only the web users whose CPF is one of `cpfs` (trimmed, empty ones
// ignored); keyed by the trimmed CPF.
QHash<QString, SituacaoWebCpf> situacaoWebPorCpf(BancoWeb& web, const QStringList& cpfs);
// The same on the session's web database; nothing (and no read) when the
// session has no web database configured.
QHash<QString, SituacaoWebCpf> situacaoWebPorCpf(const Sessao& sessao, const QStringList& cpfs);

enum class TipoPessoa { Candidato = 0, Colaborador = 1, Ambos = 2 };
enum class OpcaoCriterios { Todos = 0, SemCriterios = 1, CriterioEspecifico = 2 };
enum class Disponibilidade { Disponiveis = 0, Indisponiveis = 1 };

struct FiltroLista {
    TipoPessoa tipo = TipoPessoa::Candidato;
    OpcaoCriterios opcao = OpcaoCriterios::Todos;
    Disponibilidade disponibilidade = Disponibilidade::Disponiveis;
    bool aplicaDisponibilidade = true;   // the plain list; the ranking list does not
};

// Whether the person is listed under the filter.
bool pessoaListada(int ColaboradorID, const FiltroLista& f, const FatosPessoas& fatos,
                   const QHash<QString, SituacaoWebCpf>& web);

// The ranking list of one criterion (:EmpresaID, :CriterioAvaliacaoID): the
// candidates (no employment record nor user account, Col 0) and the employees (an open
// employment record, Col 1) who are not rejected and have an application of
// the criterion, with the number of their applications (Criterios) and the
// mean of their applications of the criterion (Rank; one never confirmed
// counts 0), highest Rank first.
QString sqlRanking();
// The columns of a person the list and the detail page read (no photo).
QString colunasPessoa(const QString& alias);

// A new person of the company in the talent bank (ProcessoSelecao, DataHora =
// `agora` cut to the second, CriadoEm, AtualizadoEm) with its document row
// linked by the person's own insert key, in one transaction. `campos` holds
// the person's columns by name, `documentos` the documents typed before this
// first save (CPF, RG; none: an empty row). Returns the new key.
int gravaNovaPessoa(data::SqlConnection& c, int EmpresaID, const QVariantMap& campos, const QDateTime& agora,
                    const QVariantMap& documentos = {});
int gravaNovaPessoa(const Sessao& s, int EmpresaID, const QVariantMap& campos, const QDateTime& agora,
                    const QVariantMap& documentos = {});

// Why the person cannot be deleted (an attached CV, then the shared rule of
// the people records, leaving out the selection-process links that the
// deletion removes); empty when it can.
QString recusaExclusaoPessoa(data::SqlConnection& c, int ColaboradorID);
QString recusaExclusaoPessoa(const Sessao& s, int ColaboradorID);
// The same check with the caller's text for an attached CV; with
// `comProcessos` the selection-process links refuse as well.
QString recusaExclusaoPessoa(data::SqlConnection& c, int ColaboradorID, const QString& mensagemCurriculo,
                             bool comProcessos);
QString recusaExclusaoPessoa(const Sessao& s, int ColaboradorID, const QString& mensagemCurriculo, bool comProcessos);
// The person's selection-process links and the person, in one transaction.
void excluiPessoa(data::SqlConnection& c, int ColaboradorID);
void excluiPessoa(const Sessao& s, int ColaboradorID);

// Rejected by the user at the server's time, in one statement.
void rejeitaPessoa(data::SqlConnection& c, int ColaboradorID, int UsuarioID);
void rejeitaPessoa(const Sessao& s, int ColaboradorID, int UsuarioID);

constexpr qint64 kLimiteFoto = 51200;
// The refusal of a larger photo, ending with the support telephone.
QString mensagemFotoGrande(const QString& telefone);

// The criteria applied to the person, highest mean ranking first.
QList<int> criteriosPorMedia(const Sessao& s, int ColaboradorID);
// The company's functions with an ideal-profile option, by name: (id, name).
QList<QPair<int, QString>> funcoesComPerfilIdeal(const Sessao& s, int EmpresaID);

} // namespace talvane::recruitment
