#include "core/ui/comando.h"

#include "core/data/escrita.h"
#include "core/ui/mudanca.h"

#include "core/access/controle.h"
#include "core/data/connection.h"
#include "core/ui/caixafalha.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/origemcomando.h"
#include "core/ui/registro.h"
#include "core/ui/teclaenter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace talvane::ui {

// ---- the error guard -----------------------------------------------------------------------

namespace {
// The event-loop level of the work the guard runs now (-1: none). A change of
// a control emitted at that level comes from the work itself; one emitted in
// a deeper loop (a modal dialog the work opened) comes from the user.
int nivelLacoGuarda = -1;

int nivelLacoAtual() { return QThread::currentThread()->loopLevel(); }

class DentroDaGuarda {
public:
    DentroDaGuarda() : anterior_(std::exchange(nivelLacoGuarda, nivelLacoAtual())) {}
    ~DentroDaGuarda() { nivelLacoGuarda = anterior_; }
    DentroDaGuarda(const DentroDaGuarda&) = delete;
    DentroDaGuarda& operator=(const DentroDaGuarda&) = delete;

private:
    int anterior_;
};
} // namespace

QString errorText(const std::exception& e) {
    if (auto* d = dynamic_cast<const data::DatabaseError*>(&e)) return d->message();
    return QString::fromLocal8Bit(e.what());
}

bool executaProtegido(const std::function<bool()>& trabalho, Ampulheta ampulheta) {
    return executaComAvisoProtegido(QString(), trabalho, ampulheta);
}

bool executaComAvisoProtegido(const QString& antes, const std::function<bool()>& trabalho, Ampulheta ampulheta) {
    QString erro;
    {
        // The hourglass is gone before a box is shown.
        std::optional<WaitCursor> espera;
        if (ampulheta == Ampulheta::Sim) espera.emplace();
        const DentroDaGuarda guarda;
        try {
            return trabalho();
        } catch (const data::Abort&) {
            return false;
        } catch (const std::exception& e) {
            erro = errorText(e);
        }
    }
    mostraErro(antes + erro);
    return false;
}

bool executaSemAviso(const std::function<void()>& trabalho) {
    const DentroDaGuarda guarda;
    try {
        trabalho();
        return true;
    } catch (const data::Abort&) {
        return false;
    } catch (const std::exception& e) {
        qWarning("Erro deixado passar: %s", qUtf8Printable(errorText(e)));
        return false;
    }
}

// ---- the command path ----------------------------------------------------------------------

namespace {

// The widget a control belongs to: itself, or the widget owning an action,
// a group or a shortcut.
QWidget* widgetDe(QObject* o) {
    for (; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o)) return w;
    return nullptr;
}

// Marks a control as a command of the path: access control then withholds it
// by its tag as it withholds an action.
void marcaComando(QObject* controle, access::Tag tag) {
    if (tag != access::Tag::Nenhuma) access::setTag(controle, tag);
    controle->setProperty("talvaneComando", true);
}

// What a window runs after each of its commands: a child of the widget that
// said so, so it goes with it; the widget names it in a property.
constexpr char kAposCadaComando[] = "talvaneAposCadaComando";

class AposCadaComando : public QObject {
public:
    AposCadaComando(QWidget* janela, std::function<void()> depois) : QObject(janela), depois(std::move(depois)) {}
    std::function<void()> depois;
};

// The nearest from `w` up to its window that has one.
AposCadaComando* aposDe(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* a = w->property(kAposCadaComando).value<QObject*>()) return static_cast<AposCadaComando*>(a);
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Taken before a command's work, run after it: the command may destroy the
// window (the holder goes with it) or close it.
class DepoisDoComando {
public:
    explicit DepoisDoComando(QWidget* w) : apos_(aposDe(w)) {
        if (apos_) {
            janela_ = static_cast<QWidget*>(apos_->parent())->window();
            mostrava_ = janela_->isVisible();
        }
    }
    void roda() const {
        if (!apos_ || !janela_ || (mostrava_ && !janela_->isVisible())) return;
        // A copy: the work it runs may register another.
        const std::function<void()> depois = apos_->depois;
        if (depois) executa(depois);
    }

private:
    QPointer<AposCadaComando> apos_;
    QPointer<QWidget> janela_;
    bool mostrava_ = false;
};

