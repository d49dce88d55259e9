#pragma once
// The datasets of "Cadastro de Formato de Resposta" and their rules: the
// register's list (the window's cdsPadrao, which the module sets up: the
// formats of the working company, a new one belonging to it) and the options
// of the current format (cdsFRR). A format needs a title and is not a
// company's copy of a master format; an option needs an order (not
// negative) and a title, and neither a copied option nor one of a format
// whose options an answer uses is changed, added or deleted. Refusals go
// through `aoRecusar` with the column, then data::Abort. The window
// (ufrmFormatoRespostas) binds onto the datasets.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFormatoRespostas : public QObject {
    Q_OBJECT
public:
    TdmFormatoRespostas(Sessao& sessao, data::ClientDataSet* cdsPadrao, QObject* parent = nullptr);
    ~TdmFormatoRespostas() override;

    data::ClientDataSet* cdsFRR; // options of the current format, by Ordem

    data::AoRecusar aoRecusar;

    // The count of the register's formats, for its total.
    const QString& sqlTotalRegistros() const { return sqlTotal_; }

    int formatoAtual() const;
    // The formats of the working company, then the current one's options.
    void abreFormatos();
    // The options of the current format (none while a format is inserted).
    void abreOpcoes();
    // An answer uses an option of the current (stored) format.
    bool travado() const;
    // Refuses deleting the current format (a master's copy, or in use).
    void verificaExclusao();

    // Posts and applies the option being edited; the formats read again.
    void salvaOpcao();
    // Posts a pending format, refuses a locked one, saves a pending option
    // and appends one after the last; false when there is no format.
    bool novaOpcao();
    // Refuses deleting the current option (copied, or its format locked).
    void verificaExclusaoOpcao();
    // Deletes the current option at once; a failed write is undone.
    void excluiOpcao();

private:
    void validaFormato();
    void validaOpcao();

    Sessao& sessao_;
    data::ClientDataSet* cdsPadrao_;
    QString sqlTotal_;
};

} // namespace talvane
