// The one path every pressed control takes: the window's level withholds or
// refuses what it takes away (a dialog without rights of its own inherits its
// owner's level), the focused editor is committed first and a text that is
// not a value stops the command, the work runs under the error guard, and an
// error that still leaves an event handler is caught by the application.

#include "core/access/controle.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;

namespace {

const QString kNivelInsuficiente = u("Nível de acesso insuficiente.");

access::DireitosAcesso direitosNoNivel(const QString& janela, int nivel) {
    access::DireitoItem d;
    d.ItemID = 1;
    d.Nome = u("actTeste");
    d.FormularioPai = janela;
    d.TipoSys = u("T");
    d.NivelAcesso = nivel;
    return access::DireitosAcesso({d});
}

// A window with one command of each kind and a date field bound to a dataset.
struct Janela : QDialog {
    Janela() {
        setObjectName(u("frmTeste"));
        ds = new ClientDataSet(this, u("cdsPessoa"));
        ds->addField(u("Nascimento"), FieldType::Date);
        ds->createDataSet();
        ds->append();
        ds->post();
        ds->mergeChangeLog();
        fonte = new DataSource(ds, this);
        auto* l = new QVBoxLayout(this);
        edtData = campoData(this, u("edtNascimento"), fonte, u("Nascimento"));
        l->addWidget(edtData);
        for (auto [nome, tag] : {std::pair{"btnVer", 0}, {"btnNovo", 1}, {"btnSalvar", 2}, {"btnExcluir", 4},
                                 {"btnProcessar", 5}, {"btnMembro", 1}}) {
            auto* b = botao(this, u(nome), u(nome));
            l->addWidget(b);
            aoClicar(b, tag, [this, b] {
                rodados << b->objectName();
                lido = ds->fieldByName(u("Nascimento")).asDate();
            });
            botoes[u(nome)] = b;
        }
        access::usaRegraDeBotao(botoes[u("btnMembro")]);
        ckMarca = new QCheckBox(u("Marca"), this);
        ckMarca->setObjectName(u("ckMarca"));
        l->addWidget(ckMarca);
        aoMarcar(ckMarca, 5, [this](bool) { rodados << u("ckMarca"); });
    }
    QPushButton* b(const char* nome) { return botoes[u(nome)]; }

    ClientDataSet* ds;
    DataSource* fonte;
    QLineEdit* edtData;
    QCheckBox* ckMarca;
    QMap<QString, QPushButton*> botoes;
    QStringList rodados;
    QDate lido;
};

class CaminhoComando : public ::testing::Test {
protected:
    void abre(int nivel) {
        janela = std::make_unique<Janela>();
        if (nivel >= 0) AplicaControleAcesso(janela.get(), direitosNoNivel(u("frmTeste"), nivel));
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QCoreApplication::processEvents();
    }
    ScriptedMessages msgs;
    std::unique_ptr<Janela> janela;
};

// What each level takes away, as the actions of the same tags: consultation
// every write, inclusion deletes and other operations, change deletes; the
// members' button (the bit-map rule) goes below change.
TEST_F(CaminhoComando, EachLevelWithholdsTheControlsOfItsTags) {
    struct Caso {
        int nivel;
        QStringList retidos;
    };
    const QList<Caso> casos = {
        {1, {u("btnNovo"), u("btnSalvar"), u("btnExcluir"), u("btnProcessar"), u("btnMembro"), u("ckMarca")}},
        {2, {u("btnExcluir"), u("btnProcessar"), u("btnMembro"), u("ckMarca")}},
        {3, {u("btnExcluir")}},
        {4, {}},
        {-1, {}},   // no row for the window: nothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        abre(c.nivel);
        QStringList retidos;
        for (QObject* o : janela->findChildren<QObject*>())
            if (access::retido(o)) retidos << o->objectName();
        retidos.sort();
        QStringList esperados = c.retidos;
        esperados.sort();
        EXPECT_EQ(retidos, esperados);
        for (const QString& n : esperados) {
            auto* w = janela->findChild<QWidget*>(n);
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->isVisible()) << n.toStdString();
            EXPECT_FALSE(w->isEnabled()) << n.toStdString();
        }
    }
}

