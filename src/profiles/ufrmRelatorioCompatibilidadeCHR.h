#pragma once
// "Compatibilidade C.H.R": picks an employee with an analysis and a function
// with an ideal profile, and prints the knowledge, skill and responsibility
// compatibility report (TfrmRelatorioCompatibilidadeCHRGerar).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/relatorioCompatibilidadeCHR.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvane {

// Builds and prints the report while it is created; the creator releases it
// at once without showing it.
class TfrmRelatorioCompatibilidadeCHRGerar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCompatibilidadeCHRGerar(Sessao& sessao, QWidget* owner, int ColaboradorID, bool Curso);

    bool gerou() const { return gerou_; }
    const profiles::DadosCHR& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }

private:
    bool gerou_ = false;
    profiles::DadosCHR dados_;
    report::Document doc_;
};

class TfrmRelatorioCompatibilidadeCHR : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCompatibilidadeCHR(Sessao& sessao, QWidget* parent = nullptr);

    QLineEdit* edtBuscar;
    QTableWidget* grdColaboradores;
    QLabel* lblTotal;
    QCheckBox* chkCurso;       // "Apresentar Cursos e Formação do Colaborador ?"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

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
