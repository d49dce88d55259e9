/*
 * Draws the installation wizard as a dialog of five stacked pages and runs the steps behind its
 * buttons. The constructor builds the pages, showEvent() puts the wizard on the first one, and
 * from there the button handlers move it with vaiPara(), which also marks the step in the left
 * column. The database and copying work is done by functions called from here; the handlers show a
 * returned failure text and decide whether the wizard goes on. Cancelling, Escape and the close
 * box meet in cancelar(), and fechando_ tells reject() and closeEvent() that the decision to close
 * has been taken.
 */
#include "install/ufrmInstalador.h"

#include "install/AssinaturaAtualizacao.h"

#include "core/settings.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

// Kept at global scope because Q_INIT_RESOURCE declares an external function and does not work
// inside a namespace.
static void carregaRecursosInstalador() { Q_INIT_RESOURCE(install); }

namespace talvane::install {

namespace {

// Indexed by page number, so the order must be that of the pages. The null entry is the product
// page, whose name comes from kProduto; nomePasso() must test for it before reading the array.
const char* const kNomesPassos[5] = {"Bem-Vindo", "Contrato de licença", "Banco de Dados", nullptr, "Finalizando"};

QString nomePasso(int i) { return i == TfrmInstalador::Produto ? kProduto : QString::fromUtf8(kNomesPassos[i]); }

// The label belongs to `pai`, which deletes it. The size is relative to the inherited font: 10
// points become 13.
QLabel* titulo(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QLabel* texto(QWidget* pai, const QString& t) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    return l;
}

// The object name is what findChild() and style sheets go by, so each button gets one here.
QPushButton* botao(QWidget* pai, const QString& t, const QString& nome) {
    auto* b = new QPushButton(t, pai);
    b->setObjectName(nome);
    return b;
}

// Registers the resources before opening the file, since a path under ":/" cannot be found until
// then. Returns an empty text when the file does not open.
QString textoLicenca() {
    carregaRecursosInstalador();
    QFile f(QStringLiteral(":/install/LICENCA.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Builds every page at once, hidden parts included, so the handlers can use the widgets of a page
// that has not been reached yet. `config` is moved into config_, and the body must read only
// config_ from then on.
TfrmInstalador::TfrmInstalador(ConfigInstalador config, QWidget* parent)
    : QDialog(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("frmInstalador"));
    setWindowTitle(QStringLiteral("Instalador do ") + kProduto);
    // An empty source folder means the folder of the running installer. Both the default
    // destination and the copying start from this value.
    origem_ = config_.pastaOrigem.isEmpty() ? QCoreApplication::applicationDirPath() : config_.pastaOrigem;

    // The column of step panels.
    auto* coluna = new QFrame(this);
    coluna->setObjectName(QStringLiteral("pnlPassos"));
    coluna->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its own background by default; without this the dark Window
    // colour set below could be missing behind the white labels, which inherit the palette.
    coluna->setAutoFillBackground(true);
    QPalette pc = coluna->palette();
    pc.setColor(QPalette::Window, QColor(64, 78, 96));
    pc.setColor(QPalette::WindowText, Qt::white);
    coluna->setPalette(pc);
    coluna->setFixedWidth(190);
    auto* lc = new QVBoxLayout(coluna);
    lc->setContentsMargins(12, 18, 12, 18);
    lc->setSpacing(14);
    for (int i = 0; i < 5; ++i) {
        lblPasso[i] = new QLabel(nomePasso(i), coluna);
        // Object names count from 1 while the array counts from 0: lblPasso[0] is "lblPasso1".
        lblPasso[i]->setObjectName(QStringLiteral("lblPasso%1").arg(i + 1));
        lc->addWidget(lblPasso[i]);
    }
    lc->addStretch();

    pgcInstalador = new QStackedWidget(this);
    pgcInstalador->setObjectName(QStringLiteral("pgcInstalador"));
    // Adds a page to the stack and returns it with its layout. The page's index is the number of
    // earlier calls, so the blocks below must stay in the order of the page constants that
    // vaiPara() receives.
    auto novaPagina = [this](const QString& nome) {
        auto* p = new QWidget(pgcInstalador);
        p->setObjectName(nome);
        pgcInstalador->addWidget(p);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(20, 18, 20, 14);
        return std::make_pair(p, l);
    };
    // Closes a page with its button row: the stretch pushes the row to the bottom, the given
    // buttons come right-aligned and Cancelar last. It also fills btnCancelar[pagina], which
    // cancelar() reads for the page in view, so a page without this call must fill the entry
    // itself.
    auto rodape = [this](QWidget* p, QVBoxLayout* l, int pagina, std::initializer_list<QPushButton*> botoes) {
        btnCancelar[pagina] = botao(p, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar%1").arg(pagina + 1));
        ui::aoClicar(btnCancelar[pagina], ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false},
                     [this] { cancelar(); });
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        for (QPushButton* b : botoes) linha->addWidget(b);
        linha->addWidget(btnCancelar[pagina]);
        l->addStretch();
        l->addLayout(linha);
    };

    // 1. Welcome.
    {
        auto [p, l] = novaPagina(QStringLiteral("tabBemVindo"));
        l->addWidget(titulo(p, QStringLiteral("Bem-vindo ao assistente de instalação")));
        l->addSpacing(10);
        l->addWidget(texto(p, QStringLiteral("Este assistente prepara este computador para usar o %1: cria ou atualiza o "
                                             "banco de dados central e testa a conexão com ele, copia os programas para a "
                                             "pasta do sistema e cria o atalho na área de trabalho e no menu de "
                                             "aplicativos.")
                                  .arg(kProduto)));
        // A build that trusts the test key of the updates says so before anything is installed.
        lblChaveTeste = texto(p, assinatura::avisoChaveDeTeste());
        lblChaveTeste->setObjectName(QStringLiteral("lblChaveTeste"));
        // Shown literally: with plain text Qt does not try to read markup in the notice.
        lblChaveTeste->setTextFormat(Qt::PlainText);
        lblChaveTeste->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
        lblChaveTeste->setVisible(assinatura::chaveEmbutidaDeTeste());
        l->addSpacing(10);
        l->addWidget(lblChaveTeste);
        l->addSpacing(10);
        l->addWidget(texto(p, QStringLiteral("Para continuar, clique em Avançar.")));
        btnAvancarBemVindo = botao(p, QStringLiteral("Avançar >"), QStringLiteral("btnAvancarBemVindo"));
        ui::aoClicar(btnAvancarBemVindo, access::Tag::Nenhuma, [this] { vaiPara(Contrato); });
        rodape(p, l, BemVindo, {btnAvancarBemVindo});
    }
    // 2. Licence agreement.
    {
        auto [p, l] = novaPagina(QStringLiteral("tabContrato"));
        l->addWidget(titulo(p, QStringLiteral("Contrato de licença")));
        l->addWidget(texto(p, QStringLiteral("Leia o contrato de licença de uso abaixo.")));
        auto* contrato = new QPlainTextEdit(p);
        contrato->setObjectName(QStringLiteral("memContrato"));
        contrato->setReadOnly(true);
        contrato->setPlainText(textoLicenca());
        // The stretch factor gives the licence text the spare height of the page.
        l->addWidget(contrato, 1);
        chkAceito = new QCheckBox(QStringLiteral("Aceito os termos do contrato de licença"), p);
        chkAceito->setObjectName(QStringLiteral("chkAceito"));
        l->addWidget(chkAceito);
        btnAvancarContrato = botao(p, QStringLiteral("Avançar >"), QStringLiteral("btnAvancarContrato"));
        // Starts disabled and follows the check box in both directions, so unticking it blocks the
        // way again. The handler tests the box once more before moving on.
        btnAvancarContrato->setEnabled(false);
        connect(chkAceito, &QCheckBox::toggled, btnAvancarContrato, &QPushButton::setEnabled);
        ui::aoClicar(btnAvancarContrato, access::Tag::Nenhuma, [this] {
            if (chkAceito->isChecked()) vaiPara(BancoDados);
        });
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(btnAvancarContrato);
        // This page builds its row without rodape(), so it sets its own entry of btnCancelar;
        // cancelar() would otherwise use an unset pointer here. The name keeps to the numbering of
        // rodape(), page index plus one.
        btnCancelar[Contrato] = botao(p, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar2"));
        ui::aoClicar(btnCancelar[Contrato], ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false},
                     [this] { cancelar(); });
        linha->addWidget(btnCancelar[Contrato]);
        l->addLayout(linha);
    }
    // 3. Database.
    {
        auto [p, l] = novaPagina(QStringLiteral("tabBanco"));
        l->addWidget(titulo(p, QStringLiteral("Instalação do banco de dados")));
        l->addSpacing(8);
        l->addWidget(texto(p, QStringLiteral("O banco de dados central do %1 será criado, ou atualizado se já existir, "
                                             "com as configurações deste computador. Não é preciso instalar outro programa "
                                             "de acesso ao banco de dados.")
                                  .arg(kProduto)));
        l->addWidget(texto(p, QStringLiteral("Siga os passos: clique em Instalar e, ao terminar, em Próximo > para testar "
                                             "a conexão.")));
        // Empty until vaiPara() reaches this page and looks the label up by its object name.
        // Renaming it here without changing the search there would make findChild() return null.
        auto* lblBanco = texto(p, QString());
        lblBanco->setObjectName(QStringLiteral("lblBanco"));
        l->addWidget(lblBanco);
        auto* plataforma = new QHBoxLayout;
        plataforma->addWidget(new QLabel(QStringLiteral("Sistema Operacional de plataforma baseada em:"), p));
        // Filled by showEvent(), not here.
        lblPlataforma = new QLabel(p);
        lblPlataforma->setObjectName(QStringLiteral("lblPlataforma"));
        QFont fb = lblPlataforma->font();
        fb.setBold(true);
        lblPlataforma->setFont(fb);
        plataforma->addWidget(lblPlataforma);
        plataforma->addStretch();
        l->addSpacing(8);
        l->addLayout(plataforma);
        btnInstalarBanco = botao(p, QStringLiteral("Instalar"), QStringLiteral("btnInstalarBanco"));
        btnProximo = botao(p, QStringLiteral("Próximo >"), QStringLiteral("btnProximo"));
        // Takes the place of Instalar once instalarBanco() has run, whether or not that step
        // succeeded.
        btnProximo->setVisible(false);
        ui::aoClicar(btnInstalarBanco, access::Tag::Nenhuma, [this] { instalarBanco(); });
        ui::aoClicar(btnProximo, access::Tag::Nenhuma, [this] { proximoBanco(); });
        rodape(p, l, BancoDados, {btnInstalarBanco, btnProximo});
    }
    // 4. Product.
    {
        auto [p, l] = novaPagina(QStringLiteral("tabProduto"));
        l->addWidget(titulo(p, QStringLiteral("Pronto para instalar o ") + kProduto));
        l->addSpacing(8);
        l->addWidget(texto(p, QStringLiteral("Os programas serão copiados para a pasta abaixo, que precisa permitir gravação "
                                             "(as atualizações do sistema são instaladas nela). O atalho do %1 será criado na "
                                             "área de trabalho e no menu de aplicativos.")
                                  .arg(kProduto)));
        auto* linhaPasta = new QHBoxLayout;
        linhaPasta->addWidget(new QLabel(QStringLiteral("Pasta:"), p));
        // Only a suggestion: the user may type or browse to another folder until the copying has
        // succeeded.
        edtPasta = new QLineEdit(PastaClientePadrao(origem_), p);
        edtPasta->setObjectName(QStringLiteral("edtPasta"));
        linhaPasta->addWidget(edtPasta, 1);
        btnProcurar = botao(p, QStringLiteral("Procurar..."), QStringLiteral("btnProcurar"));
        ui::aoClicar(btnProcurar, access::Tag::Nenhuma, [this] {
            const QString d = ui::messages().existingDirectory(QStringLiteral("Pasta do sistema"), edtPasta->text());
            // An empty answer keeps the folder already in the field.
            if (!d.isEmpty()) edtPasta->setText(d);
        });
        linhaPasta->addWidget(btnProcurar);
        l->addLayout(linhaPasta);
        pnlProgresso = new QWidget(p);
        pnlProgresso->setObjectName(QStringLiteral("pnlProgresso"));
        auto* lp = new QVBoxLayout(pnlProgresso);
        lp->setContentsMargins(0, 12, 0, 0);
        lp->addWidget(new QLabel(QStringLiteral("Progresso de instalação"), pnlProgresso));
        pbProgresso = new QProgressBar(pnlProgresso);
        pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
        // Two of the positions are used: instalarProduto() sets 1, a third of the bar, and
        // progresso() sets 3, the full bar.
        pbProgresso->setRange(0, 3);
        pbProgresso->setTextVisible(false);
        lp->addWidget(pbProgresso);
        lblConcluido = new QLabel(QStringLiteral("Concluído!"), pnlProgresso);
        lblConcluido->setObjectName(QStringLiteral("lblConcluido"));
        lblConcluido->setVisible(false);
        lp->addWidget(lblConcluido);
        pnlProgresso->setVisible(false);
        l->addWidget(pnlProgresso);
        btnInstalar = botao(p, QStringLiteral("Instalar"), QStringLiteral("btnInstalar"));
        btnConcluir = botao(p, QStringLiteral("Concluir"), QStringLiteral("btnConcluir"));
        btnConcluir->setVisible(false);
        ui::aoClicar(btnInstalar, access::Tag::Nenhuma, [this] { instalarProduto(); });
        ui::aoClicar(btnConcluir, access::Tag::Nenhuma, [this] {
            vaiPara(Finalizando);
            btnFinalizar->setFocus();
        });
        rodape(p, l, Produto, {btnInstalar, btnConcluir});
        tmrProgresso = new QTimer(this);
        tmrProgresso->setObjectName(QStringLiteral("tmrProgresso"));
        // One interval passes before the bar fills and a second before "Concluído!" appears, so
        // the whole display lasts two intervals.
        tmrProgresso->setInterval(config_.intervaloProgresso);
        connect(tmrProgresso, &QTimer::timeout, this, &TfrmInstalador::progresso);
    }
    // 5. Finish.
    {
        auto [p, l] = novaPagina(QStringLiteral("tabFinalizando"));
        l->addWidget(titulo(p, QStringLiteral("Conclusão do sistema de instalação")));
        l->addSpacing(8);
        l->addWidget(texto(p, QStringLiteral("A instalação do %1 terminou.").arg(kProduto)));
        chkLaunch = new QCheckBox(QStringLiteral("Launch ") + kProduto, p);
        chkLaunch->setObjectName(QStringLiteral("chkLaunch"));
        l->addWidget(chkLaunch);
        btnFinalizar = botao(p, QStringLiteral("Finalizar"), QStringLiteral("btnFinalizar"));
        ui::aoClicar(btnFinalizar, access::Tag::Nenhuma, [this] { finalizar(); });
        rodape(p, l, Finalizando, {btnFinalizar});
        // cancelar() tests this state too, so disabling the button also shuts off the other ways
        // of cancelling on the last page.
        btnCancelar[Finalizando]->setEnabled(false);
    }

    auto* cabecalho = titulo(this, QStringLiteral("Instalador do ") + kProduto);
    cabecalho->setObjectName(QStringLiteral("lblTitulo"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(cabecalho);
    direita->addWidget(pgcInstalador, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(coluna);
    layout->addLayout(direita, 1);
    resize(760, 480);
    // Sets only the visible page; the mark in the step column comes with vaiPara() in showEvent().
    pgcInstalador->setCurrentIndex(BemVindo);
}

// The connection given in the configuration wins; otherwise the settings are asked again at each
// call, so nothing read earlier is kept in the window.
data::ConnectionSettings TfrmInstalador::bancoCentral() const {
    return config_.central ? *config_.central : AppSettings::central();
}

int TfrmInstalador::paginaAtual() const { return pgcInstalador->currentIndex(); }

// Reads the field each time, without blanks at either end. instalarProduto() locks the field after
// a successful copy so that finalizar() gets the same folder.
QString TfrmInstalador::pastaCliente() const { return edtPasta->text().trimmed(); }

void TfrmInstalador::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Without this return they would send the user back to the first page in the middle
    // of an installation.
    if (event->spontaneous()) return;
    lblPlataforma->setText(TextoPlataforma(config_.arquitetura));
    vaiPara(BemVindo);
    btnAvancarBemVindo->setFocus();
}

// Moves to a page without checking whether the earlier steps were done; that is up to the callers.
// Each label is rebuilt from nomePasso(), so the "> " never piles up: on the database page its
// label reads "> Banco de Dados" in bold italics and the other four are plain.
void TfrmInstalador::vaiPara(int pagina) {
    for (int i = 0; i < 5; ++i) {
        const bool atual = i == pagina;
        lblPasso[i]->setText(atual ? QStringLiteral("> ") + nomePasso(i) : nomePasso(i));
        QFont f = lblPasso[i]->font();
        f.setBold(atual);
        f.setItalic(atual);
        lblPasso[i]->setFont(f);
    }
    if (pagina == BancoDados) {
        // The settings as they are when the page is reached.
        auto* lblBanco = findChild<QLabel*>(QStringLiteral("lblBanco"));
        // The settings are passed as a function, so they are read inside descricaoBanco() and not
        // while its argument is being prepared.
        lblBanco->setText(descricaoBanco([this] { return bancoCentral(); }));
    }
    pgcInstalador->setCurrentIndex(pagina);
}

bool TfrmInstalador::confirmaCancelamento() {
    return ui::confirm(QStringLiteral("Deseja mesmo cancelar a instalação do %1?").arg(kProduto));
}

// Reached from the button, from reject() and from closeEvent(). The enabled test matters for the
// last two, which do not go through the button: once progresso() has disabled Cancelar, Escape and
// the close box have no effect either.
void TfrmInstalador::cancelar() {
    if (!btnCancelar[paginaAtual()]->isEnabled()) return;
    if (!confirmaCancelamento()) return;
    // Set before closing so that a reject() or closeEvent() that follows does not ask again. The
    // base class's reject() is called directly, as this class's own would be a detour.
    fechando_ = true;
    QDialog::reject();
}

void TfrmInstalador::reject() {
    // Escape and the window's close box ask as "Cancelar" does.
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // On the last page Escape is ignored: leaving goes through finalizar(), which gives the dialog
    // its accepted result.
    if (paginaAtual() == Finalizando) return;
    cancelar();
}

void TfrmInstalador::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent() calls the virtual reject() while the dialog is visible. On the last
    // page that returns without closing, and the base class then ignores the event, so the close
    // box leaves the window open until Finalizar is clicked.
    if (fechando_ || paginaAtual() == Finalizando) {
        QDialog::closeEvent(event);
        return;
    }
    // Refused first, so the window stays when the user answers no. On a yes, cancelar() closes the
    // dialog itself.
    event->ignore();
    cancelar();
}

// Also called by proximoBanco() when the user chooses to reinstall; the button changes at the end
// then simply repeat.
void TfrmInstalador::instalarBanco() {
    // A failed step is told, and the wizard goes on all the same: the
    // connection test behind "Próximo >" and its question decide.
    ui::executa([this] {
        // A returned value means failure and carries the text to show; nothing means the step went
        // through.
        if (const std::optional<QString> falha = falhaAoInstalarBanco(bancoCentral(), config_.preparaBanco)) {
            ui::showError(*falha);
            return false;
        }
        return true;
    }, ui::Ampulheta::Sim);
    btnInstalarBanco->setVisible(false);
    btnProximo->setVisible(true);
    btnProximo->setFocus();
}

// Tests the connection and moves on to the product page. When the test fails, a yes to
// reinstalling runs the database step again and stays here, with Próximo ready for another test; a
// no goes on without a connection.
void TfrmInstalador::proximoBanco() {
    if (!conectaBanco(bancoCentral())) {
        const QString telefone = AppSettings::value(QStringLiteral("Rodape/Telefone")).toString();
        ui::showInfo(QStringLiteral("Não foi possivel se conectar ao banco de dados.\n\n"
                                    "Tente instalar novamente o banco de dados.\n"
                                    "Caso o erro persista, contate o setor de TI de sua Empresa ou entre em contato "
                                    "com o GrupoMORV pelo Telefone %1")
                         .arg(telefone),
                     QStringLiteral("Aviso"));
        if (ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Deseja reinstalar o banco de dados?"),
                               ui::Icon::Information, false)) {
            instalarBanco();
            return;
        }
    }
    vaiPara(Produto);
    btnInstalar->setFocus();
}

// Copies the programs and creates the shortcuts inside the click handler. The timer only drives
// the display: its timeouts wait for an event loop, so progresso() normally comes first after this
// handler has returned with success.
void TfrmInstalador::instalarProduto() {
    pnlProgresso->setVisible(true);
    lblConcluido->setVisible(false);
    pbProgresso->setValue(1);
    tmrProgresso->start();
    btnInstalar->setEnabled(false);
    // Read once, so the copy and the shortcuts refer to the same folder.
    const QString pasta = pastaCliente();
    if (const std::optional<QString> falha = falhaDaEtapa([&] {
            // The shortcuts come after the copy, so an exception from the copy leaves before they
            // are made.
            CopiaProduto(origem_, pasta);
            CriaAtalhos(pasta);
        })) {
        // Stopped before the message is shown: a message box runs its own event loop, and a
        // timeout there would let progresso() offer Concluir after a failed copy. The rest of this
        // branch puts the page back so the user can correct the folder and try again.
        tmrProgresso->stop();
        pnlProgresso->setVisible(false);
        btnInstalar->setEnabled(true);
        ui::showError(*falha);
        return;
    }
    // From here the folder must not change, because finalizar() reads it again from this field to
    // start the client.
    edtPasta->setReadOnly(true);
    btnProcurar->setEnabled(false);
}

// Runs once per timer tick. The first finds the bar at 1, fills it to 3 and swaps Instalar for
// Concluir; the second finds 3, shows "Concluído!" and stops the timer. A click on Concluir
// between the two does not disturb this: the last tick still comes and ends the timer.
void TfrmInstalador::progresso() {
    if (pbProgresso->value() < 3) {
        pbProgresso->setValue(3);
        btnInstalar->setVisible(false);
        btnConcluir->setVisible(true);
        // The programs are in place by now, so this page can no longer be cancelled, be it by
        // button, Escape or close box.
        btnCancelar[Produto]->setEnabled(false);
        btnConcluir->setFocus();
        return;
    }
    lblConcluido->setVisible(true);
    tmrProgresso->stop();
}

// Ends the wizard as accepted. A client that fails to start is reported but does not change the
// result, since the installation itself is done.
void TfrmInstalador::finalizar() {
    if (chkLaunch->isChecked()) {
        if (const std::optional<QString> falha = falhaDaEtapa([this] { IniciaClienteMaximizado(pastaCliente()); }))
            ui::showError(*falha);
    }
    fechando_ = true;
    accept();
}

// Changes the whole application, so it runs before the window is created. Fusion takes its colours
// from the palette, which some native styles do only in part; if the style cannot be created, the
// current one stays and the palette is still applied.
void aplicaEstiloInstalador() {
    if (QStyle* estilo = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(estilo);
    QPalette p;
    p.setColor(QPalette::Window, QColor(236, 240, 244));
    p.setColor(QPalette::WindowText, QColor(28, 36, 46));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(233, 238, 243));
    p.setColor(QPalette::Text, QColor(28, 36, 46));
    p.setColor(QPalette::Button, QColor(214, 224, 234));
    p.setColor(QPalette::ButtonText, QColor(28, 36, 46));
    p.setColor(QPalette::Highlight, QColor(70, 118, 170));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // setColor() without a group sets the colour for all groups, so the disabled colours must come
    // after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 148, 156));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 148, 156));
    QApplication::setPalette(p);
}

// Runs the installer from start to end and returns the process exit code: 0 when finalizar()
// accepted the dialog, 1 when it was cancelled. `preparaBanco` is handed on to the database step.
int executaInstalador(QApplication& app, const PreparaBanco& preparaBanco) {
    // Qt builds its default settings and data locations from these two names, so they are set
    // before the window exists.
    app.setApplicationName(QStringLiteral("Talvane"));
    app.setOrganizationName(QStringLiteral("Talvane"));
    aplicaEstiloInstalador();
    ConfigInstalador config;
    config.preparaBanco = preparaBanco;
    TfrmInstalador janela(config);
    janela.show();
    // Runs the dialog's own event loop and returns when the wizard closes, so the caller needs no
    // app.exec() for it.
    janela.exec();
    return janela.result() == QDialog::Accepted ? 0 : 1;
}

} // namespace talvane::install
