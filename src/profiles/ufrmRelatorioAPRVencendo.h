#pragma once
// "Vencimento de Análise do Perfil Real": the active employees whose latest
// analysis has expired, expires this month or later this year, by month,
// with the days left or past; shown in the preview (printer, PDF).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/relatoriosColaboradoresPerfil.h"

#include <QImage>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioAPRVencendo : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioAPRVencendo(Sessao& sessao, QWidget* parent = nullptr);

    QRadioButton* rbVencidas;
    QRadioButton* rbEsteMes;
    QRadioButton* rbEsteAno;
    QPushButton* btnGerar;     // "&Gerar Relatório"
    QPushButton* btnFechar;

    void btnGerarClick();
    const report::Document& documento() const { return doc_; }
    const profiles::DadosVencimentoAPR& dados() const { return dados_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QButtonGroup* opcoes_;
    QImage logo_;
    bool logoLido_ = false;
    report::Document doc_;
    profiles::DadosVencimentoAPR dados_;
};

} // namespace talvane
