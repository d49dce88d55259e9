#include "udmFolhaPagamento.h"

namespace talvane {

TdmFolhaPagamento* dmFolhaPagamento = nullptr;

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmFolhaPagamento")); }

} // namespace talvane
