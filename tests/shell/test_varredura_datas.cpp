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
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/messages.h"
#include "session/udm.h"
#include "moduletest.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QList>
#include <QPair>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;

class VarreduraDatas : public test::FixtureVarredura {
protected:
    // A picker a box keeps off (a filter by date, the period of one choice):
    // the boxes around it ticked as a clerk does, one at a time, nearest
    // first, until it shows and takes input.
    static bool revelaComUmaCaixa(QWidget* janela, QPointer<ui::SeletorData> d) {
        for (QWidget* acima = d->parentWidget(); acima && d; acima = acima == janela ? nullptr : acima->parentWidget())
            for (QAbstractButton* b : acima->findChildren<QAbstractButton*>()) {
                if ((!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) || b->isChecked() ||
                    b->window() != janela || !b->isVisible() || !b->isEnabled())
                    continue;
                QTest::mouseClick(b, Qt::LeftButton, {}, test::pontoDeClique(b));
                QCoreApplication::processEvents();
                if (!d) return false;
                if (test::mostra(janela, d) && !d->isReadOnly()) return true;
            }
        return false;
    }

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
            if ((!test::mostra(janela, d) && !revelaComUmaCaixa(janela, d)) || !d) {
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
            if (!d) continue;

            // Tab into it selects its day: a date typed over the selection is
            // the date typed, not what its first digits made on the way.
            QWidget* antes = d->previousInFocusChain();
            while (antes && antes != d &&
                   !((antes->focusPolicy() & Qt::TabFocus) && antes->isVisible() && antes->isEnabled() &&
                     antes->window() == janela && !d->isAncestorOf(antes)))
                antes = antes->previousInFocusChain();
            if (!antes || antes == d) continue;
            // The 30th: its first digit over the selected day makes no date yet (37/..), so it must wait.
            QDate sobre = QDate(alvo.year(), alvo.month(), 1).addMonths(1);
            if (sobre.month() == 2) sobre = sobre.addMonths(1);
            sobre = QDate(sobre.year(), sobre.month(), 30);
            if (sobre < d->minimumDate() || sobre > d->maximumDate()) continue;
            antes->setFocus();
            msgs.clear();
            QTest::keyClick(antes, Qt::Key_Tab);
            if (!d || !d->hasFocus() || !texto->hasSelectedText()) continue;
            QTest::keyClicks(d, sobre.toString(u("ddMMyyyy")));
            if (!d) continue;
            if (!msgs.recorded.isEmpty())
                falhas << nome + u(" (sobre a seleção): disse enquanto se digitava: ") + msgs.texts().join(u(" | "));
            else if (d->date() != sobre)
                falhas << nome + u(" (sobre a seleção): digitado ") + sobre.toString(u("dd/MM/yyyy")) + u(", mostra ") +
                              d->date().toString(u("dd/MM/yyyy"));
            QTest::keyClick(d, Qt::Key_Tab);
        }
        return falhas;
    }

    // A masked date field (the form kit's campoData) shown, enabled and taking input.
    static bool ehDataMascarada(const QLineEdit* e, QWidget* janela) {
        return e->window() == janela && e->inputMask().startsWith(u("99/99/9999")) && e->isVisible() && e->isEnabled() &&
               !e->isReadOnly() && ui::bindingOf(e);
    }

    // The digits of `data` typed, key by key, where the keyboard is; the fault, if any.
    static QString digitaNoCampo(QLineEdit* e, const QDate& data, const QString& como) {
        const QPointer<QLineEdit> p = e;
        for (const QChar ch : data.toString(u("ddMMyyyy"))) {
            QWidget* foco = QApplication::focusWidget();
            if (!foco) break;
            QTest::keyClick(foco, char(ch.unicode()));
        }
        if (!p) return QString();
        const QString esperado = data.toString(u("dd/MM/yyyy"));
        if (p->text() == esperado) return QString();
        return p->objectName() + u(" (") + como + u("): digitado ") + esperado + u(", mostra ") + p->displayText();
    }

    // The button of `janela` that reads as one of `textos`, shown and enabled, or null.
    static QAbstractButton* botaoDeTexto(QWidget* janela, const QStringList& textos) {
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            QString texto = b->text();
            if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) texto = tb->defaultAction()->text();
            if (textos.contains(test::semAtalho(texto)) && b->window() == janela && b->isVisible() && b->isEnabled())
                return b;
        }
        return nullptr;
    }

    // "Novo", then the save pressed at once, nothing typed: a box that refuses
    // the record and leaves the focus on a masked date (the date it asks for)
    // hands the window back, once answered, with the keys at its first blank.
    static QStringList digitaAposRecusa(QWidget* janela, test::MensagensSim& msgs, const QDate& alvo, int* campos) {
        QStringList falhas;
        const QPointer<QWidget> w = janela;
        const QStringList novos{u("Novo"), u("Nova")}, salvar{u("Salvar"), u("Gravar")};
        // What the steps before typed is dropped first.
        if (QAbstractButton* cancela = botaoDeTexto(janela, {u("Cancelar")}))
            QTest::mouseClick(cancela, Qt::LeftButton, {}, test::pontoDeClique(cancela));
        if (!w) return falhas;
        QCoreApplication::processEvents();
        QAbstractButton* novo = botaoDeTexto(janela, novos);
        if (!novo) return falhas;
        QTest::mouseClick(novo, Qt::LeftButton, {}, test::pontoDeClique(novo));
        QAbstractButton* grava = w ? botaoDeTexto(janela, salvar) : nullptr;
        if (!grava) return falhas;
        msgs.clear();
        QTest::mouseClick(grava, Qt::LeftButton, {}, test::pontoDeClique(grava));
        if (!w) return falhas;
        bool caixa = false;
        for (const auto& m : msgs.recorded) caixa = caixa || m.kind == u("show");
        if (!caixa) return falhas;
        // The box answered: the window is the active one again.
        QCoreApplication::processEvents();
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!w || !e || !ehDataMascarada(e, janela) || !e->displayText().contains(QLatin1Char('_'))) return falhas;
        ++*campos;
        const QString f = digitaNoCampo(e, alvo, u("após a recusa de ") + test::semAtalho(grava->text()));
        if (!f.isEmpty()) falhas << janela->objectName() + u(" / ") + f;
        return falhas;
    }

    // The masked dates of `janela`: typed at once after its "Novo" (where the
    // window puts the focus), after a click beyond what they show and after
    // the box of a save that refused the new record for it.
    static QStringList digitaDatasMascaradas(QWidget* janela, test::MensagensSim& msgs, int* campos, int* aposRecusa) {
        QStringList falhas;
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela)) return falhas;
        const QPointer<QWidget> w = janela;
        const QDate alvo = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(1).addDays(4);
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            QString texto = b->text();
            if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) texto = tb->defaultAction()->text();
            texto = test::semAtalho(texto);
            if ((texto != u("Novo") && texto != u("Nova")) || b->window() != janela || !b->isVisible() || !b->isEnabled())
                continue;
            msgs.clear();
            QTest::mouseClick(b, Qt::LeftButton, {}, test::pontoDeClique(b));
            if (!w) return falhas;
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!e || !ehDataMascarada(e, janela)) continue;
            ++*campos;
            const QString f = digitaNoCampo(e, alvo, u("logo após ") + texto);
            if (!f.isEmpty()) falhas << janela->objectName() + u(" / ") + f;
            if (!w) return falhas;
        }
        for (QPointer<QLineEdit> e : janela->findChildren<QLineEdit*>()) {
            if (!w || !e || e->window() != janela || !e->inputMask().startsWith(u("99/99/9999"))) continue;
            if (!test::mostra(janela, e) || !w || !e) continue; // its page brought forward, as a clerk clicks its tab
            // A field holding a whole date has no blank to type into from a click at its end.
            if (!ehDataMascarada(e, janela) || !e->displayText().contains(QLatin1Char('_'))) continue;
            ++*campos;
            msgs.clear();
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 3, e->height() / 2));
            if (!e || !e->hasFocus()) continue;
            const QString f = digitaNoCampo(e, alvo, u("clique além do texto"));
            if (!f.isEmpty()) falhas << janela->objectName() + u(" / ") + f;
        }
        if (w) falhas << digitaAposRecusa(janela, msgs, alvo, aposRecusa);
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
                if (d) {
                    for (const QString& f : digitaDatasMascaradas(d, msgs, &mascaradas, &aposRecusa))
                        falhas << a.nome + u(" — ") + f;
                }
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
                    for (const QString& f : digitaDatasMascaradas(w, msgs, &mascaradas, &aposRecusa))
                        falhas << a.nome + u(" — ") + f;
                }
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
    int janelas = 0, pickers = 0, mascaradas = 0, aposRecusa = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn
};

