#pragma once
// The data of the booklet updates (TfrmAtualizarCarteiras, opened from the
// employee record): the company's active employees with the date of their
// last booklet update, a date and a reason typed per row, the list filter and
// the saving of the typed dates in one transaction. No widgets here.

#include "core/access/sessao.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace talvane::data {
class ClientDataSet;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane {

class TdmAtualizarCarteiras : public QObject {
    Q_OBJECT
public:
    explicit TdmAtualizarCarteiras(Sessao& sessao, QObject* parent = nullptr);
    ~TdmAtualizarCarteiras() override;

    // ColaboradorID, Nome, Atualizado (1 once updated), UltimaAtualizacao
    // ("dd/MM/yyyy" or " - "), and the typed DataAtualizacao and Motivo.
    data::ClientDataSet* cdsColaboradores;

    void carrega();
    // The names containing `texto`; `listar` 1 only the updated, 2 only the never updated.
    void filtra(const QString& texto, int listar);

    // A typed date, and whether the filter shows its row.
    struct Linha {
        int id = 0;
        QDate data;
        QVariant motivo;
        bool visivel = true;
    };
    // Every typed date, over all rows whatever the filter shows (posts a pending edit).
    std::vector<Linha> datasDigitadas();
    // Writes the dates (those the filter hides only with `incluirOcultas`) in
    // one transaction; false when a row stays unwritten, whether it failed and
    // was left pending or its change was cancelled in the update-error dialog:
    // then nothing is kept and `naoGravados` receives the ids of those rows.
    // `reconcilia` answers a failed row (the window's update-error dialog);
    // errors are raised.
    using Reconcilia = std::function<data::ReconcileAction(data::ClientDataSet&, const data::UpdateError&)>;
    bool grava(const std::vector<Linha>& linhas, bool incluirOcultas, const Reconcilia& reconcilia = {},
               std::vector<int>* naoGravados = nullptr);

    // The names of those people, whatever the filter shows, in the list's order.
    QStringList nomes(const std::vector<int>& ids);

private:
    Sessao& sessao_;
};

} // namespace talvane
