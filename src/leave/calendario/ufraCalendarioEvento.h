#pragma once
// An event entry of a calendar day cell: a painted line naming the event,
// coloured by its kind.

#include "core/ui/ufrmBase.h"
#include "leave/calendario/calendario.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QStringList>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace talvane {

// One entry of a day cell: the kind's marker, an icon for holidays, its text.
class TfraCalendarioEvento : public QWidget {
    Q_OBJECT
public:
    TfraCalendarioEvento(const leave::EventoCalendario& evento, const QDate& dataCelula, QWidget* parent);

    leave::EventoCalendario evento;
    QDate dataCelula;
    QString texto;           // what the entry shows
    bool clicavel() const;
    bool destacado() const { return destacado_; }
    // What a click does (a detail window, or the holiday's box).
    void clica();

    static QColor corTipo(leave::TipoEvento tipo);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool destacado_ = false;
};

} // namespace talvane
