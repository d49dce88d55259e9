/*
 * Drives the setup of a local database in three pages: connection settings, table creation and
 * data copy. The connection belongs to the TdmOff module, not to the window, and whether it is
 * open decides if pages 2 and 3 can be entered. The usual path is to fill or load the settings,
 * connect, create the tables, then copy them one by one from the left list to the right. Opening
 * and closing the window both drop the connection, so each visit starts at page 1 with a red
 * light. Long work runs under Ocupado, which blocks closing until it ends.
 */
#include "shell/ufrmConfigurarBancoOffline.h"

#include "core/ui/comando.h"
#include "core/data/arquivoprivado.h"
#include "core/data/connection.h"
#include "shell/offlineconfig.h"
#include "shell/offlinetables.h"
#include "core/settings.h"
#include "shell/udmOff.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"
#include "shell/mensagens.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace talvane {


using data::Engine;

namespace {

using shell::kAtencao;
// Serves as the engine's label in cmbMotor, as the text shown in the server field and as the
// server name that marks a SQLite settings file, so the three must stay the same string.
const QString kSQLite = QStringLiteral("SQLite");

void infoAtencao(const QString& texto) { ui::showInfo(texto, kAtencao); }

// Long work runs on the interface thread, so pending paints have to be let through by hand. Mouse
// and keyboard events are left in the queue, which keeps a click from starting a second command
// halfway through the first.
void repinta() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString pastaDesktop() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

} // namespace

// ---- status light -------------------------------------------------------------

LuzConexao::LuzConexao(QWidget* parent) : QWidget(parent) {
    // The light starts red, matching a connection that is not open yet.
    setObjectName(QStringLiteral("shape"));
    setFixedSize(18, 18);
    // Without tracking, Qt delivers mouse moves only while a button is held, and the hint set in
    // mouseMoveEvent would not follow a plain hover.
    setMouseTracking(true);
    setEstado(Vermelho);
}

// update() only queues the repaint. Code that blocks right after changing the colour must call
// repinta(), or the new colour appears only once the work is over.
void LuzConexao::setEstado(Estado e) {
    estado_ = e;
    update();
}

void LuzConexao::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = estado_ == Verde ? QColor(Qt::green) : estado_ == Amarelo ? QColor(Qt::yellow) : QColor(Qt::red);
    p.setBrush(cor);
    p.setPen(QPen(Qt::black, 1));
    // The circle is drawn one pixel inside the widget, 16 by 16 within 18 by 18, so that the
    // outline is not cut at the edges.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// The hint is worked out at hover time from the current state, so setEstado has no text to keep in
// step.
void LuzConexao::mouseMoveEvent(QMouseEvent*) {
    setToolTip(estado_ == Verde    ? QStringLiteral("Banco de Dados Conectado")
               : estado_ == Amarelo ? QStringLiteral("Banco de Dados Conectando")
                                    : QStringLiteral("Banco de Dados Desconectado"));
}

// ---- busy state -----------------------------------------------------------------

// While a creation or a copy runs the window repaints, so its actions, pages
// and close button are held back until the work ends.
class Ocupado {
public:
    // The destructor releases the window on every way out, an exception included. Uses must not be
    // nested: the inner one would release the window while the outer work is still running.
    explicit Ocupado(TfrmConfigurarBancoOffline* f) : f_(f) { f_->setOcupado(true); }
    ~Ocupado() { f_->setOcupado(false); }
private:
    TfrmConfigurarBancoOffline* f_;
};

// ---- window -----------------------------------------------------------------------

QString TfrmConfigurarBancoOffline::textoOcioso() { return QStringLiteral("Nenhuma ação em andamento. "); }

