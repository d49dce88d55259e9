#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/pecas.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/edicao.h"
#include "core/utils/utils_text.h"

namespace talvane::evaluation {

using data::SqlConnection;
using data::SqlQuery;

namespace {

QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }


// Answers given to questions of the evaluation.
const QString kRespostasAvaliacao = QStringLiteral(
    "SELECT COUNT(*) FROM AvaliacaoQuestaoResposta r "
    "JOIN AvaliacaoQuestao q ON q.AvaliacaoQuestaoID = r.AvaliacaoQuestaoID "
    "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
    "WHERE t.AvaliacaoID = :AvaliacaoID");

} // namespace

QVariant empresaTrabalho(const Sessao& sessao) {
    if (EdicaoAdministrador()) return nulo();
    return sessao.EmpresaID;
}

QString condicaoEmpresa(const QString& coluna, const QVariant& empresa) {
    if (empresa.isNull()) return coluna + QStringLiteral(" IS NULL");
    return coluna + QStringLiteral(" = :EmpresaID");
}

Recusa atencao(const QString& texto, const QString& campo) {
    return {texto, campo, QStringLiteral("Atenção"), false};
}

// ---- answer formats ------------------------------------------------------------------------

int opcoesUsadas(SqlConnection& c, int formatoRespostaID) {
    return inteiro(c,
                   QStringLiteral("SELECT COUNT(DISTINCT o.FormatoRespostaRespostaID) FROM FormatoRespostaResposta o "
                                  "JOIN AvaliacaoQuestaoResposta r ON r.FormatoRespostaRespostaID = o.FormatoRespostaRespostaID "
                                  "WHERE o.FormatoRespostaID = :F"),
                   {{QStringLiteral("F"), formatoRespostaID}});
}

void validaFormatoMatriz(const QVariant& pai, const AoRecusar& aoRecusar) {
    if (!pai.isNull() && pai.toInt() > 0)
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível alterar formato de resposta matriz.")));
}

void validaOpcaoMatriz(const QVariant& pai, const AoRecusar& aoRecusar) {
    if (!pai.isNull() && pai.toInt() > 0)
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível alterar resposta matriz.")));
}

void validaOpcoesLivres(SqlConnection& c, int formatoRespostaID, const AoRecusar& aoRecusar) {
    if (formatoRespostaID > 0 && opcoesUsadas(c, formatoRespostaID) > 0)
        data::recusa(aoRecusar,
                       atencao(QStringLiteral("ATENÇÃO: Respostas Travadas | Motivo: Já foram utilizadas em uma "
                                              "avaliação respondida")));
}

void validaExclusaoFormato(SqlConnection& c, int formatoRespostaID, const QVariant& pai, const AoRecusar& aoRecusar) {
    validaFormatoMatriz(pai, aoRecusar);
    if (formatoRespostaID <= 0) return;
    if (opcoesUsadas(c, formatoRespostaID) > 0)
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir formato de resposta, pois já está sendo "
                                                         "utilizado por alguma avaliação já respondida.")));
    // Questions keep their format: deleting it would leave them without options.
    if (inteiro(c, QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestao WHERE FormatoRespostaID = :F"),
                {{QStringLiteral("F"), formatoRespostaID}}) > 0)
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir formato de resposta, pois já está sendo "
                                                         "utilizado por alguma pergunta de avaliação.")));
}

// ---- questions -----------------------------------------------------------------------------

RegraTipoResposta regraTipoResposta(const QString& tipo) {
    if (tipo == QLatin1String("U")) return {true, true, true, true};
    if (tipo == QLatin1String("M")) return {true, false, false, true};
    return {false, false, false, false};
}

bool minimoHabilitado(const QString& tipo, bool calcularAceitacao) {
    if (tipo == QLatin1String("U")) return true;
    return tipo == QLatin1String("M") && calcularAceitacao;
}

ValoresQuestao valoresQuestao(const QString& tipo, const QVariant& formato, const QVariant& minimo,
                              bool calcularAceitacao) {
    ValoresQuestao v;
    v.formatoRespostaID = nulo();
    v.formatoRespostaRespostaID = nulo();
    const RegraTipoResposta r = regraTipoResposta(tipo);
    v.calcularAceitacao = r.aceitacaoHabilitada && calcularAceitacao;
    if (!r.usaFormato) return v;
    if (!formato.isNull() && formato.toInt() > 0) v.formatoRespostaID = formato.toInt();
    if (v.calcularAceitacao && !minimo.isNull() && minimo.toInt() > 0) v.formatoRespostaRespostaID = minimo.toInt();
    return v;
}

