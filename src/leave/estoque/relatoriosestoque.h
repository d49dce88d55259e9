#pragma once
// Stock and protective-equipment printouts: the rows first (bound values,
// grouped statements), then the layouts. PPE delivery, PPE expiry, the PPE
// receipt and the uniform declaration, the movement report and the
// below-minimum report.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// A company's identification printed on the receipts.
struct EmpresaRelatorio {
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;
    QString Estado;     // the state's name; may be empty
};
EmpresaRelatorio empresaRelatorio(data::SqlConnection& c, int EmpresaID);
// The company's logo for the receipts, without any notice (null without one).
QImage logotipoSilencioso(data::SqlConnection& c, int EmpresaID);

// ---- PPE delivery ------------------------------------------------------------------------

// Delivered PPE: the company's issues of PPE items, grouped by employee,
// item and quantity (and, for the report, recording user), each group with
// its latest date.
struct EntregaEPI {
    int ColaboradorID = 0;
    int EstoqueItemID = 0;
    QString Titulo;
    QString CodigoEPI;
    int Qtd = 0;
    QDate DataHora;        // the latest date of the group
    QString Responsavel;   // calcResp: the recording user's name (report only)
};
QList<EntregaEPI> entregasEPI(data::SqlConnection& c, int EmpresaID, bool porUsuario);

// An employee offered or printed: the active employees of the company.
struct ColaboradorEPI {
    int ColaboradorID = 0;
    QString Nome;
    QString Cargo;
    QDate DataAdmissao;
};
// Active employees with any movement of a PPE item, by name.
QList<ColaboradorEPI> colaboradoresComEPI(data::SqlConnection& c, int EmpresaID);
// Active employees among `ids`, by name, with position and admission.
QList<ColaboradorEPI> colaboradoresAtivos(data::SqlConnection& c, int EmpresaID, const QList<int>& ids);

// The PPE chosen per employee: (ColaboradorID, EstoqueItemID) pairs.
using ParesEPI = QSet<QPair<int, int>>;
// "rvpjComprovanteEPI": each chosen employee with the chosen PPE delivered.
report::Document relatorioEntregaEPI(const QString& nomeEmpresa, const QList<ColaboradorEPI>& colaboradores,
                                     const QList<EntregaEPI>& entregas, const ParesEPI& escolhidos, const QImage& logo,
                                     const QString& DataHoje);

// ---- PPE expiry --------------------------------------------------------------------------

// The last delivery of a PPE item with a useful life to an employee of the
// company; `Ativo` when the employee has an open employment record.
struct VencimentoEPI {
    int ColaboradorID = 0;
    QString Nome;
    int EstoqueItemID = 0;
    QString Titulo;
    QString CodigoEPI;
    int VidaEPI = 0;
    QDate Data;                    // the last delivery
    int EstoqueItemOperacaoID = 0; // the first movement of that delivery
    qint64 Estoque = 0;            // the item's current stock
    int diasRestantes = 0;
    QDate vencimento;
    QString status;
    bool Ativo = true;
};
// One grouped statement: the latest issue date per employee and item
// (items with EPI and VidaEPI > 0; former employees included, flagged), with
// the status as of `hoje`.
QList<VencimentoEPI> ultimasEntregasEPI(data::SqlConnection& c, int EmpresaID, const QDate& hoje);
// "EPI Vencidas" (tipo 0): days left below 0; "EPI que irão Vencer" (tipo 1):
// days left 0 or more and the expiry date from `inicio` to `fim`.
QList<VencimentoEPI> selecionaVencimentos(const QList<VencimentoEPI>& todas, int tipo, const QDate& inicio, const QDate& fim);
// "Relatório Gerado Em: dd/mm/yyyy às hh:nn".
QString textoGeradoEm(const QDateTime& agora);
// "rvpVencimentoEPI_Item": by item (title), deliveries of active employees
// by name.
report::Document relatorioVencimentoEPIItem(const QList<VencimentoEPI>& linhas, const QImage& logo, const QString& GeradoEm,
                                            int tipo);
// "rvpVencimentoEPI_Lista": one row per delivery, ordered by item title (0),
// delivery date (1) or employee name (2).
report::Document relatorioVencimentoEPILista(QList<VencimentoEPI> linhas, const QImage& logo, const QString& GeradoEm,
                                             int tipo, int ordenacao);

// ---- PPE receipt and uniform declaration ------------------------------------------------

