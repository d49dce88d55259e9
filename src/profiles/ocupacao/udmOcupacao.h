#pragma once
// The data of the occupations window: the company's families, the positions
// of the current family, the departments and reporting lines of the current
// position, with the save and delete rules of families and positions.
//
// Every save and delete is applied to the database at once and the list is
// read again. Refusals go through aoRecusar (text, the field to focus, the
// box's title) and end the command with data::Abort; questions through
// aoConfirmar (Yes/No, No preselected); the lists of what keeps a family from
// being deleted through aoExibirRelacao.

#include "core/access/sessao.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

struct RecusaOcupacao {
    QString texto;
    QString campo;                          // field of the family or position to focus; empty: none
    QString titulo = QStringLiteral("Atenção");
    bool erro = false;                      // error icon instead of the information icon
    bool cargo = false;                     // the field is a position's (else the family's)
    bool planoCarreira = false;             // the window shows the career-plan page
};

class TdmOcupacao : public QObject {
    Q_OBJECT
public:
    TdmOcupacao(Sessao& sessao, QObject* parent = nullptr);
    ~TdmOcupacao() override;

    data::ClientDataSet* cdsFamilia;        // the company's families, by Familia
    data::ClientDataSet* cdsTitulo;         // positions of the current family, by Titulo; "Habilitados"/"Ocultos"
    data::ClientDataSet* cdsEquipeTitulo;   // departments of the company's positions, shown: the current position's
    data::ClientDataSet* cdsTituloReporte;  // positions the current position reports to, by name

    std::function<bool(const QString&)> aoConfirmar;
    std::function<void(const RecusaOcupacao&)> aoRecusar;
    std::function<void(const QString& rotulo, const QString& sql, const QVariantMap& params)> aoExibirRelacao;
    std::function<void(const QString&)> aoAvisar;   // "Familia sendo utilizada." and other failures (error box)

    // ---- lists -------------------------------------------------------------------------------
    void abreFamilias();
    bool temFamilia() const;               // a saved family is current
    int familiaAtual() const;              // 0 when none or not saved
    // Positions of the current family, refreshed when open; closed without a family.
    void abreCargos();
    // As abreFamilias + abreDepartamentos / abreCargos, a database failure
    // answered false (the window tells it in its own words); other errors go on.
    bool abreListas();
    bool abreCargosDaFamilia();
    void fechaCargos();
    bool ocultos() const { return ocultos_; }
    void setOcultos(bool ocultos);         // the filter "Ocultos" (true) or "Habilitados"
    bool temCargo() const;                 // a saved position is current
    int cargoAtual() const;
    QString nomeCargo() const;
    bool cargoDerivado() const;            // TituloIDPai > 0
    void abreDepartamentos();              // every department of the company's positions
    void filtraDepartamentos();            // shows the current position's
    void abreReportes();                   // of the current position
    void fechaTudo();

    // ---- families ----------------------------------------------------------------------------
    void novaFamilia();
    // Posts a pending edit (refusals as above), applies, refreshes and reopens
    // the positions. True when nothing was pending or it was saved.
    bool salvaFamilia();
    void cancelaFamilia();
    // The guards (people, ideal profiles), the question, the delete. True when deleted.
    bool excluiFamilia();
    bool familiaDerivada() const;          // FamiliaIDPai > 0 (duplication possible)
    // Duplicates the current family from its template; returns the new key.
    int duplicaFamilia();

    // ---- positions ---------------------------------------------------------------------------
    void novoCargo();
    bool salvaCargo();
    void cancelaCargo();
    bool excluiCargo();
    // Ocultar true or false, posted with the save rules.
    bool ocultaCargo(bool ocultar);
    // The revision dialog's confirmation: the text (empty stores none) and the date.
    bool aplicaRevisao(const QString& revisao, const QDateTime& data);
    // Number of levels of a position.
    int niveisCargo(int TituloID) const;

    // ---- departments and reporting lines -----------------------------------------------------
    bool excluiDepartamento();
    bool excluiReporte();

private:
    [[noreturn]] void recusa(const RecusaOcupacao& r);
    bool confirma(const QString& texto);
    void aplica(data::ClientDataSet* ds);
    // Writes what `ds` holds unwritten (a record being typed, or one a
    // conflict left pending); false while something stays pending.
    bool escrevePendente(data::ClientDataSet* ds);

    Sessao& sessao_;
    bool ocultos_ = false;
};

} // namespace talvane::profiles
