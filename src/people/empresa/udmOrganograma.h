#pragma once
// The data of the org chart window (TfrmOrganograma): the chart of the
// session's company, kept as parent/child rows of TituloOrganograma, and the
// positions not yet in it. The root is the row whose TituloIDPai equals its
// TituloIDFilho; every other position stands once, as the child of a position
// already in the chart. Each change is written at once. No widgets here.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {

// One position of the chart with the positions under it, in the order stored.
struct NoOrganograma {
    int tituloID = 0;
    QString titulo;
    QList<NoOrganograma> filhos;
};

// The company's chart; a root with tituloID 0 when the company has none.
NoOrganograma leOrganograma(data::SqlConnection& c, int empresaID);

// Puts the position into the chart, in one transaction: as the root when
// `tituloIDPai` is 0, else under that position. Throws DatabaseError, with
// nothing written, when the chart already has a root, the parent is not in
// the chart, the position is already in it or is not one of the company's.
void adicionaCargoOrganograma(data::SqlConnection& c, int empresaID, int tituloIDPai, int tituloID);

// Takes the position and every position below it out of the chart in one
// transaction; returns the positions removed (none when it is not in the chart).
QList<int> removeCargoOrganograma(data::SqlConnection& c, int empresaID, int tituloID);

} // namespace talvane::people

namespace talvane {

class TdmOrganograma : public QObject {
    Q_OBJECT
public:
    explicit TdmOrganograma(Sessao& sessao, QObject* parent = nullptr);
    ~TdmOrganograma() override;

    // The company's visible positions not yet in the chart (TituloID, Codigo,
    // Titulo, Familia), by title.
    data::ClientDataSet* cdsCargo;

    people::NoOrganograma organograma();
    // Reads the candidates again, standing on `TituloID` (the first when 0 or gone).
    void abreCandidatos(int TituloID);
    // The chart changes of people::adicionaCargoOrganograma / removeCargoOrganograma.
    void adiciona(int tituloIDPai, int tituloID);
    QList<int> remove(int tituloID);

private:
    Sessao& sessao_;
};

} // namespace talvane
