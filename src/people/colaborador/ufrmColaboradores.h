#pragma once
// The employee record: every person of the signed-in company (employees,
// former employees and candidates) listed, opened, created, edited and
// deleted, with the personal data on the detail tabs.
//
// A thin window over its data module, TdmColaboradores (udmColaboradores.h):
// the module holds the datasets, statements and rules; the window builds the
// widgets, binds them to the module's datasets and shows what the module
// refuses.
//
// Created with the caller's session, shown modally and freed by its caller;
// the open one is found with ui::janelaAberta<TfrmColaboradores>(). Callers:
//   - the main-window command: new TfrmColaboradores(sessao, owner), execModal,
//     then delete;
//   - the dashboard shortcuts: create it, definirModoLista(1) ("Demitidos") or
//     (2) ("Processo de Seleção"), which reloads the list, then execModal;
//   - the occurrence list: create it, hand it over (ui::janelaLivre: it frees
//     itself when closed), mostraOcorrenciasDe(person);
//   - the branch picker writes the chosen branch into
//     cdsPadrao's EmpresaIDFilial and the trade name into lblFilial.
// When it closes it refreshes the dashboard's employee counters.

#include "core/ui/ufrmCadPadraoSimples.h"
#include "people/colaborador/fichaColaborador.h"
#include "people/colaborador/udmColaboradores.h"

#include <QHash>
#include <QList>
#include <functional>

class QButtonGroup;
class QVBoxLayout;
class QCheckBox;
class QFormLayout;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace talvane {

class TfrmColaboradores : public TfrmCadSimples {
    Q_OBJECT
public: // interface
    // `modoInicial`: the list mode shown first (ModoLista below), the only
    // list read while the window is made.
    explicit TfrmColaboradores(Sessao& sessao, QWidget* parent = nullptr, int modoInicial = 0);
    ~TfrmColaboradores() override;

    // ---- list mode ("Selecionar por: ") --------------------------------------------
    enum ModoLista {
        Contratados = TdmColaboradores::Contratados,
        Demitidos = TdmColaboradores::Demitidos,
        ProcessoSelecao = TdmColaboradores::ProcessoSelecao
    };
    int modoLista() const;
    // Sets the mode as a click would: the list is reloaded and filtered when it changes.
    void definirModoLista(int modo);

    // The occurrence-only mode: 500 ms later the record shows only the
    // person's "Ocorrências", read-only, and runs modally (see
    // people/ocorrencias/ufrmColaboradoresOcorrencias.h).
    void mostraOcorrenciasDe(int ColaboradorID);

    // Opens the team register ("Editar Equipes"); joined where the teams window is known.
    static std::function<void(QWidget* dono, Sessao& sessao)> abreCadastroEquipe;
    // Fills the "Critérios de Avaliação" tab and its commands; the recruitment
    // folder, which owns the criteria, sets it when it registers its windows.
    static std::function<void(FichaColaborador&)> instalaCriterios;

public:
    // ---- the record's own parts, for its own files and its tests ----------------------
    // The tab modules of every folder see the record through its
    // FichaColaborador only (fichaColaborador.h), never these.
    data::Field& cdsPadraoColaboradorID() const;
    data::Field& cdsPadraoNome() const;
    data::Field& cdsPadraoEmpresaIDFilial() const;

    // A detail tab built by a later module gives its loader here: the tab is
    // shown from then on and the dispatcher runs the loader when it is active.
    void registraAba(QWidget* aba, std::function<void()> carregar);
    bool abaConstruida(QWidget* aba) const { return carregadores_.contains(aba); }
    void FiltraDependentes();
    void FiltraCursos();
    // Replaces the photo from a JPEG file (the double click on the photo).
    void TrocaFoto();
    ui::DBGrid* grdDependentes() const { return grdDependentes_; }
    ui::DBGrid* grdCursos() const { return grdCursos_; }

