#pragma once
// "Relatório de Ocorrências": the launcher that ticks types and employees,
// chooses a period, a validation filter, an order and one of four
// groupings, and the report windows it creates. Each report window runs its
// report while it is created (preview, from which the user prints or saves
// a PDF) and is released at once by the launcher.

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
// Configurações selecionadas." and gives no report.
class TfrmRelatorioOcorrenciasBase : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioOcorrenciasBase(Sessao& sessao, QWidget* AOwner, int IndexAgrup, bool cbData, const QDate& dtpDe,
                                 const QDate& dtpAte, const QList<int>& ListaO, const QList<int>& ListaC,
                                 int IndexExibir, int IndexOrdem);
    QString Ordem;                       // "Asc" or "Desc"
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

class TfrmRelatorioOcorrenciasSelecionadas : public TfrmRelatorioOcorrenciasBase {
    Q_OBJECT
public:
    using TfrmRelatorioOcorrenciasBase::TfrmRelatorioOcorrenciasBase;
};
class TfrmRelatorioOcorrenciasSelecionadasOcorrencia : public TfrmRelatorioOcorrenciasBase {
    Q_OBJECT
public:
    using TfrmRelatorioOcorrenciasBase::TfrmRelatorioOcorrenciasBase;
};
class TfrmRelatorioOcorrenciasData : public TfrmRelatorioOcorrenciasBase {
    Q_OBJECT
public:
    using TfrmRelatorioOcorrenciasBase::TfrmRelatorioOcorrenciasBase;
};

// Counts per type, month and year: printed, or (Excel true) exported as a
// workbook with the columns Qtd, Tipo, Mes, Ano. Errors are shown ("Aviso").
class TfrmRelatorioOcorrenciaIndicadores : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioOcorrenciaIndicadores(Sessao& sessao, QWidget* AOwner, const QDate& dtpDe, const QDate& dtpAte,
                                       const QList<int>& ListaO, bool Excel, bool ignorarData);
    data::ClientDataSet* cdsIndicadores;   // the detail
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

class TfrmRelatorioOcorrencias : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOcorrencias(Sessao& sessao, QWidget* parent = nullptr);

    QButtonGroup* rgAgrupamento;     // 0 Colaborador, 1 Tipo de Ocorrência, 2 Data da Ocorrência, 3 Indicadores
    QCheckBox* cbData;               // "Sem Periodo de Data"
    QGroupBox* gbPeriodo;
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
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

    int equipeCarregada_ = -1;
    bool ajustando_ = false;
};

} // namespace talvane
