#include "webpeers.h"

#include "core/data/sqlquery.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <signal.h>
#include <thread>
#include <vector>

namespace talvane::test {

namespace {

QStringList partes(const char* env) { return qEnvironmentVariable(env).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The CV site's tables, with the columns the client reads or writes.
const char* const kTabelas[] = {
    R"(CREATE TABLE usuario (
        idUsuario INT AUTO_INCREMENT PRIMARY KEY, idEstado INT NULL, idCidade INT NULL,
        nome VARCHAR(45), sobreNome VARCHAR(45), email VARCHAR(45), skype VARCHAR(45) NULL, msn VARCHAR(45) NULL,
        telefone VARCHAR(20), celular VARCHAR(20), senha VARCHAR(40), endereco VARCHAR(80), bairro VARCHAR(40),
        cep VARCHAR(15), dataNascimento DATE NULL, necessidadesEspeciais VARCHAR(11), sexo VARCHAR(12),
        cpf VARCHAR(20), foto VARCHAR(50) NULL, trabalharNasAreas SMALLINT NULL, trabalharOutraCidade SMALLINT NULL,
        viajarPelaEmpresa SMALLINT NULL, serInformado SMALLINT NULL, empresaAberta SMALLINT NULL,
        curriculumDisponivel SMALLINT NOT NULL DEFAULT 0, pretencaoSalarial VARCHAR(45) NULL, indicadoPor VARCHAR(30),
        dataCadastro TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP, EmpresaID INT NULL, validado SMALLINT NULL,
        favorito SMALLINT NULL, obs TEXT NULL, qtdEnvioEmail INT NOT NULL DEFAULT 0, Enviar SMALLINT NOT NULL DEFAULT 0,
        ultimoEnvio TIMESTAMP NULL, AtualizaColaborador SMALLINT NULL, LinkVerificacao VARCHAR(200) NULL,
        LinkExpiracao DATE NULL, EmpresaIDSolicitante INT NULL, TipoSistema VARCHAR(2) NULL,
        Senha_Primeiro_Acesso VARCHAR(7) NULL, Atualizar SMALLINT NULL))",
    "CREATE TABLE usuarioEmpresa (idUsuario INT NOT NULL, EmpresaID INT NOT NULL)",
    "CREATE TABLE objetivoprofissional (idObjetivoProfissional INT AUTO_INCREMENT PRIMARY KEY, Objetivo VARCHAR(250), "
    "PerfilProfissional TEXT, idUsuario INT)",
    "CREATE TABLE usuario_profissao (idUsuario INT, idProfissao INT)",
    "CREATE TABLE trajetoriaprofissional (idTrajetoria INT AUTO_INCREMENT PRIMARY KEY, empresa VARCHAR(45), inicio DATE, "
    "termino DATE, descricao TEXT, idUsuario INT)",
    "CREATE TABLE trajetoria_profissao (idTrajetoriaProfissao INT AUTO_INCREMENT PRIMARY KEY, idProfissao INT, "
    "idUsuario INT, idTrajetoria INT)",
    "CREATE TABLE profissao (idProfissao INT AUTO_INCREMENT PRIMARY KEY, Profissao VARCHAR(75), idArea INT)",
    "CREATE TABLE area (idArea INT AUTO_INCREMENT PRIMARY KEY, Area VARCHAR(55))",
    "CREATE TABLE conhecimentoprofissional (idConhecimento INT AUTO_INCREMENT PRIMARY KEY, conhecimento TEXT, idUsuario INT)",
    "CREATE TABLE treinamentorealizado (idTreinamento INT AUTO_INCREMENT PRIMARY KEY, instituicao VARCHAR(55), "
    "nome VARCHAR(55), carga_horaria VARCHAR(30), ano_realizado VARCHAR(30), idUsuario INT)",
    "CREATE TABLE formacaoacademica (idFormacao INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(45), nivel VARCHAR(45), "
    "ano INT(11), atuacao VARCHAR(120), idUsuario INT)",
    "CREATE TABLE estado (idEstado INT PRIMARY KEY, nome VARCHAR(40))",
    "CREATE TABLE cidade (idCidade INT PRIMARY KEY, nome VARCHAR(50), idEstado INT)",
    "CREATE TABLE apr (idApr INT AUTO_INCREMENT PRIMARY KEY, idUsuario INT, A INT, C INT, R INT, E INT, "
    "data_realizado DATE, resumo_geral TEXT, estilo_lideranca TEXT, motivadores TEXT, produzir_melhor TEXT, "
    "aspectos_risco TEXT, informacoes TEXT, estilo_descisao TEXT)",
    "CREATE TABLE apr_arquivo (idApr_arquivo INT AUTO_INCREMENT PRIMARY KEY, idApr INT, Arquivo VARCHAR(140), "
    "Tipo VARCHAR(80), Liberado INT)",
};

std::atomic<int> contador{0};

} // namespace

