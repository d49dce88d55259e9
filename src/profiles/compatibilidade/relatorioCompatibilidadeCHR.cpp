/*
 * Compares what an employee holds in knowledge, skills and activities with what each of the
 * employee's functions asks for in one company, and lays the result out as a banded document. The
 * reader fills one DadosCHR in steps: the functions, the sets of held keys, the required items
 * matched against those sets, then the percentages and option scores. The layout needs no
 * database: it flattens that structure into typed rows of one in-memory source, and each detail
 * band prints just the rows of its own type.
 */
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"
#include "comum/CategoriaPessoa.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {

// The employee's functions that have an ideal profile in the company.
const char* kFuncoesComPerfil =
    "SELECT DISTINCT ca.AreaAtividadeID FROM ColaboradorArea ca WHERE ca.ColaboradorID = :P AND EXISTS "
    "(SELECT 1 FROM AreaAtividadePerfilIdeal pi WHERE pi.AreaAtividadeID = ca.AreaAtividadeID AND pi.EmpresaID = :E)";

} // namespace

// Gives -1 when nothing is required, which keeps that case apart from 0 for nothing held. The
// product is taken in int, so held must stay below about 21 million. For 3 of 7 the result is 300
// / 7 = 42.857.
double percentualCHR(int held, int total) { return total <= 0 ? -1.0 : double(held * 100) / double(total); }

