/*
 * Builds the bank, benefit, vacation, time mirror, payroll and schedule pages of a person's record
 * and connects them to two data modules it creates. The constructor's order matters: modules, data
 * sources, actions, pages, and then the load callbacks handed to the hosts of the pages. A load
 * callback reads the rows of the person that pessoa() returns at that moment. Commands check their
 * preconditions, then open a dialog or call a data module inside ui::executa; the benefit commands
 * share one refresh afterwards. An event filter turns keys on the benefit page into the same
 * actions as its buttons.
 */
#include "people/financeiro/ufraFinanceiroColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "leave/gradeferias.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "payroll/beneficio/ufrmBeneficioInserir.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "payroll/planosaude/ufrmPlanoSaudeSeleciona.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "people/financeiro/udmFinanceiroColaborador.h"
#include "people/financeiro/udmHorarioColaborador.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/colaborador/fichaColaborador.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

namespace {

const QString kDuasLinhas = QStringLiteral("\n\n");

// A dialog of another module, shown modally and released.
template <typename Dialogo>
void abreDialogo(Dialogo* d) {
    // The dialogs get the record's window as an argument and may be destroyed along with it while
    // the modal loop runs. QPointer then becomes null, and deleting null does nothing, so the
    // dialog is not released twice.
    QPointer<Dialogo> p(d);
    ui::execModal(p.data());
    delete p.data();
}

// Common setup of the display grids: no editing, no delete key and no sorting by title. Rows
// change through the actions instead. The data source must already exist, and the columns are
// shown in the order of the list, which the cell painting of the mirror grid depends on.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    g->setColumns(colunas);
    return g;
}

