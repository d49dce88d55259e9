/*
 * Keeps one employment row of a person in cached datasets, together with its probation periods and
 * the person's position and career level, and writes them back in one transaction. abre comes
 * first: it sets the two IDs, loads the rows and takes the snapshots later used to detect changes.
 * While the user edits, dataset events propose the vacation start, refilter the career levels and
 * check rows before they are posted. grava posts the caches, asks its questions, writes with its
 * own SQL and then marks the cached changes as stored.
 */
#include "people/admissao/udmAdmissaoRescisao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/escrita.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "leave/ferias/ferias.h"

namespace talvane {

using namespace talvane::data;

namespace {

// Key column and also the parameter name in the employment and period queries, so abre opens both
// with it; gravaLinha uses it to keep the key out of the written columns.
const QString kID = QStringLiteral("ColaboradorAdmissaoRescisaoID");

Field& campo(ClientDataSet* ds, const char* nome) { return ds->fieldByName(QString::fromLatin1(nome)); }

// Two values of a field compared as the database would hold them.
bool iguais(const QVariant& a, const QVariant& b) {
    // An invalid QVariant and a null one both count as empty, so clearing a field that was already
    // empty is no change. Empty against 0 is a change.
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb;
    return a == b;
}

} // namespace

// Creates the datasets and wires their events; the parameter values are supplied later, in abre.
// The handlers can therefore run while some of the datasets are still closed, which is why methods
// such as filtraPlanos and numeroPeriodo test active() first.
TdmAdmissaoRescisao::TdmAdmissaoRescisao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmAdmissaoRescisao"));
    SqlConnection* c = sessao_.conexao;
    cdsAdmissaoRescisao = CriaDataSet(this, QStringLiteral("cdsAdmissaoRescisao"),
                                      QStringLiteral("SELECT * FROM ColaboradorAdmissaoRescisao "
                                                     "WHERE ColaboradorAdmissaoRescisaoID = :ColaboradorAdmissaoRescisaoID"),
                                      c);
    cdsAdmissaoRescisao->beforePost.liga(this, [this](ClientDataSet& ds) { checaLinha(ds); });
    // A new admission date proposes the vacation-count start.
    connect(cdsAdmissaoRescisao, &ClientDataSet::recordChanged, this, [this] {
        // The signal does not say which field changed, so the last seen date picks out real
        // changes of DataAdmissao. It is stored before admissaoAlterada runs because that method
        // writes to the same row: a signal raised by that write stops at the comparison.
        if (!cdsAdmissaoRescisao->isEditing()) return;
        const QVariant v = cdsAdmissaoRescisao->fieldValue(QStringLiteral("DataAdmissao"));
        if (iguais(v, admissaoVista_)) return;
        admissaoVista_ = v;
        admissaoAlterada();
    });

    cdsColaborador = CriaDataSet(this, QStringLiteral("cdsColaborador"),
                                 QStringLiteral("SELECT ColaboradorID, Nome, TituloID, TituloPlanoCarreiraID FROM Colaborador "
                                                "WHERE ColaboradorID = :ColaboradorID"),
                                 c);
    // Same technique for the position: the levels are refiltered when TituloID differs from the
    // last one seen, not on each change of the person's row.
    connect(cdsColaborador, &ClientDataSet::recordChanged, this, [this] {
        const QVariant v = cdsColaborador->fieldValue(QStringLiteral("TituloID"));
        if (iguais(v, tituloVisto_)) return;
        tituloVisto_ = v;
        filtraPlanos();
    });

    cdsTitulo = CriaDataSet(this, QStringLiteral("cdsTitulo"),
                            QStringLiteral("SELECT TituloID, Titulo FROM Titulo WHERE EmpresaID = :EmpresaID "
                                           "AND (Ocultar IS NULL OR Ocultar = FALSE) ORDER BY Titulo COLLATE PTBR"),
                            c);
    cdsTitulo->setReadOnly(true);
    // Ordem DESC puts the highest level first. filtraPlanos and escolhePrimeiroNivel rely on this
    // when they take the first row; the ID settles ties.
    cdsPlanoCarreira = CriaDataSet(
        this, QStringLiteral("cdsPlanoCarreira"),
        QStringLiteral("SELECT tpc.TituloPlanoCarreiraID, tpc.TituloID, tpc.Titulo, tpc.Ordem, tpc.SalarioInicio, "
                       "tpc.SalarioFim FROM TituloPlanoCarreira tpc JOIN Titulo t ON t.TituloID = tpc.TituloID "
                       "WHERE t.EmpresaID = :EmpresaID ORDER BY tpc.Ordem DESC, tpc.TituloPlanoCarreiraID"),
        c);
    cdsPlanoCarreira->setReadOnly(true);

