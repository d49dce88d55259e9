#include "people/cha/abaCHAColaborador.h"

#include "people/historicoapr/abaHistoricoAPR.h"
#include "people/cha/udmCHAColaborador.h"
#include "people/cha/ufrmCHAAddCliente.h"
#include "people/colaborador/fichaColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "people/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane::people {

using namespace talvane::data;

namespace {

ui::DBGrid* grade(QWidget* pai, const char* nome, DataSource* fonte) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(s(nome));
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    g->setDataSource(fonte);
    g->setColumns({{s("Descricao"), s("Descrição"), 300}});
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The first visible tab of `pgc` other than `exceto` (-1: none).
int primeiraVisivel(QTabWidget* pgc, QWidget* exceto = nullptr) {
    for (int i = 0; i < pgc->count(); ++i)
        if (pgc->widget(i) != exceto && pgc->isTabVisible(i)) return i;
    return -1;
}

} // namespace

AbaCHA* abaCHA(QWidget& janela) {
    return janela.findChild<AbaCHA*>(s("abaCHA"), Qt::FindDirectChildrenOnly);
}

AbaCHA* instalaCHA(FichaColaborador& ficha) { return new AbaCHA(ficha); }

AbaCHA::AbaCHA(FichaColaborador& ficha)
    : QObject(ficha.janela()), dmCHA(new TdmCHAColaborador(ficha.sessao(), this)), w_(ficha) {
    setObjectName(s("abaCHA"));
    dtsCHAGenerico = new DataSource(dmCHA->cdsCHAGenerico, this);
    dtsCHAGenerico->setObjectName(s("dtsCHAGenerico"));
    dtsCHAGenerico->setAutoEdit(false);
    dtsCHAEspecialista = new DataSource(dmCHA->cdsCHAEspecialista, this);
    dtsCHAEspecialista->setObjectName(s("dtsCHAEspecialista"));
    dtsCHAEspecialista->setAutoEdit(false);

    actAdicionarCGenerico = ui::acao(w_.janela(), "actAdicionarCGenerico", "Adicionar", "Inserir Novo Conhecimento Genérico",
                                     access::Tag::Outra);
    actRemoverConhecimentoGenerico = ui::acao(w_.janela(), "actRemoverConhecimentoGenerico", "Remover",
                                              "Remover Conhecimento Genérico Selecionado",
                                              access::Tag::ExcluiImportaExporta);
    actAdicionarEspecialista = ui::acao(w_.janela(), "actAdicionarEspecialista", "Adicionar",
                                        "Inserir Novo Conhecimento Especialista", access::Tag::Outra);
    actRemoverConhecimentoEspecialista = ui::acao(w_.janela(), "actRemoverConhecimentoEspecialista", "Remover",
                                                  "Remover Conhecimento Especialista Selecionado",
                                                  access::Tag::ExcluiImportaExporta);
    actAdicionarHabilidade = ui::acao(w_.janela(), "actAdicionarHabilidade", "Adicionar", "Inserir Nova Habilidade",
                                      access::Tag::Outra);
    actRemoverHabilidade = ui::acao(w_.janela(), "actRemoverHabilidade", "Remover", "Remover Habilidade Selecionada",
                                    access::Tag::ExcluiImportaExporta);

    criaTela();
    ligaComandos();
    ControlaBotaoExcluirCHA();

    // Another person: the lists of the previous one go, and the first
    // sub-tab is the one shown next time.
    connect(w_.pessoas(), &ClientDataSet::scrolled, this, [this] { outraPessoa(); });
    connect(w_.pessoas(), &ClientDataSet::dataReset, this, [this] { outraPessoa(); });

    w_.registraAba(FichaColaborador::Aba::CHA, [this] { AtivaAba(); });
}

