/*
 * Puts the employment row, the person and the probation periods held by the data module on screen,
 * and hands the clerk's commands back to it. The constructor creates the module, its data sources
 * and its actions before the fields that use them, and gives the module callbacks for refusals,
 * questions and the termination-type dialog. Data is loaded the first time the window is shown.
 * After that each recordChanged of the row or the person redraws the labels and locks that depend
 * on them. Saving passes the plan tick to the module's grava, whose result decides whether the
 * window closes.
 */
#include "people/admissao/ufrmAdmissaoRescisao.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/perguntafechamento.h"
#include "core/format/brformat.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/utils/utils_dataset.h"
#include "core/ui/registro.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "people/admissao/ufrmTipoDemissao.h"
#include "people/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;
using talvane::ui::showInfo;

namespace {

// The payroll window for the termination cost, asking the rights of its own
// command as the main window does: it opens the payroll record
// `FolhaPagamentoID` (0: creates the month's record), marks it as a
// termination payroll (marcaDemissao), shows it
// modally and releases it. False when the window refused to open (its
// message was shown).
bool abreFolhaRescisao(QWidget* dono, Sessao& sessao, int FolhaPagamentoID, int ColaboradorID, const QDate& mes) {
    // The right is asked before the window is built, because building it with record 0 already
    // creates the month's payroll record.
    if (!ui::podeAbrirComando(QStringLiteral("actFolhaPagamento"), sessao)) return false;
    auto f = std::make_unique<TfrmFolhaPagamento>(sessao, dono, FolhaPagamentoID, ColaboradorID, mes);
    const bool criado = f->criado();
    if (criado) {
        // The mark is set before the window runs modally, so the clerk works on a record that is
        // already a termination payroll.
        f->marcaDemissao();
        ui::execModal(f.get());
    }
    return criado;
}

using people::kAtencao;

// A date typed into the field that is no date (31/02, a half-typed one) is
// dropped, leaving the field empty, rather than refused: it runs before the
// field's own binding, which then reads the empty field.
class DataInvalidaEsvazia : public QObject {
public:
    // The filter is a child of its edit and is deleted with it. Qt calls the filter installed last
    // first, so it has to be installed on a field that is already built.
    explicit DataInvalidaEsvazia(QLineEdit* e) : QObject(e), edit_(e) { e->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool saida = event->type() == QEvent::FocusOut;
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // The edit loses its focus once more in QWidget's destructor, when it is
        // no longer a line edit: that last event is left alone.
        if (watched == edit_ && (saida || enter) && qobject_cast<QLineEdit*>(watched) && !edit_->isReadOnly()) {
            // What is left once the slashes and underscores of the mask are gone tells an
            // untouched field from a bad date. "__/__/____" leaves nothing and is not touched;
            // "31/02/2024" leaves "31022024", is no valid date and is cleared; "15/03/2024" is
            // valid and stays.
            const QString digitos = QString(edit_->text()).remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed();
            if (!digitos.isEmpty() && !QDate::fromString(edit_->text(), QStringLiteral("dd/MM/yyyy")).isValid()) edit_->clear();
        }
        // The event is never consumed, so the edit and its other filters still handle the focus
        // change or the Enter.
        return false;
    }

private:
    QLineEdit* edit_;
};

} // namespace