    cdsExperiencia = CriaDataSet(this, QStringLiteral("cdsExperiencia"),
                                 QStringLiteral("SELECT CARExperienciaID, ColaboradorAdmissaoRescisaoID, DataInicio, DataTermino "
                                                "FROM ColaboradorAdmissaoRescisaoExp "
                                                "WHERE ColaboradorAdmissaoRescisaoID = :ColaboradorAdmissaoRescisaoID "
                                                "ORDER BY DataInicio, CARExperienciaID"),
                                 c);
    // Periodo exists in the cache alone and is worked out from the dates, so it has no column in
    // the INSERT of gravaPeriodos.
    cdsExperiencia->addCalculatedField(QStringLiteral("Periodo"), FieldType::Integer);
    cdsExperiencia->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("Periodo")).setValue(numeroPeriodo(ds.fieldByName(QStringLiteral("DataInicio")).asDate()));
    });
    // In an admission not yet saved there is no key to give, so the link stays null; gravaPeriodos
    // writes the key returned by the INSERT instead of this field.
    cdsExperiencia->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(kID).setValue(AdmissaoRescisaoID > 0 ? QVariant(AdmissaoRescisaoID) : QVariant());
    });
    cdsExperiencia->beforePost.liga(this, [this](ClientDataSet& ds) { checaPeriodo(ds); });
    // The ORDER BY of the query sorts just the rows as loaded. This index, switched on in abre,
    // also keeps periods added later in order of their start.
    IndexDefinition porInicio;
    porInicio.name = QStringLiteral("porInicio");
    porInicio.fields = QStringList{QStringLiteral("DataInicio")};
    cdsExperiencia->addIndex(porInicio);
}

TdmAdmissaoRescisao::~TdmAdmissaoRescisao() { disconnect(); }

// Throws instead of handing out a null, so callers can use the reference without a test. fecha
// looks at the session's pointer directly, since closing without a connection is no error.
SqlConnection& TdmAdmissaoRescisao::conexao() const {
    if (!sessao_.conexao) throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
    return *sessao_.conexao;
}

// ---- opening ------------------------------------------------------------------------------------

void TdmAdmissaoRescisao::abre(int colaboradorID, int admissaoRescisaoID) {
    // Both IDs are set before any dataset opens, because the handlers and the queries read them.
    // An ID of zero or less, such as -1, becomes 0 and stands for a new admission.
    ColaboradorID = colaboradorID;
    AdmissaoRescisaoID = admissaoRescisaoID > 0 ? admissaoRescisaoID : 0;
    SqlConnection& c = conexao();

    tituloVisto_ = QVariant();
    AbreDataSetComParametro(QStringLiteral("ColaboradorID"), ColaboradorID, nullptr, cdsColaborador);
    if (cdsColaborador->isEmpty()) throw DatabaseError(QStringLiteral("Colaborador não encontrado."));
    // The position and level as stored. gravaColaborador compares against these two values to
    // decide which columns to update, so they must be read before any filter or user edit can
    // touch the row.
    tituloAoAbrir_ = cdsColaborador->fieldValue(QStringLiteral("TituloID"));
    planoAoAbrir_ = cdsColaborador->fieldValue(QStringLiteral("TituloPlanoCarreiraID"));
    tituloVisto_ = tituloAoAbrir_;

    // For a new admission this opens with key 0: the result supplies the fields, and the row
    // itself comes from append below.
    AbreDataSetComParametro(kID, AdmissaoRescisaoID, nullptr, cdsAdmissaoRescisao);
    TemReajuste = false;
    if (novo()) {
        cdsAdmissaoRescisao->append();
        campo(cdsAdmissaoRescisao, "ColaboradorID").setValue(ColaboradorID);
        campo(cdsAdmissaoRescisao, "EmpresaID").setValue(sessao_.EmpresaID);
        campo(cdsAdmissaoRescisao, "ValorDemissao").setValue(0.0);
    } else {
        if (cdsAdmissaoRescisao->isEmpty())
            throw DatabaseError(QStringLiteral("A admissão selecionada não foi encontrada."));
        // Without permission to write, the row stays out of edit mode and its values are shown
        // exactly as stored.
        if (alteravel()) {
            cdsAdmissaoRescisao->edit();
            // Turning a null into 0 counts as a change, so the next save of this row includes
            // ValorDemissao in its UPDATE.
            if (campo(cdsAdmissaoRescisao, "ValorDemissao").isNull())
                campo(cdsAdmissaoRescisao, "ValorDemissao").setValue(0.0);
        }
        // Salary adjustments tied to this admission lock position and level. filtraPlanos,
        // escolhePrimeiroNivel and grava all test the flag, so it must be known before
        // filtraPlanos is called below.
        TemReajuste = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste WHERE ColaboradorID = :c "
                                              "AND ColaboradorAdmissaoRescisaoID = :a"),
                               {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("a"), AdmissaoRescisaoID}})
                          .toInt() > 0;
    }
    // The loaded date counts as already seen, so from here a different date is needed to trigger a
    // new proposal.
    admissaoVista_ = cdsAdmissaoRescisao->fieldValue(QStringLiteral("DataAdmissao"));
    // An empty transport-voucher choice is stored as not chosen.
    if (alteravel() && !campo(cdsAdmissaoRescisao, "TemValeTransporte").asBoolean()) {
        campo(cdsAdmissaoRescisao, "TemValeTransporte").setValue(false);
        // DescontaVTFolha may not stay true without TemValeTransporte; checaLinha applies the same
        // rule again at each post.
        campo(cdsAdmissaoRescisao, "DescontaVTFolha").setValue(false);
    }
    AbreDataSetComParametro(kID, AdmissaoRescisaoID, nullptr, cdsExperiencia);
    cdsExperiencia->setIndexName(QStringLiteral("porInicio"));

    // Both lists open before the filter is set, because filtraPlanos returns without doing
    // anything while the level list is closed.
    AbreDataSetEmpresa(cdsTitulo, sessao_.EmpresaID);
    AbreDataSetEmpresa(cdsPlanoCarreira, sessao_.EmpresaID);
    // Opening chooses no level: the person keeps the one stored (or none).
    filtraPlanos(false);

    const Field& inicio = campo(cdsAdmissaoRescisao, "DataInicioFerias");
    // kSemInicioFerias marks that no start was stored. grava uses this to tell a start given for
    // the first time from one that was moved.
    DtInicioFerias = inicio.isNull() ? people::kSemInicioFerias : inicio.asDate();
    QtdFeriasComSaida = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c "
                                                "AND DataSaida IS NOT NULL"),
                                 {{QStringLiteral("c"), ColaboradorID}})
                            .toInt();
    // The rows are now held in the datasets, so the connection is not kept open while the user
    // edits; grava calls ensureOpen before its transaction.
    c.close();
}

