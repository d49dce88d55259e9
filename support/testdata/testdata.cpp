/*
 * Turns builder calls into INSERT statements for test and benchmark rows. A typed builder's
 * constructor fills default columns through com(), which ends in Linha::poe; the setters use the
 * same path, so a later value replaces a default. The finished row is written alone by Linha::cria
 * or copied into a Lote, which groups equal-shaped rows into multi-row statements and holds back
 * rows that refer to another Lote still pending. With reservaChaves the keys are known before any
 * row is written, so parent and child rows can be prepared side by side.
 */
#include "testdata.h"

#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <QSqlError>

namespace talvane::testdata {

using namespace talvane::data;

// Reads space-separated key=value parts. Parts without "=" and other keys, dbname included, are
// ignored, since the database comes from the argument; a key that is absent leaves the default of
// ConnectionSettings. A value cannot contain a space, because the split comes first.
ConnectionSettings servidorPostgres(const QString& conexao, const QString& database) {
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.database = database;
    for (const QString& part : conexao.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so "password=a=b" gives the password "a=b".
        const int eq = int(part.indexOf(QLatin1Char('=')));
        if (eq < 0) continue;
        const QString k = part.left(eq), v = part.mid(eq + 1);
        if (k == QLatin1String("host")) s.host = v;
        else if (k == QLatin1String("port")) s.port = v.toInt();
        else if (k == QLatin1String("user")) s.user = v;
        else if (k == QLatin1String("password")) s.password = v;
    }
    return s;
}

// ---- Linha -----------------------------------------------------------------------

void Linha::poe(const QString& coluna, const QVariant& valor) {
    // A column set again keeps its place and takes the new value, so it appears once in the
    // INSERT. This is how setters override defaults: Vinculo starts with Salario 1000, and
    // salario(3500) changes that same slot. The stable order also lets a Lote see rows from the
    // same builder calls as equal in shape.
    const qsizetype i = colunas_.indexOf(coluna);
    if (i >= 0) {
        valores_[i] = valor;
        return;
    }
    colunas_.append(coluna);
    valores_.append(valor);
}

// Placeholders are numbered by position: two columns give "VALUES (:v0, :v1)". Table and column
// names cannot be bound and go into the SQL text as they are, so they have to be valid
// identifiers.
qint64 Linha::cria() const {
    QStringList marcas;
    for (qsizetype i = 0; i < colunas_.size(); ++i) marcas << QStringLiteral(":v%1").arg(i);
    SqlQuery q(c_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela_, colunas_.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < valores_.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), valores_[i]);
    q.exec();
    return q.lastInsertId();
}

// ---- Typed rows ------------------------------------------------------------------

Empresa::Empresa(SqlConnection& c) : LinhaDe(c, QStringLiteral("Empresa")) { nome(QStringLiteral("Empresa Teste")); }

Empresa& Empresa::nome(const QString& fantasia) {
    com(QStringLiteral("NomeFantasia"), fantasia);
    // Follows the trade name until razaoSocial() has been called, in whichever order: nome("Acme")
    // gives "Acme Ltda", while razaoSocial("Acme SA") followed by nome("Beta") keeps "Acme SA".
    if (!razaoDada_) com(QStringLiteral("RazaoSocial"), fantasia + QStringLiteral(" Ltda"));
    return *this;
}

LocalTrabalho::LocalTrabalho(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("LocalTrabalho")) {
    com(QStringLiteral("EmpresaID"), empresa).titulo(QStringLiteral("Matriz"));
}

// The year column is not derived from the date; a row that needs Ano has to call ano().
Feriado::Feriado(SqlConnection& c, const QVariant& empresa, const QDate& data) : LinhaDe(c, QStringLiteral("Feriado")) {
    com(QStringLiteral("EmpresaID"), empresa).nome(QStringLiteral("Feriado")).com(QStringLiteral("Data"), data);
}

Familia::Familia(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("Familia")) {
    com(QStringLiteral("EmpresaID"), empresa).nome(QStringLiteral("Geral"));
}

// The table and its name column are both called Titulo, so nome() writes Titulo.Titulo.
Cargo::Cargo(SqlConnection& c, const QVariant& empresa, const QVariant& familia) : LinhaDe(c, QStringLiteral("Titulo")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("FamiliaID"), familia).nome(QStringLiteral("Analista"));
}

Funcao::Funcao(SqlConnection& c, const QVariant& empresa, const QVariant& familia) : LinhaDe(c, QStringLiteral("AreaAtividade")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("FamiliaID"), familia).nome(QStringLiteral("Geral"));
}

