// The employee record's data module without any window: the list modes and
// the count, the save and delete rules with their refusals, the team labels,
// the course validity, the details of a person, the height and weight steps.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "people/colaborador/udmAtualizarCarteiras.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/dependentes/udmDependente.h"
#include "testdata.h"
#include "testdb.h"
#include "schemacheck.h"
#include "texto.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

using talvane::test::count;

const QDate kAdmissao(2020, 3, 2);

class DmColaboradores : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        SqlQuery f(&db->conn(), QStringLiteral("INSERT INTO Familia (EmpresaID, Familia, flag_Exibir) VALUES (:e, 'Adm', TRUE)"));
        f.bind(QStringLiteral("e"), empresa).exec();
        SqlQuery t(&db->conn(), QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo) VALUES (:e, :f, 'Analista')"));
        t.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("f"), f.lastInsertId()).exec();
        titulo = int(t.lastInsertId());
        sessao.conexao = &db->conn();
        sessao.EmpresaID = empresa;
        dados = std::make_unique<TdmColaboradores>(sessao);
        dados->aoRecusar = [this](const people::Recusa& r) { recusas.push_back(r); };
    }
    void TearDown() override {
        dados.reset();
        db.reset();
    }

    int pessoa(const QString& nome, const QString& extra = QString()) {
        SqlQuery q(&db->conn(), QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome, TituloID%1) VALUES (:e, :n, :t%2)")
                                    .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0),
                                         extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1)));
        q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("n"), nome).bind(QStringLiteral("t"), titulo).exec();
        return int(q.lastInsertId());
    }
    void emprego(int id, const QDate& admissao, const QDate& rescisao = QDate()) {
        db->conn().execute(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, Tipo, "
                                          "DataInicioFerias, DataAdmissao, DataRescisao) VALUES (:e, :c, 1, 'M', :f, :a, :r)"),
                           {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), id}, {QStringLiteral("f"), kAdmissao},
                            {QStringLiteral("a"), admissao.isValid() ? QVariant(admissao) : QVariant()},
                            {QStringLiteral("r"), rescisao.isValid() ? QVariant(rescisao) : QVariant()}});
    }
    QStringList nomes() {
        QStringList out;
        ClientDataSet* ds = dados->cdsColaborador;
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(QStringLiteral("Nome")).asString();
        return out;
    }
    // Opens the lists and the persons of the mode, standing on `id`.
    void abre(int modo, int id = 0) {
        dados->abreListas();
        dados->abreLista(modo);
        if (id) {
            ASSERT_TRUE(dados->cdsColaborador->locate(QStringLiteral("ColaboradorID"), id));
        }
    }

    std::unique_ptr<TestDatabase> db;
    Sessao sessao;
    std::unique_ptr<TdmColaboradores> dados;
    std::vector<people::Recusa> recusas;
    int empresa = 0, titulo = 0;
};

TEST_P(DmColaboradores, ListModesAndTheCount) {
    const int ana = pessoa(QStringLiteral("Ana Ativa"));
    emprego(ana, kAdmissao);
    const int bia = pessoa(QStringLiteral("Bia Demitida"));
    emprego(bia, kAdmissao, kAdmissao.addYears(1));
    const int caio = pessoa(QStringLiteral("Caio Readmitido"));
    emprego(caio, kAdmissao.addYears(-3), kAdmissao.addYears(-2));
    emprego(caio, kAdmissao);
    pessoa(QStringLiteral("Davi Candidato"));
    pessoa(QStringLiteral("Eva Rejeitada"), QStringLiteral("Rejeitado=TRUE"));
    // Another company's person is never listed nor counted.
    const int outra = db->createCompany(QStringLiteral("Outra"));
    db->conn().execute(QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome) VALUES (:e, 'Zé de Fora')"),
                       {{QStringLiteral("e"), outra}});

    dados->abreListas();
    struct Caso {
        int modo;
        QStringList esperados;
    };
    for (const Caso& c : {Caso{TdmColaboradores::Contratados, {QStringLiteral("Ana Ativa"), QStringLiteral("Caio Readmitido")}},
                          Caso{TdmColaboradores::Demitidos, {QStringLiteral("Bia Demitida")}},
                          Caso{TdmColaboradores::ProcessoSelecao, {QStringLiteral("Davi Candidato")}}}) {
        dados->abreLista(c.modo);
        EXPECT_EQ(nomes(), c.esperados) << c.modo;
        // The record counter counts the rows the mode lists; not the other company's.
        EXPECT_EQ(
            db->conn().scalar(TdmColaboradores::sqlTotalRegistros(c.modo), {{QStringLiteral("EmpresaID"), empresa}}).toInt(),
            c.esperados.size())
            << c.modo;
    }
}

