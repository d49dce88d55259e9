#include "core/export/conferencia.h"

#include "core/arquivo/errosistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <expat.h>
#include <xlsxwriter.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace talvane::excel::conferencia {

namespace {

quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

struct Parte {
    QString nome;
    quint16 metodo = 0;
    quint32 crc = 0;
    quint32 tamanhoCompactado = 0;
    quint32 tamanho = 0;
    quint32 posicaoLocal = 0;
};

// A part larger than this is parsed on a thread of its own (AnaliseXml).
constexpr quint32 kParteGrande = 1024 * 1024;

// The parts of a zip file, in the order of its central directory; false when
// the file does not end with one.
bool leDiretorio(QFile& f, QList<Parte>* partes) {
    const qint64 total = f.size();
    if (total < 22) return false;
    const qint64 inicio = std::max<qint64>(0, total - (22 + 65535));
    if (!f.seek(inicio)) return false;
    const QByteArray cauda = f.read(total - inicio);
    if (cauda.size() != total - inicio) return false;
    const uchar* c = reinterpret_cast<const uchar*>(cauda.constData());
    qsizetype fim = -1;
    for (qsizetype i = cauda.size() - 22; i >= 0; --i)
        if (le32(c + i) == 0x06054b50u) {
            fim = i;
            break;
        }
    if (fim < 0) return false;
    const quint16 entradas = le16(c + fim + 10);
    const quint32 tamanhoDir = le32(c + fim + 12);
    const quint32 posicaoDir = le32(c + fim + 16);
    if (qint64(posicaoDir) + tamanhoDir > total || !f.seek(posicaoDir)) return false;
    const QByteArray dir = f.read(tamanhoDir);
    if (dir.size() != qsizetype(tamanhoDir)) return false;
    const uchar* d = reinterpret_cast<const uchar*>(dir.constData());
    qsizetype p = 0;
    for (int i = 0; i < entradas; ++i) {
        if (p + 46 > dir.size() || le32(d + p) != 0x02014b50u) return false;
        Parte parte;
        parte.metodo = le16(d + p + 10);
        parte.crc = le32(d + p + 16);
        parte.tamanhoCompactado = le32(d + p + 20);
        parte.tamanho = le32(d + p + 24);
        const quint16 nome = le16(d + p + 28), extra = le16(d + p + 30), comentario = le16(d + p + 32);
        parte.posicaoLocal = le32(d + p + 42);
        if (p + 46 + nome > dir.size()) return false;
        parte.nome = QString::fromUtf8(dir.constData() + p + 46, nome);
        partes->append(parte);
        p += 46 + nome + extra + comentario;
    }
    return true;
}

// A strict XML parse of a part fed piece by piece, by expat: any character
// XML does not allow is an error, and it runs at several times the speed of
// QXmlStreamReader (the sheet of a long list is tens of MB). A large part is
// parsed on a thread of its own while its next pieces are inflated.
class AnaliseXml {
public:
    explicit AnaliseXml(bool emParalelo) : leitor_(XML_ParserCreate(nullptr)) {
        if (!leitor_) throw std::bad_alloc();
        if (emParalelo) trabalho_ = std::thread([this] { trabalha(); });
    }
    ~AnaliseXml() {
        termina();
        XML_ParserFree(leitor_);
    }
    AnaliseXml(const AnaliseXml&) = delete;
    AnaliseXml& operator=(const AnaliseXml&) = delete;

    void recebe(const char* p, qint64 n) {
        if (!trabalho_.joinable()) {
            analisa(p, n);
            return;
        }
        std::unique_lock trava(mutex_);
        temVaga_.wait(trava, [this] { return fila_.size() < kFila || parou_; });
        if (parou_) return;
        fila_.emplace_back(p, qsizetype(n));
        temPedaco_.notify_one();
    }
    // The end of the part: the parse told that nothing follows.
    void termina() {
        if (terminou_) return;
        terminou_ = true;
        if (trabalho_.joinable()) {
            {
                std::lock_guard trava(mutex_);
                fim_ = true;
            }
            temPedaco_.notify_one();
            trabalho_.join();
        }
        if (erro_ == XML_ERROR_NONE && XML_Parse(leitor_, "", 0, XML_TRUE) == XML_STATUS_ERROR) {
            erro_ = XML_GetErrorCode(leitor_);
            incompleta_ = true; // the data ended before the document did
        }
    }

    // Whether the parser read it whole (its root element closed).
    bool completa() const { return !incompleta_; }
    // Where and why it is not well formed (a part cut short is not: it is
    // incomplete); empty otherwise.
    QString malFormada() const {
        if (erro_ == XML_ERROR_NONE || incompleta_) return {};
        return QStringLiteral("linha %1, coluna %2: %3").arg(linha_).arg(coluna_).arg(motivo(erro_));
    }

private:
    static constexpr size_t kFila = 8;

