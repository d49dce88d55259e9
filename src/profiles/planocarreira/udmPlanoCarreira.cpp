/*
 * Holds the datasets of one position's career plan as a chain: the position selects the levels,
 * the current level selects functions, experiences, trainings and education, and the current
 * function link selects responsibilities and knowledge or skill items. Each detail list is opened
 * on request for whatever row is current at that moment, so callers reopen it after the row above
 * changes. Posting a level passes through the checks and the write by way of dataset events, while
 * detail rows are removed by direct DELETE statements followed by a refresh. Refusals and
 * questions go out through callbacks, and a refusal always ends in an exception.
 */
#include "profiles/planocarreira/udmPlanoCarreira.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/ui/exclusao.h"
#include "profiles/ocupacao/ocupacao.h"

namespace talvane::profiles {

using namespace talvane::data;

namespace {

const QString kMoeda = QStringLiteral("R$ ###,##0.00");


} // namespace

bool familiaConsultaPesquisa(int FamiliaIDPai) {
    // Builds on familiaImprimePesquisa, so a family accepted there is accepted here too. 404
    // passes here alone; 405 and 406 pass both tests.
    return FamiliaIDPai == kFamiliaPesquisaOperacional || familiaImprimePesquisa(FamiliaIDPai);
}

bool familiaImprimePesquisa(int FamiliaIDPai) {
    return FamiliaIDPai == kFamiliaPesquisaTecnica || FamiliaIDPai == kFamiliaPesquisaGestao;
}

// Sets up SQL, events and filters without running a query. The datasets with SQL stay closed until
// abreCargo or one of the other opening methods gives them their parameters.
TdmPlanoCarreira::TdmPlanoCarreira(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmPlanoCarreira"));
    cdsPlano = new ClientDataSet(this, QStringLiteral("cdsPlano"));
    cdsFuncao = new ClientDataSet(this, QStringLiteral("cdsFuncao"));
    cdsResponsabilidade = new ClientDataSet(this, QStringLiteral("cdsResponsabilidade"));
    cdsGenerico = new ClientDataSet(this, QStringLiteral("cdsGenerico"));
    cdsEspecialista = new ClientDataSet(this, QStringLiteral("cdsEspecialista"));
    cdsExperiencia = new ClientDataSet(this, QStringLiteral("cdsExperiencia"));
    cdsTreinamento = new ClientDataSet(this, QStringLiteral("cdsTreinamento"));
    cdsInstrucao = new ClientDataSet(this, QStringLiteral("cdsInstrucao"));
    cdsPesquisa = new ClientDataSet(this, QStringLiteral("cdsPesquisa"));

    // Levels of a position of the signed-in company.
    prepara(cdsPlano, QStringLiteral("SELECT p.TituloPlanoCarreiraID, p.TituloID, p.Ordem, p.Titulo, p.SalarioInicio, "
                                     "p.ReajusteMax, p.SalarioFim, p.Mes, p.MesFim FROM TituloPlanoCarreira p "
                                     "JOIN Titulo t ON t.TituloID = p.TituloID "
                                     "WHERE p.TituloID = :TituloID AND t.EmpresaID = :EmpresaID "
                                     "ORDER BY p.Ordem, p.TituloPlanoCarreiraID"));
    // Changes are written to this table by this key; the joined Titulo is there to limit the
    // levels to the company.
    cdsPlano->setUpdateTable(QStringLiteral("TituloPlanoCarreira"));
    cdsPlano->setKeyFields(QStringLiteral("TituloPlanoCarreiraID"));
    // Runs at each open because abreCargo closes and reopens this dataset for every new position.
    cdsPlano->afterOpen.liga(this, [](ClientDataSet& ds) {
        for (const char* c : {"SalarioInicio", "SalarioFim"}) ds.fieldByName(QString::fromLatin1(c)).displayFormat = kMoeda;
        // The raise is a percentage, as preparaGravacao divides it by 100, so it gets no currency
        // sign.
        ds.fieldByName(QStringLiteral("ReajusteMax")).displayFormat = QStringLiteral("#,##0.00");
        ds.fieldByName(QStringLiteral("TituloPlanoCarreiraID")).readOnly = true;
    });
    // A refusal throws out of the post at this point, before afterPost can write the row. Rows
    // that reach escreveNiveis have therefore passed the checks.
    cdsPlano->beforePost.liga(this, [this](ClientDataSet& ds) { preparaGravacao(ds); });
    cdsPlano->afterPost.liga(this, [this](ClientDataSet& ds) { escreveNiveis(ds); });

    // One row is a link between a function and this level. Its TituloAreaAtividadeID is the
    // :Vinculo parameter of the responsibility, knowledge and specialist queries.
    prepara(cdsFuncao,
            QStringLiteral("SELECT l.TituloAreaAtividadeID, l.TituloID, l.AreaAtividadeID, l.TituloPlanoCarreiraID, "
                           "a.Area FROM TituloAreaAtividade l "
                           "JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
                           "WHERE l.TituloPlanoCarreiraID = :Plano AND a.EmpresaID = :EmpresaID "
                           "ORDER BY a.Area COLLATE PTBR, l.TituloAreaAtividadeID"));
    // In the order the ordering dialog gave them, then by text.
    prepara(cdsResponsabilidade,
            QStringLiteral(
                "SELECT r.TAAAtividadeID, r.TituloAreaAtividadeID, r.AtividadeID, r.Ordem, a.Atividade "
                "FROM TituloAreaAtividadeAtividade r JOIN Atividade a ON a.AtividadeID = r.AtividadeID "
                "WHERE r.TituloAreaAtividadeID = :Vinculo ORDER BY r.Ordem, a.Atividade COLLATE PTBR, r.TAAAtividadeID"));
    prepara(
        cdsGenerico,
        QStringLiteral("SELECT g.TAAAACHAGenericoID, g.TituloAreaAtividadeID, g.AreaAtividadeCHAGenericoID, "
                       "c.GenericoCHAID, c.Descricao, c.Tipo FROM TAAAACHAGenerico g "
                       "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = g.AreaAtividadeCHAGenericoID "
                       "JOIN GenericoCHA c ON c.GenericoCHAID = l.GenericoCHAID "
                       "WHERE g.TituloAreaAtividadeID = :Vinculo ORDER BY c.Descricao COLLATE PTBR, g.TAAAACHAGenericoID"));
    // The query reads knowledge and skills alike, and this filter shows the kind held in tipo_.
    // abreGenericos sets tipo_ before it opens the list.
    cdsGenerico->setFilterPredicate([this](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("Tipo")).asString() == tipo_; });
    cdsGenerico->setFiltered(true);
    // Moving to another knowledge item narrows the specialist list to that item without a new
    // query, since all specialists of the link are already loaded.
    cdsGenerico->afterScroll.liga(this, [this](ClientDataSet&) { filtraEspecialistas(); });
    prepara(cdsEspecialista,
            QStringLiteral(
                "SELECT s.TituloAreaAtividadeID, s.AreaAtividadeCHAEspecialistaID, l.AreaAtividadeCHAGenericoID, "
                "e.Descricao FROM TAAAACHAEspecialista s "
                "JOIN AreaAtividadeCHAEspecialista l ON l.AreaAtividadeCHAEspecialistaID = s.AreaAtividadeCHAEspecialistaID "
                "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = l.EspecialistaCHAID "
                "WHERE s.TituloAreaAtividadeID = :Vinculo ORDER BY e.Descricao COLLATE PTBR"));
    // Each row is compared with the current cdsGenerico item. When that list is closed or empty,
    // item is 0 and no specialist is shown.
    cdsEspecialista->setFilterPredicate([this](ClientDataSet& ds) {
        const int item = cdsGenerico->active() && !cdsGenerico->isEmpty()
                             ? cdsGenerico->fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger()
                             : 0;
        return item > 0 && ds.fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger() == item;
    });
    cdsEspecialista->setFiltered(true);
    prepara(cdsExperiencia,
            QStringLiteral(
                "SELECT be.TituloPlanoCarreiraBEID, be.TituloPlanoCarreiraID, be.BaseExperienciaID, "
                "b.Experiencia FROM TituloPlanoCarreiraBE be "
                "JOIN BaseExperiencia b ON b.BaseExperienciaID = be.BaseExperienciaID "
                "WHERE be.TituloPlanoCarreiraID = :Plano ORDER BY b.Experiencia COLLATE PTBR, be.TituloPlanoCarreiraBEID"));
    prepara(cdsTreinamento,
            QStringLiteral("SELECT pt.TituloPlanoCarreiraTreinamentoID, pt.TituloPlanoCarreiraID, pt.TreinamentoID, "
                           "tr.Titulo FROM TituloPlanoCarreiraTreinamento pt "
                           "JOIN Treinamento tr ON tr.TreinamentoID = pt.TreinamentoID "
                           "WHERE pt.TituloPlanoCarreiraID = :Plano AND tr.EmpresaID = :EmpresaID "
                           "ORDER BY tr.Titulo COLLATE PTBR, pt.TituloPlanoCarreiraTreinamentoID"));
    prepara(cdsInstrucao,
            QStringLiteral(
                "SELECT i.TituloPlanoCarreiraInstrucaoID, i.TituloPlanoCarreiraID, i.CategoriaID, "
                "c.Titulo, i.Status FROM TituloPlanoCarreiraInstrucao i "
                "JOIN Categoria c ON c.CategoriaID = i.CategoriaID "
                "WHERE i.TituloPlanoCarreiraID = :Plano ORDER BY c.Titulo COLLATE PTBR, i.TituloPlanoCarreiraInstrucaoID"));
    // These lists are changed by SQL run on the connection and then refreshed, so editing them in
    // place is blocked.
    for (ClientDataSet* ds : {cdsFuncao, cdsResponsabilidade, cdsGenerico, cdsEspecialista, cdsExperiencia, cdsTreinamento,
                              cdsInstrucao})
        ds->setReadOnly(true);

