/*
 * Builds four dialogs in code: widgets, datasets and click handlers are all set up in the
 * constructors. The dialogs hold only choices and input, and pass the database work to functions
 * of profiles or to the TdmOcupacao they were given. Handlers run their work through ui::executa,
 * and the dialogs that save call accept() only after the work succeeded, so a failed or declined
 * action leaves the window open with its contents. The grids come from one helper that makes them
 * read-only.
 */
#include "ufrmOcupacaoDialogos.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/ocupacao.h"
#include "profiles/udmOcupacao.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {

void atencao(const QString& texto) { ui::messages().show(QStringLiteral("Atenção"), texto, ui::Icon::Information); }

// The data source and the grid are both children of pai and are freed with it. With an empty
// column list, the grid's own columns are left as they are.
ui::DBGrid* gradeLeitura(QWidget* pai, const QString& nome, ClientDataSet* ds, const QList<ui::GridColumn>& colunas) {
    auto* fonte = new DataSource(ds, pai);
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    if (!colunas.isEmpty()) g->setColumns(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// ---- TfrmSelecionarDepSetor ----------------------------------------------------------------------

std::function<void(QWidget*, Sessao&)> TfrmSelecionarDepSetor::abreCadastroEquipe;

TfrmSelecionarDepSetor::TfrmSelecionarDepSetor(Sessao& sessao, QWidget* owner, const QString& Cargo, int TituloID)
    : ui::TfrmBase(sessao, owner), tituloID_(TituloID) {
    setObjectName(QStringLiteral("frmSelecionarDepSetor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleção do departamento/setor"));
    resize(520, 460);

    cdsEquipe = new ClientDataSet(this, QStringLiteral("cdsEquipe"));
    // The order of these fields matters: carrega and confirma read the mark as column 0 and the
    // team id as column 1.
    cdsEquipe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsEquipe->addField(QStringLiteral("EquipeID"), FieldType::Integer);
    cdsEquipe->addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsEquipe->createDataSet();

    auto* l = new QVBoxLayout(this);
    lblCargo = ui::rotulo(this, Cargo, QStringLiteral("lblCargo"));
    QFont f = lblCargo->font();
    f.setBold(true);
    lblCargo->setFont(f);
    l->addWidget(lblCargo);
    l->addWidget(ui::rotulo(this, QStringLiteral("Selecione os departamentos:")));
    dbgEquipe = gradeLeitura(this, QStringLiteral("dbgEquipe"), cdsEquipe,
                             {{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                              {QStringLiteral("Nome"), QStringLiteral("Departamento / Setor")}});
    l->addWidget(dbgEquipe, 1);
    btnAdicionarEquipe = ui::botao(this, QStringLiteral("Adicionar equipe"), QStringLiteral("btnAdicionarEquipe"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnAdicionarEquipe}, {btnConfirmar, btnFechar}));
    // Evaluated once, so the callback must be set before the dialog is created for the button to
    // be usable.
    btnAdicionarEquipe->setEnabled(bool(abreCadastroEquipe));

    // The grid is read-only, so a click flips the mark through the dataset instead: edit, invert,
    // post. It acts on the dataset's current record, and an empty list is ignored.
    ui::aoClicarItem(dbgEquipe, 0, [this](const QModelIndex&) {
        ui::executa([this] {
            if (!cdsEquipe->active() || cdsEquipe->isEmpty()) return;
            cdsEquipe->edit();
            Field& m = cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado"));
            m.setValue(!m.asBoolean());
            cdsEquipe->post();
        });
    });
    // The list is read again after the register returns, because teams may have been added there.
    ui::aoClicar(btnAdicionarEquipe, 0, [this] {
        ui::executa([this] {
            if (!abreCadastroEquipe) return;
            abreCadastroEquipe(this, sessao_);
            carrega();
        });
    });
    // The number of links inserted is not looked at: with no team marked, the dialog still closes
    // if confirma raises no error.
    ui::aoClicar(btnConfirmar, 1, [this] {
        if (ui::executa([this] { confirma(); }, ui::Ampulheta::Sim)) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
    // Comes last because it fills the dataset that the grid already shows.
    ui::executa([this] { carrega(); });
}

TfrmSelecionarDepSetor::~TfrmSelecionarDepSetor() = default;

// Rebuilds the list from the database. If teams 4 and 7 were marked and the query now returns 4
// and 9, then 4 stays marked, 9 starts unmarked and the mark of 7 is dropped with its row.
void TfrmSelecionarDepSetor::carrega() {
    // Marks survive a reload (after teams were added).
    QSet<int> marcados;
    // The marks exist only in this dataset, so they must be collected before it is closed below.
    // On the first call it is empty and nothing is collected.
    for (int i = 0; i < cdsEquipe->recordCount(); ++i)
        if (cdsEquipe->valueAt(i, 0).toBool()) marcados.insert(cdsEquipe->valueAt(i, 1).toInt());
    // Queried before the old rows are discarded, so an error here leaves the current list and its
    // marks in place.
    const auto equipes = profiles::equipesSemCargo(sessao_, sessao_.EmpresaID, tituloID_);
    cdsEquipe->disableControls();
    cdsEquipe->close();
    cdsEquipe->createDataSet();
    for (const auto& [id, nome] : equipes) {
        cdsEquipe->append();
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcados.contains(id));
        cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(id);
        cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(nome);
        cdsEquipe->post();
    }
    // Appending leaves the cursor on the last team; the list should open at the top.
    cdsEquipe->first();
    cdsEquipe->enableControls();
}

// Collects the ids of the marked rows by index, without moving the current record. An empty
// selection is passed on as an empty list.
int TfrmSelecionarDepSetor::confirma() {
    QList<QVariant> equipes;
    for (int i = 0; i < cdsEquipe->recordCount(); ++i)
        if (cdsEquipe->valueAt(i, 0).toBool()) equipes << cdsEquipe->valueAt(i, 1);
    return profiles::vinculaEquipesCargo(sessao_, tituloID_, equipes);
}

// ---- TfrmReporte ---------------------------------------------------------------------------------

TfrmReporte::TfrmReporte(Sessao& sessao, QWidget* owner, int TituloID, int FamiliaID)
    : ui::TfrmBase(sessao, owner), tituloID_(TituloID) {
    setObjectName(QStringLiteral("frmReporte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cargo Reporte"));
    resize(520, 460);

    // Still closed at this point: the grid is bound to it now, and it is opened at the end of the
    // constructor once its parameters are set.
    cdsCargo = profiles::criaCargosParaReporte(sessao, this);

    auto* l = new QVBoxLayout(this);
    lblCargo = ui::rotulo(this, QString(), QStringLiteral("lblCargo"));
    l->addWidget(lblCargo);
    auto* fl = new QFormLayout;
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setToolTip(QStringLiteral("Busca por : Nome"));
    fl->addRow(QStringLiteral("Filtrar Cargo:"), edtFiltro);
    l->addLayout(fl);
    dbgCargo = gradeLeitura(this, QStringLiteral("dbgCargo"), cdsCargo, {{QStringLiteral("Titulo"), QStringLiteral("Cargo")}});
    l->addWidget(dbgCargo, 1);
    btnSelecionar = ui::botao(this, QStringLiteral("&Selecionar"), QStringLiteral("btnSelecionar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    l->addLayout(ui::linhaBotoes({btnSelecionar, btnCancelar}));

    // Filters on every change of the text, over the records already loaded.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& t) { ui::executa([&] { filtra(t); }); });
    ui::aoClicar(btnSelecionar, 1, [this] { seleciona(); });
    ui::aoDuploCliqueRegistro(dbgCargo, 1, [this] { seleciona(); });
    ui::fechaAoClicar(btnCancelar, this);

    // All three parameters must be set before open(), since the query depends on them. TituloID is
    // the current position, the one the list leaves out.
    ui::executa([&] {
        lblCargo->setText(QStringLiteral("Cargo: ") + profiles::tituloDoCargo(sessao, TituloID));
        cdsCargo->setParam(QStringLiteral("FamiliaID"), FamiliaID);
        cdsCargo->setParam(QStringLiteral("EmpresaID"), sessao.EmpresaID);
        cdsCargo->setParam(QStringLiteral("TituloID"), TituloID);
        cdsCargo->open();
    });
}

// The focus is set once the base class has handled the show, so the user can type a filter at
// once.
void TfrmReporte::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    edtFiltro->setFocus();
}

// Matches the text anywhere in the title, ignoring case: "ana" finds "Analista" and "Semana".
// Empty text turns the filter off rather than matching against nothing.
void TfrmReporte::filtra(const QString& texto) {
    if (texto.isEmpty()) {
        cdsCargo->setFiltered(false);
        return;
    }
    // The predicate is kept by the dataset and runs after this call has returned, so it captures
    // its own copy and not the reference.
    const QString t = texto;
    cdsCargo->setFilterPredicate([t](ClientDataSet& ds) {
        return ds.fieldByName(QStringLiteral("Titulo")).asString().contains(t, Qt::CaseInsensitive);
    });
    cdsCargo->setFiltered(true);
}

// Shared by the button and the double click on a record. The filter may have left no row, hence
// the check before the current record is read.
void TfrmReporte::seleciona() {
    // Set only after the insert and its message. The early returns also finish without an error,
    // so this flag is what tells a saved choice from a warning or a "No".
    bool feito = false;
    ui::executa([&] {
        if (!cdsCargo->active() || cdsCargo->isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar um cargo."));
            return;
        }
        if (!ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Tem certeza?"), ui::Icon::Question, false)) return;
        profiles::insereReporte(sessao_, tituloID_, cdsCargo->fieldByName(QStringLiteral("TituloID")).value());
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Reporte adicionado com sucesso."), ui::Icon::Information);
        feito = true;
    }, ui::Ampulheta::Sim);
    // Outside executa, so the dialog closes after the guarded work has ended.
    if (feito) accept();
}

// ---- TfrmRevisaoCargo ----------------------------------------------------------------------------

TfrmRevisaoCargo::TfrmRevisaoCargo(Sessao& sessao, QWidget* owner, profiles::TdmOcupacao& dados)
    : ui::TfrmBase(sessao, owner), dados_(dados) {
    setObjectName(QStringLiteral("frmRevisaoCargo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Atualização da revisão do cargo."));

    // Taken from the current record of cdsTitulo at the moment the dialog is built; the caller
    // must already be on the position to revise.
    const QString anterior = dados.cdsTitulo->fieldByName(QStringLiteral("Revisao")).asString();
    auto* l = new QVBoxLayout(this);
    auto* fl = new QFormLayout;
    lblRevisaoAnterior = ui::rotulo(this, anterior.isEmpty() ? QStringLiteral("Nenhuma") : anterior,
                                    QStringLiteral("lblRevisaoAnterior"));
    fl->addRow(QStringLiteral("Revisão Anterior:"), lblRevisaoAnterior);
    // A first revision is suggested as "01". When one exists the box starts empty, so the user has
    // to type the new value and cannot confirm the old one by accident.
    edtNovaRevisao = new QLineEdit(anterior.isEmpty() ? QStringLiteral("01") : QString(), this);
    edtNovaRevisao->setObjectName(QStringLiteral("edtNovaRevisao"));
    edtNovaRevisao->setMaxLength(10);
    fl->addRow(QStringLiteral("Nova Revisão:"), edtNovaRevisao);
    edtData = new ui::SeletorDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    // Proposes the server's time, not the workstation's; the user can still change it.
    ui::executa([&] { edtData->setDateTime(dataHoraServidor(sessao)); });
    fl->addRow(QStringLiteral("Data da aplicação:"), edtData);
    l->addLayout(fl);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    edtNovaRevisao->setFocus();

    // The lambda returns the outcome of aplicaRevisao, so a refusal without an exception can also
    // keep the dialog open with the typed values. Blanks around the revision are removed first.
    ui::aoClicar(btnConfirmar, 2, [this] {
        if (ui::executa([this] { return dados_.aplicaRevisao(edtNovaRevisao->text().trimmed(), edtData->dateTime()); },
                        ui::Ampulheta::Sim))
            accept();
    });
    ui::fechaAoClicar(btnFechar, this);
}

// ---- TFrmExibeRelacao ----------------------------------------------------------------------------

TFrmExibeRelacao::TFrmExibeRelacao(Sessao& sessao, QWidget* owner, const QString& rotulo, const QString& sql,
                                   const QVariantMap& params)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("FrmExibeRelacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relações com o cadastro"));
    resize(660, 420);

    // Must come before the grid, whose columns are built from the fields of this result. It is not
    // wrapped in executa, so an error raised here leaves the constructor and reaches the caller.
    cdsRelacao = profiles::abreRelacao(sessao, this, sql, params);

    auto* l = new QVBoxLayout(this);
    lblRelacao = ui::rotulo(this, rotulo, QStringLiteral("lblRelacao"));
    lblRelacao->setWordWrap(true);
    l->addWidget(lblRelacao);
    QList<ui::GridColumn> colunas;
    // A single field gets 600 pixels, nearly the whole 660-pixel window. With four fields of 200
    // the grid is 800 wide and scrolls.
    const int largura = cdsRelacao->fieldCount() == 1 ? 600 : 200;
    for (int i = 0; i < cdsRelacao->fieldCount(); ++i)
        colunas.append({cdsRelacao->field(i)->fieldName(), QString(), largura});
    dbgRelacao = gradeLeitura(this, QStringLiteral("dbgRelacao"), cdsRelacao, colunas);
    // Undoes the setting made by gradeLeitura, which would stretch the last column past the width
    // chosen above.
    dbgRelacao->horizontalHeader()->setStretchLastSection(false);
    l->addWidget(dbgRelacao, 1);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnFechar}));
    ui::fechaAoClicar(btnFechar, this);
}

} // namespace talvane
