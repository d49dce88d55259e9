/*
 * Turns command captions and icon names into theme pictures. A caption passes through
 * nomeIconeComando to become a freedesktop name, and iconeTema looks that name up in the current
 * theme. A caption not in the table gives an empty name, which iconeTema answers with a null icon,
 * so the two chain without a check between them. The lookup sets up the theme itself, so it needs
 * no earlier call.
 */
#include "core/ui/icones.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>

namespace talvane::ui {

void preparaTemaIcones() {
    static bool feito = false;
    if (feito) return;
    // Folders that appear after this first call are not picked up.
    feito = true;
    // Platforms without a desktop (offscreen) search only the resources.
    QStringList caminhos = QIcon::themeSearchPaths();
    // Appended after Qt's own paths, so those keep precedence: a data folder /usr/share adds
    // /usr/share/icons.
    for (const QString& dados : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString pasta = QDir(dados).filePath(QStringLiteral("icons"));
        if (!caminhos.contains(pasta) && QFileInfo(pasta).isDir()) caminhos << pasta;
    }
    QIcon::setThemeSearchPaths(caminhos);
    const QString tema = QIcon::themeName();
    // hicolor is the base theme other themes fall back on, so it counts as no choice here; a
    // desktop's own theme is kept.
    if (tema.isEmpty() || tema == QLatin1String("hicolor")) QIcon::setThemeName(QStringLiteral("breeze"));
    // Serves the names that a kept desktop theme lacks.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}

QIcon iconeTema(const QString& nome) {
    preparaTemaIcones();
    return nome.isEmpty() ? QIcon() : QIcon::fromTheme(nome);
}

QString nomeIconeComando(const QString& caption) {
    // Keys match exactly, case and accents included, and are written without '&'.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("Novo"), QStringLiteral("document-new")},
        {QStringLiteral("Nova"), QStringLiteral("document-new")},
        {QStringLiteral("Inserir"), QStringLiteral("list-add")},
        {QStringLiteral("Adicionar"), QStringLiteral("list-add")},
        {QStringLiteral("Salvar"), QStringLiteral("document-save")},
        {QStringLiteral("Gravar"), QStringLiteral("document-save")},
        {QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel")},
        {QStringLiteral("Excluir"), QStringLiteral("edit-delete")},
        {QStringLiteral("Remover"), QStringLiteral("list-remove")},
        {QStringLiteral("Fechar"), QStringLiteral("window-close")},
        {QStringLiteral("Sair"), QStringLiteral("window-close")},
        {QStringLiteral("Editar"), QStringLiteral("document-edit")},
        {QStringLiteral("Alterar"), QStringLiteral("document-edit")},
        {QStringLiteral("Imprimir"), QStringLiteral("document-print")},
        {QStringLiteral("Relatório"), QStringLiteral("document-print-preview")},
        {QStringLiteral("Gerar Relatório"), QStringLiteral("document-print-preview")},
        {QStringLiteral("Visualizar"), QStringLiteral("document-preview")},
        {QStringLiteral("Atualizar"), QStringLiteral("view-refresh")},
        {QStringLiteral("Localizar"), QStringLiteral("edit-find")},
        {QStringLiteral("Buscar"), QStringLiteral("edit-find")},
        {QStringLiteral("Pesquisar"), QStringLiteral("edit-find")},
        {QStringLiteral("Filtrar"), QStringLiteral("view-filter")},
        {QStringLiteral("Exportar"), QStringLiteral("document-export")},
        {QStringLiteral("Importar"), QStringLiteral("document-import")},
        {QStringLiteral("Confirmar"), QStringLiteral("dialog-ok-apply")},
        {QStringLiteral("Ajuda"), QStringLiteral("help-contents")},
    };
    // Works on a copy, as remove edits in place: " &Salvar " becomes "Salvar" once trimmed and
    // gives document-save.
    QString limpo = caption;
    limpo.remove(QLatin1Char('&'));
    return nomes.value(limpo.trimmed());
}

} // namespace talvane::ui
