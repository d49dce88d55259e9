#pragma once
// "Adicionar C.H.R ao Plano de Carreira": for one position-function link of a
// career-plan level, which responsibilities, knowledge and skill items and
// specialist items apply. PageIndex is the first tab shown (0 responsibilities,
// 1 knowledge, 2 skills). Shown modally (maximised), freed by its caller:
//
//     TfrmOcupacaoTituloAreaAtividadeCHRAdd frm(sessao, this, sessao.EmpresaID, TituloID, AreaAtividadeID,
//                                                           FamiliaID, TituloPlanoCarreiraID, TituloAreaAtividadeID, aba -
//                                                           1);
//     ui::execModal(&frm);
//
// The lists are read while the window is created; a failure there reaches the
// caller. Every choice is written at once, so "&Fechar" only closes (and keeps
// the layout of the four grids).

#include "core/ui/ufrmBase.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOcupacaoTituloAreaAtividadeCHRAdd;
}

class TfrmOcupacaoTituloAreaAtividadeCHRAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, QWidget* owner, int EmpresaID, int TituloID, int AreaAtividadeID, int FamiliaID, int TituloPlanoCarreiraID,
        int TituloAreaAtividadeID, int PageIndex);
    ~TfrmOcupacaoTituloAreaAtividadeCHRAdd() override;

private:
    profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd* dmCHR;
    data::DataSource* dtsAtividade;
    data::DataSource* dtsGenerico;
    data::DataSource* dtsEspecialista;

    QLabel* lblTitulo;                 // "Configuração C.H.R vínculado à Plano de Carreira"
    QLabel* lblCargo;                  // the position's name (after "Cargo:")
    QLabel* lblPlano;                  // the level's name (after "Plano de Carreira:")
    QLabel* lblFuncao;                 // the function's name (after "Função:")
    QTabWidget* pgcCHR;
    QWidget* tabResponsabilidade;
    QWidget* tabConhecimento;
    QWidget* tabHabilidade;

    // Responsibilities.
    QAction* actSelecionarResp;
    QAction* actRemoverResp;
    QAction* actSelecionarTodasResp;
    QAction* actRemoverTodasResp;
    QAction* actOrdenar;               // opens TfrmOrderResp for the link
    QPushButton* btnResp;              // the toggle: choose or remove, by the current row
    QPushButton* btnTodasResp;
    QPushButton* btnRemoverTodasResp;
    QPushButton* btnOrdenar;
    QCheckBox* chkStatusResp;
    ui::DBGrid* dbgResponsabilidade;

    // Knowledge and skills share the generic actions, whose hints follow the tab.
    QAction* actSelecionarGenerico;
    QAction* actRemoverGenerico;
    QAction* actSelecionarTodosGenerico;
    QAction* actRemoverTodosGenerico;
    QPushButton* btnConhecimento;
    QPushButton* btnTodosConhecimento;
    QPushButton* btnRemoverTodosConhecimento;
    QCheckBox* chkStatusConhecimento;
    ui::DBGrid* dbgConhecimento;
    QPushButton* btnHabilidade;
    QPushButton* btnTodasHabilidade;
    QPushButton* btnRemoverTodasHabilidade;
    QCheckBox* chkStatusHabilidade;
    ui::DBGrid* dbgHabilidade;

    // Specialist items of the current knowledge item.
    QAction* actSelecionarEspecialista;
    QAction* actRemoverEspecialista;
    QGroupBox* gbEspecialista;
    QPushButton* btnEspecialista;
    QCheckBox* chkStatusEspecialista;
    ui::DBGrid* dbgEspecialista;

    QProgressBar* pbProgresso;         // shown while a whole list is chosen or removed
    QPushButton* btnFechar;            // "&Fechar"
public:
    int aba() const;                   // 0 responsibilities, 1 knowledge, 2 skills

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public Q_SLOTS:
    void done(int r) override;

private:
    void mudouAba(int indice);
    void atualizaAcoes();
    void atualizaEspecialista();
    void emMassa(int lista, bool escolher);
    void ajustaAbas();
    void gradesConfig(const QString& comando);

    bool mostrado_ = false;
};

} // namespace talvane
