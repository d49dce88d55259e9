#pragma once
// Protective-equipment printouts: the PPE delivery report (selection and the
// report window that runs while it is created), the PPE expiry report, the
// PPE receipt and the uniform declaration.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/relatoriosestoque.h"

#include <QDate>
#include <QDateTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioEntregaEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEntregaEPISeleciona(Sessao& sessao, QWidget* owner);

    // Employees: ColaboradorID, Nome, icalcSelecionado, icalcQtdSelecionado.
    data::ClientDataSet* cdsColaborador;
    // Delivered PPE: ColaboradorID, EstoqueItemID, Titulo, CodigoEPI, Qtd,
    // DataHora, icalcSelecionado; shows the current employee's rows.
    data::ClientDataSet* cdsEPI;
    QLineEdit* edtBuscar;
    QPushButton* btnLimpar;
    QLabel* lblTotalColaborador;
    QLabel* lblTotalEPI;
    ui::DBGrid* dbgColaborador;
    ui::DBGrid* dbgEPI;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    // The pairs of the marked PPE rows of the marked employees (rebuilt by Gerar).
    leave::ParesEPI ListaEPISelecionado;
    // Double clicks on the grids.
    void AlternaColaborador();
    void AlternaEPI();
    // "&Gerar Relatório": true when the report ran.
    bool Gerar();
    report::Document ultimo;   // the last report made from here

private:
    void filtraEPI();
    void totalColaboradores();
};

// Runs the PPE delivery report for the given employees and pairs while it is
// created; never shown.
class TfrmRelatorioEntregaEPI : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEntregaEPI(Sessao& sessao, QWidget* owner, const QStringList& ListaColaboradores,
                            const leave::ParesEPI& ListaEPISelecionado);
    bool gerado = false;
    report::Document documento;
};

class TfrmRelatorioVencimentoEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    enum Tipo { Vencidas = 0, IraoVencer = 1 };
    enum Agrupamento { Item = 0, Listagem = 1 };

    TfrmRelatorioVencimentoEPISeleciona(Sessao& sessao, QWidget* owner);

    QButtonGroup* rdgTipo;
    QButtonGroup* rdgAgrupamento;
    QButtonGroup* rdgOrdenacao;
    QGroupBox* gbOrdenacao;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    QDateTime DataHoje;      // the server's moment, read on show and on Gerar
    bool Gerar();
    QString relatorio;       // the project run last
    QString GeradoEm;
    int totalLinhas = 0;
    report::Document documento;

private:
    void aplicaEscolhas();
};

class TfrmRelComprovanteEntregaEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelComprovanteEntregaEPISeleciona(Sessao& sessao, QWidget* owner);
    // Active employees: ColaboradorID, Nome, icalcSelecionado.
    data::ClientDataSet* cdsColaborador;
    QLineEdit* edtBuscar;
    QLabel* lblTotal;
    ui::DBGrid* dbgColaborador;
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    void AlternaColaborador();
    // "&Gerar Declaração": true when the report ran.
    bool Gerar();
    report::Document documento;
};

class TfrmRelComprovanteEntregaUniformeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelComprovanteEntregaUniformeSeleciona(Sessao& sessao, QWidget* owner);
    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, icalcSelecionado
    // Items with a category: EstoqueItemID, Titulo, Unidade, EPI,
    // CategoriaID, icalcSelecionado, icalcQtd (1 when the list opens).
    data::ClientDataSet* cdsItem;
    QLineEdit* edtBuscar;
    QLabel* lblTotal;
    ui::DBGrid* dbgColaborador;
    QComboBox* cbxCategoria;           // "Todas Categorias" -1, "Sem Categoria" 0, the categories in use
    QCheckBox* chkRemoverEPI;
    QLineEdit* edtProcurarItem;
    QLabel* lblCategoria;
    QLabel* lblTotalItens;
    ui::DBGrid* dbgItem;
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    void AlternaColaborador();
    void AlternaItem();
    void FiltraItens();
    bool Gerar();
    report::Document documento;

protected:
    void changeEvent(QEvent* event) override;
};


} // namespace talvane
