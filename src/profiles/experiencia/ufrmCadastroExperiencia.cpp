/*
 * Edits one experience, or creates one or more in a row. The constructor chooses the mode from
 * id_: above 0 it loads the record and hides "Criar várias", otherwise the boxes start empty. The
 * button and Enter both lead to Salvar, which checks the permission and the name, then updates and
 * closes, or inserts and either closes or clears the boxes for the next one. The opening animation
 * is a free function, so other windows can use it too.
 */
#include "profiles/experiencia/ufrmCadastroExperiencia.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/experiencia/udmBaseExperiencia.h"
#include "core/ui/textolimitado.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

namespace profiles {

// Must be called when the window already has its final geometry, because that is read as the end
// point; an invalid one skips the animation. The animation is a child of the window and deletes
// itself when it stops.
void animaAbertura(QWidget* janela, int ms) {
    // Nothing to see without a screen (the offscreen platform of the tests).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    const QRect fim = janela->geometry();
    if (!fim.isValid()) return;
    auto* a = new QPropertyAnimation(janela, "geometry", janela);
    a->setDuration(ms);
    // Starts as a single pixel at the centre: a window of 480 by 320 grows from 1 by 1 to its full
    // size.
    a->setStartValue(QRect(fim.center(), QSize(1, 1)));
    a->setEndValue(fim);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace profiles

TfrmCadastroExperiencia::TfrmCadastroExperiencia(Sessao& sessao, QWidget* owner, int BaseExperienciaID)
    : ui::TfrmBase(sessao, owner), id_(BaseExperienciaID) {
    setObjectName(QStringLiteral("frmCadastroExperiencia"));
    setWindowTitle(QStringLiteral("Cadastro de Experiência"));
    resize(480, 320);

    edtExperiencia = new QLineEdit(this);
    edtExperiencia->setObjectName(QStringLiteral("edtExperiencia"));
    ui::limitaTexto(edtExperiencia, 200);
    mmoObservacoes = new QPlainTextEdit(this);
    mmoObservacoes->setObjectName(QStringLiteral("mmoObservacoes"));
    mmoObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkCriarVarias = new QCheckBox(QStringLiteral("Criar várias"), this);
    chkCriarVarias->setObjectName(QStringLiteral("chkCriarVarias"));
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    // Push buttons in a Qt dialog are auto-default and react to Enter themselves. With that off,
    // Enter in the name box saves through aoEnter alone.
    btnSalvar->setAutoDefault(false);
    btnFechar->setAutoDefault(false);
    lblStatus = ui::rotulo(this, QString(), QStringLiteral("lblStatus"));
    tmrStatus = new QTimer(this);
    tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    tmrStatus->setSingleShot(true);
    tmrStatus->setInterval(3000);
    connect(tmrStatus, &QTimer::timeout, lblStatus, &QLabel::clear);

    auto* root = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Experiência:"), edtExperiencia);
    f->addRow(QStringLiteral("Observações:"), mmoObservacoes);
    root->addLayout(f, 1);
    root->addWidget(chkCriarVarias);
    root->addLayout(ui::linhaBotoes({lblStatus}, {btnSalvar, btnFechar}));

    // A new experience is a creation (1), a changed one a change (2); Enter in
    // the name presses "Salvar".
    const access::Tag tagSalvar = id_ > 0 ? access::Tag::Salva : access::Tag::Inclui;
    ui::aoClicar(btnSalvar, tagSalvar, [this] { Salvar(); });
    ui::aoEnter(edtExperiencia, tagSalvar, [this] { Salvar(); });
    ui::fechaAoClicar(btnFechar, this);

    if (id_ > 0) {
        // Saving a change closes the window, so a series makes no sense in this mode.
        chkCriarVarias->hide();
        ui::executa([this] {
            const profiles::Experiencia e = profiles::leExperiencia(sessao_, id_);
            edtExperiencia->setText(e.Experiencia);
            mmoObservacoes->setPlainText(e.Descricao);
        });
    }
}

TfrmCadastroExperiencia::~TfrmCadastroExperiencia() = default;

// Show events come again when a hidden window is shown; mostrado_ limits the focus and the
// animation to the first one.
void TfrmCadastroExperiencia::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    edtExperiencia->setFocus();
    profiles::animaAbertura(this, 200);
}

bool TfrmCadastroExperiencia::Salvar() {
    // Checked here as well as through the tags on the controls, because Salvar is public and can
    // be called directly.
    if (!access::podeEscrever(this)) return false;
    // Trimmed before the check, so a name made only of spaces is refused and none is stored with
    // spaces around it.
    const QString experiencia = edtExperiencia->text().trimmed();
    const QString descricao = mmoObservacoes->toPlainText().trimmed();
    if (experiencia.isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário informar a experiência."),
                            ui::Icon::Information);
        edtExperiencia->setFocus();
        return false;
    }
    if (id_ > 0) {
        // An error goes to the general error box; the window stays open.
        if (!ui::executa([&] { profiles::atualizaExperiencia(sessao_, id_, experiencia, descricao); }, ui::Ampulheta::Sim))
            return false;
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Informações atualizadas com sucesso!"),
                            ui::Icon::Information);
        accept();
        return true;
    }
    if (!ui::executaSemAviso([&] {
            // Lives inside the lambda, so the wait cursor is gone before any message box opens.
            ui::WaitCursor espera;
            profiles::insereExperiencia(sessao_, experiencia, descricao);
        })) {
        // The boxes keep their text after a failed insert, so the user can try again without
        // typing it anew.
        ui::messages().show(QStringLiteral("Aviso"),
                            QStringLiteral("Ocorreu um erro ao salvar a Experiência, tente novamente mais tarde."),
                            ui::Icon::Error);
        return false;
    }
    // Counted only after the insert succeeded; in a series it goes up by one for each record.
    ++criadas_;
    lblStatus->setText(QStringLiteral("Salva com Sucesso!"));
    // Starting a running QTimer restarts it: a second save after 2 seconds keeps the text for
    // another full 3 seconds.
    tmrStatus->start();
    if (chkCriarVarias->isChecked()) {
        edtExperiencia->clear();
        mmoObservacoes->clear();
        edtExperiencia->setFocus();
    } else {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Experiência salva com sucesso!."), ui::Icon::Information);
        accept();
    }
    return true;
}

} // namespace talvane