bool servidoresExigidos() { return !qEnvironmentVariableIsEmpty("TALVANE_TEST_SERVERS"); }

namespace {

// Empty when the web server answers; else why not. A server just started on a
// busy machine may be slow to take its first connection, so it is given a
// while before it counts as missing.
QString faltaBancoWeb() {
    const QStringList p = partes("TALVANE_TEST_MYSQL");
    if (p.size() != 3)
        return QStringLiteral("no MariaDB test server (TALVANE_TEST_MYSQL unset: scripts/run-tests starts one)");
    data::ConnectionSettings adm(data::Engine::MySQL);
    adm.database = QStringLiteral("mysql");
    adm.host = QStringLiteral("localhost");
    adm.user = QStringLiteral("root");
    adm.options = QStringLiteral("UNIX_SOCKET=") + p[2];
    QString erro;
    QElapsedTimer relogio;
    relogio.start();
    do {
        try {
            data::SqlConnection c(QStringLiteral("websonda_%1").arg(QCoreApplication::applicationPid()));
            c.setSettings(adm);
            c.open();
            c.scalar(QStringLiteral("SELECT 1"));
            c.forceClose();
            return {};
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        QThread::msleep(500);
    } while (relogio.elapsed() < 60000);
    return QStringLiteral("the MariaDB test server %1 does not answer: %2")
        .arg(qEnvironmentVariable("TALVANE_TEST_MYSQL"), erro);
}

} // namespace

bool BancoWebTeste::disponivel() { return motivoIndisponivel().isEmpty(); }

QString BancoWebTeste::motivoIndisponivel() {
    static const QString motivo = faltaBancoWeb();
    return motivo;
}

namespace {

// The root login on the web server's socket, as the fixture uses it.
data::ConnectionSettings administrador(const QString& banco) {
    data::ConnectionSettings adm(data::Engine::MySQL);
    adm.database = banco;
    adm.host = QStringLiteral("localhost");
    adm.user = QStringLiteral("root");
    adm.options = QStringLiteral("UNIX_SOCKET=") + partes("TALVANE_TEST_MYSQL").value(2);
    return adm;
}

// The statements that make the database `banco` of a test and its client's
// account `conta`: what the client may read and write, nothing more.
QStringList criacao(const QString& banco, const QString& conta) {
    QStringList sql{QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(banco)};
    for (const char* t : kTabelas) {
        QString c = QString::fromUtf8(t);
        c.replace(QRegularExpression(QStringLiteral("^CREATE TABLE ")), QStringLiteral("CREATE TABLE %1.").arg(banco));
        sql << c;
    }
    const QString u = QStringLiteral("'%1'@'%'").arg(conta);
    sql << QStringLiteral("CREATE USER %1 IDENTIFIED BY 'senha-web'").arg(u);
    for (const char* t : {"usuario", "usuarioEmpresa", "objetivoprofissional", "usuario_profissao",
                          "trajetoriaprofissional", "trajetoria_profissao", "profissao", "area",
                          "conhecimentoprofissional", "treinamentorealizado", "formacaoacademica", "estado", "cidade",
                          "apr", "apr_arquivo"})
        sql << QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(banco, QLatin1String(t), u);
    sql << QStringLiteral("GRANT INSERT, UPDATE (validado, favorito, obs, Enviar, AtualizaColaborador, "
                          "LinkExpiracao, EmpresaIDSolicitante, LinkVerificacao, TipoSistema, Atualizar, senha) "
                          "ON %1.usuario TO %2").arg(banco, u);
    for (const char* t : {"apr", "apr_arquivo"})
        sql << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1.%2 TO %3").arg(banco, QLatin1String(t), u);
    return sql;
}

QStringList remocao(const QString& banco, const QString& conta) {
    return {QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta),
            QStringLiteral("DROP DATABASE IF EXISTS %1").arg(banco)};
}

// The server work around the tests' web databases, off the tests' path: a
// few threads, each with one root session for the whole process. While a test
// runs, the databases of the next ones are made and the one of the test
// before is dropped (the server makes a database's 15 tables in about half a
// second, and takes sessions side by side); a test waits only when its
// database is not ready yet. Every test still gets a new database and a new
// account of its own, made from nothing and used by nobody before it.
class ServidorWeb {
public:
    static ServidorWeb& instancia() {
        // Never destroyed: the end of the application ends the threads.
        static ServidorWeb* s = new ServidorWeb;
        return *s;
    }

