// Payroll of a company of N employees (10,000 by default) with benefits,
// dependants and the tax tables, along the paths the windows take:
//  1. a record created and saved through the payroll window's data module
//     (create, compute, save), repeated for a sample of employees;
//  2. the closing window's next-month copy of all N employees selected;
//  3. the closing window's month list and employee list first shown;
//  4. every payslip of the month laid out and written to PDF.
// On SQLite and, when a server is given (TALVANE_BENCH_PG_SERVER), PostgreSQL.
// Each figure is printed with a baseline measured in the same run: the same
// rows and columns, or the same pages, written the simplest way.
//   bench_folha [employees [records created through the window]]

#include "benchdata.h"
#include "controle.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/document.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/holerite.h"
#include "payroll/folha/udmFechamentoFolhaPagamento.h"
#include "payroll/folha/udmFolhaPagamentoRegistro.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"
#include "imagens.h"
#include "shell/schema_all.h"
#include "testdata.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Prints the same measurement twice, once to be read and once as a line split by bars for a
// program to pick up. The caller decides whether the target was met. A base of zero prints a ratio
// of 0.00 instead of dividing by it.
void resultado(const char* nome, Engine e, double figura, double base, const char* alvo, bool cumpriu) {
    std::printf("%s: %.3f s  baseline %.3f s  ratio %.2f  target %s\n", nome, figura, base, base > 0 ? figura / base : 0.0,
                alvo);
    std::printf("RESULT|%s|%s|%.3f|%.3f|%.2f|%s|%s|%.0f\n", nome, qPrintable(motorTexto(e)), figura, base,
                base > 0 ? figura / base : 0.0, alvo, cumpriu ? "yes" : "no", peakMemoryMiB());
    std::fflush(stdout);
}

// The year's tables are the benchmark's own, whether or not the database was
// delivered with that year.
void tabelas(SqlConnection& c, int ano) {
    // Old rows go before new ones are added, so a value cannot match both a delivered bracket and
    // one of these.
    const QVariantMap a{{QStringLiteral("Ano"), ano}};
    c.execute(QStringLiteral("DELETE FROM INSS WHERE Ano = :Ano"), a);
    c.execute(QStringLiteral("DELETE FROM FGTS WHERE Ano = :Ano"), a);
    // INSS and FGTS carry a year, but IRRF rows carry a date range, so overlap is tested: the row
    // starts by the end of the year and ends no earlier than its beginning. A range from July of
    // the year before to June of this one is deleted whole.
    c.execute(QStringLiteral("DELETE FROM IRRF WHERE DataInicio <= :Fim AND DataTermino >= :Inicio"),
              {{QStringLiteral("Inicio"), QDate(ano, 1, 1)}, {QStringLiteral("Fim"), QDate(ano, 12, 31)}});
    // Each row is lower bound, upper bound and rate. A bracket opens one cent above the end of the
    // previous one, so an amount rounded to cents falls in exactly one of them.
    const double inss[][3] = {{0, 1412.00, 0.075}, {1412.01, 2666.68, 0.09}, {2666.69, 4000.03, 0.12}, {4000.04, 7786.02, 0.14}};
    for (const auto& f : inss)
        testdata::linha(c, QStringLiteral("INSS")).com("Ano", ano).com("ValorInicio", f[0]).com("ValorFinal", f[1]).com("Aliquota", f[2]).cria();
    testdata::linha(c, QStringLiteral("FGTS")).com("Ano", ano).com("Aliquota", 0.08).cria();
    // The fourth number is the amount deducted after applying the rate, which keeps the tax from
    // jumping between brackets. At 2259.20 the second rate gives 169.44, less 169.44, so tax
    // starts from zero; around 2826.65 the second and third brackets both give about 42.56. A
    // changed rate needs its deduction changed too.
    const double irrf[][4] = {{0, 2259.20, 0, 0}, {2259.21, 2826.65, 0.075, 169.44}, {2826.66, 3751.05, 0.15, 381.44},
                              {3751.06, 4664.68, 0.225, 662.77}, {4664.69, 9999999, 0.275, 896.00}};
    for (const auto& f : irrf)
        testdata::linha(c, QStringLiteral("IRRF"))
            .com("DataInicio", QDate(ano, 1, 1)).com("DataTermino", QDate(ano, 12, 31))
            .com("ValorInicio", f[0]).com("ValorFinal", f[1]).com("Aliquota", f[2]).com("DeduzirIR", f[3])
            .com("DescontoDependente", 189.59).cria();
}

