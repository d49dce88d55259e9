#pragma once
// "Espelho Ponto dos Colaboradores": the employees with a clock code ("Lista"),
// and for one of them ("Detalhe") the months holding punches with their
// totals ("Meses de Trabalho") and the day lines of a month ("Espelho"),
// with the punch editor, the tolerance editor and the month reversal. The
// hours are never stored; TdmEspelhoPonto works them out when shown.

#include "core/ui/ufrmBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace talvane::data {
class DataSource;
}

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmEspelhoPonto;

class TfrmEspelhoPontoColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmEspelhoPontoColaborador(Sessao& sessao, QWidget* AOwner);

private:
    TdmEspelhoPonto* const dmEspelho;

private:
    QAction* actPontos;        // "Importar Pontos"
    QAction* actColaborador;   // "Importar Colaboradores"
    QAction* actFechar;        // "Fechar a tela"
    QAction* actEstornar;      // "Estornar os pontos do mês selecionado."
    QTabWidget* pgcPadrao;     // "Lista", "Detalhe"
    QTabWidget* pgcDetalhe;    // "Meses de Trabalho", "Espelho"
    ui::DBGrid* dbgColaboradores;
    ui::DBGrid* dbgMeses;
    ui::DBGrid* dbgDias;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QLabel* lblColaboradores;
    QLabel* lblRegistros;
    QLabel* lblColaborador;
    QToolBar* tbMeses;
    QPushButton* btnEnviarEmail;
    QPushButton* btnImprimir;
    QPushButton* btnAtualizarRegistro;
    QPushButton* btnTolerancia;

public:
    // Tab changes as the user makes them; false when refused.
    bool MostraDetalhe();
    bool MostraEspelho();
    void AtualizarRegistro();
    void AlterarTolerancia();
    bool EstornarMes();

private:
    void trocaAba(QTabWidget* abas, int de, int para);
    void voltaAoDia(int recNo);
    data::DataSource* dtsColaboradores_;
    data::DataSource* dtsMeses_;
    data::DataSource* dtsDias_;
    bool trocando_ = false;
    int abaPadrao_ = 0, abaDetalhe_ = 0;
};

} // namespace talvane
