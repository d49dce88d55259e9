#include "leave/ferias/relatoriosferias.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "leave/ferias/udmFerias.h"
#include "session/logotipo.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

namespace talvane::leave {

using data::SqlQuery;
using namespace talvane::report;

QImage logotipoRelatorio(const Sessao& sessao) {
    QImage logo;
    try {
        CarregaLogotipoEmpresa(logo, sessao);
    } catch (const data::Abort&) {
        logo = QImage();   // told once; the report goes on without the logo
    }
    return logo;
}

namespace {

const FontSpec kCabecalhoFerias(QStringLiteral("Arial"), 9, true);
const FontSpec kTextoFerias(QStringLiteral("Arial"), 9);
const FontSpec kGrupo(QStringLiteral("Arial"), 11, true);
const FontSpec kSubtitulo(QStringLiteral("Arial"), 10);



// "<expr> is one of the ids", the ids bound as the one value `nome` of `p`.
QString emLista(const data::SqlConnection& c, const QString& expr, const QString& nome, const QList<int>& ids,
                QVariantMap& p) {
    p.insert(nome, c.dialect().keyList(ids));
    return c.dialect().inKeyList(expr, nome);
}

void bindAll(SqlQuery& q, const QVariantMap& p) {
    for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
}

} // namespace

void molduraFerias(BandedReport& r, const QImage& logo, const QString& titulo) {
    if (r.writer().title().isEmpty()) r.writer().setTitle(titulo); // its heading is its title
    r.pageHeader.height = 3.6;
    r.pageHeader.onDraw = [logo, titulo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(titulo, ctx.writer.pageWidth() / 2, ctx.writer.sectionTop() + 2.95, Align::Center,
                           FontSpec(QStringLiteral("Arial"), 14, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
}

// ---- due report ------------------------------------------------------------------------------

QString tituloVencimento(int tipo) {
    switch (tipo) {
    case 0: return QStringLiteral("Férias Vencidas");
    case 1: return QStringLiteral("Férias a Vencer em 30 dias");
    default: return QStringLiteral("Outras Férias a Vencer");
    }
}

int carregaVencimento(data::SqlConnection& c, int EmpresaID, int tipo, const QDate& hoje, const TdmFerias& ferias,
                      bool porNome, MemoryRowSource& linhas) {
    // The window's condition is one of three fixed fragments; the dates and
    // the company go in as parameters.
    static const char* const kCondicoes[] = {
        "AND cf.DataSistema < :Hoje",
        "AND cf.DataSistema >= :Hoje AND cf.DataSistema <= :Hoje30",
        "AND cf.DataSistema > :Hoje30",
    };
    QString sql = QStringLiteral(
        "SELECT c.Nome, cf.ColaboradorFeriasID, cf.ColaboradorID, cf.PeriodoAquisitivoInicio, cf.PeriodoAquisitivoFim, "
        "cf.DataSistema, cf.DataPrevista FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
        "WHERE c.EmpresaID = <!EMPRESAID!> AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
        "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
        "AND COALESCE((SELECT SUM(g.DiasConceder + g.DiasAbonoPecuniario + g.DiasDescontar) FROM ColaboradorFeriasGozo g "
        "WHERE g.ColaboradorFeriasID = cf.ColaboradorFeriasID), 0) < 30 <!AND!>");
    sql.replace(QStringLiteral("<!AND!>"), QString::fromLatin1(kCondicoes[std::clamp(tipo, 0, 2)]));
    sql.replace(QStringLiteral("<!EMPRESAID!>"), QStringLiteral(":EmpresaID"));
    sql += porNome ? QStringLiteral(" ORDER BY c.Nome COLLATE PTBR, cf.DataSistema, cf.ColaboradorFeriasID")
                   : QStringLiteral(" ORDER BY cf.DataSistema, c.Nome COLLATE PTBR, cf.ColaboradorFeriasID");
    SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    if (tipo != 2) q.bind(QStringLiteral("Hoje"), hoje);
    if (tipo != 0) q.bind(QStringLiteral("Hoje30"), hoje.addDays(30));
    q.open();

    linhas.setFields({QStringLiteral("Nome"), QStringLiteral("ColaboradorFeriasID"), QStringLiteral("ColaboradorID"),
                      QStringLiteral("PeriodoAquisitivoInicio"), QStringLiteral("PeriodoAquisitivoFim"),
                      QStringLiteral("DataSistema"), QStringLiteral("DataPrevista"), QStringLiteral("calcDataLimite"),
                      QStringLiteral("calcPeriodoAquisitivo"), QStringLiteral("calcFeriasInt"), QStringLiteral("calcSaldoFerias"),
                      QStringLiteral("calcTotalDiasGozadosInt"), QStringLiteral("calcTotalDiasGozados"),
                      QStringLiteral("calcEstaVencida")});
    linhas.clearRows();
    int n = 0;
    for (; !q.eof(); q.next(), ++n) {
        const int id = q.value(1).toInt();
        const QDate inicio = data::toDate(q.value(3)), fim = data::toDate(q.value(4));
        const int saldo = ferias.retornaSaldoFeriasInteiro(id);
        const int gozados = ferias.retornaDiasGozados(id);
        linhas.addRow({q.value(0), id, q.value(2), inicio, fim, data::toDate(q.value(5)), data::toDate(q.value(6)),
                       TdmFerias::retornaDataLimite(fim), TdmFerias::formataPeriodoAquisitivo(inicio, fim), saldo,
                       saldo < 1 ? QStringLiteral("Nenhum") : QString::number(saldo) + QStringLiteral(" Dia(s)"), gozados,
                       TdmFerias::textoDiasGozados(gozados), ferias.verificaFeriasEstaVencida(id)});
    }
    return n;
}

Document relatorioVencimento(MemoryRowSource& linhas, const QImage& logo, const QString& titulo) {
    BandedReport r;
    molduraFerias(r, logo, titulo);
    ListBand& l = ListaColunas(r, &linhas,
                               {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 1.1, 4.6},
                                {QStringLiteral("calcPeriodoAquisitivo"), QStringLiteral("Período Aquisitivo"), 5.8, 4.4},
                                {QStringLiteral("DataSistema"), QStringLiteral("Gozo a Partir de"), 10.3, 3.0},
                                {QStringLiteral("calcDataLimite"), QStringLiteral("Data Limite"), 13.4, 2.2},
                                {QStringLiteral("calcTotalDiasGozados"), QStringLiteral("Dias Gozados"), 15.7, 2.4},
                                {QStringLiteral("calcSaldoFerias"), QStringLiteral("Saldo"), 18.2, 1.8}});
    l.footer.height = 0.8;
    l.footer.total(Aggregate::Count, 19.9, 0.25, QString(), kCabecalhoFerias, Align::Right).format = [](const QVariant& v) {
        return QStringLiteral("Total de períodos: ") + v.toString();
    };
    r.generate();
    return r.takeDocument();
}

// ---- schedule report ------------------------------------------------------------------------------

QString textoPeriodoProgramacao(const QDate& inicio, const QDate& fim) {
    return QStringLiteral("Período de ") + fmt::date(inicio) + QStringLiteral(" até ") + fmt::date(fim);
}

QString textoEquipesProgramacao(bool ignorarEquipes, const QStringList& nomes) {
    if (ignorarEquipes) return QStringLiteral("Listagem de Colaboradores");
    return QStringLiteral("Equipes Selecionadas: ") + nomes.join(QStringLiteral(", "));
}

QString nomeRelatorioProgramacao(Agrupamento a) {
    switch (a) {
    case Agrupamento::Equipe: return QStringLiteral("rvpFeriasGozoProgramacaoEquipe");
    case Agrupamento::Empresa: return QStringLiteral("rvpFeriasGozoProgramacaoEmpresa");
    case Agrupamento::Mes: return QStringLiteral("rvpFeriasGozoProgramacaoMes");
    case Agrupamento::Listagem: break;
    }
    return QStringLiteral("rvpFeriasGozoProgramacao");
}

void carregaProgramacao(data::SqlConnection& c, int EmpresaID, const FiltroProgramacao& f, DadosProgramacao& d) {
    QVariantMap p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Inicio"), f.inicio}, {QStringLiteral("Fim"), f.fim}};
    QString equipes;
    if (!f.ignorarEquipes)
        equipes = QStringLiteral(" AND c.ColaboradorID IN (SELECT m.ColaboradorID FROM EquipeMembro m WHERE ") +
                  emLista(c, QStringLiteral("m.EquipeID"), QStringLiteral("Equipes"), f.equipes, p) + QLatin1Char(')');
    SqlQuery q(
        &c,
        QStringLiteral("SELECT c.EmpresaIDFilial, c.ColaboradorID, c.EmpresaID, c.Nome, g.PeriodoGozoInicio, "
                       "g.PeriodoGozoFim, g.DiasConceder, g.ColaboradorFeriasGozoID FROM ColaboradorFeriasGozo g "
                       "JOIN ColaboradorFerias cf ON cf.ColaboradorFeriasID = g.ColaboradorFeriasID "
                       "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                       "WHERE c.EmpresaID = :EmpresaID AND g.PeriodoGozoInicio >= :Inicio AND g.PeriodoGozoInicio <= :Fim") +
            equipes + QStringLiteral(" ORDER BY g.PeriodoGozoInicio, c.Nome COLLATE PTBR, g.ColaboradorFeriasGozoID"));
    bindAll(q, p);
    q.open();

    struct Gozo {
        QVariant filial;
        int colaborador;
        QVariant empresa;
        QString nome;
        QDate inicio, fim;
        QVariant dias;
    };
    std::vector<Gozo> gozos;
    std::set<int> colaboradores;
    for (; !q.eof(); q.next()) {
        gozos.push_back({q.value(0), q.value(1).toInt(), q.value(2), q.value(3).toString(), data::toDate(q.value(4)),
                         data::toDate(q.value(5)), q.value(6)});
        colaboradores.insert(q.value(1).toInt());
    }
    d.totalGozos = int(gozos.size());

    // One row per booking, or per booking and team, with its group's key and title.
    struct Linha {
        const Gozo* g;
        int equipe = 0;
        QString chave;       // sort key of the group
        QString titulo;
        int qtd = 0;
    };
    std::vector<Linha> linhas;
    d.equipes.setFields({QStringLiteral("Qtd"), QStringLiteral("EquipeID"), QStringLiteral("Nome")});
    d.filiais.setFields({QStringLiteral("Qtd"), QStringLiteral("EmpresaID"), QStringLiteral("RazaoSocial"), QStringLiteral("NomeFantasia")});
    d.meses.setFields({QStringLiteral("Qtd"), QStringLiteral("MesInicio"), QStringLiteral("AnoInicio"), QStringLiteral("calcTitulo")});
    d.equipes.clearRows();
    d.filiais.clearRows();
    d.meses.clearRows();

    if (!colaboradores.empty()) {
        // Teams of those employees, with the number of their membership rows.
        QVariantMap pm;
        const QString ids = emLista(c, QStringLiteral("m.ColaboradorID"), QStringLiteral("Pessoas"),
                                    QList<int>(colaboradores.begin(), colaboradores.end()), pm);
        SqlQuery qm(&c, QStringLiteral("SELECT m.EquipeID, e.Nome, m.ColaboradorID FROM EquipeMembro m "
                                       "JOIN Equipe e ON e.EquipeID = m.EquipeID WHERE ") +
                            ids + QStringLiteral(" ORDER BY e.Nome COLLATE PTBR, m.EquipeID"));
        bindAll(qm, pm);
        qm.open();
        QMultiHash<int, int> equipesDe;
        QList<int> ordemEquipes;
        QHash<int, QString> nomeEquipe;
        QHash<int, int> qtdEquipe;
        for (; !qm.eof(); qm.next()) {
            const int e = qm.value(0).toInt();
            if (!nomeEquipe.contains(e)) ordemEquipes << e;
            nomeEquipe.insert(e, qm.value(1).toString());
            qtdEquipe[e] += 1;
            equipesDe.insert(qm.value(2).toInt(), e);
        }
        for (int e : ordemEquipes) d.equipes.addRow({qtdEquipe.value(e), e, nomeEquipe.value(e)});

        // Branches of those employees, with their bookings.
        QHash<int, int> qtdFilial;
        QList<int> filiais;
        for (const Gozo& g : gozos) {
            const int fi = g.filial.toInt();
            if (!qtdFilial.contains(fi)) filiais << fi;
            qtdFilial[fi] += 1;
        }
        QHash<int, QPair<QString, QString>> nomesFilial;
        {
            QVariantMap pf;
            const QString fids = emLista(c, QStringLiteral("EmpresaID"), QStringLiteral("Filiais"), filiais, pf);
            SqlQuery qf(&c, QStringLiteral("SELECT EmpresaID, RazaoSocial, NomeFantasia FROM Empresa WHERE ") + fids +
                                QStringLiteral(" ORDER BY NomeFantasia COLLATE PTBR, EmpresaID"));
            bindAll(qf, pf);
            qf.open();
            for (; !qf.eof(); qf.next()) {
                const int fi = qf.value(0).toInt();
                nomesFilial.insert(fi, {qf.value(1).toString(), qf.value(2).toString()});
                d.filiais.addRow({qtdFilial.value(fi), fi, qf.value(1), qf.value(2)});
            }
        }

        // Months of the bookings.
        std::map<std::pair<int, int>, int> qtdMes;
        for (const Gozo& g : gozos) qtdMes[{g.inicio.year(), g.inicio.month()}] += 1;
        for (const auto& [am, n] : qtdMes)
            d.meses.addRow({n, am.second, am.first, NomeMes(am.second) + QStringLiteral(" de ") + QString::number(am.first)});

        int posicao = 0;
        QHash<int, int> posEquipe;
        for (int e : ordemEquipes) posEquipe.insert(e, posicao++);
        for (const Gozo& g : gozos) {
            switch (f.agrupamento) {
            case Agrupamento::Equipe: {
                QList<int> es = equipesDe.values(g.colaborador);
                std::sort(es.begin(), es.end(), [&](int a, int b) { return posEquipe.value(a) < posEquipe.value(b); });
                for (int e : es)
                    linhas.push_back({&g, e, QStringLiteral("%1").arg(posEquipe.value(e), 6, 10, QLatin1Char('0')),
                                      nomeEquipe.value(e), qtdEquipe.value(e)});
                break;
            }
            case Agrupamento::Empresa: {
                const int fi = g.filial.toInt();
                const auto nomes = nomesFilial.value(fi);
                linhas.push_back({&g, 0, nomes.second + QChar(0x1) + QString::number(fi), nomes.second, qtdFilial.value(fi)});
                break;
            }
            case Agrupamento::Mes:
                linhas.push_back({&g, 0, g.inicio.toString(QStringLiteral("yyyyMM")),
                                  NomeMes(g.inicio.month()) + QStringLiteral(" de ") + QString::number(g.inicio.year()),
                                  qtdMes[{g.inicio.year(), g.inicio.month()}]});
                break;
            case Agrupamento::Listagem:
                linhas.push_back({&g, 0, QString(), QString(), 0});
                break;
            }
        }
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.chave < b.chave; });
        // Each group's count is the rows printed under it: by team, every booking
        // of its members in the range (a member's several bookings included),
        // not the team's number of members.
        QHash<QString, int> porGrupo;
        for (const Linha& l : linhas) porGrupo[l.chave] += 1;
        for (Linha& l : linhas) l.qtd = porGrupo.value(l.chave);
    }
    {
        std::set<const Gozo*> listados;
        for (const Linha& l : linhas) listados.insert(l.g);
        d.totalListados = int(listados.size());
    }

    d.gozos.setFields({QStringLiteral("EmpresaIDFilial"), QStringLiteral("ColaboradorID"), QStringLiteral("EmpresaID"),
                       QStringLiteral("Nome"), QStringLiteral("PeriodoGozoInicio"), QStringLiteral("PeriodoGozoFim"),
                       QStringLiteral("DiasConceder"), QStringLiteral("EquipeID"), QStringLiteral("MesInicio"),
                       QStringLiteral("AnoInicio"), QStringLiteral("calcMesExtenso"), QStringLiteral("GrupoChave"),
                       QStringLiteral("GrupoTitulo"), QStringLiteral("GrupoQtd")});
    d.gozos.clearRows();
    for (const Linha& l : linhas) {
        const Gozo& g = *l.g;
        d.gozos.addRow({g.filial, g.colaborador, g.empresa, g.nome, g.inicio, g.fim, g.dias, l.equipe, g.inicio.month(),
                        g.inicio.year(), NomeMes(g.inicio.month()), l.chave, l.titulo, l.qtd});
    }
}

Document relatorioProgramacao(DadosProgramacao& d, Agrupamento a, const QImage& logo, const QString& periodo,
                              const QString& equipes) {
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Programação de Férias"));
    r.title.height = equipes.isEmpty() ? 0.7 : 1.3;
    r.title.text(10.5, 0.1, periodo, kSubtitulo, Align::Center);
    if (!equipes.isEmpty()) {
        Element& e = r.title.text(1.0, 0.7, equipes, kSubtitulo, Align::Left, 19.0);
        e.wrap = true;
    }
    ListBand& l = ListaColunas(r, &d.gozos,
                               {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 1.1, 8.5},
                                {QStringLiteral("PeriodoGozoInicio"), QStringLiteral("Início do Gozo"), 9.8, 3.0},
                                {QStringLiteral("PeriodoGozoFim"), QStringLiteral("Fim do Gozo"), 12.9, 3.0},
                                {QStringLiteral("DiasConceder"), QStringLiteral("Dias"), 16.0, 1.5},
                                {QStringLiteral("calcMesExtenso"), QStringLiteral("Mês"), 17.6, 2.4}});
    if (a != Agrupamento::Listagem) {
        Group& g = l.addGroup(QStringLiteral("GrupoChave"));
        g.header.height = 0.8;
        // A long group title wraps left of the count.
        g.header.expression(1.1, 0.15, [](const BandContext& ctx) { return ctx.text(QStringLiteral("GrupoTitulo")); }, kGrupo,
                            Align::Left, 15.0)
            .wrap = true;
        g.header.expression(19.9, 0.2,
                            [](const BandContext& ctx) { return QStringLiteral("Qtd: ") + ctx.text(QStringLiteral("GrupoQtd")); },
                            kCabecalhoFerias, Align::Right);
    }
    // The total counts the bookings printed; when a booking is printed under
    // several teams the rows are told apart from it.
    const int linhas = d.gozos.rowCount();
    QString total = QStringLiteral("Total de férias programadas: %1").arg(d.totalListados);
    if (linhas != d.totalListados)
        total += QStringLiteral(", listadas em %1 linhas (colaborador em mais de uma equipe)").arg(linhas);
    l.footer.height = 0.8;
    l.footer.text(19.9, 0.25, total, kCabecalhoFerias, Align::Right);
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::leave
