/*
 * Reads and writes the functions and activities a person holds. The two lists are opened by
 * setting parameters on closed datasets; opening the functions list first loads that person's
 * compatibility figures into quadro_, which the calculated columns then read row by row. Writes go
 * to the database as SQL and leave both lists as they were, so the caller opens them again to see
 * the change. Statements that must stand or fall together share a Transaction, which keeps nothing
 * unless commit is reached, and trocaCargo wraps the transaction of removeFuncoes in its own.
 */
#include "people/ocupacao/udmOcupacaoColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "people/pecas.h"

#include <QDebug>

namespace talvane::people {

using namespace talvane::data;

namespace {

// The inner join hides a row whose function no longer exists, while quantasFuncoes counts the
// table alone and would include it. ColaboradorID and AreaAtividadeID must stay in the select
// because the calculated columns read them. The final key settles the order of equal names.
const char* kSqlFuncoes = "SELECT ca.ColaboradorAreaID, ca.ColaboradorID, ca.EmpresaID, ca.AreaAtividadeID, a.Area "
                          "FROM ColaboradorArea ca JOIN AreaAtividade a ON a.AreaAtividadeID = ca.AreaAtividadeID "
                          "WHERE ca.ColaboradorID = :ColaboradorID AND ca.EmpresaID = :EmpresaID ORDER BY a.Area COLLATE "
                          "PTBR, ca.ColaboradorAreaID";

// The inner join drops rows whose activity is gone. excluiTodasAtividades repeats that condition
// in its EXISTS, so a change to what is listed here has to be made there too.
const char* kSqlAtividades =
    "SELECT ca.ColaboradorAtividadeID, ca.ColaboradorID, ca.AreaAtividadeID, ca.AtividadeID, a.Atividade "
    "FROM ColaboradorAtividade ca JOIN Atividade a ON a.AtividadeID = ca.AtividadeID "
    "WHERE ca.ColaboradorID = :ColaboradorID AND ca.AreaAtividadeID = :AreaAtividadeID "
    "ORDER BY a.Atividade COLLATE PTBR, ca.ColaboradorAtividadeID";

// Returns the dataset closed and without parameter values; AbreFuncoesColaborador and
// AbreAtividades supply them before each opening. The connection is taken once, here, and not
// looked up again on later openings.
ClientDataSet* lista(QObject* dono, Sessao& sessao, const char* nome, const char* sql) {
    auto* ds = new ClientDataSet(dono, s(nome));
    ds->setObjectName(s(nome));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(s(sql));
    ds->lockReadOnly();
    return ds;
}

} // namespace

TdmOcupacaoColaborador::TdmOcupacaoColaborador(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmOcupacaoColaborador"));
    cdsAreaAtividade = lista(this, sessao, "cdsAreaAtividade", kSqlFuncoes);
    cdsAC2 = lista(this, sessao, "cdsAC2", kSqlAtividades);

    // The person's compatibility with the first two options of each function's
    // ideal profile, "<value> %"; empty without an analysis or a profile. The
    // person's analysis and the options of all the person's functions are read
    // once per opening (two reads, not two per function).
    cdsAreaAtividade->addCalculatedField(s("Opcao1"), FieldType::String, 20);
    cdsAreaAtividade->addCalculatedField(s("Opcao2"), FieldType::String, 20);
    // Runs inside open(), before the rows are read, so the figures are in place when the first row
    // is calculated. It takes the person from the dataset's own parameter, which therefore has to
    // be set before open().
    cdsAreaAtividade->beforeOpen.liga(this, [this](ClientDataSet& ds) {
        // Cleared first, so that an early return or a failed read leaves the columns empty instead
        // of showing the previous person's figures.
        quadro_.reset();
        const int pessoa = ds.param(s("ColaboradorID")).toInt();
        if (pessoa == 0 || !sessao_.conexao) return;
        try {
            // A failure here is logged and swallowed: compatibility is an extra, and the list of
            // functions still opens with both columns empty.
            quadro_ = profiles::QuadroCompatibilidade::carregaColaborador(*sessao_.conexao, sessao_.EmpresaID, pessoa);
        } catch (const std::exception& e) {
            qWarning().noquote() << s("Compatibilidade das funções da pessoa %1 (empresa %2) não calculada: %3")
                                        .arg(pessoa)
                                        .arg(sessao_.EmpresaID)
                                        .arg(QString::fromUtf8(e.what()));
        }
    });
    cdsAreaAtividade->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        // Without figures the two fields are left unset, which the grid shows as blank rather than
        // as zero.
        if (!quadro_) return;
        const QStringList valores = quadro_->textos(ds.fieldByName(s("AreaAtividadeID")).asInteger(),
                                                    ds.fieldByName(s("ColaboradorID")).asInteger());
        // Takes at most two values and tolerates fewer: with the single text 80, Opcao1 becomes
        // "80 %" and Opcao2 stays unset.
        for (int i = 0; i < 2 && i < valores.size(); ++i)
            ds.fieldByName(s("Opcao%1").arg(i + 1)).setValue(valores[i] + s(" %"));
    });
}

