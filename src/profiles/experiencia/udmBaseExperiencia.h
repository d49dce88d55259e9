#pragma once
// The experience base (BaseExperiencia) of the signed-in company: the list the
// picker ticks from, for a career-plan level (PlanoID other than 0: the
// experiences the level does not require yet) or for an evaluation criterion
// (the experiences the criterion does not weight yet), and the writes of the
// picker and of the experience editor.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

// An experience the picker hands to an evaluation criterion.
struct ExperienciaEscolhida {
    int BaseExperienciaID = 0;
    QString Experiencia;
    bool operator==(const ExperienciaEscolhida&) const = default;
};

class TdmBaseExperiencia : public QObject {
    Q_OBJECT
public:
    TdmBaseExperiencia(Sessao& sessao, int CriterioAvaliacaoID, int PlanoID, QObject* parent = nullptr);
    ~TdmBaseExperiencia() override;

    // Level mode (PlanoID other than 0) or criterion mode.
    bool modoNivel() const { return planoID_ != 0; }
    int CriterioAvaliacaoID() const { return criterioID_; }
    int PlanoID() const { return planoID_; }

    // BaseExperienciaID, Experiencia, Descricao, EmpresaID and the tick
    // icalcSelecionado (in memory, cleared on every load), by Experiencia.
    data::ClientDataSet* cdsBaseExperiencia;

    // Loads the list leaving out the experiences already linked; no tick.
    void abre();
    // Keeps the rows whose Experiencia contains the trimmed text, any case.
    void busca(const QString& texto);
    const QString& textoBusca() const { return busca_; }

    // ---- ticks -------------------------------------------------------------------------------
    bool marcado() const;                  // the current row's tick
    void alterna();                        // toggles the current row's tick
    void marcaTodos(bool marcar);          // every listed row; the current row stays
    QSet<int> marcados() const { return marcados_; }
    // Ticks exactly the rows of `ids` that are still listed (after a load).
    void defineMarcados(const QSet<int>& ids);
    // The ticked rows in list order, with their names.
    QList<ExperienciaEscolhida> escolhidas() const;

    // ---- notices -----------------------------------------------------------------------------
    int totalEmpresa() const;              // every experience of the company
    // The notice for an empty list, or empty while it has rows.
    QString aviso() const;

    // ---- writes ------------------------------------------------------------------------------
    // Why the current experience may not be deleted, or empty.
    QString recusaExclusao() const;
    // The career-plan levels that require the current experience.
    int niveisQueExigem() const;
    void exclui();                         // the current experience; the list is read again
    // Level mode: one TituloPlanoCarreiraBE row per ticked experience, all in
    // one transaction. Returns how many.
    int gravaNivel();

private:
    int idAtual() const;

    Sessao& sessao_;
    int criterioID_;
    int planoID_;
    QString busca_;
    QSet<int> marcados_;
};

// The editor's reads and writes.
struct Experiencia {
    QString Experiencia;
    QString Descricao;
};
// Throws DatabaseError when there is no such experience of the company.
Experiencia leExperiencia(Sessao& sessao, int BaseExperienciaID);
// The new experience's key.
int insereExperiencia(Sessao& sessao, const QString& experiencia, const QString& descricao);
void atualizaExperiencia(Sessao& sessao, int BaseExperienciaID, const QString& experiencia, const QString& descricao);

} // namespace talvane::profiles
