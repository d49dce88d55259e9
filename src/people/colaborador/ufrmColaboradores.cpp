/*
 * Runs the employee record window: a list of persons in one of three modes and a detail page whose
 * tabs show the chosen person. Choosing a mode loads the list through the data module, the name
 * and branch filter then narrows it, and opening a person fills the header before the current tab
 * loads its own data. Dataset events (scroll, insert, post, cancel, delete) drive the rest, with
 * flags that mark a running insertion, apply or list load so that nested events do not repeat
 * work. The FichaColaborador methods at the end let separately installed tabs reach the window
 * without knowing its members.
 */
#include "people/colaborador/ufrmColaboradores.h"
#include "core/data/textoportugues.h"
#include "people/ocorrencias/ufrmColaboradoresOcorrencias.h"
#include "people/historicoapr/abaHistoricoAPR.h"
#include "people/cha/abaCHAColaborador.h"
#include "people/ocupacao/abaOcupacaoColaborador.h"

#include "people/empresa/ufrmEmpresaFilial.h"
#include "people/financeiro/ufraFinanceiroColaborador.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "comum/ufrmSelectFilial.h"

#include "people/colaborador/udmColaboradores.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/access/controle.h"
#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/ajustetela.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/Utils.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;
using talvane::ui::showInfo;
using talvane::ui::WaitCursor;

// Must be set before a window is created: criaComandos tests it once, and a window built while it
// is empty keeps the team command disabled for its whole life.
std::function<void(QWidget*, Sessao&)> TfrmColaboradores::abreCadastroEquipe;
// Called once by the constructor, after the pages exist. While it is empty the step is skipped.
std::function<void(FichaColaborador&)> TfrmColaboradores::instalaCriterios;

// ---- creation ---------------------------------------------------------------------------------

TfrmColaboradores::TfrmColaboradores(Sessao& sessao, QWidget* parent, int modoInicial)
    : TfrmCadSimples(sessao, parent), dmColaboradores(new TdmColaboradores(sessao, this)),
      modoInicial_(modoInicial >= Contratados && modoInicial <= ProcessoSelecao ? modoInicial : Contratados) {
    // The initial mode was already checked in the initializer list: a value outside 0 to 2, such
    // as -1 or 3, becomes Contratados. It takes effect when criaLista checks the matching radio
    // button.
    setObjectName(QStringLiteral("frmColaboradores"));
    setWindowTitle(QStringLiteral("Gestão de Colaboradores"));
    resize(1100, 720);

    // The window lists and edits the module's persons.
    TdmColaboradores* d = dmColaboradores;
    // The base class works on this dataset from here on, as cdsPadrao, so it is handed over before
    // inicializa.
    usaDataSet(d->cdsColaborador);
    // The total counts the persons the list mode lists.
    sSQLTotRegistro = TdmColaboradores::sqlTotalRegistros(TdmColaboradores::Contratados);
    // The counter starts with the statement for Contratados. If the window opens in another mode,
    // the first FiltraListaColaboradores sees a different statement and counts again.
    inicializa();

    WaitCursor espera;
    // Shortcuts to the module's datasets, not copies: closing or refreshing one through either
    // name affects both.
    cdsFilial = d->cdsFilial;
    cdsFiltroFilial = d->cdsFiltroFilial;
    cdsEM = d->cdsEM;
    cdsU = d->cdsU;
    cdsBanco = d->cdsBanco;
    cdsDocumento = d->cdsDocumento;
    cdsDependente = d->cdsDependente;
    cdsEmprego = d->cdsEmprego;
    cdsCategoriaCurso = d->cdsCategoriaCurso;
    cdsTreinamento = d->cdsTreinamento;
    cdsCursos = d->cdsCursos;
    dsDocumento = new DataSource(cdsDocumento, this);
    dsDocumento->setObjectName(QStringLiteral("dsDocumento"));
    dtsDependente = new DataSource(cdsDependente, this);
    dtsEmprego = new DataSource(cdsEmprego, this);
    dtsCursos = new DataSource(cdsCursos, this);
    // A refusal of the module: its text, then the editor of the refused column.
    d->aoRecusar = [this](const people::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        if (r.campo == QStringLiteral("Nome")) edtNome->setFocus();
        else if (r.campo == QStringLiteral("TituloID")) dblkTitulo->setFocus();
    };

    // Only configured here. mostraOcorrenciasDe starts it, and the tab modules reach it through
    // FichaColaborador::pedidoDeOcorrencias.
    tmrOcorrencia = new QTimer(this);
    tmrOcorrencia->setObjectName(QStringLiteral("tmrOcorrencia"));
    tmrOcorrencia->setSingleShot(true);
    tmrOcorrencia->setInterval(500);

    criaComandos();
    criaLista();
    criaAbas();
    // The person's own lists: leaving the person (New, moving, another person
    // of the list, Save, closing) posts and applies them first.
    // A new person's documents wait for its first save, which stores them.
    registraDetalhe(cdsDocumento, [this] { return documentosDeNovaPessoa(); });
    // The documents of a new person are typed before that person is stored, so they are handed
    // over inside the person's own save. For an existing person postandoInsercao_ is false and
    // this does nothing.
    gravaComORegistro([this] {
        if (postandoInsercao_) guardaDocumentosDaNovaPessoa();
    });
    for (ClientDataSet* ds : {cdsEmprego, cdsCursos}) registraDetalhe(ds);
    // The installers fill pages that they ask ficha_ for, so they come after criaAbas and before
    // the loop that wraps the pages in scroll areas.
    people::instalaAbasFinanceiras(ficha_, *criaGestaoFinanceira(ficha_));
    people::instalaAbasOcorrencia(ficha_);
    if (instalaCriterios) instalaCriterios(ficha_);
    people::instalaHistoricoAPR(ficha_);
    people::instalaCHA(ficha_);
    people::instalaOcupacao(ficha_);
    // On a laptop screen the tallest page would push the status bar and the
    // List/Details switch below its edge: each page scrolls instead.
    for (int i = 0; i < pgcDetalhe->count(); ++i) {
        QWidget* pagina = pgcDetalhe->widget(i);
        // A page whose layout holds a single scroll area already scrolls, and wrapping it again
        // would nest two scroll bars. A layout item that is not a widget yields null, fails the
        // cast and counts as not scrolling.
        const QLayout* l = pagina->layout();
        const bool jaRola = l && l->count() == 1 && qobject_cast<QAbstractScrollArea*>(l->itemAt(0)->widget());
        if (!jaRola) ui::rolagemNaPagina(pagina);
    }
    // The lists' own Novo, Salvar, Cancelar and Excluir answer their access
    // keys from within their tab; from a field of the person the record's run.
    for (QWidget* aba : {tabCurso, tabDependentes, tabEmpregos, tabHorarios}) ui::comandosDeDetalhe(aba, aba);
    connect(this, &QDialog::finished, this, [this] { aposFecharPessoa(); });

    // Loading comes after the handlers, the tabs and the filter widgets are in place, because it
    // fills the branch combo and refreshes the header labels.
    ui::executa([this] { abreListas(); });
    // -1 means that no person's occurrences were asked for yet; mostraOcorrenciasDe replaces it.
    vColaboradorIDBusca = -1;
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentIndex(0);
}

TfrmColaboradores::~TfrmColaboradores() {
    // The handlers capture this window, while the datasets die later, together with the child
    // module. Clearing them here keeps a late dataset event from calling into a window already
    // partly destroyed. The search is recursive, so it finds datasets below the module too;
    // aoRecusar captures the window as well and is dropped for the same reason.
    for (ClientDataSet* ds : findChildren<ClientDataSet*>()) ds->clearEventHandlers();
    dmColaboradores->aoRecusar = nullptr;
}

