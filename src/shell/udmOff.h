#pragma once
// Offline copy of the company's data to a local database (a SQLite file or a
// local PostgreSQL database). Created at start-up after the main window; it
// opens nothing while it loads. Only the offline database wizard opens the
// local connection and runs the copiers.

#include "core/data/recusa.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "shell/offlinetables.h"

#include <QObject>
#include <functional>
#include <memory>

namespace talvane {

struct Sessao;

class TdmOff : public QObject {
    Q_OBJECT
public:
    // Copies from the session's central database, for its company.
    explicit TdmOff(Sessao& sessao, QObject* parent = nullptr);
    ~TdmOff() override;

    // The local database; closed until the wizard opens it.
    data::SqlConnection* sqlConOffline = nullptr;
    // Scratch statements on the local connection.
    data::SqlQuery sdsTempTest;
    data::SqlQuery sdsTempTest2;

    // Called while a copier runs (rows done, rows in all); the wizard shows it.
    std::function<void(int feitas, int total)> progressoCopia;
    // Told a copy refused because its local table is missing (the copy then
    // ends quietly); the wizard shows it.
    data::AoRecusar aoRecusar;

    // One copier per table: copies the signed-in company's rows of the central
    // database into the local one, in one local transaction. A missing
    // local table shows its message and ends with data::Abort; database errors
    // pass to the caller, and the local table stays as it was.
    offline::ResultadoCopia AtualizaEstado();
    offline::ResultadoCopia AtualizaCidade();
    offline::ResultadoCopia AtualizaAtualizacao();
    offline::ResultadoCopia AtualizaAnalistaVorstico();
    offline::ResultadoCopia AtualizaFatorPIF();
    offline::ResultadoCopia AtualizaEquipeVorstica();
    offline::ResultadoCopia AtualizaEmpresa();
    offline::ResultadoCopia AtualizaItem();
    offline::ResultadoCopia AtualizaGrupoAcesso();
    offline::ResultadoCopia AtualizaGrupoAcessoItem();
    offline::ResultadoCopia AtualizaColaborador();
    offline::ResultadoCopia AtualizaColaboradorAdmissaoRescisao();
    offline::ResultadoCopia AtualizaEquipe();
    offline::ResultadoCopia AtualizaEquipeMembro();
    offline::ResultadoCopia AtualizaUsuario();
    offline::ResultadoCopia AtualizaFamilia();
    offline::ResultadoCopia AtualizaAreaAtividade();
    offline::ResultadoCopia AtualizaAreaAtividadePerfilIdeal();
    offline::ResultadoCopia AtualizaPerfilIdealCargo();
    offline::ResultadoCopia AtualizaprjContato();
    offline::ResultadoCopia AtualizaHistoricoAPR();
    // The copier of a table by its name (the names of the wizard's list).
    offline::ResultadoCopia Atualiza(const QString& tabela);
    // As Atualiza, for the wizard's run over every table: false when the copy
    // was refused (the user was told which local table is missing).
    bool AtualizaTabela(const QString& tabela);

    // The scrambled form of the settings file's values, and back.
    static QString CriptografaConfig(const QString& Texto);
    static QString DesCriptografaConfig(const QString& Texto);

    // Points every dataset owned directly by vForm at the local connection.
    void ConfiguraConexaoOffline(QObject* vForm);

    // Hooks of the projects program that shares the local database.
    void Finaliza_Tarefa(int prjProjetoNecessidadesID);
    bool Verifica_Processo(int vprjProjetoNecessidadesID);
    void ExecutaAtividade(int) {}
    void ExecutaAtividade_Executando(int) {}
    void FinalizaAtividade(int) {}
    void Finaliza_Tarefa_Processo_CicloProducao(int) {}
    void PausaAtividade(int) {}
    void Verifica_AtividadesDelegadas_AvisoConclusao(int) {}
    bool VerificaQuestionario_InicioExecucao(int, int) { return false; }
    bool VerificaQuestionario_TerminoExecucao(int, int) { return false; }

private:
    Sessao& sessao_;
    std::unique_ptr<data::SqlConnection> local_;
};

} // namespace talvane
