#pragma once
// "Configurar Benficio Varíavel": in months mode the month rows of one
// benefit (new, save, cancel, delete; each save and delete written at once)
// with the benefit's name and add-to-salary flag; in picker mode the
// company's variable benefits with their months, one of which is given to
// the employee named by ColaboradorID ("Inserido com sucesso!").

#include "core/ui/ufrmBase.h"
#include "payroll/beneficio/udmBeneficioVariavel.h"

#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmBeneficioVariavel : public ui::TfrmBase {
    Q_OBJECT
public:
    // Months mode: BeneficioID, SelecionarBeneficio false. Picker mode:
    // BeneficioID 0, SelecionarBeneficio true and the employee's id.
    TfrmBeneficioVariavel(Sessao& sessao, QWidget* AOwner, int BeneficioID, bool SelecionarBeneficio, int ColaboradorID = 0);
    ~TfrmBeneficioVariavel() override;

    // Months mode.
    void Novo();
    bool Salvar();
    void Cancelar();
    bool Excluir();
    // Picker mode.
    bool SelecionarBeneficio();

private:
    TdmBeneficioVariavel* dmBeneficioVariavel = nullptr;

public:
    TdmBeneficioVariavel::Beneficio beneficio;
    std::vector<TdmBeneficioVariavel::Beneficio> variaveis;
    std::vector<payroll::MesVariavel> meses;

private:
    QLineEdit* edtNome = nullptr;
    QCheckBox* ckAgregar = nullptr;
    QTableWidget* grdBeneficios = nullptr;   // picker mode
    QTableWidget* grdMeses = nullptr;
    QLineEdit* edtMes = nullptr;
    QLineEdit* edtAno = nullptr;
    QLineEdit* edtCusto = nullptr;
    QLineEdit* edtDesconto = nullptr;
    QLineEdit* edtValorDesconto = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    void done(int r) override;

private:
    void carregaMeses(int BeneficioID);
    void mostraMes(int linha);
    void mudouLinha(int linha);
    void limpaEditor();
    QStringList textosEditor() const;
    bool alterado() const;        // the editor holds typed text not yet saved
    bool gravaPendente();         // saves it; false when refused
    void beneficioEscolhido();

    bool seleciona_;
    int colaboradorID_;
    int editando_ = -1;    // the month row in the editor: its index, -1 for a new one
    bool fechado_ = false;
    bool recarregando_ = false;
    QStringList mostrado_;         // the editor's texts as last shown or cleared
};

} // namespace talvane
