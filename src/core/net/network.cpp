/*
 * Carries HTTP, SOAP, FTP and SMTP traffic over libcurl and reports network failures as NetError
 * with a Portuguese text. A public function builds a Transfer, adds its protocol's options,
 * attaches a Sink for arriving data or a Source for departing data, and calls perform, which
 * throws unless libcurl reports success. An HTTP error page counts as success there, so the HTTP
 * status is looked at afterwards. SOAP runs on top of httpPost, and a download takes its final
 * name in Download::conclui. With a progress callback the transfer moves to a second thread, and
 * both threads share an Andamento.
 */
#include "core/net/network.h"

#include "core/arquivo/errosistema.h"
#include "core/arquivo/gravador.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace talvane::net {
namespace {

constexpr const char* kSoapEnvNs = "http://schemas.xmlsoap.org/soap/envelope/";

// curl_global_init sets up state for the whole process. call_once lets it run a single time even
// when two threads build their first Transfer together: the later one waits until the setup has
// finished.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString defaultAgent()
{
    // applicationFilePath needs a living application object. Without one the name stays empty and
    // the fixed fallback below is used.
    const QString exe = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                     : QString();
    return exe.isEmpty() ? QStringLiteral("talvane") : exe;
}

// Guard for texts that end up in a line-based protocol: a CR or LF inside an FTP path, a
// SOAPAction or a mail address would end the line, and the rest would be read as another command
// or header.
bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// Where the data of a transfer goes.
struct Sink {
    // One of the two targets is enough: writeCallback looks at `bytes` first and reaches `device`
    // only when it is null. Data arriving with neither set marks the sink as failed.
    QByteArray* bytes = nullptr;
    QIODevice* device = nullptr;
    bool failed = false; // the local file refused the data
    qint64 limit = 0;    // most bytes accepted (0: any)
    qint64 received = 0;
    bool tooLarge = false;
};

// libcurl takes any result other than size * count as a refusal and ends with CURLE_WRITE_ERROR.
// Both refusals here return 0, so the flags `tooLarge` and `failed` are what lets Transfer::error
// tell them apart.
size_t writeCallback(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before anything is stored, and a block that would cross the limit is refused whole.
    // With limit 1000 and 900 bytes received, a block of 200 gives 1100 > 1000: it is dropped and
    // `received` stays 900.
    if (sink->limit > 0 && sink->received + qint64(n) > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    sink->received += qint64(n);
    if (sink->bytes) {
        sink->bytes->append(data, qsizetype(n));
        return n;
    }
    if (sink->device && sink->device->write(data, qint64(n)) == qint64(n)) return n;
    sink->failed = true;
    return 0;
}

// What an upload reads from. `failed` records a local read error, which libcurl's result code
// alone would not distinguish from a cancelled transfer.
struct Source {
    QIODevice* device = nullptr;
    bool failed = false;
};

// Returning 0 tells libcurl the data has ended, and fewer bytes than asked for is a normal answer.
// A negative read becomes CURL_READFUNC_ABORT, which libcurl reports as CURLE_ABORTED_BY_CALLBACK,
// the same code a cancellation gives; hence the flag.
size_t readCallback(char* buffer, size_t size, size_t count, void* user)
{
    auto* source = static_cast<Source*>(user);
    const qint64 n = source->device->read(buffer, qint64(size * count));
    if (n < 0) {
        source->failed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(n);
}

// The progress of a transfer running on a thread of its own (Transfer::perform):
// libcurl's callbacks on that thread record the counts and answer the stop
// the caller's thread asked for; the caller's thread reads the counts, and
// shuts the transfer's sockets down to end a wait inside libcurl at once.
struct Andamento {
    // Each count is atomic on its own, not the four as a group, so the reading thread may see a
    // new dlnow beside the dltotal of the report before. Base nothing but progress display on
    // them.
    std::atomic<qint64> dlnow{0}, dltotal{0}, ulnow{0}, ultotal{0};
    std::atomic<bool> parar{false};
    std::mutex trava;                   // guards `sockets`
    std::vector<curl_socket_t> sockets; // the transfer's open connections

    // The caller's progress callback with the counts so far: a request
    // body's progress until an answer's bytes flow (a POST), then the answer's.
    bool informa(const Options& options) const {
        // With ul 300 of ult 1000 and dl 0 the callback gets (300, 1000). Once dl reaches 50 it
        // gets (50, dlt), even though the upload counts are still above zero. The callback's
        // result is handed back: false asks for a stop.
        const qint64 dl = dlnow, dlt = dltotal, ul = ulnow, ult = ultotal;
        const bool upload = (ult > 0 || ul > 0) && dl <= 0;
        return upload ? options.progress(ul, ult) : options.progress(dl, dlt);
    }

    // Stops the transfer: the progress callback asks libcurl to stop, and
    // every connection is shut down, so that a wait on the server (which
    // calls no progress callback) ends too.
    void interrompe() {
        // `parar` is set before the lock is taken. A socket being opened at that moment is then
        // either already in the list and shut down here, or its opener sees `parar` and shuts it
        // down itself; with the order reversed one could slip between the two.
        parar = true;
        const std::lock_guard<std::mutex> guarda(trava);
        for (curl_socket_t s : sockets) ::shutdown(s, SHUT_RDWR);
    }
};

// Runs on the transfer's thread, so it just stores the counts and never calls the user's callback.
// A nonzero result makes libcurl give up with CURLE_ABORTED_BY_CALLBACK.
int progressCallback(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* a = static_cast<Andamento*>(user);
    a->dlnow = qint64(dlnow);
    a->dltotal = qint64(dltotal);
    a->ulnow = qint64(ulnow);
    a->ultotal = qint64(ultotal);
    return a->parar ? 1 : 0;
}

// Opens the socket in libcurl's place so that its number can be recorded for
// Andamento::interrompe. SOCK_CLOEXEC keeps programs started by this process from inheriting the
// connection. A failed open is returned as it is and never enters the list.
curl_socket_t openSocketCallback(void* user, curlsocktype, curl_sockaddr* address) {
    auto* a = static_cast<Andamento*>(user);
    const std::lock_guard<std::mutex> guarda(a->trava);
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s == CURL_SOCKET_BAD) return s;
    // A stop may have been asked between two connections of the same transfer; a socket opened
    // after that is shut down at once, since interrompe has already walked the list.
    if (a->parar) ::shutdown(s, SHUT_RDWR);
    a->sockets.push_back(s);
    return s;
}

int closeSocketCallback(void* user, curl_socket_t s) {
    auto* a = static_cast<Andamento*>(user);
    // Closed while held, so that a shutdown never reaches a number the system gave to another file.
    const std::lock_guard<std::mutex> guarda(a->trava);
    // One transfer can use several connections, such as an FTP control and data pair, so each
    // closed number leaves the list on its own while the others remain reachable for a stop.
    a->sockets.erase(std::remove(a->sockets.begin(), a->sockets.end(), s), a->sockets.end());
    return ::close(s);
}

// What libcurl's code `rc` means, in the user's words: the "Detalhe" of a
// network message. libcurl's own text (English, in `texto` when it gave one)
// goes to the log.
QString detalheCurl(CURLcode rc, const char* texto) {
    // Each code other than CURLE_OK gets a text here, the unlisted ones through `default` with
    // their number, so an empty result means there was no error. Transfer::error relies on that
    // when it decides whether to add the "Detalhe" part.
    QString dito;
    switch (rc) {
    case CURLE_OK: return {};
    case CURLE_UNSUPPORTED_PROTOCOL: dito = QStringLiteral("protocolo não suportado ou não permitido"); break;
    case CURLE_URL_MALFORMAT: dito = QStringLiteral("endereço mal formado"); break;
    case CURLE_COULDNT_RESOLVE_PROXY: dito = QStringLiteral("o nome do servidor proxy não foi encontrado"); break;
    case CURLE_COULDNT_RESOLVE_HOST: dito = QStringLiteral("o nome do servidor não foi encontrado"); break;
    case CURLE_COULDNT_CONNECT: dito = QStringLiteral("a conexão foi recusada ou não pôde ser feita"); break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: dito = QStringLiteral("resposta do servidor fora do protocolo"); break;
    case CURLE_REMOTE_ACCESS_DENIED: dito = QStringLiteral("acesso negado pelo servidor"); break;
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST: dito = QStringLiteral("a conexão de dados não pôde ser aberta"); break;
    case CURLE_PARTIAL_FILE: dito = QStringLiteral("o arquivo chegou incompleto"); break;
    case CURLE_FTP_COULDNT_RETR_FILE: dito = QStringLiteral("o servidor não entregou o arquivo"); break;
    case CURLE_QUOTE_ERROR: dito = QStringLiteral("o servidor recusou o comando"); break;
    case CURLE_HTTP_RETURNED_ERROR: dito = QStringLiteral("o servidor respondeu com um erro"); break;
    case CURLE_WRITE_ERROR: dito = QStringLiteral("os dados recebidos não puderam ser gravados"); break;
    case CURLE_UPLOAD_FAILED: dito = QStringLiteral("o servidor recusou o envio"); break;
    case CURLE_READ_ERROR: dito = QStringLiteral("o arquivo local não pôde ser lido"); break;
    case CURLE_OUT_OF_MEMORY: dito = QStringLiteral("falta memória"); break;
    case CURLE_OPERATION_TIMEDOUT:
        dito = QStringLiteral("tempo esgotado: o servidor não respondeu ou os dados pararam de chegar");
        break;
    case CURLE_RANGE_ERROR: dito = QStringLiteral("o servidor não aceita retomar a transferência"); break;
    case CURLE_ABORTED_BY_CALLBACK: dito = QStringLiteral("a transferência foi interrompida"); break;
    case CURLE_TOO_MANY_REDIRECTS: dito = QStringLiteral("redirecionamentos demais"); break;
    case CURLE_GOT_NOTHING: dito = QStringLiteral("o servidor fechou a conexão sem responder"); break;
    case CURLE_SEND_ERROR: dito = QStringLiteral("falha ao enviar dados pela rede"); break;
    case CURLE_RECV_ERROR: dito = QStringLiteral("falha ao receber dados pela rede"); break;
    case CURLE_FILESIZE_EXCEEDED: dito = QStringLiteral("o arquivo passa do tamanho permitido"); break;
    case CURLE_USE_SSL_FAILED: dito = QStringLiteral("o servidor não aceitou a conexão segura (TLS)"); break;
    case CURLE_LOGIN_DENIED: dito = QStringLiteral("usuário ou senha recusados"); break;
    case CURLE_REMOTE_DISK_FULL: dito = QStringLiteral("o disco do servidor está cheio"); break;
    case CURLE_REMOTE_FILE_EXISTS: dito = QStringLiteral("o arquivo já existe no servidor"); break;
    case CURLE_REMOTE_FILE_NOT_FOUND: dito = QStringLiteral("o arquivo ou a pasta não existe no servidor"); break;
    case CURLE_SSL_CONNECT_ERROR: dito = QStringLiteral("falha na negociação da conexão segura (TLS)"); break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: dito = QStringLiteral("o certificado do servidor não foi aceito"); break;
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: dito = QStringLiteral("o arquivo de certificados não pôde ser usado"); break;
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED: dito = QStringLiteral("a criptografia pedida não está disponível"); break;
    default: dito = QStringLiteral("erro %1 da comunicação de rede").arg(int(rc)); break;
    }
    // The error buffer usually says more than the generic text for the code, but libcurl does not
    // fill it for every failure; when it is empty, curl_easy_strerror supplies the log line.
    const QByteArray original = texto && texto[0] ? QByteArray(texto).trimmed() : QByteArray(curl_easy_strerror(rc));
    qWarning("libcurl error %d (%s), told as \"%s\".", int(rc), original.constData(), qUtf8Printable(dito));
    return dito;
}

// One libcurl easy handle with the options every transfer shares.
class Transfer {
public:
    Transfer(const QString& url, const Options& options, const char* protocols)
        : options_(options)
    {
        initCurl();
        const QUrl parsed(url);
        // When no host can be read from the address, the messages name the whole text instead, so
        // they still point at something the user can recognise.
        host_ = parsed.host().isEmpty() ? url : parsed.host();
        secure_ = parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        // Thrown before the handle exists. A constructor that throws gets no destructor call, so a
        // handle created earlier would leak here.
        if (url.trimmed().isEmpty() || !parsed.isValid())
            throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Endereço inválido: \"%1\".").arg(url));
        h_ = curl_easy_init();
        if (!h_) throw NetError(NetError::Kind::Transfer, QStringLiteral("Não foi possível iniciar a comunicação de rede."));
        // libcurl may leave the buffer untouched on some failures. Starting with a zero lets
        // detalheCurl see that it is empty instead of reading leftover memory.
        errbuf_[0] = 0;
        set(CURLOPT_ERRORBUFFER, errbuf_);
        setText(CURLOPT_URL, url);
        set(CURLOPT_PROTOCOLS_STR, protocols);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
        // This limit covers the transfer from start to end, however well the data flows. At zero
        // or below it is left unset and only the connection and stall limits remain.
        if (options.totalTimeoutMs > 0) set(CURLOPT_TIMEOUT_MS, long(options.totalTimeoutMs));
        // A limit on silence, not on duration: under 1 byte per second for `seconds` ends the
        // transfer. Milliseconds are rounded up to whole seconds, with at least 1, because 0 would
        // switch the check off: 1500 gives (1500 + 999) / 1000 = 2, and 1 gives 1.
        if (options.responseTimeoutMs > 0) {
            const long seconds = std::max(1L, long((options.responseTimeoutMs + 999) / 1000));
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, seconds);
            set(CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        }
        if (!options.caFile.isEmpty()) setText(CURLOPT_CAINFO, options.caFile);
        // Without a progress callback libcurl manages its sockets itself, `andamento_` stays
        // unused and perform runs on the caller's thread. With one, both socket callbacks are
        // needed: opening records a number and closing removes it.
        if (options.progress) {
            set(CURLOPT_NOPROGRESS, 0L);
            set(CURLOPT_XFERINFOFUNCTION, progressCallback);
            set(CURLOPT_XFERINFODATA, static_cast<void*>(&andamento_));
            set(CURLOPT_OPENSOCKETFUNCTION, openSocketCallback);
            set(CURLOPT_OPENSOCKETDATA, static_cast<void*>(&andamento_));
            set(CURLOPT_CLOSESOCKETFUNCTION, closeSocketCallback);
            set(CURLOPT_CLOSESOCKETDATA, static_cast<void*>(&andamento_));
        }
    }

