#pragma once
// Long, realistic values for laying reports out at their worst, and the page
// check as readable lines: every text cut by its box, run off the paper or
// printed over another text or a rule, and every long value that does not
// reach the page whole (wrapped lines joined).

#include "core/report/document.h"
#include "core/report/layoutcheck.h"
#include "core/report/output.h"
#include "imagens.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace talvane::test {

// `base` repeated (joined by a blank) and cut to exactly `n` characters; a
// cut that would end in a blank takes the next letter instead.
inline QString textoLongo(const QString& base, int n) {
    QString s = base;
    while (s.size() < n + 1) s += QLatin1Char(' ') + base;
    s.truncate(n);
    if (s.endsWith(QLatin1Char(' '))) s[n - 1] = QLatin1Char('x');
    return s;
}

// A person's name of 60 characters, accents included.
inline QString nome60(const QString& primeiro = QStringLiteral("Maria")) {
    return textoLongo(primeiro + QStringLiteral(" Aparecida da Conceição Albuquerque Magalhães Figueiredo Gonçalves"),
                      60);
}

// A realistic text of exactly `n` letters: the words repeated, cut at n (a
// cut that would end in a blank ends in a letter).
inline QString texto(int n, const QString& palavras = QString::fromUtf8(
                                 "Administração de Recursos Humanos e Gestão Pública Ética ")) {
    QString t;
    while (t.size() < n) t += palavras;
    t = t.left(n);
    if (t.endsWith(QLatin1Char(' '))) t[n - 1] = QLatin1Char('a');
    return t;
}

// Three different names of 60 letters, accents included.
inline QString nome(int i = 0) {
    static const QStringList nomes{QString::fromUtf8("Maria Aparecida Conceição Albuquerque e Figueiredo Guimarães"),
                                   QString::fromUtf8("José Wellington Bragança de Assunção Vasconcelos e Magalhães"),
                                   QString::fromUtf8("Ângela Cristina Gonçalves Nóbrega de Sá Montenegro e Brandão")};
    return nomes[i % nomes.size()];
}

// A portrait photo as JPEG bytes, and a company logo.
inline QByteArray fotoJpeg() {
    QImage img(300, 400, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 150));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return b;
}

inline QImage logo() {
    QImage img(600, 200, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 40));
    return img;
}

// A date whose figures are all wide.
inline QDate dataLonga() { return QDate(2026, 11, 28); }

// The largest amounts the reports are laid out for: one person's figure and
// a sum over a company.
constexpr double kValorMaximo = 9999999.99;
constexpr double kSomaMaxima = 99999999.99;

// One report of a table: its name, how it is laid out and the long values
// that must reach the page whole.
struct RelatorioLongo {
    const char* nome;
    std::function<report::Document()> gera;
    QStringList inteiros = {};
};

// The title a PDF file carries in its document information, as pdfinfo (an
// outside reader) reads it; a null string when pdfinfo cannot read the file.
inline QString tituloDoPdf(const QString& arquivo) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) return QString();
    static const QRegularExpression titulo(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    return titulo.match(QString::fromUtf8(pdfinfo.readAllStandardOutput())).captured(1).trimmed();
}

// A report names itself: the document has a title, and the PDF written of
// it carries that title, which viewers show instead of the file's name.
// Empty when so.
inline QStringList falhasDeTitulo(const report::Document& doc) {
    if (doc.title().trimmed().isEmpty()) return {QStringLiteral("no title")};
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("titulo.pdf"));
    if (!report::writePdf(doc, arquivo)) return {QStringLiteral("no PDF written")};
    const QString lido = tituloDoPdf(arquivo);
    if (lido != doc.title().trimmed())
        return {QStringLiteral("PDF title \"%1\" instead of \"%2\"").arg(lido, doc.title())};
    return {};
}

// What the page check found: every text cut by its box, run off the paper or
// printed over another text or a rule, one line each.
inline QStringList falhasDeDesenho(const report::Document& doc) {
    QStringList out;
    for (const report::LayoutFault& f : report::layoutFaults(doc)) out << f.describe();
    return out;
}

// What the page check found, plus "not whole: <value>" for each long value
// missing from the page's texts (wrapped lines joined by a blank), and what
// the title check found.
// A report with a `nome` is also kept as `nome`.pdf for a look (imagens.h).
inline QStringList falhasDePagina(const report::Document& doc, const QStringList& inteiros = {}, const QString& nome = {}) {
    if (!nome.isEmpty()) guardaPdf(doc, nome);
    QStringList out = falhasDeTitulo(doc);
    if (doc.pageCount() == 0) out << QStringLiteral("no page");
    out << falhasDeDesenho(doc);
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    QString corrido;
    for (int p = 0; p < doc.pageCount(); ++p) corrido += doc.pageTexts(p).join(QLatin1Char(' ')) + QLatin1Char(' ');
    corrido.replace(brancos, QStringLiteral(" "));
    for (const QString& v : inteiros) {
        QString procurado = v;
        procurado.replace(brancos, QStringLiteral(" "));
        if (!corrido.contains(procurado.trimmed())) out << QStringLiteral("not whole: ") + v;
    }
    return out;
}

// The check of a folder's reports: each report of the table laid out and
// checked as above, a failure naming the report and listing what was found.
inline void confereRelatorios(const std::vector<RelatorioLongo>& relatorios) {
    for (const RelatorioLongo& r : relatorios) {
        const QStringList falhas = falhasDePagina(r.gera(), r.inteiros, QString::fromUtf8(r.nome));
        EXPECT_TRUE(falhas.isEmpty()) << r.nome << ":\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace talvane::test
