/*
 * Keeps the families, positions, department links and reporting lines of the occupations window in
 * datasets, and carries out their saving and deletion. The constructor wires the rules into
 * dataset events: defaults on a new row, required fields before a post, and the write to the
 * database right after it. Families open first, since positions are loaded for the current family;
 * departments are loaded for the whole company and filtered by the current position. Refusals,
 * questions and notices reach the window through callbacks, and a refused action ends by throwing
 * Abort.
 */
#include "profiles/ocupacao/udmOcupacao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/exclusao.h"
#include "profiles/ocupacao/ocupacao.h"

#include <QDateTime>

namespace talvane::profiles {

using namespace talvane::data;

namespace {

// Its conditions match the first count in excluiFamilia. Change both together, or a refusal could
// show a list that disagrees with its reason.
const QString kPessoasDaFamilia = QStringLiteral(
    "SELECT c.Nome, t.Titulo FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID "
    "WHERE t.FamiliaID = :FamiliaID AND t.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR");
// Lists each function name once, while the count in excluiFamilia counts profile rows: five
// profiles over two functions show two lines. The collation sits in the select list because, with
// DISTINCT, the sort has to use a selected expression.
const QString kPerfisDaFamilia = QStringLiteral("SELECT DISTINCT a.Area COLLATE PTBR AS Area FROM AreaAtividadePerfilIdeal "
                                                "p JOIN AreaAtividade a ON a.AreaAtividadeID = p.AreaAtividadeID "
                                                "WHERE a.FamiliaID = :FamiliaID AND a.EmpresaID = :EmpresaID ORDER BY Area");

RecusaOcupacao recusaTexto(const QString& texto) {
    RecusaOcupacao r;
    r.texto = texto;
    return r;
}

// A required field left empty: "Aviso", the field focused.
RecusaOcupacao recusaCampo(const QString& texto, const QString& campo, bool cargo) {
    RecusaOcupacao r;
    r.texto = texto;
    r.campo = campo;
    r.titulo = QStringLiteral("Aviso");
    r.cargo = cargo;
    return r;
}

} // namespace

// Creates and wires the datasets but opens none of them; abreListas and the other opening methods
// do that later.
TdmOcupacao::TdmOcupacao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOcupacao"));
    // The table and key are given apart from the statement because some statements join other
    // tables or add computed columns, while the writes go to one table.
    auto cria = [this](const char* nome, const QString& tabela, const QString& chave, const QString& sql) {
        auto* ds = new ClientDataSet(this, QString::fromLatin1(nome));
        ds->setConnection(sessao_.conexao);
        ds->setCommandText(sql);
        ds->setUpdateTable(tabela);
        ds->setKeyFields(chave);
        return ds;
    };
    cdsFamilia = cria("cdsFamilia", QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                      QStringLiteral("SELECT FamiliaID, EmpresaID, Codigo, Familia, Descricao, FamiliaIDPai, Matriz, "
                                     "UltimaAtualizacao, UltimaAtualizacaoCliente, flag_Exibir FROM Familia "
                                     "WHERE EmpresaID = :EmpresaID ORDER BY Familia COLLATE PTBR"));
    cdsFamilia->setIndexFieldNames(QStringLiteral("Familia"));
    // QtdNiveis is counted by the query, so it is as old as the last open or refresh.
    cdsTitulo = cria(
        "cdsTitulo", QStringLiteral("Titulo"), QStringLiteral("TituloID"),
        QStringLiteral("SELECT t.TituloID, t.EmpresaID, t.FamiliaID, t.Codigo, t.Titulo, t.Descricao, t.TituloIDPai, "
                       "t.Ocultar, t.Revisao, t.DataUltimaRevisao, t.UltimaAtualizacao, "
                       "(SELECT COUNT(*) FROM TituloPlanoCarreira p WHERE p.TituloID = t.TituloID) AS QtdNiveis "
                       "FROM Titulo t WHERE t.EmpresaID = :EmpresaID AND t.FamiliaID = :FamiliaID "
                       "ORDER BY t.Titulo COLLATE PTBR"));
    cdsTitulo->setIndexFieldNames(QStringLiteral("Titulo"));
    cdsTitulo->addCalculatedField(QStringLiteral("calcPlanoConfigurado"), FieldType::Boolean);
    cdsTitulo->addCalculatedField(QStringLiteral("calcRevisao"), FieldType::String, 10);
    cdsTitulo->addCalculatedField(QStringLiteral("calcRevisaoAplicada"), FieldType::String, 10);
    // These values are for display and derive from the row: two levels give a configured plan and
    // one does not, an empty revision reads "Nenhuma" and a missing date reads " - ".
    cdsTitulo->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcPlanoConfigurado"))
            .setValue(planoCarreiraConfigurado(ds.fieldByName(QStringLiteral("QtdNiveis")).asInteger()));
        const QString rev = ds.fieldByName(QStringLiteral("Revisao")).asString();
        ds.fieldByName(QStringLiteral("calcRevisao")).setValue(rev.isEmpty() ? QStringLiteral("Nenhuma") : rev);
        const QDateTime d = ds.fieldByName(QStringLiteral("DataUltimaRevisao")).asDateTime();
        ds.fieldByName(QStringLiteral("calcRevisaoAplicada"))
            .setValue(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
    });
    // QtdNiveis is no column of Titulo, so it must stay out of the statements that write the row.
    // The fields come from the opened statement, hence the work in afterOpen.
    cdsTitulo->afterOpen.liga(this, [](ClientDataSet& ds) {
        if (Field* f = ds.findField(QStringLiteral("QtdNiveis"))) {
            f->inUpdate = false;
            f->readOnly = true;
        }
    });
    // The equality puts each position in exactly one of the two views. A null flag counts as not
    // hidden, so such a position appears while ocultos_ is false.
    cdsTitulo->setFilterPredicate([this](ClientDataSet& ds) {
        return cargoOculto(ds.fieldByName(QStringLiteral("Ocultar")).value()) == ocultos_;
    });
    cdsTitulo->setFiltered(true);
    // The family key is taken from the current family, which must already be saved: familiaAtual
    // gives 0 while one is being inserted, and novoCargo stops in that case.
    cdsTitulo->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("FamiliaID")).setValue(familiaAtual());
        ds.fieldByName(QStringLiteral("Ocultar")).setValue(false);
    });
    // recusa throws, so a failed check stops the post before anything is written, and the first
    // empty field is the one reported. Text made of blanks counts as empty.
    cdsTitulo->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Codigo")).asString().trimmed().isEmpty())
            recusa(recusaCampo(QStringLiteral("Campo Código deve ser informado."), QStringLiteral("Codigo"), true));
        if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
            recusa(recusaCampo(QStringLiteral("Campo Título deve ser informado."), QStringLiteral("Titulo"), true));
        // Stamped after the checks, so a refused post leaves the old time in place.
        ds.fieldByName(QStringLiteral("UltimaAtualizacao")).setValue(agoraSemMilissegundos());
    });
    // Every post is written at once: a position left by moving to another
    // row or family is not kept in memory only. A row the write leaves
    // pending stays on screen with the typed values; whoever posted reads
    // that from the pending changes (escrevePendente).
    cdsTitulo->afterPost.liga(this, [](ClientDataSet& ds) { static_cast<void>(ds.applyUpdates(0)); });

    cdsFamilia->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("flag_Exibir")).setValue(false);
    });
    // Same pattern as for positions; the false passed as the last argument tells the window that
    // the field belongs to the family.
    cdsFamilia->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Codigo")).asString().trimmed().isEmpty())
            recusa(recusaCampo(QStringLiteral("Campo Código deve ser informado."), QStringLiteral("Codigo"), false));
        if (ds.fieldByName(QStringLiteral("Familia")).asString().trimmed().isEmpty())
            recusa(recusaCampo(QStringLiteral("Campo Família deve ser informado."), QStringLiteral("Familia"), false));
        ds.fieldByName(QStringLiteral("UltimaAtualizacao")).setValue(agoraSemMilissegundos());
    });
    cdsFamilia->afterPost.liga(this, [](ClientDataSet& ds) { static_cast<void>(ds.applyUpdates(0)); });

    // Loads the links of the whole company at once, so moving to another position needs a new
    // filter pass and not a new query.
    cdsEquipeTitulo = cria("cdsEquipeTitulo", QStringLiteral("EquipeTitulo"), QStringLiteral("EquipeTituloID"),
                           QStringLiteral("SELECT et.EquipeTituloID, et.EquipeID, et.TituloID, e.Nome FROM EquipeTitulo et "
                                          "JOIN Equipe e ON e.EquipeID = et.EquipeID "
                                          "JOIN Titulo t ON t.TituloID = et.TituloID "
                                          "WHERE t.EmpresaID = :EmpresaID ORDER BY e.Nome COLLATE PTBR"));
    cdsEquipeTitulo->setIndexFieldNames(QStringLiteral("Nome"));
    // The predicate depends on the current row of cdsTitulo, a change this dataset does not notice
    // by itself; filtraDepartamentos has to run after the position changes.
    cdsEquipeTitulo->setFilterPredicate([this](ClientDataSet& ds) {
        return ds.fieldByName(QStringLiteral("TituloID")).asInteger() == cargoAtual();
    });
    // Nome comes from the joined Equipe table and is not a column of EquipeTitulo, so it is left
    // out of updates.
    cdsEquipeTitulo->afterOpen.liga(this, [](ClientDataSet& ds) {
        if (Field* f = ds.findField(QStringLiteral("Nome"))) f->inUpdate = false;
    });
    // A reporting line is identified by the pair of positions. The dataset is read-only, which is
    // why excluiReporte deletes with its own statement.
    cdsTituloReporte = cria("cdsTituloReporte", QStringLiteral("TituloReporte"), QStringLiteral("TituloID;TituloIDReporte"),
                            QStringLiteral("SELECT r.TituloID, r.TituloIDReporte, t.Titulo FROM TituloReporte r "
                                           "JOIN Titulo t ON t.TituloID = r.TituloIDReporte "
                                           "WHERE r.TituloID = :TituloID ORDER BY t.Titulo COLLATE PTBR"));
    cdsTituloReporte->setReadOnly(true);
}

