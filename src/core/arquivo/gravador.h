#pragma once
// The one writer of every file the client and its programs write: report
// PDFs and printed files, text lists, charts, attachments saved from the
// database, settings files, grid layouts, downloads, the updater's and the
// installer's markers and launchers. The file is written under a temporary
// name beside the target (".NAME.XXXXXX.tmp"), created 0600 whatever the
// umask (the files hold salaries and personal data), and renamed over the
// target only once every byte was written, flushed and synced and the file
// closed without an error. On any failure the temporary file is removed, a
// file already under the name is left as it was, and the reason is given in
// the user's words: a full disk or quota says "O disco está cheio...".
// QSaveFile is not enough: on Qt 6.4 its commit() does not report a failed
// final flush, so a full disk replaced the user's file with an empty one.
// scripts/verifica-gravacao refuses a file opened for writing outside this
// writer.
//
// It sits below every other folder (Qt Core and the system only), so that
// the data layer and the network layer write through the same code; the
// client's code names it as data::Gravador (core/data/gravador.h).

#include <QString>

#include <memory>

class QByteArray;
class QIODevice;

namespace talvane::arquivo {

// The reason of a write that failed in `pasta` with the system error `erro`
// (0: unknown): "O disco está cheio..." when the disk or the user's quota is
// full (also when the error was lost but the disk has no room left);
// otherwise `detalhe` with the system error in the user's words (textoErroSistema).
QString motivoFalhaGravacao(const QString& pasta, int erro, const QString& detalhe = {});

// What the writer does when the target's name is a symbolic link.
enum class LigacaoFinal {
    Segue,  // its target is written (a file the user chose, wherever it lies)
    Recusa, // nothing is written: the caller writes only inside its own folder
};

class Gravador {
public:
    // `destino`: the file to write. A symbolic link under that name is
    // followed (its target is written), or with LigacaoFinal::Recusa refused by
    // abre() with the link and its target named; such a writer never writes
    // through a link, not even one put there while it writes (the rename
    // replaces the link itself).
    explicit Gravador(const QString& destino, LigacaoFinal ligacao = LigacaoFinal::Segue);
    // A writing not concluded is discarded: the temporary file goes.
    ~Gravador();
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    // Creates the temporary file beside the target (mode 0600). False with
    // the reason in erro() when it cannot be created (no folder, no right, a
    // folder or a read-only file under the name).
    bool abre();
    // Where to write, once open. Writes are buffered; the first failed one
    // is remembered, the next ones fail, and conclui() reports it.
    QIODevice& dispositivo();
    // The temporary file's path, for a writer that opens the file by its
    // name (a printer printing to a file): conclui() syncs what it wrote.
    QString temporario() const;

    // Writes out the buffer, syncs the file to the disk, closes it and
    // renames it over the target. False with the reason in erro(); the
    // temporary file is removed and the target left as it was.
    bool conclui();
    // Ends the writing as failed because of `detalhe` (what the caller's
    // writer found wrong), with the error of a failed write when there was
    // one; the temporary file is removed. Always false.
    bool falha(const QString& detalhe);
    // Drops the temporary file without a reason (a writing the user aborted).
    void descarta();

    // "Não foi possível gravar o arquivo "NAME": REASON" after a failure.
    QString erro() const;
    // The system error of the failure (0 when none or unknown).
    int erroSistema() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Writes `conteudo` as the file `destino` through a Gravador. False with
// the reason in `erro` when it cannot be written.
bool gravaArquivo(const QString& destino, const QByteArray& conteudo, QString* erro = nullptr,
                  LigacaoFinal ligacao = LigacaoFinal::Segue);

} // namespace talvane::arquivo
