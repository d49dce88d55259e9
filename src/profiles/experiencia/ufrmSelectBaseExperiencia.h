#pragma once
// "Seleção da Base de Experiência": ticks experiences of the company's
// experience base for a career-plan level (PlanoID other than 0: "&Confirmar"
// writes the level's requirements, all in one transaction) or for an
// evaluation criterion (PlanoID 0: "&Confirmar" hands the ticked experiences
// to the caller through `aoAdicionar` and keeps them in escolhidas()). New,
// edit and delete of experiences keep the ticks of the rows still listed.
//
//     TfrmSelectBaseExperiencia frm(sessao, this, CriterioAvaliacaoID, 0,
//                                               [this](const QList<profiles::ExperienciaEscolhida>& lista) { ... });
//     ui::execModal(&frm);

#include "core/ui/ufrmBase.h"
#include "profiles/experiencia/udmBaseExperiencia.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmSelectBaseExperiencia : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    // `aoAdicionar`: criterion mode, receives the ticked experiences on
    // "&Confirmar" (the criterion appends them with weight 0 and hides its notice).
    TfrmSelectBaseExperiencia(Sessao& sessao, QWidget* owner, int CriterioAvaliacaoID, int PlanoID,
                              std::function<void(const QList<profiles::ExperienciaEscolhida>&)> aoAdicionar = {});
    ~TfrmSelectBaseExperiencia() override;
    // What "&Confirmar" handed over in criterion mode.
    const QList<profiles::ExperienciaEscolhida>& escolhidas() const { return escolhidas_; }

private:
    profiles::TdmBaseExperiencia* dmBaseExperiencia;
    data::DataSource* dtsBaseExperiencia;

    QLabel* lblSelecione;              // "Selecione as Experiências:"
    QAction* actNovaExperiencia;
    QAction* actEditar;
    QAction* actExcluir;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    ui::DBGrid* dbgExperiencia;        // the tick and "Experiência"
    QLabel* lblAviso;                  // the notice of an empty list
    QLabel* lblDescricao;              // "Descrição da Experiência '<text>':"
    QPlainTextEdit* mmoDescricao;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    // Criterion mode: given by the caller.
    std::function<void(const QList<profiles::ExperienciaEscolhida>&)> aoAdicionar;

    // The commands; each tells the user and returns whether it did its work.
    bool NovaExperiencia();
    bool EditarExperiencia();
    bool ExcluirExperiencia();
    bool Confirmar();
    void SelecionarTodos(bool marcar);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void recarrega(int ficarEm);
    void aposCarga();
    void atualizaDescricao();
    bool abreEditor(int id);

    QList<profiles::ExperienciaEscolhida> escolhidas_;
    bool mostrado_ = false;
};

} // namespace talvane