TdmOcupacao::~TdmOcupacao() = default;

// Does not return. Callers rely on this and place no return after it; the exception is thrown even
// when no callback is set.
void TdmOcupacao::recusa(const RecusaOcupacao& r) {
    if (aoRecusar) aoRecusar(r);
    throw Abort();
}

// Without a callback the answer is yes, so the action goes ahead unasked.
bool TdmOcupacao::confirma(const QString& texto) { return !aoConfirmar || aoConfirmar(texto); }

void TdmOcupacao::aplica(ClientDataSet* ds) {
    ds->applyUpdatesOrAbort(0);
    ds->refresh();
}

// ---- lists ---------------------------------------------------------------------------------------

void TdmOcupacao::abreFamilias() {
    cdsFamilia->close();
    cdsFamilia->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsFamilia->open();
}

bool TdmOcupacao::temFamilia() const { return familiaAtual() > 0; }

// Returns 0 when there is no saved family to work on: list closed, list empty, or a row still
// being inserted, whose key cannot be used yet.
int TdmOcupacao::familiaAtual() const {
    if (!cdsFamilia->active() || cdsFamilia->isEmpty() || cdsFamilia->state() == DataSetState::Insert) return 0;
    return cdsFamilia->fieldByName(QStringLiteral("FamiliaID")).asInteger();
}

