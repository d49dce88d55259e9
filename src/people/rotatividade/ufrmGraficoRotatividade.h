#pragma once
// "Gráficos de rotatividade": admissions, terminations and termination costs
// per month, drawn and printed.

#include "core/access/sessao.h"
#include "core/chart/chart.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/rotatividade/rotatividade.h"

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace talvane {

class TfrmGraficoRotatividade : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmGraficoRotatividade(Sessao& sessao, QWidget* parent = nullptr);

private:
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

public:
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
