#pragma once
// The payslips ("holerite"): one page set per validated payroll record of the
// signed-in company (the company heading, the employee, the record's lines,
// its bases and totals and termination costs) and a block of sums over every
// printed record. Data first (carregaHolerites), then the layout.

#include "payroll/folha.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}
namespace talvane::report {
class Document;
}

namespace talvane::payroll {

struct Holerite {
    int FolhaPagamentoID = 0;
    int ColaboradorID = 0;
    // Heading
    QString NomeFantasia, CNPJ, Endereco;   // Endereco: "Rua, nº 10, Bairro - Cidade-UF"
    QString Nome, Titulo;                   // the employee's current position
    QDate DataNascimento, DataAdmissao, Referencia;
    QString calcReferencia;                 // "Janeiro/2024"
    // Footer
    double SalarioBase = 0, TotalVencimento = 0, TotalDesconto = 0, SalarioLiquido = 0;
    double BaseFGTS = 0, BaseINSS = 0, BaseIRRF = 0, FGTS = 0, FaixaIRRF = 0;
    bool Demissao = false;
    double AvisoPrevio = 0, MultaFGTS = 0, FeriasProporcional = 0, DecimoTerceiroProporcional = 0, Multa = 0,
           OutrosEncargos = 0;
    QString Descricao;
    std::vector<LinhaFolha> linhas;
};

struct SomasHolerite {
    double SalarioBase = 0, BaseINSS = 0, BaseFGTS = 0, FGTS = 0, BaseIRRF = 0, FaixaIRRF = 0;
    double TotalVencimento = 0, TotalDesconto = 0, SalarioLiquido = 0;
    double MultaFGTS = 0, FeriasProporcional = 0, DecimoTerceiroProporcional = 0, Multa = 0, OutrosEncargos = 0,
           AvisoPrevio = 0, TotalDemissao = 0;
};

struct DadosHolerites {
    std::vector<Holerite> registros;  // in the order of the ids given
    SomasHolerite somas;
};

// The validated records among `ids` whose employee belongs to the company,
// with their lines; the ids are bound as parameters. A record whose employee
// has no position or employment row is still listed.
DadosHolerites carregaHolerites(data::SqlConnection& c, int EmpresaID, const QList<int>& ids);

// The payslip document: a new page per record, the sums on the last page.
report::Document relatorioHolerite(const DadosHolerites& dados, const QImage& logo);

} // namespace talvane::payroll