    // The parser's reason in the user's words (the commonest ones).
    static QString motivo(XML_Error e) {
        switch (e) {
        case XML_ERROR_INVALID_TOKEN: return QStringLiteral("caractere ou marcação inválida");
        case XML_ERROR_BAD_CHAR_REF: return QStringLiteral("referência a um caractere que o XML não admite");
        case XML_ERROR_TAG_MISMATCH: return QStringLiteral("marca de fechamento que não confere com a de abertura");
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return QStringLiteral("conteúdo depois do fim do documento");
        default: return QStringLiteral("XML mal formado (%1)").arg(QString::fromUtf8(XML_ErrorString(e)));
        }
    }

    // The first error ends the parse there.
    void analisa(const char* p, qint64 n) {
        if (erro_ != XML_ERROR_NONE) return;
        if (XML_Parse(leitor_, p, int(n), XML_FALSE) == XML_STATUS_ERROR) {
            erro_ = XML_GetErrorCode(leitor_);
            linha_ = qint64(XML_GetCurrentLineNumber(leitor_));
            coluna_ = qint64(XML_GetCurrentColumnNumber(leitor_)) + 1;
        }
    }
    void trabalha() {
        for (;;) {
            QByteArray pedaco;
            {
                std::unique_lock trava(mutex_);
                temPedaco_.wait(trava, [this] { return !fila_.empty() || fim_; });
                if (fila_.empty()) return;
                pedaco = std::move(fila_.front());
                fila_.pop_front();
            }
            temVaga_.notify_one();
            analisa(pedaco.constData(), pedaco.size());
            if (erro_ != XML_ERROR_NONE) {
                // Nothing more to parse: the reader is not held up.
                std::lock_guard trava(mutex_);
                parou_ = true;
                fila_.clear();
                temVaga_.notify_all();
                return;
            }
        }
    }

    XML_Parser leitor_;
    XML_Error erro_ = XML_ERROR_NONE;
    bool incompleta_ = false;
    bool terminou_ = false;
    qint64 linha_ = 0, coluna_ = 0;
    std::thread trabalho_;
    std::mutex mutex_;
    std::condition_variable temPedaco_, temVaga_;
    std::deque<QByteArray> fila_;
    bool fim_ = false, parou_ = false;
};

// Counts, in the bytes of a sheet, the rows that have cells (each ends with
// "</row>"; a row without cells is an empty element) and the cells ("<c ").
// libxlsxwriter escapes every "<" of a text, so each "<" opens a tag and
// counting those two openings is enough.
struct Contagem {
    static constexpr int kTag = 5; // "</row": the longest opening looked for
    qint64 linhas = 0, celulas = 0;

    // The openings that start in p[0, n); p[n, n + kTag - 1) may be read.
    void bloco(const char* p, qint64 n) {
        qint64 i = 0;
#if defined(__SSE2__)
        const __m128i menor = _mm_set1_epi8('<'), c = _mm_set1_epi8('c'), espaco = _mm_set1_epi8(' '),
                      barra = _mm_set1_epi8('/'), r = _mm_set1_epi8('r'), o = _mm_set1_epi8('o'), w = _mm_set1_epi8('w');
        // Each match adds 1 to its byte of the sums (a match is 0xFF: -1);
        // the bytes are added up before any can pass 255.
        __m128i somaCelulas = _mm_setzero_si128(), somaLinhas = _mm_setzero_si128();
        int voltas = 0;
        auto esvazia = [&] {
            const __m128i zero = _mm_setzero_si128();
            const __m128i sc = _mm_sad_epu8(somaCelulas, zero), sl = _mm_sad_epu8(somaLinhas, zero);
            celulas += _mm_cvtsi128_si32(sc) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sc, sc));
            linhas += _mm_cvtsi128_si32(sl) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sl, sl));
            somaCelulas = somaLinhas = zero;
            voltas = 0;
        };
        for (; i + 16 <= n; i += 16) {
            const char* q = p + i;
            const __m128i abre = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), menor);
            if (_mm_movemask_epi8(abre) == 0) continue;
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
            const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 2));
            const __m128i celula = _mm_and_si128(abre, _mm_and_si128(_mm_cmpeq_epi8(b1, c), _mm_cmpeq_epi8(b2, espaco)));
            const __m128i linha = _mm_and_si128(
                _mm_and_si128(abre, _mm_cmpeq_epi8(b1, barra)),
                _mm_and_si128(_mm_cmpeq_epi8(b2, r),
                              _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 3)), o),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 4)), w))));
            somaCelulas = _mm_sub_epi8(somaCelulas, celula);
            somaLinhas = _mm_sub_epi8(somaLinhas, linha);
            if (++voltas == 255) esvazia();
        }
        esvazia();
#endif
        for (; i < n; ++i) em(p + i);
    }
    // The openings within p[0, n), nothing read beyond.
    void exato(const char* p, qint64 n) {
        const qint64 seguros = std::max<qint64>(0, n - (kTag - 1));
        bloco(p, seguros);
        char resto[2 * kTag] = {};
        std::memcpy(resto, p + seguros, size_t(n - seguros));
        for (qint64 i = 0; i < n - seguros; ++i) em(resto + i);
    }
    // One place; q[0, kTag) may be read.
    void em(const char* q) {
        if (q[0] != '<') return;
        if (q[1] == 'c' && q[2] == ' ') ++celulas;
        else if (q[1] == '/' && q[2] == 'r' && q[3] == 'o' && q[4] == 'w') ++linhas;
    }
};

