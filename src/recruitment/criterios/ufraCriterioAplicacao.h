#pragma once
// The scoring frame of one application of a criterion, shown on the last
// step of the application wizard (TfrmSelectCandidato): the criterion's
// knowledge, skill and experience items to tick, the ranking they give, and
// "Confirmar" / "Cancelar".

#include "core/access/sessao.h"
#include "recruitment/criterios/criterios.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace talvane {

class TfrmSelectCandidato;

class TfraCriterioAplicacao : public QFrame {
    Q_OBJECT
public:
    TfraCriterioAplicacao(Sessao& sessao, TfrmSelectCandidato* owner, int CriterioAvaliacaoColaboradorID);

    int vCriterioAvaliacaoColaboradorID;

private:
    QLabel *lblFuncao, *lblData, *lblUsuario, *lblRanking, *imgEstrelas;
    QTabWidget* pgcItens;
    QTableWidget *grdC, *grdH, *grdE;
    QPushButton *btnConfirmar, *btnCancelar, *btnFechar, *btnProximo;

public:
    void Abre_CHE();
    void Atualizacao_cdsCA();
    bool Confirmar();
    bool Cancelar();
    void AlteraVisibleFechar();
    // Toggles the tick of row `linha` of the list of kind 'C', 'H' or 'E'.
    void alterna(QChar tipo, int linha);
    qint64 ranking() const { return ranking_; }

private:
    QTableWidget* grade(QChar tipo) const;
    Sessao& sessao_;
    TfrmSelectCandidato* wizard_;
    QList<recruitment::ItemAplicacao> itens_;
    qint64 ranking_ = 0;
};

} // namespace talvane
