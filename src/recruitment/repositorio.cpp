#include "repositorio.h"

#include "core/data/connection.h"
#include "core/settings.h"
#include "core/ui/messages.h"
#include "core/utils/utils_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace talvane::recruitment {

namespace {

const QString kMsgConexao = QStringLiteral("Ocorreu um problema ao conectar ao servidor de dados. [1]");
const QString kMsgPasta = QStringLiteral(
    "Ocorreu um problema inesperado no servidor de dados.\rSe o problema persistir entre em contato com o desenvolvedor.[2]");
const QString kMsgListagem = QStringLiteral(
    "Ocorreu um problema inesperado no sistema.\rSe o problema persistir entre em contato com o desenvolvedor.[5]");
const QString kMsgEnvio = QStringLiteral("Erro ao transferir arquivo.[6]");
const QString kMsgSistema = QStringLiteral(
    "Ocorreu um problema inesperado no sistema.\rSe o problema persistir entre em contato com o desenvolvedor.");
const QString kBaseCurriculos = QStringLiteral("quelmarinto/RepositorioCurriculoCandidato");

QString comBarra(QString url) {
    url = url.trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return url;
}

net::FtpAccount conta(const QString& prefixo) {
    net::FtpAccount a;
    a.host = AppSettings::value(QStringLiteral("Web/%1Host").arg(prefixo)).toString();
    a.port = AppSettings::value(QStringLiteral("Web/%1Porta").arg(prefixo), 21).toInt();
    a.user = AppSettings::value(QStringLiteral("Web/%1Usuario").arg(prefixo)).toString();
    a.password = AppSettings::value(QStringLiteral("Web/%1Senha").arg(prefixo)).toString();
    return a;
}

QString junta(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
}

} // namespace

ConfigRepositorio ConfigRepositorio::lida() {
    ConfigRepositorio c;
    c.ftp = conta(QStringLiteral("Ftp"));
    c.raiz = AppSettings::value(QStringLiteral("Web/FtpRaiz"), QStringLiteral("/www")).toString();
    c.fotos = conta(QStringLiteral("Fotos"));
    c.urlRepositorio = AppSettings::repositorioUrl();
    c.urlSiteCurriculo = comBarra(AppSettings::value(QStringLiteral("Web/SiteCurriculo")).toString());
    return c;
}

bool nomeArquivoSeguro(const QString& nome) {
    if (nome.isEmpty() || nome == QLatin1String(".") || nome.contains(QLatin1String(".."))) return false;
    for (QChar ch : nome)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.category() == QChar::Other_Control) return false;
    return true;
}

QString codificaCaminho(const QString& caminho) {
    QStringList partes = caminho.split(QLatin1Char('/'));
    for (QString& p : partes) p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    return partes.join(QLatin1Char('/'));
}

QString nomeRemotoCurriculo(const QString& arquivoLocal) {
    return QFileInfo(arquivoLocal).fileName().remove(QLatin1Char(' '));
}

bool extensaoVisualizavel(const QString& nome) {
    static const QStringList tipos = {"pdf", "jpg", "jpeg", "bmp", "gif", "png", "jpe"};
    const int p = nome.lastIndexOf(QLatin1Char('.'));
    return p >= 0 && tipos.contains(nome.mid(p + 1).toLower());
}

QString Repositorio::pastaBaseCurriculos() const { return junta(cfg_.raiz, kBaseCurriculos); }

bool Repositorio::conecta() {
    try {
        net::ftpList(cfg_.ftp, cfg_.raiz.isEmpty() ? QStringLiteral(".") : cfg_.raiz, QStringLiteral("quelmarinto"));
        return true;
    } catch (const net::NetError&) {
        ui::showError(kMsgConexao);
        return false;
    }
}

bool Repositorio::prepararPastaCurriculo(int colaboradorID) {
    const QString id = QString::number(colaboradorID);
    const QString pasta = pastaBaseCurriculos() + QLatin1Char('/') + id;
    try {
        if (!net::ftpList(cfg_.ftp, pastaBaseCurriculos(), id).isEmpty()) return true;
        // The index template is fetched before the folder is made, so a
        // failed download leaves nothing behind.
        const QString modelo = PastaTemporaria() + QStringLiteral("/index.php");
        QFile::remove(modelo);
        net::httpGetToFile(cfg_.urlRepositorio + kBaseCurriculos + QStringLiteral("/index.php"), modelo);
        net::ftpMakeDir(cfg_.ftp, pasta);
        if (!enviarArquivoFTP(modelo, pasta, QStringLiteral("index.php"))) {
            try { net::ftpRemoveDir(cfg_.ftp, pasta); } catch (const net::NetError&) {}
            return false;
        }
        return true;
    } catch (const std::exception&) {
        ui::showInfo(kMsgPasta);
        return false;
    }
}

