#pragma once
// The datasets of "Processo de Seleção" and their defaults: the company's
// recruitment processes (a new one open, from today to today, on the first
// function), the current process's requirements and candidates (with
// calcCurriculo), and the criteria and functions to choose from. The window
// (ufrmProcessoSelecao) binds onto them; a conflict on saving is resolved in
// a dialog over the window.

#include "core/access/sessao.h"

#include <QObject>

class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmProcessoSelecao : public QObject {
    Q_OBJECT
public:
    explicit TdmProcessoSelecao(Sessao& sessao, QWidget* janela);
    ~TdmProcessoSelecao() override;

    data::ClientDataSet *cdsPS, *cdsPSR, *cdsPSC, *cdsCA, *cdsAA;

    // Opens the functions, the criteria and the processes of the session's company.
    void abre();
    // The current process's key; 0 without one.
    int processoAtual() const;

private:
    Sessao& sessao_;
};

} // namespace talvane