// digitado_ takes its datasets through dmAdmissaoRescisao, so the module must be initialized
// before it; the order of the member declarations decides that, not the order of this list.
// cdsPessoaRegistro belongs to the caller and may be null, in which case abre hides the advance
// box.
TfrmAdmissaoRescisao::TfrmAdmissaoRescisao(Sessao& sessao, QWidget* parent, int ColaboradorID, int AdmissaoRescisaoID,
                                           data::ClientDataSet* cdsPessoaRegistro)
    : ui::TfrmBase(sessao, parent),
      dmAdmissaoRescisao(new TdmAdmissaoRescisao(sessao, this)),
      ColaboradorID(ColaboradorID),
      AdmissaoRescisaoID(AdmissaoRescisaoID),
      cdsPessoaRegistro(cdsPessoaRegistro),
      digitado_({dmAdmissaoRescisao->cdsAdmissaoRescisao, dmAdmissaoRescisao->cdsColaborador,
                 dmAdmissaoRescisao->cdsExperiencia}) {
    setObjectName(QStringLiteral("frmAdmissaoRescisao"));
    setWindowTitle(QStringLiteral("Admissão / Rescisão"));
    TdmAdmissaoRescisao* d = dmAdmissaoRescisao;
    cdsAdmissaoRescisao = d->cdsAdmissaoRescisao;
    cdsColaborador = d->cdsColaborador;
    cdsExperiencia = d->cdsExperiencia;
    dtsAdmissaoRescisao = new DataSource(cdsAdmissaoRescisao, this);
    dtsAdmissaoRescisao->setObjectName(QStringLiteral("dtsAdmissaoRescisao"));
    dtsColaborador = new DataSource(cdsColaborador, this);
    dtsExperiencia = new DataSource(cdsExperiencia, this);

    actSalvar = ui::acao(this, "actSalvar", QStringLiteral("&Salvar"), QString(), access::Tag::Salva);
    actCancelar = ui::acao(this, "actCancelar", QStringLiteral("&Cancelar"), QString(), access::Tag::Cancela);
    act3030 = ui::acao(this, "act3030", QStringLiteral("30/30"), QStringLiteral("Gerar períodos de experiência 30/30"),
                       access::Tag::Inclui);
    // This is the 45/45 command: it calls GeraPeriodosExperiencia(45), and btn4040 is its button.
    act4040 = ui::acao(this, "act4040", QStringLiteral("45/45"), QStringLiteral("Gerar períodos de experiência 45/45"),
                       access::Tag::Inclui);
    // The action carries no access tag because abreFolhaRescisao asks the right of the payroll
    // command when it is used.
    actFolhaPagamento = ui::acao(this, "actFolhaPagamento", QStringLiteral("..."),
                                 QStringLiteral("Configurar o Custo da Rescisão"), access::Tag::Nenhuma);
    actNovaExperiencia = ui::acao(this, "actNovaExperiencia", QStringLiteral("&Novo"),
                                  QStringLiteral("Inserir Nova Experiência"), access::Tag::Inclui);
    actSalvarExperiencia = ui::acao(this, "actSalvarExperiencia", QStringLiteral("&Salvar"),
                                    QStringLiteral("Salvar Experiência Selecionada"), access::Tag::Salva);
    actCancelarExperiencia = ui::acao(this, "actCancelarExperiencia", QStringLiteral("&Cancelar"),
                                      QStringLiteral("Cancelar Edição da Experiência"), access::Tag::Cancela);
    actExcluirExperiencia = ui::acao(this, "actExcluirExperiencia", QStringLiteral("&Excluir"),
                                     QStringLiteral("Excluir Periodo de Experiência Selecionado"),
                                     access::Tag::ExcluiImportaExporta);

    // This must come after the data sources and actions, which the fields and buttons are built
    // from, and before the loop at the end of the constructor, which only finds buttons that
    // already exist.
    criaCampos();

    // The message comes first and the focus after it, so the clerk returns from the message to the
    // field that was refused.
    d->aoRecusar = [this](const people::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        focaCampo(r.campo);
    };
    d->aoPerguntar = [](const QString& texto) { return ui::messages().ask(kAtencao, texto, ui::Icon::Question, false); };
    // The dialog edits TipoDemissao through this window's own data source, so the answer is in the
    // module's row as soon as execModal returns and the save can go on with it.
    d->aoPedirTipoDemissao = [this] {
        TfrmTipoDemissao tipo(sessao_, this, dtsAdmissaoRescisao);
        ui::execModal(&tipo);
    };

    ui::aoAcionar(actSalvar, [this] { actSalvarExecute(); });
    // "&Cancelar" drops the row; the title bar's button and Esc ask first.
    ui::perguntaAoFechar(
        this,
        [this] {
            // actSalvarExecute returns nothing, so success is read from the window itself: accept
            // or reject has hidden it, while a refusal, a No or an error leaves it visible and
            // gives false.
            actSalvarExecute();
            return !isVisible();
        },
        [this] { return digitado_.houve(); });
    ui::aoAcionar(actCancelar, [this] { reject(); });
    ui::aoAcionar(act3030, [this] { GeraPeriodosExperiencia(30); });
    ui::aoAcionar(act4040, [this] { GeraPeriodosExperiencia(45); });
    ui::aoAcionar(actFolhaPagamento, [this] { actFolhaPagamentoExecute(); });
    // The period commands work on the rows in memory. They reach the database with the window's
    // own save, which writes them under the employment row's key.
    ui::aoAcionar(actNovaExperiencia, [this] {
        ui::executa([this] {
            // Two periods is the limit, counted before the append so that the refusal leaves no
            // half-made row in the grid.
            if (cdsExperiencia->recordCount() >= 2)
                people::recusa(dmAdmissaoRescisao->aoRecusar, {people::msg::kPorLei, QString(), kAtencao});
            cdsExperiencia->append();
            grdExperiencia->setFocus();
        });
    });
    ui::aoAcionar(actSalvarExperiencia, [this] { GravaSeEditando(cdsExperiencia); });
    ui::aoAcionar(actCancelarExperiencia, [this] {
        if (cdsExperiencia->isEditing()) cdsExperiencia->cancel();
    });
    ui::aoAcionar(actExcluirExperiencia, [this] {
        ui::executa([this] {
            // With no period to delete, the command ends before asking for a confirmation that
            // would have no object.
            if (!cdsExperiencia->active() || cdsExperiencia->isEmpty()) return;
            if (!ui::confirmaExclusao(QStringLiteral("o périodo de experiência selecionado"))) return;
            cdsExperiencia->remove();
        });
    });

    // What the row's values decide on screen.
    connect(dtsAdmissaoRescisao, &DataSource::recordChanged, this, [this] {
        // These labels, the type list and the visibility of the payroll deduction are not bound to
        // fields, so they follow the row only through these calls. A new display that depends on
        // the row has to be added here and in abre.
        mostraTipo();
        mostraPrimeiraFerias();
        mostraVale();
        mostraValeTransporte();
        mostraFaixa();
    });
    // A change of position arrives here as a change of the person, and may turn the level controls
    // on or off.
    connect(dtsColaborador, &DataSource::recordChanged, this, [this] { atualizaPlanos(); });
    // Enter in a field confirms the field, never a button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // Qt makes push buttons in a dialog auto-default, so without this an Enter in a field
        // would also click one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    resize(900, 760);
}

