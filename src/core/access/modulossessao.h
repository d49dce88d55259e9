#pragma once
// The data modules a run shares, kept by its session: the module the main
// window or start-up made once for the whole run (benefits, vacations,
// occupational health, payroll, the offline copy) is found here, by its
// class, by every window and data module handed the session. The session does
// not own them: their creator does, and a module destroyed is found no more.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace talvane {

class ModulosSessao {
public:
    ModulosSessao() = default;
    // A copy of a session (another company's, say) starts with no modules:
    // a run's module works for the session it was made on, and assigning a
    // session keeps the modules the target had.
    ModulosSessao(const ModulosSessao&) {}
    ModulosSessao& operator=(const ModulosSessao&) { return *this; }

    // The session's module of class T, or nullptr when none was kept (a
    // window run on its own, a test) or it is gone.
    template <class T>
    T* modulo() const {
        for (const auto& [classe, m] : modulos_) {
            if (classe == &T::staticMetaObject) return static_cast<T*>(m.data());
        }
        return nullptr;
    }

    // Keeps `m` as the session's module of class T, in place of any earlier
    // one; nullptr forgets the module of that class.
    template <class T>
    void guarda(T* m) {
        std::erase_if(modulos_, [](const auto& e) { return e.first == &T::staticMetaObject || e.second.isNull(); });
        if (m) modulos_.emplace_back(&T::staticMetaObject, static_cast<QObject*>(m));
    }

    // Forgets `m` when it is the session's module of class T (another was
    // kept meanwhile: that one stays).
    template <class T>
    void solta(T* m) {
        if (m && modulo<T>() == m) guarda<T>(nullptr);
    }

private:
    std::vector<std::pair<const QMetaObject*, QPointer<QObject>>> modulos_;
};

} // namespace talvane
