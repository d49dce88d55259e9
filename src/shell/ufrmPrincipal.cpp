#include "shell/ufrmPrincipal.h"

#include "shell/ComandosPrincipal.h"
#include "shell/janelas_all.h"
#include "shell/DadosPadrao.h"
#include "core/data/clientdataset.h"
#include "core/edicao.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/icones.h"
#include "core/ui/registro.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/folha/udmFolhaPagamento.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufraPainel.h"
#include "shell/consultasEmpresa.h"
#include "shell/udmPrincipal.h"
#include "shell/ufrmConfigInicial.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "session/udm.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <functional>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace talvane {


QString tituloJanelaPrincipal(const QString& edicao, const QString& versao) {
    if (edicao == QLatin1String("CV")) return QStringLiteral("ZEV - Vozevavuzeru e Seleção - Versão: ") + versao;
    if (edicao == QLatin1String("T")) return QStringLiteral("ZEV - Velmora - Versão: ") + versao;
    return QStringLiteral("DRUV - Velmora");
}

QString textoEstadoAtualizacao(int publicada, int local) {
    return publicada > local ? QStringLiteral("Atualização: Nova Vesão Disponivel")
                             : QStringLiteral("Atualização: Nenhuma");
}

namespace {

const QString kErroInicio = QStringLiteral("Erro ao carregar formulário principal e configurações.");

// Hourglass for the lifetime of the object, or until solta(), or until a
// window shows: a window the user works in is never shown under it (a
// command's creator may run its window itself).
class Ampulheta : public QObject {
public:
    explicit Ampulheta(bool on = true) : on_(on) {
        if (!on_) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }
    ~Ampulheta() override { solta(); }
    void solta() {
        if (!on_) return;
        on_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) solta();
        return false;
    }

private:
    bool on_;
};

// The commands' pictures: a rounded tile in the colour of the command's tab
// with the initials of its caption.
QIcon iconeComando(const QString& caption, const QColor& cor) {
    QString limpo = caption;
    limpo.remove(QLatin1Char('&'));
    QString iniciais;
    for (const QString& w : limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w.size() > 2 && w.at(0).isLetter()) iniciais += w.at(0).toUpper();
        if (iniciais.size() == 2) break;
    }
    if (iniciais.isEmpty() && !limpo.isEmpty()) iniciais = limpo.left(1).toUpper();
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(size == 16 ? 8 : 13);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, size == 16 ? iniciais.left(1) : iniciais);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

const QColor kCoresAbas[] = {QColor(70, 110, 160), QColor(60, 140, 110), QColor(170, 80, 80), QColor(150, 110, 50),
                             QColor(100, 100, 120), QColor(120, 90, 150), QColor(60, 120, 140), QColor(140, 100, 120),
                             QColor(90, 90, 90)};

// A command's picture: its icon from the theme, or a tile with its initials.
QIcon iconeDoComando(const QString& nomeIcone, const QString& caption, const QColor& cor) {
    if (!nomeIcone.isEmpty()) {
        const QIcon tema = ui::iconeTema(nomeIcone);
        if (!tema.isNull()) return tema;
    }
    return iconeComando(caption, cor);
}

// Pictures of the bar's menu buttons, by caption.
QString iconeDoMenu(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption == QStringLiteral("Estoque")) return QStringLiteral("package-x-generic");
    if (caption == QStringLiteral("Gestão Organizacional")) return QStringLiteral("view-list-tree");
    return QString();
}

// A caption on the command bar: a long one goes on two lines, broken at the
// space nearest its middle, so the button stays narrow and shows it whole.
QString legendaBarra(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption.size() <= 12) return caption;
    int melhor = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ') &&
            (melhor < 0 || std::abs(i - int(caption.size()) / 2) < std::abs(melhor - int(caption.size()) / 2)))
            melhor = i;
    if (melhor < 0) return caption;
    return caption.left(melhor) + QLatin1Char('\n') + caption.mid(melhor + 1);
}

