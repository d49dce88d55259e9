/*
 * Shows a person's analyses in one list and the files of the current analysis in a second, and
 * connects the record's commands to both. AbreHistoricoAPR reads the analyses when the record runs
 * the loader registered for the tab. Each scroll or reset of that list goes through abreArquivos,
 * which reads the files again and sets the file commands. carregadoPara_ holds the person whose
 * list was read, so a change of person closes the old list. The datasets must exist before the
 * widgets, and the widgets before the commands are connected.
 */
#include "people/historicoapr/abaHistoricoAPR.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/abrejanela.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/historicoapr/historicoAPR.h"
#include "people/colaborador/fichaColaborador.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "profiles/analise/ufrmHistoricoAprResumoDetalhado.h"
#include "profiles/analise/ufrmReportTratativaComportamental.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"
#include "people/pecas.h"

#include <QAction>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace talvane::people {

using namespace talvane::data;
using Comando = FichaColaborador::Comando;

// The lookup depends on the constructor, which makes the window the parent and sets this same
// object name. If either changes, an installed tab is no longer found.
AbaHistoricoAPR* abaHistoricoAPR(QWidget& janela) {
    return janela.findChild<AbaHistoricoAPR*>(s("abaHistoricoAPR"), Qt::FindDirectChildrenOnly);
}

// The window owns the new object as its QObject parent, so the caller must not delete the returned
// pointer.
AbaHistoricoAPR* instalaHistoricoAPR(FichaColaborador& ficha) { return new AbaHistoricoAPR(ficha); }

AbaHistoricoAPR::AbaHistoricoAPR(FichaColaborador& ficha)
    : QObject(ficha.janela()), w_(ficha), dmVorstum_(new TdmVorstum(ficha.sessao(), this)) {
    setObjectName(s("abaHistoricoAPR"));

    ClientDataSet* cds = criaListaHistoricoAPR(this, w_.sessao());
    // The list's SQL does not select calcMapeadoEm or calcTCReferencia, which the grid, the
    // reports and the e-mail read, so the derived readings are installed before the dataset is
    // shown or opened.
    dmVorstum_->InstalaLeituras(*cds, profiles::VarianteLeitura::Colaborador);
    cdsHistoricoAPR = cds;
    dtsHistoricoAPR = new DataSource(cds, this);
    dtsHistoricoAPR->setObjectName(s("dtsHistoricoAPR"));
    dtsHistoricoAPR->setAutoEdit(false);

    cdsHistoricoAprArquivo = criaArquivosHistoricoAPR(this, w_.sessao());
    dtsHistoricoAprArquivo = new DataSource(cdsHistoricoAprArquivo, this);
    dtsHistoricoAprArquivo->setObjectName(s("dtsHistoricoAprArquivo"));
    dtsHistoricoAprArquivo->setAutoEdit(false);

    // This order matters: ligaComandos uses the two grids and habilitaArquivos uses grpArquivos,
    // all of which criaTela makes.
    criaTela();
    ligaComandos();
    habilitaRelatorios(false);
    habilitaArquivos(false);

    // The files follow the current analysis.
    connect(cds, &ClientDataSet::scrolled, this, [this] { abreArquivos(); });
    connect(cds, &ClientDataSet::dataReset, this, [this] { abreArquivos(); });

    // Another person: the list of the previous one goes (the tab reads the
    // new person's when it is shown).
    auto outraPessoa = [this] {
        // A signal that leaves the same person current changes nothing. With the list read for
        // person 12, a refresh that stays on 12 keeps it, while a move to 15 makes carregado()
        // false and closes it.
        if (cdsHistoricoAPR->active() && !carregado()) fecha();
    };
    connect(w_.pessoas(), &ClientDataSet::scrolled, this, outraPessoa);
    connect(w_.pessoas(), &ClientDataSet::dataReset, this, outraPessoa);

    w_.registraAba(FichaColaborador::Aba::HistoricoAPR, [this] { AbreHistoricoAPR(); });
}