// Scans character data or an attribute value from `s`: characters XML
// allows, in valid UTF-8, and "&" only in the five predefined references. In
// a text, stops at "<" (a ">" is refused, so no "]]>" passes); in an
// attribute value, at '"' ("<" is refused). Null when refused or, in an
// attribute value, at `fim`.
const uchar* caracteresSimples(const uchar* s, const uchar* fim, bool atributo) {
    for (;;) {
#if defined(__SSE2__)
        // Sixteen at a time while none is special: below 0x20 or not ASCII
        // (signed, both below 0x20), "<", "&", ">", '"'.
        const __m128i espaco = _mm_set1_epi8(0x20), menor = _mm_set1_epi8('<'), e = _mm_set1_epi8('&'),
                      maior = _mm_set1_epi8('>'), aspas = _mm_set1_epi8('"');
        while (fim - s >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i especial = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi8(v, espaco), _mm_cmpeq_epi8(v, menor)),
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, e), _mm_cmpeq_epi8(v, maior)), _mm_cmpeq_epi8(v, aspas)));
            const int mascara = _mm_movemask_epi8(especial);
            if (mascara != 0) {
                s += __builtin_ctz(unsigned(mascara));
                break;
            }
            s += 16;
        }
#endif
        if (s >= fim) return atributo ? nullptr : s;
        const uchar c = *s;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return nullptr;
            if (c == '<') return atributo ? nullptr : s;
            if (c == '"' && atributo) return s;
            if (c == '>' && !atributo) return nullptr;
            if (c == '&') {
                static const char* const referencias[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
                const uchar* depois = nullptr;
                for (const char* r : referencias) {
                    const qsizetype t = qsizetype(std::strlen(r));
                    if (fim - s - 1 >= t && std::memcmp(s + 1, r, size_t(t)) == 0) depois = s + 1 + t;
                }
                if (!depois) return nullptr;
                s = depois;
                continue;
            }
            ++s;
            continue;
        }
        // A character outside ASCII: valid UTF-8 of a character XML allows.
        auto segue = [&](qsizetype i) { return (s[i] & 0xC0) == 0x80; };
        if (c < 0xC2) return nullptr;
        if (c < 0xE0) {
            if (fim - s < 2 || !segue(1)) return nullptr;
            s += 2;
        } else if (c < 0xF0) {
            if (fim - s < 3 || !segue(1) || !segue(2)) return nullptr;
            if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] > 0x9F)) return nullptr;    // overlong, surrogate
            if (c == 0xEF && s[1] == 0xBF && (s[2] == 0xBE || s[2] == 0xBF)) return nullptr; // U+FFFE, U+FFFF
            s += 3;
        } else if (c < 0xF5) {
            if (fim - s < 4 || !segue(1) || !segue(2) || !segue(3)) return nullptr;
            if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] > 0x8F)) return nullptr; // overlong, past U+10FFFF
            s += 4;
        } else {
            return nullptr;
        }
    }
}

// An ASCII name from `s` (a letter, "_" or ":", then those, digits, "." or
// "-"): its end, or null.
const uchar* nomeSimples(const uchar* s, const uchar* fim) {
    auto letra = [](uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; };
    if (s >= fim || !letra(*s)) return nullptr;
    ++s;
    while (s < fim && (letra(*s) || (*s >= '0' && *s <= '9') || *s == '.' || *s == '-')) ++s;
    return s;
}

// Whether p[0, n) is well-formed XML content of the narrow form libxlsxwriter
// writes in a sheet's rows: elements with attributes in double quotes after
// one space each, text, the five predefined references, and only characters
// XML allows in valid UTF-8; nothing else (no comment, no other reference, no
// other spacing). Several times the speed of expat. False says nothing of the
// content: expat judges it then.
bool conteudoSimples(const char* p, qsizetype n) {
    constexpr int kProfundidade = 32, kAtributos = 16;
    const uchar* s = reinterpret_cast<const uchar*>(p);
    const uchar* const fim = s + n;
    struct Nome {
        const uchar* inicio;
        qsizetype tamanho;
    };
    Nome abertos[kProfundidade];
    int profundidade = 0;
    while (s < fim) {
        if (*s != '<') {
            s = caracteresSimples(s, fim, false);
            if (!s) return false;
            continue;
        }
        ++s;
        if (s < fim && *s == '/') {
            const uchar* nome = ++s;
            s = nomeSimples(s, fim);
            if (!s || s >= fim || *s != '>' || profundidade == 0) return false;
            const Nome& aberto = abertos[--profundidade];
            if (aberto.tamanho != s - nome || std::memcmp(aberto.inicio, nome, size_t(aberto.tamanho)) != 0) return false;
            ++s;
            continue;
        }
        const uchar* nome = s;
        s = nomeSimples(s, fim);
        if (!s) return false;
        const Nome elemento{nome, s - nome};
        Nome atributos[kAtributos];
        int k = 0;
        for (;;) {
            if (s >= fim) return false;
            if (*s == '>') {
                if (profundidade == kProfundidade) return false;
                abertos[profundidade++] = elemento;
                ++s;
                break;
            }
            if (*s == '/') {
                if (fim - s < 2 || s[1] != '>') return false;
                s += 2;
                break;
            }
            if (*s != ' ' || k == kAtributos) return false;
            const uchar* atributo = ++s;
            s = nomeSimples(s, fim);
            if (!s) return false;
            const Nome este{atributo, s - atributo};
            for (int i = 0; i < k; ++i)
                if (atributos[i].tamanho == este.tamanho &&
                    std::memcmp(atributos[i].inicio, este.inicio, size_t(este.tamanho)) == 0)
                    return false;
            atributos[k++] = este;
            if (fim - s < 2 || s[0] != '=' || s[1] != '"') return false;
            s = caracteresSimples(s + 2, fim, true);
            if (!s) return false;
            ++s; // the closing '"'
        }
    }
    return profundidade == 0;
}

