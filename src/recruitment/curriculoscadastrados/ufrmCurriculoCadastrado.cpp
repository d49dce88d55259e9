/*
 * Shows the company's CVs in a grid and runs the commands on the selected one: import it as a
 * candidate, view it, set its marks, ask for an update. Order and filter are set on the rows cdsCV
 * already holds; aplicaOrdem and aplicaFiltros do this and then call atualizaAcoes, which fits the
 * commands and the notes to the current row. Importing, marking and requesting go on to
 * atualizaLista, which reads the data again, reapplies order and filters and looks for the same
 * CV. The web connection is closed between uses, so that the next read starts on a fresh one.
 */
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastrado.h"
#include "core/data/textoportugues.h"
#include "recruitment/dadosSessao.h"

#include "recruitment/curriculoscadastrados/curriculocadastrado.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastradoValidar.h"
#include "recruitment/curriculoscadastrados/udmCurriculoCadastrado.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <stdexcept>

namespace talvane::recruitment {

using data::ClientDataSet;
using data::FieldType;

namespace {

// The favourite column: a gold star for a favourite CV, a grey outline for the others.
// The favourite mark: a star, gold when the CV is a favourite, outlined grey
// when not, drawn over the cell.
void desenhaFavorito(QPainter* p, const QRect& celula, bool favorito) {
    const QRectF r = celula;
    // The smaller side sets the size, so the star fits the cell: in a cell 60 wide and 20 high the
    // radius is 20 * 0.38 = 7.6 and the inner points lie at 3.42.
    const double raio = std::min(r.width(), r.height()) * 0.38;
    const QPointF c = r.center();
    QPainterPath estrela;
    // Ten points 36 degrees apart, the even ones being tips and the odd ones notches. Starting at
    // -90 degrees puts the first tip at the top, because y grows downwards on the screen.
    for (int i = 0; i < 10; ++i) {
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        const double ri = (i % 2) ? raio * 0.45 : raio;
        const QPointF pt(c.x() + std::cos(a) * ri, c.y() + std::sin(a) * ri);
        i ? estrela.lineTo(pt) : estrela.moveTo(pt);
    }
    estrela.closeSubpath();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(favorito ? QColor(190, 140, 0) : QColor(150, 150, 150), 1.2));
    p->setBrush(favorito ? QBrush(QColor(250, 200, 30)) : QBrush(Qt::NoBrush));
    p->drawPath(estrela);
}

} // namespace

