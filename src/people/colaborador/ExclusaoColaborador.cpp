/*
 * Decides whether a person may be deleted by counting the rows that name them in a fixed list of
 * tables. vinculosColaborador turns that list into a single query and returns the tables with
 * rows; an empty result means none of them holds the person back. mensagemVinculos makes the
 * refusal text from that result. Nothing here deletes anything: the caller acts on the answer.
 */
#include "people/colaborador/ExclusaoColaborador.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane::people {

namespace {

// The names and conditions are pasted into the SQL as text, so they must stay constants written
// here and never come from input.
struct Regra {
    const char* tabela;
    const char* descricao;
    const char* condicao;   // extra condition, or nullptr
};

// Records that keep the person. The employment records and behavioural
// analyses are checked first by the window with their own messages; they
// are listed here too so that every caller gets the whole rule.
const Regra kBloqueiam[] = {
    {"ColaboradorAdmissaoRescisao", "Admissões/Rescisões", nullptr},
    {"HistoricoAPR", "Análises do Perfil Real", nullptr},
    {"Usuario", "Usuário do sistema", nullptr},
    {"Equipe", "Liderança de equipe", nullptr},
    {"ColaboradorOcorrencia", "Ocorrências", nullptr},
    {"ColaboradorFerias", "Férias", nullptr},
    {"ColaboradorPonto", "Marcações de ponto", nullptr},
    {"MedicinaOcupacionalExam", "Exames ocupacionais", nullptr},
    {"EstoqueItemOperacao", "Movimentações de estoque", nullptr},
    {"FolhaPagamento", "Folhas de pagamento", nullptr},
    {"ColaboradorReajuste", "Reajustes salariais", nullptr},
    {"Emprestimo", "Empréstimos", nullptr},
    {"BudgetOperacaoCol", "Orçamento de pessoal", nullptr},
    {"AvaliacaoAvaliados", "Avaliações (avaliado)", nullptr},
    {"AvaliacaoAvaliadores", "Avaliações (avaliador)", nullptr},
    {"TreinamentoColaborador", "Treinamentos", nullptr},
    {"TreinamentoTurmaColaborador", "Turmas de treinamento", nullptr},
    {"TreinamentoEmailColaborador", "E-mails de treinamento", nullptr},
    {"ColaboradorCursos", "Cursos registrados por treinamentos", "TreinamentoID > 0"},
    {"ProcessoSelecaoColaborador", "Processos de seleção", nullptr},
    {"ColaboradorEntrevista", "Entrevistas", nullptr},
    {"PreMapeamento", "Pré-mapeamentos", nullptr},
    {"GestaoEncontroColaborador", "Encontros de gestão de equipes", nullptr},
};

} // namespace

// Each rule becomes one SELECT joined by UNION ALL, so all the counts come from one round trip. A
// COUNT without GROUP BY gives a row even when nothing matches.
std::vector<VinculoColaborador> vinculosColaborador(data::SqlConnection& c, int ColaboradorID) {
    QString sql;
    int i = 0;
    for (const Regra& r : kBloqueiam) {
        if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
        // The rule's position travels as Ordem, since UNION ALL promises no row order.
        // ColaboradorCursos, at position 18, gives "SELECT 18 AS Ordem, COUNT(*) AS Qtd FROM
        // ColaboradorCursos WHERE ColaboradorID = :ColaboradorID AND TreinamentoID > 0".
        sql += QStringLiteral("SELECT %1 AS Ordem, COUNT(*) AS Qtd FROM %2 WHERE ColaboradorID = :ColaboradorID%3")
                   .arg(i++)
                   .arg(QLatin1String(r.tabela))
                   .arg(r.condicao ? QStringLiteral(" AND ") + QLatin1String(r.condicao) : QString());
    }
    data::SqlQuery q(&c, sql);
    // The branches share one parameter name, so this single bind serves them all.
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    q.open();
    // Starts at zero, so a rule with no row in the result counts as having no records.
    std::vector<int> contagem(std::size(kBloqueiam), 0);
    for (; !q.eof(); q.next()) {
        const int ordem = q.value(0).toInt();
        if (ordem >= 0 && ordem < int(contagem.size())) contagem[size_t(ordem)] = q.value(1).toInt();
    }
    std::vector<VinculoColaborador> out;
    // Walks the rules in their declared order, which is therefore the order of the lines the user
    // reads.
    for (size_t k = 0; k < contagem.size(); ++k)
        if (contagem[k] > 0)
            out.push_back({QLatin1String(kBloqueiam[k].tabela), QString::fromUtf8(kBloqueiam[k].descricao), contagem[k]});
    return out;
}

// Two vacation rows add the line "- Férias (2)". An empty vector still gives the heading, so call
// this only when something was found.
QString mensagemVinculos(const std::vector<VinculoColaborador>& vinculos) {
    QString texto = QStringLiteral("Não é possível excluir o colaborador, pois existem registros vinculados ao mesmo:\r\n");
    for (const VinculoColaborador& v : vinculos)
        texto += QStringLiteral("\r\n- %1 (%2)").arg(v.descricao).arg(v.quantidade);
    return texto;
}

// Gives names only and runs no SQL. ColaboradorCursos is also among the blocking rules: its rows
// with TreinamentoID above 0 hold the person back, and only the others are meant to go along.
QStringList tabelasExcluidasComColaborador() {
    return {QStringLiteral("ColaboradorDocumento"),      QStringLiteral("ColaboradorDependente"),
            QStringLiteral("ColaboradorEmprego"),        QStringLiteral("ColaboradorCursos"),
            QStringLiteral("ColaboradorCarteiraAtualizacao"), QStringLiteral("ColaboradorLocalTrabalho"),
            QStringLiteral("ColaboradorArea"),           QStringLiteral("ColaboradorAtividade"),
            QStringLiteral("ColaboradorHorario"),        QStringLiteral("ColaboradorCHAGenerico"),
            QStringLiteral("EquipeMembro"),              QStringLiteral("CriterioAvaliacaoColaborador"),
            QStringLiteral("ColaboradorBeneficio")};
}

} // namespace talvane::people
