/*
 * Lists the activities of one function that a person does not hold, narrows them by typed text and
 * adds the chosen row. Adicionar writes through the data module, then abre reads the list again,
 * so the row just added drops out, and aposAdicionar lets the caller refresh its own view. Each
 * reading ends in Filtrar, which applies the search text again and keeps the counters in step. The
 * window stays open until the user closes it.
 */
#include "people/ocupacao/ufrmColaboradorAtividade.h"
#include "core/data/textoportugues.h"
#include "people/pecasJanela.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/pecas.h"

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

using people::s;

using namespace talvane::data;


TfrmColaboradorAtividade::TfrmColaboradorAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID)
    : ui::TfrmBase(sessao, owner), dm_(new people::TdmOcupacaoColaborador(sessao, this)), colaborador_(ColaboradorID),
      area_(AreaAtividadeID) {
    setObjectName(s("frmColaboradorAtividade"));
    setWindowTitle(s("Atividades"));
    resize(760, 560);

    cdsAtividade = dm_->criaAtividadesQueNaoTem(this);
    grdAtividade = people::gradeSomenteLeitura(this, "grdAtividade", cdsAtividade);
    grdAtividade->setColumns({{s("Atividade"), s("Atividade"), 680}});
    grdAtividade->horizontalHeader()->setStretchLastSection(true);
    grdAtividade->setWordWrap(true);

    lblArea = ui::rotulo(this, QString(), s("lblArea"));
    lblArea->setStyleSheet(s("font-weight: bold;"));
    lblColaborador = ui::rotulo(this, QString(), s("lblColaborador"));
    lblColaborador->setStyleSheet(s("font-weight: bold;"));
    lblTotal = ui::rotulo(this, QString(), s("lblTotal"));
    lblEncontrado = ui::rotulo(this, QString(), s("lblEncontrado"));
    lblEncontrado->setVisible(false);
    edtAtividade = new QLineEdit(this);
    edtAtividade->setObjectName(s("edtAtividade"));
    btnLimpar = new QToolButton(this);
    btnLimpar->setObjectName(s("btnLimpar"));
    btnLimpar->setText(s("X"));
    btnLimpar->setToolTip(s("Limpar Filtro"));
    btnAdicionar = ui::botao(this, s("&Adicionar"), s("btnAdicionar"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));

    auto* l = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    cab->addWidget(ui::rotulo(this, s("Atividades da Área de Atividade:")), 0, 0);
    cab->addWidget(lblArea, 0, 1);
    cab->addWidget(ui::rotulo(this, s("Adicionando Atividades ao Colaborador:")), 1, 0);
    cab->addWidget(lblColaborador, 1, 1);
    cab->setColumnStretch(1, 1);
    l->addLayout(cab);
    auto* busca = ui::grupo(this, s("Buscar Atividade:"), s("grpBuscar"));
    auto* lb = new QHBoxLayout(busca);
    lb->addWidget(ui::rotulo(busca, s("Atividade:")));
    lb->addWidget(edtAtividade, 1);
    lb->addWidget(btnLimpar);
    lb->addWidget(lblEncontrado);
    l->addWidget(busca);
    auto* topo = new QHBoxLayout;
    topo->addWidget(ui::rotulo(this, s("  Atividades:")));
    topo->addStretch(1);
    topo->addWidget(lblTotal);
    l->addLayout(topo);
    l->addWidget(grdAtividade, 1);
    auto* nota = ui::rotulo(this, s("Obs.: Selecione mais de uma atividade segurando a tecla CTRL.   "), s("lblObs"));
    l->addLayout(ui::linhaBotoes({nota}, {btnAdicionar, btnFechar}));

    // Filters on each change of the text, including changes made by code.
    connect(edtAtividade, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    ui::aoClicar(btnLimpar, access::Tag::Nenhuma, [this] {
        // Clearing a non-empty box emits textChanged, which runs Filtrar, so no direct call is
        // needed here.
        edtAtividade->clear();
        edtAtividade->setFocus();
    });
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, [this] { Adicionar(); });
    // A double click adds the activity as the button does, under the same level.
    ui::aoDuploCliqueRegistro(grdAtividade, access::Tag::Inclui, [this] {
        // The double click does not pass through the button, so its state is tested here; whatever
        // disables the button stops this way of adding too.
        if (btnAdicionar->isEnabled()) Adicionar();
    });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([&] {
        // Set before the text: by default a QLabel guesses the format, and a name containing
        // something like <b> would be rendered as markup instead of shown as typed.
        lblArea->setTextFormat(Qt::PlainText);
        lblArea->setText(dm_->nomeFuncao(AreaAtividadeID));
        lblColaborador->setTextFormat(Qt::PlainText);
        lblColaborador->setText(dm_->nomeColaborador(ColaboradorID));
        // Last in the block, so a failure while reading either name also leaves the list closed.
        // Filtrar then does nothing and Adicionar only shows its message.
        abre();
    });
}

