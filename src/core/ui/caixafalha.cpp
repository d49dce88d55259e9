#include "core/ui/caixafalha.h"

#include "core/data/explicafalha.h"
#include "core/ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talvane::ui {

void mostraErro(const QString& texto) {
    const data::FalhaExplicada f = data::explicaFalha(texto);
    if (f.tipo == data::TipoFalha::Outra) {
        showError(texto);
        return;
    }
    QDialog caixa(dialogParent());
    caixa.setObjectName(QLatin1String(kCaixaFalha));
    caixa.setWindowTitle(f.titulo);

    auto* icone = new QLabel(&caixa);
    const int lado = caixa.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caixa);
    icone->setPixmap(caixa.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &caixa).pixmap(lado, lado));
    icone->setAlignment(Qt::AlignTop);
    auto* mensagem = new QLabel(f.mensagem, &caixa);
    mensagem->setObjectName(QStringLiteral("lblMensagem"));
    mensagem->setWordWrap(true);
    mensagem->setMinimumWidth(380);
    mensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The server's own text, often long and in English, stays under "Detalhes".
    auto* detalhes = new QPlainTextEdit(f.detalhes, &caixa);
    detalhes->setObjectName(QStringLiteral("memDetalhes"));
    detalhes->setReadOnly(true);
    detalhes->setFixedHeight(110);
    detalhes->hide();

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &caixa);
    auto* btnDetalhes = botoes->addButton(QStringLiteral("Detalhes"), QDialogButtonBox::ActionRole);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes->setCheckable(true);
    QObject::connect(btnDetalhes, &QPushButton::toggled, &caixa, [&caixa, detalhes](bool on) {  // view only
        detalhes->setVisible(on);
        caixa.adjustSize();
    });
    QObject::connect(botoes, &QDialogButtonBox::accepted, &caixa, &QDialog::accept);

    auto* topo = new QHBoxLayout;
    topo->addWidget(icone);
    topo->addWidget(mensagem, 1);
    auto* raiz = new QVBoxLayout(&caixa);
    raiz->addLayout(topo);
    raiz->addWidget(detalhes);
    raiz->addWidget(botoes);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    botoes->button(QDialogButtonBox::Ok)->setDefault(true);
    execModal(&caixa);
}

} // namespace talvane::ui