bool Repositorio::enviarArquivoFTP(const QString& arquivoLocal, const QString& pasta, const QString& nomeRemoto) {
    try {
        if (!net::ftpList(cfg_.ftp, pasta, nomeRemoto).isEmpty()) {
            ui::showWarning(QStringLiteral("O candidato já possui curriculum vitae anexado."));
            return false;
        }
    } catch (const net::NetError&) {
        ui::showInfo(kMsgListagem);
        return false;
    }
    try {
        net::ftpUpload(cfg_.ftp, pasta + QLatin1Char('/') + nomeRemoto, arquivoLocal);
        return true;
    } catch (const net::NetError&) {
        ui::showError(kMsgEnvio);
        return false;
    }
}

bool Repositorio::anexarCurriculo(int colaboradorID, QString arquivoLocal) {
    if (arquivoLocal.isEmpty())
        arquivoLocal = ui::messages().openFileName(QStringLiteral("Selecione um Arquivo:"), QString(),
                                                   QDir::homePath() + QStringLiteral("/Desktop"));
    if (arquivoLocal.isEmpty()) {
        ui::showWarning(QStringLiteral("Necessário selecionar um arquivo."));
        return false;
    }
    const QString nome = nomeRemotoCurriculo(arquivoLocal);
    if (!nomeArquivoSeguro(nome)) {
        ui::showWarning(QStringLiteral("O nome do arquivo \"%1\" não pode ser usado no repositório; renomeie o arquivo.")
                            .arg(QFileInfo(arquivoLocal).fileName()));
        return false;
    }
    if (!conecta()) return false;
    const QString id = QString::number(colaboradorID);
    if (!prepararPastaCurriculo(colaboradorID)) return false;
    if (!enviarArquivoFTP(arquivoLocal, pastaBaseCurriculos() + QLatin1Char('/') + id, nome)) return false;
    sessao_.conexao->execute(QStringLiteral("UPDATE Colaborador SET Curriculo = :c WHERE ColaboradorID = :id"),
                             {{QStringLiteral("c"), kBaseCurriculos + QLatin1Char('/') + id + QLatin1Char('/') + nome},
                              {QStringLiteral("id"), colaboradorID}});
    ui::showWarning(QStringLiteral("Curriculum vitae anexado com sucesso!"), QStringLiteral("Aviso"));
    return true;
}

bool Repositorio::excluirCurriculo(int colaboradorID) {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o curriculum vitae do candidato selecionado?")))
        return false;
    if (!conecta()) return false;
    const QString id = QString::number(colaboradorID);
    const QString curriculo = sessao_.conexao
                                  ->scalar(QStringLiteral("SELECT Curriculo FROM Colaborador WHERE ColaboradorID = :id"),
                                           {{QStringLiteral("id"), colaboradorID}})
                                  .toString();
    const QString pasta = pastaBaseCurriculos() + QLatin1Char('/') + id;
    if (!net::ftpList(cfg_.ftp, pastaBaseCurriculos(), id).isEmpty()) {
        const QString arquivo = curriculo.section(QLatin1Char('/'), -1);
        const QStringList presentes = net::ftpList(cfg_.ftp, pasta);
        if (!arquivo.isEmpty() && nomeArquivoSeguro(arquivo) && presentes.contains(arquivo))
            net::ftpDelete(cfg_.ftp, pasta + QLatin1Char('/') + arquivo);
        if (presentes.contains(QStringLiteral("index.php")))
            net::ftpDelete(cfg_.ftp, pasta + QStringLiteral("/index.php"));
        net::ftpRemoveDir(cfg_.ftp, pasta);
    }
    sessao_.conexao->execute(QStringLiteral("UPDATE Colaborador SET Curriculo = NULL WHERE ColaboradorID = :id"),
                             {{QStringLiteral("id"), colaboradorID}});
    ui::showInfo(QStringLiteral("Curriculum Vitae removido com sucesso."));
    return true;
}

QString Repositorio::baixaCurriculo(const QString& curriculo) {
    const QString nome = curriculo.section(QLatin1Char('/'), -1);
    if (!nomeArquivoSeguro(nome)) return {};
    if (!ui::confirm(QStringLiteral("O arquivo \"%1\" será aberto com o programa do sistema. Deseja continuar?").arg(nome)))
        return {};
    const QString local = PastaTemporaria() + QLatin1Char('/') + nome;
    try {
        net::httpGetToFile(cfg_.urlRepositorio + codificaCaminho(curriculo), local);
    } catch (const net::NetError&) {
        ui::showWarning(QStringLiteral("Ocorreu um erro ao fazer download do arquivo. Tente novamente em breve."));
        return {};
    }
    QFile::setPermissions(local, QFile::ReadOwner | QFile::WriteOwner);
    return local;
}

