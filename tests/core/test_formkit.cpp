// The form kit and the error guard: a refusal passes quietly while any other
// error reaches the user once, in an "Aviso" box; the built fields carry the
// names access control looks for and write to the bound fields; the button
// rows keep their buttons' order and names at the right edge.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/formkit.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/textosimples.h"
#include "conjuntos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;

namespace {

using talvane::test::makeEstados;

std::unique_ptr<ClientDataSet> makePessoa() {
    auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsPessoa"));
    ds->addField(QStringLiteral("Nome"), FieldType::String, 30);
    ds->addField(QStringLiteral("Peso"), FieldType::Float);
    ds->addField(QStringLiteral("Nascimento"), FieldType::Date);
    ds->addField(QStringLiteral("Obs"), FieldType::Memo);
    ds->addField(QStringLiteral("Ativo"), FieldType::Boolean);
    ds->addField(QStringLiteral("EstadoID"), FieldType::Integer);
    ds->createDataSet();
    ds->append();
    ds->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ana"));
    ds->fieldByName(QStringLiteral("EstadoID")).setValue(35);
    ds->post();
    ds->mergeChangeLog();
    return ds;
}

QStringList namesInRow(QHBoxLayout* row, int* stretchAt) {
    QStringList names;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->widget()) names << item->widget()->objectName();
        else if (item->spacerItem()) *stretchAt = i;
    }
    return names;
}

} // namespace

