/*
 * Produces the responsibilities sheet of an employee in two stages. dadosResponsabilidades gathers
 * the person, competences, functions, activities and admission into a plain structure, and
 * relatorioResponsabilidades turns that structure and a logo into a document without touching the
 * database. If the job title or the functions are missing, the first stage stops early and says
 * which through falta, so the caller must look at it before printing. listaResponsabilidades
 * supplies the people to choose from, and the overloads taking a session just pass its connection
 * on.
 */
#include "profiles/colaboradores/relatorioResponsabilidades.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"
#include "comum/CategoriaPessoa.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Gives an empty text for 0, the singular for 1 and the plural from 2 on. The empty text matters:
// the report skips a section whose title is empty.
QString plural(size_t n, const char* um, const char* varios) {
    if (n == 0) return {};
    return QString::fromUtf8(n == 1 ? um : varios);
}

// Reads the person's items of one type in alphabetical order, then hangs the specialist items
// under them with a second query instead of one query per item.
std::vector<ItemCompetencia> itens(SqlConnection& c, int ColaboradorID, const char* tipo, bool comEspecialistas) {
    SqlQuery q(
        &c,
        QStringLiteral(
            "SELECT cg.ColaboradorCHAGenericoID, g.Descricao FROM ColaboradorCHAGenerico cg "
            "JOIN GenericoCHA g ON g.GenericoCHAID = cg.GenericoCHAID "
            "WHERE cg.ColaboradorID = :P AND g.Tipo = :T ORDER BY g.Descricao COLLATE PTBR, cg.ColaboradorCHAGenericoID"));
    q.bind(QStringLiteral("P"), ColaboradorID).bind(QStringLiteral("T"), QString::fromLatin1(tipo));
    q.open();
    std::vector<ItemCompetencia> out;
    // Maps the link key to a position in out. Positions stay valid while the vector grows, which
    // pointers to its elements would not.
    QHash<qint64, size_t> pos;
    for (const auto& r : q.rows()) {
        pos.insert(r[0].toLongLong(), out.size());
        out.push_back({r[1].toString(), {}});
    }
    // With no items there is nothing to attach to, so the second query is skipped.
    if (comEspecialistas && !out.empty()) {
        SqlQuery e(&c,
                   QStringLiteral(
                       "SELECT ce.ColaboradorCHAGenericoID, e.Descricao FROM ColaboradorCHAEspecialista ce "
                       "JOIN ColaboradorCHAGenerico cg ON cg.ColaboradorCHAGenericoID = ce.ColaboradorCHAGenericoID "
                       "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = ce.EspecialistaCHAID "
                       "WHERE cg.ColaboradorID = :P ORDER BY e.Descricao COLLATE PTBR, ce.ColaboradorCHAEspecialistaID"));
        e.bind(QStringLiteral("P"), ColaboradorID);
        e.open();
        for (const auto& r : e.rows()) {
            // The second query does not filter by type, so it may bring specialists whose parent
            // is not in out; the lookup drops those. The query's order carries over, so each
            // item's specialists are alphabetical too.
            const auto it = pos.constFind(r[0].toLongLong());
            if (it != pos.constEnd()) out[*it].especialistas << r[1].toString();
        }
    }
    return out;
}

} // namespace

QString DadosResponsabilidades::tituloConhecimento() const {
    return plural(conhecimentos.size(), "Conhecimento", "Conhecimentos");
}
QString DadosResponsabilidades::tituloHabilidade() const {
    return plural(habilidades.size(), "Habilidade", "Habilidades");
}

// The third column is 1 when the active condition holds, so someone who met both conditions would
// be listed as active. The key breaks ties between equal names and keeps the order stable.
std::vector<PessoaResponsabilidades> listaResponsabilidades(SqlConnection& c, int EmpresaID) {
    using comum::CategoriaPessoa;
    // Every employee and former employee, a rejected one included.
    const QString ativo = comum::condicaoEmpregoSQL(CategoriaPessoa::Ativo, QStringLiteral("c"));
    const QString demitido = comum::condicaoEmpregoSQL(CategoriaPessoa::Demitido, QStringLiteral("c"));
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, CASE WHEN %1 THEN 1 ELSE 0 END FROM Colaborador c "
                                  "WHERE c.EmpresaID = :E AND (%1 OR %2) ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID")
                       .arg(ativo, demitido));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<PessoaResponsabilidades> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString(), r[2].toInt() != 0});
    return out;
}

