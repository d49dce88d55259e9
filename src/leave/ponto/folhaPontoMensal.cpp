/*
 * Builds the texts of the agreed hours and rest days, lists the employees a sheet can be printed
 * for, and lays out the printed form. relatorioFolhaPontoMensal gets those texts ready-made in
 * DadosFolhaPonto; of the text functions it calls only formataCNPJ. One row source holds the
 * employees and drives the page bands, while a second is refilled with the days of the month for
 * each employee. Texts of variable length are measured before the bands are placed, so the rows
 * below them can move down.
 */
#include "leave/ponto/folhaPontoMensal.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/utils/utils_date.h"
#include "leave/ponto/consultasPonto.h"
#include "leave/ponto/folhaPontoMensal.h"

#include <QStringList>

#include <algorithm>

namespace talvane::leave {

using namespace talvane::report;

namespace {

// Monday first, in step with the indexes of SemanaHorarios and SemanaMarcas; the bytes are UTF-8,
// so they are read with fromUtf8.
const char* const kNomesDias[7] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                   "Sexta-Feira",   "Sábado",      "Domingo"};

const FontSpec kTitulo(QStringLiteral("Arial"), 14, true);
const FontSpec kRotulo(QStringLiteral("Arial"), 9, true);
const FontSpec kTextoFolha(QStringLiteral("Arial"), 9);
const FontSpec kPequenoFolha(QStringLiteral("Arial"), 8);

} // namespace

// textoHorarioTrabalho also uses this text as its grouping key, so whatever is added here can
// split days that now share a line.
QString textoHorarioDia(const HorarioSemana& h) {
    QString t = QStringLiteral("%1 às %2h").arg(h.inicio, h.fim);
    if (h.intervalo < 1) t += QStringLiteral(" sem intervalo");
    else t += QStringLiteral(" com %1 hora(s) de intervalo").arg(h.intervalo);
    return t;
}

QString textoHorarioTrabalho(const SemanaHorarios& semana) {
    QStringList linhas;
    bool agrupado[7] = {false, false, false, false, false, false, false};
    // Each ticked day not yet taken opens a line and pulls in the later days with the same text,
    // adjacent or not: Monday and Wednesday alike with a different Tuesday give "Segunda-Feira,
    // Quarta-Feira ..." and then "Terça-Feira ...".
    for (int i = 0; i < 7; ++i) {
        if (!semana[size_t(i)].marcado || agrupado[i]) continue;
        const QString texto = textoHorarioDia(semana[size_t(i)]);
        QString linha = QString::fromUtf8(kNomesDias[i]);
        agrupado[i] = true;
        for (int j = i + 1; j < 7; ++j) {
            if (!semana[size_t(j)].marcado || agrupado[j] || textoHorarioDia(semana[size_t(j)]) != texto) continue;
            linha += QStringLiteral(", ") + QString::fromUtf8(kNomesDias[j]);
            agrupado[j] = true;
        }
        linhas << linha + QStringLiteral(" ") + texto;
    }
    // The lines are parted by a carriage return, which the report turns into a line feed before
    // measuring and drawing.
    return linhas.join(QChar('\r'));
}

QString textoSabado(const HorarioSemana& sabado) {
    if (!sabado.marcado) return QString();
    QString t = QStringLiteral("%1 às %2h").arg(sabado.inicio, sabado.fim);
    if (sabado.intervalo < 1) t += QStringLiteral(" sem intervalo ");
    else t += QStringLiteral(" com %1 hora(s) de intervalo").arg(sabado.intervalo);
    return t;
}

QString textoDescanso(const SemanaMarcas& descanso) {
    QStringList dias;
    for (int i = 0; i < 7; ++i)
        if (descanso[size_t(i)]) dias << QString::fromUtf8(kNomesDias[i]);
    return dias.join(QStringLiteral(", "));
}

