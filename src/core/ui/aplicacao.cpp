#include "core/ui/aplicacao.h"

#include "core/access/controle.h"
#include "core/data/connection.h"
#include "core/data/escrita.h"
#include "core/ui/comando.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/tamanhojanela.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/textosimples.h"

#include <QPointer>

namespace talvane::ui {

namespace {

// The events whose handlers may write: what the user does to a window, what
// it runs on its own (timers, queued calls) and its opening and closing.
bool podeGravar(const QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::MetaCall: return true;
    default: return false;
    }
}

} // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    instalaTeclasAcesso();
    instalaCabeNaTela();
}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        if (textoSimplesPorPadrao(receptor, evento)) return true;
        // What an event to a widget runs writes only where the user of its
        // window may write: nothing from a window the user may only consult,
        // and a window with rights of its own, opened by a command of such a
        // window, writes through its own events.
        // Nor past a text typed into its window and refused, still standing
        // there: a key (Esc), a click, a close or a timer writes nothing then,
        // whether or not it posts the record.
        if (receptor->isWidgetType() && podeGravar(evento)) {
            auto* w = static_cast<QWidget*>(receptor);
            const data::EscritaPermitida escrita(access::podeEscrever(w));
            const data::VetoEscrita veto([janela = QPointer<QWidget>(w->window())] { vetaEscritaNaRecusa(janela); });
            return QApplication::notify(receptor, evento);
        }
        return QApplication::notify(receptor, evento);
    } catch (const data::Abort&) {
        // A refusal its author already explained; a close it stopped leaves
        // the window open (what was typed stays).
        if (evento->type() == QEvent::Close) evento->ignore();
        return true;
    } catch (const std::exception& e) {
        relataErroEscapado(errorText(e));
    } catch (...) {
        relataErroEscapado(QStringLiteral("Erro desconhecido."));
    }
    return true;
}

} // namespace talvane::ui
