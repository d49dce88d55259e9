/*
 * Shows the employees, the months of the chosen one and the days of the chosen month, three levels
 * held by datasets in dmEspelho. Months are read and days worked out when their tab is entered:
 * trocaAba receives each tab change, calls MostraDetalhe or MostraEspelho and goes back to the
 * previous tab if they return false. abaPadrao_ and abaDetalhe_ remember the last accepted tabs,
 * and trocando_ marks changes made by the code itself. The punch and tolerance editors run as
 * modal windows, after which the data is read again from the top down and the cursor returns to
 * the same day line.
 */
#include "leave/ponto/ufrmEspelhoPontoColaborador.h"
#include "core/data/textoportugues.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "leave/gradeferias.h"
#include "leave/ponto/udmEspelhoPonto.h"
#include "leave/ponto/ufrmAtualizaRegistroPonto.h"
#include "leave/ponto/ufrmImportarColaboradores.h"
#include "leave/ponto/ufrmImportarHorarios.h"
#include "leave/ponto/ufrmLimiteHoras.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {

// The label is rich text because of the bold prefix, so texto is escaped first; otherwise a "<" or
// "&" in it would be taken as markup.
QLabel* rotuloAviso(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(QStringLiteral("<b>Atenção!</b> %1").arg(texto.toHtmlEscaped()), pai);
    l->setTextFormat(Qt::RichText);
    return l;
}

// Common set-up of the three lists, which are for viewing only. Sorting by title stays off, and
// for dbgDias that matters: its cell painter uses the grid row as the index of the day line in
// dmEspelho, so the rows must keep the order of the module.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    g->setDataSource(fonte);
    g->setColumns(colunas);
    return g;
}

} // namespace