TfrmCurriculoCadastrado::TfrmCurriculoCadastrado(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmCurriculoCadastrado"));
    setWindowTitle(s("Curriculum Vitae"));
    resize(1200, 720);
    // The size set above is the one the window takes when the user restores it from maximized.
    setWindowState(windowState() | Qt::WindowMaximized);

    // ---- data ----
    dm_ = new TdmCurriculoCadastrado(sessao_, this);
    // Borrowed pointers: the module owns the datasets and is itself a child of the window, so
    // nothing here may delete them.
    cdsCV = dm_->cdsCV;
    cdsOP = dm_->cdsOP;
    cdsTP = dm_->cdsTP;
    cdsCP = dm_->cdsCP;
    cdsTR = dm_->cdsTR;
    cdsFA = dm_->cdsFA;
    cdsCol = dm_->cdsCol;
    cdsCPF = dm_->cdsCPF;
    dsCV = new data::DataSource(cdsCV, this);
    dsCV->setObjectName(s("dsCV"));

    // ---- commands ----
    actImportar = ui::makeAction(this, s("actImportar"), s("&Importar para Candidatos"),
                                 s("Importar o curriculum vitae selecionado para a lista de candidatos"),
                                 access::Tag::ExcluiImportaExporta);
    actCurriculum = ui::makeAction(this, s("actCurriculum"), s("&Visualizar Curriculum Vitae"),
                                   s("Visualizar o curriculum vitae selecionado"), access::Tag::Nenhuma);
    actValidadoFav = ui::makeAction(this, s("actValidadoFav"), s("&Configuração de Validação"),
                                    s("Validar, marcar como favorito e anotar o curriculum vitae selecionado"),
                                    access::Tag::Salva);
    actAtualizarCurriculumVitae = ui::makeAction(
        this, s("actAtualizarCurriculumVitae"), s("&Solicitar Atualização do CV "),
        s("Solicitar por e-mail que o curriculum vitae selecionado seja atualizado"), access::Tag::Outra);

    // ---- filters and order ----
    const auto grupoOpcoes = [this](const QString& titulo, const QString& nomeGrupo, const QString& nomeOpcoes,
                                    const QStringList& itens, QButtonGroup** opcoes) {
        QGroupBox* gb = ui::grupo(this, titulo, nomeGrupo);
        auto* l = new QVBoxLayout(gb);
        *opcoes = new QButtonGroup(gb);
        (*opcoes)->setObjectName(nomeOpcoes);
        // The position in the list becomes the button id, and the filter and order code tests
        // those ids. In the filters 0 is no filter, 1 the marked CVs and 2 the unmarked ones, so
        // reordering the texts changes what a choice does.
        for (int i = 0; i < itens.size(); ++i) ui::opcao(*opcoes, l, itens[i], nomeOpcoes + QString::number(i), i);
        (*opcoes)->button(0)->setChecked(true);
        l->addStretch(1);
        return gb;
    };
    gbFavorito = grupoOpcoes(s("Filtro Favorito:"), s("gbFavorito"), s("rdgFavorito"),
                             {s("Ambos"), s("Favoritos"), s("Não Favoritos")}, &rdgFavorito);
    gbValidado = grupoOpcoes(s("Filtro Validado:"), s("gbValidado"), s("rdgValidado"),
                             {s("Ambos"), s("Validados"), s("Não Validados")}, &rdgValidado);
    // Option 0 is checked at the start in both order groups, so the list opens by registration
    // date, descending: the newest CVs come first.
    gbCampo = grupoOpcoes(s("Ordernar Campo:"), s("gbCampo"), s("rdgCampo"), {s("Data Cadastro"), s("Nome")}, &rdgCampo);
    gbTipo = grupoOpcoes(s("Tipo de Ordenação:"), s("gbTipo"), s("rdgTipo"),
                         {s("Decrescente (Z -> A)"), s("Crescente (A -> Z)")}, &rdgTipo);

    QGroupBox* gbLegenda = ui::grupo(this, s("Legenda de Abreviações:"), s("gbLegenda"));
    auto* ll = new QVBoxLayout(gbLegenda);
    for (const char* t : {"FA - Formação Acadêmica", "TR - Treinamentos Realizado", "OP - Objetivo Profissional",
                          "TP - Trajetoria Profissional", "CP - Conhecimento Profissional"})
        ll->addWidget(ui::rotulo(gbLegenda, s(t)));

    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(s("edtFiltro"));
    edtFiltro->setPlaceholderText(s("Nome do candidato"));
    spdLimpar = new QToolButton(this);
    spdLimpar->setObjectName(s("spdLimpar"));
    spdLimpar->setText(s("Limpar Filtro"));
    spdLimpar->setToolTip(s("Limpar Filtro"));
    spdLimpar->setIcon(QIcon::fromTheme(s("edit-clear")));
    spdLimpar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // ---- the grid ----
    dbgCV = new ui::DBGrid(this);
    dbgCV->setObjectName(s("dbgCV"));
    dbgCV->setDataSource(dsCV);
    dbgCV->setReadOnly(true);
    dbgCV->setRowSelect(true);
    dbgCV->setSortOnTitleClick(false);   // the order is chosen in "Ordernar Campo:"
    dbgCV->setColumns({
        ui::GridColumn{s("favorito"), s("Favorito"), 60},
        ui::GridColumn{s("calcValidado"), s("Validado"), 62},
        ui::GridColumn{s("calcOP"), s("OP"), 36},
        ui::GridColumn{s("calcTP"), s("TP"), 36},
        ui::GridColumn{s("calcCP"), s("CP"), 36},
        ui::GridColumn{s("calcTR"), s("TR"), 36},
        ui::GridColumn{s("calcFA"), s("FA"), 36},
        ui::GridColumn{s("calcUsado"), s("Já Foi Importado?"), 110},
        ui::GridColumn{s("qtdEnvioEmail"), s("Qtd. E-mail Enviado para Atualizar CV"), 260},
        ui::GridColumn{s("ultimoEnvio"), s("Dt. Ultimo Envio"), 120},
        ui::GridColumn{s("nome"), s("Nome"), 140},
        ui::GridColumn{s("sobreNome"), s("Sobrenome"), 140},
        ui::GridColumn{s("email"), s("E-mail"), 180},
        ui::GridColumn{s("Estado"), s("Estado"), 110},
        ui::GridColumn{s("Cidade"), s("Cidade"), 120},
        ui::GridColumn{s("celular"), s("Celular"), 100},
        ui::GridColumn{s("telefone"), s("Telefone"), 100},
        ui::GridColumn{s("sexo"), s("Sexo"), 80},
        ui::GridColumn{s("indicadoPor"), s("Indicação"), 110},
        ui::GridColumn{s("dataCadastro"), s("Data Cadastro"), 130},
    });
    // The test is by column position, so favorito must stay the first entry given to setColumns;
    // otherwise the star would be drawn over another field.
    dbgCV->setCellStyle([](const QModelIndex& i) {
        ui::CellStyle e;
        if (i.column() != 0) return e;
        const bool favorito = TdmCurriculoCadastrado::marcado(i.data(ui::DataSetTableModel::FieldValueRole));
        e.hideText = true;
        // The flag is captured by value because the drawing happens after this function has
        // returned and must not depend on the index.
        e.draw = [favorito](QPainter* p, const QRect& r) { desenhaFavorito(p, r, favorito); };
        return e;
    });

    lblObs = ui::rotulo(this, s("   Observação do Curriculum Vitae de:"), s("lblObs"));
    mmoObs = new QPlainTextEdit(this);
    mmoObs->setObjectName(s("mmoObs"));
    mmoObs->setReadOnly(true);
    mmoObs->setMaximumHeight(90);

    spdFechar = ui::botao(this, s("&Fechar"), s("spdFechar"));

    // ---- layout ----
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    for (QGroupBox* gb : {gbFavorito, gbValidado, gbCampo, gbTipo, gbLegenda}) topo->addWidget(gb);
    topo->addStretch(1);
    raiz->addLayout(topo);
    auto* busca = new QHBoxLayout;
    busca->addWidget(ui::rotulo(this, s("Buscar por Nome:"), s("lblFiltro")));
    busca->addWidget(edtFiltro, 1);
    busca->addWidget(spdLimpar);
    raiz->addLayout(busca);
    raiz->addWidget(dbgCV, 1);
    raiz->addWidget(lblObs);
    raiz->addWidget(mmoObs);
    raiz->addLayout(ui::linhaBotoes({ui::botao(this, actImportar, s("btnImportar")),
                                     ui::botao(this, actCurriculum, s("btnCurriculum")),
                                     ui::botao(this, actValidadoFav, s("btnValidadoFav")),
                                     ui::botao(this, actAtualizarCurriculumVitae, s("btnAtualizarCurriculumVitae"))},
                                    {spdFechar}));

    // ---- events ----
    for (QButtonGroup* g : {rdgFavorito, rdgValidado})
        ui::aoAlternarGrupo(g, [this](int, bool ligado) {
            // Choosing an option switches the old one off and the new one on; reacting to the
            // second event alone filters once per choice.
            if (ligado) aplicaFiltros();
        });
    for (QButtonGroup* g : {rdgCampo, rdgTipo})
        ui::aoAlternarGrupo(g, [this](int, bool ligado) {
            if (ligado) aplicaOrdem();
        });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { aplicaFiltros(); });
    ui::aoClicar(spdLimpar, access::Tag::Nenhuma, [this] {
        // Clearing the text emits textChanged, which filters again, so no direct call is needed;
        // if the box was already empty, nothing has to change.
        edtFiltro->clear();
        edtFiltro->setFocus();
    });
    // Moving to another row, a reset and a change in the dataset can each alter what the current
    // row allows, so all three lead to the same refresh.
    connect(dsCV, &data::DataSource::scrolled, this, [this] { atualizaAcoes(); });
    connect(dsCV, &data::DataSource::dataReset, this, [this] { atualizaAcoes(); });
    connect(dsCV, &data::DataSource::dataSetChanged, this, [this] { atualizaAcoes(); });
    ui::aoAcionar(actImportar, [this] { actImportarExecute(); });
    ui::aoAcionar(actCurriculum, [this] { actCurriculumExecute(); });
    ui::aoAcionar(actValidadoFav, [this] { actValidadoFavExecute(); });
    ui::aoAcionar(actAtualizarCurriculumVitae, [this] { actAtualizarCurriculumVitaeExecute(); });
    ui::fechaAoClicar(spdFechar, this);

    // Must come last: opening leads to aplicaOrdem, aplicaFiltros and atualizaAcoes, which use the
    // option groups, the search box, the actions and the notes built above.
    abreDados();
}

