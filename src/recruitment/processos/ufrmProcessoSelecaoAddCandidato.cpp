/*
 * Shows a searchable list of candidates and adds the selected one to the selection process whose
 * id the constructor receives. The data module supplies the list and the current candidate's id,
 * while adicionaCandidato does the write. Each attempt to add reloads the list, then a successful
 * one calls aposAdicionar, if set, so the owner can react. The label and the add button both
 * follow the list's record count.
 */
#include "recruitment/processos/ufrmProcessoSelecaoAddCandidato.h"
#include "core/data/textoportugues.h"

#include "recruitment/processos/udmProcessoSelecaoAddCandidato.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/idioma.h"
#include "core/ui/seletordata.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/processos/documentosProcesso.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/processos/processos.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/pecas.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using recruitment::s;

using namespace talvane::data;
using namespace talvane::recruitment;


TfrmProcessoSelecaoAddCandidato::TfrmProcessoSelecaoAddCandidato(Sessao& sessao, QWidget* owner, int ProcessoSelecaoID)
    : ui::TfrmBase(sessao, owner), vProcessoSelecaoID(ProcessoSelecaoID) {
    setObjectName(s("frmProcessoSelecaoAddCandidato"));
    setWindowTitle(s("Adicionar Candidato"));
    resize(520, 480);
    dm_ = new TdmProcessoSelecaoAddCandidato(sessao_, ProcessoSelecaoID, this);
    cdsLista = dm_->cdsLista;
    auto* fonte = new DataSource(cdsLista, this);
    ui::OpcoesBusca ob;
    ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    busca.rotulo->setText(s("Buscar nome:"));
    edtBuscar = busca.busca;
    ui::aoClicar(static_cast<QPushButton*>(busca.limpar), access::Tag::Nenhuma, [this] { edtBuscar->setFocus(); });
    dbgLista = new ui::DBGrid(this);
    dbgLista->setObjectName(s("dbgLista"));
    dbgLista->setDataSource(fonte);
    dbgLista->setReadOnly(true);
    // Together with read-only mode, this keeps the grid for picking a row, not for changing the
    // list.
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{s("Nome"), s("Nome"), 440}});
    lblTotal = ui::rotulo(this, QString(), s("lblTotal"));
    btnAdicionar = ui::botao(this, s("&Adicionar Candidato Selecionado"), s("btnAdicionar"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo(this, s("   Lista de candidatos em processo de seleção:")));
    l->addLayout(busca.linha);
    l->addWidget(dbgLista, 1);
    l->addWidget(lblTotal);
    l->addLayout(ui::linhaBotoes({btnAdicionar, btnFechar}));
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, [this] { Adicionar(); });
    // Double click runs the same command under the same Inclui tag, but does not pass through
    // btnAdicionar, so Adicionar() must check for a candidate itself.
    ui::aoDuploCliqueRegistro(dbgLista, access::Tag::Inclui, [this] { Adicionar(); });
    ui::fechaAoClicar(btnFechar, this);
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString texto = t.trimmed();
        // The predicate outlives this handler, so it holds its own copy of the trimmed text. Blank
        // input, such as two spaces, trims to empty and lets every row pass.
        cdsLista->setFilterPredicate([texto](ClientDataSet& ds) {
            return texto.isEmpty() || data::contemTexto(ds.fieldByName(s("Nome")).asString(), texto);
        });
        cdsLista->setFiltered(true);
        atualizaTotal();
    });
    // Must stay last: abre() ends in atualizaTotal(), which uses lblTotal and btnAdicionar.
    abre();
}

void TfrmProcessoSelecaoAddCandidato::abre() {
    ui::executa([this] { dm_->abre(); }, ui::Ampulheta::Sim);
    atualizaTotal();
}

void TfrmProcessoSelecaoAddCandidato::atualizaTotal() {
    // A dataset that isn't open counts as 0, so the label and button stay valid even if loading
    // failed. With 3 records the label reads "Total de 3 candidato(s)" and the button is enabled;
    // with 0 it is disabled.
    const int n = cdsLista->active() ? cdsLista->recordCount() : 0;
    lblTotal->setText(n > 0 ? s("Total de ") + QString::number(n) + s(" candidato(s)    ") : s("Nenhum candidato selecionado"));
    btnAdicionar->setEnabled(n > 0);
}

bool TfrmProcessoSelecaoAddCandidato::Adicionar() {
    // Read before abre() reloads the list, which may change the current row. Zero or a negative id
    // means nothing to add, and returns false without a message.
    const int candidato = dm_->candidatoAtual();
    if (candidato <= 0) return false;
    const bool ok = ui::executa([this, candidato] { adicionaCandidato(sessao_, vProcessoSelecaoID, candidato); });
    abre();
    // Runs after the reload and only on success. The return value reports the write, not the
    // reload.
    if (ok && aposAdicionar) aposAdicionar();
    return ok;
}

} // namespace talvane
