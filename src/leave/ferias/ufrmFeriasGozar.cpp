/*
 * Builds and runs the dialog that books one vacation: the constructor lays out the fields, wires
 * their handlers and fills in the values of a new booking. A change in the day boxes goes through
 * recalculaSaldo, which shows the balance and, while it is not negative, goes on to
 * recalculaDatas. That step passes the dates and days to leave::calculaDatasGozo and writes the
 * result back into the date fields, with calculando_ set so that the date handlers do not start
 * another round. Efetivar takes one snapshot of the fields, checks it, asks the user and has it
 * written.
 */
#include "leave/ferias/ufrmFeriasGozar.h"
#include "core/access/sessaobanco.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

#include "core/ui/comando.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "core/ui/teclaenter.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/udmFerias.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using leave::Abono;

namespace {

// Creates a SeletorData but hands it out as a plain QDateEdit, so the rest of the dialog depends
// only on the Qt class.
QDateEdit* novaData(QWidget* pai, const QString& nome) {
    auto* d = new ui::SeletorData(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Days as a whole number. A box left empty is no number, so the line edit
// would not finish it (no editingFinished) and it would stay empty: the fixup
// it runs as the focus leaves or on Enter makes it 0.
class ValidadorDias : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    // Only blank text is replaced; other text that the validator does not accept stays as it was
    // typed.
    void fixup(QString& texto) const override {
        if (texto.trimmed().isEmpty()) texto = QStringLiteral("0");
    }
};

// The validator is a child of the line edit and is deleted with it. It restricts typing to 0 to
// 9999 but not setText, which is why the balance box built here can still show a negative number
// such as -5.
QLineEdit* caixaDias(QWidget* pai, const QString& nome, const QString& texto, bool editavel) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    e->setValidator(new ValidadorDias(0, 9999, e));
    e->setReadOnly(!editavel);
    e->setMaximumWidth(70);
    return e;
}

QToolButton* ajuda(QWidget* pai, const QString& nome, QStyle::StandardPixmap figura) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setAutoRaise(true);
    b->setIcon(pai->style()->standardIcon(figura));
    return b;
}

} // namespace

