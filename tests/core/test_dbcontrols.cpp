// Edit widgets bound to fields: they show the current record, send the user's
// input to the field (starting the edit when the data source allows), refuse
// invalid input with a message and without writing, and follow read-only
// fields and data sources.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "testdb.h"
#include "core/ui/dbcontrols.h"
#include "core/data/recusa.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "conjuntos.h"
#include "teclado.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::TestDatabase;

namespace {

QByteArray pngBytes(const QColor& color) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Two people, rows as read from the server (no pending changes).
std::unique_ptr<ClientDataSet> makeCadastro() {
    auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsCadastro"));
    ds->addField(QStringLiteral("Nome"), FieldType::String, 10);
    ds->addField(QStringLiteral("Salario"), FieldType::Currency);
    ds->addField(QStringLiteral("Nascimento"), FieldType::Date);
    ds->addField(QStringLiteral("Ativo"), FieldType::Boolean);
    ds->addField(QStringLiteral("Fumante"), FieldType::String, 1);
    ds->addField(QStringLiteral("Telefone"), FieldType::String, 14);
    ds->addField(QStringLiteral("EstadoCivil"), FieldType::String, 20);
    ds->addField(QStringLiteral("Sexo"), FieldType::Integer);
    ds->addField(QStringLiteral("EstadoID"), FieldType::Integer);
    ds->addField(QStringLiteral("Obs"), FieldType::Memo);
    ds->addField(QStringLiteral("Foto"), FieldType::Blob);
    ds->createDataSet();
    auto add = [&](const QVariantList& v) {
        ds->append();
        for (int i = 0; i < v.size(); ++i) ds->field(i)->setValue(v[i]);
        ds->post();
    };
    add({"Ana", 1500.5, QDate(1990, 5, 17), true, "S", "(11) 3333-4444", "Casada", 1, 35, "linha 1\nlinha 2",
         pngBytes(Qt::red)});
    add({"Bruno", 2000.0, QVariant(), false, "N", QVariant(), "Solteiro", 0, 33, QVariant(), QVariant()});
    ds->mergeChangeLog();
    ds->first();
    return ds;
}

using talvane::test::digitaDoInicio;
using talvane::test::digitaSobre;
using talvane::test::makeEstados;

void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

struct Form {
    Form() : ds(makeCadastro()), estados(makeEstados()), source(ds.get()) {
        bindLineEdit(&nome, &source, QStringLiteral("Nome"));
        bindNumberEdit(&salario, &source, QStringLiteral("Salario"));
        bindDateEdit(&nascimento, &source, QStringLiteral("Nascimento"));
        bindLineEdit(&telefone, &source, QStringLiteral("Telefone"), QStringLiteral("(99) 9999-9999"));
        bindCheckBox(&ativo, &source, QStringLiteral("Ativo"));
        bindCheckBox(&fumante, &source, QStringLiteral("Fumante"), QStringLiteral("S"), QStringLiteral("N"));
        bindItemsCombo(&estadoCivil, &source, QStringLiteral("EstadoCivil"), {"Solteiro", "Casada", "Viúvo"});
        bindItemsCombo(&sexo, &source, QStringLiteral("Sexo"), {"Feminino", "Masculino"}, ComboStore::Index);
        bindLookupCombo(&estado, &source, QStringLiteral("EstadoID"), estados.get(), QStringLiteral("EstadoID"),
                        QStringLiteral("Estado"));
        bindMemo(&obs, &source, QStringLiteral("Obs"));
        bindPicture(&foto, &source, QStringLiteral("Foto"));
        bindLabel(&rotulo, &source, QStringLiteral("Salario"));
        for (QCheckBox* b : {&ativo, &fumante}) {
            b->setText(QStringLiteral("Sim"));
            b->adjustSize(); // clicks land on the box
        }
        // Shown, as the user types and clicks only into what is on the screen.
        for (QWidget* w : std::initializer_list<QWidget*>{&nome, &salario, &nascimento, &telefone, &ativo, &fumante,
                                                          &estadoCivil, &sexo, &estado, &obs, &foto, &rotulo})
            w->show();
    }
    std::unique_ptr<ClientDataSet> ds;
    std::unique_ptr<ClientDataSet> estados;
    DataSource source;
    QLineEdit nome, salario, nascimento, telefone;
    QCheckBox ativo, fumante;
    QComboBox estadoCivil, sexo, estado;
    QPlainTextEdit obs;
    QLabel foto, rotulo;
};

} // namespace