void TdmOcupacao::abreCargos() {
    const int f = familiaAtual();
    // When the same family is already loaded, a refresh is enough. A different family needs a
    // close and reopen with the new parameter.
    if (cdsTitulo->active() && cdsTitulo->param(QStringLiteral("FamiliaID")).toInt() == f && f > 0) {
        cdsTitulo->refresh();
        return;
    }
    cdsTitulo->close();
    cdsTitulo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // With no family, -1 opens an empty list, so the dataset is active with its columns present.
    cdsTitulo->setParam(QStringLiteral("FamiliaID"), f > 0 ? f : -1);
    cdsTitulo->open();
}

// Reporting lines belong to a position, so they are closed before the positions.
void TdmOcupacao::fechaCargos() {
    cdsTituloReporte->close();
    cdsTitulo->close();
}

void TdmOcupacao::setOcultos(bool ocultos) {
    // Settles an edit in progress while its row is still in view. If that throws, ocultos_ has not
    // changed yet and the view stays as it was.
    if (cdsTitulo->active()) cdsTitulo->checkBrowseMode();
    ocultos_ = ocultos;
    // Switching the filter off and on makes the predicate run again; assigning ocultos_ alone
    // would leave the old rows on screen.
    cdsTitulo->setFiltered(false);
    cdsTitulo->setFiltered(true);
    if (cdsTitulo->active()) cdsTitulo->first();
}

