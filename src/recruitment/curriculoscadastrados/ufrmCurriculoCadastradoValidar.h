#pragma once
// "Configurações de Validação de Curriculum Vitae": the company's marks on one
// web CV (validated, favourite) and its notes. "&Salvar" writes them to the
// web database while the row still holds what was read, and closes.

#include "core/ui/ufrmBase.h"

#include <QVariantMap>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace talvane::recruitment {

class TfrmCurriculoCadastradoValidar : public ui::TfrmBase {
    Q_OBJECT
public:
    // Reads the web user's marks; a failure is shown and leaves `carregado()` false.
    TfrmCurriculoCadastradoValidar(Sessao& sessao, QWidget* owner, int idUsuario);
    ~TfrmCurriculoCadastradoValidar() override;

    bool carregado() const { return !lida_.isEmpty(); }

    int vidUsuario = 0;

private:
    QSlider* tbVal;             // 0 "Não Validado", 1 "Validado"
    QSlider* tbFav;             // 0 "Não Favorito", 1 "Favorito"
    QPlainTextEdit* mmoObs;     // "Observações:"
    QPushButton* btnSalvar;     // "&Salvar"
    QPushButton* btnCancelar;   // "&Cancelar"
public:
    // "&Salvar": stores the marks and closes; an error is shown and the dialog stays.
    bool btnSalvarClick();

private:
    QVariantMap lida_;
};

} // namespace talvane::recruitment
