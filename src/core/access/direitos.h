#pragma once
// The signed-in user's rights: the levels its access group gives to the items
// of the catalogue, read once at sign-in (and again after the groups window
// changed them) into a value that windows and commands ask. An item the group
// has no row for has no level (-1), which every caller treats as withheld.

#include <QHash>
#include <QString>
#include <vector>

namespace talvane::access {

struct DireitoItem {
    int ItemID = 0;
    QString Nome;           // window item: the command; child item: the component
    QString FormularioPai;  // window item: the window's objectName
    QString NomeFormPai;    // child item: the FormularioPai of its window item
    QString Tipo;           // child items: "Action", "Tab", "Speed" or "GroupBox"
    QString TipoSys;        // "T" this client, "P" the other module
    bool CampoLogico = false;
    int NivelAcesso = 0;
};

class DireitosAcesso {
public:
    DireitosAcesso() = default;
    // Rows in any order; they are kept ordered by ItemID.
    explicit DireitosAcesso(std::vector<DireitoItem> itens);

    // False until rights were read: a session without rights withholds everything.
    bool carregado() const { return carregado_; }
    const std::vector<DireitoItem>& itens() const { return itens_; }

    // The level of the item with that id; -1 when the group has no row for it.
    int nivel(int itemId) const;
    // The level of the item named `nome` (without regard to case) of module
    // `tipoSys`; -1 when the group has no row for it.
    int nivelItem(const QString& nome, const QString& tipoSys = QStringLiteral("T")) const;
    // True when the group gives the item of that name a level above 0.
    bool permite(const QString& nome, const QString& tipoSys = QStringLiteral("T")) const {
        return nivelItem(nome, tipoSys) > 0;
    }
    // The window-level row (CampoLogico false) of the window named
    // `formulario` with the lowest ItemID; nullptr when none.
    const DireitoItem* janela(const QString& formulario) const;
    // The yes/no child items (CampoLogico true) of the window named `formulario`, by ItemID.
    std::vector<const DireitoItem*> filhos(const QString& formulario) const;

private:
    std::vector<DireitoItem> itens_;
    QHash<int, int> porId_;          // ItemID -> index
    QHash<QString, int> porNome_;    // tipoSys + '\n' + lower-case name -> index (first by ItemID)
    bool carregado_ = false;
};

} // namespace talvane::access
