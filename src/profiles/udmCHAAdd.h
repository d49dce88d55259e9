#pragma once
// The competences a function requires: its links to knowledge and skill items
// of the catalogue (AreaAtividadeCHAGenerico) and, under a knowledge link, to
// specialist items (AreaAtividadeCHAEspecialista).
//
// The module holds the function's links in memory (only this function's) and
// the catalogue of the company (or the templates, with Admin): the groups,
// the current group's items and the specialist items under them, each with
// `calcExiste` (the function requires it). Every link write is one statement
// (two in one transaction when a specialist item's knowledge item was not yet
// required), followed by a refresh of the links and the lists.
//
// Removing a knowledge link removes the specialist choices under it: the
// schema deletes them with the link.

#include "core/access/sessao.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::profiles {

class TdmCHAAdd : public QObject {
    Q_OBJECT
public:
    TdmCHAAdd(Sessao& sessao, bool Admin, int AreaAtividadeID, QObject* parent = nullptr);
    ~TdmCHAAdd() override;

    bool Admin() const { return admin_; }
    int AreaAtividadeID() const { return areaAtividadeID_; }

    data::ClientDataSet* cdsGrupo;         // the company's groups (the templates' with Admin), by Nome
    data::ClientDataSet* cdsGenerico;      // the current group's items, shown by tipo() and the search; calcExiste
    data::ClientDataSet* cdsEspecialista;  // the specialist items of the group's items, shown for the current item; calcExiste

    // Failures of the link commands ("Atenção"); refusals without a message
    // are silent.
    std::function<void(const QString&)> aoRecusar;

    // ---- loading -------------------------------------------------------------------------
    void carregaVinculos();                // the function's links, from the database
    void abreGrupos();
    // The current group's items and their specialist items; nothing without a group.
    void abreItens();
    void fechaItens();
    // "C" or "H" and the search text (trimmed, any case, anywhere in Descricao).
    void filtraItens(const QString& tipo, const QString& busca = QString());
    const QString& tipo() const { return tipo_; }
    // Narrows the specialist list to the current generic item.
    void filtraEspecialistas();
    bool temGrupo() const;
    // Reads the lists again (the ticks follow the links), standing on the same rows.
    void atualizaListas();

    // ---- link operations: true on success, false when the database raised --------------------
    bool InserirConhecimentoGenericoAreaAtividadade(int AreaAtividadeID, int GenericoCHAID);
    bool InserirConhecimentoEspecialistaAreaAtividadade(int GenericoID, int EspecialistaCHAID);
    bool ExcluirConhecimentoGenerico(int AreaAtividadeID, int GenericoCHAID);
    bool ExcluirConhecimentoEspecialista(int AreaAtividadeCHAGenericoID, int EspecialistaCHAID);
    bool ExcluirTodosConhecimentoEspecialista(int AreaAtividadeCHAGenericoID);

    // ---- questions answered from the links in memory ------------------------------------------
    int PegaConhecimentoGenericoID(int GenericoCHAID) const;
    // For another function than this module's the database is asked.
    int VerificaConhecimentoGenericoCadadastrado(int AreaAtividadeID, int GenericoCHAID) const;
    int VerificaConhecimentoEspecialistaCadadastrado(int GenericoID, int EspecialistaCHAID) const;

    // ---- the wizard's commands on the current rows --------------------------------------------
    // True when a link was written or deleted.
    bool selecionaGenerico();
    bool removeGenerico();
    bool selecionaEspecialista();
    bool removeEspecialista();
    bool genericoSelecionado() const;      // calcExiste of the current item (false without one)
    bool especialistaSelecionado() const;

private:
    void prepara(data::ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql);
    bool escreve(const std::function<void(data::SqlConnection&)>& trabalho);
    void falha(const QString& texto);

    Sessao& sessao_;
    bool admin_;
    int areaAtividadeID_;
    QString tipo_ = QStringLiteral("C");
    QString busca_;
    // GenericoCHAID -> the function's link ids to it, in key order.
    QHash<int, QList<int>> vinculos_;
    // (link id, EspecialistaCHAID) -> number of rows.
    QHash<QPair<int, int>, int> especialistas_;
};

} // namespace talvane::profiles
