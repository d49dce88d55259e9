// The company's talent bank on 10,000 people (5,000 employees and 5,000
// candidates with a CPF) and 20,000 users of the CV site in a throwaway
// MariaDB (TALVANE_TEST_MYSQL = "host port socket", started by
// scripts/run-bench as scripts/run-tests starts it), 5,000 of them matching a
// candidate's CPF:
//   - the first list: the window created and shown with its plain list (the
//     per-person facts, the web users of the candidates' CPFs, the criteria,
//     the people), target < 0.5 s; baseline: the people rows read alone;
//   - the ranking list of one criterion applied to 3,000 people ("Filtrar"),
//     target < 0.5 s; baseline: the people with an application of the
//     criterion read alone by a plain join.
// Both engines of the central database; PostgreSQL when TALVANE_BENCH_PG_SERVER is set.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "testdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

// Short form for the many literals; it reads them as UTF-8, which the accented texts need.
QString s(const char* t) { return QString::fromUtf8(t); }

// Turns a number into text shaped like a CPF: 4321 gives 000.004.321-53, the last pair being 4321
// % 97. Numbers below 1,000,000,000 give different texts, so equal texts mean equal numbers; the
// last pair is not worked out as real check digits.
QString cpf(int i) {
    return s("%1.%2.%3-%4").arg(i / 1000000 % 1000, 3, 10, QLatin1Char('0')).arg(i / 1000 % 1000, 3, 10, QLatin1Char('0'))
        .arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 97, 2, 10, QLatin1Char('0'));
}

// The CV site's user table with 20,000 users; the first 5,000 carry the
// candidates' CPFs (every fifth of them not looking for a job).
class BancoWebBench {
public:
    // Three parts are required, because the constructor takes the third one, the socket, without
    // testing for it.
    static bool disponivel() { return qEnvironmentVariable("TALVANE_TEST_MYSQL").split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 3; }