Pessoa::Pessoa(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("Colaborador")) {
    com(QStringLiteral("EmpresaID"), empresa).nome(QStringLiteral("Pessoa"));
}

Documento::Documento(SqlConnection& c, const QVariant& pessoa) : LinhaDe(c, QStringLiteral("ColaboradorDocumento")) {
    com(QStringLiteral("ColaboradorID"), pessoa);
}

Dependente::Dependente(SqlConnection& c, const QVariant& pessoa) : LinhaDe(c, QStringLiteral("ColaboradorDependente")) {
    com(QStringLiteral("ColaboradorID"), pessoa).nome(QStringLiteral("Dependente"));
}

Vinculo::Vinculo(SqlConnection& c, const QVariant& empresa, const QVariant& pessoa)
    : LinhaDe(c, QStringLiteral("ColaboradorAdmissaoRescisao")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("ColaboradorID"), pessoa);
    // admissao() also fills DataInicioFerias here, so both dates start as 2 January 2020.
    salario(1000).tipo(QStringLiteral("M")).admissao(QDate(2020, 1, 2));
}

// An invalid date is written as a typed null in both columns. Once inicioFerias() has been called,
// a later admissao() changes DataAdmissao alone.
Vinculo& Vinculo::admissao(const QDate& d) {
    com(QStringLiteral("DataAdmissao"), dataOuNulo(d));
    if (!inicioDado_) com(QStringLiteral("DataInicioFerias"), dataOuNulo(d));
    return *this;
}

TipoOcorrencia::TipoOcorrencia(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("ColaboradorOcorrenciaTipo")) {
    nome(QStringLiteral("Outras")).com(QStringLiteral("EmpresaID"), empresa);
}

Ocorrencia::Ocorrencia(SqlConnection& c, const QVariant& pessoa, const QVariant& tipo)
    : LinhaDe(c, QStringLiteral("ColaboradorOcorrencia")) {
    com(QStringLiteral("ColaboradorID"), pessoa).texto(QStringLiteral("Nota")).com(QStringLiteral("ColaboradorOcorrenciaTipoID"), tipo);
}

Analise::Analise(SqlConnection& c, const QVariant& empresa, const QVariant& pessoa) : LinhaDe(c, QStringLiteral("HistoricoAPR")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("ColaboradorID"), pessoa);
}

// The four values are stored as text, whereas OpcaoPerfil::fatores stores its four as integers.
Analise& Analise::fatores(const QString& a, const QString& c, const QString& e, const QString& r) {
    return com(QStringLiteral("A"), a).com(QStringLiteral("C"), c).com(QStringLiteral("E"), e).com(QStringLiteral("R"), r);
}

PerfilIdealFuncao::PerfilIdealFuncao(SqlConnection& c, const QVariant& empresa, const QVariant& familia,
                                     const QVariant& funcao)
    : LinhaDe(c, QStringLiteral("AreaAtividadePerfilIdeal")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("FamiliaID"), familia);
    com(QStringLiteral("AreaAtividadeID"), funcao).com(QStringLiteral("PermitirValidar"), true);
    com(QStringLiteral("ValidadoCliente"), false);
}

PerfilIdealFuncao& PerfilIdealFuncao::classes(const QStringList& posNeg8) {
    static const char* const kColunas[] = {"ATipoPos", "ATipoNeg", "CTipoPos", "CTipoNeg",
                                           "ETipoPos", "ETipoNeg", "RTipoPos", "RTipoNeg"};
    // Values are matched by position, positive before negative for each factor. A list of two sets
    // only ATipoPos and ATipoNeg, and entries past the eighth are ignored.
    for (int i = 0; i < 8 && i < posNeg8.size(); ++i) com(QString::fromLatin1(kColunas[i]), posNeg8[i]);
    return *this;
}

OpcaoPerfil::OpcaoPerfil(SqlConnection& c, const QVariant& perfil, int opcao) : LinhaDe(c, QStringLiteral("PerfilIdealCargo")) {
    com(QStringLiteral("AreaAtividadePerfilIdealID"), perfil).com(QStringLiteral("Opcao"), opcao);
}

OpcaoPerfil& OpcaoPerfil::fatores(int a, int c, int e, int r) {
    return com(QStringLiteral("A"), a).com(QStringLiteral("C"), c).com(QStringLiteral("E"), e).com(QStringLiteral("R"), r);
}

Equipe::Equipe(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("Equipe")) {
    com(QStringLiteral("EmpresaID"), empresa).nome(QStringLiteral("Equipe"));
}

