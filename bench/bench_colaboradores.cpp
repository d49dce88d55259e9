// The employee record over 10,000 persons (8,000 employees, 1,000 former
// employees, 1,000 candidates, each with documents, dependants and employment
// rows): the window's first list in each list mode, search keystrokes and
// moving between records; with a year of punches of every employee (two for
// one of them), benefits and vacation periods, entering the finance sub-tabs
// "Espelho Ponto" (months and one month's mirror), "Benefícios" and "Férias";
// with three behavioural analyses, two functions with their activities and
// nine competences (four specialist items) per person, moving between records
// with the detail tabs of those active and entering the attitudes; on SQLite
// and, when a server is given, PostgreSQL.

#include "benchcolaboradores.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "leave/ferias/ferias.h"
#include "leave/ponto/rotinasPonto.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "people/cha/abaCHAColaborador.h"
#include "people/historicoapr/abaHistoricoAPR.h"
#include "people/financeiro/udmFinanceiroColaborador.h"
#include "people/financeiro/udmHorarioColaborador.h"
#include "people/financeiro/ufraFinanceiroColaborador.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/CategoriaPessoa.h"
#include "people/colaborador/udmColaboradores.h"
#include "testdata.h"
#include "session/udm.h"
#include "core/ui/scriptedmessages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Four hours before lunch and 4:48 after it make 8:48 a day, the same time geraFinanceiro() enters
// for Monday to Friday, so each generated day matches its schedule exactly.
const QTime kHoras[4] = {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 48)};

// Punches on the working days of [inicio, fim) for every person of `ids`;
// returns the rows written.
qint64 gravaPontos(SqlConnection& c, const std::vector<qint64>& ids, const QDate& inicio, const QDate& fim) {
    // The order of these columns is the order of the values given to add() below. Weekends are
    // skipped and the end date is left out, so the year 2024 with its 262 weekdays gives 1,048
    // rows a person.
    BulkInsert b(c, QStringLiteral("ColaboradorPonto"),
                 {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
    // A null that still carries the integer type, so the column is bound as an empty integer and
    // not as a value of unknown type.
    const QVariant semMotivo(QMetaType(QMetaType::Int));
    qint64 n = 0;
    for (qint64 id : ids)
        for (QDate d = inicio; d < fim; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                for (const QTime& h : kHoras) {
                    b.add({id, d, h, semMotivo});
                    ++n;
                }
    // The last rows are handed over here, before the count is returned; leaving it out would rely
    // on the destructor for them.
    b.finish();
    return n;
}

// Three benefits of the company given to every employee, a schedule row each,
// the vacation periods, and a year of punches (two years for `primeiro`).
void geraFinanceiro(SqlConnection& c, int empresa, const std::vector<qint64>& ids) {
    // Covers the benefits, schedules and vacation periods. It is committed before the punches are
    // written, so the millions of punch rows are not part of this transaction.
    Transaction t(c);
    // The type comes first because each benefit stores its key.
    const qint64 tipo = testdata::linha(c, QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                            .com(QStringLiteral("Titulo"), QStringLiteral("Geral")).cria();
    // Keys in the order of the names, which the rows below depend on: index 0 is the meal benefit,
    // 1 transport and 2 the insurance.
    std::vector<qint64> beneficios;
    for (const char* nome : {"Vale Refeição", "Vale Transporte", "Seguro"})
        beneficios.push_back(testdata::linha(c, QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo)
                                 .com(QStringLiteral("Nome"), QString::fromUtf8(nome)).cria());
    testdata::Lote linhas(c);
    for (qint64 id : ids) {
        // The three rows differ on purpose in how they carry their amount: a daily one with
        // ValorDesconto, a monthly one with Desconto, and a monthly one with CustoEmpresa that
        // also sets AgregarSalario. A benefit list that reads them therefore meets more than one
        // case.
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[0]).com(QStringLiteral("TipoValor"), QString::fromUtf8("Diário"))
                       .com(QStringLiteral("ValorDesconto"), 10.0));
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[1]).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("Desconto"), 6.0));
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[2]).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("CustoEmpresa"), 80.0).com(QStringLiteral("AgregarSalario"), true));
    }
    linhas.fecha();
    testdata::Lote horarios(c);
    for (qint64 id : ids) {
        auto h = testdata::linha(c, QStringLiteral("ColaboradorHorario")).com(QStringLiteral("ColaboradorID"), id)
                     .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("Almoco"), QTime(1, 0)).com(QStringLiteral("Cafe"), QTime(0, 0))
                     .com(QStringLiteral("Domingo"), QTime(0, 0)).com(QStringLiteral("Sabado"), QTime(0, 0));
        // The weekday columns all get 8:48, while Saturday and Sunday were set to zero hours
        // above, in line with punches that exist only from Monday to Friday.
        for (const char* d : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta"}) h.com(QString::fromLatin1(d), QTime(8, 48));
        horarios.add(h);
    }
    horarios.fecha();
    // Vacation periods are worked out by the application's own routine up to the database server's
    // date, not this machine's, and inside the transaction so they are committed with the rest.
    leave::prcAtualizaFeriasEmpresa(c, empresa, dataHoraServidor(c).date());
    t.commit();
    // The end date is excluded, so this is the whole of 2024 for everyone: 8,000 employees at
    // 1,048 punches each are 8,384,000 rows.
    gravaPontos(c, ids, QDate(2024, 1, 1), QDate(2025, 1, 1));
    // The year 2023 goes to the first person of the list alone, 260 weekdays or 1,040 rows. The
    // two ranges meet without sharing a day. The list must not be empty, and run() later opens the
    // finance tabs on this same person.
    gravaPontos(c, {ids.front()}, QDate(2023, 1, 1), QDate(2024, 1, 1));
}

