#pragma once
// The employee record's list as the clerk uses it: a list mode ticked above
// the list, a person's row clicked in it (both on the page "Lista").

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "teclado.h"

#include <QRadioButton>
#include <QString>
#include <gtest/gtest.h>

namespace talvane::test {

// The list mode `modo` (0 hired, 1 dismissed, 2 selection process) ticked.
inline void marcaModoLista(TfrmColaboradores* f, int modo) {
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    auto* rb = f->findChild<QRadioButton*>(QStringLiteral("rdg_Selecionado%1").arg(modo));
    ASSERT_NE(rb, nullptr) << modo;
    marca(rb);
    ASSERT_EQ(f->modoLista(), modo);
}

// The row whose field `campo` holds `valor` clicked in the list: the person
// must be listed in the mode shown.
inline void escolhePessoaPor(TfrmColaboradores* f, const QString& campo, const QVariant& valor) {
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    data::ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador");
    const int indice = ds->fieldByName(campo).index();
    int linha = -1;
    for (int r = 0; r < ds->recordCount() && linha < 0; ++r)
        if (ds->valueAt(r, indice) == valor) linha = r;
    ASSERT_GE(linha, 0) << campo.toStdString() << " " << valor.toString().toStdString() << " is not listed";
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(f, "DBGrid1");
    clicaCelula(grade, grade->model()->index(linha, grade->columnOfField(QStringLiteral("Nome"))));
    ASSERT_EQ(ds->fieldByName(campo).value(), valor);
}

// The person `id`'s row clicked in the list.
inline void escolhePessoa(TfrmColaboradores* f, int id) {
    escolhePessoaPor(f, QStringLiteral("ColaboradorID"), QVariant(id));
}

} // namespace talvane::test
