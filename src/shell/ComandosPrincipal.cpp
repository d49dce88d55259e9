/*
 * Holds the layout of the command bar and of the application menu as two constant tables, each
 * built on the first call and then handed out by reference. Entries name commands by text and
 * carry no behaviour, so a misspelt name still compiles. The two tables are independent:
 * actTreinamento stands in the menu alone and actCriterioAvaliacao on the bar alone, so a new
 * command has to be added to each place where it should appear.
 */
#include "shell/ComandosPrincipal.h"

namespace talvane {

// Order in the table is the order of tabs, groups and items. A drop-down is one string, written as
// adjacent literals that the compiler joins: the comma inside the quotes separates commands, while
// a comma between the literals would split the drop-down into separate items. Dropping an inner
// comma fuses two names into one. A command may stand in several places, as actRelatorioHolerite
// does, with its own caption under Financeiro and without one under Gestão Financeira.
const std::vector<AbaBarra>& barraComandos() {
    static const std::vector<AbaBarra> abas = {
        {"Cadastro",
         {{"Principal", {"actOcupacoes", "actColaborador", "actEquipe", "actConstituirEquipe"}},
          {"Outros", {"actBeneficio", "actCadastroLocalTrabalho", "actFeriado", "actEmpresaFilial", "actCategoria",
                      "actCHA", "actCriterioAvaliacao"}}}},
        {"Gestão",
         {{"Principal", {"actControleEstoque", "actGestaoOcorrências", "actGestaoFerias", "actCalendario",
                         "actProcessoSelecaoCandidato", "actAplicarCriterio", "actGerarBotaoCurriculumVitae",
                         "actCurriculoCadastrado"}},
          {"Financeiro", {"actFolhaPagamento", "actRelatorioHolerite|Relatório de &Holerites",
                          "actResumoFinanceiroPagamento|Re&latório Resumo Financeiro de Pagamentos",
                          "actReajusteSalarial|Re&juste Salarial", "actGestaoEmprestimo", "actBudget"}},
          {"Outros", {"actCriarAcompanhamento", "actDesenvolvimentoEquipes", "actPerfilIdealFuncao"}}}},
        {"Medicina Ocupacional",
         {{"Cadastro", {"actCadastroExame", "actCadastroClinica"}}, {"Gestão", {"actGestaoMedicinaOcupacional"}}}},
        {"Avaliação", {{"", {"actAvaliacaoDesempenho", "actFormatoRespostas"}}}},
        {"Configurações", {{"", {"actMVV", "actNotificacaoConf", "actDadosEmpresa"}}}},
        {"Formulários Padronizados",
         {{"", {"actDesempenhoColaborador", "actRelComprovanteEntregaUniforme", "actRelComprovanteEntregaEPI",
                "actRelDesligamento", "actRelatorioExperienciaAnalise", "actRelatorioFolhaPontoMensal"}}}},
        {"Relatórios",
         {{"", {"menu:&Estoque:actMovimentacaoEstoque,actRelComprovanteEntregaEPI,actRelEntregaEPI,"
                "actRelVencimentoEPI,actRelComprovanteEntregaUniforme,actAbaixoEstoqueMinimo"}},
          {"Gestão Organizacional",
           {"menu:&Gestão Organizacional:actRelLocalTrabalho,actRelVencimentoTreinamento,actVencimentoExperiencia,"
            "actRelCNH,actRelAprVencendo,actOcorrencia,actOcorrenciasResumo,actRelatorioPlanoSaudeVencido,actExtrato,"
            "actContatoComFoto|Contato Cola&boradores Com Foto,actRelColaboradorSemFoto|Co&ntato Colaboradores Sem Foto,"
            "actRelColaboradorMapeado,actRelatorioEquipe,actAniversarios"}},
          {"Gestão Financeira", {"actRelatorioHolerite", "actRelResumoFinanceiroCol", "actRelatorioFinanceiroEquipe",
                                 "actRelatorioBudget", "actRelEmprestimoParcelas", "actBeneficios"}},
          {"Gestão Estratégica", {"actRelEstatisticaEquipe", "actRelRotatividadeColaborador",
                                  "actRelResponsabilidadeColaborador", "actCompatibilidadeCHR",
                                  "actRelatorioGraficoRotatividade"}},
          {"Plano de Carreira", {"actColSemPlano", "actRelPlanoCarreira", "actRelPlanoCarreiraAvanco", "actDetalhePlano"}},
          {"Férias", {"actRelatorioFeriasVencimento", "actRelatorioFeriasProgramacao"}}}},
        {"Usuário", {{"", {"actGrupoAcesso", "actCadastrarUsuario", "actTrocarSenha"}}}},
        {"Ajuda", {{"", {"actSobre", "actVerificaAtualizacao"}}}},
    };
    // The static table lives until the program ends, so callers may keep the reference.
    return abas;
}

namespace {
// Leaves texto empty, which marks the item as a command. An "actX|caption" string is stored whole
// in comando and is not split here.
ItemMenu cmd(const QString& c) { return ItemMenu{QString(), c, {}}; }
// Takes the children by value and moves them in: a temporary list is not copied again, while a
// named vector passed here stays usable.
ItemMenu sub(const QString& t, std::vector<ItemMenu> f) { return ItemMenu{t, QString(), std::move(f)}; }
std::vector<ItemMenu> cmds(std::initializer_list<const char*> l) {
    std::vector<ItemMenu> v;
    // The names go through UTF-8 because some are not plain ASCII, such as actGestaoOcorrências;
    // another decoding would give a name that matches no command.
    for (const char* c : l) v.push_back(cmd(QString::fromUtf8(c)));
    return v;
}
} // namespace

const std::vector<ItemMenu>& menuAplicacao() {
    // The lambda is called on the spot, so the tree is assembled step by step once and is constant
    // afterwards. The ten top entries use ten different letters after "&" (D, G, F, M, A, O, R, E,
    // U, J); a new one needs a free letter to keep its Alt key unambiguous.
    static const std::vector<ItemMenu> menu = [] {
        std::vector<ItemMenu> m;
        m.push_back(sub("Ca&dastro", cmds({"actOcupacoes", "actColaborador", "actEquipe", "actConstituirEquipe", "actCHA", "actBeneficio",
                                           "actCadastroLocalTrabalho", "actCategoria", "actEmpresaFilial", "actFeriado"})));
        // Written item by item because cmds() makes commands only and this list has a submenu
        // among them.
        m.push_back(sub("&Gestão", {cmd("actCalendario"), cmd("actControleEstoque"),
                                    sub("&Férias", cmds({"actGestaoFerias", "actFeriasColetivas"})),
                                    cmd("actGestaoOcorrências"), cmd("actPerfilIdealFuncao"), cmd("actTreinamento"),
                                    cmd("actCriarAcompanhamento"), cmd("actDesenvolvimentoEquipes")}));
        m.push_back(sub("&Financeiro", cmds({"actBudget", "actGestaoEmprestimo", "actReajusteSalarial", "actFolhaPagamento",
                                             "actRelatorioHolerite", "actResumoFinanceiroPagamento"})));
        m.push_back(sub("&Medicina Ocupacional",
                        cmds({"actCadastroClinica", "actCadastroExame", "actGestaoMedicinaOcupacional"})));
        m.push_back(sub("&Avaliação", cmds({"actFormatoRespostas", "actAvaliacaoDesempenho"})));
        m.push_back(sub("C&onfigurações", cmds({"actDadosEmpresa", "actMVV", "actNotificacaoConf"})));
        // The two actRelComprovante commands appear again in the Estoque submenu further down, so
        // one command can have several menu entries.
        m.push_back(sub("Fo&rmulários Padronizados",
                        cmds({"actDesempenhoColaborador", "actRelatorioExperienciaAnalise", "actRelDesligamento",
                              "actRelComprovanteEntregaUniforme", "actRelComprovanteEntregaEPI"})));
        // The three report lists are built ahead of their parent because sub() needs its children
        // complete. Their order on screen is set where they are joined, not here.
        std::vector<ItemMenu> financeira = {cmd("actBeneficios"), cmd("actRelatorioBudget"),
                                            sub("&Resumo Financeiro", cmds({"actRelResumoFinanceiroCol", "actRelatorioFinanceiroEquipe"})),
                                            cmd("actRelEmprestimoParcelas"), cmd("actRelatorioHolerite"),
                                            cmd("actResumoFinanceiroPagamento")};
        // Estoque makes this the deepest branch: Relatórios, Gestão Organizacional, Estoque, then
        // the command. Code that walks the tree therefore has to recurse. In
        // "actRelatorioGraficoRotatividade|&Gráfico Rotatividade" the part before the bar is the
        // command and the rest its caption in this place.
        std::vector<ItemMenu> organizacional = {
            cmd("actAniversarios"), cmd("actRelColaboradorMapeado"),
            sub("C&ontato dos Colaboradores", cmds({"actContatoComFoto", "actRelColaboradorSemFoto"})),
            cmd("actRelatorioEquipe"),
            sub("&Estoque", cmds({"actAbaixoEstoqueMinimo", "actMovimentacaoEstoque", "actRelVencimentoEPI",
                                  "actRelComprovanteEntregaUniforme", "actRelEntregaEPI", "actRelComprovanteEntregaEPI"})),
            cmd("actExtrato"), cmd("actRelatorioFeriasVencimento"), cmd("actRelLocalTrabalho"), cmd("actOcorrencia"),
            cmd("actRelatorioPlanoSaudeVencido|Co&labodores com Plano de Saúde Vencido"), cmd("actRelAprVencendo"),
            cmd("actRelCNH"), cmd("actVencimentoExperiencia"), cmd("actRelatorioGraficoRotatividade|&Gráfico Rotatividade")};
        // actRelPlanoCarreira stands beside the Plano de Carreira submenu, whereas the command bar
        // keeps it in the group of that name.
        std::vector<ItemMenu> estrategica = {
            cmd("actCompatibilidadeCHR"), cmd("actRelEstatisticaEquipe"),
            sub("&Plano de Carreira", cmds({"actRelPlanoCarreiraAvanco", "actDetalhePlano", "actColSemPlano"})),
            cmd("actRelResponsabilidadeColaborador"), cmd("actRelRotatividadeColaborador"), cmd("actRelPlanoCarreira")};
        // The named lists are copied into the tree, so changing them after this point has no
        // effect on the menu. The last submenu has a single command, since
        // actRelatorioFeriasVencimento is placed under Gestão Organizacional.
        m.push_back(sub("R&elatórios", {sub("Gestão &Financeira", financeira), sub("Gestão &Organizacional", organizacional),
                                        sub("Gestão &Estratégica", estrategica),
                                        sub("&Gestão de Férias", cmds({"actRelatorioFeriasProgramacao"}))}));
        // These three names are also keys of aberturasJanelas, so renaming one means changing it
        // there and on the command bar too.
        m.push_back(sub("&Usuário", cmds({"actTrocarSenha", "actGrupoAcesso", "actCadastrarUsuario"})));
        m.push_back(sub("A&juda", cmds({"actSobre", "actVerificaAtualizacao"})));
        return m;
    }();
    return menu;
}

} // namespace talvane