// Builds the actions first, then the three pages that show them, and connects the change handlers
// last, so that filling the combos and adding the tabs does not run handlers on a half-built
// window.
TfrmConfigurarBancoOffline::TfrmConfigurarBancoOffline(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmConfigurarBancoOffline"));
    setWindowTitle(QStringLiteral("Configurar Banco de Dados Offline "));
    // CustomizeWindowHint turns off the default title bar buttons, so only the ones listed here
    // appear. With the fixed size below, there is nothing to maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(565, 399);

    QObject* lista = new QObject(this);
    lista->setObjectName(QStringLiteral("ActionList1"));
    QStyle* st = style();
    actNovoTxt = ui::acaoNaJanela(this, "actNovoTxt", "Criar .t&xt", "Criar Novo Arquivo de Text (.txt)");
    actUsarTxt = ui::acaoNaJanela(this, "actUsarTxt", "&Usar .txt", "Usar Configurações de um Arquivo ");
    actTestarConexao = ui::acaoNaJanela(this, "actTestarConexao", "&Conectar", "Conectar ao Banco de Dados");
    actLimpar = ui::acaoNaJanela(this, "actLimpar", "&Limpar Campos", "Limpas os Campos");
    actCriarEsquema = ui::acaoNaJanela(this, "actCriarEsquema", "Criar &Tabelas", "");
    actAtualizar = ui::acaoNaJanela(this, "actAtualizar", "&Atualizar Dados",
                                    "Atualizar Todas as Tabelas do Banco de Dados");
    actResetarDataBase = ui::acaoNaJanela(this, "actResetarDataBase", "&Excluir Tabelas", "Excluir Todas as Tabelas");
    actFechar = ui::acaoNaJanela(this, "actFechar", "&Fechar", "");
    for (auto [a, icone] :
         {std::pair{actNovoTxt, QStyle::SP_FileIcon}, std::pair{actUsarTxt, QStyle::SP_DialogOpenButton},
          std::pair{actTestarConexao, QStyle::SP_DriveNetIcon}, std::pair{actLimpar, QStyle::SP_DialogResetButton},
          std::pair{actCriarEsquema, QStyle::SP_FileDialogNewFolder}, std::pair{actAtualizar, QStyle::SP_BrowserReload},
          std::pair{actResetarDataBase, QStyle::SP_TrashIcon}, std::pair{actFechar, QStyle::SP_DialogCloseButton}})
        a->setIcon(st->standardIcon(icone));
    // What writes: the settings file the projects program reads (created, 1),
    // the local database's tables (created, 1; deleted, 4) and the copy of the
    // company's data into it (5). Where the user may only consult, none runs.
    ui::setTag(actNovoTxt, access::Tag::Inclui);
    ui::setTag(actCriarEsquema, access::Tag::Inclui);
    ui::setTag(actAtualizar, access::Tag::Outra);
    ui::setTag(actResetarDataBase, access::Tag::ExcluiImportaExporta);
    ui::aoAcionar(actNovoTxt, [this] { actNovoTxtExecute(); });
    ui::aoAcionar(actUsarTxt, [this] { actUsarTxtExecute(); });
    ui::aoAcionar(actTestarConexao, [this] { actTestarConexaoExecute(); });
    ui::aoAcionar(actLimpar, [this] { actLimparExecute(); });
    ui::aoAcionar(actCriarEsquema, [this] { actCriarEsquemaExecute(); });
    ui::aoAcionar(actAtualizar, [this] { actAtualizarExecute(); });
    ui::aoAcionar(actResetarDataBase, [this] { actResetarDataBaseExecute(); });
    ui::aoAcionar(actFechar, [this] { close(); });

    auto* raiz = new QVBoxLayout(this);

    // Status strip.
    auto* status = new QHBoxLayout;
    status->addStretch();
    auto* lblStatus = new QLabel(QStringLiteral("Status Conexão:"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont negrito = lblStatus->font();
    negrito.setBold(true);
    lblStatus->setFont(negrito);
    lblStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(lblStatus);
    shape = new LuzConexao(this);
    status->addWidget(shape);
    raiz->addLayout(status);

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
    raiz->addWidget(pgcPadrao, 1);
    {   // The three page titles fit the window's width side by side.
        QFont f = pgcPadrao->tabBar()->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        pgcPadrao->tabBar()->setFont(f);
    }
    // Builds a page's command row: the given actions on the left, a stretch, then the optional
    // `direita` at the right edge, with nullptr for none. Button names come from the action's name
    // with its first three letters replaced, so actNovoTxt gives btnNovoTxt. The returned layout
    // has no parent until the caller adds it to the page's layout.
    auto barra = [](QWidget* pagina, const QList<QAction*>& acoes, QAction* direita) {
        auto* l = new QHBoxLayout;
        for (QAction* a : acoes) {
            auto* b = ui::actionButton(a, QStringLiteral("btn") + a->objectName().mid(3), pagina);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            l->addWidget(b);
        }
        l->addStretch();
        if (direita) {
            auto* b = ui::actionButton(direita, QStringLiteral("btn") + direita->objectName().mid(3), pagina);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            l->addWidget(b);
        }
        return l;
    };

    // Page 1: connection settings.
    auto* tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("tab1"));
    auto* l1 = new QVBoxLayout(tab1);
    l1->addLayout(barra(tab1, {actNovoTxt, actUsarTxt, actTestarConexao}, actLimpar));
    auto* form = new QFormLayout;
    cmbMotor = new QComboBox(tab1);
    cmbMotor->setObjectName(QStringLiteral("cmbMotor"));
    // The order matters: sqlite() tests for index 0, and loading a settings file selects 0 or 1
    // directly.
    cmbMotor->addItems({kSQLite, QStringLiteral("PostgreSQL")});
    edtNomeServidor = new QLineEdit(tab1);
    edtNomeServidor->setObjectName(QStringLiteral("edtNomeServidor"));
    edtNomeBanco = new QLineEdit(tab1);
    edtNomeBanco->setObjectName(QStringLiteral("edtNomeBanco"));
    edtNomeBanco->setToolTip(QStringLiteral("SQLite: o arquivo do banco (um nome simples fica na pasta de dados do usuário)."));
    cmbTipoAut = new QComboBox(tab1);
    cmbTipoAut->setObjectName(QStringLiteral("cmbTipoAut"));
    // Index 0 signs in with login and password, index 1 with the system account. The index itself
    // is written to the settings file as tipoAut, so reordering these items would change the
    // meaning of files already saved.
    cmbTipoAut->addItems({QStringLiteral("SQL Server"), QStringLiteral("Windows")});
    edtLogin = new QLineEdit(tab1);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtSenha = new QLineEdit(tab1);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Banco de dados local:"), cmbMotor);
    form->addRow(QStringLiteral("Nome do Servidor:"), edtNomeServidor);
    form->addRow(QStringLiteral("Nome do Banco de dados:"), edtNomeBanco);
    form->addRow(QStringLiteral("Tipo de Autenticação:"), cmbTipoAut);
    form->addRow(QStringLiteral("Login:"), edtLogin);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    l1->addLayout(form);
    l1->addStretch();
    QWidget::setTabOrder(cmbMotor, edtNomeServidor);
    QWidget::setTabOrder(edtNomeServidor, edtNomeBanco);
    QWidget::setTabOrder(edtNomeBanco, cmbTipoAut);
    QWidget::setTabOrder(cmbTipoAut, edtLogin);
    QWidget::setTabOrder(edtLogin, edtSenha);
    pgcPadrao->addTab(tab1, QStringLiteral("1 - Criando arquivo de configuração"));

    // Page 2: tables.
    auto* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("tab2"));
    auto* l2 = new QVBoxLayout(tab2);
    l2->addLayout(barra(tab2, {actCriarEsquema}, nullptr));
    auto* figura = new QLabel(tab2);
    figura->setObjectName(QStringLiteral("imgBanco"));
    figura->setPixmap(st->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    figura->setAlignment(Qt::AlignCenter);
    l2->addWidget(figura);
    lblAcao = new QLabel(textoOcioso(), tab2);
    lblAcao->setObjectName(QStringLiteral("lblAcao"));
    QFont grande = lblAcao->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblAcao->setFont(grande);
    lblAcao->setAlignment(Qt::AlignCenter);
    lblAcao->setWordWrap(true);
    l2->addWidget(lblAcao, 1);
    ProgressBar = new QProgressBar(tab2);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // CriaTabelas advances this bar in steps of 1 over a range of 100, with its three calls
    // sharing the range at about a third each.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    l2->addWidget(ProgressBar);
    auto* escala = new QHBoxLayout;
    escala->addWidget(new QLabel(QStringLiteral("0 %"), tab2));
    escala->addStretch();
    escala->addWidget(new QLabel(QStringLiteral("100 %"), tab2));
    l2->addLayout(escala);
    pgcPadrao->addTab(tab2, QStringLiteral("2 - Criando Tabelas"));

    // Page 3: data.
    auto* tab3 = new QWidget;
    tab3->setObjectName(QStringLiteral("tab3"));
    auto* l3 = new QVBoxLayout(tab3);
    l3->addLayout(barra(tab3, {actAtualizar}, nullptr));
    auto* listas = new QHBoxLayout;
    // Takes the list pointer by reference so that the same code fills lstLista and lstAtualizada.
    // It captures the constructor's locals by reference, so it must not outlive the constructor.
    auto coluna = [&](const QString& rotulo, QListWidget*& lst, const char* nome) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(rotulo, tab3));
        lst = new QListWidget(tab3);
        lst->setObjectName(QString::fromLatin1(nome));
        v->addWidget(lst);
        listas->addLayout(v);
    };
    coluna(QStringLiteral("Tabela a serem atualizadas:"), lstLista, "lstLista");
    coluna(QStringLiteral("Tabelas atualizadas:"), lstAtualizada, "lstAtualizada");
    l3->addLayout(listas, 1);
    pgbCopia = new QProgressBar(tab3);
    pgbCopia->setObjectName(QStringLiteral("pgbCopia"));
    pgbCopia->setRange(0, 100);
    pgbCopia->setValue(0);
    l3->addWidget(pgbCopia);
    pgcPadrao->addTab(tab3, QStringLiteral("3 - Inserindo/Atualizando Dados"));

    // Bottom strip.
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    auto* btnFechar = new QPushButton(actFechar->icon(), actFechar->text(), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false},
                 [this] { actFechar->trigger(); });
    // This is a plain push button, not bound to the action, so its enabled state is copied by
    // hand. That is how setOcupado, which touches only actions, also holds back this button.
    connect(actFechar, &QAction::changed, btnFechar, [btnFechar, this] { btnFechar->setEnabled(actFechar->isEnabled()); });
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);

    ui::aoMudarIndice(cmbTipoAut, [this] { cmbTipoAutChange(); });
    ui::aoMudarIndice(cmbMotor, [this] { cmbMotorChange(); });
    ui::aoMudarAba(pgcPadrao, [this](int i) { pgcPadraoChange(i); });
    // The combos were filled before their handlers were connected, so the dependent fields are
    // brought into line here. Index 0 being SQLite, the window opens with the server field fixed
    // and the system account selected.
    cmbMotorChange();
    cmbTipoAutChange();
    AtualizaAcaoConexao();

    // The fixed size set above makes rect() final here, before the window is first shown.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmConfigurarBancoOffline::~TfrmConfigurarBancoOffline() {
}

