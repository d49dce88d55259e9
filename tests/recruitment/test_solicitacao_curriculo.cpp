// Asking the company's people to fill in or update their CV, through the
// window's clicks and commands, against the loopback MariaDB: who is listed
// under each display choice of both editions, the update requests as one
// batch, the web accounts in both editions (none for a person who already has
// a web CV; none at all after a failure) and the employee record's command.
// The client's web account here may not read the password columns, so any
// read of them fails the test.

#include "recrutamento_fixture.h"
#include "controle.h"
#include "relogioservidor.h"
#include "webpeers.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/edicao.h"
#include "core/ui/dbgrid.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "recruitment/solicitacaocurriculo/solicitacaoCurriculo.h"
#include "recruitment/solicitacaocurriculo/ufrmColaboradoresAtualizaoPreenchimentoCV.h"
#include "recruitment/webdb.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace talvane;
using namespace recrutamento;
using talvane::test::BancoWebTeste;
using talvane::test::dm;

namespace {

using Janela = TfrmColaboradoresAtualizaoPreenchimentoCV;

enum class Situacao { Candidato, Ativo, Demitido };

class SolicitacaoCurriculoTest : public RecrutamentoTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_BANCO_WEB();
        RecrutamentoTest::SetUp();
        web = std::make_unique<BancoWebTeste>();
        // The client may read every column of the web users but the passwords.
        const auto& conta = web->cliente();
        QStringList colunas;
        data::SqlQuery q(&web->root(), u("SELECT column_name FROM information_schema.columns WHERE table_schema = :b "
                                         "AND table_name = 'usuario' AND column_name NOT IN ('senha', "
                                         "'Senha_Primeiro_Acesso') ORDER BY ordinal_position"));
        q.bind(u("b"), conta.database);
        q.open();
        for (q.first(); !q.eof(); q.next()) colunas << q.value(0).toString();
        sqlWeb(u("REVOKE SELECT ON %1.usuario FROM '%2'@'%'").arg(conta.database, conta.user));
        sqlWeb(u("GRANT SELECT (%1) ON %2.usuario TO '%3'@'%'").arg(colunas.join(u(", ")), conta.database, conta.user));
        dm->sqlConnMySQL->setSettings(conta);
        // The half-second pace of the account creation, shortened here.
        TfrmColaboradoresAtualizaoPreenchimentoCV::pausaPorLinhaMs = 0;
    }
    void TearDown() override {
        TfrmColaboradoresAtualizaoPreenchimentoCV::pausaPorLinhaMs = 500;
        if (janela) delete janela.data();
        if (registro) delete registro.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        web.reset();
        RecrutamentoTest::TearDown();
    }

    void sqlWeb(const QString& s, const QVariantMap& p = {}) { web->root().execute(s, p); }
    QVariant web1(const QString& s, const QVariantMap& p = {}) { return web->root().scalar(s, p); }

    // A person of the company with a CPF (none when empty) and e-mails.
    int pessoaCpf(const QString& nome, const QString& cpf, const QString& email, Situacao sit = Situacao::Candidato,
                  const QString& emailPessoal = QString(), int empresaDaPessoa = 0) {
        auto b = testdata::pessoa(c(), empresaDaPessoa ? empresaDaPessoa : empresa).nome(nome);
        if (!email.isEmpty()) b.email(email);
        if (!emailPessoal.isEmpty()) b.com(u("EmailPessoal"), emailPessoal);
        const int p = int(b.cria());
        if (!cpf.isEmpty()) testdata::documento(c(), p).cpf(cpf).cria();
        if (sit == Situacao::Ativo) testdata::vinculo(c(), empresaDaPessoa ? empresaDaPessoa : empresa, p).cria();
        if (sit == Situacao::Demitido)
            testdata::vinculo(c(), empresaDaPessoa ? empresaDaPessoa : empresa, p).rescisao(QDate(2024, 5, 31)).cria();
        return p;
    }
    // A web user with this CPF; returns its idUsuario.
    int usuarioWeb(const QString& nome, const QString& cpf, int qtdEnvio = 0, const QString& ultimoEnvio = QString()) {
        const int id = web->usuario(nome, BancoWebTeste::X);
        sqlWeb(u("UPDATE usuario SET cpf = :c, qtdEnvioEmail = :q, ultimoEnvio = :e WHERE idUsuario = :u"),
               {{u("c"), cpf}, {u("q"), qtdEnvio}, {u("e"), ultimoEnvio.isEmpty() ? QVariant() : QVariant(ultimoEnvio)},
                {u("u"), id}});
        return id;
    }

    Janela* abre() {
        janela = new Janela(dm->sessao, nullptr);
        janela->show();
        QCoreApplication::processEvents();
        return janela.data();
    }
    // Names of the rows listed, in list order.
    QStringList listados() {
        QStringList out;
        auto* ds = test::controle<talvane::data::ClientDataSet>(janela, "cdsC");
        const int atual = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(u("Nome")).asString();
        if (atual > 0) ds->setRecNo(atual);
        return out;
    }
    // A click on the row of that name, as the user does.
    void clica(const QString& nome) {
        const int linha = listados().indexOf(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        auto* g = test::controle<talvane::ui::DBGrid>(janela, "dbgColaboradores");
        const QModelIndex i = g->model()->index(linha, 3);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    QVariant campo(const QString& nome, const char* f) {
        auto* ds = test::controle<talvane::data::ClientDataSet>(janela, "cdsC");
        return ds->lookup(u("Nome"), {nome}, QString::fromLatin1(f));
    }
    // The one web row meeting the condition, as the administrator sees it
    // (column names in lower case).
    QVariantMap linhaWeb(const QString& condicao, const QVariantMap& p) {
        data::SqlQuery q(&web->root(), u("SELECT * FROM usuario WHERE ") + condicao);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        QVariantMap out;
        if (q.recordCount() != 1) return out;
        for (int i = 0; i < int(q.columns().size()); ++i) out.insert(q.columns()[i].name.toLower(), q.value(i));
        return out;
    }
    QDate dataServidorCentral() {
        return data::coerceToFieldType(c().scalar(u("SELECT %1").arg(c().dialect().nowExpression())),
                                       data::FieldType::DateTime)
            .toDateTime()
            .date();
    }

    std::unique_ptr<BancoWebTeste> web;
    QPointer<Janela> janela;
    QPointer<TfrmColaboradores> registro;
};

// Who is listed under each choice, in both editions, and what the request
// figures show.
TEST_P(SolicitacaoCurriculoTest, DisplayChoicesOfBothEditionsAndTheFigures) {
    pessoaCpf(u("Ana Ativa"), u("111"), u("ana@x.com"), Situacao::Ativo);
    pessoaCpf(u("Bruno Ativo"), u("222"), u("bruno@x.com"), Situacao::Ativo);
    pessoaCpf(u("Carla Candidata"), u(" 333 "), QString(), Situacao::Candidato, u("carla@pessoal.com"));
    pessoaCpf(u("Davi Candidato"), u("444"), u("davi@x.com"));
    // Not listed: dismissed, no CPF, a blank CPF, no e-mail, another company.
    pessoaCpf(u("Eva Demitida"), u("555"), u("eva@x.com"), Situacao::Demitido);
    pessoaCpf(u("Fabio SemCpf"), QString(), u("fabio@x.com"));
    pessoaCpf(u("Gil CpfBranco"), u("   "), u("gil@x.com"));
    pessoaCpf(u("Hugo SemEmail"), u("666"), u("  "));
    pessoaCpf(u("Iris Outra"), u("777"), u("iris@x.com"), Situacao::Candidato, QString(), outra);
    // Web CVs: Ana's (the site's figures), Carla's (CPF padded on the site).
    usuarioWeb(u("Ana"), u("111"), 3, u("2026-02-10 09:30:00"));
    usuarioWeb(u("Carla"), u("333  "), 1, u("2026-01-05 08:00:00"));
    usuarioWeb(u("Outro"), u("999"));
    // Central figures of Ana (replaced by the site's under "Todos") and Bruno.
    c().execute(u("UPDATE Colaborador SET QtdEmailCV = 2, UltimoEnvio = :d WHERE Nome = 'Ana Ativa'"),
                {{u("d"), QDateTime(QDate(2025, 12, 1), QTime(10, 0))}});
    c().execute(u("UPDATE Colaborador SET QtdEmailCV = 0, UltimoEnvio = :d WHERE Nome = 'Bruno Ativo'"),
                {{u("d"), QDateTime(QDate(2025, 11, 1), QTime(10, 0))}});

    abre();
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    EXPECT_TRUE(test::controle<QGroupBox>(janela, "rdgExibir")->isVisible());
    EXPECT_FALSE(test::controle<QGroupBox>(janela, "rgCV")->isVisible());
    EXPECT_TRUE(test::controle<QLabel>(janela, "lblValidadeLink")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(janela, "lblSomenteCandidatos")->isVisible());
    EXPECT_GE(test::controle<talvane::ui::DBGrid>(janela, "dbgColaboradores")->columnOfField(u("Col")), 0);
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();

    struct Caso { int escolha; QStringList nomes; };
    const QList<Caso> casosT = {
        {0, {u("Ana Ativa"), u("Bruno Ativo"), u("Carla Candidata"), u("Davi Candidato")}},
        {1, {u("Ana Ativa")}},
        {2, {u("Bruno Ativo")}},
        {3, {u("Carla Candidata")}},
        {4, {u("Davi Candidato")}},
    };
    for (const Caso& k : casosT) {
        SCOPED_TRACE(k.escolha);
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesExibir")->button(k.escolha));
        EXPECT_EQ(listados(), k.nomes);
        EXPECT_EQ(test::controle<QLabel>(janela, "lblTotal")->text(), u("Total listados: %1    ").arg(k.nomes.size()));
    }
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesExibir")->button(0));
    clica(u("Carla Candidata"));
    clica(u("Ana Ativa"));
    retrato(janela, "solicitacao_curriculo_t");
    clica(u("Ana Ativa"));
    clica(u("Carla Candidata"));

    // Figures: "Todos" takes the site's when there is a web CV, else the
    // central ones; employees with a web CV show the central ones (none
    // below one e-mail); every other choice none.
    struct Figura { int escolha; QString nome; QVariant qtd; QDateTime ultimo; };
    const QList<Figura> figuras = {
        {0, u("Ana Ativa"), 3, QDateTime(QDate(2026, 2, 10), QTime(9, 30))},
        {0, u("Carla Candidata"), 1, QDateTime(QDate(2026, 1, 5), QTime(8, 0))},
        {0, u("Bruno Ativo"), 0, QDateTime(QDate(2025, 11, 1), QTime(10, 0))},
        {0, u("Davi Candidato"), QVariant(), QDateTime()},
        {1, u("Ana Ativa"), 2, QDateTime(QDate(2025, 12, 1), QTime(10, 0))},
        {2, u("Bruno Ativo"), QVariant(), QDateTime()},
        {3, u("Carla Candidata"), QVariant(), QDateTime()},
    };
    for (const Figura& f : figuras) {
        SCOPED_TRACE(f.nome.toStdString() + " " + std::to_string(f.escolha));
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesExibir")->button(f.escolha));
        const QVariant qtd = campo(f.nome, "calcQtdEnvio");
        EXPECT_EQ(qtd.isNull(), f.qtd.isNull());
        if (!f.qtd.isNull()) {
            EXPECT_EQ(qtd.toInt(), f.qtd.toInt());
        }
        EXPECT_EQ(campo(f.nome, "calcUltimoEnvio").toDateTime(), f.ultimo);
    }
    // Central figures of an employee with a web CV but fewer than one e-mail: none.
    c().execute(u("UPDATE Colaborador SET QtdEmailCV = 0 WHERE Nome = 'Ana Ativa'"));
    delete janela.data();
    abre();
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesExibir")->button(1));
    EXPECT_TRUE(campo(u("Ana Ativa"), "calcQtdEnvio").isNull());
    EXPECT_TRUE(campo(u("Ana Ativa"), "calcUltimoEnvio").isNull());

    // The recruitment edition: candidates only, no employee column, its own choices.
    delete janela.data();
    EdicaoTemporaria cv(u("CV"));
    abre();
    EXPECT_FALSE(test::controle<QGroupBox>(janela, "rdgExibir")->isVisible());
    EXPECT_TRUE(test::controle<QGroupBox>(janela, "rgCV")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(janela, "lblValidadeLink")->isVisible());
    EXPECT_TRUE(test::controle<QLabel>(janela, "lblSomenteCandidatos")->isVisible());
    const int col = test::controle<talvane::ui::DBGrid>(janela, "dbgColaboradores")->columnOfField(u("Col"));
    EXPECT_TRUE(col < 0 || test::controle<talvane::ui::DBGrid>(janela, "dbgColaboradores")->isColumnHidden(col));
    const QList<Caso> casosCV = {
        {0, {u("Carla Candidata"), u("Davi Candidato")}},
        {1, {u("Carla Candidata")}},
        {2, {u("Davi Candidato")}},
    };
    for (const Caso& k : casosCV) {
        SCOPED_TRACE(k.escolha);
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesCV")->button(k.escolha));
        EXPECT_EQ(listados(), k.nomes);
        EXPECT_EQ(test::controle<QLabel>(janela, "lblTotal")->text(), u("Total listados: %1    ").arg(k.nomes.size()));
    }
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesCV")->button(0));
    retrato(janela, "solicitacao_curriculo_cv");
    // The figures follow the "Todos" rule there.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesCV")->button(1));
    EXPECT_EQ(campo(u("Carla Candidata"), "calcQtdEnvio").toInt(), 1);
}

// The selection by clicks, the actions' enabling by the current row, and the
// update request as one batch.
TEST_P(SolicitacaoCurriculoTest, UpdateRequestFlagsTheSelectedWebCvsInOneBatch) {
    test::RelogioServidorDeslocado relogio(GetParam());
    c().forceClose();
    pessoaCpf(u("Ana Ativa"), u("111"), u("ana@x.com"), Situacao::Ativo);
    pessoaCpf(u("Bia Candidata"), u("222"), u("bia@x.com"));
    pessoaCpf(u("Caio Candidato"), u("333"), u("caio@x.com"));
    pessoaCpf(u("Duda Candidata"), u("444"), u("duda@x.com"));
    const int ana = usuarioWeb(u("Ana"), u("111"));
    const int bia = usuarioWeb(u("Bia"), u("222"));
    const int duda = usuarioWeb(u("Duda"), u("444"));
    abre();

    // Nothing selected.
    clica(u("Ana Ativa"));
    clica(u("Ana Ativa"));
    EXPECT_FALSE(
        test::controle<talvane::data::ClientDataSet>(janela, "cdsC")->fieldByName(u("icalcSelecionado")).asBoolean());
    ASSERT_TRUE(botao("btnSolicitarAtualizacao")->isEnabled());
    talvane::test::clicaBotao(botao("btnSolicitarAtualizacao"));
    EXPECT_TRUE(msgs->saw(u("Necessário selecionar ao menos um da lista.")));

    // The current row decides which request is offered.
    clica(u("Caio Candidato"));
    EXPECT_FALSE(botao("btnSolicitarAtualizacao")->isEnabled());
    EXPECT_TRUE(botao("btnSolicitarCadastro")->isEnabled());
    clica(u("Bia Candidata"));
    EXPECT_TRUE(botao("btnSolicitarAtualizacao")->isEnabled());
    EXPECT_FALSE(botao("btnSolicitarCadastro")->isEnabled());
    // Caio (no web CV) and Bia selected; then Ana, the current row.
    clica(u("Ana Ativa"));
    msgs->clear();
    msgs->answers.enqueue(false);   // "No" changes nothing
    talvane::test::clicaBotao(botao("btnSolicitarAtualizacao"));
    EXPECT_TRUE(msgs->saw(u("Cada link enviado tem validade de 7 dias.")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE Enviar = 1")).toInt(), 0);

    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarAtualizacao"));
    EXPECT_TRUE(msgs->saw(u("Solicitação realizada com sucesso.")));
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
    const QDate expira = dataServidorCentral().addDays(7);
    if (relogio.ativo()) {
        EXPECT_NE(expira, QDate::currentDate().addDays(7));
    }
    QSet<QString> tokens;
    for (int id : {ana, bia}) {
        SCOPED_TRACE(id);
        const QVariantMap r = linhaWeb(u("idUsuario = :u"), {{u("u"), id}});
        EXPECT_EQ(r.value(u("enviar")).toInt(), 1);
        EXPECT_EQ(r.value(u("atualizacolaborador")).toInt(), 1);
        EXPECT_EQ(r.value(u("atualizar")).toInt(), 1);
        EXPECT_EQ(r.value(u("linkexpiracao")).toDate(), expira);
        EXPECT_EQ(r.value(u("empresaidsolicitante")).toInt(), empresa);
        EXPECT_EQ(r.value(u("tiposistema")).toString(), u("T"));
        const QString token = r.value(u("linkverificacao")).toString();
        EXPECT_TRUE(QRegularExpression(u("^[A-Za-z0-9]{100}$")).match(token).hasMatch()) << token.toStdString();
        tokens << token;
    }
    EXPECT_EQ(tokens.size(), 2);
    // Duda was not selected; Caio has no web user and got none.
    EXPECT_EQ(linhaWeb(u("idUsuario = :u"), {{u("u"), duda}}).value(u("enviar")).toInt(), 0);
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 3);

    // The site sends the mails; a batch that fails halfway changes no row.
    EXPECT_EQ(web->trabalhoDoSite(), 2);
    sqlWeb(u("CREATE TRIGGER recusa_duda BEFORE UPDATE ON usuario FOR EACH ROW "
             "IF NEW.idUsuario = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF").arg(duda));
    clica(u("Duda Candidata"));   // Ana, Bia, Duda selected; Duda is the last of the batch
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarAtualizacao"));
    EXPECT_TRUE(msgs->saw(u("Ocorreu um erro, tente novamente.")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE Enviar = 1")).toInt(), 0);
    for (int id : {ana, bia})
        EXPECT_TRUE(tokens.contains(linhaWeb(u("idUsuario = :u"), {{u("u"), id}}).value(u("linkverificacao")).toString()));

    // Only people without a web CV selected: nothing to flag, nothing changed.
    sqlWeb(u("DROP TRIGGER recusa_duda"));
    talvane::test::clicaBotao(botao("btnRemoverSelecaoTodos"));
    EXPECT_EQ(janela->ContaSelecionados(), 0);
    clica(u("Caio Candidato"));
    clica(u("Ana Ativa"));   // current row with a web CV, not selected
    clica(u("Ana Ativa"));
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarAtualizacao"));
    EXPECT_TRUE(msgs->saw(u("Nenhum dos selecionados possui Curriculum Vitae cadastrado.")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE Enviar = 1")).toInt(), 0);

    // "Selecionar Todos" marks the rows shown and keeps the current row.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(janela, "opcoesExibir")->button(3)); // candidates with a web CV: Bia, Duda
    clica(u("Duda Candidata"));
    talvane::test::clicaBotao(botao("btnSelecionarTodos"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsC")->fieldByName(u("Nome")).asString(),
              u("Duda Candidata"));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesExibir")->button(0));
    EXPECT_EQ(janela->ContaSelecionados(), 3);   // Caio, Bia, Duda
}

// Accounts for the selected people without a web CV, in both editions;
// people with one are named and get none.
TEST_P(SolicitacaoCurriculoTest, AccountCreationInBothEditions) {
    struct Caso { const char* edicao; };
    for (const Caso& k : {Caso{"T"}, Caso{"CV"}}) {
        SCOPED_TRACE(k.edicao);
        const QString e = QString::fromLatin1(k.edicao);
        EdicaoTemporaria edicao(e);
        const QString sufixo = e.toLower();
        const int maria = pessoaCpf(u("Maria da Silva Souza") + e, u(" 100-") + sufixo + u(" "),
                                    u(" maria.") + sufixo + u("@x.com "));
        c().execute(u("UPDATE Colaborador SET Telefone = '11 3333-4444', Celular = '11 99999-0000', Endereco = 'Rua A, 1', "
                      "Bairro = 'Centro', CEP = '01000-000', Sexo = 'Feminino', DataNascimento = :n WHERE ColaboradorID = :p"),
                    {{u("n"), QDate(1990, 5, 17)}, {u("p"), maria}});
        // One word, no birth date, only a personal e-mail.
        pessoaCpf(u("Xuxa") + sufixo, u("200-") + sufixo, QString(), Situacao::Candidato, u("xuxa.") + sufixo + u("@p.com"));
        // Already has a web CV.
        pessoaCpf(u("Joao Antigo ") + sufixo, u("300-") + sufixo, u("joao.") + sufixo + u("@x.com"));
        const int antigo = usuarioWeb(u("Joao"), u("300-") + sufixo);
        abre();
        if (e == u("CV")) talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesCV")->button(0));
        for (const QString& n : {u("Joao Antigo ") + sufixo, u("Xuxa") + sufixo, u("Maria da Silva Souza") + e})
            clica(n);
        ASSERT_TRUE(botao("btnSolicitarCadastro")->isEnabled());
        msgs->clear();
        msgs->answers.enqueue(true);
        talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
        EXPECT_TRUE(msgs->saw(u("Processo realizado com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails.")));
        EXPECT_FALSE(msgs->saw(u("Sucesso em criar")));
        EXPECT_TRUE(msgs->saw(u("Joao Antigo ") + sufixo)) << msgs->texts().join(u(" | ")).toStdString();
        EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
        EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE TRIM(cpf) = :c"), {{u("c"), u("300-") + sufixo}}).toInt(), 1);
        EXPECT_EQ(linhaWeb(u("idUsuario = :u"), {{u("u"), antigo}}).value(u("enviar")).toInt(), 0);

        const QDate expira = dataServidorCentral().addDays(7);
        const QVariantMap m = linhaWeb(u("cpf = :c"), {{u("c"), u("100-") + sufixo}});
        ASSERT_FALSE(m.isEmpty());
        const QString senha = m.value(u("senha_primeiro_acesso")).toString();
        EXPECT_TRUE(QRegularExpression(u("^[A-Za-z0-9]{7}$")).match(senha).hasMatch()) << senha.toStdString();
        // The site checks these as they are: the password in clear in
        // edition "T", its unsalted MD5 in edition "CV".
        const QString md5 =
            QString::fromLatin1(QCryptographicHash::hash(senha.toLatin1(), QCryptographicHash::Md5).toHex());
        EXPECT_EQ(m.value(u("senha")).toString(), e == u("CV") ? md5 : senha);
        const QList<std::pair<const char*, QVariant>> esperado = {
            {"nome", u("Maria")}, {"sobreNome", u("Souza") + e}, {"email", u("maria.") + sufixo + u("@x.com")},
            {"telefone", u("11 3333-4444")}, {"celular", u("11 99999-0000")}, {"endereco", u("Rua A, 1")},
            {"bairro", u("Centro")}, {"cep", u("01000-000")}, {"sexo", u("Feminino")},
            {"necessidadesEspeciais", u("Nao")}, {"indicadoPor", u("Velstrana")}, {"EmpresaID", empresa},
            {"EmpresaIDSolicitante", empresa}, {"TipoSistema", e}, {"Enviar", 1}, {"AtualizaColaborador", 1},
            {"Atualizar", 0}, {"qtdEnvioEmail", 0}, {"curriculumDisponivel", 0}, {"trabalharNasAreas", 0},
            {"trabalharOutraCidade", 0}, {"viajarPelaEmpresa", 0}, {"serInformado", 0}, {"empresaAberta", 0},
        };
        for (const auto& [col, v] : esperado) EXPECT_EQ(m.value(QString::fromLatin1(col).toLower()).toString(), v.toString()) << col;
        EXPECT_EQ(m.value(u("datanascimento")).toDate(), QDate(1990, 5, 17));
        EXPECT_EQ(m.value(u("linkexpiracao")).toDate(), expira);
        EXPECT_TRUE(QRegularExpression(u("^[A-Za-z0-9]{100}$")).match(m.value(u("linkverificacao")).toString()).hasMatch());
        // Registered by the web server's clock.
        EXPECT_LE(std::abs(web1(u("SELECT TIMESTAMPDIFF(SECOND, dataCadastro, NOW()) FROM usuario WHERE cpf = :c"),
                                {{u("c"), u("100-") + sufixo}}).toInt()), 120);

        const QVariantMap x = linhaWeb(u("cpf = :c"), {{u("c"), u("200-") + sufixo}});
        ASSERT_FALSE(x.isEmpty());
        EXPECT_EQ(x.value(u("nome")).toString(), u("Xuxa") + sufixo);
        EXPECT_EQ(x.value(u("sobrenome")).toString(), QString());
        EXPECT_EQ(x.value(u("email")).toString(), u("xuxa.") + sufixo + u("@p.com"));
        EXPECT_TRUE(x.value(u("datanascimento")).isNull());
        EXPECT_NE(x.value(u("senha_primeiro_acesso")).toString(), senha);

        // The list was read again: both now have a web CV, so a second
        // creation makes nothing and names them.
        EXPECT_TRUE(campo(u("Xuxa") + sufixo, "calcTemCV").toBool());
        EXPECT_TRUE(campo(u("Maria da Silva Souza") + e, "calcTemCV").toBool());
        EXPECT_FALSE(campo(u("Xuxa") + sufixo, "icalcSelecionado").toBool());
        delete janela.data();
    }
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 6);
}

// A web CV that appears after the list was read still blocks a second
// account, and the person is named.
TEST_P(SolicitacaoCurriculoTest, PersonWithAWebCvGetsNoSecondAccount) {
    pessoaCpf(u("Rita Nova"), u("510"), u("rita@x.com"));
    pessoaCpf(u("Saulo Novo"), u("520"), u("saulo@x.com"));
    pessoaCpf(u("Tina Nova"), u("530"), u("tina@x.com"));
    abre();
    EXPECT_FALSE(campo(u("Rita Nova"), "calcTemCV").toBool());
    usuarioWeb(u("Rita"), u(" 510"));   // registered on the site meanwhile
    clica(u("Rita Nova"));
    clica(u("Saulo Novo"));
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
    EXPECT_TRUE(msgs->saw(u("Processo realizado com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails.")));
    EXPECT_TRUE(msgs->saw(u("Rita Nova")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE TRIM(cpf) = '510'")).toInt(), 1);
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE cpf = '520'")).toInt(), 1);
    EXPECT_TRUE(campo(u("Rita Nova"), "calcTemCV").toBool());

    // Tina registers on the site after the list was read too, and is the
    // only one selected: no account is made, and she is named.
    usuarioWeb(u("Tina"), u(" 530"));
    clica(u("Tina Nova"));
    msgs->clear();
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
    EXPECT_TRUE(msgs->saw(u("Nenhuma conta foi criada.")));
    EXPECT_TRUE(msgs->saw(u("Tina Nova")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 3);
}

// The creation paces itself by the listed rows, selected or not: five listed
// and one selected still wait five pauses, while the progress bar counts the
// list.
TEST_P(SolicitacaoCurriculoTest, AccountCreationWaitsAPauseForEveryListedRow) {
    for (int i = 1; i <= 5; ++i)
        pessoaCpf(u("Pessoa %1").arg(i), u("53%1").arg(i), u("p%1@x.com").arg(i));
    abre();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsC")->recordCount(), 5);
    clica(u("Pessoa 3"));
    TfrmColaboradoresAtualizaoPreenchimentoCV::pausaPorLinhaMs = 60;
    int maximo = 0;
    QObject::connect(test::controle<QProgressBar>(janela, "pbProgresso"), &QProgressBar::valueChanged, janela,
                     [&] { maximo = std::max(maximo, test::controle<QProgressBar>(janela, "pbProgresso")->maximum()); });
    msgs->answers.enqueue(true);
    QElapsedTimer relogio;
    relogio.start();
    talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
    EXPECT_GE(relogio.elapsed(), 5 * 60);
    EXPECT_EQ(maximo, 5);
    EXPECT_TRUE(msgs->saw(u("Processo realizado com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails.")));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 1);
}

// In edition "CV" the password never reaches senha, not even for a moment
// inside the transaction: a site rule refusing a row whose senha is the
// password in clear lets every account through.
TEST_P(SolicitacaoCurriculoTest, RecruitmentEditionNeverWritesThePasswordInClear) {
    EdicaoTemporaria edicao(u("CV"));
    sqlWeb(u("CREATE TRIGGER claro BEFORE INSERT ON usuario FOR EACH ROW IF NEW.senha = NEW.Senha_Primeiro_Acesso THEN "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'senha em claro'; END IF"));
    sqlWeb(u("CREATE TRIGGER claro2 BEFORE UPDATE ON usuario FOR EACH ROW IF NEW.senha = NEW.Senha_Primeiro_Acesso THEN "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'senha em claro'; END IF"));
    pessoaCpf(u("Lia Um"), u("611"), u("lia@x.com"));
    pessoaCpf(u("Leo Dois"), u("612"), u("leo@x.com"));
    abre();
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(janela, "opcoesCV")->button(0));
    clica(u("Lia Um"));
    clica(u("Leo Dois"));
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
    sqlWeb(u("DROP TRIGGER claro"));
    sqlWeb(u("DROP TRIGGER claro2"));
    EXPECT_TRUE(msgs->saw(u("Processo realizado com sucesso.\r\rPedimos que aguarde o envio de todos os e-mails."))) << msgs->texts().join(u(" | ")).toStdString();
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario WHERE senha = MD5(Senha_Primeiro_Acesso)")).toInt(), 2);
}

// A failure anywhere in the batch leaves no account: an insert the site
// refuses, and an e-mail longer than the site's column (refused before
// anything is written).
TEST_P(SolicitacaoCurriculoTest, AFailedCreationLeavesNothing) {
    struct Caso {
        const char* edicao;
        const char* gatilho;      // a site rule that fails the batch; empty: none
        const char* emailLongo;   // an e-mail that does not fit; empty: none
        const char* mensagem;
    };
    const QList<Caso> casos = {
        {"T", "BEFORE INSERT ON usuario FOR EACH ROW IF NEW.cpf = '602' THEN "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF",
         "", "Sucesso em criar: 0 nova(s) conta(s)\rFaltou criar 2 conta(s)."},
        {"CV", "BEFORE INSERT ON usuario FOR EACH ROW IF NEW.cpf = '602' THEN "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF",
         "", "Sucesso em criar: 0 nova(s) conta(s)\rFaltou criar 2 conta(s)."},
        {"T", "", "um.endereco.de.email.muito.comprido.demais@exemplo.com.br", "mais de 45 caracteres"},
    };
    pessoaCpf(u("Lia Um"), u("601"), u("lia@x.com"));
    const int leo = pessoaCpf(u("Leo Dois"), u("602"), u("leo@x.com"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.edicao) + " " + k.gatilho + k.emailLongo);
        EdicaoTemporaria edicao(QString::fromLatin1(k.edicao));
        if (*k.gatilho) sqlWeb(u("CREATE TRIGGER falha %1").arg(QString::fromLatin1(k.gatilho)));
        if (*k.emailLongo)
            c().execute(u("UPDATE Colaborador SET Email = :e WHERE ColaboradorID = :p"),
                        {{u("e"), QString::fromLatin1(k.emailLongo)}, {u("p"), leo}});
        abre();
        clica(u("Lia Um"));
        clica(u("Leo Dois"));
        msgs->clear();
        msgs->answers.enqueue(true);
        talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
        EXPECT_TRUE(msgs->saw(QString::fromUtf8(k.mensagem))) << msgs->texts().join(u(" | ")).toStdString();
        EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 0);
        EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
        // The list is read again and still offers both for a new try.
        EXPECT_FALSE(campo(u("Lia Um"), "calcTemCV").toBool());
        if (*k.gatilho) sqlWeb(u("DROP TRIGGER falha"));
        delete janela.data();
    }
    // With the site's rules gone the same people get their accounts.
    c().execute(u("UPDATE Colaborador SET Email = 'leo@x.com' WHERE ColaboradorID = :p"), {{u("p"), leo}});
    abre();
    clica(u("Lia Um"));
    clica(u("Leo Dois"));
    msgs->answers.enqueue(true);
    talvane::test::clicaBotao(botao("btnSolicitarCadastro"));
    EXPECT_EQ(web1(u("SELECT COUNT(*) FROM usuario")).toInt(), 2);
}

// The employee record's command opens the window on the company's people.
TEST_P(SolicitacaoCurriculoTest, EmployeeRecordOpensTheWindow) {
    pessoaCpf(u("Ana Ativa"), u("111"), u("ana@x.com"), Situacao::Ativo);
    registro = new TfrmColaboradores(dm->sessao);
    registro->show();
    QStringList vistos;
    msgs->dialogs[u("frmColaboradoresAtualizaoPreenchimentoCV")] = [&](QDialog* d) {
        janela = static_cast<Janela*>(d);
        vistos = listados();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(test::controle<QAction>(registro, "actSolicitarAtualizarCV")->isEnabled());
    talvane::test::aperta(registro, test::controle<QAction>(registro, "actSolicitarAtualizarCV"));
    EXPECT_EQ(vistos, QStringList{u("Ana Ativa")});
}

// The web users found by CPF: trimmed texts, the older of two users with
// one CPF, CPFs spread over several statements.
TEST_P(SolicitacaoCurriculoTest, WebUsersAreFoundByTrimmedCpfInBatches) {
    QStringList cpfs;
    for (int i = 0; i < 1200; ++i) cpfs << u("%1").arg(i, 11, 10, QLatin1Char('0'));
    const int a = usuarioWeb(u("A"), cpfs[0]);
    const int b = usuarioWeb(u("B"), u(" ") + cpfs[600] + u(" "));
    usuarioWeb(u("B2"), cpfs[600]);   // a later user with the same CPF
    const int z = usuarioWeb(u("Z"), cpfs[1199]);
    usuarioWeb(u("Fora"), u("99999999999"));
    cpfs[1199] = u("  ") + cpfs[1199];
    recruitment::BancoWeb banco(*dm->sqlConnMySQL);
    const auto achados = recruitment::usuariosWebPorCpf(banco, cpfs);
    ASSERT_EQ(achados.size(), 3);
    EXPECT_EQ(achados.value(cpfs[0]).idUsuario, a);
    EXPECT_EQ(achados.value(cpfs[600]).idUsuario, b);
    EXPECT_EQ(achados.value(cpfs[1199].trimmed()).idUsuario, z);
    EXPECT_FALSE(dm->sqlConnMySQL->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, SolicitacaoCurriculoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
