#pragma once
// The events of a dataset. A dataset is hooked from more than one place (its
// data module's rules, the base window's record cycle, a window's own
// reactions), so an event keeps every handler tied to it, each with the
// object it works for, its receiver:
//
//   ds->beforePost.liga(this, [this](ClientDataSet&) { ... });  // after those already tied
//   ds->beforeScroll.ligaAntes(this, h);                        // ahead of them
//   Ligacao l = ds->afterScroll.liga(this, h);                  // l.desliga() drops it
//   { Suspensao s(ds->afterScroll); ... }                       // none runs in the scope
//
// An event takes no assignment (`ds->beforePost = h` does not compile): a
// handler is tied by name, and dropped by its receiver's end, its handle or
// desligaTodos().
//
// The receiver is the window or data module whose `this` the handler uses (a
// handler a function sets on a dataset it made has the dataset itself). A
// handler never runs once its receiver is gone, nor once the receiver's
// destruction has left the class that tied it (a window's handler is not
// reached from the teardown of its children, which comes after its own
// destructor), and it is dropped then. Dropping the handle (`Ligacao`) leaves
// the handler tied; its desliga() drops it.
//
// The handlers run in the order they were tied; one that throws (a refusal, an
// Abort) stops the ones after it, and the throw goes on to the caller. A
// handler may tie or drop handlers of its event while it runs: one tied runs
// from the next run, one dropped (or whose receiver went) is not reached.
//
// A suspension (`Suspensao`) holds an event quiet while it lives, and gives it
// back as it was when the scope ends, by a throw too: the handlers tied
// meanwhile wait with the others. A suspended event answers false.
//
// An event whose handler answers (the reconcile step of an apply) has one
// handler only: tying a second while one is tied throws EventoJaTratado, in
// every build; substitui() replaces it on purpose.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talvane::data {

namespace eventointerno {

// What an event shares with its handles and suspensions.
class NucleoEvento {
public:
    NucleoEvento() = default;
    NucleoEvento(const NucleoEvento&) = delete;
    NucleoEvento& operator=(const NucleoEvento&) = delete;
    virtual ~NucleoEvento() = default;
    virtual void desliga(quint64 id) = 0;
    virtual bool ligado(quint64 id) const = 0;
    int suspensoes = 0;
};

// A handler is tied to someone, in every build.
inline void exigeReceptor(const QObject* objeto) {
    if (!objeto) throw std::logic_error("Um tratador de evento é ligado a um receptor (a janela, o módulo ou o conjunto).");
}

// The object a handler works for, and the class that tied it.
class Receptor {
public:
    explicit Receptor(const QObject* objeto) : objeto_(objeto), classe_(objeto ? objeto->metaObject() : nullptr) {
        exigeReceptor(objeto);
    }
    // Alive and still at least the class it was when it tied the handler: a
    // destructor that has run leaves the object its base class's.
    bool vivo() const {
        const QObject* o = objeto_.data();
        if (!o) return false;
        const QMetaObject* atual = o->metaObject();
        return atual == classe_ || atual->inherits(classe_);
    }

private:
    QPointer<const QObject> objeto_;
    const QMetaObject* classe_;
};

template <class Tratador>
class Nucleo final : public NucleoEvento {
public:
    struct Entrada {
        quint64 id;
        Receptor receptor;
        Tratador h;
    };
    using Lista = std::vector<Entrada>;

