#pragma once
// The occurrence editor the employee record's tab and the management window
// share: the grid ("Validado?", "Ocorrência", "Categoria Tipo Ocorrência",
// "Data Ocorrência", "Data Término", "Me Avise por E-mail"), the notes, the
// reminder group and the commands new, save, cancel, delete and the
// validation toggle over a TdmOcorrencias. The host places the commands'
// buttons and says how a refusal makes the editor visible.

#include "people/ocorrencias/udmOcorrencias.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::people {

class PainelOcorrencias : public QWidget {
    Q_OBJECT
public:
    // Aba: the employee record's texts; Gestao: the management window's.
    PainelOcorrencias(Sessao& sessao, TdmOcorrencias* modulo, QWidget* parent);

private:
    TdmOcorrencias* const dm;
    data::DataSource* dtsOcorrencia;
    ui::DBGrid* grdOcorrencia;
    QWidget* pnlObs;            // "Observação:" and the notes
    QPlainTextEdit* mmoObs;
    QGroupBox* gbAviso;
    QCheckBox* chkAviseMe;
    QLineEdit* edtDataAviso;
    QLineEdit* edtEmailAviso;
    QAction* actNovaOcorrencia;
    QAction* actSalvarOcorrencia;
    QAction* actCancelarOcorrencia;
    QAction* actExcluirOcorrencia;
    QAction* actValidarOcorrencia;   // its text follows the current occurrence

public:
    // Runs before a refusal is shown (the host shows the page and tab).
    std::function<void()> mostraEditor;

    // The commands the host shows as its buttons.
    enum class Comando { Nova, Salvar, Cancelar, Excluir, Validar };
    QAction* comando(Comando c) const;
    // "Observação:" and the notes, whose height the host sets.
    QWidget* painelNotas() const { return pnlObs; }

    // Shows or hides the validation command and sets its text (after an
    // open, a move and an apply).
    void atualizaValidacao();
    // The commands' work; errors and refusals are shown.
    void novo();
    void salva();
    void cancela();
    void exclui();
    void validaOuRemove();
    void alternaAviseMe();

private:
    bool aba() const { return dm->textos == TdmOcorrencias::Textos::Aba; }
    void focaCampo(const QString& campo);
};

} // namespace talvane::people