// Asked afresh at each call and not kept in a field, so the answer follows the write permission of
// the moment even while a row is open.
bool TdmAdmissaoRescisao::alteravel() const { return !cdsAdmissaoRescisao->readOnly() && EscritaPermitida::agora(); }

// Drops whatever was not saved: a pending edit is cancelled before its dataset closes. The
// position and level lists are not closed here.
void TdmAdmissaoRescisao::fecha() {
    for (ClientDataSet* ds : {cdsAdmissaoRescisao, cdsColaborador, cdsExperiencia}) {
        if (ds->isEditing()) ds->cancel();
        ds->close();
    }
    if (sessao_.conexao) sessao_.conexao->close();
}

// ---- the vacation-count start ---------------------------------------------------------------------

void TdmAdmissaoRescisao::admissaoAlterada() {
    // Proposes a start only where there is none, so a value loaded or typed is not overwritten. A
    // proposal already made also stays when the admission date changes again. The reference date
    // comes from the server, not from the local clock.
    if (!cdsAdmissaoRescisao->isEditing()) return;
    Field& inicio = campo(cdsAdmissaoRescisao, "DataInicioFerias");
    const Field& admissao = campo(cdsAdmissaoRescisao, "DataAdmissao");
    if (!inicio.isNull() || admissao.isNull()) return;
    const QDate proposta = people::inicioFeriasPadrao(admissao.asDate(), dataHoraServidor(conexao()));
    if (proposta.isValid()) inicio.setAsDate(proposta);
}

// ---- checks before the row is posted ------------------------------------------------------------------

void TdmAdmissaoRescisao::checaLinha(ClientDataSet& ds) {
    using people::Recusa;
    // The user and time are stamped when the row has no user yet; later edits by someone else keep
    // the first ones.
    if (ds.fieldByName(QStringLiteral("UsuarioID")).isNull()) {
        ds.fieldByName(QStringLiteral("UsuarioID")).setValue(sessao_.UsuarioID);
        ds.fieldByName(QStringLiteral("DataHoraRegistro")).setAsDateTime(QDateTime::currentDateTime());
    }
    const Field& admissao = ds.fieldByName(QStringLiteral("DataAdmissao"));
    // The order matters: the termination check below compares against this date, so empty and
    // invalid dates are refused first. The code counts on recusa not returning.
    if (admissao.isNull()) people::recusa(aoRecusar, {people::msg::kAdmissaoVazia, QStringLiteral("DataAdmissao")});
    if (!admissao.asDate().isValid())
        people::recusa(aoRecusar, {people::msg::kAdmissaoInvalida, QStringLiteral("DataAdmissao")});
    const Field& rescisao = ds.fieldByName(QStringLiteral("DataRescisao"));
    // The termination must fall strictly after the admission: with an admission on 10 March, 10
    // March is refused and 11 March passes. An empty date means the employment is still open and
    // skips the check.
    if (!rescisao.isNull() && rescisao.asDate() <= admissao.asDate())
        people::recusa(aoRecusar, {people::msg::kRescisaoAntes, QStringLiteral("DataRescisao")});
    if (ds.fieldByName(QStringLiteral("Tipo")).asString().trimmed().isEmpty())
        people::recusa(aoRecusar, {people::msg::kTipoVazio, QStringLiteral("Tipo")});
    if (ds.fieldByName(QStringLiteral("DataInicioFerias")).isNull())
        people::recusa(aoRecusar, {people::msg::kInicioFeriasVazio, QStringLiteral("DataInicioFerias")});
    if (!ds.fieldByName(QStringLiteral("TemValeTransporte")).asBoolean())
        ds.fieldByName(QStringLiteral("DescontaVTFolha")).setValue(false);
}

