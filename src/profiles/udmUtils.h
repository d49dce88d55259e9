#pragma once
// Change log of the occupation catalogue and text-line imports of the
// competence catalogue. Created at start-up after the main window; it opens
// nothing while it loads.

#include <QObject>

namespace talvane {

struct Sessao;

class TdmUtils : public QObject {
    Q_OBJECT
public:
    explicit TdmUtils(Sessao& sessao, QObject* parent = nullptr) : QObject(parent), sessao_(sessao) {
        setObjectName(QStringLiteral("dmUtils"));
    }

    Sessao& sessao() const { return sessao_; }

private:
    Sessao& sessao_;
};

extern TdmUtils* dmUtils;

} // namespace talvane
