#include "leave/calendario/detalhesCalendario.h"

#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_text.h"
#include "leave/conjuntos.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace talvane::leave::detalhe {

using data::ClientDataSet;
using data::FieldType;

ClientDataSet* lista(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                     const QVariantMap& valores, const std::function<void(ClientDataSet&)>& calcula,
                     const QList<std::pair<QString, FieldType>>& calculados) {
    auto* ds = leave::conjunto(dono, sessao, nome, sql);
    for (const auto& [campo, tipo] : calculados) ds->addCalculatedField(campo, tipo, tipo == FieldType::String ? 300 : 0);
    if (calcula) ds->onCalcFields = calcula;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (ds->params().has(it.key())) ds->setParam(it.key(), it.value());
    ds->open();
    ds->setReadOnly(true);
    return ds;
}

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
