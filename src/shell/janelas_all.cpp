#include "janelas_all.h"

#include "core/ui/registro.h"
#include "evaluation/janelas_evaluation.h"
#include "leave/janelas_leave.h"
#include "payroll/janelas_payroll.h"
#include "payroll/reajuste/ufrmColaboradorReajuste2.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "people/janelas_people.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/janelas_profiles.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "recruitment/janelas_recruitment.h"
#include "shell/janelas_shell.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teams/janelas_teams.h"

#include "core/data/clientdataset.h"
#include "core/ui/messages.h"

#include <QDate>
#include <QPointer>
#include <mutex>

namespace talvane {

namespace {

// Windows of one subsystem that open a window of another are joined here,
// where every subsystem is known: the admission window's termination cost
// opens the payroll window on the termination payroll; the raise sub-tab of the
// employee record opens the individual salary adjustment. Each such door asks
// the rights of the command whose window it opens, as the main window does: a
// user whose group withholds that command is told so and stays where he was.
void ligaSubsistemas() {
    TfraGestaoFinanceira::abreReajusteColaborador = [](QWidget* dono, Sessao& sessao, int ColaboradorID) {
        if (!ui::podeAbrirComando(QStringLiteral("actReajusteSalarial"), sessao)) return;
        // Without an open employment the window says why and does not open.
        auto* f = new TfrmColaboradorReajuste2(sessao, dono, ColaboradorID);
        ui::execModal(f);
        delete f;
    };
    TfrmAdmissaoRescisao::abreFolhaRescisao = [](QWidget* dono, Sessao& sessao, int FolhaPagamentoID,
                                                 int ColaboradorID, const QDate& mes) {
        if (!ui::podeAbrirComando(QStringLiteral("actFolhaPagamento"), sessao)) return false;
        auto* f = new TfrmFolhaPagamento(sessao, dono, FolhaPagamentoID, ColaboradorID, mes);
        const bool criado = f->criado();
        if (criado) {
            f->cdsFP->edit();
            f->cdsFP->fieldByName(QStringLiteral("Demissao")).setAsBoolean(true);
            f->dbckDemissaoClick();
            ui::execModal(f);
        }
        delete f;
        return criado;
    };
    // "Editar Equipes" of the employee record and "Adicionar equipe" of the
    // occupations window's department choice open the team register.
    const auto abreEquipe = [](QWidget* dono, Sessao& sessao) {
        if (!ui::podeAbrirComando(QStringLiteral("actEquipe"), sessao)) return;
        QPointer<TfrmEquipe> f = new TfrmEquipe(sessao, dono);   // frees itself when closed
        ui::execModal(f);
        delete f.data();
    };
    TfrmColaboradores::abreCadastroEquipe = abreEquipe;
    TfrmSelecionarDepSetor::abreCadastroEquipe = abreEquipe;
}

} // namespace

void registerAllJanelas() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = ui::RegistroJanelas::instance();
        shell::registerJanelas(r);
        people::registerJanelas(r);
        profiles::registerJanelas(r);
        teams::registerJanelas(r);
        recruitment::registerJanelas(r);
        evaluation::registerJanelas(r);
        payroll::registerJanelas(r);
        leave::registerJanelas(r);
        ligaSubsistemas();
    });
}

} // namespace talvane
