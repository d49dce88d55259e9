#include "mesax11.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace talvane::test {

__attribute__((weak)) bool pedeMesaX11() { return false; }

namespace mesa {
namespace {

pid_t g_xvfb = 0;
pid_t g_openbox = 0;
bool g_ativa = false;

// A program of the desk, killed with this process however it ends.
pid_t lanca(const std::vector<std::string>& argumentos, int fdHerdado = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nulo = ::open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        dup2(nulo, STDIN_FILENO);
        dup2(nulo, STDOUT_FILENO);
        dup2(nulo, STDERR_FILENO);
    }
    if (fdHerdado >= 0) fcntl(fdHerdado, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void encerra() {
    for (pid_t* p : {&g_openbox, &g_xvfb})
        if (*p > 0) {
            kill(*p, SIGTERM);
            waitpid(*p, nullptr, 0);
            *p = 0;
        }
}

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

QList<quint32> janelasDaPropriedade(xcb_connection_t* c, xcb_window_t janela, xcb_atom_t propriedade) {
    QList<quint32> lista;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, janela, propriedade, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        for (int i = 0, n = xcb_get_property_value_length(r) / 4; i < n; ++i) lista << v[i];
    }
    free(r);
    return lista;
}

// The connection these functions read and click through (Qt keeps its own).
struct Conexao {
    xcb_connection_t* c = nullptr;
    xcb_window_t raiz = 0;
    xcb_atom_t pilha = 0, ativa = 0;
    // An unmapped window of ours whose frame extents the window manager is
    // asked for: its answer comes after everything it was sent before.
    xcb_window_t sonda = 0;
    xcb_atom_t pedeMolduras = 0, molduras = 0;
};

Conexao& conexao() {
    static Conexao k = [] {
        Conexao n;
        n.c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(n.c)) return n;
        const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(n.c)).data;
        n.raiz = tela->root;
        n.pilha = atomo(n.c, "_NET_CLIENT_LIST_STACKING");
        n.ativa = atomo(n.c, "_NET_ACTIVE_WINDOW");
        n.pedeMolduras = atomo(n.c, "_NET_REQUEST_FRAME_EXTENTS");
        n.molduras = atomo(n.c, "_NET_FRAME_EXTENTS");
        n.sonda = xcb_generate_id(n.c);
        const uint32_t eventos = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(n.c, XCB_COPY_FROM_PARENT, n.sonda, n.raiz, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          tela->root_visual, XCB_CW_EVENT_MASK, &eventos);
        xcb_flush(n.c);
        return n;
    }();
    return k;
}

// Everything Qt asked of the X server so far has reached it (a round trip on
// Qt's own connection), and so has what the server tells the window manager
// of it.
void sincronizaQt() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

// A round trip through the window manager: it is asked for the frame extents
// of the probe and answers once it handled every event it was sent before
// (it handles them in order). False when no answer came within `ms`.
bool rodadaPeloGerente(int ms) {
    Conexao& k = conexao();
    if (!k.c || xcb_connection_has_error(k.c) || !k.sonda || !k.pedeMolduras) return false;
    xcb_delete_property(k.c, k.sonda, k.molduras);
    xcb_client_message_event_t pedido{};
    pedido.response_type = XCB_CLIENT_MESSAGE;
    pedido.format = 32;
    pedido.window = k.sonda;
    pedido.type = k.pedeMolduras;
    xcb_send_event(k.c, 0, k.raiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&pedido));
    xcb_flush(k.c);
    const QDeadlineTimer prazo(ms);
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(k.c)) {
            bool respondeu = false;
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                respondeu = p->window == k.sonda && p->atom == k.molduras && p->state == XCB_PROPERTY_NEW_VALUE;
            }
            free(e);
            if (respondeu) return true;
        }
        if (xcb_connection_has_error(k.c) || prazo.hasExpired()) return false;
        pollfd p{xcb_get_file_descriptor(k.c), POLLIN, 0};
        poll(&p, 1, int(qMax<qint64>(1, prazo.remainingTime())));
    }
}

} // namespace

