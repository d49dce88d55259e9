/*
 * Builds two printed reports about a company's employees, each in two stages: one function runs a
 * single SQL statement and fills a plain data struct, and another lays that struct out as bands
 * and returns the finished document. The layout functions never touch the database, so the data
 * has to be read first and passed in. The expiry path reduces the rows to one analysis per person,
 * works out the due dates in C++, then groups and sorts; the mapped path counts and filters in one
 * pass over the rows. Both layouts share the page frame set up by moldura, and the overloads
 * taking a session only pass its connection on.
 */
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"
#include "comum/CategoriaPessoa.h"
#include "session/logotipo.h"

#include <QHash>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Distance from the top of the page to where the body starts. The page header's height is this
// less the top margin, so the body starts at the same place whatever the margin is.
constexpr double kTopoCorpo = 4.3;

// Logo header with the report's title under it, and the suite's page footer.
void moldura(BandedReport& r, const QImage& logo, const QString& titulo, double tamanho) {
    // Call this before generate(), which is when the bands are drawn. A title the writer already
    // has is kept.
    if (r.writer().title().isEmpty()) r.writer().setTitle(titulo); // its heading is its title
    r.pageHeader.height = kTopoCorpo - r.page.marginTop;
    // The logo, title and size are captured by value because the handler runs later, during
    // generate(), not while this function is executing.
    r.pageHeader.onDraw = [logo, titulo, tamanho](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(titulo, ctx.writer.pageWidth() / 2, ctx.writer.sectionTop() + 2.95, Align::Center,
                           FontSpec(QStringLiteral("Arial"), tamanho, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
}

// The yes and no marks of the mapped list.
QImage marcaPerfil(bool sim) {
    // The marks are drawn on a transparent 64 by 64 canvas. The strokes run from 10 to 54 at most
    // and the pen is 10 wide, so the round ends still fit inside the edges.
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(sim ? QColor(0, 150, 0) : QColor(200, 0, 0), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (sim) {
        p.drawPolyline(QPolygonF({QPointF(10, 34), QPointF(26, 50), QPointF(54, 14)}));
    } else {
        p.drawLine(14, 14, 50, 50);
        p.drawLine(50, 14, 14, 50);
    }
    return img;
}

} // namespace

QImage logotipoRelatorio(const Sessao& sessao) {
    return LogotipoOuVazio(*sessao.conexao, sessao.EmpresaID, AvisoSemLogotipo::EPreciso);
}

QString DescMes(const QString& mes) {
    // The names are stored as UTF-8 bytes because of "Março", hence fromUtf8 on return.
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The text must have exactly two characters, so "3" gives an empty name while "03" gives
    // "Março". Callers therefore pad the month number with a zero.
    if (mes.size() != 2) return {};
    bool ok = false;
    const int n = mes.toInt(&ok);
    if (!ok || n < 1 || n > 12) return {};
    return QString::fromUtf8(nomes[n - 1]);
}

// ---- analysis expiry -----------------------------------------------------------------------

int DadosVencimentoAPR::pessoas() const {
    // People are counted across the groups. Nobody is counted twice, since vencimentoAPR puts each
    // person in one group at most.
    int n = 0;
    for (const auto& g : grupos) n += int(g.pessoas.size());
    return n;
}

QDate vencimentoAnalise(const QDate& realizadoEm) { return realizadoEm.addYears(1); }

QString statusVencimento(int faltamDias) {
    // The sign is turned round for the text: -3 reads "Venceu a 3 dia(s)". Zero has its own
    // wording, so the due day itself does not count as expired.
    if (faltamDias < 0) return QStringLiteral("Venceu a %1 dia(s)").arg(-faltamDias);
    if (faltamDias == 0) return QStringLiteral("Vence hoje");
    return QStringLiteral("Vence em %1 dia(s)").arg(faltamDias);
}

// Works in three steps: keep the latest analysis of each person, drop those the option does not
// take, then put the rest into groups by month. An analysis is dropped only after the latest has
// been picked, so an old expired one does not bring in a person who has a newer one.
DadosVencimentoAPR vencimentoAPR(SqlConnection& c, int EmpresaID, const QDate& hoje, OpcaoVencimentoAPR opcao) {
    DadosVencimentoAPR d;
    const QString mesAtual = DescMes(QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')));
    switch (opcao) {
    case OpcaoVencimentoAPR::Vencidas: d.Titulo = QStringLiteral("APR Vencidas"); break;
    case OpcaoVencimentoAPR::EsteMes:
        d.Titulo = QStringLiteral("APR com vencimento em %1/%2").arg(mesAtual).arg(hoje.year());
        break;
    case OpcaoVencimentoAPR::EsteAno: d.Titulo = QStringLiteral("APR com vencimento em %1").arg(hoje.year()); break;
    }
    // Every analysis of the company's active employees (a rejected one
    // included); the latest of each person (RealizadoEm, then the newest key)
    // is picked here.
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, h.RealizadoEm, h.HistoricoAPRID FROM Colaborador c "
                                  "JOIN HistoricoAPR h ON h.ColaboradorID = c.ColaboradorID "
                                  "WHERE c.EmpresaID = :E AND h.EmpresaID = :E AND h.RealizadoEm IS NOT NULL AND ")
                       + comum::condicaoEmpregoSQL(comum::CategoriaPessoa::Ativo, QStringLiteral("c")));
    // The one company number limits both the employee and the analysis, so an analysis recorded
    // under another company does not count here.
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    struct Ultima {
        QString nome;
        QDate data;
        QDateTime momento;
        qint64 chave = 0;
    };
    QHash<int, Ultima> ultimas;
    for (const auto& r : q.rows()) {
        const int id = r[0].toInt();
        QDateTime m = r[2].toDateTime();
        // A value that does not convert to a date and time is read as a date at midnight. It then
        // loses to an analysis of the same day that carries a later time.
        if (!m.isValid()) m = QDateTime(data::toDate(r[2]), QTime(0, 0));
        const qint64 chave = r[3].toLongLong();
        auto it = ultimas.find(id);
        // The statement has no ORDER BY, so the rows may come in any order and each is compared
        // with the best so far. With equal moments the higher key wins: keys 40 and 41 at the same
        // moment leave 41.
        if (it == ultimas.end() || m > it->momento || (m == it->momento && chave > it->chave))
            ultimas.insert(id, {r[1].toString(), m.date(), m, chave});
    }
    // Keyed by year and month of the analysis, so the ordered map yields the groups
    // chronologically although the hash is walked in no particular order.
    std::map<std::pair<int, int>, GrupoVencimentoAPR> grupos;
    for (auto it = ultimas.cbegin(); it != ultimas.cend(); ++it) {
        const QDate feita = it->data;
        const QDate vence = vencimentoAnalise(feita);
        // Negative once the due date has passed. With today 10 June 2024, an analysis of 5 June
        // 2023 fell due on 5 June 2024 and gives -5.
        const int faltam = int(hoje.daysTo(vence));
        bool entra = false;
        QString titulo;
        const QString mesFeita = DescMes(QStringLiteral("%1").arg(feita.month(), 2, 10, QLatin1Char('0')));
        switch (opcao) {
        case OpcaoVencimentoAPR::Vencidas:
            // An analysis due today gives 0 and stays out. The title joins the month of the
            // analysis to the year of expiry, which works because adding a year never changes the
            // month: March 2022 gives "Março de 2023".
            entra = faltam < 0;
            titulo = QStringLiteral("%1 de %2").arg(mesFeita).arg(vence.year());
            break;
        case OpcaoVencimentoAPR::EsteMes:
            // The whole month is taken, days already past included. On 10 June 2024 every latest
            // analysis made in June 2023 enters, from 9 days overdue to 20 days ahead.
            entra = feita.year() == hoje.year() - 1 && feita.month() == hoje.month();
            titulo = QStringLiteral("Vencimento este mês");
            break;
        case OpcaoVencimentoAPR::EsteAno:
            // Only months after the current one enter, as the current month belongs to the option
            // above. In December this option therefore finds nobody.
            entra = feita.year() == hoje.year() - 1 && feita.month() > hoje.month();
            titulo = mesFeita;
            break;
        }
        // This test must come before the map is indexed, since indexing creates the group. That
        // way no empty group exists, and an empty list means nobody was found.
        if (!entra) continue;
        GrupoVencimentoAPR& g = grupos[{feita.year(), feita.month()}];
        // The first person fills in the group's heading. Later ones share the same year and month,
        // so their title would be identical.
        if (g.Titulo.isEmpty()) {
            g.NumMes = feita.month();
            g.Ano = feita.year();
            g.Titulo = titulo;
        }
        LinhaVencimentoAPR l;
        l.ColaboradorID = it.key();
        l.Nome = it->nome;
        l.RealizadoEm = feita;
        l.FaltamDias = faltam;
        l.DiaVencimento = feita.toString(QStringLiteral("dd"));
        g.pessoas.push_back(l);
    }
    for (auto& [chave, g] : grupos) {
        // By the days as the report writes them, compared as text ("10" before "9").
        std::sort(g.pessoas.begin(), g.pessoas.end(), [](const LinhaVencimentoAPR& a, const LinhaVencimentoAPR& b) {
            // Restam drops the sign, so 5 days past and 5 days ahead tie and go on to the name.
            // The person's key settles equal names, which keeps the order independent of the hash.
            const QString ra = QString::number(a.Restam()), rb = QString::number(b.Restam());
            if (ra != rb) return ra < rb;
            const int n = data::comparaTexto(a.Nome, b.Nome);
            return n != 0 ? n < 0 : a.ColaboradorID < b.ColaboradorID;
        });
        // The groups are moved out in key order; the map is not used again.
        d.grupos.push_back(std::move(g));
    }
    return d;
}

Document relatorioVencimentoAPR(const DadosVencimentoAPR& dados, const QImage& logo) {
    BandedReport r;
    moldura(r, logo, dados.Titulo, 18);
    // The list holds a pointer to this local source, so it must stay alive until generate() has
    // run.
    MemoryRowSource linhas({QStringLiteral("Grupo"), QStringLiteral("Titulo"), QStringLiteral("Nome"),
                            QStringLiteral("Restam"), QStringLiteral("Sinal"), QStringLiteral("FaltamDias")});
    // A running number, not the title, is what the list groups on, so each month keeps its own
    // number and its rows stay together.
    int ordem = 0;
    for (const auto& g : dados.grupos) {
        for (const auto& p : g.pessoas) linhas.addRow({ordem, g.Titulo, p.Nome, p.Restam(), p.Sinal(), p.FaltamDias});
        ++ordem;
    }
    const FontSpec texto(QStringLiteral("Arial"), 10);
    ListBand& lista = r.addList(&linhas);
    Group& g = lista.addGroup(QStringLiteral("Grupo"));
    g.header.height = 1.6;
    g.header.field(1.5, 0.2, QStringLiteral("Titulo"), FontSpec(QStringLiteral("Arial"), 14, true));
    g.header.rectangle(QRectF(1.5, 1.0, 18.0, 0.55), 0.02, Qt::black, QColor(230, 230, 230));
    g.header.text(1.7, 1.05, QStringLiteral("Nome"), texto.withBold(true));
    g.header.text(14.2, 1.05, QStringLiteral("Status"), texto.withBold(true));
    Band& det = lista.detail();
    det.height = 0.55;
    det.field(1.7, 0.05, QStringLiteral("Nome"), texto, Align::Left, 12.3).wrap = true;
    // The same text is placed three times at one position in red, blue and green. The printWhen
    // conditions split on the sign of the days, so exactly one copy prints in each row.
    auto status = [](const BandContext& ctx) { return statusVencimento(ctx.value(QStringLiteral("FaltamDias")).toInt()); };
    auto faltam = [](const BandContext& ctx) { return ctx.value(QStringLiteral("FaltamDias")).toInt(); };
    det.expression(14.2, 0.05, status, texto.withColor(Qt::red)).printWhen = [faltam](const BandContext& c) {
        return faltam(c) < 0;
    };
    det.expression(14.2, 0.05, status, texto.withColor(Qt::blue)).printWhen = [faltam](const BandContext& c) {
        return faltam(c) == 0;
    };
    det.expression(14.2, 0.05, status, texto.withColor(QColor(0, 128, 0))).printWhen = [faltam](const BandContext& c) {
        return faltam(c) > 0;
    };
    // The rule is placed from the height in the context, just below the row, and spans 1.5 to 19.5
    // like the shaded heading box.
    det.onDraw = [](BandContext& ctx) { ctx.writer.hLine(1.5, 19.5, ctx.top + ctx.height + 0.04, 0.01, QColor(200, 200, 200)); };
    g.footer.height = 0.4;
    r.generate();
    return r.takeDocument();
}

// ---- mapped employees ---------------------------------------------------------------------------

DadosMapeados colaboradoresMapeados(SqlConnection& c, int EmpresaID, OpcaoMapeados opcao) {
    // EXISTS is used in place of a join so that an employee with several analyses still gives a
    // single row and counts once in the totals.
    DadosMapeados d;
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.Telefone, c.Celular, c.Email, "
                                  "CASE WHEN EXISTS (SELECT 1 FROM HistoricoAPR h WHERE h.ColaboradorID = c.ColaboradorID "
                                  "AND h.EmpresaID = :E) THEN 1 ELSE 0 END AS Mapeado "
                                  "FROM Colaborador c WHERE c.EmpresaID = :E AND ") +
                       comum::condicaoCategoriaSQL(comum::CategoriaPessoa::Ativo, QStringLiteral("c")) +
                       QStringLiteral(" ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    // Both counters run over every active employee, before the option's filter is applied to the
    // lines.
    int map = 0, naoMap = 0;
    for (const auto& r : q.rows()) {
        LinhaMapeado l;
        l.ColaboradorID = r[0].toInt();
        l.Nome = r[1].toString();
        l.Telefone = r[2].toString();
        l.Celular = r[3].toString();
        l.Email = r[4].toString();
        l.calcMapeado = r[5].toInt() != 0;
        (l.calcMapeado ? map : naoMap)++;
        // With Mapeados the right-hand side is true and keeps the mapped; with NaoMapeados it is
        // false and keeps the others. The counting comes first because the line is moved away
        // here.
        if (opcao == OpcaoMapeados::Ambos || l.calcMapeado == (opcao == OpcaoMapeados::Mapeados))
            d.linhas.push_back(std::move(l));
    }
    // Only the totals that suit the option are set. The other stays at -1, which the layout reads
    // as "do not print".
    switch (opcao) {
    case OpcaoMapeados::Mapeados:
        d.Titulo = QStringLiteral("Colaboradores Mapeados");
        d.Map = map;
        break;
    case OpcaoMapeados::NaoMapeados:
        d.Titulo = QStringLiteral("Colaboradores Não Mapeados");
        d.NaoMap = naoMap;
        break;
    case OpcaoMapeados::Ambos:
        d.Titulo = QStringLiteral("Colaboradores da Empresa");
        d.Map = map;
        d.NaoMap = naoMap;
        break;
    }
    return d;
}

Document relatorioColaboradoresMapeados(const DadosMapeados& dados, const QImage& logo) {
    BandedReport r;
    moldura(r, logo, dados.Titulo, 16);
    MemoryRowSource linhas({QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Email"),
                            QStringLiteral("calcMapeado")});
    for (const auto& l : dados.linhas) linhas.addRow({l.Nome, l.Telefone, l.Email, l.calcMapeado});
    const FontSpec texto(QStringLiteral("Arial"), 9);
    const FontSpec negrito(QStringLiteral("Arial"), 10, true);
    ListBand& lista = r.addList(&linhas);
    lista.header.height = 1.3;
    lista.header.repeatOnNewPage = true;
    lista.header.text(1.5, 0.1, QStringLiteral("Colaborador(es):"), FontSpec(QStringLiteral("Arial"), 11, true));
    lista.header.rectangle(QRectF(1.5, 0.7, 18.0, 0.55), 0.02, Qt::black, QColor(230, 230, 230));
    lista.header.text(1.7, 0.75, QStringLiteral("Nome"), negrito);
    lista.header.text(9.0, 0.75, QStringLiteral("Telefone"), negrito);
    lista.header.text(12.0, 0.75, QStringLiteral("E-mail"), negrito);
    lista.header.text(17.6, 0.75, QStringLiteral("Mapeado"), negrito);
    Band& det = lista.detail();
    det.height = 0.55;
    // Long names, numbers and addresses wrap; the row's rule follows its last line.
    det.field(1.7, 0.08, QStringLiteral("Nome"), texto, Align::Left, 7.1).wrap = true;
    det.field(9.0, 0.08, QStringLiteral("Telefone"), texto, Align::Left, 2.9).wrap = true;
    det.field(12.0, 0.08, QStringLiteral("Email"), texto, Align::Left, 5.4).wrap = true;
    // Both marks are drawn once here and captured by the expression, not redrawn for each row.
    const QImage sim = marcaPerfil(true), nao = marcaPerfil(false);
    det.pictureExpression(QRectF(18.1, 0.06, 0.42, 0.42), [sim, nao](const BandContext& ctx) {
        return ctx.value(QStringLiteral("calcMapeado")).toBool() ? sim : nao;
    }, true);
    det.onDraw = [](BandContext& ctx) { ctx.writer.hLine(1.5, 19.5, ctx.top + ctx.height + 0.04, 0.01, QColor(200, 200, 200)); };

    // Totals: "Mapeados:" over "Não Mapeados:"; a hidden count takes its line away.
    Band& tot = r.summary;
    tot.height = 2.2;
    tot.text(1.5, 0.3, QStringLiteral("Total"), FontSpec(QStringLiteral("Arial"), 11, true));
    QList<QPair<QString, int>> linhasTotal;
    // The test is against -1 and not zero, so a count of 0 is still printed.
    if (dados.Map != -1) linhasTotal << qMakePair(QStringLiteral("Mapeados:"), dados.Map);
    if (dados.NaoMap != -1) linhasTotal << qMakePair(QStringLiteral("Não Mapeados:"), dados.NaoMap);
    // A lone total takes the first position, 0.9, whichever it is; with two, the second goes to
    // 1.45, still inside the band's 2.2.
    double y = 0.9;
    for (const auto& [rot, n] : linhasTotal) {
        tot.text(2.0, y, rot, negrito);
        tot.text(5.0, y, QString::number(n), FontSpec(QStringLiteral("Arial"), 10));
        y += 0.55;
    }
    r.generate();
    return r.takeDocument();
}

// The session supplies only the connection, which must not be null; the company is the one passed
// in, not the session's own.
DadosVencimentoAPR vencimentoAPR(const Sessao& sessao, int EmpresaID, const QDate& hoje, OpcaoVencimentoAPR opcao) {
    return vencimentoAPR(*sessao.conexao, EmpresaID, hoje, opcao);
}

DadosMapeados colaboradoresMapeados(const Sessao& sessao, int EmpresaID, OpcaoMapeados opcao) {
    return colaboradoresMapeados(*sessao.conexao, EmpresaID, opcao);
}

} // namespace talvane::profiles