// The outer EmpresaID condition already limits the functions to the company, so the subquery needs
// only the person and the function.
QString consultas::funcoesQueNaoTem() {
    return s("SELECT a.AreaAtividadeID, a.Area FROM AreaAtividade a WHERE a.EmpresaID = :E "
             "AND NOT EXISTS (SELECT 1 FROM ColaboradorArea ca WHERE ca.ColaboradorID = :C "
             "AND ca.AreaAtividadeID = a.AreaAtividadeID) ORDER BY a.Area COLLATE PTBR, a.AreaAtividadeID");
}

// The subquery ignores the function under which the activity is held: an activity the person has
// under another function is left out of the list as well.
QString consultas::atividadesQueNaoTem() {
    return s("SELECT a.AtividadeID, a.Atividade FROM Atividade a WHERE a.AreaAtividadeID = :A "
             "AND NOT EXISTS (SELECT 1 FROM ColaboradorAtividade ca WHERE ca.ColaboradorID = :C "
             "AND ca.AtividadeID = a.AtividadeID) ORDER BY a.Atividade COLLATE PTBR, a.AtividadeID");
}

// COALESCE makes a null Rejeitado count as not rejected; a plain comparison with FALSE would drop
// those people.
QString consultas::outrosColaboradores() {
    return s("SELECT ColaboradorID, Nome FROM Colaborador WHERE EmpresaID = :E "
             "AND COALESCE(Rejeitado, FALSE) = FALSE AND ColaboradorID <> :C "
             "ORDER BY Nome COLLATE PTBR, ColaboradorID");
}

namespace {

// Counterpart of lista for the dialogs, taking the SQL as a QString. The dialog that owns the
// dataset sets :E, :A or :C as its query requires and opens it.
ClientDataSet* consulta(QObject* dono, const Sessao& sessao, const char* nome, const QString& sql) {
    auto* ds = new ClientDataSet(dono, s(nome));
    ds->setObjectName(s(nome));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(sql);
    ds->lockReadOnly();
    return ds;
}

} // namespace

ClientDataSet* TdmOcupacaoColaborador::criaFuncoesQueNaoTem(QObject* dono) const {
    return consulta(dono, sessao_, "cdsAreaAtividade", consultas::funcoesQueNaoTem());
}

ClientDataSet* TdmOcupacaoColaborador::criaAtividadesQueNaoTem(QObject* dono) const {
    return consulta(dono, sessao_, "cdsAtividade", consultas::atividadesQueNaoTem());
}

ClientDataSet* TdmOcupacaoColaborador::criaOutrosColaboradores(QObject* dono) const {
    return consulta(dono, sessao_, "cdsColaborador", consultas::outrosColaboradores());
}

QString TdmOcupacaoColaborador::nomeFuncao(int AreaAtividadeID) {
    return conexao().scalar(s("SELECT Area FROM AreaAtividade WHERE AreaAtividadeID = :ID"), {{s("ID"), AreaAtividadeID}})
        .toString();
}

QString TdmOcupacaoColaborador::nomeColaborador(int ColaboradorID) {
    return conexao().scalar(s("SELECT Nome FROM Colaborador WHERE ColaboradorID = :ID"), {{s("ID"), ColaboradorID}})
        .toString();
}

