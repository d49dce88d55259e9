// The doors the tests may use: a key or mouse press a test makes where the
// user could not (a page not in front, a window not shown, a disabled field,
// a window behind a modal one) fails the test, naming the widget; what Qt
// forwards on its own (a grid's key to the editor it opens, a box's list
// closed by Enter, an access key) does not. A click into a field gives it the
// focus as a real click does. A dataset closed while it holds a typed change
// neither posted nor cancelled fails the test; a cancel first, a new record
// with only its own defaults, or an edit left untouched do not.

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "teclado.h"

#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;

namespace {

// A window with two pages: on the page in front a field, a disabled field, a
// field whose focus turns the page (as a save on entering that showed the
// list used to), a grid, a list box and a button with an access key; on the
// page behind a field.
struct JanelaDePortas {
    JanelaDePortas() {
        janela.setObjectName(QStringLiteral("frmPortas"));
        auto* l = new QVBoxLayout(&janela);
        abas = new QTabWidget(&janela);
        l->addWidget(abas);
        frente = new QWidget;
        atras = new QWidget;
        abas->addTab(frente, QStringLiteral("Frente"));
        abas->addTab(atras, QStringLiteral("Atrás"));
        auto* lf = new QVBoxLayout(frente);
        visivel = campo(frente, "edtVisivel");
        desabilitado = campo(frente, "edtDesabilitado");
        desabilitado->setEnabled(false);
        viraPagina = campo(frente, "edtViraPagina");
        viraPagina->installEventFilter(&filtro);
        filtro.aoEntrar = [this] { abas->setCurrentWidget(atras); };
        grade = new QTableWidget(2, 2, frente);
        grade->setObjectName(QStringLiteral("grdPortas"));
        grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        lista = new QComboBox(frente);
        lista->setObjectName(QStringLiteral("cbxPortas"));
        lista->addItems({QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três")});
        botao = new QPushButton(QStringLiteral("&Salvar"), frente);
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        for (QWidget* w : std::initializer_list<QWidget*>{visivel, desabilitado, viraPagina, grade, lista, botao})
            lf->addWidget(w);
        escondido = campo(atras, "edtAtras");
        (new QVBoxLayout(atras))->addWidget(escondido);
        janela.resize(400, 400);
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    static QLineEdit* campo(QWidget* pai, const char* nome) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    }
    struct AoEntrar : QObject {
        std::function<void()> aoEntrar;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn && aoEntrar) aoEntrar();
            return false;
        }
    } filtro;
    QWidget janela;
    QTabWidget* abas;
    QWidget *frente, *atras;
    QLineEdit *visivel, *desabilitado, *viraPagina, *escondido;
    QTableWidget* grade;
    QComboBox* lista;
    QPushButton* botao;
    int cliques = 0;
};

} // namespace

