#pragma once
// The program's log (Qt's messages: qWarning and the like) while it lives:
// each line is kept, and still goes on to the handler before it.

#include <QStringList>
#include <QtGlobal>

namespace talvane::test {

class RegistroCapturado {
public:
    RegistroCapturado() : anterior_(qInstallMessageHandler(&RegistroCapturado::trata)) { atual() = this; }
    ~RegistroCapturado() {
        qInstallMessageHandler(anterior_);
        atual() = nullptr;
    }
    RegistroCapturado(const RegistroCapturado&) = delete;
    RegistroCapturado& operator=(const RegistroCapturado&) = delete;

    // Whether some line holds `trecho`.
    bool contem(const QString& trecho) const {
        for (const QString& l : linhas)
            if (l.contains(trecho)) return true;
        return false;
    }

    QStringList linhas;

private:
    static RegistroCapturado*& atual() {
        static RegistroCapturado* r = nullptr;
        return r;
    }
    static void trata(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        RegistroCapturado* r = atual();
        if (!r) return;
        r->linhas << texto;
        if (r->anterior_) r->anterior_(tipo, contexto, texto);
    }

    QtMessageHandler anterior_;
};

} // namespace talvane::test
