#pragma once
// "Mapeamento do Pefil Ideal da Função": the company's released ideal
// profiles by status, from which a profile is reviewed (open ones) or viewed
// (approved and rejected ones) in the review window.

#include "core/ui/ufrmBase.h"

class QAction;
class QComboBox;
class QPlainTextEdit;

namespace talvane {

namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}
class TdmPerfilIdealFuncao;

class TfrmPerfilIdealFuncao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPerfilIdealFuncao(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmPerfilIdealFuncao() override;

private:
    TdmPerfilIdealFuncao* dmPerfilIdealFuncao;
    QComboBox* cmbStatus;              // "Selecionar por:"
    ui::DBGrid* dbgPerfil;
    QPlainTextEdit* dbmObservacao;     // ObsParaCliente
    QAction* actConfirmar;
    QAction* actVisualizar;

public:
    // Opens the review window for the selected profile (read only for View),
    // then refreshes the list.
    void Confirmar();
    void Visualizar();

private:
    void selecionaStatus(int indice);
    void atualizaAcoes();
    void abreRevisao(bool somenteLeitura);

    data::DataSource* dtsPerfil;
};

} // namespace talvane
