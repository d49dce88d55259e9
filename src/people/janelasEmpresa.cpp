/*
 * Builds the controls of a company form, a bank account list with its actions, and a search line,
 * and hands them back in structs for the calling window to place and connect. Values travel
 * through bindings: editors, combos, memo and grid work on the data sources passed in, and no
 * dataset is kept here. criaAcoesBanco comes before montaGrupoBancos, which makes its buttons from
 * those actions. Saving an account runs through executaComando, which turns a failure into a
 * message and a false result.
 */
#include "janelasEmpresa.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "ufrmEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

namespace {

// The object name is set only on request; without it the group cannot be found by name with
// findChild.
QGroupBox* grupo(QWidget* pai, const QString& titulo, const QString& nome, bool nomeia) {
    auto* g = new QGroupBox(titulo, pai);
    if (nomeia) g->setObjectName(nome);
    return g;
}

// A row of the form: an editor named "edt" + the column, bound to it.
QLineEdit* linha(QFormLayout* f, const QString& rotulo, DataSource* fonte, const QString& campo,
                 const QString& mascara = QString()) {
    // The parent is taken from the layout, so the layout must already be installed on its group
    // when the first row is added.
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(QStringLiteral("edt") + campo);
    ui::bindLineEdit(e, fonte, campo, mascara);
    f->addRow(rotulo, e);
    return e;
}

} // namespace

// All editors share the one source empresa and so show the same record. The three groups become
// children of pai but are put in no layout; the caller places them.
CamposEmpresa montaCamposEmpresa(QWidget* pai, DataSource* empresa, const QString& rotuloRazaoSocial,
                                 const QString& rotuloNomeFantasia, bool nomeiaGrupos, ClientDataSet* estados,
                                 ClientDataSet* cidades) {
    CamposEmpresa c;
    c.gbDetalhes = grupo(pai, QStringLiteral("Detalhes"), QStringLiteral("gbDetalhes"), nomeiaGrupos);
    auto* fd = new QFormLayout(c.gbDetalhes);
    c.edtRazaoSocial = linha(fd, rotuloRazaoSocial, empresa, QStringLiteral("RazaoSocial"));
    c.edtNomeFantasia = linha(fd, rotuloNomeFantasia, empresa, QStringLiteral("NomeFantasia"));
    c.edtCNPJ = linha(fd, QStringLiteral("CNPJ:"), empresa, QStringLiteral("CNPJ"), QString::fromLatin1(kMascaraCNPJ));
    c.edtWebSite = linha(fd, QStringLiteral("WebSite:"), empresa, QStringLiteral("WebSite"));

    c.gbContato = grupo(pai, QStringLiteral(" Contato "), QStringLiteral("gbContato"), nomeiaGrupos);
    auto* fc = new QFormLayout(c.gbContato);
    c.edtTelefone = linha(fc, QStringLiteral("Telefone:"), empresa, QStringLiteral("Telefone"), QStringLiteral("(99) 99999-9999"));
    c.edtEmail = linha(fc, QStringLiteral("E-mail:"), empresa, QStringLiteral("Email"));
    c.edtContato = linha(fc, QStringLiteral("Responsável:"), empresa, QStringLiteral("Contato"));

    c.gbLogradouro = grupo(pai, QStringLiteral(" Logradouro "), QStringLiteral("gbLogradouro"), nomeiaGrupos);
    auto* fl = new QFormLayout(c.gbLogradouro);
    c.edtEndereco = linha(fl, QStringLiteral("Endereço:"), empresa, QStringLiteral("Endereco"));
    c.edtNumero = linha(fl, QStringLiteral("Número:"), empresa, QStringLiteral("Numero"));
    c.edtBairro = linha(fl, QStringLiteral("Bairro:"), empresa, QStringLiteral("Bairro"));
    c.edtCEP = linha(fl, QStringLiteral("CEP:"), empresa, QStringLiteral("CEP"), QStringLiteral("99999-999"));
    c.cbxEstado = new QComboBox(c.gbLogradouro);
    c.cbxEstado->setObjectName(QStringLiteral("cbxEstado"));
    c.cbxCidade = new QComboBox(c.gbLogradouro);
    c.cbxCidade->setObjectName(QStringLiteral("cbxCidade"));
    // estados and cidades only supply the choices, while the chosen key belongs to EstadoID or
    // CidadeID of the company record. Nothing here narrows the cities to the chosen state.
    ui::bindLookupCombo(c.cbxEstado, empresa, QStringLiteral("EstadoID"), estados, QStringLiteral("EstadoID"),
                        QStringLiteral("Estado"));
    ui::bindLookupCombo(c.cbxCidade, empresa, QStringLiteral("CidadeID"), cidades, QStringLiteral("CidadeID"),
                        QStringLiteral("Cidade"));
    fl->addRow(QStringLiteral("Estado:"), c.cbxEstado);
    fl->addRow(QStringLiteral("Cidade:"), c.cbxCidade);
    return c;
}

// The actions belong to dono and come back without handlers, so the caller connects them. Only the
// hints for cancelling and deleting vary between callers.
AcoesBanco criaAcoesBanco(QObject* dono, const QString& dicaCancelar, const QString& dicaExcluir) {
    AcoesBanco a;
    a.novo = ui::makeAction(dono, QStringLiteral("actNovoBanco"), QStringLiteral("+"),
                            QStringLiteral("Inserir Novo Banco"), 1);
    a.salvar = ui::makeAction(dono, QStringLiteral("actSalvarBanco"), QStringLiteral("Salvar"),
                              QStringLiteral("Salvar Banco Selecionado"), 2);
    a.cancelar = ui::makeAction(dono, QStringLiteral("actCancelarBanco"), QStringLiteral("Cancelar"), dicaCancelar, 3);
    a.excluir = ui::makeAction(dono, QStringLiteral("actExcluirBanco"), QStringLiteral("-"), dicaExcluir, 4);
    return a;
}