TfrmAdmissaoRescisao::~TfrmAdmissaoRescisao() {
    // The callbacks capture this window and are dropped first, so nothing the module does while it
    // is destroyed can call back into it. The module is deleted here, while the window's members
    // still exist; left as a child it would go only in the base destructor, after they are gone.
    dmAdmissaoRescisao->aoRecusar = nullptr;
    dmAdmissaoRescisao->aoPerguntar = nullptr;
    dmAdmissaoRescisao->aoPedirTipoDemissao = nullptr;
    dmAdmissaoRescisao->setParent(nullptr);
    delete dmAdmissaoRescisao;
}

// Lays out the row on the left and position, benefits and probation periods on the right. Fields
// made with a data source read and write their column by themselves. The salary type, the plan
// tick and the labels are filled by the mostra methods, atualizaPlanos and abre, and the salary
// type is stored by its own handler.
void TfrmAdmissaoRescisao::criaCampos() {
    auto* root = new QVBoxLayout(this);
    auto* colunas = new QHBoxLayout;
    root->addLayout(colunas, 1);

    // ---- the row ----
    auto [gbAdmissao, f] = ui::grupoFormulario(this, QStringLiteral(" Admissão / Rescisão "), QStringLiteral("gbAdmissao"),
                                               dtsAdmissaoRescisao);
    edtDataAdmissao = f.data(QStringLiteral("Data Admissão:"), QStringLiteral("dbedtDataAdmissao"), QStringLiteral("DataAdmissao"));
    edtDataRescisao = f.data(QStringLiteral("Data Rescisão:"), QStringLiteral("dbedtDataRescisao"), QStringLiteral("DataRescisao"));
    edtDataInicioFerias = f.data(QStringLiteral("Dt. Ínicio Contagem Férias"), QStringLiteral("dbedtDataInicioFerias"),
                                 QStringLiteral("DataInicioFerias"));
    lblPrimeiraFerias = ui::rotulo(this, QStringLiteral(" - "), QStringLiteral("lblPrimeiraFerias"));
    f.linha(QStringLiteral("A 1º Férias será:"), lblPrimeiraFerias);
    lblNotaFerias = ui::rotulo(this, QString(), QStringLiteral("lblNotaFerias"));
    lblNotaFerias->setWordWrap(true);
    lblNotaFerias->setStyleSheet(QStringLiteral("color: #505050;"));
    f.layout()->addRow(lblNotaFerias);
    edtValorDemissao = ui::campoNumero(this, QStringLiteral("dbedtValorDemissao"), dtsAdmissaoRescisao,
                                       QStringLiteral("ValorDemissao"));
    // The cost is not typed: AtualizaCustoRescisao writes it from the termination payroll, which
    // the button beside the field opens. The edit and its binding are both locked.
    edtValorDemissao->setReadOnly(true);
    if (ui::FieldBinding* b = ui::bindingOf(edtValorDemissao)) b->setReadOnly(true);
    btnCustoRescisao = ui::botao(this, actFolhaPagamento, QStringLiteral("btnCustoRescisao"));
    f.linha(QStringLiteral("Custo da Rescisão:"), edtValorDemissao, {btnCustoRescisao});

    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The order matters: index 0 stands for "M" and index 1 for "H" both in the handler below and
    // in mostraTipo. Index -1 shows a row without a type.
    cbTipo->addItems({QStringLiteral("Mensalista"), QStringLiteral("Horista")});
    cbTipo->setCurrentIndex(-1);
    f.linha(QStringLiteral("Tipo de Salário:"), cbTipo);
    ui::aoEscolherLista(cbTipo, [this](int i) {
        // However the choice ends, the list shows the record's type: a choice
        // refused (a record the user may only consult) goes back, as nothing was stored.
        const auto mostra = qScopeGuard([this] { mostraTipo(); });
        if (!cdsAdmissaoRescisao->active()) return;
        // A field takes a value only while its row is in edit, and this list has no binding to put
        // it there. A row already in edit, such as a new one, goes on as it is.
        if (!cdsAdmissaoRescisao->isEditing()) cdsAdmissaoRescisao->edit();
        cdsAdmissaoRescisao->fieldByName(QStringLiteral("Tipo")).setValue(i == 1 ? QStringLiteral("H") : QStringLiteral("M"));
    });
    edtSalario = ui::campoNumero(this, QStringLiteral("dbedtSalario"), dtsAdmissaoRescisao, QStringLiteral("Salario"));
    lblSalario = new QLabel(QStringLiteral("Salário Bruto Mensal:"), this);
    lblSalario->setObjectName(QStringLiteral("lblSalario"));
    f.layout()->addRow(lblSalario, edtSalario);
    // The field stores the position in the list, 0 for "Dinheiro" and 1 for "Folha", so reordering
    // the items would change the meaning of saved rows.
    cbTipoPagamento = f.itens(QStringLiteral("Tipo de Pagamento:"), QStringLiteral("dbcbTipoPagamento"),
                              QStringLiteral("TipoPagamento"), {QStringLiteral("Dinheiro"), QStringLiteral("Folha")},
                              ui::ComboStore::Index);
    mmObservacao = f.memo(QStringLiteral("Observações:"), QStringLiteral("dbmmObservacao"), QStringLiteral("Observacao"), 80);
    f.layout()->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(gbAdmissao);
    esquerda->addStretch(1);
    colunas->addLayout(esquerda, 1);

    // ---- position, level, advance, voucher ----
    auto* direita = new QVBoxLayout;
    auto [gbCargo, fc] = ui::grupoFormulario(this, QStringLiteral(" Cargo "), QStringLiteral("gbCargo"), dtsColaborador);
    // The choice is written to the person, not to the employment row, so it raises recordChanged
    // on dtsColaborador and leads to atualizaPlanos.
    cbTitulo = fc.lookup(QStringLiteral("Cargo:"), QStringLiteral("dblkTitulo"), QStringLiteral("TituloID"),
                         dmAdmissaoRescisao->cdsTitulo, QStringLiteral("TituloID"), QStringLiteral("Titulo"));
    chkPlanoCarreira = new QCheckBox(QStringLiteral("Incluir Plano de Carreira?"), this);
    chkPlanoCarreira->setObjectName(QStringLiteral("chkPlanoCarreira"));
    fc.linha(QString(), chkPlanoCarreira);
    // The list offers what the module has filtered cdsPlanoCarreira to, the levels of the person's
    // current position.
    cbPlanoCarreira = fc.lookup(QStringLiteral("Plano de Carreira:"), QStringLiteral("dblkPlanoCarreira"),
                                QStringLiteral("TituloPlanoCarreiraID"), dmAdmissaoRescisao->cdsPlanoCarreira,
                                QStringLiteral("TituloPlanoCarreiraID"), QStringLiteral("Titulo"));
    lblSalarioInicio = ui::rotulo(this, QString(), QStringLiteral("lblSalarioInicio"));
    lblSalarioFim = ui::rotulo(this, QString(), QStringLiteral("lblSalarioFim"));
    fc.linha(QString(), lblSalarioInicio);
    fc.linha(QString(), lblSalarioFim);
    lblNotaPlano = ui::rotulo(this, people::msg::kNotaPlano, QStringLiteral("lblNotaPlano"));
    lblNotaPlano->setWordWrap(true);
    lblNotaPlano->hide();
    fc.linha(QString(), lblNotaPlano);
    // Unticking only disables the list and leaves the level in the person's row. grava is given
    // the state of the tick and takes it into account.
    ui::aoAlternar(chkPlanoCarreira, [this](bool on) {
        // Ticked by the clerk: the list shows a level to keep or change.
        if (on && chkPlanoCarreira->isEnabled()) dmAdmissaoRescisao->escolhePrimeiroNivel();
        cbPlanoCarreira->setEnabled(on && chkPlanoCarreira->isEnabled());
        mostraFaixa();
    });
    direita->addWidget(gbCargo);

    auto* gbOutros = ui::grupo(this, QStringLiteral(" Benefícios "), QStringLiteral("gbOutros"));
    auto* fo = new QFormLayout(gbOutros);
    // The box is bound to nothing yet: abre binds it to the caller's person row, or hides it when
    // there is none.
    chkVale = new QCheckBox(QStringLiteral("Recebe Vale Adiantamento?"), gbOutros);
    chkVale->setObjectName(QStringLiteral("chkVale"));
    lblValorVale = ui::rotulo(gbOutros, QStringLiteral("R$ -"), QStringLiteral("lblValorVale"));
    fo->addRow(chkVale);
    fo->addRow(QStringLiteral("Valor Vale (40% do Salário):"), lblValorVale);
    chkValeTransporte = ui::campoCheck(gbOutros, QStringLiteral("Optou por Vale Transporte?"),
                                       QStringLiteral("dbchkTemValeTransporte"), dtsAdmissaoRescisao,
                                       QStringLiteral("TemValeTransporte"), true, false);
    chkDescontaVT = ui::campoCheck(gbOutros, QStringLiteral("Desconta em Folha"), QStringLiteral("dbchkDescontaVTFolha"),
                                   dtsAdmissaoRescisao, QStringLiteral("DescontaVTFolha"), true, false);
    fo->addRow(chkValeTransporte);
    fo->addRow(chkDescontaVT);
    // The box is an editor of the row: unticking it clears the payroll deduction.
    ui::aoMarcar(chkValeTransporte, access::Tag::Nenhuma, [this](bool on) {
        // A deduction makes no sense without the voucher, and its box is hidden once this one is
        // unticked, so a value left behind could no longer be seen. A row that is not in edit is
        // not touched.
        if (!on && cdsAdmissaoRescisao->isEditing())
            cdsAdmissaoRescisao->fieldByName(QStringLiteral("DescontaVTFolha")).setValue(false);
        mostraValeTransporte();
    });
    chkOutrosValores = new QCheckBox(QStringLiteral("Visualizar outros valores"), gbOutros);
    chkOutrosValores->setObjectName(QStringLiteral("chkOutrosValores"));
    fo->addRow(chkOutrosValores);
    pnlOutrosValores = new QWidget(gbOutros);
    pnlOutrosValores->setObjectName(QStringLiteral("pnlOutrosValores"));
    auto* fv = new QFormLayout(pnlOutrosValores);
    fv->setContentsMargins(0, 0, 0, 0);
    edtValorPorFora = ui::campoNumero(pnlOutrosValores, QStringLiteral("dbedtValorPorFora"), dtsAdmissaoRescisao,
                                      QStringLiteral("ValorPorFora"));
    fv->addRow(QStringLiteral("Valor por fora:"), edtValorPorFora);
    fo->addRow(pnlOutrosValores);
    // The panel follows the tick box, which is not stored; abre unticks it so the amount starts
    // out of sight.
    pnlOutrosValores->hide();
    connect(chkOutrosValores, &QCheckBox::toggled, pnlOutrosValores, &QWidget::setVisible);
    direita->addWidget(gbOutros);

    // ---- probation periods ----
    auto [gbExperiencia, ge] = ui::grupoGrade(this, QStringLiteral(" Tempo de Experiência: "), QStringLiteral("gbExperiencia"));
    grdExperiencia = new ui::DBGrid(gbExperiencia);
    grdExperiencia->setObjectName(QStringLiteral("grdExperiencia"));
    grdExperiencia->setDataSource(dtsExperiencia);
    // Cells can be edited one by one. The Delete key is off so that a period is removed only
    // through actExcluirExperiencia, which asks first, and title clicks do not sort, so the
    // periods keep their order by start date.
    grdExperiencia->setRowSelect(false);
    grdExperiencia->setDeleteKeyEnabled(false);
    grdExperiencia->setSortOnTitleClick(false);
    grdExperiencia->setColumns({{QStringLiteral("Periodo"), QStringLiteral("Período"), 60},
                                {QStringLiteral("DataInicio"), QStringLiteral("Início Experiência"), 130},
                                {QStringLiteral("DataTermino"), QStringLiteral("Término Experiência"), 130}});
    ge->addWidget(grdExperiencia, 0, 0, 1, 6);
    int col = 0;
    // The six buttons take columns 0 to 5 under the grid, which spans exactly six columns; one
    // more button needs a wider span.
    for (auto [a, nome] : {std::pair{actNovaExperiencia, "btnNovaExperiencia"}, std::pair{actSalvarExperiencia, "btnSalvarExperiencia"},
                           std::pair{actCancelarExperiencia, "btnCancelarExperiencia"},
                           std::pair{actExcluirExperiencia, "btnExcluirExperiencia"}, std::pair{act3030, "btn3030"},
                           std::pair{act4040, "btn4040"}})
        ge->addWidget(ui::botao(gbExperiencia, a, QString::fromLatin1(nome)), 1, col++);
    // Its "&Salvar" and "&Cancelar" answer from within the periods; from the record's fields, the record's.
    ui::comandosDeDetalhe(gbExperiencia, gbExperiencia);
    direita->addWidget(gbExperiencia, 1);
    colunas->addLayout(direita, 1);

    btnSalvar = ui::botao(this, actSalvar, QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, actCancelar, QStringLiteral("btnCancelar"));
    root->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    // No pointer is kept, since each filter belongs to its edit. They are created after the fields
    // so that they run before the fields' own handling.
    new DataInvalidaEsvazia(edtDataAdmissao);
    new DataInvalidaEsvazia(edtDataRescisao);
    // Leaving the termination date empty clears the termination cost.
    ui::aoTerminarEdicao(edtDataRescisao, [this] {
        // Outside edit the clerk has changed nothing, so merely passing through an empty
        // termination date does not alter the row. AtualizaCustoRescisao acts only with a
        // termination date, so the old cost has to be cleared here.
        if (!cdsAdmissaoRescisao->active() || !cdsAdmissaoRescisao->isEditing()) return;
        if (cdsAdmissaoRescisao->fieldByName(QStringLiteral("DataRescisao")).isNull())
            cdsAdmissaoRescisao->fieldByName(QStringLiteral("ValorDemissao")).setValue(0.0);
    });
    // The level note compares the salary as it is being typed, before it reaches the row and
    // raises recordChanged, so each keystroke refreshes it.
    connect(edtSalario, &QLineEdit::textEdited, this, [this] { mostraFaixa(); });
}

