/*
 * Lets the user mark one function of a chosen family and hands its id to the criterion window. The
 * constructor builds the controls, settles which window receives the choice and loads the
 * families. Choosing a family opens its functions, a click on a row toggles the mark, and
 * Confirmar() reads the mark back through selecionada(), asks the user and calls
 * AdicionarFuncao(). The datasets and the mark are kept by dm_, so the window holds no copy of the
 * selection.
 */
#include "recruitment/criterios/ufrmCriterioAvaliacaoFuncao.h"

#include "core/ui/janelaaberta.h"
#include "recruitment/criterios/udmCriterioAvaliacaoFuncao.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/edicao.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/experiencia/ufrmCadastroExperiencia.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"
#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;

namespace {
using recruitment::s;

using recruitment::aviso;

using recruitment::inteiro;

} // namespace

TfrmCriterioAvaliacaoFuncao::TfrmCriterioAvaliacaoFuncao(Sessao& sessao, QWidget* owner, int CriterioAvaliacaoID)
    : ui::TfrmBase(sessao, owner), vCriterioAvaliacaoID(CriterioAvaliacaoID),
      criterio_(qobject_cast<TfrmCriterioAvaliacao*>(owner)) {
    // The cast in the initializer gives null when the owner is missing or is another kind of
    // window; an open criterion window is then looked up instead.
    if (!criterio_) criterio_ = ui::janelaAberta<TfrmCriterioAvaliacao>();
    setObjectName(s("frmCriterioAvaliacaoFuncao"));
    setWindowTitle(s("Adicionar Função ao Critério de Avaliação"));
    resize(520, 460);
    const bool cv = EdicaoSistema() == s("CV");

    dm_ = new TdmCriterioAvaliacaoFuncao(sessao_, this);
    cdsFamilia = dm_->cdsFamilia;
    cdsFuncao = dm_->cdsFuncao;
    auto* dtsFuncao = new DataSource(cdsFuncao, this);

    lblFamilia = ui::rotulo(this, s("Selecione uma Família:"), s("lblFamilia"));
    cbxFamilia = new QComboBox(this);
    cbxFamilia->setObjectName(s("cbxFamilia"));
    lblAtencao = ui::rotulo(this,
                            s("Atenção!\n") + (cv ? s("Apenas serão listadas as funções que tenham conhecimentos e "
                                                     "habilidades cadastradas.")
                                                  : s("Apenas serão listadas as familias e funções que tenham "
                                                      "conhecimentos e habilidades cadastradas.")),
                            s("lblAtencao"));
    dbgFuncao = new ui::DBGrid(this);
    dbgFuncao->setObjectName(s("dbgFuncao"));
    dbgFuncao->setDataSource(dtsFuncao);
    dbgFuncao->setReadOnly(true);
    dbgFuncao->setDeleteKeyEnabled(false);
    dbgFuncao->setSortOnTitleClick(false);
    dbgFuncao->setColumns({{s("icalcSelecionado"), s(" "), 30}, {s("Area"), s("Função"), 400}});
    pnNenhuma = aviso(this, s("Nenhuma função encontrada."), s("pnNenhuma"));
    btnConfirmar = ui::botao(this, s("&Confirmar"), s("btnConfirmar"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));
    // Stays off until escolheFamilia() has opened a list of functions.
    btnConfirmar->setEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblFamilia);
    l->addWidget(cbxFamilia);
    l->addWidget(lblAtencao);
    l->addWidget(ui::rotulo(this, s("Selecione a Função:")));
    l->addWidget(dbgFuncao, 1);
    l->addWidget(pnNenhuma);
    l->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));

    ui::fechaAoClicar(btnFechar, this);
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { Confirmar(); });
    ui::aoClicarItem(dbgFuncao, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        if (i.isValid()) alternaLinha();
    });
    // An index of -1 means that no family is chosen; it is passed on as 0, which escolheFamilia()
    // ignores.
    ui::aoMudarIndice(cbxFamilia,
            [this](int i) { escolheFamilia(i >= 0 ? cbxFamilia->itemData(i).toInt() : 0); });

    ui::executa([this, cv] {
        dm_->abreFamilias();
        // Adding the first item to an empty combo box makes it current and signals a change, which
        // would open that family's functions unasked. The blocker lasts to the end of this lambda,
        // so it also covers both setCurrentIndex() calls below.
        QSignalBlocker b(cbxFamilia);
        for (cdsFamilia->first(); !cdsFamilia->eof(); cdsFamilia->next())
            cbxFamilia->addItem(cdsFamilia->fieldByName(s("Familia")).asString(),
                                cdsFamilia->fieldByName(s("FamiliaID")).asInteger());
        // Undoes the automatic choice of the first item, so the user starts with no family chosen.
        cbxFamilia->setCurrentIndex(-1);
        if (cv) {
            lblFamilia->hide();
            cbxFamilia->hide();
            if (cbxFamilia->count() > 0) {
                // In this edition the family is not the user's choice: the first one is taken.
                // Since signals are still blocked, the change of index opens nothing, and
                // escolheFamilia() has to be called directly.
                cbxFamilia->setCurrentIndex(0);
                escolheFamilia(cbxFamilia->itemData(0).toInt());
            }
        }
    }, ui::Ampulheta::Sim);
    profiles::animaAbertura(this, 250);
}

TfrmCriterioAvaliacaoFuncao::~TfrmCriterioAvaliacaoFuncao() = default;

void TfrmCriterioAvaliacaoFuncao::escolheFamilia(int FamiliaID) {
    if (FamiliaID <= 0) return;
    ui::executa([this, FamiliaID] {
        dm_->abreFuncoes(FamiliaID);
        pnNenhuma->setVisible(cdsFuncao->isEmpty());
        // Turned on even when the family turns out to have no functions; Confirmar() then stops at
        // its own test, because nothing is marked.
        btnConfirmar->setEnabled(true);
    });
}

void TfrmCriterioAvaliacaoFuncao::alternaLinha() { dm_->alterna(); }

void TfrmCriterioAvaliacaoFuncao::RemoveSelecao() { dm_->limpaSelecao(); }

int TfrmCriterioAvaliacaoFuncao::selecionada() const { return dm_->selecionada(); }

// Returns true only once the function was handed over and the window accepted. With no function
// marked, a "no" from the user or a failure it returns false and leaves the window open for
// another try.
bool TfrmCriterioAvaliacaoFuncao::Confirmar() {
    if (selecionada() <= 0) {
        ui::messages().show(s("Aviso"), s("Necessário selecionar uma função!"), ui::Icon::Information);
        return false;
    }
    if (!ui::confirm(s("Tem certeza que deseja vincular a função ao critério de avaliação?"))) return false;
    // The runner shows no message of its own, so the failure is reported here in terms of the
    // criterion.
    if (!ui::executaSemAviso([this] { AdicionarFuncao(selecionada()); })) {
        ui::messages().show(s("Aviso"), s("Não foi possível vincular a Função ao critério de avaliação!\r\rTente novamente "
                                          "mais tarde."),
                            ui::Icon::Error);
        return false;
    }
    return true;
}

// The hand-over comes before accept(): if defineFuncao() throws, the window is not closed and
// Confirmar() can report it. criterio_ is a QPointer and reads null once that window is destroyed,
// in which case the picker just closes.
void TfrmCriterioAvaliacaoFuncao::AdicionarFuncao(int FuncaoID) {
    if (criterio_) criterio_->defineFuncao(FuncaoID);
    accept();
}

} // namespace talvane