    cdsPesquisa->addField(QStringLiteral("Ordem"), FieldType::Integer);
    cdsPesquisa->addField(QStringLiteral("Titulo"), FieldType::String, 35);
    for (const char* c : {"SalarioInicio", "SalarioFim", "SalarioInicioH", "SalarioFimH"})
        cdsPesquisa->addField(QString::fromLatin1(c), FieldType::Currency)->displayFormat = kMoeda;
    // This dataset has no SQL. Creating it here leaves it open and empty until consultaPesquisa
    // fills it.
    cdsPesquisa->createDataSet();
}

TdmPlanoCarreira::~TdmPlanoCarreira() = default;

void TdmPlanoCarreira::prepara(ClientDataSet* ds, const QString& sql) {
    ds->setConnection(sessao_.conexao);
    ds->setCommandText(sql);
}

void TdmPlanoCarreira::recusa(const RecusaPlano& r) {
    // The handler is optional, but the throw is not. Callers rely on this never returning and
    // write no return after a refusal.
    if (aoRecusar) aoRecusar(r);
    throw Abort();
}

void TdmPlanoCarreira::recusa(const QString& texto, const QString& campo, int pagina) {
    // titulo keeps the default heading from RecusaPlano, as this short form has no argument for
    // it.
    RecusaPlano r;
    r.texto = texto;
    r.campo = campo;
    r.pagina = pagina;
    recusa(r);
}