TEST(DataBindings, WidgetsShowTheCurrentRecord) {
    Form f;
    EXPECT_EQ(f.nome.text(), QStringLiteral("Ana"));
    EXPECT_EQ(f.salario.text(), QStringLiteral("1.500,50"));
    EXPECT_EQ(f.nascimento.text(), QStringLiteral("17/05/1990"));
    EXPECT_EQ(f.telefone.text(), QStringLiteral("(11) 3333-4444"));
    EXPECT_TRUE(f.ativo.isChecked());
    EXPECT_TRUE(f.fumante.isChecked());
    EXPECT_EQ(f.estadoCivil.currentText(), QStringLiteral("Casada"));
    EXPECT_EQ(f.sexo.currentText(), QStringLiteral("Masculino"));
    EXPECT_EQ(f.estado.currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(f.obs.toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_FALSE(f.foto.pixmap().isNull());
    EXPECT_EQ(f.foto.pixmap().size(), QSize(4, 3));
    EXPECT_EQ(f.rotulo.text(), QStringLiteral("R$ 1.500,50"));

    f.ds->next();
    EXPECT_EQ(f.nome.text(), QStringLiteral("Bruno"));
    EXPECT_EQ(f.salario.text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(f.nascimento.displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(f.telefone.displayText(), QStringLiteral("(__) ____-____"));
    EXPECT_FALSE(f.ativo.isChecked());
    EXPECT_FALSE(f.fumante.isChecked());
    EXPECT_EQ(f.estadoCivil.currentText(), QStringLiteral("Solteiro"));
    EXPECT_EQ(f.sexo.currentIndex(), 0);
    EXPECT_EQ(f.estado.currentText(), QStringLiteral("Rio de Janeiro"));
    EXPECT_TRUE(f.obs.toPlainText().isEmpty());
    EXPECT_TRUE(f.foto.pixmap().isNull());
    EXPECT_EQ(f.rotulo.text(), QStringLiteral("R$ 2.000,00"));

    // An edit made in code shows at once; a closed dataset or a disabled source shows nothing.
    f.ds->edit();
    f.ds->fieldByName("Nome").setValue(QStringLiteral("Bruna"));
    EXPECT_EQ(f.nome.text(), QStringLiteral("Bruna"));
    f.ds->cancel();
    EXPECT_EQ(f.nome.text(), QStringLiteral("Bruno"));
    f.source.setEnabled(false);
    EXPECT_EQ(f.source.state(), DataSetState::Inactive);
    EXPECT_TRUE(f.nome.text().isEmpty());
    EXPECT_TRUE(f.rotulo.text().isEmpty());
    EXPECT_EQ(f.estado.currentIndex(), -1);
    f.source.setEnabled(true);
    EXPECT_EQ(f.nome.text(), QStringLiteral("Bruno"));
    f.ds->close();
    EXPECT_TRUE(f.nome.text().isEmpty());
    EXPECT_TRUE(f.nome.isReadOnly());
}

TEST(DataBindings, TypingEditsTheFieldWhenAutoEditAllows) {
    Form f;
    QSignalSpy states(&f.source, &DataSource::stateChanged);
    QTest::keyClicks(&f.nome, QStringLiteral("x"));
    EXPECT_EQ(f.ds->state(), DataSetState::Edit);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Anax"));
    EXPECT_GE(states.count(), 1);
    digitaSobre(&f.salario, QStringLiteral("2.345,67"));
    EXPECT_DOUBLE_EQ(f.ds->fieldByName("Salario").asFloat(), 2345.67);
    f.nome.selectAll();
    QTest::keyClick(&f.nome, Qt::Key_Backspace);
    EXPECT_TRUE(f.ds->fieldByName("Nome").isNull()); // an emptied text is null
    f.obs.moveCursor(QTextCursor::End);
    QTest::keyClicks(&f.obs, QStringLiteral("!"));
    EXPECT_EQ(f.ds->fieldByName("Obs").asString(), QStringLiteral("linha 1\nlinha 2!"));
    f.ds->post();
    EXPECT_EQ(f.ds->changeCount(), 1);

    // Without autoEdit the widgets are read-only until the dataset is edited by other means.
    f.source.setAutoEdit(false);
    EXPECT_TRUE(f.nome.isReadOnly());
    QTest::keyClicks(&f.nome, QStringLiteral("zz"));
    EXPECT_EQ(f.ds->state(), DataSetState::Browse);
    QTest::mouseClick(&f.ativo, Qt::LeftButton);
    EXPECT_TRUE(f.ds->fieldByName("Ativo").asBoolean());
    f.ds->edit();
    EXPECT_FALSE(f.nome.isReadOnly());
    digitaSobre(&f.nome, QStringLiteral("Ana"));
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Ana"));
}

TEST(DataBindings, InvalidInputIsRefusedWithAMessageAndNothingWritten) {
    Form f;
    ScriptedMessages msgs;

    // 31/02 is not a date. Typing passes through 31/05/1990, a valid date,
    // which must not stay in the field; the text typed stays, selected, to be
    // corrected.
    digitaDoInicio(&f.nascimento, QStringLiteral("31022024"));
    EXPECT_EQ(f.nascimento.text(), QStringLiteral("31/02/2024"));
    QTest::keyClick(&f.nascimento, Qt::Key_Return);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Campo Nascimento: '31/02/2024' não é uma data válida."));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    EXPECT_EQ(f.ds->fieldByName("Nascimento").asDate(), QDate(1990, 5, 17));
    EXPECT_EQ(f.nascimento.text(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(f.nascimento.selectedText(), QStringLiteral("31/02/2024"));

    // A date typed halfway, or a telephone missing digits, is refused on leaving.
    msgs.clear();
    f.nascimento.clear();
    digitaDoInicio(&f.nascimento, QStringLiteral("0103"));
    leave(&f.nascimento);
    f.telefone.clear();
    digitaDoInicio(&f.telefone, QStringLiteral("2198"));
    leave(&f.telefone);
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Campo Nascimento: '01/03/____' não é uma data válida."),
                                         QStringLiteral("Campo Telefone: o valor '(21) 98__-____' está incompleto.")}));
    EXPECT_EQ(f.nascimento.text(), QStringLiteral("01/03/"));
    EXPECT_EQ(f.telefone.displayText(), QStringLiteral("(21) 98__-____"));
    EXPECT_EQ(f.ds->fieldByName("Nascimento").asDate(), QDate(1990, 5, 17));
    EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QStringLiteral("(11) 3333-4444"));

    // A number with two decimal commas, or letters in it.
    for (const char* numero : {"1,5,0", "32OO"}) {
        SCOPED_TRACE(numero);
        msgs.clear();
        digitaSobre(&f.salario, QString::fromLatin1(numero));
        leave(&f.salario);
        EXPECT_EQ(msgs.texts(),
                  QStringList{QStringLiteral("Campo Salario: '%1' não é um valor numérico válido.").arg(QLatin1String(numero))});
        EXPECT_EQ(f.salario.text(), QString::fromLatin1(numero));
        EXPECT_DOUBLE_EQ(f.ds->fieldByName("Salario").asFloat(), 1500.5);
    }

    // Nothing reached the record, nor is it posted while those texts stand.
    EXPECT_THROW(f.ds->post(), talvane::data::Abort);
    EXPECT_TRUE(f.ds->isEditing());
    EXPECT_EQ(f.ds->changeCount(), 0);
    EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QStringLiteral("(11) 3333-4444"));

    // Valid input goes through; a blanked date is null.
    msgs.clear();
    digitaDoInicio(&f.telefone, QStringLiteral("2198765432"));
    digitaDoInicio(&f.nascimento, QStringLiteral("29022024"));
    leave(&f.nascimento);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QStringLiteral("(21) 9876-5432"));
    EXPECT_EQ(f.ds->fieldByName("Nascimento").asDate(), QDate(2024, 2, 29));
    f.nascimento.selectAll();
    QTest::keyClick(&f.nascimento, Qt::Key_Delete);
    leave(&f.nascimento);
    EXPECT_TRUE(f.ds->fieldByName("Nascimento").isNull());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST(DataBindings, CombosAndCheckBoxesStoreTheirValues) {
    Form f;
    // The lookup stores the key of the row picked, and stands the list on it.
    QTest::keyClick(&f.estado, Qt::Key_Down);
    EXPECT_EQ(f.estado.currentText(), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(f.ds->fieldByName("EstadoID").asInteger(), 31);
    EXPECT_EQ(f.ds->state(), DataSetState::Edit);
    EXPECT_EQ(f.estados->fieldByName("EstadoID").asInteger(), 31);

    // The list's rows make the items, its filter included.
    f.estados->setFilter(QStringLiteral("EstadoID=33"));
    f.estados->setFiltered(true);
    EXPECT_EQ(f.estado.count(), 1);
    EXPECT_EQ(f.estado.currentIndex(), -1); // 31 is not offered any more
    f.estados->setFiltered(false);
    EXPECT_EQ(f.estado.currentText(), QStringLiteral("Minas Gerais"));

    // Fixed items store the text or the index.
    QTest::keyClick(&f.estadoCivil, Qt::Key_Down);
    EXPECT_EQ(f.ds->fieldByName("EstadoCivil").asString(), QStringLiteral("Viúvo"));
    QTest::keyClick(&f.sexo, Qt::Key_Up);
    EXPECT_EQ(f.ds->fieldByName("Sexo").asInteger(), 0);

    // Check boxes write a Boolean, or the values given for checked and unchecked.
    QTest::mouseClick(&f.ativo, Qt::LeftButton);
    EXPECT_FALSE(f.ds->fieldByName("Ativo").isNull());
    EXPECT_FALSE(f.ds->fieldByName("Ativo").asBoolean());
    EXPECT_EQ(f.ds->fieldByName("Ativo").value().metaType().id(), QMetaType::Bool);
    QTest::mouseClick(&f.fumante, Qt::LeftButton);
    EXPECT_EQ(f.ds->fieldByName("Fumante").asString(), QStringLiteral("N"));
    QTest::mouseClick(&f.fumante, Qt::LeftButton);
    EXPECT_EQ(f.ds->fieldByName("Fumante").asString(), QStringLiteral("S"));
    f.ds->post();
    EXPECT_EQ(f.ds->changeCount(), 1);

    // Read-only fields and datasets: clicks and keys change nothing.
    f.ds->fieldByName("Ativo").readOnly = true;
    f.ds->fieldByName("Sexo").readOnly = true;
    f.ds->next();
    QTest::mouseClick(&f.ativo, Qt::LeftButton);
    QTest::keyClick(&f.sexo, Qt::Key_Down);
    EXPECT_FALSE(f.ativo.isChecked());
    EXPECT_EQ(f.sexo.currentIndex(), 0);
    EXPECT_EQ(f.ds->state(), DataSetState::Browse);
    f.ds->setReadOnly(true);
    QTest::keyClicks(&f.nome, QStringLiteral("x"));
    EXPECT_EQ(f.nome.text(), QStringLiteral("Bruno"));
    EXPECT_EQ(f.ds->state(), DataSetState::Browse);
}

TEST(DataBindings, StatePickerNarrowsTheCityPicker) {
    TestDatabase db;
    ClientDataSet cdsCidade(nullptr, QStringLiteral("cdsCidade"));
    cdsCidade.setConnection(&db.conn());
    cdsCidade.setCommandText(QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade"));
    cdsCidade.open();
    ClientDataSet cdsEstado(nullptr, QStringLiteral("cdsEstado"));
    cdsEstado.setConnection(&db.conn());
    cdsEstado.setCommandText(QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado ORDER BY Estado"));
    // The state list narrows the city list to the state it stands on.
    cdsEstado.afterScroll.liga(&cdsEstado, [&](ClientDataSet& e) {
        cdsCidade.setFiltered(false);
        cdsCidade.setFilter(QStringLiteral("EstadoID=") + e.fieldByName(QStringLiteral("EstadoID")).asString());
        cdsCidade.setFiltered(true);
    });
    cdsEstado.open();

    auto keyOf = [&](const char* sql, const char* sigla) {
        return db.conn().scalar(QString::fromLatin1(sql), {{QStringLiteral("s"), QString::fromLatin1(sigla)}}).toInt();
    };
    const char* estadoSql = "SELECT EstadoID FROM Estado WHERE Sigla = :s";
    const char* capitalSql = "SELECT c.CidadeID FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID WHERE e.Sigla = :s "
                             "AND c.CodigoIBGE IN (3550308, 3304557, 2927408)"; // the capitals of SP, RJ and BA
    ClientDataSet pessoa;
    pessoa.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    pessoa.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    pessoa.createDataSet();
    for (const char* uf : {"SP", "RJ"}) {
        pessoa.append();
        pessoa.fieldByName(QStringLiteral("EstadoID")).setValue(keyOf(estadoSql, uf));
        pessoa.fieldByName(QStringLiteral("CidadeID")).setValue(keyOf(capitalSql, uf));
        pessoa.post();
    }
    pessoa.first();

    DataSource src(&pessoa);
    QComboBox estado, cidade;
    bindLookupCombo(&estado, &src, QStringLiteral("EstadoID"), &cdsEstado, QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    bindLookupCombo(&cidade, &src, QStringLiteral("CidadeID"), &cdsCidade, QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    EXPECT_EQ(estado.count(), 27);
    EXPECT_EQ(estado.currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(cidade.count(), 645);   // the municipalities of São Paulo
    EXPECT_EQ(cidade.currentText(), QStringLiteral("São Paulo"));
    pessoa.next();
    EXPECT_EQ(estado.currentText(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(cidade.currentText(), QStringLiteral("Rio de Janeiro"));

    // Picking another state narrows the cities; the person's city is no longer offered.
    Q_EMIT estado.activated(estado.findText(QStringLiteral("Bahia")));
    EXPECT_EQ(pessoa.fieldByName(QStringLiteral("EstadoID")).asInteger(), keyOf(estadoSql, "BA"));
    ASSERT_EQ(cidade.count(), 417);   // the municipalities of Bahia
    EXPECT_GE(cidade.findText(QStringLiteral("Salvador")), 0);
    EXPECT_EQ(cidade.findText(QStringLiteral("Campinas")), -1);
    EXPECT_EQ(cidade.currentIndex(), -1);
    Q_EMIT cidade.activated(cidade.findText(QStringLiteral("Salvador")));
    EXPECT_EQ(pessoa.fieldByName(QStringLiteral("CidadeID")).asInteger(), keyOf(capitalSql, "BA"));
}

// A telephone is typed as digits and laid out as it is typed: 10 digits are a
// landline, 11 a mobile. Other counts are refused on leaving, in a box that
// leaves the keyboard alone, and the field keeps its value.
TEST(DataBindings, TelephonesTakeLandlinesAndMobiles) {
    Form f;
    ScriptedMessages msgs;
    QLineEdit fone;
    bindPhoneEdit(&fone, &f.source, QStringLiteral("Telefone"));
    fone.show();
    EXPECT_EQ(fone.text(), QStringLiteral("(11) 3333-4444"));
    struct Caso {
        const char* digitado;
        const char* mostrado;   // null: refused, the field keeps its value
    } casos[] = {
        {"(11) 3333-4444", "(11) 3333-4444"},
        {"2133334444", "(21) 3333-4444"},
        {"(11) 98765-4321", "(11) 98765-4321"},
        {"11987654321", "(11) 98765-4321"},
        {"119876543210", "(11) 98765-4321"},   // a twelfth digit is not taken
        {"11 9.8765 4321", "(11) 98765-4321"}, // punctuation of the typist's own
        {"1133334", nullptr},
        {"(11) 3333-444", nullptr},
        {"11", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        f.ds->edit();
        f.ds->fieldByName("Telefone").setValue(QStringLiteral("(31) 2222-1111"));
        f.ds->post();
        msgs.clear();
        digitaSobre(&fone, QString::fromLatin1(k.digitado));
        if (k.mostrado) {
            EXPECT_EQ(fone.text(), QString::fromLatin1(k.mostrado));
        }
        leave(&fone);
        if (k.mostrado) {
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QString::fromLatin1(k.mostrado));
        } else {
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("notice"));
            EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
            EXPECT_TRUE(msgs.recorded[0].text.startsWith(QStringLiteral("O telefone '")));
            EXPECT_TRUE(msgs.recorded[0].text.endsWith(
                QStringLiteral("' está incompleto: informe o DDD e o número, com 8 dígitos (fixo) ou 9 (celular).")));
            EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QStringLiteral("(31) 2222-1111"));
            // What was typed stays to be completed.
            QString digitos;
            for (const QChar ch : fone.text())
                if (ch.isDigit()) digitos += ch;
            EXPECT_EQ(digitos, QString::fromLatin1(k.digitado).remove(QRegularExpression(QStringLiteral("\\D"))));
            // Dropped on purpose, before the next case.
            f.ds->cancel();
        }
    }

    // Emptied, the telephone is null.
    fone.selectAll();
    QTest::keyClick(&fone, Qt::Key_Delete);
    leave(&fone);
    EXPECT_TRUE(f.ds->fieldByName("Telefone").isNull());

    // Stored digits alone (or an older layout) are shown laid out, untouched in
    // the record; any other text is shown as it is.
    const struct { const char* guardado; const char* mostrado; } exibicao[] = {
        {"1133334444", "(11) 3333-4444"},
        {"11987654321", "(11) 98765-4321"},
        {"(11)3333-4444", "(11) 3333-4444"},
        {"ramal 22", "ramal 22"},
    };
    for (const auto& k : exibicao) {
        f.ds->edit();
        f.ds->fieldByName("Telefone").setValue(QString::fromLatin1(k.guardado));
        EXPECT_EQ(fone.text(), QString::fromLatin1(k.mostrado));
        EXPECT_EQ(f.ds->fieldByName("Telefone").asString(), QString::fromLatin1(k.guardado));
    }
}

// A list box bound to a list is as wide as its widest text, as a box sized to
// its contents is: for a long list too, whose texts are not laid out one by one
// (the widest text there has fewer letters than many others), and within one
// letter of what the contents give.
TEST(DataBindings, LookupBoxIsAsWideAsItsWidestText) {
    for (const int n : {12, 600}) {
        SCOPED_TRACE(n);
        ClientDataSet lista(nullptr, QStringLiteral("cdsLista"));
        lista.addField(QStringLiteral("ID"), FieldType::Integer);
        lista.addField(QStringLiteral("Nome"), FieldType::String, 120);
        lista.createDataSet();
        QStringList textos;
        for (int i = 0; i < n; ++i)
            textos << (i == n / 2 ? QStringLiteral("WWWWWWWWWWWWWWWWWW") : QStringLiteral("Vila ") + QString(22 + i % 5, QLatin1Char('i')));
        for (int i = 0; i < n; ++i) {
            lista.append();
            lista.fieldByName("ID").setValue(i + 1);
            lista.fieldByName("Nome").setValue(textos.at(i));
            lista.post();
        }
        lista.first();
        ClientDataSet ficha;
        ficha.addField(QStringLiteral("ID"), FieldType::Integer);
        ficha.createDataSet();
        ficha.append();
        DataSource fonte(&ficha);
        QComboBox ligada, pelaLista;
        bindLookupCombo(&ligada, &fonte, QStringLiteral("ID"), &lista, QStringLiteral("ID"), QStringLiteral("Nome"));
        pelaLista.addItems(textos);
        const int x = ligada.fontMetrics().horizontalAdvance(QLatin1Char('X'));
        EXPECT_GE(ligada.sizeHint().width(), pelaLista.sizeHint().width());
        EXPECT_LE(ligada.sizeHint().width(), pelaLista.sizeHint().width() + x);
        EXPECT_GE(ligada.minimumSizeHint().width(), pelaLista.minimumSizeHint().width());
        EXPECT_LE(ligada.minimumSizeHint().width(), pelaLista.minimumSizeHint().width() + x);
        EXPECT_EQ(ligada.sizeHint().height(), pelaLista.sizeHint().height());
    }
}

// A list box shows its list as it stands after every change of the list:
// rows added, edited, dropped, a row added and then cancelled, the list closed
// and opened again.
TEST(DataBindings, LookupBoxFollowsEveryChangeOfItsList) {
    ClientDataSet lista(nullptr, QStringLiteral("cdsLista"));
    lista.addField(QStringLiteral("ID"), FieldType::Integer);
    lista.addField(QStringLiteral("Nome"), FieldType::String, 40);
    lista.createDataSet();
    auto inclui = [&](int id, const char* nome) {
        lista.append();
        lista.fieldByName("ID").setValue(id);
        lista.fieldByName("Nome").setValue(QString::fromUtf8(nome));
        lista.post();
    };
    inclui(1, "Ana");
    ClientDataSet ficha;
    ficha.addField(QStringLiteral("ID"), FieldType::Integer);
    ficha.createDataSet();
    ficha.append();
    ficha.fieldByName("ID").setValue(2);
    DataSource fonte(&ficha);
    QComboBox caixa;
    bindLookupCombo(&caixa, &fonte, QStringLiteral("ID"), &lista, QStringLiteral("ID"), QStringLiteral("Nome"));
    auto textos = [&] {
        QStringList t;
        for (int i = 0; i < caixa.count(); ++i) t << caixa.itemText(i);
        return t.join(QLatin1Char(','));
    };
    struct Passo {
        const char* oQue;
        std::function<void()> faz;
        const char* textos;
        const char* mostrado;
    } passos[] = {
        {"row added", [&] { inclui(2, "Bia"); }, "Ana,Bia", "Bia"},
        {"row edited", [&] { lista.locate("ID", 2); lista.edit(); lista.fieldByName("Nome").setValue(QStringLiteral("Beatriz")); lista.post(); }, "Ana,Beatriz", "Beatriz"},
        {"row added, cancelled", [&] { lista.append(); lista.fieldByName("ID").setValue(3); lista.cancel(); }, "Ana,Beatriz", "Beatriz"},
        {"row dropped", [&] { lista.locate("ID", 1); lista.remove(); }, "Beatriz", "Beatriz"},
        {"closed", [&] { lista.close(); }, "", ""},
        {"opened", [&] { lista.createDataSet(); inclui(2, "Bela"); }, "Bela", "Bela"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.oQue);
        p.faz();
        EXPECT_EQ(textos(), QString::fromUtf8(p.textos));
        EXPECT_EQ(caixa.currentText(), QString::fromUtf8(p.mostrado));
    }
}

// A city list follows the state of the record: narrowed as the record moves
// and as its state changes; a state changed by the user empties a city of
// another state, moving to another record does not.
TEST(DataBindings, NarrowListFollowsTheRecordsState) {
    ClientDataSet cidades(nullptr, QStringLiteral("cdsCidade"));
    cidades.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    cidades.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cidades.addField(QStringLiteral("Cidade"), FieldType::String, 120);
    cidades.createDataSet();
    const struct { int id, estado; const char* nome; } lista[] = {
        {1, 35, "São Paulo"}, {2, 35, "Campinas"}, {3, 33, "Niterói"}, {4, 33, "Rio de Janeiro"}, {5, 31, "Ouro Preto"}};
    for (const auto& c : lista) {
        cidades.append();
        cidades.fieldByName("CidadeID").setValue(c.id);
        cidades.fieldByName("EstadoID").setValue(c.estado);
        cidades.fieldByName("Cidade").setValue(QString::fromUtf8(c.nome));
        cidades.post();
    }
    cidades.setIndexFieldNames(QStringLiteral("Cidade"));
    ClientDataSet pessoas;
    pessoas.addField(QStringLiteral("UF"), FieldType::Integer);
    pessoas.addField(QStringLiteral("Naturalidade"), FieldType::Integer);
    pessoas.createDataSet();
    for (auto [uf, cidade] : {std::pair{35, 2}, {33, 3}, {0, 0}}) {
        pessoas.append();
        if (uf) pessoas.fieldByName("UF").setValue(uf);
        if (cidade) pessoas.fieldByName("Naturalidade").setValue(cidade);
        pessoas.post();
    }
    pessoas.first();
    DataSource fonte(&pessoas);
    QComboBox cbCidade;
    bindLookupCombo(&cbCidade, &fonte, QStringLiteral("Naturalidade"), &cidades, QStringLiteral("CidadeID"),
                    QStringLiteral("Cidade"));
    narrowList(&fonte, QStringLiteral("UF"), &cidades, QStringLiteral("EstadoID"), QStringLiteral("Naturalidade"),
               QStringLiteral("CidadeID"));
    auto itens = [&] {
        QStringList v;
        for (int i = 0; i < cbCidade.count(); ++i) v << cbCidade.itemText(i);
        return v;
    };
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("Campinas"), QStringLiteral("São Paulo")}));
    EXPECT_EQ(cbCidade.currentText(), QStringLiteral("Campinas"));
    pessoas.next();
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("Niterói"), QStringLiteral("Rio de Janeiro")}));
    EXPECT_EQ(cbCidade.currentText(), QStringLiteral("Niterói"));
    EXPECT_EQ(pessoas.fieldByName("Naturalidade").asInteger(), 3);
    pessoas.next();   // no state: no city to offer
    EXPECT_TRUE(itens().isEmpty());

    // The user picks another state: the city of the old one goes.
    pessoas.first();
    pessoas.edit();
    pessoas.fieldByName("UF").setValue(31);
    EXPECT_EQ(itens(), QStringList{QStringLiteral("Ouro Preto")});
    EXPECT_TRUE(pessoas.fieldByName("Naturalidade").isNull());
    Q_EMIT cbCidade.activated(0);
    EXPECT_EQ(pessoas.fieldByName("Naturalidade").asInteger(), 5);
    pessoas.post();
    EXPECT_EQ(cbCidade.currentText(), QStringLiteral("Ouro Preto"));
}

// The desktop's notice: a box that leaves the keyboard with the field the
// user moved to, so nothing he types next is lost into the box.
TEST(DesktopMessages, ANoticeLeavesTheKeyboardToTheFieldTypedIn) {
    ASSERT_EQ(setMessageService(nullptr), nullptr) << "a scripted service is installed";
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* antes = new QLineEdit(&janela);
    auto* depois = new QLineEdit(&janela);
    layout->addWidget(antes);
    layout->addWidget(depois);
    janela.show();
    QApplication::setActiveWindow(&janela);
    depois->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), depois);

    showErrorNotice(QStringLiteral("O telefone '(11) 3333' está incompleto."));
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("O telefone '(11) 3333' está incompleto."));
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::focusWidget(), depois);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rh@empresa.com.br"));
    EXPECT_EQ(depois->text(), QStringLiteral("rh@empresa.com.br"));
    QPointer<QMessageBox> guarda(box);
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda);   // the box frees itself once closed
}

