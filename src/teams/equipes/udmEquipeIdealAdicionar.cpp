/*
 * Supplies the ideal team picker with two in-memory lists copied from the team services: the ideal
 * teams and the requirements of one of them. Both fills work alike: controls off, rows appended
 * one by one, change log merged, first row made current, controls on again. The requirements
 * depend on the ideal team passed in, so they are refilled for each choice.
 */
#include "teams/equipes/udmEquipeIdealAdicionar.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "teams/equipes/cadastroequipe.h"
#include "teams/equipes/compatibilidadeequipe.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TdmEquipeIdealAdicionar::TdmEquipeIdealAdicionar(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEquipeIdealAdicionar"));
    cdsEI = new ClientDataSet(this, QStringLiteral("cdsEI"));
    cdsEI->addField(QStringLiteral("EquipeIdealID"), FieldType::Integer);
    cdsEI->addField(QStringLiteral("Titulo"), FieldType::String, 200);
    cdsEI->createDataSet();
    cdsEIP = new ClientDataSet(this, QStringLiteral("cdsEIP"));
    cdsEIP->addField(QStringLiteral("EquipeIdealPerfilID"), FieldType::Integer);
    cdsEIP->addField(QStringLiteral("Qtd"), FieldType::Integer);
    cdsEIP->addField(QStringLiteral("Area"), FieldType::String, 250);
    cdsEIP->createDataSet();
}

void TdmEquipeIdealAdicionar::abreEquipesIdeais() {
    cdsEI->disableControls();
    for (const auto& e : teams::equipesIdeais(sessao_, sessao_.EmpresaID)) {
        cdsEI->append();
        cdsEI->fieldByName(QStringLiteral("EquipeIdealID")).setValue(e.EquipeIdealID);
        cdsEI->fieldByName(QStringLiteral("Titulo")).setValue(e.Titulo);
        cdsEI->post();
    }
    // Merging makes the loaded rows the starting state, so they do not count as changes made by
    // the user.
    cdsEI->mergeChangeLog();
    cdsEI->first();
    cdsEI->enableControls();
}

void TdmEquipeIdealAdicionar::abreRequisitos(int ideal) {
    cdsEIP->disableControls();
    // Rows of the previous ideal team go first; removing the first one until none is left avoids
    // skipping rows as they move up. An id below 1 stops after this, leaving an empty list.
    while (!cdsEIP->isEmpty()) {
        cdsEIP->first();
        cdsEIP->remove();
    }
    if (ideal >= 1) {
        for (const auto& r : teams::leRequisitos(sessao_, sessao_.EmpresaID, ideal)) {
            cdsEIP->append();
            cdsEIP->fieldByName(QStringLiteral("EquipeIdealPerfilID")).setValue(r.EquipeIdealPerfilID);
            cdsEIP->fieldByName(QStringLiteral("Qtd")).setValue(r.Qtd);
            cdsEIP->fieldByName(QStringLiteral("Area")).setValue(r.Area);
            cdsEIP->post();
        }
    }
    cdsEIP->mergeChangeLog();
    cdsEIP->first();
    cdsEIP->enableControls();
}

} // namespace talvane
