/*
 * Builds and runs a dialog that books one spending operation against a budget. The constructor
 * lays out the widgets and then fills them from the owner window's lists: start date and team from
 * the current budget row, categories from the allocations. Choosing a category drives
 * atualizaValores, which reads that category's balance again. Confirmar collects the checked
 * employees and the fields, has them verified and then inserted, and the dialog closes as accepted
 * only when it returns true.
 */
#include "payroll/budget/ufrmBudgetOperacao.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "payroll/budget/budget.h"
#include "payroll/budget/consultasBudget.h"
#include "payroll/budget/ufrmBudget.h"
#include "core/ui/mudanca.h"
#include "core/ui/textolimitado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {

// Uses the Brazilian format whatever the system locale is: 1234.5 gives "1.234,50".
QString formata(double v) {
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v, 'f', 2);
}

// Tries the Brazilian format first, then plain C notation. "R$ 1.234,56" is stripped to "1.234,56"
// and gives 1234.56; "12.50" has a misplaced group separator, so the second attempt gives 12.5.
// "1.500" already passes the first attempt and means 1500. Text that neither accepts gives 0.
double leValor(const QString& texto) {
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString t = texto.trimmed();
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    bool ok = false;
    double v = br.toDouble(t, &ok);
    if (!ok) v = t.toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

// The owner must not be null, and its budget list must stand on the row of BudgetID: the start
// date and team are read from that current row, while the balance and the insert use BudgetID_.
TfrmBudgetOperacao::TfrmBudgetOperacao(Sessao& sessao, TfrmBudget* owner, int BudgetID)
    : ui::TfrmBase(sessao, owner), budget_(owner), BudgetID_(BudgetID) {
    setObjectName(QStringLiteral("frmBudgetOperacao"));
    setWindowTitle(QStringLiteral("Operação de Budget"));
    resize(820, 520);

    auto* root = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    lblColaboradores = ui::rotulo(this, QString(), QStringLiteral("lblColaboradores"));
    esquerda->addWidget(lblColaboradores);
    chkColaboradores = new QListWidget(this);
    chkColaboradores->setObjectName(QStringLiteral("chkColaboradores"));
    esquerda->addWidget(chkColaboradores, 1);
    btnSelecionarTodos = ui::botao(this, QStringLiteral("&Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("&Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    esquerda->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}));
    root->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    auto* form = new QFormLayout;
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    ui::limitaTexto(edtTitulo, 200);
    form->addRow(QStringLiteral("Título:"), edtTitulo);
    cbxCategoria = new QComboBox(this);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    form->addRow(QStringLiteral("Categoria:"), cbxCategoria);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    form->addRow(QStringLiteral("Valor:"), edtValor);
    dtpData = new ui::SeletorData(this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data da Operação:"), dtpData);
    mmoObs = new QPlainTextEdit(this);
    mmoObs->setObjectName(QStringLiteral("mmoObs"));
    form->addRow(QStringLiteral("Observação:"), mmoObs);
    direita->addLayout(form);
    lblTotalOrcado = ui::rotulo(this, QString(), QStringLiteral("lblTotalOrcado"));
    lblTotalRestante = ui::rotulo(this, QString(), QStringLiteral("lblTotalRestante"));
    direita->addWidget(lblTotalOrcado);
    direita->addWidget(lblTotalRestante);
    direita->addStretch(1);
    btnConfirmar = ui::botao(this, QStringLiteral("C&onfirmar"), QStringLiteral("btnConfirmar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    direita->addLayout(ui::linhaBotoes({btnConfirmar, btnCancelar}));
    root->addLayout(direita, 1);

    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { marcaTodos(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { marcaTodos(false); });
    // Confirming writes the new operation.
    ui::aoClicar(btnConfirmar, access::Tag::Inclui, [this] {
        // On false the dialog stays open with everything typed so far, so the user can correct it
        // and confirm again.
        if (Confirmar()) accept();
    });
    ui::fechaAoClicar(btnCancelar, this);

    // The budget window's budget and its allocations.
    ClientDataSet* b = budget_->cdsB;
    // Kept for Confirmar, which passes it to the verification along with the operation.
    inicioBudget_ = b->fieldByName(QStringLiteral("DataInicio")).asDate();
    const int equipe = b->fieldByName(QStringLiteral("EquipeID")).asInteger();
    QString nomeEquipe;
    if (equipe > 0)
        nomeEquipe = budget_->cdsEquipe->lookup(QStringLiteral("EquipeID"), {equipe}, QStringLiteral("Nome")).toString();
    // The owner's list may not hold this team, so its name is then looked up through the session.
    if (equipe > 0 && nomeEquipe.isEmpty())
        nomeEquipe = payroll::nomeEquipe(sessao_, equipe);
    carregaColaboradores(equipe, nomeEquipe);

    ClientDataSet* bc = budget_->cdsBC;
    // Read before the loop below moves the cursor; 0 stands for no allocation.
    const int atual = bc->isEmpty() ? 0 : bc->fieldByName(QStringLiteral("CategoriaID")).asInteger();
    const quint64 marca = bc->bookmark();
    // The loop walks the same list the owner window shows, so its controls are held still
    // meanwhile. The bookmark is restored before they are enabled again, which leaves the owner on
    // the allocation the user had selected.
    bc->disableControls();
    for (bc->first(); !bc->eof(); bc->next()) {
        const int cat = bc->fieldByName(QStringLiteral("CategoriaID")).asInteger();
        if (cat > 0) cbxCategoria->addItem(bc->fieldByName(QStringLiteral("CategoriaNome")).asString(), cat);
    }
    bc->gotoBookmark(marca);
    bc->enableControls();
    // The first item added to an empty combo becomes current by itself, so the selection is always
    // set here. When the id is not found, findData gives -1 and the combo ends with no selection.
    cbxCategoria->setCurrentIndex(cbxCategoria->findData(atual));
    // Connected after the combo is filled and positioned, so the initial balance needs the
    // explicit call at the end of the constructor.
    ui::aoMudarIndice(cbxCategoria, [this](int) { atualizaValores(); });

    // The operation's date: the one chosen, today by default.
    dtpData->setDate(dataHoraServidor(sessao_).date());
    atualizaValores();
}

void TfrmBudgetOperacao::carregaColaboradores(int EquipeID, const QString& NomeEquipe) {
    // Team names are user data; plain text keeps any markup-like characters in them from being
    // rendered.
    lblColaboradores->setTextFormat(Qt::PlainText);
    if (EquipeID > 0) {
        lblColaboradores->setText(QStringLiteral("   Listagem de todos colaboradores da equipe \"%1\": ").arg(NomeEquipe));
    } else {
        lblColaboradores->setText(QStringLiteral("   Listagem de todos colaboradores admitidos   "));
    }
    // Each item carries the employee id in UserRole, which Confirmar reads back. All start
    // checked, so the user only unchecks the exceptions.
    for (const auto& [id, nome] : payroll::leColaboradoresOperacao(sessao_, EquipeID)) {
        auto* item = new QListWidgetItem(nome, chkColaboradores);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TfrmBudgetOperacao::marcaTodos(bool marcado) {
    for (int i = 0; i < chkColaboradores->count(); ++i)
        chkColaboradores->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TfrmBudgetOperacao::atualizaValores() {
    // With no selection currentData is an invalid QVariant, which converts to 0 and leads to the
    // prompt texts.
    const int cat = cbxCategoria->currentData().toInt();
    if (cat <= 0) {
        lblTotalOrcado->setText(QStringLiteral("Necessário selecionar categoria   "));
        lblTotalRestante->setText(QStringLiteral("Necessário selecionar categoria   "));
        return;
    }
    const payroll::SaldoCategoria saldo = payroll::saldoCategoriaBudget(sessao_, BudgetID_, cat);
    const double orcado = saldo.orcado, gasto = saldo.gasto;
    lblTotalOrcado->setText(QStringLiteral("Total Orçado para Categoria: R$ %1   ").arg(formata(orcado)));
    // Budgeted 5000 with 1250.5 spent shows "3.749,50"; overspending shows a negative amount.
    lblTotalRestante->setText(QStringLiteral("Total Orçamento Restante: R$ %1").arg(formata(orcado - gasto)));
}

bool TfrmBudgetOperacao::Confirmar() {
    const auto atencao = [](const QString& t) { ui::messages().show(QStringLiteral("Atenção"), t, ui::Icon::Information); };
    QList<int> colaboradores;
    for (int i = 0; i < chkColaboradores->count(); ++i)
        if (chkColaboradores->item(i)->checkState() == Qt::Checked)
            colaboradores << chkColaboradores->item(i)->data(Qt::UserRole).toInt();
    if (colaboradores.isEmpty()) {
        atencao(QStringLiteral("Necessário selecionar ao menos um colaborador."));
        chkColaboradores->setFocus();
        return false;
    }
    payroll::NovaOperacao op;
    op.BudgetID = BudgetID_;
    op.CategoriaID = cbxCategoria->currentData().toInt();
    op.Valor = leValor(edtValor->text());
    op.Data = dtpData->date();
    op.Titulo = edtTitulo->text();
    op.Obs = mmoObs->toPlainText();
    op.UsuarioID = sessao_.UsuarioID;
    // An empty result means the operation is accepted. Otherwise the refusal carries the text to
    // show and the field at fault, which gets the focus; a field not named below falls to the
    // date.
    if (const std::optional<data::Recusa> r = payroll::verificaOperacao(op, inicioBudget_)) {
        atencao(r->texto);
        if (r->campo == QLatin1String("Titulo")) edtTitulo->setFocus();
        else if (r->campo == QLatin1String("CategoriaID")) cbxCategoria->setFocus();
        else if (r->campo == QLatin1String("Valor")) edtValor->setFocus();
        else dtpData->setFocus();
        return false;
    }
    // The references captured by the lambda are locals, so it must run before this method returns.
    // gravada_ keeps the result of the insert, while the value returned here decides whether the
    // dialog closes.
    return ui::executa([&] { gravada_ = payroll::insereOperacao(sessao_, op, colaboradores); },
                       ui::Ampulheta::Sim);
}

} // namespace talvane