GrupoBancos montaGrupoBancos(QWidget* pai, const AcoesBanco& acoes, DataSource* contas, const OpcoesGrupoBancos& opcoes) {
    GrupoBancos g;
    g.grupo = new QGroupBox(QStringLiteral("Banco(s)"), pai);
    // This name is also listed in itensAcessoPeople as an item of frmEmpresa, so the two must
    // change together.
    g.grupo->setObjectName(QStringLiteral("gbBanco"));
    auto* vb = new QVBoxLayout(g.grupo);
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(acoes.novo, QStringLiteral("spdNovoBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.salvar, QStringLiteral("spdSalvarBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.cancelar, QStringLiteral("spdCancelarBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.excluir, QStringLiteral("spdExcluirBanco"), g.grupo));
    barra->addStretch(1);
    vb->addLayout(barra);
    g.grade = new ui::DBGrid(g.grupo);
    g.grade->setObjectName(QStringLiteral("dbgBanco"));
    g.grade->setRowSelect(false);
    g.grade->setDeleteKeyEnabled(false);   // Ctrl+Delete and Delete do nothing in the list
    g.grade->setDataSource(contas);
    g.grade->setColumns({{QStringLiteral("NomeBanco"), opcoes.tituloBanco, opcoes.larguraBanco},
                         {QStringLiteral("Agencia"), QStringLiteral("Agência"), 80},
                         {QStringLiteral("ContaCorrente"), QStringLiteral("Conta Corrente"), 110}});
    // Accounts are typed straight into the cells, which goes with row selection being off:
    // focaColunaGrade can then put the cursor in a single cell.
    g.grade->dataModel()->setEditable(true);
    vb->addWidget(g.grade, 1);
    if (!opcoes.rotuloObs.isEmpty()) vb->addWidget(new QLabel(opcoes.rotuloObs, g.grupo));
    g.obs = new QPlainTextEdit(g.grupo);
    g.obs->setObjectName(QStringLiteral("memoObsBanco"));
    g.obs->setFixedHeight(opcoes.alturaObs);
    // Bound to the same source as the grid, so the memo holds the note of the account that is
    // current there.
    ui::bindMemo(g.obs, contas, QStringLiteral("Observacao"));
    vb->addWidget(g.obs);
    return g;
}

// Moves the cursor to one column of the current record. The cell is chosen from a zero timer, once
// control is back in the event loop, so that events already queued for the grid can run first. The
// grid may be destroyed in between, which the timer's context object and the QPointer both cover.
void focaColunaGrade(ui::DBGrid* grade, const QString& campo) {
    if (!grade) return;
    grade->setFocus();
    QPointer<ui::DBGrid> g(grade);
    QTimer::singleShot(0, grade, [g, campo] {
        if (!g) return;
        ClientDataSet* ds = g->dataSet();
        const int col = g->columnOfField(campo);
        if (!ds || !ds->active() || ds->isEmpty() || col < 0) return;
        // Records count from 1 and model rows from 0, so record 3 is row 2. The test above has
        // already left out an empty list and a column the grid does not show.
        const QModelIndex celula = g->model()->index(ds->recNo() - 1, col);
        if (celula.isValid()) g->setCurrentIndex(celula);
        g->setFocus();
    });
}

QPushButton* botao(QWidget* pai, const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right, in the order given.
    linha->addStretch(1);
    for (QPushButton* b : botoes) linha->addWidget(b);
    return linha;
}

// The widgets belong to pai, but the returned layout has no parent until the caller adds it to
// another layout.
LinhaBusca montaLinhaBusca(QWidget* pai) {
    LinhaBusca b;
    b.linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Buscar por:"), pai);
    b.edtBuscar = new QLineEdit(pai);
    b.edtBuscar->setObjectName(QStringLiteral("edtBuscar"));
    b.edtBuscar->setToolTip(QStringLiteral("Busca por : Nome"));
    b.btnLimparFiltro = botao(pai, QStringLiteral("Limpar Filtro"), QStringLiteral("btnLimparFiltro"));
    b.linha->addWidget(rotulo);
    b.linha->addWidget(b.edtBuscar, 1);
    b.linha->addWidget(b.btnLimparFiltro);
    // Clearing a filled editor emits textChanged just as typing does, so a filter that listens to
    // that signal is lifted without extra code.
    QObject::connect(b.btnLimparFiltro, &QPushButton::clicked, b.edtBuscar, &QLineEdit::clear);
    return b;
}

void mostraRecusa(const Recusa& r) {
    ui::messages().show(r.titulo, r.texto, r.alerta ? ui::Icon::Warning : ui::Icon::Information);
}

// A false result can mean that the work itself returned false, that it was aborted, or that it
// threw. Only the last case shows a message here, so work that refuses by returning false has to
// tell the user itself.
bool executaComando(const std::function<bool()>& trabalho) {
    try {
        return trabalho();
    } catch (const Abort&) {
        // An abort ends the command silently. Keep this handler ahead of the general one, which
        // shows the error text.
        return false;
    } catch (const std::exception& e) {
        ui::showError(ui::errorText(e));
        return false;
    }
}

// Exceptions from gravaConta are reported here and do not reach the caller, so the result must be
// checked before going on as if the account were stored.
bool gravaContaBancaria(ClientDataSet& contas, const std::function<void()>& releitura) {
    return executaComando([&] { return gravaConta(contas, releitura); });
}

} // namespace talvane::people
