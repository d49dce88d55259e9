/*
 * Builds selection windows for protective-equipment and uniform papers, and the report window that
 * the delivery selection hands over to. Apart from the expiry window, which works from option
 * groups and dates, the selection windows load rows into in-memory datasets while constructed and
 * let a double click mark them. Gerar then reads the marks or options, has a leave:: function lay
 * out the document, stores it in a member and opens the preview. Dataset filters narrow the grids
 * and also limit what a loop sees, so loops meant for the whole list lift the filter first and put
 * it back afterwards.
 */
#include "leave/ufrmRelatoriosEPI.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;


namespace {

// Column holding the mark in the employee, PPE and uniform item lists. The name is not passed to
// leave::alternaMarca or leave::marcados, and the uniform window spells it out again in its
// read-only field list, so it cannot be changed here alone.
const QString kMarca = QStringLiteral("icalcSelecionado");

void atencao(const QString& texto) { ui::messages().show(QStringLiteral("Atenção"), texto, ui::Icon::Information); }

QLabel* cabecalho(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Names containing the text, case ignored; empty text: every row.
void filtraNome(ClientDataSet* ds, const QString& texto) {
    // Trimming makes a search of blanks count as empty. For example " ana " becomes "ana" and
    // keeps both "Mariana" and "ANA PAULA".
    const QString alvo = texto.trimmed();
    // Switched off before the emptiness test, so a cleared search leaves through the return below
    // with the whole list showing. The predicate of the previous search stays set but is not
    // applied.
    ds->setFiltered(false);
    if (alvo.isEmpty()) return;
    // The text is captured by value because the dataset keeps the predicate after this function
    // has returned.
    ds->setFilterPredicate([alvo](ClientDataSet& d) { return d.fieldByName(QStringLiteral("Nome")).asString().contains(alvo, Qt::CaseInsensitive); });
    ds->setFiltered(true);
}

// The active employees of the company, by name, each with a mark.
void encheAtivos(ClientDataSet* ds, Sessao& s) {
    // The query has to give the id in column 0 and the name in column 1. They are copied by
    // position into the ColaboradorID, Nome and mark columns that listaAtivos declares.
    data::SqlQuery q = leave::consulta(s, leave::consultas::colaboradoresEmpregados(), {{QStringLiteral("EmpresaID"), s.EmpresaID}});
    ds->disableControls();
    for (; !q.eof(); q.next()) leave::adicionaLinha(ds, {q.value(0), q.value(1), false});
    // Goes back to the top before the controls are enabled, so the grid wakes up on the first
    // employee rather than on the last one added.
    ds->first();
    ds->enableControls();
}

// Shared by the search lines here so that their clear button has the same caption and object name.
ui::OpcoesBusca opcoesBusca() {
    ui::OpcoesBusca o;
    o.textoLimpar = QStringLiteral("Limpar");
    o.nomeLimpar = QStringLiteral("btnLimpar");
    return o;
}

// The declarations' list of active employees to mark: the name search above
// it, the count under it; a double click runs `alterna`.
struct ListaAtivos {
    ClientDataSet* dados;
    ui::LinhaBusca busca;
    ui::DBGrid* grade;
    QLabel* total;
    std::function<void()> conta;   // writes the count under the grid
};

// Creates the dataset, search line, grid and count label and wires them together, but neither lays
// them out nor loads rows. The caller places the widgets, fills `dados` with encheAtivos and then
// calls `conta`, as the label stays blank until the first count.
ListaAtivos listaAtivos(QWidget* janela, const QString& rotuloBusca, int larguraNome, std::function<void()> alterna) {
    ListaAtivos l;
    l.dados = leave::listaMemoria(janela, QStringLiteral("cdsColaborador"),
                                  {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                   {QStringLiteral("Nome"), FieldType::String},
                                   {kMarca, FieldType::Boolean}});
    l.busca = ui::linhaBusca(janela, opcoesBusca());
    l.busca.rotulo->setText(rotuloBusca);
    l.grade = leave::gradeMarcavel(janela, QStringLiteral("dbgColaborador"), l.dados);
    l.grade->setColumns({{kMarca, QStringLiteral("Selecionado"), 90}, {QStringLiteral("Nome"), QStringLiteral("Nome"), larguraNome}});
    l.total = ui::rotulo(janela, QString(), QStringLiteral("lblTotal"));
    // Captures the two pointers by value, not the local struct. The copy held by the search
    // connection therefore goes on working after this function and the caller's ListaAtivos are
    // gone.
    l.conta = [dados = l.dados, total = l.total] {
        total->setText(QStringLiteral("Total de %1 Colaborador(es)   ").arg(dados->recordCount()));
    };
    // The window is the context object, so the connection ends with it. The count is written after
    // the filter has been changed, so the label follows the search.
    QObject::connect(l.busca.busca, &QLineEdit::textChanged, janela, [dados = l.dados, conta = l.conta](const QString& t) {
        ui::executa([&] { filtraNome(dados, t); });
        conta();
    });
    ui::aoDuploCliqueRegistro(l.grade, 0, std::move(alterna));
    return l;
}

// Turns the ids from leave::marcados into plain integers. Order and duplicates are kept, and a
// value that is not a number becomes 0.
QList<int> inteiros(const QList<QVariant>& v) {
    QList<int> out;
    for (const QVariant& x : v) out.append(x.toInt());
    return out;
}

} // namespace

// ---- PPE delivery: selection ------------------------------------------------------------

TfrmRelatorioEntregaEPISeleciona::TfrmRelatorioEntregaEPISeleciona(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEntregaEPISeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Entrega de EPI"));
    resize(980, 600);
    // The column order is a contract with the loading code further down, which adds rows by
    // position as id, name, mark and count. The last column caches how many PPE rows are marked
    // for the employee, and AlternaEPI keeps it up to date.
    cdsColaborador = leave::listaMemoria(this, QStringLiteral("cdsColaborador"),
                                         {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                          {QStringLiteral("Nome"), FieldType::String},
                                          {kMarca, FieldType::Boolean},
                                          {QStringLiteral("icalcQtdSelecionado"), FieldType::Integer}});
    // Holds the deliveries of the whole company, tied to the employee list by ColaboradorID. The
    // grid shows one employee's share through the filter set in filtraEPI.
    cdsEPI = leave::listaMemoria(this, QStringLiteral("cdsEPI"),
                                 {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                  {QStringLiteral("EstoqueItemID"), FieldType::Integer},
                                  {QStringLiteral("Titulo"), FieldType::String},
                                  {QStringLiteral("CodigoEPI"), FieldType::String},
                                  {QStringLiteral("Qtd"), FieldType::Integer},
                                  {QStringLiteral("DataHora"), FieldType::Date},
                                  {kMarca, FieldType::Boolean}});

    auto busca = ui::linhaBusca(this, opcoesBusca());
    busca.rotulo->setText(QStringLiteral("Buscar Colaborador:"));
    edtBuscar = busca.busca;
    // The cast gives null if the search line's clear control is not a QPushButton, so the handler
    // below depends on ui::linhaBusca creating one.
    btnLimpar = qobject_cast<QPushButton*>(busca.limpar);
    dbgColaborador = leave::gradeMarcavel(this, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setColumns({{kMarca, QStringLiteral("Selecionado?"), 90},
                                {QStringLiteral("Nome"), QStringLiteral("Colaborador"), 300},
                                {QStringLiteral("icalcQtdSelecionado"), QStringLiteral("Qtd. EPI Selecionado"), 140}});
    dbgEPI = leave::gradeMarcavel(this, QStringLiteral("dbgEPI"), cdsEPI);
    dbgEPI->setColumns({{kMarca, QStringLiteral("Selecionado?"), 90},
                        {QStringLiteral("Qtd"), QStringLiteral("Qtd. Entregue"), 100},
                        {QStringLiteral("CodigoEPI"), QStringLiteral("Código"), 90},
                        {QStringLiteral("Titulo"), QStringLiteral("Título"), 260}});
    lblTotalColaborador = ui::rotulo(this, QString(), QStringLiteral("lblTotalColaborador"));
    lblTotalEPI = ui::rotulo(this, QString(), QStringLiteral("lblTotalEPI"));
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* grades = new QHBoxLayout;
    auto* esq = new QVBoxLayout;
    esq->addWidget(dbgColaborador, 1);
    esq->addWidget(lblTotalColaborador, 0, Qt::AlignRight);
    auto* dir = new QVBoxLayout;
    dir->addWidget(dbgEPI, 1);
    dir->addWidget(lblTotalEPI, 0, Qt::AlignRight);
    grades->addLayout(esq, 1);
    grades->addLayout(dir, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("Utilize um Duplo Clique para Selecionar / Remover Seleção dos Colaboradores e EPI's")));
    raiz->addLayout(busca.linha);
    raiz->addLayout(grades, 1);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // The search narrows the employee list alone. The PPE list follows through the `scrolled`
    // connection when the current employee changes.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        ui::executa([&] { filtraNome(cdsColaborador, t); });
        totalColaboradores();
    });
    // This handler just returns the focus to the search box, ready for the next name. It does not
    // clear the text itself.
    ui::aoClicar(btnLimpar, 0, [this] { edtBuscar->setFocus(); });
    // Makes the two grids work as master and detail: moving to another employee rebuilds the PPE
    // filter for that person.
    connect(cdsColaborador, &ClientDataSet::scrolled, this, [this] { filtraEPI(); });
    ui::aoDuploCliqueRegistro(dbgColaborador, 0, [this] { AlternaColaborador(); });
    ui::aoDuploCliqueRegistro(dbgEPI, 0, [this] { AlternaEPI(); });
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    // Both lists are read once, when the window is created. Later moves between employees change
    // only the filter, so PPE marks made for one person are still there on coming back to them.
    ui::executa(
        [this] {
            cdsEPI->disableControls();
            // The values follow the column order of cdsEPI, ending with an unset mark.
            for (const leave::EntregaEPI& e : leave::entregasEPI(sessao_, sessao_.EmpresaID, false))
                leave::adicionaLinha(cdsEPI, {e.ColaboradorID, e.EstoqueItemID, e.Titulo, e.CodigoEPI, e.Qtd, e.DataHora, false});
            cdsEPI->enableControls();
            cdsColaborador->disableControls();
            // Each employee starts unmarked and with zero PPE rows selected, which agrees with the
            // unset marks loaded above.
            for (const leave::ColaboradorEPI& p : leave::colaboradoresComEPI(sessao_, sessao_.EmpresaID))
                leave::adicionaLinha(cdsColaborador, {p.ColaboradorID, p.Nome, false, 0});
            cdsColaborador->first();
            cdsColaborador->enableControls();
        },
        ui::Ampulheta::Sim);
    // Sets both labels and the PPE filter explicitly once loading has ended, so the first display
    // does not depend on a `scrolled` signal having arrived during the load.
    totalColaboradores();
    filtraEPI();
}

