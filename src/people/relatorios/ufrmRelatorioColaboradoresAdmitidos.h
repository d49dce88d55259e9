#pragma once
// "Contatos": the contact list of the company's active employees, with photos
// (ItemIndex 0) or without (1). Creating the object produces the report: the
// company logo (without one the user is told and the list prints without it),
// the rows, the preview from which it is printed or saved as PDF. The caller
// releases it right after (a temporary serves).

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QObject>

class QWidget;

namespace talvane {

class TfrmRelatorioColaboradoresAdmitidos : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioColaboradoresAdmitidos(Sessao& sessao, QWidget* AOwner, int ItemIndex);

    int vItemIndex = 0;
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }
    int total() const { return total_; }

private:
    report::Document doc_;
    bool gerado_ = false;
    int total_ = 0;
};

} // namespace talvane
