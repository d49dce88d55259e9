#pragma once
// The list of the CV fill and update requests: the company's people with a
// CPF and an e-mail, each with its web CV (a web user with the same CPF) and
// the figures of the e-mails sent, in memory (cdsC: icalcSelecionado, Col,
// calcTemCV, Nome, calcUltimoEnvio, calcQtdEnvio, ColaboradorID, calcCPF,
// calcidUsuario). The window (ufrmColaboradoresAtualizaoPreenchimentoCV)
// binds onto it and filters it by its display choice.

#include "core/access/sessao.h"
#include "recruitment/solicitacaocurriculo/solicitacaoCurriculo.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradoresAtualizaoPreenchimentoCV : public QObject {
    Q_OBJECT
public:
    TdmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QObject* parent);
    ~TdmColaboradoresAtualizaoPreenchimentoCV() override;

    data::ClientDataSet* cdsC;

    // Reads the people and their web users (throws; nothing is kept then).
    void le();
    // Forgets what was read.
    void limpa();
    // The list made anew from what was read, nobody selected, unfiltered.
    void preenche();
    // The e-mail figures of every row shown, for the "T" list's choice.
    void atualizaFiguras(int escolhaT);
    // The current row selected, or no longer.
    void alterna();
    // The keys of the selected rows shown, in list order; the current row stays.
    QList<int> selecionados();
    // Every row shown selected (or none), the current row kept.
    void marcaVisiveis(bool marca);

    const recruitment::UsuarioWebCpf* webDe(int ColaboradorID) const;
    const recruitment::PessoaSolicitacao& pessoa(int ColaboradorID) const;

private:
    Sessao& sessao_;
    QList<recruitment::PessoaSolicitacao> pessoas_;
    QHash<int, int> indicePessoa_;                      // ColaboradorID -> index in pessoas_
    QHash<QString, recruitment::UsuarioWebCpf> web_;    // by trimmed CPF
};

} // namespace talvane
