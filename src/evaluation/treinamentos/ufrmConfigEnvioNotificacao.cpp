/*
 * Builds the window that edits one training notice beside a read-only grid of employees, and
 * passes its actions on to a data module. Copies, subject, message and description are bound to
 * the notice's dataset, while date and hour sit in free widgets that the module reads through
 * callbacks. Each change of recipients first saves the notice, then writes the recipients, then
 * lists them again. Database work after opening runs inside ui::executa, whose result tells the
 * save's callers whether to go on.
 */
#include "evaluation/treinamentos/ufrmConfigEnvioNotificacao.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/seletordata.h"
#include "core/ui/mudanca.h"
#include "evaluation/treinamentos/treinamento.h"
#include "evaluation/treinamentos/udmConfigEnvioNotificacao.h"
#include "evaluation/pecas.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {
using evaluation::s;
}

// The order matters here: the module comes first because the data sources need its datasets, and
// the notice is opened only once the widgets that receive its date and hour exist.
TfrmConfigEnvioNotificacao::TfrmConfigEnvioNotificacao(Sessao& sessao, QWidget* owner, int TreinamentoEmailID, int TreinamentoID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmConfigEnvioNotificacao"));
    setWindowTitle(s("Configurações do Envio de Notificações"));
    resize(900, 620);
    dm_ = new TdmConfigEnvioNotificacao(sessao_, this);
    cdsNotificacao = dm_->cdsNotificacao;
    cdsColaborador = dm_->cdsColaborador;
    // Both callbacks read the widgets when called, not now, so they can be set before dtpData and
    // edtHora are created. Nothing up to that point may trigger a save, since the pointers are not
    // yet set.
    dm_->dataEnvio = [this] { return dtpData->date(); };
    dm_->horaEnvio = [this] { return edtHora->text(); };
    // Shows the refusal and puts the cursor in the field it names. Only the subject and the
    // message are handled; any other field name leaves the focus where it was.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::showInfo(r.texto, r.titulo);
        if (r.campo == QLatin1String("Assunto")) edtAssunto->setFocus();
        else if (r.campo == QLatin1String("Mensagem")) memMensagem->setFocus();
    };

    fonte_ = new data::DataSource(cdsNotificacao, this);
    dtpData = new ui::SeletorData(QDate::currentDate(), this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtHora = new QLineEdit(QStringLiteral("08:00"), this);
    edtHora->setObjectName(QStringLiteral("edtHora"));
    edtHora->setMaximumWidth(70);
    auto* form = new QFormLayout;
    ui::Formulario f(form, fonte_);
    auto* quando = new QHBoxLayout;
    quando->addWidget(dtpData);
    quando->addWidget(new QLabel(QStringLiteral("Hora:"), this));
    quando->addWidget(edtHora);
    quando->addStretch(1);
    f.linha(QStringLiteral("Data do Envio:"), quando);
    // The last argument is the dataset field each editor is bound to, so typing here edits
    // cdsNotificacao directly. That is why closing has to cancel a pending edit.
    edtCC = f.texto(QStringLiteral("CC:"), QStringLiteral("edtCC"), QStringLiteral("CC"));
    edtCCO = f.texto(QStringLiteral("CCO:"), QStringLiteral("edtCCO"), QStringLiteral("CCO"));
    edtAssunto = f.texto(QStringLiteral("Assunto:"), QStringLiteral("edtAssunto"), QStringLiteral("Assunto"));
    memMensagem = f.memo(QStringLiteral("Mensagem:"), QStringLiteral("memMensagem"), QStringLiteral("Mensagem"), 140);
    memDescricao = f.memo(s("Descrição:"), QStringLiteral("memDescricao"), QStringLiteral("Descricao"), 70);
    f.linha(QString(), new QLabel(s("A Descrição não será enviada no e-mail, apenas para consultas posteriores"), this));

    auto* fonteC = new data::DataSource(cdsColaborador, this);
    dbgColaboradores = new ui::DBGrid(this);
    dbgColaboradores->setObjectName(QStringLiteral("dbgColaboradores"));
    dbgColaboradores->setDataSource(fonteC);
    // The marks in calcSelecionado are not typed in the grid; they change through the double click
    // and the two selection buttons.
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setColumns({{QStringLiteral("calcSelecionado"), QString(), 90},
                                  {QStringLiteral("Nome"), QStringLiteral("Nome"), 220},
                                  {QStringLiteral("Email"), QStringLiteral("E-mail"), 200}});
    btnSelecionarTodos = ui::botao(this, QStringLiteral("Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, s("Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("Fechar"), QStringLiteral("btnFechar"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(dbgColaboradores, 1);
    direita->addWidget(new QLabel(s("Só serão apresentados os Colaboradores que têm um e-mail registrado"), this));
    direita->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}));
    auto* meio = new QHBoxLayout;
    meio->addLayout(form, 1);
    meio->addLayout(direita, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(meio, 1);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));

    // When abre returns false the defaults stay: today and 08:00. Otherwise the stored values
    // replace them by hand, as these widgets are not bound.
    if (dm_->abre(TreinamentoEmailID, TreinamentoID)) {
        dtpData->setDate(cdsNotificacao->fieldByName(QStringLiteral("Data")).asDate());
        // A stored hour of 14:30 shows as "14:30"; an empty or invalid one shows as "00:00", not
        // as the 08:00 default.
        const QTime h = cdsNotificacao->fieldByName(QStringLiteral("Hora")).asTime();
        edtHora->setText((h.isValid() ? h : QTime(0, 0)).toString(QStringLiteral("HH:mm")));
    }

    // Text that cannot be read as an hour becomes 00:00 when editing ends; readable text stays as
    // typed.
    ui::aoTerminarEdicao(edtHora, [this] {
        if (!evaluation::HoraDeTexto(edtHora->text()).isValid()) edtHora->setText(QStringLiteral("00:00"));
    });
    // Choosing recipients stores the notice and them at once: they write as
    // the notice's save does, an insert for a new notice, a change otherwise.
    const access::Tag escrita = TreinamentoEmailID > 0 ? access::Tag::Salva : access::Tag::Inclui;
    // The tag is fixed when the window opens: one opened with key 0 keeps Inclui even after its
    // first save.
    ui::aoDuploClique(dbgColaboradores, escrita, [this](const QModelIndex&) { AlternaDestinatario(); });
    ui::aoClicar(btnSelecionarTodos, escrita, [this] { SelecionaTodos(true); });
    ui::aoClicar(btnRemoverSelecao, escrita, [this] { SelecionaTodos(false); });
    // A refused save keeps the window open with what was typed.
    ui::aoClicar(btnSalvar, escrita, [this] {
        if (SalvaNotificacao()) accept();
    });
    // "Fechar" drops the subject and message not saved; the recipients are stored already.
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] {
        if (cdsNotificacao->isEditing()) cdsNotificacao->cancel();
        // The dialog result is a rejection even if recipients were stored meanwhile, so it does
        // not tell a caller that nothing changed.
        reject();
    });
    ui::fechaDescartando(this);
}

