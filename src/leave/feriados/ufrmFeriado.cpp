#include "leave/feriados/ufrmFeriado.h"
#include "leave/feriados/ufrmDuplicarFeriados.h"
#include "leave/feriados/udmFeriados.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/exclusao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "leave/feriados/feriados.h"
#include "leave/feriados/ufrmClassFeriados.h"
#include "leave/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

// The legend of the kinds under a holiday grid.
QWidget* legendaTiposFeriado(QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, QString> itens[] = {{leave::kFeriadoNacional, QStringLiteral("Nacionais")},
                                                 {leave::kFeriadoEstadual, QStringLiteral("Estaduais")},
                                                 {leave::kFeriadoMunicipal, QStringLiteral("Municipais")}};
    for (const auto& [tipo, texto] : itens) {
        auto* q = new QLabel(w);
        q->setFixedSize(14, 14);
        q->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray").arg(leave::corTipoFeriado(tipo).name()));
        l->addWidget(q);
        l->addWidget(new QLabel(texto, w));
        l->addSpacing(12);
    }
    l->addStretch(1);
    return w;
}

void pintaColunaTipoFeriado(ui::DBGrid* grade, int coluna) {
    // The kind column: the cell painted in the kind's colour, no text.
    grade->setCellStyle([coluna](const QModelIndex& i) {
        ui::CellStyle e;
        if (i.column() != coluna) return e;
        e.background = leave::corTipoFeriado(i.data(Qt::DisplayRole).toString());
        e.hideText = true;
        return e;
    });
}

QSpinBox* seletorAnoFeriado(QWidget* pai, QBoxLayout* raiz) {
    auto* linhaAno = new QHBoxLayout;
    linhaAno->addWidget(new QLabel(QStringLiteral("Selecionar Ano do Feriado:"), pai));
    auto* ano = new QSpinBox(pai);
    ano->setObjectName(QStringLiteral("seditAno"));
    ano->setRange(1, 9999);
    ano->setValue(QDate::currentDate().year());
    linhaAno->addWidget(ano);
    linhaAno->addStretch(1);
    raiz->addLayout(linhaAno);
    return ano;
}

