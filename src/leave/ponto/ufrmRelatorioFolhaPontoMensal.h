#pragma once
// "Relatório de Folha de Ponto Mensal": the monthly time-sheet form for the
// chosen active employees (folhaPontoMensal.h lays it out): branch, month and
// year, the agreed hours per weekday, rest days, the employer's data typed
// here, and the employees ticked in the grid.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/ponto/folhaPontoMensal.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioFolhaPontoMensal;

class TfrmRelatorioFolhaPontoMensal : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFolhaPontoMensal(Sessao& sessao, QWidget* AOwner);

private:
    data::ClientDataSet* cdsFilial;         // EmpresaID, RazaoSocial, NomeFantasia ("Todos" first)
    // ColaboradorID, Nome, EmpresaIDFilial, CTPS, DataAdmissao, Titulo, icalcSelecionado.
    data::ClientDataSet* cdsColaboradores;
    data::DataSource* dtsColaboradores;
    ui::DBGrid* dbgColaboradores;
    QComboBox* cmbFilial;
    QComboBox* cmbMes;
    QSpinBox* spnAno;

private:
    // Monday .. Sunday.
    std::array<QCheckBox*, 7> chkDia{};
    std::array<QLineEdit*, 7> edtInicio{};
    std::array<QLineEdit*, 7> edtFim{};
    std::array<QSpinBox*, 7> spnIntervalo{};
    std::array<QCheckBox*, 7> chkDescanso{};

private:
    QLineEdit* edtRazaoSocial;
    QLineEdit* edtCNPJ;
    QLineEdit* edtEndereco;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void FiltraFilial();
    void MarcaAtual();
    void MarcaTodos(bool marca);
    // "&Gerar Relatório": lays the report out and opens the preview; false when nothing was chosen.
    bool Gerar();
    // The last report laid out.
    const report::Document& documento() const { return doc_; }

private:
    leave::SemanaHorarios semana() const;
    report::Document doc_;
    TdmRelatorioFolhaPontoMensal* dm_;
};

} // namespace talvane
