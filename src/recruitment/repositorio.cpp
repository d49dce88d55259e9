#include "recruitment/repositorio.h"

#include "core/data/connection.h"
#include "core/settings.h"
#include "session/senhasservico.h"
#include "core/ui/esperarede.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/utils/utils_codificacao.h"
#include "core/utils/utils_file.h"
#include "recruitment/pecas.h"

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

// Caps of what the repository fetches: a folder's listing (file names), the
// index page copied into a new folder, and a stored curriculum.
constexpr qint64 kLimiteListagem = qint64(4) << 20;
constexpr qint64 kLimiteIndice = qint64(256) << 10;
constexpr qint64 kLimiteCurriculo = qint64(32) << 20;
// What a command without a reply of its own may bring (a folder made or
// removed, a file deleted, a file sent): the server's short answers.
constexpr qint64 kLimiteComando = qint64(64) << 10;

bool cancelada(const std::exception& e) {
    const auto* erro = dynamic_cast<const net::NetError*>(&e);
    return erro && erro->kind() == net::NetError::Kind::Cancelled;
}

// A failure of a transfer is told by `mostra`; one the user cancelled, as such.
template <typename Mostra>
void avisaFalha(const std::exception& e, Mostra mostra) {
    if (cancelada(e)) ui::showInfo(QString::fromUtf8(e.what()));
    else mostra();
}


net::FtpAccount conta(const QString& prefixo) {
    net::FtpAccount a;
    a.host = AppSettings::value(QStringLiteral("Web/%1Host").arg(prefixo)).toString();
    a.port = AppSettings::value(QStringLiteral("Web/%1Porta").arg(prefixo), 21).toInt();
    a.user = AppSettings::value(QStringLiteral("Web/%1Usuario").arg(prefixo)).toString();
    a.tls = modoTlsFtp(AppSettings::value(QStringLiteral("Web/%1Tls").arg(prefixo)).toString());
    a.password = senhaServico(QStringLiteral("Web/%1Senha").arg(prefixo), QStringLiteral("Web/%1Usuario").arg(prefixo));
    return a;
}

QString junta(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
}

// The run's one warning per account whose password may go in clear.
void avisaSenhaSemTls(const net::FtpAccount& conta, const QString& prefixo) {
    const QString aviso = net::avisoSenhaSemTls(conta, QStringLiteral("[Web] %1Tls").arg(prefixo));
    if (!aviso.isEmpty()) ui::showWarning(aviso);
}

} // namespace

// The wait of one operation: the first one opened makes the box, an operation
// run inside another shares its box.
class Repositorio::Espera {
public:
    Espera(Repositorio& r, const QString& oQue) : r_(r) {
        if (r_.espera_) return;
        propria_ = std::make_unique<ui::EsperaRede>(oQue);
        r_.espera_ = propria_.get();
    }
    ~Espera() {
        if (propria_) r_.espera_ = nullptr;
    }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    Repositorio& r_;
    std::unique_ptr<ui::EsperaRede> propria_;
};

net::Options Repositorio::opcoes(qint64 limite, int tempoMs) const {
    net::Options o(limite);
    o.totalTimeoutMs = tempoMs;
    return espera_ ? espera_->opcoes(o) : o;
}


// Undoing a step of an operation that failed: what is left is the server's.
// The undo has a wait of its own, so that a cancelled operation still undoes.
namespace {
net::Options opcoesDesfazer(ui::EsperaRede& espera) {
    net::Options o(kLimiteComando);
    o.totalTimeoutMs = Repositorio::kTempoComandoMs;
    return espera.opcoes(o);
}
} // namespace

void Repositorio::desfazPasta(const QString& pasta) {
    ui::EsperaRede espera(QStringLiteral("Desfazendo a pasta criada no repositório..."));
    try {
        net::ftpRemoveDir(cfg_.ftp, pasta, opcoesDesfazer(espera));
    } catch (const net::NetError&) {}
}

