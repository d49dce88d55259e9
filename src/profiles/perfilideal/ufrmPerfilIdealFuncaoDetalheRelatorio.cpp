/*
 * Shows the rich text of one profile option and prints it. The window loads the text into a
 * QTextBrowser, and printing reads that same document, so screen and paper share one source.
 * relatorioPIF walks its paragraphs, and imprimeParagrafo cuts each into measured pieces, gathers
 * them into lines and places them through a ReportWriter. The finished document then goes to the
 * preview, the printer or a PDF file.
 */
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "core/access/sessaobanco.h"

#include "core/access/sessao.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "profiles/perfilideal/leitorRtf.h"
#include "profiles/perfilideal/udmPerfilIdealFuncao.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace talvane {

using namespace talvane::report;

namespace profiles {

namespace {

// One word (or the space after it) with its font, as laid out on a line.
struct Pedaco {
    QString texto;
    FontSpec fonte;
    // Measured in the piece's own font. It stays 0 for tabs and forced breaks, as a tab's width
    // depends on where it falls on the line.
    double largura = 0;
    bool espaco = false;
    bool tab = false;
    bool quebra = false;   // forced line break
};

// Merges a run's format into the base font. Size and colour replace the base only where the run
// sets them, while bold, italic and underline always come from the run. The family stays that of
// the base: a bold 14-point run in another typeface prints as bold 14-point Arial.
FontSpec fonteDe(const QTextCharFormat& f, const FontSpec& base) {
    FontSpec s = base;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) s.pointSize = f.fontPointSize();
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush)) s.color = f.foreground().color();
    return s;
}

// Lays one paragraph out in lines of `largura` from x `esquerda`.
void imprimeParagrafo(ReportWriter& w, const QTextBlock& bloco, double esquerda, double largura, const FontSpec& base) {
    // First pass: the paragraph becomes a flat list of words, spaces, tabs and breaks. A word
    // whose format changes midway becomes two pieces with no space between them.
    std::vector<Pedaco> pedacos;
    auto quebra = [&pedacos]() { pedacos.push_back(Pedaco{QString(), FontSpec(), 0, false, false, true}); };
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid()) continue;
        const FontSpec f = fonteDe(frag.charFormat(), base);
        QString palavra;
        // Ends the word being collected, if there is one. It must run before each separator is
        // added, to keep the pieces in reading order, and once more at the end of the fragment,
        // because the font may change there.
        auto fecha = [&] {
            if (!palavra.isEmpty()) pedacos.push_back(Pedaco{palavra, f, w.textWidth(palavra, f), false, false, false});
            palavra.clear();
        };
        for (const QChar ch : frag.text()) {
            // QTextDocument stores a line break inside a paragraph as the Unicode line separator,
            // so it is handled along with the newline.
            if (ch == QChar::LineSeparator || ch == QLatin1Char('\n')) {
                fecha();
                quebra();
            } else if (ch == QLatin1Char('\t')) {
                fecha();
                pedacos.push_back(Pedaco{QString(), f, 0, false, true, false});
            } else if (ch.isSpace()) {
                fecha();
                pedacos.push_back(Pedaco{QStringLiteral(" "), f, w.textWidth(QStringLiteral(" "), f), true, false, false});
            } else {
                palavra += ch;
            }
        }
        fecha();
    }
    const Qt::Alignment alinhamento = bloco.blockFormat().alignment();
    const double altura0 = w.metrics(base).lineSpacing;
    size_t i = 0;
    // An empty paragraph still takes one line of the base height; without this the loop below
    // would not run and blank lines would vanish.
    if (pedacos.empty()) {
        w.setLineHeight(altura0);
        w.newLine();
        return;
    }
    // Distance between tab stops, in the unit of the measured widths.
    constexpr double kTab = 1.25;
    // Second pass: each turn gathers the pieces from i up to fim into one line, then prints them.
    // fim always ends beyond i, because a break is consumed and the first word is accepted at any
    // width, so the loop finishes.
    while (i < pedacos.size()) {
        // Gather one line.
        size_t fim = i;
        double x = 0, usado = 0, altura = altura0;
        std::vector<std::pair<size_t, double>> posicoes;
        while (fim < pedacos.size()) {
            const Pedaco& p = pedacos[fim];
            if (p.quebra) {
                ++fim;
                break;
            }
            double largo = p.largura;
            // Advances to the next tab stop: at x = 3.0, floor(2.4) + 1 = 3 stops, or 3.75, so the
            // tab is 0.75 wide. Exactly on a stop, as at 2.5, it takes a full 1.25.
            if (p.tab) largo = (std::floor(x / kTab) + 1) * kTab - x;
            // Only a word can start a new line. With a width of 18, a word of 1.0 at x = 17.2
            // would end at 18.2 and moves down. The test for earlier pieces lets a word wider than
            // the whole line stand alone; otherwise the same word would be tried forever.
            if (!p.espaco && !p.tab && x + largo > largura && !posicoes.empty()) break;
            // Spaces at the start of a line are dropped, so the space at a wrap does not indent
            // the next line. A leading tab is kept.
            if (!(p.espaco && posicoes.empty())) {
                posicoes.emplace_back(fim, x);
                x += largo;
                if (!p.espaco && !p.tab) {
                    // The line's width ends at its last word. Trailing spaces and tabs move x but
                    // not usado, and so do not shift centred or right-aligned text.
                    usado = x;
                    altura = std::max(altura, w.metrics(p.fonte).lineSpacing);
                }
            }
            ++fim;
        }
        // Offset for the whole line: with a width of 18 and words ending at 10, centred text
        // starts at 4 and right-aligned text at 8. Other alignments, justified included, print
        // from the left.
        double deslocamento = 0;
        if (alinhamento & Qt::AlignHCenter) deslocamento = (largura - usado) / 2;
        else if (alinhamento & Qt::AlignRight) deslocamento = largura - usado;
        // Set before newLine so that the line has room for its tallest word, and never less than
        // the base height.
        w.setLineHeight(altura);
        w.newLine();
        for (size_t n = 0; n < posicoes.size(); ++n) {
            const auto& [k, px] = posicoes[n];
            const Pedaco& p = pedacos[k];
            // A space is drawn only inside an underlined run, so the line goes on under it.
            const bool sublinhaEspaco = p.espaco && p.fonte.underline && n + 1 < posicoes.size() &&
                                        pedacos[posicoes[n + 1].first].fonte.underline;
            if (p.tab || p.texto.isEmpty() || (p.espaco && !sublinhaEspaco)) continue;
            w.printAt(p.texto, esquerda + deslocamento + px, w.yPos(), Align::Left, p.fonte);
        }
        i = fim;
    }
}

} // namespace