// The company: positions, employees with a position and an open employment
// row, 0 to 3 dependants, 1 to 3 of four benefits (percentage and fixed).
int empresa(SqlConnection& c, int n, const QDate& referencia) {
    // A fixed seed makes each run, on either engine, draw the same salaries, dependants and
    // benefits. The values depend on the order of the draws, so adding or moving one changes the
    // whole company after it.
    QRandomGenerator rng(29);
    // Tax tables, company and employees share one transaction; an exception on the way leaves
    // nothing half made.
    Transaction tx(c);
    tabelas(c, referencia.year());
    const int e = int(testdata::empresa(c).nome(QStringLiteral("Folha de Medição")).cria());
    const qint64 familia = testdata::familia(c, e).cria();
    std::vector<qint64> cargos;
    for (int k = 0; k < 5; ++k) cargos.push_back(testdata::cargo(c, e, familia).nome(QStringLiteral("Cargo %1").arg(k)).cria());
    const qint64 tipo = testdata::linha(c, QStringLiteral("BeneficioTipo")).com("EmpresaID", e).com("Titulo", QStringLiteral("Geral")).cria();
    // Each benefit has either a percentage or a fixed amount, with zero in the other column.
    const struct { const char* nome; double pct; double fixo; } bs[] = {
        {"Vale Transporte", 6, 0}, {"Plano de Saúde", 0, 180}, {"Vale Refeição", 0, 45.5}, {"Previdência", 2.5, 0}};
    std::vector<qint64> beneficios;
    for (const auto& b : bs)
        beneficios.push_back(testdata::linha(c, QStringLiteral("Beneficio")).com("BeneficioTipoID", tipo).com("Nome", QString::fromUtf8(b.nome)).cria());

    // Taking a block of n consecutive keys up front lets employee i have the key primeiro + i
    // before any row is written, so employments, dependants and benefits can be built in the same
    // loop.
    const qint64 primeiro = testdata::reservaChaves(c, QStringLiteral("Colaborador"), n);
    testdata::Lote pessoas(c), vinculos(c), dependentes(c), cbs(c);
    // The rows of these three batches name an employee, so each batch is told to come after the
    // one that holds the employees.
    vinculos.depoisDe(pessoas);
    dependentes.depoisDe(pessoas);
    cbs.depoisDe(pessoas);
    for (int i = 0; i < n; ++i) {
        const qint64 id = primeiro + i;
        // Numbers are padded to five digits, as in "Colaborador 00042", so sorting by name gives
        // the same order as sorting by number up to 99999.
        pessoas.add(testdata::pessoa(c, e).chave(id).nome(QStringLiteral("Colaborador %1").arg(i, 5, 10, QLatin1Char('0')))
                        .cargo(cargos[size_t(i % 5)]));
        // Salaries are whole amounts from 1500 to 10499, because bounded(9000) stops at 8999.
        // Admissions spread over 2000 consecutive days and then repeat.
        vinculos.add(testdata::vinculo(c, e, id).salario(1500.0 + rng.bounded(9000)).admissao(QDate(2015, 1, 5).addDays(i % 2000)));
        // The number of dependants, 0 to 3, is drawn once in the loop's initialiser; drawing it in
        // the condition would give a new limit on each pass.
        for (int d = 0, nd = int(rng.bounded(4)); d < nd; ++d) dependentes.add(testdata::dependente(c, id));
        for (int k = 0; k < 4; ++k) {
            // The first benefit is given to everyone and each of the other three is skipped one
            // time in three, so an employee has between one and four. The draw comes before the
            // test on k, so it is consumed for the first benefit as well.
            if (rng.bounded(3) == 0 && k > 0) continue;
            cbs.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio"))
                        .com("ColaboradorID", id).com("BeneficioID", beneficios[size_t(k)])
                        .com("Desconto", bs[k].pct).com("ValorDesconto", bs[k].fixo));
        }
    }
    // Employees are closed first because the rows in the other batches refer to them, and all four
    // batches are closed before the commit so their rows belong to it.
    pessoas.fecha();
    vinculos.fecha();
    dependentes.fecha();
    cbs.fecha();
    tx.commit();
    return e;
}

// Header columns a record carries once computed and saved.
const char* const kCabecalho[] = {"ColaboradorID", "TituloID", "ColaboradorAdmissaoRescisaoID", "SalarioBase", "HashNum",
                                  "TotalVencimento", "TotalDesconto", "SalarioLiquido", "BaseFGTS", "BaseINSS", "BaseIRRF",
                                  "FGTS", "FaixaIRRF", "Validado", "Demissao", "AvisoPrevio", "MultaFGTS",
                                  "FeriasProporcional", "DecimoTerceiroProporcional", "Multa", "OutrosEncargos",
                                  "Descricao", "DataHoraRegistro", "UsuarioID"};
// The position in this array ties a name to its value: leRegistros reads in this order and the
// baseline binds in it. A column added here reaches the SELECT, the INSERT and the binding
// together. FolhaPagamentoID is absent because a rewritten line belongs to a new header.
const char* const kLinha[] = {"FolhaPagamentoItemID", "Codigo", "Descricao", "ValorReferencia", "Vencimento", "Desconto",
                              "Porcentagem", "Desconta", "Bonificacao", "Agregar"};

