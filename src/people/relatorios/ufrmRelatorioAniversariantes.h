#pragma once
// "Aniversariantes do Mês": births of employees, of their dependants,
// admission anniversaries; per person or per team; preview and PDF.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/relatorios/aniversariantes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioAniversariantes : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioAniversariantes(Sessao& sessao, QWidget* parent = nullptr);

private:
    QRadioButton* rgAniversario[2];            // 'Nascimento', 'Data de Admissão'
    QWidget* rdgTipoRelatorio;
    QRadioButton* tipoNascimento[3];           // 'Por Colaborador', 'Por Equipe', 'Por Dependentes'
    QWidget* rdgTipoRelatorioAdmissao;
    QRadioButton* tipoAdmissao[2];             // 'Por Colaborador', 'Por Equipe'
    QComboBox* cmbAniversario;                 // "Selecione um mês", "Janeiro".."Dezembro"
    QLabel* lblEquipe;
    QComboBox* cboEquipe;
    QCheckBox* ckbEquipeTodas;
    QCheckBox* ckbFoto;                        // "Sem foto"
    QPlainTextEdit* memoMensagem;
    QPushButton* btnGerar;
    QPushButton* btnPdf;                       // "Salvar PDF" of the last report
    QPushButton* btnFechar;

public:
    void AplicaVisibilidade();
    void btnGerarClick();
    // Saves the last report as `caminho` (the save dialog has asked about replacing it).
    bool salvaPdf(const QString& caminho);
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
