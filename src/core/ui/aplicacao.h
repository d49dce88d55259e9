#pragma once
// The application of the three programs: an error that would still leave an
// event handler (a handler outside the command path) is caught here, logged
// and shown, and the program goes on; Qt itself cannot carry an exception
// through its event loop. Tests route it to the test, which fails. Every
// event passes the form kit's plain-text default first (core/ui/textosimples.h).

#include <QApplication>

namespace talvane::ui {

class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

} // namespace talvane::ui
