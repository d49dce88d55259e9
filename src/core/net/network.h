#pragma once
// The client's network layer: HTTP downloads and posts, SOAP 1.1 calls, the FTP
// file repository and e-mail over SMTP with TLS. Every call is blocking, with
// time-outs, and reports a failure by raising NetError with a text meant for
// the user's "Aviso" box (libcurl's own English text goes to the log). A call
// with a progress callback runs its transfer on a thread of its own while the
// caller's thread calls the callback.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace talvane::net {

class NetError : public std::runtime_error {
public:
    enum class Kind {
        Connection,   // the server could not be found or reached
        Timeout,      // no answer in time
        Tls,          // secure connection refused, failed or not offered
        Login,        // user name or password refused
        Http,         // the web server answered with an error status
        Remote,       // the server refused the operation (file not found, no permission, recipient refused)
        Transfer,     // the connection broke off or the transfer came short
        LocalFile,    // a local file could not be read or written
        Soap,         // the web service answered with a fault
        Protocol,     // the answer could not be understood (malformed XML...)
        Cancelled,    // the progress callback asked to stop
        InvalidInput, // an address, path or argument that cannot be used
    };

    NetError(Kind kind, const QString& message, long httpStatus = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), httpStatus_(httpStatus) {}
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    // The HTTP status of an Http error (0 otherwise).
    long httpStatus() const { return httpStatus_; }

private:
    Kind kind_;
    QString message_;
    long httpStatus_;
};

// The cap of a reply whose cap was given as 0 or less (1 MiB).
inline constexpr qint64 kLimiteRespostaPadrao = qint64(1) << 20;

// What a call may spend: its time-outs, its credentials and the most bytes its
// reply may bring. Options are made with that cap and only so: every call
// takes its options without a default, so a call that names no cap for its
// reply does not compile (`net::Options o;`, `= {}`, `httpGet(url)`).
struct Options {
    explicit Options(qint64 limiteResposta) : maxBytes(limiteResposta) {}

    int connectTimeoutMs = 15000;   // to reach the server
    int responseTimeoutMs = 60000;  // longest wait for a reply, or with no data flowing
    int totalTimeoutMs = 0;         // cap on the whole operation; 0 for none
    QString userAgent;              // HTTP agent name; empty: the executable's file name
    QString user;                   // HTTP basic authentication, sent only when set
    QString password;
    QString caFile;                 // PEM file of the certificates to trust instead of the system's
    // Most bytes a reply or download may bring: every caller names the cap
    // fitting what it fetches (the constructor's argument); a value of 0 or
    // less is taken as kLimiteRespostaPadrao: no transfer is unbounded. A bigger
    // reply is stopped by the transfer as soon as it is known (a size
    // announced, or the bytes past the cap received) and raises
    // NetError::Kind::Transfer.
    qint64 maxBytes;
    // Called on the caller's thread every few milliseconds until the transfer
    // ends, in every phase (data flowing or not), with the bytes done and the
    // total (0 when unknown); returning false cancels the transfer at once,
    // a wait on the server included (NetError::Kind::Cancelled).
    std::function<bool(qint64 done, qint64 total)> progress;
};

// ---- HTTP --------------------------------------------------------------------

// Every HTTP call follows redirects (at most 10) to http or https addresses;
// one that started on https follows only https, and a redirect to a plain
// address raises NetError::Kind::Tls.

// GET following redirects; raises unless the final status is 2xx and the whole
// body arrived.
QByteArray httpGet(const QString& url, const Options& options);

// GET into a local file, created (0600) or replaced only when the whole body
// arrived with a 2xx status and reached the disk; on any failure the file is
// left as it was. A file that cannot be written (a full disk included, said
// as such) raises NetError::Kind::LocalFile.
void httpGetToFile(const QString& url, const QString& localFile, const Options& options);

struct HttpResponse {
    long status = 0;
    QByteArray contentType;
    QByteArray body;
};

// POST of a body; raises on a network failure, returns any HTTP status (which
// the caller must read: an error status raises nothing).
[[nodiscard]] HttpResponse httpPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                                    const QList<QPair<QByteArray, QByteArray>>& headers, const Options& options);

// ---- SOAP 1.1 ----------------------------------------------------------------

enum class SoapStyle {
    Document, // <operation xmlns="namespace"><arg>...</arg></operation> (document/literal)
    Rpc,      // <ns1:operation xmlns:ns1="namespace"><arg xsi:type="xsd:string">...</arg> (rpc/encoded)
};

using SoapArgs = QList<QPair<QString, QString>>;

