#include "leave/schema_leave.h"

#include "core/data/connection.h"
#include "core/data/schema.h"

namespace talvane::leave {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;
using talvane::data::SqlConnection;

namespace {

const QString kOwner = QStringLiteral("leave");

// Vacations. Every acquisition period is worth 30 days; bookings use them up.
// Deleting a period deletes its bookings (periods are deleted and generated
// again when an employee's counting start changes); removing a collective
// vacation removes the bookings and the periods it created.
void registerVacations(SchemaRegistry& r) {
    r.table("ColaboradorFeriasColetiva", kOwner)
        .comment("Collective vacation: the same days booked for a group of employees.")
        .id("ColaboradorFeriasColetivaID")
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .date("DataInicio").notNull()
        .date("DataFim").notNull()
        .date("DataRetorno")
        .memo("Obs")
        .text("Hash", 14)
        .index({"EmpresaID", "DataInicio"})
        .index({"EmpresaID", "Hash"});

    // The planning columns after DataPrevista (a single-row plan in two parts)
    // are read by the planned-vacation reports and written outside the client.
    r.table("ColaboradorFerias", kOwner)
        .comment("Acquisition period of an employee's vacation, due from DataSistema.")
        .id("ColaboradorFeriasID")
        .integer("ColaboradorID").notNull().references("Colaborador")
        .date("PeriodoAquisitivoInicio")
        .date("PeriodoAquisitivoFim")
        .date("DataSistema")
        .date("DataPrevista")
        .integer("ColaboradorFeriasColetivaID").references("ColaboradorFeriasColetiva", OnDelete::Cascade)
        .date("DataSaida")
        .date("DataRetorno")
        .memo("Obs")
        .integer("EmendaFeriados")
        .integer("DiasPrimeiraFerias")
        .integer("DiasSegundaFerias")
        .date("DataPrevistaSegunda")
        .date("DataSaidaSegunda")
        .date("DataRetornoSegunda")
        .money("ValorParcial1")
        .money("ValorParcial2")
        .integer("DiasAbonoPecuniario")
        .money("ValorAbono")
        .date("RetornoPrevistoPrimeira")
        .date("RetornoPrevistoSegunda")
        .index({"ColaboradorID", "DataSistema"})
        .index({"ColaboradorFeriasColetivaID"})
        .index({"DataSistema"})
        .index({"DataPrevista"})
        .index({"DataSaida"});

    r.table("ColaboradorFeriasGozo", kOwner)
        .comment("Booking against an acquisition period: rest days, cash allowance and deducted days.")
        .id("ColaboradorFeriasGozoID")
        .integer("ColaboradorFeriasID").notNull().references("ColaboradorFerias", OnDelete::Cascade)
        .integer("DiasConceder").notNull()
        .integer("DiasAbonoPecuniario").notNull()
        .integer("AbonoPecuniario").notNull()
        .integer("DiasDescontar").notNull()
        .date("PeriodoGozoInicio")
        .date("PeriodoGozoFim")
        .date("AbonoPecuniarioInicio")
        .date("AbonoPecuniarioFim")
        .date("DataRetorno")
        .date("DataEmissao").notNull()
        .date("DataPagamento").notNull()
        .money("ValorPagamento")
        .memo("obs")
        .integer("ColaboradorFeriasColetivaID").references("ColaboradorFeriasColetiva", OnDelete::Cascade)
        .index({"ColaboradorFeriasID"})
        .index({"ColaboradorFeriasColetivaID"})
        .index({"PeriodoGozoInicio"})
        .index({"DataRetorno"});
}

// Time clock. A punch row is either a clock time (Horario) or a reason. Any
// person may carry a clock code, so punches go with their person.
void registerTimeClock(SchemaRegistry& r) {
    r.table("MotivoRelogioPonto", kOwner)
        .comment("Reason written by the time clock: 'T' counts as worked hours, 'F' as absence.")
        .id("MotivoRelogioPontoID")
        .text("Titulo", 25)
        .text("Acao", 1)
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .index({"EmpresaID"});

    r.table("ColaboradorPonto", kOwner)
        .comment("Time-clock punch of an employee on a day: a time or a reason.")
        .id("ColaboradorPontoID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .date("Data")
        .time("Horario")
        .integer("MotivoRelogioPontoID").references("MotivoRelogioPonto")
        // A day's punches with their time and reason: looking for a stored punch (an import
        // skips those it already has) reads the index alone, never the rows.
        .index({"ColaboradorID", "Data", "Horario", "MotivoRelogioPontoID"})
        .index({"MotivoRelogioPontoID"});
    // The day's index had only the person and the day; the one above replaces it.
    r.addUpgrade(3, QStringLiteral("ColaboradorPonto: índice do dia com horário e motivo"), [](SqlConnection& c) {
        c.execute(QStringLiteral("DROP INDEX IF EXISTS ix_colaboradorponto_colaboradorid_data"));
    });
}

void registerHolidays(SchemaRegistry& r) {
    r.table("Feriado", kOwner)
        .comment("Holiday of a company: national ('N'), state ('E') or municipal ('M').")
        .id("FeriadoID")
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .text("Feriado", 200)
        .date("Data")
        .memo("Obs")
        .integer("Ano")
        .text("Tipo", 1)
        .integer("EstadoID").references("Estado")
        .integer("CidadeID").references("Cidade")
        .index({"EmpresaID", "Ano"})
        .index({"EmpresaID", "Data"})
        .index({"EstadoID"})
        .index({"CidadeID"});
}

// Stock. The current stock of an item is computed from its movements, which
// go with the item. Deleting a stock category leaves its items without one.
void registerStock(SchemaRegistry& r) {
    r.table("EstoqueItem", kOwner)
        .comment("Stock item of a company (protective equipment, uniforms, tools) with its minimum stock.")
        .id("EstoqueItemID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .memo("Obs")
        .integer("EstoqueMinimo").notNull()
        .text("Unidade", 10).notNull()
        .boolean("EPI").defaultValue("FALSE")
        .text("CodigoEPI", 50)
        .integer("VidaEPI")
        .integer("CategoriaID").references("Categoria", OnDelete::SetNull)
        .text("Patrimonio", 25)
        .index({"EmpresaID"})
        .index({"CategoriaID"});

    r.table("EstoqueItemOperacao", kOwner)
        .comment("Stock movement: entry ('E') with unit price, or issue ('S') optionally to an employee.")
        .id("EstoqueItemOperacaoID")
        .integer("EstoqueItemID").notNull().references("EstoqueItem", OnDelete::Cascade)
        .text("Operacao", 1)
        .integer("Qtd")
        .integer("ColaboradorID").references("Colaborador")
        .integer("UsuarioID")
        .dateTime("DataHora")
        .text("Titulo", 100)
        .memo("Obs")
        .money("ValorUnitario")
        .date("Data")
        // Covers the totals per item (kind and quantity read from the index).
        .index({"EstoqueItemID", "Operacao", "Qtd"})
        .index({"ColaboradorID"})
        .index({"DataHora"});
}

// Occupational health. The extension log of an exam goes with it; the
// position columns keep history and carry no foreign key.
void registerOccupationalHealth(SchemaRegistry& r) {
    r.table("Clinicas", kOwner)
        .comment("Clinic where a company's occupational exams are done.")
        .id("ClinicasID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("RazaoSocial", 100).notNull()
        .text("NomeFantasia", 100).notNull()
        .text("CNPJ", 15)
        .text("WebSite", 50)
        .text("Email", 100)
        .text("Telefone1", 15)
        .text("Telefone2", 15)
        .text("Endereco", 100)
        .integer("Numero")
        .text("Complemento", 100)
        .text("Bairro", 100)
        .text("CEP", 10)
        .integer("EstadoID").references("Estado")
        .integer("CidadeID").references("Cidade")
        .index({"EmpresaID"})
        .index({"EstadoID"})
        .index({"CidadeID"});

    r.table("MedicinaOcupacional", kOwner)
        .comment("Exam type of a company with its validity in days (0: no expiry).")
        .id("MedicinaOcupacionalID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 100).notNull()
        .memo("Obs")
        .integer("DiasValidade").defaultValue("0")
        .boolean("MudaCargo").defaultValue("FALSE")
        .index({"EmpresaID", "Titulo"});

    r.table("MedicinaOcupacionalExam", kOwner)
        .comment("Occupational exam of an employee: type, date, doctor, clinic and position.")
        .id("MedicinaOcupacionalExamID")
        .integer("MedicinaOcupacionalID").notNull().references("MedicinaOcupacional")
        .integer("ColaboradorID").notNull().references("Colaborador")
        .integer("ClinicasID").references("Clinicas")
        .text("CRM", 15)
        .date("DataRealizado")
        .text("NomeMedico", 100)
        .integer("TituloID")
        .index({"ColaboradorID"})
        .index({"MedicinaOcupacionalID", "DataRealizado"})
        .index({"ClinicasID"});

    r.table("MedicinaOcupacionalExamLog", kOwner)
        .comment("History of an exam's date changes, with the previous doctor and position.")
        .id("MedicinaOcupacionalExamLogID")
        .integer("MedicinaOcupacionalExamID").notNull()
            .references("MedicinaOcupacionalExam", OnDelete::Cascade)
        .date("DataAntiga")
        .date("DataNova")
        .text("CRM", 15)
        .text("NomeMedico", 100)
        .integer("TituloID")
        .index({"MedicinaOcupacionalExamID"})
        .index({"DataNova"});
}

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerVacations(r);
    registerTimeClock(r);
    registerHolidays(r);
    registerStock(r);
    registerOccupationalHealth(r);
}

} // namespace talvane::leave
