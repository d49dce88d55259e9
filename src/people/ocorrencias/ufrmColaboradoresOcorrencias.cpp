/*
 * Adds the occurrences tab and the work locations tab to the employee record window and runs the
 * window's occurrence-only mode. The constructor creates one data module per tab, builds the pages
 * on them, then registers the loaders and the two datasets with the record, which decides when to
 * call them. Commands on the locations tab act on the dataset, and the dataset's signals lead back
 * to one method that refreshes the label and the enabled commands. The occurrence-only mode starts
 * from the record's timer, and an event filter on the window reapplies it when the window is shown
 * or activated.
 */
#include "people/ocorrencias/ufrmColaboradoresOcorrencias.h"

#include "people/ocorrencias/PainelOcorrencias.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "people/colaborador/fichaColaborador.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/localtrabalho/ufrmLocalTrabalho.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

// The window becomes the QObject parent of the result, so it is deleted with the window and the
// caller must not delete it.
AbasOcorrencia* instalaAbasOcorrencia(FichaColaborador& ficha) { return new AbasOcorrencia(ficha); }

// The data modules come before the pages because both builders bind to their datasets. The loaders
// are registered after the pages exist, since loading touches the panel and the label created
// there.
AbasOcorrencia::AbasOcorrencia(FichaColaborador& ficha) : QObject(ficha.janela()), w_(ficha), janela_(ficha.janela()) {
    setObjectName(QStringLiteral("abasOcorrencia"));
    dmOcorrencias = new TdmOcorrencias(ficha.sessao(), this);
    dmLocal = new TdmColaboradorLocal(ficha.sessao(), this);
    criaAbaOcorrencia();
    criaAbaLocal();
    ficha.registraAba(FichaColaborador::Aba::Ocorrencia, [this] { carregaOcorrencias(); });
    ficha.registraAba(FichaColaborador::Aba::LocalTrabalho, [this] { carregaLocais(); });
    connect(ficha.pedidoDeOcorrencias(), &QTimer::timeout, this, [this] { entraModoOcorrencia(); });
    janela_->installEventFilter(this);
    // Both lists are details of the person: leaving the person or closing
    // the window posts and applies them first, or keeps the user there.
    ficha.registraDetalhe(dmOcorrencias->cdsOcorrencia);
    ficha.registraDetalhe(dmLocal->cdsCLT);
}

int AbasOcorrencia::pessoa() const {
    // A record without a person gives 0, which becomes -1 here, so both loaders receive one value
    // for "nobody" and carrega of the occurrences reads no rows for it.
    const int p = w_.pessoa();
    return p != 0 ? p : -1;
}

// ---- occurrences ----------------------------------------------------------------------------

void AbasOcorrencia::criaAbaOcorrencia() {
    QWidget* tab = w_.pagina(FichaColaborador::Aba::Ocorrencia);
    auto* layout = new QVBoxLayout(tab);
    painel = new PainelOcorrencias(w_.sessao(), dmOcorrencias, tab);
    // Lets the panel bring its tab to the front when it has to show the editor; the panel itself
    // does not know which window holds it.
    painel->mostraEditor = [this] { w_.mostra(FichaColaborador::Aba::Ocorrencia); };
    // The commands belong to the panel and the buttons merely trigger them, so what a command does
    // is changed in the panel. The caption is set on the button and leaves the action's own text
    // as it is.
    auto botaoAcao = [tab](QAction* a, const char* nome, const QString& texto) {
        auto* b = ui::botao(tab, a, QString::fromLatin1(nome));
        b->setText(texto);
        return b;
    };
    btnValidar = ui::botao(tab, painel->comando(PainelOcorrencias::Comando::Validar),
                           QStringLiteral("btnValidarOcorrencia"));
    auto* botoes = ui::linhaBotoes(
        {botaoAcao(painel->comando(PainelOcorrencias::Comando::Nova), "btnNovaOcorrencia", QStringLiteral("Novo")),
         botaoAcao(painel->comando(PainelOcorrencias::Comando::Salvar), "btnSalvarOcorrencia", QStringLiteral("Salvar")),
         botaoAcao(painel->comando(PainelOcorrencias::Comando::Cancelar), "btnCancelarOcorrencia",
                   QStringLiteral("Cancelar")),
         botaoAcao(painel->comando(PainelOcorrencias::Comando::Excluir), "btnExcluirOcorrencia", QStringLiteral("Excluir"))},
        {btnValidar});
    layout->addLayout(botoes);
    layout->addWidget(painel, 1);
    // The notes take 30 % of the tab's height.
    abaOcorrencia_ = tab;
    tab->installEventFilter(this);
}

