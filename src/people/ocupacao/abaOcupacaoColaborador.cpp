#include "abaOcupacaoColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/ocupacao/ufrmColaboradorAreaAtividade.h"
#include "people/ocupacao/ufrmColaboradorAtividade.h"
#include "people/ocupacao/ufrmColaboradorSeleciona.h"
#include "people/colaborador/ufrmColaboradores.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

namespace {

bool mesmoCargo(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

} // namespace

AbaOcupacao* abaOcupacao(TfrmColaboradores& janela) {
    return janela.findChild<AbaOcupacao*>(QString::fromUtf8("abaOcupacao"), Qt::FindDirectChildrenOnly);
}

AbaOcupacao* instalaOcupacao(TfrmColaboradores& janela) { return new AbaOcupacao(janela); }

AbaOcupacao::AbaOcupacao(TfrmColaboradores& janela)
    : QObject(&janela), dm(new TdmOcupacaoColaborador(janela.sessao(), this)), w_(janela) {
    setObjectName(QString::fromUtf8("abaOcupacao"));
    w_.cdsAreaAtividade = dm->cdsAreaAtividade;
    criaComandos();
    criaTela();

    // The position rule follows every change of the person's TituloID, from
    // either drop-down or from code.
    ClientDataSet* p = janela.cdsPadrao;
    connect(p, &ClientDataSet::recordChanged, this, [this] { cargoAlterado(); });
    for (auto sinal : {&ClientDataSet::scrolled, &ClientDataSet::dataReset, &ClientDataSet::stateChanged})
        connect(p, sinal, this, [this] {
            if (!tratandoCargo_) lembraCargo();
        });
    // Another person: the lists of the previous one go.
    for (auto sinal : {&ClientDataSet::scrolled, &ClientDataSet::dataReset})
        connect(p, sinal, this, [this] {
            const Field* f = dm->cdsAreaAtividade->active() ? dm->cdsAreaAtividade->findField(QString::fromUtf8("ColaboradorID")) : nullptr;
            if (f && !dm->cdsAreaAtividade->isEmpty() && f->asInteger() != pessoa()) {
                dm->fecha();
                habilitaFuncoes();
                habilitaAtividades();
            }
        });

    connect(dm->cdsAreaAtividade, &ClientDataSet::dataReset, this, [this] { habilitaFuncoes(); });
    connect(dm->cdsAC2, &ClientDataSet::dataReset, this, [this] { mostraAtividade(); });
    connect(dm->cdsAC2, &ClientDataSet::scrolled, this, [this] { mostraAtividade(); });

    lembraCargo();
    habilitaFuncoes();
    habilitaAtividades();
    janela.registraAba(janela.tabOcupacao, [this] { carrega(); });
}

// ---- building ---------------------------------------------------------------------------------

void AbaOcupacao::criaComandos() {
    auto cmd = [this](const char* nome, const char* texto, const char* dica, int tag) {
        return ui::makeAction(&w_, QString::fromUtf8(nome), QString::fromUtf8(texto), QString::fromUtf8(dica), tag);
    };
    actNovaAreaAtividade = cmd("actNovaAreaAtividade", "&Nova", "", 1);
    actExcluirAreaAtividade = cmd("actExcluirAreaAtividade", "&Excluir", "", 4);
    // The copy creates the function and its activities on another person: a
    // consultation user does not get it.
    actExportarAreaAtividade =
        cmd("actExportarAreaAtividade", "Exportar",
            "Exportar Área de Atividade e suas Resposabildiades para um Colaborador", 1);
    actNovoAtividade = cmd("actNovoAtividade", "&Nova", "Inserir Nova Atividade", 1);
    actExcluirAtividade = cmd("actExcluirAtividade", "&Excluir", "Excluir Atividade Selecionada do Colaborador Atual", 4);
    actExcluirTodas = cmd("actExcluirTodas", "Excluir Todas", "Excluir Todas Atividades do Colaborador Atual", 4);

    ui::aoAcionar(actNovaAreaAtividade, [this] { NovaAreaAtividade(); });
    ui::aoAcionar(actExcluirAreaAtividade, [this] { ExcluirAreaAtividade(); });
    ui::aoAcionar(actExportarAreaAtividade, [this] { ExportarAreaAtividade(); });
    ui::aoAcionar(actNovoAtividade, [this] { NovoAtividade(); });
    ui::aoAcionar(actExcluirAtividade, [this] { ExcluirAtividade(); });
    ui::aoAcionar(actExcluirTodas, [this] { ExcluirTodas(); });
}

void AbaOcupacao::criaTela() {
    QWidget* tab = w_.tabOcupacao;
    auto* l = new QVBoxLayout(tab);

    // The position, the same field as the header's.
    auto* topo = new QHBoxLayout;
    topo->addWidget(ui::rotulo(tab, QString::fromUtf8("Selecione o título (Cargo) do colaborador:")));
    dblkTitulo = ui::comboLookup(tab, QString::fromUtf8("dblkTituloOcupacao"), w_.dtsPadrao, QString::fromUtf8("TituloID"),
                                 w_.dmColaboradores->cdsTitulo, QString::fromUtf8("TituloID"), QString::fromUtf8("Titulo"));
    dblkTitulo->setMinimumWidth(320);
    topo->addWidget(dblkTitulo);
    lblInfoCargo = ui::rotulo(tab, QString::fromUtf8("(Atenção: Cargo só poderá ser alterado com Reajuste Salárial)"),
                              QString::fromUtf8("lblInfoCargoOcupacao"));
    lblInfoCargo->setStyleSheet(QString::fromUtf8("color: #b00000"));
    lblInfoCargo->setVisible(false);
    topo->addWidget(lblInfoCargo);
    topo->addStretch(1);
    l->addLayout(topo);
    w_.dblkTituloOcupacao = dblkTitulo;
    w_.lblInfoCargoOcupacao = lblInfoCargo;

    pgcOcupacao = new QTabWidget(tab);
    pgcOcupacao->setObjectName(QString::fromUtf8("pgcOcupacao"));
    l->addWidget(pgcOcupacao, 1);

    // Functions.
    tabAreaAtividade = new QWidget;
    tabAreaAtividade->setObjectName(QString::fromUtf8("tabAreaAtividade"));
    pgcOcupacao->addTab(tabAreaAtividade, QString::fromUtf8("Área de Atividade"));
    auto* la = new QVBoxLayout(tabAreaAtividade);
    grdAreaAtividade = new ui::DBGrid(tabAreaAtividade);
    grdAreaAtividade->setObjectName(QString::fromUtf8("grdAreaAtividade"));
    auto* fonteArea = new DataSource(dm->cdsAreaAtividade, this);
    fonteArea->setAutoEdit(false);
    grdAreaAtividade->setDataSource(fonteArea);
    grdAreaAtividade->setReadOnly(true);
    grdAreaAtividade->setDeleteKeyEnabled(false);   // functions go only through the remove command
    grdAreaAtividade->setSortOnTitleClick(false);
    grdAreaAtividade->setColumns({{QString::fromUtf8("Area"), QString::fromUtf8("Área de Atividade"), 520},
                                  {QString::fromUtf8("Opcao1"), QString::fromUtf8("Opção 1"), 90},
                                  {QString::fromUtf8("Opcao2"), QString::fromUtf8("Opção 2"), 90}});
    la->addWidget(grdAreaAtividade, 1);
    la->addLayout(ui::linhaBotoes({ui::botao(tabAreaAtividade, actNovaAreaAtividade, QString::fromUtf8("btnNovaAreaAtividade")),
                                   ui::botao(tabAreaAtividade, actExcluirAreaAtividade, QString::fromUtf8("btnExcluirAreaAtividade")),
                                   ui::botao(tabAreaAtividade, actExportarAreaAtividade, QString::fromUtf8("btnExportarAreaAtividade"))},
                                  {}));

    // Activities of the selected function.
    tabAtividades = new QWidget;
    tabAtividades->setObjectName(QString::fromUtf8("tabAtividades"));
    pgcOcupacao->addTab(tabAtividades, QString::fromUtf8("Atividades / Responsabilidades"));
    auto* lt = new QVBoxLayout(tabAtividades);
    auto* cab = new QHBoxLayout;
    lblAtividadesPara = ui::rotulo(tabAtividades, QString::fromUtf8("Atividades padrão para:"), QString::fromUtf8("lblAtividadesPara"));
    lblAtividadesPara->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    lblTotalAtividades = ui::rotulo(tabAtividades, QString(), QString::fromUtf8("lblTotalAtividades"));
    cab->addWidget(lblAtividadesPara, 1);
    cab->addWidget(lblTotalAtividades);
    lt->addLayout(cab);
    grdAtividades = new ui::DBGrid(tabAtividades);
    grdAtividades->setObjectName(QString::fromUtf8("grdAtividades"));
    auto* fonteAtividade = new DataSource(dm->cdsAC2, this);
    fonteAtividade->setAutoEdit(false);
    grdAtividades->setDataSource(fonteAtividade);
    grdAtividades->setReadOnly(true);
    grdAtividades->setDeleteKeyEnabled(false);
    grdAtividades->setSortOnTitleClick(false);
    grdAtividades->setColumns({{QString::fromUtf8("Atividade"), QString::fromUtf8("Atividade"), 700}});
    grdAtividades->horizontalHeader()->setStretchLastSection(true);
    lt->addWidget(grdAtividades, 3);
    mmoAtividade = ui::campoMemo(tabAtividades, QString::fromUtf8("mmoAtividade"), fonteAtividade, QString::fromUtf8("Atividade"), 90);
    mmoAtividade->setReadOnly(true);
    lt->addWidget(mmoAtividade, 1);
    lt->addLayout(ui::linhaBotoes({ui::botao(tabAtividades, actNovoAtividade, QString::fromUtf8("btnNovoAtividade")),
                                   ui::botao(tabAtividades, actExcluirAtividade, QString::fromUtf8("btnExcluirAtividade")),
                                   ui::botao(tabAtividades, actExcluirTodas, QString::fromUtf8("btnExcluirTodas"))},
                                  {}));

    connect(pgcOcupacao, &QTabWidget::currentChanged, this, [this](int i) { subAbaMudou(i); });
}

// ---- state ------------------------------------------------------------------------------------

int AbaOcupacao::pessoa() const {
    ClientDataSet* c = w_.cdsPadrao;
    if (!c->active() || c->isEmpty() || w_.cdsPadraoColaboradorID().isNull()) return 0;
    return w_.cdsPadraoColaboradorID().asInteger();
}

bool AbaOcupacao::temCargo() const {
    ClientDataSet* c = w_.cdsPadrao;
    if (!c->active() || c->isEmpty()) return false;
    const Field* f = c->findField(QString::fromUtf8("TituloID"));
    return f && !f->isNull() && f->asInteger() > 0;
}

void AbaOcupacao::habilitaFuncoes() {
    ClientDataSet* f = dm->cdsAreaAtividade;
    const bool tem = f->active() && !f->isEmpty();
    actNovaAreaAtividade->setEnabled(temCargo());
    actExcluirAreaAtividade->setEnabled(tem);
    actExportarAreaAtividade->setEnabled(tem);
    for (const char* campo : {"Opcao1", "Opcao2"})
        if (const int col = grdAreaAtividade->columnOfField(QString::fromUtf8(campo)); col >= 0)
            grdAreaAtividade->setColumnHidden(col, !tem);
}

void AbaOcupacao::habilitaAtividades() {
    ClientDataSet* a = dm->cdsAC2;
    const int n = a->active() ? a->recordCount() : 0;
    actNovoAtividade->setEnabled(true);
    actExcluirAtividade->setEnabled(n >= 1);
    actExcluirTodas->setEnabled(n >= 2);
    grdAtividades->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void AbaOcupacao::mostraAtividade() {
    ClientDataSet* a = dm->cdsAC2;
    lblTotalAtividades->setText(QString::fromUtf8("Total de Atividades: %1   ").arg(a->active() ? a->recordCount() : 0));
    habilitaAtividades();
}

void AbaOcupacao::postaPessoa() { GravaSeEditando(w_.cdsPadrao, w_.dtsPadrao); }

// ---- loading ----------------------------------------------------------------------------------

void AbaOcupacao::carrega() {
    actNovaAreaAtividade->setEnabled(temCargo());
    {
        QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
        pgcOcupacao->setCurrentWidget(tabAreaAtividade);
    }
    AbreFuncoesColaborador();
}

void AbaOcupacao::AbreFuncoesColaborador() {
    {
        ui::WaitCursor espera;
        // Unread, the lists are closed and their commands follow.
        auto fechaSeFalhar = qScopeGuard([this] {
            dm->fecha();
            habilitaFuncoes();
        });
        dm->AbreFuncoesColaborador(pessoa());
        fechaSeFalhar.dismiss();
    }
    habilitaFuncoes();
    if (pgcOcupacao->currentWidget() == tabAtividades) {
        if (dm->cdsAreaAtividade->isEmpty()) {
            QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
            pgcOcupacao->setCurrentWidget(tabAreaAtividade);
        } else {
            AbreAtividades();
        }
    }
}

void AbaOcupacao::AbreAtividades() {
    const int area = w_.AreaAtividadeIDSelecionada();
    const Field* nome = dm->cdsAreaAtividade->active() ? dm->cdsAreaAtividade->findField(QString::fromUtf8("Area")) : nullptr;
    lblAtividadesPara->setTextFormat(Qt::PlainText);
    lblAtividadesPara->setText(QString::fromUtf8("Atividades padrão para: ") +
                               (nome && !dm->cdsAreaAtividade->isEmpty() ? nome->asString() : QString()));
    dm->AbreAtividades(pessoa(), area);
    mostraAtividade();
}

void AbaOcupacao::subAbaMudou(int indice) {
    if (mudandoSubAba_) return;
    QScopedValueRollback<bool> guarda(mudandoSubAba_, true);
    ui::executa([&] {
        postaPessoa();
        if (pgcOcupacao->widget(indice) == tabAtividades) {
            // The activities belong to a function: none without one.
            if (!dm->cdsAreaAtividade->active() || dm->cdsAreaAtividade->isEmpty()) {
                pgcOcupacao->setCurrentWidget(tabAreaAtividade);
                return;
            }
            AbreAtividades();
        } else {
            AbreFuncoesColaborador();
        }
    });
}

// ---- commands ---------------------------------------------------------------------------------

void AbaOcupacao::NovaAreaAtividade() {
    ui::executa([this] {
        postaPessoa();
        const int id = pessoa();
        if (id <= 0 || !temCargo()) return;
        ClientDataSet* titulos = w_.dmColaboradores->cdsTitulo;
        int familia = 0;
        QString titulo;
        const QVariant cargo = w_.cdsPadrao->fieldByName(QString::fromUtf8("TituloID")).value();
        if (titulos->active() && titulos->locate(QString::fromUtf8("TituloID"), cargo)) {
            if (const Field* f = titulos->findField(QString::fromUtf8("FamiliaID"))) familia = f->asInteger();
            titulo = titulos->fieldByName(QString::fromUtf8("Titulo")).asString();
        }
        ui::execModal(new TfrmColaboradorAreaAtividade(w_.sessao(), &w_, id, familia, titulo));
        AbreFuncoesColaborador();
    });
}

void AbaOcupacao::ExcluirAreaAtividade() {
    const int area = w_.AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja excluir a Área de Atividade deste colaborador?"))) return;
    if (!ui::messages().ask(QString::fromUtf8("Aviso"),
                            QString::fromUtf8("Ao excluir a Área de Atividade todos os dados (Área de Atividade, "
                              "Atividade/Responsabilidade) vinculados a ela serão excluidos.\n\n"
                              "Deseja realmente confirmar esta operação?"),
                            ui::Icon::Warning, false))
        return;
    ui::executa(
        [&] {
            dm->removeFuncao(id, area);
            AbreFuncoesColaborador();
            if (dm->cdsAC2->active()) dm->cdsAC2->close();
            mostraAtividade();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::ExportarAreaAtividade() {
    const int area = w_.AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    ui::executa(
        [&] {
            ui::execModal(new TfrmColaboradorSeleciona(w_.sessao(), &w_, id, area));
            if (pgcOcupacao->currentWidget() == tabAtividades) AbreAtividades();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::NovoAtividade() {
    const int area = w_.AreaAtividadeIDSelecionada();
    const int id = pessoa();
    if (area <= 0 || id <= 0) return;
    ui::executa(
        [&] {
            auto* d = new TfrmColaboradorAtividade(w_.sessao(), &w_, id, area);
            d->aposAdicionar = [this] { AbreAtividades(); };
            ui::execModal(d);
            AbreAtividades();
        },
        ui::Ampulheta::Sim);
}

void AbaOcupacao::ExcluirAtividade() {
    ClientDataSet* a = dm->cdsAC2;
    if (!a->active() || a->isEmpty()) return;
    if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja excluir a atividade selecionada?"))) return;
    const int chave = a->fieldByName(QString::fromUtf8("ColaboradorAtividadeID")).asInteger();
    ui::executa([&] {
        dm->excluiAtividade(chave);
        AbreAtividades();
    });
}

void AbaOcupacao::ExcluirTodas() {
    ClientDataSet* a = dm->cdsAC2;
    if (!a->active() || a->recordCount() < 2) return;
    if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja excluir todas atividades?"))) return;
    const int area = w_.AreaAtividadeIDSelecionada();
    ui::executa([&] {
        dm->excluiTodasAtividades(pessoa(), area);
        AbreAtividades();
    });
}

// ---- the change of position -------------------------------------------------------------------

void AbaOcupacao::lembraCargo() {
    ClientDataSet* p = w_.cdsPadrao;
    const Field* f = p->active() && !p->isEmpty() ? p->findField(QString::fromUtf8("TituloID")) : nullptr;
    pessoaConhecida_ = p->state() == DataSetState::Insert ? 0 : pessoa();
    cargoConhecido_ = f ? f->value() : QVariant();
    actNovaAreaAtividade->setEnabled(temCargo());
}

void AbaOcupacao::voltaCargo(const QVariant& anterior) {
    ClientDataSet* p = w_.cdsPadrao;
    ui::executa([&] {
        if (!p->isEditing()) p->edit();
        p->fieldByName(QString::fromUtf8("TituloID")).setValue(anterior);
    });
    lembraCargo();
    cargoConhecido_ = anterior;
}

void AbaOcupacao::cargoAlterado() {
    if (tratandoCargo_) return;
    ClientDataSet* p = w_.cdsPadrao;
    if (!p->active() || p->isEmpty()) return;
    const Field* f = p->findField(QString::fromUtf8("TituloID"));
    if (!f) return;
    // Whenever the position changes, adding a function follows it.
    actNovaAreaAtividade->setEnabled(temCargo());
    if (p->state() != DataSetState::Edit) return;
    const int id = pessoa();
    if (id <= 0 || id != pessoaConhecida_) {
        lembraCargo();
        return;
    }
    const QVariant novo = f->value();
    if (mesmoCargo(novo, cargoConhecido_)) return;

    QScopedValueRollback<bool> guarda(tratandoCargo_, true);
    const QVariant anterior = cargoConhecido_;
    int funcoes = 0;
    if (!ui::executa([&] { funcoes = dm->quantasFuncoes(id); })) {
        voltaCargo(anterior);
        return;
    }
    // Without functions the new position is simply saved with the person.
    if (funcoes == 0) return;

    if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja alterar o título/Cargo deste colaborador?")) ||
        !ui::messages().ask(QString::fromUtf8("Aviso"),
                            QString::fromUtf8("Ao alterar o título/Cargo todos os dados (Área de Atividade, "
                              "Atividade/Responsabilidade) vinculados a ela serão excluidos.\n\n"
                              "Deseja realmente confirmar esta operação?"),
                            ui::Icon::Warning, false)) {
        voltaCargo(anterior);
        return;
    }

    // Yes: the person is saved with the new position and the functions and
    // activities go, all in one transaction.
    // A refused save was told by its handler.
    bool feito = false;
    ui::executa([&] { feito = dm->trocaCargo(id, *p); }, ui::Ampulheta::Sim);
    if (!feito) {
        // Nothing was written: the previous position comes back, the rest of the edit stays.
        if (!p->isEditing() && p->changeCount() == 0) ui::executaSemAviso([p] { p->refresh(); });
        voltaCargo(anterior);
    } else {
        lembraCargo();
    }
    ui::executa([this] {
        if (w_.pgcDetalhe->currentWidget() == w_.tabOcupacao) AbreFuncoesColaborador();
        else dm->fecha();
    });
}

} // namespace talvane::people