GrupoAcesso::GrupoAcesso(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("GrupoAcesso")) {
    nome(QStringLiteral("Geral")).com(QStringLiteral("EmpresaID"), empresa);
}

ItemAcesso::ItemAcesso(SqlConnection& c, int itemID, const QString& nome) : LinhaDe(c, QStringLiteral("Item")) {
    com(QStringLiteral("ItemID"), itemID).com(QStringLiteral("Nome"), nome);
}

Usuario::Usuario(SqlConnection& c, const QVariant& empresa, const QVariant& pessoa, const QVariant& grupo)
    : LinhaDe(c, QStringLiteral("Usuario")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("ColaboradorID"), pessoa).com(QStringLiteral("GrupoAcessoID"), grupo);
    nome(QStringLiteral("Pessoa")).email(QStringLiteral("pessoa@exemplo.com.br")).senha(QStringLiteral("x"));
}

PeriodoFerias::PeriodoFerias(SqlConnection& c, const QVariant& pessoa) : LinhaDe(c, QStringLiteral("ColaboradorFerias")) {
    com(QStringLiteral("ColaboradorID"), pessoa);
}

// The end is the day before the due date: inicio(1 March 2023) gives a due date of 1 March 2024
// and an end of 29 February 2024. Qt clamps month arithmetic to the month's last day, so
// vencimento(29 February 2024) starts on 28 February 2023.
PeriodoFerias& PeriodoFerias::periodo(const QDate& inicio, const QDate& vence) {
    return com(QStringLiteral("PeriodoAquisitivoInicio"), inicio)
        .com(QStringLiteral("PeriodoAquisitivoFim"), vence.addDays(-1))
        .com(QStringLiteral("DataSistema"), vence);
}

Gozo::Gozo(SqlConnection& c, const QVariant& periodo) : LinhaDe(c, QStringLiteral("ColaboradorFeriasGozo")) {
    com(QStringLiteral("ColaboradorFeriasID"), periodo);
    dias(30).diasAbono(0).com(QStringLiteral("AbonoPecuniario"), 0).descontar(0);
    // These two follow the day of the run; a test that compares them should set both. The start,
    // end and return dates of the booking are left out until set.
    emissao(QDate::currentDate()).pagamento(QDate::currentDate());
}

Treinamento::Treinamento(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("Treinamento")) {
    com(QStringLiteral("EmpresaID"), empresa).titulo(QStringLiteral("Treinamento")).concluido(false);
}

TipoExame::TipoExame(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("MedicinaOcupacional")) {
    com(QStringLiteral("EmpresaID"), empresa).titulo(QStringLiteral("Exame Periódico"));
}

Clinica::Clinica(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("Clinicas")) {
    com(QStringLiteral("EmpresaID"), empresa).nome(QStringLiteral("Clínica"));
}

Exame::Exame(SqlConnection& c, const QVariant& tipo, const QVariant& pessoa) : LinhaDe(c, QStringLiteral("MedicinaOcupacionalExam")) {
    com(QStringLiteral("MedicinaOcupacionalID"), tipo).com(QStringLiteral("ColaboradorID"), pessoa);
}

ItemEstoque::ItemEstoque(SqlConnection& c, const QVariant& empresa) : LinhaDe(c, QStringLiteral("EstoqueItem")) {
    com(QStringLiteral("EmpresaID"), empresa).titulo(QStringLiteral("Item")).minimo(1).unidade(QStringLiteral("UN"));
}

MovimentoEstoque::MovimentoEstoque(SqlConnection& c, const QVariant& item, char operacao, int qtd, const QDate& data)
    : LinhaDe(c, QStringLiteral("EstoqueItemOperacao")) {
    // The quantity is stored as passed, without a sign change for issues; the direction is carried
    // by Operacao alone.
    com(QStringLiteral("EstoqueItemID"), item)
        .com(QStringLiteral("Operacao"), QString(QLatin1Char(operacao)))
        .com(QStringLiteral("Qtd"), qtd)
        .com(QStringLiteral("Data"), data)
        .com(QStringLiteral("DataHora"), QDateTime(data, QTime(12, 0)))
        .com(QStringLiteral("Titulo"), QString());
    // Any other operation leaves ValorUnitario out of the statement, so entries and issues have
    // different columns and a Lote cannot put them in one INSERT.
    if (operacao == 'E') com(QStringLiteral("ValorUnitario"), 10.0);
}

