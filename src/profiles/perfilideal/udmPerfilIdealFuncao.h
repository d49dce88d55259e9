#pragma once
// Ideal profiles of functions as the company sees them: the list of mapped
// profiles by status (open, approved, rejected), and the review of one
// profile (its options, the class of each factor, the factor descriptions,
// the option report and the one update the company makes: agreeing or
// rejecting with a reason). The analyst writes everything else outside the
// client.

#include "core/data/recusa.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace talvane {

struct Sessao;

namespace data {
class ClientDataSet;
}

// Status of a profile in the list ("Selecionar por:").
enum class StatusPerfilIdeal { Abertos = 0, Aprovados = 1, Reprovados = 2 };

// The list of the company's released profiles with family, function and analyst.
class TdmPerfilIdealFuncao : public QObject {
    Q_OBJECT
public:
    explicit TdmPerfilIdealFuncao(Sessao& sessao, QObject* parent = nullptr);

    // Opens the list and selects "Abertos"; when no open profile is shown,
    // "Aprovados". Returns the status selected.
    StatusPerfilIdeal abre();
    // Shows the profiles of one status (profiles not released never show).
    void filtra(StatusPerfilIdeal status);
    StatusPerfilIdeal status() const { return status_; }
    // Re-reads the list keeping the status.
    void atualiza();
    int quantos() const;
    // The key of the selected profile; 0 when none.
    int selecionado() const;

    data::ClientDataSet* cdsAreaAtividadePerfilIdeal;

private:
    Sessao& sessao_;
    StatusPerfilIdeal status_ = StatusPerfilIdeal::Abertos;
};

// One factor as the review window shows it.
struct FatorRevisao {
    QChar letra;          // 'A', 'C', 'E', 'R'
    QString classe;       // the word shown (the positive side's, else the negative side's)
    QString lado;         // "+A" or "-A"...
    enum Medalha { Nenhuma, Ouro, Prata } medalha = Nenhuma;   // Fundamental / Preferencial
    bool detalhe() const { return medalha != Nenhuma; }
};

// The choice of the review ("Aprovação da Função Ideal").
enum class Aprovacao { Nenhuma = -1, DeAcordo = 0, Incompativel = 1 };

class TdmPerfilIdealFuncaoRevisao : public QObject {
    Q_OBJECT
public:
    TdmPerfilIdealFuncaoRevisao(Sessao& sessao, QObject* parent = nullptr);

    // Opens the profile (with family and function names) and its options;
    // false when the company has no such profile.
    bool abre(int AreaAtividadePerfilIdealID);
    int perfil() const { return perfilID_; }
    std::array<FatorRevisao, 4> fatores() const;
    bool revisado() const;
    bool aprovado() const;

    // The review: refuses (aoRecusar, then data::Abort) a save without a
    // choice, and a rejection without a remark; otherwise writes the one update
    // with the user, the server's time, the choice and the remark. A profile
    // that was reviewed meanwhile (or is not the company's) is refused too and
    // left as it is.
    void salva(Aprovacao aprovacao, const QString& observacao);

    // The description of a factor side ("+A"...): name, summary and characteristics.
    struct DescricaoFator {
        QString nome, resumo, descritivo;
        bool encontrado = false;
    };
    DescricaoFator descricao(const QString& lado) const;

    // The report text of the selected option (rich text or plain).
    QString relatorioOpcao() const;

    data::AoRecusar aoRecusar;
    data::ClientDataSet* cdsAreaAtividadePerfilIdeal;
    data::ClientDataSet* cdsPerfilIdealCargo;

private:
    Sessao& sessao_;
    int perfilID_ = 0;
};

namespace profiles {
// The stored report text (rich text) of one option of an ideal profile of the
// company; nothing when there is no such option.
std::optional<QString> relatorioPerfilIdeal(const Sessao& sessao, int PerfilIdealCargoID, int EmpresaID);
} // namespace profiles

// Messages of the review.
namespace perfilideal {
extern const char* const kSemAprovacao;
extern const char* const kObservacaoObrigatoria;
extern const char* const kJaRevisado;
} // namespace perfilideal

} // namespace talvane