// Fills the structure step by step and returns it partly filled when something required is
// missing: without a job title the functions, activities and admission stay unset. The title is
// checked before the functions, so a person lacking both is reported as Cargo. The pointer falta
// is written without a test and must not be null.
DadosResponsabilidades dadosResponsabilidades(SqlConnection& c, int ColaboradorID, bool conhecimentos, bool habilidades,
                                              const QDate& hoje, FaltaResponsabilidades* falta) {
    DadosResponsabilidades d;
    *falta = FaltaResponsabilidades::Nenhuma;
    // The left join keeps a person who has no job title; the null then found in the last column is
    // what reports the missing title below.
    SqlQuery p(&c, QStringLiteral("SELECT c.Nome, c.Apelido, c.Email, c.DataNascimento, c.Foto, t.Titulo FROM Colaborador c "
                                  "LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE c.ColaboradorID = :P"));
    p.bind(QStringLiteral("P"), ColaboradorID);
    p.open();
    // An unknown key is an error and not a gap to report through falta.
    if (p.rows().empty()) throw DatabaseError(QStringLiteral("Colaborador não encontrado."));
    const auto& r = p.rows()[0];
    d.Nome = r[0].toString();
    d.Apelido = r[1].toString();
    d.Email = r[2].toString();
    const QDate nascimento = data::toDate(r[3]);
    // An absent or invalid birth date gives age 0.
    d.calcIdade = nascimento.isValid() ? CalculaIdade(nascimento) : 0;
    const QByteArray foto = r[4].toByteArray();
    if (!foto.isEmpty()) d.Foto = ReportWriter::decodeImage(foto);
    d.Tipo = r[5].toString();
    // A kind that was not asked for becomes an empty list, which the report later treats like a
    // person with no such items. Only knowledge, type "C", carries specialist items.
    d.conhecimentos = conhecimentos ? itens(c, ColaboradorID, "C", true) : std::vector<ItemCompetencia>{};
    d.habilidades = habilidades ? itens(c, ColaboradorID, "H", false) : std::vector<ItemCompetencia>{};
    if (r[5].isNull()) {
        *falta = FaltaResponsabilidades::Cargo;
        return d;
    }
    // DISTINCT counts a function once even if the person is linked to it several times; a repeated
    // row would print the function twice.
    SqlQuery f(&c, QStringLiteral("SELECT DISTINCT a.AreaAtividadeID, a.Area COLLATE PTBR AS Area FROM ColaboradorArea ca "
                                  "JOIN AreaAtividade a ON a.AreaAtividadeID = ca.AreaAtividadeID "
                                  "WHERE ca.ColaboradorID = :P ORDER BY Area, a.AreaAtividadeID"));
    f.bind(QStringLiteral("P"), ColaboradorID);
    f.open();
    if (f.rows().empty()) {
        *falta = FaltaResponsabilidades::Funcao;
        return d;
    }
    QHash<int, size_t> pos;
    for (const auto& l : f.rows()) {
        pos.insert(l[0].toInt(), d.funcoes.size());
        d.funcoes.push_back({l[0].toInt(), l[1].toString(), {}});
    }
    SqlQuery a(&c,
               QStringLiteral("SELECT ca.AreaAtividadeID, t.Atividade FROM ColaboradorAtividade ca "
                              "JOIN Atividade t ON t.AtividadeID = ca.AtividadeID "
                              "WHERE ca.ColaboradorID = :P ORDER BY t.Atividade COLLATE PTBR, ca.ColaboradorAtividadeID"));
    a.bind(QStringLiteral("P"), ColaboradorID);
    a.open();
    for (const auto& l : a.rows()) {
        const auto it = pos.constFind(l[0].toInt());
        // An activity recorded under a function the person is not linked to has no entry in pos
        // and is left out.
        if (it != pos.constEnd()) d.funcoes[*it].atividades << l[1].toString();
    }
    // The admission of the open employment row; a former employee's latest.
    SqlQuery e(&c, QStringLiteral("SELECT DataAdmissao, DataRescisao FROM ColaboradorAdmissaoRescisao "
                                  "WHERE ColaboradorID = :P AND DataAdmissao IS NOT NULL"));
    e.bind(QStringLiteral("P"), ColaboradorID);
    e.open();
    // aberta is the latest admission among rows with no end date, ultima the latest among all
    // rows. An open row wins even over a later closed one: open since 2010 and closed from 2012
    // gives 2010. With two closed rows from 2015 and 2019 the admission shown is the 2019 one and
    // the time in the company reads "Demitido".
    QDate aberta, ultima;
    for (const auto& l : e.rows()) {
        const QDate adm = data::toDate(l[0]);
        if (l[1].isNull() && (!aberta.isValid() || adm > aberta)) aberta = adm;
        if (!ultima.isValid() || adm > ultima) ultima = adm;
    }
    const QDate admissao = aberta.isValid() ? aberta : ultima;
    d.DataAdmissao = admissao.isValid() ? admissao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    d.calcTempoEmpresa = aberta.isValid() ? IntervaloDatasTexto(aberta, hoje) : QStringLiteral("Demitido");
    return d;
}

