#pragma once
// The employee record's money and working-time pages: the finance sub-tabs
// "Banco", "Benefícios", "Férias", "Espelho Ponto" and "Salário - Folha de
// Pagamento" (registered on the finance tab's dispatcher), the detail tab
// "Horários" (registered on the record's dispatcher) and the four clear
// commands of the contractual hours in the group "Carga Horária".
//
// The lists are read for the person shown when a sub-tab is entered. Records
// of benefits and bookings are written by the payroll and leave dialogs these
// pages open modally; afterwards the pages read their lists again.

#include "core/access/sessao.h"

#include <QObject>
#include <QPointer>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace talvane {
class FichaColaborador;
class TfraGestaoFinanceira;
class TdmFinanceiroColaborador;
class TdmHorarioColaborador;
namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}
} // namespace talvane

namespace talvane::people {

class AbasFinanceiras : public QObject {
    Q_OBJECT
public:
    AbasFinanceiras(FichaColaborador& registro, TfraGestaoFinanceira& financeiro);

    // The sub-tabs' loaders (the dispatchers run them).
    void carregaBeneficios();
    void carregaFerias();
    void carregaEspelho();
    void carregaFolhas();
    void carregaHorarios();

    // The commands' work.
    void AtualizaTotaisBeneficios();
    void InserirBeneficio();
    void EditarBeneficio();
    void DeletarBeneficio();
    void InserirPlanoSaude();
    void InserirPlanoSaudeDependente();
    void InserirBeneficioVariavel();
    void GozarFerias();
    void ExcluirGozo();
    void ReiniciarContagemFerias();
    void Holerite();
    void NovoHorario();
    void SalvarHorarios();
    void LimparCargaHoraria(const QString& campo, const QString& rotulo);
    // Entering the page "Espelho": refused without months; the selected month's lines.
    void entraEspelho();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmFinanceiroColaborador* dmFinanceiro;
    TdmHorarioColaborador* dmHorario;

    // "Banco"
    QGroupBox* gbDadosBancarios;

    // "Benefícios"
    QLabel* lblDiasUteis;
    ui::DBGrid* grdBeneficio;
    QLabel* lblTotalAgregado;
    QLabel* lblObsBeneficio;
    QPlainTextEdit* mmObsBeneficio;
    QAction* actInserirBeneficio;
    QAction* actInserirPlanoSaude;
    QAction* actInserirBeneficioVariavel;
    QAction* actEditarBeneficio;
    QAction* actDeletarBeneficio;
    QAction* actInserirPLanoSaudeDepen;

    // "Férias"
    ui::DBGrid* grdFerias;
    ui::DBGrid* grdGozo;
    QPlainTextEdit* mmObsGozo;
    QAction* actGozarFerias;
    QAction* actReiniciarContagemFerias;
    QAction* actExcluirGozo;

    // "Espelho Ponto"
    QTabWidget* pgcEspelho;
    QWidget* tabMeses;
    QWidget* tabEspelho;
    ui::DBGrid* grdMeses;
    ui::DBGrid* grdEspelho;

    // "Salário - Folha de Pagamento"
    ui::DBGrid* grdFolha;
    QAction* actHolerite;

    // "Horários"
    ui::DBGrid* grdHorario;
    QPlainTextEdit* mmObsHorario;
    QButtonGroup* rgDias;
    QButtonGroup* rgHoras;
    QGroupBox* gbHoras;
    QAction* actNovoHorario;
    QAction* actSalvarHorarios;

    // "Carga Horária"
    QAction* actLimparHoraInicio;
    QAction* actLimparHoraTermino;
    QAction* actIntervaloInicio;
    QAction* actIntervaloTermino;

    void criaAbaBanco();
    void criaAbaBeneficio();
    void criaAbaFerias();
    void criaAbaEspelho();
    void criaAbaFolha();
    void criaAbaHorarios();
    void criaLimpezaCargaHoraria();
    void mostraObsBeneficio();
    void aposBeneficio();
    int pessoa() const;

    FichaColaborador& w_;
    TfraGestaoFinanceira& fin_;
    data::DataSource* dtsBeneficio_;
    data::DataSource* dtsCF_;
    data::DataSource* dtsCFG_;
    data::DataSource* dtsMeses_;
    data::DataSource* dtsEspelho_;
    data::DataSource* dtsFolha_;
    data::DataSource* dtsHorario_;
    bool mudandoEspelho_ = false;
};

// Builds the pages on the record and registers them (called once, from its constructor).
AbasFinanceiras* instalaAbasFinanceiras(FichaColaborador& registro, TfraGestaoFinanceira& financeiro);

} // namespace talvane::people
