#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "leave/schema_leave.h"
#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::ColumnCase;
using talvane::test::ReferenceCase;

namespace testdata = talvane::testdata;

namespace {

class LeaveSchema : public talvane::test::SchemaDefinitionTest {
protected:
    void SetUp() override { talvane::leave::registerSchema(reg); }
};

TEST_F(LeaveSchema, ColumnsHaveTheTypesAndSizesTheRulesAndReportsUse) {
    const ColumnCase cases[] = {
        {"ColaboradorFerias", "PeriodoAquisitivoInicio", ColType::Date, 0},
        {"ColaboradorFerias", "DataSistema", ColType::Date, 0},
        {"ColaboradorFerias", "DataPrevistaSegunda", ColType::Date, 0},
        {"ColaboradorFerias", "EmendaFeriados", ColType::Integer, 0},
        {"ColaboradorFerias", "ValorAbono", ColType::Money, 0},
        {"ColaboradorFerias", "RetornoPrevistoSegunda", ColType::Date, 0},
        {"ColaboradorFerias", "Obs", ColType::Memo, 0},
        {"ColaboradorFeriasGozo", "DiasConceder", ColType::Integer, 0},
        {"ColaboradorFeriasGozo", "AbonoPecuniario", ColType::Integer, 0},
        {"ColaboradorFeriasGozo", "AbonoPecuniarioFim", ColType::Date, 0},
        {"ColaboradorFeriasGozo", "ValorPagamento", ColType::Money, 0},
        {"ColaboradorFeriasGozo", "obs", ColType::Memo, 0},
        {"ColaboradorFeriasColetiva", "Hash", ColType::Text, 14},
        {"ColaboradorFeriasColetiva", "DataRetorno", ColType::Date, 0},
        {"ColaboradorPonto", "Data", ColType::Date, 0},
        {"ColaboradorPonto", "Horario", ColType::Time, 0},
        {"MotivoRelogioPonto", "Titulo", ColType::Text, 25},
        {"MotivoRelogioPonto", "Acao", ColType::Text, 1},
        {"Feriado", "Feriado", ColType::Text, 200},
        {"Feriado", "Ano", ColType::Integer, 0},
        {"Feriado", "Tipo", ColType::Text, 1},
        {"EstoqueItem", "Titulo", ColType::Text, 150},
        {"EstoqueItem", "Unidade", ColType::Text, 10},
        {"EstoqueItem", "EPI", ColType::Boolean, 0},
        {"EstoqueItem", "CodigoEPI", ColType::Text, 50},
        {"EstoqueItem", "Patrimonio", ColType::Text, 25},
        {"EstoqueItemOperacao", "Operacao", ColType::Text, 1},
        {"EstoqueItemOperacao", "DataHora", ColType::DateTime, 0},
        {"EstoqueItemOperacao", "Titulo", ColType::Text, 100},
        {"EstoqueItemOperacao", "ValorUnitario", ColType::Money, 0},
        {"MedicinaOcupacional", "Titulo", ColType::Text, 100},
        {"MedicinaOcupacional", "MudaCargo", ColType::Boolean, 0},
        {"MedicinaOcupacionalExam", "CRM", ColType::Text, 15},
        {"MedicinaOcupacionalExam", "DataRealizado", ColType::Date, 0},
        {"MedicinaOcupacionalExam", "NomeMedico", ColType::Text, 100},
        {"MedicinaOcupacionalExamLog", "DataNova", ColType::Date, 0},
        {"Clinicas", "RazaoSocial", ColType::Text, 100},
        {"Clinicas", "CNPJ", ColType::Text, 15},
        {"Clinicas", "WebSite", ColType::Text, 50},
        {"Clinicas", "Numero", ColType::Integer, 0},
    };
    talvane::test::checkColumns(reg, cases);
    EXPECT_EQ(reg.tables().size(), 12);
}

// The phone entry format "(99) 99999-9999" is stored as typed.
TEST_F(LeaveSchema, ClinicPhonesHoldTheMaskedNumber) {
    const int masked = QStringLiteral("(11) 91234-5678").size();
    for (const char* c : {"Telefone1", "Telefone2"}) {
        SCOPED_TRACE(c);
        EXPECT_GE(table("Clinicas").findColumn(QLatin1String(c))->size, masked);
    }
    EXPECT_GE(table("Clinicas").findColumn("CEP")->size, QStringLiteral("01310-100").size());
}

TEST_F(LeaveSchema, DeletionRulesFollowWhatTheWindowsDeleteOrKeep) {
    const ReferenceCase cases[] = {
        // Periods are deleted and generated again; their bookings go with them.
        {"ColaboradorFeriasGozo", "ColaboradorFeriasID", "ColaboradorFerias", OnDelete::Cascade},
        // Removing a collective vacation removes what it created.
        {"ColaboradorFeriasGozo", "ColaboradorFeriasColetivaID", "ColaboradorFeriasColetiva", OnDelete::Cascade},
        {"ColaboradorFerias", "ColaboradorFeriasColetivaID", "ColaboradorFeriasColetiva", OnDelete::Cascade},
        {"ColaboradorFerias", "ColaboradorID", "Colaborador", OnDelete::NoAction},
        {"ColaboradorPonto", "ColaboradorID", "Colaborador", OnDelete::Cascade},
        {"ColaboradorPonto", "MotivoRelogioPontoID", "MotivoRelogioPonto", OnDelete::NoAction},
        {"Feriado", "EstadoID", "Estado", OnDelete::NoAction},
        {"Feriado", "CidadeID", "Cidade", OnDelete::NoAction},
        // An item's movements go with it; a deleted stock category leaves items without one.
        {"EstoqueItemOperacao", "EstoqueItemID", "EstoqueItem", OnDelete::Cascade},
        {"EstoqueItemOperacao", "ColaboradorID", "Colaborador", OnDelete::NoAction},
        {"EstoqueItem", "CategoriaID", "Categoria", OnDelete::SetNull},
        // An exam's extension log goes with it; exam types and clinics in use stay.
        {"MedicinaOcupacionalExamLog", "MedicinaOcupacionalExamID", "MedicinaOcupacionalExam", OnDelete::Cascade},
        {"MedicinaOcupacionalExam", "MedicinaOcupacionalID", "MedicinaOcupacional", OnDelete::NoAction},
        {"MedicinaOcupacionalExam", "ClinicasID", "Clinicas", OnDelete::NoAction},
    };
    talvane::test::checkReferences(reg, cases);
    EXPECT_EQ(foreignKey("MedicinaOcupacionalExam", "TituloID"), nullptr);
}

// Two holidays with the same date and title are allowed, and so are two
// reasons differing only in letter case (the import matches ignoring case).
TEST_F(LeaveSchema, NoUniquenessBeyondWhatTheWindowsEnforce) {
    for (const char* t : {"Feriado", "MotivoRelogioPonto", "ColaboradorPonto", "MedicinaOcupacional"}) {
        SCOPED_TRACE(t);
        for (const auto& ix : table(t).indexes()) EXPECT_FALSE(ix.unique);
    }
}

TEST_F(LeaveSchema, PerCompanyPerPersonAndPerDayLookupsAreIndexed) {
    const std::pair<const char*, QStringList> cases[] = {
        {"ColaboradorFerias", {"ColaboradorID", "DataSistema"}},
        {"ColaboradorFerias", {"DataSistema"}},
        {"ColaboradorFerias", {"ColaboradorFeriasColetivaID"}},
        {"ColaboradorFeriasGozo", {"ColaboradorFeriasID"}},
        {"ColaboradorFeriasGozo", {"PeriodoGozoInicio"}},
        {"ColaboradorFeriasGozo", {"DataRetorno"}},
        {"ColaboradorFeriasColetiva", {"EmpresaID", "Hash"}},
        {"ColaboradorPonto", {"ColaboradorID", "Data"}},
        {"MotivoRelogioPonto", {"EmpresaID"}},
        {"Feriado", {"EmpresaID", "Ano"}},
        {"Feriado", {"EmpresaID", "Data"}},
        {"EstoqueItem", {"EmpresaID"}},
        {"EstoqueItemOperacao", {"EstoqueItemID", "Operacao"}},
        {"EstoqueItemOperacao", {"DataHora"}},
        {"MedicinaOcupacional", {"EmpresaID", "Titulo"}},
        {"MedicinaOcupacionalExam", {"ColaboradorID"}},
        {"MedicinaOcupacionalExam", {"MedicinaOcupacionalID", "DataRealizado"}},
        {"MedicinaOcupacionalExamLog", {"DataNova"}},
        {"Clinicas", {"EmpresaID"}},
    };
    talvane::test::checkIndexed(reg, cases);
}

// ---- On a fresh database -----------------------------------------------------

class LeaveDatabase : public talvane::test::CompanyRowsTest {
protected:
    qint64 period(qint64 colaborador, const QDate& inicio, const QVariant& coletiva = QVariant()) {
        return testdata::periodoFerias(c(), colaborador).inicio(inicio).prevista(inicio.addMonths(12)).coletiva(coletiva).cria();
    }