bool TfrmConfigurarBancoOffline::sqlite() const { return cmbMotor->currentIndex() == 0; }

// The module is looked up in the session at each use instead of being kept. The result can be
// null, and the callers test for it before they touch the connection.
TdmOff* TfrmConfigurarBancoOffline::off() const { return sessao_.modulos.modulo<TdmOff>(); }

// A plain name is a file in the user's data folder; a path is used as given.
QString TfrmConfigurarBancoOffline::caminhoBanco() const {
    const QString nome = edtNomeBanco->text().trimmed();
    if (nome.contains(QLatin1Char('/'))) return QDir::cleanPath(QDir::home().absoluteFilePath(nome));
    data::criaPastaPrivada(AppSettings::dataDir());
    return AppSettings::dataDir() + QLatin1Char('/') + nome;
}

// Turns the window's commands, page tabs and engine choice off for a long task and back on
// afterwards. ocupado_ is what closeEvent and reject consult, because a close request can still
// arrive while repinta() processes events.
void TfrmConfigurarBancoOffline::setOcupado(bool sim) {
    ocupado_ = sim;
    // Works on the actions attached to the window, so a new command must be added to it to be held
    // back as well.
    for (QAction* a : actions()) a->setEnabled(!sim);
    pgcPadrao->tabBar()->setEnabled(!sim);
    cmbMotor->setEnabled(!sim);
    // The engine rules are applied again on release, so that with SQLite the server and
    // authentication fields stay locked.
    if (!sim) cmbMotorChange();
}

