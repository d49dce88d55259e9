// The questionnaire and campaign rules on both engines: answer types, format
// locks, renumbering, the export of a master model, deleting an evaluation,
// starting and duplicating campaigns, the logins of the web site and the
// whole contract with the site and its mailer.

#include "avaliacao_fixture.h"
#include "core/edicao.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/campanhas/campanha.h"

#include <QSet>
#include <QUrlQuery>

using namespace talvane;
using namespace talvane::test;
namespace ev = talvane::evaluation;

namespace {

// One table row per answer type drives every check, so a new type needs a row here with all seven
// expectations. Nothing here opens a database: the functions take and return plain values, which
// is why this is a TEST and not a TEST_P.
TEST(RegrasQuestao, AnswerTypesDecideFormatAcceptanceAndMinimum) {
    struct Caso {
        const char* tipo;
        bool usaFormato, aceitacaoHabilitada, aceitacaoAoMudar;
        bool minimoSemAceitacao, minimoComAceitacao;
        bool guardaFormato, guardaMinimoComAceitacao;
    };
    // The values fill the struct by position, so the order of the fields above must not change
    // alone. Row M shows why the screen and the save are tested apart: with acceptance passed as
    // true its minimum is enabled, yet the save stores none.
    const Caso casos[] = {
        {"U", true, true, true, true, true, true, true},
        {"M", true, false, false, false, true, true, false},
        {"S", false, false, false, false, false, false, false},
        {"L", false, false, false, false, false, false, false},
    };
    for (const Caso& k : casos) {
        // The same expectations run for each row, so the trace adds the answer type to a failure
        // message that would otherwise give only the line.
        SCOPED_TRACE(k.tipo);
        const QString t = QLatin1String(k.tipo);
        const ev::RegraTipoResposta r = ev::regraTipoResposta(t);
        EXPECT_EQ(r.usaFormato, k.usaFormato);
        EXPECT_EQ(r.aceitacaoHabilitada, k.aceitacaoHabilitada);
        EXPECT_EQ(r.aceitacaoAoMudar, k.aceitacaoAoMudar);
        // For U the minimum is enabled even without acceptance, although the save further down
        // then stores NULL for it.
        EXPECT_EQ(ev::minimoHabilitado(t, false), k.minimoSemAceitacao);
        EXPECT_EQ(ev::minimoHabilitado(t, true), k.minimoComAceitacao);
        // What a save stores from a format 7 and a minimum 70 with acceptance ticked.
        const ev::ValoresQuestao v = ev::valoresQuestao(t, 7, 70, true);
        // An unused value must come back as a null QVariant, not as 0, because it ends up in a
        // column that refers to another table's row.
        EXPECT_EQ(!v.formatoRespostaID.isNull(), k.guardaFormato);
        EXPECT_EQ(!v.formatoRespostaRespostaID.isNull(), k.guardaMinimoComAceitacao);
        // Acceptance is passed as ticked for all four types, but it survives only for U, the one
        // type that enables it; for M, S and L the tick is dropped.
        EXPECT_EQ(v.calcularAceitacao, k.aceitacaoHabilitada);
        // Without acceptance no type keeps a minimum.
        EXPECT_TRUE(ev::valoresQuestao(t, 7, 70, false).formatoRespostaRespostaID.isNull());
    }
}

TEST(RegrasCampanha, QuestionTextsOfTypeChangeAndStart) {
    // The singular text is compared whole, which pins wording, quotes and line breaks. With a
    // count of 1 the verb, noun and participle are all singular.
    EXPECT_EQ(ev::textoMudancaTipo(1),
              u("O Sistema identificou que existe 1 colaborador cadastrado para ser avaliado.\n"
                "Caso a avaliação seja do tipo \"Pesquisa de Satisfação\" não é possível haver pessoas p/ serem avaliadas.\n\n"
                "Nesse caso o colaborador atualmente cadastrado como avaliado será excluido.\n\n"
                "Tem certeza que deseja alterar o tipo para \"Pesquisa de Satisfação\"?"));
    // For 3 only the two sentences that change with the number are checked; the rest is covered by
    // the full comparison above.
    EXPECT_TRUE(ev::textoMudancaTipo(3).startsWith(
        u("O Sistema identificou que existem 3 colaboradores cadastrados para serem avaliados.\n")));
    EXPECT_TRUE(ev::textoMudancaTipo(3).contains(
        u("Nesse caso os colaboradores atualmente cadastrados como avaliados serão excluidos.")));
    // Only the beginning and the end are pinned, so the middle of this message can be reworded
    // without touching the test.
    EXPECT_TRUE(ev::textoConfirmaInicio().startsWith(u("Tem certeza que deseja iniciar a campanha?\n\n")));
    EXPECT_TRUE(ev::textoConfirmaInicio().endsWith(u("Tem realmente certeza que irá iniciar?")));
}

TEST(RegrasCampanha, SitePagesAreBuiltFromTheBaseWithEncodedValues) {
    const QString base = u("https://questionario.exemplo/");
    // The sample values hold the characters that break a query string: a bare & would end the
    // login parameter, and a bare + is read as a space by a PHP page.
    const QUrl login = ev::urlLogin(base, u("ab&C1"), u("x y+z"));
    // The encoded form is compared as text on purpose. QUrlQuery leaves a plus sign as it is, so
    // the round trip below would pass even if the + had been sent unencoded.
    EXPECT_EQ(login.toString(QUrl::FullyEncoded), u("https://questionario.exemplo/login.php?login=ab%26C1&senha=x%20y%2Bz"));
    const QUrlQuery q(login);
    EXPECT_EQ(q.queryItemValue(u("login"), QUrl::FullyDecoded), u("ab&C1"));
    EXPECT_EQ(q.queryItemValue(u("senha"), QUrl::FullyDecoded), u("x y+z"));
    // The base already ends in a slash and the page name is appended without doubling it.
    EXPECT_EQ(ev::urlVisualiza(base, u("AbC9")).toString(), u("https://questionario.exemplo/visualizaquestionario.php?id=AbC9"));
    EXPECT_EQ(ev::urlUserx(base).toString(), u("https://questionario.exemplo/assinaturas/userx.png"));
}

// Gives the fixture a suite name of its own. Each TEST_P below runs once per engine, with the
// engines supplied by the INSTANTIATE_TEST_SUITE_P at the end.
class Regras : public AvaliacaoTest {};

// Group 2 goes first, which moves Carreira from 3 to 2; then its first question goes, which moves
// Q32 from 1 to 2.1 and Q33 to 2.2. Both kinds of renumbering are thus visible in one tree.
TEST_P(Regras, RemovingGroupsAndQuestionsRenumbersWhatIsLeft) {
    const int a = avaliacao(u("Clima"), empresa);
    const int g1 = grupo(a, 1, u("Liderança"));
    const int g2 = grupo(a, 2, u("Ambiente"));
    const int g3 = grupo(a, 3, u("Carreira"));
    questao(g2, 1, u("Q21"), u("S"));
    const int q31 = questao(g3, 1, u("Q31"), u("S"));
    questao(g3, 2, u("Q32"), u("S"));
    questao(g3, 3, u("Q33"), u("S"));
    // No refusal is expected here, so the callback turns any into a test failure that carries the
    // refusal's own text.
    const ev::AoRecusar semRecusa = [](const data::Recusa& r) { ADD_FAILURE() << r.texto.toStdString(); };

    ev::removeGrupo(c(), g2, semRecusa);
    ev::removeQuestao(c(), q31, semRecusa);
    QStringList linhas;
    for (const ev::LinhaArvore& l : ev::arvorePerguntas(c(), a)) linhas << l.texto;
    // The leading blanks are part of the expected text, since they make the indentation of the
    // tree; questions carry the group number in front of their own.
    EXPECT_EQ(linhas, (QStringList{u("   1 - Liderança"), u("   2 - Carreira"), u("         2.1 - Q32"), u("         2.2 - Q33")}));
    // The question of the removed group must go with it; the tree alone would not show a row left
    // without its group.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestao WHERE Questao = 'Q21'")), 0);
    // A group placed before the removed one keeps its number.
    EXPECT_EQ(conta(u("SELECT Ordem FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :G"), {{u("G"), g1}}), 1);
}

// The group and question editors' saves: a new one goes after the others of
// its own evaluation or group, an edit keeps the place; the HTML form follows
// the text; an edited question never keeps a justification.
TEST_P(Regras, SavingGroupsAndQuestionsPlacesNewOnesLast) {
    // Evaluation b gets two groups against one in a. If the new group's place were taken from the
    // whole table it would be 3; counted within a it is 2.
    const int a = avaliacao(u("Clima"), empresa);
    const int b = avaliacao(u("Outra"), empresa);
    grupo(a, 1, u("Liderança"));
    grupo(b, 1, u("B1"));
    grupo(b, 2, u("B2"));
    const QString titulo = u("Ação & <Equipe>");
    // An id of 0 asks for an insert, and the new row's id is returned. The title holds accents, &
    // and angle brackets so that the encoded column differs visibly from the typed text.
    const int g = ev::gravaGrupo(c(), a, 0, titulo);
    // A column name cannot be a bound parameter, so it is put into the statement by arg; the id is
    // still bound.
    auto colunaGrupo = [&](const char* col) {
        return c().scalar(u("SELECT %1 FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :G").arg(QLatin1String(col)),
                          {{u("G"), g}});
    };
    EXPECT_EQ(colunaGrupo("Ordem").toInt(), 2);
    EXPECT_EQ(colunaGrupo("TituloPHP").toString(), CodificaHTML(titulo));
    // With an existing id the same call is an update and returns that id again.
    EXPECT_EQ(ev::gravaGrupo(c(), a, g, u("Renomeado")), g);
    EXPECT_EQ(colunaGrupo("Titulo").toString(), u("Renomeado"));
    EXPECT_EQ(colunaGrupo("Ordem").toInt(), 2);
    // Two groups in a, the original and the new one: the rename has not inserted a third.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A"), {{u("A"), a}}), 2);

    const int f = formato(u("Escala"), empresa);
    const int minimo = opcao(f, 1, u("Ruim"));
    // A question in another group, so that the place 1 expected for q1 proves that counting is
    // done inside the group.
    questao(grupo(b, 3, u("B3")), 1, u("Alheia"));
    // The inner braces hold format, minimum option and acceptance; the last flag is read back
    // below as Obrigatorio. The minimum is the id of an option, not a score.
    const int q1 = ev::gravaQuestao(c(), g, 0, {u("Q & 1"), u("U"), {f, minimo, true}, true});
    const int q2 = ev::gravaQuestao(c(), g, 0, {u("Q2"), u("S"), {QVariant(), QVariant(), false}, false});
    auto colunaQuestao = [&](int q, const char* col) {
        return c().scalar(u("SELECT %1 FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q").arg(QLatin1String(col)), {{u("Q"), q}});
    };
    EXPECT_EQ(colunaQuestao(q1, "Ordem").toInt(), 1);
    EXPECT_EQ(colunaQuestao(q2, "Ordem").toInt(), 2);
    EXPECT_EQ(colunaQuestao(q1, "QuestaoPHP").toString(), CodificaHTML(u("Q & 1")));
    EXPECT_EQ(colunaQuestao(q1, "FormatoRespostaRespostaID").toInt(), minimo);
    EXPECT_TRUE(colunaQuestao(q1, "Obrigatorio").toBool());
    EXPECT_TRUE(colunaQuestao(q2, "FormatoRespostaID").isNull());

    // The flag is set straight in the table, so that the edit that follows has something to clear.
    c().execute(u("UPDATE AvaliacaoQuestao SET PermitirJustificativa = TRUE WHERE AvaliacaoQuestaoID = :Q"), {{u("Q"), q1}});
    // The edit turns a choice question into an open one. Its format and minimum must become NULL,
    // or the row would still point at options the new type does not use.
    EXPECT_EQ(ev::gravaQuestao(c(), g, q1, {u("Q1 aberta"), u("L"), {QVariant(), QVariant(), false}, false}), q1);
    EXPECT_EQ(colunaQuestao(q1, "Ordem").toInt(), 1);
    EXPECT_EQ(colunaQuestao(q1, "TipoResposta").toString(), u("L"));
    EXPECT_TRUE(colunaQuestao(q1, "FormatoRespostaID").isNull());
    EXPECT_TRUE(colunaQuestao(q1, "FormatoRespostaRespostaID").isNull());
    EXPECT_FALSE(colunaQuestao(q1, "Obrigatorio").toBool());
    EXPECT_FALSE(colunaQuestao(q1, "PermitirJustificativa").toBool());
}

// Builds the shortest path to an answered evaluation: one question, one evaluator, a started
// campaign, a login and a reply through the simulated site. Each operation that would change what
// was answered must then refuse.
TEST_P(Regras, AnsweredEvaluationIsFrozenAndCannotBeDeleted) {
    const int f = formato(u("Escala"), empresa);
    const int o1 = opcao(f, 1, u("Ruim"));
    opcao(f, 2, u("Bom"));
    const int a = avaliacao(u("Clima"), empresa, u("S"));
    const int g = grupo(a, 1, u("Geral"));
    const int q = questao(g, 1, u("Como está?"), u("U"), f, o1);
    const int ca = campanha(a, u("2026"));
    const int r = avaliador(a, ca, pessoa(u("Ana")));
    // The start has to come before the logins, because generating them for a campaign that has not
    // started is refused.
    ev::iniciaCampanha(c(), a, ca);
    ev::gerarLoginsAvaliador(c(), r, {});
    SiteSimulado site(c());
    // There is a single evaluator in a survey, hence a single login, and MIN simply fetches its
    // id. An answer lists the question, the chosen options and the free text.
    site.responde(conta(u("SELECT MIN(AvaliacaoAvaliadoresLoginID) FROM AvaliacaoAvaliadoresLogin")), {{q, {o1}, {}}});

    QStringList recusas;
    // A refusal has two parts: the callback receives the text, then data::Abort is thrown to stop
    // the caller. This one only collects the texts, so both parts can be checked.
    const ev::AoRecusar anota = [&](const data::Recusa& x) { recusas << x.texto; };
    EXPECT_FALSE(ev::podeMecherPergunta(c(), a));
    EXPECT_THROW(ev::removeGrupo(c(), g, anota), data::Abort);
    EXPECT_THROW(ev::removeQuestao(c(), q, anota), data::Abort);
    EXPECT_THROW(ev::excluiAvaliacao(c(), a, anota), data::Abort);
    // The lock reaches the format as well, since its options are what the stored answers point at.
    EXPECT_THROW(ev::validaOpcoesLivres(c(), f, anota), data::Abort);
    EXPECT_THROW(ev::validaExclusaoFormato(c(), f, nulo(), anota), data::Abort);
    // Comparing the whole list proves that each of the five calls refused exactly once, in this
    // order and with its own message.
    EXPECT_EQ(recusas, (QStringList{u("Impossível excluir grupo de perguntas, pois essa avaliação já possui respostas."),
                                    u("Impossível excluir pergunta, pois essa avaliação já possui respostas."),
                                    u("Impossível excluir a avaliação de desempenho, pois ela já possui respostas."),
                                    u("ATENÇÃO: Respostas Travadas | Motivo: Já foram utilizadas em uma avaliação respondida"),
                                    u("Impossível excluir formato de resposta, pois já está sendo utilizado por alguma "
                                      "avaliação já respondida.")}));
    // The format has two options, but only o1 was chosen, and it is also the question's minimum;
    // the other one appears in neither place.
    EXPECT_EQ(ev::opcoesUsadas(c(), f), 1);
    // The refused calls must have left both the evaluation and its answer in place.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Avaliacao")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestaoResposta")), 1);
}

TEST_P(Regras, AnEvaluationWithoutAnswersGoesWithEverythingUnderIt) {
    const int a = avaliacao(u("Clima"), empresa);
    const int g = grupo(a, 1, u("Geral"));
    questao(g, 1, u("Q"), u("S"));
    // The last argument makes the campaign count as started, so logins can be generated below
    // without calling iniciaCampanha.
    const int ca = campanha(a, u("2026"), true);
    const int p = pessoa(u("Ana"));
    avaliado(a, ca, p);
    const int r = avaliador(a, ca, p);
    ev::gerarLoginsAvaliador(c(), r, {});
    // Ana is both evaluator and evaluated, which gives one login. The test stops here if there is
    // none, because the zero counts after the deletion would then prove nothing about that table.
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin")), 1);
    const int outraAvaliacao = avaliacao(u("Outra"), empresa);

    ev::excluiAvaliacao(c(), a, {});
    // The tables are counted without a filter. That works because the other evaluation was created
    // bare, so whatever remains here belonged to the deleted one.
    for (const char* t : {"AvaliacaoQuestaoTitulo", "AvaliacaoQuestao", "AvaliacaoCampanha", "AvaliacaoAvaliados",
                          "AvaliacaoAvaliadores", "AvaliacaoAvaliadoresLogin"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + QLatin1String(t)), 0) << t;
    // The row that is left must be the other evaluation, so the deletion was limited to the given
    // id.
    EXPECT_EQ(conta(u("SELECT AvaliacaoID FROM Avaliacao")), outraAvaliacao);
}

TEST_P(Regras, ExportCopiesTheModelOnceAndReusesCopiedFormats) {
    // A format or evaluation without a company belongs to the master models; nulo() in place of
    // the company is what makes these rows exportable.
    const int fm = formato(u("Concordância"), nulo());
    const int m1 = opcao(fm, 1, u("Discordo"));
    const int m2 = opcao(fm, 2, u("Concordo"));
    const int modelo = avaliacao(u("Modelo Clima"), nulo(), u("S"));
    const int gm = grupo(modelo, 1, u("Gestão"));
    // The minimum is the second option, so a copy that took the first option, or kept the master's
    // id, would be caught below.
    questao(gm, 1, u("Meu gestor me ouve"), u("U"), fm, m2);
    questao(gm, 2, u("Comentários"), u("L"));
    const int modelo2 = avaliacao(u("Modelo Desempenho"), nulo());
    questao(grupo(modelo2, 1, u("Entrega")), 1, u("Cumpre prazos"), u("U"), fm, m1);
    c().execute(u("UPDATE Empresa SET TipoPesquisaSalario = 'N'"));

    // The starting point for both models is the two companies of the fixture; without it the
    // shorter list after the export would say nothing.
    ASSERT_EQ(ev::empresasParaExportar(c(), modelo).size(), 2u);
    const int copia = ev::exportaAvaliacao(c(), modelo, empresa);
    // The company leaves the list of this model only.
    const auto restantes = ev::empresasParaExportar(c(), modelo);
    // Must stop the test on a wrong size, because the next line indexes the first element.
    ASSERT_EQ(restantes.size(), 1u);
    EXPECT_EQ(restantes[0].EmpresaID, outra);
    // The second model shares the format with the first, yet its list is still complete: exporting
    // one model does not mark the other as exported.
    EXPECT_EQ(ev::empresasParaExportar(c(), modelo2).size(), 2u);

    const int fc = int(conta(u("SELECT FormatoRespostaID FROM FormatoResposta WHERE EmpresaID = :E"), {{u("E"), empresa}}));
    // The copy keeps the id of its master in the Pai column, and the same link is checked for the
    // evaluation and for the option.
    EXPECT_EQ(conta(u("SELECT FormatoRespostaIDPai FROM FormatoResposta WHERE FormatoRespostaID = :F"), {{u("F"), fc}}), fm);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE FormatoRespostaID = :F"), {{u("F"), fc}}), 2);
    EXPECT_EQ(conta(u("SELECT AvaliacaoIDPai FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), copia}}), modelo);
    EXPECT_EQ(conta(u("SELECT EmpresaID FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), copia}}), empresa);
    // The choice question points at the company's copies of format and minimum option.
    data::SqlQuery q(&c(), u("SELECT q.FormatoRespostaID, o.FormatoRespostaRespostaIDPai, q.QuestaoPHP, t.TituloPHP "
                             "FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                             "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                             "JOIN FormatoRespostaResposta o ON o.FormatoRespostaRespostaID = q.FormatoRespostaRespostaID "
                             "WHERE t.AvaliacaoID = :A"));
    q.bind(u("A"), copia).open();
    // The inner join on the minimum option drops the open question, which has none. That is why
    // one row is right here, while the count further down finds both copied questions.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toInt(), fc);
    // The joined option is a copy whose parent is m2, so the question was moved to the company's
    // own option and not left on the master's.
    EXPECT_EQ(q.value(1).toInt(), m2);
    EXPECT_EQ(q.value(2).toString(), CodificaHTML(u("Meu gestor me ouve")));
    EXPECT_EQ(q.value(3).toString(), CodificaHTML(u("Gestão")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                      "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID WHERE t.AvaliacaoID = :A"),
                    {{u("A"), copia}}),
              2);

    // A second model with the same master format reuses the copy and its options.
    const int copia2 = ev::exportaAvaliacao(c(), modelo2, empresa);
    // Still one format and two options for the company after two exports.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoResposta WHERE EmpresaID = :E"), {{u("E"), empresa}}), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM FormatoRespostaResposta WHERE FormatoRespostaID = :F"), {{u("F"), fc}}), 2);
    // The question of the second copy points at the format created by the first export.
    EXPECT_EQ(conta(u("SELECT q.FormatoRespostaID FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                      "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID WHERE t.AvaliacaoID = :A"),
                    {{u("A"), copia2}}),
              fc);
}

// The failure is provoked late, once format, options, evaluation and group have been written, so
// that the test shows all of them being undone together.
TEST_P(Regras, AFailedExportLeavesNothingAndTheCompanyCanTryAgain) {
    const int fm = formato(u("Escala"), nulo());
    opcao(fm, 1, u("Um"));
    const int modelo = avaliacao(u("Modelo"), nulo());
    questao(grupo(modelo, 1, u("G")), 1, u("Q"), u("U"), fm);
    c().execute(u("UPDATE Empresa SET TipoPesquisaSalario = 'N'"));
    // A rule the copied questions break makes the last statement fail.
    c().execute(u("CREATE UNIQUE INDEX ix_teste_questao_unica ON AvaliacaoQuestao (QuestaoPHP)"));
    // The copied question has the same encoded text as the model's, so the unique index rejects it
    // and the database error reaches the caller.
    EXPECT_THROW(ev::exportaAvaliacao(c(), modelo, empresa), data::DatabaseError);
    // Each entry is completed to a SELECT COUNT and brings its own condition. The conditions pick
    // out copies only: the master's rows have no company and no parent id, so they are not
    // counted.
    for (const char* t : {"FormatoResposta WHERE EmpresaID IS NOT NULL", "FormatoRespostaResposta WHERE FormatoRespostaRespostaIDPai IS NOT NULL",
                          "Avaliacao WHERE EmpresaID IS NOT NULL", "AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloIDPai IS NOT NULL"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + QLatin1String(t)), 0) << t;
    // The company is still offered, because no half-made copy marks the model as exported.
    EXPECT_EQ(ev::empresasParaExportar(c(), modelo).size(), 2u);
}

// Each step supplies only what the last message asked for, so the sequence of messages fixes the
// order of the checks: evaluated people, evaluators, questions.
TEST_P(Regras, StartChecksInOrderAndTheEvaluationStartsOnce) {
    const int a = avaliacao(u("Desempenho"), empresa, u("D"));
    const int ca = campanha(a, u("1º semestre"));
    EXPECT_EQ(ev::validaInicioCampanha(c(), a, ca), u("Necessário haver avaliados em uma avaliação de desempenho."));
    const int ana = pessoa(u("Ana"));
    avaliado(a, ca, ana);
    EXPECT_EQ(ev::validaInicioCampanha(c(), a, ca), u("Necessário haver avaliadores em uma campanha."));
    avaliador(a, ca, ana);
    // An empty group does not count as having questions.
    const int g = grupo(a, 1, u("Grupo sem perguntas"));
    EXPECT_EQ(ev::validaInicioCampanha(c(), a, ca), u("Necessário haver questão(ões) em uma avaliação."));
    questao(g, 1, u("Q"), u("S"));
    // An empty text is the answer for a campaign that may start.
    EXPECT_EQ(ev::validaInicioCampanha(c(), a, ca), QString());
    // A survey needs no evaluated person.
    const int s = avaliacao(u("Pesquisa"), empresa, u("S"));
    const int cs = campanha(s, u("Única"));
    avaliador(s, cs, ana);
    questao(grupo(s, 1, u("G")), 1, u("Q"), u("S"));
    EXPECT_EQ(ev::validaInicioCampanha(c(), s, cs), QString());

    // The expected day comes from the database server, not from the machine running the test, so a
    // different local clock does not matter.
    const QDate hoje = data::dataHoraServidor(c()).date();
    // The result is true for the first start, which also marks the evaluation as started. The
    // second campaign of the same evaluation gives false below, when Iniciado is already set.
    EXPECT_TRUE(ev::iniciaCampanha(c(), a, ca));
    EXPECT_EQ(c().scalar(u("SELECT DataInicio FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"), {{u("C"), ca}}).toDate(), hoje);
    EXPECT_TRUE(c().scalar(u("SELECT Iniciado FROM Avaliacao WHERE AvaliacaoID = :A"), {{u("A"), a}}).toBool());
    const int ca2 = campanha(a, u("2º semestre"));
    EXPECT_FALSE(ev::iniciaCampanha(c(), a, ca2));
    // The start creates no login.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin")), 0);
}

// The source is started, has logins and has remarks, so the test can tell what is copied (the
// participants) from what must not be (start, logins and remarks).
TEST_P(Regras, DuplicateCopiesParticipantsIntoANewCampaignNotStarted) {
    const int a = avaliacao(u("Desempenho"), empresa);
    questao(grupo(a, 1, u("G")), 1, u("Q"), u("S"));
    const int ca = campanha(a, u("2025"));
    c().execute(u("UPDATE AvaliacaoCampanha SET Obs = 'notas da primeira' WHERE AvaliacaoCampanhaID = :C"), {{u("C"), ca}});
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    avaliado(a, ca, ana);
    avaliado(a, ca, bia);
    avaliador(a, ca, ana);
    externo(a, ca, u("Consultor"), u("consultor@exemplo.com"));
    ev::iniciaCampanha(c(), a, ca);
    // Without logins on the source, the zero expected for the copy would hold trivially.
    ev::gerarLoginsCampanha(c(), ca);
    // Another campaign added after the source must not receive the copy.
    campanha(a, u("Outra"));

    const int nova = ev::duplicaCampanha(c(), ca, u("2025[2]"));
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"), {{u("C"), nova}}).toString(),
              u("2025[2]"));
    EXPECT_FALSE(c().scalar(u("SELECT Iniciada FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"), {{u("C"), nova}}).toBool());
    // A new campaign's defaults: the source's remarks stay with it.
    EXPECT_TRUE(c().scalar(u("SELECT Obs FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :C"), {{u("C"), nova}}).isNull());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliados WHERE AvaliacaoCampanhaID = :C"), {{u("C"), nova}}), 2);
    // An external evaluator has no person behind the row, so name and e-mail must be copied with
    // it.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadores WHERE AvaliacaoCampanhaID = :C AND Nome = 'Consultor' "
                      "AND Email = 'consultor@exemplo.com'"),
                    {{u("C"), nova}}),
              1);
    // A login knows its campaign only through its evaluator, hence the join.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin l JOIN AvaliacaoAvaliadores av "
                      "ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID WHERE av.AvaliacaoCampanhaID = :C"),
                    {{u("C"), nova}}),
              0);
}

