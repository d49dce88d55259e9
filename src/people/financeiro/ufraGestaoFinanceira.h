#pragma once
// The employee record's "Gestão Financeira" tab: the sub-tab control
// pgcGestaoCusto with its dispatcher, and the sub-tabs "Admissão/Rescisão"
// (the person's employment rows: new, edit, delete, the exit-interview
// questionnaire and the probation analysis form) and "Reajuste Salárial" (the
// adjustments of one employment row: new, delete). The other sub-tabs stay
// hidden until their modules are built.
//
// Built by the record (criaGestaoFinanceira) into its tabGestaoCusto, which
// it registers with the record's tab dispatcher.

#include "core/access/sessao.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class FichaColaborador;
class TdmAdmissaoReajuste;

class TfraGestaoFinanceira : public QWidget {
    Q_OBJECT
public:
    explicit TfraGestaoFinanceira(FichaColaborador& registro);
    ~TfraGestaoFinanceira() override;

private:
    TdmAdmissaoReajuste* const dmAdmissaoReajuste;

    QTabWidget* pgcGestaoCusto;
    QWidget* TabBanco;
    QWidget* tabAdmissaoRescisao;
    QWidget* tabBeneficio;
    QWidget* tabReajuste;
    QWidget* tabFerias;
    QWidget* tabPontos;
    QWidget* tabSalario;

    ui::DBGrid* grdAdmissaoRescisao;
    QPlainTextEdit* mmObservacao;
    ui::DBGrid* grdReajuste;
    QPlainTextEdit* mmObsReajuste;

    QAction* actNovoDetalheAdmissaoRescisao;
    QAction* actEditarDetalheAdmissaoRescisao;
    QAction* actExcluirDetalheAdmissaoRescisao;
    QAction* actExperienciaAnalise;
    QAction* actNovoReajuste;
    QAction* actDeletarReajuste;

public:
    // Entering the finance tab: the first visible sub-tab, then the dispatcher.
    void entraNaAba();
    // The sub-tab dispatcher: the employment rows on the open one, then the
    // entered sub-tab's lists.
    void pgcGestaoCustoChange();
    void AtualizaBotoes();
    // A sub-tab built by a later module gives its loader here: the sub-tab is
    // shown from then on and the dispatcher runs the loader when it is entered.
    void registraSubAba(QWidget* aba, std::function<void()> carregar);
    // The sub-tabs the person's finance lists fill (people::AbasFinanceiras).
    enum class SubAba { Banco, Beneficio, Ferias, Pontos, Salario };
    QWidget* subAba(SubAba aba) const;
    // The sub-tab `aba` in front.
    void mostraSubAba(SubAba aba);
    void NovoDetalheAdmissaoRescisao();
    void EditarDetalheAdmissaoRescisao();
    void ExcluirDetalheAdmissaoRescisao();
    void ExperienciaAnalise();
    void NovoReajuste();
    void DeletarReajuste();

private:
    int colaboradorID() const;
    void criaAbaAdmissao();
    void criaAbaReajuste();
    void aposAlterarAdmissao();
    void atualizaTravaCargo();
    void atualizaPessoa();
    void atualizaRejeicao();
    void abreAdmissao(int id);

    Sessao& sessao_;
    FichaColaborador& registro_;
    data::DataSource* dtsAdmissaoRescisao_;
    data::DataSource* dtsReajuste_;
    bool mudando_ = false;
    QHash<QWidget*, std::function<void()>> carregadores_;
};

// Builds the finance tab into the record and registers it.
TfraGestaoFinanceira* criaGestaoFinanceira(FichaColaborador& registro);

} // namespace talvane
