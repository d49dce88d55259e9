#pragma once
// The main window as the program runs it, for the tests that drive it: the
// client's update folder points at a temporary one, and the module and main
// window the test makes are taken down and the program's own put back after
// each test. The sign-in is answered and the bar's commands pressed as the
// user does it (entraCom, pressionaComando).

#include "botoes.h"
#include "controle.h"
#include "moduletest.h"
#include "session/udm.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrincipal.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace talvane::test {

// The sign-in answered as the user answers it: the e-mail and the password
// typed over, "Confirmar" clicked; a sign-in refused is then left with
// "Cancelar". The dialog's result.
inline int entraCom(QDialog* d, const QString& email, const QString& senha) {
    auto* l = static_cast<TfrmLogin*>(d);
    l->show();
    substituiNoCampo(test::controle<QLineEdit>(l, "edtEmail"), email);
    substituiNoCampo(test::controle<QLineEdit>(l, "edtSenha"), senha);
    QTest::mouseClick(test::controle<QPushButton>(l, "btnConfirmar"), Qt::LeftButton);
    if (l->result() != QDialog::Accepted) QTest::mouseClick(test::controle<QPushButton>(l, "btnCancelar"), Qt::LeftButton);
    return l->result();
}

// The main window's command `nome` run as the user runs it: the window shown,
// the tab of its page in the command bar clicked, then its button.
inline void pressionaComando(TfrmPrincipal* janela, const QString& nome) {
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    QAction* acao = janela->comando(nome);
    ASSERT_NE(acao, nullptr) << nome.toStdString();
    clicaComando(janela, acao);
}

class FixtureJanelaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        localAnterior = localAtualizacao();
        localAtualizacao().pastaCliente = pasta.path();
        localAtualizacao().executavelCliente = QStringLiteral("talvane");
        anterior = dm;
    }
    void TearDown() override {
        delete janela;
        dm = anterior;
        module.reset();
        localAtualizacao() = localAnterior;
    }

    void pressionaComando(const QString& nome) { talvane::test::pressionaComando(janela, nome); }

    QTemporaryDir pasta;
    LocalAtualizacao localAnterior;
    std::unique_ptr<Tdm> module;
    QPointer<Tdm> anterior;
    TfrmPrincipal* janela = nullptr;
};

} // namespace talvane::test
