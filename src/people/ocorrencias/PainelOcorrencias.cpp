/*
 * Edits the occurrence rows of the module's cdsOcorrencia. The grid, the notes and the reminder
 * fields hang on one data source, so they follow the same current row. The commands change the
 * dataset and, where the change has to leave the panel, hand over to dm->aplica() or another
 * method of the module, inside ui::executa. The dataset's signals lead back to atualizaValidacao,
 * which works out again what each command may do. A refusal by the module returns through
 * dm->aoRecusar and ends in focaCampo, which puts the focus on the field concerned.
 */
#include "people/ocorrencias/PainelOcorrencias.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/exclusao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

// modulo must not be null: it is dereferenced at once for its dataset, and each command uses it
// later. The session is accepted but not used here.
PainelOcorrencias::PainelOcorrencias(Sessao&, TdmOcorrencias* modulo, QWidget* parent)
    : QWidget(parent), dm(modulo) {
    setObjectName(QStringLiteral("pnlOcorrencias"));
    dtsOcorrencia = new DataSource(dm->cdsOcorrencia, this);
    dtsOcorrencia->setObjectName(QStringLiteral("dtsOcorrencia"));

    // The captions are chosen once, from dm->textos, so the module must have its text variant set
    // before the panel is built. Only the validation command reads the variant again, in
    // atualizaValidacao.
    const bool a = aba();
    actNovaOcorrencia = ui::makeAction(this, QStringLiteral("actNovaOcorrencia"), QString(),
                                       a ? QStringLiteral("Inserir Nova Ocorrência") : QStringLiteral("Nova Ocorrência"),
                                       access::Tag::Inclui);
    actSalvarOcorrencia = ui::makeAction(
        this, QStringLiteral("actSalvarOcorrencia"), QString(),
        a ? QStringLiteral("Salvar Ocorrência Selecionada") : QStringLiteral("Salvar Ocorrência"), access::Tag::Salva);
    actCancelarOcorrencia = ui::makeAction(this, QStringLiteral("actCancelarOcorrencia"), QString(),
                                           a ? QStringLiteral("Cancelar Editação da Ocorrência Selecionada")
                                             : QStringLiteral("Cancelar Alteração"),
                                           access::Tag::Cancela);
    actExcluirOcorrencia = ui::makeAction(this, QStringLiteral("actExcluirOcorrencia"), QString(),
                                          QStringLiteral("Excluir Ocorrência"), access::Tag::ExcluiImportaExporta);
    actValidarOcorrencia = ui::makeAction(this, QStringLiteral("actValidarOcorrencia"),
                                          a ? QStringLiteral("Validar Ocorrência Selecionada")
                                            : QStringLiteral("Validar Ocorrência"),
                                          QString(), access::Tag::Outra);
    // These four get a fixed short caption. The validation command has none here, because
    // atualizaValidacao rewrites its text whenever the current row changes.
    actNovaOcorrencia->setText(QStringLiteral("Novo"));
    actSalvarOcorrencia->setText(QStringLiteral("Salvar"));
    actCancelarOcorrencia->setText(QStringLiteral("Cancelar"));
    actExcluirOcorrencia->setText(QStringLiteral("Excluir"));
    ui::aoAcionar(actNovaOcorrencia, [this] { novo(); });
    ui::aoAcionar(actSalvarOcorrencia, [this] { salva(); });
    ui::aoAcionar(actCancelarOcorrencia, [this] { cancela(); });
    ui::aoAcionar(actExcluirOcorrencia, [this] { exclui(); });
    ui::aoAcionar(actValidarOcorrencia, [this] { validaOuRemove(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grdOcorrencia = new ui::DBGrid(this);
    grdOcorrencia->setObjectName(QStringLiteral("grdOcorrencia"));
    grdOcorrencia->setRowSelect(false);
    // Deletion is left to exclui, which asks first and applies afterwards; a delete by key in the
    // grid would skip that question.
    grdOcorrencia->setDeleteKeyEnabled(false);
    grdOcorrencia->setDataSource(dtsOcorrencia);
    grdOcorrencia->setColumns({{QStringLiteral("Validado"), QStringLiteral("Validado?"), 70},
                               {QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"), 360},
                               {QStringLiteral("lkTipo"), QStringLiteral("Categoria Tipo Ocorrência"), 170},
                               {QStringLiteral("DataOcorrencia"), QStringLiteral("Data Ocorrência"), 110},
                               {QStringLiteral("DataFim"), QStringLiteral("Data Término"), 110},
                               {QStringLiteral("AviseMe"), QStringLiteral("Me Avise por E-mail"), 120}});
    grdOcorrencia->dataModel()->setEditable(true);
    layout->addWidget(grdOcorrencia, 1);
    // A click on the type's cell opens its list at once.
    ui::aoClicarItem(grdOcorrencia, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        if (i.column() == grdOcorrencia->columnOfField(QStringLiteral("lkTipo"))) grdOcorrencia->edit(i);
    });
    // In the employee record's tab a double click toggles the reminder of the
    // occurrence (a change of the row, saved at once). The management window's
    // grid has no such action: there a double click opens the cell's editor
    // and changes nothing by itself.
    if (a) ui::aoDuploCliqueRegistro(grdOcorrencia, access::Tag::Salva, [this] { alternaAviseMe(); });

    pnlObs = new QWidget(this);
    pnlObs->setObjectName(QStringLiteral("pnlObs"));
    auto* obs = new QVBoxLayout(pnlObs);
    obs->setContentsMargins(0, 4, 0, 0);
    obs->addWidget(ui::rotulo(pnlObs, QStringLiteral("Observação:"), QStringLiteral("lblObsOcorrencia")));
    mmoObs = ui::campoMemo(pnlObs, QStringLiteral("mmoObsOcorrencia"), dtsOcorrencia, QStringLiteral("Obs"));
    obs->addWidget(mmoObs, 1);
    layout->addWidget(pnlObs);

    // The group's fields are bound to the same data source as the grid, so typing here edits the
    // row selected there.
    auto [gb, f] = ui::grupoFormulario(this, QStringLiteral("Configuração de Aviso por Email da Ocorrência Selecionada:"),
                                       QStringLiteral("gbAviso"), dtsOcorrencia);
    gbAviso = gb;
    chkAviseMe = f.check(QStringLiteral("Desejo receber um e-mail de lembrete da ocorrência selecionada"),
                         QStringLiteral("chkAviseMe"), QStringLiteral("AviseMe"));
    edtDataAviso = f.data(QStringLiteral("Data do Aviso por E-mail"), QStringLiteral("edtDataAviso"),
                          QStringLiteral("DataAviso"));
    edtEmailAviso = f.texto(QStringLiteral("E-mail de envio (separe os e-mails por vírgula, caso haja mais de um e-mail)"),
                            QStringLiteral("edtEmailAviso"), QStringLiteral("EmailAviso"));
    layout->addWidget(gbAviso);

    // A refusal: the host shows the editor, then the text, then the field.
    dm->aoRecusar = [this](const Recusa& r) {
        // The callback is optional: calling an empty std::function would throw. It runs first so
        // that the page is already in front when the message appears and the field takes the
        // focus.
        if (mostraEditor) mostraEditor();
        ui::mostraRecusa(r, nullptr);
        focaCampo(r.campo);
    };
    ClientDataSet* ds = dm->cdsOcorrencia;
    // A move to another row, a reload and the start or end of an edit can each change which
    // commands apply, so all three lead to the same refresh.
    connect(ds, &ClientDataSet::scrolled, this, [this] { atualizaValidacao(); });
    connect(ds, &ClientDataSet::dataReset, this, [this] { atualizaValidacao(); });
    connect(ds, &ClientDataSet::stateChanged, this, [this] { atualizaValidacao(); });
    // The dataset may already be open when the panel is built, in which case no signal would come
    // to set the first state.
    atualizaValidacao();
}

// Turns the field name of a refusal into the place where the user edits it. The type is stored as
// an ID but shown in the lkTipo column, hence the translation. A name not listed here leaves the
// focus where it is.
void PainelOcorrencias::focaCampo(const QString& campo) {
    auto coluna = [this](const QString& f) {
        const int c = grdOcorrencia->columnOfField(f);
        // recNo() counts from 1 and the model's rows from 0, so record 3 is row 2. A record number
        // of 0 means there is no current row, and a negative column means the grid does not show
        // the field; both leave the focus alone.
        if (c >= 0 && dm->cdsOcorrencia->recNo() > 0) {
            grdOcorrencia->setFocus();
            grdOcorrencia->setCurrentIndex(grdOcorrencia->model()->index(dm->cdsOcorrencia->recNo() - 1, c));
        }
    };
    if (campo == QStringLiteral("Ocorrencia")) coluna(campo);
    else if (campo == QStringLiteral("ColaboradorOcorrenciaTipoID")) coluna(QStringLiteral("lkTipo"));
    else if (campo == QStringLiteral("DataAviso")) edtDataAviso->setFocus();
    else if (campo == QStringLiteral("EmailAviso")) edtEmailAviso->setFocus();
}

QAction* PainelOcorrencias::comando(Comando c) const {
    switch (c) {
    case Comando::Nova: return actNovaOcorrencia;
    case Comando::Salvar: return actSalvarOcorrencia;
    case Comando::Cancelar: return actCancelarOcorrencia;
    case Comando::Excluir: return actExcluirOcorrencia;
    case Comando::Validar: return actValidarOcorrencia;
    }
    // Reached only by a value outside the enumeration. Without a default case, the compiler can
    // warn when a new command is not handled above.
    return nullptr;
}

// Derives everything from the dataset and the module and keeps no state of its own, so repeating
// the call does no harm and the order of the signals does not matter.
void PainelOcorrencias::atualizaValidacao() {
    const bool linhas = dm->temLinhas();
    // From two rows on the scroll bar stays visible; with one row or none it appears only if
    // needed.
    grdOcorrencia->setVerticalScrollBarPolicy(linhas && dm->cdsOcorrencia->recordCount() > 1 ? Qt::ScrollBarAlwaysOn
                                                                                              : Qt::ScrollBarAsNeeded);
    actValidarOcorrencia->setVisible(linhas);
    actValidarOcorrencia->setEnabled(linhas);
    const bool validado = dm->validadoAtual();
    if (aba())
        actValidarOcorrencia->setText(validado ? QStringLiteral("Remover Validação da Ocorrência Seleionada")
                                               : QStringLiteral("Validar Ocorrência Selecionada"));
    else
        actValidarOcorrencia->setText(validado ? QStringLiteral("Remover Validação da Ocorrência")
                                               : QStringLiteral("Validar Ocorrência"));
    // New needs an open dataset and a chosen employee, save and cancel need an edit in progress,
    // and delete needs rows with no edit open. During an edit for employee 12, for example, new,
    // save and cancel are enabled and delete is not.
    const bool ativo = dm->cdsOcorrencia->active() && dm->colaborador() > 0;
    const bool editando = dm->cdsOcorrencia->isEditing();
    actNovaOcorrencia->setEnabled(ativo);
    actSalvarOcorrencia->setEnabled(editando);
    actCancelarOcorrencia->setEnabled(editando);
    actExcluirOcorrencia->setEnabled(linhas && !editando);
}

// Finishes the row being edited before appending another. If the post throws, the append and the
// focus change are not reached, so the user stays on the row to correct. Nothing is applied here;
// that waits for salva or another command that calls aplica.
void PainelOcorrencias::novo() {
    ui::executa([this] {
        if (dm->cdsOcorrencia->isEditing()) dm->cdsOcorrencia->post();
        dm->cdsOcorrencia->append();
        focaCampo(QStringLiteral("Ocorrencia"));
    });
}

// aplica runs even when no edit is open, so rows that novo posted earlier are handed over too. The
// refresh follows whether or not the work succeeded.
void PainelOcorrencias::salva() {
    ui::executa([this] {
        if (dm->cdsOcorrencia->isEditing()) dm->cdsOcorrencia->post();
        dm->aplica();
    });
    atualizaValidacao();
}

// Drops only the edit in progress; rows already posted stay. The commands are refreshed through
// the dataset's signals, not by a call here.
void PainelOcorrencias::cancela() {
    ui::executa([this] {
        if (dm->cdsOcorrencia->isEditing()) dm->cdsOcorrencia->cancel();
    });
}

// The removal and aplica belong together: without the second step the row would be gone from the
// dataset only. Nothing is touched until the user confirms.
void PainelOcorrencias::exclui() {
    if (!dm->temLinhas()) return;
    const QString pergunta = aba() ? ui::textoExclusao(QStringLiteral("a ocorrência"))
                                   : QStringLiteral("Confirma exclusão da ocorrência?");
    if (!ui::confirm(pergunta)) return;
    ui::executa([this] {
        dm->cdsOcorrencia->remove();
        dm->aplica();
    });
    atualizaValidacao();
}

void PainelOcorrencias::validaOuRemove() {
    if (!dm->temLinhas()) return;
    // A pending edit goes first (its checks apply).
    if (!ui::executa([this] { dm->aplica(); })) return;
    // Read after the apply, so that it reflects the row as it stands then. The lambda below
    // captures this value, so what gets marked is what the question asked.
    const bool validar = !dm->validadoAtual();
    const QString pergunta = validar ? QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?")
                                     : QStringLiteral("Tem certeza que deseja Remover a Validação a Ocorrência "
                                                      "selecionada?");
    if (!ui::confirm(pergunta)) return;
    ui::executa([this, validar] { dm->marcaValidado(validar); });
    atualizaValidacao();
}

// Runs the module's toggle inside ui::executa, as the other commands do, so that its errors are
// shown in the same way.
void PainelOcorrencias::alternaAviseMe() {
    ui::executa([this] { dm->alternaAviseMe(); });
}

} // namespace talvane::people
