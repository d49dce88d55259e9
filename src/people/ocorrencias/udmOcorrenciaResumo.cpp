/*
 * Builds an in-memory table of occurrence counts, with one row per person and one integer column
 * per type, named by the type's position. preparaColunas must run before monta: it reads tipos_
 * and creates the columns, and monta passes that same tipos_ on to get its counts, so both follow
 * one order. monta replaces the rows and localizaNome moves the cursor among them.
 */
#include "people/ocorrencias/udmOcorrenciaResumo.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"

namespace talvane {

using namespace talvane::data;

TdmOcorrenciaResumo::TdmOcorrenciaResumo(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOcorrenciaResumo"));
    cdsResumo = new ClientDataSet(this, QStringLiteral("cdsResumo"));
}

void TdmOcorrenciaResumo::preparaColunas() {
    tipos_ = people::tiposOcorrencia(sessao_);
    cdsResumo->close();
    cdsResumo->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsResumo->addField(QStringLiteral("Nome"), FieldType::String, people::kTamanhoNomeResumo);
    // Counts are numbers, so a title click sorts them by value.
    for (int i = 0; i < int(tipos_.size()); ++i) cdsResumo->addField(QString::number(i + 1), FieldType::Integer);
    cdsResumo->createDataSet();
}

void TdmOcorrenciaResumo::monta(const QDate& de, const QDate& ate, int FilialID, int EquipeID) {
    const auto linhas = people::montaResumo(sessao_, tipos_, de, ate, FilialID, EquipeID);
    cdsResumo->disableControls();
    // The destructor enables the controls again even if filling the rows throws.
    struct Reativa {
        ClientDataSet* ds;
        ~Reativa() { ds->enableControls(); }
    } reativa{cdsResumo};
    // Drops any chosen sorting, so the rows keep the order montaResumo gave them.
    cdsResumo->setIndexName(QString());
    cdsResumo->createDataSet(); // empty, same columns
    for (const people::LinhaResumo& l : linhas) {
        cdsResumo->append();
        cdsResumo->fieldByName(QStringLiteral("ColaboradorID")).setValue(l.colaboradorID);
        cdsResumo->fieldByName(QStringLiteral("Nome")).setValue(l.nome);
        // contagens[0] goes to column "1" and contagens[2] to column "3".
        for (int i = 0; i < l.contagens.size(); ++i) cdsResumo->fieldByName(QString::number(i + 1)).setValue(l.contagens[i]);
        cdsResumo->post();
    }
    // Folds the appended rows into the base data, so loaded counts do not stand as pending edits.
    cdsResumo->mergeChangeLog();
    cdsResumo->first();
}

void TdmOcorrenciaResumo::localizaNome(const QString& texto) {
    const int atual = cdsResumo->recNo();
    for (cdsResumo->first(); !cdsResumo->eof(); cdsResumo->next())
        if (cdsResumo->fieldByName(QStringLiteral("Nome")).asString().startsWith(texto, Qt::CaseInsensitive)) return;
    if (atual > 0) cdsResumo->setRecNo(atual);
}

} // namespace talvane
