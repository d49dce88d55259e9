#pragma once
// The meeting's script (GestaoEncontroEncontro.Script, rich text) that the
// script editor (ufrmDesenvolvimentoEquipesEncontrosScript) shows and writes.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmDesenvolvimentoEquipesEncontrosScript : public QObject {
    Q_OBJECT
public:
    explicit TdmDesenvolvimentoEquipesEncontrosScript(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsGEE2;

    void abre(int GestaoEncontroEncontroID);
    // The stored script; empty without a meeting.
    QString script() const;
    // Writes the script: cleared when `apaga`, else replaced by `rtf` unless
    // that is null (unchanged). False when there was nothing to write.
    bool gravaScript(bool apaga, const QString& rtf);
};

} // namespace talvane
