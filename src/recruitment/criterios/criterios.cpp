#include "criterios.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/bancoCentral.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"

#include <QLocale>

#include <cmath>

namespace talvane::recruitment {

using namespace talvane::data;


// ---- decimals --------------------------------------------------------------------------

qint64 divideCentesimos(qint64 a, qint64 b) {
    // 100·a / b rounded half away from zero, in integers.
    const bool negativo = (a < 0) != (b < 0);
    const qint64 n = std::llabs(a) * 100, d = std::llabs(b);
    const qint64 q = (2 * n + d) / (2 * d);
    return negativo ? -q : q;
}

QString formataCentesimos(qint64 c) {
    const qint64 a = std::llabs(c);
    return (c < 0 ? QString::fromUtf8("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

qint64 paraCentesimos(double v) { return std::llround(v * 100.0); }

// ---- the ranking -----------------------------------------------------------------------

qint64 calculaRanking(int habilidades, int experiencias, const TotaisAplicacao& t) {
    // term = r2(percentage × r2(100 × chosen ÷ total) ÷ 100), each r2 on exact hundredths.
    auto termo = [](int porcentagem, int selecionado, int total) -> qint64 {
        if (total < 1) return 0;
        const qint64 parte = divideCentesimos(qint64(selecionado) * 100, total);  // hundredths of a percent
        return divideCentesimos(qint64(porcentagem) * parte, 10000);
    };
    return termo(habilidades, t.chSelecionado, t.chTotal) + termo(experiencias, t.eSelecionado, t.eTotal);
}

int meiasEstrelas(qint64 centesimos) {
    if (centesimos < 500) return 0;
    return int(std::min<qint64>((centesimos + 500) / 1000, 10));
}

Estrela estrela(int meias, int k) {
    if (meias >= 2 * k) return Estrela::Cheia;
    if (meias == 2 * k - 1) return Estrela::Meia;
    return Estrela::Vazia;
}

// ---- a criterion's save ----------------------------------------------------------------

std::optional<RecusaCriterio> ValidaPesosCriterio(const PesosCriterio& p) {
    const QString hab = QString::fromUtf8("Habilidades"), exp = QString::fromUtf8("Experiencias");
    if (p.chPontuados == 0 && p.habilidades > 0)
        return RecusaCriterio{QString::fromUtf8("Foi definido a porcentagem das habilidades humanas \"") + QString::number(p.habilidades) +
                                  QString::fromUtf8("%\", mas nenhum conhecimento e habilidade foi pontuado.\r\rpontue-os ou apenas deixe "
                                    "\"0%\"."),
                              hab};
    const QString inicioE = QString::fromUtf8("Foi definido a porcentagem da expêriencia de vida \"") + QString::number(p.experiencias) +
                            QString::fromUtf8("%\", mas nenhuma experiência ");
    if (p.experiencias > 0 && (!p.listaEAberta || p.eLinhas == 0))
        return RecusaCriterio{inicioE + QString::fromUtf8("foi adicionada.\r\rAdicione uma experiência ou apenas deixe \"0%\"."), exp};
    if (!p.listaEAberta) return RecusaCriterio{QString::fromUtf8("Necessário adicionar ao menos uma Base de Experiência."), exp};
    if (p.ePontuados == 0 && p.experiencias > 0)
        return RecusaCriterio{inicioE + QString::fromUtf8("foi pontuada.\r\rpontue-as ou apenas deixe \"0%\"."), exp};
    return std::nullopt;
}

std::optional<RecusaCriterio> validaCriterio(const QString& titulo, int areaAtividadeID, const PesosCriterio& p) {
    if (titulo.trimmed().isEmpty()) return RecusaCriterio{QString::fromUtf8("Necessário preencher um título."), QString::fromUtf8("Titulo")};
    if (areaAtividadeID <= 0) return RecusaCriterio{QString::fromUtf8("Necessário adicionar uma função."), QString::fromUtf8("AreaAtividadeID")};
    if (auto r = ValidaPesosCriterio(p)) return r;
    if (p.habilidades + p.experiencias != 100)
        return RecusaCriterio{QString::fromUtf8("A Soma das Porcentagens (%) devem ser 100%."), QString::fromUtf8("Habilidades")};
    return std::nullopt;
}

int gravaCriterio(SqlConnection& c, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be,
                  const QDateTime& agora) {
    const QDateTime carimbo = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    QVariantMap p{{QString::fromUtf8("T"), d.Titulo.trimmed()},   {QString::fromUtf8("O"), d.Obs},
                  {QString::fromUtf8("D"), carimbo},              {QString::fromUtf8("H"), d.Habilidades},        {QString::fromUtf8("X"), d.Experiencias},
                  {QString::fromUtf8("A"), d.AreaAtividadeID}};
    Transaction t(c);
    int id = d.CriterioAvaliacaoID;
    if (id > 0) {
        p.insert(QString::fromUtf8("ID"), id);
        c.execute(QString::fromUtf8("UPDATE CriterioAvaliacao SET Titulo = :T, Obs = :O, DataHora = :D, Habilidades = :H, "
                    "Experiencias = :X, AreaAtividadeID = :A WHERE CriterioAvaliacaoID = :ID"),
                  p);
    } else {
        p.insert(QString::fromUtf8("E"), d.EmpresaID);
        c.execute(QString::fromUtf8("INSERT INTO CriterioAvaliacao (EmpresaID, Titulo, Obs, DataHora, Habilidades, Experiencias, "
                    "AreaAtividadeID) VALUES (:E, :T, :O, :D, :H, :X, :A)"),
                  p);
        id = int(c.lastInsertedKey(QString::fromUtf8("CriterioAvaliacao")));
    }
    for (const ItemNovo& i : ch)
        c.execute(QString::fromUtf8("INSERT INTO CriterioAvaliacaoCH (CriterioAvaliacaoID, GenericoCHAID, Peso) VALUES (:C, :I, :P)"),
                  {{QString::fromUtf8("C"), id}, {QString::fromUtf8("I"), i.itemID}, {QString::fromUtf8("P"), i.peso}});
    for (const ItemNovo& i : be)
        c.execute(QString::fromUtf8("INSERT INTO CriterioAvaliacaoBE (CriterioAvaliacaoID, BaseExperienciaID, Peso) VALUES (:C, :I, :P)"),
                  {{QString::fromUtf8("C"), id}, {QString::fromUtf8("I"), i.itemID}, {QString::fromUtf8("P"), i.peso}});
    t.commit();
    return id;
}

int contaAplicacoes(SqlConnection& c, int CriterioAvaliacaoID) {
    return c.scalar(QString::fromUtf8("SELECT COUNT(*) FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoID = :C"),
                    {{QString::fromUtf8("C"), CriterioAvaliacaoID}})
        .toInt();
}

int contaProcessos(SqlConnection& c, int CriterioAvaliacaoID) {
    return c.scalar(QString::fromUtf8("SELECT COUNT(*) FROM ProcessoSelecao WHERE CriterioAvaliacaoID = :C"), {{QString::fromUtf8("C"), CriterioAvaliacaoID}})
        .toInt();
}

QString recusaExclusaoCriterio(SqlConnection& c, int CriterioAvaliacaoID) {
    if (CriterioAvaliacaoID <= 0) return QString();
    if (contaAplicacoes(c, CriterioAvaliacaoID) > 0) return QString::fromUtf8("Impossível excluir, pois o critério de avaliação já foi aplicado.");
    return QString();
}

void excluiCriterio(SqlConnection& c, int CriterioAvaliacaoID) {
    // A selection process that used the criterion loses it with the delete
    // (its save then asks for another one); its weighted items go with it
    // (foreign keys).
    Transaction t(c);
    c.execute(QString::fromUtf8("UPDATE ProcessoSelecao SET CriterioAvaliacaoID = NULL WHERE CriterioAvaliacaoID = :C"),
              {{QString::fromUtf8("C"), CriterioAvaliacaoID}});
    c.execute(QString::fromUtf8("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C"), {{QString::fromUtf8("C"), CriterioAvaliacaoID}});
    t.commit();
}

void ExcluiItensCH(SqlConnection& c, int CriterioAvaliacaoID) {
    c.execute(QString::fromUtf8("DELETE FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{QString::fromUtf8("C"), CriterioAvaliacaoID}});
}

// ---- applications ----------------------------------------------------------------------

int criaAplicacao(SqlConnection& c, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID, const QDateTime& local) {
    const QDateTime servidor = dataHoraServidor(c);
    c.execute(QString::fromUtf8("INSERT INTO CriterioAvaliacaoColaborador (CriterioAvaliacaoID, ColaboradorID, DataCadastro, "
                "DataAtualizacao, Validado, UsuarioIDResp, token) VALUES (:C, :P, :D, :D, FALSE, :U, :T)"),
              {{QString::fromUtf8("C"), CriterioAvaliacaoID},
               {QString::fromUtf8("P"), ColaboradorID},
               {QString::fromUtf8("D"), servidor},
               {QString::fromUtf8("U"), UsuarioID},
               {QString::fromUtf8("T"), local.toString(QString::fromUtf8("yyyyMMddHHmmss"))}});
    return int(c.lastInsertedKey(QString::fromUtf8("CriterioAvaliacaoColaborador")));
}

void excluiAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID) {
    c.execute(QString::fromUtf8("DELETE FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A"),
              {{QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID}});
}

QList<ItemAplicacao> itensAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID) {
    QList<ItemAplicacao> r;
    SqlQuery q(&c, QString::fromUtf8("SELECT ch.CriterioAvaliacaoCHID AS id, g.Descricao AS descricao, ch.Peso AS peso, g.Tipo AS tipo, "
                     "(SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem i WHERE i.CriterioAvaliacaoColaboradorID = :A "
                     "AND i.CriterioAvaliacaoCHID = ch.CriterioAvaliacaoCHID AND i.Ativo = TRUE) AS marcado "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacaoCH ch ON ch.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "JOIN GenericoCHA g ON g.GenericoCHAID = ch.GenericoCHAID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A AND ch.Peso > 0 AND g.Tipo IN ('C', 'H') "
                     "ORDER BY g.Tipo, g.Descricao, ch.CriterioAvaliacaoCHID"));
    q.bind(QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    for (; !q.eof(); q.next())
        r.push_back({q.value(QString::fromUtf8("id")).toInt(), q.value(QString::fromUtf8("descricao")).toString(), q.value(QString::fromUtf8("peso")).toInt(),
                     q.value(QString::fromUtf8("tipo")).toString().front(), q.value(QString::fromUtf8("marcado")).toInt() > 0});
    SqlQuery e(&c, QString::fromUtf8("SELECT be.CriterioAvaliacaoBEID AS id, b.Experiencia AS descricao, be.Peso AS peso, "
                     "(SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem i WHERE i.CriterioAvaliacaoColaboradorID = :A "
                     "AND i.CriterioAvaliacaoBEID = be.CriterioAvaliacaoBEID AND i.Ativo = TRUE) AS marcado "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacaoBE be ON be.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "JOIN BaseExperiencia b ON b.BaseExperienciaID = be.BaseExperienciaID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A AND be.Peso > 0 "
                     "ORDER BY b.Experiencia, be.CriterioAvaliacaoBEID"));
    e.bind(QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID);
    e.open();
    for (; !e.eof(); e.next())
        r.push_back({e.value(QString::fromUtf8("id")).toInt(), e.value(QString::fromUtf8("descricao")).toString(), e.value(QString::fromUtf8("peso")).toInt(), QChar('E'),
                     e.value(QString::fromUtf8("marcado")).toInt() > 0});
    return r;
}

qint64 confirmaAplicacao(SqlConnection& c, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens,
                         int UsuarioID) {
    TotaisAplicacao t;
    Transaction tx(c);
    SqlQuery q(&c, QString::fromUtf8("SELECT ca.Habilidades, ca.Experiencias FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "WHERE a.CriterioAvaliacaoColaboradorID = :A"));
    q.bind(QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    if (q.eof()) throw DatabaseError(QString::fromUtf8("A aplicação do critério de avaliação não existe mais."));
    const int habilidades = q.value(QString::fromUtf8("Habilidades")).toInt(), experiencias = q.value(QString::fromUtf8("Experiencias")).toInt();
    for (const ItemAplicacao& i : itens) {
        const bool e = i.tipo == QLatin1Char('E');
        const QString coluna = e ? QString::fromUtf8("CriterioAvaliacaoBEID") : QString::fromUtf8("CriterioAvaliacaoCHID");
        const QVariantMap p{{QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID}, {QString::fromUtf8("I"), i.id}, {QString::fromUtf8("V"), i.marcado}};
        const qint64 n = c.execute(QString::fromUtf8("UPDATE CriterioAvaliacaoColaboradorItem SET Ativo = :V "
                                     "WHERE CriterioAvaliacaoColaboradorID = :A AND %1 = :I")
                                       .arg(coluna),
                                   p);
        if (n == 0 && i.marcado)
            c.execute(QString::fromUtf8("INSERT INTO CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoColaboradorID, %1, Ativo) "
                        "VALUES (:A, :I, :V)")
                          .arg(coluna),
                      p);
        (e ? t.eTotal : t.chTotal) += i.peso;
        if (i.marcado) (e ? t.eSelecionado : t.chSelecionado) += i.peso;
    }
    const qint64 ranking = calculaRanking(habilidades, experiencias, t);
    c.execute(QString::fromUtf8("UPDATE CriterioAvaliacaoColaborador SET PontuacaoRanking = :R, DataAtualizacao = :D, Validado = TRUE, "
                "UsuarioIDResp = :U WHERE CriterioAvaliacaoColaboradorID = :A"),
              {{QString::fromUtf8("R"), double(ranking) / 100.0},
               {QString::fromUtf8("D"), dataHoraServidor(c)},
               {QString::fromUtf8("U"), UsuarioID},
               {QString::fromUtf8("A"), CriterioAvaliacaoColaboradorID}});
    tx.commit();
    return ranking;
}

ResumoCriterio resumoCriterio(SqlConnection& c, int ColaboradorID, int CriterioAvaliacaoID) {
    ResumoCriterio r;
    SqlQuery q(&c, QString::fromUtf8("SELECT a.CriterioAvaliacaoColaboradorID, a.PontuacaoRanking, a.DataAtualizacao, ca.Titulo "
                     "FROM CriterioAvaliacaoColaborador a "
                     "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                     "WHERE a.ColaboradorID = :P AND a.CriterioAvaliacaoID = :C "
                     "ORDER BY a.DataAtualizacao, a.CriterioAvaliacaoColaboradorID"));
    q.bind(QString::fromUtf8("P"), ColaboradorID);
    q.bind(QString::fromUtf8("C"), CriterioAvaliacaoID);
    q.open();
    qint64 soma = 0;
    int primeiro = 0;
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        if (primeiro == 0 || id < primeiro) primeiro = id;
        const QVariant v = q.value(1);
        if (!v.isNull()) soma += paraCentesimos(v.toDouble());
        r.ultimaAtualizacao = q.value(2).toDateTime();
        r.titulo = q.value(3).toString();
        ++r.quantidade;
    }
    r.primeiraAplicacao = primeiro;
    r.media = r.quantidade ? divideCentesimos(soma, qint64(r.quantidade) * 100) : 0;
    return r;
}

// ---- the same on the session's central database --------------------------------------------


int gravaCriterio(const Sessao& s, const DadosCriterio& d, const QList<ItemNovo>& ch, const QList<ItemNovo>& be, const QDateTime& agora) { return gravaCriterio(central(s), d, ch, be, agora); }
int contaAplicacoes(const Sessao& s, int CriterioAvaliacaoID) { return contaAplicacoes(central(s), CriterioAvaliacaoID); }
int contaProcessos(const Sessao& s, int CriterioAvaliacaoID) { return contaProcessos(central(s), CriterioAvaliacaoID); }
QString recusaExclusaoCriterio(const Sessao& s, int CriterioAvaliacaoID) { return recusaExclusaoCriterio(central(s), CriterioAvaliacaoID); }
void excluiCriterio(const Sessao& s, int CriterioAvaliacaoID) { return excluiCriterio(central(s), CriterioAvaliacaoID); }
void ExcluiItensCH(const Sessao& s, int CriterioAvaliacaoID) { return ExcluiItensCH(central(s), CriterioAvaliacaoID); }
int criaAplicacao(const Sessao& s, int CriterioAvaliacaoID, int ColaboradorID, int UsuarioID, const QDateTime& local) { return criaAplicacao(central(s), CriterioAvaliacaoID, ColaboradorID, UsuarioID, local); }
void excluiAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) { return excluiAplicacao(central(s), CriterioAvaliacaoColaboradorID); }
QList<ItemAplicacao> itensAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) { return itensAplicacao(central(s), CriterioAvaliacaoColaboradorID); }
qint64 confirmaAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID, const QList<ItemAplicacao>& itens, int UsuarioID) { return confirmaAplicacao(central(s), CriterioAvaliacaoColaboradorID, itens, UsuarioID); }
ResumoCriterio resumoCriterio(const Sessao& s, int ColaboradorID, int CriterioAvaliacaoID) { return resumoCriterio(central(s), ColaboradorID, CriterioAvaliacaoID); }

void gravaPesoItem(const Sessao& s, bool experiencia, int id, int peso) {
    central(s).execute(consultas::gravaPeso(experiencia), {{QStringLiteral("P"), peso}, {QStringLiteral("ID"), id}});
}

QList<QPair<QVariant, QVariant>> itensDaFuncao(const Sessao& s, int area, QChar tipo) {
    SqlQuery q(&central(s), consultas::itensDaFuncao());
    q.bind(QStringLiteral("A"), area);
    q.bind(QStringLiteral("T"), QString(tipo));
    q.open();
    QList<QPair<QVariant, QVariant>> itens;
    for (; !q.eof(); q.next()) itens.append({q.value(0), q.value(1)});
    return itens;
}

void excluiExperienciaDoCriterio(const Sessao& s, int CriterioAvaliacaoBEID) {
    central(s).execute(consultas::excluiExperienciaDoCriterio(), {{QStringLiteral("ID"), CriterioAvaliacaoBEID}});
}

std::optional<DetalheAplicacao> detalheAplicacao(const Sessao& s, int CriterioAvaliacaoColaboradorID) {
    SqlQuery q(&central(s), consultas::detalheAplicacao());
    q.bind(QStringLiteral("A"), CriterioAvaliacaoColaboradorID);
    q.open();
    if (q.eof()) return std::nullopt;
    DetalheAplicacao d;
    d.area = q.value(QStringLiteral("Area")).toString();
    d.dataAtualizacao = q.value(QStringLiteral("DataAtualizacao")).toDateTime();
    d.usuario = q.value(QStringLiteral("Usuario")).toString();
    d.pontuacaoRanking = q.value(QStringLiteral("PontuacaoRanking"));
    return d;
}

QList<AplicacaoListada> aplicacoesParaConfirmar(const Sessao& s, int id, int ColaboradorID, int criterio) {
    SqlQuery q(&central(s), id > 0 ? consultas::aplicacaoPorChave() : consultas::aplicacoesDaPessoa());
    if (id > 0) {
        q.bind(QStringLiteral("ID"), id);
    } else {
        q.bind(QStringLiteral("P"), ColaboradorID);
        q.bind(QStringLiteral("C"), criterio);
    }
    q.open();
    QList<AplicacaoListada> lista;
    for (; !q.eof(); q.next()) lista.append({q.value(0).toInt(), q.value(1).toBool(), q.value(2).toString()});
    return lista;
}

} // namespace talvane::recruitment
