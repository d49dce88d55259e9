#pragma once
// The driving-licence expiry report by employee: expired, expired in a month,
// or coming due.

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

class TfrmRelatorioVencimentoCNH : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNH(Sessao& sessao, QWidget* owner);

private:
    QButtonGroup* rdgOpcoes;
    QComboBox* cbxMes;
    QComboBox* cbxAno;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // "&Gerar Relatório": true when a report was laid out and previewed.
    bool Gerar();
    const report::Document& documento() const { return doc_; }
    QString relatorio;   // the report run last
    int totalLinhas = 0;

private:
    report::Document doc_;
};

} // namespace talvane
