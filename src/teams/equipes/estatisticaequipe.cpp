/*
 * Reads team members with their latest analysis and reduces them to labelled rows, tallies and
 * percentages for a table and a set of pies. leMembrosEquipes supplies the members;
 * calculaEstatistica labels the analysed ones through rotulaMembro, counts them and derives the
 * shares; graficosEstatistica pairs those shares with captions. The steps share nothing beyond the
 * values passed along, and only leMembrosEquipes queries the database. Apart from Lente, the
 * counters test the factors themselves instead of reading the labels, so a changed threshold has
 * to be changed in both places.
 */
#include "teams/equipes/estatisticaequipe.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"
#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"
#include "teams/pecas.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace talvane::teams {

using data::SqlQuery;

namespace {

// Zero is a case of its own and yields the combined label: A = 0 reads "Cooperativo & Pró-Ativo".
QString porSinal(int v, const char* pos, const char* neg, const char* ambos) {
    return v > 0 ? u(pos) : (v < 0 ? u(neg) : u(ambos));
}

// Share of x in x + y, in percent. An empty pair gives 0 on both sides instead of dividing by
// zero: counts 3 and 1 give 75 and 25, counts 0 and 0 give 0 and 0.
double fracao(int x, int y) { return x + y == 0 ? 0.0 : double(x) / double(x + y) * 100.0; }

// Goes through text so that a value counts only when the whole of it reads as an integer: " 7 "
// gives 7, while "7.5", an empty text and NULL give nothing.
std::optional<int> inteiroDe(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(i) : std::nullopt;
}
} // namespace

QString RetornaTextoProAtivoCooperativo(int A) { return porSinal(A, "Pró-Ativo", "Cooperativo", "Cooperativo & Pró-Ativo"); }
QString RetornaTextoPersuasivoAnalitico(int C) { return porSinal(C, "Persuasivo", "Analítico", "Persuasivo & Analítico"); }
QString RetornaTextoPacienteAgil(int E) { return porSinal(E, "Paciente", "Ágil", "Paciente & Ágil"); }
QString RetornaTextoPlanejamentoInovador(int R) {
    return porSinal(R, "Planejamento", "Inovador", "Planejamento & Inovador");
}
// Only the difference matters, not the signs: A = -2 with C = -6 gives 4 and reads "Resultados".
QString RetornaTextoResultadosPessoas(int A, int C) {
    return porSinal(A - C, "Resultados", "Pessoas", "Resultados & Pessoas");
}
QString RetornaTextoLivrePreocupado(int E, int R) { return porSinal(E - R, "Livre", "Preocupado", "Livre & Preocupado"); }

// The distance is tested first, so a larger A alone does not make "Generalista"; it must also lie
// more than 3 away from R.
QString RetornaTextoTravamento(int A, int R) {
    if (profiles::DistanciaFator(A, R) <= 3) return QStringLiteral("Travado");
    return A > R ? QStringLiteral("Generalista") : QStringLiteral("Especialista");
}

// The limits belong to the milder label: 20 is "Objetivo" and 21 "Muito Objetivo". Only 0 reaches
// the last return, and calculaEstatistica counts it on neither side.
QString RetornaTextoObjetividade(int ED) {
    if (ED > 20) return QStringLiteral("Muito Objetivo");
    if (ED >= 1) return QStringLiteral("Objetivo");
    if (ED >= -20 && ED <= -1) return QStringLiteral("Subjetivo");
    if (ED < -20) return QStringLiteral("Muito Subjetivo");
    return QString();
}

LinhaEstatistica rotulaMembro(const AnaliseMembro& m) {
    LinhaEstatistica l;
    l.Nome = m.Nome;
    l.Acao = RetornaTextoProAtivoCooperativo(m.A);
    l.Comunicao = RetornaTextoPersuasivoAnalitico(m.C);
    l.Estabilidade = RetornaTextoPacienteAgil(m.E);
    l.Referencias = RetornaTextoPlanejamentoInovador(m.R);
    l.Orientacao = RetornaTextoResultadosPessoas(m.A, m.C);
    l.Lente = RetornaTextoTravamento(m.A, m.R);
    l.FollowUp = RetornaTextoLivrePreocupado(m.E, m.R);
    l.EstiloDescisao = RetornaTextoObjetividade(m.ED);
    return l;
}

