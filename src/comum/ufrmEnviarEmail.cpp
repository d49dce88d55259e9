/*
 * Collects three comma-separated address lists and hands them to comum::enfileiraEmail as one
 * request. Showing the window fills the CCO field with the company's address. Enviar then refuses
 * an empty recipient list or an address with a control character, and closes the dialog only once
 * the request is queued. The two free functions split the text for these checks; what is queued is
 * the text as typed.
 */
#include "comum/ufrmEnviarEmail.h"

#include "comum/enviaremail.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

// Trimming also takes off line breaks at the ends of a part, so "a,\nb" gives "a" and "b"; a break
// in the middle of a part stays in it.
QStringList enderecosEmail(const QString& texto) {
    QStringList out;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        const QString e = parte.trimmed();
        if (!e.isEmpty()) out << e;
    }
    return out;
}

// Looks at the trimmed parts, so a line break beside a comma passes while "a,b\nc" returns "b\nc".
// The Unicode line and paragraph separators have categories of their own and need their own tests.
// An empty result can only mean that nothing was found, since enderecosEmail drops empty parts.
QString primeiroEnderecoComControle(const QString& texto) {
    for (const QString& e : enderecosEmail(texto))
        for (QChar ch : e)
            if (ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
                ch.category() == QChar::Separator_Paragraph)
                return e;
    return QString();
}

TfrmEnviarEmail::TfrmEnviarEmail(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmEnviarEmail"));
    setWindowTitle(QStringLiteral("Enviar E-mail"));

    auto* grid = new QGridLayout;
    auto campo = [this, grid](int linha, const QString& rotulo, const QString& nome) {
        auto* l = new QLabel(rotulo, this);
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(nome);
        // Tab moves to the next field; typed into the text it would be a control character, which
        // Enviar refuses inside an address.
        m->setTabChangesFocus(true);
        m->setFixedHeight(48);
        l->setBuddy(m);
        grid->addWidget(l, linha, 0, Qt::AlignTop | Qt::AlignRight);
        grid->addWidget(m, linha, 1);
        return m;
    };
    memoPara = campo(0, QStringLiteral("Para :"), QStringLiteral("memoPara"));
    memoCC = campo(1, QStringLiteral("CC :"), QStringLiteral("memoCC"));
    memoCCO = campo(2, QStringLiteral("CCO :"), QStringLiteral("memoCCO"));
    auto* nota = new QLabel(QStringLiteral("Para informar mais de um e-mail, separe-os por vírgula."), this);
    nota->setObjectName(QStringLiteral("lblObs"));
    grid->addWidget(nota, 3, 1);

    btnEnviar = ui::botao(this, QStringLiteral("Enviar"), QStringLiteral("btnEnviar"));
    btnCancelar = ui::botao(this, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));

    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(ui::linhaBotoes({btnEnviar, btnCancelar}));
    resize(460, 260);

    ui::aoClicar(btnEnviar, access::Tag::Nenhuma, [this] { Enviar(); });
    ui::fechaAoClicar(btnCancelar, this);
}

// lido_ is set only when an address was obtained, so a read that failed or found none is tried
// again at the next showing. Once it is set, showing the window again leaves the user's changes to
// the CCO field alone.
void TfrmEnviarEmail::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (lido_) return;
    ui::executa([this] {
        if (const std::optional<QString> email = comum::emailEmpresa(sessao_)) {
            lido_ = true;
            memoCCO->setPlainText(*email);
        }
    });
    memoPara->setFocus();
}

bool TfrmEnviarEmail::Enviar() {
    const QString para = memoPara->toPlainText();
    // Commas and blanks alone name no recipient either.
    if (enderecosEmail(para).isEmpty()) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Necessario Informar um e-mail para o Destinatario"),
                            ui::Icon::Information);
        memoPara->setFocus();
        return false;
    }
    // Nothing is queued with a line break inside an address (see
    // primeiroEnderecoComControle); the addresses are not validated otherwise.
    const struct {
        QPlainTextEdit* memo;
        const char* rotulo;
    } campos[] = {{memoPara, "Para :"}, {memoCC, "CC :"}, {memoCCO, "CCO :"}};
    // Stops at the first field with a bad address and moves the focus there. Empty CC and CCO
    // fields pass, as they hold no addresses.
    for (const auto& c : campos) {
        const QString ruim = primeiroEnderecoComControle(c.memo->toPlainText());
        if (ruim.isEmpty()) continue;
        ui::messages().show(QStringLiteral("Aviso"),
                            QStringLiteral("O e-mail \"%1\" informado em \"%2\" é inválido.\n\n"
                                           "Corrija-o antes de enviar (separe os e-mails por vírgula).")
                                .arg(ruim, QString::fromUtf8(c.rotulo)),
                            ui::Icon::Information);
        c.memo->setFocus();
        return false;
    }
    const bool gravado = ui::executa([&] {
        comum::enfileiraEmail(sessao_, para, memoCC->toPlainText(), memoCCO->toPlainText());
    });
    // The fields keep their text after a failed insert, so the user can try again.
    if (!gravado) return false;
    ui::messages().show(QStringLiteral("Aviso"),
                        QStringLiteral("Registro Realizado com Sucesso.\nE-mail Será Enviado em até 3 Minutos."),
                        ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
