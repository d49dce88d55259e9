// "Cadastrar/Contratar Candidato" of the employee record opens the selection
// process over the people the record lists, which the record reads again once
// the window closes: what the clerk typed into the person goes first.
#include "botoes.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "session/udm.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;

namespace {

class PortaProcessoSeletivo : public talvane::test::SignedInCompanyTest {
protected:
    QString apelidoGravado(int id) {
        const QString v =
            c().scalar(u("SELECT Apelido FROM Colaborador WHERE ColaboradorID = :id"), {{u("id"), id}}).toString();
        c().forceClose();
        return v;
    }
};

// A nickname typed, then the selection process opened and "Filtrar" pressed
// there: the person is saved before the window opens, and the list read again
// after it shows the nickname, as stored. A save the record refuses (the name
// erased) opens nothing and keeps what was typed.
TEST_P(PortaProcessoSeletivo, FiltrarNoProcessoSeletivoGuardaODigitado) {
    ui::ScriptedMessages msgs;
    const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
    const qint64 cargo = testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria();
    const int ana = int(testdata::pessoa(c(), empresa).nome(u("Ana Souza")).cargo(cargo).cria());
    testdata::vinculo(c(), empresa, ana).cria();
    // A criterion the selection process ranks by, so that "Filtrar" is offered.
    c().execute(u("INSERT INTO CriterioAvaliacao (EmpresaID, Titulo) VALUES (:e, 'Liderança')"), {{u("e"), empresa}});
    const QVariantMap criterio{
        {u("c"),
         c().scalar(u("SELECT MAX(CriterioAvaliacaoID) FROM CriterioAvaliacao WHERE EmpresaID = :e"), {{u("e"), empresa}})}};
    c().execute(u("INSERT INTO CriterioAvaliacaoCH (CriterioAvaliacaoID, Peso) VALUES (:c, 1)"), criterio);
    c().execute(u("INSERT INTO CriterioAvaliacaoBE (CriterioAvaliacaoID, Peso) VALUES (:c, 1)"), criterio);
    c().forceClose();
    int aberturas = 0;
    bool filtrou = false;
    msgs.dialogs[u("frmColaboradoresProcessoSelecao")] = [&](QDialog* d) {
        ++aberturas;
        QTest::mouseClick(test::controle<QAbstractButton>(d, "rbCriterioEspecifico"), Qt::LeftButton);
        auto* filtrar = test::controle<QAbstractButton>(d, "btnFiltrar");
        filtrou = filtrar->isVisible() && filtrar->isEnabled();
        if (filtrou) QTest::mouseClick(filtrar, Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    test::clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    test::clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    auto* ds = test::controle<data::ClientDataSet>(f, "cdsColaborador");
    auto* nome = test::controle<QLineEdit>(f, "dbedtNome");
    auto* apelido = test::controle<QLineEdit>(f, "dbedtApelido");
    auto* processo = test::controle<QToolButton>(f, "spdProcessoSelecaoCandidato");

    test::clicaNoCampo(apelido);
    QTest::keyClicks(apelido, u("Aninha"));
    test::clicaNoCampo(nome);
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    QTest::mouseClick(processo, Qt::LeftButton);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u("|")).toStdString();
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(apelido->text(), u("Aninha"));
    EXPECT_TRUE(apelidoGravado(ana).isEmpty());

    test::clicaNoCampo(nome);
    QTest::keyClicks(nome, u("Ana Souza"));
    msgs.clear();
    QTest::mouseClick(processo, Qt::LeftButton);
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(filtrou);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(apelidoGravado(ana), u("Aninha"));
    ASSERT_TRUE(ds->active());
    ASSERT_FALSE(ds->isEditing());
    ASSERT_TRUE(ds->locate(u("ColaboradorID"), ana));
    EXPECT_EQ(ds->fieldByName(u("Apelido")).asString(), u("Aninha"));
    EXPECT_EQ(apelido->text(), u("Aninha"));
    delete f.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, PortaProcessoSeletivo, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
