/*
 * Gathers a selection of occurrence types, employees, period and options, and turns it into a
 * printed report or an Excel workbook. The data module loads the two lists, whose ticks are read
 * as id lists when a report is asked for. btnOKClick checks them and calls the static gera of the
 * chosen grouping, which queries, builds the document and shows the preview. Groupings 0 to 2 list
 * occurrences per employee, type or date; grouping 3 prints indicators, ignores the employees, and
 * is the one btnExcelClick exports. A new team reloads the employees, while a branch only filters
 * those loaded.
 */
#include "people/ocorrencias/ufrmRelatorioOcorrencias.h"

#include "people/CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/data/datasource.h"
#include "core/export/excelexport.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "core/utils/marcas.h"
#include "people/consultasRelatorios.h"
#include "people/ocorrencias/udmRelatorioOcorrencias.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using people::AgrupamentoOcorrencias;

namespace {

const QString kTitulo = QStringLiteral("Relatório de Ocorrências");

} // namespace

// ---- the reports -------------------------------------------------------------------------------

TfrmRelatorioOcorrenciasBase::Resultado TfrmRelatorioOcorrenciasBase::gera(Sessao& sessao, QWidget* AOwner, int IndexAgrup,
                                                                          bool cbData, const QDate& dtpDe,
                                                                          const QDate& dtpAte, const QList<int>& ListaO,
                                                                          const QList<int>& ListaC, int IndexExibir,
                                                                          int IndexOrdem) {
    // The result is marked gerado only after the document has been built. When no row matches, the
    // user gets a message and the caller receives the result with that mark never set here.
    Resultado r;
    people::SelecaoOcorrencias s;
    // A true cbData means "no period". The dates are passed along all the same, and semPeriodo
    // tells the query side not to use them.
    s.semPeriodo = cbData;
    s.de = dtpDe;
    s.ate = dtpAte;
    s.tipos = ListaO;
    s.colaboradores = ListaC;
    s.exibir = IndexExibir;
    s.ordem = IndexOrdem;
    // The index is limited to 0..2 before the cast, so the enum gets no value outside the three
    // groupings: 3 becomes 2 and -1 becomes 0.
    const auto agrupamento = AgrupamentoOcorrencias(qBound(0, IndexAgrup, 2));
    ui::executa([&] {
        std::vector<people::LinhaRelatorio> linhas;
        {
            // The block limits the wait cursor to the query, so the message below appears with the
            // normal cursor.
            ui::WaitCursor espera;
            linhas = people::linhasRelatorio(sessao, agrupamento, s);
        }
        if (linhas.empty()) {
            ui::showInfo(people::textoSemRegistros(), QStringLiteral("Atenção"));
            return;
        }
        // The logo is fetched only once there are rows to print.
        const QImage logo = LogotipoOuVazio(sessao);
        {
            ui::WaitCursor espera;
            r.documento = people::relatorioOcorrencias(agrupamento, linhas, logo);
        }
        // Set before the preview opens, so the result says that a document exists, whatever the
        // user then does with it.
        r.gerado = true;
        report::showPreview(r.documento, AOwner, kTitulo);
    });
    return r;
}

