/*
 * Copies tables from the session's central database to a local one, finding each table's
 * description by name and leaving the row work to offline::copiaTabela. The one-table methods call
 * Atualiza with a fixed name, and AtualizaTabela turns a refusal into a plain false. The object
 * owns the local connection; the scratch queries and the datasets given to ConfiguraConexaoOffline
 * are only pointed at it. Finaliza_Tarefa and Verifica_Processo work on the central connection
 * instead.
 */
#include "shell/udmOff.h"

#include "core/data/clientdataset.h"
#include "shell/offlineconfig.h"
#include "core/access/sessao.h"

namespace talvane {

using data::SqlConnection;

TdmOff::TdmOff(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOff"));
    // local_ owns the connection and sqlConOffline is a bare pointer to the same object, so nobody
    // else may delete it or use it after this object is gone.
    local_ = std::make_unique<SqlConnection>(QStringLiteral("sqlConOffline"));
    sqlConOffline = local_.get();
    sdsTempTest.setConnection(sqlConOffline);
    sdsTempTest2.setConnection(sqlConOffline);
}

TdmOff::~TdmOff() {
    // Closed in the destructor's body, while the scratch queries that point at the connection
    // still exist; members are destroyed only after the body ends.
    if (local_) local_->forceClose();
}

offline::ResultadoCopia TdmOff::Atualiza(const QString& tabela) {
    const offline::TabelaOffline* t = offline::tabelaOffline(tabela);
    // An unknown name or a session without a central database raises DatabaseError, not a refusal,
    // so aoRecusar is not told. Both tests come before the copy because it dereferences the two
    // pointers.
    if (!t) throw data::DatabaseError(QStringLiteral("Tabela sem copiador: %1").arg(tabela));
    if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("A sessão não tem banco de dados central."));
    try {
        return offline::copiaTabela(*sessao_.conexao, *sqlConOffline, *t, sessao_.EmpresaID, progressoCopia);
    } catch (const offline::TabelaLocalAusente& e) {
        // Ends by throwing Abort, which is why this path returns no result.
        data::recusa(
            aoRecusar,
            {QStringLiteral("Impossível atualizar tabelas, poís a tabela \"%1\" não foi encontrada.").arg(e.tabela()),
             QString(), QStringLiteral("Atenção")});
    }
}

bool TdmOff::AtualizaTabela(const QString& tabela) {
    try {
        // Only Abort becomes false. A DatabaseError, as for a name without a copier, passes
        // through, so a loop over many tables stops there unless its caller catches it.
        Atualiza(tabela);
        return true;
    } catch (const data::Abort&) {
        return false;
    }
}

// Each name below must be one that offline::tabelaOffline finds, otherwise the call ends in
// DatabaseError.
offline::ResultadoCopia TdmOff::AtualizaEstado() { return Atualiza(QStringLiteral("Estado")); }
offline::ResultadoCopia TdmOff::AtualizaCidade() { return Atualiza(QStringLiteral("Cidade")); }
offline::ResultadoCopia TdmOff::AtualizaAtualizacao() { return Atualiza(QStringLiteral("Atualizacao")); }
offline::ResultadoCopia TdmOff::AtualizaAnalistaVorstico() { return Atualiza(QStringLiteral("AnalistaVorstico")); }
offline::ResultadoCopia TdmOff::AtualizaFatorPIF() { return Atualiza(QStringLiteral("FatorPIF")); }
offline::ResultadoCopia TdmOff::AtualizaEquipeVorstica() { return Atualiza(QStringLiteral("EquipeVorstica")); }
offline::ResultadoCopia TdmOff::AtualizaEmpresa() { return Atualiza(QStringLiteral("Empresa")); }
offline::ResultadoCopia TdmOff::AtualizaItem() { return Atualiza(QStringLiteral("Item")); }
offline::ResultadoCopia TdmOff::AtualizaGrupoAcesso() { return Atualiza(QStringLiteral("GrupoAcesso")); }
offline::ResultadoCopia TdmOff::AtualizaGrupoAcessoItem() { return Atualiza(QStringLiteral("GrupoAcessoItem")); }
offline::ResultadoCopia TdmOff::AtualizaColaborador() { return Atualiza(QStringLiteral("Colaborador")); }
offline::ResultadoCopia TdmOff::AtualizaColaboradorAdmissaoRescisao() { return Atualiza(QStringLiteral("ColaboradorAdmissaoRescisao")); }
offline::ResultadoCopia TdmOff::AtualizaEquipe() { return Atualiza(QStringLiteral("Equipe")); }
offline::ResultadoCopia TdmOff::AtualizaEquipeMembro() { return Atualiza(QStringLiteral("EquipeMembro")); }
offline::ResultadoCopia TdmOff::AtualizaUsuario() { return Atualiza(QStringLiteral("Usuario")); }
offline::ResultadoCopia TdmOff::AtualizaFamilia() { return Atualiza(QStringLiteral("Familia")); }
offline::ResultadoCopia TdmOff::AtualizaAreaAtividade() { return Atualiza(QStringLiteral("AreaAtividade")); }
offline::ResultadoCopia TdmOff::AtualizaAreaAtividadePerfilIdeal() { return Atualiza(QStringLiteral("AreaAtividadePerfilIdeal")); }
offline::ResultadoCopia TdmOff::AtualizaPerfilIdealCargo() { return Atualiza(QStringLiteral("PerfilIdealCargo")); }
offline::ResultadoCopia TdmOff::AtualizaprjContato() { return Atualiza(QStringLiteral("prjContato")); }
offline::ResultadoCopia TdmOff::AtualizaHistoricoAPR() { return Atualiza(QStringLiteral("HistoricoAPR")); }

QString TdmOff::CriptografaConfig(const QString& Texto) { return offline::criptografaConfig(Texto); }
QString TdmOff::DesCriptografaConfig(const QString& Texto) { return offline::desCriptografaConfig(Texto); }

void TdmOff::ConfiguraConexaoOffline(QObject* vForm) {
    if (!vForm) return;
    // children() gives direct children only: a dataset owned by a panel or module inside the form
    // keeps the connection it had.
    for (QObject* o : vForm->children())
        if (auto* ds = qobject_cast<data::ClientDataSet*>(o)) ds->setConnection(sqlConOffline);
}

void TdmOff::Finaliza_Tarefa(int prjProjetoNecessidadesID) {
    // The dialect's expression for the current time is placed in the SQL text, so the database's
    // clock dates the conclusion, while the status and the key go as parameters. The session must
    // have its central connection.
    sessao_.conexao->execute(QStringLiteral("UPDATE prjProjetoNecessidades SET Status = :Status, DataConclusao = %1 "
                                             "WHERE prjProjetoNecessidadesID = :ID")
                                  .arg(sessao_.conexao->dialect().nowExpression()),
                              {{QStringLiteral("Status"), QStringLiteral("C")}, {QStringLiteral("ID"), prjProjetoNecessidadesID}});
}

bool TdmOff::Verifica_Processo(int vprjProjetoNecessidadesID) {
    const QVariant v = sessao_.conexao->scalar(
        QStringLiteral("SELECT Processo FROM prjProjetoNecessidades WHERE prjProjetoNecessidadesID = :ID"),
        {{QStringLiteral("ID"), vprjProjetoNecessidadesID}});
    // An invalid or null answer counts as false, so the caller cannot tell it from a stored 0; a
    // stored 1 gives true.
    return v.isValid() && !v.isNull() && v.toBool();
}

} // namespace talvane
