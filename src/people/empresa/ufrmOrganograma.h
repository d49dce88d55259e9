#pragma once
// "Cadastro do Organograma de Cargos": the company's org chart, one tree of
// positions stored as parent/child rows of TituloOrganograma. The root is the
// row whose TituloIDPai equals its TituloIDFilho; every other position stands
// once, as the child of a position already in the chart. Each change is
// written at once; the data is TdmOrganograma's (udmOrganograma.h). Opened
// by the main-window command "Organograma" with the main window as owner,
// shown modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/empresa/udmOrganograma.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmOrganograma : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmOrganograma(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmOrganograma() override;

private:
    TdmOrganograma* const dmOrganograma;   // the window's data (cdsCargo, the chart)

    data::ClientDataSet* cdsCargo;       // candidates: TituloID, Codigo, Titulo, Familia
    data::DataSource* dtsCargo;
    ui::DBGrid* dbgCargo;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QLabel* lblFamilia;
    QLabel* lblNenhumCargo;              // "Nenhum cargo encontrado."
    QAction* actAdicionar;               // tag 1
    QAction* actRemover;                 // tag 4
    QToolButton* spdAdicionar;
    QToolButton* spdRemover;
    QTreeWidget* tvOrganograma;          // item data (Qt::UserRole): TituloID
    QPushButton* btnFechar;

public:
    void Adicionar();
    void Remover();
    // The tree and the candidates read again; the node of `selecionar` (when
    // in the chart) becomes the selected one.
    void Recarrega(int selecionar);
    QTreeWidgetItem* itemDoCargo(int tituloID) const;

private:
    void carregaCandidatos(int posicionarEm);
    void atualizaAvisos();
};

} // namespace talvane
