/*
 * Prints the planned vacations of one team or of all teams within a date range. The first showing
 * fills the dates and loads dados_ through the data module, whose team dataset also feeds the
 * grid. Gerar then works from that loaded data without reading it again, so the form has to be
 * shown before a report can have content. The filter choice drives both the layout of the window
 * and the team number given to the report.
 */
#include "leave/ferias/ufrmRelatorioFerias2.h"
#include "leave/ferias/udmRelatoriosFerias.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/gradeferias.h"
#include "leave/ferias/relatoriosferias.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::FieldType;

TfrmRelatorioFerias2::TfrmRelatorioFerias2(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFerias2"));
    setWindowTitle(QStringLiteral("Relatório de férias"));
    // The module comes first because the grid below is bound to its dataset; cdsEquipe is only a
    // shortcut to it.
    dm_ = new TdmRelatorioFerias2(this);
    cdsEquipe = dm_->cdsEquipe;

    auto* raiz = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* gb = new QGroupBox(QStringLiteral("Filtro:"), this);
    gb->setObjectName(QStringLiteral("rdgFiltro"));
    auto* lf = new QHBoxLayout(gb);
    rdgFiltro = new QButtonGroup(this);
    rdgFiltro->setObjectName(QStringLiteral("rdgFiltro"));
    int i = 0;
    for (const QString& t : {QStringLiteral("Todos"), QStringLiteral("Equipe")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgFiltro->addButton(rb, i++);
        lf->addWidget(rb);
    }
    // Checked before the handler is connected further down, so AplicaFiltro does not run here;
    // showEvent calls it for this default.
    rdgFiltro->button(1)->setChecked(true);
    linha->addWidget(gb);
    dtpDe = new ui::SeletorData(this);
    dtpAte = new ui::SeletorData(this);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit* d : {dtpDe, dtpAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    linha->addWidget(new QLabel(QStringLiteral("De:"), this));
    linha->addWidget(dtpDe);
    linha->addWidget(new QLabel(QStringLiteral("Até:"), this));
    linha->addWidget(dtpAte);
    raiz->addLayout(linha);

    pnlEquipes = new QWidget(this);
    auto* le = new QVBoxLayout(pnlEquipes);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Selecione a equipe:"), pnlEquipes));
    dbgEquipe = leave::gradeDe(pnlEquipes, QStringLiteral("dbgEquipe"), cdsEquipe);
    dbgEquipe->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 420}});
    le->addWidget(dbgEquipe, 1);
    lblTotalEquipes = ui::rotulo(pnlEquipes, QString(), QStringLiteral("lblTotalEquipes"));
    le->addWidget(lblTotalEquipes);
    raiz->addWidget(pnlEquipes, 1);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoEscolher(rdgFiltro, access::Tag::Nenhuma, [this](int id) { AplicaFiltro(id); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(520, 450);
}

// Does its work on the first showing only. Hiding and showing the form again keeps the dates the
// user chose and the data already loaded.
void TfrmRelatorioFerias2::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    move(x(), 0);   // the top of the screen
    ui::executa([this] {
        // The range starts at the server's date, not the workstation's, and ends twelve months
        // later: 10/03/2025 gives 10/03/2026.
        const QDate hoje = talvane::dataHoraServidor(sessao_).date();
        dtpDe->setDate(hoje);
        dtpAte->setDate(hoje.addMonths(12));
        dm_->carrega(sessao_, dados_);
        lblTotalEquipes->setText(QStringLiteral("Total de Equipes: %1   ").arg(dados_.equipes.size()));
    }, ui::Ampulheta::Sim);
    AplicaFiltro(rdgFiltro->checkedId());
}

// Checks the button as well, so a call from code keeps the radio group in step with the layout.
// opcao must be 0 or 1, because the group has no button for another id and the pointer would be
// null.
void TfrmRelatorioFerias2::AplicaFiltro(int opcao) {
    rdgFiltro->button(opcao)->setChecked(true);
    pnlEquipes->setVisible(opcao == 1);
    // Without the team panel the window shrinks to 195 pixels high, enough for the filter row and
    // the buttons; the width the user set is kept.
    resize(width(), opcao == 1 ? 450 : 195);
}

bool TfrmRelatorioFerias2::Gerar() {
    bool gerado = false;
    ui::executa([&] {
        const bool todos = rdgFiltro->checkedId() == 0;
        // Zero stands for all teams. The isEmpty test also gives 0 when the grid has no row,
        // before a field of a missing record is read.
        const int equipe = todos || cdsEquipe->isEmpty() ? 0 : cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
        // Under "Equipe" a 0 means that there is no team to print. It must stop here, as passing
        // it on would ask for the report of all teams.
        if (!todos && equipe == 0) {
            ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Nenhuma férias encontrada na equipe selecionada."),
                                ui::Icon::Information);
            return;
        }
        // Without a logo the notice is shown once and the pages go without it.
        const QImage logo = leave::logotipoRelatorio(sessao_);
        QString mensagem;
        bool ok = false;
        {
            ui::WaitCursor espera;
            // On failure the reason comes back in mensagem, which is shown after this block so
            // that the wait cursor is gone by then.
            ok = leave::relatorioFeriasEquipe(dados_, equipe, dtpDe->date(), dtpAte->date(), logo, doc_, &mensagem);
        }
        if (!ok) {
            ui::messages().show(QStringLiteral("Aviso"), mensagem, ui::Icon::Information);
            return;
        }
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Relatório de férias"));
    });
    return gerado;
}

} // namespace talvane
