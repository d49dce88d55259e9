#pragma once
// "Cadastro de Experiência": adds experiences to the company's experience base
// (BaseExperienciaID 0 or less; "Criar várias" keeps the window open for the
// next one) or changes one (its id). Enter in the experience box saves.

#include "core/ui/ufrmBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace talvane {

namespace profiles {
// Opens a window from its centre, growing to its size in `ms` milliseconds.
void animaAbertura(QWidget* janela, int ms);
}

class TfrmCadastroExperiencia : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCadastroExperiencia(Sessao& sessao, QWidget* owner, int BaseExperienciaID);
    ~TfrmCadastroExperiencia() override;

private:
    QLineEdit* edtExperiencia;
    QPlainTextEdit* mmoObservacoes;
    QCheckBox* chkCriarVarias;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;
    QLabel* lblStatus;
    QTimer* tmrStatus;                  // clears lblStatus after 3000 ms
public:
    int BaseExperienciaID() const { return id_; }
    // The experiences created while the window was open.
    int criadas() const { return criadas_; }

    // "&Salvar": true when the experience was written.
    bool Salvar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int id_;
    int criadas_ = 0;
    bool mostrado_ = false;
};

} // namespace talvane
