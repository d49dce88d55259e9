/*
 * Loads, starts, checks and saves a single ColaboradorDependente row held in a client dataset.
 * abre() comes first and leaves the row ready for typing; grava() then posts it, which runs the
 * name check, and applies it to the database.
 */
#include "people/dependentes/udmDependente.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"

#include <cmath>

namespace talvane {

using namespace talvane::data;

TdmDependente::TdmDependente(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmDependente"));
    cdsDependente = new ClientDataSet(this, QStringLiteral("cdsDependente"));
    cdsDependente->setConnection(sessao_.conexao);
    cdsDependente->setCommandText(QStringLiteral(
        "SELECT * FROM ColaboradorDependente WHERE ColaboradorDependenteID = :ColaboradorDependenteID"));
    // aoRecusar is read when a post happens, so the dialog can assign it after construction.
    cdsDependente->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Nome")).asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {QStringLiteral("Campo Nome deve ser informado."), QStringLiteral("Nome")});
    });
}

TdmDependente::~TdmDependente() = default;

void TdmDependente::abre(int ColaboradorDependenteID, int ColaboradorID) {
    cdsDependente->close();
    cdsDependente->setParam(QStringLiteral("ColaboradorDependenteID"), ColaboradorDependenteID);
    cdsDependente->open();
    // The query is opened even for id 0, because append() needs an open dataset.
    if (ColaboradorDependenteID <= 0 || cdsDependente->isEmpty()) {
        cdsDependente->append();
        cdsDependente->fieldByName(QStringLiteral("ColaboradorID")).setValue(ColaboradorID);
        cdsDependente->fieldByName(QStringLiteral("flag_PagaPensao")).setValue(false);
    } else if (!cdsDependente->readOnly()) {
        cdsDependente->edit();   // a user who may only consult sees the row as it is
    }
}

// Dots count as thousands separators and are dropped before the comma becomes the decimal point:
// "R$ 1.234,50" gives 1234.5, while "12.5" gives 125.
std::optional<double> TdmDependente::valorPensao(const QString& digitado) {
    QString t = digitado.trimmed();
    if (t.startsWith(QStringLiteral("R$"))) t = t.mid(2).trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = true;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || v < 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool TdmDependente::grava() {
    if (cdsDependente->isEditing()) cdsDependente->post();
    cdsDependente->applyUpdatesOrAbort(-1);
    // Changes still pending after the apply mean the row was not saved.
    if (cdsDependente->changeCount() > 0) return false;
    if (sessao_.conexao) sessao_.conexao->close();
    return true;
}

void TdmDependente::fecha() {
    cdsDependente->close();
    if (sessao_.conexao) sessao_.conexao->close();
}

} // namespace talvane
