/*
 * Reads time-clock files into stored punches, and employee lists into the codes that identify
 * people on the clock. For punches, LeitorPontos sorts the lines into usable, incomplete and badly
 * dated ones, casaPontos replaces codes by employees, and gravaPontos writes the result in one
 * transaction. For lists, leListaColaboradores, CasamentoLista and gravaCodigosPonto set the codes
 * that CodigosPonto later looks up. A punch's third field stays text until it is written: it is
 * either a time or the title of a reason. Titles found by motivosDesconhecidos must reach
 * gravaPontos as new reasons, or it throws.
 */
#include "importacaoPonto.h"

#include "core/data/bulkinsert.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_codificacao.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace talvane::leave {

using namespace talvane::data;

// ---- text --------------------------------------------------------------------------------

namespace {

// Calls f(lineNumber, line) for every line of the text, the last one too.
template <class F>
void paraCadaLinha(const QString& texto, F&& f) {
    // The views passed to f point into texto, so f must copy what it keeps. "a\r\nb\n" gives (1,
    // "a") and (2, "b"): a final line break adds no empty line, while blank lines in between are
    // still counted, which keeps the numbers equal to those in the file.
    const QStringView v(texto);
    qsizetype inicio = 0;
    int numero = 0;
    const qsizetype n = v.size();
    while (inicio < n) {
        qsizetype fim = v.indexOf(QChar('\n'), inicio);
        const qsizetype proximo = fim < 0 ? n : fim + 1;
        if (fim < 0) fim = n;
        qsizetype corte = fim;
        if (corte > inicio && v.at(corte - 1) == QChar('\r')) --corte;
        f(++numero, v.mid(inicio, corte - inicio));
        inicio = proximo;
    }
}

bool soDigitos(QStringView s) {
    // An empty part has to fail here, because toInt() would turn it into 0.
    if (s.isEmpty()) return false;
    for (QChar ch : s)
        if (ch < QChar('0') || ch > QChar('9')) return false;
    return true;
}

// dd/mm/yyyy (one-digit day and month accepted).
QDate dataDoRelogio(QStringView s) {
    s = s.trimmed();
    const qsizetype a = s.indexOf(QChar('/'));
    if (a < 0) return {};
    const qsizetype b = s.indexOf(QChar('/'), a + 1);
    if (b < 0) return {};
    const QStringView dia = s.left(a), mes = s.mid(a + 1, b - a - 1), ano = s.mid(b + 1);
    // Checking digits before toInt() refuses signs and inner spaces. "5/3/2024" gives 5 March 2024
    // and "05/03/24" is refused for its short year; "31/02/2024" passes this test, but QDate makes
    // it invalid.
    if (!soDigitos(dia) || !soDigitos(mes) || !soDigitos(ano) || dia.size() > 2 || mes.size() > 2 || ano.size() != 4)
        return {};
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}

// Stored and imported codes go through this same key, so case and outer spaces do not matter.
// Leading zeros do: "007" and "7" are different codes.
QString chaveCodigo(QStringView codigo) { return codigo.trimmed().toString().toLower(); }

} // namespace

QString decodificaArquivoTexto(const QByteArray& bytes) { return utils::decodificaTextoImportado(bytes); }

QStringList linhasDoArquivo(const QString& texto) {
    QStringList linhas;
    paraCadaLinha(texto, [&](int, QStringView l) { linhas << l.toString(); });
    return linhas;
}

QTime horaDoRelogio(const QString& texto) {
    const QStringView s = QStringView(texto).trimmed();
    const qsizetype a = s.indexOf(QChar(':'));
    // The position of the colon is the length of the hour, so this accepts one or two characters
    // and also refuses a text with no colon (-1).
    if (a < 1 || a > 2) return {};
    const QStringView h = s.left(a);
    QStringView resto = s.mid(a + 1);
    const qsizetype b = resto.indexOf(QChar(':'));
    const QStringView m = b < 0 ? resto : resto.left(b);
    const QStringView seg = b < 0 ? QStringView() : resto.mid(b + 1);
    // Minutes need two digits, as do seconds when present: "8:05" is 08:05:00, while "8:5" is
    // refused.
    if (!soDigitos(h) || !soDigitos(m) || m.size() != 2) return {};
    if (b >= 0 && (!soDigitos(seg) || seg.size() != 2)) return {};
    const int hh = h.toInt(), mm = m.toInt(), ss = b < 0 ? 0 : seg.toInt();
    if (hh > 23 || mm > 59 || ss > 59) return {};
    return QTime(hh, mm, ss);
}