    // The suffix of a new database web_<suffix> with its account tw_<suffix>;
    // the next ones are asked for ahead.
    QString novo() {
        std::shared_ptr<Pronto> p;
        {
            std::lock_guard<std::mutex> l(m_);
            if (adiante_.empty()) adiante_.push_back(pede());
            p = adiante_.front();
            adiante_.pop_front();
            while (!terminado_ && adiante_.size() < kAdiante) adiante_.push_back(pede());
        }
        const QString erro = p->resultado.get();
        if (!erro.isEmpty()) {
            descarta(p->sufixo);
            throw data::DatabaseError(erro);
        }
        return p->sufixo;
    }

    // Drops the database and the account of `sufixo`, off the tests' path.
    void descarta(const QString& sufixo) {
        std::lock_guard<std::mutex> l(m_);
        if (terminado_) return;   // left to the next process (sobras)
        remocoes_.push_back(sufixo);
        cv_.notify_one();
    }

private:
    static constexpr std::size_t kAdiante = 2;   // databases made ahead
    static constexpr int kSessoes = 3;

    struct Pronto {
        QString sufixo;
        std::shared_future<QString> resultado;   // empty: made; else the server's error
    };

    ServidorWeb() {
        for (int i = 0; i < kSessoes; ++i) threads_.emplace_back([this, i] { laco(i); });
        qAddPostRoutine([] { instancia().termina(); });
    }

    // Called with m_ held.
    std::shared_ptr<Pronto> pede() {
        auto p = std::make_shared<Pronto>();
        p->sufixo = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(contador++);
        auto promessa = std::make_shared<std::promise<QString>>();
        p->resultado = promessa->get_future().share();
        criacoes_.push_back({p->sufixo, promessa});
        cv_.notify_one();
        return p;
    }

    static QString executa(QSqlDatabase& d, const QStringList& sql) {
        QSqlQuery q(d);
        for (const QString& s : sql)
            if (!q.exec(s)) return q.lastError().text() + QStringLiteral(" (") + s + QLatin1Char(')');
        return {};
    }

