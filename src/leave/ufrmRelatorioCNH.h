#pragma once
// Driving-licence expiry reports: the chooser, the report by employee, the
// team selection and the report by team (run while it is created).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QDate>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioCNHOpcao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCNHOpcao(Sessao& sessao, QWidget* owner);
    QRadioButton* rbColaborador;
    QRadioButton* rbEquipe;
    QPushButton* btnAbrir;
    QPushButton* btnFechar;
    void Abrir();
};

class TfrmRelatorioVencimentoCNH : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNH(Sessao& sessao, QWidget* owner);
    QButtonGroup* rdgOpcoes;
    QComboBox* cbxMes;
    QComboBox* cbxAno;
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    // "&Gerar Relatório": true when a report was laid out and previewed.
    bool Gerar();
    const report::Document& documento() const { return doc_; }
    QString relatorio;   // the report run last
    int totalLinhas = 0;

private:
    report::Document doc_;
};

class TfrmRelatorioVencimentoCNHEquipeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNHEquipeSeleciona(Sessao& sessao, QWidget* owner);
    QLineEdit* edtBuscar;
    QTableWidget* grdEquipes;   // Nome, "Qtd. Membros", "Líder"; the id in the first cell's user data
    QRadioButton* rbPeriodo;
    QRadioButton* rbVencidas;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    bool Gerar();
    // The last report made from here (tests read its pages).
    report::Document ultimo;
};

class TfrmRelatorioVencimentoCNHEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNHEquipe(Sessao& sessao, QWidget* owner, bool SomenteVencidas, const QDate& DataTermino,
                                     const QDate& DataInicio, int EquipeID);
    bool gerado = false;
    QString Titulo;
    int Total = 0;
    report::Document documento;
};

} // namespace talvane