// A large part's strict XML parse spread over several threads, for a sheet
// of a long list (tens of MB, half a second of one processor for expat). The
// inflated bytes are cut right after a "</row>" into pieces of about
// kPedaco; the first piece (the declaration, the opening tags, the rows up to
// the first cut) and what follows the last cut are parsed by expat as one
// document, and each piece between them on a worker thread, as content: by
// conteudoSimples when it is in the narrow form libxlsxwriter writes (the
// rows), otherwise by an expat parser of its own, wrapped in an element. The
// first piece must end where its parser has just closed a row element, in
// content; each piece between is then whole content, so the document is well
// formed when all of them are.
// It only ever says that a part is good: anything else (a piece not well
// formed, a part without rows, not in UTF-8 as libxlsxwriter writes it) makes
// it doubtful, and the part is parsed again the old way, by one parser from
// start to end, for its verdict and the place of its fault.
class AnaliseEmPedacos {
public:
    // `conta`: its rows and cells counted (Contagem).
    explicit AnaliseEmPedacos(bool conta) : principal_(XML_ParserCreate(nullptr)), conta_(conta) {
        if (!principal_) throw std::bad_alloc();
        XML_SetUserData(principal_, this);
        XML_SetElementHandler(principal_, &AnaliseEmPedacos::abre, &AnaliseEmPedacos::fecha);
        const unsigned processadores = std::max(2u, std::thread::hardware_concurrency());
        try {
            for (unsigned i = 0; i < std::min(kTrabalhadores, processadores - 1); ++i)
                trabalhadores_.emplace_back([this] { trabalha(); });
        } catch (const std::system_error&) {
            // the threads that started do the work; none: the part is parsed the old way
        }
        if (trabalhadores_.empty()) duvida_ = true;
    }
    ~AnaliseEmPedacos() {
        termina();
        XML_ParserFree(principal_);
    }
    AnaliseEmPedacos(const AnaliseEmPedacos&) = delete;
    AnaliseEmPedacos& operator=(const AnaliseEmPedacos&) = delete;

    void recebe(const char* p, qint64 n) {
        if (duvida_) return;
        const qsizetype visto = std::max<qsizetype>(0, pendente_.size() - (kTamanhoFimLinha - 1));
        pendente_.append(p, qsizetype(n));
        if (!primeiroLido_) {
            const qsizetype k = pendente_.indexOf(kFimLinha, visto);
            if (k < 0) {
                if (pendente_.size() > kMaximoPendente) desiste();
                return;
            }
            lePrimeiro(k + kTamanhoFimLinha);
            return;
        }
        if (pendente_.size() < kPedaco) return;
        const qsizetype k = pendente_.lastIndexOf(kFimLinha);
        if (k < 0) {
            if (pendente_.size() > kMaximoPendente) desiste();
            return;
        }
        QByteArray pedaco = std::move(pendente_);
        pendente_ = pedaco.mid(k + kTamanhoFimLinha);
        pedaco.truncate(k + kTamanhoFimLinha);
        envia(std::move(pedaco));
    }
    // Once it ended and is not doubtful: the part's checksum and counts, its
    // pieces' taken in their order.
    uLong crc() const {
        uLong crc = crc32(0, nullptr, 0);
        for (const Resumo& r : resumos_) crc = crc32_combine(crc, r.crc, z_off_t(r.tamanho));
        return crc;
    }
    Contagem contagem() const {
        Contagem total;
        for (const Resumo& r : resumos_) {
            total.linhas += r.contagem.linhas;
            total.celulas += r.contagem.celulas;
        }
        return total;
    }
    // The end of the part: the rest parsed after the first piece, the pieces waited for.
    void termina() {
        if (terminou_) return;
        terminou_ = true;
        {
            std::lock_guard trava(mutex_);
            fim_ = true;
        }
        temPedaco_.notify_all();
        if (!duvida_ && (!primeiroLido_ ||
                         XML_Parse(principal_, pendente_.constData(), int(pendente_.size()), XML_TRUE) == XML_STATUS_ERROR))
            duvida_ = true;
        if (!duvida_) resume(resumos_.emplace_back(), pendente_.constData(), pendente_.size());
        pendente_ = QByteArray();
        for (std::thread& t : trabalhadores_) t.join();
    }

