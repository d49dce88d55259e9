#pragma once
// The datasets of "Curriculum Vitae": the company's CVs on the CV site's web
// database, with what each one has filled in and whether this company
// imported it (calcUsado, calcValidado, calcOP, calcTP, calcCP, calcTR,
// calcFA), the CVs' sections, the people imported from a CV and the CPFs of
// the company's people (central). Every web read runs on a fresh web
// connection. The window (ufrmCurriculoCadastrado) binds onto them.

#include "core/access/sessao.h"

#include <QObject>
#include <QSet>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::recruitment {

class TdmCurriculoCadastrado : public QObject {
    Q_OBJECT
public:
    explicit TdmCurriculoCadastrado(Sessao& sessao, QObject* parent = nullptr);
    ~TdmCurriculoCadastrado() override;

    // A web flag column (favourite, validated): 1 is set, anything else (or null) is not.
    static bool marcado(const QVariant& v);

    data::ClientDataSet* cdsCV;    // the CVs of the company (web)
    data::ClientDataSet* cdsOP;    // sections of the CVs registered for the company (web)
    data::ClientDataSet* cdsTP;
    data::ClientDataSet* cdsCP;
    data::ClientDataSet* cdsTR;
    data::ClientDataSet* cdsFA;
    data::ClientDataSet* cdsCol;   // people of this company imported from a CV (central)
    data::ClientDataSet* cdsCPF;   // CPFs of the company's people (central)

    // Reads everything: the CPFs and the imported people, the sections, the CVs.
    void abreTudo();
    // Reads again what an import or a change of marks changes: the CPFs, the
    // imported people and the CVs (the sections stay).
    void atualiza();
    // Reads the company's CPFs again.
    void abreCpfs();
    // Whether `cpf` is, by the one CPF rule, a person's of the company (as last read).
    bool cpfVinculado(const QString& cpf) const;
    // Asks the site to mail web user `idUsuario` an update request; false
    // when a request is still pending (nothing written).
    bool solicitaAtualizacao(int idUsuario);
    // Closes the web connection (the next read opens a fresh one).
    void fechaWeb();

private:
    void abreWeb(std::initializer_list<data::ClientDataSet*> lista);
    void conjuntos();
    void calcula(data::ClientDataSet& ds);

    Sessao& sessao_;
    QSet<int> importados_, op_, tp_, cp_, tr_, fa_;
};

} // namespace talvane::recruitment
