#include "leave/ponto/importacaoPonto.h"

#include "core/data/bulkinsert.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_codificacao.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace talvane::leave {

using namespace talvane::data;

// ---- text --------------------------------------------------------------------------------

namespace {

// Calls f(lineNumber, line) for every line of the text, the last one too.
template <class F>
void paraCadaLinha(const QString& texto, F&& f) {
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
    if (!soDigitos(dia) || !soDigitos(mes) || !soDigitos(ano) || dia.size() > 2 || mes.size() > 2 || ano.size() != 4)
        return {};
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}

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
    if (a < 1 || a > 2) return {};
    const QStringView h = s.left(a);
    QStringView resto = s.mid(a + 1);
    const qsizetype b = resto.indexOf(QChar(':'));
    const QStringView m = b < 0 ? resto : resto.left(b);
    const QStringView seg = b < 0 ? QStringView() : resto.mid(b + 1);
    if (!soDigitos(h) || !soDigitos(m) || m.size() != 2) return {};
    if (b >= 0 && (!soDigitos(seg) || seg.size() != 2)) return {};
    const int hh = h.toInt(), mm = m.toInt(), ss = b < 0 ? 0 : seg.toInt();
    if (hh > 23 || mm > 59 || ss > 59) return {};
    return QTime(hh, mm, ss);
}

bool horaInvalida(const QString& texto) {
    static const QRegularExpression formaDeHora(QStringLiteral("^\\d{1,2}:\\d{1,2}(:\\d{1,2})?$"));
    const QString t = texto.trimmed();
    return formaDeHora.match(t).hasMatch() && !horaDoRelogio(t).isValid();
}

// ---- the employee list ---------------------------------------------------------------------

std::vector<LinhaLista> leListaColaboradores(const QString& texto) {
    std::vector<LinhaLista> linhas;
    paraCadaLinha(texto, [&](int numero, QStringView l) {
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
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, Nome, CodigoPonto FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                  "ORDER BY Nome COLLATE PTBR, ColaboradorID"));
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
        nomes_.push_back(pessoas_[size_t(i)].Nome.toLower());
        const QString codigo = chaveCodigo(pessoas_[size_t(i)].CodigoPonto);
        if (!codigo.isEmpty() && !porCodigo_.contains(codigo)) porCodigo_.insert(codigo, i);
    }
}

int CasamentoLista::casa(const QString& codigo, const QString& nome) const {
    const auto it = porCodigo_.constFind(chaveCodigo(codigo));
    if (it != porCodigo_.constEnd()) return it.value();
    const QString procura = nome.toLower();
    if (procura.isEmpty()) return -1;
    for (int i = 0; i < int(nomes_.size()); ++i)
        if (nomes_[size_t(i)].contains(procura)) return i;
    return -1;
}