// The prefix goes before each name, so one array serves three uses: plain for column lists, ":"
// for placeholders as in ":Codigo, :Descricao", and "d." for columns of a joined table. The count
// is passed in because a pointer does not carry the array's length.
QString lista(const char* const* nomes, size_t n, const QString& prefixo = QString()) {
    QStringList l;
    for (size_t i = 0; i < n; ++i) l << prefixo + QString::fromLatin1(nomes[i]);
    return l.join(QStringLiteral(", "));
}

// Values only, without names: cabecalho follows the order of kCabecalho, and each entry of linhas
// follows kLinha.
struct Registro {
    QVariantList cabecalho;
    std::vector<QVariantList> linhas;
};

// The records as stored (header and lines), to be written again by the baseline.
std::vector<Registro> leRegistros(SqlConnection& c, const QList<int>& ids) {
    std::vector<Registro> r;
    const size_t nc = std::size(kCabecalho), nl = std::size(kLinha);
    // Records come back in the order of the ids, with two queries for each. This reading happens
    // before the baseline's clock starts.
    for (int id : ids) {
        Registro g;
        SqlQuery h(&c, QStringLiteral("SELECT ") + lista(kCabecalho, nc) + QStringLiteral(" FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"));
        h.bind("ID", id);
        h.open();
        for (size_t k = 0; k < nc; ++k) g.cabecalho << h.value(int(k));
        // Sorting by the line's own key returns the lines in the order they were inserted, so the
        // baseline writes them in that order again.
        SqlQuery l(&c, QStringLiteral("SELECT ") + lista(kLinha, nl) +
                           QStringLiteral(" FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID ORDER BY FolhaPagamentoDetalheID"));
        l.bind("ID", id);
        l.open();
        for (; !l.eof(); l.next()) {
            QVariantList v;
            for (size_t k = 0; k < nl; ++k) v << l.value(int(k));
            g.linhas.push_back(v);
        }
        r.push_back(std::move(g));
    }
    return r;
}