    // The handle goes first: while it is cleaned up libcurl may still close connections through
    // closeSocketCallback, which uses `andamento_`, alive until this body ends. The lists follow,
    // as the handle points at them until then.
    ~Transfer()
    {
        if (h_) curl_easy_cleanup(h_);
        for (curl_slist* l : lists_) curl_slist_free_all(l);
    }

    // Not copyable: it owns the handle, and libcurl holds the addresses of `errbuf_` and
    // `andamento_` inside this very object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // curl_easy_setopt takes variable arguments and converts nothing, so T must be exactly the
    // type the option expects: long for flags and numbers (hence 1L), curl_off_t for the options
    // ending in _LARGE, a pointer for the others.
    template <typename T>
    void set(CURLoption option, T value)
    {
        curl_easy_setopt(h_, option, value);
    }

    // Texts are copied by libcurl (strings are kept alive here for the few
    // options that are not).
    void setText(CURLoption option, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        curl_easy_setopt(h_, option, utf8.constData());
    }

    // libcurl keeps the pointer to a list instead of copying it, so the list is stored in `lists_`
    // and freed by the destructor. The item texts are copied by curl_slist_append and may be
    // temporary.
    void setList(CURLoption option, const QList<QByteArray>& items)
    {
        curl_slist* list = nullptr;
        for (const QByteArray& item : items) list = curl_slist_append(list, item.constData());
        lists_.push_back(list);
        curl_easy_setopt(h_, option, list);
    }

