/*
 * Builds the talent search window, turns its inputs into a filter, runs the search and lets the
 * user print or import the current row. Data flows from the widgets through filtro to the data
 * module's busca, and back through the shared dataset cdsCandidato to the grid. Changes to the
 * inputs go through FechaTudo, which closes the result, and atualizaLinha then derives what is
 * visible and enabled from the dataset alone. The flag carregando_ silences the combo box handlers
 * while code fills the lists. An import writes the person first, then marks the row, and only then
 * offers the evaluation.
 */
#include "recruitment/bancotalentos/ufrmBaseTalentos.h"

#include "recruitment/repositorio.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "recruitment/bancotalentos/ufrmSelecionarAreas.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/bancotalentos/udmBaseTalentos.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_file.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <memory>

namespace talvane {

using recruitment::s;

using data::ClientDataSet;

namespace {

// Display text only: the search takes its professions from cdsArea and never from the memo, so
// this wording can change freely.
const char* const kNenhumaArea = "Nenhuma area selecionada";

} // namespace

// The order matters: the data module comes first because the widgets bind to its datasets, and the
// lists are loaded last because loading touches widgets and actions created along the way.
TfrmBaseTalentos::TfrmBaseTalentos(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmBaseTalentos"));
    setWindowTitle(s("Base de Dururodi"));
    resize(1000, 700);

    // ---- datasets: the module's (udmBaseTalentos), which the window binds onto ----
    dm_ = new TdmBaseTalentos(sessao_, this);
    // These pointers are borrowed. The datasets belong to the data module, which is itself a child
    // of this window, so nothing here deletes them.
    cdsCandidato = dm_->cdsCandidato;
    dsCandidato = new data::DataSource(cdsCandidato, this);
    cdsEstado = dm_->cdsEstado;
    cdsCidade = dm_->cdsCidade;
    cdsArea = dm_->cdsArea;

    // ---- commands ----
    actAreas = ui::makeAction(this, s("actAreas"), s("Areas de Atividade"), s("Areas de Atividade"), access::Tag::Nenhuma);
    actAreas->setStatusTip(s("Selecionar areas de atividade para o filtro."));
    actLimparArea = ui::makeAction(this, s("actLimparArea"), s("Limpar"), s("Limpar a lista das areas selecionadas"),
                                   access::Tag::Nenhuma);
    actLimparTexto = ui::makeAction(this, s("actLimparTexto"), s("Limpar Filtro"), s("Limpar Filtro"), access::Tag::Nenhuma);
    actVisualizarCurriculo = ui::makeAction(this, s("actVisualizarCurriculo"), s("Visualizar Curriculo"),
                                            s("Visualizar o curriculum vitae do candidato selecionado"),
                                            access::Tag::Nenhuma);
    // The only action here tagged Inclui, as it is the one that adds a person; the others search,
    // clear or show.
    actSelecionaCandidato = ui::makeAction(this, s("actSelecionaCandidato"), s("Adicionar ao meu BT"),
                                           s("Adicionar o candidato selecionado ao meu banco de talentos"),
                                           access::Tag::Inclui);

    // ---- the search inputs ----
    auto* raiz = new QVBoxLayout(this);
    auto* gbFiltro = ui::grupo(this, s(" Filtro "), s("gbFiltro"));
    auto* lf = new QGridLayout(gbFiltro);
    auto* esquerda = new QVBoxLayout;

    chkEstado = new QCheckBox(s("Selecionar Estado"), gbFiltro);
    chkEstado->setObjectName(s("chkEstado"));
    cbxEstado = new QComboBox(gbFiltro);
    cbxEstado->setObjectName(s("cbxEstado"));
    cbxEstado->setMinimumWidth(200);
    chkCidade = new QCheckBox(s("Selecionar Cidade"), gbFiltro);
    chkCidade->setObjectName(s("chkCidade"));
    cbxCidade = new QComboBox(gbFiltro);
    cbxCidade->setObjectName(s("cbxCidade"));
    cbxCidade->setMinimumWidth(220);
    auto* linhaLocal = new QHBoxLayout;
    linhaLocal->addWidget(chkEstado);
    linhaLocal->addWidget(cbxEstado);
    linhaLocal->addSpacing(16);
    linhaLocal->addWidget(chkCidade);
    linhaLocal->addWidget(cbxCidade);
    linhaLocal->addStretch(1);
    esquerda->addLayout(linhaLocal);

    auto* linhaTexto = new QHBoxLayout;
    auto* lblBuscar = ui::rotulo(gbFiltro, s("Buscar palavra:"), s("lblBuscar"));
    edtBuscar = new QLineEdit(gbFiltro);
    edtBuscar->setObjectName(s("edtBuscar"));
    lblBuscar->setBuddy(edtBuscar);
    spdLimpar = ui::actionButton(actLimparTexto, s("spdLimpar"), gbFiltro);
    linhaTexto->addWidget(lblBuscar);
    linhaTexto->addWidget(edtBuscar, 1);
    linhaTexto->addWidget(spdLimpar);
    esquerda->addLayout(linhaTexto);

    auto* gbSecoes = ui::grupo(gbFiltro, s(" Buscar a palavra em "), s("gbSecoes"));
    auto* ls = new QHBoxLayout(gbSecoes);
    // Captures the layout and group box by reference, so it may be used only inside this
    // constructor. The box is checked before its handler is connected further down, so setting the
    // default does not trigger FechaTudo.
    const auto secao = [&](const char* texto, const char* nome) {
        auto* c = new QCheckBox(s(texto), gbSecoes);
        c->setObjectName(s(nome));
        c->setChecked(true);
        ls->addWidget(c);
        return c;
    };
    chkObjetivo = secao("Objetivo Profissional", "chkObjetivo");
    chkTrajetoria = secao("Trajetória Profissional", "chkTrajetoria");
    chkConhecimento = secao("Conhecimento Profissional", "chkConhecimento");
    chkTreinamentos = secao("Treinamentos Realizados", "chkTreinamentos");
    chkFormacao = secao("Formação Acadêmica", "chkFormacao");
    ls->addStretch(1);
    esquerda->addWidget(gbSecoes);
    esquerda->addStretch(1);
    lf->addLayout(esquerda, 0, 0);

    auto* gbAreas = ui::grupo(gbFiltro, s(" Lista das areas selecionadas "), s("gbAreas"));
    auto* la = new QHBoxLayout(gbAreas);
    mmoAreas = new QPlainTextEdit(gbAreas);
    mmoAreas->setObjectName(s("mmoAreas"));
    mmoAreas->setReadOnly(true);
    mmoAreas->setMinimumWidth(230);
    mmoAreas->setFixedHeight(110);
    mmoAreas->setPlainText(s(kNenhumaArea));
    auto* botoesAreas = new QVBoxLayout;
    auto* spdAreas = ui::actionButton(actAreas, s("spdAreas"), gbAreas);
    spdAreas->setIcon(QIcon::fromTheme(s("view-list-details")));
    spdAreas->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botoesAreas->addWidget(spdAreas);
    botoesAreas->addWidget(ui::actionButton(actLimparArea, s("spdLimparArea"), gbAreas));
    botoesAreas->addStretch(1);
    la->addWidget(mmoAreas, 1);
    la->addLayout(botoesAreas);
    lf->addWidget(gbAreas, 0, 1);

    btnFiltro = ui::botao(gbFiltro, s("&Aplicar Filtro"), s("btnFiltro"));
    lf->addLayout(ui::linhaBotoes({btnFiltro}), 1, 0, 1, 2);
    lf->setColumnStretch(0, 1);
    raiz->addWidget(gbFiltro);

    // ---- the result ----
    lblNenhum = new QLabel(s("Nenhum candidato encontrado."), this);
    lblNenhum->setObjectName(s("lblNenhum"));
    lblNenhum->setAlignment(Qt::AlignCenter);
    lblNenhum->setMinimumHeight(220);
    QFont grande = lblNenhum->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    lblNenhum->setFont(grande);
    lblNenhum->setStyleSheet(s("QLabel { color: #6b6b6b; background: #f4f4f4; border: 1px solid #d6d6d6; }"));
    // The label and the grid are added with the same stretch and take turns in the same space:
    // atualizaLinha shows exactly one of them.
    raiz->addWidget(lblNenhum, 1);

    dbgCandidato = new ui::DBGrid(this);
    dbgCandidato->setObjectName(s("dbgCandidato"));
    dbgCandidato->setDataSource(dsCandidato);
    dbgCandidato->setReadOnly(true);
    dbgCandidato->setRowSelect(true);
    dbgCandidato->setDeleteKeyEnabled(false);
    dbgCandidato->setColumns({ui::GridColumn{s("Importado"), s("Importado"), 70},
                              ui::GridColumn{s("Nome"), s("Nome"), 250},
                              ui::GridColumn{s("Idade"), s("Idade"), 70},
                              ui::GridColumn{s("Telefone"), s("Telefone"), 120},
                              ui::GridColumn{s("email"), s("E-mail"), 220},
                              ui::GridColumn{s("estado"), s("Estado"), 120},
                              ui::GridColumn{s("cidade"), s("Cidade"), 140}});
    raiz->addWidget(dbgCandidato, 1);

    raiz->addWidget(ui::rotulo(this, s("Objetivo Profissional:"), s("lblObjetivo")));
    mmoObjetivo = new QPlainTextEdit(this);
    mmoObjetivo->setObjectName(s("mmoObjetivo"));
    mmoObjetivo->setReadOnly(true);
    mmoObjetivo->setMaximumHeight(70);
    raiz->addWidget(mmoObjetivo);

    lblGerando = ui::rotulo(this, s("Gerando o Relatório..."), s("lblGerando"));
    lblGerando->hide();
    Button1 = ui::botao(this, s("&Fechar"), s("Button1"));
    raiz->addLayout(ui::linhaBotoes({lblGerando},
                                    {ui::botao(this, actVisualizarCurriculo, s("btnVisualizarCurriculo")),
                                     ui::botao(this, actSelecionaCandidato, s("btnSelecionaCandidato")), Button1}));

    // ---- events ----
    ui::aoAlternar(chkEstado, [this] { estadoAlterado(); });
    ui::aoAlternar(chkCidade, [this](bool on) {
        cbxCidade->setEnabled(on);
        FechaTudo();
    });
    // While the lists are being filled the index changes by itself, and reacting would refill the
    // cities and close the result for changes the user did not make. Outside loading, the cities
    // are refilled first because the old ones belong to another state.
    ui::aoMudarIndice(cbxEstado, [this] {
        if (carregando_) return;
        preencheCidades();
        FechaTudo();
    });
    ui::aoMudarIndice(cbxCidade, [this] {
        if (!carregando_) FechaTudo();
    });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        atualizaBotaoFiltro();
        FechaTudo();
    });
    for (QCheckBox* c : {chkObjetivo, chkTrajetoria, chkConhecimento, chkTreinamentos, chkFormacao})
        ui::aoAlternar(c, [this] { FechaTudo(); });
    // Clearing a non-empty edit emits textChanged, so the handler above updates the button and
    // closes the result; nothing more is needed here.
    ui::aoAcionar(actLimparTexto, [this] { edtBuscar->clear(); });
    ui::aoAcionar(actAreas, [this] { actAreasExecute(); });
    ui::aoAcionar(actLimparArea, [this] { actLimparAreaExecute(); });
    ui::aoClicar(btnFiltro, access::Tag::Nenhuma, [this] { btnFiltroClick(); });
    ui::aoAcionar(actVisualizarCurriculo, [this] { actVisualizarCurriculoExecute(); });
    ui::aoAcionar(actSelecionaCandidato, [this] { actSelecionaCandidatoExecute(); });
    ui::fechaAoClicar(Button1, this);
    connect(dsCandidato, &data::DataSource::scrolled, this, [this] { atualizaLinha(); });
    connect(dsCandidato, &data::DataSource::dataReset, this, [this] { atualizaLinha(); });
    // A double click does not pass through the action, so its enabled state is tested by hand: it
    // is off without a row and while a report is being produced.
    ui::aoDuploCliqueRegistro(dbgCandidato, access::Tag::Nenhuma, [this] {
        if (actVisualizarCurriculo->isEnabled()) actVisualizarCurriculoExecute();
    });

    // With the handlers already connected, the lists are loaded first; the two calls after it then
    // bring the enabled states in line with the unchecked boxes and the empty text.
    abreListas();
    estadoAlterado();
    atualizaBotaoFiltro();
}

