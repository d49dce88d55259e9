// The programs speak Portuguese on a machine set to the C locale (LANG=C.UTF-8):
// after the start-up routine Qt's own dialogs, the calendar pop-up and the
// context menus show Portuguese texts and dates are written with Portuguese
// names; and the date picker of the windows takes typed digits wherever the
// cursor is, as the masked date fields do.

#include "core/ui/idioma.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/seletordata.h"
#include "imagens.h"
#include "texto.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace talvane;
using namespace talvane::ui;

using talvane::test::retrato;

namespace {

// The default locale is the process's: each test puts back the one it found.
class Idioma : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(anterior_); }

private:
    QLocale anterior_;
};

QStringList textos(const QList<QPushButton*>& botoes) {
    QStringList t;
    for (const QPushButton* b : botoes) t << b->text();
    return t;
}

TEST_F(Idioma, QtOwnDialogsMenusAndCalendarInPortuguese) {
    ASSERT_TRUE(aplicaIdiomaPortugues()) << "Qt's Portuguese translations are not installed (scripts/setup)";
    // A second call (another program's start-up in the same process) changes nothing.
    EXPECT_TRUE(aplicaIdiomaPortugues());
    EXPECT_EQ(QLocale().name(), u("pt_BR"));

    // The standard buttons, as the report options dialog and the message boxes show them.
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No | QDialogButtonBox::Close);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), u("Cancelar"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text(), u("&Sim"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text(), u("&Não"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Close)->text(), u("Fechar"));

    // Qt's own file dialog (the one used where the desktop offers none).
    QFileDialog arquivo(nullptr, u("Abrir"));
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    auto* rotuloNome = arquivo.findChild<QLabel*>(u("fileNameLabel"));
    ASSERT_NE(rotuloNome, nullptr);
    EXPECT_EQ(rotuloNome->text(), u("&Nome do arquivo:"));
    EXPECT_EQ(arquivo.findChild<QLabel*>(u("lookInLabel"))->text(), u("Procurar em:"));
    EXPECT_TRUE(textos(arquivo.findChildren<QPushButton*>()).contains(u("Cancelar")));
    EXPECT_TRUE(textos(arquivo.findChildren<QPushButton*>()).contains(u("&Abrir")));
    if (talvane::test::imagensLigadas()) arquivo.show();   // drawn as the user sees it
    retrato(&arquivo, "idioma-arquivo");
    // The kind of a folder in its list (a text Qt's own catalogue lacks).
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), u("Pasta"));

    // The print dialog.
    QPrinter impressora;
    QPrintDialog impressao(&impressora);
    EXPECT_EQ(impressao.windowTitle(), u("Imprimir"));
    EXPECT_TRUE(textos(impressao.findChildren<QPushButton*>()).contains(u("Cancelar")));
    EXPECT_TRUE(textos(impressao.findChildren<QPushButton*>()).contains(u("&Imprimir")));
    if (talvane::test::imagensLigadas()) impressao.show();
    retrato(&impressao, "idioma-impressao");

    // The calendar pop-up: month and day names.
    QCalendarWidget calendario;
    calendario.setSelectedDate(QDate(2026, 12, 15));
    calendario.show();
    EXPECT_EQ(calendario.findChild<QToolButton*>(u("qt_calendar_monthbutton"))->text(), u("dezembro"));
    auto* dias = calendario.findChild<QTableView*>();
    ASSERT_NE(dias, nullptr);
    QStringList cabecalho;
    for (int c = 1; c <= 7; ++c) cabecalho << dias->model()->index(0, c).data().toString();
    EXPECT_EQ(cabecalho, (QStringList{u("dom."), u("seg."), u("ter."), u("qua."), u("qui."), u("sex."), u("sáb.")}));
    retrato(&calendario, "idioma-calendario");

    // The context menu of every text field.
    QLineEdit campo;
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList acoes;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) acoes << a->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(acoes, (QStringList{u("&Desfazer"), u("&Refazer"), u("Recor&tar"), u("&Copiar"), u("C&olar"),
                                  u("Excluir"), u("Selecionar tudo")}));

    // Dates written through the default locale.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QLocale::LongFormat), u("terça-feira, 15 de dezembro de 2026"));
}

TEST_F(Idioma, DatePickerWritesPortugueseNamesWhateverTheDefaultLocale) {
    // Before the start-up routine (and in a window built before it) the
    // default locale is the machine's: C on a server session.
    QLocale::setDefault(QLocale::c());
    SeletorData d(QDate(2026, 12, 15));
    EXPECT_EQ(d.text(), u("15/12/2026"));
    d.setDisplayFormat(localeBrasil().dateFormat(QLocale::LongFormat));
    EXPECT_EQ(d.text(), u("terça-feira, 15 de dezembro de 2026"));
    d.setCalendarPopup(true);
    EXPECT_EQ(d.calendarWidget()->locale().name(), u("pt_BR"));
}

// ---- typed digits ---------------------------------------------------------------------------

