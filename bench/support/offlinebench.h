#pragma once
// A company for the offline-copy benchmark: employees with their employment
// rows, behavioural analyses and team memberships, written in one transaction
// in batches. Header-only, so a benchmark includes it alone.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "testdata.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

namespace talvane::bench {

struct EmpresaOffline {
    int empresaId = 0;
    int pessoas = 0, vinculos = 0, analises = 0, membros = 0;
};

inline EmpresaOffline fillOfflineCompany(data::SqlConnection& c, int pessoas, int equipes = 50) {
    static const QStringList nomes{"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Heitor", "Iara", "João"};
    static const QStringList sobrenomes{"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Costa", "Almeida"};
    EmpresaOffline e;
    QRandomGenerator rnd(4242);
    e.empresaId = int(testdata::empresa(c).nome(QStringLiteral("Bench")).cria());
    data::Transaction tx(c);
    QList<qint64> idsEquipe;
    for (int i = 0; i < equipes; ++i) idsEquipe << testdata::equipe(c, e.empresaId).nome(QStringLiteral("Equipe %1").arg(i + 1)).cria();

    // Keys are reserved so that each person's rows go out in the same pass.
    const qint64 primeira = testdata::reservaChaves(c, QStringLiteral("Colaborador"), pessoas);
    testdata::Lote pes(c), vin(c), apr(c), mem(c);
    for (testdata::Lote* l : {&vin, &apr, &mem}) l->depoisDe(pes);
    const char* sinais[] = {"+", "-", "++", "--"};
    auto sinal = [&] { return QString::fromLatin1(sinais[rnd.bounded(4)]); };
    for (int i = 0; i < pessoas; ++i) {
        const qint64 id = primeira + i;
        const QString nome = nomes[int(rnd.bounded(nomes.size()))] + QLatin1Char(' ') + sobrenomes[int(rnd.bounded(sobrenomes.size()))] +
                             QStringLiteral(" %1").arg(i);
        const QDate nascimento = QDate(1960, 1, 1).addDays(rnd.bounded(15000));
        pes.add(testdata::pessoa(c, e.empresaId)
                    .chave(id)
                    .nome(nome)
                    .apelido(i % 7 ? QVariant(nome.left(5)) : QVariant())
                    .rejeitado(false)
                    .nascimento(i % 11 ? nascimento : QDate()));
        const QDate admissao = QDate(2005, 1, 1).addDays(rnd.bounded(6000));
        const bool saiu = i % 5 == 0;
        vin.add(testdata::vinculo(c, e.empresaId, id)
                    .salario(1500.0 + rnd.bounded(8000))
                    .admissao(admissao)
                    .rescisao(saiu ? admissao.addDays(400) : QDate())
                    .tipo(QStringLiteral("A"))
                    .ativo(!saiu));
        if (saiu)   // readmitted later
            vin.add(testdata::vinculo(c, e.empresaId, id)
                        .salario(2500.0)
                        .admissao(admissao.addDays(800))
                        .rescisao(QDate())
                        .tipo(QStringLiteral("A"))
                        .ativo(true));
        for (int a = 0; a < 1 + i % 2; ++a) {
            const QString fa = sinal(), fc = sinal(), fe = sinal(), fr = sinal();
            apr.add(testdata::analise(c, e.empresaId, id)
                        .fatores(fa, fc, fe, fr)
                        .com(QStringLiteral("IF_A"), rnd.bounded(100.0))
                        .com(QStringLiteral("IF_C"), rnd.bounded(100.0))
                        .com(QStringLiteral("IF_E"), rnd.bounded(100.0))
                        .com(QStringLiteral("IF_R"), rnd.bounded(100.0))
                        .com(QStringLiteral("ECP"), int(rnd.bounded(10)))
                        .com(QStringLiteral("ENS"), int(rnd.bounded(10)))
                        .com(QStringLiteral("ED"), int(rnd.bounded(10)))
                        .com(QStringLiteral("EDMAX"), 9)
                        .com(QStringLiteral("EDMIN"), 1)
                        .realizadaEm(QDateTime(QDate(2015, 1, 1).addDays(rnd.bounded(3000)), QTime(9, 0).addMSecs(rnd.bounded(28800000)))));
        }
        mem.add(testdata::membro(c, idsEquipe[i % idsEquipe.size()], id));
    }
    for (testdata::Lote* l : {&pes, &vin, &apr, &mem}) l->fecha();
    e.pessoas = pes.total();
    e.vinculos = vin.total();
    e.analises = apr.total();
    e.membros = mem.total();
    tx.commit();
    return e;
}

} // namespace talvane::bench
