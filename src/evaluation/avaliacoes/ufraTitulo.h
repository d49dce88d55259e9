#pragma once
// A group row of the evaluation window's question tree ("   1 - Group"), with
// the commands the user's level allows; its questions are TfraSubTitulo rows.

#include <QFrame>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace talvane {

class TfrmAvaliacaoDesempenho;

class TfraTitulo : public QFrame {
    Q_OBJECT
public:
    TfraTitulo(TfrmAvaliacaoDesempenho* janela, QWidget* parent, int TituloIndex, int AvaliacaoQuestaoTituloID,
               int AvaliacaoID, const QString& texto);

    int AvaliacaoQuestaoTituloID() const { return grupoID_; }

private:
    QLabel* lblTitulo;
    QAction* actNovo;            // "Inserir Nova Pergunta"
    QAction* actEditar;          // "Editar Grupo de Perguntas"
    QAction* actRemoverGrupo;    // "Remover Grupo de Perguntas"

private:
    TfrmAvaliacaoDesempenho* janela_;
    int ordem_, grupoID_, avaliacaoID_;
};

} // namespace talvane