void TfrmRelatorioEntregaEPISeleciona::totalColaboradores() {
    lblTotalColaborador->setText(QStringLiteral("Total de %1 colaborador(es)  ").arg(cdsColaborador->recordCount()));
}

void TfrmRelatorioEntregaEPISeleciona::filtraEPI() {
    // An empty employee list gives -1, an id meant to match no delivery, so the PPE grid is
    // emptied instead of keeping the rows of the previous person.
    const int pessoa = cdsColaborador->isEmpty() ? -1 : cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    // Ids below 1 become -1 as well. For example 0 turns into -1, so deliveries whose own id reads
    // as 0 do not appear under such a row, while 17 stays 17.
    const int alvo = pessoa < 1 ? -1 : pessoa;
    cdsEPI->setFiltered(false);
    // The predicate holds a fixed id and does not follow the current employee by itself. That is
    // why this method has to run again after each move.
    cdsEPI->setFilterPredicate([alvo](ClientDataSet& d) { return d.fieldByName(QStringLiteral("ColaboradorID")).asInteger() == alvo; });
    cdsEPI->setFiltered(true);
    lblTotalEPI->setText(QStringLiteral("Total de %1 EPI  ").arg(cdsEPI->recordCount()));
}

// Toggles the mark of the current employee and leaves their PPE rows alone. Gerar needs both
// marks: the person's and at least one on that person's PPE.
void TfrmRelatorioEntregaEPISeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

