#pragma once
// What a tab module of the employee record may ask of the record: the
// session, the person on the page, the pages it builds into, the record's
// commands it runs and the registration of its loader and of its lists.
// The record (TfrmColaboradores) hands one to each module it installs; the
// modules of every folder see the record through it only, never its members.

#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QWidget;

namespace talvane {

struct Sessao;
class TdmColaboradores;
class TfrmColaboradores;

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data

class FichaColaborador {
public:
    // The detail pages a module builds.
    enum class Aba { GestaoCusto, Horarios, Ocorrencia, LocalTrabalho, HistoricoAPR, CHA, Ocupacao, Criterios };
    // The record's commands a module runs or shows.
    enum class Comando {
        RejeitarColaborador,
        Criterio,
        RelDesligamento,
        RelatorioAPR,
        RelatorioResumoPerfil,
        ResumoDetalhado,
        VisualizarArquivo,
        EnviarEmail,
        TestarCompatibilidade,    // the person against a mapped function the user picks
        RelatorioCompatibilidade, // the person against the selected function
    };

    FichaColaborador(const FichaColaborador&) = delete;
    FichaColaborador& operator=(const FichaColaborador&) = delete;

    Sessao& sessao() const;
    // The record's window: the owner of a module's objects and dialogs.
    QWidget* janela() const;
    // The record's data module (its lists of titles, banks, branches...).
    TdmColaboradores& dados() const;

    // ---- the person ------------------------------------------------------------------
    // The record's persons, the current one on the page; a module follows its
    // signals and reads its fields (TituloID, EmpresaID, calcDiretor...).
    data::ClientDataSet* pessoas() const;
    data::DataSource* fontePessoa() const;
    // ColaboradorID of the current person; 0 without one or while it is new.
    int pessoa() const;
    QString nomePessoa() const;
    // A new person is being typed.
    bool inserindo() const;
    // The current person is a director and the signed-in user is not one.
    bool diretorOculto() const;
    // The list shows the employees ("Contratados").
    bool listaDeContratados() const;
    // Posts a pending edit of the person (a refusal raises).
    void gravaPessoa();
    // Reads the list of persons again.
    void recarregaLista();
    // A position changed by a raise locks the position drop-downs.
    void bloqueiaCargoComReajuste();
    // The "Ocupações" tab's own position drop-down and note, locked with the header's.
    void cargoDaOcupacao(QComboBox* titulo, QLabel* aviso);

    // ---- pages -----------------------------------------------------------------------
    QWidget* pagina(Aba aba) const;
    QTabWidget* abas() const;    // the detail pages
    // Gives the page's loader: the page is shown from then on, and the loader
    // runs whenever the page is entered with a person.
    void registraAba(Aba aba, std::function<void()> carregar);
    // A list of the person: posted and applied before the person is left or
    // the record closes.
    void registraDetalhe(data::ClientDataSet* lista);
    // The detail page with `aba` in front.
    void mostra(Aba aba);
    void mostraLista();
    // Loads the detail page in front for the current person again.
    void recarregaAba();
    // Runs the opening of the detail page for the current person.
    void abreDetalhe();
    // Only `aba` is left: the list page, the record commands and the header's
    // editors go (the occurrence-only mode).
    void mostraSomente(Aba aba);

    // ---- commands --------------------------------------------------------------------
    QAction* comando(Comando c) const;
    // Enables `c` when available and its window exists.
    void habilitaComando(Comando c, bool disponivel);

    // ---- occurrence-only mode ----------------------------------------------------------
    // The person the record was asked to show alone (TfrmColaboradores::mostraOcorrenciasDe);
    // 0 otherwise. The timer fires once the record was asked.
    int pessoaBuscada() const;
    QTimer* pedidoDeOcorrencias() const;

private:
    friend class TfrmColaboradores;
    explicit FichaColaborador(TfrmColaboradores& w) : w_(w) {}
    TfrmColaboradores& w_;
};

} // namespace talvane
