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
#include "core/ui/mudanca.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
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
        for (auto [nome, tag] : {std::pair{"btnVer", access::Tag::Nenhuma},
                                 {"btnNovo", access::Tag::Inclui},
                                 {"btnSalvar", access::Tag::Salva},
                                 {"btnExcluir", access::Tag::ExcluiImportaExporta},
                                 {"btnProcessar", access::Tag::Outra},
                                 {"btnMembro", access::Tag::Inclui}}) {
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
        aoMarcar(ckMarca, access::Tag::Outra, [this](bool) { rodados << u("ckMarca"); });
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

// `trabalho` run from inside a real press of a key the window takes (F12, a
// key its own code handles): the way a press reaches a command whose button
// the level withheld (a key of the same command left behind).
struct Tecla : QObject {
    explicit Tecla(std::function<void()> t) : trabalho(std::move(t)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F12) return false;
        ++vezes;
        trabalho();
        return true;
    }
    std::function<void()> trabalho;
    int vezes = 0;
};
void numaTecla(QWidget* janela, std::function<void()> trabalho) {
    Tecla tecla(std::move(trabalho));
    janela->installEventFilter(&tecla);
    QTest::keyClick(janela, Qt::Key_F12);
    janela->removeEventFilter(&tecla);
    ASSERT_EQ(tecla.vezes, 1) << "the key did not reach the window";
}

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
    bool correu = true;
    numaTecla(janela.get(),
              [&] { correu = rodaComando(janela->b("btnProcessar"), {access::Tag::Outra}, [&] { rodou = true; }); });
    EXPECT_FALSE(correu);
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
    aoClicar(gravar, access::Tag::Salva, [&] { rodados << u("gravar"); });
    aoClicar(ver, access::Tag::Nenhuma, [&] { rodados << u("ver"); });
    aoMarcar(marca, access::Tag::Outra, [&](bool) { rodados << u("marca"); });
    aoEscolher(grupo, access::Tag::Outra, [&](int) { rodados << u("opcao"); });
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
    aoClicarCelula(tabela, access::Tag::Nenhuma, [&](int linha, int) {
        ++clique;
        if (linha == 0) throw std::runtime_error("linha sem cadastro");
        throw Abort();
    });
    aoClicar(janela->b("btnVer"), access::Tag::Nenhuma, [] { throw DatabaseError(u("tabela trancada")); });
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

// A button of the test's own in `pai` (the window's buttons already run work of theirs).
QPushButton* botaoNovo(QWidget* pai, const char* nome) {
    auto* b = botao(pai, u(nome), u(nome));
    if (!pai->layout()) new QVBoxLayout(pai);
    pai->layout()->addWidget(b);
    b->show();
    return b;
}

