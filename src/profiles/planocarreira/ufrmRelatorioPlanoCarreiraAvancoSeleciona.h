#pragma once
// "Relatório de Avanço de Plano de Carreira": chooses a team or employees in
// a plan and makes the advancement analysis (TfrmRelatorioPlanoCarreiraAvanco).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"

#include <QList>
#include <vector>

class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace talvane {

class TfrmRelatorioPlanoCarreiraAvancoSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioPlanoCarreiraAvancoSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioPlanoCarreiraAvancoSeleciona() override;

private:
    QRadioButton* rbEquipes;       // "Equipes"
    QRadioButton* rbColaboradores; // "Colaboradores"
    QStackedWidget* pgcSelecao;
    QTableWidget* grdEquipes;      // "Líder de Equipe", "Nome", "Qtd. Membros"
    QTableWidget* grdColaboradores;// "Selecionado?", "Nome"; a click toggles the row
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverTodos;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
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
