/*
 * Seeds one year of INSS, FGTS and IRRF rates and gives payroll tests short calls to add
 * employees, dependants and benefits. SetUp runs the base fixture first, then replaces the tax
 * rows, then creates one position under a new family. That position's id stays in cargo, and
 * empregado puts it on new employees unless told not to. The id empregado returns is what
 * dependentes and beneficio take, so an employee has to be created before them. The employment id
 * is not returned but left in vinculo.
 */
#pragma once
// A company with the 2024 tax tables and employees to pay, on every engine.
// The tables are the fixture's own: the rows delivered with the database are
// removed first, so 2024 is the only year with tables.
//
// INSS 2024: up to 1412.00 7.5 %, 2666.68 9 %, 4000.03 12 %, 7786.02 14 %.
// FGTS 2024: 8 %.
// IRRF 2024: up to 2259.20 0 %; 2826.65 7.5 % (169.44); 3751.05 15 % (381.44);
// 4664.68 22.5 % (662.77); above 27.5 % (896.00); 189.59 per dependant.

#include "core/data/connection.h"
#include "schemacheck.h"
#include "testdata.h"

#include <QDate>
#include <gtest/gtest.h>

namespace talvane::test {

// The delete has no year condition, so a second call with another year leaves just that year, with
// these same rates.
inline void tabelasDoAno(data::SqlConnection& c, int ano = 2024) {
    for (const char* t : {"INSS", "FGTS", "IRRF"}) c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Rates are fractions, not percents. Each row starts one cent after the previous one ends:
    // 1412.00 is in the first and 1412.01 in the second, while an unrounded 1412.005 lies in
    // neither.
    struct {
        double ini, fim, aliq;
    } inss[] = {{0, 1412.00, 0.075}, {1412.01, 2666.68, 0.09}, {2666.69, 4000.03, 0.12}, {4000.04, 7786.02, 0.14}};
    for (const auto& f : inss)
        testdata::linha(c, QStringLiteral("INSS"))
            .com(QStringLiteral("Ano"), ano)
            .com(QStringLiteral("ValorInicio"), f.ini)
            .com(QStringLiteral("ValorFinal"), f.fim)
            .com(QStringLiteral("Aliquota"), f.aliq)
            .cria();
    testdata::linha(c, QStringLiteral("FGTS")).com(QStringLiteral("Ano"), ano).com(QStringLiteral("Aliquota"), 0.08).cria();
    // The deduction makes one multiplication enough: 3000.00 gives 3000 x 0.15 - 381.44 = 68.56.
    // The open last bracket is stored with 9999999 as its end.
    struct {
        double ini, fim, aliq, deduz;
    } irrf[] = {{0, 2259.20, 0, 0},
                {2259.21, 2826.65, 0.075, 169.44},
                {2826.66, 3751.05, 0.15, 381.44},
                {3751.06, 4664.68, 0.225, 662.77},
                {4664.69, 9999999, 0.275, 896.00}};
    // These rows are found by a date range instead of Ano, here the whole year. The dependant
    // amount is the same on each row.
    for (const auto& f : irrf)
        testdata::linha(c, QStringLiteral("IRRF"))
            .com(QStringLiteral("DataInicio"), QDate(ano, 1, 1))
            .com(QStringLiteral("DataTermino"), QDate(ano, 12, 31))
            .com(QStringLiteral("ValorInicio"), f.ini)
            .com(QStringLiteral("ValorFinal"), f.fim)
            .com(QStringLiteral("Aliquota"), f.aliq)
            .com(QStringLiteral("DeduzirIR"), f.deduz)
            .com(QStringLiteral("DescontoDependente"), 189.59)
            .cria();
}

class FolhaTest : public CompanyRowsTest {
protected:
    void SetUp() override {
        CompanyRowsTest::SetUp();
        tabelasDoAno(c());
        const qint64 familia = testdata::familia(c(), empresa).cria();
        cargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
    }

    // An employee with a position and an employment row admitted in 2020.
    int empregado(double salario, const QString& nome = QStringLiteral("Ana"), bool comCargo = true,
                  const QDate& rescisao = QDate()) {
        auto p = testdata::pessoa(c(), empresa).nome(nome);
        if (comCargo) p.cargo(cargo);
        const int id = int(p.cria());
        auto v = testdata::vinculo(c(), empresa, id).salario(salario).admissao(QDate(2020, 3, 2));
        // The default QDate is invalid and leaves the employment without a termination date.
        if (rescisao.isValid()) v.rescisao(rescisao);
        // Overwritten by each call: a test with two employees must copy the first id before
        // creating the second.
        vinculo = int(v.cria());
        return id;
    }
    void dependentes(int colaborador, int n) {
        for (int i = 0; i < n; ++i) testdata::dependente(c(), colaborador).cria();
    }
    // A benefit of the company given to the employee with its deductions.
    int beneficio(int colaborador, const QString& nome, const QVariant& desconto, const QVariant& valorDesconto,
                  const QVariant& variavel = QVariant()) {
        // Each call makes its own type and benefit, so two calls with the same name give two
        // separate benefits.
        const qint64 tipo = testdata::linha(c(), QStringLiteral("BeneficioTipo"))
                                .com(QStringLiteral("EmpresaID"), empresa)
                                .com(QStringLiteral("Titulo"), QStringLiteral("Geral"))
                                .cria();
        const int b = int(testdata::linha(c(), QStringLiteral("Beneficio"))
                              .com(QStringLiteral("BeneficioTipoID"), tipo)
                              .com(QStringLiteral("Nome"), nome)
                              .cria());
        auto l = testdata::linha(c(), QStringLiteral("ColaboradorBeneficio"))
                     .com(QStringLiteral("ColaboradorID"), colaborador)
                     .com(QStringLiteral("BeneficioID"), b)
                     .com(QStringLiteral("Desconto"), desconto)
                     .com(QStringLiteral("ValorDesconto"), valorDesconto);
        // A default QVariant is invalid, and the column is then not set at all.
        if (variavel.isValid()) l.com(QStringLiteral("BeneficioVariavelID"), variavel);
        l.cria();
        // The id of the benefit, not of the row that links it to the employee.
        return b;
    }

    int cargo = 0;
    int vinculo = 0;
};

} // namespace talvane::test