QString formataCNPJ(const QString& d) {
    // Only the length is tested, so a number already punctuated (18 characters) passes through
    // unchanged.
    if (d.size() != 14) return d;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

Document relatorioFolhaPontoMensal(const DadosFolhaPonto& dados, const std::vector<FolhaColaborador>& colaboradores) {
    // Rows are added in this column order, and the bands below ask for the columns by these names;
    // a renamed column has to change in both places.
    MemoryRowSource mestre({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("CTPS"),
                            QStringLiteral("DataAdmissao"), QStringLiteral("Titulo")});
    for (const FolhaColaborador& c : colaboradores)
        mestre.addRow({c.ColaboradorID, c.Nome, c.CTPS, c.DataAdmissao.isValid() ? QVariant(c.DataAdmissao) : QVariant(), c.Titulo});
    // The day lines come from `ano` and `mes`, while the heading prints `anoTexto`, so the caller
    // has to keep the two years equal. A month outside 1 to 12 makes this date invalid, with 0
    // days and so no day lines.
    const QDate inicio(dados.ano, dados.mes, 1);
    MemoryRowSource dias({QStringLiteral("ColaboradorID"), QStringLiteral("Dia"), QStringLiteral("Semana")});

    BandedReport r;
    r.writer().setTitle(QStringLiteral("Folha de Ponto Mensal"));
    r.page.marginTop = 1.0;
    r.page.marginBottom = 1.0;
    r.pageFooter.height = 0.5;
    // RazaoSocial, the signed-in company's name, goes in the footer; razaoSocial, the employer's
    // name as typed, goes in the box. They differ only in the case of one letter.
    r.pageFooter.text(1.2, 0.1, dados.RazaoSocial, kPequenoFolha);
    r.pageFooter.expression(19.8, 0.1, [](const BandContext& b) {
        return QStringLiteral("Página %1 / %2").arg(b.page()).arg(b.totalPages());
    }, kPequenoFolha, Align::Right);

    ListBand& lista = r.addList(&mestre);
    // The employer's box: a long name or address takes a smaller font (down
    // to 7 pt) and, still too long, more lines; the box grows by them.
    const auto ajustada = [&r](const QString& texto, double largura) {
        FontSpec f = kTextoFolha;
        while (f.pointSize > 7 && r.writer().textWidth(texto, f) > largura) f.pointSize -= 0.5;
        return f;
    };
    // The width 15.6 runs from x = 4.0 to 19.6, just inside the box edge at 19.8; measuring,
    // wrapping and drawing must all use the same width and the same reduced font.
    const FontSpec fonteEmpregador = ajustada(dados.razaoSocial, 15.6);
    const FontSpec fonteEndereco = ajustada(dados.endereco, 15.6);
    const auto linhasAMais = [&r](const QString& texto, const FontSpec& f) {
        return r.writer().metrics(f).lineSpacing * double(r.writer().wrapText(texto, 15.6, f).size() - 1);
    };
    // Kept apart from `mais` because the employer's extra lines push down the CNPJ and address
    // rows, while the box and the band grow by the extra lines of both texts.
    const double maisEmpregador = linhasAMais(dados.razaoSocial, fonteEmpregador);
    const double mais = maisEmpregador + linhasAMais(dados.endereco, fonteEndereco);
    Band& cab = lista.detail();
    cab.newPageBefore = true;
    cab.height = 3.2 + mais;
    cab.text(10.5, 0.0, QStringLiteral("FOLHA DE PONTO MENSAL"), kTitulo, Align::Center);
    cab.text(10.5, 0.7, QStringLiteral("%1 de %2").arg(NomeMes(dados.mes), dados.anoTexto), FontSpec(QStringLiteral("Arial"), 11, true),
             Align::Center);
    cab.rectangle(QRectF(1.2, 1.3, 18.6, 1.8 + mais));
    cab.text(1.4, 1.4, QStringLiteral("Empregador:"), kRotulo);
    cab.text(4.0, 1.4, dados.razaoSocial, fonteEmpregador, Align::Left, 15.6).wrap = true;
    cab.text(1.4, 1.95 + maisEmpregador, QStringLiteral("CNPJ:"), kRotulo);
    cab.text(4.0, 1.95 + maisEmpregador, formataCNPJ(dados.cnpj), kTextoFolha);
    cab.text(1.4, 2.5 + maisEmpregador, QStringLiteral("Endereço:"), kRotulo);
    cab.text(4.0, 2.5 + maisEmpregador, dados.endereco, fonteEndereco, Align::Left, 15.6).wrap = true;
    // The employee's box, in two bands that grow with a long name or
    // function; each draws its part of the box around what it holds.
    const auto lados = [](BandContext& b, bool topo, bool base) {
        // The height is read when the band is drawn, so the sides follow a band that grew with a
        // wrapped field. The first band draws the top edge and the second the bottom one, which
        // makes them one box only while they stay next to each other.
        ReportWriter& w = b.writer;
        w.line(1.2, b.top, 1.2, b.top + b.height);
        w.line(19.8, b.top, 19.8, b.top + b.height);
        if (topo) w.hLine(1.2, 19.8, b.top);
        if (base) w.hLine(1.2, 19.8, b.top + b.height);
    };
    Band& empregado = lista.addDetail();
    empregado.height = 0.55;
    empregado.text(1.4, 0.1, QStringLiteral("Empregado:"), kRotulo);
    empregado.field(4.0, 0.1, QStringLiteral("Nome"), kTextoFolha, Align::Left, 9.5).wrap = true;
    empregado.text(13.7, 0.1, QStringLiteral("CTPS:"), kRotulo);
    empregado.field(15.0, 0.1, QStringLiteral("CTPS"), kTextoFolha, Align::Left, 4.7).wrap = true;
    empregado.onDraw = [lados](BandContext& b) { lados(b, true, false); };
    Band& funcao = lista.addDetail();
    funcao.height = 0.75;
    funcao.text(1.4, 0.0, QStringLiteral("Função:"), kRotulo);
    funcao.field(4.0, 0.0, QStringLiteral("Titulo"), kTextoFolha, Align::Left, 9.5).wrap = true;
    funcao.text(13.7, 0.0, QStringLiteral("Admissão:"), kRotulo);
    funcao.field(15.6, 0.0, QStringLiteral("DataAdmissao"), kTextoFolha);
    funcao.onDraw = [lados](BandContext& b) { lados(b, false, true); };
    // The working hours take a line per group of days (up to seven) and the
    // Saturday text may wrap: the rows below them move down by what they
    // take beyond their usual room, and the band grows by as much.
    const QString horarioTexto = QString(dados.horarioTrabalho).replace(QChar('\r'), QChar('\n'));
    const FontMetrics mt = r.writer().metrics(kTextoFolha);
    // Gives the bottom of a text starting at `y`: one line spacing for each line after the first,
    // plus the height of one line. An empty text counts as one line, so its label keeps its room.
    const auto fimTexto = [&r, &mt](double y, const QString& texto) {
        const qsizetype linhas = texto.isEmpty() ? 1 : r.writer().wrapText(texto, 14.8, kTextoFolha).size();
        return y + double(linhas - 1) * mt.lineSpacing + mt.ascent + mt.descent;
    };
    // The usual rows are 2.1 and 2.65. If the working hours end at 2.3, Saturday moves to 2.45,
    // the rest days to at least 3.0 and the band height to 3.9 + 0.35 = 4.25, which keeps 1.25
    // below the rest-day row.
    const double ySabado = std::max(2.1, fimTexto(0.2, horarioTexto) + 0.15);
    const double yDescanso = std::max(ySabado + 0.55, fimTexto(ySabado, dados.sabado) + 0.15);
    Band& horarios = lista.addDetail();
    horarios.height = 3.9 + (yDescanso - 2.65);
    horarios.text(1.4, 0.2, QStringLiteral("Horário de trabalho:"), kRotulo);
    Element& horario = horarios.text(5.0, 0.2, horarioTexto, kTextoFolha, Align::Left, 14.8);
    horario.wrap = true;
    horarios.text(1.4, ySabado, QStringLiteral("Sábado:"), kRotulo);
    horarios.text(5.0, ySabado, dados.sabado, kTextoFolha, Align::Left, 14.8).wrap = true;
    horarios.text(1.4, yDescanso, QStringLiteral("Descanso semanal:"), kRotulo);
    horarios.text(5.0, yDescanso, dados.descanso, kTextoFolha, Align::Left, 14.8).wrap = true;

    // The day lines, with columns to be filled in by hand.
    struct Coluna { double x; double largura; const char* titulo; };
    // Each column starts where the one before it ends, from 1.2 to 19.8 like the boxes above;
    // header and day rows draw from this one table, so a changed width means moving every later x.
    static const Coluna colunas[] = {{1.2, 1.9, "Dia"},          {3.1, 2.0, "Entrada"},    {5.1, 2.0, "Saída"},
                                     {7.1, 2.0, "Entrada"},      {9.1, 2.0, "Saída"},      {11.1, 2.4, "Extra Entrada"},
                                     {13.5, 2.4, "Extra Saída"}, {15.9, 3.9, "Assinatura"}};
    // Runs for the employee row it is handed; without clearing first, the days of the employee
    // before would stay in the list.
    ListBand& filhos = lista.addChild(&dias, [&dias, inicio](const RowSource& m) {
        dias.clearRows();
        const int id = m.value(QStringLiteral("ColaboradorID")).toInt();
        // dayOfWeek counts from 1 for Monday, hence the - 1: in a month starting on a Wednesday,
        // day 1 gives index 2, "Qua".
        for (int d = 1; d <= inicio.daysInMonth(); ++d)
            dias.addRow({id, d, QString::fromUtf8(kSiglasDias[inicio.addDays(d - 1).dayOfWeek() - 1])});
    });
    filhos.header.height = 0.6;
    for (const Coluna& c : colunas) {
        filhos.header.rectangle(QRectF(c.x, 0, c.largura, 0.6), ReportWriter::kDefaultLineWidth, Qt::black, QColor(225, 225, 225));
        filhos.header.text(c.x + c.largura / 2, 0.12, QString::fromUtf8(c.titulo), kRotulo, Align::Center);
    }
    Band& dia = filhos.detail();
    // Thirty-one rows take 15.5; with the other bands at their usual heights an employee needs 3.2
    // + 0.55 + 0.75 + 3.9 + 0.6 + 15.5 + 2.2 = 26.7, so extra height in a band uses up what the
    // page has left.
    dia.height = 0.5;
    for (const Coluna& c : colunas) dia.rectangle(QRectF(c.x, 0, c.largura, 0.5));
    dia.expression(1.3, 0.08, [](const BandContext& b) {
        return QStringLiteral("%1 %2").arg(b.value(QStringLiteral("Dia")).toInt(), 2, 10, QChar('0')).arg(b.text(QStringLiteral("Semana")));
    }, kTextoFolha);
    filhos.footer.height = 2.2;
    filhos.footer.line(1.5, 1.6, 9.5, 1.6);
    filhos.footer.text(5.5, 1.7, QStringLiteral("Assinatura do Empregado"), kPequenoFolha, Align::Center);
    filhos.footer.line(11.5, 1.6, 19.5, 1.6);
    filhos.footer.text(15.5, 1.7, QStringLiteral("Assinatura do Empregador"), kPequenoFolha, Align::Center);

    // The callbacks hold references to locals of this function, so the layout has to be generated
    // before it returns.
    r.generate();
    return r.takeDocument();
}

// The columns are read by position, so their order in the query is part of the contract: 0 to 2
// identify the employee, 3 to 5 are the parts of the CTPS, 6 is the admission and 7 the position.
std::vector<LinhaFolhaPonto> colaboradoresFolhaPonto(data::SqlConnection& c, int EmpresaID) {
    data::SqlQuery q(&c, consultas::colaboradoresFolhaPonto());
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<LinhaFolhaPonto> linhas;
    for (; !q.eof(); q.next()) {
        const QString n = q.value(3).toString().trimmed(), s = q.value(4).toString().trimmed(), dg = q.value(5).toString().trimmed();
        linhas.push_back({q.value(0), q.value(1), q.value(2),
                          n.isEmpty() || s.isEmpty() || dg.isEmpty() ? QString() : QStringLiteral("%1/%2/%3").arg(n, s, dg),
                          data::coerceToFieldType(q.value(6), data::FieldType::Date), q.value(7)});
    }
    return linhas;
}

} // namespace talvane::leave
