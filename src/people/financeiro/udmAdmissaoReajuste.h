#pragma once
// The data of the employee record's "Admissão/Rescisão" and "Reajuste
// Salárial" sub-tabs: the person's employment rows (newest first) with the
// position and career level each one shows, and the salary adjustments of one
// employment row (oldest first, so the last is the latest), with the rules of
// deleting either. No widgets: refusals go through `aoRecusar`, questions
// through `aoPerguntar`.

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane {

class TdmAdmissaoReajuste : public QObject {
    Q_OBJECT
public:
    explicit TdmAdmissaoReajuste(Sessao& sessao, QObject* parent = nullptr);
    ~TdmAdmissaoReajuste() override;

    // The person's employment rows by DataAdmissao descending, with calcTipo,
    // calcCargo and calcPlanoCarreira; read in one statement.
    data::ClientDataSet* cdsAdmissaoRescisao;
    // The adjustments of one employment row by DataReajuste, then key, with
    // calcMotivo, calcTipoAnterior, calcTipoPosterior and the titles
    // lkTituloDe, lkTituloPara, lkPlanoDe, lkPlanoPara.
    data::ClientDataSet* cdsReajuste;

    people::AoRecusar aoRecusar;
    std::function<bool(const QString& texto)> aoPerguntar;   // Yes/No, No by default
    // Called between the writes of a deletion with the step's name; an
    // exception thrown there fails the deletion at that step (tests).
    std::function<void(const QString& passo)> antesDoPasso;

    // ---- employment rows ---------------------------------------------------------------
    // Reads the list for the person and puts the cursor on the open row.
    void abreAdmissoes(int ColaboradorID);
    int colaboradorDaLista() const { return colaborador_; }
    // Moves to the open row (DataRescisao empty); false when there is none.
    bool vaiParaAberta();
    // The person's open rows, counted on the server.
    int contaAbertas() const;
    struct Botoes {
        bool novo = false;
        bool editar = false;
        bool excluir = false;
    };
    Botoes estadoBotoes() const;
    // Editing: only the newest row (the first of the list); refusal otherwise.
    void verificaEdicao();
    // Deletes the selected row after its refusals and the question; false
    // when nothing was deleted. The row and its probation periods go in one transaction.
    bool excluiAdmissao();

    // ---- adjustments ---------------------------------------------------------------------
    // Reads the adjustments of the row under the cursor (none without rows).
    void abreReajustes();
    // Deletes the selected adjustment (only the last), reverting the salary
    // and type of the employment row it names and, when that row is the open
    // one, the person's position and career level, in one transaction; false
    // when nothing was deleted.
    bool excluiReajuste();

    // Probation periods of the person's open rows (the analysis form needs one).
    int contaExperienciasAbertas(int ColaboradorID) const;

    static QString textoTipo(const QString& tipo);          // calcTipo
    static QString textoMotivo(const QString& motivo);      // calcMotivo
    static QString textoTipoReajuste(const QString& tipo);  // calcTipoAnterior / calcTipoPosterior

private:
    data::SqlConnection& conexao() const;
    void passo(const QString& nome) { if (antesDoPasso) antesDoPasso(nome); }
    bool pergunta(const QString& texto) const { return aoPerguntar && aoPerguntar(texto); }

    Sessao& sessao_;
    int colaborador_ = 0;
};

} // namespace talvane