// Three analyses of every person in the company (factors spread over every
// band), twenty functions of eight activities with two functions and three
// activities of each for every person, and a catalogue of ten groups (ten
// knowledge items of three specialist items and ten skills each) of which
// every person holds five knowledge items (two specialist items under two of
// them) and four skills. The attitude texts of every factor side and band.
void geraPerfisECompetencias(SqlConnection& c, int empresa, const std::vector<qint64>& ids) {
    // One generator with a fixed seed serves the whole function, so inserting another draw
    // anywhere shifts all the data generated after it.
    QRandomGenerator rnd(20261215);
    Transaction t(c);
    // Draws -40 to 40 as text: bounded(81) gives 0 to 80. That spans both signs and the four bands
    // up to 40 whose texts are filled in below.
    auto fator = [&rnd] { return QString::number(int(rnd.bounded(81)) - 40); };
    // Three analyses a person, 30,000 for 10,000 people. Their dates spread over 2,500 days from
    // the start of 2018, so the newest one differs from person to person and lies no later than
    // November 2024.
    testdata::Lote analises(c);
    for (qint64 id : ids)
        for (int k = 0; k < 3; ++k)
            analises.add(testdata::analise(c, empresa, id).fatores(fator(), fator(), fator(), fator())
                             .realizadaEm(QDateTime(QDate(2018, 1, 1).addDays(rnd.bounded(2500)), QTime(10, 0)))
                             .com(QStringLiteral("ECP"), int(rnd.bounded(100))).com(QStringLiteral("ENS"), int(rnd.bounded(100)))
                             .com(QStringLiteral("ED"), int(rnd.bounded(61)) - 30));
    analises.fecha();
    // Four factors with two signs give eight keys such as "A+" and "A-". The statement only
    // updates, so the rows for these keys must already be in the table; a missing one would simply
    // stay without texts.
    for (const char* f : {"A", "C", "E", "R"})
        for (const char* lado : {"+", "-"}) {
            const QString fl = QString::fromLatin1(f) + QString::fromLatin1(lado);
            c.execute(QStringLiteral("UPDATE PalavraChavePerfil SET F_0_10 = :a, F_11_20 = :b, F_21_30 = :c, F_31_40 = :d "
                                     "WHERE Fator = :f"),
                      {{QStringLiteral("a"), fl + QStringLiteral(": atitude de pouca intensidade.")},
                       {QStringLiteral("b"), fl + QStringLiteral(": atitude moderada.")},
                       {QStringLiteral("c"), fl + QStringLiteral(": atitude marcante.")},
                       {QStringLiteral("d"), fl + QStringLiteral(": atitude muito marcante.")},
                       {QStringLiteral("f"), fl}});
        }

    const qint64 familia = testdata::familia(c, empresa).nome(QStringLiteral("Funções")).exibir(true).cria();
    std::vector<qint64> funcoes;
    // Runs parallel to funcoes: atividades[i] holds the eight activity keys of funcoes[i], and the
    // person rows below index both with the same number.
    std::vector<std::vector<qint64>> atividades;
    for (int i = 0; i < 20; ++i) {
        funcoes.push_back(testdata::funcao(c, empresa, familia).nome(QStringLiteral("Função %1").arg(i + 1)).cria());
        atividades.emplace_back();
        for (int k = 0; k < 8; ++k)
            atividades.back().push_back(testdata::linha(c, QStringLiteral("Atividade")).com(QStringLiteral("AreaAtividadeID"), funcoes.back())
                                            .com(QStringLiteral("Atividade"), QStringLiteral("Atividade %1.%2").arg(i + 1).arg(k + 1))
                                            .com(QStringLiteral("Ordem"), k + 1).cria());
    }
    testdata::Lote areas(c), tarefas(c);
    for (qint64 id : ids) {
        // The second function can never equal the first, because 1 to 19 is added before the
        // remainder is taken. With a = 15 and the largest draw of 18, b is 34 % 20 = 14.
        const int a = int(rnd.bounded(20)), b = (a + 1 + int(rnd.bounded(19))) % 20;
        for (int f : {a, b}) {
            areas.add(testdata::linha(c, QStringLiteral("ColaboradorArea")).com(QStringLiteral("ColaboradorID"), id)
                          .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("AreaAtividadeID"), funcoes[size_t(f)]));
            // The steps of two pick the first, third and fifth of the function's eight activities,
            // so some stay unassigned.
            for (int k = 0; k < 3; ++k)
                tarefas.add(testdata::linha(c, QStringLiteral("ColaboradorAtividade")).com(QStringLiteral("ColaboradorID"), id)
                                .com(QStringLiteral("AreaAtividadeID"), funcoes[size_t(f)])
                                .com(QStringLiteral("AtividadeID"), atividades[size_t(f)][size_t(k * 2)]));
        }
    }
    areas.fecha();
    tarefas.fecha();

    std::vector<qint64> conhecimentos, habilidades;
    // Holds one list per knowledge item, at the same index as in conhecimentos. Skills have no
    // list here, and the person rows rely on the two staying in step.
    std::vector<std::vector<qint64>> especialistas;
    for (int g = 0; g < 10; ++g) {
        const qint64 grupo = testdata::linha(c, QStringLiteral("GrupoCHA")).com(QStringLiteral("EmpresaID"), empresa)
                                 .com(QStringLiteral("Nome"), QStringLiteral("Grupo %1").arg(g + 1)).cria();
        for (int i = 0; i < 20; ++i) {
            // In each group items 1 to 10 are knowledge and 11 to 20 skills. Over ten groups that
            // makes 100 of each, the number that the remainders by 100 below assume.
            const bool conhecimento = i < 10;
            const qint64 item = testdata::linha(c, QStringLiteral("GenericoCHA")).com(QStringLiteral("EmpresaID"), empresa)
                                    .com(QStringLiteral("GrupoCHAID"), grupo)
                                    .com(QStringLiteral("Descricao"), QStringLiteral("%1 %2.%3").arg(conhecimento ? "Conhecimento" : "Habilidade")
                                                                          .arg(g + 1).arg(i + 1))
                                    .com(QStringLiteral("Tipo"), conhecimento ? QStringLiteral("C") : QStringLiteral("H")).cria();
            (conhecimento ? conhecimentos : habilidades).push_back(item);
            // Skills stop here, before a list is added, which keeps especialistas aligned with
            // conhecimentos.
            if (!conhecimento) continue;
            especialistas.emplace_back();
            for (int k = 0; k < 3; ++k)
                especialistas.back().push_back(testdata::linha(c, QStringLiteral("EspecialistaCHA"))
                                                   .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("GenericoCHAID"), item)
                                                   .com(QStringLiteral("Descricao"), QStringLiteral("Especialista %1.%2.%3").arg(g + 1).arg(i + 1).arg(k + 1))
                                                   .cria());
        }
    }
    // Must equal the rows written per person below, five knowledge items and four skills. If the
    // loops wrote more, chave would run past the reserved block.
    const int porPessoa = 9;
    // The keys are reserved ahead because the specialist rows need the key of a competence row
    // that is still waiting in its batch.
    const qint64 primeira = testdata::reservaChaves(c, QStringLiteral("ColaboradorCHAGenerico"), int(ids.size()) * porPessoa);
    testdata::Lote gen(c), esp(c);
    esp.depoisDe(gen);
    qint64 chave = primeira;
    for (qint64 id : ids) {
        const int base = int(rnd.bounded(100));
        for (int k = 0; k < 5; ++k) {
            // Five different items for each person, as the offsets 0, 17, 34, 51 and 68 are all
            // below 100. A base of 90 gives 90, 7, 24, 41 and 58.
            const size_t item = size_t((base + k * 17) % 100);
            gen.add(testdata::linha(c, QStringLiteral("ColaboradorCHAGenerico")).com(QStringLiteral("ColaboradorCHAGenericoID"), chave)
                        .com(QStringLiteral("ColaboradorID"), id).com(QStringLiteral("GenericoCHAID"), conhecimentos[item]));
            // Only the first two knowledge items get specialists, two out of the three available,
            // which makes four specialist rows a person.
            if (k < 2)
                for (int e = 0; e < 2; ++e)
                    esp.add(testdata::linha(c, QStringLiteral("ColaboradorCHAEspecialista"))
                                .com(QStringLiteral("ColaboradorCHAGenericoID"), chave)
                                .com(QStringLiteral("EspecialistaCHAID"), especialistas[item][size_t(e)]));
            // Moves on only after the specialist rows above have used the key of their competence
            // row.
            ++chave;
        }
        // The same scheme for the skills with steps of 23: offsets 0, 23, 46 and 69 stay distinct
        // within the 100.
        for (int k = 0; k < 4; ++k) {
            gen.add(testdata::linha(c, QStringLiteral("ColaboradorCHAGenerico")).com(QStringLiteral("ColaboradorCHAGenericoID"), chave)
                        .com(QStringLiteral("ColaboradorID"), id)
                        .com(QStringLiteral("GenericoCHAID"), habilidades[size_t((base + k * 23) % 100)]));
            ++chave;
        }
    }
    // The competence rows are closed first, since the specialist rows carry their keys.
    gen.fecha();
    esp.fecha();
    t.commit();
}

