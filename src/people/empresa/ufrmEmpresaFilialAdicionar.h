#pragma once
// "Inserir/Editar Filial": a branch of the signed-in company and its bank
// accounts, edited on the datasets of the branch register (TfrmEmpresaFilial)
// that opens it modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/digitado.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmEmpresaFilial;

class TfrmEmpresaFilialAdicionar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmEmpresaFilialAdicionar(Sessao& sessao, TfrmEmpresaFilial* frmEmpresaFilial);

private:
    // The opener puts the refused account's cell and a new account in front.
    friend class TfrmEmpresaFilial;

    TfrmEmpresaFilial* frm;
    ui::DBGrid* dbgBanco;
    QPlainTextEdit* memoObsBanco;        // the note of the current account
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    // Focus on the editor of a column of the branch ("RazaoSocial"...).
    void focaCampo(const QString& campo);
    // A click on a cell of the bank column: its editor opens with the list of banks shown.
    void abreListaBancos(const QModelIndex& celula);
    bool Salvar();
    void Cancelar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* editorDe(const QString& campo) const;
    bool areaContas(QObject* o) const;
    bool fechando_ = false;
    QPersistentModelIndex celulaPressionada_; // a cell pressed while another's editor was open
    people::Digitado digitado_;
};

} // namespace talvane
