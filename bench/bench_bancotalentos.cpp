// The talent-bank search ("Base de Dururodi") on 20,000 web users of the CV
// site in a throwaway MariaDB (started here as the tests start theirs, unless
// TALVANE_TEST_MYSQL names one), for a company of 10,000 people in the central
// database, 2,000 of whom share a CPF with a web user:
//   - opening the window (the company's CPFs, the central cities, the web
//     states and cities), no target;
//   - a search for a word in the five CV sections, and the same narrowed by
//     two professions, each from the click on "&Aplicar Filtro" to the rows
//     with their "Importado" tick, target < 0.5 s; baseline: the same
//     statement's rows read alone, without the window's dataset.
// Each figure is the median of five runs. The central database is measured on
// SQLite and, when TALVANE_BENCH_PG_SERVER is set, on PostgreSQL.

#include "benchdata.h"
#include "controle.h"
#include "webpeers.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "recruitment/bancotalentos/bancotalentos.h"
#include "recruitment/bancotalentos/ufrmBaseTalentos.h"
#include "recruitment/webdb.h"
#include "testdata.h"

#include <QApplication>
#include <QPushButton>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

// Short form for literals, read as UTF-8 because the search words carry accents.
QString s(const char* t) { return QString::fromUtf8(t); }

// The shared CPFs are the numbers 1 to kCpfsComuns, so kCpfsComuns must not exceed the other two
// counts or fewer people will match.
constexpr int kPessoas = 10000;
constexpr int kUsuarios = 20000;
constexpr int kCpfsComuns = 2000;

// Writes a number in the shape of a CPF: 1002001, the number of web user 2001, gives
// 001.002.001-88, the last pair being 1002001 % 97. Both databases use it, so the same number
// gives the same text on either side.
QString cpfDe(int i) {
    return s("%1.%2.%3-%4").arg(i / 1000000 % 1000, 3, 10, QLatin1Char('0')).arg(i / 1000 % 1000, 3, 10, QLatin1Char('0'))
        .arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 97, 2, 10, QLatin1Char('0'));
}

// ---- the throwaway MariaDB ---------------------------------------------------------------------

class ServidorWeb {
public:
    // Does nothing when a server is already named in the environment; iniciado_ then stays false
    // and the destructor leaves that server running.
    ServidorWeb() {
        if (!qEnvironmentVariable("TALVANE_TEST_MYSQL").isEmpty()) return;
        // A port from 50000 to 52999 drawn at random makes a clash with another bench on the same
        // machine unlikely.
        const int porta = 50000 + int(QRandomGenerator::global()->bounded(3000));
        QProcess p;
        p.start(s("bash"), {s(TALVANE_SOURCE_DIR "/scripts/mariadb-server"), s("start"), pasta_.path(), QString::number(porta)});
        // Waits up to a minute for the script, whose output line describes the running server.
        p.waitForFinished(60000);
        const QString saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        // Success needs both a zero exit code and a non-empty line. On failure the constructor
        // only reports; main sees that no server is available and ends the run.
        if (p.exitCode() != 0 || saida.isEmpty()) {
            std::fprintf(stderr, "MariaDB could not be started: %s\n", p.readAllStandardError().constData());
            return;
        }
        // The line is passed on through the same variable an outside server would use, so the rest
        // of the bench does not tell the two cases apart.
        qputenv("TALVANE_TEST_MYSQL", saida.toLocal8Bit());
        iniciado_ = true;
    }
    // The server is stopped in the destructor's body; the temporary folder is a member and is
    // deleted after it, so the server never loses its data folder while running.
    ~ServidorWeb() {
        if (!iniciado_) return;
        QProcess::execute(s("bash"), {s(TALVANE_SOURCE_DIR "/scripts/mariadb-server"), s("stop"), pasta_.path()});
    }

private:
    QTemporaryDir pasta_;
    bool iniciado_ = false;
};

