#include "leave/estoque/ufrmRelatorioEstoqueMinimo.h"
#include "leave/estoque/udmRelatoriosEstoque.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/relatoriosestoque.h"
#include "leave/mensagens.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

using leave::kMarca;

using leave::aviso;

} // namespace

// ---- movement report --------------------------------------------------------------------

TfrmRelatorioEstoqueMinimo::TfrmRelatorioEstoqueMinimo(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEstoqueMinimo"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação de Estoque"));
    resize(760, 620);
    dm_ = new TdmRelatorioEstoqueMinimo(this);
    cdsItem = dm_->cdsItem;
    cbxCategoria = new QComboBox(this);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    dbgItem = leave::gradeMarcavel(this, QStringLiteral("dbgItem"), cdsItem);
    dbgItem->setColumns({{kMarca, QStringLiteral("Selecionado"), 90},
                         {QStringLiteral("Titulo"), QStringLiteral("Título"), 420},
                         {QStringLiteral("EPI"), QStringLiteral("EPI"), 40}});
    btnSelecionarTodos = ui::botao(this, QStringLiteral("Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    chkSemPeriodo = new QCheckBox(QStringLiteral("Sem Periodo de Data"), this);
    chkSemPeriodo->setObjectName(QStringLiteral("chkSemPeriodo"));
    const QDate hoje = QDate::currentDate();
    dtpInicio = new ui::SeletorData(hoje.addDays(-30), this);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(hoje, this);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* gbOperacao = ui::grupo(this, QStringLiteral("Operação:"), QStringLiteral("rdgOperacao"));
    auto* lo = new QHBoxLayout(gbOperacao);
    rdgOperacao = new QButtonGroup(this);
    rdgOperacao->setObjectName(QStringLiteral("rdgOperacao"));
    ui::opcao(rdgOperacao, lo, QStringLiteral("Entrada e Saída"), QStringLiteral("rbEntradaSaida"), 0);
    ui::opcao(rdgOperacao, lo, QStringLiteral("Somente Entrada"), QStringLiteral("rbSomenteEntrada"), 1);
    ui::opcao(rdgOperacao, lo, QStringLiteral("Somente Saída"), QStringLiteral("rbSomenteSaida"), 2);
    rdgOperacao->button(0)->setChecked(true);
    chkDetalhes = new QCheckBox(QStringLiteral("Mostrar Detalhes da Movimentação ?"), this);
    chkDetalhes->setObjectName(QStringLiteral("chkDetalhes"));
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* cat = new QHBoxLayout;
    cat->addWidget(new QLabel(QStringLiteral("Selecione uma categoria:"), this));
    cat->addWidget(cbxCategoria, 1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(chkSemPeriodo);
    periodo->addWidget(new QLabel(QStringLiteral("Início:"), this));
    periodo->addWidget(dtpInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Término:"), this));
    periodo->addWidget(dtpTermino);
    periodo->addStretch(1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cat);
    raiz->addWidget(new QLabel(QStringLiteral("Itens do Estoque"), this));
    raiz->addWidget(dbgItem, 1);
    raiz->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {}));
    raiz->addLayout(periodo);
    raiz->addWidget(gbOperacao);
    raiz->addWidget(chkDetalhes);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::aoClicarItem(dbgItem, access::Tag::Nenhuma, [this](const QModelIndex&) { AlternaItem(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { RemoveSeleciona(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { RemoveSeleciona(false); });
    ui::aoMudarIndice(cbxCategoria, [this] { FiltraCategoria(); });
    connect(chkSemPeriodo, &QCheckBox::toggled, this, [this](bool sem) {  // view only
        dtpInicio->setEnabled(!sem);
        dtpTermino->setEnabled(!sem);
    });
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa(
        [this] {
            dm_->enche(sessao_);
            cbxCategoria->blockSignals(true);
            cbxCategoria->addItem(QStringLiteral("Todas Categorias"), -1);
            cbxCategoria->addItem(QStringLiteral("Sem Categoria"), 0);
            for (const auto& [id, titulo] : leave::epi::categoriasComItens(sessao_)) cbxCategoria->addItem(titulo, id);
            cbxCategoria->setCurrentIndex(0);
            cbxCategoria->blockSignals(false);
        },
        ui::Ampulheta::Sim);
}

void TfrmRelatorioEstoqueMinimo::AlternaItem() {
    ui::executa([this] { leave::alternaMarca(cdsItem); });
}

void TfrmRelatorioEstoqueMinimo::RemoveSeleciona(bool marca) {
    ui::executa([&] {
        if (cdsItem->isEmpty()) return;
        const int atual = cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
        cdsItem->disableControls();
        for (cdsItem->first(); !cdsItem->eof(); cdsItem->next()) {
            cdsItem->edit();
            cdsItem->fieldByName(kMarca).setValue(marca);
            cdsItem->post();
        }
        cdsItem->locate(QStringLiteral("EstoqueItemID"), atual);
        cdsItem->enableControls();
    });
}

void TfrmRelatorioEstoqueMinimo::FiltraCategoria() {
    const int categoria = cbxCategoria->currentData().isValid() ? cbxCategoria->currentData().toInt() : -1;
    ui::executa([&] {
        cdsItem->setFiltered(false);
        if (categoria == -1) return;
        cdsItem->setFilterPredicate([categoria](ClientDataSet& d) {
            const data::Field& cat = d.fieldByName(QStringLiteral("CategoriaID"));
            return categoria == 0 ? cat.isNull() : cat.asInteger() == categoria;
        });
        cdsItem->setFiltered(true);
    });
}

bool TfrmRelatorioEstoqueMinimo::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            const QImage logo = LogotipoOuVazio(sessao_);
            const bool comPeriodo = !chkSemPeriodo->isChecked();
            const auto movimentos = leave::movimentosEstoque(sessao_, sessao_.EmpresaID, comPeriodo, dtpInicio->date(),
                                                             dtpTermino->date(), rdgOperacao->checkedId());
            const int atual = cdsItem->isEmpty() ? 0 : cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
            // Every item is visited whatever category is shown: a marked item
            // without matching movements is unmarked for the time of the
            // report and flagged, to get its mark back afterwards.
            cdsItem->disableControls();
            cdsItem->setFiltered(false);
            int marcadosTotal = 0;
            QSet<int> imprime;
            for (cdsItem->first(); !cdsItem->eof(); cdsItem->next()) {
                if (!cdsItem->fieldByName(kMarca).asBoolean()) continue;
                ++marcadosTotal;
                const int id = cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
                if (movimentos.value(id).isEmpty()) {
                    cdsItem->edit();
                    cdsItem->fieldByName(kMarca).setValue(false);
                    cdsItem->fieldByName(QStringLiteral("icalcValida")).setValue(true);
                    cdsItem->post();
                } else {
                    imprime.insert(id);
                }
            }
            auto restaura = [this, atual] {
                for (cdsItem->first(); !cdsItem->eof(); cdsItem->next())
                    if (cdsItem->fieldByName(QStringLiteral("icalcValida")).asBoolean()) {
                        cdsItem->edit();
                        cdsItem->fieldByName(kMarca).setValue(true);
                        cdsItem->fieldByName(QStringLiteral("icalcValida")).setValue(false);
                        cdsItem->post();
                    }
                if (atual > 0) cdsItem->locate(QStringLiteral("EstoqueItemID"), atual);
                cdsItem->enableControls();
                FiltraCategoria();
            };
            if (marcadosTotal == 0 || imprime.isEmpty()) {
                restaura();
                aviso(marcadosTotal == 0 ? QStringLiteral("Necessario Selecionar Pelo Menos um Item")
                                         : QStringLiteral("Não há Nenhuma Operação com estas Configurações"));
                return;
            }
            QList<leave::ItemRelatorio> itens;
            for (const leave::ItemRelatorio& i : leave::itensRelatorio(sessao_, sessao_.EmpresaID))
                if (imprime.contains(i.EstoqueItemID)) itens.append(i);
            documento = leave::relatorioMovimentacao(itens, movimentos, chkDetalhes->isChecked(), logo);
            restaura();
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Relatório de Movimentação de Estoque"));
        },
        ui::Ampulheta::Sim);
    return gerado;
}

} // namespace talvane
