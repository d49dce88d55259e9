// The company data modules without any window: the company's own row and
// accounts (TdmEmpresa), the branches (TdmEmpresaFilial) and the work
// locations (TdmLocalTrabalho), each on a database of every engine.

#include "core/data/clientdataset.h"
#include "empresa_fixture.h"
#include "people/empresa/contasBancarias.h"
#include "people/empresa/udmEmpresa.h"
#include "people/empresa/udmEmpresaFilial.h"
#include "people/localtrabalho/udmLocalTrabalho.h"
#include "comum/udmSelectFilial.h"
#include "texto.h"
#include "moduletest.h"

using namespace talvane;
using namespace talvane::data;
using talvane::test::countAndRelease;
using talvane::test::EmpresaEngineTest;
using talvane::test::dm;

namespace {

class DmEmpresa : public EmpresaEngineTest {
protected:
    // The module's refusals, as the window would show them.
    people::AoRecusar anota() {
        return [this](const people::Recusa& r) { recusas << r.campo + QLatin1Char('|') + r.texto; };
    }
    QStringList recusas;
};

TEST_P(DmEmpresa, CompanySaveChecksTaxNumberAndLegalNameAndRenamesTheSession) {
    TdmEmpresa d(dm->sessao);
    d.aoRecusar = anota();
    d.abre();
    ASSERT_TRUE(d.cdsEmpresa->isEditing());
    auto set = [&d](const char* campo, const QVariant& v) { d.cdsEmpresa->fieldByName(QString::fromLatin1(campo)).setValue(v); };
    set("NomeFantasia", u("Matriz Nova"));
    struct Caso {
        QVariant cnpj;
        QVariant razao;
        QString recusa;
    };
    for (const Caso& k : {Caso{QVariant(), u("Matriz S.A."), u("CNPJ|É Obrigatório preencher o CNPJ da Empresa.")},
                          Caso{u("__.___.___/____-__"), u("Matriz S.A."), u("CNPJ|É Obrigatório preencher o CNPJ da Empresa.")},
                          Caso{u("11.222.333/0001-82"), u("Matriz S.A."), u("CNPJ|CNPJ Inválido.")},
                          Caso{u("11.222.333/0001-81"), u("  "), u("RazaoSocial|Campo Razão Social deve ser informado.")}}) {
        recusas.clear();
        if (!d.cdsEmpresa->isEditing()) d.cdsEmpresa->edit();
        set("CNPJ", k.cnpj);
        set("RazaoSocial", k.razao);
        EXPECT_THROW(d.grava(), Abort);
        EXPECT_EQ(recusas, QStringList{k.recusa});
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :E"), {{"E", empresa}}).toString(),
              u("Matriz Exemplo"));
    d.cdsEmpresa->edit();
    set("RazaoSocial", u("Matriz S.A."));
    d.grava();
    EXPECT_EQ(dm->sessao.NomeFantasia, u("Matriz Nova"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :E"), {{"E", empresa}}).toString(),
              u("Matriz Nova"));
}

TEST_P(DmEmpresa, CompanyAccountsReportNamesAndMissionTexts) {
    const int itau = banco(u("341"), u("Itaú"));
    const int sp = valor(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toInt();
    const int cidade = valor(QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE EstadoID = :S"), {{"S", sp}}).toInt();
    TdmEmpresa d(dm->sessao);
    d.aoRecusar = anota();
    d.abre();
    // A new account is the company's; bank, agency and account are required in that order.
    ClientDataSet* contas = d.cdsEmpresaBanco;
    contas->append();
    EXPECT_EQ(contas->fieldByName(QStringLiteral("EmpresaID")).asInteger(), empresa);
    for (auto [campo, valorCampo, recusa] :
         {std::tuple{"BancoID", QVariant(itau), "NomeBanco|O Nome do Banco não pode ser vazio."},
          std::tuple{"Agencia", QVariant(u("0001")), "Agencia|A Agência do Banco não pode ser vazio."},
          std::tuple{"ContaCorrente", QVariant(u("12345-6")),
                     "ContaCorrente|O Número da Conta Corrente do Banco não pode ser vazio."}}) {
        recusas.clear();
        EXPECT_THROW(contas->post(), Abort);
        EXPECT_EQ(recusas, QStringList{u(recusa)});
        contas->fieldByName(QString::fromLatin1(campo)).setValue(valorCampo);
    }
    EXPECT_TRUE(people::gravaConta(*contas));
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco WHERE EmpresaID = :E"), {{"E", empresa}}),
              1);
    EXPECT_EQ(d.contasBancarias(), (QList<QStringList>{{u("Itaú"), u("0001"), u("12345-6"), QString()}}));
    EXPECT_EQ(d.nomeEstado(sp), valor(QStringLiteral("SELECT Estado FROM Estado WHERE EstadoID = :S"), {{"S", sp}}).toString());
    if (cidade > 0) {
        EXPECT_EQ(d.nomeCidade(cidade),
                  valor(QStringLiteral("SELECT Cidade FROM Cidade WHERE CidadeID = :C"), {{"C", cidade}}).toString());
    }
    EXPECT_EQ(d.nomeEstado(QVariant()), QString());

    // Mission, vision and values of the company.
    d.abreMVV();
    ASSERT_TRUE(d.cdsMVV->isEditing());
    d.cdsMVV->fieldByName(QStringLiteral("Missao")).setValue(u("Servir bem"));
    d.gravaMVV();
    EXPECT_EQ(valor(QStringLiteral("SELECT Missao FROM Empresa WHERE EmpresaID = :E"), {{"E", empresa}}).toString(),
              u("Servir bem"));
    d.fecha();
}

TEST_P(DmEmpresa, BranchesCopyTheHeadOfficeCheckTheirDataAndGoWithTheirPeopleFreed) {
    insere(QStringLiteral("UPDATE Empresa SET WebSite = 'www.matriz.exemplo', Bairro = 'Centro', CNPJ = '04.599.741/0001-91' "
                          "WHERE EmpresaID = :E"),
           {{"E", empresa}});
    TdmEmpresaFilial d(dm->sessao);
    d.aoRecusar = anota();
    d.carrega();
    EXPECT_EQ(d.textoTotal(), u("Nenhuma filial cadastrada"));
    EXPECT_EQ(d.qtdBancosMatriz(), 0);

    d.cdsFilial->append();
    d.importaMatriz();
    ClientDataSet* f = d.cdsFilial;
    EXPECT_EQ(f->fieldByName(QStringLiteral("EmpresaMatrizID")).asInteger(), empresa);
    EXPECT_EQ(f->fieldByName(QStringLiteral("WebSite")).asString(), u("www.matriz.exemplo"));
    EXPECT_TRUE(f->fieldByName(QStringLiteral("CNPJ")).isNull());
    for (auto [campo, valorCampo, recusa] :
         {std::tuple{"RazaoSocial", "Filial Norte Ltda", "RazaoSocial|Necessário preencher uma Razão Social."},
          std::tuple{"NomeFantasia", "Filial Norte", "NomeFantasia|Necessário preencher um Nome Fantasia."},
          std::tuple{"CNPJ", "11.222.333/0001-82", "CNPJ|Necessário preencher um CNPJ."},
          std::tuple{"CNPJ", "11.222.333/0001-81", "CNPJ|Necessário preencher um CNPJ válido."}}) {
        recusas.clear();
        EXPECT_THROW(d.gravaFilial(), Abort);
        EXPECT_EQ(recusas, QStringList{u(recusa)});
        f->fieldByName(QString::fromLatin1(campo)).setValue(u(valorCampo));
    }
    ASSERT_TRUE(d.gravaFilial());
    const int norte = f->fieldByName(QStringLiteral("EmpresaID")).asInteger();
    EXPECT_GT(norte, 0);
    EXPECT_EQ(d.textoTotal(), u("Total de 1 Filial"));

    // Accounts are shown per branch; a new one belongs to the current branch.
    const int itau = banco(u("341"), u("Itaú"));
    insere(QStringLiteral("INSERT INTO EmpresaBanco (EmpresaID, BancoID, Agencia, ContaCorrente) VALUES (:E, :B, '1', '2')"),
           {{"E", empresa}, {"B", itau}});
    d.carrega();
    EXPECT_EQ(d.qtdBancosMatriz(), 1);
    EXPECT_EQ(d.cdsEmpresaBanco->recordCount(), 0);
    d.cdsEmpresaBanco->append();
    EXPECT_EQ(d.cdsEmpresaBanco->fieldByName(QStringLiteral("EmpresaID")).asInteger(), norte);
    recusas.clear();
    EXPECT_THROW(d.cdsEmpresaBanco->post(), Abort);
    EXPECT_EQ(recusas, QStringList{u("NomeBanco|Necessário informar um banco.")});
    d.cdsEmpresaBanco->fieldByName(QStringLiteral("BancoID")).setValue(itau);
    d.cdsEmpresaBanco->fieldByName(QStringLiteral("Agencia")).setValue(u("9"));
    d.cdsEmpresaBanco->fieldByName(QStringLiteral("ContaCorrente")).setValue(u("8"));
    EXPECT_TRUE(d.gravaConta());
    EXPECT_EQ(d.cdsEmpresaBanco->recordCount(), 1);

    // Deleting the branch frees its people and takes its accounts.
    const int ana = pessoa(u("Ana"), norte);
    EXPECT_EQ(d.colaboradoresDaFilialAtual(), 1);
    d.excluiFilialAtual();
    EXPECT_EQ(d.textoTotal(), u("Nenhuma filial cadastrada"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C"), {{"C", ana}}).isNull());
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco WHERE EmpresaID = :F"), {{"F", norte}}), 0);
    d.fecha();
}

TEST_P(DmEmpresa, WorkLocationsNeedATitleKeepTheirHistoryAndFeedTheReportChoice) {
    TdmLocalTrabalho d(dm->sessao);
    d.aoRecusar = anota();
    d.abre();
    ClientDataSet* l = d.cdsLocalTrabalho;
    l->append();
    EXPECT_EQ(l->fieldByName(QStringLiteral("EmpresaID")).asInteger(), empresa);
    l->fieldByName(QStringLiteral("Titulo")).setValue(u("   "));
    EXPECT_THROW(l->post(), Abort);
    EXPECT_EQ(recusas, QStringList{u("Titulo|Necessário informar um título ao local de trabalho.")});
    l->fieldByName(QStringLiteral("Titulo")).setValue(u("Fábrica"));
    l->post();
    d.PrecisaDarApplyUpdate = true;
    QStringList falhas;
    EXPECT_TRUE(d.aplica(falhas));
    EXPECT_FALSE(d.PrecisaDarApplyUpdate);
    d.abre();
    ASSERT_EQ(l->recordCount(), 1);
    const int fabrica = l->fieldByName(QStringLiteral("LocalTrabalhoID")).asInteger();

    // A location in an employee's history is not deleted.
    const int ana = pessoa(u("Ana"));
    insere(QStringLiteral("INSERT INTO ColaboradorLocalTrabalho (LocalTrabalhoID, ColaboradorID, DataInicio) VALUES (:L, :C, :I)"),
           {{"L", fabrica}, {"C", ana}, {"I", QDate(2023, 1, 2)}});
    recusas.clear();
    EXPECT_THROW(d.verificaExclusao(), Abort);
    ASSERT_EQ(recusas.size(), 1);
    EXPECT_TRUE(recusas[0].contains(u("não pode ser excluído"))) << recusas[0].toStdString();
    EXPECT_EQ(people::usosLocalTrabalho(c(), fabrica), 1);
    c().close();

    // The report choice: the active employee with a history, the location active employees use.
    d.abreLista(0);
    ASSERT_EQ(d.cdsLista->recordCount(), 1);
    EXPECT_EQ(d.cdsLista->fieldByName(QStringLiteral("Nome")).asString(), u("Ana"));
    d.abreLista(1);
    ASSERT_EQ(d.cdsLista->recordCount(), 1);
    EXPECT_EQ(d.cdsLista->fieldByName(QStringLiteral("Titulo")).asString(), u("Fábrica"));

    // Discarding drops what was not applied.
    l->append();
    l->fieldByName(QStringLiteral("Titulo")).setValue(u("Escritório"));
    l->post();
    d.PrecisaDarApplyUpdate = true;
    d.descarta();
    EXPECT_FALSE(d.PrecisaDarApplyUpdate);
    EXPECT_EQ(l->recordCount(), 1);
    d.fecha();
}

TEST_P(DmEmpresa, BranchPickerMarksOneOrManyAndHandsBackInListOrder) {
    const int sul = filial(u("Sul"));
    const int norte = filial(u("Norte"));
    auto marcaLinha = [](TdmSelectFilial& d, int id) {
        ASSERT_TRUE(d.cdsFilial->locate(QStringLiteral("EmpresaID"), id));
        d.marcaLinhaAtual();
    };
    {
        // Kind 1: the head office first, then the branches by name; one mark at a time.
        TdmSelectFilial d(dm->sessao, 1);
        d.carrega({sul});
        QList<int> ordem;
        for (d.cdsFilial->first(); !d.cdsFilial->eof(); d.cdsFilial->next())
            ordem << d.cdsFilial->fieldByName(QStringLiteral("EmpresaID")).asInteger();
        EXPECT_EQ(ordem, (QList<int>{empresa, norte, sul}));
        EXPECT_TRUE(d.marcado(sul));
        marcaLinha(d, norte);
        EXPECT_FALSE(d.marcado(sul));
        EXPECT_TRUE(d.marcado(norte));
        const TdmSelectFilial::Escolha e = d.escolha();
        EXPECT_EQ(e.idEscolhido, norte);
        EXPECT_EQ(e.nomeEscolhido, u("Norte"));
    }
    {
        // Kind 2: nothing chosen before marks the head office; marks toggle and add up.
        TdmSelectFilial d(dm->sessao, 2);
        d.carrega({});
        EXPECT_TRUE(d.marcado(empresa));
        marcaLinha(d, sul);
        marcaLinha(d, empresa);
        marcaLinha(d, norte);
        TdmSelectFilial::Escolha e = d.escolha();
        EXPECT_EQ(e.ids, (QList<int>{norte, sul}));
        EXPECT_EQ(e.nomes, (QStringList{u("Norte"), u("Sul")}));
        marcaLinha(d, norte);
        marcaLinha(d, sul);
        e = d.escolha();
        EXPECT_EQ(e.ids, QList<int>{empresa});   // none marked: the head office
    }
    c().close();
}

INSTANTIATE_TEST_SUITE_P(Engines, DmEmpresa, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