// ---- the rows --------------------------------------------------------------------------------

const char* const kPalavras[] = {"vendas", "atendimento", "gestão", "equipe", "clientes", "relatórios", "planilhas",
                                 "projetos", "qualidade", "processos", "compras", "estoque", "finanças", "marketing",
                                 "suporte", "treinamento", "operação", "produção", "análise", "negociação"};

// Joins random words from kPalavras. The search word is not in that list, so a text contains it
// only when `comBusca` is set; it may then stand at any place, the end included.
QString frase(QRandomGenerator& g, int palavras, bool comBusca) {
    QStringList p;
    for (int i = 0; i < palavras; ++i) p << s(kPalavras[g.bounded(int(std::size(kPalavras)))]);
    if (comBusca) p.insert(g.bounded(p.size() + 1), s("logística"));
    return p.join(QLatin1Char(' '));
}

// Multi-row inserts of literal rows (the bench's own values, quoted).
class Insercao {
public:
    // Collects rows under one INSERT heading and sends them in groups. The connection is held by
    // reference and must outlive the object.
    Insercao(data::SqlConnection& c, QString cabeca) : c_(c), cabeca_(std::move(cabeca)) {}
    // Sends the last, incomplete group; without it, the rows after the last full thousand would be
    // lost.
    ~Insercao() { fecha(); }
    // Each value must already be SQL text: strings through t(), numbers through n(), or literals
    // such as NULL and DATE_SUB(...). Nothing is quoted here.
    void add(const QStringList& valores) {
        QStringList q;
        for (const QString& v : valores) q << v;
        linhas_ << QLatin1Char('(') + q.join(QLatin1Char(',')) + QLatin1Char(')');
        // 1,000 rows per statement saves round trips and keeps the statement's length bounded.
        if (linhas_.size() >= 1000) fecha();
    }
    void fecha() {
        // An INSERT without rows is not valid SQL. This also lets fecha() run again after
        // everything has been sent.
        if (linhas_.isEmpty()) return;
        c_.execute(cabeca_ + s(" VALUES ") + linhas_.join(QLatin1Char(',')));
        linhas_.clear();
    }

private:
    data::SqlConnection& c_;
    QString cabeca_;
    QStringList linhas_;
};

// Makes a quoted SQL string and doubles the quotes inside it: O'Neil becomes 'O''Neil'.
QString t(const QString& v) { return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), s("''")) + QLatin1Char('\''); }
QString n(int v) { return QString::number(v); }

