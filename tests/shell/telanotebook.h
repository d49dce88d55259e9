#pragma once
// The windows on the screen of the common HR laptop (1366×768 less a task bar
// of 40 px), for the tests that open them there: a test run again in a
// process of its own whose offscreen screen has that size, and what a user of
// that screen does not see of a window as it opens.

#include "core/ui/tamanhojanela.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <iostream>

namespace talvane::test {

// While it lives, windows open within the screen's own area, not the one the
// test main sets for the other tests.
struct AreaDaPropriaTela {
    AreaDaPropriaTela() : anterior(ui::areaDeAbertura(nullptr)) { ui::defineAreaDeAbertura(QSize()); }
    ~AreaDaPropriaTela() { ui::defineAreaDeAbertura(anterior); }
    AreaDaPropriaTela(const AreaDaPropriaTela&) = delete;
    AreaDaPropriaTela& operator=(const AreaDaPropriaTela&) = delete;
    QSize anterior;
};

// The frame a window manager draws around a window: the program learns it
// only once the window is on the screen, inside its frame. The laptop's screen
// of the test draws none; the test puts around each window the frame of a
// common desktop (a title bar of 36 px, borders of 4 px).
inline const QMargins kMolduraDoDesktop(4, 36, 4, 4);

// Set in the process that opens the windows on the laptop's screen.
inline constexpr char kVarTelaNotebook[] = "TALVANE_TESTE_TELA_NOTEBOOK";
inline bool naTelaDoNotebook() { return qEnvironmentVariableIsSet(kVarTelaNotebook); }

// The offscreen screen of the tests is 800×600, fixed when the program starts:
// the test under way runs again in a process of its own whose screen is the
// laptop's (1366×728 available, no frames drawn). True when it ran there (its
// result is reported here); false in that process, and on a real display,
// where the test runs as it is.
inline bool rodouNaTelaDoNotebook(const QSize& area) {
    if (naTelaDoNotebook() || QGuiApplication::platformName() != QLatin1String("offscreen")) return false;
    QTemporaryDir pasta;
    EXPECT_TRUE(pasta.isValid());
    const QString config = pasta.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"Notebook\", \"x\": 0, \"y\": 0, "
                           "\"width\": %1, \"height\": %2}]}")
                .arg(area.width())
                .arg(area.height())
                .toUtf8());
    f.close();
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kVarTelaNotebook), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2")
                 .arg(QString::fromLatin1(teste->test_suite_name()), QString::fromLatin1(teste->name()))});
    const bool terminou = p.waitForFinished(15 * 60 * 1000);
    const QString saida = QString::fromUtf8(p.readAll());
    std::cout << saida.toStdString();
    EXPECT_TRUE(terminou) << "the process on the laptop's screen did not end";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << "the test did not run on the laptop's screen";
    return true;
}

// Inside a page that scrolls (a scroll area, a list): scrolling brings it into view.
inline bool rolaAte(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

inline QString retangulo(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a user of the screen does not see of a window as it opens: its frame
// (known, or the common desktop's around it) past the screen's available
// area, a button of it (outside a page that scrolls) cut by the window or
// past that area. A maximized window fills the area itself; the size it gets
// back when the user restores it must fit too (as the program asks for it: on
// a real display the window manager keeps it). Empty: all of it in view.
inline QStringList foraDaVista(QWidget* w, bool telaReal) {
    QStringList fora;
    const QScreen* tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela->availableGeometry();
    const QSize bordas(kMolduraDoDesktop.left() + kMolduraDoDesktop.right(),
                       kMolduraDoDesktop.top() + kMolduraDoDesktop.bottom());
    const bool emMoldura = w->frameGeometry() != w->geometry();
    if (w->windowState() & Qt::WindowMaximized) {
        // (Placed by the window manager.)
        if (w->width() > area.width() || w->height() > area.height())
            fora << QStringLiteral("maximizada com %1x%2").arg(w->width()).arg(w->height());
        const QSize normal = w->normalGeometry().size() + bordas;
        if (!telaReal && (normal.width() > area.width() || normal.height() > area.height()))
            fora << QStringLiteral("restaurada com %1x%2").arg(normal.width()).arg(normal.height());
    } else {
        const QRect moldura = emMoldura ? w->frameGeometry() : QRect(w->frameGeometry().topLeft(), w->size() + bordas);
        if (!area.contains(moldura)) fora << QStringLiteral("a janela em %1").arg(retangulo(moldura));
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->window() != w || !b->isVisible() || rolaAte(b, w)) continue;
        const QRect naJanela(b->mapTo(w, QPoint(0, 0)), b->size());
        QRect visivel = naJanela & w->rect();
        for (const QWidget* p = b->parentWidget(); p && p != w; p = p->parentWidget())
            visivel &= QRect(p->mapTo(w, QPoint(0, 0)), p->size());
        const QRect naTela(w->mapToGlobal(naJanela.topLeft()), naJanela.size());
        if (visivel != naJanela || !area.contains(naTela)) {
            const QString texto = b->text().remove(QLatin1Char('&'));
            fora << QStringLiteral("%1%2 em %3")
                        .arg(b->objectName().isEmpty() ? QString::fromLatin1(b->metaObject()->className()) : b->objectName(),
                             texto.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(texto), retangulo(naTela));
        }
    }
    return fora;
}

} // namespace talvane::test