bool TdmOcupacao::temCargo() const { return cargoAtual() > 0; }

// Follows the rule of familiaAtual: 0 stands for no saved position, including one being inserted.
int TdmOcupacao::cargoAtual() const {
    if (!cdsTitulo->active() || cdsTitulo->isEmpty() || cdsTitulo->state() == DataSetState::Insert) return 0;
    return cdsTitulo->fieldByName(QStringLiteral("TituloID")).asInteger();
}

// Unlike cargoAtual, this also answers during an insert, with the name typed so far.
QString TdmOcupacao::nomeCargo() const {
    if (!cdsTitulo->active() || cdsTitulo->isEmpty()) return {};
    return cdsTitulo->fieldByName(QStringLiteral("Titulo")).asString();
}

// TituloIDPai above 0 marks a position copied from a template, which excluiCargo refuses to
// delete. removeVinculoMatriz clears that link.
bool TdmOcupacao::cargoDerivado() const {
    return cdsTitulo->active() && !cdsTitulo->isEmpty() && cdsTitulo->fieldByName(QStringLiteral("TituloIDPai")).asInteger() > 0;
}

// A database error becomes a log line and false; other exceptions pass through. If the departments
// fail, the families opened before them stay open.
bool TdmOcupacao::abreListas() {
    try {
        abreFamilias();
        abreDepartamentos();
    } catch (const DatabaseError& e) {
        qWarning("Famílias não abertas: %s", qUtf8Printable(e.message()));
        return false;
    }
    return true;
}

bool TdmOcupacao::abreCargosDaFamilia() {
    try {
        abreCargos();
    } catch (const DatabaseError& e) {
        qWarning("Cargos não abertos: %s", qUtf8Printable(e.message()));
        return false;
    }
    return true;
}

void TdmOcupacao::abreDepartamentos() {
    cdsEquipeTitulo->close();
    cdsEquipeTitulo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEquipeTitulo->open();
    // The constructor sets the predicate without switching it on, so this call is what first
    // limits the list to the current position.
    filtraDepartamentos();
}

void TdmOcupacao::filtraDepartamentos() {
    if (!cdsEquipeTitulo->active()) return;
    cdsEquipeTitulo->setFiltered(false);
    cdsEquipeTitulo->setFiltered(true);
}

void TdmOcupacao::abreReportes() {
    cdsTituloReporte->close();
    // With no saved position, -1 yields an empty list.
    cdsTituloReporte->setParam(QStringLiteral("TituloID"), temCargo() ? cargoAtual() : -1);
    cdsTituloReporte->open();
}

