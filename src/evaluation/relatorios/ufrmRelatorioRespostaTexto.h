#pragma once
// The text-answers report of the chosen campaigns, groups and questions
// (TfrmRelatorioRespostaTexto::gera): read, laid out and shown in the preview.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"

#include <QList>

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

namespace TfrmRelatorioRespostaTexto {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

// Exibicao 0 "Mostrar Avaliador", 1 "Não Mostrar Avaliador".
Resultado gera(Sessao& sessao, QWidget* AOwner, int Exibicao, int AvaliacaoID, const QList<int>& Questoes,
               const QList<int>& Grupos, const QList<int>& Campanhas);

} // namespace TfrmRelatorioRespostaTexto

} // namespace talvane
