#pragma once
// "Publicar Arquivos de Mapeamento de Pessoas Físicas": publishes one mapping
// PDF of an analysis to the file repository (repositorio.h). Created for an
// analysis of a person of the central database (HistoricoAPRID,
// ColaboradorID: row in HistoricoAprArquivo), or through paraUsuarioWeb for an
// analysis a web user sees on the CV site (idApr, idUsuario: row in the web
// table apr_arquivo). The window stays open after a publication, so several
// types can be published in a row.

#include "recruitment/repositorio.h"
#include "core/ui/ufrmBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace talvane::recruitment {

class TfrmCandidatoAprArquivo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCandidatoAprArquivo(Sessao& sessao, QWidget* AOwner, int HistoricoAPRID, int ColaboradorID);
    static TfrmCandidatoAprArquivo* paraUsuarioWeb(Sessao& sessao, QWidget* AOwner, int idApr, int idUsuario);

    int publicados() const { return publicados_; }   // files published while open

private:
    QLineEdit* edtArquivo;
    QToolButton* btnArquivo;
    QComboBox* cbxTipo;
    QCheckBox* chkLiberado;
    QLabel* lblSituacao;
    QProgressBar* pbTransferencia;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

public:
    void btnArquivoClick();
    void btnSalvarClick();

private:
    TfrmCandidatoAprArquivo(Sessao& sessao, QWidget* AOwner, DestinoMapeamento destino);
    DestinoMapeamento destino_;
    int publicados_ = 0;
};

} // namespace talvane::recruitment
