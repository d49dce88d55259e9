/*
 * Writes a made-up company table by table and offers further functions that add profiles, analyses
 * or benefits to an existing one. In createBenchCompany each block fills a batch, closes it and
 * adds its total to a running row count; where later blocks need the new keys, they are read back
 * with a query. The vectors ids, admissao and ativo share one index per person and carry the
 * employment facts into the vacation and exam blocks. All random values there come from a single
 * generator, so the order of the blocks is part of what a seed means.
 */
#include "benchcompany.h"

#include "core/data/sqlquery.h"
#include "testdata.h"

#include <QRandomGenerator>
#include <vector>

namespace talvane::bench {

using namespace talvane::data;

namespace {

// Binds the company's key to :EmpresaID, so the statement passed in must use exactly that
// placeholder. The keys come back in the order the query gives them.
std::vector<qint64> chaves(SqlConnection& c, const QString& sql, int empresa) {
    return testdata::chaves(c, sql, {{QStringLiteral("EmpresaID"), empresa}});
}

} // namespace

// The ORDER BY matters to addOldAnalyses, which derives each person's values from the position in
// this list. Keys are narrowed to int, and a company without employees gives an empty list.
QList<int> colaboradoresDaEmpresa(SqlConnection& c, int empresaId) {
    QList<int> ids;
    for (qint64 id : chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                              "ORDER BY ColaboradorID"), empresaId))
        ids << int(id);
    return ids;
}

