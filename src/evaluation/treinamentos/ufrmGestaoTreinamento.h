#pragma once
// The training register "Gestão de Treinamentos": the list of the company's
// trainings and the details of one (fields, class days and totals,
// participants, notices, classes). It works with any owner: the main
// window's command and the career-plan training picker both open it modally.
// Its validity and class-completion dialogs are ufrmValidadeTreinamento and
// ufrmDataFinalizacaoTurma.

#include "core/ui/ufrmFechamentoGuardado.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace talvane::ui {
class DBGrid;
}
namespace talvane::data {
class DataSource;
}

namespace talvane {

class TdmGestaoTreinamento;

class TfrmGestaoTreinamento : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TfrmGestaoTreinamento(Sessao& sessao, QWidget* owner);
    ~TfrmGestaoTreinamento() override;

private:
    TdmGestaoTreinamento* dmTreinamento;

    QTabWidget* pgcPrincipal;
    QWidget* tabLista;
    QWidget* tabDetalhes;
    QTabWidget* pgcDetalhes;
    QWidget* tabTreinamento;
    QWidget* tabColaboradores;
    QWidget* tabNotificacoes;
    QWidget* tabTurmas;

    // List page.
    QLineEdit* edtBuscar;
    QButtonGroup* rdgExibir;
    ui::DBGrid* dbgTreinamento;
    QPlainTextEdit* memDescricaoLista;
    QLabel* lblDescricao;

    // Details "Treinamento".
    QLineEdit* edtCodigo;
    QLineEdit* edtTitulo;
    QLineEdit* edtLocal;
    QPlainTextEdit* memDescricao;
    ui::DBGrid* dbgDatas;
    QLabel* lblTotalDias;
    QLabel* lblCargaHoraria;
    QLabel* lblTotalIntervalo;

public:
    double TotalCargaHoraria = 0;

private:
    // Participants.
    QButtonGroup* rdgListar;
    QComboBox* cbxEquipe;
    ui::DBGrid* dbgCandidatos;
    ui::DBGrid* dbgParticipantes;

public:
    int TotalAtualizacaoMembros = 0;

private:
    // Notices.
    ui::DBGrid* dbgNotificacoes;
    QPlainTextEdit* memDetalhesEmail;

    // Classes.
    QButtonGroup* rdgFiltroTurma;
    QTabWidget* pgcTurmas;
    QWidget* tabTurmasLista;
    QWidget* tabTurmaParticipantes;
    ui::DBGrid* dbgTurmas;
    QLineEdit* edtTituloTurma;
    QPlainTextEdit* memObsTurma;
    QLabel* lblObsTurma;
    QLabel* lblTurmas;
    QLabel* pnlSemTurma;
    QLabel* pnlSemCandidatoTurma;  // under the empty candidate and member lists of a class
    QLabel* pnlSemMembroTurma;
    ui::DBGrid* dbgCandidatosTurma;
    ui::DBGrid* dbgMembrosTurma;

    QAction *actNovo, *dsSalvar, *actCancelar, *dsExcluir, *actProximo;
    QAction *actNovoData, *actSalvarData, *actCancelarData, *actExcluirData, *actConfig;
    QAction *actColaboradorPaticipa, *actColaboradorPaticipaTodos, *actExcluirParticipante, *actExcluirParticipanteTodos;
    QAction *actSalvarParticipantes, *actFinalizarTreinamento, *actValidade, *actGerenciador, *actNotificacao;
    QAction *actNovaMensagem, *actEditarMensagem, *actExcluirMensagem, *actDuplicar;
    QAction *dsInserirTurma, *dsSalvarTurma, *dsCancelarTurma, *dsExluirTurma, *actFinalizarTurma;
    QAction *actAddColaboradorTurma, *actRemoveColaboradorTurma, *actFechar;

public:
    // Whether the tabs "Colaboradores Inscritos" and "Turmas" are offered now.
    bool abaParticipantesVisivel() const;
    bool abaTurmasVisivel() const;
    // Recomputes the day totals and their labels.
    void CalculaTotais();
    // Rebuilds the candidate list by "Listar Colaboradores:".
    void CarregaCandidatos();

protected:
    // However the window is closed (its button, the title bar, Esc): pending
    // training, day and class edits are saved, and the participants when
    // their page is shown; a refused save keeps the window open.
    bool preparaFechamento() override;
    // The validity and class commands write and carry no tag: where the user
    // may only consult they are turned off once the rights are applied.
    void aplicaDireitos() override;

private:
    void montaLista();
    void montaTreinamento();
    void montaParticipantes();
    void montaNotificacoes();
    void montaTurmas();
    void ligaAcoes();
    void treinamentoMudou();
    void mudouPagina(int indice);
    void abasPorValidade();
    void habilitaParticipantes();
    void habilitaTurmas();
    void mostraRecusa(const QString& texto, const QString& campo, const QString& titulo);
    bool gravaPendentes();
    // Posts the training being typed and writes it (throws on a refusal).
    void gravaTreinamento();
    void gravaTurma();
    bool salvaParticipantes(bool avisa);
    void novaMensagem(int TreinamentoEmailID);
    void excluiTreinamento();
    void concluiTreinamento();
    void defineValidade();
    void configuraDias();
    void gerenciaArquivos();
    void incluiParticipantes(bool todos);
    void removeParticipantes(bool todos);
    void excluiTurma();
    void concluiTurma();

    data::DataSource* dtsTreinamento;
    data::DataSource* dtsData;
    data::DataSource* dtsTurma;
    int paginaAnterior_ = 0;
    int detalheAnterior_ = 0;
    bool mudandoPagina_ = false;
};

} // namespace talvane
