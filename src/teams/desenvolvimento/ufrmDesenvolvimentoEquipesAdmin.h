#pragma once
// "Desenvolvimento de Equipes": where a team-development package is created
// and administered: title, target date, description, responsible user and the
// finalised flag, participants, indicators, and the list of meetings from
// which the meeting sheet and the meeting report open.

#include "core/ui/ufrmBase.h"

#include <QHash>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
}
namespace ui {
class DBGrid;
}

class TdmDesenvolvimentoEquipesAdmin;

class TfrmDesenvolvimentoEquipesAdmin : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDesenvolvimentoEquipesAdmin(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmDesenvolvimentoEquipesAdmin() override;

    enum Pagina { pgDesenvolvimentos = 0, pgDetalhes = 1, pgEncontros = 2 };

private:
    // The module's datasets (udmDesenvolvimentoEquipesAdmin), which the window binds onto.
    data::ClientDataSet *cdsGestaoEncontro, *cdsEmpresa, *cdsUsuarios, *cdsAnalistaVorstico, *cdsGEI, *cdsGEE;

public:
    bool Insert = false;
    int ColaboradorEmpresa = 0, ColaboradorEncontro = 0;

private:
    QTabWidget* pgcPrincipal;
    QRadioButton *rbAbertos, *rbConcluidos, *rbTodos;
    ui::DBGrid* grdPacotes;
    QComboBox* cbxEmpresa;
    QLineEdit* edtTitulo;
    QLineEdit* edtDataMeta;
    QComboBox* cbxUsuario;
    QCheckBox* chkMetasFinalizadas;
    QCheckBox* chkPacoteFinalizado;
    QPlainTextEdit* memObjetivo;
    ui::DBGrid* grdIndicadores;
    QProgressBar* pbPassos;
    QProgressBar* pbLinhaTempo;
    QLabel* lblAvisoLinhaTempo;
    QChartView* chtPassos;
    QListWidget* lstEmpresa;
    QListWidget* lstEncontro;
    QLabel* lblNaoParticipantes;
    QLabel* lblParticipantes;
    QPushButton *btnAdicionar, *btnAdicionarTodos, *btnRemover, *btnRemoverTodos;
    QLabel* lblTituloEncontros;
    ui::DBGrid* grdEncontros;
    QPlainTextEdit* memDetalhesEncontro;

    QAction *actNovo, *actSalvar, *actCancelar, *actExcluir, *actRelEncontro, *actFechar;
    QAction *actNovoIndicador, *actEditarIndicador, *actSalvarIndicador, *actExcluirIndicador, *actConcluirCancelarIndicador;
    QAction *actNovoEncontro, *actEditarEncontro, *actExcluirEncontro;

public:
    // The commands, each under the error guard.
    void Novo();
    bool Salvar();
    void Cancelar();
    void Excluir();
    void RelatorioEncontros();
    void NovoEncontro();
    void EditarEncontro();
    void ExcluirEncontro();
    void AdicionaParticipantes(bool todos);
    void RemoveParticipantes(bool todos);
    void FiltraPacotes(int modo);   // 0 open, 1 finalised, 2 all
    void MudaPagina(int pagina);

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();
    void abrePacotes();
    void entraDetalhes();
    void abreEncontros();
    void carregaParticipantes();
    void atualizaBarras();
    void atualizaGrafico();
    void atualizaAcoesEncontro();
    void atualizaAcaoIndicador();
    // Posts and applies the indicators typed; a refusal throws data::Abort.
    void gravaIndicadores();
    int pacoteAtual() const;
    void gravaPacoteSeEditando();

    bool aberto_ = false;
    bool trocando_ = false;
    int paginaAtual_ = 0;
    int filtro_ = 0;
    TdmDesenvolvimentoEquipesAdmin* dm_;
    data::DataSource *dsGestaoEncontro, *dsGEE;
};

} // namespace talvane