Estatistica calculaEstatistica(const QList<AnaliseMembro>& membros) {
    Estatistica r;
    ContadoresEstatistica& q = r.qtd;
    QSet<int> vistos;
    for (const AnaliseMembro& m : membros) {
        // Only positive keys are checked for repeats; members with key 0 are each counted, as
        // nothing tells them apart.
        if (m.ColaboradorID > 0) {
            if (vistos.contains(m.ColaboradorID)) continue;
            vistos.insert(m.ColaboradorID);
        }
        // Counted before the analysis check because it is the divisor of NSObjetiva and
        // NSSubjetiva: 2 objective members out of 4, one of them without analysis, give 50 %.
        ++r.LinhasLista;
        if (!m.temAnalise) continue;
        const LinhaEstatistica l = rotulaMembro(m);
        r.linhas << l;
        (m.A > 0 ? q.QtdProAtivo : m.A < 0 ? q.QtdCooperativo : q.QtdProCoop)++;
        (m.C > 0 ? q.QtdPersuasivo : m.C < 0 ? q.QtdAnalitico : q.QtdPerAna)++;
        (m.E > 0 ? q.QtdPaciente : m.E < 0 ? q.QtdAgil : q.QtdPacAgil)++;
        (m.R > 0 ? q.QtdPlanejamento : m.R < 0 ? q.QtdInovador : q.QtdPlaneInovador)++;
        // Equal factors raise neither counter, here and for E and R below, although their label is
        // the combined one. The sign pairs above have a third counter for that case.
        if (m.A > m.C) ++q.QtdResultado;
        else if (m.A < m.C) ++q.QtdPessoa;
        if (m.E < m.R) ++q.QtdPreocupado;
        else if (m.E > m.R) ++q.QtdLivre;
        // Tests the label already computed, so row and tally agree. "Travado" is counted apart and
        // therefore stays out of the Especialista and Generalista shares.
        if (l.Lente == QStringLiteral("Travado")) ++q.QtdTravado;
        else if (l.Lente == QStringLiteral("Generalista")) ++q.QtdGeneralista;
        else ++q.QtdEspecialista;
        if (m.ED > 0) ++q.QtdObjetivo;
        else if (m.ED < 0) ++q.QtdSubjetivo;
    }
    // A combined label counts for both sides of its pair.
    q.QtdProAtivo += q.QtdProCoop;
    // These additions must precede the shares. With 3 proactive, 1 cooperative and 2 combined, the
    // sides become 5 and 3, hence 62.5 % and 37.5 %.
    q.QtdCooperativo += q.QtdProCoop;
    q.QtdPersuasivo += q.QtdPerAna;
    q.QtdAnalitico += q.QtdPerAna;
    q.QtdPaciente += q.QtdPacAgil;
    q.QtdAgil += q.QtdPacAgil;
    q.QtdPlanejamento += q.QtdPlaneInovador;
    q.QtdInovador += q.QtdPlaneInovador;

    PercentuaisEstatistica& p = r.pct;
    p.NSProAtivo = fracao(q.QtdProAtivo, q.QtdCooperativo);
    p.NSCooperativo = fracao(q.QtdCooperativo, q.QtdProAtivo);
    p.NSPersuasivo = fracao(q.QtdPersuasivo, q.QtdAnalitico);
    p.NSAnalitico = fracao(q.QtdAnalitico, q.QtdPersuasivo);
    p.NSPaciente = fracao(q.QtdPaciente, q.QtdAgil);
    p.NSAgil = fracao(q.QtdAgil, q.QtdPaciente);
    p.NSPlanejamento = fracao(q.QtdPlanejamento, q.QtdInovador);
    p.NSInovador = fracao(q.QtdInovador, q.QtdPlanejamento);
    p.CFPessoas = fracao(q.QtdPessoa, q.QtdResultado);
    p.CFResultados = fracao(q.QtdResultado, q.QtdPessoa);
    p.CFEspecialista = fracao(q.QtdEspecialista, q.QtdGeneralista);
    p.CFGeneralista = fracao(q.QtdGeneralista, q.QtdEspecialista);
    p.CFLivre = fracao(q.QtdLivre, q.QtdPreocupado);
    p.CFPreocupado = fracao(q.QtdPreocupado, q.QtdLivre);
    // These two need not add up to 100: members with ED 0 or without analysis stay in the divisor
    // but in neither count.
    p.NSObjetiva = r.LinhasLista == 0 ? 0.0 : double(q.QtdObjetivo) / r.LinhasLista * 100.0;
    p.NSSubjetiva = r.LinhasLista == 0 ? 0.0 : double(q.QtdSubjetivo) / r.LinhasLista * 100.0;

    // Stable, so rows whose names compare equal keep the order of the input.
    std::stable_sort(r.linhas.begin(), r.linhas.end(), [](const LinhaEstatistica& a, const LinhaEstatistica& b) {
        return data::comparaTexto(a.Nome, b.Nome) < 0;
    });
    return r;
}

