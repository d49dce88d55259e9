/*
 * Holds access rights as one list sorted by ItemID and answers lookups from it. The constructor
 * also builds two indexes of positions in that list, so its order must not change afterwards;
 * window and child queries scan it instead.
 */
#include "core/access/direitos.h"

#include <algorithm>

namespace talvane::access {

namespace {
// Folds case, so "p" with "Abrir" and "P" with "ABRIR" give one key.
QString chaveNome(const QString& tipoSys, const QString& nome) {
    return tipoSys.toUpper() + QLatin1Char('\n') + nome.toLower();
}
} // namespace

DireitosAcesso::DireitosAcesso(std::vector<DireitoItem> itens) : itens_(std::move(itens)), carregado_(true) {
    std::stable_sort(itens_.begin(), itens_.end(),
                     [](const DireitoItem& a, const DireitoItem& b) { return a.ItemID < b.ItemID; });
    for (int i = 0; i < int(itens_.size()); ++i) {
        const DireitoItem& d = itens_[size_t(i)];
        porId_.insert(d.ItemID, i);
        const QString k = chaveNome(d.TipoSys, d.Nome);
        // On a repeated name the lowest ItemID wins, thanks to the sort above.
        if (!porNome_.contains(k)) porNome_.insert(k, i);
    }
}

int DireitosAcesso::nivel(int itemId) const {
    const auto it = porId_.constFind(itemId);
    return it == porId_.constEnd() ? -1 : itens_[size_t(*it)].NivelAcesso;
}

int DireitosAcesso::nivelItem(const QString& nome, const QString& tipoSys) const {
    const auto it = porNome_.constFind(chaveNome(tipoSys, nome));
    return it == porNome_.constEnd() ? -1 : itens_[size_t(*it)].NivelAcesso;
}

const DireitoItem* DireitosAcesso::janela(const QString& formulario) const {
    for (const DireitoItem& d : itens_)
        if (!d.CampoLogico && d.FormularioPai == formulario) return &d;
    return nullptr;
}

// The pointers lead into itens_, so they must not outlive this object; names match
// case-sensitively, unlike nivelItem.
std::vector<const DireitoItem*> DireitosAcesso::filhos(const QString& formulario) const {
    std::vector<const DireitoItem*> out;
    for (const DireitoItem& d : itens_)
        if (d.CampoLogico && d.NomeFormPai == formulario) out.push_back(&d);
    return out;
}

} // namespace talvane::access