QLabel* negrito(QWidget* pai, const QString& texto, const QString& nome) {
    QLabel* l = ui::rotulo(pai, texto, nome);
    // Works on a copy of the label's own font, so that family and size stay as they were and just
    // the weight changes.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The object returned is a child of the record's window, which deletes it; the caller must not.
AbasFinanceiras* instalaAbasFinanceiras(FichaColaborador& registro, TfraGestaoFinanceira& financeiro) {
    return new AbasFinanceiras(registro, financeiro);
}

// Both references are kept for the object's whole life, so the record and the finance frame have
// to outlive it. The data modules, sources and actions created here are children of this object
// and go with it.
AbasFinanceiras::AbasFinanceiras(FichaColaborador& registro, TfraGestaoFinanceira& financeiro)
    : QObject(registro.janela()), w_(registro), fin_(financeiro) {
    setObjectName(QStringLiteral("abasFinanceiras"));
    Sessao& s = w_.sessao();
    dmFinanceiro = new TdmFinanceiroColaborador(s, this);
    dmHorario = new TdmHorarioColaborador(s, this);
    // The schedule typed on its page is saved with the record, when the
    // record is left and when the window closes, as the other lists are.
    w_.registraDetalhe(dmHorario->cdsHorario);
    // The sources are created before the pages, since the grids and memos take them as arguments
    // while they are built.
    dtsBeneficio_ = new DataSource(dmFinanceiro->cdsBeneficio, this);
    dtsCF_ = new DataSource(dmFinanceiro->cdsCF, this);
    dtsCFG_ = new DataSource(dmFinanceiro->cdsCFG, this);
    dtsFolha_ = new DataSource(dmFinanceiro->cdsFolha, this);
    dtsMeses_ = new DataSource(dmHorario->cdsMeses, this);
    dtsEspelho_ = new DataSource(dmHorario->cdsEspelho, this);
    dtsHorario_ = new DataSource(dmHorario->cdsHorario, this);

    actInserirBeneficio = ui::acao(this, "actInserirBeneficio", QString::fromUtf8("Inserir Benefício"),
                                   QString::fromUtf8("Inserir Novo Benefício"), access::Tag::Inclui);
    // Giving a plan or a variable benefit creates a benefit row of the person,
    // as booking an enjoyment creates one of the period: creations, which a
    // consultation user does not get.
    actInserirPlanoSaude = ui::acao(this, "actInserirPlanoSaude", QString::fromUtf8("Inserir &Plano de Saúde"), QString(),
                                    access::Tag::Inclui);
    actInserirBeneficioVariavel = ui::acao(this, "actInserirBeneficioVariavel",
                                           QString::fromUtf8("Inserir Benefício Varíavel"), QString(), access::Tag::Inclui);
    actEditarBeneficio = ui::acao(this, "actEditarBeneficio", QStringLiteral("Editar"),
                                  QString::fromUtf8("Editar Benefício"), access::Tag::Outra);
    actDeletarBeneficio = ui::acao(this, "actDeletarBeneficio", QStringLiteral("&Excluir"),
                                   QString::fromUtf8("Excluir Benefício Selecionado"), access::Tag::ExcluiImportaExporta);
    actInserirPLanoSaudeDepen = ui::acao(this, "actInserirPLanoSaudeDepen",
                                         QString::fromUtf8("Inserir Plano de Saúde para Dependentes"), QString(),
                                         access::Tag::Inclui);
    actGozarFerias = ui::acao(this, "actGozarFerias", QString::fromUtf8("Configurar &Gozo da Férias Selecionada"), QString(),
                              access::Tag::Inclui);
    actReiniciarContagemFerias = ui::acao(this, "actReiniciarContagemFerias",
                                          QString::fromUtf8("Reiniciar Férias do Colaborador"), QString(),
                                          access::Tag::Outra);
    actExcluirGozo = ui::acao(this, "actExcluirGozo", QString::fromUtf8("Excluir Gozo de Férias Selecionado"), QString(),
                              access::Tag::ExcluiImportaExporta);
    actHolerite = ui::acao(this, "actHolerite", QStringLiteral("Visualizar Holerite"), QString(), access::Tag::Nenhuma);
    actNovoHorario = ui::acao(this, "actNovoHorario", QStringLiteral("&Novo"),
                              QString::fromUtf8("Novo Registro de Horários"), access::Tag::Inclui);
    actSalvarHorarios = ui::acao(this, "actSalvarHorarios", QStringLiteral("&Salvar"), QStringLiteral("Salvar"),
                                 access::Tag::Salva);
    actLimparHoraInicio = ui::acao(this, "actLimparHoraInicio", QStringLiteral("X"), QStringLiteral("Limpar"),
                                   access::Tag::Salva);
    actLimparHoraTermino = ui::acao(this, "actLimparHoraTermino", QStringLiteral("X"), QStringLiteral("Limpar"),
                                    access::Tag::Salva);
    actIntervaloInicio = ui::acao(this, "actIntervaloInicio", QStringLiteral("X"), QStringLiteral("Limpar"),
                                  access::Tag::Salva);
    actIntervaloTermino = ui::acao(this, "actIntervaloTermino", QStringLiteral("X"), QStringLiteral("Limpar"),
                                   access::Tag::Salva);

    // Wraps a member function in a closure for ui::aoAcionar. The four "X" actions are missing
    // from the list below because their handler needs a field name and a label;
    // criaLimpezaCargaHoraria connects them.
    auto liga = [this](QAction* a, void (AbasFinanceiras::*f)()) { ui::aoAcionar(a, [this, f] { (this->*f)(); }); };
    liga(actInserirBeneficio, &AbasFinanceiras::InserirBeneficio);
    liga(actEditarBeneficio, &AbasFinanceiras::EditarBeneficio);
    liga(actDeletarBeneficio, &AbasFinanceiras::DeletarBeneficio);
    liga(actInserirPlanoSaude, &AbasFinanceiras::InserirPlanoSaude);
    liga(actInserirPLanoSaudeDepen, &AbasFinanceiras::InserirPlanoSaudeDependente);
    liga(actInserirBeneficioVariavel, &AbasFinanceiras::InserirBeneficioVariavel);
    liga(actGozarFerias, &AbasFinanceiras::GozarFerias);
    liga(actExcluirGozo, &AbasFinanceiras::ExcluirGozo);
    liga(actReiniciarContagemFerias, &AbasFinanceiras::ReiniciarContagemFerias);
    liga(actHolerite, &AbasFinanceiras::Holerite);
    liga(actNovoHorario, &AbasFinanceiras::NovoHorario);
    liga(actSalvarHorarios, &AbasFinanceiras::SalvarHorarios);

    // The pages come before the callbacks are registered: the loaders write to labels, tabs and
    // actions that these calls set up or use, and showing a sub-tab with its widgets still unset
    // would reach uninitialised pointers.
    criaAbaBanco();
    criaAbaBeneficio();
    criaAbaFerias();
    criaAbaEspelho();
    criaAbaFolha();
    criaAbaHorarios();
    criaLimpezaCargaHoraria();

    // The bank page has an empty loader, because its fields are bound to the person's own data
    // source. The others capture just this object and ask for the person when they run, so they
    // need no new registration when another record is shown.
    fin_.registraSubAba(fin_.subAba(TfraGestaoFinanceira::SubAba::Banco), [] {});
    fin_.registraSubAba(fin_.subAba(TfraGestaoFinanceira::SubAba::Beneficio), [this] { carregaBeneficios(); });
    fin_.registraSubAba(fin_.subAba(TfraGestaoFinanceira::SubAba::Ferias), [this] { carregaFerias(); });
    fin_.registraSubAba(fin_.subAba(TfraGestaoFinanceira::SubAba::Pontos), [this] { carregaEspelho(); });
    fin_.registraSubAba(fin_.subAba(TfraGestaoFinanceira::SubAba::Salario), [this] { carregaFolhas(); });
    w_.registraAba(FichaColaborador::Aba::Horarios, [this] { carregaHorarios(); });
    // The bank data, the first sub-tab, is where the finance tab opens.
    fin_.mostraSubAba(TfraGestaoFinanceira::SubAba::Banco);
}

int AbasFinanceiras::pessoa() const { return w_.pessoa(); }

// ---- "Banco" -------------------------------------------------------------------------------------------

void AbasFinanceiras::criaAbaBanco() {
    auto* l = new QVBoxLayout(fin_.subAba(TfraGestaoFinanceira::SubAba::Banco));
    // The fields bind to the record's source for the person, so what is typed here becomes part of
    // that record and is saved with it; this class has no save step for bank data. The bank list
    // comes from the record's data module: BancoID is stored, NomeExibicao is displayed.
    auto [gb, f] = ui::grupoFormulario(fin_.subAba(TfraGestaoFinanceira::SubAba::Banco),
                                       QString::fromUtf8(" Dados Bancários"), QStringLiteral("gbDadosBancarios"),
                                       w_.fontePessoa());
    gbDadosBancarios = gb;
    f.lookup(QStringLiteral("Banco:"), QStringLiteral("dblkBanco"), QStringLiteral("BancoID"), w_.dados().cdsBanco,
             QStringLiteral("BancoID"), QStringLiteral("NomeExibicao"));
    f.texto(QString::fromUtf8("Agência:"), QStringLiteral("dbedtAgencia"), QStringLiteral("Agencia"));
    f.texto(QStringLiteral("Conta Corrente:"), QStringLiteral("dbedtContaCorrente"), QStringLiteral("ContaCorrente"));
    f.memo(QString::fromUtf8("Observações:"), QStringLiteral("dbmmObservacoesContaBancaria"),
           QStringLiteral("ObservacoesContaBancaria"), 90);
    l->addWidget(gb);
    l->addStretch(1);
}

// ---- "Benefícios" ----------------------------------------------------------------------------------------

void AbasFinanceiras::criaAbaBeneficio() {
    QWidget* aba = fin_.subAba(TfraGestaoFinanceira::SubAba::Beneficio);
    auto* l = new QVBoxLayout(aba);
    // This label and the totals label start empty. AtualizaTotaisBeneficios fills them after each
    // load or refresh of the list.
    lblDiasUteis = negrito(aba, QString(), QStringLiteral("lblDiasUteis"));
    lblDiasUteis->setAlignment(Qt::AlignCenter);
    l->addWidget(lblDiasUteis);
    grdBeneficio = grade(aba, QStringLiteral("grdBeneficio"), dtsBeneficio_,
                         {{QStringLiteral("OK3"), QString::fromUtf8("Benefício Varíavel"), 120},
                          {QStringLiteral("OK2"), QString::fromUtf8("Plano de Saúde"), 100},
                          {QStringLiteral("OK"), QString::fromUtf8("Agregar ao Salário?"), 125},
                          {QStringLiteral("TipoValor"), QStringLiteral("Tipo do Valor"), 90},
                          {QStringLiteral("calcTituloBeneficio"), QString::fromUtf8("Benefício"), 300},
                          {QStringLiteral("calcCustoEmpresa"), QStringLiteral("Custo Empresa"), 110},
                          {QStringLiteral("calcDesconto"), QStringLiteral("Desconto (%)"), 95},
                          {QStringLiteral("calcValorDesconto"), QStringLiteral("Valor Desconto (R$)"), 130},
                          {QStringLiteral("calcSalarioDescS"), QStringLiteral("Custo Colaborador"), 230},
                          {QStringLiteral("Nome"), QString::fromUtf8("Vínculado ao Dependente"), 180}});
    // The grid is read-only, so its Insert and Delete keys are caught by eventFilter and passed on
    // to the actions.
    grdBeneficio->installEventFilter(this);
    l->addWidget(grdBeneficio, 1);
    lblTotalAgregado = negrito(aba, QString(), QStringLiteral("lblTotalAgregado"));
    lblTotalAgregado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(lblTotalAgregado);
    lblObsBeneficio = ui::rotulo(aba, QString::fromUtf8(" Observação do benefício :"), QStringLiteral("lblObsBeneficio"));
    l->addWidget(lblObsBeneficio);
    mmObsBeneficio = ui::campoMemo(aba, QStringLiteral("dbmmObsBeneficio"), dtsBeneficio_, QStringLiteral("Obs"), 70);
    // The memo is read-only as well, and eventFilter opens the benefit for editing when a
    // printable key is pressed.
    mmObsBeneficio->setReadOnly(true);
    // Typing in the note is an edit of the row: it goes to the benefit dialog.
    mmObsBeneficio->installEventFilter(this);
    l->addWidget(mmObsBeneficio);
    l->addLayout(ui::linhaBotoes(
        {ui::botao(aba, actInserirPlanoSaude, QStringLiteral("btnInserirPlanoSaude")),
         ui::botao(aba, actInserirPLanoSaudeDepen, QStringLiteral("btnInserirPLanoSaudeDepen")),
         ui::botao(aba, actInserirBeneficioVariavel, QStringLiteral("btnInserirBeneficioVariavel"))},
        {ui::botao(aba, actInserirBeneficio, QStringLiteral("btnInserirBeneficio")),
         ui::botao(aba, actEditarBeneficio, QStringLiteral("btnEditarBeneficio")),
         ui::botao(aba, actDeletarBeneficio, QStringLiteral("btnDeletarBeneficio"))}));
    // Both signals are needed: scrolled follows a move to another row, while dataReset covers a
    // reload, after which the current benefit may be another one or none.
    connect(dtsBeneficio_, &DataSource::scrolled, this, [this] { mostraObsBeneficio(); });
    connect(dtsBeneficio_, &DataSource::dataReset, this, [this] { mostraObsBeneficio(); });
}

void AbasFinanceiras::mostraObsBeneficio() {
    ClientDataSet* ds = dmFinanceiro->cdsBeneficio;
    // With the dataset closed or empty there is no current row to read, so the name stays empty
    // and the caption ends in a bare colon.
    const QString nome = ds->active() && !ds->isEmpty() ? ds->fieldByName(QStringLiteral("NomeBeneficio")).asString() : QString();
    // Benefit names are free text. As plain text, a name holding something like "<b>" is displayed
    // as it was typed instead of being read as markup.
    lblObsBeneficio->setTextFormat(Qt::PlainText);
    lblObsBeneficio->setText(QString::fromUtf8(" Observação do benefício ") + nome + QLatin1Char(':'));
}

// The rows are opened first, because the totals and the note's caption are taken from the data
// module afterwards.
void AbasFinanceiras::carregaBeneficios() {
    dmFinanceiro->abreBeneficios(pessoa());
    AtualizaTotaisBeneficios();
}

void AbasFinanceiras::AtualizaTotaisBeneficios() {
    lblDiasUteis->setText(dmFinanceiro->textoDiasUteis());
    lblTotalAgregado->setText(dmFinanceiro->textoTotais());
    mostraObsBeneficio();
}

// Runs after a benefit dialog or a deletion. abreDialogo does not report how the dialog ended, so
// the list is refreshed after a cancel too, which costs a reread but leaves no stale totals.
void AbasFinanceiras::aposBeneficio() {
    dmFinanceiro->atualizaBeneficios();
    AtualizaTotaisBeneficios();
}

// The person's number is read once and captured, so the dialog works on the person who was shown
// when the command started. The two zeros stand where EditarBeneficio passes the benefit row and
// the health plan: here there is neither yet.
void AbasFinanceiras::InserirBeneficio() {
    const int id = pessoa();
    if (id <= 0) return;
    ui::executa([this, id] {
        abreDialogo(new TfrmBeneficioInserir(w_.sessao(), w_.janela(), id, 0, 0));
        aposBeneficio();
    });
}

void AbasFinanceiras::EditarBeneficio() {
    ClientDataSet* ds = dmFinanceiro->cdsBeneficio;
    const int id = pessoa();
    if (id <= 0 || !ds->active() || ds->isEmpty()) return;
    // Variable benefits are refused before anything is opened; this dialog handles the other
    // kinds, including those with a health plan.
    if (ds->fieldByName(QStringLiteral("calcVariavel")).asBoolean()) {
        ui::messages().show(kAtencao, QString::fromUtf8("Impossível editar benefício varíavel."), ui::Icon::Warning);
        return;
    }
    // Both keys are copied out of the current row before the dialog runs, so that the command does
    // not depend on the dataset staying on that row meanwhile.
    const int linha = ds->fieldByName(QStringLiteral("ColaboradorBeneficioID")).asInteger();
    const int plano = ds->fieldByName(QStringLiteral("PlanoSaudeID")).asInteger();
    ui::executa([this, id, linha, plano] {
        abreDialogo(new TfrmBeneficioInserir(w_.sessao(), w_.janela(), id, linha, plano));
        aposBeneficio();
    });
}

// Asks first and then deletes by key instead of deleting the dataset's current row. If the
// deletion throws, aposBeneficio is skipped and the list stays as it was loaded.
void AbasFinanceiras::DeletarBeneficio() {
    ClientDataSet* ds = dmFinanceiro->cdsBeneficio;
    if (!ds->active() || ds->isEmpty()) return;
    if (!ui::confirmaExclusao(QString::fromUtf8("o benefício selecionado"))) return;
    const int linha = ds->fieldByName(QStringLiteral("ColaboradorBeneficioID")).asInteger();
    ui::executa([this, linha] {
        dmFinanceiro->excluiBeneficio(linha);
        aposBeneficio();
    });
}

void AbasFinanceiras::InserirPlanoSaude() {
    const int id = pessoa();
    if (id <= 0) return;
    // The checks run inside ui::executa along with the dialog, since they go through the data
    // module and can fail like the rest. A return in here leaves just the closure, which also
    // skips the refresh, as nothing has changed.
    ui::executa([this, id] {
        if (dmFinanceiro->contaPlanosSaudeEmpresa() == 0) {
            // A notice: there is nothing to choose.
            ui::messages().show(kAtencao,
                                QString::fromUtf8("Não existe nenhum plano de sáude configurado.") + kDuasLinhas +
                                    QString::fromUtf8("Para configurar vá até o menu Cadastros -> Benefícios na tela inicial do sistema."),
                                ui::Icon::Information);
            return;
        }
        // A person gets one health plan of their own. The check comes after the one for the
        // company, so with no plans configured at all the user sees the more basic notice first.
        if (dmFinanceiro->temPlanoSaudeProprio(id)) {
            ui::messages().show(kAtencao,
                                QStringLiteral("O colaborador ") + w_.nomePessoa() +
                                    QString::fromUtf8(" já possui plano de saúde configurado."),
                                ui::Icon::Information);
            return;
        }
        // The last argument tells the two uses of this dialog apart: false for the person's own
        // plan, true for the dependents in InserirPlanoSaudeDependente.
        abreDialogo(new TfrmPlanoSaudeSeleciona(w_.sessao(), w_.janela(), id, false));
        aposBeneficio();
    });
}

void AbasFinanceiras::InserirPlanoSaudeDependente() {
    const int id = pessoa();
    if (id <= 0) return;
    ui::executa([this, id] {
        // Without a dependent there is nobody to attach the plan to, so the dialog is not opened.
        // Unlike for the person's own plan, an existing plan is no obstacle here.
        if (dmFinanceiro->contaDependentes(id) == 0) {
            ui::messages().show(kAtencao,
                                QString::fromUtf8("Impossível adicionar plano de saúde, pois não foi encontrado nenhum dependente "
                                                  "cadastrado."),
                                ui::Icon::Information);
            return;
        }
        abreDialogo(new TfrmPlanoSaudeSeleciona(w_.sessao(), w_.janela(), id, true));
        aposBeneficio();
    });
}

void AbasFinanceiras::InserirBeneficioVariavel() {
    const int id = pessoa();
    if (id <= 0) return;
    ui::executa([this, id] {
        // With a count of zero the picker would have nothing to offer, so the user is told where
        // to register a variable benefit and the list is not refreshed.
        if (dmFinanceiro->contaBeneficiosVariaveisEmpresa() == 0) {
            ui::messages().show(kAtencao,
                                QString::fromUtf8("Não foi encontrado nenhum benefício varíavel cadastrado.") + kDuasLinhas +
                                    QString::fromUtf8("Para cadastrar acesse o Menu Cadastros->Benefícios."),
                                ui::Icon::Information);
            return;
        }
        // The picker gives the benefit to this person, named explicitly.
        abreDialogo(new TfrmBeneficioVariavel(w_.sessao(), w_.janela(), 0, true, id));
        aposBeneficio();
    });
}

// ---- "Férias" ----------------------------------------------------------------------------------------------

void AbasFinanceiras::criaAbaFerias() {
    QWidget* aba = fin_.subAba(TfraGestaoFinanceira::SubAba::Ferias);
    auto* l = new QVBoxLayout(aba);
    // The page shows two levels: the upper grid lists the vacation periods, the lower one the
    // enjoyments of the selected period, and the memo the note of the selected enjoyment. All
    // three are for reading; changes go through the buttons below.
    grdFerias = grade(aba, QStringLiteral("grdFerias"), dtsCF_,
                      {{QStringLiteral("calcPeriodoAquisitivo"), QString::fromUtf8("Período Aquisitivo Referência"), 260},
                       {QStringLiteral("DataSistema"), QStringLiteral("Gozo a Partir de"), 130},
                       {QStringLiteral("calcTotalDiasGozados"), QStringLiteral("Dias Gozados"), 120},
                       {QStringLiteral("calcSaldoFerias"), QStringLiteral("Saldo de Dias Restantes"), 170}});
    ClientDataSet* cf = dmFinanceiro->cdsCF;
    leave::pintaCelulas(grdFerias, [this, cf](const QModelIndex& i) -> QColor {
        // The column is recognised by its field name, so changing the order of the columns does
        // not move the colour. An invalid colour leaves the cell as it is.
        const Field* f = grdFerias->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("DataSistema")) return {};
        // The flag is read for the row being painted, not for the current record. Going through
        // fieldByName(...).value() would colour the whole column by the selected row and moving
        // the cursor while painting would disturb the selection.
        return cf->valueAt(i.row(), cf->fieldByName(QStringLiteral("calcEstaVencida")).index()).toBool() ? leave::corVencida()
                                                                                                        : QColor();
    });
    l->addWidget(grdFerias, 2);
    l->addWidget(ui::rotulo(aba, QString::fromUtf8("  Gozo da Férias Selecionada:")));
    grdGozo = grade(aba, QStringLiteral("grdGozo"), dtsCFG_,
                    {{QStringLiteral("DiasDescontar"), QStringLiteral("Qtd. Dias Descontar"), 130},
                     {QStringLiteral("DiasConceder"), QStringLiteral("Qtd. Dias Concender"), 130},
                     {QStringLiteral("DiasAbonoPecuniario"), QString::fromUtf8("Qtd. Dias Abono Pecuniário"), 175},
                     {QStringLiteral("PeriodoGozoInicio"), QString::fromUtf8("Período Gozo Início"), 130},
                     {QStringLiteral("PeriodoGozoFim"), QString::fromUtf8("Período Gozo Fim"), 120},
                     {QStringLiteral("AbonoPecuniarioInicio"), QString::fromUtf8("Abono Pecuniário Início"), 160},
                     {QStringLiteral("AbonoPecuniarioFim"), QString::fromUtf8("Abono Pecuniário Fim"), 150},
                     {QStringLiteral("DataRetorno"), QStringLiteral("Data Retorno"), 100},
                     {QStringLiteral("DataEmissao"), QString::fromUtf8("Data Emissão"), 100},
                     {QStringLiteral("DataPagamento"), QStringLiteral("Data Pagamento"), 110},
                     {QStringLiteral("ValorPagamento"), QStringLiteral("Valor Pagamento"), 120}});
    l->addWidget(grdGozo, 1);
    l->addWidget(ui::rotulo(aba, QString::fromUtf8("  Observação das Férias Selecionada:")));
    mmObsGozo = ui::campoMemo(aba, QStringLiteral("dbmmObsGozo"), dtsCFG_, QStringLiteral("obs"), 60);
    mmObsGozo->setReadOnly(true);
    l->addWidget(mmObsGozo);
    l->addWidget(negrito(aba,
                         QString::fromUtf8("As férias são geradas automáticamente pelo sistema através de uma verificação que "
                                           "acontece diariamente."),
                         QStringLiteral("lblNotaFerias")));
    l->addLayout(ui::linhaBotoes({ui::botao(aba, actReiniciarContagemFerias, QStringLiteral("btnReiniciarContagemFerias"))},
                                 {ui::botao(aba, actGozarFerias, QStringLiteral("btnGozarFerias")),
                                  ui::botao(aba, actExcluirGozo, QStringLiteral("btnExcluirGozo"))}));
}

