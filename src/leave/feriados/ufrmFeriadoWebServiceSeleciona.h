#pragma once
// "Importar Feriados": the national holidays of a typed year fetched from the
// public-holiday service, listed with their marks; the marked ones become
// national holidays of the company ("&Importar Feriado(s) Selecionado(s)").

#include "core/ui/ufrmBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmFeriadoWebServiceSeleciona;

class TfrmFeriadoWebServiceSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriadoWebServiceSeleciona(Sessao& sessao, QWidget* owner);

private:
    // The module's (udmFeriados) fetched rows: Feriado, Data, Descricao and the mark icalcSelecionado.
    data::ClientDataSet* cdsTempFeriado;
    data::DataSource* dtsTempFeriado;
    ui::DBGrid* dbgFeriado;
    QLineEdit* edtAno;                 // "Informe um Ano para buscar Feriados:" (digits only)
    QPlainTextEdit* dbmDescricao;      // "Descrição do Feriado:"
    QPushButton* btnProcessar;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnImportar;
    QPushButton* btnCancelar;

public:
    int importados = 0;                // holidays written by the last import

    void Processar();
    void SelecionarTodos(bool marca);
    void Importar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void atualizaBotoes();

    TdmFeriadoWebServiceSeleciona* dm_;
};

} // namespace talvane
