#pragma once
// "Responsabilidades do Colaborador": picks an active or former employee and
// prints the person's knowledge, skills, functions and responsibilities.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/colaboradores/relatorioResponsabilidades.h"

#include <QImage>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioResponsabilidadesColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioResponsabilidadesColaborador(Sessao& sessao, QWidget* parent = nullptr);

private:
    QRadioButton* rbTodos;
    QRadioButton* rbAdmitidos;
    QRadioButton* rbDemitidos;
    QLineEdit* edtBuscar;
    QTableWidget* grdColaboradores;
    QLabel* lblTotal;
    QCheckBox* chkConhecimentos;   // "Mostrar Conhecimentos?"
    QCheckBox* chkHabilidades;     // "Mostrar Habilidades?"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void Filtrar();
    void btnGerarClick();
    // The persons shown, in order.
    const std::vector<profiles::PessoaResponsabilidades>& visiveis() const { return visiveis_; }
    const report::Document& documento() const { return doc_; }
    const profiles::DadosResponsabilidades& dados() const { return dados_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QButtonGroup* modo_;
    bool aberto_ = false;
    QImage logo_;
    std::vector<profiles::PessoaResponsabilidades> todos_, visiveis_;
    report::Document doc_;
    profiles::DadosResponsabilidades dados_;
};

} // namespace talvane
