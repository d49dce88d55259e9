// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "payroll/janelas_payroll.h"

#include "core/edicao.h"
#include "core/ui/registro.h"
#include "payroll/beneficio/ufrmBeneficio.h"
#include "payroll/budget/ufrmBudget.h"
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"
#include "payroll/emprestimo/ufrmGestaoEmprestimo.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "payroll/reajuste/ufrmReajusteSalarial.h"
#include "payroll/beneficio/ufrmRelatorioBeneficio.h"
#include "payroll/budget/ufrmRelatorioBudgetSeleciona.h"
#include "payroll/emprestimo/ufrmRelatorioEmprestimoParcelasData.h"
#include "payroll/planosaude/ufrmRelatorioPlanoSaudeVencido.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipeSeleciona.h"
#include "payroll/resumo/ufrmRelatorioResumoFinanceiroSeleciona.h"

namespace talvane::payroll {

void registerJanelas(ui::RegistroJanelas& r) {
    r.adiciona({.nome = "actBeneficio",
                .caption = "&Benefícios",
                .dica = "Cadastro de Benefícios",
                .icone = "wallet-open",
                .item = {25, "Cadastro", "Benefícios", "frmBeneficio"},
                .janela = "TfrmBeneficio",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                // The standard types (no company) only in the administrator edition.
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmBeneficio(sessao, dono, EdicaoSistema() == QLatin1String("A"));
                }});
    r.adiciona({.nome = "actRelResumoFinanceiroCol",
                .caption = "&Colaborador",
                .dica = "Resumo Financeiro por Colaborador",
                .icone = "view-financial-list",
                .item = {30, "Relatórios", "Resumo Financeiro do Colaborador", "frmRelatorioResumoFinanceiroSeleciona"},
                .janela = "TfrmRelatorioResumoFinanceiroSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioResumoFinanceiroSeleciona(sessao, dono);
                }});
    r.adiciona({.nome = "actRelResumoFinanceiroEquipe",
                .caption = "Resu&mo Financeiro de Equipe",
                .icone = "view-financial-list",
                .item = {31, "Outros", "Resumo Financeiro de Equipe", "frmRelResumoFinanceiroEquipe"}});
    r.adiciona({.nome = "actBeneficios",
                .caption = "Colaboradores por &Beneficios",
                .icone = "wallet-open",
                .item = {44, "Relatórios", "Colaboradores por Beneficios", "frmRelatorioBeneficio"},
                .janela = "TfrmRelatorioBeneficio",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioBeneficio(sessao, dono); }});
    r.adiciona({.nome = "actRelatorioFinanceiroEquipe",
                .caption = "&Equipe",
                .dica = "Relatório Financeiro por Equipe",
                .icone = "view-financial-list",
                .item = {48, "Relatórios", "Resumo Financeiro da Equipe", "frmRelatorioResumoFinanceiroEquipeSeleciona"},
                .janela = "TfrmRelatorioResumoFinanceiroEquipeSeleciona",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioResumoFinanceiroEquipeSeleciona(sessao, dono);
                }});
    r.adiciona({.nome = "actBudget",
                .caption = "&Budgets",
                .icone = "taxes-finances",
                .item = {51, "Gestão", "Budgets", "frmBudget"},
                .janela = "TfrmBudget",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmBudget(sessao, dono); }});
    r.adiciona(
        {.nome = "actRelatorioBudget",
         .caption = "&Detalhes e Logs de Budget",
         .icone = "office-report",
         .item = {52, "Relatórios", "Detalhes e Logs de Budget", "frmRelatorioBudgetSeleciona"},
         .janela = "TfrmRelatorioBudgetSeleciona",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioBudgetSeleciona(sessao, dono); }});
    r.adiciona({.nome = "actGestaoEmprestimo",
                .caption = "&Empréstimos",
                .icone = "view-bank",
                .item = {63, "Gestão", "Empréstimos", "frmGestaoEmprestimo"},
                .janela = "TfrmGestaoEmprestimo",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGestaoEmprestimo(sessao, dono); }});
    r.adiciona({.nome = "actReajusteSalarial",
                .caption = "&Rejuste Salarial",
                .icone = "go-up",
                .item = {64, "Gestão", "Rejuste Salarial", "frmReajusteSalarial"},
                .janela = "TfrmReajusteSalarial",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmReajusteSalarial(sessao, dono); }});
    r.adiciona({.nome = "actRelEmprestimoParcelas",
                .caption = "Empréstimos e &Parcelas",
                .icone = "view-bank",
                .item = {65, "Relatórios", "Empréstimos e Parcelas", "frmRelatorioEmprestimoParcelasData"},
                .janela = "TfrmRelatorioEmprestimoParcelasData",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioEmprestimoParcelasData(sessao, dono);
                }});
    r.adiciona(
        {.nome = "actRelatorioPlanoSaudeVencido",
         .caption = "&Colabodores com Plano Vencido",
         .icone = "dialog-warning",
         .item = {87, "Relatórios", "Colabodores com Plano Vencido", "frmRelatorioPlanoSaudeVencido"},
         .janela = "TfrmRelatorioPlanoSaudeVencido",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::NuncaMostrada,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             return new TfrmRelatorioPlanoSaudeVencido(sessao, dono);
         }});
    r.adiciona(
        {.nome = "actFolhaPagamento",
         .caption = "&Folha de Pagamento",
         .icone = "x-office-spreadsheet",
         .item = {93, "Gestão", "Folha de Pagamento", "frmFechamentoFolhaPagamento"},
         .janela = "TfrmFechamentoFolhaPagamento",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmFechamentoFolhaPagamento(sessao, dono); }});
    r.adiciona({.nome = "actRelatorioHolerite",
                .caption = "Holerites",
                .icone = "document-print",
                .item = {94, "Gestão", "Relatório de Holerites", "frmRelatorioFolhaPagamentoHoleriteSeleciona"},
                .janela = "TfrmRelatorioFolhaPagamentoHoleriteSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioFolhaPagamentoHoleriteSeleciona(sessao, dono);
                }});
    r.adiciona({.nome = "actResumoFinanceiroPagamento",
                .caption = "Resumo Financeiro de Pagamentos",
                .icone = "office-chart-bar",
                .item = {95, "Gestão", "Resumo Financeiro de Pagamentos", "frmRelatorioFolhaPagamentoResumo"},
                .janela = "TfrmRelatorioFolhaPagamentoResumo",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioFolhaPagamentoResumo(sessao, dono);
                }});
}

} // namespace talvane::payroll