TfrmFeriado::TfrmFeriado(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmFeriado"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Cadastro de Feriado"));
    resize(900, 620);

    dm_ = new TdmFeriado(sessao, this);
    cdsFeriado = dm_->cdsFeriado;
    cdsFeriado->afterScroll.liga(this, [this](ClientDataSet&) { atualizaRotuloObs(); });
    dtsFeriado = new data::DataSource(cdsFeriado, this);
    connect(cdsFeriado, &ClientDataSet::stateChanged, this, [this] { atualizaAcoes(); });
    connect(cdsFeriado, &ClientDataSet::dataReset, this, [this] { atualizaAcoes(); });

    dsNovo = ui::makeAction(this, QStringLiteral("dsNovo"), QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Feriado"),
                            access::Tag::Nenhuma);
    dsSalvar = ui::makeAction(this, QStringLiteral("dsSalvar"), QStringLiteral("&Salvar"),
                              QStringLiteral("Salvar Feriado Selecionado"), access::Tag::Nenhuma);
    dsCancelar = ui::makeAction(this, QStringLiteral("dsCancelar"), QStringLiteral("&Cancelar"),
                                QStringLiteral("Cancelar Edição do Feriado Selecionado"), access::Tag::Nenhuma);
    dsExcluir = ui::makeAction(this, QStringLiteral("dsExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir Feriado Selecionado"), access::Tag::Nenhuma);
    actFeriadoWebService = ui::makeAction(
        this, QStringLiteral("actFeriadoWebService"), QStringLiteral("&Buscar Feriados Oficiais"),
        QStringLiteral("Buscar feriado oficiais por ano na Internet"), access::Tag::Nenhuma);
    actDuplicar = ui::makeAction(this, QStringLiteral("actDuplicar"), QStringLiteral("&Duplicar Feriados"),
                                 QStringLiteral("Duplicar Feriados"), access::Tag::Nenhuma);
    actClass = ui::makeAction(this, QStringLiteral("actClass"), QStringLiteral("Classificar Feriados"),
                              QStringLiteral("Classificar Feriados"), access::Tag::Nenhuma);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir})
        barra->addWidget(ui::botao(this, a, QStringLiteral("btn") + a->objectName().mid(2)));
    btnFeriadoWebService = ui::botao(this, actFeriadoWebService, QStringLiteral("btnFeriadoWebService"));
    btnFeriadoWebService->setVisible(false);
    barra->addWidget(btnFeriadoWebService);
    barra->addWidget(ui::botao(this, actDuplicar, QStringLiteral("btnDuplicar")));
    barra->addWidget(ui::botao(this, actClass, QStringLiteral("btnClass")));
    barra->addStretch(1);
    barra->addWidget(ui::botao(this, actFechar, QStringLiteral("btnFechar")));
    raiz->addLayout(barra);

    seditAno = seletorAnoFeriado(this, raiz);

    dbgFeriado = new ui::DBGrid(this);
    dbgFeriado->setObjectName(QStringLiteral("dbgFeriado"));
    dbgFeriado->setDataSource(dtsFeriado);
    dbgFeriado->setReadOnly(true);
    dbgFeriado->setDeleteKeyEnabled(false);
    dbgFeriado->setColumns({{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 40},
                            {QStringLiteral("Data"), QStringLiteral("Data"), 90},
                            {QStringLiteral("Feriado"), QStringLiteral("Feriado"), 300},
                            {QStringLiteral("calcDiaSemana"), QStringLiteral("Dia da Demana"), 110},
                            {QStringLiteral("calcSigla"), QStringLiteral("Estado"), 60},
                            {QStringLiteral("calcCidade"), QStringLiteral("Cidade"), 160}});
    pintaColunaTipoFeriado(dbgFeriado, 0);
    raiz->addWidget(dbgFeriado, 1);
    raiz->addWidget(legendaTiposFeriado(this));

    auto* form = new QFormLayout;
    edtData = ui::campoData(this, QStringLiteral("edtData"), dtsFeriado, QStringLiteral("Data"));
    edtFeriado = ui::campoTexto(this, QStringLiteral("edtFeriado"), dtsFeriado, QStringLiteral("Feriado"));
    form->addRow(QStringLiteral("Data:"), edtData);
    form->addRow(QStringLiteral("Feriado:"), edtFeriado);
    raiz->addLayout(form);
    lblObs = ui::rotulo(this, QString(), QStringLiteral("lblObs"));
    raiz->addWidget(lblObs);
    dbmObs = ui::campoMemo(this, QStringLiteral("dbmObs"), dtsFeriado, QStringLiteral("Obs"), 90);
    raiz->addWidget(dbmObs);

    dm_->anoFiltro = [this] { return seditAno->value(); };
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        edtData->setFocus();
    };

    ui::aoAcionar(dsNovo, [this] {
        ui::executa([this] {
            if (!gravaPendente()) return;
            cdsFeriado->append();
            edtData->setFocus();
        });
    });
    ui::aoAcionar(dsSalvar, [this] { ui::executa([this] { gravaPendente(); }); });
    ui::aoAcionar(dsCancelar, [this] {
        ui::executa([this] {
            cdsFeriado->cancel();
            // A change kept but refused by the database goes too.
            if (cdsFeriado->changeCount() > 0) cdsFeriado->cancelUpdates();
            atualizaRotuloObs();
            atualizaAcoes();
        });
    });
    ui::aoAcionar(dsExcluir, [this] {
        ui::executa([this] {
            if (cdsFeriado->isEmpty()) return;
            // A new holiday not saved yet is asked about too, then dropped.
            const auto apaga = [this] {
                cdsFeriado->remove();
                cdsFeriado->applyUpdatesOrAbort(0);
                atualizaLista();
            };
            ui::excluiRegistro(
                *cdsFeriado,
                {.pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("o feriado selecionado"))), .exclui = apaga});
        });
    });
    ui::aoAcionar(actFeriadoWebService, [this] {
        ui::executa([this] {
            if (!gravaPendente()) return;
            std::unique_ptr<TfrmFeriadoWebServiceSeleciona> f;
            {
                ui::WaitCursor ampulheta;
                f = std::make_unique<TfrmFeriadoWebServiceSeleciona>(sessao_, this);
            }
            ui::execModal(f.get());
            atualizaLista();
        });
    });
    ui::aoAcionar(actDuplicar, [this] {
        ui::executa([this] {
            if (!gravaPendente()) return;
            auto f = std::make_unique<TfrmDuplicarFeriados>(sessao_, this, seditAno->value());
            ui::execModal(f.get());
            const int ano = f->vAno;
            seditAno->setValue(ano);
            atualizaLista();
        });
    });
    ui::aoAcionar(actClass, [this] {
        ui::executa([this] {
            if (!gravaPendente()) return;
            auto f = std::make_unique<TfrmClassFeriados>(sessao_, this);
            ui::execModal(f.get());
            atualizaLista();
        });
    });
    ui::aoAcionar(actFechar, [this] { close(); });
    access::escreve({dsNovo, dsSalvar, dsExcluir, actFeriadoWebService, actDuplicar, actClass});
    // A row being edited keeps its edit: the list follows the year once it is saved.
    ui::aoMudarValor(seditAno, [this] {
        if (aberto_ && !cdsFeriado->isEditing()) filtraAno();
    });
    atualizaAcoes();
}