// Handlers are connected before the starting values are set, so they can already run during
// construction. The first aplicaAbono works while SaldoOriginal is still 0 and its numbers are
// provisional; the recalculaSaldo at the end, after the balance has been read, makes them right.
TfrmFeriasGozar::TfrmFeriasGozar(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int ColaboradorFeriasID,
                                 int ColaboradorFeriasGozoID)
    : ui::TfrmBase(sessao, AOwner),
      vColaboradorID(ColaboradorID),
      vColaboradorFeriasID(ColaboradorFeriasID),
      vColaboradorFeriasGozoID(ColaboradorFeriasGozoID),
      ferias_(moduloFerias(sessao, this)) {
    setObjectName(QStringLiteral("frmFeriasGozar"));
    setWindowTitle(QStringLiteral("Configuração de Férias"));

    auto* raiz = new QVBoxLayout(this);
    lblNome = ui::rotulo(this, QString(), QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblNome->setFont(negrito);
    raiz->addWidget(lblNome);
    lblPeriodoAquisitivo = ui::rotulo(this, QString(), QStringLiteral("lblPeriodoAquisitivo"));
    auto* linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("Périodo Aquisitivo de Referência:"), this));
    linhaPeriodo->addWidget(lblPeriodoAquisitivo, 1);
    raiz->addLayout(linhaPeriodo);

    auto* f = new QFormLayout;
    raiz->addLayout(f);
    edtDiasLegislacao = caixaDias(this, QStringLiteral("edtDiasLegislacao"), QStringLiteral("30"), false);
    f->addRow(QStringLiteral("Total de dias previsto na Legislação:"), edtDiasLegislacao);

    // Read-only because the number is a result: recalculaSaldo rewrites it, and no other method
    // reads it back.
    edtSaldoFerias = caixaDias(this, QStringLiteral("edtSaldoFerias"), QStringLiteral("0"), false);
    auto* ajudaSaldo = ajuda(this, QStringLiteral("imgAjudaSaldo"), QStyle::SP_MessageBoxQuestion);
    imgSaldoNegativo = ajuda(this, QStringLiteral("imgSaldoNegativo"), QStyle::SP_MessageBoxWarning);
    imgSaldoNegativo->hide();
    auto* linhaSaldo = new QHBoxLayout;
    linhaSaldo->addWidget(edtSaldoFerias);
    linhaSaldo->addWidget(ajudaSaldo);
    linhaSaldo->addWidget(imgSaldoNegativo);
    linhaSaldo->addWidget(new QLabel(QStringLiteral("Saldo calculado em tempo real"), this));
    linhaSaldo->addStretch();
    f->addRow(QStringLiteral("Saldo Dias de Férias Disponíveis:"), linhaSaldo);

    dtpDataEmissao = novaData(this, QStringLiteral("dtpDataEmissao"));
    f->addRow(QStringLiteral("Data de Emissão:"), dtpDataEmissao);
    dtpDataPagamento = novaData(this, QStringLiteral("dtpDataPagamento"));
    f->addRow(QStringLiteral("Data do Pagamento:"), dtpDataPagamento);
    edtDiasDescontarFerias = caixaDias(this, QStringLiteral("edtDiasDescontarFerias"), QStringLiteral("0"), true);
    f->addRow(QStringLiteral("Dias a Descontar das Férias:"), edtDiasDescontarFerias);

    auto* gbAbono = new QGroupBox(this);
    gbAbono->setObjectName(QStringLiteral("rdgAbono"));
    auto* la = new QHBoxLayout(gbAbono);
    rdgAbono = new QButtonGroup(this);
    rdgAbono->setObjectName(QStringLiteral("rdgAbono"));
    rbSemAbono = new QRadioButton(QStringLiteral("Sem Abono"), gbAbono);
    rbSemAbono->setObjectName(QStringLiteral("rbSemAbono"));
    rbNoFinal = new QRadioButton(QStringLiteral("No Final"), gbAbono);
    rbNoFinal->setObjectName(QStringLiteral("rbNoFinal"));
    rbNoInicio = new QRadioButton(QStringLiteral("No Início"), gbAbono);
    rbNoInicio->setObjectName(QStringLiteral("rbNoInicio"));
    int i = 0;
    // The order of this list gives the button ids: 0 for no allowance, 1 for after the rest, 2 for
    // before it. abono() tests these ids and setAbono() casts the enum to them, so a new order
    // here needs changes there too.
    for (QRadioButton* rb : {rbSemAbono, rbNoFinal, rbNoInicio}) {
        rdgAbono->addButton(rb, i++);
        la->addWidget(rb);
    }
    // Checked before the group's handler is connected, so the fields that depend on the choice are
    // brought in line by the explicit aplicaAbono call further down.
    rbSemAbono->setChecked(true);
    f->addRow(QStringLiteral("Abono Pecuniário:"), gbAbono);

    // Not typed by the user: aplicaAbono writes either leave::kDiasAbono or 0 here, and the
    // balance and the booking then read the box like the other day boxes.
    edtDiasAbono = caixaDias(this, QStringLiteral("edtDiasAbono"), QStringLiteral("0"), false);
    dtpAbonoInicio = novaData(this, QStringLiteral("dtpAbonoInicio"));
    dtpAbonoFim = novaData(this, QStringLiteral("dtpAbonoFim"));
    dtpAbonoFim->setReadOnly(true);
    lblAbonoDesativado = ui::rotulo(this, QStringLiteral("Abono Pecuniário Desativado"), QStringLiteral("lblAbonoDesativado"));
    auto* linhaAbono = new QHBoxLayout;
    linhaAbono->addWidget(edtDiasAbono);
    linhaAbono->addWidget(lblAbonoDesativado);
    linhaAbono->addWidget(dtpAbonoInicio);
    linhaAbono->addWidget(dtpAbonoFim);
    linhaAbono->addStretch();
    lblAbono = new QLabel(QStringLiteral("Dias de Abono Pecuniário:"), this);
    lblAbono->setObjectName(QStringLiteral("lblAbono"));
    f->addRow(lblAbono, linhaAbono);

    edtDiasAConceder = caixaDias(this, QStringLiteral("edtDiasAConceder"), QStringLiteral("0"), true);
    f->addRow(QStringLiteral("Dias de Férias a Conceder:"), edtDiasAConceder);

    dtpPeriodoGozoInicio = novaData(this, QStringLiteral("dtpPeriodoGozoInicio"));
    dtpPeriodoGozoFim = novaData(this, QStringLiteral("dtpPeriodoGozoFim"));
    dtpPeriodoGozoFim->setReadOnly(true);
    lblA = new QLabel(QStringLiteral("a"), this);
    lblSemDias = ui::rotulo(this, QStringLiteral("Conceda ao menos um dia de férias"), QStringLiteral("lblSemDias"));
    auto* linhaGozo = new QHBoxLayout;
    linhaGozo->addWidget(dtpPeriodoGozoInicio);
    linhaGozo->addWidget(lblA);
    linhaGozo->addWidget(dtpPeriodoGozoFim);
    linhaGozo->addWidget(lblSemDias);
    linhaGozo->addStretch();
    f->addRow(QStringLiteral("Período de Gozo:"), linhaGozo);

    dtpDataRetorno = novaData(this, QStringLiteral("dtpDataRetorno"));
    ckPodeSabado = new QCheckBox(QStringLiteral("Pode retornar em um sábado?"), this);
    ckPodeSabado->setObjectName(QStringLiteral("ckPodeSabado"));
    ckPodeSabado->hide();
    imgAjudaSabado = ajuda(this, QStringLiteral("imgAjudaSabado"), QStyle::SP_MessageBoxQuestion);
    imgAjudaSabado->hide();
    auto* linhaRetorno = new QHBoxLayout;
    linhaRetorno->addWidget(dtpDataRetorno);
    linhaRetorno->addWidget(ckPodeSabado);
    linhaRetorno->addWidget(imgAjudaSabado);
    linhaRetorno->addStretch();
    f->addRow(QStringLiteral("Data do Retorno:"), linhaRetorno);

    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(140);
    f->addRow(QStringLiteral("Valor do Pagamento:"), edtValor);
    mObs = new QPlainTextEdit(this);
    mObs->setObjectName(QStringLiteral("mObs"));
    mObs->setMaximumHeight(80);
    f->addRow(QStringLiteral("Observação:"), mObs);

    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    btnEfetivar = ui::botao(this, QStringLiteral("&Efetivar Férias"), QStringLiteral("btnEfetivar"));
    // Enter from a field effects the booking (which asks first), never the cancel.
    ui::comandoPrincipal(btnEfetivar);
    raiz->addLayout(ui::linhaBotoes({btnCancelar, btnEfetivar}));

    // ---- behaviour ----
    ui::aoClicar(ajudaSaldo, access::Tag::Nenhuma, [] {
        ui::messages().show(QStringLiteral("Saldo Disponível"),
                            QStringLiteral("O saldo disponível representa os dias restantes que o funcionário tem para gozar.\n\n"
                                           "Conforme Dias de Abono Pecuniário, Dias a Descontar das Férias e Dias de Férias a "
                                           "Conceder são alterados, o saldo disponível é automáticamente atualizado.\n\n"
                                           "O Objetivo é deixar o saldo sempre 0."),
                            ui::Icon::Information);
    });
    ui::aoClicar(imgSaldoNegativo, access::Tag::Nenhuma, [] {
        ui::messages().show(QStringLiteral("Saldo Errado"),
                            QStringLiteral("O Saldo de Férias Disponíveis não pode ser negativo.\n\nAlterere os Dias de Férias a "
                                           "Conceder, Dias a Descontar das Férias ou Dias de Abono Pecuniário para \nalterar o "
                                           "saldo disponível."),
                            ui::Icon::Warning);
    });
    ui::aoClicar(imgAjudaSabado, access::Tag::Nenhuma, [] {
        ui::messages().show(QStringLiteral("Retorno em um Sábado"),
                            QStringLiteral("Se a Data de Retorno cair em um final de semana, o sistema automáticamente configura "
                                           "o retorno para a próxima segunda-feira.\n\nCaso a opção \"Pode retornar em um sábado?\" "
                                           "esteja selecionada e o último dia de férias do  colaborador seja uma sexta-feira, então "
                                           "o sistema irá configurar a Data de Retorno para o sábado."),
                            ui::Icon::Information);
    });
    // textChanged also fires when the code sets a different text, so the balance follows both
    // typing and setText. While a box is momentarily empty it counts as 0.
    connect(edtDiasDescontarFerias, &QLineEdit::textChanged, this, [this] { recalculaSaldo(); });
    connect(edtDiasAConceder, &QLineEdit::textChanged, this, [this] { recalculaSaldo(); });
    ui::aoTerminarEdicao(edtDiasDescontarFerias, [this] { saiDoCampoDias(edtDiasDescontarFerias); });
    ui::aoTerminarEdicao(edtDiasAConceder, [this] { saiDoCampoDias(edtDiasAConceder); });
    ui::aoEscolher(rdgAbono, access::Tag::Nenhuma, [this](int) { aplicaAbono(); });
    ui::aoTerminarData(dtpPeriodoGozoInicio, [this](const QDate&) { recalculaDatas(); });
    ui::aoTerminarData(dtpAbonoInicio, [this](const QDate&) { abonoInicioAlterado(); });
    ui::aoAlternar(ckPodeSabado, [this] { recalculaRetorno(); });
    ui::aoTerminarEdicao(edtValor, [this] { formataValor(); });
    ui::aoClicar(btnEfetivar, access::Tag::Inclui, [this] { Efetivar(); });
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });

    // ---- opening a new booking ----
    aplicaAbono();
    edtDiasDescontarFerias->setText(QStringLiteral("0"));
    lblPeriodoAquisitivo->setTextFormat(Qt::PlainText);
    lblPeriodoAquisitivo->setText(ferias_.retornaPeriodoAquisitivo(ColaboradorFeriasID));
    // By default QLabel guesses whether a text is rich text. Plain text makes a name with
    // characters such as < appear exactly as stored.
    lblNome->setTextFormat(Qt::PlainText);
    lblNome->setText(
        leave::escalar(sessao_, leave::consultas::nomeColaborador(), {{QStringLiteral("C"), ColaboradorID}}).toString());
    const QDate hoje = talvane::dataHoraServidor(sessao_).date();
    dtpDataEmissao->setDate(hoje);
    dtpDataPagamento->setDate(hoje);
    // The balance of the period before this booking. recalculaSaldo starts from it on each change
    // instead of from the shown number, so deductions do not add up from one keystroke to the
    // next.
    SaldoOriginal = ferias_.retornaSaldoFeriasInteiro(ColaboradorFeriasID);
    // While the flag is set, recalculaDatas and abonoInicioAlterado return at once, so neither can
    // work with a start and an end that do not belong together yet.
    calculando_ = true;
    // Rest is proposed from the day after the acquisition period ends: a period ending on 14/03
    // gives 15/03. Adding days to an invalid date leaves it invalid, and then today is used.
    const QDate inicio = ferias_.retornaPeriodoAquisitivoFim(ColaboradorFeriasID).addDays(1);
    dtpPeriodoGozoInicio->setDate(inicio.isValid() ? inicio : hoje);
    // A starting value for recalculaRetorno, which reads the end field. The recalculaSaldo that
    // follows sets the end again through recalculaDatas, unless the balance is negative.
    dtpPeriodoGozoFim->setDate(dtpPeriodoGozoInicio->date().addDays(30));
    calculando_ = false;
    recalculaRetorno();
    recalculaSaldo();
}

