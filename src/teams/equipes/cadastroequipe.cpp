#include "teams/equipes/cadastroequipe.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane::teams {

using data::SqlQuery;

namespace {

// Admitted in the company, not dismissed, not rejected.
const QString kAtivo = QStringLiteral(
    "c.EmpresaID = :EmpresaID AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) AND EXISTS (SELECT 1 FROM "
    "ColaboradorAdmissaoRescisao ar WHERE ar.ColaboradorID = c.ColaboradorID AND ar.EmpresaID = :EmpresaID "
    "AND ar.DataAdmissao IS NOT NULL AND ar.DataRescisao IS NULL)");
const QString kNaoMembro = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM EquipeMembro em WHERE em.EquipeID = :EquipeID AND em.ColaboradorID = c.ColaboradorID)");

QList<PessoaLista> lista(SqlQuery& q) {
    q.open();
    QList<PessoaLista> r;
    r.reserve(q.recordCount());
    for (const auto& l : q.rows()) r << PessoaLista{l[0].toInt(), l[1].toString()};
    return r;
}

bool ehMembro(data::SqlConnection& c, int EquipeID, int ColaboradorID) {
    SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE EquipeID = :E AND ColaboradorID = :C"));
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("C"), ColaboradorID);
    q.open();
    return q.value(0).toInt() > 0;
}

void insereMembro(data::SqlConnection& c, int EquipeID, int ColaboradorID) {
    SqlQuery q(&c, QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:E, :C)"));
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("C"), ColaboradorID);
    q.exec();
}

} // namespace

QList<PessoaLista> colaboradoresDisponiveis(data::SqlConnection& c, int EmpresaID, int EquipeID, int LiderID) {
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE ") + kAtivo +
                       QStringLiteral(" AND ") + kNaoMembro +
                       QStringLiteral(" AND c.ColaboradorID <> :Lider ORDER BY c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("EquipeID"), EquipeID);
    q.bind(QStringLiteral("Lider"), LiderID > 0 ? LiderID : -1);
    return lista(q);
}

QList<PessoaLista> integrantesEquipe(data::SqlConnection& c, int EmpresaID, int EquipeID) {
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM EquipeMembro em JOIN Colaborador c "
                                  "ON c.ColaboradorID = em.ColaboradorID WHERE em.EquipeID = :EquipeID "
                                  "AND c.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("EquipeID"), EquipeID);
    return lista(q);
}

QList<PessoaLista> candidatosLider(data::SqlConnection& c, int EmpresaID, int EquipeID) {
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE ") + kAtivo +
                       QStringLiteral(" AND ") + kNaoMembro + QStringLiteral(" ORDER BY c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("EquipeID"), EquipeID);
    return lista(q);
}

int equipesDoColaborador(data::SqlConnection& c, int ColaboradorID) {
    SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :C"));
    q.bind(QStringLiteral("C"), ColaboradorID);
    q.open();
    return q.value(0).toInt();
}

MembroDuplicado::MembroDuplicado(const QString& nome)
    : std::runtime_error("duplicate member"),
      texto_(nome.isEmpty() ? QStringLiteral("O colaborador já é integrante desta equipe.")
                            : QStringLiteral("O colaborador %1 já é integrante desta equipe.").arg(nome)) {}

void adicionaMembro(data::SqlConnection& c, int EquipeID, int ColaboradorID, const QString& Nome) {
    data::Transaction t(c);
    if (ehMembro(c, EquipeID, ColaboradorID)) throw MembroDuplicado(Nome);
    try {
        data::Transaction ponto(c);   // a savepoint: the check below still runs after a refused insert
        insereMembro(c, EquipeID, ColaboradorID);
        ponto.commit();
    } catch (const data::DatabaseError&) {
        // The unique pair: another user added the person between the check and the insert.
        if (ehMembro(c, EquipeID, ColaboradorID)) throw MembroDuplicado(Nome);
        throw;
    }
    t.commit();
}

bool adicionaMembro(const Sessao& sessao, int EquipeID, int ColaboradorID, const QString& Nome,
                    const data::AoRecusar& aoRecusar) {
    try {
        adicionaMembro(*sessao.conexao, EquipeID, ColaboradorID, Nome);
        return true;
    } catch (const MembroDuplicado& e) {
        if (aoRecusar) aoRecusar(data::Recusa{e.texto(), QString(), QStringLiteral("Atenção")});
        return false;
    }
}

int adicionaMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas) {
    data::Transaction t(c);
    int n = 0;
    for (int p : pessoas) {
        if (ehMembro(c, EquipeID, p)) continue;
        insereMembro(c, EquipeID, p);
        ++n;
    }
    t.commit();
    return n;
}

void removeMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas) {
    data::Transaction t(c);
    SqlQuery q(&c, QStringLiteral("DELETE FROM EquipeMembro WHERE EquipeID = :E AND ColaboradorID = :C"));
    for (int p : pessoas) {
        q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("C"), p);
        q.exec();
    }
    t.commit();
}

void removeLider(data::SqlConnection& c, int EquipeID) {
    SqlQuery q(&c, QStringLiteral("UPDATE Equipe SET ColaboradorID = NULL WHERE EquipeID = :E"));
    q.bind(QStringLiteral("E"), EquipeID);
    q.exec();
}

std::optional<VinculoEquipeIdeal> vinculoEquipeIdeal(data::SqlConnection& c, int EmpresaID, int EquipeID) {
    SqlQuery q(&c, QStringLiteral("SELECT eei.EquipeIdealID, ei.Titulo FROM EquipeEquipeIdeal eei JOIN EquipeIdeal ei "
                                  "ON ei.EquipeIdealID = eei.EquipeIdealID WHERE eei.EquipeID = :E AND ei.EmpresaID = :EmpresaID "
                                  "ORDER BY eei.EquipeEquipeIdealID"));
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    if (q.recordCount() == 0) return std::nullopt;
    return VinculoEquipeIdeal{q.rows()[0][0].toInt(), q.rows()[0][1].toString()};
}

QList<VinculoEquipeIdeal> equipesIdeais(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT EquipeIdealID, Titulo FROM EquipeIdeal WHERE EmpresaID = :EmpresaID "
                                  "ORDER BY Titulo COLLATE PTBR, EquipeIdealID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<VinculoEquipeIdeal> r;
    for (const auto& l : q.rows()) r << VinculoEquipeIdeal{l[0].toInt(), l[1].toString()};
    return r;
}

void vinculaEquipeIdeal(data::SqlConnection& c, int EquipeID, int EquipeIdealID) {
    data::Transaction t(c);
    desvinculaEquipeIdeal(c, EquipeID);
    SqlQuery q(&c, QStringLiteral("INSERT INTO EquipeEquipeIdeal (EquipeIdealID, EquipeID) VALUES (:I, :E)"));
    q.bind(QStringLiteral("I"), EquipeIdealID).bind(QStringLiteral("E"), EquipeID);
    q.exec();
    t.commit();
}

void desvinculaEquipeIdeal(data::SqlConnection& c, int EquipeID) {
    SqlQuery q(&c, QStringLiteral("DELETE FROM EquipeEquipeIdeal WHERE EquipeID = :E"));
    q.bind(QStringLiteral("E"), EquipeID);
    q.exec();
}

} // namespace talvane::teams
