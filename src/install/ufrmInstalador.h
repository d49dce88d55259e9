#pragma once
// The installer's wizard: five pages with a column of step panels beside
// them (welcome, licence agreement, database, the product, finish). The
// database page creates or brings up to date the central database and tests
// the connection; the product page copies the programs into the client folder
// and writes the desktop entries and First.ini; the last page can start the
// client. Every page but the last asks before cancelling.

#include "install/instalador.h"

#include <QDialog>
#include <optional>

class QApplication;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;

namespace talvane::install {

struct ConfigInstalador {
    QString pastaOrigem;       // where the programs are copied from; empty: the installer's own folder
    std::optional<data::ConnectionSettings> central; // empty: the client's settings (talvane.conf)
    PreparaBanco preparaBanco; // the schema of the whole system
    QString arquitetura;       // empty: this computer's
    int intervaloProgresso = 1000;
};

class TfrmInstalador : public QDialog {
    Q_OBJECT
public:
    enum Pagina { BemVindo, Contrato, BancoDados, Produto, Finalizando };

    explicit TfrmInstalador(ConfigInstalador config, QWidget* parent = nullptr);

    int paginaAtual() const;
    QString pastaCliente() const;

private:
    QStackedWidget* pgcInstalador = nullptr;
    QLabel* lblPasso[5] = {};
    QPushButton* btnCancelar[5] = {};
    QPushButton* btnAvancarBemVindo = nullptr;
    QCheckBox* chkAceito = nullptr;
    QPushButton* btnAvancarContrato = nullptr;
    QLabel* lblPlataforma = nullptr;
    QLabel* lblChaveTeste = nullptr;  // shown while the build trusts the updates' test key
    QPushButton* btnInstalarBanco = nullptr;
    QPushButton* btnProximo = nullptr;
    QLineEdit* edtPasta = nullptr;
    QPushButton* btnProcurar = nullptr;
    QPushButton* btnInstalar = nullptr;
    QWidget* pnlProgresso = nullptr;
    QProgressBar* pbProgresso = nullptr;
    QLabel* lblConcluido = nullptr;
    QPushButton* btnConcluir = nullptr;
    QTimer* tmrProgresso = nullptr;
    QCheckBox* chkLaunch = nullptr;
    QPushButton* btnFinalizar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void vaiPara(int pagina);
    void cancelar();
    bool confirmaCancelamento();
    void instalarBanco();
    void proximoBanco();
    void instalarProduto();
    void progresso();
    void finalizar();
    data::ConnectionSettings bancoCentral() const;

    ConfigInstalador config_;
    QString origem_;
    bool fechando_ = false;
};

// The installer's visual style: Fusion with a light slate palette.
void aplicaEstiloInstalador();

// The entry point of apps/install.
int executaInstalador(QApplication& app, const PreparaBanco& preparaBanco);

} // namespace talvane::install