TEST_P(VarreduraDatas, DigitsTypedIntoADatePickerAllReachItBeforeItsRulesRun) {
    varre(test::alvosRegistrados());
    std::cerr << "Varredura de datas: " << janelas << " janelas, " << pickers << " datas digitadas, " << mascaradas
              << " campos de data digitados, " << aposRecusa << " deles após a caixa de uma recusa\n";
    // The sweep reached the dates of the seed's records (a guard against one
    // that finds nothing: 42 pickers and 9 masked fields on this seed, where
    // the wedding date shows only in a married person's record).
    EXPECT_GT(pickers, 10);
    EXPECT_GT(mascaradas, 8);
    EXPECT_GT(aposRecusa, 0);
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
    ASSERT_FALSE(falhas.isEmpty());
    for (const QString& f : falhas) {
        EXPECT_TRUE(f.startsWith(u("frmVarreduraDatas — frmVarreduraDatas / dtCedo")) &&
                    f.contains(u("disse enquanto se digitava: ")))
            << f.toStdString();
    }
}

// A window of this test only: its "Novo" begins a record and leaves the
// keys after the mask of its date, where every digit is refused.
QWidget* janelaNovoPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraNovo"));
    auto* ds = new data::ClientDataSet(w, u("cdsPlantado"));
    ds->addField(u("Data"), data::FieldType::Date);
    ds->createDataSet();
    auto* fonte = new data::DataSource(ds, w);
    QLineEdit* data = ui::campoData(w, u("edtData"), fonte, u("Data"));
    auto* novo = ui::botao(w, u("&Novo"), u("btnNovo"));
    ui::aoClicar(novo, access::Tag::Nenhuma, [ds, data] {
        ds->append();
        data->setFocus();
        data->end(false);
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(novo);
    l->addWidget(data);
    return w;
}

// The sweep reports the date whose digits a "Novo" leaves nowhere to go.
TEST_P(VarreduraDatas, ReportsADateThatRefusesTheDigitsTypedAfterNew) {
    varre({{u("frmVarreduraNovo"), janelaNovoPlantada}});
    ASSERT_FALSE(falhas.isEmpty());
    EXPECT_TRUE(falhas[0].startsWith(u("frmVarreduraNovo — frmVarreduraNovo / edtData (logo após Novo): digitado ")))
        << falhas.join(u("\n")).toStdString();
}

// A date field that puts the keys after its text whenever its window becomes
// the active one again (after a box), where every digit is refused.
class DataQueVaiAoFim : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (e->reason() == Qt::ActiveWindowFocusReason) end(false);
    }
};