// Ids other than 1 and 2 mean no allowance, including the -1 that QButtonGroup gives when no
// button is checked.
Abono TfrmFeriasGozar::abono() const {
    const int id = rdgAbono->checkedId();
    return id == 1 ? Abono::NoFinal : id == 2 ? Abono::NoInicio : Abono::Sem;
}

// Needs enum values that equal the button ids, because button() returns null for an unknown id.
// aplicaAbono is called directly, so the update does not depend on the group's handler running for
// a change made in code.
void TfrmFeriasGozar::setAbono(Abono a) {
    rdgAbono->button(int(a))->setChecked(true);
    aplicaAbono();
}

// Blank text and text that is no number both give 0, since toInt returns 0 on failure. The balance
// can therefore be recalculated at any moment of typing.
int TfrmFeriasGozar::dias(const QLineEdit* e) const {
    const QString t = e->text().trimmed();
    return t.isEmpty() ? 0 : t.toInt();
}

// The allowance box must be filled before recalculaSaldo runs, because the balance is calculated
// from the text of that box.
void TfrmFeriasGozar::aplicaAbono() {
    const bool com = abono() != Abono::Sem;
    edtDiasAbono->setText(com ? QString::number(leave::kDiasAbono) : QStringLiteral("0"));
    lblAbonoDesativado->setVisible(!com);
    lblAbono->setEnabled(com);
    dtpAbonoInicio->setVisible(com);
    dtpAbonoFim->setVisible(com);
    recalculaSaldo();
    // recalculaSaldo leaves the dates alone when the balance is negative, so they are recalculated
    // here as well; otherwise a new allowance choice would keep the dates of the former one.
    recalculaDatas();
}

