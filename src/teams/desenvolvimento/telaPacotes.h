#pragma once
// Pieces the two package windows share (the administration and the goals
// viewer): the package filter with its first choice, the step and timeline
// bars with their notice, and the steps chart.

#include "core/access/sessao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QFormLayout;
class QGroupBox;
class QLabel;
class QObject;
class QProgressBar;
class QRadioButton;
class QWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::teams {

// "Filtrar Pacotes:" with "Abertos" (0), "Concluídos" (1) and "Todos" (2); "Abertos" checked.
struct FiltroPacotes {
    QGroupBox* grupo = nullptr;
    QButtonGroup* botoes = nullptr;
    QRadioButton* rbAbertos = nullptr;
    QRadioButton* rbConcluidos = nullptr;
    QRadioButton* rbTodos = nullptr;
};
FiltroPacotes criaFiltroPacotes(QWidget* pai, QObject* dono);
// Shows the open packages (0), the finalised ones (1) or all (2).
void filtraPacotes(data::ClientDataSet& pacotes, int modo);
// The first choice on opening: open packages; without any, the finalised ones;
// without those, all; the radio button of the choice is checked. `filtra`
// applies a choice as the window does.
void filtroInicialPacotes(const data::ClientDataSet& pacotes, QRadioButton* rbConcluidos, QRadioButton* rbTodos,
                          const std::function<void(int)>& filtra);

// The rows "Passos:" and "Linha do Tempo:" with their bars and the red notice
// below them (hidden). `espacoRotulos`: spacing between the captions and the bar
// (-1 the style's).
struct BarrasPacote {
    QProgressBar* pbPassos = nullptr;
    QProgressBar* pbLinhaTempo = nullptr;
    QLabel* lblAvisoLinhaTempo = nullptr;
};
BarrasPacote criaBarrasPacote(QFormLayout* f, QWidget* pai, int espacoRotulos = -1);
// The bars of package `ge` on the server's date; `ge` <= 0: empty bars, no notice.
void mostraBarrasPacote(const BarrasPacote& b, const Sessao& sessao, int ge);

// The steps chart (empty) named "chtPassos".
QChartView* criaGraficoPassos(QWidget* pai, int alturaMinima);
// Replaces the chart by the running steps `acumulados` of meetings `nums`.
void trocaGraficoPassos(QChartView* v, const QList<int>& nums, const QList<int>& acumulados);

} // namespace talvane::teams
