#pragma once
// The main data module: the connections to the central and web databases, the
// session of the signed-in user and company, the shared lookups and scratch
// queries, and the client of the postal-code service. Created first at
// start-up, which owns it and hands it to the sign-in and main windows; it
// holds the session that windows and data modules receive in their
// constructors, and keeps itself among that session's modules
// (`sessao.modulos.modulo<Tdm>()`) while it lives.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"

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

    // The session: connections, signed-in user and company, rights. The
    // fields below are the session's own, under the names windows know.
    Sessao sessao;
    int& EmpresaID = sessao.EmpresaID;
    int& UsuarioID = sessao.UsuarioID;
    int& GrupoAcessoID = sessao.GrupoAcessoID;
    QString& Email = sessao.Email;
    QString& NomeFantasia = sessao.NomeFantasia;
    QString& NomeColaborador = sessao.NomeColaborador;
    QString NomeUsuario() const { return sessao.NomeColaborador; }
    QDateTime& DataHoraLogado = sessao.DataHoraLogado;
    // Reads the rights of the group GrupoAcessoID into the session (all its
    // items with their levels). Errors reach the caller and leave the
    // previous rights in place.
    void CarregaDireitos();

    // Shared datasets.
    data::ClientDataSet* cdsEstado = nullptr;
    data::ClientDataSet* cdsCidade = nullptr;
    data::ClientDataSet* cdsTitulo = nullptr;
    data::ClientDataSet* cdsEmpresa = nullptr;
    data::ClientDataSet* cdsTratativaComportamental = nullptr;
    // Data sources of the pickers; dtsTitulo does not start editing on its own.
    data::DataSource* dtsEstado = nullptr;
    data::DataSource* dtsCidade = nullptr;
    data::DataSource* dtsTitulo = nullptr;
    // Scratch query for ad-hoc statements; finish with it before anything else runs one.
    data::SqlQuery sdsTemp;

    QDateTime DataHoraServidor();
    // The key this connection's own last insert generated in the table (0 when none).
    int RetornaUltimoID(const QString& NomeTabela);
    // "ABRIR" loads a grid's saved column layout, "SALVAR" saves it (any case;
    // a layout that cannot be written is said, and false returned).
    static bool SalvaGridConfig(const QString& Comando, const QString& NomeForm, int Tipo, QTableView* Grid);
    static QString arquivoGridConfig(const QString& NomeForm, const QString& nomeGrade, int Tipo);
    void AtualizarDadosLookup();
    void ReiniciaConexaoMySQL();
    // Street type, street, city and state of a postal code, then the code itself.
    // The answer is read up to kLimiteRespostaCep bytes; the wait shows the
    // busy cursor and, when it lasts, a box that cancels it.
    static constexpr qint64 kLimiteRespostaCep = qint64(64) << 10;
    QStringList RetornaTipoNomeCidadeEstado(const QString& cep);
    // The answer of the service split as the list above (exposed for tests).
    static QStringList separaRespostaCep(const QString& resposta, const QString& cepLimpo);

private:
    void init(const data::ConnectionSettings& central, const data::ConnectionSettings& web);
    data::ClientDataSet* makeDataSet(const QString& name, const QString& sql);
    std::unique_ptr<data::SqlConnection> central_;
    std::unique_ptr<data::SqlConnection> web_;
};

} // namespace talvane