    quint64 acrescenta(const QObject* receptor, Tratador h, bool antes) {
        Entrada e{proximo_++, Receptor(receptor), std::move(h)};
        auto nova = std::make_shared<Lista>();
        if (antes) nova->push_back(std::move(e));
        for (const Entrada& x : atual())
            if (x.receptor.vivo()) nova->push_back(x);
        if (!antes) nova->push_back(std::move(e));
        lista = std::move(nova);
        return proximo_ - 1;
    }
    void desliga(quint64 id) override {
        if (!ligado(id)) return;
        auto nova = std::make_shared<Lista>();
        for (const Entrada& x : atual())
            if (x.id != id && x.receptor.vivo()) nova->push_back(x);
        lista = std::move(nova);
    }
    bool ligado(quint64 id) const override {
        for (const Entrada& x : atual())
            if (x.id == id) return x.receptor.vivo();
        return false;
    }
    void desligaTodos() { lista.reset(); }
    // Drops the handlers whose receivers are gone.
    void poda() {
        for (const Entrada& x : atual())
            if (!x.receptor.vivo()) {
                auto nova = std::make_shared<Lista>();
                for (const Entrada& y : atual())
                    if (y.receptor.vivo()) nova->push_back(y);
                lista = std::move(nova);
                return;
            }
    }
    int vivos() const {
        int n = 0;
        for (const Entrada& x : atual()) n += x.receptor.vivo() ? 1 : 0;
        return n;
    }

    // Runs each handler of the list as it stands now. The list is held for the
    // run (shared and never changed in place); one dropped meanwhile is passed.
    template <class F>
    void percorre(F&& chama) {
        poda();
        const std::shared_ptr<const Lista> corrida = lista;
        if (!corrida) return;
        for (const Entrada& x : *corrida) {
            if (!x.receptor.vivo()) continue;
            if (lista != corrida && !ligado(x.id)) continue;
            chama(x.h);
        }
    }

    std::shared_ptr<const Lista> lista;

private:
    const Lista& atual() const {
        static const Lista vazia;
        return lista ? *lista : vazia;
    }
    quint64 proximo_ = 1;
};

} // namespace eventointerno

// The handle of a tied handler. Dropping it leaves the handler tied.
class Ligacao {
public:
    Ligacao() = default;
    // Drops the handler (nothing when it is gone already).
    void desliga() {
        if (auto n = nucleo_.lock()) n->desliga(id_);
        nucleo_.reset();
    }
    // Tied, and its receiver alive.
    bool ligada() const {
        const auto n = nucleo_.lock();
        return n && n->ligado(id_);
    }

private:
    template <class...>
    friend class Evento;
    template <class>
    friend class EventoUnico;
    Ligacao(std::weak_ptr<eventointerno::NucleoEvento> n, quint64 id) : nucleo_(std::move(n)), id_(id) {}

    std::weak_ptr<eventointerno::NucleoEvento> nucleo_;
    quint64 id_ = 0;
};

// Holds an event quiet for a scope (as a signal blocker does).
class Suspensao {
public:
    template <class E>
    explicit Suspensao(E& evento) : nucleo_(evento.nucleo()) {
        ++nucleo_->suspensoes;
    }
    ~Suspensao() { --nucleo_->suspensoes; }
    Suspensao(const Suspensao&) = delete;
    Suspensao& operator=(const Suspensao&) = delete;

private:
    std::shared_ptr<eventointerno::NucleoEvento> nucleo_;
};

template <class... Args>
class Evento {
public:
    using Tratador = std::function<void(Args...)>;

    Evento() = default;
    Evento(const Evento&) = delete;
    Evento& operator=(const Evento&) = delete;
    // No assignment of any kind: handlers are tied with liga().
    template <class T>
    Evento& operator=(T&&) = delete;
    ~Evento() = default;

    // Ties h, for receptor, after the handlers already tied (none when h is empty).
    Ligacao liga(const QObject* receptor, Tratador h) { return ligaEm(receptor, std::move(h), false); }
    // Ties h ahead of the handlers already tied: for a step that must come
    // before anything else hooked there (a refusal that keeps the record).
    Ligacao ligaAntes(const QObject* receptor, Tratador h) { return ligaEm(receptor, std::move(h), true); }
    // Drops every handler.
    void desligaTodos() {
        if (n_) n_->desligaTodos();
    }

