/*
 * Writes a company's starter rows from three constant tables: occurrence types, exam types and
 * example payroll items. The occurrence routine does its seeding only while the control flag is
 * unset, then hands over to the exam routine, which looks for missing titles on each call. The
 * payroll routine stands apart: an UPDATE of a flag on the company's row decides whether it
 * inserts. The first two let errors through, while the payroll routine turns them into false.
 */
#include "shell/DadosPadrao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QHash>

namespace talvane {

using data::SqlQuery;
using data::Transaction;

namespace {

// The name doubles as the key of the existence check below, so renaming an entry adds a new row
// for a company that is seeded again and leaves the old one in place. The text is decoded as
// UTF-8, which the accented names depend on.
const char* const kTiposOcorrencia[] = {"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"};

// The title is what identifies an exam already present. The other two fields are written at
// insertion only, so changing 365 here would not alter a company that already has that title.
struct ExamePadrao {
    const char* titulo;
    int diasValidade;
    bool mudaCargo;
};
const ExamePadrao kExames[] = {
    {"Exame Admissional", 0, true},
    {"Exame Demissional", 0, false},
    {"Exame Periódico", 365, false},
};

// The description is read as UTF-8 but tipoValor as Latin-1, so keep the latter to plain ASCII
// letters.
struct ItemFolhaExemplo {
    const char* descricao;
    const char* tipoValor;
    double valorReferencia;
    int codigo;
};
// The codes are stored as given and do not follow the position in the array: the first entry gets
// 2, the last gets 1.
const ItemFolhaExemplo kItensFolha[] = {
    {"Exemplo CONTRIBUIÇÃO SINDICAL", "N", 50, 2},
    {"Exemplo RETRIBUITIVA", "P", 2.5, 3},
    {"Exemplo CONTRIBUIÇÃO ASSISTENCIAL", "N", 15, 1},
};

} // namespace

void CriarTiposOcorrenciaPadrao(data::SqlConnection& c, int empresaId) {
    const QVariantMap empresa{{QStringLiteral("EmpresaID"), empresaId}};
    // No control row, a NULL flag and a false flag all convert to false, so each of them leads
    // into the seeding block.
    const QVariant jaInserido = c.scalar(
        QStringLiteral("SELECT JaInserido FROM ColaboradorOcorrenciaTipoControl WHERE EmpresaID = :EmpresaID"), empresa);
    if (!jaInserido.toBool()) {
        // Seeding, moving and setting the flag share this transaction, so the flag cannot be
        // stored without the work it stands for.
        Transaction tx(c);
        for (const char* nome : kTiposOcorrencia) {
            const QString tipo = QString::fromUtf8(nome);
            const QVariantMap p{{QStringLiteral("EmpresaID"), empresaId}, {QStringLiteral("Tipo"), tipo}};
            const qint64 existentes = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrenciaTipo "
                                                              "WHERE EmpresaID = :EmpresaID AND Tipo = :Tipo"), p)
                                          .toLongLong();
            // Checked name by name, because the flag may be unset while some types exist: a
            // company that already has "Transporte" gets the other four.
            if (existentes == 0) {
                SqlQuery ins(&c, QStringLiteral("INSERT INTO ColaboradorOcorrenciaTipo (Tipo, EmpresaID, Padrao) "
                                                "VALUES (:Tipo, :EmpresaID, :Padrao)"));
                ins.bind(QStringLiteral("Tipo"), tipo).bind(QStringLiteral("EmpresaID"), empresaId)
                    .bind(QStringLiteral("Padrao"), true);
                ins.exec();
            }
        }

        // Occurrences of the company's persons still on a shared type move to
        // the company's type of exactly the same name (the first one).
        QHash<QString, int> tiposEmpresa;
        // Read after the inserts so that the types just created are among the possible targets.
        SqlQuery tipos(&c, QStringLiteral("SELECT ColaboradorOcorrenciaTipoID, Tipo FROM ColaboradorOcorrenciaTipo "
                                          "WHERE EmpresaID = :EmpresaID ORDER BY ColaboradorOcorrenciaTipoID"));
        tipos.bind(QStringLiteral("EmpresaID"), empresaId);
        tipos.open();
        for (const auto& row : tipos.rows()) {
            const QString tipo = row[1].toString();
            // Rows come in id order and the first id is kept: with ids 7 and 12 both named
            // "Outras", the map holds 7.
            if (!tiposEmpresa.contains(tipo)) tiposEmpresa.insert(tipo, row[0].toInt());
        }
        // A shared type is one whose EmpresaID is NULL. The company is found through the person,
        // since the type itself names none.
        SqlQuery ocorrencias(&c, QStringLiteral(
            "SELECT o.ColaboradorOcorrenciaID, t.Tipo FROM ColaboradorOcorrencia o "
            "JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
            "JOIN ColaboradorOcorrenciaTipo t ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
            "WHERE c.EmpresaID = :EmpresaID AND t.EmpresaID IS NULL"));
        ocorrencias.bind(QStringLiteral("EmpresaID"), empresaId);
        ocorrencias.open();
        SqlQuery mover(&c, QStringLiteral("UPDATE ColaboradorOcorrencia SET ColaboradorOcorrenciaTipoID = :Tipo "
                                          "WHERE ColaboradorOcorrenciaID = :ID"));
        for (const auto& row : ocorrencias.rows()) {
            const auto it = tiposEmpresa.constFind(row[1].toString());
            // The lookup is exact, letter case included. An occurrence whose type has no namesake
            // in the company stays on the shared type.
            if (it == tiposEmpresa.cend()) continue;
            mover.bind(QStringLiteral("Tipo"), it.value()).bind(QStringLiteral("ID"), row[0]);
            mover.exec();
        }

