#pragma once
// "Resumo Financeiro da Equipe": ticks the teams (those with members) and the
// options, then prints their financial summary or exports their people to a
// spreadsheet.

#include "core/ui/ufrmBase.h"

#include <QStringList>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioResumoFinanceiroEquipeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioResumoFinanceiroEquipeSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioResumoFinanceiroEquipeSeleciona() override;

private:
    // Columns "Selecionado" (a tick mark), "Nome", "Qtd. Membro"; the team's id
    // is the Nome cell's user data.
    QTableWidget* grdEquipe;
    QCheckBox* chkMostrarColaborador;
    QGroupBox* gbxOpcoes;
    QCheckBox* chkDataAdmissao;
    QCheckBox* chkCargo;
    QCheckBox* chkSalario;
    QCheckBox* chkBeneficio;
    QCheckBox* chkTotal;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnExportar;
    QPushButton* btnMarcarTodos;
    QPushButton* btnDesmarcarTodos;
    QPushButton* btnFechar;

public:
    void Carrega();
    // Toggles the team of a row.
    void Alterna(int linha);
    void MarcaTodos(bool marcado);
    // Ids of the ticked teams, as texts.
    QStringList Selecionadas() const;
    // "&Gerar Relatório" (false) and "&Exportar para Excel" (true).
    void Gera(bool xml);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void pinta(int linha);
    bool carregado_ = false;
};

} // namespace talvane