// Tells a mistyped time from the title of a reason: "25:10" and "8:5" look like times but cannot
// be read, so they give true; a word gives false, as does a good time.
bool horaInvalida(const QString& texto) {
    static const QRegularExpression formaDeHora(QStringLiteral("^\\d{1,2}:\\d{1,2}(:\\d{1,2})?$"));
    const QString t = texto.trimmed();
    return formaDeHora.match(t).hasMatch() && !horaDoRelogio(t).isValid();
}

// ---- the employee list ---------------------------------------------------------------------

std::vector<LinhaLista> leListaColaboradores(const QString& texto) {
    std::vector<LinhaLista> linhas;
    paraCadaLinha(texto, [&](int numero, QStringView l) {
        // Only the first ';' separates; later ones are dropped from the name, so "12;Ana;" gives
        // "12" and "Ana". Lines lacking a code or a name are skipped without being reported.
        const qsizetype p = l.indexOf(QChar(';'));
        if (p < 0) return;
        LinhaLista r;
        r.linha = numero;
        r.codigo = l.left(p).toString();
        QString nome = l.mid(p + 1).toString();
        nome.remove(QChar(';'));
        r.nome = nome.trimmed();
        if (r.codigo.isEmpty() || r.nome.isEmpty()) return;
        linhas.push_back(std::move(r));
    });
    return linhas;
}

std::vector<PessoaPonto> pessoasDaEmpresa(SqlConnection& c, int EmpresaID) {
    // The order matters to a caller that takes the first match, as CasamentoLista does; the key
    // settles equal names.
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, Nome, CodigoPonto FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                  "ORDER BY Nome, ColaboradorID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    std::vector<PessoaPonto> pessoas;
    pessoas.reserve(size_t(q.recordCount()));
    for (const auto& r : q.rows()) pessoas.push_back({r[0].toInt(), r[1].toString(), r[2].toString()});
    return pessoas;
}

CasamentoLista::CasamentoLista(std::vector<PessoaPonto> pessoas) : pessoas_(std::move(pessoas)) {
    nomes_.reserve(pessoas_.size());
    for (int i = 0; i < int(pessoas_.size()); ++i) {
        // nomes_ runs parallel to pessoas_, so an index found through a name or a code leads to
        // the same person.
        nomes_.push_back(pessoas_[size_t(i)].Nome.toLower());
        const QString codigo = chaveCodigo(pessoas_[size_t(i)].CodigoPonto);
        // People without a code stay out of the map, or a blank code would match one of them. A
        // code shared by several people stays with the first in the list.
        if (!codigo.isEmpty() && !porCodigo_.contains(codigo)) porCodigo_.insert(codigo, i);
    }
}

// Returns an index into the list of people, or -1. A matching code wins over the name; otherwise
// the first person whose name contains the given text is taken, so "ana" also matches "Mariana".
int CasamentoLista::casa(const QString& codigo, const QString& nome) const {
    const auto it = porCodigo_.constFind(chaveCodigo(codigo));
    if (it != porCodigo_.constEnd()) return it.value();
    const QString procura = nome.toLower();
    // Every string contains the empty one, so a blank name would match the first person.
    if (procura.isEmpty()) return -1;
    for (int i = 0; i < int(nomes_.size()); ++i)
        if (nomes_[size_t(i)].contains(procura)) return i;
    return -1;
}

