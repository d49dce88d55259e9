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
#include "leave/calendario/calendario.h"
#include "leave/calendario/ufraCalendario.h"
#include "leave/calendario/ufraCalendarioEvento.h"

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

class TfrmCalendario : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendario(Sessao& sessao, QWidget* owner);

    QDate DataControle;
    QDate DataHoje;
    QList<int> vFilialID;                 // the branch filter, bound as integers
    QList<int> listaFilialSelecionada;    // the branches chosen in the picker
private:
    QLabel* lblFilial;
    QLabel* lblDataControle;

private:
    QList<TfraCalendario*> aaDiasCalendario;   // the 42 cells in reading order
    QList<QLabel*> cabecalhos;

private:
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

public:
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
