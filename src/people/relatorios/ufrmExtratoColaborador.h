#pragma once
// "Extrato do Colaborador": the user ticks people of one of three lists
// (hired, dismissed, in selection; the hired narrowed to one team on
// request), picks the sections and sub-sections and the page option, and the
// statement is laid out and shown in the preview (print, PDF).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/consultasRelatorios.h"
#include "people/relatorios/extratoColaborador.h"

#include <QList>
#include <functional>
#include <QMap>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace talvane {

class TfrmExtratoColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmExtratoColaborador(Sessao& sessao, QWidget* parent = nullptr);

private:
    // Lists.
    QStackedWidget* pgc;          // page 0: people (dbgC), page 1: team (dbgCE)
    QTableWidget* dbgC;           // "Selecionado", "Nome"
    QTableWidget* dbgCE;          // "Selecionado", "Líder", "Nome"
    QLabel* lblAviso;             // "Nenhum colaborador encontrado." over an empty list
    QLineEdit* edtFiltro;
    QAction* actLimpar;
    QCheckBox* cbEquipe;          // "Filtrar por Equipe?"
    QComboBox* dblkEquipe;
    QAction* actFiltrar;
    QLabel* pnlEquipe;            // notice over the team controls
    QRadioButton* rgFiltro[3];    // 'Contratados', 'Demitidos', 'Processo de Seleção'
    QRadioButton* rdgTipoImpressao[2];   // 'Sequencial', '1 Registro por Folha'
    // Sections and sub-sections, by object name ("cbPessoais", "cbEndereco"...).
    QMap<QString, QCheckBox*> caixas;
    QMap<QString, QFrame*> paineis;      // sub-section panel of each section box
    QCheckBox* ckFoto;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void rgFiltroClick(int indice);
    void Filtrar();
    void AvisoDaGrid();
    void FiltraEquipe();                 // actFiltrar
    int ContaSelecionados() const;
    QList<int> RetornaSelecionados() const;
    void marca(int linha, bool ligado);  // ticks a row of the visible list
    people::SecoesExtrato secoes() const;
    void btnGerarClick();

    const report::Document& documento() const { return doc_; }

private:
    QTableWidget* visivel() const;
    void abreLista(QTableWidget* g, const std::function<std::vector<people::PessoaLista>()>& le, bool comLider);
    report::Document doc_;
};

} // namespace talvane
