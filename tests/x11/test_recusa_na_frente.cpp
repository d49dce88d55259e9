// A refusal of what was typed, on a desk with a window manager: its box is
// never under the window it refuses in, whatever the clerk clicked since, and
// every command the refusal stops brings the box in front with the refused
// field holding the keyboard.

#include "controle.h"
#include "mesax11.h"
#include "moduletest.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"
#include "desenvolvimento_fixture.h"

#include "core/data/clientdataset.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/tamanhojanela.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace talvane;
using talvane::test::dm;

namespace {

// The refusal box on screen (the kit's one box per refused field), or null.
QMessageBox* caixaDeRecusa() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->objectName() == u("boxAviso")) return b;
    return nullptr;
}

QString pilhaLegivel() {
    QStringList nomes;
    const QList<quint32> pilha = test::mesa::empilhamento();
    for (quint32 id : pilha) {
        QString n = QString::number(id, 16);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->internalWinId() == id)
                n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        nomes << n;
    }
    return nomes.join(u(" < "));
}

// A main window of the client as the clerk has it behind the windows it
// opened: large, at the top left of the screen.
class MesaComPrincipal {
public:
    MesaComPrincipal() {
        // A desk wider than the windows: the main window shows beside the one over it.
        ui::defineAreaDeAbertura(QSize(1920, 1040));
        principal_ = std::make_unique<QWidget>();
        principal_->setObjectName(u("frmPrincipalDoTeste"));
        principal_->setWindowTitle(u("Talvane"));
        auto* rotulo = new QLabel(u("Área de trabalho"), principal_.get());
        rotulo->setGeometry(10, 10, 200, 20);
        principal_->setGeometry(0, 0, 1900, 1000);
        principal_->show();
        ui::setDialogParent(principal_.get());
        EXPECT_TRUE(test::mesa::espera([this] { return test::mesa::posicao(principal_.get()) >= 0; }));
    }
    ~MesaComPrincipal() {
        ui::setDialogParent(nullptr);
        ui::defineAreaDeAbertura(QSize(1366, 728));
    }
    QWidget* principal() const { return principal_.get(); }

private:
    std::unique_ptr<QWidget> principal_;
};

class RecusaNaFrente : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::mesa::ativa()) << "these tests run on Xvfb with openbox";
        SignedInCompanyTest::SetUp();
        const int grupo = int(testdata::grupoAcesso(c(), empresa).nome(u("RH")).cria());
        const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
        const int titulo = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
        const int ana = int(testdata::pessoa(c(), empresa).nome(u("Ana Ativa")).cargo(titulo).cria());
        testdata::vinculo(c(), empresa, ana).salario(1).cria();
        const int bia = int(testdata::pessoa(c(), empresa).nome(u("Bia Bastos")).cargo(titulo).cria());
        testdata::vinculo(c(), empresa, bia).salario(1).cria();
        dm->GrupoAcessoID = grupo;
        dm->CarregaDireitos();
    }
    void TearDown() override {
        if (QWidget* b = caixaDeRecusa()) b->close();
        SignedInCompanyTest::TearDown();
    }

    ui::ScriptedMessages msgs;
};

