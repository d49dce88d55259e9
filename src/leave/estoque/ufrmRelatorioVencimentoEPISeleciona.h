#pragma once
// The PPE expiry report: expired PPE, or PPE expiring within a period, by item
// or listed.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/estoque/relatoriosestoque.h"

#include <QDate>
#include <QDateTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioVencimentoEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    enum Tipo { Vencidas = 0, IraoVencer = 1 };
    enum Agrupamento { Item = 0, Listagem = 1 };

    TfrmRelatorioVencimentoEPISeleciona(Sessao& sessao, QWidget* owner);

private:
    QButtonGroup* rdgTipo;
    QButtonGroup* rdgAgrupamento;
    QButtonGroup* rdgOrdenacao;
    QGroupBox* gbOrdenacao;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    QDateTime DataHoje;      // the server's moment, read on show and on Gerar
    bool Gerar();
    QString relatorio;       // the project run last
    QString GeradoEm;
    int totalLinhas = 0;
    report::Document documento;

private:
    void aplicaEscolhas();
};

} // namespace talvane