// What a window runs after each of its commands runs once the guard is
// done, whatever the work's end: after work that ran to its end, after an
// error (shown first) and after a refusal; not after a press refused before
// its work (the level, a text that is not a value), since nothing ran.
TEST_F(CaminhoComando, WhatTheWindowRunsAfterEachCommandRunsWhateverTheWorksEnd) {
    abre(3);
    QStringList passos;
    aposCadaComando(janela.get(), [&] { passos << u("depois (%1 caixa)").arg(msgs.recorded.size()); });
    aoClicar(botaoNovo(janela.get(), "btnLer"), access::Tag::Nenhuma, [&] { passos << u("ler"); });
    aoClicar(botaoNovo(janela.get(), "btnIncluir"), access::Tag::Inclui, [&] {
        passos << u("incluir");
        throw DatabaseError(u("tabela trancada"));
    });
    aoClicar(botaoNovo(janela.get(), "btnGravar"), access::Tag::Salva, [&] {
        passos << u("gravar");
        throw Abort();
    });
    QCoreApplication::processEvents();
    struct Caso {
        const char* botao;
        QStringList passos;
        int caixas;
    };
    const QList<Caso> casos = {
        {"btnLer", {u("ler"), u("depois (0 caixa)")}, 0},
        {"btnIncluir", {u("incluir"), u("depois (1 caixa)")}, 1},   // the error is shown, then the window's part runs
        {"btnGravar", {u("gravar"), u("depois (0 caixa)")}, 0},    // a refusal already told: quiet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        passos.clear();
        msgs.clear();
        QTest::mouseClick(janela->findChild<QPushButton*>(u(c.botao)), Qt::LeftButton);
        EXPECT_EQ(passos, c.passos);
        EXPECT_EQ(msgs.recorded.size(), c.caixas) << msgs.texts().join(u(" | ")).toStdString();
    }
    // The level refuses a delete (reached as a key would reach it): nothing ran.
    passos.clear();
    msgs.clear();
    bool correu = true;
    numaTecla(janela.get(), [&] {
        correu = rodaComando(janela->b("btnExcluir"), {access::Tag::ExcluiImportaExporta}, [&] { passos << u("excluir"); });
    });
    EXPECT_FALSE(correu);
    EXPECT_TRUE(passos.isEmpty()) << passos.join(u(", ")).toStdString();
    EXPECT_TRUE(msgs.saw(kNivelInsuficiente));
    // A typed text that is not a date stops the press before its work.
    msgs.clear();
    janela->edtData->setFocus();
    janela->edtData->selectAll();
    QTest::keyClicks(janela->edtData, u("31022024"));
    QTest::mouseClick(janela->findChild<QPushButton*>(u("btnLer")), Qt::LeftButton);
    EXPECT_TRUE(passos.isEmpty()) << passos.join(u(", ")).toStdString();
    EXPECT_TRUE(msgs.saw(u("'31/02/2024' não é uma data válida.")));
}

