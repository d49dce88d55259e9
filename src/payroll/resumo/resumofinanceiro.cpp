/*
 * Collects the pay summary of one employee and lays it out as a printable document. The loader
 * first confirms that the person belongs to the company, then reads the open employment row, the
 * benefits, the adjustments of that row and, on request, the occurrences, and finally takes the
 * totals from the benefit module. Amounts are stored as finished texts, so the report only
 * arranges them. A failure while computing a benefit, an adjustment or the totals is shown, noted
 * in the result's error list and does not stop the rest. The conversion of variable-benefit texts
 * to numbers is shared with the team summary.
 */
#include "payroll/resumo/resumofinanceiro.h"

#include "payroll/folha/consultasFolha.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_dataset.h"
#include "payroll/beneficio/udmBeneficio.h"

#include <QSet>

namespace talvane::payroll {

using data::SqlQuery;
using namespace talvane::report;

namespace {

const QString kMascara = QStringLiteral("###,##0.00");

// Turns the stored reason code into its label. An unknown or empty code gives an empty string,
// which leaves the report's cell blank.
QString motivo(const QString& m) {
    if (m == QLatin1String("D")) return QStringLiteral("Dissídio");
    if (m == QLatin1String("M")) return QStringLiteral("Meritismo");
    if (m == QLatin1String("O")) return QStringLiteral("Outros");
    return QString();
}

// Returns an empty string for any other code; the report relies on that to leave out the arrow
// between two unknown types.
QString nomeTipoSalario(const QString& t) {
    if (t == QLatin1String("H")) return QStringLiteral("Horista");
    if (t == QLatin1String("M")) return QStringLiteral("Mensalista");
    return QString();
}

// The text begins with a blank because it is appended directly after the quoted position name. A
// null id or one below 1 counts as no career plan.
QString nivel(const QVariant& id, const QVariant& titulo) {
    if (id.isNull() || id.toInt() < 1) return QStringLiteral(" (Sem Plano de Carreira)");
    return QStringLiteral(" (") + titulo.toString() + QStringLiteral(")");
}

// The benefits that have month rows in the module's variable-benefit cache.
QSet<int> beneficiosVariaveis(TdmBeneficio& b) {
    // A set, because a benefit can have one row for each of several months. The month is not
    // checked here; the caller asks for the month's values separately.
    QSet<int> ids;
    const int col = IndiceCampo(b.cdsBV, "BeneficioID");
    ParaCadaLinhaSemFiltro(b.cdsBV, [&](int r) { ids.insert(b.cdsBV->valueAt(r, col).toInt()); });
    return ids;
}

} // namespace

// Accepts a decimal comma or a decimal point: " 12,50 " gives 12.5. Empty or unreadable text gives
// 0. The text must carry no thousands separator, since a number with two points does not parse and
// also ends up as 0.
double valorVariavel(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString textoAlteracaoCargo(const QString& tituloDe, const QString& nivelDe, const QString& tituloPara,
                            const QString& nivelPara, bool mudouCargo) {
    if (!mudouCargo) return QStringLiteral("Sem Alteração de Cargo");
    // The carriage return separates the old position from the new one, and the report splits the
    // text at it. A result looks like "Cargo alterado De: 'Analista' (Pleno)", then the return,
    // then "Para: 'Gerente' (Sem Plano de Carreira)".
    return QStringLiteral("Cargo alterado De: '") + tituloDe + QStringLiteral("'") + nivelDe + QStringLiteral("\r") +
           QStringLiteral("Para: '") + tituloPara + QStringLiteral("'") + nivelPara;
}

// Fills the result step by step, each query in its own block. The steps depend on each other: the
// person is checked first, and the adjustments need the id of the employment row found before
// them.
ResumoFinanceiro carregaResumoFinanceiro(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                         int ColaboradorID, bool Ocorrencias, int Ordem, const QDate& hoje) {
    ResumoFinanceiro r;
    r.ColaboradorID = ColaboradorID;
    {
        SqlQuery q(&c, QStringLiteral("SELECT c.Nome, t.Titulo FROM Colaborador c "
                                      "LEFT JOIN Titulo t ON t.TituloID = c.TituloID AND t.EmpresaID = c.EmpresaID "
                                      "WHERE c.ColaboradorID = :C AND c.EmpresaID = :E"));
        q.bind(QStringLiteral("C"), ColaboradorID).bind(QStringLiteral("E"), EmpresaID);
        q.open();
        // For an unknown person or one of another company the result goes back with encontrado not
        // set. Later queries filter by the person's id alone, so this is the step that ties them
        // to the company.
        if (q.eof()) return r;
        r.encontrado = true;
        r.Nome = q.value(0).toString();
        r.Titulo = q.value(1).toString();
    }
    {
        // Takes the open row with the lowest id when there are several. Without an open row the
        // id, date and salary keep their defaults, and the adjustments are skipped further down.
        SqlQuery q(&c, QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID, DataAdmissao, Salario FROM ColaboradorAdmissaoRescisao "
                                      "WHERE ColaboradorID = :C AND DataRescisao IS NULL ORDER BY ColaboradorAdmissaoRescisaoID"));
        q.bind(QStringLiteral("C"), ColaboradorID);
        q.open();
        if (!q.eof()) {
            r.ColaboradorAdmissaoRescisaoID = q.value(0).toInt();
            r.DataAdmissao = q.value(1).toDate();
            r.Salario = q.value(2).toDouble();
        }
    }
    // Benefits with their derived texts.
    const QSet<int> variaveis = beneficiosVariaveis(beneficio);
    {
        SqlQuery q(&c, QStringLiteral("SELECT cb.ColaboradorBeneficioID, cb.BeneficioID, b.Nome, cb.TipoValor, cb.AgregarSalario "
                                      "FROM ColaboradorBeneficio cb JOIN Beneficio b ON b.BeneficioID = cb.BeneficioID "
                                      "WHERE cb.ColaboradorID = :C ORDER BY cb.ColaboradorBeneficioID"));
        q.bind(QStringLiteral("C"), ColaboradorID);
        q.open();
        for (; !q.eof(); q.next()) {
            BeneficioResumo b;
            b.ColaboradorBeneficioID = q.value(0).toInt();
            b.BeneficioID = q.value(1).toInt();
            b.Nome = q.value(2).toString();
            b.TipoValor = q.value(3).toString();
            b.AgregarSalario = q.value(4).toBool();
            // The try covers a single row: if a calculation throws, the benefit is still added
            // below with the texts filled so far, and the loop goes on with the next one.
            try {
                b.calcVariavel = variaveis.contains(b.BeneficioID);
                if (b.calcVariavel) {
                    // A month without a row answers "0", which is not empty:
                    // such a benefit shows a cost of "R$ 0,00".
                    if (!beneficio.retornaCalcBeneficioVariavel(hoje.month(), hoje.year(), 1, b.BeneficioID).isEmpty()) {
                        // The third argument selects the value asked for: 1 is tested above for
                        // being empty, 2 is used as the company's cost and 4 as the deduction.
                        // Both amounts arrive as text and pass through valorVariavel.
                        b.calcCustoEmpresa = QStringLiteral("R$ ") + fmt::formatFloat(kMascara,
                            valorVariavel(beneficio.retornaCalcBeneficioVariavel(hoje.month(), hoje.year(), 2, b.BeneficioID)));
                        // The month's amount is handed over together with the row id, because the
                        // module builds the descriptive text from both.
                        b.calcValorDescontado = beneficio.retornaDescontoSalario_Descricao(
                            b.ColaboradorBeneficioID,
                            valorVariavel(beneficio.retornaCalcBeneficioVariavel(hoje.month(), hoje.year(), 4, b.BeneficioID)));
                    } else {
                        b.calcCustoEmpresa = QStringLiteral("0");
                        b.calcValorDescontado = QStringLiteral("0");
                    }
                } else {
                    b.calcCustoEmpresa = QStringLiteral("R$ ") +
                                         fmt::formatFloat(kMascara, beneficio.retornaCustoEmpresa(b.ColaboradorBeneficioID));
                    // Same text as for a variable benefit, but the amount comes from the row's own
                    // terms instead of the month's figures.
                    b.calcValorDescontado = beneficio.retornaDescontoSalario_Descricao(
                        b.ColaboradorBeneficioID, beneficio.retornaDescontoSalario(b.ColaboradorBeneficioID));
                }
            } catch (const std::exception& e) {
                // The prefix tells which step failed. The message is shown at once and also kept
                // in the result for the caller.
                const QString t = QStringLiteral("cdsCBCalcFields ") + ui::errorText(e);
                r.erros << t;
                ui::showError(t);
            }
            r.beneficios.push_back(std::move(b));
        }
    }
    // Adjustments of the first current employment row, newest first.
    if (r.ColaboradorAdmissaoRescisaoID > 0) {
        // Position and career-plan level are each joined twice, once for the old and once for the
        // new value. They are left joins so that an adjustment without a position change is still
        // returned. Adjustments on the same date come with the highest id first.
        SqlQuery q(&c, QStringLiteral(
            "SELECT r.DataReajuste, r.Motivo, r.TipoAnterior, r.TipoPosterior, r.PorcentReajuste, r.SalarioAnterior, "
            "r.SalarioPosterior, r.TituloIDDe, r.TituloIDPara, r.TituloPlanoCarreiraIDDe, r.TituloPlanoCarreiraIDPara, "
            "td.Titulo, tp.Titulo, pd.Titulo, pp.Titulo, r.Obs FROM ColaboradorReajuste r "
            "LEFT JOIN Titulo td ON td.TituloID = r.TituloIDDe AND td.EmpresaID = :E "
            "LEFT JOIN Titulo tp ON tp.TituloID = r.TituloIDPara AND tp.EmpresaID = :E "
            "LEFT JOIN TituloPlanoCarreira pd ON pd.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDDe "
            "LEFT JOIN TituloPlanoCarreira pp ON pp.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDPara "
            "WHERE r.ColaboradorID = :C AND r.ColaboradorAdmissaoRescisaoID = :A "
            "ORDER BY r.DataReajuste DESC, r.ColaboradorReajusteID DESC"));
        // :E stands twice in the statement and is bound once by name.
        q.bind(QStringLiteral("C"), ColaboradorID).bind(QStringLiteral("A"), r.ColaboradorAdmissaoRescisaoID)
            .bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            ReajusteResumo a;
            try {
                a.DataReajuste = q.value(0).toDate();
                a.calcMotivo = motivo(q.value(1).toString());
                a.calcTipoAnterior = nomeTipoSalario(q.value(2).toString());
                a.calcTipoPosterior = nomeTipoSalario(q.value(3).toString());
                a.calcPercentReajuste = fmt::formatFloat(QStringLiteral("###.00"), q.value(4).toDouble());
                a.calcSalarioAnterior = QStringLiteral("R$ ") + fmt::formatFloat(kMascara, q.value(5).toDouble());
                a.calcSalarioPosterior = QStringLiteral("R$ ") + fmt::formatFloat(kMascara, q.value(6).toDouble());
                const QVariant de = q.value(7), para = q.value(8);
                // A change of position needs both ids present and at least 1. If either is
                // missing, the text is "Sem Alteração de Cargo", whatever the level columns hold.
                const bool mudou = !de.isNull() && !para.isNull() && de.toInt() >= 1 && para.toInt() >= 1;
                // The columns are read by position: 11 and 12 are the old and new position names,
                // 9 with 13 the old level and 10 with 14 the new one. Adding a column in the
                // middle of the SELECT shifts these numbers.
                a.calcCargo = textoAlteracaoCargo(q.value(11).toString(), nivel(q.value(9), q.value(13)),
                                                  q.value(12).toString(), nivel(q.value(10), q.value(14)), mudou);
                a.Obs = q.value(15).toString();
            } catch (const std::exception& e) {
                const QString t = QStringLiteral("cdsCRCalcFields ") + ui::errorText(e);
                r.erros << t;
                ui::showError(t);
            }
            r.reajustes.push_back(std::move(a));
        }
    }
    // Kept in the result so that the report can tell "not requested" from "requested but none
    // found".
    r.comOcorrencias = Ocorrencias;
    if (Ocorrencias) {
        // Ordem 1 lists the newest first and any other value the oldest first. The direction is
        // one of two fixed words added to the statement, as a sort direction cannot be a bound
        // parameter. The id orders occurrences of the same date.
        SqlQuery q(&c, QStringLiteral(
            "SELECT o.DataOcorrencia, t.Tipo, u.Nome, o.Ocorrencia FROM ColaboradorOcorrencia o "
            "JOIN ColaboradorOcorrenciaTipo t ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
            "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID WHERE o.ColaboradorID = :C ORDER BY o.DataOcorrencia ") +
            (Ordem == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(", o.ColaboradorOcorrenciaID"));
        q.bind(QStringLiteral("C"), ColaboradorID);
        q.open();
        for (; !q.eof(); q.next())
            r.ocorrencias.push_back({q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    }
    try {
        // Has to run before DescColaborador is read, as it computes the totals for this person. If
        // it throws, the four total texts are not set and the rest of the summary is still
        // returned.
        beneficio.calculaBeneficiosColaborador(ColaboradorID);
        const DescontosBeneficios& d = *beneficio.DescColaborador;
        r.Agregado = QStringLiteral("+ R$ ") + fmt::formatFloat(kMascara, d.TotalAgregado);
        r.Desconto = QStringLiteral("- R$ ") + fmt::formatFloat(kMascara, d.TotalDesconto);
        r.Liquido = QStringLiteral("+ R$ ") + fmt::formatFloat(kMascara, d.SalarioLiquido);
        r.Bruto = QStringLiteral("+ R$ ") + fmt::formatFloat(kMascara, d.SalarioBruto);
    } catch (const std::exception& e) {
        const QString t = QStringLiteral("Calculo ") + ui::errorText(e);
        r.erros << t;
        ui::showError(t);
    }
    r.DiasUteis = beneficio.retornaMensagemAlertaTipoDiario();
    // The same amount without its plus sign, for the report's net salary. "+ R$ 2.500,00" becomes
    // " R$ 2.500,00"; the blank after the sign stays. If the calculation failed there is no plus
    // sign to find, and the test below skips the removal.
    r.Liquido2 = r.Liquido;
    const int mais = r.Liquido2.indexOf(QLatin1Char('+'));
    if (mais >= 0) r.Liquido2.remove(mais, 1);
    return r;
}

// Copies the summary into row sources, one per list, and binds the bands to their columns by name.
// The sources are locals, so the document is generated before they go out of scope.
Document relatorioResumoFinanceiro(const ResumoFinanceiro& r, const QImage& logo) {
    const FontSpec titulo(QStringLiteral("Arial"), 10, true), cab(QStringLiteral("Arial"), 8, true),
        txt(QStringLiteral("Arial"), 8);
    MemoryRowSource ben(QStringList{QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Agregar"),
                                    QStringLiteral("Custo"), QStringLiteral("Desconto")});
    for (const BeneficioResumo& b : r.beneficios)
        ben.addRow({b.Nome + (b.calcVariavel ? QStringLiteral(" (Variável)") : QString()), b.TipoValor,
                    b.AgregarSalario ? QStringLiteral("Sim") : QStringLiteral("Não"), b.calcCustoEmpresa,
                    b.calcValorDescontado});
    MemoryRowSource rea(QStringList{QStringLiteral("Data"), QStringLiteral("Motivo"), QStringLiteral("Tipo"),
                                    QStringLiteral("Percent"), QStringLiteral("De"), QStringLiteral("Para"),
                                    QStringLiteral("Cargo")});
    for (const ReajusteResumo& a : r.reajustes) {
        // Replaces the carriage return with a line feed, so the old and the new position print on
        // two lines. Text without a return passes through unchanged.
        const QStringList cargo = a.calcCargo.split(QLatin1Char('\r'));
        QString tipo = a.calcTipoAnterior;
        // Gives "Horista → Mensalista". When both types are empty the cell stays blank instead of
        // showing a lone arrow.
        if (!a.calcTipoPosterior.isEmpty() || !tipo.isEmpty()) tipo += QStringLiteral(" → ") + a.calcTipoPosterior;
        rea.addRow({fmt::date(a.DataReajuste), a.calcMotivo, tipo, a.calcPercentReajuste + QStringLiteral(" %"),
                    a.calcSalarioAnterior, a.calcSalarioPosterior, cargo.join(QLatin1Char('\n'))});
    }
    MemoryRowSource oco(QStringList{QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("Usuario"),
                                    QStringLiteral("Ocorrencia")});
    for (const OcorrenciaResumo& o : r.ocorrencias)
        oco.addRow({fmt::date(o.DataOcorrencia), o.Tipo, o.Usuario, o.Ocorrencia});

    BandedReport rep;
    rep.writer().setTitle(QStringLiteral("Resumo Financeiro do Colaborador"));
    rep.pageHeader.height = 3.6;
    rep.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Resumo Financeiro do Colaborador"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.95, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
    };
    rep.pageFooter.height = 2.8;
    rep.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };

    Band& t = rep.title;
    // A long name or position wraps; what follows moves down by the lines added.
    const auto linhasAMais = [&rep](const QString& texto, const FontSpec& f) {
        return rep.writer().metrics(f).lineSpacing * double(rep.writer().wrapText(texto, 18, f).size() - 1);
    };
    // yCargo moves only with the name, while mais adds the position's extra lines as well. With a
    // spacing of 0.4, a name of two lines and a position of one, yCargo is 1.0 and mais is 0.4, so
    // the band is 4.8 high and the admission date stands at 1.4.
    const double yCargo = 0.6 + linhasAMais(r.Nome, titulo);
    const double mais = yCargo - 0.6 + linhasAMais(QStringLiteral("Cargo: ") + r.Titulo, txt);
    t.height = 4.4 + mais;
    t.text(1.5, 0.1, r.Nome, titulo, Align::Left, 18).wrap = true;
    t.text(1.5, yCargo, QStringLiteral("Cargo: ") + r.Titulo, txt, Align::Left, 18).wrap = true;
    t.text(1.5, 1.0 + mais, QStringLiteral("Admissão: ") + fmt::date(r.DataAdmissao), txt);
    t.rectangle(QRectF(1.5, 1.5 + mais, 18, 2.2), 0.02, Qt::black, QColor(240, 240, 240));
    const std::pair<QString, QString> valores[] = {{QStringLiteral("Salário Bruto"), r.Bruto},
                                                   {QStringLiteral("Benefícios Agregados"), r.Agregado},
                                                   {QStringLiteral("Descontos"), r.Desconto},
                                                   {QStringLiteral("Salário Líquido"), r.Liquido2}};
    // Four columns 4.5 apart, at 1.8, 6.3, 10.8 and 15.3, each with its label above the amount.
    for (int i = 0; i < 4; ++i) {
        t.text(1.8 + i * 4.5, 1.7 + mais, valores[i].first, cab);
        t.text(1.8 + i * 4.5, 2.2 + mais, valores[i].second, titulo);
    }
    t.text(1.8, 3.05 + mais, r.DiasUteis, txt);

    ListBand& lb = rep.addList(&ben);
    // Keeps the heading on the page when there are no rows, so that the footer's "Nenhum
    // benefício." appears below it.
    lb.printWhenEmpty = true;
    lb.header.height = 1.2;
    lb.header.text(1.5, 0.1, QStringLiteral("Benefícios"), titulo);
    lb.header.rectangle(QRectF(1.5, 0.65, 18, 0.5), 0, Qt::black, QColor(225, 225, 225));
    // Describes a column of any of the three lists. campo must match a column name of the row
    // source; heading and value share x, and w is the width at which the value wraps.
    struct Col { const char* campo; const char* titulo; double x; double w; };
    // Headings two blanks apart at least, on paper and on screen.
    const Col cb[] = {{"Nome", "Benefício", 1.6, 5.2},
                      {"Tipo", "Tipo de Valor", 6.9, 2.1},
                      {"Agregar", "Agrega ao Salário", 9.1, 2.7},
                      {"Custo", "Custo Empresa", 11.9, 2.5},
                      {"Desconto", "Valor Descontado", 14.5, 4.9}};
    Band& db = lb.detail();
    db.height = 0.45;
    for (const Col& c : cb) {
        lb.header.text(c.x, 0.73, QString::fromUtf8(c.titulo), cab);
        db.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
    }
    lb.footer.height = 0.7;
    // The count is captured by value when the band is set up. The footer prints only for an empty
    // list.
    lb.footer.printWhen = [n = r.beneficios.size()](const BandContext&) { return n == 0; };
    lb.footer.text(1.6, 0.15, QStringLiteral("Nenhum benefício."), txt);

    ListBand& lr = rep.addList(&rea);
    lr.printWhenEmpty = true;
    lr.header.height = 1.4;
    lr.header.text(1.5, 0.3, QStringLiteral("Histórico de Reajustes Salariais"), titulo);
    lr.header.rectangle(QRectF(1.5, 0.85, 18, 0.5), 0, Qt::black, QColor(225, 225, 225));
    const Col cr[] = {{"Data", "Data", 1.6, 2.0},      {"Motivo", "Motivo", 3.7, 2.2},  {"Tipo", "Tipo", 6.0, 4.0},
                      {"Percent", "Reajuste", 10.1, 2.0}, {"De", "Salário Anterior", 12.2, 3.4}, {"Para", "Salário Posterior", 15.7, 3.6}};
    Band& dr = lr.detail();
    dr.height = 0.45;
    for (const Col& c : cr) {
        lr.header.text(c.x, 0.93, QString::fromUtf8(c.titulo), cab);
        dr.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
    }
    // The position's change, one or two lines, under the figures.
    Band& cargo = lr.addDetail();
    cargo.height = 0.85;
    cargo.field(1.6, 0.0, QStringLiteral("Cargo"), txt, Align::Left, 17.8).wrap = true;
    lr.footer.height = 0.7;
    lr.footer.printWhen = [n = r.reajustes.size()](const BandContext&) { return n == 0; };
    lr.footer.text(1.6, 0.15, QStringLiteral("Nenhum reajuste neste vínculo."), txt);

    // The section is left out if occurrences were not requested. If they were requested and none
    // exist, the heading prints alone, as this list has no footer text.
    if (r.comOcorrencias) {
        ListBand& lo = rep.addList(&oco);
        lo.printWhenEmpty = true;
        lo.header.height = 1.4;
        lo.header.text(1.5, 0.3, QStringLiteral("Histórico de Ocorrências"), titulo);
        lo.header.rectangle(QRectF(1.5, 0.85, 18, 0.5), 0, Qt::black, QColor(225, 225, 225));
        const Col co[] = {{"Data", "Data", 1.6, 2.0}, {"Tipo", "Tipo", 3.7, 3.6}, {"Usuario", "Usuário", 7.4, 3.6},
                          {"Ocorrencia", "Ocorrência", 11.1, 8.3}};
        Band& d = lo.detail();
        d.height = 0.45;
        for (const Col& c : co) {
            lo.header.text(c.x, 0.93, QString::fromUtf8(c.titulo), cab);
            d.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
        }
    }
    // All bands and row sources have to be in place by now; the finished document is taken out
    // only after this call.
    rep.generate();
    return rep.takeDocument();
}

// Creates the data set of employees to choose from, on the session's connection. It is made
// read-only before it is handed over, so callers can browse it but not edit its rows.
data::ClientDataSet* criaColaboradoresDoResumo(QObject* dono, const Sessao& s) {
    data::ClientDataSet* ds =
        CriaDataSet(dono, QStringLiteral("cdsColaborador"), consultas::colaboradoresDoResumo(), s.conexao);
    ds->setReadOnly(true);
    return ds;
}

} // namespace talvane::payroll