// A press that reaches a withheld command anyway (a key, a trigger from
// code) is refused with the message and runs nothing; what the level leaves
// runs.
TEST_F(CaminhoComando, APressTheLevelTakesAwayIsRefusedWithTheMessage) {
    abre(1);
    bool rodou = false;
    EXPECT_FALSE(rodaComando(janela->b("btnProcessar"), {5}, [&] { rodou = true; }));
    EXPECT_FALSE(rodou);
    EXPECT_TRUE(msgs.saw(kNivelInsuficiente));
    msgs.clear();
    QTest::mouseClick(janela->b("btnVer"), Qt::LeftButton);
    EXPECT_EQ(janela->rodados, QStringList{u("btnVer")});
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

// A dialog with no rights of its own, opened from a window the user may only
// consult, writes nothing either: its write controls (never withheld, since
// no level was applied to it) are refused, and a refused check box keeps
// its state.
TEST_F(CaminhoComando, ADialogWithoutRightsOfItsOwnTakesItsOwnersLevel) {
    abre(1);
    auto* filho = new QDialog(janela.get());
    auto* l = new QVBoxLayout(filho);
    QStringList rodados;
    auto* gravar = botao(filho, u("Gravar"), u("btnGravar"));
    auto* ver = botao(filho, u("Ver"), u("btnVerFilho"));
    auto* marca = new QCheckBox(u("Marca"), filho);
    auto* grupo = new QButtonGroup(filho);
    auto* opcao = new QRadioButton(u("Opção"), filho);
    grupo->addButton(opcao, 7);
    for (QWidget* w : {static_cast<QWidget*>(gravar), static_cast<QWidget*>(ver), static_cast<QWidget*>(marca),
                       static_cast<QWidget*>(opcao)})
        l->addWidget(w);
    aoClicar(gravar, 2, [&] { rodados << u("gravar"); });
    aoClicar(ver, 0, [&] { rodados << u("ver"); });
    aoMarcar(marca, 5, [&](bool) { rodados << u("marca"); });
    aoEscolher(grupo, 5, [&](int) { rodados << u("opcao"); });
    filho->show();
    QCoreApplication::processEvents();

    QTest::mouseClick(gravar, Qt::LeftButton);
    QTest::mouseClick(marca, Qt::LeftButton);
    QTest::mouseClick(opcao, Qt::LeftButton);
    QTest::mouseClick(ver, Qt::LeftButton);
    EXPECT_EQ(rodados, QStringList{u("ver")});
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(msgs.texts().count(kNivelInsuficiente), 3);
}

// The focused editor is committed before the command: a valid text reaches
// the dataset first, a text that is not a date stops the command with the
// editor's message, whether pressed by the mouse or by the access key.
TEST_F(CaminhoComando, ThePressCommitsTheFocusedEditorFirstAndARefusedTextStopsIt) {
    abre(4);
    janela->b("btnSalvar")->setText(u("&Salvar"));
    janela->edtData->setFocus();
    janela->edtData->setCursorPosition(0);
    QTest::keyClicks(janela->edtData, u("15031985"));
    ASSERT_EQ(janela->edtData->text(), u("15/03/1985"));
    QTest::mouseClick(janela->b("btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(janela->rodados, QStringList{u("btnSalvar")});
    EXPECT_EQ(janela->lido, QDate(1985, 3, 15));

    janela->rodados.clear();
    janela->edtData->setFocus();
    janela->edtData->selectAll();
    QTest::keyClicks(janela->edtData, u("31022024"));
    QTest::keyClick(janela.get(), Qt::Key_S, Qt::AltModifier);
    QTest::mouseClick(janela->b("btnSalvar"), Qt::LeftButton);
    EXPECT_TRUE(janela->rodados.isEmpty());
    EXPECT_TRUE(msgs.saw(u("'31/02/2024' não é uma data válida.")));
    EXPECT_EQ(janela->ds->fieldByName(u("Nascimento")).asDate(), QDate(1985, 3, 15));
}

// The work runs under the guard: a refusal is quiet, any other error is
// shown once and the window goes on; nothing leaves the handler.
TEST_F(CaminhoComando, AnErrorOfTheWorkIsShownAndTheWindowGoesOn) {
    abre(4);
    auto* tabela = new QTableWidget(2, 1, janela.get());
    janela->layout()->addWidget(tabela);
    int clique = 0;
    aoClicarCelula(tabela, 0, [&](int linha, int) {
        ++clique;
        if (linha == 0) throw std::runtime_error("linha sem cadastro");
        throw Abort();
    });
    aoClicar(janela->b("btnVer"), 0, [] { throw DatabaseError(u("tabela trancada")); });
    tabela->show();
    QCoreApplication::processEvents();
    for (int linha : {0, 1}) {
        const QRect r = tabela->visualRect(tabela->model()->index(linha, 0));
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, r.center());
    }
    QTest::mouseClick(janela->b("btnVer"), Qt::LeftButton);
    EXPECT_EQ(clique, 2);
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(msgs.saw(u("linha sem cadastro")));
    EXPECT_TRUE(msgs.saw(u("tabela trancada")));
    EXPECT_TRUE(janela->isVisible());
}

// The guard's two other forms: a window's own words before the error's, and
// work whose failure is let pass without a box (a refusal stays quiet in both).
TEST_F(CaminhoComando, TheGuardLeadsWithTheWindowsWordsOrLetsAFailurePassQuietly) {
    EXPECT_FALSE(executaComAviso(u("Erro ao lançar férias.\n\n"), [] { throw DatabaseError(u("tabela trancada")); }));
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(u("Erro ao lançar férias.\n\ntabela trancada")))
        << msgs.texts().first().toStdString();
    EXPECT_FALSE(executaComAviso(u("Erro: "), [] { throw Abort(); }));
    EXPECT_TRUE(executaComAviso(u("Erro: "), [] { return true; }));
    EXPECT_FALSE(executaComAviso(u("Erro: "), [] { return false; }));

    EXPECT_FALSE(executaSemAviso([] { throw std::runtime_error("sem foto"); }));
    EXPECT_FALSE(executaSemAviso([] { throw Abort(); }));
    int rodou = 0;
    EXPECT_TRUE(executaSemAviso([&] { ++rodou; }));
    EXPECT_EQ(rodou, 1);
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u(" | ")).toStdString();
}

// A handler connected outside the path that throws: the application catches
// the error at the event's delivery and reports it (the programs show it;
// this test main fails the test, so the report is taken here).
TEST_F(CaminhoComando, AnErrorThatLeavesAHandlerIsCaughtByTheApplication) {
    abre(4);
    QStringList relatados;
    auto anterior = defineRelatoErroEscapado([&](const QString& t) { relatados << t; });
    auto* b = new QPushButton(u("Solto"), janela.get());
    QObject::connect(b, &QPushButton::clicked, b, [] { throw std::runtime_error("fora do caminho"); });
    b->show();
    QTest::mouseClick(b, Qt::LeftButton);
    // A refusal its author explained passes quietly there too.
    auto* recusa = new QPushButton(u("Recusa"), janela.get());
    QObject::connect(recusa, &QPushButton::clicked, recusa, [] { throw Abort(); });
    recusa->show();
    QTest::mouseClick(recusa, Qt::LeftButton);
    defineRelatoErroEscapado(std::move(anterior));
    EXPECT_EQ(relatados, QStringList{u("fora do caminho")});
    EXPECT_TRUE(janela->isVisible());
}

} // namespace
