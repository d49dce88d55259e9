#pragma once
// "Cadastro de Análise do Perfil": one profile analysis of a web user (web
// table apr), new or edited. The caller sets the web user (vidUsuario) and,
// for an edit, vEditar = 1 and the analysis chosen (vidApr), and the name
// shown; the window reads the analysis when shown and writes it to the web
// database at once when saved.

#include "recruitment/candidatosweb/aprweb.h"
#include "core/ui/ufrmBase.h"

#include <QVariantMap>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace talvane::recruitment {

class TfrmCandidatoApr : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCandidatoApr(Sessao& sessao, QWidget* AOwner);

    int vidUsuario = 0;
    int vEditar = 0;
    int vidApr = 0;          // the analysis edited
    QString vNome, vSobrenome;

    // The key of the analysis saved (0 until a save succeeded).
    int idSalvo() const { return idSalvo_; }

private:
    QLabel* lblCandidato;
    QPlainTextEdit* mmoResumoGeral;
    QPlainTextEdit* mmoEstiloLideranca;
    QPlainTextEdit* mmoMotivadores;
    QPlainTextEdit* mmoProduzirMelhor;
    QPlainTextEdit* mmoAspectosRisco;
    QGroupBox* gbFatores;
    QSpinBox* edtA;
    QSpinBox* edtC;
    QSpinBox* edtR;
    QSpinBox* edtE;
    QLineEdit* edtDataRealizado;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

public:
    // "&Salvar": checks, asks, writes and closes.
    void btnSalvarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carrega();
    bool carregado_ = false;
    QVariantMap lida_;       // the analysis as read, for an edit
    int idSalvo_ = 0;
};

} // namespace talvane::recruitment
