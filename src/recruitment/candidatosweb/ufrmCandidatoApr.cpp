/*
 * Edits one profile analysis in a form of five texts, four factors and a date. The caller fills
 * the public key and name fields before the window is shown, since the first show event reads them
 * through carrega. For an edit, carrega keeps the row as read in lida_, and btnSalvarClick later
 * passes it along with the new values. A successful write sets idSalvo_ and accepts the dialog, so
 * a caller can read the key as soon as the dialog is accepted.
 */
#include "recruitment/candidatosweb/ufrmCandidatoApr.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

namespace talvane::recruitment {

namespace {

// Tab moves on to the next field instead of entering a tab character, so the whole form can be
// filled in from the keyboard.
QPlainTextEdit* memo(QWidget* pai, const QString& nome) {
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(nome);
    m->setTabChangesFocus(true);
    m->setMinimumHeight(54);
    return m;
}

// The range includes 0, which is also where a new spin box starts. btnSalvarClick takes 0 as "not
// filled in", so a factor can be negative or positive but not zero.
QSpinBox* fator(QWidget* pai, const QString& nome) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(-999, 999);
    s->setMinimumWidth(70);
    return s;
}

} // namespace

TfrmCandidatoApr::TfrmCandidatoApr(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmCandidatoApr"));
    setWindowTitle(QStringLiteral("Cadastro de Análise do Perfil"));
    resize(620, 640);

    auto* raiz = new QVBoxLayout(this);
    lblCandidato = ui::rotulo(this, QString(), QStringLiteral("lblCandidato"));
    QFont negrito = lblCandidato->font();
    negrito.setBold(true);
    lblCandidato->setFont(negrito);
    raiz->addWidget(lblCandidato);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    mmoResumoGeral = memo(this, QStringLiteral("mmoResumoGeral"));
    mmoEstiloLideranca = memo(this, QStringLiteral("mmoEstiloLideranca"));
    mmoMotivadores = memo(this, QStringLiteral("mmoMotivadores"));
    mmoProduzirMelhor = memo(this, QStringLiteral("mmoProduzirMelhor"));
    mmoAspectosRisco = memo(this, QStringLiteral("mmoAspectosRisco"));
    form->addRow(QStringLiteral("Resumo Geral:"), mmoResumoGeral);
    form->addRow(QStringLiteral("Estilo de Liderança:"), mmoEstiloLideranca);
    form->addRow(QStringLiteral("Motivadores:"), mmoMotivadores);
    form->addRow(QStringLiteral("Como Produzir Melhor:"), mmoProduzirMelhor);
    form->addRow(QStringLiteral("Aspectos de Risco:"), mmoAspectosRisco);
    raiz->addLayout(form, 1);

    gbFatores = ui::grupo(this, QStringLiteral(" Fatores da Analise "), QStringLiteral("gbFatores"));
    auto* fl = new QHBoxLayout(gbFatores);
    edtA = fator(gbFatores, QStringLiteral("edtA"));
    edtC = fator(gbFatores, QStringLiteral("edtC"));
    edtR = fator(gbFatores, QStringLiteral("edtR"));
    edtE = fator(gbFatores, QStringLiteral("edtE"));
    const std::pair<char, QSpinBox*> fatores[] = {{'A', edtA}, {'C', edtC}, {'R', edtR}, {'E', edtE}};
    for (auto [letra, campo] : fatores) {
        fl->addWidget(new QLabel(QStringLiteral("%1:").arg(QLatin1Char(letra)), gbFatores));
        fl->addWidget(campo);
        fl->addSpacing(12);
    }
    fl->addStretch(1);

    edtDataRealizado = new QLineEdit(this);
    edtDataRealizado->setObjectName(QStringLiteral("edtDataRealizado"));
    // The mask takes digits only and keeps the slashes in place, so text() still holds the two
    // slashes when nothing was typed.
    edtDataRealizado->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDataRealizado->setFixedWidth(edtDataRealizado->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(gbFatores, 1);
    auto* data = new QFormLayout;
    data->addRow(QStringLiteral("Data da Realização:"), edtDataRealizado);
    linhaData->addLayout(data);
    raiz->addLayout(linhaData);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));
    // With neither button a default, pressing Enter in the date or a factor does not trigger a
    // save.
    btnSalvar->setDefault(false);
    btnSalvar->setAutoDefault(false);
    btnFechar->setAutoDefault(false);

    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { btnSalvarClick(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Loading only on the first show of our own keeps what the user has typed from being
// overwritten by a second read.
void TfrmCandidatoApr::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (carregado_ || event->spontaneous()) return;
    carregado_ = true;
    carrega();
}

// Shows the name and, for an edit, fills the fields from the database. A new analysis stops after
// the name, with its fields blank and its factors at 0.
void TfrmCandidatoApr::carrega() {
    // Plain text keeps a name containing markup characters from being rendered as rich text.
    lblCandidato->setTextFormat(Qt::PlainText);
    lblCandidato->setText(QStringLiteral("Candidato: %1 %2").arg(vNome, vSobrenome).trimmed());
    if (vEditar != 1) return;
    const bool leu = ui::executa([this] {
        // Refused with "O banco de dados de currículos da web não está configurado." without one.
        BancoWeb banco(sessao_);
        lida_ = leAnaliseWeb(banco, vidApr);
        // The analysis must belong to the web user the caller named. A row without the column
        // reads as 0 here, so it is refused too for a real user key.
        if (lida_.value(QStringLiteral("idusuario")).toInt() != vidUsuario)
            throw std::runtime_error("O mapeamento não pertence a este candidato.");
    });
    if (!leu) {
        // Saving is blocked after a failed read; otherwise the blank fields could be written over
        // the stored analysis.
        btnSalvar->setEnabled(false);
        return;
    }
    const AnaliseWeb a = analiseDe(lida_);
    mmoResumoGeral->setPlainText(a.resumo_geral);
    mmoEstiloLideranca->setPlainText(a.estilo_lideranca);
    mmoMotivadores->setPlainText(a.motivadores);
    mmoProduzirMelhor->setPlainText(a.produzir_melhor);
    mmoAspectosRisco->setPlainText(a.aspectos_risco);
    edtA->setValue(a.A);
    edtC->setValue(a.C);
    edtR->setValue(a.R);
    edtE->setValue(a.E);
    // An analysis without a valid date leaves the field blank, so the user has to enter one before
    // it can be saved again.
    edtDataRealizado->setText(a.data_realizado.isValid() ? a.data_realizado.toString(QStringLiteral("dd/MM/yyyy"))
                                                         : QString());
}

// Checks run in order (date filled, date valid, factors A, C, R, E) and stop at the first refusal,
// which puts the focus on the field concerned. Nothing is written until all have passed and the
// user has confirmed.
void TfrmCandidatoApr::btnSalvarClick() {
    const auto recusa = [](const QString& texto, QWidget* campo) {
        ui::showWarning(texto);
        campo->setFocus();
    };
    QString digitos = edtDataRealizado->text();
    // A blank field still yields its slashes, so emptiness is judged by the digits alone.
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digitos.isEmpty()) return recusa(QStringLiteral("Data da Realização não pode ser vazia."), edtDataRealizado);
    // The mask checks digits, not the calendar: 31/02/2024 fits the mask but gives an invalid date
    // and is refused here.
    const QDate data = QDate::fromString(edtDataRealizado->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) return recusa(QStringLiteral("Data da Realização Inválida."), edtDataRealizado);
    const std::pair<char, QSpinBox*> fatores[] = {{'A', edtA}, {'C', edtC}, {'R', edtR}, {'E', edtE}};
    // With A = 12 and C = 0, the loop passes A, warns about "Fator C" and leaves the focus in
    // edtC.
    for (auto [letra, campo] : fatores)
        if (campo->value() == 0)
            return recusa(QStringLiteral("Informe um valor para o Fator %1.").arg(QLatin1Char(letra)), campo);
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja salvar?"))) return;

    AnaliseWeb a;
    a.idUsuario = vidUsuario;
    a.A = edtA->value();
    a.C = edtC->value();
    a.R = edtR->value();
    a.E = edtE->value();
    a.data_realizado = data;
    a.resumo_geral = mmoResumoGeral->toPlainText();
    a.estilo_lideranca = mmoEstiloLideranca->toPlainText();
    a.motivadores = mmoMotivadores->toPlainText();
    a.produzir_melhor = mmoProduzirMelhor->toPlainText();
    a.aspectos_risco = mmoAspectosRisco->toPlainText();
    const bool gravou = ui::executa(
        [&] {
            // Refused with "O banco de dados de currículos da web não está configurado." without one.
            BancoWeb banco(sessao_);
            if (vEditar == 1) {
                // The update gets the row as read as well as the edited values. idSalvo_ is set
                // after the call returns, so it stays unchanged when the write throws.
                alteraAnaliseWeb(banco, vidApr, lida_, a);
                idSalvo_ = vidApr;
            } else {
                idSalvo_ = insereAnaliseWeb(banco, a);
            }
        },
        ui::Ampulheta::Sim);
    // A failed write leaves the window open with everything typed still in place, ready for
    // another attempt.
    if (gravou) accept();
}

} // namespace talvane::recruitment
