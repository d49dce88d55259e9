// A modal run through a member pointer: the virtual exec() names no symbol.
#include <QDialog>
#include <functional>

int rodaComo(QDialog& d) {
    auto roda = &QDialog::exec;
    return std::invoke(roda, d);
}
