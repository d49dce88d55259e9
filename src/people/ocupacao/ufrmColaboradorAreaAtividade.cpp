/*
 * Offers the functions a person does not hold and writes the one on the current row. The
 * constructor builds the window and reads the list once; Adicionar stores the choice through the
 * dialog's own data module and closes with accept, so each showing adds at most one function and
 * the caller learns from the result whether its list needs reading again.
 */
#include "people/ocupacao/ufrmColaboradorAreaAtividade.h"
#include "people/pecasJanela.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/pecas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace talvane {

using people::s;

using namespace talvane::data;


TfrmColaboradorAreaAtividade::TfrmColaboradorAreaAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID,
                                                           int FamiliaID, const QString& Titulo)
    : ui::TfrmBase(sessao, owner), dm_(new people::TdmOcupacaoColaborador(sessao, this)), colaborador_(ColaboradorID) {
    Q_UNUSED(FamiliaID);
    Q_UNUSED(Titulo);
    setObjectName(s("frmColaboradorAreaAtividade"));
    setWindowTitle(s("Área de Atividade"));
    resize(520, 420);

    cdsAreaAtividade = dm_->criaFuncoesQueNaoTem(this);
    grdAreaAtividade = people::gradeSomenteLeitura(this, "grdAreaAtividade", cdsAreaAtividade);
    grdAreaAtividade->setColumns({{s("Area"), s("Área"), 0}});
    grdAreaAtividade->horizontalHeader()->setStretchLastSection(true);
    btnAdicionar = ui::botao(this, s("&Adicionar"), s("btnAdicionar"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));

    auto* l = new QVBoxLayout(this);
    auto* titulo = ui::rotulo(this, s("  Selecione a área de atividade para o colaborador"), s("lblTitulo"));
    titulo->setStyleSheet(s("font-weight: bold;"));
    l->addWidget(titulo);
    l->addWidget(grdAreaAtividade, 1);
    l->addLayout(ui::linhaBotoes({btnAdicionar, btnFechar}));
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, [this] { Adicionar(); });
    ui::fechaAoClicar(btnFechar, this);

    // Disabled before the read and enabled only after it succeeds with at least one row. If
    // opening raises, the lines after it are skipped and the button stays disabled.
    btnAdicionar->setEnabled(false);
    ui::executa([&] {
        cdsAreaAtividade->setParam(s("E"), sessao.EmpresaID);
        cdsAreaAtividade->setParam(s("C"), ColaboradorID);
        cdsAreaAtividade->open();
        grdAreaAtividade->resizeColumnsToContents();
        btnAdicionar->setEnabled(!cdsAreaAtividade->isEmpty());
    });
}

void TfrmColaboradorAreaAtividade::Adicionar() {
    // Repeats the button's condition, since this method is public and can be called without the
    // button. On a closed or empty list there is no current row to read.
    if (!cdsAreaAtividade->active() || cdsAreaAtividade->isEmpty()) return;
    const int area = cdsAreaAtividade->fieldByName(s("AreaAtividadeID")).asInteger();
    // The dialog closes only when the insert succeeded; after a failure it stays open with the
    // same row, and the user can try again or close it.
    if (ui::executa([&] { dm_->adicionaFuncao(colaborador_, area); }, ui::Ampulheta::Sim)) accept();
}

} // namespace talvane