// With no aoConfirmar set the answer counts as yes, and the deletion goes ahead without a
// question.
bool TdmPlanoCarreira::confirma(const QString& texto) { return !aoConfirmar || aoConfirmar(texto); }

void TdmPlanoCarreira::abreComParametro(ClientDataSet* ds, const QString& nome, int valor) {
    ds->close();
    ds->setParam(nome, valor);
    // The company is bound just where the SQL names it, which is the case for cdsPlano, cdsFuncao
    // and cdsTreinamento. A new query that uses :EmpresaID gets it with no further change here.
    if (ds->commandText().contains(QLatin1String(":EmpresaID"))) ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    ds->open();
}

// ---- the position -------------------------------------------------------------------------------

void TdmPlanoCarreira::abreCargo(int FamiliaID, int TituloID) {
    // The parent family is looked up again only when the family changes. This comes before the
    // early return below, so the family is brought up to date even when the position stays the
    // same.
    if (FamiliaID != familiaID_) {
        familiaID_ = FamiliaID;
        familiaIDPai_ = FamiliaID > 0
                            ? sessao_.conexao->scalar(QStringLiteral("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F "
                                                                     "AND EmpresaID = :E"),
                                                      {{QStringLiteral("F"), FamiliaID}, {QStringLiteral("E"), sessao_.EmpresaID}})
                                  .toInt()
                            : 0;
    }
    // Asking for the same position again keeps the loaded rows and the current level. A real
    // position is still reopened if cdsPlano was closed; with no position there is nothing to
    // reload.
    if (TituloID == tituloID_ && (TituloID <= 0 || cdsPlano->active())) return;
    // A level still being typed is dropped here, so a caller that wants to keep it must call
    // salvaNivel first.
    if (cdsPlano->active() && cdsPlano->isEditing()) cdsPlano->cancel();
    // All detail lists close before the position changes, so none goes on showing rows of the
    // previous one. They stay closed until their own opening methods are called.
    for (ClientDataSet* ds : {cdsEspecialista, cdsGenerico, cdsResponsabilidade, cdsFuncao, cdsExperiencia, cdsTreinamento,
                              cdsInstrucao})
        ds->close();
    cdsPesquisa->close();
    cdsPesquisa->createDataSet();
    tituloID_ = TituloID;
    // Cleared before the lookup, so a position that is not found in this company does not inherit
    // the template or the name of the previous one.
    tituloIDPai_ = 0;
    nomeCargo_.clear();
    if (TituloID > 0) {
        SqlQuery q(sessao_.conexao, QStringLiteral("SELECT TituloIDPai, Titulo FROM Titulo WHERE TituloID = :T AND EmpresaID = :E"));
        q.bind(QStringLiteral("T"), TituloID).bind(QStringLiteral("E"), sessao_.EmpresaID);
        q.open();
        if (!q.eof()) {
            tituloIDPai_ = q.value(0).toInt();
            nomeCargo_ = q.value(1).toString();
        }
    }
    // Without a position the query runs with -1, a key meant to match nothing, which leaves
    // cdsPlano open and empty instead of closed.
    abreComParametro(cdsPlano, QStringLiteral("TituloID"), TituloID > 0 ? TituloID : -1);
}