Field& TfrmColaboradores::cdsPadraoColaboradorID() const { return cdsPadrao->fieldByName(QStringLiteral("ColaboradorID")); }
Field& TfrmColaboradores::cdsPadraoNome() const { return cdsPadrao->fieldByName(QStringLiteral("Nome")); }
Field& TfrmColaboradores::cdsPadraoEmpresaIDFilial() const {
    return cdsPadrao->fieldByName(QStringLiteral("EmpresaIDFilial"));
}

// Runs at construction and again after the branch register closes. It rebuilds the branch combo
// and ends by reading the persons again, so a record still in edit should be saved before the
// call.
void TfrmColaboradores::abreListas() {
    const int empresa = sessao_.EmpresaID;
    dmColaboradores->abreListas();
    SouDiretor = dmColaboradores->SouDiretor;

    // The branch filter: "<trade name> (Matriz)" or "(Filial)".
    dblkSelecionaFilial->clear();
    // The branch's EmpresaID travels as the item's data, and FiltraNomeFilial compares it with the
    // person's EmpresaIDFilial.
    for (cdsFiltroFilial->first(); !cdsFiltroFilial->eof(); cdsFiltroFilial->next()) {
        const int id = cdsFiltroFilial->fieldByName(QStringLiteral("EmpresaID")).asInteger();
        // A row counts as head office when it has no parent company or is the session's company.
        // With session company 7, row 7 is labelled "(Matriz)", and row 9 with parent 7 is
        // labelled "(Filial)".
        const bool matriz = cdsFiltroFilial->fieldByName(QStringLiteral("EmpresaMatrizID")).isNull() || id == empresa;
        dblkSelecionaFilial->addItem(cdsFiltroFilial->fieldByName(QStringLiteral("NomeFantasia")).asString() +
                                         (matriz ? QStringLiteral(" (Matriz)") : QStringLiteral(" (Filial)")),
                                     id);
    }
    cdsFiltroFilial->first();
    // The choice returns to the first branch after a rebuild. With no branches the index is -1,
    // which FiltraNomeFilial treats as no branch filter.
    dblkSelecionaFilial->setCurrentIndex(dblkSelecionaFilial->count() > 0 ? 0 : -1);

    FiltraListaColaboradores();
    dmColaboradores->fechaConexao();
}

