/*
 * Reads occurrences for two reports and lays them out. For the detailed one, linhasRelatorio turns
 * the query into plain rows and relatorioOcorrencias prints them under employee, type or date
 * headings. For the figures, indicadores counts per month and type, and its result goes to
 * preencheIndicadores for a dataset or to relatorioIndicadores for paper. Both queries take their
 * filter from condicaoComum, so visibility, period and types mean the same in each. The layout
 * functions do not sort: they rely on the order in which the reading functions deliver the rows.
 */
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "core/access/sessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "people/CategoriaPessoa.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"

#include <QSet>
#include <map>
#include <memory>

namespace talvane::people {

using namespace talvane::report;
using data::SqlQuery;

namespace {

const FontSpec kGrupo(QStringLiteral("Arial"), 11, true);
const FontSpec kCabeca(QStringLiteral("Arial"), 9, true);
const FontSpec kTexto(QStringLiteral("Arial"), 9);

// The yes or no picture of a flag column: a green tick or a red cross drawn
// as lines at x (cm), chosen by the row's Boolean `campo`.
void marca(Band& b, double x, const QString& campo) {
    // The conditions copy the field name because they are evaluated while the report is generated,
    // long after this function has returned.
    const Condition sim = [campo](const BandContext& ctx) { return ctx.value(campo).toBool(); };
    const Condition nao = [campo](const BandContext& ctx) { return !ctx.value(campo).toBool(); };
    const QColor verde(0, 140, 60), vermelho(200, 30, 30);
    // The two strokes of the tick meet at (x + 0.12, 0.4); the cross below uses the two diagonals
    // of one box. Exactly one of the pair prints, as the two conditions are opposites.
    b.line(x, 0.27, x + 0.12, 0.4, 0.05, verde).printWhen = sim;
    b.line(x + 0.12, 0.4, x + 0.34, 0.1, 0.05, verde).printWhen = sim;
    b.line(x + 0.04, 0.12, x + 0.28, 0.38, 0.05, vermelho).printWhen = nao;
    b.line(x + 0.28, 0.12, x + 0.04, 0.38, 0.05, vermelho).printWhen = nao;
}

// Writes the WHERE text for the aliases c and o and collects the values for its placeholders in
// the same pass. The caller supplies EmpresaID in the map itself and must bind the whole map
// afterwards. With colaboradores false the employee selection is ignored.
QString condicaoComum(const data::SqlConnection& c, const VisibilidadeOcorrencias& v, const SelecaoOcorrencias& s,
                      bool colaboradores, QVariantMap& valores) {
    QString w = QStringLiteral("c.EmpresaID = :EmpresaID AND ") + v.condicao(QStringLiteral("o"));
    valores.insert(v.valores());
    // 1 keeps the validated rows, 2 the others, and any other value adds no filter. NULL is tested
    // separately because in SQL a comparison of NULL with FALSE is not true, and such rows would
    // vanish from both choices.
    if (s.exibir == 1) w += QStringLiteral(" AND o.Validado = TRUE");
    else if (s.exibir == 2) w += QStringLiteral(" AND (o.Validado = FALSE OR o.Validado IS NULL)");
    // Both dates are included. An occurrence without a date fails these comparisons, so it can
    // appear only when semPeriodo is set.
    if (!s.semPeriodo) {
        w += QStringLiteral(" AND o.DataOcorrencia >= :De AND o.DataOcorrencia <= :Ate");
        valores.insert(QStringLiteral("De"), s.de);
        valores.insert(QStringLiteral("Ate"), s.ate);
    }
    // Applied even to an empty selection, which then matches nothing: choosing no type gives no
    // rows, not all of them.
    w += QStringLiteral(" AND ") +
         naLista(c, QStringLiteral("o.ColaboradorOcorrenciaTipoID"), QStringLiteral("Tipos"), s.tipos, valores);
    if (colaboradores)
        w += QStringLiteral(" AND ") +
             naLista(c, QStringLiteral("o.ColaboradorID"), QStringLiteral("Colaboradores"), s.colaboradores, valores);
    return w;
}

} // namespace

const QString& textoSemRegistros() {
    static const QString t = QStringLiteral("Não há nenhum registro de Ocorrencia nas Configurações selecionadas.");
    return t;
}

QString dataPorExtenso(const QDate& d) {
    // An invalid date gives an empty text, so undated occurrences get a blank heading instead of a
    // broken phrase.
    if (!d.isValid()) return QString();
    // The day is padded to two digits: the 5th is written as 05.
    return NomeDiaSemana(d) + QStringLiteral(", ") + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" de ") + NomeMes(d.month()) + QStringLiteral(" de ") + QString::number(d.year());
}

