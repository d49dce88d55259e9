#pragma once
// Pieces shared by the company windows, built with the form kit
// (core/ui/formkit.h): the boxes of a company's own data, the "Banco(s)" box
// with its commands, grid and note, and how a data module's refusal is shown.

#include "people/empresa/contasBancarias.h"
#include "people/recusa.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QPlainTextEdit;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane::people {

// The boxes of a company's own data, each row an editor bound to the column
// its name carries: "Detalhes" (edtRazaoSocial, edtNomeFantasia, edtCNPJ
// with the tax-number pattern, edtWebSite), " Contato " (edtTelefone with the
// phone pattern, edtEmail, edtContato) and " Logradouro " (edtEndereco,
// edtNumero, edtBairro, edtCEP with the postcode pattern, and the lists
// cbxEstado and cbxCidade over the states and cities given). The
// windows caption the two name rows differently; `nomeiaGrupos` names the
// boxes gbDetalhes, gbContato and gbLogradouro.
struct CamposEmpresa {
    QGroupBox* gbDetalhes = nullptr;
    QGroupBox* gbContato = nullptr;
    QGroupBox* gbLogradouro = nullptr;
    QLineEdit* edtRazaoSocial = nullptr;
    QLineEdit* edtNomeFantasia = nullptr;
    QLineEdit* edtCNPJ = nullptr;
    QLineEdit* edtWebSite = nullptr;
    QLineEdit* edtTelefone = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtContato = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtNumero = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCEP = nullptr;
    QComboBox* cbxEstado = nullptr;
    QComboBox* cbxCidade = nullptr;
};
CamposEmpresa montaCamposEmpresa(QWidget* pai, data::DataSource* empresa, const QString& rotuloRazaoSocial,
                                 const QString& rotuloNomeFantasia, bool nomeiaGrupos, data::ClientDataSet* estados,
                                 data::ClientDataSet* cidades);

// The four account commands: actNovoBanco "+" (tag 1), actSalvarBanco
// "Salvar" (tag 2), actCancelarBanco "Cancelar" (tag 3) and actExcluirBanco
// "-" (tag 4). The windows word the last two hints differently.
struct AcoesBanco {
    QAction* novo = nullptr;
    QAction* salvar = nullptr;
    QAction* cancelar = nullptr;
    QAction* excluir = nullptr;
};
AcoesBanco criaAcoesBanco(QObject* dono, const QString& dicaCancelar, const QString& dicaExcluir);

// How a window shows its "Banco(s)" box.
struct OpcoesGrupoBancos {
    QString tituloBanco;      // title of the bank's column
    int larguraBanco = 0;     // its width
    QString rotuloObs;        // caption above the note; none when empty
    int alturaObs = 0;        // height of the note
};

// "gbBanco": the buttons spdNovoBanco, spdSalvarBanco, spdCancelarBanco and
// spdExcluirBanco, the editable grid "dbgBanco" (bank, "Agência", "Conta
// Corrente"; the Delete keys do nothing) over `contas`, and the note
// "memoObsBanco" bound to Observacao.
struct GrupoBancos {
    QGroupBox* grupo = nullptr;
    ui::DBGrid* grade = nullptr;
    QPlainTextEdit* obs = nullptr;
};
GrupoBancos montaGrupoBancos(QWidget* pai, const AcoesBanco& acoes, data::DataSource* contas,
                             const OpcoesGrupoBancos& opcoes);

// The grid takes the focus on the current record's cell of the column that
// shows `campo`. The cell is chosen once the event loop runs again, so that a
// post the grid itself started (by leaving the row) ends first.
void focaColunaGrade(ui::DBGrid* grade, const QString& campo);


// Saves the account row being edited: post, apply, read the accounts again
// (then `releitura`, e.g. the window's filter) and stand on the saved row.
// False when a change stays unapplied or an error was shown.
bool gravaContaBancaria(data::ClientDataSet& contas, const std::function<void()>& releitura = {});

} // namespace talvane::people
