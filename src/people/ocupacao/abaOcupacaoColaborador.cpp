/*
 * Builds and runs the occupation page of the employee window: the person's position (TituloID),
 * the functions held, and the activities of the selected function. The constructor creates
 * commands, then widgets, then ties both to the person's dataset and to the two lists in dm. Data
 * flows downwards: the person decides which functions are read, and the current function row
 * decides which activities are read, so commands change the database through dm or a dialog and
 * then reopen the lists. A change of position is compared with the remembered person and position,
 * and may be undone or carried through with the loss of the functions. Two flags, mudandoSubAba_
 * and tratandoCargo_, keep changes made by the code itself from being handled as the user's.
 */
#include "people/ocupacao/abaOcupacaoColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/ocupacao/ufrmColaboradorAreaAtividade.h"
#include "people/ocupacao/ufrmColaboradorAtividade.h"
#include "people/ocupacao/ufrmColaboradorSeleciona.h"
#include "people/colaborador/fichaColaborador.h"
#include "people/pecas.h"
#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane::people {

using namespace talvane::data;

namespace {

// A null position equals only another null, so going from null to 0 counts as a change. Otherwise
// the values are compared as integers, so 7 and the text "7" are the same position whatever type
// the variants carry.
bool mesmoCargo(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

} // namespace

// Finds the page by the object name set in the constructor, looking only at direct children
// because the page is parented to the window itself. The result is null when no page was installed
// on that window.
AbaOcupacao* abaOcupacao(QWidget& janela) {
    return janela.findChild<AbaOcupacao*>(s("abaOcupacao"), Qt::FindDirectChildrenOnly);
}

// The window is the QObject parent and deletes the page, so callers must not delete the returned
// pointer.
AbaOcupacao* instalaOcupacao(FichaColaborador& ficha) { return new AbaOcupacao(ficha); }

// dm must exist before criaTela, which binds the grids to its datasets. It is a child of this
// object and goes with it.
AbaOcupacao::AbaOcupacao(FichaColaborador& ficha)
    : QObject(ficha.janela()), dm(new TdmOcupacaoColaborador(ficha.sessao(), this)), w_(ficha) {
    setObjectName(s("abaOcupacao"));
    // Commands come before the screen, because criaTela hands these actions to the buttons it
    // makes.
    criaComandos();
    criaTela();

    // The position rule follows every change of the person's TituloID, from
    // either drop-down or from code.
    ClientDataSet* p = w_.pessoas();
    // The signal is not tied to one field, so cargoAlterado has to find out for itself whether the
    // position is what changed.
    connect(p, &ClientDataSet::recordChanged, this, [this] { cargoAlterado(); });
    for (auto sinal : {&ClientDataSet::scrolled, &ClientDataSet::dataReset, &ClientDataSet::stateChanged})
        connect(p, sinal, this, [this] {
            // While a change is being handled the remembered position must stay as it was. The
            // save or the undo may move the state of this dataset, and remembering then would take
            // the unconfirmed position as the known one.
            if (!tratandoCargo_) lembraCargo();
        });
    // Another person: the lists of the previous one go.
    for (auto sinal : {&ClientDataSet::scrolled, &ClientDataSet::dataReset})
        connect(p, sinal, this, [this] {
            // The loaded rows tell whose functions they are, so a refresh of the same person keeps
            // the lists. An empty list has no row to compare and is left alone.
            const Field* f = dm->cdsAreaAtividade->active() ? dm->cdsAreaAtividade->findField(s("ColaboradorID")) : nullptr;
            if (f && !dm->cdsAreaAtividade->isEmpty() && f->asInteger() != pessoa()) {
                dm->fecha();
                habilitaFuncoes();
                habilitaAtividades();
            }
        });

    // Reopening or closing the functions changes whether there is a row to remove, export or
    // report on, so the commands are worked out again here.
    connect(dm->cdsAreaAtividade, &ClientDataSet::dataReset, this, [this] { habilitaFuncoes(); });
    connect(dm->cdsAC2, &ClientDataSet::dataReset, this, [this] { mostraAtividade(); });
    connect(dm->cdsAC2, &ClientDataSet::scrolled, this, [this] { mostraAtividade(); });

    // The handlers above run only on later signals, so the state at the moment of creation is
    // taken over by hand.
    lembraCargo();
    habilitaFuncoes();
    habilitaAtividades();
    w_.registraAba(FichaColaborador::Aba::Ocupacao, [this] { carrega(); });
}

// ---- building ---------------------------------------------------------------------------------

void AbaOcupacao::criaComandos() {
    actNovaAreaAtividade = ui::acao(w_.janela(), "actNovaAreaAtividade", "&Nova", "", access::Tag::Inclui);
    actExcluirAreaAtividade = ui::acao(w_.janela(), "actExcluirAreaAtividade", "&Excluir", "",
                                       access::Tag::ExcluiImportaExporta);
    // The copy creates the function and its activities on another person: a
    // consultation user does not get it.
    actExportarAreaAtividade = ui::acao(w_.janela(), "actExportarAreaAtividade", "Exportar",
                                        "Exportar Área de Atividade e suas Resposabildiades para um Colaborador",
                                        access::Tag::Inclui);
    actNovoAtividade = ui::acao(w_.janela(), "actNovoAtividade", "&Nova", "Inserir Nova Atividade", access::Tag::Inclui);
    actExcluirAtividade = ui::acao(w_.janela(), "actExcluirAtividade", "&Excluir",
                                   "Excluir Atividade Selecionada do Colaborador Atual", access::Tag::ExcluiImportaExporta);
    actExcluirTodas = ui::acao(w_.janela(), "actExcluirTodas", "Excluir Todas",
                               "Excluir Todas Atividades do Colaborador Atual", access::Tag::ExcluiImportaExporta);

    // The handlers check their own preconditions again and do not rely on the enabled state of the
    // action.
    ui::aoAcionar(actNovaAreaAtividade, [this] { NovaAreaAtividade(); });
    ui::aoAcionar(actExcluirAreaAtividade, [this] { ExcluirAreaAtividade(); });
    ui::aoAcionar(actExportarAreaAtividade, [this] { ExportarAreaAtividade(); });
    ui::aoAcionar(actNovoAtividade, [this] { NovoAtividade(); });
    ui::aoAcionar(actExcluirAtividade, [this] { ExcluirAtividade(); });
    ui::aoAcionar(actExcluirTodas, [this] { ExcluirTodas(); });
    // This command belongs to the employee window. Only its handler is set here, and
    // habilitaFuncoes switches it on and off.
    ui::aoAcionar(w_.comando(FichaColaborador::Comando::RelatorioCompatibilidade), [this] { RelatorioCompatibilidade(); });
}

void AbaOcupacao::criaTela() {
    QWidget* tab = w_.pagina(FichaColaborador::Aba::Ocupacao);
    auto* l = new QVBoxLayout(tab);

    // The position, the same field as the header's.
    auto* topo = new QHBoxLayout;
    topo->addWidget(ui::rotulo(tab, s("Selecione o título (Cargo) do colaborador:")));
    // The combo writes straight into the person's record, so a choice made here reaches
    // cargoAlterado through recordChanged, the same way as one made in the header.
    dblkTitulo = ui::comboLookup(tab, s("dblkTituloOcupacao"), w_.fontePessoa(), s("TituloID"),
                                 w_.dados().cdsTitulo, s("TituloID"), s("Titulo"));
    dblkTitulo->setMinimumWidth(320);
    topo->addWidget(dblkTitulo);
    lblInfoCargo = ui::rotulo(tab, s("(Atenção: Cargo só poderá ser alterado com Reajuste Salárial)"),
                              s("lblInfoCargoOcupacao"));
    lblInfoCargo->setStyleSheet(s("color: #b00000"));
    lblInfoCargo->setVisible(false);
    topo->addWidget(lblInfoCargo);
    topo->addStretch(1);
    l->addLayout(topo);
    // The employee window receives both widgets, and nothing else in this class shows the warning
    // label again after it is hidden above.
    w_.cargoDaOcupacao(dblkTitulo, lblInfoCargo);

    pgcOcupacao = new QTabWidget(tab);
    pgcOcupacao->setObjectName(s("pgcOcupacao"));
    l->addWidget(pgcOcupacao, 1);

    // Functions.
    tabAreaAtividade = new QWidget;
    tabAreaAtividade->setObjectName(s("tabAreaAtividade"));
    pgcOcupacao->addTab(tabAreaAtividade, s("Área de Atividade"));
    // Each list's commands answer their access keys from within its tab.
    ui::comandosDeDetalhe(tabAreaAtividade, tabAreaAtividade);
    auto* la = new QVBoxLayout(tabAreaAtividade);
    grdAreaAtividade = new ui::DBGrid(tabAreaAtividade);
    grdAreaAtividade->setObjectName(s("grdAreaAtividade"));
    auto* fonteArea = new DataSource(dm->cdsAreaAtividade, this);
    // Without auto edit the bound controls cannot put the dataset into edit state. Rows change
    // only through the commands.
    fonteArea->setAutoEdit(false);
    grdAreaAtividade->setDataSource(fonteArea);
    grdAreaAtividade->setReadOnly(true);
    grdAreaAtividade->setDeleteKeyEnabled(false);   // functions go only through the remove command
    grdAreaAtividade->setSortOnTitleClick(false);
    grdAreaAtividade->setColumns({{s("Area"), s("Área de Atividade"), 520},
                                  {s("Opcao1"), s("Opção 1"), 90},
                                  {s("Opcao2"), s("Opção 2"), 90}});
    la->addWidget(grdAreaAtividade, 1);
    la->addLayout(
        ui::linhaBotoes({ui::botao(tabAreaAtividade, actNovaAreaAtividade, s("btnNovaAreaAtividade")),
                         ui::botao(tabAreaAtividade, actExcluirAreaAtividade, s("btnExcluirAreaAtividade")),
                         ui::botao(tabAreaAtividade, actExportarAreaAtividade, s("btnExportarAreaAtividade"))},
                        {ui::botao(tabAreaAtividade, w_.comando(FichaColaborador::Comando::RelatorioCompatibilidade),
                                   s("btnRelatorioCompatibilidade"))}));

    // Activities of the selected function.
    tabAtividades = new QWidget;
    tabAtividades->setObjectName(s("tabAtividades"));
    pgcOcupacao->addTab(tabAtividades, s("Atividades / Responsabilidades"));
    ui::comandosDeDetalhe(tabAtividades, tabAtividades);
    auto* lt = new QVBoxLayout(tabAtividades);
    auto* cab = new QHBoxLayout;
    lblAtividadesPara = ui::rotulo(tabAtividades, s("Atividades padrão para:"), s("lblAtividadesPara"));
    lblAtividadesPara->setStyleSheet(s("font-weight: bold;"));
    lblTotalAtividades = ui::rotulo(tabAtividades, QString(), s("lblTotalAtividades"));
    cab->addWidget(lblAtividadesPara, 1);
    cab->addWidget(lblTotalAtividades);
    lt->addLayout(cab);
    grdAtividades = new ui::DBGrid(tabAtividades);
    grdAtividades->setObjectName(s("grdAtividades"));
    // The grid and the memo share one source, so the memo shows the full text of the activity on
    // the grid's current row.
    auto* fonteAtividade = new DataSource(dm->cdsAC2, this);
    fonteAtividade->setAutoEdit(false);
    grdAtividades->setDataSource(fonteAtividade);
    grdAtividades->setReadOnly(true);
    grdAtividades->setDeleteKeyEnabled(false);
    grdAtividades->setSortOnTitleClick(false);
    grdAtividades->setColumns({{s("Atividade"), s("Atividade"), 700}});
    grdAtividades->horizontalHeader()->setStretchLastSection(true);
    lt->addWidget(grdAtividades, 3);
    mmoAtividade = ui::campoMemo(tabAtividades, s("mmoAtividade"), fonteAtividade, s("Atividade"), 90);
    mmoAtividade->setReadOnly(true);
    lt->addWidget(mmoAtividade, 1);
    lt->addLayout(ui::linhaBotoes({ui::botao(tabAtividades, actNovoAtividade, s("btnNovoAtividade")),
                                   ui::botao(tabAtividades, actExcluirAtividade, s("btnExcluirAtividade")),
                                   ui::botao(tabAtividades, actExcluirTodas, s("btnExcluirTodas"))},
                                  {}));

    // Connected after both tabs are added, since adding the first tab to a QTabWidget already
    // changes the current index and would run subAbaMudou, with its save and load, during
    // construction.
    ui::aoMudarAba(pgcOcupacao, [this](int i) { subAbaMudou(i); });
}

// ---- state ------------------------------------------------------------------------------------

int AbaOcupacao::pessoa() const { return w_.pessoa(); }

// Returns 0 when the list is closed, empty or lacks the field. Callers treat 0 or less as no
// function selected and stop.
int AbaOcupacao::AreaAtividadeIDSelecionada() const {
    ClientDataSet* funcoes = dm->cdsAreaAtividade;
    if (!funcoes->active() || funcoes->isEmpty()) return 0;
    const Field* f = funcoes->findField(s("AreaAtividadeID"));
    return f ? f->asInteger() : 0;
}

// Null, 0 and negative values all count as having no position.
bool AbaOcupacao::temCargo() const {
    ClientDataSet* c = w_.pessoas();
    if (!c->active() || c->isEmpty()) return false;
    const Field* f = c->findField(s("TituloID"));
    return f && !f->isNull() && f->asInteger() > 0;
}

// Adding needs only a position, while removing, exporting and the report need a function row. A
// person with a position and no functions therefore gets just the add command.
void AbaOcupacao::habilitaFuncoes() {
    ClientDataSet* f = dm->cdsAreaAtividade;
    const bool tem = f->active() && !f->isEmpty();
    actNovaAreaAtividade->setEnabled(temCargo());
    actExcluirAreaAtividade->setEnabled(tem);
    actExportarAreaAtividade->setEnabled(tem);
    w_.habilitaComando(FichaColaborador::Comando::RelatorioCompatibilidade, tem);
    // The two option columns are hidden while the list is empty. A negative index means the grid
    // has no such column, and it is skipped.
    for (const char* campo : {"Opcao1", "Opcao2"})
        if (const int col = grdAreaAtividade->columnOfField(s(campo)); col >= 0)
            grdAreaAtividade->setColumnHidden(col, !tem);
}

void AbaOcupacao::RelatorioCompatibilidade() {
    const int funcao = AreaAtividadeIDSelecionada();
    const int id = pessoa();
    // Both ids are needed for the report, so without a person or a function the command ends
    // silently.
    if (funcao <= 0 || id <= 0) return;
    Sessao& sessao = w_.sessao();
    ui::executa([&] {
        // A function with no options in its ideal profile has nothing to be compared with, so the
        // user gets a message and the report is not started.
        if (profiles::opcoesDoPerfilIdeal(sessao, sessao.EmpresaID, funcao) == 0) {
            ui::atencao(s("Impossível Gerar Relatório de Compatibilidade.\n\nÁrea de Atividade selecionada ainda não "
                          "foi mapeada.\n\nEm caso de dúvidas entre em contato com o nosso suporte."));
            return;
        }
        TfrmRelatorioCompatibilidadePerfilFuncao::gera(sessao, w_.janela(), id, sessao.EmpresaID, funcao);
    });
}

// Works from the row count: with 1 activity the single removal is enabled and the removal of all
// is not; with 2 both are. Adding stays enabled even at 0, and NovoAtividade itself stops when
// there is no function.
void AbaOcupacao::habilitaAtividades() {
    ClientDataSet* a = dm->cdsAC2;
    const int n = a->active() ? a->recordCount() : 0;
    actNovoAtividade->setEnabled(true);
    actExcluirAtividade->setEnabled(n >= 1);
    actExcluirTodas->setEnabled(n >= 2);
    grdAtividades->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// Runs on each reset and scroll of the activities and after explicit reloads, so the total and the
// commands follow the dataset. A closed dataset counts as 0.
void AbaOcupacao::mostraAtividade() {
    ClientDataSet* a = dm->cdsAC2;
    lblTotalAtividades->setText(s("Total de Atividades: %1   ").arg(a->active() ? a->recordCount() : 0));
    habilitaAtividades();
}

void AbaOcupacao::postaPessoa() { w_.gravaPessoa(); }

// ---- loading ----------------------------------------------------------------------------------

void AbaOcupacao::carrega() {
    actNovaAreaAtividade->setEnabled(temCargo());
    {
        // The flag makes subAbaMudou ignore this switch. Otherwise it would save the person and
        // load the functions once more, just before the load below.
        QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
        pgcOcupacao->setCurrentWidget(tabAreaAtividade);
    }
    AbreFuncoesColaborador();
}

void AbaOcupacao::AbreFuncoesColaborador() {
    {
        ui::WaitCursor espera;
        // Unread, the lists are closed and their commands follow.
        auto fechaSeFalhar = qScopeGuard([this] {
            // Runs when the read below throws. Rows of an earlier read must not stay on screen
            // with live commands, and the exception still goes on to the caller.
            dm->fecha();
            habilitaFuncoes();
        });
        dm->AbreFuncoesColaborador(pessoa());
        // The read succeeded, so the closing guard is switched off before its scope ends.
        fechaSeFalhar.dismiss();
    }
    habilitaFuncoes();
    // Activities depend on the function row just reread. If they are on screen they are reread
    // too, or, when no function is left, the page goes back to the functions tab with subAbaMudou
    // held off.
    if (pgcOcupacao->currentWidget() == tabAtividades) {
        if (dm->cdsAreaAtividade->isEmpty()) {
            QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
            pgcOcupacao->setCurrentWidget(tabAreaAtividade);
        } else {
            AbreAtividades();
        }
    }
}

// Shows the name of the current function and reads its activities. With no function the area is 0
// and the name is left blank.
void AbaOcupacao::AbreAtividades() {
    const int area = AreaAtividadeIDSelecionada();
    const Field* nome = dm->cdsAreaAtividade->active() ? dm->cdsAreaAtividade->findField(s("Area")) : nullptr;
    // Plain text keeps QLabel from guessing the format, so a function name containing angle
    // brackets is shown as typed.
    lblAtividadesPara->setTextFormat(Qt::PlainText);
    lblAtividadesPara->setText(s("Atividades padrão para: ") +
                               (nome && !dm->cdsAreaAtividade->isEmpty() ? nome->asString() : QString()));
    dm->AbreAtividades(pessoa(), area);
    mostraAtividade();
}

void AbaOcupacao::subAbaMudou(int indice) {
    // Tab changes made by the code, here or in the loading methods, come back through this method
    // and must end at once, or they would save and load again.
    if (mudandoSubAba_) return;
    QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
    ui::executa([&] {
        // Comes before any load, so an exception while saving leaves the lists unread.
        postaPessoa();
        if (pgcOcupacao->widget(indice) == tabAtividades) {
            // The activities belong to a function: none without one.
            if (!dm->cdsAreaAtividade->active() || dm->cdsAreaAtividade->isEmpty()) {
                pgcOcupacao->setCurrentWidget(tabAreaAtividade);
                return;
            }
            AbreAtividades();
        } else {
            AbreFuncoesColaborador();
        }
    });
}

// ---- commands ---------------------------------------------------------------------------------

void AbaOcupacao::NovaAreaAtividade() {
    ui::executa([this] {
        // The id and the position are read after the save, so the checks and the dialog work on
        // the record as the save left it.
        postaPessoa();
        const int id = pessoa();
        if (id <= 0 || !temCargo()) return;
        ClientDataSet* titulos = w_.dados().cdsTitulo;
        int familia = 0;
        QString titulo;
        const QVariant cargo = w_.pessoas()->fieldByName(s("TituloID")).value();
        // locate moves the cursor of the titles lookup to the person's position. If it is not
        // found, the dialog opens with family 0 and an empty title.
        if (titulos->active() && titulos->locate(s("TituloID"), cargo)) {
            if (const Field* f = titulos->findField(s("FamiliaID"))) familia = f->asInteger();
            titulo = titulos->fieldByName(s("Titulo")).asString();
        }
        TfrmColaboradorAreaAtividade area(w_.sessao(), w_.janela(), id, familia, titulo);
        ui::execModal(&area);
        // The list is reread however the dialog was closed, because its result is not looked at.
        AbreFuncoesColaborador();
    });
}

void AbaOcupacao::ExcluirAreaAtividade() {
    // Function and person are taken before the questions, so the ids removed below are those
    // selected when the command was started.
    const int area = AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    if (!ui::confirmaExclusao(s("a Área de Atividade deste colaborador"))) return;
    if (!ui::messages().ask(s("Aviso"),
                            s("Ao excluir a Área de Atividade todos os dados (Área de Atividade, "
                              "Atividade/Responsabilidade) vinculados a ela serão excluidos.\n\n"
                              "Deseja realmente confirmar esta operação?"),
                            ui::Icon::Warning, false))
        return;
    ui::executa(
        [&] {
            dm->removeFuncao(id, area);
            AbreFuncoesColaborador();
            // The open activities may belong to the function just removed. They are closed and the
            // total drops to 0 until the activities tab is entered again.
            if (dm->cdsAC2->active()) dm->cdsAC2->close();
            mostraAtividade();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::ExportarAreaAtividade() {
    const int area = AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    ui::executa(
        [&] {
        // The temporary dialog lives until the end of this statement, so it stays valid for the
        // whole modal run and is destroyed straight after.
        ui::execModal(std::make_unique<TfrmColaboradorSeleciona>(w_.sessao(), w_.janela(), id, area).get());
        if (pgcOcupacao->currentWidget() == tabAtividades) AbreAtividades();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::NovoAtividade() {
    const int area = AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    ui::executa(
        [&] {
        auto d = std::make_unique<TfrmColaboradorAtividade>(w_.sessao(), w_.janela(), id, area);
        // Lets the dialog refresh the list behind it while it is still open. The call after
        // execModal covers whatever was done by the time it closes.
        d->aposAdicionar = [this] { AbreAtividades(); };
        ui::execModal(d.get());
        AbreAtividades();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::ExcluirAtividade() {
    ClientDataSet* a = dm->cdsAC2;
    if (!a->active() || a->isEmpty()) return;
    if (!ui::confirmaExclusao(s("a atividade selecionada"))) return;
    // The key is read from the current row before the delete, as AbreAtividades then rereads the
    // list and the cursor may stand elsewhere.
    const int chave = a->fieldByName(s("ColaboradorAtividadeID")).asInteger();
    ui::executa([&] {
        dm->excluiAtividade(chave);
        AbreAtividades();
    });
}

void AbaOcupacao::ExcluirTodas() {
    ClientDataSet* a = dm->cdsAC2;
    // Same limit as in habilitaAtividades: a single activity is removed with the other command.
    if (!a->active() || a->recordCount() < 2) return;
    if (!ui::confirmaExclusao(s("todas atividades"))) return;
    // The function comes from the current row of the functions list, the same row AbreAtividades
    // used to fill this one.
    const int area = AreaAtividadeIDSelecionada();
    ui::executa([&] {
        dm->excluiTodasAtividades(pessoa(), area);
        AbreAtividades();
    });
}

// ---- the change of position -------------------------------------------------------------------

void AbaOcupacao::lembraCargo() {
    ClientDataSet* p = w_.pessoas();
    const Field* f = p->active() && !p->isEmpty() ? p->findField(s("TituloID")) : nullptr;
    // A person still being inserted is remembered as 0, which no valid id matches, so the first
    // change after the insert cannot be compared with a stale position.
    pessoaConhecida_ = p->state() == DataSetState::Insert ? 0 : pessoa();
    cargoConhecido_ = f ? f->value() : QVariant();
    actNovaAreaAtividade->setEnabled(temCargo());
}

// Puts the earlier position back into the record, reopening the edit if a save or refresh had
// ended it. cargoAlterado calls it with tratandoCargo_ set, so writing the field does not start a
// new change.
void AbaOcupacao::voltaCargo(const QVariant& anterior) {
    ClientDataSet* p = w_.pessoas();
    ui::executa([&] {
        if (!p->isEditing()) p->edit();
        p->fieldByName(s("TituloID")).setValue(anterior);
    });
    lembraCargo();
    // lembraCargo has just read the field, which still holds the refused position if the write
    // above failed. Setting the earlier one again keeps the refused value counting as a change.
    cargoConhecido_ = anterior;
}

void AbaOcupacao::cargoAlterado() {
    if (tratandoCargo_) return;
    ClientDataSet* p = w_.pessoas();
    if (!p->active() || p->isEmpty()) return;
    const Field* f = p->findField(s("TituloID"));
    if (!f) return;
    // Whenever the position changes, adding a function follows it.
    actNovaAreaAtividade->setEnabled(temCargo());
    // Only an edit of an existing person goes on. Values that change while browsing or inserting
    // need no confirmation.
    if (p->state() != DataSetState::Edit) return;
    const int id = pessoa();
    // The remembered position belongs to someone else, so it is no base for comparison. The
    // current one is taken as known and nothing is asked.
    if (id <= 0 || id != pessoaConhecida_) {
        lembraCargo();
        return;
    }
    const QVariant novo = f->value();
    // Edits to other fields end here. With 12 remembered, a record still holding 12 returns, while
    // 15 goes on to the count of functions.
    if (mesmoCargo(novo, cargoConhecido_)) return;

    // Held until the method returns, so the undo, the save and the reload below neither re-enter
    // this method nor replace the remembered position through signals.
    QScopedValueRollback<bool> guarda(tratandoCargo_, true);
    // This must be a copy: voltaCargo takes it by reference and calls lembraCargo, which
    // overwrites cargoConhecido_ before the value is used again.
    const QVariant anterior = cargoConhecido_;
    int funcoes = 0;
    // If the count cannot be read, it is unknown what would be lost, so the change is undone
    // instead of being let through.
    if (!ui::executa([&] { funcoes = dm->quantasFuncoes(id); })) {
        voltaCargo(anterior);
        return;
    }
    // Without functions the new position is simply saved with the person.
    if (funcoes == 0) return;

    // The second question is asked only after a yes to the first, and a no to either one undoes
    // the change.
    if (!ui::confirm(s("Tem certeza que deseja alterar o título/Cargo deste colaborador?")) ||
        !ui::messages().ask(s("Aviso"),
                            s("Ao alterar o título/Cargo todos os dados (Área de Atividade, "
                              "Atividade/Responsabilidade) vinculados a ela serão excluidos.\n\n"
                              "Deseja realmente confirmar esta operação?"),
                            ui::Icon::Warning, false)) {
        voltaCargo(anterior);
        return;
    }

    // Yes: the person is saved with the new position and the functions and
    // activities go, all in one transaction.
    // A refused save was told by its handler.
    bool feito = false;
    // feito stays false both when trocaCargo returns false and when it throws, so one branch
    // handles the two kinds of failure.
    ui::executa([&] { feito = dm->trocaCargo(id, *p); }, ui::Ampulheta::Sim);
    if (!feito) {
        // Nothing was written: the previous position comes back, the rest of the edit stays.
        if (!p->isEditing() && p->changeCount() == 0) ui::executaSemAviso([p] { p->refresh(); });
        voltaCargo(anterior);
    } else {
        // Signals raised during the save were ignored because of tratandoCargo_, so the new
        // position has to be remembered here.
        lembraCargo();
    }
    // Done after success and refusal alike. With the page on screen the functions are reread;
    // otherwise the lists are closed and carrega reads them when it next runs.
    ui::executa([this] {
        if (w_.abas()->currentWidget() == w_.pagina(FichaColaborador::Aba::Ocupacao)) AbreFuncoesColaborador();
        else dm->fecha();
    });
}

} // namespace talvane::people