void TdmPlanoCarreira::fechaTudo() {
    // Finds the datasets through the QObject tree, which works because the constructor passes this
    // object as their parent. A dataset created with another parent would stay open.
    for (ClientDataSet* ds : findChildren<ClientDataSet*>()) ds->close();
    // With the ids back at 0, a later abreCargo for the same position is seen as a change and
    // loads everything again.
    familiaID_ = familiaIDPai_ = tituloID_ = tituloIDPai_ = 0;
    nomeCargo_.clear();
}

// ---- levels -------------------------------------------------------------------------------------

bool TdmPlanoCarreira::temNivel() const { return nivelAtual() > 0; }

int TdmPlanoCarreira::nivelAtual() const {
    // A level being inserted counts as none, since it has no saved key that details could refer
    // to. A saved level being edited still gives its key.
    if (!cdsPlano->active() || cdsPlano->isEmpty() || cdsPlano->state() == DataSetState::Insert) return 0;
    return cdsPlano->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).asInteger();
}

QString TdmPlanoCarreira::nomeNivel() const {
    if (!cdsPlano->active() || cdsPlano->isEmpty()) return QString();
    return cdsPlano->fieldByName(QStringLiteral("Titulo")).asString();
}

void TdmPlanoCarreira::novoNivel() {
    if (tituloID_ <= 0 || !cdsPlano->active()) return;
    // The current level must be saved before a new one starts. A write conflict stops here with
    // false, and a refused check leaves by exception.
    if (!salvaNivel()) return;
    // The count includes the levels already listed, so after three levels the new one is proposed
    // with Ordem 4.
    const int ordem = cdsPlano->recordCount() + 1;
    cdsPlano->append();
    cdsPlano->fieldByName(QStringLiteral("TituloID")).setValue(tituloID_);
    cdsPlano->fieldByName(QStringLiteral("Ordem")).setValue(ordem);
}