qint64 gravaCodigosPonto(SqlConnection& c, int EmpresaID, const std::vector<std::pair<int, QString>>& codigos) {
    if (codigos.empty()) return 0;
    Transaction t(c);
    ConnectionPin pin(c);
    c.execute(c.dialect().createTempTable(QStringLiteral("tmpCodigoPonto"),
                                          QStringLiteral("ColaboradorID INTEGER NOT NULL, CodigoPonto VARCHAR(15)")));
    c.execute(QStringLiteral("CREATE INDEX ixTmpCodigoPonto ON tmpCodigoPonto (ColaboradorID)"));
    {
        BulkInsert b(c, QStringLiteral("tmpCodigoPonto"), {QStringLiteral("ColaboradorID"), QStringLiteral("CodigoPonto")});
        // A person linked twice keeps the code of the later line.
        QHash<int, qsizetype> ultima;
        for (qsizetype i = 0; i < qsizetype(codigos.size()); ++i) ultima.insert(codigos[size_t(i)].first, i);
        for (qsizetype i = 0; i < qsizetype(codigos.size()); ++i) {
            const auto& [id, codigo] = codigos[size_t(i)];
            if (ultima.value(id) == i) b.add({id, codigo.left(15)});
        }
        b.finish();
    }
    const qint64 n = c.execute(
        QStringLiteral("UPDATE Colaborador SET CodigoPonto = (SELECT MAX(t.CodigoPonto) FROM tmpCodigoPonto t "
                       "WHERE t.ColaboradorID = Colaborador.ColaboradorID) "
                       "WHERE EmpresaID = :EmpresaID AND ColaboradorID IN (SELECT ColaboradorID FROM tmpCodigoPonto)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    c.execute(QStringLiteral("DROP TABLE tmpCodigoPonto"));
    t.commit();
    return n;
}

// ---- punches -------------------------------------------------------------------------------

void LeitorPontos::linha(int numero, QStringView l) {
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
    terceiro.remove(QChar(';'));
    terceiro = terceiro.trimmed().left(25);
    if (codigo.trimmed().isEmpty() || data.isEmpty() || terceiro.isEmpty()) {
        r_.incompletas << numero;
        return;
    }
    LinhaPonto lp;
    lp.linha = numero;
    lp.codigo = codigo.toString();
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
    if (destino_) destino_(std::move(lp));
    else r_.linhas.push_back(std::move(lp));
}

void LeitorPontos::recomeca() {
    r_ = LeituraPontos();
    ultimaData_.clear();
    ultimaDataLida_ = QDate();
}

LeituraPontos lePontos(const QString& texto) {
    LeitorPontos leitor;
    paraCadaLinha(texto, [&](int numero, QStringView l) { leitor.linha(numero, l); });
    return leitor.resultado();
}

namespace {
const utils::LimitesTexto kLimitesPontos{kLimiteArquivoPontos, kLimiteLinhaPontos};
}

LeituraPontos lePontosArquivo(QIODevice& arquivo, const std::function<void(qint64, qint64)>& progresso) {
    LeitorPontos leitor;
    const QString erro = utils::leLinhasTexto(
        arquivo, kLimitesPontos, QStringLiteral("um arquivo de pontos"), [&](int numero, const QString& l) { leitor.linha(numero, l); }, [&] { leitor.recomeca(); }, progresso);
    if (!erro.isEmpty()) throw data::DatabaseError(QStringLiteral("Não foi possível ler o arquivo: %1").arg(erro));
    return leitor.resultado();
}

LeituraPontos lePontosArquivo(QIODevice& arquivo, const std::function<void(LinhaPonto&&)>& destino,
                              const std::function<void()>& recomeca, const std::function<void(qint64, qint64)>& progresso) {
    LeitorPontos leitor(destino);
    const QString erro = utils::leLinhasTexto(
        arquivo, kLimitesPontos, QStringLiteral("um arquivo de pontos"), [&](int numero, const QString& l) { leitor.linha(numero, l); },
        [&] {
            leitor.recomeca();
            if (recomeca) recomeca();
        },
        progresso);
    if (!erro.isEmpty()) throw data::DatabaseError(QStringLiteral("Não foi possível ler o arquivo: %1").arg(erro));
    return leitor.resultado();
}

CodigosPonto::CodigosPonto(const std::vector<PessoaPonto>& pessoas) : pessoas_(pessoas) {
    std::stable_sort(pessoas_.begin(), pessoas_.end(),
                     [](const PessoaPonto& a, const PessoaPonto& b) { return a.ColaboradorID < b.ColaboradorID; });
    for (int i = 0; i < int(pessoas_.size()); ++i) {
        const QString codigo = chaveCodigo(pessoas_[size_t(i)].CodigoPonto);
        if (!codigo.isEmpty() && !porCodigo_.contains(codigo)) porCodigo_.insert(codigo, i);
    }
}

const PessoaPonto* CodigosPonto::acha(const QString& codigo) const {
    const auto it = porCodigo_.constFind(chaveCodigo(codigo));
    return it == porCodigo_.constEnd() ? nullptr : &pessoas_[size_t(it.value())];
}

const PessoaPonto* CasadorPontos::casa(const LinhaPonto& l) {
    if (l.codigo != ultimoCodigo_ || ultimoCodigo_.isNull()) {
        ultimoCodigo_ = l.codigo;
        ultimaPessoa_ = codigos_->acha(l.codigo);
    }
    if (!ultimaPessoa_) semColaborador << l.linha;
    return ultimaPessoa_;
}

PreviaPontos casaPontos(const LeituraPontos& leitura, const CodigosPonto& codigos) {
    PreviaPontos p;
    p.incompletas = leitura.incompletas;
    p.pontos.reserve(leitura.linhas.size());
    CasadorPontos casador(codigos);
    for (const LinhaPonto& l : leitura.linhas)
        if (const PessoaPonto* pessoa = casador.casa(l))
            p.pontos.push_back({l.linha, pessoa->ColaboradorID, pessoa->Nome, l.data, l.horario});
    p.semColaborador = std::move(casador.semColaborador);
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
        if (!m.contains(chave)) m.insert(chave, r[0].toInt());
    }
    return m;
}

} // namespace