CategoriaEstoque::CategoriaEstoque(SqlConnection& c, const QVariant& empresa, const QString& titulo)
    : LinhaDe(c, QStringLiteral("Categoria")) {
    com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("Titulo"), titulo).com(QStringLiteral("Tipo"), QStringLiteral("E"));
}

// ---- Lote ------------------------------------------------------------------------

namespace {

// Rows built by the same code name their columns with the same literals, so
// equal data pointers settle most comparisons.
bool mesmasColunas(const QStringList& a, const QStringList& b) {
    // The order counts too: the same names in another order are a different shape, because grava
    // binds values by position.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].constData() != b[i].constData() && a[i] != b[i]) return false;
    return true;
}

} // namespace

// At least one row per statement: with zero, the loop in gravaCheios would never end. The bound
// values of a full statement are rows times columns, so 200 rows of 10 columns bind 2000, and that
// product has to stay within the database's limit.
Lote::Lote(SqlConnection& c, int porComando) : c_(c), porComando_(std::max(1, porComando)) {}

void Lote::depoisDe(Lote& outro) {
    // Both sides keep plain pointers and neither owns the other, so both batches must stay alive
    // and in place while either is in use. Links must not form a circle, since gravaTudo follows
    // them recursively. Link before adding rows, as full batches may otherwise already be written.
    antes_.push_back(&outro);
    outro.depois_.push_back(this);
}

void Lote::add(const Linha& linha) {
    // On the first row the stored shape is empty and nothing is pending, so gravaTudo returns at
    // once. Later, the old rows go out while tabela_ and colunas_ still describe them.
    if (!mesmasColunas(linha.colunas(), colunas_) || linha.tabela() != tabela_) {
        gravaTudo();
        // Statements prepared for other rows do not serve these.
        tabela_ = linha.tabela();
        colunas_ = linha.colunas();
        cheioPronto_ = false;
        nResto_ = 0;
    }
    const QVariantList& v = linha.valores();
    // Values lie flat, row after row: with 3 columns, column 1 of pending row 2 is at inicio_ + 2
    // * 3 + 1 = inicio_ + 7.
    pendentes_.insert(pendentes_.end(), v.begin(), v.end());
    ++linhas_;
    ++total_;
    if (linhas_ >= porComando_) gravaCheios();
}

// Rows still pending when the Lote is destroyed are not written, so the owner has to call this
// last. The batch can take more rows afterwards.
void Lote::fecha() { gravaTudo(); }

void Lote::gravaTudo() {
    if (linhas_ == 0) return;
    // Closing a followed batch can empty it, and its grava then calls gravaCheios here; the loop
    // below therefore reads linhas_ afresh. With 450 rows and 200 per statement, 400 may already
    // be gone and only 50 remain.
    for (Lote* l : antes_) l->fecha();
    while (linhas_ > 0) grava(std::min(linhas_, porComando_));
}

// Called by add when enough rows have gathered and by grava of a followed batch once that one is
// empty. While it is held back, rows pile up beyond one statement, hence the loop: 450 pending
// rows go out as 200 and 200, and 50 wait.
void Lote::gravaCheios() {
    // Rows may refer to any row the batches this one follows still hold.
    for (const Lote* l : antes_)
        if (l->linhas_ > 0) return;
    while (linhas_ >= porComando_) grava(porComando_);
}

// Needs n to be at most linhas_. Two prepared statements are kept, one for the full size and one
// for the latest other size, so a run of full batches and a repeated remainder of the same size
// are each prepared once.
void Lote::grava(int n) {
    const bool cheio = n == porComando_;
    QSqlQuery& q = cheio ? cheio_ : resto_;
    if (cheio ? !cheioPronto_ : nResto_ != n) {
        // For three columns and n = 2 the text ends in "VALUES (?,?,?),(?,?,?)".
        const QString uma = QStringLiteral("(") + QStringList(colunas_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                            QStringLiteral(")");
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela_, colunas_.join(QLatin1Char(',')));
        sql.reserve(sql.size() + n * (uma.size() + 1));
        for (int i = 0; i < n; ++i) {
            if (i) sql += QLatin1Char(',');
            sql += uma;
        }
        // The member is replaced by a query on this batch's connection before preparing, since a
        // default-built QSqlQuery is not tied to it.
        q = QSqlQuery(c_.db());
        if (!q.prepare(sql)) throw DatabaseError(tabela_ + QStringLiteral(": ") + q.lastError().text());
        if (cheio) cheioPronto_ = true;
        else nResto_ = n;
    }
    const bool sqlite = c_.engine() == Engine::SQLite;
    const size_t valores = size_t(n) * size_t(colunas_.size());
    for (size_t i = 0; i < valores; ++i) q.bindValue(int(i), bindableValue(pendentes_[inicio_ + i], sqlite));
    if (!q.exec()) throw DatabaseError(tabela_ + QStringLiteral(": ") + q.lastError().text());
    // The rows count as written only after exec succeeded. Moving the start index forward avoids
    // shifting the remaining values after each statement.
    inicio_ += valores;
    linhas_ -= n;
    // Written values are dropped when nothing is left or when they fill more than half of the
    // vector. With 1000 values, 400 written ones stay, while 600 are erased and 400 moved, so each
    // erase moves fewer values than it removes.
    if (linhas_ == 0) {
        pendentes_.clear();
        inicio_ = 0;
    } else if (inicio_ > pendentes_.size() / 2) {
        pendentes_.erase(pendentes_.begin(), pendentes_.begin() + qsizetype(inicio_));
        inicio_ = 0;
    }
    // What refers to these rows may go now.
    if (linhas_ == 0)
        for (Lote* l : depois_) l->gravaCheios();
}

