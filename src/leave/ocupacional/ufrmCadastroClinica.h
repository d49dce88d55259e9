#pragma once
// "Cadastro de Clínicas": the clinics where the company's exams are done.
// Phones are kept as their digits and shown masked; every save and delete
// reaches the database at once.

#include "core/ui/ufrmCadPadraoSimples.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmCadastroClinica : public TfrmCadSimples {
    Q_OBJECT
public:
    explicit TfrmCadastroClinica(Sessao& sessao, QWidget* parent = nullptr);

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
    data::ClientDataSet* cdsEstado;
    data::ClientDataSet* cdsCidade;

    // The digits of a phone or postal code as typed in its mask (null when none).
    static QVariant soDigitos(const QVariant& texto);

protected:
    void cdsPadraoNewRecord() override;
    void cdsPadraoAfterInsert() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoBeforeDelete() override;
    void cdsPadraoAfterDelete() override;
    void DBGrid1DblClick() override;

private:
    void validaGravacao();
    void limpaTelefone(const QString& campo);
};

} // namespace talvane
