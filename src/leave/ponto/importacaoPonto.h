#pragma once
// The two files the time clock exports, read and matched to the company's
// persons, and what the imports write. Plain functions of the text and of a
// connection, used by the import windows and by the benchmarks.
//
// Text: UTF-8, or Windows-1252 when the bytes are not valid UTF-8; a byte-order
// mark is dropped. Every line counts, the last one too (with or without a line
// break after it), and every character of it; "\r\n" and "\n" end lines.
//
// Employee list, one employee per line: code ';' name. The code is the text
// before the first ';'; the name is the rest without any ';', trimmed. A line
// gives a row only when code and name are both non-empty.
//
// Punches, one per line: code ';' date ';' time or reason. After the first ';'
// the date runs until a ';' met while it is non-empty; everything after that
// ';' is the third field (no ';' is copied into a field), trimmed, at most 25
// characters. A line gives a row only when the three fields are non-empty; a
// line that does not is counted and named by its number. A date that is not
// dd/mm/yyyy refuses the whole file.
//
// Size: a file larger than its bound is refused before it is read. The
// punches file is read line by line (a year of punches of 10,000 employees
// is some 2.6 million lines, about 120 MB with reasons of 25 characters).

#include "core/access/sessao.h"
#include "core/data/connection.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace talvane::leave {

// ---- text --------------------------------------------------------------------------------

QString decodificaArquivoTexto(const QByteArray& bytes);

// The largest files the imports read: the employee list (10,000 employees
// take well under 1 MB) and the punches file.
constexpr qint64 kLimiteListaColaboradores = qint64(16) << 20;
constexpr qint64 kLimiteArquivoPontos = qint64(256) << 20;
// The longest line of a punches file (a code, a date and a time or a reason
// take well under 100 bytes).
constexpr qint64 kLimiteLinhaPontos = qint64(16) << 10;
QStringList linhasDoArquivo(const QString& texto);

// A clock time "h:mm" or "hh:mm:ss"; invalid when the text is not one (a reason).
QTime horaDoRelogio(const QString& texto);
// Digits and colons written like a time that is not one ("25:00", "8:61"): a
// mistyped time, never taken for a reason.
bool horaInvalida(const QString& texto);

// ---- the employee list ---------------------------------------------------------------------

struct LinhaLista {
    int linha = 0;      // line number in the file, from 1
    QString codigo;     // at most 15 characters are kept by the window
    QString nome;
};
std::vector<LinhaLista> leListaColaboradores(const QString& texto);

// A person of the company the list is matched against.
struct PessoaPonto {
    int ColaboradorID = 0;
    QString Nome;
    QString CodigoPonto;
};
// Every person of the company (employees and candidates alike), by name.
std::vector<PessoaPonto> pessoasDaEmpresa(data::SqlConnection& c, int EmpresaID);

// Matches clock codes and names to persons: a person whose CodigoPonto equals
// the code (trimmed, case ignored), else the first person by name whose name
// contains the clock name as plain text (case ignored), else nobody.
class CasamentoLista {
public:
    explicit CasamentoLista(std::vector<PessoaPonto> pessoas);
    // Index into pessoas(), or -1.
    int casa(const QString& codigo, const QString& nome) const;
    const std::vector<PessoaPonto>& pessoas() const { return pessoas_; }

private:
    std::vector<PessoaPonto> pessoas_;
    std::vector<QString> nomes_;            // lower case
    QHash<QString, int> porCodigo_;          // lower-case trimmed code -> first person
};

// Writes each (ColaboradorID, code) into Colaborador.CodigoPonto of the
// company's persons, in one transaction; returns the persons changed.
qint64 gravaCodigosPonto(data::SqlConnection& c, int EmpresaID, const std::vector<std::pair<int, QString>>& codigos);
// The same on the session's central database, for the windows.
inline std::vector<PessoaPonto> pessoasDaEmpresa(const Sessao& s, int EmpresaID) { return pessoasDaEmpresa(*s.conexao, EmpresaID); }
inline qint64 gravaCodigosPonto(const Sessao& s, int EmpresaID, const std::vector<std::pair<int, QString>>& codigos) {
    return gravaCodigosPonto(*s.conexao, EmpresaID, codigos);
}

