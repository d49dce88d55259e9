#include "payroll/planosaude/ufrmPlanoSaude.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/ufrmPlanoSaudeInserir.h"
#include "payroll/pecas.h"
#include "core/ui/textolimitado.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

namespace talvane {

using payroll::LinhaPlano;

namespace {

using payroll::kAtencao;

} // namespace

void ajustaColunasPlano(ui::DBGrid* grade) {
    // The plan titles are read whole: a column is never narrower than its title.
    for (int k = 0; k < grade->model()->columnCount(); ++k) {
        const int titulo = grade->horizontalHeader()->sectionSizeHint(k);
        if (grade->columnWidth(k) < titulo) grade->setColumnWidth(k, titulo);
    }
}

const LinhaPlano* linhaDaCelula(ui::DBGrid* grade, data::ClientDataSet* tabela, const std::vector<LinhaPlano>& linhas) {
    if (!grade || !tabela) return nullptr;
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid()) return nullptr;
    data::Field* f = grade->fieldAt(i.column());
    if (!f || !f->fieldName().startsWith(QLatin1String("Plano"))) return nullptr;
    if (tabela->displayTextAt(i.row(), f->index()).trimmed().isEmpty()) return nullptr;
    const QString chave = tabela->valueAt(i.row(), tabela->fieldByName(QStringLiteral("IdadeProcessamento")).index()).toString();
    return payroll::linhaDesignada(linhas, f->displayLabel, chave);
}

// ---- the register -----------------------------------------------------------------------

TfrmPlanoSaude::TfrmPlanoSaude(Sessao& sessao, QWidget* AOwner, int BeneficioID)
    : ui::TfrmBase(sessao, AOwner), vBeneficioID(BeneficioID), dmPlanoSaude(new TdmPlanoSaude(sessao, this)) {
    setObjectName(QStringLiteral("frmPlanoSaude"));
    setWindowTitle(QStringLiteral("Configurar Plano de Saúde"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    ui::limitaTexto(edtNome, 150);
    f->addRow(QStringLiteral("Nome:"), edtNome);
    edtVidasInicio = new QSpinBox(this);
    edtVidasInicio->setObjectName(QStringLiteral("edtVidasInicio"));
    edtVidasInicio->setRange(0, 999999);
    edtVidasFim = new QSpinBox(this);
    edtVidasFim->setObjectName(QStringLiteral("edtVidasFim"));
    edtVidasFim->setRange(0, 999999);
    auto* lv = new QHBoxLayout;
    lv->addWidget(new QLabel(QStringLiteral("Tabela de"), this));
    lv->addWidget(edtVidasInicio);
    lv->addWidget(new QLabel(QStringLiteral("a"), this));
    lv->addWidget(edtVidasFim);
    lblVidas = new QLabel(QStringLiteral("Vidas/Benificiários"), this);
    lv->addWidget(lblVidas);
    lv->addStretch();
    f->addRow(QString(), lv);
    raiz->addLayout(f);

    btnInserir = ui::botao(this, QStringLiteral("Inserir Plano"), QStringLiteral("btnInserir"));
    btnInserir->setToolTip(QStringLiteral("Plano"));
    btnExcluir = ui::botao(this, QStringLiteral("Excluir Plano"), QStringLiteral("btnExcluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir Plano Selecionado"));
    raiz->addLayout(ui::linhaBotoes({btnInserir, btnExcluir}, {}));

    dtsPSExibe_ = new data::DataSource(this);
    grdPlanos = new ui::DBGrid(this);
    grdPlanos->setObjectName(QStringLiteral("grdPlanos"));
    grdPlanos->setReadOnly(true);
    grdPlanos->setRowSelect(false);
    grdPlanos->setSortOnTitleClick(false);
    grdPlanos->setDataSource(dtsPSExibe_);
    raiz->addWidget(grdPlanos, 1);
    // Shown over the table while it is read again after a change of lines.
    pnlCarregando = new QLabel(QStringLiteral("C A R R E G A N D O    P L A N O S . . ."), this);
    pnlCarregando->setObjectName(QStringLiteral("pnlCarregando"));
    pnlCarregando->setAlignment(Qt::AlignCenter);
    pnlCarregando->setAutoFillBackground(true);
    pnlCarregando->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; font-weight: bold; }"));
    pnlCarregando->hide();

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar e Sair"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnInserir, btnExcluir, btnSalvar, btnCancelar}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    recarrega();
    ui::aoClicar(btnInserir, access::Tag::Inclui, [this] { Inserir(); });
    ui::aoClicar(btnExcluir, access::Tag::ExcluiImportaExporta, [this] { Excluir(); });
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { SalvarESair(); });
    // Cancelling a plan just created by a conversion removes it again.
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });
    resize(760, 480);
}

TfrmPlanoSaude::~TfrmPlanoSaude() { aoFechar(); }