void AbasOcorrencia::carregaOcorrencias() {
    dmOcorrencias->carrega(pessoa());
    // The validation state belongs to the current occurrence, so it is refreshed after the new
    // person's rows are in.
    painel->atualizaValidacao();
}

// ---- work locations --------------------------------------------------------------------------

void AbasOcorrencia::criaAbaLocal() {
    QWidget* tab = w_.pagina(FichaColaborador::Aba::LocalTrabalho);
    dtsCLT = new DataSource(dmLocal->cdsCLT, this);
    dtsCLT->setObjectName(QStringLiteral("dtsCLT"));
    actNovoLocal = ui::acao(this, "actNovoLocal", QString(), QStringLiteral("Inserir Novo Local de Trabalho"),
                            access::Tag::Inclui);
    actSalvarLocal = ui::acao(this, "actSalvarLocal", QString(), QStringLiteral("Salvar Local de Trabalho Selecionado"),
                              access::Tag::Salva);
    actCancelarLocal = ui::acao(this, "actCancelarLocal", QString(),
                                QStringLiteral("Cancelar Edição Local de Trabalho Selecionado"), access::Tag::Cancela);
    actExcluirLocal = ui::acao(this, "actExcluirLocal", QString(), QStringLiteral("Excluir Local de Trabalho Selecionado"),
                               access::Tag::ExcluiImportaExporta);
    // Clearing a date changes the record, as the times' "Limpar" does.
    actLimparDataInicio = ui::acao(this, "actLimparDataInicio", QString(), QStringLiteral("Limpar Data de Início"),
                                   access::Tag::Salva);
    actLimparDataTermino = ui::acao(this, "actLimparDataTermino", QString(), QStringLiteral("Limpar Data de Término"),
                                    access::Tag::Salva);
    actCadastraLocal = ui::acao(this, "actCadastraLocal", QString(), QStringLiteral("Cadastra novo local de trabalho"),
                                access::Tag::Nenhuma);
    // This one list supplies the captions and, further down, the buttons in their order. A command
    // left out of it gets no button.
    const QList<QPair<QAction*, QString>> textos = {{actNovoLocal, QStringLiteral("Novo")},
                                                    {actSalvarLocal, QStringLiteral("Salvar")},
                                                    {actCancelarLocal, QStringLiteral("Cancelar")},
                                                    {actExcluirLocal, QStringLiteral("Excluir")},
                                                    {actLimparDataInicio, QStringLiteral("Limpar Data de Início")},
                                                    {actLimparDataTermino, QStringLiteral("Limpar Data de Término")},
                                                    {actCadastraLocal, QStringLiteral("Cadastra novo local de trabalho")}};
    for (const auto& [a, t] : textos) a->setText(t);

    // A refused location brings its tab forward, explains the reason and puts the cursor on the
    // location column. The grid is created further down; the lambda reads the member when a
    // refusal happens, by which time it is set.
    dmLocal->aoRecusar = [this](const Recusa& r) {
        w_.mostra(FichaColaborador::Aba::LocalTrabalho);
        ui::messages().show(r.titulo, r.texto, ui::Icon::Information);
        const int c = grdLocal->columnOfField(QStringLiteral("lkLocal"));
        // recNo counts from 1 and model rows from 0, so record 3 is row 2. With no current record
        // there is no cell to select and the focus stays where it is.
        if (c >= 0 && dmLocal->cdsCLT->recNo() > 0) {
            grdLocal->setFocus();
            grdLocal->setCurrentIndex(grdLocal->model()->index(dmLocal->cdsCLT->recNo() - 1, c));
        }
    };

    auto* layout = new QVBoxLayout(tab);
    QList<QWidget*> bs;
    // The button takes the action's name with its first three letters replaced, so "actNovoLocal"
    // gives "btnNovoLocal". An action added to the list needs a prefix of exactly three letters.
    for (const auto& [a, t] : textos) bs << ui::botao(tab, a, QStringLiteral("btn") + a->objectName().mid(3));
    auto* linha = new QHBoxLayout;
    for (QWidget* b : bs) linha->addWidget(b);
    linha->addStretch(1);
    layout->addLayout(linha);
    grdLocal = new ui::DBGrid(tab);
    grdLocal->setObjectName(QStringLiteral("grdLocal"));
    grdLocal->setRowSelect(false);
    grdLocal->setDeleteKeyEnabled(false);
    grdLocal->setDataSource(dtsCLT);
    grdLocal->setColumns({{QStringLiteral("lkLocal"), QStringLiteral("Título"), 320},
                          {QStringLiteral("DataInicio"), QStringLiteral("Data de Início"), 120},
                          {QStringLiteral("DataTermino"), QStringLiteral("Data Término"), 120}});
    grdLocal->dataModel()->setEditable(true);
    // A single click opens the editor in the location column; a click on a date column does not
    // start editing through this handler.
    ui::aoClicarItem(grdLocal, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        if (i.column() == grdLocal->columnOfField(QStringLiteral("lkLocal"))) grdLocal->edit(i);
    });
    layout->addWidget(grdLocal, 1);
    lblObsLocal = ui::rotulo(tab, dmLocal->rotuloObs(), QStringLiteral("lblObsLocal"));
    layout->addWidget(lblObsLocal);
    layout->addWidget(ui::campoMemo(tab, QStringLiteral("mmoObsLocal"), dtsCLT, QStringLiteral("Obs"), 120));

    ClientDataSet* ds = dmLocal->cdsCLT;
    // Moving, reloading and entering or leaving an edit all change which commands make sense, so
    // the three signals share one refresh.
    connect(ds, &ClientDataSet::scrolled, this, [this] { atualizaLocal(); });
    connect(ds, &ClientDataSet::dataReset, this, [this] { atualizaLocal(); });
    connect(ds, &ClientDataSet::stateChanged, this, [this] { atualizaLocal(); });

    ui::aoAcionar(actNovoLocal, [this] {
        ui::executa([this] {
            // A row still being typed is posted before a new one is appended. If the post throws,
            // the append is not reached and the user keeps the row.
            if (dmLocal->cdsCLT->isEditing()) dmLocal->cdsCLT->post();
            dmLocal->cdsCLT->append();
            const int c = grdLocal->columnOfField(QStringLiteral("lkLocal"));
            grdLocal->setFocus();
            if (c >= 0) grdLocal->setCurrentIndex(grdLocal->model()->index(dmLocal->cdsCLT->recNo() - 1, c));
        });
    });
    ui::aoAcionar(actSalvarLocal, [this] { ui::executa([this] { dmLocal->aplica(); }); });
    ui::aoAcionar(actCancelarLocal, [this] {
        ui::executa([this] {
            if (dmLocal->cdsCLT->isEditing()) dmLocal->cdsCLT->cancel();
        });
    });
    ui::aoAcionar(actExcluirLocal, [this] {
        // Checked before the question, so an empty list does not ask the user to confirm the
        // deletion of nothing.
        if (!dmLocal->temLinhas()) return;
        if (!ui::confirmaExclusao(QStringLiteral("o local de trabalho selecionado"))) return;
        ui::executa([this] {
            // The removal is applied at once and does not wait for "Salvar", unlike a new or
            // changed row.
            dmLocal->cdsCLT->remove();
            dmLocal->aplica();
        });
    });
    ui::aoAcionar(actLimparDataInicio, [this] { ui::executa([this] { dmLocal->limpaData(QStringLiteral("DataInicio")); }); });
    ui::aoAcionar(actLimparDataTermino, [this] { ui::executa([this] { dmLocal->limpaData(QStringLiteral("DataTermino")); }); });
    ui::aoAcionar(actCadastraLocal, [this] {
        if (!ui::podeAbrirComando(QStringLiteral("actCadastroLocalTrabalho"), w_.sessao())) return;
        // The pointer turns null if the dialog is destroyed during its modal loop, and deleting
        // null does nothing.
        QPointer<TfrmLocalTrabalho> cadastro = new TfrmLocalTrabalho(w_.sessao(), w_.janela());
        ui::execModal(cadastro.data());
        delete cadastro.data();
        // The locations are read again whatever the dialog returned, so one just registered can be
        // chosen in the grid.
        dmLocal->abreLocais();
    });
    // Sets the commands for the state before any person is loaded, when no signal has arrived yet.
    atualizaLocal();
}