// Times of repeated steps: the slowest, the median and the 95th percentile.
struct Tempos {
    // Seconds of each step in the order they ran; the methods below leave that order alone.
    std::vector<double> t;
    double pior() const { return t.empty() ? 0 : *std::max_element(t.begin(), t.end()); }
    // Sorts a copy and takes the element at q times the count, rounded down, with no averaging
    // between neighbours. Of 100 steps the median is the 51st value and p95 the 96th; of 20 steps
    // p95 is already the slowest. The cap at the last index covers q = 1, and an empty set gives
    // 0.
    double quantil(double q) const {
        if (t.empty()) return 0;
        std::vector<double> o = t;
        std::sort(o.begin(), o.end());
        return o[std::min(o.size() - 1, size_t(q * double(o.size())))];
    }
    QString texto() const {
        return QStringLiteral("median %1 s, p95 %2 s, slowest %3 s").arg(quantil(0.5), 0, 'f', 4).arg(quantil(0.95), 0, 'f', 4)
            .arg(pior(), 0, 'f', 4);
    }
};

// Moves `passos` records forward with the detail page on `aba`.
Tempos percorre(TfrmColaboradores* f, QWidget* aba, int passos) {
    // Goes back to the list and its first record before opening the detail page, so that each tab
    // is measured over the same people from the same start.
    f->findChild<QTabWidget*>(QStringLiteral("pgcPadrao"))
        ->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tabLista")));
    f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))->first();
    f->findChild<QTabWidget*>(QStringLiteral("pgcPadrao"))
        ->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tabDetalhe")));
    test::controle<QTabWidget>(f, "pgcDetalhe")->setCurrentWidget(aba);
    // The cost of showing the tab for the first time is paid here, before any step is timed.
    QCoreApplication::processEvents();
    Tempos r;
    QAction* proximo = test::controle<QAction>(f, "actProximo");
    for (int i = 0; i < passos; ++i) {
        Stopwatch k;
        proximo->trigger();
        // Handling the events inside the timed span makes the step include the refresh and
        // painting that the move sets off.
        QCoreApplication::processEvents();
        r.t.push_back(k.seconds());
    }
    return r;
}

