#pragma once
// "Adicionar Avaliador Externo": a person without a record in the system who
// evaluates in a campaign, by name and e-mail address (the address may be
// left out when the questionnaire is answered by hand).

#include "core/ui/ufrmBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmAvaliacaoSelecionaAvaliadorExterno : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAvaliacaoSelecionaAvaliadorExterno(Sessao& sessao, QWidget* parent, int AvaliacaoID, int AvaliacaoCampanhaID);

private:
    QLineEdit* edtNome;
    QLineEdit* edtEmail;
    QCheckBox* chkManual;        // "Vou responder o questionário manualmente"
    QPushButton* btnAdicionar;
    QPushButton* btnCancelar;

public:
    int adicionados = 0;

private:
    bool adiciona();
    int avaliacaoID_, campanhaID_;
};

} // namespace talvane