// A command that adds a row to a grid of its window (the first one, or one
// more after the row being typed was posted) leaves the keyboard in that
// row's first cell the clerk types: the first, in the order shown, that opens
// an editor and holds no value yet (the order of an answer is given, its
// title is typed), else the first that opens an editor. Left on the button
// pressed, what the clerk types next would press it again and post the empty
// row; left on a cell the row filled itself, it would type over that value.
// A command that put the keyboard elsewhere itself (a field outside the grid,
// an empty cell of the new row) keeps it there.
class FocoNaLinhaNova {
public:
    explicit FocoNaLinhaNova(QWidget* w) {
        janela_ = w ? w->window() : nullptr;
        if (!janela_) return;
        foco_ = QApplication::focusWidget();
        for (DBGrid* g : janela_->findChildren<DBGrid*>())
            if (digitavel(g)) grades_.push_back({g, linhaEmInsercao(g)});
    }
    void aplica() const {
        if (!janela_) return;
        QWidget* foco = QApplication::focusWidget();
        for (const auto& [g, antes] : grades_) {
            if (!g || !digitavel(g)) continue;
            const std::optional<Linha> agora = linhaEmInsercao(g);
            if (!agora || agora == antes) continue;
            const bool naGrade = foco == g || g->isAncestorOf(foco);
            if (foco != foco_.data() && !naGrade) return;
            if (g->isEditingCell()) return;
            // The command chose an empty cell of the new row itself.
            const QModelIndex atual = g->currentIndex();
            if (naGrade && atual.row() == g->dataModel()->currentRow() && digitaSe(g, atual) && vazia(atual)) return;
            const QModelIndex celula = primeiraCelula(g);
            if (!celula.isValid()) continue;
            g->setFocus(Qt::OtherFocusReason);
            g->setCurrentIndex(celula);
            g->scrollTo(celula);
            return;
        }
    }

private:
    // The row being inserted: its place and the dataset's count of rows.
    struct Linha {
        int registro = 0;
        int linhas = 0;
        bool operator==(const Linha&) const = default;
    };
    static bool digitavel(const DBGrid* g) { return !g->readOnly() && !g->rowSelect() && g->isVisible() && g->isEnabled(); }
    static std::optional<Linha> linhaEmInsercao(const DBGrid* g) {
        const data::ClientDataSet* ds = g->dataSet();
        if (!ds || !ds->active() || ds->state() != data::DataSetState::Insert) return std::nullopt;
        return Linha{ds->recNo(), ds->recordCount()};
    }
    // The first column, in the order shown, whose cell of the current row
    // opens an editor and is empty; else the first that opens an editor.
    static QModelIndex primeiraCelula(const DBGrid* g) {
        const int linha = g->dataModel()->currentRow();
        if (linha < 0) return {};
        const QHeaderView* h = g->horizontalHeader();
        QModelIndex primeira;
        for (int v = 0; v < h->count(); ++v) {
            const int coluna = h->logicalIndex(v);
            if (g->isColumnHidden(coluna)) continue;
            const QModelIndex i = g->model()->index(linha, coluna);
            if (!digitaSe(g, i)) continue;
            if (!primeira.isValid()) primeira = i;
            if (vazia(i)) return i;
        }
        return primeira;
    }
    static bool digitaSe(const DBGrid* g, const QModelIndex& i) {
        return i.isValid() && !g->isColumnHidden(i.column()) && (g->model()->flags(i) & Qt::ItemIsEditable);
    }
    static bool vazia(const QModelIndex& i) {
        const QVariant valor = i.data(DataSetTableModel::FieldValueRole);
        return valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    }

    QPointer<QWidget> janela_;
    QPointer<QWidget> foco_;
    std::vector<std::pair<QPointer<DBGrid>, std::optional<Linha>>> grades_;
};

} // namespace

void aposCadaComando(QWidget* janela, std::function<void()> depois) {
    if (!janela) return;
    delete janela->property(kAposCadaComando).value<QObject*>();
    QObject* apos = depois ? new AposCadaComando(janela, std::move(depois)) : nullptr;
    janela->setProperty(kAposCadaComando, QVariant::fromValue(apos));
}

