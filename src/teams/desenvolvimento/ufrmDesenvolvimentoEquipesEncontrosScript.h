#pragma once
// "Script do Encontro": the rich-text editor of one meeting's script (fonts,
// sizes, bold, italic, underline, alignment, bullets, a ruler with the three
// indents), kept as RTF in GestaoEncontroEncontro.Script.

#include "core/ui/ufrmBase.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QPointer>
#include <QTextCharFormat>
#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QToolButton;

namespace talvane {

namespace data {
class ClientDataSet;
}

class TdmDesenvolvimentoEquipesEncontrosScript;

class TfrmDesenvolvimentoEquipesEncontrosScript : public ui::TfrmBase {
    Q_OBJECT
public:
    // `actScript` is the sheet's action: disabled while this window is open.
    TfrmDesenvolvimentoEquipesEncontrosScript(Sessao& sessao, QWidget* AOwner, QAction* actScript);
    ~TfrmDesenvolvimentoEquipesEncontrosScript() override;

    // Opens the meeting row and loads its script into the editor.
    void abre(int GestaoEncontroEncontroID);
    void setSomenteLeitura(bool on);
    // The meeting's number in the title ("Script do encontro Nº <n>").
    void mostraNumero(int numero);

private:
    QLabel* lblEncontroNum;
    QToolButton* btnSalvar;
    QComboBox* cbxFonte;
    QSpinBox* spnTamanho;
    QToolButton* btnNegrito;
    QToolButton* btnItalico;
    QToolButton* btnSublinhado;
    QToolButton* btnEsquerda;
    QToolButton* btnCentro;
    QToolButton* btnDireita;
    QToolButton* btnMarcadores;
    QWidget* regua;
    QLabel* marcaPrimeira;
    QLabel* marcaEsquerda;
    QLabel* marcaDireita;
    QTextEdit* editor;
    QLabel* lblPosicao;          // first panel of the status bar
    data::ClientDataSet* cdsGEE2;   // the module's (udmDesenvolvimentoEquipesEncontrosScript)
public:
    // Writes the editor's script to the row and applies it.
    void Salvar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TdmDesenvolvimentoEquipesEncontrosScript* dm_;
    void selecaoMudou();
    QTextCharFormat atributosTextoAtual() const;
    void aplicaFormato(const QTextCharFormat& f);
    void alinha(int tag);
    void marcadores(bool on);
    void posicionaMarcas();
    bool gravaScript();

    QPointer<QAction> actScript_;
    bool FUpdating = true;
    bool somenteLeitura_ = false;
    bool fechado_ = false;
};

} // namespace talvane
