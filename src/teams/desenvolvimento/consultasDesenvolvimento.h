#pragma once
// The statements the team-development windows read their lists with: the
// packages of both lists, the company, users and analysts, a package's
// indicators, meetings, tasks and lessons, a meeting's rows, a participant's
// analysis files and what the meeting e-mail says.

#include "core/access/sessao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace talvane::teams::consultas {

// Packages of the administration (binding :EmpresaID, :UsuarioID), by title.
QString pacotesAdmin();
// Packages of the goals viewer (binding :EmpresaID, :UsuarioID), by title.
QString pacotesVisualizacao();
// Company :E when it is a head office.
QString empresaMatriz();
// Active users of company :E, by name.
QString usuariosAtivos();
// The analysts with their e-mail, by name; their names alone.
QString analistas();
QString nomesAnalistas();
// The e-mail of analyst :A.
QString emailAnalista();

// Package :GE, every column.
QString pacote();
// Title, goal and target date of package :GE.
QString metaDoPacote();
// The indicators of package :GE, every column; text and done alone.
QString indicadoresDoPacote();
QString textosIndicadores();
// The meetings of package :GE, every column, by number; number, steps and
// date alone.
QString encontrosDoPacote();
QString passosDosEncontros();
// Number, date and theme of the meetings of package :GE (the report's picker).
QString encontrosParaRelatorio();
// The key of the last meeting of package :GE (highest number).
QString ultimoEncontro();
// The key of meeting number :K of package :GE.
QString encontroDeNumero();
// The lessons of every meeting of package :GE, in meeting order.
QString licoesDoPacote();

// What the goals viewer's task list shows.
enum class SituacaoTarefa { Todas, Concluidas, NaoConcluidas };
// The tasks of package :GE, in meeting order; with `entreDatas`, of meetings
// dated from :Inicio to :Fim (both days in).
QString tarefasDoPacote(bool entreDatas, SituacaoTarefa situacao);

// Meeting :GEE, every column; its script's columns.
QString encontro();
QString scriptDoEncontro();
// The number of meeting :GEE.
QString numeroDoEncontro();
// The tasks and lessons of meeting :GEE, every column; the tasks' text and
// done alone.
QString tarefasDoEncontro();
QString licoesDoEncontro();
QString textosTarefas();

// Names and e-mails of the participants of package :GE, in the order added.
QString destinatariosDoPacote();
// A person's name (:C).
QString nomeColaborador();
// The latest analysis of person :C in company :E first (undated last).
QString analisesDoColaborador();
// The newest file of kind :T of analysis :H first.
QString arquivosDaAnalise();

} // namespace talvane::teams::consultas

namespace talvane::teams {

// The meetings of a package offered to its report (key, number, date, text).
struct EncontroParaRelatorio {
    int GestaoEncontroEncontroID = 0;
    int EncontroNum = 0;
    QDate Data;
    QString Texto;
};
QList<EncontroParaRelatorio> encontrosParaRelatorio(const Sessao& sessao, int GestaoEncontroID);

} // namespace talvane::teams
