#pragma once
// The question-group editor of an evaluation: one title. A new group goes
// after the evaluation's last one.

#include "core/ui/ufrmBase.h"

class QPlainTextEdit;
class QPushButton;

namespace talvane {

class TfrmAvaliacaoGrupoPerguntas : public ui::TfrmBase {
    Q_OBJECT
public:
    // `AvaliacaoQuestaoTituloID` below 1: a new group of the evaluation.
    TfrmAvaliacaoGrupoPerguntas(Sessao& sessao, QWidget* parent, int AvaliacaoID, int AvaliacaoQuestaoTituloID);

    int grupoID() const { return grupoID_; }   // the group's key after "&Adicionar"

private:
    QPlainTextEdit* memTitulo;
    QPushButton* btnAdicionar;
    QPushButton* btnCancelar;

private:
    bool grava();
    int avaliacaoID_;
    int grupoID_;
};

} // namespace talvane
