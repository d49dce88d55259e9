#pragma once
// Realistic people for the employee-record benchmark: one company with a
// position, and n persons (80% employees, 10% former employees, 10%
// candidates), each with a documents row, one to three dependants and their
// employment rows. Header-only so each benchmark that wants it includes it.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace talvane::bench {

struct PessoasGeradas {
    int empresaID = 0;
    int tituloID = 0;
};

inline PessoasGeradas geraColaboradores(data::SqlConnection& c, int n) {
    using data::SqlQuery;
    static const QStringList nomes{"Ana", "Bruno", "Carla", "Daniel", "Eduarda", "Felipe", "Gabriela", "Henrique",
                                   "Isabela", "João", "Karina", "Lucas", "Mariana", "Nicolas", "Olívia", "Paulo",
                                   "Quésia", "Rafael", "Sabrina", "Tiago", "Úrsula", "Vinícius", "Wagner", "Yasmin"};
    static const QStringList sobrenomes{"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                                        "Pereira", "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho",
                                        "Almeida", "Lopes", "Soares", "Fernandes", "Vieira", "Barbosa"};
    QRandomGenerator rnd(20240501);
    PessoasGeradas g;
    data::Transaction t(c);
    SqlQuery e(&c, QStringLiteral("INSERT INTO Empresa (NomeFantasia, RazaoSocial) VALUES ('Bench', 'Bench Ltda')"));
    e.exec();
    g.empresaID = int(e.lastInsertId());
    SqlQuery f(&c, QStringLiteral("INSERT INTO Familia (EmpresaID, Familia, flag_Exibir) VALUES (:e, 'Geral', TRUE)"));
    f.bind(QStringLiteral("e"), g.empresaID).exec();
    SqlQuery ti(&c, QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo) VALUES (:e, :f, 'Analista')"));
    ti.bind(QStringLiteral("e"), g.empresaID).bind(QStringLiteral("f"), f.lastInsertId()).exec();
    g.tituloID = int(ti.lastInsertId());

    SqlQuery p(&c, QStringLiteral("INSERT INTO Colaborador (EmpresaID, EmpresaIDFilial, TituloID, Nome, Apelido, Email, "
                                  "Telefone, Celular, Tipo, DataNascimento, Sexo, EstadoCivil) VALUES (:e, :e, :t, :n, "
                                  ":a, :m, :tel, :cel, 'Empregado', :dn, :s, 'Solteiro')"));
    SqlQuery d(&c, QStringLiteral("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF, RGNumero, CTPSNumero) "
                                  "VALUES (:c, :cpf, :rg, :ctps)"));
    SqlQuery dep(&c, QStringLiteral("INSERT INTO ColaboradorDependente (ColaboradorID, Nome, Parentesco, DataNascimento) "
                                    "VALUES (:c, :n, 'Filho(a)', :dn)"));
    SqlQuery ar(&c, QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, Tipo, "
                                   "DataInicioFerias, DataAdmissao, DataRescisao) VALUES (:e, :c, :sal, 'M', :a, :a, :r)"));
    for (int i = 0; i < n; ++i) {
        const QString nome = nomes[int(rnd.bounded(nomes.size()))] + QLatin1Char(' ') +
                             sobrenomes[int(rnd.bounded(sobrenomes.size()))] + QLatin1Char(' ') +
                             sobrenomes[int(rnd.bounded(sobrenomes.size()))];
        p.bind(QStringLiteral("e"), g.empresaID).bind(QStringLiteral("t"), g.tituloID).bind(QStringLiteral("n"), nome);
        p.bind(QStringLiteral("a"), nome.section(QLatin1Char(' '), 0, 0));
        p.bind(QStringLiteral("m"), QStringLiteral("p%1@bench.com.br").arg(i));
        p.bind(QStringLiteral("tel"), QStringLiteral("(11) 3%1-%2").arg(rnd.bounded(100, 999)).arg(rnd.bounded(1000, 9999)));
        p.bind(QStringLiteral("cel"), QStringLiteral("(11) 9%1-%2").arg(rnd.bounded(1000, 9999)).arg(rnd.bounded(1000, 9999)));
        p.bind(QStringLiteral("dn"), QDate(1960, 1, 1).addDays(rnd.bounded(15000)));
        p.bind(QStringLiteral("s"), rnd.bounded(2) ? QStringLiteral("Feminino") : QStringLiteral("Masculino"));
        p.exec();
        const qint64 id = p.lastInsertId();
        d.bind(QStringLiteral("c"), id).bind(QStringLiteral("cpf"), QStringLiteral("%1.%2.%3-%4")
                                                                        .arg(rnd.bounded(100, 999)).arg(rnd.bounded(100, 999))
                                                                        .arg(rnd.bounded(100, 999)).arg(rnd.bounded(10, 99)));
        d.bind(QStringLiteral("rg"), QString::number(rnd.bounded(1000000, 9999999)));
        d.bind(QStringLiteral("ctps"), QString::number(rnd.bounded(100000, 999999)));
        d.exec();
        const int dependentes = 1 + int(rnd.bounded(3));
        for (int k = 0; k < dependentes; ++k) {
            dep.bind(QStringLiteral("c"), id).bind(QStringLiteral("n"), nomes[int(rnd.bounded(nomes.size()))]);
            dep.bind(QStringLiteral("dn"), QDate(2000, 1, 1).addDays(rnd.bounded(8000)));
            dep.exec();
        }
        // 80% employees, 10% former employees (10% candidates have no row).
        const int categoria = i % 10;
        if (categoria < 9) {
            const QDate adm = QDate(2005, 1, 1).addDays(rnd.bounded(6000));
            if (categoria == 8 || rnd.bounded(5) == 0) {   // an earlier closed period
                ar.bind(QStringLiteral("e"), g.empresaID).bind(QStringLiteral("c"), id).bind(QStringLiteral("sal"), 2000.0);
                ar.bind(QStringLiteral("a"), adm.addYears(-4)).bind(QStringLiteral("r"), adm.addYears(-2));
                ar.exec();
            }
            if (categoria < 8) {
                ar.bind(QStringLiteral("e"), g.empresaID).bind(QStringLiteral("c"), id).bind(QStringLiteral("sal"), 3500.0);
                ar.bind(QStringLiteral("a"), adm).bind(QStringLiteral("r"), QVariant());
                ar.exec();
            }
        }
    }
    t.commit();
    return g;
}

} // namespace talvane::bench