TEST(PortasDoUsuario, APressWhereTheUserCannotReachItFailsNamingTheWidget) {
    JanelaDePortas j;
    QLineEdit semJanela; // never shown
    semJanela.setObjectName(QStringLiteral("edtSemJanela"));
    struct Caso {
        const char* nome;
        QWidget* alvo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a page not in front", j.escondido, "edtAtras (QLineEdit) in the window frmPortas"},
        {"a disabled field", j.desabilitado, "edtDesabilitado (QLineEdit) in the window frmPortas"},
        {"a window not shown", &semJanela, "edtSemJanela (QLineEdit)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_FALSE(talvane::test::alcancavel(k.alvo));
        EXPECT_NONFATAL_FAILURE(QTest::keyClick(k.alvo, Qt::Key_A), k.esperado);
        EXPECT_NONFATAL_FAILURE(QTest::mouseClick(k.alvo, Qt::LeftButton), k.esperado);
    }

    // Behind a modal window: the window it covers refuses, the modal one takes the keys.
    QDialog modal(&j.janela);
    modal.setObjectName(QStringLiteral("dlgModal"));
    auto* noModal = JanelaDePortas::campo(&modal, "edtNoModal");
    modal.setModal(true);
    modal.show();
    EXPECT_NONFATAL_FAILURE(QTest::keyClick(j.visivel, Qt::Key_A), "the modal window dlgModal");
    EXPECT_FALSE(talvane::test::alcancavel(j.visivel));
    EXPECT_TRUE(talvane::test::alcancavel(noModal));
    QTest::keyClick(noModal, Qt::Key_A);
    EXPECT_EQ(noModal->text(), QStringLiteral("a"));
    modal.hide();

    // A press checked as it arrives: the click into a field whose focus turns
    // the page is made where the user clicked; the keys after it fall on the
    // page no longer in front, the digits the user types lost.
    talvane::test::clicaNoCampo(j.viraPagina);
    EXPECT_EQ(j.abas->currentWidget(), j.atras);
    EXPECT_NONFATAL_FAILURE(QTest::keyClick(j.viraPagina, Qt::Key_1), "edtViraPagina (QLineEdit)");
}

// What the user can reach, and what Qt hands on by itself, goes through.
TEST(PortasDoUsuario, ReachableWidgetsAndQtsOwnForwardingPassUnremarked) {
    JanelaDePortas j;
    talvane::test::clicaNoCampo(j.visivel);
    talvane::test::teclas(j.visivel, QStringLiteral("Ana"));
    EXPECT_EQ(j.visivel->text(), QStringLiteral("Ana"));
    // A key on the grid opens the cell's editor and goes on to it.
    talvane::test::clicaCelula(j.grade, j.grade->model()->index(0, 0));
    QTest::keyClick(j.grade, Qt::Key_X);
    QTest::keyClick(talvane::test::focoEm(j.grade), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.grade->item(0, 0) ? j.grade->item(0, 0)->text() : QString(), QStringLiteral("x"));
    // The list opened and an entry chosen with the keys: Enter closes it as it chooses.
    talvane::test::escolheNaLista(j.lista, QStringLiteral("Três"), talvane::test::Escolha::Teclas);
    // The access key of a button, by its shortcut.
    talvane::test::teclaDeAcesso(j.visivel, Qt::Key_S);
    EXPECT_EQ(j.cliques, 1);
    // A tab of the page control, then the field on the page it brought forward.
    talvane::test::clicaAba(j.abas, j.atras);
    EXPECT_TRUE(talvane::test::alcancavel(j.escondido));
    QTest::keyClick(j.escondido, Qt::Key_B);
    EXPECT_EQ(j.escondido->text(), QStringLiteral("b"));
}

// A click into a field of a window not in front: the window comes forward and
// the field gets the focus with the focus-in of a mouse click, the cursor
// where the click was.
TEST(PortasDoUsuario, AClickIntoAFieldGivesTheFocusAsARealClickDoes) {
    JanelaDePortas j;
    j.visivel->setText(QStringLiteral("Texto"));
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    struct Conta : QObject {
        int entradas = 0;
        Qt::FocusReason razao = Qt::OtherFocusReason;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) {
                ++entradas;
                razao = static_cast<QFocusEvent*>(e)->reason();
            }
            return false;
        }
    } conta;
    j.visivel->installEventFilter(&conta);
    talvane::test::clicaNoCampo(j.visivel);
    EXPECT_EQ(QApplication::activeWindow(), &j.janela);
    EXPECT_TRUE(j.visivel->hasFocus());
    EXPECT_EQ(conta.entradas, 1);
    EXPECT_EQ(conta.razao, Qt::MouseFocusReason);
    EXPECT_EQ(j.visivel->cursorPosition(), 0); // clicked at the start of its text
}

namespace {

std::unique_ptr<ClientDataSet> conjuntoDePortas() {
    auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsPortas"));
    ds->addField(QStringLiteral("ID"), FieldType::Integer);
    ds->addField(QStringLiteral("Nome"), FieldType::String, 20);
    ds->onNewRecord.liga(ds.get(), [](ClientDataSet& d) { d.fieldByName(QStringLiteral("ID")).setValue(7); });
    ds->createDataSet();
    ds->append();
    ds->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ana"));
    ds->post();
    return ds;
}

} // namespace

TEST(EdicaoDescartada, ACloseThatDropsATypedChangeFailsTheTest) {
    const auto nome = [](ClientDataSet& d, const char* v) {
        d.fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(v));
    };
    struct Caso {
        const char* caso;
        std::function<void(ClientDataSet&)> antes;
        bool perde;
    };
    const Caso casos[] =
        {
            {"an edit typed",
             [&](ClientDataSet& d) {
        d.edit();
        nome(d, "Bia");
             },
             true},
            {"a new record typed",
             [&](ClientDataSet& d) {
        d.append();
        nome(d, "Caio");
             },
             true},
               {"an edit cancelled",
                [&](ClientDataSet& d) {
        d.edit();
        nome(d, "Bia");
        d.cancel();
                },
                false},
        {"an edit posted",
         [&](ClientDataSet& d) {
        d.edit();
        nome(d, "Bia");
        d.post();
         },
         false},
        {"an edit left untouched", [](ClientDataSet& d) { d.edit(); }, false},
        {"a new record with only its defaults", [](ClientDataSet& d) { d.append(); }, false},
        {"the same value typed again",
         [&](ClientDataSet& d) {
        d.edit();
        nome(d, "Ana");
         },
         false},
        };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        auto ds = conjuntoDePortas();
        k.antes(*ds);
        if (k.perde) {
            EXPECT_NONFATAL_FAILURE(ds->close(), "cdsPortas (talvane::data::ClientDataSet) was closed holding a change");
        } else {
            ds->close();
        }
        EXPECT_FALSE(ds->active());
    }
    // The fields named are the ones typed.
    auto ds = conjuntoDePortas();
    ds->edit();
    nome(*ds, "Bia");
    EXPECT_NONFATAL_FAILURE(ds->close(), "(fields Nome)");
}
