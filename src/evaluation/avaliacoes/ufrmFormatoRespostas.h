#pragma once
// "Cadastro de Formato de Resposta": the answer formats of the company (the
// master formats in the administrator edition) with their ordered options.
// A company's copy of a master format and the options copied with it are
// read-only; once an answer uses one of a format's options, its options can
// be neither added, changed nor deleted, and the format cannot be deleted.
// Every save and delete reaches the database at once.

#include "core/ui/ufrmCadPadraoSimples.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace talvane {

class TdmFormatoRespostas;

class TfrmFormatoRespostas : public TfrmCadSimples {
    Q_OBJECT
public:
    explicit TfrmFormatoRespostas(Sessao& sessao, QWidget* parent = nullptr);

private:
    QLineEdit* edtTitulo;
    QPlainTextEdit* memObservacao;
    QLabel* lblObservacao;          // "   Observação do formato de resposta "<title>""
    QPlainTextEdit* memObsLista;    // the format's observation under the list, read-only
    QGroupBox* gbRespostas;         // "Respostas:"
    QLabel* lblTravado;             // "ATENÇÃO: Respostas Travadas | Motivo: ..."
    ui::DBGrid* grdRespostas;
    data::ClientDataSet* cdsFRR; // the module's (udmFormatoRespostas): options of the current format, by Ordem
    data::DataSource* dtsFRR;
    QAction* actNovoFRR;            // tag 1
    QAction* actSalvarFRR;          // tag 2
    QAction* actCancelFRR;          // tag 3
    QAction* actExcluirFRR;         // tag 4

protected:
    void cdsPadraoAfterInsert() override;
    void cdsPadraoAfterScroll() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoBeforeDelete() override;
    void cdsPadraoAfterDelete() override;
    void DBGrid1DblClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool FormCloseQuery() override;

private:
    void abreFormatos();
    void abreOpcoes();
    void mostraTrava();
    void mostraObservacao();
    void postaPendentes();
    int formatoAtual() const;
    void novaOpcao();
    void salvaOpcao();
    void excluiOpcao();
    TdmFormatoRespostas* dm_;
    int tabAnterior_ = 0;
};

} // namespace talvane
