#include "ItensAcesso.h"

#include "core/data/connection.h"

#include <QCryptographicHash>
#include <algorithm>
#include <stdexcept>

namespace talvane {

ItemAcesso itemJanela(int id, const QString& comando, const QString& recurso, const QString& descricao,
                      const QString& formulario) {
    ItemAcesso i;
    i.ItemID = id;
    i.Nome = comando;
    i.Recurso = recurso;
    i.Descricao = descricao;
    i.FormularioPai = formulario;
    return i;
}

ItemAcesso itemFilho(int id, const QString& componente, const QString& descricao, const QString& formulario,
                     const QString& tipo) {
    ItemAcesso i;
    i.ItemID = id;
    i.Nome = componente;
    i.Descricao = descricao;
    i.NomeFormPai = formulario;
    i.CampoLogico = true;
    i.Tipo = tipo;
    return i;
}

std::vector<ItemAcesso> catalogoItensAcesso() {
    std::vector<ItemAcesso> all;
    for (auto part : {itensAcessoShell, itensAcessoPeople, itensAcessoProfiles, itensAcessoTeams,
                      itensAcessoRecruitment, itensAcessoEvaluation, itensAcessoPayroll, itensAcessoLeave}) {
        auto v = part();
        all.insert(all.end(), v.begin(), v.end());
    }
    std::sort(all.begin(), all.end(), [](const ItemAcesso& a, const ItemAcesso& b) { return a.ItemID < b.ItemID; });
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].ItemID == all[i - 1].ItemID)
            throw std::logic_error("access item id repeated: " + std::to_string(all[i].ItemID));
    return all;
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
