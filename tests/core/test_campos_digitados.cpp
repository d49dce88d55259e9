// What a clerk types, pastes and presses in a window built from the form kit
// reaches the record as shown, or is refused with a message that names the
// field and leaves the text for correction:
//  - an Alt+letter that is no command of the window types nothing, and a
//    command's access key runs the command nearest the field being typed;
//  - line breaks and tabs pasted into a one-line field become one space,
//    other control characters are refused;
//  - a number, money or date the field cannot read is refused, the text kept
//    and selected, the field's stored value untouched.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/barraacoes.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/teclasacesso.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace talvane::data;
using namespace talvane::ui;

namespace {

using talvane::test::digitaData;
using talvane::test::substitui;

std::unique_ptr<ClientDataSet> cadastro(const QString& nome) {
    auto ds = std::make_unique<ClientDataSet>(nullptr, nome);
    ds->addField(u("Nome"), FieldType::String, 60);
    ds->addField(u("Salario"), FieldType::Currency);
    ds->addField(u("Admissao"), FieldType::Date);
    ds->createDataSet();
    ds->append();
    ds->fieldByName(u("Nome")).setValue(u("Ana"));
    ds->fieldByName(u("Salario")).setValue(1500.0);
    ds->fieldByName(u("Admissao")).setValue(QDate(2020, 3, 2));
    ds->post();
    ds->mergeChangeLog();
    return ds;
}

// A record window as the form kit builds one: a family-like record on top
// with its "&Salvar", and a detail panel below with a "&Salvar" of its own.
struct Janela {
    Janela() : ds(cadastro(u("cdsPessoa"))), detalhe(cadastro(u("cdsDetalhe"))), fonte(ds.get()),
               fonteDetalhe(detalhe.get()) {
        w.setObjectName(u("frmTeste"));
        auto* v = new QVBoxLayout(&w);
        salvar = makeAction(&w, u("dsSalvar"), u("&Salvar"), QString(), talvane::access::Tag::Salva);
        aoAcionar(salvar, [this] {
            ++salvos;
            ds->post();
        });
        v->addWidget(barraAcoes(&w, u("pnlBotoes"), {{salvar, "spdSalvar"}}));
        auto* topo = new QWidget(&w);
        Formulario f(topo, &fonte);
        nome = f.texto(u("Nome:"), u("edtNome"), u("Nome"));
        salario = f.numero(u("Salário:"), u("edtSalario"), u("Salario"));
        admissao = f.data(u("Admissão:"), u("edtAdmissao"), u("Admissao"));
        v->addWidget(topo);

        auto* painel = new QWidget(&w);
        auto* pv = new QVBoxLayout(painel);
        salvarDetalhe = makeAction(&w, u("actSalvarDetalhe"), u("&Salvar"), QString(), talvane::access::Tag::Salva);
        aoAcionar(salvarDetalhe, [this] {
            ++detalhesSalvos;
            detalhe->post();
        });
        pv->addWidget(barraAcoes(painel, u("pnlDetalhe"), {{salvarDetalhe, "spdSalvarDetalhe"}}));
        auto* campos = new QWidget(painel);
        Formulario fd(campos, &fonteDetalhe);
        nomeDetalhe = fd.texto(u("Descrição:"), u("edtDescricao"), u("Nome"));
        pv->addWidget(campos);
        v->addWidget(painel);

        w.show();
        QApplication::setActiveWindow(&w);
    }
    static void cola(QLineEdit* e, const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<ClientDataSet> ds, detalhe;
    DataSource fonte, fonteDetalhe;
    QDialog w;
    QAction* salvar = nullptr;
    QAction* salvarDetalhe = nullptr;
    QLineEdit* nome = nullptr;
    QLineEdit* salario = nullptr;
    QLineEdit* admissao = nullptr;
    QLineEdit* nomeDetalhe = nullptr;
    int salvos = 0, detalhesSalvos = 0;
};

} // namespace

// "Confecção" + Alt+S saves "Confecção"; an Alt+letter of no command types
// nothing; with two "&Salvar" enabled, the one of the panel being typed in runs.
TEST(CamposDigitados, AltLetterRunsTheNearestCommandOrNothing) {
    ScriptedMessages msgs;
    Janela j;
    substitui(j.nome, u("Confecção"));
    talvane::test::teclaDeAcesso(j.nome, Qt::Key_Q);
    EXPECT_EQ(j.nome->text(), u("Confecção"));
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), u("Confecção"));

    // Both records being edited: both "&Salvar" answer Alt+S.
    substitui(j.nomeDetalhe, u("Linha de produção"));
    struct Caso {
        const char* nome;
        QLineEdit* Janela::*campo;
        const char* digitado;
        int salvos, detalhesSalvos;
    } casos[] = {
        {"in the detail panel", &Janela::nomeDetalhe, "Corte", 0, 1},
        {"in the record", &Janela::nome, "Costura", 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QLineEdit* e = j.*(c.campo);
        substitui(e, u(c.digitado));
        if (!j.ds->isEditing()) j.ds->edit();
        if (!j.detalhe->isEditing()) j.detalhe->edit();
        talvane::test::teclaDeAcesso(e, Qt::Key_S);
        EXPECT_EQ(e->text(), u(c.digitado));
        EXPECT_EQ(j.salvos, c.salvos);
        EXPECT_EQ(j.detalhesSalvos, c.detalhesSalvos);
    }
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), u("Costura"));
    EXPECT_EQ(j.detalhe->fieldByName(u("Nome")).asString(), u("Corte"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// The key never reaches a command other than the nearest: when the nearest
// "&Salvar" is disabled nothing runs (the record's, further away, neither);
// a detail's commands marked as such leave the key to the record's while
// the focus is on a field of the record beside them, and take it from within.
TEST(CamposDigitados, AltLetterOfADisabledOrForeignDetailCommandRunsNothingElse) {
    ScriptedMessages msgs;
    Janela j;
    j.ds->edit();

    // The detail's Save has nothing to do: Alt+S from the detail runs nothing.
    j.salvarDetalhe->setEnabled(false);
    j.nomeDetalhe->setFocus();
    talvane::test::teclaDeAcesso(j.nomeDetalhe, Qt::Key_S);
    EXPECT_EQ(j.salvos, 0);
    EXPECT_EQ(j.detalhesSalvos, 0);
    EXPECT_TRUE(j.ds->isEditing());
    // ... and says so, where the clerk looks: nothing began.
    auto nota = [&j] {
        auto* l = j.w.findChild<QLabel*>(u("notaComandoIndisponivel"));
        return l && l->isVisible() ? l->text() : QString();
    };
    EXPECT_EQ(nota(), u("\"Salvar\" não está disponível agora."));
    delete j.w.findChild<QLabel*>(u("notaComandoIndisponivel"));
    // Every "&Salvar" disabled: Qt offers the key to no command; it is told all the same, and typed nowhere.
    j.salvar->setEnabled(false);
    QApplication::processEvents();
    j.nome->setFocus();
    QTest::keyClick(j.nome, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(nota(), u("\"Salvar\" não está disponível agora."));
    EXPECT_EQ(j.nome->text(), u("Ana"));
    j.salvar->setEnabled(true);

    // A field of the record inside the detail's panel, nearer the detail's bar
    // than the record's: once the bar is marked, the record's Save takes Alt+S.
    j.salvarDetalhe->setEnabled(true);
    auto* painel = j.nomeDetalhe->parentWidget()->parentWidget();
    auto* doRegistro = campoTexto(painel, u("edtApelido"), &j.fonte, u("Nome"));
    painel->layout()->addWidget(doRegistro);
    comandosDeDetalhe(j.w.findChild<QWidget*>(u("pnlDetalhe")), j.nomeDetalhe->parentWidget());
    QApplication::processEvents();
    substitui(doRegistro, u("Bordado"));
    talvane::test::teclaDeAcesso(doRegistro, Qt::Key_S);
    EXPECT_EQ(j.salvos, 1);
    EXPECT_EQ(j.detalhesSalvos, 0);
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), u("Bordado"));
    // From within the detail the detail's Save runs.
    j.detalhe->edit();
    substitui(j.nomeDetalhe, u("Acabamento"));
    talvane::test::teclaDeAcesso(j.nomeDetalhe, Qt::Key_S);
    EXPECT_EQ(j.salvos, 1);
    EXPECT_EQ(j.detalhesSalvos, 1);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// A field takes at most its column's length, and never cuts a text without a
// word: a text pasted or typed into the line edit or the memo of a
// 60-character column beyond that is refused, naming the field and its
// length, and the editor and the record keep what they had.
TEST(CamposDigitados, ATextLongerThanItsColumnIsRefusedByName) {
    ScriptedMessages msgs;
    Janela j;
    auto* memo = campoMemo(&j.w, u("memNome"), &j.fonte, u("Nome"));
    j.w.layout()->addWidget(memo);
    QCoreApplication::processEvents(); // a field put in a shown window's layout shows when the events have run
    QString longo;
    while (longo.size() < 5000) longo += u("Maria da Silva ");
    longo.truncate(5000);
    const QString recusa = u(
        "Campo Nome: o texto tem 5.000 caracteres e o campo guarda no máximo 60; o campo ficou como estava.");

    const QString antes = j.ds->fieldByName(u("Nome")).asString();
    Janela::cola(j.nome, longo);
    EXPECT_EQ(msgs.texts(), QStringList{recusa});
    EXPECT_EQ(j.nome->text(), antes);
    QTest::keyClick(j.nome, Qt::Key_Tab);
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), antes);
    // What fits goes in whole; one letter more is refused.
    msgs.clear();
    Janela::cola(j.nome, longo.left(60));
    EXPECT_EQ(j.nome->text(), longo.left(60));
    j.nome->end(false);
    QTest::keyClicks(j.nome, u("x"));
    EXPECT_EQ(j.nome->text(), longo.left(60));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(u("Campo Nome: o texto tem 61 caracteres"))) << msgs.texts()[0].toStdString();
    QTest::keyClick(j.nome, Qt::Key_Tab);
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), longo.left(60));

    msgs.clear();
    QGuiApplication::clipboard()->setText(u("Ana ") + longo);
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), longo.left(60));
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), longo.left(60));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(u("Campo Nome: o texto tem 5.004 caracteres e o campo guarda no máximo 60")))
        << msgs.texts()[0].toStdString();
}

