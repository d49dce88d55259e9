/*
 * Owns the central and web connections and the lookup datasets that windows share, and publishes
 * them through sessao. Both constructors go through init, which wires everything, updates the
 * schema, fills the state, city and title lists and registers the object in sessao.modulos last,
 * once it is ready for use. The remaining methods work on that shared state: access rights, server
 * time, last keys and lookup refreshes. Grid layouts go to files in the temporary folder, and CEP
 * lookups go to a SOAP service.
 */
#include "session/udm.h"

#include "core/data/gravador.h"
#include "core/data/relogio.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "core/ui/dbgrid.h"
#include "core/ui/esperarede.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "core/utils/utils_codificacao.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

namespace talvane {

using namespace talvane::data;

Tdm::Tdm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dm"));
    init(AppSettings::central(), AppSettings::web());
}

Tdm::Tdm(const ConnectionSettings& central, const ConnectionSettings& web, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dm"));
    init(central, web);
}

Tdm::~Tdm() {
    // Taken out of the session first, so that nobody can find this object there while its lookups
    // and connections are being closed. The connections still exist at this point, because members
    // are destroyed only after this body ends.
    sessao.modulos.solta(this);
    // Close the lookups, then both connections.
    if (cdsCidade) cdsCidade->close();
    if (cdsEstado) cdsEstado->close();
    if (cdsTratativaComportamental) cdsTratativaComportamental->close();
    if (central_) central_->forceClose();
    if (web_) web_->forceClose();
}

ClientDataSet* Tdm::makeDataSet(const QString& name, const QString& sql) {
    auto* ds = new ClientDataSet(this, name);
    ds->setConnection(central_.get());
    ds->setCommandText(sql);
    return ds;
}