// A small button of the command bar: three stacked in a group, so the frame
// around its caption is kept thin.
class BotaoPequeno : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        QSize s = QToolButton::sizeHint();
        s.setHeight(std::max(iconSize().height(), fontMetrics().height() * 2) + 4);
        return s;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A tool button that disappears with its command.
void seguirComando(QWidget* botao, QAction* acao) {
    QPointer<QWidget> b(botao);
    QObject::connect(acao, &QObject::destroyed, botao, [b] {
        if (b) b->deleteLater();
    });
}

} // namespace

TfrmPrincipal::TfrmPrincipal(Tdm& dm, QWidget* parent) : QMainWindow(parent), dm_(dm) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(tituloJanelaPrincipal(EdicaoSistema(), RetornaVersaoAplicativo()));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    ui::defineJanelaPrincipal(this);

    criaComandos();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Ribbon1 = new QTabWidget(central);
    Ribbon1->setObjectName(QStringLiteral("Ribbon1"));
    Ribbon1->setFixedHeight(143);
    layout->addWidget(Ribbon1);
    painel_ = new TfraPainel(dm_.sessao, this, central);
    // Windows the dashboard opens directly, not through a command.
    painel_->abreColaboradoresDemitidos = [this] {
        registerAllJanelas();
        QPointer<QWidget> w = ui::RegistroJanelas::instance().criaJanela(QStringLiteral("frmColaboradoresDemitidos"),
                                                                        this, dm_.sessao);
        // Released also when the window fails.
        struct Solta {
            QPointer<QWidget>& w;
            ~Solta() { delete w.data(); }
        } solta{w};
        if (auto* dlg = qobject_cast<QDialog*>(w.data())) ui::execModal(dlg);
    };
    painel_->abreRelatorioFerias = [this](int indice) {
        registerAllJanelas();
        // The report runs while the window is created; it is released unseen.
        delete ui::RegistroJanelas::instance().criaJanela(QStringLiteral("frmRelatorioFeriasFinal%1").arg(indice), this,
                                                          dm_.sessao);
    };
    // The occurrences the user is responsible for; the dashboard refreshes its counters afterwards.
    painel_->abreOcorrenciasResponsavel = [this] {
        registerAllJanelas();
        QPointer<QWidget> w;
        {
            ui::WaitCursor espera;
            w = ui::RegistroJanelas::instance().criaJanela(QStringLiteral("frmOcorrencia"), this, dm_.sessao);
        }
        struct Solta {
            QPointer<QWidget>& w;
            ~Solta() { delete w.data(); }
        } solta{w};
        if (auto* dlg = qobject_cast<QDialog*>(w.data())) ui::execModal(dlg);
    };
    // The stock window preset to a view (0 as the command leaves it); the stock counters are read again.
    painel_->abreControleEstoque = [this](int exibir) {
        registerAllJanelas();
        QPointer<QWidget> w = exibir > 0 ? ui::RegistroJanelas::instance().criaJanela(
                                               QStringLiteral("frmControleEstoque%1").arg(exibir), this, dm_.sessao)
                                         : nullptr;
        if (exibir <= 0) {
            ExecutaComando(QStringLiteral("actControleEstoque"));
            return;
        }
        struct Solta {
            QPointer<QWidget>& w;
            ~Solta() { delete w.data(); }
        } solta{w};
        if (auto* dlg = qobject_cast<QDialog*>(w.data())) ui::execModal(dlg);
        AtualizarPainelEstoque();
    };
    painel_->abreRelatorioAniversariantes = [this] {
        registerAllJanelas();
        QPointer<QWidget> w = ui::RegistroJanelas::instance().criaJanela(QStringLiteral("frmRelatorioAniversariantes"),
                                                                        this, dm_.sessao);
        struct Solta {
            QPointer<QWidget>& w;
            ~Solta() { delete w.data(); }
        } solta{w};
        if (auto* dlg = qobject_cast<QDialog*>(w.data())) ui::execModal(dlg);
    };
    layout->addWidget(painel_, 1);
    setCentralWidget(central);
    criaBarraComandos();

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sttPrincipal"));
    const int widths[3] = {400, 400, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setTextFormat(Qt::PlainText);   // company and person names as typed
        panels_[i]->setMinimumWidth(widths[i]);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
    // As wide as the command bar is laid out for (criaBarraComandos): narrower,
    // a tab scrolls and its scroll bar covers the captions' second line. A
    // smaller screen fits the window when it shows.
    resize(1280, 720);

    dmPrincipal_ = new TdmPrincipal(dm_.sessao, this);
    cdsU = dmPrincipal_->cdsU;

    // Both timers run once a user is signed in (a refresh with no company
    // while the sign-in waits would count nothing).
    tmrAtualizaPrincipal = new QTimer(this);
    tmrAtualizaPrincipal->setObjectName(QStringLiteral("tmrAtualizaPrincipal"));
    tmrAtualizaPrincipal->setInterval(1800000);
    connect(tmrAtualizaPrincipal, &QTimer::timeout, this, &TfrmPrincipal::tmrAtualizaPrincipalTimer);
    tmrFechaConexao = new QTimer(this);
    tmrFechaConexao->setObjectName(QStringLiteral("tmrFechaConexao"));
    tmrFechaConexao->setInterval(300000);
    connect(tmrFechaConexao, &QTimer::timeout, this, &TfrmPrincipal::tmrFechaConexaoTimer);

    if (dm_.sqlConnMySQL) dm_.sqlConnMySQL->close();
}

