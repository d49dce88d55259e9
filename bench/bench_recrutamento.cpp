// Recruitment on 10,000 people (8,000 employees of the benchmark company and
// 2,000 candidates), a third of them with two criterion applications and an
// interview:
//   - the management window's candidate list for each type, run as after the
//     typing wait (FiltraCandidatos), target < 0.5 s each; baseline: the same
//     rows read alone, without the per-person facts of the list;
//   - the ranking of one criterion (the list of the people it was applied to,
//     with their mean as stars), target < 0.5 s; baseline: the same rows read alone;
//   - opening a criterion's detail page (20 knowledge and skill items, 10
//     experiences), target < 0.2 s; baseline: the three item statements alone.
//
// PostgreSQL is measured too when TALVANE_BENCH_PG_SERVER is set.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/access/sessao.h"
#include "recruitment/processos/processos.h"
#include "recruitment/processos/ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "testdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

// Literals here carry accents, as in "Critério", so they are decoded as UTF-8 explicitly.
QString s(const char* t) { return QString::fromUtf8(t); }

// What the measurements need from the generated data: the company, and the one criterion used for
// both the ranking and the detail page.
struct Dados {
    int empresa = 0;
    int criterio = 0;
};

// Builds the data from parents to children: people, criteria, their items, then applications and
// interviews. The ids are returned only after the commit, so they name stored rows.
Dados prepara(data::SqlConnection& c, const QDate& hoje) {
    Dados d;
    const BenchCompany empresa = createBenchCompany(c, 8000, hoje);
    d.empresa = empresa.empresaId;
    data::Transaction tx(c);
    {
        // The batch is closed in its own block because the candidates must be in the table before
        // the query further down collects everyone's ids.
        testdata::Lote l(c);
        for (int i = 0; i < 2000; ++i)
            l.add(testdata::pessoa(c, d.empresa).nome(s("Candidato %1").arg(i, 4, 10, QLatin1Char('0'))));
        l.fecha();
    }
    const int familia = int(testdata::familia(c, d.empresa).nome(s("Recrutamento")).cria());
    const int funcao = int(testdata::funcao(c, d.empresa, familia).nome(s("Atendente")).cria());
    std::vector<int> criterios;
    for (int k = 0; k < 3; ++k)
        criterios.push_back(int(testdata::linha(c, s("CriterioAvaliacao")).com(s("EmpresaID"), d.empresa)
                                    .com(s("Titulo"), s("Critério %1").arg(k)).com(s("Habilidades"), 40)
                                    .com(s("Experiencias"), 60).com(s("AreaAtividadeID"), funcao).cria()));
    d.criterio = criterios[0];
    // Items 0 to 9 are of type C and 10 to 19 of type H. Each is tied to the function and to all
    // three criteria, with weights cycling from 1 to 5: item 7 is a C with weight 3.
    for (int i = 0; i < 20; ++i) {
        const int g = int(testdata::linha(c, s("GenericoCHA")).com(s("EmpresaID"), d.empresa)
                              .com(s("Descricao"), s("Item %1").arg(i)).com(s("Tipo"), i < 10 ? s("C") : s("H")).cria());
        testdata::linha(c, s("AreaAtividadeCHAGenerico")).com(s("AreaAtividadeID"), funcao).com(s("GenericoCHAID"), g).cria();
        for (int cr : criterios)
            testdata::linha(c, s("CriterioAvaliacaoCH")).com(s("CriterioAvaliacaoID"), cr).com(s("GenericoCHAID"), g)
                .com(s("Peso"), 1 + i % 5).cria();
    }
    // Each experience is shared by the three criteria, with weights cycling from 1 to 3.
    for (int i = 0; i < 10; ++i) {
        const int b = int(testdata::linha(c, s("BaseExperiencia")).com(s("EmpresaID"), d.empresa)
                              .com(s("Experiencia"), s("Experiência %1").arg(i)).cria());
        for (int cr : criterios)
            testdata::linha(c, s("CriterioAvaliacaoBE")).com(s("CriterioAvaliacaoID"), cr).com(s("BaseExperienciaID"), b)
                .com(s("Peso"), 1 + i % 3).cria();
    }
    // A third of the people: two applications (one of them never confirmed
    // for one in five) and an interview.
    const std::vector<qint64> pessoas =
        testdata::chaves(c, s("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
                         {{s("E"), d.empresa}});
    testdata::Lote apl(c), ent(c);
    const QDateTime quando(hoje.addDays(-10), QTime(10, 0));
    // Every third person in id order; 10,000 people give 3,334 of them and 6,668 applications.
    for (size_t i = 0; i < pessoas.size(); i += 3) {
        for (int k = 0; k < 2; ++k) {
            // One application in five is unconfirmed, and never both of the same person, because k
            // moves the remainder by one. Person 0 has the first unconfirmed; person 12 (12 / 3 +
            // 1 = 5) has the second.
            const bool confirmada = (i / 3 + size_t(k)) % 5 != 0;
            // The same shift by k puts a person's two applications on different criteria. Scores
            // run from 0 to 100 in hundredths: i = 300 with k = 1 gives 11,111 % 10,001 = 1,110,
            // so 11.10. An unconfirmed application gets a NULL score, not a zero that would look
            // like a result.
            apl.add(testdata::linha(c, s("CriterioAvaliacaoColaborador"))
                        .com(s("CriterioAvaliacaoID"), criterios[(i / 3 + size_t(k)) % 3])
                        .com(s("ColaboradorID"), pessoas[i])
                        .com(s("PontuacaoRanking"), confirmada ? QVariant(double((i * 37 + size_t(k) * 11) % 10001) / 100.0)
                                                               : QVariant(QMetaType(QMetaType::Double)))
                        .com(s("Validado"), confirmada)
                        .com(s("DataCadastro"), quando)
                        .com(s("DataAtualizacao"), quando));
        }
        // i is a multiple of 3, so interviews fall 0 to 87 days back; i = 300 gives 30 days.
        ent.add(testdata::linha(c, s("ColaboradorEntrevista")).com(s("ColaboradorID"), pessoas[i])
                    .com(s("Data"), hoje.addDays(-int(i % 90))).com(s("Participantes"), s("RH"))
                    .com(s("Discritivo"), s("Entrevista inicial")));
    }
    apl.fecha();
    ent.fecha();
    tx.commit();
    return d;
}

// The rows of the list read alone, without the facts of each person.
double leituraSimples(data::SqlConnection& c, const recruitment::FiltroCandidatos& f, int* linhas) {
    // Building the statement, setting its parameters and opening the data set are all timed.
    // linhas receives the row count and must not be null.
    Stopwatch t;
    const recruitment::ConsultaFiltrada q = recruitment::consultaCandidatos(f);
    data::ClientDataSet ds;
    ds.setConnection(&c);
    ds.setCommandText(q.sql);
    for (auto it = q.params.begin(); it != q.params.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
    *linhas = ds.recordCount();
    return t.seconds();
}

// The same window serves all the lists and the ranking, so those figures leave out its
// construction. Each figure is followed at once by its baseline on the same connection.
void mede(Engine engine) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    Stopwatch g;
    const Dados d = prepara(db.conn(), hoje);
    bench::report(s("generate 10000 people, applications and interviews"), g.seconds());
    // The session borrows db's connection. Since db is declared first it is destroyed last, and
    // both windows are deleted before either goes.
    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.EmpresaID = d.empresa;

    auto* w = new TfrmColaboradoresProcessoSelecaoFinal(sessao, nullptr);
    w->show();   // the first list, as the window opens
    // The index serves three things at once: this label, the button id in rdgTipo and the value
    // cast to TipoLista. All three must keep the same order.
    const char* tipos[] = {"Candidato", "Colaborador", "Ambos", "Rejeitados"};
    for (int tipo = 0; tipo < 4; ++tipo) {
        // The choice is made before the clock starts, so only the direct call to FiltraCandidatos
        // is timed.
        test::controle<QButtonGroup>(w, "rdgTipo")->button(tipo)->setChecked(true);
        Stopwatch t;
        w->FiltraCandidatos();
        const double figura = t.seconds();
        recruitment::FiltroCandidatos f;
        f.EmpresaID = d.empresa;
        f.tipo = recruitment::TipoLista(tipo);
        int linhas = 0;
        const double base = leituraSimples(db.conn(), f, &linhas);
        bench::report(s("  list \"%1\": %2 rows")
                          .arg(s(tipos[tipo]))
                          .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsLista")->recordCount()),
                      figura, s("< 0.5 s"));
        benchFigura(qPrintable(s("Candidate list %1 10000 people").arg(s(tipos[tipo]))), engine, figura, base, 0.5, "<0.5 s");
    }
    {
        // The window's choices have to match the filter built below for the baseline: button 2 is
        // Ambos, and the specific criterion is d.criterio. If one side changes alone, the two
        // times cover different rows.
        test::controle<QButtonGroup>(w, "rdgTipo")->button(2)->setChecked(true);
        test::controle<QRadioButton>(w, "rbCriterioEspecifico")->setChecked(true);
        // The criterion is selected by the id stored with the entry, so the result does not depend
        // on how the list is sorted.
        test::controle<QComboBox>(w, "cbxCriterio")
            ->setCurrentIndex(test::controle<QComboBox>(w, "cbxCriterio")->findData(d.criterio));
        Stopwatch t;
        w->FiltraCandidatos();
        const double figura = t.seconds();
        recruitment::FiltroCandidatos f;
        f.EmpresaID = d.empresa;
        f.tipo = recruitment::TipoLista::Ambos;
        f.opcao = recruitment::OpcaoCriterio::CriterioEspecifico;
        f.CriterioAvaliacaoID = d.criterio;
        int linhas = 0;
        const double base = leituraSimples(db.conn(), f, &linhas);
        bench::report(s("  ranking of one criterion: %1 people")
                          .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsLista")->recordCount()),
                      figura, s("< 0.5 s"));
        benchFigura("Ranking of one criterion 10000 people", engine, figura, base, 0.5, "<0.5 s");
    }
    delete w;

    auto* cr = new TfrmCriterioAvaliacao(sessao, nullptr);
    cr->show();
    // The detail page follows the current record, so the prepared criterion is located first,
    // outside the timed part.
    test::controle<talvane::data::ClientDataSet>(cr, "cdsCA")->locate(s("CriterioAvaliacaoID"), d.criterio);
    Stopwatch t;
    // Changing the page is the only step timed; the window was built and shown before.
    test::controle<QTabWidget>(cr, "pgcPadrao")->setCurrentWidget(test::controle<QWidget>(cr, "tabDetalhe"));
    const double figura = t.seconds();
    Stopwatch b;
    // One query per item type, ten rows each for this criterion. The experiences below add ten
    // more, which makes the 30 items named in the figure.
    for (const char* tipo : {"C", "H"}) {
        data::SqlQuery q(&db.conn(), s("SELECT ch.CriterioAvaliacaoCHID, g.Descricao, ch.Peso FROM CriterioAvaliacaoCH ch "
                                       "JOIN GenericoCHA g ON g.GenericoCHAID = ch.GenericoCHAID "
                                       "WHERE ch.CriterioAvaliacaoID = :C AND g.Tipo = :T"));
        q.bind(s("C"), d.criterio).bind(s("T"), s(tipo));
        q.open();
    }
    {
        data::SqlQuery q(&db.conn(), s("SELECT be.CriterioAvaliacaoBEID, b.Experiencia, be.Peso FROM CriterioAvaliacaoBE be "
                                       "JOIN BaseExperiencia b ON b.BaseExperienciaID = be.BaseExperienciaID "
                                       "WHERE be.CriterioAvaliacaoID = :C"));
        q.bind(s("C"), d.criterio);
        q.open();
    }
    const double base = b.seconds();
    // The three counts come from the window's own data sets; 10 + 10 + 10 shows that the page had
    // really loaded its items when the figure was taken.
    bench::report(s("  criterion detail page: %1 + %2 + %3 items")
                      .arg(test::controle<talvane::data::ClientDataSet>(cr, "cdsC")->recordCount())
                      .arg(test::controle<talvane::data::ClientDataSet>(cr, "cdsH")->recordCount())
                      .arg(test::controle<talvane::data::ClientDataSet>(cr, "cdsE")->recordCount()),
                  figura, s("< 0.2 s"));
    benchFigura("Criterion detail page 30 items", engine, figura, base, 0.2, "<0.2 s");
    delete cr;
}

} // namespace

int main(int argc, char** argv) {
    return benchJanelas(argc, argv, [&](Engine e) { mede(e); }, true);
}
