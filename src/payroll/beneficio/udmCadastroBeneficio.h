#pragma once
// Data of the benefit register: the benefit types (the signed-in company's,
// or in standard mode the types without company), the benefits of the
// company's types with their kind flags, the checks of a plain benefit, the
// refusals of the two conversions, the salary-survey results and the export
// of standard types to a company.
//
// Saves of types and benefits are applied at once; deletions stay pending
// until the next application of their list (a type: the next save of a type,
// the export or closing; a benefit: the next save of a benefit, the next
// change of type or closing).

#include "core/data/recusa.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>
#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;
class TdmBeneficio;

namespace payroll {

// The values of a benefit the checks read; empty amounts are null.
struct DadosBeneficio {
    QString Nome;
    QString TipoValor;
    QVariant CustoEmpresa, Desconto, ValorDesconto;
};

// The checks of a plain benefit, in order: kind of value, name, company cost
// (empty, negative), one deduction kind (none, both), negative values.
// A refusal ("Atenção", the field to focus); none when accepted.
std::optional<data::Recusa> verificaBeneficioSimples(const DadosBeneficio& b);

enum class Conversao { Variavel, PlanoSaude };
// The refusal of turning a benefit into a variable benefit or a health plan,
// or empty: a benefit of the other kind is refused; a saved plain benefit that
// employees hold is refused (one already of the target kind is not asked).
QString recusaConversao(Conversao c, bool planoSaude, bool variavel, bool salvo, qint64 titulares);

// A share of the salary survey: "25,00 % " ("##0.00" and " % "), "0 %" when
// nothing was counted.
QString percentualPesquisa(qint64 quantidade, qint64 total);

// The twelve benefits of the survey: the name shown and the name as the
// survey stores it (HTML entities for accented letters).
struct BeneficioPesquisa {
    const char* nome;
    const char* codificado;
};
extern const BeneficioPesquisa kBeneficiosPesquisa[12];
// The survey's mark of a company interested in a career and salary plan.
extern const char* const kInteresseImplantar;

} // namespace payroll

class TdmCadastroBeneficio : public QObject {
    Q_OBJECT
public:
    // Standard mode (`Admin`) keeps the types without company and no benefits.
    TdmCadastroBeneficio(Sessao& sessao, bool Admin, QObject* owner = nullptr);
    ~TdmCadastroBeneficio() override;

    const bool Admin;

    // Types by Titulo, with the calculated count QtdBeneficios (company mode).
    data::ClientDataSet* cdsBeneficioTipo = nullptr;
    // Benefits of the company's types by Nome, with the calculated flags
    // calcBeneficioVariavel and calcPlanoSaude from the benefit module's
    // caches; shown for the current type only (filter on BeneficioTipoID).
    data::ClientDataSet* cdsBeneficio = nullptr;

    // The rules of both lists: a type needs a title (column "Titulo"); a
    // benefit that is neither a health plan nor variable needs a valid kind
    // of value, a name, a company cost and one of the two deductions, none
    // negative; a health plan or variable benefit needs a name only and keeps
    // no amounts. A new type belongs to the company (company mode); a new
    // benefit to the current type, monthly and not added to the salary.
    // Refusals go through `aoRecusar` with the column, then data::Abort.
    data::AoRecusar aoRecusar;
    // True while the window converts a benefit (its rule is left out then).
    std::function<bool()> emConversao;

    // Opens the types and, in company mode, the benefits.
    void abre();
    void abreBeneficios();
    // Filters the benefits to the current type.
    void filtraBeneficios();
    // Counts again the benefits per type (from the cached benefits, pending
    // changes included); nothing while a benefit is being edited.
    void recontaBeneficios();
    int qtdBeneficios(int BeneficioTipoID) const { return qtd_.value(BeneficioTipoID, 0); }

    // The benefit module whose caches class the benefits.
    TdmBeneficio& beneficios() const { return *beneficios_; }
    bool planoSaude(int BeneficioID) const;
    bool variavel(int BeneficioID) const;

    // Benefits of the type in the database (a type with benefits is not deleted).
    qint64 beneficiosDoTipo(int BeneficioTipoID);
    // Employee rows of employees of the company holding the benefit.
    qint64 titulares(int BeneficioID);

    // ---- the salary survey ----
    struct ResultadoPesquisa {
        QString interesse;                         // share of "Interesse em Implantar"
        QList<QPair<QString, QString>> beneficios; // twelve (name, share), highest count first
    };
    ResultadoPesquisa pesquisa();

    // ---- the export of standard types ----
    struct Empresa {
        int EmpresaID = 0;
        QString RazaoSocial;
    };
    // Every company by RazaoSocial.
    std::vector<Empresa> empresas();
    struct TipoPadrao {
        int BeneficioTipoID = 0;
        QString Titulo;
    };
    // The standard types by Titulo.
    std::vector<TipoPadrao> tiposPadrao();
    // Copies the standard types (Titulo and Obs; not their benefits) into the
    // company, all in one transaction.
    void exportaTipos(int EmpresaID, const QList<int>& BeneficioTipoIDs);

private:
    void verificaBeneficio(data::ClientDataSet& ds);

    Sessao& sessao_;
    TdmBeneficio* beneficios_ = nullptr;
    QHash<int, int> qtd_;
};

} // namespace talvane
