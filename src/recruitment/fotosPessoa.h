#pragma once
// A person's photo as stored (a JPEG picture in the person's row).

#include <QByteArray>
#include <QPixmap>

namespace talvane::data { class SqlConnection; }
namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// The person's stored photo; null when there is none or it is no JPEG picture.
QPixmap fotoPessoa(data::SqlConnection& c, int ColaboradorID);
QPixmap fotoPessoa(const Sessao& s, int ColaboradorID);
// Stores `bytes` as the person's photo.
void gravaFoto(data::SqlConnection& c, int ColaboradorID, const QByteArray& bytes);
void gravaFoto(const Sessao& s, int ColaboradorID, const QByteArray& bytes);

} // namespace talvane::recruitment
