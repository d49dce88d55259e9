#pragma once
// The payslips ("holerite"): one page set per validated payroll record of the
// signed-in company (the company heading, the employee, the record's lines,
// its bases and totals and termination costs) and a block of sums over every
// printed record. Data first (carregaHolerites), then the layout.

#include "core/access/sessao.h"
#include "payroll/folha/folha.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}
namespace talvane::report {
class Document;
}

namespace talvane::data {
class ClientDataSet;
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
// has no position or employment row is still listed. A record listed twice
// is given once, at its first place.
DadosHolerites carregaHolerites(data::SqlConnection& c, int EmpresaID, const QList<int>& ids);

// The same records one at a time, read a block of ids at a time: a run over
// any number of payslips holds one block.
class LeitorHolerites {
public:
    LeitorHolerites(data::SqlConnection& c, int EmpresaID, QList<int> ids, int bloco = 1000);
    // The next record; false after the last.
    bool proximo(Holerite& h);
    // Back to the first record.
    void reinicia();

private:
    void leBloco();
    data::SqlConnection& c_;
    int empresa_;
    QList<int> ids_;
    int bloco_;
    qsizetype lidoAte_ = 0;          // ids read so far
    std::vector<Holerite> lidos_;     // the block read, in the order of the ids
    size_t atual_ = 0;
    QSet<int> dados_;                 // records given already
};

// The company's address as the payslip's heading prints it, "Rua, nº 10,
// Bairro - Cidade-UF", each part with its separator only when it is filled.
QString enderecoHolerite(const QString& rua, const QString& numero, const QString& bairro, const QString& cidade,
                         const QString& uf);

// Adds a record's figures to the sums.
void somaHolerite(SomasHolerite& s, const Holerite& h);

// The payslip document: a new page per record, the sums on the last page.
report::Document relatorioHolerite(const DadosHolerites& dados, const QImage& logo);

// The same payslips read, laid out and written to a PDF page by page, so the
// memory used stays that of a block of records and a page however many there
// are. Returns the number of payslips written; 0 when none of the ids is
// printed (no file written). A file that cannot be written raises
// data::DatabaseError with the reason.
int gravaHoleritesPdf(data::SqlConnection& c, int EmpresaID, const QList<int>& ids, const QImage& logo,
                      const QString& arquivo);

// The statement of the payslip selection's employee list (:EmpresaID): the
// company's employees with an employment row still open, or, `demitidos`,
// with one terminated; by name.
QString consultaColaboradoresHolerite(bool demitidos);

// ---- on the session: its central connection and company ------------------------------------

inline DadosHolerites carregaHolerites(const Sessao& s, const QList<int>& ids) {
    return carregaHolerites(*s.conexao, s.EmpresaID, ids);
}

// The selection window's employees on the session's connection, read-only;
// its statement is consultaColaboradoresHolerite, set on each open.
data::ClientDataSet* criaColaboradoresHolerite(QObject* dono, const Sessao& s);

} // namespace talvane::payroll
