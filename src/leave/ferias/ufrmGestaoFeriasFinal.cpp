#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/dialect.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/messages.h"
#include "core/ui/utils_grade.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "leave/gradeferias.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ferias/ufrmFeriasColetivas.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "core/ui/mudanca.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

QButtonGroup* radios(QWidget* pai, QHBoxLayout* l, const QStringList& textos, const QString& nome) {
    auto* g = new QButtonGroup(pai);
    g->setObjectName(nome);
    int i = 0;
    for (const QString& t : textos) {
        auto* rb = new QRadioButton(t, pai);
        rb->setObjectName(nome + QString::number(i));
        g->addButton(rb, i++);
        l->addWidget(rb);
    }
    g->button(0)->setChecked(true);
    return g;
}

using leave::legenda;

// Suspends a grid's painting while its rows are reloaded or filtered.
struct SemPintura {
    QWidget* w;
    explicit SemPintura(QWidget* g) : w(g) { w->setUpdatesEnabled(false); }
    ~SemPintura() { w->setUpdatesEnabled(true); }
};

// One moment for every row of a load: the rules compare with the same "now"
// and the clock is read once.
struct MomentoFixo {
    TdmFerias& f;
    std::function<QDateTime()> antes;
    explicit MomentoFixo(TdmFerias& ferias) : f(ferias), antes(ferias.agora) {
        const QDateTime agora = antes();
        f.agora = [agora] { return agora; };
    }
    ~MomentoFixo() { f.agora = antes; }
};

} // namespace