    // The administration connection creates and fills a database of its own; the client connection
    // is then set up on that database for the window. Call it only when disponivel() is true.
    BancoWebBench() {
        const QStringList p = qEnvironmentVariable("TALVANE_TEST_MYSQL").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The process number in the name keeps two benches on the same server apart.
        banco_ = s("bench_web_%1").arg(QCoreApplication::applicationPid());
        cfg_ = data::ConnectionSettings(Engine::MySQL);
        cfg_.database = s("mysql");
        cfg_.host = s("localhost");
        cfg_.user = s("root");
        cfg_.options = s("UNIX_SOCKET=") + p[2];
        adm_ = std::make_unique<data::SqlConnection>(s("benchwebadm"));
        adm_->setSettings(cfg_);
        adm_->open();
        // Clears what an earlier process with the same number may have left behind.
        adm_->execute(s("DROP DATABASE IF EXISTS %1").arg(banco_));
        adm_->execute(s("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(banco_));
        // The connection was opened on the server's own `mysql` database; from here on unqualified
        // table names mean the new one.
        adm_->execute(s("USE %1").arg(banco_));
        adm_->execute(s("CREATE TABLE usuario (idUsuario INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(45), email VARCHAR(45), "
                        "cpf VARCHAR(20), curriculumDisponivel SMALLINT NOT NULL DEFAULT 0, EmpresaID INT NULL, "
                        "dataCadastro TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP)"));
        // 20 statements of 1,000 rows each, far fewer round trips than one insert per user.
        for (int ini = 0; ini < 20000; ini += 1000) {
            QStringList linhas;
            for (int i = ini; i < ini + 1000; ++i) {
                // Users 0 to 4999 get the numbers that prepara gives the candidates. The others
                // use 905000 to 919999, which no candidate has, so exactly 5,000 match.
                const QString c = i < 5000 ? cpf(i) : cpf(900000 + i);
                // The CPF is stored with a blank on each side, so it equals the candidate's text
                // only once trimmed. The last flag is 1 for users 0, 5, 10 up to 4995, which makes
                // 1,000, and 0 for the rest.
                linhas << s("('Usuário %1', 'u%1@exemplo.com', ' %2 ', %3, NULL)").arg(i).arg(c).arg(i < 5000 && i % 5 == 0 ? 1 : 0);
            }
            adm_->execute(s("INSERT INTO usuario (nome, email, cpf, curriculumDisponivel, EmpresaID) VALUES ") +
                          linhas.join(s(", ")));
        }
        // The same settings are reused with only the database changed. The client connection is
        // not opened here.
        cfg_.database = banco_;
        cliente_ = std::make_unique<data::SqlConnection>(s("benchweb"));
        cliente_->setSettings(cfg_);
    }
    ~BancoWebBench() {
        // The client is closed before its database is dropped. Exceptions stop here, because one
        // that leaves a destructor ends the program.
        try {
            cliente_->forceClose();
            adm_->execute(s("DROP DATABASE IF EXISTS %1").arg(banco_));
            adm_->forceClose();
        } catch (...) {
        }
    }
    data::SqlConnection& cliente() { return *cliente_; }

private:
    QString banco_;
    data::ConnectionSettings cfg_;
    std::unique_ptr<data::SqlConnection> adm_, cliente_;
};

// The keys that the measurements need from the generated data.
struct Dados {
    int empresa = 0;
    int criterio = 0;
};

// Creates 5,000 employees, then 5,000 candidates with CPFs, one criterion and its applications.
// The company is made before the transaction opens; the rest is committed together.
Dados prepara(data::SqlConnection& c, const QDate& hoje) {
    Dados d;
    d.empresa = createBenchCompany(c, 5000, hoje).empresaId;
    data::Transaction tx(c);
    {
        // The number is padded to four digits so that sorting by name is also sorting by number;
        // the CPFs below rely on it.
        testdata::Lote l(c);
        for (int i = 0; i < 5000; ++i)
            l.add(testdata::pessoa(c, d.empresa).nome(s("Candidato %1").arg(i, 4, 10, QLatin1Char('0'))));
        l.fecha();
    }
    // Thanks to the padded names, entry i of this list is candidate i and receives cpf(i), the CPF
    // of web user i.
    const std::vector<qint64> candidatos = testdata::chaves(
        c, s("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E AND Nome LIKE 'Candidato %' ORDER BY Nome"),
        {{s("E"), d.empresa}});
    {
        testdata::Lote l(c);
        for (size_t i = 0; i < candidatos.size(); ++i) l.add(testdata::documento(c, candidatos[i]).cpf(cpf(int(i))));
        l.fecha();
    }
    const int familia = int(testdata::familia(c, d.empresa).nome(s("Recrutamento")).cria());
    const int funcao = int(testdata::funcao(c, d.empresa, familia).nome(s("Atendente")).cria());
    // The two shares, 40 and 60, add up to 100. The rows that follow give the criterion one entry
    // of each kind, so neither share is left without content.
    d.criterio = int(testdata::linha(c, s("CriterioAvaliacao")).com(s("EmpresaID"), d.empresa).com(s("Titulo"), s("Atendimento"))
                         .com(s("Habilidades"), 40).com(s("Experiencias"), 60).com(s("AreaAtividadeID"), funcao).cria());
    const int g = int(testdata::linha(c, s("GenericoCHA")).com(s("EmpresaID"), d.empresa).com(s("Descricao"), s("Excel"))
                          .com(s("Tipo"), s("C")).cria());
    testdata::linha(c, s("CriterioAvaliacaoCH")).com(s("CriterioAvaliacaoID"), d.criterio).com(s("GenericoCHAID"), g)
        .com(s("Peso"), 5).cria();
    const int b = int(testdata::linha(c, s("BaseExperiencia")).com(s("EmpresaID"), d.empresa).com(s("Experiencia"), s("Vendas")).cria());
    testdata::linha(c, s("CriterioAvaliacaoBE")).com(s("CriterioAvaliacaoID"), d.criterio).com(s("BaseExperienciaID"), b)
        .com(s("Peso"), 5).cria();
    // The criterion applied to 3,000 people (candidates and employees), twice to a third of them.
    const std::vector<qint64> todos = testdata::chaves(
        c, s("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"), {{s("E"), d.empresa}});
    testdata::Lote apl(c);
    const QDateTime quando(hoje.addDays(-10), QTime(10, 0));
    // Every third person is taken: with 10,000 people the indexes 0, 3 up to 9999 make 3,334
    // people.
    for (size_t i = 0; i < todos.size(); i += 3) {
        // Indexes divisible by 9 get a second application, 1,112 of them, so 4,446 rows in all.
        // The score runs from 0.00 to 100.00 and differs between the two: index 9 gives 333 and
        // 344, that is 3.33 and 3.44.
        for (int k = 0; k < (i % 9 == 0 ? 2 : 1); ++k)
            apl.add(testdata::linha(c, s("CriterioAvaliacaoColaborador"))
                        .com(s("CriterioAvaliacaoID"), d.criterio)
                        .com(s("ColaboradorID"), todos[i])
                        .com(s("PontuacaoRanking"), double((i * 37 + size_t(k) * 11) % 10001) / 100.0)
                        .com(s("Validado"), true)
                        .com(s("DataCadastro"), quando)
                        .com(s("DataAtualizacao"), quando));
    }
    apl.fecha();
    tx.commit();
    return d;
}

// Reads one statement through a plain ClientDataSet and returns the seconds, with the row count in
// `linhas`. Using the same kind of dataset as the window leaves the window's own work as the
// difference.
double leSozinho(data::SqlConnection& c, const QString& sql, const QVariantMap& p, int* linhas) {
    Stopwatch t;
    data::ClientDataSet ds;
    ds.setConnection(&c);
    ds.setCommandText(sql);
    for (auto it = p.begin(); it != p.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
    *linhas = ds.recordCount();
    return t.seconds();
}

// `web` may be null when no MariaDB is there; the session then carries no web connection and the
// window is measured without it.
void mede(Engine engine, BancoWebBench* web) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    Stopwatch g;
    const Dados d = prepara(db.conn(), hoje);
    bench::report(s("generate 10000 people, 5000 CPFs and 3000 applications"), g.seconds());
    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.web = web ? &web->cliente() : nullptr;
    sessao.EmpresaID = d.empresa;

    {
        // The first list: created, shown and painted.
        Stopwatch t;
        auto* w = new TfrmColaboradoresProcessoSelecao(sessao, nullptr);
        // Clears a maximised state, so that resize decides the size and the painted area does not
        // depend on the screen.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1400, 800);
        w->show();
        QCoreApplication::processEvents();
        // Taken before the plain read below, so the baseline's time stays out of the figure. The
        // plain read comes second and may gain from pages the engine has already cached.
        const double figura = t.seconds();
        int linhas = 0;
        const double base = leSozinho(db.conn(), s("SELECT * FROM Colaborador WHERE EmpresaID = :E AND (Rejeitado IS NULL OR "
                                                   "Rejeitado = FALSE) ORDER BY Nome"),
                                      {{s("E"), d.empresa}}, &linhas);
        bench::report(s("  first list: %1 candidates shown of %2 people")
                          .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsC")->recordCount())
                          .arg(linhas),
                      figura, s("< 0.5 s"));
        benchFigura("Talent bank first list 10000 people 20000 web users", engine, figura, base, 0.5, "<0.5 s");

        // The ranking list of the criterion, with the type "Ambos".
        w->findChild<QAbstractButton*>(s("rbAmbos"))->click();
        // The type and the criterion are chosen before the clock starts, so the figure covers only
        // the filter itself.
        w->findChild<QAbstractButton*>(s("rbCriterioEspecifico"))->click();
        // The criterion is found by its key, not by its place in the list, which may hold other
        // entries.
        test::controle<QComboBox>(w, "cbxCriterio")
            ->setCurrentIndex(test::controle<QComboBox>(w, "cbxCriterio")->findData(d.criterio));
        Stopwatch r;
        // click() runs the connected code before it returns; processEvents then adds the painting
        // of the new list.
        test::controle<QPushButton>(w, "btnFiltrar")->click();
        QCoreApplication::processEvents();
        const double ranking = r.seconds();
        // The join gives one row per application, so a person with two appears twice: the baseline
        // reads 4,446 rows for 3,334 people.
        const double baseR = leSozinho(db.conn(), s("SELECT c.*, a.PontuacaoRanking FROM Colaborador c JOIN "
                                                    "CriterioAvaliacaoColaborador a ON a.ColaboradorID = c.ColaboradorID "
                                                    "WHERE c.EmpresaID = :E AND a.CriterioAvaliacaoID = :C"),
                                       {{s("E"), d.empresa}, {s("C"), d.criterio}}, &linhas);
        bench::report(s("  ranking of one criterion: %1 people")
                          .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsCAC")->recordCount()),
                      ranking, s("< 0.5 s"));
        benchFigura("Talent bank ranking of one criterion 10000 people", engine, ranking, baseR, 0.5, "<0.5 s");
        // The window goes before the session and the database it was created with, which are
        // locals of this function.
        delete w;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which reads the variable when it is constructed. A platform
    // already chosen outside is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Built once and shared by both engines, since the web rows do not depend on the central one.
    // Declared after `app`, it is destroyed first.
    std::unique_ptr<BancoWebBench> web;
    if (BancoWebBench::disponivel()) {
        web = std::make_unique<BancoWebBench>();
    } else {
        std::printf("no MariaDB (TALVANE_TEST_MYSQL unset: scripts/run-bench starts one): the web users are not read\n");
    }
    benchMotores([&](Engine e) { mede(e, web.get()); });
    return 0;
}