void TfrmConfigurarBancoOffline::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not drop a connection the user has just made.
    if (e->spontaneous()) return;
    // The module can outlive the window, so a connection left open elsewhere is closed first. The
    // light, the Conectar caption and the page are then reset to match.
    if (TdmOff* m = off()) m->sqlConOffline->forceClose();
    shape->setEstado(LuzConexao::Vermelho);
    AtualizaAcaoConexao();
    // The flag makes pgcPadraoChange return at once for a page change made by the code itself.
    voltandoPagina_ = true;
    pgcPadrao->setCurrentIndex(0);
    voltandoPagina_ = false;
}

// Ignoring the event keeps the window alive while a copy or creation is still using its widgets.
// Once idle, the local connection is dropped before the dialog closes.
void TfrmConfigurarBancoOffline::closeEvent(QCloseEvent* e) {
    if (ocupado_) { e->ignore(); return; }
    if (TdmOff* m = off()) m->sqlConOffline->forceClose();
    QDialog::closeEvent(e);
}

// Esc reaches a dialog through reject() without a close event, so the busy test and the
// disconnection are needed here as well.
void TfrmConfigurarBancoOffline::reject() {
    if (ocupado_) return;
    if (TdmOff* m = off()) m->sqlConOffline->forceClose();
    QDialog::reject();
}

// Lets the user reach pages 2 and 3 only with an open connection. By the time this runs the tab
// has already changed, so a refusal moves it back to page 1 first and then gives the reason, under
// the flag that silences the nested call.
void TfrmConfigurarBancoOffline::pgcPadraoChange(int index) {
    if (voltandoPagina_) return;
    if (index != 0 && !(off() && off()->sqlConOffline->isOpen())) {
        voltandoPagina_ = true;
        pgcPadrao->setCurrentIndex(0);
        voltandoPagina_ = false;
        infoAtencao(QStringLiteral("Necessário conectar-se ao banco de dados."));
        return;
    }
    // The table lists are refilled on each entry to page 3, so a new visit starts with every table
    // waiting.
    if (index == 2) CarregaListaTabelas();
}

