#include "leave/ocupacional/cadastroeditavel.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/formkit.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace talvane::leave {

QAction* acaoEditar(TfrmCadSimples& janela, const QString& dica, std::function<QWidget*()> foco) {
    TfrmCadSimples* f = &janela;
    QAction* editar = ui::makeAction(f, QStringLiteral("dsEditar"), QStringLiteral("E&ditar"), dica, access::Tag::Nenhuma);
    auto* spdEditar = ui::actionButton(editar, QStringLiteral("spdEditar"), f->spdNovo->parentWidget());
    if (auto* barra = qobject_cast<QHBoxLayout*>(f->spdNovo->parentWidget()->layout()))
        barra->insertWidget(barra->indexOf(f->spdNovo) + 1, spdEditar);

    ui::aoAcionar(editar, [f, foco] {
        if (!f->cdsPadrao->active() || f->cdsPadrao->isEmpty()) return;
        if (ui::executa([f] { if (!f->cdsPadrao->isEditing()) f->cdsPadrao->edit(); })) {
            f->pgcPadrao->setCurrentWidget(f->tabDetalhe);
            foco()->setFocus();
        }
    });
    ui::aoMudarAba(f->pgcPadrao, [f](int) {
        if (f->pgcPadrao->currentWidget() == f->tabDetalhe && !f->cdsPadrao->isEditing() && f->cdsPadrao->isEmpty())
            f->pgcPadrao->setCurrentWidget(f->tabLista);
    });
    auto estado = [f, editar] {
        editar->setEnabled(f->cdsPadrao->active() && !f->cdsPadrao->isEmpty() && !f->cdsPadrao->isEditing());
    };
    QObject::connect(f->dtsPadrao, &data::DataSource::stateChanged, f, estado);
    QObject::connect(f->dtsPadrao, &data::DataSource::dataReset, f, estado);
    estado();
    return editar;
}

void gravaExclusao(TfrmCadSimples& janela) {
    TfrmCadSimples* f = &janela;
    ui::executa([f] {
        if (f->cdsPadrao->applyUpdates(0) > 0) throw data::Abort();
        f->cdsPadrao->refresh();
        f->AtualizaTotalRegistros();
    });
}

} // namespace talvane::leave
