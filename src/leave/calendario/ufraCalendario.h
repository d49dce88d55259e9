#pragma once
// A day cell of the calendar: the day's number and its event entries, with the
// "ver tudo" link when they do not fit.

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

class TfraCalendarioEvento;
class TfrmCalendario;

// A day cell.
class TfraCalendario : public QFrame {
    Q_OBJECT
public:
    TfraCalendario(TfrmCalendario* calendario, QWidget* parent);

    QDate MinhaData;

private:
    QLabel* lblDia;
    QWidget* pnParteLista;     // entry area: the list and the link
    QWidget* pnListagem;
    QWidget* pnVerMais;
    QLabel* lblVerTudo;

public:
    QStringList ListaObjetos;  // names of the entries the cell owns

    static constexpr int kAlturaEntrada = 18;
    // The link shows when the list is lower than the entries need.
    static bool mostraVerTudo(int entradas, int alturaLista) { return alturaLista < entradas * kAlturaEntrada; }

    void MudaDia(const QDate& data, const QDate& dataControle, const QDate& dataHoje);
    void Preenche(const QList<const leave::EventoCalendario*>& eventos);
    void ArrumaLabel_Panel();
    void DestroyTudo();
    QList<TfraCalendarioEvento*> entradas() const;
    // A click on the day number or the link: "Eventos da Data".
    void VerTudo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void posicionaEntradas();
    TfrmCalendario* calendario_;
    int contador_ = 0;      // unique entry names within the cell
};

} // namespace talvane