    // Whether the part is not known to be well formed and whole (then parsed again).
    bool duvidosa() const { return duvida_; }

private:
    static constexpr unsigned kTrabalhadores = 6;
    static constexpr qsizetype kPedaco = 1024 * 1024;
    static constexpr qsizetype kMaximoPendente = 16 * 1024 * 1024;
    static constexpr char kFimLinha[] = "</row>";
    static constexpr qsizetype kTamanhoFimLinha = sizeof kFimLinha - 1;
    static constexpr char kDeclaracao[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"";
    static constexpr char kAbre[] = "<pedaco>";
    static constexpr char kFecha[] = "</pedaco>";

    static void XMLCALL abre(void* dados, const XML_Char*, const XML_Char**) {
        ++static_cast<AnaliseEmPedacos*>(dados)->profundidade_;
    }
    static void XMLCALL fecha(void* dados, const XML_Char* nome) {
        auto* a = static_cast<AnaliseEmPedacos*>(dados);
        --a->profundidade_;
        a->fimDeLinha_ = std::strcmp(nome, "row") == 0 ? qint64(XML_GetCurrentByteIndex(a->principal_)) : -1;
    }

    // The first piece, up to `fim` (right after the first "</row>").
    void lePrimeiro(qsizetype fim) {
        primeiroLido_ = true;
        if (!pendente_.startsWith(kDeclaracao) ||
            XML_Parse(principal_, pendente_.constData(), int(fim), XML_FALSE) == XML_STATUS_ERROR || profundidade_ < 1 ||
            fimDeLinha_ != fim - kTamanhoFimLinha) {
            desiste();
            return;
        }
        XML_SetElementHandler(principal_, nullptr, nullptr);
        resume(resumos_.emplace_back(), pendente_.constData(), fim);
        pendente_.remove(0, fim);
    }
    void desiste() {
        duvida_ = true;
        pendente_ = QByteArray();
    }
    // A piece's checksum, size and counts.
    struct Resumo {
        uLong crc = 0;
        qsizetype tamanho = 0;
        Contagem contagem;
    };
    void resume(Resumo& r, const char* p, qsizetype n) const {
        r.crc = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(p), size_t(n));
        r.tamanho = n;
        if (conta_) r.contagem.exato(p, n);
    }
    // A piece for the workers; its summary goes to its place in resumos_
    // (a deque: the places already given stay where they are).
    void envia(QByteArray pedaco) {
        std::unique_lock trava(mutex_);
        temVaga_.wait(trava, [this] { return fila_.size() < 2 * trabalhadores_.size() || duvida_; });
        if (duvida_) return;
        fila_.push_back({std::move(pedaco), &resumos_.emplace_back()});
        temPedaco_.notify_one();
    }
    void trabalha() {
        XML_Parser leitor = XML_ParserCreate(nullptr);
        if (!leitor) duvida_ = true;
        for (;;) {
            Pedaco trabalho;
            {
                std::unique_lock trava(mutex_);
                temPedaco_.wait(trava, [this] { return !fila_.empty() || fim_; });
                if (fila_.empty()) break;
                trabalho = std::move(fila_.front());
                fila_.pop_front();
            }
            temVaga_.notify_one();
            if (duvida_) continue;
            const QByteArray& pedaco = trabalho.dados;
            resume(*trabalho.resumo, pedaco.constData(), pedaco.size());
            if (conteudoSimples(pedaco.constData(), pedaco.size())) continue;
            XML_ParserReset(leitor, nullptr);
            if (XML_Parse(leitor, kAbre, int(sizeof kAbre - 1), XML_FALSE) == XML_STATUS_ERROR ||
                XML_Parse(leitor, pedaco.constData(), int(pedaco.size()), XML_FALSE) == XML_STATUS_ERROR ||
                XML_Parse(leitor, kFecha, int(sizeof kFecha - 1), XML_TRUE) == XML_STATUS_ERROR) {
                duvida_ = true;
                temVaga_.notify_all();
            }
        }
        if (leitor) XML_ParserFree(leitor);
    }

    XML_Parser principal_;
    QByteArray pendente_;
    bool primeiroLido_ = false;
    bool terminou_ = false;
    int profundidade_ = 0;
    qint64 fimDeLinha_ = -1;
    std::atomic<bool> duvida_{false};
    std::vector<std::thread> trabalhadores_;
    std::mutex mutex_;
    std::condition_variable temPedaco_, temVaga_;
    struct Pedaco {
        QByteArray dados;
        Resumo* resumo = nullptr;
    };
    std::deque<Pedaco> fila_;
    std::deque<Resumo> resumos_; // the first piece's, those of the workers', the last piece's
    bool conta_;
    bool fim_ = false;
};

