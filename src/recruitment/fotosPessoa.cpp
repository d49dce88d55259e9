/*
 * Loads and stores the picture in a person's row. Each operation has a version on a given
 * connection, which does the work, and one on a session, which picks the central connection and
 * forwards.
 */
#include "recruitment/fotosPessoa.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"

namespace talvane::recruitment {


QPixmap fotoPessoa(data::SqlConnection& c, int ColaboradorID) {
    QPixmap pm;
    // Ids start at 1 here: 0 or a negative id returns a null pixmap without running a query.
    if (ColaboradorID <= 0) return pm;
    const QByteArray foto =
        c.scalar(s("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}}).toByteArray();
    // Naming the format keeps Qt from accepting other picture types; bytes that fail to decode
    // leave `pm` null.
    if (!foto.isEmpty()) pm.loadFromData(foto, "JPG");
    return pm;
}

QPixmap fotoPessoa(const Sessao& sessao, int ColaboradorID) { return fotoPessoa(central(sessao), ColaboradorID); }

void gravaFoto(data::SqlConnection& c, int ColaboradorID, const QByteArray& bytes) {
    c.execute(s("UPDATE Colaborador SET Foto = :F WHERE ColaboradorID = :P"), {{s("F"), bytes}, {s("P"), ColaboradorID}});
}

void gravaFoto(const Sessao& sessao, int ColaboradorID, const QByteArray& bytes) {
    gravaFoto(central(sessao), ColaboradorID, bytes);
}

} // namespace talvane::recruitment
