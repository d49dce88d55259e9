/*
 * Asks for one of three expiry periods and turns the choice into a previewed report. The
 * constructor only builds the controls; the logo is read at the first show and kept for the
 * reports that follow. Each click on the generate button reads the rows into dados_, lays them out
 * with logo_ into doc_ and opens the preview on that member.
 */
#include "profiles/ufrmRelatorioAPRVencendo.h"

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioAPRVencendo::TfrmRelatorioAPRVencendo(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioAPRVencendo"));
    setWindowTitle(QStringLiteral("Vencimento de Análise do Perfil Real"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    auto* grupo = ui::grupo(this, QStringLiteral("Opções:"), QStringLiteral("rgOpcoes"));
    auto* gl = new QVBoxLayout(grupo);
    opcoes_ = new QButtonGroup(this);
    // The last argument is the button's id in the group, and btnGerarClick casts it straight to
    // profiles::OpcaoVencimentoAPR, so ids and enum values must stay in step.
    rbVencidas = ui::opcao(opcoes_, gl, QStringLiteral("Vencidas"), QStringLiteral("rbVencidas"), 0);
    rbEsteMes = ui::opcao(opcoes_, gl, QStringLiteral("A vencer/venceram este mês"), QStringLiteral("rbEsteMes"), 1);
    rbEsteAno = ui::opcao(opcoes_, gl, QStringLiteral("A vencer este ano"), QStringLiteral("rbEsteAno"), 2);
    root->addWidget(grupo);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    resize(420, 200);
}

void TfrmRelatorioAPRVencendo::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // A window can be shown more than once. The flag is set before the read, so a failed read is
    // not tried again at the next show.
    if (logoLido_) return;
    logoLido_ = true;
    ui::executa([&] {
        logo_ = profiles::logotipoRelatorio(sessao_);
        sessao_.conexao->close();
    }, ui::Ampulheta::Sim);
}

void TfrmRelatorioAPRVencendo::btnGerarClick() {
    const int opcao = opcoes_->checkedId();
    // checkedId() gives -1 while no radio button is checked, as when the window has just opened.
    if (opcao < 0) {
        ui::showInfo(QStringLiteral("Necessário selecionar uma opção."), QStringLiteral("Atenção"));
        return;
    }
    ui::executa([&] {
        data::SqlConnection& c = *sessao_.conexao;
        {
            // The inner block ends the wait cursor before a message or the preview appears.
            ui::WaitCursor espera;
            // "Today" is the database server's date, so a wrong workstation clock does not shift
            // the periods.
            const QDate hoje = data::dataHoraServidor(c).date();
            dados_ = profiles::vencimentoAPR(c, sessao_.EmpresaID, hoje, profiles::OpcaoVencimentoAPR(opcao));
            c.close();
        }
        if (dados_.grupos.empty()) {
            ui::showInfo(QStringLiteral("Não há Análise do Perfil Real com vencimento no período selecionado."), QStringLiteral("Atenção"));
            return;
        }
        doc_ = profiles::relatorioVencimentoAPR(dados_, logo_);
        report::showPreview(doc_, this, QStringLiteral("Vencimento de Análise do Perfil Real"));
    });
}

} // namespace talvane