struct ColaboradorDeclaracao {
    int ColaboradorID = 0;
    QString Nome;
    QString Cargo;
    QDate DataAdmissao;
    QString CTPSNumero;
    QString CTPSSerie;
    QString UFCTPS;
    QString CPF;
    QString RGNumero;
};
// Active employees among `ids`, by name, with their documents.
QList<ColaboradorDeclaracao> colaboradoresDeclaracao(data::SqlConnection& c, int EmpresaID, const QList<int>& ids);
// "rvpComprovanteEPI": one receipt page per employee.
report::Document relatorioComprovanteEPI(const EmpresaRelatorio& empresa, const QList<ColaboradorDeclaracao>& colaboradores,
                                         const QImage& logo);

struct ItemDeclaracao {
    int EstoqueItemID = 0;
    QString Titulo;
    QString Unidade;
    int Qtd = 0;
};
// "rvpDeclaracaoUsoRecebimentoItemEstoque": one page per employee, the
// chosen items with their quantities repeated on each.
report::Document relatorioDeclaracaoUniforme(const EmpresaRelatorio& empresa, const QList<ColaboradorDeclaracao>& colaboradores,
                                             const QList<ItemDeclaracao>& itens, const QImage& logo);

// ---- movement and below-minimum reports -------------------------------------------------

struct MovimentoEstoque {
    int EstoqueItemOperacaoID = 0;
    int EstoqueItemID = 0;
    QDate Data;
    QDateTime DataHora;
    bool saida = false;
    int Qtd = 0;
    QString Colaborador;   // calcC: the employee of an issue, " - " otherwise
    QString Usuario;       // calcUsuario: the user's person, nickname first
    QVariant ValorUnitario;
    QString Obs;
};
// Movements of the company's items, optionally with the recording moment
// inside `periodo` (start day 00:00 to the end of the end day) and of one
// kind (0 both, 1 entries, 2 issues), by item.
QHash<int, QList<MovimentoEstoque>> movimentosEstoque(data::SqlConnection& c, int EmpresaID, bool comPeriodo,
                                                      const QDate& inicio, const QDate& fim, int operacao);

struct ItemRelatorio {
    int EstoqueItemID = 0;
    QString Titulo;        // "Patrimonio - Titulo" when the asset number is set
    bool EPI = false;
    int EstoqueMinimo = 0;
    qint64 TotalEntrada = 0;
    qint64 TotalSaida = 0;
    qint64 calcTotal = 0;
    QDate UltimaData;      // calcData of the below-minimum report
    QString Unidade;
    int CategoriaID = 0;
};
// The company's items by title with their totals and last movement date.
QList<ItemRelatorio> itensRelatorio(data::SqlConnection& c, int EmpresaID);
// "rptDetalhado": the given items (in order) with their movements.
report::Document relatorioMovimentacao(const QList<ItemRelatorio>& itens, const QHash<int, QList<MovimentoEstoque>>& movimentos,
                                       bool detalhes, const QImage& logo);
// "rptAbaixo": the items below their minimum; `Total` is the summary text.
report::Document relatorioAbaixoMinimo(const QList<ItemRelatorio>& itens, const QString& Total, const QImage& logo);

// The readers above on the session's central database, for the windows.
inline EmpresaRelatorio empresaRelatorio(const Sessao& s, int EmpresaID) { return empresaRelatorio(*s.conexao, EmpresaID); }
inline QImage logotipoSilencioso(const Sessao& s, int EmpresaID) { return logotipoSilencioso(*s.conexao, EmpresaID); }
inline QList<EntregaEPI> entregasEPI(const Sessao& s, int EmpresaID, bool porUsuario) {
    return entregasEPI(*s.conexao, EmpresaID, porUsuario);
}
inline QList<ColaboradorEPI> colaboradoresComEPI(const Sessao& s, int EmpresaID) { return colaboradoresComEPI(*s.conexao, EmpresaID); }
inline QList<ColaboradorEPI> colaboradoresAtivos(const Sessao& s, int EmpresaID, const QList<int>& ids) {
    return colaboradoresAtivos(*s.conexao, EmpresaID, ids);
}
inline QList<VencimentoEPI> ultimasEntregasEPI(const Sessao& s, int EmpresaID, const QDate& hoje) {
    return ultimasEntregasEPI(*s.conexao, EmpresaID, hoje);
}
inline QList<ColaboradorDeclaracao> colaboradoresDeclaracao(const Sessao& s, int EmpresaID, const QList<int>& ids) {
    return colaboradoresDeclaracao(*s.conexao, EmpresaID, ids);
}
inline QHash<int, QList<MovimentoEstoque>> movimentosEstoque(const Sessao& s, int EmpresaID, bool comPeriodo, const QDate& inicio,
                                                             const QDate& fim, int operacao) {
    return movimentosEstoque(*s.conexao, EmpresaID, comPeriodo, inicio, fim, operacao);
}
inline QList<ItemRelatorio> itensRelatorio(const Sessao& s, int EmpresaID) { return itensRelatorio(*s.conexao, EmpresaID); }

} // namespace talvane::leave
