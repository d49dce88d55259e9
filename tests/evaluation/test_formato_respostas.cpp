// The answer-format window through its commands: new format and options,
// the checks and their messages, the lock of options answers use, the
// read-only copies of master formats, and the master formats of the
// administrator edition.

#include "avaliacao_fixture.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/edicao.h"
#include "core/ui/dbgrid.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/avaliacoes/ufrmFormatoRespostas.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace talvane;
using namespace talvane::test;

namespace {

using talvane::test::substitui;

class FormatoRespostas : public AvaliacaoTest {
protected:
    void TearDown() override {
        delete janela.data();
        AvaliacaoTest::TearDown();
    }
    TfrmFormatoRespostas* abre() {
        janela = new TfrmFormatoRespostas(dm->sessao, nullptr);
        janela->show();
        return janela;
    }
    // The format chosen by a click on its row in the list (its page brought
    // to the front first); false when the list does not show it.
    bool vaiPara(const QString& titulo) {
        if (test::controle<QTabWidget>(janela, "pgcPadrao")->currentWidget() != test::controle<QWidget>(janela, "tabLista"))
            clicaAba(test::controle<QTabWidget>(janela, "pgcPadrao"), test::controle<QWidget>(janela, "tabLista"));
        return clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(janela, "DBGrid1"), titulo) &&
               test::controle<talvane::data::ClientDataSet>(janela, "cdsPadrao")->fieldByName(u("Titulo")).asString() ==
                   titulo;
    }
    // Typed into the cell `campo` of the current option in the options' grid.
    void digitaNaOpcao(const char* campo, const QString& texto) {
        auto* g = test::controle<talvane::ui::DBGrid>(janela, "grdRespostas");
        const QModelIndex i = g->model()->index(test::controle<talvane::data::ClientDataSet>(janela, "cdsFRR")->recNo() - 1,
                                                g->columnOfField(u(campo)));
        ASSERT_TRUE(digitaNaCelula(g, i, texto)) << campo;
    }
    QString ultima() const { return msgs.recorded.isEmpty() ? QString() : msgs.recorded.last().text; }
    QPointer<TfrmFormatoRespostas> janela;
};

