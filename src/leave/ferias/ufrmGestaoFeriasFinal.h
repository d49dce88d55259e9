#pragma once
// "Gestão de Férias do Colaborador": the company's active employees with
// their vacation counts and teams; for one employee, the acquisition periods
// with their latest start, days used and balance, and the bookings of the
// selected period. Books a vacation, deletes a booking and opens the
// collective vacations. Every count comes from the vacation module's lists.

#include "core/ui/ufrmBase.h"
#include "leave/ferias/udmGestaoFeriasFinal.h"

#include <QHash>
#include <QString>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmFerias;

class TfrmGestaoFeriasFinal : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmGestaoFeriasFinal(Sessao& sessao, QWidget* AOwner);

    // The teams text of an employee (the module's, udmGestaoFeriasFinal).
    using Membro = TdmGestaoFeriasFinal::Membro;
    static QString textoEquipes(const QList<Membro>& membros, int ColaboradorID) {
        return TdmGestaoFeriasFinal::textoEquipes(membros, ColaboradorID);
    }

    // Reloads the employee list for a team (0: all).
    void CarregaColaboradores(int EquipeID);
    // "Filtro de Colaboradores:" 0 Todos, 1 Férias Vencidas, 2 Férias a Vencer.
    void FiltraColaboradores(int opcao);
    // Second tab for the current employee (the tab or a double click).
    bool AbreGestao();
    // "Filtrar Férias" 0 Todas, 1 Vencidas, 2 Há vencer, 3 Já Gozadas.
    void FiltraFerias(int opcao);
    void ConfigurarGozo();
    bool ExcluirGozo();
    void GerarFeriasColetivas();

private:
    // The module's (udmGestaoFeriasFinal) datasets.
    data::ClientDataSet* cdsColaborador = nullptr;
    data::ClientDataSet* cdsCF = nullptr;
    data::ClientDataSet* cdsCFG = nullptr;
    data::ClientDataSet* cdsEquipe = nullptr;
    QTabWidget* pgcGestao = nullptr;
    QLineEdit* edtBuscar = nullptr;
    QButtonGroup* rdgFiltro = nullptr;
    QComboBox* cbxEquipe = nullptr;
    QCheckBox* ckSelecionarFilial = nullptr;
    QComboBox* cbxFilial = nullptr;
    ui::DBGrid* dbgColaborador = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblVencidas = nullptr;
    QLabel* lblAVencer = nullptr;
    QLabel* lblGozadas = nullptr;
    QLabel* lblProgramadas = nullptr;
    QButtonGroup* rdgFiltrarFerias = nullptr;
    ui::DBGrid* dbgFerias = nullptr;
    QLabel* lblTotalFerias = nullptr;
    ui::DBGrid* dbgGozo = nullptr;
    QPlainTextEdit* mObsGozo = nullptr;
    QAction* actConfigurarGozo = nullptr;
    QAction* actExcluirGozo = nullptr;
    QAction* actGerarFeriasColetivas = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void criaDataSets();
    void abrePeriodos();
    void mostraContadores();
    void periodoMudou();
    void recarregaGozos();
    int colaboradorAtual() const;

    TdmFerias& ferias_;
    TdmGestaoFeriasFinal* dm_;
    int colaboradorGestao_ = 0;
    bool mostrado_ = false;
    bool abrindoGestao_ = false;
};

} // namespace talvane