void AbasFinanceiras::carregaFerias() { dmFinanceiro->abreFerias(pessoa()); }

void AbasFinanceiras::GozarFerias() {
    // A number below 1 means that no period is selected, and the enjoyment needs one to belong to.
    const int periodo = dmFinanceiro->periodoAtual();
    if (periodo < 1) {
        ui::messages().show(kAtencao, QString::fromUtf8("Necessário selecionar uma férias."), ui::Icon::Information);
        return;
    }
    const int id = pessoa();
    ui::executa([this, id, periodo] {
        abreDialogo(new TfrmFeriasGozar(w_.sessao(), w_.janela(), id, periodo, 0));
        // The vacation module is refreshed before the page's own lists are opened again, so that
        // they show what the dialog may have booked. The zero passed to the dialog takes the place
        // of an existing enjoyment.
        dmFinanceiro->ferias().refreshFerias();
        dmFinanceiro->abreFerias(id);
    });
}

void AbasFinanceiras::ExcluirGozo() {
    ClientDataSet* g = dmFinanceiro->cdsCFG;
    if (!g->active() || g->isEmpty()) return;
    // An enjoyment that came from collective vacations is managed on its own screen. The refusal
    // comes before the confirmation, so the user is not asked about a deletion that cannot go
    // ahead.
    if (dmFinanceiro->gozoColetivo()) {
        ui::messages().show(kAtencao,
                            QString::fromUtf8("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.") +
                                kDuasLinhas +
                                QString::fromUtf8("Se necessário, vá até a Gestão de Férias Coletivas para excluír este registro."),
                            ui::Icon::Warning);
        return;
    }
    if (!ui::confirmaExclusao(QString::fromUtf8("o Gozo de Férias selecionado"))) return;
    ui::executa([this] { dmFinanceiro->excluiGozo(); });
}