// Needs n of at least 1, since the stock block picks persons from ids. The company is new on each
// call, so the queries by EmpresaID find only rows written here.
BenchCompany createBenchCompany(SqlConnection& c, int n, const QDate& hoje, quint32 seed) {
    static const char* nomes[] = {"Ana", "Bruno", "Carla", "Diego", "Élida", "Fábio", "Gabriela", "Heitor", "Íris", "João",
                                  "Karina", "Lúcio", "Marta", "Nélson", "Otávio", "Paula", "Renata", "Sérgio", "Tânia", "Vítor"};
    static const char* sobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Araújo", "Ribeiro",
                                       "Gonçalves", "Almeida", "Barbosa", "Cardoso", "Teixeira", "Rocha", "Conceição"};
    QRandomGenerator rng(seed);
    // Both ends are included, hence the + 1: dias(-90, 0) draws 0 to 90 and gives a day from 90
    // days ago up to hoje. The first argument must not be greater than the second.
    auto dias = [&](int de, int ate) { return hoje.addDays(de + int(rng.bounded(ate - de + 1))); };
    // bounded(100) gives 0 to 99, so chance(30) holds for 0 to 29. Each call uses up one draw
    // whatever the outcome.
    auto chance = [&](int porCento) { return int(rng.bounded(100)) < porCento; };
    // Random draws go into locals where a call's arguments would leave their
    // order to the compiler, so that a seed always gives the same rows.

    BenchCompany r;
    r.colaboradores = n;
    // The blocks below read keys back on this same connection, which sees its own rows before they
    // are committed.
    Transaction tx(c);
    r.empresaId = int(testdata::empresa(c)
                          .razaoSocial(QStringLiteral("Empresa de Medição Ltda"))
                          .nome(QStringLiteral("Empresa de Medição"))
                          .primeiroAcesso(false)
                          .mercado(QStringLiteral("O"))
                          .cria());
    const int e = r.empresaId;
    // Starts at 1 for the company row just inserted, which no batch total includes.
    int linhas = 1;

    {
        testdata::Lote pessoas(c);
        for (int i = 0; i < n; ++i) {
            // The bounds 20 and 15 are the lengths of the two arrays and have to change with them.
            // The literals hold accented letters, hence fromUtf8.
            const QString nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(nomes[rng.bounded(20)]),
                                                                 QString::fromUtf8(sobrenomes[rng.bounded(15)]),
                                                                 QString::fromUtf8(sobrenomes[rng.bounded(15)]));
            pessoas.add(testdata::pessoa(c, e)
                            .nome(nome)
                            .nascimento(dias(-365 * 60, -365 * 18))
                            .rejeitado(false)
                            .email(QStringLiteral("pessoa%1@exemplo.com.br").arg(i))
                            .sexo(chance(50) ? QStringLiteral("Feminino") : QStringLiteral("Masculino"))
                            .tipo(QStringLiteral("Colaborador")));
        }
        // Has to come before the key query below, which can only find rows already written, and
        // before the total is added up.
        pessoas.fecha();
        linhas += pessoas.total();
    }
    // The persons were added without a key of their own, so this read supplies them. From here on,
    // index i stands for the same person in ids, admissao and ativo.
    const auto ids = chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                              "ORDER BY ColaboradorID"), e);

    // Employment: most open, some terminated (a few recently), recent admissions on probation.
    std::vector<QDate> admissao(ids.size());
    // Starts true and is cleared for anyone given a termination date, even one a few days ahead.
    // The vacation and periodic exam blocks go by this flag, not by the date.
    std::vector<bool> ativo(ids.size(), true);
    {
        testdata::Lote vinculos(c);
        for (size_t i = 0; i < ids.size(); ++i) {
            // About 4% were admitted in the last 90 days, the others between 91 days and some 15
            // years ago. The second range stops at -91 so that the two do not overlap.
            admissao[i] = chance(4) ? dias(-90, 0) : dias(-365 * 15, -91);
            QDate rescisao;
            if (chance(8)) {
                ativo[i] = false;
                const int desde = 1 - int(admissao[i].daysTo(hoje)); // the day after the admission
                // The lower end never precedes the day after admission. Someone admitted 10 days
                // ago has desde = -9 and leaves between day -9 and day 5. With desde above -31 the
                // older range would have its ends reversed, so the recent one is forced. For an
                // admission 1000 days ago desde is -999, and the ranges are -30 to 5 (30% of
                // cases) or -400 to -31.
                rescisao = (chance(30) || desde > -31) ? dias(std::max(desde, -30), 5) : dias(std::max(desde, -400), -31);
            }
            vinculos.add(testdata::vinculo(c, e, ids[i])
                             .salario(1800.0 + rng.bounded(9000))
                             .admissao(admissao[i])
                             .rescisao(rescisao)
                             .tipo(QStringLiteral("N"))
                             .ativo(ativo[i]));
            // Runs from four to two years before the current admission, so the two employments of
            // a person cannot overlap.
            if (chance(5)) // an earlier, closed employment
                vinculos.add(testdata::vinculo(c, e, ids[i])
                                 .salario(1500.0)
                                 .admissao(admissao[i].addYears(-4))
                                 .rescisao(admissao[i].addYears(-2))
                                 .tipo(QStringLiteral("N"))
                                 .ativo(false));
        }
        vinculos.fecha();
        // Counts the earlier employments too, so it can exceed the number of employees.
        r.vinculos = vinculos.total();
        linhas += vinculos.total();
    }

    // Vacation periods: the last two acquisition periods of each active employee.
    {
        testdata::Lote ferias(c);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!ativo[i]) continue;
            // Whole 365-day years since admission. After 800 days anos is 2 and the loop writes
            // the periods starting on the first and second anniversaries. After 100 days it is 0,
            // max keeps k from going negative, and a single period starts on the admission date.
            const int anos = int(admissao[i].daysTo(hoje) / 365);
            for (int k = std::max(0, anos - 1); k <= anos; ++k) ferias.add(testdata::periodoFerias(c, ids[i]).inicio(admissao[i].addYears(k)));
        }
        ferias.fecha();
        linhas += ferias.total();
    }

    // Occurrence types and occurrences over the last year (some dated ahead).
    std::vector<qint64> tipos;
    // Inserted one by one through cria() because the occurrences need each key; without a batch to
    // total them, the rows are counted by hand.
    for (const char* t : {"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"}) {
        tipos.push_back(testdata::tipoOcorrencia(c, e).nome(QString::fromUtf8(t)).padrao(true).cria());
        ++linhas;
    }
    {
        testdata::Lote ocorrencias(c);
        // One and a half occurrences per employee, rounded down: n = 25 gives 37.
        for (int k = 0; k < n * 3 / 2; ++k) {
            // The day may lie up to 20 days ahead, but the registration date is capped at hoje: an
            // occurrence dated 12 days from now is registered today.
            const QDate d = dias(-365, 20);
            const qint64 pessoa = ids[rng.bounded(quint32(ids.size()))];
            const qint64 tipo = tipos[rng.bounded(quint32(tipos.size()))];
            ocorrencias.add(testdata::ocorrencia(c, pessoa, tipo)
                                .texto(QStringLiteral("Ocorrência registrada %1").arg(k))
                                .cadastro(QDateTime(std::min(d, hoje), QTime(8 + int(rng.bounded(10)), int(rng.bounded(60)))))
                                .data(d)
                                .validado(chance(70)));
        }
        ocorrencias.fecha();
        linhas += ocorrencias.total();
    }

    // Exam types, exams (admission and periodic), some rescheduled.
    std::vector<qint64> exames;
    // The order matters, as the exams below use exames[0] for admission and exames[2] for the
    // periodic exam. Only the periodic type has a validity above zero, which is what the
    // DiasValidade > 0 condition in the later query selects.
    for (auto [titulo, validade, muda] : {std::tuple{"Exame Admissional", 0, true}, {"Exame Demissional", 0, false},
                                         {"Exame Periódico", 365, false}}) {
        exames.push_back(testdata::tipoExame(c, e).titulo(QString::fromUtf8(titulo)).validade(validade).mudaCargo(muda).cria());
        ++linhas;
    }
    {
        testdata::Lote exame(c);
        // Everyone has an admission exam dated on the admission, including those who have left.
        // Only active persons get a periodic one, and about 3% of these carry a null instead of a
        // date.
        for (size_t i = 0; i < ids.size(); ++i) {
            exame.add(testdata::exame(c, exames[0], ids[i])
                          .realizado(admissao[i])
                          .medico(QStringLiteral("Dra. Helena Prado"), QStringLiteral("12345")));
            if (ativo[i])
                exame.add(testdata::exame(c, exames[2], ids[i])
                              .realizado(chance(3) ? QVariant() : QVariant(dias(-420, 0)))
                              .medico(QStringLiteral("Dr. Caio Mendes"), QStringLiteral("54321")));
        }
        exame.fecha();
        linhas += exame.total();
    }
    {
        // The company is matched through the exam's type, hence the join. Admission exams drop
        // out, as their type has zero validity.
        const auto periodicos = chaves(c, QStringLiteral("SELECT e.MedicinaOcupacionalExamID FROM MedicinaOcupacionalExam e "
                                                         "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
                                                         "WHERE m.EmpresaID = :EmpresaID AND m.DiasValidade > 0 "
                                                         "ORDER BY e.MedicinaOcupacionalExamID"), e);
        testdata::Lote log(c);
        for (qint64 x : periodicos)
            if (chance(20)) {
                // The old date lies 365 days before the new one, the same length as the periodic
                // exam's validity: a new date of 2024-03-10 gives an old one of 2023-03-11.
                const QDate nova = dias(-120, 0);
                log.add(testdata::linha(c, QStringLiteral("MedicinaOcupacionalExamLog"))
                            .com(QStringLiteral("MedicinaOcupacionalExamID"), x)
                            .com(QStringLiteral("DataAntiga"), nova.addDays(-365))
                            .com(QStringLiteral("DataNova"), nova));
            }
        log.fecha();
        linhas += log.total();
    }

    // Teams and memberships.
    {
        testdata::Lote equipes(c);
        // One team per 25 employees, so n = 60 gives two. The minimum of one also keeps the modulo
        // in the membership loop from dividing by zero.
        for (int k = 0; k < std::max(1, n / 25); ++k) equipes.add(testdata::equipe(c, e).nome(QStringLiteral("Equipe %1").arg(k + 1)));
        equipes.fecha();
        linhas += equipes.total();
    }
    {
        const auto equipes = chaves(c, QStringLiteral("SELECT EquipeID FROM Equipe WHERE EmpresaID = :EmpresaID"), e);
        testdata::Lote membros(c);
        // Teams are dealt out in turn, which keeps them close in size: with four teams, the person
        // at index 6 goes to the team at index 2. About 15% end up in no team.
        for (size_t i = 0; i < ids.size(); ++i)
            if (chance(85)) membros.add(testdata::membro(c, equipes[i % equipes.size()], ids[i]));
        membros.fecha();
        linhas += membros.total();
    }

    // Behavioural analyses.
    {
        testdata::Lote analises(c);
        for (size_t i = 0; i < ids.size(); ++i)
            if (chance(60)) {
                // bounded(61) gives 0 to 60, so subtracting 30 yields -30 to 30 with both ends
                // included.
                const QString a = QString::number(int(rng.bounded(61)) - 30);
                const QString cc = QString::number(int(rng.bounded(61)) - 30);
                const QString ee = QString::number(int(rng.bounded(61)) - 30);
                const QString rr = QString::number(int(rng.bounded(61)) - 30);
                analises.add(testdata::analise(c, e, ids[i]).fatores(a, cc, ee, rr).realizadaEm(QDateTime(dias(-900, 0), QTime(10, 0))));
            }
        analises.fecha();
        linhas += analises.total();
    }

    // Calendar, trainings, stock and evaluations.
    {
        testdata::Lote feriados(c);
        for (int k = 0; k < 12; ++k) {
            // Kept in a local because the date and ano must agree. The range spans a year, so the
            // holidays can fall in more than one calendar year.
            const QDate d = dias(-180, 180);
            feriados.add(testdata::feriado(c, e, d).nome(QStringLiteral("Feriado %1").arg(k + 1)).ano(d.year()).tipo(QStringLiteral("N")));
        }
        feriados.fecha();
        linhas += feriados.total();
        testdata::Lote treinos(c);
        for (int k = 0; k < 20; ++k)
            treinos.add(testdata::linha(c, QStringLiteral("Treinamento"))
                            .com(QStringLiteral("EmpresaID"), e)
                            .com(QStringLiteral("Titulo"), QStringLiteral("Treinamento %1").arg(k + 1)));
        treinos.fecha();
        linhas += treinos.total();
        const auto ts = chaves(c, QStringLiteral("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :EmpresaID"), e);
        testdata::Lote datas(c);
        for (qint64 t : ts) {
            // Each training takes two consecutive days, the first between 10 days ago and 50 days
            // ahead, so 20 trainings give 40 date rows, some past and some to come.
            const QDate d = dias(-10, 50);
            for (const QDate& dia : {d, d.addDays(1)})
                datas.add(testdata::linha(c, QStringLiteral("TreinamentoData"))
                              .com(QStringLiteral("TreinamentoID"), t)
                              .com(QStringLiteral("Data"), dia));
        }
        datas.fecha();
        linhas += datas.total();

        testdata::Lote itens(c);
        for (int k = 0; k < 50; ++k)
            itens.add(testdata::linha(c, QStringLiteral("EstoqueItem"))
                          .com(QStringLiteral("EmpresaID"), e)
                          .com(QStringLiteral("Titulo"), QStringLiteral("Item %1").arg(k + 1))
                          .com(QStringLiteral("EstoqueMinimo"), int(rng.bounded(40)))
                          .com(QStringLiteral("Unidade"), QStringLiteral("UN"))
                          .com(QStringLiteral("EPI"), chance(50)));
        itens.fecha();
        linhas += itens.total();
        // The operations below draw their item from these keys, so the item batch had to be closed
        // first.
        const auto is = chaves(c, QStringLiteral("SELECT EstoqueItemID FROM EstoqueItem WHERE EmpresaID = :EmpresaID"), e);
        testdata::Lote ops(c);
        for (int k = 0; k < 1000; ++k) {
            // One draw settles three fields: an entry ("E") brings in 1 to 30 units and names no
            // person, while an issue ("S") takes out 1 to 5 and names one. With 45% entries, more
            // comes in than goes out on average. The count of 1000 does not grow with n.
            const bool entrada = chance(45);
            ops.add(testdata::linha(c, QStringLiteral("EstoqueItemOperacao"))
                        .com(QStringLiteral("EstoqueItemID"), is[rng.bounded(quint32(is.size()))])
                        .com(QStringLiteral("Operacao"), entrada ? QStringLiteral("E") : QStringLiteral("S"))
                        .com(QStringLiteral("Qtd"), 1 + int(rng.bounded(entrada ? 30 : 5)))
                        .com(QStringLiteral("DataHora"), QDateTime(dias(-60, 0), QTime(9, 30)))
                        .com(QStringLiteral("ColaboradorID"), entrada ? QVariant() : QVariant(ids[rng.bounded(quint32(ids.size()))])));
        }
        ops.fecha();
        linhas += ops.total();

        testdata::Lote avaliacoes(c);
        for (int k = 0; k < 5; ++k)
            avaliacoes.add(testdata::linha(c, QStringLiteral("Avaliacao"))
                               .com(QStringLiteral("EmpresaID"), e)
                               .com(QStringLiteral("Titulo"), QStringLiteral("Avaliação %1").arg(k + 1))
                               .com(QStringLiteral("Iniciado"), k < 2));
        avaliacoes.fecha();
        linhas += avaliacoes.total();
        // Campaigns are written for all five evaluations, whether started or not, which makes 15
        // rows.
        const auto as = chaves(c, QStringLiteral("SELECT AvaliacaoID FROM Avaliacao WHERE EmpresaID = :EmpresaID"), e);
        testdata::Lote campanhas(c);
        for (qint64 a : as)
            for (int k = 0; k < 3; ++k)
                campanhas.add(testdata::linha(c, QStringLiteral("AvaliacaoCampanha"))
                                  .com(QStringLiteral("AvaliacaoID"), a)
                                  .com(QStringLiteral("Titulo"), QStringLiteral("Campanha %1").arg(k + 1))
                                  .com(QStringLiteral("DataInicio"), dias(-90, 0)));
        campanhas.fecha();
        linhas += campanhas.total();
    }

    tx.commit();
    // Fresh statistics, as a database in use has them.
    if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("ANALYZE"));
    // The sum of the batch totals and the rows inserted singly; ANALYZE adds nothing to it.
    r.linhas = linhas;
    return r;
}