// Creates the actions first, connects handlers second and places the buttons last. Some actions,
// such as the rejection and the reports, get no handler in this function: tab modules obtain them
// through FichaColaborador::comando.
void TfrmColaboradores::criaComandos() {
    actRejeitarColaborador = ui::acao(this, "actRejeitarColaborador", QStringLiteral("&Rejeitar Candidato"), QString(),
                                      access::Tag::Outra);
    actVoltar = ui::acao(this, "actVoltar", QStringLiteral("Anterior"), QStringLiteral("Anterior"), access::Tag::Nenhuma);
    actProximo = ui::acao(this, "actProximo", QStringLiteral("Próximo"), QStringLiteral("Próximo"), access::Tag::Nenhuma);
    actAtualizaCarteiras = ui::acao(this, "actAtualizaCarteiras", QStringLiteral("Atualizar Carteiras"), QString(),
                                    access::Tag::Outra);
    actSelectFilial = ui::acao(this, "actSelectFilial", QStringLiteral("Selecionar Filial"),
                               QStringLiteral("Selecionar Filial"), access::Tag::Outra);
    actCadastraFilial = ui::acao(this, "actCadastraFilial", QStringLiteral("Cadastrar/Gerenciar Filial"),
                                 QStringLiteral("Cadastrar/Gerenciar Filial"), access::Tag::Nenhuma);
    actEditarEquipe = ui::acao(this, "actEditarEquipe", QStringLiteral("Editar Equipes"), QStringLiteral("Editar Equipes"),
                               access::Tag::Nenhuma);
    actEnviarEmail = ui::acao(this, "actEnviarEmail", QStringLiteral("Enviar E-mail com Arquivo(s) do Mapeamento"),
                              QString(), access::Tag::Nenhuma);
    actVisualizarArquivo = ui::acao(this, "actVisualizarArquivo", QString(), QString(), access::Tag::Nenhuma);
    actRelDesligamento = ui::acao(this, "actRelDesligamento", QStringLiteral("Relatório de Desligamento"), QString(),
                                  access::Tag::Nenhuma);
    actResumoDetalhado = ui::acao(this, "actResumoDetalhado", QStringLiteral("Resumo Detalhado"), QString(),
                                  access::Tag::Nenhuma);
    actRelatorioAPR = ui::acao(this, "actRelatorioAPR", QStringLiteral("Relatório de Tratativa Comportamental"), QString(),
                               access::Tag::Nenhuma);
    actRelatorioTrataivaComportamentalResumo = ui::acao(this, "actRelatorioTrataivaComportamentalResumo",
                                                        QStringLiteral("Relatório de Resumo do Perfil"), QString(),
                                                        access::Tag::Nenhuma);
    actRelatorioCompatibilidadePerfilFuncao = ui::acao(this, "actRelatorioCompatibilidadePerfilFuncao",
                                                       QStringLiteral("&Testar Compatibilidade"), QString(),
                                                       access::Tag::Nenhuma);
    actRelatorioCompatibilidadeOcupacao = ui::acao(this, "actRelatorioCompatibilidadeOcupacao",
                                                   QStringLiteral("Relatório de Compatibilidade"), QString(),
                                                   access::Tag::Nenhuma);
    actCriterio = ui::acao(this, "actCriterio", QStringLiteral("&Aplicar Critério"), QString(), access::Tag::Outra);
    actProcessoSelecaoCandidato = ui::acao(this, "actProcessoSelecaoCandidato",
                                           QStringLiteral("Cadastrar/Contratar Cand&idato"), QString(), access::Tag::Inclui);
    actSolicitarAtualizarCV = ui::acao(this, "actSolicitarAtualizarCV", QStringLiteral("Preenchimento/Atualização de C.V."),
                                       QString(), access::Tag::Outra);

    actNovoDependente = ui::acao(this, "actNovoDependente", QStringLiteral("&Novo"),
                                 QStringLiteral("Inserir Novo Dependente"), access::Tag::Inclui);
    actEditarDependente = ui::acao(this, "actEditarDependente", QStringLiteral("Editar"),
                                   QStringLiteral("Editar Dependente"), access::Tag::Salva);
    actExcluirDependente = ui::acao(this, "actExcluirDependente", QStringLiteral("&Excluir"),
                                    QStringLiteral("Excluir Dependente"), access::Tag::ExcluiImportaExporta);
    actNovoEmprego = ui::acao(this, "actNovoEmprego", QStringLiteral("&Novo"),
                              QStringLiteral("Inserir Novo Emprego Anterior"), access::Tag::Inclui);
    actSalvarEmprego = ui::acao(this, "actSalvarEmprego", QStringLiteral("&Salvar"),
                                QStringLiteral("Salvar Emprego Anterior"), access::Tag::Salva);
    actCancelarEmprego = ui::acao(this, "actCancelarEmprego", QStringLiteral("&Cancelar"),
                                  QStringLiteral("Cancelar Alteração"), access::Tag::Cancela);
    actExcluirEmprego = ui::acao(this, "actExcluirEmprego", QStringLiteral("&Excluir"),
                                 QStringLiteral("Excluir Emprego Anterior"), access::Tag::ExcluiImportaExporta);
    actNovoCurso = ui::acao(this, "actNovoCurso", QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Curso/Formação"),
                            access::Tag::Inclui);
    actSalvarCurso = ui::acao(this, "actSalvarCurso", QStringLiteral("&Salvar"), QStringLiteral("Salvar Curso/Formação"),
                              access::Tag::Salva);
    actCancelarCurso = ui::acao(this, "actCancelarCurso", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar Alteração"),
                                access::Tag::Cancela);
    actExcluirCurso = ui::acao(this, "actExcluirCurso", QStringLiteral("&Excluir"), QStringLiteral("Excluir Curso/Formação"),
                               access::Tag::ExcluiImportaExporta);
    actNovaCategoriaCurso = ui::acao(this, "actNovaCategoriaCurso", QStringLiteral("+"),
                                     QStringLiteral("Adicionar uma Nova Categoria de Curso"), access::Tag::Nenhuma);
    actOutrosDados = ui::acao(this, "actOutrosDados", QStringLiteral("..."),
                              QStringLiteral("Inserir Mais Dados Secundários"), access::Tag::Nenhuma);
    actExcluirTelefone = ui::acao(this, "actExcluirTelefone", QStringLiteral("X"),
                                  QStringLiteral("Excluir Telefone Residencial"), access::Tag::Salva);
    actExcluirCelular = ui::acao(this, "actExcluirCelular", QStringLiteral("X"), QStringLiteral("Excluir Telefone Celular"),
                                 access::Tag::Salva);
    actExcluirCelularAlternativo = ui::acao(this, "actExcluirCelularAlternativo", QStringLiteral("X"),
                                            QStringLiteral("Excluir Celular Alternativo"), access::Tag::Salva);
    actAlturaMais = ui::acao(this, "actAlturaMais", QStringLiteral("▲"), QStringLiteral("Aumentar altura"),
                             access::Tag::Nenhuma);
    actAlturaMenos = ui::acao(this, "actAlturaMenos", QStringLiteral("▼"), QStringLiteral("Diminuir altura"),
                              access::Tag::Nenhuma);
    actPesoMais = ui::acao(this, "actPesoMais", QStringLiteral("▲"), QStringLiteral("Aumentar peso"), access::Tag::Nenhuma);
    actPesoMenos = ui::acao(this, "actPesoMenos", QStringLiteral("▼"), QStringLiteral("Diminuir peso"),
                            access::Tag::Nenhuma);

    // The team register is another module's window: the command waits for it.
    pendentes_ = {actEditarEquipe};
    // A command left in pendentes_ stays disabled even when habilitaComando is later asked to
    // enable it.
    if (abreCadastroEquipe) pendentes_.removeAll(actEditarEquipe);
    for (QAction* a : pendentes_) a->setEnabled(false);
    // The team register, then the person's teams read again.
    ui::aoAcionar(actEditarEquipe, [this] {
        if (!abreCadastroEquipe) return;
        abreCadastroEquipe(this, sessao_);
        // The other window may have changed team memberships, so the local copy is read again
        // before the label is built from the module.
        if (cdsEM->active()) cdsEM->refresh();
        // QLabel guesses the text format by default. Plain text shows a team, branch or city name
        // exactly as typed, even if it contains something that looks like markup; the other header
        // labels are set the same way.
        lblEquipe->setTextFormat(Qt::PlainText);
        lblEquipe->setText(MontaRotuloEquipe());
    });

    // The talent bank, then the employee list read again. The window lists and
    // changes the people this one lists: the person being typed is saved
    // first (a refusal keeps the clerk on it and opens nothing).
    ui::aoAcionar(actProcessoSelecaoCandidato, [this] {
        // podeSairDoRegistro comes first and may veto the command. GravaSeEditando can return with
        // the record still in edit, so the state is tested again before the other window opens.
        if (!podeSairDoRegistro()) return;
        GravaSeEditando(cdsPadrao, dtsPadrao);
        if (cdsPadrao->isEditing()) return;
        // The modal loop may destroy the window itself. QPointer then turns null, and the delete
        // below does nothing instead of freeing it twice.
        QPointer<QWidget> f =
            ui::criaJanelaRegistrada(QStringLiteral("frmColaboradoresProcessoSelecao"), this, sessao_);
        if (!f) return;
        if (auto* dlg = qobject_cast<QDialog*>(f.data())) ui::execModal(dlg);
        delete f.data();
        // People may have been hired or added meanwhile, so the list of the current mode is loaded
        // again.
        FiltraListaColaboradores();
    });

    // The person's branch: the picker writes EmpresaIDFilial and the label;
    // the person is saved with the window's own save.
    ui::aoAcionar(actSelectFilial, [this] {
        // Freed once closed, not kept hidden in the window until it closes.
        ui::execModal(std::make_unique<TfrmSelectFilial>(sessao_, this, cdsPadrao, lblFilial).get());
    });
    // The branch register, then the branch lists read again.
    ui::aoAcionar(actCadastraFilial, [this] {
        if (!ui::podeAbrirComando(QStringLiteral("actEmpresaFilial"), sessao_)) return;
        // abreListas below reloads the persons, so a record in edit is posted before the branch
        // register opens.
        GravaSeEditando(cdsPadrao, dtsPadrao);
        TfrmEmpresaFilial filiais(sessao_, this);
        ui::execModal(&filiais);
        // Branch names and the branch combo come from lists read earlier, so they are loaded again
        // before the header labels are refreshed.
        abreListas();
        atualizaRotulosFilial();
    });
    ui::aoAcionar(actSolicitarAtualizarCV, [this] {
        QPointer<QWidget> f =
            ui::criaJanelaRegistrada(QStringLiteral("frmColaboradoresAtualizaoPreenchimentoCV"), this, sessao_);
        // No test for a window that could not be created: casting a null pointer gives null, and
        // deleting null does nothing.
        if (auto* dlg = qobject_cast<QDialog*>(f.data())) ui::execModal(dlg);
        delete f.data();
    });
    ui::aoAcionar(actVoltar, [this] { moveRegistro(-1); });
    ui::aoAcionar(actProximo, [this] { moveRegistro(1); });
    ui::aoAcionar(actAtualizaCarteiras, [this] { AtualizaCarteiras(); });
    ui::aoAcionar(actNovoDependente, [this] { NovoDependente(); });
    ui::aoAcionar(actEditarDependente, [this] { EditarDependente(); });
    ui::aoAcionar(actExcluirDependente, [this] { ExcluirDependente(); });
    ui::aoAcionar(actExcluirTelefone, [this] { ExcluiTelefone(QStringLiteral("Telefone")); });
    ui::aoAcionar(actExcluirCelular, [this] { ExcluiTelefone(QStringLiteral("Celular")); });
    ui::aoAcionar(actExcluirCelularAlternativo, [this] { ExcluiTelefone(QStringLiteral("CelularAlternativo")); });
    // The deltas are in metres and kilos: one click asks for 10 cm or 1 kg, up or down.
    ui::aoAcionar(actAlturaMais, [this] { AlteraAltura(0.1); });
    ui::aoAcionar(actAlturaMenos, [this] { AlteraAltura(-0.1); });
    ui::aoAcionar(actPesoMais, [this] { AlteraPeso(1); });
    ui::aoAcionar(actPesoMenos, [this] { AlteraPeso(-1); });

    // The extra tool-bar commands sit beside the base ones.
    if (auto* barra = findChild<QWidget*>(QStringLiteral("ToolBar1"))) {
        // The extra buttons go right after spdExcluir, in the order of the array: with spdExcluir
        // at index 4, spdVoltar lands at 5 and spdProximo at 6. If spdExcluir is not in the
        // layout, indexOf gives -1 and the buttons start at position 0.
        auto* layout = qobject_cast<QHBoxLayout*>(barra->layout());
        int pos = layout ? layout->indexOf(spdExcluir) + 1 : 0;
        for (auto [a, nome] : {std::pair{actVoltar, "spdVoltar"}, std::pair{actProximo, "spdProximo"},
                               std::pair{actRejeitarColaborador, "spdRejeitarColaborador"},
                               std::pair{actAtualizaCarteiras, "spdAtualizaCarteiras"},
                               std::pair{actProcessoSelecaoCandidato, "spdProcessoSelecaoCandidato"},
                               std::pair{actSolicitarAtualizarCV, "spdSolicitarAtualizarCV"},
                               std::pair{actCriterio, "spdCriterio"}}) {
            auto* b = ui::actionButton(a, QString::fromLatin1(nome), barra);
            if (layout) layout->insertWidget(pos++, b);
        }
        // Twelve commands on one line: close together, so the bar fits a 1366-pixel screen.
        if (layout) layout->setSpacing(2);
    }
}

