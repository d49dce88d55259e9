#pragma once
// The payroll item catalogue (FolhaPagamentoItem) and the rules that turn a
// catalogue item or a typed entry into a payroll line: the checks in their
// order, values read in the Brazilian format whatever the workstation's
// locale, the used-item refusal and the read-only standard items. The
// windows TfrmFolhaPagamentoCodigos and TfrmFolhaPagamentoLivre sit on it.

#include "core/data/recusa.h"
#include "core/access/sessao.h"
#include "payroll/folha/folha.h"

#include <QDate>
#include <QObject>
#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::payroll {

// An entry as typed (free dialog) or stored (catalogue item).
struct EntradaLancamento {
    QString Codigo;
    QString Descricao;
    QString TipoValor;     // "P" or "N"; empty when not chosen
    QString TipoDesconto;  // "A" or "D"; empty when not chosen
    QString Valor;         // as typed
    bool Bonificacao = false;
};

// The five checks in their order; none when the entry may be written. A value
// of blanks only counts as missing. The refusal's box is "Atenção"; its field
// Codigo, Descricao, TipoValor, TipoDesconto or ValorReferencia.
std::optional<data::Recusa> verificaLancamento(const EntradaLancamento& e);
// A value in the Brazilian format ("1.234,56", "2,5"; "2.5" also reads 2.5).
// False with the reason in `erro` when it is not a number.
bool leValor(const QString& texto, double* valor, QString* erro);

// The used-item refusal text: O item "X" já foi usado. Não é possível excluír.
QString mensagemItemUsado(const QString& descricao);
extern const QString kMsgItemPadrao;

// Writes `linha` under the stored record FolhaPagamentoID and recomputes it,
// the tables dated by `Referencia` (the record's own when not valid), in one
// transaction. A refusal of the computation is told through `avisar` and goes
// up as FolhaRecusada (a data::Abort), the record as it was.
void adicionaLancamento(Sessao& sessao, int FolhaPagamentoID, const QDate& Referencia, const LinhaFolha& linha,
                        const Avisar& avisar);

} // namespace talvane::payroll

namespace talvane {

class TdmFolhaPagamentoCodigos : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamentoCodigos(Sessao& sessao, QObject* parent = nullptr);
    ~TdmFolhaPagamentoCodigos() override;

    // The company's items and the standard items, by Descricao.
    data::ClientDataSet* cdsItem;

    void abre();
    // The current item is a standard item: read-only for every company.
    bool itemPadrao() const;
    // New item of the company: Padrao and Bonificacao off.
    void novo();
    // Checks, posts and applies the current item; the refusal is returned.
    std::optional<data::Recusa> salva();
    // Refusals of a deletion: a standard item, an item used by a payroll line.
    std::optional<QString> verificaExclusao() const;
    void exclui();
    // Writes the current item as a line of the record and recomputes it.
    void seleciona(int FolhaPagamentoID, const QDate& Referencia);

    // The reason of a refused computation (seleciona), told before it goes up.
    payroll::Avisar avisar;

private:
    Sessao& sessao_;
};

} // namespace talvane