// ---- probation periods ----------------------------------------------------------------------------

int TdmAdmissaoRescisao::numeroPeriodo(const QDate& inicio) const {
    // The number comes from the date, not from the place in the list. With an admission on 1
    // March, a period starting that day is 1 and one starting on 15 April is 2. The isValid test
    // keeps an empty start from matching an empty admission date and being numbered 1.
    const QDate admissao = cdsAdmissaoRescisao->active()
                               ? cdsAdmissaoRescisao->fieldByName(QStringLiteral("DataAdmissao")).asDate()
                               : QDate();
    return inicio.isValid() && inicio == admissao ? 1 : 2;
}

void TdmAdmissaoRescisao::checaPeriodo(ClientDataSet& ds) {
    // The two-period limit applies to insertions alone. Inserting a third row gives recordCount 3
    // and outros 2, which is refused; editing one of two existing rows gives outros 1 and goes on
    // to the date checks.
    const bool inserindo = ds.state() == DataSetState::Insert;
    // The periods other than the one being posted (which the list counts).
    const int outros = ds.recordCount() - 1;
    if (inserindo && outros >= 2)
        people::recusa(aoRecusar, {people::msg::kPorLei, QString(), QStringLiteral("Atenção")});
    const Field& inicio = ds.fieldByName(QStringLiteral("DataInicio"));
    if (inicio.isNull()) people::recusa(aoRecusar, {people::msg::kInicioPeriodo, QStringLiteral("DataInicio"), QStringLiteral("Atenção")});
    if (ds.fieldByName(QStringLiteral("DataTermino")).isNull())
        people::recusa(aoRecusar, {people::msg::kTerminoPeriodo, QStringLiteral("DataTermino"), QStringLiteral("Atenção")});
    // A lone period has to begin on the admission date. Once another period exists, the start is
    // not compared with it.
    if (outros == 0 && inicio.asDate() != campo(cdsAdmissaoRescisao, "DataAdmissao").asDate())
        people::recusa(aoRecusar, {people::msg::kPrimeiroPeriodo, QStringLiteral("DataInicio"), QStringLiteral("Atenção")});
}

void TdmAdmissaoRescisao::GeraPeriodosExperiencia(int n) {
    const QString atencao = QStringLiteral("Atenção");
    // The periods stored (a new one being typed is no period yet). A refusal
    // or a "Não" leaves a period being typed on screen; it goes only once
    // the generated periods take its place.
    const int periodos0 = cdsExperiencia->recordCount() - (cdsExperiencia->state() == DataSetState::Insert ? 1 : 0);
    // Generation starts from an empty list. Two periods already reach the limit; a single one has
    // to be removed by the user first. With one stored and another being typed, the count is 2 - 1
    // = 1, so the second refusal applies.
    if (periodos0 >= 2) people::recusa(aoRecusar, {people::msg::kPorLei, QString(), atencao});
    if (periodos0 == 1) people::recusa(aoRecusar, {people::msg::kRemovaPeriodo, QString(), atencao});
    const Field& admissao = campo(cdsAdmissaoRescisao, "DataAdmissao");
    if (admissao.isNull()) people::recusa(aoRecusar, {people::msg::kSemAdmissao, QStringLiteral("DataAdmissao"), atencao});
    const auto periodos = people::periodosExperiencia(admissao.asDate(), n);
    // Abort leaves here before the list is touched, so a "Não" costs the user nothing.
    if (!pergunta(people::perguntaPeriodosExperiencia(n, periodos))) throw Abort();
    // The row being typed has to go before the first append, or checaPeriodo would count it along
    // with the generated periods.
    if (cdsExperiencia->isEditing()) cdsExperiencia->cancel();
    // Each post passes through checaPeriodo: the first has outros 0 and must start on the
    // admission date, the second has outros 1. This order is therefore required. The rows reach
    // the database later, through gravaPeriodos.
    for (const people::PeriodoExperiencia& p : {periodos.first, periodos.second}) {
        cdsExperiencia->append();
        campo(cdsExperiencia, "DataInicio").setAsDate(p.inicio);
        campo(cdsExperiencia, "DataTermino").setAsDate(p.termino);
        cdsExperiencia->post();
    }
    cdsExperiencia->first();
}