// The mark is cleared first, so carregado() is already false for anything that runs during the
// close. The list is closed before abreArquivos, which looks at its state and then leaves the
// files closed too. The report commands need their own call because abreArquivos does not touch
// them.
void AbaHistoricoAPR::fecha() {
    carregadoPara_ = 0;
    cdsHistoricoAPR->close();
    abreArquivos();
    habilitaRelatorios(false);
}

// Fills the page the record already holds with two groups of equal width. The buttons are made
// from the record's own commands, so later code switches the commands and not the buttons.
void AbaHistoricoAPR::criaTela() {
    QWidget* tab = w_.pagina(FichaColaborador::Aba::HistoricoAPR);
    auto* layout = new QHBoxLayout(tab);

    auto* grpMapeamentos = ui::grupo(tab, s("Mapeamentos:"), s("grpMapeamentos"));
    auto* lm = new QVBoxLayout(grpMapeamentos);
    grdHistoricoAPR = new ui::DBGrid(grpMapeamentos);
    grdHistoricoAPR->setObjectName(s("grdHistoricoAPR"));
    grdHistoricoAPR->setReadOnly(true);
    grdHistoricoAPR->setDeleteKeyEnabled(false);
    grdHistoricoAPR->setSortOnTitleClick(false);
    grdHistoricoAPR->setDataSource(dtsHistoricoAPR);
    grdHistoricoAPR->setColumns({{s("calcMapeadoEm"), s("Mapeamento(s)"), 380}});
    lm->addWidget(grdHistoricoAPR, 1);
    auto* bm = new QHBoxLayout;
    bm->addWidget(ui::botao(grpMapeamentos, w_.comando(Comando::RelatorioResumoPerfil),
                            s("btnRelatorioTrataivaComportamentalResumo")));
    bm->addWidget(ui::botao(grpMapeamentos, w_.comando(Comando::RelatorioAPR), s("btnRelatorioAPR")));
    bm->addWidget(ui::botao(grpMapeamentos, w_.comando(Comando::ResumoDetalhado), s("btnResumoDetalhado")));
    bm->addStretch(1);
    bm->addWidget(ui::botao(grpMapeamentos, w_.comando(Comando::TestarCompatibilidade), s("btnTestarCompatibilidade")));
    lm->addLayout(bm);

    grpArquivos = ui::grupo(tab, s("Arquivos do Mapeamento:"), s("grpArquivos"));
    auto* la = new QVBoxLayout(grpArquivos);
    grdArquivos = new ui::DBGrid(grpArquivos);
    grdArquivos->setObjectName(s("grdArquivos"));
    grdArquivos->setReadOnly(true);
    grdArquivos->setDeleteKeyEnabled(false);
    grdArquivos->setSortOnTitleClick(false);
    grdArquivos->setDataSource(dtsHistoricoAprArquivo);
    grdArquivos->setColumns({{s("Tipo"), s("Tipo"), 320}});
    la->addWidget(grdArquivos, 1);
    auto* ba = new QHBoxLayout;
    w_.comando(Comando::VisualizarArquivo)->setText(s("Visualizar Arquivo"));
    ba->addWidget(ui::botao(grpArquivos, w_.comando(Comando::VisualizarArquivo), s("btnVisualizarArquivo")));
    ba->addWidget(ui::botao(grpArquivos, w_.comando(Comando::EnviarEmail), s("btnEnviarEmail")));
    ba->addStretch(1);
    la->addLayout(ba);

    layout->addWidget(grpMapeamentos, 1);
    layout->addWidget(grpArquivos, 1);
}