void AbaCHA::criaTela() {
    QWidget* tab = w_.pagina(FichaColaborador::Aba::CHA);
    auto* layout = new QVBoxLayout(tab);
    pgcCHA = new QTabWidget(tab);
    pgcCHA->setObjectName(s("pgcCHA"));
    layout->addWidget(pgcCHA);
    auto lista = [](QWidget* pai, const char* titulo, const char* nomeGrupo, ui::DBGrid* g, QAction* add, QAction* rem,
                    const char* nomeAdd, const char* nomeRem) {
        auto* gb = ui::grupo(pai, s(titulo), s(nomeGrupo));
        auto* l = new QVBoxLayout(gb);
        g->setParent(gb);
        l->addWidget(g, 1);
        l->addLayout(ui::linhaBotoes({ui::botao(gb, add, s(nomeAdd)), ui::botao(gb, rem, s(nomeRem))}, {}));
        return gb;
    };

    tabConhecimento = new QWidget(pgcCHA);
    tabConhecimento->setObjectName(s("tabConhecimento"));
    auto* lc = new QHBoxLayout(tabConhecimento);
    grdConhecimentoGenerico = grade(tabConhecimento, "grdConhecimentoGenerico", dtsCHAGenerico);
    grdConhecimentoEspecialista = grade(tabConhecimento, "grdConhecimentoEspecialista", dtsCHAEspecialista);
    lc->addWidget(lista(tabConhecimento, "Conhecimentos Genéricos", "gbConhecimentoGenerico", grdConhecimentoGenerico,
                        actAdicionarCGenerico, actRemoverConhecimentoGenerico, "btnAdicionarCGenerico",
                        "btnRemoverConhecimentoGenerico"),
                  1);
    lc->addWidget(lista(tabConhecimento, "Conhecimento Especialista", "gbConhecimentoEspecialista",
                        grdConhecimentoEspecialista, actAdicionarEspecialista, actRemoverConhecimentoEspecialista,
                        "btnAdicionarEspecialista", "btnRemoverConhecimentoEspecialista"),
                  1);
    pgcCHA->addTab(tabConhecimento, s("C - Conhecimento"));

    tabHabilidade = new QWidget(pgcCHA);
    tabHabilidade->setObjectName(s("tabHabilidade"));
    auto* lh = new QHBoxLayout(tabHabilidade);
    grdHabilidade = grade(tabHabilidade, "grdHabilidade", dtsCHAGenerico);
    lh->addWidget(lista(tabHabilidade, "Habilidades", "gbHabilidade", grdHabilidade, actAdicionarHabilidade,
                        actRemoverHabilidade, "btnAdicionarHabilidade", "btnRemoverHabilidade"),
                  1);
    pgcCHA->addTab(tabHabilidade, s("H - Habilidades"));

    tabAtitude = new QWidget(pgcCHA);
    tabAtitude->setObjectName(s("tabAtitude"));
    auto* la = new QGridLayout(tabAtitude);
    auto caixa = [this, la](const char* titulo, const char* nome, int linha, int coluna) {
        auto* gb = ui::grupo(tabAtitude, s(titulo), s("gb") + s(nome).mid(3));
        auto* l = new QVBoxLayout(gb);
        auto* m = new QPlainTextEdit(gb);
        m->setObjectName(s(nome));
        m->setReadOnly(true);
        l->addWidget(m);
        la->addWidget(gb, linha, coluna);
        return m;
    };
    memAcao = caixa("Ação", "memAcao", 0, 0);
    memComunicacao = caixa("Comunicação", "memComunicacao", 0, 1);
    memEstabilidade = caixa("Estabilidade", "memEstabilidade", 1, 0);
    memResponsabilidade = caixa("Responsabilidade", "memResponsabilidade", 1, 1);
    pgcCHA->addTab(tabAtitude, s("A - Atitude"));
}

