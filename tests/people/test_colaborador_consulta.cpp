// The employee record for a user who may only consult it (window level 1):
// nothing the user can type, click or double-click writes, whatever the
// window's own handlers enable later (the course list's scroll, filter and new
// course, the dependants' commands); the dependant's dialog opened from it
// saves nothing either.

#include "core/access/controle.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/dependentes/ufrmDependentes.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "testdb.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaCelula;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

constexpr int kItemColaboradores = 5;

class ColaboradorConsulta : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        SqlConnection& c = db->conn();
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        grupo = int(testdata::grupoAcesso(c, empresa).nome(QStringLiteral("Consulta")).cria());
        testdata::nivelAcesso(c, grupo, kItemColaboradores, 1).cria();
        ana = int(testdata::pessoa(c, empresa).nome(QStringLiteral("Ana")).cria());
        testdata::vinculo(c, empresa, ana).cria();
        for (const char* titulo : {"Excel", "Inglês"})
            testdata::linha(c, QStringLiteral("ColaboradorCursos"))
                .com(QStringLiteral("ColaboradorID"), ana)
                .com(QStringLiteral("Titulo"), QString::fromUtf8(titulo))
                .com(QStringLiteral("Situacao"), QStringLiteral("Concluído"))
                .cria();
        testdata::dependente(c, ana).nome(QStringLiteral("Bia")).parentesco(QStringLiteral("Filho(a)")).cria();
        c.forceClose();
        module = std::make_unique<Tdm>(db->settings(), ConnectionSettings{Engine::MySQL});
        dm = module.get();
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->CarregaDireitos();
    }
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }

    // Everything the window could write, as text.
    QStringList fotografia() {
        QStringList s;
        for (const char* sql : {"SELECT ColaboradorID, Nome, Apelido FROM Colaborador ORDER BY ColaboradorID",
                                "SELECT ColaboradorCursosID, Titulo, Situacao, Obs FROM ColaboradorCursos ORDER BY 1",
                                "SELECT ColaboradorDependenteID, Nome, Parentesco FROM ColaboradorDependente ORDER BY 1"}) {
            SqlQuery q(&db->conn(), QString::fromLatin1(sql));
            q.open();
            for (const auto& l : q.rows()) {
                QStringList linha;
                for (const QVariant& v : l) linha << v.toString();
                s << linha.join(QLatin1Char('|'));
            }
        }
        db->conn().forceClose();
        return s;
    }

    // Types into a cell as a user does: F2 or the first key opens the cell's
    // editor where the grid lets it, Return ends it.
    void digitaNaCelula(ui::DBGrid* g, int linha, const QString& campo, const QString& texto) {
        clicaCelula(g, g->model()->index(linha, g->columnOfField(campo)));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = g->viewport()->findChild<QLineEdit*>();
        if (!editor) editor = g->viewport()->findChild<QComboBox*>();
        QWidget* alvo = editor ? editor : g;
        QTest::keyClicks(alvo, texto);
        QTest::keyClick(alvo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0, grupo = 0, ana = 0;
    ui::ScriptedMessages msgs;
    QPointer<TfrmColaboradores> frm;
};

TEST_F(ColaboradorConsulta, NoWriteIsReachableAtLevelOne) {
    const QStringList antes = fotografia();
    ASSERT_EQ(antes.size(), 4);
    frm = new TfrmColaboradores(dm->sessao);
    TfrmColaboradores* f = frm.data();
    f->show();
    EXPECT_FALSE(access::podeEscrever(f));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    ClientDataSet* cursos = test::controle<talvane::data::ClientDataSet>(f, "cdsCursos");
    ASSERT_EQ(cursos->recordCount(), 2);

    // Moving through the courses (a click on each row) and filtering them
    // again (leaving the tab and coming back) keeps them read only.
    ui::DBGrid* lista = f->grdCursos();
    for (int linha : {0, 1}) {
        clicaCelula(lista, lista->model()->index(linha, lista->columnOfField(QStringLiteral("Titulo"))));
        EXPECT_EQ(cursos->recNo(), linha + 1);
        EXPECT_TRUE(cursos->readOnly());
    }
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabCurso"));
    EXPECT_TRUE(cursos->readOnly());

    // Keys: typing into a cell, into the course note, F2, Delete, Down past the last row.
    ui::DBGrid* grade = f->findChild<ui::DBGrid*>(QStringLiteral("grdCursos"));
    ASSERT_NE(grade, nullptr);
    digitaNaCelula(grade, 0, QStringLiteral("Titulo"), QStringLiteral("Alterado"));
    digitaNaCelula(grade, 1, QStringLiteral("Situacao"), QStringLiteral("Parado"));
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Insert);
    QTest::keyClick(grade, Qt::Key_Delete);
    auto* obs = f->findChild<QPlainTextEdit*>(QStringLiteral("dbmmObsCurso"));
    ASSERT_NE(obs, nullptr);
    talvane::test::clicaNoCampo(obs);
    QTest::keyClicks(obs, QStringLiteral("nota"));
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(cursos->state(), DataSetState::Browse);

    // Double-clicks on a course cell open no editor.
    const QModelIndex celula = grade->model()->index(0, grade->columnOfField(QStringLiteral("Titulo")));
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    for (QWidget* editor : grade->viewport()->findChildren<QWidget*>()) EXPECT_FALSE(editor->isVisible());
    QTest::keyClicks(grade, QStringLiteral("X"));
    QTest::keyClick(f, Qt::Key_F2);

    // Clicks: the course commands and the dependants' commands, even after the
    // window enables its dependants' buttons again on showing the tab.
    for (QAction* a : {test::controle<QAction>(f, "actNovoCurso"), test::controle<QAction>(f, "actSalvarCurso"),
                       test::controle<QAction>(f, "actExcluirCurso")}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        auto* b = f->findChild<QAbstractButton*>(QStringLiteral("btn") + a->objectName().mid(3));
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        EXPECT_FALSE(test::alcancavel(b)) << a->objectName().toStdString();
    }
    // The dependants' tab shown twice (each showing reads the list again).
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabOutros"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
    for (QAction* a : {test::controle<QAction>(f, "actNovoDependente"), test::controle<QAction>(f, "actEditarDependente"),
                       test::controle<QAction>(f, "actExcluirDependente")}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    }
    for (const char* nome : {"btnNovoDependente", "btnEditarDependente", "btnExcluirDependente"}) {
        auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_FALSE(b->isEnabled()) << nome;
        EXPECT_FALSE(test::alcancavel(b)) << nome;
    }
    // Its key in the list deletes nothing either.
    msgs.answers.enqueue(true); // a delete question, were one asked
    QTest::keyClick(f->grdDependentes(), Qt::Key_Delete);

    // A double-click on a dependant shows it in a dialog that saves nothing.
    bool abriu = false;
    msgs.dialogs[QStringLiteral("frmDependentes")] = [&](QDialog* d) {
        abriu = true;
        auto* dep = static_cast<TfrmDependentes*>(d);
        EXPECT_FALSE(access::podeEscrever(dep));
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(dep, "cdsDependente")->readOnly());
        EXPECT_FALSE(test::controle<QPushButton>(dep, "btnSalvar")->isEnabled());
        EXPECT_FALSE(test::controle<QPushButton>(dep, "btnSalvar")->isVisible());
        EXPECT_EQ(test::controle<QLineEdit>(dep, "dbedtNome")->text(), QStringLiteral("Bia"));
        test::controle<QLineEdit>(dep, "dbedtNome")->setFocus();
        QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral(" Maria"));
        QTest::keyClick(test::controle<QLineEdit>(dep, "dbedtNome"), Qt::Key_Return);
        EXPECT_FALSE(test::alcancavel(test::controle<QPushButton>(dep, "btnSalvar")));
        for (const char* nome : {"btnAlturaMais", "btnPesoMenos"})
            if (auto* b = dep->findChild<QAbstractButton*>(QString::fromLatin1(nome)); b && test::alcancavel(b))
                QTest::mouseClick(b, Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    ui::DBGrid* dependentes = f->grdDependentes();
    ASSERT_EQ(dependentes->model()->rowCount(), 1);
    QTest::mouseDClick(dependentes->viewport(), Qt::LeftButton, {},
                       dependentes->visualRect(dependentes->model()->index(0, 0)).center());
    EXPECT_TRUE(abriu);

    // Nothing started a write behind the user's back either: no question, no
    // refusal came up; only the dependant's dialog was shown.
    for (const auto& r : msgs.recorded) EXPECT_EQ(r.kind, QStringLiteral("dialog")) << r.text.toStdString();
    EXPECT_EQ(fotografia(), antes);
}

} // namespace