// Raises instead of returning null, so the methods that run SQL directly can use the result
// without a test of their own.
SqlConnection& TdmOcupacaoColaborador::conexao() const {
    if (!sessao_.conexao) throw DatabaseError(s("Sem conexão com o banco de dados."));
    return *sessao_.conexao;
}

// The list is closed first so that open() runs the query with the new parameters and fires
// beforeOpen, which reloads the compatibility. Person 0 matches no row and skips that load.
void TdmOcupacaoColaborador::AbreFuncoesColaborador(int ColaboradorID) {
    cdsAreaAtividade->close();
    cdsAreaAtividade->setParam(s("ColaboradorID"), ColaboradorID);
    cdsAreaAtividade->setParam(s("EmpresaID"), sessao_.EmpresaID);
    cdsAreaAtividade->open();
}

void TdmOcupacaoColaborador::AbreAtividades(int ColaboradorID, int AreaAtividadeID) {
    cdsAC2->close();
    cdsAC2->setParam(s("ColaboradorID"), ColaboradorID);
    cdsAC2->setParam(s("AreaAtividadeID"), AreaAtividadeID);
    cdsAC2->open();
}

// quadro_ is not cleared here; it keeps the last person's figures until the next opening resets
// it.
void TdmOcupacaoColaborador::fecha() {
    cdsAC2->close();
    cdsAreaAtividade->close();
}

int TdmOcupacaoColaborador::quantasFuncoes(int ColaboradorID) {
    // A record not saved yet has no positive key, so it holds nothing and the database is not
    // asked.
    if (ColaboradorID <= 0) return 0;
    return conexao()
        .scalar(s("SELECT COUNT(*) FROM ColaboradorArea WHERE ColaboradorID = :C AND EmpresaID = :E"),
                {{s("C"), ColaboradorID}, {s("E"), sessao_.EmpresaID}})
        .toInt();
}

void TdmOcupacaoColaborador::adicionaFuncao(int ColaboradorID, int AreaAtividadeID) {
    conexao().execute(s("INSERT INTO ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) VALUES (:C, :E, :A)"),
                      {{s("C"), ColaboradorID}, {s("E"), sessao_.EmpresaID}, {s("A"), AreaAtividadeID}});
}

// Both deletes share one transaction, so a failure in the second brings the function back and no
// activities are left under a function the person no longer holds.
void TdmOcupacaoColaborador::removeFuncao(int ColaboradorID, int AreaAtividadeID) {
    SqlConnection& c = conexao();
    Transaction t(c);
    c.execute(s("DELETE FROM ColaboradorArea WHERE ColaboradorID = :C AND EmpresaID = :E AND AreaAtividadeID = :A"),
              {{s("C"), ColaboradorID}, {s("E"), sessao_.EmpresaID}, {s("A"), AreaAtividadeID}});
    c.execute(s("DELETE FROM ColaboradorAtividade WHERE ColaboradorID = :C AND AreaAtividadeID = :A"),
              {{s("C"), ColaboradorID}, {s("A"), AreaAtividadeID}});
    t.commit();
}

// Also called by trocaCargo, inside whose transaction this commit only closes the inner level: the
// deletes become final when the outer one commits.
void TdmOcupacaoColaborador::removeFuncoes(int ColaboradorID) {
    SqlConnection& c = conexao();
    Transaction t(c);
    c.execute(s("DELETE FROM ColaboradorArea WHERE ColaboradorID = :C AND EmpresaID = :E"),
              {{s("C"), ColaboradorID}, {s("E"), sessao_.EmpresaID}});
    c.execute(s("DELETE FROM ColaboradorAtividade WHERE ColaboradorID = :C"), {{s("C"), ColaboradorID}});
    t.commit();
}

