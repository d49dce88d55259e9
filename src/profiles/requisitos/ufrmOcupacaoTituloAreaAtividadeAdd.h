#pragma once
// "Víncular Area de Atividade ao Plano de Carreira:": which functions of the
// family the position performs at one career-plan level. Shown modally by the
// occupations window's levels page, freed by its caller:
//
//     TfrmOcupacaoTituloAreaAtividadeAdd frm(sessao, this, TituloPlanoCarreiraID, FamiliaID, TituloID,
//                                                        sessao.EmpresaID);
//     ui::execModal(&frm);
//
// A double click on a function links it at the level or removes its link;
// each change is written at once, so "&Fechar" only closes.

#include "core/ui/ufrmBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOcupacaoTituloAreaAtividadeAdd;
}

class TfrmOcupacaoTituloAreaAtividadeAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID, int FamiliaID, int TituloID, int EmpresaID);
    ~TfrmOcupacaoTituloAreaAtividadeAdd() override;

private:
    profiles::TdmOcupacaoTituloAreaAtividadeAdd* dmVinculo;
    data::DataSource* dtsAreaAtividade;

    QLabel* lblListagem;          // "  Listagem de Funções Mapeadas na Família Atual:"
    QLabel* lblDica;              // "Duplo Clique para Selecionar/Remover uma Função"
    ui::DBGrid* dbgAreaAtividade; // "Função Vínculada?", "Função"
    QLabel* lblBusca;             // "Busca Função:"
    QLineEdit* edtBusca;
    QPushButton* btnLimparFiltro; // "Limpar Filtro"
    QPushButton* btnFechar;       // "&Fechar"
public:
    // The double click's work on the current function.
    void alternaFuncao();
};

} // namespace talvane