// A window deletes its children in the order they were made: its data module
// (made first, as every window makes it) goes while its widgets still stand.
// The dataset's end must not touch the bound box then (a ticked box unticked
// walks its siblings, some already freed) nor reach the window's handlers; a
// box whose dataset is taken off its source, the window staying, is emptied.
TEST(DataBindings, ADatasetEndingWithItsWindowLeavesTheBoxAlone) {
    static int toques = 0;
    struct Janela : QWidget {
        Janela() {
            auto* modulo = new QObject(this);
            ClientDataSet* ds = makeCadastro().release();
            ds->setParent(modulo);
            source = new DataSource(ds, this);
            box = new QCheckBox(QStringLiteral("Ativo"), this);
            new QCheckBox(QStringLiteral("Fumante"), this);
            bindCheckBox(box, source, QStringLiteral("Ativo"));
            connect(box, &QCheckBox::toggled, this, [] { ++toques; });
        }
        DataSource* source;
        QCheckBox* box;
    };
    auto* w = new Janela;
    ASSERT_TRUE(w->box->isChecked()); // Ana is active
    toques = 0;
    delete w;
    QCoreApplication::processEvents();
    EXPECT_EQ(toques, 0);

    Janela v;
    ClientDataSet* ds = v.source->dataSet();
    v.source->setDataSet(nullptr);
    QTRY_VERIFY(!v.box->isChecked());
    v.source->setDataSet(ds);
    EXPECT_TRUE(v.box->isChecked());
}

