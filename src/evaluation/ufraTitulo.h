#pragma once
// The rows of the question tree of the evaluation window: one TfraTitulo per
// question group ("   1 - Group") and one TfraSubTitulo per question
// ("         1.2 - Question"), with the commands the user's level allows.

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
    QLabel* lblTitulo;
    QAction* actNovo;            // "Inserir Nova Pergunta"
    QAction* actEditar;          // "Editar Grupo de Perguntas"
    QAction* actRemoverGrupo;    // "Remover Grupo de Perguntas"

private:
    TfrmAvaliacaoDesempenho* janela_;
    int ordem_, grupoID_, avaliacaoID_;
};

class TfraSubTitulo : public QFrame {
    Q_OBJECT
public:
    TfraSubTitulo(TfrmAvaliacaoDesempenho* janela, QWidget* parent, int AvaliacaoQuestaoID, int OrdemPai,
                  int AvaliacaoQuestaoTituloID, int AvaliacaoID, const QString& texto);

    int AvaliacaoQuestaoID() const { return questaoID_; }
    QLineEdit* edtQuestao;       // read-only
    QAction* actEditar;          // "Editar Pergunta Selecionada"
    QAction* actRemoverGrupo;    // "Remover Pergunta Selecionada"

private:
    TfrmAvaliacaoDesempenho* janela_;
    int questaoID_, ordemPai_, grupoID_, avaliacaoID_;
};

} // namespace talvane