QString TfrmGestaoFeriasFinal::textoEquipes(const QList<Membro>& membros, int ColaboradorID) {
    QStringList partes;
    QList<int> lideradas;
    for (const Membro& m : membros)
        if (m.Lider == ColaboradorID && !lideradas.contains(m.EquipeID)) {
            lideradas << m.EquipeID;
            partes << QStringLiteral("Líder da ") + m.Nome;
        }
    for (const Membro& m : membros)
        if (m.ColaboradorID == ColaboradorID) partes << m.Nome;
    if (partes.isEmpty()) return QStringLiteral("Sem Equipe");
    if (partes.size() == 1) return partes.front();
    const QString ultimo = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

TfrmGestaoFeriasFinal::TfrmGestaoFeriasFinal(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), ferias_(moduloFerias(sessao, this)) {
    setObjectName(QStringLiteral("frmGestaoFeriasFinal"));
    setWindowTitle(QStringLiteral("Gestão de Férias do Colaborador"));
    resize(1250, 720);
    criaDataSets();

    actConfigurarGozo = ui::makeAction(this, QStringLiteral("actConfigurarGozo"),
                                       QStringLiteral("&Configurar Gozo da Férias Selecionada"), QString(),
                                       access::Tag::Inclui);
    actExcluirGozo = ui::makeAction(this, QStringLiteral("actExcluirGozo"),
                                    QStringLiteral("Excluir Gozo de Férias Selecionado"), QString(),
                                    access::Tag::ExcluiImportaExporta);
    // Generating collective vacations writes bookings for many people: a
    // consultation level does not reach it.
    actGerarFeriasColetivas = ui::makeAction(this, QStringLiteral("actGerarFeriasColetivas"),
                                             QStringLiteral("Gerar Férias Coletivas"), QString(), access::Tag::Outra);

    auto* raiz = new QVBoxLayout(this);
    pgcGestao = new QTabWidget(this);
    pgcGestao->setObjectName(QStringLiteral("pgcGestao"));
    raiz->addWidget(pgcGestao, 1);

    // ---- first tab: the employees ----
    auto* tab1 = new QWidget(pgcGestao);
    tab1->setObjectName(QStringLiteral("tabColaboradores"));
    auto* l1 = new QVBoxLayout(tab1);
    auto* filtros = new QHBoxLayout;
    ui::OpcoesBusca ob;
    ob.nomeRotulo = QStringLiteral("lblBuscar");
    const ui::LinhaBusca busca = ui::linhaBusca(tab1, ob);
    busca.rotulo->setText(QStringLiteral("Buscar por Nome:"));
    edtBuscar = busca.busca;
    filtros->addLayout(busca.linha, 2);
    auto* gbFiltro = new QGroupBox(QStringLiteral("Filtro de Colaboradores:"), tab1);
    auto* lf = new QHBoxLayout(gbFiltro);
    rdgFiltro = radios(gbFiltro, lf, {QStringLiteral("Todos"), QStringLiteral("Férias Vencidas"), QStringLiteral("Férias a Vencer")},
                       QStringLiteral("rdgFiltro"));
    filtros->addWidget(gbFiltro);
    l1->addLayout(filtros);
    auto* linhaEquipe = new QHBoxLayout;
    linhaEquipe->addWidget(new QLabel(QStringLiteral("Filtrar Equipe:"), tab1));
    cbxEquipe = new QComboBox(tab1);
    cbxEquipe->setObjectName(QStringLiteral("cbxEquipe"));
    cbxEquipe->setMinimumWidth(260);
    linhaEquipe->addWidget(cbxEquipe);
    auto* btnLimparEquipe = ui::botao(tab1, QStringLiteral("Limpar Filtro"), QStringLiteral("btnLimparEquipe"));
    linhaEquipe->addWidget(btnLimparEquipe);
    linhaEquipe->addSpacing(30);
    // The branch choice is shown as it always was and filters nothing.
    ckSelecionarFilial = new QCheckBox(QStringLiteral("Selecionar Filial"), tab1);
    ckSelecionarFilial->setObjectName(QStringLiteral("ckSelecionarFilial"));
    cbxFilial = new QComboBox(tab1);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->setEnabled(false);
    cbxFilial->setMinimumWidth(200);
    linhaEquipe->addWidget(ckSelecionarFilial);
    linhaEquipe->addWidget(cbxFilial);
    linhaEquipe->addStretch();
    l1->addLayout(linhaEquipe);

    dbgColaborador = leave::gradeDe(tab1, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
                                {QStringLiteral("Ferias"), QStringLiteral("Total de Ferias"), 90},
                                {QStringLiteral("calcFeriasVencidas"), QStringLiteral("Vencida(s)"), 80},
                                {QStringLiteral("calcFeriasAVencer"), QStringLiteral("A Vencer"), 80},
                                {QStringLiteral("calcJaGozado"), QStringLiteral("Gozada(s)"), 80},
                                {QStringLiteral("calcProgramada"), QStringLiteral("Programada(s)"), 90},
                                {QStringLiteral("calcProgramadas"), QStringLiteral("Data(s) Programada(s)"), 170},
                                {QStringLiteral("icalcEquipe"), QStringLiteral("Equipe(s)"), 300}});
    leave::pintaCelulas(dbgColaborador, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgColaborador->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("calcFeriasVencidas")) return {};
        if (i.data(ui::DataSetTableModel::FieldValueRole).toInt() < 1) return {};
        const bool segunda =
            cdsColaborador->valueAt(i.row(), cdsColaborador->fieldByName(QStringLiteral("calc2FeriasVencida")).index()).toBool();
        return segunda ? QColor(Qt::yellow) : leave::corVencida();
    });
    l1->addWidget(dbgColaborador, 1);
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(tab1, QColor(Qt::yellow), QStringLiteral("30 dias ou menos para vencer a 2ª Férias")));
    legendas->addWidget(legenda(tab1, leave::corVencida(), QStringLiteral("Férias Vencidas")));
    legendas->addStretch();
    l1->addLayout(legendas);
    pgcGestao->addTab(tab1, QStringLiteral("Listagem de Colaboradores"));

    // ---- second tab: one employee's periods and bookings ----
    auto* tab2 = new QWidget(pgcGestao);
    tab2->setObjectName(QStringLiteral("tabGestao"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* cab = new QHBoxLayout;
    lblNome = ui::rotulo(tab2, QString(), QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 3);
    lblNome->setFont(negrito);
    cab->addWidget(lblNome, 1);
    lblVencidas = ui::rotulo(tab2, QString(), QStringLiteral("lblVencidas"));
    lblAVencer = ui::rotulo(tab2, QString(), QStringLiteral("lblAVencer"));
    lblGozadas = ui::rotulo(tab2, QString(), QStringLiteral("lblGozadas"));
    lblProgramadas = ui::rotulo(tab2, QString(), QStringLiteral("lblProgramadas"));
    for (QLabel* l : {lblVencidas, lblAVencer, lblGozadas, lblProgramadas}) cab->addWidget(l);
    l2->addLayout(cab);
    auto* gbFerias = new QGroupBox(QStringLiteral("Filtrar Férias"), tab2);
    auto* lff = new QHBoxLayout(gbFerias);
    rdgFiltrarFerias = radios(gbFerias, lff,
                              {QStringLiteral("Todas"), QStringLiteral("Vencidas"), QStringLiteral("Há vencer"), QStringLiteral("Já Gozadas")},
                              QStringLiteral("rdgFiltrarFerias"));
    lff->addStretch();
    l2->addWidget(gbFerias);
    auto* divisor = new QSplitter(Qt::Vertical, tab2);
    auto* topo = new QWidget(divisor);
    auto* lt = new QVBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    dbgFerias = leave::gradeDe(topo, QStringLiteral("dbgFerias"), cdsCF);
    dbgFerias->setColumns({{QStringLiteral("calcDataLimite"), QStringLiteral("Data Limite"), 100},
                           {QStringLiteral("calcPeriodoAquisitivo"), QStringLiteral("Período Aquisitivo Referência"), 250},
                           {QStringLiteral("DataSistema"), QStringLiteral("Gozo a Partir de"), 120},
                           {QStringLiteral("calcTotalDiasGozados"), QStringLiteral("Dias Gozados"), 110},
                           {QStringLiteral("calcSaldoFerias"), QStringLiteral("Saldo de Dias Restantes"), 160}});
    leave::pintaCelulas(dbgFerias, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgFerias->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("DataSistema")) return {};
        const int vencida = cdsCF->fieldByName(QStringLiteral("calcEstaVencida")).index();
        return cdsCF->valueAt(i.row(), vencida).toBool() ? leave::corVencida() : QColor();
    });
    lt->addWidget(dbgFerias, 1);
    lblTotalFerias = ui::rotulo(topo, QString(), QStringLiteral("lblTotalFerias"));
    lt->addWidget(lblTotalFerias);
    auto* baixo = new QWidget(divisor);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    dbgGozo = leave::gradeDe(baixo, QStringLiteral("dbgGozo"), cdsCFG);
    dbgGozo->setColumns({{QStringLiteral("DiasDescontar"), QStringLiteral("Qtd. Dias Descontar"), 130},
                         {QStringLiteral("DiasConceder"), QStringLiteral("Qtd. Dias Concender"), 130},
                         {QStringLiteral("DiasAbonoPecuniario"), QStringLiteral("Qtd. Dias Abono Pecuniário"), 175},
                         {QStringLiteral("PeriodoGozoInicio"), QStringLiteral("Período Gozo Início"), 130},
                         {QStringLiteral("PeriodoGozoFim"), QStringLiteral("Período Gozo Fim"), 120},
                         {QStringLiteral("AbonoPecuniarioInicio"), QStringLiteral("Abono Pecuniário Início"), 160},
                         {QStringLiteral("AbonoPecuniarioFim"), QStringLiteral("Abono Pecuniário Fim"), 150},
                         {QStringLiteral("DataRetorno"), QStringLiteral("Data Retorno"), 100},
                         {QStringLiteral("DataEmissao"), QStringLiteral("Data Emissão"), 100},
                         {QStringLiteral("DataPagamento"), QStringLiteral("Data Pagamento"), 100},
                         {QStringLiteral("ValorPagamento"), QStringLiteral("Valor Pagamento"), 110}});
    lb->addWidget(dbgGozo, 1);
    lb->addWidget(new QLabel(QStringLiteral("Observação das Férias Selecionada:"), baixo));
    mObsGozo = new QPlainTextEdit(baixo);
    mObsGozo->setObjectName(QStringLiteral("mObsGozo"));
    mObsGozo->setReadOnly(true);
    mObsGozo->setMaximumHeight(60);
    lb->addWidget(mObsGozo);
    l2->addWidget(divisor, 1);
    l2->addLayout(ui::linhaBotoes({ui::botao(tab2, actConfigurarGozo, QStringLiteral("btnConfigurarGozo")),
                                   ui::botao(tab2, actExcluirGozo, QStringLiteral("btnExcluirGozo"))},
                                  {ui::botao(tab2, actGerarFeriasColetivas, QStringLiteral("btnGerarFeriasColetivas"))}));
    pgcGestao->addTab(tab2, QStringLiteral("Gestão das Férias do Colaborador"));

    // ---- behaviour ----
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        SemPintura s(dbgColaborador);
        FiltraPorTexto(cdsColaborador, edtBuscar, QStringLiteral("Nome"));
    });
    ui::aoEscolher(rdgFiltro, access::Tag::Nenhuma, [this](int id) { FiltraColaboradores(id); });
    ui::aoEscolherLista(cbxEquipe, [this] {
        ui::executa([this] { CarregaColaboradores(cbxEquipe->currentData().toInt()); }, ui::Ampulheta::Sim);
    });
    ui::aoClicar(btnLimparEquipe, access::Tag::Nenhuma, [this] {
        cbxEquipe->setCurrentIndex(0);
        ui::executa([this] { CarregaColaboradores(0); }, ui::Ampulheta::Sim);
    });
    ui::aoDuploCliqueRegistro(dbgColaborador, access::Tag::Nenhuma, [this] { AbreGestao(); });
    connect(pgcGestao, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && !abrindoGestao_ && !AbreGestao()) pgcGestao->setCurrentIndex(0);
    });
    ui::aoEscolher(rdgFiltrarFerias, access::Tag::Nenhuma, [this](int id) { FiltraFerias(id); });
    ui::aoAcionar(actConfigurarGozo, [this] { ConfigurarGozo(); });
    ui::aoAcionar(actExcluirGozo, [this] { ExcluirGozo(); });
    ui::aoAcionar(actGerarFeriasColetivas, [this] { GerarFeriasColetivas(); });
}

