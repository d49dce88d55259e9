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

// A training's attachments without their contents (:TreinamentoID, :EmpresaID).
QString arquivosDoTreinamento();
// The title of a training (:ID).
QString tituloDoTreinamento();
// A new attachment with its contents.
QString insereArquivo();
// The contents of one attachment (:ID).
QString conteudoDoArquivo();

} // namespace talvane::evaluation::consultas
