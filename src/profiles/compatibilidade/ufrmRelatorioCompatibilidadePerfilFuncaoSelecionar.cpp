/*
 * Shows the functions with a reviewed profile and generates the report of one fixed person against
 * the function selected. The constructor only builds the window; the first show calls carrega,
 * which opens the list for empresa_. GerarRelatorio then checks that the person has analyses and
 * passes the selected function to abreRelatorio. empresa_ serves only to list the functions, while
 * the check and the report use the session's company.
 */
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"

#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "profiles/saidaRelatorio.h"

#include <QLabel>
#include <QVBoxLayout>

namespace talvane {

// ---- The picker -------------------------------------------------------------------

TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(
    Sessao& sessao, QWidget* AOwner, int ColaboradorID, int EmpresaID)
    : ui::TfrmBase(sessao, AOwner), colaborador_(ColaboradorID), empresa_(EmpresaID) {
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadePerfilFuncaoSelecionar"));
    setWindowTitle(QStringLiteral("Compatibilidade Perfil vs Função"));
    resize(520, 440);

    // Functions whose ideal profile the company reviewed (approved or rejected).
    cdsAreas = profiles::criaFuncoesComPerfilRevisado(sessao, this);
    // The data set is still closed here; carrega gives it the company and opens it. It has the
    // form as owner.
    dtsAreas_ = new data::DataSource(cdsAreas, this);

    lblColaborador = ui::rotulo(this, QStringLiteral("Colaborador(a): "), QStringLiteral("lblColaborador"));
    lblEMpresa = ui::rotulo(this, QStringLiteral("Empresa: "), QStringLiteral("lblEMpresa"));
    lblTitulo = ui::rotulo(this, QStringLiteral("Áreas de Atividades Mapeadas"), QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    grdAreas = new ui::DBGrid(this);
    grdAreas->setObjectName(QStringLiteral("grdAreas"));
    grdAreas->setReadOnly(true);
    grdAreas->setDeleteKeyEnabled(false);
    grdAreas->setDataSource(dtsAreas_);
    btnGerarRelatorio = ui::botao(this, QStringLiteral("&Gerar Relatório "), QStringLiteral("btnGerarRelatorio"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(btnGerarRelatorio, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    // The double click goes through the button, so both ways of asking follow the same path and a
    // disabled button blocks both.
    ui::aoDuploCliqueRegistro(grdAreas, access::Tag::Nenhuma, [this] {
        if (btnGerarRelatorio->isEnabled()) btnGerarRelatorio->click();
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblColaborador);
    v->addWidget(lblEMpresa);
    v->addWidget(lblTitulo);
    v->addWidget(grdAreas, 1);
    v->addLayout(ui::linhaBotoes({btnGerarRelatorio, btnFechar}));

    // Default opener, with person, company and function in that order. A caller may assign its own
    // function before generating.
    abreRelatorio = [this](int c, int e, int a) {
        TfrmRelatorioCompatibilidadePerfilFuncao::gera(sessao_, this, c, e, a);
    };
}

TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::~TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar() = default;

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::mostraPessoa(const QString& nome, const QString& empresa) {
    // Plain text keeps Qt from reading a name as rich text: one containing <b> is shown as typed.
    lblColaborador->setTextFormat(Qt::PlainText);
    lblColaborador->setText(QStringLiteral("Colaborador(a): ") + nome);
    lblEMpresa->setTextFormat(Qt::PlainText);
    lblEMpresa->setText(QStringLiteral("Empresa: ") + empresa);
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Later show events don't reload the list, even when the first load failed.
    if (carregado_) return;
    carregado_ = true;
    carrega();
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::carrega() {
    ui::executa([&] {
        // Closed first because the company parameter takes effect when the query is opened.
        cdsAreas->close();
        cdsAreas->setParam(QStringLiteral("EmpresaID"), empresa_);
        cdsAreas->open();
        grdAreas->setColumns({ui::GridColumn{QStringLiteral("Area"), QStringLiteral("Área de Atividade"), 420}});
        // Only a count of exactly 1 takes the singular title; 0 and 2 both take the plural.
        lblTitulo->setText(cdsAreas->recordCount() == 1 ? QStringLiteral("Área de Atividade Mapeada")
                                                        : QStringLiteral("Áreas de Atividades Mapeadas"));
        if (cdsAreas->isEmpty()) {
            // No later step enables the button again, so a form with an empty list can only be
            // closed.
            btnGerarRelatorio->setEnabled(false);
            ui::showWarning(QStringLiteral("Não há nenhuma Área de Atividade Mapeada."));
        }
    });
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::GerarRelatorio() {
    if (!btnGerarRelatorio->isEnabled() || !cdsAreas->active() || cdsAreas->isEmpty()) return;
    ui::executa([&] {
        // The report reads the signed-in company's analyses: count there.
        const profiles::AnalisesDaPessoa a = profiles::analisesDaPessoa(sessao_, sessao_.EmpresaID, colaborador_);
        // An unknown person and a known one with 0 analyses are refused alike, before a report is
        // attempted.
        if (!a.existe || a.analises == 0) {
            ui::showWarning(QStringLiteral("Impossível Gerar o Relatório de Compatibilidade\n\nO Colaborador ") + a.nome +
                            QStringLiteral(" não possui nenhum Historico de Mapeamento.\n\n"
                                           "Em caso de dúvidas entre em contato com o GrupoMORV."));
        } else {
            // The function comes from the data set's current record, which is the row selected in
            // the grid.
            const int area = cdsAreas->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger();
            abreRelatorio(colaborador_, sessao_.EmpresaID, area);
        }
    });
    // Outside the guarded block, so the connection is closed after a report, a refusal or an
    // error; the early return above skips it, having read nothing.
    fechaConexao(sessao_);
}

} // namespace talvane