// ---- opening ------------------------------------------------------------------------------------------

void TfrmAdmissaoRescisao::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Qt sends a show event every time the window appears again, and loading twice would throw
    // away what was typed. The flag is set before abre, so a show event during the loading, or
    // after a failed one, does not start it again.
    if (aberto_) return;
    aberto_ = true;
    abre();
}

// Loads the data and then sets the screen from it, in an order that matters: locks and ticks come
// before the methods that read them, and the picture of the untouched data comes last. An error
// skips the remaining steps.
void TfrmAdmissaoRescisao::abre() {
    ui::executa([this] {
        dmAdmissaoRescisao->abre(ColaboradorID, AdmissaoRescisaoID);
        DtInicioFerias = dmAdmissaoRescisao->DtInicioFerias;
        // kSemInicioFerias stands for a row without a vacation-count start. The flag keeps how the
        // row was opened, and mostraPrimeiraFerias uses it for as long as the field stays empty.
        inicioFeriasVazio_ = DtInicioFerias == people::kSemInicioFerias;
        if (dmAdmissaoRescisao->TemReajuste) {
            aplicaTravaReajuste();
            ui::messages().show(kAtencao, people::msg::kReajustes, ui::Icon::Information);
        }
        // The advance box is the employee record's person row; without it, hidden.
        if (cdsPessoaRegistro && cdsPessoaRegistro->active() && cdsPessoaRegistro->findField(QStringLiteral("SalarioVale"))) {
            // The tick goes into the caller's person row, not into this window's cdsColaborador.
            // The binding can only be made here, once the dataset is known to be open and to have
            // the field.
            dtsPessoaRegistro_ = new DataSource(cdsPessoaRegistro, this);
            ui::bindCheckBox(chkVale, dtsPessoaRegistro_, QStringLiteral("SalarioVale"), true, false);
            ui::aoAlternar(chkVale, [this] { mostraVale(); });
        } else {
            chkVale->hide();
            lblValorVale->hide();
            // In a form layout the row's label is a widget of its own and stays on screen when
            // only the field is hidden.
            if (auto* f = qobject_cast<QFormLayout*>(lblValorVale->parentWidget()->layout()))
                if (QWidget* r = f->labelForField(lblValorVale)) r->hide();
        }
        // One vacation period with a departure date is enough to lock the admission date. The
        // focus then goes to the first date that makes sense: the admission for a new row, the
        // vacation-count start for an existing one, or the termination when the admission is
        // locked.
        const bool semSaida = dmAdmissaoRescisao->QtdFeriasComSaida == 0;
        edtDataAdmissao->setEnabled(semSaida);
        if (dmAdmissaoRescisao->novo()) edtDataAdmissao->setFocus();
        else if (semSaida) edtDataInicioFerias->setFocus();
        else edtDataRescisao->setFocus();
        lblNotaFerias->setText(people::notaInicioFerias(QDate::currentDate()));
        chkOutrosValores->setChecked(false);
        {
            // Ticked when the person has a level: the person's state, not a choice of the clerk's.
            const QSignalBlocker sinais(chkPlanoCarreira);
            // With the signals blocked the tick does not reach its handler, so no level is chosen
            // at opening. The level list is not enabled either, which is left to atualizaPlanos
            // below.
            chkPlanoCarreira->setChecked(!cdsColaborador->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).isNull());
        }
        atualizaPlanos();
        mostraTipo();
        mostraPrimeiraFerias();
        mostraVale();
        mostraValeTransporte();
        // This may write the cost into the row, so it runs before retrata; otherwise the window
        // would ask about unsaved changes the clerk never made.
        dmAdmissaoRescisao->AtualizaCustoRescisao();
        digitado_.retrata();
    }, ui::Ampulheta::Sim);
    // This stands outside executa, so the connection is closed after a failed opening too.
    talvane::fechaConexao(sessao_);
}

