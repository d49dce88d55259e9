#pragma once
// A fingerprint of every table of a database: one digest per table over its
// rows in a fixed order, so two fingerprints taken around a command say which
// tables the command wrote to (a row added, removed or changed), and nothing
// else about it.

#include "core/data/connection.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace talvane {
namespace test {

class AssinaturaBanco {
public:
    // Reads the list of tables of the connection's database once, through a
    // connection of its own to the same database.
    explicit AssinaturaBanco(data::SqlConnection& central);

    // Table (as the database names it) -> digest of its rows.
    using Digestos = QMap<QString, QByteArray>;
    Digestos tira();
    // False when nothing can have changed since the last tira(), from any
    // connection: the embedded database counts the rows this connection
    // changed and the other connections' commits; on the server a trigger on
    // every table (put there by the constructor) counts the writing statements.
    bool talvezMudou();

    // The tables whose digest differs.
    QStringList diferencas(const Digestos& antes, const Digestos& depois);

    const QStringList& tabelas() const { return tabelas_; }

    // The rows of `tabela` as text (columns separated by " | ", null as
    // "null"), in a fixed order: what a report of the rows a step changed
    // compares.
    QStringList linhas(const QString& tabela);

private:
    Digestos tiraSQLite();
    Digestos tiraPostgres();
    qint64 contador();

    data::SqlConnection c_;   // its own connection to the database
    QStringList tabelas_;
    QString consultaPostgres_;
    qint64 mudancas_ = -1;
};

} // namespace test
} // namespace talvane