Document relatorioPIF(const QString& titulo, const QTextDocument& texto) {
    PageSetup setup;
    setup.marginLeft = 1.5;
    setup.marginRight = 1.5;
    setup.marginTop = 1.2;
    setup.marginBottom = 1.5;
    ReportWriter w(setup);
    w.setTitle(QStringLiteral("Relatório Perfil Ideal"));
    const FontSpec base(QStringLiteral("Arial"), 10);
    // Page header callback. The title is captured by value, so the callback owns its copy.
    w.onPageHeader = [titulo](ReportWriter& r) {
        r.setFont(FontSpec(QStringLiteral("Arial"), 13, true));
        r.gotoXY(r.sectionLeft(), r.sectionTop() + 0.6);
        // A long function name wraps; the text starts under the title's last line.
        const QStringList linhas = r.wrapText(titulo, r.sectionRight() - r.sectionLeft());
        for (int i = 0; i < linhas.size(); ++i) {
            if (i > 0) r.setYPos(r.yPos() + r.lineHeight());
            r.printAt(linhas[i], r.sectionLeft(), r.yPos());
        }
        // Extra room for a wrapped title: three lines give two line heights, and one line or none
        // gives 0. It has to be computed before the line height is set to 0 below.
        const double extra = std::max<qsizetype>(0, linhas.size() - 1) * r.lineHeight();
        r.setLineHeight(0);
        r.newLine();
        r.setYPos(r.sectionTop() + 0.9 + extra);
    };
    w.onPageFooter = [](ReportWriter& r) {
        const FontSpec rodape(QStringLiteral("Arial"), 8);
        r.printAt(QStringLiteral("Relatório Perfil Ideal"), r.sectionLeft(), r.sectionBottom() + 0.6, Align::Left, rodape);
        r.printAt(QStringLiteral("Página %1 / %2").arg(r.currentPage()).arg(r.totalPages()), r.sectionRight(),
                  r.sectionBottom() + 0.6, Align::Right, rodape);
    };
    // The body prints the blocks in document order. The page width is taken from the section
    // edges, so changing the margins above also changes where the lines wrap.
    w.generate([&](ReportWriter& r) {
        r.setFont(base);
        const double largura = r.sectionRight() - r.sectionLeft();
        for (QTextBlock b = texto.begin(); b.isValid(); b = b.next())
            imprimeParagrafo(r, b, r.sectionLeft(), largura, base);
    });
    return w.takeDocument();
}

} // namespace profiles

// ---- The option report window --------------------------------------------------