void TfrmRelatorioEntregaEPISeleciona::AlternaEPI() {
    ui::executa([this] {
        // An employee without visible PPE rows has nothing to toggle, and the count on their row
        // is left unchanged.
        if (cdsEPI->isEmpty()) return;
        leave::alternaMarca(cdsEPI);
        // The marked rows of this employee: the PPE list shows only theirs.
        int n = 0;
        // The recount moves the cursor, so the position is saved and restored. It stays valid
        // because toggling a mark does not change ColaboradorID, the one field this filter looks
        // at.
        const int atual = cdsEPI->recNo();
        cdsEPI->disableControls();
        // Counts the marks afresh instead of adding or subtracting one, so the figure cannot drift
        // from the marks. With three rows marked and one just toggled off, the result is 2.
        for (cdsEPI->first(); !cdsEPI->eof(); cdsEPI->next())
            if (cdsEPI->fieldByName(kMarca).asBoolean()) ++n;
        cdsEPI->setRecNo(atual);
        cdsEPI->enableControls();
        // The count belongs on the current employee's row, because the PPE filter is tied to that
        // same row. The field is written between edit and post so that the change is stored in the
        // dataset.
        cdsColaborador->edit();
        cdsColaborador->fieldByName(QStringLiteral("icalcQtdSelecionado")).setValue(n);
        cdsColaborador->post();
    });
}

bool TfrmRelatorioEntregaEPISeleciona::Gerar() {
    // Clearing the box fires its textChanged handler, which lifts the name filter, so employees
    // marked under an earlier search are back in the list before the marks are read. If the box
    // was already empty no signal comes, but then no name filter is on either.
    edtBuscar->clear();
    bool gerado = false;
    ui::executa([&] {
        const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
        if (pessoas.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar ao menos um colaborador."));
            return;
        }
        // The marked PPE rows of the marked employees, over the whole list.
        const QSet<int> quais(pessoas.begin(), pessoas.end());
        // The member keeps its pairs between runs, so it is emptied first. Otherwise items
        // unmarked since the last report would still be printed.
        ListaEPISelecionado.clear();
        const bool filtrado = cdsEPI->filtered();
        cdsEPI->disableControls();
        // The filter shows the PPE of the current employee alone. Without lifting it, the loop
        // would miss items marked for the other selected people.
        cdsEPI->setFiltered(false);
        for (cdsEPI->first(); !cdsEPI->eof(); cdsEPI->next()) {
            const int pessoa = cdsEPI->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
            // Both marks are needed. If employee 7 is marked and 9 is not, marked PPE of 9 is
            // skipped. The pair names person and item rather than a delivery, so two marked
            // deliveries of item 40 to employee 7 give the same pair (7, 40).
            if (cdsEPI->fieldByName(kMarca).asBoolean() && quais.contains(pessoa))
                ListaEPISelecionado.insert({pessoa, cdsEPI->fieldByName(QStringLiteral("EstoqueItemID")).asInteger()});
        }
        // Puts the filter state back before the controls wake up, so the grid does not show the
        // whole company's deliveries.
        cdsEPI->setFiltered(filtrado);
        cdsEPI->enableControls();
        // The loop left the cursor at the end, so the filter and the count label are set again for
        // the current employee.
        filtraEPI();
        // Reached when people are marked but none of their PPE is. Returning here leaves `ultimo`
        // with the previous document.
        if (ListaEPISelecionado.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar algum EPI no(s) colaborador(es) selecionado(s)."));
            return;
        }
        QStringList lista;
        for (int p : pessoas) lista << QString::number(p);
        // The constructor does all the work, so the outcome can be read from the object straight
        // away. The document is copied to `ultimo` before the object is deleted.
        auto* rel = new TfrmRelatorioEntregaEPI(sessao_, this, lista, ListaEPISelecionado);
        gerado = rel->gerado;
        ultimo = rel->documento;
        delete rel;
    });
    // Still false when the selection was incomplete or the report window stopped early.
    return gerado;
}

