#pragma once
// "Gestão de Medicina Ocupacional": the admitted employees with their exam
// counts, one employee's exams with their status and date history, and the
// commands that insert an exam and extend one. The writes are the functions of
// leave/ocupacional.h, each in one transaction.

#include "core/ui/ufrmBase.h"
#include "core/data/recusa.h"
#include "leave/ocupacional/udmGestaoOcupacional.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmGestaoOcupacional : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    explicit TfrmGestaoOcupacional(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmGestaoOcupacional() override;
    // What the main window calls after the registers close.
    void atualizaClinicas();
    void atualizaExames();

public:
    // The choices of cbxFiltro and cbxExibirExames, as the module reads them.
    enum FiltroColaborador { Todos = TdmGestaoOcupacional::Todos, ComVencido = TdmGestaoOcupacional::ComVencido,
                             AVencer45 = TdmGestaoOcupacional::AVencer45 };
    enum FiltroExames { ExamesTodos = TdmGestaoOcupacional::ExamesTodos, ExamesVencidos = TdmGestaoOcupacional::ExamesVencidos,
                        ExamesNaoVencidos = TdmGestaoOcupacional::ExamesNaoVencidos };

private:
    // The module's (udmGestaoOcupacional) datasets.
    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, TituloID, TotalExames, TotalVencidos
    data::ClientDataSet* cdsExam;          // the selected employee's exams
    data::ClientDataSet* cdsMOE;           // the date-change log of the selected exam
    data::ClientDataSet* cdsClinicas;      // the company's clinics
    data::ClientDataSet* cdsTipos;         // the company's exam types

    QTabWidget* pgcGestao;
    QWidget* tabListagem;
    QWidget* tabDetalhes;
    QLineEdit* edtProcurar;
    QPushButton* btnLimpar;
    QComboBox* cbxFiltro;
    ui::DBGrid* dbgColaborador;
    QLabel* lblColaborador;
    QComboBox* cbxExibirExames;
    ui::DBGrid* dbgExames;
    QGroupBox* gbHistorico;
    QLabel* lblExameHistorico;
    ui::DBGrid* dbgHistorico;
    QPushButton* btnInserir;
    QPushButton* btnExcluir;
    QPushButton* btnProrrogar;

public:
    // Reloads the employees with the filter (kept on the current employee when listed).
    void abreColaboradores(int filtro);
    // Reloads the selected employee's exams with the filter, and the log.
    void abreExames(int filtro);

    bool Inserir();
    bool Excluir();
    bool Prorrogar();

    // Status colours of the exam grid.
    static QColor corStatus(const QString& status);

private:
    int colaboradorAtual() const;
    void mostraHistorico();
    TdmGestaoOcupacional* dm_;
    data::AoRecusar aoRecusar_;
};

} // namespace talvane
