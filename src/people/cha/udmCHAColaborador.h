#pragma once
// The competences a person holds, as the employee record's tab "C.H.A" shows
// them: the held knowledge and skill items (one list, shown by type), the
// specialist knowledge held under the current item, the removals, and the
// attitude texts of a behavioural analysis.
//
// The held list is read once per person and then only filtered and read
// again after a change. Removing a held item takes the specialist items held
// under it along (the schema deletes them with it, in the same statement); a
// database refusal removes nothing and is given back as false.

#include "core/access/sessao.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::people {

class TdmCHAColaborador : public QObject {
    Q_OBJECT
public:
    explicit TdmCHAColaborador(Sessao& sessao, QObject* parent = nullptr);
    ~TdmCHAColaborador() override;

    // The person's ColaboradorCHAGenerico rows with their catalogue item:
    // Descricao, Tipo, ColaboradorCHAGenericoID, GenericoCHAID (read only).
    data::ClientDataSet* cdsCHAGenerico;
    // The specialist rows held under the current held row: Descricao, EspecialistaCHAID.
    data::ClientDataSet* cdsCHAEspecialista;

    // Reads the held list for the person unless it is open for that person.
    void abreGenerico(int ColaboradorID);
    // The person the held list was read for (0: closed).
    int colaborador() const { return colaborador_; }
    void fecha();
    // "C" knowledge or "H" skills.
    void filtraTipo(const QString& tipo);
    const QString& tipo() const { return tipo_; }
    // The specialist list of the current held row (closed without one).
    void abreEspecialista();
    void fechaEspecialista();
    // The held list read again, standing on the same row (read for the
    // person when it was not open for them).
    void atualiza(int ColaboradorID);

    // Removals: true when done, false when the database refused.
    bool excluiGenerico(int ColaboradorID, int GenericoCHAID);
    bool excluiEspecialista(int ColaboradorCHAGenericoID, int EspecialistaCHAID);

    // ---- attitudes ---------------------------------------------------------------------------
    // The texts of PalavraChavePerfil, read on first use.
    void carregaPalavrasChave();
    // The box text of one factor ('A', 'C', 'E' or 'R') with the value as
    // HistoricoAPR stores it: the side "X-" below 0, "X+" otherwise, and the
    // band of |v| (0-10, 11-20, 21-30, above 30). Empty when the value is
    // not a whole number or the side has no row.
    QString textoAtitude(QChar fator, const QVariant& valor);

private:
    Sessao& sessao_;
    int colaborador_ = 0;
    QString tipo_ = QStringLiteral("C");
    bool palavrasLidas_ = false;
    QHash<QString, QStringList> palavras_;   // Fator -> the four band texts
};

} // namespace talvane::people
