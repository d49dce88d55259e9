#pragma once
// The competence catalogue: groups (GrupoCHA), their knowledge ("C") and
// skill ("H") items (GenericoCHA) and the specialist knowledge items under a
// knowledge item (EspecialistaCHA), of the signed-in company or, in template
// mode (Admin), of the templates (EmpresaID null).
//
// Every save and delete is applied to the database at once. Rows copied from
// a template (…IDPai > 0) are neither changed nor deleted. A row still used by
// a function, an employee or an evaluation criterion is not deleted; the
// schema would refuse, and the user is told which use keeps it.

#include "core/access/sessao.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::profiles {

// What keeps a catalogue row from being deleted, in the order it is checked.
enum class UsoCHA { Nenhum, Area, Colaborador, Criterio };

// The uses of a group (with every item and specialist item under it), a
// generic item (with its specialist items) or a specialist item.
enum class EscopoCHA { Grupo, Generico, Especialista };
UsoCHA usoCatalogoCHA(data::SqlConnection& c, EscopoCHA escopo, const QVariant& id);

class TdmCHA : public QObject {
    Q_OBJECT
public:
    TdmCHA(Sessao& sessao, bool Admin, QObject* parent = nullptr);
    ~TdmCHA() override;

    bool Admin() const { return admin_; }

    data::ClientDataSet* cdsGrupo;         // the mode's groups, by Nome
    data::ClientDataSet* cdsGenerico;      // every item of the current group; shown: the page's Tipo and search
    data::ClientDataSet* cdsEspecialista;  // the specialist items of the current generic item

    // The window answers the questions (Yes/No, No preselected; true for Yes)
    // and shows the refusals ("Atenção"). Without them every question is
    // answered Yes and refusals are only thrown.
    std::function<bool(const QString&)> aoConfirmar;
    std::function<void(const QString&)> aoRecusar;

    // ---- loading and showing -------------------------------------------------------------
    void abreGrupos();
    // Every item of the current group (none without a group), shown by tipo().
    void abreItens();
    // The specialist items of the current generic item (none without one).
    void abreEspecialistas();
    void fechaTudo();

    // "C" knowledge or "H" skill: the items shown and the type of new ones.
    const QString& tipo() const { return tipo_; }
    // Shows the items of `tipo` whose Descricao contains the trimmed `busca`
    // anywhere, whatever the case; an empty text shows every item of the type.
    void filtraItens(const QString& tipo, const QString& busca = QString());

    bool temGrupo() const;
    int grupoAtual() const;       // GrupoCHAID of the current group, 0 when none
    int genericoAtual() const;    // GenericoCHAID of the current item, 0 when none (or not saved)

    // ---- commands ------------------------------------------------------------------------
    // New rows take the mode's company, the current group and type, or the
    // current generic item. Saving asks first when the row was changed, stamps
    // UltimaAtualizacao, applies at once and stands on the saved row. They
    // return false when nothing was saved because the user said No or a rule
    // refused (after saying why); database errors raise.
    void novoGrupo();
    bool salvaGrupo();
    void novoGenerico();
    bool salvaGenerico();
    // Saves a generic item being edited first; false, with nothing said, when
    // there is no generic item.
    bool novoEspecialista();
    bool salvaEspecialista();
    // Posts and applies a pending edit of the dataset (salvaGrupo... for it).
    bool salvaPendente(data::ClientDataSet* ds);
    void cancela(data::ClientDataSet* ds);

    // The delete guards in order, then the delete, applied at once. False when
    // refused or declined.
    bool excluiGrupo();
    bool excluiGenerico();
    bool excluiEspecialista();

    // The refusal for a use of the current row ("Impossível excluir ...").
    static QString textoUso(EscopoCHA escopo, const QString& tipo, const QString& nome, UsoCHA uso);

private:
    void prepara(data::ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql);
    void antesDeGravar(data::ClientDataSet& ds, const QString& campo, const QString& falta, const QString& pergunta,
                       const QString& matriz);
    bool confirma(const QString& texto);
    [[noreturn]] void recusa(const QString& texto);
    bool exclui(data::ClientDataSet* ds);
    bool visivel(data::ClientDataSet& ds) const;

    Sessao& sessao_;
    bool admin_;
    QString tipo_ = QStringLiteral("C");
    QString busca_;
};

} // namespace talvane::profiles
