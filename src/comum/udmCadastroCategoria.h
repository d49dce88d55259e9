#pragma once
// The lists of "Cadastro de Categorias" and their rules: the company's
// categories (a new one of the kind chosen in the window; a category needs a
// title) and occurrence types (a new one is not a standard one; a standard
// type is not changed, "Impossível alterar um categória padrão."; a type
// needs a name). Refusals go through `aoRecusar` with the column ("Titulo",
// "Tipo"; none for the standard type), then data::Abort. The window
// (ufrmCadastroCategoria) binds onto them.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCadastroCategoria : public QObject {
    Q_OBJECT
public:
    explicit TdmCadastroCategoria(Sessao& sessao, QObject* parent = nullptr);
    ~TdmCadastroCategoria() override;

    data::ClientDataSet* cdsCategoria;      // the company's categories, by title
    data::ClientDataSet* cdsOcorrenciaTipo; // the company's occurrence types, by name

    data::AoRecusar aoRecusar;
    // The kind ('C', 'B', 'E') a new category takes.
    std::function<QString()> tipoNovo;

    // Both lists of the company.
    void abre();

private:
    Sessao& sessao_;
};

} // namespace talvane