// Shows the balance, then decides which date fields make sense for the days typed and whether the
// dates may follow.
void TfrmFeriasGozar::recalculaSaldo() {
    const int conceder = dias(edtDiasAConceder);
    const int saldo = leave::saldoGozo(SaldoOriginal, dias(edtDiasDescontarFerias), conceder, dias(edtDiasAbono));
    edtSaldoFerias->setText(QString::number(saldo));
    imgSaldoNegativo->setVisible(saldo < 0);
    // With no rest days, as in a booking that only deducts days, the rest and return dates are
    // hidden and the hint takes their place. Hidden fields keep their values and gozo() still
    // reads them.
    const bool comDias = conceder != 0;
    dtpPeriodoGozoInicio->setVisible(comDias);
    dtpPeriodoGozoFim->setVisible(comDias);
    lblA->setVisible(comDias);
    dtpDataRetorno->setVisible(comDias);
    lblSemDias->setVisible(!comDias);
    // With a negative balance the last calculated dates stay in place until the days fit again.
    if (saldo >= 0) recalculaDatas();
    // The start of the allowance can be typed only when an allowance is chosen and no rest days
    // are given. With 20 rest days, for example, it is read-only and recalculaDatas fills it in.
    dtpAbonoInicio->setReadOnly(!(conceder == 0 && abono() != Abono::Sem));
}