void TfrmGestaoFeriasFinal::criaDataSets() {
    const data::Dialect& d = leave::dialeto(sessao_);
    cdsColaborador = leave::conjunto(this, sessao_, QStringLiteral("cdsColaborador"), leave::consultas::colaboradoresAtivosDaEquipe());
    cdsColaborador->setReadOnly(true);
    cdsColaborador->setFilterCaseInsensitive(true);
    // Every count comes from the vacation module's lookups, none from a query per row.
    for (const char* n : {"Ferias", "calcFeriasVencidas", "calcFeriasAVencer", "calcJaGozado", "calcProgramada", "icalcFeriasVencidas",
                          "icalcFeriasAVencer", "icalcJaGozado"})
        cdsColaborador->addCalculatedField(QString::fromLatin1(n), FieldType::Integer);
    cdsColaborador->addCalculatedField(QStringLiteral("calcProgramadas"), FieldType::String, 100);
    cdsColaborador->addCalculatedField(QStringLiteral("calc2FeriasVencida"), FieldType::Boolean);
    cdsColaborador->addCalculatedField(QStringLiteral("icalcEquipe"), FieldType::String, 300);
    cdsColaborador->onCalcFields = [this](ClientDataSet& ds) { calculaColaborador(ds); };

    cdsCF = leave::conjunto(this, sessao_, QStringLiteral("cdsCFColaborador"), leave::consultas::periodosDoColaborador(d));
    cdsCF->setReadOnly(true);
    cdsCF->addCalculatedField(QStringLiteral("calcDataLimite"), FieldType::Date);
    cdsCF->addCalculatedField(QStringLiteral("calcPeriodoAquisitivo"), FieldType::String, 60);
    cdsCF->addCalculatedField(QStringLiteral("calcFeriasInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcSaldoFerias"), FieldType::String, 20);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozadosInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozados"), FieldType::String, 20);
    cdsCF->addCalculatedField(QStringLiteral("calcEstaVencida"), FieldType::Boolean);
    cdsCF->onCalcFields = [this](ClientDataSet& ds) { calculaPeriodo(ds); };
    cdsCF->afterScroll = [this](ClientDataSet&) { periodoMudou(); };

    cdsCFG = leave::conjunto(this, sessao_, QStringLiteral("cdsCFGColaborador"), leave::consultas::gozosDoColaborador());
    cdsCFG->setUpdateTable(QStringLiteral("ColaboradorFeriasGozo"));
    cdsCFG->afterScroll = [this](ClientDataSet& ds) {
        mObsGozo->setPlainText(ds.isEmpty() ? QString() : ds.fieldByName(QStringLiteral("obs")).asString());
    };

    cdsEquipe = leave::conjunto(this, sessao_, QStringLiteral("cdsEquipe"), leave::consultas::equipesComMembros());
}

