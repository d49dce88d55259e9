/*
 * Runs the one-employee adjustment dialog and keeps its two working amounts, novoSalario_ and
 * porcentagem_, in step with the fields. Each edit handler parses its field into one member,
 * derives the other from it and then refreshes the indicator; AplicarReajuste() takes both amounts
 * from the members, not from the text on screen. The data module supplies the employee, the
 * positions and the levels, and receives the filled Reajuste at the end. ocupado_ is set while the
 * code itself changes fields, so that handlers fired by such a change return at once. The
 * constructor connects the signals only after the opening values are in place.
 */
#include "payroll/reajuste/ufrmColaboradorReajuste2.h"

#include "core/access/sessaobanco.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "payroll/reajuste/udmColaboradorReajuste.h"
#include "payroll/pecas.h"
#include "core/ui/mudanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using payroll::Indicador;
using payroll::Motivo;
using payroll::NivelCarreira;
using payroll::TipoSalario;

namespace {

using payroll::kAtencao;
using payroll::kAviso;

// Rounds before formatting, so the text shows the amount by the same rule that payroll::arredonda
// applies to the working values.
QString moeda(double v) { return fmt::money(payroll::arredonda(v)); }
QString pct(double v) { return fmt::formatFloat(QStringLiteral("##0.00"), payroll::arredonda(v)); }

// Serves both the live indicator and the legend squares. The legend passes an empty object name,
// since nothing looks those labels up later.
QLabel* amostra(QWidget* pai, const QString& nome, Indicador i) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFixedSize(18, 18);
    l->setStyleSheet(QStringLiteral("background-color:#%1; border:1px solid #808080;").arg(payroll::corIndicador(i)));
    return l;
}

} // namespace

