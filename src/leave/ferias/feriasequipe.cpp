/*
 * Loads a company's teams, their people and vacation periods into one DadosFeriasEquipe, then lays
 * out the team vacation printout from that copy without further queries. carregaFeriasEquipe must
 * run first, and its sort orders carry meaning: the newest due day comes first in `planos`, and
 * planoNoIntervalo simply takes the first match. relatorioFeriasEquipe then walks the teams, picks
 * one period per person, asks colegasSaindoJunto for overlaps and draws a block for each pick.
 * While drawing, the page and block counters are shared by the nested lambdas and must be brought
 * back in step after every possible page break.
 */
#include "leave/ferias/feriasequipe.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"

#include <set>

namespace talvane::leave {

using data::SqlQuery;
using namespace talvane::report;

namespace {


// The fonts below copy this name while the file's constants are initialized from top to bottom, so
// it has to stay above them.
const QString kFonte = QStringLiteral("Segoe UI");
const FontSpec kTituloEquipe(kFonte, 18, true);
const FontSpec kEquipe(kFonte, 13, true);
const FontSpec kNomeEquipe(kFonte, 13);
const FontSpec kNomeNegrito(kFonte, 13, true);
const FontSpec kCabecalhoEquipe(QStringLiteral("Segoe UI Light"), 10, true);
const FontSpec kValor(kFonte, 10);
const FontSpec kSecao(kFonte, 10, true);
const FontSpec kPequenoNegrito(kFonte, 8, true);
const FontSpec kPequeno(kFonte, 8);

// Body area in cm: it starts at 1 and ends at 20, which gives 9.5 for a half, about 6.33 for a
// third and 3.8 for a fifth.
constexpr double kEsquerda = 1.0;
constexpr double kLargura = 19.0;
// Lines of the block (cm).
constexpr double kLinhaNome = 0.6, kLinha = 0.4, kLinhaPequena = 0.34, kSecaoAltura = 0.45, kEspaco = 0.15;
// Room the page footer takes under the body.
constexpr double kRodape = 1.8;

QString dias(int n) { return QString::number(n) + QStringLiteral(" Dia(s)"); }
QString reais(double v) { return QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

// Both ends count, and an invalid date lies in no range, so unplanned parts of a colleague drop
// out here.
bool entre(const QDate& d, const QDate& a, const QDate& b) { return d.isValid() && d >= a && d <= b; }

// A second part needs both a start and at least one day. alturaBloco and the drawing share this
// test, so the reserved height matches what is printed.
bool temSegundaParte(const PlanoFerias& p) { return p.DataPrevistaSegunda.isValid() && p.DiasSegundaFerias > 0; }

// Height of one block with a one-line name and a one-line warning; the caller adds wrapped lines.
// A single part without warning takes 4.26 cm, a second part adds 1.13 and a warning 0.79, so the
// fullest is 6.18. These terms mirror the steps of `y` in the `bloco` lambda: change both
// together.
double alturaBloco(const PlanoFerias& p, int colegas) {
    double h = kLinhaNome + 2 * kLinha + kSecaoAltura + 2 * kLinhaPequena + kSecaoAltura + 2 * kLinhaPequena + kEspaco;
    if (temSegundaParte(p)) h += kSecaoAltura + 2 * kLinhaPequena;
    if (colegas > 0) h += kSecaoAltura + kLinhaPequena;
    return h + 3 * kEspaco;
}

} // namespace

// Starts from an empty `d`, so loading again into the same object replaces the lists instead of
// appending to them.
void carregaFeriasEquipe(data::SqlConnection& c, int EmpresaID, DadosFeriasEquipe& d) {
    d = DadosFeriasEquipe();
    // EXISTS looks at EquipeMembro alone: a team that has just a leader is not listed, and is
    // therefore not printed even though its leader is loaded below.
    SqlQuery qe(
        &c, QStringLiteral(
                "SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :E AND EXISTS "
                "(SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    qe.bind(QStringLiteral("E"), EmpresaID);
    qe.open();
    for (; !qe.eof(); qe.next()) d.equipes.push_back({qe.value(0).toInt(), qe.value(1).toString()});

    // The open admission: the latest one without a termination date. It is null for a person who
    // has none, and the outer WHERE of the next query then drops that person.
    const QString admissao = QStringLiteral(
        "(SELECT MAX(a.DataAdmissao) FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND "
        "a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL)");
    // Leaders come from Equipe and members from EquipeMembro. UNION ALL keeps both rows when a
    // leader is also listed as a member, with the leader row first.
    SqlQuery qm(
        &c, QStringLiteral("SELECT * FROM (SELECT e.EquipeID, c.ColaboradorID, c.Nome, 1 AS Lider, %1 AS DataAdmissao "
                           "FROM Equipe e JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID WHERE e.EmpresaID = :E "
                           "UNION ALL SELECT m.EquipeID, c.ColaboradorID, c.Nome, 0 AS Lider, %1 AS DataAdmissao "
                           "FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
                           "JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID WHERE e.EmpresaID = :E) t "
                           "WHERE t.DataAdmissao IS NOT NULL ORDER BY t.Nome COLLATE PTBR, t.ColaboradorID, t.Lider DESC")
                .arg(admissao));
    qm.bind(QStringLiteral("E"), EmpresaID);
    qm.open();
    // The braces fill MembroFerias by position, so the SELECT's column order must follow the
    // struct's field order.
    for (; !qm.eof(); qm.next())
        d.membros.push_back({qm.value(0).toInt(), qm.value(1).toInt(), qm.value(2).toString(), qm.value(3).toInt() == 1,
                             data::toDate(qm.value(4))});

    // Takes every period of the company's employees, with no range or team filter, because the
    // overlap count also needs periods outside the printed range. The descending order is what
    // makes the first match in planoNoIntervalo the latest one; the key settles equal due days.
    SqlQuery qp(&c, QStringLiteral("SELECT cf.ColaboradorID, cf.DataSistema, cf.DataPrevista, cf.DataSaida, cf.DataRetorno, "
                                   "cf.DataPrevistaSegunda, cf.DataRetornoSegunda, cf.RetornoPrevistoPrimeira, "
                                   "cf.RetornoPrevistoSegunda, cf.DiasPrimeiraFerias, cf.DiasSegundaFerias, cf.EmendaFeriados, "
                                   "cf.DiasAbonoPecuniario, cf.ValorAbono, cf.ValorParcial1, cf.ValorParcial2 "
                                   "FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                                   "WHERE c.EmpresaID = :E ORDER BY cf.DataSistema DESC, cf.ColaboradorFeriasID DESC"));
    qp.bind(QStringLiteral("E"), EmpresaID);
    qp.open();
    for (; !qp.eof(); qp.next()) {
        PlanoFerias p;
        // Columns are read by position; a column added in the middle of the SELECT shifts all the
        // indexes after it.
        p.ColaboradorID = qp.value(0).toInt();
        p.DataSistema = data::toDate(qp.value(1));
        p.DataPrevista = data::toDate(qp.value(2));
        p.DataSaida = data::toDate(qp.value(3));
        p.DataRetorno = data::toDate(qp.value(4));
        p.DataPrevistaSegunda = data::toDate(qp.value(5));
        p.DataRetornoSegunda = data::toDate(qp.value(6));
        p.RetornoPrevistoPrimeira = data::toDate(qp.value(7));
        p.RetornoPrevistoSegunda = data::toDate(qp.value(8));
        p.DiasPrimeiraFerias = qp.value(9).toInt();
        p.DiasSegundaFerias = qp.value(10).toInt();
        p.EmendaFeriados = qp.value(11).toInt();
        p.DiasAbonoPecuniario = qp.value(12).toInt();
        p.ValorAbono = qp.value(13).toDouble();
        p.ValorParcial1 = qp.value(14).toDouble();
        p.ValorParcial2 = qp.value(15).toDouble();
        d.planos.push_back(p);
    }
}

// The result points into `d.planos`, so it holds as long as that vector is not changed. With a
// range from the 1st to the 31st, starts from the 2nd to the 30th match.
const PlanoFerias* planoNoIntervalo(const DadosFeriasEquipe& d, int ColaboradorID, const QDate& de, const QDate& ate) {
    const auto dentro = [&](const QDate& x) { return x.isValid() && x > de && x < ate; };
    for (const PlanoFerias& p : d.planos)
        if (p.ColaboradorID == ColaboradorID && (dentro(p.DataPrevista) || dentro(p.DataPrevistaSegunda))) return &p;
    return nullptr;
}

int colegasSaindoJunto(const DadosFeriasEquipe& d, int EquipeID, int ColaboradorID, const PlanoFerias& p) {
    // The end is the last day off, hence the minus 1: 15 days from the 10th run to the 24th, so a
    // colleague's date on the 25th falls outside.
    const QDate a1 = p.DataPrevista, b1 = p.DataPrevista.addDays(p.DiasPrimeiraFerias - 1);
    const bool segunda = p.DataPrevistaSegunda.isValid();
    // Without a second part its range repeats the first, which leaves the result of `naParte`
    // unchanged. A second date with 0 days ends the day before it starts, so nothing falls within
    // it.
    const QDate a2 = segunda ? p.DataPrevistaSegunda : a1;
    const QDate b2 = segunda ? p.DataPrevistaSegunda.addDays(p.DiasSegundaFerias - 1) : b1;
    const auto naParte = [&](const QDate& x) { return entre(x, a1, b1) || entre(x, a2, b2); };
    // Counts people, not rows or periods: someone listed as both leader and member, or with
    // several matching periods, adds one.
    std::set<int> colegas;
    for (const MembroFerias& m : d.membros) {
        if (m.EquipeID != EquipeID || m.ColaboradorID == ColaboradorID || colegas.count(m.ColaboradorID)) continue;
        for (const PlanoFerias& o : d.planos)
            if (o.ColaboradorID == m.ColaboradorID &&
                (naParte(o.DataPrevista) || naParte(o.RetornoPrevistoPrimeira) || naParte(o.DataPrevistaSegunda) ||
                 naParte(o.RetornoPrevistoSegunda))) {
                colegas.insert(m.ColaboradorID);
                break;
            }
    }
    return int(colegas.size());
}

bool relatorioFeriasEquipe(const DadosFeriasEquipe& d, int EquipeID, const QDate& de, const QDate& ate, const QImage& logo,
                           Document& doc, QString* mensagem) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Férias da Equipe"));
    // The title sits 3.26 cm below the section top, and the position is then left 0.9 cm under it,
    // clear of the title.
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        const double y = r.sectionTop() + 2.26 + 1.0;
        r.printAt(QStringLiteral("Férias"), r.pageWidth() / 2, y, Align::Center, kTituloEquipe);
        r.setYPos(y + 0.9);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };

    const double larg2 = kLargura / 2, larg3 = kLargura / 3, larg5 = kLargura / 5;
    bool algum = false;
    w.generate([&](ReportWriter& r) {
        // `blocos` belongs to the page held in `pagina`. Whenever the writer has moved to another
        // page, the count is out of date and both are set again.
        int blocos = 0;           // blocks on the current page
        int pagina = r.currentPage();
        // Reset at the start of the body, so the result reflects its latest run if the writer runs
        // it more than once.
        algum = false;
        const auto texto = [&](const QString& t, double x, double y, const FontSpec& f) { r.printAt(t, x, y, Align::Left, f); };
        // Five columns; a text wider than its column takes a smaller size (down to 7 pt).
        const auto linha5 = [&](const QStringList& t, double y, const FontSpec& f) {
            for (int i = 0; i < t.size(); ++i) {
                // Each cell shrinks its own copy of the font, so one long text does not make its
                // neighbours smaller. The limit is 3.65 cm, leaving a small gap between columns.
                FontSpec g = f;
                while (g.pointSize > 7 && r.textWidth(t[i], g) > larg5 - 0.15) g.pointSize -= 0.5;
                texto(t[i], kEsquerda + i * larg5, y, g);
            }
        };
        const auto bloco = [&](const MembroFerias& m, const PlanoFerias& p) {
            const int colegas = colegasSaindoJunto(d, m.EquipeID, m.ColaboradorID, p);
            // A long name wraps left of the status; a long warning wraps too.
            const QStringList nome = r.wrapText(m.Nome + (m.Lider ? QStringLiteral(" (Líder)") : QString()), larg2 - 0.2, kNomeEquipe);
            const QStringList aviso =
                colegas > 0 ? r.wrapText(QStringLiteral("Existe(m) %1 colaborador(es) saindo em férias junto(s) com o ").arg(colegas) +
                                             m.Nome + QLatin1Char('.'),
                                         kLargura, kPequeno)
                            : QStringList();
            const double nomeAMais = kLinhaNome * double(nome.size() - 1);
            // alturaBloco already holds one name line and one warning line, so just the extra ones
            // are added. The max keeps an empty warning from subtracting a line. One part with a
            // two-line name and a two-line warning: 5.05 + 0.6 + 0.34 = 5.99 cm.
            const double altura = alturaBloco(p, colegas) + nomeAMais + kLinhaPequena * double(std::max<qsizetype>(1, aviso.size()) - 1);
            // The team title's keepSpace may have turned the page since the last check; without
            // this, blocks of the previous page would count towards the limit of four.
            if (r.currentPage() != pagina) { pagina = r.currentPage(); blocos = 0; }
            // Four is a ceiling: tall blocks can fill a page sooner, and then keepSpace makes the
            // break. It has to come before any drawing, since `y` is taken from the writer just
            // afterwards.
            if (blocos == 4) r.newPage();
            else r.keepSpace(altura + kRodape);
            if (r.currentPage() != pagina) { pagina = r.currentPage(); blocos = 0; }
            // From here `y` is a local cursor, and the writer's own position stays put until the
            // block ends. Each row advances `y` before it prints.
            double y = r.yPos() + kLinhaNome;
            texto(QStringLiteral("Status:"), kEsquerda + larg2, y, kNomeNegrito);
            // The status rests solely on whether a departure date is recorded.
            texto(p.DataSaida.isValid() ? QStringLiteral("Em Férias") : QStringLiteral("Pendente"), kEsquerda + larg2 + 1.9, y, kNomeEquipe);
            for (int i = 0; i < nome.size(); ++i) texto(nome[i], kEsquerda, y + kLinhaNome * i, kNomeEquipe);
            // The wrapped name lines were drawn without moving `y`, so that the status stays
            // beside the first one; their height is skipped here.
            y += nomeAMais + kLinha;
            texto(QStringLiteral("Data de Admissão"), kEsquerda, y, kCabecalhoEquipe);
            texto(QStringLiteral("Data de Vencimento Prevista"), kEsquerda + larg3, y, kCabecalhoEquipe);
            texto(QStringLiteral("Vencimento da Próxima Férias"), kEsquerda + 2 * larg3, y, kCabecalhoEquipe);
            y += kLinha;
            texto(fmt::date(m.DataAdmissao), kEsquerda, y, kValor);
            texto(fmt::date(p.DataSistema), kEsquerda + larg3, y, kValor);
            // QDate keeps the month when the day does not exist: a due day of 29 February gives 28
            // February in the following year.
            texto(fmt::date(p.DataSistema.addMonths(12)), kEsquerda + 2 * larg3, y, kValor);
            y += kSecaoAltura;
            texto(QStringLiteral("Descontos e Divisão de Férias"), kEsquerda, y, kSecao);
            r.hLine(kEsquerda, kEsquerda + kLargura, y + 0.1, 0.01, QColor(160, 160, 160));
            y += kLinhaPequena;
            linha5({QStringLiteral("Parcial 1"), QStringLiteral("Parcial 2"), QStringLiteral("Emenda de Feriados"),
                    QStringLiteral("Abono Pecuniário"), QStringLiteral("Valor do Abono")}, y, kPequenoNegrito);
            y += kLinhaPequena;
            linha5({dias(p.DiasPrimeiraFerias), dias(p.DiasSegundaFerias), dias(p.EmendaFeriados), dias(p.DiasAbonoPecuniario),
                    reais(p.ValorAbono)}, y, kPequeno);
            // The last day of each part is its start + its days - 1.
            const auto parte = [&](const QString& titulo, const QDate& inicio, int n, const QDate& retorno, double valor) {
                // `y` is captured by reference, so the second part continues where the first
                // stopped.
                y += kSecaoAltura;
                texto(titulo, kEsquerda, y, kSecao);
                r.hLine(kEsquerda, kEsquerda + kLargura, y + 0.1, 0.01, QColor(160, 160, 160));
                y += kLinhaPequena;
                linha5({QStringLiteral("Inicio"), QStringLiteral("Ultimo Dia de Férias"), QStringLiteral("Dia da Semana Referente"),
                        QStringLiteral("Retorno ao Trabalho"), QStringLiteral("Valor")}, y, kPequenoNegrito);
                y += kLinhaPequena;
                const QDate ultimo = inicio.addDays(n - 1);
                // The weekday shown is that of the last vacation day, not of the start or the
                // return.
                linha5({fmt::date(inicio), fmt::date(ultimo), NomeDiaSemana(ultimo), fmt::date(retorno), reais(valor)}, y, kPequeno);
            };
            parte(QStringLiteral("Divisão de Férias Parcial 1"), p.DataPrevista, p.DiasPrimeiraFerias, p.RetornoPrevistoPrimeira,
                  p.ValorParcial1);
            y += kEspaco;
            if (temSegundaParte(p))
                parte(QStringLiteral("Divisão de Férias Parcial 2"), p.DataPrevistaSegunda, p.DiasSegundaFerias,
                      p.RetornoPrevistoSegunda, p.ValorParcial2);
            if (colegas > 0) {
                y += kSecaoAltura;
                texto(QStringLiteral("Aviso"), kEsquerda, y, kSecao);
                for (int i = 0; i < aviso.size(); ++i) {
                    y += kLinhaPequena;
                    texto(aviso[i], kEsquerda, y, kPequeno);
                }
            }
            // Hands the position back to the writer with the closing gap that alturaBloco counted,
            // so the next block starts below this one.
            r.setYPos(y + 3 * kEspaco);
            ++blocos;
            algum = true;
        };
        const auto equipe = [&](const EquipeFerias& e) {
            // Collected before anything is drawn, so a team without a period in the range prints
            // no title and uses no page. The pointers refer to `d`, which stays unchanged during
            // the layout.
            std::vector<std::pair<const MembroFerias*, const PlanoFerias*>> impressos;
            for (const MembroFerias& m : d.membros)
                if (m.EquipeID == e.EquipeID)
                    if (const PlanoFerias* p = planoNoIntervalo(d, m.ColaboradorID, de, ate)) impressos.emplace_back(&m, p);
            if (impressos.empty()) return false;
            // Each further team starts on a fresh page. The first one finds `blocos` at 0 and
            // stays on the current page, which avoids a blank one.
            if (blocos > 0 && r.currentPage() == pagina) r.newPage();
            if (r.currentPage() != pagina) { pagina = r.currentPage(); blocos = 0; }
            // Asks for 6.4 cm so that a team's title is not left alone at the foot of a page.
            r.keepSpace(kLinhaNome + kRodape + 4);
            // A long team name wraps over the page's width.
            const QStringList nomeEquipe = r.wrapText(e.Nome, kLargura, kEquipe);
            for (int i = 0; i < nomeEquipe.size(); ++i)
                r.printAt(nomeEquipe[i], kEsquerda, r.yPos() + 0.3 + kLinhaNome * i, Align::Left, kEquipe);
            r.setYPos(r.yPos() + 0.5 + kLinhaNome * double(nomeEquipe.size() - 1));
            for (const auto& [m, p] : impressos) bloco(*m, *p);
            return true;
        };
        // Names order the teams, as loaded. An EquipeID that is not in the list prints nothing and
        // ends in the message below.
        for (const EquipeFerias& e : d.equipes)
            if (EquipeID == 0 || e.EquipeID == EquipeID) equipe(e);
    });
    if (!algum) {
        if (mensagem)
            *mensagem = EquipeID != 0 ? QStringLiteral("Nenhuma férias encontrada na equipe selecionada.")
                                      : QStringLiteral("Nenhuma férias encontrada.");
        // Clears whatever the caller's document held, so an earlier printout cannot be mistaken
        // for this result.
        doc = Document();
        return false;
    }
    doc = w.takeDocument();
    return true;
}

} // namespace talvane::leave
