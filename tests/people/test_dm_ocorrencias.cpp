// Occurrences without windows, on every engine: who sees which occurrences
// (item 243 at level 0, level 1, no row, rights never read), the checks
// before a post, the defaults of a new occurrence, validation, the summary's
// grouped counts and scopes, and the work-location history.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "people/localtrabalho/udmColaboradorLocal.h"
#include "people/ocorrencias/udmGestaoOcorrencias.h"
#include "people/ocorrencias/udmOcorrencias.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

// Rights for a session: nullopt = never read; -1 = read, no row for item 243.
access::DireitosAcesso direitos(std::optional<int> nivel243) {
    // An empty optional gives a default-built object, while -1 falls through to the constructor
    // that takes a list, here an empty one. Keep the two paths apart, because the visibility test
    // runs both.
    if (!nivel243) return access::DireitosAcesso();
    std::vector<access::DireitoItem> itens;
    // Zero is a real level and must produce a row, so the test is >= 0; with > 0, level 0 would
    // turn into the "no row" case and no longer be tested.
    if (*nivel243 >= 0) {
        access::DireitoItem d;
        d.ItemID = 243;
        d.Nome = QStringLiteral("VisualizarTodasOcorrencias");
        d.CampoLogico = true;
        d.NivelAcesso = *nivel243;
        itens.push_back(d);
    }
    return access::DireitosAcesso(std::move(itens));
}

// Each test runs once per engine, on a database built anew by SetUp. The tests write rows directly
// through the helpers below and then read them back through the data modules and the summary
// functions.
class DmOcorrencias : public ::testing::TestWithParam<Engine> {
protected:
    // Creation follows the foreign data each row needs: companies, then types and access group,
    // then persons and their users. Both users share a name and a group, so only their ids and
    // e-mails tell them apart. The session's rights are not set here; a test that depends on them
    // assigns sessao.direitos before it builds a module.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        c = &db->conn();
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        outra = db->createCompany(QStringLiteral("Outra Ltda"));
        // "Saúde" is created before "Outras", the reverse of name order, so a list that came back
        // in creation order would fail the checks that expect "Outras" first.
        tipoSaude = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Saúde")).cria());
        tipoOutras = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Outras")).cria());
        const qint64 grupo = testdata::grupoAcesso(*c, empresa).cria();
        eu = int(testdata::usuario(*c, empresa, testdata::pessoa(*c, empresa).nome(QStringLiteral("Usuário")).cria(), grupo).email(QStringLiteral("eu@x")).cria());
        colega = int(testdata::usuario(*c, empresa, testdata::pessoa(*c, empresa).nome(QStringLiteral("Usuário")).cria(), grupo).email(QStringLiteral("colega@x")).cria());
        sessao.conexao = c;
        sessao.EmpresaID = empresa;
        sessao.UsuarioID = eu;
        sessao.Email = QStringLiteral("eu@x");
    }

    // An active person is one with an employment link that has an admission date and no
    // termination. Passing 0 for emp means the main company; another id places both the person and
    // the link there.
    int ativo(const QString& nome, int emp = 0) {
        const int e = emp ? emp : empresa;
        const int p = int(testdata::pessoa(*c, e).nome(nome).cria());
        testdata::vinculo(*c, e, p).admissao(QDate(2020, 1, 2)).cria();
        return p;
    }
    // Writes the row without going through TdmOcorrencias, so no default or check applies and any
    // user can be made its author. The first three parameters are all ints: swapping them compiles
    // and quietly builds the wrong data.
    int ocorrencia(int pessoa, int tipo, int usuario, const QDate& data, const QString& texto) {
        return int(testdata::ocorrencia(*c, pessoa, tipo).texto(texto).data(data).com(QStringLiteral("UsuarioID"), usuario).cria());
    }
    // Sorts what it reads, so comparisons ignore row order and the expected lists must be written
    // already sorted. It also leaves the dataset's cursor past the last row. A test about order
    // has to walk the dataset itself.
    static QStringList textos(ClientDataSet* ds, const QString& campo = QStringLiteral("Ocorrencia")) {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(campo).asString();
        out.sort();
        return out;
    }

    // Declared before the session, so it is destroyed after it; the raw pointer c, also copied
    // into sessao.conexao, points into this object and is valid only while it lives.
    std::unique_ptr<TestDatabase> db;
    SqlConnection* c = nullptr;
    Sessao sessao;
    int empresa = 0, outra = 0, tipoSaude = 0, tipoOutras = 0, eu = 0, colega = 0;
};

