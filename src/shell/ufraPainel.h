#pragma once
// The dashboard of the main window: nine groups of counters of the signed-in
// company, refreshed after sign-in, on the main window's timer and piecewise
// after some commands. Clicking a picture or a counter opens the matching
// window through the main window's command when the user may use it.

#include <QWidget>

namespace talvane {

class TfrmPrincipal;

class TfraPainel : public QWidget {
    Q_OBJECT
public:
    TfraPainel(TfrmPrincipal* principal, QWidget* parent = nullptr);

    // Every routine below, in the fixed order.
    void AtualizarPainel();
    void AtualizarInformacoesColaboradores();
    void AtualizarPainelAvaliacoes();
    void AtualizarPainelFerias();
    void AtualizarPainelAniversarios();
    void AtualizarPainelEstoque();
    void AtualizarPainelOcorrencias();
    void AtualizarPainelEventos();
    void AtualizarPainelExames();
    void AtualizarPainelEquipes();

private:
    TfrmPrincipal* principal_;
};

} // namespace talvane
