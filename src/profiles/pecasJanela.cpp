#include "profiles/pecasJanela.h"

#include "core/data/datasource.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace talvane::profiles {

data::DataSource* fonteNomeada(QObject* dono, data::ClientDataSet* ds, const char* nome) {
    auto* f = new data::DataSource(ds, dono);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

namespace {

// A grid over the source that only shows: no editing, no Delete key, no
// sorting by a click on a title; the columns are the caller's.
ui::DBGrid* gradeSoLeitura(QWidget* pai, const QString& nome, data::DataSource* fonte) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    return g;
}

} // namespace

ui::DBGrid* gradeLeitura(QWidget* pai, const QString& nome, data::ClientDataSet* ds, const QList<ui::GridColumn>& colunas) {
    ui::DBGrid* g = gradeSoLeitura(pai, nome, new data::DataSource(ds, pai));
    if (!colunas.isEmpty()) g->setColumns(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

ui::DBGrid* grade(QWidget* pai, const QString& nome, data::DataSource* fonte, const QList<ui::GridColumn>& colunas) {
    ui::DBGrid* g = gradeSoLeitura(pai, nome, fonte);
    g->setColumns(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

int modal(QDialog* janela) {
    QPointer<QDialog> p = janela;
    const int r = ui::execModal(janela);
    delete p.data();
    return r;
}

QHBoxLayout* botoes(QWidget* pai, QPushButton*& gerar, QPushButton*& fechar) {
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    gerar = new QPushButton(QStringLiteral("&Gerar Relatório"), pai);
    fechar = new QPushButton(QStringLiteral("&Fechar"), pai);
    gerar->setObjectName(QStringLiteral("btnGerar"));
    fechar->setObjectName(QStringLiteral("btnFechar"));
    b->addWidget(gerar);
    b->addWidget(fechar);
    return b;
}

} // namespace talvane::profiles
