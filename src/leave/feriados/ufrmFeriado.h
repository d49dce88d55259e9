#pragma once
// "Cadastro de Feriado": the company's holidays of one year, with insert,
// save, cancel and delete (each save and delete applied at once), and the
// commands that open the public-holiday lookup, the copy of a year's holidays
// to another year and the classification of their kinds.

#include "core/ui/ufrmBase.h"

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmFeriado;

class TfrmFeriado : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriado(Sessao& sessao, QWidget* owner);
    ~TfrmFeriado() override;

private:
    data::ClientDataSet* cdsFeriado;   // the module's (udmFeriados) holidays, filtered to the year shown
    data::DataSource* dtsFeriado;
    ui::DBGrid* dbgFeriado;
    QSpinBox* seditAno;                // "Selecionar Ano do Feriado:"
    QLineEdit* edtData;
    QLineEdit* edtFeriado;
    QLabel* lblObs;
    QPlainTextEdit* dbmObs;

    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actFeriadoWebService;
    QAction* actDuplicar;
    QAction* actClass;
    QAction* actFechar;
    QPushButton* btnFeriadoWebService;  // kept hidden: the command runs through its action
public:
    // Reads the company's holidays again and keeps the year filter.
    void atualizaLista();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void abre();
    void filtraAno();
    void atualizaRotuloObs();
    void atualizaAcoes();
    bool gravaPendente();
    bool temPendente() const;   // a row being typed or kept and not yet stored

    TdmFeriado* dm_;
    bool aberto_ = false;
};

// Shared by the holiday register and the classification window.

// "Selecionar Ano do Feriado:" and its year box, this year to start, as a line of `raiz`.
QSpinBox* seletorAnoFeriado(QWidget* pai, QBoxLayout* raiz);

// The key under the holidays grid: a coloured square for each kind.
QWidget* legendaTiposFeriado(QWidget* pai);

// Paints the grid's column of the holiday's kind in the kind's colour.
void pintaColunaTipoFeriado(ui::DBGrid* grade, int coluna);

} // namespace talvane