void Repositorio::apagaSemAviso(const QString& caminho) {
    ui::EsperaRede espera(QStringLiteral("Desfazendo o arquivo enviado ao repositório..."));
    try {
        net::ftpDelete(cfg_.ftp, caminho, opcoesDesfazer(espera));
    } catch (const net::NetError&) {}
}

net::FtpTls modoTlsFtp(const QString& valor) {
    // The accounts always send a password: without an explicit choice it
    // never goes in clear.
    return net::ftpTlsDaConfiguracao(valor).value_or(net::FtpTls::Required);
}

ConfigRepositorio ConfigRepositorio::lida() {
    ConfigRepositorio c;
    c.ftp = conta(QStringLiteral("Ftp"));
    c.raiz = AppSettings::value(QStringLiteral("Web/FtpRaiz"), QStringLiteral("/www")).toString();
    c.fotos = conta(QStringLiteral("Fotos"));
    c.urlRepositorio = AppSettings::repositorioUrl();
    c.urlSiteCurriculo = comBarra(AppSettings::value(QStringLiteral("Web/SiteCurriculo")).toString());
    c.indiceMapeamento = QCoreApplication::applicationDirPath() + QStringLiteral("/Email/index.php");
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
    return p >= 0 && tipos.contains(nome.mid(p + 1));
}

QString Repositorio::pastaBaseCurriculos() const { return junta(cfg_.raiz, kBaseCurriculos); }

bool Repositorio::conecta() {
    avisaSenhaSemTls(cfg_.ftp, QStringLiteral("Ftp"));
    Espera espera(*this, QStringLiteral("Conectando ao repositório de arquivos..."));
    try {
        net::ftpList(cfg_.ftp, cfg_.raiz.isEmpty() ? QStringLiteral(".") : cfg_.raiz, QStringLiteral("quelmarinto"),
                     opcoes(kLimiteListagem));
        return true;
    } catch (const net::NetError& e) {
        avisaFalha(e, [] { ui::showError(kMsgConexao); });
        return false;
    }
}