    // An empty user means no login at all: the password is then ignored too. setupFtp puts
    // "anonymous" in place of an empty user before it comes here.
    void setLogin(const QString& user, const QString& password)
    {
        if (user.isEmpty()) return;
        setText(CURLOPT_USERNAME, user);
        setText(CURLOPT_PASSWORD, password);
    }

    // Stores just the pointer, so the sink must outlive perform. The limit is applied twice:
    // MAXFILESIZE refuses a transfer whose announced size is too big, and writeCallback stops one
    // that never announced a size or sends more than it said.
    void writeTo(Sink* sink)
    {
        set(CURLOPT_WRITEFUNCTION, writeCallback);
        set(CURLOPT_WRITEDATA, static_cast<void*>(sink));
        sink_ = sink;
        sink->limit = limit();
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink->limit));
    }

    // As with writeTo, the source stays with the caller and must live until perform returns. It is
    // remembered here so that error can read its `failed` flag.
    void readFrom(Source* source)
    {
        set(CURLOPT_READFUNCTION, readCallback);
        set(CURLOPT_READDATA, static_cast<void*>(source));
        source_ = source;
    }

    CURL* handle() const { return h_; }
    // A missing maxBytes does not mean unlimited: the default cap takes its place. writeTo and the
    // "passa do limite" message both use this value, so the number told is the one applied.
    qint64 limit() const { return options_.maxBytes > 0 ? options_.maxBytes : kLimiteRespostaPadrao; }
    const QString& host() const { return host_; }
    // The transfer starts on an https address.
    bool secure() const { return secure_; }
    // Refusals of a mail server arrive as send/receive errors: word them as such.
    void setMail() { isMail_ = true; }

    // How long the last transfer took.
    qint64 elapsedMs() const
    {
        curl_off_t us = 0;
        curl_easy_getinfo(h_, CURLINFO_TOTAL_TIME_T, &us);
        return qint64(us / 1000);
    }

    // Stays 0 when no answer arrived, which the HTTP callers' test for 200 to 299 treats as a
    // failure.
    long responseCode() const
    {
        long code = 0;
        curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    // Runs the transfer; `what` names the operation in messages about a refusal
    // by the server ("excluir o arquivo x").
    //
    // A transfer with a progress callback runs on a thread of its own, and
    // the caller's thread calls the callback every few milliseconds until it
    // ends, whatever phase it is in: libcurl calls none while it waits in some
    // phases (an FTP server's final reply), and a wait there too must keep the
    // window answering and end on "Cancelar". A callback that asks to stop
    // ends the transfer at once (Andamento::interrompe).
    void perform(const QString& what = {})
    {
        // The result is tested before `parar`, so a stop asked for when the transfer had already
        // succeeded changes nothing. For any failure after a stop the cancellation wins, because
        // shutting down the sockets can surface as a receive or connection error that would
        // mislead the user.
        const CURLcode rc = options_.progress ? performAcompanhado() : curl_easy_perform(h_);
        if (rc == CURLE_OK) return;
        if (andamento_.parar) throw NetError(NetError::Kind::Cancelled, QStringLiteral("A transferência foi cancelada."));
        throw error(rc, what);
    }

private:
    // Splits the work in two: the new thread runs curl_easy_perform and touches the handle, while
    // the calling thread reports progress and waits. The user's callback therefore runs on the
    // thread that asked for the transfer.
    CURLcode performAcompanhado() {
        // Asked once before the transfer starts, as libcurl does.
        if (!andamento_.informa(options_)) {
            // Leaving `parar` set makes perform report a cancellation. No thread has been started
            // yet, so there is nothing to join.
            andamento_.parar = true;
            return CURLE_ABORTED_BY_CALLBACK;
        }
        std::mutex trava;
        std::condition_variable fim;
        bool terminou = false;
        CURLcode rc = CURLE_OK;
        std::thread transferencia([&] {
            const CURLcode r = curl_easy_perform(h_);
            // `rc` and `terminou` are written under the lock and read by the waiting thread under
            // the same lock or after the join, so the result is complete when it is seen.
            const std::lock_guard<std::mutex> guarda(trava);
            rc = r;
            terminou = true;
            fim.notify_all();
        });
        try {
            for (;;) {
                {
                    // The inner block frees the lock before the user's callback runs, so a slow
                    // callback does not hold up the transfer thread when it wants to store its
                    // result. The wait ends early when the transfer does; otherwise it returns
                    // after 20 ms for the next report.
                    std::unique_lock<std::mutex> espera(trava);
                    if (fim.wait_for(espera, std::chrono::milliseconds(20), [&] { return terminou; })) break;
                }
                // After a stop the callback is not asked again, but the loop goes on until the
                // transfer thread has really ended.
                if (!andamento_.parar && !andamento_.informa(options_)) andamento_.interrompe();
            }
        } catch (...) {
            // The callback failed: the transfer stops before the error goes on.
            andamento_.interrompe();
            // A std::thread destroyed while still joinable terminates the program, and the thread
            // uses this function's locals. It has to be joined before the exception leaves.
            transferencia.join();
            throw;
        }
        transferencia.join();
        // The final counts, as libcurl gives them at the end.
        if (!andamento_.parar) andamento_.informa(options_);
        return rc;
    }

    // Turns libcurl's code into the NetError to throw. The local causes come first because their
    // flags say more than the code, then the codes are grouped by what the user can do about them.
    NetError error(CURLcode rc, const QString& what) const
    {
        using K = NetError::Kind;
        // Called ahead of the checks below, so libcurl's original text reaches the log even when
        // the message shown does not use the detail.
        const QString detail = detalheCurl(rc, errbuf_);
        auto make = [&](K kind, const QString& text) {
            return NetError(kind, detail.isEmpty() ? text : text + QStringLiteral("\n\nDetalhe: ") + detail);
        };
        // Must come before the write test: a sink over its limit also ends in CURLE_WRITE_ERROR
        // and would otherwise be told as a local file that could not be written.
        if ((sink_ && sink_->tooLarge) || rc == CURLE_FILESIZE_EXCEEDED)
            return NetError(K::Transfer, QStringLiteral("O arquivo do servidor %1 passa do limite de %2 bytes; a "
                                                        "transferência foi interrompida.")
                                             .arg(host_)
                                             .arg(limit()));
        if ((sink_ && sink_->failed) || rc == CURLE_WRITE_ERROR)
            return make(K::LocalFile, QStringLiteral("Não foi possível gravar o arquivo local."));
        // Has to precede the switch: a failed local read arrives as CURLE_ABORTED_BY_CALLBACK,
        // which the switch reports as cancelled by the user.
        if ((source_ && source_->failed) || rc == CURLE_READ_ERROR)
            return make(K::LocalFile, QStringLiteral("Não foi possível ler o arquivo local."));
        const QString onWhat = what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what);
        switch (rc) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            // An https address is supported: what was refused is a redirect
            // that leaves it for a plain one.
            if (secure_)
                return make(K::Tls, QStringLiteral("O servidor %1 redirecionou o endereço seguro (https) para um "
                                                   "endereço sem segurança; o redirecionamento foi recusado.")
                                        .arg(host_));
            return make(K::InvalidInput, QStringLiteral("Endereço inválido ou não permitido para esta operação."));
        case CURLE_URL_MALFORMAT:
            return make(K::InvalidInput, QStringLiteral("Endereço inválido ou não permitido para esta operação."));
        case CURLE_COULDNT_RESOLVE_HOST:
            return make(K::Connection, QStringLiteral("Não foi possível localizar o servidor %1. Verifique o endereço e a conexão com a internet.").arg(host_));
        case CURLE_COULDNT_RESOLVE_PROXY:
            return make(K::Connection, QStringLiteral("Não foi possível localizar o servidor proxy."));
        case CURLE_COULDNT_CONNECT:
            return make(K::Connection, QStringLiteral("Não foi possível conectar ao servidor %1. Verifique a conexão com a internet e tente novamente.").arg(host_));
        case CURLE_OPERATION_TIMEDOUT:
            // libcurl gives one code for two cases, so the elapsed time decides. With a total
            // limit of 60000, 59950 ms or more means the limit was reached; less means the server
            // stopped answering. The 50 ms absorb small differences in the measured time.
            if (options_.totalTimeoutMs > 0 && elapsedMs() >= options_.totalTimeoutMs - 50) {
                const int s = (options_.totalTimeoutMs + 999) / 1000;
                // Whole minutes are used from two minutes up: 120000 ms gives s = 120 and "2
                // minutos", while 90000 gives "90 segundo(s)" and 60000 gives "60 segundo(s)".
                const QString tempo = s % 60 == 0 && s >= 120 ? QStringLiteral("%1 minutos").arg(s / 60)
                                                              : QStringLiteral("%1 segundo(s)").arg(s);
                return make(K::Timeout, QStringLiteral("A transferência com o servidor %1 passou do tempo máximo de %2 "
                                                       "e foi interrompida.")
                                            .arg(host_, tempo));
            }
            return make(K::Timeout, QStringLiteral("O servidor %1 não respondeu a tempo. Tente novamente mais tarde.").arg(host_));
        case CURLE_LOGIN_DENIED:
            return make(K::Login, QStringLiteral("O servidor %1 recusou o usuário ou a senha.").arg(host_));
        case CURLE_USE_SSL_FAILED:
            return make(K::Tls, QStringLiteral("O servidor %1 não oferece conexão segura (TLS).").arg(host_));
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_INITFAILED:
            return make(K::Tls, QStringLiteral("Falha ao estabelecer conexão segura (TLS) com o servidor %1.").arg(host_));
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return make(K::Remote, QStringLiteral("Arquivo não encontrado no servidor %1%2.").arg(host_, onWhat));
        case CURLE_REMOTE_ACCESS_DENIED:
            return make(K::Remote, QStringLiteral("O servidor %1 negou acesso à pasta ou ao arquivo%2.").arg(host_, onWhat));
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_REMOTE_FILE_EXISTS:
            return make(K::Remote, QStringLiteral("O servidor %1 recusou a operação%2.").arg(host_, onWhat));
        case CURLE_PARTIAL_FILE:
            return make(K::Transfer, QStringLiteral("A transferência com o servidor %1 foi interrompida antes do fim.").arg(host_));
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            if (isMail_)
                return make(K::Remote, QStringLiteral("O servidor de e-mail %1 recusou a mensagem.").arg(host_));
            return make(K::Transfer, QStringLiteral("A conexão com o servidor %1 foi interrompida.").arg(host_));
        case CURLE_ABORTED_BY_CALLBACK:
            return NetError(K::Cancelled, QStringLiteral("A transferência foi cancelada."));
        case CURLE_TOO_MANY_REDIRECTS:
            return make(K::Http, QStringLiteral("O servidor %1 redirecionou o endereço vezes demais.").arg(host_));
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
            return make(K::Protocol, QStringLiteral("O servidor %1 deu uma resposta inesperada.").arg(host_));
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            return make(K::Connection, QStringLiteral("Não foi possível abrir a conexão de dados com o servidor %1.").arg(host_));
        default:
            return make(K::Transfer, QStringLiteral("Falha na comunicação com o servidor %1.").arg(host_));
        }
    }

    CURL* h_ = nullptr;
    Options options_;
    QString host_;
    bool secure_ = false;
    char errbuf_[CURL_ERROR_SIZE];
    std::vector<curl_slist*> lists_;
    Sink* sink_ = nullptr;
    Source* source_ = nullptr;
    bool isMail_ = false;
    Andamento andamento_;
};

