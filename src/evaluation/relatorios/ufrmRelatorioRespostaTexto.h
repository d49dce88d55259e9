#pragma once
// The text-answers report of the chosen campaigns, groups and questions: it
// prints while it is created and is never shown.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"

#include <QList>
#include <QObject>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioRespostaTexto : public QObject {
    Q_OBJECT
public:
    // Exibicao 0 "Mostrar Avaliador", 1 "Não Mostrar Avaliador"; the caller keeps the lists.
    TfrmRelatorioRespostaTexto(Sessao& sessao, QWidget* AOwner, int Exibicao, int AvaliacaoID, const QList<int>& Questoes,
                               const QList<int>& Grupos, const QList<int>& Campanhas);

    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane
