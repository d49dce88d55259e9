#pragma once
// The data of the admission and termination window (TfrmAdmissaoRescisao):
// one employment row of a person, the person's position and career level,
// the row's probation periods, the company's positions and career levels, and
// the rules of the window: the vacation-count default, the probation options,
// the termination cost, the checks before the row is posted and the save.
//
// The save asks every question first (termination type, teams, salary range,
// vacation restart) and then writes in one transaction: the team memberships
// of a terminated person, the row (a new one only while the person has no open
// row), its probation periods under the row's own key, the person's position
// and level, and the vacation restart (the person's periods deleted and the
// company's missing periods generated again). A No or an error leaves the
// database as it was. No widgets here: refusals go through `aoRecusar`,
// questions through `aoPerguntar`, the termination-type dialog through
// `aoPedirTipoDemissao`.

#include "core/access/sessao.h"
#include "people/admissao/AdmissaoRescisao.h"
#include "people/recusa.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane {

class TdmAdmissaoRescisao : public QObject {
    Q_OBJECT
public:
    explicit TdmAdmissaoRescisao(Sessao& sessao, QObject* parent = nullptr);
    ~TdmAdmissaoRescisao() override;

    data::ClientDataSet* cdsAdmissaoRescisao;   // the employment row
    data::ClientDataSet* cdsColaborador;        // the person: TituloID, TituloPlanoCarreiraID
    data::ClientDataSet* cdsTitulo;             // the company's visible positions, by title
    data::ClientDataSet* cdsPlanoCarreira;      // the levels of the chosen position, highest first
    data::ClientDataSet* cdsExperiencia;        // the row's probation periods, by DataInicio

    people::AoRecusar aoRecusar;
    // A Yes/No question ("Atenção", No by default); true for Yes. Without it every question is No.
    std::function<bool(const QString& texto)> aoPerguntar;
    // Shows the termination-type dialog, which edits TipoDemissao of the row.
    std::function<void()> aoPedirTipoDemissao;
    // Called before each write of the save with the step's name ("equipes",
    // "admissao", "experiencia", "colaborador", "ferias"); an exception thrown
    // there fails the save at that step.
    std::function<void(const QString& passo)> antesDoPasso;

    int ColaboradorID = 0;
    int AdmissaoRescisaoID = 0;                 // 0 for a new row until it is saved
    QDate DtInicioFerias = people::kSemInicioFerias;
    bool TemReajuste = false;                   // the row has salary adjustments: type, salary, position, level locked
    int QtdFeriasComSaida = 0;                  // the person's periods with DataSaida: the admission date is locked

    // Opens the person and the row (a new one when AdmissaoRescisaoID <= 0),
    // its periods, the positions and the levels, and takes the counts above.
    void abre(int colaboradorID, int admissaoRescisaoID);
    void fecha();
    bool novo() const { return AdmissaoRescisaoID <= 0; }

    // ---- the vacation-count start ----------------------------------------------------
    // After the admission date changed: with no vacation-count start, the last
    // anniversary of the admission on or before the server's moment.
    void admissaoAlterada();

    // ---- probation periods -------------------------------------------------------------
    // "30/30" (n 30) and "45/45" (n 45): refuses with 1 or 2 periods or without
    // an admission date, asks, and adds the two periods to the cache.
    void GeraPeriodosExperiencia(int n);
    // The period number shown in the list: 1 for the period that starts on the admission date, else 2.
    int numeroPeriodo(const QDate& inicio) const;

    // ---- position and career level -------------------------------------------------------
    // Filters the levels to the person's position (-1 without one). A
    // position without levels clears the person's level; with levels and
    // `escolheNivel`, a person without a level of that position gets the
    // highest one (the position was changed by the clerk). Opening passes
    // false: nothing is chosen for the person until the clerk does.
    void filtraPlanos(bool escolheNivel = true);
    // "Incluir Plano de Carreira?" ticked by the clerk: a person without a
    // level of the position gets the highest one, as the level list shows first.
    void escolhePrimeiroNivel();
    bool posicaoTemPlanos() const;
    // The chosen level's range; false without a chosen level.
    bool faixaPlano(double* inicio, double* fim, QString* titulo) const;
    // The level note: the salary typed equals the chosen level's SalarioInicio.
    bool salarioNoInicioDoPlano(const QString& salarioDigitado) const;

    // ---- termination cost ------------------------------------------------------------------
    // The termination payroll of this person and row (0 when none).
    int folhaRescisaoID() const;
    // Sum of the six cost columns of the row's termination payrolls.
    double somaCustoRescisao() const;
    // Only with a termination date: a sum above 0 that differs from ValorDemissao is written to it (in the cache).
    void AtualizaCustoRescisao();

    // ---- saving -----------------------------------------------------------------------------
    enum class Resultado {
        Gravado,          // saved; the window closes
        Demitido,         // saved with the termination; told, the window closes
        Desistiu,         // No to the teams question: nothing saved, the window closes
        Parado            // a refusal or a No: nothing saved, the window stays open
    };
    // `incluirPlano`: "Incluir Plano de Carreira?" is ticked; `planoHabilitado`: it is enabled.
    // Errors of the database are raised after the rollback.
    Resultado grava(bool incluirPlano, bool planoHabilitado);

    // Whether the person has vacations already taken (a period with DataSaida,
    // or a booking that has begun by `hoje`).
    bool temFeriasGozadas(const QDate& hoje) const;

private:
    // The row may be changed: false for a user who may only consult, who
    // sees it as stored (nothing put in edit, no default filled in).
    bool alteravel() const;
    void checaLinha(data::ClientDataSet& ds);
    void checaPeriodo(data::ClientDataSet& ds);
    bool pergunta(const QString& texto) const { return aoPerguntar && aoPerguntar(texto); }
    void passo(const QString& nome) { if (antesDoPasso) antesDoPasso(nome); }
    int gravaLinha();
    void gravaPeriodos(int chave);
    void gravaColaborador();
    data::SqlConnection& conexao() const;

    Sessao& sessao_;
    QVariant tituloAoAbrir_;
    // The admission date and the person's title last acted on: a change of
    // the row that leaves them as they were sets nothing off.
    QVariant admissaoVista_;
    QVariant tituloVisto_;
    QVariant planoAoAbrir_;
};

} // namespace talvane
