/*
 * Collects the choices for a report of loan instalments by due date and shows the result in a
 * preview. The constructor builds the widgets, creates the data module that supplies the loans,
 * and loads it last, once the handlers are connected. The handlers keep the two dates in order,
 * fit the window to the loan panel and pass the marking of loans on to the module. GerarRelatorio
 * then reads the choices back from the widgets, fetches the matching loans and lays them out into
 * the member `documento`, which the preview displays.
 */
#include "payroll/emprestimo/ufrmRelatorioEmprestimoParcelasData.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "payroll/emprestimo/relatorioemprestimo.h"
#include "payroll/emprestimo/udmRelatorioEmprestimoParcelasData.h"
#include "payroll/pecas.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {
using payroll::atencao;
} // namespace

TfrmRelatorioEmprestimoParcelasData::TfrmRelatorioEmprestimoParcelasData(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEmprestimoParcelasData"));
    setWindowTitle(QStringLiteral("Relatório de Parcelas a receber por Data"));
    // The default period starts on the first of the server's current month and ends 30 days after
    // today: on 15 March it runs from 1 March to 14 April.
    const QDate hoje = dataHoraServidor(sessao_).date();

    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetNoConstraint);   // the window's height follows the panel (610 or 227)
    auto* gbPeriodo = ui::grupo(this, QStringLiteral("   Período de Recebimento das Parcelas:"), QStringLiteral("gbPeriodo"));
    auto* lp = new QHBoxLayout(gbPeriodo);
    dtpInicio = new ui::SeletorData(QDate(hoje.year(), hoje.month(), 1), gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(hoje.addDays(30), gbPeriodo);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    }
    lp->addWidget(new QLabel(QStringLiteral("  Data de Início:"), gbPeriodo));
    lp->addWidget(dtpInicio);
    lp->addWidget(new QLabel(QStringLiteral("  Data de Término:"), gbPeriodo));
    lp->addWidget(dtpTermino);
    root->addWidget(gbPeriodo);
    chkIgnorarPeriodo = new QCheckBox(QStringLiteral("Ignorar Periodo de Data (Exibe todas as parcelas)"), this);
    chkIgnorarPeriodo->setObjectName(QStringLiteral("chkIgnorarPeriodo"));
    root->addWidget(chkIgnorarPeriodo);

    auto* linhaRadios = new QHBoxLayout;
    auto* gbCol = ui::grupo(this, QStringLiteral("Exibir dos Colaboradores:"), QStringLiteral("rdgColaboradores"));
    auto* lc = new QHBoxLayout(gbCol);
    rdgColaboradores = new QButtonGroup(gbCol);
    rdgColaboradores->setObjectName(QStringLiteral("rdgColaboradores"));
    // The last argument is the button's id, which checkedId() gives back: ajustaPainel and
    // GerarRelatorio both test for 1, so a new choice must not shift it.
    ui::opcao(rdgColaboradores, lc, QStringLiteral("Todos"), QStringLiteral("rdgColaboradores0"), 0)->setChecked(true);
    ui::opcao(rdgColaboradores, lc, QStringLiteral("Selecionar Especificos"), QStringLiteral("rdgColaboradores1"), 1);
    auto* gbParc = ui::grupo(this, QStringLiteral("Exibir Parcelas:"), QStringLiteral("rdgParcelas"));
    auto* lpc = new QHBoxLayout(gbParc);
    rdgParcelas = new QButtonGroup(gbParc);
    rdgParcelas->setObjectName(QStringLiteral("rdgParcelas"));
    // These ids are cast straight to payroll::FiltroParcelas in GerarRelatorio, so they must stay
    // in step with that enum's values.
    ui::opcao(rdgParcelas, lpc, QStringLiteral("Ambas"), QStringLiteral("rdgParcelas0"), 0)->setChecked(true);
    ui::opcao(rdgParcelas, lpc, QStringLiteral("A receber"), QStringLiteral("rdgParcelas1"), 1);
    ui::opcao(rdgParcelas, lpc, QStringLiteral("Já recebido"), QStringLiteral("rdgParcelas2"), 2);
    linhaRadios->addWidget(gbCol);
    linhaRadios->addWidget(gbParc);
    root->addLayout(linhaRadios);

    pnlEmprestimos = ui::grupo(this, QStringLiteral("  Empréstimos dos Colaboradores:"), QStringLiteral("pnlEmprestimos"));
    auto* le = new QVBoxLayout(pnlEmprestimos);
    // The module has to exist before the grid is bound, since the grid's source is built on its
    // dataset.
    dm_ = new TdmRelatorioEmprestimoParcelasData(sessao_, this);
    cdsEmprestimo = dm_->cdsEmprestimo;
    dbgEmprestimo = new ui::DBGrid(pnlEmprestimos);
    dbgEmprestimo->setObjectName(QStringLiteral("dbgEmprestimo"));
    dbgEmprestimo->setDataSource(new DataSource(cdsEmprestimo, this));
    dbgEmprestimo->setReadOnly(true);
    dbgEmprestimo->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado?"), 90},
                               {QStringLiteral("Titulo"), QStringLiteral("Título Emprestimo"), 220},
                               {QStringLiteral("Nome"), QStringLiteral("Nome Colaborador"), 220},
                               {QStringLiteral("TotalParcelas"), QStringLiteral("Total de Parcelas"), 110},
                               {QStringLiteral("TotalPagas"), QStringLiteral("Total de Parcelas Pagas"), 140}});
    ui::aoDuploCliqueRegistro(dbgEmprestimo, access::Tag::Nenhuma, [this] { alternaSelecao(); });
    le->addWidget(dbgEmprestimo, 1);
    le->addWidget(new QLabel(QStringLiteral("(Duplo clique para selecionar/Remover Seleção manualmente)"), pnlEmprestimos));
    btnSelecionarTodos = ui::botao(pnlEmprestimos, QStringLiteral("&Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(pnlEmprestimos, QStringLiteral("&Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    le->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {}));
    root->addWidget(pnlEmprestimos, 1);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // Disabling the edits leaves their dates as they were, so unticking the box brings the same
    // period back.
    connect(chkIgnorarPeriodo, &QCheckBox::toggled, this, [this](bool ignorar) {  // view only
        dtpInicio->setEnabled(!ignorar);
        dtpTermino->setEnabled(!ignorar);
    });
    // The flag says which end the user changed, and that end is the one mudouData keeps.
    ui::aoTerminarData(dtpInicio, [this](const QDate&) { mudouData(true); });
    ui::aoTerminarData(dtpTermino, [this](const QDate&) { mudouData(false); });
    ui::aoEscolher(rdgColaboradores, access::Tag::Nenhuma, [this](int) { ajustaPainel(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { marcaTodos(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { marcaTodos(false); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);

    // ajustaPainel follows whatever executa returns, so the window gets its starting size even if
    // loading the loans fails.
    ui::executa([this] { dm_->abre(); });
    ajustaPainel();
}

TfrmRelatorioEmprestimoParcelasData::~TfrmRelatorioEmprestimoParcelasData() = default;

// Shows the loan list only when specific loans are to be chosen, and sets the height to suit. A
// width under 700 becomes 760 and any other is kept: 650 turns into 760, 720 stays 720.
void TfrmRelatorioEmprestimoParcelasData::ajustaPainel() {
    const bool especificos = rdgColaboradores->checkedId() == 1;
    pnlEmprestimos->setVisible(especificos);
    resize(width() < 700 ? 760 : width(), especificos ? 610 : 227);
}

// The date just edited wins and the other follows: a start of 20 May against an end of 10 May
// moves the end to 20 May. Should setDate lead back into this handler, ajustando_ makes the nested
// call return at once.
void TfrmRelatorioEmprestimoParcelasData::mudouData(bool inicio) {
    if (ajustando_) return;
    ajustando_ = true;
    if (inicio && dtpInicio->date() > dtpTermino->date()) dtpTermino->setDate(dtpInicio->date());
    if (!inicio && dtpTermino->date() < dtpInicio->date()) dtpInicio->setDate(dtpTermino->date());
    ajustando_ = false;
}

void TfrmRelatorioEmprestimoParcelasData::alternaSelecao() { dm_->alternaSelecao(); }

void TfrmRelatorioEmprestimoParcelasData::marcaTodos(bool marcado) { dm_->marcaTodos(marcado); }

// Returns true only after the preview was shown. An empty selection, a failed read or an empty
// result returns false before `documento` is replaced, so the last report laid out stays
// available.
bool TfrmRelatorioEmprestimoParcelasData::GerarRelatorio() {
    payroll::FiltroRelatorioParcelas f;
    f.especificos = rdgColaboradores->checkedId() == 1;
    if (f.especificos) {
        f.emprestimos = dm_->selecionados();
        if (f.emprestimos.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar ao menos um colaborador."));
            return false;
        }
    }
    // The dates are passed on even when the period is ignored, so whatever uses the filter has to
    // look at the flag first.
    f.ignorarPeriodo = chkIgnorarPeriodo->isChecked();
    f.inicio = dtpInicio->date();
    f.termino = dtpTermino->date();
    // checkedId() is -1 when no button is checked; max turns that into 0, "Ambas".
    f.situacao = static_cast<payroll::FiltroParcelas>(std::max(0, rdgParcelas->checkedId()));
    QList<payroll::EmprestimoRel> linhas;
    if (!ui::executa([&] { linhas = payroll::leRelatorioParcelas(sessao_, f); }, ui::Ampulheta::Sim))
        return false;
    if (linhas.isEmpty()) {
        atencao(QStringLiteral("Não foi encontrado nenhum registro com as configurações selecionadas."));
        return false;
    }
    // Without a logo the user is told and the report goes on; a logo that is
    // no picture stops it with its message.
    const QImage logo = LogotipoOuVazio(sessao_);
    {
        // The inner block ends the wait cursor before the preview opens.
        ui::WaitCursor espera;
        documento = payroll::relatorioParcelas(linhas, logo);
    }
    report::showPreview(documento, this, QStringLiteral("Relatório de Parcelas a receber por Data"),
                        QStringLiteral("rvpEmprestimoParcelas"));
    return true;
}

} // namespace talvane