TEST_P(DmColaboradores, SaveRefusesWithoutNameOrPositionAndFillsTheRest) {
    dados->abreListas();
    dados->abreLista(TdmColaboradores::ProcessoSelecao);
    ClientDataSet* c = dados->cdsColaborador;
    c->append();
    dados->preencheNovo();
    // A company without branches: the head office is the person's branch at once.
    EXPECT_EQ(c->fieldByName(QStringLiteral("EmpresaID")).asInteger(), empresa);
    EXPECT_EQ(c->fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger(), empresa);
    EXPECT_FALSE(c->fieldByName(QStringLiteral("Rejeitado")).asBoolean());

    struct Caso {
        QString nome;
        QVariant titulo;
        QString texto, campo;
    };
    for (const Caso& k : {Caso{QStringLiteral("  "), titulo, QStringLiteral("Campo Nome deve ser informado."), QStringLiteral("Nome")},
                          Caso{QStringLiteral("Ana"), QVariant(), QStringLiteral("Necessário informar um Cargo."),
                               QStringLiteral("TituloID")},
                          Caso{QStringLiteral("Ana"), 0, QStringLiteral("Necessário informar um Cargo."), QStringLiteral("TituloID")}}) {
        recusas.clear();
        c->fieldByName(QStringLiteral("Nome")).setValue(k.nome);
        c->fieldByName(QStringLiteral("TituloID")).setValue(k.titulo);
        // The module's own rule: a post of its list is checked, whoever posts.
        EXPECT_THROW(c->post(), Abort);
        EXPECT_TRUE(c->isEditing());
        ASSERT_EQ(recusas.size(), 1u);
        EXPECT_EQ(recusas[0].texto, k.texto);
        EXPECT_EQ(recusas[0].campo, k.campo);
        EXPECT_FALSE(recusas[0].alerta);
    }
    // Accepted: the wedding date only for "Casado", a branch always.
    recusas.clear();
    c->fieldByName(QStringLiteral("TituloID")).setValue(titulo);
    c->fieldByName(QStringLiteral("EstadoCivil")).setValue(QStringLiteral("Solteiro"));
    c->fieldByName(QStringLiteral("DataEstadoCivil")).setValue(QDate(2019, 5, 4));
    c->fieldByName(QStringLiteral("EmpresaIDFilial")).clear();
    c->post();
    EXPECT_TRUE(recusas.empty());
    EXPECT_TRUE(c->fieldByName(QStringLiteral("DataEstadoCivil")).isNull());
    EXPECT_EQ(c->fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger(), empresa);
    // The stamps are the database's, written when the record is stored.
    EXPECT_TRUE(c->fieldByName(QStringLiteral("CriadoEm")).isNull());
    EXPECT_TRUE(c->fieldByName(QStringLiteral("AtualizadoEm")).isNull());
    ASSERT_EQ(c->applyUpdates(-1), 0);
    EXPECT_FALSE(c->fieldByName(QStringLiteral("CriadoEm")).isNull());
    EXPECT_FALSE(c->fieldByName(QStringLiteral("AtualizadoEm")).isNull());
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE Nome = 'Ana' AND EmpresaIDFilial = :e"),
                    {{QStringLiteral("e"), empresa}}),
              1);

    // A company with a branch leaves the new person's branch to be chosen.
    const int filial = db->createCompany(QStringLiteral("Loja"));
    db->conn().execute(QStringLiteral("UPDATE Empresa SET EmpresaMatrizID = :m WHERE EmpresaID = :f"),
                       {{QStringLiteral("m"), empresa}, {QStringLiteral("f"), filial}});
    dados->abreListas();
    c->append();
    dados->preencheNovo();
    EXPECT_TRUE(c->fieldByName(QStringLiteral("EmpresaIDFilial")).isNull());
    c->cancel();
}

