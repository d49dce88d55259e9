#include "core/ui/perguntafechamento.h"

#include "core/data/alteracoespendentes.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/cicloregistro.h"
#include "core/ui/comando.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QWidget>

namespace talvane::ui {

namespace {

class GuardaFechamento : public QObject {
public:
    GuardaFechamento(QWidget* janela, std::function<bool()> salvar, std::function<bool()> pendente)
        : QObject(janela), janela_(janela), salvar_(std::move(salvar)), pendente_(std::move(pendente)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != janela_ || perguntando_) return false;
        if (event->type() == QEvent::Close) {
            if (!podeFechar()) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && !podeFechar()) return true;
        }
        return false;
    }

private:
    bool podeFechar() {
        QScopedValueRollback<bool> g(perguntando_, true);
        if (!confirmaEdicao(janela_)) return false;
        const bool pendente = pendente_ ? pendente_() : edicaoPendente(janela_);
        if (!pendente) return true;
        const int r = messages().askYesNoCancel(QStringLiteral("Atenção"), QStringLiteral("Deseja salvar as alterações?"),
                                                Icon::Question);
        if (r < 0) return false;
        if (r == 0) return true;
        return salvar_ && salvar_();
    }

    QWidget* janela_;
    std::function<bool()> salvar_;
    std::function<bool()> pendente_;
    bool perguntando_ = false;
};

} // namespace

bool edicaoPendente(const QWidget* janela) {
    QSet<const data::ClientDataSet*> vistos;
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        FieldBinding* b = bindingOf(w);
        if (!b || !b->dataSource()) continue;
        const data::ClientDataSet* ds = b->dataSource()->activeDataSet();
        if (!ds || vistos.contains(ds)) continue;
        vistos.insert(ds);
        if (!ds->active() || ds->commandText().isEmpty()) continue;
        if (ds->changeCount() > 0 || ds->state() == data::DataSetState::Insert) return true;
        // A record some windows keep in edit from the start: changed fields only.
        if (ds->state() == data::DataSetState::Edit)
            for (int i = 0; i < ds->fieldCount(); ++i) {
                const data::Field* f = ds->field(i);
                if (f->isData() && f->value() != f->oldValue()) return true;
            }
    }
    return false;
}

namespace {

// The window an object of the window's tree belongs to: that of its nearest widget.
const QWidget* janelaDoObjeto(const QObject* o) {
    for (; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

} // namespace

QList<data::ClientDataSet*> conjuntosDaJanela(const QWidget* janela) {
    QList<data::ClientDataSet*> r;
    auto junta = [&](data::ClientDataSet* ds) {
        if (ds && !r.contains(ds)) r << ds;
    };
    // Owned: the window's own and its data modules' (children of the window).
    for (data::ClientDataSet* ds : janela->findChildren<data::ClientDataSet*>())
        if (janelaDoObjeto(ds) == janela) junta(ds);
    // Shown: through the window's data sources, whoever owns the dataset.
    for (data::DataSource* fonte : janela->findChildren<data::DataSource*>())
        if (janelaDoObjeto(fonte) == janela) junta(fonte->dataSet());
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->window() != janela) continue;
        if (FieldBinding* b = bindingOf(w); b && b->dataSource()) junta(b->dataSource()->dataSet());
    }
    return r;
}

QList<data::ClientDataSet*> conjuntosComAlteracoes(const QWidget* janela) {
    QList<data::ClientDataSet*> r;
    for (data::ClientDataSet* ds : conjuntosDaJanela(janela))
        if (data::temAlteracoesNaoGravadas(*ds)) r << ds;
    return r;
}

bool alteracoesNaoGravadas(const QWidget* janela) { return !conjuntosComAlteracoes(janela).isEmpty(); }

void descartaAlteracoes(const QWidget* janela) {
    for (data::ClientDataSet* ds : conjuntosComAlteracoes(janela)) CicloRegistro::descartaTudo(ds);
}

bool fechaGravando(QWidget* janela, const std::function<bool()>& salvar) {
    if (!confirmaEdicao(janela)) return false;
    if (!alteracoesNaoGravadas(janela)) return true;
    if (executa([&] { return salvar(); }) && !alteracoesNaoGravadas(janela)) return true;
    return CicloRegistro::descartaAoFechar([janela] { descartaAlteracoes(janela); });
}

namespace {
constexpr char kFechaDescartando[] = "talvaneFechaDescartando";
} // namespace

void fechaDescartando(QWidget* janela) {
    if (janela) janela->setProperty(kFechaDescartando, true);
}

bool fechamentoDescarta(const QWidget* janela) { return janela && janela->property(kFechaDescartando).toBool(); }

void perguntaAoFechar(QWidget* janela, std::function<bool()> salvar, std::function<bool()> pendente) {
    janela->installEventFilter(new GuardaFechamento(janela, std::move(salvar), std::move(pendente)));
}

} // namespace talvane::ui