// ---- position and career level -------------------------------------------------------------------------

void TdmAdmissaoRescisao::filtraPlanos(bool escolheNivel) {
    // A change of the person's row can call this before the level list is open, so it returns
    // quietly until both datasets are ready.
    if (!cdsPlanoCarreira->active() || !cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    const Field& titulo = campo(cdsColaborador, "TituloID");
    // No position becomes -1, which matches no positive key, so the list ends up empty instead of
    // showing the levels of every position.
    const int tituloID = titulo.isNull() ? -1 : titulo.asInteger();
    const int iTitulo = campo(cdsPlanoCarreira, "TituloID").index();
    // The predicate is kept by the dataset and outlives this call, hence the captures by value.
    // The field index is looked up once, outside, because the test runs row by row.
    cdsPlanoCarreira->setFilterPredicate(
        [iTitulo, tituloID](ClientDataSet& ds) { return ds.field(iTitulo)->asInteger() == tituloID; });
    cdsPlanoCarreira->setFiltered(true);
    // The filter is set before this exit on purpose: with adjustments the list still follows the
    // position, but the person's level is not changed.
    if (TemReajuste) return;   // position and level stay as they are
    Field& plano = campo(cdsColaborador, "TituloPlanoCarreiraID");
    if (cdsPlanoCarreira->isEmpty()) {
        // A position without levels cannot keep a level. The null test avoids putting the person's
        // row in edit mode when there is nothing to clear.
        if (!plano.isNull() && alteravel()) {
            if (!cdsColaborador->isEditing()) cdsColaborador->edit();
            plano.clear();
        }
        return;
    }
    // The person's level when it belongs to the position, else the highest.
    if (!plano.isNull() && cdsPlanoCarreira->locate(QStringLiteral("TituloPlanoCarreiraID"), plano.asInteger())) return;
    cdsPlanoCarreira->first();
    // With false the list cursor moves to the highest level but the person's row is left alone, so
    // merely opening the screen creates no change to save.
    if (escolheNivel) escolhePrimeiroNivel();
}

void TdmAdmissaoRescisao::escolhePrimeiroNivel() {
    // Keeps a level that belongs to the position and otherwise takes the first row, the highest.
    // It needs the filter of filtraPlanos in place: on an unfiltered list the first row could
    // belong to another position.
    if (TemReajuste || !posicaoTemPlanos() || !cdsColaborador->active() || cdsColaborador->isEmpty()) return;
    Field& plano = campo(cdsColaborador, "TituloPlanoCarreiraID");
    if (!plano.isNull() && cdsPlanoCarreira->locate(QStringLiteral("TituloPlanoCarreiraID"), plano.asInteger())) return;
    cdsPlanoCarreira->first();
    if (!cdsColaborador->isEditing()) cdsColaborador->edit();
    plano.setValue(campo(cdsPlanoCarreira, "TituloPlanoCarreiraID").asInteger());
}

// The list is filtered by position, so this answers for the person's current position, not for the
// whole company.
bool TdmAdmissaoRescisao::posicaoTemPlanos() const {
    return cdsPlanoCarreira->active() && !cdsPlanoCarreira->isEmpty();
}

// Gives the salary range and title of the person's level; callers pass null for what they do not
// need. On false the outputs are untouched, which includes a level that is not among those of the
// current position. Although const, it moves the cursor of the level list through locate.
bool TdmAdmissaoRescisao::faixaPlano(double* inicio, double* fim, QString* titulo) const {
    if (!posicaoTemPlanos() || !cdsColaborador->active()) return false;
    const Field& plano = campo(cdsColaborador, "TituloPlanoCarreiraID");
    if (plano.isNull() || !cdsPlanoCarreira->locate(QStringLiteral("TituloPlanoCarreiraID"), plano.asInteger())) return false;
    if (inicio) *inicio = campo(cdsPlanoCarreira, "SalarioInicio").asFloat();
    if (fim) *fim = campo(cdsPlanoCarreira, "SalarioFim").asFloat();
    if (titulo) *titulo = campo(cdsPlanoCarreira, "Titulo").asString();
    return true;
}

bool TdmAdmissaoRescisao::salarioNoInicioDoPlano(const QString& salarioDigitado) const {
    double inicio = 0;
    if (!faixaPlano(&inicio, nullptr, nullptr)) return false;
    // The stored start is formatted as text first, so both sides go through the same conversion
    // and a typed amount is not compared with a raw double.
    return people::valorParaComparar(salarioDigitado) == people::valorParaComparar(people::formataValor(inicio));
}

// ---- termination cost --------------------------------------------------------------------------------------

int TdmAdmissaoRescisao::folhaRescisaoID() const {
    // 0 means no termination payroll: either the admission is not saved yet or MIN found no row
    // and returned null. With several, the lowest ID is taken.
    if (novo()) return 0;
    const QVariant v = conexao().scalar(
        QStringLiteral("SELECT MIN(FolhaPagamentoID) FROM FolhaPagamento WHERE ColaboradorID = :c "
                       "AND ColaboradorAdmissaoRescisaoID = :a AND Demissao = TRUE"),
        {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("a"), AdmissaoRescisaoID}});
    return v.isNull() ? 0 : v.toInt();
}