void AbasOcorrencia::carregaLocais() {
    dmLocal->carrega(pessoa());
    atualizaLocal();
}

void AbasOcorrencia::atualizaLocal() {
    // Plain text keeps characters such as < in the label from being taken as markup.
    lblObsLocal->setTextFormat(Qt::PlainText);
    lblObsLocal->setText(dmLocal->rotuloObs());
    const bool linhas = dmLocal->temLinhas();
    actLimparDataInicio->setEnabled(linhas);
    actLimparDataTermino->setEnabled(linhas);
    const bool editando = dmLocal->cdsCLT->isEditing();
    // A new location needs a person to belong to: with colaborador() at -1 the command stays
    // disabled even if the dataset is open.
    actNovoLocal->setEnabled(dmLocal->cdsCLT->active() && dmLocal->colaborador() > 0);
    actSalvarLocal->setEnabled(editando);
    actCancelarLocal->setEnabled(editando);
    // Deleting waits until the edit is saved or cancelled, so for a row being typed "Salvar" and
    // "Cancelar" are enabled and "Excluir" is not.
    actExcluirLocal->setEnabled(linhas && !editando);
}

// ---- occurrence-only mode ----------------------------------------------------------------------

void AbasOcorrencia::entraModoOcorrencia() {
    // Stopped before events are processed, because the timer could otherwise fire again and enter
    // this method a second time from processEvents or the modal loop.
    w_.pedidoDeOcorrencias()->stop();
    QApplication::processEvents();
    // Without a requested person the block is skipped and the window still runs modally, with its
    // ordinary tabs.
    if (const int buscada = w_.pessoaBuscada(); buscada > 0) {
        // Set before the person is loaded, so the event filter already reacts if the window is
        // shown or activated meanwhile.
        modoOcorrencia_ = true;
        ui::executa([this, buscada] {
            w_.dados().abrePessoa(buscada);
            w_.pessoas()->setReadOnly(true);
        });
        aplicaModo();
        w_.mostra(FichaColaborador::Aba::Ocorrencia);
        w_.abreDetalhe();
    }
    // The modal loop comes last. The window may free itself on closing, and this object goes with
    // it, so no member may be used after this call.
    ui::executa([this] { ui::execModal(qobject_cast<QDialog*>(w_.janela())); });
}

void AbasOcorrencia::aplicaModo() {
    w_.mostraSomente(FichaColaborador::Aba::Ocorrencia);
}

bool AbasOcorrencia::eventFilter(QObject* watched, QEvent* event) {
    // The height is fixed again at each resize of the tab: 600 pixels give the notes 180. The
    // fraction is cut off, so 605 gives 181.
    if (watched == abaOcorrencia_ && event->type() == QEvent::Resize) {
        painel->painelNotas()->setFixedHeight(int(abaOcorrencia_->height() * 0.3));
    } else if (watched == janela_ && modoOcorrencia_ &&
               (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        // The rights the window applies when shown must not bring the record commands back.
        QTimer::singleShot(0, this, [this] { aplicaModo(); });
    }
    // The event is passed on in all cases; the filter reacts to it without consuming it.
    return QObject::eventFilter(watched, event);
}

} // namespace talvane::people