// Commands whose availability changes at run time go through here instead of setEnabled, so one
// that waits for another module's window cannot be enabled by accident.
void TfrmColaboradores::habilitaComando(QAction* a, bool disponivel) {
    a->setEnabled(disponivel && !pendentes_.contains(a));
}

void TfrmColaboradores::criaLista() {
    // "Selecionar por: " and the branch filter above the base's filter bar.
    auto* barra = new QWidget(tabLista);
    barra->setObjectName(QStringLiteral("pnlSelecao"));
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(4, 2, 4, 2);
    rdg_Selecionado = new QGroupBox(QStringLiteral("Selecionar por: "), barra);
    rdg_Selecionado->setObjectName(QStringLiteral("rdg_Selecionado"));
    auto* rl = new QHBoxLayout(rdg_Selecionado);
    modos_ = new QButtonGroup(this);
    // The position of each text becomes the button id, and modoLista returns that id as the list
    // mode. The order must therefore follow the ModoLista values 0, 1 and 2.
    const QStringList itens{QStringLiteral("Contratados"), QStringLiteral("Demitidos"),
                            QStringLiteral("Processo de Seleção")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* rb = new QRadioButton(itens[i], rdg_Selecionado);
        rb->setObjectName(QStringLiteral("rdg_Selecionado%1").arg(i));
        modos_->addButton(rb, i);
        rl->addWidget(rb);
    }
    // Checked before the handler is attached, so it starts no load; the constructor's abreListas
    // does the first one.
    modos_->button(modoInicial_)->setChecked(true);
    ui::aoEscolher(modos_, access::Tag::Nenhuma, [this](int) { rdg_SelecionadoClick(); });

    chkSelecionarFilial = new QCheckBox(QStringLiteral("Selecionar Filial"), barra);
    chkSelecionarFilial->setObjectName(QStringLiteral("chkSelecionarFilial"));
    dblkSelecionaFilial = new QComboBox(barra);
    dblkSelecionaFilial->setObjectName(QStringLiteral("dblkSelecionaFilial"));
    dblkSelecionaFilial->setMinimumWidth(220);
    // Disabled until the check box is on, matching the branch condition in FiltraNomeFilial.
    dblkSelecionaFilial->setEnabled(false);
    // Switching the box either way filters again, so turning it off brings back the rows of the
    // other branches.
    ui::aoAlternar(chkSelecionarFilial, [this](bool on) {
        dblkSelecionaFilial->setEnabled(on);
        FiltraNomeFilial();
    });
    ui::aoMudarIndice(dblkSelecionaFilial, [this](int) {
        // While the box is off, a change of the combo, for instance when abreListas refills it,
        // must not touch the list.
        if (chkSelecionarFilial->isChecked()) FiltraNomeFilial();
    });
    bl->addWidget(rdg_Selecionado);
    bl->addWidget(chkSelecionarFilial);
    bl->addWidget(dblkSelecionaFilial);
    bl->addStretch(1);
    if (auto* ll = qobject_cast<QVBoxLayout*>(tabLista->layout())) ll->insertWidget(0, barra);

    // In filter mode each change of the text narrows the list; in locate mode the same call moves
    // to a matching name instead.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { FiltraNomeFilial(); });
    ui::aoClicar(rbFiltrar, access::Tag::Nenhuma, [this] { FiltraNomeFilial(); });

    // The list's statement, columns and rules are the module's: its checks run
    // before the window's own handlers. The window only notes whether this
    // save is an insertion, for what it does after the save.
    cdsPadrao->beforePost.liga(this, [this](ClientDataSet&) { cdsPadraoBeforePost(); }); // window's own reaction
    // Noted before the cancel because the dataset leaves the insert state during it.
    // cdsPadraoAfterCancel reads the flag to tell an abandoned new person from an undone edit.
    cdsPadrao->beforeCancel.liga(this, [this](ClientDataSet& ds) {
        // A new person left unsaved is in edit: cancelling it still gives the insertion up.
        cancelandoInsercao_ = ds.state() == DataSetState::Insert || (registroNaoSalvo() && postandoInsercao_);
    });

    // Every column as wide as its heading at least: a centred heading cut at
    // both ends reads as a list scrolled sideways.
    DBGrid1->setColumns(
        {{QStringLiteral("calcCarteiraAtualizada"), QStringLiteral("Carteira Atualizada"), 150},
         {QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
         {QStringLiteral("Apelido"), QStringLiteral("Apelido"), 120},
         {QStringLiteral("Email"), QStringLiteral("Email"), 180},
         {QStringLiteral("Telefone"), QStringLiteral("Telefone Residencial"), 160},
         {QStringLiteral("Celular"), QStringLiteral("Celular"), 120},
         {QStringLiteral("CelularAlternativo"), QStringLiteral("Celular Alternativo"), 150},
         {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 100},
         {QStringLiteral("lkFilial"), QStringLiteral("Filial"), 140},
         {QStringLiteral("calcDataAtualizacaoCarteira"), QStringLiteral("Data de Atualização da Carteira"), 240}});
    // eventFilter can then refuse a page change before the tab bar acts on the click or key.
    pgcPadrao->tabBar()->installEventFilter(this);
    ui::aoMudarAba(pgcPadrao, [this](int i) { pgcPadraoMudando(i); });
}

// ---- list modes and filters ----------------------------------------------------------------------

int TfrmColaboradores::modoLista() const { return modos_->checkedId() < 0 ? 0 : modos_->checkedId(); }

// A mode outside 0 to 2 is ignored, and the current mode is not loaded again while its list is
// open. Checking a button from code is not a click, so the handler is called by hand.
void TfrmColaboradores::definirModoLista(int modo) {
    if (modo < 0 || modo > 2) return;
    if (modoLista() == modo && cdsPadrao->active()) return;
    modos_->button(modo)->setChecked(true);
    rdg_SelecionadoClick();
}

// The load comes first: the filter needs an open dataset and takes its field positions from it.
void TfrmColaboradores::rdg_SelecionadoClick() {
    FiltraListaColaboradores();
    FiltraNomeFilial();
}

void TfrmColaboradores::FiltraListaColaboradores() {
    // Reading the list again closes the person shown: one being typed is
    // saved first, and stays on screen, unread, when it cannot be.
    if (cdsPadrao->active() && cdsPadrao->isEditing() &&
        (!ui::executa([this] { GravaSeEditando(cdsPadrao, dtsPadrao); }) || cdsPadrao->isEditing()))
        return;
    WaitCursor espera;
    // While this is true, cdsPadraoAfterScroll skips its label and city updates, which would
    // otherwise run for moves made by the load. The labels are refreshed once at the end instead,
    // and the rollback resets the flag on the early return too.
    QScopedValueRollback<bool> guarda(carregandoLista_, true);
    {
        // Bound controls stay suspended only inside this block, so they follow the dataset again
        // before the total and the labels are updated. A failed load returns here and leaves the
        // count and the labels as they were.
        ControlesSuspensos suspensos(*cdsPadrao);
        if (!ui::executa([this] { dmColaboradores->abreLista(modoLista()); })) return;
    }
    // The total beside the list counts the same rows.
    const QString total = TdmColaboradores::sqlTotalRegistros(modoLista());
    // The count runs again only when the mode changed the statement: going from Contratados to
    // Demitidos recounts, reading Contratados again does not.
    if (total != sSQLTotRegistro) {
        sSQLTotRegistro = total;
        AtualizaTotalRegistros();
    }
    atualizaRotulosFilial();
    atualizaEstadoRejeicao();
}

// Name and branch conditions are combined into one row predicate, and a row must meet those that
// are active. With "mar" typed in filter mode and branch 9 selected, a person of branch 9 whose
// name contains "mar" stays, and the same name in branch 7 is hidden.
void TfrmColaboradores::FiltraNomeFilial() {
    if (!cdsPadrao->active()) return;
    ui::executa([this] {
        const QString texto = edtFiltro->text().trimmed();
        // The text narrows the list only in filter mode. In locate mode it is used at the end of
        // this function to move the cursor.
        const bool porNome = rbFiltrar->isChecked() && !texto.isEmpty();
        const bool porFilial = chkSelecionarFilial->isChecked() && dblkSelecionaFilial->currentIndex() >= 0;
        const int filial = porFilial ? dblkSelecionaFilial->currentData().toInt() : 0;
        if (!porNome && !porFilial) {
            // With neither condition active the predicate is removed as well, so no old condition
            // stays behind in the dataset.
            cdsPadrao->setFiltered(false);
            cdsPadrao->setFilterPredicate(nullptr);
        } else {
            // The condition reads the row's values; the typed text is data, never part of an expression.
            const int iNome = cdsPadrao->fieldByName(QStringLiteral("Nome")).index();
            const int iFilial = cdsPadrao->fieldByName(QStringLiteral("EmpresaIDFilial")).index();
            // Captures by value, because the dataset keeps calling the predicate after this
            // function has returned. The field positions are looked up once above instead of by
            // name for each row.
            cdsPadrao->setFilterPredicate([=](ClientDataSet& ds) {
                if (porFilial && ds.field(iFilial)->asInteger() != filial) return false;
                return !porNome || data::contemTexto(ds.field(iNome)->asString(), texto);
            });
            cdsPadrao->setFiltered(true);
        }
        // Locate mode moves to a name that begins with the text, ignoring case. It runs after the
        // filter is set, so the branch choice applies first.
        if (!rbFiltrar->isChecked() && !edtFiltro->text().isEmpty())
            cdsPadrao->locate(QStringLiteral("Nome"), edtFiltro->text(), LocateCaseInsensitive | LocatePartialKey);
    });
}

// With rbFiltrar no longer checked, the second call drops the name condition, keeps the branch one
// and moves to the typed name.
void TfrmColaboradores::rbLocalizarClick() {
    TfrmCadSimples::rbLocalizarClick();
    FiltraNomeFilial();
}

void TfrmColaboradores::cdsPadraoAfterOpen() {
    TfrmCadSimples::cdsPadraoAfterOpen();
    atualizaRotulosFilial();
}

// ---- moving and the detail page --------------------------------------------------------------

void TfrmColaboradores::gravaDetalhesPendentes() {
    // Pending edits of the person's details go before another person is shown.
    cdsPadrao->beforeScroll.dispara(*cdsPadrao);
}

void TfrmColaboradores::cdsPadraoAfterScroll() {
    TfrmCadSimples::cdsPadraoAfterScroll();
    // FiltraListaColaboradores refreshes the labels itself once the load is over.
    if (carregandoLista_) return;
    atualizaRotulosFilial();
    filtraCidades();
}

// Details are saved before the cursor leaves the person they belong to. The visible page does not
// change when moving, so no tab event would reload it; AbreDetalhe is called directly.
void TfrmColaboradores::moveRegistro(int delta) {
    gravaDetalhesPendentes();
    if (delta < 0) cdsPadrao->prior();
    else cdsPadrao->next();
    if (pgcPadrao->currentWidget() == tabDetalhe) AbreDetalhe();
}

void TfrmColaboradores::DBGrid1DblClick() {
    if (cdsPadrao->isEmpty()) return;
    // With the detail page already shown, selecting it again raises no change event, so the person
    // is opened directly. Otherwise the page change reaches AbreDetalhe through pgcPadraoMudando.
    if (pgcPadrao->currentWidget() == tabDetalhe) AbreDetalhe();
    else pgcPadrao->setCurrentWidget(tabDetalhe);
}

void TfrmColaboradores::pgcPadraoMudando(int index) {
    if (pgcPadrao->widget(index) != tabDetalhe) return;
    // The positions are read again so that the combo offers the current ones. During an insertion
    // this is skipped along with the opening below.
    if (!bEstaInserindoPAI) {
        ui::executa([this] { dmColaboradores->abreTitulos(); });
        dmColaboradores->fechaConexao();
    }
    // AbreDetalhe ends in pgcDetalheChange, which posts a record in edit. For a person being
    // inserted that would try to save a record still being typed.
    if (!bEstaInserindoPAI) AbreDetalhe();
}

void TfrmColaboradores::AbreDetalhe() {
    if (abrindoDetalhe_ || !cdsPadrao->active()) return;
    // A step below that leads back here finds the flag set and returns, so one opening does not
    // start another inside itself.
    QScopedValueRollback<bool> guarda(abrindoDetalhe_, true);
    MostraFoto();
    BloqueiaCargoComReajuste();
    lblEquipe->setTextFormat(Qt::PlainText);
    lblEquipe->setText(MontaRotuloEquipe());
    mostraDataCasamento();
    filtraCidades();
    // The rejection command follows the person's employment records.
    if (!cdsPadraoColaboradorID().isNull()) {
        // A person with admission or termination rows was already employed and cannot be rejected
        // as a candidate. This refines, person by person, the state atualizaEstadoRejeicao sets
        // from the list mode.
        const int id = cdsPadraoColaboradorID().asInteger();
        // Unread, the command keeps its state.
        ui::executaSemAviso([this, id] {
            const bool semEmprego = !dmColaboradores->temAdmissaoRescisao(id);
            habilitaComando(actRejeitarColaborador, semEmprego && !bEstaInserindoPAI);
        });
    }
    // Last, because it posts pending edits and loads the data of whichever tab is current.
    pgcDetalheChange();
}

// The loader is only stored here; pgcDetalheChange calls it when the page is the current tab. A
// page that is not in pgcDetalhe has its loader kept but no tab to show.
void TfrmColaboradores::registraAba(QWidget* aba, std::function<void()> carregar) {
    carregadores_.insert(aba, std::move(carregar));
    const int i = pgcDetalhe->indexOf(aba);
    if (i >= 0) pgcDetalhe->setTabVisible(i, true);
}

// Loads the tab in view and leaves the others unread until they are shown. The window's own tabs
// are named in the chain, and the rest find their loader in carregadores_. A tab without a loader
// does nothing.
void TfrmColaboradores::pgcDetalheChange() {
    // The person is posted before the tab reads its data, and a failed post leaves the tab as it
    // was.
    if (!ui::executa([this] { GravaSeEditando(cdsPadrao, dtsPadrao); })) return;
    QWidget* aba = pgcDetalhe->currentWidget();
    ui::executa([this, aba] {
        if (aba == tabDados) {
            mostraDataCasamento();
            // tabDados and tabOutros both load the documents, so whichever is shown first brings
            // them in.
            CarregaDocumentos();
        } else if (aba == tabDadosSec) {
            QWidget* sub = pgcDadosSec->currentWidget();
            if (sub == tabOutros) {
                CarregaDocumentos();
            } else if (sub == tabDependentes) {
                FiltraDependentes();
            } else if (sub == tabEmpregos) {
                CarregaEmpregos();
            }
        } else if (aba == tabCurso) {
            FiltraCursos();
        } else if (aba == tabHistoricoAPR) {
            // A director's profile history is open only to users who are directors themselves. The
            // check is made each time the tab loads, because the same tab serves persons of both
            // kinds.
            const bool diretor = cdsPadrao->fieldByName(QStringLiteral("calcDiretor")).asBoolean();
            if (diretor && !SouDiretor) {
                // Takes the first other visible tab. If tab 0 is hidden and tab 1 visible, outra
                // becomes 1; with none left, the window goes back to the list.
                int outra = -1;
                for (int i = 0; i < pgcDetalhe->count() && outra < 0; ++i)
                    if (pgcDetalhe->widget(i) != tabHistoricoAPR && pgcDetalhe->isTabVisible(i)) outra = i;
                // The page is left before the message appears, so the history is not on view
                // behind it.
                if (outra >= 0) pgcDetalhe->setCurrentIndex(outra);
                else pgcPadrao->setCurrentWidget(tabLista);
                showInfo(QStringLiteral("Impossível visualizar \"Histórico Análise Perfil Real\" de um diretor."),
                         QStringLiteral("Atenção"));
                // Leaves only the lambda, but skips the loader, so the history is not read.
                return;
            }
            if (auto it = carregadores_.find(aba); it != carregadores_.end()) it.value()();
        } else if (auto it = carregadores_.find(aba); it != carregadores_.end()) {
            it.value()();
        }
    });
}

// ---- header ------------------------------------------------------------------------------------

void TfrmColaboradores::atualizaRotulosFilial() {
    // Dataset events call this too, so the labels may not be built or the lists not open yet. The
    // header is then left as it is.
    if (!lblFilial || !cdsPadrao->active() || !cdsFilial->active()) return;
    const Field* f = cdsPadrao->findField(QStringLiteral("EmpresaIDFilial"));
    // A missing field or an empty branch reaches the module as an empty value. When the module
    // finds no branch, the header shows "-" and clears city and state.
    const TdmColaboradores::DadosFilial filial = dmColaboradores->filial(f ? f->value() : QVariant());
    if (filial.encontrada) {
        lblFilial->setTextFormat(Qt::PlainText);
        lblFilial->setText(filial.nome);
        lblCidade->setTextFormat(Qt::PlainText);
        lblCidade->setText(filial.cidade);
        lblEstado->setTextFormat(Qt::PlainText);
        lblEstado->setText(filial.estado);
    } else {
        lblFilial->setTextFormat(Qt::PlainText);
        lblFilial->setText(QStringLiteral("-"));
        lblCidade->clear();
        lblEstado->clear();
    }
}

// A first state taken from the list mode: rejection is offered in ProcessoSelecao, with a person
// listed and no insertion running. AbreDetalhe then sets it again from the person's employment
// rows.
void TfrmColaboradores::atualizaEstadoRejeicao() {
    habilitaComando(actRejeitarColaborador,
                    !bEstaInserindoPAI && cdsPadrao->active() && !cdsPadrao->isEmpty() && modoLista() == ProcessoSelecao);
}

// Once a raise has changed the position, it can be changed only through another raise, so the
// combo is locked and a notice explains it. A new person, or one without an id, stays unlocked.
// The occupation tab has its own combo and notice, null until cargoDaOcupacao registers them, and
// they follow the same state.
void TfrmColaboradores::BloqueiaCargoComReajuste() {
    bool travado = false;
    if (!bEstaInserindoPAI && cdsPadrao->active() && !cdsPadraoColaboradorID().isNull())
        travado = dmColaboradores->cargoTravado(cdsPadraoColaboradorID().asInteger());
    dblkTitulo->setEnabled(!travado);
    lblInfoCargo->setVisible(travado);
    if (dblkTituloOcupacao) dblkTituloOcupacao->setEnabled(!travado);
    if (lblInfoCargoOcupacao) lblInfoCargoOcupacao->setVisible(travado);
}

// A person not stored yet has no id to look teams up by and is shown as "Sem Equipe".
QString TfrmColaboradores::MontaRotuloEquipe() {
    if (!cdsPadrao->active() || cdsPadraoColaboradorID().isNull()) return QStringLiteral("Sem Equipe");
    return dmColaboradores->rotuloEquipe(cdsPadraoColaboradorID().asInteger());
}

QString TfrmColaboradores::MensagemEquipes() {
    if (!cdsPadrao->active() || cdsPadraoColaboradorID().isNull()) return QStringLiteral("Sem Equipe");
    return dmColaboradores->mensagemEquipes(cdsPadraoColaboradorID().asInteger());
}

// ---- the record cycle --------------------------------------------------------------------------

void TfrmColaboradores::cdsPadraoBeforeInsert() {
    // The person being left keeps what was typed in its lists.
    if (!gravaDetalhes()) throw Abort();
    // Set before the mode change below, because the load it starts ends in atualizaEstadoRejeicao,
    // which reads this flag.
    bEstaInserindoPAI = true;
    pgcDetalhe->setCurrentIndex(0);
    // A new person enters as a candidate. Pressing New in Contratados first loads the
    // ProcessoSelecao list, and this has to happen before the insertion begins, since loading
    // replaces the rows of the dataset.
    if (modoLista() != ProcessoSelecao) definirModoLista(ProcessoSelecao);
    atualizaEstadoRejeicao();
    BloqueiaCargoComReajuste();
    // Closes the documents of the person being left, so they are not shown under the new one.
    dmColaboradores->fechaDocumentos();
    TfrmCadSimples::cdsPadraoBeforeInsert();
}

bool TfrmColaboradores::documentosDeNovaPessoa() const {
    // New, or its first save still to be stored (left unsaved by a failure).
    return cdsPadrao->active() && (cdsPadrao->state() == DataSetState::Insert || postandoInsercao_);
}

void TfrmColaboradores::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    imgFoto->clear();
    lblEquipe->setTextFormat(Qt::PlainText);
    lblEquipe->setText(QStringLiteral("Sem Equipe"));
    // Defaults go in before the labels are refreshed, because the branch label reads the
    // EmpresaIDFilial they may have filled.
    dmColaboradores->preencheNovo();
    atualizaRotulosFilial();
    // Its documents are typed into a row of their own, stored with the
    // person's first save.
    dmColaboradores->carregaDocumentos(-1);
    // A read-only documents list cannot take a row, so the new person then has none to type into.
    if (!cdsDocumento->readOnly()) cdsDocumento->append();
    edtNome->setFocus();
}

