#include "fotosPessoa.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "recruitment/bancoCentral.h"

namespace talvane::recruitment {


QPixmap fotoPessoa(data::SqlConnection& c, int ColaboradorID) {
    QPixmap pm;
    if (ColaboradorID <= 0) return pm;
    const QByteArray foto =
        c.scalar(QString::fromUtf8("SELECT Foto FROM Colaborador WHERE ColaboradorID = :P"), {{QString::fromUtf8("P"), ColaboradorID}}).toByteArray();
    if (!foto.isEmpty()) pm.loadFromData(foto, "JPG");
    return pm;
}

QPixmap fotoPessoa(const Sessao& sessao, int ColaboradorID) { return fotoPessoa(central(sessao), ColaboradorID); }

void gravaFoto(data::SqlConnection& c, int ColaboradorID, const QByteArray& bytes) {
    c.execute(QString::fromUtf8("UPDATE Colaborador SET Foto = :F WHERE ColaboradorID = :P"), {{QString::fromUtf8("F"), bytes}, {QString::fromUtf8("P"), ColaboradorID}});
}

void gravaFoto(const Sessao& sessao, int ColaboradorID, const QByteArray& bytes) {
    gravaFoto(central(sessao), ColaboradorID, bytes);
}

} // namespace talvane::recruitment
