#include "leave/ferias/ufrmFeriasColetivasAdd.h"
#include "leave/ferias/udmFeriasColetivas.h"
#include "core/access/sessaobanco.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/seletordata.h"
#include "core/utils/utils_date.h"
#include "leave/ferias/feriascoletivas.h"
#include "leave/gradeferias.h"
#include "core/ui/mudanca.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

QDateEdit* campoData(QWidget* pai, const QString& nome) {
    auto* d = new ui::SeletorData(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

using leave::legenda;

} // namespace

TfrmFeriasColetivasAdd::TfrmFeriasColetivasAdd(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmFeriasColetivasAdd"));
    setWindowTitle(QStringLiteral("Férias Coletivas"));
    resize(1000, 620);
    hoje_ = talvane::dataHoraServidor(sessao_).date();

    dm_ = new TdmFeriasColetivasAdd(sessao_, this);
    cdsColaborador = dm_->cdsColaborador;
    cdsEquipe = dm_->cdsEquipe;

    auto* raiz = new QVBoxLayout(this);
    auto* gbDatas = new QGroupBox(QStringLiteral(" Período de Gozo "), this);
    auto* fd = new QFormLayout(gbDatas);
    dtpInicio = campoData(gbDatas, QStringLiteral("dtpInicio"));
    dtpInicio->setDate(hoje_);
    fd->addRow(QStringLiteral("Data de Início do Gozo:"), dtpInicio);
    edtDias = new QLineEdit(QStringLiteral("10"), gbDatas);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    edtDias->setValidator(new QIntValidator(0, 999, edtDias));
    edtDias->setMaximumWidth(60);
    fd->addRow(QStringLiteral("Número de Dias"), edtDias);
    lblTermino = ui::rotulo(gbDatas, QString(), QStringLiteral("lblTermino"));
    fd->addRow(QStringLiteral("Data Término do Gozo:"), lblTermino);
    dtpRetorno = campoData(gbDatas, QStringLiteral("dtpRetorno"));
    fd->addRow(QStringLiteral("Retorno ao Trabalho:"), dtpRetorno);
    raiz->addWidget(gbDatas);

    auto* gbFiltro = new QGroupBox(QStringLiteral("Filtro de Colaboradores"), this);
    gbFiltro->setObjectName(QStringLiteral("rdgFiltro"));
    auto* lf = new QHBoxLayout(gbFiltro);
    rbTodos = new QRadioButton(QStringLiteral("Todos Admitidos"), gbFiltro);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbTodos->setChecked(true);
    rbEquipe = new QRadioButton(QStringLiteral("Selecionar Equipe"), gbFiltro);
    rbEquipe->setObjectName(QStringLiteral("rbEquipe"));
    lblEquipe = new QLabel(QStringLiteral("Selecione uma Equipe:"), gbFiltro);
    cbxEquipe = new QComboBox(gbFiltro);
    cbxEquipe->setObjectName(QStringLiteral("cbxEquipe"));
    cbxEquipe->setMinimumWidth(240);
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
        cbxEquipe->addItem(cdsEquipe->fieldByName(QStringLiteral("Nome")).asString(),
                           cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger());
    lblEquipe->hide();
    cbxEquipe->hide();
    lf->addWidget(rbTodos);
    lf->addWidget(rbEquipe);
    lf->addWidget(lblEquipe);
    lf->addWidget(cbxEquipe);
    lf->addStretch();
    raiz->addWidget(gbFiltro);

    dbgColaborador = leave::gradeDe(this, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setReadOnly(false);
    dbgColaborador->setRowSelect(false);
    dbgColaborador->setDeleteKeyEnabled(false);
    dbgColaborador->dataModel()->setEditable(true);
    leave::pintaCelulas(dbgColaborador, [this](const QModelIndex& i) -> QColor {
        const QString campo = dbgColaborador->fieldAt(i.column()) ? dbgColaborador->fieldAt(i.column())->fieldName() : QString();
        const auto valor = [&](const char* nome) {
            const int col = dbgColaborador->columnOfField(QString::fromLatin1(nome));
            return col < 0 ? QVariant() : i.siblingAtColumn(col).data(ui::DataSetTableModel::FieldValueRole);
        };
        if (campo == QStringLiteral("Idade") && !leave::idadeSelecionavel(valor("Idade"))) return leave::corIdade();
        if (campo == QStringLiteral("AnosDeEmpresa") && valor("AnosDeEmpresa").toInt() < 1) return leave::corMenosDeUmAno();
        return {};
    });
    raiz->addWidget(dbgColaborador, 1);
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(this, leave::corIdade(), QStringLiteral("Idade menor que 18 ou maior qe 50 anos")));
    legendas->addWidget(legenda(this, leave::corMenosDeUmAno(), QStringLiteral("Menos de 1 ano de Empresa")));
    legendas->addStretch();
    raiz->addLayout(legendas);

    btnCancelar = ui::botao(this, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    btnEfetivar = ui::botao(this, QStringLiteral("&Efetivar Férias Coleivas nos Col. Selecionado"), QStringLiteral("btnEfetivar"));
    raiz->addLayout(ui::linhaBotoes({btnCancelar, btnEfetivar}));

    ui::aoTerminarData(dtpInicio, [this](const QDate&) { calculaDatas(); });
    connect(edtDias, &QLineEdit::textChanged, this, [this] { ajustaDias(); });
    ui::aoTerminarData(dtpRetorno, [this](const QDate&) { calculaDatas(); });
    ui::aoAlternar(rbTodos, [this](bool on) {
        lblEquipe->setVisible(!on);
        cbxEquipe->setVisible(!on);
        ui::executa([this] { CarregaColaboradores(); }, ui::Ampulheta::Sim);
    });
    ui::aoMudarIndice(cbxEquipe, [this] {
        if (rbEquipe->isChecked()) ui::executa([this] { CarregaColaboradores(); }, ui::Ampulheta::Sim);
    });
    ui::aoDuploCliqueRegistro(dbgColaborador, access::Tag::Nenhuma, [this] { AlternaSelecao(); });
    ui::aoClicar(btnEfetivar, access::Tag::Inclui, [this] { Efetivar(); });
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });
}