TfrmBaseTalentos::~TfrmBaseTalentos() = default;

// ---- opening ---------------------------------------------------------------------------------

void TfrmBaseTalentos::abreListas() {
    // The people are read before any search can run, so the imported marks are right from the
    // first result. An exception in one step skips the steps after it, which is why the code below
    // asks whether a dataset is active before walking it.
    ui::executa(
        [this] {
            dm_->lePessoas();
            cidades_ = recruitment::CidadesCentrais::le(sessao_);
            dm_->abreLocais();
        },
        ui::Ampulheta::Sim);
    // Adding the first item to an empty combo box makes it current, so filling the list would
    // otherwise run the state handler.
    carregando_ = true;
    cbxEstado->clear();
    if (cdsEstado->active())
        for (cdsEstado->first(); !cdsEstado->eof(); cdsEstado->next())
            cbxEstado->addItem(cdsEstado->fieldByName(s("nome")).asString(), cdsEstado->fieldValue(s("idEstado")));
    carregando_ = false;
    // The state handler was silenced during the fill, so the cities of the state now current are
    // loaded explicitly. This comes after the flag is lowered, since preencheCidades raises and
    // lowers it itself.
    preencheCidades();
}

// ---- inputs ----------------------------------------------------------------------------------

void TfrmBaseTalentos::estadoAlterado() {
    const bool estado = chkEstado->isChecked();
    cbxEstado->setEnabled(estado);
    // A city is only meaningful within a state, so switching the state off also drops the city
    // choice; switching the state on again does not bring it back.
    if (!estado) chkCidade->setChecked(false);
    chkCidade->setEnabled(estado);
    cbxCidade->setEnabled(estado && chkCidade->isChecked());
    FechaTudo();
}

