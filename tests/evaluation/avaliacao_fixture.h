/*
 * Builds evaluation data in the central database and plays the outside parties that act on it. A
 * test creates a format with options, then an evaluation with groups and questions, then a
 * campaign with its participants, passing the key returned by one builder to the next. Once logins
 * exist, SiteSimulado mails the invitations, signs an evaluator in and stores the answers.
 * Builders and site share no objects, just the connection and the login row, whose Enviado,
 * Contador and Bloqueado columns record how far an invitation has gone.
 */
#pragma once
// The signed-in company of the evaluation tests: scripted boxes, rights of
// the evaluation window, builders for questionnaires, formats, campaigns and
// participants, and a stand-in for the web questionnaire site and its mailer
// acting on the central database as their contract says.

#include "core/access/direitos.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_text.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"

#include <QDate>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace talvane::test {

// A null that still carries the integer type, for key columns left empty, such as a question with
// no format or an option with no parent.
inline QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }

// The web questionnaire site and its mailer, outside the system: what they do
// to the central database.
class SiteSimulado {
public:
    // The connection is kept by reference and must outlive this object.
    explicit SiteSimulado(data::SqlConnection& c) : c_(c) {}

    struct Convite {
        QString email;
        QString login;
        QString senha;
    };
    // Grows with each call of enviaConvites() and is never cleared here, so a test that mails
    // twice finds both rounds in it.
    std::vector<Convite> enviados;

    // The mailer: each login with Enviado 0 and Bloqueado 0 goes to the
    // evaluator's address, then Enviado 1 and Contador + 1.
    int enviaConvites() {
        // An evaluator without ColaboradorID is external and carries the address in its own row;
        // the others take it from the employee. The LEFT JOIN matters, because an inner join would
        // drop the external evaluators.
        data::SqlQuery q(&c_, QStringLiteral(
                                  "SELECT l.AvaliacaoAvaliadoresLoginID, l.Login, l.Senha, "
                                  "CASE WHEN av.ColaboradorID IS NULL THEN av.Email ELSE c.Email END "
                                  "FROM AvaliacaoAvaliadoresLogin l JOIN AvaliacaoAvaliadores av "
                                  "ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
                                  "LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
                                  "WHERE l.Enviado = FALSE AND l.Bloqueado = FALSE ORDER BY 1"));
        q.open();
        int n = 0;
        for (q.first(); !q.eof(); q.next()) {
            // The columns are read by position: 3 is the address, 1 the login and 2 the password.
            // Reordering the SELECT means changing these indexes.
            enviados.push_back({q.value(3).toString(), q.value(1).toString(), q.value(2).toString()});
            // A null Contador counts as 0, so the first mailing leaves 1. With Enviado now true, a
            // second call skips this login until something sets the column back to false.
            c_.execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET Enviado = TRUE, Contador = COALESCE(Contador, 0) + 1 "
                                      "WHERE AvaliacaoAvaliadoresLoginID = :L"),
                       {{QStringLiteral("L"), q.value(0)}});
            ++n;
        }
        return n;
    }

    // The site's sign-in: the key of the open login with exactly this pair, 0 otherwise.
    int entra(const QString& login, const QString& senha) {
        data::SqlQuery q(&c_, QStringLiteral("SELECT AvaliacaoAvaliadoresLoginID, Login, Senha FROM AvaliacaoAvaliadoresLogin "
                                             "WHERE Login = :L AND Senha = :S AND Bloqueado = FALSE"));
        // The pair is compared again in the loop below, because a database may treat "Abc" and
        // "abc" as equal. Of the rows the query returns, just an exact match signs in.
        q.bind(QStringLiteral("L"), login).bind(QStringLiteral("S"), senha).open();
        for (q.first(); !q.eof(); q.next())
            if (q.value(1).toString() == login && q.value(2).toString() == senha) return q.value(0).toInt();
        return 0;
    }

    struct Resposta {
        int questao = 0;
        std::vector<int> opcoes;   // 'U' one, 'M' several
        QString texto;             // 'S' and 'L'
    };
    // Writes the answers of a login and closes it.
    void responde(int loginID, const std::vector<Resposta>& respostas) {
        for (const Resposta& r : respostas) {
            // The type comes from the stored question, not from the caller, so the question must
            // exist before it is answered. The type then decides which members of Resposta are
            // used.
            const QString tipo = c_.scalar(QStringLiteral("SELECT TipoResposta FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q"),
                                           {{QStringLiteral("Q"), r.questao}}).toString();
            if (tipo == QLatin1String("U") || tipo == QLatin1String("M")) {
                // One row is stored per chosen option, so an empty list stores nothing. The number
                // of options is not checked for 'U': the caller must pass a single one.
                for (int o : r.opcoes)
                    testdata::linha(c_, QStringLiteral("AvaliacaoQuestaoResposta"))
                        .com(QStringLiteral("AvaliacaoQuestaoID"), r.questao)
                        .com(QStringLiteral("AvaliacaoAvaliadoresLoginID"), loginID)
                        .com(QStringLiteral("FormatoRespostaRespostaID"), o)
                        .cria();
            } else {
                // A text answer is one row. 'S' fills TextoSimples and any other type that gets
                // here fills TextoLongo. The text is stored with entities, so "Está ótimo" is kept
                // as "Est&aacute; &oacute;timo", and a test reading the column must expect that
                // form.
                testdata::linha(c_, QStringLiteral("AvaliacaoQuestaoResposta"))
                    .com(QStringLiteral("AvaliacaoQuestaoID"), r.questao)
                    .com(QStringLiteral("AvaliacaoAvaliadoresLoginID"), loginID)
                    .com(tipo == QLatin1String("S") ? QStringLiteral("TextoSimples") : QStringLiteral("TextoLongo"),
                         CodificaHTML(r.texto))
                    .cria();
            }
        }
        // Runs even when the answer list is empty. Once Bloqueado is true, entra() returns 0 for
        // this login and enviaConvites() passes over it, so a login has to be mailed and signed in
        // before it is answered.
        c_.execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET Bloqueado = TRUE, DataRespondido = :D "
                                  "WHERE AvaliacaoAvaliadoresLoginID = :L"),
                   {{QStringLiteral("D"), data::dataHoraServidor(c_)}, {QStringLiteral("L"), loginID}});
    }

