#include "leave/ferias/ufrmRelatorioFeriasProgramacao.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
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
    cdsEquipe = new data::ClientDataSet(this, QStringLiteral("cdsEquipe"));
    cdsEquipe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean)->displayLabel = QStringLiteral("Selecionado");
    cdsEquipe->addField(QStringLiteral("EquipeID"), FieldType::Integer)->visible = false;
    cdsEquipe->addField(QStringLiteral("Nome"), FieldType::String, 100)->displayLabel = QStringLiteral("Equipe");
    cdsEquipe->createDataSet();

    auto* raiz = new QVBoxLayout(this);
    dbgEquipe = leave::gradeDe(this, QStringLiteral("dbgEquipe"), cdsEquipe);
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
    int i = 0;
    for (const QString& t : {QStringLiteral("Listagem"), QStringLiteral("Equipe"), QStringLiteral("Empresa"), QStringLiteral("Mês")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgAgrupamento->addButton(rb, i++);
        la->addWidget(rb);
    }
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
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([this] {
        const QDate hoje = talvane::dataHoraServidor(sessao_).date();
        dtpInicio->setDate(hoje);
        dtpFim->setDate(hoje);
        data::SqlQuery q =
            leave::consulta(sessao_, leave::consultas::equipesComMembrosPorNome(), {{QStringLiteral("E"), sessao_.EmpresaID}});
        cdsEquipe->disableControls();
        for (; !q.eof(); q.next()) {
            cdsEquipe->append();
            cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setAsBoolean(true);
            cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(q.value(0));
            cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(q.value(1));
            cdsEquipe->post();
        }
        cdsEquipe->mergeChangeLog();
        cdsEquipe->first();
        cdsEquipe->enableControls();
    });
}

void TfrmRelatorioFeriasProgramacao::AlternaSelecao() {
    if (cdsEquipe->isEmpty()) return;
    data::Field& f = cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado"));
    cdsEquipe->edit();
    f.setAsBoolean(!f.asBoolean());
    cdsEquipe->post();
    cdsEquipe->mergeChangeLog();
}

void TfrmRelatorioFeriasProgramacao::MarcaTodas(bool marcar) {
    if (cdsEquipe->isEmpty()) return;
    const quint64 atual = cdsEquipe->bookmark();
    cdsEquipe->disableControls();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next()) {
        cdsEquipe->edit();
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setAsBoolean(marcar);
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->gotoBookmark(atual);
    cdsEquipe->enableControls();
}

bool TfrmRelatorioFeriasProgramacao::Gerar() {
    leave::FiltroProgramacao f;
    QStringList nomes;
    const quint64 atual = cdsEquipe->isEmpty() ? 0 : cdsEquipe->bookmark();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
        if (cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean()) {
            f.equipes << cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
            nomes << cdsEquipe->fieldByName(QStringLiteral("Nome")).asString();
        }
    if (!cdsEquipe->isEmpty()) cdsEquipe->gotoBookmark(atual);
    f.ignorarEquipes = ckIgnorarEquipes->isChecked();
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
            ui::WaitCursor espera;
            leave::carregaProgramacao(sessao_, sessao_.EmpresaID, f, dados);
        }
        if (dados.totalGozos == 0) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("O filtro selecionado não trouxe registros."),
                                ui::Icon::Information);
            return;
        }
        const QImage logo = leave::logotipoRelatorio(sessao_);
        nomeRelatorio = leave::nomeRelatorioProgramacao(f.agrupamento);
        parametroPeriodo = leave::textoPeriodoProgramacao(f.inicio, f.fim);
        parametroEquipes = f.agrupamento == leave::Agrupamento::Equipe
                               ? QString()
                               : leave::textoEquipesProgramacao(f.ignorarEquipes, nomes);
        {
            ui::WaitCursor espera;
            doc_ = leave::relatorioProgramacao(dados, f.agrupamento, logo, parametroPeriodo, parametroEquipes);
        }
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Programação de Férias"));
    });
    return gerado;
}

} // namespace talvane
