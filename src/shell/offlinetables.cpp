#include "shell/offlinetables.h"
#include "core/access/sessao.h"

#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace talvane::offline {

using data::DatabaseError;
using data::Engine;
using data::SqlConnection;

namespace {

// Column lists are written as "Nome:t Ativo:b ..." with the value form after the
// colon: t text, b Boolean, d date, s date-time to the second, ms date-time with
// milliseconds, blob bytes; no suffix is a number or id.
QList<Coluna> colunas(const char* spec, const char* comparadas) {
    const QStringList comp = QString::fromLatin1(comparadas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<Coluna> out;
    for (const QString& item : QString::fromLatin1(spec).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = item.split(QLatin1Char(':'));
        Coluna c;
        c.nome = p[0];
        const QString k = p.value(1);
        if (k == QLatin1String("t")) c.valor = Valor::Texto;
        else if (k == QLatin1String("b")) c.valor = Valor::Booleano;
        else if (k == QLatin1String("d")) c.valor = Valor::Data;
        else if (k == QLatin1String("s")) c.valor = Valor::DataHoraSegundo;
        else if (k == QLatin1String("ms")) c.valor = Valor::DataHoraMs;
        else if (k == QLatin1String("blob")) c.valor = Valor::Blob;
        c.comparada = comp.contains(c.nome);
        out << c;
    }
    return out;
}

TabelaOffline tabela(const char* copiador, const char* nome, const char* chave, const char* spec, const char* comparadas,
                     const char* filtro = "", QStringList dependentes = {}) {
    TabelaOffline t;
    t.copiador = QString::fromLatin1(copiador);
    t.tabela = QString::fromLatin1(nome);
    t.chave = QString::fromLatin1(chave).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    t.colunas = colunas(spec, comparadas);
    t.filtro = QString::fromLatin1(filtro);
    t.dependentes = std::move(dependentes);
    return t;
}

QList<TabelaOffline> montaTabelas() {
    const char* daEmpresa = "EmpresaID = :EmpresaID";
    QList<TabelaOffline> l;
    l << tabela("AtualizaEstado", "Estado", "EstadoID", "EstadoID Estado:t Sigla:t", "Estado Sigla", "",
                {"UPDATE prjCliente SET EstadoID = NULL, CidadeID = NULL WHERE EstadoID = :ID",
                 "DELETE FROM Cidade WHERE EstadoID = :ID"});
    l << tabela("AtualizaCidade", "Cidade", "CidadeID", "EstadoID CidadeID Cidade:t", "EstadoID Cidade", "",
                {"UPDATE prjCliente SET CidadeID = NULL WHERE CidadeID = :ID"});
    l.last().regraCidade = true;
    l << tabela("AtualizaAtualizacao", "Atualizacao", "AtualizacaoID",
                "AtualizacaoID Modulo:t Versao Atualizar:b Arquivo:t", "Modulo Atualizar Versao Arquivo");
    l << tabela("AtualizaAnalistaVorstico", "AnalistaVorstico", "AnalistaVorsticoID",
                "AnalistaVorsticoID Nome:t Email:t Telefone:t", "Nome Email Telefone", "",
                {"UPDATE HistoricoAPR SET AnalistaVorsticoID = NULL WHERE AnalistaVorsticoID = :ID",
                 "UPDATE AreaAtividadePerfilIdeal SET AnalistaVorsticoID = NULL WHERE AnalistaVorsticoID = :ID"});
    l << tabela("AtualizaFatorPIF", "FatorPIF", "FatorPIFID",
                "FatorPIFID Fator:t Descritivo:t NomeFator:t Resumo:t Risco:t", "Fator Descritivo NomeFator Resumo Risco");
    l << tabela("AtualizaEquipeVorstica", "EquipeVorstica", "EquipeVorsticaID",
                "EquipeVorsticaID TCReferencia:t A:t C:t E:t R:t AC:t AR:t ER:t", "TCReferencia A C E R AC AR ER");
    l << tabela("AtualizaEmpresa", "Empresa", "EmpresaID", "EmpresaID RazaoSocial:t NomeFantasia:t LogoTipo:blob",
                "RazaoSocial NomeFantasia LogoTipo", daEmpresa);
    l.last().remove = false;
    l << tabela("AtualizaItem", "Item", "ItemID",
                "ItemID TipoSys:t FormularioPai:t NomeFormPai:t Nome:t Tipo:t Recurso:t Descricao:t Observacao:t CampoLogico:b",
                "TipoSys FormularioPai NomeFormPai Nome Tipo Recurso Descricao Observacao CampoLogico", "TipoSys = :TipoSys");
    l << tabela("AtualizaGrupoAcesso", "GrupoAcesso", "GrupoAcessoID", "GrupoAcessoID Grupo:t EmpresaID Descricao:t",
                "Grupo Descricao", daEmpresa, {"UPDATE Usuario SET GrupoAcessoID = NULL WHERE GrupoAcessoID = :ID"});
    l << tabela("AtualizaGrupoAcessoItem", "GrupoAcessoItem", "GrupoAcessoItemID",
                "GrupoAcessoItemID GrupoAcessoID ItemID NivelAcesso", "NivelAcesso ItemID",
                "GrupoAcessoID IN (SELECT GrupoAcessoID FROM GrupoAcesso WHERE EmpresaID = :EmpresaID) "
                "AND ItemID IN (SELECT ItemID FROM Item WHERE TipoSys = :TipoSys)");
    l << tabela("AtualizaColaborador", "Colaborador", "ColaboradorID",
                "ColaboradorID EmpresaID Nome:t Apelido:t Rejeitado:b DataNascimento:d",
                "Nome Apelido Rejeitado DataNascimento", daEmpresa,
                {"DELETE FROM HistoricoAPR WHERE ColaboradorID = :ID",
                 "DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :ID",
                 "DELETE FROM EquipeMembro WHERE ColaboradorID = :ID",
                 "UPDATE Usuario SET ColaboradorID = NULL WHERE ColaboradorID = :ID"});
    l << tabela("AtualizaColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                "ColaboradorAdmissaoRescisaoID EmpresaID ColaboradorID DataAdmissao:d DataRescisao:d Tipo:t Ativo:b",
                "DataAdmissao DataRescisao Tipo Ativo", daEmpresa);
    l << tabela("AtualizaEquipe", "Equipe", "EquipeID", "EquipeID EmpresaID Nome:t Descricao:t", "Nome Descricao", daEmpresa,
                {"DELETE FROM EquipeMembro WHERE EquipeID = :ID"});
    l << tabela("AtualizaEquipeMembro", "EquipeMembro", "EquipeID ColaboradorID", "EquipeID ColaboradorID", "",
                "EquipeID IN (SELECT EquipeID FROM Equipe WHERE EmpresaID = :EmpresaID)");
    // Users are rewritten like every other table, so a deactivation reaches the
    // copy. Their passwords are neither read, compared nor written: the hashes
    // never leave the central database, and no copy can ever blank one.
    l << tabela("AtualizaUsuario", "Usuario", "UsuarioID",
                "UsuarioID EmpresaID ColaboradorID Nome:t Email:t CriadoEm:d Ativo:b Diretor:b",
                "EmpresaID ColaboradorID Nome Email CriadoEm Ativo Diretor", daEmpresa);
    l.last().remove = false;
    l.last().ignoraFalhaInsercao = true;
    l << tabela("AtualizaFamilia", "Familia", "FamiliaID",
                "FamiliaID EmpresaID Codigo:t Familia:t Descricao:t Matriz:b UltimaAtualizacao:s UltimaAtualizacaoCliente:s FamiliaIDPai",
                "Codigo Familia Descricao Matriz FamiliaIDPai UltimaAtualizacao UltimaAtualizacaoCliente", daEmpresa,
                {"DELETE FROM AreaAtividadePerfilIdeal WHERE FamiliaID = :ID", "DELETE FROM AreaAtividade WHERE FamiliaID = :ID"});
    l << tabela("AtualizaAreaAtividade", "AreaAtividade", "AreaAtividadeID",
                "AreaAtividadeID EmpresaID FamiliaID Area:t UltimaAtualizacao:s AreaAtividadeIDPai",
                "Area AreaAtividadeIDPai UltimaAtualizacao", daEmpresa);
    l << tabela("AtualizaAreaAtividadePerfilIdeal", "AreaAtividadePerfilIdeal", "AreaAtividadePerfilIdealID",
                "AreaAtividadePerfilIdealID AAPIIDPai UltimaAtualizacao:ms EmpresaID FamiliaID AreaAtividadeID "
                "PermitirValidar:b ValidadoCliente:b",
                "AAPIIDPai PermitirValidar ValidadoCliente UltimaAtualizacao", daEmpresa);
    l << tabela("AtualizaPerfilIdealCargo", "PerfilIdealCargo", "PerfilIdealCargoID",
                "PerfilIdealCargoID UltimaAtualizacao:ms PerfilIdealCargoIDPai AreaAtividadePerfilIdealID Opcao A C E R",
                "Opcao A C E R UltimaAtualizacao",
                "AreaAtividadePerfilIdealID IN (SELECT AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal "
                "WHERE EmpresaID = :EmpresaID)");
    l << tabela("AtualizaprjContato", "prjContato", "prjContatoID", "prjContatoID Tipo:t", "Tipo");
    l.last().chaveIdentidade = true;
    l << tabela("AtualizaHistoricoAPR", "HistoricoAPR", "HistoricoAPRID",
                "HistoricoAPRID ColaboradorID EmpresaID AnalistaVorsticoID A:t C:t E:t R:t IF_A IF_C IF_E IF_R "
                "ECP ENS ED EDMAX EDMIN RealizadoEm:ms",
                "ColaboradorID AnalistaVorsticoID A C E R IF_A IF_C IF_E IF_R ECP ENS ED EDMAX EDMIN RealizadoEm", daEmpresa);
    return l;
}

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Whether a text starts as "yyyy-MM-dd" (with `hora`: is "yyyy-MM-dd hh:mm:ss",
// a space or 'T' between, with an optional fraction and 'Z'): the form both
// engines give, which the data layer reads by hand, far quicker than the
// general parsers.
bool formaIso(const QVariant& v, bool hora) {
    if (v.metaType().id() != QMetaType::QString) return false;
    const QString& s = *static_cast<const QString*>(v.constData());
    if (s.size() < (hora ? 19 : 10) || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return false;
    if (!hora) return true;
    if (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T')) return false;
    for (qsizetype i = 19; i < s.size(); ++i)   // a fraction, or a final 'Z'; no offset
        if (!s[i].isDigit() && s[i] != QLatin1Char('.') && !(s[i] == QLatin1Char('Z') && i + 1 == s.size())) return false;
    return true;
}

QDate comoData(const QVariant& v) {
    if (nulo(v)) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default:
        if (formaIso(v, false)) {
            // "yyyy-MM-dd..." read in place; anything else as before.
            const QString& s = *static_cast<const QString*>(v.constData());
            auto numero = [&s](qsizetype i, qsizetype n) {
                int r = 0;
                for (qsizetype k = i; k < i + n; ++k) {
                    if (!s[k].isDigit() || s[k].unicode() > u'9') return -1;
                    r = r * 10 + (s[k].unicode() - u'0');
                }
                return r;
            };
            const int ano = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
            if (ano > 0 && mes > 0 && dia > 0) {
                const QDate d(ano, mes, dia);
                if (d.isValid()) return d;
            }
            const QDate d = data::coerceToFieldType(QVariant(v.toString().left(10)), data::FieldType::Date).toDate();
            if (d.isValid()) return d;
        }
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
}

QDateTime comoDataHora(const QVariant& v) {
    if (nulo(v)) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    default: {
        if (formaIso(v, true)) {
            const QDateTime dt = data::coerceToFieldType(v, data::FieldType::DateTime).toDateTime();
            if (dt.isValid()) return dt;
        }
        QString s = v.toString();
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        return QDateTime::fromString(s, Qt::ISODateWithMs);
    }
    }
}

// The value the local row receives for a central value.
QVariant valorGravado(Valor f, const QVariant& v) {
    switch (f) {
    // A non-null empty text: the drivers bind a null QString as NULL.
    case Valor::Texto: return nulo(v) ? QStringLiteral("") : v.toString();
    case Valor::Booleano: return QVariant(!nulo(v) && v.toBool());
    case Valor::Data: { const QDate d = comoData(v); return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
    case Valor::DataHoraSegundo: {
        QDateTime dt = comoDataHora(v);
        if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QDateTime));
        dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
        return dt;
    }
    case Valor::DataHoraMs: {
        const QDateTime dt = comoDataHora(v);
        return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    case Valor::Blob: return nulo(v) ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(v.toByteArray());
    case Valor::Numero: return v;
    }
    return v;
}

QString formaTexto(const QVariant& v) {
    if (nulo(v)) return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

// Whether the written central value equals the local one, by the column's rule.
bool iguais(Valor f, const QVariant& gravado, const QVariant& local) {
    switch (f) {
    case Valor::Texto:
        // Written texts are QStrings; a local text usually is too.
        if (gravado.metaType().id() == QMetaType::QString && local.metaType().id() == QMetaType::QString)
            return *static_cast<const QString*>(gravado.constData()) == *static_cast<const QString*>(local.constData());
        return gravado.toString() == (nulo(local) ? QString() : local.toString());
    case Valor::Booleano: return gravado.toBool() == (!nulo(local) && local.toBool());
    case Valor::Data:
    case Valor::DataHoraSegundo:
    case Valor::DataHoraMs: return comoData(gravado) == comoData(local);
    case Valor::Blob: return (nulo(gravado) ? QByteArray() : gravado.toByteArray()) == (nulo(local) ? QByteArray() : local.toByteArray());
    case Valor::Numero: {
        // Integers, or equal doubles, have equal text forms; anything else
        // (a change, mixed types) is compared by text.
        const int tg = gravado.metaType().id(), tl = local.metaType().id();
        auto inteira = [](int t) { return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt; };
        if (inteira(tg) && inteira(tl)) return gravado.toLongLong() == local.toLongLong();
        if (tg == QMetaType::Double && tl == QMetaType::Double &&
            *static_cast<const double*>(gravado.constData()) == *static_cast<const double*>(local.constData()))
            return true;
        return formaTexto(gravado) == formaTexto(local);
    }
    }
    return false;
}

QString chaveTexto(const std::vector<QVariant>& linha, const QList<int>& idx) {
    if (idx.size() == 1) return formaTexto(linha[size_t(idx[0])]);
    QString s;
    for (int i : idx) s += formaTexto(linha[size_t(i)]) + QLatin1Char('\x1f');
    return s;
}

// A value whose text form is a whole number's (formaTexto): integers, whole
// doubles, and texts written as the number itself.
bool inteiro(const QVariant& v, qint64* n) {
    switch (v.metaType().id()) {
    case QMetaType::Int: *n = *static_cast<const int*>(v.constData()); return true;
    case QMetaType::LongLong: *n = *static_cast<const qint64*>(v.constData()); return true;
    case QMetaType::UInt: *n = *static_cast<const uint*>(v.constData()); return true;
    case QMetaType::Double: {
        const double d = *static_cast<const double*>(v.constData());
        if (!(d > -9.0e18 && d < 9.0e18) || d != double(qint64(d))) return false;
        *n = qint64(d);
        return true;
    }
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        bool ok = false;
        *n = s.toLongLong(&ok);
        return ok && QString::number(*n) == s;
    }
    default: return false;
    }
}

// The key of a row, for finding it on the other side: one or two ids as
// numbers (every copied table's key), otherwise the text form of the key
// columns. Two keys are equal exactly when their text forms are.
struct Chave {
    qint64 a = 0, b = 0;
    QString texto;   // set only for a key that is not one or two whole numbers
    bool operator==(const Chave& o) const { return a == o.a && b == o.b && texto == o.texto; }
};

size_t qHash(const Chave& k, size_t seed = 0) {
    if (!k.texto.isEmpty()) return qHashMulti(seed, k.a, k.b, k.texto);
    // Keys of numbers (all but odd ones): mixed by hand, the hash being
    // most of a lookup in tables of hundreds of thousands of keys.
    quint64 h = quint64(k.a) * 0x9E3779B97F4A7C15ull ^ (quint64(k.b) + 0x632BE59BD9B4E019ull) ^ seed;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return size_t(h ^ (h >> 31));
}

Chave chaveDe(const std::vector<QVariant>& linha, const QList<int>& idx) {
    Chave k;
    if (idx.size() <= 2 && inteiro(linha[size_t(idx[0])], &k.a) &&
        (idx.size() == 1 || inteiro(linha[size_t(idx[1])], &k.b)))
        return k;
    k.a = k.b = 0;
    k.texto = chaveTexto(linha, idx) + QLatin1Char('\x1e');   // never equal to a key of numbers
    return k;
}

// The whole number whose text QString::number gives exactly `s` (what
// `inteiro` accepts of a text), read without making a number of it first.
bool inteiroCanonico(QStringView s, qint64* n) {
    qsizetype i = 0;
    const bool negativo = !s.isEmpty() && s[0] == QLatin1Char('-');
    if (negativo) i = 1;
    const qsizetype digitos = s.size() - i;
    if (digitos < 1 || digitos > 19 || (s[i] == QLatin1Char('0') && (digitos > 1 || negativo))) return false;
    quint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + quint64(c - u'0');   // 19 digits never overflow 64 bits
    }
    if (v > quint64(std::numeric_limits<qint64>::max()) + (negativo ? 1u : 0u)) return false;
    *n = negativo ? qint64(0 - v) : qint64(v);
    return true;
}

// The same for a key's text in UTF-8 as the database holds it.
bool inteiroCanonico(const char* s, qsizetype n, qint64* v) {
    if (n <= 0 || n > 20) return false;
    char16_t texto[20];
    for (qsizetype i = 0; i < n; ++i) {
        if (uchar(s[i]) >= 0x80) return false;
        texto[i] = char16_t(s[i]);
    }
    return inteiroCanonico(QStringView(texto, n), v);
}

// The Chave of a key kept in its text form (chaveTexto of `colunas` columns),
// equal to what chaveDe gives for the row it came from. The usual notes (one
// number, or two each followed by the separator) are read in place.
Chave chaveDeTexto(const QString& texto, int colunas) {
    Chave rapida;
    if (colunas == 1 && inteiroCanonico(texto, &rapida.a)) return rapida;
    if (colunas == 2 && texto.endsWith(QLatin1Char('\x1f'))) {
        const qsizetype sep = texto.indexOf(QLatin1Char('\x1f'));
        if (sep + 1 < texto.size() - 1 && texto.indexOf(QLatin1Char('\x1f'), sep + 1) == texto.size() - 1 &&
            inteiroCanonico(QStringView(texto).first(sep), &rapida.a) &&
            inteiroCanonico(QStringView(texto).sliced(sep + 1, texto.size() - sep - 2), &rapida.b))
            return rapida;
    }
    QList<QVariant> partes;
    if (colunas == 1) {
        partes << texto;
    } else {
        const QStringList p = texto.split(QLatin1Char('\x1f'));
        for (int i = 0; i + 1 < p.size(); ++i) partes << p[i];   // each part ends with the separator
    }
    std::vector<QVariant> linha(partes.begin(), partes.end());
    QList<int> idx;
    for (int i = 0; i < int(linha.size()); ++i) idx << i;
    if (idx.isEmpty()) return Chave{0, 0, texto + QLatin1Char('\x1e')};
    return chaveDe(linha, idx);
}

// Prepared statements of one copy, reused for every row. On a SQLite local
// database they are SQLite's own statements, bound value by value without the
// driver's per-row work (a copy writes hundreds of thousands of rows); values
// are first given the form bindableValue gives them, and bound as the driver
// binds that form.
class Comandos {
public:
    explicit Comandos(SqlConnection& c) : c_(c), sqlite_(c.engine() == Engine::SQLite) {
        if (!sqlite_) return;
        c_.ensureOpen();
        const QVariant h = c_.db().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) handle_ = *static_cast<sqlite3* const*>(h.constData());
    }
    ~Comandos() {
        for (auto& [sql, st] : stmts_) sqlite3_finalize(st);
    }
    Comandos(const Comandos&) = delete;
    Comandos& operator=(const Comandos&) = delete;

    void executa(const QString& sql, const QVariantList& valores) {
        if (handle_) {
            executaSqlite(sql, valores);
            return;
        }
        auto& q = cache_[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(c_.db());
            if (!q->prepare(sql)) throw DatabaseError(q->lastError().text() + QStringLiteral("\n") + sql);
        }
        for (int i = 0; i < valores.size(); ++i) q->bindValue(i, data::bindableValue(valores[i], sqlite_));
        if (!q->exec()) throw DatabaseError(q->lastError().text());
        q->finish();
    }

    // Rows (a text, a number) of `sql` with `valor` bound to its one
    // parameter, straight from SQLite's statement; false when the local
    // database is not SQLite (the caller reads them the usual way). A text is
    // given as UTF-8 (null: NULL).
    template <typename Linha>
    bool le(const QString& sql, const QString& valor, Linha&& linha) {
        if (!handle_) return false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)) + QStringLiteral("\n") + sql);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> fim(st, sqlite3_finalize);
        const QByteArray v = valor.toUtf8();
        sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            linha(texto, qsizetype(sqlite3_column_bytes(st, 0)), qint64(sqlite3_column_int64(st, 1)));
        }
        if (rc != SQLITE_DONE) throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)));
        return true;
    }