// Each ordering starts with what the report groups by, so that a group's rows arrive together, and
// ends with the occurrence's ID, so that ties come out the same way every time.
std::vector<LinhaRelatorio> linhasRelatorio(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                            AgrupamentoOcorrencias agrupamento, const SelecaoOcorrencias& s) {
    QVariantMap valores{{QStringLiteral("EmpresaID"), empresaID}};
    const QString onde = condicaoComum(c, v, s, true, valores);
    // 1 means newest first; any other value means oldest first. It affects only the date, so
    // employees and types stay in ascending order.
    const QString dir = s.ordem == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString ordem;
    switch (agrupamento) {
    case AgrupamentoOcorrencias::Colaborador:
        // The employee's ID follows the name so that the occurrences of two namesakes do not mix.
        ordem =
            QStringLiteral("c.Nome COLLATE PTBR, c.ColaboradorID, o.DataOcorrencia %1, o.ColaboradorOcorrenciaID").arg(dir);
        break;
    case AgrupamentoOcorrencias::Tipo:
        ordem = QStringLiteral("t.Tipo, t.ColaboradorOcorrenciaTipoID, o.DataOcorrencia %1, o.ColaboradorOcorrenciaID").arg(dir);
        break;
    // Here the date is the group itself, so the direction also reverses the order of the groups.
    default: ordem = QStringLiteral("o.DataOcorrencia %1, c.Nome COLLATE PTBR, o.ColaboradorOcorrenciaID").arg(dir); break;
    }
    // The user and the user's person are LEFT JOINs: an occurrence whose user has no linked person
    // is still listed, only without a responsible name. The two-argument arg() replaces both marks
    // in one pass, so the inserted condition is not searched for marks again.
    SqlQuery q(&c, QStringLiteral(
                       "SELECT o.ColaboradorID, c.Nome, o.Ocorrencia, o.ColaboradorOcorrenciaTipoID, t.Tipo, "
                       "o.DataOcorrencia, o.Validado, o.AviseMe, o.Obs, pu.ColaboradorID AS PessoaUsuario, "
                       "pu.Apelido, u.Nome AS NomeUsuario "
                       "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                       "JOIN ColaboradorOcorrenciaTipo t ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                       "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID "
                       "LEFT JOIN Colaborador pu ON pu.ColaboradorID = u.ColaboradorID "
                       "WHERE %1 ORDER BY %2")
                       .arg(onde, ordem));
    vincula(q, valores);
    q.open();
    std::vector<LinhaRelatorio> linhas;
    linhas.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        LinhaRelatorio l;
        l.colaboradorID = q.value(0).toInt();
        l.nome = q.value(1).toString();
        l.ocorrencia = q.value(2).toString();
        l.tipoID = q.value(3).toInt();
        l.tipo = q.value(4).toString();
        l.data = q.value(5).toDate();
        l.validado = q.value(6).toBool();
        l.aviseMe = q.value(7).toBool();
        l.obs = q.value(8).toString();
        // Only users linked to a person have a responsible name.
        if (!q.value(9).isNull()) {
            l.lkUsuario = q.value(10).toString();
            // Falls back to PrimeiroNome of the account's name when the nickname is blank.
            // lkUsuario keeps the nickname as it is, so it can be blank while calcUsuario is not.
            l.calcUsuario = l.lkUsuario.trimmed().isEmpty() ? PrimeiroNome(q.value(11).toString()) : l.lkUsuario;
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Expects the rows as linhasRelatorio delivers them for the same agrupamento; they are added in
// the order given.
Document relatorioOcorrencias(AgrupamentoOcorrencias agrupamento, const std::vector<LinhaRelatorio>& linhas,
                              const QImage& logo) {
    // The names listed here are the keys that groups, columns and conditions use below, and each
    // addRow must give its values in this same order. The list band receives only a raw pointer,
    // so the source has to live until generate() has run.
    auto fonte = std::make_unique<MemoryRowSource>(
        QStringList{QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("Ocorrencia"),
                    QStringLiteral("TipoID"), QStringLiteral("lkTipo"), QStringLiteral("DataOcorrencia"),
                    QStringLiteral("Validado"), QStringLiteral("AviseMe"), QStringLiteral("Obs"),
                    QStringLiteral("calcUsuario"), QStringLiteral("lkUsuario"), QStringLiteral("calcData")});
    for (const LinhaRelatorio& l : linhas)
        fonte->addRow({l.colaboradorID, l.nome, l.ocorrencia, l.tipoID, l.tipo, l.data, l.validado, l.aviseMe, l.obs,
                       l.calcUsuario, l.lkUsuario, dataPorExtenso(l.data)});

    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Relatório de Ocorrências"));
    ListBand& lista = r.addList(fonte.get());
    Group* g = nullptr;
    struct Coluna {
        QString titulo, campo;
        double x, largura;
    };
    QList<Coluna> colunas;
    // The headings stand two blanks apart at least, on paper and on screen.
    const double xv = 1.2, xa = 3.1;
    switch (agrupamento) {
    case AgrupamentoOcorrencias::Colaborador:
        // Grouped by ID although the heading shows the name, so namesakes get separate groups.
        g = &lista.addGroup(QStringLiteral("ColaboradorID"));
        g->header.field(1.2, 0.3, QStringLiteral("Nome"), kGrupo, Align::Left, 18.5);
        // The last two numbers are the left edge and the width in cm, and each column must end
        // before the next begins: 6.1 + 2.4 = 8.5 before 8.6, 8.6 + 6.4 = 15.0 before 15.3, 15.3 +
        // 1.9 = 17.2 before 17.3. The last ends at 19.8, where the rule under each row ends too.
        // Widening one column means moving its neighbours.
        colunas = {{QStringLiteral("Tipo"), QStringLiteral("lkTipo"), 6.1, 2.4},
                   {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 8.6, 6.4},
                   {QStringLiteral("Data"), QStringLiteral("DataOcorrencia"), 15.3, 1.9},
                   {QStringLiteral("Usuário Resp."), QStringLiteral("calcUsuario"), 17.3, 2.5}};
        break;
    case AgrupamentoOcorrencias::Tipo:
        g = &lista.addGroup(QStringLiteral("TipoID"));
        g->header.field(1.2, 0.3, QStringLiteral("lkTipo"), kGrupo, Align::Left, 18.5);
        colunas = {{QStringLiteral("Colaborador"), QStringLiteral("Nome"), 6.1, 3.1},
                   {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 9.3, 5.7},
                   {QStringLiteral("Data"), QStringLiteral("DataOcorrencia"), 15.3, 1.9},
                   {QStringLiteral("Usuário Resp."), QStringLiteral("lkUsuario"), 17.3, 2.5}};
        break;
    default:
        // Grouped by the date itself but headed by its written form. The date column is left out
        // because the heading already gives it, which leaves room for the type.
        g = &lista.addGroup(QStringLiteral("DataOcorrencia"));
        g->header.field(1.2, 0.3, QStringLiteral("calcData"), kGrupo, Align::Left, 18.5);
        colunas = {{QStringLiteral("Colaborador"), QStringLiteral("Nome"), 6.1, 2.8},
                   {QStringLiteral("Tipo Ocorrencia"), QStringLiteral("lkTipo"), 9.0, 2.7},
                   {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 11.8, 5.2},
                   {QStringLiteral("Usuário Resp."), QStringLiteral("lkUsuario"), 17.3, 2.5}};
        break;
    }
    Band& h = g->header;
    // Holds the group's title and, below it, the shaded box with the column headings, which runs
    // from 0.95 to 1.45 and so just fits.
    h.height = 1.5;
    h.rectangle(QRectF(1.1, 0.95, 18.8, 0.5), 0, Qt::black, QColor(225, 225, 225));
    h.text(xv, 1.0, QStringLiteral("Validado?"), kCabeca);
    h.text(xa, 1.0, QStringLiteral("Aviso por E-mail?"), kCabeca);
    for (const Coluna& c : colunas) h.text(c.x, 1.0, c.titulo, kCabeca);

    Band& d = lista.detail();
    d.height = 0.55;
    // The offsets move the marks in from the left edge of their headings, to 1.7 and 4.15 cm.
    marca(d, xv + 0.5, QStringLiteral("Validado"));
    marca(d, xa + 1.05, QStringLiteral("AviseMe"));
    for (const Coluna& c : colunas) {
        Element& e = d.field(c.x, 0.05, c.campo, kTexto, Align::Left, c.largura);
        e.wrap = c.campo != QStringLiteral("DataOcorrencia");   // texts wrap; the date always fits
    }
    // The notes, only when there are some.
    Band& obs = lista.addDetail();
    obs.height = 0.5;
    // Notes made only of blanks count as none, so the band does not leave an empty "Obs:" line.
    obs.printWhen = [](const BandContext& ctx) { return !ctx.text(QStringLiteral("Obs")).trimmed().isEmpty(); };
    obs.text(6.1, 0.0, QStringLiteral("Obs:"), kCabeca);
    obs.expression(
           7.2, 0.0, [](const BandContext& ctx) { return ctx.text(QStringLiteral("Obs")).trimmed(); }, kTexto, Align::Left,
           12.6)
        .wrap = true;
    // The rule is a detail band of its own, after the notes, so it closes the occurrence whether
    // or not notes were printed.
    Band& linha = lista.addDetail();
    linha.height = 0.1;
    linha.line(1.2, 0.05, 19.8, 0.05, 0.005, QColor(190, 190, 190));
    g->footer.height = 0.3;
    r.generate();
    return r.takeDocument();
}

// Counts all occurrences of the period and types that the user may see, validated or not and for
// whichever employee: exibir is reset in a copy and the employee list is left out of the
// condition.
std::vector<Indicador> indicadores(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                   const SelecaoOcorrencias& s) {
    QVariantMap valores{{QStringLiteral("EmpresaID"), empresaID}};
    SelecaoOcorrencias semFiltros = s;
    semFiltros.exibir = 0;
    const QString onde = condicaoComum(c, v, semFiltros, false, valores);
    // Grouped by day in the database, by month in memory (the same on both engines).
    SqlQuery q(&c, QStringLiteral("SELECT o.DataOcorrencia, t.Tipo, COUNT(*) AS Qtd "
                                  "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                                  "JOIN ColaboradorOcorrenciaTipo t "
                                  "ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                                  "WHERE %1 AND o.DataOcorrencia IS NOT NULL GROUP BY o.DataOcorrencia, t.Tipo")
                       .arg(onde));
    vincula(q, valores);
    q.open();
    // The key sorts by year, month and type name, and that order carries over to the result;
    // relatorioIndicadores depends on it. Days add up within their month: 3 on 5 March 2024 and 2
    // on 20 March 2024 of one type become a single entry of 5. Types that share a name are counted
    // together.
    std::map<std::tuple<int, int, QString>, int> contagem;
    for (; !q.eof(); q.next()) {
        const QDate d = q.value(0).toDate();
        contagem[{d.year(), d.month(), q.value(1).toString()}] += q.value(2).toInt();
    }
    std::vector<Indicador> out;
    // The key runs year, month, type, while an Indicador is filled as count, type, month, year,
    // hence the reversed indexes.
    for (const auto& [k, n] : contagem) out.push_back({n, std::get<2>(k), std::get<1>(k), std::get<0>(k)});
    return out;
}

void preencheIndicadores(data::ClientDataSet& ds, const std::vector<Indicador>& linhas) {
    ds.close();
    // The fields are added only to a dataset that has none, so a second call reuses them. A
    // dataset that brings its own fields must include these four names, as they are looked up
    // below.
    if (!ds.findField(QStringLiteral("Qtd")) && ds.fieldCount() == 0) {
        ds.addField(QStringLiteral("Qtd"), data::FieldType::Integer);
        ds.addField(QStringLiteral("Tipo"), data::FieldType::String, 100);
        ds.addField(QStringLiteral("Mes"), data::FieldType::Integer);
        ds.addField(QStringLiteral("Ano"), data::FieldType::Integer);
    }
    ds.createDataSet();
    for (const Indicador& i : linhas) {
        ds.append();
        ds.fieldByName(QStringLiteral("Qtd")).setValue(i.qtd);
        ds.fieldByName(QStringLiteral("Tipo")).setValue(i.tipo);
        ds.fieldByName(QStringLiteral("Mes")).setValue(i.mes);
        ds.fieldByName(QStringLiteral("Ano")).setValue(i.ano);
        ds.post();
    }
    // Makes the filled rows the dataset's original data, so they do not count as pending inserts.
    ds.mergeChangeLog();
    // The appends leave the cursor on the last row.
    ds.first();
}

Document relatorioIndicadores(const std::vector<Indicador>& linhas, const QImage& logo) {
    // One master row per month; under it the month's types, three per line.
    MemoryRowSource meses(QStringList{QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Qtd")});
    // Holds pointers into linhas, which must therefore stay unchanged until the report has been
    // generated.
    std::vector<std::pair<std::pair<int, int>, std::vector<const Indicador*>>> grupos;
    for (const Indicador& i : linhas) {
        // Compares only with the last group, so the input must be sorted by year and month.
        // Entries for March, March and April 2024 give two groups; in the order March, April,
        // March they would give three.
        if (grupos.empty() || grupos.back().first != std::make_pair(i.ano, i.mes)) grupos.push_back({{i.ano, i.mes}, {}});
        grupos.back().second.push_back(&i);
    }
    for (const auto& [chave, itens] : grupos) {
        int total = 0;
        for (const Indicador* i : itens) total += i->qtd;
        meses.addRow({chave.first, chave.second, total});
    }
    MemoryRowSource tipos(QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")});

    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Relatório de Ocorrências"));
    ListBand& lista = r.addList(&meses);
    Band& d = lista.detail();
    d.height = 0.8;
    d.expression(1.2, 0.2,
                 [](const BandContext& ctx) {
                     return NomeMes(ctx.value(QStringLiteral("Mes")).toInt()) + QStringLiteral(" de ") +
                            ctx.text(QStringLiteral("Ano")) + QStringLiteral(" - (") + ctx.text(QStringLiteral("Qtd")) +
                            QStringLiteral(")");
                 },
                 kGrupo);
    d.line(1.2, 0.75, 19.8, 0.75, 0.01, QColor(120, 120, 120));
    // Refills the shared child source for the master row passed in, clearing it first so that the
    // previous month's types do not print again. The captures by reference hold because generate()
    // runs before this function returns.
    ListBand& filhos = lista.addChild(&tipos, [&tipos, &grupos](const RowSource& mestre) {
        tipos.clearRows();
        const std::pair<int, int> chave{mestre.value(QStringLiteral("Ano")).toInt(), mestre.value(QStringLiteral("Mes")).toInt()};
        for (const auto& [k, itens] : grupos) {
            if (k != chave) continue;
            QVariantList linha;
            for (const Indicador* i : itens) {
                linha << (i->tipo + QStringLiteral(" - ") + QString::number(i->qtd));
                // A full line is stored at once, and a shorter remainder is padded with blanks
                // after the loop. Seven types give lines of 3, 3 and 1, the last with two blanks;
                // six give two lines and no remainder.
                if (linha.size() == 3) {
                    tipos.addRow(linha);
                    linha.clear();
                }
            }
            if (!linha.isEmpty()) {
                while (linha.size() < 3) linha << QString();
                tipos.addRow(linha);
            }
        }
    });
    Band& t = filhos.detail();
    t.height = 0.5;
    // A long type name wraps inside its third of the line.
    t.field(1.6, 0.05, QStringLiteral("C1"), kTexto, Align::Left, 5.9).wrap = true;
    // Each third is 5.9 wide and leaves 0.2 before the next: 1.6 + 5.9 = 7.5 before 7.7, and 7.7 +
    // 5.9 = 13.6 before 13.8.
    t.field(7.7, 0.05, QStringLiteral("C2"), kTexto, Align::Left, 5.9).wrap = true;
    t.field(13.8, 0.05, QStringLiteral("C3"), kTexto, Align::Left, 5.9).wrap = true;
    filhos.footer.height = 0.3;
    r.generate();
    return r.takeDocument();
}

std::vector<LinhaRelatorio> linhasRelatorio(const Sessao& sessao, AgrupamentoOcorrencias agrupamento,
                                            const SelecaoOcorrencias& s) {
    return linhasRelatorio(*sessao.conexao, sessao.EmpresaID, visibilidadeOcorrencias(sessao), agrupamento, s);
}

std::vector<Indicador> indicadores(const Sessao& sessao, const SelecaoOcorrencias& s) {
    return indicadores(*sessao.conexao, sessao.EmpresaID, visibilidadeOcorrencias(sessao), s);
}

std::vector<TipoOcorrencia> tiposComOcorrencias(const Sessao& sessao) {
    const VisibilidadeOcorrencias v = visibilidadeOcorrencias(sessao);
    SqlQuery q(sessao.conexao, consultas::tiposComOcorrencias(v));
    q.bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    vincula(q, v.valores());
    q.open();
    std::vector<TipoOcorrencia> r;
    for (; !q.eof(); q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

std::vector<PessoaOcorrencias> colaboradoresComOcorrencias(const Sessao& sessao, int EquipeID) {
    const VisibilidadeOcorrencias v = visibilidadeOcorrencias(sessao);
    // The same test decides whether the team condition is written and, below, whether its value is
    // bound; the two have to agree. Zero or less means no team filter.
    SqlQuery q(sessao.conexao, consultas::colaboradoresComOcorrencias(v, EquipeID > 0));
    q.bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    if (EquipeID > 0) q.bind(QStringLiteral("EquipeID"), EquipeID);
    vincula(q, v.valores());
    q.open();
    std::vector<PessoaOcorrencias> r;
    for (; !q.eof(); q.next()) r.push_back({q.value(0), q.value(1), q.value(2)});
    return r;
}

} // namespace talvane::people

namespace talvane::people::consultas {

// EXISTS lists a type once, however many occurrences use it. The company is checked through the
// employee, not through the type's own company, so a type counts as soon as one of this company's
// people has a visible occurrence of it.
QString tiposComOcorrencias(const VisibilidadeOcorrencias& v) {
    return QStringLiteral("SELECT t.ColaboradorOcorrenciaTipoID, t.Tipo FROM ColaboradorOcorrenciaTipo t "
                          "WHERE EXISTS (SELECT 1 FROM ColaboradorOcorrencia o JOIN Colaborador c "
                          "ON c.ColaboradorID = o.ColaboradorID WHERE o.ColaboradorOcorrenciaTipoID = "
                          "t.ColaboradorOcorrenciaTipoID AND c.EmpresaID = :EmpresaID AND %1) ORDER BY t.Tipo COLLATE PTBR, "
                          "t.ColaboradorOcorrenciaTipoID")
        .arg(v.condicao(QStringLiteral("o")));
}

QString colaboradoresComOcorrencias(const VisibilidadeOcorrencias& v, bool daEquipe) {
    // The text brings its own leading " AND ", so it can stand directly after the category
    // condition and be empty when no team is asked for.
    const QString equipe = daEquipe ? QStringLiteral(" AND EXISTS (SELECT 1 FROM EquipeMembro em WHERE em.EquipeID = "
                                                     ":EquipeID AND em.ColaboradorID = c.ColaboradorID)")
                                    : QString();
    // Lists active employees only, each once, and only those with at least one occurrence visible
    // under v. The caller binds EmpresaID, the values of v and, when daEquipe is true, EquipeID.
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.EmpresaIDFilial FROM Colaborador c "
                          "WHERE c.EmpresaID = :EmpresaID AND %1%2 AND EXISTS (SELECT 1 FROM ColaboradorOcorrencia o "
                          "WHERE o.ColaboradorID = c.ColaboradorID AND %3) ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID")
        .arg(condicaoCategoriaSQL(CategoriaPessoa::Ativo, QStringLiteral("c")), equipe, v.condicao(QStringLiteral("o")));
}

} // namespace talvane::people::consultas
