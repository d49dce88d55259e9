#pragma once
// Wizard of the offline copy: (1) the local database's connection settings,
// the settings file config.txt and connecting; (2) building the local tables
// from the scripts kept in the central database; (3) copying the company's
// data table by table through the offline module start-up made (the one the
// session keeps). The local database is a SQLite file or a
// PostgreSQL database, never the central one; the desktop's keyring keeps the
// password of a server login (asked for when no keyring answers), never a file.

#include "core/ui/ufrmBase.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTabWidget;

namespace talvane {

class TdmOff;

// The status light: red while disconnected, yellow while connecting, green
// while connected; its hint follows the colour when the mouse passes over it.
class LuzConexao : public QWidget {
    Q_OBJECT
public:
    enum Estado { Vermelho, Amarelo, Verde };
    explicit LuzConexao(QWidget* parent = nullptr);
    void setEstado(Estado e);
    Estado estado() const { return estado_; }
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
private:
    Estado estado_ = Vermelho;
};

class TfrmConfigurarBancoOffline : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmConfigurarBancoOffline(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmConfigurarBancoOffline() override;

private:
    // Page 1.
    QComboBox* cmbMotor = nullptr;        // "SQLite" (a file) or "PostgreSQL"
    QLineEdit* edtNomeServidor = nullptr;
    QLineEdit* edtNomeBanco = nullptr;
    QComboBox* cmbTipoAut = nullptr;      // "SQL Server" (login and password), "Windows" (the system account)
    QLineEdit* edtLogin = nullptr;
    QLineEdit* edtSenha = nullptr;
    LuzConexao* shape = nullptr;
    QTabWidget* pgcPadrao = nullptr;
    // Page 2.
    QLabel* lblAcao = nullptr;
    QProgressBar* ProgressBar = nullptr;
    // Page 3.
    QListWidget* lstLista = nullptr;
    QListWidget* lstAtualizada = nullptr;
    QProgressBar* pgbCopia = nullptr;     // rows of the table being copied

    QAction* actNovoTxt = nullptr;
    QAction* actUsarTxt = nullptr;
    QAction* actTestarConexao = nullptr;
    QAction* actLimpar = nullptr;
    QAction* actCriarEsquema = nullptr;
    QAction* actAtualizar = nullptr;
    QAction* actResetarDataBase = nullptr;
    QAction* actFechar = nullptr;

public:
    static QString textoOcioso();

    bool ValidaCampos();
    void CarregaListaTabelas();
    void AtualizaAcaoConexao();
    bool ocupado() const { return ocupado_; }

    void actNovoTxtExecute();
    void actUsarTxtExecute();
    void actTestarConexaoExecute();
    void actLimparExecute();
    void actCriarEsquemaExecute();
    void actAtualizarExecute();
    void actResetarDataBaseExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    friend class Ocupado;
    void cmbTipoAutChange();
    void cmbMotorChange();
    void pgcPadraoChange(int index);
    void CriaTabelas(const QString& tabela, const QString& texto);
    void setOcupado(bool sim);
    bool sqlite() const;
    // The run's offline module (start-up's, kept by the session), or nullptr.
    TdmOff* off() const;
    QString caminhoBanco() const;

    bool ocupado_ = false;
    bool voltandoPagina_ = false;
};


} // namespace talvane
