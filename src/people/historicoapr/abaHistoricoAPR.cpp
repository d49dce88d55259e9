#include "abaHistoricoAPR.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/historicoapr/historicoAPR.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "profiles/analise/ufrmHistoricoAprResumoDetalhado.h"
#include "profiles/analise/ufrmReportTratativaComportamental.h"
#include "people/pecas.h"

#include <QAction>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace talvane::people {

using namespace talvane::data;


AbaHistoricoAPR* abaHistoricoAPR(TfrmColaboradores& janela) {
    return janela.findChild<AbaHistoricoAPR*>(s("abaHistoricoAPR"), Qt::FindDirectChildrenOnly);
}

AbaHistoricoAPR* instalaHistoricoAPR(TfrmColaboradores& janela) { return new AbaHistoricoAPR(janela); }

AbaHistoricoAPR::AbaHistoricoAPR(TfrmColaboradores& janela)
    : QObject(&janela), w_(janela), dmVorstum_(new TdmVorstum(janela.sessao(), this)) {
    setObjectName(s("abaHistoricoAPR"));

    ClientDataSet* cds = criaListaHistoricoAPR(this, janela.sessao());
    dmVorstum_->InstalaLeituras(*cds, profiles::VarianteLeitura::Colaborador);
    w_.cdsHistoricoAPR = cds;
    w_.dtsHistoricoAPR = new DataSource(cds, this);
    w_.dtsHistoricoAPR->setObjectName(s("dtsHistoricoAPR"));
    w_.dtsHistoricoAPR->setAutoEdit(false);

    cdsHistoricoAprArquivo = criaArquivosHistoricoAPR(this, janela.sessao());
    dtsHistoricoAprArquivo = new DataSource(cdsHistoricoAprArquivo, this);
    dtsHistoricoAprArquivo->setObjectName(s("dtsHistoricoAprArquivo"));
    dtsHistoricoAprArquivo->setAutoEdit(false);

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
        if (w_.cdsHistoricoAPR->active() && !carregado()) fecha();
    };
    connect(janela.cdsPadrao, &ClientDataSet::scrolled, this, outraPessoa);
    connect(janela.cdsPadrao, &ClientDataSet::dataReset, this, outraPessoa);

    janela.registraAba(janela.tabHistoricoAPR, [this] { AbreHistoricoAPR(); });
}

void AbaHistoricoAPR::fecha() {
    carregadoPara_ = 0;
    w_.cdsHistoricoAPR->close();
    abreArquivos();
    habilitaRelatorios(false);
}

void AbaHistoricoAPR::criaTela() {
    QWidget* tab = w_.tabHistoricoAPR;
    auto* layout = new QHBoxLayout(tab);

    auto* grpMapeamentos = ui::grupo(tab, s("Mapeamentos:"), s("grpMapeamentos"));
    auto* lm = new QVBoxLayout(grpMapeamentos);
    grdHistoricoAPR = new ui::DBGrid(grpMapeamentos);
    grdHistoricoAPR->setObjectName(s("grdHistoricoAPR"));
    grdHistoricoAPR->setReadOnly(true);
    grdHistoricoAPR->setDeleteKeyEnabled(false);
    grdHistoricoAPR->setSortOnTitleClick(false);
    grdHistoricoAPR->setDataSource(w_.dtsHistoricoAPR);
    grdHistoricoAPR->setColumns({{s("calcMapeadoEm"), s("Mapeamento(s)"), 380}});
    lm->addWidget(grdHistoricoAPR, 1);
    auto* bm = new QHBoxLayout;
    bm->addWidget(ui::botao(grpMapeamentos, w_.actRelatorioTrataivaComportamentalResumo,
                            s("btnRelatorioTrataivaComportamentalResumo")));
    bm->addWidget(ui::botao(grpMapeamentos, w_.actRelatorioAPR, s("btnRelatorioAPR")));
    bm->addWidget(ui::botao(grpMapeamentos, w_.actResumoDetalhado, s("btnResumoDetalhado")));
    bm->addStretch(1);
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
    w_.actVisualizarArquivo->setText(s("Visualizar Arquivo"));
    ba->addWidget(ui::botao(grpArquivos, w_.actVisualizarArquivo, s("btnVisualizarArquivo")));
    ba->addWidget(ui::botao(grpArquivos, w_.actEnviarEmail, s("btnEnviarEmail")));
    ba->addStretch(1);
    la->addLayout(ba);

    layout->addWidget(grpMapeamentos, 1);
    layout->addWidget(grpArquivos, 1);
}

