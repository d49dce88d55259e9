#pragma once
// The lists of "Relatório de Respostas Tipo Texto", all in memory and each
// row with its mark ("Selecionado"): the campaigns and question groups of
// the chosen evaluation, and the questions of the current group. The window
// (ufrmRespostaTexto) binds onto them; the marks are never written.

#include "core/access/sessao.h"
#include "evaluation/relatorios/relatorioRespostaTexto.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRespostaTexto : public QObject {
    Q_OBJECT
public:
    explicit TdmRespostaTexto(Sessao& sessao, QObject* parent = nullptr);
    ~TdmRespostaTexto() override;

    data::ClientDataSet* cdsCampanha;
    data::ClientDataSet* cdsGrupo; // moving in it filters cdsQuestao to the group
    data::ClientDataSet* cdsQuestao;

    // Fills the lists; the company's evaluations (key, title) for the choice.
    QList<QPair<int, QString>> abre();
    // Campaigns and groups to evaluation `avaliacao`, questions to its first group.
    void filtraAvaliacao(int avaliacao);
    // Marks or clears the current row of a list.
    void alterna(data::ClientDataSet* ds);
    // Marks or clears every listed row; for questions, of every listed group.
    void marcaTodos(data::ClientDataSet* ds, bool marcar);
    // The marked keys of the lists as shown.
    evaluation::EscolhaRespostaTexto escolha();

private:
    void filtraQuestoes();
    // The groups as listed (the current one stays, its questions unfiltered meanwhile).
    QSet<int> gruposListados();
    // Shows the questions of `grupos`.
    void questoesDosGrupos(const QSet<int>& grupos);

    Sessao& sessao_;
    int grupoAtual_ = -1;
    bool filtrandoQuestoes_ = false;
};

} // namespace talvane
