#pragma once
// The occurrence reports: by employee, by type and by date (one banded
// report each, over the same selection), and the indicators (counts per
// type, month and year, printed or as a workbook). Every statement binds its
// values, the ticked ids included, and follows the occurrence visibility rule.

#include "core/report/document.h"
#include "people/ocorrencias/ocorrencias.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {

enum class AgrupamentoOcorrencias { Colaborador = 0, Tipo = 1, Data = 2, Indicadores = 3 };

struct SelecaoOcorrencias {
    bool semPeriodo = false;      // "Sem Periodo de Data"
    QDate de, ate;                // both included
    QList<int> tipos;             // ticked types
    QList<int> colaboradores;     // ticked employees (not used by the indicators)
    int exibir = 0;               // 0 all, 1 validated only, 2 not validated only
    int ordem = 0;                // 0 date ascending, 1 descending
};

const QString& textoSemRegistros();   // "Não há nenhum registro de Ocorrencia nas Configurações selecionadas."

// The rows of one of the first three groupings, in print order: ColaboradorID,
// Nome, Ocorrencia, ColaboradorOcorrenciaTipoID, lkTipo, DataOcorrencia,
// Validado, AviseMe, Obs, calcUsuario, lkUsuario, calcData, calcObsVisible.
struct LinhaRelatorio {
    int colaboradorID = 0;
    QString nome;
    QString ocorrencia;
    int tipoID = 0;
    QString tipo;
    QDate data;
    bool validado = false;
    bool aviseMe = false;
    QString obs;
    QString calcUsuario;   // nickname, else the first name of the user
    QString lkUsuario;     // nickname
};
std::vector<LinhaRelatorio> linhasRelatorio(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                            AgrupamentoOcorrencias agrupamento, const SelecaoOcorrencias& s);
// The same for the signed-in company under the session's visibility rule.
std::vector<LinhaRelatorio> linhasRelatorio(const Sessao& sessao, AgrupamentoOcorrencias agrupamento,
                                            const SelecaoOcorrencias& s);

// The date of a by-date group in words: "Segunda-Feira, 07 de Dezembro de 2026".
QString dataPorExtenso(const QDate& d);

// Lays out a grouped report; an empty `linhas` gives an empty document.
report::Document relatorioOcorrencias(AgrupamentoOcorrencias agrupamento, const std::vector<LinhaRelatorio>& linhas,
                                      const QImage& logo);

struct Indicador {
    int qtd = 0;
    QString tipo;
    int mes = 0;
    int ano = 0;
};
// Counts per type name, month and year of the ticked types (within the
// period unless semPeriodo), by year, month, type name.
std::vector<Indicador> indicadores(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                   const SelecaoOcorrencias& s);
std::vector<Indicador> indicadores(const Sessao& sessao, const SelecaoOcorrencias& s);
// The detail as an in-memory dataset with Qtd, Tipo, Mes, Ano (for the workbook).
void preencheIndicadores(data::ClientDataSet& ds, const std::vector<Indicador>& linhas);
report::Document relatorioIndicadores(const std::vector<Indicador>& linhas, const QImage& logo);

// ---- the launcher's lists, under the session's visibility rule ----------------------------

// The types with an occurrence the user may see, by name.
std::vector<TipoOcorrencia> tiposComOcorrencias(const Sessao& sessao);

struct PessoaOcorrencias {
    QVariant ColaboradorID;
    QVariant Nome;
    QVariant EmpresaIDFilial;
};
// The people with an occurrence the user may see (of one team when EquipeID
// is above 0), by name.
std::vector<PessoaOcorrencias> colaboradoresComOcorrencias(const Sessao& sessao, int EquipeID);

} // namespace talvane::people

namespace talvane::people::consultas {

// The types (ColaboradorOcorrenciaTipoID, Tipo) of the company's (:EmpresaID)
// occurrences the user may see, by name; the caller binds v.valores().
QString tiposComOcorrencias(const VisibilidadeOcorrencias& v);
// The company's (:EmpresaID) active people (ColaboradorID, Nome,
// EmpresaIDFilial) with an occurrence the user may see, by name; with
// `daEquipe` only the members of team :EquipeID. The caller binds v.valores().
QString colaboradoresComOcorrencias(const VisibilidadeOcorrencias& v, bool daEquipe);

} // namespace talvane::people::consultas