TEST_P(DmColaboradores, DeletionRefusals) {
    const int cv = pessoa(QStringLiteral("Com CV"), QStringLiteral("Curriculo='cv/a.pdf'"));
    const int empregada = pessoa(QStringLiteral("Empregada"));
    emprego(empregada, kAdmissao);
    const int usuario = pessoa(QStringLiteral("Usuária"));
    db->conn().execute(QStringLiteral("INSERT INTO GrupoAcesso (Grupo, EmpresaID) VALUES ('RH', :e)"), {{QStringLiteral("e"), empresa}});
    db->conn().execute(QStringLiteral("INSERT INTO Usuario (EmpresaID, ColaboradorID, Nome, GrupoAcessoID, Email, Senha) "
                                      "VALUES (:e, :c, 'u', (SELECT MIN(GrupoAcessoID) FROM GrupoAcesso), 'u@x.com', 'x')"),
                       {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), usuario}});
    const int livre = pessoa(QStringLiteral("Livre"));

    struct Caso {
        int id;
        int modo;
        QString texto;   // empty: no refusal
        QString titulo;
        bool alerta;
    };
    for (const Caso& k : {Caso{cv, 2, QStringLiteral("Impossível excluir um colaborador que possui curriculum vitae anexo."),
                               QStringLiteral("Atenção"), false},
                          Caso{empregada, 0,
                               QStringLiteral("Não é possível excluir o colaborador, poís existe registro de Admissão/Rescisão "
                                              "vínculado ao mesmo!"),
                               QStringLiteral("Aviso"), true},
                          Caso{usuario, 2, QStringLiteral("- Usuário do sistema (1)"), QStringLiteral("Aviso"), true},
                          Caso{livre, 2, QString(), QString(), false}}) {
        recusas.clear();
        abre(k.modo, k.id);
        if (k.texto.isEmpty()) {
            EXPECT_NO_THROW(dados->verificaExclusao());
            EXPECT_TRUE(recusas.empty());
            continue;
        }
        // Checked on the list's own delete, whoever deletes.
        EXPECT_THROW(dados->cdsColaborador->remove(), Abort);
        EXPECT_EQ(dados->cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), k.id);
        ASSERT_EQ(recusas.size(), 1u);
        EXPECT_TRUE(recusas[0].texto.contains(k.texto)) << recusas[0].texto.toStdString();
        EXPECT_EQ(recusas[0].titulo, k.titulo);
        EXPECT_EQ(recusas[0].alerta, k.alerta);
    }
}