TEST(ErrorGuard, RefusalPassesQuietlyOtherErrorsAreShownOnce) {
    struct Caso {
        const char* nome;
        std::function<void()> trabalho;
        bool concluiu;
        QString mensagem;   // empty: no box
    };
    const QList<Caso> casos = {
        {"completes", [] {}, true, QString()},
        {"refused", [] { throw Abort(); }, false, QString()},
        {"database error", [] { throw DatabaseError(QStringLiteral("Violação de chave")); }, false,
         QStringLiteral("Violação de chave")},
        {"other error", [] { throw std::runtime_error("disco cheio"); }, false, QStringLiteral("disco cheio")},
    };
    for (const Caso& c : casos) {
        for (Ampulheta a : {Ampulheta::Nao, Ampulheta::Sim}) {
            SCOPED_TRACE(c.nome);
            ScriptedMessages msgs;
            EXPECT_EQ(executa(c.trabalho, a), c.concluiu);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(msgs.recorded.isEmpty());
            } else {
                ASSERT_EQ(msgs.recorded.size(), 1);
                EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
                EXPECT_EQ(msgs.recorded[0].text, c.mensagem);
            }
            // The hourglass never outlives the work, whatever happened.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
}

TEST(ErrorGuard, WorkThatAnswersDecidesTheResult) {
    ScriptedMessages msgs;
    EXPECT_TRUE(executa([] { return true; }));
    EXPECT_FALSE(executa([] { return false; }));
    int runs = 0;
    auto conta = [&runs] { ++runs; };
    EXPECT_TRUE(executa(conta));   // an lvalue callable runs as well
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST(FormKit, FieldsCarryTheirNamesAndWriteTheBoundFields) {
    ScriptedMessages msgs;
    auto pessoa = makePessoa();
    auto estados = makeEstados();
    DataSource fonte(pessoa.get());
    QWidget janela;
    auto [gbDados, f] = grupoFormulario(&janela, QStringLiteral("Dados"), QStringLiteral("gbDados"), &fonte);
    QLineEdit* nome = f.texto(QStringLiteral("Nome:"), QStringLiteral("dbedtNome"), QStringLiteral("Nome"));
    QLineEdit* peso = f.numero(QStringLiteral("Peso:"), QStringLiteral("dbedtPeso"), QStringLiteral("Peso"));
    QLineEdit* nasc = f.data(QStringLiteral("Nascimento:"), QStringLiteral("dbedtNascimento"), QStringLiteral("Nascimento"));
    QPlainTextEdit* obs = f.memo(QStringLiteral("Obs:"), QStringLiteral("dbmmObs"), QStringLiteral("Obs"), 50);
    QCheckBox* ativo = f.check(QStringLiteral("Ativo"), QStringLiteral("dbchkAtivo"), QStringLiteral("Ativo"));
    QComboBox* estado = f.lookup(QStringLiteral("Estado:"), QStringLiteral("dblkEstado"), QStringLiteral("EstadoID"),
                                 estados.get(), QStringLiteral("EstadoID"), QStringLiteral("Estado"));

    // Access control finds each piece by the name the window gave it, inside the group.
    EXPECT_EQ(janela.findChild<QGroupBox*>(QStringLiteral("gbDados")), gbDados);
    for (QWidget* w : std::initializer_list<QWidget*>{nome, peso, nasc, obs, ativo, estado}) {
        EXPECT_EQ(w->parentWidget(), gbDados) << w->objectName().toStdString();
        EXPECT_EQ(gbDados->findChild<QWidget*>(w->objectName()), w);
    }
    // Each row carries its caption; the check box has none of its own.
    EXPECT_EQ(qobject_cast<QLabel*>(f.layout()->labelForField(estado))->text(), QStringLiteral("Estado:"));
    EXPECT_EQ(obs->maximumHeight(), 50);

    // The current record is shown, the look-up by its display text.
    EXPECT_EQ(nome->text(), QStringLiteral("Ana"));
    EXPECT_EQ(estado->currentText(), QStringLiteral("São Paulo"));

    // Typing, ticking and choosing write the fields; the look-up writes the key.
    janela.show();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Bia"));
    QTest::keyClick(estado, Qt::Key_Down);   // the next state in the list
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(4, ativo->height() / 2));
    QTest::keyClicks(peso, QStringLiteral("61,5"));
    nasc->setCursorPosition(0);
    QTest::keyClicks(nasc, QStringLiteral("02031991"));
    QTest::keyClicks(obs, QStringLiteral("alergia"));
    ASSERT_TRUE(pessoa->isEditing());
    pessoa->post();
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(pessoa->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Bia"));
    EXPECT_EQ(pessoa->fieldByName(QStringLiteral("EstadoID")).asInteger(), 31);
    EXPECT_TRUE(pessoa->fieldByName(QStringLiteral("Ativo")).asBoolean());
    EXPECT_DOUBLE_EQ(pessoa->fieldByName(QStringLiteral("Peso")).asFloat(), 61.5);
    EXPECT_EQ(pessoa->fieldByName(QStringLiteral("Nascimento")).asDate(), QDate(1991, 3, 2));
    EXPECT_EQ(pessoa->fieldByName(QStringLiteral("Obs")).asString(), QStringLiteral("alergia"));
}

TEST(FormKit, ButtonRowsKeepOrderAndNamesAtTheRight) {
    QWidget janela;
    QAction* salvar = makeAction(&janela, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), QString(),
                                 access::Tag::Salva);
    QPushButton* btnSalvar = botao(&janela, salvar, QStringLiteral("btnSalvar"));
    QPushButton* btnFechar = botao(&janela, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    QToolButton* btnRelatorio = actionButton(
        makeAction(&janela, QStringLiteral("actRelatorio"), QStringLiteral("Relatório"), QString(), access::Tag::Nenhuma),
        QStringLiteral("btnRelatorio"), &janela);

    int stretch = -1;
    EXPECT_EQ(namesInRow(linhaBotoes({btnSalvar, btnFechar}), &stretch),
              (QStringList{QStringLiteral("btnSalvar"), QStringLiteral("btnFechar")}));
    EXPECT_EQ(stretch, 0);   // all of them at the right
    stretch = -1;
    EXPECT_EQ(namesInRow(linhaBotoes({btnRelatorio}, {btnSalvar, btnFechar}), &stretch),
              (QStringList{QStringLiteral("btnRelatorio"), QStringLiteral("btnSalvar"), QStringLiteral("btnFechar")}));
    EXPECT_EQ(stretch, 1);

    // A push button of an action carries no tag of its own (access control
    // reaches it through the action, which it follows), and clicking it runs
    // the action, only while it is enabled.
    EXPECT_EQ(tagOf(btnSalvar), access::Tag::Nenhuma);
    EXPECT_EQ(btnSalvar->text(), QStringLiteral("&Salvar"));
    int runs = 0;
    QObject::connect(salvar, &QAction::triggered, [&runs] { ++runs; });
    janela.show();
    QTest::mouseClick(btnSalvar, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    salvar->setEnabled(false);
    EXPECT_FALSE(btnSalvar->isEnabled()); // out of the user's reach
    EXPECT_EQ(runs, 1);
    salvar->setVisible(false);
    EXPECT_FALSE(btnSalvar->isVisible());
    salvar->setText(QStringLiteral("Gravar"));
    EXPECT_EQ(btnSalvar->text(), QStringLiteral("Gravar"));
}

TEST(FormKit, SearchRowClearButtonEmptiesTheBox) {
    QWidget janela;
    OpcoesBusca opcoes;
    opcoes.dica = QStringLiteral("Busca por : Nome");
    const LinhaBusca b = linhaBusca(&janela, opcoes);
    EXPECT_EQ(b.rotulo->text(), QStringLiteral("Buscar por:"));
    EXPECT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("edtBuscar")), b.busca);
    EXPECT_EQ(b.busca->toolTip(), QStringLiteral("Busca por : Nome"));
    ASSERT_EQ(janela.findChild<QPushButton*>(QStringLiteral("btnLimparFiltro")), b.limpar);
    EXPECT_EQ(b.limpar->text(), QStringLiteral("Limpar Filtro"));
    janela.show();
    QTest::keyClicks(b.busca, QStringLiteral("ana"));
    QTest::mouseClick(b.limpar, Qt::LeftButton);
    EXPECT_TRUE(b.busca->text().isEmpty());

    // With an action the button shows it and clearing is the action's owner's business.
    QWidget outra;
    QAction* limpar = makeAction(&outra, QStringLiteral("actLimpar"), QStringLiteral("Limpar"), QString(),
                                 access::Tag::Nenhuma);
    opcoes.acaoLimpar = limpar;
    opcoes.nomeBusca = QStringLiteral("edtFiltro");
    opcoes.nomeLimpar = QStringLiteral("btnLimpar");
    const LinhaBusca c = linhaBusca(&outra, opcoes);
    auto* tb = qobject_cast<QToolButton*>(c.limpar);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->defaultAction(), limpar);
    EXPECT_EQ(tb->objectName(), QStringLiteral("btnLimpar"));
}