// Generates everything first, then measures in a session of its own: opening the window in three
// modes, the list statement alone, and finally one long-lived window for search, record steps,
// detail tabs and finance tabs. That last window carries its current record and tab from one
// section to the next, so moving a section changes what the following ones start from.
void run(Engine engine) {
    std::printf("%s, 10,000 persons\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    Stopwatch gera;
    const PessoasGeradas g = geraColaboradores(db.conn(), 10000);
    report(QStringLiteral("generate the persons and their rows"), gera.seconds());
    // The employees (an open employment row), by name as the list shows them.
    const std::vector<qint64> empregados = testdata::chaves(
        db.conn(), QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :e AND EXISTS (SELECT 1 FROM "
                                  "ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
                                  "ORDER BY c.Nome, c.ColaboradorID"),
        {{QStringLiteral("e"), g.empresaID}});
    Stopwatch geraFin;
    // Takes the employees sorted by name; the first of them becomes the one with two years of
    // punches.
    geraFinanceiro(db.conn(), g.empresaID, empregados);
    const qint64 pontos = db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")).toLongLong();
    report(QStringLiteral("generate benefits, schedules, vacation periods and %1 punches").arg(pontos), geraFin.seconds());
    Stopwatch geraPerfis;
    // Analyses, functions and competences go to all persons of the company, former employees and
    // candidates included, and not just to the list of employees above.
    geraPerfisECompetencias(db.conn(), g.empresaID, testdata::chaves(db.conn(), QStringLiteral("SELECT ColaboradorID FROM Colaborador "
                                                                                              "WHERE EmpresaID = :e ORDER BY ColaboradorID"),
                                                                     {{QStringLiteral("e"), g.empresaID}}));
    report(QStringLiteral("generate analyses, functions, activities and competences"), geraPerfis.seconds());
    // Generation is finished, so its connection is closed before the session opens; the plain
    // reads further down open it again when they need it.
    db.conn().forceClose();
    BenchSessao principal(db.settings(), g.empresaID);
    ui::ScriptedMessages msgs;
    // The run's benefit and vacation modules, as the main window creates them after sign-in.
    auto* beneficios = new TdmBeneficio(dm->sessao);
    auto* ferias = new TdmFerias(dm->sessao);
    // The session gets both modules before the first record window is built. They are deleted by
    // hand at the end of this function, after the last window.
    dm->sessao.modulos.guarda(beneficios);
    dm->sessao.modulos.guarda(ferias);
    std::printf("  (data ready)\n");
    // Output to a file or pipe is held in a buffer, so without this the progress line might only
    // appear after the long measurements.
    std::fflush(stdout);

    // The position in this array is the mode number passed to the window, so the order must follow
    // the window's own modes.
    const char* modos[] = {"Contratados", "Demitidos", "Processo de Seleção"};
    for (int modo = 0; modo < 3; ++modo) {
        Stopwatch t;
        // As the commands open it: the employee record in its first mode, the
        // dashboard's former employees straight in theirs.
        auto* f = new TfrmColaboradores(dm->sessao, nullptr, modo);
        f->show();
        QCoreApplication::processEvents();
        // Construction, showing and the first round of events are all in the figure; counting the
        // rows comes after it.
        const double aberta = t.seconds();
        report(QStringLiteral("open the window, list \"%1\" (%2 rows)")
                   .arg(QString::fromUtf8(modos[modo]))
                   .arg(f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))->recordCount()),
               aberta, QStringLiteral("< 0.5 s"));
        // The -1 stands where other figures pass a baseline, for this one has nothing comparable
        // to be set against.
        benchResultado(QStringLiteral("Employee record open, list %1").arg(QString::fromUtf8(modos[modo])), motorTexto(engine),
                       aberta, -1, QStringLiteral("< 0.5 s"), aberta < 0.5, peakMemoryMiB());
        delete f;
    }

    // The list statements alone, through the record's data module (the
    // dataset with its computed and looked-up columns), against the same
    // columns of the same rows read plainly: the persons picked by key with a
    // bare forward-only query, every value kept in a vector per row.
    {
        SqlConnection& c = *dm->sessao.conexao;
        // Only two of the three modes are compared; the candidates' list is measured through the
        // window alone.
        for (int modo : {int(TdmColaboradores::Contratados), int(TdmColaboradores::Demitidos)}) {
            // The same condition the application uses for this mode, so the plain read covers the
            // same persons as the module's list.
            const QString condicao = people::condicaoCategoriaSQL(people::categoriaDoModoLista(modo));
            // The keys are collected outside the timing and narrowed to int, the element type of
            // the list later bound as a single parameter.
            QList<int> chaves;
            for (qint64 k : testdata::chaves(c, QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :e AND %1")
                                                     .arg(condicao),
                                             {{QStringLiteral("e"), g.empresaID}}))
                chaves << int(k);
            const QString plano = QStringLiteral(
                "SELECT c.*, (SELECT MAX(cca.DataAtualizacao) FROM ColaboradorCarteiraAtualizacao cca "
                "WHERE cca.ColaboradorID = c.ColaboradorID) AS UltimaAtualizacaoCarteira, "
                "CASE WHEN EXISTS (SELECT 1 FROM Usuario u WHERE u.ColaboradorID = c.ColaboradorID AND u.Diretor = TRUE) "
                "THEN 1 ELSE 0 END AS UsuarioDiretor FROM Colaborador c WHERE %1 ORDER BY c.Nome")
                                      .arg(c.dialect().inKeyList(QStringLiteral("c.ColaboradorID"), QStringLiteral("k")));
            TdmColaboradores lista(dm->sessao);
            // One entry per round for the module's list and for the plain read. The two take turns
            // within a round, so a slow moment of the machine is likely to touch both, and the
            // medians taken later drop a single odd round.
            std::vector<double> tf, tb;
            int linhas = 0, linhasBase = 0;
            for (int vez = 0; vez < 3; ++vez) {
                // Opens the connection before the first clock starts, so connecting is in neither
                // figure.
                c.ensureOpen();
                Stopwatch a;
                lista.abreLista(modo);
                tf.push_back(a.seconds());
                // Counted before the close on the next line, which drops the rows; closing makes
                // the following round read from the database again.
                linhas = lista.cdsColaborador->recordCount();
                lista.cdsColaborador->close();
                Stopwatch b;
                QSqlQuery q(c.db());
                // Has to be set before the query runs. It spares Qt from keeping rows for moving
                // back, so the plain read stays as light as it can be.
                q.setForwardOnly(true);
                q.prepare(translateNamedParameters(plano, nullptr));
                // The statement has just one parameter, the key list, so it can be bound by
                // position after its name has been translated.
                q.addBindValue(c.dialect().keyList(chaves));
                q.exec();
                std::vector<std::vector<QVariant>> lidas;
                const int n = q.record().count();
                // Every value is copied out, because a query that is merely stepped through would
                // leave out the cost of fetching the columns, which the module's list has to bear.
                while (q.next()) {
                    std::vector<QVariant> r(static_cast<size_t>(n));
                    for (int i = 0; i < n; ++i) r[size_t(i)] = q.value(i);
                    lidas.push_back(std::move(r));
                }
                tb.push_back(b.seconds());
                linhasBase = int(lidas.size());
            }
            const double fig = mediana(tf), base = mediana(tb);
            const QString nome = modo == TdmColaboradores::Contratados ? QStringLiteral("employees") : QStringLiteral("former employees");
            report(QStringLiteral("list statement, %1 (%2 rows; plain read %3 rows %4 s)").arg(nome).arg(linhas).arg(linhasBase)
                       .arg(base, 0, 'f', 4),
                   fig, QStringLiteral("< 0.5 s"));
            benchResultado(QStringLiteral("Employee record list statement, %1 (%2 of 10000 persons)").arg(nome).arg(linhas),
                           motorTexto(engine), fig, base, QStringLiteral("< 0.5 s"), fig < 0.5, peakMemoryMiB());
        }
        c.forceClose();
    }

    // Opened without a mode, so the constructor's default applies. This one window serves all
    // remaining measurements and is deleted at the end.
    auto* f = new TfrmColaboradores(dm->sessao);
    f->show();
    QCoreApplication::processEvents();
    f->findChild<QRadioButton*>(QStringLiteral("rbFiltrar"))->click();
    double pior = 0;
    QString texto;
    // Letters go in one at a time, as typing would, each with its own clock. The slowest counts,
    // because the target is a limit for a single keystroke and an average could hide a slow first
    // letter.
    for (QChar ch : QStringLiteral("Silva")) {
        Stopwatch k;
        f->findChild<QLineEdit*>(QStringLiteral("edtFiltro"))->insert(ch);
        QCoreApplication::processEvents();
        pior = std::max(pior, k.seconds());
        texto += ch;
    }
    report(QStringLiteral("search keystrokes \"%1\", slowest (%2 rows left)")
               .arg(texto)
               .arg(f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))->recordCount()),
           pior, QStringLiteral("< 0.05 s"));
    benchResultado(QStringLiteral("Employee record search keystroke, slowest"), motorTexto(engine), pior, -1,
                   QStringLiteral("< 0.05 s"), pior < 0.05, peakMemoryMiB());
    // The filter text is removed before switching to locating, outside any clock, so the next
    // keystrokes search the full list.
    f->findChild<QLineEdit*>(QStringLiteral("edtFiltro"))->clear();
    f->findChild<QRadioButton*>(QStringLiteral("rbLocalizar"))->click();
    pior = 0;
    for (QChar ch : QStringLiteral("Mari")) {
        Stopwatch k;
        f->findChild<QLineEdit*>(QStringLiteral("edtFiltro"))->insert(ch);
        QCoreApplication::processEvents();
        pior = std::max(pior, k.seconds());
    }
    report(QStringLiteral("locate keystrokes \"Mari\", slowest"), pior, QStringLiteral("< 0.05 s"));
    f->findChild<QLineEdit*>(QStringLiteral("edtFiltro"))->clear();

    for (bool detalhe : {false, true}) {
        // Both passes start at the first record, so the list page and the detail page are stepped
        // through over the same 100 moves.
        f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))->first();
        if (detalhe)
            f->findChild<QTabWidget*>(QStringLiteral("pgcPadrao"))
                ->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tabDetalhe")));
        QCoreApplication::processEvents();
        double total = 0;
        pior = 0;
        const int passos = 100;
        QAction* proximo = test::controle<QAction>(f, "actProximo");
        for (int i = 0; i < passos; ++i) {
            Stopwatch k;
            proximo->trigger();
            QCoreApplication::processEvents();
            total += k.seconds();
            pior = std::max(pior, k.seconds());
        }
        report(QStringLiteral("next record on the %1 page, average of %2").arg(detalhe ? "detail" : "list").arg(passos),
               total / passos, QStringLiteral("< 0.05 s"));
        report(QStringLiteral("next record on the %1 page, slowest").arg(detalhe ? "detail" : "list"), pior,
               QStringLiteral("< 0.05 s"));
        benchResultado(QStringLiteral("Employee record next record on the %1 page, slowest").arg(detalhe ? "detail" : "list"),
                       motorTexto(engine), pior, -1, QStringLiteral("< 0.05 s"), pior < 0.05, peakMemoryMiB());
    }
    // No return to the first record here: the 50 steps go on from where the detail pass stopped,
    // this time with the dependants in view.
    test::controle<QTabWidget>(f, "pgcDetalhe")->setCurrentWidget(test::controle<QWidget>(f, "tabDadosSec"));
    test::controle<QTabWidget>(f, "pgcDadosSec")->setCurrentWidget(test::controle<QWidget>(f, "tabDependentes"));
    double total = 0;
    pior = 0;
    QAction* proximo = test::controle<QAction>(f, "actProximo");
    for (int i = 0; i < 50; ++i) {
        Stopwatch k;
        proximo->trigger();
        QCoreApplication::processEvents();
        total += k.seconds();
        pior = std::max(pior, k.seconds());
    }
    report(QStringLiteral("next record on the dependants tab, average of 50"), total / 50, QStringLiteral("< 0.05 s"));
    report(QStringLiteral("next record on the dependants tab, slowest"), pior, QStringLiteral("< 0.05 s"));

    // Moving between records with the tabs of the person's analyses,
    // functions and competences active. The floor: the same person's rows of
    // that tab read by plain queries, nothing shown.
    {
        // Needs at least 100 employees. Sorted by name, they are meant to be the people met in the
        // 100 steps on each tab.
        const std::vector<qint64> primeiros(empregados.begin(), empregados.begin() + 100);
        // Returns the mean time per person. The connection is opened before the clock, and each
        // person gets a fresh query, as each move to a record would need one.
        auto lePessoa = [&](const QString& sql) {
            db.conn().ensureOpen();
            Stopwatch b;
            for (qint64 id : primeiros) {
                SqlQuery q(&db.conn(), sql);
                q.bind(QStringLiteral("id"), id);
                q.open();
            }
            return b.seconds() / double(primeiros.size());
        };
        // A tab to visit, its name for the output and the plain statement for its rows. The
        // statement must contain :id, which lePessoa() binds.
        struct Aba {
            QWidget* aba;
            const char* nome;
            QString sql;
        };
        const std::vector<Aba> abas = {
            {test::controle<QWidget>(f, "tabHistoricoAPR"), "behavioural history",
             QStringLiteral("SELECT h.HistoricoAPRID, h.A, h.C, h.E, h.R, h.RealizadoEm FROM HistoricoAPR h WHERE "
                            "h.ColaboradorID = :id "
                            "ORDER BY h.RealizadoEm DESC")},
            {test::controle<QWidget>(f, "tabOcupacao"), "functions and activities",
             QStringLiteral("SELECT a.ColaboradorAreaID, f.Area, (SELECT COUNT(*) FROM ColaboradorAtividade t WHERE "
                            "t.ColaboradorID = a.ColaboradorID "
                            "AND t.AreaAtividadeID = a.AreaAtividadeID) FROM ColaboradorArea a JOIN AreaAtividade f ON "
                            "f.AreaAtividadeID = a.AreaAtividadeID WHERE a.ColaboradorID = :id")},
            {test::controle<QWidget>(f, "tabCHA"), "competences",
             QStringLiteral(
                 "SELECT g.ColaboradorCHAGenericoID, c.Descricao, c.Tipo, s.Descricao FROM ColaboradorCHAGenerico g "
                 "JOIN GenericoCHA c ON c.GenericoCHAID = g.GenericoCHAID LEFT JOIN ColaboradorCHAEspecialista e ON "
                 "e.ColaboradorCHAGenericoID = g.ColaboradorCHAGenericoID LEFT JOIN EspecialistaCHA s ON "
                 "s.EspecialistaCHAID = e.EspecialistaCHAID WHERE g.ColaboradorID = :id")},
        };
        for (const Aba& a : abas) {
            // A tab the window has not built is reported and passed over, so it leaves no result
            // line instead of a misleadingly quick one.
            if (!f->abaConstruida(a.aba)) {
                std::printf("  next record on the %s tab: the tab is not built\n", a.nome);
                continue;
            }
            const Tempos tempos = percorre(f, a.aba, 100);
            const double piorAba = tempos.pior();
            const double base = lePessoa(a.sql);
            std::printf("  next record on the %s tab, 100 steps: %s (target < 0.05 s; the tab's rows read alone: %.6f s)\n", a.nome,
                        qPrintable(tempos.texto()), base);
            // No ratio: the slowest step against a read of a few rows is no
            // comparison of the same job; the step is held to its target.
            benchResultado(QStringLiteral("Employee record next record, %1 tab, slowest of 100").arg(QString::fromUtf8(a.nome)),
                           motorTexto(engine), piorAba, -1, QStringLiteral("< 0.05 s"), piorAba < 0.05, peakMemoryMiB());
        }
        // Entering "A - Atitude" (the newest analysis read when the history is not).
        Tempos atitudes;
        auto* paginasCHA = test::controle<QTabWidget>(f, "pgcCHA");
        auto* atitude = test::controle<QWidget>(f, "tabAtitude");
        for (int i = 0; i < 20; ++i) {
            proximo->trigger();
            QCoreApplication::processEvents();
            // The move to the next record is finished and its events handled before this clock
            // starts, so only the change of sub-tab is counted.
            Stopwatch k;
            paginasCHA->setCurrentWidget(atitude);
            QCoreApplication::processEvents();
            atitudes.t.push_back(k.seconds());
        }
        const double piorA = atitudes.pior();
        std::printf("  enter the attitudes sub-tab, 20 times: %s (target < 0.05 s); last: \"%s\"\n",
                    qPrintable(atitudes.texto()), qPrintable(test::controle<QPlainTextEdit>(f, "memAcao")->toPlainText()));
        benchResultado(QStringLiteral("Employee record enter the attitudes sub-tab, slowest of 20"), motorTexto(engine), piorA, -1,
                       QStringLiteral("< 0.05 s"), piorA < 0.05, peakMemoryMiB());
        // The plain reads had opened this connection again; it is closed so that the finance
        // figures run with the session's connection alone.
        db.conn().forceClose();
    }

    // The finance sub-tabs of the employee with two years of punches.
    f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))
        ->locate(QStringLiteral("ColaboradorID"), empregados.front());
    // The record was moved to the employee with two years of punches before this, so finding that
    // person is not part of any figure.
    test::controle<QTabWidget>(f, "pgcDetalhe")->setCurrentWidget(test::controle<QWidget>(f, "tabGestaoCusto"));
    QCoreApplication::processEvents();
    // Looked up after the finance page has been shown and its events handled, since the controls
    // below are searched for inside this frame.
    auto* fin = f->findChild<TfraGestaoFinanceira*>();
    auto* paginas = test::controle<QTabWidget>(fin, "pgcGestaoCusto");
    auto* banco = test::controle<QWidget>(fin, "TabBanco");
    // Goes to the bank sub-tab first because Qt does nothing when the current tab is selected
    // again; without the detour a repeated call would time an entry that never happens. The way
    // there is settled before the clock starts.
    auto entra = [&](QWidget* aba) {
        paginas->setCurrentWidget(banco);
        QCoreApplication::processEvents();
        Stopwatch k;
        paginas->setCurrentWidget(aba);
        QCoreApplication::processEvents();
        return k.seconds();
    };
    auto* abaPontos = test::controle<QWidget>(fin, "tabPontos");
    auto* paginasEspelho = test::controle<QTabWidget>(f, "pgcEspelho");
    auto* espelhoAba = test::controle<QWidget>(f, "tabEspelho");
    // Larger than any real time, so the first round always replaces it.
    double espelho = 1e9;
    for (int i = 0; i < 3; ++i) {
        double t = entra(abaPontos);
        Stopwatch k;
        paginasEspelho->setCurrentWidget(espelhoAba);
        QCoreApplication::processEvents();
        t += k.seconds();
        espelho = std::min(espelho, t);
    }
    // The floor: the employee's punches and months read, nothing computed or shown.
    Stopwatch base;
    {
        // Runs on the separate connection, not the session's, for the same employee whose mirror
        // was shown. Both results are printed by size only, to show how much was read.
        const auto dele = leave::fn_RetornaConteudoMapeamento(db.conn(), g.empresaID, int(empregados.front()));
        const auto meses = leave::mesesComPontos(db.conn(), int(empregados.front()));
        std::printf("  (baseline read %zu punches, %zu months)\n", dele.size(), meses.size());
    }
    const double tBase = base.seconds();
    db.conn().forceClose();
    std::printf("  mirror: %lld months listed\n",
                static_cast<long long>(
                    test::controle<talvane::TdmHorarioColaborador>(f, "dmHorarioColaborador")->cdsMeses->recordCount()));
    report(QStringLiteral("enter \"Espelho Ponto\" (24 months) and build one month, best of 3"), espelho, QStringLiteral("< 0.1 s"));
    std::printf("  (the punches and months read alone: %.6f s)\n", tBase);
    benchResultado(QStringLiteral("Employee record time mirror entry and one month (2 years of punches)"), motorTexto(engine), espelho,
                   -1, QStringLiteral("< 0.1 s"), espelho < 0.1, peakMemoryMiB());
    // Both entries have to be the same pair type, a widget pointer and a C string, for the loop to
    // take them from one braced list.
    for (auto [aba, nome] : {std::pair{test::controle<QWidget>(fin, "tabBeneficio"), "Benefícios"},
                             std::pair{test::controle<QWidget>(fin, "tabFerias"), "Férias"}}) {
        // Unlike the mirror, which reports its best of three, these sub-tabs are held to the
        // target by the slowest of five; the best is only added to the printed text.
        double melhor = 1e9, pior2 = 0;
        for (int i = 0; i < 5; ++i) {
            const double t = entra(aba);
            melhor = std::min(melhor, t);
            pior2 = std::max(pior2, t);
        }
        report(QStringLiteral("enter \"%1\", slowest of 5 (best %2 s)").arg(QString::fromUtf8(nome)).arg(melhor, 0, 'f', 4), pior2,
               QStringLiteral("< 0.05 s"));
        benchResultado(QStringLiteral("Employee record enter %1 sub-tab, slowest of 5").arg(QString::fromUtf8(nome)), motorTexto(engine),
                       pior2, -1, QStringLiteral("< 0.05 s"), pior2 < 0.05, peakMemoryMiB());
    }
    // Printed so a reader can see that the sub-tabs had rows to show; a quick entry over empty
    // lists would prove nothing.
    std::printf("  (benefit rows %d, periods %d)\n",
                test::controle<talvane::TdmFinanceiroColaborador>(f, "dmFinanceiroColaborador")->cdsBeneficio->recordCount(),
                test::controle<talvane::TdmFinanceiroColaborador>(f, "dmFinanceiroColaborador")->cdsCF->recordCount());
    // The window goes first and the two modules after it, so they outlive the last window that
    // could reach them through the session.
    delete f;
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    delete ferias;
    delete beneficios;
}

} // namespace

int main(int argc, char** argv) {
    // Done once, before benchJanelas() starts the first engine, so the tables are known by the
    // time geraColaboradores() writes to them.
    registerBenchTables();
    return benchJanelas(argc, argv, [&](Engine e) { run(e); }, true);
}
