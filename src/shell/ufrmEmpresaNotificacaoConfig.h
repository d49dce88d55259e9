#pragma once
// The e-mail notification settings of the signed-in company: which reminders
// its HR staff receive (vacations falling due, driving licences expiring,
// company anniversaries, birthdays, days since registration), how many days in
// advance and to which addresses. The client only edits the company's single
// row of EmpresaNotificacaoConfig; a server-side job reads it and sends the
// notices.
//
// Opening finds the company's row, creates one with the defaults when there is
// none, and, when several rows were left behind, keeps the newest one, removes
// the others and tells the user. The window closes the central connection
// when it closes; it is shown modally and freed by the code that opens it.

#include "core/ui/ufrmBase.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane {

class TdmEmpresaNotificacaoConfig;

class TfrmEmpresaNotificacaoConfig : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmEmpresaNotificacaoConfig(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmEmpresaNotificacaoConfig() override;

    // "&Salvar": checks the enabled notices, posts the row when it is being
    // edited, applies it and closes the window. False (window open) when a
    // check or the writing failed.
    bool Salvar();

    // Keeps a range ordered after one of its bounds changed: a lower bound
    // above the upper bound raises the upper bound; an upper bound below the
    // lower bound lowers the lower bound. `campo` is the field that changed
    // ("Exp1De", "Exp2Ate"...).
    void AjustaFaixa(const QString& campo);

    // The defaults of a new row: every notice off, ranges 0-45, 46-90 and 150-195.
    static void CriaConfiguracaoPadrao(data::ClientDataSet& cds, int empresaID);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    data::ClientDataSet* cdsConfig;     // the module's (udmEmpresaNotificacaoConfig): the company's row
    data::DataSource* dtsConfig;

    // One notice kind: its frame, check box, days and recipients.
    struct Aviso {
        QString campo;                  // "Ferias", "CNH", "AniverCasa", "Aniver"
        QGroupBox* grp = nullptr;
        QCheckBox* chk = nullptr;
        QLineEdit* edtDias = nullptr;
        QPlainTextEdit* mmoEmails = nullptr;
    };
    Aviso avFerias, avCNH, avAniverCasa, avAniver;

    // The first and second ranges of days since registration.
    struct Faixa {
        int numero = 0;
        QCheckBox* chk = nullptr;
        QLineEdit* edtDe = nullptr;
        QLineEdit* edtAte = nullptr;
        QPlainTextEdit* mmoEmails = nullptr;
    };
    Faixa faixa1, faixa2;

    QPushButton* btnSalvar;
    QPushButton* btnFechar;
    QAction* actSalvar;                 // "&Salvar", tag 2
    QAction* actFechar;                 // "&Fechar"

    void abre();
    void fecha();
    void montaTela();
    Aviso montaAviso(const QString& campo, const QString& titulo, const QString& textoCheck,
                     const QString& textoDias);
    Faixa montaFaixa(int numero);

    TdmEmpresaNotificacaoConfig* dm_;
    QString faixaPendente_;             // bound typed but not yet finished
};

} // namespace talvane
