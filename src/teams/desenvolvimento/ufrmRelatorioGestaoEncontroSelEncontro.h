#pragma once
// "Selecione os Encontros:": the meetings of a package for its report.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioGestaoEncontroSelEncontro : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioGestaoEncontroSelEncontro(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID);

private:
    QTableWidget* grdEncontros;
    QPushButton* btnGerar;
    QPushButton* btnCancelar;

public:
    int ContaEncontrosSelecionados() const;
    QList<int> ListaEncontrosSelecionados() const;
    void GerarRelatorio();
    // The report of the last press (empty before).
    const report::Document& documento() const { return doc_; }

private:
    int vGestaoEncontroID;
    report::Document doc_;
};

} // namespace talvane