TEST_P(Regras, LoginsPerEvaluatorWithAndWithoutSelfEvaluation) {
    struct Caso {
        bool autoAvaliar;
        int loginsDaAna;   // Ana evaluates Ana, Bia and Caio
    };
    // Each case builds its own evaluation, campaign and people; only the self-evaluation setting
    // and the expected number change.
    for (const Caso k : {Caso{true, 3}, Caso{false, 2}}) {
        SCOPED_TRACE(k.autoAvaliar);
        const int a = avaliacao(u("Desempenho"), empresa, u("D"), k.autoAvaliar);
        const int ca = campanha(a, u("C"));
        const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia")), caio = pessoa(u("Caio"));
        for (int p : {ana, bia, caio}) avaliado(a, ca, p);
        const int r = avaliador(a, ca, ana);
        const int ext = externo(a, ca, u("Ext"), u("ext@exemplo.com"));

        QStringList recusas;
        const ev::AoRecusar anota = [&](const data::Recusa& x) { recusas << x.texto; };
        // Before the start the two generators differ: the one for a single evaluator refuses with
        // a message and Abort, the one for the campaign just creates none and returns 0.
        EXPECT_THROW(ev::gerarLoginsAvaliador(c(), r, anota), data::Abort);
        // value(0) gives an empty text if nothing was collected, so a missing refusal fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(recusas.value(0), u("Impossível gerar login e senha para responder a campanha, pois a campanha ainda não foi iniciada."));
        EXPECT_EQ(ev::gerarLoginsCampanha(c(), ca), 0);

        ev::iniciaCampanha(c(), a, ca);
        // With self-evaluation Ana gets a login for each of the three people; without it the pair
        // Ana and Ana is left out and two remain.
        EXPECT_EQ(ev::gerarLoginsAvaliador(c(), r, anota), k.loginsDaAna);
        EXPECT_EQ(ev::gerarLoginsAvaliador(c(), r, anota), 0);   // twice: nothing new
        // Ana's logins exist already, so the campaign run adds only those of the external
        // evaluator, one for each evaluated person in both cases.
        EXPECT_EQ(ev::gerarLoginsCampanha(c(), ca), 3);          // the external evaluator never matches
        EXPECT_EQ(ev::gerarLoginsCampanha(c(), ca), 0);
        EXPECT_EQ(ev::contagemAvaliador(c(), r).disponiveis, k.loginsDaAna);
        EXPECT_EQ(ev::contagemAvaliador(c(), ext).disponiveis, 3);
        // Checks which login is missing and not just how many: the row where Ana evaluates herself
        // exists only when the setting allows it.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin l JOIN AvaliacaoAvaliados ad "
                          "ON ad.AvaliacaoAvaliadosID = l.AvaliacaoAvaliadosID WHERE l.AvaliacaoAvaliadoresID = :R "
                          "AND ad.ColaboradorID = :P"),
                        {{u("R"), r}, {u("P"), ana}}),
                  k.autoAvaliar ? 1 : 0);
        // The next case starts with an empty login table.
        c().execute(u("DELETE FROM AvaliacaoAvaliadoresLogin"));
    }
}