// Ana gets three occurrences, one written by the session's user and two by a colleague, so seeing
// everything and seeing only one's own give different lists and different counts.
TEST_P(DmOcorrencias, Item243DecideQuemVeOQueNaListaDaPessoaENoResumo) {
    const int ana = ativo(QStringLiteral("Ana"));
    ocorrencia(ana, tipoSaude, eu, QDate(2026, 5, 1), QStringLiteral("minha"));
    ocorrencia(ana, tipoSaude, colega, QDate(2026, 5, 2), QStringLiteral("do colega"));
    ocorrencia(ana, tipoOutras, colega, QDate(2026, 5, 3), QStringLiteral("outra do colega"));
    struct Caso {
        const char* nome;
        std::optional<int> nivel;
        QStringList vistas;
        QList<int> resumo;   // counts of Outras, Saúde (types by name)
    };
    // Written in the order textos() returns, which is sorted, not in the order of the dates.
    const QStringList todas{QStringLiteral("do colega"), QStringLiteral("minha"), QStringLiteral("outra do colega")};
    // With full sight the counts are Outras 1 and Saúde 2, hence {1, 2}; with only the user's own
    // "minha", which is a Saúde, they are {0, 1}. Levels 1 and 4 must behave alike, and so must
    // level 0, a missing row and rights never read: whatever does not grant the right restricts.
    for (const Caso& k : {Caso{"nível 1", 1, todas, {1, 2}}, Caso{"nível 4", 4, todas, {1, 2}},
                          Caso{"nível 0", 0, {QStringLiteral("minha")}, {0, 1}},
                          Caso{"sem linha", -1, {QStringLiteral("minha")}, {0, 1}},
                          Caso{"direitos não lidos", std::nullopt, {QStringLiteral("minha")}, {0, 1}}}) {
        SCOPED_TRACE(k.nome);
        // Assigned before the visibility is computed and the module is built, so that both work
        // from this case's rights.
        sessao.direitos = direitos(k.nivel);
        const people::VisibilidadeOcorrencias v = people::visibilidadeOcorrencias(sessao);
        // The expected flag is derived from the list: only the cases that see all three rows have
        // three entries.
        EXPECT_EQ(v.todas, k.vistas.size() == 3);
        TdmOcorrencias dm(sessao);
        dm.carrega(ana);
        EXPECT_EQ(textos(dm.cdsOcorrencia), k.vistas);
        const auto tipos = people::tiposOcorrencia(*c, empresa);
        // The period covers the three dates, and the two zeros mean no branch and no team filter.
        // The visibility is passed in by the caller, so the summary must agree with the list
        // loaded from the session.
        const auto linhas = people::montaResumo(*c, empresa, v, tipos, QDate(2026, 1, 1), QDate(2026, 12, 31), 0, 0);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].contagens, k.resumo);
    }
}

