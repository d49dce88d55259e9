#include "leave/calendario/consultasCalendario.h"

#include "core/data/dialect.h"

namespace talvane::leave::consultas {

namespace {

// The person (c) has an employment without a termination.
QString ativo() {
    return QStringLiteral("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a2 WHERE a2.ColaboradorID = c.ColaboradorID "
                          "AND a2.DataRescisao IS NULL)");
}

} // namespace

QString treinamentosDoDia() {
    return QStringLiteral("SELECT td.Data, td.Inicio, td.Termino, td.Intervalo, t.Titulo, "
                          "(SELECT COUNT(*) FROM TreinamentoColaborador tc WHERE tc.TreinamentoID = t.TreinamentoID) AS TotalParticipantes "
                          "FROM TreinamentoData td JOIN Treinamento t ON t.TreinamentoID = td.TreinamentoID "
                          "WHERE t.EmpresaID = :EmpresaID AND td.Data = :Data ORDER BY td.Data, td.Inicio");
}

QString aniversariantesDoDia(const data::Dialect& d) {
    return QStringLiteral(
               "SELECT c.ColaboradorID, c.Nome, c.DataNascimento FROM Colaborador c WHERE c.EmpresaID = :EmpresaID "
               "AND c.DataNascimento IS NOT NULL AND %1 = :Dia AND %2 = :Mes AND %3 ORDER BY c.Nome COLLATE PTBR, "
               "c.DataNascimento")
        .arg(d.dayOf(QStringLiteral("c.DataNascimento")), d.monthOf(QStringLiteral("c.DataNascimento")), ativo());
}

QString aniversariosDeCasaDoDia(const data::Dialect& d) {
    return QStringLiteral(
               "SELECT c.ColaboradorID, c.Nome, a.DataAdmissao FROM ColaboradorAdmissaoRescisao a "
               "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID WHERE c.EmpresaID = :EmpresaID "
               "AND a.DataRescisao IS NULL AND a.DataAdmissao IS NOT NULL AND %1 = :Dia AND %2 = :Mes AND %3 <> :Ano "
               "ORDER BY c.Nome COLLATE PTBR, a.DataAdmissao")
        .arg(d.dayOf(QStringLiteral("a.DataAdmissao")), d.monthOf(QStringLiteral("a.DataAdmissao")),
             d.yearOf(QStringLiteral("a.DataAdmissao")));
}

QString ocorrenciasDoDia() {
    return QStringLiteral(
        "SELECT o.ColaboradorOcorrenciaID, c.Nome, o.Ocorrencia, ot.Tipo AS TipoOcorrencia, o.DataOcorrencia, "
        "u.Nome AS UsuarioNome, uc.Apelido AS UsuarioApelido, o.Validado, o.AviseMe, o.DataAviso, o.EmailAviso, o.Obs "
        "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
        "LEFT JOIN ColaboradorOcorrenciaTipo ot ON ot.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
        "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID LEFT JOIN Colaborador uc ON uc.ColaboradorID = u.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND o.DataOcorrencia = :Data ORDER BY c.Nome COLLATE PTBR, "
        "o.ColaboradorOcorrenciaID");
}

QString parcelasDoDia() {
    return QStringLiteral(
        "SELECT p.EmprestimoParcelaID, c.Nome, e.Titulo, p.Descricao, p.Valor, p.DataVencimento, p.DataPagamento, "
        "p.Obs AS Observacao FROM EmprestimoParcela p JOIN Emprestimo e ON e.EmprestimoID = p.EmprestimoID "
        "JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID "
        "WHERE e.EmpresaID = :EmpresaID AND p.DataVencimento = :Data ORDER BY c.Nome COLLATE PTBR, p.EmprestimoParcelaID");
}

QString experienciasDoDia() {
    return QStringLiteral(
        "SELECT c.Nome, x.DataInicio, x.DataTermino, "
        "(SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp y WHERE y.ColaboradorAdmissaoRescisaoID = "
        "x.ColaboradorAdmissaoRescisaoID "
        "AND y.DataTermino > x.DataTermino) AS TemAcima, "
        "(SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp y WHERE y.ColaboradorAdmissaoRescisaoID = "
        "x.ColaboradorAdmissaoRescisaoID "
        "AND y.DataTermino < x.DataTermino) AS TemAbaixo "
        "FROM ColaboradorAdmissaoRescisaoExp x JOIN ColaboradorAdmissaoRescisao a "
        "ON a.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
        "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND a.DataRescisao IS NULL AND x.DataTermino = :Data ORDER BY c.Nome COLLATE PTBR");
}

QString feriasDoDia() {
    return QStringLiteral(
        "SELECT * FROM (SELECT 'Retorno Férias' AS Status, g.DataRetorno AS Data, c.Nome FROM ColaboradorFeriasGozo g "
        "JOIN ColaboradorFerias f ON f.ColaboradorFeriasID = g.ColaboradorFeriasID "
        "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND g.DataRetorno = :Data "
        "UNION ALL SELECT 'Saída Férias' AS Status, g.PeriodoGozoInicio AS Data, c.Nome FROM ColaboradorFeriasGozo g "
        "JOIN ColaboradorFerias f ON f.ColaboradorFeriasID = g.ColaboradorFeriasID "
        "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :EmpresaID "
        "AND g.PeriodoGozoInicio = :Data) v ORDER BY Nome COLLATE PTBR");
}

QString examesVencendoNoDia(const data::Dialect& d) {
    return QStringLiteral(
               "SELECT x.DataRealizado, m.DiasValidade, c.Nome, m.Titulo AS Exame FROM MedicinaOcupacionalExam x "
               "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = x.MedicinaOcupacionalID "
               "JOIN Colaborador c ON c.ColaboradorID = x.ColaboradorID WHERE c.EmpresaID = :EmpresaID "
               "AND m.DiasValidade > 0 AND x.DataRealizado IS NOT NULL AND %1 = :Data ORDER BY c.Nome COLLATE PTBR")
        .arg(d.addDays(QStringLiteral("x.DataRealizado"), QStringLiteral("m.DiasValidade")));
}

QString cnhVencendoNoDia() {
    return QStringLiteral("SELECT d.CNHValidade, c.Nome FROM ColaboradorDocumento d JOIN Colaborador c ON c.ColaboradorID = "
                          "d.ColaboradorID "
                          "WHERE c.EmpresaID = :EmpresaID AND d.CNHValidade = :Data AND %1 ORDER BY c.Nome COLLATE PTBR")
        .arg(ativo());
}

QString planoCarreiraDoDia(const data::Dialect& d) {
    return QStringLiteral(
               "SELECT c.Nome, t.Titulo AS Cargo, tpc.Titulo AS Nivel FROM Colaborador c "
               "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL "
               "JOIN TituloPlanoCarreira tpc ON tpc.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
               "JOIN Titulo t ON t.TituloID = tpc.TituloID WHERE c.EmpresaID = :EmpresaID AND tpc.MesFim IS NOT NULL "
               "AND %1 = :Data ORDER BY c.Nome COLLATE PTBR")
        .arg(d.addMonths(QStringLiteral("a.DataAdmissao"), QStringLiteral("tpc.MesFim")));
}

QString detalheOcorrencia() {
    return QStringLiteral("SELECT o.Ocorrencia, c.Nome, c.Foto, ot.Tipo, o.DataOcorrencia, u.Nome AS UsuarioNome, "
                          "uc.Apelido AS UsuarioApelido, o.Validado, o.AviseMe, o.EmailAviso, o.DataAviso, o.Obs "
                          "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                          "LEFT JOIN ColaboradorOcorrenciaTipo ot ON ot.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                          "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID "
                          "LEFT JOIN Colaborador uc ON uc.ColaboradorID = u.ColaboradorID "
                          "WHERE o.ColaboradorOcorrenciaID = :ID AND c.EmpresaID = :EmpresaID");
}

QString detalheParcela() {
    return QStringLiteral("SELECT c.Nome, c.Foto, e.Titulo, p.Descricao, p.Valor, p.DataPagamento, p.Obs "
                          "FROM EmprestimoParcela p JOIN Emprestimo e ON e.EmprestimoID = p.EmprestimoID "
                          "JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID "
                          "WHERE p.EmprestimoParcelaID = :ID AND e.EmpresaID = :EmpresaID");
}

QString detalheAniversario(bool deCasa) {
    return deCasa ? QStringLiteral("SELECT c.Nome, c.Foto, a.DataAdmissao AS DataEvento FROM Colaborador c "
                                   "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL "
                                   "WHERE c.ColaboradorID = :ID AND c.EmpresaID = :EmpresaID ORDER BY a.DataAdmissao DESC")
                  : QStringLiteral("SELECT c.Nome, c.Foto, c.DataNascimento AS DataEvento FROM Colaborador c "
                                   "WHERE c.ColaboradorID = :ID AND c.EmpresaID = :EmpresaID");
}

QString detalheTreinamento() {
    return QStringLiteral("SELECT Codigo, Titulo, Descricao, Local FROM Treinamento WHERE TreinamentoID = :ID AND EmpresaID = :EmpresaID");
}

QString diasDoTreinamento() {
    return QStringLiteral("SELECT td.Data, td.Inicio, td.Termino, td.Intervalo FROM TreinamentoData td "
                          "JOIN Treinamento t ON t.TreinamentoID = td.TreinamentoID "
                          "WHERE td.TreinamentoID = :ID AND t.EmpresaID = :EmpresaID ORDER BY td.Data");
}

QString participantesDoTreinamento() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM TreinamentoColaborador tc "
                          "JOIN Colaborador c ON c.ColaboradorID = tc.ColaboradorID "
                          "JOIN Treinamento t ON t.TreinamentoID = tc.TreinamentoID "
                          "WHERE tc.TreinamentoID = :ID AND t.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR");
}

} // namespace talvane::leave::consultas
