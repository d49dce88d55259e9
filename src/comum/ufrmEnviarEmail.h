#pragma once
// "Enviar E-mail": queues a request for the server-side sender, which mails
// the company's contact data to the addresses typed here. The window writes
// one EnviarEmail row and sends nothing itself.
//
// Opened by the company window's command "Enviar E-mail com Dados de Contato"
// with that window as owner, shown modally and freed by it.

#include "core/ui/ufrmBase.h"

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace talvane {

// The addresses of one field: the text split at commas, each part trimmed,
// empty parts dropped.
QStringList enderecosEmail(const QString& texto);
// The first address of the text holding a line break or another control
// character; empty when there is none. The addresses themselves are not
// validated: the mailing job reads the row, and a line break in it would let
// the text add lines of its own to the message's headers.
QString primeiroEnderecoComControle(const QString& texto);

class TfrmEnviarEmail : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmEnviarEmail(Sessao& sessao, QWidget* AOwner = nullptr);

private:
    QPlainTextEdit* memoPara;
    QPlainTextEdit* memoCC;
    QPlainTextEdit* memoCCO;
    QPushButton* btnEnviar;
    QPushButton* btnCancelar;

public:
    // "Enviar": checks the addresses, queues the row and closes. False when
    // something was refused or the insert failed (the window stays open).
    bool Enviar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool lido_ = false;
};

} // namespace talvane