// Fills the city list by walking all loaded cities and keeping those of the current state, without
// a new web read. With state 5 current and cities of states 5, 5 and 7, two are listed and the
// first is selected. The loading flag is a plain bool that ends up false here, so a caller cannot
// count on it staying raised across this call.
void TfrmBaseTalentos::preencheCidades() {
    carregando_ = true;
    cbxCidade->clear();
    // With no state selected currentData is an invalid QVariant, which counts as null, so the list
    // stays empty and the index becomes -1.
    const QVariant estado = cbxEstado->currentData();
    if (cdsCidade->active() && !estado.isNull())
        for (cdsCidade->first(); !cdsCidade->eof(); cdsCidade->next())
            if (cdsCidade->fieldByName(s("idEstado")).asInteger() == estado.toInt())
                cbxCidade->addItem(cdsCidade->fieldByName(s("nome")).asString(), cdsCidade->fieldValue(s("idCidade")));
    cbxCidade->setCurrentIndex(cbxCidade->count() > 0 ? 0 : -1);
    carregando_ = false;
}

void TfrmBaseTalentos::atualizaBotaoFiltro() {
    btnFiltro->setEnabled(podeBuscar(filtro()));
    actLimparTexto->setEnabled(!edtBuscar->text().isEmpty());
}

// Reads the widgets afresh on each call and keeps no copy. A place goes in only when its box is
// checked and an item is selected, and the city also needs the state box; otherwise that member
// keeps its default.
recruitment::FiltroBancoTalentos TfrmBaseTalentos::filtro() const {
    recruitment::FiltroBancoTalentos f;
    if (chkEstado->isChecked() && cbxEstado->currentIndex() >= 0) f.idEstado = cbxEstado->currentData();
    if (chkEstado->isChecked() && chkCidade->isChecked() && cbxCidade->currentIndex() >= 0)
        f.idCidade = cbxCidade->currentData();
    f.texto = edtBuscar->text();
    // One flag per checked section, joined by bitwise or: with only Objetivo and Formação checked
    // the result is SecaoObjetivo | SecaoFormacao, and with none checked it is 0.
    f.secoes = (chkObjetivo->isChecked() ? recruitment::SecaoObjetivo : 0) |
               (chkTrajetoria->isChecked() ? recruitment::SecaoTrajetoria : 0) |
               (chkConhecimento->isChecked() ? recruitment::SecaoConhecimento : 0) |
               (chkTreinamentos->isChecked() ? recruitment::SecaoTreinamentos : 0) |
               (chkFormacao->isChecked() ? recruitment::SecaoFormacao : 0);
    f.profissoes = profissoesEscolhidas();
    return f;
}