TfrmRelatorioOcorrenciaIndicadores::Resultado TfrmRelatorioOcorrenciaIndicadores::gera(Sessao& sessao, QWidget* AOwner,
                                                                                      const QDate& dtpDe,
                                                                                      const QDate& dtpAte,
                                                                                      const QList<int>& ListaO,
                                                                                      bool Excel, bool ignorarData) {
    // Employees, display option and order are not filled in, so they keep the defaults of
    // SelecaoOcorrencias. There is no message for an empty result either: zero rows still go on to
    // the workbook or the document.
    Resultado r;
    people::SelecaoOcorrencias s;
    s.semPeriodo = ignorarData;
    s.de = dtpDe;
    s.ate = dtpAte;
    s.tipos = ListaO;
    ui::executa([&] {
        std::vector<people::Indicador> linhas;
        {
            ui::WaitCursor espera;
            linhas = people::indicadores(sessao, s);
        }
        // The rows the workbook is written from.
        const auto cdsIndicadores = TdmRelatorioOcorrencias::tabelaIndicadores(linhas);
        // The Excel branch ends here without building a document, and gerado takes whatever the
        // export returns.
        if (Excel) {
            // The columns are matched to the table by field name. The table is owned by this
            // lambda and is released when it ends.
            r.gerado = ExportarGridParaExcel({{QStringLiteral("Qtd"), QStringLiteral("Qtd")},
                                              {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                                              {QStringLiteral("Mes"), QStringLiteral("Mes")},
                                              {QStringLiteral("Ano"), QStringLiteral("Ano")}},
                                             cdsIndicadores.get());
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao);
        {
            ui::WaitCursor espera;
            r.documento = people::relatorioIndicadores(linhas, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, kTitulo);
    });
    return r;
}

// ---- launcher ------------------------------------------------------------------------------------

TfrmRelatorioOcorrencias::TfrmRelatorioOcorrencias(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioOcorrencias"));
    setWindowTitle(kTitulo);
    resize(760, 720);

    // The two datasets belong to the module; cdsTipo and cdsColaborador are only shortcuts to
    // them.
    dm_ = new TdmRelatorioOcorrencias(sessao_, this);
    cdsTipo = dm_->cdsTipo;
    cdsColaborador = dm_->cdsColaborador;

    auto* layout = new QVBoxLayout(this);
    // Grouping.
    auto* gbAgrup = ui::grupo(this, QStringLiteral("Tipo de Agrupamento"), QStringLiteral("gbAgrupamento"));
    auto* la = new QHBoxLayout(gbAgrup);
    rgAgrupamento = new QButtonGroup(this);
    rgAgrupamento->setObjectName(QStringLiteral("rgAgrupamento"));
    // The button ids 0 to 3 follow the order of the texts. btnOKClick picks the report by this id,
    // and mudouAgrupamento and btnExcelClick test for 3, so reordering the texts means changing
    // those as well.
    int i = 0;
    for (const QString& t : {QStringLiteral("Colaborador"), QStringLiteral("Tipo de Ocorrência"),
                             QStringLiteral("Data da Ocorrência"), QStringLiteral("Indicadores")}) {
        auto* rb = new QRadioButton(t, gbAgrup);
        rb->setObjectName(QStringLiteral("rbAgrupamento%1").arg(i));
        rgAgrupamento->addButton(rb, i++);
        la->addWidget(rb);
    }
    // No handler is connected yet, which is why the constructor calls mudouAgrupamento itself at
    // the end.
    rgAgrupamento->button(0)->setChecked(true);
    layout->addWidget(gbAgrup);

    cbData = new QCheckBox(QStringLiteral("Sem Periodo de Data"), this);
    cbData->setObjectName(QStringLiteral("cbData"));
    layout->addWidget(cbData);
    gbPeriodo = ui::grupo(this, QStringLiteral("Periodo de Data"), QStringLiteral("gbPeriodo"));
    auto* lp = new QHBoxLayout(gbPeriodo);
    dtpDe = new ui::SeletorData(gbPeriodo);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte = new ui::SeletorData(gbPeriodo);
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit* d : {dtpDe, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    const QDate hoje = QDate::currentDate();
    dtpDe->setDate(hoje);
    // The period starts as today and the 30 days after it: opened on 01/06, it shows 01/06 to
    // 01/07.
    dtpAte->setDate(hoje.addDays(30));
    lp->addWidget(new QLabel(QStringLiteral("Data Inicio"), gbPeriodo));
    lp->addWidget(dtpDe);
    lp->addWidget(new QLabel(QStringLiteral("Data Término"), gbPeriodo));
    lp->addWidget(dtpAte);
    lp->addStretch(1);
    layout->addWidget(gbPeriodo);

    // Fills a group box with a tick grid and its two buttons, for types and employees alike. The
    // grid comes back through the reference parameter, so the call sets grdTipo or grdColaborador,
    // and the prefix keeps the object names of the two lists apart.
    auto listaComBotoes = [this](QGroupBox* gb, ui::DBGrid*& grade, ClientDataSet* ds, const QString& campo,
                                 const QString& titulo, const char* prefixo, std::function<void(bool)> tudo) {
        auto* l = new QVBoxLayout(gb);
        grade = new ui::DBGrid(gb);
        grade->setObjectName(QStringLiteral("grd") + QString::fromLatin1(prefixo));
        grade->setReadOnly(true);
        grade->setSortOnTitleClick(false);
        grade->setDataSource(new DataSource(ds, this));
        grade->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado"), 80},
                           {campo, titulo, 300}});
        grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        l->addWidget(grade, 1);
        auto* todos = ui::botao(gb, QStringLiteral("Selecionar Todos"), QStringLiteral("btnTodos") + QString::fromLatin1(prefixo));
        auto* nenhum = ui::botao(gb, QStringLiteral("Remover Seleção"), QStringLiteral("btnNenhum") + QString::fromLatin1(prefixo));
        l->addLayout(ui::linhaBotoes({todos, nenhum}, {}));
        // Ticks of the report's selection, kept nowhere.
        ui::aoClicar(todos, access::Tag::Nenhuma, [tudo] { tudo(true); });
        // tudo is copied into the handlers because the parameter is gone by the time a button is
        // clicked.
        ui::aoClicar(nenhum, access::Tag::Nenhuma, [tudo] { tudo(false); });
        // The clicked index is not used: alterna receives the dataset alone, so a click in either
        // column has the same effect.
        ui::aoClicarItem(grade, access::Tag::Nenhuma, [this, ds](const QModelIndex&) { alterna(ds); });
    };
    auto* meio = new QHBoxLayout;
    auto* gbTipos = ui::grupo(this, QStringLiteral("Categoria Tipo de Ocorrência"), QStringLiteral("gbTipos"));
    listaComBotoes(gbTipos, grdTipo, cdsTipo, QStringLiteral("Tipo"), QStringLiteral("Tipo"), "Tipo",
                   [this](bool m) { Seleciona_TiraSelecao_Tudo(m); });
    meio->addWidget(gbTipos, 1);
    gbColaboradores = ui::grupo(this, QStringLiteral("Colaboradores com Ocorrências"), QStringLiteral("gbColaboradores"));
    listaComBotoes(gbColaboradores, grdColaborador, cdsColaborador, QStringLiteral("Nome"), QStringLiteral("Nome"),
                   "Colaborador", [this](bool m) { Seleciona_TiraSelecao_Tudo_Colaborador(m); });
    cbEquipe = new QComboBox(gbColaboradores);
    cbEquipe->setObjectName(QStringLiteral("cbEquipe"));
    cbFilial = new QComboBox(gbColaboradores);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    // The teams' and branches' names are data: a long one does not widen the window.
    for (QComboBox* c : {cbEquipe, cbFilial}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
    }
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Equipe:"), gbColaboradores));
    filtros->addWidget(cbEquipe, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Filial:"), gbColaboradores));
    filtros->addWidget(cbFilial, 1);
    // The cast holds because listaComBotoes gave this box a QVBoxLayout, so this has to come after
    // that call. Position 0 puts the filters above the grid.
    static_cast<QVBoxLayout*>(gbColaboradores->layout())->insertLayout(0, filtros);
    meio->addWidget(gbColaboradores, 1);
    layout->addLayout(meio, 1);

    auto* baixo = new QHBoxLayout;
    // Builds a box of radio buttons and returns box and group through the references. The ids
    // follow the order of the texts and the first one starts checked.
    auto radios = [this](QGroupBox*& gb, QButtonGroup*& rg, const QString& titulo, const char* nome,
                         const QStringList& textos) {
        gb = ui::grupo(this, titulo, QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(gb);
        rg = new QButtonGroup(this);
        for (int k = 0; k < textos.size(); ++k) {
            auto* rb = new QRadioButton(textos[k], gb);
            rb->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(k));
            rg->addButton(rb, k);
            l->addWidget(rb);
        }
        rg->button(0)->setChecked(true);
    };
    radios(gbOrdem, rgOrdem, QStringLiteral("Ordenar Data da Ocorrência"), "gbOrdem",
           {QStringLiteral("Data Crescente"), QStringLiteral("Data Decrescente")});
    // The checked id goes into the selection unchanged as exibir: 0 for both kinds, 1 for
    // validated only, 2 for not validated only. The order of the texts is thus part of the query.
    radios(gbExibir, rgExibir, QStringLiteral("Opções de Exibição"), "gbExibir",
           {QStringLiteral("Exibir Ocorrências Validadas e Não Validadas"), QStringLiteral("Exibir Apenas Ocorrências Validadas"),
            QStringLiteral("Exibir Apenas Não Ocorrências Validadas")});
    baixo->addWidget(gbOrdem);
    baixo->addWidget(gbExibir, 1);
    layout->addLayout(baixo);

    btnOK = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnOK"));
    btnExcel = ui::botao(this, QStringLiteral("Gerar Excel"), QStringLiteral("btnExcel"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    layout->addLayout(ui::linhaBotoes({btnOK, btnExcel, btnFechar}));

    ui::aoClicar(btnOK, access::Tag::Nenhuma, [this] { btnOKClick(); });
    // The report's data as a workbook: a read, free like the printout.
    ui::aoClicar(btnExcel, access::Tag::Nenhuma, [this] { btnExcelClick(); });
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { close(); });
    ui::aoEscolher(rgAgrupamento, access::Tag::Nenhuma, [this](int) { mudouAgrupamento(); });
    connect(cbData, &QCheckBox::toggled, this, [this] { mudouSemPeriodo(); });  // view only
    // Keeps the start from passing the end: with an end of 10/06, a start of 15/06 moves the end
    // to 15/06. The flag makes the handlers ignore dates set by code.
    ui::aoTerminarData(dtpDe, [this](const QDate& d) {
        if (ajustando_) return;
        QScopedValueRollback<bool> g(ajustando_, true);
        if (d > dtpAte->date()) dtpAte->setDate(d);
    });
    ui::aoTerminarData(dtpAte, [this](const QDate& d) {
        if (ajustando_) return;
        QScopedValueRollback<bool> g(ajustando_, true);
        // In the other direction, an end before the start drags the start back to the same day.
        if (d < dtpDe->date()) dtpDe->setDate(d);
    });
    ui::aoMudarIndice(cbEquipe, [this] { filtraColaboradores(); });
    ui::aoMudarIndice(cbFilial, [this] { filtraColaboradores(); });

    // The combos fill with their signals blocked, so the filter handlers connected just above stay
    // quiet and the employees are loaded once, by the last call. Its 0 means no team and agrees
    // with the combo's first entry.
    ui::executa([this] {
        ui::WaitCursor espera;
        CarregaTipos();
        CarregaEquipes();
        CarregaFiliais();
        CarregaColaboradores(0);
    });
    // Brings the visible parts in line with grouping 0, which was checked before its handler
    // existed.
    mudouAgrupamento();
}

void TfrmRelatorioOcorrencias::CarregaTipos() { dm_->carregaTipos(); }

void TfrmRelatorioOcorrencias::CarregaEquipes() {
    // The index handler is already connected, and the first item added to an empty combo changes
    // the index. Without the blocker the refill could run filtraColaboradores halfway through.
    QSignalBlocker b(cbEquipe);
    cbEquipe->clear();
    // The prompt carries 0, which filtraColaboradores passes on as "no team".
    cbEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
    for (const people::Opcao& e : people::equipesComMembros(sessao_)) cbEquipe->addItem(e.nome, e.id.toInt());
}

void TfrmRelatorioOcorrencias::CarregaFiliais() {
    QSignalBlocker b(cbFilial);
    cbFilial->clear();
    // As with the teams, the prompt's 0 stands for no branch.
    cbFilial->addItem(QStringLiteral("Selecione uma Filial"), 0);
    for (const people::Opcao& f : people::filiaisDaEmpresa(sessao_)) cbFilial->addItem(f.nome, f.id.toInt());
}

void TfrmRelatorioOcorrencias::CarregaColaboradores(int EquipeID) {
    dm_->carregaColaboradores(EquipeID);
    // Recorded after the load, so a load that throws leaves the old value and the next filter
    // change tries again. Zero and negative ids are both stored as 0, so that "no team" compares
    // equal to the combo's value.
    equipeCarregada_ = EquipeID > 0 ? EquipeID : 0;
}

void TfrmRelatorioOcorrencias::filtraColaboradores() {
    ui::executa([this] {
        const int equipe = cbEquipe->currentData().toInt();
        const int filial = cbFilial->currentData().toInt();
        // The team is part of the load, so the employees are read again only when it differs from
        // the one loaded: going from team 0 to 4 reloads, and then changing just the branch does
        // not.
        if (equipe != equipeCarregada_) CarregaColaboradores(equipe);
        // Applied on every call, also after a reload, so that newly read employees obey the branch
        // still chosen in the combo.
        dm_->filtraFilial(filial);
    });
}

void TfrmRelatorioOcorrencias::alterna(ClientDataSet* ds) {
    ui::executa([ds] { utils::alternaMarca(ds); });
}

void TfrmRelatorioOcorrencias::Seleciona_TiraSelecao_Tudo(bool marcar) {
    ui::executa([&] { utils::marcaTodas(cdsTipo, marcar); });
}

void TfrmRelatorioOcorrencias::Seleciona_TiraSelecao_Tudo_Colaborador(bool marcar) {
    ui::executa([&] { utils::marcaTodas(cdsColaborador, marcar); });
}

// Turns the ticks of a list into the values of its key field; an empty list means nothing is
// ticked, which the callers check for.
QList<int> TfrmRelatorioOcorrencias::selecionados(ClientDataSet* ds, const QString& chave) const {
    return utils::chavesMarcadas(ds, chave);
}

// Grouping 3 uses neither employees nor order nor display option, so their boxes are hidden, and
// the Excel button takes part only there. Hidden controls keep their state for when the user
// switches back.
void TfrmRelatorioOcorrencias::mudouAgrupamento() {
    const bool indicadores = rgAgrupamento->checkedId() == 3;
    gbExibir->setVisible(!indicadores);
    gbColaboradores->setVisible(!indicadores);
    gbOrdem->setVisible(!indicadores);
    btnExcel->setVisible(indicadores);
}

void TfrmRelatorioOcorrencias::mudouSemPeriodo() {
    // The height is read before the box is hidden or shown, and the window then changes by that
    // amount so the lists keep their size. With a box of 70, a window of 720 shrinks to 650 and
    // returns to 720 when the tick is removed.
    const int altura = gbPeriodo->height();
    gbPeriodo->setVisible(!cbData->isChecked());
    resize(width(), cbData->isChecked() ? height() - altura : height() + altura);
}

// Collects only the period, display option and order. The types and employees stay empty here,
// because the callers read them separately, check them first and pass them to gera as lists.
people::SelecaoOcorrencias TfrmRelatorioOcorrencias::selecao() const {
    people::SelecaoOcorrencias s;
    s.semPeriodo = cbData->isChecked();
    s.de = dtpDe->date();
    s.ate = dtpAte->date();
    s.exibir = rgExibir->checkedId();
    s.ordem = rgOrdem->checkedId();
    return s;
}

void TfrmRelatorioOcorrencias::btnOKClick() {
    const QList<int> tipos = selecionados(cdsTipo, QStringLiteral("ColaboradorOcorrenciaTipoID"));
    if (tipos.isEmpty()) {
        ui::showInfo(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."), QStringLiteral("Atenção"));
        return;
    }
    const int agrup = rgAgrupamento->checkedId();
    const QList<int> colaboradores = selecionados(cdsColaborador, QStringLiteral("ColaboradorID"));
    // The indicators take no employees, and their list is hidden in that grouping, so an empty one
    // is accepted there.
    if (colaboradores.isEmpty() && agrup != 3) {
        ui::showInfo(QStringLiteral("Necessário selecionar ao menos um Colaborador."), QStringLiteral("Atenção"));
        return;
    }
    const people::SelecaoOcorrencias s = selecao();
    // The cases are the button ids given in the constructor, and agrup is also passed on as the
    // grouping index.
    switch (agrup) {
    case 0:
        TfrmRelatorioOcorrenciasSelecionadas::gera(sessao_, this, agrup, s.semPeriodo, s.de, s.ate, tipos, colaboradores,
                                                   s.exibir, s.ordem);
        break;
    case 1:
        TfrmRelatorioOcorrenciasSelecionadasOcorrencia::gera(sessao_, this, agrup, s.semPeriodo, s.de, s.ate, tipos,
                                                             colaboradores, s.exibir, s.ordem);
        break;
    case 2:
        TfrmRelatorioOcorrenciasData::gera(sessao_, this, agrup, s.semPeriodo, s.de, s.ate, tipos, colaboradores, s.exibir,
                                           s.ordem);
        break;
    // Reached with id 3: the indicators, with Excel false for a printed document. Employees, order
    // and display option are not handed over.
    default:
        TfrmRelatorioOcorrenciaIndicadores::gera(sessao_, this, s.de, s.ate, tipos, false, s.semPeriodo);
        break;
    }
}

void TfrmRelatorioOcorrencias::btnExcelClick() {
    const QList<int> tipos = selecionados(cdsTipo, QStringLiteral("ColaboradorOcorrenciaTipoID"));
    if (tipos.isEmpty()) {
        ui::showInfo(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."), QStringLiteral("Atenção"));
        return;
    }
    // Only the indicators have a workbook. The button is hidden in the other groupings, and this
    // test keeps the export to grouping 3 even if the method is called in another way.
    if (rgAgrupamento->checkedId() != 3) return;
    const people::SelecaoOcorrencias s = selecao();
    // The same report as in btnOKClick, with Excel true so that gera exports the rows instead of
    // opening a preview.
    TfrmRelatorioOcorrenciaIndicadores::gera(sessao_, this, s.de, s.ate, tipos, true, s.semPeriodo);
}

} // namespace talvane
