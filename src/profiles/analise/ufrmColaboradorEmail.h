#pragma once
// "Enviar Email ao Colaborador": sends one person's analysis documents by
// e-mail: the two reports generated on the spot (TR, RP) and the PDFs
// published for the analysis in the file repository, over SMTP with the
// mail-server settings of table Parametros (TLS required, certificates
// checked).

#include "core/net/network.h"
#include "profiles/analise/emailAnalise.h"
#include "core/ui/ufrmBase.h"

#include <QHash>
#include <QPair>
#include <QStringList>

#include <array>

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvane {

namespace profiles {

// The address fields of a mail window ("Para:", "Com Cópia (CC):", "Com Cópia
// Oculta (CCO):"; edtPara, edtCC, edtCCO), each a comma-separated list, in
// that order; the window keeps them.
using CamposEndereco = std::array<QLineEdit*, 3>;
// Creates the fields on `pai` as rows of `f` into the window's own members.
void criaCamposEndereco(QWidget* pai, QFormLayout* f, QLineEdit*& para, QLineEdit*& cc, QLineEdit*& cco);
// The checks before a send: the settings complete, no line break in an address
// field (the field takes the focus), then the user's confirmation. False, with
// the message shown, when one fails.
bool confirmaEnvio(const ParametrosEmail& p, const CamposEndereco& campos);
// A message from the settings' address to the fields' addresses.
net::MailMessage novaMensagem(const ParametrosEmail& p, const CamposEndereco& campos);

} // namespace profiles

class TfrmColaboradorEmail : public ui::TfrmBase {
    Q_OBJECT
public:
    static constexpr int kTagTratativa = -500;
    static constexpr int kTagResumo = -1000;

    TfrmColaboradorEmail(Sessao& sessao, QWidget* AOwner, int HistoricoAPRID, int EmpresaID, int ColaboradorID,
                         const QString& Nome, const QString& Referencia);
    ~TfrmColaboradorEmail() override;

private:
    QLabel* lblColaborador;
    QListWidget* lstArquivos;      // "  Arquivos Disponíveis:"; each item's tag in Qt::UserRole
    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QPushButton* btnEnviar;
    QPushButton* btnFechar;

public:
    // Network options of the sending and the downloads (tests give their own
    // certificate authority); each call names its own reply's cap.
    net::Options opcoesRede{net::kLimiteRespostaPadrao};

    // The message of the last press (for a look at it).
    const net::MailMessage& mensagem() const { return mensagem_; }
    // The local files the last press collected (removed again by then).
    const QStringList& arquivosColetados() const { return coletados_; }

    void EnviarEmail();
    // A generated report's PDF, or empty with the reason in `erro`.
    QString SalvarEmDiscoTratativa(bool Resumo, QString* erro);
    // A published file downloaded into a private folder, or empty with the reason.
    QString SalvarEmDisco(const QString& Tipo, const QString& Caminho, QString* erro);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carrega();
    void ConfiguraCorpoMensagem(const QStringList& anexos);
    static void removeArquivos(const QStringList& arquivos);

    int historico_, empresa_, colaborador_;
    QString nome_, referencia_;
    bool carregado_ = false;
    net::MailMessage mensagem_;
    QStringList coletados_;
    QHash<int, QPair<QString, QString>> publicados_;   // id -> (Tipo, Arquivo)
};

} // namespace talvane