// Keeps login and password usable only for authentication index 0. Switching to the system account
// also empties both, so no hidden login or password reaches the connection, a file or the keyring.
void TfrmConfigurarBancoOffline::cmbTipoAutChange() {
    const bool login = cmbTipoAut->currentIndex() == 0;
    edtLogin->setEnabled(login);
    edtSenha->setEnabled(login);
    if (!login) {
        edtLogin->clear();
        edtSenha->clear();
    }
}

// A SQLite file has no server and no login: the server name reads "SQLite"
// (which is also how a settings file names it) and the system account is used.
void TfrmConfigurarBancoOffline::cmbMotorChange() {
    if (sqlite()) {
        edtNomeServidor->setText(kSQLite);
        edtNomeServidor->setEnabled(false);
        // Index 1 is the system account. It is set before the combo is disabled, so the validation
        // and connection code can read the index without asking which engine is chosen.
        cmbTipoAut->setCurrentIndex(1);
        cmbTipoAut->setEnabled(false);
    } else {
        // Clears only the name put there for SQLite; a server typed by the user survives the
        // switch.
        if (edtNomeServidor->text() == kSQLite) edtNomeServidor->clear();
        edtNomeServidor->setEnabled(true);
        cmbTipoAut->setEnabled(true);
    }
    // Called directly because setCurrentIndex signals nothing when the index is already the wanted
    // one, and the login fields must still be brought into line.
    cmbTipoAutChange();
}

// The caption and both hints follow the connection's real state, so this has to be called after
// every attempt to open or close it. The light is set separately by the callers.
void TfrmConfigurarBancoOffline::AtualizaAcaoConexao() {
    const bool aberta = off() && off()->sqlConOffline->isOpen();
    actTestarConexao->setText(aberta ? QStringLiteral("Des&conectar") : QStringLiteral("&Conectar"));
    const QString dica = aberta ? QStringLiteral("Desconectar Banco de Dados") : QStringLiteral("Conectar ao Banco de Dados");
    actTestarConexao->setToolTip(dica);
    actTestarConexao->setStatusTip(dica);
}

// Checks the fields in table order, empty ones before accented ones, and stops at the first
// failure, showing its message and moving the focus to its field. Login and password count only
// for authentication index 0, so with SQLite just the file name is left for the user to get right.
bool TfrmConfigurarBancoOffline::ValidaCampos() {
    const bool login = cmbTipoAut->currentIndex() == 0;
    struct Teste { bool falha; const char* msg; QWidget* campo; };
    const Teste testes[] = {
        {edtNomeServidor->text().trimmed().isEmpty(), "Necessário preencher o nome do servidor.", edtNomeServidor},
        {edtNomeBanco->text().trimmed().isEmpty(), "Necessário preencher o nome do banco de dados.", edtNomeBanco},
        {login && edtLogin->text().trimmed().isEmpty(), "Necessário preencher o login do servidor.", edtLogin},
        {login && edtSenha->text().trimmed().isEmpty(), "Necessário preencher o senha do servidor.", edtSenha},
        {PossuiAcento(edtNomeServidor->text()), "O nome do servidor não pode ter acento.", edtNomeServidor},
        {PossuiAcento(edtNomeBanco->text()), "O nome do banco de dados não pode ter acento.", edtNomeBanco},
        {login && PossuiAcento(edtLogin->text()), "O login não pode ter acento.", edtLogin},
        {login && PossuiAcento(edtSenha->text()), "A senha não pode ter acento.", edtSenha},
    };
    for (const Teste& t : testes) {
        if (!t.falha) continue;
        // The messages are UTF-8 literals with accented letters, so they need fromUtf8 to come out
        // right.
        infoAtencao(QString::fromUtf8(t.msg));
        t.campo->setFocus();
        return false;
    }
    return true;
}

