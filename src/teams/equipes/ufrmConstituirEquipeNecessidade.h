#pragma once
// "Necessidade para Equipe": a need of the team-building wizard (an approved
// ideal profile, how many people, the minimum compatibility).

#include "teams/equipes/constituicaoequipe.h"

#include "core/ui/ufrmBase.h"

#include <QSet>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QGroupBox;

namespace talvane {

class TfrmConstituirEquipe;

class TfrmConstituirEquipeNecessidade : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmConstituirEquipeNecessidade(Sessao& sessao, QWidget* owner, TfrmConstituirEquipe* assistente);

private:
    QListWidget* lstFuncoes;    // "  Funções Mapeadas:"; item data: AreaAtividadePerfilIdealID, AreaAtividadeID (UserRole + 1)
    QLineEdit* edtQtd;
    QLineEdit* edtComp;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

public:
    // "&Adicionar": true when a need was added.
    bool Adicionar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TfrmConstituirEquipe* assistente_;
};

} // namespace talvane
