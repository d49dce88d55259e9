#pragma once
// "Estatística de Equipes": the company's teams with a mark each; the report
// labels every member of the marked teams by the traits of the latest
// analysis, prints the member table and a page of seven pies, one per pair
// of opposite traits.

#include "teams/equipes/estatisticaequipe.h"

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QImage>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data
namespace ui {
class DBGrid;
}

class TdmRelatorioEstatisticaEquipe;

class TfrmRelatorioEstatisticaEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEstatisticaEquipe(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmRelatorioEstatisticaEquipe() override;

private:
    // EquipeID, Nome, icalcSelecionado (the mark, in memory only). The user's
    // choice of teams, not the company's data: it stays markable where the
    // user may only consult.
    data::ClientDataSet* cdsEquipe;
    ui::DBGrid* dbgEquipe;
    QLineEdit* edtFiltro;
    QToolButton* spdLimpar;
    QPushButton* btnMarcarTodos;
    QPushButton* btnDesmarcarTodos;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    // Toggles the mark of the current team.
    void AlternaSelecao();
    void MarcarTodos(bool marca);
    // "&Gerar Relatório": true when a report was laid out and sent.
    bool GerarRelatorio();

    // What the last run computed and laid out.
    const teams::Estatistica& estatistica() const { return estatistica_; }
    const QString& NomesEquipes() const { return nomes_; }
    const report::Document& documento() const { return documento_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abre();
    void filtra();

    teams::Estatistica estatistica_;
    QString nomes_;
    report::Document documento_;
    QImage logo_;
    bool logoLido_ = false;
    std::unique_ptr<TdmRelatorioEstatisticaEquipe> dm_;   // holds cdsEquipe, outside the window's children
};

} // namespace talvane
