#include "people/cha/ufrmCHAAddCliente.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_report.h"
#include "profiles/cha/udmCHAAdd.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace talvane {

using profiles::TabelasVinculoCHA;

TfrmCHAAddCliente::TfrmCHAAddCliente(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : TfrmCHAAdd(sessao, owner, TabelasVinculoCHA::colaborador(), ColaboradorID) {
    setObjectName(QStringLiteral("frmCHAAddCliente"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    for (ui::DBGrid* g : {dbgGrupo, dbgConhecimento, dbgEspecialista, dbgHabilidade})
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // One step button forward; "&Finalizar" in its place on the last step.
    btnAnterior->hide();
    btnProximo->setText(QStringLiteral("&Próxima Etapa"));

    btnSelecionarTodos = ui::botao(gbHabilidade, QStringLiteral("Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverTodos = ui::botao(gbHabilidade, QStringLiteral("Remover Todos"), QStringLiteral("btnRemoverTodos"));
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverTodos}) b->setAutoDefault(false);
    // Beside "Selecionar" / "Remover Seleção", at the right of their row.
    if (auto* l = qobject_cast<QBoxLayout*>(gbHabilidade->layout()))
        if (QLayoutItem* linha = l->itemAt(0); linha && linha->layout())
            if (auto* botoes = qobject_cast<QBoxLayout*>(linha->layout())) {
                botoes->addWidget(btnSelecionarTodos);
                botoes->addWidget(btnRemoverTodos);
            }
    // Both write the person's skills: adding them as "Adicionar" does, removing them as "Remover".
    ui::aoClicar(btnSelecionarTodos, access::Tag::Outra, [this] { SelecionarTodos(); });
    ui::aoClicar(btnRemoverTodos, access::Tag::ExcluiImportaExporta, [this] { RemoverTodos(); });
    atualizaBotoes();
}

int TfrmCHAAddCliente::ColaboradorID() const { return dmCHAAdd->AreaAtividadeID(); }

// Step 1 is not left, by a button or a tab, while the company has no group.
bool TfrmCHAAddCliente::podeMudarEtapa(bool) const { return dmCHAAdd->temGrupo(); }

void TfrmCHAAddCliente::botoesEtapa(int indice) {
    btnAnterior->hide();
    btnProximo->setVisible(indice < 2);
    btnProximo->setEnabled(true);
    btnFinalizar->setVisible(indice == 2);
    btnFinalizar->setEnabled(true);
    if (!isVisible()) return;
    if (indice == 1) edtBuscaConhecimento->setFocus();
    else if (indice == 2) edtBuscaHabilidade->setFocus();
}

void TfrmCHAAddCliente::atualizaBotoes() {
    TfrmCHAAdd::atualizaBotoes();
    const bool escreve = access::podeEscrever(this);
    btnSelecionarTodos->setEnabled(escreve);
    btnRemoverTodos->setEnabled(escreve);
}

void TfrmCHAAddCliente::SelecionarTodos() {
    if (ui::confirm(QStringLiteral("Confirma seleção de todas Habilidades?"))) emTodos(true);
}

void TfrmCHAAddCliente::RemoverTodos() {
    if (ui::confirm(QStringLiteral("Confirma remoção de todas Habilidades?"))) emTodos(false);
}

// Runs inside the button's press: an error goes to its guard, with the
// window's own refusal handler back in place, and the buttons follow after
// the press whatever its end.
void TfrmCHAAddCliente::emTodos(bool selecionar) {
    // A refusal is told after the loading window has gone.
    QString falha;
    const auto aoRecusar = dmCHAAdd->aoRecusar;
    {
        const auto devolve = qScopeGuard([this, &aoRecusar] { dmCHAAdd->aoRecusar = aoRecusar; });
        dmCHAAdd->aoRecusar = [&falha](const QString& texto) { falha = texto; };
        // The hourglass covers the writing, not the question before it.
        ui::WaitCursor espera;
        Carregando carregando;
        if (selecionar) dmCHAAdd->selecionaTodos();
        else dmCHAAdd->removeTodos();
    }
    if (!falha.isEmpty() && aoRecusar) aoRecusar(falha);
}

} // namespace talvane
