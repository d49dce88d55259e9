#pragma once
// "Cadastro de Equipe": the company's teams with their leader and members,
// the average compatibility of the members, the ideal team linked to the team
// with the check of how many members meet each of its requirements, the
// team's budgets and the vacation report of its members. Member, leader and
// link changes reach the database at once; the team itself follows the
// record cycle of the base window.
//
// Openers may position the window on a team before showing it:
//
//     QPointer<TfrmEquipe> f = new TfrmEquipe(sessao, this);
//     f->mostraEquipe(id);
//     ui::execModal(f);
//
// The open register is found with ui::janelaAberta<TfrmEquipe>().

#include "teams/equipes/compatibilidadeequipe.h"

#include "core/ui/ufrmCadPadraoSimples.h"

#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace talvane {

class TdmEquipe;

class TfrmEquipe : public TfrmCadSimples {
    Q_OBJECT
public:
    TfrmEquipe(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmEquipe() override;

private:
    // Lists (cdsPadrao is the company's teams by name, with calcBudget); the
    // module's datasets (udmEquipe), which the window binds onto.
    data::ClientDataSet* cdsColaborador;   // leader candidates of the current team
    data::ClientDataSet* cdsEIP;           // requirement rows of the linked ideal team, with icalcQtdEncontrada
    data::ClientDataSet* cdsB;             // the company's budgets of teams, filtered to the current team
    data::DataSource* dtsEIP;
    data::DataSource* dtsB;

    QLineEdit* edtNome;
    QPlainTextEdit* mmoDescricao;
    QComboBox* dblkLider;
    QToolButton* spdRemoverLider;
    QLabel* lblMedia;
    QTabWidget* pgcDetalhe;                // "Listagem de Membros", "Equipe Ideal", "Budgets"
    QWidget* tabMembros;
    QWidget* tabEquipeIdeal;
    QWidget* tabBudgets;
    QListWidget* lstColaboradores;         // "Lista de Colaboradores"; item data: ColaboradorID
    QListWidget* lstIntegrantes;           // "Integrantes da Equipe"
    QPushButton* btnAdicionarColaborador;
    QPushButton* btnAdicionarTodosColaboradores;
    QPushButton* btnRemoverIntegrante;
    QPushButton* btnRemoverTodosIntegrantes;
    QLabel* lblEquipeIdeal;
    ui::DBGrid* dbgEIP;
    ui::DBGrid* dbgBudget;

    QAction* actAdicionarColaborador;      // the four member commands, tag 1
    QAction* actAdicionarTodosColaboradores;
    QAction* actRemoverIntegrante;
    QAction* actRemoverTodosIntegrantes;
    QAction* actRemoverLider;              // tag 2
    QAction* actNovaEquipeIdeal;           // tag 1
    QAction* actRemoverEquipeIdeal;        // tag 4
    QAction* actProcessar;
    QAction* actRelatorioDetalhes;
    QAction* actDetalheBudget;
    QAction* actCalcMedia;
    QAction* actFeriasEquipe;              // "Relatório de Férias", tag 5
public:
    // The current team's key (0 for a new one).
    int equipeAtual() const;
    // Before the window is shown: moves to the team `equipeID` and shows its
    // details (again once the window is shown, whose rights bring the first
    // page forward). False, the window left as it was, when the list does not
    // hold the team.
    bool mostraEquipe(int equipeID);

    // Named operations.
    void CarregaColaboradoresDisponiveis();
    void CarregaIntegrantes();
    void MostraEquipeIdealVinculada();
    void CalcMedia();
    void Processar();
    void AdicionarColaborador();
    void AdicionarTodos();
    void RemoverIntegrante();
    void RemoverTodos();
    void RemoverLider();
    void NovaEquipeIdeal();
    void RemoverEquipeIdeal();
    void RelatorioDetalhes();
    void DetalheBudget();
    void FeriasEquipe();

    // The scorer the average and the check use (default: the company's analyses, read per run).
    std::function<teams::Pontuador()> criaPontuador;

protected:
    void cdsPadraoAfterOpen() override;
    void cdsPadraoNewRecord() override;
    void cdsPadraoAfterInsert() override;
    void cdsPadraoAfterScroll() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoAfterDelete() override;
    void DBGrid1DblClick() override;
    void cdsPadraoBeforeInsert() override;
    // The leader and ideal-team commands write at once and carry no tag: a
    // user who may only consult gets them disabled here.
    void aplicaDireitos() override;

private:
    void criaDetalhe();
    void criaAcoes();
    void abre();
    void mudouPagina(int indice);
    void mudouAbaDetalhe(int indice);
    void carregaLider();
    void atualizaBotoesLider();
    void atualizaBudgets();
    void entraDetalhe();
    int liderAtual() const;
    bool inseridoOuEditando() const;

    TdmEquipe* dm_;
    int paginaAnterior_ = 0;
    int abaAnterior_ = 0;
    bool mudandoPagina_ = false;
    bool carregandoLider_ = false;
    int membrosMedia_ = 0;
    data::DataSource* dtsColaborador_ = nullptr;
};

} // namespace talvane
