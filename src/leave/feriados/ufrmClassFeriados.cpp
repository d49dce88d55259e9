/*
 * Lets the user classify holidays as national, state or municipal and choose the state and city.
 * Moving to a holiday runs moveFeriado(), which shows its classification in the buttons and marks;
 * the buttons and list clicks go the other way and write into the holiday row. Those writes stay
 * in the dataset's cache until Salvar() applies them, and preparaFechamento() asks before
 * discarding them. Handlers that write hold back the holiday's scroll handler, so that their own
 * posts do not redraw the classification halfway.
 */
#include "leave/feriados/ufrmClassFeriados.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/feriados/feriados.h"
#include "leave/listamarcavel.h"
#include "leave/feriados/ufrmFeriado.h"
#include "leave/feriados/udmFeriados.h"
#include "core/ui/mudanca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TfrmClassFeriados::TfrmClassFeriados(Sessao& sessao, QWidget* owner) : ui::TfrmFechamentoGuardado(sessao, owner) {
    setObjectName(QStringLiteral("frmClassFeriados"));
    setWindowTitle(QStringLiteral("Classificar Feriados"));
    resize(980, 600);

    // The datasets must exist before the grids, which are bound to them below.
    dm_ = new TdmClassFeriados(sessao, this);
    cdsFeriado = dm_->cdsFeriado;
    cdsEstado = dm_->cdsEstado;
    cdsCidade = dm_->cdsCidade;

    auto* raiz = new QVBoxLayout(this);
    seditAno = seletorAnoFeriado(this, raiz);

    auto* meio = new QHBoxLayout;
    auto* colFeriado = new QVBoxLayout;
    dbgFeriado = leave::gradeMarcavel(this, QStringLiteral("dbgFeriado"), cdsFeriado);
    dbgFeriado->setColumns({{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 40}, {QStringLiteral("Feriado"), QStringLiteral("Feriado"), 260}});
    // Column 0 is Tipo, the first one set just above; moving it means changing this index.
    pintaColunaTipoFeriado(dbgFeriado, 0);
    colFeriado->addWidget(dbgFeriado, 1);
    colFeriado->addWidget(legendaTiposFeriado(this));
    meio->addLayout(colFeriado, 3);

    auto* colBotoes = new QVBoxLayout;
    auto criaBotao = [this, colBotoes](const QString& texto, const QString& nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome);
        b->setText(texto);
        b->setMinimumSize(120, 64);
        // Gives the button its "fixo" property from the start, so pressionado() has a value to
        // read.
        SoltarBotao(b);
        colBotoes->addWidget(b);
        return b;
    };
    btnNacional = criaBotao(QStringLiteral("Nacional"), QStringLiteral("btnNacional"));
    btnEstadual = criaBotao(QStringLiteral("Estadual"), QStringLiteral("btnEstadual"));
    btnMunicipal = criaBotao(QStringLiteral("Municipal"), QStringLiteral("btnMunicipal"));
    colBotoes->addStretch(1);
    meio->addLayout(colBotoes);

    dbgEstado = leave::gradeMarcavel(this, QStringLiteral("dbgEstado"), cdsEstado);
    dbgEstado->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                           {QStringLiteral("Sigla"), QStringLiteral("Sigla"), 50},
                           {QStringLiteral("Estado"), QStringLiteral("Estado"), 160}});
    meio->addWidget(dbgEstado, 2);
    dbgCidade = leave::gradeMarcavel(this, QStringLiteral("dbgCidade"), cdsCidade);
    dbgCidade->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                           {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 200}});
    meio->addWidget(dbgCidade, 2);
    raiz->addLayout(meio, 1);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));

    const std::pair<QToolButton*, QString> botoesTipo[] = {
        {btnNacional, leave::kFeriadoNacional}, {btnEstadual, leave::kFeriadoEstadual}, {btnMunicipal, leave::kFeriadoMunicipal}};
    for (const auto& par : botoesTipo) {
        QToolButton* b = par.first;
        // Copied into the lambda by value, because the array is gone once the constructor ends.
        const QString t = par.second;
        ui::aoClicar(b, access::Tag::Salva, [this, t] { EditaF(t); });
    }
    ui::aoClicarItem(dbgEstado, access::Tag::Nenhuma,
                     [this](const QModelIndex&) { ui::executa([this] { ClicaEstado(); }); });
    ui::aoClicarItem(dbgCidade, access::Tag::Nenhuma,
                     [this](const QModelIndex&) { ui::executa([this] { ClicaCidade(); }); });
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] {
        // The window closes only after a successful save; on failure it stays open with the
        // changes still to be dealt with.
        if (Salvar()) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
    ui::aoMudarValor(seditAno, [this] { filtraData(); });
    cdsFeriado->afterScroll.liga(this, [this](ClientDataSet&) { moveFeriado(); });

    // Loading comes last, when widgets and handlers are in place. filtraData() then narrows the
    // list to the chosen year and shows its first holiday.
    ui::executa([this] {
        dm_->abre();
        filtraData();
    });
}

