/*
 * Builds the financial summary of the chosen teams and renders it either as a printable document
 * or as a spreadsheet. The loader runs one query per kind of data for the whole company, filters
 * the rows in memory, and then makes a single pass over the teams to group benefits, add up
 * amounts and format the texts. The two output functions run no queries: they read the finished
 * structure, so an option left off at load time shows up as empty text or an empty list there.
 * Variable benefits are recognised by their rows in the benefit module's cdsBV, which therefore
 * has to be filled before loading. A separate small reader lists the teams that can be chosen.
 */
#include "payroll/resumo/resumoequipe.h"

#include "payroll/folha/consultasFolha.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"
#include "core/export/planilhaformatada.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_text.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/beneficio/udmBeneficio.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace talvane::payroll {

using data::SqlQuery;
using namespace talvane::report;

namespace {

const QString kMascaraEquipe = QStringLiteral("###,##0.00");
QString reais(double v) { return QStringLiteral("R$ ") + fmt::formatFloat(kMascaraEquipe, v); }

// Amounts are compared in cents: sums of floats that print alike are equal.
qint64 centavos(const QVariant& v) { return v.isNull() ? -1 : qint64(std::llround(v.toDouble() * 100)); }

// One employment row cut down to what the summary needs. A default one, with salary 0 and no date,
// is what a lookup returns for a leader without any employment row.
struct Vinculo {
    double Salario = 0;
    QDate DataAdmissao;
    bool aberto = false;
};

// One benefit row of a person. The three amounts stay QVariant because null and zero differ here:
// a null deduction forms another group than a zero one, and a null ValorDesconto can leave the
// deduction text empty.
struct LinhaBeneficio {
    int ColaboradorBeneficioID = 0;
    int BeneficioID = 0;
    QString Nome;
    QVariant Desconto, ValorDesconto, CustoEmpresa;
    bool AgregarSalario = false;
    QString TipoValor;
};

// The terms that put two rows into one group.
struct ChaveGrupo {
    // The two amounts are cents from centavos(), where -1 stands for a null column: 199.90 becomes
    // 19990, 0 stays 0 and null becomes -1. A benefit with no deduction entered and the same
    // benefit with a deduction of 0 are thus two groups.
    int BeneficioID;
    bool AgregarSalario;
    qint64 custo;
    qint64 desconto;
    QString TipoValor;
    bool operator==(const ChaveGrupo& o) const {
        // Has to compare the same five fields that qHash combines. A field added to one and not to
        // the other would split or merge groups wrongly.
        return BeneficioID == o.BeneficioID && AgregarSalario == o.AgregarSalario && custo == o.custo &&
               desconto == o.desconto && TipoValor == o.TipoValor;
    }
};
size_t qHash(const ChaveGrupo& k, size_t seed = 0) {
    return qHashMulti(seed, k.BeneficioID, k.AgregarSalario, k.custo, k.desconto, k.TipoValor);
}

// The figures of one variable benefit for the reference month: custo is used as the company's cost
// and valor as the employee's deduction.
struct MesVariavel {
    double custo = 0;
    double valor = 0;
};

} // namespace

