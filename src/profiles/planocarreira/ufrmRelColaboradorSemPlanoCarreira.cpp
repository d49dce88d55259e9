/*
 * Produces the report of employees without a career plan, either for the whole company or for one
 * team. The constructor loads the suggestion levels and the teams once; the employees are queried
 * anew each time a report is requested. Switching between the two modes animates the window height
 * with a pair of timers, and the team list is visible only in the tall form. btnGerarClick()
 * builds documento_ and hands it to the output step.
 */
#include "profiles/planocarreira/ufrmRelColaboradorSemPlanoCarreira.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_report.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

namespace {
constexpr int kAlturaLista = 142;   // the window with the layout choice only
constexpr int kAlturaEquipe = 297;  // with the list of teams
}

TfrmRelColaboradorSemPlanoCarreira::TfrmRelColaboradorSemPlanoCarreira(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelColaboradorSemPlanoCarreira"));
    setWindowTitle(QStringLiteral("Colaboradores sem plano de carreira"));
    auto* lay = new QVBoxLayout(this);
    // Without this the layout would impose its minimum size on the window and could get in the way
    // of the heights the timers set.
    lay->setSizeConstraint(QLayout::SetNoConstraint);
    rgOpcoes = new QGroupBox(QStringLiteral("Opções do Relatório:"), this);
    rgOpcoes->setObjectName(QStringLiteral("rgOpcoes"));
    auto* lo = new QHBoxLayout(rgOpcoes);
    rbLista = new QRadioButton(QStringLiteral("Lista de Colaboradores"), rgOpcoes);
    rbLista->setObjectName(QStringLiteral("rbLista"));
    rbEquipe = new QRadioButton(QStringLiteral("Selecionar equipe"), rgOpcoes);
    rbEquipe->setObjectName(QStringLiteral("rbEquipe"));
    rbLista->setChecked(true);
    lo->addWidget(rbLista);
    lo->addWidget(rbEquipe);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbLista);
    grupo->addButton(rbEquipe);
    lay->addWidget(rgOpcoes);

    gbEquipes = new QGroupBox(QStringLiteral(" Selecione uma equipe:"), this);
    gbEquipes->setObjectName(QStringLiteral("gbEquipes"));
    auto* le = new QVBoxLayout(gbEquipes);
    grdEquipes = new QTableWidget(0, 1, gbEquipes);
    grdEquipes->setObjectName(QStringLiteral("grdEquipes"));
    grdEquipes->setHorizontalHeaderLabels({QStringLiteral("Nome")});
    grdEquipes->horizontalHeader()->setStretchLastSection(true);
    grdEquipes->verticalHeader()->hide();
    grdEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEquipes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEquipes->setAlternatingRowColors(true);
    grdEquipes->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(233, 233, 233); }"));
    le->addWidget(grdEquipes);
    gbEquipes->setVisible(false);
    lay->addWidget(gbEquipes, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);
    resize(420, kAlturaLista);

    tmrExpande = new QTimer(this);
    tmrRecolhe = new QTimer(this);
    tmrExpande->setInterval(10);
    tmrRecolhe->setInterval(10);
    connect(tmrExpande, &QTimer::timeout, this, [this] {
        // Each tick takes one step, and a false result means the target height is reached. The
        // team list appears only then, so it is not squeezed into a window that is still growing.
        if (!ExpandeFormulario(this, kAlturaEquipe, 3)) {
            tmrExpande->stop();
            gbEquipes->setVisible(true);
        }
    });
    connect(tmrRecolhe, &QTimer::timeout, this, [this] {
        if (!RecolheFormulario(this, kAlturaLista, 3)) tmrRecolhe->stop();
    });
    // One connection covers both modes: the buttons are exclusive, so choosing rbEquipe also
    // toggles rbLista.
    ui::aoAlternar(rbLista, [this] { escolheModo(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);

    // If loading the teams fails, equipes_ stays empty and the code below treats it like a company
    // without teams.
    ui::executa([&] {
        niveis_ = profiles::niveisSugestao(sessao, sessao.EmpresaID);
        equipes_ = profiles::equipesSemPlano(sessao, sessao.EmpresaID);
    });
    grdEquipes->setRowCount(int(equipes_.size()));
    // Grid row i stands for equipes_[i]; btnGerarClick() relies on this, so the grid must not be
    // sorted or filtered on its own.
    for (int i = 0; i < int(equipes_.size()); ++i) grdEquipes->setItem(i, 0, new QTableWidgetItem(equipes_[size_t(i)].Nome));
    if (!equipes_.empty()) grdEquipes->selectRow(0);
    // With no teams the choice is locked on rbLista, which was checked above.
    rgOpcoes->setEnabled(!equipes_.empty());
}

TfrmRelColaboradorSemPlanoCarreira::~TfrmRelColaboradorSemPlanoCarreira() = default;

void TfrmRelColaboradorSemPlanoCarreira::escolheModo() {
    if (rbEquipe->isChecked()) {
        // The opposite timer is stopped first; if the user switched midway, both would otherwise
        // run and pull the height in opposite directions.
        tmrRecolhe->stop();
        tmrExpande->start();
    } else {
        tmrExpande->stop();
        // Hidden before the shrinking starts, the reverse of the order used when expanding.
        gbEquipes->setVisible(false);
        tmrRecolhe->start();
    }
}

void TfrmRelColaboradorSemPlanoCarreira::btnGerarClick() {
    // Cleared up front so that an early return or an error leaves an empty document and not the
    // previous report.
    documento_ = report::Document();
    const int linha = grdEquipes->currentRow();
    const bool porEquipe = rbEquipe->isChecked();
    // currentRow() is -1 when no row is current, and the upper bound protects the index into
    // equipes_ below.
    if (porEquipe && (linha < 0 || linha >= int(equipes_.size()))) {
        ui::showInfo(QStringLiteral("Selecione uma equipe."));
        return;
    }
    ui::executa(
        [&] {
            // The whole company is checked in team mode too, so the notice depends on the company
            // and not on the chosen team; the rows themselves are used only for the full list.
            const auto todos = profiles::colaboradoresSemPlano(sessao_, sessao_.EmpresaID);
            if (todos.empty()) {
                ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Nenhum colaborador esta sem plano de carreira."),
                                    ui::Icon::Information);
                return;
            }
            QImage logo;
            CarregaLogotipoEmpresa(logo, sessao_);   // no logo: the notice, and no report
            // The report date comes from the database server, so a wrong clock on the workstation
            // does not affect it.
            const QDate hoje = dataHoraServidor(sessao_).date();
            if (porEquipe) {
                const profiles::EquipeSemPlano& e = equipes_[size_t(linha)];
                // The team's employees are queried separately. A null team name is replaced by a
                // non-null string, which leaves the null QString to the company-wide call below.
                documento_ = profiles::relatorioSemPlano(profiles::equipeSemPlano(sessao_, sessao_.EmpresaID, e.EquipeID), niveis_,
                                                         e.Nome.isNull() ? QStringLiteral("") : e.Nome, logo, hoje);
            } else {
                documento_ = profiles::relatorioSemPlano(todos, niveis_, QString(), logo, hoje);
            }
            profiles::enviaRelatorio(this, documento_, QStringLiteral("Sem Plano de Carreira"),
                                     QStringLiteral("Sem Plano de Carreira.pdf"));
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
