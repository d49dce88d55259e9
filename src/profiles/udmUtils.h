#pragma once
// Change log of the occupation catalogue and text-line imports of the
// competence catalogue. Created at start-up after the main window; it opens
// nothing while it loads.
//
// An import reads a text file, UTF-8 (with or without a byte-order mark) or,
// when the bytes are not valid UTF-8, the workstation's ANSI code page
// (Windows-1252), one record per line: blank lines are skipped, every other
// line is trimmed and appended to the dataset through the dataset's own rules
// for a new row, and the rows go to the database together in one
// transaction. A line longer than the field is refused with its number, and
// then nothing is imported. A file larger than kLimiteImportacaoTexto is
// refused before it is read.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "core/utils/utils_codificacao.h"

namespace talvane {

struct Sessao;

namespace data {
class ClientDataSet;
}

// The text of Windows-1252 bytes (0x80 "€", 0x93 "“", 0x96 "–"...).
using utils::decodificaWindows1252;

// The lines of an import file: decoded, split at CR LF, LF or CR, trimmed,
// blank ones left out. Each keeps its line number (1-based) in the file.
// The largest text file an import reads: 8 MB, some 16,000 lines of the
// longest items a catalogue field holds (500 characters).
constexpr qint64 kLimiteImportacaoTexto = qint64(8) << 20;

struct LinhaImportacao {
    int numero = 0;
    QString texto;
};
QList<LinhaImportacao> linhasImportacao(const QByteArray& conteudo);

// The row and sentence of the occupation log for one operation (see
// TdmUtils::CriarLogOcuapacao). Ids not given, or not whole numbers, stay null.
struct LinhaLogOcupacao {
    QVariant FamiliaID, TituloID, AreaAtividadeID, AtividadeID;
    QString Acao;     // empty for an unknown operation
};
LinhaLogOcupacao SentencaLogOcupacao(const QStringList& ListaParam, int TipoCUD, int TipoOperacao,
                                     const QString& NomeUsuario);

class TdmUtils : public QObject {
    Q_OBJECT
public:
    explicit TdmUtils(Sessao& sessao, QObject* parent = nullptr) : QObject(parent), sessao_(sessao) {
        setObjectName(QStringLiteral("dmUtils"));
    }

    Sessao& sessao() const { return sessao_; }

    // Asks `Msg` and then for the text file to read: the window that imports
    // sets it (the module shows nothing). Empty: the user said No, or
    // cancelled the file; unset, nothing is imported.
    std::function<QString(const QString& Msg)> escolheArquivo;

    // Asks `Msg` and for the file through escolheArquivo, and imports
    // its lines into `Cds` through its field Descricao. Returns the number of
    // rows imported; 0 when the user said No or cancelled the file. A file
    // that cannot be read, a line too long for the field or a row the
    // database refuses raise an error (data::DatabaseError, or data::Abort
    // when a rule of the dataset refused and said why) and leave nothing.
    int ImportaConhecimentoHabilidade(data::ClientDataSet* Cds, const QString& Msg);
    // The same into field Atividade (a function's responsibilities).
    int ImportarResponsabilidade(data::ClientDataSet* Cds, const QString& Msg);

    // Imports the lines of `arquivo` into `campo` of `Cds` with no question:
    // the work the two imports above share, after their dialogs.
    static int importaArquivo(data::ClientDataSet* Cds, const QString& campo, const QString& arquivo);

    // Appends one LogOcupacao row for the creation (TipoCUD 1), change (2) or
    // deletion (3) of a family (TipoOperacao 1), position (2), function (3)
    // or responsibility (4), with the signed-in user, the server's time and
    // the sentence of SentencaLogOcupacao. Database errors reach the caller.
    void CriarLogOcuapacao(const QStringList& ListaParam, int TipoCUD, int TipoOperacao);

private:
    int importa(data::ClientDataSet* Cds, const QString& Msg, const QString& campo);

    Sessao& sessao_;
};

} // namespace talvane