TfrmCurriculoCadastrado::~TfrmCurriculoCadastrado() {
    // The datasets go with the window's children: nothing may answer their last signals.
    disconnect(dsCV, nullptr, this, nullptr);
}

// ---- data ----------------------------------------------------------------------------------

void TfrmCurriculoCadastrado::abreDados() {
    // abreTudo opens cdsCV after everything else, so a failure in an earlier read leaves it
    // closed, and the order and filter steps then return at their first test.
    ui::executa(
        [this] {
            dm_->abreTudo();
        },
        ui::Ampulheta::Sim);
    aplicaOrdem();
    aplicaFiltros();
}

// The search for the CV comes after order and filters because aplicaOrdem moves to the first row.
// A CV that is gone or no longer passes the filters is not found, so a caller that needs that very
// row must compare idAtual afterwards. With 0 no search is made.
void TfrmCurriculoCadastrado::atualizaLista(int idUsuario) {
    dm_->atualiza();
    aplicaOrdem();
    aplicaFiltros();
    if (idUsuario > 0) cdsCV->locate(s("idUsuario"), idUsuario);
    atualizaAcoes();
}

// ---- filters and order -----------------------------------------------------------------------

void TfrmCurriculoCadastrado::setFiltroFavorito(FiltroFavorito f) { rdgFavorito->button(int(f))->setChecked(true); }
// The value must be one of the button ids 0 to 2, since button returns null for an unknown id.
// Checking the button triggers the filtering; if it is already checked, nothing happens.
void TfrmCurriculoCadastrado::setFiltroValidado(FiltroValidado f) { rdgValidado->button(int(f))->setChecked(true); }

