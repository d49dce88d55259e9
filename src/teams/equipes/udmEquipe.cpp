/*
 * Feeds the team register: sets up the window's own dataset and keeps two in-memory lists and the
 * budgets query beside it. Opening loads the ids of teams with a budget into a set, and the
 * calculated field of each team row looks itself up there instead of querying. The budgets dataset
 * is shared with filtraBudgets, which narrows it to one team.
 */
#include "teams/equipes/udmEquipe.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/equipes/consultasEquipes.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TdmEquipe::TdmEquipe(Sessao& sessao, ClientDataSet* cdsPadrao, QObject* parent)
    : QObject(parent), sessao_(sessao), cdsPadrao_(cdsPadrao) {
    setObjectName(QStringLiteral("dmEquipe"));
    cdsPadrao->setCommandText(teams::consultas::equipes());
    cdsPadrao->setUpdateTable(QStringLiteral("Equipe"));
    cdsPadrao->setKeyFields(QStringLiteral("EquipeID"));
    cdsPadrao->addCalculatedField(QStringLiteral("calcBudget"), FieldType::Boolean);
    cdsPadrao->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int id = ds.fieldByName(QStringLiteral("EquipeID")).asInteger();
        // New rows have no id yet and read as 0, so the lower bound keeps them at false whatever
        // the set holds.
        ds.fieldByName(QStringLiteral("calcBudget")).setValue(id >= 1 && equipesComBudget_.contains(id));
    });
    cdsPadrao->beforePost.liga(this, [this](ClientDataSet& ds) {
        // Trimming comes first, so a name of three spaces is refused just like an empty one.
        if (ds.fieldByName(QStringLiteral("Nome")).asString().trimmed().isEmpty()) {
            data::recusa(aoRecusar, {QStringLiteral("Campo Nome deve ser informado."), QStringLiteral("Nome")});
        }
    });

    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaborador->addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsColaborador->createDataSet();

    cdsEIP = new ClientDataSet(this, QStringLiteral("cdsEIP"));
    cdsEIP->addField(QStringLiteral("EquipeIdealPerfilID"), FieldType::Integer);
    cdsEIP->addField(QStringLiteral("EquipeIdealID"), FieldType::Integer);
    cdsEIP->addField(QStringLiteral("Qtd"), FieldType::Integer);
    cdsEIP->addField(QStringLiteral("icalcQtdEncontrada"), FieldType::String, 10);
    cdsEIP->addField(QStringLiteral("Area"), FieldType::String, 250);
    cdsEIP->createDataSet();

    cdsB = teams::novoDataSet(this, sessao_, QStringLiteral("cdsB"), teams::consultas::budgetsDasEquipes());
    cdsB->setReadOnly(true);
}

TdmEquipe::~TdmEquipe() = default;

void TdmEquipe::abre() {
    // Budgets must be read before the teams are opened, because calcBudget is worked out from the
    // set; with the order turned round, rows would be calculated from the previous company's ids
    // or from none.
    cdsB->close();
    cdsB->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsB->open();
    equipesComBudget_.clear();
    for (cdsB->first(); !cdsB->eof(); cdsB->next())
        equipesComBudget_.insert(cdsB->fieldByName(QStringLiteral("EquipeID")).asInteger());
    cdsPadrao_->close();
    cdsPadrao_->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsPadrao_->open();
}

void TdmEquipe::filtraBudgets(int equipe) {
    // With no team (0 or less) the filter asks for EquipeID=-1, which no real team has, so the
    // list shows empty rather than unfiltered.
    cdsB->setFilter(QStringLiteral("EquipeID=%1").arg(equipe > 0 ? equipe : -1));
    cdsB->setFiltered(true);
}

} // namespace talvane
