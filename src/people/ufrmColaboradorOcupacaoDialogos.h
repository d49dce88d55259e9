#pragma once
// The dialogs of the employee record's "Ocupações" tab, each created with the
// record as owner, shown modally and freed when closed:
//   - TfrmColaboradorAreaAtividade: adds one function the person does not hold;
//   - TfrmColaboradorAtividade: adds activities of one function, one row per
//     addition, and stays open for further additions;
//   - TfrmColaboradorSeleciona: copies one function with the person's
//     activities of it to another person, in one transaction.

#include "core/ui/ufrmBase.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace talvane {

namespace data {
class ClientDataSet;
}
namespace ui {
class DBGrid;
}
namespace people {
class TdmOcupacaoColaborador;
}

class TfrmColaboradorAreaAtividade : public ui::TfrmBase {
    Q_OBJECT
public:
    // The family and title of the person's position are kept for the caption
    // only: the list offers every function of the company.
    TfrmColaboradorAreaAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int FamiliaID, const QString& Titulo);

    data::ClientDataSet* cdsAreaAtividade;   // functions of the company the person does not hold
    ui::DBGrid* grdAreaAtividade;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

    void Adicionar();

private:
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_;
};

class TfrmColaboradorAtividade : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradorAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID);

    data::ClientDataSet* cdsAtividade;       // activities of the function the person does not hold
    ui::DBGrid* grdAtividade;
    QLabel* lblArea;
    QLabel* lblColaborador;
    QLabel* lblTotal;
    QLabel* lblEncontrado;
    QLineEdit* edtAtividade;
    QToolButton* btnLimpar;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

    // Called after each addition (the record reads its activity list again).
    std::function<void()> aposAdicionar;

    // Adds the selected row.
    void Adicionar();
    void Filtrar();

private:
    void abre();
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_, area_;
};

class TfrmColaboradorSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradorSeleciona(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID);

    data::ClientDataSet* cdsColaborador;     // the company's persons, not rejected, other than this one
    QComboBox* dblkColaborador;
    QPushButton* btnExportar;
    QPushButton* btnCancelar;

    // The question asked before copying to the chosen person.
    QString pergunta() const;
    void Exportar();

private:
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_, area_;
    QString nomeColaborador_, nomeArea_;
};

} // namespace talvane