void TfrmCurriculoCadastrado::aplicaFiltros() {
    if (!cdsCV->active()) return;
    // checkedId is -1 when nothing is checked, which passa treats like 0: the mark is not looked
    // at. With choice 2 and a null mark, both sides of its comparison are false, so the row
    // passes; with choice 1 the same row is left out.
    const int favorito = rdgFavorito->checkedId();
    const int validado = rdgValidado->checkedId();
    const QString texto = edtFiltro->text().trimmed();
    // An empty mark is no mark: "Não Favoritos" and "Não Validados" list it.
    const auto passa = [](int escolha, const QVariant& v) { return escolha <= 0 || (escolha == 1) == TdmCurriculoCadastrado::marcado(v); };
    ui::executa([&] {
        // The choices and the text are captured by value, because the dataset keeps the predicate
        // after this method returns. It therefore holds the old choices until this method runs
        // again.
        cdsCV->setFilterPredicate([=](ClientDataSet& ds) {
            // The typed text is compared with the nome field, and an empty or blank text lets
            // every name through.
            return passa(favorito, ds.fieldValue(s("favorito"))) && passa(validado, ds.fieldValue(s("validado"))) &&
                   (texto.isEmpty() || data::contemTexto(ds.fieldByName(s("nome")).asString(), texto));
        });
        cdsCV->setFiltered(true);
    });
    atualizaAcoes();
}

