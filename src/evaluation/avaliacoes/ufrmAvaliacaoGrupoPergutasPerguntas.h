#pragma once
// The question editor: the text, the answer type, the answer format and the
// minimum option the company expects, whether an answer is required and
// whether the acceptance total is computed. The type decides what the other
// controls allow (evaluation::regraTipoResposta).

#include "core/ui/ufrmBase.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmAvaliacaoGrupoPergutasPerguntas : public ui::TfrmBase {
    Q_OBJECT
public:
    // `AvaliacaoQuestaoID` 0: a new question of the group.
    TfrmAvaliacaoGrupoPergutasPerguntas(Sessao& sessao, QWidget* parent, int AvaliacaoQuestaoID,
                                        int AvaliacaoQuestaoTituloID);

    int questaoID() const { return questaoID_; }
    QString tipo() const;          // 'U', 'M', 'S' or 'L' as chosen
    void setTipo(const QString& tipo);

private:
    QLineEdit* edtQuestao;
    QButtonGroup* rdgTipoResposta;            // "Tipo de Resposta:" U, M, S, L
    QRadioButton* rbTipo[4];
    QComboBox* cbxFormato;                    // "Formato de Resposta:"
    QComboBox* cbxMinimo;                     // "Nota mínima esperado pela empresa:"
    QCheckBox* chkObrigatorio;                // "Resposta Obrigatória?"
    QCheckBox* chkCalcularAceitacao;          // "Calcular Total de Aceitação"
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

private:
    void carregaFormatos();
    void carregaOpcoes();
    void tipoMudou();
    void aplicaHabilitacao();
    bool grava();
    int questaoID_;
    int grupoID_;
};

} // namespace talvane
