#include "ItensAcesso.h"

#include "core/data/connection.h"
#include "core/ui/registro.h"
#include "janelas_all.h"

#include <QCryptographicHash>

namespace talvane {

std::vector<ItemAcesso> catalogoItensAcesso() {
    registerAllJanelas();
    return ui::RegistroJanelas::instance().itens();
}

QString digestCatalogoItensAcesso() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const auto& i : catalogoItensAcesso()) {
        const QStringList parts{QString::number(i.ItemID), i.Nome, i.Recurso, i.Descricao, i.FormularioPai,
                                i.NomeFormPai, i.CampoLogico ? "1" : "0", i.Tipo, i.TipoSys};
        h.addData(parts.join(QChar(0x1f)).toUtf8());
        h.addData("\n");
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

namespace {
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}

void seedItensAcesso(data::SqlConnection& c) {
    for (const auto& i : catalogoItensAcesso()) {
        const QVariantMap p{{"ItemID", i.ItemID},
                            {"Nome", i.Nome},
                            {"Recurso", textoOuNulo(i.Recurso)},
                            {"Descricao", textoOuNulo(i.Descricao)},
                            {"FormularioPai", textoOuNulo(i.FormularioPai)},
                            {"NomeFormPai", textoOuNulo(i.NomeFormPai)},
                            {"CampoLogico", i.CampoLogico},
                            {"Tipo", textoOuNulo(i.Tipo)},
                            {"TipoSys", i.TipoSys}};
        const qint64 n = c.execute(QStringLiteral(
            "UPDATE Item SET Nome = :Nome, Recurso = :Recurso, Descricao = :Descricao, FormularioPai = :FormularioPai, "
            "NomeFormPai = :NomeFormPai, CampoLogico = :CampoLogico, Tipo = :Tipo, TipoSys = :TipoSys "
            "WHERE ItemID = :ItemID"), p);
        if (n == 0)
            c.execute(QStringLiteral(
                "INSERT INTO Item (ItemID, Nome, Recurso, Descricao, FormularioPai, NomeFormPai, CampoLogico, Tipo, TipoSys) "
                "VALUES (:ItemID, :Nome, :Recurso, :Descricao, :FormularioPai, :NomeFormPai, :CampoLogico, :Tipo, :TipoSys)"),
                p);
    }
}

} // namespace talvane