void AbaHistoricoAPR::ligaComandos() {
    w_.comando(Comando::EnviarEmail)->setToolTip(s("Enviar E-mail com Arquivo(s) do Mapeamento"));
    w_.comando(Comando::RelatorioAPR)->setToolTip(s("Relatório de Tratativa Comportamental"));
    w_.comando(Comando::RelatorioResumoPerfil)->setToolTip(s("Relatório de Resumo do Perfil"));
    ui::aoAcionar(w_.comando(Comando::RelatorioAPR), [this] { relatorio(false); });
    ui::aoAcionar(w_.comando(Comando::RelatorioResumoPerfil), [this] { relatorio(true); });
    ui::aoAcionar(w_.comando(Comando::ResumoDetalhado), [this] { resumoDetalhado(); });
    ui::aoAcionar(w_.comando(Comando::TestarCompatibilidade), [this] { testaCompatibilidade(); });
    ui::aoAcionar(w_.comando(Comando::VisualizarArquivo), [this] { visualizaArquivo(); });
    ui::aoAcionar(w_.comando(Comando::EnviarEmail), [this] { enviaEmail(); });
    // A double click runs the command as a press would, while the command is there.
    for (auto [grade, c] : {std::pair{grdHistoricoAPR, Comando::RelatorioAPR}, std::pair{grdArquivos, Comando::VisualizarArquivo}})
        ui::aoDuploCliqueRegistro(grade, access::Tag::Nenhuma, [this, c] {
            // The state is read at the moment of the click, because it changes with each list that
            // is read. Triggering from code does not depend on a command being visible, hence the
            // explicit test.
            QAction* a = w_.comando(c);
            if (a->isVisible() && a->isEnabled()) a->trigger();
        });
}

int AbaHistoricoAPR::pessoa() const { return w_.pessoa(); }

bool AbaHistoricoAPR::carregado() const {
    // Zero stands for "nothing read". Without the test against it, a record whose current person
    // is 0 would match the cleared mark and count as loaded.
    return cdsHistoricoAPR->active() && carregadoPara_ != 0 && carregadoPara_ == pessoa();
}

void AbaHistoricoAPR::AbreHistoricoAPR() {
    ClientDataSet* cds = cdsHistoricoAPR;
    // Cleared before the read and set again as its last step, so a failure at any point in between
    // leaves carregado() false.
    carregadoPara_ = 0;
    const bool leu = ui::executa([&] {
        cds->close();
        const int id = pessoa();
        // The company comes from the person's own row, not from the session. With the people list
        // closed, the field absent or its value null, the query asks for company 0.
        const Field* empresa = w_.pessoas()->active() ? w_.pessoas()->findField(s("EmpresaID")) : nullptr;
        cds->setParam(s("ColaboradorID"), id);
        cds->setParam(s("EmpresaID"), empresa && !empresa->isNull() ? empresa->asInteger() : 0);
        cds->open();
        cds->first();
        carregadoPara_ = id;
    });
    // The user was told; the list stays closed, nothing of the previous person is left to act on.
    if (!leu) cds->close();
    // The connection stays open: moving between persons reads at once (the
    // main window closes idle connections).
    abreArquivos();
    // Covers the failed read and the person without analyses alike: both leave the report commands
    // disabled.
    habilitaRelatorios(cds->active() && !cds->isEmpty());
}

// Closes the files before anything else, so those of the previous analysis cannot stay on screen
// when the new read fails or there is no analysis. A closed list, a failed read and an analysis
// without released files all end with tem false, which disables the commands and changes the
// group's title.
void AbaHistoricoAPR::abreArquivos() {
    ClientDataSet* cds = cdsHistoricoAPR;
    cdsHistoricoAprArquivo->close();
    if (cds->active() && !cds->isEmpty()) {
        const bool leu = ui::executa([&] {
            cdsHistoricoAprArquivo->setParam(s("HistoricoAPRID"), cds->fieldByName(s("HistoricoAPRID")).asInteger());
            cdsHistoricoAprArquivo->open();
        });
        if (!leu) cdsHistoricoAprArquivo->close();
    }
    const bool tem = cdsHistoricoAprArquivo->active() && !cdsHistoricoAprArquivo->isEmpty();
    habilitaArquivos(tem);
    grpArquivos->setTitle(tem ? s("Arquivo(s) do Mapeamento") : s("Mapeamento não possui arquivos"));
}