// What is learned of a part while it is read, piece by piece: its checksum
// and size; being XML, whether it is well formed and whole, by a strict XML
// parser fed with the pieces (a character XML does not allow in a text, a
// part cut short); and, when asked, its rows and cells (Contagem). A part
// parsed in pieces on several threads has its checksum and counts taken
// there too (AnaliseEmPedacos).
//
// The pieces are written straight into its buffer (`destino`), after room
// for the last bytes of the previous piece, so that a tag cut between two
// pieces is seen whole.
class Varredura {
public:
    // `xml`: parsed as XML; when `grande`, in pieces on several threads
    // (AnaliseEmPedacos) or, `deNovo`, by one parser on a thread of its own.
    Varredura(bool xml, bool grande, bool conta, bool deNovo = false)
        : conta_(conta), buffer_(kAntes + kPedaco, Qt::Uninitialized) {
        if (xml && grande && !deNovo) pedacos_ = std::make_unique<AnaliseEmPedacos>(conta);
        else if (xml) xml_ = std::make_unique<AnaliseXml>(grande);
    }

    char* destino() { return buffer_.data() + kAntes; }
    static constexpr qint64 capacidade() { return kPedaco; }

    // `n` new bytes are at destino().
    void recebeu(qint64 n) {
        if (n <= 0) return;
        const char* p = destino();
        total_ += quint64(n);
        if (pedacos_) {
            pedacos_->recebe(p, n);
            return;
        }
        crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(p), size_t(n));
        if (xml_) xml_->recebe(p, n);
        if (!conta_) return;
        // Tags that start in the carried bytes or here and end here.
        char* inicio = buffer_.data() + kAntes - carregados_;
        char* fim = destino() + n;
        const qint64 vistos = std::max<qint64>(0, (fim - inicio) - (Contagem::kTag - 1));
        contagem_.bloco(inicio, vistos);
        // The last bytes, whose tags may end in the next piece, go before it.
        carregados_ = int((fim - inicio) - vistos);
        std::memmove(buffer_.data() + kAntes - carregados_, fim - carregados_, size_t(carregados_));
    }
    // The end of the part: the carried bytes, with nothing after them.
    void termina() {
        if (xml_) xml_->termina();
        if (pedacos_) {
            pedacos_->termina();
            crc_ = pedacos_->crc();
            contagem_ = pedacos_->contagem();
        }
        if (!conta_ || carregados_ == 0) return;
        contagem_.exato(buffer_.constData() + kAntes - carregados_, carregados_);
        carregados_ = 0;
    }

    quint32 crc() const { return quint32(crc_); }
    quint64 total() const { return total_; }
    qint64 linhas() const { return contagem_.linhas; }
    qint64 celulas() const { return contagem_.celulas; }

    // Being XML: whether the parser read it whole, and where and why it is
    // not well formed (AnaliseXml).
    bool completa() const { return !xml_ || xml_->completa(); }
    QString malFormada() const { return xml_ ? xml_->malFormada() : QString(); }
    // Parsed in pieces and not known to be good (nor its checksum and counts
    // taken): to be read again (AnaliseEmPedacos).
    bool duvidosa() const { return pedacos_ && pedacos_->duvidosa(); }

private:
    static constexpr int kAntes = 16; // room for the carried bytes
    static constexpr qint64 kPedaco = 256 * 1024;

    std::unique_ptr<AnaliseXml> xml_;
    std::unique_ptr<AnaliseEmPedacos> pedacos_;
    bool conta_;
    QByteArray buffer_;
    int carregados_ = 0;
    uLong crc_ = crc32(0, nullptr, 0);
    quint64 total_ = 0;
    Contagem contagem_;
};

// Reads one part through `varredura` in pieces (inflated when deflated) and
// checks its size and checksum. Returns the reason of a failure.
QString lePartes(QFile& f, const Parte& parte, Varredura& varredura) {
    if (!f.seek(parte.posicaoLocal)) return QStringLiteral("parte fora do arquivo");
    const QByteArray local = f.read(30);
    const uchar* l = reinterpret_cast<const uchar*>(local.constData());
    if (local.size() != 30 || le32(l) != 0x04034b50u) return QStringLiteral("cabeçalho de parte inválido");
    const quint16 tamanhoNome = le16(l + 26);
    if (f.read(tamanhoNome) != parte.nome.toUtf8()) return QStringLiteral("cabeçalho de parte inválido");
    if (!f.seek(parte.posicaoLocal + 30 + tamanhoNome + le16(l + 28))) return QStringLiteral("parte fora do arquivo");
    if (parte.metodo != 0 && parte.metodo != 8) return QStringLiteral("compressão desconhecida");

    z_stream z{};
    if (parte.metodo == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) return QStringLiteral("sem memória");
    struct Fim {
        z_stream* z;
        bool ativo;
        ~Fim() {
            if (ativo) inflateEnd(z);
        }
    } fim{&z, parte.metodo == 8};

    quint64 lidos = 0;
    QByteArray entrada(64 * 1024, Qt::Uninitialized);
    bool terminou = false;
    while (!terminou) {
        const qint64 falta = qint64(parte.tamanhoCompactado) - qint64(lidos);
        if (falta <= 0 && parte.metodo == 0) break;
        if (parte.metodo == 0) {
            const qint64 n = f.read(varredura.destino(), std::min<qint64>(falta, Varredura::capacidade()));
            if (n < 0) return QStringLiteral("erro de leitura");
            if (n == 0) return QStringLiteral("arquivo truncado");
            lidos += quint64(n);
            varredura.recebeu(n);
            continue;
        }
        const qint64 n = falta > 0 ? f.read(entrada.data(), std::min<qint64>(falta, entrada.size())) : 0;
        if (n < 0) return QStringLiteral("erro de leitura");
        if (n == 0 && falta > 0) return QStringLiteral("arquivo truncado");
        lidos += quint64(n);
        z.next_in = reinterpret_cast<Bytef*>(entrada.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(varredura.destino());
            z.avail_out = uInt(Varredura::capacidade());
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && !(r == Z_BUF_ERROR && n == 0))
                return QStringLiteral("dados compactados inválidos");
            varredura.recebeu(Varredura::capacidade() - qint64(z.avail_out));
            if (r == Z_STREAM_END) terminou = true;
            if (r == Z_BUF_ERROR) return QStringLiteral("dados compactados incompletos");
        } while (!terminou && z.avail_out == 0);
    }
    varredura.termina();
    if (varredura.total() != parte.tamanho || varredura.crc() != parte.crc)
        return QStringLiteral("soma de verificação não confere");
    return {};
}

} // namespace