void AbaHistoricoAPR::ligaComandos() {
    w_.actEnviarEmail->setToolTip(s("Enviar E-mail com Arquivo(s) do Mapeamento"));
    w_.actRelatorioAPR->setToolTip(s("Relatório de Tratativa Comportamental"));
    w_.actRelatorioTrataivaComportamentalResumo->setToolTip(s("Relatório de Resumo do Perfil"));
    ui::aoAcionar(w_.actRelatorioAPR, [this] { relatorio(false); });
    ui::aoAcionar(w_.actRelatorioTrataivaComportamentalResumo, [this] { relatorio(true); });
    ui::aoAcionar(w_.actResumoDetalhado, [this] { resumoDetalhado(); });
    ui::aoAcionar(w_.actVisualizarArquivo, [this] { visualizaArquivo(); });
    ui::aoAcionar(w_.actEnviarEmail, [this] { enviaEmail(); });
    ui::aoDuploCliqueRegistro(grdHistoricoAPR, 0, [this] {
        if (w_.actRelatorioAPR->isVisible() && w_.actRelatorioAPR->isEnabled()) w_.actRelatorioAPR->trigger();
    });
    ui::aoDuploCliqueRegistro(grdArquivos, 0, [this] {
        if (w_.actVisualizarArquivo->isVisible() && w_.actVisualizarArquivo->isEnabled())
            w_.actVisualizarArquivo->trigger();
    });
}

int AbaHistoricoAPR::pessoa() const {
    ClientDataSet* c = w_.cdsPadrao;
    if (!c->active() || c->isEmpty() || w_.cdsPadraoColaboradorID().isNull()) return 0;
    return w_.cdsPadraoColaboradorID().asInteger();
}

bool AbaHistoricoAPR::carregado() const {
    return w_.cdsHistoricoAPR->active() && carregadoPara_ != 0 && carregadoPara_ == pessoa();
}

void AbaHistoricoAPR::AbreHistoricoAPR() {
    ClientDataSet* cds = w_.cdsHistoricoAPR;
    carregadoPara_ = 0;
    const bool leu = ui::executa([&] {
        cds->close();
        const int id = pessoa();
        const Field* empresa = w_.cdsPadrao->active() ? w_.cdsPadrao->findField(s("EmpresaID")) : nullptr;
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
    habilitaRelatorios(cds->active() && !cds->isEmpty());
}

void AbaHistoricoAPR::abreArquivos() {
    ClientDataSet* cds = w_.cdsHistoricoAPR;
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

void AbaHistoricoAPR::habilitaRelatorios(bool sim) {
    for (QAction* a : {w_.actRelatorioAPR, w_.actRelatorioTrataivaComportamentalResumo, w_.actResumoDetalhado})
        a->setEnabled(sim);
}

void AbaHistoricoAPR::habilitaArquivos(bool sim) {
    w_.actVisualizarArquivo->setEnabled(sim);
    w_.actEnviarEmail->setEnabled(sim);
    grpArquivos->setEnabled(sim);
}

void AbaHistoricoAPR::relatorio(bool Resumo) {
    ClientDataSet* cds = w_.cdsHistoricoAPR;
    if (!cds->active() || cds->isEmpty()) return;
    const int analise = cds->fieldByName(s("HistoricoAPRID")).asInteger();
    const QString referencia = cds->fieldByName(s("calcTCReferencia")).asString();
    const int id = pessoa();
    // The report asks where to send itself and tells its own failures.
    ui::executa(
        [&] {
            TfrmReportTratativaComportamental::gera(w_.sessao(), &w_, Resumo, id, analise, referencia,
                                                    w_.sessao().EmpresaID, 0);
        },
        Resumo ? ui::Ampulheta::Nao : ui::Ampulheta::Sim);
}

void AbaHistoricoAPR::resumoDetalhado() {
    if (!w_.cdsHistoricoAPR->active() || w_.cdsHistoricoAPR->isEmpty()) return;
    ui::executa([&] { (new TfrmHistoricoAprResumoDetalhado(w_.sessao(), &w_, w_.dtsHistoricoAPR))->show(); });
}

void AbaHistoricoAPR::visualizaArquivo() {
    if (!cdsHistoricoAprArquivo->active() || cdsHistoricoAprArquivo->isEmpty()) return;
    const QString arquivo = cdsHistoricoAprArquivo->fieldByName(s("Arquivo")).asString();
    // A stored path below the repository's address, never a local file.
    ui::executa([&] { (new TfrmVisualizarArquivoPDF(w_.sessao(), &w_, arquivo, false))->show(); });
}

void AbaHistoricoAPR::enviaEmail() {
    ClientDataSet* cds = w_.cdsHistoricoAPR;
    if (!cds->active() || cds->isEmpty()) return;
    const int analise = cds->fieldByName(s("HistoricoAPRID")).asInteger();
    const QString referencia = cds->fieldByName(s("calcTCReferencia")).asString();
    const QString nome = w_.cdsPadraoNome().asString();
    const int id = pessoa();
    ui::executa(
        [&] {
            std::unique_ptr<TfrmColaboradorEmail> email(
                new TfrmColaboradorEmail(w_.sessao(), &w_, analise, w_.sessao().EmpresaID, id, nome, referencia));
            ui::execModal(email.get());
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane::people
