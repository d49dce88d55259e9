#pragma once
// The lists of "Renovação de Treinamentos": the company's course rows of
// trainings with validity (with their expiry and status against the server's
// clock), filtered in memory, and the renewal list in memory, where only the
// renewal date is typed. The window (ufrmRenovarTreinamento) binds onto them.

#include "core/access/sessao.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRenovarTreinamento : public QObject {
    Q_OBJECT
public:
    explicit TdmRenovarTreinamento(Sessao& sessao, QObject* parent = nullptr);
    ~TdmRenovarTreinamento() override;

    enum Status { Todos = 0, Vencidos = 1, Vencendo = 2 };

    data::ClientDataSet* cdsCursos;    // Nome, Titulo, ColaboradorID, TreinamentoID, Validade (expiry), calcStatus
    data::ClientDataSet* cdsRenovacao; // in memory: ..., DataRenovacao

    // Reads the server's clock and the course rows; the titles of the
    // trainings with validity, for the course filter.
    QStringList abre();
    // Status (Status), course title (empty: any) and a part of the name; rows
    // in the renewal list are left out.
    void filtra(int status, const QString& curso, const QString& texto);
    // The current listed row (or every one) into the renewal list, renewed today.
    void move(bool todos);
    // The current renewal row (or every one) back to the list.
    void volta(bool todos);
    // The name of the first renewal row without a renewal date, the list
    // left on it; nothing when every row has one.
    std::optional<QString> semDataDeRenovacao();
    // Writes the renewal of every row, in one transaction.
    void renova();

private:
    Sessao& sessao_;
    QSet<int> movidos_;
    QDateTime agora_;
};

} // namespace talvane