// Lays out and previews the report while being constructed. The creator reads `gerado` and
// `documento` afterwards and needs no further call.
TfrmRelatorioEntregaEPI::TfrmRelatorioEntregaEPI(Sessao& sessao, QWidget* owner, const QStringList& ListaColaboradores,
                                                 const leave::ParesEPI& ListaEPISelecionado)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEntregaEPI"));
    const QImage logo = LogotipoOuVazio(sessao_);
    const QList<leave::EntregaEPI> entregas = leave::entregasEPI(sessao_, sessao_.EmpresaID, true);
    QList<int> ids;
    // Ids arrive as text and are turned back into numbers. Text that is not a number would become
    // 0.
    for (const QString& s : ListaColaboradores) ids << s.toInt();
    QList<leave::ColaboradorEPI> pessoas;
    // If the employees cannot be read, the constructor ends here, before `gerado` is set and with
    // no preview opened.
    if (!ui::executa([&] { pessoas = leave::colaboradoresAtivos(sessao_, sessao_.EmpresaID, ids); })) return;
    const QString DataHoje = fmt::date(talvane::dataHoraServidor(sessao_).date());
    // `entregas` covers the company's deliveries, not just the chosen ones. The marked pairs go
    // along with them so that the layout can tell which items were selected.
    documento = leave::relatorioEntregaEPI(leave::empresaRelatorio(sessao_, sessao_.EmpresaID).NomeFantasia, pessoas, entregas,
                                           ListaEPISelecionado, logo, DataHoje);
    gerado = true;
    // The preview is given the owner and not this window, because the selection window deletes
    // this object as soon as the constructor has returned.
    report::showPreview(documento, owner, QStringLiteral("Relatório de Entrega de EPI"), QStringLiteral("rvpjComprovanteEPI"));
}

// ---- PPE expiry -------------------------------------------------------------------------

