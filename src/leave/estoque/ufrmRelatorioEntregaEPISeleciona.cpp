#include "leave/estoque/ufrmRelatorioEntregaEPISeleciona.h"
#include "leave/estoque/udmRelatoriosEstoque.h"
#include "leave/estoque/ufrmRelatorioEntregaEPI.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/selecaoEPI.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::epi;

// ---- PPE delivery: selection ------------------------------------------------------------

TfrmRelatorioEntregaEPISeleciona::TfrmRelatorioEntregaEPISeleciona(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEntregaEPISeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Entrega de EPI"));
    resize(980, 600);
    dm_ = new TdmRelatorioEntregaEPISeleciona(this);
    cdsColaborador = dm_->cdsColaborador;
    cdsEPI = dm_->cdsEPI;

    auto busca = ui::linhaBusca(this, opcoesBusca());
    busca.rotulo->setText(QStringLiteral("Buscar Colaborador:"));
    edtBuscar = busca.busca;
    btnLimpar = qobject_cast<QPushButton*>(busca.limpar);
    dbgColaborador = leave::gradeMarcavel(this, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setColumns({{kMarca, QStringLiteral("Selecionado?"), 90},
                                {QStringLiteral("Nome"), QStringLiteral("Colaborador"), 300},
                                {QStringLiteral("icalcQtdSelecionado"), QStringLiteral("Qtd. EPI Selecionado"), 140}});
    dbgEPI = leave::gradeMarcavel(this, QStringLiteral("dbgEPI"), cdsEPI);
    dbgEPI->setColumns({{kMarca, QStringLiteral("Selecionado?"), 90},
                        {QStringLiteral("Qtd"), QStringLiteral("Qtd. Entregue"), 100},
                        {QStringLiteral("CodigoEPI"), QStringLiteral("Código"), 90},
                        {QStringLiteral("Titulo"), QStringLiteral("Título"), 260}});
    lblTotalColaborador = ui::rotulo(this, QString(), QStringLiteral("lblTotalColaborador"));
    lblTotalEPI = ui::rotulo(this, QString(), QStringLiteral("lblTotalEPI"));
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* grades = new QHBoxLayout;
    auto* esq = new QVBoxLayout;
    esq->addWidget(dbgColaborador, 1);
    esq->addWidget(lblTotalColaborador, 0, Qt::AlignRight);
    auto* dir = new QVBoxLayout;
    dir->addWidget(dbgEPI, 1);
    dir->addWidget(lblTotalEPI, 0, Qt::AlignRight);
    grades->addLayout(esq, 1);
    grades->addLayout(dir, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("Utilize um Duplo Clique para Selecionar / Remover Seleção dos Colaboradores e EPI's")));
    raiz->addLayout(busca.linha);
    raiz->addLayout(grades, 1);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        ui::executa([&] { filtraNome(cdsColaborador, t); });
        totalColaboradores();
    });
    ui::aoClicar(btnLimpar, access::Tag::Nenhuma, [this] { edtBuscar->setFocus(); });
    connect(cdsColaborador, &ClientDataSet::scrolled, this, [this] { filtraEPI(); });
    ui::aoDuploCliqueRegistro(dbgColaborador, access::Tag::Nenhuma, [this] { AlternaColaborador(); });
    ui::aoDuploCliqueRegistro(dbgEPI, access::Tag::Nenhuma, [this] { AlternaEPI(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa(
        [this] {
            dm_->enche(sessao_);
        },
        ui::Ampulheta::Sim);
    totalColaboradores();
    filtraEPI();
}

void TfrmRelatorioEntregaEPISeleciona::totalColaboradores() {
    lblTotalColaborador->setText(QStringLiteral("Total de %1 colaborador(es)  ").arg(cdsColaborador->recordCount()));
}

void TfrmRelatorioEntregaEPISeleciona::filtraEPI() {
    const int pessoa = cdsColaborador->isEmpty() ? -1 : cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    const int alvo = pessoa < 1 ? -1 : pessoa;
    cdsEPI->setFiltered(false);
    cdsEPI->setFilterPredicate([alvo](ClientDataSet& d) { return d.fieldByName(QStringLiteral("ColaboradorID")).asInteger() == alvo; });
    cdsEPI->setFiltered(true);
    lblTotalEPI->setText(QStringLiteral("Total de %1 EPI  ").arg(cdsEPI->recordCount()));
}

void TfrmRelatorioEntregaEPISeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

void TfrmRelatorioEntregaEPISeleciona::AlternaEPI() {
    ui::executa([this] {
        if (cdsEPI->isEmpty()) return;
        leave::alternaMarca(cdsEPI);
        // The marked rows of this employee: the PPE list shows only theirs.
        int n = 0;
        const int atual = cdsEPI->recNo();
        cdsEPI->disableControls();
        for (cdsEPI->first(); !cdsEPI->eof(); cdsEPI->next())
            if (cdsEPI->fieldByName(kMarca).asBoolean()) ++n;
        cdsEPI->setRecNo(atual);
        cdsEPI->enableControls();
        cdsColaborador->edit();
        cdsColaborador->fieldByName(QStringLiteral("icalcQtdSelecionado")).setValue(n);
        cdsColaborador->post();
    });
}

bool TfrmRelatorioEntregaEPISeleciona::Gerar() {
    edtBuscar->clear();
    bool gerado = false;
    ui::executa([&] {
        const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
        if (pessoas.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar ao menos um colaborador."));
            return;
        }
        // The marked PPE rows of the marked employees, over the whole list.
        const QSet<int> quais(pessoas.begin(), pessoas.end());
        ListaEPISelecionado.clear();
        const bool filtrado = cdsEPI->filtered();
        cdsEPI->disableControls();
        cdsEPI->setFiltered(false);
        for (cdsEPI->first(); !cdsEPI->eof(); cdsEPI->next()) {
            const int pessoa = cdsEPI->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
            if (cdsEPI->fieldByName(kMarca).asBoolean() && quais.contains(pessoa))
                ListaEPISelecionado.insert({pessoa, cdsEPI->fieldByName(QStringLiteral("EstoqueItemID")).asInteger()});
        }
        cdsEPI->setFiltered(filtrado);
        cdsEPI->enableControls();
        filtraEPI();
        if (ListaEPISelecionado.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar algum EPI no(s) colaborador(es) selecionado(s)."));
            return;
        }
        QStringList lista;
        for (int p : pessoas) lista << QString::number(p);
        auto rel = TfrmRelatorioEntregaEPI::gera(sessao_, this, lista, ListaEPISelecionado);
        gerado = rel.gerado;
        ultimo = std::move(rel.documento);
    });
    return gerado;
}

} // namespace talvane