// Works in three stages, functions, profiles and options, each reading back the keys of the one
// before. For funcoes = 10 the result is 1 family, 10 functions, 10 profiles and 20 to 30 options,
// so 41 to 51 rows.
int addIdealProfiles(SqlConnection& c, int empresaId, int funcoes, quint32 seed) {
    static const char* const kClasses[] = {"Fundamental", "Preferencial", "Opcional"};
    // The order carries meaning: factor number f has its Pos column at index 2 * f and its Neg
    // column right after it. The index arithmetic below relies on these pairs.
    static const char* const kColunas[] = {"ATipoPos", "ATipoNeg", "CTipoPos", "CTipoNeg",
                                           "ETipoPos", "ETipoNeg", "RTipoPos", "RTipoNeg"};
    QRandomGenerator rng(seed);
    int linhas = 0;
    Transaction tx(c);
    const qint64 familia = testdata::familia(c, empresaId).nome(QStringLiteral("Funções de Medição")).cria();
    ++linhas;
    {
        testdata::Lote f(c);
        for (int k = 0; k < funcoes; ++k)
            f.add(testdata::funcao(c, empresaId, familia).nome(QStringLiteral("Função %1").arg(k + 1)));
        f.fecha();
        linhas += f.total();
    }
    // Filtering by the family just created leaves out any functions the company already had.
    const auto fs = testdata::chaves(c, QStringLiteral("SELECT AreaAtividadeID FROM AreaAtividade WHERE FamiliaID = :F "
                                                       "ORDER BY AreaAtividadeID"),
                                     {{QStringLiteral("F"), familia}});
    {
        testdata::Lote p(c);
        for (qint64 f : fs) {
            auto perfil = testdata::perfilIdeal(c, empresaId, familia, f).revisado(true);
            for (int fator = 0; fator < 4; ++fator) {
                const int lado = int(rng.bounded(2));
                const int classe = int(rng.bounded(3));
                // lado 0 picks the Pos column, 1 the Neg one. With fator = 2 and lado = 1, index 5
                // (ETipoNeg) gets the class, and the next line addresses index 4 (ETipoPos), the
                // other half of the pair, to write it without one.
                perfil.com(QString::fromLatin1(kColunas[2 * fator + lado]), QString::fromLatin1(kClasses[classe]));
                perfil.com(QString::fromLatin1(kColunas[2 * fator + 1 - lado]), QString());
            }
            p.add(perfil);
        }
        p.fecha();
        linhas += p.total();
    }
    const auto ps = testdata::chaves(c, QStringLiteral("SELECT AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal "
                                                       "WHERE FamiliaID = :F ORDER BY AreaAtividadePerfilIdealID"),
                                     {{QStringLiteral("F"), familia}});
    {
        testdata::Lote o(c);
        for (qint64 p : ps) {
            // bounded(2) gives 0 or 1, hence two or three options, numbered from 1.
            const int n = 2 + int(rng.bounded(2));
            for (int k = 1; k <= n; ++k) {
                // Each initialiser is evaluated in turn, so the four draws keep a fixed order,
                // which they would not if written as arguments of fatores. Each value lies between
                // -30 and 30.
                const int a = int(rng.bounded(61)) - 30, cc = int(rng.bounded(61)) - 30;
                const int e = int(rng.bounded(61)) - 30, r = int(rng.bounded(61)) - 30;
                o.add(testdata::opcaoPerfil(c, p, k).fatores(a, cc, e, r));
            }
        }
        o.fecha();
        linhas += o.total();
    }
    tx.commit();
    return linhas;
}

