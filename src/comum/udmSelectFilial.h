#pragma once
// The data of the branch picker (TfrmSelectFilial): the head office and its
// branches with a mark per row, the marking rule of each kind and what the
// picker hands back. No widgets here.
//
// Kind 1 (one branch for a person): marking a row clears every other mark.
// Kind 2 (several branches for the calendar): a mark toggles; with nothing
// chosen beforehand the head office starts marked.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmSelectFilial : public QObject {
    Q_OBJECT
public:
    TdmSelectFilial(Sessao& sessao, int Tipo, QObject* parent = nullptr);
    ~TdmSelectFilial() override;

    const int Tipo;
    // Rows: EmpresaID, Matriz (head office), NomeFantasia, RazaoSocial,
    // icalcSelecionado (the mark); the head office first, then the branches by name.
    data::ClientDataSet* cdsFilial;
    // The mark's column, also the picker's first grid column.
    static inline const QString kMarca = QStringLiteral("icalcSelecionado");

    // Reads the rows, marking those of `preSelecao`.
    void carrega(const QList<int>& preSelecao);
    // The current row marked by the kind's rule.
    void marcaLinhaAtual();
    bool marcado(int empresaID);

    // What confirming gives, read in list order over every row whatever a filter shows.
    struct Escolha {
        QList<int> ids;             // kind 2: the marked rows (the head office when none)
        QStringList nomes;          // their trade names
        int idEscolhido = 0;        // kind 1: the first marked row, else the current one (0: none)
        QString nomeEscolhido;
    };
    Escolha escolha();

private:
    void marca(bool valor);

    Sessao& sessao_;
};

} // namespace talvane