// Colaboradores -> a person -> CEP "0131" -> Salvar -> the box; the clerk
// clicks the main window beside the record (a modal window, as the main
// window's command opens it), then the record, then "Salvar" again.
TEST_P(RecusaNaFrente, CepRecusadoFicaVisivelSobreAFicha) {
    MesaComPrincipal mesa;
    auto frm = std::make_unique<TfrmColaboradores>(dm->sessao, mesa.principal());
    frm->setAttribute(Qt::WA_ShowModal, true);
    frm->move(40, 40);
    frm->show();
    ASSERT_TRUE(test::mesa::espera([&]() -> bool { return test::mesa::posicao(frm.get()) >= 0; }));
    test::clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    test::clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
    auto* cep = test::controle<QLineEdit>(frm, "dbedtCEP");
    test::clicaNoCampo(cep);
    QTest::keyClicks(cep, u("0131"));
    auto* salvar = test::controle<QToolButton>(frm, "spdSalvar");
    test::mesa::clica(salvar);
    QMessageBox* caixa = caixaDeRecusa();
    ASSERT_NE(caixa, nullptr) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(caixa->parentWidget(), frm.get());
    EXPECT_EQ(test::mesa::recusaSobJanela(), QString()) << pilhaLegivel().toStdString();

    const QPoint aoLado(mesa.principal()->width() - 20, mesa.principal()->height() - 20);
    ASSERT_FALSE(frm->frameGeometry().contains(mesa.principal()->mapToGlobal(aoLado)));
    test::mesa::clica(mesa.principal(), aoLado);
    EXPECT_EQ(test::mesa::recusaSobJanela(), QString()) << pilhaLegivel().toStdString();
    test::mesa::clica(frm.get(), QPoint(frm->width() - 10, frm->height() - 10));
    EXPECT_EQ(test::mesa::recusaSobJanela(), QString()) << pilhaLegivel().toStdString();

    // Each command the refusal stops, from another field: the same box, in
    // front of the record and the main window, the CEP holding the keys, the
    // person and the typed text kept.
    auto* bairro = test::controle<QLineEdit>(frm, "dbedtBairro");
    auto* ds = test::controle<data::ClientDataSet>(frm, "cdsColaborador");
    const std::pair<const char*, std::function<void()>> comandos[] = {
        {"Salvar clicked", [&] { test::mesa::clica(salvar); }},
        {"Alt+S", [&] { test::teclaDeAcesso(bairro, Qt::Key_S); }},
        {"Próximo clicked", [&] { test::mesa::clica(test::controle<QToolButton>(frm, "spdProximo")); }},
    };
    for (const auto& [nome, comando] : comandos) {
        SCOPED_TRACE(nome);
        test::clicaNoCampo(bairro);
        comando();
        EXPECT_EQ(caixaDeRecusa(), caixa);
        EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u("|")).toStdString();
        EXPECT_TRUE(test::mesa::acima(caixa, frm.get())) << pilhaLegivel().toStdString();
        EXPECT_TRUE(test::mesa::acima(caixa, mesa.principal())) << pilhaLegivel().toStdString();
        EXPECT_TRUE(cep->hasFocus());
        EXPECT_EQ(cep->text(), u("0131-"));
        EXPECT_EQ(ds->fieldByName(u("Nome")).asString(), u("Ana Ativa"));
    }
}

// The meetings sheet (a modal window of the administration window): a time
// that is no time, then "Salvar": the refusal's box is over the sheet at once.
class RecusaNaFolhaDeEncontros : public test::DesenvolvimentoTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::mesa::ativa()) << "these tests run on Xvfb with openbox";
        DesenvolvimentoTest::SetUp();
    }
    void TearDown() override {
        if (QWidget* b = caixaDeRecusa()) b->close();
        DesenvolvimentoTest::TearDown();
    }
    ui::ScriptedMessages msgs;
};

TEST_P(RecusaNaFolhaDeEncontros, HoraInvalidaRecusadaSobreAFolha) {
    MesaComPrincipal mesa;
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    const int um = encontro(ge, 1, 20);
    c().close();
    // Opened by the administration window, itself a modal window of the main one.
    QDialog admin(mesa.principal());
    admin.setObjectName(u("frmAdministracaoDoTeste"));
    admin.setAttribute(Qt::WA_ShowModal, true);
    admin.resize(600, 400);
    admin.show();
    ASSERT_TRUE(test::mesa::espera([&]() -> bool { return test::mesa::posicao(&admin) >= 0; }));
    auto f = std::make_unique<TfrmDesenvolvimentoEquipesEncontros>(dm->sessao, &admin, ge, um, 0, 1, false, false, false,
                                                                   true);
    f->setAttribute(Qt::WA_ShowModal, true);
    f->show();
    ASSERT_TRUE(test::mesa::espera([&]() -> bool { return test::mesa::posicao(f.get()) >= 0; }));
    test::mesa::assenta();
    auto* hora = test::controle<QLineEdit>(f, "edtHoraInicio");
    test::clicaNoCampo(hora);
    test::substituiNoCampo(hora, u("25:00:00"));
    test::mesa::clica(test::controle<QPushButton>(f, "btnSalvar"));
    QMessageBox* caixa = caixaDeRecusa();
    ASSERT_NE(caixa, nullptr) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(caixa->text(), u("Campo Hora Início: '25:00:00' não é uma hora válida."));
    EXPECT_EQ(test::mesa::recusaSobJanela(), QString()) << pilhaLegivel().toStdString();
    EXPECT_TRUE(test::mesa::acima(caixa, f.get())) << pilhaLegivel().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, RecusaNaFrente, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, RecusaNaFolhaDeEncontros, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