QString motivoBiblioteca(lxw_error erro) {
    qWarning("libxlsxwriter: %s (%d)", lxw_strerror(erro), int(erro));
    switch (erro) {
    case LXW_NO_ERROR: return {};
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("memória insuficiente");
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("o arquivo não pôde ser criado");
    case LXW_ERROR_CREATING_TMPFILE: return QStringLiteral("um arquivo temporário não pôde ser criado");
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("um arquivo temporário não pôde ser lido");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD: return QStringLiteral("erro ao compactar a pasta de trabalho");
    case LXW_ERROR_ZIP_CLOSE: return QStringLiteral("erro ao fechar a pasta de trabalho compactada");
    case LXW_ERROR_FEATURE_NOT_SUPPORTED: return QStringLiteral("recurso que a biblioteca do Excel não oferece");
    case LXW_ERROR_NULL_PARAMETER_IGNORED: return QStringLiteral("valor vazio, ignorado pela biblioteca do Excel");
    case LXW_ERROR_PARAMETER_VALIDATION: return QStringLiteral("valor recusado pela biblioteca do Excel");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: return QStringLiteral("o nome da planilha passa de 31 caracteres");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("o nome da planilha tem um caractere que o Excel não admite ([ ] : * ? / \\)");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("o nome da planilha começa ou termina com apóstrofo");
    case LXW_ERROR_SHEETNAME_ALREADY_USED: return QStringLiteral("já há uma planilha com esse nome");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED: return QStringLiteral("o texto passa de 32 caracteres");
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED: return QStringLiteral("o texto passa de 128 caracteres");
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED: return QStringLiteral("o texto passa de 255 caracteres");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("o texto passa de 32767 caracteres, o máximo de uma célula do Excel");
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND: return QStringLiteral("erro interno na tabela de textos da planilha");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return QStringLiteral("a célula fica fora dos limites da planilha");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
        return QStringLiteral("o endereço passa do tamanho que o Excel admite");
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("a planilha passa do número de endereços que o Excel admite");
    case LXW_ERROR_IMAGE_DIMENSIONS: return QStringLiteral("as dimensões da imagem não puderam ser lidas");
    case LXW_MAX_ERRNO: break;
    }
    return QStringLiteral("erro %1 da biblioteca do Excel").arg(int(erro));
}

bool arquivoTemporarioFalhou(lxw_worksheet* aba, int* erro) {
    if (!aba || !aba->optimize_tmpfile) return false;
    errno = 0;
    const bool falhou = std::fflush(aba->optimize_tmpfile) != 0 || std::ferror(aba->optimize_tmpfile) != 0;
    if (erro) *erro = falhou ? errno : 0;
    return falhou;
}

int removeSobras(const QString& destino) {
    const QFileInfo alvo(destino);
    const QDir pasta(alvo.absolutePath());
    const QRegularExpression padrao(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.tmp$")
                                        .arg(QRegularExpression::escape(alvo.completeBaseName())));
    int removidos = 0;
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!padrao.match(nome).hasMatch()) continue;
        const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
        // Not followed if it is a link, never blocking if it is a pipe.
        const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat aberto {}, agora {};
        // A live export holds its file locked; one whose process died does not.
        if (::fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode) && aberto.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(caminho.constData(), &agora) == 0 &&
            agora.st_dev == aberto.st_dev && agora.st_ino == aberto.st_ino && ::unlink(caminho.constData()) == 0)
            ++removidos;
        ::close(fd);
    }
    return removidos;
}