// Not after a command that closed its window or destroyed it; a second call
// replaces the first and an empty one takes it away.
TEST_F(CaminhoComando, WhatTheWindowRunsAfterEachCommandNeedsTheWindowStillThere) {
    abre(4);
    QStringList passos;
    aposCadaComando(janela.get(), [&] { passos << u("primeiro"); });
    QPushButton* fechar = botaoNovo(janela.get(), "btnFecharJanela");
    QPushButton* ler = botaoNovo(janela.get(), "btnLer");
    aoClicar(fechar, access::Tag::Nenhuma, [this] { janela->reject(); });
    aoClicar(ler, access::Tag::Nenhuma, [] {});
    QCoreApplication::processEvents();
    QTest::mouseClick(fechar, Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(passos.isEmpty()) << passos.join(u(", ")).toStdString();

    janela->show();
    QCoreApplication::processEvents();
    aposCadaComando(janela.get(), [&] { passos << u("segundo"); });
    QTest::mouseClick(ler, Qt::LeftButton);
    aposCadaComando(janela.get(), {});
    QTest::mouseClick(ler, Qt::LeftButton);
    EXPECT_EQ(passos, QStringList{u("segundo")});

    // The command destroys the window whose part it is.
    passos.clear();
    aposCadaComando(janela.get(), [&] { passos << u("terceiro"); });
    QPointer<Janela> viva = janela.get();
    QPushButton* destruir = botaoNovo(janela.get(), "btnDestruir");
    aoClicar(destruir, access::Tag::Nenhuma, [this] { janela.reset(); });
    QCoreApplication::processEvents();
    QTest::mouseClick(destruir, Qt::LeftButton);
    EXPECT_TRUE(viva.isNull());
    EXPECT_TRUE(passos.isEmpty()) << passos.join(u(", ")).toStdString();
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
}

// A control's command takes the part of the nearest widget that has one, up
// to its window: a frame's own, the window's, never that of the window behind
// a dialog.
TEST_F(CaminhoComando, TheNearestWidgetUpToTheWindowSaysWhatRunsAfter) {
    abre(4);
    QStringList passos;
    aposCadaComando(janela.get(), [&] { passos << u("janela"); });
    auto* quadro = new QWidget(janela.get());
    janela->layout()->addWidget(quadro);
    aposCadaComando(quadro, [&] { passos << u("quadro"); });
    auto* dialogo = new QDialog(janela.get());
    QPushButton* noQuadro = botaoNovo(quadro, "btnNoQuadro");
    QPushButton* noDialogo = botaoNovo(dialogo, "btnNoDialogo");
    QPushButton* naJanela = botaoNovo(janela.get(), "btnNaJanela");
    for (QPushButton* b : {noQuadro, noDialogo, naJanela})
        aoClicar(b, access::Tag::Nenhuma, [&passos, b] { passos << b->objectName(); });
    dialogo->show();
    QCoreApplication::processEvents();

    QTest::mouseClick(noQuadro, Qt::LeftButton);
    QTest::mouseClick(noDialogo, Qt::LeftButton);
    QTest::mouseClick(naJanela, Qt::LeftButton);
    EXPECT_EQ(passos, (QStringList{u("btnNoQuadro"), u("quadro"), u("btnNoDialogo"), u("btnNaJanela"), u("janela")}));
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

// A change that runs code (a combo's entry, a box toggled) takes the path when
// the user makes it, also in a modal dialog a command opened: its error is
// shown and nothing leaves the handler. A change the window's own work makes
// under the guard is part of that work: its error ends the work, shown once.
TEST_F(CaminhoComando, AChangeThatRunsCodeTakesThePathWhenTheUserMakesIt) {
    abre(4);
    auto* lista = new QComboBox(janela.get());
    lista->addItems({u("Ativos"), u("Todos")});
    janela->layout()->addWidget(lista);
    int mudancas = 0;
    aoMudarIndice(lista, [&](int) {
        ++mudancas;
        throw DatabaseError(u("leitura recusada"));
    });
    auto* caixa = new QCheckBox(u("Inativos"), janela.get());
    janela->layout()->addWidget(caixa);
    aoAlternar(caixa, [] { throw std::runtime_error("filtro ilegível"); });
    lista->show();
    caixa->show();
    QCoreApplication::processEvents();

    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Space);
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(msgs.texts(), (QStringList{u("leitura recusada"), u("filtro ilegível")}));
    EXPECT_TRUE(janela->isVisible());

    // Set by a command's own work: the error is that work's.
    msgs.clear();
    bool seguiu = false;
    EXPECT_FALSE(executa([&] {
        caixa->setChecked(false);
        seguiu = true;
    }));
    EXPECT_FALSE(seguiu);
    EXPECT_EQ(msgs.texts(), QStringList{u("filtro ilegível")});

    // Made by the user in a dialog the command keeps open.
    msgs.clear();
    seguiu = false;
    EXPECT_TRUE(executa([&] {
        QDialog dialogo(janela.get());
        auto* escolha = new QComboBox(&dialogo);
        escolha->addItems({u("Um"), u("Dois")});
        aoEscolherLista(escolha, [] { throw DatabaseError(u("lista fora do ar")); });
        QTimer::singleShot(0, &dialogo, [&] {
            escolha->setFocus();
            QTest::keyClick(escolha, Qt::Key_Down);
            dialogo.accept();
        });
        dialogo.exec();
        seguiu = true;
    }));
    EXPECT_TRUE(seguiu);
    EXPECT_EQ(msgs.texts(), QStringList{u("lista fora do ar")});
}

// A button of a group, a spin box's value and a tab's page take the path too:
// their errors are shown and nothing leaves the handler. A page shown commits
// no editor (the page has changed already): its work runs, and what was typed
// stays for the window's own steps.
TEST_F(CaminhoComando, AGroupASpinBoxAndATabTakeThePath) {
    abre(4);
    auto* grupo = new QButtonGroup(janela.get());
    QRadioButton* opcoes[2];
    for (int i = 0; i < 2; ++i) {
        opcoes[i] = new QRadioButton(u("Opção %1").arg(i), janela.get());
        grupo->addButton(opcoes[i], i);
        janela->layout()->addWidget(opcoes[i]);
    }
    opcoes[0]->setChecked(true);
    QList<std::pair<int, bool>> alternados;
    aoAlternarGrupo(grupo, [&](int id, bool marcado) {
        alternados.append({id, marcado});
        if (marcado) throw DatabaseError(u("grupo recusado"));
    });
    auto* ano = new QSpinBox(janela.get());
    ano->setRange(2000, 2100);
    ano->setValue(2024);
    janela->layout()->addWidget(ano);
    aoMudarValor(ano, [](int v) { throw std::runtime_error(QString::number(v).toStdString()); });
    auto* abas = new QTabWidget(janela.get());
    abas->addTab(new QWidget, u("Lista"));
    abas->addTab(new QWidget, u("Detalhe"));
    janela->layout()->addWidget(abas);
    QList<int> paginas;
    aoMudarAba(abas, [&](int i) {
        paginas << i;
        throw DatabaseError(u("página recusada"));
    });
    for (QWidget* w : {static_cast<QWidget*>(opcoes[0]), static_cast<QWidget*>(opcoes[1]), static_cast<QWidget*>(ano),
                       static_cast<QWidget*>(abas)})
        w->show();
    QCoreApplication::processEvents();

    opcoes[1]->setFocus();
    QTest::keyClick(opcoes[1], Qt::Key_Space);
    EXPECT_EQ(alternados, (QList<std::pair<int, bool>>{{0, false}, {1, true}}));
    ano->setFocus();
    QTest::keyClick(ano, Qt::Key_Up);
    EXPECT_EQ(msgs.texts(), (QStringList{u("grupo recusado"), u("2025")}));

    // A date half typed, then another page.
    msgs.clear();
    janela->edtData->setFocus();
    janela->edtData->selectAll();
    QTest::keyClicks(janela->edtData, u("31022024"));
    const QRect aba = abas->tabBar()->tabRect(1);
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, aba.center());
    EXPECT_EQ(paginas, QList<int>{1});
    EXPECT_EQ(msgs.texts(), QStringList{u("página recusada")});
    EXPECT_EQ(janela->edtData->text(), u("31/02/2024"));
    EXPECT_TRUE(janela->isVisible());
}

