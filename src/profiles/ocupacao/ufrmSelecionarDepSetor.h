#pragma once
// The departments picker of the occupations window (its other dialogs:
// TfrmReporte, TfrmRevisaoCargo, TFrmExibeRelacao). Takes the session first,
// is shown modally and freed by its caller.

#include "core/ui/ufrmBase.h"

#include <functional>

class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOcupacao;
class TdmSelecionarDepSetor;
}

// "Seleção do departamento/setor": the company's teams that are not yet
// departments of the position; a click marks a team; "&Confirmar" links the
// marked teams (one transaction) and closes.
class TfrmSelecionarDepSetor : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmSelecionarDepSetor(Sessao& sessao, QWidget* owner, const QString& Cargo, int TituloID);
    ~TfrmSelecionarDepSetor() override;

    // Opens the register of teams ("Adicionar equipe"); set by the shell.
    // While it is empty the button is disabled.
    static std::function<void(QWidget* dono, Sessao& sessao)> abreCadastroEquipe;

private:
    data::ClientDataSet* cdsEquipe;   // the module's (udmSelecionarDepSetor): EquipeID, Nome, icalcSelecionado
    ui::DBGrid* dbgEquipe;
    QLabel* lblCargo;
    QPushButton* btnAdicionarEquipe;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    void carrega();
    // Inserts one EquipeTitulo row per marked team; the number inserted.
    int confirma();

private:
    profiles::TdmSelecionarDepSetor* dm_;
};

} // namespace talvane