Temporario::Temporario(const QString& destino) {
    removeSobras(destino);
    const QFileInfo alvo(destino);
    const QString modelo = alvo.absolutePath() + QStringLiteral("/.") + alvo.completeBaseName() + QStringLiteral(".XXXXXX.tmp");
    // Locked right after it is made; should another export have taken it for
    // a leftover in that instant, a new name is reserved.
    for (int tentativa = 0; tentativa < 3 && fd_ < 0; ++tentativa) {
        QTemporaryFile reserva(modelo);
        reserva.setAutoRemove(false);
        if (!reserva.open()) {
            erro_ = arquivo::textoErroArquivo(reserva);
            return;
        }
        const QString caminho = reserva.fileName();
        const int fd = ::fcntl(reserva.handle(), F_DUPFD_CLOEXEC, 0);
        struct stat aberto {}, agora {};
        if (fd < 0) {
            erro_ = arquivo::textoErroSistema(errno);
            reserva.remove();
            return;
        }
        ::flock(fd, LOCK_EX | LOCK_NB);   // a file system without locks: the file is written all the same
        if (::fstat(fd, &aberto) == 0 && ::stat(QFile::encodeName(caminho).constData(), &agora) == 0 &&
            aberto.st_dev == agora.st_dev && aberto.st_ino == agora.st_ino) {
            caminho_ = caminho;
            fd_ = fd;
        } else {
            ::close(fd);
        }
    }
    if (fd_ < 0) erro_ = arquivo::textoErroSistema(EEXIST);
}

Temporario::~Temporario() {
    // Removed while still locked: no other export sees it unlocked first.
    if (!liberado_ && !caminho_.isEmpty()) ::unlink(QFile::encodeName(caminho_).constData());
    if (fd_ >= 0) ::close(fd_);
}

int Temporario::descarrega() {
    if (fd_ < 0) return EBADF;
    return ::fsync(fd_) == 0 ? 0 : errno;
}

QString confereArquivo(const QString& arquivo, const QList<ContagemAba>& abas) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("o arquivo gravado não pôde ser aberto: %1").arg(arquivo::textoErroArquivo(f));
    QList<Parte> partes;
    if (!leDiretorio(f, &partes)) return QStringLiteral("o arquivo gravado não é uma pasta de trabalho completa");
    auto tem = [&](const QString& nome) {
        return std::any_of(partes.cbegin(), partes.cend(), [&](const Parte& p) { return p.nome == nome; });
    };
    for (const QString& essencial : {QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/workbook.xml")})
        if (!tem(essencial)) return QStringLiteral("falta a parte %1 no arquivo gravado").arg(essencial);
    for (int i = 0; i < abas.size(); ++i)
        if (!tem(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)))
            return QStringLiteral("falta a planilha %1 no arquivo gravado").arg(i + 1);

    static const QRegularExpression planilha(QStringLiteral("^xl/worksheets/sheet([0-9]+)\\.xml$"));
    for (const Parte& parte : partes) {
        const QRegularExpressionMatch m = planilha.match(parte.nome);
        const int aba = m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
        const bool contada = aba >= 0 && aba < abas.size();
        const QString qual = aba >= 0 ? QStringLiteral("a planilha %1").arg(aba + 1) : QStringLiteral("a parte %1").arg(parte.nome);
        const bool xml = parte.nome.endsWith(QLatin1String(".xml")) || parte.nome.endsWith(QLatin1String(".rels"));
        const bool grande = parte.tamanho > kParteGrande;
        // Only a sheet is cut after its rows: another large part is parsed whole.
        auto varredura = std::make_unique<Varredura>(xml, grande, contada, aba < 0);
        QString falha = lePartes(f, parte, *varredura);
        if (varredura->duvidosa()) {
            // Read again, parsed from start to end, for what is wrong and where.
            varredura = std::make_unique<Varredura>(xml, grande, contada, true);
            falha = lePartes(f, parte, *varredura);
        }
        if (!falha.isEmpty()) return QStringLiteral("%1 do arquivo gravado está danificada (%2)").arg(qual, falha);
        const QString malFormada = varredura->malFormada();
        if (malFormada.isEmpty() && !varredura->completa())
            return QStringLiteral("%1 do arquivo gravado está incompleta").arg(qual);
        if (contada) {
            const ContagemAba& esperado = abas[aba];
            if (esperado.linhas >= 0 && varredura->linhas() != esperado.linhas)
                return QStringLiteral("%1 do arquivo gravado tem %2 de %3 linhas")
                    .arg(qual)
                    .arg(varredura->linhas())
                    .arg(esperado.linhas);
            if (esperado.celulas >= 0 && varredura->celulas() != esperado.celulas)
                return QStringLiteral("%1 do arquivo gravado tem %2 de %3 células")
                    .arg(qual)
                    .arg(varredura->celulas())
                    .arg(esperado.celulas);
        }
        if (!malFormada.isEmpty())
            return QStringLiteral("%1 do arquivo gravado não é um XML válido (%2)").arg(qual, malFormada);
    }
    return {};
}

QString conclui(Temporario& temporario, const QString& pasta, const QList<ContagemAba>& abas) {
    // A write the system refuses only when the data goes to the disk (delayed
    // allocation, a network folder) is said; the read-back meanwhile comes
    // from memory.
    auto descarga = std::async(std::launch::async, [&temporario] { return temporario.descarrega(); });
    const QString conferido = confereArquivo(temporario.caminho(), abas);
    const int erro = descarga.get();
    if (erro != 0) return motivoFalhaGravacao(pasta, erro, QStringLiteral("erro de gravação"));
    if (!conferido.isEmpty()) return motivoFalhaGravacao(pasta, 0, conferido);
    return {};
}

} // namespace talvane::excel::conferencia
