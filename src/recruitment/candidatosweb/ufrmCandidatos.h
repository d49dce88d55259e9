#pragma once
// "Quelmarinto Web - Candidatos". Created hidden, the recruitment windows
// print the CV of one web user through it ("rpvCurriculumVitae", given an
// idUsuario) and release it; nothing is read but that user's rows.
//
// Shown, it is the view of the company's web users (the CVs of the company,
// webdb.h) and of the profile analyses shown to them on the CV site: page
// "Candidatos" (search by name, locate or filter) and page "Hístorico APR"
// (the user's analyses and the current analysis's published files), with the
// dialogs TfrmCandidatoApr and TfrmCandidatoAprArquivo. Its analysis and file
// commands are created hidden; no command of the client shows the view. The
// list is read when the window is first shown, each fetch on a fresh web
// connection.

#include "core/report/document.h"
#include "core/ui/ufrmPadraoGrade.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace talvane::recruitment {

class TdmCandidatos;

class TfrmCandidatos : public TfrmPadraoGrade {
    Q_OBJECT
public: // interface: the CV printing other windows use
    TfrmCandidatos(Sessao& sessao, QWidget* AOwner);
    ~TfrmCandidatos() override;

    // ---- printing ----------------------------------------------------------
    // The report of the web user, for the preview or a file. Throws on a
    // database error; the web connection is closed in every case.
    report::Document relatorio(int idUsuario);
    // Preview maximised, titled "Curriculum Vitae"; errors in a box "Aviso".
    bool ImprimeCurriculoWeb(int idUsuario);
    // Writes the report to a PDF file in the per-user temporary folder and
    // returns its path (empty after an error, already shown).
    QString GeraPdfCurriculoWeb(int idUsuario);

    static QImage FotoPadrao();

public:
    // Whether a photo that cannot be fetched prints the default picture
    // (true) or ends the printing with the error.
    bool fotoPadraoEmFalha = true;

private:
    // ---- the view ----------------------------------------------------------
    // The module's datasets (udmCandidatos), which the window binds onto.
    data::ClientDataSet* cdsApr;          // the user's analyses (web table apr)
    data::ClientDataSet* cdsAprArquivo;   // the current analysis's files (apr_arquivo)
    data::DataSource* dsApr;
    data::DataSource* dsAprArquivo;

    QTabWidget* pgcCandidatos;
    QWidget* tabCandidatos;               // "Candidatos"
    QWidget* tabHistoricoApr;             // "Hístorico APR"
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QRadioButton* rbLocalizar;
    QRadioButton* rbFiltrar;
    QLabel* lblCandidato;
    QLabel* lblSemMapeamento;
    QWidget* pnlComandosApr;              // the analysis and file commands' buttons, hidden
    QTabWidget* pgcApr;
    QWidget* tabMapeamentos;              // "Mapeamentos"
    QWidget* tabArquivos;                 // "Arquivos"
    ui::DBGrid* dbgApr;
    ui::DBGrid* dbgAprArquivo;

    QAction* actInserirApr;
    QAction* actEditarApr;
    QAction* actExcluirApr;
    QAction* actInserirArquivo;
    QAction* actExcluirArquivo;
    QAction* actLiberarArquivo;
    QAction* actVisualizarArquivo;
    QAction* actRelatorio;

public:
    // The web user whose analyses page "Hístorico APR" shows (0: none).
    int idUsuarioHistorico() const { return idUsuarioHistorico_; }

    // Opens page "Hístorico APR" for the current web user (the grid's double click).
    void dbgPadraoDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    void abreLista();
    void buscaAlterada();
    void abreHistorico();
    void abreAnalises(int manterIdApr);
    void abreArquivos(int manterId);
    void atualizaComandos();
    // Runs a fetch of a dataset on a fresh web connection.
    TdmCandidatos* dm_;

    void actInserirAprExecute();
    void actEditarAprExecute();
    void actExcluirAprExecute();
    void actInserirArquivoExecute();
    void actExcluirArquivoExecute();
    void actLiberarArquivoExecute();
    void actVisualizarArquivoExecute();
    void actRelatorioExecute();

    int idUsuarioHistorico_ = 0;
    QString nomeHistorico_, sobrenomeHistorico_;
    bool listaAberta_ = false;
    bool abrindo_ = false;
};

} // namespace talvane::recruitment
