// Dates typed digit by digit into every date picker of every registered
// window (and of the modal window its command opens): the rules of a date
// wait until it is finished, so while the digits are typed no box comes and
// no digit is lost (the picker ends on the date typed), no other date of the
// window moves, and leaving the field applies them.

#include "sementevarredura.h"
#include "sempintura.h"
#include "varredor.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "core/ui/messages.h"
#include "session/udm.h"
#include "moduletest.h"
#include "teclado.h"
#include "texto.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;

class VarreduraDatas : public test::FixtureVarredura {
protected:
    // Types into each picker of `janela` the user can reach (its page
    // brought forward, enabled, not read-only); the faults found. What it
    // could not type into goes to `fora`.
    static QStringList digitaDatas(QWidget* janela, test::MensagensSim& msgs, int* pickers,
                                   QList<test::NaoAlcancado>* fora) {
        QStringList falhas;
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela)) return falhas;
        QPointer<QWidget> w = janela;
        const QString nomeJanela = janela->objectName();
        for (QPointer<ui::SeletorData> d : janela->findChildren<ui::SeletorData*>()) {
            if (!w) break;
            if (!d || d->window() != janela || d->isReadOnly()) continue;
            if (!test::mostra(janela, d) || !d) {
                if (d)
                    fora->push_back({nomeJanela, d->objectName(), d->isEnabled() ? u("não se mostra") : u("desabilitado")});
                continue;
            }
            // The 5th of the month after the date shown: its digits pass
            // through days and months before it.
            const QDate mes = (d->date().isValid() ? d->date() : QDate::currentDate()).addMonths(1);
            const QDate alvo(mes.year(), mes.month(), 5);
            if (alvo < d->minimumDate() || alvo > d->maximumDate()) {
                fora->push_back({nomeJanela, d->objectName(), u("o dia 5 do mês seguinte está fora dos seus limites")});
                continue;
            }
            ++*pickers;
            msgs.clear();
            QList<QPair<QPointer<QDateEdit>, QDate>> outras;
            for (QDateEdit* o : janela->findChildren<QDateEdit*>())
                if (o != d) outras.push_back({o, o->date()});
            QLineEdit* texto = d->findChild<QLineEdit*>();
            if (!texto) continue;
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
            if (!d || !d->hasFocus()) {
                if (d) fora->push_back({nomeJanela, d->objectName(), u("não tomou o foco com o clique")});
                continue;
            }
            QTest::keyClicks(d, alvo.toString(u("ddMMyyyy")));
            if (!d) continue;
            const QString nome = janela->objectName() + u(" / ") + d->objectName();
            if (!msgs.recorded.isEmpty())
                falhas << nome + u(": disse enquanto se digitava: ") + msgs.texts().join(u(" | "));
            else if (d->date() != alvo)
                falhas << nome + u(": digitado ") + alvo.toString(u("dd/MM/yyyy")) + u(", mostra ") +
                              d->date().toString(u("dd/MM/yyyy"));
            for (const auto& [o, antes] : outras)
                if (o && o->date() != antes)
                    falhas << nome + u(": enquanto se digitava, ") + o->objectName() + u(" passou de ") +
                                  antes.toString(u("dd/MM/yyyy")) + u(" a ") + o->date().toString(u("dd/MM/yyyy"));
            // Leaving the field finishes the date: its rules may speak now.
            QTest::keyClick(d, Qt::Key_Tab);
        }
        return falhas;
    }

    // Types into the date pickers of every window of `lista`.
    void varre(const std::vector<Alvo>& lista) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        test::MensagensSim msgs;
        for (const Alvo& a : lista) {
            if (test::naoPressionados().contains(a.nome)) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            msgs.modal = [&](QDialog* d) {
                ++janelas;
                for (const QString& f : digitaDatas(d, msgs, &pickers, &naoAlcancados)) falhas << a.nome + u(" — ") + f;
                return int(QDialog::Rejected);
            };
            QString motivo;
            QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
            msgs.modal = [](QDialog*) { return int(QDialog::Rejected); };
            if (w) {
                w->show();
                QCoreApplication::processEvents();
                ++janelas;
                for (const QString& f : digitaDatas(w, msgs, &pickers, &naoAlcancados)) falhas << a.nome + u(" — ") + f;
                if (w) {
                    w->close();
                    delete w.data();
                }
            }
            msgs.modal = nullptr;
            test::fechaJanelasAbertas();
            if (porJanela) std::cerr << a.nome.toStdString() << ": " << relogioJanela.elapsed() << " ms\n";
        }
    }

    QStringList falhas;
    QList<test::NaoAlcancado> naoAlcancados;
    int janelas = 0, pickers = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn
};

TEST_P(VarreduraDatas, DigitsTypedIntoADatePickerAllReachItBeforeItsRulesRun) {
    varre(test::alvosRegistrados());
    std::cerr << "Varredura de datas: " << janelas << " janelas, " << pickers << " datas digitadas\n";
    EXPECT_GT(pickers, 10);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " datas digitadas alteradas:\n  " << falhas.join(u("\n  ")).toStdString();
    const QStringList sem = test::relataNaoAlcancados(u("datas"), naoAlcancados);
    EXPECT_TRUE(sem.isEmpty()) << "datas que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
                               << sem.join(u("\n  ")).toStdString();
}

// A window of this test only: two pickers with a rule that refuses a date
// after today. `dtCedo` runs it at every change of the date, while its digits
// are typed; `dtTerminada` once the date is finished.
QWidget* janelaDatasPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraDatas"));
    auto regra = [](const QDate& d) {
        if (d > QDate::currentDate()) ui::showWarning(u("A data não pode passar de hoje."));
    };
    ui::SeletorData* cedo = ui::seletorData(w, u("dtCedo"), QDate::currentDate());
    QObject::connect(cedo, &QDateEdit::dateChanged, w, regra);
    ui::SeletorData* terminada = ui::seletorData(w, u("dtTerminada"), QDate::currentDate());
    ui::aoTerminarData(terminada, regra);
    auto* l = new QVBoxLayout(w);
    l->addWidget(cedo);
    l->addWidget(terminada);
    return w;
}

// The sweep reports the rule that speaks while the digits are typed, and not
// the one that waits for the finished date.
TEST_P(VarreduraDatas, ReportsARuleThatRunsWhileTheDigitsAreTyped) {
    varre({{u("frmVarreduraDatas"), janelaDatasPlantada}});
    EXPECT_EQ(pickers, 2);
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u("\n")).toStdString();
    EXPECT_TRUE(falhas[0].startsWith(u("frmVarreduraDatas — frmVarreduraDatas / dtCedo: disse enquanto se digitava: ")))
        << falhas[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, VarreduraDatas, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

} // namespace