// The CV site: 20 areas with 10 professions each, 27 states with 20 cities,
// and the web users, 95% with an objective, each with desired professions,
// two jobs, knowledge, courses and education; "logística" in about 2% of each
// section's texts.
void preparaWeb(data::SqlConnection& w) {
    // The fixed seed gives the same rows on each run, so figures can be compared. One more draw
    // anywhere shifts all the values after it.
    QRandomGenerator g(11);
    {
        // The inner block ends before the users are built, so its four lists are sent first: 20
        // areas, 200 professions, 27 states and 540 cities.
        Insercao a(w, s("INSERT INTO area (idArea, Area)"));
        Insercao p(w, s("INSERT INTO profissao (idProfissao, Profissao, idArea)"));
        // Profession keys are (area - 1) * 10 + k: 12 is the second of area 2 and 57 the seventh
        // of area 6, the two that the narrowed search asks for.
        for (int i = 1; i <= 20; ++i) {
            a.add({n(i), t(s("Área %1").arg(i))});
            for (int k = 1; k <= 10; ++k) p.add({n((i - 1) * 10 + k), t(s("Profissão %1-%2").arg(i).arg(k)), n(i)});
        }
        Insercao e(w, s("INSERT INTO estado (idEstado, nome)"));
        Insercao c(w, s("INSERT INTO cidade (idCidade, nome, idEstado)"));
        // City keys are state * 100 + k, so state 3 has 301 to 320. The users below work out their
        // city with the same rule and always get one of their own state.
        for (int i = 1; i <= 27; ++i) {
            e.add({n(i), t(s("Estado %1").arg(i))});
            for (int k = 1; k <= 20; ++k) c.add({n(i * 100 + k), t(s("Cidade %1-%2").arg(i).arg(k)), n(i)});
        }
    }
    Insercao u(w, s("INSERT INTO usuario (idUsuario, nome, sobreNome, email, telefone, celular, cpf, sexo, "
                    "dataNascimento, idEstado, idCidade, EmpresaID, curriculumDisponivel, dataCadastro, foto)"));
    Insercao o(w, s("INSERT INTO objetivoprofissional (Objetivo, PerfilProfissional, idUsuario)"));
    Insercao up(w, s("INSERT INTO usuario_profissao (idUsuario, idProfissao)"));
    Insercao tr(w, s("INSERT INTO trajetoriaprofissional (idTrajetoria, empresa, inicio, termino, descricao, idUsuario)"));
    Insercao tp(w, s("INSERT INTO trajetoria_profissao (idProfissao, idUsuario, idTrajetoria)"));
    Insercao k(w, s("INSERT INTO conhecimentoprofissional (conhecimento, idUsuario)"));
    Insercao c(w, s("INSERT INTO treinamentorealizado (instituicao, nome, carga_horaria, ano_realizado, idUsuario)"));
    Insercao f(w, s("INSERT INTO formacaoacademica (nome, nivel, ano, atuacao, idUsuario)"));
    // One running key for all jobs, since trajetoria_profissao refers to it; two per user bring it
    // to 40,000.
    int trajetoria = 0;
    for (int i = 1; i <= kUsuarios; ++i) {
        const int estado = 1 + g.bounded(27);
        // Most CVs belong to no company; some to a company (keys 1 and 2), some recent.
        const int tipo = g.bounded(10);
        // Values 0 to 6 give NULL, 7 and 8 company 1, and 9 company 2: about 70, 20 and 10
        // percent.
        const QString empresa = tipo < 7 ? s("NULL") : n(tipo < 9 ? 1 : 2);
        const int dias = g.bounded(400);
        // Users above 2000 take their CPF from 1,000,000 + i, outside the 1 to 10,000 of the
        // company's people, so only the first 2,000 match. Some phones are left empty and about
        // one birth date in eight is a fixed 1500-01-01. Days stop at 28, so every drawn month has
        // them.
        u.add({n(i), t(s("Nome%1").arg(i)), t(s("Sobrenome%1").arg(g.bounded(500))), t(s("u%1@exemplo.com").arg(i)),
               g.bounded(5) == 0 ? s("''") : t(s("11 5555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))),
               t(s("11 99999-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))),
               t(i <= kCpfsComuns ? cpfDe(i) : cpfDe(1000000 + i)), t(g.bounded(2) ? s("Feminino") : s("Masculino")),
               g.bounded(8) == 0 ? s("'1500-01-01'") : t(QDate(1960 + g.bounded(45), 1 + g.bounded(12), 1 + g.bounded(28)).toString(Qt::ISODate)),
               n(estado), n(estado * 100 + 1 + g.bounded(20)), empresa, n(g.bounded(10) == 0 ? 1 : 0),
               s("DATE_SUB(NOW(), INTERVAL %1 DAY)").arg(dias), s("NULL")});
        // One user in twenty gets no objective row at all. Each text draws its own one in fifty
        // for the search word, so a user may match in several sections or in none.
        if (g.bounded(20) != 0)
            o.add({t(frase(g, 4, g.bounded(50) == 0)), t(frase(g, 12, g.bounded(50) == 0)), n(i)});
        // Both draws can hit the same profession; the second row is then left out, so no pair of
        // user and profession is repeated.
        const int p1 = 1 + g.bounded(200), p2 = 1 + g.bounded(200);
        up.add({n(i), n(p1)});
        if (p2 != p1) up.add({n(i), n(p2)});
        for (int j = 0; j < 2; ++j) {
            ++trajetoria;
            tr.add({n(trajetoria), t(s("Empresa %1").arg(g.bounded(3000))), s("'2015-01-01'"),
                    j == 0 ? s("'1500-01-01'") : s("'2014-12-31'"), t(frase(g, 15, g.bounded(50) == 0)), n(i)});
            // The first job carries the user's first desired profession, the second any of the
            // 200, so the two profession tables agree only in part.
            tp.add({n(j == 0 ? p1 : 1 + g.bounded(200)), n(i), n(trajetoria)});
        }
        k.add({t(frase(g, 10, g.bounded(50) == 0)), n(i)});
        c.add({t(s("Instituto %1").arg(g.bounded(300))), t(frase(g, 3, g.bounded(50) == 0)), s("'40 horas'"), s("'2019'"), n(i)});
        f.add({t(s("Faculdade %1").arg(g.bounded(300))), s("'Superior'"), n(1990 + g.bounded(30)), t(frase(g, 3, g.bounded(50) == 0)), n(i)});
    }
}

// The company: 10,000 people, each with a document row and a CPF.
int preparaCentral(data::SqlConnection& c) {
    // The company's key is not assumed but returned to the caller, which puts it in the session.
    const int empresa = int(testdata::empresa(c).nome(s("Empresa Bench")).cria());
    data::Transaction tx(c);
    {
        testdata::Lote l(c);
        for (int i = 0; i < kPessoas; ++i) l.add(testdata::pessoa(c, empresa).nome(s("Pessoa %1").arg(i, 5, 10, QLatin1Char('0'))));
        l.fecha();
    }
    // Read back in key order, because the documents below need the keys of the new people.
    const std::vector<qint64> pessoas = testdata::chaves(
        c, s("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"), {{s("E"), empresa}});
    testdata::Lote d(c);
    // The numbers start at 1, as the web users' keys do: the first 2,000 people share their CPFs
    // with web users 1 to 2000.
    for (size_t i = 0; i < pessoas.size(); ++i)
        d.add(testdata::documento(c, pessoas[i]).cpf(cpfDe(int(i) + 1)));
    d.fecha();
    tx.commit();
    return empresa;
}

// For one central engine: creates the company, times five openings of the window, then runs each
// search five times on the last window opened. The web database is the same for both engines.
void mede(Engine engine, test::BancoWebTeste& web) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    Stopwatch g;
    const int empresa = preparaCentral(db.conn());
    bench::report(s("generate 10000 people with their CPFs"), g.seconds());

    // Connection and session are declared before the window, so they outlive it.
    data::SqlConnection conexaoWeb(s("sqlConnMySQL_bench"));
    conexaoWeb.setSettings(web.cliente());
    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.web = &conexaoWeb;
    sessao.EmpresaID = empresa;

    std::vector<double> aberturas;
    std::unique_ptr<TfrmBaseTalentos> w;
    for (int r = 0; r < 5; ++r) {
        Stopwatch t;
        // The new window is built before reset() deletes the old one, so from the second run on
        // the time also includes destroying its predecessor.
        w.reset(new TfrmBaseTalentos(sessao, nullptr));
        aberturas.push_back(t.seconds());
    }
    // The unique_ptr owns the window; if closing deleted it as well, it would be freed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    bench::report(s("  open the window (10000 CPFs, cities, web states and cities)"), mediana(aberturas));
    // Opening has no baseline and no target, hence -1, 0 and the dash.
    benchFigura("Talent-bank window opening 10000 people", engine, mediana(aberturas), -1, 0, "-");

    // The name serves both as report text and as the figure's name. The profession pairs, key and
    // text, must agree with what preparaWeb wrote.
    struct Busca { const char* nome; QList<std::pair<int, QString>> profissoes; };
    for (const Busca& b : {Busca{"Talent-bank search word in 5 sections 20000 web users", {}},
                           Busca{"Talent-bank search word and 2 professions 20000 web users",
                                 {{12, s("Profissão 2-2")}, {57, s("Profissão 6-7")}}}}) {
        // Set for each search, also with the empty list of the first one, so the filter does not
        // depend on the search before it.
        w->AtualizaListaAreas(b.profissoes);
        test::controle<QLineEdit>(w, "edtBuscar")->setText(s("logística"));
        std::vector<double> figuras, bases;
        int linhas = 0, importados = 0, linhasBase = 0;
        for (int r = 0; r < 5; ++r) {
            // Called ahead of the clock, so each run begins from the same state and its cost stays
            // out of the figure.
            w->FechaTudo();
            Stopwatch t;
            test::controle<QPushButton>(w, "btnFiltro")->click();
            QApplication::processEvents();
            figuras.push_back(t.seconds());
            // Counting rows and ticks happens after the time is taken. Both counts are set anew in
            // each run, so the report shows those of the last one.
            linhas = test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")->recordCount();
            importados = 0;
            for (int i = 0; i < linhas; ++i)
                if (test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")
                        ->valueAt(i, test::controle<talvane::data::ClientDataSet>(w, "cdsCandidato")
                                         ->fieldByName(s("Importado"))
                                         .index())
                        .toBool())
                    ++importados;

            QVariantMap p;
            // Built from the window's own filter and the same company, and before the second clock
            // starts, so the baseline is charged only for running the statement.
            const QString sql = recruitment::sqlBuscaTalentos(w->filtro(), sessao.EmpresaID, &p);
            Stopwatch tb;
            recruitment::BancoWeb(conexaoWeb).executa([&](data::SqlConnection& c) {
                data::SqlQuery q(&c, sql);
                for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
                q.open();
                // Zeroed inside the callback, so the count would still be right if the callback
                // were run more than once.
                linhasBase = 0;
                // Every row is walked, so the baseline includes fetching the result and not just
                // opening it.
                for (q.first(); !q.eof(); q.next()) ++linhasBase;
            });
            bases.push_back(tb.seconds());
        }
        bench::report(s("  %1: %2 rows (%3 imported; statement alone %4 rows)").arg(s(b.nome)).arg(linhas).arg(importados)
                          .arg(linhasBase),
                      mediana(figuras), s("< 0.5 s"));
        // The median keeps one slow run out of five, such as the first with cold caches, from
        // deciding the figure.
        benchFigura(b.nome, engine, mediana(figuras), mediana(bases), 0.5, "<0.5 s");
    }
    w.reset();
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, which is when Qt reads it; a platform chosen outside
    // is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Declared before `web`, so it is destroyed after it: the test database is finished with
    // before the server stops.
    ServidorWeb servidor;
    // Asked only after ServidorWeb had its chance to set the variable. Without a server nothing
    // here can be measured, so the program ends with 1.
    if (!test::BancoWebTeste::disponivel()) {
        std::printf("no MariaDB: the talent-bank search is not measured\n");
        return 1;
    }
    test::BancoWebTeste web;
    Stopwatch g;
    // Filled once, outside the loop over the engines, because only the central database changes
    // between them.
    preparaWeb(web.root());
    bench::report(s("generate 20000 web users with their CV sections"), g.seconds());
    // Refreshes the table statistics after the bulk inserts, so the server plans the searches with
    // the real row counts.
    web.root().execute(s("ANALYZE TABLE usuario, objetivoprofissional, usuario_profissao, trajetoriaprofissional, "
                         "trajetoria_profissao, conhecimentoprofissional, treinamentorealizado, formacaoacademica"));
    benchMotores([&](Engine e) { mede(e, web); });
    return 0;
}
