#pragma once
// Behavioural-profile compatibility scorer. One instance for the whole run,
// created at start-up right after the main data module; it opens nothing while
// it loads, so its creation needs no database.

#include <QObject>

namespace talvane {

struct Sessao;

class TdmVorstum : public QObject {
    Q_OBJECT
public:
    explicit TdmVorstum(Sessao& sessao, QObject* parent = nullptr) : QObject(parent), sessao_(sessao) {
        setObjectName(QStringLiteral("dmVorstum"));
    }

    Sessao& sessao() const { return sessao_; }

private:
    Sessao& sessao_;
};

extern TdmVorstum* dmVorstum;

} // namespace talvane