// A one-line field stores what it shows.
TEST(CamposDigitados, PastedLineBreaksAndTabsBecomeOneSpace) {
    ScriptedMessages msgs;
    Janela j;
    struct Caso {
        const char* colado;
        const char* guardado;
    } casos[] = {
        {"Maria Eduarda\nda Silva", "Maria Eduarda da Silva"},
        {"Maria\r\nEduarda\tda\t\tSilva", "Maria Eduarda da Silva"},
        {"\nMaria\n", " Maria "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colado);
        Janela::cola(j.nome, u(c.colado));
        EXPECT_EQ(j.nome->text(), u(c.guardado));
        talvane::test::teclaDeAcesso(j.nome, Qt::Key_S);
        EXPECT_FALSE(j.ds->isEditing());
        EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), u(c.guardado));
    }
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();

    // Any other control character is refused and the text stays as it was.
    substitui(j.nome, u("Bia"));
    j.nome->end(false);
    QGuiApplication::clipboard()->setText(u("Lima\aSouza"));
    QTest::keyClick(j.nome, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j.nome->text(), u("Bia"));
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Campo Nome: "))) << msgs.recorded[0].text.toStdString();
    talvane::test::teclaDeAcesso(j.nome, Qt::Key_S);
    EXPECT_EQ(j.ds->fieldByName(u("Nome")).asString(), u("Bia"));
}