// A window of this test only: "Novo" begins a record with the keys on its
// date, "Salvar" refuses one without a date in a box and puts the focus on
// it; the date field drops what is typed after the box.
QWidget* janelaRecusaPlantada(QWidget*, Sessao&) {
    auto* w = new QWidget;
    w->setObjectName(u("frmVarreduraRecusa"));
    auto* ds = new data::ClientDataSet(w, u("cdsPlantado"));
    ds->addField(u("Data"), data::FieldType::Date);
    ds->createDataSet();
    auto* fonte = new data::DataSource(ds, w);
    auto* data = new DataQueVaiAoFim(w);
    data->setObjectName(u("edtData"));
    ui::bindDateEdit(data, fonte, u("Data"));
    auto* novo = ui::botao(w, u("&Novo"), u("btnNovo"));
    ui::aoClicar(novo, access::Tag::Nenhuma, [ds, data] {
        ds->append();
        data->setFocus();
    });
    auto* salvar = ui::botao(w, u("&Salvar"), u("btnSalvar"));
    ui::aoClicar(salvar, access::Tag::Nenhuma, [ds, data] {
        if (ds->fieldByName(u("Data")).isNull()) {
            ui::showWarning(u("Necessário informar a data."));
            data->setFocus();
            return;
        }
        ds->post();
    });
    auto* l = new QVBoxLayout(w);
    l->addWidget(novo);
    l->addWidget(salvar);
    l->addWidget(data);
    return w;
}

// The sweep reports the date that drops the digits typed once the box of a
// refused save is answered, and only there.
TEST_P(VarreduraDatas, ReportsADateThatRefusesTheDigitsTypedAfterARefusalBox) {
    varre({{u("frmVarreduraRecusa"), janelaRecusaPlantada}});
    EXPECT_EQ(aposRecusa, 1);
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u("\n")).toStdString();
    EXPECT_TRUE(
        falhas[0].startsWith(u("frmVarreduraRecusa — frmVarreduraRecusa / edtData (após a recusa de Salvar): digitado ")))
        << falhas[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, VarreduraDatas, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

} // namespace