// Draws fixed header, title and signature bands around one list whose rows are typed lines.
// Nothing is drawn until generate runs, so the callbacks capture what they need by value.
Document relatorioResponsabilidades(const DadosResponsabilidades& d, const QImage& logo) {
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Responsabilidades do Colaborador(a)"));
    // Subtracting the top margin makes the header end 4.3 from the page edge whatever the margin
    // is.
    r.pageHeader.height = 4.3 - r.page.marginTop;
    r.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Responsabilidades do Colaborador(a)"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.95, Align::Center, FontSpec(QStringLiteral("Arial"), 16, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };

    const FontSpec rotulo(QStringLiteral("Arial"), 10, true);
    const FontSpec texto(QStringLiteral("Arial"), 10);
    Band& t = r.title;
    t.height = 3.6;
    if (!d.Foto.isNull()) t.picture(QRectF(1.5, 0.2, 2.6, 3.2), d.Foto, true);
    // The frame is drawn with or without a photo, so the texts beside it keep their place.
    t.rectangle(QRectF(1.5, 0.2, 2.6, 3.2), 0.02);
    t.text(4.6, 0.5, QStringLiteral("Nome:"), rotulo);
    t.text(7.8, 0.5, d.Nome, texto, Align::Left, 11.7);
    t.text(4.6, 1.3, QStringLiteral("Cargo:"), rotulo);
    t.text(7.8, 1.3, d.Tipo, texto, Align::Left, 11.7).wrap = true;   // a long title wraps
    // Extra height taken by a wrapped job title: its line count minus one, times the line spacing.
    // Three lines give two spacings; an empty title counts as one line and gives 0. Width 11.7 and
    // the font must match those of the element above, or the lines below it would overlap it or
    // drift.
    const double abaixo = (std::max<qsizetype>(1, r.writer().wrapText(d.Tipo, 11.7, texto).size()) - 1) *
                          r.writer().metrics(texto).lineSpacing;
    t.text(4.6, 2.1 + abaixo, QStringLiteral("Data da Admissão:"), rotulo);
    t.text(7.8, 2.1 + abaixo, d.DataAdmissao, texto);
    // The band keeps its 3.6 until the title pushes the admission line down by more than 0.6,
    // since 2.1 + 0.6 + 0.9 = 3.6; from there it grows with it.
    t.height = std::max(3.6, 2.1 + abaixo + 0.9);

    // One line per section title, item, specialist item and function heading.
    enum { Secao = 0, Item = 1, Sub = 2, Cabeca = 3 };
    auto* linhas = new MemoryRowSource({QStringLiteral("Tipo"), QStringLiteral("Texto")});
    // Owns the rows, as addList receives the bare pointer; they have to outlive r.generate(),
    // which reads them.
    std::unique_ptr<MemoryRowSource> dono(linhas);
    // Adds a heading, its items and their specialists as consecutive rows. An empty title means an
    // empty list, so no bare heading is printed.
    auto secao = [&](const QString& titulo, const std::vector<ItemCompetencia>& lista) {
        if (titulo.isEmpty()) return;
        linhas->addRow({int(Secao), titulo});
        for (const auto& i : lista) {
            linhas->addRow({int(Item), i.Descricao});
            for (const QString& e : i.especialistas) linhas->addRow({int(Sub), e});
        }
    };
    secao(d.tituloConhecimento(), d.conhecimentos);
    secao(d.tituloHabilidade(), d.habilidades);
    if (!d.funcoes.empty()) {
        linhas->addRow({int(Secao), d.tituloFuncao()});
        // All functions are listed first, then each one with activities gets its own heading.
        // Function A with two activities and B with none give six rows: the section title, A, B,
        // the heading for A and its two activities.
        for (const auto& f : d.funcoes) linhas->addRow({int(Item), f.Area});
        for (const auto& f : d.funcoes) {
            if (f.atividades.isEmpty()) continue;
            linhas->addRow({int(Cabeca), QStringLiteral("Responsabilidade: ") + f.Area});
            for (const QString& a : f.atividades) linhas->addRow({int(Item), a});
        }
    }
    ListBand& lista = r.addList(linhas);
    Band& det = lista.detail();
    det.height = 0.5;
    // Builds the test that lets an element print on rows of one kind only. The elements below lie
    // over each other in one band, and this test picks those that belong to the row. k is captured
    // by value because the test runs later, during generate.
    auto tipo = [](int k) { return [k](const BandContext& c) { return c.value(QStringLiteral("Tipo")).toInt() == k; }; };
    det.field(1.5, 0.02, QStringLiteral("Texto"), FontSpec(QStringLiteral("Arial"), 12, true), Align::Left, 18).printWhen = tipo(Secao);
    {
        Element& cabeca = det.field(1.5, 0.02, QStringLiteral("Texto"), FontSpec(QStringLiteral("Arial"), 11, true), Align::Left, 18);
        cabeca.wrap = true;   // a long function name wraps
        cabeca.printWhen = tipo(Cabeca);
    }
    det.text(2.0, 0.05, QStringLiteral("•"), texto).printWhen = tipo(Item);
    // Each deeper level starts further right and is narrower by the same amount, so all end at
    // 19.5: 1.5 + 18, 2.4 + 17.1 and 3.3 + 16.2.
    Element& item = det.field(2.4, 0.05, QStringLiteral("Texto"), texto, Align::Left, 17.1);
    item.wrap = true;
    item.printWhen = tipo(Item);
    det.text(2.9, 0.05, QStringLiteral("–"), texto).printWhen = tipo(Sub);
    Element& sub = det.field(3.3, 0.05, QStringLiteral("Texto"), texto.withItalic(true), Align::Left, 16.2);
    sub.wrap = true;
    sub.printWhen = tipo(Sub);

    Band& fim = r.summary;
    fim.height = 3.0;
    // Two signature lines, each with its caption centred at the middle: 5.5 lies halfway between
    // 1.5 and 9.5, and 15.5 halfway between 11.5 and 19.5.
    fim.line(1.5, 2.2, 9.5, 2.2);
    fim.line(11.5, 2.2, 19.5, 2.2);
    fim.text(5.5, 2.35, QStringLiteral("Assinatura Ciente"), texto, Align::Center);
    fim.text(15.5, 2.35, QStringLiteral("Assinatura RH"), texto, Align::Center);
    r.generate();
    return r.takeDocument();
}

// Dereferences the session's connection directly, so the session must already have one; the same
// holds for the overload below.
std::vector<PessoaResponsabilidades> listaResponsabilidades(const Sessao& sessao, int EmpresaID) {
    return listaResponsabilidades(*sessao.conexao, EmpresaID);
}

DadosResponsabilidades dadosResponsabilidades(const Sessao& sessao, int ColaboradorID, bool conhecimentos, bool habilidades, const QDate& hoje, FaltaResponsabilidades* falta) {
    return dadosResponsabilidades(*sessao.conexao, ColaboradorID, conhecimentos, habilidades, hoje, falta);
}

} // namespace talvane::profiles