TfrmRelatorioVencimentoEPISeleciona::TfrmRelatorioVencimentoEPISeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoEPISeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Vencimento de EPI"));
    // Builds a titled box of radio buttons and stores the new group in the member passed by
    // reference. Button ids are list positions, so the order of the captions must match the
    // Vencidas, IraoVencer, Item and Listagem values compared below. Box and group share one
    // object name, so a lookup by name also needs the type.
    auto grupoOpcoes = [this](const QString& titulo, const QString& nome, QButtonGroup*& grupo, const QStringList& itens) {
        auto* gb = ui::grupo(this, titulo, nome);
        auto* l = new QVBoxLayout(gb);
        grupo = new QButtonGroup(this);
        grupo->setObjectName(nome);
        for (int i = 0; i < itens.size(); ++i) ui::opcao(grupo, l, itens[i], nome + QString::number(i), i);
        // Needs at least one caption, since button(0) would otherwise be null. The signals are
        // connected later, so this first choice triggers nothing, and the constructor calls
        // aplicaEscolhas itself at the end.
        grupo->button(0)->setChecked(true);
        return gb;
    };
    auto* gbTipo = grupoOpcoes(QStringLiteral("Tipo:"), QStringLiteral("rdgTipo"), rdgTipo,
                               {QStringLiteral("EPI Vencidas"), QStringLiteral("EPI que irão Vencer")});
    auto* gbAgrupamento = grupoOpcoes(QStringLiteral("Agrupamento:"), QStringLiteral("rdgAgrupamento"), rdgAgrupamento,
                                      {QStringLiteral("Item"), QStringLiteral("Listagem")});
    // The position of each caption is passed on as the sort order of the list report: 0 for the
    // item name, 1 for the last delivery date, 2 for the employee name.
    gbOrdenacao = grupoOpcoes(QStringLiteral("Ordenação:"), QStringLiteral("rdgOrdenacao"), rdgOrdenacao,
                              {QStringLiteral("Nome do Item"), QStringLiteral("Data Última Entrega"), QStringLiteral("Nome do Colaborador")});
    gbPeriodo = ui::grupo(this, QStringLiteral("Período de Vencimento"), QStringLiteral("gbPeriodo"));
    dtpInicio = new ui::SeletorData(gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(gbPeriodo);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(new QLabel(QStringLiteral("Início:"), gbPeriodo));
    lp->addWidget(dtpInicio);
    lp->addWidget(new QLabel(QStringLiteral("Término:"), gbPeriodo));
    lp->addWidget(dtpTermino);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gbTipo);
    opcoes->addWidget(gbAgrupamento);
    opcoes->addWidget(gbOrdenacao);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(opcoes);
    raiz->addWidget(gbPeriodo);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // The server's clock decides what today is, not the workstation's. The local date below is
    // used to fill the pickers only if the server gave no valid date.
    ui::executa([this] { DataHoje = talvane::dataHoraServidor(sessao_); });
    const QDate hoje = DataHoje.isValid() ? DataHoje.date() : QDate::currentDate();
    // Both dates are set before the handlers are connected, so the initial values cause no
    // correction or message. With today at 10 March, the period runs to 9 April.
    dtpInicio->setDate(hoje);
    dtpTermino->setDate(hoje.addDays(30));
    connect(dtpInicio, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        const QDate hoje = DataHoje.date();
        if (d < hoje) {
            // Setting the date re-enters this handler with today's date. That inner call passes
            // the minimum test and moves the end date if necessary, so the outer call has only the
            // message left to show.
            dtpInicio->setDate(hoje);
            atencao(QStringLiteral("A data mínima possível de início é %1.").arg(fmt::date(hoje)));
            return;
        }
        // Keeps the start from passing the end: with an end of 10 May, choosing 20 May as start
        // moves the end to 20 May as well.
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    connect(dtpTermino, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // An end before the start is pulled up to the start without a message. The signal this
        // causes finds equal dates and stops.
        if (d < dtpInicio->date()) dtpTermino->setDate(dtpInicio->date());
    });
    connect(rdgTipo, &QButtonGroup::idToggled, this, [this](int id, bool ligado) {
        // A change of choice reports two toggles, the button going off and the one going on.
        // Acting on the second alone applies the change once.
        if (!ligado) return;
        // Choosing expired items puts the sort order back to the item name. Choosing upcoming ones
        // keeps the current order.
        if (id == Vencidas) rdgOrdenacao->button(0)->setChecked(true);
        aplicaEscolhas();
    });
    connect(rdgAgrupamento, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
        if (ligado) aplicaEscolhas();
    });
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    aplicaEscolhas();
}

void TfrmRelatorioVencimentoEPISeleciona::aplicaEscolhas() {
    // The period is offered just for items that are still to expire, and the sort order just for
    // the list layout, the only one that receives it in Gerar.
    gbPeriodo->setVisible(rdgTipo->checkedId() == IraoVencer);
    gbOrdenacao->setEnabled(rdgAgrupamento->checkedId() == Listagem);
}

bool TfrmRelatorioVencimentoEPISeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            const QImage logo = LogotipoOuVazio(sessao_);
            const int tipo = rdgTipo->checkedId();
            const QDate hoje = talvane::dataHoraServidor(sessao_).date();
            // The period dates are passed for both types, even while their box is hidden, and
            // `tipo` goes with them so that the selection knows which case applies.
            const QList<leave::VencimentoEPI> linhas = leave::selecionaVencimentos(
                leave::ultimasEntregasEPI(sessao_, sessao_.EmpresaID, hoje), tipo, dtpInicio->date(), dtpTermino->date());
            // Set before the emptiness test, so an empty result is reported as 0. `relatorio` and
            // `documento` still hold the previous run in that case.
            totalLinhas = int(linhas.size());
            if (linhas.isEmpty()) {
                atencao(tipo == Vencidas ? QStringLiteral("Não há EPI vencidas.")
                                         : QStringLiteral("Não há EPI com vencimento no período de data selecionado."));
                return;
            }
            // Read again for the generation stamp. As the start-date handler uses the same member,
            // its earliest allowed date also moves on if the window has stayed open past midnight.
            DataHoje = talvane::dataHoraServidor(sessao_);
            GeradoEm = leave::textoGeradoEm(DataHoje);
            // `relatorio` records which layout was run and is also the name given to the preview.
            if (rdgAgrupamento->checkedId() == Item) {
                relatorio = QStringLiteral("rvpVencimentoEPI_Item");
                documento = leave::relatorioVencimentoEPIItem(linhas, logo, GeradoEm, tipo);
            } else {
                relatorio = QStringLiteral("rvpVencimentoEPI_Lista");
                documento = leave::relatorioVencimentoEPILista(linhas, logo, GeradoEm, tipo, rdgOrdenacao->checkedId());
            }
            // Set before the preview opens, so the result says that a document was laid out and
            // not how the preview ended.
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Relatório de Vencimento de EPI"), relatorio);
        },
        ui::Ampulheta::Sim);
    return gerado;
}

