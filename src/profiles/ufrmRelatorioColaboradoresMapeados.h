#pragma once
// "Colaboradores Mapeados": the company's active employees with an analysis,
// without one, or both, with their contacts, a yes/no mark and the totals;
// shown in the preview (printer, PDF). Only the signed-in company is
// reported: the every-company mode (`Admin` true) is not offered.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/relatoriosColaboradoresPerfil.h"

#include <QImage>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioColaboradoresMapeados : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioColaboradoresMapeados(Sessao& sessao, QWidget* parent = nullptr, bool Admin = false);

    QRadioButton* rbMapeados;
    QRadioButton* rbNaoMapeados;
    QRadioButton* rbAmbos;
    QPushButton* btnGerar;     // "&Gerar Relatório"
    QPushButton* btnFechar;

    void btnGerarClick();
    const report::Document& documento() const { return doc_; }
    const profiles::DadosMapeados& dados() const { return dados_; }

private:
    QButtonGroup* opcoes_;
    QImage logo_;
    report::Document doc_;
    profiles::DadosMapeados dados_;
};

} // namespace talvane