// Runs at construction and after each addition. The search text is left alone, so the user
// continues in the same filtered list after adding.
void TfrmColaboradorAtividade::abre() {
    cdsAtividade->close();
    cdsAtividade->setParam(s("A"), area_);
    cdsAtividade->setParam(s("C"), colaborador_);
    cdsAtividade->open();
    Filtrar();
}

void TfrmColaboradorAtividade::Filtrar() {
    if (!cdsAtividade->active()) return;
    // Text made only of spaces becomes empty and so removes the filter instead of searching for
    // blanks.
    const QString texto = edtAtividade->text().trimmed();
    if (texto.isEmpty()) {
        cdsAtividade->setFiltered(false);
        cdsAtividade->setFilterPredicate(nullptr);
        lblEncontrado->setVisible(false);
    } else {
        // The typed text is data compared with each row, never part of an expression.
        const int i = cdsAtividade->fieldByName(s("Atividade")).index();
        // The predicate outlives this call, so it holds its own copies of the column index and the
        // text. It is installed before filtering is switched on, so the rows are never tested
        // against the previous text.
        cdsAtividade->setFilterPredicate(
            [i, texto](ClientDataSet& ds) { return data::contemTexto(ds.field(i)->asString(), texto); });
        cdsAtividade->setFiltered(true);
        lblEncontrado->setText(s("Encontrado %1 Atividade(s)").arg(cdsAtividade->recordCount()));
        lblEncontrado->setVisible(true);
    }
    cdsAtividade->first();
    // The total counts the whole list, whatever the search shows.
    int total = cdsAtividade->recordCount();
    // recordCount follows the filter, so the filter is lifted for one count and then restored.
    // With 40 activities and 3 matches, lblEncontrado shows 3 and lblTotal shows 40. The cursor
    // goes back to the first visible row because that row is what Adicionar would add.
    if (cdsAtividade->filtered()) {
        cdsAtividade->setFiltered(false);
        total = cdsAtividade->recordCount();
        cdsAtividade->setFiltered(true);
        cdsAtividade->first();
    }
    lblTotal->setText(s("Total de Atividade(s): %1").arg(total));
    // Counted with the filter restored, so the bar follows the rows on show: two matches keep it
    // always visible, while one or none leaves it to appear as needed.
    grdAtividade->setVerticalScrollBarPolicy(cdsAtividade->recordCount() > 1 ? Qt::ScrollBarAlwaysOn
                                                                            : Qt::ScrollBarAsNeeded);
}

void TfrmColaboradorAtividade::Adicionar() {
    // An empty list also covers a search with no match, since isEmpty sees the filtered rows.
    if (!cdsAtividade->active() || cdsAtividade->isEmpty()) {
        ui::showInfo(s("Necessário selecionar ao menos uma atividade."));
        return;
    }
    // The row chosen (the grid keeps one row selected).
    const QList<int> escolhidas{cdsAtividade->fieldByName(s("AtividadeID")).asInteger()};
    ui::executa(
        [&] {
            dm_->adicionaAtividades(colaborador_, area_, escolhidas);
            // Comes after the insert has been committed, so the new reading no longer includes the
            // added activity. If the insert raises, neither this nor the callback runs and the
            // list stays as it was.
            abre();
            // The callback is optional, and calling an empty std::function would throw.
            if (aposAdicionar) aposAdicionar();
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