// Saves the typed settings to a file without needing a connection. The password is left out of the
// file and goes to the keyring instead.
void TfrmConfigurarBancoOffline::actNovoTxtExecute() {
    ui::WaitCursor ampulheta;
    {
        if (!ValidaCampos()) return;
        // A name typed without an extension gets ".txt" from the dialog, which
        // asks about replacing the file of that name.
        const QString destino = ui::messages().saveFileNameWithSuffix(
            QStringLiteral("Salve este arquivo na pasta de instalçao do SOLIV - Módulo Projetos"),
            QStringLiteral("Text file (*.txt)"), pastaDesktop() + QStringLiteral("/config.txt"), QStringLiteral("txt"));
        if (destino.isEmpty()) return;
        offline::ConfigOffline c;
        c.empresaId = sessao_.EmpresaID;
        // Stored as the text "0" or "1", the same values that actUsarTxtExecute compares when it
        // loads the file.
        c.tipoAut = QString::number(cmbTipoAut->currentIndex());
        c.banco = edtNomeBanco->text();
        c.servidor = edtNomeServidor->text();
        c.login = edtLogin->text();
        offline::gravaConfig(destino, c);
        // The keyring entry is filed under the server, database and login exactly as written to
        // the file, untrimmed, so that loading the file later finds it again. The system account
        // has no password to keep.
        if (c.tipoAut == QLatin1String("0"))
            offline::guardaSenhaOffline(c.servidor, c.banco, c.login, edtSenha->text());
        infoAtencao(QStringLiteral("Arquivo criado com sucesso!"));
    }
}

// Loads a settings file into the fields without connecting. An unreadable or altered file is
// refused before any field changes.
void TfrmConfigurarBancoOffline::actUsarTxtExecute() {
    ui::WaitCursor ampulheta;
    {
        const QString arquivo = ui::messages().openFileName(QStringLiteral("Selecione um arquivo de Configuração"),
                                                            QStringLiteral("Text file (*.txt)"), pastaDesktop());
        if (arquivo.isEmpty()) return;
        offline::ConfigOffline c;
        switch (offline::leConfig(arquivo, &c)) {
        case offline::LeituraConfig::LinhasInvalidas:
            infoAtencao(QStringLiteral("Impossível utilizar arquivo!\n\nSelecione um arquivo de configuração válido."));
            return;
        case offline::LeituraConfig::Alterado:
            infoAtencao(QStringLiteral("Impossível utilizar arquivo!\n\nO arquivo de configuração foi alterado e está corrompido."));
            return;
        case offline::LeituraConfig::Ok: break;
        }
        // The engine comes first because changing it rewrites the server and authentication
        // fields. Set later, it would undo values already loaded. The comparison ignores case, so
        // a server written "sqlite" also selects index 0.
        cmbMotor->setCurrentIndex(c.servidor.compare(kSQLite, Qt::CaseInsensitive) == 0 ? 0 : 1);
        // A "0" is ignored for SQLite, which has no login; any value other than "0" and "1" leaves
        // the authentication as it is.
        if (c.tipoAut == QLatin1String("1")) cmbTipoAut->setCurrentIndex(1);
        else if (c.tipoAut == QLatin1String("0") && !sqlite()) cmbTipoAut->setCurrentIndex(0);
        // Enables or empties the login fields before they are filled below; run afterwards, it
        // could wipe what was just loaded.
        cmbTipoAutChange();
        edtNomeBanco->setText(c.banco);
        if (!sqlite()) edtNomeServidor->setText(c.servidor);
        if (cmbTipoAut->currentIndex() == 0) {
            edtLogin->setText(c.login);
            // The file holds no password; the keyring may.
            edtSenha->setText(offline::senhaOfflineGuardada(c.servidor, c.banco, c.login));
        }
    }
}

