#include "ufrmProcessoSelecaoAddCandidato.h"

#include "recruitment/dadosSessao.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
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

using namespace talvane::data;
using namespace talvane::recruitment;


TfrmProcessoSelecaoAddCandidato::TfrmProcessoSelecaoAddCandidato(Sessao& sessao, QWidget* owner, int ProcessoSelecaoID)
    : ui::TfrmBase(sessao, owner), vProcessoSelecaoID(ProcessoSelecaoID) {
    setObjectName(QString::fromUtf8("frmProcessoSelecaoAddCandidato"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Adicionar Candidato"));
    resize(520, 480);
    cdsLista = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsLista"), sqlCandidatosDisponiveis());
    auto* fonte = new DataSource(cdsLista, this);
    ui::OpcoesBusca ob;
    ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    busca.rotulo->setText(QString::fromUtf8("Buscar nome:"));
    edtBuscar = busca.busca;
    ui::aoClicar(static_cast<QPushButton*>(busca.limpar), 0, [this] { edtBuscar->setFocus(); });
    dbgLista = new ui::DBGrid(this);
    dbgLista->setObjectName(QString::fromUtf8("dbgLista"));
    dbgLista->setDataSource(fonte);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{QString::fromUtf8("Nome"), QString::fromUtf8("Nome"), 440}});
    lblTotal = ui::rotulo(this, QString(), QString::fromUtf8("lblTotal"));
    btnAdicionar = ui::botao(this, QString::fromUtf8("&Adicionar Candidato Selecionado"), QString::fromUtf8("btnAdicionar"));
    btnFechar = ui::botao(this, QString::fromUtf8("&Fechar"), QString::fromUtf8("btnFechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo(this, QString::fromUtf8("   Lista de candidatos em processo de seleção:")));
    l->addLayout(busca.linha);
    l->addWidget(dbgLista, 1);
    l->addWidget(lblTotal);
    l->addLayout(ui::linhaBotoes({btnAdicionar, btnFechar}));
    ui::aoClicar(btnAdicionar, 1, [this] { Adicionar(); });
    ui::aoDuploCliqueRegistro(dbgLista, 1, [this] { Adicionar(); });
    ui::fechaAoClicar(btnFechar, this);
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString texto = t.trimmed();
        cdsLista->setFilterPredicate([texto](ClientDataSet& ds) {
            return texto.isEmpty() || ds.fieldByName(QString::fromUtf8("Nome")).asString().contains(texto, Qt::CaseInsensitive);
        });
        cdsLista->setFiltered(true);
        atualizaTotal();
    });
    abre();
}

void TfrmProcessoSelecaoAddCandidato::abre() {
    ui::executa([this] {
        cdsLista->close();
        cdsLista->setParam(QString::fromUtf8("E"), sessao_.EmpresaID);
        cdsLista->setParam(QString::fromUtf8("P"), vProcessoSelecaoID);
        cdsLista->open();
    }, ui::Ampulheta::Sim);
    atualizaTotal();
}

void TfrmProcessoSelecaoAddCandidato::atualizaTotal() {
    const int n = cdsLista->active() ? cdsLista->recordCount() : 0;
    lblTotal->setText(n > 0 ? QString::fromUtf8("Total de ") + QString::number(n) + QString::fromUtf8(" candidato(s)    ") : QString::fromUtf8("Nenhum candidato selecionado"));
    btnAdicionar->setEnabled(n > 0);
}

bool TfrmProcessoSelecaoAddCandidato::Adicionar() {
    if (!cdsLista->active() || cdsLista->isEmpty()) return false;
    const bool ok = ui::executa([this] {
        adicionaCandidato(sessao_, vProcessoSelecaoID, cdsLista->fieldByName(QString::fromUtf8("ColaboradorID")).asInteger());
    });
    abre();
    if (ok && aposAdicionar) aposAdicionar();
    return ok;
}

} // namespace talvane