// Calls an operation and returns the text of the single element inside its
// response element (empty when the response holds none). Raises Soap for a
// fault, Http for an error status without a fault, Protocol for an answer that
// is not a SOAP envelope or holds more than one return element.
QString soapCall(const QString& url, const QString& soapAction, const QString& ns, const QString& operation,
                 const SoapArgs& args, const Options& options, SoapStyle style = SoapStyle::Document);

// The same call returning the whole response envelope (checked to be well-formed
// and free of faults), for operations that return structured data.
QByteArray soapCallEnvelope(const QString& url, const QString& soapAction, const QString& ns, const QString& operation,
                            const SoapArgs& args, const Options& options, SoapStyle style = SoapStyle::Document);

// The request envelope sent by the calls above.
QByteArray soapEnvelope(const QString& ns, const QString& operation, const SoapArgs& args,
                        SoapStyle style = SoapStyle::Document);

// ---- FTP ---------------------------------------------------------------------

// Explicit TLS (AUTH TLS on the control connection, then protected data
// connections).
enum class FtpTls {
    Off,          // plain FTP
    WhenOffered,  // TLS when the server accepts AUTH TLS, plain otherwise
    Required,     // refused (NetError Tls) when the server does not accept it
};
// The libcurl CURLOPT_USE_SSL value of a mode (CURLUSESSL_NONE / TRY / ALL).
long ftpUseSsl(FtpTls tls);

// The mode a setting names: "exigido" Required, "oferecido" WhenOffered,
// "desligado" Off (blanks and case ignored); nothing for an empty or unknown
// value, which leaves the account's default (Required with a password).
std::optional<FtpTls> ftpTlsDaConfiguracao(const QString& valor);

// An account that sends a password requires TLS unless the caller chose a
// mode: a password never goes in clear by default. "Off" and "WhenOffered"
// (which falls back to clear text when the server refuses AUTH TLS) are only
// used when set explicitly; the anonymous login sends no secret and stays
// plain unless asked.
struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    std::optional<FtpTls> tls;   // unset: Required with a password, Off without
    FtpTls effectiveTls() const {
        if (tls) return *tls;
        return password.isEmpty() ? FtpTls::Off : FtpTls::Required;
    }
};

// What to tell the user, once a run, about an account whose password may go
// in clear ("oferecido" or "desligado" with a password): the first call for
// the setting `configuracao` ("[Web] FtpTls") and the account gets the text,
// later calls and accounts that require TLS or send no password get nothing.
QString avisoSenhaSemTls(const FtpAccount& account, const QString& configuracao);

// Paths starting with "/" are taken from the server's root; others from the
// account's login folder. Files are transferred as raw bytes.
void ftpUpload(const FtpAccount& account, const QString& remotePath, const QString& localFile, const Options& options);
void ftpUploadData(const FtpAccount& account, const QString& remotePath, const QByteArray& data, const Options& options);
// Into a local file, created or replaced only when the whole file arrived and
// reached the disk, as httpGetToFile.
void ftpDownload(const FtpAccount& account, const QString& remotePath, const QString& localFile, const Options& options);
// Names of the entries of a folder, optionally only those matching a mask
// with "*" and "?" (case-sensitive).
QStringList ftpList(const FtpAccount& account, const QString& remoteDir, const QString& mask, const Options& options);
void ftpDelete(const FtpAccount& account, const QString& remotePath, const Options& options);
void ftpMakeDir(const FtpAccount& account, const QString& remoteDir, const Options& options);
void ftpRemoveDir(const FtpAccount& account, const QString& remoteDir, const Options& options);

// ---- SMTP --------------------------------------------------------------------

enum class SmtpSecurity {
    Automatic, // implicit TLS on port 465, STARTTLS (required) on any other port
    StartTls,  // plain connection upgraded with STARTTLS; refused when the server does not offer it
    Tls,       // implicit TLS from the first byte (SMTPS)
    None,      // no encryption (a local relay); never chosen automatically
};

struct SmtpAccount {
    QString host;
    int port = 587;
    QString user;     // login, when the server asks for one
    QString password;
    SmtpSecurity security = SmtpSecurity::Automatic;
};

struct MailMessage {
    QString from;         // sender address
    QString fromName;     // optional display name
    QStringList to;       // each entry may hold several addresses separated by commas
    QStringList cc;
    QStringList bcc;      // receive the message without appearing in its headers
    QString subject;
    QString html;         // HTML body (optional)
    QString text;         // plain-text body or alternative (optional)
    QStringList attachments; // local file paths, attached under their file names
};

void sendMail(const SmtpAccount& account, const MailMessage& message, const Options& options);

// The addresses of a comma-separated list, trimmed, empty entries dropped.
QStringList splitAddresses(const QStringList& entries);

} // namespace talvane::net
