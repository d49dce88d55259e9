#include "core/ui/idioma.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace talvane::ui {

namespace {

// Texts of Qt's own that its Portuguese catalogue lacks (the catalogue is older
// than the class that shows them): the kinds of entry in the file dialog's list.
class TextosQtFaltantes : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* /*desambiguacao*/,
                      int /*n*/) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return QString();
        static const QHash<QByteArray, QString> textos{
            {"Drive", QStringLiteral("Unidade")},
            {"Folder", QStringLiteral("Pasta")},
            {"Shortcut", QStringLiteral("Atalho")},
            {"Unknown", QStringLiteral("Desconhecido")},
        };
        return textos.value(QByteArray(texto));
    }
};

} // namespace

QLocale localeBrasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

bool aplicaIdiomaPortugues() {
    QLocale::setDefault(localeBrasil());
    // The translators live as long as the application object that owns them.
    static QPointer<QTranslator> traducao;
    if (traducao) return true;
    QCoreApplication* app = QCoreApplication::instance();
    auto* qt = new QTranslator(app);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_pt_BR" gathers the catalogues of every Qt module; "qtbase_pt_BR"
    // alone holds the widgets' texts, where only that one is installed.
    if (!qt->load(localeBrasil(), QStringLiteral("qt"), QStringLiteral("_"), pasta) &&
        !qt->load(localeBrasil(), QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(new TextosQtFaltantes(app));
    QCoreApplication::installTranslator(qt);
    traducao = qt;
    return true;
}

} // namespace talvane::ui