int gravaGrupo(SqlConnection& c, int avaliacaoID, int grupoID, const QString& titulo) {
    data::Transaction tx(c);
    if (grupoID > 0) {
        c.execute(QStringLiteral("UPDATE AvaliacaoQuestaoTitulo SET Titulo = :T, TituloPHP = :P WHERE AvaliacaoQuestaoTituloID = :G"),
                  {{QStringLiteral("T"), titulo}, {QStringLiteral("P"), CodificaHTML(titulo)}, {QStringLiteral("G"), grupoID}});
    } else {
        const int ordem = c.scalar(QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A"),
                                   {{QStringLiteral("A"), avaliacaoID}}).toInt() + 1;
        SqlQuery q(&c, QStringLiteral("INSERT INTO AvaliacaoQuestaoTitulo (AvaliacaoID, Ordem, Titulo, TituloPHP) "
                                      "VALUES (:A, :O, :T, :P)"));
        q.bind(QStringLiteral("A"), avaliacaoID).bind(QStringLiteral("O"), ordem).bind(QStringLiteral("T"), titulo)
            .bind(QStringLiteral("P"), CodificaHTML(titulo));
        q.exec();
        grupoID = int(q.lastInsertId());
    }
    tx.commit();
    return grupoID;
}

int gravaQuestao(SqlConnection& c, int grupoID, int questaoID, const QuestaoEditada& e) {
    QVariantMap p{{QStringLiteral("Questao"), e.questao},
                  {QStringLiteral("PHP"), CodificaHTML(e.questao)},
                  {QStringLiteral("Tipo"), e.tipo},
                  {QStringLiteral("F"), e.valores.formatoRespostaID},
                  {QStringLiteral("M"), e.valores.formatoRespostaRespostaID},
                  {QStringLiteral("Obr"), e.obrigatorio},
                  {QStringLiteral("Ac"), e.valores.calcularAceitacao}};
    data::Transaction tx(c);
    if (questaoID > 0) {
        p.insert(QStringLiteral("Q"), questaoID);
        c.execute(QStringLiteral("UPDATE AvaliacaoQuestao SET Questao = :Questao, QuestaoPHP = :PHP, TipoResposta = :Tipo, "
                                 "FormatoRespostaID = :F, FormatoRespostaRespostaID = :M, Obrigatorio = :Obr, "
                                 "CalcularAceitacao = :Ac, PermitirJustificativa = FALSE WHERE AvaliacaoQuestaoID = :Q"),
                  p);
    } else {
        p.insert(QStringLiteral("G"), grupoID);
        p.insert(QStringLiteral("Ordem"),
                 c.scalar(QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoTituloID = :G"),
                          {{QStringLiteral("G"), grupoID}}).toInt() + 1);
        SqlQuery q(&c, QStringLiteral("INSERT INTO AvaliacaoQuestao (AvaliacaoQuestaoTituloID, Ordem, Questao, QuestaoPHP, "
                                      "TipoResposta, FormatoRespostaID, FormatoRespostaRespostaID, Obrigatorio, "
                                      "CalcularAceitacao, PermitirJustificativa) VALUES (:G, :Ordem, :Questao, :PHP, "
                                      ":Tipo, :F, :M, :Obr, :Ac, FALSE)"));
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        questaoID = int(q.lastInsertId());
    }
    tx.commit();
    return questaoID;
}

bool podeMecherPergunta(SqlConnection& c, int avaliacaoID) {
    return inteiro(c, kRespostasAvaliacao, {{QStringLiteral("AvaliacaoID"), avaliacaoID}}) == 0;
}

namespace {

void renumera(SqlConnection& c, const QString& select, const QString& update, const QVariantMap& p) {
    SqlQuery q(&c, select);
    for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    int ordem = 0;
    SqlQuery u(&c, update);
    for (q.first(); !q.eof(); q.next()) {
        ++ordem;
        if (q.value(1).toInt() == ordem && !q.value(1).isNull()) continue;
        u.bind(QStringLiteral("Ordem"), ordem).bind(QStringLiteral("ID"), q.value(0));
        u.exec();
    }
}

} // namespace