// TestarCompatibilidade is left out on purpose of this set: its handler needs a person, not a
// current analysis row.
void AbaHistoricoAPR::habilitaRelatorios(bool sim) {
    for (Comando c : {Comando::RelatorioAPR, Comando::RelatorioResumoPerfil, Comando::ResumoDetalhado})
        w_.comando(c)->setEnabled(sim);
}

// Disabling the group also disables the grid and buttons inside it. The commands are set
// separately because the double click asks the command for its state, not the group.
void AbaHistoricoAPR::habilitaArquivos(bool sim) {
    w_.comando(Comando::VisualizarArquivo)->setEnabled(sim);
    w_.comando(Comando::EnviarEmail)->setEnabled(sim);
    grpArquivos->setEnabled(sim);
}

void AbaHistoricoAPR::relatorio(bool Resumo) {
    ClientDataSet* cds = cdsHistoricoAPR;
    if (!cds->active() || cds->isEmpty()) return;
    // The id and the reference are copied from the row before the report starts, so both belong to
    // the same analysis even if the current row changes meanwhile.
    const int analise = cds->fieldByName(s("HistoricoAPRID")).asInteger();
    const QString referencia = cds->fieldByName(s("calcTCReferencia")).asString();
    const int id = pessoa();
    // The report asks where to send itself and tells its own failures.
    ui::executa(
        [&] {
            TfrmReportTratativaComportamental::gera(w_.sessao(), w_.janela(), Resumo, id, analise, referencia,
                                                    w_.sessao().EmpresaID, 0);
        },
        Resumo ? ui::Ampulheta::Nao : ui::Ampulheta::Sim);
}

// This window receives the tab's data source and not copied values, so it depends on the list that
// AbreHistoricoAPR and fecha open and close.
void AbaHistoricoAPR::resumoDetalhado() {
    if (!cdsHistoricoAPR->active() || cdsHistoricoAPR->isEmpty()) return;
    ui::executa([&] { ui::abreJanela(new TfrmHistoricoAprResumoDetalhado(w_.sessao(), w_.janela(), dtsHistoricoAPR)); });
}

// The person against a mapped function of the company, which the picker lists
// (it refuses a person without an analysis).
void AbaHistoricoAPR::testaCompatibilidade() {
    const int id = pessoa();
    if (id <= 0) return;
    Sessao& sessao = w_.sessao();
    // The picker lives on the stack, so it must run modally: it is destroyed when this method
    // returns.
    TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar seletor(sessao, w_.janela(), id, sessao.EmpresaID);
    seletor.mostraPessoa(w_.nomePessoa(), sessao.NomeFantasia);
    ui::execModal(&seletor);
}

void AbaHistoricoAPR::visualizaArquivo() {
    if (!cdsHistoricoAprArquivo->active() || cdsHistoricoAprArquivo->isEmpty()) return;
    // Copied into a string, so the viewer does not depend on the files list, which abreArquivos
    // closes whenever the analysis changes.
    const QString arquivo = cdsHistoricoAprArquivo->fieldByName(s("Arquivo")).asString();
    // A stored path below the repository's address, never a local file.
    ui::executa([&] { ui::abreJanela(new TfrmVisualizarArquivoPDF(w_.sessao(), w_.janela(), arquivo, false)); });
}

// Works from the analysis row and not from the selected file: the window gets the analysis id, the
// person and the reference.
void AbaHistoricoAPR::enviaEmail() {
    ClientDataSet* cds = cdsHistoricoAPR;
    if (!cds->active() || cds->isEmpty()) return;
    const int analise = cds->fieldByName(s("HistoricoAPRID")).asInteger();
    const QString referencia = cds->fieldByName(s("calcTCReferencia")).asString();
    const QString nome = w_.nomePessoa();
    const int id = pessoa();
    ui::executa(
        [&] {
            // The unique_ptr destroys the window once the modal run ends, also when an exception
            // leaves the block.
            std::unique_ptr<TfrmColaboradorEmail> email(
                new TfrmColaboradorEmail(w_.sessao(), w_.janela(), analise, w_.sessao().EmpresaID, id, nome, referencia));
            ui::execModal(email.get());
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane::people
