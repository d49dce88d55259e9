#pragma once
// The meeting report of a package: the picker of its meetings
// ("Selecione os Encontros:") and the report form, which reads and prints
// while it is created.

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

    QTableWidget* grdEncontros;
    QPushButton* btnGerar;
    QPushButton* btnCancelar;

    int ContaEncontrosSelecionados() const;
    QList<int> ListaEncontrosSelecionados() const;
    void GerarRelatorio();
    // The report of the last press (empty before).
    const report::Document& documento() const { return doc_; }

private:
    int vGestaoEncontroID;
    report::Document doc_;
};

class TfrmRelatorioGestaoEncontro {
public:
    // Reads the package and the chosen meetings, lays the report out and sends
    // it where the user chooses ("Opções").
    TfrmRelatorioGestaoEncontro(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID, const QList<int>& GestaoEncontroEncontroID);
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
