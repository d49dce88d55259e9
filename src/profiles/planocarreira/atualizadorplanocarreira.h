#pragma once
// The career-plan salary updater's rules: the levels a raise applies to, a
// simulation (one PlanoCarreiraAjuste row per level, the levels untouched)
// and its application (the levels' salaries, the positions' revision, the
// rows marked). A pending simulation belongs to the user who made it: the
// functions below read, replace, apply and discard only that user's pending
// rows (Gerado null or false) of the company. Each write is one transaction.

#include "core/access/sessao.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <vector>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::profiles {

// The position's revision as a whole number: the trimmed text when it is one
// ("01" -> 1), else 0 (null, empty, "A1", "1.5").
int revisaoNumero(const QVariant& revisao);

// A raise must be above -100 percent (salaries stay above zero).
inline bool percentualReajusteValido(double percentual) { return percentual > -100.0; }
// Amount raised by `percentual`, not rounded: v + v x p / 100.
inline double valorReajustado(double valor, double percentual) { return valor + valor * percentual / 100.0; }

// One level a raise can apply to.
struct NivelReajuste {
    int TituloPlanoCarreiraID = 0;
    int TituloID = 0;
    int Revisao = 0;              // revisaoNumero of the position's Revisao
    double SalarioInicio = 0;
    double SalarioFim = 0;
};

// The statement of the levels list: every level of the company's positions
// that are not hidden, by position name, then the level's Ordem; columns
// TituloID, EmpresaID, TituloPlanoCarreiraID, Titulo (the position), Revisao
// (as stored), UltimaAtualizacao, Tipo (the level's name), SalarioInicio,
// SalarioFim. Parameter :EmpresaID.
QString sqlNiveisReajuste();

// The window's lists on the session's central connection, read-only: the
// levels (sqlNiveisReajuste, with the revision as a number in calcRevisao)
// and the user's pending rows (:EmpresaID, :UsuarioID), money fields shown as
// "R$ ###,##0.00"; owned by `dono`.
data::ClientDataSet* criaNiveisReajuste(const Sessao& sessao, QObject* dono);
data::ClientDataSet* criaSimulacaoUsuario(const Sessao& sessao, QObject* dono);
// The company's positions that are not hidden, (TituloID, name) by name.
QList<QPair<int, QString>> cargosVisiveis(const Sessao& sessao, int EmpresaID);

// Pending rows of the user in the company.
int simulacoesPendentes(data::SqlConnection& c, int EmpresaID, int UsuarioID);
int simulacoesPendentes(const Sessao& sessao, int EmpresaID, int UsuarioID);

// Replaces the user's pending rows by one row per level: old and new
// salaries, Revisao + 1, DataAjuste `agora` (to the second). Returns the rows
// written. Throws std::invalid_argument for a percentage of -100 or less.
int simulaReajuste(data::SqlConnection& c, int EmpresaID, int UsuarioID, const std::vector<NivelReajuste>& niveis,
                   double percentual, const QString& motivo, const QDateTime& agora);
int simulaReajuste(const Sessao& sessao, int EmpresaID, int UsuarioID, const std::vector<NivelReajuste>& niveis,
                   double percentual, const QString& motivo, const QDateTime& agora);

// Applies the user's pending rows: each level gets its new salaries, each
// position concerned UltimaAtualizacao and DataUltimaRevisao `agora` and the
// rows' Revisao (as text), the rows Gerado true; all or nothing. Returns the
// rows applied (0 when none was pending).
int aplicaReajuste(data::SqlConnection& c, int EmpresaID, int UsuarioID, const QDateTime& agora);
int aplicaReajuste(const Sessao& sessao, int EmpresaID, int UsuarioID, const QDateTime& agora);

// Deletes the user's pending rows; returns how many.
int descartaSimulacao(data::SqlConnection& c, int EmpresaID, int UsuarioID);
int descartaSimulacao(const Sessao& sessao, int EmpresaID, int UsuarioID);

} // namespace talvane::profiles