void TdmOcupacao::fechaTudo() {
    // Dependent lists close before the ones they rely on; the department filter, for one, reads
    // the current row of cdsTitulo.
    for (ClientDataSet* ds : {cdsTituloReporte, cdsEquipeTitulo, cdsTitulo, cdsFamilia}) ds->close();
}

// ---- families ------------------------------------------------------------------------------------

void TdmOcupacao::novaFamilia() {
    if (!cdsFamilia->active()) abreFamilias();
    // The family being left is saved first, as Save does; a refusal keeps it.
    if (cdsFamilia->isEditing()) cdsFamilia->post();
    // The post already tried to write, so changes remain here only if that write was left pending.
    // Trying again keeps a new row from being started on top of them.
    if (cdsFamilia->changeCount() > 0) aplica(cdsFamilia);
    // The family about to be typed has no key yet, so the positions of the previous one must not
    // stay on screen.
    fechaCargos();
    cdsFamilia->append();
}

// A family being typed is posted (the post writes it); one left pending by a
// conflict is written again. False while it stays pending: the conflict box
// has told the user, and the family stays on screen with the typed values.
bool TdmOcupacao::salvaFamilia() {
    ClientDataSet* f = cdsFamilia;
    // With nothing typed and nothing pending it reports success and leaves the positions list
    // alone.
    if (!f->active() || (!f->isEditing() && f->changeCount() == 0)) return true;
    if (!escrevePendente(f)) return false;
    // novaFamilia closed the positions; now that the family is written they can be loaded for its
    // key.
    abreCargos();
    return true;
}

// Takes two paths. A row being edited is posted, and the afterPost handler writes it; a row posted
// earlier but still pending is written here directly. Returns true when nothing is left pending,
// including for a closed dataset.
bool TdmOcupacao::escrevePendente(ClientDataSet* ds) {
    if (!ds->active()) return true;
    const bool editando = ds->isEditing();
    if (!editando && ds->changeCount() == 0) return true;
    if (editando) ds->post();
    else if (ds->applyUpdates(0) > 0) return false;
    // The afterPost handler drops the result of its write, so the count of pending changes is what
    // shows whether the post reached the database.
    if (ds->changeCount() > 0) return false;
    // Reached only with nothing pending, so rereading cannot replace typed values that were not
    // written.
    ds->refresh();
    return true;
}

void TdmOcupacao::cancelaFamilia() {
    // Drops just the edit in progress; a row already posted and left pending keeps its change.
    if (cdsFamilia->active() && cdsFamilia->isEditing()) cdsFamilia->cancel();
}

bool TdmOcupacao::familiaDerivada() const {
    return temFamilia() && cdsFamilia->fieldByName(QStringLiteral("FamiliaIDPai")).asInteger() > 0;
}

