#pragma once
// The one way the tests reach a window's controls and datasets: by object name
// (every control a user presses carries one, access control goes by it), with
// the type the test needs. A window keeps its widgets to itself; a test finds
//
//     QLineEdit* nome = test::controle<QLineEdit>(frm, "edtNome");
//     test::controle<QAction>(frm, "dsSalvar")
//
// A name no object of that type carries in the window, or that two of them
// carry, fails the test with the window's and the name's words (an exception
// the test framework reports), never a null pointer a later line crashes on.

#include <QObject>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace talvane::test {

namespace detalhe {
inline const QObject* objetoDe(const QObject* o) { return o; }
inline const QObject* objetoDe(const QObject& o) { return &o; }
template <class T>
const QObject* objetoDe(const QPointer<T>& p) {
    return p.data();
}
template <class T, class D>
const QObject* objetoDe(const std::unique_ptr<T, D>& p) {
    return p.get();
}

[[noreturn]] inline void recusa(const QObject* janela, const char* tipo, const QString& nome, const char* porque) {
    const std::string onde = janela ? (janela->objectName().isEmpty() ? std::string(janela->metaObject()->className())
                                                                      : janela->objectName().toStdString())
                                    : std::string("(no window)");
    throw std::logic_error(std::string("The window ") + onde + " has " + porque + " " + tipo + " named \"" +
                           nome.toStdString() + "\"");
}
} // namespace detalhe

template <class T, class Janela>
T* controle(const Janela& janela, const QString& nome) {
    static_assert(std::is_base_of_v<QObject, T>, "a control is a QObject");
    const QObject* j = detalhe::objetoDe(janela);
    if (!j) detalhe::recusa(j, T::staticMetaObject.className(), nome, "no");
    // By dynamic_cast: a control class of the kit's without a meta-object of
    // its own is found as well.
    QList<T*> achados;
    for (QObject* o : j->findChildren<QObject*>(nome))
        if (auto* t = dynamic_cast<T*>(o)) achados << t;
    if (achados.isEmpty()) {
        // The window itself may be what is named (a dialog found by its own name).
        if (auto* proprio = dynamic_cast<T*>(const_cast<QObject*>(j)); proprio && j->objectName() == nome) return proprio;
        detalhe::recusa(j, T::staticMetaObject.className(), nome, "no");
    }
    if (achados.size() > 1) detalhe::recusa(j, T::staticMetaObject.className(), nome, "more than one");
    return achados.first();
}

template <class T, class Janela>
T* controle(const Janela& janela, const char* nome) {
    return controle<T>(janela, QString::fromUtf8(nome));
}

// The rows or cards a window stacks at run time in a scroll area, top to
// bottom as the user sees them (they carry no fixed name): the widgets of
// type T in the layout of the area's page, in layout order.
template <class T = QWidget>
std::vector<T*> empilhados(const QScrollArea* area) {
    std::vector<T*> saida;
    if (!area || !area->widget() || !area->widget()->layout()) return saida;
    QLayout* l = area->widget()->layout();
    for (int i = 0; i < l->count(); ++i)
        if (auto* t = dynamic_cast<T*>(l->itemAt(i)->widget())) saida.push_back(t);
    return saida;
}

} // namespace talvane::test