TEST_P(DmOcorrencias, NovaOcorrenciaTemOsPadroesEAsVerificacoesSaoNaOrdem) {
    sessao.direitos = direitos(0);
    const int ana = ativo(QStringLiteral("Ana"));
    TdmOcorrencias dm(sessao);
    std::vector<people::Recusa> recusas;
    // Refusals are collected here instead of being shown, which is what lets the checks run
    // without a window.
    dm.aoRecusar = [&](const people::Recusa& r) { recusas.push_back(r); };
    dm.carrega(ana);
    ClientDataSet* ds = dm.cdsOcorrencia;
    // The defaults are read straight after the append, before the test sets any field, so they can
    // only come from the module.
    ds->append();
    // The expected day comes from the database server's clock, not the test machine's, since the
    // two may be on different dates.
    const QDate hoje = dataHoraServidor(*c).date();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), ana);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UsuarioID")).asInteger(), eu);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DataOcorrencia")).asDate(), hoje);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DataFim")).asDate(), hoje);
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Validado")).asBoolean());
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("AviseMe")).asBoolean());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EmailAviso")).asString(), QStringLiteral("eu@x"));

    // Each row fills what the previous refusal asked for; the texts differ per window.
    struct Passo {
        // aba and gestao are the expected texts under each setting of dm.textos, and refusado is
        // the field the refusal must name. An empty refusado means the row passes at that step.
        const char* campo;
        QVariant valor;
        QString aba, gestao, refusado;
    };
    // The steps build on one row. Spaces alone count as no text; "Atraso" gets past that and meets
    // the missing type; with a type the row passes, as no warning is asked for. Turning AviseMe on
    // then demands a date, and with the date it passes because EmailAviso still holds the default
    // eu@x, until the last step blanks it.
    const QList<Passo> passos{
        {"Ocorrencia", QStringLiteral("   "), QStringLiteral("Necessário preencher uma ocorrência."),
         QStringLiteral("Necessário informar um título para a Ocorrência"), QStringLiteral("Ocorrencia")},
        {"Ocorrencia", QStringLiteral("Atraso"), QStringLiteral("Necessário selecionar um tipo de ocorrência."),
         QStringLiteral("Necessário informar um tipo para a Ocorrência"), QStringLiteral("ColaboradorOcorrenciaTipoID")},
        {"ColaboradorOcorrenciaTipoID", tipoSaude, QString(), QString(), QString()},
        {"AviseMe", true, QStringLiteral("Necessário informar a data do aviso."),
         QStringLiteral("Necessário informar a data do aviso."), QStringLiteral("DataAviso")},
        {"DataAviso", QDate(2026, 12, 20), QString(), QString(), QString()},
        {"EmailAviso", QStringLiteral(" "), QStringLiteral("Necessário informar ao menos um e-mail para envio."),
         QStringLiteral("Necessário informar ao menos um e-mail para envio."), QStringLiteral("EmailAviso")},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.campo);
        ds->fieldByName(QString::fromLatin1(p.campo)).setValue(p.valor);
        // Both wordings are tried on the same unchanged row, which works only because a refused
        // post leaves it open for editing.
        for (auto textos : {TdmOcorrencias::Textos::Aba, TdmOcorrencias::Textos::Gestao}) {
            dm.textos = textos;
            recusas.clear();
            if (p.refusado.isEmpty()) {
                // Calls the check alone: a post here would store the row and end the editing that
                // the next steps continue.
                EXPECT_NO_THROW(dm.verificaGravacao());
                continue;
            }
            EXPECT_THROW(ds->post(), Abort);
            // Exactly one refusal shows that checking stops at the first failure. In the first
            // step the type is missing too, yet only the text is reported.
            ASSERT_EQ(recusas.size(), 1u);
            EXPECT_EQ(recusas[0].texto, textos == TdmOcorrencias::Textos::Aba ? p.aba : p.gestao);
            EXPECT_EQ(recusas[0].campo, p.refusado);
            EXPECT_EQ(recusas[0].titulo, QStringLiteral("Atenção"));
            EXPECT_TRUE(ds->isEditing());
        }
    }
    // Two addresses separated by a comma are accepted, and this completes the row so that the post
    // goes through.
    ds->fieldByName(QStringLiteral("EmailAviso")).setValue(QStringLiteral("a@x, b@x"));
    ds->post();   // applied at once
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorID = :c "
                                               "AND AviseMe = TRUE AND UsuarioID = :u"),
                                {{QStringLiteral("c"), ana}, {QStringLiteral("u"), eu}})
                  .toInt(),
              1);

    // Validation, then its removal, applied at once.
    dm.marcaValidado(true);
    // Looks at both the module's current row and the stored column, since either could change
    // without the other.
    EXPECT_TRUE(dm.validadoAtual());
    EXPECT_TRUE(db->conn().scalar(QStringLiteral("SELECT Validado FROM ColaboradorOcorrencia WHERE ColaboradorID = :c"),
                                  {{QStringLiteral("c"), ana}}).toBool());
    dm.marcaValidado(false);
    EXPECT_FALSE(dm.validadoAtual());
}