void Tdm::init(const ConnectionSettings& central, const ConnectionSettings& web) {
    central_ = std::make_unique<SqlConnection>(QStringLiteral("sqlConnMSSQL"));
    central_->setSettings(central);
    web_ = std::make_unique<SqlConnection>(QStringLiteral("sqlConnMySQL"));
    web_->setSettings(web);
    // These plain pointers, and the copies in sessao, borrow from the unique_ptr members and are
    // valid only while this object lives.
    sqlConnMSSQL = central_.get();
    sqlConnMySQL = web_.get();
    sessao.conexao = sqlConnMSSQL;
    sessao.web = sqlConnMySQL;
    sdsTemp.setConnection(sqlConnMSSQL);

    cdsEstado = makeDataSet(QStringLiteral("cdsEstado"),
                            QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado ORDER BY Estado COLLATE PTBR"));
    cdsCidade = makeDataSet(QStringLiteral("cdsCidade"),
                            QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade COLLATE PTBR"));
    // A title with Ocultar null is still listed, but a family with flag_Exibir null counts as not
    // shown, and its titles are left out. The company is taken from the family, not from the
    // title's own EmpresaID.
    cdsTitulo = makeDataSet(
        QStringLiteral("cdsTitulo"),
        QStringLiteral("SELECT t.TituloID, t.EmpresaID, t.FamiliaID, t.Codigo, t.Titulo, t.Descricao FROM Titulo t "
                       "JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                       "WHERE f.EmpresaID = :EmpresaID AND (t.Ocultar = FALSE OR t.Ocultar IS NULL) "
                       "AND COALESCE(f.flag_Exibir, FALSE) = TRUE ORDER BY t.Titulo COLLATE PTBR"));
    cdsTitulo->setReadOnly(true);
    cdsEmpresa = makeDataSet(QStringLiteral("cdsEmpresa"), QStringLiteral("SELECT * FROM Empresa WHERE EmpresaID = :EmpresaID"));
    cdsTratativaComportamental = makeDataSet(QStringLiteral("cdsTratativaComportamental"),
                                             QStringLiteral("SELECT * FROM TratativaComportamental"));
    dtsEstado = new DataSource(this);
    dtsEstado->setObjectName(QStringLiteral("dtsEstado"));
    dtsEstado->setDataSet(cdsEstado);
    dtsCidade = new DataSource(this);
    dtsCidade->setObjectName(QStringLiteral("dtsCidade"));
    dtsCidade->setDataSet(cdsCidade);
    dtsTitulo = new DataSource(this);
    dtsTitulo->setObjectName(QStringLiteral("dtsTitulo"));
    dtsTitulo->setDataSet(cdsTitulo);
    dtsTitulo->setAutoEdit(false);

    // Picking a state narrows every city picker to that state's cities.
    cdsEstado->afterScroll.liga(this, [this](ClientDataSet& e) {
        if (!cdsCidade->active()) return;
        // Each scroll replaces the whole filter, so conditions from earlier states do not pile up:
        // moving to the state with EstadoID 26 leaves just "EstadoID=26".
        cdsCidade->setFilter(QStringLiteral("EstadoID=%1").arg(e.fieldByName(QStringLiteral("EstadoID")).asInteger()));
        cdsCidade->setFiltered(true);
    });

    // Loading: connect, bring the schema up to date, fill the lookups, then
    // close both connections; from here on they open on demand.
    central_->open();
    // Has to come before the lookups open, since they select from tables and columns that this
    // step brings up to date.
    SchemaManager(SchemaRegistry::instance()).ensure(*central_);
    // Names in Portuguese order (accents and case aside): the database's
    // ORDER BY compares bytes on SQLite ("Paraná" before "Pará", "Órgão"
    // after "Zelador").
    cdsCidade->setIndexFieldNames(QStringLiteral("Cidade"));
    cdsEstado->setIndexFieldNames(QStringLiteral("Estado"));
    cdsTitulo->setIndexFieldNames(QStringLiteral("Titulo"));
    cdsCidade->open();
    cdsEstado->open();
    // The query filters on :EmpresaID, so a value is bound before opening; 0 is only the starting
    // value, and the titles of a given company need its own ID bound here.
    cdsTitulo->setParam(QStringLiteral("EmpresaID"), 0);
    cdsTitulo->open();
    central_->close();
    web_->close();
    // Found by whoever is handed this session and needs the shared lookups.
    sessao.modulos.guarda(this);
}

// Reads the rights of the group in GrupoAcessoID, which must be set before the call. The list is
// built completely and only then replaces sessao.direitos, so a query that throws leaves the
// earlier rights in place. A group without rows ends up with an empty list.
void Tdm::CarregaDireitos() {
    SqlQuery q(sqlConnMSSQL,
               QStringLiteral("SELECT gai.ItemID, i.Nome, i.FormularioPai, i.NomeFormPai, i.Tipo, i.TipoSys, i.CampoLogico, "
                              "gai.NivelAcesso FROM GrupoAcessoItem gai JOIN Item i ON i.ItemID = gai.ItemID "
                              "WHERE gai.GrupoAcessoID = :GrupoAcessoID"));
    q.bind(QStringLiteral("GrupoAcessoID"), GrupoAcessoID);
    q.open();
    std::vector<access::DireitoItem> itens;
    for (; !q.eof(); q.next()) {
        access::DireitoItem d;
        // The positions follow the SELECT list above, so a column added or moved there has to be
        // matched here.
        d.ItemID = q.value(0).toInt();
        d.Nome = q.value(1).toString();
        d.FormularioPai = q.value(2).toString();
        d.NomeFormPai = q.value(3).toString();
        d.Tipo = q.value(4).toString();
        d.TipoSys = q.value(5).toString();
        d.CampoLogico = q.value(6).toBool();
        d.NivelAcesso = q.value(7).toInt();
        itens.push_back(std::move(d));
    }
    sessao.direitos = access::DireitosAcesso(std::move(itens));
}

// Tells only whether the connection is open at this moment. init closes it after loading, so false
// does not mean that the server is out of reach.
bool Tdm::BancoDadosConectado() const { return central_ && central_->isOpen(); }

// Looks at the settings alone and does not try to connect.
bool Tdm::WebConfigurado() const { return web_ && web_->settings().isConfigured(); }

QDateTime Tdm::DataHoraServidor() { return dataHoraServidor(*sqlConnMSSQL); }

int Tdm::RetornaUltimoID(const QString& NomeTabela) {
    // The name has to be known to the schema registry, and the registry's own spelling is the one
    // passed on to the connection.
    const TableDef* t = SchemaRegistry::instance().find(NomeTabela);
    if (!t) throw DatabaseError(QStringLiteral("Tabela desconhecida: %1").arg(NomeTabela));
    return int(sqlConnMSSQL->lastInsertedKey(t->name()));
}

QString Tdm::arquivoGridConfig(const QString& NomeForm, const QString& nomeGrade, int Tipo) {
    QString form = NomeForm;
    // Only the form name loses its underscores: form "frm_A", grid "grdLista" and Tipo 2 give
    // "frmAgrdLista2". Forms "frm_A" and "frmA" would therefore share a file when grid and Tipo
    // are equal. The folder is joined without a separator, so it must already end with one.
    form.remove(QLatin1Char('_'));
    // Without a temporary folder the grids keep no layout.
    const QString pasta = PastaTemporaria(nullptr);
    return pasta.isEmpty() ? QString() : pasta + form + nomeGrade + QString::number(Tipo);
}

// A grid's columns and their widths: a few kilobytes.
constexpr qint64 kLimiteLayoutGrade = qint64(256) << 10;

// Comando is "ABRIR" or "SALVAR", with case and outer blanks ignored; any other text does nothing
// and returns true. False means only that a layout could not be written, so a missing or
// unreadable layout is no failure for the caller.
bool Tdm::SalvaGridConfig(const QString& Comando, const QString& NomeForm, int Tipo, QTableView* Grid) {
    if (!Grid) return true;
    const QString file = arquivoGridConfig(NomeForm, Grid->objectName(), Tipo);
    if (file.isEmpty()) return true;
    const QString cmd = Comando.trimmed().toUpper();
    // A data grid keeps its columns (field, title, width, visibility, order);
    // any other table view keeps its header's state.
    auto* dbGrid = qobject_cast<ui::DBGrid*>(Grid);
    QHeaderView* h = Grid->horizontalHeader();
    if (cmd == QLatin1String("ABRIR")) {
        if (!QFile::exists(file)) return true;
        // A layout that cannot be read (not a file, too large) leaves the grid as built.
        QByteArray layout;
        // The returned text is empty on success and otherwise says why nothing was read. The limit
        // is 256 << 10, or 262144 bytes.
        const QString erro = utils::leArquivoLimitado(file, kLimiteLayoutGrade, QStringLiteral("a disposição de uma grade"),
                                                      &layout);
        if (!erro.isEmpty()) {
            qWarning("%s", qUtf8Printable(erro));
            return true;
        }
        // The file does not record which of the two formats it holds, so a grid has to be the same
        // kind of view when opening as it was when saving.
        if (dbGrid) dbGrid->restoreLayout(layout);
        else h->restoreState(layout);
    } else if (cmd == QLatin1String("SALVAR")) {
        // The old layout stays when the new one cannot be written.
        QString erro;
        if (!data::gravaArquivo(file, dbGrid ? dbGrid->saveLayout() : h->saveState(), &erro)) {
            ui::showError(erro);
            return false;
        }
    }
    return true;
}

void Tdm::AtualizarDadosLookup() {
    // cdsEmpresa and cdsTratativaComportamental are created in init but not opened there, so they
    // are passed over here until something opens them.
    for (ClientDataSet* ds : {cdsEstado, cdsCidade, cdsTitulo, cdsEmpresa, cdsTratativaComportamental})
        if (ds->active()) ds->refresh();
}

void Tdm::ReiniciaConexaoMySQL() {
    try {
        // Closing is enough to restart, because BancoWeb::executa opens the connection again for
        // its next piece of work. An error while closing is dropped, since the connection is being
        // given up anyway.
        if (web_) web_->forceClose();
    } catch (...) {
    }
}

// Empty fields are dropped, so a value's position depends on which fields were filled: "Rua##SP#"
// gives "Rua" and "SP". The CEP is added only when the answer does not end in "#": "Rua#SP" gives
// "Rua", "SP" and the CEP. An empty answer gives an empty list.
QStringList Tdm::separaRespostaCep(const QString& resposta, const QString& cepLimpo) {
    QStringList out;
    const QStringList parts = resposta.split(QLatin1Char('#'));
    for (int i = 0; i < parts.size(); ++i) {
        const bool lastRun = i == parts.size() - 1;
        if (lastRun) break;                   // the text after the last "#" is handled below
        if (!parts[i].isEmpty()) out << parts[i];
    }
    if (!resposta.isEmpty() && !resposta.endsWith(QLatin1Char('#'))) {
        if (!parts.last().isEmpty()) out << parts.last();
        out << cepLimpo;
    }
    return out;
}

QStringList Tdm::RetornaTipoNomeCidadeEstado(const QString& cep) {
    QString limpo = cep;
    // "12345-678" becomes "12345678"; other punctuation inside the text stays.
    limpo.remove(QLatin1Char('-'));
    limpo = limpo.trimmed();
    const QString url = AppSettings::value(QStringLiteral("Servicos/CepUrl")).toString();
    if (url.isEmpty())
        throw DatabaseError(QStringLiteral("O serviço de consulta de CEP não está configurado ([Servicos] CepUrl em %1).")
                                .arg(AppSettings::configFile()));
    const QString ns = AppSettings::value(QStringLiteral("Servicos/CepNamespace"), QStringLiteral("urn:calcula_frete")).toString();
    // The default action follows the configured namespace: with the default one it is
    // "urn:calcula_frete#traz_cep", and changing CepNamespace alone changes both.
    const QString action = AppSettings::value(QStringLiteral("Servicos/CepSoapAction"), ns + QStringLiteral("#traz_cep")).toString();
    QString resposta;
    try {
        // An address takes a few hundred bytes: a longer answer is stopped as
        // it arrives. The window waits with the busy cursor and may cancel.
        ui::EsperaRede espera(QStringLiteral("Consultando o CEP %1...").arg(limpo));
        net::Options o = espera.opcoes(net::Options(kLimiteRespostaCep));
        // Up to 10 s to connect and 20 s to answer, with 30 s for the whole call, so a slow
        // service cannot hold the window for longer.
        o.connectTimeoutMs = 10000;
        o.responseTimeoutMs = 20000;
        o.totalTimeoutMs = 30000;
        resposta = net::soapCall(url, action, ns, QStringLiteral("traz_cep"), {{QStringLiteral("cep"), limpo}}, o,
                                 net::SoapStyle::Rpc);
    } catch (const net::NetError& e) {
        // Turned into the same exception type as the missing configuration above, so the caller
        // handles one kind of error for both cases.
        throw DatabaseError(QStringLiteral("Não foi possível consultar o CEP %1: %2").arg(limpo, QString::fromUtf8(e.what())));
    }
    return separaRespostaCep(resposta, limpo);
}

} // namespace talvane