    qint64 booking(qint64 periodo, int dias, const QVariant& coletiva = QVariant()) {
        return testdata::gozo(c(), periodo)
            .dias(dias)
            .emissao(QDate(2024, 6, 1))
            .pagamento(QDate(2024, 6, 1))
            .valor(1234.5)
            .coletiva(coletiva)
            .cria();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, LeaveDatabase, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

TEST_P(LeaveDatabase, EveryColumnExistsUnderItsOwnName) {
    talvane::test::checkEveryColumnSelectable(c(), QStringLiteral("leave"));
}

// Periods are deleted and generated again when a counting start changes, and
// removing a collective vacation removes the bookings and periods it created.
TEST_P(LeaveDatabase, BookingsGoWithTheirPeriodAndCollectiveVacationsWithWhatTheyCreated) {
    const qint64 employee = person(QStringLiteral("Iara"));
    const qint64 collective = insert(QStringLiteral("INSERT INTO ColaboradorFeriasColetiva (EmpresaID, DataInicio, DataFim, "
                                                    "DataRetorno, Hash) VALUES (:e, :i, :f, :r, '20240701090000')"),
                                     {{"e", empresa}, {"i", QDate(2024, 7, 1)}, {"f", QDate(2024, 7, 10)},
                                      {"r", QDate(2024, 7, 11)}});
    const qint64 ordinary = period(employee, QDate(2023, 2, 1));
    const qint64 restarted = period(employee, QDate(2024, 7, 1), collective);
    booking(ordinary, 10);
    booking(ordinary, 10, collective);
    booking(restarted, 5);

    c().execute(QStringLiteral("DELETE FROM ColaboradorFeriasColetiva WHERE ColaboradorFeriasColetivaID = :c"),
                {{"c", collective}});
    EXPECT_EQ(count(QStringLiteral("ColaboradorFerias")), 1);
    EXPECT_EQ(count(QStringLiteral("ColaboradorFeriasGozo")), 1);
    EXPECT_EQ(count(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasID = %1").arg(ordinary)), 1);

    c().execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :p"), {{"p", employee}});
    EXPECT_EQ(count(QStringLiteral("ColaboradorFeriasGozo")), 0);
}

TEST_P(LeaveDatabase, StockItemsLoseADeletedCategoryAndTakeTheirMovementsWithThem) {
    const qint64 employee = person(QStringLiteral("João"));
    const qint64 category = insert(QStringLiteral("INSERT INTO Categoria (EmpresaID, Titulo, Tipo) VALUES (:e, 'Uniformes', 'E')"),
                                   {{"e", empresa}});
    const qint64 item = insert(QStringLiteral("INSERT INTO EstoqueItem (EmpresaID, Titulo, EstoqueMinimo, Unidade, EPI, "
                                              "CodigoEPI, VidaEPI, CategoriaID) VALUES (:e, 'Luva', 5, 'PAR', TRUE, 'CA-123', 30, :c)"),
                               {{"e", empresa}, {"c", category}});
    const QString move = QStringLiteral("INSERT INTO EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd, ColaboradorID, "
                                        "DataHora, Titulo, ValorUnitario, Data) VALUES (:i, :o, :q, :p, :h, '', :v, :d)");
    const QDateTime now(QDate(2024, 4, 2), QTime(8, 15));
    insert(move, {{"i", item}, {"o", "E"}, {"q", 2}, {"p", QVariant()}, {"h", now}, {"v", 12.5}, {"d", QDate(2024, 4, 1)}});
    // Issues are not checked against the stock: it may become negative.
    insert(move, {{"i", item}, {"o", "S"}, {"q", 5}, {"p", employee}, {"h", now}, {"v", QVariant()}, {"d", QDate(2024, 4, 2)}});
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT SUM(CASE WHEN Operacao = 'E' THEN Qtd ELSE -Qtd END) FROM EstoqueItemOperacao"))
                  .toInt(),
              -3);

    c().execute(QStringLiteral("DELETE FROM Categoria WHERE CategoriaID = :c"), {{"c", category}});
    EXPECT_EQ(count(QStringLiteral("EstoqueItem"), QStringLiteral("CategoriaID IS NULL")), 1);

    c().execute(QStringLiteral("DELETE FROM EstoqueItem WHERE EstoqueItemID = :i"), {{"i", item}});
    EXPECT_EQ(count(QStringLiteral("EstoqueItemOperacao")), 0);
}

TEST_P(LeaveDatabase, ExamTypesAndClinicsInUseStayAndAnExamTakesItsLogWithIt) {
    const qint64 employee = person(QStringLiteral("Karina"));
    const qint64 type = insert(QStringLiteral("INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade, MudaCargo) "
                                              "VALUES (:e, 'Exame Periódico', 365, FALSE)"),
                               {{"e", empresa}});
    const qint64 clinic = insert(QStringLiteral("INSERT INTO Clinicas (EmpresaID, RazaoSocial, NomeFantasia, Telefone1, CEP) "
                                                "VALUES (:e, 'Clínica Boa Saúde Ltda', 'Boa Saúde', '(11) 91234-5678', '01310-100')"),
                                 {{"e", empresa}});
    const qint64 exam = insert(QStringLiteral("INSERT INTO MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID, "
                                              "ClinicasID, CRM, DataRealizado, NomeMedico) VALUES (:t, :p, :c, '123456-SP', :d, 'Dra. Lia')"),
                               {{"t", type}, {"p", employee}, {"c", clinic}, {"d", QDate(2024, 1, 15)}});
    insert(QStringLiteral("INSERT INTO MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataAntiga, DataNova, CRM, "
                          "NomeMedico) VALUES (:x, :a, :n, '999-SP', 'Dr. Rui')"),
           {{"x", exam}, {"a", QDate(2023, 1, 15)}, {"n", QDate(2024, 1, 15)}});

    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM MedicinaOcupacional WHERE MedicinaOcupacionalID = :t"), {{"t", type}}),
                 DatabaseError);
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM Clinicas WHERE ClinicasID = :c"), {{"c", clinic}}), DatabaseError);

    c().execute(QStringLiteral("DELETE FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :x"), {{"x", exam}});
    EXPECT_EQ(count(QStringLiteral("MedicinaOcupacionalExamLog")), 0);
}

TEST_P(LeaveDatabase, PunchesGoWithTheirPersonWhileReasonsAndHolidaysStay) {
    const qint64 employee = person(QStringLiteral("Lucas"));
    const QString reasonText = QStringLiteral("COMPENSAÇÃO DE HORAS SÁB."); // 25 characters, the longest the clock writes
    ASSERT_EQ(reasonText.size(), 25);
    const qint64 reason = insert(QStringLiteral("INSERT INTO MotivoRelogioPonto (Titulo, Acao, EmpresaID) VALUES (:t, 'T', :e)"),
                                 {{"t", reasonText}, {"e", empresa}});
    const QString punch = QStringLiteral("INSERT INTO ColaboradorPonto (ColaboradorID, Data, Horario, MotivoRelogioPontoID) "
                                         "VALUES (:p, :d, :h, :m)");
    insert(punch, {{"p", employee}, {"d", QDate(2024, 3, 4)}, {"h", QTime(8, 5)}, {"m", QVariant()}});
    insert(punch, {{"p", employee}, {"d", QDate(2024, 3, 5)}, {"h", QVariant()}, {"m", reason}});

    // Two holidays with the same date and title are accepted.
    const QString holiday = QStringLiteral("INSERT INTO Feriado (EmpresaID, Feriado, Data, Ano) VALUES (:e, 'Carnaval', :d, 2024)");
    insert(holiday, {{"e", empresa}, {"d", QDate(2024, 2, 13)}});
    EXPECT_NO_THROW(insert(holiday, {{"e", empresa}, {"d", QDate(2024, 2, 13)}}));

    c().execute(QStringLiteral("DELETE FROM Colaborador WHERE ColaboradorID = :p"), {{"p", employee}});
    EXPECT_EQ(count(QStringLiteral("ColaboradorPonto")), 0);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Titulo FROM MotivoRelogioPonto")).toString(), reasonText);
    EXPECT_EQ(count(QStringLiteral("Feriado")), 2);
}

} // namespace

