#pragma once
// The main data module: the connections to the central and web databases, the
// signed-in user and company, the shared lookups and scratch queries, and the
// client of the postal-code service. Created first at start-up; every window
// reads and writes through it.

#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/datasource.h"
#include "data/sqlquery.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <memory>

class QTableView;

namespace talvane {

class Tdm : public QObject {
    Q_OBJECT
public:
    // Connects with the settings of the settings file, brings the database up
    // to date, fills the lookups of states, cities and positions, and closes
    // both connections again. Throws DatabaseError when the central database
    // cannot be reached.
    explicit Tdm(QObject* parent = nullptr);
    Tdm(const data::ConnectionSettings& central, const data::ConnectionSettings& web, QObject* parent = nullptr);
    ~Tdm() override;

    // Connections.
    data::SqlConnection* sqlConnMSSQL = nullptr;   // the central database (SQLite or PostgreSQL)
    data::SqlConnection* sqlConnMySQL = nullptr;   // the web database; not configured when its settings are empty
    bool BancoDadosConectado() const;              // the central connection is open
    bool WebConfigurado() const;

    // Signed-in user and company.
    int EmpresaID = 0;
    int UsuarioID = 0;
    int GrupoAcessoID = 0;
    QString Email;
    QString NomeFantasia;
    QString NomeColaborador;
    QString NomeUsuario() const { return NomeColaborador; }
    QDateTime DataHoraLogado;

    // Shared datasets.
    data::ClientDataSet* cdsEstado = nullptr;
    data::ClientDataSet* cdsCidade = nullptr;
    data::ClientDataSet* cdsTitulo = nullptr;
    data::ClientDataSet* cdsEmpresa = nullptr;
    data::ClientDataSet* cdsTratativaComportamental = nullptr;
    data::ClientDataSet* cdsControleAcesso = nullptr;
    data::ClientDataSet* cdsGrupoAcessoItemVerificacao = nullptr;
    // Data sources of the pickers; dtsTitulo does not start editing on its own.
    data::DataSource* dtsEstado = nullptr;
    data::DataSource* dtsCidade = nullptr;
    data::DataSource* dtsTitulo = nullptr;
    // Scratch query for ad-hoc statements; finish with it before anything else runs one.
    data::SqlQuery sdsTemp;

    QDateTime DataHoraServidor();
    // The key this connection's own last insert generated in the table (0 when none).
    int RetornaUltimoID(const QString& NomeTabela);
    // "ABRIR" loads a grid's saved column layout, "SALVAR" saves it (any case).
    void SalvaGridConfig(const QString& Comando, const QString& NomeForm, int Tipo, QTableView* Grid);
    static QString arquivoGridConfig(const QString& NomeForm, const QString& nomeGrade, int Tipo);
    void AtualizarDadosLookup();
    void ReiniciaConexaoMySQL();
    // Street type, street, city and state of a postal code, then the code itself.
    QStringList RetornaTipoNomeCidadeEstado(const QString& cep);
    // The answer of the service split as the list above (exposed for tests).
    static QStringList separaRespostaCep(const QString& resposta, const QString& cepLimpo);

private:
    void init(const data::ConnectionSettings& central, const data::ConnectionSettings& web);
    data::ClientDataSet* makeDataSet(const QString& name, const QString& sql);
    std::unique_ptr<data::SqlConnection> central_;
    std::unique_ptr<data::SqlConnection> web_;
};

// The process-wide main data module.
extern Tdm* dm;

} // namespace talvane
