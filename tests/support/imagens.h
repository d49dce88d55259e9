#pragma once
// Pictures of windows and reports kept for a person to look at. With
// TALVANE_TEST_IMAGENS naming a folder, each binary writes into a subfolder
// of its own name (`<folder>/test_people/<nome>.png`, `.pdf`); unset or
// empty, nothing is grabbed, drawn or written.

#include "core/report/document.h"
#include "core/report/output.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace talvane::test {

// Whether pictures are kept: for a test that arranges a window only to show it.
inline bool imagensLigadas() { return !qEnvironmentVariableIsEmpty("TALVANE_TEST_IMAGENS"); }

// The path of `arquivo` (a name with its suffix) in this binary's folder,
// which is created; empty when pictures are not kept.
inline QString caminhoImagem(const QString& arquivo) {
    const QString raiz = qEnvironmentVariable("TALVANE_TEST_IMAGENS");
    if (raiz.isEmpty()) return {};
    QDir pasta(raiz);
    if (QCoreApplication::instance())
        pasta.setPath(pasta.filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
    pasta.mkpath(QStringLiteral("."));
    return pasta.filePath(arquivo);
}

// The window as drawn, as `nome`.png; with a `tamanho`, the window is first
// made at least that big. On a real display (Xvfb included) the whole screen
// with the window in front is kept too, as `nome`-tela.png. False only when
// the window's picture was due and not written.
inline bool retrato(QWidget* w, const QString& nome, QSize tamanho = {}) {
    const QString arquivo = caminhoImagem(nome + QStringLiteral(".png"));
    if (arquivo.isEmpty()) return true;
    if (tamanho.isValid()) w->resize(w->size().expandedTo(tamanho));
    QCoreApplication::processEvents();
    if (!w->grab().save(arquivo)) return false;
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal") || !w->isVisible()) return true;
    w->raise();
    w->activateWindow();
    QEventLoop espera;   // the window manager and the server draw it
    QTimer::singleShot(300, &espera, &QEventLoop::quit);
    espera.exec();
    QScreen* tela = w->screen();
    const QPixmap p = tela ? tela->grabWindow(0) : QPixmap();
    if (!p.isNull()) p.save(caminhoImagem(nome + QStringLiteral("-tela.png")));
    return true;
}

// A picture the test made itself, as `nome`.png.
inline bool guardaImagem(const QImage& imagem, const QString& nome) {
    const QString arquivo = caminhoImagem(nome + QStringLiteral(".png"));
    return arquivo.isEmpty() || imagem.save(arquivo);
}

// The report as `nome`.pdf, through the report writer.
inline bool guardaPdf(const report::Document& doc, const QString& nome, QString* erro = nullptr,
                      const QString& titulo = QString()) {
    const QString arquivo = caminhoImagem(nome + QStringLiteral(".pdf"));
    return arquivo.isEmpty() || report::writePdf(doc, arquivo, erro, titulo);
}

// A file the program wrote (a report the window saved), as `nome` with the
// file's own suffix, over an earlier copy.
inline bool guardaArquivo(const QString& origem, const QString& nome) {
    const QString arquivo = caminhoImagem(nome + QLatin1Char('.') + QFileInfo(origem).suffix());
    if (arquivo.isEmpty()) return true;
    QFile::remove(arquivo);
    return QFile::copy(origem, arquivo);
}

// Colour of the first placed text equal to `texto` on any page (0: none).
inline QRgb corDe(const report::Document& doc, const QString& texto) {
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const auto& it : doc.page(i).items)
            if (it.kind == report::PageItem::Kind::Text && it.text == texto) return it.color;
    return 0;
}

} // namespace talvane::test