// The state of a button lives in the dynamic property "fixo"; the style sheet only shows it.
// FixarBotao() and SoltarBotao() change both together.
bool TfrmClassFeriados::pressionado(const QToolButton* b) { return b->property("fixo").toBool(); }

void TfrmClassFeriados::FixarBotao(QToolButton* b) {
    b->setProperty("fixo", true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background-color: rgb(0, 255, 255); font-weight: bold; color: palette(highlighted-text); }"));
}

void TfrmClassFeriados::SoltarBotao(QToolButton* b) {
    b->setProperty("fixo", false);
    b->setStyleSheet(QStringLiteral("QToolButton { border: 2px outset #c0c0c0; background-color: white; font-weight: normal; color: palette(window-text); }"
                                    "QToolButton:pressed { border: 2px inset #c0c0c0; }"));
}

// Keeps the three buttons exclusive: the given one is fixed and the others are released.
void TfrmClassFeriados::botoes(QToolButton* fixo) {
    for (QToolButton* b : {btnNacional, btnEstadual, btnMunicipal}) {
        if (b == fixo) FixarBotao(b);
        else SoltarBotao(b);
    }
}

void TfrmClassFeriados::filtraData() {
    // An edit still open is settled before the filter changes, since the row may leave the view.
    cdsFeriado->checkBrowseMode();
    cdsFeriado->setFilter(QStringLiteral("Ano=%1").arg(seditAno->value()));
    cdsFeriado->setFiltered(true);
    cdsFeriado->first();
    // Called directly, so the panel is brought up to date without relying on first() to fire the
    // scroll handler.
    moveFeriado();
}

// Clears the marks of a whole list, including rows hidden by its filter, and returns to the row it
// was on. For the cities this matters because a mark may sit in a state other than the one shown.
void TfrmClassFeriados::limpaClient(ClientDataSet* ds, const QString& chave) {
    // Empty without a filter means there is nothing to clear. Empty with a filter may still hide
    // marked rows, so the work goes on.
    if (ds->isEmpty() && !ds->filtered()) return;
    // A null key records that no row was visible, and the return to it is skipped below.
    const QVariant atual = ds->isEmpty() ? QVariant() : ds->fieldByName(chave).value();
    const bool filtrado = ds->filtered();
    ds->disableControls();
    ds->setFiltered(false);
    {
        // Every row is visited to clear its mark: the list's scroll handler
        // (the cities follow the state) is held back meanwhile, or it would
        // filter the whole country's cities at each state, and runs when the
        // list comes back to its row below.
        const data::Suspensao rolagem(ds->afterScroll);
        for (ds->first(); !ds->eof(); ds->next())
            if (ds->fieldByName("icalcSelecionado").asBoolean()) {
                ds->edit();
                ds->fieldByName("icalcSelecionado").setValue(false);
                ds->post();
            }
    }
    // The filter goes back on before the search, so the row is looked for among the rows shown
    // again.
    ds->setFiltered(filtrado);
    if (!atual.isNull()) ds->locate(chave, atual);
    ds->enableControls();
}