MotivosDesconhecidos::MotivosDesconhecidos(SqlConnection& c, int EmpresaID) : conhecidos_(motivosDaEmpresa(c, EmpresaID)) {}

void MotivosDesconhecidos::ve(const QString& horario) {
    if (horario == ultimo_) return;
    ultimo_ = horario;
    if (horaDoRelogio(horario).isValid()) return;
    const QString chave = horario.trimmed().toLower();
    if (conhecidos_.contains(chave) || vistos_.contains(chave)) return;
    vistos_.insert(chave);
    novos_ << horario.trimmed();
}

QStringList motivosDesconhecidos(SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos) {
    MotivosDesconhecidos m(c, EmpresaID);
    for (const PontoImportado& p : pontos) m.ve(p.Horario);
    return m.novos();
}

namespace {

// Server settings changed for the rest of the transaction and put back as
// they were when it goes (PostgreSQL's set_config, local to the transaction).
class AjusteServidor {
public:
    AjusteServidor(SqlConnection& c, std::initializer_list<std::pair<const char*, const char*>> valores) : c_(c) {
        for (const auto& [nome, valor] : valores) {
            const QString n = QString::fromLatin1(nome);
            antes_.emplace_back(n, c_.scalar(QStringLiteral("SELECT current_setting(:N)"), {{QStringLiteral("N"), n}}).toString());
            define(n, QString::fromLatin1(valor));
        }
    }
    ~AjusteServidor() {
        try {
            for (const auto& [nome, valor] : antes_) define(nome, valor);
        } catch (const DatabaseError&) {
            // The transaction failed meanwhile: it is rolled back, and the settings with it.
        }
    }

private:
    void define(const QString& nome, const QString& valor) {
        c_.scalar(QStringLiteral("SELECT set_config(:N, :V, true)"), {{QStringLiteral("N"), nome}, {QStringLiteral("V"), valor}});
    }
    SqlConnection& c_;
    std::vector<std::pair<QString, QString>> antes_;
};

} // namespace

struct GravacaoPontos::Estado {
    Estado(SqlConnection& conexao) : c(conexao), t(conexao), pin(conexao) {}
    SqlConnection& c;
    Transaction t;
    ConnectionPin pin;
    QHash<QString, int> motivos;   // lower-case title -> key
    std::unique_ptr<BulkInsert> lote;
    qint64 ordem = 0;
    int motivosNovos = 0;
    QString ultimoHorario;         // the last third field and what it gave (a file repeats its times)
    QVariant ultimaHora, ultimoMotivo;
    int ultimoValor = 0;
    // The punches handed so far, as a filter of fixed size (4 MiB whatever the file): a punch whose
    // bit is clear has no earlier twin in the file, and the store then skips looking for one. A set
    // bit may be another punch's: that one is looked up as before.
    std::vector<bool> vistos = std::vector<bool>(size_t(1) << 25);
    const QVariant semHora{QMetaType(QMetaType::QTime)};
    const QVariant semMotivo{QMetaType(QMetaType::Int)};