// Checks people, then ideal profiles, and asks the user only after both are clear. False means
// refused or declined, while a delete the database rejects ends in Abort.
bool TdmOcupacao::excluiFamilia() {
    const int f = familiaAtual();
    if (f <= 0) return false;
    SqlConnection& c = *sessao_.conexao;
    const QVariantMap p{{QStringLiteral("FamiliaID"), f}, {QStringLiteral("EmpresaID"), sessao_.EmpresaID}};
    // Every person counts, candidates too.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID "
                                "WHERE t.FamiliaID = :FamiliaID AND t.EmpresaID = :EmpresaID"), p).toLongLong() > 0) {
        if (aoExibirRelacao)
            aoExibirRelacao(QStringLiteral("Essa família está relacionada com um ou mais colaboradores. "
                                           "Remova o vínculo para poder excluir."), kPessoasDaFamilia, p);
        return false;
    }
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM AreaAtividadePerfilIdeal p JOIN AreaAtividade a "
                                "ON a.AreaAtividadeID = p.AreaAtividadeID "
                                "WHERE a.FamiliaID = :FamiliaID AND a.EmpresaID = :EmpresaID"), p).toLongLong() > 0) {
        if (aoExibirRelacao)
            aoExibirRelacao(QStringLiteral("Essa família está relacionada com Perfil Ideal. "
                                           "É necessário remover o vínculo para poder excluir."), kPerfisDaFamilia, p);
        return false;
    }
    // A family copied from a template only changes the wording of the question; unlike a copied
    // position, it may be deleted.
    const bool derivada = cdsFamilia->fieldByName(QStringLiteral("FamiliaIDPai")).asInteger() >= 1;
    if (!confirma(ui::textoExclusao(derivada ? QStringLiteral("uma familia matriz") : QStringLiteral("este registro"))))
        return false;
    // The positions stay closed whatever the outcome of the delete; abreCargosDaFamilia opens them
    // again.
    fechaCargos();
    try {
        // Holds the reconcile event off for this block, so a rejected delete is reported by the
        // single notice below. The object is destroyed before the catch body runs, so the event is
        // back in force there.
        const data::Suspensao reconcilia(cdsFamilia->onReconcileError);
        cdsFamilia->remove();
        cdsFamilia->applyUpdatesOrAbort(0);
    } catch (const DatabaseError&) {
        // The family stays (its positions or functions keep it): shown again as it was.
        cdsFamilia->cancelUpdates();
        // Puts the cursor back on the family the user tried to delete, by its key.
        cdsFamilia->locate(QStringLiteral("FamiliaID"), f);
        if (aoAvisar) aoAvisar(QStringLiteral("Familia sendo utilizada."));
        // The notice has already been given; Abort stops the caller without a second message.
        throw Abort();
    }
    cdsFamilia->refresh();
    return true;
}

int TdmOcupacao::duplicaFamilia() {
    const int f = familiaAtual();
    // The qualifier is needed because this method hides the free function of the same name. The
    // copy runs before any list is touched, so if it throws, the screen stays as it was.
    const int nova = profiles::duplicaFamilia(*sessao_.conexao, f, sessao_.EmpresaID);
    fechaCargos();
    cdsFamilia->refresh();
    // Returns the cursor to the source family; the new key goes to the caller, which can move to
    // the copy.
    cdsFamilia->locate(QStringLiteral("FamiliaID"), f);
    return nova;
}

// ---- positions -----------------------------------------------------------------------------------

void TdmOcupacao::novoCargo() {
    if (!temFamilia()) return;
    if (!cdsTitulo->active()) abreCargos();
    // Settles a position still being edited before a new row is started; its checks may throw and
    // keep the user there.
    cdsTitulo->checkBrowseMode();
    cdsTitulo->append();
}

// As salvaFamilia, for the current position.
bool TdmOcupacao::salvaCargo() { return escrevePendente(cdsTitulo); }

void TdmOcupacao::cancelaCargo() {
    if (cdsTitulo->active() && cdsTitulo->isEditing()) cdsTitulo->cancel();
}

// Asks the database and not QtdNiveis, which may be out of date since the last refresh.
int TdmOcupacao::niveisCargo(int TituloID) const {
    return sessao_.conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM TituloPlanoCarreira WHERE TituloID = :TituloID"),
                                   {{QStringLiteral("TituloID"), TituloID}}).toInt();
}

