#include "payroll/folha/holerite.h"
#include "payroll/pecas.h"

#include "core/utils/utils_dataset.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "core/utils/utils_date.h"

#include <QHash>

namespace talvane::payroll {

using data::SqlQuery;
using namespace talvane::report;


QString enderecoHolerite(const QString& rua, const QString& numero, const QString& bairro, const QString& cidade,
                         const QString& uf) {
    // Each part with its separator only when it is filled: an empty address
    // prints nothing, not ", nº , - -".
    const auto junta = [](const QString& a, const QString& separador, const QString& b) {
        return a.isEmpty() ? b : b.isEmpty() ? a : a + separador + b;
    };
    const QString n = numero.trimmed();
    const QString logradouro = junta(rua.trimmed(), QStringLiteral(", "), n.isEmpty() ? n : QStringLiteral("nº ") + n);
    const QString local = junta(cidade.trimmed(), QStringLiteral("-"), uf.trimmed());
    return junta(junta(logradouro, QStringLiteral(", "), bairro.trimmed()), QStringLiteral(" - "), local);
}

LeitorHolerites::LeitorHolerites(data::SqlConnection& c, int EmpresaID, QList<int> ids, int bloco)
    : c_(c), empresa_(EmpresaID), ids_(std::move(ids)), bloco_(std::max(1, bloco)) {}

void LeitorHolerites::reinicia() {
    lidoAte_ = 0;
    lidos_.clear();
    atual_ = 0;
    dados_.clear();
}

bool LeitorHolerites::proximo(Holerite& h) {
    while (atual_ >= lidos_.size()) {
        if (lidoAte_ >= ids_.size()) return false;
        leBloco();
    }
    h = std::move(lidos_[atual_++]);
    return true;
}

// The records of the next block of ids with their lines, in the order of the ids.
void LeitorHolerites::leBloco() {
    const QList<int> ids = ids_.mid(lidoAte_, bloco_);
    lidoAte_ += ids.size();
    lidos_.clear();
    atual_ = 0;
    QHash<int, size_t> posicao;
    std::vector<Holerite> lidos;
    const data::Dialect& dia = c_.dialect();
    const QString chaves = dia.keyList(ids);
    SqlQuery q(&c_, QStringLiteral(
        "SELECT f.FolhaPagamentoID, f.ColaboradorID, e.NomeFantasia, e.CNPJ, e.Endereco, e.Numero, e.Bairro, "
        "ci.Cidade, es.Sigla, c.Nome, c.DataNascimento, t.Titulo, f.Referencia, a.DataAdmissao, "
        "f.SalarioBase, f.TotalVencimento, f.TotalDesconto, f.SalarioLiquido, f.BaseFGTS, f.BaseINSS, f.BaseIRRF, "
        "f.FGTS, f.FaixaIRRF, f.Demissao, f.AvisoPrevio, f.MultaFGTS, f.FeriasProporcional, "
        "f.DecimoTerceiroProporcional, f.Multa, f.OutrosEncargos, f.Descricao "
        "FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
        "JOIN Empresa e ON e.EmpresaID = c.EmpresaID "
        "LEFT JOIN Cidade ci ON ci.CidadeID = e.CidadeID LEFT JOIN Estado es ON es.EstadoID = e.EstadoID "
        "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
        "LEFT JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorAdmissaoRescisaoID = f.ColaboradorAdmissaoRescisaoID "
        "WHERE c.EmpresaID = :EmpresaID AND f.Validado = TRUE AND ") +
        dia.inKeyList(QStringLiteral("f.FolhaPagamentoID"), QStringLiteral("IDs")));
    q.bind(QStringLiteral("EmpresaID"), empresa_).bind(QStringLiteral("IDs"), chaves);
    q.open();
    for (; !q.eof(); q.next()) {
        Holerite h;
        int i = 0;
        h.FolhaPagamentoID = q.value(i++).toInt();
        h.ColaboradorID = q.value(i++).toInt();
        h.NomeFantasia = q.value(i++).toString();
        h.CNPJ = q.value(i++).toString();
        const QString rua = q.value(i++).toString();
        const QString numero = q.value(i++).toString();
        const QString bairro = q.value(i++).toString();
        const QString cidade = q.value(i++).toString();
        const QString uf = q.value(i++).toString();
        h.Endereco = enderecoHolerite(rua, numero, bairro, cidade, uf);
        h.Nome = q.value(i++).toString();
        h.DataNascimento = q.value(i++).toDate();
        h.Titulo = q.value(i++).toString();
        h.Referencia = q.value(i++).toDate();
        h.DataAdmissao = q.value(i++).toDate();
        for (double* v : {&h.SalarioBase, &h.TotalVencimento, &h.TotalDesconto, &h.SalarioLiquido, &h.BaseFGTS,
                          &h.BaseINSS, &h.BaseIRRF, &h.FGTS, &h.FaixaIRRF})
            *v = numeroOuZero(q.value(i++));
        h.Demissao = q.value(i++).toBool();
        for (double* v : {&h.AvisoPrevio, &h.MultaFGTS, &h.FeriasProporcional, &h.DecimoTerceiroProporcional,
                          &h.Multa, &h.OutrosEncargos})
            *v = numeroOuZero(q.value(i++));
        h.Descricao = q.value(i++).toString();
        h.calcReferencia = h.Referencia.isValid()
                               ? NomeMes(h.Referencia.month()) + QStringLiteral("/") + QString::number(h.Referencia.year())
                               : QString();
        posicao.insert(h.FolhaPagamentoID, lidos.size());
        lidos.push_back(std::move(h));
    }
    SqlQuery ql(&c_, QStringLiteral("SELECT FolhaPagamentoID, Codigo, Descricao, ValorReferencia, Vencimento, Desconto "
                                   "FROM FolhaPagamentoDetalhe WHERE ") +
                        dia.inKeyList(QStringLiteral("FolhaPagamentoID"), QStringLiteral("IDs")) +
                        QStringLiteral(" ORDER BY FolhaPagamentoID, Codigo, FolhaPagamentoDetalheID"));
    ql.bind(QStringLiteral("IDs"), chaves);
    ql.open();
    for (; !ql.eof(); ql.next()) {
        auto pos = posicao.constFind(ql.value(0).toInt());
        if (pos == posicao.constEnd()) continue;
        LinhaFolha l;
        l.Codigo = ql.value(1).toInt();
        l.Descricao = ql.value(2).toString();
        l.ValorReferencia = numeroOuZero(ql.value(3));
        l.Vencimento = numeroOuZero(ql.value(4));
        l.Desconto = numeroOuZero(ql.value(5));
        lidos[*pos].linhas.push_back(std::move(l));
    }
    // In the order asked for, each record once.
    for (int id : ids) {
        auto pos = posicao.constFind(id);
        if (pos == posicao.constEnd() || dados_.contains(id)) continue;
        dados_.insert(id);
        lidos_.push_back(std::move(lidos[*pos]));
    }
}

void somaHolerite(SomasHolerite& s, const Holerite& h) {
    s.SalarioBase += h.SalarioBase;
    s.BaseINSS += h.BaseINSS;
    s.BaseFGTS += h.BaseFGTS;
    s.FGTS += h.FGTS;
    s.BaseIRRF += h.BaseIRRF;
    s.FaixaIRRF += h.FaixaIRRF;
    s.TotalVencimento += h.TotalVencimento;
    s.TotalDesconto += h.TotalDesconto;
    s.SalarioLiquido += h.SalarioLiquido;
    s.MultaFGTS += h.MultaFGTS;
    s.FeriasProporcional += h.FeriasProporcional;
    s.DecimoTerceiroProporcional += h.DecimoTerceiroProporcional;
    s.Multa += h.Multa;
    s.OutrosEncargos += h.OutrosEncargos;
    s.AvisoPrevio += h.AvisoPrevio;
    s.TotalDemissao +=
        h.AvisoPrevio + h.MultaFGTS + h.FeriasProporcional + h.DecimoTerceiroProporcional + h.Multa + h.OutrosEncargos;
}

DadosHolerites carregaHolerites(data::SqlConnection& c, int EmpresaID, const QList<int>& ids) {
    DadosHolerites d;
    LeitorHolerites leitor(c, EmpresaID, ids);
    for (Holerite h; leitor.proximo(h);) {
        somaHolerite(d.somas, h);
        d.registros.push_back(std::move(h));
    }
    return d;
}

QString consultaColaboradoresHolerite(bool demitidos) {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND EXISTS "
                          "(SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND "
                          "a.DataRescisao IS ") +
           (demitidos ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")) +
           QStringLiteral(") ORDER BY c.Nome COLLATE PTBR");
}

namespace {

const FontSpec kTitulo(QStringLiteral("Arial"), 12, true);
const FontSpec kRotulo(QStringLiteral("Arial"), 8, true);
const FontSpec kTexto(QStringLiteral("Arial"), 9);
const FontSpec kNegrito(QStringLiteral("Arial"), 9, true);
const QColor kFundo(225, 225, 225);

QString dinheiro(double v) { return fmt::number(v, 2); }

// The texts of a page, drawn font by font when the page is complete (ten
// thousand payslips make the font changes count); rules and boxes go to the
// writer at once.
class Pagina {
public:
    explicit Pagina(ReportWriter& w) : w_(w) {}
    ReportWriter& w() { return w_; }
    void texto(const FontSpec& f, const QString& t, double x, double y, Align a = Align::Left) {
        textos_.push_back({&f, t, x, y, a});
    }
    // A labelled value in a box; a value wider than the box goes on in
    // further lines and the box grows (to at least `altura`). Returns the
    // box's height.
    double campo(double x, double y, double largura, const QString& rotulo, const QString& valor, Align a = Align::Left,
                 double altura = 0) {
        const QStringList linhas = w_.wrapText(valor, largura - 0.2, kNegrito);
        altura = std::max(altura, alturaCampo(largura, valor));
        w_.rectangle(QRectF(x, y, largura, altura), 0.01);
        texto(kRotulo, rotulo, x + 0.1, y + 0.32);
        for (int i = 0; i < linhas.size(); ++i) {
            if (a == Align::Right) texto(kNegrito, linhas[i], x + largura - 0.1, y + 0.78 + i * kEntreLinhas, Align::Right);
            else texto(kNegrito, linhas[i], x + 0.1, y + 0.78 + i * kEntreLinhas);
        }
        return altura;
    }
    double alturaCampo(double largura, const QString& valor) const {
        return 0.95 + kEntreLinhas * double(std::max<qsizetype>(1, w_.wrapText(valor, largura - 0.2, kNegrito).size()) - 1);
    }
    static constexpr double kEntreLinhas = 0.4;
    void desenha() {
        for (const FontSpec* f : {&kTitulo, &kNegrito, &kRotulo, &kTexto}) {
            bool posta = false;
            for (const Texto& t : textos_) {
                if (t.fonte != f) continue;
                if (!posta) w_.setFont(*f);
                posta = true;
                w_.printAt(t.texto, t.x, t.y, t.alinhamento);
            }
        }
        textos_.clear();
    }

private:
    struct Texto {
        const FontSpec* fonte;
        QString texto;
        double x, y;
        Align alinhamento;
    };
    ReportWriter& w_;
    std::vector<Texto> textos_;
};

double cabecalho(Pagina& p, const Holerite& h, const QImage& logo) {
    const double x0 = 1.0, x1 = 20.0;
    double y = 1.0;
    if (!logo.isNull()) p.w().picture(QRectF(x0, y, 4.0, 1.6), logo, true);
    // The company's block, between the logo and the document's title: its
    // name in the title's font, smaller (down to 9 pt) when it is long, then
    // wrapped; the CNPJ and the address wrapped below it.
    const double xe = 5.3, larguraEmpresa = 6.9;
    const FontSpec& tituloEmpresa = p.w().textWidth(h.NomeFantasia, kTitulo) <= larguraEmpresa ? kTitulo : kNegrito;
    double ye = y + 0.5;
    for (const QString& l : p.w().wrapText(h.NomeFantasia, larguraEmpresa, tituloEmpresa)) {
        p.texto(tituloEmpresa, l, xe, ye);
        ye += 0.45;
    }
    ye += 0.05;
    const QString identificacao = QStringLiteral("CNPJ: ") + h.CNPJ +
                                  (h.Endereco.isEmpty() ? QString() : QLatin1Char('\n') + h.Endereco);
    for (const QString& l : p.w().wrapText(identificacao, larguraEmpresa, kTexto)) {
        p.texto(kTexto, l, xe, ye);
        ye += 0.42;
    }
    p.texto(kNegrito, QStringLiteral("DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO"), x1, y + 0.5, Align::Right);
    p.texto(kNegrito, h.calcReferencia, x1, y + 1.0, Align::Right);
    y = std::max(y + 1.9, ye - 0.2);
    p.w().hLine(x0, x1, y, 0.02);
    y += 0.15;
    const double altura = std::max(p.alturaCampo(8.0, h.Nome), p.alturaCampo(5.5, h.Titulo));
    p.campo(x0, y, 8.0, QStringLiteral("Colaborador"), h.Nome, Align::Left, altura);
    p.campo(9.0, y, 5.5, QStringLiteral("Cargo"), h.Titulo, Align::Left, altura);
    p.campo(14.5, y, 2.5, QStringLiteral("Admissão"), fmt::date(h.DataAdmissao), Align::Left, altura);
    p.campo(17.0, y, 3.0, QStringLiteral("Referência"), h.calcReferencia, Align::Left, altura);
    return y + altura + 0.2;
}

double linhas(Pagina& p, const Holerite& h, double y) {
    const double x0 = 1.0, x1 = 20.0;
    p.w().rectangle(QRectF(x0, y, x1 - x0, 0.6), 0.01, Qt::black, kFundo);
    p.texto(kRotulo, QStringLiteral("Código"), x0 + 0.1, y + 0.42);
    p.texto(kRotulo, QStringLiteral("Descrição"), 2.6, y + 0.42);
    p.texto(kRotulo, QStringLiteral("Referência"), 13.2, y + 0.42, Align::Right);
    p.texto(kRotulo, QStringLiteral("Vencimentos"), 16.5, y + 0.42, Align::Right);
    p.texto(kRotulo, QStringLiteral("Descontos"), 19.9, y + 0.42, Align::Right);
    y += 0.6;
    const double topo = y;
    for (const LinhaFolha& l : h.linhas) {
        y += 0.48;
        p.texto(kTexto, QString::number(l.Codigo), x0 + 0.1, y);
        // The description wraps in its column, left of the largest reference.
        const QStringList descricao = p.w().wrapText(l.Descricao, 8.6, kTexto);
        for (int i = 0; i < descricao.size(); ++i) p.texto(kTexto, descricao[i], 2.6, y + i * 0.4);
        const double referencia = referenciaExibida(l.Codigo, l.Descricao, l.ValorReferencia);
        p.texto(kTexto, fmt::number(referencia, referencia < 1 && referencia != 0 ? 4 : 2), 13.2, y, Align::Right);
        if (l.Vencimento != 0) p.texto(kTexto, dinheiro(l.Vencimento), 16.5, y, Align::Right);
        if (l.Desconto != 0) p.texto(kTexto, dinheiro(l.Desconto), 19.9, y, Align::Right);
        y += 0.4 * double(std::max<qsizetype>(1, descricao.size()) - 1);
    }
    y = std::max(y + 0.3, topo + 6.0);
    p.w().rectangle(QRectF(x0, topo, x1 - x0, y - topo), 0.01);
    return y;
}

double rodape(Pagina& p, const Holerite& h, double y) {
    p.campo(10.0, y, 3.3, QStringLiteral("Total Vencimentos"), dinheiro(h.TotalVencimento), Align::Right);
    p.campo(13.3, y, 3.3, QStringLiteral("Total Descontos"), dinheiro(h.TotalDesconto), Align::Right);
    p.campo(16.6, y, 3.4, QStringLiteral("Valor Líquido"), dinheiro(h.SalarioLiquido), Align::Right);
    y += 1.05;
    const double l = 19.0 / 6;
    p.campo(1.0, y, l, QStringLiteral("Salário Base"), dinheiro(h.SalarioBase), Align::Right);
    p.campo(1.0 + l, y, l, QStringLiteral("Sal. Contr. INSS"), dinheiro(h.BaseINSS), Align::Right);
    p.campo(1.0 + 2 * l, y, l, QStringLiteral("Base Calc. FGTS"), dinheiro(h.BaseFGTS), Align::Right);
    p.campo(1.0 + 3 * l, y, l, QStringLiteral("FGTS do Mês"), dinheiro(h.FGTS), Align::Right);
    p.campo(1.0 + 4 * l, y, l, QStringLiteral("Base Calc. IRRF"), dinheiro(h.BaseIRRF), Align::Right);
    p.campo(1.0 + 5 * l, y, l, QStringLiteral("Faixa IRRF"), fmt::number(h.FaixaIRRF, 2), Align::Right);
    y += 1.05;
    if (h.Demissao) {
        p.texto(kNegrito, QStringLiteral("Custos da Rescisão"), 1.0, y + 0.4);
        y += 0.55;
        p.campo(1.0, y, l, QStringLiteral("Aviso Prévio"), dinheiro(h.AvisoPrevio), Align::Right);
        p.campo(1.0 + l, y, l, QStringLiteral("Multa FGTS"), dinheiro(h.MultaFGTS), Align::Right);
        p.campo(1.0 + 2 * l, y, l, QStringLiteral("Férias Proporcional"), dinheiro(h.FeriasProporcional), Align::Right);
        p.campo(1.0 + 3 * l, y, l, QStringLiteral("13º Proporcional"), dinheiro(h.DecimoTerceiroProporcional), Align::Right);
        p.campo(1.0 + 4 * l, y, l, QStringLiteral("Multa"), dinheiro(h.Multa), Align::Right);
        p.campo(1.0 + 5 * l, y, l, QStringLiteral("Outros Encargos"), dinheiro(h.OutrosEncargos), Align::Right);
        y += 1.05;
        if (!h.Descricao.trimmed().isEmpty()) {
            for (const QString& linha : p.w().wrapText(h.Descricao.trimmed(), 18.8, kTexto)) {
                y += 0.42;
                p.texto(kTexto, linha, 1.1, y);
            }
            y += 0.3;
        }
    }
    return y;
}

void somas(Pagina& p, const SomasHolerite& s, int registros, double y) {
    if (y + 6.5 > p.w().sectionBottom()) {
        p.desenha();
        p.w().newPage();
        y = 1.0;
    }
    y += 0.4;
    p.texto(kNegrito, QStringLiteral("Soma dos holerites impressos (%1)").arg(registros), 1.0, y + 0.4);
    y += 0.6;
    const double l = 19.0 / 6;
    const struct {
        const char* rotulo;
        double valor;
    } itens[] = {{"Salário Base", s.SalarioBase},
                 {"Total Vencimentos", s.TotalVencimento},
                 {"Total Descontos", s.TotalDesconto},
                 {"Valor Líquido", s.SalarioLiquido},
                 {"Sal. Contr. INSS", s.BaseINSS},
                 {"Base Calc. FGTS", s.BaseFGTS},
                 {"FGTS do Mês", s.FGTS},
                 {"Base Calc. IRRF", s.BaseIRRF},
                 {"Faixa IRRF", s.FaixaIRRF},
                 {"Aviso Prévio", s.AvisoPrevio},
                 {"Multa FGTS", s.MultaFGTS},
                 {"Férias Proporcional", s.FeriasProporcional},
                 {"13º Proporcional", s.DecimoTerceiroProporcional},
                 {"Multa", s.Multa},
                 {"Outros Encargos", s.OutrosEncargos},
                 {"Total Rescisão", s.TotalDemissao}};
    int i = 0;
    for (const auto& it : itens) {
        p.campo(1.0 + (i % 6) * l, y + (i / 6) * 1.05, l, QString::fromUtf8(it.rotulo), dinheiro(it.valor), Align::Right);
        ++i;
    }
}

} // namespace

namespace {

void numeraPaginas(ReportWriter& w) {
    w.onPageFooter = [](ReportWriter& r) {
        r.setFont(kTexto);
        r.printAt(QStringLiteral("Página %1").arg(r.currentPage()), r.sectionRight(), r.sectionBottom(), Align::Right);
    };
}

// The payslips of the records `proximo` gives (nullptr after the last), each
// from a new page, then the sums: `somasDadas`, or those of the records laid
// out.
void holerites(ReportWriter& r, const std::function<const Holerite*()>& proximo, const QImage& logo,
               const SomasHolerite* somasDadas) {
    Pagina p(r);
    SomasHolerite somasLidas;
    double y = 0;
    int n = 0;
    for (const Holerite* h = proximo(); h; h = proximo()) {
        if (n > 0) {
            p.desenha();
            r.newPage();
        }
        ++n;
        if (!somasDadas) somaHolerite(somasLidas, *h);
        y = cabecalho(p, *h, logo);
        y = linhas(p, *h, y);
        y = rodape(p, *h, y);
    }
    somas(p, somasDadas ? *somasDadas : somasLidas, n, y);
    p.desenha();
}

} // namespace

Document relatorioHolerite(const DadosHolerites& dados, const QImage& logo) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Holerite"));
    numeraPaginas(w);
    w.generate([&](ReportWriter& r) {
        size_t i = 0;
        holerites(r, [&]() -> const Holerite* { return i < dados.registros.size() ? &dados.registros[i++] : nullptr; },
                  logo, &dados.somas);
    });
    return w.takeDocument();
}

int gravaHoleritesPdf(data::SqlConnection& c, int EmpresaID, const QList<int>& ids, const QImage& logo,
                      const QString& arquivo) {
    LeitorHolerites leitor(c, EmpresaID, ids);
    Holerite h;
    if (!leitor.proximo(h)) return 0;
    int n = 0;
    ReportWriter w;
    numeraPaginas(w);
    QString erro;
    const bool gravou = report::writePdf(
        w,
        [&](ReportWriter& r) {
            leitor.reinicia();
            n = 0;
            holerites(r, [&]() -> const Holerite* { return leitor.proximo(h) ? (++n, &h) : nullptr; }, logo, nullptr);
        },
        arquivo, &erro, QStringLiteral("Holerite"));
    if (!gravou) throw data::DatabaseError(erro);
    return n;
}

data::ClientDataSet* criaColaboradoresHolerite(QObject* dono, const Sessao& s) {
    data::ClientDataSet* ds = CriaDataSet(dono, QStringLiteral("cdsColaborador"), QString(), s.conexao);
    ds->setReadOnly(true);
    return ds;
}

} // namespace talvane::payroll