// Works in two stages. First it collects teams, people, employment rows and benefits into hashes
// keyed by id; then it walks the teams and derives every figure from those hashes. The order of
// the queries matters: the teams decide which people are involved, and the open employment rows
// decide whose benefit rows are kept.
ResumoEquipes carregaResumoEquipes(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                   const QStringList& ListaEquipe, const OpcoesResumoEquipe& opcoes, const QDate& hoje) {
    ResumoEquipes r;
    r.opcoes = opcoes;
    QSet<int> escolhidas;
    // Text that is not a number converts to 0, so it selects nothing unless a team has id 0.
    for (const QString& id : ListaEquipe) escolhidas.insert(id.toInt());

    // Teams with members, by name; only the chosen ones are kept.
    QHash<int, size_t> posEquipe;
    {
        // EXISTS leaves out a team that has a leader but no member rows. The id as second sort key
        // gives teams of the same name a fixed order, which the output keeps because the teams are
        // not sorted again.
        SqlQuery q(&c, QStringLiteral("SELECT e.EquipeID, e.Nome, e.ColaboradorID FROM Equipe e WHERE e.EmpresaID = :E "
                                      "AND EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) "
                                      "ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            const int id = q.value(0).toInt();
            if (!escolhidas.contains(id)) continue;
            EquipeResumo e;
            e.EquipeID = id;
            e.Nome = q.value(1).toString();
            // 0 means that the team has no leader; the code below tests LiderID > 0 before using
            // it.
            e.LiderID = q.value(2).isNull() ? 0 : q.value(2).toInt();
            // Stores the position the team is about to take, so this must come before the
            // push_back. A position stays valid when the vector grows, while a pointer to the
            // element would not.
            posEquipe.insert(id, r.equipes.size());
            r.equipes.push_back(std::move(e));
        }
    }
    // People of each team: members, then the leader; each person once.
    std::vector<std::vector<int>> pessoasEquipe(r.equipes.size());
    {
        SqlQuery q(&c, QStringLiteral("SELECT m.EquipeID, m.ColaboradorID FROM EquipeMembro m JOIN Equipe e ON "
                                      "e.EquipeID = m.EquipeID WHERE e.EmpresaID = :E ORDER BY m.EquipeID, m.ColaboradorID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            const auto it = posEquipe.constFind(q.value(0).toInt());
            // The query returns the members of all the company's teams; rows of teams that were
            // not chosen are dropped here.
            if (it == posEquipe.cend()) continue;
            pessoasEquipe[*it].push_back(q.value(1).toInt());
        }
    }
    // The union of the people of the chosen teams, used as the filter for the name and employment
    // queries below.
    QSet<int> envolvidos;
    for (size_t i = 0; i < r.equipes.size(); ++i) {
        std::vector<int>& p = pessoasEquipe[i];
        // The leader may also be a member, so the list is sorted and then made unique; std::unique
        // drops adjacent repeats only, hence the sort first. Members 4, 7, 9 with leader 7 give 4,
        // 7, 9, 7, then 4, 7, 7, 9, then 4, 7, 9: three people.
        if (r.equipes[i].LiderID > 0) p.push_back(r.equipes[i].LiderID);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        for (int id : p) envolvidos.insert(id);
    }
    // Names and positions; employment rows (the first open one counts; the
    // leader's text uses the first row of any kind).
    QHash<int, QPair<QString, QString>> nomes;
    {
        // The left join keeps people without a position; their title becomes an empty string.
        SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo FROM Colaborador c LEFT JOIN Titulo t "
                                      "ON t.TituloID = c.TituloID WHERE c.EmpresaID = :E"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next())
            if (envolvidos.contains(q.value(0).toInt()))
                nomes.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString()});
    }
    QHash<int, Vinculo> aberto, primeiro;
    // People with an employment row of any kind. It tells someone whose records have all ended
    // from someone who has no record at all, and the people list treats the two differently.
    QSet<int> comVinculo;
    {
        // The order by row id is what gives "first" a meaning for the two hashes filled below.
        SqlQuery q(&c, QStringLiteral("SELECT a.ColaboradorID, a.Salario, a.DataAdmissao, a.DataRescisao FROM "
                                      "ColaboradorAdmissaoRescisao a JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
                                      "WHERE c.EmpresaID = :E ORDER BY a.ColaboradorAdmissaoRescisaoID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            const int id = q.value(0).toInt();
            if (!envolvidos.contains(id)) continue;
            Vinculo v{q.value(1).toDouble(), q.value(2).toDate(), q.value(3).isNull()};
            comVinculo.insert(id);
            // For a person with an ended row 10 at 2000 and an open row 25 at 3000, primeiro keeps
            // row 10 and aberto keeps row 25. Salary totals and the people list then use 3000, and
            // the leader's text uses 2000.
            if (!primeiro.contains(id)) primeiro.insert(id, v);
            if (v.aberto && !aberto.contains(id)) aberto.insert(id, v);
        }
    }
    // Benefit rows of the people involved, by person.
    QHash<int, std::vector<LinhaBeneficio>> beneficios;
    {
        SqlQuery q(&c, QStringLiteral(
            "SELECT cb.ColaboradorBeneficioID, cb.ColaboradorID, cb.BeneficioID, b.Nome, cb.Desconto, cb.ValorDesconto, "
            "cb.CustoEmpresa, cb.AgregarSalario, cb.TipoValor FROM ColaboradorBeneficio cb "
            "JOIN Beneficio b ON b.BeneficioID = cb.BeneficioID JOIN Colaborador c ON c.ColaboradorID = cb.ColaboradorID "
            "WHERE c.EmpresaID = :E ORDER BY cb.ColaboradorBeneficioID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            const int pessoa = q.value(1).toInt();
            // Benefits count only for people with an open employment row, the same condition under
            // which their salary counts.
            if (!aberto.contains(pessoa)) continue;
            LinhaBeneficio l;
            l.ColaboradorBeneficioID = q.value(0).toInt();
            l.BeneficioID = q.value(2).toInt();
            l.Nome = q.value(3).toString();
            l.Desconto = q.value(4);
            l.ValorDesconto = q.value(5);
            l.CustoEmpresa = q.value(6);
            l.AgregarSalario = q.value(7).toBool();
            l.TipoValor = q.value(8).toString();
            beneficios[pessoa].push_back(std::move(l));
        }
    }
    // The month's values of the variable benefits, read once per benefit.
    QSet<int> variaveis;
    {
        // The month of a row is not looked at here: a benefit with a row for some other month is
        // variable too. The set reduces several months of one benefit to a single id.
        const int col = IndiceCampo(beneficio.cdsBV, "BeneficioID");
        ParaCadaLinhaSemFiltro(beneficio.cdsBV, [&](int i) { variaveis.insert(beneficio.cdsBV->valueAt(i, col).toInt()); });
    }
    QHash<int, MesVariavel> meses;
    // Fetches a benefit's month figures on first use and keeps them for all teams. The returned
    // reference points into the hash and a later insert can invalidate it, so the caller takes a
    // copy.
    auto mesDe = [&](int BeneficioID) -> const MesVariavel& {
        auto it = meses.find(BeneficioID);
        if (it == meses.end())
            it = meses.insert(BeneficioID,
                              {valorVariavel(beneficio.retornaCalcBeneficioVariavel(hoje.month(), hoje.year(), 2, BeneficioID)),
                               valorVariavel(beneficio.retornaCalcBeneficioVariavel(hoje.month(), hoje.year(), 4, BeneficioID))});
        return *it;
    };

    for (size_t i = 0; i < r.equipes.size(); ++i) {
        EquipeResumo& e = r.equipes[i];
        const std::vector<int>& pessoas = pessoasEquipe[i];
        // Counts everybody in the team, including people without an open employment row, who are
        // skipped in the sums below. The count can therefore be higher than the number of people
        // listed.
        e.calcQtdMembros = int(pessoas.size());
        // Maps the terms of a group to its position in e.grupos. It holds only while groups are
        // appended, which is why they are sorted after the loop over the people.
        QHash<ChaveGrupo, size_t> grupos;
        for (int pessoa : pessoas) {
            const auto v = aberto.constFind(pessoa);
            if (v == aberto.cend()) continue;
            // A salary enters the total only if the open row has a valid admission date. The
            // person's benefits are counted either way.
            if (v->DataAdmissao.isValid()) e.calcSalarioTotal += v->Salario;
            // value() returns an empty list for a person without benefits, so no test is needed.
            for (const LinhaBeneficio& l : beneficios.value(pessoa)) {
                const bool variavel = variaveis.contains(l.BeneficioID);
                const MesVariavel mes = variavel ? mesDe(l.BeneficioID) : MesVariavel();
                // True when the deduction is set as a positive Desconto rather than as money. It
                // selects which of the group's two deduction sums receives the amount; a variable
                // benefit always goes to the money sum.
                const bool percentual = !variavel && !l.Desconto.isNull() && l.Desconto.toDouble() > 0;
                // A variable row's terms are the month's: its holders share them.
                const ChaveGrupo k{l.BeneficioID, l.AgregarSalario,
                                   variavel ? centavos(mes.custo) : centavos(l.CustoEmpresa),
                                   variavel ? -1 : centavos(l.Desconto), l.TipoValor};
                // The key above uses the terms as stored, while the amounts added up come from the
                // benefit module, row by row. People with equal terms share a group even where the
                // module returns different amounts for them.
                const double custo = variavel ? mes.custo : beneficio.retornaCustoEmpresa(l.ColaboradorBeneficioID);
                const double desconto = variavel ? mes.valor : beneficio.retornaDescontoSalario(l.ColaboradorBeneficioID);
                auto it = grupos.constFind(k);
                GrupoBeneficio* g;
                if (it == grupos.cend()) {
                    // The position is recorded before the group is appended, so it equals the new
                    // group's index. The pointer g is taken again for every row because a later
                    // emplace_back may move the groups.
                    grupos.insert(k, e.grupos.size());
                    g = &e.grupos.emplace_back();
                    g->TipoValor = l.TipoValor;
                    g->EquipeID = e.EquipeID;
                    g->AgregarSalario = l.AgregarSalario;
                    g->BeneficioID = l.BeneficioID;
                    g->BeneficioNome = l.Nome;
                    // Set only when the group is created, so it stays at the amount of the first
                    // row; the running total is CustoEmpresaSoma.
                    g->CustoEmpresa = custo;
                    if (!variavel) g->Desconto = l.Desconto.toDouble();
                } else {
                    g = &e.grupos[*it];
                    g->TipoValor = l.TipoValor;
                }
                g->QtdColaborador += 1;
                g->CustoEmpresaSoma += custo;
                if (percentual) g->ValorDescontado += desconto;
                else g->ValorDescontoDinheiro += desconto;
                // The texts are written again after every row, so the last row leaves the final
                // sum in them. The deduction text stays empty when the benefit is not variable,
                // has no positive Desconto, has a null ValorDesconto and nothing was deducted. An
                // empty cell thus differs from a printed zero.
                if (percentual) g->ValorDescontadoString = reais(g->ValorDescontado);
                else if (variavel || !l.ValorDesconto.isNull() || g->ValorDescontoDinheiro > 0)
                    g->ValorDescontadoString = reais(g->ValorDescontoDinheiro);
                g->CustoEmpresaString = reais(g->CustoEmpresaSoma);
            }
        }
        // The stable sort keeps groups of one benefit with different terms in the order in which
        // they first appeared.
        std::stable_sort(e.grupos.begin(), e.grupos.end(), [](const GrupoBeneficio& a, const GrupoBeneficio& b) {
            return data::comparaTexto(a.BeneficioNome, b.BeneficioNome) < 0;
        });
        e.calcSalarioTotalString = reais(e.calcSalarioTotal);
        // Without a leader the text stays empty, and the report prints "Sem líder" in its place.
        if (e.LiderID > 0) {
            e.calcSalario = nomes.value(e.LiderID).first;
            if (opcoes.Salario)
                e.calcSalario += QStringLiteral(" ( ") + reais(primeiro.value(e.LiderID).Salario) + QStringLiteral(" )");
        }
        // The grand totals add up the teams' figures, so a person who belongs to two chosen teams
        // enters them once for each team. Both deduction sums are added because each row went into
        // one or the other.
        for (const GrupoBeneficio& g : e.grupos) {
            r.descontos += g.ValorDescontado + g.ValorDescontoDinheiro;
            r.agregado += g.CustoEmpresaSoma;
        }
        r.salario += e.calcSalarioTotal;
        if (opcoes.pessoas) {
            for (int pessoa : pessoas) {
                const auto v = aberto.constFind(pessoa);
                // Three cases: an open row lists the person with date and salary; no row at all
                // lists the person with an empty date and salary 0; ended rows alone leave the
                // person out.
                if (v == aberto.cend() && comVinculo.contains(pessoa)) continue;  // only ended records
                PessoaEquipe p;
                p.Lider = pessoa == e.LiderID ? 1 : 0;
                p.ColaboradorID = pessoa;
                p.Nome = nomes.value(pessoa).first;
                p.Titulo = nomes.value(pessoa).second;
                p.EquipeID = e.EquipeID;
                if (v != aberto.cend()) {
                    p.DataAdmissao = v->DataAdmissao;
                    p.Salario = v->Salario;
                }
                // The raw fields are filled whatever the options say; only the calc texts depend
                // on them. An option that is off gives an empty cell in the outputs, not a missing
                // column.
                if (opcoes.Cargo) p.calcTitulo = p.Titulo;
                if (opcoes.DataAdmissao) p.calcDataAdmissao = fmt::date(p.DataAdmissao);
                if (opcoes.Salario) p.calcSalario = reais(p.Salario);
                e.pessoas.push_back(std::move(p));
            }
            // People arrive here in id order, and the stable sort keeps that order among equal
            // names.
            std::stable_sort(e.pessoas.begin(), e.pessoas.end(), [](const PessoaEquipe& a, const PessoaEquipe& b) {
                return data::comparaTexto(a.Nome, b.Nome) < 0;
            });
        }
    }
    // What the company pays in total. With salaries of 10000, benefit costs of 1500 and deductions
    // of 400 the result is 1500 + 10000 - 400 = 11100.
    r.pago = r.agregado + r.salario - r.descontos;
    r.Agregado = QStringLiteral("+ ") + reais(r.agregado);
    r.Desconto = QStringLiteral("- ") + reais(r.descontos);
    r.Salario = QStringLiteral("+ ") + reais(r.salario);
    r.Pago = QStringLiteral("+ ") + reais(r.pago);
    // Zero teams take the plural form: "(Total de 0 Equipes)".
    r.Equipe = r.equipes.size() == 1 ? QStringLiteral("(Total de 1 Equipe)")
                                     : QStringLiteral("(Total de %1 Equipes)").arg(r.equipes.size());
    r.DiasUteis = beneficio.retornaMensagemAlertaTipoDiario();
    return r;
}

// Lays out a list of teams with two nested lists, people and benefits, that are refilled for each
// team. The row sources are locals captured by reference and the bands read r through a pointer,
// so generate() has to run before this function returns.
Document relatorioResumoEquipes(const ResumoEquipes& r, const QImage& logo) {
    const FontSpec titulo(QStringLiteral("Arial"), 11, true), cab(QStringLiteral("Arial"), 8, true),
        txt(QStringLiteral("Arial"), 8);
    MemoryRowSource equipes(QStringList{QStringLiteral("Indice")});
    // A team's row carries only its index; equipeAtual turns it back into the full EquipeResumo,
    // so the bands can read any field without copying it into columns.
    for (size_t i = 0; i < r.equipes.size(); ++i) equipes.addRow({int(i)});
    MemoryRowSource pessoas(QStringList{QStringLiteral("Nome"), QStringLiteral("Lider"), QStringLiteral("Data"),
                                        QStringLiteral("Cargo"), QStringLiteral("Salario")});
    MemoryRowSource grupos(QStringList{QStringLiteral("Beneficio"), QStringLiteral("Qtd"), QStringLiteral("Tipo"),
                                       QStringLiteral("Agregar"), QStringLiteral("Custo"), QStringLiteral("Desconto")});
    const std::vector<EquipeResumo>* eq = &r.equipes;
    auto equipeAtual = [eq](const RowSource& m) -> const EquipeResumo& { return (*eq)[size_t(m.value(QStringLiteral("Indice")).toInt())]; };

    BandedReport rep;
    rep.writer().setTitle(QStringLiteral("Resumo Financeiro da Equipe"));
    rep.pageHeader.height = 3.6;
    rep.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Resumo Financeiro da Equipe"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.95, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
    };
    rep.pageFooter.height = 2.8;
    rep.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };

    ListBand& le = rep.addList(&equipes);
    // The team's yellow bar: a long name wraps and the bar is as tall as its
    // lines (one band per number of lines; the last one also takes longer ones).
    const double entreLinhas = rep.writer().metrics(titulo).lineSpacing;
    constexpr int kLinhasBarra = 4;
    // Adds one alternative band per line count, of which exactly one prints for a name of one or
    // more lines. A name of two lines prints the band with n = 2; one of six lines prints the last
    // band, since 6 >= 4.
    for (int n = 1; n <= kLinhasBarra; ++n) {
        Band& de = n == 1 ? le.detail() : le.addDetail();
        const double barra = 0.6 + entreLinhas * (n - 1);
        de.height = barra + 0.1;
        de.printWhen = [n, titulo, equipeAtual](const BandContext& ctx) {
            // The width 10 and the font must match those of the name expression below. Otherwise
            // the line count chosen here would not be the one drawn.
            const int k = int(ctx.writer.wrapText(equipeAtual(*ctx.row).Nome, 10, titulo).size());
            return n == kLinhasBarra ? k >= n : k == n;
        };
        de.rectangle(QRectF(1.5, 0.1, 18, barra), 0, Qt::black, QColor(255, 246, 143));
        de.expression(1.6, 0.17, [equipeAtual](const BandContext& ctx) { return equipeAtual(*ctx.row).Nome; }, titulo, Align::Left,
                      10).wrap = true;
        de.expression(11.8, 0.22, [equipeAtual](const BandContext& ctx) {
            return QStringLiteral("Membros: %1").arg(equipeAtual(*ctx.row).calcQtdMembros); }, cab, Align::Left, 2.6);
        de.expression(14.5, 0.22, [equipeAtual](const BandContext& ctx) {
            return QString::fromUtf8("Salários: ") + equipeAtual(*ctx.row).calcSalarioTotalString; }, cab, Align::Right, 4.9);
    }
    Band& lider = le.addDetail();
    lider.height = 0.6;
    lider.expression(1.6, 0.1, [equipeAtual](const BandContext& ctx) {
        const QString l = equipeAtual(*ctx.row).calcSalario;
        return l.isEmpty() ? QStringLiteral("Sem líder") : QString::fromUtf8("Líder: ") + l; }, txt, Align::Left, 17.8).wrap = true;

    // A column of a nested list. campo has to equal a column name of the list's row source; x and
    // w place both the heading and the value.
    struct Col { const char* campo; const char* titulo; double x; double w; };
    if (r.opcoes.MostrarColaborador) {
        // Runs for each team row: it empties the shared row source and fills it with that team's
        // people. The source is empty if the summary was loaded with opcoes.pessoas off.
        ListBand& lp = le.addChild(&pessoas, [&pessoas, equipeAtual](const RowSource& m) {
            pessoas.clearRows();
            for (const PessoaEquipe& p : equipeAtual(m).pessoas)
                pessoas.addRow({p.Nome, p.Lider ? QString::fromUtf8("Líder") : QString(), p.calcDataAdmissao, p.calcTitulo, p.calcSalario});
        });
        lp.header.height = 0.5;
        lp.header.rectangle(QRectF(2.0, 0.02, 17.5, 0.44), 0, Qt::black, QColor(232, 232, 232));
        const Col cp[] = {{"Nome", "Colaborador", 2.1, 6.4}, {"Lider", "", 8.6, 1.2}, {"Data", "Admissão", 9.9, 2.2},
                          {"Cargo", "Cargo", 12.2, 4.4}, {"Salario", "Salário", 16.7, 2.8}};
        Band& d = lp.detail();
        d.height = 0.42;
        for (const Col& c : cp) {
            lp.header.text(c.x, 0.07, QString::fromUtf8(c.titulo), cab);
            d.field(c.x, 0.03, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
        }
    }
    if (r.opcoes.Beneficio) {
        // Same refill scheme as the people list. The order of the values must follow the column
        // names given to grupos above.
        ListBand& lg = le.addChild(&grupos, [&grupos, equipeAtual](const RowSource& m) {
            grupos.clearRows();
            for (const GrupoBeneficio& g : equipeAtual(m).grupos)
                grupos.addRow({g.BeneficioNome, g.QtdColaborador, g.TipoValor,
                               g.AgregarSalario ? QStringLiteral("Sim") : QString::fromUtf8("Não"), g.CustoEmpresaString,
                               g.ValorDescontadoString});
        });
        // Leaves room for the caption at 0.12 and the grey heading bar from 0.48 to 0.92.
        lg.header.height = 0.95;
        lg.header.text(2.0, 0.12, QString::fromUtf8("Gastos com Benefícios"), cab);
        lg.header.rectangle(QRectF(2.0, 0.48, 17.5, 0.44), 0, Qt::black, QColor(232, 232, 232));
        const Col cg[] = {{"Beneficio", "Benefício", 2.1, 5.6}, {"Qtd", "Qtd.", 7.8, 1.1}, {"Tipo", "Tipo", 9.0, 1.6},
                          {"Agregar", "Agrega", 10.7, 1.4}, {"Custo", "Custo Empresa", 12.2, 3.5}, {"Desconto", "Descontado", 15.8, 3.7}};
        Band& d = lg.detail();
        d.height = 0.42;
        for (const Col& c : cg) {
            lg.header.text(c.x, 0.53, QString::fromUtf8(c.titulo), cab);
            d.field(c.x, 0.03, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
        }
    }
    if (r.opcoes.Total) {
        Band& s = rep.summary;
        // The teams' names wrap; the figures follow their last line.
        const QString custos = QStringLiteral("Custos Totais ") + r.Equipe;
        // Extra height for the wrapped caption: 0 for one line, two line spacings for three lines.
        // It is added to the band height and to every position below the caption, so these have to
        // change together.
        const double mais = entreLinhas * double(rep.writer().wrapText(custos, 17.9, titulo).size() - 1);
        s.height = 3.4 + mais;
        s.line(1.5, 0.2, 19.5, 0.2);
        s.text(1.6, 0.35, custos, titulo, Align::Left, 17.9).wrap = true;
        const std::pair<QString, QString> linhas[] = {{QString::fromUtf8("Salários"), r.Salario},
                                                      {QString::fromUtf8("Benefícios (custo da empresa)"), r.Agregado},
                                                      {QStringLiteral("Descontos"), r.Desconto},
                                                      {QStringLiteral("Total pago"), r.Pago}};
        // The rows stand at 0.95, 1.40, 1.85 and 2.30 plus the extra height, clear of the
        // working-days text at 2.9. The last one, the total paid, uses the larger font.
        for (int i = 0; i < 4; ++i) {
            s.text(1.6, 0.95 + mais + i * 0.45, linhas[i].first, cab);
            s.text(14.5, 0.95 + mais + i * 0.45, linhas[i].second, i == 3 ? titulo : cab, Align::Right, 5.0);
        }
        s.text(1.6, 2.9 + mais, r.DiasUteis, txt);
    }
    rep.generate();
    return rep.takeDocument();
}

// Writes the teams one below the other, with linha as the next free row. It needs a summary loaded
// with opcoes.pessoas on; otherwise each team gets its title and headings but no people.
void exportaResumoEquipes(const ResumoEquipes& r, const QString& arquivo) {
    using excel::FormatoCelula;
    auto corHex = [](const char* hex) { return utils::corParaQColor(HexParaCor(QString::fromLatin1(hex))); };
    excel::PlanilhaFormatada p(arquivo);
    p.adicionaAba(QStringLiteral("Colaboradores"));
    const double larguras[] = {47.86, 16, 27.14, 17.71};
    for (int i = 0; i < 4; ++i) p.larguraColuna(i, larguras[i]);

    FormatoCelula tituloF;
    tituloF.tamanho = 11;
    tituloF.centralizado = true;
    tituloF.corFonte = corHex("8B6914");
    tituloF.preenchimento = corHex("FFF68F");
    FormatoCelula cabF;
    cabF.fonte = QStringLiteral("Calibri");
    cabF.tamanho = 11;
    cabF.preenchimento = corHex("E8E8E8");
    cabF.bordaFina = true;
    // The leader and member styles start as copies of the heading style, so they take over its
    // font, size and border. Changes to cabF must be made before these copies to reach them.
    FormatoCelula liderF = cabF;
    liderF.corFonte = corHex("006400");
    liderF.preenchimento = corHex("ADFF2F");
    FormatoCelula membroF = cabF;
    membroF.corFonte = corHex("000000");
    membroF.preenchimento = corHex("FFFFFF");

    // Rows count from 0. A team with two people uses row 0 for the title, row 1 for the headings
    // and rows 2 and 3 for the people; linha is then 4, and adding 3 puts the next title in row 7.
    int linha = 0;
    for (const EquipeResumo& e : r.equipes) {
        p.mescla(linha, 0, 3, e.Nome, tituloF);
        ++linha;
        const QString titulos[] = {QStringLiteral("Nome"), QString::fromUtf8("Data de Admissão"), QStringLiteral("Cargo"),
                                   QString::fromUtf8("Salário")};
        for (int col = 0; col < 4; ++col) p.texto(linha, col, titulos[col], cabF);
        ++linha;
        for (const PessoaEquipe& pe : e.pessoas) {
            const FormatoCelula& f = pe.Lider ? liderF : membroF;
            FormatoCelula dataF = f;
            dataF.centralizado = true;
            dataF.formatoNumero = QStringLiteral("dd/mm/yyyy");
            p.texto(linha, 0, pe.Nome, f);
            // Passes the raw date with a number format, not the formatted text, so the cell can
            // hold a real date. With the option off a null date is passed and the styled cell is
            // still written.
            p.data(linha, 1, r.opcoes.DataAdmissao ? pe.DataAdmissao : QDate(), dataF);
            p.texto(linha, 2, pe.calcTitulo, f);
            p.texto(linha, 3, pe.calcSalario, f);
            ++linha;
        }
        linha += 3;
    }
    p.salva();
}

// The columns are read by position: id, name and member count. A change to the order of the
// columns in consultas::equipesComQuantidade() has to be followed here.
QList<EquipeDoResumo> leEquipesDoResumo(const Sessao& s) {
    SqlQuery q(s.conexao, consultas::equipesComQuantidade());
    q.bind(QStringLiteral("E"), s.EmpresaID);
    q.open();
    QList<EquipeDoResumo> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return r;
}

} // namespace talvane::payroll