private:
    data::SqlConnection& c_;
};

// Base of the evaluation tests. The builders insert a row and return its key, and they take parent
// keys as arguments, so the parent has to be created first.
class AvaliacaoTest : public SignedInCompanyTest {
protected:

    // Levels of the evaluation window (145) and of items 149 and 150.
    void direitos(int nivel145, int nivel149 = 1, int nivel150 = 1, int nivelFormato = 4) {
        std::vector<access::DireitoItem> itens;
        itens.push_back({145, u("actAvaliacaoDesempenho"), u("frmAvaliacaoDesempenho"), {}, {}, u("T"), false, nivel145});
        itens.push_back({149, u("actVisualizarResp"), {}, u("frmAvaliacaoDesempenho"), u("Action"), u("T"), true, nivel149});
        itens.push_back({150, u("actEnviarEmailSelecionado"), {}, u("frmAvaliacaoDesempenho"), u("Action"), u("T"), true, nivel150});
        itens.push_back({34, u("actFormatoRespostas"), u("frmFormatoRespostas"), {}, {}, u("T"), false, nivelFormato});
        // The whole set is replaced, not merged: after this call the session holds these four
        // items and no others. Call it before opening the window whose behaviour depends on the
        // rights.
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
    }

    int formato(const QString& titulo, const QVariant& empresaFormato, const QVariant& pai = nulo()) {
        // The company arrives as a variant, not as the fixture's own number, so a test can also
        // pass nulo() and leave the column empty.
        return int(testdata::linha(c(), u("FormatoResposta"))
                       .com(u("EmpresaID"), empresaFormato)
                       .com(u("Titulo"), titulo)
                       .com(u("FormatoRespostaIDPai"), pai)
                       .cria());
    }
    int opcao(int formatoID, int ordem, const QString& titulo, const QVariant& pai = nulo()) {
        // The title is stored twice, plain and with entities, and a test that changes one column
        // by hand should keep the other in step.
        return int(testdata::linha(c(), u("FormatoRespostaResposta"))
                       .com(u("FormatoRespostaID"), formatoID)
                       .com(u("Ordem"), ordem)
                       .com(u("Titulo"), titulo)
                       .com(u("TituloPHP"), CodificaHTML(titulo))
                       .com(u("FormatoRespostaRespostaIDPai"), pai)
                       .cria());
    }
    int avaliacao(const QString& titulo, const QVariant& empresaAvaliacao, const QString& tipo = u("D"), bool autoAvaliar = true,
                  bool iniciado = false) {
        // The date is fixed, so results that show or sort by it do not depend on the day of the
        // run.
        return int(testdata::linha(c(), u("Avaliacao"))
                       .com(u("EmpresaID"), empresaAvaliacao)
                       .com(u("Titulo"), titulo)
                       .com(u("TituloPHP"), CodificaHTML(titulo))
                       .com(u("Tipo"), tipo)
                       .com(u("AutoAvaliar"), autoAvaliar)
                       .com(u("Iniciado"), iniciado)
                       .com(u("DataHora"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
                       .cria());
    }
    int grupo(int avaliacaoID, int ordem, const QString& titulo) {
        return int(testdata::linha(c(), u("AvaliacaoQuestaoTitulo"))
                       .com(u("AvaliacaoID"), avaliacaoID)
                       .com(u("Ordem"), ordem)
                       .com(u("Titulo"), titulo)
                       .com(u("TituloPHP"), CodificaHTML(titulo))
                       .cria());
    }
    int questao(int grupoID, int ordem, const QString& texto, const QString& tipo = u("U"), const QVariant& formatoID = nulo(),
                const QVariant& minimo = nulo()) {
        // The minimum is the key of an option, not its order, so the option must have been created
        // already. CalcularAceitacao is true for single choice alone, here derived from the type
        // and not open to the caller.
        return int(testdata::linha(c(), u("AvaliacaoQuestao"))
                       .com(u("AvaliacaoQuestaoTituloID"), grupoID)
                       .com(u("Ordem"), ordem)
                       .com(u("Questao"), texto)
                       .com(u("QuestaoPHP"), CodificaHTML(texto))
                       .com(u("TipoResposta"), tipo)
                       .com(u("FormatoRespostaID"), formatoID)
                       .com(u("FormatoRespostaRespostaID"), minimo)
                       .com(u("CalcularAceitacao"), tipo == u("U"))
                       .cria());
    }
    int campanha(int avaliacaoID, const QString& titulo, bool iniciada = false) {
        return int(testdata::linha(c(), u("AvaliacaoCampanha"))
                       .com(u("AvaliacaoID"), avaliacaoID)
                       .com(u("Titulo"), titulo)
                       .com(u("Iniciada"), iniciada)
                       .cria());
    }
    // An admitted employee of the signed-in company.
    int pessoa(const QString& nome, const QString& email = QString()) {
        auto p = testdata::pessoa(c(), empresa).nome(nome);
        // With no address given the person builder keeps whatever it does by default, so a test
        // that checks the mailed address should pass one.
        if (!email.isEmpty()) p.email(email);
        const int id = int(p.cria());
        // The person alone is not yet an employee; this link to the company is what makes the
        // admission.
        testdata::vinculo(c(), empresa, id).cria();
        return id;
    }
    int avaliado(int avaliacaoID, int campanhaID, int colaborador) {
        return int(testdata::linha(c(), u("AvaliacaoAvaliados"))
                       .com(u("AvaliacaoID"), avaliacaoID)
                       .com(u("AvaliacaoCampanhaID"), campanhaID)
                       .com(u("ColaboradorID"), colaborador)
                       .cria());
    }
    int avaliador(int avaliacaoID, int campanhaID, int colaborador) {
        return int(testdata::linha(c(), u("AvaliacaoAvaliadores"))
                       .com(u("AvaliacaoID"), avaliacaoID)
                       .com(u("AvaliacaoCampanhaID"), campanhaID)
                       .com(u("ColaboradorID"), colaborador)
                       .cria());
    }
    // Sets name and address and leaves ColaboradorID out. That absence is what marks the evaluator
    // as external and makes the mailer use this address.
    int externo(int avaliacaoID, int campanhaID, const QString& nome, const QString& email) {
        return int(testdata::linha(c(), u("AvaliacaoAvaliadores"))
                       .com(u("AvaliacaoID"), avaliacaoID)
                       .com(u("AvaliacaoCampanhaID"), campanhaID)
                       .com(u("Nome"), nome)
                       .com(u("Email"), email)
                       .cria());
    }

    ui::ScriptedMessages msgs;
};

} // namespace talvane::test