class DigitosNaData : public ::testing::Test {
protected:
    // The picker shown and focused, the cursor left at `posicao` as a click leaves it.
    void abre(const QDate& data, int posicao) {
        d_ = std::make_unique<SeletorData>(data);
        d_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d_.get()));
        d_->setFocus();
        QLineEdit* e = d_->findChild<QLineEdit*>();
        e->deselect();
        e->setCursorPosition(posicao);
    }
    std::unique_ptr<SeletorData> d_;
    ScriptedMessages msgs_;
};

TEST_F(DigitosNaData, TypedOverTheDateFromThePartUnderTheCursor) {
    struct Caso {
        QDate data;
        int posicao;
        const char* teclas;
        QDate esperada;
        const char* mensagem;   // nullptr: none
    };
    const Caso casos[] = {
        // From the day: the whole date, wherever in the day the cursor was.
        {QDate(2026, 12, 15), 0, "15032024", QDate(2024, 3, 15), nullptr},
        {QDate(2026, 12, 15), 1, "15032024", QDate(2024, 3, 15), nullptr},
        {QDate(2026, 12, 15), 2, "15032024", QDate(2024, 3, 15), nullptr},
        // From the end of the text: the whole date again.
        {QDate(2026, 12, 15), 10, "15032024", QDate(2024, 3, 15), nullptr},
        // The month, the year alone.
        {QDate(2026, 12, 15), 3, "07", QDate(2026, 7, 15), nullptr},
        {QDate(2026, 12, 15), 7, "2024", QDate(2024, 12, 15), nullptr},
        // A day the shown month lacks, then the month that has it.
        {QDate(2026, 2, 15), 0, "31032024", QDate(2024, 3, 31), nullptr},
        {QDate(2026, 2, 15), 0, "29022024", QDate(2024, 2, 29), nullptr},
        // Digits after a whole date start it again; "99" makes no day and waits.
        {QDate(2026, 12, 15), 0, "0101202599", QDate(2025, 1, 1), nullptr},
        // No such date: refused with the masked fields' message, the date kept.
        {QDate(2026, 2, 15), 0, "31022025", QDate(2026, 2, 15), "'31/02/2025' não é uma data válida."},
        {QDate(2026, 2, 15), 0, "45132024", QDate(2026, 2, 15), "'45/13/2024' não é uma data válida."},
        // ... also the date its first digits passed through (31/12/2026).
        {QDate(2026, 12, 17), 0, "31022024", QDate(2026, 12, 17), "'31/02/2024' não é uma data válida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + " at " + std::to_string(c.posicao));
        msgs_.clear();
        abre(c.data, c.posicao);
        QTest::keyClicks(d_.get(), QString::fromLatin1(c.teclas));
        EXPECT_EQ(d_->date(), c.esperada);
        EXPECT_EQ(d_->text(), c.esperada.toString(u("dd/MM/yyyy")));
        if (c.mensagem) {
            ASSERT_EQ(msgs_.recorded.size(), 1);
            EXPECT_EQ(msgs_.recorded.first().text, u(c.mensagem));
        } else {
            EXPECT_TRUE(msgs_.recorded.isEmpty());
        }
    }
}

// A date typed over the selected text (Tab into the picker selects it)
// replaces it whole and passes through no other date; digits left unfinished
// are refused when the typing ends, naming the picker, and no date they passed
// through stays.
TEST_F(DigitosNaData, TypedOverASelectionOrLeftUnfinishedNoOtherDateStays) {
    enum Como { Tab, TudoSelecionado, Home };
    struct Caso {
        const char* teclas;
        Como como;
        QDate esperada;
        const char* mensagem; // nullptr: none
    };
    const QDate inicio(2026, 12, 17);
    const Caso casos[] = {
        // Tab selects the day: the date typed over it replaces it, digit by digit.
        {"30062027", Tab, QDate(2027, 6, 30), nullptr},
        {"01012025", Tab, QDate(2025, 1, 1), nullptr},
        // The whole text selected: no other date on the way.
        {"30062027", TudoSelecionado, QDate(2027, 6, 30), nullptr},
        {"3006", TudoSelecionado, inicio, "Campo Até: '30/06/____' não é uma data válida."},
        // From the day: what the first digits made (31/12/2026) does not stay.
        {"3102", Home, inicio, "Campo Até: '31/02/2026' não é uma data válida."},
        {"31022024", Home, inicio, "Campo Até: '31/02/2024' não é uma data válida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + " / " + std::to_string(c.como));
        msgs_.clear();
        QWidget janela;
        auto* l = new QHBoxLayout(&janela);
        auto* antes = new QLineEdit(&janela);
        auto* d = new SeletorData(inicio, &janela);
        auto* depois = new QLineEdit(&janela);
        l->addWidget(antes);
        l->addWidget(new QLabel(u("Até:"), &janela));
        l->addWidget(d);
        l->addWidget(depois);
        QList<QDate> datas;
        int terminadas = 0;
        QObject::connect(d, &QDateEdit::dateChanged, &janela, [&](const QDate& x) { datas << x; });
        QObject::connect(d, &SeletorData::dataTerminada, &janela, [&] { ++terminadas; });
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        QLineEdit* texto = d->findChild<QLineEdit*>();
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(d->hasFocus());
        if (c.como == Tab) {
            ASSERT_EQ(texto->selectedText(), u("17"));
        } else if (c.como == TudoSelecionado) {
            QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(texto->selectedText(), u("17/12/2026"));
        } else {
            QTest::keyClick(d, Qt::Key_Home);
        }
        QTest::keyClicks(d, QString::fromLatin1(c.teclas));
        QTest::keyClick(d, Qt::Key_Tab);
        EXPECT_EQ(d->date(), c.esperada);
        EXPECT_EQ(terminadas, c.esperada == inicio ? 0 : 1);
        if (c.como == TudoSelecionado && c.esperada != inicio) {
            EXPECT_EQ(datas, QList<QDate>{c.esperada});
        }
        EXPECT_EQ(msgs_.texts(), c.mensagem ? QStringList{u(c.mensagem)} : QStringList());
        if (c.mensagem) {
            // The box stays until the date is chosen another way (here the arrow).
            EXPECT_TRUE(recusaAberta(d));
            d->setFocus();
            QTest::keyClick(d, Qt::Key_Up);
            EXPECT_FALSE(recusaAberta(d));
        }
    }
}

TEST_F(DigitosNaData, ArrowsStillStepThePartUnderTheCursor) {
    abre(QDate(2026, 6, 15), 0);
    QTest::keyClicks(d_.get(), u("01"));
    EXPECT_EQ(d_->date(), QDate(2026, 6, 1));
    // The cursor now sits on the month: the up arrow steps it.
    QTest::keyClick(d_.get(), Qt::Key_Up);
    EXPECT_EQ(d_->date(), QDate(2026, 7, 1));
    // After a key that is no digit, digits start again at the part under the cursor.
    QTest::keyClick(d_.get(), Qt::Key_Home);
    QTest::keyClicks(d_.get(), u("20"));
    EXPECT_EQ(d_->date(), QDate(2026, 7, 20));
}

TEST_F(DigitosNaData, PickerInWordsIsTypedInDigitsWhileItHasTheKeyboard) {
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* d = new SeletorData(QDate(2026, 12, 15), &janela);
    d->setDisplayFormat(localeBrasil().dateFormat(QLocale::LongFormat));
    auto* outro = new QLineEdit(&janela);
    l->addWidget(d);
    l->addWidget(outro);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    const int largura = d->width();
    d->setFocus();
    EXPECT_EQ(d->text(), u("15/12/2026"));
    EXPECT_GE(d->width(), largura);
    QLineEdit* e = d->findChild<QLineEdit*>();
    e->deselect();
    e->setCursorPosition(0);
    QTest::keyClicks(d, u("01032027"));
    EXPECT_EQ(d->date(), QDate(2027, 3, 1));
    outro->setFocus();
    EXPECT_EQ(d->text(), u("segunda-feira, 1 de março de 2027"));
    EXPECT_EQ(d->displayFormat(), localeBrasil().dateFormat(QLocale::LongFormat));
}

TEST_F(DigitosNaData, DateAndTimeTypedPartByPart) {
    struct Caso {
        int posicao;
        const char* teclas;
        QDateTime esperada;
        const char* mensagem;
    };
    const QDateTime inicio(QDate(2026, 12, 15), QTime(8, 30, 0));
    const Caso casos[] = {
        {0, "01032024143005", QDateTime(QDate(2024, 3, 1), QTime(14, 30, 5)), nullptr},
        {11, "1745", QDateTime(QDate(2026, 12, 15), QTime(17, 45, 0)), nullptr},
        {14, "05", QDateTime(QDate(2026, 12, 15), QTime(8, 5, 0)), nullptr},
        {11, "25", inicio, nullptr},   // no such hour yet: waits for more digits
        {17, "75", inicio, "'15/12/2026 08:30:75' não é uma data válida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + " at " + std::to_string(c.posicao));
        msgs_.clear();
        SeletorDataHora h;
        h.setDateTime(inicio);
        h.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
        h.setFocus();
        QLineEdit* e = h.findChild<QLineEdit*>();
        e->deselect();
        e->setCursorPosition(c.posicao);
        QTest::keyClicks(&h, QString::fromLatin1(c.teclas));
        EXPECT_EQ(h.dateTime(), c.esperada);
        EXPECT_EQ(msgs_.recorded.size(), c.mensagem ? 1 : 0);
        if (c.mensagem && !msgs_.recorded.isEmpty()) {
            EXPECT_EQ(msgs_.recorded.first().text, u(c.mensagem));
        }
    }
}

TEST_F(DigitosNaData, ReadOnlyPickerTakesNoDigits) {
    abre(QDate(2026, 12, 15), 0);
    d_->setReadOnly(true);
    QTest::keyClicks(d_.get(), u("01012020"));
    EXPECT_EQ(d_->date(), QDate(2026, 12, 15));
}

} // namespace
