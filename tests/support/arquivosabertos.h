#pragma once
// Files the client hands to the desktop to open (QDesktopServices::openUrl of
// a local file) are noted here instead, while an object of this class lives.
// Header only.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace talvane::test {

class ArquivosAbertos : public QObject {
    Q_OBJECT
public:
    ArquivosAbertos() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~ArquivosAbertos() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList caminhos;   // in the order they were opened
    QString ultimo() const { return caminhos.isEmpty() ? QString() : caminhos.last(); }

public slots:
    void abre(const QUrl& url) { caminhos << url.toLocalFile(); }
};

} // namespace talvane::test
