#pragma once
// The statements the evaluation windows read their lists with.

#include "core/access/sessao.h"
#include "core/data/sqlquery.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QObject;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::evaluation::consultas {

// Evaluations of the companies `condicaoEmpresa` selects, by title.
QString avaliacoes(const QString& condicaoEmpresa);
// Campaigns of evaluation :A.
QString campanhas();
// Evaluators of evaluation :A in campaign :C, the person's name and e-mail
// when it is an employee, by name.
QString avaliadoresDaCampanha();
QString avaliadosDaCampanha();
// Answer formats of the companies `condicaoEmpresa` selects (alias f), their
// count, and the options of format :F.
QString totalFormatos(const QString& condicaoEmpresa);
QString formatos(const QString& condicaoEmpresa);
QString opcoesDoFormato();

// The title of a question group (:T).
QString tituloDoGrupo();
// The order of a question (:Q).
QString ordemDaQuestao();
// The text of a question (:Q).
QString textoDaQuestao();

// A campaign's evaluators (:A, :C), one row per login, by name.
QString avaliadoresPorLogin();

// The open logins of evaluator :R with the evaluated person's name (none for
// a satisfaction survey), by name.
QString loginsAbertosDoAvaliador();
// The answered logins of evaluator :P (`doAvaliador`) or of evaluated person
// :P, with both names, by answer date.
QString loginsRespondidos(bool doAvaliador);
// The company's (:EmpresaID) admitted, not dismissed employees, once each, by name.
QString colaboradoresAdmitidos();
// The employees among the evaluated persons (`avaliados`) or the evaluators
// of evaluation :A in campaign :C.
QString colaboradoresParticipantes(bool avaliados);
// The editable columns of question :Q.
QString questao();
// Answer formats of the companies `condicaoEmpresa` selects, by title.
QString formatosPorTitulo(const QString& condicaoEmpresa);
// The options of format :F with their order and title.
QString opcoesParaMinimo();

// Text-answer printout: the evaluations of the companies `condicaoEmpresa`
// selects (alias a), by title; their started campaigns, newest first; their
// question groups and questions ('S', 'L') that have a text answer, in order.
// The rows of the last three share one layout (key, evaluation, group, order,
// title, date).
QString avaliacoesPorTitulo(const QString& condicaoEmpresa);
QString campanhasIniciadas(const QString& condicaoEmpresa);
QString gruposComRespostaTexto(const QString& condicaoEmpresa);
QString questoesComRespostaTexto(const QString& condicaoEmpresa);

// A training's attachments without their contents (:TreinamentoID, :EmpresaID).
QString arquivosDoTreinamento();
// The title of a training (:ID).
QString tituloDoTreinamento();
// A new attachment with its contents.
QString insereArquivo();
// The contents of one attachment (:ID).
QString conteudoDoArquivo();

} // namespace talvane::evaluation::consultas

namespace talvane::evaluation {

// ---- the windows' reads and writes on the session's database ---------------------------------

// A dataset of a window on the session's central database, owned by `dono`,
// with its statement; not opened yet.
data::ClientDataSet* criaDataSet(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql);

// The title of a question group; the order and text of a question.
QString tituloGrupo(const Sessao& sessao, int avaliacaoQuestaoTituloID);
QVariant ordemQuestao(const Sessao& sessao, int avaliacaoQuestaoID);
QString textoQuestao(const Sessao& sessao, int avaliacaoQuestaoID);

// A question as stored, for its editor; nothing when the row is gone.
struct QuestaoGravada {
    QString Questao;
    QString TipoResposta;
    QVariant FormatoRespostaID;           // null without a format
    QVariant FormatoRespostaRespostaID;   // null without a minimum option
    bool Obrigatorio = false;
    bool CalcularAceitacao = false;
};
std::optional<QuestaoGravada> questaoGravada(const Sessao& sessao, int avaliacaoQuestaoID);

// The answer formats of the working company (key, title), by title.
QList<QPair<int, QString>> formatosPorTitulo(const Sessao& sessao);
// The options of a format a question may take as its minimum, in order.
struct OpcaoMinimo {
    int FormatoRespostaRespostaID = 0;
    QString Ordem;
    QString Titulo;
};
std::vector<OpcaoMinimo> opcoesParaMinimo(const Sessao& sessao, const QVariant& formatoRespostaID);

// The employees taking part in a campaign, as evaluated persons or as evaluators.
QSet<int> colaboradoresParticipantes(const Sessao& sessao, bool avaliados, int avaliacaoID, int avaliacaoCampanhaID);

// The four lists of the text-answer printout's choices of the working company
// (evaluations by title, started campaigns, groups and questions with text
// answers), opened.
struct ListasRespostaTexto {
    data::SqlQuery avaliacoes, campanhas, grupos, questoes;
};
ListasRespostaTexto listasRespostaTexto(const Sessao& sessao);

// ---- a training's files ----------------------------------------------------------------------

QString tituloTreinamento(const Sessao& sessao, int treinamentoID);
// Stores a file under the training, named `nome`, with its contents.
void insereArquivo(const Sessao& sessao, int treinamentoID, const QString& nome, const QByteArray& conteudo);
QByteArray conteudoArquivo(const Sessao& sessao, int arquivosID);

} // namespace talvane::evaluation