void TfrmCurriculoCadastrado::aplicaOrdem() {
    if (!cdsCV->active()) return;
    const bool porNome = rdgCampo->checkedId() == 1;
    const bool crescente = rdgTipo->checkedId() == 1;
    // One index per combination, four in all: the starting choice gives ordDataCadastroDesc, name
    // ascending gives ordNomeAsc. The name is also what findIndex looks for, so an index is
    // defined on first use and reused later.
    const QString nome = s("ord%1%2").arg(porNome ? s("Nome") : s("DataCadastro"), crescente ? s("Asc") : s("Desc"));
    ui::executa([&] {
        if (!cdsCV->findIndex(nome)) {
            data::IndexDefinition def;
            def.name = nome;
            // idUsuario comes last to settle ties, so that CVs with the same name or date keep a
            // fixed order.
            def.fields = porNome ? QStringList{s("nome"), s("sobreNome"), s("idUsuario")}
                                 : QStringList{s("dataCadastro"), s("idUsuario")};
            def.caseInsensitive = true;
            def.descending = !crescente;
            cdsCV->addIndex(def);
        }
        cdsCV->setIndexName(nome);
        // A new order starts at the top; a caller that wants to stay on a CV has to locate it
        // again.
        cdsCV->first();
    });
    atualizaAcoes();
}

// 0 stands for no current CV, whether the dataset is closed or has no rows to show; the commands
// test for a value above 0.
int TfrmCurriculoCadastrado::idAtual() const {
    if (!cdsCV->active() || cdsCV->isEmpty()) return 0;
    return cdsCV->fieldByName(s("idUsuario")).asInteger();
}

void TfrmCurriculoCadastrado::atualizaAcoes() {
    // temLinha stands first in each condition below, so the fields are not read when there is no
    // current row.
    const bool temLinha = idAtual() > 0;
    const auto campo = [this](const char* nome) { return cdsCV->fieldByName(s(nome)).asBoolean(); };
    actImportar->setEnabled(temLinha && !campo("calcUsado"));
    actCurriculum->setEnabled(temLinha);
    actValidadoFav->setEnabled(temLinha);
    // A request makes sense while one of these three sections is missing: with FA and CP filled in
    // but not OP the command is enabled, with all three it is not. TP and TR have no influence.
    actAtualizarCurriculumVitae->setEnabled(temLinha && !(campo("calcFA") && campo("calcCP") && campo("calcOP")));
    const QString nome = temLinha ? cdsCV->fieldByName(s("nome")).asString() : QString();
    // The name is text typed on the web; as plain text the label shows any tags in it literally
    // instead of interpreting them.
    lblObs->setTextFormat(Qt::PlainText);
    lblObs->setText(s("   Observação do Curriculum Vitae de \"%1\":").arg(nome));
    mmoObs->setPlainText(temLinha ? cdsCV->fieldByName(s("obs")).asString() : QString());
}

void TfrmCurriculoCadastrado::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and mostrada_ stops later shows, so the rest runs once. The constructor has already read the
    // data; here the connection is released and order and filters are set again.
    if (event->spontaneous() || mostrada_) return;
    mostrada_ = true;
    dm_->fechaWeb();
    aplicaOrdem();
    aplicaFiltros();
    edtFiltro->setFocus();
}

// ---- commands --------------------------------------------------------------------------------

