#pragma once
// The picker of a participant whose "GZ - Gráfico Vórstico" a meeting sheet
// shows: a case-insensitive filter on the names.

#include "core/ui/ufrmBase.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QPointer>
#include <QTextCharFormat>
#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QToolButton;

namespace talvane {


class TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ : public ui::TfrmBase {
    Q_OBJECT
public:
    // `visualizar` is the sheet's VisualizarGZ.
    TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ(Sessao& sessao, QWidget* AOwner,
                                                     const QList<teams::ParticipanteLista>& participantes,
                                                     std::function<bool(int)> visualizar);

private:
    QTableView* grdColaboradores;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QPushButton* btnVisualizar;
    QPushButton* btnFechar;

public:
    // Names shown, in order.
    QStringList visiveis() const;
    void selecionaLinha(int linha);

private:
    void filtra(const QString& texto);
    void visualiza();

    QStandardItemModel* modelo_;
    QSortFilterProxyModel* filtro_;
    std::function<bool(int)> visualizar_;
};

} // namespace talvane