void renumeraGrupos(SqlConnection& c, int avaliacaoID) {
    renumera(c,
             QStringLiteral("SELECT AvaliacaoQuestaoTituloID, Ordem FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A "
                            "ORDER BY Ordem, AvaliacaoQuestaoTituloID"),
             QStringLiteral("UPDATE AvaliacaoQuestaoTitulo SET Ordem = :Ordem WHERE AvaliacaoQuestaoTituloID = :ID"),
             {{QStringLiteral("A"), avaliacaoID}});
}

void renumeraQuestoes(SqlConnection& c, int avaliacaoQuestaoTituloID) {
    renumera(c,
             QStringLiteral("SELECT AvaliacaoQuestaoID, Ordem FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoTituloID = :T "
                            "ORDER BY Ordem, AvaliacaoQuestaoID"),
             QStringLiteral("UPDATE AvaliacaoQuestao SET Ordem = :Ordem WHERE AvaliacaoQuestaoID = :ID"),
             {{QStringLiteral("T"), avaliacaoQuestaoTituloID}});
}

void removeGrupo(SqlConnection& c, int grupoID, const AoRecusar& aoRecusar) {
    const int avaliacao = inteiro(
        c, QStringLiteral("SELECT AvaliacaoID FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :T"),
        {{QStringLiteral("T"), grupoID}});
    if (avaliacao <= 0) return;
    if (!podeMecherPergunta(c, avaliacao))
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir grupo de perguntas, pois essa avaliação "
                                                         "já possui respostas.")));
    data::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoTituloID = :T"),
              {{QStringLiteral("T"), grupoID}});
    c.execute(QStringLiteral("DELETE FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :T"),
              {{QStringLiteral("T"), grupoID}});
    renumeraGrupos(c, avaliacao);
    tx.commit();
}

void removeQuestao(SqlConnection& c, int questaoID, const AoRecusar& aoRecusar) {
    SqlQuery q(&c, QStringLiteral("SELECT q.AvaliacaoQuestaoTituloID, t.AvaliacaoID FROM AvaliacaoQuestao q "
                                  "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                                  "WHERE q.AvaliacaoQuestaoID = :Q"));
    q.bind(QStringLiteral("Q"), questaoID).open();
    if (q.eof()) return;
    const int grupo = q.value(0).toInt();
    if (!podeMecherPergunta(c, q.value(1).toInt()))
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir pergunta, pois essa avaliação já possui "
                                                         "respostas.")));
    data::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q"), {{QStringLiteral("Q"), questaoID}});
    renumeraQuestoes(c, grupo);
    tx.commit();
}

std::vector<LinhaArvore> arvorePerguntas(SqlConnection& c, int avaliacaoID) {
    SqlQuery q(&c, QStringLiteral(
                       "SELECT t.AvaliacaoQuestaoTituloID, t.Ordem, t.Titulo, q.AvaliacaoQuestaoID, q.Ordem AS OrdemQ, "
                       "q.Questao FROM AvaliacaoQuestaoTitulo t "
                       "LEFT JOIN AvaliacaoQuestao q ON q.AvaliacaoQuestaoTituloID = t.AvaliacaoQuestaoTituloID "
                       "WHERE t.AvaliacaoID = :A ORDER BY t.Ordem, t.AvaliacaoQuestaoTituloID, q.Ordem, q.AvaliacaoQuestaoID"));
    q.bind(QStringLiteral("A"), avaliacaoID).open();
    std::vector<LinhaArvore> r;
    int grupoAtual = 0;
    for (q.first(); !q.eof(); q.next()) {
        const int grupo = q.value(0).toInt();
        const int ordemGrupo = q.value(1).toInt();
        if (grupo != grupoAtual) {
            grupoAtual = grupo;
            LinhaArvore g;
            g.grupo = true;
            g.avaliacaoQuestaoTituloID = grupo;
            g.ordemGrupo = ordemGrupo;
            g.ordem = ordemGrupo;
            g.texto = QStringLiteral("   ") + QString::number(ordemGrupo) + QStringLiteral(" - ") + q.value(2).toString();
            r.push_back(g);
        }
        if (q.value(3).isNull()) continue;
        LinhaArvore l;
        l.avaliacaoQuestaoTituloID = grupo;
        l.avaliacaoQuestaoID = q.value(3).toInt();
        l.ordemGrupo = ordemGrupo;
        l.ordem = q.value(4).toInt();
        l.texto = QStringLiteral("         ") + QString::number(ordemGrupo) + QLatin1Char('.') + QString::number(l.ordem) +
                  QStringLiteral(" - ") + q.value(5).toString();
        r.push_back(l);
    }
    return r;
}