    bool SouDiretor = false;
    bool bEstaInserindoPAI = false;
    int vColaboradorIDBusca = -1;

private:
    QCheckBox* chkSelecionarFilial;
    QComboBox* dblkSelecionaFilial;
    QLabel* imgFoto;
    QLabel* lblFilial;
    QLabel* lblEquipe;
    QLabel* lblInfoCargo;
    QComboBox* dblkTitulo;
    QLineEdit* edtNome;
    QTabWidget* pgcDetalhe;
    QWidget* tabDados;
    QWidget* tabDadosSec;
    QTabWidget* pgcDadosSec;
    QWidget* tabOutros;
    QWidget* tabDependentes;
    QWidget* tabCurso;
    QWidget* tabHistoricoAPR;
    QWidget* tabOcupacao;
    QWidget* tabCHA;
    QWidget* tabGestaoCusto;
    QWidget* tabLocalTrabalho;
    QWidget* tabOcorrencia;
    QWidget* TabCriterios;
    QWidget* tabHorarios;

    data::ClientDataSet* cdsDocumento;
    data::ClientDataSet* cdsBanco;
    data::ClientDataSet* cdsDependente;
    data::ClientDataSet* cdsCursos;
    data::ClientDataSet* cdsCategoriaCurso;

    QTimer* tmrOcorrencia;
    QAction* actRejeitarColaborador;
    QAction* actVoltar;
    QAction* actProximo;
    QAction* actAtualizaCarteiras;
    QAction* actSelectFilial;
    QAction* actCadastraFilial;
    QAction* actEditarEquipe;
    QAction* actEnviarEmail;
    QAction* actVisualizarArquivo;
    QAction* actRelDesligamento;
    QAction* actResumoDetalhado;
    QAction* actRelatorioAPR;
    QAction* actRelatorioTrataivaComportamentalResumo;
    QAction* actCriterio;
    QAction* actProcessoSelecaoCandidato;
    QAction* actSolicitarAtualizarCV;
    // Personal data.
    QAction* actNovoDependente;
    QAction* actEditarDependente;
    QAction* actExcluirDependente;
    QAction* actNovoCurso;
    QAction* actSalvarCurso;
    QAction* actExcluirCurso;
    QAction* actNovaCategoriaCurso;
    QAction* actExcluirTelefone;
    QAction* actAlturaMais;
    QAction* actPesoMais;
    QAction* actPesoMenos;
    QLabel* lblObsCurso;

private:
    friend class FichaColaborador;
    friend class TfrmColaboradoresOutrosDados;
    FichaColaborador ficha_{*this};

