#pragma once
// The choices made for one position-function link (TituloAreaAtividade) of a
// career-plan level: which of the function's responsibilities
// (TituloAreaAtividadeAtividade), knowledge and skill items (TAAAACHAGenerico)
// and specialist items (TAAAACHAEspecialista) the level requires.
//
// Lists: the function's responsibilities, its knowledge and skill links
// (shown by Tipo "C" or "H") and the specialist links under its knowledge
// links (shown for the current knowledge link). Each row has `calcTemAgora`
// (chosen for this link) and `calcEstaEm` (where it is chosen, while the
// list's status of use is asked for). Both are answered from the choice
// tables held in memory: every choice of the company's positions on the
// function's items, with the name of the level of its link.
//
// Every write runs in one transaction: a specialist item whose knowledge item
// is not chosen yet writes both rows, removing a knowledge item removes the
// specialist choices under it first, and choosing or removing a whole list
// writes all its rows or, after an error, none.

#include "core/access/sessao.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

// One choice of an item: the link it was made for and the name of that link's level.
struct UsoPlano {
    int TituloAreaAtividadeID = 0;
    QString Plano;
};

// The status of use of an item chosen by `usos` (in the table's order), seen
// from the link `TituloAreaAtividadeID`: "Nenhum Plano de Carreira" without
// choices, "Somente neste Plano de Carreira" for one choice of that link,
// otherwise the level names in double quotes joined by ", " with " e " before
// the last.
QString textoStatusUso(const QList<UsoPlano>& usos, int TituloAreaAtividadeID);

class TdmOcupacaoTituloAreaAtividadeCHRAdd : public QObject {
    Q_OBJECT
public:
    enum Lista { Responsabilidade = 0, Conhecimento = 1, Habilidade = 2, Especialista = 3 };

    // Reads the header texts; a link that is not one of the company's
    // positions with this function at this level is refused (DatabaseError).
    TdmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, int EmpresaID, int TituloID, int AreaAtividadeID, int FamiliaID,
                                         int TituloPlanoCarreiraID, int TituloAreaAtividadeID, QObject* parent = nullptr);
    ~TdmOcupacaoTituloAreaAtividadeCHRAdd() override;

    int TituloAreaAtividadeID() const { return link_; }
    int AreaAtividadeID() const { return area_; }

    data::ClientDataSet* cdsAtividade;     // responsibilities, by Atividade
    data::ClientDataSet* cdsGenerico;      // knowledge and skill links, by Descricao, shown by tipo()
    data::ClientDataSet* cdsEspecialista;  // specialist links, by Descricao, shown for the current knowledge link

    // Header texts: the position, the level and the function.
    QString Cargo, Plano, Funcao;

    // Loads the choice tables and the three lists.
    void abre();
    // The knowledge ("C") or skill ("H") links; the specialist list follows.
    void filtraTipo(const QString& tipo);
    const QString& tipo() const { return tipo_; }
    // Narrows the specialist list to the current knowledge link
    // (to none without one), standing on the same specialist row when it stays.
    void filtraEspecialistas();

    data::ClientDataSet* dataSet(Lista l) const;
    // Rows the list shows (the generic links of the list's type; the specialist
    // links of the current knowledge link).
    int linhas(Lista l) const;

    // The status of use (calcEstaEm) is computed only while asked for; asking
    // or no longer asking reads the list again.
    void setStatusUso(Lista l, bool on);
    bool statusUso(Lista l) const { return status_[size_t(l)]; }

    // calcTemAgora of the list's current row (false without one).
    bool escolhido(Lista l) const;
    // The choices of one item, as the status of use reads them.
    QList<UsoPlano> usos(Lista l, int id) const;

    // Single choices on the list's current row; errors reach the caller and
    // leave the database and the lists as they were. Each reads the choice
    // tables and the lists again afterwards.
    void escolhe(Lista l);
    void remove(Lista l);
    void alterna(Lista l);   // remove when chosen, else choose

    // The whole shown list (not the specialist list): choose every row not
    // chosen yet / remove every chosen row (on the knowledge list with the
    // specialist choices under it), all in one transaction. `progresso` is
    // told (done, total) after each row. Errors reach the caller with nothing
    // written; the lists are read again either way, standing on the row that
    // was current.
    using Progresso = std::function<void(int feito, int total)>;
    void escolheTodos(Lista l, const Progresso& progresso = {});
    void removeTodos(Lista l, const Progresso& progresso = {});

private:
    void carregaEscolhas();
    void recarrega(std::initializer_list<Lista> listas);
    int idLinha(Lista l) const;                       // the current row's item id (0 without one)
    int idLinha(Lista l, int linha) const;            // of a shown row
    bool escolhidoId(Lista l, int id) const;
    void insere(Lista l, int id);
    void exclui(Lista l, int id);
    void excluiEspecialistasDe(int AreaAtividadeCHAGenericoID);
    void emMassa(Lista l, bool escolher, const Progresso& progresso);

    Sessao& sessao_;
    int empresa_, titulo_, area_, familia_, plano_, link_;
    QString tipo_ = QStringLiteral("C");
    std::array<bool, 4> status_{};
    // Item id -> its choices in key order: AtividadeID, AreaAtividadeCHAGenericoID,
    // AreaAtividadeCHAEspecialistaID.
    std::array<QHash<int, QList<UsoPlano>>, 3> escolhas_;
};

} // namespace talvane::profiles