// The occurrence types, in the management window's picker, the summary's
// columns and the report's list of types, in Portuguese order on every engine
// ("Ética" before "Transporte"; written in byte order).
TEST_P(DmOcorrencias, TiposNaOrdemEmQueOPortuguesLe) {
    sessao.direitos = direitos(1);
    const int transporte = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Transporte")).cria());
    const int etica = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Ética")).cria());
    const int atraso = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("atraso")).cria());
    // Plain byte order would give Outras, Saúde, Transporte, atraso, Ética, because capitals come
    // before small letters and accented ones after both. The lower-case "atraso" and the accented
    // "Ética" are there to expose that.
    const QStringList ordem{QStringLiteral("atraso"), QStringLiteral("Ética"), QStringLiteral("Outras"),
                            QStringLiteral("Saúde"), QStringLiteral("Transporte")};
    const int ana = ativo(QStringLiteral("Ana"));
    // Every type gets one occurrence, so the report's list can be expected to hold all five.
    for (int t : {transporte, etica, atraso, tipoSaude, tipoOutras})
        ocorrencia(ana, t, eu, QDate(2026, 5, 1), QStringLiteral("x"));

    TdmOcorrencias dm(sessao);
    dm.carrega(ana);
    QStringList picker;
    // Read row by row rather than with textos(), whose sorting would hide the very order under
    // test.
    for (dm.cdsTipo->first(); !dm.cdsTipo->eof(); dm.cdsTipo->next())
        picker << dm.cdsTipo->fieldByName(QStringLiteral("Tipo")).asString();
    EXPECT_EQ(picker, ordem);
    QStringList colunas, doRelatorio;
    for (const auto& t : people::tiposOcorrencia(*c, empresa)) colunas << t.nome;
    EXPECT_EQ(colunas, ordem);
    for (const auto& t : people::tiposComOcorrencias(sessao)) doRelatorio << t.nome;
    EXPECT_EQ(doRelatorio, ordem);
}