double TdmAdmissaoRescisao::somaCustoRescisao() const {
    if (novo()) return 0;
    return conexao()
        .scalar(QStringLiteral("SELECT SUM(COALESCE(AvisoPrevio, 0) + COALESCE(MultaFGTS, 0) + COALESCE(FeriasProporcional, 0) "
                               "+ COALESCE(DecimoTerceiroProporcional, 0) + COALESCE(Multa, 0) + COALESCE(OutrosEncargos, 0)) "
                               "FROM FolhaPagamento WHERE ColaboradorAdmissaoRescisaoID = :a AND Demissao = TRUE"),
                {{QStringLiteral("a"), AdmissaoRescisaoID}})
        .toDouble();
}

void TdmAdmissaoRescisao::AtualizaCustoRescisao() {
    if (!cdsAdmissaoRescisao->active() || campo(cdsAdmissaoRescisao, "DataRescisao").isNull()) return;
    const double soma = somaCustoRescisao();
    Field& valor = campo(cdsAdmissaoRescisao, "ValorDemissao");
    // A sum of 0 means there is nothing to copy, so a typed value survives: 1500 replaces 1200,
    // but 0 leaves 1200 in place. An equal value does not open an edit. The new value stays in the
    // cache until the row is saved.
    if (soma > 0 && soma != valor.asFloat() && alteravel()) {
        if (!cdsAdmissaoRescisao->isEditing()) cdsAdmissaoRescisao->edit();
        valor.setValue(soma);
    }
}

// ---- saving --------------------------------------------------------------------------------------------------

bool TdmAdmissaoRescisao::temFeriasGozadas(const QDate& hoje) const {
    // A period counts as taken when it has DataSaida or a booking that starts up to and including
    // hoje; a booking starting tomorrow does not count.
    return conexao()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias cf WHERE cf.ColaboradorID = :c AND "
                                      "(cf.DataSaida IS NOT NULL OR EXISTS (SELECT 1 FROM ColaboradorFeriasGozo g "
                                      "WHERE g.ColaboradorFeriasID = cf.ColaboradorFeriasID AND g.PeriodoGozoInicio <= :h))"),
                       {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("h"), hoje}})
               .toInt() > 0;
}

