/*
 * Lets the user choose teams, a date range and a grouping, and turns them into a previewed report.
 * The constructor only creates and wires the widgets; the dates and the team rows arrive when the
 * window is first shown. The team marks live in the data module behind dm_, which feeds the grid
 * and which Gerar reads back, so the form keeps no selection of its own. Gerar collects the
 * filter, loads the data, sets the public report texts, lays out doc_ and then opens the preview.
 */
#include "leave/ferias/ufrmRelatorioFeriasProgramacao.h"
#include "leave/ferias/udmRelatoriosFerias.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/gradeferias.h"
#include "leave/ferias/relatoriosferias.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::FieldType;

TfrmRelatorioFeriasProgramacao::TfrmRelatorioFeriasProgramacao(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFeriasProgramacao"));
    setWindowTitle(QStringLiteral("Relatório de Programação de Férias"));
    resize(560, 560);
    // The module comes first: cdsEquipe is borrowed from it and handed to the grid below, which
    // would otherwise receive a null data set.
    dm_ = new TdmRelatorioFeriasProgramacao(this);
    cdsEquipe = dm_->cdsEquipe;

    auto* raiz = new QVBoxLayout(this);
    dbgEquipe = leave::gradeDe(this, QStringLiteral("dbgEquipe"), cdsEquipe);
    // gradeDe makes the grid read-only, so the mark column cannot be edited in place; marks change
    // through the double click and the two buttons wired below.
    dbgEquipe->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado"), 90},
                           {QStringLiteral("Nome"), QStringLiteral("Equipe"), 380}});
    raiz->addWidget(dbgEquipe, 1);
    btnSelecionarTodos = ui::botao(this, QStringLiteral("Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    raiz->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {}));
    ckIgnorarEquipes = new QCheckBox(QStringLiteral("Ignorar Equipes e trazer todos funcionários"), this);
    ckIgnorarEquipes->setObjectName(QStringLiteral("ckIgnorarEquipes"));
    raiz->addWidget(ckIgnorarEquipes);
    auto* datas = new QHBoxLayout;
    dtpInicio = new ui::SeletorData(this);
    dtpFim = new ui::SeletorData(this);
    for (QDateEdit* d : {dtpInicio, dtpFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    datas->addWidget(new QLabel(QStringLiteral("Período de Gozo:"), this));
    datas->addWidget(dtpInicio);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(dtpFim);
    datas->addStretch();
    raiz->addLayout(datas);
    auto* gb = new QGroupBox(QStringLiteral("Tipo Agrupamento:"), this);
    gb->setObjectName(QStringLiteral("rdgAgrupamento"));
    auto* la = new QHBoxLayout(gb);
    rdgAgrupamento = new QButtonGroup(this);
    rdgAgrupamento->setObjectName(QStringLiteral("rdgAgrupamento"));
    // The ids follow the order of this list, from Listagem = 0 to Mês = 3, and Gerar casts the
    // checked id straight to leave::Agrupamento. Reordering the texts therefore means reordering
    // the enumerators too.
    int i = 0;
    for (const QString& t : {QStringLiteral("Listagem"), QStringLiteral("Equipe"), QStringLiteral("Empresa"), QStringLiteral("Mês")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgAgrupamento->addButton(rb, i++);
        la->addWidget(rb);
    }
    // The group is exclusive, so with one button checked from the start checkedId() cannot give
    // Gerar a -1.
    rdgAgrupamento->button(0)->setChecked(true);
    raiz->addWidget(gb);
    btnGerar = ui::botao(this, QStringLiteral("Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::aoDuploCliqueRegistro(dbgEquipe, access::Tag::Nenhuma, [this] { AlternaSelecao(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { MarcaTodas(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { MarcaTodas(false); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

void TfrmRelatorioFeriasProgramacao::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // A window can be shown again after being hidden; the flag keeps the dates and marks the user
    // has set by then. It is raised before the load, so the load is attempted once per window.
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([this] {
        const QDate hoje = talvane::dataHoraServidor(sessao_).date();
        dtpInicio->setDate(hoje);
        dtpFim->setDate(hoje);
        dm_->carrega(sessao_);
    });
}

void TfrmRelatorioFeriasProgramacao::AlternaSelecao() { dm_->alterna(); }

void TfrmRelatorioFeriasProgramacao::MarcaTodas(bool marcar) { dm_->marcaTodas(marcar); }

bool TfrmRelatorioFeriasProgramacao::Gerar() {
    leave::FiltroProgramacao f;
    QStringList nomes;
    dm_->marcadas(f.equipes, nomes);
    f.ignorarEquipes = ckIgnorarEquipes->isChecked();
    // An empty team list is accepted only when the box to ignore teams is ticked.
    if (f.equipes.isEmpty() && !f.ignorarEquipes) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Selecione ao menos uma equipe."), ui::Icon::Information);
        return false;
    }
    f.inicio = dtpInicio->date();
    f.fim = dtpFim->date();
    f.agrupamento = leave::Agrupamento(rdgAgrupamento->checkedId());
    bool gerado = false;
    ui::executa([&] {
        leave::DadosProgramacao dados;
        {
            // The inner block ends the wait cursor before a message box can appear.
            ui::WaitCursor espera;
            leave::carregaProgramacao(sessao_, sessao_.EmpresaID, f, dados);
        }
        // Leaving here keeps doc_ and the three report texts of the previous report, since they
        // are assigned further down.
        if (dados.totalGozos == 0) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("O filtro selecionado não trouxe registros."),
                                ui::Icon::Information);
            return;
        }
        const QImage logo = leave::logotipoRelatorio(sessao_);
        nomeRelatorio = leave::nomeRelatorioProgramacao(f.agrupamento);
        parametroPeriodo = leave::textoPeriodoProgramacao(f.inicio, f.fim);
        // Grouping by team leaves this text null; the other groupings describe the marked teams or
        // the choice to ignore them.
        parametroEquipes = f.agrupamento == leave::Agrupamento::Equipe
                               ? QString()
                               : leave::textoEquipesProgramacao(f.ignorarEquipes, nomes);
        {
            ui::WaitCursor espera;
            doc_ = leave::relatorioProgramacao(dados, f.agrupamento, logo, parametroPeriodo, parametroEquipes);
        }
        // Set before the preview opens, so the result tells that doc_ was laid out, not how the
        // preview ended.
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Programação de Férias"));
    });
    return gerado;
}

} // namespace talvane