namespace {

// The text of the tool tip shown now, or empty.
QString dicaMostrada() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("QTipLabel") && t->isVisible())
            if (auto* l = qobject_cast<QLabel*>(t)) return l->text();
    return {};
}

// Asks `w` for its tool tip at `p` as the mouse resting there does; the text shown.
QString pedeDica(QWidget* w, const QPoint& p) {
    QToolTip::hideText();
    QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
    const QString t = dicaMostrada();
    QToolTip::hideText();
    return t;
}

} // namespace

// Plain text is the default of every label and tool tip, whoever builds them:
// a label left at its automatic format shows stored markup as typed (a huge
// picture of a local file neither loads nor grows the window), and a tool tip
// of a widget or of a cell shows it escaped. What says it is rich text keeps it.
TEST(FormKit, LabelsAndToolTipsShowDataAsPlainTextUnlessTheySayOtherwise) {
    const QString figura = QStringLiteral("<img src=\"file:///tmp/nada.png\" width=\"30000\" height=\"30000\">");
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* dado = new QLabel(figura, &janela);   // automatic format, as a window builds it
    auto* depois = new QLabel(&janela);
    auto* rico = new QLabel(&janela);
    rico->setTextFormat(Qt::RichText);
    rico->setText(QStringLiteral("<b>Atenção!</b>"));
    auto* botao = new QPushButton(QStringLiteral("x"), &janela);
    botao->setToolTip(QStringLiteral("<b>nome</b>"));
    auto* proprio = new QPushButton(QStringLiteral("y"), &janela);
    proprio->setToolTip(QStringLiteral("<b>feriado</b>"));
    dicaRica(proprio);
    auto* grade = new QTableWidget(1, 1, &janela);
    auto* item = new QTableWidgetItem(QStringLiteral("célula"));
    item->setToolTip(QStringLiteral("<i>nome</i>"));
    grade->setItem(0, 0, item);
    for (QWidget* w : {static_cast<QWidget*>(dado), static_cast<QWidget*>(depois), static_cast<QWidget*>(rico),
                       static_cast<QWidget*>(botao), static_cast<QWidget*>(proprio), static_cast<QWidget*>(grade)})
        v->addWidget(w);
    janela.show();
    QCoreApplication::processEvents();
    depois->setText(QStringLiteral("<h1>título</h1>"));

    EXPECT_EQ(dado->textFormat(), Qt::PlainText);
    EXPECT_EQ(depois->textFormat(), Qt::PlainText);
    EXPECT_EQ(rico->textFormat(), Qt::RichText);
    EXPECT_LT(janela.height(), 2000) << "the picture's size does not reach the window";
    EXPECT_LT(janela.width(), 2000);

    const QString dicaBotao = pedeDica(botao, botao->rect().center());
    EXPECT_TRUE(dicaBotao.contains(QStringLiteral("&lt;b&gt;nome&lt;/b&gt;"))) << dicaBotao.toStdString();
    const QRect celula = grade->visualItemRect(item);
    const QString dicaCelula = pedeDica(grade->viewport(), celula.center());
    EXPECT_TRUE(dicaCelula.contains(QStringLiteral("&lt;i&gt;nome&lt;/i&gt;"))) << dicaCelula.toStdString();
    EXPECT_EQ(pedeDica(proprio, proprio->rect().center()), QStringLiteral("<b>feriado</b>"));
}
