// Team-development readings without a database: running steps, the timeline
// bar, the day texts, the meeting duration, the e-mail body and the script's
// RTF round trip.

#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/scriptRtf.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipeEncontroEmail.h"
#include "texto.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::teams;

namespace {

// Calls the team-development functions with fixed values and compares their exact results, so
// every test stands alone and shares no state. The first group covers numbers and texts: running
// totals, the timeline bar, day counts and their wordings, and the meeting e-mail. The second
// group builds a rich-text document, writes it as RTF, reads that into another document and
// compares the two, then feeds the reader RTF it did not write and plain text. The running total
// keeps one entry per step, so 10, 20, 5 becomes 10, 30, 35 and an empty list stays empty.
TEST(LeiturasDesenvolvimento, RunningSteps) {
    EXPECT_EQ(passosAcumulados({10, 20, 5}), (QList<int>{10, 30, 35}));
    EXPECT_EQ(passosAcumulados({}), QList<int>{});
    EXPECT_EQ(passosAcumulados({0, 100}), (QList<int>{0, 100}));
}

TEST(LeiturasDesenvolvimento, TimelineTable) {
    struct Caso {
        const char* nome;
        bool finalizado, encontros;
        // The percentage rows agree with (g - d) / g, with d the days left and g the span: d = 10
        // and g = 40 give 30 / 40, or 75 %. A span of 0 cannot be divided by and is expected to
        // give 0.
        int d, g;
        // The bar is truncated and held at 100, while the hint is rounded and not held: d = 10 and
        // g = 30 give 66.67, so the bar is 66 and the hint 67 %. With d = 10 and g = -5 the ratio
        // is -15 / -5, so the hint says 300 % and the bar stops at 100.
        int barra;
        const char* dica;
        const char* aviso;   // nullptr: hidden
    };
    // The last rows fix the precedence: a finalised package wins over past dates and over having
    // no meetings.
    const Caso casos[] = {
        {"40 days span, 10 left", false, true, 10, 40, 75, "75 %", nullptr},
        {"just started", false, true, 40, 40, 0, "0 %", nullptr},
        {"first meeting on the target date", false, true, 5, 0, 0, "0 %", nullptr},
        {"first meeting after the target", false, true, 10, -5, 100, "300 %", nullptr},
        {"a third elapsed, truncated", false, true, 20, 30, 33, "33 %", nullptr},
        {"two thirds, rounded hint", false, true, 10, 30, 66, "67 %", nullptr},
        {"large overshoot keeps the thousands dot", false, true, 100, -10, 100, "1.100 %", nullptr},
        {"due today", false, true, 0, 30, 100, "Data Meta Vence Hoje!", "Data Meta Vence Hoje!"},
        {"past due", false, true, -3, 30, 100, "Ultrapassou a Data Meta!", "Ultrapassou a Data Meta!"},
        {"no meetings", false, false, 10, 0, 0, "Ainda não foi feito nenhum encontro!", "Não há encontros!"},
        {"finalised whatever the dates", true, true, -50, 10, 100, "Pacote já finalizado!", "Pacote já finalizado!"},
        {"finalised without meetings", true, false, 10, 0, 100, "Pacote já finalizado!", "Pacote já finalizado!"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name in
    // the message tells which one failed.
    for (const Caso& c : casos) {
        const LinhaTempo t = linhaDoTempo(c.finalizado, c.encontros, c.d, c.g);
        EXPECT_EQ(t.barra, c.barra) << c.nome;
        EXPECT_EQ(t.dica, u(c.dica)) << c.nome;
        EXPECT_EQ(t.avisoVisivel, c.aviso != nullptr) << c.nome;
        // The notice's text is compared only where one is expected, so a null pointer never
        // reaches u().
        if (c.aviso) {
            EXPECT_EQ(t.aviso, u(c.aviso)) << c.nome;
        }
    }
}

TEST(LeiturasDesenvolvimento, DayTextsAndDuration) {
    // Whole 24-hour periods from the server's date and time: tomorrow counts
    // 1 at midnight and 0 in the afternoon.
    const QDate hoje(2026, 3, 10);
    const QDateTime meiaNoite(hoje, QTime(0, 0)), tarde(hoje, QTime(15, 30));
    EXPECT_EQ(diasRestantes(meiaNoite, QDate(2026, 3, 11)), 1);
    // From 15:30 to the next midnight is 8.5 hours, less than one whole period, hence 0.
    EXPECT_EQ(diasRestantes(tarde, QDate(2026, 3, 11)), 0);
    EXPECT_EQ(diasRestantes(tarde, QDate(2026, 3, 13)), 2);
    // The count is cut towards zero, not rounded down: midnight of 7 March lies 3 days and 15.5
    // hours back, which gives -3, not -4. For the same reason today's midnight, 15.5 hours back,
    // gives 0.
    EXPECT_EQ(diasRestantes(tarde, QDate(2026, 3, 7)), -3);
    EXPECT_EQ(diasRestantes(tarde, hoje), 0);
    EXPECT_EQ(diasRestantes(tarde, QDate(2026, 3, 9)), -1);

    // The finished flag is stronger than the day count, and the sign is dropped in the text
    // because the wording already says the date has passed.
    EXPECT_EQ(situacaoPacote(false, -3), u("Venceu a 3 Dia(s)"));
    EXPECT_EQ(situacaoPacote(true, -3), u("Já concluído"));
    EXPECT_EQ(situacaoPacote(false, 0), u("Vence Hoje"));
    EXPECT_EQ(situacaoPacote(false, 12), u("Irá vencer em 12 Dia(s)"));
    // The report has its own wordings for the same counts, so a change to situacaoPacote must not
    // be copied here blindly.
    EXPECT_EQ(restamRelatorio(-2), u("Venceu há 2 dia(s)"));
    EXPECT_EQ(restamRelatorio(0), u("Vence Hoje!"));
    EXPECT_EQ(restamRelatorio(7), u("7 dia(s)"));
    // These are the edges of the colour bands: green from 6 days, yellow from 5 down to 1, red at
    // 0.
    EXPECT_EQ(corPrazo(6), QColor(Qt::green));
    EXPECT_EQ(corPrazo(5), QColor(Qt::yellow));
    EXPECT_EQ(corPrazo(1), QColor(Qt::yellow));
    EXPECT_EQ(corPrazo(0), QColor(Qt::red));

    EXPECT_EQ(duracaoEncontro(true, QTime(9, 0), QTime(10, 35)), u("01 H e 35 Min"));
    // A false flag gives an empty text even with both times valid. An end before the start gives a
    // dash, and an invalid start gives an empty text even with the flag true.
    EXPECT_EQ(duracaoEncontro(false, QTime(9, 0), QTime(10, 35)), QString());
    EXPECT_EQ(duracaoEncontro(true, QTime(11, 0), QTime(10, 0)), u(" - "));
    EXPECT_EQ(duracaoEncontro(true, QTime(), QTime(10, 0)), QString());
}

TEST(LeiturasDesenvolvimento, RecipientsLabelAndFirstName) {
    // With no names the label keeps its trailing space. With several, commas separate the names
    // except before the last one, which takes " e ".
    EXPECT_EQ(rotuloDestinatarios({}), u("Enviar E-mail para: "));
    EXPECT_EQ(rotuloDestinatarios({u("Ana")}), u("Enviar E-mail para: Ana"));
    EXPECT_EQ(rotuloDestinatarios({u("Ana"), u("Bia")}), u("Enviar E-mail para: Ana e Bia"));
    EXPECT_EQ(rotuloDestinatarios({u("Ana"), u("Bia"), u("Caio")}), u("Enviar E-mail para: Ana, Bia e Caio"));
    EXPECT_EQ(primeiroNome(u("Maria da Silva")), u("Maria"));
    EXPECT_EQ(primeiroNome(u("Cher")), u("Cher"));
}

TEST(LeiturasDesenvolvimento, EmailBody) {
    ResumoEncontroEmail r;
    r.participantes = {u("Maria Souza")};
    r.EncontroNum = 3;
    r.passos = 45;
    r.DataMeta = QDate(2026, 5, 20);
    // The title, the objective and the list entries carry <, >, & and quotes so that the checks
    // below prove each of them is escaped before it enters the HTML.
    r.Titulo = u("Vendas <2026>");
    r.Objetivo = u("Crescer & fidelizar");
    // The flag chooses the mark: true gives a green X, false a red underscore.
    r.indicadores = {{u("Meta A"), true}, {u("Meta <b>B</b>"), false}};
    r.tarefas = {{u("Ligar para \"clientes\""), false}};
    r.emailAnalista = u("coach@x.com");
    const QString b = corpoEmailEncontro(r);
    // Splitting by line makes the order of the opening lines part of the check, not just their
    // presence.
    const QStringList l = b.split(QLatin1Char('\n'));
    EXPECT_EQ(l.first(), u("<HTML><BODY style=\"color:black;\">"));
    EXPECT_EQ(l[1], u("Olá <b>Maria</b>,<br><br>"));
    EXPECT_EQ(l[2], u("Segue as informações do treinamento referente ao encontro número 3: <br><br>"));
    EXPECT_EQ(l[3], u("<b>Total de passos dados até hoje: </b>45<br>"));
    EXPECT_EQ(l[4], u("<b>Data da Meta: </b>20/05/2026<br><br>"));
    EXPECT_EQ(l[5], u("<b>Título da Meta: </b>Vendas &lt;2026&gt;<br>"));
    EXPECT_EQ(l[6], u("<b>Objetivo da Meta: </b>Crescer &amp; fidelizar<br>"));
    EXPECT_TRUE(b.contains(u("<li>(<b style=\"color:green;\"> X </b>) - Meta A</li><br>")));
    EXPECT_TRUE(b.contains(u("<li>(<b style=\"color:red;\"> _ </b>) - Meta &lt;b&gt;B&lt;/b&gt;</li><br>")));
    EXPECT_TRUE(b.contains(u("<li>(<b style=\"color:red;\"> _ </b>) - Ligar para &quot;clientes&quot;</li><br>")));
    EXPECT_TRUE(b.contains(u("<br>Em caso de dúvidas enviar E-mail para: <b>coach@x.com</b><br>")));
    EXPECT_EQ(l.last(), u("</BODY></HTML>"));

    // Several participants are greeted together, after a <br> that the single greeting does not
    // have. With none the name is left empty and the body is still built.
    r.participantes = {u("Ana"), u("Bia"), u("Caio")};
    EXPECT_TRUE(corpoEmailEncontro(r).contains(u("\n<br>Olá <b>Pessoal</b>,<br><br>\n")));
    r.participantes = {};
    EXPECT_TRUE(corpoEmailEncontro(r).contains(u("\nOlá <b></b>,<br><br>\n")));
}

// What the editor produces survives the column: fonts, sizes, styles,
// alignment, indents and bullets.
TEST(ScriptRtf, RoundTripOfWhatTheEditorProduces) {
    QTextDocument doc;
    QFont padrao(u("Arial"));
    padrao.setPointSize(10);
    doc.setDefaultFont(padrao);
    QTextCursor c(&doc);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontPointSize(14);
    negrito.setFontFamilies({u("Courier New")});
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centro);
    // Braces and the backslash are RTF's own syntax and must be escaped; the accented letters test
    // characters outside ASCII.
    c.insertText(u("Título {com} chaves\\ e ção"), negrito);
    QTextBlockFormat recuo;
    recuo.setAlignment(Qt::AlignRight);
    recuo.setLeftMargin(40);
    recuo.setRightMargin(20);
    recuo.setTextIndent(12);
    QTextCharFormat italico;
    italico.setFontItalic(true);
    italico.setFontUnderline(true);
    c.insertBlock(recuo);
    // The explicit empty format keeps the bold 14 point format of the title from carrying over.
    c.insertText(u("normal "), QTextCharFormat());
    c.insertText(u("itálico sublinhado"), italico);
    c.insertBlock(QTextBlockFormat());
    c.createList(QTextListFormat::ListDisc);
    c.insertText(u("item um"));
    // insertBlock without a format repeats the current block's format, so the second item joins
    // the same list.
    c.insertBlock();
    c.insertText(u("item dois"));
    c.insertBlock(QTextBlockFormat());
    // If the last paragraph still belongs to the list it is taken out, since it is expected back
    // without a bullet. The null check covers a block that is already free.
    if (QTextList* l = c.currentList()) l->remove(c.block());
    c.insertText(u("fim\tcom tab"));

    const QString rtf = documentoParaRtf(doc);
    EXPECT_TRUE(rtf.startsWith(u("{\\rtf1")));
    QTextDocument lido;
    // The reading document gets the same default font, so text without a font of its own starts
    // from equal terms.
    lido.setDefaultFont(padrao);
    rtfParaDocumento(lido, rtf);
    // Five blocks are the title, the indented paragraph, two items and the closing line. The walk
    // below steps through them, so a wrong count ends the test here.
    ASSERT_EQ(lido.blockCount(), 5) << rtf.toStdString();
    EXPECT_EQ(lido.toPlainText(), doc.toPlainText());

    QTextBlock b = lido.begin();
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat f0 = b.begin().fragment().charFormat();
    EXPECT_GE(f0.fontWeight(), QFont::Bold);
    EXPECT_EQ(f0.fontPointSize(), 14);
    EXPECT_EQ(f0.fontFamilies().toStringList().value(0), u("Courier New"));
    b = b.next();
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b.blockFormat().leftMargin(), 40);
    EXPECT_EQ(b.blockFormat().rightMargin(), 20);
    EXPECT_EQ(b.blockFormat().textIndent(), 12);
    // The iterator goes over runs of equal format: first "normal ", then the italic underlined
    // text.
    auto it = b.begin();
    EXPECT_FALSE(it.fragment().charFormat().fontItalic());
    ++it;
    EXPECT_TRUE(it.fragment().charFormat().fontItalic());
    EXPECT_TRUE(it.fragment().charFormat().fontUnderline());
    b = b.next();
    // Without this stop, two missing lists would compare equal on the next line and pass.
    ASSERT_NE(b.textList(), nullptr);
    EXPECT_EQ(b.next().textList(), b.textList());   // one list of two items
    EXPECT_EQ(b.next().next().textList(), nullptr);
    // Written again, the RTF is the same: nothing drifts on each save.
    EXPECT_EQ(documentoParaRtf(lido), rtf);
}

TEST(ScriptRtf, OtherRtfAndPlainText) {
    QTextDocument d;
    rtfParaDocumento(d, u("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                          "{\\*\\generator Outro;}\\pard\\f0\\fs20 Ol\\'e1 {\\b mundo}\\par Linha \\u8364? dois}"));
    EXPECT_EQ(d.toPlainText(), u("Olá mundo\nLinha € dois"));
    // Text without an RTF header is taken as it stands and replaces what the document held before.
    rtfParaDocumento(d, u("apenas texto"));
    EXPECT_EQ(d.toPlainText(), u("apenas texto"));
}

} // namespace
