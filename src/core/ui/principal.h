#pragma once
// What other windows ask of the main window, without knowing it: the main
// window implements this interface and registers itself for the life of the
// process (janelaPrincipal() is null before it exists, after it is gone, and
// in tests that run windows on their own).

namespace talvane::ui {

class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;

    // Reads the dashboard's employee counters again (after the employee
    // record changed people).
    virtual void AtualizarInformacoesColaboradores() = 0;
    // Reads the dashboard's vacation counters again (after the vacation
    // management window closed).
    virtual void AtualizarPainelFerias() {}
    // Reads the dashboard's stock counters again (after the stock window closed).
    virtual void AtualizarPainelEstoque() {}
    // Reads the dashboard's team counters again (after a window that creates,
    // deletes or staffs teams closed).
    virtual void AtualizarPainelEquipes() {}
    // Creates the standard exam types the company lacks and reads the exam
    // types again (after the exam-type register closed).
    virtual void GarantirExameAdmissional() {}
    // Reads the shared position lookup again (after the occupations window closed).
    virtual void AtualizarCargos() {}
};

// The registered main window, or null.
JanelaPrincipal* janelaPrincipal();
// Registers `janela` (null clears the registration).
void defineJanelaPrincipal(JanelaPrincipal* janela);

} // namespace talvane::ui