bool TdmOcupacao::excluiCargo() {
    if (!cdsTitulo->active() || cdsTitulo->isEmpty()) return false;
    // A position still being typed is posted first, because cargoAtual gives 0 during an insert.
    // An empty required field therefore stops the delete here.
    salvaCargo();
    const int t = cargoAtual();
    if (t <= 0) return false;
    SqlConnection& c = *sessao_.conexao;
    const QVariant empresa = cdsTitulo->fieldByName(QStringLiteral("EmpresaID")).value();
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE EmpresaID = :EmpresaID AND TituloID = :TituloID"),
                 {{QStringLiteral("EmpresaID"), empresa}, {QStringLiteral("TituloID"), t}}).toLongLong() > 0)
        recusa(recusaTexto(QStringLiteral("É impossível Título/Ocupação, pois está sendo utlizada por alguns colaboradores "
                                          "utilizando.\n\nEm caso de dúvidas entrar em contato com o GrupoMORV.")));
    // The refusals come before the question: nothing is asked that cannot be done.
    if (niveisCargo(t) > 0) {
        // A single level is enough to refuse, although a plan counts as configured only from two.
        // The flag sets this refusal apart from the others for the window.
        RecusaOcupacao r = recusaTexto(QStringLiteral("Remova o vínculo de Plano de Carreira antes de excluir."));
        r.planoCarreira = true;
        recusa(r);
    }
    if (cargoDerivado()) recusa(recusaTexto(QStringLiteral("Impossível excluir um cargo matriz.")));
    if (!confirma(ui::textoExclusao(QStringLiteral("o Título/Cargo Selecionado")))) return false;
    cdsTituloReporte->close();
    cdsTitulo->remove();
    try {
        cdsTitulo->applyUpdatesOrAbort(0);
    } catch (...) {
        // Brings the removed row back into the list, then passes the same exception on to the
        // caller.
        cdsTitulo->cancelUpdates();
        throw;
    }
    cdsTitulo->refresh();
    // Another position is current now, so the departments have to be filtered again.
    filtraDepartamentos();
    return true;
}

bool TdmOcupacao::ocultaCargo(bool ocultar) {
    // A position still being inserted is accepted too: the flag is set on the new row and saved
    // along with it.
    if (!temCargo() && !(cdsTitulo->active() && cdsTitulo->state() == DataSetState::Insert)) return false;
    // A row already in edit or insert state takes the value as it is; only a browsed row has to be
    // put into edit first.
    if (cdsTitulo->state() == DataSetState::Browse) cdsTitulo->edit();
    cdsTitulo->fieldByName(QStringLiteral("Ocultar")).setValue(ocultar);
    return salvaCargo();
}

bool TdmOcupacao::aplicaRevisao(const QString& revisao, const QDateTime& data) {
    if (!cdsTitulo->active() || cdsTitulo->isEmpty()) return false;
    if (cdsTitulo->state() == DataSetState::Browse) cdsTitulo->edit();
    // An empty revision is stored as null, which the list shows as "Nenhuma".
    cdsTitulo->fieldByName(QStringLiteral("Revisao")).setValue(revisao.isEmpty() ? QVariant() : QVariant(revisao));
    cdsTitulo->fieldByName(QStringLiteral("DataUltimaRevisao")).setValue(data);
    return salvaCargo();
}

// ---- departments and reporting lines -----------------------------------------------------------

bool TdmOcupacao::excluiDepartamento() {
    if (!cdsEquipeTitulo->active() || cdsEquipeTitulo->isEmpty()) return false;
    if (!confirma(QStringLiteral("Deseja mesmo remover este departamento/setor do cargo \"") + nomeCargo() +
                  QStringLiteral("\"?")))
        return false;
    // Removes the link between team and position; the team itself stays.
    cdsEquipeTitulo->remove();
    aplica(cdsEquipeTitulo);
    return true;
}

bool TdmOcupacao::excluiReporte() {
    if (!cdsTituloReporte->active() || cdsTituloReporte->isEmpty()) return false;
    if (!confirma(ui::textoExclusao(QStringLiteral("o reporte selecionado")))) return false;
    // Both keys come from the current row, so the statement runs before abreReportes closes the
    // list and reads it again without the deleted line.
    sessao_.conexao->execute(QStringLiteral("DELETE FROM TituloReporte WHERE TituloID = :TituloID "
                                            "AND TituloIDReporte = :Reporte"),
                             {{QStringLiteral("TituloID"), cdsTituloReporte->fieldByName(QStringLiteral("TituloID")).value()},
                              {QStringLiteral("Reporte"),
                               cdsTituloReporte->fieldByName(QStringLiteral("TituloIDReporte")).value()}});
    abreReportes();
    return true;
}

} // namespace talvane::profiles