// ---- punches -------------------------------------------------------------------------------

// Line numbers noted as a file is read (ascending): how many, and the first of
// them as far as the messages name them (textoLinhas: 20 runs of consecutive
// lines), so that a file with millions of such lines holds no more than that.
class LinhasAnotadas {
public:
    static constexpr int kFaixas = 20;
    LinhasAnotadas& operator<<(int linha);
    // Those of `depois` (lines after these) added.
    LinhasAnotadas& operator<<(const LinhasAnotadas& depois);
    qint64 size() const { return total_; }
    bool isEmpty() const { return total_ == 0; }
    // The lines kept (all of them while there are at most kFaixas runs).
    QList<int> linhas() const;
    // The runs kept: at most kFaixas + 1 (the last says that more follow).
    const QList<QPair<int, int>>& faixas() const { return faixas_; }
    bool operator==(const QList<int>& l) const { return total_ == l.size() && linhas() == l; }

private:
    QList<QPair<int, int>> faixas_;
    qint64 total_ = 0;
};

struct LinhaPonto {
    int linha = 0;
    QString codigo;
    QDate data;
    QString horario;   // the third field: a time or a reason text
};
struct LeituraPontos {
    std::vector<LinhaPonto> linhas;
    LinhasAnotadas incompletas;    // fewer than three non-empty fields
    LinhasAnotadas datasInvalidas; // a date that is not dd/mm/yyyy: the file is refused
};
LeituraPontos lePontos(const QString& texto);
// The same, read from the open file line by line, within kLimiteArquivoPontos
// and kLimiteLinhaPontos; progresso(bytes read, size) is called as it goes.
// Throws data::DatabaseError when the file cannot be read or passes a bound.
LeituraPontos lePontosArquivo(QIODevice& arquivo, const std::function<void(qint64, qint64)>& progresso = {});

// The same, each complete line with a good date handed to `destino` as it is
// read instead of kept (the counts and the lines left out are kept); `recomeca`
// is called when the file is read again from its start (the lines handed so
// far are to be forgotten).
LeituraPontos lePontosArquivo(QIODevice& arquivo, const std::function<void(LinhaPonto&&)>& destino,
                              const std::function<void()>& recomeca,
                              const std::function<void(qint64, qint64)>& progresso = {});

// Reads punch lines one at a time into a LeituraPontos, or hands them on.
class LeitorPontos {
public:
    LeitorPontos() = default;
    explicit LeitorPontos(std::function<void(LinhaPonto&&)> destino) : destino_(std::move(destino)) {}
    void linha(int numero, QStringView texto);
    // Forgets every line read (the file is read again from its start).
    void recomeca();
    LeituraPontos resultado() { return std::move(r_); }

private:
    LeituraPontos r_;
    QString ultimaData_;
    QDate ultimaDataLida_;
    std::function<void(LinhaPonto&&)> destino_;
};

// The company's clock codes: trimmed, case ignored, exact.
class CodigosPonto {
public:
    explicit CodigosPonto(const std::vector<PessoaPonto>& pessoas);
    // The person holding the code, or nullptr. Two persons with one code: the first by ColaboradorID.
    const PessoaPonto* acha(const QString& codigo) const;

private:
    std::vector<PessoaPonto> pessoas_;
    QHash<QString, int> porCodigo_;
};

// A punch ready to be stored.
struct PontoImportado {
    int linha = 0;
    int ColaboradorID = 0;
    QString Nome;
    QDate Data;
    QString Horario;   // a time or a reason text
};
struct PreviaPontos {
    std::vector<PontoImportado> pontos;
    LinhasAnotadas incompletas;
    LinhasAnotadas semColaborador; // a code no person holds
};
PreviaPontos casaPontos(const LeituraPontos& leitura, const CodigosPonto& codigos);

