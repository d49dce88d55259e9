#pragma once
// A satisfaction survey whose started campaign was answered on the simulated
// web site: the data the follow-up window and the answer reports read.
//
//   group 1 "Ambiente":    qU  (single choice, minimum "Bom"), qM (multiple choice),
//                          qU2 (single choice, no minimum), qS (short text)
//   group 2 "Comentários": qL  (long text)
// Format "Escala": 1 "Ruim", 2 "Regular", 3 "Bom", 4 "Ótimo".
// Evaluators: Ana, Bia, Caio, Davi, Gil (employees), Eva Externa and Fábio
// Externo (external). Everyone but Gil answered; qU got 1, 1, 3 and 1 answers
// per option. A second started campaign has no answer.

#include "avaliacao_fixture.h"
#include "evaluation/campanhas/campanha.h"

#include <QBuffer>
#include <QImage>
#include <QMap>

namespace talvane::test {

class CampanhaRespondida : public AvaliacaoTest {
protected:
    int formatoID = 0, ruim = 0, regular = 0, bom = 0, otimo = 0;
    int avaliacaoID = 0, g1 = 0, g2 = 0, qU = 0, qM = 0, qU2 = 0, qS = 0, qL = 0;
    int campanhaID = 0, vaziaID = 0;
    QMap<QString, int> avaliadores;   // name -> AvaliacaoAvaliadoresID
    QMap<QString, int> logins;        // name -> AvaliacaoAvaliadoresLoginID

    void montaCampanha() {
        formatoID = formato(u("Escala"), empresa);
        ruim = opcao(formatoID, 1, u("Ruim"));
        regular = opcao(formatoID, 2, u("Regular"));
        bom = opcao(formatoID, 3, u("Bom"));
        otimo = opcao(formatoID, 4, u("Ótimo"));
        avaliacaoID = avaliacao(u("Clima 2026"), empresa, u("S"));
        g1 = grupo(avaliacaoID, 1, u("Ambiente"));
        g2 = grupo(avaliacaoID, 2, u("Comentários"));
        qU = questao(g1, 1, u("Como avalia o ambiente?"), u("U"), formatoID, bom);
        qM = questao(g1, 2, u("Quais espaços usa?"), u("M"), formatoID);
        qU2 = questao(g1, 3, u("Como avalia o café?"), u("U"), formatoID);
        qS = questao(g1, 4, u("Uma sugestão"), u("S"));
        qL = questao(g2, 1, u("Comentário livre"), u("L"));
        campanhaID = campanha(avaliacaoID, u("Primeiro semestre"));
        vaziaID = campanha(avaliacaoID, u("Segundo semestre"));
        for (const char* nome : {"Ana", "Bia", "Caio", "Davi", "Gil"})
            avaliadores[u(nome)] = avaliador(avaliacaoID, campanhaID, pessoa(u(nome), u(nome).toLower() + u("@x.com")));
        avaliadores[u("Eva Externa")] = externo(avaliacaoID, campanhaID, u("Eva Externa"), u("eva@y.com"));
        avaliadores[u("Fábio Externo")] = externo(avaliacaoID, campanhaID, u("Fábio Externo"), u("fabio@y.com"));
        avaliador(avaliacaoID, vaziaID, pessoa(u("Hugo"), u("hugo@x.com")));
        for (int c : {campanhaID, vaziaID}) {
            ASSERT_TRUE(evaluation::validaInicioCampanha(this->c(), avaliacaoID, c).isEmpty());
            evaluation::iniciaCampanha(this->c(), avaliacaoID, c);
            evaluation::gerarLoginsCampanha(this->c(), c);
        }
        // Every evaluator asked for an invitation, and the mailer sent them.
        data::SqlQuery todos(&c(), u("SELECT AvaliacaoAvaliadoresID FROM AvaliacaoAvaliadores ORDER BY 1"));
        todos.open();
        for (todos.first(); !todos.eof(); todos.next()) evaluation::solicitaEnvio(c(), todos.value(0).toInt());
        SiteSimulado site(c());
        site.enviaConvites();
        using R = SiteSimulado::Resposta;
        const QMap<QString, std::vector<R>> respostas{
            {u("Ana"), {R{qU, {ruim}, {}}, R{qM, {ruim, regular}, {}}, R{qU2, {regular}, {}}, R{qS, {}, u("Está ótimo")}}},
            {u("Bia"), {R{qU, {regular}, {}}, R{qM, {otimo}, {}}, R{qU2, {otimo}, {}}}},
            {u("Caio"), {R{qU, {bom}, {}}}},
            {u("Davi"), {R{qU, {bom}, {}}, R{qL, {}, u("Poderia ter mais luz")}}},
            {u("Eva Externa"), {R{qU, {bom}, {}}, R{qL, {}, u("Ambiente agradável")}}},
            {u("Fábio Externo"), {R{qU, {otimo}, {}}}}};
        int minuto = 0;
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it) {
            const int login = entraComo(site, it.key());
            ASSERT_GT(login, 0) << it.key().toStdString();
            site.responde(login, it.value());
            logins[it.key()] = login;
            // Answered a minute apart, in the map's order.
            c().execute(u("UPDATE AvaliacaoAvaliadoresLogin SET DataRespondido = :D WHERE AvaliacaoAvaliadoresLoginID = :L"),
                        {{u("D"), QDateTime(QDate(2026, 3, 2), QTime(10, minuto++))}, {u("L"), login}});
        }
    }

    // Signs in on the site with the evaluator's login and password, as the invitation gave them.
    int entraComo(SiteSimulado& site, const QString& nome) {
        data::SqlQuery q(&c(), u("SELECT Login, Senha FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresID = :A"));
        q.bind(u("A"), avaliadores.value(nome)).open();
        return q.eof() ? 0 : site.entra(q.value(0).toString(), q.value(1).toString());
    }

    void poeLogotipo() {
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(QColor(20, 90, 160));
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPG");
        c().execute(u("UPDATE Empresa SET Logotipo = :L WHERE EmpresaID = :E"), {{u("L"), jpeg}, {u("E"), empresa}});
    }

    int avisosLogotipo() const {
        int n = 0;
        for (const QString& t : msgs.texts())
            if (t.contains(u("Adicione um logotipo"))) ++n;
        return n;
    }
};

} // namespace talvane::test
