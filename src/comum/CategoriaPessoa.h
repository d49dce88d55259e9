#pragma once
// A person's category (active employee, former employee, candidate, rejected)
// is never stored: it follows from the person's employment records
// (ColaboradorAdmissaoRescisao) in the person's own company and from the
// Rejeitado mark. This is the one definition every window and report uses.
//
//   rejected          Rejeitado true, whatever the employment records say;
//   active employee   a row with DataAdmissao set and DataRescisao empty;
//   former employee   a row with both dates set and no row with DataRescisao empty;
//   candidate         no employment row at all;
//   none              anything else (a row without DataAdmissao that is still
//                     open, or a closed row without admission and nothing else):
//                     such a person is listed under no category.
//
// An employment row without DataRescisao is the open one; a person has at most
// one open row.

#include <QDate>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::comum {

enum class CategoriaPessoa { Ativo, Demitido, Candidato, Rejeitado, Nenhuma };

// One employment row as far as the category is concerned.
struct PeriodoEmprego {
    QDate DataAdmissao;   // invalid: empty
    QDate DataRescisao;   // invalid: empty (the open row)
};

// The category of a person from the Rejeitado mark and the person's employment rows.
CategoriaPessoa categoriaPessoa(bool rejeitado, const std::vector<PeriodoEmprego>& periodos);

// The category of one stored person; Nenhuma when the person does not exist.
CategoriaPessoa categoriaPessoa(data::SqlConnection& c, int ColaboradorID);

// An SQL condition, for a WHERE clause, true for the persons of the category.
// `alias` is the alias (or the table name) of Colaborador in the statement; the
// condition names the employment table under its own aliases, binds nothing and
// runs on every engine. Nenhuma gives the persons of no category.
//
// `parametroEmpresa`, for a statement that already keeps `alias`.EmpresaID
// equal to one of its parameters (its name, without the colon): the former
// employees are then found from that company's closed employment rows (the
// index on EmpresaID, DataRescisao) instead of by testing every person of the
// company, so the list costs what it holds. The other categories ignore it.
QString condicaoCategoriaSQL(CategoriaPessoa categoria, const QString& alias = QStringLiteral("c"),
                             const QString& parametroEmpresa = QString());

// The same condition from the employment records alone, whatever the
// Rejeitado mark: for Ativo, a person with an open row that has an admission;
// for Demitido, one whose rows are all closed with an admission. For the
// lists that take every employee or former employee as the records show
// them, a rejected one included.
QString condicaoEmpregoSQL(CategoriaPessoa categoria, const QString& alias = QStringLiteral("c"));

// The list modes of the employee record, in the order of its "Selecionar por" box.
CategoriaPessoa categoriaDoModoLista(int modo);   // 0 Ativo, 1 Demitido, 2 Candidato

// "Contratado", "Demitido", "Candidato", "Rejeitado" or "" for display.
QString nomeCategoriaPessoa(CategoriaPessoa categoria);

} // namespace talvane::comum
