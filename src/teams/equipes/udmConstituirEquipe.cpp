/*
 * Builds the datasets behind the team-building wizard and guards the edits of its needs table.
 * Five read-only datasets take their statements from consultasEquipes; two more, for needs and
 * candidates, live in memory with fields declared here. An edit of a need passes through two
 * handlers: beforeEdit keeps the old values in antesEdicao_, and beforePost has validaNecessidade
 * check the new ones against them and report the change through necessidadeMudou. Both handlers do
 * nothing while regras is off, so rows can then be written without checks.
 */
#include "teams/equipes/udmConstituirEquipe.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/equipes/consultasEquipes.h"
#include "teams/pecas.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using teams::u;

namespace {

ClientDataSet* consulta(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql) {
    auto* ds = teams::novoDataSet(dono, sessao, nome, sql);
    ds->setReadOnly(true);
    return ds;
}

} // namespace

// Every dataset gets this object as its owner. The constructor itself neither binds the parameters
// of the five statements nor opens them, so that is left to the code using them.
TdmConstituirEquipe::TdmConstituirEquipe(Sessao& sessao, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmConstituirEquipe"));
    cdsSemEquipe = consulta(this, sessao, QStringLiteral("cdsSemEquipe"), teams::consultas::participantesSemEquipe());
    cdsEquipe = consulta(this, sessao, QStringLiteral("cdsEquipe"), teams::consultas::equipesPorNome());
    cdsEquipeMembro = consulta(this, sessao, QStringLiteral("cdsEquipeMembro"), teams::consultas::membrosComAnalise());
    cdsTitulo = consulta(this, sessao, QStringLiteral("cdsTitulo"), teams::consultas::cargosDosParticipantes());
    cdsTituloColaborador = consulta(this, sessao, QStringLiteral("cdsTituloColaborador"), teams::consultas::participantesDoCargo());

    // The fields are declared before createDataSet builds the table from them. Area and the two
    // situation fields are read-only.
    cdsTempNecessidades = new ClientDataSet(this, QStringLiteral("cdsTempNecessidades"));
    cdsTempNecessidades->addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer);
    cdsTempNecessidades->addField(QStringLiteral("Area"), FieldType::String, 200)->readOnly = true;
    cdsTempNecessidades->addField(QStringLiteral("Qtd"), FieldType::Integer);
    cdsTempNecessidades->addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer);
    cdsTempNecessidades->addField(QStringLiteral("Prioridade"), FieldType::Integer);
    // The format hides decimals but the value keeps them: going from 70 to 70.4 still shows 70,
    // yet validaNecessidade sees a changed Comp.
    cdsTempNecessidades->addField(QStringLiteral("Comp"), FieldType::Float)->displayFormat = QStringLiteral("0");
    cdsTempNecessidades->addField(QStringLiteral("Situacao"), FieldType::Integer)->readOnly = true;
    cdsTempNecessidades->addField(QStringLiteral("SituacaoSelecionado"), FieldType::Integer)->readOnly = true;
    cdsTempNecessidades->createDataSet();
    cdsTempNecessidades->setIndexFieldNames(QStringLiteral("Prioridade"));
    // The snapshot has to be taken before the edit starts; by beforePost the row already holds the
    // new values.
    cdsTempNecessidades->beforeEdit.liga(this, [this](ClientDataSet& ds) {
        if (regras) antesEdicao_ = ds.currentValues();
    });
    cdsTempNecessidades->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (regras) validaNecessidade(ds);
    });

    // Shares AreaAtividadePerfilIdealID and AreaAtividadeID with the needs table, but has neither
    // edit handlers nor an index.
    cdsTempCandidatos = new ClientDataSet(this, QStringLiteral("cdsTempCandidatos"));
    cdsTempCandidatos->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsTempCandidatos->addField(QStringLiteral("Nome"), FieldType::String, 200);
    cdsTempCandidatos->addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer);
    cdsTempCandidatos->addField(QStringLiteral("Area"), FieldType::String, 200);
    for (const char* o : {"Opcao1", "Opcao2", "Opcao3"})
        cdsTempCandidatos->addField(QString::fromLatin1(o), FieldType::Float)->displayFormat = QStringLiteral("0.00");
    cdsTempCandidatos->addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer);
    cdsTempCandidatos->addField(QStringLiteral("Selecionado"), FieldType::Boolean);
    cdsTempCandidatos->addField(QStringLiteral("Situacao"), FieldType::Integer);
    cdsTempCandidatos->addField(QStringLiteral("SelecionadoParaCor"), FieldType::Boolean);
    cdsTempCandidatos->createDataSet();
}

TdmConstituirEquipe::~TdmConstituirEquipe() = default;

// Runs before the row is posted, so whoever answers necessidadeMudou is called while the edit is
// still pending.
void TdmConstituirEquipe::validaNecessidade(ClientDataSet& ds) {
    // An empty Area stops the post silently; the refusals below hand aoRecusar a message, the
    // field concerned and a title.
    if (ds.fieldByName(QStringLiteral("Area")).asString().isEmpty()) throw data::Abort();
    const int qtd = ds.fieldByName(QStringLiteral("Qtd")).asInteger();
    if (qtd < 1) data::recusa(aoRecusar, {u("Informe uma quantidade válida."), u("Qtd"), u("Atenção")});
    const int prioridade = ds.fieldByName(QStringLiteral("Prioridade")).asInteger();
    const bool mudouPrioridade = antesEdicao_.value(QStringLiteral("Prioridade")).toInt() != prioridade;
    if (mudouPrioridade) {
        const int col = ds.fieldByName(QStringLiteral("Prioridade")).index();
        // recNo counts from 1 and i from 0, so recNo() - 1 is the row being edited: at record 3
        // the loop skips i = 2. Without this the row would clash with itself.
        for (int i = 0; i < ds.recordCount(); ++i)
            if (i != ds.recNo() - 1 && ds.valueAt(i, col).toInt() == prioridade) {
                data::recusa(aoRecusar, {u("Já existe uma necessidade com a prioridade ") + QString::number(prioridade) +
                                             QLatin1Char('.'),
                                         u("Prioridade"), u("Atenção")});
            }
    }
    const int qtdAntes = antesEdicao_.value(QStringLiteral("Qtd")).toInt();
    const bool mudouComp = antesEdicao_.value(QStringLiteral("Comp")).toDouble() != ds.fieldByName(QStringLiteral("Comp")).asFloat();
    // The first argument is the signed change in quantity, 2 to 5 giving 3. The second is also
    // true when only Comp or Prioridade changed, with a first argument of 0.
    if (necessidadeMudou) necessidadeMudou(qtd - qtdAntes, qtd != qtdAntes || mudouComp || mudouPrioridade);
}

} // namespace talvane
