#pragma once
// What several people windows build alike: a row of choices in a titled box
// (the birthday reports), a read-only list (the occupation dialogs), and
// today's date as the server has it (the reports).

#include "core/access/sessao.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace talvane::people {

// A box titled `titulo` (object name `nome`) holding one radio button per
// item, named `nome` + index, the first checked; the buttons go to `out`.
inline QWidget* radiosAniversario(QWidget* pai, const QString& titulo, const char* nome, const QStringList& itens,
                                  QRadioButton** out) {
    auto* gb = ui::grupo(pai, titulo, QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(gb);
    auto* grp = new QButtonGroup(gb);
    for (int i = 0; i < itens.size(); ++i) {
        out[i] = new QRadioButton(itens[i], gb);
        out[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(i));
        grp->addButton(out[i], i);
        l->addWidget(out[i]);
    }
    out[0]->setChecked(true);
    return gb;
}

// A read-only list of `ds` named `nome`: no edits, no deletes by key (rows
// leave it only through the dialog's commands), no sorting by a title click.
inline ui::DBGrid* gradeSomenteLeitura(QWidget* pai, const char* nome, data::ClientDataSet* ds) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(QString::fromUtf8(nome));
    auto* fonte = new data::DataSource(ds, pai);
    fonte->setAutoEdit(false);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    return g;
}

// The server's date, the central connection closed after the read.
inline QDate hojeServidor(const Sessao& s) {
    const QDate d = talvane::dataHoraServidor(s).date();
    talvane::fechaConexao(s);
    return d;
}

} // namespace talvane::people
