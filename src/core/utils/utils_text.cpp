/*
 * Works on short values: names, accents, HTML entities, e-mail and CNPJ checks, time-based ids,
 * random texts, colours, MD5 and password hashes. The functions are independent of one another
 * apart from small shared tables and helpers at the top. Failures in hexadecimal parsing,
 * libsodium start-up and hashing are raised as UtilsError, while the validators answer with a
 * bool. The only setting that can change at run time is the cost of new password hashes.
 */
#include "core/utils/utils_text.h"
#include "core/utils/utils_error.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <sodium.h>

namespace {

// Paired by position with semAcento(): both must keep the same length and order, because
// RemoveAcentos uses an index found here to read the other. For example, "ç" at index 12 maps to
// "c".
const QString& acentuadas()
{
    static const QString s = QString::fromUtf8("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    return s;
}

const QString& semAcento()
{
    static const QString s = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    return s;
}

struct Entidade {
    const char* letra;
    const char* referencia;
};

// In the order the replacements are made.
constexpr Entidade kEntidades[] = {
    {"á", "&aacute;"}, {"Á", "&Aacute;"}, {"ã", "&atilde;"}, {"Ã", "&Atilde;"},
    {"â", "&acirc;"},  {"Â", "&Acirc;"},  {"à", "&agrave;"}, {"À", "&Agrave;"},
    {"é", "&eacute;"}, {"É", "&Eacute;"}, {"ê", "&ecirc;"},  {"Ê", "&Ecirc;"},
    {"í", "&iacute;"}, {"Í", "&Iacute;"}, {"ó", "&oacute;"}, {"Ó", "&Oacute;"},
    {"õ", "&otilde;"}, {"Õ", "&Otilde;"}, {"ô", "&ocirc;"},  {"Ô", "&Ocirc;"},
    {"ú", "&uacute;"}, {"Ú", "&Uacute;"}, {"ü", "&uuml;"},   {"Ü", "&Uuml;"},
    {"ç", "&ccedil;"}, {"Ç", "&Ccedil;"},
};

// Blanks and control characters separate words.
bool separador(QChar c)
{
    // Covers space, tab and line breaks, but not the no-break space (0xA0), which stays inside a
    // word.
    return c.unicode() <= 0x20;
}

int valorHex(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// Reads up to two digits from inicio: "1F" gives 1 * 16 + 15 = 31. An empty pair, past the end of
// the text, raises as well.
int parHex(const QString& hex, int inicio)
{
    const QString par = hex.mid(inicio, 2);
    int valor = 0;
    bool ok = !par.isEmpty();
    for (QChar c : par) {
        const int v = valorHex(c);
        if (v < 0) ok = false;
        // An invalid digit adds -1 here, but ok is already false and the value is discarded by the
        // throw below.
        valor = valor * 16 + v;
    }
    if (!ok)
        throw talvane::utils::UtilsError(QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(par));
    return valor;
}

void iniciaSodium()
{
    // Runs once, on the first call, even with several threads. sodium_init returns 1 when the
    // library was already started, hence >= 0. A failure is remembered and raises on each later
    // call.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw talvane::utils::UtilsError(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

} // namespace

namespace talvane::utils {

QColor corParaQColor(int cor)
{
    return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

QString idUnicoDe(const QDateTime& momento, bool hexadecimal)
{
    // Days since 30/12/1899 and the fraction of the day, times 10^8, truncated.
    static const qint64 epoca = QDate(1899, 12, 30).toJulianDay();
    const qint64 dias = momento.date().toJulianDay() - epoca;
    // Noon adds 43200000 * 10^8 / 86400000 = 50000000, half a day. Multiplying before dividing
    // keeps the precision, and the largest product, about 8.64 * 10^15, fits in 64 bits. One unit
    // is 0.864 ms, so different milliseconds give different values.
    const qint64 valor = dias * 100000000LL + qint64(momento.time().msecsSinceStartOfDay()) * 100000000LL / 86400000LL;
    // Some 45000 days give about 4.5 * 10^12, eleven hexadecimal digits, padded with three zeros.
    // The fixed width makes the texts sort in time order.
    if (hexadecimal) return QString::number(valor, 16).toUpper().rightJustified(14, QLatin1Char('0'));
    return QString::number(valor);
}

} // namespace talvane::utils

QString PrimeiroNome(const QString& texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char(' '));
    return p > 0 ? texto.left(p) : texto;
}

// Splits the text into words and keeps the last one: Ana "Souza Lima" gives Souza Lima. A text of
// a single word gives an empty result, since that word is also the first name.
QString UltimoNome(const QString& texto)
{
    QString ultima;
    bool achou = false;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && separador(texto[i])) ++i;
        if (i >= n) break;
        QString palavra;
        if (texto[i] == QLatin1Char('"')) {
            // A quoted part is one word; "" inside it stands for one quote.
            ++i;
            // An unclosed quote takes the rest of the text as one word.
            while (i < n) {
                if (texto[i] == QLatin1Char('"')) {
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) {
                        palavra += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                palavra += texto[i++];
            }
        } else {
            const qsizetype inicio = i;
            while (i < n && !separador(texto[i])) ++i;
            palavra = texto.mid(inicio, i - inicio);
        }
        ultima = palavra;
        achou = true;
    }
    if (!achou || ultima == PrimeiroNome(texto)) return {};
    return ultima;
}

QString RemoveEspacos(const QString& texto)
{
    QString r = texto;
    r.remove(QLatin1Char(' '));
    return r;
}

// Only ASCII digits are kept, so digits of other scripts are dropped.
QString SomenteNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

bool PossuiAcento(const QString& texto)
{
    for (QChar c : texto)
        if (acentuadas().contains(c)) return true;
    return false;
}

QString RemoveAcentos(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        // Matches single accented characters only; a letter followed by a separate combining
        // accent stays as it is.
        const qsizetype p = acentuadas().indexOf(c);
        if (p >= 0) c = semAcento()[p];
    }
    return r;
}

QString CodificaHTML(const QString& texto)
{
    QString r = texto;
    for (const Entidade& e : kEntidades)
        r.replace(QString::fromUtf8(e.letra), QLatin1String(e.referencia), Qt::CaseSensitive);
    return r;
}

QString DecodificaHTML(const QString& texto)
{
    QString r = texto;
    for (const Entidade& e : kEntidades)
        r.replace(QLatin1String(e.referencia), QString::fromUtf8(e.letra), Qt::CaseSensitive);
    return r;
}

bool EmailInvalido(const QString& email)
{
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (arroba < 1) return true;
    const QString dominio = email.mid(arroba + 1);
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    return ponto < 1 || ponto == dominio.size() - 1;
}

bool ValidaCNPJ(const QString& cnpj)
{
    if (cnpj.size() != 14) return false;
    int d[14];
    for (int i = 0; i < 14; ++i) {
        // A text with anything but digits is not a CNPJ.
        if (cnpj[i] < QLatin1Char('0') || cnpj[i] > QLatin1Char('9')) return false;
        d[i] = cnpj[i].unicode() - '0';
    }
    // Weighted sum modulo 11. For 112223330001 the first sum is 102, remainder 3, digit 11 - 3 =
    // 8. With that 8 appended, the second sum is 120, remainder 10, digit 1. Remainders 0 and 1
    // give 0, as 11 - r would not be a single digit.
    auto digito = [&d](const int* pesos, int quantos) {
        int soma = 0;
        for (int i = 0; i < quantos; ++i) soma += d[i] * pesos[i];
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(pesos1, 12) == d[12] && digito(pesos2, 13) == d[13];
}

QString GeraIDUnico(bool hexadecimal)
{
    const QString id = talvane::utils::idUnicoDe(QDateTime::currentDateTime(), hexadecimal);
    // Blocks the calling thread, so a loop making 100 ids takes at least five seconds.
    QThread::msleep(50);
    return id;
}

QString GeraTextoAleatorio(int tamanho, bool minusculas, bool maiusculas, bool numeros)
{
    QString alfabeto;
    if (minusculas) alfabeto += QStringLiteral("abcdefghijklmnopqrstuvxwy");
    if (maiusculas) alfabeto += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXWY");
    if (numeros) alfabeto += QStringLiteral("1234567890");
    QString r;
    if (alfabeto.isEmpty() || tamanho <= 0) return r;
    r.reserve(tamanho);
    // bounded() excludes its upper limit, so each index drawn lies inside the alphabet.
    QRandomGenerator* gerador = QRandomGenerator::system();
    for (int i = 0; i < tamanho; ++i)
        r += alfabeto[gerador->bounded(int(alfabeto.size()))];
    return r;
}

int CorAleatoria()
{
    return int(QRandomGenerator::global()->bounded(16777216u));
}

int HexParaCor(const QString& hex)
{
    const int vermelho = parHex(hex, 0);
    const int verde = parHex(hex, 2);
    const int azul = parHex(hex, 4);
    // "FF8000" gives 255 + 128 * 256 + 0 = 33023.
    return vermelho | (verde << 8) | (azul << 16);
}

QString GeraMD5(const QString& texto)
{
    QByteArray ascii;
    ascii.reserve(texto.size());
    // Going through code points makes a character outside the basic plane count as one "?" instead
    // of two.
    for (char32_t c : texto.toUcs4())
        ascii += c > 127 ? '?' : char(c);
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex().toUpper());
}

namespace {
// Atomic because the cost may be set while another thread is hashing.
std::atomic<CustoSenha> custoSenha{CustoSenha::Interativo};
}

void DefineCustoSenha(CustoSenha custo)
{
    custoSenha = custo;
}

// A fresh salt makes each call return a different text for the same password, so hashes can be
// compared only through VerificaSenha. The result carries its own salt and cost.
QString HashSenha(const QString& senha)
{
    iniciaSodium();
    const QByteArray utf8 = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool minimo = custoSenha == CustoSenha::MinimoDeTeste;
    const unsigned long long ops = minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), ops, mem) != 0)
        throw talvane::utils::UtilsError(QStringLiteral("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(hash);
}

bool VerificaSenha(const QString& senha, const QString& hash)
{
    // The constant counts the terminating null, so a text of that length or more cannot be a
    // libsodium hash and is refused before any hashing.
    if (hash.isEmpty() || hash.size() >= int(crypto_pwhash_STRBYTES)) return false;
    iniciaSodium();
    const QByteArray utf8 = senha.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
