#pragma once
// The events of a dataset. A dataset is hooked from more than one place (its
// data module's rules, the base window's record cycle, a window's own
// reactions), so an event keeps every handler given to it:
//
//   ds->beforePost = [](ClientDataSet&) { ... };   // added after those already set
//   ds->beforePost = nullptr;                       // every handler dropped
//   ds->beforePost.substitui(h);                    // h alone from here on
//
// The handlers run in the order they were set; one that throws (a refusal, an
// Abort) stops the ones after it, and the throw goes on to the caller. A copy
// of an event (kept aside while the event is suspended) holds its handlers;
// assigning it back adds them again.
//
// An event whose handler answers (the reconcile step of an apply) has one
// handler only: setting a second while one is set throws EventoJaTratado, in
// every build; substitui() or `= nullptr` first replaces it on purpose.

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talvane::data {

template <class... Args>
class Evento {
public:
    using Tratador = std::function<void(Args...)>;

    Evento() = default;
    Evento(const Evento&) = default;
    Evento(Evento&& o) noexcept : lista_(std::move(o.lista_)) {}
    ~Evento() = default;

    Evento& operator=(Tratador h) {
        if (h) acrescenta({std::move(h)});
        return *this;
    }
    Evento& operator=(std::nullptr_t) {
        lista_.reset();
        return *this;
    }
    Evento& operator=(const Evento& o) {
        if (this != &o && o.lista_) acrescenta(*o.lista_);
        return *this;
    }
    Evento& operator=(Evento&& o) {
        if (this != &o && o.lista_) {
            if (!lista_) lista_ = std::move(o.lista_);
            else acrescenta(*o.lista_);
            o.lista_.reset();
        }
        return *this;
    }

    // Drops the handlers set and keeps h alone (none when h is empty).
    void substitui(Tratador h) {
        lista_.reset();
        *this = std::move(h);
    }
    // Adds h ahead of the handlers already set: for a step that must come
    // before anything else hooked there (a refusal that keeps the record).
    void antesDosOutros(Tratador h) {
        if (!h) return;
        auto nova = std::make_shared<std::vector<Tratador>>();
        nova->push_back(std::move(h));
        if (lista_) nova->insert(nova->end(), lista_->begin(), lista_->end());
        lista_ = std::move(nova);
    }

    explicit operator bool() const { return lista_ && !lista_->empty(); }
    int quantos() const { return lista_ ? int(lista_->size()) : 0; }

    // Runs every handler. The list is held for the run, so a handler may set
    // or drop handlers of this event; the change counts from the next run.
    // (Not a call operator: a std::function made of an event would never be
    // empty, and one kept aside and put back would add a handler.)
    void dispara(Args... a) const {
        const auto lista = lista_;
        if (!lista) return;
        for (const Tratador& h : *lista) h(a...);
    }

    // One handler that runs them all (empty when none is set).
    operator Tratador() const {
        if (!*this) return {};
        return [lista = lista_](Args... a) {
            for (const Tratador& h : *lista) h(a...);
        };
    }

private:
    void acrescenta(const std::vector<Tratador>& mais) {
        auto nova = lista_ ? std::make_shared<std::vector<Tratador>>(*lista_) : std::make_shared<std::vector<Tratador>>();
        nova->insert(nova->end(), mais.begin(), mais.end());
        lista_ = std::move(nova);
    }

    // Shared and never changed in place: a run in progress keeps its list.
    std::shared_ptr<const std::vector<Tratador>> lista_;
};

// A second handler set on an event that answers.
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
    EventoUnico(const EventoUnico&) = default;
    EventoUnico(EventoUnico&& o) noexcept : f_(std::move(o.f_)), nome_(o.nome_) { o.f_ = nullptr; }
    ~EventoUnico() = default;

    EventoUnico& operator=(Tratador h) {
        if (h && f_)
            throw EventoJaTratado(QStringLiteral("O evento %1 já tem um tratador: a troca é feita com substitui() "
                                                 "ou depois de limpá-lo.")
                                      .arg(QString::fromLatin1(nome_)));
        f_ = std::move(h);
        return *this;
    }
    EventoUnico& operator=(std::nullptr_t) {
        f_ = nullptr;
        return *this;
    }
    EventoUnico& operator=(const EventoUnico& o) {
        if (this != &o) *this = o.f_;
        return *this;
    }
    EventoUnico& operator=(EventoUnico&& o) {
        if (this != &o) {
            if (o.f_ && f_) *this = o.f_;   // refused, o kept as it was
            f_ = std::move(o.f_);
            o.f_ = nullptr;
        }
        return *this;
    }

    void substitui(Tratador h) { f_ = std::move(h); }

    explicit operator bool() const { return bool(f_); }
    R dispara(Args... a) const { return f_(a...); }
    operator Tratador() const { return f_; }

private:
    Tratador f_;
    const char* nome_;
};

} // namespace talvane::data
