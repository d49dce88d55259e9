#pragma once
// "Relatório de Respostas Tipo Texto": the choice of an evaluation, its
// started campaigns, the groups and the text questions that have text
// answers (a click marks or clears a row) and whether the evaluator is named;
// the report itself is TfrmRelatorioRespostaTexto.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"
#include "evaluation/relatorios/ufrmRelatorioRespostaTexto.h"

#include <QList>
#include <QObject>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRespostaTexto;

class TfrmRespostaTexto : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRespostaTexto(Sessao& sessao, QWidget* AOwner);
    ~TfrmRespostaTexto() override;

private:
    QComboBox* cbAvaliacao;        // "Selecione uma Avaliação"
    // The module's (udmRespostaTexto), which the window binds onto.
    data::ClientDataSet* cdsCampanha;
    data::ClientDataSet* cdsGrupo;
    data::ClientDataSet* cdsQuestao;
    ui::DBGrid* grdCampanha;       // "Selecione as Campanhas"
    ui::DBGrid* grdGrupo;          // "Selecione os Grupos que Serão Considerados"
    ui::DBGrid* grdQuestao;        // "Selecione as Questões do Grupo que serão Consideradas"
    QPushButton* btnTodosCampanha;
    QPushButton* btnNenhumCampanha;
    QPushButton* btnTodosGrupo;
    QPushButton* btnNenhumGrupo;
    QPushButton* btnTodosQuestao;
    QPushButton* btnNenhumQuestao;
    QButtonGroup* rdgExibicao;     // 0 "Mostrar Avaliador", 1 "Não Mostrar Avaliador"
    QRadioButton* rbMostrar;
    QRadioButton* rbNaoMostrar;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // Marks or clears the current row of a list (the click on a row).
    void alterna(data::ClientDataSet* ds);
    // "Selecionar Todos" / "Remover Seleção"; for questions, of every listed group.
    void marcaTodos(data::ClientDataSet* ds, bool marcar);
    // The marked keys of the lists as shown.
    evaluation::EscolhaRespostaTexto escolha();
    // "&Gerar Relatório": true when the report was made.
    bool Gerar();
    // The last report made.
    const report::Document& documento() const { return doc_; }

private:
    void carrega();
    void filtraAvaliacao();
    int avaliacaoAtual() const;

    TdmRespostaTexto* dm_;
    report::Document doc_;
};

} // namespace talvane
