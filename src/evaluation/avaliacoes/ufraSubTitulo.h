#pragma once
// A question row of the evaluation window's question tree ("         1.2 -
// Question"), with the commands the user's level allows.

#include <QFrame>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace talvane {

class TfrmAvaliacaoDesempenho;

class TfraSubTitulo : public QFrame {
    Q_OBJECT
public:
    TfraSubTitulo(TfrmAvaliacaoDesempenho* janela, QWidget* parent, int AvaliacaoQuestaoID, int OrdemPai,
                  int AvaliacaoQuestaoTituloID, int AvaliacaoID, const QString& texto);

    int AvaliacaoQuestaoID() const { return questaoID_; }

private:
    QLineEdit* edtQuestao;       // read-only
    QAction* actEditar;          // "Editar Pergunta Selecionada"
    QAction* actRemoverGrupo;    // "Remover Pergunta Selecionada"

private:
    TfrmAvaliacaoDesempenho* janela_;
    int questaoID_, ordemPai_, grupoID_, avaliacaoID_;
};

} // namespace talvane
