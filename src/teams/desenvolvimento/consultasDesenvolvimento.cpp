/*
 * Supplies the SQL text for the team-development windows; apart from encontrosParaRelatorio at the
 * end, the functions run nothing and leave binding and opening to the caller. Sorted lists of
 * packages, meetings and tasks end their ORDER BY with the key, so rows that tie on title or
 * number keep a fixed order. Several callers read columns by position, so the order of a column
 * list is part of the contract.
 */
#include "teams/desenvolvimento/consultasDesenvolvimento.h"

#include "core/data/sqlquery.h"
#include "teams/desenvolvimento/desenvolvimento.h"

namespace talvane::teams::consultas {

// The condition comes from condicaoPacotesAdmin and refers to the package table by the alias g, so
// the FROM clause has to keep that alias.
QString pacotesAdmin() {
    return QStringLiteral("SELECT g.* FROM GestaoEncontro g WHERE ") + condicaoPacotesAdmin() +
           QStringLiteral(" ORDER BY g.Titulo COLLATE PTBR, g.GestaoEncontroID");
}

// Differs from pacotesAdmin only in the condition: packages without a user of their own appear
// here only for their participants.
QString pacotesVisualizacao() {
    return QStringLiteral("SELECT g.* FROM GestaoEncontro g WHERE ") + condicaoPacotesVisualizacao() +
           QStringLiteral(" ORDER BY g.Titulo COLLATE PTBR, g.GestaoEncontroID");
}

// Gives no row when the company has a parent, so an empty result means either a branch or an
// unknown key.
QString empresaMatriz() {
    return QStringLiteral("SELECT EmpresaID, RazaoSocial FROM Empresa WHERE EmpresaID = :E "
                          "AND EmpresaMatrizID IS NULL");
}

// A NULL in Ativo fails the test just as FALSE does, so such users are left out.
QString usuariosAtivos() {
    return QStringLiteral("SELECT UsuarioID, Nome FROM Usuario WHERE EmpresaID = :E AND Ativo = TRUE "
                          "ORDER BY Nome COLLATE PTBR");
}

QString analistas() {
    return QStringLiteral("SELECT AnalistaVorsticoID, Nome, Email FROM AnalistaVorstico ORDER BY Nome COLLATE PTBR");
}

// There is no ORDER BY, so a caller cannot count on the order of the rows.
QString nomesAnalistas() { return QStringLiteral("SELECT AnalistaVorsticoID, Nome FROM AnalistaVorstico"); }

QString emailAnalista() { return QStringLiteral("SELECT Email FROM AnalistaVorstico WHERE AnalistaVorsticoID = :A"); }

QString pacote() { return QStringLiteral("SELECT * FROM GestaoEncontro WHERE GestaoEncontroID = :GE"); }

QString metaDoPacote() {
    return QStringLiteral("SELECT Titulo, Objetivo, DataMeta FROM GestaoEncontro WHERE GestaoEncontroID = :GE");
}

QString indicadoresDoPacote() {
    return QStringLiteral("SELECT * FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :GE "
                          "ORDER BY GestaoEncontroIndicadorID");
}

// Sorted like indicadoresDoPacote, so both lists run in the same order.
QString textosIndicadores() {
    return QStringLiteral("SELECT Indicador, Feito FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :GE "
                          "ORDER BY GestaoEncontroIndicadorID");
}

QString encontrosDoPacote() {
    return QStringLiteral("SELECT * FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                          "ORDER BY EncontroNum, GestaoEncontroEncontroID");
}

QString passosDosEncontros() {
    return QStringLiteral("SELECT EncontroNum, Passos, Data FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                          "ORDER BY EncontroNum, GestaoEncontroEncontroID");
}

// encontrosParaRelatorio below reads these columns by position: key, number, date, theme. A change
// here has to be made there too.
QString encontrosParaRelatorio() {
    return QStringLiteral("SELECT GestaoEncontroEncontroID, EncontroNum, Data, Tema FROM GestaoEncontroEncontro "
                          "WHERE GestaoEncontroID = :GE ORDER BY EncontroNum, GestaoEncontroEncontroID");
}

// Returns the keys of all the package's meetings with the last one first; the caller takes the
// first row. With meetings 1, 2 and 3 that is number 3, and if two share the highest number the
// larger key wins.
QString ultimoEncontro() {
    return QStringLiteral("SELECT GestaoEncontroEncontroID FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                          "ORDER BY EncontroNum DESC, GestaoEncontroEncontroID DESC");
}

// Should two meetings carry the same number, the smaller key comes first, the opposite of
// ultimoEncontro.
QString encontroDeNumero() {
    return QStringLiteral("SELECT GestaoEncontroEncontroID FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE "
                          "AND EncontroNum = :K ORDER BY GestaoEncontroEncontroID");
}

// A lesson is tied to its package only through its meeting, hence the join.
QString licoesDoPacote() {
    return QStringLiteral("SELECT l.Licao FROM GestaoEncontroEncontroLicao l JOIN GestaoEncontroEncontro e "
                          "ON e.GestaoEncontroEncontroID = l.GestaoEncontroEncontroID WHERE e.GestaoEncontroID = :GE "
                          "ORDER BY e.EncontroNum, l.GestaoEncontroEncontroLicaoID");
}

// The text grows by condition. :Inicio and :Fim exist in it only when entreDatas is true, so they
// are to be bound only in that case.
QString tarefasDoPacote(bool entreDatas, SituacaoTarefa situacao) {
    QString sql = QStringLiteral("SELECT t.GestaoEncontroEncontroTarefaID, t.Feita, e.Data, t.Tarefa FROM GestaoEncontroEncontroTarefa t "
                                 "JOIN GestaoEncontroEncontro e ON e.GestaoEncontroEncontroID = t.GestaoEncontroEncontroID "
                                 "WHERE e.GestaoEncontroID = :GE");
    // A meeting without a date fails both comparisons, so its tasks drop out as soon as a period
    // is asked for.
    if (entreDatas) sql += QStringLiteral(" AND e.Data >= :Inicio AND e.Data <= :Fim");
    // A task counts as not done when Feita is NULL as well as FALSE; testing for FALSE alone would
    // lose the NULL rows from both filtered lists. Todas adds no condition.
    if (situacao == SituacaoTarefa::Concluidas) sql += QStringLiteral(" AND t.Feita = TRUE");
    else if (situacao == SituacaoTarefa::NaoConcluidas) sql += QStringLiteral(" AND (t.Feita IS NULL OR t.Feita = FALSE)");
    // The sort has to be appended last, since SQL does not accept further AND conditions after it.
    sql += QStringLiteral(" ORDER BY e.EncontroNum, t.GestaoEncontroEncontroTarefaID");
    return sql;
}

QString encontro() { return QStringLiteral("SELECT * FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :GEE"); }

QString scriptDoEncontro() {
    return QStringLiteral(
        "SELECT GestaoEncontroEncontroID, GestaoEncontroID, EncontroNum, Data, Passos, Detalhes, HoraInicio, HoraFim, "
        "Tema, Script FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :GEE");
}

QString numeroDoEncontro() {
    return QStringLiteral("SELECT EncontroNum FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :GEE");
}

QString tarefasDoEncontro() {
    return QStringLiteral(
        "SELECT * FROM GestaoEncontroEncontroTarefa WHERE GestaoEncontroEncontroID = :GEE ORDER BY GestaoEncontroEncontroTarefaID");
}

QString licoesDoEncontro() {
    return QStringLiteral(
        "SELECT * FROM GestaoEncontroEncontroLicao WHERE GestaoEncontroEncontroID = :GEE ORDER BY GestaoEncontroEncontroLicaoID");
}

QString textosTarefas() {
    return QStringLiteral("SELECT Tarefa, Feita FROM GestaoEncontroEncontroTarefa WHERE GestaoEncontroEncontroID = :GEE "
                          "ORDER BY GestaoEncontroEncontroTarefaID");
}

// Sorted by the key of the participation row rather than by name, unlike participantes, and
// without a company filter.
QString destinatariosDoPacote() {
    return QStringLiteral("SELECT p.Nome, p.Email FROM GestaoEncontroColaborador gc "
                          "JOIN Colaborador p ON p.ColaboradorID = gc.ColaboradorID "
                          "WHERE gc.GestaoEncontroID = :GE ORDER BY gc.GestaoEncontroColaboradorID");
}

QString nomeColaborador() { return QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :C"); }

// The CASE sorts undated analyses last explicitly, because databases differ in where they place
// NULL. Among analyses of the same date the higher key comes first.
QString analisesDoColaborador() {
    return QStringLiteral("SELECT HistoricoAPRID FROM HistoricoAPR WHERE ColaboradorID = :C AND EmpresaID = :E "
                          "ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC");
}

// The highest key counts as the newest file; graficoVorstico uses only the first row.
QString arquivosDaAnalise() {
    return QStringLiteral("SELECT Arquivo FROM HistoricoAprArquivo WHERE HistoricoAPRID = :H AND Tipo = :T "
                          "ORDER BY HistoricoAprArquivoID DESC");
}

} // namespace talvane::teams::consultas

namespace talvane::teams {

// Runs the statement of the same name and maps its columns by position, the theme becoming Texto.
// A package without meetings gives an empty list.
QList<EncontroParaRelatorio> encontrosParaRelatorio(const Sessao& sessao, int GestaoEncontroID) {
    data::SqlQuery q(sessao.conexao, consultas::encontrosParaRelatorio());
    q.bind(QStringLiteral("GE"), GestaoEncontroID);
    q.open();
    QList<EncontroParaRelatorio> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString()});
    return r;
}

} // namespace talvane::teams