// A "Não" to the teams question returns Desistiu and to the other questions Parado. In both cases
// the database is unchanged, but the edits are already posted to the caches and will be part of
// the next call.
TdmAdmissaoRescisao::Resultado TdmAdmissaoRescisao::grava(bool incluirPlano, bool planoHabilitado) {
    const QString atencao = QStringLiteral("Atenção");
    GravaSeEditando(cdsAdmissaoRescisao);
    GravaSeEditando(cdsExperiencia);

    // ---- every question first; nothing is written before the last answer ----
    const bool demissao = !campo(cdsAdmissaoRescisao, "DataRescisao").isNull();
    if (demissao) {
        // The callback is optional and may change the row, so the row is posted again before
        // TipoDemissao is read.
        if (aoPedirTipoDemissao) aoPedirTipoDemissao();
        GravaSeEditando(cdsAdmissaoRescisao);
        if (campo(cdsAdmissaoRescisao, "TipoDemissao").asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {people::msg::kTipoDemissao, QStringLiteral("TipoDemissao")});
        if (!pergunta(people::msg::kEquipes)) return Resultado::Desistiu;
    }
    // With adjustments the salary, position and level are locked: nothing to check about them.
    const bool comPlano = incluirPlano && posicaoTemPlanos() && !TemReajuste;
    if (comPlano) {
        double inicio = 0, fim = 0;
        QString titulo;
        if (!faixaPlano(&inicio, &fim, &titulo)) {
            // A missing level blocks the save when planoHabilitado is true; otherwise the save
            // continues without a salary check.
            if (planoHabilitado)
                people::recusa(aoRecusar, {people::msg::kPlanoObrigatorio, QStringLiteral("TituloPlanoCarreiraID"), atencao});
        } else {
            const double salario = campo(cdsAdmissaoRescisao, "Salario").asFloat();
            auto faixa = [&](const char* onde) {
                return QStringLiteral("O salário informado é %1 da tabela do Plano de Carreira \"%2\".\n\n"
                                      "Tem certeza que deseja continuar?")
                    .arg(QString::fromLatin1(onde), titulo);
            };
            // The limits belong to the range: with 2000 to 3000, both 2000 and 3000 pass without a
            // question, 1999.99 asks about "abaixo" and 3000.01 about "acima".
            if (salario < inicio) {
                if (!pergunta(faixa("abaixo"))) return Resultado::Parado;
            } else if (salario > fim) {
                if (!pergunta(faixa("acima"))) return Resultado::Parado;
            }
        }
    }
    // When levels do not apply to this save, a level left on the person is removed. With
    // adjustments it is locked and stays.
    if (!comPlano && !TemReajuste && !campo(cdsColaborador, "TituloPlanoCarreiraID").isNull()) {
        if (!cdsColaborador->isEditing()) cdsColaborador->edit();
        campo(cdsColaborador, "TituloPlanoCarreiraID").clear();
    }
    GravaSeEditando(cdsColaborador);

    SqlConnection& c = conexao();
    const QDate hoje = dataHoraServidor(c).date();
    const Field& inicioFerias = campo(cdsAdmissaoRescisao, "DataInicioFerias");
    // Counting restarts when a stored admission had a start at opening and it now differs: 1 March
    // changed to 10 March restarts, while an empty start filled with 10 March does not.
    const bool reiniciaFerias =
        !novo() && DtInicioFerias != people::kSemInicioFerias && inicioFerias.asDate() != DtInicioFerias;
    if (reiniciaFerias) {
        // Restarting deletes the person's vacation periods further down, so vacations already
        // taken refuse it before the question is even asked.
        if (temFeriasGozadas(hoje))
            people::recusa(aoRecusar, {people::msg::kFeriasGozadas, QStringLiteral("DataInicioFerias"), atencao});
        if (!pergunta(people::msg::kAlteraFerias)) return Resultado::Parado;
    }

    // ---- one transaction --------------------------------------------------------
    c.ensureOpen();
    // From here to commit the steps stand or fall together. A refusal or error inside the write
    // methods leaves before commit is reached.
    Transaction t(c);
    if (demissao) {
        passo(QStringLiteral("equipes"));
        c.execute(QStringLiteral("DELETE FROM EquipeMembro WHERE ColaboradorID = :c"), {{QStringLiteral("c"), ColaboradorID}});
    }
    passo(QStringLiteral("admissao"));
    // The employment row goes first because a new admission gets its key here, and the periods
    // need it.
    const int chave = gravaLinha();
    passo(QStringLiteral("experiencia"));
    gravaPeriodos(chave);
    passo(QStringLiteral("colaborador"));
    gravaColaborador();
    passo(QStringLiteral("ferias"));
    // The person's periods go with their planned bookings; the generation
    // builds them again from the new counting start.
    if (reiniciaFerias)
        c.execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{QStringLiteral("c"), ColaboradorID}});
    // Every save generates the person's periods: an admission, a counting
    // start given or changed, a termination set, moved or taken back all
    // change which periods follow. Only this person's rows are read.
    leave::prcAtualizaFeriasColaboradores(c, sessao_.EmpresaID, {ColaboradorID}, hoje);
    t.commit();

    // What the caches hold is now what the database holds.
    AdmissaoRescisaoID = chave;
    // Done after the commit, so a failed save keeps its recorded changes for another try. Merging
    // makes the current values the old ones, and with the key and snapshots renewed a second save
    // writes only what changes from now on.
    for (ClientDataSet* ds : {cdsAdmissaoRescisao, cdsExperiencia, cdsColaborador}) ds->mergeChangeLog();
    tituloAoAbrir_ = cdsColaborador->fieldValue(QStringLiteral("TituloID"));
    planoAoAbrir_ = cdsColaborador->fieldValue(QStringLiteral("TituloPlanoCarreiraID"));
    DtInicioFerias = inicioFerias.isNull() ? people::kSemInicioFerias : inicioFerias.asDate();
    c.close();
    return demissao ? Resultado::Demitido : Resultado::Gravado;
}

