#pragma once
// "Banco de Dururodi": the company's candidates (and, on request, its
// employees), their details, CV file, criteria cards and ranking. Shown
// modally (maximised) by the employee record and the registered-CV list,
// frees itself when closed. While it exists frmColaboradoresProcessoSelecao
// points to it.

#include "core/ui/ufrmBase.h"

#include <QVariantMap>

namespace talvane {

class TfrmColaboradoresProcessoSelecao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* owner);
    ~TfrmColaboradoresProcessoSelecao() override;

    // Appends a person to the person list with the given columns (e.g. Nome,
    // idUsuario, Email, Telefone, Celular, Sexo) and posts it under the list's
    // own rules (company, candidate flag, stored at once with its document
    // row), then shows the page "Detalhes" on it. Throws on failure, leaving
    // nothing stored.
    void incluiPessoa(const QVariantMap& campos);
};

// The open candidates window, or null.
extern TfrmColaboradoresProcessoSelecao* frmColaboradoresProcessoSelecao;

} // namespace talvane