// One command for both directions: it closes the connection if it is open, and otherwise validates
// the fields and connects. The light goes yellow during the attempt and ends green on success or
// red on refusal.
void TfrmConfigurarBancoOffline::actTestarConexaoExecute() {
    TdmOff* const modulo = off();
    if (!modulo) return;
    // The password of a server login is the one typed, or the one the keyring
    // keeps; where no keyring answers it is asked for now. It is never read
    // from nor written to a file.
    if (!modulo->sqlConOffline->isOpen() && !sqlite() && cmbTipoAut->currentIndex() == 0 && edtSenha->text().isEmpty() &&
        !edtNomeServidor->text().trimmed().isEmpty() && !edtNomeBanco->text().trimmed().isEmpty() &&
        !edtLogin->text().trimmed().isEmpty()) {
        QString senha = offline::senhaOfflineGuardada(edtNomeServidor->text(), edtNomeBanco->text(), edtLogin->text());
        // Cancelling the question leaves the fields, the light and the connection untouched.
        if (senha.isEmpty() &&
            !ui::messages().inputText(kAtencao,
                                      QStringLiteral("Senha do login \"%1\" no servidor %2:")
                                          .arg(edtLogin->text().trimmed(), edtNomeServidor->text().trimmed()),
                                      &senha, true))
            return;
        // Placed in the field because ValidaCampos, the connection settings and the keyring save
        // all read it from there.
        edtSenha->setText(senha);
    }
    // Set only after the password question, so the user does not type under a wait cursor.
    ui::WaitCursor ampulheta;
    data::SqlConnection& local = *modulo->sqlConOffline;
    if (local.isOpen()) {
        local.forceClose();
        shape->setEstado(LuzConexao::Vermelho);
        AtualizaAcaoConexao();
        return;
    }
    if (!ValidaCampos()) return;
    local.forceClose();
    shape->setEstado(LuzConexao::Amarelo);
    // The connection attempt blocks this thread, so the yellow light has to be painted before it
    // starts.
    repinta();
    data::ConnectionSettings s(sqlite() ? Engine::SQLite : Engine::PostgreSQL);
    if (sqlite()) {
        s.database = caminhoBanco();
    } else {
        s.database = edtNomeBanco->text().trimmed();
        s.host = edtNomeServidor->text().trimmed();
        // A port may follow the host: "db:5433" has its last colon at 2, giving host "db" and port
        // 5433. Without a colon the index is -1 and the port keeps its default. A host starting
        // with "/" is a PostgreSQL socket folder and is left whole.
        const int doisPontos = int(s.host.lastIndexOf(QLatin1Char(':')));
        if (doisPontos > 0 && !s.host.startsWith(QLatin1Char('/'))) {
            s.port = s.host.mid(doisPontos + 1).toInt();
            s.host = s.host.left(doisPontos);
        }
        // With the system account, user and password stay unset.
        if (cmbTipoAut->currentIndex() == 0) {
            s.user = edtLogin->text().trimmed();
            s.password = edtSenha->text();
        }
        // Makes the PostgreSQL client give up after five seconds, so a server that does not answer
        // cannot freeze the window for long.
        s.options = QStringLiteral("connect_timeout=5");
    }
    local.setSettings(s);
    // The result holds the text of the refusal, or nothing when the connection succeeded.
    if (const std::optional<QString> recusa = offline::conectaDestino(sessao_, local)) {
        shape->setEstado(LuzConexao::Vermelho);
        infoAtencao(*recusa);
        repinta();
        return;
    }
    AtualizaAcaoConexao();
    // Reached only after a successful connection, so a password typed wrongly does not replace the
    // one in the keyring.
    if (cmbTipoAut->currentIndex() == 0)
        offline::guardaSenhaOffline(edtNomeServidor->text(), edtNomeBanco->text(), edtLogin->text(), edtSenha->text());
    infoAtencao(QStringLiteral("Conexão realizada com sucesso!"));
    // The module's two helper datasets are pointed at the local connection now that it is open.
    modulo->sdsTempTest.setConnection(&local);
    modulo->sdsTempTest2.setConnection(&local);
    shape->setEstado(LuzConexao::Verde);
}

// For SQLite the server name and authentication are fixed by the engine, so they are kept and the
// focus goes to the file name instead.
void TfrmConfigurarBancoOffline::actLimparExecute() {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja limpar os campos?"))) return;
    if (!sqlite()) edtNomeServidor->clear();
    edtNomeBanco->clear();
    edtLogin->clear();
    edtSenha->clear();
    if (!sqlite()) cmbTipoAut->setCurrentIndex(0);
    cmbTipoAutChange();
    (sqlite() ? edtNomeBanco : edtNomeServidor)->setFocus();
}

// Runs the creation scripts of one script table in the order they are returned. It opens no
// transaction of its own: the caller's covers all three calls.
void TfrmConfigurarBancoOffline::CriaTabelas(const QString& tabela, const QString& texto) {
    lblAcao->setText(texto);
    repinta();
    const QStringList scripts = offline::scriptsDeCriacao(sessao_, tabela);
    // The bar moves one point every `passo` scripts, aiming at about 33 points per call: 200
    // scripts give 6, hence 33 moves. Below 34 scripts it is 0, the counter never equals it and
    // the bar stays still.
    const int passo = int(scripts.size() / 33.33);
    int contador = 0;
    for (const QString& script : scripts) {
        if (++contador == passo) {
            // The cap matters because rounding down can give more than 33 moves: 66 scripts give a
            // step of 1 and so 66 moves.
            ProgressBar->setValue(qMin(ProgressBar->maximum(), ProgressBar->value() + 1));
            repinta();
            contador = 0;
        }
        offline::executaScript(*off()->sqlConOffline, script);
    }
}

