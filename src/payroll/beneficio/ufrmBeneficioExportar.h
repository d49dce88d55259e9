#pragma once
// "Exportar Tipo de Benefício": copies ticked standard benefit types (their
// Titulo and Obs, not their benefits) into the company chosen in the list of
// every company. It reaches every company, so it opens only in the
// administrator edition (EdicaoSistema "A"); elsewhere the constructor says
// so and throws data::Abort. Without standard types it says so and closes
// when shown.

#include "core/edicao.h"
#include "core/ui/ufrmBase.h"
#include "payroll/beneficio/udmCadastroBeneficio.h"

#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

namespace talvane {

class TfrmBeneficioExportar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBeneficioExportar(Sessao& sessao, QWidget* AOwner, const QString& Edicao = EdicaoSistema());

    void SelecionarTodos();
    void RemoverSelecao();
    // Checks, asks and copies; true when the types were copied.
    bool Exportar();

private:
    TdmCadastroBeneficio* dmCadastroBeneficio = nullptr;

public:
    std::vector<TdmCadastroBeneficio::Empresa> empresas;
    std::vector<TdmCadastroBeneficio::TipoPadrao> tipos;

private:
    QComboBox* cbEmpresa = nullptr;
    QListWidget* lstTipos = nullptr;      // check list of the standard types
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnRemoverSelecao = nullptr;
    QPushButton* btnExportar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void marcaTodos(bool marcado);
    bool avisado_ = false;
};

} // namespace talvane
