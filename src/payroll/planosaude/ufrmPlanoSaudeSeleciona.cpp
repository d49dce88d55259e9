/*
 * Walks the user through a stack of pages and ends by writing a health plan for an employee or for
 * one of the employee's dependants. The constructor builds the pages, loads the benefits and, for
 * a dependant, the list of dependants, then opens page 0 or page 1. Moving forward checks the
 * current row and loads what the next page needs; the price page turns the grid's current cell
 * into the selection, which finishing passes to the data module. Row numbers of the first two
 * tables double as indexes into the vectors loaded with them, so table and vector must keep the
 * same order.
 */
#include "payroll/planosaude/ufrmPlanoSaudeSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/ufrmPlanoSaude.h"
#include "payroll/pecas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using payroll::LinhaPlano;

namespace {

using payroll::kAtencao;

// The number of titles fixes the number of columns; rows come later. Cells can't be edited and a
// single whole row is selected, so the callers can use currentRow() as the index of a record.
QTableWidget* tabelaPlanos(QWidget* pai, const QString& nome, const QStringList& titulos) {
    auto* t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TfrmPlanoSaudeSeleciona::TfrmPlanoSaudeSeleciona(Sessao& sessao, QWidget* AOwner, int ColaboradorID, bool Dependente)
    : ui::TfrmBase(sessao, AOwner), dmPlanoSaude(new TdmPlanoSaude(sessao, this)), colaboradorID_(ColaboradorID),
      dependente_(Dependente) {
    setObjectName(QStringLiteral("frmPlanoSaudeSeleciona"));
    setWindowTitle(QStringLiteral("Selecionar Plano de Saúde"));
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = ui::rotulo(this, QString(), QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    raiz->addWidget(lblTitulo);
    lblPessoa = ui::rotulo(this, QString(), QStringLiteral("lblPessoa"));
    raiz->addWidget(lblPessoa);
    lblEtapa = ui::rotulo(this, QString(), QStringLiteral("lblEtapa"));
    lblEtapa->setFont(negrito);
    raiz->addWidget(lblEtapa);

    // The stack index is the step number that etapa() returns: 0 dependants, 1 benefits, 2 prices.
    // The pages must be added in that order. The dependants page is added for an employee too,
    // where it stays empty, so that the numbers mean the same in both modes.
    pgcEtapas = new QStackedWidget(this);
    pgcEtapas->setObjectName(QStringLiteral("pgcEtapas"));
    auto* pagDependente = new QWidget(pgcEtapas);
    auto* ldep = new QVBoxLayout(pagDependente);
    grdDependentes = tabelaPlanos(pagDependente, QStringLiteral("grdDependentes"),
                            {QStringLiteral("Parentesco"), QStringLiteral("Nome"), QStringLiteral("Dt. Nascimento"),
                             QStringLiteral("Sexo")});
    grdDependentes->setColumnWidth(2, 120);
    ldep->addWidget(grdDependentes, 1);
    auto* legenda = new QHBoxLayout;
    // These two colours are the backgrounds given to the dependants' rows further down; change
    // them together or the legend stops matching the table.
    for (const auto& [cor, texto] : {std::pair{QStringLiteral("C08080"), QStringLiteral("Dependente já possui plano de saúde")},
                                     std::pair{QStringLiteral("FF0000"), QStringLiteral("Dados Incompletos")}}) {
        auto* a = new QLabel(pagDependente);
        a->setFixedSize(16, 16);
        a->setStyleSheet(QStringLiteral("background-color:#%1; border:1px solid #808080;").arg(cor));
        legenda->addWidget(a);
        legenda->addWidget(new QLabel(texto, pagDependente));
    }
    legenda->addStretch();
    ldep->addLayout(legenda);
    pgcEtapas->addWidget(pagDependente);
    grdBeneficios = tabelaPlanos(pgcEtapas, QStringLiteral("grdBeneficios"),
                           {QStringLiteral("Tipo Benefício"), QStringLiteral("Nome"), QStringLiteral("Config. Plano de Saúde")});
    pgcEtapas->addWidget(grdBeneficios);
    auto* pagPreco = new QWidget(pgcEtapas);
    auto* lp = new QVBoxLayout(pagPreco);
    lblBeneficio = ui::rotulo(pagPreco, QString(), QStringLiteral("lblBeneficio"));
    lp->addWidget(lblBeneficio);
    // The grid is tied to its data source before any benefit is known. ProximaEtapa later hands
    // both to CriaGridPlanoSaude, once for each benefit opened.
    dtsPSExibe_ = new data::DataSource(this);
    grdPlanos = new ui::DBGrid(pagPreco);
    grdPlanos->setObjectName(QStringLiteral("grdPlanos"));
    grdPlanos->setReadOnly(true);
    // The price line is chosen by cell, so the column matters as well as the row, and selecting
    // whole rows would hide which price is meant.
    grdPlanos->setRowSelect(false);
    grdPlanos->setSortOnTitleClick(false);
    grdPlanos->setDataSource(dtsPSExibe_);
    lp->addWidget(grdPlanos, 1);
    lblSelecionado = ui::rotulo(pagPreco, QStringLiteral("Nenhum Plano Selecionado"), QStringLiteral("lblSelecionado"));
    lp->addWidget(lblSelecionado);
    pgcEtapas->addWidget(pagPreco);
    raiz->addWidget(pgcEtapas, 1);

    btnVoltar = ui::botao(this, QStringLiteral("< Etapa Anterior"), QStringLiteral("btnVoltar"));
    btnProxima = ui::botao(this, QStringLiteral("&Próxima Etapa >"), QStringLiteral("btnProxima"));
    btnFinalizar = ui::botao(this, QStringLiteral("Finalizar Configuração"), QStringLiteral("btnFinalizar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    // Auto-default buttons of a dialog react to Enter; with this off, Enter pressed in a table
    // doesn't change the step or finish by accident.
    for (QPushButton* b : {btnVoltar, btnProxima, btnFinalizar, btnCancelar}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnCancelar}, {btnVoltar, btnProxima, btnFinalizar}));

    // The plans offered, and for a dependant the employee's dependants.
    beneficios = dmPlanoSaude->beneficiosPlano();
    grdBeneficios->setRowCount(int(beneficios.size()));
    for (int i = 0; i < int(beneficios.size()); ++i) {
        const auto& b = beneficios[size_t(i)];
        grdBeneficios->setItem(i, 0, new QTableWidgetItem(b.Tipo));
        grdBeneficios->setItem(i, 1, new QTableWidgetItem(b.Nome));
        grdBeneficios->setItem(i, 2, new QTableWidgetItem(b.Config));
    }
    // With a first row selected, the next step works at once. With no benefits there is no current
    // row, and ProximaEtapa then returns false.
    if (!beneficios.empty()) grdBeneficios->selectRow(0);
    if (dependente_) {
        lblTitulo->setText(QStringLiteral("Adicionar Plano de Saúde a Dependente"));
        lblPessoa->setTextFormat(Qt::PlainText);
        lblPessoa->setText(QStringLiteral("Selecione um dependente"));
        dependentes = dmPlanoSaude->dependentes(ColaboradorID);
        grdDependentes->setRowCount(int(dependentes.size()));
        for (int i = 0; i < int(dependentes.size()); ++i) {
            const auto& d = dependentes[size_t(i)];
            const QString textos[] = {d.Parentesco, d.Nome, fmt::date(d.DataNascimento), d.Sexo};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(textos[c]);
                // A missing birth date wins over an existing plan: a dependant with no date and
                // ColaboradorBeneficioID 7 is shown in red. ProximaEtapa checks in the same order,
                // so its message agrees with the colour. Coloured rows can still be selected; they
                // are refused when the user tries to move on.
                if (!d.DataNascimento.isValid()) item->setBackground(QColor(0xFF, 0x00, 0x00));
                else if (d.ColaboradorBeneficioID > 0) item->setBackground(QColor(0xC0, 0x80, 0x80));
                grdDependentes->setItem(i, c, item);
            }
        }
        if (!dependentes.empty()) grdDependentes->selectRow(0);
        mostraEtapa(0);
    } else {
        lblTitulo->setText(QStringLiteral("Adicionado Plano de Saúde ao Colaborador:"));
        // Plain text keeps the label from reading characters such as < in a person's name as
        // markup.
        lblPessoa->setTextFormat(Qt::PlainText);
        lblPessoa->setText(dmPlanoSaude->nomeColaborador(ColaboradorID));
        // An employee starts at page 1, and EtapaAnterior doesn't go below it, so page 0 stays out
        // of reach in this mode.
        mostraEtapa(1);
    }

    ui::aoClicar(btnProxima, access::Tag::Nenhuma, [this] { ProximaEtapa(); });
    ui::aoClicar(btnVoltar, access::Tag::Nenhuma, [this] { EtapaAnterior(); });
    // Finishing gives the plan to the employee or dependant: a new row.
    ui::aoClicar(btnFinalizar, access::Tag::Inclui, [this] { Finalizar(); });
    // Asks, then closes: nothing written.
    ui::aoClicar(btnCancelar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { Cancelar(); });
    // Both triggers are needed: currentChanged covers moves by keyboard, while a click on the cell
    // that is already current changes nothing and is caught by the click handler. Running
    // atualizaSelecao twice for one click does no harm, as it recomputes the selection from the
    // current cell.
    ui::aoClicarItem(grdPlanos, access::Tag::Nenhuma, [this](const QModelIndex&) { atualizaSelecao(); });
    connect(grdPlanos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmPlanoSaudeSeleciona::atualizaSelecao);
    resize(720, 460);
}

int TfrmPlanoSaudeSeleciona::etapa() const { return pgcEtapas->currentIndex(); }

// The number shown counts the steps the user sees, not the pages: page 1 reads "Etapa 2" for a
// dependant and "Etapa 1" for an employee, page 2 reads 3 or 2.
QString TfrmPlanoSaudeSeleciona::legendaEtapa(int e) const {
    const int n = dependente_ ? e + 1 : e;
    switch (e) {
    case 0: return QStringLiteral(" Etapa 1 - Selecione um dependente");
    case 1: return QStringLiteral(" Etapa %1 - Selecione um Plano de Saúde").arg(n);
    default: return QStringLiteral(" Etapa %1 - Escolha o Plano").arg(n);
    }
}

// Change pages through this method only, so that the caption and buttons follow. Going back is
// disabled on the first page of the mode, 0 or 1, and the next and finish buttons are never
// visible together.
void TfrmPlanoSaudeSeleciona::mostraEtapa(int e) {
    pgcEtapas->setCurrentIndex(e);
    lblEtapa->setText(legendaEtapa(e));
    btnVoltar->setEnabled(e > (dependente_ ? 0 : 1));
    btnProxima->setVisible(e < 2);
    btnFinalizar->setVisible(e == 2);
}

// Returns true when the dialog has moved on. A refused or missing row leaves the page as it is,
// and the price page has no next step, so it gives false.
bool TfrmPlanoSaudeSeleciona::ProximaEtapa() {
    if (etapa() == 0) {
        const int i = grdDependentes->currentRow();
        if (i < 0 || i >= int(dependentes.size())) return false;
        const auto& d = dependentes[size_t(i)];
        if (!d.DataNascimento.isValid()) {
            ui::messages().show(kAtencao,
                                QStringLiteral("Impossível selecionar dependente, pois o mesmo não possui data de nascimento."),
                                ui::Icon::Information);
            return false;
        }
        if (d.ColaboradorBeneficioID > 0) {
            ui::messages().show(kAtencao,
                                QStringLiteral("Impossível selecionar dependente, pois o mesmo já possuí Plano de Saúde vínculado."),
                                ui::Icon::Information);
            return false;
        }
        // Kept until Finalizar; going back and choosing another dependant overwrites it.
        dependenteEscolhido_ = d.ColaboradorDependenteID;
        lblPessoa->setTextFormat(Qt::PlainText);
        lblPessoa->setText(d.Nome);
        mostraEtapa(1);
        return true;
    }
    if (etapa() == 1) {
        const int i = grdBeneficios->currentRow();
        if (i < 0 || i >= int(beneficios.size())) return false;
        const auto& b = beneficios[size_t(i)];
        return ui::executa([&] {
            // While the flag is up, atualizaSelecao ignores the grid's signals, because during the
            // rebuild linhas, cdsPSExibe and the grid may belong to different benefits. It has to
            // be lowered before the call at the end, which would otherwise return without doing
            // anything.
            construindo_ = true;
            linhas = dmPlanoSaude->linhas(b.BeneficioID);
            TdmBeneficio& ben = moduloBeneficio(sessao_, this);
            ben.refreshPS();
            cdsPSExibe = ben.CriaGridPlanoSaude(b.BeneficioID, grdPlanos, dtsPSExibe_);
            ajustaColunasPlano(grdPlanos);
            lblBeneficio->setTextFormat(Qt::PlainText);
            lblBeneficio->setText(b.Nome);
            construindo_ = false;
            mostraEtapa(2);
            // Signals were ignored during the rebuild, so the selection is computed here; this
            // also replaces one left from a benefit opened earlier.
            atualizaSelecao();
        });
    }
    return false;
}

void TfrmPlanoSaudeSeleciona::EtapaAnterior() {
    if (etapa() > (dependente_ ? 0 : 1)) mostraEtapa(etapa() - 1);
}

void TfrmPlanoSaudeSeleciona::atualizaSelecao() {
    if (construindo_) return;
    const LinhaPlano* l = linhaDaCelula(grdPlanos, cdsPSExibe, linhas);
    // A cell with no price line behind it clears the selection, and Finalizar then refuses to go
    // on.
    if (!l) {
        selecao_.reset();
        lblSelecionado->setText(QStringLiteral("Nenhum Plano Selecionado"));
        return;
    }
    // A copy, not the pointer: l points into data that the next load of linhas replaces.
    selecao_ = *l;
    const QModelIndex i = grdPlanos->currentIndex();
    // The price is the text of the cell itself, so the label shows it just as the grid does.
    lblSelecionado->setText(QStringLiteral("Plano Selecionado: ") + payroll::rotuloPlano(l->Plano, l->Acomodacao) +
                            QStringLiteral(" | idade de ") +
                            payroll::textoFaixa(payroll::chaveFaixa(l->IdadeInicio, l->IdadeFim)) +
                            QStringLiteral(" | Valor ") + i.data().toString());
}

bool TfrmPlanoSaudeSeleciona::Finalizar() {
    if (!selecao_) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário selecionar um plano."), ui::Icon::Information);
        return false;
    }
    // Dependant id 0 stands for the employee's own plan. If the write fails the dialog stays open
    // with its selection, so the user can try again or cancel.
    if (!ui::executa([&] { dmPlanoSaude->inserePlano(colaboradorID_, *selecao_, dependente_ ? dependenteEscolhido_ : 0); }))
        return false;
    accept();
    return true;
}

void TfrmPlanoSaudeSeleciona::Cancelar() {
    if (ui::messages().ask(kAtencao, QStringLiteral("Tem certeza que deseja cancelar?"), ui::Icon::Question, false)) reject();
}

} // namespace talvane
