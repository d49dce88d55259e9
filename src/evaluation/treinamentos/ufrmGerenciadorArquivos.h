#pragma once
// "Gerenciador de Arquivos": the files attached to a training, stored in the
// database. The list reads no file contents; a file is read only when it is
// downloaded. A picture or PDF is shown from the user's own temporary folder
// and removed when the viewer closes; any other file is saved where the user
// chooses and never made executable.

#include "core/ui/ufrmFechamentoGuardado.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QAction;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmGerenciadorArquivos;

class TfrmGerenciadorArquivos : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TfrmGerenciadorArquivos(Sessao& sessao, QWidget* owner, int TreinamentoID);
    ~TfrmGerenciadorArquivos() override;

    // 10 MB: a file of exactly this size is accepted, one byte more is refused.
    static constexpr qint64 kTamanhoMaximo = 10LL * 1024 * 1024;
    // Extensions shown in the viewer (compared exactly).
    static bool visualizavel(const QString& nomeArquivo);

private:
    data::ClientDataSet* cdsArquivos; // the module's (udmGerenciadorArquivos), no contents: ArquivosID, Titulo, NomeArquivo,
                                      // Bytes, Obs, DataHora, UsuarioID, calcInseridoPor
    QLabel* lblTitulo;
    QLabel* lblObs;
    ui::DBGrid* dbgArquivos;
    QPlainTextEdit* memObs;
    QAction *actNovo, *actSalvar, *actExcluir, *actDownload;

public:
    // Adds the files (the action "Novo" asks for them); returns how many were saved.
    int AdicionaArquivos(const QStringList& arquivos);
    void Download();
    // The temporary file of the last file shown (gone once the viewer closed).
    QString ultimoTemporario;

protected:
    // A title or note typed (or left posted by a move to another row) is
    // saved before the window closes; a failed save keeps it open.
    bool preparaFechamento() override;

private:
    TdmGerenciadorArquivos* dm_;
    void recarrega();
    // Posts the edit and writes every change not yet written.
    void gravaPendentes();
};

} // namespace talvane
