#pragma once
// The files of a training for "Gerenciador de Arquivos": the list without
// the contents (a row is never started in the grid: files come in whole
// through `insere`), whose title and note the user edits, and the contents
// read one at a time. The window (ufrmGerenciadorArquivos) binds onto it.

#include "core/access/sessao.h"

#include <QByteArray>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGerenciadorArquivos : public QObject {
    Q_OBJECT
public:
    TdmGerenciadorArquivos(Sessao& sessao, int TreinamentoID, QObject* parent = nullptr);
    ~TdmGerenciadorArquivos() override;

    data::ClientDataSet* cdsArquivos; // ArquivosID, Titulo, NomeArquivo, Bytes, Obs, DataHora, UsuarioID, InseridoPor

    // Posts the edit and writes every change not yet written (data::Abort
    // when a change was refused).
    void gravaPendentes();
    // The list read again, after what was typed is written.
    void recarrega();
    // Deletes the current file.
    void exclui();
    // A new file of the training, named `nome`.
    void insere(const QString& nome, const QByteArray& conteudo);
    QByteArray conteudo(int ArquivosID) const;

private:
    Sessao& sessao_;
    int TreinamentoID_;
};

} // namespace talvane