bool permiteComando(QObject* origem, access::Tag tag) {
    if (!origem) return true;
    if (access::retido(origem) || access::nivelRetem(widgetDe(origem), tag, origem)) {
        avisaNivelInsuficiente();
        return false;
    }
    return true;
}

namespace {
std::function<void(QObject*)>& olharOrigem() {
    static std::function<void(QObject*)> olhar;
    return olhar;
}
int g_comandosEmCurso = 0;
} // namespace

std::function<void(QObject*)> defineOlharOrigem(std::function<void(QObject*)> olhar) {
    return std::exchange(olharOrigem(), std::move(olhar));
}

bool rodaComando(QObject* origem, const OpcoesComando& opcoes, const std::function<void()>& trabalho) {
    if (g_comandosEmCurso == 0 && olharOrigem()) olharOrigem()(origem);
    ++g_comandosEmCurso;
    const auto fim = qScopeGuard([] { --g_comandosEmCurso; });
    if (!permiteComando(origem, opcoes.tag)) return false;
    QWidget* w = widgetDe(origem);
    // A command of a window the user may only consult writes nothing,
    // whatever module its work reaches.
    const data::EscritaPermitida escrita(!w || access::podeEscrever(w));
    // Nor does it write past a text typed into its window and refused, still
    // standing there: a change runs, but a write it reaches (a record posted
    // or saved by its own statements) stops. A cancel, which drops what was
    // typed, is not stopped.
    const QPointer<QWidget> janela = w ? w->window() : nullptr;
    const data::VetoEscrita veto(opcoes.tag == access::Tag::Cancela
                                     ? std::function<void()>()
                                     : std::function<void()>([janela] { vetaEscritaNaRecusa(janela); }));
    if (opcoes.confirmaDigitado && opcoes.tag == access::Tag::Cancela) descartaEdicao(w);
    else if (opcoes.confirmaDigitado && !(opcoes.paraNaRecusa ? confirmaEdicao(w) : confirmaEditorEmFoco(w))) return false;
    const DepoisDoComando depois(w);
    const FocoNaLinhaNova linhaNova(w);
    const bool rodou = executa(trabalho, opcoes.ampulheta);
    linhaNova.aplica();
    depois.roda();
    return rodou;
}

void aoClicar(QAbstractButton* botao, access::Tag tag, std::function<void()> trabalho, Ampulheta ampulheta) {
    aoClicar(botao, OpcoesComando{tag, ampulheta, true}, std::move(trabalho));
}

void aoClicar(QAbstractButton* botao, const OpcoesComando& opcoes, std::function<void()> trabalho) {
    marcaComando(botao, opcoes.tag);
    if (opcoes.tag == access::Tag::Cancela) descartaSemEnter(botao);
    // A close leaves what was typed to the window's closing; the mark tells
    // it apart from a command that keeps it.
    if (!opcoes.confirmaDigitado) botao->setProperty("talvaneDeixaDigitado", true);
    QObject::connect(botao, &QAbstractButton::clicked, botao,
                     [botao, opcoes, trabalho = std::move(trabalho)] { rodaComando(botao, opcoes, trabalho); });
}

void aoMarcar(QCheckBox* caixa, access::Tag tag, std::function<void(bool)> trabalho) {
    marcaComando(caixa, tag);
    QObject::connect(caixa, &QAbstractButton::clicked, caixa, [caixa, tag, trabalho = std::move(trabalho)](bool marcado) {
        bool rodou = false;
        rodaComando(caixa, {tag}, [&] {
            rodou = true;
            trabalho(marcado);
        });
        if (!rodou) {
            // A press refused before its work leaves the box as it was.
            const QSignalBlocker bloqueio(caixa);
            caixa->setChecked(!marcado);
        }
    });
}

