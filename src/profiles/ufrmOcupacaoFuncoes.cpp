/*
 * Builds a page of eight tabs, each holding an empty widget, and remembers the current family as
 * an id, with 0 for none. Other methods address the tabs by position, so their order is fixed.
 */
#include "ufrmOcupacaoFuncoes.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

TfraOcupacaoFuncoes::TfraOcupacaoFuncoes(Sessao& sessao, QWidget* parent, const QString& edicao)
    : QWidget(parent), sessao_(sessao), edicao_(edicao) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    pgcFuncoes = new QTabWidget(this);
    pgcFuncoes->setObjectName("pgcFuncoes");
    // The captions contain accented letters, so they are decoded as UTF-8 when added.
    for (const char* t : {"Funções", "Responsabilidade", "Conhecimentos", "Habilidades", "Resultado Esperado",
                          "Recurso Necessário", "Principais Desafios", "Contato Exigido"})
        pgcFuncoes->addTab(new QWidget(pgcFuncoes), QString::fromUtf8(t));
    lay->addWidget(pgcFuncoes);
}

TfraOcupacaoFuncoes::~TfraOcupacaoFuncoes() = default;

void TfraOcupacaoFuncoes::abreFamilia(int FamiliaID) { familiaID_ = FamiliaID; }

bool TfraOcupacaoFuncoes::postaPendentes() { return true; }

void TfraOcupacaoFuncoes::fecha() { familiaID_ = 0; }

void TfraOcupacaoFuncoes::selecionaFuncoes() { pgcFuncoes->setCurrentIndex(0); }

// Hiding keeps the tab's index, so the later tabs do not move.
void TfraOcupacaoFuncoes::aplicaEdicaoCV() { pgcFuncoes->setTabVisible(1, false); }

} // namespace talvane