// dmEspelho is a const pointer and so has to be set in the initialiser list; the data sources and
// the painter below depend on it. The rest follows a fixed order: widgets first, then the handlers
// that use them, and the employee list last.
TfrmEspelhoPontoColaborador::TfrmEspelhoPontoColaborador(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmEspelho(new TdmEspelhoPonto(sessao, this)) {
    setObjectName(QStringLiteral("frmEspelhoPontoColaborador"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Espelho Ponto dos Colaboradores"));
    resize(1180, 700);

    dtsColaboradores_ = new DataSource(dmEspelho->cdsColaborador, this);
    dtsMeses_ = new DataSource(dmEspelho->cdsMeses, this);
    dtsDias_ = new DataSource(dmEspelho->cdsDias, this);

    actPontos = ui::makeAction(this, QStringLiteral("actPontos"), QStringLiteral("Importar Pontos"),
                               QStringLiteral("Importar Pontos"), access::Tag::Nenhuma);
    actColaborador = ui::makeAction(this, QStringLiteral("actColaborador"), QStringLiteral("Importar Colaboradores"),
                                    QStringLiteral("Importar Colaboradores"), access::Tag::Nenhuma);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("Fechar a tela"),
                               QStringLiteral("Fechar a tela"), access::Tag::Nenhuma);
    actEstornar = ui::makeAction(this, QStringLiteral("actEstornar"),
                                 QStringLiteral("Estornar os pontos do mês selecionado."),
                                 QStringLiteral("Estornar os pontos do mês selecionado."), access::Tag::Nenhuma);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbPrincipal"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addAction(actPontos);
    barra->addAction(actColaborador);
    barra->addAction(actFechar);

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
    pgcPadrao->setTabPosition(QTabWidget::South);

    // "Lista"
    auto* tabLista = new QWidget(pgcPadrao);
    tabLista->setObjectName(QStringLiteral("tabLista"));
    auto* vl = new QVBoxLayout(tabLista);
    ui::OpcoesBusca opcoes;
    opcoes.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(tabLista, opcoes);
    edtBuscar = busca.busca;
    // The cast gives null for any other kind of widget, and the next line uses the pointer at
    // once, so linhaBusca has to deliver a QPushButton here.
    btnLimparFiltro = qobject_cast<QPushButton*>(busca.limpar);
    btnLimparFiltro->setEnabled(false);
    dbgColaboradores = grade(tabLista, QStringLiteral("dbgColaboradores"), dtsColaboradores_,
                             {{QStringLiteral("Nome"), QStringLiteral("Nome"), 420}, {QStringLiteral("Cargo"), QStringLiteral("Cargo"), 300}});
    lblColaboradores = ui::rotulo(tabLista, QString(), QStringLiteral("lblColaboradores"));
    vl->addWidget(new QLabel(QStringLiteral("Selecione o colaborador:"), tabLista));
    vl->addLayout(busca.linha);
    vl->addWidget(dbgColaboradores, 1);
    auto* rodapeLista = new QHBoxLayout;
    rodapeLista->addWidget(rotuloAviso(tabLista, QStringLiteral("Apenas colaboradores com o PIS configurado são listados")));
    rodapeLista->addStretch(1);
    rodapeLista->addWidget(lblColaboradores);
    vl->addLayout(rodapeLista);
    pgcPadrao->addTab(tabLista, QStringLiteral("Lista"));

    // "Detalhe"
    auto* tabDetalhe = new QWidget(pgcPadrao);
    tabDetalhe->setObjectName(QStringLiteral("tabDetalhe"));
    auto* vd = new QVBoxLayout(tabDetalhe);
    lblColaborador = ui::rotulo(tabDetalhe, QString(), QStringLiteral("lblColaborador"));
    QFont negrito = lblColaborador->font();
    negrito.setBold(true);
    lblColaborador->setFont(negrito);
    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(QStringLiteral("Colaborador:"), tabDetalhe));
    linhaNome->addWidget(lblColaborador, 1);
    vd->addLayout(linhaNome);
    pgcDetalhe = new QTabWidget(tabDetalhe);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    pgcDetalhe->setTabPosition(QTabWidget::South);
    vd->addWidget(pgcDetalhe, 1);

    auto* tabMeses = new QWidget(pgcDetalhe);
    tabMeses->setObjectName(QStringLiteral("tabMeses"));
    auto* vm = new QVBoxLayout(tabMeses);
    tbMeses = new QToolBar(tabMeses);
    tbMeses->setObjectName(QStringLiteral("tbMeses"));
    tbMeses->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This action sits on the toolbar of the months tab and not on the main one, because it works
    // on the month selected in the grid below it.
    tbMeses->addAction(actEstornar);
    dbgMeses = grade(tabMeses, QStringLiteral("dbgMeses"), dtsMeses_,
                     {{QStringLiteral("calcData"), QStringLiteral("Data"), 200},
                      {QStringLiteral("icalcTotalHoras"), QStringLiteral("Total de Horas"), 120},
                      {QStringLiteral("icalcHorasExtra"), QStringLiteral("Horas Extras"), 120},
                      {QStringLiteral("icalcHorasFalta"), QStringLiteral("Horas Falta"), 120},
                      {QStringLiteral("icalcBancoHoras"), QStringLiteral("Banco de Horas do Mês"), 170}});
    lblRegistros = ui::rotulo(tabMeses, QString(), QStringLiteral("lblRegistros"));
    vm->addWidget(tbMeses);
    vm->addWidget(dbgMeses, 1);
    auto* rodapeMeses = new QHBoxLayout;
    rodapeMeses->addWidget(rotuloAviso(tabMeses, QStringLiteral("Apenas meses configurado são listados")));
    rodapeMeses->addStretch(1);
    rodapeMeses->addWidget(lblRegistros);
    vm->addLayout(rodapeMeses);
    pgcDetalhe->addTab(tabMeses, QStringLiteral("Meses de Trabalho"));

    auto* tabEspelho = new QWidget(pgcDetalhe);
    tabEspelho->setObjectName(QStringLiteral("tabEspelho"));
    auto* ve = new QVBoxLayout(tabEspelho);
    auto* jornada = new QLabel(QStringLiteral("Jornada realizada"), tabEspelho);
    jornada->setFont(negrito);
    dbgDias = grade(tabEspelho, QStringLiteral("dbgDias"), dtsDias_,
                    {{QStringLiteral("calcDia"), QStringLiteral("Dia"), 60},
                     {QStringLiteral("calcSemana"), QStringLiteral("Semana"), 110},
                     {QStringLiteral("calcEntrada1"), QStringLiteral("Entrada"), 90},
                     {QStringLiteral("calcSaida1"), QStringLiteral("Saida"), 90},
                     {QStringLiteral("calcEntrada2"), QStringLiteral("Entrada"), 90},
                     {QStringLiteral("calcSaida2"), QStringLiteral("Saida"), 90},
                     {QStringLiteral("calcHorasTrabalhadas"), QStringLiteral("Horas Trabalhadas"), 125},
                     {QStringLiteral("calcHorasRefeicao"), QStringLiteral("Horas Refeição"), 110},
                     {QStringLiteral("HorasExtras"), QStringLiteral("Horas Extras"), 100},
                     {QStringLiteral("HorasFalta"), QStringLiteral("Horas Falta"), 100}});
    // The colours are converted once here and captured by value, since the painter runs again
    // whenever cells are drawn, long after the constructor has returned.
    const QColor verde = utils::corParaQColor(HexParaCor(QStringLiteral("33FF99")));
    const QColor vermelho = utils::corParaQColor(HexParaCor(QStringLiteral("FA7883")));
    // The meal break green within lunch ± tolerance, red outside, on days with a worked time; a day
    // whose clock times go backwards is not computed and its worked-hours cell says so in red.
    pintaCelulas(dbgDias, [this, verde, vermelho](const QModelIndex& i) -> QColor {
        // A row without a day line gives null and keeps the default colour.
        const DiaPonto* d = dmEspelho->dia(i.row());
        if (!d) return {};
        // Columns are counted from 0 in the setColumns list above: 6 is "Horas Trabalhadas" and 7
        // is "Horas Refeição". Inserting or moving a column there means changing these numbers
        // too, or the wrong cells are coloured. A day without worked time gets no colour on its
        // meal break.
        if (i.column() == 7 && d->trabalhadas)
            return refeicaoNaTolerancia(*d, dmEspelho->jornadaDoDia(i.row()), dmEspelho->tolerancia()) ? verde : vermelho;
        if (i.column() == 6 && d->foraDeOrdem) return vermelho;
        return {};
    });
    btnEnviarEmail = ui::botao(tabEspelho, QStringLiteral("&Enviar Por Email"), QStringLiteral("btnEnviarEmail"));
    btnImprimir = ui::botao(tabEspelho, QStringLiteral("&Imprimir"), QStringLiteral("btnImprimir"));
    btnAtualizarRegistro = ui::botao(tabEspelho, QStringLiteral("&Atualizar Registro"), QStringLiteral("btnAtualizarRegistro"));
    btnTolerancia = ui::botao(tabEspelho, QStringLiteral("&Tolerância Horas Extra/Falta"), QStringLiteral("btnTolerancia"));
    btnEnviarEmail->setEnabled(false);
    btnImprimir->setEnabled(false);
    ve->addWidget(jornada);
    ve->addWidget(dbgDias, 1);
    ve->addLayout(ui::linhaBotoes({btnEnviarEmail, btnImprimir}, {btnAtualizarRegistro, btnTolerancia}));
    pgcDetalhe->addTab(tabEspelho, QStringLiteral("Espelho"));
    pgcPadrao->addTab(tabDetalhe, QStringLiteral("Detalhe"));

    auto* v = new QVBoxLayout(this);
    // As the layout's menu bar, the toolbar is placed along the top edge, outside the margins that
    // surround the tabs.
    v->setMenuBar(barra);
    v->addWidget(pgcPadrao, 1);

    ClientDataSet* cdsColaborador = dmEspelho->cdsColaborador;
    // Gives 0 while the dataset is closed. The dataset pointer is captured by value because the
    // copies kept by the two connections below are used after this constructor's locals are gone.
    auto contaColaboradores = [this, cdsColaborador] {
        lblColaboradores->setText(QStringLiteral("Colaboradores: %1    ").arg(cdsColaborador->active() ? cdsColaborador->recordCount() : 0));
    };
    connect(cdsColaborador, &ClientDataSet::scrolled, this, contaColaboradores);
    connect(cdsColaborador, &ClientDataSet::dataReset, this, contaColaboradores);
    // The clear button follows the raw text and the filter follows the trimmed text: three spaces
    // enable the button, so they can be cleared, but leave the list unfiltered. The predicate
    // holds its own copy of texto, since the dataset calls it after this handler has ended.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this, cdsColaborador](const QString& t) {
        btnLimparFiltro->setEnabled(!t.isEmpty());
        const QString texto = t.trimmed();
        cdsColaborador->setFilterPredicate([texto](ClientDataSet& ds) {
            return data::contemTexto(ds.fieldByName(QStringLiteral("Nome")).asString(), texto);
        });
        cdsColaborador->setFiltered(!texto.isEmpty());
    });
    // The last accepted index is passed as the tab to go back to, because by the time the change
    // is reported the widget already shows the new one.
    ui::aoMudarAba(pgcPadrao, [this](int i) { trocaAba(pgcPadrao, abaPadrao_, i); });
    ui::aoMudarAba(pgcDetalhe, [this](int i) { trocaAba(pgcDetalhe, abaDetalhe_, i); });
    // A double click just selects the next tab. The loading and any refusal then happen in
    // trocaAba, exactly as when the user clicks the tab.
    ui::aoDuploCliqueRegistro(dbgColaboradores, access::Tag::Nenhuma, [this] { pgcPadrao->setCurrentIndex(1); });
    ui::aoDuploCliqueRegistro(dbgMeses, access::Tag::Nenhuma, [this] { pgcDetalhe->setCurrentIndex(1); });
    ui::aoDuploCliqueRegistro(dbgDias, access::Tag::Nenhuma, [this] { AtualizarRegistro(); });
    ui::aoClicar(btnAtualizarRegistro, access::Tag::Nenhuma, [this] { AtualizarRegistro(); });
    ui::aoClicar(btnTolerancia, access::Tag::Nenhuma, [this] { AlterarTolerancia(); });
    ui::aoAcionar(actEstornar, [this] { EstornarMes(); });
    access::escreve({btnAtualizarRegistro, btnTolerancia, actEstornar, actPontos, actColaborador});
    ui::aoAcionar(actFechar, [this] { reject(); });
    ui::aoAcionar(actPontos, [this] {
        // The permission asked for is the one of the command "actImportPontos", so this button
        // opens the import under the same rule as that command.
        if (!ui::podeAbrirComando(QStringLiteral("actImportPontos"), sessao_)) return;
        ui::executa([this] {
            std::unique_ptr<TfrmImportarHorarios> f(new TfrmImportarHorarios(sessao_, this));
            ui::execModal(f.get());
            f.reset();
            // Months need reading again only while "Detalhe" is showing; from "Lista",
            // MostraDetalhe reads them when the tab is next entered. Going back to the months tab
            // keeps day lines worked out before the import off the screen, and entering "Espelho"
            // again rebuilds them.
            if (pgcPadrao->currentIndex() == 1) {
                dmEspelho->abreDetalhe();
                lblRegistros->setText(QStringLiteral("Registros Importados: %1    ").arg(dmEspelho->cdsMeses->recordCount()));
                pgcDetalhe->setCurrentIndex(0);
            }
        });
    });
    ui::aoAcionar(actColaborador, [this] {
        if (!ui::podeAbrirComando(QStringLiteral("actImportCol"), sessao_)) return;
        ui::executa([this] {
            std::unique_ptr<TfrmImportarColaboradores> f(new TfrmImportarColaboradores(sessao_, this));
            ui::execModal(f.get());
            f.reset();
            // The import can give employees a clock code, which decides who is listed, so the list
            // is read again. The user is taken back to "Lista" because the detail still shown
            // belongs to the earlier reading.
            dmEspelho->abreColaboradores();
            pgcPadrao->setCurrentIndex(0);
        });
    });

    // The first load comes after the connections, and the direct call sets the count label without
    // relying on which signals the load sends out.
    ui::executa([this, contaColaboradores] {
        dmEspelho->abreColaboradores();
        contaColaboradores();
    });
    pgcPadrao->setCurrentIndex(0);
}