void fechaAoClicar(QAbstractButton* botao, QWidget* janela) {
    marcaComando(botao, access::Tag::Nenhuma);
    descartaSemEnter(botao);
    botao->setProperty("talvaneDeixaDigitado", true);
    QObject::connect(botao, &QAbstractButton::clicked, botao, [botao, janela] {
        rodaComando(botao, {access::Tag::Nenhuma, Ampulheta::Nao, false}, [janela] {
            if (auto* d = qobject_cast<QDialog*>(janela)) d->reject();
            else janela->close();
        });
    });
}

void aoAcionar(QAction* acao, std::function<void()> trabalho, Ampulheta ampulheta) {
    QObject::connect(acao, &QAction::triggered, acao, [acao, ampulheta, trabalho = std::move(trabalho)] {
        rodaComando(acao, {access::tagOf(acao), ampulheta, true}, trabalho);
    });
}

void fechaAoAcionar(QAction* acao, QWidget* janela) {
    acao->setProperty("talvaneDeixaDigitado", true);
    descartaSemEnter(acao);
    QObject::connect(acao, &QAction::triggered, acao, [acao, janela] {
        rodaComando(acao, {access::tagOf(acao), Ampulheta::Nao, false}, [janela] {
            if (auto* d = qobject_cast<QDialog*>(janela)) d->reject();
            else janela->close();
        });
    });
}

void aoEscolher(QButtonGroup* grupo, access::Tag tag, std::function<void(int)> trabalho) {
    marcaComando(grupo, tag);
    QObject::connect(grupo, &QButtonGroup::idClicked, grupo, [grupo, tag, trabalho = std::move(trabalho)](int id) {
        // The button is checked already: a refusal standing in another field
        // does not leave the choice shown without its work.
        rodaComando(grupo, {tag, Ampulheta::Nao, true, false}, [&] { trabalho(id); });
    });
}

void aoClicarItem(QAbstractItemView* grade, access::Tag tag, std::function<void(const QModelIndex&)> trabalho) {
    QObject::connect(grade, &QAbstractItemView::clicked, grade,
                     [grade, tag, trabalho = std::move(trabalho)](const QModelIndex& i) {
                         rodaComando(grade, {tag}, [&] { trabalho(i); });
                     });
}

void aoDuploClique(QAbstractItemView* grade, access::Tag tag, std::function<void(const QModelIndex&)> trabalho,
                   Ampulheta ampulheta) {
    QObject::connect(grade, &QAbstractItemView::doubleClicked, grade,
                     [grade, tag, ampulheta, trabalho = std::move(trabalho)](const QModelIndex& i) {
                         rodaComando(grade, {tag, ampulheta, true}, [&] { trabalho(i); });
                     });
}

void aoClicarCelula(QTableWidget* grade, access::Tag tag, std::function<void(int, int)> trabalho) {
    QObject::connect(grade, &QTableWidget::cellClicked, grade,
                     [grade, tag, trabalho = std::move(trabalho)](int linha, int coluna) {
                         rodaComando(grade, {tag}, [&] { trabalho(linha, coluna); });
                     });
}

void aoDuploCliqueCelula(QTableWidget* grade, access::Tag tag, std::function<void(int, int)> trabalho) {
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, grade,
                     [grade, tag, trabalho = std::move(trabalho)](int linha, int coluna) {
                         rodaComando(grade, {tag}, [&] { trabalho(linha, coluna); });
                     });
}

void aoDuploCliqueRegistro(DBGrid* grade, access::Tag tag, std::function<void()> trabalho, Ampulheta ampulheta) {
    // The grid has the focus (any other editor committed as it lost it), and
    // on an editable grid the double click has just opened the cell's editor:
    // committing now would close what the user asked for. A refusal standing
    // in another field of the window stops it as it stops any press.
    QObject::connect(grade, &DBGrid::recordDoubleClicked, grade, [grade, tag, ampulheta, trabalho = std::move(trabalho)] {
        if (mantemRecusa(grade)) return;
        rodaComando(grade, {tag, ampulheta, false}, trabalho);
    });
}

void aoAtalho(QShortcut* atalho, access::Tag tag, std::function<void()> trabalho) {
    marcaComando(atalho, tag);
    QObject::connect(atalho, &QShortcut::activated, atalho,
                     [atalho, tag, trabalho = std::move(trabalho)] { rodaComando(atalho, {tag}, trabalho); });
}