// A text the field cannot read is refused by name and kept, selected, for
// correction; the stored value stays; the corrected text is saved.
TEST(CamposDigitados, UnreadableNumbersAndDatesAreRefusedByNameAndKept) {
    struct Caso {
        const char* nome;
        QLineEdit* Janela::*campo;
        const char* digitado;  // digits over the mask for the date
        const char* mostrado;
        const char* mensagem;
        const char* corrigido;
        QVariant guardado;
    } casos[] = {
        {"letters in money", &Janela::salario, "32OO", "32OO", "Campo Salário: '32OO' não é um valor numérico válido.",
         "3200", 3200.0},
        {"no such date", &Janela::admissao, "31022024", "31/02/2024",
         "Campo Admissão: '31/02/2024' não é uma data válida.", "29022024", QDate(2024, 2, 29)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedMessages msgs;
        Janela j;
        QLineEdit* e = j.*(c.campo);
        Field& campo = j.ds->fieldByName(e == j.salario ? u("Salario") : u("Admissao"));
        const QVariant antes = campo.value();
        if (e == j.admissao) digitaData(e, u(c.digitado));
        else substitui(e, u(c.digitado));
        EXPECT_EQ(e->text(), u(c.mostrado));

        // Alt+S: refused before the save runs.
        talvane::test::teclaDeAcesso(e, Qt::Key_S);
        EXPECT_EQ(msgs.texts(), QStringList{u(c.mensagem)});
        EXPECT_EQ(j.salvos, 0);
        EXPECT_EQ(e->text(), u(c.mostrado));
        EXPECT_EQ(e->selectedText(), u(c.mostrado));
        EXPECT_EQ(campo.value(), antes);

        // Leaving by Tab and Enter refuse it again, under the box already on
        // screen (no second box); the text is still there to correct.
        msgs.clear();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Tab);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        talvane::test::teclaDeAcesso(e, Qt::Key_S);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
        EXPECT_TRUE(recusaAberta(e));
        EXPECT_EQ(j.salvos, 0);
        EXPECT_EQ(e->text(), u(c.mostrado));

        // Corrected, the box goes and the value is saved.
        msgs.clear();
        if (e == j.admissao) digitaData(e, u(c.corrigido));
        else substitui(e, u(c.corrigido));
        EXPECT_FALSE(recusaAberta(e));
        talvane::test::teclaDeAcesso(e, Qt::Key_S);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(j.salvos, 1);
        EXPECT_FALSE(j.ds->isEditing());
        EXPECT_EQ(campo.value(), c.guardado);
    }
}

