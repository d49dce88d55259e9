#pragma once
// The datasets of "Constituir Equipe" and the rules of its needs: the
// sources of participants (people without a team, a team's members, the
// people of a position), the needs the new team must meet and the candidates
// worked out for them (both in memory). The window (ufrmConstituirEquipe)
// binds onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmConstituirEquipe : public QObject {
    Q_OBJECT
public:
    explicit TdmConstituirEquipe(Sessao& sessao, QObject* parent = nullptr);
    ~TdmConstituirEquipe() override;

    data::ClientDataSet* cdsSemEquipe;          // ColaboradorID, Nome
    data::ClientDataSet* cdsEquipe;             // EquipeID, Nome
    data::ClientDataSet* cdsEquipeMembro;       // ColaboradorID, Nome of the current team
    data::ClientDataSet* cdsTitulo;             // TituloID (0: "Colaboradores sem cargo"), Titulo
    data::ClientDataSet* cdsTituloColaborador;  // ColaboradorID, Nome of the current entry
    // AreaAtividadePerfilIdealID, Area, Qtd, AreaAtividadeID, Prioridade,
    // Comp, Situacao, SituacaoSelecionado; in order of priority. A need
    // without a field of work, with a quantity under 1 or with the priority
    // of another is refused.
    data::ClientDataSet* cdsTempNecessidades;
    // ColaboradorID, Nome, AreaAtividadePerfilIdealID, Area, Opcao1-3,
    // AreaAtividadeID, Selecionado, Situacao, SelecionadoParaCor.
    data::ClientDataSet* cdsTempCandidatos;

    // Told once a need passed its checks: by how much its quantity changed
    // and whether the worked-out candidates no longer hold (quantity,
    // compatibility or priority changed).
    std::function<void(int diferencaQtd, bool refazer)> necessidadeMudou;
    // False while the window writes needs of its own (one added from the
    // picker, the results written back): no check, no change told.
    bool regras = true;
    // Told a refused need, its field "Qtd" or "Prioridade" (the post then
    // ends quietly).
    data::AoRecusar aoRecusar;

private:
    void validaNecessidade(data::ClientDataSet& ds);

    QVariantMap antesEdicao_;
};

} // namespace talvane
