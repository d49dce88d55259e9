// Access items of this subsystem's windows (see shell/ItensAcesso.h for the id range).

#include "shell/ItensAcesso.h"

namespace talvane {

// Builds the table of access items for the employee and company windows, tying a fixed id to a
// control name, a readable label, the window that holds the control and its kind. The control
// names are plain strings, so renaming a tab, action or group elsewhere still compiles but leaves
// its entry here naming nothing; gbBanco, for example, is the object name montaGrupoBancos gives
// its group. Ids are written out and not counted, with gaps such as 1012 to 1020, so a new entry
// can take a free number without shifting the others. The vector is built afresh on every call and
// shares no state.
std::vector<ItemAcesso> itensAcessoPeople() {
    const QString col = QStringLiteral("frmColaboradores");
    const QString tab = QStringLiteral("Tab");
    const QString act = QStringLiteral("Action");
    return {
        // ---- Employee record (1000-1499) ----
        itemFilho(1000, QStringLiteral("tabDados"), QStringLiteral("Colaboradores - Dados pessoais"), col, tab),
        itemFilho(1001, QStringLiteral("tabDadosSec"), QStringLiteral("Colaboradores - Dados Secundários"), col, tab),
        itemFilho(1002, QStringLiteral("tabDependentes"), QStringLiteral("Colaboradores - Dependentes"), col, tab),
        itemFilho(1003, QStringLiteral("tabEmpregos"), QStringLiteral("Colaboradores - Empregos"), col, tab),
        itemFilho(1004, QStringLiteral("tabCurso"), QStringLiteral("Colaboradores - Curso e Formação"), col, tab),
        itemFilho(1005, QStringLiteral("tabHistoricoAPR"), QStringLiteral("Colaboradores - Histórico Análise do Perfil Real"), col, tab),
        itemFilho(1006, QStringLiteral("tabOcupacao"), QStringLiteral("Colaboradores - Ocupações"), col, tab),
        itemFilho(1007, QStringLiteral("tabCHA"), QStringLiteral("Colaboradores - C.H.A"), col, tab),
        itemFilho(1008, QStringLiteral("tabGestaoCusto"), QStringLiteral("Colaboradores - Gestão Financeira"), col, tab),
        itemFilho(1009, QStringLiteral("tabLocalTrabalho"), QStringLiteral("Colaboradores - Local de Trabalho"), col, tab),
        itemFilho(1010, QStringLiteral("tabOcorrencia"), QStringLiteral("Colaboradores - Ocorrências"), col, tab),
        itemFilho(1011, QStringLiteral("TabCriterios"), QStringLiteral("Colaboradores - Critérios de Avaliação"), col, tab),
        itemFilho(1012, QStringLiteral("tabHorarios"), QStringLiteral("Colaboradores - Horários"), col, tab),
        itemFilho(1020, QStringLiteral("actRejeitarColaborador"), QStringLiteral("Colaboradores - Rejeitar Candidato"), col, act),
        itemFilho(1021, QStringLiteral("actAtualizaCarteiras"), QStringLiteral("Colaboradores - Atualizar Carteiras"), col, act),
        itemFilho(1022, QStringLiteral("actEditarEquipe"), QStringLiteral("Colaboradores - Editar Equipes"), col, act),
        itemFilho(1023, QStringLiteral("actSelectFilial"), QStringLiteral("Colaboradores - Selecionar Filial"), col, act),
        itemFilho(1024, QStringLiteral("actOutrosDados"), QStringLiteral("Colaboradores - Outros dados"), col, act),
        itemFilho(1025, QStringLiteral("actProcessoSelecaoCandidato"), QStringLiteral("Colaboradores - Cadastrar/Contratar Candidato"), col, act),
        itemFilho(1026, QStringLiteral("actSolicitarAtualizarCV"), QStringLiteral("Colaboradores - Preenchimento/Atualização de C.V."), col, act),
        itemFilho(1027, QStringLiteral("actCriterio"), QStringLiteral("Colaboradores - Aplicar Critério"), col, act),
        // Company record, branches, work locations, org chart (1500-1999).
        itemFilho(1500, QStringLiteral("actEnviarEmail"), QStringLiteral("Enviar E-mail com Dados de Contato"),
                  QStringLiteral("frmEmpresa"), QStringLiteral("Action")),
        itemFilho(1501, QStringLiteral("actRelatorio"), QStringLiteral("Gerar Relatório sobre a Empresa"),
                  QStringLiteral("frmEmpresa"), QStringLiteral("Action")),
        itemFilho(1502, QStringLiteral("gbBanco"), QStringLiteral("Banco(s) da Empresa"), QStringLiteral("frmEmpresa"),
                  QStringLiteral("GroupBox")),
    };
}

} // namespace talvane
