/*
 * Builds the window where a user picks an evaluation, marks campaigns, groups and questions, and
 * asks for the text-answers report. The rows and their marks live in the data module's three
 * datasets, which the grids show through data sources; clicks and buttons pass the dataset
 * concerned back to the module. Changing the evaluation refilters the module. Gerar collects the
 * marked keys, has them validated and hands them to TfrmRelatorioRespostaTexto::gera, keeping the
 * document when one was made.
 */
#include "evaluation/relatorios/ufrmRespostaTexto.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"
#include "evaluation/relatorios/udmRespostaTexto.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using evaluation::s;

namespace ev = evaluation;
using data::ClientDataSet;
using data::FieldType;


// Creation order matters here: the module comes before the grids that bind to its datasets, and
// loading runs last, when the combo box and its handler exist.
TfrmRespostaTexto::TfrmRespostaTexto(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRespostaTexto"));
    setWindowTitle(s("Relatório de Respostas Tipo Texto"));
    resize(900, 720);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, s("Selecione uma Avaliação"), QStringLiteral("lblAvaliacao")));
    cbAvaliacao = new QComboBox(this);
    cbAvaliacao->setObjectName(QStringLiteral("cbAvaliacao"));
    v->addWidget(cbAvaliacao);

    // The dataset members are copies of the module's pointers and have to be set before the bloco
    // calls below, which pass them on to the data sources.
    dm_ = new TdmRespostaTexto(sessao_, this);
    cdsCampanha = dm_->cdsCampanha;
    cdsGrupo = dm_->cdsGrupo;
    cdsQuestao = dm_->cdsQuestao;

    // Builds one titled list with its grid and two buttons. The grid and button parameters are
    // references to pointers, so each call fills in the window's own members. The click handlers
    // capture ds by value because they run long after this local lambda and its parameters are
    // gone.
    auto bloco = [&](const QString& titulo, const QString& nome, ClientDataSet* ds, ui::DBGrid*& grade, QPushButton*& todos,
                     QPushButton*& nenhum, const QList<ui::GridColumn>& colunas) {
        auto* gb = ui::grupo(this, titulo, QStringLiteral("gb") + nome);
        auto* l = new QVBoxLayout(gb);
        grade = new ui::DBGrid(gb);
        grade->setObjectName(QStringLiteral("grd") + nome);
        grade->setDataSource(new data::DataSource(ds, this));
        grade->setReadOnly(true);
        grade->setSortOnTitleClick(false);
        grade->setColumns(colunas);
        l->addWidget(grade, 1);
        todos = ui::botao(gb, QStringLiteral("Selecionar Todos"), QStringLiteral("btnTodos") + nome);
        nenhum = ui::botao(gb, s("Remover Seleção"), QStringLiteral("btnNenhum") + nome);
        l->addLayout(ui::linhaBotoes({todos, nenhum}, {}));
        v->addWidget(gb, 1);
        // The marks live in the window only: choosing is not a write.
        ui::aoClicarItem(grade, access::Tag::Nenhuma, [this, ds](const QModelIndex&) { alterna(ds); });
        ui::aoClicar(todos, access::Tag::Nenhuma, [this, ds] { marcaTodos(ds, true); });
        ui::aoClicar(nenhum, access::Tag::Nenhuma, [this, ds] { marcaTodos(ds, false); });
    };
    bloco(QStringLiteral("Selecione as Campanhas"), QStringLiteral("Campanha"), cdsCampanha, grdCampanha, btnTodosCampanha,
          btnNenhumCampanha,
          {{QStringLiteral("Selecionado"), QStringLiteral("Selecionado"), 90},
           {QStringLiteral("DataInicio"), s("Dt. Início"), 100},
           {QStringLiteral("Titulo"), s("Campanha"), 500}});
    bloco(s("Selecione os Grupos que Serão Considerados"), QStringLiteral("Grupo"), cdsGrupo, grdGrupo, btnTodosGrupo,
          btnNenhumGrupo,
          {{QStringLiteral("Selecionado"), QStringLiteral("Selecionado"), 90},
           {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
           {QStringLiteral("Titulo"), s("Grupo"), 540}});
    bloco(s("Selecione as Questões do Grupo que serão Consideradas"), QStringLiteral("Questao"), cdsQuestao, grdQuestao,
          btnTodosQuestao, btnNenhumQuestao,
          {{QStringLiteral("Selecionado"), QStringLiteral("Selecionado"), 90},
           {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
           {QStringLiteral("Titulo"), s("Questão"), 540}});

    auto* gbExibicao = ui::grupo(this, s("Opções de Exibição"), QStringLiteral("rdgExibicao"));
    auto* le = new QHBoxLayout(gbExibicao);
    rdgExibicao = new QButtonGroup(gbExibicao);
    // The ids 0 and 1 are what checkedId() later returns and gera receives as Exibicao; gera tests
    // for 0, so renumbering the options would change the report.
    rbMostrar = ui::opcao(rdgExibicao, le, QStringLiteral("Mostrar Avaliador"), QStringLiteral("rbMostrar"), 0);
    rbNaoMostrar = ui::opcao(rdgExibicao, le, s("Não Mostrar Avaliador"), QStringLiteral("rbNaoMostrar"), 1);
    // Without a checked option checkedId() would return -1, which gera treats like 1.
    rbMostrar->setChecked(true);
    le->addStretch(1);
    v->addWidget(gbExibicao);
    btnGerar = ui::botao(this, s("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::aoMudarIndice(cbAvaliacao, [this] { filtraAvaliacao(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this] { carrega(); }, ui::Ampulheta::Sim);
}

TfrmRespostaTexto::~TfrmRespostaTexto() = default;

// Each item carries the evaluation's key as its data, which avaliacaoAtual reads back. The filter
// is called explicitly because Qt already selects the first item added to an empty combo box, so
// setCurrentIndex(0) may change nothing, and an empty list triggers no change at all.
void TfrmRespostaTexto::carrega() {
    for (const auto& [id, titulo] : dm_->abre()) cbAvaliacao->addItem(titulo, id);
    if (cbAvaliacao->count() > 0) cbAvaliacao->setCurrentIndex(0);
    filtraAvaliacao();
}

// Gives 0 when nothing is selected, so with no evaluations the module is filtered by key 0.
int TfrmRespostaTexto::avaliacaoAtual() const { return cbAvaliacao->currentIndex() < 0 ? 0 : cbAvaliacao->currentData().toInt(); }

void TfrmRespostaTexto::filtraAvaliacao() { dm_->filtraAvaliacao(avaliacaoAtual()); }

// The clicked index is not passed on; the module gets just the dataset and works from its current
// row.
void TfrmRespostaTexto::alterna(ClientDataSet* ds) {
    ui::executa([&] { dm_->alterna(ds); });
}

void TfrmRespostaTexto::marcaTodos(ClientDataSet* ds, bool marcar) {
    ui::executa([&] { dm_->marcaTodos(ds, marcar); });
}

ev::EscolhaRespostaTexto TfrmRespostaTexto::escolha() { return dm_->escolha(); }

// The choice is read once, so the keys that were validated are the same ones the report uses. A
// non-empty text from the validation is shown as the reason for refusing, and the method returns
// false before any report data is read.
bool TfrmRespostaTexto::Gerar() {
    const ev::EscolhaRespostaTexto e = escolha();
    const QString recusa = ev::validaEscolhaRespostaTexto(e);
    if (!recusa.isEmpty()) {
        ui::showInfo(recusa, s("Atenção"));
        return false;
    }
    const auto relatorio = TfrmRelatorioRespostaTexto::gera(sessao_, this, rdgExibicao->checkedId(), avaliacaoAtual(),
                                                            e.questoes, e.grupos, e.campanhas);
    // A refused or failed attempt leaves the previous document in doc_, so documento() keeps
    // returning the last completed report.
    if (relatorio.gerado) doc_ = relatorio.documento;
    return relatorio.gerado;
}

} // namespace talvane
