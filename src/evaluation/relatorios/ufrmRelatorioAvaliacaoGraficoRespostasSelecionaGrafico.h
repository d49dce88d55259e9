#pragma once
// "Selecionar Tipo Gráfico": the options of a campaign's answers report.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico(Sessao& sessao, QWidget* AOwner, int AvaliacaoID,
                                                           int AvaliacaoCampanhaID);

private:
    QButtonGroup* rdgTipoGrafico;  // 0 "Coluna", 1 "Pizza"
    QRadioButton* rbColuna;
    QRadioButton* rbPizza;
    QCheckBox* cbRespostas;        // "Exibir Respostas Tipo Texto ?"
    QCheckBox* cbAvaliador;        // "Exibir Avaliador ?"
    QPushButton* btnGerar;         // "&Gerar Relatório"
    QPushButton* btnCancelar;      // "&Cancelar"
public:
    // "&Gerar Relatório": the report of the choices; the dialog stays open.
    void Gerar();
    // The last report laid out (empty before the first).
    const report::Document& documento() const { return doc_; }

private:
    int avaliacaoID_, campanhaID_;
    report::Document doc_;
};

} // namespace talvane