// A data module's refusal, as a window shows it: the box with the rule's
// title and icon, then the keys in the window's editor of the refused field,
// on a page the window had left; a field the window does not show only says.
TEST(DataBindings, ARuleRefusalIsShownAndPutsTheKeysInItsField) {
    auto ds = makeCadastro();
    DataSource source(ds.get());
    QWidget janela;
    auto* abas = new QTabWidget(&janela);
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    abas->addTab(pagina1, QStringLiteral("Dados"));
    abas->addTab(pagina2, QStringLiteral("Outros"));
    auto* nome = new QLineEdit(pagina1);
    auto* salario = new QLineEdit(pagina2);
    bindLineEdit(nome, &source, QStringLiteral("Nome"));
    bindNumberEdit(salario, &source, QStringLiteral("Salario"));
    (new QVBoxLayout(&janela))->addWidget(abas);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    struct Caso {
        talvane::data::Recusa recusa;
        QWidget* foco; // the editor given the keys; nullptr: none
        int pagina;    // the page shown after
        Icon icone;
    };
    const Caso casos[] = {
        {{QStringLiteral("Valor inválido."), QStringLiteral("salario"), QStringLiteral("Aviso"), true},
         salario,
         1,
         Icon::Warning},
        {{QStringLiteral("Campo Nome deve ser informado."), QStringLiteral("Nome")}, nome, 0, Icon::Information},
        {{QStringLiteral("Impossível."), QStringLiteral("Foto"), QStringLiteral("Atenção")}, nullptr, 0, Icon::Information},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa.texto.toStdString());
        ScriptedMessages msgs;
        mostraRecusa(c.recusa, &janela);
        QApplication::processEvents(); // the box answered: the window active again
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].text, c.recusa.texto);
        EXPECT_EQ(msgs.recorded[0].caption, c.recusa.titulo);
        EXPECT_EQ(msgs.recorded[0].icon, c.icone);
        EXPECT_EQ(abas->currentIndex(), c.pagina);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
        }
    }
}