// Two separate confirmations guard this command, because all of the person's periods are deleted
// and generated again. A "no" to either one ends it with nothing touched.
void AbasFinanceiras::ReiniciarContagemFerias() {
    const int id = pessoa();
    if (id <= 0) return;
    if (!ui::messages().ask(kAtencao,
                            QString::fromUtf8("Tem certeza que deseja reiniciar as férias do colaborador?") + kDuasLinhas +
                                QString::fromUtf8("Ao reiniciar as férias do colaborador, todas as férias serão excluídas e o "
                                                  "sistema irá gerar novamente todas automáticamente."),
                            ui::Icon::Warning, false))
        return;
    if (!ui::messages().ask(kAtencao, QString::fromUtf8("Tem realmente certeza?") + kDuasLinhas +
                                          QString::fromUtf8("Esse processo não tem volta."),
                            ui::Icon::Warning, false))
        return;
    // ui::executa returns true when the work ran through, and then the method is done. The reload
    // below is reached only on failure, and it has its own ui::executa because reading can fail as
    // well, for instance when the connection is the cause.
    if (ui::executa([this, id] { dmFinanceiro->reiniciaFerias(id); }, ui::Ampulheta::Sim)) return;
    // A failure leaves the periods as they were: show them as the database holds them.
    ui::executa([this, id] { dmFinanceiro->abreFerias(id); });
}