QList<int> TfrmBaseTalentos::profissoesEscolhidas() const {
    QList<int> ids;
    // Column 0 is icalcidProfissao because the data module adds that field first; changing the
    // field order there would break this. Reading by record number leaves the dataset's current
    // row alone.
    for (int r = 0; r < cdsArea->recordCount(); ++r) ids << cdsArea->valueAt(r, 0).toInt();
    return ids;
}

// Replaces the whole choice rather than adding to it: the dataset is created anew, then filled
// together with the memo so that the two agree. The pairs (3, "A") and (8, "B") give the memo two
// lines and make profissoesEscolhidas return 3, 8.
void TfrmBaseTalentos::AtualizaListaAreas(const QList<std::pair<int, QString>>& profissoes) {
    cdsArea->createDataSet();
    QStringList nomes;
    for (const auto& [id, nome] : profissoes) {
        cdsArea->append();
        cdsArea->fieldByName(s("icalcidProfissao")).setValue(id);
        cdsArea->fieldByName(s("icalcProfissao")).setValue(nome);
        cdsArea->post();
        nomes << nome;
    }
    mmoAreas->setPlainText(nomes.isEmpty() ? s(kNenhumaArea) : nomes.join(QLatin1Char('\n')));
}

void TfrmBaseTalentos::actAreasExecute() {
    // The dialog starts from the present choice and hands back a new one only through aoConfirmar,
    // so leaving it otherwise keeps the list as it was. The result is closed afterwards in either
    // case.
    auto dlg = std::make_unique<TfrmSelecionarAreas>(sessao_, this, profissoesEscolhidas());
    dlg->aoConfirmar = [this](const QList<ProfissaoEscolhida>& l) { AtualizaListaAreas(l); };
    ui::execModal(dlg.get());
    atualizaBotaoFiltro();
    FechaTudo();
}