// Type and salary are locked in the fields themselves, so code that sets them is stopped as well
// as typing. Position and level belong to the person's dataset and are locked through their
// controls; atualizaPlanos tests TemReajuste so as not to enable the level controls again.
void TfrmAdmissaoRescisao::aplicaTravaReajuste() {
    for (const char* nome : {"Tipo", "Salario"}) cdsAdmissaoRescisao->fieldByName(QString::fromLatin1(nome)).readOnly = true;
    if (ui::FieldBinding* b = ui::bindingOf(edtSalario)) b->setReadOnly(true);
    cbTipo->setEnabled(false);
    cbTitulo->setEnabled(false);
    cbPlanoCarreira->setEnabled(false);
    chkPlanoCarreira->setEnabled(false);
}

void TfrmAdmissaoRescisao::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The datasets are closed only once the close is accepted, since a close that was turned down
    // leaves the window in use.
    if (event->isAccepted()) dmAdmissaoRescisao->fecha();
}

// ---- what the values decide on screen --------------------------------------------------------------------

void TfrmAdmissaoRescisao::mostraTipo() {
    // A record change can arrive while the dataset is closed, when there is no field to read; the
    // other mostra methods begin with the same test.
    if (!cdsAdmissaoRescisao->active()) return;
    const QString tipo = cdsAdmissaoRescisao->fieldByName(QStringLiteral("Tipo")).asString();
    // Any value other than "M" or "H", null included, empties the list, and the label then keeps
    // the monthly wording.
    cbTipo->setCurrentIndex(tipo == QStringLiteral("M") ? 0 : tipo == QStringLiteral("H") ? 1 : -1);
    lblSalario->setText(tipo == QStringLiteral("H") ? QStringLiteral("Valor Hora:") : QStringLiteral("Salário Bruto Mensal:"));
}

