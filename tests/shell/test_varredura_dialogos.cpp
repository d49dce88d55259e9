// The dialogs the windows' commands open fit the screen of the common HR
// laptop too: a sweep over every window of the registry on a company in use,
// every control pressed as a user does (test::Varredor), measures each modal
// window a press opens, at any depth, as it opens, and the window itself again
// after each press that made it larger: its frame (the common desktop's
// around it) within the screen's available area and its buttons in view.
// Run in a process of its own whose screen is the laptop's (telanotebook.h),
// on the embedded database only (the sizes are not the engine's).

#include "moduletest.h"
#include "session/udm.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "telanotebook.h"
#include "varredor.h"
#include "texto.h"

#include "core/ui/tamanhojanela.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

const QSize kAreaDoNotebook(1366, 728);

class VarreduraDialogos : public test::FixtureVarredura {
protected:
    // The process that runs the test again on the laptop's screen prepares
    // nothing itself.
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "on the embedded database only";
        preparado = naTelaQueMede();
        if (preparado) test::FixtureVarredura::SetUp();
    }
    void TearDown() override {
        if (preparado) test::FixtureVarredura::TearDown();
    }
    static bool naTelaQueMede() {
        return test::naTelaDoNotebook() || QGuiApplication::platformName() != QLatin1String("offscreen");
    }

    void mede(QWidget* w, const QString& nome) {
        ++medidas;
        const QStringList f = test::foraDaVista(w, !test::naTelaDoNotebook());
        if (!f.isEmpty()) fora << nome + QStringLiteral(": ") + f.join(QStringLiteral("; "));
    }

    // The windows of one group (every `grupos`-th from `grupo`): each opened,
    // then every control pressed, the window opened again when a press closed it.
    void varreGrupo(int grupo, int grupos) {
        if (test::rodouNaTelaDoNotebook(kAreaDoNotebook)) return;
        const test::AreaDaPropriaTela areaDaTela;
        QElapsedTimer relogio;
        relogio.start();
        test::MensagensSim msgs;
        test::Varredor v(*dm->sqlConnMSSQL, msgs);
        // Each modal window measured as it opens, then swept as the sweep does.
        const std::function<int(QDialog*)> varreModal = msgs.modal;
        QString caminho;
        msgs.modal = [&](QDialog* d) {
            mede(d, caminho + u(" → ") +
                        (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName()));
            return varreModal(d);
        };
        const std::vector<test::Alvo> alvos = test::alvosRegistrados();
        for (size_t i = 0; i < alvos.size(); ++i) {
            const test::Alvo& a = alvos[i];
            if (int(i % size_t(grupos)) != grupo || test::naoPressionados().contains(a.nome)) continue;
            caminho = a.nome;
            QString motivo;
            auto abre = [&]() -> QWidget* {
                v.entra(a.nome);
                QWidget* w = test::criaAlvo(a, dm->sessao, &motivo);
                v.sai();
                if (!w) return nullptr;
                v.mostraPreparada(w);
                return w;
            };
            QPointer<QWidget> w = abre();
            if (!w) continue;
            ++janelas;
            QStringList chaves;
            for (const test::Controle& c : test::controles(w)) chaves << c.chave;
            for (const QString& k : chaves) {
                if (!w || !w->isVisible()) {
                    delete w.data();
                    test::fechaJanelasAbertas();
                    w = abre();
                    if (!w) break;
                }
                caminho = a.nome + u(" / ") + k;
                const QSize antes = w->size();
                v.pressiona(w, k, caminho);
                // A press that made the window larger (a panel it reveals): measured again.
                if (w && w->isVisible() && (w->width() > antes.width() || w->height() > antes.height())) mede(w, caminho);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (w) {
                w->close();
                delete w.data();
            }
            test::fechaJanelasAbertas();
        }
        std::cout << "[ measured ] " << medidas << " dialogs opened by " << v.pressionados << " presses in " << janelas
                  << " windows, " << relogio.elapsed() << " ms\n";
        EXPECT_GT(janelas, 0);
        EXPECT_TRUE(v.erros.isEmpty()) << v.erros.join(u("\n  ")).toStdString();
        EXPECT_TRUE(fora.isEmpty()) << "not in view on " << kAreaDoNotebook.width() << "x" << kAreaDoNotebook.height()
                                    << ":\n"
                                    << fora.join(u("\n")).toStdString();
    }

    bool preparado = false;
    int janelas = 0, medidas = 0;
    QStringList fora;
    test::SemPintura semPintura; // what is measured is the layout, not its drawing
};

} // namespace

TALVANE_VARREDURA_EM_OITO_GRUPOS(VarreduraDialogos, EveryDialogACommandOpensHasItsButtonsInView);