        // The control row is not created here: without one, the steps above
        // run again at the next start and find nothing new to write.
        SqlQuery feito(&c, QStringLiteral("UPDATE ColaboradorOcorrenciaTipoControl SET JaInserido = :Sim "
                                          "WHERE EmpresaID = :EmpresaID"));
        feito.bind(QStringLiteral("Sim"), true).bind(QStringLiteral("EmpresaID"), empresaId);
        feito.exec();
        tx.commit();
    }
    // Outside the block, so exams are checked even when the flag was already set. The transaction
    // above has been committed by then, and a failure here does not undo the occurrence types.
    GarantirExamesPadrao(c, empresaId);
}

void GarantirExamesPadrao(data::SqlConnection& c, int empresaId) {
    Transaction tx(c);
    for (const ExamePadrao& e : kExames) {
        const QString titulo = QString::fromUtf8(e.titulo);
        const QVariantMap p{{QStringLiteral("EmpresaID"), empresaId}, {QStringLiteral("Titulo"), titulo}};
        const qint64 existentes = c.scalar(QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacional "
                                                          "WHERE EmpresaID = :EmpresaID AND Titulo = :Titulo"), p)
                                      .toLongLong();
        // A row with this title is left as it stands, including a validity or MudaCargo value that
        // differs from the table.
        if (existentes > 0) continue;
        SqlQuery ins(&c, QStringLiteral("INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade, MudaCargo) "
                                        "VALUES (:EmpresaID, :Titulo, :DiasValidade, :MudaCargo)"));
        ins.bind(QStringLiteral("EmpresaID"), empresaId).bind(QStringLiteral("Titulo"), titulo)
            .bind(QStringLiteral("DiasValidade"), e.diasValidade).bind(QStringLiteral("MudaCargo"), e.mudaCargo);
        ins.exec();
    }
    tx.commit();
}

bool CriarItensFolhaExemplo(data::SqlConnection& c, int empresaId) {
    try {
        Transaction tx(c);
        // Setting the flag first claims the work: a second workstation signing
        // in at the same moment finds the flag set and writes nothing.
        SqlQuery marca(&c, QStringLiteral("UPDATE Empresa SET FolhaPagamentoItemExemplo = 1 WHERE EmpresaID = :EmpresaID "
                                          "AND (FolhaPagamentoItemExemplo IS NULL OR FolhaPagamentoItemExemplo = 0)"));
        marca.bind(QStringLiteral("EmpresaID"), empresaId);
        // The UPDATE matches the company only while its flag is NULL or 0, so a count of 1 means
        // this call changed it. A count of 0 means the flag was already set or the company does
        // not exist, and no items are inserted.
        if (marca.exec() == 1) {
            SqlQuery ins(&c, QStringLiteral(
                "INSERT INTO FolhaPagamentoItem (Descricao, Bonificacao, TipoValor, EmpresaID, Padrao, TipoDesconto, "
                "ValorReferencia, Codigo) VALUES (:Descricao, :Bonificacao, :TipoValor, :EmpresaID, :Padrao, "
                ":TipoDesconto, :ValorReferencia, :Codigo)"));
            for (const ItemFolhaExemplo& item : kItensFolha) {
                ins.bind(QStringLiteral("Descricao"), QString::fromUtf8(item.descricao))
                    .bind(QStringLiteral("Bonificacao"), false)
                    .bind(QStringLiteral("TipoValor"), QString::fromLatin1(item.tipoValor))
                    .bind(QStringLiteral("EmpresaID"), empresaId)
                    .bind(QStringLiteral("Padrao"), false)
                    .bind(QStringLiteral("TipoDesconto"), QStringLiteral("D"))
                    .bind(QStringLiteral("ValorReferencia"), item.valorReferencia)
                    .bind(QStringLiteral("Codigo"), item.codigo);
                ins.exec();
            }
        }
        tx.commit();
        // True means no error occurred, not that items were written: a company already flagged
        // also ends here.
        return true;
    } catch (...) {
        // The flag and the items belong to the same transaction, so a failed insert does not leave
        // the company marked as done.
        return false;
    }
}

} // namespace talvane