// Follows one campaign through both sides: the client writes logins and requests, the simulated
// site mails, admits and stores answers, and the client reads the result back. Each stage uses the
// rows of the one before, so the order matters.
TEST_P(Regras, SiteContractFromInvitationToAnsweredList) {
    // What the client writes for the site.
    const int f = formato(u("Satisfação"), empresa);
    const int o1 = opcao(f, 1, u("Péssimo"));
    const int o2 = opcao(f, 2, u("Ótimo"));
    const int a = avaliacao(u("Avaliação de ação"), empresa, u("D"), false);
    const int g = grupo(a, 1, u("Atenção ao cliente"));
    const int qu = questao(g, 1, u("Nível de atenção"), u("U"), f, o2);
    const int qm = questao(g, 2, u("Pontos fortes"), u("M"), f);
    const int qs = questao(g, 3, u("Resumo"), u("S"));
    const int ql = questao(g, 4, u("Comentários"), u("L"));
    const int ca = campanha(a, u("Campanha"));
    const int ana = pessoa(u("Ana"), u("ana@exemplo.com"));
    const int bia = pessoa(u("Bia"), u("bia@exemplo.com"));
    const int caio = pessoa(u("Caio"));
    const int dAna = avaliado(a, ca, ana);
    avaliado(a, ca, bia);
    const int rAna = avaliador(a, ca, ana);
    const int rCaio = avaliador(a, ca, caio);
    const int rExt = externo(a, ca, u("Consultora"), u("consultora@exemplo.com"));
    ev::iniciaCampanha(c(), a, ca);
    // Two people are evaluated and self-evaluation is off: Ana gets one login (Bia), Caio two and
    // the external consultant two, five in all.
    EXPECT_EQ(ev::gerarLoginsCampanha(c(), ca), 1 + 2 + 2);

    data::SqlQuery l(&c(), u("SELECT Login, Senha, Bloqueado, Contador, Enviado, IDUnico FROM AvaliacaoAvaliadoresLogin"));
    l.open();
    // Collects login and password as one text; a set drops repeats, so its size shows whether all
    // pairs are distinct.
    QSet<QString> pares;
    for (l.first(); !l.eof(); l.next()) {
        EXPECT_EQ(l.value(0).toString().size(), 10);
        EXPECT_EQ(l.value(1).toString().size(), 8);
        for (const QString& t : {l.value(0).toString(), l.value(1).toString()})
            for (QChar ch : t) EXPECT_TRUE(ch.isLetterOrNumber() && ch.unicode() < 128) << t.toStdString();
        EXPECT_FALSE(l.value(2).toBool());
        EXPECT_EQ(l.value(3).toInt(), 0);
        // A fresh login carries no request for mailing yet, and no unique identifier; both are
        // filled by later calls.
        EXPECT_TRUE(l.value(4).isNull());
        EXPECT_TRUE(l.value(5).isNull());
        pares.insert(l.value(0).toString() + u("|") + l.value(1).toString());
    }
    EXPECT_EQ(pares.size(), 5);
    // The …PHP texts equal CodificaHTML of the typed text.
    EXPECT_EQ(c().scalar(u("SELECT QuestaoPHP FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q"), {{u("Q"), qu}}).toString(),
              u("N&iacute;vel de aten&ccedil;&atilde;o"));

    // Invitations: only open logins are marked, only marked ones are mailed.
    EXPECT_EQ(ev::solicitaEnvio(c(), rAna), 1);
    // One request covers all open logins of the evaluator, so the consultant with two evaluated
    // people gives 2.
    EXPECT_EQ(ev::solicitaEnvio(c(), rExt), 2);
    SiteSimulado site(c());
    // One mail for Ana and two for the consultant. Caio has logins but no request, so nothing goes
    // to him, and a second run finds nothing left to send.
    EXPECT_EQ(site.enviaConvites(), 3);
    EXPECT_EQ(site.enviaConvites(), 0);
    QStringList para;
    for (const auto& e : site.enviados) para << e.email;
    // Sorted because the check is about who receives mail, not in which sequence. The consultant
    // appears twice, once per login.
    para.sort();
    EXPECT_EQ(para, (QStringList{u("ana@exemplo.com"), u("consultora@exemplo.com"), u("consultora@exemplo.com")}));
    // Two mails went to the consultant, yet the counter is 1: it does not add up single messages.
    EXPECT_EQ(ev::contagemAvaliador(c(), rExt).emails, 1);
    EXPECT_EQ(ev::contagemAvaliador(c(), rCaio).emails, 0);

    // Ana answers on the site with the pair she was sent; a wrong pair is refused.
    const auto& convite = site.enviados[0];
    // The wrong password is the right one in another letter case, so the comparison has to be
    // case-sensitive. One that is already lower case is raised instead, since lowering it would
    // give the right password again.
    EXPECT_EQ(site.entra(convite.login, convite.senha.toLower() == convite.senha ? convite.senha.toUpper() : convite.senha.toLower()), 0);
    const int loginAna = site.entra(convite.login, convite.senha);
    // Everything after this needs a valid login id, and 0 stands for a refused entry. The counters
    // read for rAna below also rely on the first mail being hers.
    ASSERT_GT(loginAna, 0);
    site.responde(loginAna, {{qu, {o1}, {}}, {qm, {o1, o2}, {}}, {qs, {}, u("Ação rápida")}, {ql, {}, u("Muito <boa> atenção")}});
    EXPECT_EQ(site.entra(convite.login, convite.senha), 0);   // closed
    // One row for the single choice, two for the multiple choice (one per ticked option) and one
    // for each of the two texts make five.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoQuestaoResposta WHERE AvaliacaoAvaliadoresLoginID = :L"), {{u("L"), loginAna}}),
              5);
    // The site stores free text with HTML entities, so it has to be decoded before it equals what
    // was typed.
    EXPECT_EQ(DecodificaHTML(c().scalar(u("SELECT TextoSimples FROM AvaliacaoQuestaoResposta WHERE AvaliacaoQuestaoID = :Q"),
                                        {{u("Q"), qs}}).toString()),
              u("Ação rápida"));

    // What the site wrote is read back in the counters.
    const ev::ContagemAvaliador nAna = ev::contagemAvaliador(c(), rAna);
    EXPECT_EQ(nAna.respondidas, 1);
    EXPECT_EQ(nAna.abertas, 0);
    // The answers are counted per login and not per row: five rows were stored, but it is one
    // reply.
    EXPECT_EQ(ev::contagemCampanhas(c(), empresa).value(ca).respostas, 1);
    EXPECT_EQ(ev::contagemCampanhas(c(), empresa).value(ca).avaliados, 2);
    EXPECT_EQ(ev::contagemCampanhas(c(), empresa).value(ca).avaliadores, 3);
    // The evaluated person is read from the login itself, since the mail does not say here whom it
    // was about.
    const QVariant respondidoAna = c().scalar(u("SELECT l.AvaliacaoAvaliadosID FROM AvaliacaoAvaliadoresLogin l "
                                                "WHERE l.AvaliacaoAvaliadoresLoginID = :L"),
                                              {{u("L"), loginAna}});
    EXPECT_EQ(ev::respondidasAvaliado(c(), respondidoAna.toInt()), 1);
    // With self-evaluation off Ana's login concerns Bia, so Ana's own count is expected to be 0;
    // the condition keeps the check tied to the row actually read.
    EXPECT_EQ(ev::respondidasAvaliado(c(), dAna), dAna == respondidoAna.toInt() ? 1 : 0);
    // A new request for an evaluator who answered everything changes nothing.
    EXPECT_EQ(ev::solicitaEnvio(c(), rAna), 0);

    // The unique identifier: 120 characters, given once, unique.
    const std::vector<int> todos = {loginAna};
    EXPECT_EQ(ev::preencheIDUnico(c(), todos), 1);
    const QString id = c().scalar(u("SELECT IDUnico FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :L"),
                                  {{u("L"), loginAna}}).toString();
    EXPECT_EQ(id.size(), 120);
    // A login that already has an identifier is passed over, so the call can be repeated and the
    // stored value stays the same.
    EXPECT_EQ(ev::preencheIDUnico(c(), todos), 0);
    EXPECT_EQ(c().scalar(u("SELECT IDUnico FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :L"),
                         {{u("L"), loginAna}}).toString(),
              id);
}

