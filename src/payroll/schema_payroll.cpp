#include "payroll/schema_payroll.h"

#include "core/data/schema.h"
#include "payroll/folha/tabelas_impostos.h"

namespace talvane::payroll {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {

const QString kOwner = QStringLiteral("payroll");

// Tax tables shared by every company. The official tables of the years the
// program knows are delivered with the database (tabelas_impostos_dados.cpp);
// later years are added outside the client. Rates are fractions (0.08 is 8 %).
void registerTaxTables(SchemaRegistry& r) {
    r.table("INSS", kOwner)
        .comment("Social-security contribution brackets per year, each set from its first month.")
        .id("INSSID")
        .integer("Ano")
        .money("ValorInicio")
        .money("ValorFinal")
        .floating("Aliquota")
        .integer("MesInicio")
        .index({"Ano"});

    r.table("FGTS", kOwner)
        .comment("Severance-fund rate per year.")
        .id("FGTSID")
        .integer("Ano").notNull()
        .floating("Aliquota").notNull()
        .index({"Ano"});

    r.table("IRRF", kOwner)
        .comment("Income-tax brackets per validity period, with the deduction per dependant and the simplified discount.")
        .id("IRPFID")
        .date("DataInicio")
        .date("DataTermino")
        .money("ValorInicio")
        .money("ValorFinal")
        .floating("Aliquota")
        .money("DeduzirIR")
        .money("DescontoDependente")
        .money("DescontoSimplificado")
        .index({"DataInicio", "DataTermino"});

    // The name carries a digest of the delivered tables, so a changed or added
    // year reaches databases whose tables are already up to date.
    registraTabelasImposto(r);
}

// Payroll records. A record's lines go with it; a catalogue item used by any
// line cannot be deleted.
void registerPayroll(SchemaRegistry& r) {
    r.table("FolhaPagamentoItem", kOwner)
        .comment("Payroll item of a company's catalogue (Padrao: offered to every company).")
        .id("FolhaPagamentoItemID")
        .integer("Codigo").notNull()
        .text("Descricao", 100).notNull()
        .boolean("Bonificacao").defaultValue("FALSE")
        .text("TipoValor", 1).notNull()
        .text("TipoDesconto", 1).notNull()
        .floating("ValorReferencia").notNull()
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .boolean("Padrao").defaultValue("FALSE")
        .index({"EmpresaID"})
        .index({"Padrao"});

    // TituloID keeps the position the employee held when the record was made,
    // so it carries no foreign key.
    r.table("FolhaPagamento", kOwner)
        .comment("Payroll record of one employee for one reference date, with bases, totals and termination costs.")
        .id("FolhaPagamentoID")
        .integer("ColaboradorID").notNull().references("Colaborador")
        .date("Referencia")
        .integer("TituloID")
        .integer("ColaboradorAdmissaoRescisaoID").references("ColaboradorAdmissaoRescisao")
        .money("SalarioBase")
        .text("HashNum", 20)
        .money("TotalVencimento")
        .money("TotalDesconto")
        .money("SalarioLiquido")
        .money("BaseFGTS")
        .money("BaseINSS")
        .money("BaseIRRF")
        .money("FGTS")
        .floating("FaixaIRRF")
        .boolean("Validado").defaultValue("FALSE")
        .boolean("Demissao").defaultValue("FALSE")
        .money("AvisoPrevio")
        .money("MultaFGTS")
        .money("FeriasProporcional")
        .money("DecimoTerceiroProporcional")
        .money("Multa")
        .money("OutrosEncargos")
        .memo("Descricao")
        .integer("UsuarioID")
        .dateTime("DataHoraRegistro")
        .index({"ColaboradorID", "Referencia"})
        .index({"ColaboradorAdmissaoRescisaoID"})
        .index({"Referencia"})
        .index({"HashNum"});

    r.table("FolhaPagamentoDetalhe", kOwner)
        .comment("Line of a payroll record: an earning or a deduction.")
        .id("FolhaPagamentoDetalheID")
        .integer("FolhaPagamentoID").notNull().references("FolhaPagamento", OnDelete::Cascade)
        .integer("FolhaPagamentoItemID").references("FolhaPagamentoItem", OnDelete::Restrict)
        .integer("Codigo")
        .text("Descricao", 200)
        .floating("ValorReferencia")
        .money("Vencimento")
        .money("Desconto")
        .boolean("Porcentagem")
        .boolean("Desconta")
        .boolean("Bonificacao")
        .boolean("Agregar")
        .index({"FolhaPagamentoID", "Codigo"})
        .index({"FolhaPagamentoItemID"});
}

// Benefits. Standard benefit types have no company. A benefit's month values
// and health-plan price lines are part of it and go with it; a price line held
// by an employee cannot be deleted. An employee's benefit rows go with the
// employee (and a dependant's health plan with the dependant), while a benefit
// held by anyone cannot be deleted. ColaboradorBeneficio.BeneficioVariavelID
// only marks the row as a variable benefit (its amounts are read per month
// through BeneficioID), so it carries no foreign key.
void registerBenefits(SchemaRegistry& r) {
    r.table("BeneficioTipo", kOwner)
        .comment("Benefit type of a company, or a standard type offered for export.")
        .id("BeneficioTipoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .memo("Obs")
        .index({"EmpresaID"});

    // Nome may be empty for a moment: a new benefit is saved unnamed before it
    // is turned into a variable benefit or a health plan.
    r.table("Beneficio", kOwner)
        .comment("Benefit with its default company cost and salary deduction (per cent or fixed).")
        .id("BeneficioID")
        .integer("BeneficioTipoID").notNull().references("BeneficioTipo")
        .text("Nome", 150)
        .money("CustoEmpresa")
        .floating("Desconto")
        .money("ValorDesconto")
        .memo("Obs")
        .boolean("AgregarSalario").defaultValue("FALSE")
        .text("TipoValor", 6)
        .integer("VidasInicio")
        .integer("VidasFim")
        .index({"BeneficioTipoID"});

    r.table("BeneficioVariavel", kOwner)
        .comment("Values of a variable benefit for one month.")
        .id("BeneficioVariavelID")
        .integer("BeneficioID").notNull().references("Beneficio", OnDelete::Cascade)
        .integer("Ano").notNull()
        .integer("Mes").notNull()
        .money("CustoEmpresa")
        .floating("Desconto")
        .money("ValorDesconto")
        .index({"BeneficioID", "Ano", "Mes"});

    r.table("PlanoSaude", kOwner)
        .comment("Price line of a health plan: plan, accommodation and age bracket.")
        .id("PlanoSaudeID")
        .integer("BeneficioID").notNull().references("Beneficio", OnDelete::Cascade)
        .text("Plano", 10)
        .text("Acomodacao", 20)
        .integer("IdadeInicio")
        .integer("IdadeFim")
        .money("Valor")
        .unique({"BeneficioID", "Plano", "Acomodacao", "IdadeInicio", "IdadeFim"});

    r.table("ColaboradorBeneficio", kOwner)
        .comment("Benefit given to an employee, or a health plan to one of the employee's dependants.")
        .id("ColaboradorBeneficioID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .integer("BeneficioID").notNull().references("Beneficio")
        .floating("Desconto")
        .money("ValorDesconto")
        .money("CustoEmpresa")
        .memo("Obs")
        .boolean("AgregarSalario")
        .text("TipoValor", 6)
        .integer("BeneficioVariavelID")
        .integer("PlanoSaudeID").references("PlanoSaude", OnDelete::Restrict)
        .integer("ColaboradorDependenteID").references("ColaboradorDependente", OnDelete::Cascade)
        .index({"ColaboradorID"})
        .index({"BeneficioID"})
        .index({"PlanoSaudeID"})
        .index({"ColaboradorDependenteID"});
}

// Salary adjustments. The history keeps positions and career levels as they
// were, so those columns carry no foreign keys; an employment record with
// adjustments cannot be deleted.
void registerAdjustments(SchemaRegistry& r) {
    r.table("ColaboradorReajuste", kOwner)
        .comment("Salary change of one employment record, with reason and any change of position or level.")
        .id("ColaboradorReajusteID")
        .integer("ColaboradorAdmissaoRescisaoID")
            .references("ColaboradorAdmissaoRescisao", OnDelete::Restrict)
        .integer("ColaboradorID").notNull().references("Colaborador")
        .money("SalarioAnterior")
        .floating("PorcentReajuste")
        .text("TipoAnterior", 1)
        .text("TipoPosterior", 1)
        .money("SalarioPosterior")
        .text("Motivo", 1)
        .memo("Obs")
        .date("DataReajuste")
        .integer("TituloIDDe")
        .integer("TituloIDPara")
        .integer("TituloPlanoCarreiraIDDe")
        .integer("TituloPlanoCarreiraIDPara")
        .index({"ColaboradorID", "ColaboradorAdmissaoRescisaoID"})
        .index({"ColaboradorAdmissaoRescisaoID", "DataReajuste"});

    // A log: rows are only added and read; its generated key (last, as in
    // the databases it was added to) only names a row.
    r.table("ReajusteLog", kOwner)
        .comment("Log of collective salary adjustments applied to a company.")
        .integer("UsuarioIDResp")
        .dateTime("DataReajuste")
        .floating("Porcentagem")
        .text("TipoReajuste", 1)
        .integer("EmpresaID")
        .id("ReajusteLogID")
        .index({"EmpresaID", "TipoReajuste", "DataReajuste"});
}

// Team budgets. A budget's allocations and operations, and an operation's
// employee links, go with it (the links also go with their person). A budget
// category in use by an allocation cannot be deleted; deleting a team leaves
// its budgets without a team. BudgetLog keeps the history of budgets that no
// longer exist, so it carries no foreign keys.
void registerBudgets(SchemaRegistry& r) {
    r.table("Budget", kOwner)
        .comment("Money a company sets aside for a period, optionally for one team.")
        .id("BudgetID")
        .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .text("Titulo", 300).notNull()
        .memo("Obs")
        .date("DataInicio")
        .date("DataTermino")
        .integer("EquipeID").references("Equipe", OnDelete::SetNull)
        .dateTime("DataHora")
        .integer("UsuarioIDAlter")
        .index({"EmpresaID", "Titulo"})
        .index({"EquipeID"});

    r.table("BudgetCategoria", kOwner)
        .comment("Allocation of a budget to one budget category (at most one per category).")
        .id("BudgetCategoriaID")
        .integer("BudgetID").notNull().references("Budget", OnDelete::Cascade)
        .integer("CategoriaID").notNull().references("Categoria", OnDelete::Restrict)
        .money("Orcamento")
        .integer("UsuarioIDAlter")
        .unique({"BudgetID", "CategoriaID"})
        .index({"CategoriaID"});

    r.table("BudgetOperacao", kOwner)
        .comment("Spending booked against a budget's allocated category.")
        .id("BudgetOperacaoID")
        .integer("BudgetID").notNull().references("Budget", OnDelete::Cascade)
        .integer("CategoriaID").notNull().references("Categoria")
        .money("Valor")
        .date("Data")
        .text("Titulo", 200).notNull()
        .memo("Obs")
        .integer("UsuarioID")
        .index({"BudgetID", "CategoriaID"})
        .index({"BudgetID", "Data"})
        .index({"CategoriaID"});

    r.table("BudgetOperacaoCol", kOwner)
        .comment("Employee a budget operation was spent on.")
        .id("BudgetOperacaoColID")
        .integer("BudgetOperacaoID").notNull().references("BudgetOperacao", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .index({"BudgetOperacaoID"})
        .index({"ColaboradorID"});

    r.table("BudgetLog", kOwner)
        .comment("Change log of budgets, allocations and operations: 'I' insert, 'A' change, 'E' delete.")
        .id("BudgetLogID")
        .integer("BudgetID")
        .integer("UsuarioID")
        .text("Comentario", 150)
        .dateTime("DataHora")
        .text("Acao", 1)
        .memo("Descricao")
        .integer("CategoriaID")
        .index({"BudgetID"})
        .index({"Acao", "DataHora"});
}

// Loans. A loan's instalments go with it.
void registerLoans(SchemaRegistry& r) {
    r.table("Emprestimo", kOwner)
        .comment("Loan of a company to an employee, repaid in instalments without interest.")
        .id("EmprestimoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("ColaboradorID").notNull().references("Colaborador")
        .text("Titulo", 100).notNull()
        .memo("Obs")
        .dateTime("DataCadastro")
        .dateTime("UltimaAlteracao")
        .integer("UsuarioIDAlteracao")
        .index({"EmpresaID", "DataCadastro"})
        .index({"ColaboradorID"});

    r.table("EmprestimoParcela", kOwner)
        .comment("Instalment of a loan: amount, due date and, once received, payment date.")
        .id("EmprestimoParcelaID")
        .integer("EmprestimoID").notNull().references("Emprestimo", OnDelete::Cascade)
        .text("Descricao", 100)
        .money("Valor")
        .date("DataVencimento").notNull()
        .date("DataPagamento")
        .text("FormaPag", 200)
        .text("Obs", 500)
        .index({"EmprestimoID", "DataVencimento"})
        .index({"DataVencimento"});
}

} // namespace

void registerSchema(SchemaRegistry& r) {
    registerTaxTables(r);
    registerPayroll(r);
    registerBenefits(r);
    registerAdjustments(r);
    registerBudgets(r);
    registerLoans(r);
}

} // namespace talvane::payroll
