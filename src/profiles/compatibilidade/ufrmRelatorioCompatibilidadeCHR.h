#pragma once
// "Compatibilidade C.H.R": picks an employee with an analysis and a function
// with an ideal profile, and prints the knowledge, skill and responsibility
// compatibility report (TfrmRelatorioCompatibilidadeCHRGerar).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioCompatibilidadeCHR : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCompatibilidadeCHR(Sessao& sessao, QWidget* parent = nullptr);

private:
    QLineEdit* edtBuscar;
    QTableWidget* grdColaboradores;
    QLabel* lblTotal;
    QCheckBox* chkCurso;       // "Apresentar Cursos e Formação do Colaborador ?"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void Filtrar();
    void btnGerarClick();
    const std::vector<profiles::PessoaCHR>& visiveis() const { return visiveis_; }
    // The last report printed (empty before the first).
    const report::Document& documento() const { return doc_; }
    const profiles::DadosCHR& dados() const { return dados_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool aberto_ = false;
    std::vector<profiles::PessoaCHR> todos_, visiveis_;
    report::Document doc_;
    profiles::DadosCHR dados_;
};

} // namespace talvane
