#pragma once
// "Colaboradores Mapeados": the company's active employees with an analysis,
// without one, or both, with their contacts, a yes/no mark and the totals;
// shown in the preview (printer, PDF). Only the signed-in company is
// reported: the every-company mode (`Admin` true) is not offered.

#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/colaboradores/ufrmRelatorioOpcoes.h"

namespace talvane {

class TfrmRelatorioColaboradoresMapeados : public TfrmRelatorioOpcoes {
    Q_OBJECT
public:
    TfrmRelatorioColaboradoresMapeados(Sessao& sessao, QWidget* parent = nullptr, bool Admin = false);

private:
    QRadioButton* rbMapeados;
    QRadioButton* rbNaoMapeados;
    QRadioButton* rbAmbos;

public:
    const profiles::DadosMapeados& dados() const { return dados_; }

protected:
    bool le(int opcao) override;
    report::Document monta(const QImage& logo) override;

private:
    profiles::DadosMapeados dados_;
};

} // namespace talvane