// Joins two queries in memory by ColaboradorID: the people of the chosen teams, then the company's
// analyses filtered to those people. The result runs by team key and then name, and a person in
// several teams stands where first met. An empty choice returns before any SQL is built.
QList<AnaliseMembro> leMembrosEquipes(data::SqlConnection& c, int EmpresaID, const QList<int>& equipes) {
    QList<AnaliseMembro> r;
    if (equipes.isEmpty()) return r;
    QList<int> pessoas;
    QHash<int, QString> nomes;
    QSet<int> vistos;
    SqlQuery q(&c, QStringLiteral("SELECT em.ColaboradorID, c.Nome, e.EquipeID FROM EquipeMembro em "
                                  "JOIN Equipe e ON e.EquipeID = em.EquipeID "
                                  "JOIN Colaborador c ON c.ColaboradorID = em.ColaboradorID "
                                  "WHERE e.EmpresaID = :EmpresaID AND %1 "
                                  "ORDER BY e.EquipeID, c.Nome COLLATE PTBR")
                       .arg(c.dialect().inKeyList(QStringLiteral("e.EquipeID"), QStringLiteral("Equipes"))));
    // The parameter name must match the one given to inKeyList above. The EmpresaID condition
    // drops keys of teams that belong to another company.
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("Equipes"), c.dialect().keyList(equipes));
    q.open();
    for (const auto& l : q.rows()) {
        const int p = l[0].toInt();
        if (vistos.contains(p)) continue;
        vistos.insert(p);
        pessoas << p;
        nomes.insert(p, l[1].toString());
    }
    // The latest analysis of every person of the company, the first row per person.
    QHash<int, AnaliseMembro> analises;
    // The CASE puts undated analyses last whatever the database's own NULL order; HistoricoAPRID
    // settles equal dates in favour of the higher key.
    SqlQuery a(&c, QStringLiteral("SELECT ColaboradorID, A, C, E, R, ED FROM HistoricoAPR WHERE EmpresaID = :EmpresaID "
                                  "ORDER BY ColaboradorID, CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, "
                                  "RealizadoEm DESC, HistoricoAPRID DESC"));
    a.bind(QStringLiteral("EmpresaID"), EmpresaID);
    a.open();
    for (const auto& l : a.rows()) {
        const int p = l[0].toInt();
        // The first row of a person wins and is stored even when its factors are unusable, so an
        // older analysis never steps in for it.
        if (!vistos.contains(p) || analises.contains(p)) continue;
        AnaliseMembro m;
        m.ColaboradorID = p;
        const auto A = inteiroDe(l[1]), C = inteiroDe(l[2]), E = inteiroDe(l[3]), R = inteiroDe(l[4]);
        if (A && C && E && R) {
            m.temAnalise = true;
            m.A = *A;
            m.C = *C;
            m.E = *E;
            m.R = *R;
            // A missing ED does not void the analysis; it becomes 0, which has no label.
            m.ED = l[5].isNull() ? 0 : l[5].toInt();
        }
        analises.insert(p, m);
    }
    r.reserve(pessoas.size());
    for (int p : pessoas) {
        // A person without any analysis row gets a default AnaliseMembro here and stays in the
        // list with temAnalise false, which is why the key is set again.
        AnaliseMembro m = analises.value(p);
        m.ColaboradorID = p;
        m.Nome = nomes.value(p);
        r << m;
    }
    return r;
}

// The emptiness test keeps 0 marked of 0 listed from reading as all teams; that case gives just
// ".".
QString nomesEquipes(const QStringList& marcadas, int listadas) {
    if (!marcadas.isEmpty() && marcadas.size() == listadas) return QStringLiteral("Todas as Equipes da Empresa.");
    return marcadas.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// The order of this list is the order in which the pies are drawn and placed on the chart page.
QList<GraficoPar> graficosEstatistica(const PercentuaisEstatistica& p) {
    return {
        {u("cCoopvsProAtivo"), u("Pró-Ativo vs Cooperativo"), u("Pró-Ativo"), u("Cooperativo"), p.NSProAtivo, p.NSCooperativo},
        {u("cPersuasivoVSAnalitico"), u("Persuasivo vs Analítico"), u("Persuasivo"), u("Analítico"), p.NSPersuasivo,
         p.NSAnalitico},
        {u("cPacientevsAgil"), u("Paciente vs Ágil"), u("Paciente"), u("Ágil"), p.NSPaciente, p.NSAgil},
        {u("cPlanejamentovsInovador"), u("Planejamento vs Inovador"), u("Planejamento"), u("Inovador"), p.NSPlanejamento,
         p.NSInovador},
        {u("cPessoasvsResultados"), u("Pessoas vs Resultados"), u("Pessoas"), u("Resultado"), p.CFPessoas, p.CFResultados},
        {u("cEspecialistavsGeneralista"), u("Especialista vs Generalista"), u("Especialista"), u("Generalista"),
         p.CFEspecialista, p.CFGeneralista},
        {u("cLivrevsPreocupado"), u("Livre vs Preocupado"), u("Livre"), u("Preocupado"), p.CFLivre, p.CFPreocupado},
    };
}

} // namespace talvane::teams
