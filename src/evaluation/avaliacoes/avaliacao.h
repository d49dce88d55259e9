#pragma once
// Questionnaires and answer formats: the rules the evaluation windows share,
// as functions of a connection. A window works on the signed-in company's
// rows, or on the master rows (EmpresaID null) in the administrator edition:
// `empresa` below is the company's key, or a null value for the masters.
//
// Texts the web questionnaire site shows are stored twice: as typed and, in
// the ...PHP column, through CodificaHTML. Every writer here recomputes them.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

using data::AoRecusar;
using data::Recusa;

// The company whose rows the evaluation windows work on: the signed-in
// company, or null in the administrator edition (master rows).
QVariant empresaTrabalho(const Sessao& sessao);
// "<coluna> = :EmpresaID", or "<coluna> IS NULL" for the masters (bind
// :EmpresaID only when `empresa` is not null).
QString condicaoEmpresa(const QString& coluna, const QVariant& empresa);

// A refusal shown in an "Atenção" information box.
Recusa atencao(const QString& texto, const QString& campo = QString());

// ---- answer formats ------------------------------------------------------------------------

// Options of the format that answers use (they lock the format's options).
int opcoesUsadas(data::SqlConnection& c, int formatoRespostaID);
inline int opcoesUsadas(const Sessao& sessao, int formatoRespostaID) {
    return opcoesUsadas(*sessao.conexao, formatoRespostaID);
}
// Refuses a change to a company's copy of a master format.
void validaFormatoMatriz(const QVariant& formatoRespostaIDPai, const AoRecusar& aoRecusar);
// Refuses a change to an option copied from a master option.
void validaOpcaoMatriz(const QVariant& formatoRespostaRespostaIDPai, const AoRecusar& aoRecusar);
// Refuses adding, changing or deleting options of a format whose options answers use.
void validaOpcoesLivres(data::SqlConnection& c, int formatoRespostaID, const AoRecusar& aoRecusar);
inline void validaOpcoesLivres(const Sessao& sessao, int formatoRespostaID, const AoRecusar& aoRecusar) {
    validaOpcoesLivres(*sessao.conexao, formatoRespostaID, aoRecusar);
}
// The checks before a format is deleted, in the order of the window (the
// confirmation is the caller's).
void validaExclusaoFormato(data::SqlConnection& c, int formatoRespostaID, const QVariant& pai,
                           const AoRecusar& aoRecusar);
inline void validaExclusaoFormato(const Sessao& sessao, int formatoRespostaID, const QVariant& pai,
                                  const AoRecusar& aoRecusar) {
    validaExclusaoFormato(*sessao.conexao, formatoRespostaID, pai, aoRecusar);
}

// ---- questions -----------------------------------------------------------------------------

// What the question editor allows for an answer type ('U', 'M', 'S', 'L').
struct RegraTipoResposta {
    bool usaFormato = false;            // format lookup enabled; kept on save
    bool aceitacaoHabilitada = false;   // "Calcular Total de Aceitação" can be ticked
    bool aceitacaoAoMudar = false;      // the tick the box gets when the type changes to this one
    bool minimoComAceitacao = false;    // the minimum option follows the acceptance tick
};
RegraTipoResposta regraTipoResposta(const QString& tipo);
// The minimum lookup is enabled for this type and acceptance tick.
bool minimoHabilitado(const QString& tipo, bool calcularAceitacao);

// The values a question stores for its type: format and minimum option only
// for choice questions, the minimum only with acceptance ('M' never has it).
struct ValoresQuestao {
    QVariant formatoRespostaID;
    QVariant formatoRespostaRespostaID;
    bool calcularAceitacao = false;
};
ValoresQuestao valoresQuestao(const QString& tipo, const QVariant& formato, const QVariant& minimo,
                              bool calcularAceitacao);

// Writes a question group's title with its HTML form, in one transaction: a
// new group (`grupoID` 0) goes after the evaluation's others. Returns the
// group's key.
int gravaGrupo(data::SqlConnection& c, int avaliacaoID, int grupoID, const QString& titulo);
inline int gravaGrupo(const Sessao& sessao, int avaliacaoID, int grupoID, const QString& titulo) {
    return gravaGrupo(*sessao.conexao, avaliacaoID, grupoID, titulo);
}

// What the question editor saves.
struct QuestaoEditada {
    QString questao;
    QString tipo;
    ValoresQuestao valores;
    bool obrigatorio = false;
};
// Writes a question (never with a justification), in one transaction: a new
// one (`questaoID` 0) goes after the group's others. Returns its key.
int gravaQuestao(data::SqlConnection& c, int grupoID, int questaoID, const QuestaoEditada& q);
inline int gravaQuestao(const Sessao& sessao, int grupoID, int questaoID, const QuestaoEditada& q) {
    return gravaQuestao(*sessao.conexao, grupoID, questaoID, q);
}

