#include "ufrmColaboradorAtividade.h"
#include "people/pecasJanela.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace talvane {

using namespace talvane::data;


TfrmColaboradorAtividade::TfrmColaboradorAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID)
    : ui::TfrmBase(sessao, owner), dm_(new people::TdmOcupacaoColaborador(sessao, this)), colaborador_(ColaboradorID),
      area_(AreaAtividadeID) {
    setObjectName(QString::fromUtf8("frmColaboradorAtividade"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Atividades"));
    resize(760, 560);

    cdsAtividade = dm_->criaAtividadesQueNaoTem(this);
    grdAtividade = people::gradeSomenteLeitura(this, "grdAtividade", cdsAtividade);
    grdAtividade->setColumns({{QString::fromUtf8("Atividade"), QString::fromUtf8("Atividade"), 680}});
    grdAtividade->horizontalHeader()->setStretchLastSection(true);
    grdAtividade->setWordWrap(true);

    lblArea = ui::rotulo(this, QString(), QString::fromUtf8("lblArea"));
    lblArea->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    lblColaborador = ui::rotulo(this, QString(), QString::fromUtf8("lblColaborador"));
    lblColaborador->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    lblTotal = ui::rotulo(this, QString(), QString::fromUtf8("lblTotal"));
    lblEncontrado = ui::rotulo(this, QString(), QString::fromUtf8("lblEncontrado"));
    lblEncontrado->setVisible(false);
    edtAtividade = new QLineEdit(this);
    edtAtividade->setObjectName(QString::fromUtf8("edtAtividade"));
    btnLimpar = new QToolButton(this);
    btnLimpar->setObjectName(QString::fromUtf8("btnLimpar"));
    btnLimpar->setText(QString::fromUtf8("X"));
    btnLimpar->setToolTip(QString::fromUtf8("Limpar Filtro"));
    btnAdicionar = ui::botao(this, QString::fromUtf8("&Adicionar"), QString::fromUtf8("btnAdicionar"));
    btnFechar = ui::botao(this, QString::fromUtf8("&Fechar"), QString::fromUtf8("btnFechar"));

    auto* l = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    cab->addWidget(ui::rotulo(this, QString::fromUtf8("Atividades da Área de Atividade:")), 0, 0);
    cab->addWidget(lblArea, 0, 1);
    cab->addWidget(ui::rotulo(this, QString::fromUtf8("Adicionando Atividades ao Colaborador:")), 1, 0);
    cab->addWidget(lblColaborador, 1, 1);
    cab->setColumnStretch(1, 1);
    l->addLayout(cab);
    auto* busca = ui::grupo(this, QString::fromUtf8("Buscar Atividade:"), QString::fromUtf8("grpBuscar"));
    auto* lb = new QHBoxLayout(busca);
    lb->addWidget(ui::rotulo(busca, QString::fromUtf8("Atividade:")));
    lb->addWidget(edtAtividade, 1);
    lb->addWidget(btnLimpar);
    lb->addWidget(lblEncontrado);
    l->addWidget(busca);
    auto* topo = new QHBoxLayout;
    topo->addWidget(ui::rotulo(this, QString::fromUtf8("  Atividades:")));
    topo->addStretch(1);
    topo->addWidget(lblTotal);
    l->addLayout(topo);
    l->addWidget(grdAtividade, 1);
    auto* nota = ui::rotulo(this, QString::fromUtf8("Obs.: Selecione mais de uma atividade segurando a tecla CTRL.   "), QString::fromUtf8("lblObs"));
    l->addLayout(ui::linhaBotoes({nota}, {btnAdicionar, btnFechar}));

    connect(edtAtividade, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    ui::aoClicar(btnLimpar, 0, [this] {
        edtAtividade->clear();
        edtAtividade->setFocus();
    });
    ui::aoClicar(btnAdicionar, 1, [this] { Adicionar(); });
    // A double click adds the activity as the button does, under the same level.
    ui::aoDuploCliqueRegistro(grdAtividade, 1, [this] {
        if (btnAdicionar->isEnabled()) Adicionar();
    });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([&] {
        lblArea->setTextFormat(Qt::PlainText);
        lblArea->setText(dm_->nomeFuncao(AreaAtividadeID));
        lblColaborador->setTextFormat(Qt::PlainText);
        lblColaborador->setText(dm_->nomeColaborador(ColaboradorID));
        abre();
    });
}

void TfrmColaboradorAtividade::abre() {
    cdsAtividade->close();
    cdsAtividade->setParam(QString::fromUtf8("A"), area_);
    cdsAtividade->setParam(QString::fromUtf8("C"), colaborador_);
    cdsAtividade->open();
    Filtrar();
}

void TfrmColaboradorAtividade::Filtrar() {
    if (!cdsAtividade->active()) return;
    const QString texto = edtAtividade->text().trimmed();
    if (texto.isEmpty()) {
        cdsAtividade->setFiltered(false);
        cdsAtividade->setFilterPredicate(nullptr);
        lblEncontrado->setVisible(false);
    } else {
        // The typed text is data compared with each row, never part of an expression.
        const int i = cdsAtividade->fieldByName(QString::fromUtf8("Atividade")).index();
        cdsAtividade->setFilterPredicate(
            [i, texto](ClientDataSet& ds) { return ds.field(i)->asString().contains(texto, Qt::CaseInsensitive); });
        cdsAtividade->setFiltered(true);
        lblEncontrado->setText(QString::fromUtf8("Encontrado %1 Atividade(s)").arg(cdsAtividade->recordCount()));
        lblEncontrado->setVisible(true);
    }
    cdsAtividade->first();
    // The total counts the whole list, whatever the search shows.
    int total = cdsAtividade->recordCount();
    if (cdsAtividade->filtered()) {
        cdsAtividade->setFiltered(false);
        total = cdsAtividade->recordCount();
        cdsAtividade->setFiltered(true);
        cdsAtividade->first();
    }
    lblTotal->setText(QString::fromUtf8("Total de Atividade(s): %1").arg(total));
    grdAtividade->setVerticalScrollBarPolicy(cdsAtividade->recordCount() > 1 ? Qt::ScrollBarAlwaysOn
                                                                            : Qt::ScrollBarAsNeeded);
}

void TfrmColaboradorAtividade::Adicionar() {
    if (!cdsAtividade->active() || cdsAtividade->isEmpty()) {
        ui::showInfo(QString::fromUtf8("Necessário selecionar ao menos uma atividade."));
        return;
    }
    // The row chosen (the grid keeps one row selected).
    const QList<int> escolhidas{cdsAtividade->fieldByName(QString::fromUtf8("AtividadeID")).asInteger()};
    ui::executa(
        [&] {
            dm_->adicionaAtividades(colaborador_, area_, escolhidas);
            abre();
            if (aposAdicionar) aposAdicionar();
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
