#pragma once
// The competences a function requires, or a person holds: the holder's links
// to knowledge and skill items of the catalogue (AreaAtividadeCHAGenerico, or
// ColaboradorCHAGenerico) and, under a knowledge link, to specialist items
// (AreaAtividadeCHAEspecialista, or ColaboradorCHAEspecialista).
//
// The module holds the holder's links in memory (only this holder's) and
// the catalogue of the company (or the templates, with Admin): the groups,
// the current group's items and the specialist items under them, each with
// `calcExiste` (the holder has it). Every link write is one statement
// (two in one transaction when a specialist item's knowledge item was not yet
// linked), followed by a refresh of the links and the lists; the commands on
// every listed item write all their rows in one transaction.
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

// The two link tables of one kind of holder and their columns. The names are
// the schema's own, never data.
struct TabelasVinculoCHA {
    const char* generico;        // the holder's generic links
    const char* chaveGenerico;   // their key, which the specialist links name
    const char* dono;            // the column of the holder
    const char* especialista;    // the specialist links under a generic link

    static const TabelasVinculoCHA& funcao();        // AreaAtividadeCHAGenerico / ...Especialista
    static const TabelasVinculoCHA& colaborador();   // ColaboradorCHAGenerico / ...Especialista
};

class TdmCHAAdd : public QObject {
    Q_OBJECT
public:
    // A function's requirements.
    TdmCHAAdd(Sessao& sessao, bool Admin, int AreaAtividadeID, QObject* parent = nullptr);
    // The links of any holder (`dono`: its key in `tabelas.dono`).
    TdmCHAAdd(Sessao& sessao, const TabelasVinculoCHA& tabelas, int dono, bool Admin, QObject* parent = nullptr);
    ~TdmCHAAdd() override;

    bool Admin() const { return admin_; }
    // The holder: the function, or the person.
    int AreaAtividadeID() const { return areaAtividadeID_; }
    const TabelasVinculoCHA& tabelas() const { return tabelas_; }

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
    // The holder's argument (AreaAtividadeID) is the person in a person's module.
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
    // Every item listed now (the step's type and search): the ones not held
    // are linked, or every one held is unlinked, all in one transaction. A
    // database refusal writes nothing, tells the fixed failure text and gives
    // false. The lists are read again standing on the same item.
    bool selecionaTodos();
    bool removeTodos();

private:
    void prepara(data::ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql);
    bool escreve(const std::function<void(data::SqlConnection&)>& trabalho);
    void falha(const QString& texto);
    QList<int> itensListados() const;
    QString sql(const char* modelo) const;

    Sessao& sessao_;
    const TabelasVinculoCHA& tabelas_;
    bool admin_;
    int areaAtividadeID_;
    QString tipo_ = QStringLiteral("C");
    QString busca_;
    // GenericoCHAID -> the holder's link ids to it, in key order.
    QHash<int, QList<int>> vinculos_;
    // (link id, EspecialistaCHAID) -> number of rows.
    QHash<QPair<int, int>, int> especialistas_;
};

} // namespace talvane::profiles