TfrmPrincipal::~TfrmPrincipal() {
    if (ui::janelaPrincipal() == this) ui::defineJanelaPrincipal(nullptr);
    // The domain data modules are this window's: they go first, the last made
    // first, and the session finds them no more.
    delete findChild<TdmFolhaPagamento*>(QString(), Qt::FindDirectChildrenOnly);
    delete findChild<TdmFerias*>(QString(), Qt::FindDirectChildrenOnly);
    delete findChild<TdmOcupacional*>(QString(), Qt::FindDirectChildrenOnly);
    delete findChild<TdmBeneficio*>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- Commands ---------------------------------------------------------------

void TfrmPrincipal::criaComandos() {
    registerAllJanelas();
    ui::preparaTemaIcones();
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        auto* a = new QAction(c.caption, this);
        a->setObjectName(c.nome);
        if (!c.dica.isEmpty()) {
            a->setToolTip(c.dica);
            a->setStatusTip(c.dica);
        }
        a->setProperty("icone", c.icone);
        a->setIcon(iconeDoComando(c.icone, c.caption.isEmpty() ? c.nome.mid(3) : c.caption, QColor(110, 110, 110)));
        // Withheld until the signed-in user's rights are known.
        a->setEnabled(false);
        a->setProperty("temJanela", static_cast<bool>(c.cria));
        // Rows live as long as the process: the registry is never emptied.
        const ui::Comando* def = &c;
        // The main window decides whether its user may open the window (the
        // command's item): no level of a window applies here, tag 0.
        ui::aoAcionar(a, [this, def] { executa(*def); });
        acoes_ << a;
    }
}

QAction* TfrmPrincipal::acaoNoLugar(const QString& item, QObject* dono) {
    const QString nome = item.section(QLatin1Char('|'), 0, 0);
    QAction* a = comando(nome);
    if (!a) return nullptr;
    if (!item.contains(QLatin1Char('|'))) return a;
    // Another caption in this place: a stand-in that follows the command.
    auto* proxy = new QAction(item.section(QLatin1Char('|'), 1), dono);
    proxy->setObjectName(nome + QStringLiteral("_lugar"));
    proxy->setIcon(a->icon());
    proxy->setToolTip(a->toolTip());
    proxy->setStatusTip(a->statusTip());
    auto sync = [proxy, a] {
        proxy->setEnabled(a->isEnabled());
        proxy->setVisible(a->isVisible());
    };
    sync();
    connect(a, &QAction::changed, proxy, sync);
    ui::aoAcionar(proxy, [a = QPointer<QAction>(a)] {
        if (a) a->trigger();
    });
    connect(a, &QObject::destroyed, proxy, &QObject::deleteLater);
    return proxy;
}