// Builds the error for an answer outside 200 to 299; 404, for example, gives "código HTTP 404
// (endereço não encontrado).". A status without a known reason is told by its number alone, and
// the number also travels in the NetError for the caller.
NetError httpStatusError(const QString& host, long status)
{
    QString reason;
    switch (status) {
    case 401: reason = QStringLiteral("acesso não autorizado"); break;
    case 403: reason = QStringLiteral("acesso negado"); break;
    case 404: reason = QStringLiteral("endereço não encontrado"); break;
    case 500: reason = QStringLiteral("erro interno do servidor"); break;
    case 502:
    case 503:
    case 504: reason = QStringLiteral("serviço indisponível no momento"); break;
    default: break;
    }
    QString text = QStringLiteral("O servidor %1 respondeu com o código HTTP %2").arg(host).arg(status);
    if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
    return NetError(NetError::Kind::Http, text + QLatin1Char('.'), status);
}

// Adds what the HTTP functions share. Redirects are followed up to ten times; one more ends in
// CURLE_TOO_MANY_REDIRECTS. Basic authentication is enabled only together with a user name.
void setupHttp(Transfer& t, const Options& options)
{
    t.setText(CURLOPT_USERAGENT, options.userAgent.isEmpty() ? defaultAgent() : options.userAgent);
    t.set(CURLOPT_FOLLOWLOCATION, 1L);
    t.set(CURLOPT_MAXREDIRS, 10L);
    // What started on https stays on https: a redirect to a plain address
    // would hand the transfer to whoever sits on the network.
    t.set(CURLOPT_REDIR_PROTOCOLS_STR, t.secure() ? "https" : "http,https");
    if (!options.user.isEmpty()) {
        t.set(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        t.setLogin(options.user, options.password);
    }
}

// ---- SOAP response -----------------------------------------------------------

struct SoapReply {
    bool wellFormed = false;
    bool envelope = false;   // a SOAP Envelope with a Body
    bool fault = false;
    QString faultCode;
    QString faultString;
    QString response;        // name of the response element
    QStringList returns;     // texts of the elements inside it
    QString xmlError;
};

SoapReply parseSoap(const QByteArray& body)
{
    SoapReply r;
    QXmlStreamReader x(body);
    int depth = 0;
    // For bodyDepth and responseDepth, -1 means not seen yet, a positive value means the element
    // is open at that depth, and -2 means it was closed. Real depths start at 1, so neither marker
    // can match one.
    int bodyDepth = -1;
    int responseDepth = -1;
    bool inFault = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            const bool envNs = x.namespaceUri() == QLatin1String(kSoapEnvNs);
            if (depth == 1) {
                r.envelope = envNs && x.name() == QLatin1String("Envelope");
            } else if (depth == 2 && r.envelope && envNs && x.name() == QLatin1String("Body")) {
                bodyDepth = depth;
            } else if (bodyDepth > 0 && depth == bodyDepth + 1 && r.response.isEmpty() && !r.fault) {
                // The first child of Body decides what the reply is: a Fault or the response
                // element, whose name is kept without checking it against the operation. Later
                // siblings match no branch and are passed over.
                if (envNs && x.name() == QLatin1String("Fault")) {
                    r.fault = true;
                    inFault = true;
                } else {
                    r.response = x.name().toString();
                    responseDepth = depth;
                }
            } else if (inFault && depth == bodyDepth + 2) {
                const QString name = x.name().toString();
                const QString text = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth; // readElementText consumed the end element
                if (name == QLatin1String("faultcode")) r.faultCode = text;
                else if (name == QLatin1String("faultstring")) r.faultString = text;
            } else if (responseDepth > 0 && depth == responseDepth + 1) {
                // Text of nested elements is joined in, and spaces are kept because they may
                // belong to the value, unlike the fault texts above, which are trimmed.
                // readElementText also consumes the end tag, so the depth is lowered by hand here
                // as well.
                r.returns << x.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (x.isEndElement()) {
            // The depth is compared before it is lowered, so the end tag is matched at the same
            // number its start tag had.
            if (depth == responseDepth) responseDepth = -2; // only the first response element counts
            if (inFault && depth == bodyDepth + 1) inFault = false;
            if (depth == bodyDepth) bodyDepth = -2;
            --depth;
        }
    }
    if (x.hasError()) {
        QString motivo;
        switch (x.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            motivo = QStringLiteral("o documento termina antes do fim");
            break;
        case QXmlStreamReader::UnexpectedElementError: motivo = QStringLiteral("elemento inesperado"); break;
        default: motivo = QStringLiteral("o XML está mal formado"); break;
        }
        qWarning("XML error \"%s\", told as \"%s\".", qUtf8Printable(x.errorString()), qUtf8Printable(motivo));
        r.xmlError = QStringLiteral("%1 (linha %2, coluna %3)").arg(motivo).arg(x.lineNumber()).arg(x.columnNumber());
        // Fields filled before the error stay in the reply, so a caller must look at `wellFormed`
        // before using any of them.
        return r;
    }
    r.wellFormed = true;
    // An Envelope root is not enough: -2 shows that a Body was opened and closed inside it.
    r.envelope = r.envelope && bodyDepth == -2;
    return r;
}

QByteArray soapPost(const QString& url, const QString& soapAction, const QString& ns, const QString& operation,
                    const SoapArgs& args, const Options& options, SoapStyle style, SoapReply* reply)
{
    // Posts one operation and sorts the answer. On return `reply` holds a well-formed envelope
    // with a response element; a fault, an error status or a reply that is not SOAP leaves as a
    // NetError instead. The raw body is returned for callers that read the XML themselves.
    const QByteArray envelope = soapEnvelope(ns, operation, args, style);
    QString action = soapAction;
    // The header value is wrapped in quotes below, so quotes the caller already put there are
    // removed first: both urn:x and "urn:x" are sent as "urn:x".
    action.remove(QLatin1Char('"'));
    if (hasLineBreak(action))
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Ação SOAP inválida."));
    Options o = options;
    // A SOAP call without a total limit gets 60 seconds. The change is made on a copy, so the
    // caller's options stay as they were.
    if (o.totalTimeoutMs <= 0) o.totalTimeoutMs = 60000;
    const HttpResponse resp = httpPost(url, envelope, "text/xml; charset=utf-8",
                                       {{"SOAPAction", '"' + action.toUtf8() + '"'}}, o);
    const QString host = QUrl(url).host();
    *reply = parseSoap(resp.body);
    // Examined before the HTTP status: SOAP 1.1 services send a fault with status 500, and the
    // service's own explanation would be lost behind a generic server error.
    if (reply->wellFormed && reply->envelope && reply->fault) {
        QString text = QStringLiteral("O serviço %1 retornou um erro: %2")
                           .arg(host, reply->faultString.isEmpty() ? reply->faultCode : reply->faultString);
        if (!reply->faultString.isEmpty() && !reply->faultCode.isEmpty())
            text += QStringLiteral("\n\nCódigo: ") + reply->faultCode;
        throw NetError(NetError::Kind::Soap, text, resp.status);
    }
    // Comes before the XML checks so that an HTML error page is told as its HTTP status rather
    // than as invalid XML.
    if (resp.status < 200 || resp.status > 299) throw httpStatusError(host, resp.status);
    if (!reply->wellFormed)
        throw NetError(NetError::Kind::Protocol,
                       QStringLiteral("A resposta do serviço %1 não é um XML válido: %2").arg(host, reply->xmlError));
    if (!reply->envelope || reply->response.isEmpty())
        throw NetError(NetError::Kind::Protocol,
                       QStringLiteral("A resposta do serviço %1 não é uma resposta SOAP válida.").arg(host));
    return resp.body;
}

// A download into a local file through the one file writer: written under a
// temporary name beside the file, which is replaced only once every byte
// reached the disk (flushed, synced, closed); on any failure the temporary
// file goes and a file already under the name stays as it was. A local write
// that failed (a full disk) is said in the writer's words ("O disco está
// cheio...") rather than as a transfer error.
class Download {
public:
    explicit Download(const QString& localFile) : file_(localFile)
    {
        if (!file_.abre()) throw NetError(NetError::Kind::LocalFile, file_.erro());
        // The sink points at the writer's own device, so data goes straight to the temporary file
        // without passing through memory as a whole.
        sink_.device = &file_.dispositivo();
    }
    Sink* sink() { return &sink_; }
    void perform(Transfer& t, const QString& what = {})
    {
        // Only a refused local write is reworded. Cancellations, network errors and an exceeded
        // size limit pass through unchanged, since `failed` stays false for them.
        try {
            t.perform(what);
        } catch (const NetError&) {
            if (!sink_.failed) throw;
            file_.falha(QString());
            throw NetError(NetError::Kind::LocalFile, file_.erro());
        }
    }
    // Call it last, once the transfer and any status check have succeeded: this is the step that
    // replaces the final file. A failure here, such as data that could not be flushed, is still an
    // error of the local file.
    void conclui()
    {
        if (!file_.conclui()) throw NetError(NetError::Kind::LocalFile, file_.erro());
    }

private:
    arquivo::Gravador file_;
    Sink sink_;
};

// ---- FTP paths ---------------------------------------------------------------

QString ftpUrl(const FtpAccount& account, const QString& path, bool directory)
{
    if (account.host.trimmed().isEmpty())
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("O servidor FTP não está configurado."));
    if (hasLineBreak(path) || hasLineBreak(account.host))
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Caminho inválido no servidor FTP: \"%1\".").arg(path));
    QString host = account.host.trimmed();
    // An IPv6 address has colons of its own and needs brackets so the port can be told apart: ::1
    // becomes [::1]. One already in brackets is left alone.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = QLatin1Char('[') + host + QLatin1Char(']');
    QString url = QStringLiteral("ftp://%1:%2/").arg(host).arg(account.port > 0 ? account.port : 21);
    QString rest = path;
    if (rest.startsWith(QLatin1Char('/'))) {
        url += QStringLiteral("%2F"); // from the server's root, not the login folder
        while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    }
    QStringList parts;
    // Each segment is encoded separately, so the slashes between folders survive while characters
    // such as "#", "?" or "%" in a name do not change the meaning of the URL. Repeated slashes
    // collapse.
    for (const QString& segment : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    // Separates the encoded root from the first folder; without the slash "%2F" would merge with
    // its name. No part has been added yet, so the ending can only come from the root branch
    // above.
    if (url.endsWith(QStringLiteral("%2F")) && !parts.isEmpty()) url += QLatin1Char('/');
    url += parts.join(QLatin1Char('/'));
    // The final slash makes libcurl treat the address as a folder to list rather than a file to
    // fetch.
    if (directory && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return url;
}

} // namespace

