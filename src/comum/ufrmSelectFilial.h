#pragma once
// "Selecionar a Filial": the head office and its branches, to choose from.
//
// Kind 1 (the employee record's "Selecionar Filial..."): one row; confirming
// writes the chosen branch into the person the caller hands over: the
// dataset's EmpresaIDFilial (put in edit only when it changes; the employee
// record saves it with its own save) and the label's text. The employee
// window creates it as
//     TfrmSelectFilial f(sessao_, this, cdsPadrao, lblFilial);
//     ui::execModal(&f);
// Without a dataset the picker changes nothing.
//
// Kind 2 (the calendar's "Alterar Filial..."): any number of rows; after
// "&Confirmar" (result Accepted) the caller reads filiaisEscolhidas() (the
// ids, to bind as parameters of its queries) and nomesEscolhidos() (the trade names
// joined by ", "):
//     TfrmSelectFilial f(sessao_, this, listaFilialSelecionada);
//     if (ui::execModal(&f) == QDialog::Accepted) { lista = f->filiaisEscolhidas(); ... }
// The opener frees the window, so the results can be read right after
// execModal returns.

#include "core/ui/ufrmBase.h"
#include "comum/udmSelectFilial.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmSelectFilial : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    // Kind 1: the person in `colaborador` (current record) and the label showing its branch.
    TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, data::ClientDataSet* colaborador, QLabel* lblFilial = nullptr);
    // Kind 2: the calendar's current selection (empty: the head office is preselected).
    TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, const QList<int>& listaFilialSelecionada);
    ~TfrmSelectFilial() override;
    // Kind 2's result after "&Confirmar": the chosen ids and their trade names.
    const QList<int>& filiaisEscolhidas() const { return listaFilialSelecionada; }
    const QString& nomesEscolhidos() const { return lblFilial; }


    const int Tipo;

private:
    TdmSelectFilial* const dmSelectFilial;   // the rows and the marking rules
    // Rows: EmpresaID, Matriz (head office), NomeFantasia, RazaoSocial, icalcSelecionado (the mark).
    data::ClientDataSet* cdsFilial;
    data::DataSource* dtsFilial;
    ui::DBGrid* dbgFilial;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QLabel* lblTotal;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    // Kind 2's result after "&Confirmar".
    QList<int> listaFilialSelecionada;
    QString lblFilial;
    // Kind 1's result after "&Confirmar" (0 when nothing was chosen).
    int filialEscolhida = 0;
    QString nomeFilialEscolhida;

    // A click (kind 1) or a double click (kind 2) on the current row.
    void MarcaLinhaAtual();
    bool marcado(int empresaID) const;
    bool Confirmar();

private:
    void monta();
    void carrega(const QList<int>& preSelecao);

    QPointer<data::ClientDataSet> colaborador_;
    QPointer<QLabel> lblColaborador_;
};

} // namespace talvane