    void laco(int i) {
        const QString nome = QStringLiteral("webservidor_%1").arg(i);
        {
            const data::ConnectionSettings adm = administrador(QStringLiteral("mysql"));
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            d.setDatabaseName(adm.database);
            d.setHostName(adm.host);
            d.setUserName(adm.user);
            d.setConnectOptions(adm.options + QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=60"));
            // What ended processes left is looked for by one session, and
            // dropped when there is nothing else to do.
            bool procurou = i != 0;
            QStringList sobras;
            for (;;) {
                std::pair<QString, std::shared_ptr<std::promise<QString>>> criar;
                QString remover;
                {
                    std::unique_lock<std::mutex> l(m_);
                    cv_.wait(l, [&] {
                        return fim_ || !criacoes_.empty() || !remocoes_.empty() || !procurou || !sobras.isEmpty();
                    });
                    if (fim_) break;
                    if (!criacoes_.empty()) {
                        criar = std::move(criacoes_.front());
                        criacoes_.pop_front();
                    } else if (!remocoes_.empty()) {
                        remover = remocoes_.front();
                        remocoes_.pop_front();
                    }
                }
                // A lost session is opened again for the next task.
                if (!d.isOpen() && !d.open()) {
                    if (criar.second) criar.second->set_value(d.lastError().text());
                    QThread::msleep(100);
                    continue;
                }
                if (criar.second) {
                    const QString erro = executa(d, criacao(QStringLiteral("web_") + criar.first,
                                                            QStringLiteral("tw_") + criar.first));
                    criar.second->set_value(erro);
                } else if (!remover.isEmpty()) {
                    executa(d, remocao(QStringLiteral("web_") + remover, QStringLiteral("tw_") + remover));
                } else if (!procurou) {
                    sobras = sobrasDe(d);
                    procurou = true;
                } else {
                    const QString s = sobras.takeFirst();
                    executa(d, remocao(QStringLiteral("web_") + s, QStringLiteral("tw_") + s));
                }
            }
            d.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // At the end of the application: the databases made ahead and the drops
    // not yet started are left to the next process (sobrasDe), so the end of
    // a test binary waits at most for the statements under way.
    void termina() {
        std::vector<std::shared_ptr<std::promise<QString>>> abandonadas;
        {
            std::lock_guard<std::mutex> l(m_);
            terminado_ = fim_ = true;
            for (auto& c : criacoes_) abandonadas.push_back(c.second);
            criacoes_.clear();
            remocoes_.clear();
            cv_.notify_all();
        }
        for (auto& p : abandonadas) p->set_value(QStringLiteral("the web test server was closed"));
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

    // The suffixes of the databases and accounts of this server's test
    // processes that have ended, which their process left behind (see
    // termina); a process that died leaves its own there too.
    static QStringList sobrasDe(QSqlDatabase& d) {
        QSet<QString> sufixos;
        QSqlQuery q(d);
        const auto junta = [&](const QString& sql, const QString& prefixo) {
            if (!q.exec(sql)) return;
            while (q.next()) {
                const QString n = q.value(0).toString();
                if (!n.startsWith(prefixo)) continue;
                const QString sufixo = n.mid(prefixo.size());
                bool ok = false;
                const qint64 pid = sufixo.section(QLatin1Char('_'), 0, 0).toLongLong(&ok);
                if (ok && pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 &&
                    errno == ESRCH)
                    sufixos.insert(sufixo);
            }
        };
        junta(QStringLiteral("SHOW DATABASES LIKE 'web\\_%'"), QStringLiteral("web_"));
        junta(QStringLiteral("SELECT User FROM mysql.user WHERE User LIKE 'tw\\_%'"), QStringLiteral("tw_"));
        return QStringList(sufixos.begin(), sufixos.end());
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::pair<QString, std::shared_ptr<std::promise<QString>>>> criacoes_;
    std::deque<QString> remocoes_;
    std::deque<std::shared_ptr<Pronto>> adiante_;
    bool fim_ = false, terminado_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

BancoWebTeste::BancoWebTeste() {
    const QStringList p = partes("TALVANE_TEST_MYSQL");
    const QString sufixo = ServidorWeb::instancia().novo();
    banco_ = QStringLiteral("web_") + sufixo;
    conta_ = QStringLiteral("tw_") + sufixo;

    root_ = std::make_unique<data::SqlConnection>(QStringLiteral("webadm_") + sufixo);
    root_->setSettings(administrador(banco_));
    root_->open();

    cliente_ = data::ConnectionSettings(data::Engine::MySQL);
    cliente_.database = banco_;
    cliente_.host = p[0];
    cliente_.port = p[1].toInt();
    cliente_.user = conta_;
    cliente_.password = QStringLiteral("senha-web");
}

BancoWebTeste::~BancoWebTeste() {
    try {
        root_->forceClose();
    } catch (...) {
    }
    ServidorWeb::instancia().descarta(banco_.mid(4));
}

int BancoWebTeste::usuario(const QString& nome, const QVariant& empresaID, int diasAtras, int disponivel,
                           const QString& hora) {
    data::SqlQuery q(root_.get(),
                     QStringLiteral("INSERT INTO usuario (nome, sobreNome, email, cpf, EmpresaID, curriculumDisponivel, "
                                    "dataCadastro, dataNascimento) VALUES (:n, 'Teste', :e, '', :emp, :d, "
                                    "TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL :dias DAY), :hora), '1500-01-01')"));
    q.bind(QStringLiteral("n"), nome)
        .bind(QStringLiteral("e"), nome.toLower() + QStringLiteral("@exemplo.com"))
        .bind(QStringLiteral("emp"), empresaID)
        .bind(QStringLiteral("d"), disponivel)
        .bind(QStringLiteral("dias"), diasAtras)
        .bind(QStringLiteral("hora"), hora);
    q.exec();
    return root_->scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

int BancoWebTeste::trabalhoDoSite() {
    return int(root_->execute(QStringLiteral(
        "UPDATE usuario SET Enviar = 0, qtdEnvioEmail = qtdEnvioEmail + 1, ultimoEnvio = NOW() WHERE Enviar = 1")));
}

bool RepositorioTeste::disponivel() { return partes("TALVANE_TEST_FILE_PEERS").size() == 3; }

RepositorioTeste::RepositorioTeste() {
    const QStringList p = partes("TALVANE_TEST_FILE_PEERS");
    pasta_ = p[0];
    ftp_ = p[1].toInt();
    http_ = p[2].toInt();
    qputenv("TALVANE_CONFIG_DIR", config_.path().toLocal8Bit());
    const auto conta = [&](const QString& prefixo, const QString& usuario) {
        AppSettings::setValue(QStringLiteral("Web/%1Host").arg(prefixo), QStringLiteral("127.0.0.1"));
        AppSettings::setValue(QStringLiteral("Web/%1Porta").arg(prefixo), ftp_);
        AppSettings::setValue(QStringLiteral("Web/%1Usuario").arg(prefixo), usuario);
        AppSettings::setValue(QStringLiteral("Web/%1Senha").arg(prefixo), QStringLiteral("senha-") + usuario);
        // The stand-in speaks plain FTP only: chosen explicitly, as a
        // workstation would have to.
        AppSettings::setValue(QStringLiteral("Web/%1Tls").arg(prefixo), QStringLiteral("desligado"));
    };
    conta(QStringLiteral("Ftp"), QStringLiteral("repoa"));
    AppSettings::setValue(QStringLiteral("Web/FtpRaiz"), QStringLiteral("/www"));
    conta(QStringLiteral("Fotos"), QStringLiteral("fotos"));
    // The repository warns once a run that these passwords may go in clear;
    // it is said here, before any test watches its messages (the warning's
    // own test uses accounts of its own).
    const recruitment::ConfigRepositorio cfg = recruitment::ConfigRepositorio::lida();
    net::avisoSenhaSemTls(cfg.ftp, QStringLiteral("[Web] FtpTls"));
    net::avisoSenhaSemTls(cfg.fotos, QStringLiteral("[Web] FotosTls"));
    AppSettings::setRepositorioUrl(QStringLiteral("http://127.0.0.1:%1/repo/").arg(http_));
    AppSettings::setValue(QStringLiteral("Web/SiteCurriculo"), QStringLiteral("http://127.0.0.1:%1/cv/").arg(http_));
    // The folder index template the site keeps.
    QFile f(siteRoot() + QStringLiteral("/quelmarinto/RepositorioCurriculoCandidato/index.php"));
    if (!f.exists() && f.open(QIODevice::WriteOnly)) f.write("<?php header('Location: /'); ?>\n");
}

QString RepositorioTeste::arquivoLocal(const QString& nome, const QByteArray& conteudo) {
    const QString caminho = rascunho_.path() + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
    return caminho;
}

int RepositorioTeste::chaveUnica(int n) { return 100000 + int(QCoreApplication::applicationPid() % 100000) * 10 + n; }

} // namespace talvane::test