void TfrmAdmissaoRescisao::mostraPrimeiraFerias() {
    if (!cdsAdmissaoRescisao->active()) return;
    const Field& inicio = cdsAdmissaoRescisao->fieldByName(QStringLiteral("DataInicioFerias"));
    // The second argument is true only when the row was opened without a start and still has none;
    // once a date is filled in it is false.
    lblPrimeiraFerias->setText(people::textoPrimeiraFerias(inicio.asDate(), inicioFeriasVazio_ && inicio.isNull()));
}

void TfrmAdmissaoRescisao::mostraVale() {
    // isVisibleTo ignores whether the window itself is on screen yet, so it is false only when the
    // box was hidden, as abre does without a person row.
    if (!cdsAdmissaoRescisao->active() || !chkVale->isVisibleTo(this)) return;
    const double salario = cdsAdmissaoRescisao->fieldByName(QStringLiteral("Salario")).asFloat();
    if (!chkVale->isChecked()) lblValorVale->setText(QStringLiteral("R$ -"));
    else if (salario > 0) lblValorVale->setText(QStringLiteral("R$ ") + people::formataValor(salario * 0.4));
}

void TfrmAdmissaoRescisao::mostraValeTransporte() {
    if (!cdsAdmissaoRescisao->active()) return;
    chkDescontaVT->setVisible(cdsAdmissaoRescisao->fieldByName(QStringLiteral("TemValeTransporte")).asBoolean());
}