bool Repositorio::prepararPastaCurriculo(int colaboradorID) {
    const QString id = QString::number(colaboradorID);
    const QString pasta = pastaBaseCurriculos() + QLatin1Char('/') + id;
    Espera espera(*this, QStringLiteral("Preparando a pasta do curriculum vitae no repositório..."));
    try {
        if (!net::ftpList(cfg_.ftp, pastaBaseCurriculos(), id, opcoes(kLimiteListagem)).isEmpty()) return true;
        // The index template is fetched before the folder is made, so a
        // failed download leaves nothing behind.
        const QString modelo = PastaTemporaria() + QStringLiteral("/index.php");
        QFile::remove(modelo);
        net::httpGetToFile(cfg_.urlRepositorio + kBaseCurriculos + QStringLiteral("/index.php"), modelo,
                           opcoes(kLimiteIndice));
        net::ftpMakeDir(cfg_.ftp, pasta, opcoes(kLimiteComando));
        if (!enviarArquivoFTP(modelo, pasta, QStringLiteral("index.php"))) {
            desfazPasta(pasta);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        avisaFalha(e, [] { ui::showInfo(kMsgPasta); });
        return false;
    }
}

bool Repositorio::enviarArquivoFTP(const QString& arquivoLocal, const QString& pasta, const QString& nomeRemoto) {
    Espera espera(*this, QStringLiteral("Enviando o arquivo ao repositório..."));
    try {
        if (!net::ftpList(cfg_.ftp, pasta, nomeRemoto, opcoes(kLimiteListagem)).isEmpty()) {
            ui::showWarning(QStringLiteral("O candidato já possui curriculum vitae anexado."));
            return false;
        }
    } catch (const net::NetError& e) {
        avisaFalha(e, [] { ui::showInfo(kMsgListagem); });
        return false;
    }
    // The file sent is read through the bounded reader: a device or a pipe
    // would be sent without end or waited on.
    QByteArray conteudo;
    const QString recusaLeitura =
        utils::leArquivoLimitado(arquivoLocal, kLimiteCurriculo, QStringLiteral("um curriculum vitae"), &conteudo);
    if (!recusaLeitura.isEmpty()) {
        ui::showWarning(recusaLeitura);
        return false;
    }
    try {
        net::ftpUploadData(cfg_.ftp, pasta + QLatin1Char('/') + nomeRemoto, conteudo,
                           opcoes(kLimiteComando, kTempoArquivoMs));
        return true;
    } catch (const net::NetError& e) {
        avisaFalha(e, [] { ui::showError(kMsgEnvio); });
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
    Espera espera(*this, QStringLiteral("Anexando o curriculum vitae..."));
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
    if (!ui::confirmaExclusao(QStringLiteral("o curriculum vitae do candidato selecionado"))) return false;
    Espera espera(*this, QStringLiteral("Excluindo o curriculum vitae do repositório..."));
    if (!conecta()) return false;
    const QString id = QString::number(colaboradorID);
    const QString curriculo = sessao_.conexao
                                  ->scalar(QStringLiteral("SELECT Curriculo FROM Colaborador WHERE ColaboradorID = :id"),
                                           {{QStringLiteral("id"), colaboradorID}})
                                  .toString();
    const QString pasta = pastaBaseCurriculos() + QLatin1Char('/') + id;
    try {
        if (!net::ftpList(cfg_.ftp, pastaBaseCurriculos(), id, opcoes(kLimiteListagem)).isEmpty()) {
            const QString arquivo = curriculo.section(QLatin1Char('/'), -1);
            const QStringList presentes = net::ftpList(cfg_.ftp, pasta, {}, opcoes(kLimiteListagem));
            if (!arquivo.isEmpty() && nomeArquivoSeguro(arquivo) && presentes.contains(arquivo))
                net::ftpDelete(cfg_.ftp, pasta + QLatin1Char('/') + arquivo, opcoes(kLimiteComando));
            if (presentes.contains(QStringLiteral("index.php")))
                net::ftpDelete(cfg_.ftp, pasta + QStringLiteral("/index.php"), opcoes(kLimiteComando));
            net::ftpRemoveDir(cfg_.ftp, pasta, opcoes(kLimiteComando));
        }
    } catch (const net::NetError& e) {
        // The column keeps naming the CV while its folder may still hold it.
        if (!cancelada(e)) throw;
        ui::showInfo(QString::fromUtf8(e.what()));
        return false;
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
    Espera espera(*this, QStringLiteral("Baixando o arquivo \"%1\"...").arg(nome));
    try {
        net::httpGetToFile(cfg_.urlRepositorio + codificaCaminho(curriculo), local,
                           opcoes(kLimiteCurriculo, kTempoArquivoMs));
    } catch (const net::NetError& e) {
        avisaFalha(e, [] {
            ui::showWarning(QStringLiteral("Ocorreu um erro ao fazer download do arquivo. Tente novamente em breve."));
        });
        return {};
    }
    QFile::setPermissions(local, QFile::ReadOwner | QFile::WriteOwner);
    return local;
}

QImage Repositorio::fotoUsuario(int idUsuario, const QVariant& foto, const QString& email, QByteArray* jpeg) {
    if (jpeg) jpeg->clear();
    if (foto.isNull()) return {};
    avisaSenhaSemTls(cfg_.fotos, QStringLiteral("Fotos"));
    const QString nome = email + QStringLiteral(".jpg");
    if (!nomeArquivoSeguro(nome)) return {};
    const QString local = PastaTemporaria() + QLatin1Char('/') + QString::number(idUsuario) + QStringLiteral(".jpg");
    QFile::remove(local);
    Espera espera(*this, QStringLiteral("Baixando a foto do candidato..."));
    try {
        if (net::ftpList(cfg_.fotos, QStringLiteral("/public_html/quelmarinto/app/resources/fotos"), nome,
                         opcoes(kLimiteListagem))
                .isEmpty())
            return {};
        net::httpGetToFile(cfg_.urlSiteCurriculo + QStringLiteral("app/resources/fotos/") + codificaCaminho(nome), local,
                           opcoes(kLimiteFotoSite, kTempoArquivoMs));
    } catch (const net::NetError&) {
        // No photo (the record shows none), cancelled or not.
        return {};
    }
    QByteArray bytes;
    if (!utils::leArquivoLimitado(local, kLimiteFotoSite, QStringLiteral("uma foto"), &bytes).isEmpty()) return {};
    QImage img = QImage::fromData(bytes, "JPG");
    if (jpeg && !img.isNull()) *jpeg = bytes;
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

DestinoMapeamento DestinoMapeamento::central(Sessao& sessao, int colaboradorID, int historicoAPRID) {
    DestinoMapeamento d;
    d.pastas = {QString::number(colaboradorID), QString::number(historicoAPRID)};
    data::SqlConnection* c = sessao.conexao;
    d.tipoPublicado = [c, historicoAPRID](const QString& tipo) {
        return c->scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo WHERE HistoricoAPRID = :h AND Tipo = :t"),
                         {{QStringLiteral("h"), historicoAPRID}, {QStringLiteral("t"), tipo}})
                   .toLongLong() > 0;
    };
    d.registra = [c, historicoAPRID](const QString& arquivo, const QString& tipo, bool liberado) {
        c->execute(QStringLiteral("INSERT INTO HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo, Liberado) "
                                  "VALUES (:h, :a, :t, :l)"),
                   {{QStringLiteral("h"), historicoAPRID}, {QStringLiteral("a"), arquivo},
                    {QStringLiteral("t"), tipo}, {QStringLiteral("l"), liberado}});
    };
    return d;
}

bool caminhoPublicadoSeguro(const QString& arquivo) {
    if (!arquivo.startsWith(QStringLiteral("/quelmarinto/RepositorioPF/"))) return false;
    const QStringList partes = arquivo.mid(1).split(QLatin1Char('/'));
    for (const QString& p : partes)
        if (!nomeArquivoSeguro(p)) return false;
    return partes.size() > 3;
}

bool Repositorio::publicarMapeamento(int colaboradorID, int historicoAPRID, const QString& pdf, const QString& tipo,
                                     bool liberado, const std::function<bool(qint64, qint64)>& progresso) {
    AndamentoPublicacao andamento;
    andamento.bytes = progresso;
    return publicaMapeamento(DestinoMapeamento::central(sessao_, colaboradorID, historicoAPRID), pdf, tipo, liberado,
                             andamento);
}

bool Repositorio::publicaMapeamento(const DestinoMapeamento& destino, const QString& pdf, const QString& tipo,
                                    bool liberado, const AndamentoPublicacao& andamento, CampoMapeamento* recusado) {
    const auto recusa = [&](const QString& texto, CampoMapeamento campo) {
        if (recusado) *recusado = campo;
        ui::showInfo(texto);
        return false;
    };
    if (recusado) *recusado = CampoMapeamento::Nenhum;
    if (pdf.isEmpty()) return recusa(QStringLiteral("Campo Arquivo deve ser informado."), CampoMapeamento::Arquivo);
    if (tipo.isEmpty()) return recusa(QStringLiteral("Campo Tipo deve ser informado."), CampoMapeamento::Tipo);
    if (destino.tipoPublicado(tipo))
        return recusa(QStringLiteral("Já existe um arquivo com este tipo publicado."), CampoMapeamento::Tipo);
    const auto situacao = [&](const QString& texto) {
        if (andamento.situacao) andamento.situacao(texto);
    };
    QByteArray conteudoPdf;
    const QString recusaLeitura =
        utils::leArquivoLimitado(pdf, kLimiteCurriculo, QStringLiteral("um arquivo de mapeamento"), &conteudoPdf);
    if (!recusaLeitura.isEmpty()) return recusa(recusaLeitura, CampoMapeamento::Arquivo);
    Espera espera(*this, QStringLiteral("Publicando o arquivo de mapeamento..."));
    situacao(QStringLiteral("Conectando ao servidor..."));
    if (!conecta()) {
        situacao(QString());
        return false;
    }
    const QString base = QStringLiteral("/quelmarinto/RepositorioPF");
    const QString pasta = base + QLatin1Char('/') + destino.pastas.join(QLatin1Char('/'));
    const QString arquivo = pasta + QLatin1Char('/') + nomeArquivoMapeamento(tipo, QDateTime::currentDateTime());
    const QString pf = QStringLiteral("/public_html");
    bool enviado = false;
    try {
        // One folder per level, made when missing. The first level is listed
        // under the site root's "/www" name, as the site keeps it.
        situacao(QStringLiteral("Preparando pastas..."));
        QString pai = base;
        for (int i = 0; i < destino.pastas.size(); ++i) {
            const QString& nome = destino.pastas.at(i);
            if (net::ftpList(cfg_.ftp, (i == 0 ? QStringLiteral("/www") : pf) + pai, nome, opcoes(kLimiteListagem))
                    .isEmpty())
                net::ftpMakeDir(cfg_.ftp, pf + pai + QLatin1Char('/') + nome, opcoes(kLimiteComando));
            pai += QLatin1Char('/') + nome;
        }
        situacao(QStringLiteral("Enviando arquivo..."));
        net::Options o(kLimiteComando);
        o.progress = andamento.bytes;
        o.totalTimeoutMs = kTempoArquivoMs;
        net::ftpUploadData(cfg_.ftp, pf + arquivo, conteudoPdf, espera_->opcoes(o));
        enviado = true;
        situacao(QStringLiteral("Enviando índice..."));
        if (!QFileInfo(cfg_.indiceMapeamento).isFile())
            throw std::runtime_error("the mapping folder's index file is missing");
        net::ftpUpload(cfg_.ftp, pf + pasta + QStringLiteral("/index.php"), cfg_.indiceMapeamento, opcoes(kLimiteComando));
    } catch (const std::exception& e) {
        // No row: a file already sent would never be found again.
        if (enviado) apagaSemAviso(pf + arquivo);
        situacao(cancelada(e) ? QStringLiteral("Transferência cancelada.") : QStringLiteral("Falha na transferência."));
        avisaFalha(e, [] { ui::showInfo(kMsgSistema); });
        return false;
    }
    try {
        destino.registra(arquivo, tipo, liberado);
    } catch (...) {
        // Without its row nobody would ever find the file again.
        apagaSemAviso(pf + arquivo);
        situacao(QStringLiteral("Falha ao registrar o arquivo."));
        throw;
    }
    situacao(QStringLiteral("Transferência concluída."));
    return true;
}

void Repositorio::removeArquivoPublicado(const QString& arquivo) {
    if (arquivo.isEmpty()) return;
    if (!caminhoPublicadoSeguro(arquivo))
        throw std::runtime_error(QStringLiteral("O caminho do arquivo publicado não é válido: %1").arg(arquivo).toStdString());
    const QString nome = arquivo.section(QLatin1Char('/'), -1);
    const QString pasta = QStringLiteral("/public_html") + arquivo.section(QLatin1Char('/'), 0, -2);
    avisaSenhaSemTls(cfg_.ftp, QStringLiteral("Ftp"));
    Espera espera(*this, QStringLiteral("Excluindo o arquivo publicado..."));
    if (net::ftpList(cfg_.ftp, pasta, nome, opcoes(kLimiteListagem)).contains(nome))
        net::ftpDelete(cfg_.ftp, QStringLiteral("/public_html") + arquivo, opcoes(kLimiteComando));
}

void Repositorio::removerMapeamento(int historicoAprArquivoID) {
    const QString arquivo =
        sessao_.conexao
            ->scalar(QStringLiteral("SELECT Arquivo FROM HistoricoAprArquivo WHERE HistoricoAprArquivoID = :id"),
                     {{QStringLiteral("id"), historicoAprArquivoID}})
            .toString();
    removeArquivoPublicado(arquivo);
    sessao_.conexao->execute(QStringLiteral("DELETE FROM HistoricoAprArquivo WHERE HistoricoAprArquivoID = :id"),
                             {{QStringLiteral("id"), historicoAprArquivoID}});
}

} // namespace talvane::recruitment