// Matches punch lines one at a time (a file lists one person's punches
// together: the last code's person is kept). Lines whose code no person holds
// are noted in `semColaborador`.
class CasadorPontos {
public:
    explicit CasadorPontos(const CodigosPonto& codigos) : codigos_(&codigos) {}
    const PessoaPonto* casa(const LinhaPonto& l);
    LinhasAnotadas semColaborador;

private:
    const CodigosPonto* codigos_;
    QString ultimoCodigo_;
    const PessoaPonto* ultimaPessoa_ = nullptr;
};

// The reason texts (not times) the company has not registered, case ignored,
// in order of appearance, gathered one punch at a time.
class MotivosDesconhecidos {
public:
    MotivosDesconhecidos(data::SqlConnection& c, int EmpresaID);
    MotivosDesconhecidos(const Sessao& s, int EmpresaID) : MotivosDesconhecidos(*s.conexao, EmpresaID) {}
    void ve(const QString& horario);
    const QStringList& novos() const { return novos_; }

private:
    QHash<QString, int> conhecidos_;
    QSet<QString> vistos_;
    QString ultimo_;
    QStringList novos_;
};
QStringList motivosDesconhecidos(data::SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos);

struct ResultadoImportacao {
    qint64 gravados = 0;
    qint64 repetidos = 0;        // identical to a stored punch: skipped
    int motivosNovos = 0;
};
// Stores punches handed one at a time, in one transaction: the new reasons
// (text -> action "T"/"F") when made, then, on conclui(), every punch that is
// not identical to one already stored (same person, date and time, or same
// reason), in the order handed. A punch stored n times is a repeat for the
// first n identical punches handed; further ones are stored. A time is stored
// as written; a reason by its registered key.
//
// The punches go through a temporary table (written by the bulk writer) and
// the database finds the repeats, so memory does not grow with their number
// and a file stored before writes nothing. Destroyed before conclui(), it
// writes nothing at all.
class GravacaoPontos {
public:
    GravacaoPontos(data::SqlConnection& c, int EmpresaID, const QList<QPair<QString, QString>>& motivosNovos = {});
    // On the session's central database.
    GravacaoPontos(const Sessao& s, int EmpresaID, const QList<QPair<QString, QString>>& motivosNovos = {})
        : GravacaoPontos(*s.conexao, EmpresaID, motivosNovos) {}
    ~GravacaoPontos();
    GravacaoPontos(const GravacaoPontos&) = delete;
    GravacaoPontos& operator=(const GravacaoPontos&) = delete;

    // Throws data::DatabaseError for a punch without date or with a reason
    // the company has not registered (naming the line).
    void adiciona(int linha, int ColaboradorID, const QDate& data, const QString& horario);
    void adiciona(const PontoImportado& p) { adiciona(p.linha, p.ColaboradorID, p.Data, p.Horario); }
    // Forgets the punches handed so far (the reasons made stay).
    void recomeca();
    // Stores in steps of kPassoGravacao punches, calling andamento(punches
    // done, punches handed) after each; an exception it throws stops the
    // store and writes nothing.
    static constexpr qint64 kPassoGravacao = 100000;
    ResultadoImportacao conclui(const std::function<void(qint64, qint64)>& andamento = {});

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// GravacaoPontos over a list.
ResultadoImportacao gravaPontos(data::SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos,
                                const QList<QPair<QString, QString>>& motivosNovos = {});

// "1, 2, 5-9, 12" for a list of line numbers (ascending), at most `maximo` items then "...".
QString textoLinhas(const QList<int>& linhas, int maximo = 20);
QString textoLinhas(const LinhasAnotadas& linhas);

} // namespace talvane::leave