void TfrmAdmissaoRescisao::atualizaPlanos() {
    if (!cdsColaborador->active()) return;
    const bool temPlanos = dmAdmissaoRescisao->posicaoTemPlanos();
    const bool salarioLivre = !dmAdmissaoRescisao->TemReajuste;
    // The tick needs a position with levels and a row without salary adjustments; the list needs
    // the tick as well.
    chkPlanoCarreira->setEnabled(temPlanos && salarioLivre);
    cbPlanoCarreira->setEnabled(temPlanos && salarioLivre && chkPlanoCarreira->isChecked());
    // This runs the tick's handler with false, which disables the list and chooses no level.
    if (!temPlanos) chkPlanoCarreira->setChecked(false);
    mostraFaixa();
}

void TfrmAdmissaoRescisao::mostraFaixa() {
    double inicio = 0, fim = 0;
    // The range is shown only with a chosen level and while the salary may still change; the
    // level's title is not needed here.
    const bool temFaixa = dmAdmissaoRescisao->faixaPlano(&inicio, &fim, nullptr) && !dmAdmissaoRescisao->TemReajuste;
    lblSalarioInicio->setVisible(temFaixa);
    lblSalarioFim->setVisible(temFaixa);
    if (temFaixa) {
        lblSalarioInicio->setText(QStringLiteral("Salário Inicio: ") + people::formataValor(inicio));
        lblSalarioFim->setText(QStringLiteral("Salário Final: ") + people::formataValor(fim));
    }
    // This runs at every keystroke in the salary, where a message about a number not yet complete
    // would interrupt the typing, so a failure just leaves the note hidden. With a level that
    // starts at 3000, the note appears once 3000 is typed and the plan is ticked.
    bool nota = false;
    // Unread, no note.
    ui::executaSemAviso([&] {
        nota = chkPlanoCarreira->isChecked() && dmAdmissaoRescisao->salarioNoInicioDoPlano(edtSalario->text());
    });
    lblNotaPlano->setVisible(nota);
}

