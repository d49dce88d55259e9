#pragma once
// The contact list of the company's active employees ("Contatos"): a numbered
// list of name, telephone, mobile and e-mail, with or without each person's
// photo, and the total at the end. Rows first, then the layout.

#include "core/report/document.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

struct LinhaContato {
    QString Nome, Telefone, Celular, Email;
    QByteArray Foto;   // JPEG; empty: none
};

// People of the company, not rejected, holding an employment row without
// termination in any company; by name. Photos are read only when asked.
std::vector<LinhaContato> contatosAdmitidos(data::SqlConnection& c, int EmpresaID, bool comFoto);
// The same for the signed-in company, on the session's central database.
std::vector<LinhaContato> contatosAdmitidos(const Sessao& s, bool comFoto);

// The placeholder drawn for a person without a photo.
QImage fotoAusente();

// The list: logo, rule and "Contatos" once at the top; the column heads again
// on every page; the sequence number from 1; "Total: " with the row count.
report::Document relatorioContatos(const std::vector<LinhaContato>& linhas, const QImage& logo, bool comFoto);

} // namespace talvane::people