    // The record's data: cdsPadrao is its cdsColaborador, and the lists below are its datasets.
    TdmColaboradores* const dmColaboradores;
    QGroupBox* rdg_Selecionado;
    void rdg_SelecionadoClick();
    // Loads the list of the current mode for the signed-in company.
    void FiltraListaColaboradores();
    // Applies the name ("Filtrar") and branch conditions, or moves to the first
    // name starting with the text ("Localizar").
    void FiltraNomeFilial();
    QLabel* lblEstado;
    QLabel* lblCidade;
    // A person whose position a raise changed gets both position drop-downs
    // disabled and the notes shown.
    void BloqueiaCargoComReajuste();
    // The position drop-down of the "Ocupações" tab and its note (given by that tab).
    QComboBox* dblkTituloOcupacao = nullptr;
    QLabel* lblInfoCargoOcupacao = nullptr;
    QWidget* tabEmpregos;
    // The tab dispatcher: posts a pending edit of the person and loads the
    // active detail tab for the person.
    void pgcDetalheChange();
    // Runs the opening sequence of the detail page for the current person.
    void AbreDetalhe();
    QString MontaRotuloEquipe();     // the text of lblEquipe
    QString MensagemEquipes();       // the text shown by a click on lblEquipe
    data::DataSource* dsDocumento;
    data::ClientDataSet* cdsFilial;
    data::ClientDataSet* cdsFiltroFilial;
    data::ClientDataSet* cdsEM;        // team memberships of the company's persons
    data::ClientDataSet* cdsU;         // users of the company (ColaboradorID, Diretor)
    data::DataSource* dtsDependente;
    data::ClientDataSet* cdsEmprego;
    data::DataSource* dtsEmprego;
    data::DataSource* dtsCursos;
    data::ClientDataSet* cdsTreinamento;
    QAction* actRelatorioCompatibilidadePerfilFuncao;
    QAction* actRelatorioCompatibilidadeOcupacao;
    QAction* actNovoEmprego;
    QAction* actSalvarEmprego;
    QAction* actCancelarEmprego;
    QAction* actExcluirEmprego;
    QAction* actCancelarCurso;
    QAction* actOutrosDados;
    QAction* actExcluirCelular;
    QAction* actExcluirCelularAlternativo;
    QAction* actAlturaMenos;
    // Windows of other modules opened by these commands; disabled until they exist.
    void habilitaComando(QAction* a, bool disponivel);
    void CarregaDocumentos(bool forcar = false);
    // The person on screen is new: its documents wait for its first save.
    bool documentosDeNovaPessoa() const;
    void guardaDocumentosDaNovaPessoa();
    bool AplicaDocumentos();               // error shown; false when something is still pending
    void AtualizaBotoesDependentes();
    void NovoDependente();
    void EditarDependente();
    void ExcluirDependente();
    void CarregaEmpregos();
    QString calcValidade(int TreinamentoID, const QDate& DataRenovacao, const QDateTime& agora) const;
    void MostraFoto();
    void TrocaFotoArquivo(const QString& arquivo);
    void ExcluiTelefone(const QString& campo);
    void AlteraAltura(double delta);
    void AlteraPeso(int delta);
    void AtualizaCarteiras();
    // F2 and the small save buttons beside the groups: the list of the focused
    // field (the person or its documents; the person when no field of a list
    // has the focus) is posted, and with it applied. A refusal is shown and the
    // typed values stay in the fields.
    void SalvarF2();
    void SalvarLista(data::ClientDataSet* ds);
    ui::DBGrid* grdEmpregos() const { return grdEmpregos_; }

protected:
    void cdsPadraoAfterOpen() override;
    void cdsPadraoBeforeInsert() override;
    void cdsPadraoNewRecord() override;
    void cdsPadraoAfterScroll() override;
    void cdsPadraoAfterPost() override;
    void cdsPadraoAfterCancel() override;
    void cdsPadraoAfterDelete() override;
    // The person saved left the list's mode (a candidate admitted, an
    // employee terminated): the list changes to the mode that holds them.
    void registroSalvoForaDaLista(const QVariantList& chave) override;
    bool FormCloseQuery() override;
    void rbLocalizarClick() override;
    void DBGrid1DblClick() override;
    void aplicaDireitos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int modoInicial_ = 0;
    void criaLista();
    void criaCabecalho(QWidget* parent, QVBoxLayout* layout);
    void criaAbas();
    void criaAbaDados();
    void criaAbaDadosSec();
    void criaAbaCurso();
    void criaComandos();
    void abreListas();
    void cdsPadraoBeforePost();
    void atualizaRotulosFilial();
    void atualizaEstadoRejeicao();
    void mostraDataCasamento();
    void filtraCidades();
    void aposFecharPessoa();
    void pgcPadraoMudando(int index);
    void moveRegistro(int delta);
    void gravaDetalhesPendentes();
    void aplicaAcessoItens();
    // The small "Salvar (F2)" button at the foot of a group whose fields are on `fonte`.
    void botaoSalvarGrupo(QGroupBox* grupo, QFormLayout* form, data::DataSource* fonte, const QString& nome);

    ui::DBGrid* grdDependentes_ = nullptr;
    ui::DBGrid* grdEmpregos_ = nullptr;
    ui::DBGrid* grdCursos_ = nullptr;
    QWidget* lblDataCasamento_ = nullptr;
    QWidget* edtDataCasamento_ = nullptr;
    QButtonGroup* modos_ = nullptr;
    QHash<QWidget*, std::function<void()>> carregadores_;
    QList<QAction*> pendentes_;    // commands whose windows do not exist yet
    int abaAnterior_ = 0;
    int paginaAnterior_ = 0;
    bool mudandoPagina_ = false;
    bool abrindoDetalhe_ = false;
    bool carregandoLista_ = false;
    bool aplicandoPessoa_ = false;
    // The save under way (or left unfinished by a failure) is of a new person.
    bool postandoInsercao_ = false;
    // The cancel under way gives up a new person.
    bool cancelandoInsercao_ = false;
    bool ocorrenciasDoUsuario_ = false;   // item 243 at level 0
    data::Ligacao aplicaDocumentos_;      // the documents' post applies them, tied at their first load
};


} // namespace talvane
