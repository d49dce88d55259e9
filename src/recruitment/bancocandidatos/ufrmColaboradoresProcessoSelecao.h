#pragma once
// "Banco de Dururodi": the company's candidates (and, on request, its
// employees), their details, CV file, criteria cards and ranking. Shown
// modally (maximised) by the employee record and the registered-CV list,
// freed by its caller.
//
// The plain list holds every person of the company who is not rejected and
// is filtered in memory (type, criteria, availability on the CV site); the
// ranking list of one criterion is read on "Filtrar". Edition "CV" hides the
// type filter, hiring, rejecting and the "Colaborador?" column; edition "T"
// applies the user's access level.

#include "core/ui/ufrmBase.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"

#include <QVariantMap>

#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
enum class Ampulheta;
} // namespace talvane::ui

namespace talvane {

class TdmVorstum;
class TdmColaboradoresProcessoSelecao;

class TfrmColaboradoresProcessoSelecao : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* owner);
    ~TfrmColaboradoresProcessoSelecao() override;

    // Appends a person to the person list with the given columns (e.g. Nome,
    // idUsuario, Email, Telefone, Celular, Sexo) and posts it under the list's
    // own rules (company, candidate flag, stored at once with its document
    // row), then shows the page "Detalhes" on it. Throws on failure, leaving
    // nothing stored.
    void incluiPessoa(const QVariantMap& campos);

private:
    // ---- data: the module's datasets (udmColaboradoresProcessoSelecao) -----------------
    data::ClientDataSet *cdsC, *cdsCD, *cdsCA, *cdsCAC;
    data::DataSource *dtsC, *dtsCD, *dtsCAC;

    // ---- commands ------------------------------------------------------------------------
    QAction *actNovo, *dsSalvar, *dsExcluir, *dsCancelar, *actFechar, *actVisualizarCurriculo, *actAnexarCurriculo,
        *actCVPro, *actSolicitarAtualizarCV, *actContratar, *actRejeitarColaborador, *actPreMapeamento;
    QAction *actAplicarCriterioG, *actCriterios, *actProcessoSelecao, *actOcupacao, *actTalentos;

    // ---- widgets -------------------------------------------------------------------------
    QTabWidget *pgcPadrao, *pgcDetalhe;
    QWidget *tabLista, *tabDetalhe, *tabDadosBasicos, *tabCriterios, *tabCompatibilidade;
    QStackedWidget* pgcListas;   // plain list / ranking list, no tab headers
    QGroupBox *rgTipo, *rgCA, *rgCDI;
    QButtonGroup *grpTipo, *grpCA, *grpCDI;
    QComboBox* cbxCriterio;
    QPushButton* btnFiltrar;
    QLabel *lblSemCriterioCadastrado, *lblTotal, *lblVazio, *lblVazioRanking;
    QLineEdit *edtBuscarNome, *edtNome, *edtCPF, *edtRG;
    ui::DBGrid *dbgC, *dbgCAC;
    QLabel *imgFoto, *lblNomeCriterios, *lblCarregando, *pnAviso;
    QScrollArea* sbCriterios;
    QFrame* pnHint;
    QLabel *lblHintTitulo, *lblHintTexto;
    QTableWidget* tblCompatibilidade;
    QComboBox *cbxFiltroCompat, *cbxOrdemCompat;
    QLabel *lblTotalCompat, *lblNomeCompat;

public:
    // ---- behaviour -----------------------------------------------------------------------
    void FiltraLista();                 // the type filter on the visible list
    bool rankingVisivel() const;
    bool FiltrarCriterio();             // "Filtrar": the ranking list of the chosen criterion
    int pessoa() const;                 // the current person (0 when none)
    void AtualizaAcoesLista();
    void MontaFramesCriterios();
    // The functions with ideal-profile options; with `calcula` their first three
    // options scored against the person's pre-mapping.
    void ProcessarCompatibilidade(bool calcula = true);
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    bool SalvarDocumento();
    // The person on screen is new: its documents wait for its first save.
    bool documentosDeNovaPessoa() const;
    bool Contratar();
    bool Rejeitar();
    bool TrocaFoto(const QString& arquivo);
    bool VisualizarCurriculo();
    bool AnexarOuExcluirCurriculo();
    bool VerCurriculoSite();
    void reject() override;

    // The pixmap on the photo (for tests): null without a photo.
    bool temFoto() const;
    // The star count (half-stars) painted for a ranking row.
    static int meiasEstrelasRank(double rank);

protected:
    void aplicaDireitos() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void criaComandos();
    void criaLista();
    void criaDetalhe();
    void criaCriterios();
    void criaCompatibilidade();
    void criaAtalhos(QWidget* lateral);
    void carregaDados();                // facts, web users, criteria, people
    void abreLista();                   // fetches the people again, keeping the person
    void abreRanking();
    void mostraPessoa();                // documents, photo, actions for the current person
    void mostraPagina(QWidget* pagina);
    bool gravaPendentes();
    // A command on the current person: refused while `acao` (when given) is
    // disabled; pending changes are stored first, and without a stored person
    // `trabalho` does not run.
    bool naPessoa(QAction* acao, ui::Ampulheta ampulheta, const std::function<bool(int)>& trabalho);
    // The lists read again and the list page shown, after a person left it.
    void voltaParaLista();
    void abreModal(QDialog* janela);
    void salvaPessoa();                 // throws; the save under the person rules
    void filtraCompatibilidade();
    void recusa(const QString& texto, QWidget* foco);
    void aoMudarPagina();

    TdmColaboradoresProcessoSelecao* dm_;
    QHash<QString, recruitment::SituacaoWebCpf> web_;
    TdmVorstum* vorstum_ = nullptr;
    struct LinhaCompat {
        QString area;
        double opcoes[3] = {0, 0, 0};
        QString textos[3];
    };
    QList<LinhaCompat> compat_;
    bool iniciado_ = false;
    bool trocando_ = false;
    bool mostrando_ = false;
    bool salvando_ = false;
};


} // namespace talvane