// ---- "Espelho Ponto" ------------------------------------------------------------------------------------------

void AbasFinanceiras::criaAbaEspelho() {
    QWidget* aba = fin_.subAba(TfraGestaoFinanceira::SubAba::Pontos);
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(0, 0, 0, 0);
    // The inner tabs work as two steps: the first lists the months with their totals, the second
    // shows the days of the month selected there. The day grid is not filled until its tab is
    // entered.
    pgcEspelho = new QTabWidget(aba);
    pgcEspelho->setObjectName(QStringLiteral("pgcEspelho"));
    l->addWidget(pgcEspelho);

    tabMeses = new QWidget;
    tabMeses->setObjectName(QStringLiteral("tabMeses"));
    auto* lm = new QVBoxLayout(tabMeses);
    lm->addWidget(negrito(tabMeses, QString::fromUtf8("Selecione o mês:"), QString()));
    grdMeses = grade(tabMeses, QStringLiteral("grdMeses"), dtsMeses_,
                     {{QStringLiteral("calcData"), QStringLiteral("Data"), 180},
                      {QStringLiteral("icalcTotalHoras"), QStringLiteral("Total de Horas"), 110},
                      {QStringLiteral("icalcHorasExtra"), QStringLiteral("Horas Extras"), 100},
                      {QStringLiteral("icalcHorasFalta"), QStringLiteral("Horas Falta"), 100},
                      {QStringLiteral("icalcBancoHoras"), QString::fromUtf8("Banco de Horas do Mês"), 160}});
    lm->addWidget(grdMeses, 1);
    pgcEspelho->addTab(tabMeses, QStringLiteral("Meses"));

    tabEspelho = new QWidget;
    tabEspelho->setObjectName(QStringLiteral("tabEspelho"));
    auto* le = new QVBoxLayout(tabEspelho);
    le->addWidget(negrito(tabEspelho, QStringLiteral("Espelho de Pontos:"), QString()));
    grdEspelho = grade(tabEspelho, QStringLiteral("grdEspelho"), dtsEspelho_,
                       {{QStringLiteral("calcDia"), QStringLiteral("Dia"), 55},
                        {QStringLiteral("calcSemana"), QStringLiteral("Semana"), 110},
                        {QStringLiteral("calcEntrada1"), QStringLiteral("Entrada"), 90},
                        {QStringLiteral("calcSaida1"), QStringLiteral("Saida"), 90},
                        {QStringLiteral("calcEntrada2"), QStringLiteral("Entrada"), 90},
                        {QStringLiteral("calcSaida2"), QStringLiteral("Saida"), 90},
                        {QStringLiteral("calcHorasTrabalhadas"), QStringLiteral("Horas Trabalhadas"), 125},
                        {QStringLiteral("calcHorasRefeicao"), QString::fromUtf8("Horas Refeição"), 110},
                        {QStringLiteral("HorasExtras"), QStringLiteral("Horas Extras"), 100},
                        {QStringLiteral("HorasFalta"), QStringLiteral("Horas Falta"), 100}});
    // The colours are converted once here and copied into the closure, which runs again for each
    // cell that is painted.
    const QColor verde = utils::corParaQColor(HexParaCor(QStringLiteral("33FF99")));
    const QColor vermelho = utils::corParaQColor(HexParaCor(QStringLiteral("FA7883")));
    // The meal break green within lunch ± tolerance, red outside, on days with a worked time.
    leave::pintaCelulas(grdEspelho, [this, verde, vermelho](const QModelIndex& i) -> QColor {
        const leave::DiaPonto* d = dmHorario->dia(i.row());
        // No line has been computed for this row, for example before a month is built, so there is
        // nothing to judge.
        if (!d) return {};
        // Columns are tested by position, counted from 0 in the list above: 7 is calcHorasRefeicao
        // and 6 is calcHorasTrabalhadas. Inserting or moving a column there means changing these
        // numbers too. The tolerance is the same constant used to compute the lines, so colours
        // and figures agree.
        if (i.column() == 7 && d->trabalhadas)
            return leave::refeicaoNaTolerancia(*d, dmHorario->jornadaDoDia(i.row()), TdmHorarioColaborador::kTolerancia)
                       ? verde
                       : vermelho;
        // Marks the worked hours in red when the line is flagged as out of order, since the figure
        // then rests on a doubtful sequence of punches.
        if (i.column() == 6 && d->foraDeOrdem) return vermelho;
        return {};
    });
    le->addWidget(grdEspelho, 1);
    pgcEspelho->addTab(tabEspelho, QStringLiteral("Espelho"));

    // "Espelho" only with months; entering it builds the selected month.
    pgcEspelho->tabBar()->installEventFilter(this);
    ui::aoMudarAba(pgcEspelho, [this](int) {
        // The flag filters out tab changes made by the code itself, so that only a change made by
        // the user starts the building of a month.
        if (!mudandoEspelho_ && pgcEspelho->currentWidget() == tabEspelho) entraEspelho();
    });
}