// The flag is set here but not cleared, so it survives a failed save. The first attempt posts in
// Insert; if storing fails, the person goes back to edit and the second attempt posts in Edit,
// with the flag still saying insertion. A completed save or a cancel clears it.
void TfrmColaboradores::cdsPadraoBeforePost() {
    // A new person left unsaved is in edit when saved again: still an insertion.
    if (cdsPadrao->state() == DataSetState::Insert) postandoInsercao_ = true;
}

void TfrmColaboradores::cdsPadraoAfterPost() {
    // A record corrected in the update-error dialog is posted during the apply
    // that is already running: the base leaves it to that apply.
    if (aplicandoPessoa_) {
        TfrmCadSimples::cdsPadraoAfterPost();
        return;
    }
    // Copied first, because the flag is cleared below while the work that follows an insertion
    // still depends on it.
    const bool eraInsercao = postandoInsercao_;
    {
        // While the base applies the record, a post made inside that apply takes the short path
        // above instead of starting this sequence again.
        QScopedValueRollback<bool> guarda(aplicandoPessoa_, true);
        TfrmCadSimples::cdsPadraoAfterPost();
    }
    // The person was not saved (a conflict under review, a lost connection):
    // the base put it back into edit with what the user typed. Nothing that
    // follows a save applies, and re-reading the page would post it again.
    if (cdsPadrao->isEditing()) return;
    postandoInsercao_ = false;
    // No pending change means that the insertion reached the database, so the team label, the
    // dependants and the documents can be read by the person's id.
    if (eraInsercao && cdsPadrao->changeCount() == 0) {
        lblEquipe->setTextFormat(Qt::PlainText);
        lblEquipe->setText(MontaRotuloEquipe());
        ui::executa([this] {
            FiltraDependentes();
            CarregaDocumentos(true);
        });
    }
    // Cleared before atualizaEstadoRejeicao, which would otherwise keep the rejection command
    // disabled.
    bEstaInserindoPAI = false;
    atualizaRotulosFilial();
    atualizaEstadoRejeicao();
    if (pgcPadrao->currentWidget() == tabDetalhe) pgcDetalheChange();
}

