/*
 * Builds the SQL text for the occupation dialogs, the career-plan pickers and the salary updater.
 * Nothing runs here: a caller takes the text, binds the named parameters and executes it. The
 * picker queries leave out rows that are already linked, and the inserts add the links, so a
 * picker has to be read again after an insert to be current.
 */
#include "profiles/consultasOcupacao.h"

#include "profiles/ocupacao/ocupacao.h"

namespace talvane::profiles::consultas {

// NOT EXISTS instead of a join keeps one row per team.
QString equipesSemCargo() {
    return QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND NOT EXISTS "
                          "(SELECT 1 FROM EquipeTitulo et WHERE et.EquipeID = e.EquipeID AND et.TituloID = :TituloID) "
                          "ORDER BY e.Nome COLLATE PTBR");
}

QString insereEquipeCargo() {
    return QStringLiteral("INSERT INTO EquipeTitulo (EquipeID, TituloID) VALUES (:EquipeID, :TituloID)");
}

// :TituloID stands in two places and takes the same value in both. With position 7 already
// reporting to 3, the list leaves out 7 and 3.
QString cargosParaReporte() {
    return QStringLiteral(
        "SELECT t.TituloID, t.Titulo FROM Titulo t WHERE t.FamiliaID = :FamiliaID AND t.EmpresaID = :EmpresaID "
        "AND t.TituloID <> :TituloID AND NOT EXISTS (SELECT 1 FROM TituloReporte r WHERE r.TituloID = :TituloID "
        "AND r.TituloIDReporte = t.TituloID) ORDER BY t.Titulo COLLATE PTBR");
}

QString tituloDoCargo() { return QStringLiteral("SELECT Titulo FROM Titulo WHERE TituloID = :TituloID"); }

QString insereReporte() {
    return QStringLiteral("INSERT INTO TituloReporte (TituloID, TituloIDReporte) "
                          "VALUES (:TituloID, :Reporte)");
}

QString nomeFamilia() { return QStringLiteral("SELECT Familia FROM Familia WHERE FamiliaID = :f"); }

QString categoriasCurso() {
    return QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID "
                          "AND Tipo = 'C' ORDER BY Titulo COLLATE PTBR, CategoriaID");
}

QString insereInstrucao() {
    return QStringLiteral("INSERT INTO TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID, CategoriaID, Status) "
                          "VALUES (:P, :C, :S)");
}

// A Validade of NULL and one of 0 both count as no validity.
QString treinamentosSemValidade() {
    return QStringLiteral("SELECT t.TreinamentoID, t.Codigo, t.Titulo FROM Treinamento t "
                          "WHERE t.EmpresaID = :E AND (t.Validade IS NULL OR t.Validade = 0) "
                          "AND NOT EXISTS (SELECT 1 FROM TituloPlanoCarreiraTreinamento x "
                          "WHERE x.TituloPlanoCarreiraID = :P AND x.TreinamentoID = t.TreinamentoID) "
                          "ORDER BY t.Titulo COLLATE PTBR, t.TreinamentoID");
}

QString insereTreinamentoNivel() {
    return QStringLiteral("INSERT INTO TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) "
                          "VALUES (:P, :T)");
}

// Both titles would be called Titulo, so the level's comes back as Tipo. The inner joins drop an
// adjustment whose position or level no longer exists.
QString simulacaoDoUsuario() {
    return QStringLiteral(
        "SELECT a.PlanoCarreiraAjusteID, t.Titulo, p.Titulo AS Tipo, a.DataAjuste, a.Percentual, a.Revisao, "
        "a.SalarioInicioAnterior, a.SalarioFimAnterior, a.SalarioInicioAtualizado, a.SalarioFimAtualizado, a.Motivo, a.Gerado "
        "FROM PlanoCarreiraAjuste a JOIN Titulo t ON t.TituloID = a.TituloID "
        "JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = a.TituloPlanoCarreiraID "
        "WHERE a.EmpresaID = :EmpresaID AND a.UsuarioID = :UsuarioID ORDER BY a.DataAjuste, a.PlanoCarreiraAjusteID");
}

QString cargosVisiveis() {
    // The alias passed in must match the one in the FROM clause, since the condition replaces %1
    // inside this statement.
    return QStringLiteral("SELECT t.TituloID, t.Titulo FROM Titulo t WHERE t.EmpresaID = :EmpresaID "
                          "AND %1 ORDER BY t.Titulo COLLATE PTBR")
        .arg(condicaoCargoVisivel(QStringLiteral("t")));
}

} // namespace talvane::profiles::consultas