// Goes back to the list of months before computing, so that the day page of the person or month
// shown before is not left in front. The months are then read for the present person, and the day
// lines wait until the user enters "Espelho".
void AbasFinanceiras::carregaEspelho() {
    mudandoEspelho_ = true;
    pgcEspelho->setCurrentWidget(tabMeses);
    mudandoEspelho_ = false;
    dmHorario->CalculaEspelhoMeses(pessoa());
}

void AbasFinanceiras::entraEspelho() {
    ClientDataSet* meses = dmHorario->cdsMeses;
    // The click on the tab is already blocked in eventFilter when there are no months; this covers
    // other ways of changing tabs, such as the keyboard. It has to come before the build, because
    // inicioMesAtual gives an invalid date without a month row.
    if (!meses->active() || meses->isEmpty()) {
        // Raised around the switch back, so that the handler for tab changes ignores it.
        mudandoEspelho_ = true;
        pgcEspelho->setCurrentWidget(tabMeses);
        mudandoEspelho_ = false;
        return;
    }
    // The start of the month comes from the current row of the month grid, so the selection made
    // there decides which days are built.
    ui::executa([this] { dmHorario->MontaEspelhoPonto(dmHorario->inicioMesAtual()); });
}

// ---- "Salário - Folha de Pagamento" ---------------------------------------------------------------------------

void AbasFinanceiras::criaAbaFolha() {
    QWidget* aba = fin_.subAba(TfraGestaoFinanceira::SubAba::Salario);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(negrito(aba, QString::fromUtf8("  Salários Registrados:"), QString()));
    grdFolha = grade(aba, QStringLiteral("grdFolha"), dtsFolha_,
                     {{QStringLiteral("calcReferencia"), QString::fromUtf8("Referência"), 90},
                      {QStringLiteral("SalarioBase"), QString::fromUtf8("Salário Base"), 110},
                      {QStringLiteral("TotalVencimento"), QStringLiteral("Total Vencimentos"), 120},
                      {QStringLiteral("TotalDesconto"), QStringLiteral("Total Desconto"), 110},
                      {QStringLiteral("SalarioLiquido"), QStringLiteral("Salário Liquido"), 110},
                      {QStringLiteral("BaseFGTS"), QStringLiteral("Base FGTS"), 100},
                      {QStringLiteral("BaseINSS"), QStringLiteral("Base INSS"), 100},
                      {QStringLiteral("FGTS"), QStringLiteral("FGTS"), 90},
                      {QStringLiteral("BaseIRRF"), QStringLiteral("Base IRRF"), 100},
                      {QStringLiteral("FaixaIRRF"), QStringLiteral("FaixaIRRF"), 90}});
    l->addWidget(grdFolha, 1);
    l->addLayout(ui::linhaBotoes({ui::botao(aba, actHolerite, QStringLiteral("btnHolerite"))}));
    ui::aoDuploCliqueRegistro(grdFolha, access::Tag::Nenhuma, [this] {
        // A double click calls the method directly and not through the action, so the action's
        // state is tested here. Without the test, a hidden or disabled command could still be
        // reached from the grid.
        if (actHolerite->isVisible() && actHolerite->isEnabled()) Holerite();
    });
}