int TdmAdmissaoRescisao::gravaLinha() {
    SqlConnection& c = conexao();
    ClientDataSet& ds = *cdsAdmissaoRescisao;
    QStringList colunas;
    QVariantMap valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field* f = ds.field(i);
        // Calculated fields have no column, and the key is not written: the database assigns it on
        // insert and the UPDATE uses it in its WHERE.
        if (!f->isData() || f->fieldName().compare(kID, Qt::CaseInsensitive) == 0) continue;
        // An insert leaves out empty fields, so the table's defaults can apply. An update carries
        // just the changed columns and so does not overwrite what someone else stored in the
        // others.
        if (novo() ? f->isNull() : iguais(f->value(), f->oldValue())) continue;
        colunas << f->fieldName();
        valores.insert(f->fieldName(), f->value());
    }
    if (novo()) {
        // The person's row is locked first, so two users admitting the same
        // person one after the other see each other's admission.
        c.execute(QStringLiteral("UPDATE Colaborador SET TituloID = TituloID WHERE ColaboradorID = :c"),
                  {{QStringLiteral("c"), ColaboradorID}});
        // Counted after the lock on purpose: before it, two sessions could both find 0 open
        // admissions and both insert.
        const int abertas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao "
                                                    "WHERE ColaboradorID = :c AND DataRescisao IS NULL"),
                                     {{QStringLiteral("c"), ColaboradorID}})
                                .toInt();
        if (abertas > 0) people::recusa(aoRecusar, {people::msg::kAdmissaoAberta, QString(), QStringLiteral("Atenção")});
        QStringList marcas;
        // The column names double as parameter names. Values are bound by name, so it does not
        // matter that the map is sorted differently from the column list.
        for (const QString& col : colunas) marcas << QLatin1Char(':') + col;
        SqlQuery q(&c, QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (%1) VALUES (%2)")
                           .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
        q.exec();
        const int chave = int(q.lastInsertId());
        // Without a key the periods could not be linked to the admission, so the save stops before
        // commit.
        if (chave <= 0) throw DatabaseError(QStringLiteral("A admissão não foi gravada: o banco de dados não devolveu sua chave."));
        return chave;
    }
    if (!colunas.isEmpty()) {
        QStringList sets;
        for (const QString& col : colunas) sets << col + QStringLiteral(" = :") + col;
        SqlQuery q(&c, QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET %1 WHERE ColaboradorAdmissaoRescisaoID = :IDChave")
                           .arg(sets.join(QStringLiteral(", "))));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
        // The key has a parameter name of its own, apart from those built from the column names.
        // An UPDATE that touches no row is taken to mean that the admission is gone.
        q.bind(QStringLiteral("IDChave"), AdmissaoRescisaoID);
        if (q.exec() == 0) throw DatabaseError(QStringLiteral("A admissão foi excluída por outro usuário."));
    }
    return AdmissaoRescisaoID;
}

void TdmAdmissaoRescisao::gravaPeriodos(int chave) {
    SqlConnection& c = conexao();
    ClientDataSet& ds = *cdsExperiencia;
    // novo() is still true here for a first save, because AdmissaoRescisaoID is set after the
    // commit. A new admission therefore inserts its list without deleting, and a stored one with
    // no changes is left alone.
    if (!novo() && ds.changeCount() == 0) return;
    // The row's periods become the ones in the list.
    if (!novo())
        c.execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisaoExp WHERE ColaboradorAdmissaoRescisaoID = :a"),
                  {{QStringLiteral("a"), chave}});
    const QString sql = QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio, "
                                       "DataTermino) VALUES (:a, :i, :t)");
    // Reads by row number, without moving the cursor the user sees. After the DELETE above, each
    // period is inserted as a new row, so CARExperienciaID values do not survive a change of the
    // list.
    for (int r = 0; r < ds.recordCount(); ++r) {
        const int iInicio = ds.fieldByName(QStringLiteral("DataInicio")).index();
        const int iTermino = ds.fieldByName(QStringLiteral("DataTermino")).index();
        c.execute(sql, {{QStringLiteral("a"), chave}, {QStringLiteral("i"), ds.valueAt(r, iInicio)},
                        {QStringLiteral("t"), ds.valueAt(r, iTermino)}});
    }
}

void TdmAdmissaoRescisao::gravaColaborador() {
    const QVariant titulo = cdsColaborador->fieldValue(QStringLiteral("TituloID"));
    const QVariant plano = cdsColaborador->fieldValue(QStringLiteral("TituloPlanoCarreiraID"));
    QStringList sets;
    QVariantMap p{{QStringLiteral("c"), ColaboradorID}};
    // Just the columns that differ from the snapshots are written. An emptied value is bound as a
    // null of integer type, so the driver still knows the type of the parameter.
    if (!iguais(titulo, tituloAoAbrir_)) {
        sets << QStringLiteral("TituloID = :t");
        p.insert(QStringLiteral("t"), titulo.isNull() ? QVariant(QMetaType(QMetaType::Int)) : titulo);
    }
    if (!iguais(plano, planoAoAbrir_)) {
        sets << QStringLiteral("TituloPlanoCarreiraID = :p");
        p.insert(QStringLiteral("p"), plano.isNull() ? QVariant(QMetaType(QMetaType::Int)) : plano);
    }
    // With neither column changed there is no SET list to build, and the person's row is not
    // touched.
    if (sets.isEmpty()) return;
    conexao().execute(QStringLiteral("UPDATE Colaborador SET %1 WHERE ColaboradorID = :c").arg(sets.join(QStringLiteral(", "))),
                      p);
}

} // namespace talvane
