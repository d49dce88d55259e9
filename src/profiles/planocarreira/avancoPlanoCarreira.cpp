/*
 * Works out how far people are from their next career-plan level and when the plan they moved to
 * expires, with a printed report for each question. For the first, colaboradoresAvanco and
 * niveisAvanco read the data, and relatorioAvanco runs calculaAvanco per person and draws the
 * result as a card. For the second, vencimentosPlano reads the plan changes, vencimentosNoPeriodo
 * keeps at most one per person and relatorioVencimento prints them. Row order is part of the
 * contract between these steps: position changes arrive oldest first, plan changes newest first.
 * The calculations take the reference date as a parameter and need no connection.
 */
#include "profiles/planocarreira/avancoPlanoCarreira.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "profiles/planocarreira/semPlanoCarreira.h"
#include "profiles/pecasRelatorio.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

// A smaller Ordem means a higher level, so moving up is moving to a lower number. Fields that do
// not apply keep their defaults: the raise when the person's level is not in `niveis`, the next
// level when the position has no levels or none above the present one.
CalculoAvanco calculaAvanco(const ColaboradorAvanco& c, const std::vector<NivelAvanco>& niveis, const QDate& R) {
    CalculoAvanco k;
    k.TempoEmpresa = IntervaloDatasTexto(c.DataAdmissao, R);

    // Time in the present position: since the latest move into it, or since
    // the admission (also with a single adjustment row).
    QDate desde = c.DataAdmissao;
    k.TempoCargo = k.TempoEmpresa;
    if (c.mudancas.size() >= 2) {
        // Walks from the newest row back, so the first match is the latest move; this needs
        // `mudancas` in date order.
        for (auto it = c.mudancas.rbegin(); it != c.mudancas.rend(); ++it) {
            // Only a true change into the present position counts. For position 5 with rows 3 to 5
            // in 2020 and 5 to 5 in 2022, the second is passed over as a mere adjustment and the
            // time runs from 2020.
            if (it->TituloIDPara > 0 && it->TituloIDPara != it->TituloIDDe && it->TituloIDPara == c.TituloID) {
                desde = it->DataReajuste;
                k.TempoCargo = IntervaloDatasTexto(desde, R);
                break;
            }
        }
    }
    // A missing date gives 0 days, which leads to "not yet qualified" below for a level that asks
    // for months.
    const int D = desde.isValid() && R.isValid() ? DiasEntreDatas(desde, R) : 0;

    // Searched among the levels of the whole company, while the next level further down is sought
    // only among those of the person's position.
    const NivelAvanco* atual = nullptr;
    for (const NivelAvanco& n : niveis)
        if (n.TituloPlanoCarreiraID == c.TituloPlanoCarreiraID) atual = &n;
    if (atual) {
        const double S = c.Salario;
        // The raise available is what lifts the salary to the level's ceiling. With 2000 and a
        // ceiling of 2500, P = 2500 * 100 / 2000 - 100 = 25 and the new salary is 2000 * 125 / 100
        // = 2500. A salary equal to the ceiling takes the other branch and stays as it is.
        if (atual->SalarioFim > S) {
            if (S > 0) {
                const double P = atual->SalarioFim * 100 / S - 100;
                k.ReajusteDisp = fmt::formatFloat(QStringLiteral("##0.00"), P) + QStringLiteral(" %");
                k.NovoSalario = S * (P + 100) / 100;
                // Tells the report to print the amount; while it is false the card shows a dash.
                k.temNovoSalario = true;
            } else {
                k.ReajusteDisp = QStringLiteral(" - ");   // no salary: no percentage
            }
        } else {
            k.ReajusteDisp = QStringLiteral("0% (Salário Acima do Máximo)");
            k.NovoSalario = S;
            k.temNovoSalario = true;
        }
    }
    // Without a present level the rank is -1, and no level with an Ordem of 0 or more can count as
    // the next one.
    const int rank = atual ? atual->Ordem : -1;

    // The next level up among the position's levels.
    std::vector<const NivelAvanco*> doCargo;
    for (const NivelAvanco& n : niveis)
        if (n.TituloID == c.TituloID) doCargo.push_back(&n);
    std::stable_sort(doCargo.begin(), doCargo.end(), [](const NivelAvanco* a, const NivelAvanco* b) {
        return a->Ordem > b->Ordem;   // from the entry level up
    });
    if (doCargo.empty()) return k;
    // After the sort the last entry has the smallest Ordem, the top of the position. The raise
    // worked out above is kept; only the fields about the next level are replaced by dashes.
    if (doCargo.back()->TituloPlanoCarreiraID == c.TituloPlanoCarreiraID) {
        const QString traco = QStringLiteral(" - ");
        k.NovoPlanoCarreira = QStringLiteral("Já atingiu o Plano Máximo para o Cargo");
        k.NovoTempoNecessario = k.NovoSalarioMin = k.NovoSalarioMax = k.Situacao = k.TempoNecessarioReal = traco;
        return k;
    }
    const NivelAvanco* proximo = nullptr;
    // The list runs from large to small Ordem, so the first one below the rank is the nearest step
    // up: with levels 3, 2, 1 and rank 3 it is 2, not 1.
    for (const NivelAvanco* n : doCargo)
        if (n->Ordem < rank) {
            proximo = n;
            break;
        }
    if (!proximo) return k;
    const int Mes = proximo->Mes;
    k.NovoPlanoCarreira = proximo->Titulo;
    k.NovoTempoNecessario = QString::number(Mes) + (Mes > 1 ? QStringLiteral(" meses de experiência")
                                                             : QStringLiteral(" mês de experiência"));
    // A month counts as 30 days and the comparison is strict. For 6 months, 180 days give 6.0 and
    // do not qualify; 181 days do.
    if (D / 30.0 > Mes) {
        k.TempoNecessarioReal = QStringLiteral("Já Atingiu");
        k.Situacao = QStringLiteral("Habilitado p/ mudar de Plano de Carreira");
        k.StatusSituacao = true;
    } else {
        k.StatusSituacao = false;
        k.Situacao = QStringLiteral("Não habilitado por falta de tempo de experiência");
        // Never "Faltam 0": exactly the required months still lacks a day.
        if (D >= 30) {
            // Whole months served are subtracted: 6 months required and 100 days served leave 6 -
            // 3 = 3. N is 0 only at exactly 30 * Mes days, since more days would have qualified
            // above.
            const int N = Mes - D / 30;
            k.TempoNecessarioReal = N > 0 ? QStringLiteral("Faltam %1 meses").arg(N) : QStringLiteral("Faltam 1 dia(s)");
        } else if (Mes > 1) {
            // With less than 30 days served no whole month has passed yet, so the full requirement
            // is shown.
            k.TempoNecessarioReal = QStringLiteral("Faltam %1 meses").arg(Mes);
        } else {
            // For a requirement of one month the days are counted: after 12 days, 30 - 12 = 18 are
            // left. The minimum of 1 covers a requirement of 0 months on day 0.
            k.TempoNecessarioReal = QStringLiteral("Faltam %1 dia(s)").arg(std::max(1, 30 * Mes - D));
        }
    }
    k.NovoSalarioMin = reais(proximo->SalarioInicio);
    k.NovoSalarioMax = reais(proximo->SalarioFim);
    return k;
}