// True when no question of the evaluation has an answer (PodeMecherPergunta).
bool podeMecherPergunta(data::SqlConnection& c, int avaliacaoID);
inline bool podeMecherPergunta(const Sessao& sessao, int avaliacaoID) {
    return podeMecherPergunta(*sessao.conexao, avaliacaoID);
}

// Renumbers the groups of an evaluation, or the questions of a group, 1, 2, …
// in their present order.
void renumeraGrupos(data::SqlConnection& c, int avaliacaoID);
inline void renumeraGrupos(const Sessao& sessao, int avaliacaoID) { renumeraGrupos(*sessao.conexao, avaliacaoID); }
void renumeraQuestoes(data::SqlConnection& c, int avaliacaoQuestaoTituloID);
inline void renumeraQuestoes(const Sessao& sessao, int avaliacaoQuestaoTituloID) {
    renumeraQuestoes(*sessao.conexao, avaliacaoQuestaoTituloID);
}

// Removes a group with its questions, or a question, and renumbers what is
// left, in one transaction. Refused (nothing written) once the evaluation has answers.
void removeGrupo(data::SqlConnection& c, int avaliacaoQuestaoTituloID, const AoRecusar& aoRecusar);
inline void removeGrupo(const Sessao& sessao, int avaliacaoQuestaoTituloID, const AoRecusar& aoRecusar) {
    removeGrupo(*sessao.conexao, avaliacaoQuestaoTituloID, aoRecusar);
}
void removeQuestao(data::SqlConnection& c, int avaliacaoQuestaoID, const AoRecusar& aoRecusar);
inline void removeQuestao(const Sessao& sessao, int avaliacaoQuestaoID, const AoRecusar& aoRecusar) {
    removeQuestao(*sessao.conexao, avaliacaoQuestaoID, aoRecusar);
}

// The lines of the question tree, in the order they are shown.
struct LinhaArvore {
    bool grupo = false;
    int avaliacaoQuestaoTituloID = 0;
    int avaliacaoQuestaoID = 0;   // 0 for a group
    int ordemGrupo = 0;
    int ordem = 0;
    QString texto;                // "   1 - Title" / "         1.2 - Question"
};
std::vector<LinhaArvore> arvorePerguntas(data::SqlConnection& c, int avaliacaoID);
inline std::vector<LinhaArvore> arvorePerguntas(const Sessao& sessao, int avaliacaoID) {
    return arvorePerguntas(*sessao.conexao, avaliacaoID);
}

// ---- evaluations ---------------------------------------------------------------------------

// Refuses deleting an evaluation that has answers.
void verificaExclusaoAvaliacao(data::SqlConnection& c, int avaliacaoID, const AoRecusar& aoRecusar);
inline void verificaExclusaoAvaliacao(const Sessao& sessao, int avaliacaoID, const AoRecusar& aoRecusar) {
    verificaExclusaoAvaliacao(*sessao.conexao, avaliacaoID, aoRecusar);
}
// Deletes an evaluation with its groups, questions and campaigns (their
// participants and logins) in one transaction; refused while it has answers.
void excluiAvaliacao(data::SqlConnection& c, int avaliacaoID, const AoRecusar& aoRecusar);
inline void excluiAvaliacao(const Sessao& sessao, int avaliacaoID, const AoRecusar& aoRecusar) {
    excluiAvaliacao(*sessao.conexao, avaliacaoID, aoRecusar);
}

// ---- export of a master model (administrator edition) ---------------------------------------

struct EmpresaDestino {
    int EmpresaID = 0;
    QString NomeFantasia;
};
// Companies that take part in the evaluations (TipoPesquisaSalario 'N') and
// hold no copy of this model yet, by trade name.
std::vector<EmpresaDestino> empresasParaExportar(data::SqlConnection& c, int avaliacaoID);
inline std::vector<EmpresaDestino> empresasParaExportar(const Sessao& sessao, int avaliacaoID) {
    return empresasParaExportar(*sessao.conexao, avaliacaoID);
}
// Copies the model into the company in one transaction: the master formats its
// questions use (a format copied before is reused, its options not doubled),
// the evaluation, its groups and its questions. Returns the copy's key. A
// failure leaves nothing written.
int exportaAvaliacao(data::SqlConnection& c, int avaliacaoID, int empresaID);
inline int exportaAvaliacao(const Sessao& sessao, int avaliacaoID, int empresaID) {
    return exportaAvaliacao(*sessao.conexao, avaliacaoID, empresaID);
}

} // namespace talvane::evaluation