// Accepts or undoes a tab change that the widget has already made. Only index 1 of either tab
// widget needs data; going back to index 0 is accepted as it is. With an empty employee list, a
// click on "Detalhe" arrives as de 0 and para 1, MostraDetalhe returns false, the widget is set
// back to 0 and abaPadrao_ stays 0.
void TfrmEspelhoPontoColaborador::trocaAba(QTabWidget* abas, int de, int para) {
    if (trocando_ || de == para) return;
    bool ok = true;
    if (abas == pgcPadrao && para == 1) ok = MostraDetalhe();
    if (abas == pgcDetalhe && para == 1) ok = MostraEspelho();
    // Setting the index back makes the widget report one more change. While the flag is up, that
    // nested call returns at its first line and leaves the remembered tabs alone.
    trocando_ = true;
    if (!ok) abas->setCurrentIndex(de);
    else if (abas == pgcPadrao) abaPadrao_ = para;
    else abaDetalhe_ = para;
    trocando_ = false;
}

// Loads the months of the employee under the cursor and heads the page with the name. Returns
// false with no employee to show or when the load fails, which makes trocaAba return to "Lista".
bool TfrmEspelhoPontoColaborador::MostraDetalhe() {
    ClientDataSet* cds = dmEspelho->cdsColaborador;
    if (!cds->active() || cds->isEmpty()) return false;
    const bool ok = ui::executa(
        [this, cds] {
            dmEspelho->abreDetalhe();
            // Left to itself a QLabel guesses whether its text is markup; plain text shows a name
            // exactly as it is stored.
            lblColaborador->setTextFormat(Qt::PlainText);
            lblColaborador->setText(cds->fieldByName(QStringLiteral("Nome")).asString());
            lblRegistros->setText(QStringLiteral("Registros Importados: %1    ").arg(dmEspelho->cdsMeses->recordCount()));
        },
        ui::Ampulheta::Sim);
    if (ok) {
        // A newly shown employee starts at the months. Since trocaAba ignores changes while
        // trocando_ is set, abaDetalhe_ has to be reset by hand: left at 1, the next click on
        // "Espelho" would arrive with de and para both 1 and return before working out the days of
        // this employee.
        trocando_ = true;
        pgcDetalhe->setCurrentIndex(0);
        abaDetalhe_ = 0;
        trocando_ = false;
    }
    return ok;
}