// Reads the levels of the whole company in one go, so calculaAvanco can run for many people
// without further queries.
std::vector<NivelAvanco> niveisAvanco(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT p.TituloPlanoCarreiraID, p.TituloID, p.Titulo, p.Ordem, p.Mes, p.MesFim, "
                                  "p.SalarioInicio, p.SalarioFim FROM TituloPlanoCarreira p "
                                  "JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.EmpresaID = :E "
                                  "ORDER BY p.Ordem, p.TituloPlanoCarreiraID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<NivelAvanco> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows())
        out.push_back({r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toInt(), r[4].toInt(), r[5].toInt(),
                       r[6].toDouble(), r[7].toDouble()});
    return out;
}

namespace {
// People of the company in a level with an open employment row.
const char* kEmPlano = "c.EmpresaID = :E AND c.TituloPlanoCarreiraID > 0 AND a.EmpresaID = :E "
                       "AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL";
} // namespace

// A team takes precedence: with EquipeID above 0 the list `ids` is ignored. The people are then
// the team's members and the person named in the team's own row, and UNION merges the two if they
// overlap.
std::vector<ColaboradorAvanco> colaboradoresAvanco(SqlConnection& c, int EmpresaID, int EquipeID, const QList<int>& ids) {
    QSet<int> escolhidos(ids.begin(), ids.end());
    if (EquipeID > 0) {
        escolhidos.clear();
        SqlQuery q(&c, QStringLiteral("SELECT m.ColaboradorID FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
                                      "WHERE m.EquipeID = :Q AND e.EmpresaID = :E "
                                      "UNION SELECT e.ColaboradorID FROM Equipe e "
                                      "WHERE e.EquipeID = :Q AND e.EmpresaID = :E AND e.ColaboradorID IS NOT NULL"));
        q.bind(QStringLiteral("Q"), EquipeID).bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) escolhidos.insert(r[0].toInt());
    }
    std::vector<ColaboradorAvanco> out;
    // An empty choice means nobody, not the whole company.
    if (escolhidos.isEmpty()) return out;
    // One entry per person: the latest open employment row.
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo, p.Titulo, c.TituloID, c.TituloPlanoCarreiraID, "
                                  "a.Salario, a.DataAdmissao, c.Foto FROM Colaborador c "
                                  "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                                  "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                  "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                                  "WHERE %1 ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, a.DataAdmissao DESC, "
                                  "a.ColaboradorAdmissaoRescisaoID DESC")
                       .arg(QLatin1String(kEmPlano)));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    // Maps a person to an index in `out`. An index stays valid when the vector grows and moves its
    // entries, which a pointer would not.
    QHash<int, size_t> pos;
    for (const auto& r : q.rows()) {
        const int id = r[0].toInt();
        // The query lists a person's latest admission first, so the first row met is the one to
        // keep and later ones are skipped. People outside the choice are dropped here, not in the
        // SQL.
        if (!escolhidos.contains(id) || pos.contains(id)) continue;
        // Done before the push_back, while the size still equals the index the new entry will get.
        pos.insert(id, out.size());
        ColaboradorAvanco a;
        a.ColaboradorID = id;
        a.Nome = r[1].toString();
        a.Cargo = r[2].toString();
        a.PlanoCarreira = r[3].toString();
        a.TituloID = r[4].toInt();
        a.TituloPlanoCarreiraID = r[5].toInt();
        a.Salario = r[6].toDouble();
        a.DataAdmissao = data::toDate(r[7]);
        a.Foto = r[8].toByteArray();
        out.push_back(std::move(a));
    }
    if (out.empty()) return out;
    // The changes are read for the whole company with one query and handed out below. The sort by
    // DataReajuste, oldest first, is what calculaAvanco's backward walk depends on.
    SqlQuery m(&c, QStringLiteral("SELECT r.ColaboradorID, r.DataReajuste, r.TituloIDDe, r.TituloIDPara "
                                  "FROM ColaboradorReajuste r JOIN Colaborador c ON c.ColaboradorID = r.ColaboradorID "
                                  "WHERE c.EmpresaID = :E ORDER BY r.ColaboradorID, r.DataReajuste, r.ColaboradorReajusteID"));
    m.bind(QStringLiteral("E"), EmpresaID);
    m.open();
    for (const auto& r : m.rows()) {
        // Changes of people who were not chosen have no entry and are passed over.
        const auto it = pos.constFind(r[0].toInt());
        if (it != pos.constEnd()) out[*it].mudancas.push_back({data::toDate(r[1]), r[2].toInt(), r[3].toInt()});
    }
    return out;
}

