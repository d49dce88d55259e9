#pragma once
// "Cadastro de Conhecimentos / Habilididades": the competence catalogue of the
// signed-in company or, with Admin, the template catalogue. Tab "Grupos" lists
// the groups; tab "Conhecimentos e Habilidades" shows the current group's
// knowledge items (with the specialist items of the current one) and skill
// items, with searches, text imports and the two blank sheets.
//
//     TfrmCHA frm(sessao, this, false);
//     ui::execModal(&frm);
//
// The user's rights apply in every mode (template mode and the "CV" edition
// included). Edition "CV" shows only the current group's items.

#include "core/edicao.h"
#include "core/ui/ufrmFechamentoGuardado.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmCHA;
}

class TfrmCHA : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TfrmCHA(Sessao& sessao, QWidget* owner, bool Admin, const QString& edicao = EdicaoSistema());
    ~TfrmCHA() override;

private:
    profiles::TdmCHA* dmCHA;
    data::DataSource* dtsGrupo;
    data::DataSource* dtsGenerico;
    data::DataSource* dtsEspecialista;

    QAction *actNovoGrupo, *actSalvarGrupo, *actCancelarGrupo, *actExcluirGrupo;
    QAction *actNovoGenerico, *actSalvarGenerico, *actCancelarGenerico, *actExcluirGenerico;
    QAction *actNovoEspecialista, *actSalvarEspecialista, *actCancelarEspecialista, *actExcluirEspecialista;
    QAction *actImportaConhecimento, *actImportHabilidade;
    QAction *actRelatorioColeta, *actRelatorioPreenchimento, *actFechar;

    QWidget* pnlGrupo;              // the group commands
    QTabWidget* pgcCHA;             // "Grupos", "Conhecimentos e Habilidades"
    QWidget* tabGrupos;
    QWidget* tabCHA;
    ui::DBGrid* dbgGrupo;
    QLineEdit* edtNome;
    QLabel* lblGrupo;               // the current group's name, bold
    QTabWidget* pgcItens;           // "Conhecimentos", "Habilidades"
    QWidget* tabConhecimentos;
    QWidget* tabHabilidades;
    QGroupBox* gbConhecimento;      // "Conhecimento Genérico:"
    QLineEdit* edtBuscaConhecimento;
    QPushButton* btnLimparConhecimento;
    ui::DBGrid* dbgConhecimento;
    QLineEdit* edtConhecimento;
    QGroupBox* gbEspecialista;      // "Conhecimento especialista de <item>:"
    ui::DBGrid* dbgEspecialista;
    QLineEdit* edtEspecialista;
    QGroupBox* gbHabilidade;        // "Habilidades:"
    QLineEdit* edtBuscaHabilidade;
    QPushButton* btnLimparHabilidade;
    ui::DBGrid* dbgHabilidade;
    QLineEdit* edtHabilidade;

public:
    bool Admin() const;
    const QString& edicao() const { return edicao_; }

    // "CV": hides the tab headers, the group name, the reports, the group
    // commands and the specialist box, and shows the first group's items.
    void ProcessaTelaCV();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void atualizaAcoes();
    void atualizaEspecialista();
    void mudouAba(int indice);
    void mudouPagina(int indice);
    void abreItens();
    void filtra();
    bool paginaHabilidade() const;
    QLineEdit* buscaDaPagina() const;
    QLineEdit* descricaoDaPagina() const;
    void importa();
    void relatorioColeta();
    void relatorioPreenchimento();
    void focoMudou(QWidget* antes, QWidget* agora);
    bool gravaTudo();
    bool preparaFechamento() override;

    QString edicao_;
    int abaAtual_ = 0;
    int paginaAtual_ = 0;
    bool mostrado_ = false;
};

} // namespace talvane
