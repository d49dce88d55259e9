#pragma once
// The base of every window of the client: it receives the session (central
// connection, company, user, rights) in its constructor and applies the
// user's rights to itself the first time it is shown, so no window repeats
// that step. A window with further items of its own overrides
// aplicaDireitos() and calls the base first.

#include "core/access/sessao.h"

#include <QDialog>

namespace talvane::ui {

class TfrmBase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBase(Sessao& sessao, QWidget* parent = nullptr);

    Sessao& sessao() const { return sessao_; }

protected:
    // Applies the rights of the session to the window (AplicaControleAcesso).
    // Runs once, on the first show; errors are shown in an "Aviso" box.
    virtual void aplicaDireitos();
    void showEvent(QShowEvent* event) override;

    Sessao& sessao_;

private:
    bool direitosAplicados_ = false;
};

} // namespace talvane::ui
