/*
 * Keeps the process-wide lists of commands, stand-alone access items and named windows, and
 * answers whether a session may run a command. Rows are checked as they enter, so a bad row throws
 * before it is stored; repeated item ids are found only when itens() merges the lists. The
 * permission functions read the session's rights alone and never consult the registry.
 */
#include "core/ui/registro.h"

#include "core/access/sessao.h"
#include "core/ui/messages.h"

#include <algorithm>
#include <stdexcept>

namespace talvane::ui {

void avisaNivelInsuficiente() {
    messages().show(QStringLiteral("Atenção"), QStringLiteral("Nível de acesso insuficiente."), Icon::Information);
}

// The rights are scanned until one row passes every test, so a level 0 row does not block a later
// row of the same name. No matching row means refusal.
bool permiteComando(const QString& comando, const Sessao& sessao) {
    for (const access::DireitoItem& d : sessao.direitos.itens())
        if (!d.FormularioPai.isEmpty() && d.TipoSys == QLatin1String("T") && d.NivelAcesso > 0 &&
            d.Nome.compare(comando, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool podeAbrirComando(const QString& comando, const Sessao& sessao) {
    if (permiteComando(comando, sessao)) return true;
    avisaNivelInsuficiente();
    return false;
}

ItemAcesso Comando::itemAcesso() const {
    return itemJanela(item.id, nome, item.recurso, item.descricao, item.formulario);
}

RegistroJanelas& RegistroJanelas::instance() {
    static RegistroJanelas r;
    return r;
}

void RegistroJanelas::adiciona(Comando c) {
    if (c.nome.isEmpty() || c.item.id <= 0)
        throw std::logic_error("command without name or window item: " + c.nome.toStdString());
    // The lookup ignores case, so "Abrir" and "ABRIR" count as the same command.
    if (comando(c.nome)) throw std::logic_error("command registered twice: " + c.nome.toStdString());
    for (const ItemAcesso& f : c.filhos)
        if (f.NomeFormPai != c.item.formulario)
            throw std::logic_error("child item " + f.Nome.toStdString() + " does not belong to the window of " +
                                   c.nome.toStdString());
    // Keeps comandos_ sorted without a later sort: with ids 10, 20 and 30, a new 20 goes after the
    // existing 20 and before 30. Inserting may move the elements, so a pointer obtained from
    // comando() must not be kept across this call.
    const auto pos = std::upper_bound(comandos_.begin(), comandos_.end(), c.item.id,
                                      [](int id, const Comando& o) { return id < o.item.id; });
    comandos_.insert(pos, std::move(c));
}

void RegistroJanelas::adicionaItem(ItemAcesso i) { avulsos_.push_back(std::move(i)); }

void RegistroJanelas::adicionaJanela(const QString& nome, CriaJanela cria) {
    for (const auto& j : janelas_)
        if (j.first == nome) throw std::logic_error("window registered twice: " + nome.toStdString());
    janelas_.emplace_back(nome, std::move(cria));
}

QWidget* RegistroJanelas::criaJanela(const QString& nome, QWidget* dono, Sessao& sessao) const {
    // Window names match exactly, case included, unlike command names.
    for (const auto& j : janelas_)
        if (j.first == nome) return j.second(dono, sessao);
    return nullptr;
}

QStringList RegistroJanelas::nomesJanelas() const {
    QStringList v;
    for (const auto& j : janelas_) v << j.first;
    return v;
}

const Comando* RegistroJanelas::comando(const QString& nome) const {
    for (const Comando& c : comandos_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

std::vector<ItemAcesso> RegistroJanelas::itens() const {
    std::vector<ItemAcesso> all = avulsos_;
    for (const Comando& c : comandos_) {
        all.push_back(c.itemAcesso());
        all.insert(all.end(), c.filhos.begin(), c.filhos.end());
    }
    std::sort(all.begin(), all.end(), [](const ItemAcesso& a, const ItemAcesso& b) { return a.ItemID < b.ItemID; });
    // After sorting, equal ids are neighbours: 3, 7, 7 throws at i = 2.
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].ItemID == all[i - 1].ItemID)
            throw std::logic_error("access item id repeated: " + std::to_string(all[i].ItemID));
    return all;
}

} // namespace talvane::ui
