#pragma once
// "Cadastro de Critério de Avaliação": the company's evaluation criteria, each
// tied to one function whose knowledge and skill items it weights, with the
// experiences it weights and the split of 100 % between the two groups; and
// the function picker "Adicionar Função ao Critério de Avaliação".
//
// Shown modally and freed by its caller; the function picker it opens writes
// the chosen function into it.
// The criterion row and its new items are written together on save, in one
// transaction; a weight changed on a stored item is written at once.

#include "core/ui/ufrmBase.h"

#include <QPointer>

#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmCriterioAvaliacao;

class TfrmCriterioAvaliacao : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmCriterioAvaliacao(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmCriterioAvaliacao() override;

private:
    // The module's datasets (udmCriterioAvaliacao), which the window binds onto.
    data::ClientDataSet *cdsCA, *cdsC, *cdsH, *cdsE, *cdsF;
    data::DataSource *dtsCA, *dtsC, *dtsH, *dtsE;

public:
    // Set while code itself appends rows to cdsC, cdsH or cdsE.
    bool PodeAdicionar = false;
    int vAreaID = 0;
    QDateTime DataHora;

private:
    QTabWidget* pgcPadrao;
    QWidget *tabLista, *tabDetalhe;
    QTabWidget* pgcItens;
    QWidget *tabConhecimentos, *tabHabilidades, *tabExperiencias;
    ui::DBGrid *dbgLista, *dbgC, *dbgH, *dbgE;
    QLabel *lblObsLista, *lblFuncao, *lblPlano, *pnAvisoC, *pnAvisoH, *pnAvisoE;
    QPlainTextEdit* mmoObsLista;
    QLineEdit *edtTitulo, *edtHabilidades, *edtExperiencias;
    QPlainTextEdit* mmoObs;
    QAction *actNovo, *dsSalvar, *dsCancelar, *dsExcluir, *actFechar;
    QAction *actAddFuncao, *actExcluirFuncao, *actNovaBase, *actExcluirE;

public:
    // The commands (each tells the user; true when it did its work).
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    bool AdicionarFuncao();
    bool RemoverFuncao();
    bool NovaBase();
    bool ExcluirExperiencia();
    void AbreDetalhe();
    void AbreLista();

    // Appends chosen experiences with weight 0 (the experience picker's hand-over).
    void adicionaExperiencias(const QList<QPair<int, QString>>& lista);
    // The function the picker chose.
    void defineFuncao(int AreaAtividadeID);

    int criterioAtual() const;
    bool editando() const;
    void reject() override;

private:
    void criaLista();
    void criaDetalhe();
    void abreItensCH(int criterio);
    void abreItensE(int criterio);
    void CarregaItensFuncao();
    void atualizaAvisos();
    void atualizaBotaoFuncao();
    void recusa(const QString& texto, const QString& campo);
    TdmCriterioAvaliacao* dm_;
    void reabre(int ficarEm);
    void gravaPesosDigitados();
    bool listaEAberta_ = false;
    bool trocandoPagina_ = false;
    // The stored items went with a change of function: the criterion must be
    // weighted and saved again, and "Cancelar" stays off until it is.
    bool forcaGravar_ = false;
};

} // namespace talvane