// The day lines are built afresh on each entry to the tab, so they follow the month then selected.
// Without months there is nothing to build and the change is refused.
bool TfrmEspelhoPontoColaborador::MostraEspelho() {
    if (dmEspelho->cdsMeses->isEmpty()) return false;
    return ui::executa([this] { dmEspelho->montaDias(); });
}

// Puts the cursor back after the day lines were rebuilt. Record numbers start at 1, and a number
// outside the new list is ignored: 31 against 30 lines leaves the cursor where it is. The repaint
// is asked for because the cell colours come from the day lines and the tolerance, not from the
// cell text.
void TfrmEspelhoPontoColaborador::voltaAoDia(int recNo) {
    ClientDataSet* dias = dmEspelho->cdsDias;
    if (recNo > 0 && recNo <= dias->recordCount()) dias->setRecNo(recNo);
    dbgDias->viewport()->update();
}

// Opens the punch editor for the day under the cursor. The result of the window is not looked at:
// punches and days are read again however it was closed.
void TfrmEspelhoPontoColaborador::AtualizarRegistro() {
    ClientDataSet* dias = dmEspelho->cdsDias;
    if (!dias->active() || dias->isEmpty()) return;
    // Kept before anything else, as montaDias rebuilds the dataset and its cursor with it.
    const int recNo = dias->recNo();
    // The editor parses this text as dd/MM/yyyy, so calcDia has to supply day and month: "05/03"
    // with Ano 2024 gives "05/03/2024".
    const QString dia = QStringLiteral("%1/%2").arg(dias->fieldByName(QStringLiteral("calcDia")).asString())
                            .arg(dmEspelho->cdsMeses->fieldByName(QStringLiteral("Ano")).asInteger());
    ui::executa([&] {
        std::unique_ptr<TfrmAtualizaRegistroPonto> f(new TfrmAtualizaRegistroPonto(
            sessao_, this, dmEspelho->cdsColaborador->fieldByName(QStringLiteral("Nome")).asString(), dia, dmEspelho->colaboradorAtual()));
        ui::execModal(f.get());
        f.reset();
        // The order matters: the day lines are worked out from the punches, so these are read
        // first, and the cursor can be placed only once the lines exist.
        dmEspelho->relePontos();
        dmEspelho->montaDias();
        voltaAoDia(recNo);
    });
}