void TfrmPlanoSaude::recarrega() {
    ui::executa([&] {
        const auto c = dmPlanoSaude->cabecalho(vBeneficioID);
        // A name or range of lives typed and not yet saved stays as typed.
        const QString digitado = edtNome->text() + QLatin1Char('|') + QString::number(edtVidasInicio->value()) +
                                 QLatin1Char('|') + QString::number(edtVidasFim->value());
        if (cabecalhoMostrado_.isNull() || digitado == cabecalhoMostrado_) {
            edtNome->setText(c.Nome);
            edtVidasInicio->setValue(c.VidasInicio);
            edtVidasFim->setValue(c.VidasFim);
            cabecalhoMostrado_ = edtNome->text() + QLatin1Char('|') + QString::number(edtVidasInicio->value()) +
                                 QLatin1Char('|') + QString::number(edtVidasFim->value());
        }
        linhas = dmPlanoSaude->linhas(vBeneficioID);
        constroiTabela();
    });
}

void TfrmPlanoSaude::recarregaComAviso() {
    pnlCarregando->setGeometry(grdPlanos->geometry());
    pnlCarregando->show();
    pnlCarregando->raise();
    pnlCarregando->repaint();
    const auto esconde = qScopeGuard([this] { pnlCarregando->hide(); });
    recarrega();
}

void TfrmPlanoSaude::constroiTabela() {
    TdmBeneficio& ben = moduloBeneficio(sessao_, this);
    ben.refreshPS();
    if (linhas.empty()) {
        dtsPSExibe_->setDataSet(nullptr);
        cdsPSExibe = nullptr;
        return;
    }
    cdsPSExibe = ben.CriaGridPlanoSaude(vBeneficioID, grdPlanos, dtsPSExibe_);
    ajustaColunasPlano(grdPlanos);
}

void TfrmPlanoSaude::Inserir() {
    TfrmPlanoSaudeInserir d(sessao_, this, *dmPlanoSaude, vBeneficioID, linhas);
    const bool salvo = ui::execModal(&d) == QDialog::Accepted;
    if (salvo) QTimer::singleShot(10, this, &TfrmPlanoSaude::recarregaComAviso);
}

bool TfrmPlanoSaude::Excluir() {
    const LinhaPlano* l = linhaDaCelula(grdPlanos, cdsPSExibe, linhas);
    if (!l) {
        ui::messages().show(kAtencao, QStringLiteral("Selecione um plano para excluir."), ui::Icon::Information);
        return false;
    }
    const LinhaPlano linha = *l;
    bool feito = false;
    ui::executa([&] {
        // The checks that read the database come before the question.
        const QString plano = QStringLiteral("o plano \"%1\" de idade de %2")
                                  .arg(payroll::rotuloPlano(linha.Plano, linha.Acomodacao),
                                       payroll::textoFaixa(payroll::chaveFaixa(linha.IdadeInicio, linha.IdadeFim)));
        const QString previa = dmPlanoSaude->verificaExclusaoLinha(linha.PlanoSaudeID);
        if (!previa.isEmpty()) {
            ui::messages().show(kAtencao, previa, ui::Icon::Information);
            return;
        }
        if (!ui::confirmaExclusao(plano)) return;
        const QString recusa = dmPlanoSaude->excluiLinha(linha.PlanoSaudeID);
        if (!recusa.isEmpty()) {
            ui::messages().show(kAtencao, recusa, ui::Icon::Information);
            return;
        }
        feito = true;
    });
    if (feito) recarregaComAviso();
    return feito;
}

bool TfrmPlanoSaude::SalvarESair() {
    TdmPlanoSaude::Cabecalho c;
    c.BeneficioID = vBeneficioID;
    c.Nome = edtNome->text();
    c.VidasInicio = edtVidasInicio->value();
    c.VidasFim = edtVidasFim->value();
    QString recusa;
    // A database error is shown ("Aviso") and the window stays.
    if (!ui::executa([&] { recusa = dmPlanoSaude->salvaCabecalho(c); })) return false;
    if (!recusa.isEmpty()) {
        ui::messages().show(kAtencao, recusa, ui::Icon::Information);
        (c.Nome.trimmed().isEmpty() ? static_cast<QWidget*>(edtNome) : edtVidasInicio)->setFocus();
        return false;
    }
    accept();
    return true;
}

void TfrmPlanoSaude::Cancelar() {
    if (!ui::messages().ask(kAtencao, QStringLiteral("Deseja realmente cancelar?"), ui::Icon::Question, false)) return;
    ui::executa([&] { dmPlanoSaude->excluiSeVazio(vBeneficioID); });
    reject();
}

void TfrmPlanoSaude::closeEvent(QCloseEvent* e) {
    aoFechar();
    ui::TfrmBase::closeEvent(e);
}

void TfrmPlanoSaude::aoFechar() {
    if (fechado_) return;
    fechado_ = true;
    // A failure passes: the cache is read again by its next user.
    ui::executaSemAviso([this] {
        if (TdmBeneficio* beneficio = sessao_.modulos.modulo<TdmBeneficio>()) {
            beneficio->removeTabelaTemp();
            beneficio->refreshPS();
        }
    });
}

} // namespace talvane