// Takes the start of the rest as given and writes the other four dates from it. The start field
// itself is never changed here.
void TfrmFeriasGozar::recalculaDatas() {
    if (calculando_) return;
    bool numero = false;
    const QString texto = edtDiasAConceder->text().trimmed();
    const int conceder = texto.isEmpty() ? 0 : texto.toInt(&numero);
    // Text that is not a number yet, such as a lone plus sign, leaves the dates untouched, while
    // an empty box goes on as 0 days.
    if (!texto.isEmpty() && !numero) return;
    leave::DatasGozo d;
    d.inicio = dtpPeriodoGozoInicio->date();
    // The current allowance dates go in as well as coming out, because the user may have typed the
    // start when there are no rest days.
    d.abonoInicio = dtpAbonoInicio->date();
    d.abonoFim = dtpAbonoFim->date();
    d = leave::calculaDatasGozo(d, conceder, abono(), ckPodeSabado->isChecked());
    // Writing these fields could call the handlers of the two start dates; the flag makes them
    // return until all four values are in place.
    calculando_ = true;
    dtpPeriodoGozoFim->setDate(d.fim);
    dtpAbonoInicio->setDate(d.abonoInicio);
    dtpAbonoFim->setDate(d.abonoFim);
    dtpDataRetorno->setDate(d.retorno);
    calculando_ = false;
}

// Recalculates only the return day, from the end of the rest now in the field. This is enough when
// the Saturday choice changes, as the other dates do not depend on that toggle here.
void TfrmFeriasGozar::recalculaRetorno() {
    dtpDataRetorno->setDate(leave::dataRetornoFerias(dtpPeriodoGozoFim->date(), ckPodeSabado->isChecked()));
}

// Keeps the start the user typed and derives only the end from it, whereas recalculaDatas would
// write both ends of the allowance.
void TfrmFeriasGozar::abonoInicioAlterado() {
    if (calculando_) return;
    calculando_ = true;
    dtpAbonoFim->setDate(leave::abonoFimDigitado(dtpAbonoInicio->date(), abono(), dias(edtDiasAConceder) != 0,
                                                 dtpPeriodoGozoInicio->date()));
    calculando_ = false;
}

// Catches a box that is still blank when editing ends, so that the screen shows the 0 that dias()
// already counts.
void TfrmFeriasGozar::saiDoCampoDias(QLineEdit* e) {
    if (e->text().trimmed().isEmpty()) {
        e->setText(QStringLiteral("0"));
        recalculaSaldo();
    }
}

// Reads the text with leave::valorDigitado, the same function gozo() uses, and shows it with two
// decimals, so the user sees the amount as it will be understood.
void TfrmFeriasGozar::formataValor() {
    edtValor->setText(fmt::number(leave::valorDigitado(edtValor->text()), 2));
}