void TfrmBaseTalentos::actLimparAreaExecute() {
    AtualizaListaAreas({});
    atualizaBotaoFiltro();
    FechaTudo();
}

// ---- the result ------------------------------------------------------------------------------

void TfrmBaseTalentos::FechaTudo() {
    // The dataset is closed first because atualizaLinha reads its state to swap the grid for the
    // label and switch the row commands off.
    dm_->fecha();
    atualizaLinha();
}

void TfrmBaseTalentos::btnFiltroClick() {
    const recruitment::FiltroBancoTalentos f = filtro();
    // Tested again at the click: the button's state is recomputed only when the text or the
    // professions change, while the filter is read from the inputs as they stand now.
    if (!podeBuscar(f)) return;
    ui::executa(
        [&] {
            dm_->busca(f);
        },
        ui::Ampulheta::Sim);
    // Runs whether or not the search succeeded, since the display follows the dataset's real state
    // and not the outcome of the call.
    atualizaLinha();
}

bool TfrmBaseTalentos::importado() const { return dm_->importado(); }

// The one place that decides what the window shows for the current row. It is called after a
// search, a close, an import and a report, and whenever the data source scrolls or resets, so it
// must stay free of side effects on the data.
void TfrmBaseTalentos::atualizaLinha() {
    const bool tem = cdsCandidato->active() && !cdsCandidato->isEmpty();
    lblNenhum->setVisible(!tem);
    dbgCandidato->setVisible(tem);
    actVisualizarCurriculo->setEnabled(tem);
    // Adding is offered only for a row that is not yet a person of the company; after a successful
    // import this is what turns the command off.
    actSelecionaCandidato->setEnabled(tem && !importado());
    mmoObjetivo->setPlainText(tem ? cdsCandidato->fieldByName(s("Objetivo")).asString() : QString());
}

// ---- commands --------------------------------------------------------------------------------