TfrmConfigEnvioNotificacao::~TfrmConfigEnvioNotificacao() = default;

// Asks the module instead of keeping the constructor's argument, which is 0 for a new notice.
int TfrmConfigEnvioNotificacao::TreinamentoEmailID() const { return dm_->TreinamentoEmailID(); }

bool TfrmConfigEnvioNotificacao::SalvaNotificacao() {
    return ui::executa([this] { dm_->salva(); });
}

void TfrmConfigEnvioNotificacao::AlternaDestinatario() {
    // The empty check comes first, so a double click on an empty list does not save the notice.
    if (cdsColaborador->isEmpty() || !SalvaNotificacao()) return;
    const int colab = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    ui::executa([&] { dm_->alternaDestinatario(colab); });
    // Runs separately from the toggle, so the list is refreshed even when the toggle fails. The
    // key was copied beforehand, so it does not depend on the dataset's current row.
    ui::executa([&] { dm_->relista(colab); });
}

void TfrmConfigEnvioNotificacao::SelecionaTodos(bool incluir) {
    if (cdsColaborador->isEmpty() || !SalvaNotificacao()) return;
    const int atual = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    // One pass in one transaction: an error leaves the recipients as they
    // were and is reported once.
    ui::executa([&] { dm_->marcaTodos(incluir); }, ui::Ampulheta::Sim);
    // Also runs after a failed pass, so the grid is listed again in either case.
    ui::executa([&] { dm_->relista(atual); });
}

} // namespace talvane
