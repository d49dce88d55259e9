#pragma once
// "Relatório de Ocorrências": the launcher that ticks types and employees,
// chooses a period, a validation filter, an order and one of four
// groupings, and the reports it runs (preview, from which the user prints or
// saves a PDF).

#include "core/ui/ufrmBase.h"
#include "people/ocorrencias/relatorioOcorrencias.h"

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// The by-employee, by-type and by-date reports (IndexAgrup 0, 1, 2). An empty
// selection result is told with "Não há nenhum registro de Ocorrencia nas
// Configurações selecionadas." and gives no report. IndexOrdem 0 sorts ascending, 1 descending.
namespace TfrmRelatorioOcorrenciasBase {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int IndexAgrup, bool cbData, const QDate& dtpDe, const QDate& dtpAte,
               const QList<int>& ListaO, const QList<int>& ListaC, int IndexExibir, int IndexOrdem);

} // namespace TfrmRelatorioOcorrenciasBase

namespace TfrmRelatorioOcorrenciasSelecionadas {
using TfrmRelatorioOcorrenciasBase::gera;
using TfrmRelatorioOcorrenciasBase::Resultado;
} // namespace TfrmRelatorioOcorrenciasSelecionadas

namespace TfrmRelatorioOcorrenciasSelecionadasOcorrencia {
using TfrmRelatorioOcorrenciasBase::gera;
using TfrmRelatorioOcorrenciasBase::Resultado;
} // namespace TfrmRelatorioOcorrenciasSelecionadasOcorrencia

namespace TfrmRelatorioOcorrenciasData {
using TfrmRelatorioOcorrenciasBase::gera;
using TfrmRelatorioOcorrenciasBase::Resultado;
} // namespace TfrmRelatorioOcorrenciasData

// Counts per type, month and year: printed, or (Excel true) exported as a
// workbook with the columns Qtd, Tipo, Mes, Ano. Errors are shown ("Aviso").
namespace TfrmRelatorioOcorrenciaIndicadores {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, const QDate& dtpDe, const QDate& dtpAte, const QList<int>& ListaO,
               bool Excel, bool ignorarData);

} // namespace TfrmRelatorioOcorrenciaIndicadores

class TdmRelatorioOcorrencias;

class TfrmRelatorioOcorrencias : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOcorrencias(Sessao& sessao, QWidget* parent = nullptr);

private:
    QButtonGroup* rgAgrupamento;     // 0 Colaborador, 1 Tipo de Ocorrência, 2 Data da Ocorrência, 3 Indicadores
    QCheckBox* cbData;               // "Sem Periodo de Data"
    QGroupBox* gbPeriodo;
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    // The module's (udmRelatorioOcorrencias), which the window binds onto.
    data::ClientDataSet* cdsTipo;            // ColaboradorOcorrenciaTipoID, Tipo, icalcSelecionado
    data::ClientDataSet* cdsColaborador;     // ColaboradorID, Nome, EmpresaIDFilial, icalcSelecionado
    ui::DBGrid* grdTipo;
    ui::DBGrid* grdColaborador;
    QGroupBox* gbOrdem;
    QButtonGroup* rgOrdem;
    QGroupBox* gbColaboradores;
    QComboBox* cbEquipe;
    QComboBox* cbFilial;
    QGroupBox* gbExibir;
    QButtonGroup* rgExibir;
    QPushButton* btnOK;
    QPushButton* btnExcel;
    QPushButton* btnFechar;

public:
    void btnOKClick();
    void btnExcelClick();
    void Seleciona_TiraSelecao_Tudo(bool marcar);
    void Seleciona_TiraSelecao_Tudo_Colaborador(bool marcar);
    void CarregaColaboradores(int EquipeID);
    QList<int> selecionados(data::ClientDataSet* ds, const QString& chave) const;
    // Ticks or unticks the current row of a list.
    void alterna(data::ClientDataSet* ds);

private:
    void CarregaTipos();
    void CarregaEquipes();
    void CarregaFiliais();
    void filtraColaboradores();
    void mudouAgrupamento();
    void mudouSemPeriodo();
    people::SelecaoOcorrencias selecao() const;

    TdmRelatorioOcorrencias* dm_;
    int equipeCarregada_ = -1;
    bool ajustando_ = false;
};

} // namespace talvane