// Order matters here: the employee is loaded first because nearly every field opens with his data,
// then the widgets are built, then the opening values are set, and only then are the signals
// connected.
TfrmColaboradorReajuste2::TfrmColaboradorReajuste2(Sessao& sessao, QWidget* AOwner, int ColaboradorID)
    : ui::TfrmBase(sessao, AOwner), dmReajuste(new TdmColaboradorReajuste(sessao, this)) {
    setObjectName(QStringLiteral("frmColaboradorReajuste2"));
    setWindowTitle(QStringLiteral("Reajuste Salarial"));
    if (!dmReajuste->carrega(ColaboradorID)) {
        ui::messages().show(kAtencao,
                            QStringLiteral("O colaborador não possui um vínculo ativo (admissão sem data de rescisão)."
                                           "\n\nCadastre a admissão antes de reajustar o salário."),
                            ui::Icon::Information);
        // Leaving by exception means that no half-built window reaches the caller. The data module
        // is a child of this object, so the base destructor that runs during the unwinding deletes
        // it.
        throw data::Abort();
    }
    const auto& col = dmReajuste->colaborador();

    auto* raiz = new QVBoxLayout(this);
    lblNome = ui::rotulo(this, col.Nome, QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblNome->setFont(negrito);
    raiz->addWidget(lblNome);

    auto [gbSalario, fs] = ui::grupoFormulario(this, QStringLiteral("Salário"), QStringLiteral("gbSalario"), nullptr);
    dtpDataReajuste = new ui::SeletorData(this);
    dtpDataReajuste->setObjectName(QStringLiteral("dtpDataReajuste"));
    dtpDataReajuste->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDataReajuste->setCalendarPopup(true);
    // The date proposed comes from the server, so it does not depend on the clock of the
    // workstation. The user can still change it, and the value in the field is the one written.
    dtpDataReajuste->setDate(dataHoraServidor(sessao).date());
    fs.linha(QStringLiteral("Data do Reajuste:"), dtpDataReajuste);
    lblSalarioAtual = ui::rotulo(this, moeda(col.Salario), QStringLiteral("lblSalarioAtual"));
    lblTipoAtual = ui::rotulo(this, payroll::nomeTipo(col.Tipo), QStringLiteral("lblTipoAtual"));
    auto* linhaAtual = new QHBoxLayout;
    linhaAtual->addWidget(lblSalarioAtual);
    linhaAtual->addWidget(lblTipoAtual);
    linhaAtual->addStretch();
    fs.linha(QStringLiteral("Salário Atual:"), linhaAtual);

    cbMotivo = new QComboBox(this);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    // motivo() translates the index back, so the order of these three entries must stay Dissidio,
    // Meritismo, Outros.
    cbMotivo->addItems({payroll::nomeMotivo(Motivo::Dissidio), payroll::nomeMotivo(Motivo::Meritismo),
                        payroll::nomeMotivo(Motivo::Outros)});
    fs.linha(QStringLiteral("Motivo:"), cbMotivo);

    cbTipoNovo = new QComboBox(this);
    cbTipoNovo->setObjectName(QStringLiteral("cbTipoNovo"));
    cbTipoNovo->addItems({payroll::nomeTipo(TipoSalario::Mensal), payroll::nomeTipo(TipoSalario::Horista)});
    // Index 0 is Mensal and index 1 is Horista; tipoNovo() and the refusal branch of
    // tipoAlterado() rely on the same two positions.
    cbTipoNovo->setCurrentIndex(col.Tipo == TipoSalario::Mensal ? 0 : 1);
    fs.linha(QStringLiteral("Novo Tipo:"), cbTipoNovo);

    edtPorcentagem = new QLineEdit(this);
    edtPorcentagem->setObjectName(QStringLiteral("edtPorcentagem"));
    edtPorcentagem->setMaximumWidth(90);
    edtNovoSalario = new QLineEdit(this);
    edtNovoSalario->setObjectName(QStringLiteral("edtNovoSalario"));
    edtNovoSalario->setMaximumWidth(140);
    // The filter swaps the formatted amount for a plain number when the user enters the field; see
    // eventFilter().
    edtNovoSalario->installEventFilter(this);
    // Grey is only the starting colour. atualizaIndicador() replaces it before the constructor
    // ends.
    shpIndicador = amostra(this, QStringLiteral("shpIndicador"), Indicador::Cinza);
    auto* linhaNovo = new QHBoxLayout;
    linhaNovo->addWidget(edtPorcentagem);
    linhaNovo->addWidget(new QLabel(QStringLiteral("%   Novo Salário:"), this));
    linhaNovo->addWidget(edtNovoSalario);
    linhaNovo->addWidget(shpIndicador);
    linhaNovo->addStretch();
    fs.linha(QStringLiteral("Reajuste (%):"), linhaNovo);
    auto* legenda = new QHBoxLayout;
    const std::pair<Indicador, const char*> itens[] = {
        {Indicador::Verde, "Reajuste OK."},
        {Indicador::Azul, "Colaborador atingiu o topo do plano de carreira."},
        {Indicador::Vermelho, "Colaborador mudando de plano de carreira."}};
    for (const auto& [i, texto] : itens) {
        legenda->addWidget(amostra(this, QString(), i));
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();
    fs.linha(QString(), legenda);
    raiz->addWidget(gbSalario);

    auto [gbCargo, fc] = ui::grupoFormulario(this, QStringLiteral("Cargo e Plano de Carreira"),
                                             QStringLiteral("gbCargo"), nullptr);
    lblCargoAtual = ui::rotulo(this, col.Cargo, QStringLiteral("lblCargoAtual"));
    fc.linha(QStringLiteral("Cargo Atual:"), lblCargoAtual);
    lblPlanoAtual = ui::rotulo(this, col.Nivel, QStringLiteral("lblPlanoAtual"));
    fc.linha(QStringLiteral("Plano de Carreira Atual:"), lblPlanoAtual);
    ckAlterarCargo = new QCheckBox(QStringLiteral("   Alterar Cargo ?"), this);
    ckAlterarCargo->setObjectName(QStringLiteral("ckAlterarCargo"));
    fc.linha(QString(), ckAlterarCargo);
    cbCargo = new QComboBox(this);
    cbCargo->setObjectName(QStringLiteral("cbCargo"));
    cbCargo->setEnabled(false);
    // The position's id travels as item data. cargoAlterado() uses it to read the levels and
    // AplicarReajuste() writes it, so the visible title is never used as a key.
    for (const auto& [id, titulo] : dmReajuste->cargos()) cbCargo->addItem(titulo, id);
    fc.linha(QStringLiteral("Novo Cargo : "), cbCargo);
    cbPlano = new QComboBox(this);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    cbPlano->setEnabled(false);
    lblPlanoInicio = ui::rotulo(this, QString(), QStringLiteral("lblPlanoInicio"));
    lblPlanoFim = ui::rotulo(this, QString(), QStringLiteral("lblPlanoFim"));
    auto* linhaPlano = new QHBoxLayout;
    linhaPlano->addWidget(cbPlano, 1);
    rotuloDe_ = new QLabel(QStringLiteral("De:"), this);
    rotuloAte_ = new QLabel(QStringLiteral("Até:"), this);
    linhaPlano->addWidget(rotuloDe_);
    linhaPlano->addWidget(lblPlanoInicio);
    linhaPlano->addWidget(rotuloAte_);
    linhaPlano->addWidget(lblPlanoFim);
    fc.linha(QStringLiteral("Novo Plano de Carreira:"), linhaPlano);
    raiz->addWidget(gbCargo);

    raiz->addWidget(new QLabel(QStringLiteral("Observação:"), this));
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setMaximumHeight(70);
    raiz->addWidget(memObs);

    btnAplicar = ui::botao(this, QStringLiteral("&Aplicar Reajuste"), QStringLiteral("btnAplicar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    // Enter only leaves a field (its value is then read); it never applies.
    for (QPushButton* b : {btnAplicar, btnFechar}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnAplicar, btnFechar}));

    // Opening values: 5 %, the proposed salary, the current position selected.
    edtPorcentagem->setText(pct(porcentagem_));
    // The current type is passed for both sides, so no hour conversion takes place: a monthly
    // salary of 2000 at 5 % opens as 2100.
    novoSalario_ = payroll::salarioReajustado(col.Salario, col.Tipo, col.Tipo, porcentagem_);
    mostraSalario();
    // findData() gives -1 when the employee's position is not among those offered; the combo then
    // stays on the entry it already had.
    const int iCargo = cbCargo->findData(col.TituloID);
    if (iCargo >= 0) cbCargo->setCurrentIndex(iCargo);
    // Called by hand because the combo's signal is not connected yet. It fills the levels of the
    // selected position and sets the enabled state of the level fields.
    cargoAlterado();
    atualizaIndicador();

    // From here on the user's changes are followed. Connected any earlier, filling the combos
    // above would run these handlers against widgets that are not yet created.
    ui::aoTerminarEdicao(edtPorcentagem, [this] { saiPorcentagem(); });
    ui::aoTerminarEdicao(edtNovoSalario, [this] { saiSalario(); });
    // The reason is one of the inputs of the indicator, so a change of reason has to go through
    // recalcula() even though the percentage stays the same.
    ui::aoMudarIndice(cbMotivo, [this] { recalcula(); });
    ui::aoMudarIndice(cbTipoNovo, [this] { tipoAlterado(); });
    // Unticking only disables the fields and keeps what was chosen in them. AplicarReajuste()
    // therefore looks at the checkbox before it uses the position.
    ui::aoAlternar(ckAlterarCargo, [this](bool marcado) {
        cbCargo->setEnabled(marcado);
        atualizaEstadoPlano();
    });
    // Choosing a position reads its levels.
    ui::aoMudarIndice(cbCargo, [this] { cargoAlterado(); });
    ui::aoMudarIndice(cbPlano, [this] { planoAlterado(); });
    ui::aoClicar(btnAplicar, access::Tag::Outra, [this] { AplicarReajuste(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(640, 520);
}

TipoSalario TfrmColaboradorReajuste2::tipoNovo() const {
    return cbTipoNovo->currentIndex() == 0 ? TipoSalario::Mensal : TipoSalario::Horista;
}

// The default case covers index 0 and also -1, an empty selection, so the method yields a valid
// reason in every state of the combo.
Motivo TfrmColaboradorReajuste2::motivo() const {
    switch (cbMotivo->currentIndex()) {
    case 1: return Motivo::Meritismo;
    case 2: return Motivo::Outros;
    default: return Motivo::Dissidio;
    }
}

// On entry the text is rewritten from novoSalario_ without thousands points, so 1.234,56 is edited
// as 1234,56. The event is still handed to the base class, because the line edit has to process
// the focus or click itself.
bool TfrmColaboradorReajuste2::eventFilter(QObject* o, QEvent* e) {
    if (o == edtNovoSalario && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress))
        edtNovoSalario->setText(fmt::number(novoSalario_, 2).remove(QLatin1Char('.')));
    return ui::TfrmBase::eventFilter(o, e);
}

void TfrmColaboradorReajuste2::mostraSalario() { edtNovoSalario->setText(moeda(novoSalario_)); }

// Runs when editing of the percentage ends. Valid text becomes the rounded porcentagem_ and the
// salary follows from it; invalid text is replaced by the last good percentage and the salary is
// left alone.
void TfrmColaboradorReajuste2::saiPorcentagem() {
    if (ocupado_) return;
    double v = 0;
    if (!fmt::parseNumber(edtPorcentagem->text().trimmed(), &v)) {
        // The message box and setFocus() both move the focus, which can end the edit a second
        // time. The flag makes that nested call return instead of showing the message again.
        ocupado_ = true;
        ui::messages().show(kAviso, QStringLiteral("Informe uma Porcentagem válida."), ui::Icon::Information);
        edtPorcentagem->setText(pct(porcentagem_));
        edtPorcentagem->setFocus();
        ocupado_ = false;
        return;
    }
    porcentagem_ = payroll::arredonda(v);
    recalcula();
}

// Goes from percentage to salary, starting from the employee's current salary and not from the
// last simulated one, so repeated calls do not accumulate. Example with a change of type: 2200 a
// month plus 5 % is 2310, which at 220 hours becomes 10,50 an hour.
void TfrmColaboradorReajuste2::recalcula() {
    const auto& col = dmReajuste->colaborador();
    edtPorcentagem->setText(pct(porcentagem_));
    novoSalario_ = payroll::salarioReajustado(col.Salario, col.Tipo, tipoNovo(), porcentagem_);
    mostraSalario();
    atualizaIndicador();
}

// Goes the other way, from the typed salary to the percentage. It does not call recalcula(),
// because that would replace the salary just typed with one derived from the percentage.
void TfrmColaboradorReajuste2::saiSalario() {
    if (ocupado_) return;
    double v = 0;
    if (!fmt::parseNumber(edtNovoSalario->text().trimmed(), &v)) {
        ocupado_ = true;
        ui::messages().show(kAviso, QStringLiteral("Informe um sálario válido."), ui::Icon::Information);
        edtNovoSalario->setText(fmt::number(novoSalario_, 2).remove(QLatin1Char('.')));
        edtNovoSalario->setFocus();
        ocupado_ = false;
        return;
    }
    const auto& col = dmReajuste->colaborador();
    novoSalario_ = payroll::arredonda(v);
    mostraSalario();
    // Both types are passed so that salaries of different units can be compared. Within the same
    // type, going from 2000 to 2200 gives 10 %.
    porcentagem_ = payroll::porcentagemReajuste(col.Salario, col.Tipo, tipoNovo(), novoSalario_);
    edtPorcentagem->setText(pct(porcentagem_));
    atualizaIndicador();
}

// Asks for confirmation when the chosen type differs from the registered one. One yes is
// remembered in tipoConfirmado_ for the life of the dialog, so switching back and forth does not
// ask again.
void TfrmColaboradorReajuste2::tipoAlterado() {
    if (ocupado_) return;
    const auto& col = dmReajuste->colaborador();
    if (tipoNovo() != col.Tipo && !tipoConfirmado_) {
        const QString texto = QStringLiteral("Atualmente o colaborador esta cadastrado como '%1'\n\nDeseja mesmo torna-lo '%2'?")
                                  .arg(payroll::nomeTipo(col.Tipo), payroll::nomeTipo(tipoNovo()));
        if (!ui::messages().ask(kAtencao, texto, ui::Icon::Question, false)) {
            // Putting the combo back fires this same handler; the flag stops it there. The
            // recalculation below then runs once, with the original type restored.
            ocupado_ = true;
            cbTipoNovo->setCurrentIndex(col.Tipo == TipoSalario::Mensal ? 0 : 1);
            ocupado_ = false;
        } else {
            tipoConfirmado_ = true;
        }
    }
    recalcula();
    // The level limits are shown in the unit of the chosen type, so they have to be rewritten when
    // it changes.
    planoAlterado();
}

// Compares in monthly terms, because the level's upper limit is stored per month. An employee
// without a level is signalled by the flag passed after the level's order. The result is kept in
// indicador_, which decides the questions asked in AplicarReajuste().
void TfrmColaboradorReajuste2::atualizaIndicador() {
    const auto& col = dmReajuste->colaborador();
    indicador_ = payroll::indicadorNivel(payroll::equivalenteMensal(novoSalario_, tipoNovo()), col.NivelSalarioFim,
                                         col.NivelOrdem, col.TituloPlanoCarreiraID > 0, motivo());
    shpIndicador->setStyleSheet(
        QStringLiteral("background-color:#%1; border:1px solid #808080;").arg(payroll::corIndicador(indicador_)));
    shpIndicador->setToolTip(payroll::dicaIndicador(indicador_));
}

void TfrmColaboradorReajuste2::cargoAlterado() {
    const auto& col = dmReajuste->colaborador();
    niveisCargo_ = dmReajuste->niveis(cbCargo->currentData().toInt());
    // Clearing and refilling the combo changes its index several times. The flag silences
    // planoAlterado() meanwhile, and the explicit call at the end updates the limits once.
    ocupado_ = true;
    cbPlano->clear();
    for (const NivelCarreira& n : niveisCargo_) cbPlano->addItem(n.titulo, n.id);
    // The proposal is an index into niveisCargo_, and the combo is filled in that same order, so
    // it can be used directly as the combo index.
    const int i = payroll::indiceNivelProposto(niveisCargo_, col.TituloPlanoCarreiraID);
    cbPlano->setCurrentIndex(i);
    ocupado_ = false;
    atualizaEstadoPlano();
    planoAlterado();
}

void TfrmColaboradorReajuste2::atualizaEstadoPlano() {
    // A position without levels leaves nothing to choose, so the level fields stay off even with
    // the checkbox ticked.
    const bool ativo = ckAlterarCargo->isChecked() && !niveisCargo_.empty();
    cbPlano->setEnabled(ativo);
    lblPlanoInicio->setEnabled(ativo);
    lblPlanoFim->setEnabled(ativo);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPlanoInicio, lblPlanoFim, rotuloDe_, rotuloAte_})
        w->setVisible(ativo);
}

// Returns null when no level is selected. The pointer goes into niveisCargo_ and is valid only
// until cargoAlterado() replaces that vector, so callers must not keep it.
const NivelCarreira* TfrmColaboradorReajuste2::nivelEscolhido() const {
    const int i = cbPlano->currentIndex();
    if (i < 0 || i >= int(niveisCargo_.size())) return nullptr;
    return &niveisCargo_[size_t(i)];
}

void TfrmColaboradorReajuste2::planoAlterado() {
    if (ocupado_) return;
    const NivelCarreira* n = nivelEscolhido();
    // Limits are stored per month; for an hourly salary a limit of 2200 is shown as 2200 / 220 =
    // 10.
    const double divisor = tipoNovo() == TipoSalario::Horista ? payroll::kHorasMes : 1.0;
    lblPlanoInicio->setText(n ? moeda(n->salarioInicio / divisor) : QString());
    lblPlanoFim->setText(n ? moeda(n->salarioFim / divisor) : QString());
}

// Asks all questions before anything is written; a refusal returns false and leaves the dialog
// open with its values. Only a successful write closes it.
bool TfrmColaboradorReajuste2::AplicarReajuste() {
    const auto& col = dmReajuste->colaborador();
    if (!ui::messages().ask(kAtencao,
                            QStringLiteral("Tem certeza que quer aplicar o reajuste no(a) \"%1\"?").arg(col.Nome),
                            ui::Icon::Question, false))
        return false;
    bool sobeNivel = false;
    if (indicador_ == Indicador::Vermelho) {
        if (!ui::messages().ask(kAtencao,
                                QStringLiteral("Com este reajuste o colaborador passará a outro plano de carreira,\n"
                                               "pois o seu salário ultrapassou o valor final do plano.\n\n"
                                               "Deseja mesmo aplicar o reajuste?"),
                                ui::Icon::Question, false))
            return false;
        // Only the red indicator moves the employee up a level. Blue asks for confirmation too,
        // but leaves the level as it is.
        sobeNivel = true;
    } else if (indicador_ == Indicador::Azul) {
        if (!ui::messages().ask(kAtencao,
                                QStringLiteral("Com este reajuste o colaborador atinge o topo do plano de carreira.\n\n"
                                               "Deseja mesmo aplicar o reajuste?"),
                                ui::Icon::Question, false))
            return false;
    }
    // The chosen level's limits are monthly, so an hourly salary is converted first: 15 an hour is
    // compared as 3300. A salary exactly on either limit raises no question.
    const double mensal = payroll::equivalenteMensal(novoSalario_, tipoNovo());
    const NivelCarreira* escolhido = nivelEscolhido();
    const bool alteraCargo = ckAlterarCargo->isChecked();
    if (alteraCargo && escolhido) {
        QString texto;
        if (mensal < escolhido->salarioInicio)
            texto = QStringLiteral("O salário informado é abaixo da tabela do Plano de Carreira \"%1\".\n\n"
                                   "Tem certeza que deseja continuar?").arg(escolhido->titulo);
        else if (mensal > escolhido->salarioFim)
            texto = QStringLiteral("O salário informado é acima da tabela do Plano de Carreira \"%1\".\n\n"
                                   "Tem certeza que deseja continuar?").arg(escolhido->titulo);
        if (!texto.isEmpty() && !ui::messages().ask(kAtencao, texto, ui::Icon::Question, false)) {
            edtNovoSalario->setFocus();
            edtNovoSalario->setText(fmt::number(novoSalario_, 2).remove(QLatin1Char('.')));
            return false;
        }
    }

    TdmColaboradorReajuste::Reajuste r;
    r.SalarioPosterior = novoSalario_;
    r.TipoPosterior = tipoNovo();
    r.PorcentReajuste = porcentagem_;
    r.Motivo = motivo();
    r.Obs = memObs->toPlainText();
    r.DataReajuste = dtpDataReajuste->date();
    // A position chosen by hand takes precedence over the automatic promotion, even when the
    // indicator is red. A position without levels is written with level 0.
    if (alteraCargo) {
        r.gravaCargo = true;
        r.TituloIDPara = cbCargo->currentData().toInt();
        r.TituloPlanoCarreiraIDPara = escolhido ? escolhido->id : 0;
    } else if (sobeNivel) {
        NivelCarreira atual;
        atual.id = col.TituloPlanoCarreiraID;
        atual.tituloID = col.TituloID;
        atual.ordem = col.NivelOrdem;
        const auto niveis = dmReajuste->niveis(col.TituloID);
        // The search starts from the employee's present level within his present position, not
        // from what the disabled combos show. When there is no level above, the current one is
        // written again.
        const NivelCarreira* acima = payroll::proximoNivelAcima(niveis, atual);
        r.gravaCargo = true;
        r.TituloIDPara = col.TituloID;
        r.TituloPlanoCarreiraIDPara = acima ? acima->id : col.TituloPlanoCarreiraID;
    }
    // When the write fails, executa() returns false and the dialog stays open, so the user can try
    // again without retyping.
    const bool ok = ui::executa([&] { dmReajuste->aplica(r); }, ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::messages().show(kAviso, QStringLiteral("Reajuste realizado com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