// Creates the whole local schema, only in an open and empty database. The question comes before
// Ocupado, so declining it leaves the window untouched.
void TfrmConfigurarBancoOffline::actCriarEsquemaExecute() {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja criar as tabelas no banco de dados?"))) return;
    Ocupado ocupado(this);
    // The progress back at rest after the work, a failed one too.
    const auto repouso = qScopeGuard([this] {
        ProgressBar->setValue(0);
        lblAcao->setText(textoOcioso());
    });
    ui::WaitCursor ampulheta;
    {
        TdmOff* const modulo = off();
        // The tests run left to right, so the internet check is made only when the local database
        // is open. Any failure leads back to page 1, where the user can connect again.
        if (!modulo || !modulo->sqlConOffline->isOpen() || !VerificaConexaoInternet(objectName())) {
            voltandoPagina_ = true;
            pgcPadrao->setCurrentIndex(0);
            voltandoPagina_ = false;
            infoAtencao(QStringLiteral("Banco de dados não conectado."));
        } else if (offline::contaTabelasLocais(*modulo->sqlConOffline) > 0) {
            infoAtencao(QStringLiteral("Impossível criar tabelas, pois o banco de dados selecionado já possui tabelas criadas.\n\n"
                                "Caso deseje recriar as tabelas será necessário resetar as mesmas antes."));
        } else {
            // All three script tables in one transaction: a failing script
            // leaves the local database as it was.
            data::Transaction tx(*modulo->sqlConOffline);
            CriaTabelas(QStringLiteral("BancoDadosOutro"), QStringLiteral("Criando Tabelas Para Trabalhar Offline"));
            CriaTabelas(QStringLiteral("BancoDadosProjetos"), QStringLiteral("Criando Tabelas Locais de Projetos"));
            // Relationships come last, since they link tables that the first two calls create.
            CriaTabelas(QStringLiteral("BancoDadosRelacionamento"), QStringLiteral("Criando Relacionamento Entre as Tabelas"));
            // The success message follows the commit, so it is not shown for work that could still
            // be rolled back.
            tx.commit();
            infoAtencao(QStringLiteral("Tabelas Criadas com Sucesso!"));
        }
    }
}

// Puts every table back in the waiting list. The order of tabelasOffline() is also the copy order,
// because the copy takes the first item each time.
void TfrmConfigurarBancoOffline::CarregaListaTabelas() {
    lstLista->clear();
    lstAtualizada->clear();
    for (const auto& t : offline::tabelasOffline()) lstLista->addItem(t.tabela);
}

// Copies the tables one at a time, using the two lists as its queue and its record of progress. It
// stops at the first table that fails.
void TfrmConfigurarBancoOffline::actAtualizarExecute() {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja atualizar todos os dados?"))) return;
    Ocupado ocupado(this);
    // The copy's progress let go and the lists shown anew after the work, a
    // failed one too.
    const auto repouso = qScopeGuard([this] {
        if (TdmOff* m = off()) {
            // Both callbacks are cleared because the module may outlive this window, and the
            // progress one captures it.
            m->progressoCopia = nullptr;
            m->aoRecusar = nullptr;
        }
        pgbCopia->setValue(0);
        CarregaListaTabelas();
    });
    ui::WaitCursor ampulheta;
    TdmOff* const modulo = off();
    if (modulo) {
        modulo->progressoCopia = [this](int feitas, int total) {
            // Integer percentage: 30 of 120 rows gives 25. A total of zero shows 0 instead of
            // dividing by it.
            pgbCopia->setValue(total > 0 ? feitas * 100 / total : 0);
            repinta();
        };
        modulo->aoRecusar = [](const data::Recusa& r) { ui::mostraRecusa(r, nullptr); };
    }
    if (!VerificaConexaoInternet(objectName())) return;
    // Each successful pass takes out the first item, so the loop ends when the list is empty; a
    // failed one leaves through the return below.
    while (lstLista->count() > 0) {
        pgbCopia->setValue(0);
        if (!modulo->AtualizaTabela(lstLista->item(0)->text())) {
            // The copier has said which table is missing; the copy itself ends
            // with the error box like any other failure.
            ui::showError(QStringLiteral("A atualização dos dados foi interrompida."));
            return;
        }
        // takeItem hands over ownership of the item and addItem passes it to the other list, so
        // nothing is copied or leaked. The move happens only after the table's copy has succeeded.
        lstAtualizada->addItem(lstLista->takeItem(0));
        repinta();
    }
    infoAtencao(QStringLiteral("Tabelas atualizadas com sucesso!"));
}

void TfrmConfigurarBancoOffline::actResetarDataBaseExecute() {
    ui::confirmaExclusao(QStringLiteral("todas as tabelas e os dados"));
}

} // namespace talvane
