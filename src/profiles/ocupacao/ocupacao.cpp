/*
 * Holds the arithmetic, SQL conditions and small database operations behind positions, families
 * and career-plan levels. The salary functions build on two roundings, one with halves to even and
 * one with halves away from zero. Writes of several rows run inside a data::Transaction and reach
 * commit after the last statement, so an exception on the way leaves without committing. Family
 * duplication chains three steps on one connection: copy the template, clear the copy's links,
 * then name it and link it back. The remaining functions pair a statement from consultas with its
 * parameters, and either run it or hand back a dataset for the caller.
 */
#include "profiles/ocupacao/ocupacao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "profiles/consultasOcupacao.h"
#include "profiles/ocupacao/exportarcargos.h"

#include <algorithm>
#include <cmath>

namespace talvane::profiles {

using data::DatabaseError;
using data::SqlConnection;

namespace {

// Corrects the binary form of a scaled amount (1,005 x 100 is 100,4999...)
// so a half that was typed rounds as a half; far below any amount typed.
double corrigido(double x) { return x + 1e-9 * std::max(1.0, std::fabs(x)); }

} // namespace

double arredondaInteiroPar(double valor) {
    const double x = std::fabs(valor);
    const double piso = std::floor(x);
    const double resto = x - piso;
    double r;
    // The tolerance grows with the amount, so a half that binary storage left slightly off still
    // counts as one. For 2.5 the floor 2 is even and stays; for 1.5 the floor 1 is odd and becomes
    // 2.
    if (std::fabs(resto - 0.5) <= 1e-9 * std::max(1.0, x)) r = std::fmod(piso, 2.0) == 0.0 ? piso : piso + 1.0;
    else r = std::floor(x + 0.5);
    return valor < 0 ? -r : r;
}

// Scales by a power of ten, nudges the result with corrigido and rounds the half up on the
// absolute value. For 1.005 the scaled 100.4999... becomes just over 100.5, floor gives 101 and
// the result is 1.01; -1.005 gives -1.01.
double arredondaDecimal(double valor, int casas) {
    const double p = std::pow(10.0, casas);
    const double x = std::fabs(valor) * p;
    const double r = std::floor(corrigido(x) + 0.5) / p;
    return valor < 0 ? -r : r;
}

// A negative start fails as well, because the rounding keeps the sign.
bool salarioInicioValido(double salarioInicio) { return arredondaInteiroPar(salarioInicio) > 0; }

// From 3000 to 4000 the ratio is 133.333..., rounded to 133.33, and the raise is 33.33. An end
// below the start gives a negative raise: 100 to 80 is -20.
std::optional<double> reajusteMaximo(double salarioInicio, double salarioFim) {
    if (salarioInicio == 0) return std::nullopt;
    // Rounded again after the subtraction so 133,33 - 100 reads 33,33 exactly as typed.
    return arredondaDecimal(arredondaDecimal(salarioFim * 100.0 / salarioInicio) - 100.0);
}

// In SQL a comparison with NULL is not true, so the null case needs its own test or positions
// without the flag would vanish. The parentheses let callers join the condition with AND.
QString condicaoCargoVisivel(const QString& alias) {
    return QStringLiteral("(%1.Ocultar IS NULL OR %1.Ocultar = FALSE)").arg(alias);
}
// A null flag needs no test here: NULL = TRUE does not select the row, which agrees with
// cargoOculto.
QString condicaoCargoOculto(const QString& alias) { return QStringLiteral("%1.Ocultar = TRUE").arg(alias); }
QString condicaoFamiliaExibida(const QString& alias) { return QStringLiteral("%1.flag_Exibir = TRUE").arg(alias); }

// The competence links and responsibilities carry no family key in these statements, so they are
// reached through the family's functions. None of the updates changes FamiliaID or
// AreaAtividadeID, so each one still finds the same rows.
void removeVinculoMatriz(SqlConnection& c, int FamiliaID) {
    const QVariantMap p{{QStringLiteral("FamiliaID"), FamiliaID}};
    const QString funcoes = QStringLiteral("SELECT AreaAtividadeID FROM AreaAtividade WHERE FamiliaID = :FamiliaID");
    data::Transaction tx(c);
    c.execute(QStringLiteral("UPDATE Familia SET Matriz = FALSE, FamiliaIDPai = NULL, UltimaAtualizacao = NULL "
                             "WHERE FamiliaID = :FamiliaID"), p);
    c.execute(QStringLiteral("UPDATE Titulo SET TituloIDPai = NULL, UltimaAtualizacao = NULL WHERE FamiliaID = :FamiliaID"), p);
    c.execute(QStringLiteral("UPDATE AreaAtividade SET AreaAtividadeIDPai = NULL, UltimaAtualizacao = NULL "
                             "WHERE FamiliaID = :FamiliaID"), p);
    c.execute(QStringLiteral("UPDATE Atividade SET AtividadeIDPai = NULL, UltimaAtualizacao = NULL "
                             "WHERE AreaAtividadeID IN (%1)").arg(funcoes), p);
    c.execute(QStringLiteral("UPDATE AreaAtividadeCHAGenerico SET AreaAtividadeCHAGenericoIDPai = NULL "
                             "WHERE AreaAtividadeID IN (%1)").arg(funcoes), p);
    // Specialist links sit one level deeper: family to functions, functions to competence links,
    // competence links to these rows.
    c.execute(QStringLiteral("UPDATE AreaAtividadeCHAEspecialista SET AreaAtividadeCHAEspecialistaIDPai = NULL "
                             "WHERE AreaAtividadeCHAGenericoID IN (SELECT AreaAtividadeCHAGenericoID "
                             "FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeID IN (%1))").arg(funcoes), p);
    tx.commit();
}

// The suffix takes 8 characters, so at most 112 of the name remain: a name of 115 loses its last
// 3, while a shorter one is kept whole.
QString nomeFamiliaDuplicada(const QString& nome) {
    const QString sufixo = QStringLiteral(" (Novo*)");
    return nome.left(120 - sufixo.size()) + sufixo;
}

// The source of the copy is the template, not the family itself, so changes made to the family
// after it was copied do not pass to the duplicate.
int duplicaFamilia(SqlConnection& c, int FamiliaID, int EmpresaID) {
    data::Transaction tx(c);
    const QVariant modelo = c.scalar(QStringLiteral("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :FamiliaID "
                                                    "AND EmpresaID = :EmpresaID"),
                                     {{QStringLiteral("FamiliaID"), FamiliaID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    // Checked before the first write. The company is part of the query, so a family of another
    // company ends here too.
    if (modelo.isNull() || modelo.toInt() <= 0)
        throw DatabaseError(QStringLiteral("A família selecionada não foi copiada de um modelo."));
    const int nova = ExportarCargosFuncoes(c, modelo.toInt(), EmpresaID, true);
    // Must run before the update below, because it also clears FamiliaIDPai, which that update
    // sets again. With the link restored, the duplicate can itself be duplicated later.
    removeVinculoMatriz(c, nova);
    const QString nome = c.scalar(QStringLiteral("SELECT Familia FROM Familia WHERE FamiliaID = :Nova"),
                                  {{QStringLiteral("Nova"), nova}}).toString();
    c.execute(QStringLiteral("UPDATE Familia SET Familia = :Nome, flag_Exibir = TRUE, FamiliaIDPai = :Modelo "
                             "WHERE FamiliaID = :Nova"),
              {{QStringLiteral("Nome"), nomeFamiliaDuplicada(nome)}, {QStringLiteral("Modelo"), modelo.toInt()},
               {QStringLiteral("Nova"), nova}});
    tx.commit();
    return nova;
}

// A failing insert leaves by exception before the commit, so a count is returned only when the
// whole list was written. An empty list returns 0.
int vinculaEquipesCargo(SqlConnection& c, int TituloID, const QList<QVariant>& equipes) {
    int n = 0;
    data::Transaction tx(c);
    for (const QVariant& equipe : equipes) {
        c.execute(consultas::insereEquipeCargo(), {{QStringLiteral("EquipeID"), equipe}, {QStringLiteral("TituloID"), TituloID}});
        ++n;
    }
    tx.commit();
    return n;
}

void adicionaTreinamentosNivel(SqlConnection& c, int TituloPlanoCarreiraID, const QList<int>& treinamentos) {
    data::Transaction tx(c);
    for (int id : treinamentos)
        c.execute(consultas::insereTreinamentoNivel(), {{QStringLiteral("P"), TituloPlanoCarreiraID}, {QStringLiteral("T"), id}});
    tx.commit();
}

void adicionaTreinamentosNivel(const Sessao& sessao, int TituloPlanoCarreiraID, const QList<int>& treinamentos) {
    adicionaTreinamentosNivel(*sessao.conexao, TituloPlanoCarreiraID, treinamentos);
}

// The session overloads dereference sessao.conexao directly, so the session must already hold a
// connection.
int vinculaEquipesCargo(const Sessao& sessao, int TituloID, const QList<QVariant>& equipes) {
    return vinculaEquipesCargo(*sessao.conexao, TituloID, equipes);
}

// The columns are read by position: the statement must select the key first and the name second.
QList<QPair<int, QString>> equipesSemCargo(const Sessao& sessao, int EmpresaID, int TituloID) {
    data::SqlQuery q(sessao.conexao, consultas::equipesSemCargo());
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("TituloID"), TituloID);
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// A null result from the query comes back as an empty string.
QString tituloDoCargo(const Sessao& sessao, int TituloID) {
    return sessao.conexao->scalar(consultas::tituloDoCargo(), {{QStringLiteral("TituloID"), TituloID}}).toString();
}

// Returned closed: the caller sets the three parameters and opens it.
data::ClientDataSet* criaCargosParaReporte(const Sessao& sessao, QObject* dono) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsCargo"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(consultas::cargosParaReporte());
    ds->setReadOnly(true);
    ds->setIndexFieldNames(QStringLiteral("Titulo"));
    return ds;
}

// Goes straight to the table; a list of reporting lines already on screen has to be reopened to
// show the new row.
void insereReporte(const Sessao& sessao, int TituloID, const QVariant& Reporte) {
    sessao.conexao->execute(consultas::insereReporte(),
                            {{QStringLiteral("TituloID"), TituloID}, {QStringLiteral("Reporte"), Reporte}});
}

data::ClientDataSet* abreRelacao(const Sessao& sessao, QObject* dono, const QString& sql, const QVariantMap& params) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsRelacao"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    // The caller may pass more parameters than the statement uses; those without a placeholder are
    // skipped, so one map can serve several statements.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (ds->params().has(it.key())) ds->setParam(it.key(), it.value());
    ds->open();
    return ds;
}

// Also returned closed, waiting for its parameter. No index is set here, unlike in
// criaCargosParaReporte.
data::ClientDataSet* criaCategoriasCurso(const Sessao& sessao, QObject* dono) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsCategoria"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(consultas::categoriasCurso());
    ds->setReadOnly(true);
    return ds;
}

void insereInstrucao(const Sessao& sessao, int TituloPlanoCarreiraID, int CategoriaID, const QString& Status) {
    sessao.conexao->execute(consultas::insereInstrucao(), {{QStringLiteral("P"), TituloPlanoCarreiraID},
                                                           {QStringLiteral("C"), CategoriaID},
                                                           {QStringLiteral("S"), Status}});
}

// The fields are filled by column position: key, code, title. Code and title stay QVariant, so a
// null is kept apart from an empty text.
QList<TreinamentoNivel> treinamentosSemValidade(const Sessao& sessao, int EmpresaID, int TituloPlanoCarreiraID) {
    data::SqlQuery q(sessao.conexao, consultas::treinamentosSemValidade());
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("P"), TituloPlanoCarreiraID);
    q.open();
    QList<TreinamentoNivel> r;
    for (const auto& linha : q.rows()) r.append({linha[0].toInt(), linha[1], linha[2]});
    return r;
}

// Rebuilds the time from hour, minute and second, which leaves the milliseconds at zero:
// 14:03:27.845 becomes 14:03:27.000.
QDateTime agoraSemMilissegundos() {
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace talvane::profiles
