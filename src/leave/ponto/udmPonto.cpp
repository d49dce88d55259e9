/*
 * Sets up the datasets behind the time clock's dialogs, one QObject per dialog, each owning its
 * datasets as their parent. Some datasets are queries, which need their parameters set before they
 * open; others are in-memory tables whose columns are added before createDataSet and whose rows
 * are appended afterwards. Only TdmAtualizaRegistroPonto writes back to the database; the others
 * hold lists, previews or rows to mark.
 */
#include "leave/ponto/udmPonto.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/ponto/consultasPonto.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "leave/ponto/rotinasPonto.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

// ---- punch update ----------------------------------------------------------------------

TdmAtualizaRegistroPonto::TdmAtualizaRegistroPonto(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmAtualizaRegistroPonto"));
    // Created before cdsPontos because the look-up field below takes its pointer.
    cdsMotivos = leave::conjunto(this, sessao, QStringLiteral("cdsMotivos"), leave::consultas::motivosPonto());
    cdsMotivos->setReadOnly(true);

    cdsPontos = leave::conjunto(this, sessao, QStringLiteral("cdsPontos"), leave::consultas::pontosDoDia());
    // Names the table and key that edits are written to, so each changed row is matched to its
    // punch by ColaboradorPontoID.
    cdsPontos->setUpdateTable(QStringLiteral("ColaboradorPonto"));
    cdsPontos->setKeyFields(QStringLiteral("ColaboradorPontoID"));
    // Motivo is not stored: it shows the Titulo of the cdsMotivos row whose id equals the punch's
    // MotivoRelogioPontoID, so picking another reason changes that id.
    cdsPontos->addLookupField(QStringLiteral("Motivo"), FieldType::String, QStringLiteral("MotivoRelogioPontoID"), cdsMotivos,
                              QStringLiteral("MotivoRelogioPontoID"), QStringLiteral("Titulo"), 25);
    // Rows come from the clock only.
    cdsPontos->beforeInsert.liga(this, [](ClientDataSet&) { throw data::Abort(); });
}

TdmAtualizaRegistroPonto::~TdmAtualizaRegistroPonto() = default;

// The reasons are opened before the punches, so the Motivo look-up has rows to resolve against
// when the punches arrive.
void TdmAtualizaRegistroPonto::abre(int ColaboradorID, const QDate& dia) {
    cdsMotivos->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsMotivos->open();
    cdsPontos->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsPontos->setParam(QStringLiteral("Data"), dia);
    cdsPontos->open();
    // Set after opening, when the field can be reached by name. It keeps a correction from moving
    // a punch to another day; time and reason stay editable.
    cdsPontos->fieldByName(QStringLiteral("Data")).readOnly = true;
}

void TdmAtualizaRegistroPonto::grava() {
    // Settles the row still being edited first, so that its values are among the changes applied
    // on the next line.
    cdsPontos->checkBrowseMode();
    cdsPontos->applyUpdatesOrAbort(0);
}

// ---- reversal --------------------------------------------------------------------------

TdmEstornarPontos::TdmEstornarPontos(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEstornarPontos"));
    // An in-memory table, since its rows come from fn_DataPontos and not from a query of its own.
    // Data holds the label for display; Mes and Ano keep the numbers, so a reversal need not parse
    // the text.
    cdsMeses = new ClientDataSet(this, QStringLiteral("cdsMeses"));
    cdsMeses->addField(QStringLiteral("Data"), FieldType::String, 73);
    cdsMeses->addField(QStringLiteral("Mes"), FieldType::Integer);
    cdsMeses->addField(QStringLiteral("Ano"), FieldType::Integer);
    cdsMeses->createDataSet();
}

// Appends without emptying the table, so it expects to run once on a new object; a second call
// would list the months twice.
void TdmEstornarPontos::carrega() {
    for (const leave::MesPontos& m : leave::fn_DataPontos(sessao_, sessao_.EmpresaID)) {
        cdsMeses->append();
        cdsMeses->fieldByName(QStringLiteral("Data")).setValue(m.Data);
        cdsMeses->fieldByName(QStringLiteral("Mes")).setValue(m.Mes);
        cdsMeses->fieldByName(QStringLiteral("Ano")).setValue(m.Ano);
        cdsMeses->post();
    }
    // Appending leaves the cursor on the last month, so it is moved back to the oldest.
    cdsMeses->first();
}

// ---- employee import -------------------------------------------------------------------

const QString TdmImportarColaboradores::kCodigo = QStringLiteral("icalcCodigoPonto");
// The column names are constants so that code filling or reading the preview uses the same
// spelling as the constructor that creates the columns.
const QString TdmImportarColaboradores::kNome = QStringLiteral("icalcNome");
const QString TdmImportarColaboradores::kNomeTalentos = QStringLiteral("icalcNomeTalentos");
const QString TdmImportarColaboradores::kId = QStringLiteral("icalcColaboradorID");
const QString TdmImportarColaboradores::kStatus = QStringLiteral("icalcStatus");

TdmImportarColaboradores::TdmImportarColaboradores(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmImportarColaboradores"));
    // The constructor only lays out the preview's columns. kId can hold the ColaboradorID a line
    // is tied to, beside the name from the file and the name on record.
    cdsImportados = new ClientDataSet(this, QStringLiteral("cdsImportados"));
    cdsImportados->addField(kCodigo, FieldType::String, 15);
    cdsImportados->addField(kNome, FieldType::String, 50);
    cdsImportados->addField(kNomeTalentos, FieldType::String, 50);
    cdsImportados->addField(kId, FieldType::Integer);
    cdsImportados->addField(kStatus, FieldType::Boolean);
    cdsImportados->createDataSet();

    // Prepared here but left closed: the query needs EmpresaID, which abreColaboradores supplies.
    cdsColaboradores = leave::conjunto(this, sessao, QStringLiteral("cdsColaboradores"),
                                       leave::consultas::colaboradoresAdmitidosComFilial());
    cdsColaboradores->setReadOnly(true);
}