TEST_P(Regras, APairTakenByAnotherClientIsDrawnAgain) {
    // The unique index refuses a second equal pair; the generator draws again.
    const int a = avaliacao(u("Pesquisa"), empresa, u("S"));
    const int ca = campanha(a, u("C"), true);
    // In a survey no one is evaluated, so each evaluator gets one login.
    const int r1 = avaliador(a, ca, pessoa(u("Ana")));
    ev::gerarLoginsAvaliador(c(), r1, {});
    data::SqlQuery q(&c(), u("SELECT Login, Senha FROM AvaliacaoAvaliadoresLogin"));
    q.open();
    // The evaluator id is a valid one, so the repeated pair is the only thing the database can
    // object to. The query stands on its first row right after open.
    EXPECT_THROW(c().execute(u("INSERT INTO AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresID, Login, Senha) VALUES (:R, :L, :S)"),
                             {{u("R"), r1}, {u("L"), q.value(0)}, {u("S"), q.value(1)}}),
                 data::DatabaseError);
    // Many evaluators at once: every pair distinct.
    for (int i = 0; i < 60; ++i) avaliador(a, ca, pessoa(u("P%1").arg(i)));
    // The first evaluator has a login already, so only the 60 new ones are served; with the first
    // that makes the 61 distinct pairs counted next.
    EXPECT_EQ(ev::gerarLoginsCampanha(c(), ca), 60);
    EXPECT_EQ(conta(u("SELECT COUNT(DISTINCT Login || '|' || Senha) FROM AvaliacaoAvaliadoresLogin")), 61);
}

// The edition decides which company the windows work on: the normal one uses the session's
// company, the administrator's uses the rows without a company, which are the master models.
TEST_P(Regras, EditionSwitchesTheRowsTheWindowsWorkOn) {
    EXPECT_EQ(EdicaoSistema(), u("T"));
    EXPECT_EQ(ev::empresaTrabalho(dm->sessao).toInt(), empresa);
    {
        // The temporary edition lasts as long as this object, so the inner block sets its limits;
        // the check after the block proves that the former edition is back.
        EdicaoTemporaria admin(u("A"));
        EXPECT_TRUE(EdicaoAdministrador());
        EXPECT_TRUE(ev::empresaTrabalho(dm->sessao).isNull());
        // A null company has to become IS NULL, because in SQL a comparison with = NULL matches no
        // row.
        EXPECT_EQ(ev::condicaoEmpresa(u("EmpresaID"), ev::empresaTrabalho(dm->sessao)), u("EmpresaID IS NULL"));
    }
    EXPECT_EQ(EdicaoSistema(), u("T"));
}

// Without this line the parameterized tests above would have no engine to run on. The name
// function puts the engine into each test's name, so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, Regras, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
