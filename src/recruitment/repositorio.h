#pragma once
// The file repository of CVs and published mapping PDFs (FTP to write, HTTP to
// read) and the CV site's photo folder. Hosts, accounts and addresses are
// settings of the installation ([Web] in talvane.conf):
//   FtpHost, FtpPorta, FtpUsuario, FtpSenha, FtpRaiz   the repository account that
//                                  sees the site root under FtpRaiz ("/www"); the same
//                                  folder is also reachable under "/public_html"
//   FtpTls                         explicit TLS: "exigido" (refused without it; the
//                                  default), "oferecido" (when the server offers
//                                  it), "desligado" (plain FTP); with either of the
//                                  last two the repository warns once a run that
//                                  the password may go in clear
//   FotosHost, FotosPorta, FotosUsuario, FotosSenha, FotosTls  the CV site's photo account
// The passwords live in the desktop's keyring (shell/senhasservico.h).
//   SiteCurriculo                  the CV site's web address
// and [Servicos] RepositorioUrl, the repository's web address.

#include "core/access/sessao.h"
#include "core/net/network.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace talvane::ui {
class EsperaRede;
}

namespace talvane::recruitment {

// The FTP TLS mode of a FtpTls / FotosTls setting (case and blanks ignored;
// an empty or unknown value is "exigido": the accounts send a password).
net::FtpTls modoTlsFtp(const QString& valor);

struct ConfigRepositorio {
    net::FtpAccount ftp;        // the repository account
    QString raiz;               // the site root as that account sees it ("/www")
    net::FtpAccount fotos;      // the CV site's photo account
    QString urlRepositorio;     // ends with "/"
    QString urlSiteCurriculo;   // ends with "/"
    // The folder index copied into every mapping folder: "index.php" in the
    // folder "Email" beside the program.
    QString indiceMapeamento;

    static ConfigRepositorio lida();  // from the settings
};

// A file name that may become an FTP path and a URL: refuses "/", "\", "..",
// control characters and empty names.
bool nomeArquivoSeguro(const QString& nome);
// Each "/"-separated segment URL-encoded.
QString codificaCaminho(const QString& caminho);

// Name under which a local CV file is stored: its own name without folder and
// without spaces.
QString nomeRemotoCurriculo(const QString& arquivoLocal);

// Extensions the file viewer shows ("pdf", "jpg", "jpeg", "bmp", "gif", "png",
// "jpe"), compared exactly as written: "cv.PDF" is downloaded and opened by
// the desktop instead.
bool extensaoVisualizavel(const QString& nomeArquivo);

// Where a mapping PDF is published and recorded. Its folders lie below
// "/quelmarinto/RepositorioPF": ColaboradorID / HistoricoAPRID for an analysis
// of a person of the central database (row in HistoricoAprArquivo), "web" /
// idUsuario / idApr for an analysis shown to a web user on the CV site (row in
// the web table apr_arquivo), so keys of the two databases never share a folder.
struct DestinoMapeamento {
    QStringList pastas;
    // Whether the analysis already has a file of this type.
    std::function<bool(const QString& tipo)> tipoPublicado;
    // Records the published file (`arquivo`: its path with a leading "/").
    std::function<void(const QString& arquivo, const QString& tipo, bool liberado)> registra;

    static DestinoMapeamento central(Sessao& sessao, int colaboradorID, int historicoAPRID);
};

// The field a refused publication names.
enum class CampoMapeamento { Nenhum, Arquivo, Tipo };

// What a publication reports while it runs: the stage it is in and the bytes
// of the PDF sent so far (returning false cancels the transfer).
struct AndamentoPublicacao {
    std::function<void(const QString& situacao)> situacao;
    std::function<bool(qint64 feitos, qint64 total)> bytes;
};

// A stored path of a published file ("/quelmarinto/RepositorioPF/..."): every
// segment a plain name, so it can only name a file of the repository's folder.
bool caminhoPublicadoSeguro(const QString& arquivo);

// Every operation that reaches the servers waits in one box (ui::EsperaRede):
// the busy cursor, then the box naming what is awaited whose "Cancelar" stops
// the transfer at once; each transfer also has a time limit of its own. A
// cancelled operation says "A transferência foi cancelada." and changes nothing
// it had not finished.
class Repositorio {
public:
    Repositorio(Sessao& sessao, ConfigRepositorio config) : sessao_(sessao), cfg_(std::move(config)) {}

    QString pastaBaseCurriculos() const;  // raiz + "/quelmarinto/RepositorioCurriculoCandidato"

    bool prepararPastaCurriculo(int colaboradorID);
    bool enviarArquivoFTP(const QString& arquivoLocal, const QString& pasta, const QString& nomeRemoto);
    // Asks for the file ("Selecione um Arquivo:") when `arquivoLocal` is empty.
    bool anexarCurriculo(int colaboradorID, QString arquivoLocal = {});
    bool excluirCurriculo(int colaboradorID);
    // Local copy of the CV for a file kind the viewer does not show, after
    // asking; empty when nothing was downloaded.
    QString baixaCurriculo(const QString& curriculo);

    // The web user's photo; a null picture when there is none (no error).
    // `jpeg`, when given, receives the photo's bytes. At most kLimiteFotoSite
    // bytes are downloaded and read.
    static constexpr qint64 kLimiteFotoSite = qint64(2) << 20;
    QImage fotoUsuario(int idUsuario, const QVariant& foto, const QString& email, QByteArray* jpeg = nullptr);

    // Publishing and removing a mapping PDF of an analysis.
    static QStringList tiposMapeamento();
    static QString nomeArquivoMapeamento(const QString& tipo, const QDateTime& quando);
    bool publicarMapeamento(int colaboradorID, int historicoAPRID, const QString& pdf, const QString& tipo,
                            bool liberado, const std::function<bool(qint64, qint64)>& progresso = {});
    void removerMapeamento(int historicoAprArquivoID);
    // The same for any destination. A refusal (file, type, a type already
    // published) is shown before any connection and names its field in
    // `recusado`.
    bool publicaMapeamento(const DestinoMapeamento& destino, const QString& pdf, const QString& tipo, bool liberado,
                           const AndamentoPublicacao& andamento = {}, CampoMapeamento* recusado = nullptr);
    // Deletes a published file on the server (gone already: nothing to do);
    // throws on an unsafe path or a transfer error.
    void removeArquivoPublicado(const QString& arquivo);

    // Longest a transfer may last: a folder's listing or a change of a folder,
    // and a file sent or brought (a CV, a mapping PDF, a photo).
    static constexpr int kTempoComandoMs = 60'000;
    static constexpr int kTempoArquivoMs = 10 * 60'000;

private:
    class Espera;
    bool conecta();  // connects and logs in; "[1]" on failure
    // The options of one transfer of the operation in progress: its cap, its
    // time limit and the wait box's progress.
    net::Options opcoes(qint64 limite, int tempoMs = kTempoComandoMs) const;
    void desfazPasta(const QString& pasta);
    void apagaSemAviso(const QString& caminho);
    Sessao& sessao_;
    ConfigRepositorio cfg_;
    ui::EsperaRede* espera_ = nullptr; // the wait of the operation in progress
};

} // namespace talvane::recruitment