TfrmPerfilIdealFuncaoDetalheRelatorio::TfrmPerfilIdealFuncaoDetalheRelatorio(Sessao& sessao, QWidget* AOwner,
                                                                             const QString& FuncaoMapeada, int Opcao,
                                                                             int PerfilIdealCargoID)
    : ui::TfrmBase(sessao, AOwner), funcao_(FuncaoMapeada), opcao_(Opcao) {
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheRelatorio"));
    setWindowTitle(QStringLiteral("Relatório"));
    resize(780, 640);

    lblFuncao = ui::rotulo(this, FuncaoMapeada, QStringLiteral("lblFuncao"));
    rchRelatorio = new QTextBrowser(this);
    rchRelatorio->setObjectName(QStringLiteral("rchRelatorio"));
    rchRelatorio->setReadOnly(true);
    actImprimir = ui::makeAction(this, QStringLiteral("actImprimir"), QStringLiteral("&Imprimir"),
                                 QStringLiteral("Imprimir"), access::Tag::Nenhuma);
    actImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Adding the action to the window makes Ctrl+P work anywhere in it, not just through the
    // button.
    addAction(actImprimir);
    ui::aoAcionar(actImprimir, [this] { Imprimir(); });
    auto* fechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::fechaAoClicar(fechar, this);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Função:"), lblFuncao);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(rchRelatorio, 1);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actImprimir, QStringLiteral("btnImprimir")), fechar}));

    // Reads the option's text for the signed-in company. The option number goes into the window
    // title once the read has returned, and an option without text leaves the browser empty.
    ui::executa([&] {
        const std::optional<QString> texto = profiles::relatorioPerfilIdeal(sessao, PerfilIdealCargoID, sessao.EmpresaID);
        setWindowTitle(QStringLiteral("Relatorio Perfil ideal opção - ") + QString::number(Opcao));
        if (texto) profiles::carregaRichText(*rchRelatorio->document(), *texto);
    });
}

// Closing releases the window and closes the central connection.
TfrmPerfilIdealFuncaoDetalheRelatorio::~TfrmPerfilIdealFuncaoDetalheRelatorio() {
    fechaConexao(sessao_);
}

QString TfrmPerfilIdealFuncaoDetalheRelatorio::tituloCalculado() const {
    return QStringLiteral("Função: ") + funcao_ + QStringLiteral(" - Opção ") + QString::number(opcao_);
}

// Asks for the destination, builds the document and sends it there. Cancelling any of the dialogs
// ends the method without an error.
void TfrmPerfilIdealFuncaoDetalheRelatorio::Imprimir() {
    TfrmOpcoesRelatorio opcoes(this);
    if (ui::execModal(&opcoes) != QDialog::Accepted) return;
    const auto destino = opcoes.destino();
    ui::executa([&] {
        QString pdf;
        // The file name is asked before the document is built, so cancelling costs no layout work.
        if (destino == TfrmOpcoesRelatorio::ArquivoPdf) {
            pdf = ui::messages().saveFileNameWithSuffix(QStringLiteral("Salvar Relatório"), QStringLiteral("Arquivos PDF (*.pdf)"),
                                                        QStringLiteral("Relatorio Perfil Ideal.pdf"), QStringLiteral("pdf"));
            if (pdf.isEmpty()) return;
        }
        Document doc;
        {
            // The block limits the wait cursor to the building; it is gone before a preview or
            // print dialog appears.
            ui::WaitCursor espera;
            doc = profiles::relatorioPIF(tituloCalculado(), *rchRelatorio->document());
        }
        switch (destino) {
        case TfrmOpcoesRelatorio::Previa:
            showPreview(doc, this, QStringLiteral("Relatório Perfil Ideal"));
            break;
        case TfrmOpcoesRelatorio::Impressora: {
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setDocName(QStringLiteral("Relatório Perfil Ideal"));
            // Prepared from the document before the dialog is created, so the dialog opens on a
            // printer already set up for it.
            preparePrinter(doc, impressora);
            QPrintDialog dialogo(&impressora, this);
            QString erro;
            // Printing starts only after the dialog is accepted, and only a failed print raises an
            // error; a cancelled dialog skips both.
            if (ui::execModal(&dialogo) == QDialog::Accepted && !printDocument(doc, impressora, &erro))
                throw data::DatabaseError(erro);
            break;
        }
        case TfrmOpcoesRelatorio::ArquivoPdf: {
            QString erro;
            // A failed write is raised with the text from writePdf, so it leaves through executa
            // like a failed print.
            if (!writePdf(doc, pdf, &erro, QStringLiteral("Relatório Perfil Ideal"))) throw data::DatabaseError(erro);
            break;
        }
        }
    });
}

} // namespace talvane