// Translates the field name of a refusal into the object name of its editor. Both dates of a
// period lead to the grid, and a field that is not in the table moves no focus, so a new refusal
// on another field needs an entry here.
void TfrmAdmissaoRescisao::focaCampo(const QString& campo) {
    static const QHash<QString, QString> editores{
        {QStringLiteral("DataAdmissao"), QStringLiteral("dbedtDataAdmissao")},
        {QStringLiteral("DataRescisao"), QStringLiteral("dbedtDataRescisao")},
        {QStringLiteral("DataInicioFerias"), QStringLiteral("dbedtDataInicioFerias")},
        {QStringLiteral("Tipo"), QStringLiteral("cbTipo")},
        {QStringLiteral("TituloPlanoCarreiraID"), QStringLiteral("dblkPlanoCarreira")},
        {QStringLiteral("DataInicio"), QStringLiteral("grdExperiencia")},
        {QStringLiteral("DataTermino"), QStringLiteral("grdExperiencia")}};
    // The fallback is "-", a name no widget here has, because findChild with a null name would
    // match any widget.
    if (QWidget* w = findChild<QWidget*>(editores.value(campo, QStringLiteral("-")))) {
        // The editor may be locked, as the admission date is after a vacation was taken, and then
        // the focus stays where it was.
        if (w->isEnabled()) w->setFocus();
    }
}

// ---- commands ---------------------------------------------------------------------------------------------

void TfrmAdmissaoRescisao::GeraPeriodosExperiencia(int n) {
    // Nothing is returned: a refusal is told through aoRecusar, and the new periods show in the
    // grid through its data source.
    ui::executa([this, n] { dmAdmissaoRescisao->GeraPeriodosExperiencia(n); });
}

void TfrmAdmissaoRescisao::AtualizaCustoRescisao() {
    ui::executa([this] { dmAdmissaoRescisao->AtualizaCustoRescisao(); });
}

void TfrmAdmissaoRescisao::actFolhaPagamentoExecute() {
    ui::executa([this] {
        // A row in edit is posted first, so the termination date tested below is the one the clerk
        // has just typed.
        GravaSeEditando(cdsAdmissaoRescisao);
        const Field& rescisao = cdsAdmissaoRescisao->fieldByName(QStringLiteral("DataRescisao"));
        if (rescisao.isNull()) {
            ui::messages().show(kAtencao, people::msg::kDataRescisaoCusto, ui::Icon::Information);
            edtDataRescisao->setFocus();
            return;
        }
        // With no termination payroll yet this is 0, and the payroll window creates the record for
        // the month of the termination date.
        const int folha = dmAdmissaoRescisao->folhaRescisaoID();
        if (!abreFolhaRescisao(this, sessao_, folha, ColaboradorID, rescisao.asDate())) return;
        // The payroll may have changed while its window was open, so the sum is taken again; if
        // the window did not open, the cost stays as it was.
        dmAdmissaoRescisao->AtualizaCustoRescisao();
    });
}

void TfrmAdmissaoRescisao::actSalvarExecute() {
    // The edit in progress reaches its field.
    btnSalvar->setFocus();
    // When the button cannot take the focus, the editor is made to lose it anyway.
    if (QWidget* w = QApplication::focusWidget(); w && w != btnSalvar) w->clearFocus();
    using R = TdmAdmissaoRescisao::Resultado;
    R resultado = R::Parado;
    const bool ok = ui::executa(
        [&] { resultado = dmAdmissaoRescisao->grava(chkPlanoCarreira->isChecked(), chkPlanoCarreira->isEnabled()); },
        ui::Ampulheta::Sim);
    // After an error the database is as it was and the window stays open with what was typed, so
    // the clerk can try again.
    if (!ok) return;
    switch (resultado) {
    case R::Parado:
        return;
    case R::Desistiu:
        // The clerk gave up and nothing was written, so the window closes as cancelled and the
        // caller does not take it for a save.
        reject();
        return;
    case R::Demitido:
        ui::messages().show(kAtencao, people::msg::kDemitido, ui::Icon::Information);
        break;
    case R::Gravado:
        break;
    }
    // A new row had 0 until now; the key given by the save is copied before accept, so the caller
    // can read it when the window returns.
    AdmissaoRescisaoID = dmAdmissaoRescisao->AdmissaoRescisaoID;
    // The vacation module shows the periods the save may have created.
    if (TdmFerias* ferias = sessao_.modulos.modulo<TdmFerias>()) ui::executaSemAviso([ferias] { ferias->refreshFerias(); });
    accept();
}

} // namespace talvane