qint64 gravaCodigosPonto(SqlConnection& c, int EmpresaID, const std::vector<std::pair<int, QString>>& codigos) {
    if (codigos.empty()) return 0;
    Transaction t(c);
    // A temporary table is visible only to the database session that created it, so all the
    // statements below must run on that one.
    ConnectionPin pin(c);
    c.execute(c.dialect().createTempTable(QStringLiteral("tmpCodigoPonto"),
                                          QStringLiteral("ColaboradorID INTEGER NOT NULL, CodigoPonto VARCHAR(15)")));
    c.execute(QStringLiteral("CREATE INDEX ixTmpCodigoPonto ON tmpCodigoPonto (ColaboradorID)"));
    {
        BulkInsert b(c, QStringLiteral("tmpCodigoPonto"), {QStringLiteral("ColaboradorID"), QStringLiteral("CodigoPonto")});
        // A person linked twice keeps the code of the later line.
        QHash<int, qsizetype> ultima;
        // insert() overwrites, leaving the last position per person. For (7, "A"), (9, "B"), (7,
        // "C") the map holds 7 -> 2 and 9 -> 1, so the loop below skips position 0.
        for (qsizetype i = 0; i < qsizetype(codigos.size()); ++i) ultima.insert(codigos[size_t(i)].first, i);
        for (qsizetype i = 0; i < qsizetype(codigos.size()); ++i) {
            const auto& [id, codigo] = codigos[size_t(i)];
            // Cut to the width of the temporary column, VARCHAR(15).
            if (ultima.value(id) == i) b.add({id, codigo.left(15)});
        }
        b.finish();
    }
    // The IN condition keeps people outside the list from having their code set to null, and
    // EmpresaID protects those of other companies. Each person has one row here, so MAX merely
    // guarantees a single value.
    const qint64 n = c.execute(
        QStringLiteral("UPDATE Colaborador SET CodigoPonto = (SELECT MAX(t.CodigoPonto) FROM tmpCodigoPonto t "
                       "WHERE t.ColaboradorID = Colaborador.ColaboradorID) "
                       "WHERE EmpresaID = :EmpresaID AND ColaboradorID IN (SELECT ColaboradorID FROM tmpCodigoPonto)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    // Dropped so that a later call on the same connection can create the table again.
    c.execute(QStringLiteral("DROP TABLE tmpCodigoPonto"));
    t.commit();
    return n;
}

// ---- punches -------------------------------------------------------------------------------

void LeitorPontos::linha(int numero, QStringView l) {
    // "12;;05/03/2024;08:00;" gives code "12", that date and "08:00". A line with no ';' counts as
    // incomplete unless it is blank, when it is ignored.
    const qsizetype p1 = l.indexOf(QChar(';'));
    if (p1 < 0) {
        if (!l.trimmed().isEmpty()) r_.incompletas << numero;
        return;
    }
    const QStringView codigo = l.left(p1);
    // The date: characters up to a ';' met while it is non-empty; ';' before it are skipped.
    qsizetype i = p1 + 1;
    while (i < l.size() && l.at(i) == QChar(';')) ++i;
    const qsizetype inicioData = i;
    const qsizetype p2 = l.indexOf(QChar(';'), inicioData);
    const QStringView data = p2 < 0 ? l.mid(inicioData) : l.mid(inicioData, p2 - inicioData);
    QString terceiro = p2 < 0 ? QString() : l.mid(p2 + 1).toString();
    // Any further ';' is removed rather than starting a new field. The cut to 25 characters
    // matches the length gravaPontos gives to a new reason's title.
    terceiro.remove(QChar(';'));
    terceiro = terceiro.trimmed().left(25);
    if (codigo.trimmed().isEmpty() || data.isEmpty() || terceiro.isEmpty()) {
        r_.incompletas << numero;
        return;
    }
    LinhaPonto lp;
    lp.linha = numero;
    lp.codigo = codigo.toString();
    // A run of lines with the same date text is parsed once. An invalid result is remembered too,
    // so each line repeating a bad date is still reported.
    if (data == ultimaData_) {
        lp.data = ultimaDataLida_;
    } else {
        lp.data = dataDoRelogio(data);
        ultimaData_ = data.toString();
        ultimaDataLida_ = lp.data;
    }
    if (!lp.data.isValid()) {
        r_.datasInvalidas << numero;
        return;
    }
    lp.horario = std::move(terceiro);
    r_.linhas.push_back(std::move(lp));
}

// Clears the gathered lines together with the remembered date. lePontosArquivo hands this to the
// line reader, so that a restarted reading does not add to the lines of the first attempt.
void LeitorPontos::recomeca() { *this = LeitorPontos(); }

LeituraPontos lePontos(const QString& texto) {
    LeitorPontos leitor;
    paraCadaLinha(texto, [&](int numero, QStringView l) { leitor.linha(numero, l); });
    return leitor.resultado();
}

LeituraPontos lePontosArquivo(QIODevice& arquivo, const std::function<void(qint64, qint64)>& progresso) {
    LeitorPontos leitor;
    const QString erro = utils::leLinhasTexto(
        arquivo, [&](int numero, const QString& l) { leitor.linha(numero, l); }, [&] { leitor.recomeca(); }, progresso);
    // Throwing here means that a file read only in part never yields a result.
    if (!erro.isEmpty()) throw data::DatabaseError(QStringLiteral("Não foi possível ler o arquivo: %1").arg(erro));
    return leitor.resultado();
}

CodigosPonto::CodigosPonto(const std::vector<PessoaPonto>& pessoas) : pessoas_(pessoas) {
    // Sorting by key gives a shared code to the person with the lowest ColaboradorID, whatever
    // order the caller's list has.
    std::stable_sort(pessoas_.begin(), pessoas_.end(),
                     [](const PessoaPonto& a, const PessoaPonto& b) { return a.ColaboradorID < b.ColaboradorID; });
    for (int i = 0; i < int(pessoas_.size()); ++i) {
        const QString codigo = chaveCodigo(pessoas_[size_t(i)].CodigoPonto);
        if (!codigo.isEmpty() && !porCodigo_.contains(codigo)) porCodigo_.insert(codigo, i);
    }
}

const PessoaPonto* CodigosPonto::acha(const QString& codigo) const {
    const auto it = porCodigo_.constFind(chaveCodigo(codigo));
    // The pointer leads into pessoas_, so it must not outlive this object; null means an unknown
    // code.
    return it == porCodigo_.constEnd() ? nullptr : &pessoas_[size_t(it.value())];
}

PreviaPontos casaPontos(const LeituraPontos& leitura, const CodigosPonto& codigos) {
    PreviaPontos p;
    p.incompletas = leitura.incompletas;
    p.pontos.reserve(leitura.linhas.size());
    QString ultimoCodigo;
    const PessoaPonto* ultimaPessoa = nullptr;
    for (const LinhaPonto& l : leitura.linhas) {
        // Consecutive lines with the same code share one lookup. The null test forces the first
        // lookup, since a null QString compares equal to an empty one.
        if (l.codigo != ultimoCodigo || ultimoCodigo.isNull()) {
            ultimoCodigo = l.codigo;
            ultimaPessoa = codigos.acha(l.codigo);
        }
        if (!ultimaPessoa) {
            p.semColaborador << l.linha;
            continue;
        }
        p.pontos.push_back({l.linha, ultimaPessoa->ColaboradorID, ultimaPessoa->Nome, l.data, l.horario});
    }
    return p;
}

namespace {

// The company's reasons: lower-case title -> first key.
QHash<QString, int> motivosDaEmpresa(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT MotivoRelogioPontoID, Titulo FROM MotivoRelogioPonto WHERE EmpresaID = :EmpresaID "
                                  "ORDER BY MotivoRelogioPontoID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QHash<QString, int> m;
    for (const auto& r : q.rows()) {
        const QString chave = r[1].toString().trimmed().toLower();
        // Rows come in key order, so when titles differ only in case or outer spaces the lowest
        // key is used.
        if (!m.contains(chave)) m.insert(chave, r[0].toInt());
    }
    return m;
}

// Identifies a punch for comparison with stored ones. Times and reasons share one number without
// clashing: 08:00:00 is 28800, and reason 4 is -5.
struct ChavePonto {
    int colaborador;
    qint64 dia;
    int valor;   // seconds of the day of a time; -1 - key of a reason
    bool operator==(const ChavePonto&) const = default;
};
size_t qHash(const ChavePonto& k, size_t seed = 0) { return qHashMulti(seed, k.colaborador, k.dia, k.valor); }

} // namespace

// Returns each unknown title once, in order of appearance and with the spelling first met. Valid
// times are left out.
QStringList motivosDesconhecidos(SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos) {
    const QHash<QString, int> conhecidos = motivosDaEmpresa(c, EmpresaID);
    QStringList novos;
    QSet<QString> vistos;
    QString ultimo;
    for (const PontoImportado& p : pontos) {
        if (p.Horario == ultimo) continue;
        ultimo = p.Horario;
        if (horaDoRelogio(p.Horario).isValid()) continue;
        const QString chave = p.Horario.trimmed().toLower();
        if (conhecidos.contains(chave) || vistos.contains(chave)) continue;
        vistos.insert(chave);
        novos << p.Horario.trimmed();
    }
    return novos;
}

ResultadoImportacao gravaPontos(SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos,
                                const QList<QPair<QString, QString>>& motivosNovos) {
    ResultadoImportacao r;
    c.ensureOpen();
    Transaction t(c);
    QHash<QString, int> motivos = motivosDaEmpresa(c, EmpresaID);
    for (const auto& [titulo, acao] : motivosNovos) {
        const QString chave = titulo.trimmed().toLower();
        // Each inserted title joins the map below, so one that is repeated in motivosNovos is
        // stored once.
        if (chave.isEmpty() || motivos.contains(chave)) continue;
        SqlQuery ins(&c, QStringLiteral("INSERT INTO MotivoRelogioPonto (Titulo, Acao, EmpresaID) VALUES (:Titulo, :Acao, :EmpresaID)"));
        ins.bind(QStringLiteral("Titulo"), titulo.trimmed().left(25));
        // Any action other than "F" is stored as "T".
        ins.bind(QStringLiteral("Acao"), acao == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("T"));
        ins.bind(QStringLiteral("EmpresaID"), EmpresaID);
        ins.exec();
        motivos.insert(chave, int(ins.lastInsertId()));
        ++r.motivosNovos;
    }

    // Punches already stored in the file's period, counted per identical punch.
    QHash<ChavePonto, int> guardados;
    if (!pontos.empty()) {
        // The first and last dates of the import limit the query to the stored punches that could
        // be repeats.
        QDate menor = pontos.front().Data, maior = menor;
        for (const PontoImportado& p : pontos) {
            if (p.Data < menor) menor = p.Data;
            if (p.Data > maior) maior = p.Data;
        }
        SqlQuery q(&c, QStringLiteral("SELECT p.ColaboradorID, p.Data, p.Horario, p.MotivoRelogioPontoID FROM ColaboradorPonto p "
                                      "JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID "
                                      "WHERE c.EmpresaID = :EmpresaID AND p.Data >= :Menor AND p.Data <= :Maior"));
        q.bind(QStringLiteral("EmpresaID"), EmpresaID);
        q.bind(QStringLiteral("Menor"), menor);
        q.bind(QStringLiteral("Maior"), maior);
        q.open();
        for (const auto& row : q.rows()) {
            const QDate d = coerceToFieldType(row[1], FieldType::Date).toDate();
            int valor;
            // A stored reason takes precedence over a time; a row with neither cannot match
            // anything and is skipped.
            if (!row[3].isNull()) valor = -1 - row[3].toInt();
            else if (!row[2].isNull()) valor = coerceToFieldType(row[2], FieldType::Time).toTime().msecsSinceStartOfDay() / 1000;
            else continue;
            ++guardados[ChavePonto{row[0].toInt(), d.toJulianDay(), valor}];
        }
    }

    BulkInsert b(c, QStringLiteral("ColaboradorPonto"),
                 {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
    // Typed nulls, so that an absent time or reason still carries the type of its column.
    const QVariant semHora(QMetaType(QMetaType::QTime));
    const QVariant semMotivo(QMetaType(QMetaType::Int));
    for (const PontoImportado& p : pontos) {
        if (!p.Data.isValid()) throw DatabaseError(QStringLiteral("Data inválida na linha %1.").arg(p.linha));
        const QTime hora = horaDoRelogio(p.Horario);
        // 0 stands for no reason and is written as null below.
        int motivo = 0;
        int valor;
        if (hora.isValid()) {
            valor = hora.msecsSinceStartOfDay() / 1000;
        } else {
            const auto it = motivos.constFind(p.Horario.trimmed().toLower());
            if (it == motivos.constEnd() || p.Horario.trimmed().isEmpty())
                throw DatabaseError(QStringLiteral("Motivo não cadastrado: \"%1\" (linha %2).").arg(p.Horario).arg(p.linha));
            motivo = it.value();
            valor = -1 - motivo;
        }
        // Each stored punch cancels one equal punch of the import. With 08:00 stored twice and
        // imported three times for the same person and day, two count as repeated and one is
        // written; importing the same file again therefore adds nothing.
        if (!guardados.isEmpty()) {
            const auto g = guardados.find(ChavePonto{p.ColaboradorID, p.Data.toJulianDay(), valor});
            if (g != guardados.end() && g.value() > 0) {
                --g.value();
                ++r.repetidos;
                continue;
            }
        }
        b.add({p.ColaboradorID, p.Data, hora.isValid() ? QVariant(hora) : semHora, motivo ? QVariant(motivo) : semMotivo});
    }
    // The rows must be finished before the commit. An exception thrown in the loop above leaves
    // before both, so new reasons are not committed without their punches.
    r.gravados = b.finish();
    t.commit();
    return r;
}

// Shortens ascending line numbers: 1, 2, 3, 7, 9, 10 becomes "1-3, 7, 9, 10". maximo limits the
// runs, not the numbers, so with 2 the same list gives "1-3, 7, ...".
QString textoLinhas(const QList<int>& linhas, int maximo) {
    QStringList partes;
    int i = 0;
    while (i < linhas.size()) {
        int j = i;
        while (j + 1 < linhas.size() && linhas.at(j + 1) == linhas.at(j) + 1) ++j;
        if (partes.size() == maximo) {
            partes << QStringLiteral("...");
            break;
        }
        partes << (j > i + 1 ? QStringLiteral("%1-%2").arg(linhas.at(i)).arg(linhas.at(j))
                             : j == i ? QString::number(linhas.at(i))
                                      : QStringLiteral("%1, %2").arg(linhas.at(i)).arg(linhas.at(j)));
        i = j + 1;
    }
    return partes.join(QStringLiteral(", "));
}

} // namespace talvane::leave
