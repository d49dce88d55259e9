#pragma once
// A company for the offline-copy benchmark: employees with their employment
// rows, behavioural analyses and team memberships, written in one transaction
// with prepared statements. Header-only, so a benchmark includes it alone.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace talvane::bench {

struct EmpresaOffline {
    int empresaId = 0;
    int pessoas = 0, vinculos = 0, analises = 0, membros = 0;
};

inline EmpresaOffline fillOfflineCompany(data::SqlConnection& c, int pessoas, int equipes = 50) {
    using data::DatabaseError;
    static const QStringList nomes{"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Heitor", "Iara", "João"};
    static const QStringList sobrenomes{"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Costa", "Almeida"};
    EmpresaOffline e;
    QRandomGenerator rnd(4242);
    const bool sqlite = c.engine() == data::Engine::SQLite;
    data::SqlQuery emp(&c, QStringLiteral("INSERT INTO Empresa (RazaoSocial, NomeFantasia) VALUES ('Bench Ltda', 'Bench')"));
    emp.exec();
    e.empresaId = int(emp.lastInsertId());
    data::Transaction tx(c);
    auto prepara = [&](const QString& sql) {
        QSqlQuery q(c.db());
        if (!q.prepare(sql)) throw DatabaseError(q.lastError().text());
        return q;
    };
    auto executa = [&](QSqlQuery& q, const QVariantList& v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, data::bindableValue(v[i], sqlite));
        if (!q.exec()) throw DatabaseError(q.lastError().text());
    };
    QList<int> idsEquipe;
    for (int i = 0; i < equipes; ++i) {
        data::SqlQuery q(&c, QStringLiteral("INSERT INTO Equipe (EmpresaID, Nome) VALUES (:E, :N)"));
        q.bind(QStringLiteral("E"), e.empresaId).bind(QStringLiteral("N"), QStringLiteral("Equipe %1").arg(i + 1));
        q.exec();
        idsEquipe << int(q.lastInsertId());
    }
    const int base = c.scalar(QStringLiteral("SELECT COALESCE(MAX(ColaboradorID), 0) FROM Colaborador")).toInt();
    QSqlQuery pes = prepara(QStringLiteral("INSERT INTO Colaborador (ColaboradorID, EmpresaID, Nome, Apelido, Rejeitado, DataNascimento) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery vin = prepara(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, DataAdmissao, "
                                           "DataRescisao, Tipo, DataInicioFerias, Ativo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery apr = prepara(QStringLiteral("INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, A, C, E, R, IF_A, IF_C, IF_E, IF_R, "
                                           "ECP, ENS, ED, EDMAX, EDMIN, RealizadoEm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery mem = prepara(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (?, ?)"));
    const char* sinais[] = {"+", "-", "++", "--"};
    for (int i = 0; i < pessoas; ++i) {
        const int id = base + i + 1;
        const QString nome = nomes[int(rnd.bounded(nomes.size()))] + QLatin1Char(' ') + sobrenomes[int(rnd.bounded(sobrenomes.size()))] +
                             QStringLiteral(" %1").arg(i);
        const QDate nascimento = QDate(1960, 1, 1).addDays(rnd.bounded(15000));
        executa(pes, {id, e.empresaId, nome, i % 7 ? QVariant(nome.left(5)) : QVariant(), false, i % 11 ? QVariant(nascimento) : QVariant()});
        ++e.pessoas;
        const QDate admissao = QDate(2005, 1, 1).addDays(rnd.bounded(6000));
        const bool saiu = i % 5 == 0;
        executa(vin, {e.empresaId, id, 1500.0 + rnd.bounded(8000), admissao, saiu ? QVariant(admissao.addDays(400)) : QVariant(),
                      QStringLiteral("A"), admissao, !saiu});
        ++e.vinculos;
        if (saiu) {   // readmitted later
            executa(vin, {e.empresaId, id, 2500.0, admissao.addDays(800), QVariant(), QStringLiteral("A"), admissao.addDays(800), true});
            ++e.vinculos;
        }
        for (int a = 0; a < 1 + i % 2; ++a) {
            executa(apr, {e.empresaId, id, sinais[rnd.bounded(4)], sinais[rnd.bounded(4)], sinais[rnd.bounded(4)], sinais[rnd.bounded(4)],
                          rnd.bounded(100.0), rnd.bounded(100.0), rnd.bounded(100.0), rnd.bounded(100.0), int(rnd.bounded(10)),
                          int(rnd.bounded(10)), int(rnd.bounded(10)), 9, 1,
                          QDateTime(QDate(2015, 1, 1).addDays(rnd.bounded(3000)), QTime(9, 0).addMSecs(rnd.bounded(28800000)))});
            ++e.analises;
        }
        executa(mem, {idsEquipe[i % idsEquipe.size()], id});
        ++e.membros;
    }
    tx.commit();
    return e;
}

} // namespace talvane::bench