TEST_P(DmOcorrencias, ResumoDeixaForaPeriodoInativosEOutrasEmpresasECortaONome) {
    sessao.direitos = direitos(1);
    const QString longo = QStringLiteral("Maria Aparecida dos Santos Figueiredo de Albuquerque e Silva Neta");
    // Guards the premise of the later check: for a name of 50 characters or fewer, left(50)
    // returns it whole and the cut would go untested. This one has 65.
    ASSERT_GT(longo.size(), 50);
    const int maria = ativo(longo);
    const int bruno = ativo(QStringLiteral("Bruno"));
    const int caio = ativo(QStringLiteral("Caio"));
    const int demitido = int(testdata::pessoa(*c, empresa).nome(QStringLiteral("Dora")).cria());
    // Her link ended before the period, but her occurrence below falls inside it, so only the
    // termination can keep her out of the summary.
    testdata::vinculo(*c, empresa, demitido).admissao(QDate(2020, 1, 2)).rescisao(QDate(2025, 1, 2)).cria();
    const int deFora = ativo(QStringLiteral("Edu"), outra);
    const QDate de(2026, 1, 1), ate(2026, 6, 30);
    ocorrencia(maria, tipoSaude, eu, de, QStringLiteral("a"));           // first day
    ocorrencia(maria, tipoSaude, eu, ate, QStringLiteral("b"));          // last day
    ocorrencia(maria, tipoOutras, eu, QDate(2026, 3, 1), QStringLiteral("c"));
    // One day outside each end, 2025-12-31 and 2026-07-01, against Maria's two on the limits
    // themselves: both ends of the period are inclusive.
    ocorrencia(bruno, tipoSaude, eu, de.addDays(-1), QStringLiteral("antes"));
    ocorrencia(bruno, tipoSaude, eu, ate.addDays(1), QStringLiteral("depois"));
    ocorrencia(caio, tipoOutras, eu, QDate(2026, 2, 1), QStringLiteral("d"));
    ocorrencia(demitido, tipoOutras, eu, QDate(2026, 2, 1), QStringLiteral("e"));
    ocorrencia(deFora, int(testdata::tipoOcorrencia(*c, outra).cria()), eu, QDate(2026, 2, 1), QStringLiteral("f"));

    const auto v = people::visibilidadeOcorrencias(sessao);
    const auto tipos = people::tiposOcorrencia(*c, empresa);
    ASSERT_EQ(tipos.size(), 2u);
    EXPECT_EQ(tipos[0].nome, QStringLiteral("Outras"));
    auto linhas = people::montaResumo(*c, empresa, v, tipos, de, ate, 0, 0);
    // Stops the test here if the count is wrong, as the rows are indexed next. Rows come by name,
    // Caio before Maria. Her {1, 2} is the March Outras plus the Saúde on the first and last days.
    ASSERT_EQ(linhas.size(), 2u);   // Bruno's are all out of the period; Dora left; Edu is another company's
    EXPECT_EQ(linhas[0].nome, QStringLiteral("Caio"));
    EXPECT_EQ(linhas[0].contagens, (QList<int>{1, 0}));
    EXPECT_EQ(linhas[1].nome, longo.left(50));
    EXPECT_EQ(linhas[1].contagens, (QList<int>{1, 2}));

    // A team: only its members; a team without active members: nothing.
    const int equipe = int(testdata::equipe(*c, empresa).nome(QStringLiteral("Ops")).cria());
    testdata::membro(*c, equipe, caio).cria();
    linhas = people::montaResumo(*c, empresa, v, tipos, de, ate, 0, equipe);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].colaboradorID, caio);
    const int vazia = int(testdata::equipe(*c, empresa).nome(QStringLiteral("Vazia")).cria());
    testdata::membro(*c, vazia, demitido).cria();
    // Dora is the only member, so the team has no active person. The result must be empty and not
    // fall back to the unfiltered summary that a team of 0 gives.
    EXPECT_TRUE(people::montaResumo(*c, empresa, v, tipos, de, ate, 0, vazia).empty());
    // A branch: the persons placed there.
    const int filial = int(testdata::empresa(*c).nome(QStringLiteral("Filial Sul")).matriz(empresa).cria());
    // A branch is itself a company row under the main one. Maria stays in the main company and
    // only her EmpresaIDFilial changes.
    c->execute(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = :f WHERE ColaboradorID = :p"),
               {{QStringLiteral("f"), filial}, {QStringLiteral("p"), maria}});
    // Branch comes before team in this call, while filtra() of the management module takes team
    // before branch; both are ints, so a swap would compile.
    linhas = people::montaResumo(*c, empresa, v, tipos, de, ate, filial, 0);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].colaboradorID, maria);
}