// With CURLUSESSL_ALL the transfer fails with CURLE_USE_SSL_FAILED when the server refuses TLS,
// whereas CURLUSESSL_TRY goes on without encryption. That difference is what avisoSenhaSemTls
// warns about.
long ftpUseSsl(FtpTls tls)
{
    switch (tls) {
    case FtpTls::Required: return long(CURLUSESSL_ALL);
    case FtpTls::WhenOffered: return long(CURLUSESSL_TRY);
    case FtpTls::Off: break;
    }
    return long(CURLUSESSL_NONE);
}

// Reads the setting ignoring case and outer spaces, so " Exigido " is accepted. An empty or
// unknown word gives nullopt and leaves the choice to the caller, instead of silently picking a
// mode.
std::optional<FtpTls> ftpTlsDaConfiguracao(const QString& valor)
{
    const QString v = valor.trimmed().toLower();
    if (v == QLatin1String("exigido")) return FtpTls::Required;
    if (v == QLatin1String("oferecido")) return FtpTls::WhenOffered;
    if (v == QLatin1String("desligado")) return FtpTls::Off;
    return std::nullopt;
}

// Returns the warning once per process for each combination of setting, user, host and port, and
// an empty text otherwise. Asking already marks the combination as warned, so the caller has to
// show or log what it receives.
QString avisoSenhaSemTls(const FtpAccount& account, const QString& configuracao)
{
    const FtpTls modo = account.effectiveTls();
    // Leaves before anything is remembered, so an account that later gets a password or a weaker
    // mode is still warned about.
    if (account.password.isEmpty() || modo == FtpTls::Required) return {};
    static std::mutex guarda;
    static QSet<QString> avisadas;
    const QString chave = configuracao + QLatin1Char(' ') + account.user + QLatin1Char('@') + account.host +
                          QLatin1Char(':') + QString::number(account.port);
    {
        // The set is shared by the threads of the process. Test and insertion happen under one
        // lock, so two simultaneous calls for an account cannot both produce the text.
        const std::lock_guard<std::mutex> trava(guarda);
        if (avisadas.contains(chave)) return {};
        avisadas.insert(chave);
    }
    return QStringLiteral("A senha da conta FTP \"%1\" do servidor %2 pode ser enviada sem criptografia: a "
                          "configuração %3 está como \"%4\" e não exige TLS. Para protegê-la, use \"exigido\" "
                          "quando o servidor aceitar TLS.")
        .arg(account.user, account.host, configuracao,
             modo == FtpTls::Off ? QStringLiteral("desligado") : QStringLiteral("oferecido"));
}