void aoEnter(QLineEdit* campo, access::Tag tag, std::function<void()> trabalho) {
    // The field keeps no tag of its own: access control would lock it for
    // typing; the level is asked when Enter runs the command.
    QObject::connect(campo, &QLineEdit::returnPressed, campo,
                     [campo, tag, trabalho = std::move(trabalho)] { rodaComando(campo, {tag}, trabalho); });
}

// ---- changes that run code -----------------------------------------------------------------

namespace {
// A change made by work the guard runs at this loop level belongs to that work;
// any other takes the path of a press.
void rodaMudanca(QObject* origem, Ampulheta ampulheta, const std::function<void()>& trabalho, bool confirmaDigitado = true) {
    if (nivelLacoGuarda >= 0 && nivelLacoGuarda == nivelLacoAtual()) {
        trabalho();
        return;
    }
    rodaComando(origem, {access::Tag::Nenhuma, ampulheta, confirmaDigitado, false}, trabalho);
}
} // namespace

void aoAlternar(QAbstractButton* botao, std::function<void(bool)> trabalho, Ampulheta ampulheta) {
    QObject::connect(botao, &QAbstractButton::toggled, botao,
                     [botao, ampulheta, trabalho = std::move(trabalho)](bool marcado) {
                         rodaMudanca(botao, ampulheta, [&] { trabalho(marcado); });
                     });
}

void aoMudarIndice(QComboBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta) {
    QObject::connect(caixa, &QComboBox::currentIndexChanged, caixa,
                     [caixa, ampulheta, trabalho = std::move(trabalho)](int i) {
                         rodaMudanca(caixa, ampulheta, [&] { trabalho(i); });
                     });
}

void aoEscolherLista(QComboBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta) {
    QObject::connect(caixa, &QComboBox::activated, caixa, [caixa, ampulheta, trabalho = std::move(trabalho)](int i) {
        rodaMudanca(caixa, ampulheta, [&] { trabalho(i); });
    });
}

void aoAlternarGrupo(QButtonGroup* grupo, std::function<void(int, bool)> trabalho, Ampulheta ampulheta) {
    QObject::connect(grupo, &QButtonGroup::idToggled, grupo,
                     [grupo, ampulheta, trabalho = std::move(trabalho)](int id, bool marcado) {
                         rodaMudanca(grupo, ampulheta, [&] { trabalho(id, marcado); });
                     });
}

void aoMudarValor(QSpinBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta) {
    QObject::connect(caixa, &QSpinBox::valueChanged, caixa, [caixa, ampulheta, trabalho = std::move(trabalho)](int v) {
        rodaMudanca(caixa, ampulheta, [&] { trabalho(v); });
    });
}

void aoTerminarEdicao(QLineEdit* campo, std::function<void()> trabalho, Ampulheta ampulheta) {
    QObject::connect(campo, &QLineEdit::editingFinished, campo,
                     [campo, ampulheta, trabalho = std::move(trabalho)] { rodaMudanca(campo, ampulheta, trabalho); });
}

void aoMudarAba(QTabWidget* abas, std::function<void(int)> trabalho, Ampulheta ampulheta) {
    // The page has changed already: an editor of the page it hid keeps what
    // was typed for the window's own steps, and the new page's work runs.
    QObject::connect(abas, &QTabWidget::currentChanged, abas, [abas, ampulheta, trabalho = std::move(trabalho)](int i) {
        const std::function<void()> pagina = [&] { trabalho(i); };
        rodaMudanca(abas, ampulheta, pagina, false);
    });
}

// ---- the backstop --------------------------------------------------------------------------

namespace {
std::function<void(const QString&)>& relatoEscapado() {
    static std::function<void(const QString&)> r;
    return r;
}
} // namespace

std::function<void(const QString&)> defineRelatoErroEscapado(std::function<void(const QString&)> relato) {
    return std::exchange(relatoEscapado(), std::move(relato));
}

void relataErroEscapado(const QString& texto) {
    qCritical("Erro não tratado num evento: %s", qUtf8Printable(texto));
    if (relatoEscapado()) relatoEscapado()(texto);
    else mostraErro(texto);
}

} // namespace talvane::ui