void AbasFinanceiras::carregaFolhas() { dmFinanceiro->abreFolhas(pessoa()); }

void AbasFinanceiras::Holerite() {
    // A number below 1 means no payroll row is selected. The report takes a list of payrolls, and
    // this command hands it a list of one.
    const int folha = dmFinanceiro->folhaAtual();
    if (folha < 1) {
        ui::messages().show(kAtencao, QStringLiteral("Selecione um Pagamento."), ui::Icon::Information);
        return;
    }
    ui::executa([this, folha] { TfrmRelatorioFolhaPagamentoHolerite::gera(w_.sessao(), w_.janela(), QList<int>{folha}); });
}

// ---- "Horários" ----------------------------------------------------------------------------------------------

void AbasFinanceiras::criaAbaHorarios() {
    QWidget* aba = w_.pagina(FichaColaborador::Aba::Horarios);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(negrito(aba, QString::fromUtf8("Configuração dos horários:"), QString()));
    // Not built with grade(), because this grid is meant for typing: it is left editable and row
    // selection is off, so that single cells can be entered. The delete key is still disabled, so
    // the schedule row cannot be removed by it.
    grdHorario = new ui::DBGrid(aba);
    grdHorario->setObjectName(QStringLiteral("grdHorario"));
    grdHorario->setRowSelect(false);
    grdHorario->setDataSource(dtsHorario_);
    grdHorario->setDeleteKeyEnabled(false);
    grdHorario->setSortOnTitleClick(false);
    grdHorario->setColumns({{QStringLiteral("Domingo"), QStringLiteral("Domingo"), 80},
                            {QStringLiteral("Segunda"), QStringLiteral("Segunda-feira"), 95},
                            {QStringLiteral("Terca"), QStringLiteral("Terca-feira"), 90},
                            {QStringLiteral("Quarta"), QStringLiteral("Quarta-feira"), 90},
                            {QStringLiteral("Quinta"), QStringLiteral("Quinta-feira"), 90},
                            {QStringLiteral("Sexta"), QStringLiteral("Sexta-feira"), 90},
                            {QStringLiteral("Sabado"), QString::fromUtf8("Sábado"), 80},
                            {QStringLiteral("Almoco"), QString::fromUtf8("Almoço"), 80},
                            {QStringLiteral("Cafe"), QString::fromUtf8("Café"), 70},
                            {QStringLiteral("calcTotalHoras"), QStringLiteral("Horas Semanais"), 110}});
    grdHorario->setMaximumHeight(90);
    l->addWidget(grdHorario);
    l->addWidget(ui::rotulo(aba, QString::fromUtf8("Observações:")));
    mmObsHorario = ui::campoMemo(aba, QStringLiteral("dbmmObsHorario"), dtsHorario_, QStringLiteral("Obs"), 80);
    l->addWidget(mmObsHorario);

    auto* rapida = ui::grupo(aba, QString::fromUtf8("Configuração Rápida:"), QStringLiteral("rgDias"));
    auto* lr = new QHBoxLayout(rapida);
    rgDias = new QButtonGroup(this);
    rgDias->setObjectName(QStringLiteral("rgDias"));
    // The options checked at the start, both with id 0, match the initial values of diasRapido and
    // horasRapido. They are checked before the handlers are connected, so the two sides have to be
    // changed together.
    ui::opcao(rgDias, lr, QString::fromUtf8("Segunda à Sexta"), QStringLiteral("rgDias0"), 0)->setChecked(true);
    ui::opcao(rgDias, lr, QString::fromUtf8("Segunda à Sábado"), QStringLiteral("rgDias1"), 1);
    gbHoras = ui::grupo(aba, QStringLiteral("Jornada Semanal:"), QStringLiteral("rgHoras"));
    auto* lh = new QHBoxLayout(gbHoras);
    rgHoras = new QButtonGroup(this);
    rgHoras->setObjectName(QStringLiteral("rgHoras"));
    ui::opcao(rgHoras, lh, QStringLiteral("44 Horas Semana"), QStringLiteral("rgHoras0"), 0)->setChecked(true);
    ui::opcao(rgHoras, lh, QStringLiteral("40 Horas Semana"), QStringLiteral("rgHoras1"), 1);
    // The quick choices only say how "Novo" fills the new row.
    ui::aoEscolher(rgDias, access::Tag::Nenhuma, [this](int id) {
        dmHorario->diasRapido = id;
        // The weekly hours can be chosen for Monday to Friday alone. With Saturday included, the
        // new row gets 5 x 08:00 plus 04:00, that is 44:00, whatever is marked here.
        gbHoras->setEnabled(id == 0);
    });
    ui::aoEscolher(rgHoras, access::Tag::Nenhuma, [this](int id) { dmHorario->horasRapido = id; });
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(rapida);
    opcoes->addWidget(gbHoras);
    opcoes->addStretch(1);
    l->addLayout(opcoes);
    l->addLayout(ui::linhaBotoes({ui::botao(aba, actNovoHorario, QStringLiteral("btnNovoHorario")),
                                  ui::botao(aba, actSalvarHorarios, QStringLiteral("btnSalvarHorarios"))}));
    l->addStretch(1);
    // "Novo" only while the person has no row.
    auto estado = [this] { actNovoHorario->setEnabled(!dmHorario->temHorario() && pessoa() > 0); };
    connect(dtsHorario_, &DataSource::dataReset, this, estado);
    connect(dtsHorario_, &DataSource::stateChanged, this, estado);
}