bool TdmOcupacaoColaborador::trocaCargo(int ColaboradorID, ClientDataSet& pessoa) {
    // Opened before removeFuncoes so that the deletes and the record's apply belong to one unit.
    // An exception from either leaves this scope without a commit and undoes both.
    Transaction t(conexao());
    removeFuncoes(ColaboradorID);
    pessoa.post();   // the record's own checks, then its apply
    // post() can return without raising and still leave the record in edit or with changes
    // waiting. Returning here drops the transaction uncommitted, so the functions and activities
    // deleted above come back.
    if (pessoa.isEditing() || pessoa.changeCount() > 0) return false;
    t.commit();
    return true;
}

void TdmOcupacaoColaborador::adicionaAtividades(int ColaboradorID, int AreaAtividadeID, const QList<int>& AtividadeIDs) {
    // Nothing to write, so no connection is required and no transaction is opened.
    if (AtividadeIDs.isEmpty()) return;
    SqlConnection& c = conexao();
    Transaction t(c);
    SqlQuery q(&c, s("INSERT INTO ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) VALUES (:C, :A, :T)"));
    // One query object is bound again for each activity. If the third of five inserts fails, the
    // exception skips the commit and the first two are undone.
    for (int atividade : AtividadeIDs) {
        q.bind(s("C"), ColaboradorID).bind(s("A"), AreaAtividadeID).bind(s("T"), atividade);
        q.exec();
    }
    t.commit();
}

void TdmOcupacaoColaborador::excluiAtividade(int ColaboradorAtividadeID) {
    conexao().execute(s("DELETE FROM ColaboradorAtividade WHERE ColaboradorAtividadeID = :K"),
                      {{s("K"), ColaboradorAtividadeID}});
}

void TdmOcupacaoColaborador::excluiTodasAtividades(int ColaboradorID, int AreaAtividadeID) {
    // The rows the list shows: those whose activity still exists.
    conexao().execute(s("DELETE FROM ColaboradorAtividade WHERE ColaboradorID = :C AND AreaAtividadeID = :A "
                        "AND EXISTS (SELECT 1 FROM Atividade a WHERE a.AtividadeID = ColaboradorAtividade.AtividadeID)"),
                      {{s("C"), ColaboradorID}, {s("A"), AreaAtividadeID}});
}

// Can be repeated without harm: a second run finds the function and the activities already there,
// writes nothing and returns false and 0.
TdmOcupacaoColaborador::Copia TdmOcupacaoColaborador::copiaFuncao(int De, int Para, int AreaAtividadeID) {
    SqlConnection& c = conexao();
    // Each map holds exactly the names its statements use. This one serves both the count and the
    // insert of the function, so those two must keep the same parameters.
    const QVariantMap funcao{{s("Para"), Para}, {s("A"), AreaAtividadeID}, {s("E"), sessao_.EmpresaID}};
    const QVariantMap atividades{{s("De"), De}, {s("Para"), Para}, {s("A"), AreaAtividadeID}};
    Copia r;
    Transaction t(c);
    r.funcaoNova = c.scalar(s("SELECT COUNT(*) FROM ColaboradorArea WHERE ColaboradorID = :Para AND EmpresaID = :E "
                              "AND AreaAtividadeID = :A"),
                            funcao)
                       .toInt() == 0;
    if (r.funcaoNova)
        c.execute(s("INSERT INTO ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) VALUES (:Para, :E, :A)"),
                  funcao);
    // Only the activities the other person does not hold in the function yet.
    const QString faltam = s("FROM ColaboradorAtividade o WHERE o.ColaboradorID = :De AND o.AreaAtividadeID = :A "
                             "AND NOT EXISTS (SELECT 1 FROM ColaboradorAtividade d WHERE d.ColaboradorID = :Para "
                             "AND d.AreaAtividadeID = :A AND d.AtividadeID = o.AtividadeID)");
    // The count and the insert share the text in faltam, so the number reported is the number
    // written. If De holds five activities and Para already has two of them, this gives 3 and
    // three rows are inserted.
    r.atividades = c.scalar(s("SELECT COUNT(*) ") + faltam, atividades).toInt();
    if (r.atividades > 0)
        c.execute(s("INSERT INTO ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) "
                    "SELECT :Para, o.AreaAtividadeID, o.AtividadeID ") + faltam,
                  atividades);
    t.commit();
    return r;
}

} // namespace talvane::people