private:
    void executaSqlite(const QString& sql, const QVariantList& valores) {
        sqlite3_stmt*& st = stmts_[sql];
        if (!st) {
            if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                st = nullptr;
                throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)) + QStringLiteral("\n") + sql);
            }
        }
        for (int i = 0; i < valores.size(); ++i) liga(st, i + 1, data::bindableValue(valores[i], true));
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    }

    static void liga(sqlite3_stmt* st, int i, const QVariant& v) {
        // As for the driver, a null text or null bytes are NULL too.
        const int id = v.metaType().id();
        if (!v.isValid() || v.isNull() ||
            (id == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()) ||
            (id == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull())) {
            sqlite3_bind_null(st, i);
            return;
        }
        switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Bool: sqlite3_bind_int64(st, i, v.toLongLong()); break;
        case QMetaType::ULongLong:
        case QMetaType::ULong: sqlite3_bind_int64(st, i, qint64(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_bind_double(st, i, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString s = v.toString();
            sqlite3_bind_text16(st, i, s.utf16(), int(s.size()) * int(sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
    }

    SqlConnection& c_;
    bool sqlite_;
    sqlite3* handle_ = nullptr;
    std::map<QString, std::unique_ptr<QSqlQuery>> cache_;
    std::map<QString, sqlite3_stmt*> stmts_;
};

void bindFiltro(data::SqlQuery& q, int empresaId) {
    if (q.params().has(QStringLiteral("EmpresaID"))) q.bind(QStringLiteral("EmpresaID"), empresaId);
    if (q.params().has(QStringLiteral("TipoSys"))) q.bind(QStringLiteral("TipoSys"), QStringLiteral("P"));
}

// A SQLite file by its canonical path; a file not yet created by the canonical
// path of its folder.
QString arquivoCanonico(const QString& caminho) {
    const QFileInfo fi(caminho);
    if (fi.exists()) return fi.canonicalFilePath();
    const QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (pasta.isEmpty() ? fi.absolutePath() : pasta) + QLatin1Char('/') + fi.fileName();
}

// The names of this machine all name the same server.
QString servidor(const data::ConnectionSettings& s) {
    const QString h = s.host.trimmed().toLower();
    if (h.isEmpty() || h.startsWith(QLatin1Char('/')) || h == QLatin1String("localhost") ||
        h == QLatin1String("127.0.0.1") || h == QLatin1String("::1") || h == QLatin1String("[::1]"))
        return QStringLiteral("localhost");
    return h;
}

bool mesmoBanco(const data::ConnectionSettings& a, const data::ConnectionSettings& b) {
    if (a.engine != b.engine) return false;
    if (a.engine == Engine::SQLite) {
        if (a.database == QLatin1String(":memory:") || b.database == QLatin1String(":memory:")) return false;
        return arquivoCanonico(a.database) == arquivoCanonico(b.database);
    }
    const int portaA = a.port > 0 ? a.port : 5432, portaB = b.port > 0 ? b.port : 5432;
    return servidor(a) == servidor(b) && portaA == portaB && a.database.trimmed() == b.database.trimmed();
}

} // namespace

const char* const kTabelaRegistroCopia = "CopiaOfflineRegistro";

DestinoCentral::DestinoCentral()
    : data::DatabaseError(QStringLiteral("O banco de dados offline informado é o banco de dados central. A cópia "
                                         "offline precisa de outro banco de dados; nada foi gravado.")) {}

void verificaDestino(SqlConnection& central, SqlConnection& local) {
    if (&central == &local || mesmoBanco(central.settings(), local.settings())) throw DestinoCentral();
    // Another name for the same database (an alias of the server, a link to
    // the file) still holds the central schema's version table.
    if (tabelaLocalExiste(local, QStringLiteral("SchemaVersao"))) throw DestinoCentral();
}

const QList<TabelaOffline>& tabelasOffline() {
    static const QList<TabelaOffline> t = montaTabelas();
    return t;
}

const TabelaOffline* tabelaOffline(const QString& nome) {
    for (const auto& t : tabelasOffline())
        if (t.tabela.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool tabelaLocalExiste(SqlConnection& local, const QString& nome) {
    const QString sql = local.engine() == Engine::SQLite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:Nome)")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_type = 'BASE TABLE' AND lower(table_name) = lower(:Nome)");
    return local.scalar(sql, {{QStringLiteral("Nome"), nome}}).toInt() > 0;
}

int contaTabelasLocais(SqlConnection& local) {
    const QString sql = local.engine() == Engine::SQLite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
                         "AND table_schema NOT IN ('pg_catalog', 'information_schema')");
    return local.scalar(sql).toInt();
}

void testaConexao(SqlConnection& c) { c.scalar(QStringLiteral("SELECT 1")); }

QString scriptsDaTabela(const QString& tabela) {
    // The name is one of the three the wizard passes, never the user's.
    return QStringLiteral("SELECT Ordem, Script FROM %1 ORDER BY Ordem").arg(tabela);
}

QStringList scriptsDeCriacao(const Sessao& sessao, const QString& tabela) {
    if (!sessao.conexao) throw DatabaseError(QStringLiteral("A sessão não tem banco de dados central."));
    data::SqlQuery q(sessao.conexao, scriptsDaTabela(tabela));
    q.open();
    QStringList scripts;
    for (q.first(); !q.eof(); q.next()) scripts << q.value(1).toString();
    return scripts;
}

std::optional<QString> conectaDestino(const Sessao& sessao, SqlConnection& local) {
    try {
        local.open();
        testaConexao(local);
        // The copy writes into this database: never into the central one.
        if (sessao.conexao) verificaDestino(*sessao.conexao, local);
        return std::nullopt;
    } catch (const DestinoCentral& e) {
        local.forceClose();
        return e.message();
    } catch (const std::exception&) {
        local.forceClose();
        return QStringLiteral("Conexão não realizada, verifique os parametros.");
    }
}

void executaScript(SqlConnection& local, const QString& script) {
    local.ensureOpen();
    QSqlDatabase db = local.db();
    if (local.engine() == Engine::SQLite) {
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            throw DatabaseError(QStringLiteral("Conexão SQLite sem acesso ao banco."));
        sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
        char* erro = nullptr;
        if (sqlite3_exec(s, script.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
            const QString texto = QString::fromUtf8(erro ? erro : "erro desconhecido");
            sqlite3_free(erro);
            throw DatabaseError(texto);
        }
        return;
    }
    QSqlQuery q(db);
    if (!q.exec(script)) throw DatabaseError(q.lastError().text());
}

ResultadoCopia copiaTabela(SqlConnection& central, SqlConnection& local, const TabelaOffline& t, int empresaId,
                           const Progresso& progresso) {
    verificaDestino(central, local);
    if (!tabelaLocalExiste(local, t.tabela)) throw TabelaLocalAusente(t.tabela);
    ResultadoCopia r;

    QStringList nomes;
    for (const auto& c : t.colunas) nomes << c.nome;
    QList<int> chaveCentral;
    for (const QString& k : t.chave) chaveCentral << int(nomes.indexOf(k));

    // Central rows of the company.
    data::SqlQuery cen(&central, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                     .arg(nomes.join(QStringLiteral(", ")), t.tabela,
                                          t.filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + t.filtro,
                                          t.chave.join(QStringLiteral(", "))));
    bindFiltro(cen, empresaId);
    cen.open();
    auto& linhas = cen.takeRows();
    for (auto& l : linhas)
        for (int i = 0; i < t.colunas.size(); ++i) l[size_t(i)] = valorGravado(t.colunas[i].valor, l[size_t(i)]);
    r.lidas = int(linhas.size());

    // Local rows: key and compared columns.
    QList<int> comparadas;
    QStringList nomesLocais = t.chave;
    for (int i = 0; i < t.colunas.size(); ++i)
        if (t.colunas[i].comparada) { comparadas << i; nomesLocais << t.colunas[i].nome; }
    data::SqlQuery loc(&local, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                   .arg(nomesLocais.join(QStringLiteral(", ")), t.tabela, t.chave.join(QStringLiteral(", "))));
    loc.open();
    const auto& locais = loc.rows();
    QList<int> chaveLocal;
    for (int i = 0; i < t.chave.size(); ++i) chaveLocal << i;
    QHash<Chave, int> porChave;
    porChave.reserve(int(locais.size()));
    bool chavesRepetidas = false;   // local rows whose keys have one text form
    for (int i = 0; i < int(locais.size()); ++i) {
        const qsizetype antes = porChave.size();
        porChave.insert(chaveDe(locais[size_t(i)], chaveLocal), i);
        if (porChave.size() == antes) chavesRepetidas = true;
    }
    // Local rows (by their entry in porChave) whose key the central rows have.
    std::vector<char> localCentral(locais.size(), 0);

    const int total = int(linhas.size()) + int(locais.size());
    int feitas = 0;
    auto avanca = [&] {
        ++feitas;
        if (progresso && (feitas % 500 == 0 || feitas == total)) progresso(feitas, total);
    };

    Comandos cmd(local);
    QString whereChave;
    for (const QString& k : t.chave)
        whereChave += (whereChave.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + k + QStringLiteral(" = ?");
    QStringList marcas;
    for (int i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(t.tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));

    data::Transaction tx(local);
    // The rows earlier copies wrote (notes), for any company: the only ones a
    // removal may touch; those of this company need no new note. Notes hold a
    // key's text form; they are matched by its Chave. A note also learns
    // whether this copy's central rows have its key.
    struct Nota {
        QString texto;           // its text; not kept for a note of whole numbers written as chaveTexto writes them
        bool daEmpresa = false;
        bool central = false;
    };
    const int colunasChave = int(chaveCentral.size());
    auto textoDaNota = [colunasChave](const Chave& chave, const Nota& nota) {
        if (!nota.texto.isNull() || !chave.texto.isEmpty()) return nota.texto;
        if (colunasChave == 1) return QString::number(chave.a);
        return QString::number(chave.a) + QLatin1Char('\x1f') + QString::number(chave.b) + QLatin1Char('\x1f');
    };
    const QString registro = QString::fromLatin1(kTabelaRegistroCopia);
    local.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Tabela VARCHAR(60) NOT NULL, Chave VARCHAR(200) NOT NULL, "
                                 "EmpresaID INTEGER NOT NULL, PRIMARY KEY (Tabela, Chave, EmpresaID))").arg(registro));
    QHash<Chave, Nota> notas;
    notas.reserve(qsizetype(locais.size()));   // about one note per local row
    const QString leNotas = QStringLiteral("SELECT Chave, EmpresaID FROM %1 WHERE Tabela = ?").arg(registro);
    auto notaLida = [&](const QString& texto, qint64 empresa) {
        Nota& n = notas[chaveDeTexto(texto, colunasChave)];
        n.texto = texto.isNull() ? QStringLiteral("") : texto;
        if (empresa == empresaId) n.daEmpresa = true;
    };
    if (!cmd.le(leNotas, t.tabela, [&](const char* texto, qsizetype bytes, qint64 empresa) {
            // Notes of whole numbers are read in place, their text not kept.
            Chave chave;
            const char* sep = colunasChave == 2 ? static_cast<const char*>(std::memchr(texto, '\x1f', size_t(bytes))) : nullptr;
            const bool numeros =
                texto && (colunasChave == 1 ? inteiroCanonico(texto, bytes, &chave.a)
                                            : colunasChave == 2 && sep && bytes > 0 && texto[bytes - 1] == '\x1f' &&
                                                  sep < texto + bytes - 1 &&
                                                  !std::memchr(sep + 1, '\x1f', size_t(texto + bytes - 1 - (sep + 1))) &&
                                                  inteiroCanonico(texto, sep - texto, &chave.a) &&
                                                  inteiroCanonico(sep + 1, texto + bytes - 1 - (sep + 1), &chave.b));
            if (!numeros) {
                notaLida(texto ? QString::fromUtf8(texto, bytes) : QString(), empresa);
                return;
            }
            Nota& n = notas[chave];
            n.texto = QString();
            if (empresa == empresaId) n.daEmpresa = true;
        })) {
        data::SqlQuery reg(&local, QStringLiteral("SELECT Chave, EmpresaID FROM %1 WHERE Tabela = :Tabela").arg(registro));
        reg.bind(QStringLiteral("Tabela"), t.tabela);
        reg.open();
        notas.reserve(qsizetype(reg.rows().size()));
        for (const auto& l : reg.rows()) notaLida(l[0].toString(), l[1].toLongLong());
    }
    const QString registra = QStringLiteral("INSERT INTO %1 (Tabela, Chave, EmpresaID) VALUES (?, ?, ?)").arg(registro);
    auto anota = [&](const Chave& chave, const std::vector<QVariant>& linha, bool registrada) {
        if (registrada) return;
        const QString texto = chaveTexto(linha, chaveCentral);
        cmd.executa(registra, {t.tabela, texto, empresaId});
        Nota& nota = notas[chave];
        nota.texto = texto;
        nota.daEmpresa = nota.central = true;
    };
    for (const auto& l : linhas) {
        const Chave chave = chaveDe(l, chaveCentral);
        bool registrada = false;
        if (const auto nota = notas.find(chave); nota != notas.end()) {
            nota->central = true;
            registrada = nota->daEmpresa;
        }
        const auto it = porChave.constFind(chave);
        if (it == porChave.constEnd()) {
            QVariantList valores(l.begin(), l.end());
            if (t.ignoraFalhaInsercao) {
                // A refused row (an e-mail already used locally, say) is skipped
                // inside its own savepoint, so the rest of the table still copies.
                local.begin();
                try {
                    cmd.executa(insert, valores);
                    anota(chave, l, registrada);
                    local.commit();
                    ++r.inseridas;
                } catch (const DatabaseError&) {
                    local.rollback();
                }
            } else {
                cmd.executa(insert, valores);
                anota(chave, l, registrada);
                ++r.inseridas;
            }
            avanca();
            continue;
        }
        // A local row with a central key is the copy's from now on.
        localCentral[size_t(*it)] = 1;
        anota(chave, l, registrada);
        const auto& lr = locais[size_t(*it)];
        QStringList sets;
        QVariantList valores;
        bool mudouEstado = false, mudouCidade = false;
        for (int j = 0; j < comparadas.size(); ++j) {
            const int i = comparadas[j];
            const Coluna& c = t.colunas[i];
            if (iguais(c.valor, l[size_t(i)], lr[size_t(t.chave.size() + j)])) continue;
            sets << c.nome + QStringLiteral(" = ?");
            valores << l[size_t(i)];
            if (c.nome == QLatin1String("EstadoID")) mudouEstado = true;
            if (c.nome == QLatin1String("Cidade")) mudouCidade = true;
        }
        if (t.regraCidade && mudouCidade && !mudouEstado && l[size_t(nomes.indexOf(QStringLiteral("EstadoID")))].toLongLong() <= 0)
            sets.clear();
        if (!sets.isEmpty()) {
            for (int k : chaveCentral) valores << l[size_t(k)];
            cmd.executa(QStringLiteral("UPDATE %1 SET %2%3").arg(t.tabela, sets.join(QStringLiteral(", ")), whereChave), valores);
            ++r.alteradas;
        }
        avanca();
    }

    if (t.remove) {
        // A row a copy wrote leaves once this copy's central rows lack it, for
        // whichever company it was copied: the copy holds the signed-in
        // company's data only, so a company copied earlier on this machine
        // leaves it. Rows no copy wrote (the projects program's, rows typed
        // locally) stay.
        const QString esquece = QStringLiteral("DELETE FROM %1 WHERE Tabela = ? AND Chave = ?").arg(registro);
        for (size_t i = 0; i < locais.size(); ++i) {
            const auto& lr = locais[i];
            if (!chavesRepetidas && localCentral[i]) {
                avanca();
                continue;
            }
            // Rows sharing a key's text form share its entry in porChave.
            const Chave chave = chaveDe(lr, chaveLocal);
            if (!localCentral[size_t(porChave.value(chave))]) {
                const auto nota = notas.constFind(chave);
                if (nota != notas.constEnd()) {
                    for (const QString& dep : t.dependentes) local.execute(dep, {{QStringLiteral("ID"), lr[0]}});
                    QVariantList valores;
                    for (int k : chaveLocal) valores << lr[size_t(k)];
                    cmd.executa(QStringLiteral("DELETE FROM %1%2").arg(t.tabela, whereChave), valores);
                    cmd.executa(esquece, {t.tabela, textoDaNota(chave, *nota)});
                    notas.remove(chave);
                    ++r.removidas;
                }
            }
            avanca();
        }
        // Notes of rows gone by other ways (a dependent statement, say).
        for (auto it = notas.cbegin(); it != notas.cend(); ++it)
            if (!it->central && !porChave.contains(it.key())) cmd.executa(esquece, {t.tabela, textoDaNota(it.key(), *it)});
    }

    // Explicit keys in an identity column: the local sequence moves past them,
    // so rows the projects program adds later get new keys.
    if (t.chaveIdentidade && r.inseridas > 0 && local.engine() == Engine::PostgreSQL)
        local.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(:Tabela, :Coluna), (SELECT MAX(%1) FROM %2))")
                         .arg(t.chave[0], t.tabela),
                     {{QStringLiteral("Tabela"), t.tabela.toLower()}, {QStringLiteral("Coluna"), t.chave[0].toLower()}});
    tx.commit();
    if (progresso) progresso(total, total);
    return r;
}