void AbaCHA::ligaComandos() {
    // A sub-tab chosen while the tab is not in front (the group's rights
    // hiding sub-tabs as the window opens) loads and refuses nothing: the
    // person shown then is not the one the user opens, and entering the tab
    // runs the change for its first visible sub-tab.
    ui::aoMudarAba(pgcCHA, [this] {
        if (!carregando_ && pgcCHA->isVisible()) pgcCHAChange();
    });
    for (QAction* a : {actAdicionarCGenerico, actAdicionarEspecialista, actAdicionarHabilidade})
        ui::aoAcionar(a, [this] { adicionar(); });
    ui::aoAcionar(actRemoverConhecimentoGenerico, [this] { removerGenerico(); });
    ui::aoAcionar(actRemoverHabilidade, [this] { removerGenerico(); });
    ui::aoAcionar(actRemoverConhecimentoEspecialista, [this] { removerEspecialista(); });
    // The specialist list follows the held row; the commands follow both lists.
    connect(dtsCHAGenerico, &DataSource::scrolled, this, [this] { seguirGenerico(); });
    connect(dtsCHAGenerico, &DataSource::dataReset, this, [this] { seguirGenerico(); });
    for (DataSource* d : {dtsCHAGenerico, dtsCHAEspecialista}) {
        connect(d, &DataSource::scrolled, this, [this] { ControlaBotaoExcluirCHA(); });
        connect(d, &DataSource::dataReset, this, [this] { ControlaBotaoExcluirCHA(); });
    }
}

int AbaCHA::pessoa() const { return w_.pessoa(); }

void AbaCHA::outraPessoa() {
    if (dmCHA->cdsCHAGenerico->active() && dmCHA->colaborador() == pessoa()) return;
    QScopedValueRollback<bool> guarda(carregando_, true);
    dmCHA->fecha();
    const int primeira = primeiraVisivel(pgcCHA);
    if (primeira >= 0) pgcCHA->setCurrentIndex(primeira);
    for (QPlainTextEdit* m : {memAcao, memComunicacao, memEstabilidade, memResponsabilidade}) m->clear();
    ControlaBotaoExcluirCHA();
}

// ---- entering the tab and its sub-tabs ---------------------------------------------------------

void AbaCHA::AtivaAba() {
    const int primeira = primeiraVisivel(pgcCHA);
    if (primeira < 0) {
        const int outra = primeiraVisivel(w_.abas(), w_.pagina(FichaColaborador::Aba::CHA));
        if (outra >= 0) w_.abas()->setCurrentIndex(outra);
        else w_.mostraLista();
        return;
    }
    {
        QScopedValueRollback<bool> guarda(carregando_, true);
        pgcCHA->setCurrentIndex(primeira);
    }
    pgcCHAChange();
}

void AbaCHA::pgcCHAChange() {
    ui::executa([this] {
        {
            QScopedValueRollback<bool> guarda(carregando_, true);
            QWidget* sub = pgcCHA->currentWidget();
            if (sub == tabConhecimento) AtivaAbaConhecimentos();
            else if (sub == tabHabilidade) AtivaAbaHabilidades();
        }
        if (pgcCHA->currentWidget() == tabAtitude) AtivaAbaAtitudes();
    });
    ControlaBotaoExcluirCHA();
}

void AbaCHA::AtivaAbaConhecimentos() {
    dmCHA->abreGenerico(pessoa());
    dmCHA->filtraTipo(s("C"));
    dmCHA->abreEspecialista();
}

void AbaCHA::AtivaAbaHabilidades() {
    dmCHA->abreGenerico(pessoa());
    dmCHA->filtraTipo(s("H"));
    dmCHA->fechaEspecialista();
}

void AbaCHA::AtivaAbaAtitudes() {
    dmCHA->fechaEspecialista();
    // A director's attitudes are for directors only.
    if (w_.diretorOculto()) {
        const int outra = primeiraVisivel(pgcCHA, tabAtitude);
        if (outra >= 0) {
            pgcCHA->setCurrentIndex(outra);
        } else {
            // The list page; the record's first other visible tab is left in
            // front, so that opening the record again shows it rather than
            // sending the user back here.
            const int outraAba = primeiraVisivel(w_.abas(), w_.pagina(FichaColaborador::Aba::CHA));
            w_.mostraLista();
            if (outraAba >= 0) w_.abas()->setCurrentIndex(outraAba);
        }
        ui::showInfo(s("Impossível visualizar \"Atitudes\" de um diretor."), s("Atenção"));
        return;
    }
    AbaHistoricoAPR* historico = abaHistoricoAPR(*w_.janela());
    if (historico && !historico->carregado()) historico->AbreHistoricoAPR();
    const std::pair<QChar, QPlainTextEdit*> caixas[] = {
        {QLatin1Char('A'), memAcao}, {QLatin1Char('C'), memComunicacao},
        {QLatin1Char('E'), memEstabilidade}, {QLatin1Char('R'), memResponsabilidade}};
    for (auto [fator, m] : caixas) m->clear();
    ClientDataSet* h = historico ? historico->analises() : nullptr;
    if (!h || !h->active() || h->isEmpty()) return;
    // The list is newest first.
    for (auto [fator, m] : caixas)
        m->setPlainText(dmCHA->textoAtitude(fator, h->valueAt(0, h->fieldByName(QString(fator)).index())));
}

