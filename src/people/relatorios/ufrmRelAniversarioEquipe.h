#pragma once
// "Relatório de Aniversário por Equipe": the drawn printout of a month's
// birthdays per team.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/relatorios/aniversariantes.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace talvane {

class TfrmRelAniversarioEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelAniversarioEquipe(Sessao& sessao, QWidget* parent = nullptr);

private:
    QRadioButton* rgE[2];                      // 'Todas as Equipes', 'Uma Equipe Específica'
    QComboBox* cbM;                            // "Janeiro".."Dezembro"
    QTableWidget* dbgE;                        // Nome, "Membros"
    QPlainTextEdit* mmM;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void btnGerarClick();
    const report::Document& documento() const { return doc_; }

private:
    std::vector<people::EquipeAniversario> equipes_;
    report::Document doc_;
};

} // namespace talvane