bool inicia(std::string* erro) {
    auto falha = [&](const std::string& porque) {
        if (erro) *erro = porque;
        encerra();
        return false;
    };
    // Xvfb chooses a free display itself and writes its number when it is
    // ready: binaries started side by side never take the same one.
    int canal[2];
    if (pipe(canal) != 0) return falha("no pipe for Xvfb");
    g_xvfb = lanca(
        {"Xvfb", "-displayfd", std::to_string(canal[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"},
        canal[1]);
    ::close(canal[1]);
    std::string numero;
    const QDeadlineTimer prazo(15000);
    while (numero.find('\n') == std::string::npos) {
        pollfd p{canal[0], POLLIN, 0};
        if (poll(&p, 1, int(qMax<qint64>(0, prazo.remainingTime()))) <= 0) break;
        char b[16];
        const ssize_t n = ::read(canal[0], b, sizeof b);
        if (n <= 0) break;
        numero.append(b, size_t(n));
    }
    ::close(canal[0]);
    if (numero.find('\n') == std::string::npos) return falha("Xvfb did not start (is the package xvfb installed?)");
    numero.erase(numero.find('\n'));
    const std::string display = ":" + numero;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::vector<std::string> ob{"openbox", "--sm-disable"};
    // The settings openbox ships with, whatever the machine's user has.
    if (access("/etc/xdg/openbox/rc.xml", R_OK) == 0) ob.insert(ob.end(), {"--config-file", "/etc/xdg/openbox/rc.xml"});
    g_openbox = lanca(ob);
    // Running once it names itself on the root window.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) return falha("no connection to " + display);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t verifica = atomo(c, "_NET_SUPPORTING_WM_CHECK");
    bool pronto = false;
    while (!pronto && !prazo.hasExpired()) {
        pronto = !janelasDaPropriedade(c, raiz, verifica).isEmpty();
        if (!pronto) {
            if (waitpid(g_openbox, nullptr, WNOHANG) == g_openbox) {
                g_openbox = 0;
                break;
            }
            usleep(20000);
        }
    }
    xcb_disconnect(c);
    if (!pronto) return falha("openbox did not start on " + display + " (is the package openbox installed?)");
    std::atexit(encerra);
    g_ativa = true;
    return true;
}

bool ativa() { return g_ativa; }

QList<quint32> empilhamento() {
    Conexao& k = conexao();
    if (!k.c || xcb_connection_has_error(k.c)) return {};
    return janelasDaPropriedade(k.c, k.raiz, k.pilha);
}

QString pilhaLegivel() {
    const quint32 ativa = janelaAtiva();
    QStringList nomes;
    for (quint32 id : empilhamento()) {
        QString n = QString::number(id, 16);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->internalWinId() == id)
                n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        nomes << (id == ativa ? n + QLatin1Char('*') : n);
    }
    return nomes.join(QStringLiteral(" < "));
}

quint32 janelaAtiva() {
    Conexao& k = conexao();
    if (!k.c || xcb_connection_has_error(k.c)) return 0;
    const QList<quint32> a = janelasDaPropriedade(k.c, k.raiz, k.ativa);
    return a.isEmpty() ? 0 : a.first();
}

bool espera(const std::function<bool()>& condicao, int ms) {
    const QDeadlineTimer prazo(ms);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (condicao()) return true;
        if (prazo.hasExpired()) return false;
        QThread::msleep(5);
    }
}

namespace {
// Without the window manager's answers: still for 60 ms (the manager and Qt
// each answer within a few ms on this idle display).
void assentaPorQuietude() {
    QList<quint32> antes = empilhamento();
    quint32 ativaAntes = janelaAtiva();
    int quieto = 0;
    espera(
        [&] {
        const QList<quint32> agora = empilhamento();
        const quint32 ativaAgora = janelaAtiva();
        quieto = agora == antes && ativaAgora == ativaAntes ? quieto + 1 : 0;
        antes = agora;
        ativaAntes = ativaAgora;
        QThread::msleep(10);
        return quieto >= 6;
        },
        2000);
}
} // namespace

void assenta() {
    // Rounds of: Qt delivers its events and its requests reach the server,
    // then the window manager answers after handling what they caused. Done
    // when two rounds in a row changed neither the stacking nor the active
    // window (what the manager did in one round, Qt answers in the next).
    const QDeadlineTimer prazo(2000);
    QList<quint32> antes;
    quint32 ativaAntes = 0;
    int iguais = -1;
    while (iguais < 2 && !prazo.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        sincronizaQt();
        if (!rodadaPeloGerente(500)) return assentaPorQuietude();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const QList<quint32> agora = empilhamento();
        const quint32 ativaAgora = janelaAtiva();
        iguais = iguais >= 0 && agora == antes && ativaAgora == ativaAntes ? iguais + 1 : 0;
        antes = agora;
        ativaAntes = ativaAgora;
    }
}

quint32 idDe(const QWidget* w) { return w && w->window()->internalWinId() ? quint32(w->window()->internalWinId()) : 0; }

int posicao(const QWidget* w) {
    assenta();
    const quint32 id = idDe(w);
    return id ? int(empilhamento().indexOf(id)) : -1;
}

bool acima(const QWidget* a, const QWidget* b) {
    assenta();
    const QList<quint32> pilha = empilhamento();
    const qsizetype pa = pilha.indexOf(idDe(a)), pb = pilha.indexOf(idDe(b));
    return pa >= 0 && pb >= 0 && pa > pb;
}

namespace {
// Counts the presses and releases Qt delivers, to know when a click arrived.
class ContaCliques : public QObject {
public:
    int soltos = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Once per click, at the window it reached.
        if (e->type() == QEvent::MouseButtonRelease && o->isWindowType()) ++soltos;
        return false;
    }
};
} // namespace

void clica(QWidget* w, QPoint ponto) {
    assenta();
    Conexao& k = conexao();
    if (!w || !k.c) return;
    const QPoint global = w->mapToGlobal(ponto.isNull() ? w->rect().center() : ponto);
    ContaCliques conta;
    qApp->installEventFilter(&conta);
    xcb_test_fake_input(k.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, k.raiz, int16_t(global.x()), int16_t(global.y()), 0);
    xcb_test_fake_input(k.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(k.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(k.c);
    espera([&] { return conta.soltos > 0; }, 2000);
    qApp->removeEventFilter(&conta);
    assenta();
}

QString recusaSobJanela() {
    assenta();
    const QList<quint32> pilha = empilhamento();
    QStringList fora;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* caixa = qobject_cast<QMessageBox*>(w);
        if (!caixa || !caixa->isVisible() || caixa->objectName() != QLatin1String("boxAviso")) continue;
        QWidget* janela = caixa->parentWidget() ? caixa->parentWidget()->window() : nullptr;
        const qsizetype pc = pilha.indexOf(idDe(caixa));
        const qsizetype pj = janela ? pilha.indexOf(idDe(janela)) : -1;
        const QString nome = QStringLiteral("the box \"%1\"").arg(caixa->text());
        const QString dela = janela ? QStringLiteral("%1 (%2)").arg(janela->objectName(), janela->windowTitle())
                                    : QStringLiteral("(no window)");
        if (pc < 0) fora << nome + QStringLiteral(" is not shown by the window manager");
        else if (pj >= 0 && pc < pj) fora << nome + QStringLiteral(" is under its window ") + dela;
    }
    return fora.join(QLatin1Char('\n'));
}

} // namespace mesa
} // namespace talvane::test
