#pragma once
// The functions a position performs at one career-plan level: the family's
// functions, each ticked (`calcAdicionado`) when the position has a link
// (TituloAreaAtividade) to it at this level. A toggle writes or deletes the
// link at once; the choices made under a link (responsibilities, knowledge,
// skill and specialist items) go with it by the schema's cascade.
//
// Only the signed-in company's rows are read: the position's links and the
// family's functions of that company.

#include "core/access/sessao.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

class TdmOcupacaoTituloAreaAtividadeAdd : public QObject {
    Q_OBJECT
public:
    TdmOcupacaoTituloAreaAtividadeAdd(Sessao& sessao, int TituloPlanoCarreiraID, int FamiliaID, int TituloID, int EmpresaID,
                                      QObject* parent = nullptr);
    ~TdmOcupacaoTituloAreaAtividadeAdd() override;

    int TituloPlanoCarreiraID() const { return plano_; }
    int FamiliaID() const { return familia_; }
    int TituloID() const { return titulo_; }
    int EmpresaID() const { return empresa_; }

    data::ClientDataSet* cdsTituloAreaAtividade;  // the position's links at every level, by Area
    data::ClientDataSet* cdsAreaAtividade;        // the family's functions by Area; calcAdicionado

    // Reads both lists again, standing on the same function when it is still there.
    void carrega();
    // The search box: functions whose Area holds the text (trimmed, any case).
    void filtra(const QString& busca);
    // Whether the current function is linked at this level (false without one).
    bool adicionado() const;
    // Links the current function at this level or removes its link, by what the
    // database holds now; reads both lists again and stands on the same
    // function. False when the list is empty.
    bool alterna();

private:
    void marca();

    Sessao& sessao_;
    int plano_, familia_, titulo_, empresa_;
    QString busca_;
    QSet<int> vinculadas_;   // AreaAtividadeID linked at this level
};

} // namespace talvane::profiles
