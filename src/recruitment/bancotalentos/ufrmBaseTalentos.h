#pragma once
// "Base de Dururodi": the talent-bank search on the CV site's web database
// (the web users the company may see), the CV report of a found web user and
// the import of one as a candidate of the company, with its web photo,
// followed by the offer to apply an evaluation criterion to the new person.
//
// Shown modally by the candidates list's "Buscar Dururodi", which frees it.
// Any change of a search input closes the result, so a result never
// stays on screen after its inputs changed; only "&Aplicar Filtro" opens it.

#include "core/ui/ufrmBase.h"
#include "recruitment/bancotalentos/bancotalentos.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmBaseTalentos;

class TfrmBaseTalentos : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBaseTalentos(Sessao& sessao, QWidget* owner);
    ~TfrmBaseTalentos() override;

private:
    // ---- data ----
    data::ClientDataSet* cdsCandidato;  // the search result (web database)
    data::ClientDataSet* cdsEstado;     // web states, by name
    data::ClientDataSet* cdsCidade;     // web cities, by name; the state's are listed
    data::ClientDataSet* cdsArea;       // the chosen professions: icalcidProfissao, icalcProfissao
    data::DataSource* dsCandidato;

    // ---- inputs ----
    QCheckBox* chkEstado;               // "Selecionar Estado"
    QComboBox* cbxEstado;
    QCheckBox* chkCidade;               // "Selecionar Cidade"
    QComboBox* cbxCidade;
    QLineEdit* edtBuscar;               // "Buscar palavra:"
    QToolButton* spdLimpar;             // "Limpar Filtro"
    QCheckBox* chkObjetivo;             // the sections the text is looked for in
    QCheckBox* chkTrajetoria;
    QCheckBox* chkConhecimento;
    QCheckBox* chkTreinamentos;
    QCheckBox* chkFormacao;
    QPlainTextEdit* mmoAreas;           // "Lista das areas selecionadas"
    QPushButton* btnFiltro;             // "&Aplicar Filtro"

    // ---- result ----
    ui::DBGrid* dbgCandidato;
    QLabel* lblNenhum;                  // "Nenhum candidato encontrado."
    QPlainTextEdit* mmoObjetivo;        // "Objetivo Profissional:"
    QLabel* lblGerando;                 // "Gerando o Relatório..."
    QPushButton* Button1;               // "&Fechar"

    QAction* actAreas;
    QAction* actLimparArea;
    QAction* actLimparTexto;
    QAction* actVisualizarCurriculo;
    QAction* actSelecionaCandidato;

public:
    // The search as the inputs stand.
    recruitment::FiltroBancoTalentos filtro() const;
    // The chosen professions (ids in list order).
    QList<int> profissoesEscolhidas() const;
    // Replaces the chosen professions ("&Confirmar" of the areas dialog).
    void AtualizaListaAreas(const QList<std::pair<int, QString>>& profissoes);
    // Closes the result: "Nenhum candidato encontrado." and no CV commands.
    void FechaTudo();
    // Whether the current row's web user is already a person of the company.
    bool importado() const;

    void btnFiltroClick();
    void actAreasExecute();
    void actLimparAreaExecute();
    void actVisualizarCurriculoExecute();
    void actSelecionaCandidatoExecute();

private:
    void abreListas();
    void estadoAlterado();
    void preencheCidades();
    void atualizaBotaoFiltro();
    void atualizaLinha();
    QByteArray fotoDoUsuario(int idUsuario, const QVariant& foto, const QString& email);

    TdmBaseTalentos* dm_;
    recruitment::CidadesCentrais cidades_;
    bool carregando_ = false;
};

} // namespace talvane
