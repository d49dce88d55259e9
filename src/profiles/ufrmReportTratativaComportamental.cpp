/*
 * Produces a behavioural report entirely inside the constructor, either the profile summary or the
 * full treatment, as Resumo decides. With Email non-zero it writes a PDF and leaves the path in
 * arquivoPdf_ or the failure text in erro_; otherwise it hands the document to
 * profiles::enviaRelatorio. The caller reads the outcome from the object, which never becomes
 * visible.
 */
#include "ufrmReportTratativaComportamental.h"

#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_file.h"
#include "saidaRelatorio.h"

#include <QDir>
#include <QTemporaryDir>

namespace talvane {

TfrmReportTratativaComportamental::TfrmReportTratativaComportamental(Sessao& sessao, QWidget* AOwner, bool Resumo,
                                                                     int ColaboradorID, int HistoricoAPRID,
                                                                     const QString& TCReferencia, int EmpresaID,
                                                                     int Email)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmReportTratativaComportamental"));
    setWindowTitle(QStringLiteral("Relatório de Tratativa Comportamental"));
    const QString titulo = Resumo ? QStringLiteral("Resumo do Perfil") : QStringLiteral("Tratativa");
    // Shared by both modes. It must run before a file name is made, since nomeArquivoTratativa
    // needs the dados_.nome it reads.
    auto gera = [&] {
        dados_ = profiles::leDadosTratativa(*sessao.conexao, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
        documento_ = Resumo ? profiles::relatorioResumoPerfil(dados_) : profiles::relatorioTratativa(dados_);
    };
    if (Email != 0) {
        // Silently into a PDF of its own folder: a fresh private folder per
        // report, so no other file is replaced and no name is guessed.
        try {
            gera();
            const QString base = PastaTemporaria();
            if (base.isEmpty()) throw data::DatabaseError(QStringLiteral("Não há pasta temporária disponível."));
            QTemporaryDir pasta(base + QStringLiteral("relatorio-XXXXXX"));
            if (!pasta.isValid())
                throw data::DatabaseError(QStringLiteral("Não foi possível criar a pasta temporária: ") + pasta.errorString());
            // The file has to outlive this constructor, while QTemporaryDir would delete the
            // folder when pasta goes out of scope. Whoever uses the PDF therefore inherits the
            // folder too.
            pasta.setAutoRemove(false);
            const QString caminho = QDir(pasta.path()).filePath(profiles::nomeArquivoTratativa(Resumo, dados_.nome));
            QString erro;
            if (!report::writePdf(documento_, caminho, &erro, titulo)) {
                // With automatic removal off, a failed write has to clear its own folder.
                QDir(pasta.path()).removeRecursively();
                throw data::DatabaseError(erro);
            }
            // Set only after a successful write, so a non-empty path means a finished PDF.
            arquivoPdf_ = caminho;
        } catch (const std::exception& e) {
            erro_ = ui::errorText(e);
            arquivoPdf_.clear();
        }
    } else {
        ui::executa(
            [&] {
                gera();
                // This window stays hidden, so the owner is preferred as parent for whatever is
                // shown.
                profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, titulo,
                                         profiles::nomeArquivoTratativa(Resumo, dados_.nome));
            },
            ui::Ampulheta::Sim);
    }
    if (sessao.conexao) sessao.conexao->close();
}

TfrmReportTratativaComportamental::~TfrmReportTratativaComportamental() = default;

// The report is done when the window exists; showing it has nothing to show.
void TfrmReportTratativaComportamental::setVisible(bool visible) {
    // Requests to show are dropped, also those made through show(); hiding still reaches the base
    // class.
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
