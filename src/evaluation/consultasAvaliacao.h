#pragma once
// The statements the evaluation windows read their lists with.

#include <QString>

namespace talvane::evaluation::consultas {

// Evaluations of the companies `condicaoEmpresa` selects, by title.
QString avaliacoes(const QString& condicaoEmpresa);
// Campaigns of evaluation :A.
QString campanhas();
// Evaluators of evaluation :A in campaign :C, the person's name and e-mail
// when it is an employee, by name.
QString avaliadoresDaCampanha();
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
