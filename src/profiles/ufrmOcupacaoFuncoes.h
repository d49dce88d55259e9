#pragma once
// The page "Funções e Atribuições" of the occupations window: the functions of
// the current family and everything that describes a function (responsibilities,
// knowledge and skills, expected results, resources, challenges, contacts), with
// the text and Excel exports and the function reports.
//
// The occupations window (TfrmOcupacao) hosts one page and tells it which
// family is current; the page can also be shown on its own in tests:
//
//     auto* pagina = new TfraOcupacaoFuncoes(sessao, parent);
//     pagina->abreFamilia(familiaID);      // 0 closes the lists
//
// Its actions are children of the page, so the host's AplicaControleAcesso
// reaches them through the window.

#include "core/access/sessao.h"
#include "core/edicao.h"

#include <QWidget>

class QTabWidget;

namespace talvane {

class TfraOcupacaoFuncoes : public QWidget {
    Q_OBJECT
public:
    TfraOcupacaoFuncoes(Sessao& sessao, QWidget* parent, const QString& edicao = EdicaoSistema());
    ~TfraOcupacaoFuncoes() override;

    // Opens the functions of the family (of the signed-in company); 0 closes them.
    void abreFamilia(int FamiliaID);
    int familiaID() const { return familiaID_; }

    // Posts the records still being edited (responsibilities, then functions).
    // False when a save rule refused one: the record stays in edit.
    bool postaPendentes();

    // Posts what is pending and closes the lists (the host's closing order).
    void fecha();

    // Selects the sub-page "Funções".
    void selecionaFuncoes();

    // Edition "CV": hides the "Responsabilidade" tab, the function report
    // buttons, the Excel export button and the specialist-knowledge box.
    void aplicaEdicaoCV();

    QTabWidget* pgcFuncoes = nullptr;   // "Funções" (0) ... "Contato Exigido" (7)

signals:
    // A function was saved or deleted (the host refreshes what looks functions up).
    void funcoesAlteradas();

private:
    Sessao& sessao_;
    QString edicao_;
    int familiaID_ = 0;
};

} // namespace talvane
