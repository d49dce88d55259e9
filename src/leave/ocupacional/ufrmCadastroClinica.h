#pragma once
// "Cadastro de Clínicas": the clinics where the company's exams are done.
// Phones are kept as their digits and shown masked; every save and delete
// reaches the database at once.

#include "core/ui/ufrmCadPadraoSimples.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace talvane {

class TdmCadastroClinica;

class TfrmCadastroClinica : public TfrmCadSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroClinica(Sessao& sessao, QWidget* parent = nullptr);

private:
    QAction* dsEditar;              // "&Editar", tag 5
    QLineEdit* edtRazaoSocial;
    QLineEdit* edtNomeFantasia;
    QLineEdit* edtCNPJ;
    QLineEdit* edtWebSite;
    QLineEdit* edtTelefone1;
    QLineEdit* edtTelefone2;
    QPushButton* btnLimparTelefone1;
    QPushButton* btnLimparTelefone2;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QComboBox* cbxEstado;
    QComboBox* cbxCidade;
    // The module's (udmCadastroClinica) states and cities.
    data::ClientDataSet* cdsEstado;
    data::ClientDataSet* cdsCidade;

protected:
    void cdsPadraoNewRecord() override;
    void cdsPadraoAfterInsert() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoBeforeDelete() override;
    void cdsPadraoAfterDelete() override;
    void DBGrid1DblClick() override;

private:
    void limpaTelefone(const QString& campo);

    TdmCadastroClinica* dm_;
};

} // namespace talvane