// Enter in a line edit and the end of its editing take the path too: at
// consultation, Enter refuses a command that writes with the message and runs
// nothing, yet the field still takes typing (it carries no tag to withhold);
// an error of the work is shown and nothing leaves the handler.
TEST_F(CaminhoComando, EnterAndTheEndOfAFieldsEditingTakeThePath) {
    abre(1);
    auto* cpf = new QLineEdit(janela.get());
    auto* hora = new QLineEdit(janela.get());
    janela->layout()->addWidget(cpf);
    janela->layout()->addWidget(hora);
    int salvos = 0;
    aoEnter(cpf, access::Tag::Salva, [&] { ++salvos; });
    aoTerminarEdicao(hora, [] { throw DatabaseError(u("hora recusada")); });
    cpf->show();
    hora->show();
    QCoreApplication::processEvents();

    cpf->setFocus();
    QTest::keyClicks(cpf, u("12345678909"));
    QTest::keyClick(cpf, Qt::Key_Return);
    EXPECT_EQ(cpf->text(), u("12345678909"));
    EXPECT_EQ(salvos, 0);
    EXPECT_TRUE(msgs.saw(kNivelInsuficiente));

    msgs.clear();
    hora->setFocus();
    QTest::keyClicks(hora, u("25:00"));
    QTest::keyClick(hora, Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList{u("hora recusada")});

    abre(4);
    auto* busca = new QLineEdit(janela.get());
    janela->layout()->addWidget(busca);
    QStringList buscados;
    aoEnter(busca, access::Tag::Nenhuma, [&] { buscados << busca->text(); });
    busca->show();
    busca->setFocus();
    QTest::keyClicks(busca, u("Ana"));
    QTest::keyClick(busca, Qt::Key_Enter);
    EXPECT_EQ(buscados, QStringList{u("Ana")});
}