TEST_P(DmColaboradores, TeamLabelsAndPositionLock) {
    const int ana = pessoa(QStringLiteral("Ana"));
    const int bia = pessoa(QStringLiteral("Bia"));
    const int caio = pessoa(QStringLiteral("Caio"));
    auto equipe = [this](const char* nome, int lider) {
        return int(testdata::equipe(db->conn(), empresa).nome(QString::fromLatin1(nome)).lider(lider).cria());
    };
    auto membro = [this](int eq, int col) { testdata::membro(db->conn(), eq, col).cria(); };
    const int vendas = equipe("Vendas", ana);
    const int rh = equipe("RH", bia);
    membro(vendas, ana);
    membro(vendas, bia);
    membro(rh, ana);
    // A raise that changed Bia's position locks it in the record.
    SqlQuery t(&db->conn(), QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo) "
                                           "SELECT EmpresaID, FamiliaID, 'Gerente' FROM Titulo WHERE TituloID = :t"));
    t.bind(QStringLiteral("t"), titulo).exec();
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorReajuste (ColaboradorID, TituloIDDe, TituloIDPara) VALUES (:c, :de, :para)"),
                       {{QStringLiteral("c"), bia}, {QStringLiteral("de"), titulo}, {QStringLiteral("para"), t.lastInsertId()}});
    dados->abreListas();

    EXPECT_EQ(dados->rotuloEquipe(ana), QStringLiteral("Líder da \"Vendas\", \"RH\" e \"Vendas\""));
    EXPECT_EQ(dados->mensagemEquipes(ana),
              QStringLiteral("Líder da(s) Equipe(s):\r\n- Vendas\r\nIntegrante da(s) Equipe(s):\r\n- RH\r\n- Vendas"));
    EXPECT_EQ(dados->rotuloEquipe(bia), QStringLiteral("Líder da \"RH\" e \"Vendas\""));
    EXPECT_EQ(dados->rotuloEquipe(caio), QStringLiteral("Sem Equipe"));
    EXPECT_EQ(dados->mensagemEquipes(caio), QStringLiteral("Sem Equipe"));
    EXPECT_TRUE(dados->cargoTravado(bia));
    EXPECT_FALSE(dados->cargoTravado(ana));
    // The head office as a person's branch, with its city and state.
    const TdmColaboradores::DadosFilial f = dados->filial(empresa);
    EXPECT_TRUE(f.encontrada);
    EXPECT_EQ(f.nome, QStringLiteral("Matriz Ltda"));
    EXPECT_FALSE(dados->filial(QVariant()).encontrada);
}

