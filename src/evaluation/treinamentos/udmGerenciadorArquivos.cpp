/*
 * Lists a training's files and writes the edits and deletions made on their rows, while adding a
 * file and reading its contents go past the dataset to the evaluation functions. recarrega both
 * opens the list and refreshes it, and is needed after insere, which does not touch cdsArquivos.
 */
#include "evaluation/treinamentos/udmGerenciadorArquivos.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "evaluation/consultasAvaliacao.h"

namespace talvane {

using data::ClientDataSet;

TdmGerenciadorArquivos::TdmGerenciadorArquivos(Sessao& sessao, int TreinamentoID, QObject* parent)
    : QObject(parent), sessao_(sessao), TreinamentoID_(TreinamentoID) {
    setObjectName(QStringLiteral("dmGerenciadorArquivos"));
    cdsArquivos = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsArquivos"),
                                          evaluation::consultas::arquivosDoTreinamento());
    cdsArquivos->setUpdateTable(QStringLiteral("Arquivos"));
    cdsArquivos->setKeyFields(QStringLiteral("ArquivosID"));
    cdsArquivos->beforeInsert.liga(this, [](ClientDataSet&) { throw data::Abort(); });
}

TdmGerenciadorArquivos::~TdmGerenciadorArquivos() = default;

void TdmGerenciadorArquivos::gravaPendentes() {
    if (cdsArquivos->isEditing()) cdsArquivos->post();
    // The throw also stops recarrega before it closes the list, so refused edits are not lost with
    // it.
    if (cdsArquivos->changeCount() > 0 && cdsArquivos->applyUpdates(-1) > 0) throw data::Abort();
}

void TdmGerenciadorArquivos::recarrega() {
    // A title or note typed and not saved yet is written before the list is read again.
    if (cdsArquivos->active()) gravaPendentes();
    cdsArquivos->close();
    cdsArquivos->setParam(QStringLiteral("TreinamentoID"), TreinamentoID_);
    cdsArquivos->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsArquivos->open();
    // Set after the open on every reload; Titulo and Obs are left editable.
    for (const char* f : {"NomeArquivo", "Bytes", "InseridoPor", "DataHora"})
        cdsArquivos->fieldByName(QString::fromLatin1(f)).readOnly = true;
    // The column is shown in the list but left out of the update written for the row.
    cdsArquivos->fieldByName(QStringLiteral("InseridoPor")).inUpdate = false;
}

void TdmGerenciadorArquivos::exclui() {
    cdsArquivos->remove();
    cdsArquivos->applyUpdatesOrAbort(-1);
}

void TdmGerenciadorArquivos::insere(const QString& nome, const QByteArray& conteudo) {
    evaluation::insereArquivo(sessao_, TreinamentoID_, nome, conteudo);
}

QByteArray TdmGerenciadorArquivos::conteudo(int ArquivosID) const {
    return evaluation::conteudoArquivo(sessao_, ArquivosID);
}

} // namespace talvane