TfrmFeriado::~TfrmFeriado() = default;

void TfrmFeriado::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (!aberto_) {
        aberto_ = true;
        ui::executa([this] { abre(); }, ui::Ampulheta::Sim);
    }
}

void TfrmFeriado::abre() {
    seditAno->blockSignals(true);
    seditAno->setValue(QDate::currentDate().year());
    seditAno->blockSignals(false);
    dm_->abre();
    filtraAno();
}

void TfrmFeriado::atualizaLista() {
    if (!cdsFeriado->active()) return;
    cdsFeriado->refresh();
    filtraAno();
}

void TfrmFeriado::filtraAno() {
    cdsFeriado->checkBrowseMode();
    cdsFeriado->setFilter(QStringLiteral("Ano=%1").arg(seditAno->value()));
    cdsFeriado->setFiltered(true);
    cdsFeriado->first();
    atualizaRotuloObs();
}

void TfrmFeriado::atualizaRotuloObs() {
    const QString titulo = cdsFeriado->active() && !cdsFeriado->isEmpty() ? cdsFeriado->fieldByName("Feriado").asString() : QString();
    lblObs->setText(QStringLiteral("  Observação do Feriado \"%1\":").arg(titulo));
}

void TfrmFeriado::atualizaAcoes() {
    // A change kept but not stored can still be saved or dropped.
    const bool editando = temPendente();
    dsSalvar->setEnabled(editando);
    dsCancelar->setEnabled(editando);
    dsExcluir->setEnabled(cdsFeriado->active() && !cdsFeriado->isEmpty());
}

bool TfrmFeriado::temPendente() const {
    return cdsFeriado->active() && (cdsFeriado->isEditing() || cdsFeriado->changeCount() > 0);
}

// Posts and applies a pending edit, and a kept change whose storing failed
// before; false when the save was refused.
bool TfrmFeriado::gravaPendente() {
    if (!temPendente()) return true;
    cdsFeriado->checkBrowseMode();
    cdsFeriado->applyUpdatesOrAbort(0);
    atualizaLista();
    return true;
}

void TfrmFeriado::closeEvent(QCloseEvent* e) {
    if (temPendente() && !ui::executa([this] { return gravaPendente(); })) {
        e->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(e);
}

void TfrmFeriado::reject() {
    if (temPendente() && !ui::executa([this] { return gravaPendente(); })) return;
    ui::TfrmBase::reject();
}

} // namespace talvane
