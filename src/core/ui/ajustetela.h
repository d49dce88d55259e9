#pragma once
// Windows that fit a laptop screen (1366×768 less the task bar): a row of
// controls that wraps, and a page whose contents scroll.

#include <QLayout>
#include <QList>

class QScrollArea;

namespace talvane::ui {

// A row of controls that wraps: the controls keep their order, left to right,
// and those that do not fit the width go on to the next line. For command
// bars and option rows that would make a window wider than the screen.
class LinhaFluxo : public QLayout {
public:
    explicit LinhaFluxo(QWidget* pai = nullptr, int espacoH = -1, int espacoV = -1);
    ~LinhaFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int dispoe(const QRect& r, bool aplica) const;
    int espaco(Qt::Orientation o) const;

    QList<QLayoutItem*> itens_;
    int espacoH_, espacoV_;
};

// Puts what `pagina` holds (its layout and the widgets in it) into a scroll
// area that fills the page, so a tall or wide page no longer sets the
// window's minimum size. The page stays the same widget (tab pages keep their
// index and name); call it once the page is complete. Returns the area.
QScrollArea* rolagemNaPagina(QWidget* pagina);

} // namespace talvane::ui