// Uses no random generator: the values follow from each person's position in key order, so the
// same list of employees gives the same analyses. Existing analyses are left as they are.
int addOldAnalyses(SqlConnection& c, int empresaId) {
    Transaction tx(c);
    testdata::Lote l(c);
    int k = 0;
    for (int p : colaboradoresDaEmpresa(c, empresaId)) {
        // The remainder by 61 keeps the factor between -30 and 30: for k = 5 and m = 13, 65 % 61
        // is 4, giving -26. The different multipliers make the four factors move apart from one
        // person to the next; the pattern repeats after 61 persons.
        auto f = [&k](int m) { return QString::number((k * m) % 61 - 30); };
        // k % 300 holds the date within 2015 however many employees there are: k = 305 gives
        // 2015-01-06, and the latest possible day is 2015-10-27.
        l.add(testdata::analise(c, empresaId, p)
                  .fatores(f(7), f(11), f(13), f(17))
                  .realizadaEm(QDateTime(QDate(2015, 1, 1).addDays(k % 300), QTime(9, 0))));
        ++k;
    }
    l.fecha();
    tx.commit();
    return l.total();
}

// Opens no transaction of its own, so a caller who wants all six rows to succeed or fail together
// has to provide one. The keys are returned in the order of creation.
std::vector<int> addMonthlyBenefits(SqlConnection& c, int empresaId, std::optional<double> custoEmpresa,
                                    std::optional<double> desconto) {
    const QVariant tipo = testdata::linha(c, QStringLiteral("BeneficioTipo"))
                              .com(QStringLiteral("EmpresaID"), empresaId)
                              .com(QStringLiteral("Titulo"), QStringLiteral("Alimentação"))
                              .cria();
    std::vector<int> beneficios;
    for (int k = 0; k < 5; ++k) {
        auto b = testdata::linha(c, QStringLiteral("Beneficio"));
        b.com(QStringLiteral("BeneficioTipoID"), tipo)
            .com(QStringLiteral("Nome"), QStringLiteral("Benefício %1").arg(k + 1))
            .com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"));
        // Tests whether a value was given, not whether it is zero: 0.0 is written, while an absent
        // value leaves the column out of the insert.
        if (custoEmpresa) b.com(QStringLiteral("CustoEmpresa"), *custoEmpresa);
        if (desconto) b.com(QStringLiteral("Desconto"), *desconto);
        beneficios.push_back(int(b.cria()));
    }
    return beneficios;
}

} // namespace talvane::bench