// Moves the list to the given id and marks it; an id that is not found changes nothing. On the
// state list the move also refilters the cities, which is why callers mark the state before the
// city.
void TfrmClassFeriados::marca(ClientDataSet* ds, const QString& chave, const QVariant& valor) {
    if (!ds->locate(chave, valor)) return;
    ds->edit();
    ds->fieldByName("icalcSelecionado").setValue(true);
    ds->post();
}

// Writes one field of the current holiday and posts at once. The post goes to the dataset's cache,
// not yet to the database.
void TfrmClassFeriados::escreve(const QString& campo, const QVariant& valor) {
    if (!cdsFeriado->isEditing()) cdsFeriado->edit();
    cdsFeriado->fieldByName(campo).setValue(valor);
    cdsFeriado->post();
}

// Shows the current holiday's classification. Old marks are cleared and both lists go to their top
// before the row is read, so marks from the previous holiday do not remain.
void TfrmClassFeriados::moveFeriado() {
    limpaClient(cdsEstado, QStringLiteral("EstadoID"));
    limpaClient(cdsCidade, QStringLiteral("CidadeID"));
    cdsEstado->first();
    cdsCidade->first();
    if (cdsFeriado->isEmpty()) return;
    const QString tipo = cdsFeriado->fieldByName("Tipo").asString();
    const QVariant estado = cdsFeriado->fieldByName("EstadoID").value();
    const QVariant cidade = cdsFeriado->fieldByName("CidadeID").value();
    if (tipo == leave::kFeriadoNacional) {
        botoes(btnNacional);
        // A national holiday has no place to choose, so both lists are disabled.
        dbgEstado->setEnabled(false);
        dbgCidade->setEnabled(false);
    } else if (tipo == leave::kFeriadoEstadual) {
        botoes(btnEstadual);
        dbgCidade->setEnabled(false);
        dbgEstado->setEnabled(true);
        marca(cdsEstado, QStringLiteral("EstadoID"), estado);
    } else if (tipo == leave::kFeriadoMunicipal) {
        botoes(btnMunicipal);
        dbgEstado->setEnabled(true);
        dbgCidade->setEnabled(true);
        // The state goes first: locating it filters the cities to that state, and only then can
        // the city be found among them.
        marca(cdsEstado, QStringLiteral("EstadoID"), estado);
        marca(cdsCidade, QStringLiteral("CidadeID"), cidade);
    }
}

// Applies a kind to the current holiday and fills in a state or city the kind needs but the row
// lacks. Choices already stored are kept.
void TfrmClassFeriados::EditaF(const QString& tipo) {
    if (cdsFeriado->isEmpty()) {
        // Nothing to classify: the button only shows its look again.
        moveFeriado();
        for (QToolButton* b : {btnNacional, btnEstadual, btnMunicipal})
            if (!pressionado(b)) SoltarBotao(b);
        return;
    }
    limpaClient(cdsEstado, QStringLiteral("EstadoID"));
    limpaClient(cdsCidade, QStringLiteral("CidadeID"));
    // The top rows are the defaults used below when the holiday has no state or city.
    cdsEstado->first();
    cdsCidade->first();
    // Writing the kind moves nothing: keep the holiday's scroll handler quiet.
    const data::Suspensao rolagem(cdsFeriado->afterScroll);
    // Read before the writes below; a value under 1 stands for none chosen.
    const int estado = cdsFeriado->fieldByName("EstadoID").asInteger();
    const int cidade = cdsFeriado->fieldByName("CidadeID").asInteger();
    if (tipo == leave::kFeriadoNacional) {
        botoes(btnNacional);
        // Only Tipo is written. A state or city stored earlier stays in the row, so a later switch
        // to the state kind finds it again.
        escreve(QStringLiteral("Tipo"), tipo);
        dbgEstado->setEnabled(false);
        dbgCidade->setEnabled(false);
    } else if (tipo == leave::kFeriadoEstadual) {
        botoes(btnEstadual);
        if (estado < 1) escreve(QStringLiteral("EstadoID"), cdsEstado->fieldByName("EstadoID").value());
        escreve(QStringLiteral("Tipo"), tipo);
        // Read from the row again, because the line above may just have filled it. A holiday with
        // EstadoID 0 and a list starting at state 7 gets 7 written and then marked.
        marca(cdsEstado, QStringLiteral("EstadoID"), cdsFeriado->fieldByName("EstadoID").value());
        dbgEstado->setEnabled(true);
        dbgCidade->setEnabled(false);
    } else {
        botoes(btnMunicipal);
        if (estado < 1) {
            escreve(QStringLiteral("EstadoID"), cdsEstado->fieldByName("EstadoID").value());
            // The city list is already filtered to the first state, so its first row is a city of
            // that state.
            cdsCidade->first();
            // A state without cities gives a null city.
            escreve(QStringLiteral("CidadeID"), cdsCidade->isEmpty() ? QVariant() : cdsCidade->fieldByName("CidadeID").value());
        } else {
            // Moves to the holiday's own state so that the cities below are that state's, not
            // those of the first one.
            cdsEstado->locate(QStringLiteral("EstadoID"), estado);
            if (cidade < 1) {
                cdsCidade->first();
                escreve(QStringLiteral("CidadeID"), cdsCidade->isEmpty() ? QVariant() : cdsCidade->fieldByName("CidadeID").value());
            }
        }
        escreve(QStringLiteral("Tipo"), tipo);
        marca(cdsEstado, QStringLiteral("EstadoID"), cdsFeriado->fieldByName("EstadoID").value());
        marca(cdsCidade, QStringLiteral("CidadeID"), cdsFeriado->fieldByName("CidadeID").value());
        dbgEstado->setEnabled(true);
        dbgCidade->setEnabled(true);
    }
}