TEST_P(DmColaboradores, CourseValidityAndDetails) {
    const int id = pessoa(QStringLiteral("Ana"));
    SqlQuery t(&db->conn(), QStringLiteral("INSERT INTO Treinamento (EmpresaID, Titulo, Validade, TipoValidade) "
                                           "VALUES (:e, 'NR10', 6, 'M')"));
    t.bind(QStringLiteral("e"), empresa).exec();
    const int treino = int(t.lastInsertId());
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo, TreinamentoID, DataRenovacao) "
                                      "VALUES (:id, 'NR10', :t, :d)"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("t"), treino},
                        {QStringLiteral("d"), QDate::currentDate().addMonths(-7)}});
    abre(TdmColaboradores::ProcessoSelecao, id);
    dados->carregaCursos(id);
    ASSERT_EQ(dados->cdsCursos->recordCount(), 1);

    const QDateTime agora(QDate(2024, 7, 10), QTime(10, 0));
    struct Caso {
        int treinamento;
        QDate renovacao;
        QString esperado;
    };
    for (const Caso& c : {Caso{0, QDate(2024, 1, 1), QStringLiteral("Sem Validade")},
                          Caso{treino + 99, QDate(2024, 1, 1), QStringLiteral("Sem Validade")},
                          Caso{treino, QDate(2023, 12, 10), QStringLiteral("Vencido")},
                          Caso{treino, QDate(2024, 7, 9), QStringLiteral("Valido por 182 dias")},
                          Caso{treino, QDate(2024, 1, 12), QStringLiteral("Valido por 1 dia")},
                          Caso{treino, QDate(2024, 1, 11), QStringLiteral("Valido por ")},
                          Caso{treino, QDate(2024, 1, 10), QStringLiteral("Vencido")}})
        EXPECT_EQ(dados->calcValidade(c.treinamento, c.renovacao, agora), c.esperado) << c.renovacao.toString().toStdString();
    EXPECT_EQ(dados->cdsCursos->fieldByName(QStringLiteral("calcValidade")).asString(), QStringLiteral("Vencido"));
    // A training-written row is read only here.
    EXPECT_TRUE(dados->cdsCursos->readOnly());

    // An own course belongs to the person; its title and situation are checked.
    dados->cdsCursos->setReadOnly(false);
    dados->cdsCursos->append();
    EXPECT_EQ(dados->cdsCursos->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), id);
    EXPECT_THROW(dados->cdsCursos->post(), Abort);
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].texto, QStringLiteral("Necessário inserir um curso/formação."));
    dados->cdsCursos->fieldByName(QStringLiteral("Titulo")).setValue(QStringLiteral("Excel"));
    dados->cdsCursos->fieldByName(QStringLiteral("Situacao")).setValue(QStringLiteral("Pausado"));
    EXPECT_THROW(dados->cdsCursos->post(), Abort);
    EXPECT_EQ(recusas.back().texto, QStringLiteral("A situação deve ser Parado, Em Andamento ou Concluído."));
    dados->cdsCursos->fieldByName(QStringLiteral("Situacao")).setValue(QStringLiteral("Concluído"));
    dados->cdsCursos->post();
    EXPECT_TRUE(dados->aplica(dados->cdsCursos));
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :id AND Titulo = 'Excel' "
                                   "AND AtualizadoEm IS NOT NULL"),
                    {{QStringLiteral("id"), id}}),
              1);

    // Documents: a person without a row gets one, with the person's id, when first typed.
    dados->carregaDocumentos(id);
    EXPECT_EQ(dados->documentoDe(), id);
    EXPECT_TRUE(dados->cdsDocumento->isEmpty());
    dados->cdsDocumento->append();
    dados->cdsDocumento->fieldByName(QStringLiteral("CPF")).setValue(QStringLiteral("123"));
    dados->cdsDocumento->post();
    EXPECT_TRUE(dados->aplica(dados->cdsDocumento));
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento WHERE ColaboradorID = :id AND CPF = '123'"),
                    {{QStringLiteral("id"), id}}),
              1);

    // Previous jobs belong to the person loaded; a dependant is deleted and applied.
    dados->carregaEmpregos(id);
    dados->cdsEmprego->append();
    dados->cdsEmprego->fieldByName(QStringLiteral("RazaoSocial")).setValue(QStringLiteral("Loja X"));
    dados->cdsEmprego->post();
    EXPECT_TRUE(dados->aplica(dados->cdsEmprego));
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorEmprego WHERE ColaboradorID = :id"), {{QStringLiteral("id"), id}}), 1);
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorDependente (ColaboradorID, Nome) VALUES (:id, 'Filho')"),
                       {{QStringLiteral("id"), id}});
    dados->carregaDependentes(id);
    ASSERT_EQ(dados->cdsDependente->recordCount(), 1);
    dados->excluiDependente();
    EXPECT_TRUE(dados->cdsDependente->readOnly());
    EXPECT_TRUE(dados->aplica(dados->cdsDependente));
    EXPECT_EQ(count(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :id"), {{QStringLiteral("id"), id}}), 0);
}

TEST_P(DmColaboradores, BookletUpdatesFilterAndKeepHiddenDatesOnlyWhenAsked) {
    const int ana = pessoa(QStringLiteral("Ana"));
    emprego(ana, kAdmissao);
    const int bia = pessoa(QStringLiteral("Bia"));
    emprego(bia, kAdmissao);
    pessoa(QStringLiteral("Caio Candidato"));   // not an employee: not listed
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorCarteiraAtualizacao (ColaboradorID, EmpresaID, DataAtualizacao) "
                                      "VALUES (:c, :e, :d)"),
                       {{QStringLiteral("c"), bia}, {QStringLiteral("e"), empresa}, {QStringLiteral("d"), QDateTime(QDate(2024, 2, 3), QTime())}});
    TdmAtualizarCarteiras d(sessao);
    d.carrega();
    ClientDataSet* c = d.cdsColaboradores;
    ASSERT_EQ(c->recordCount(), 2);
    ASSERT_TRUE(c->locate(QStringLiteral("ColaboradorID"), bia));
    EXPECT_EQ(c->fieldByName(QStringLiteral("UltimaAtualizacao")).asString(), QStringLiteral("03/02/2024"));

    // A date for each; then only the never-updated are listed.
    for (int id : {ana, bia}) {
        ASSERT_TRUE(c->locate(QStringLiteral("ColaboradorID"), id));
        c->edit();
        c->fieldByName(QStringLiteral("DataAtualizacao")).setValue(QDate(2024, 6, 1));
        c->post();
    }
    d.filtra(QString(), 2);
    ASSERT_EQ(c->recordCount(), 1);
    EXPECT_EQ(c->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ana"));
    const std::vector<TdmAtualizarCarteiras::Linha> linhas = d.datasDigitadas();
    ASSERT_EQ(linhas.size(), 2u);
    for (const auto& l : linhas) EXPECT_EQ(l.visivel, l.id == ana) << l.id;

    // Without the hidden rows only Ana's date is written.
    ASSERT_TRUE(d.grava(linhas, false));
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ColaboradorCarteiraAtualizacao WHERE ColaboradorID = :c");
    EXPECT_EQ(count(db->conn(), sql, {{QStringLiteral("c"), ana}}), 1);
    EXPECT_EQ(count(db->conn(), sql, {{QStringLiteral("c"), bia}}), 1);
    d.filtra(QStringLiteral("bi"), 0);
    EXPECT_EQ(c->recordCount(), 1);
}