TEST_P(FormatoRespostas, NewFormatOptionsAndTheirChecks) {
    direitos(4);
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Cadastro de Formato de Resposta"));
    // An empty list keeps the list tab.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabLista"));

    aperta(f, test::controle<QAction>(f, "dsNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_TRUE(test::controle<QLabel>(f, "lblTravado")->isHidden());
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("   "));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(ultima(), u("Necessário informar um título."));
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Concordância"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE Titulo = 'Concordância' AND EmpresaID = :E "
                      "AND DataHora IS NOT NULL"),
                    {{u("E"), empresa}}),
              1);

    // Options: the order follows the count; each check in turn.
    auto& o = *test::controle<talvane::data::ClientDataSet>(f, "cdsFRR");
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    EXPECT_EQ(o.fieldByName(u("Ordem")).asInteger(), 1);
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    EXPECT_EQ(ultima(), u("Necessário informar uma título."));
    digitaNaOpcao("Titulo", u("Não concordo"));
    digitaNaOpcao("Ordem", u("-1"));
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    EXPECT_EQ(ultima(), u("Necessário informar uma ordem positiva."));
    digitaNaOpcao("Ordem", QString());
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    EXPECT_EQ(ultima(), u("Necessário informar uma ordem."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));
    digitaNaOpcao("Ordem", u("1"));
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    EXPECT_EQ(o.fieldByName(u("Ordem")).asInteger(), 2);
    digitaNaOpcao("Titulo", u("Concordo"));
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE TituloPHP = 'N&atilde;o concordo'")), 1);

    // The list counts the options; the note names the format.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabLista"));
    ASSERT_TRUE(vaiPara(u("Concordância")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(u("QtdPerguntas")).asInteger(), 2);
    EXPECT_EQ(test::controle<QLabel>(f, "lblObservacao")->text(),
              u("   Observação do formato de resposta \"Concordância\""));

    // Deleting: No keeps it, Yes removes it with its options.
    msgs.answers.enqueue(false);
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(ultima(), u("Tem certeza que deseja excluir o formato de resposta selecionado?"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta")), 1);
    msgs.answers.enqueue(true);
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta")), 0);
}

// An option typed and left unsaved is written when the user moves to another
// format or presses New for the next one.
TEST_P(FormatoRespostas, ATypedOptionIsSavedWhenTheFormatIsLeft) {
    direitos(4);
    auto* f = abre();
    for (const char* formato : {"Escala", "Frequência"}) {
        aperta(f, test::controle<QAction>(f, "dsNovo"));
        substitui(test::controle<QLineEdit>(f, "edtTitulo"), u(formato));
        aperta(f, test::controle<QAction>(f, "dsSalvar"));
    }
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta")), 2);
    // Another format, chosen in the list.
    ASSERT_TRUE(vaiPara(u("Escala")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    digitaNaOpcao("Titulo", u("Baixa"));
    ASSERT_TRUE(vaiPara(u("Frequência")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE Titulo = 'Baixa'")), 1);
    // New.
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    digitaNaOpcao("Titulo", u("Sempre"));
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE Titulo = 'Sempre'")), 1);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// "Cancelar" of the format drops what was typed in it, the option being
// typed in its grid with it: nothing is written and no typing is left behind
// in a list read again.
TEST_P(FormatoRespostas, CancelOfTheFormatDropsTheOptionBeingTyped) {
    direitos(4);
    auto* f = abre();
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Escala"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    digitaNaOpcao("Titulo", u("Baixa"));
    aperta(f, test::controle<QAction>(f, "actSalvarFRR"));
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE Titulo = 'Baixa' AND Ordem = 1")), 1);

    digitaNaOpcao("Ordem", u("5"));
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Escala 2"));
    auto& o = *test::controle<talvane::data::ClientDataSet>(f, "cdsFRR");
    ASSERT_TRUE(o.isEditing());
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->isEditing());
    aperta(f, test::controle<QAction>(f, "dsCancelar"));
    EXPECT_FALSE(o.isEditing());
    EXPECT_EQ(o.fieldByName(u("Ordem")).asInteger(), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE Titulo = 'Escala'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE Titulo = 'Baixa' AND Ordem = 1")), 1);
}

// An option whose format another user deleted meanwhile cannot be written:
// its save is told in the update-error dialog and what was typed stays on
// screen, never a row that vanishes without a word.
TEST_P(FormatoRespostas, AnOptionOfAFormatDeletedMeanwhileIsToldNotDropped) {
    direitos(4);
    const int fmt = formato(u("Escala"), empresa);
    auto* f = abre();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(vaiPara(u("Escala")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    c().execute(u("DELETE FROM FormatoResposta WHERE FormatoRespostaID = :F"), {{u("F"), fmt}});

    auto* novo = f->findChild<QAbstractButton*>(u("spdNovoFRR"));
    auto* salvar = f->findChild<QAbstractButton*>(u("spdSalvarFRR"));
    ASSERT_TRUE(novo && salvar);
    QTest::mouseClick(novo, Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsFRR")->state(), data::DataSetState::Insert);
    digitaNoFoco(test::controle<talvane::ui::DBGrid>(f, "grdRespostas"), u("Ruim"));
    msgs.recorded.clear();
    QTest::mouseClick(salvar, Qt::LeftButton);

    bool dialogo = false;
    for (const auto& m : msgs.recorded) dialogo = dialogo || (m.kind == u("dialog") && m.text == u("UpdateErrorDialog"));
    EXPECT_TRUE(dialogo) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta")), 0);
    const int col = test::controle<talvane::ui::DBGrid>(f, "grdRespostas")->columnOfField(u("Titulo"));
    QStringList mostradas;
    for (int r = 0; r < test::controle<talvane::ui::DBGrid>(f, "grdRespostas")->model()->rowCount(); ++r)
        mostradas << test::controle<talvane::ui::DBGrid>(f, "grdRespostas")->model()->index(r, col).data().toString();
    EXPECT_EQ(mostradas, QStringList{u("Ruim")});
}

// "Inserir Nova Resposta" puts the keyboard in the new row's title, the
// first cell the clerk types (its order is given): on the first row and on
// every later one, saved before or still being typed when pressed.
TEST_P(FormatoRespostas, WhatIsTypedAfterANewOptionIsItsTitleOnEveryRow) {
    direitos(4);
    const int fmt = formato(u("Frequência"), empresa);
    auto* f = abre();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(vaiPara(u("Frequência")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    auto* novo = f->findChild<QAbstractButton*>(u("spdNovoFRR"));
    auto* salvar = f->findChild<QAbstractButton*>(u("spdSalvarFRR"));
    ASSERT_TRUE(novo && salvar);
    auto* grade = test::controle<talvane::ui::DBGrid>(f, "grdRespostas");
    // Saved after each row, then two rows typed one after the other (the
    // second "Inserir Nova Resposta" saves the first).
    struct Passo {
        const char* titulo;
        bool salva;
    };
    for (const Passo& p : {Passo{"Nunca", true}, Passo{"Raramente", true}, Passo{"Às vezes", true},
                           Passo{"Frequentemente", false}, Passo{"Sempre", true}}) {
        QTest::mouseClick(novo, Qt::LeftButton);
        QCoreApplication::processEvents();
        digitaNoFoco(grade, u(p.titulo));
        if (p.salva) QTest::mouseClick(salvar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u("|")).toStdString();
    const QStringList titulos{u("Nunca"), u("Raramente"), u("Às vezes"), u("Frequentemente"), u("Sempre")};
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE FormatoRespostaID = :F"), {{u("F"), fmt}}),
              titulos.size());
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE FormatoRespostaID = :F AND Titulo = :T "
                          "AND Ordem = :O"),
                        {{u("F"), fmt}, {u("T"), titulos[i]}, {u("O"), i + 1}}),
                  1)
            << titulos[i].toStdString();
}

TEST_P(FormatoRespostas, OptionsAnswersUseAreLockedAndTheFormatStays) {
    direitos(4);
    const int fmt = formato(u("Escala"), empresa);
    const int o1 = opcao(fmt, 1, u("Ruim"));
    opcao(fmt, 2, u("Bom"));
    const int a = avaliacao(u("Pesquisa"), empresa, u("S"));
    const int q = questao(grupo(a, 1, u("G")), 1, u("Q"), u("U"), fmt, o1);
    const int ca = campanha(a, u("C"), true);
    const int r = avaliador(a, ca, pessoa(u("Ana")));
    evaluation::gerarLoginsAvaliador(c(), r, {});
    SiteSimulado(c()).responde(int(conta(u("SELECT MIN(AvaliacaoAvaliadoresLoginID) FROM AvaliacaoAvaliadoresLogin"))),
                               {{q, {o1}, {}}});

    auto* f = abre();
    ASSERT_TRUE(vaiPara(u("Escala")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_FALSE(test::controle<QLabel>(f, "lblTravado")->isHidden());
    EXPECT_EQ(test::controle<QLabel>(f, "lblTravado")->text(),
              u("ATENÇÃO: Respostas Travadas | Motivo: Já foram utilizadas em uma avaliação respondida"));
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(f, "grdRespostas")->readOnly());
    // Neither a new option nor a deletion gets past the lock.
    aperta(f, test::controle<QAction>(f, "actNovoFRR"));
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsFRR")->isEditing());
    aperta(f, test::controle<QAction>(f, "actExcluirFRR"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta")), 2);
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(ultima(), u("Impossível excluir formato de resposta, pois já está sendo utilizado por alguma avaliação já respondida."));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta")), 1);
    // The title stays editable.
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Escala nova"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE Titulo = 'Escala nova'")), 1);
}

TEST_P(FormatoRespostas, CopiesOfMasterFormatsAreReadOnly) {
    direitos(4);
    const int mestre = formato(u("Mestre"), nulo());
    const int om = opcao(mestre, 1, u("Um"));
    const int copia = formato(u("Cópia"), empresa, mestre);
    opcao(copia, 1, u("Um"), om);
    auto* f = abre();
    // The master format is not listed outside the administrator edition.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
    ASSERT_TRUE(vaiPara(u("Cópia")));
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Outra"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(ultima(), u("Impossível alterar formato de resposta matriz."));
    aperta(f, test::controle<QAction>(f, "dsCancelar"));
    test::controle<talvane::data::ClientDataSet>(f, "cdsFRR")->first();
    aperta(f, test::controle<QAction>(f, "actExcluirFRR"));
    EXPECT_EQ(ultima(), u("Impossível alterar resposta matriz."));
    aperta(f, test::controle<QAction>(f, "dsExcluir"));
    EXPECT_EQ(ultima(), u("Impossível alterar formato de resposta matriz."));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE Titulo = 'Cópia'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta")), 2);
}

TEST_P(FormatoRespostas, AdministratorEditionWorksOnMasterFormats) {
    direitos(4);
    formato(u("Da empresa"), empresa);
    formato(u("Mestre"), nulo());
    EdicaoTemporaria admin(u("A"));
    auto* f = abre();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(u("Titulo")).asString(),
              u("Mestre"));
    aperta(f, test::controle<QAction>(f, "dsNovo"));
    substitui(test::controle<QLineEdit>(f, "edtTitulo"), u("Novo mestre"));
    aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE Titulo = 'Novo mestre' AND EmpresaID IS NULL")), 1);
}

// The list shows the titles as a Portuguese reader orders them, accents and
// case aside, on both engines; a click on a row at the lowest level shows it.
TEST_P(FormatoRespostas, TheListOrdersTitlesAsPortugueseReadsThem) {
    direitos(1, 1, 1, 1);
    for (const QString& t : {u("Zeta"), u("escala"), u("Água"), u("Bom")}) formato(t, empresa);
    auto* f = abre();
    auto* g = test::controle<talvane::ui::DBGrid>(f, "DBGrid1");
    QStringList mostrados;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        mostrados << g->model()->index(r, g->columnOfField(u("Titulo"))).data().toString();
    EXPECT_EQ(mostrados, QStringList({u("Água"), u("Bom"), u("escala"), u("Zeta")}));
    EXPECT_TRUE(vaiPara(u("escala")));
}

INSTANTIATE_TEST_SUITE_P(Engines, FormatoRespostas, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