    // A handler would run (one is tied and the event is not suspended).
    explicit operator bool() const { return n_ && n_->suspensoes == 0 && n_->vivos() > 0; }
    // The handlers tied whose receivers are alive, suspended or not.
    int quantos() const { return n_ ? n_->vivos() : 0; }

    // Runs every handler, unless the event is suspended. (Not a call
    // operator: an event is never made into a function.)
    void dispara(Args... a) const {
        const std::shared_ptr<eventointerno::Nucleo<Tratador>> n = n_; // the dataset may go in a handler
        if (!n || n->suspensoes > 0) return;
        n->percorre([&](const Tratador& h) { h(a...); });
    }

private:
    friend class Suspensao;
    Ligacao ligaEm(const QObject* receptor, Tratador h, bool antes) {
        eventointerno::exigeReceptor(receptor);
        if (!h) return {};
        auto& n = nucleo();
        const quint64 id = n->acrescenta(receptor, std::move(h), antes);
        return Ligacao(n_, id);
    }
    std::shared_ptr<eventointerno::Nucleo<Tratador>>& nucleo() {
        if (!n_) n_ = std::make_shared<eventointerno::Nucleo<Tratador>>();
        return n_;
    }

    // Made at the first handler or suspension.
    std::shared_ptr<eventointerno::Nucleo<Tratador>> n_;
};

// A second handler tied to an event that answers.
class EventoJaTratado : public std::logic_error {
public:
    explicit EventoJaTratado(const QString& mensagem) : std::logic_error(mensagem.toStdString()) {}
};

template <class Sig>
class EventoUnico;

template <class R, class... Args>
class EventoUnico<R(Args...)> {
public:
    using Tratador = std::function<R(Args...)>;

    // nome: the event's name, for the refusal's message.
    explicit EventoUnico(const char* nome = "") : nome_(nome) {}
    EventoUnico(const EventoUnico&) = delete;
    EventoUnico& operator=(const EventoUnico&) = delete;
    template <class T>
    EventoUnico& operator=(T&&) = delete;
    ~EventoUnico() = default;

    // Ties h for receptor; refused while a handler is tied (suspended or not).
    Ligacao liga(const QObject* receptor, Tratador h) {
        eventointerno::exigeReceptor(receptor);
        if (!h) return {};
        if (n_ && n_->vivos() > 0)
            throw EventoJaTratado(QStringLiteral("O evento %1 já tem um tratador: a troca é feita com substitui() "
                                                 "ou depois de desligá-lo.")
                                      .arg(QString::fromLatin1(nome_)));
        auto& n = nucleo();
        const quint64 id = n->acrescenta(receptor, std::move(h), false);
        return Ligacao(n_, id);
    }
    // Drops the handler tied and ties h in its place, on purpose.
    Ligacao substitui(const QObject* receptor, Tratador h) {
        eventointerno::exigeReceptor(receptor);
        desligaTodos();
        return liga(receptor, std::move(h));
    }
    void desligaTodos() {
        if (n_) n_->desligaTodos();
    }

    explicit operator bool() const { return n_ && n_->suspensoes == 0 && n_->vivos() > 0; }

    // Asks the handler; only when one would run (operator bool).
    R dispara(Args... a) const {
        const std::shared_ptr<eventointerno::Nucleo<Tratador>> n = n_;
        if (!n || n->suspensoes > 0) throw std::bad_function_call();
        n->poda();
        const auto lista = n->lista;
        if (!lista || lista->empty()) throw std::bad_function_call();
        return lista->front().h(a...);
    }

private:
    friend class Suspensao;
    std::shared_ptr<eventointerno::Nucleo<Tratador>>& nucleo() {
        if (!n_) n_ = std::make_shared<eventointerno::Nucleo<Tratador>>();
        return n_;
    }

    std::shared_ptr<eventointerno::Nucleo<Tratador>> n_;
    const char* nome_;
};

} // namespace talvane::data
