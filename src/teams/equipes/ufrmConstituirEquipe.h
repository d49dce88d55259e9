#pragma once
// "Constituir Equipe - Formando Equipes Eficientes e Eficazes": the wizard
// that forms a new team. Step 1 collects participants (employees with a
// behavioural analysis) from three sources; step 2 takes the needs of the new
// team, searches the participants against them, pre-selects by one of two
// criteria, lets the user adjust the selection and creates the team. The
// working rows (needs, search result) live in memory datasets of the window,
// so other windows opened meanwhile change nothing of them.

#include "teams/equipes/constituicaoequipe.h"

#include "core/ui/ufrmBase.h"

#include <QSet>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QGroupBox;

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data
namespace ui {
class DBGrid;
}

class TdmConstituirEquipe;

class TfrmConstituirEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmConstituirEquipe(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmConstituirEquipe() override;

private:
    // Step 1 sources.
    // The module's datasets (udmConstituirEquipe), which the window binds onto.
    data::ClientDataSet* cdsSemEquipe;          // ColaboradorID, Nome
    data::ClientDataSet* cdsEquipe;             // EquipeID, Nome
    data::ClientDataSet* cdsEquipeMembro;       // ColaboradorID, Nome of the current team
    data::ClientDataSet* cdsTitulo;             // TituloID (0: "Colaboradores sem cargo"), Titulo
    data::ClientDataSet* cdsTituloColaborador;  // ColaboradorID, Nome of the current entry
    // Step 2 working rows.
    data::ClientDataSet* cdsTempNecessidades;
    data::ClientDataSet* cdsTempCandidatos;

    QLabel* lblEmpresa;
    QTabWidget* pgcFormacaoEquipes;             // the two steps
    QTabWidget* pgcParticipantes;               // the three sources
    QWidget* tabSemEquipe;
    QWidget* tabPorEquipe;
    QWidget* tabPorCargo;
    QGroupBox* gbSemEquipe;
    QGroupBox* gbEquipes;
    QGroupBox* gbMembros;
    QGroupBox* gbCargoColaboradores;
    ui::DBGrid* dbgSemEquipe;
    ui::DBGrid* dbgEquipe;
    ui::DBGrid* dbgEquipeMembro;
    ui::DBGrid* dbgTitulo;
    ui::DBGrid* dbgTituloColaborador;
    QListWidget* lstColaboradores;              // the participants; item data: ColaboradorID
    QLabel* lblQtdSelecionados;                 // "Foram selecionados n Colaborador(es) ..."
    QLabel* lblNecessidade;                     // "Necessitando de n Colaborador(es) na pesquisa"
    ui::DBGrid* dbgNecessidades;
    ui::DBGrid* dbgCandidatos;
    QButtonGroup* rdgCriterio;                  // 0 priority and quantity, 1 the most compatible
    QLabel* imgPesquisando;
    QPushButton* btnProximaEtapa;
    QPushButton* btnMontarEquipe;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    QAction* actAdicionarSemEquipe;
    QAction* actAdicionarTodosSemEquipe;
    QAction* actAdicionarColaboradorLista;
    QAction* actAdicionarTodosColaboradorLista;
    QAction* actAdicionarColaboradorTitulo;
    QAction* actAdicionarTodosColaboradorTitulo;
    QAction* actAdicionarColaboradorSemTitulo;
    QAction* actAdicionarTodosColaboradorSemTitulo;
    QAction* actRemoverDaLista;
    QAction* actRemoverTodosLista;
    QAction* actAlterarEquipe;
    QAction* actExcluirEquipe;                  // tag 4
    QAction* actLimparMembrosEquipe;            // tag 4
    QAction* actProximaEtapa;
    QAction* actNovaNecessidade;
    QAction* actExcluirNecessidade;
    QAction* actSalvarNecessidade;
    QAction* actBuscarUsuarios;
    QAction* actMontarEquipe;                   // tag 1
    QAction* actGerarRelatorio;
    QAction* actFechar;

public:
    int ColaboradorNecessidade = 0;

    // Commands.
    void Adicionar(QAction* fonte, bool todos);
    void RemoverDaLista(bool todos);
    void ProximaEtapa();
    void NovaNecessidade();
    void ExcluirNecessidade();
    void BuscarUsuarios();
    void AlternaCandidato();                    // double click on a candidate row
    void MontarEquipe();
    void GerarRelatorio();
    void AlterarEquipe();
    void ExcluirEquipe();
    void LimparMembrosEquipe();

    // Called by the need dialog: adds a need with the next free priority.
    void AdicionaNecessidade(int AreaAtividadePerfilIdealID, int AreaAtividadeID, const QString& Area, int Qtd, double Comp);
    // The needs and the search result as the rules see them (needs in priority order).
    QList<teams::Necessidade> necessidades() const;
    QList<teams::Candidato> candidatos() const { return candidatos_; }
    QList<int> participantes() const;
    bool colunasEstadoVisiveis() const;

    // The scorer of the search (default: the company's analyses, read per search).
    std::function<teams::Pontuador()> criaPontuador;
    // Opens the person-function report (default: the report window).
    std::function<void(int ColaboradorID, int EmpresaID, int AreaAtividadeID)> abreRelatorio;
    // Opens the register on a team (default: TfrmEquipe on its detail page).
    std::function<void(int EquipeID)> abreEquipe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaDataSets();
    void criaAcoes();
    void criaEtapa1(QWidget* pagina);
    void criaEtapa2(QWidget* pagina);
    void abreFontes();
    void abreSemEquipe();
    void abreEquipes(int posicionar = 0);
    void abreMembros();
    void abreTitulos();
    void abreTituloColaboradores();
    void mudouEtapa(int indice);
    void atualizaBotoes();
    void atualizaRotuloSelecionados();
    void atualizaRotuloNecessidade();
    void limpaResultado();
    void mostraColunasEstado(bool analise, bool formacao);
    void escreveNecessidades(const QList<teams::Necessidade>& n);
    void escreveCandidatos();
    bool naLista(int ColaboradorID) const;
    // What a need that passed its checks changes in the window.
    void necessidadeMudou(int diferencaQtd, bool refazer);

    QList<teams::Candidato> candidatos_;
    QSet<int> emEquipe_;
    int etapaAnterior_ = 0;
    bool mudandoEtapa_ = false;
    TdmConstituirEquipe* dm_;
};

} // namespace talvane
