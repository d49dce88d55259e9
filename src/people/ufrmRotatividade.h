#pragma once
// Turnover windows: the selection of the report ("Relatório de Rotatividade na
// Empresa": period, layout, branch), the report itself (made while it is
// created and released at once) and the charts window ("Gráficos de
// rotatividade": admissions, terminations and termination costs per month).

#include "core/access/sessao.h"
#include "core/chart/chart.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/rotatividade.h"

#include <QDate>
#include <QObject>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;


namespace talvane {

class TfrmRelatorioRotatividadeColaborador : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioRotatividadeColaborador(Sessao& sessao, QWidget* AOwner, const QDate& DataInicio, const QDate& DataTermino,
                                         bool Lista, int FilialID);
    QDate vDataInicio, vDataTermino;
    bool vLista = true;
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

class TfrmRelatorioRotatividadeColaboradorSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioRotatividadeColaboradorSeleciona(Sessao& sessao, QWidget* parent = nullptr);
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QRadioButton* rgO[2];          // 'Listagem', 'Agrupado por mês'
    QComboBox* dblkFilial;         // "Todos" (0), the company, its branches
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    void btnGerarClick();
    // The last report made (empty when refused).
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

class TfrmGraficoRotatividade : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmGraficoRotatividade(Sessao& sessao, QWidget* parent = nullptr);
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    QPushButton* btnCalcular;
    QRadioButton* rg[2];           // 'Linha', 'Barra'
    QTabWidget* pgc;               // "Admitidos", "Demitidos", "Custos"
    // The charts, drawn by the chart layer into these labels.
    QLabel* cAdmitidos;
    QLabel* cDemitidos;
    QLabel* cCustos;
    QLabel* lblMedia[3];
    QLabel* lblTotal[3];
    QPushButton* btnImprimir[3];
    QAction* actImprimirT;
    QPushButton* btnFechar;

    void Calcular();
    // Prints one chart ("Admitidos", "Demitidos", "Custos") or all ("T").
    void Imprimir(const QString& Grafico);
    const people::SerieRotatividade& serie() const { return serie_; }
    chart::ChartSpec spec(int indice) const;
    const report::Document& documento() const { return doc_; }

private:
    people::SerieRotatividade serie_;
    report::Document doc_;
    bool ajustando_ = false;
};

} // namespace talvane