void TfrmGestaoFeriasFinal::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    pgcGestao->setCurrentIndex(0);
    edtBuscar->setFocus();
    rdgFiltro->button(0)->setChecked(true);
    ui::executa(
        [this] {
            AbreDataSetEmpresa(cdsEquipe, sessao_.EmpresaID);
            cbxEquipe->clear();
            cbxEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
            for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
                cbxEquipe->addItem(cdsEquipe->fieldByName(QStringLiteral("Nome")).asString(),
                                   cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger());
            carregaMembros();
            CarregaColaboradores(0);
        },
        ui::Ampulheta::Sim);
}

void TfrmGestaoFeriasFinal::carregaMembros() {
    membros_.clear();
    data::SqlQuery q =
        leave::consulta(sessao_, leave::consultas::membrosDasEquipes(), {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
    for (; !q.eof(); q.next())
        membros_.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
}

void TfrmGestaoFeriasFinal::CarregaColaboradores(int EquipeID) {
    SemPintura s(dbgColaborador);
    ui::WaitCursor espera;
    // Each employee's teams text, built once per load.
    equipes_.clear();
    for (const Membro& m : membros_) {
        if (!equipes_.contains(m.ColaboradorID)) equipes_.insert(m.ColaboradorID, textoEquipes(membros_, m.ColaboradorID));
        if (m.Lider > 0 && !equipes_.contains(m.Lider)) equipes_.insert(m.Lider, textoEquipes(membros_, m.Lider));
    }
    cdsColaborador->close();
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->setParam(QStringLiteral("EquipeID"), EquipeID);
    {
        MomentoFixo m(ferias_);
        cdsColaborador->open();
    }
    const int filtro = rdgFiltro->checkedId();
    if (filtro > 0) FiltraColaboradores(filtro);
    cdsColaborador->first();
}

void TfrmGestaoFeriasFinal::calculaColaborador(ClientDataSet& ds) {
    const int id = ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    const int vencidas = ferias_.retornaQtdFeriasVencidas(id);
    const int aVencer = ferias_.retornaQtdFeriasAVencer(id);
    const int gozadas = ferias_.retornaQtdFeriasGozadas(id);
    ds.fieldByName(QStringLiteral("Ferias")).setValue(ferias_.retornaQtdPeriodos(id));
    ds.fieldByName(QStringLiteral("calcFeriasVencidas")).setValue(vencidas);
    ds.fieldByName(QStringLiteral("calcFeriasAVencer")).setValue(aVencer);
    ds.fieldByName(QStringLiteral("calcJaGozado")).setValue(gozadas);
    ds.fieldByName(QStringLiteral("calcProgramada")).setValue(ferias_.retornaQtdFeriasProgramadas(id));
    ds.fieldByName(QStringLiteral("calcProgramadas")).setValue(ferias_.retornaDatasProgramadas(id).left(100));
    bool segunda = vencidas >= 2;
    if (!segunda) {
        const QDate ultima = ferias_.retornaUltimaFeriasAVencer(id);
        segunda = ultima.isValid() && DiasEntreDatas(ferias_.agora(), QDateTime(ultima, QTime(0, 0))) <= 30;
    }
    ds.fieldByName(QStringLiteral("calc2FeriasVencida")).setValue(segunda);
    ds.fieldByName(QStringLiteral("icalcEquipe")).setValue(equipes_.value(id, QStringLiteral("Sem Equipe")).left(300));
    ds.fieldByName(QStringLiteral("icalcFeriasVencidas")).setValue(vencidas);
    ds.fieldByName(QStringLiteral("icalcFeriasAVencer")).setValue(aVencer);
    ds.fieldByName(QStringLiteral("icalcJaGozado")).setValue(gozadas);
}

void TfrmGestaoFeriasFinal::FiltraColaboradores(int opcao) {
    SemPintura s(dbgColaborador);
    ui::WaitCursor espera;
    const QList<QAbstractButton*> botoes = rdgFiltro->buttons();
    for (QAbstractButton* b : botoes) b->setEnabled(false);
    // The choices come back also when the list cannot be read.
    const auto reabilita = qScopeGuard([&botoes] {
        for (QAbstractButton* b : botoes) b->setEnabled(true);
    });
    rdgFiltro->button(opcao)->setChecked(true);
    {
        QSignalBlocker bloqueia(edtBuscar);
        edtBuscar->clear();
    }
    cdsColaborador->setFiltered(false);
    cdsColaborador->setFilter(QString());
    // The stored copies follow the module's lists as they are now; a list a
    // failed read left closed is read again.
    {
        MomentoFixo m(ferias_);
        if (cdsColaborador->active()) cdsColaborador->close();
        cdsColaborador->open();
    }
    if (opcao == 1 || opcao == 2) {
        const QString campo = opcao == 1 ? QStringLiteral("icalcFeriasVencidas") : QStringLiteral("icalcFeriasAVencer");
        cdsColaborador->setFilterPredicate([campo](ClientDataSet& ds) { return ds.fieldByName(campo).asInteger() > 0; });
        cdsColaborador->setFiltered(true);
    } else {
        cdsColaborador->setFilterPredicate({});
    }
    cdsColaborador->first();
}

int TfrmGestaoFeriasFinal::colaboradorAtual() const {
    return cdsColaborador->active() && !cdsColaborador->isEmpty()
               ? cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger()
               : 0;
}

bool TfrmGestaoFeriasFinal::AbreGestao() {
    if (colaboradorAtual() <= 0) return false;
    return ui::executa([this] {
        colaboradorGestao_ = colaboradorAtual();
        lblNome->setTextFormat(Qt::PlainText);
        lblNome->setText(cdsColaborador->fieldByName(QStringLiteral("Nome")).asString());
        mostraContadores();
        // The employee's bookings, narrowed to the current period.
        recarregaGozos();
        abrePeriodos();
        rdgFiltrarFerias->button(0)->setChecked(true);
        FiltraFerias(0);
        abrindoGestao_ = true;
        pgcGestao->setCurrentIndex(1);
        abrindoGestao_ = false;
    });
}

// The header's counters, as the employee's row of the list counts them from
// the module's lists; shown again after every command that changes bookings.
void TfrmGestaoFeriasFinal::mostraContadores() {
    const int id = colaboradorGestao_;
    lblVencidas->setText(QStringLiteral("Vencidas: ") + QString::number(ferias_.retornaQtdFeriasVencidas(id)));
    lblAVencer->setText(QStringLiteral("A Vencer: ") + QString::number(ferias_.retornaQtdFeriasAVencer(id)));
    lblGozadas->setText(QStringLiteral("Já Gozadas: ") + QString::number(ferias_.retornaQtdFeriasGozadas(id)));
    lblProgramadas->setText(QStringLiteral("Programadas: ") + QString::number(ferias_.retornaQtdFeriasProgramadas(id)));
}

void TfrmGestaoFeriasFinal::abrePeriodos() {
    const int atual = cdsCF->active() && !cdsCF->isEmpty() ? cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger() : 0;
    cdsCF->close();
    cdsCF->setParam(QStringLiteral("ColaboradorID"), colaboradorGestao_);
    cdsCF->open();
    if (atual > 0) cdsCF->locate(QStringLiteral("ColaboradorFeriasID"), atual);
    periodoMudou();
}

void TfrmGestaoFeriasFinal::calculaPeriodo(ClientDataSet& ds) {
    const int id = ds.fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
    ds.fieldByName(QStringLiteral("calcDataLimite"))
        .setValue(TdmFerias::retornaDataLimite(ds.fieldByName(QStringLiteral("PeriodoAquisitivoFim")).asDate()));
    ds.fieldByName(QStringLiteral("calcPeriodoAquisitivo"))
        .setValue(TdmFerias::formataPeriodoAquisitivo(ds.fieldByName(QStringLiteral("PeriodoAquisitivoInicio")).asDate(),
                                                      ds.fieldByName(QStringLiteral("PeriodoAquisitivoFim")).asDate()));
    const int saldo = ferias_.retornaSaldoFeriasInteiro(id);
    ds.fieldByName(QStringLiteral("calcFeriasInt")).setValue(saldo);
    ds.fieldByName(QStringLiteral("calcSaldoFerias"))
        .setValue(saldo < 1 ? QStringLiteral("Nenhum") : QString::number(saldo) + QStringLiteral(" Dia(s)"));
    const int gozados = ferias_.retornaDiasGozados(id);
    ds.fieldByName(QStringLiteral("calcTotalDiasGozadosInt")).setValue(gozados);
    ds.fieldByName(QStringLiteral("calcTotalDiasGozados"))
        .setValue(gozados == 0    ? QStringLiteral("Nenhum")
                  : gozados == -1 ? QStringLiteral("Programada")
                                  : QString::number(gozados) + QStringLiteral(" Dia(s)"));
    ds.fieldByName(QStringLiteral("calcEstaVencida")).setValue(ferias_.verificaFeriasEstaVencida(id));
}

void TfrmGestaoFeriasFinal::periodoMudou() {
    lblTotalFerias->setText(QStringLiteral("Total de %1 Férias   ").arg(cdsCF->active() ? cdsCF->recordCount() : 0));
    if (!cdsCFG->active()) return;
    FiltraDetalhe(QStringLiteral("ColaboradorFeriasID"), cdsCF, cdsCFG);
    if (cdsCF->isEmpty()) {
        cdsCFG->setFilter(QStringLiteral("ColaboradorFeriasID=-1"));
        cdsCFG->setFiltered(true);
    }
    mObsGozo->setPlainText(cdsCFG->isEmpty() ? QString() : cdsCFG->fieldByName(QStringLiteral("obs")).asString());
}

void TfrmGestaoFeriasFinal::FiltraFerias(int opcao) {
    const QList<QAbstractButton*> botoes = rdgFiltrarFerias->buttons();
    for (QAbstractButton* b : botoes) b->setEnabled(false);
    rdgFiltrarFerias->button(opcao)->setChecked(true);
    if (cdsCF->active()) {
        const int atual = cdsCF->isEmpty() ? 0 : cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
        switch (opcao) {
        case 1:
            cdsCF->setFilterPredicate([](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("calcEstaVencida")).asBoolean(); });
            break;
        case 2:
            cdsCF->setFilterPredicate([](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("VenceuHa")).asInteger() > 0; });
            break;
        case 3:
            cdsCF->setFilterPredicate(
                [](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("calcTotalDiasGozadosInt")).asInteger() == 30; });
            break;
        default:
            cdsCF->setFilterPredicate({});
        }
        cdsCF->setFiltered(opcao > 0);
        if (atual > 0) cdsCF->locate(QStringLiteral("ColaboradorFeriasID"), atual);
        periodoMudou();
    }
    for (QAbstractButton* b : botoes) b->setEnabled(true);
}