QImage Repositorio::fotoUsuario(int idUsuario, const QVariant& foto, const QString& email) {
    if (foto.isNull()) return {};
    const QString nome = email + QStringLiteral(".jpg");
    if (!nomeArquivoSeguro(nome)) return {};
    const QString local = PastaTemporaria() + QLatin1Char('/') + QString::number(idUsuario) + QStringLiteral(".jpg");
    QFile::remove(local);
    try {
        if (net::ftpList(cfg_.fotos, QStringLiteral("/public_html/quelmarinto/app/resources/fotos"), nome).isEmpty())
            return {};
        net::httpGetToFile(cfg_.urlSiteCurriculo + QStringLiteral("app/resources/fotos/") + codificaCaminho(nome), local);
    } catch (const net::NetError&) {
        return {};
    }
    QImage img(local, "JPG");
    return img;
}

QStringList Repositorio::tiposMapeamento() {
    return {QStringLiteral("RC - Resumo Comportamental"), QStringLiteral("TC - Tendência Comportamental"),
            QStringLiteral("ZF - Vorstum Flex"),          QStringLiteral("ZC - Vorstum Competências"),
            QStringLiteral("EZ - Empreendedor Vórstico"), QStringLiteral("GZ - Gráfico Vórstico")};
}

QString Repositorio::nomeArquivoMapeamento(const QString& tipo, const QDateTime& quando) {
    return tipo.left(2) + quando.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + QStringLiteral(".pdf");
}

bool Repositorio::publicarMapeamento(int colaboradorID, int historicoAPRID, const QString& pdf, const QString& tipo,
                                     bool liberado, const std::function<bool(qint64, qint64)>& progresso) {
    if (pdf.isEmpty()) {
        ui::showInfo(QStringLiteral("Campo Arquivo deve ser informado."));
        return false;
    }
    if (tipo.isEmpty()) {
        ui::showInfo(QStringLiteral("Campo Tipo deve ser informado."));
        return false;
    }
    const qint64 existentes = sessao_.conexao
                                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo "
                                                          "WHERE HistoricoAPRID = :h AND Tipo = :t"),
                                           {{QStringLiteral("h"), historicoAPRID}, {QStringLiteral("t"), tipo}})
                                  .toLongLong();
    if (existentes > 0) {
        ui::showInfo(QStringLiteral("Já existe um arquivo com este tipo publicado."));
        return false;
    }
    if (!conecta()) return false;
    const QString col = QString::number(colaboradorID), apr = QString::number(historicoAPRID);
    const QString nome = nomeArquivoMapeamento(tipo, QDateTime::currentDateTime());
    const QString arquivo = QStringLiteral("/quelmarinto/RepositorioPF/") + col + QLatin1Char('/') + apr +
                            QLatin1Char('/') + nome;
    const QString pf = QStringLiteral("/public_html/quelmarinto/RepositorioPF/");
    try {
        if (net::ftpList(cfg_.ftp, QStringLiteral("/www/quelmarinto/RepositorioPF"), col).isEmpty())
            net::ftpMakeDir(cfg_.ftp, pf + col);
        if (net::ftpList(cfg_.ftp, pf + col, apr).isEmpty()) net::ftpMakeDir(cfg_.ftp, pf + col + QLatin1Char('/') + apr);
        net::Options o;
        o.progress = progresso;
        net::ftpUpload(cfg_.ftp, QStringLiteral("/public_html") + arquivo, pdf, o);
        const QString indice = QCoreApplication::applicationDirPath() + QStringLiteral("/Email/index.php");
        if (QFile::exists(indice))
            net::ftpUpload(cfg_.ftp, pf + col + QLatin1Char('/') + apr + QStringLiteral("/index.php"), indice);
    } catch (const std::exception&) {
        ui::showInfo(kMsgSistema);
        return false;
    }
    sessao_.conexao->execute(QStringLiteral("INSERT INTO HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo, Liberado) "
                                            "VALUES (:h, :a, :t, :l)"),
                             {{QStringLiteral("h"), historicoAPRID}, {QStringLiteral("a"), arquivo},
                              {QStringLiteral("t"), tipo}, {QStringLiteral("l"), liberado}});
    return true;
}

void Repositorio::removerMapeamento(int historicoAprArquivoID) {
    const QString arquivo =
        sessao_.conexao
            ->scalar(QStringLiteral("SELECT Arquivo FROM HistoricoAprArquivo WHERE HistoricoAprArquivoID = :id"),
                     {{QStringLiteral("id"), historicoAprArquivoID}})
            .toString();
    if (!arquivo.isEmpty()) {
        const QString nome = arquivo.section(QLatin1Char('/'), -1);
        if (!nomeArquivoSeguro(nome)) throw std::runtime_error("caminho de arquivo inválido");
        const QString pasta = QStringLiteral("/public_html") + arquivo.section(QLatin1Char('/'), 0, -2);
        if (net::ftpList(cfg_.ftp, pasta, nome).contains(nome))
            net::ftpDelete(cfg_.ftp, QStringLiteral("/public_html") + arquivo);
    }
    sessao_.conexao->execute(QStringLiteral("DELETE FROM HistoricoAprArquivo WHERE HistoricoAprArquivoID = :id"),
                             {{QStringLiteral("id"), historicoAprArquivoID}});
}

} // namespace talvane::recruitment