void TfrmCurriculoCadastrado::actImportarExecute() {
    // The state of the action is tested again because this method can also be reached by a direct
    // call.
    if (!actImportar->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    // Values are copied from the current row up front, so the steps below do not depend on where
    // cdsCV stands.
    const QString cpf = cdsCV->fieldByName(s("cpf")).asString();
    const QVariantMap campos = {
        {s("Nome"), cdsCV->fieldByName(s("nome")).asString() + s(" ") + cdsCV->fieldByName(s("sobreNome")).asString()},
        {s("idUsuario"), id},
        {s("Email"), cdsCV->fieldValue(s("email"))},
        {s("Telefone"), cdsCV->fieldValue(s("telefone"))},
        {s("Celular"), cdsCV->fieldValue(s("celular"))},
        {s("Sexo"), cdsCV->fieldValue(s("sexo"))},
    };
    // Becomes true once the user has agreed. After a CPF already in use or a refusal it stays
    // false, and the list is not read again.
    bool perguntou = false;
    ui::executa([&] {
        dm_->fechaWeb();
        // The company's CPFs as they are now: a person saved since the window
        // opened counts too.
        dm_->abreCpfs();
        if (dm_->cpfVinculado(cpf)) {
            atencao(s("Impossível importar candidato, pois o cpf do candidato já está vínculado há um colaborador."));
            return;
        }
        if (!ui::confirm(s("Tem certeza que deseja importar o usuário selecionado para a lista de candidatos?"))) return;
        perguntou = true;
        // The QPointer turns null if the window is deleted elsewhere, for instance on closing, and
        // the delete in the guard then does nothing.
        QPointer<TfrmColaboradoresProcessoSelecao> janela = new TfrmColaboradoresProcessoSelecao(sessao_, this);
        // Released also when the import fails.
        const auto libera = qScopeGuard([&janela] { delete janela.data(); });
        // This has to come before the lookup: pessoaImportada finds the new person by the
        // idUsuario passed in campos. If no person was stored it returns 0 and no CPF is written.
        janela->incluiPessoa(campos);
        if (const int pessoa = pessoaImportada(sessao_, sessao_.EmpresaID, id); pessoa > 0)
            gravaCpfImportado(sessao_, pessoa, cpf);
        ui::execModal(janela);
    });
    // Whatever the candidates window stored shows in the list.
    if (perguntou) ui::executa([&] { atualizaLista(id); });
    dm_->fechaWeb();
}

void TfrmCurriculoCadastrado::actCurriculumExecute() {
    if (idAtual() <= 0) return;
    auto* impressao = new TfrmCandidatos(sessao_, this);
    impressao->ImprimeCurriculoWeb(idAtual());
    // The form serves this single call and is released as soon as it returns.
    delete impressao;
}

void TfrmCurriculoCadastrado::actValidadoFavExecute() {
    if (!actValidadoFav->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    dm_->fechaWeb();
    QPointer<TfrmCurriculoCadastradoValidar> dlg = new TfrmCurriculoCadastradoValidar(sessao_, this, id);
    // When carregado is false the dialog is not shown, but it is still deleted and the list is
    // still read again.
    if (dlg->carregado()) ui::execModal(dlg);
    delete dlg.data();
    // Runs however the dialog ended. Under the favourites filter, a CV that has just lost its mark
    // drops out of the list and another row becomes current.
    ui::executa([&] { atualizaLista(id); });
}

void TfrmCurriculoCadastrado::actAtualizarCurriculumVitaeExecute() {
    if (!actAtualizarCurriculumVitae->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    // Shared by two cases: a request found pending before the question, and one that another user
    // made while the question was open.
    const QString pendente = s("O e-mail ainda não foi enviado para o candidato selecionado.\r\rPor favor aguarde o "
                               "envio para reenviar outra solicitação de atualização.");
    ui::executa(
        [&] {
            dm_->fechaWeb();
            // Reads the CVs again so that Enviar is the present value and not the one from when
            // the list was opened.
            atualizaLista(id);
            if (idAtual() != id) return;   // the CV is no longer listed
            const QVariant enviar = cdsCV->fieldValue(s("Enviar"));
            // Null and 0 both mean that no request is pending, the same condition the UPDATE uses;
            // a value of 1 stops here.
            if (!enviar.isNull() && enviar.toInt() != 0) {
                atencao(pendente);
                return;
            }
            if (!ui::confirm(s("Tem certeza que deseja enviar um e-mail de solitação de atualização do Curriculum Vitae "
                               "selecionado?\r\rAo solicitar, será enviado um e-mail através do servidor do GrupoMORV "
                               "solicitando que o Curriculum Vitae seja atualizado.\rObs.: O e-mail pode demorar até 5 "
                               "minutos para ser enviado.")))
                return;
            // The test above gives an early answer, but the statement itself decides, since time
            // passes while the question is on the screen. False means that another request came
            // first.
            const bool enviado = dm_->solicitaAtualizacao(id);
            atualizaLista(id);
            atencao(enviado ? s("Solicitação enviada com sucesso. O e-mail será enviado em até 5 minutos.") : pendente);
        },
        ui::Ampulheta::Sim);
    // The returns inside the block leave just the lambda, so the connection is closed here after
    // those paths as well.
    dm_->fechaWeb();
}

} // namespace talvane::recruitment
