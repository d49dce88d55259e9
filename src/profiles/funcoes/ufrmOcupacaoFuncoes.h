#pragma once
// The page "Funções e Atribuições" of the occupations window: the functions of
// the current family and everything that describes a function (responsibilities,
// knowledge and skills, expected results, resources, challenges, contacts), with
// the text and Excel exports and the function reports.
//
// The occupations window (TfrmOcupacao) hosts one page and tells it which
// family is current; the page can also be shown on its own in tests:
//
//     auto* pagina = new TfraOcupacaoFuncoes(sessao, parent);
//     pagina->abreFamilia(familiaID);      // 0 closes the lists
//
// Its actions are children of the page, so the host's AplicaControleAcesso
// reaches them through the window.

#include "core/access/sessao.h"
#include "core/edicao.h"

#include <QWidget>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}
namespace talvane::profiles {
class TdmOcupacaoFuncoes;
struct RecusaFuncoes;
} // namespace talvane::profiles

namespace talvane {

class TfraOcupacaoFuncoes : public QWidget {
    Q_OBJECT
public: // interface: what the position register hosting the page uses
    TfraOcupacaoFuncoes(Sessao& sessao, QWidget* parent, const QString& edicao = EdicaoSistema());
    ~TfraOcupacaoFuncoes() override;

    // Opens the functions of the family (of the signed-in company); 0 closes them.
    void abreFamilia(int FamiliaID);
    int familiaID() const { return familiaID_; }

    // Posts the records still being edited (responsibilities, then functions,
    // then the descriptions). False when a save rule refused one: the record
    // stays in edit.
    bool postaPendentes();

    // Posts what is pending and closes the lists (the host's closing order).
    void fecha();

    // Selects the sub-page "Funções" (entering the page: posts what is
    // pending and reads the functions again).
    void selecionaFuncoes();

    // Edition "CV": hides the "Responsabilidade" tab, the function report
    // buttons, the Excel export button and the specialist-knowledge box.
    void aplicaEdicaoCV();

private:
    QTabWidget* pgcFuncoes = nullptr;   // "Funções" (0) ... "Contato Exigido" (7)

    profiles::TdmOcupacaoFuncoes* dmFuncoes = nullptr;

public:
    // Opens a written file with the desktop's application (tests replace it).
    std::function<void(const QString&)> abreArquivo;

private:
    // ---- widgets --------------------------------------------------------------------
    ui::DBGrid* dbgArea = nullptr;
    ui::DBGrid* dbgAtividade = nullptr;
    QPlainTextEdit* memAtividade = nullptr;       // the full text of the current responsibility
    QLineEdit* edtBuscaAtividade = nullptr;       // "Buscar Responsabilidade:"
    QWidget* btnLimparFiltro = nullptr;           // "Limpar Filtro"
    ui::DBGrid* dbgConhecimento = nullptr;        // "Conhecimentos Genéricos"
    QGroupBox* gbEspecialista = nullptr;          // "Conhecimento Especialista"
    ui::DBGrid* dbgEspecialista = nullptr;
    ui::DBGrid* dbgHabilidade = nullptr;
    ui::DBGrid* dbgResultado = nullptr;
    ui::DBGrid* dbgRecurso = nullptr;
    ui::DBGrid* dbgDesafio = nullptr;
    QSplitter* splContato = nullptr;
    QWidget* pnlContatoExterno = nullptr;
    ui::DBGrid* dbgContatoE = nullptr;
    ui::DBGrid* dbgContatoI = nullptr;
    QList<QLabel*> lblFuncao;                     // the function's name on pages 1..7

private:
    // ---- actions --------------------------------------------------------------------
    QAction *actNovaArea, *actSalvarArea, *actCancelarArea, *actExcluirArea;
    QAction *actExport, *actImport;
    QAction *actRelatorioFuncao, *actRelatorioResp, *actRelFuncaoISO, *actFuncaoExcel;
    QAction *actNovaAtividade, *actSalvarAtividade, *actCancelarAtividade, *actExcluirAtividade;
    QAction *actExportAtividade, *actImportAtividade;
    QAction *actNovoCHA, *actRemoverGenerico, *actRemoverEspecialista, *actRemoverHabilidade;
    QAction *actNovoTR, *actSalvarTR, *actCancelTR, *actExlcuirTr;
    QAction *actNovoRecurso, *actSalvarRecurso, *actCancelarRecurso, *actExcluirRecurso;
    QAction *actNovoDesafio, *actSalvarDesafio, *actCAncelarDesafio, *actExcluirDesafio;
    QAction *actInserirContato, *actSalvarContrato, *actCancelarContrato, *actExcluirContatoExigido;
    QAction *actInserirContato2, *actSalvarContato2, *actCancelarContato2, *actExcluirContato2;

public:
    // The text list commands (mode functions or responsibilities).
    void ExportaListaTexto(bool responsabilidades);
    void ImportaListaTexto(bool responsabilidades);
    void ExportaFuncaoExcel();

signals:
    // A function was saved or deleted (the host refreshes what looks functions up).
    void funcoesAlteradas();
    // A responsibility was deleted: it left every position level (the host
    // refreshes its levels view).
    void atividadeExcluida();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mudouPagina(int indice);
    void entraPagina(int indice);
    void mostraRecusa(const profiles::RecusaFuncoes& r);
    void atualizaRotulos();
    void atualizaRemocoes();
    void ajustaContatos();
    void relatorio(int tipo);
    void novoCHA();

    Sessao& sessao_;
    QString edicao_;
    int familiaID_ = 0;
    int paginaAtual_ = 0;
    data::DataSource* dtsArea = nullptr;
    data::DataSource* dtsAtividade = nullptr;
    data::DataSource* dtsGenerico = nullptr;
    data::DataSource* dtsEspecialista = nullptr;
    QList<data::DataSource*> dtsDescricoes;
};

} // namespace talvane