namespace {

void setupFtp(Transfer& t, const FtpAccount& account)
{
    t.setLogin(account.user.isEmpty() ? QStringLiteral("anonymous") : account.user, account.password);
    t.set(CURLOPT_USE_SSL, ftpUseSsl(account.effectiveTls()));
}

// Runs a single FTP command without moving a file. A refusal by the server arrives as
// CURLE_QUOTE_ERROR and is told with `what`, for instance (excluir "x").
void ftpCommand(const FtpAccount& account, const QByteArray& command, const QString& path, const QString& what,
                const Options& options)
{
    if (path.trimmed().isEmpty())
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Caminho vazio no servidor FTP."));
    // The path travels inside a raw command: a line break would start another one.
    if (hasLineBreak(path))
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Caminho inválido no servidor FTP: \"%1\".").arg(path));
    // The URL names just the login folder. The path goes in the command itself, unencoded, so a
    // relative one is resolved by the server from that folder.
    Transfer t(ftpUrl(account, QString(), true), options, "ftp,ftps");
    setupFtp(t, account);
    // Without this libcurl would go on to list the folder named by the URL after the command; no
    // data is wanted here.
    t.set(CURLOPT_NOBODY, 1L);
    t.setList(CURLOPT_QUOTE, {command + ' ' + path.toUtf8()});
    t.perform(what);
}

// Common end of both uploads. The device must already be open for reading and positioned at its
// start, and it remains the caller's.
void ftpUploadDevice(const FtpAccount& account, const QString& remotePath, QIODevice* device, const Options& options)
{
    Transfer t(ftpUrl(account, remotePath, false), options, "ftp,ftps");
    setupFtp(t, account);
    Source source{device};
    t.readFrom(&source);
    t.set(CURLOPT_UPLOAD, 1L);
    // Announces the size beforehand, which lets libcurl give the progress a total and notice when
    // fewer bytes were sent than promised.
    t.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(device->size()));
    t.perform(QStringLiteral("enviar \"%1\"").arg(remotePath));
}

// ---- Mail --------------------------------------------------------------------

QByteArray encodeHeaderWord(const QString& text)
{
    // Printable ASCII passes through untouched. Anything else, line breaks included, forces
    // encoding, so a CR or LF in a subject cannot start a new header line. "Ação" becomes
    // =?UTF-8?B?QcOnw6Nv?=.
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) plain = false;
    if (plain) return text.toLatin1();
    // RFC 2047 encoded words of at most 45 bytes of UTF-8 each, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    for (char32_t c : text.toUcs4()) {
        if (c == U'\r' || c == U'\n') c = U' ';
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        // 45 bytes become 60 base64 characters, and with the 12 of the wrapper a word has 72,
        // under the limit of 75 in RFC 2047. Going by whole code points, and not by bytes, keeps
        // each word decodable on its own. The space between words is dropped by mail readers.
        if (chunk.size() + bytes.size() > 45) {
            out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty()) out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return out;
}

// "Nome <a@b>" or "a@b": the bare address for the envelope.
QString bareAddress(const QString& entry)
{
    // The last brackets count, so a "<" inside the name does no harm. In "Nome <a@b>" they are at
    // 5 and 9, and mid(6, 3) gives "a@b". Without a proper pair the whole entry is taken as the
    // address.
    const qsizetype lt = entry.lastIndexOf(QLatin1Char('<'));
    const qsizetype gt = entry.lastIndexOf(QLatin1Char('>'));
    if (lt >= 0 && gt > lt) return entry.mid(lt + 1, gt - lt - 1).trimmed();
    return entry.trimmed();
}

// Writes an entry as it appears in a header: Ana <a@b> becomes "Ana" <a@b>, and an entry without a
// name becomes the bare address. Quotes around the name are taken off first so they are not
// doubled.
QByteArray headerAddress(const QString& entry)
{
    const qsizetype lt = entry.lastIndexOf(QLatin1Char('<'));
    if (lt <= 0) return bareAddress(entry).toUtf8();
    QString name = entry.left(lt).trimmed();
    if (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')) && name.size() >= 2)
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty()) return bareAddress(entry).toUtf8();
    const QByteArray encoded = encodeHeaderWord(name);
    // An encoded word must not stand inside quotes, or readers would show it undecoded. A plain
    // name is quoted, so characters such as a dot or parentheses keep no special meaning, and
    // inner double quotes turn into single ones so they cannot close it early.
    const QByteArray shown = encoded.startsWith("=?") ? encoded : '"' + QByteArray(encoded).replace('"', "'") + '"';
    return shown + " <" + bareAddress(entry).toUtf8() + '>';
}

void checkAddress(const QString& address)
{
    // Asks for exactly one "@" with text on both sides and none of the characters that structure
    // an address list. "a@b" passes, without a dot in the domain; "a b@c" and "a@b@c" do not. The
    // expression is compiled once and reused.
    static const QRegularExpression valid(QStringLiteral("^[^\\s<>@,;\"]+@[^\\s<>@,;\"]+$"));
    if (!valid.match(address).hasMatch())
        throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(address));
}

// libcurl's MIME tree for one message; freed with the transfer.
class Mime {
public:
    explicit Mime(CURL* h) : h_(h), root_(curl_mime_init(h)) {}
    ~Mime() { curl_mime_free(root_); }
    Mime(const Mime&) = delete;
    Mime& operator=(const Mime&) = delete;

    curl_mime* root() const { return root_; }

    // curl_mime_data copies the bytes, so the temporary may go. Quoted-printable keeps accented
    // text within the characters and line length that mail servers accept.
    static void textPart(curl_mime* mime, const QString& text, const char* type)
    {
        curl_mimepart* part = curl_mime_addpart(mime);
        const QByteArray utf8 = text.toUtf8();
        curl_mime_data(part, utf8.constData(), size_t(utf8.size()));
        curl_mime_type(part, type);
        curl_mime_encoder(part, "quoted-printable");
    }