void TfrmPrincipal::criaBarraComandos() {
    // Large buttons (picture over a caption of up to two lines); a tab that
    // would not fit a 1280-pixel window puts its larger groups in small
    // buttons, three to a column, so every caption still shows whole.
    constexpr int kLarguraUtil = 1280 - 24;
    int corIndex = 0;
    for (const AbaBarra& aba : barraComandos()) {
        const QColor cor = kCoresAbas[corIndex++ % 9];
        auto montaPagina = [&](bool compacta) {
            auto* page = new QWidget;
            auto* h = new QHBoxLayout(page);
            h->setContentsMargins(4, compacta ? 0 : 2, 4, compacta ? 0 : 2);
            h->setSpacing(6);
            for (const GrupoBarra& g : aba.grupos) {
                auto* box = new QGroupBox(g.titulo, page);
                box->setAlignment(Qt::AlignHCenter);
                const bool pequenos = compacta && g.itens.size() >= 3;
                auto* gl = new QGridLayout(box);
                gl->setContentsMargins(4, compacta ? 0 : 2, 4, compacta ? 0 : 2);
                gl->setHorizontalSpacing(2);
                gl->setVerticalSpacing(0);
                int n = 0;
                for (const QString& item : g.itens) {
                    auto* b = pequenos ? new BotaoPequeno(box) : new QToolButton(box);
                    b->setToolButtonStyle(pequenos ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
                    b->setIconSize(pequenos ? QSize(16, 16) : QSize(32, 32));
                    b->setAutoRaise(true);
                    if (pequenos) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                    if (item.startsWith(QLatin1String("menu:"))) {
                        const QString caption = item.section(QLatin1Char(':'), 1, 1);
                        auto* menu = new QMenu(b);
                        for (const QString& c : item.section(QLatin1Char(':'), 2).split(QLatin1Char(',')))
                            if (QAction* a = acaoNoLugar(c, menu)) menu->addAction(a);
                        b->setText(legendaBarra(caption));
                        b->setIcon(iconeDoComando(iconeDoMenu(caption), caption, cor));
                        b->setMenu(menu);
                        b->setPopupMode(QToolButton::InstantPopup);
                    } else if (QAction* a = acaoNoLugar(item, b)) {
                        if (QAction* principal = comando(item.section(QLatin1Char('|'), 0, 0))) {
                            principal->setIcon(iconeDoComando(principal->property("icone").toString(),
                                                              principal->text(), cor));
                            a->setIcon(principal->icon());
                            seguirComando(b, principal);
                        }
                        a->setIconText(legendaBarra(a->text()));
                        b->setDefaultAction(a);
                    }
                    if (pequenos) gl->addWidget(b, n % 3, n / 3, Qt::AlignLeft | Qt::AlignTop);
                    else gl->addWidget(b, 0, n, Qt::AlignHCenter | Qt::AlignTop);
                    ++n;
                }
                h->addWidget(box);
            }
            h->addStretch(1);
            return page;
        };
        QWidget* page = montaPagina(false);
        if (page->sizeHint().width() > kLarguraUtil) {
            delete page;
            page = montaPagina(true);
        }
        // A tab wider than the window scrolls instead of widening the window.
        auto* rolagem = new QScrollArea;
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setWidget(page);
        Ribbon1->addTab(rolagem, aba.titulo);
    }
    // The command bar opens on its last tab.
    Ribbon1->setCurrentIndex(Ribbon1->count() - 1);

    // Application menu at the left corner, help button at the right.
    auto* app = new QToolButton(Ribbon1);
    app->setObjectName(QStringLiteral("RibbonApplicationMenuBar1"));
    app->setText(QStringLiteral("DRUV - Velmora"));
    app->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(app);
    std::function<void(QMenu*, const std::vector<ItemMenu>&)> preenche = [&](QMenu* m, const std::vector<ItemMenu>& itens) {
        for (const ItemMenu& i : itens) {
            if (!i.texto.isEmpty()) preenche(m->addMenu(i.texto), i.filhos);
            else if (QAction* a = acaoNoLugar(i.comando, m)) m->addAction(a);
        }
    };
    preenche(menu, menuAplicacao());
    app->setMenu(menu);
    Ribbon1->setCornerWidget(app, Qt::TopLeftCorner);
    auto* ajuda = new QToolButton(Ribbon1);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    ajuda->setText(QStringLiteral("?"));
    ajuda->setAutoRaise(true);
    ui::aoClicar(ajuda, access::Tag::Nenhuma, [this] { ExecutaComando(QStringLiteral("actSobre")); });
    Ribbon1->setCornerWidget(ajuda, Qt::TopRightCorner);
}

QList<QAction*> TfrmPrincipal::actMenu() const {
    QList<QAction*> v;
    for (QAction* a : acoes_)
        if (a) v << a;
    return v;
}

QAction* TfrmPrincipal::comando(const QString& nome) const {
    for (QAction* a : acoes_)
        if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

bool TfrmPrincipal::ComandoDisponivel(const QString& nome) const {
    const QAction* a = comando(nome);
    return a && a->isVisible() && a->isEnabled();
}

void TfrmPrincipal::ExecutaComando(const QString& nome) {
    if (QAction* a = comando(nome); a && a->isVisible() && a->isEnabled()) a->trigger();
}

void TfrmPrincipal::ComputaAcessoUsuario() {
    // The rights are read again: the groups window may have changed them.
    dm_.CarregaDireitos();
    // A command without a level above 0 in the group is removed for the rest
    // of the run: hidden, then destroyed.
    for (auto it = acoes_.begin(); it != acoes_.end();) {
        QAction* a = *it;
        if (!ui::permiteComando(a->objectName(), dm_.sessao)) {
            a->setVisible(false);
            a->setEnabled(false);
            it = acoes_.erase(it);
            delete a;
            continue;
        }
        a->setEnabled(a->property("temJanela").toBool());
        ++it;
    }
    tiraLugaresVazios();
    // The ribbon's corner "?" runs "Sobre": it goes when that command goes.
    if (QWidget* ajuda = Ribbon1->cornerWidget(Qt::TopRightCorner))
        ajuda->setVisible(ComandoDisponivel(QStringLiteral("actSobre")));
}

void TfrmPrincipal::tiraLugaresVazios() {
    // A place is in use while it shows a command that is still there (a
    // removed one is hidden before it goes, and so are its stand-ins).
    auto usado = [](const QAction* a) { return a && a->isVisible(); };
    for (int i = Ribbon1->count() - 1; i >= 0; --i) {
        auto* rolagem = qobject_cast<QScrollArea*>(Ribbon1->widget(i));
        QWidget* pagina = rolagem ? rolagem->widget() : nullptr;
        bool abaUsada = false;
        if (pagina)
            for (QGroupBox* g : pagina->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
                bool grupoUsado = false;
                for (QToolButton* b : g->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
                    bool botaoUsado = usado(b->defaultAction());
                    if (b->menu())
                        for (const QAction* a : b->menu()->actions()) botaoUsado = botaoUsado || usado(a);
                    if (botaoUsado) {
                        grupoUsado = true;
                    } else {
                        b->hide();
                        b->deleteLater();
                    }
                }
                if (grupoUsado) {
                    abaUsada = true;
                } else {
                    g->hide();
                    g->deleteLater();
                }
            }
        if (!abaUsada) {
            QWidget* w = Ribbon1->widget(i);
            Ribbon1->removeTab(i);
            w->deleteLater();
        }
    }
    // The application menu: a submenu left without commands goes too.
    auto* app = Ribbon1->findChild<QToolButton*>(QStringLiteral("RibbonApplicationMenuBar1"));
    std::function<bool(QMenu*)> poda = [&](QMenu* m) {
        bool algum = false;
        for (QAction* a : m->actions()) {
            if (QMenu* sub = a->menu()) {
                if (poda(sub)) {
                    algum = true;
                } else {
                    m->removeAction(a);
                    sub->deleteLater();
                }
            } else if (!a->isSeparator() && usado(a)) {
                algum = true;
            }
        }
        return algum;
    };
    if (app && app->menu()) poda(app->menu());
}

void TfrmPrincipal::executa(const ui::Comando& c) {
    if (!c.cria) return;
    Ampulheta cursor(c.trata(ui::Trato::Ampulheta));
    if (c.trata(ui::Trato::VerificaConexao) && !VerificaConexaoInternet(objectName())) return;
    // A window that keeps temporary tables on the connection: no periodic
    // closing while it is open, whatever way it ends.
    struct PausaFechamento {
        QTimer* t = nullptr;
        ~PausaFechamento() {
            if (t) t->start();
        }
    } pausa;
    if (c.pausaFechamentoConexao && tmrFechaConexao->isActive()) {
        tmrFechaConexao->stop();
        pausa.t = tmrFechaConexao;
    }
    QPointer<QWidget> janela;
    ui::executa([&] {
        {
            // Released in every case, so no hidden window outlives its command;
            // the hourglass is gone before a failure is told.
            const auto libera = qScopeGuard([&] {
                cursor.solta();
                delete janela.data();
            });
            janela = c.cria(this, dm_.sessao);
            // The hourglass covers the creation only.
            cursor.solta();
            if (janela && !c.trata(ui::Trato::NuncaMostrada)) {
                if (auto* dlg = qobject_cast<QDialog*>(janela.data())) {
                    ui::execModal(dlg);
                } else {
                    janela->setWindowModality(Qt::ApplicationModal);
                    janela->show();
                    while (janela && janela->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                }
            }
        }
        if (c.depois) c.depois(this, dm_.sessao);
    });
}

// ---- Start-up after sign-in ----------------------------------------------------

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (mostrada_) return;
    mostrada_ = true;
    // After the window painted.
    QTimer::singleShot(0, this, [this] {
        if (!IniciaSessao()) {
            encerrando_ = true;
            close();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    });
}

bool TfrmPrincipal::IniciaSessao() {
    if (sessaoIniciada_) return sessaoIniciada_;
    {
        // A database without any user: create the first company and its
        // administrator before anyone can sign in. The hourglass covers the
        // reading and the creation of the dialogs, not the dialogs' use.
        QString emailCriado;
        bool desistiu = false;
        const bool lido = ui::executa([&] {
            Ampulheta cursor;
            const bool vazio = !existeUsuario(*dm_.sqlConnMSSQL);
            if (vazio) {
                auto primeiro = std::make_unique<TfrmPrimeiroUso>(dm_.sessao, this);
                cursor.solta();
                const int r = ui::execModal(primeiro.get());
                emailCriado = primeiro->emailCriado();
                desistiu = r != QDialog::Accepted;
            }
        });
        if (!lido || desistiu) return false;
        Ampulheta cursor;
        auto login = std::make_unique<TfrmLogin>(dm_, this);
        login->sugereEmail(emailCriado);
        cursor.solta();
        const int r = ui::execModal(login.get());
        if (r != QDialog::Accepted) return false;
    }
    sessaoIniciada_ = true;

    Ampulheta cursor;
    ui::executaComAviso(kErroInicio + QStringLiteral("\n\n"), [&] {
        // Rights first: nothing later in the sequence can leave a forbidden
        // command usable.
        ComputaAcessoUsuario();
        dmPrincipal_->abreUsuarios();
        panels_[0]->setText(QStringLiteral("Empresa: ") + dm_.NomeFantasia);
        if (EdicaoSistema() == QLatin1String("CV"))
            panels_[1]->setText(QStringLiteral("Usuário: ") + dm_.NomeColaborador);
        else if (EdicaoSistema() == QLatin1String("T"))
            panels_[1]->setText(QStringLiteral("Colaborador(a): ") + dm_.NomeColaborador);

        if (shell::primeiroAcessoPendente(*dm_.sqlConnMSSQL, dm_.EmpresaID)) {
            const TfrmConfigInicial configuracao(dm_.sessao, this);   // its work is done when made
            // The sign-in read the positions before the copy made any.
            AbreDataSetEmpresa(dm_.cdsTitulo, dm_.EmpresaID);
        }
        atualizaEstadoAtualizacao();
        dm_.DataHoraLogado = dm_.DataHoraServidor();
        // The run's domain modules, owned by this window and kept by the
        // session for every window it is handed to (one the session already
        // keeps stays).
        ModulosSessao& modulos = dm_.sessao.modulos;
        if (!modulos.modulo<TdmBeneficio>()) modulos.guarda(new TdmBeneficio(dm_.sessao, this));
        if (!modulos.modulo<TdmOcupacional>()) modulos.guarda(new TdmOcupacional(dm_.sessao, this));
        if (!modulos.modulo<TdmFerias>())
            modulos.guarda(new TdmFerias(dm_.sessao, this, TdmFerias::Leitura::NoPrimeiroUso));
        if (!modulos.modulo<TdmFolhaPagamento>()) modulos.guarda(new TdmFolhaPagamento(dm_.sessao, this));
        AtualizarPainel();
        CriarTiposOcorrenciaPadrao(*dm_.sqlConnMSSQL, dm_.EmpresaID);
        // The example items are a convenience; the next start tries again.
        ui::executaSemAviso([this] { CriarItensFolhaExemplo(*dm_.sqlConnMSSQL, dm_.EmpresaID); });
    });
    if (dm_.sqlConnMySQL) dm_.sqlConnMySQL->close();
    tmrAtualizaPrincipal->start();
    tmrFechaConexao->start();
    return true;
}

void TfrmPrincipal::atualizaEstadoAtualizacao() {
    const ModuloAtualizacao m = moduloAtualizacao();
    if (EdicaoSistema() != QLatin1String("T") && EdicaoSistema() != QLatin1String("CV")) return;
    panels_[2]->setText(textoEstadoAtualizacao(UltimaVersaoPublicada(*dm_.sqlConnMSSQL, m.codigo), m.versaoLocal));
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    if (!encerrando_ && sessaoIniciada_ &&
        !ui::confirm(QStringLiteral("Tem certeza que deseja sair?"), QStringLiteral("Atenção"))) {
        e->ignore();
        return;
    }
    tmrAtualizaPrincipal->stop();
    tmrFechaConexao->stop();
    QMainWindow::closeEvent(e);
}

void TfrmPrincipal::tmrAtualizaPrincipalTimer() {
    // The next tick counts from the end of this refresh.
    tmrAtualizaPrincipal->stop();
    if (InternetDisponivel()) AtualizarPainel();
    tmrAtualizaPrincipal->start();
}

void TfrmPrincipal::tmrFechaConexaoTimer() {
    // close() leaves a connection open while a transaction or a window's
    // temporary tables are in use on it.
    if (dm_.sqlConnMSSQL) dm_.sqlConnMSSQL->close();
    if (dm_.sqlConnMySQL) dm_.sqlConnMySQL->close();
}

void TfrmPrincipal::AtualizarPainel() { painel_->AtualizarPainel(); }
void TfrmPrincipal::AtualizarInformacoesColaboradores() {
    painel_->AtualizarInformacoesColaboradores();
    // A person admitted or dismissed changes who is without a team.
    painel_->AtualizarPainelEquipes();
}
void TfrmPrincipal::AtualizarPainelEquipes() { painel_->AtualizarPainelEquipes(); }
void TfrmPrincipal::AtualizarPainelEstoque() { painel_->AtualizarPainelEstoque(); }
void TfrmPrincipal::AtualizarPainelFerias() { painel_->AtualizarPainelFerias(); }
void TfrmPrincipal::GarantirExameAdmissional() {
    if (!dm_.sqlConnMSSQL) return;
    GarantirExamesPadrao(*dm_.sqlConnMSSQL, dm_.EmpresaID);
    if (TdmOcupacional* ocupacional = dm_.sessao.modulos.modulo<TdmOcupacional>()) ocupacional->RefreshExames();
}
void TfrmPrincipal::AtualizarCargos() {
    if (dm_.cdsTitulo) AbreDataSetEmpresa(dm_.cdsTitulo, dm_.EmpresaID);
}
void TfrmPrincipal::AtualizarPainelOcorrencias() { painel_->AtualizarPainelOcorrencias(); }

} // namespace talvane