// ---- PPE receipt ------------------------------------------------------------------------

TfrmRelComprovanteEntregaEPISeleciona::TfrmRelComprovanteEntregaEPISeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelComprovanteEntregaEPISeleciona"));
    setWindowTitle(QStringLiteral("Comprovante de Entrega de EPI"));
    resize(560, 560);
    // The struct is local, but the dataset, grid and label it points to were created with this
    // window as parent. Taking the pointers into members is enough to keep using them.
    const ListaAtivos ativos = listaAtivos(this, QStringLiteral("Procurar por nome:"), 380, [this] { AlternaColaborador(); });
    cdsColaborador = ativos.dados;
    const ui::LinhaBusca& busca = ativos.busca;
    edtBuscar = busca.busca;
    dbgColaborador = ativos.grade;
    lblTotal = ativos.total;
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Declaração"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("COMPROVANTE DE ENTREGA DE EPI (Equipamento de Proteção Individual)")));
    raiz->addLayout(busca.linha);
    raiz->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores Admitidos:"), this));
    raiz->addWidget(dbgColaborador, 1);
    raiz->addWidget(lblTotal, 0, Qt::AlignRight);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    // Filling the list does not touch the search box, so the count has to be written by hand right
    // after it.
    ui::executa([this] { encheAtivos(cdsColaborador, sessao_); }, ui::Ampulheta::Sim);
    ativos.conta();
}

void TfrmRelComprovanteEntregaEPISeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

bool TfrmRelComprovanteEntregaEPISeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            // Reads the marks again on every run. When there are none, the method returns false
            // and `documento` keeps the last receipt.
            const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
            if (pessoas.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Colaborador."));
                return;
            }
            documento = leave::relatorioComprovanteEPI(leave::empresaRelatorio(sessao_, sessao_.EmpresaID),
                                                       leave::colaboradoresDeclaracao(sessao_, sessao_.EmpresaID, pessoas),
                                                       leave::logotipoSilencioso(sessao_, sessao_.EmpresaID));
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Comprovante de Entrega de EPI"), QStringLiteral("rvpComprovanteEPI"));
        },
        ui::Ampulheta::Sim);
    return gerado;
}

// ---- uniform declaration ----------------------------------------------------------------

