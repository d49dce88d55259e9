#include "shell/janelas_all.h"

#include "core/ui/registro.h"
#include "evaluation/janelas_evaluation.h"
#include "leave/janelas_leave.h"
#include "payroll/janelas_payroll.h"
#include "people/janelas_people.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/janelas_profiles.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "recruitment/janelas_recruitment.h"
#include "shell/janelas_shell.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teams/janelas_teams.h"

#include "core/ui/messages.h"

#include <QPointer>
#include <mutex>

namespace talvane {

namespace {

// Windows of one subsystem that open a window of a subsystem they may not
// include are joined here, where every subsystem is known. Each such door asks
// the rights of the command whose window it opens, as the main window does: a
// user whose group withholds that command is told so and stays where he was.
// (A window that may include the other one's folder opens it itself, as the
// admission window opens the payroll window.)
void ligaSubsistemas() {
    // "Editar Equipes" of the employee record and "Adicionar equipe" of the
    // occupations window's department choice open the team register.
    const auto abreEquipe = [](QWidget* dono, Sessao& sessao) {
        if (!ui::podeAbrirComando(QStringLiteral("actEquipe"), sessao)) return;
        QPointer<TfrmEquipe> f = new TfrmEquipe(sessao, dono); // and freed by its caller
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
