#pragma once
// "Dados da Empresa": the signed-in company edits its own record, its bank
// accounts and its logo, prints the company report and asks for an e-mail
// with its contact data; the data and rules are TdmEmpresa's (udmEmpresa.h).
// Opened by the main-window command "Dados da empresa" with the main window
// as owner and shown modally; its caller frees it.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/empresa/cnpj.h"
#include "people/empresa/udmEmpresa.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane::people {

// Largest logo file accepted, in bytes (100 KB).
constexpr qint64 kTamanhoMaximoLogotipo = 102400;

// Reads a logo file for Empresa.Logotipo. On success the file's bytes go to
// `bytes` (and the decoded picture to `imagem`, when given) and the result is
// empty; otherwise the result is the message for the user (title "Atenção")
// and nothing is returned: a file above 102,400 bytes gets the size message,
// a file that is not a JPEG picture is refused, an unreadable file names the
// reason.
QString carregaLogotipo(const QString& arquivo, QByteArray* bytes, QImage* imagem = nullptr);
// The size message, ending with the support contact line (setting
// [Suporte] Contato).
QString mensagemLogotipoGrande();

} // namespace talvane::people

namespace talvane {

class TfrmEmpresa : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmEmpresa(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmEmpresa() override;

private:
    // The window's data: the datasets below are the module's.
    TdmEmpresa* const dmEmpresa;
    data::ClientDataSet* cdsEmpresa;        // the row of the session's company
    data::ClientDataSet* cdsBanco;          // the bank list (read only)
    data::ClientDataSet* cdsEmpresaBanco;   // the company's accounts; NomeBanco looked up
    data::DataSource* dtsEmpresa;
    data::DataSource* dtsEmpresaBanco;

    QLineEdit* edtRazaoSocial;
    QLineEdit* edtNomeFantasia;
    QLineEdit* edtCNPJ;
    QLineEdit* edtWebSite;
    QLineEdit* edtTelefone;
    QLineEdit* edtEmail;
    QLineEdit* edtContato;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QComboBox* cbxEstado;
    QComboBox* cbxCidade;
    QLabel* imgLogo;                        // double click: choose the logo
    ui::DBGrid* dbgBanco;
    QPlainTextEdit* memoObsBanco;

    QAction* actNovoBanco;                  // tag 1
    QAction* actSalvarBanco;                // tag 2
    QAction* actCancelarBanco;              // tag 3
    QAction* actExcluirBanco;               // tag 4
    QAction* actSalvar;                     // "&Salvar", tag 2
    QAction* actFechar;                     // "&Fechar"
    QAction* actRelatorio;                  // "&Gerar Relatório sobre a Empresa"
    QAction* actEnviarEmail;                // "Enviar E-mail com Dados de Contato"
public:
    // The commands' work, callable from tests.
    bool Salvar();                          // true when saved (the window then closes)
    bool SalvarBanco();
    bool ExcluirBanco();
    // Asks for a file and takes it as the logo.
    void AlterarLogotipo();
    // Takes the file as the logo; false, with the message shown, when refused.
    bool CarregaLogotipoArquivo(const QString& arquivo);
    // The company report of what the window shows now.
    report::Document GeraRelatorio();
    void MostraRelatorio();
    void EnviarEmail();

    const QImage& logotipo() const { return logo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abre();
    void editaEmpresa();
    void atualizaLogo();
    void fecha();

    QImage logo_;
    bool aberto_ = false;
    bool fechado_ = false;
};

} // namespace talvane
