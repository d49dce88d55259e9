/*
 * Produces three printed documents: the lists of probation periods coming due, the analysis form
 * for one employee and the exit interview questionnaire. For the first two, a query function fills
 * plain structs and a separate layout function turns them, with a logo, into a Document without
 * touching the database. The due lists are put together in memory from three queries, matched by
 * person or by employment row, and each row lands in at most one list. The questionnaire needs no
 * data beyond the logo. The overloads at the end take the connection from a Sessao.
 */
#include "people/admissao/relatorioExperiencia.h"

#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace talvane::people {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Null, empty and blank values all give the placeholder. The null case is normal here, because the
// left joins return null for a person without a position or career plan.
QString ouNenhum(const QVariant& v, const QString& nenhum) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? nenhum : t;
}

// The employment rows the four lists can draw from: open rows admitted at
// most 195 days ago (or later) of the company's persons.
const char* kRecentes =
    "SELECT car.ColaboradorID FROM ColaboradorAdmissaoRescisao car JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
    "WHERE c.EmpresaID = :E AND car.DataRescisao IS NULL AND car.DataAdmissao >= :Limite";

} // namespace

// Takes the vector by value, so sorting leaves the caller's order alone. The sort ignores case and
// keeps equal names in the order they came. A led "Vendas" and a membership in "apoio" give:
// "apoio", Líder da "Vendas".
QString textoEquipes(std::vector<std::pair<QString, bool>> equipes) {
    if (equipes.empty()) return QStringLiteral("Nenhuma");
    std::stable_sort(equipes.begin(), equipes.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList pecas;
    for (const auto& [nome, lider] : equipes)
        pecas << (lider ? QStringLiteral("Líder da \"%1\"").arg(nome) : QStringLiteral("\"%1\"").arg(nome));
    return pecas.join(QStringLiteral(", "));
}

// Reads the open employment rows first, then the periods and teams of the same persons, and only
// then assigns rows to lists. With no option chosen it returns empty lists before using the
// connection.
ListasVencimento listasVencimentoExperiencia(SqlConnection& c, int EmpresaID, const QDate& hoje,
                                             const OpcoesVencimento& opcoes) {
    ListasVencimento out;
    if (!opcoes.alguma()) return out;
    // 195 days is the upper end of the widest list, so one lower limit serves all four. With today
    // at 15/07/2024 the limit is 02/01/2024.
    const QDate limite = hoje.addDays(-195);
    // Shared by the three queries. The second and third get :E and :Limite through the kRecentes
    // text put into them, so renaming a parameter means changing that text, the first query and
    // this map together.
    const QVariantMap p{{QStringLiteral("E"), EmpresaID}, {QStringLiteral("Limite"), limite}};
    c.ensureOpen();

    // 1. The open rows, by name.
    struct Vinculo {
        LinhaVencimento linha;
        // Key of the employment row. It finds the row's own periods in iniciosPorVinculo and is
        // not part of the printed line.
        int car = 0;
    };
    std::vector<Vinculo> vinculos;
    QSet<int> pessoas;
    {
        SqlQuery q(
            &c,
            QStringLiteral(
                "SELECT c.ColaboradorID, c.Nome, car.ColaboradorAdmissaoRescisaoID, car.DataAdmissao, t.Titulo AS Cargo, "
                "p.Titulo AS Plano FROM ColaboradorAdmissaoRescisao car "
                "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
                "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                "WHERE c.EmpresaID = :E AND car.DataRescisao IS NULL AND car.DataAdmissao >= :Limite "
                "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
        q.open();
        vinculos.reserve(q.rows().size());
        for (const auto& r : q.rows()) {
            Vinculo v;
            v.linha.ColaboradorID = r[0].toInt();
            v.linha.Nome = r[1].toString();
            v.car = r[2].toInt();
            v.linha.DataAdmissao = data::toDate(r[3]);
            // Someone admitted today has 0 days. An admission still ahead gives a negative number,
            // which passes the 45-day test further down.
            v.linha.Dias = int(v.linha.DataAdmissao.daysTo(hoje));
            v.linha.Cargo = ouNenhum(r[4], QStringLiteral("Nenhum"));
            v.linha.Plano = ouNenhum(r[5], QStringLiteral("Nenhum"));
            pessoas.insert(v.linha.ColaboradorID);
            vinculos.push_back(std::move(v));
        }
    }
    // Without open rows there is nothing to complete, so the period and team queries are skipped.
    if (vinculos.empty()) return out;

    // 2. Every probation period of those persons (of all their rows), by start.
    QHash<int, std::vector<QDate>> terminosPorPessoa;          // end dates in start order
    // The same query rows are grouped twice. Starts are kept per employment row, because they
    // decide which list that row enters; ends are kept per person, because the due dates printed
    // come from all of the person's rows.
    QHash<int, std::vector<QDate>> iniciosPorVinculo;          // start dates of each row
    {
        // The subquery picks persons, not rows, so periods of an earlier, closed employment come
        // along too. The order by start date, then by id, is what makes the first and second end
        // date of each vector meaningful.
        SqlQuery q(&c, QStringLiteral("SELECT car.ColaboradorID, e.ColaboradorAdmissaoRescisaoID, e.DataInicio, e.DataTermino "
                                      "FROM ColaboradorAdmissaoRescisaoExp e JOIN ColaboradorAdmissaoRescisao car "
                                      "ON car.ColaboradorAdmissaoRescisaoID = e.ColaboradorAdmissaoRescisaoID "
                                      "WHERE car.ColaboradorID IN (%1) "
                                      "ORDER BY car.ColaboradorID, e.DataInicio, e.CARExperienciaID")
                               .arg(QLatin1String(kRecentes)));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
        q.open();
        for (const auto& r : q.rows()) {
            terminosPorPessoa[r[0].toInt()].push_back(data::toDate(r[3]));
            iniciosPorVinculo[r[1].toInt()].push_back(data::toDate(r[2]));
        }
    }

    // 3. Teams they lead or belong to.
    QHash<int, std::vector<std::pair<QString, bool>>> equipes;
    {
        // One arg call fills both %1 places with the subquery. Someone who leads a team and is
        // also listed as its member gets two entries, because Lider differs, and both are printed.
        SqlQuery q(&c, QStringLiteral("SELECT e.ColaboradorID, e.Nome, 1 AS Lider FROM Equipe e WHERE e.ColaboradorID IN (%1) "
                                      "UNION ALL "
                                      "SELECT m.ColaboradorID, e.Nome, 0 AS Lider FROM EquipeMembro m "
                                      "JOIN Equipe e ON e.EquipeID = m.EquipeID WHERE m.ColaboradorID IN (%1)")
                               .arg(QLatin1String(kRecentes)));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
        q.open();
        for (const auto& r : q.rows()) equipes[r[0].toInt()].emplace_back(r[1].toString(), r[2].toInt() == 1);
    }

    // A row's period that started between `de` (exclusive; none: no lower
    // bound) and `ate` days ago (inclusive; later starts count as 0 days ago).
    auto temPeriodo = [&](int car, int de, int ate) {
        const auto it = iniciosPorVinculo.constFind(car);
        if (it == iniciosPorVinculo.constEnd()) return false;
        for (const QDate& inicio : *it) {
            const qint64 ha = inicio.daysTo(hoje);
            // With de = 45 and ate = 90, a start 45 days ago fails and one 46 days ago passes. A
            // negative de drops the lower bound, so a period starting tomorrow, where ha is -1,
            // still passes for the first list.
            if (ha <= ate && (de < 0 || ha > de)) return true;
        }
        return false;
    };
    // The rows come sorted by name and are appended in that order, so each list is sorted by name
    // as well.
    for (Vinculo& v : vinculos) {
        LinhaVencimento& l = v.linha;
        std::vector<LinhaVencimento>* lista = nullptr;
        // The day ranges do not overlap, so a row whose option is off cannot slip into a later
        // list. Day 45 belongs to the first list, day 46 to the second, and days 101 to 150 to
        // none. The first three also need a period of this row that started within the same range;
        // the last looks at the admission alone.
        if (opcoes.ate45 && l.Dias <= 45 && temPeriodo(v.car, -1, 45)) lista = &out.l45;
        else if (opcoes.ate90 && l.Dias > 45 && l.Dias <= 90 && temPeriodo(v.car, 45, 90)) lista = &out.l90;
        else if (opcoes.ate100 && l.Dias > 90 && l.Dias <= 100 && temPeriodo(v.car, 90, 100)) lista = &out.l100;
        else if (opcoes.dias180 && l.Dias > 150 && l.Dias <= 195) lista = &out.l180;
        if (!lista) continue;
        // A person missing from the map gives an empty vector, which textoEquipes turns into
        // "Nenhuma".
        l.calcEquipe = textoEquipes(equipes.value(l.ColaboradorID));
        const std::vector<QDate> terminos = terminosPorPessoa.value(l.ColaboradorID);
        // One period fills the first due date and two fill both. With none, or with three or more,
        // neither date is set here.
        if (terminos.size() == 1) l.calc1Venc = terminos[0];
        else if (terminos.size() == 2) {
            l.calc1Venc = terminos[0];
            l.calc2Venc = terminos[1];
        }
        lista->push_back(l);
    }
    return out;
}

namespace {

const FontSpec kRotuloExperiencia(QStringLiteral("Arial"), 8, true);
const FontSpec kTextoExperiencia(QStringLiteral("Arial"), 8);
const FontSpec kSecaoExperiencia(QStringLiteral("Arial"), 11, true);

// Columns of the lists: field, heading, x, width (cm).
struct ColunaExperiencia {
    // Name of the value in the row source. It must match an entry of campos in
    // relatorioVencimentoExperiencia, or the column has no value to show.
    const char* campo;
    const char* titulo;
    double x, largura;
    // Whether a long text wraps inside its column. It is on for names, teams and positions, and
    // off for the number and the dates.
    bool quebra;
};
// The date columns hold a whole "dd/mm/yyyy" and end at the rule's end.
const ColunaExperiencia kColunas[] = {{"Dias", "Dias", 2.0, 0.8, false},
                                      {"Nome", "Nome", 2.8, 4.0, true},
                                      {"calcEquipe", "Equipe", 6.9, 4.3, true},
                                      {"Cargo", "Cargo", 11.3, 2.9, true},
                                      {"DataAdmissao", "Data de Admissão", 14.2, 2.6, false},
                                      {"calc1Venc", "1º", 16.9, 1.55, false},
                                      {"calc2Venc", "2º", 18.45, 1.55, false}};

// Adds one titled list to the report. The band is given the bare pointer and does not own the
// source, so the caller must keep it alive until the report has been generated.
void secaoVencimento(BandedReport& r, MemoryRowSource* fonte, const QString& titulo) {
    ListBand& l = r.addList(fonte);
    l.header.height = 1.6;
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(2.0, 0.22, 0.3, 0.3), 0.02, QColor(0x1f, 0x4e, 0x79), QColor(0x1f, 0x4e, 0x79));
    l.header.text(2.5, 0.1, titulo, kSecaoExperiencia);
    l.header.line(2.0, 0.7, 20.0, 0.7);
    // 18.45 is the middle of the short rule below, which runs from 16.9 to 20.0, so the word
    // stands over both due-date columns.
    l.header.text(18.45, 0.8, QStringLiteral("Vencimento"), kRotuloExperiencia, Align::Center);
    l.header.line(16.9, 1.15, 20.0, 1.15, 0.01);
    // The headings hold accented letters and need UTF-8 decoding; the field names used for the
    // detail cells are plain ASCII.
    for (const ColunaExperiencia& c : kColunas) l.header.text(c.x, 1.2, QString::fromUtf8(c.titulo), kRotuloExperiencia);
    Band& d = l.detail();
    d.height = 0.45;
    // The 0.1 cm taken off each width keeps neighbours apart: the "1º" cell starts at 16.9, is
    // 1.45 wide and ends at 18.35, just before "2º" at 18.45.
    for (const ColunaExperiencia& c : kColunas)
        d.field(c.x, 0, QString::fromLatin1(c.campo), kTextoExperiencia, Align::Left, c.largura - 0.1).wrap = c.quebra;
    l.footer.height = 0.4;
}

} // namespace

Document relatorioVencimentoExperiencia(const ListasVencimento& listas, const QImage& logo, const QString& dataPorExtenso) {
    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Relatório de Vencimento de Experiência"));
    r.title.height = 0.8;
    r.title.text(2.0, 0.1, QStringLiteral("Data da Impressão:"), FontSpec(QStringLiteral("Arial"), 9, true));
    r.title.text(5.2, 0.1, dataPorExtenso, FontSpec(QStringLiteral("Arial"), 9));

    // The order here is the order of the values passed to addRow below; a field added or moved in
    // one must change in the other.
    const QStringList campos{QStringLiteral("Dias"), QStringLiteral("Nome"), QStringLiteral("calcEquipe"), QStringLiteral("Cargo"),
                             QStringLiteral("DataAdmissao"), QStringLiteral("calc1Venc"), QStringLiteral("calc2Venc")};
    // Owns the row sources until generate has run, since the bands hold bare pointers to them.
    // Each source sits behind a unique_ptr, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<MemoryRowSource>> fontes;
    auto secao = [&](const std::vector<LinhaVencimento>& linhas, const QString& titulo) {
        if (linhas.empty()) return;   // a section only when its list has rows
        auto fonte = std::make_unique<MemoryRowSource>(campos);
        for (const LinhaVencimento& l : linhas)
            fonte->addRow({l.Dias, l.Nome, l.calcEquipe, l.Cargo, fmt::date(l.DataAdmissao), fmt::date(l.calc1Venc),
                           fmt::date(l.calc2Venc)});
        secaoVencimento(r, fonte.get(), titulo);
        fontes.push_back(std::move(fonte));
    };
    secao(listas.l45, QStringLiteral("Até 45 dias:"));
    secao(listas.l90, QStringLiteral("Acima de 45 dias:"));
    secao(listas.l100, QStringLiteral("Acima de 90 dias:"));
    secao(listas.l180, QStringLiteral("Atingiram ou irão atingir 180 dias"));
    r.generate();
    return r.takeDocument();
}

// ---- probation analysis form ----------------------------------------------------------------

std::vector<CandidatoAnalise> colaboradoresEmExperiencia(SqlConnection& c, int EmpresaID, const QDate& hoje) {
    // Gives one line per person, even with several open employments; MIN then takes the earliest
    // admission among those that have a running period. EXISTS keeps overlapping periods from
    // multiplying rows. Both ends are inclusive, so a period ending today still counts.
    SqlQuery q(
        &c, QStringLiteral(
                "SELECT c.ColaboradorID, c.Nome, MIN(car.DataAdmissao) AS DataAdmissao FROM Colaborador c "
                "JOIN ColaboradorAdmissaoRescisao car ON car.ColaboradorID = c.ColaboradorID AND car.DataRescisao IS NULL "
                "WHERE c.EmpresaID = :E AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisaoExp e "
                "WHERE e.ColaboradorAdmissaoRescisaoID = car.ColaboradorAdmissaoRescisaoID AND e.DataInicio <= :H "
                "AND e.DataTermino >= :H) GROUP BY c.ColaboradorID, c.Nome ORDER BY c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("H"), hoje);
    q.open();
    std::vector<CandidatoAnalise> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString(), data::toDate(r[2])});
    return out;
}

// An unknown id is no error: the name and position stay empty, and so does the list of periods.
// The first query uses a left join, so a person without a position is still found.
DadosAnaliseExperiencia dadosAnaliseExperiencia(SqlConnection& c, int ColaboradorID) {
    DadosAnaliseExperiencia d;
    SqlQuery p(&c, QStringLiteral("SELECT c.Nome, t.Titulo FROM Colaborador c LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                  "WHERE c.ColaboradorID = :c"));
    p.bind(QStringLiteral("c"), ColaboradorID);
    p.open();
    if (!p.rows().empty()) {
        d.pNome = p.rows()[0][0].toString();
        d.pCargo = p.rows()[0][1].toString();
    }
    // Takes the periods of all the person's employments, closed ones included, in start order. The
    // form numbers them by their place in this list.
    SqlQuery q(&c, QStringLiteral("SELECT e.DataInicio, e.DataTermino FROM ColaboradorAdmissaoRescisaoExp e "
                                  "JOIN ColaboradorAdmissaoRescisao car "
                                  "ON car.ColaboradorAdmissaoRescisaoID = e.ColaboradorAdmissaoRescisaoID "
                                  "WHERE car.ColaboradorID = :c ORDER BY e.DataInicio, e.CARExperienciaID"));
    q.bind(QStringLiteral("c"), ColaboradorID);
    q.open();
    for (const auto& r : q.rows()) d.periodos.emplace_back(data::toDate(r[0]), data::toDate(r[1]));
    return d;
}

// The form has no repeating rows, so everything is drawn in the title band, with y as a cursor
// running down the page. Each block starts where the one before left y, so changing a step moves
// all that follows.
Document relatorioAnaliseExperiencia(const DadosAnaliseExperiencia& d, const QImage& logo) {
    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Análise  de  Funcionário  em  Experiência"));
    const FontSpec negrito(QStringLiteral("Arial"), 10, true);
    const FontSpec texto(QStringLiteral("Arial"), 10);
    const FontSpec pequeno(QStringLiteral("Arial"), 8);
    FontSpec sublinhado = negrito;
    sublinhado.underline = true;
    Band& t = r.title;
    double y = 0.1;
    // A long name or position wraps; what follows moves down by its lines.
    auto linhas = [&](const QString& s) {
        // Counts at least one line, so that an empty name or position cannot pull the cursor
        // upwards through the (lines - 1) factor below. The width and font must equal those of the
        // texts drawn, or the count would not match the page.
        return std::max<int>(1, int(r.writer().wrapText(s, 17.0, texto).size()));
    };
    const double entre = r.writer().metrics(texto).lineSpacing;
    t.text(1.5, y, QStringLiteral("Nome:"), negrito);
    t.text(3.0, y, d.pNome, texto, Align::Left, 17.0).wrap = true;
    // One line moves the cursor 0.6; a name of three lines moves it 0.6 plus two line spacings.
    y += 0.6 + (linhas(d.pNome) - 1) * entre;
    t.text(1.5, y, QStringLiteral("Cargo:"), negrito);
    t.text(3.0, y, d.pCargo, texto, Align::Left, 17.0).wrap = true;
    y += 0.8 + (linhas(d.pCargo) - 1) * entre;
    t.text(1.5, y, QStringLiteral("Contrato de Experiência"), negrito);
    y += 0.6;
    // The periods in two columns.
    for (size_t i = 0; i < d.periodos.size(); ++i) {
        // Even indexes go left and odd ones right. Before each even index after the first, the
        // cursor drops one block: periods 1 and 2 share a row, and period 3 starts the next one at
        // the left.
        const double x = i % 2 == 0 ? 1.5 : 10.5;
        if (i > 0 && i % 2 == 0) y += 1.2;
        t.text(x, y, QStringLiteral("%1 º Período").arg(i + 1), negrito);
        t.text(x, y + 0.5, QStringLiteral("Início:"), texto);
        t.text(x + 1.4, y + 0.5, fmt::date(d.periodos[i].first), texto);
        t.text(x + 4.0, y + 0.5, QStringLiteral("Término:"), texto);
        t.text(x + 5.7, y + 0.5, fmt::date(d.periodos[i].second), texto);
    }
    // The loop moves down only before a new pair, so the last pair still has to be cleared here.
    // Without periods this simply leaves a gap under the heading.
    y += 1.4;

    // The rating grid: a label column, then per period the three ratings.
    const QStringList itens{QStringLiteral("Agilidade"), QStringLiteral("Assiduidade"), QStringLiteral("Comportamento"),
                            QStringLiteral("Compreensão"), QStringLiteral("Desempenho"), QStringLiteral("Disciplina"),
                            QStringLiteral("Iniciativa"), QStringLiteral("Pontualidade"), QStringLiteral("Qualidade no Trab."),
                            QStringLiteral("Trab. em Equipe"), QStringLiteral("Uso de EPI")};
    const QStringList notas{QStringLiteral("ÓTIMO"), QStringLiteral("BOM"), QStringLiteral("REGULAR")};
    // Six rating columns of 2.45 starting at 5.0 end at 19.7, inside the frame's right edge at
    // 20.0. A wider column or a fourth rating would run past it.
    const double x0 = 1.5, xGrade = 5.0, largura = 2.45, alto = 0.5;
    const double topo = y;
    // Two heading rows plus the 11 items make 13 rows of 0.5, a frame 6.5 high. It follows the
    // size of itens, so a new item enlarges it.
    t.rectangle(QRectF(x0, topo, 20.0 - x0, alto * 2 + alto * itens.size()));
    t.text(x0 + 0.1, topo + 0.05, QStringLiteral("Avaliação de"), negrito);
    t.text(x0 + 0.1, topo + 0.5, QStringLiteral("Desempenho"), negrito);
    for (int p = 0; p < 2; ++p) {
        // Each period spans three rating columns, so the two blocks begin at 5.0 and 12.35. The
        // grid has room for two periods, however many are listed above it.
        const double xp = xGrade + p * 3 * largura;
        t.text(xp + 1.5 * largura, topo + 0.05, QStringLiteral("%1º Período").arg(p + 1), negrito, Align::Center);
        t.line(xp, topo, xp, topo + alto * (2 + itens.size()));
        for (int n = 0; n < 3; ++n) {
            t.text(xp + (n + 0.5) * largura, topo + alto + 0.05, notas[n], pequeno, Align::Center);
            // The first rating needs no line of its own, as the period's border is already there.
            // The others start one row lower, which leaves the period heading undivided across its
            // three ratings.
            if (n > 0) t.line(xp + n * largura, topo + alto, xp + n * largura, topo + alto * (2 + itens.size()));
        }
    }
    t.line(xGrade, topo + alto, 20.0, topo + alto);
    for (int i = 0; i < itens.size(); ++i) {
        const double yi = topo + alto * (2 + i);
        t.line(x0, yi, 20.0, yi);
        t.text(x0 + 0.1, yi + 0.05, itens[i], texto);
        // Runs straight across both periods: c = 3 is the first rating of the second one, centred
        // at 5.0 + 3.5 * 2.45 = 13.575.
        for (int c = 0; c < 6; ++c)
            t.text(xGrade + (c + 0.5) * largura, yi + 0.05, QStringLiteral("(    )"), texto, Align::Center);
    }
    y = topo + alto * (2 + itens.size()) + 0.6;

    // Draws one line to write on and moves the shared cursor, so two calls in a row give two
    // lines. The number of underscores shrinks as x grows: x = 1.5 gives 95 - 4 = 91.
    auto linhaEscrita = [&](double x) {
        t.text(x, y, QString(95 - int(x * 3), QLatin1Char('_')), texto);
        y += 0.6;
    };
    t.text(x0, y, QStringLiteral("Avaliação"), sublinhado);
    y += 0.6;
    t.text(x0, y, QStringLiteral("(    ) Aprovado"), texto);
    t.text(x0 + 4, y, QStringLiteral("(    ) Reprovado"), texto);
    y += 0.6;
    t.text(x0, y, QStringLiteral("Data de Admissão: __/__/_____"), texto);
    t.text(x0 + 6.5, y, QStringLiteral("Cargo para Admissão: ________________"), texto);
    y += 0.6;
    t.text(x0, y, QStringLiteral("Salário de Admissão: ________________"), texto);
    y += 0.6;
    t.text(x0, y, QStringLiteral("Avaliação Técnica:"), texto);
    y += 0.6;
    linhaEscrita(x0);
    linhaEscrita(x0);
    y += 0.2;
    // The HR block, marked in the margin.
    t.text(0.6, y, QStringLiteral("R"), negrito);
    // The two letters stand one above the other, left of the text, and do not move y; the block's
    // own heading is drawn at the same height as the first letter.
    t.text(0.6, y + 0.5, QStringLiteral("H"), negrito);
    t.text(x0, y, QStringLiteral("Avaliação do RH:"), texto);
    y += 0.6;
    linhaEscrita(x0);
    linhaEscrita(x0);
    y += 0.2;
    t.text(x0, y, QStringLiteral("Avaliação Final"), sublinhado);
    y += 0.6;
    t.text(x0, y, QStringLiteral("(    ) Aprovado"), texto);
    t.text(x0 + 4, y, QStringLiteral("(    ) Reprovado"), texto);
    y += 0.6;
    t.text(x0, y, QStringLiteral("Observação:"), texto);
    y += 0.6;
    linhaEscrita(x0);
    linhaEscrita(x0);
    y += 1.2;
    const QStringList assinaturas{QStringLiteral("Supervisor do Setor"), QStringLiteral("Direção"),
                                  QStringLiteral("Recursos Humanos")};
    for (int i = 0; i < 3; ++i) {
        const double xc = 4.0 + i * 6.5;
        t.line(xc - 2.6, y, xc + 2.6, y);
        t.text(xc, y + 0.1, assinaturas[i], texto, Align::Center);
    }
    // The height is known only now, because wrapped names and the number of periods shift
    // everything. The extra 0.8 holds the captions under the signature lines, and it must be set
    // before generate.
    t.height = y + 0.8;
    r.generate();
    return r.takeDocument();
}

// ---- exit interview -----------------------------------------------------------------------------

const std::vector<QStringList>& perguntasDesligamento() {
    // Each inner list is one question and each string in it one printed line, already split to fit
    // the page. relatorioDesligamento relies on this: it measures every string for the font size
    // and uses the number of strings to keep a question on one page.
    static const std::vector<QStringList> p{
        {QStringLiteral("1 - Quais os motivos que o fizeram pedir demissão (caso o desligamento seja voluntário)?")},
        {QStringLiteral("2 - Que imagem da empresa você levará ao se desligar de suas atividades?")},
        {QStringLiteral("3 - A empresa ofereceu as oportunidades necessárias ao seu desenvolvimento profissional?")},
        {QStringLiteral("4 - Houve algum fator específico que dificultou a ascensão da sua carreira em nossa organização?")},
        {QStringLiteral("5 - Qual sua opinião sobre o nosso ambiente físico?")},
        {QStringLiteral("6 - Você tem alguma sugestão para a empresa melhorar as instalações físicas?")},
        {QStringLiteral("7 - Como você vê a sua relação com seu ex-gestor, no período em que atuaram juntos?")},
        {QStringLiteral("8 - Como foi o seu relacionamento com os ex-colegas de trabalho do seu departamento?")},
        {QStringLiteral("9 - Durante sua permanência na empresa, que pontuação de \"zero a dez\" você daria aos demais "),
         QStringLiteral("setores da organização? Por que você escolheu essa nota?")},
        {QStringLiteral("10 - Dos programas desenvolvidos pela organização, qual o que mais atendeu suas expectativas e "),
         QStringLiteral("qual o que precisa ser revisto?")},
        {QStringLiteral("11 - Qual a sua opinião em relação aos nossos canais de comunicação interna?")},
        {QStringLiteral("12 - Em que podemos melhorar, para que os funcionários fiquem bem informados sobre assuntos "),
         QStringLiteral("relacionados à empresa?")},
        {QStringLiteral("13 - Você tem algum comentário a fazer sobre o trabalho desenvolvido pela área de Recursos "),
         QStringLiteral("Humanos?")},
        {QStringLiteral("14 - Você voltaria a trabalhar conosco? Por quê?")},
        {QStringLiteral("15 - Gostaria de dizer algo a mais, sobre qualquer assunto referente ou não à empresa, antes de "),
         QStringLiteral("terminarmos nossa conversa?")}};
    return p;
}

namespace {

// The questionnaire's typeface when the system has it; otherwise the Arial
// metrics the other reports use, so the lines keep to the page as drawn.
QString familia(const QString& desejada) {
    // The installed families are asked for once and kept, so a font installed while the program
    // runs is not noticed until it restarts.
    static const QStringList instaladas = QFontDatabase::families();
    return instaladas.contains(desejada, Qt::CaseInsensitive) ? desejada : QStringLiteral("Arial");
}

} // namespace

Document relatorioDesligamento(const QImage& logo) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Entrevista de Desligamento"));
    const FontSpec titulo(familia(QStringLiteral("Segoe UI Light")), 18, true);
    const FontSpec corpo(familia(QStringLiteral("Segoe UI")), 12);
    // Runs at the start of each page, including those the body opens with newPage. The logo and
    // fonts are captured by value, so the handler does not depend on this function's variables.
    w.onPageHeader = [logo, titulo, corpo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        r.setFont(corpo);
        r.setYPos(r.sectionTop() + 2.26);
        r.newLine(2);
        r.setFont(titulo);
        r.printCenter(QStringLiteral("Entrevista de Desligamento"), 9.0 + 12.0 / 2);
        r.setFont(corpo);
        r.newLine(3);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([corpo](ReportWriter& r) {
        // One left-justified tab 1.5 cm from the edge, as wide as the page less 3 cm.
        r.clearTabs();
        const double largura = r.pageWidth() - 3.0;
        r.setTab(1.5, Align::Left, largura);
        // A typeface wider than the one the lines were split for gets a
        // smaller size, so no question loses its end.
        FontSpec fonte = corpo;
        double maior = 0;
        for (const QStringList& pergunta : perguntasDesligamento())
            for (const QString& linha : pergunta) maior = std::max(maior, r.textWidth(linha, fonte));
        // Scales the size by the room available over the widest line, then rounds down to a half
        // point, since rounding up could overflow again. With 17.7 available and a widest line of
        // 19, 12 points become 11.18 and then 11. The 0.3 is spare room at the right.
        if (maior > largura - 0.3) fonte.pointSize = std::floor(fonte.pointSize * (largura - 0.3) / maior * 2) / 2;
        r.setFont(fonte);
        r.newLine();
        const double fim = r.pageHeight() - RodapeRelatorioMargem;   // above the footer's rule
        for (const QStringList& pergunta : perguntasDesligamento()) {
            // Asks for room for the whole question plus the blank line after it, so a question of
            // two lines needs three line heights. If they do not fit, the page breaks before the
            // question and not inside it.
            if (r.yPos() + r.lineHeight() * (pergunta.size() + 1) > fim) r.newPage();
            for (const QString& linha : pergunta) {
                // Each line must go back to the first tab stop, as only one is defined and the
                // next tab call would otherwise look for a second.
                r.restartTabs();
                r.tab(linha);
                r.newLine();
            }
            r.newLine();
        }
    });
    return w.takeDocument();
}

// The overloads from here on only unpack the session. They dereference s.conexao without testing
// it, so the session must already hold a connection.
ListasVencimento listasVencimentoExperiencia(const Sessao& s, const QDate& hoje, const OpcoesVencimento& opcoes) {
    return listasVencimentoExperiencia(*s.conexao, s.EmpresaID, hoje, opcoes);
}

std::vector<CandidatoAnalise> colaboradoresEmExperiencia(const Sessao& s, const QDate& hoje) {
    return colaboradoresEmExperiencia(*s.conexao, s.EmpresaID, hoje);
}

DadosAnaliseExperiencia dadosAnaliseExperiencia(const Sessao& s, int ColaboradorID) {
    return dadosAnaliseExperiencia(*s.conexao, ColaboradorID);
}

} // namespace talvane::people