// The payslips painted by hand with QPainter on a QPdfWriter: the same A4
// pages, boxes, texts, fonts and figures as the report, and the sums' page.
int holeritesQPainter(const payroll::DadosHolerites& d, const QString& arquivo) {
    QPdfWriter w(arquivo);
    // Page size, margins and resolution are set before the painter starts, since it takes its
    // coordinate system from the device. With zero margins, positions count from the corner of the
    // paper.
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(1200);
    QPainter p(&w);
    // Device units per centimetre: 1200 / 2.54 is about 472.4, so the 21 cm width of the page is
    // about 9921 units. Positions below are written in centimetres and multiplied by this at the
    // moment of drawing.
    const double cm = 1200 / 2.54;
    // Sizes are in points, which Qt scales by the device's resolution, so fonts are not multiplied
    // by cm as positions are.
    auto fonte = [](int pt, bool negrito) { QFont f(QStringLiteral("Arial")); f.setPointSizeF(pt); f.setBold(negrito); return f; };
    const QFont titulo = fonte(12, true), rotulo = fonte(8, true), texto = fonte(9, false), negrito = fonte(9, true);
    // Here y is close to the text's baseline: the rectangle runs from 0.4 cm above it to 0.1 cm
    // below, and the text sits at the bottom. x is the left edge of the text, or its right edge
    // when direita is set, because the rectangle then runs from the paper's edge up to x.
    auto escreve = [&](const QFont& f, const QString& t, double x, double y, bool direita = false) {
        p.setFont(f);
        if (direita) p.drawText(QRectF(0, (y - 0.4) * cm, x * cm, 0.5 * cm), Qt::AlignRight | Qt::AlignBottom, t);
        else p.drawText(QRectF(x * cm, (y - 0.4) * cm, 19 * cm, 0.5 * cm), Qt::AlignLeft | Qt::AlignBottom, t);
    };
    const QPen fina(Qt::black, 0.01 * cm);
    p.setPen(fina);
    auto caixa = [&](double x, double y, double l, double a) { p.drawRect(QRectF(x * cm, y * cm, l * cm, a * cm)); };
    // A box 0.95 cm high with the label in its upper part and the value below. A value aligned
    // right ends 0.1 cm inside the box, so amounts in stacked boxes of the same width line up.
    auto campo = [&](double x, double y, double l, const QString& r, const QString& v, bool direita) {
        caixa(x, y, l, 0.95);
        escreve(rotulo, r, x + 0.1, y + 0.32);
        if (direita) escreve(negrito, v, x + l - 0.1, y + 0.78, true);
        else escreve(negrito, v, x + 0.1, y + 0.78);
    };
    auto dinheiro = [](double v) { return fmt::number(v, 2); };
    int pagina = 0;
    // Writing the footer is also what counts the pages, so it must run exactly once per page for
    // the function's return value to be right.
    auto rodapePagina = [&] { escreve(texto, QStringLiteral("Página %1").arg(++pagina), 20.0, 28.7, true); };
    double y = 0;
    for (size_t i = 0; i < d.registros.size(); ++i) {
        const payroll::Holerite& h = d.registros[i];
        // A page gets its footer when the next payslip begins, since newPage leaves no way back to
        // it. The first payslip has no page before it, and the last page gets its footer after the
        // sums.
        if (i) { rodapePagina(); w.newPage(); }
        escreve(titulo, h.NomeFantasia, 5.3, 1.5);
        escreve(texto, QStringLiteral("CNPJ: ") + h.CNPJ, 5.3, 2.0);
        escreve(texto, h.Endereco, 5.3, 2.42);
        escreve(negrito, QStringLiteral("DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO"), 20.0, 1.5, true);
        escreve(negrito, h.calcReferencia, 20.0, 2.0, true);
        y = 2.9;
        p.drawLine(QPointF(1.0 * cm, y * cm), QPointF(20.0 * cm, y * cm));
        y += 0.15;
        campo(1.0, y, 8.0, QStringLiteral("Colaborador"), h.Nome, false);
        campo(9.0, y, 5.5, QStringLiteral("Cargo"), h.Titulo, false);
        campo(14.5, y, 2.5, QStringLiteral("Admissão"), fmt::date(h.DataAdmissao), false);
        campo(17.0, y, 3.0, QStringLiteral("Referência"), h.calcReferencia, false);
        y += 0.95 + 0.2;
        p.fillRect(QRectF(1.0 * cm, y * cm, 19.0 * cm, 0.6 * cm), QColor(225, 225, 225));
        caixa(1.0, y, 19.0, 0.6);
        escreve(rotulo, QStringLiteral("Código"), 1.1, y + 0.42);
        escreve(rotulo, QStringLiteral("Descrição"), 2.6, y + 0.42);
        escreve(rotulo, QStringLiteral("Referência"), 13.2, y + 0.42, true);
        escreve(rotulo, QStringLiteral("Vencimentos"), 16.5, y + 0.42, true);
        escreve(rotulo, QStringLiteral("Descontos"), 19.9, y + 0.42, true);
        y += 0.6;
        // Remembers where the table's body begins, because its frame can be drawn only after the
        // lines have shown how far down it reaches.
        const double topo = y;
        for (const payroll::LinhaFolha& l : h.linhas) {
            y += 0.48;
            escreve(texto, QString::number(l.Codigo), 1.1, y);
            escreve(texto, l.Descricao, 2.6, y);
            const double referencia = payroll::referenciaExibida(l.Codigo, l.Descricao, l.ValorReferencia);
            // A reference below 1 other than zero gets four decimals: 0.075 would be rounded to
            // 0.08 with two. Zero and values such as 30 keep two.
            escreve(texto, fmt::number(referencia, referencia < 1 && referencia != 0 ? 4 : 2), 13.2, y, true);
            // Zero amounts are left blank, so a line shows a figure just in the column it belongs
            // to.
            if (l.Vencimento != 0) escreve(texto, dinheiro(l.Vencimento), 16.5, y, true);
            if (l.Desconto != 0) escreve(texto, dinheiro(l.Desconto), 19.9, y, true);
        }
        // The body is at least 6 cm high. Each line takes 0.48 cm and 0.3 is added at the end, so
        // 11 lines (5.58 cm) still fit the minimum, while 12 (6.06 cm) make the frame grow and
        // push the totals down.
        y = std::max(y + 0.3, topo + 6.0);
        caixa(1.0, topo, 19.0, y - topo);
        campo(10.0, y, 3.3, QStringLiteral("Total Vencimentos"), dinheiro(h.TotalVencimento), true);
        campo(13.3, y, 3.3, QStringLiteral("Total Descontos"), dinheiro(h.TotalDesconto), true);
        campo(16.6, y, 3.4, QStringLiteral("Valor Líquido"), dinheiro(h.SalarioLiquido), true);
        y += 1.05;
        // Six equal boxes share the 19 cm between the side margins, about 3.17 cm each.
        const double l = 19.0 / 6;
        const std::pair<const char*, double> base[] = {{"Salário Base", h.SalarioBase}, {"Sal. Contr. INSS", h.BaseINSS},
                                                       {"Base Calc. FGTS", h.BaseFGTS}, {"FGTS do Mês", h.FGTS},
                                                       {"Base Calc. IRRF", h.BaseIRRF}, {"Faixa IRRF", h.FaixaIRRF}};
        for (int k = 0; k < 6; ++k) campo(1.0 + k * l, y, l, QString::fromUtf8(base[k].first), dinheiro(base[k].second), true);
        y += 1.05;
    }
    // The sums, on the last page.
    const payroll::SomasHolerite& s = d.somas;
    // y still holds the position below the last payslip, which is why it is declared outside the
    // loop; the sums go under it on the same page. With no payslips it is 0, and the sums stand
    // alone on a single page.
    escreve(negrito, QStringLiteral("Soma dos holerites impressos (%1)").arg(d.registros.size()), 1.0, y + 0.8);
    y += 1.0;
    const std::pair<const char*, double> itens[] = {
        {"Salário Base", s.SalarioBase}, {"Total Vencimentos", s.TotalVencimento}, {"Total Descontos", s.TotalDesconto},
        {"Valor Líquido", s.SalarioLiquido}, {"Sal. Contr. INSS", s.BaseINSS}, {"Base Calc. FGTS", s.BaseFGTS},
        {"FGTS do Mês", s.FGTS}, {"Base Calc. IRRF", s.BaseIRRF}, {"Faixa IRRF", s.FaixaIRRF},
        {"Aviso Prévio", s.AvisoPrevio}, {"Multa FGTS", s.MultaFGTS}, {"Férias Proporcional", s.FeriasProporcional},
        {"13º Proporcional", s.DecimoTerceiroProporcional}, {"Multa", s.Multa}, {"Outros Encargos", s.OutrosEncargos},
        {"Total Rescisão", s.TotalDemissao}};
    // Six boxes to a row: i % 6 gives the column and i / 6 the row, so item 7 is in the second
    // column of the second row. The 16 items fill rows of 6, 6 and 4.
    for (int i = 0; i < 16; ++i)
        campo(1.0 + (i % 6) * (19.0 / 6), y + (i / 6) * 1.05, 19.0 / 6, QString::fromUtf8(itens[i].first), dinheiro(itens[i].second), true);
    rodapePagina();
    return pagina;
}