TfrmRelComprovanteEntregaUniformeSeleciona::TfrmRelComprovanteEntregaUniformeSeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelComprovanteEntregaUniformeSeleciona"));
    setWindowTitle(QStringLiteral("Comprovante de Recebimento e Uso de Uniforme"));
    resize(1040, 600);
    const ListaAtivos ativos = listaAtivos(this, QStringLiteral("Procurar:"), 300, [this] { AlternaColaborador(); });
    cdsColaborador = ativos.dados;
    // Rows are added by position in this order. CategoriaID may be null for an item without a
    // category, which the filter relies on, and icalcQtd is the quantity to print, starting at 1.
    cdsItem = leave::listaMemoria(this, QStringLiteral("cdsItem"),
                                  {{QStringLiteral("EstoqueItemID"), FieldType::Integer},
                                   {QStringLiteral("Titulo"), FieldType::String},
                                   {QStringLiteral("Unidade"), FieldType::String},
                                   {QStringLiteral("EPI"), FieldType::Boolean},
                                   {QStringLiteral("CategoriaID"), FieldType::Integer},
                                   {kMarca, FieldType::Boolean},
                                   {QStringLiteral("icalcQtd"), FieldType::Integer}});
    const ui::LinhaBusca& busca = ativos.busca;
    edtBuscar = busca.busca;
    dbgColaborador = ativos.grade;
    lblTotal = ativos.total;

    cbxCategoria = new QComboBox(this);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    chkRemoverEPI = new QCheckBox(QStringLiteral("Remover EPI da Listagem"), this);
    chkRemoverEPI->setObjectName(QStringLiteral("chkRemoverEPI"));
    edtProcurarItem = new QLineEdit(this);
    edtProcurarItem->setObjectName(QStringLiteral("edtProcurarItem"));
    lblCategoria = cabecalho(this, QStringLiteral("Todas"));
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    lblTotalItens = ui::rotulo(this, QString(), QStringLiteral("lblTotalItens"));
    dbgItem = leave::gradeMarcavel(this, QStringLiteral("dbgItem"), cdsItem);
    // The quantity is typed straight into this grid, so it is made editable and works by cell
    // instead of by whole row. The read-only flags set after loading keep the other fields from
    // being changed this way.
    dbgItem->setReadOnly(false);
    dbgItem->setRowSelect(false);
    dbgItem->dataModel()->setEditable(true);
    dbgItem->setColumns({{kMarca, QStringLiteral("Selecionado"), 90},
                         {QStringLiteral("icalcQtd"), QStringLiteral("Qtd Entrega"), 90},
                         {QStringLiteral("Titulo"), QStringLiteral("Título"), 260},
                         {QStringLiteral("Unidade"), QStringLiteral("Unidade"), 70},
                         {QStringLiteral("EPI"), QStringLiteral("EPI"), 40}});
    // Rows come from the item list only.
    cdsItem->beforeInsert = [this](ClientDataSet&) {
        // An unset property reads as false, so inserting is refused by default and allowed only
        // while the constructor fills the list. Without this, the editable grid could add blank
        // items.
        if (!cdsItem->property("enchendo").toBool()) throw data::Abort();
    };
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Declaração"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* esq = new QVBoxLayout;
    esq->addLayout(busca.linha);
    esq->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores Admitidos:"), this));
    esq->addWidget(dbgColaborador, 1);
    esq->addWidget(lblTotal, 0, Qt::AlignRight);
    auto* dir = new QVBoxLayout;
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Categoria:"), this));
    filtros->addWidget(cbxCategoria, 1);
    filtros->addWidget(chkRemoverEPI);
    dir->addLayout(filtros);
    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
    procura->addWidget(edtProcurarItem, 1);
    dir->addLayout(procura);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Lista de itens da Categoria:"), this));
    titulo->addWidget(lblCategoria);
    titulo->addStretch(1);
    dir->addLayout(titulo);
    dir->addWidget(dbgItem, 1);
    dir->addWidget(lblTotalItens, 0, Qt::AlignRight);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esq, 1);
    corpo->addLayout(dir, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("DECLARAÇÃO DE USO E RECEBIMENTO DE UNIFORME PROFISSIONAL")));
    raiz->addLayout(corpo, 1);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // A double click on the quantity opens its editor; anywhere else on the
    // row it toggles the mark. (The view reports the double click before it
    // opens the editor, so the command path has nothing typed to commit yet.)
    ui::aoDuploClique(dbgItem, 0, [this](const QModelIndex& i) {
        const data::Field* f = dbgItem->fieldAt(i.column());
        // A column with no field behind it gives null and falls through to the toggle, like any
        // column other than the quantity.
        if (f && f->fieldName() == QStringLiteral("icalcQtd")) return;
        AlternaItem();
    });
    connect(cbxCategoria, &QComboBox::currentIndexChanged, this, [this] { FiltraItens(); });
    // The caption turns bold while PPE is being left out, as a reminder that the list is
    // shortened.
    connect(chkRemoverEPI, &QCheckBox::toggled, this, [this](bool ligado) {
        QFont f = chkRemoverEPI->font();
        f.setBold(ligado);
        chkRemoverEPI->setFont(f);
        FiltraItens();
    });
    connect(edtProcurarItem, &QLineEdit::textChanged, this, [this] { FiltraItens(); });
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa(
        [this] {
            encheAtivos(cdsColaborador, sessao_);
            data::SqlQuery q = leave::consulta(sessao_, leave::consultas::itensEstoqueComCategoria(),
                                               {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
            // Has to be true before the first row is added, or beforeInsert would abort the load.
            // It goes back to false once the rows are in.
            cdsItem->setProperty("enchendo", true);
            cdsItem->disableControls();
            // The category is passed on as it came, so a null stays null and the item can be found
            // under "Sem Categoria".
            for (; !q.eof(); q.next())
                leave::adicionaLinha(cdsItem, {q.value(0), q.value(1), q.value(2), q.value(3).toBool(), q.value(4), false, 1});
            cdsItem->first();
            cdsItem->enableControls();
            cdsItem->setProperty("enchendo", false);
            // Only the quantity is typed in the grid.
            for (const char* campo : {"EstoqueItemID", "Titulo", "Unidade", "EPI", "CategoriaID", "icalcSelecionado"})
                cdsItem->fieldByName(QString::fromLatin1(campo)).readOnly = true;
            // Adding the first entry to an empty combo box changes its current index and would run
            // FiltraItens halfway through the load. The signals are held back and the filter is
            // applied once at the end.
            cbxCategoria->blockSignals(true);
            // The entries carry the codes FiltraItens decodes: -1 for no category filter, 0 for
            // items without a category, and otherwise the category's id.
            cbxCategoria->addItem(QStringLiteral("Todas Categorias"), -1);
            cbxCategoria->addItem(QStringLiteral("Sem Categoria"), 0);
            data::SqlQuery cat = leave::consulta(sessao_, leave::consultas::categoriasEstoqueComItens(),
                                                 {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
            for (; !cat.eof(); cat.next()) cbxCategoria->addItem(cat.value(1).toString(), cat.value(0).toInt());
            cbxCategoria->setCurrentIndex(0);
            cbxCategoria->blockSignals(false);
        },
        ui::Ampulheta::Sim);
    ativos.conta();
    FiltraItens();
}

void TfrmRelComprovanteEntregaUniformeSeleciona::FiltraItens() {
    // With no current entry the data is invalid and the filter falls back to -1, which shows items
    // of every category.
    const int categoria = cbxCategoria->currentData().isValid() ? cbxCategoria->currentData().toInt() : -1;
    const bool semEPI = chkRemoverEPI->isChecked();
    const QString texto = edtProcurarItem->text().trimmed();
    lblCategoria->setText(categoria == -1 ? QStringLiteral("Todas") : categoria == 0 ? QStringLiteral("Sem Categoria") : cbxCategoria->currentText());
    ui::executa([&] {
        // Comes before the filter is touched, so that an edit still open on the current item is
        // dealt with while that row is current.
        cdsItem->checkBrowseMode();
        // The current item stays current while the filter still shows it.
        const QVariant atual = cdsItem->isEmpty() ? QVariant() : cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).value();
        cdsItem->setFiltered(false);
        // The tests are combined, so an item must pass all of them. Code 0 keeps rows with a null
        // category, code 5 keeps category 5 alone, and -1 skips both category tests. The values
        // are captured by copy because the predicate stays in use after this method ends.
        cdsItem->setFilterPredicate([categoria, semEPI, texto](ClientDataSet& d) {
            const data::Field& cat = d.fieldByName(QStringLiteral("CategoriaID"));
            if (categoria == 0 && !cat.isNull()) return false;
            if (categoria > 0 && cat.asInteger() != categoria) return false;
            if (semEPI && d.fieldByName(QStringLiteral("EPI")).asBoolean()) return false;
            return texto.isEmpty() || d.fieldByName(QStringLiteral("Titulo")).asString().contains(texto, Qt::CaseInsensitive);
        });
        cdsItem->setFiltered(true);
        // If the item was filtered out, locate fails and the first visible row becomes current. If
        // the list was empty before, there is no item to look for and the cursor is left alone.
        if (!atual.isNull() && !cdsItem->locate(QStringLiteral("EstoqueItemID"), atual)) cdsItem->first();
    });
    lblTotalItens->setText(QStringLiteral("Total de %1 itens  ").arg(cdsItem->recordCount()));
}

// Activation changes are reported both on gaining and on losing the focus, and the isActiveWindow
// test keeps the first case. The filter can be repeated freely, since FiltraItens stays on the
// current item while it is visible.
void TfrmRelComprovanteEntregaUniformeSeleciona::changeEvent(QEvent* event) {
    ui::TfrmBase::changeEvent(event);
    // Back in the window, the item list is filtered again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && cdsItem->active()) FiltraItens();
}

void TfrmRelComprovanteEntregaUniformeSeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

void TfrmRelComprovanteEntregaUniformeSeleciona::AlternaItem() {
    ui::executa([this] {
        // The mark is read-only so that it cannot be edited in the grid. It is unlocked just for
        // this toggle and locked again right after.
        data::Field& f = cdsItem->fieldByName(kMarca);
        f.readOnly = false;
        leave::alternaMarca(cdsItem);
        f.readOnly = true;
    });
}

bool TfrmRelComprovanteEntregaUniformeSeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            // The marked items with their quantities, over the whole list;
            // then the filter again, on the item that was current.
            cdsItem->checkBrowseMode();
            QList<leave::ItemDeclaracao> itens;
            // Remembered by id before the loop moves the cursor, because row positions differ
            // between the filtered and the full list.
            const QVariant atual = cdsItem->isEmpty() ? QVariant() : cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).value();
            const bool filtrado = cdsItem->filtered();
            cdsItem->disableControls();
            // Items marked under another category or search must be included. Marking one in
            // category 5 and then switching to category 8 still prints the first.
            cdsItem->setFiltered(false);
            // The values are collected in the field order of ItemDeclaracao: id, title, unit and
            // quantity.
            for (cdsItem->first(); !cdsItem->eof(); cdsItem->next())
                if (cdsItem->fieldByName(kMarca).asBoolean())
                    itens.append({cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger(),
                                  cdsItem->fieldByName(QStringLiteral("Titulo")).asString(),
                                  cdsItem->fieldByName(QStringLiteral("Unidade")).asString(),
                                  cdsItem->fieldByName(QStringLiteral("icalcQtd")).asInteger()});
            // The predicate set by FiltraItens is still in place, so turning filtering back on is
            // enough to restore the previous view.
            cdsItem->setFiltered(filtrado);
            // Returns to the remembered item, or to the first row when there was none or it cannot
            // be found. This happens before the controls are enabled, so the grid does not jump.
            if (atual.isNull() || !cdsItem->locate(QStringLiteral("EstoqueItemID"), atual)) cdsItem->first();
            cdsItem->enableControls();
            const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
            // Items are checked before people, so with nothing marked on either side only the
            // message about items appears.
            if (itens.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Item do estoque."));
                return;
            }
            if (pessoas.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Colaborador."));
                return;
            }
            // Reached with at least one item and one employee marked. The same item list, with its
            // quantities, is passed once for all the chosen employees.
            documento = leave::relatorioDeclaracaoUniforme(leave::empresaRelatorio(sessao_, sessao_.EmpresaID),
                                                           leave::colaboradoresDeclaracao(sessao_, sessao_.EmpresaID, pessoas), itens,
                                                           leave::logotipoSilencioso(sessao_, sessao_.EmpresaID));
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Comprovante de Recebimento e Uso de Uniforme"),
                                QStringLiteral("rvpDeclaracaoUsoRecebimentoItemEstoque"));
        },
        ui::Ampulheta::Sim);
    return gerado;
}

} // namespace talvane