    void bodies(const QString& text, const QString& html)
    {
        // An empty message still gets one empty text part, so the mail has a body even when it
        // carries just attachments or nothing at all.
        if (text.isEmpty() && html.isEmpty()) {
            textPart(root_, QString(), "text/plain; charset=UTF-8");
            return;
        }
        if (text.isEmpty() || html.isEmpty()) {
            if (html.isEmpty()) textPart(root_, text, "text/plain; charset=UTF-8");
            else textPart(root_, html, "text/html; charset=UTF-8");
            return;
        }
        // The plain text first and the HTML last: mail readers show the last
        // alternative they understand.
        curl_mime* alt = curl_mime_init(h_);
        textPart(alt, text, "text/plain; charset=UTF-8");
        textPart(alt, html, "text/html; charset=UTF-8");
        curl_mimepart* part = curl_mime_addpart(root_);
        curl_mime_subparts(part, alt); // the part owns `alt` from here on
        curl_mime_type(part, "multipart/alternative");
        // The 1 in the next call hands the list to the part, which frees it along with the tree;
        // it must not be freed here or put in Transfer's lists.
        curl_slist* headers = curl_slist_append(nullptr, "Content-Disposition: inline");
        curl_mime_headers(part, headers, 1);
    }

    // Only registers the file: libcurl reads it while the message is being sent, so it has to stay
    // in place until perform returns. The type is worked out from the file by Qt, and base64
    // carries any content through mail servers.
    void attach(const QString& path)
    {
        static const QMimeDatabase db;
        curl_mimepart* part = curl_mime_addpart(root_);
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        // Set after curl_mime_filedata, which fills in a name of its own; this one replaces it
        // with the file name in UTF-8, without the local folders.
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        curl_mime_type(part, db.mimeTypeForFile(path).name().toLatin1().constData());
        curl_mime_encoder(part, "base64");
    }

private:
    CURL* h_;
    curl_mime* root_;
};

} // namespace

// ---- HTTP --------------------------------------------------------------------

QByteArray httpGet(const QString& url, const Options& options)
{
    // The address is checked and the handle set up before anything else, so a bad URL fails
    // without a connection. The answer is gathered in memory, bounded by the transfer's limit.
    Transfer t(url, options, "http,https");
    setupHttp(t, options);
    QByteArray body;
    Sink sink;
    sink.bytes = &body;
    t.writeTo(&sink);
    t.perform();
    const long status = t.responseCode();
    if (status < 200 || status > 299) throw httpStatusError(t.host(), status);
    return body;
}

void httpGetToFile(const QString& url, const QString& localFile, const Options& options)
{
    Transfer t(url, options, "http,https");
    setupHttp(t, options);
    // Created after the Transfer, so an invalid address throws before any temporary file is made.
    Download file(localFile);
    t.writeTo(file.sink());
    file.perform(t); // on failure the temporary file goes and the old file stays
    // Checked before conclui: an error page has been written to the temporary file by now, and
    // finishing would put it in the place of the good one.
    const long status = t.responseCode();
    if (status < 200 || status > 299) throw httpStatusError(t.host(), status);
    file.conclui();
}

HttpResponse httpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                      const QList<QPair<QByteArray, QByteArray>>& headers, const Options& options)
{
    Transfer t(url, options, "http,https");
    setupHttp(t, options);
    t.set(CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes. Otherwise
    // libcurl would measure the body as a C string and cut it at the first zero byte.
    t.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    t.set(CURLOPT_COPYPOSTFIELDS, body.constData());
    // "Expect:" with no value removes the header libcurl may add to larger posts, which makes it
    // pause for a "100 Continue" that some servers never send.
    QList<QByteArray> lines{"Content-Type: " + contentType, "Expect:"};
    for (const auto& [name, value] : headers) {
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n'))
            throw NetError(NetError::Kind::InvalidInput, QStringLiteral("Cabeçalho HTTP inválido."));
        lines << name + ": " + value;
    }
    t.setList(CURLOPT_HTTPHEADER, lines);
    HttpResponse response;
    Sink sink;
    sink.bytes = &response.body;
    t.writeTo(&sink);
    t.perform();
    // The status is returned, not judged: soapPost needs the body of a 500 answer to read the
    // fault inside it. Callers test the status themselves.
    response.status = t.responseCode();
    char* type = nullptr;
    // The text belongs to the handle and is null when the server named no type. It is copied into
    // the response before the handle goes.
    curl_easy_getinfo(t.handle(), CURLINFO_CONTENT_TYPE, &type);
    if (type) response.contentType = type;
    return response;
}

// ---- SOAP --------------------------------------------------------------------

QByteArray soapEnvelope(const QString& ns, const QString& operation, const SoapArgs& args, SoapStyle style)
{
    // Builds the request in one of two layouts. Document puts the operation and its arguments in
    // `ns` as the default namespace. Rpc qualifies just the operation, as ns1:Soma, and writes the
    // arguments without a namespace but with a type, as in <a xsi:type="xsd:string">1</a>. The
    // writer escapes the values.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // A namespace declared before a start tag is written on that next element, so the declarations
    // here land on Envelope and their prefixes are valid throughout the document.
    w.writeNamespace(QLatin1String(kSoapEnvNs), QStringLiteral("soap"));
    if (style == SoapStyle::Rpc) {
        w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
        w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    }
    w.writeStartElement(QLatin1String(kSoapEnvNs), QStringLiteral("Envelope"));
    w.writeStartElement(QLatin1String(kSoapEnvNs), QStringLiteral("Body"));
    if (style == SoapStyle::Document) {
        w.writeDefaultNamespace(ns);
        w.writeStartElement(ns, operation);
        for (const auto& [name, value] : args) w.writeTextElement(ns, name, value);
    } else {
        w.writeNamespace(ns, QStringLiteral("ns1"));
        w.writeStartElement(ns, operation);
        w.writeAttribute(QLatin1String(kSoapEnvNs), QStringLiteral("encodingStyle"),
                         QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
        for (const auto& [name, value] : args) {
            w.writeStartElement(name);
            w.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type"),
                             QStringLiteral("xsd:string"));
            w.writeCharacters(value);
            w.writeEndElement();
        }
    }
    w.writeEndElement(); // operation
    w.writeEndElement(); // Body
    w.writeEndElement(); // Envelope
    w.writeEndDocument();
    return out;
}

QString soapCall(const QString& url, const QString& soapAction, const QString& ns, const QString& operation,
                 const SoapArgs& args, const Options& options, SoapStyle style)
{
    SoapReply reply;
    soapPost(url, soapAction, ns, operation, args, options, style, &reply);
    // More than one value is refused rather than quietly reduced to the first. With none, value(0)
    // gives an empty string, so the caller cannot tell a missing value from an empty one;
    // soapCallEnvelope gives the full XML for such cases.
    if (reply.returns.size() > 1)
        throw NetError(NetError::Kind::Protocol,
                       QStringLiteral("A resposta do serviço %1 trouxe %2 valores onde se esperava um.")
                           .arg(QUrl(url).host())
                           .arg(reply.returns.size()));
    return reply.returns.value(0);
}

QByteArray soapCallEnvelope(const QString& url, const QString& soapAction, const QString& ns,
                            const QString& operation, const SoapArgs& args, const Options& options, SoapStyle style)
{
    // The parsed reply is dropped, but soapPost has still used it to turn faults and invalid
    // answers into errors, so what returns here is a checked SOAP envelope.
    SoapReply reply;
    return soapPost(url, soapAction, ns, operation, args, options, style, &reply);
}

// ---- FTP ---------------------------------------------------------------------

void ftpUpload(const FtpAccount& account, const QString& remotePath, const QString& localFile, const Options& options)
{
    // Opened before any connection is made, so a missing or locked file is reported without
    // contacting the server.
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw NetError(
            NetError::Kind::LocalFile,
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(localFile, arquivo::textoErroArquivo(file)));
    ftpUploadDevice(account, remotePath, &file, options);
}

void ftpUploadData(const FtpAccount& account, const QString& remotePath, const QByteArray& data,
                   const Options& options)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    ftpUploadDevice(account, remotePath, &buffer, options);
}