// A level being typed is posted (the post writes it); one left pending by a
// conflict is written again. False while it stays pending: the conflict box
// has told the user, and the level stays on screen with the typed values.
bool TdmPlanoCarreira::salvaNivel() {
    if (!cdsPlano->active()) return true;
    // Posting reaches escreveNiveis through afterPost. A failed check does not come back as false:
    // the Abort from preparaGravacao passes through this method to the caller.
    if (cdsPlano->isEditing()) cdsPlano->post();
    else if (cdsPlano->changeCount() > 0) escreveNiveis(*cdsPlano);
    return cdsPlano->changeCount() == 0;
}

void TdmPlanoCarreira::escreveNiveis(ClientDataSet& ds) {
    // The 0 means that no error is tolerated. If a change stays pending, the method leaves without
    // a refresh or a signal, so the typed values remain for salvaNivel to try again.
    if (ds.applyUpdates(0) > 0 || ds.changeCount() > 0) return;
    // Reading again also puts the levels back in Ordem sequence after an order was changed.
    ds.refresh();
    emit niveisAlterados();
}

void TdmPlanoCarreira::cancelaNivel() {
    if (cdsPlano->active() && cdsPlano->isEditing()) cdsPlano->cancel();
}

// Runs before every post of a level. Values are derived first, so a computed final salary has to
// pass the same checks as a typed one. The first failed check throws, which means the user sees
// one refusal at a time.
void TdmPlanoCarreira::preparaGravacao(ClientDataSet& ds) {
    Field& inicio = ds.fieldByName(QStringLiteral("SalarioInicio"));
    Field& fim = ds.fieldByName(QStringLiteral("SalarioFim"));
    Field& reajuste = ds.fieldByName(QStringLiteral("ReajusteMax"));
    // 1. The derived value: the final salary from the raise, or the raise from both salaries.
    if (!reajuste.isNull() && !inicio.isNull() && fim.isNull()) {
        // A raise of 25 on an initial salary of 2000 gives (25 / 100 + 1) * 2000 = 2500. This
        // happens just while the final salary is empty.
        fim.setValue((reajuste.asFloat() / 100.0 + 1.0) * inicio.asFloat());
    } else if (!inicio.isNull() && !fim.isNull()) {
        // With both salaries present the raise follows from them and replaces a typed one. If
        // reajusteMaximo gives no value, the field keeps what it had.
        if (const auto r = reajusteMaximo(inicio.asFloat(), fim.asFloat())) reajuste.setValue(*r);
    }
    // 2.-9. The checks, in this order.
    if (ds.fieldByName(QStringLiteral("Ordem")).isNull())
        recusa(QString::fromUtf8("Necessário informar uma ordem."), QStringLiteral("Ordem"));
    // Trimming makes a title of blanks count as empty.
    if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        recusa(QString::fromUtf8("Necessário informar um título."), QStringLiteral("Titulo"));
    if (!salarioInicioValido(inicio.asFloat()))
        recusa(QString::fromUtf8("Necessário informar um salário mínimo maior que zero."), QStringLiteral("SalarioInicio"));
    if (fim.asFloat() <= 0) recusa(QString::fromUtf8("Necessário informar um salário máximo maior que zero."), QStringLiteral("SalarioFim"));
    // Equal salaries are refused as well: 2000 to 2000 fails. The focus goes to the initial
    // salary, although either field could be corrected.
    if (fim.asFloat() <= inicio.asFloat())
        recusa(QString::fromUtf8("Necessário informar um salário mínimo menor que o salário máximo."), QStringLiteral("SalarioInicio"));
    const Field& mes = ds.fieldByName(QStringLiteral("Mes"));
    // Null is tested before the number is read, so an empty field gets its own message.
    if (mes.isNull()) recusa(QString::fromUtf8("Necessário informar um tempo de cargo mínimo."), QStringLiteral("Mes"));
    if (mes.asInteger() < 0) recusa(QString::fromUtf8("Necessário informar um tempo de cargo mínimo maior que zero."), QStringLiteral("Mes"));
    const Field& mesFim = ds.fieldByName(QStringLiteral("MesFim"));
    if (mesFim.isNull()) recusa(QString::fromUtf8("Necessário informar um tempo de cargo máximo."), QStringLiteral("MesFim"));
    if (mesFim.asInteger() < 1) recusa(QString::fromUtf8("Necessário informar um tempo de cargo máximo maior que zero."), QStringLiteral("MesFim"));
    // The range must be strictly rising: 0 to 1 month is the smallest pair that passes, and 12 to
    // 12 is refused.
    if (mes.asInteger() >= mesFim.asInteger())
        recusa(QString::fromUtf8("O tempo de cargo mínimo deve ser menor que o tempo de cargo máximo."), QStringLiteral("Mes"));
}

