#pragma once
// The criteria card "TfraCriterios" (one person × one criterion: the title,
// the last update and the mean ranking with five stars), the per-application
// list "Selecione um Critério", the star pictures of the shared ladder and
// the opening of a person's attached CV.
//
// A card is hosted by the employee record (vTipoForm 1) or by a selection
// window (vTipoForm 0); after an update or a delete it calls the host back
// through aposAtualizar / aposExcluir, which the host sets.

#include "core/ui/ufrmBase.h"

#include <QFrame>
#include <QPixmap>

#include <functional>

class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace recruitment {
// The five stars for a number of half-stars (0 to 10), drawn once and kept:
// the eleven pictures of the ladder.
QPixmap imagemEstrelas(int meias, int altura = 16);
// The grid's column of the ranking field `campo` (percent) painted as the
// stars of the ladder, through the grid's cell style.
void colunaEstrelas(ui::DBGrid* grade, const QString& campo);
// A unique component name: "_" + local now as ddMMyyyyhhmmss + a time-based id in hex.
QString nomeUnico();
// Opens a person's attached CV: the viewer for PDFs and pictures; any other
// file is downloaded (after asking) and handed to the desktop.
void abreCurriculo(Sessao& sessao, QWidget* dono, const QString& curriculo);
// A person's cards in a selection window (vTipoForm 0), one per criterion in
// the order given, stacked over a stretch in a new body "pnCards" for a
// scroll area; each card calls the host back through the two functions.
QWidget* cartoesCriterios(Sessao& sessao, int ColaboradorID, const QList<int>& criterios,
                          const std::function<void()>& aposAtualizar, const std::function<void()>& aposExcluir);
} // namespace recruitment

class TfraCriterios : public QFrame {
    Q_OBJECT
public:
    TfraCriterios(Sessao& sessao, QWidget* owner, int ColaboradorID, int CriterioID);

    int vColaboradorID = 0;
    int vCriterioID = 0;
    int vTipoForm = 0;

private:
    QLabel *lblTitulo, *lblData, *lblRanking, *imgEstrelas;
    QPushButton *btnAtualizar, *btnExcluir;

public:
    // Host callbacks: after "Atualizar" (or the list opened by either action)
    // and after a delete.
    std::function<void()> aposAtualizar;
    std::function<void()> aposExcluir;

    void AtualizaCriterio();
    void Atualizar();
    void Excluir();
    qint64 media() const { return media_; }
    int RetornaQtdAplicacoes() const { return quantidade_; }
    int RetornaCriterioAvaliacaoColaboradorID() const { return primeira_; }

private:
    Sessao& sessao_;
    qint64 media_ = 0;
    int quantidade_ = 0;
    int primeira_ = 0;
};

} // namespace talvane