QStringList scriptsTabelasLocais(Engine engine) {
    const data::Dialect d(engine);
    const auto& reg = data::SchemaRegistry::instance();
    // Columns the copy does not write: those the dependent statements touch,
    // and the projects program's own password column of its users.
    const QHash<QString, QStringList> extras{
        {QStringLiteral("Usuario"), {QStringLiteral("GrupoAcessoID INTEGER"), QStringLiteral("Senha VARCHAR(255)")}},
        {QStringLiteral("AreaAtividadePerfilIdeal"), {QStringLiteral("AnalistaVorsticoID INTEGER")}},
    };
    auto tipo = [&](const QString& tabela, const Coluna& c) {
        if (const data::TableDef* td = reg.find(tabela))
            if (const data::ColumnDef* cd = td->findColumn(c.nome)) return d.columnType(*cd);
        data::ColumnDef cd;
        cd.name = c.nome;
        switch (c.valor) {
        case Valor::Texto: cd.type = data::ColType::Memo; break;
        case Valor::Booleano: cd.type = data::ColType::Boolean; break;
        case Valor::Data: cd.type = data::ColType::Date; break;
        case Valor::DataHoraSegundo: case Valor::DataHoraMs: cd.type = data::ColType::DateTime; break;
        case Valor::Blob: cd.type = data::ColType::Blob; break;
        case Valor::Numero: cd.type = data::ColType::Integer; break;
        }
        return d.columnType(cd);
    };
    QStringList out;
    for (const auto& t : tabelasOffline()) {
        QStringList partes;
        for (const auto& c : t.colunas) {
            if (t.chaveIdentidade && c.nome == t.chave[0]) { partes << d.identityColumn(c.nome); continue; }
            partes << c.nome + QLatin1Char(' ') + tipo(t.tabela, c);
        }
        for (const QString& e : extras.value(t.tabela)) partes << e;
        if (!t.chaveIdentidade) partes << QStringLiteral("PRIMARY KEY (%1)").arg(t.chave.join(QStringLiteral(", ")));
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.tabela, partes.join(QStringLiteral(", ")));
    }
    out << QStringLiteral("CREATE TABLE prjCliente (prjClienteID INTEGER PRIMARY KEY, Nome VARCHAR(150), "
                          "EstadoID INTEGER, CidadeID INTEGER)");
    return out;
}

} // namespace talvane::offline
