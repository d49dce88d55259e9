#pragma once
// The window of the update program `novira`. Creating it builds the widgets;
// executa() runs the job of the command line: mode "d" downloads the newest
// published build of the module (the window stays hidden), mode "a" ends the
// running client, puts the downloaded build in its place and starts it, the
// empty mode only shows the window with "Fechar". When the job is over the
// close timer closes the window and `encerrado` gives the exit status.

#include "core/data/connection.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QApplication;
class QLabel;
class QPushButton;
class QTimer;

namespace talvane::install {

struct ConfigNovira {
    QStringList argumentos;     // the command line after the program's name
    QString pastaCliente;       // the update program's own folder; empty: the running executable's
    // The central database; empty: the settings shared with the client.
    std::optional<data::ConnectionSettings> central;
    int intervaloAbrir = 2500;  // start timer of mode "a"
    int intervaloFechar = 5000; // close timer
    int esperaEncerramentoMs = 10000; // for the client to end after SIGTERM, then after SIGKILL
};

class TfrmNovira : public QWidget {
    Q_OBJECT
public:
    // Exit statuses.
    enum Codigo { Sucesso = 0, Falha = 1, ArgumentosInvalidos = 2 };

    explicit TfrmNovira(ConfigNovira config, QWidget* parent = nullptr);
    ~TfrmNovira() override;

    // The creation routine: reads the command line and does its work.
    void executa();
    int codigoSaida() const { return codigo_; }
    bool terminado() const { return terminado_; }

private:
    QLabel* lblVersao = nullptr;
    QLabel* lblCarregando = nullptr;  // "Aguarde, carregando Sistema..."
    QLabel* lblStatus = nullptr;
    QLabel* lblChaveTeste = nullptr;  // shown while the build trusts the test key
    QPushButton* btnFechar = nullptr;
    QTimer* tmrAbrir = nullptr;       // 2500 ms: opens the new client
    QTimer* tmrFechar = nullptr;      // 5000 ms: closes the window

Q_SIGNALS:
    // The window closed; the program ends with this status.
    void encerrado(int codigo);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void status(const QString& texto);
    void modoDownload();
    void modoAplicar();
    void abreCliente();
    void falha(const QString& mensagem, int codigo);
    void fecharAgora();
    void centraliza();

    ConfigNovira config_;
    QString pasta_;
    QString modulo_, codigoModulo_, executavel_;
    int codigo_ = Sucesso;
    bool terminado_ = false;
};

// The update program's visual style (Fusion with a slate palette) and, for the
// real program, message boxes that stay above every other window, since the
// program works behind the user's windows.
void aplicaEstiloNovira();
void instalaMensagensNoTopo();

// The entry point of apps/novira.
int executaNovira(QApplication& app);

} // namespace talvane::install
