#pragma once
// "Dependentes / Beneficiários": one dependant of a person, with the alimony
// data. The creator gives the person and the dependant (0 or less: a new
// dependant), then shows it modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/digitado.h"
#include "people/dependentes/udmDependente.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane {

class TfrmDependentes : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmDependentes(Sessao& sessao, QWidget* parent, int ColaboradorID, int ColaboradorDependenteID);
    ~TfrmDependentes() override;

private:
    TdmDependente* const dmDependente;   // the row and its rules
public:
    int ColaboradorDependenteID = 0;
    int ColaboradorID = 0;

private:
    data::ClientDataSet* cdsDependente;
    data::DataSource* dsDependente;
    QLineEdit* edtNome;
    QComboBox* cbParentesco;
    QCheckBox* chkPagaPensao;
    QWidget* pnlPensao;
    QLineEdit* edtValorPensao;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    // The visibility of "Paga Pensão" and of the pension panel, and the height.
    void atualizaPensao();
    // Reads the typed amount into ValorPensao and writes it back as currency.
    void edtValorPensaoExit();
    void Salvar();
    void AlteraAltura(double delta);
    void AlteraPeso(int delta);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void mostraValor();
    bool aberto_ = false;
    people::Digitado digitado_;
};

} // namespace talvane