// A team is listed when at least one member, or the person named in its own row, is in a
// career-plan level. The count returned covers its member rows in full, not only those in a plan.
std::vector<EquipeAvanco> equipesAvanco(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT e.EquipeID, e.Nome, e.ColaboradorID, "
                                  "(SELECT COUNT(*) FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) FROM Equipe e "
                                  "WHERE e.EmpresaID = :E AND (EXISTS (SELECT 1 FROM EquipeMembro m "
                                  "JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID "
                                  "WHERE m.EquipeID = e.EquipeID AND c.TituloPlanoCarreiraID > 0) "
                                  "OR EXISTS (SELECT 1 FROM Colaborador l WHERE l.ColaboradorID = e.ColaboradorID "
                                  "AND l.TituloPlanoCarreiraID > 0)) ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<EquipeAvanco> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString(), r[2].toInt() > 0, r[3].toInt()});
    return out;
}

// DISTINCT leaves one row for a person with several open employment rows. The condition is the one
// colaboradoresAvanco uses, so a person offered here is also found there.
std::vector<PessoaAvanco> pessoasAvanco(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT DISTINCT c.ColaboradorID, c.Nome COLLATE PTBR AS Nome FROM Colaborador c "
                                  "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                                  "WHERE %1 ORDER BY Nome, c.ColaboradorID")
                       .arg(QLatin1String(kEmPlano)));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<PessoaAvanco> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

