#pragma once
// The data of the career-plan page of the occupations window: the levels of
// the current position (TituloPlanoCarreira) with their save and delete rules,
// and per level the functions performed with the responsibilities, knowledge,
// skills and specialist items chosen for each, the required experiences,
// trainings and education; and the salary-survey consultation of the
// position.
//
// Every save and removal goes to the database at once. Refusals go through
// aoRecusar (text, field, sub-page) and end the command with data::Abort;
// questions through aoConfirmar (Yes/No, No preselected).

#include "core/access/sessao.h"
#include "profiles/pesquisasalarial/pesquisaSalarial.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

// Template families whose copies take part in the salary survey: the
// consultation is offered for copies of all three, the printed report for
// copies of the last two only.
inline constexpr int kFamiliaPesquisaOperacional = 404;
inline constexpr int kFamiliaPesquisaTecnica = 405;
inline constexpr int kFamiliaPesquisaGestao = 406;
bool familiaConsultaPesquisa(int FamiliaIDPai);
bool familiaImprimePesquisa(int FamiliaIDPai);

// Sub-pages of the career-plan page, in their order.
enum PaginaPlano { pgPlano = 0, pgFuncaoCHR, pgExperiencia, pgTreinamento, pgInstrucao };

struct RecusaPlano {
    QString texto;
    QString campo;                       // field of the level to focus (empty: none)
    QString titulo = QStringLiteral("Atenção");
    int pagina = pgPlano;                // the sub-page shown with the refusal
};

class TdmPlanoCarreira : public QObject {
    Q_OBJECT
public:
    TdmPlanoCarreira(Sessao& sessao, QObject* parent = nullptr);
    ~TdmPlanoCarreira() override;

    data::ClientDataSet* cdsPlano;         // levels of the current position, by Ordem
    data::ClientDataSet* cdsFuncao;        // functions of the current level, by Area
    data::ClientDataSet* cdsResponsabilidade;  // chosen responsibilities of the current function link
    data::ClientDataSet* cdsGenerico;      // chosen knowledge ('C') or skills ('H') of the link
    data::ClientDataSet* cdsEspecialista;  // chosen specialist items under the current knowledge item
    data::ClientDataSet* cdsExperiencia;   // experiences of the level
    data::ClientDataSet* cdsTreinamento;   // trainings of the level
    data::ClientDataSet* cdsInstrucao;     // education of the level
    data::ClientDataSet* cdsPesquisa;      // the consultation's result, best-paid first

    std::function<bool(const QString&)> aoConfirmar;
    std::function<void(const RecusaPlano&)> aoRecusar;

    // ---- the position -------------------------------------------------------
    // Reads the levels of position `TituloID` of family `FamiliaID` (0: none).
    void abreCargo(int FamiliaID, int TituloID);
    int cargo() const { return tituloID_; }
    const QString& nomeCargo() const { return nomeCargo_; }
    int familia() const { return familiaID_; }
    int familiaPai() const { return familiaIDPai_; }
    void fechaTudo();

    // ---- levels ------------------------------------------------------------------
    bool temNivel() const;                 // a saved level is current
    int nivelAtual() const;                // 0 when none or new
    QString nomeNivel() const;
    void novoNivel();
    // Posts a pending edit with the save rules; true when nothing was pending
    // or it was saved.
    bool salvaNivel();
    void cancelaNivel();
    // The refusals, the question and the deletion; true when deleted.
    bool excluiNivel();
    // The save rules of a level: the derived SalarioFim or ReajusteMax, then
    // the checks (refusals through aoRecusar).
    void preparaGravacao(data::ClientDataSet& ds);

    // ---- the level's requirements -----------------------------------------------------
    void abreFuncoes();
    bool temFuncao() const;
    int vinculoAtual() const;              // TituloAreaAtividadeID of the current function
    int funcaoAtual() const;               // its AreaAtividadeID
    QString nomeFuncao() const;
    void abreResponsabilidades();
    void abreGenericos(const QString& tipo);   // "C" knowledge, "H" skills
    void filtraEspecialistas();            // to the current knowledge item
    QString tituloEspecialistas() const;   // the specialist column's title
    void abreExperiencias();
    void abreTreinamentos();
    void abreInstrucoes();

    // Removes the current function from the position at every level.
    bool excluiFuncao();
    bool excluiExperiencia();
    bool excluiTreinamento();
    bool excluiInstrucao();

    // ---- salary survey ------------------------------------------------------------------
    // Averages the peers' levels for the position's template position into
    // cdsPesquisa (the peers' rows are read on the first consultation) and
    // gives the survey's reference ("" when none).
    QString consultaPesquisa();

signals:
    void niveisAlterados();   // a level was saved or deleted

private:
    // Writes the levels' pending change; refreshed when nothing stays pending.
    void escreveNiveis(data::ClientDataSet& ds);
    void prepara(data::ClientDataSet* ds, const QString& sql);
    [[noreturn]] void recusa(const RecusaPlano& r);
    [[noreturn]] void recusa(const QString& texto, const QString& campo, int pagina = pgPlano);
    bool confirma(const QString& texto);
    void abreComParametro(data::ClientDataSet* ds, const QString& nome, int valor);
    void removeLinha(data::ClientDataSet* ds, const QString& pergunta, const QString& sql, const QString& chave);

    Sessao& sessao_;
    int familiaID_ = 0, familiaIDPai_ = 0, tituloID_ = 0, tituloIDPai_ = 0;
    QString nomeCargo_;
    QString tipo_ = QStringLiteral("C");
    std::optional<std::vector<LinhaPesquisa>> linhasPesquisa_;
};

} // namespace talvane::profiles
