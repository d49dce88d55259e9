#include "profiles/planocarreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include "profiles/pecasJanela.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

namespace {

using profiles::botoes;

} // namespace

// ---- expiry -------------------------------------------------------------------

TfrmRelatorioVencimentoPlanoCarreira::TfrmRelatorioVencimentoPlanoCarreira(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoPlanoCarreira"));
    setWindowTitle(QStringLiteral("Relatório de vencimento do plano de carreira"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dtpDe = new ui::SeletorData(this);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte = new ui::SeletorData(this);
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit* d : {dtpDe, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    form->addRow(QStringLiteral("Dê:"), dtpDe);
    form->addRow(QStringLiteral("Até:"), dtpAte);
    lay->addLayout(form);
    lay->addLayout(botoes(this, btnGerar, btnFechar));
    // The starting range runs from the workstation's today to the same day next month; addMonths
    // falls back to the month's last day, so 31 January gives the end of February.
    const QDate hoje = QDate::currentDate();
    dtpDe->setDate(hoje);
    dtpAte->setDate(hoje.addMonths(1));
    // The range stays in order whichever end moves.
    ui::aoTerminarData(dtpDe, [this](const QDate& d) {
        // With the end at 10/05, choosing 20/05 as the start moves the end to 20/05 too, a range
        // of one day.
        if (d > dtpAte->date()) dtpAte->setDate(d);
    });
    ui::aoTerminarData(dtpAte, [this](const QDate& d) {
        // The mirror case: an end set before the start pulls the start back to it.
        if (d < dtpDe->date()) dtpDe->setDate(d);
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([&] { todos_ = profiles::vencimentosPlano(sessao, sessao.EmpresaID); });
}

TfrmRelatorioVencimentoPlanoCarreira::~TfrmRelatorioVencimentoPlanoCarreira() = default;

bool TfrmRelatorioVencimentoPlanoCarreira::Varifica_Parametros() {
    periodo_ = profiles::vencimentosNoPeriodo(todos_, dtpDe->date(), dtpAte->date());
    if (periodo_.empty()) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Nenhum registro encontrado."), ui::Icon::Information);
        return false;
    }
    return true;
}

void TfrmRelatorioVencimentoPlanoCarreira::btnGerarClick() {
    // Emptied before the check, so an empty range does not leave the former report in documento().
    documento_ = report::Document();
    if (!Varifica_Parametros()) return;
    ui::executa(
        [&] {
            QImage logo;
            CarregaLogotipoEmpresa(logo, sessao_);   // no logo: the notice, and no report
            // The report takes its date from the database server, unlike the starting range of the
            // date fields.
            const QDate hoje = dataHoraServidor(sessao_).date();
            documento_ = profiles::relatorioVencimento(periodo_, hoje, logo);
            profiles::enviaRelatorio(this, documento_, QStringLiteral("Vencimento Plano de Carreira"),
                                     QStringLiteral("Vencimento Plano de Carreira.pdf"));
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