// The parts build on each other: the month's records made here are what the window copies in part
// 2, the window opened there also gives part 3 its time, and the process of part 4 reads the same
// month from the database. Rows written by baselines are deleted before the next part.
void run(Engine engine, int n, int amostra) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", n);
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const QDate hoje = QDate::currentDate();
    // Records are found by equality on Referencia, so the month is represented by its first day
    // throughout.
    const QDate referencia(hoje.year(), hoje.month(), 1);
    const int e = empresa(c, n, referencia);
    const auto ids = testdata::chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
                                      {{QStringLiteral("E"), e}});
    // The session only points to the connection, so c has to outlive it and the windows that use
    // it.
    Sessao sessao;
    sessao.conexao = &c;
    sessao.EmpresaID = e;
    // Loaded after empresa, which is what writes this year's brackets, and then shared by all the
    // records created below.
    const payroll::TabelasImposto t = payroll::TabelasImposto::carrega(c);
    {
        // The month's records, computed and validated, as the users left them.
        Stopwatch s0;
        // Creating the records and marking them validated go into one commit. The time is printed
        // as information and enters no result.
        Transaction tx(c);
        for (qint64 id : ids) payroll::criaFolhaPagamento(c, t, e, int(id), referencia);
        c.execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE WHERE Referencia = :R"), {{QStringLiteral("R"), referencia}});
        tx.commit();
        std::printf("  (company and the month's %lld records ready, %.1f s)\n", qlonglong(ids.size()), s0.seconds());
    }
    c.execute(QStringLiteral("ANALYZE"));  // statistics, as a database in use has them

    // 1. Records created and saved through the payroll window's data module,
    //    one after the other, each as a user makes it: create (computed), save.
    amostra = std::min<int>(amostra, int(ids.size()));
    // The sample goes to the previous month, so the later queries by Referencia, which look for
    // the current month, do not pick these records up.
    const QDate anterior = referencia.addMonths(-1);
    QList<int> criados;
    Stopwatch s1;
    for (int i = 0; i < amostra; ++i) {
        // Each record gets a data module of its own, built and destroyed inside the timing. The
        // key is noted after saving, so the baseline can read back what was really stored.
        TdmFolhaPagamentoRegistro dm(sessao, nullptr);
        dm.cria(int(ids[size_t(i)]), anterior);
        dm.salva();
        criados << dm.vFolhaPagamentoID;
    }
    const double criar = s1.seconds();
    // Baseline: the same headers and lines (every column as stored), one
    // record at a time, each in its own transaction, with plain prepared inserts.
    const std::vector<Registro> registros = leRegistros(c, criados);
    // No other step writes to a month five years back, so the baselines can fill it and apaga can
    // empty it without touching the records being measured.
    const QDate outra = referencia.addYears(-5);
    Stopwatch b1;
    {
        // Both statements are built once from the column arrays, the second list being the same
        // names as placeholders, and are reused for each record across transactions.
        SqlQuery h(&c, QStringLiteral("INSERT INTO FolhaPagamento (Referencia, ") + lista(kCabecalho, std::size(kCabecalho)) +
                           QStringLiteral(") VALUES (:R, ") + lista(kCabecalho, std::size(kCabecalho), QStringLiteral(":")) + QStringLiteral(")"));
        SqlQuery l(&c, QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, ") + lista(kLinha, std::size(kLinha)) +
                           QStringLiteral(") VALUES (:F, ") + lista(kLinha, std::size(kLinha), QStringLiteral(":")) + QStringLiteral(")"));
        for (const Registro& r : registros) {
            // One transaction per record, since each record saved through the window is also a
            // separate piece of work; a single commit for the whole sample would make the baseline
            // much cheaper.
            Transaction tx(c);
            h.bind("R", outra);
            for (size_t k = 0; k < std::size(kCabecalho); ++k) h.bind(QString::fromLatin1(kCabecalho[k]), r.cabecalho[qsizetype(k)]);
            h.exec();
            // The lines need the key of the header just inserted, so it is read before any of them
            // is bound.
            const qint64 f = h.lastInsertId();
            for (const QVariantList& v : r.linhas) {
                l.bind("F", f);
                for (size_t k = 0; k < std::size(kLinha); ++k) l.bind(QString::fromLatin1(kLinha[k]), v[qsizetype(k)]);
                l.exec();
            }
            tx.commit();
        }
    }
    const double base1 = b1.seconds();
    // Lines are deleted before headers because they are found through the headers of the month:
    // with the headers gone, the subquery would return nothing and the lines would stay.
    auto apaga = [&c](const QDate& r) {
        Transaction tx(c);
        c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID IN (SELECT FolhaPagamentoID FROM FolhaPagamento WHERE Referencia = :R)"),
                  {{QStringLiteral("R"), r}});
        c.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE Referencia = :R"), {{QStringLiteral("R"), r}});
        tx.commit();
    };
    // Part 2 uses the same month for its own baseline and finds new headers there by employee, so
    // leftovers from this sample would be matched as well.
    apaga(outra);
    // Seconds become milliseconds per record. The division is valid because main accepts no fewer
    // than one employee and one record.
    std::printf("  (%d records through the window's data module: %.2f ms each; baseline %.2f ms each)\n", amostra,
                criar * 1000 / amostra, base1 * 1000 / amostra);
    // There is no limit for this measurement: the target reads "printed" and it is reported as met
    // whatever the time.
    resultado(qPrintable(QStringLiteral("Payroll record created+saved via window, %1 records").arg(amostra)), engine, criar,
              base1, "printed", true);

    // 2. The closing window's next-month copy of every employee of the month,
    //    all selected: Copiar pagamento, messages answered.
    const auto folhas = testdata::chaves(c, QStringLiteral("SELECT FolhaPagamentoID FROM FolhaPagamento WHERE Referencia = :R ORDER BY FolhaPagamentoID"),
                                         {{QStringLiteral("R"), referencia}});
    QList<int> doMes;
    for (qint64 f : folhas) doMes << int(f);
    // Both bounds are exclusive and two months apart, so with March as the reference only April's
    // records are counted, on whatever day of the month they are dated.
    const auto contaProximo = [&] {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE Referencia > :R AND Referencia < :S"),
                        {{QStringLiteral("R"), referencia}, {QStringLiteral("S"), referencia.addMonths(2)}}).toLongLong();
    };
    double copiar = 0, fechamento = 0;
    {
        // This clock is for part 3: it covers building the window, showing it, moving to the month
        // and opening the employees' tab.
        Stopwatch s3;
        TfrmFechamentoFolhaPagamento w(sessao, nullptr);
        w.show();
        test::controle<talvane::TdmFechamentoFolhaPagamento>(w, "dmFechamentoFolhaPagamento")
            ->cdsMes->locate(QStringLiteral("Mes"), referencia.month());
        test::controle<QTabWidget>(w, "pgcPadrao")->setCurrentIndex(1);
        // Pending events run before the clock is read, so work the window has queued is part of
        // the time and not left for the copy measured next.
        QCoreApplication::processEvents();
        fechamento = s3.seconds();
        // The selection is made between the two timings and belongs to neither. selectedRows
        // counts each employee once, where counting cells would multiply by the columns.
        test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores")->selectAll();
        const qsizetype escolhidos =
            test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores")->selectionModel()->selectedRows().size();
        Stopwatch s2;
        // Any question the copy asks is answered by the ScriptedMessages object that main keeps
        // alive, so the call returns without a user.
        w.CopiarPagamento();
        QCoreApplication::processEvents();
        copiar = s2.seconds();
        // The second count comes from the database, so the two numbers show side by side what was
        // selected and what was stored.
        std::printf("  (%lld employees selected, %lld records copied)\n", qlonglong(escolhidos), contaProximo());
    }
    // Baseline: the same headers and lines, every column the copy writes, by
    // two set-based statements in one transaction.
    {
        // The window's copies are deleted, lines first, before the baseline's clock starts, so the
        // baseline does not work on tables that already hold another month of records.
        Transaction tx(c);
        c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID IN (SELECT FolhaPagamentoID FROM FolhaPagamento "
                                 "WHERE Referencia > :R AND Referencia < :S)"),
                  {{QStringLiteral("R"), referencia}, {QStringLiteral("S"), referencia.addMonths(2)}});
        c.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE Referencia > :R AND Referencia < :S"),
                  {{QStringLiteral("R"), referencia}, {QStringLiteral("S"), referencia.addMonths(2)}});
        tx.commit();
    }
    Stopwatch b2;
    {
        Transaction tx(c);
        const QVariantMap p{{QStringLiteral("N"), outra}, {QStringLiteral("R"), referencia}, {QStringLiteral("H"), QStringLiteral("20000101000000")}};
        // Validado and Demissao are written as constants and HashNum is one value for all rows;
        // the remaining columns come from the month's own records.
        c.execute(QStringLiteral("INSERT INTO FolhaPagamento (ColaboradorID, TituloID, ColaboradorAdmissaoRescisaoID, SalarioBase, "
                                 "TotalVencimento, TotalDesconto, SalarioLiquido, BaseFGTS, BaseINSS, FGTS, BaseIRRF, FaixaIRRF, "
                                 "Referencia, HashNum, Validado, Demissao) "
                                 "SELECT ColaboradorID, TituloID, ColaboradorAdmissaoRescisaoID, SalarioBase, TotalVencimento, "
                                 "TotalDesconto, SalarioLiquido, BaseFGTS, BaseINSS, FGTS, BaseIRRF, FaixaIRRF, :N, :H, TRUE, FALSE "
                                 "FROM FolhaPagamento WHERE Referencia = :R ORDER BY FolhaPagamentoID"), p);
        // A copied line finds its new header through the employee and the new month, so the
        // headers must already be in. This relies on one record per employee in each month: with
        // two, every line would be joined to both new headers and stored twice.
        c.execute(QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, ") + lista(kLinha, std::size(kLinha)) +
                      QStringLiteral(") SELECT n.FolhaPagamentoID, ") + lista(kLinha, std::size(kLinha), QStringLiteral("d.")) +
                      QStringLiteral(" FROM FolhaPagamentoDetalhe d JOIN FolhaPagamento f ON f.FolhaPagamentoID = d.FolhaPagamentoID "
                                     "JOIN FolhaPagamento n ON n.ColaboradorID = f.ColaboradorID AND n.Referencia = :N "
                                     "WHERE f.Referencia = :R ORDER BY d.FolhaPagamentoDetalheID"),
                  {{QStringLiteral("N"), outra}, {QStringLiteral("R"), referencia}});
        tx.commit();
    }
    const double base2 = b2.seconds();
    apaga(outra);
    resultado(qPrintable(QStringLiteral("Payroll next-month copy via window, %1 employees").arg(n)), engine, copiar, base2,
              "printed", true);

    // 3. The closing window first shown: month list and the month's employees.
    Stopwatch b3;  // baseline: reading the same employee rows once
    {
        SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo FROM Colaborador c "
                                      "LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE c.EmpresaID = :E ORDER BY c.Nome"));
        q.bind("E", e);
        q.open();
    }
    const double base3 = b3.seconds();
    // The time was taken in part 2, when the window was opened there; only the baseline is
    // measured at this point.
    resultado(qPrintable(QStringLiteral("Payroll closing lists first shown, %1 employees").arg(n)), engine, fechamento, base3,
              "<=0.5 s", fechamento <= 0.5);

    // 4. Every payslip of the month to PDF, in a process of its own, so its
    //    peak memory is that of the payslips alone.
    c.forceClose();
    // The child writes straight to the same output, so text still in this process's buffer has to
    // go out first or it would appear after the child's.
    std::fflush(stdout);
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    // The program starts itself again. After the switch come engine, database, company and month,
    // and holerites reads them by position as 0 to 3, so both ends have to change together.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--holerites"), motorTexto(engine), db.settings().database, QString::number(e),
                 referencia.toString(Qt::ISODate)});
    // -1 waits without a limit; the default of 30 seconds could give up on a large company.
    filho.waitForFinished(-1);
    // A crash or a non-zero exit is printed and the benchmark carries on.
    if (filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0)
        std::printf("  (payslips: the process failed, exit %d)\n", filho.exitCode());
}

