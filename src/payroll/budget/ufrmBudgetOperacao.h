#pragma once
// "Operação de Budget": books one spending operation of a budget, against one
// of its allocated categories, and the employees it was spent on (the team's
// members, or every employee in service when the budget has no team). Created
// by the budget window only: it reads that window's budget and allocations.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace talvane {

class TfrmBudget;

class TfrmBudgetOperacao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBudgetOperacao(Sessao& sessao, TfrmBudget* owner, int BudgetID);

private:
    QLabel* lblColaboradores;
    QListWidget* chkColaboradores;      // one checkable entry per candidate, ColaboradorID in Qt::UserRole
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QLineEdit* edtTitulo;
    QComboBox* cbxCategoria;            // the budget's allocated categories, CategoriaID in the item data
    QLineEdit* edtValor;
    QDateEdit* dtpData;
    QPlainTextEdit* mmoObs;
    QLabel* lblTotalOrcado;
    QLabel* lblTotalRestante;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

public:
    // "C&onfirmar": checks, books the operation and closes; false when refused.
    bool Confirmar();
    // The key of the operation booked (0 until then).
    int operacaoGravada() const { return gravada_; }

private:
    void carregaColaboradores(int EquipeID, const QString& NomeEquipe);
    void atualizaValores();
    void marcaTodos(bool marcado);

    TfrmBudget* budget_;
    int BudgetID_;
    QDate inicioBudget_;
    int gravada_ = 0;
};

} // namespace talvane
