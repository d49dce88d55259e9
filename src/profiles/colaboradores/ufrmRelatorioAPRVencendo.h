#pragma once
// "Vencimento de Análise do Perfil Real": the active employees whose latest
// analysis has expired, expires this month or later this year, by month,
// with the days left or past; shown in the preview (printer, PDF).

#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/colaboradores/ufrmRelatorioOpcoes.h"

namespace talvane {

class TfrmRelatorioAPRVencendo : public TfrmRelatorioOpcoes {
    Q_OBJECT
public:
    explicit TfrmRelatorioAPRVencendo(Sessao& sessao, QWidget* parent = nullptr);

private:
    QRadioButton* rbVencidas;
    QRadioButton* rbEsteMes;
    QRadioButton* rbEsteAno;

public:
    const profiles::DadosVencimentoAPR& dados() const { return dados_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool le(int opcao) override;
    report::Document monta(const QImage& logo) override;

private:
    bool logoLido_ = false;
    profiles::DadosVencimentoAPR dados_;
};

} // namespace talvane
