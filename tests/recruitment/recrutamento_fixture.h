#pragma once
// Rows the criteria, application and selection-process tests share: a
// function with knowledge and skill items, experiences, criteria with their
// weighted items, people, employment rows, processes; and a few helpers to
// drive the windows (clicks on a table row, a picture of a window).

#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "imagens.h"
#include "moduletest.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <memory>

namespace recrutamento {

using talvane::test::digita;
using talvane::test::retrato;

// A click on row `r` of a table widget, as the user would.
inline void clicaLinha(QTableWidget* t, int r) {
    const QRect ret = t->visualItemRect(t->item(r, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ret.center());
}

// A click on the row of a data grid whose first column shows `texto`; false
// when no row shows it.
inline bool clicaRegistro(talvane::ui::DBGrid* g, const QString& texto) {
    QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == texto) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(r, 0)).center());
            return true;
        }
    return false;
}

// Opens the editor of the current row's `campo` cell with F2, as the user
// would, and gives it (null when none opened).
inline QLineEdit* abreCelula(talvane::ui::DBGrid* g, const QString& campo) {
    const int col = g->columnOfField(campo);
    const int linha = g->dataModel()->currentRow();
    if (col < 0 || linha < 0) return nullptr;
    talvane::test::clicaCelula(g, g->model()->index(linha, col));
    if (::testing::Test::HasFatalFailure()) return nullptr;
    QTest::keyClick(g, Qt::Key_F2);
    const QRect celula = g->visualRect(g->model()->index(linha, col));
    QLineEdit* ed = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible() && e->geometry().intersects(celula)) ed = e;
    return ed;
}

class RecrutamentoTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        msgs = std::make_unique<talvane::ui::ScriptedMessages>();
        familia = int(talvane::testdata::familia(c(), empresa).nome(u("Administrativo")).cria());
        funcao = int(talvane::testdata::funcao(c(), empresa, familia).nome(u("Assistente")).cria());
    }
    void TearDown() override {
        msgs.reset();
        SignedInCompanyTest::TearDown();
    }

    // A knowledge ('C') or skill ('H') item linked to `fn` (the fixture's function by default).
    int item(const char* tipo, const QString& descricao, int fn = 0) {
        const int g = int(talvane::testdata::linha(c(), u("GenericoCHA"))
                              .com(u("EmpresaID"), empresa)
                              .com(u("Descricao"), descricao)
                              .com(u("Tipo"), u(tipo))
                              .cria());
        talvane::testdata::linha(c(), u("AreaAtividadeCHAGenerico"))
            .com(u("AreaAtividadeID"), fn ? fn : funcao)
            .com(u("GenericoCHAID"), g)
            .cria();
        return g;
    }
    int experiencia(const QString& nome) {
        return int(talvane::testdata::linha(c(), u("BaseExperiencia"))
                       .com(u("Experiencia"), nome)
                       .com(u("EmpresaID"), empresa)
                       .cria());
    }
    int criterio(const QString& titulo, int hab = 40, int exp = 60, int fn = -1) {
        auto l = talvane::testdata::linha(c(), u("CriterioAvaliacao"))
                     .com(u("EmpresaID"), empresa)
                     .com(u("Titulo"), titulo)
                     .com(u("Habilidades"), hab)
                     .com(u("Experiencias"), exp);
        if (fn != 0) l.com(u("AreaAtividadeID"), fn < 0 ? funcao : fn);
        return int(l.cria());
    }
    int pesoCH(int cr, int generico, int peso) {
        return int(talvane::testdata::linha(c(), u("CriterioAvaliacaoCH"))
                       .com(u("CriterioAvaliacaoID"), cr)
                       .com(u("GenericoCHAID"), generico)
                       .com(u("Peso"), peso)
                       .cria());
    }
    int pesoBE(int cr, int base, int peso) {
        return int(talvane::testdata::linha(c(), u("CriterioAvaliacaoBE"))
                       .com(u("CriterioAvaliacaoID"), cr)
                       .com(u("BaseExperienciaID"), base)
                       .com(u("Peso"), peso)
                       .cria());
    }
    int pessoa(const QString& nome) { return int(talvane::testdata::pessoa(c(), empresa).nome(nome).cria()); }
    void admite(int p, const QDate& rescisao = QDate()) {
        auto v = talvane::testdata::vinculo(c(), empresa, p);
        if (rescisao.isValid()) v.rescisao(rescisao);
        v.cria();
    }
    // An application with its ranking (null: never confirmed).
    int aplicacao(int cr, int p, const QVariant& ranking) {
        return int(talvane::testdata::linha(c(), u("CriterioAvaliacaoColaborador"))
                       .com(u("CriterioAvaliacaoID"), cr)
                       .com(u("ColaboradorID"), p)
                       .com(u("PontuacaoRanking"), ranking)
                       .com(u("Validado"), !ranking.isNull())
                       .com(u("DataCadastro"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)))
                       .com(u("DataAtualizacao"), QDateTime(QDate(2026, 3, 2), QTime(11, 30)))
                       .cria());
    }
    int processo(const QString& titulo, int cr) {
        return int(talvane::testdata::linha(c(), u("ProcessoSelecao"))
                       .com(u("EmpresaID"), empresa)
                       .com(u("Titulo"), titulo)
                       .com(u("Status"), u("A"))
                       .com(u("Salario"), 2500.0)
                       .com(u("Periodo"), u("08h às 17h"))
                       .com(u("AreaAtividadeID"), funcao)
                       .com(u("CriterioAvaliacaoID"), cr)
                       .com(u("DataInicio"), QDate(2026, 3, 1))
                       .com(u("DataTermino"), QDate(2026, 4, 1))
                       .cria());
    }

    std::unique_ptr<talvane::ui::ScriptedMessages> msgs;
    int familia = 0, funcao = 0;
};

} // namespace recrutamento