    void abreLote() {
        lote = std::make_unique<BulkInsert>(c, QStringLiteral("tmpPontoImportado"),
                                            QStringList{QStringLiteral("Ordem"), QStringLiteral("ColaboradorID"), QStringLiteral("Data"),
                                                        QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID"),
                                                        QStringLiteral("Valor"), QStringLiteral("TalvezGemeo")});
    }
};

GravacaoPontos::GravacaoPontos(SqlConnection& c, int EmpresaID, const QList<QPair<QString, QString>>& motivosNovos) {
    c.ensureOpen();
    e_ = std::make_unique<Estado>(c);
    e_->motivos = motivosDaEmpresa(c, EmpresaID);
    for (const auto& [titulo, acao] : motivosNovos) {
        const QString chave = titulo.trimmed().toLower();
        if (chave.isEmpty() || e_->motivos.contains(chave)) continue;
        SqlQuery ins(&c, QStringLiteral("INSERT INTO MotivoRelogioPonto (Titulo, Acao, EmpresaID) VALUES (:Titulo, :Acao, :EmpresaID)"));
        ins.bind(QStringLiteral("Titulo"), titulo.trimmed().left(25));
        ins.bind(QStringLiteral("Acao"), acao == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("T"));
        ins.bind(QStringLiteral("EmpresaID"), EmpresaID);
        ins.exec();
        e_->motivos.insert(chave, int(ins.lastInsertId()));
        ++e_->motivosNovos;
    }
    // The punches handed, in their order, each with its value (seconds of the day of a time, -1 - key
    // of a reason); the index finds a punch's twins in the file. The order is the key, so the rows
    // are read back in it through the key without a sort (on SQLite it is the row key itself).
    c.execute(c.dialect().createTempTable(QStringLiteral("tmpPontoImportado"),
                                          QStringLiteral("Ordem INTEGER PRIMARY KEY, ColaboradorID INTEGER NOT NULL, Data DATE NOT NULL, "
                                                         "Horario TIME, MotivoRelogioPontoID INTEGER, Valor INTEGER NOT NULL, "
                                                         "TalvezGemeo INTEGER NOT NULL")));
    c.execute(QStringLiteral("CREATE INDEX ixTmpPontoImportado ON tmpPontoImportado (ColaboradorID, Data, Valor, Ordem)"));
    e_->abreLote();
}

GravacaoPontos::~GravacaoPontos() = default;   // the transaction rolls back unless concluded

void GravacaoPontos::adiciona(int linha, int ColaboradorID, const QDate& data, const QString& horario) {
    if (!e_->lote) throw DatabaseError(QStringLiteral("Gravação de pontos já concluída."));
    if (!data.isValid()) throw DatabaseError(QStringLiteral("Data inválida na linha %1.").arg(linha));
    if (horario != e_->ultimoHorario || e_->ultimoHorario.isNull()) {
        const QTime hora = horaDoRelogio(horario);
        if (hora.isValid()) {
            e_->ultimaHora = QVariant(hora);
            e_->ultimoMotivo = e_->semMotivo;
            e_->ultimoValor = hora.msecsSinceStartOfDay() / 1000;
        } else {
            const auto it = e_->motivos.constFind(horario.trimmed().toLower());
            if (it == e_->motivos.constEnd() || horario.trimmed().isEmpty())
                throw DatabaseError(QStringLiteral("Motivo não cadastrado: \"%1\" (linha %2).").arg(horario).arg(linha));
            e_->ultimaHora = e_->semHora;
            e_->ultimoMotivo = QVariant(it.value());
            e_->ultimoValor = -1 - it.value();
        }
        e_->ultimoHorario = horario;
    }
    const size_t chave = size_t(qHashMulti(0x5bd1e995u, ColaboradorID, data.toJulianDay(), e_->ultimoValor)) & (e_->vistos.size() - 1);
    const bool talvezGemeo = e_->vistos[chave];
    e_->vistos[chave] = true;
    e_->lote->add({++e_->ordem, ColaboradorID, data, e_->ultimaHora, e_->ultimoMotivo, e_->ultimoValor, talvezGemeo ? 1 : 0});
}

