#pragma once
// "Cadastro de Ocupações": the company's job families ("Lista"), and for the
// current family ("Detalhe") its positions with their revision, departments
// and reporting lines, and its functions (the page TfraOcupacaoFuncoes).
//
//     TfrmOcupacao frm(sessao, this);
//     ui::execModal(&frm);
//
// The open window is ui::janelaAberta<TfrmOcupacao>(). The career-plan
// page "Plano de Carreira e Funções" is TfraPlanoCarreira. Edition "CV"
// reduces the window to the functions of the first family.

#include "core/edicao.h"
#include "core/ui/ufrmFechamentoGuardado.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOcupacao;
struct RecusaOcupacao;
}
class TfraOcupacaoFuncoes;
class TfraPlanoCarreira;

class TfrmOcupacao : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TfrmOcupacao(Sessao& sessao, QWidget* owner, const QString& edicao = EdicaoSistema());
    ~TfrmOcupacao() override;

private:
    profiles::TdmOcupacao* dmOcupacao;
    data::DataSource *dtsFamilia, *dtsTitulo, *dtsEquipeTitulo, *dtsTituloReporte;

    // Top bar and families.
    QAction *actFechar, *actDuplicarFamilia, *actAtualizarPlanoCarreira;
    QAction *actNovo, *dsSalvar, *dsCancelar, *actExcluirOcupacao;
    // Positions, departments, reporting lines.
    QAction *actNovoTitulo, *actSalvarTitulo, *actCancelarTitulo, *actExcluirRegistro;
    QAction *actOcultar, *actHabilitar, *actRevisao;
    QAction *actNovoDep, *actDelDep, *actNovoReporte, *actExcluirReport;

    QWidget* pnlBotoesFamilia;
    QTabWidget* pgcPrincipal;          // "Lista", "Detalhe"
    QWidget *tabLista, *tabDetalhe;
    ui::DBGrid* dbgFamilia;
    QWidget* pnlFamilia;
    QLineEdit *edtCodigo, *edtFamilia;
    QPlainTextEdit* memDescricao;
    QCheckBox* chkPadrao;
    QTabWidget* pgcDetalhe;            // "Cargos e Plano de Carreira", "Funções e Atribuições"
    QWidget *tabCargosPlano, *tabFuncoes;
    QTabWidget* pgcCargos;             // "Cargos", "Plano de Carreira e Funções", "Processo", "Reporte"
    QWidget *tabCargos, *tabPlanoCarreira, *tabProcesso, *tabReporte;
    QRadioButton *rbHabilitados, *rbOcultos;
    ui::DBGrid* dbgTitulo;
    QPlainTextEdit* memDescricaoTitulo;
    QToolButton* btnOcultar;           // actOcultar or actHabilitar, by the current position
    QLabel *lblCargoPlano, *lblCargoProcesso, *lblCargoReporte;
    ui::DBGrid *dbgDepartamento, *dbgReporte;
    TfraOcupacaoFuncoes* fraFuncoes;
    TfraPlanoCarreira* fraPlano;       // the page "Plano de Carreira e Funções"
public:
    const QString& edicao() const { return edicao_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraRecusa(const profiles::RecusaOcupacao& r);
    void exibeRelacao(const QString& rotulo, const QString& sql, const QVariantMap& params);
    void mudouPrincipal(int indice);
    void mudouDetalhe(int indice);
    void mudouCargos(int indice);
    void entraDetalhe();
    void familiaMudou();
    void cargoMudou();
    void atualizaAcoes();
    void mostraPagina(QWidget* detalhe, QWidget* cargos);
    void focaCampoCargo(const QString& campo);
    void duplica();
    void abreAtualizador();
    void ProcessaTelaCV();
    bool preparaFechamento() override;

    QString edicao_;
    int principalAtual_ = 0, detalheAtual_ = 0, cargosAtual_ = 0;
    int familiaAberta_ = -1;
    bool mostrado_ = false;
};

} // namespace talvane
