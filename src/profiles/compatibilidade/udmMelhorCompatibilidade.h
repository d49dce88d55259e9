#pragma once
// The data behind the two ranking windows: the best employee for a function
// (TfrmAnaliseCompatibilidadePorArea) and the best function for an employee
// (TfrmMelhorFuncaoColaborador). Scores come from the batch form of the
// profile scorer (one read of the company's analyses and options); results
// live in in-memory datasets that filter and sort without recomputing.

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace talvane {

struct Sessao;
namespace data {
class ClientDataSet;
}

namespace profiles {

// The thresholds of the filter lists (">= 50%", ">= 80%", ">= 90%", "Todos").
QStringList itensLimiar();
// The threshold of an entry of that list; nothing for "Todos".
std::optional<double> limiarDoItem(int indice);
// Whether any of the values reaches the threshold (no threshold: always).
// Values are the 2-decimal indexes; null values never reach.
bool algumAtinge(const QList<QVariant>& valores, std::optional<double> limiar);
// The in-memory test of Colaborador.Rejeitado: only a value that is set and
// false qualifies; an empty value drops the row as the SQL test would.
bool naoRejeitado(const QVariant& Rejeitado);

// Sorting by a column title: the first click on a field sorts ascending by an
// index named after it, each further click flips the direction. Returns the
// fields whose titles are to be bold (the sorted one), empty when nothing
// changed (closed dataset, calculated or unknown field).
QStringList ordenaPorCampo(data::ClientDataSet& ds, const QString& campo);

} // namespace profiles

class TdmMelhorColaborador : public QObject {
    Q_OBJECT
public:
    explicit TdmMelhorColaborador(Sessao& sessao, QObject* parent = nullptr);
    ~TdmMelhorColaborador() override;

    data::ClientDataSet* cdsEmpresa;      // the signed-in company only
    data::ClientDataSet* cdsFamilia;      // families with an approved, reviewed profile
    data::ClientDataSet* cdsAreaAtividade;
    data::ClientDataSet* cdsOpcoes;       // options of the function's profiles, "Opção: n"
    data::ClientDataSet* cdsEquipe;
    // Nome, Equipe, EquipeID, ColaboradorID, CalcID, Opcao1..n; a new
    // dataset each calculation (callers bind it again).
    data::ClientDataSet* cdsResultado;

    void abreEmpresa();
    void abreFamilias(int EmpresaID);
    void abreFuncoes(int EmpresaID, int FamiliaID);
    void abreOpcoes(int EmpresaID, int FamiliaID, int AreaAtividadeID);
    // Active employees of the company in no team of the company.
    int semEquipe(int EmpresaID);
    // Closes the results.
    void limpa();
    // One row per team membership of every active, not rejected employee of
    // the company, with one column per option shown (Opcao1...). Returns the
    // number of option columns. A row whose scoring fails keeps no option
    // values: the error's text goes to `avisaErro` and the other rows go on.
    int calcula(int EmpresaID, int AreaAtividadeID, const std::function<void(const QString&)>& avisaErro = {});
    // The scores of a person for a function; unset: the company's scores read
    // once per calculation (tests put their own here).
    std::function<QList<double>(int AreaAtividadeID, int ColaboradorID)> pontua;
    int quantidadeOpcoes() const { return opcoes_; }
    // Keeps the rows with any option at the threshold, of the team when one
    // is given; returns the rows left.
    int filtra(std::optional<double> limiar, std::optional<int> EquipeID);

private:
    Sessao& sessao_;
    int opcoes_ = 0;
};

class TdmMelhorFuncao : public QObject {
    Q_OBJECT
public:
    enum class Filtro { Admitidos = 0, ProcessoSelecao = 1 };
    explicit TdmMelhorFuncao(Sessao& sessao, QObject* parent = nullptr);
    ~TdmMelhorFuncao() override;

    data::ClientDataSet* cdsEmpresa;
    data::ClientDataSet* cdsColaborador;  // ColaboradorID, Nome
    // AreaAtividadeID, Area, Opcao1..3 texts, Opcaox1..3 numbers; a new
    // dataset each calculation (callers bind it again).
    data::ClientDataSet* cdsFuncoes;

    void abreEmpresa();
    // Persons of the company, not rejected, with an analysis: the employed
    // ones or those without an open employment.
    void abrePessoas(int EmpresaID, Filtro filtro);
    // The approved profiles' functions of the company scored for the person;
    // returns the number of functions.
    int calcula(int EmpresaID, int ColaboradorID);
    void fechaFuncoes();
    int filtra(std::optional<double> limiar);

private:
    Sessao& sessao_;
};

} // namespace talvane
