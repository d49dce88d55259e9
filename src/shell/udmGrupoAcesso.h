#pragma once
// The datasets of "Configuração de Grupo de Acesso" and their rules: the
// company's groups (by name, then key; a group needs a name and is deleted
// only by the window's command, on the server) and the group's levels, one
// list of top-level items and one of every item. A level list is written by
// GrupoAcessoItemID, the level only; its rows come only from filling the
// group, none is added or removed here; a level goes from 0 to 4 for a
// window item and from 0 to 1 for a yes/no item or a child item (a refused
// level returns to the stored one). The window (ufrmGrupoAcesso) binds onto
// them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGrupoAcesso : public QObject {
    Q_OBJECT
public:
    TdmGrupoAcesso(Sessao& sessao, QObject* parent);
    ~TdmGrupoAcesso() override;

    data::ClientDataSet* cdsGrupoAcesso; // the company's groups
    data::ClientDataSet* cdsItemPai;     // the group's rows of top-level items
    data::ClientDataSet* cdsItemFilho;   // every row of the group

    // Told the dataset and the refusal of a refused post (cdsGrupoAcesso's
    // "Grupo"; a level list's "NivelAcesso", its edit already cancelled);
    // the post then ends quietly.
    std::function<void(data::ClientDataSet& ds, const data::Recusa& r)> aoRecusar;

    // Reads the session company's groups.
    void abreGrupos();
    // Reads both level lists of `grupo`.
    void abreNiveis(int grupo);
    void fechaNiveis();
    // Posts a level being edited in either list.
    void gravaNiveisPendentes();

private:
    void validaGrupo();
    void validaNivel(data::ClientDataSet& ds);
    // After telling the user: the edit kept (to be corrected) or cancelled.
    enum class Edicao { Mantem, Cancela };
    [[noreturn]] void recusa(const QString& texto, data::ClientDataSet& ds, const QString& campo, Edicao edicao);

    Sessao& sessao_;
};

} // namespace talvane