// ---- evaluations ---------------------------------------------------------------------------

void verificaExclusaoAvaliacao(SqlConnection& c, int avaliacaoID, const AoRecusar& aoRecusar) {
    if (avaliacaoID > 0 && !podeMecherPergunta(c, avaliacaoID))
        data::recusa(aoRecusar, atencao(QStringLiteral("Impossível excluir a avaliação de desempenho, pois ela já "
                                                       "possui respostas.")));
}

void excluiAvaliacao(SqlConnection& c, int avaliacaoID, const AoRecusar& aoRecusar) {
    if (avaliacaoID <= 0) return;
    data::Transaction tx(c);
    verificaExclusaoAvaliacao(c, avaliacaoID, aoRecusar);
    const QVariantMap p{{QStringLiteral("A"), avaliacaoID}};
    // Logins, participants and campaigns, then questions and groups, then the evaluation.
    c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresID IN "
                             "(SELECT AvaliacaoAvaliadoresID FROM AvaliacaoAvaliadores WHERE AvaliacaoID = :A)"),
              p);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliadores WHERE AvaliacaoID = :A"), p);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliados WHERE AvaliacaoID = :A"), p);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoCampanha WHERE AvaliacaoID = :A"), p);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoTituloID IN "
                             "(SELECT AvaliacaoQuestaoTituloID FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A)"),
              p);
    c.execute(QStringLiteral("DELETE FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A"), p);
    c.execute(QStringLiteral("DELETE FROM Avaliacao WHERE AvaliacaoID = :A"), p);
    tx.commit();
}

// ---- export --------------------------------------------------------------------------------