void GravacaoPontos::recomeca() {
    if (!e_->lote) throw DatabaseError(QStringLiteral("Gravação de pontos já concluída."));
    e_->lote.reset();   // its rows go with it
    e_->ordem = 0;
    std::fill(e_->vistos.begin(), e_->vistos.end(), false);
    e_->abreLote();
}

ResultadoImportacao GravacaoPontos::conclui(const std::function<void(qint64, qint64)>& andamento) {
    if (!e_->lote) throw DatabaseError(QStringLiteral("Gravação de pontos já concluída."));
    SqlConnection& c = e_->c;
    const qint64 entregues = e_->lote->finish();
    e_->lote.reset();
    ResultadoImportacao r;
    r.motivosNovos = e_->motivosNovos;
    if (entregues > 0) {
        if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("ANALYZE tmpPontoImportado"));
        // Same punch: same person and day, and the same reason, or both times and the same time
        // (SQLite keeps times as text, "hh:mm:ss" as written here; another form is compared as
        // the time it reads as).
        const QString hora = c.engine() == Engine::SQLite
                                 ? QStringLiteral("(p.Horario = t.Horario OR (length(p.Horario) <> 8 AND time(p.Horario) = t.Horario))")
                                 : QStringLiteral("p.Horario = t.Horario");
        const QString mesmo = QStringLiteral("p.ColaboradorID = t.ColaboradorID AND p.Data = t.Data AND "
                                             "(p.MotivoRelogioPontoID = t.MotivoRelogioPontoID OR (p.MotivoRelogioPontoID IS NULL "
                                             "AND t.MotivoRelogioPontoID IS NULL AND %1))")
                                  .arg(hora);
        const QString gemeo = QStringLiteral("u.ColaboradorID = t.ColaboradorID AND u.Data = t.Data AND u.Valor = t.Valor");
        // On the server, for these statements only: no JIT compilation (a row-at-a-time probe gains
        // nothing from it, and compiling a plan estimated this large takes a second or more, more
        // on a busy server), and every table read through its index. The stored punches' figures
        // may say "empty" (a first import, a table just emptied) while this statement fills it: a
        // probe by scanning would then read every row written so far, once for every punch. The
        // punches handed are read back through their order's key, so nothing is sorted.
        std::optional<AjusteServidor> ajuste;
        if (c.engine() == Engine::PostgreSQL)
            ajuste.emplace(c, std::initializer_list<std::pair<const char*, const char*>>{{"jit", "off"}, {"enable_seqscan", "off"}});
        // A punch is new when no identical one is stored, or when it is the (n+1)-th identical
        // punch handed where n are stored. Where nobody in the file has a punch stored between
        // his first and last day in it (a new month), every punch is new, and none is probed.
        const bool sobrepoe =
            c.scalar(QStringLiteral("SELECT 1 FROM (SELECT ColaboradorID, MIN(Data) AS Primeiro, MAX(Data) AS Ultimo "
                                    "FROM tmpPontoImportado GROUP BY ColaboradorID) r WHERE EXISTS (SELECT 1 FROM "
                                    "ColaboradorPonto p WHERE p.ColaboradorID = r.ColaboradorID AND p.Data >= r.Primeiro "
                                    "AND p.Data <= r.Ultimo) LIMIT 1"))
                .isValid();
        // Compared with the punches stored before this store only: the rows are written in steps
        // (so that the caller can show its progress and stop), and a step's rows are no stored
        // twins of the next step's. The keys grow, so the punches stored before are those up to
        // the greatest key now.
        const qint64 ultimoAntes =
            c.scalar(QStringLiteral("SELECT COALESCE(MAX(ColaboradorPontoID), 0) FROM ColaboradorPonto")).toLongLong();
        const QString antes = QStringLiteral(" AND p.ColaboradorPontoID <= %1").arg(ultimoAntes);
        const QString condicao =
            sobrepoe
                ? QStringLiteral(
                      "AND (NOT EXISTS (SELECT 1 FROM ColaboradorPonto p WHERE %1%3) "
                      "OR (t.TalvezGemeo = 1 AND EXISTS (SELECT 1 FROM tmpPontoImportado u WHERE %2 AND u.Ordem < t.Ordem) "
                      "AND (SELECT COUNT(*) FROM ColaboradorPonto p WHERE %1%3) < "
                      "(SELECT COUNT(*) FROM tmpPontoImportado u WHERE %2 AND u.Ordem <= t.Ordem))) ")
                      .arg(mesmo, gemeo, antes)
                : QString();
        // Run as it is: the layer's INSERT hands back one generated key, and this one writes many rows.
        for (qint64 de = 1; de <= entregues; de += kPassoGravacao) {
            const qint64 ate = std::min(entregues, de + kPassoGravacao - 1);
            QSqlQuery q(c.db());
            q.setForwardOnly(true);
            const bool ok = q.exec(
                QStringLiteral("INSERT INTO ColaboradorPonto (ColaboradorID, Data, Horario, MotivoRelogioPontoID) "
                               "SELECT t.ColaboradorID, t.Data, t.Horario, t.MotivoRelogioPontoID FROM tmpPontoImportado t "
                               "WHERE t.Ordem >= %1 AND t.Ordem <= %2 %3ORDER BY t.Ordem")
                    .arg(de)
                    .arg(ate)
                    .arg(condicao));
            if (!ok) throw DatabaseError(q.lastError().text());
            r.gravados += q.numRowsAffected();
            q.finish();
            if (andamento) andamento(ate, entregues);
        }
        ajuste.reset();
        r.repetidos = entregues - r.gravados;
    }
    c.execute(QStringLiteral("DROP TABLE tmpPontoImportado"));
    e_->t.commit();
    return r;
}

