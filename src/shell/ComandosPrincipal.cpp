#include "ComandosPrincipal.h"

namespace talvane {

const std::vector<DefComando>& comandosPrincipal() {
    static const std::vector<DefComando> defs = {
        {"actRelCNHEquipe", "&Equipe", "TfrmRelatorioVencimentoCNHEquipeSeleciona", "CKE"},
        {"actCNHColaborador", "&Colaborador", "TfrmRelatorioVencimentoCNH", ""},
        {"actRelCNH", "Relatório CNH por Equipe ou Colaborador", "TfrmRelatorioCNHOpcao", "CE"},
        {"actDadosEmpresa", "Dados da empresa", "TfrmEmpresa", "CKF"},
        {"actColaborador", "Colaboradores", "TfrmColaboradores", "CKEF"},
        {"actMVV", "Missão, Visão e Valores", "TfrmMVV", "CKF"},
        {"actRelatorioColaboradoresTratativaComportamental", "actRelatorioColaboradoresTratativaComportamental", "", ""},
        {"actSobre", "Sobre", "TfrmSobre", "KF"},
        {"actTrocarSenha", "Alterar senha", "TfrmAlterarSenha", "CK"},
        {"actOcupacoes", "Ocupações", "TfrmOcupacao", "CKF"},
        {"actEquipe", "Equipes", "TfrmEquipe", "CKF"},
        {"actPerfilIdealFuncao", "&Perfil Ideal Função", "TfrmPerfilIdealFuncao", "CKF"},
        {"actAnaliseCompatibilidade", "&Melhor Colaborador por Função", "TfrmAnaliseCompatibilidadePorArea", "CKF"},
        {"actRelAniver", "&Com Foto", "TfrmRelatorioAniversariantes", "CKEF"},
        {"actRelResponsabilidadeColaborador", "&Responsabilidades do Colaborador", "TfrmRelatorioResponsabilidadesColaborador", "CKEF"},
        {"actGrupoAcesso", "&Grupos de Acessos", "TfrmGrupoAcesso", "CK"},
        {"actCadastrarUsuario", "Cadastrar Usuário", "TfrmCadastroUsuario", "CK"},
        {"actDesenvolvimentoEquipes", "&Metas e Indicadores de Performance", "TfrmDesenvolvimentoEquipes", "CKE"},
        {"actMelhorFuncaoColaborador", "&Melhor Função para o Colaborador", "TfrmMelhorFuncaoColaborador", "CKE"},
        {"actRelEstatisticaEquipe", "Estatística de Equipes", "TfrmRelatorioEstatisticaEquipe", "CKE"},
        {"actConstituirEquipe", "C&onstituir Equipe", "TfrmConstituirEquipe", "CKE"},
        {"actRelAprVencendo", "Vencimento de A&PR dos Colaboradores", "TfrmRelatorioAPRVencendo", "CKE"},
        {"actCHA", "Co&nhecimentos e Habilidades", "TfrmCHA", "CKE"},
        {"actNotificacaoConf", "&Notificações", "TfrmEmpresaNotificacaoConfig", "CKE"},
        {"actBeneficio", "&Benefícios", "TfrmBeneficio", "CK"},
        {"actRelFerias", "&Colaborador", "TfrmRelatorioFerias", "CKE"},
        {"actRelColaboradorMapeado", "&Colaboradores Mapeados", "TfrmRelatorioColaboradoresMapeados", "CKE"},
        {"actDataBaseConfig", "&Configurar Banco de Dados Offline", "TfrmConfigurarBancoOffline", "CKE"},
        {"actCompatibilidadeCHR", "&Compatibilidade C.H.R", "TfrmRelatorioCompatibilidadeCHR", "CKE"},
        {"actRelResumoFinanceiroCol", "&Colaborador", "TfrmRelatorioResumoFinanceiroSeleciona", "CK"},
        {"actRelResumoFinanceiroEquipe", "Resu&mo Financeiro de Equipe", "", ""},
        {"actCadastroLocalTrabalho", "&Local de Trabalho", "TfrmLocalTrabalho", "CKE"},
        {"actRelLocalTrabalho", "Local de &Trabalho", "TfrmLocalTrabalhoRelatorioSeleciona", "CKE"},
        {"actFormatoRespostas", "&Formato de Respostas", "TfrmFormatoRespostas", "CKE"},
        {"actAvaliacaoDesempenho", "Avaliaçã&o", "TfrmAvaliacaoDesempenho", "CK"},
        {"actRelColaboradorSemFoto", "&Sem Foto", "TfrmRelatorioColaboradoresAdmitidos", "CKEW"},
        {"actCriterioAvaliacao", "Critérios de Avaliação", "TfrmCriterioAvaliacao", "CKE"},
        {"actProcessoSelecaoCandidato", "Candidatos", "TfrmColaboradoresProcessoSelecaoFinal", "CKE"},
        {"actProcessoSelecao", "Processo de Se&leção", "TfrmProcessoSelecao", "CKE"},
        {"actCategoria", "Categor&ias", "TfrmCadastroCategoria", "CKE"},
        {"actGerarBotaoCurriculumVitae", "Link C&adastro de Curriculum Vitae", "TfrmGerarBotaoCadastroCurriculumVitae", "CK"},
        {"actEmpresaFilial", "&Filial", "TfrmEmpresaFilial", "CKE"},
        {"actControleEstoque", "Contro&le de Estoque", "TfrmControleEstoque", "CKE"},
        {"actRelRotatividadeColaborador", "Rotatividade de Colaboradore&s", "TfrmRelatorioRotatividadeColaboradorSeleciona", "CK"},
        {"actRelatorioEquipe", "Equipe e &Membros", "TfrmRelatorioEquipe", "CK"},
        {"actBeneficios", "Colaboradores por &Beneficios", "TfrmRelatorioBeneficio", "CK"},
        {"actCurriculoCadastrado", "C&urriculum Vitae Cadastrados", "TfrmCurriculoCadastrado", "CK"},
        {"actAniversarios", "Aniversários", "TfrmRelatorioAniversariantes", ""},
        {"actFeriasEquipe", "&Equipe", "TfrmRelatorioFerias2", "CKE"},
        {"actRelatorioFinanceiroEquipe", "&Equipe", "TfrmRelatorioResumoFinanceiroEquipeSeleciona", ""},
        {"actContatoComFoto", "&Com Foto", "TfrmRelatorioColaboradoresAdmitidos", "W"},
        {"actRelPlanoCarreiraAvanco", "&Avanço de Plano de Carreira", "TfrmRelatorioPlanoCarreiraAvancoSeleciona", "CKE"},
        {"actBudget", "&Budgets", "TfrmBudget", "CK"},
        {"actRelatorioBudget", "&Detalhes e Logs de Budget", "TfrmRelatorioBudgetSeleciona", "CK"},
        {"actFeriasAtual", "", "TfrmFeriasAtual", "CKE"},
        {"actRelEntregaEPI", "&Recibo de Entrega de EPI", "TfrmRelatorioEntregaEPISeleciona", "CKE"},
        {"actDetalhePlano", "&Detalhes dos Cargos", "TfrmRelatorioPlanoCarreira", "CK"},
        {"actRelVencimentoEPI", "&Status de Vencimento de EPI", "TfrmRelatorioVencimentoEPISeleciona", "CK"},
        {"actTreinamento", "&Treinamento", "TfrmGestaoTreinamento", "CKE"},
        {"actCalendario", "&Calendário", "TfrmCalendario", "CKE"},
        {"actOcorrencia", "&Ocorrências", "TfrmRelatorioOcorrencias", "CKE"},
        {"actFeriado", "&Feriados", "TfrmFeriado", "CKE"},
        {"actMovimentacaoEstoque", "&Movimentação de Estoque", "TfrmRelatorioEstoqueMinimo", "CKE"},
        {"actAbaixoEstoqueMinimo", "Itens Abaixo do Estoque Mínimo", "TfrmRelatorioEstoqueAbaixoMinimo", "CEW"},
        {"actGestaoEmprestimo", "&Empréstimos", "TfrmGestaoEmprestimo", "CE"},
        {"actReajusteSalarial", "&Rejuste Salarial", "TfrmReajusteSalarial", "CKE"},
        {"actRelEmprestimoParcelas", "Empréstimos e &Parcelas", "TfrmRelatorioEmprestimoParcelasData", "CKE"},
        {"actAplicarCriterio", "&Aplicar Critério de Avaliação", "TfrmSelectCandidato", "CK"},
        {"actExtrato", "&Extrato do Colaborador", "TfrmExtratoColaborador", "CE"},
        {"actVencimentoExperiencia", "&Vencimento de Experiência", "TfrmRelatorioVencimentoExperiencia", ""},
        {"actOrganograma", "Organograma", "TfrmOrganograma", "CKF"},
        {"actRelDesligamento", "Desligamento do Colaborador", "TfrmRelDesligamento", "W"},
        {"actDesempenhoColaborador", "Avaliação de Desempenho do Colaborador", "TfrmDesempenhoColaborador", "W"},
        {"actRenovarTreinamentos", "&Renovar Treinamentos", "TfrmRenovarTreinamento", "CK"},
        {"actRelVencimentoTreinamento", "Relatório de Vencimento dos Treinamentos", "TfrmRelVencimentoTreinamento", "CK"},
        {"actVerificaAtualizacao", "Verificar Atualização", "TfrmVerificaAtualizacao", ""},
        {"actRelAniversarioEquipe", "Equipe", "TfrmRelAniversarioEquipe", ""},
        {"actColSemPlano", "&Sem Plano de Carreira", "TfrmRelColaboradorSemPlanoCarreira", "CKE"},
        {"actRelatorioGraficoRotatividade", "Gráficos de Rotatividade", "TfrmGraficoRotatividade", ""},
        {"actGestaoFerias", "Férias", "TfrmGestaoFeriasFinal", "CK"},
        {"actImportCol", "&Importar Colaborador", "TfrmImportarColaboradores", ""},
        {"actImportPontos", "&Importar Pontos", "TfrmImportarHorarios", ""},
        {"actPontos", "Gestão de Pontos", "TfrmEspelhoPontoColaborador", ""},
        {"actGestaoOcorrências", "Ocorrências", "TfrmGestaoOcorrencias", ""},
        {"actRelPlanoCarreira", "Vencimento Plano de Carreira", "TfrmRelatorioVencimentoPlanoCarreira", ""},
        {"actRelatorioExperienciaAnalise", "Análise de Contrato de Experiência", "TfrmRelatorioExperienciaAnalise", "CE"},
        {"actRelComprovanteEntregaUniforme", "&Declaração de Uso/Recebimento de Uniforme", "TfrmRelComprovanteEntregaUniformeSeleciona", "CE"},
        {"actRelComprovanteEntregaEPI", "&Comprovante Entrega de EPI", "TfrmRelComprovanteEntregaEPISeleciona", "CE"},
        {"actRelatorioPlanoSaudeVencido", "&Colabodores com Plano Vencido", "TfrmRelatorioPlanoSaudeVencido", "CKEW"},
        {"actCadastroClinica", " Clinicas", "TfrmCadastroClinica", "CKE"},
        {"actCadastroExame", "Exames", "TfrmExames", "CKE"},
        {"actGestaoMedicinaOcupacional", "Gestão da Medicina Ocupacional", "TfrmGestaoOcupacional", "CK"},
        {"actRelatorioFeriasVencimento", "Relatório de Vencimento de Férias", "TfrmRelatorioFeriasFinal", "CKE"},
        {"actFeriasColetivas", "Férias Coletivas", "TfrmFeriasColetivas", "CKE"},
        {"actFolhaPagamento", "&Folha de Pagamento", "TfrmFechamentoFolhaPagamento", "CKE"},
        {"actRelatorioHolerite", "Holerites", "TfrmRelatorioFolhaPagamentoHoleriteSeleciona", "CKE"},
        {"actResumoFinanceiroPagamento", "Resumo Financeiro de Pagamentos", "TfrmRelatorioFolhaPagamentoResumo", "CKE"},
        {"actCriarAcompanhamento", "Criar Metas e Indicadores", "TfrmDesenvolvimentoEquipesAdmin", "CE"},
        {"actRelatorioFeriasProgramacao", "Programação de Férias", "TfrmRelatorioFeriasProgramacao", "CE"},
        {"actRelatorioFolhaPontoMensal", "Folha de Ponto Mensal", "TfrmRelatorioFolhaPontoMensal", ""},
        {"actOcorrenciasResumo", "Ocorrências Resumo", "TfrmOcorrenciaResumo", ""},
    };
    return defs;
}

const DefComando* defComando(const QString& nome) {
    for (const auto& d : comandosPrincipal())
        if (nome.compare(QString::fromUtf8(d.nome), Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

const std::vector<AbaBarra>& barraComandos() {
    static const std::vector<AbaBarra> abas = {
        {"Cadastro",
         {{"Principal", {"actOcupacoes", "actColaborador", "actEquipe"}},
          {"Outros", {"actBeneficio", "actCadastroLocalTrabalho", "actFeriado", "actEmpresaFilial", "actCategoria",
                      "actCHA", "actCriterioAvaliacao"}}}},
        {"Gestão",
         {{"Principal", {"actControleEstoque", "actGestaoOcorrências", "actGestaoFerias", "actCalendario",
                         "actProcessoSelecaoCandidato"}},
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
    return abas;
}

namespace {
ItemMenu cmd(const QString& c) { return ItemMenu{QString(), c, {}}; }
ItemMenu sub(const QString& t, std::vector<ItemMenu> f) { return ItemMenu{t, QString(), std::move(f)}; }
std::vector<ItemMenu> cmds(std::initializer_list<const char*> l) {
    std::vector<ItemMenu> v;
    for (const char* c : l) v.push_back(cmd(QString::fromUtf8(c)));
    return v;
}
} // namespace

const std::vector<ItemMenu>& menuAplicacao() {
    static const std::vector<ItemMenu> menu = [] {
        std::vector<ItemMenu> m;
        m.push_back(sub("Ca&dastro", cmds({"actOcupacoes", "actColaborador", "actEquipe", "actCHA", "actBeneficio",
                                           "actCadastroLocalTrabalho", "actCategoria", "actEmpresaFilial", "actFeriado"})));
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
        m.push_back(sub("Fo&rmulários Padronizados",
                        cmds({"actDesempenhoColaborador", "actRelatorioExperienciaAnalise", "actRelDesligamento",
                              "actRelComprovanteEntregaUniforme", "actRelComprovanteEntregaEPI"})));
        std::vector<ItemMenu> financeira = {cmd("actBeneficios"), cmd("actRelatorioBudget"),
                                            sub("&Resumo Financeiro", cmds({"actRelResumoFinanceiroCol", "actRelatorioFinanceiroEquipe"})),
                                            cmd("actRelEmprestimoParcelas"), cmd("actRelatorioHolerite"),
                                            cmd("actResumoFinanceiroPagamento")};
        std::vector<ItemMenu> organizacional = {
            cmd("actAniversarios"), cmd("actRelColaboradorMapeado"),
            sub("C&ontato dos Colaboradores", cmds({"actContatoComFoto", "actRelColaboradorSemFoto"})),
            cmd("actRelatorioEquipe"),
            sub("&Estoque", cmds({"actAbaixoEstoqueMinimo", "actMovimentacaoEstoque", "actRelVencimentoEPI",
                                  "actRelComprovanteEntregaUniforme", "actRelEntregaEPI", "actRelComprovanteEntregaEPI"})),
            cmd("actExtrato"), cmd("actRelatorioFeriasVencimento"), cmd("actRelLocalTrabalho"), cmd("actOcorrencia"),
            cmd("actRelatorioPlanoSaudeVencido|Co&labodores com Plano de Saúde Vencido"), cmd("actRelAprVencendo"),
            cmd("actRelCNH"), cmd("actVencimentoExperiencia"), cmd("actRelatorioGraficoRotatividade|&Gráfico Rotatividade")};
        std::vector<ItemMenu> estrategica = {
            cmd("actCompatibilidadeCHR"), cmd("actRelEstatisticaEquipe"),
            sub("&Plano de Carreira", cmds({"actRelPlanoCarreiraAvanco", "actDetalhePlano", "actColSemPlano"})),
            cmd("actRelResponsabilidadeColaborador"), cmd("actRelRotatividadeColaborador"), cmd("actRelPlanoCarreira")};
        m.push_back(sub("R&elatórios", {sub("Gestão &Financeira", financeira), sub("Gestão &Organizacional", organizacional),
                                        sub("Gestão &Estratégica", estrategica),
                                        sub("&Gestão de Férias", cmds({"actRelatorioFeriasProgramacao"}))}));
        m.push_back(sub("&Usuário", cmds({"actTrocarSenha", "actGrupoAcesso", "actCadastrarUsuario"})));
        m.push_back(sub("A&juda", cmds({"actSobre", "actVerificaAtualizacao"})));
        return m;
    }();
    return menu;
}

} // namespace talvane