// One snapshot serves the checks, the question and the write in Efetivar, so what the user
// confirms is what is sent to be written.
leave::NovoGozo TfrmFeriasGozar::gozo() const {
    leave::NovoGozo g;
    g.ColaboradorFeriasID = vColaboradorFeriasID;
    g.DiasConceder = dias(edtDiasAConceder);
    g.DiasAbonoPecuniario = dias(edtDiasAbono);
    g.AbonoPecuniario = abono();
    g.DiasDescontar = dias(edtDiasDescontarFerias);
    g.datas.inicio = dtpPeriodoGozoInicio->date();
    g.datas.fim = dtpPeriodoGozoFim->date();
    g.datas.abonoInicio = dtpAbonoInicio->date();
    g.datas.abonoFim = dtpAbonoFim->date();
    g.datas.retorno = dtpDataRetorno->date();
    g.DataEmissao = dtpDataEmissao->date();
    g.DataPagamento = dtpDataPagamento->date();
    g.ValorPagamento = leave::valorDigitado(edtValor->text());
    g.obs = mObs->toPlainText();
    return g;
}

// Runs from the cheapest check to the write: blank boxes, the rules on the snapshot, colleagues on
// vacation, the confirmation, then the insert. Any stop on the way leaves the dialog open and
// returns false.
bool TfrmFeriasGozar::Efetivar() {
    bool vazio = false;
    for (QLineEdit* e : {edtDiasDescontarFerias, edtDiasAConceder})
        if (e->text().trimmed().isEmpty()) {
            e->setText(QStringLiteral("0"));
            vazio = true;
        }
    if (vazio) recalculaSaldo();
    const leave::NovoGozo g = gozo();
    // This check uses the balance known to the dialog, which may be out of date; insereGozo can
    // still refuse the booking through its recusado argument.
    if (const std::optional<data::Recusa> r = leave::recusaGozo(g, SaldoOriginal)) {
        ui::messages().show(r->titulo, r->texto, ui::Icon::Information);
        edtDiasAConceder->setFocus();
        return false;
    }
    const int saldo = leave::saldoGozo(SaldoOriginal, g.DiasDescontar, g.DiasConceder, g.DiasAbonoPecuniario);
    // Set only after the success message, so each early return inside the lambda leaves it false
    // and the dialog stays open.
    bool escrito = false;
    ui::executa([&] {
        // Colleagues are looked up only when there are rest days, since the lookup needs a rest
        // period; a booking with 0 days goes straight to the confirmation.
        if (g.DiasConceder > 0) {
            const QString aviso = leave::avisoColegasEmFerias(
                leave::colegasEmFerias(sessao_, vColaboradorID, g.datas.inicio, g.datas.fim));
            if (!aviso.isEmpty() && !ui::messages().ask(QStringLiteral("Atenção"), aviso, ui::Icon::Warning, false)) return;
        }
        if (!ui::messages().ask(QStringLiteral("Atenção"), leave::textoConfirmacaoGozo(g, saldo), ui::Icon::Question, false))
            return;
        // A refusal is kept apart from a failure: a failed write makes executaComAviso return
        // false, while a refused booking returns normally with this value filled in.
        std::optional<leave::GozoRecusado> recusado;
        if (!ui::executaComAviso(QStringLiteral("Erro ao lançar férias.\nEntre em contato com a TI.\n\n\n"),
                                 [&] { leave::insereGozo(sessao_, g, recusado); }))
            return;
        if (recusado) {
            // Another booking of the period was written since the dialog opened.
            SaldoOriginal = recusado->saldo;
            // The screen is recalculated from the balance just reported. If it was 30 at opening
            // and is now 10, the user sees the result based on 10 and can change the days and try
            // again.
            recalculaSaldo();
            ui::messages().show(recusado->recusa.titulo,
                                recusado->recusa.texto +
                                    QStringLiteral("\n\nO período tem agora %1 dia(s) de saldo.").arg(recusado->saldo),
                                ui::Icon::Information);
            return;
        }
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Gozo de Férias Efetivado com Sucesso!"),
                            ui::Icon::Information);
        escrito = true;
    });
    if (escrito) accept();
    return escrito;
}

void TfrmFeriasGozar::Cancelar() {
    if (ui::confirm(QStringLiteral("Tem certeza que deseja cancelar?"))) reject();
}

} // namespace talvane