void TfrmFeriasColetivasAdd::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    calculaDatas();
    ui::executa([this] { CarregaColaboradores(); }, ui::Ampulheta::Sim);
}

int TfrmFeriasColetivasAdd::dias() const { return leave::diasColetivas(edtDias->text()); }

void TfrmFeriasColetivasAdd::ajustaDias() {
    const QString certo = QString::number(dias());
    if (edtDias->text() != certo) {
        edtDias->setText(certo);
        return;   // the change comes back here
    }
    calculaDatas();
}

void TfrmFeriasColetivasAdd::calculaDatas() {
    const QDate fim = dtpInicio->date().addDays(dias() - 1);
    lblTermino->setText(fmt::date(fim));
    if (dtpRetorno->date() != fim.addDays(1)) dtpRetorno->setDate(fim.addDays(1));
}

void TfrmFeriasColetivasAdd::CarregaColaboradores() {
    dm_->carrega(hoje_, rbEquipe->isChecked() ? cbxEquipe->currentData().toInt() : 0);
}

void TfrmFeriasColetivasAdd::AlternaSelecao() {
    if (const std::optional<data::Recusa> r = dm_->alternaSelecao()) ui::mostraRecusa(*r, this);
}

bool TfrmFeriasColetivasAdd::Efetivar() {
    bool gerado = false;
    ui::executa([&] {
        cdsColaborador->checkBrowseMode();
        leave::PedidoColetiva p;
        p.EmpresaID = sessao_.EmpresaID;
        p.inicio = dtpInicio->date();
        p.dias = dias();
        p.participantes = dm_->participantes();
        if (p.participantes.empty()) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar ao menos um Colaborador."),
                                ui::Icon::Warning);
            return;
        }
        if (!ui::confirm(QStringLiteral("Confirma a efetivação de Férias Coletivas para os %1 colaboradores selecionados?")
                             .arg(p.participantes.size())))
            return;
        const QString contagem = leave::verificaNovasContagens(p);
        if (!contagem.isEmpty()) {
            ui::messages().show(QStringLiteral("Atenção"), contagem, ui::Icon::Warning);
            return;
        }
        leave::ResultadoColetiva r;
        QString recusa;
        if (!ui::executaComAviso(QStringLiteral("Ocorreu um erro ao gerar as férias coletivas, tente novamente.\n\nSe o erro "
                                                "continuar, entre em contato com o GrupoMORV.\n\n\n\nDetalhe Técnico: "),
                                 [&] { r = leave::efetivaFeriasColetivas(sessao_, p, recusa); }))
            return;
        if (!recusa.isEmpty()) {
            ui::messages().show(QStringLiteral("Atenção"), recusa, ui::Icon::Information);
            return;
        }
        ui::messages().show(QStringLiteral("Atenção"), leave::mensagemColetivaGerada(r), ui::Icon::Information);
        gerado = true;
    });
    if (gerado) accept();
    return gerado;
}

void TfrmFeriasColetivasAdd::Cancelar() {
    if (ui::confirm(QStringLiteral("Tem certeza que deseja sair?"))) reject();
}

} // namespace talvane