void TfrmBaseTalentos::actVisualizarCurriculoExecute() {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return;
    const int idUsuario = cdsCandidato->fieldByName(s("idUsuario")).asInteger();
    actVisualizarCurriculo->setEnabled(false);
    lblGerando->show();
    // repaint draws at once. The report is produced synchronously, so an ordinary update would
    // wait for the event loop and the message would not be seen in time.
    lblGerando->repaint();
    {
        recruitment::TfrmCandidatos relatorio(sessao_, this);   // a missing photo prints the default picture
        relatorio.ImprimeCurriculoWeb(idUsuario);
    }
    // The report object has been destroyed at the end of its block, so the connection is closed
    // only once nothing of the report remains.
    dm_->fechaWeb();
    lblGerando->hide();
    // Brings the command back through the usual rule instead of simply enabling it, so it stays
    // off if there is no longer a row.
    atualizaLinha();
}

QByteArray TfrmBaseTalentos::fotoDoUsuario(int idUsuario, const QVariant& foto, const QString& email) {
    return recruitment::fotoTalento(sessao_, idUsuario, foto, email);
}

// Copies the current row into a TalentoWeb, writes it as a person of the company and then offers
// the evaluation. The values are all taken before the import starts, so the steps that follow do
// not depend on the web row.
void TfrmBaseTalentos::actSelecionaCandidatoExecute() {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty() || importado()) return;
    recruitment::TalentoWeb t;
    t.idUsuario = cdsCandidato->fieldByName(s("idUsuario")).asInteger();
    t.nome = cdsCandidato->fieldByName(s("Nome")).asString();
    t.email = cdsCandidato->fieldByName(s("email")).asString();
    t.telefone = cdsCandidato->fieldByName(s("Telefone")).asString();
    t.celular = cdsCandidato->fieldByName(s("celular")).asString();
    t.sexo = cdsCandidato->fieldByName(s("sexo")).asString();
    t.cpf = cdsCandidato->fieldByName(s("cpf")).asString();
    t.dataNascimento = cdsCandidato->fieldValue(s("dataNascimento"));
    const QString estado = cdsCandidato->fieldByName(s("estado")).asString();
    const QString cidade = cdsCandidato->fieldByName(s("cidade")).asString();
    const QVariant foto = cdsCandidato->fieldValue(s("foto"));
    // Checked before anything is fetched or written, so a CPF that does not fit ends in a warning
    // with no person created.
    if (!recruitment::cpfCabe(t.cpf)) {
        ui::showWarning(recruitment::mensagemCpfLongo(t.cpf));
        return;
    }

    // Stays 0 when the candidate was already there; otherwise it receives the new person's id,
    // which the evaluation dialog needs.
    int novo = 0;
    QString aviso;
    const bool ok = ui::executa(
        [&] {
            // The web row carries the state and city as names, so they are looked up in the lists
            // read at opening to get the ids the import takes.
            const auto [estadoID, cidadeID] = cidades_.localiza(estado, cidade);
            // The photo is fetched first, so the person, the document and the
            // photo are written together; a photo that cannot be had leaves
            // the new person without one.
            const QByteArray jpeg = fotoDoUsuario(t.idUsuario, foto, t.email);
            novo = recruitment::importaTalento(sessao_, sessao_.EmpresaID, t, estadoID, cidadeID, jpeg, &aviso);
        },
        ui::Ampulheta::Sim);
    // A failed import leaves here, before the row is marked, so the candidate can be tried again.
    if (!ok) return;
    // Done before looking at novo on purpose: with 0 the candidate is already a person of the
    // company too, so the tick is right in both cases.
    dm_->marcaImportado(t.cpf, t.idUsuario);
    atualizaLinha();
    if (novo == 0) {
        ui::showWarning(s("Este candidato já está no seu banco de talentos."));
        return;
    }
    // A warning here accompanies an import that went through, so the flow carries on to the
    // question.
    if (!aviso.isEmpty()) ui::showWarning(aviso);
    if (!ui::confirm(s("Candidato importado para seu banco de talentos com sucesso.\r\r"
                       "Deseja aplicar um critério de avaliação nele agora?")))
        return;
    // Whether the user may open the evaluation command is asked only now; a refusal ends here and
    // the imported person stays.
    if (!ui::podeAbrirComando(s("actAplicarCriterio"), sessao_)) return;
    auto wizard = std::make_unique<TfrmSelectCandidato>(sessao_, this, novo);
    ui::execModal(wizard.get());
}

} // namespace talvane
