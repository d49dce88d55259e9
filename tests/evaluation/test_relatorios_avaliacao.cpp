// The evaluation printouts read from their recorded pages: the answers chart
// report, the blank questionnaire, the text answers report and the probation
// form, through their windows and the evaluation window's commands.

#include "campanha_respondida.h"
#include "controle.h"
#include "imagens.h"
#include "core/data/clientdataset.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "evaluation/relatorios/ufrmDesempenhoColaborador.h"
#include "evaluation/relatorios/ufrmImprimirQuestionario.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostas.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico.h"
#include "evaluation/relatorios/ufrmRespostaTexto.h"
#include "teclado.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::test;
namespace ev = talvane::evaluation;

namespace {

class RelatoriosAvaliacao : public CampanhaRespondida {
protected:
    void SetUp() override {
        // The base fixture goes first, because the rights and the campaign are set up on top of
        // what it prepares.
        CampanhaRespondida::SetUp();
        direitos(4);
        montaCampanha();
    }
    // A preview is recorded as a dialog without text, which tells it from messages and from
    // dialogs that carry one. The count covers everything since the recorder was last cleared.
    int previas() const {
        int n = 0;
        for (const auto& m : msgs.recorded)
            if (m.kind == u("dialog") && m.text.isEmpty()) ++n;
        return n;
    }
    // Index of the first text of `texto` in the list from `de`, -1 when absent.
    static int posicao(const QStringList& textos, const QString& texto, int de = 0) {
        // Compares whole texts, spaces included, so a longer text that merely contains the one
        // sought does not match. Passing the last index found plus one as `de` makes a chain of
        // searches prove the order of printing.
        for (int i = de; i < textos.size(); ++i)
            if (textos[i] == texto) return i;
        return -1;
    }
    static QStringList todos(const report::Document& d) {
        QStringList l;
        // Pages are joined in order, so an index found on one page can be compared with one found
        // on the next. A document without pages gives an empty list.
        for (int i = 0; i < d.pageCount(); ++i) l << d.pageTexts(i);
        return l;
    }
    static QString pdfTexto(const report::Document& d, const QString& guardarComo) {
        // The folder goes away with this object at the end of the function, so the PDF is copied
        // out under `guardarComo` before that.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u("relatorio.pdf"));
        QString erro;
        // The error text takes the place of the PDF's text: the caller's search then fails and
        // prints the reason in its message.
        if (!report::writePdf(d, pdf, &erro)) return erro;
        guardaArquivo(pdf, guardarComo);
        QProcess p;
        // The "-" sends the extracted text to standard output, where it is read below. The program
        // must be on the path; if it can't be started the result is empty and the caller's search
        // fails.
        p.start(u("pdftotext"), {pdf, u("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_P(RelatoriosAvaliacao, ChartReportOptionsLegendLabelsAndTextAnswers) {
    TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico dlg(dm->sessao, nullptr, avaliacaoID, campanhaID);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u("Selecionar Tipo Gráfico"));
    EXPECT_TRUE(test::controle<QRadioButton>(dlg, "rbPizza")->isChecked());
    EXPECT_TRUE(test::controle<QCheckBox>(dlg, "cbRespostas")->isChecked());
    EXPECT_TRUE(test::controle<QCheckBox>(dlg, "cbAvaliador")->isEnabled());
    // The evaluator goes only with the text answers.
    marca(test::controle<QCheckBox>(dlg, "cbAvaliador"));
    // The box starts checked, so this click clears it. The evaluator box was marked just before,
    // which lets the next two checks show that it is both disabled and cleared.
    QTest::mouseClick(test::controle<QCheckBox>(dlg, "cbRespostas"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<QCheckBox>(dlg, "cbAvaliador")->isEnabled());
    EXPECT_FALSE(test::controle<QCheckBox>(dlg, "cbAvaliador")->isChecked());

    // Without text answers (and without a logo: told once, printed anyway).
    QTest::mouseClick(test::controle<QPushButton>(dlg, "btnGerar"), Qt::LeftButton);
    // The two counts together tell that the missing logo gave a warning but did not stop the
    // preview.
    EXPECT_EQ(avisosLogotipo(), 1);
    EXPECT_EQ(previas(), 1);
    QStringList t = todos(dlg.documento());
    EXPECT_NE(posicao(t, u("Pesquisa de Satisfação")), -1);
    const int q1 = posicao(t, u("1.1 - Como avalia o ambiente?"));
    ASSERT_NE(q1, -1);
    // Legend rows: the option's order less one, then its title.
    EXPECT_EQ(t.mid(q1 + 1, 5), (QStringList{u("Legenda:"), u("0 - Ruim"), u("1 - Regular"), u("2 - Bom"), u("3 - Ótimo")}));
    // The five legend entries fill q1 + 1 to q1 + 5, so the labels start at q1 + 6. Four answers
    // at or above the minimum out of six make 66,67 %, written with a decimal comma.
    EXPECT_EQ(t.mid(q1 + 6, 3), (QStringList{u("Nota Mínima: Bom"), u("Total de Respostas Mínima ou Acima: 4"),
                                             u("Total de Aceitação: 66,67 %")}));
    // The multiple-choice question measures no acceptance: no label texts.
    const int q2 = posicao(t, u("1.2 - Quais espaços usa?"));
    ASSERT_NE(q2, -1);
    // The search starts at q2, so that q2 and q3 bound the entries that belong to question 1.2
    // alone.
    const int q3 = posicao(t, u("1.3 - Como avalia o café?"), q2);
    ASSERT_NE(q3, -1);
    // Only the start of the label is compared, since what follows it depends on the question's
    // minimum option.
    for (int i = q2; i < q3; ++i) EXPECT_FALSE(t[i].startsWith(u("Nota Mínima"))) << t[i].toStdString();
    EXPECT_EQ(posicao(t, u("Respostas Tipo Texto")), -1);
    EXPECT_GE(dlg.documento().pictureCount(0), 1);

    // Text answers, named: an employee's and an external evaluator's, decoded.
    QTest::mouseClick(test::controle<QCheckBox>(dlg, "cbRespostas"), Qt::LeftButton);
    // Must come after the click above: the evaluator box can be marked only while the text answers
    // are on.
    marca(test::controle<QCheckBox>(dlg, "cbAvaliador"));
    marca(test::controle<QRadioButton>(dlg, "rbColuna"));
    QTest::mouseClick(test::controle<QPushButton>(dlg, "btnGerar"), Qt::LeftButton);
    t = todos(dlg.documento());
    const int textos = posicao(t, u("Respostas Tipo Texto"));
    ASSERT_NE(textos, -1);
    // Cut at the section's heading, so a name or an answer printed earlier in the report can't
    // satisfy the checks below.
    const QStringList parte = t.mid(textos);
    EXPECT_NE(posicao(parte, u("Ana:")), -1);
    // The answer must be the entry right after the name. If the name is missing, posicao() gives
    // -1 and the heading at index 0 is compared, which fails without reading outside the list.
    EXPECT_EQ(parte.at(posicao(parte, u("Ana:")) + 1), u("Está ótimo"));
    EXPECT_NE(posicao(parte, u("Eva Externa:")), -1);
    EXPECT_NE(posicao(parte, u("Ambiente agradável")), -1);
    EXPECT_NE(posicao(parte, u("Poderia ter mais luz")), -1);

    // Unnamed: the same answers without the names.
    marca(test::controle<QCheckBox>(dlg, "cbAvaliador"), false);
    poeLogotipo();
    // Drops the warning and the previews of the runs before, so the zero expected below speaks of
    // this run alone.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(dlg, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(avisosLogotipo(), 0);
    t = todos(dlg.documento());
    EXPECT_NE(posicao(t, u("Está ótimo")), -1);
    EXPECT_EQ(posicao(t, u("Ana:")), -1);
    EXPECT_EQ(posicao(t, u("Eva Externa:")), -1);

    // Reads the text back from the written file, which checks the PDF output and the accents in it
    // and not just the recorded pages.
    const QString pdf = pdfTexto(dlg.documento(), u("relatorio-respostas"));
    EXPECT_TRUE(pdf.contains(u("Total de Aceitação: 66,67 %"))) << pdf.toStdString();
}

TEST_P(RelatoriosAvaliacao, ChartReportOfAQuestionWithoutAnswers) {
    // Added after the campaigns were set up, so no answer refers to it. Order 5 in group 1 gives
    // the number "1.5" looked for below.
    const int semResposta = questao(g1, 5, u("Pergunta nova"), u("U"), formatoID, bom);
    Q_UNUSED(semResposta);
    const auto r = TfrmRelatorioAvaliacaoGraficoRespostas::gera(dm->sessao, nullptr, avaliacaoID, vaziaID, 0, false, false);
    ASSERT_TRUE(r.gerado);
    const QStringList t = todos(r.documento);
    // The three labels are expected right behind this entry, so their position alone shows that no
    // legend was printed between them.
    const int q = posicao(t, u("1.5 - Pergunta nova"));
    ASSERT_NE(q, -1);
    // No legend; the label texts are the dash forms, trimmed.
    EXPECT_EQ(t.mid(q + 1, 3), (QStringList{u("Nota Mínima: -"), u("Total de Respostas Mínima ou Acima: -"),
                                            u("Total de Aceitação: -")}));
    // Made twice in one run: the same pages.
    const auto outra = TfrmRelatorioAvaliacaoGraficoRespostas::gera(dm->sessao, nullptr, avaliacaoID, vaziaID, 1, false, false);
    // The second run also passes 1 instead of 0 as its fifth argument. The lists must be equal
    // nonetheless: that choice alters none of the texts, and nothing may pile up from one run to
    // the next.
    EXPECT_EQ(todos(outra.documento), t);
}

TEST_P(RelatoriosAvaliacao, BlankQuestionnairePrintsEachQuestionsOwnOptions) {
    // Another company's format with options that must never show up.
    const int alheio = formato(u("Alheio"), outra);
    opcao(alheio, 1, u("Opção de outra empresa"));
    // Type "D" is what makes the heading read "Avaliação de Desempenho"; the fixture's own
    // evaluation, printed at the end, gets the survey heading.
    const int aval = avaliacao(u("Checklist"), empresa, u("D"));
    const int g = grupo(aval, 1, u("Bloco"));
    // A group without questions, whose heading must be left out of the printout.
    grupo(aval, 2, u("Grupo vazio"));
    questao(g, 1, u("Escolha uma"), u("U"), formatoID, bom);
    questao(g, 2, u("Escreva"), u("S"));
    questao(g, 3, u("Escolha sem formato"), u("U"));
    questao(g, 4, u("Escreva muito"), u("L"));

    const auto impressao = TfrmImprimirQuestionario::gera(dm->sessao, nullptr, aval);
    ASSERT_TRUE(impressao.gerado);
    EXPECT_EQ(avisosLogotipo(), 1);
    const QStringList t = todos(impressao.documento);
    EXPECT_NE(posicao(t, u("Avaliação de Desempenho")), -1);
    EXPECT_NE(posicao(t, u("Checklist")), -1);
    EXPECT_EQ(posicao(t, u("2 - Grupo vazio")), -1);
    const int q1 = posicao(t, u("1.1 - Escolha uma"));
    ASSERT_NE(q1, -1);
    // Each option gives two entries, the brackets to mark and then its title, so four options fill
    // q1 + 1 to q1 + 8 and the next question must be at q1 + 9.
    EXPECT_EQ(t.mid(q1 + 1, 8), (QStringList{u("(   )"), u("Ruim"), u("(   )"), u("Regular"), u("(   )"), u("Bom"), u("(   )"),
                                             u("Ótimo")}));
    // A text question after a choice question, and a choice question without
    // a format, print no options.
    EXPECT_EQ(t.at(q1 + 9), u("1.2 - Escreva"));
    EXPECT_EQ(t.at(q1 + 10), u("1.3 - Escolha sem formato"));
    EXPECT_EQ(t.at(q1 + 11), u("1.4 - Escreva muito"));
    EXPECT_EQ(posicao(t, u("Opção de outra empresa")), -1);

    // A survey is titled as one.
    const auto pesquisa = TfrmImprimirQuestionario::gera(dm->sessao, nullptr, avaliacaoID);
    EXPECT_EQ(todos(pesquisa.documento).contains(u("Pesquisa de Satisfação")), true);
}

// A group alone doesn't make a questionnaire. The run reports the questionnaire as incomplete,
// returns without a document and opens no preview, yet the missing logo is still told once.
TEST_P(RelatoriosAvaliacao, BlankQuestionnaireOfAnEvaluationWithoutQuestions) {
    const int aval = avaliacao(u("Incompleta"), empresa);
    grupo(aval, 1, u("Só o grupo"));
    const auto impressao = TfrmImprimirQuestionario::gera(dm->sessao, nullptr, aval);
    EXPECT_FALSE(impressao.gerado);
    EXPECT_EQ(avisosLogotipo(), 1);
    EXPECT_TRUE(msgs.saw(u("Questionário Incompleto")));
    EXPECT_EQ(previas(), 0);
}

TEST_P(RelatoriosAvaliacao, TextAnswersWindowRefusalsAndReport) {
    // An evaluation whose campaign was never started lists no campaign.
    const int nunca = avaliacao(u("AAA Nunca iniciada"), empresa, u("S"));
    campanha(nunca, u("Parada"));
    TfrmRespostaTexto w(dm->sessao, nullptr);
    w.show();
    // The name starts with "AAA" so that this evaluation heads the list and is the one chosen on
    // opening. The checks that follow depend on it, hence the stop here if it isn't.
    ASSERT_EQ(test::controle<QComboBox>(w, "cbAvaliacao")->currentText(), u("AAA Nunca iniciada"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsCampanha")->recordCount(), 0);
    talvane::test::clicaBotao(test::controle<QPushButton>(w, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos uma Campanha.")));

    talvane::test::escolheNaLista(test::controle<QComboBox>(w, "cbAvaliacao"), u("Clima 2026"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsCampanha")->recordCount(), 2);
    // Groups and questions with text answers only.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGrupo")->recordCount(), 2);
    // One row because the question list follows the current group, not because the evaluation has
    // a single text question.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsQuestao")->recordCount(), 1); // qS of "Ambiente"
    // Clicks the centre of the first column's cell, as a user would. The click makes the row
    // current and also marks it, and both effects are checked for the campaign below.
    auto clica = [](ui::DBGrid* g, int linha) {
        const QModelIndex i = g->model()->index(linha, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    };
    clica(test::controle<talvane::ui::DBGrid>(w, "grdCampanha"), 1); // the older campaign: "Primeiro semestre"
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsCampanha")->fieldByName(u("Titulo")).asString(),
              u("Primeiro semestre"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsCampanha")->fieldByName(u("Selecionado")).asBoolean());
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(w, "btnGerar"));
    // Compares the whole list of messages: with the campaign now marked, the refusal must name the
    // group and nothing else.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos um Grupo de Questões.")});
    // Questions of every listed group, but no group.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnTodosQuestao"), Qt::LeftButton);
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(w, "btnGerar"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos um Grupo de Questões.")});
    // Two questions are chosen though the list shows just those of the current group, so the
    // button reaches the questions of the other group as well.
    EXPECT_EQ(w.escolha().questoes.size(), 2);

    // Only group 2 marked: the marked question of group 1 is not printed.
    clica(test::controle<talvane::ui::DBGrid>(w, "grdGrupo"), 1);
    msgs.clear();
    talvane::test::clicaBotao(test::controle<QPushButton>(w, "btnGerar"));
    ASSERT_GT(w.documento().pageCount(), 0);
    QStringList t = todos(w.documento());
    EXPECT_NE(posicao(t, u("Clima 2026")), -1);
    // The start date is compared with the day of the run, in the day/month/year form the report
    // prints.
    EXPECT_NE(posicao(t, u("Campanha: Primeiro semestre   (Início: ") + QDate::currentDate().toString(u("dd/MM/yyyy")) + u(")")), -1)
        << t.join(u(" | ")).toStdString();
    // This question is still marked from the button above; it stays out because its group is not.
    EXPECT_EQ(posicao(t, u("1.4 - Uma sugestão")), -1);
    const int l = posicao(t, u("2.1 - Comentário livre"));
    ASSERT_NE(l, -1);
    // Names and answers alternate, each name directly over its own answer, in this order of
    // evaluators.
    EXPECT_EQ(t.mid(l + 1, 4), (QStringList{u("Davi:"), u("Poderia ter mais luz"), u("Eva Externa:"), u("Ambiente agradável")}));

    // Both groups, without names: "&aacute;" prints as "á".
    QTest::mouseClick(test::controle<QPushButton>(w, "btnTodosGrupo"), Qt::LeftButton);
    marca(test::controle<QRadioButton>(w, "rbNaoMostrar"));
    talvane::test::clicaBotao(test::controle<QPushButton>(w, "btnGerar"));
    ASSERT_GT(w.documento().pageCount(), 0);
    t = todos(w.documento());
    const int s = posicao(t, u("1.4 - Uma sugestão"));
    ASSERT_NE(s, -1);
    // With names hidden the answer comes right after its question, so no empty name line is left
    // in between.
    EXPECT_EQ(t.at(s + 1), u("Está ótimo"));
    EXPECT_EQ(posicao(t, u("Davi:")), -1);
    EXPECT_NE(posicao(t, u("Poderia ter mais luz")), -1);
}

// Unlike the other reports here, this form needs the logo: without one it warns, opens no preview
// and returns without a document. The second half sets the logo and reads the form through.
TEST_P(RelatoriosAvaliacao, ProbationFormWithoutLogoPrintsNothing) {
    const auto sem = TfrmDesempenhoColaborador::gera(dm->sessao, nullptr);
    EXPECT_FALSE(sem.gerado);
    EXPECT_EQ(avisosLogotipo(), 1);
    EXPECT_EQ(previas(), 0);

    poeLogotipo();
    msgs.clear();
    const auto form = TfrmDesempenhoColaborador::gera(dm->sessao, nullptr);
    ASSERT_TRUE(form.gerado);
    EXPECT_EQ(avisosLogotipo(), 0);
    EXPECT_EQ(previas(), 1);
    const QStringList t = todos(form.documento);
    // The texts of the form in their order.
    const QStringList ordem{u("Término e Avaliação de Experiência por"), u("Reaproveitamento  Interno"), u(" Para:"), u(" Setor:"),
                            u(" Funcionário:"), u(" Registro:"),
                            u(" 1. Término do Contrato de Experiência por Reaproveitamento Interno:"),
                            u(" tomadas as devidas providências."),
                            u(" 2. Descreva as atividades nas as quais o funcionário tem sido treinado:"), u(" 3. Avaliação:"),
                            u("Avalie o funcionário em relação aos itens abaixo:"), u("Itens"), u("Ruim"), u("Regular"), u("Bom"),
                            u("Ótimo"), u(" 4. Efetivação:"), u(" O funcionário deverá ser efetivado na nova função?"), u("(    )Sim"),
                            u("(    )Não"), u(" Observações:"), u(" 5. Ciência do Funcionário:"),
                            u(" Tomei conhecimento desta avaliação e discuti o seu conteúdo."),
                            u(" Minha assinatura significa que fui informado do"), u(" _______________________________________ "),
                            u(" meu desempenho."), u("Funcionário"), u(" ___/___/_____ "), u(" ___/___/_____ "), u(" ___/___/_____ "),
                            u("Chefia Imediata"), u("Chefia/Gerência"), u("Administração de Pessoal")};
    // Each search starts after the last hit. The date line " ___/___/_____ " stands three times in
    // the list and so must be printed three times, as one entry can't serve twice.
    int de = 0;
    for (const QString& texto : ordem) {
        const int p = posicao(t, texto, de);
        ASSERT_NE(p, -1) << texto.toStdString();
        de = p + 1;
    }
    // The seven items in order, each name followed by its description.
    de = 0;
    // The search starts again from the top because the items are printed in the middle of the
    // form, before texts the loop above has already passed.
    for (const auto& [item, descricao] : ev::itensDesempenhoColaborador()) {
        const int p = posicao(t, u(" ") + item, de);
        ASSERT_NE(p, -1) << item.toStdString();
        // The description may be broken over several lines, so the entry after the name need only
        // be a part of it. It is trimmed because the form prints texts with leading spaces.
        EXPECT_TRUE(descricao.contains(t.at(p + 1).trimmed())) << t.at(p + 1).toStdString();
        de = p + 1;
    }
    const QString pdf = pdfTexto(form.documento, u("relatorio-experiencia"));
    EXPECT_TRUE(pdf.contains(u("Capacidade para aprender:"))) << pdf.toStdString();
    // Its headings print bold: no bold text is set in a family without a bold face.
    int negritos = 0;
    for (int pg = 0; pg < form.documento.pageCount(); ++pg)
        for (const report::PageItem& it : form.documento.page(pg).items) {
            // Items that are not text, or have no font of their own, are skipped; the font number
            // is used as an index into the document's font list just below.
            if (it.kind != report::PageItem::Kind::Text || it.font < 0) continue;
            const report::FontSpec& f = form.documento.fonts()[size_t(it.font)];
            if (!f.bold) continue;
            ++negritos;
            // The face the text is drawn with, not the weight asked of it.
            const QRawFont face = QRawFont::fromFont(report::toQFont(f));
            // When a family has no bold face the system picks the nearest one it has, and the
            // request would still say bold. Both the face's style name and the weight of the
            // matched font are therefore checked.
            EXPECT_FALSE(face.styleName().contains(u("Light"))) << it.text.toStdString() << " " << f.family.toStdString();
            EXPECT_GE(QFontInfo(report::toQFont(f)).weight(), int(QFont::DemiBold)) << it.text.toStdString();
        }
    // Guards the loop above, which would pass without checking anything if no text were bold. The
    // bound asks for more bold texts than the form has items.
    EXPECT_GT(negritos, 7);
}

TEST_P(RelatoriosAvaliacao, ProbationFormCommandIsBuilt) {
    const ui::Comando* cmd = ui::RegistroJanelas::instance().comando(u("actDesempenhoColaborador"));
    // Both checks stop the test, since the command and its creating function are used right after.
    ASSERT_NE(cmd, nullptr);
    ASSERT_TRUE(bool(cmd->cria));
    poeLogotipo();
    // The command makes no window to hand back; it prints at once, so a null result goes together
    // with one preview. The logo is set first because the form is not printed without it.
    EXPECT_EQ(cmd->cria(nullptr, dm->sessao), nullptr);
    EXPECT_EQ(previas(), 1);
}

TEST_P(RelatoriosAvaliacao, EvaluationWindowCommandsOpenThem) {
    const int parada = campanha(avaliacaoID, u("Não iniciada"));
    TfrmAvaliacaoDesempenho janela(dm->sessao, nullptr);
    janela.show();
    // The campaign `id` chosen by a click on its row.
    const auto escolheCampanha = [&janela](int id) {
        // The row is looked up by the campaign's ID, so the test doesn't depend on how the grid
        // sorts. Values are read by row number, which leaves choosing the campaign to the click.
        auto& c = *test::controle<talvane::data::ClientDataSet>(janela, "cdsCampanha");
        const int f = c.fieldByName(u("AvaliacaoCampanhaID")).index();
        int linha = 0;
        while (linha < c.recordCount() && c.valueAt(linha, f).toInt() != id) ++linha;
        // An ASSERT inside a lambda leaves the lambda only, and needs it to return nothing. The
        // one after the click confirms that the window took the campaign meant.
        ASSERT_LT(linha, c.recordCount());
        talvane::test::clicaCelula(
            test::controle<talvane::ui::DBGrid>(janela, "grdCampanha"),
            test::controle<talvane::ui::DBGrid>(janela, "grdCampanha")
                ->model()
                ->index(linha, test::controle<talvane::ui::DBGrid>(janela, "grdCampanha")->columnOfField(u("Titulo"))));
        ASSERT_EQ(janela.campanhaAtual(), id);
    };
    // The list is filtered to started evaluations before a row is clicked, as changing the filter
    // changes the rows.
    marca(test::controle<QRadioButton>(janela, "rbIniciado"));
    ASSERT_TRUE(
        talvane::test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(janela, "grdAvaliacao"), u("Clima 2026")));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsAvaliacao")->fieldByName(u("Titulo")).asString(),
              u("Clima 2026"));
    // The outer tab is opened before the inner one, so that the campaign grid is on screen when
    // its cells are clicked.
    clicaAba(test::controle<QTabWidget>(janela, "pgcPrincipal"), test::controle<QWidget>(janela, "tsDetalhes"));
    clicaAba(test::controle<QTabWidget>(janela, "pgcDetalhes"), test::controle<QWidget>(janela, "tsCampanhas"));
    // Follow-up and answers report only for a started campaign.
    escolheCampanha(parada);
    EXPECT_FALSE(test::controle<QAction>(janela, "actAcompanhamento")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(janela, "actRelatorioResp")->isEnabled());
    escolheCampanha(campanhaID);
    EXPECT_TRUE(test::controle<QAction>(janela, "actAcompanhamento")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(janela, "actRelatorioResp")->isEnabled());

    QString tipo;
    // The recorder calls the function kept under a dialog's name when that dialog opens. It reads
    // what the test needs while the dialog exists, then answers Rejected so that the command
    // returns. The cast relies on that name belonging to this class.
    msgs.dialogs[u("frmAvaliacaoDetalhe")] = [&](QDialog* d) {
        tipo = test::controle<QLabel>(static_cast<TfrmAvaliacaoDetalhe*>(d), "lblTipo")->text();
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(&janela, test::controle<QAction>(janela, "actAcompanhamento"));
    EXPECT_EQ(tipo, u("     Tipo de Avaliação: Satisfação"));

    bool dialogo = false;
    msgs.dialogs[u("frmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico")] = [&](QDialog*) {
        dialogo = true;
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(&janela, test::controle<QAction>(janela, "actRelatorioResp"));
    EXPECT_TRUE(dialogo);

    // Starts at -1, a value no record count has, so the check for zero or more below proves that
    // the window opened with its campaign list in place.
    int campanhas = -1;
    msgs.dialogs[u("frmRespostaTexto")] = [&](QDialog* d) {
        campanhas =
            test::controle<talvane::data::ClientDataSet>(static_cast<TfrmRespostaTexto*>(d), "cdsCampanha")->recordCount();
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(&janela, test::controle<QAction>(janela, "actRespostaTexto"));
    EXPECT_GE(campanhas, 0);

    ASSERT_TRUE(test::controle<QAction>(janela, "actImprimir")->isEnabled());
    talvane::test::aperta(&janela, test::controle<QAction>(janela, "actImprimir"));
    // The recorder is not cleared in this test, so the count of one also shows that none of the
    // three dialogs opened before was taken for a preview.
    EXPECT_EQ(previas(), 1);
}

// Each test above runs once per engine returned by testEngines(), with the engine in its name, so
// a failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosAvaliacao, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
