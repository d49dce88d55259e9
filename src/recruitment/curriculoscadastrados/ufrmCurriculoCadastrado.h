#pragma once
// "Curriculum Vitae": the CVs people registered on the CV site for the
// signed-in company (through its registration link, accounts the client
// created, CVs the site shares with it). For each CV the sections filled in,
// the company's marks, whether this company already imported it and the
// update e-mails sent; from it the user prints a CV, edits the marks, asks the
// site to mail an update request and imports a CV as a candidate through the
// candidates window. Every web fetch and statement runs on a fresh web
// connection. Shown modally (maximised) by its command; its caller frees it.

#include "core/ui/ufrmBase.h"

#include <QSet>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::recruitment {

class TdmCurriculoCadastrado;

class TfrmCurriculoCadastrado : public ui::TfrmBase {
    Q_OBJECT
public:
    // Items of the favourite and validated filters.
    enum FiltroFavorito { FavoritoAmbos = 0, Favoritos = 1, NaoFavoritos = 2 };
    enum FiltroValidado { ValidadoAmbos = 0, Validados = 1, NaoValidados = 2 };

    TfrmCurriculoCadastrado(Sessao& sessao, QWidget* owner);
    ~TfrmCurriculoCadastrado() override;

    // Presets a caller may set before showing the window (or later: the list
    // is filtered again at once).
    void setFiltroFavorito(FiltroFavorito f);
    void setFiltroValidado(FiltroValidado f);

private:
    // ---- data: the module's datasets (udmCurriculoCadastrado), which the window binds onto ----
    data::ClientDataSet* cdsCV;    // the CVs of the company (web)
    data::ClientDataSet* cdsOP;    // sections of the CVs registered for the company (web)
    data::ClientDataSet* cdsTP;
    data::ClientDataSet* cdsCP;
    data::ClientDataSet* cdsTR;
    data::ClientDataSet* cdsFA;
    data::ClientDataSet* cdsCol;   // people of this company imported from a CV (central)
    data::ClientDataSet* cdsCPF;   // CPFs of the company's people (central)
    data::DataSource* dsCV;

    // ---- controls ----
    QGroupBox* gbFavorito;         // "Filtro Favorito:"
    QButtonGroup* rdgFavorito;     // "Ambos", "Favoritos", "Não Favoritos"
    QGroupBox* gbValidado;         // "Filtro Validado:"
    QButtonGroup* rdgValidado;     // "Ambos", "Validados", "Não Validados"
    QLineEdit* edtFiltro;          // "Buscar por Nome:"
    QToolButton* spdLimpar;        // "Limpar Filtro"
    QGroupBox* gbCampo;            // "Ordernar Campo:"
    QButtonGroup* rdgCampo;        // "Data Cadastro", "Nome"
    QGroupBox* gbTipo;             // "Tipo de Ordenação:"
    QButtonGroup* rdgTipo;         // "Decrescente (Z -> A)", "Crescente (A -> Z)"
    ui::DBGrid* dbgCV;
    QLabel* lblObs;                // '   Observação do Curriculum Vitae de "nome":'
    QPlainTextEdit* mmoObs;

    QAction* actImportar;                   // "&Importar para Candidatos"
    QAction* actCurriculum;                 // "&Visualizar Curriculum Vitae"
    QAction* actValidadoFav;                // "&Configuração de Validação"
    QAction* actAtualizarCurriculumVitae;   // "&Solicitar Atualização do CV "
    QPushButton* spdFechar;                 // "&Fechar"
public:
    // The commands' work (what their buttons run).
    void actImportarExecute();
    void actCurriculumExecute();
    void actValidadoFavExecute();
    void actAtualizarCurriculumVitaeExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abreDados();
    void atualizaLista(int idUsuario);      // refresh and locate again
    void aplicaFiltros();
    void aplicaOrdem();
    void atualizaAcoes();
    int idAtual() const;

    TdmCurriculoCadastrado* dm_;
    bool mostrada_ = false;
};

} // namespace talvane::recruitment