void AbaCHA::seguirGenerico() {
    if (carregando_) return;
    ui::executa([this] {
        if (pgcCHA->currentWidget() == tabConhecimento) dmCHA->abreEspecialista();
        else dmCHA->fechaEspecialista();
    });
}

void AbaCHA::ControlaBotaoExcluirCHA() {
    ClientDataSet* g = dmCHA->cdsCHAGenerico;
    ClientDataSet* e = dmCHA->cdsCHAEspecialista;
    const bool generico = g->active() && !g->isEmpty();
    const bool especialista = e->active() && !e->isEmpty();
    QWidget* sub = pgcCHA->currentWidget();
    actRemoverConhecimentoGenerico->setEnabled(sub == tabConhecimento && generico);
    actRemoverConhecimentoEspecialista->setEnabled(sub == tabConhecimento && generico && especialista);
    actRemoverHabilidade->setEnabled(sub == tabHabilidade && generico);
}

// ---- commands ----------------------------------------------------------------------------------

void AbaCHA::adicionar() {
    const int id = pessoa();
    if (id <= 0) return;
    ui::executa(
        [&] {
            // Freed once closed, not kept hidden in the window until it closes.
            ui::execModal(std::make_unique<TfrmCHAAddCliente>(w_.sessao(), w_.janela(), id).get());
            QScopedValueRollback<bool> guarda(carregando_, true);
            dmCHA->atualiza(id);
            if (pgcCHA->currentWidget() == tabConhecimento) dmCHA->abreEspecialista();
        },
        ui::Ampulheta::Sim);
    ControlaBotaoExcluirCHA();
}

void AbaCHA::removerGenerico() {
    ClientDataSet* g = dmCHA->cdsCHAGenerico;
    if (!g->active() || g->isEmpty()) return;
    const bool conhecimento = pgcCHA->currentWidget() == tabConhecimento;
    if (!ui::confirmaExclusao(conhecimento ? s("o conhecimento genérico selecionado") : s("a habilidade selecionada")))
        return;
    const int item = g->fieldByName(s("GenericoCHAID")).asInteger();
    bool feito = true;
    ui::executa(
        [&] {
            // The specialist items held under it go in the same statement.
            feito = dmCHA->excluiGenerico(pessoa(), item);
            QScopedValueRollback<bool> guarda(carregando_, true);
            dmCHA->atualiza(pessoa());
            if (conhecimento) dmCHA->abreEspecialista();
        },
        ui::Ampulheta::Sim);
    ControlaBotaoExcluirCHA();
    if (!feito) ui::showInfo(s("Ocorreu um erro ao excluir."), s("Atenção"));
}

void AbaCHA::removerEspecialista() {
    ClientDataSet* g = dmCHA->cdsCHAGenerico;
    ClientDataSet* e = dmCHA->cdsCHAEspecialista;
    if (!g->active() || g->isEmpty() || !e->active() || e->isEmpty()) return;
    if (!ui::confirmaExclusao(s("o conhecimento especialista selecionado"))) return;
    const int linha = g->fieldByName(s("ColaboradorCHAGenericoID")).asInteger();
    const int item = e->fieldByName(s("EspecialistaCHAID")).asInteger();
    bool feito = true;
    ui::executa(
        [&] {
            feito = dmCHA->excluiEspecialista(linha, item);
            QScopedValueRollback<bool> guarda(carregando_, true);
            dmCHA->atualiza(pessoa());
            dmCHA->abreEspecialista();
        },
        ui::Ampulheta::Sim);
    ControlaBotaoExcluirCHA();
    if (!feito) ui::showInfo(s("Ocorreu um erro ao excluir."), s("Atenção"));
}

} // namespace talvane::people