// Handles a saved person that the current list does not show. If ProcessoSelecao is listed and
// modoDaPessoa gives 0, the window switches to Contratados and moves to the person there.
void TfrmColaboradores::registroSalvoForaDaLista(const QVariantList& chave) {
    const int pessoa = chave.value(0).toInt();
    // Stays -1 when the query fails, and the base then handles the case as it does for a person no
    // mode lists.
    int modo = -1;
    ui::executa([&] { modo = dmColaboradores->modoDaPessoa(pessoa); });
    if (modo >= 0 && modo != modoLista()) {
        definirModoLista(modo);
        bool achou = false;
        ui::executa([&] { achou = cdsPadrao->locate(QStringLiteral("ColaboradorID"), pessoa); });
        if (achou) return;
    }
    // Listed in no mode (rejected), or hidden by the name or branch filter.
    TfrmCadSimples::registroSalvoForaDaLista(chave);
}

// An undone edit only refreshes the page. A cancelled insertion also returns to the list, and to
// Contratados, since starting it had switched the mode to ProcessoSelecao.
void TfrmColaboradores::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    postandoInsercao_ = false;
    // Reads and clears the flag in one step, so the next cancel starts from false.
    const bool eraInsercao = std::exchange(cancelandoInsercao_, false);
    // Cleared before the list is loaded below, because that load sets the rejection command from
    // it.
    bEstaInserindoPAI = false;
    if (eraInsercao) {
        // The documents typed for it go with it.
        if (cdsDocumento->active()) cdsDocumento->cancelUpdates();
        dmColaboradores->fechaDocumentos();
        pgcPadrao->setCurrentWidget(tabLista);
        modos_->button(Contratados)->setChecked(true);
        rdg_SelecionadoClick();
    }
    mostraDataCasamento();
    atualizaEstadoRejeicao();
}