namespace {
const FontSpec kTitulo(QStringLiteral("Segoe UI"), 18, true);
const FontSpec kSub(QStringLiteral("Segoe UI"), 14, true);
const FontSpec kRotulo(QStringLiteral("Segoe UI Light"), 9, true);
const FontSpec kValor(QStringLiteral("Segoe UI Light"), 9);

// Draws a green tick or a red cross on a transparent square, so the status mark needs no image
// file.
QImage marca(bool sim) {
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(sim ? QColor(40, 150, 60) : QColor(200, 40, 40), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (sim) {
        p.drawPolyline(QPolygonF({QPointF(8, 26), QPointF(20, 38), QPointF(40, 10)}));
    } else {
        p.drawLine(QPointF(10, 10), QPointF(38, 38));
        p.drawLine(QPointF(38, 10), QPointF(10, 38));
    }
    return img;
}
} // namespace

Document relatorioAvanco(const std::vector<ColaboradorAvanco>& pessoas, const std::vector<NivelAvanco>& niveis,
                         const QDate& R, const QString& equipe, const QImage& logo) {
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the maker's footer stays clear
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Análise de Plano de Carreira"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Análise de Plano de Carreira"), kTitulo, 2);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    // Made once and shared by the cards, instead of once per person.
    const QImage semFoto = silhuetaSemFoto(), sim = marca(true), nao = marca(false);
    w.generate([&](ReportWriter& r) {
        const double W = r.pageWidth();
        if (!equipe.isEmpty()) {
            r.setFont(kSub.withBold(false));
            for (const QString& l : r.wrapText(equipe, W - 3.0)) {   // a long team name wraps, centred
                r.printCenter(l, W / 2);
                r.newLine();
            }
        }
        r.setFont(kSub);
        r.printLeft(QStringLiteral("Listagem de Colaborador Incluso em um Plano de Carreira"), 1.5);
        DesenhaLinhaRelatorio(r, 2, 1.5, W - 1.5, r.lineBottom() + 0.1);
        r.newLine(2);
        // With W = 19, col is 4.5: the columns start at 4.5, 9 and 13.5 and end at 8.8, 13.3 and
        // 18. The first two leave a gap of 0.2 to their neighbour, the last runs to W - 1.
        const double col = (W - 5.5) / 3;   // three label/value columns right of the photo
        auto inicio = [&](int coluna) { return 4.5 + coluna * col; };
        auto fim = [&](int coluna) { return coluna == 2 ? W - 1.0 : inicio(coluna) + col - 0.2; };
        for (const ColaboradorAvanco& p : pessoas) {
            const CalculoAvanco k = calculaAvanco(p, niveis, R);
            r.setFont(kValor);
            // The card's rows of three label/value pairs; a long value wraps
            // inside its column and its row grows by those lines.
            struct Par {
                QString rotulo, valor;
            };
            const std::vector<std::array<Par, 3>> linhas{
                {{{QStringLiteral("Nome"), p.Nome}, {QStringLiteral("Cargo Atual"), p.Cargo},
                  {QStringLiteral("Tempo de Cargo"), k.TempoCargo}}},
                {{{QStringLiteral("Tempo de Empresa"), k.TempoEmpresa}, {QStringLiteral("Plano de Carreira Atual"), p.PlanoCarreira},
                  {QStringLiteral("Salário Atual"), reais(p.Salario)}}},
                {{{QStringLiteral("Reajuste Máx. Disponível"), k.ReajusteDisp},
                  {QStringLiteral("Salário com Reajuste"), k.temNovoSalario ? reais(k.NovoSalario) : QStringLiteral(" - ")},
                  {QStringLiteral("Novo Plano de Carreira"), k.NovoPlanoCarreira}}},
                {{{QStringLiteral("Tempo Necessário"), k.NovoTempoNecessario}, {QStringLiteral("Novo Salário Mín."), k.NovoSalarioMin},
                  {QStringLiteral("Novo Salário Máx."), k.NovoSalarioMax}}},
            };
            // First pass: the texts are wrapped and their lines counted before anything is drawn,
            // because the card's height must be known for the page break. The second pass prints
            // these same parts.
            std::vector<std::array<QStringList, 3>> partes;
            int total = 0;
            for (const auto& l : linhas) {
                std::array<QStringList, 3> pl;
                int n = 1;
                for (int c = 0; c < 3; ++c) {
                    pl[size_t(c)] = r.wrapText(l[size_t(c)].valor, fim(c) - inicio(c), kValor);
                    n = std::max(n, int(pl[size_t(c)].size()));
                }
                partes.push_back(pl);
                // A row takes its label line, the lines of its longest value and one line of
                // space.
                total += n + 2;
            }
            // Starts at 5.0 because the status mark stands at 4.5, and may run on to the end of
            // the second column.
            const QStringList situacao = r.wrapText(k.Situacao, fim(1) - 5.0, kValor);
            const QStringList tempoReal = r.wrapText(k.TempoNecessarioReal, fim(2) - inicio(2), kValor);
            // With one-line values the four rows take 4 * 3 = 12 lines and this last one 1 + 3 =
            // 4, together the 16 used as the minimum below.
            total += std::max<int>({1, int(situacao.size()), int(tempoReal.size())}) + 3;
            // The break has to come before `topo` is taken: the photo is placed from there after
            // the text, so text and photo must be on the same page.
            if (r.linesLeft() < std::max(16, total)) r.newPage();
            const double topo = r.lineTop();
            // Prints a value below its label without moving the print position, so the three
            // columns of a row start at the same height. Returns the lines used, 1 for an empty
            // text, and the caller advances by the largest.
            auto valor = [&](const QStringList& texto, double x, double ate) {
                double y = r.yPos() + r.lineHeight();
                for (const QString& t : texto) {
                    r.printAt(t, x, y, Align::Left, kValor, x, ate);
                    y += r.lineHeight();
                }
                return std::max<int>(1, int(texto.size()));
            };
            for (size_t i = 0; i < linhas.size(); ++i) {
                int n = 1;
                for (int c = 0; c < 3; ++c) {
                    r.printAt(linhas[i][size_t(c)].rotulo, inicio(c), r.yPos(), Align::Left, kRotulo);
                    n = std::max(n, valor(partes[i][size_t(c)], inicio(c), fim(c)));
                }
                r.newLine(n + 2);
            }
            r.printAt(QStringLiteral("Situação"), inicio(0), r.yPos(), Align::Left, kRotulo);
            r.picture(QRectF(4.5, r.yPos() + 0.15, 0.4, 0.4), k.StatusSituacao ? sim : nao, true);
            int n = valor(situacao, 5.0, fim(1));
            r.printAt(QStringLiteral("Tempo Real"), inicio(2), r.yPos(), Align::Left, kRotulo);
            n = std::max(n, valor(tempoReal, inicio(2), fim(2)));
            r.newLine(n + 2);
            // A person without a photo, or with one that cannot be decoded, gets the silhouette in
            // the same 2.5 by 3.2 box.
            const QImage foto = p.Foto.isEmpty() ? QImage() : ReportWriter::decodeImage(p.Foto);
            r.picture(QRectF(QPointF(1.5, topo), QPointF(4.0, topo + 3.2)), foto.isNull() ? semFoto : foto, true);
            r.hLine(1.5, W - 1.5, r.lineTop());
            r.newLine();
        }
    });
    return w.takeDocument();
}