// A masked date the window gives the focus to (a new record, a refusal), or
// the user clicks into beyond what is typed, takes the digits from its first
// blank: with the cursor left after the mask every key was refused.
TEST(CamposDigitados, AMaskedDateGivenTheFocusTakesTheDigitsFromItsFirstBlank) {
    enum Como { PeloComando, JaComFoco, CliqueAlemDoTexto };
    for (const Como como : {PeloComando, JaComFoco, CliqueAlemDoTexto}) {
        SCOPED_TRACE(como);
        ScriptedMessages msgs;
        Janela j;
        // "&Novo" begins a record; the window's own rule may put the focus on the date.
        QAction* novo = makeAction(&j.w, u("dsNovo"), u("&Novo"), QString(), talvane::access::Tag::Inclui);
        aoAcionar(novo, [&j, como] {
            j.ds->append();
            if (como == PeloComando) j.admissao->setFocus();
        });
        j.w.layout()->addWidget(actionButton(novo, u("spdNovo"), &j.w));
        QApplication::processEvents();
        (como == JaComFoco ? j.admissao : j.nome)->setFocus();
        talvane::test::teclaDeAcesso(QApplication::focusWidget(), Qt::Key_N);
        ASSERT_EQ(j.admissao->displayText(), u("__/__/____"));
        if (como == CliqueAlemDoTexto) {
            QTest::mouseClick(j.admissao, Qt::LeftButton, {}, QPoint(j.admissao->width() - 4, j.admissao->height() / 2));
        }
        ASSERT_TRUE(j.admissao->hasFocus());
        QTest::keyClicks(j.admissao, u("01012025"));
        EXPECT_EQ(j.admissao->text(), u("01/01/2025"));
        EXPECT_EQ(j.ds->fieldByName(u("Admissao")).asDate(), QDate(2025, 1, 1));
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
    }
}

// On the desktop: one refusal, one box, which leaves the screen once the
// value it speaks of is corrected; and the click on a list box that refused
// the text does not drop the list down over the box.
TEST(CamposDigitados, ARefusalBoxIsOneAndGoesWithTheValueItSpeaksOf) {
    ASSERT_EQ(setMessageService(nullptr), nullptr) << "a scripted service is installed";
    auto caixas = [] {
        QList<QMessageBox*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) v << b;
        return v;
    };
    Janela j;
    auto* lista = comboItens(&j.w, u("cbxTurno"), &j.fonte, u("Nome"), {u("Ana"), u("Bia")});
    j.w.layout()->addWidget(lista);
    // The offscreen platform activates every window shown, the box too, which
    // a desktop leaves inactive as it asks: the window is made active again.
    auto naJanela = [&j](QWidget* campo) {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&j.w);
        campo->setFocus();
    };
    QCoreApplication::processEvents();
    digitaData(j.admissao, u("31022024"));
    QTest::keyClick(j.admissao, Qt::Key_Tab);
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_EQ(caixas().first()->text(), u("Campo Admissão: '31/02/2024' não é uma data válida."));
    // Back to the field and out again, Enter, the save: still that one box.
    naJanela(j.admissao);
    QTest::keyClick(j.admissao, Qt::Key_Return);
    QTest::keyClick(j.admissao, Qt::Key_Tab);
    talvane::test::teclaDeAcesso(j.admissao, Qt::Key_S);
    EXPECT_EQ(caixas().size(), 1);
    EXPECT_EQ(j.salvos, 0);
    // A click on the list box from the refused field: the box, not the list.
    naJanela(j.admissao);
    QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() / 2, lista->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(caixas().size(), 1);
    lista->hidePopup();
    // Corrected: the box goes.
    naJanela(j.admissao);
    digitaData(j.admissao, u("29022024"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas().isEmpty());
    talvane::test::teclaDeAcesso(j.admissao, Qt::Key_S);
    EXPECT_EQ(j.salvos, 1);
    EXPECT_EQ(j.ds->fieldByName(u("Admissao")).asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(caixas().isEmpty());
}
