#pragma once
// The fixture of the training windows' tests: a signed-in company with the
// builders of trainings, persons and their rows, and the scripted boxes.

#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractItemModel>

namespace talvane::test {

class TreinamentoTest : public SignedInCompanyTest {
protected:
    data::SqlConnection& cx() { return c(); }
    int treinamento(const QString& titulo, const QVariant& validade = QVariant(), const QString& tipo = QStringLiteral("D"),
                    bool concluido = false) {
        auto t = testdata::treinamento(c(), empresa).titulo(titulo).concluido(concluido);
        if (!validade.isNull()) t.validade(validade, tipo);
        return int(t.cria());
    }
    // An active employee (or a dismissed one, or a candidate without employment).
    enum class Tipo { Ativo, Demitido, Candidato };
    int pessoa(const QString& nome, Tipo tipo = Tipo::Ativo, const QString& email = QString()) {
        auto p = testdata::pessoa(c(), empresa).nome(nome);
        if (!email.isEmpty()) p.email(email);
        const int id = int(p.cria());
        if (tipo != Tipo::Candidato) {
            auto v = testdata::vinculo(c(), empresa, id);
            if (tipo == Tipo::Demitido) v.rescisao(QDate(2023, 1, 1));
            v.cria();
        }
        return id;
    }
    QStringList coluna(data::ClientDataSet& ds, const QString& campo) {
        QStringList out;
        const quint64 b = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(campo).asString();
        ds.gotoBookmark(b);
        return out;
    }
    // The grid's cell of the field on the current row (invalid when the grid
    // shows no such column or has no current row), for digitaNaCelula.
    static QModelIndex celula(ui::DBGrid* g, const QString& campo) {
        const int col = g->columnOfField(campo);
        const int row = g->dataModel()->currentRow();
        if (col < 0 || row < 0) return {};
        return g->model()->index(row, col);
    }

    ui::ScriptedMessages msgs;
};

} // namespace talvane::test
