#pragma once
// "Calendário": one month as six weeks of day cells listing the HR events of
// each date for the selected branches (birthdays, company anniversaries,
// career-plan milestones, holidays, occurrences, loan instalments, ends of
// probation, vacation leaves and returns, exams due, driving licences). Each
// kind can be switched off; clicks open the day's list and the details.
//
// The event lists are read once per refresh for every date (leave/calendario.h);
// a month change only narrows them again. Nothing is written.

#include "core/ui/ufrmBase.h"
#include "leave/calendario.h"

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

class TfrmCalendario;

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

// A day cell.
class TfraCalendario : public QFrame {
    Q_OBJECT
public:
    TfraCalendario(TfrmCalendario* calendario, QWidget* parent);

    QDate MinhaData;
    QLabel* lblDia;
    QWidget* pnParteLista;     // entry area: the list and the link
    QWidget* pnListagem;
    QWidget* pnVerMais;
    QLabel* lblVerTudo;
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

class TfrmCalendario : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendario(Sessao& sessao, QWidget* owner);

    QDate DataControle;
    QDate DataHoje;
    QList<int> vFilialID;                 // the branch filter, bound as integers
    QList<int> listaFilialSelecionada;    // the branches chosen in the picker
    QLabel* lblFilial;
    QLabel* lblDataControle;
    QList<TfraCalendario*> aaDiasCalendario;   // the 42 cells in reading order
    QList<QLabel*> cabecalhos;

    QAction* actAtualizar;
    QAction* actChenge;
    QAction* actFechar;
    QPushButton* btnFeriado;
    QToolButton* imgAnterior;
    QToolButton* imgProximo;
    QTimer* tmrRelayout;

    QCheckBox* chkTreinamentos;
    QCheckBox* chkAniversariantes;
    QCheckBox* chkAniversariantesCasa;
    QCheckBox* chkFeriados;
    QCheckBox* chkOcorrencias;
    QCheckBox* chkEmprestimos;
    QCheckBox* chkPeriodoExperiencia;
    QCheckBox* chkCNH;
    QCheckBox* chkFerias;
    QCheckBox* chkMedicinaOcupacional;
    QCheckBox* chkPlanoCarreira;

    const leave::EventosCalendario& eventos() const { return eventos_; }
    TfraCalendario* celula(const QDate& data) const;

    void CarregaEventosCalendario();
    void MontaCalendario();
    void AtualizaTituloMes();
    void Atualizar();            // F5 and the check boxes: reload, rebuild
    void MesAnterior();
    void ProximoMes();
    void VoltaMesAtual();        // a click on the month label
    void AlterarFilial();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void relayout();
    void montaLegenda(class QVBoxLayout* raiz);
    void abreFeriados();

    leave::EventosCalendario eventos_;
    QWidget* pnGrade_ = nullptr;
    bool mostrado_ = false;
};

} // namespace talvane
