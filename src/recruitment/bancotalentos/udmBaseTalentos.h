#pragma once
// The datasets of the talent bank: the candidates a search finds on the CV
// site's web database (with Importado: already a person of the company), the
// site's states and cities, and the professions chosen for the search (in
// memory). Every web read runs on a fresh web connection. The window
// (ufrmBaseTalentos) binds onto them.

#include "core/access/sessao.h"
#include "recruitment/bancotalentos/bancotalentos.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmBaseTalentos : public QObject {
    Q_OBJECT
public:
    explicit TdmBaseTalentos(Sessao& sessao, QObject* parent = nullptr);
    ~TdmBaseTalentos() override;

    data::ClientDataSet* cdsCandidato;   // the search's result (web), with Importado
    data::ClientDataSet* cdsEstado;      // the site's states: idEstado, nome
    data::ClientDataSet* cdsCidade;      // the site's cities: idCidade, idEstado, nome
    data::ClientDataSet* cdsArea;        // the chosen professions: icalcidProfissao, icalcProfissao

    // Reads the company's people (whom Importado recognises).
    void lePessoas();
    // Reads the site's cities and states.
    void abreLocais();
    // Runs the search `f` into cdsCandidato.
    void busca(const recruitment::FiltroBancoTalentos& f);
    // Closes the result and the web connection.
    void fecha();
    // Closes the web connection when it is open.
    void fechaWeb();
    // Whether the current candidate is already a person of the company.
    bool importado() const;
    // The candidate (`cpf`, `idUsuario`) became a person of the company: the
    // current row shows the tick at once.
    void marcaImportado(const QString& cpf, int idUsuario);

private:
    Sessao& sessao_;
    recruitment::PessoasDaEmpresa pessoas_;
};

} // namespace talvane
