#pragma once
// The occurrences of one employee, as the employee record's tab and the
// management window edit them: the company's types, the person's occurrences
// the user may see (item 243, people/ocorrencias/ocorrencias.h), read per person, the
// defaults of a new occurrence, the checks before a post, validation, and
// applying every change at once.
//
// Reminders (AviseMe, DataAviso, EmailAviso) are stored only; the client
// sends nothing.

#include "core/access/sessao.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/recusa.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmOcorrencias : public QObject {
    Q_OBJECT
public:
    explicit TdmOcorrencias(Sessao& sessao, QObject* parent = nullptr);
    ~TdmOcorrencias() override;

    // The texts of the first two checks differ between the employee record's
    // tab and the management window.
    enum class Textos { Aba, Gestao };
    Textos textos = Textos::Aba;

    data::ClientDataSet* cdsTipo;        // the company's types by name
    // The person's visible occurrences, newest first; lkTipo looks the type up.
    data::ClientDataSet* cdsOcorrencia;

    people::AoRecusar aoRecusar;
    const people::VisibilidadeOcorrencias visibilidade;

    // Reads the company's types again.
    void abreTipos();
    // Reads the occurrences of the person (none for an id below 1); a pending
    // edit is posted first.
    void carrega(int ColaboradorID);
    int colaborador() const { return colaborador_; }
    bool temLinhas() const;
    bool validadoAtual() const;

    // The checks before a post, in order (the window shows the refusal and
    // focuses the column): text, type, and with a reminder its date and
    // e-mail.
    void verificaGravacao();
    // Sets Validado of the current occurrence and posts it (the checks apply);
    // the change is applied at once.
    void marcaValidado(bool valor);
    // Toggles AviseMe of the current occurrence and posts it.
    void alternaAviseMe();
    // Applies every pending change and reads the list again.
    void aplica();

private:
    Sessao& sessao_;
    int colaborador_ = -1;
};

} // namespace talvane
