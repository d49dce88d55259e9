#pragma once
// The probation analysis form ("Formulário de Análise de Experiência do
// Funcionário"): the picker TfrmRelatorioExperienciaAnalise lists the
// company's employees inside a probation period today and prints the form of
// the chosen one with TfrmRelatorioExperienciaAnaliseRave::gera.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/admissao/relatorioExperiencia.h"

#include <QObject>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace talvane {

namespace TfrmRelatorioExperienciaAnaliseRave {

struct Resultado {
    report::Document documento;
    people::DadosAnaliseExperiencia dados;
    bool gerado = false;
};

// Reads the logo (without one the user is told and the form prints
// without it), the person's periods by DataInicio, and opens the preview.
Resultado gera(Sessao& sessao, QWidget* AOwner, int ColaboradorID);

} // namespace TfrmRelatorioExperienciaAnaliseRave

class TfrmRelatorioExperienciaAnalise : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioExperienciaAnalise(Sessao& sessao, QWidget* parent = nullptr);

private:
    QLineEdit* edtFiltro;              // "Filtrar Nome:", contains-match
    QToolButton* btnLimparFiltro;
    QTableWidget* grdColaboradores;    // Nome, Admissão
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // The persons listed (after the filter), in list order.
    const std::vector<people::CandidatoAnalise>& lista() const { return visiveis_; }
    void filtra();
    void GerarRelatorio();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<people::CandidatoAnalise> todos_;
    std::vector<people::CandidatoAnalise> visiveis_;
    bool aberto_ = false;
};

} // namespace talvane