// Makes the clicked state the only marked one and stores it in the holiday. With 31 marked and 35
// clicked, the mark of 31 is cleared, 35 is marked, and 35 is written to EstadoID. It does nothing
// when the list is disabled or either dataset is empty.
void TfrmClassFeriados::ClicaEstado() {
    if (!dbgEstado->isEnabled() || cdsEstado->isEmpty() || cdsFeriado->isEmpty()) return;
    const QVariant estado = cdsEstado->fieldByName("EstadoID").value();
    limpaClient(cdsEstado, QStringLiteral("EstadoID"));
    limpaClient(cdsCidade, QStringLiteral("CidadeID"));
    marca(cdsEstado, QStringLiteral("EstadoID"), estado);
    // Held until the function returns, so the post in escreve() does not run moveFeriado().
    const data::Suspensao rolagem(cdsFeriado->afterScroll);
    escreve(QStringLiteral("EstadoID"), estado);
}

// The same steps as for a state, but the state's mark is left alone and only CidadeID is written.
void TfrmClassFeriados::ClicaCidade() {
    if (!dbgCidade->isEnabled() || cdsCidade->isEmpty() || cdsFeriado->isEmpty()) return;
    const QVariant cidade = cdsCidade->fieldByName("CidadeID").value();
    limpaClient(cdsCidade, QStringLiteral("CidadeID"));
    marca(cdsCidade, QStringLiteral("CidadeID"), cidade);
    const data::Suspensao rolagem(cdsFeriado->afterScroll);
    escreve(QStringLiteral("CidadeID"), cidade);
}

bool TfrmClassFeriados::Salvar() {
    return ui::executa([this] {
        // Settles an edit still open, so it is part of what is applied.
        cdsFeriado->checkBrowseMode();
        cdsFeriado->applyUpdatesOrAbort(0);
    }, ui::Ampulheta::Sim);
}

// Answers whether the window may close. A dataset that did not open has nothing to lose, so
// closing is allowed.
bool TfrmClassFeriados::preparaFechamento() {
    if (!cdsFeriado->active()) return true;
    // Done before counting, so a change still being edited is counted too.
    cdsFeriado->checkBrowseMode();
    if (cdsFeriado->changeCount() == 0) return true;
    if (!ui::confirm(QStringLiteral("Existem classificações de feriados que não foram salvas.\n\n"
                                    "Deseja fechar e descartar essas alterações?")))
        return false;
    // Reached only after the user agreed to discard; the cached classifications are dropped.
    cdsFeriado->cancelUpdates();
    return true;
}

} // namespace talvane
