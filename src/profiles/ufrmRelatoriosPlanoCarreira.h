#pragma once
// Where employees stand in their career plans:
// - TfrmRelatorioVencimentoPlanoCarreira ("Relatório de vencimento do plano de
//   carreira"): the career-plan changes whose expiry falls from "Dê:" to "Até:";
// - TfrmRelatorioPlanoCarreiraAvancoSeleciona ("Relatório de Avanço de Plano de
//   Carreira"): chooses a team or employees in a plan and makes the
//   advancement analysis with TfrmRelatorioPlanoCarreiraAvanco, which works
//   while being created and is released at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/avancoPlanoCarreira.h"

#include <QList>
#include <vector>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace talvane {

class TfrmRelatorioVencimentoPlanoCarreira : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioVencimentoPlanoCarreira(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioVencimentoPlanoCarreira() override;

    QDateEdit* dtpDe;              // "Dê:"
    QDateEdit* dtpAte;             // "Até:"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    // The employees with a change expiring in the range; "Nenhum registro
    // encontrado." and false when there is none.
    bool Varifica_Parametros();
    void btnGerarClick();
    const report::Document& documento() const { return documento_; }

private:
    std::vector<profiles::VencimentoPlano> todos_, periodo_;
    report::Document documento_;
};

class TfrmRelatorioPlanoCarreiraAvanco : public ui::TfrmBase {
    Q_OBJECT
public:
    // EquipeID > 0: the team's members and leader; else the people of `ListaColaborador`.
    TfrmRelatorioPlanoCarreiraAvanco(Sessao& sessao, QWidget* AOwner, int EquipeID, const QList<int>& ListaColaborador);
    ~TfrmRelatorioPlanoCarreiraAvanco() override;
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

class TfrmRelatorioPlanoCarreiraAvancoSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioPlanoCarreiraAvancoSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioPlanoCarreiraAvancoSeleciona() override;

    QRadioButton* rbEquipes;       // "Equipes"
    QRadioButton* rbColaboradores; // "Colaboradores"
    QStackedWidget* pgcSelecao;
    QTableWidget* grdEquipes;      // "Líder de Equipe", "Nome", "Qtd. Membros"
    QTableWidget* grdColaboradores;// "Selecionado?", "Nome"; a click toggles the row
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverTodos;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    void btnGerarClick();
    void selecionaTudo(bool marcar);
    QList<int> selecionados() const;
    // The last report made (kept for callers that look at it).
    const report::Document& documento() const { return documento_; }

private:
    void alterna(int linha);
    std::vector<profiles::EquipeAvanco> equipes_;
    std::vector<profiles::PessoaAvanco> pessoas_;
    std::vector<bool> marcados_;
    report::Document documento_;
};

} // namespace talvane