void TfrmColaboradores::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    // The deletion is applied at once; the person's own details go with it.
    bool aplicada = false;
    {
        // A record corrected and posted during this apply takes the short path in
        // cdsPadraoAfterPost and does not start a second apply.
        QScopedValueRollback<bool> guarda(aplicandoPessoa_, true);
        // Success takes two conditions: the call ended without an error, and no change is left
        // pending. Only then are the total, the page and the mode reset.
        aplicada = ui::executa([this] { cdsPadrao->applyUpdatesOrAbort(-1); }, ui::Ampulheta::Sim);
    }
    // The failed deletion stays pending with the list as it is.
    if (!aplicada || cdsPadrao->changeCount() > 0) return;
    AtualizaTotalRegistros();
    pgcPadrao->setCurrentWidget(tabLista);
    // After a deletion the window goes back to Contratados, whatever mode the person was listed
    // in.
    modos_->button(Contratados)->setChecked(true);
    rdg_SelecionadoClick();
}

// ---- showing, activation and closing ------------------------------------------------------------

void TfrmColaboradores::aplicaDireitos() {
    TfrmCadSimples::aplicaDireitos();
    aplicaAcessoItens();
}

void TfrmColaboradores::aplicaAcessoItens() {
    // Item 165: the branch register at its highest level; item 243: every
    // occurrence (without a level, only the user's own).
    actCadastraFilial->setVisible(sessao_.direitos.nivel(165) == 4);
    // Level 0 or below limits the occurrences to the user's own; level 1 already opens them all.
    ocorrenciasDoUsuario_ = sessao_.direitos.nivel(243) <= 0;
}

// The documents are applied only after the base has agreed to close, and a false from either step
// keeps the window open.
bool TfrmColaboradores::FormCloseQuery() {
    if (!TfrmCadSimples::FormCloseQuery()) return false;
    return AplicaDocumentos();
}

// Connected to the dialog's finished signal, so it runs once the window has closed. There may be
// no main window to refresh, hence the null test.
void TfrmColaboradores::aposFecharPessoa() {
    // The lists were saved by the close request (FormCloseQuery), which keeps
    // the window open while anything is left.
    if (ui::JanelaPrincipal* principal = ui::janelaPrincipal()) principal->AtualizarInformacoesColaboradores();
    dmColaboradores->fechaConexao();
}

// Sees clicks and keys before the watched widget does; returning true swallows the event. This
// stops a tab change before it happens, whereas the change signal comes after. Page changes made
// from code do not pass through here.
bool TfrmColaboradores::eventFilter(QObject* watched, QEvent* event) {
    const bool clique = event->type() == QEvent::MouseButtonPress;
    const bool tecla = event->type() == QEvent::KeyPress;
    if ((clique || tecla) && (watched == pgcPadrao->tabBar() || watched == pgcDetalhe->tabBar())) {
        auto* barra = static_cast<QTabBar*>(watched);
        int destino = barra->currentIndex();
        // tabAt gives the clicked tab, or -1 beside the tabs. With tab 0 current, a click on tab 0
        // passes untouched, while a click on tab 1 has to meet the conditions below.
        if (clique) destino = barra->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // -2 is not a valid index, so it differs from the current tab and an arrow key goes
            // through the same check as a click. Other keys leave destino at the current tab and
            // pass.
            if (k == Qt::Key_Left || k == Qt::Key_Right) destino = -2;
        }
        if (destino != barra->currentIndex()) {
            // The page changes only with a person to show and nothing being edited;
            // the detail tab only while the person has a name.
            const bool permitido = watched == pgcPadrao->tabBar()
                                       ? (cdsPadrao->active() && !cdsPadrao->isEmpty() && !cdsPadrao->isEditing())
                                       : !edtNome->text().trimmed().isEmpty();
            if (!permitido) return true;
        }
    }
    // Clicking the team label lists the teams one by one, since the label itself has only a short
    // form.
    if (watched == lblEquipe && event->type() == QEvent::MouseButtonRelease) {
        showInfo(MensagemEquipes(), QStringLiteral("Atenção"));
        return true;
    }
    if (watched == imgFoto && event->type() == QEvent::MouseButtonDblClick) {
        ui::executa([this] { TrocaFoto(); });
        return true;
    }
    // The pointer is tested first, because events can arrive before the dependants grid is built.
    if (grdDependentes_ && watched == grdDependentes_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete) return true;   // rows go only through the delete command
    }
    return TfrmCadSimples::eventFilter(watched, event);
}