std::vector<EmpresaDestino> empresasParaExportar(SqlConnection& c, int avaliacaoID) {
    SqlQuery q(&c, QStringLiteral("SELECT e.EmpresaID, e.NomeFantasia FROM Empresa e WHERE e.TipoPesquisaSalario = 'N' "
                                  "AND NOT EXISTS (SELECT 1 FROM Avaliacao a WHERE a.EmpresaID = e.EmpresaID "
                                  "AND a.AvaliacaoIDPai = :A) ORDER BY e.NomeFantasia COLLATE PTBR, e.EmpresaID"));
    q.bind(QStringLiteral("A"), avaliacaoID).open();
    std::vector<EmpresaDestino> r;
    for (q.first(); !q.eof(); q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

int exportaAvaliacao(SqlConnection& c, int avaliacaoID, int empresaID) {
    const QVariantMap p{{QStringLiteral("E"), empresaID}, {QStringLiteral("A"), avaliacaoID}};
    data::Transaction tx(c);
    // 1. The master formats the model's questions use, not copied to the company yet.
    c.execute(QStringLiteral(
                  "INSERT INTO FormatoResposta (EmpresaID, Titulo, Observacao, DataHora, FormatoRespostaIDPai) "
                  "SELECT :E, f.Titulo, f.Observacao, f.DataHora, f.FormatoRespostaID FROM FormatoResposta f "
                  "WHERE f.FormatoRespostaID IN (SELECT q.FormatoRespostaID FROM AvaliacaoQuestao q "
                  "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                  "WHERE t.AvaliacaoID = :A AND q.FormatoRespostaID IS NOT NULL) "
                  "AND NOT EXISTS (SELECT 1 FROM FormatoResposta x WHERE x.EmpresaID = :E "
                  "AND x.FormatoRespostaIDPai = f.FormatoRespostaID) ORDER BY f.FormatoRespostaID"),
              p);
    // 2. The options of copied formats that have none yet.
    c.execute(QStringLiteral(
                  "INSERT INTO FormatoRespostaResposta (FormatoRespostaID, Ordem, Titulo, TituloPHP, "
                  "FormatoRespostaRespostaIDPai) "
                  "SELECT cf.FormatoRespostaID, o.Ordem, o.Titulo, o.TituloPHP, o.FormatoRespostaRespostaID "
                  "FROM FormatoResposta cf JOIN FormatoRespostaResposta o ON o.FormatoRespostaID = cf.FormatoRespostaIDPai "
                  "WHERE cf.EmpresaID = :E AND cf.FormatoRespostaIDPai IS NOT NULL "
                  "AND NOT EXISTS (SELECT 1 FROM FormatoRespostaResposta x WHERE x.FormatoRespostaID = cf.FormatoRespostaID) "
                  "AND NOT EXISTS (SELECT 1 FROM FormatoRespostaResposta y JOIN FormatoResposta yf "
                  "ON yf.FormatoRespostaID = y.FormatoRespostaID WHERE yf.EmpresaID = :E "
                  "AND y.FormatoRespostaRespostaIDPai = o.FormatoRespostaRespostaID) "
                  "ORDER BY o.FormatoRespostaRespostaID"),
              {{QStringLiteral("E"), empresaID}});
    // 3. The evaluation, then its groups.
    SqlQuery ins(&c, QStringLiteral(
                         "INSERT INTO Avaliacao (EmpresaID, Titulo, Obs, TextoIniciar, TextoFinalizar, DataHora, Iniciado, "
                         "Tipo, TituloPHP, TextoIniciarPHP, TextoFinalizarPHP, AutoAvaliar, AvaliacaoIDPai) "
                         "SELECT :E, Titulo, Obs, TextoIniciar, TextoFinalizar, DataHora, Iniciado, Tipo, TituloPHP, "
                         "TextoIniciarPHP, TextoFinalizarPHP, AutoAvaliar, AvaliacaoID FROM Avaliacao WHERE AvaliacaoID = :A"));
    ins.bind(QStringLiteral("E"), empresaID).bind(QStringLiteral("A"), avaliacaoID);
    ins.exec();
    const int nova = int(ins.lastInsertId());
    if (nova <= 0) throw data::DatabaseError(QStringLiteral("A avaliação %1 não existe.").arg(avaliacaoID));
    const QVariantMap pn{{QStringLiteral("N"), nova}, {QStringLiteral("E"), empresaID}};
    c.execute(QStringLiteral("INSERT INTO AvaliacaoQuestaoTitulo (AvaliacaoID, Titulo, Ordem, TituloPHP, "
                             "AvaliacaoQuestaoTituloIDPai) SELECT :N, Titulo, Ordem, TituloPHP, AvaliacaoQuestaoTituloID "
                             "FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A ORDER BY Ordem, AvaliacaoQuestaoTituloID"),
              {{QStringLiteral("N"), nova}, {QStringLiteral("A"), avaliacaoID}});
    // 4. The questions, in the copied groups, with the company's copies of their format and minimum option.
    c.execute(QStringLiteral(
                  "INSERT INTO AvaliacaoQuestao (AvaliacaoQuestaoTituloID, TipoResposta, PermitirJustificativa, Questao, "
                  "Ordem, Obrigatorio, QuestaoPHP, CalcularAceitacao, AvaliacaoQuestaoIDPai, FormatoRespostaID, "
                  "FormatoRespostaRespostaID) "
                  "SELECT ct.AvaliacaoQuestaoTituloID, q.TipoResposta, q.PermitirJustificativa, q.Questao, q.Ordem, "
                  "q.Obrigatorio, q.QuestaoPHP, q.CalcularAceitacao, q.AvaliacaoQuestaoID, "
                  "(SELECT MIN(cf.FormatoRespostaID) FROM FormatoResposta cf WHERE cf.EmpresaID = :E "
                  " AND cf.FormatoRespostaIDPai = q.FormatoRespostaID), "
                  "(SELECT MIN(co.FormatoRespostaRespostaID) FROM FormatoRespostaResposta co JOIN FormatoResposta cf "
                  " ON cf.FormatoRespostaID = co.FormatoRespostaID WHERE cf.EmpresaID = :E "
                  " AND cf.FormatoRespostaIDPai = q.FormatoRespostaID "
                  " AND co.FormatoRespostaRespostaIDPai = q.FormatoRespostaRespostaID) "
                  "FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo ct "
                  "ON ct.AvaliacaoQuestaoTituloIDPai = q.AvaliacaoQuestaoTituloID AND ct.AvaliacaoID = :N "
                  "ORDER BY q.AvaliacaoQuestaoID"),
              pn);
    tx.commit();
    return nova;
}

} // namespace talvane::evaluation