// This process's own peak resident memory in MiB: after the fork and exec
// that start it, getrusage still counts the parent's size at the fork, the
// high-water mark of the process's own memory (VmHWM) does not.
double picoProprioMiB() {
    // Linux gives the value as text in kB. After the six characters of the label and the blanks
    // are dropped, the first word is the number: 307200 kB becomes 300 MiB. Where the file or its
    // line does not exist, the general measurement is used instead.
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return peakMemoryMiB();
}

// The payslips of the month read, laid out and written to PDF page by page
// (gravaHoleritesPdf), against the same records read and painted with
// QPainter; two runs each, taking turns. The peak memory is the process's
// own after the first streamed run, before the baseline holds every record.
int holerites(const QStringList& args) {
    const Engine engine = args.value(0) == QStringLiteral("pg") ? Engine::PostgreSQL : Engine::SQLite;
    // A new process shares no memory with the one that started it, so the schema is registered
    // again here, before the connection opens.
    registerAllSchema();
    data::ConnectionSettings ajustes(Engine::SQLite);
    // For SQLite the database argument is enough. For PostgreSQL it is combined with the server
    // from the environment, which the child inherits from the process that started it.
    if (engine == Engine::SQLite) ajustes.database = args.value(1);
    else ajustes = testdata::servidorPostgres(qEnvironmentVariable("TALVANE_BENCH_PG_SERVER"), args.value(1));
    SqlConnection c(QStringLiteral("holerites"));
    c.setSettings(ajustes);
    c.open();
    const int e = args.value(2).toInt();
    const QDate referencia = QDate::fromString(args.value(3), Qt::ISODate);
    QList<int> doMes;
    // Both ways of writing get this same list, sorted by key, so they print the same payslips in
    // the same order.
    for (qint64 f : testdata::chaves(c, QStringLiteral("SELECT FolhaPagamentoID FROM FolhaPagamento WHERE Referencia = :R ORDER BY FolhaPagamentoID"),
                                     {{QStringLiteral("R"), referencia}}))
        doMes << int(f);

    QTemporaryDir dir;
    std::vector<double> motor, base;
    int holerites = 0, paginasBase = 0;
    double pico = 0;
    // The second round reverses the order, so neither side keeps the advantage of running after
    // the other has warmed the database and the fonts.
    for (int k = 0; k < 2; ++k) {  // taking turns at going first
        auto viaMotor = [&] {
            Stopwatch t;
            holerites = payroll::gravaHoleritesPdf(c, e, doMes, QImage(), dir.filePath(QStringLiteral("holerites.pdf")));
            motor.push_back(t.seconds());
            // Read once, after the first streamed run. The high-water mark never goes down, so a
            // reading after the baseline would include the memory of all its loaded records.
            if (pico == 0) pico = picoProprioMiB();
        };
        auto viaQPainter = [&] {
            Stopwatch t;
            // Loading counts towards the baseline too, because gravaHoleritesPdf reads its own
            // records inside the time measured for it.
            const payroll::DadosHolerites d = payroll::carregaHolerites(c, e, doMes);
            paginasBase = holeritesQPainter(d, dir.filePath(QStringLiteral("base.pdf")));
            base.push_back(t.seconds());
        };
        // The first round has to start with viaMotor: the peak is taken at its end and must not
        // include the baseline.
        if (k == 0) { viaMotor(); viaQPainter(); } else { viaQPainter(); viaMotor(); }
    }
    // To look at the pages.
    talvane::test::guardaArquivo(dir.filePath(QStringLiteral("holerites.pdf")), QStringLiteral("holerites"));
    // QTemporaryDir deletes its folder when it is destroyed, so both PDFs are handed over before
    // this function returns.
    talvane::test::guardaArquivo(dir.filePath(QStringLiteral("base.pdf")), QStringLiteral("holerites-qpainter"));
    const double pdf = mediana(motor), pdfBase = mediana(base);
    std::printf("  (payslips: %d read, laid out and written page by page %.2f s [%.2f, %.2f], peak %.0f MiB; read and "
                "painted with QPainter %.2f s [%.2f, %.2f], %d pages)\n",
                holerites, pdf, motor[0], motor[1], pico, pdfBase, base[0], base[1], paginasBase);
    const QString nome = QStringLiteral("Payslips read+laid out+PDF, %1 payslips").arg(holerites);
    // The same time is reported twice because it has two targets: this line is judged by peak
    // memory, below 300 MiB, and the next by the time, at most 5 s, with -1 in the baseline's
    // place.
    benchResultado(nome, motorTexto(engine), pdf, pdfBase, QStringLiteral("peak<300 MiB"), pico < 300, pico);
    benchResultado(nome, motorTexto(engine), pdf, -1, QStringLiteral("<=5 s"), pdf <= 5, pico);
    c.forceClose();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is being constructed, so the variable must
    // be set before that; the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked before the arguments are read as numbers, since this is how the program calls itself
    // for the payslips. mid(2) drops the program's name and the switch, and the result becomes the
    // exit code the parent looks at.
    if (argc > 1 && QByteArray(argv[1]) == "--holerites") return holerites(app.arguments().mid(2));
    ui::ScriptedMessages mensagens;  // no box blocks the run
    // atoi gives 0 for text that is not a number, and the lower bound of 1 turns that into a
    // company of one employee, so later divisions by the sample size never meet zero.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int amostra = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    benchMotores([&](Engine e) { run(e, n, amostra); });
    return 0;
}