// ---- expiry ------------------------------------------------------------------

std::vector<VencimentoPlano> vencimentosPlano(SqlConnection& c, int EmpresaID) {
    // Yields one row per plan change, newest first for each person. A change whose target level no
    // longer exists is left out by the inner join; a missing former level only leaves its name
    // empty. The position shown is the person's present one, not the one held at the time of the
    // change.
    SqlQuery q(&c, QStringLiteral(
                       "SELECT c.ColaboradorID, c.Nome, t.Titulo, r.DataReajuste, pp.MesFim, pd.Titulo, pp.Titulo "
                       "FROM ColaboradorReajuste r JOIN Colaborador c ON c.ColaboradorID = r.ColaboradorID "
                       "JOIN TituloPlanoCarreira pp ON pp.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDPara "
                       "LEFT JOIN TituloPlanoCarreira pd ON pd.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDDe "
                       "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                       "WHERE c.EmpresaID = :E AND r.TituloPlanoCarreiraIDPara > 0 AND r.DataReajuste IS NOT NULL "
                       "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, r.DataReajuste DESC, r.ColaboradorReajusteID DESC"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<VencimentoPlano> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows()) {
        VencimentoPlano v;
        v.ColaboradorID = r[0].toInt();
        v.Nome = r[1].toString();
        v.Cargo = r[2].toString();
        v.DataReajuste = data::toDate(r[3]);
        // A null MesFim reads as 0, and the plan then expires on the day of the change itself.
        v.Expiracao = r[4].toInt();
        v.PlanoDe = r[5].toString();
        v.PlanoPara = r[6].toString();
        v.Data = v.DataReajuste.addMonths(v.Expiracao);   // a month's end stays in the shorter month
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<VencimentoPlano> vencimentosNoPeriodo(const std::vector<VencimentoPlano>& todos, const QDate& de, const QDate& ate) {
    std::vector<VencimentoPlano> out;
    QSet<int> feitos;
    for (const VencimentoPlano& v : todos) {   // per person, the most recent change first
        if (feitos.contains(v.ColaboradorID) || v.Data < de || v.Data > ate) continue;
        feitos.insert(v.ColaboradorID);
        out.push_back(v);
    }
    return out;
}

namespace {

// Cells side by side, each text wrapped inside its cell (0.05 cm from its
// edges) and aligned in it; the print position ends on the last line of the
// longest.
struct Celula {
    QString texto;
    // Left edge and full width of the cell; the inner margin is taken off when the text is wrapped
    // and placed.
    double x, largura;
    Align alinhamento;
    FontSpec fonte;
};
// Wraps the cells first to learn the number of lines, then prints line by line across them. Moving
// down once per line keeps the cells level with each other, however their lengths differ.
void celulas(ReportWriter& r, const std::vector<Celula>& cs) {
    std::vector<QStringList> partes;
    int n = 1;
    for (const Celula& c : cs) {
        partes.push_back(r.wrapText(c.texto, c.largura - 0.1, c.fonte));
        n = std::max(n, int(partes.back().size()));
    }
    for (int k = 0; k < n; ++k) {
        if (k > 0) r.newLine();
        for (size_t i = 0; i < cs.size(); ++i) {
            // A shorter cell has run out of lines and stays blank beside the longer ones.
            if (k >= partes[i].size()) continue;
            const Celula& c = cs[i];
            // Centred text is placed by the middle of its cell, other text by its left edge plus
            // the margin.
            const double x = c.alinhamento == Align::Center ? c.x + c.largura / 2 : c.x + 0.05;
            r.printAt(partes[i][k], x, r.yPos(), c.alinhamento, c.fonte);
        }
    }
}

} // namespace

// Prints the rows as given, without filtering or sorting, and compares their expiry dates with
// `hoje`.
Document relatorioVencimento(const std::vector<VencimentoPlano>& linhas, const QDate& hoje, const QImage& logo) {
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the maker's footer stays clear
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Vencimento Plano de Carreira"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Vencimento Plano de Carreira"), kTitulo, 3);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&](ReportWriter& r) {
        const double W = r.pageWidth();
        const FontSpec fonte(QStringLiteral("Segoe UI Light"), 12);
        for (const VencimentoPlano& v : linhas) {
            r.setFont(fonte);
            // Asks for more than 9 free lines, to keep the name row, the headings and the values
            // of one entry on the same page.
            if (r.linesLeft() <= 9) r.newPage();
            r.clearTabs();
            // Label cells of 1.5 cm, or what the label needs in the font that
            // stands in for the named one (taken from the value beside it).
            const FontSpec negrito = fonte.withBold(true);
            // What a label takes beyond 1.5 is removed from the value beside it: a label cell of
            // 1.85 shortens the name by 0.35, so the cells that follow do not shift.
            const double nome = std::max(1.5, r.textWidth(QStringLiteral("Nome:"), negrito) + 0.15);
            const double cargo = std::max(1.5, r.textWidth(QStringLiteral("Cargo:"), negrito) + 0.15);
            // A long name or position wraps inside its cell; the rule runs
            // under the last line.
            const double larguraNome = (W - 6) / 2 - (nome - 1.5), larguraCargo = (W - 6) / 2 - (cargo - 1.5);
            celulas(r, {{QStringLiteral("Nome:"), 1.5, nome, Align::Left, negrito},
                        {v.Nome, 1.5 + nome, larguraNome, Align::Left, fonte},
                        {QStringLiteral("Cargo:"), 1.5 + nome + larguraNome, cargo, Align::Left, negrito},
                        {v.Cargo, 1.5 + nome + larguraNome + cargo, larguraCargo, Align::Left, fonte}});
            // The four widths add up to W - 3, so the rule ends at W - 1.5 whatever the label
            // widths are.
            r.hLine(1.5, 1.5 + nome + larguraNome + cargo + larguraCargo, r.lineBottom());
            r.newLine();
            r.clearTabs();
            // Three equal columns and a status cell of 2.5, starting at 1.5, also end at 1.5 + (W
            // - 5.5) + 2.5 = W - 1.5.
            const double c3 = (W - 5.5) / 3;
            r.setTab(1.5, Align::Center, c3, 0.05);
            r.setTab(-1, Align::Center, c3, 0.05);
            r.setTab(-1, Align::Center, c3, 0.05);
            r.setTab(-1, Align::Center, 2.5, 0.05);
            // The column titles in the named size, smaller where the standing-in font is wider than the cell.
            FontSpec titulo = fonte.withBold(true);
            // The two plan titles are measured, and the size that fits both is used for the four
            // headings; it does not go below about 8 points.
            for (const char* t : {"Plano de Carreira Antigo", "Plano de Carreira Atual"})
                while (titulo.pointSize > 8 && r.textWidth(QString::fromUtf8(t), titulo) > c3 - 0.2)
                    titulo.pointSize -= 0.5;
            r.setFont(titulo);
            for (const char* t : {"Plano de Carreira Antigo", "Plano de Carreira Atual", "Data de Expiração", "Status"})
                r.tab(QString::fromUtf8(t));
            r.setFont(fonte);
            r.newLine();
            // The expiry day itself already counts as expired.
            const bool expirado = hoje >= v.Data;
            // The positions repeat the tab stops set above by hand, so a change to the column
            // widths has to be made in both places.
            celulas(r, {{v.PlanoDe, 1.5, c3, Align::Center, fonte},
                        {v.PlanoPara, 1.5 + c3, c3, Align::Center, fonte},
                        {fmt::date(v.Data), 1.5 + 2 * c3, c3, Align::Center, fonte},
                        {expirado ? QStringLiteral("Expirado") : QStringLiteral("OK"), 1.5 + 3 * c3, 2.5, Align::Center,
                         fonte.withColor(expirado ? Qt::red : QColor(0, 128, 0))}});
            r.setFont(fonte);
            DesenhaLinhaRelatorio(r, 2, 1.5, W - 1.5, r.lineBottom() + 0.05);
            r.newLine(3);
        }
    });
    return w.takeDocument();
}

std::vector<VencimentoPlano> vencimentosPlano(const Sessao& sessao, int EmpresaID) {
    return vencimentosPlano(*sessao.conexao, EmpresaID);
}

std::vector<EquipeAvanco> equipesAvanco(const Sessao& sessao, int EmpresaID) {
    return equipesAvanco(*sessao.conexao, EmpresaID);
}

std::vector<PessoaAvanco> pessoasAvanco(const Sessao& sessao, int EmpresaID) {
    return pessoasAvanco(*sessao.conexao, EmpresaID);
}

std::vector<NivelAvanco> niveisAvanco(const Sessao& sessao, int EmpresaID) {
    return niveisAvanco(*sessao.conexao, EmpresaID);
}

std::vector<ColaboradorAvanco> colaboradoresAvanco(const Sessao& sessao, int EmpresaID, int EquipeID, const QList<int>& ids) {
    return colaboradoresAvanco(*sessao.conexao, EmpresaID, EquipeID, ids);
}

} // namespace talvane::profiles