// Opens the tolerance editor, then rebuilds everything on display, since the hours and colours
// depend on the tolerance.
void TfrmEspelhoPontoColaborador::AlterarTolerancia() {
    const int recNo = dmEspelho->cdsDias->recNo();
    // Reopening the employee list loses the current row. The ID taken here finds the employee
    // again before the punches are read, so that the page goes on showing the same person.
    const int colaborador = dmEspelho->colaboradorAtual();
    ui::executa([&] {
        std::unique_ptr<TfrmLimiteHoras> f(new TfrmLimiteHoras(sessao_, this));
        ui::execModal(f.get());
        f.reset();
        dmEspelho->abreColaboradores();
        dmEspelho->cdsColaborador->locate(QStringLiteral("ColaboradorID"), colaborador);
        dmEspelho->relePontos();
        dmEspelho->montaDias();
        voltaAoDia(recNo);
    });
}

// Deletes the punches of the selected month after a question. False covers three outcomes: no
// month listed, the question declined, or the reversal failed.
bool TfrmEspelhoPontoColaborador::EstornarMes() {
    if (dmEspelho->cdsMeses->isEmpty()) return false;
    if (!ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Deseja mesmo estornar os pontos do mês selecionado?"),
                            ui::Icon::Information, false))
        return false;
    const bool ok = ui::executa([this] { dmEspelho->estornaMesAtual(); }, ui::Ampulheta::Sim);
    // Done after a failure as well: the count comes from the dataset as it now stands, so the
    // label agrees with the grid either way.
    lblRegistros->setText(QStringLiteral("Registros Importados: %1    ").arg(dmEspelho->cdsMeses->recordCount()));
    return ok;
}

} // namespace talvane
