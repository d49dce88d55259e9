/*
 * Fills a database with linked person rows in a single transaction. The company, its family and
 * the position are inserted one at a time, because their keys go into the rows that follow. One
 * loop then feeds four batches side by side, giving every person a key from a range reserved
 * beforehand, so documents, dependants and employment rows can name the person without reading
 * anything back. Names, dates and numbers come from one generator with a fixed seed.
 */
#pragma once
// Realistic people for the employee-record benchmark: one company with a
// position, and n persons (80% employees, 10% former employees, 10%
// candidates), each with a documents row, one to three dependants and their
// employment rows. Header-only so each benchmark that wants it includes it.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "testdata.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace talvane::bench {

// The keys a benchmark needs to query what was generated. Both stay 0 until geraColaboradores
// fills them in.
struct PessoasGeradas {
    int empresaID = 0;
    int tituloID = 0;
};

inline PessoasGeradas geraColaboradores(data::SqlConnection& c, int n) {
    static const QStringList nomes{"Ana", "Bruno", "Carla", "Daniel", "Eduarda", "Felipe", "Gabriela", "Henrique",
                                   "Isabela", "João", "Karina", "Lucas", "Mariana", "Nicolas", "Olívia", "Paulo",
                                   "Quésia", "Rafael", "Sabrina", "Tiago", "Úrsula", "Vinícius", "Wagner", "Yasmin"};
    static const QStringList sobrenomes{"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                                        "Pereira", "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho",
                                        "Almeida", "Lopes", "Soares", "Fernandes", "Vieira", "Barbosa"};
    // The seed is constant, and all values share this one sequence: adding, removing or moving a
    // draw changes the values drawn after it.
    QRandomGenerator rnd(20240501);
    PessoasGeradas g;
    data::Transaction t(c);
    g.empresaID = int(testdata::empresa(c).nome(QStringLiteral("Bench")).cria());
    const qint64 familia = testdata::familia(c, g.empresaID).nome(QStringLiteral("Geral")).exibir(true).cria();
    g.tituloID = int(testdata::cargo(c, g.empresaID, familia).nome(QStringLiteral("Analista")).cria());

    // Keys are reserved so that each person's rows go out in the same pass.
    const qint64 primeira = testdata::reservaChaves(c, QStringLiteral("Colaborador"), n);
    testdata::Lote pessoas(c), documentos(c), dependentes(c), vinculos(c);
    // The other three batches hold rows that carry a person's key, so they are tied to follow
    // pessoas; otherwise such a row could be written ahead of the person it refers to.
    for (testdata::Lote* l : {&documentos, &dependentes, &vinculos}) l->depoisDe(pessoas);
    for (int i = 0; i < n; ++i) {
        const QString nome = nomes[int(rnd.bounded(nomes.size()))] + QLatin1Char(' ') +
                             sobrenomes[int(rnd.bounded(sobrenomes.size()))] + QLatin1Char(' ') +
                             sobrenomes[int(rnd.bounded(sobrenomes.size()))];
        // With primeira = 501, the person at i = 3 gets key 504. The range was reserved for n
        // keys, so i must stay below n.
        const qint64 id = primeira + i;
        pessoas.add(testdata::pessoa(c, g.empresaID)
                        .chave(id)
                        .filial(g.empresaID)
                        .cargo(g.tituloID)
                        .nome(nome)
                        .apelido(nome.section(QLatin1Char(' '), 0, 0))
                        .email(QStringLiteral("p%1@bench.com.br").arg(i))
                        .telefone(QStringLiteral("(11) 3%1-%2").arg(rnd.bounded(100, 999)).arg(rnd.bounded(1000, 9999)))
                        .celular(QStringLiteral("(11) 9%1-%2").arg(rnd.bounded(1000, 9999)).arg(rnd.bounded(1000, 9999)))
                        .tipo(QStringLiteral("Empregado"))
                        .nascimento(QDate(1960, 1, 1).addDays(rnd.bounded(15000)))
                        .sexo(rnd.bounded(2) ? QStringLiteral("Feminino") : QStringLiteral("Masculino"))
                        .estadoCivil(QStringLiteral("Solteiro")));
        // bounded(100, 999) excludes its upper end and gives 100 to 998. The digits are merely
        // drawn: the last two are not computed from the others, and nothing keeps two persons from
        // getting the same number.
        const QString cpf = QStringLiteral("%1.%2.%3-%4")
                                .arg(rnd.bounded(100, 999)).arg(rnd.bounded(100, 999))
                                .arg(rnd.bounded(100, 999)).arg(rnd.bounded(10, 99));
        documentos.add(testdata::documento(c, id)
                           .cpf(cpf)
                           .rg(QString::number(rnd.bounded(1000000, 9999999)))
                           .ctps(QString::number(rnd.bounded(100000, 999999))));
        // bounded(3) gives 0, 1 or 2, hence one to three dependants.
        const int quantos = 1 + int(rnd.bounded(3));
        for (int k = 0; k < quantos; ++k) {
            const QString filho = nomes[int(rnd.bounded(nomes.size()))];
            dependentes.add(testdata::dependente(c, id)
                                .nome(filho)
                                .parentesco(QStringLiteral("Filho(a)"))
                                .nascimento(QDate(2000, 1, 1).addDays(rnd.bounded(8000))));
        }
        // 80% employees, 10% former employees (10% candidates have no row).
        const int categoria = i % 10;
        if (categoria < 9) {
            const QDate adm = QDate(2005, 1, 1).addDays(rnd.bounded(6000));
            // Category 8 needs this row, being its only one; the others get it one time in five.
            // It ends two years before adm, so it cannot overlap the open period: adm 2010-03-01
            // gives 2006-03-01 to 2008-03-01.
            if (categoria == 8 || rnd.bounded(5) == 0)   // an earlier closed period
                vinculos.add(testdata::vinculo(c, g.empresaID, id)
                                 .salario(2000.0)
                                 .admissao(adm.addYears(-4))
                                 .rescisao(adm.addYears(-2)));
            // The null QDate leaves the employment without a termination date, which is what makes
            // these persons current employees.
            if (categoria < 8)
                vinculos.add(testdata::vinculo(c, g.empresaID, id).salario(3500.0).admissao(adm).rescisao(QDate()));
        }
    }
    // Closed with the persons first and while the transaction is still open, so that the commit
    // covers all four tables.
    for (testdata::Lote* l : {&pessoas, &documentos, &dependentes, &vinculos}) l->fecha();
    t.commit();
    return g;
}

} // namespace talvane::bench
