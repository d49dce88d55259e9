/*
 * Builds an empty name table for the caller to fill and attaches an event filter that sees the
 * table's key presses before the table does.
 */
#include "profiles/gradeNomes.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace talvane::profiles {

namespace {

// Ctrl+Delete does nothing in the list.
class SemExclusao : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // True swallows the event. The modifier test is a mask, so Ctrl+Shift+Delete is stopped
        // too, while plain Delete passes through.
        return k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier);
    }
};

} // namespace

QTableWidget* gradeNomes(QWidget* pai) {
    auto* g = new QTableWidget(0, 1, pai);
    g->setObjectName(QStringLiteral("grdColaboradores"));
    g->setHorizontalHeaderLabels({QStringLiteral("Nome")});
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    // This is a copy, so the new colour takes effect only through setPalette.
    QPalette pal = g->palette();
    pal.setColor(QPalette::AlternateBase, QColor(233, 233, 233));
    g->setPalette(pal);
    // Parented to the table, the filter is deleted with it.
    g->installEventFilter(new SemExclusao(g));
    return g;
}

} // namespace talvane::profiles