void ftpDownload(const FtpAccount& account, const QString& remotePath, const QString& localFile,
                 const Options& options)
{
    Transfer t(ftpUrl(account, remotePath, false), options, "ftp,ftps");
    setupFtp(t, account);
    // Comes after the path and account checks, so a bad configuration leaves no temporary file
    // behind. conclui is reached only when perform did not throw.
    Download file(localFile);
    t.writeTo(file.sink());
    file.perform(t, QStringLiteral("baixar \"%1\"").arg(remotePath));
    file.conclui();
}

QStringList ftpList(const FtpAccount& account, const QString& remoteDir, const QString& mask, const Options& options)
{
    Transfer t(ftpUrl(account, remoteDir, true), options, "ftp,ftps");
    setupFtp(t, account);
    // Asks for names alone instead of the detailed listing, whose layout differs between servers
    // and would need parsing.
    t.set(CURLOPT_DIRLISTONLY, 1L);
    QByteArray listing;
    Sink sink;
    sink.bytes = &listing;
    t.writeTo(&sink);
    t.perform(QStringLiteral("listar \"%1\"").arg(remoteDir));
    QRegularExpression pattern;
    if (!mask.isEmpty())
        pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask));
    QStringList names;
    // Lines usually end in CR LF; splitting at LF leaves the CR for trimmed to remove. "pub/a.txt"
    // followed by CR becomes "a.txt", and the empty piece after the last line is skipped.
    for (const QByteArray& raw : listing.split('\n')) {
        QString name = QString::fromUtf8(raw).trimmed();
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1); // some servers list paths
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
        // The pattern is anchored, so the mask must fit the whole name: "*.txt" takes "a.txt" and
        // not "a.txt.bak". It is applied after folders were cut off, and an empty mask accepts
        // each name.
        if (!mask.isEmpty() && !pattern.match(name).hasMatch()) continue;
        names << name;
    }
    return names;
}

void ftpDelete(const FtpAccount& account, const QString& remotePath, const Options& options)
{
    ftpCommand(account, "DELE", remotePath, QStringLiteral("excluir \"%1\"").arg(remotePath), options);
}

void ftpMakeDir(const FtpAccount& account, const QString& remoteDir, const Options& options)
{
    ftpCommand(account, "MKD", remoteDir, QStringLiteral("criar a pasta \"%1\"").arg(remoteDir), options);
}

void ftpRemoveDir(const FtpAccount& account, const QString& remoteDir, const Options& options)
{
    ftpCommand(account, "RMD", remoteDir, QStringLiteral("remover a pasta \"%1\"").arg(remoteDir), options);
}

// ---- SMTP --------------------------------------------------------------------

QStringList splitAddresses(const QStringList& entries)
{
    // One entry may hold several addresses: "a@b, c@d" gives two. Blank pieces vanish, so
    // "a@b,,c@d" gives two as well, and a list of empty texts comes out empty, which sendMail
    // relies on when it looks for recipients.
    QStringList out;
    for (const QString& entry : entries)
        for (const QString& part : entry.split(QLatin1Char(',')))
            if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

void sendMail(const SmtpAccount& account, const MailMessage& message, const Options& options)
{
    using K = NetError::Kind;
    if (account.host.trimmed().isEmpty())
        throw NetError(K::InvalidInput, QStringLiteral("O servidor de e-mail não está configurado."));
    if (hasLineBreak(account.host) || hasLineBreak(message.from) || hasLineBreak(message.fromName))
        throw NetError(K::InvalidInput, QStringLiteral("Remetente ou servidor de e-mail inválido."));

    const QStringList to = splitAddresses(message.to);
    const QStringList cc = splitAddresses(message.cc);
    const QStringList bcc = splitAddresses(message.bcc);
    if (to.isEmpty() && cc.isEmpty() && bcc.isEmpty())
        throw NetError(K::InvalidInput, QStringLiteral("Nenhum destinatário foi informado."));
    // The envelope and the From header use this bare address; a name written inside message.from
    // is dropped, and the one shown comes from fromName.
    const QString from = bareAddress(message.from);
    checkAddress(from);
    QList<QByteArray> recipients;
    // Copies included, everybody becomes an envelope recipient, because the server delivers by
    // this list and not by the headers. Each address is checked here, so a single bad one stops
    // the message before anything is sent.
    for (const QStringList* list : {&to, &cc, &bcc})
        for (const QString& entry : *list) {
            if (hasLineBreak(entry))
                throw NetError(K::InvalidInput, QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(entry.simplified()));
            const QString address = bareAddress(entry);
            checkAddress(address);
            recipients << '<' + address.toUtf8() + '>';
        }
    // Checked before connecting, so a missing attachment is named to the user instead of surfacing
    // as a failure in the middle of sending.
    for (const QString& path : message.attachments) {
        const QFileInfo fi(path);
        if (!fi.isFile() || !fi.isReadable())
            throw NetError(K::LocalFile, QStringLiteral("O anexo \"%1\" não foi encontrado ou não pode ser lido.").arg(path));
    }

    SmtpSecurity security = account.security;
    if (security == SmtpSecurity::Automatic)
        security = account.port == 465 ? SmtpSecurity::Tls : SmtpSecurity::StartTls;
    QString host = account.host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = QLatin1Char('[') + host + QLatin1Char(']');
    const QString url = QStringLiteral("%1://%2:%3")
                            .arg(security == SmtpSecurity::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                            .arg(account.port > 0 ? account.port : 25);

    Transfer t(url, options, "smtp,smtps");
    t.setMail();
    // Insists on the switch: a server that does not offer STARTTLS ends the transfer before login
    // and message are sent.
    if (security == SmtpSecurity::StartTls) t.set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    t.setLogin(account.user, account.password);
    t.setText(CURLOPT_MAIL_FROM, QLatin1Char('<') + from + QLatin1Char('>'));
    t.setList(CURLOPT_MAIL_RCPT, recipients);

    // Bcc is never passed through here: its addresses are in the envelope but in no header, so the
    // other recipients do not see them.
    auto joinHeader = [](const QStringList& entries) {
        QList<QByteArray> parts;
        for (const QString& e : entries) parts << headerAddress(e);
        return parts.join(", ");
    };
    QString fromHeader = message.fromName.trimmed().isEmpty() ? from : message.fromName.trimmed() + QStringLiteral(" <") + from + QLatin1Char('>');
    // The part after the "@" of the sender completes the Message-ID. The time in milliseconds and
    // a 64-bit random number before it keep two messages sent in the same instant apart.
    const QByteArray domain = from.mid(from.indexOf(QLatin1Char('@')) + 1).toUtf8();
    const QByteArray messageId = QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '.'
        + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + '@' + domain;
    QList<QByteArray> headers{
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "From: " + headerAddress(fromHeader),
    };
    // An empty To or Cc is left out altogether, since a header without an address is not valid; a
    // message sent to hidden copies alone therefore has neither.
    if (!to.isEmpty()) headers << "To: " + joinHeader(to);
    if (!cc.isEmpty()) headers << "Cc: " + joinHeader(cc);
    headers << "Subject: " + encodeHeaderWord(message.subject) << "Message-ID: <" + messageId + '>';
    t.setList(CURLOPT_HTTPHEADER, headers);

    // Declared after `t` because it is built from its handle; being destroyed in reverse order,
    // the tree is freed while that handle still exists. It has to stay alive through perform,
    // which reads the parts and attachments from it.
    Mime mime(t.handle());
    mime.bodies(message.text, message.html);
    for (const QString& path : message.attachments) mime.attach(path);
    t.set(CURLOPT_MIMEPOST, mime.root());
    t.perform(QStringLiteral("enviar o e-mail"));
}

} // namespace talvane::net