bool TdmPlanoCarreira::excluiNivel() {
    const int nivel = nivelAtual();
    // A new, unsaved level has no key and is not deleted here; cancelaNivel discards it.
    if (nivel <= 0) return false;
    const QVariantMap p{{QStringLiteral("P"), nivel}};
    // Both counts come before the question, so the user is not asked to confirm a deletion that
    // would then be refused. This refusal names the functions sub-page, where the links are
    // listed.
    if (sessao_.conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM TituloAreaAtividade WHERE TituloPlanoCarreiraID = :P"), p).toInt() > 0)
        recusa(QString::fromUtf8("Remova o vínculo de funções do Plano de Carreira antes de excluir."), QString(), pgFuncaoCHR);
    // Colaborador.TituloPlanoCarreiraID has no foreign key: people would be left at no level.
    if (sessao_.conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE TituloPlanoCarreiraID = :P"), p).toInt() > 0)
        recusa(QString::fromUtf8("Existem colaboradores neste Plano de Carreira. Altere o Plano de Carreira deles antes de excluir."),
               QString());
    // A no ends here, with neither the dataset nor the database changed.
    if (!confirma(ui::textoExclusao(QString()))) return false;
    // Trainings, education, experiences and pending salary simulations of the level go with it.
    cdsPlano->remove();
    try {
        // The removal above takes the row out of the dataset; this call sends it to the database.
        // An error arrives as an exception.
        cdsPlano->applyUpdatesOrAbort(0);
    } catch (...) {
        // Discards the pending removal so the level is listed again, then passes the error on.
        // Otherwise the deletion would stay in the change log and go out with the next save.
        cdsPlano->cancelUpdates();
        throw;
    }
    cdsPlano->refresh();
    emit niveisAlterados();
    return true;
}

// ---- the level's requirements -------------------------------------------------------------------------

void TdmPlanoCarreira::abreFuncoes() { abreComParametro(cdsFuncao, QStringLiteral("Plano"), nivelAtual() > 0 ? nivelAtual() : -1); }

bool TdmPlanoCarreira::temFuncao() const { return cdsFuncao->active() && !cdsFuncao->isEmpty(); }

int TdmPlanoCarreira::vinculoAtual() const {
    // The 0 for no function is turned into -1 by the methods that open the lists below it.
    return temFuncao() ? cdsFuncao->fieldByName(QStringLiteral("TituloAreaAtividadeID")).asInteger() : 0;
}

int TdmPlanoCarreira::funcaoAtual() const {
    return temFuncao() ? cdsFuncao->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger() : 0;
}

QString TdmPlanoCarreira::nomeFuncao() const {
    return temFuncao() ? cdsFuncao->fieldByName(QStringLiteral("Area")).asString() : QString();
}

void TdmPlanoCarreira::abreResponsabilidades() {
    // Depends on the current row of cdsFuncao, so abreFuncoes has to run first and this again
    // whenever another function is chosen.
    abreComParametro(cdsResponsabilidade, QStringLiteral("Vinculo"), vinculoAtual() > 0 ? vinculoAtual() : -1);
}

void TdmPlanoCarreira::abreGenericos(const QString& tipo) {
    tipo_ = tipo;
    // Closed first so that scroll events raised while cdsGenerico opens find no active specialist
    // list, and filtraEspecialistas returns at once. For skills it simply stays closed.
    cdsEspecialista->close();
    abreComParametro(cdsGenerico, QStringLiteral("Vinculo"), vinculoAtual() > 0 ? vinculoAtual() : -1);
    if (tipo_ == QLatin1String("C")) {
        abreComParametro(cdsEspecialista, QStringLiteral("Vinculo"), vinculoAtual() > 0 ? vinculoAtual() : -1);
        // Applied by hand because the scroll to the first knowledge item came before the
        // specialists were open.
        filtraEspecialistas();
    }
}

void TdmPlanoCarreira::filtraEspecialistas() {
    if (!cdsEspecialista->active()) return;
    // Setting the predicate again shows the rows anew.
    cdsEspecialista->setFilterPredicate([this](ClientDataSet& ds) {
        const int item = cdsGenerico->active() && !cdsGenerico->isEmpty()
                             ? cdsGenerico->fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger()
                             : 0;
        return item > 0 && ds.fieldByName(QStringLiteral("AreaAtividadeCHAGenericoID")).asInteger() == item;
    });
}

QString TdmPlanoCarreira::tituloEspecialistas() const {
    // A closed list, as with skills, and an empty one give the same text. Past this line a
    // specialist is shown, which under the filter requires a current knowledge item, so its
    // Descricao can be read.
    if (!cdsEspecialista->active() || cdsEspecialista->isEmpty()) return QString::fromUtf8("Nenhum Conhecimento Especialita Encontrado");
    return QString::fromUtf8("Conhecimento Especialista de \"%1\":").arg(cdsGenerico->fieldByName(QStringLiteral("Descricao")).asString());
}

void TdmPlanoCarreira::abreExperiencias() {
    // This class does not react to scrolling in cdsPlano, so this list, the trainings and the
    // education must be opened again when the current level changes.
    abreComParametro(cdsExperiencia, QStringLiteral("Plano"), nivelAtual() > 0 ? nivelAtual() : -1);
}

void TdmPlanoCarreira::abreTreinamentos() {
    abreComParametro(cdsTreinamento, QStringLiteral("Plano"), nivelAtual() > 0 ? nivelAtual() : -1);
}

void TdmPlanoCarreira::abreInstrucoes() {
    abreComParametro(cdsInstrucao, QStringLiteral("Plano"), nivelAtual() > 0 ? nivelAtual() : -1);
}

bool TdmPlanoCarreira::excluiFuncao() {
    const int funcao = funcaoAtual();
    // The DELETE is limited by both position and function, so both must be known.
    if (funcao <= 0 || tituloID_ <= 0) return false;
    if (!confirma(QString::fromUtf8("Tem certeza que deseja remover o vínculo do Cargo com a Função selecionada?"))) return false;
    // Every level of the position; the chosen responsibilities and items go with each link.
    sessao_.conexao->execute(QStringLiteral("DELETE FROM TituloAreaAtividade WHERE TituloID = :T AND AreaAtividadeID = :A"),
                             {{QStringLiteral("T"), tituloID_}, {QStringLiteral("A"), funcao}});
    // Only the functions are read again. The responsibility, knowledge and specialist lists keep
    // the rows of the removed link until they are reopened.
    cdsFuncao->refresh();
    return true;
}

// Shared removal for the level's detail lists. The SQL must use :id, filled from the field named
// in chave, and :P, the current level, which confines the deletion to that level.
void TdmPlanoCarreira::removeLinha(ClientDataSet* ds, const QString& pergunta, const QString& sql, const QString& chave) {
    if (!ds->active() || ds->isEmpty()) return;
    // Read before the question, so the row asked about is the one deleted even if the current row
    // moves meanwhile.
    const int id = ds->fieldByName(chave).asInteger();
    if (!confirma(pergunta)) return;
    sessao_.conexao->execute(sql, {{QStringLiteral("id"), id}, {QStringLiteral("P"), nivelAtual()}});
    ds->refresh();
}

bool TdmPlanoCarreira::excluiExperiencia() {
    // removeLinha returns nothing, so success is read from the row count: 3 rows before and 2
    // after gives true, while a refused question leaves 3 and gives false.
    const int antes = cdsExperiencia->active() ? cdsExperiencia->recordCount() : 0;
    // Deletes by experience and level, not by the link's own key, so repeated links of the level
    // to the same experience go together.
    removeLinha(
        cdsExperiencia, ui::textoExclusao(QString::fromUtf8("o critério selecionado")),
        QStringLiteral("DELETE FROM TituloPlanoCarreiraBE WHERE TituloPlanoCarreiraID = :P AND BaseExperienciaID = :id"),
        QStringLiteral("BaseExperienciaID"));
    return cdsExperiencia->active() && cdsExperiencia->recordCount() < antes;
}

bool TdmPlanoCarreira::excluiTreinamento() {
    const int antes = cdsTreinamento->active() ? cdsTreinamento->recordCount() : 0;
    // Here the link's own key selects the row, so exactly one link goes and the training itself is
    // untouched.
    removeLinha(cdsTreinamento, QString::fromUtf8("Deseja mesmo remover esse treinamento?"),
                QStringLiteral("DELETE FROM TituloPlanoCarreiraTreinamento WHERE TituloPlanoCarreiraTreinamentoID = :id "
                               "AND TituloPlanoCarreiraID = :P"),
                QStringLiteral("TituloPlanoCarreiraTreinamentoID"));
    return cdsTreinamento->active() && cdsTreinamento->recordCount() < antes;
}

bool TdmPlanoCarreira::excluiInstrucao() {
    const int antes = cdsInstrucao->active() ? cdsInstrucao->recordCount() : 0;
    // Removes the level's link to the education category by its own key; the Categoria row
    // remains.
    removeLinha(cdsInstrucao, QString::fromUtf8("Deseja mesmo excluir o Grau de instrução selecionado?"),
                QStringLiteral("DELETE FROM TituloPlanoCarreiraInstrucao WHERE TituloPlanoCarreiraInstrucaoID = :id "
                               "AND TituloPlanoCarreiraID = :P"),
                QStringLiteral("TituloPlanoCarreiraInstrucaoID"));
    return cdsInstrucao->active() && cdsInstrucao->recordCount() < antes;
}

// ---- salary survey ----------------------------------------------------------------------------------

QString TdmPlanoCarreira::consultaPesquisa() {
    // The survey rows are read once and kept while this object lives, even across positions and
    // fechaTudo. Later consultations compute from this copy.
    if (!linhasPesquisa_) linhasPesquisa_ = leLinhasPesquisa(*sessao_.conexao, sessao_.EmpresaID);
    QString referencia;
    // A position without a template has tituloIDPai_ 0, and the reference stays empty. Otherwise
    // the first row with the same template supplies it and the search stops.
    if (tituloIDPai_ > 0)
        for (const LinhaPesquisa& l : *linhasPesquisa_)
            if (l.TituloIDPai == tituloIDPai_) {
                referencia = l.Pesquisa;
                break;
            }
    // Closing and creating the dataset anew empties it, so results of an earlier consultation do
    // not mix with these.
    cdsPesquisa->close();
    cdsPesquisa->createDataSet();
    cdsPesquisa->disableControls();
    // Rows are appended in the order calculaResultadoPesquisa returns them; nothing is sorted
    // here.
    for (const ResultadoPesquisa& r : calculaResultadoPesquisa(*linhasPesquisa_, tituloIDPai_)) {
        cdsPesquisa->append();
        cdsPesquisa->fieldByName(QStringLiteral("Ordem")).setValue(r.Ordem);
        cdsPesquisa->fieldByName(QStringLiteral("Titulo")).setValue(r.Titulo);
        cdsPesquisa->fieldByName(QStringLiteral("SalarioInicio")).setValue(r.SalarioInicio);
        cdsPesquisa->fieldByName(QStringLiteral("SalarioFim")).setValue(r.SalarioFim);
        cdsPesquisa->fieldByName(QStringLiteral("SalarioInicioH")).setValue(r.SalarioInicioH);
        cdsPesquisa->fieldByName(QStringLiteral("SalarioFimH")).setValue(r.SalarioFimH);
        cdsPesquisa->post();
    }
    // Appending leaves the last row current, so the cursor returns to the top before the controls
    // are enabled again.
    cdsPesquisa->first();
    cdsPesquisa->enableControls();
    return referencia;
}

} // namespace talvane::profiles