void TdmImportarColaboradores::abreColaboradores() {
    cdsColaboradores->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaboradores->open();
}

// ---- punch import ----------------------------------------------------------------------

TdmImportarHorarios::TdmImportarHorarios(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmImportarHorarios"));
    // This class takes no Sessao because it only holds a preview in memory and never touches the
    // database. Horario is text, unlike Data, so the column accepts whatever string is put there,
    // up to 25 characters, without converting it to a time.
    cdsHorarios = new ClientDataSet(this, QStringLiteral("cdsHorarios"));
    cdsHorarios->addField(QStringLiteral("Nome"), FieldType::String, 50);
    cdsHorarios->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsHorarios->addField(QStringLiteral("Data"), FieldType::Date);
    cdsHorarios->addField(QStringLiteral("Horario"), FieldType::String, 25);
    cdsHorarios->addField(QStringLiteral("Linha"), FieldType::Integer);
    cdsHorarios->createDataSet();
}

// ---- monthly time sheet ----------------------------------------------------------------

TdmRelatorioFolhaPontoMensal::TdmRelatorioFolhaPontoMensal(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioFolhaPontoMensal"));
    // Branches and employees are separate in-memory tables. The link between them is the value:
    // EmpresaIDFilial in cdsColaboradores corresponds to EmpresaID in cdsFilial.
    cdsFilial = new ClientDataSet(this, QStringLiteral("cdsFilial"));
    cdsFilial->addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsFilial->addField(QStringLiteral("RazaoSocial"), FieldType::String, 100);
    cdsFilial->addField(QStringLiteral("NomeFantasia"), FieldType::String, 100);
    cdsFilial->createDataSet();

    cdsColaboradores = new ClientDataSet(this, QStringLiteral("cdsColaboradores"));
    cdsColaboradores->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaboradores->addField(QStringLiteral("Nome"), FieldType::String, 100);
    cdsColaboradores->addField(QStringLiteral("EmpresaIDFilial"), FieldType::Integer);
    cdsColaboradores->addField(QStringLiteral("CTPS"), FieldType::String, 40);
    cdsColaboradores->addField(QStringLiteral("DataAdmissao"), FieldType::Date);
    cdsColaboradores->addField(QStringLiteral("Titulo"), FieldType::String, 100);
    // The mark is an ordinary Boolean column under the shared name kMarca, so ticking an employee
    // changes only this table and not the database.
    cdsColaboradores->addField(leave::kMarca, FieldType::Boolean);
    cdsColaboradores->createDataSet();
}

void TdmRelatorioFolhaPontoMensal::carregaFiliais() {
    data::SqlQuery qf = leave::consulta(sessao_, leave::consultas::empresaEFiliais(), {{QStringLiteral("E"), sessao_.EmpresaID}});
    // One helper appends both the fixed row and the queried ones, so they always fill the same
    // three columns.
    auto filial = [this](const QVariant& id, const QString& razao, const QString& fantasia) {
        cdsFilial->append();
        cdsFilial->fieldByName(QStringLiteral("EmpresaID")).setValue(id);
        cdsFilial->fieldByName(QStringLiteral("RazaoSocial")).setValue(razao);
        cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).setValue(fantasia);
        cdsFilial->post();
    };
    // The row with id 0 stands for all branches and goes in before the loop, which puts it at the
    // top. Code that filters by branch must treat 0 as "no filter" and not as a company id.
    filial(0, QStringLiteral("Todos"), QStringLiteral("Todos"));
    // Values are read by position, so the query must keep the order id, RazaoSocial, NomeFantasia.
    for (; !qf.eof(); qf.next()) filial(qf.value(0), qf.value(1).toString(), qf.value(2).toString());
}

void TdmRelatorioFolhaPontoMensal::carregaColaboradores() {
    // The rows are fetched in full before the controls are disabled, so a failing query leaves the
    // bound grid as it was.
    const std::vector<leave::LinhaFolhaPonto> linhas = leave::colaboradoresFolhaPonto(sessao_, sessao_.EmpresaID);
    // Bound controls are silenced while rows are appended, otherwise they would follow the cursor
    // through every one of them.
    cdsColaboradores->disableControls();
    for (const leave::LinhaFolhaPonto& l : linhas) {
        cdsColaboradores->append();
        cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).setValue(l.ColaboradorID);
        cdsColaboradores->fieldByName(QStringLiteral("Nome")).setValue(l.Nome);
        cdsColaboradores->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(l.EmpresaIDFilial);
        cdsColaboradores->fieldByName(QStringLiteral("CTPS")).setValue(l.CTPS);
        cdsColaboradores->fieldByName(QStringLiteral("DataAdmissao")).setValue(l.DataAdmissao);
        cdsColaboradores->fieldByName(QStringLiteral("Titulo")).setValue(l.Titulo);
        // Written explicitly so that an employee starts as false and not as null.
        cdsColaboradores->fieldByName(leave::kMarca).setValue(false);
        cdsColaboradores->post();
    }
    // The cursor returns to the top before the controls are enabled again, so the grid wakes up on
    // the first employee.
    cdsColaboradores->first();
    cdsColaboradores->enableControls();
}

} // namespace talvane
