#pragma once
// "Relatório de Plano de Carreira": chooses positions with career plans, one
// family at a time, and the sections to show; TfrmRelatorioPlanoCarreiraSelecionados::gera
// makes the report.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/detalhePlanoCarreira.h"

#include <QSet>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioPlanoCarreira : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioPlanoCarreira(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioPlanoCarreira() override;

private:
    QComboBox* cmbFamilia;             // "Selecione uma Familia :"
    QTableWidget* grdCargos;           // "Selecione os Cargos :": "Selecionado", "Código", "Título"
    QPushButton* btnSelecionarTodos;   // "&Selecionar Todos"
    QPushButton* btnRemoverSelecao;    // "&Remover Seleção"
    QCheckBox* cbConhecimento;         // "Mostrar Conhecimentos"
    QCheckBox* cbResp;                 // "Mostrar Responsabilidades"
    QCheckBox* cbHabilidade;           // "Mostrar Habilidades"
    QCheckBox* cbSepararPagina;        // "Separar Plano de Carreira por Página"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void Seleciona_TiraSelecao_Tudo(int marcar);
    void btnGerarClick();
    // The positions of the family shown, in order.
    const std::vector<profiles::CargoPlano>& visiveis() const { return visiveis_; }
    const report::Document& documento() const { return documento_; }

private:
    void mostraFamilia();
    void alterna(int linha);
    std::vector<profiles::FamiliaPlano> familias_;
    std::vector<profiles::CargoPlano> cargos_, visiveis_;
    QSet<int> marcados_;
    report::Document documento_;
};

} // namespace talvane