ResultadoImportacao gravaPontos(SqlConnection& c, int EmpresaID, const std::vector<PontoImportado>& pontos,
                                const QList<QPair<QString, QString>>& motivosNovos) {
    GravacaoPontos g(c, EmpresaID, motivosNovos);
    for (const PontoImportado& p : pontos) g.adiciona(p);
    return g.conclui();
}

LinhasAnotadas& LinhasAnotadas::operator<<(int linha) {
    ++total_;
    if (!faixas_.isEmpty() && faixas_.last().second == linha - 1) faixas_.last().second = linha;
    else if (faixas_.size() <= kFaixas) faixas_.append({linha, linha});
    return *this;
}

LinhasAnotadas& LinhasAnotadas::operator<<(const LinhasAnotadas& depois) {
    for (const auto& [de, ate] : depois.faixas_) {
        if (!faixas_.isEmpty() && faixas_.last().second == de - 1) faixas_.last().second = ate;
        else if (faixas_.size() <= kFaixas) faixas_.append({de, ate});
    }
    total_ += depois.total_;
    return *this;
}

QList<int> LinhasAnotadas::linhas() const {
    QList<int> l;
    for (const auto& [de, ate] : faixas_)
        for (int i = de; i <= ate; ++i) l << i;
    return l;
}

QString textoLinhas(const LinhasAnotadas& linhas) {
    QStringList partes;
    for (const auto& [de, ate] : linhas.faixas()) {
        if (partes.size() == LinhasAnotadas::kFaixas) {
            partes << QStringLiteral("...");
            break;
        }
        partes << (ate > de + 1 ? QStringLiteral("%1-%2").arg(de).arg(ate)
                   : ate == de  ? QString::number(de)
                                : QStringLiteral("%1, %2").arg(de).arg(ate));
    }
    return partes.join(QStringLiteral(", "));
}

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