void TfrmGestaoFeriasFinal::recarregaGozos() {
    cdsCFG->close();
    cdsCFG->setParam(QStringLiteral("ColaboradorID"), colaboradorGestao_);
    cdsCFG->open();
}

void TfrmGestaoFeriasFinal::ConfigurarGozo() {
    const int periodo = cdsCF->active() && !cdsCF->isEmpty() ? cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger() : 0;
    if (periodo < 1) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma férias."), ui::Icon::Information);
        return;
    }
    ui::executa([&] {
        QPointer<TfrmFeriasGozar> frm = new TfrmFeriasGozar(sessao_, this, colaboradorGestao_, periodo, 0);
        ui::execModal(frm.data());
        delete frm.data();
        ferias_.refreshFerias();
        recarregaGozos();
        abrePeriodos();
        FiltraFerias(rdgFiltrarFerias->checkedId());
        const int colaborador = colaboradorGestao_;
        CarregaColaboradores(cbxEquipe->currentData().toInt());
        cdsColaborador->locate(QStringLiteral("ColaboradorID"), colaborador);
        mostraContadores();
    });
}

bool TfrmGestaoFeriasFinal::ExcluirGozo() {
    if (!cdsCFG->active() || cdsCFG->isEmpty()) return false;
    if (cdsCFG->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger() > 0) {
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.\n\n"
                                           "Se necessário, vá até a Gestão de Férias Coletivas para excluír este registro."),
                            ui::Icon::Warning);
        return false;
    }
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o Gozo de Férias selecionado?"))) return false;
    return ui::executa([this] {
        cdsCFG->remove();
        // A delete the database refused leaves the booking on the list.
        auto desfaz = qScopeGuard([this] { cdsCFG->cancelUpdates(); });
        cdsCFG->applyUpdates(0);
        desfaz.dismiss();
        ferias_.refreshFerias();
        recarregaGozos();
        abrePeriodos();
        FiltraFerias(rdgFiltrarFerias->checkedId());
        mostraContadores();
    });
}

void TfrmGestaoFeriasFinal::GerarFeriasColetivas() {
    if (!ui::podeAbrirComando(QStringLiteral("actFeriasColetivas"), sessao_)) return;
    ui::executa([this] {
        QPointer<TfrmFeriasColetivas> frm = new TfrmFeriasColetivas(sessao_, this);
        ui::execModal(frm.data());
        delete frm.data();
        ferias_.refreshFerias();
        recarregaGozos();
        if (colaboradorGestao_ > 0) {
            abrePeriodos();
            FiltraFerias(rdgFiltrarFerias->checkedId());
            mostraContadores();
        }
    });
}

} // namespace talvane