// ---- Keys ------------------------------------------------------------------------

std::vector<qint64> chaves(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    // Parameter names are given without the colon, as in cria. A null in the first column becomes
    // key 0.
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    std::vector<qint64> r;
    r.reserve(size_t(q.recordCount()));
    for (const auto& row : q.rows()) r.push_back(row[0].toLongLong());
    return r;
}

qint64 reservaChaves(SqlConnection& c, const QString& tabela, int n) {
    const TableDef* t = SchemaRegistry::instance().find(tabela);
    // Checked before n, so an unknown table or one without a generated key throws even when
    // nothing is to be reserved.
    if (!t || !t->hasIdentity()) throw DatabaseError(QStringLiteral("%1: a tabela não gera chaves.").arg(tabela));
    const QString chave = t->primaryKey();
    // Nothing is reserved, and the 0 returned is not a key to use.
    if (n <= 0) return 0;
    // pg_get_serial_sequence compares the column name literally, without folding case, which is
    // why the key name is lowered below.
    if (c.engine() == Engine::PostgreSQL) {
        // The identity's sequence moves past the reserved keys.
        const QString seq = c.scalar(QStringLiteral("SELECT pg_get_serial_sequence(:T, :K)"),
                                     {{QStringLiteral("T"), t->name()}, {QStringLiteral("K"), chave.toLower()}})
                                .toString();
        // A null result arrives as an empty string and means that no sequence belongs to the
        // column.
        if (seq.isEmpty()) throw DatabaseError(QStringLiteral("%1: sem sequência para %2.").arg(tabela, chave));
        // If the last key given was 10 and n is 5, nextval gives 11 and setval stores 15. The
        // function returns 15 - 5 + 1 = 11, and the next generated key is 16.
        const qint64 ultima = c.scalar(QStringLiteral("SELECT setval(CAST(:S AS regclass), nextval(CAST(:S AS regclass)) + :N - 1)"),
                                       {{QStringLiteral("S"), seq}, {QStringLiteral("N"), n}})
                                  .toLongLong();
        return ultima - n + 1;
    }
    if (c.engine() != Engine::SQLite) throw DatabaseError(QStringLiteral("Reserva de chaves só em SQLite e PostgreSQL."));
    // AUTOINCREMENT keys follow both the largest key and the table's counter.
    const qint64 maior = c.scalar(QStringLiteral("SELECT MAX(k) FROM (SELECT MAX(%1) AS k FROM %2 UNION ALL "
                                                 "SELECT seq FROM sqlite_sequence WHERE name = :T COLLATE NOCASE)")
                                      .arg(chave, t->name()),
                                  {{QStringLiteral("T"), t->name()}})
                             .toLongLong();
    // With a largest key of 7, a counter of 10 and n = 3, maior is 10, the counter becomes 13 and
    // the first reserved key is 11. A table without rows or counter gives a null maximum, read as
    // 0, so its keys start at 1.
    const qint64 ultima = maior + n;
    // SQLite adds a table's counter row on its first insert. When the update changes no row the
    // counter is created here, or later generated keys could fall inside the reserved range.
    if (c.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = :U WHERE name = :T COLLATE NOCASE"),
                  {{QStringLiteral("U"), ultima}, {QStringLiteral("T"), t->name()}}) == 0)
        c.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:T, :U)"),
                  {{QStringLiteral("U"), ultima}, {QStringLiteral("T"), t->name()}});
    return maior + 1;
}

} // namespace talvane::testdata
