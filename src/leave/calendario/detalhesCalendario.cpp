#include "leave/calendario/detalhesCalendario.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_text.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace talvane::leave::detalhe {

QString responsavel(const QString& apelido, const QString& nomeUsuario) {
    return !apelido.trimmed().isEmpty() ? apelido : PrimeiroNome(nomeUsuario);
}

QString periodoExperiencia(int temAcima, int temAbaixo) {
    if (temAcima == 1) return QStringLiteral("1º Período");
    if (temAbaixo == 1) return QStringLiteral("2º Período");
    return QStringLiteral("1º Período");
}

QLabel* foto(QWidget* pai, const QByteArray& bytes) {
    auto* l = new QLabel(pai);
    l->setObjectName(QStringLiteral("imgFoto"));
    l->setFixedSize(120, 150);
    l->setAlignment(Qt::AlignCenter);
    QPixmap p;
    if (!bytes.isEmpty() && p.loadFromData(bytes)) l->setPixmap(p.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    l->setVisible(!p.isNull());
    return l;
}

QLabel* titulo(QWidget* pai, const QString& texto, const QString& nome) {
    auto* l = ui::rotulo(pai, texto, nome);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QString simNao(bool v) { return v ? QStringLiteral("✔ Sim") : QStringLiteral("✘ Não"); }

QPushButton* fechar(QDialog* d) {
    auto* b = ui::botao(d, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(b, access::Tag::Nenhuma, [d] { d->accept(); });
    return b;
}

} // namespace talvane::leave::detalhe
