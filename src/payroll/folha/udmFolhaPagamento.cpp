/*
 * Loads the tax tables once and lends them to the payroll calculations. The constructor opens
 * three datasets and copies the INSS and FGTS rows into tabelas_, so calculations can use them
 * without moving a dataset's cursor. The insert and lookup methods then hand their arguments to
 * the payroll function of the same name, adding the session's connection, tabelas_, or both.
 * tabelasImposto shares the same rows with other payroll code through the session's modules.
 */
#include "payroll/folha/udmFolhaPagamento.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamento::TdmFolhaPagamento(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    // Rows in key order: the first bracket that covers a salary is the first by key.
    cdsINSS = CriaDataSet(this, QStringLiteral("cdsINSS"),
                          QStringLiteral("SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota, MesInicio FROM INSS ORDER BY INSSID"), sessao.conexao);
    cdsFGTS = CriaDataSet(this, QStringLiteral("cdsFGTS"), QStringLiteral("SELECT FGTSID, Ano, Aliquota FROM FGTS ORDER BY FGTSID"), sessao.conexao);
    // IRRF rows stay in the dataset and are not copied into tabelas_, which is why insereIRRF
    // passes the connection and a date but no tables.
    cdsIRRF = CriaDataSet(this, QStringLiteral("cdsIRRF"),
                          QStringLiteral("SELECT IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                         "DescontoDependente, DescontoSimplificado FROM IRRF ORDER BY DataInicio, ValorInicio"), sessao.conexao);
    AbreDataSetNovaConexao(cdsINSS, sessao.conexao, sessao.web);
    AbreDataSetNovaConexao(cdsFGTS, sessao.conexao, sessao.web);
    AbreDataSetNovaConexao(cdsIRRF, sessao.conexao, sessao.web);
    // Each row by its number: the dataset's current row stays where it is.
    auto valor = [](ClientDataSet* ds, int linha, const char* campo) {
        const QVariant v = ds->valueAt(linha, IndiceCampo(ds, campo));
        // A null cell counts as zero, so an empty MesInicio reaches the test below as 0.
        return v.isNull() ? 0.0 : v.toDouble();
    };
    ParaCadaLinhaSemFiltro(cdsINSS, [&](int r) {
        // A set without a first month is of the whole year.
        const double mes = valor(cdsINSS, r, "MesInicio");
        // MesInicio 3 is kept as 3, while null or 0 becomes 1, so each row held in memory has a
        // first month of at least 1.
        tabelas_.inss.push_back({int(valor(cdsINSS, r, "Ano")), valor(cdsINSS, r, "ValorInicio"), valor(cdsINSS, r, "ValorFinal"),
                                 valor(cdsINSS, r, "Aliquota"), mes >= 1 ? int(mes) : 1});
    });
    ParaCadaLinhaSemFiltro(cdsFGTS, [&](int r) {
        tabelas_.fgts.push_back({int(valor(cdsFGTS, r, "Ano")), valor(cdsFGTS, r, "Aliquota")});
    });
}

TdmFolhaPagamento::~TdmFolhaPagamento() = default;

void TdmFolhaPagamento::insereSalario(int FolhaPagamentoID, double Salario) {
    payroll::insereSalario(*sessao_.conexao, FolhaPagamentoID, Salario);
}

// Ano 2020 is passed on as 1 December 2020, a date by which a set with MesInicio 3 has already
// begun.
void TdmFolhaPagamento::insereINSS(int Ano, int FolhaPagamenID, double SalarioBase) {
    // Given a year alone, the year's last set of brackets and rule apply.
    payroll::insereINSS(*sessao_.conexao, tabelas_, QDate(Ano, 12, 1), FolhaPagamenID, SalarioBase);
}

void TdmFolhaPagamento::insereBeneficios(int FolhaPagamentoID, int ColaboradorID, int Ano, int Mes) {
    payroll::insereBeneficios(*sessao_.conexao, FolhaPagamentoID, ColaboradorID, Ano, Mes);
}

double TdmFolhaPagamento::insereIRRF(const QDate& Data, int FolhaPagamentoID, int ColaboradorID,
                                     double SalarioDescontandoINSS) {
    return payroll::insereIRRF(*sessao_.conexao, Data, FolhaPagamentoID, ColaboradorID, SalarioDescontandoINSS);
}

double TdmFolhaPagamento::retornaValorFGTS(double SalarioBase, int Ano) const {
    return payroll::retornaValorFGTS(tabelas_, SalarioBase, Ano);
}

int TdmFolhaPagamento::retornaQtdDependentes(int ColaboradorID) {
    return payroll::retornaQtdDependentes(*sessao_.conexao, ColaboradorID);
}

QList<int> TdmFolhaPagamento::retornaFolhaPagamentoIDRelatorioHolerite(int ColaboradorID, const QDate& ReferenciaInicio,
                                                                      const QDate& ReferenciaFim) {
    return payroll::retornaFolhaPagamentoIDRelatorioHolerite(*sessao_.conexao, ColaboradorID, ReferenciaInicio,
                                                              ReferenciaFim);
}

} // namespace talvane

namespace talvane::payroll {

// The result is a copy, so the caller may keep it. With the module present the rows are those read
// at its creation, and later changes to the tax tables are not seen; without it each call reads
// the database.
TabelasImposto tabelasImposto(Sessao& sessao) {
    if (const TdmFolhaPagamento* folha = sessao.modulos.modulo<TdmFolhaPagamento>()) return folha->tabelas();
    return TabelasImposto::carrega(*sessao.conexao);
}

} // namespace talvane::payroll