TEST_P(DmColaboradores, DependantNeedsANameAndTakesTheTypedAlimony) {
    const int id = pessoa(QStringLiteral("Ana"));
    TdmDependente d(sessao);
    d.aoRecusar = [this](const people::Recusa& r) { recusas.push_back(r); };
    d.abre(0, id);
    ClientDataSet* c = d.cdsDependente;
    ASSERT_EQ(c->state(), DataSetState::Insert);
    EXPECT_EQ(c->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), id);
    EXPECT_FALSE(c->fieldByName(QStringLiteral("flag_PagaPensao")).asBoolean());
    EXPECT_THROW(d.grava(), Abort);
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].texto, QStringLiteral("Campo Nome deve ser informado."));
    c->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Filho"));
    ASSERT_TRUE(d.grava());
    const int dependente = db->conn()
                               .scalar(QStringLiteral("SELECT ColaboradorDependenteID FROM ColaboradorDependente "
                                                      "WHERE ColaboradorID = :id"),
                                       {{QStringLiteral("id"), id}})
                               .toInt();
    ASSERT_GT(dependente, 0);
    d.abre(dependente, id);
    EXPECT_EQ(c->state(), DataSetState::Edit);
    EXPECT_EQ(c->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Filho"));
    d.fecha();

    struct Caso {
        const char* digitado;
        std::optional<double> valor;
    };
    for (const Caso& k : {Caso{"R$ 1.234,50", 1234.5}, Caso{"1234,5", 1234.5}, Caso{"", 0.0}, Caso{"  R$ 0,00 ", 0.0},
                          Caso{"-10", std::nullopt}, Caso{"dez", std::nullopt}, Caso{"1,2,3", std::nullopt}})
        EXPECT_EQ(TdmDependente::valorPensao(QString::fromUtf8(k.digitado)), k.valor) << k.digitado;
}

TEST(DmColaboradoresRegra, HeightAndWeightSteps) {
    struct Caso {
        QVariant atual;
        double delta;
        double esperado;
    };
    for (const Caso& c : {Caso{QVariant(), 0.1, 1.6}, Caso{0.0, -0.1, 1.4}, Caso{1.72, 0.1, 1.82}, Caso{1.8, -0.1, 1.7}})
        EXPECT_DOUBLE_EQ(TdmColaboradores::alturaAjustada(c.atual, c.delta), c.esperado) << c.atual.toDouble();
    for (const Caso& c : {Caso{QVariant(), 1, 51}, Caso{0.0, -1, 49}, Caso{70.6, -1, 69}, Caso{70.2, 1, 71}})
        EXPECT_DOUBLE_EQ(TdmColaboradores::pesoAjustado(c.atual, int(c.delta)), c.esperado) << c.atual.toDouble();
}

INSTANTIATE_TEST_SUITE_P(Engines, DmColaboradores, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