void AbasFinanceiras::carregaHorarios() {
    // Opening also saves pending values of the person shown before. If that save is refused, the
    // exception leaves this method here and the button keeps its state.
    dmHorario->abreHorario(pessoa());
    actNovoHorario->setEnabled(!dmHorario->temHorario() && pessoa() > 0);
}

void AbasFinanceiras::NovoHorario() {
    ui::executa([this] {
        // If the person has a row after all, novoHorario does nothing and the focus simply moves
        // to the existing one.
        dmHorario->novoHorario();
        grdHorario->setFocus();
    });
}

void AbasFinanceiras::SalvarHorarios() {
    ui::executa([this] { dmHorario->salvaHorario(); });
}

// ---- "Carga Horária" ---------------------------------------------------------------------------------------------

void AbasFinanceiras::criaLimpezaCargaHoraria() {
    // The group belongs to the record's window and is looked up by object name. If it is not
    // found, or its layout is not a form, form stays null and no buttons are placed.
    auto* grupo = w_.janela()->findChild<QGroupBox*>(QStringLiteral("grpCargaHoraria"));
    auto* form = grupo ? qobject_cast<QFormLayout*>(grupo->layout()) : nullptr;
    const struct {
        QAction* acao;
        const char* campo;
        const char* rotulo;
    } linhas[] = {{actLimparHoraInicio, "CargaHorariaInicio", "Hora Início"},
                  {actLimparHoraTermino, "CargaHorariaFim", "Hora Término"},
                  {actIntervaloInicio, "CargaHorariaInterInicio", "Intervalo Início"},
                  {actIntervaloTermino, "CargaHorariaInterFim", "Intervalo Término"}};
    // Each action is connected before the checks on the form, so it works even if its button finds
    // no place. The texts are copied into QStrings that the closure owns, as it outlives this
    // local table.
    for (const auto& l : linhas) {
        const QString campo = QString::fromLatin1(l.campo);
        const QString rotulo = QString::fromUtf8(l.rotulo);
        ui::aoAcionar(l.acao, [this, campo, rotulo] { LimparCargaHoraria(campo, rotulo); });
        if (!form) continue;
        auto* editor = grupo->findChild<QLineEdit*>(QStringLiteral("dbedt") + campo);
        if (!editor) continue;
        int linha = -1;
        QFormLayout::ItemRole papel;
        form->getWidgetPosition(editor, &linha, &papel);
        // The row stays at -1 when the editor is not placed directly in this form, for instance
        // when it already sits in a box of its own; it is then left alone.
        if (linha < 0) continue;
        // removeWidget takes the editor out of the layout without deleting it. The editor then
        // shares a small box with its "X" button, and the box goes into the same row, so the order
        // of the form and its labels are kept.
        form->removeWidget(editor);
        auto* caixa = new QWidget(grupo);
        auto* h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(editor, 1);
        // The button's name swaps the action's "act" for "spd": actLimparHoraInicio gives
        // spdLimparHoraInicio.
        h->addWidget(ui::actionButton(l.acao, QStringLiteral("spd") + l.acao->objectName().mid(3), caixa));
        form->setWidget(linha, QFormLayout::FieldRole, caixa);
    }
}

void AbasFinanceiras::LimparCargaHoraria(const QString& campo, const QString& rotulo) {
    ClientDataSet* p = w_.pessoas();
    // Without a current person there is no field to clear, so the question is not asked.
    if (!p->active() || p->isEmpty()) return;
    if (!ui::messages().ask(kAtencao, QStringLiteral("Confirma limpar o campo %1?").arg(rotulo), ui::Icon::Question, false))
        return;
    ui::executa([this, p, campo] {
        // A record already being edited is not put into edit mode again. Its other typed values
        // stay, and the post below then takes them along with the cleared field.
        if (!p->isEditing()) p->edit();
        p->fieldByName(campo).clear();
        // The record's own save: posted and written at once.
        p->post();
        // Puts the cursor back in the emptied editor, found by its name: CargaHorariaFim leads to
        // dbedtCargaHorariaFim. This is reached only when the post went through, since an
        // exception would have left the closure earlier.
        if (auto* editor = w_.janela()->findChild<QLineEdit*>(QStringLiteral("dbedt") + campo)) editor->setFocus();
    });
}

// ---- keys on the grids and the note ------------------------------------------------------------------------------

bool AbasFinanceiras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdBeneficio && event->type() == QEvent::KeyPress) {
        // The grid never edits rows itself: insertions and deletions go to the dialogs.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Insert) {
            // A hidden action is not triggered, and QAction::trigger does nothing on a disabled
            // one, so the keys give no more than the buttons do. The key is consumed in either
            // case and does not reach the grid.
            if (actInserirBeneficio->isVisible()) actInserirBeneficio->trigger();
            return true;
        }
        if (k == Qt::Key_Delete) {
            if (actDeletarBeneficio->isVisible()) actDeletarBeneficio->trigger();
            return true;
        }
    }
    if (watched == mmObsBeneficio && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only printable text counts as typing. Arrow keys carry no text, and Backspace or Ctrl+C
        // yield a control character, so moving, selecting and copying in the note still work. The
        // typed character itself is dropped; the dialog opens with the stored values.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            if (actEditarBeneficio->isVisible()) actEditarBeneficio->trigger();
            return true;
        }
    }
    // The event's type first: the grids watched here are still sent events
    // while the window is taken down, after the mirror's tabs are gone.
    if (event->type() == QEvent::MouseButtonPress && watched == pgcEspelho->tabBar()) {
        ClientDataSet* meses = dmHorario->cdsMeses;
        // tabAt returns -1 for a click beside the tabs, and widget(-1) is null, so such a click
        // does not match tabEspelho and passes through.
        const int destino = pgcEspelho->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Without months the click on "Espelho" is swallowed before the tab bar reacts, so the
        // page does not change and flicker back. entraEspelho makes the same test for changes that
        // do not come from the mouse.
        if (pgcEspelho->widget(destino) == tabEspelho && (!meses->active() || meses->isEmpty())) return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talvane::people