// QString::number writes a decimal point whatever the locale and no thousands separator, so
// swapping that one character is enough: 42.857 becomes 42,86.
QString textoPercentualCHR(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A function may have fewer than three scores. An index past the end gives an empty text without
// the percent sign, so the layout can ask for three options without checking.
QString FuncaoCHR::calcOpcText(int i) const {
    return i < calcOpcFloat.size() ? textoIndice(calcOpcFloat[i]) + QStringLiteral(" %") : QString();
}
QString FuncaoCHR::calcConhecimentoText() const { return textoPercentualCHR(calcConhecimentoFloat) + QStringLiteral(" %"); }
QString FuncaoCHR::calcHabilidadeText() const { return textoPercentualCHR(calcHabilidadeFloat) + QStringLiteral(" %"); }
QString FuncaoCHR::calcResponsabilidadeText() const {
    return QStringLiteral("Exercendo ") + textoPercentualCHR(calcResponsabilidadeFloat) + QStringLiteral(" % da função");
}

// Lists the company's active people who have at least one HistoricoAPR row there and at least one
// function with an ideal profile there. EXISTS instead of joins keeps one row per person however
// many analyses or functions match, and the key after the name fixes the order of namesakes.
std::vector<PessoaCHR> listaCompatibilidadeCHR(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :E AND ") +
                       comum::condicaoCategoriaSQL(comum::CategoriaPessoa::Ativo, QStringLiteral("c")) +
                       QStringLiteral(" AND EXISTS (SELECT 1 FROM HistoricoAPR h WHERE h.ColaboradorID = c.ColaboradorID "
                                      "AND h.EmpresaID = :E) AND EXISTS (SELECT 1 FROM ColaboradorArea ca "
                                      "JOIN AreaAtividadePerfilIdeal pi ON pi.AreaAtividadeID = ca.AreaAtividadeID "
                                      "AND pi.EmpresaID = :E WHERE ca.ColaboradorID = c.ColaboradorID) "
                                      "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<PessoaCHR> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

// The steps depend on each other: pos needs the functions, the required items need both pos and
// the held sets, the specialists need the links of the knowledge items, and the percentages need
// all the lists complete.
DadosCHR dadosCompatibilidadeCHR(SqlConnection& c, TdmVorstum& vorstum, int EmpresaID, int ColaboradorID, bool Curso) {
    DadosCHR d;
    d.Curso = Curso;
    // The rows of a statement over the employee and the company (a copy, so
    // that a loop over them outlives the statement).
    auto consulta = [&](const QString& sql) {
        SqlQuery q(&c, sql);
        // Only parameters the statement mentions are bound, so one helper serves statements over
        // the person alone and over person and company. The test is a plain substring search: a
        // statement passed here must not use another parameter whose name begins with P or E.
        if (sql.contains(QLatin1String(":P"))) q.bind(QStringLiteral("P"), ColaboradorID);
        if (sql.contains(QLatin1String(":E"))) q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        return q.rows();
    };
    {
        // The left join keeps a person without a title, whose Cargo is then empty. When no row is
        // found both texts stay empty and the reading goes on.
        const auto p = consulta(QStringLiteral("SELECT c.Nome, t.Titulo FROM Colaborador c LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                         "WHERE c.ColaboradorID = :P AND c.EmpresaID = :E"));
        if (!p.empty()) {
            d.Nome = p[0][0].toString();
            d.Cargo = p[0][1].toString();
        }
    }
    // The same subquery is pasted into the statements for functions, knowledge and skill links,
    // specialists and activities, so they all cover one set of functions. Keep it so: pos.value
    // gives 0 for an unknown key, which would file the row under the first function. It also
    // brings :P and :E into each of those statements.
    const QString funcoes = QString::fromLatin1(kFuncoesComPerfil);
    const auto f = consulta(
        QStringLiteral("SELECT a.AreaAtividadeID, a.Area FROM AreaAtividade a WHERE a.AreaAtividadeID IN (%1) "
                       "ORDER BY a.Area COLLATE PTBR, a.AreaAtividadeID")
            .arg(funcoes));
    // Function key to index in d.funcoes. The size read before the push is the index the new
    // element gets.
    QHash<int, size_t> pos;
    for (const auto& r : f) {
        pos.insert(r[0].toInt(), d.funcoes.size());
        FuncaoCHR fc;
        fc.AreaAtividadeID = r[0].toInt();
        fc.Area = r[1].toString();
        d.funcoes.push_back(std::move(fc));
    }
    // Without functions there is nothing to compare, so the later queries are skipped. The courses
    // then stay empty even when Curso is true.
    if (d.funcoes.empty()) return d;

    // What the employee holds.
    QSet<int> genericos, especialistas, atividades;
    for (const auto& r : consulta(QStringLiteral("SELECT GenericoCHAID FROM ColaboradorCHAGenerico WHERE ColaboradorID = :P")))
        genericos.insert(r[0].toInt());
    // A specialist row reaches the person only through its ColaboradorCHAGenerico row, hence the
    // join. The set keeps just EspecialistaCHAID, so the generic item under which it is held plays
    // no part in the match.
    for (const auto& r : consulta(QStringLiteral("SELECT ce.EspecialistaCHAID FROM ColaboradorCHAEspecialista ce "
                                                 "JOIN ColaboradorCHAGenerico cg ON cg.ColaboradorCHAGenericoID = ce.ColaboradorCHAGenericoID "
                                                 "WHERE cg.ColaboradorID = :P")))
        especialistas.insert(r[0].toInt());
    for (const auto& r : consulta(QStringLiteral("SELECT AtividadeID FROM ColaboradorAtividade WHERE ColaboradorID = :P")))
        atividades.insert(r[0].toInt());

    // What the employee's functions require: their links only.
    QHash<qint64, std::pair<size_t, size_t>> links;   // link -> (function, knowledge index)
    for (const auto& r : consulta(QStringLiteral("SELECT l.AreaAtividadeID, l.AreaAtividadeCHAGenericoID, g.GenericoCHAID, "
                                                 "g.Descricao, g.Tipo FROM AreaAtividadeCHAGenerico l "
                                                 "JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID "
                                                 "WHERE l.AreaAtividadeID IN (%1) AND g.Tipo IN ('C', 'H') "
                                                 "ORDER BY g.Descricao COLLATE PTBR, l.AreaAtividadeCHAGenericoID")
                                      .arg(funcoes))) {
        FuncaoCHR& fc = d.funcoes[pos.value(r[0].toInt())];
        ItemCHR it{r[3].toString(), genericos.contains(r[2].toInt()), {}};
        // The statement lets through only types C and H, so the else branch is H. Rows arrive by
        // description, and pushing them in that order keeps each function's lists sorted.
        if (r[4].toString() == QLatin1String("C")) {
            // The position is stored rather than a pointer, because later pushes may reallocate
            // the vector. It has to be read before the push below.
            links.insert(r[1].toLongLong(), {pos.value(r[0].toInt()), fc.conhecimentos.size()});
            fc.conhecimentos.push_back(std::move(it));
        } else {
            fc.habilidades.push_back(std::move(it));
        }
    }
    for (const auto& r :
         consulta(QStringLiteral(
                      "SELECT s.AreaAtividadeCHAGenericoID, e.EspecialistaCHAID, e.Descricao "
                      "FROM AreaAtividadeCHAEspecialista s "
                      "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID "
                      "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = s.EspecialistaCHAID "
                      "WHERE l.AreaAtividadeID IN (%1) ORDER BY e.Descricao COLLATE PTBR, s.AreaAtividadeCHAEspecialistaID")
                      .arg(funcoes))) {
        const auto it = links.constFind(r[0].toLongLong());
        // Only knowledge links were recorded, so a specialist attached to a skill link is neither
        // listed nor counted.
        if (it == links.constEnd()) continue;
        d.funcoes[it->first].conhecimentos[it->second].especialistas.emplace_back(r[2].toString(),
                                                                                  especialistas.contains(r[1].toInt()));
    }
    // The rows come sorted by Ordem across all the functions together; pos deals them out, and
    // each function's own activities keep that order.
    for (const auto& r :
         consulta(QStringLiteral("SELECT AreaAtividadeID, AtividadeID, Atividade FROM Atividade "
                                 "WHERE AreaAtividadeID IN (%1) ORDER BY Ordem, Atividade COLLATE PTBR, AtividadeID")
                      .arg(funcoes)))
        d.funcoes[pos.value(r[0].toInt())].responsabilidades.push_back({r[2].toString(), atividades.contains(r[1].toInt()), {}});

    // Percentages, and the scores once per function.
    for (FuncaoCHR& fc : d.funcoes) {
        // A knowledge item and each of its specialists weigh the same. A held item with three
        // specialists, one of them held, plus a second item not held and without specialists,
        // gives total 5 and held 2, so 40 %.
        int total = 0, held = 0;
        for (const ItemCHR& k : fc.conhecimentos) {
            for (const auto& [desc, tem] : k.especialistas) {
                ++total;
                held += tem ? 1 : 0;
            }
            ++total;
            held += k.calcTem ? 1 : 0;
        }
        fc.calcConhecimentoFloat = percentualCHR(held, total);
        // Skills and activities carry no specialists here, so counting the items' own flags is
        // enough.
        auto conta = [](const std::vector<ItemCHR>& v) {
            int n = 0;
            for (const auto& i : v) n += i.calcTem ? 1 : 0;
            return n;
        };
        fc.calcHabilidadeFloat = percentualCHR(conta(fc.habilidades), int(fc.habilidades.size()));
        fc.calcResponsabilidadeFloat = percentualCHR(conta(fc.responsabilidades), int(fc.responsabilidades.size()));
        // At most three scores are kept, one for each option column of the report; a shorter list
        // stays short and leaves the remaining columns blank.
        fc.calcOpcFloat = vorstum.IndicesCompatibilidadePerfil(fc.AreaAtividadeID, ColaboradorID, EmpresaID).mid(0, 3);
    }
    // The courses belong to the person, not to a function, so they are read once. The left join
    // keeps courses without a category, and the workload stays a variant so that a null can print
    // as blank instead of 0.
    if (Curso) {
        for (const auto& r :
             consulta(QStringLiteral("SELECT cc.Titulo, cat.Titulo, cc.Situacao, cc.CargaHoraria "
                                     "FROM ColaboradorCursos cc LEFT JOIN Categoria cat ON cat.CategoriaID = cc.CategoriaID "
                                     "WHERE cc.ColaboradorID = :P ORDER BY cc.Titulo COLLATE PTBR, cc.ColaboradorCursosID")))
            d.cursos.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3]});
    }
    return d;
}

Document relatorioCompatibilidadeCHR(const DadosCHR& d) {
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Compatibilidade C.H.R"));
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };

    // Row types, stored in the Tipo column and matched by the bands' filters below.
    enum { Funcao = 0, Secao, Item, Sub, Fecha, CursoCab, CursoLinha };
    // The list band gets only a raw pointer to this source, so it must stay alive until generate
    // has run. Values are matched to columns by position: each row needs thirteen, in this order.
    auto linhas = std::make_unique<MemoryRowSource>(QStringList{
        QStringLiteral("Tipo"), QStringLiteral("Texto"), QStringLiteral("Coluna"), QStringLiteral("Tem"),
        QStringLiteral("O1"), QStringLiteral("O2"), QStringLiteral("O3"), QStringLiteral("F1"), QStringLiteral("F2"),
        QStringLiteral("F3"), QStringLiteral("Categoria"), QStringLiteral("Situacao"), QStringLiteral("Carga")});
    auto linha = [&](int tipo, const QString& texto, const QString& coluna = QString(), bool tem = false) {
        linhas->addRow({tipo, texto, coluna, tem, QString(), QString(), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString()});
    };
    for (const FuncaoCHR& f : d.funcoes) {
        QVariantList v{int(Funcao), f.Area, QString(), false};
        for (int i = 0; i < 3; ++i) v << f.calcOpcText(i);
        // The texts O1 to O3 are what is printed; the numbers F1 to F3 only choose the colour. A
        // missing score gets 0.0, which picks the red field, but its text is empty.
        for (int i = 0; i < 3; ++i) v << (i < f.calcOpcFloat.size() ? f.calcOpcFloat[i] : 0.0);
        v << QString() << QString() << QString();
        linhas->addRow(v);
        linha(Secao, QStringLiteral("Conhecimento"), QStringLiteral("Compatível"));
        for (const ItemCHR& k : f.conhecimentos) {
            linha(Item, k.Descricao, QString(), k.calcTem);
            for (const auto& [desc, tem] : k.especialistas) linha(Sub, desc, QString(), tem);
        }
        linha(Fecha, f.calcConhecimentoText());
        linha(Secao, QStringLiteral("Habilidade"), QStringLiteral("Compatível"));
        for (const ItemCHR& k : f.habilidades) linha(Item, k.Descricao, QString(), k.calcTem);
        linha(Fecha, f.calcHabilidadeText());
        linha(Secao, QStringLiteral("Responsabilidade"), QStringLiteral("Exercendo"));
        for (const ItemCHR& k : f.responsabilidades) linha(Item, k.Descricao, QString(), k.calcTem);
        linha(Fecha, f.calcResponsabilidadeText());
        linha(CursoCab, QString());
        // The same course rows are repeated under each function.
        if (d.Curso)
            for (const CursoCHR& c : d.cursos)
                linhas->addRow({int(CursoLinha), c.Curso, QString(), false, QString(), QString(), QString(), 0.0, 0.0, 0.0,
                                c.Categoria, c.Situacao, c.CargaHoraria.isNull() ? QString() : c.CargaHoraria.toString()});
    }

    const FontSpec texto(QStringLiteral("Arial"), 9);
    const FontSpec negrito(QStringLiteral("Arial"), 10, true);
    const QColor cinza(230, 230, 230);
    ListBand& lista = r.addList(linhas.get());
    // Makes a band's filter. The type is captured by value because the filter is called later,
    // during generate. Each type has one band, so a row satisfies one filter only.
    auto tipo = [](int k) { return [k](const BandContext& c) { return c.value(QStringLiteral("Tipo")).toInt() == k; }; };

    Band& fb = lista.addDetail();   // the function and its three scores
    fb.printWhen = tipo(Funcao);
    fb.height = 2.0;
    fb.text(10.5, 0.1, QStringLiteral("Compatibilidade"), FontSpec(QStringLiteral("Arial"), 13, true), Align::Center);
    fb.rectangle(QRectF(1.0, 0.75, 19.0, 0.55), 0.02, Qt::black, cinza);
    fb.text(1.2, 0.8, QStringLiteral("Função"), negrito);
    const double xs[3] = {12.2, 14.8, 17.4};
    for (int i = 0; i < 3; ++i) {
        fb.text(xs[i], 0.8, QStringLiteral("Opção %1").arg(i + 1), negrito);
        const QString o = QStringLiteral("O%1").arg(i + 1), fl = QStringLiteral("F%1").arg(i + 1);
        // Two fields share one spot with opposite conditions, so one of them prints: 50.01 is
        // blue, exactly 50 is red. The column name is captured by value because it is local to the
        // loop pass.
        fb.field(xs[i], 1.4, o, FontSpec(QStringLiteral("Arial"), 10, true).withColor(Qt::blue)).printWhen =
            [fl](const BandContext& c) { return c.value(fl).toDouble() > 50.0; };
        fb.field(xs[i], 1.4, o, FontSpec(QStringLiteral("Arial"), 10, true).withColor(Qt::red)).printWhen =
            [fl](const BandContext& c) { return c.value(fl).toDouble() <= 50.0; };
    }
    // The width ends at 12.0, just short of the first option column at 12.2.
    fb.field(1.2, 1.4, QStringLiteral("Texto"), negrito, Align::Left, 10.8).wrap = true;   // long names wrap

    Band& sb = lista.addDetail();   // a section's title and column
    sb.printWhen = tipo(Secao);
    sb.height = 0.9;
    sb.rectangle(QRectF(1.0, 0.25, 19.0, 0.55), 0.02, Qt::black, cinza);
    sb.field(1.2, 0.3, QStringLiteral("Texto"), negrito);
    sb.field(19.8, 0.3, QStringLiteral("Coluna"), negrito, Align::Right);

    // Draws the box on each row and the X only when Tem is true. The X is centred at x + 0.175,
    // half the box's width of 0.35.
    auto caixa = [&](Band& b, double x) {
        b.rectangle(QRectF(x, 0.08, 0.35, 0.35), 0.02);
        b.text(x + 0.175, 0.04, QStringLiteral("X"), texto.withBold(true), Align::Center).printWhen =
            [](const BandContext& c) { return c.value(QStringLiteral("Tem")).toBool(); };
    };
    Band& ib = lista.addDetail();
    ib.printWhen = tipo(Item);
    ib.height = 0.5;
    ib.field(1.4, 0.05, QStringLiteral("Texto"), texto, Align::Left, 16.5).wrap = true;
    caixa(ib, 18.9);
    Band& eb = lista.addDetail();
    eb.printWhen = tipo(Sub);
    eb.height = 0.5;
    // The indent marks a specialist under its knowledge item. The width shrinks by the same 0.8,
    // so both kinds of row end at 17.9, clear of the box at 18.9.
    eb.field(2.2, 0.05, QStringLiteral("Texto"), texto.withItalic(true), Align::Left, 15.7).wrap = true;
    caixa(eb, 18.9);
    Band& cb = lista.addDetail();
    cb.printWhen = tipo(Fecha);
    cb.height = 0.7;
    cb.line(1.0, 0.1, 20.0, 0.1);
    cb.field(19.8, 0.2, QStringLiteral("Texto"), negrito, Align::Right);

    Band& ccab = lista.addDetail();
    ccab.printWhen = tipo(CursoCab);
    ccab.height = 1.2;
    ccab.rectangle(QRectF(1.0, 0.3, 19.0, 0.55), 0.02, Qt::black, cinza);
    ccab.text(1.2, 0.35, QStringLiteral("Curso"), negrito);
    ccab.text(9.5, 0.35, QStringLiteral("Categoria"), negrito);
    ccab.text(14.0, 0.35, QStringLiteral("Situação"), negrito);
    ccab.text(17.2, 0.35, QStringLiteral("Carga Horaria"), negrito);
    Band& cl = lista.addDetail();
    cl.printWhen = tipo(CursoLinha);
    cl.height = 0.5;
    // Long course titles and categories wrap; the row grows.
    cl.field(1.2, 0.05, QStringLiteral("Texto"), texto, Align::Left, 8.1).wrap = true;
    // Each wrapping column stops 0.2 before the next one: 1.2 + 8.1 = 9.3, 9.5 + 4.3 = 13.8 and
    // 14.0 + 3.0 = 17.0. Moving a column means changing its neighbour's width and the headings
    // above.
    cl.field(9.5, 0.05, QStringLiteral("Categoria"), texto, Align::Left, 4.3).wrap = true;
    cl.field(14.0, 0.05, QStringLiteral("Situacao"), texto, Align::Left, 3.0).wrap = true;
    cl.field(17.2, 0.05, QStringLiteral("Carga"), texto);
    // Must come after the rows and all the bands are set up, and before the document is taken.
    r.generate();
    return r.takeDocument();
}

// Uses the session's connection, which must be set: the pointer is dereferenced without a check.
DadosCHR dadosCompatibilidadeCHR(const Sessao& sessao, TdmVorstum& vorstum, int EmpresaID, int ColaboradorID, bool Curso) {
    return dadosCompatibilidadeCHR(*sessao.conexao, vorstum, EmpresaID, ColaboradorID, Curso);
}

std::vector<PessoaCHR> listaCompatibilidadeCHR(const Sessao& sessao, int EmpresaID) {
    return listaCompatibilidadeCHR(*sessao.conexao, EmpresaID);
}

} // namespace talvane::profiles
