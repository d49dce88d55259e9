#include "perguntafechamento.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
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

void perguntaAoFechar(QWidget* janela, std::function<bool()> salvar, std::function<bool()> pendente) {
    janela->installEventFilter(new GuardaFechamento(janela, std::move(salvar), std::move(pendente)));
}

} // namespace talvane::ui