TEST_P(DmOcorrencias, GestaoFiltraPorNomeFilialEEquipe) {
    const int ana = ativo(QStringLiteral("Ana Souza"));
    const int bia = ativo(QStringLiteral("Bia Souza"));
    ativo(QStringLiteral("Carlos"));
    const int filial = int(testdata::empresa(*c).nome(QStringLiteral("Filial")).matriz(empresa).cria());
    c->execute(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = :f WHERE ColaboradorID = :p"),
               {{QStringLiteral("f"), filial}, {QStringLiteral("p"), bia}});
    const int equipe = int(testdata::equipe(*c, empresa).nome(QStringLiteral("Ops")).cria());
    testdata::membro(*c, equipe, ana).cria();
    const int semAtivos = int(testdata::equipe(*c, empresa).nome(QStringLiteral("Sem ativos")).cria());
    // This person has no employment link, so the team exists and has a member but nobody active.
    testdata::membro(*c, semAtivos, int(testdata::pessoa(*c, empresa).nome(QStringLiteral("Candidato")).cria())).cria();

    TdmGestaoOcorrencias g(sessao);
    g.abreListas();
    // The picker lists a team even when none of its members is active; filtering by it then yields
    // nobody.
    EXPECT_EQ(textos(g.cdsEquipe, QStringLiteral("Nome")), (QStringList{QStringLiteral("Ops"), QStringLiteral("Sem ativos")}));
    EXPECT_EQ(textos(g.cdsFilial, QStringLiteral("NomeFantasia")), QStringList{QStringLiteral("Filial")});
    g.carregaColaboradores(0);
    struct Caso {
        QString nome;
        int equipe, filial;
        QStringList esperados;
    };
    // The name matches any part of it, ignoring case and surrounding spaces: " souza " finds both
    // Souzas. Each call replaces the previous filter, so the last case, with nothing set, brings
    // back all three, Carlos included, after the empty result before it.
    for (const Caso& k : {Caso{QStringLiteral(" souza "), 0, 0, {QStringLiteral("Ana Souza"), QStringLiteral("Bia Souza")}},
                          Caso{QStringLiteral("souza"), 0, filial, {QStringLiteral("Bia Souza")}},
                          Caso{QString(), equipe, 0, {QStringLiteral("Ana Souza")}},
                          Caso{QString(), semAtivos, 0, {}},
                          Caso{QString(), 0, 0, {QStringLiteral("Ana Souza"), QStringLiteral("Bia Souza"), QStringLiteral("Carlos")}}}) {
        SCOPED_TRACE(k.nome.toStdString() + " " + std::to_string(k.equipe) + " " + std::to_string(k.filial));
        g.filtra(k.nome, k.equipe, k.filial);
        EXPECT_EQ(textos(g.cdsColaborador, QStringLiteral("Nome")), k.esperados);
        EXPECT_EQ(g.equipeFiltrada(), k.equipe);
    }
}

TEST_P(DmOcorrencias, LocalDeTrabalhoAceitaDatasLivresEExigeOLocal) {
    const int ana = ativo(QStringLiteral("Ana"));
    const int local = int(testdata::localTrabalho(*c, empresa).titulo(QStringLiteral("Galpão 2")).cria());
    TdmColaboradorLocal dm(sessao);
    std::vector<people::Recusa> recusas;
    dm.aoRecusar = [&](const people::Recusa& r) { recusas.push_back(r); };
    dm.carrega(ana);
    EXPECT_FALSE(dm.temLinhas());
    dm.cdsCLT->append();
    EXPECT_EQ(dm.cdsCLT->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), ana);
    // With no location chosen the post is refused and the row stays open, so the lines below fill
    // in that same row.
    EXPECT_THROW(dm.cdsCLT->post(), Abort);
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].texto, QStringLiteral("Necessário selecionar um local de trabalho."));
    EXPECT_EQ(recusas[0].campo, QStringLiteral("LocalTrabalhoID"));
    dm.cdsCLT->fieldByName(QStringLiteral("LocalTrabalhoID")).setValue(local);
    dm.cdsCLT->fieldByName(QStringLiteral("DataInicio")).setValue(QDate(2026, 5, 1));
    dm.cdsCLT->fieldByName(QStringLiteral("DataTermino")).setValue(QDate(2026, 4, 1));   // before the start
    // Applied without an explicit post, then loaded again, so the checks that follow see what was
    // stored and not what was typed. The end date before the start must survive unchanged.
    dm.aplica();
    dm.carrega(ana);
    ASSERT_TRUE(dm.temLinhas());
    // Only the location's id was set; the label shows its title, so the module has to look that
    // up.
    EXPECT_EQ(dm.rotuloObs(), QStringLiteral("   Observação do local de trabalho \"Galpão 2\":"));
    EXPECT_EQ(dm.cdsCLT->fieldByName(QStringLiteral("DataTermino")).asDate(), QDate(2026, 4, 1));
    // Clearing the date reaches the database at once, without another aplica(), as the direct
    // query shows.
    dm.limpaData(QStringLiteral("DataInicio"));
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT DataInicio FROM ColaboradorLocalTrabalho WHERE ColaboradorID = :c"),
                          {{QStringLiteral("c"), ana}}).isNull());
}

// The generator names each run after its engine; GoogleTest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, DmOcorrencias, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
