#pragma once
// "Gerar Relatório" (or its like) pressed as the user presses it, in the tests
// of a report's launcher.

#include "core/ui/scriptedmessages.h"

#include <QAbstractButton>
#include <QTest>

namespace talvane::test {

// Clicks `gerar`; true when the report was laid out: no message came but the
// notice of a missing logo.
inline bool geraRelatorio(QAbstractButton* gerar, const ui::ScriptedMessages& msgs) {
    const qsizetype antes = msgs.recorded.size();
    QTest::mouseClick(gerar, Qt::LeftButton);
    for (qsizetype i = antes; i < msgs.recorded.size(); ++i)
        if ((msgs.recorded[i].kind == QLatin1String("show") || msgs.recorded[i].kind == QLatin1String("notice")) &&
            !msgs.recorded[i].text.startsWith(QLatin1String("Adicione um logotipo")))
            return false;
    return true;
}

} // namespace talvane::test