void TfrmColaboradores::mostraOcorrenciasDe(int ColaboradorID) {
    // The id is stored before the timer starts, since whoever answers the timeout reads it through
    // pessoaBuscada. A second call within the 500 ms restarts the wait, so only the last person
    // asked for is served.
    vColaboradorIDBusca = ColaboradorID;
    tmrOcorrencia->start();
}

// ---- what the tab modules see ---------------------------------------------------------------------

Sessao& FichaColaborador::sessao() const { return w_.sessao(); }
// These members keep no data of their own: they read or drive the window w_, so they are valid
// only as long as it exists.
QWidget* FichaColaborador::janela() const { return &w_; }
TdmColaboradores& FichaColaborador::dados() const { return *w_.dmColaboradores; }
ClientDataSet* FichaColaborador::pessoas() const { return w_.cdsPadrao; }
DataSource* FichaColaborador::fontePessoa() const { return w_.dtsPadrao; }

// Gives 0 when there is no person to work on: the list is closed or empty, or the person is new
// and has no id. Callers must test for 0 before using it as a key.
int FichaColaborador::pessoa() const {
    ClientDataSet* c = w_.cdsPadrao;
    if (!c->active() || c->isEmpty() || w_.cdsPadraoColaboradorID().isNull()) return 0;
    return w_.cdsPadraoColaboradorID().asInteger();
}

QString FichaColaborador::nomePessoa() const { return w_.cdsPadraoNome().asString(); }
bool FichaColaborador::inserindo() const { return w_.bEstaInserindoPAI; }

// The same rule pgcDetalheChange applies to the profile history, offered here so that a tab module
// can hide a director's data from a user who is not one.
bool FichaColaborador::diretorOculto() const {
    ClientDataSet* c = w_.cdsPadrao;
    return c->active() && c->fieldByName(QStringLiteral("calcDiretor")).asBoolean() && !w_.SouDiretor;
}

bool FichaColaborador::listaDeContratados() const { return w_.modoLista() == TfrmColaboradores::Contratados; }
// Posts only when the person is in edit. The record may still be in edit afterwards, so a caller
// that depends on the save has to check.
void FichaColaborador::gravaPessoa() { GravaSeEditando(w_.cdsPadrao, w_.dtsPadrao); }
void FichaColaborador::recarregaLista() { w_.FiltraListaColaboradores(); }
void FichaColaborador::bloqueiaCargoComReajuste() { w_.BloqueiaCargoComReajuste(); }

// The window keeps these pointers, and BloqueiaCargoComReajuste uses them each time a person is
// opened. The widgets must therefore live as long as the window.
void FichaColaborador::cargoDaOcupacao(QComboBox* titulo, QLabel* aviso) {
    w_.dblkTituloOcupacao = titulo;
    w_.lblInfoCargoOcupacao = aviso;
}

// Translates the public tab names into the window's pages. A new Aba value needs its case here,
// otherwise registraAba and mostra receive a null page.
QWidget* FichaColaborador::pagina(Aba aba) const {
    switch (aba) {
    case Aba::GestaoCusto: return w_.tabGestaoCusto;
    case Aba::Horarios: return w_.tabHorarios;
    case Aba::Ocorrencia: return w_.tabOcorrencia;
    case Aba::LocalTrabalho: return w_.tabLocalTrabalho;
    case Aba::HistoricoAPR: return w_.tabHistoricoAPR;
    case Aba::CHA: return w_.tabCHA;
    case Aba::Ocupacao: return w_.tabOcupacao;
    case Aba::Criterios: return w_.TabCriterios;
    }
    return nullptr;
}

QTabWidget* FichaColaborador::abas() const { return w_.pgcDetalhe; }

void FichaColaborador::registraAba(Aba aba, std::function<void()> carregar) {
    w_.registraAba(pagina(aba), std::move(carregar));
}

void FichaColaborador::registraDetalhe(ClientDataSet* lista) { w_.registraDetalhe(lista); }

// The detail page comes first, since showing it opens the person; the tab is then chosen inside
// it. The conditions in eventFilter do not apply, because they see only mouse and key events.
void FichaColaborador::mostra(Aba aba) {
    w_.pgcPadrao->setCurrentWidget(w_.tabDetalhe);
    w_.pgcDetalhe->setCurrentWidget(pagina(aba));
}

void FichaColaborador::mostraLista() { w_.pgcPadrao->setCurrentWidget(w_.tabLista); }
void FichaColaborador::recarregaAba() { w_.pgcDetalheChange(); }
void FichaColaborador::abreDetalhe() { w_.AbreDetalhe(); }

// Reduces the window to one tab of one person: the record commands, the header editors, the list
// page and the other tabs are taken away.
void FichaColaborador::mostraSomente(Aba aba) {
    for (QAction* a : {w_.dsNovo, w_.dsSalvar, w_.dsCancelar, w_.dsExcluir, w_.actCadastraFilial,
                       w_.actRejeitarColaborador, w_.actSelectFilial}) {
        // Hidden as well as disabled, because AbreDetalhe may enable the rejection command again
        // when the person is opened.
        a->setVisible(false);
        a->setEnabled(false);
    }
    // Found by object name, so renaming one of these widgets would leave it editable in this view;
    // a name that is not found is skipped.
    for (const char* nome : {"dbedtNome", "dbcbTipo", "dbedtApelido", "dblkTitulo", "btnSelectFilial"})
        if (auto* c = w_.findChild<QWidget*>(QString::fromLatin1(nome))) c->setEnabled(false);
    w_.pgcPadrao->setTabVisible(w_.pgcPadrao->indexOf(w_.tabLista), false);
    QWidget* so = pagina(aba);
    // Sets the visibility of each tab, so a tab shown earlier by registraAba is hidden again
    // unless it is the chosen one.
    for (int i = 0; i < w_.pgcDetalhe->count(); ++i) w_.pgcDetalhe->setTabVisible(i, w_.pgcDetalhe->widget(i) == so);
    w_.pgcDetalhe->setCurrentWidget(so);
}

// Lets a tab module attach its handler to an action the window created and placed. A new Comando
// value needs its case here, because habilitaComando passes the result on without a null test.
QAction* FichaColaborador::comando(Comando c) const {
    switch (c) {
    case Comando::RejeitarColaborador: return w_.actRejeitarColaborador;
    case Comando::Criterio: return w_.actCriterio;
    case Comando::RelDesligamento: return w_.actRelDesligamento;
    case Comando::RelatorioAPR: return w_.actRelatorioAPR;
    case Comando::RelatorioResumoPerfil: return w_.actRelatorioTrataivaComportamentalResumo;
    case Comando::ResumoDetalhado: return w_.actResumoDetalhado;
    case Comando::VisualizarArquivo: return w_.actVisualizarArquivo;
    case Comando::EnviarEmail: return w_.actEnviarEmail;
    case Comando::TestarCompatibilidade: return w_.actRelatorioCompatibilidadePerfilFuncao;
    case Comando::RelatorioCompatibilidade: return w_.actRelatorioCompatibilidadeOcupacao;
    }
    return nullptr;
}

// Goes through the window's own method, so a command waiting for another module stays disabled
// whatever is asked here.
void FichaColaborador::habilitaComando(Comando c, bool disponivel) { w_.habilitaComando(comando(c), disponivel); }
// Used together with pedidoDeOcorrencias: when that timer fires, this is the person whose
// occurrences were asked for. It is -1 until mostraOcorrenciasDe is called.
int FichaColaborador::pessoaBuscada() const { return w_.vColaboradorIDBusca; }
QTimer* FichaColaborador::pedidoDeOcorrencias() const { return w_.tmrOcorrencia; }

} // namespace talvane
