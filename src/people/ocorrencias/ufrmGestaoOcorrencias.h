#pragma once
// "Gestão de Ocorrências": pick an active employee on "Lista" (name, team and
// branch filters), then list, add, edit, delete and validate the
// occurrences of that employee the user may see on "Detalhe". Every change
// is applied at once. Created with new, shown modally, released by the caller.

#include "core/ui/ufrmBase.h"
#include "people/ocorrencias/udmGestaoOcorrencias.h"
#include "people/ocorrencias/udmOcorrencias.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}
namespace talvane::people {
class PainelOcorrencias;
}

namespace talvane {

class TfrmGestaoOcorrencias : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmGestaoOcorrencias(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmGestaoOcorrencias() override;

private:
    TdmGestaoOcorrencias* const dmGestao;
    TdmOcorrencias* const dmOcorrencias;

public:
    // Item 243 at level 0 (or unreadable rights): only the user's own occurrences.
    bool FiltraUsuarioResponsavel() const { return !dmOcorrencias->visibilidade.todas; }
    int EquipeFiltrada() const { return dmGestao->equipeFiltrada(); }

private:
    QTabWidget* pgcGestao;
    QWidget* tabLista;
    QWidget* tabDetalhe;
    QLineEdit* edtNome;
    QComboBox* cbEquipe;
    QComboBox* cbFilial;
    QToolButton* spdLimpar;
    ui::DBGrid* grdColaboradores;
    QLabel* lblQtd;
    QLabel* pnlNome;
    people::PainelOcorrencias* painel;
    QPushButton* btnValidar;
    QPushButton* btnTipoOcorrencia;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnFechar;

public:
    void Filtra();
    void spdLimparClick();
    void GerenciarTipoOcorrencia();
    void AjustaLayout();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CarregaEquipes();
    void CarregaFiliais();
    void aposMover();
    // Posts and applies the occurrences of the person shown; false (the
    // refusal shown) when something stays pending.
    bool salvaOcorrencias();
    void mudouAba(int index);

    data::DataSource* dtsColaborador;
    QWidget* pnlNavegacao = nullptr;
    int abaAtual_ = 0;
    bool carregando_ = false;
};

} // namespace talvane
