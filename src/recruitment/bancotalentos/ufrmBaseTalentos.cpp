#include "ufrmBaseTalentos.h"

#include "recruitment/repositorio.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "ufrmSelecionarAreas.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/webdb.h"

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

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using recruitment::BancoWeb;

namespace {

using recruitment::kSemWeb;
const char* const kNenhumaArea = "Nenhuma area selecionada";

} // namespace

TfrmBaseTalentos::TfrmBaseTalentos(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QString::fromUtf8("frmBaseTalentos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Base de Dururodi"));
    resize(1000, 700);

    // ---- datasets ----
    cdsCandidato = new ClientDataSet(this, QString::fromUtf8("cdsCandidato"));
    cdsCandidato->setConnection(sessao_.web);
    cdsCandidato->addCalculatedField(QString::fromUtf8("Importado"), FieldType::Boolean);
    cdsCandidato->onCalcFields = [this](ClientDataSet& ds) {
        ds.fieldByName(QString::fromUtf8("Importado"))
            .setValue(pessoas_.contem(ds.fieldByName(QString::fromUtf8("cpf")).asString(), ds.fieldByName(QString::fromUtf8("idUsuario")).asInteger()));
    };
    dsCandidato = new data::DataSource(cdsCandidato, this);

    cdsEstado = new ClientDataSet(this, QString::fromUtf8("cdsEstado"));
    cdsEstado->setConnection(sessao_.web);
    cdsEstado->setCommandText(recruitment::consultas::estadosWeb());
    cdsEstado->setReadOnly(true);
    cdsCidade = new ClientDataSet(this, QString::fromUtf8("cdsCidade"));
    cdsCidade->setConnection(sessao_.web);
    cdsCidade->setCommandText(recruitment::consultas::cidadesWeb());
    cdsCidade->setReadOnly(true);

    cdsArea = new ClientDataSet(this, QString::fromUtf8("cdsArea"));
    cdsArea->addField(QString::fromUtf8("icalcidProfissao"), FieldType::Integer);
    cdsArea->addField(QString::fromUtf8("icalcProfissao"), FieldType::String, 75);
    cdsArea->createDataSet();

    // ---- commands ----
    actAreas = ui::makeAction(this, QString::fromUtf8("actAreas"), QString::fromUtf8("Areas de Atividade"), QString::fromUtf8("Areas de Atividade"), 0);
    actAreas->setStatusTip(QString::fromUtf8("Selecionar areas de atividade para o filtro."));
    actLimparArea = ui::makeAction(this, QString::fromUtf8("actLimparArea"), QString::fromUtf8("Limpar"), QString::fromUtf8("Limpar a lista das areas selecionadas"), 0);
    actLimparTexto = ui::makeAction(this, QString::fromUtf8("actLimparTexto"), QString::fromUtf8("Limpar Filtro"), QString::fromUtf8("Limpar Filtro"), 0);
    actVisualizarCurriculo = ui::makeAction(this, QString::fromUtf8("actVisualizarCurriculo"), QString::fromUtf8("Visualizar Curriculo"),
                                            QString::fromUtf8("Visualizar o curriculum vitae do candidato selecionado"), 0);
    actSelecionaCandidato = ui::makeAction(this, QString::fromUtf8("actSelecionaCandidato"), QString::fromUtf8("Adicionar ao meu BT"),
                                           QString::fromUtf8("Adicionar o candidato selecionado ao meu banco de talentos"), 1);

    // ---- the search inputs ----
    auto* raiz = new QVBoxLayout(this);
    auto* gbFiltro = ui::grupo(this, QString::fromUtf8(" Filtro "), QString::fromUtf8("gbFiltro"));
    auto* lf = new QGridLayout(gbFiltro);
    auto* esquerda = new QVBoxLayout;

    chkEstado = new QCheckBox(QString::fromUtf8("Selecionar Estado"), gbFiltro);
    chkEstado->setObjectName(QString::fromUtf8("chkEstado"));
    cbxEstado = new QComboBox(gbFiltro);
    cbxEstado->setObjectName(QString::fromUtf8("cbxEstado"));
    cbxEstado->setMinimumWidth(200);
    chkCidade = new QCheckBox(QString::fromUtf8("Selecionar Cidade"), gbFiltro);
    chkCidade->setObjectName(QString::fromUtf8("chkCidade"));
    cbxCidade = new QComboBox(gbFiltro);
    cbxCidade->setObjectName(QString::fromUtf8("cbxCidade"));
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
    auto* lblBuscar = ui::rotulo(gbFiltro, QString::fromUtf8("Buscar palavra:"), QString::fromUtf8("lblBuscar"));
    edtBuscar = new QLineEdit(gbFiltro);
    edtBuscar->setObjectName(QString::fromUtf8("edtBuscar"));
    lblBuscar->setBuddy(edtBuscar);
    spdLimpar = ui::actionButton(actLimparTexto, QString::fromUtf8("spdLimpar"), gbFiltro);
    linhaTexto->addWidget(lblBuscar);
    linhaTexto->addWidget(edtBuscar, 1);
    linhaTexto->addWidget(spdLimpar);
    esquerda->addLayout(linhaTexto);

    auto* gbSecoes = ui::grupo(gbFiltro, QString::fromUtf8(" Buscar a palavra em "), QString::fromUtf8("gbSecoes"));
    auto* ls = new QHBoxLayout(gbSecoes);
    const auto secao = [&](const char* texto, const char* nome) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), gbSecoes);
        c->setObjectName(QString::fromUtf8(nome));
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

    auto* gbAreas = ui::grupo(gbFiltro, QString::fromUtf8(" Lista das areas selecionadas "), QString::fromUtf8("gbAreas"));
    auto* la = new QHBoxLayout(gbAreas);
    mmoAreas = new QPlainTextEdit(gbAreas);
    mmoAreas->setObjectName(QString::fromUtf8("mmoAreas"));
    mmoAreas->setReadOnly(true);
    mmoAreas->setMinimumWidth(230);
    mmoAreas->setFixedHeight(110);
    mmoAreas->setPlainText(QString::fromUtf8(kNenhumaArea));
    auto* botoesAreas = new QVBoxLayout;
    auto* spdAreas = ui::actionButton(actAreas, QString::fromUtf8("spdAreas"), gbAreas);
    spdAreas->setIcon(QIcon::fromTheme(QString::fromUtf8("view-list-details")));
    spdAreas->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botoesAreas->addWidget(spdAreas);
    botoesAreas->addWidget(ui::actionButton(actLimparArea, QString::fromUtf8("spdLimparArea"), gbAreas));
    botoesAreas->addStretch(1);
    la->addWidget(mmoAreas, 1);
    la->addLayout(botoesAreas);
    lf->addWidget(gbAreas, 0, 1);

    btnFiltro = ui::botao(gbFiltro, QString::fromUtf8("&Aplicar Filtro"), QString::fromUtf8("btnFiltro"));
    lf->addLayout(ui::linhaBotoes({btnFiltro}), 1, 0, 1, 2);
    lf->setColumnStretch(0, 1);
    raiz->addWidget(gbFiltro);

    // ---- the result ----
    lblNenhum = new QLabel(QString::fromUtf8("Nenhum candidato encontrado."), this);
    lblNenhum->setObjectName(QString::fromUtf8("lblNenhum"));
    lblNenhum->setAlignment(Qt::AlignCenter);
    lblNenhum->setMinimumHeight(220);
    QFont grande = lblNenhum->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    lblNenhum->setFont(grande);
    lblNenhum->setStyleSheet(QString::fromUtf8("QLabel { color: #6b6b6b; background: #f4f4f4; border: 1px solid #d6d6d6; }"));
    raiz->addWidget(lblNenhum, 1);

    dbgCandidato = new ui::DBGrid(this);
    dbgCandidato->setObjectName(QString::fromUtf8("dbgCandidato"));
    dbgCandidato->setDataSource(dsCandidato);
    dbgCandidato->setReadOnly(true);
    dbgCandidato->setRowSelect(true);
    dbgCandidato->setDeleteKeyEnabled(false);
    dbgCandidato->setColumns({ui::GridColumn{QString::fromUtf8("Importado"), QString::fromUtf8("Importado"), 70},
                              ui::GridColumn{QString::fromUtf8("Nome"), QString::fromUtf8("Nome"), 250},
                              ui::GridColumn{QString::fromUtf8("Idade"), QString::fromUtf8("Idade"), 70},
                              ui::GridColumn{QString::fromUtf8("Telefone"), QString::fromUtf8("Telefone"), 120},
                              ui::GridColumn{QString::fromUtf8("email"), QString::fromUtf8("E-mail"), 220},
                              ui::GridColumn{QString::fromUtf8("estado"), QString::fromUtf8("Estado"), 120},
                              ui::GridColumn{QString::fromUtf8("cidade"), QString::fromUtf8("Cidade"), 140}});
    raiz->addWidget(dbgCandidato, 1);

    raiz->addWidget(ui::rotulo(this, QString::fromUtf8("Objetivo Profissional:"), QString::fromUtf8("lblObjetivo")));
    mmoObjetivo = new QPlainTextEdit(this);
    mmoObjetivo->setObjectName(QString::fromUtf8("mmoObjetivo"));
    mmoObjetivo->setReadOnly(true);
    mmoObjetivo->setMaximumHeight(70);
    raiz->addWidget(mmoObjetivo);

    lblGerando = ui::rotulo(this, QString::fromUtf8("Gerando o Relatório..."), QString::fromUtf8("lblGerando"));
    lblGerando->hide();
    Button1 = ui::botao(this, QString::fromUtf8("&Fechar"), QString::fromUtf8("Button1"));
    raiz->addLayout(ui::linhaBotoes({lblGerando},
                                    {ui::botao(this, actVisualizarCurriculo, QString::fromUtf8("btnVisualizarCurriculo")),
                                     ui::botao(this, actSelecionaCandidato, QString::fromUtf8("btnSelecionaCandidato")), Button1}));

    // ---- events ----
    connect(chkEstado, &QCheckBox::toggled, this, [this] { estadoAlterado(); });
    connect(chkCidade, &QCheckBox::toggled, this, [this](bool on) {
        cbxCidade->setEnabled(on);
        FechaTudo();
    });
    connect(cbxEstado, &QComboBox::currentIndexChanged, this, [this] {
        if (carregando_) return;
        preencheCidades();
        FechaTudo();
    });
    connect(cbxCidade, &QComboBox::currentIndexChanged, this, [this] {
        if (!carregando_) FechaTudo();
    });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        atualizaBotaoFiltro();
        FechaTudo();
    });
    for (QCheckBox* c : {chkObjetivo, chkTrajetoria, chkConhecimento, chkTreinamentos, chkFormacao})
        connect(c, &QCheckBox::toggled, this, [this] { FechaTudo(); });
    ui::aoAcionar(actLimparTexto, [this] { edtBuscar->clear(); });
    ui::aoAcionar(actAreas, [this] { actAreasExecute(); });
    ui::aoAcionar(actLimparArea, [this] { actLimparAreaExecute(); });
    ui::aoClicar(btnFiltro, 0, [this] { btnFiltroClick(); });
    ui::aoAcionar(actVisualizarCurriculo, [this] { actVisualizarCurriculoExecute(); });
    ui::aoAcionar(actSelecionaCandidato, [this] { actSelecionaCandidatoExecute(); });
    ui::fechaAoClicar(Button1, this);
    connect(dsCandidato, &data::DataSource::scrolled, this, [this] { atualizaLinha(); });
    connect(dsCandidato, &data::DataSource::dataReset, this, [this] { atualizaLinha(); });
    ui::aoDuploCliqueRegistro(dbgCandidato, 0, [this] {
        if (actVisualizarCurriculo->isEnabled()) actVisualizarCurriculoExecute();
    });

    abreListas();
    estadoAlterado();
    atualizaBotaoFiltro();
}

TfrmBaseTalentos::~TfrmBaseTalentos() { cdsCandidato->clearEventHandlers(); }

// ---- opening ---------------------------------------------------------------------------------

void TfrmBaseTalentos::abreListas() {
    ui::executa(
        [this] {
            pessoas_ = recruitment::PessoasDaEmpresa::le(sessao_);
            cidades_ = recruitment::CidadesCentrais::le(sessao_);
            if (!sessao_.web) throw std::runtime_error(kSemWeb);
            BancoWeb banco(*sessao_.web);
            banco.executa([this](data::SqlConnection&) { cdsCidade->open(); });
            banco.executa([this](data::SqlConnection&) { cdsEstado->open(); });
        },
        ui::Ampulheta::Sim);
    carregando_ = true;
    cbxEstado->clear();
    if (cdsEstado->active())
        for (cdsEstado->first(); !cdsEstado->eof(); cdsEstado->next())
            cbxEstado->addItem(cdsEstado->fieldByName(QString::fromUtf8("nome")).asString(), cdsEstado->fieldValue(QString::fromUtf8("idEstado")));
    carregando_ = false;
    preencheCidades();
}

// ---- inputs ----------------------------------------------------------------------------------

void TfrmBaseTalentos::estadoAlterado() {
    const bool estado = chkEstado->isChecked();
    cbxEstado->setEnabled(estado);
    if (!estado) chkCidade->setChecked(false);
    chkCidade->setEnabled(estado);
    cbxCidade->setEnabled(estado && chkCidade->isChecked());
    FechaTudo();
}

void TfrmBaseTalentos::preencheCidades() {
    carregando_ = true;
    cbxCidade->clear();
    const QVariant estado = cbxEstado->currentData();
    if (cdsCidade->active() && !estado.isNull())
        for (cdsCidade->first(); !cdsCidade->eof(); cdsCidade->next())
            if (cdsCidade->fieldByName(QString::fromUtf8("idEstado")).asInteger() == estado.toInt())
                cbxCidade->addItem(cdsCidade->fieldByName(QString::fromUtf8("nome")).asString(), cdsCidade->fieldValue(QString::fromUtf8("idCidade")));
    cbxCidade->setCurrentIndex(cbxCidade->count() > 0 ? 0 : -1);
    carregando_ = false;
}

void TfrmBaseTalentos::atualizaBotaoFiltro() {
    btnFiltro->setEnabled(podeBuscar(filtro()));
    actLimparTexto->setEnabled(!edtBuscar->text().isEmpty());
}

recruitment::FiltroBancoTalentos TfrmBaseTalentos::filtro() const {
    recruitment::FiltroBancoTalentos f;
    if (chkEstado->isChecked() && cbxEstado->currentIndex() >= 0) f.idEstado = cbxEstado->currentData();
    if (chkEstado->isChecked() && chkCidade->isChecked() && cbxCidade->currentIndex() >= 0)
        f.idCidade = cbxCidade->currentData();
    f.texto = edtBuscar->text();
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
    for (int r = 0; r < cdsArea->recordCount(); ++r) ids << cdsArea->valueAt(r, 0).toInt();
    return ids;
}

void TfrmBaseTalentos::AtualizaListaAreas(const QList<std::pair<int, QString>>& profissoes) {
    cdsArea->createDataSet();
    QStringList nomes;
    for (const auto& [id, nome] : profissoes) {
        cdsArea->append();
        cdsArea->fieldByName(QString::fromUtf8("icalcidProfissao")).setValue(id);
        cdsArea->fieldByName(QString::fromUtf8("icalcProfissao")).setValue(nome);
        cdsArea->post();
        nomes << nome;
    }
    mmoAreas->setPlainText(nomes.isEmpty() ? QString::fromUtf8(kNenhumaArea) : nomes.join(QLatin1Char('\n')));
}

void TfrmBaseTalentos::actAreasExecute() {
    TfrmSelecionarAreas* dlg = new TfrmSelecionarAreas(sessao_, this, profissoesEscolhidas());
    dlg->aoConfirmar = [this](const QList<ProfissaoEscolhida>& l) { AtualizaListaAreas(l); };
    ui::execModal(dlg);
    delete dlg;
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
    if (sessao_.web && sessao_.web->isOpen()) sessao_.web->forceClose();
    cdsCandidato->close();
    atualizaLinha();
}

void TfrmBaseTalentos::btnFiltroClick() {
    const recruitment::FiltroBancoTalentos f = filtro();
    if (!podeBuscar(f)) return;
    ui::executa(
        [&] {
            if (!sessao_.web) throw std::runtime_error(kSemWeb);
            QVariantMap p;
            const QString sql = recruitment::sqlBuscaTalentos(f, sessao_.EmpresaID, &p);
            cdsCandidato->close();
            cdsCandidato->setCommandText(sql);
            for (auto it = p.begin(); it != p.end(); ++it) cdsCandidato->setParam(it.key(), it.value());
            BancoWeb(*sessao_.web).executa([this](data::SqlConnection&) { cdsCandidato->open(); });
        },
        ui::Ampulheta::Sim);
    atualizaLinha();
}

bool TfrmBaseTalentos::importado() const {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return false;
    return pessoas_.contem(cdsCandidato->fieldByName(QString::fromUtf8("cpf")).asString(),
                           cdsCandidato->fieldByName(QString::fromUtf8("idUsuario")).asInteger());
}

void TfrmBaseTalentos::atualizaLinha() {
    const bool tem = cdsCandidato->active() && !cdsCandidato->isEmpty();
    lblNenhum->setVisible(!tem);
    dbgCandidato->setVisible(tem);
    actVisualizarCurriculo->setEnabled(tem);
    actSelecionaCandidato->setEnabled(tem && !importado());
    mmoObjetivo->setPlainText(tem ? cdsCandidato->fieldByName(QString::fromUtf8("Objetivo")).asString() : QString());
}

// The row shows the tick at once: its calculated field is worked out again.
void TfrmBaseTalentos::marcaImportado() {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return;
    data::Field& cpf = cdsCandidato->fieldByName(QString::fromUtf8("cpf"));
    cdsCandidato->edit();
    cpf.setValue(cpf.value());
    cdsCandidato->post();
    cdsCandidato->mergeChangeLog();
}

// ---- commands --------------------------------------------------------------------------------

void TfrmBaseTalentos::actVisualizarCurriculoExecute() {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return;
    const int idUsuario = cdsCandidato->fieldByName(QString::fromUtf8("idUsuario")).asInteger();
    actVisualizarCurriculo->setEnabled(false);
    lblGerando->show();
    lblGerando->repaint();
    {
        recruitment::TfrmCandidatos relatorio(sessao_, this);
        relatorio.fotoPadraoEmFalha = true;
        relatorio.ImprimeCurriculoWeb(idUsuario);
    }
    if (sessao_.web && sessao_.web->isOpen()) sessao_.web->forceClose();
    lblGerando->hide();
    atualizaLinha();
}

QByteArray TfrmBaseTalentos::fotoDoUsuario(int idUsuario, const QVariant& foto, const QString& email) {
    return recruitment::fotoTalento(sessao_, idUsuario, foto, email);
}

void TfrmBaseTalentos::actSelecionaCandidatoExecute() {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty() || importado()) return;
    recruitment::TalentoWeb t;
    t.idUsuario = cdsCandidato->fieldByName(QString::fromUtf8("idUsuario")).asInteger();
    t.nome = cdsCandidato->fieldByName(QString::fromUtf8("Nome")).asString();
    t.email = cdsCandidato->fieldByName(QString::fromUtf8("email")).asString();
    t.telefone = cdsCandidato->fieldByName(QString::fromUtf8("Telefone")).asString();
    t.celular = cdsCandidato->fieldByName(QString::fromUtf8("celular")).asString();
    t.sexo = cdsCandidato->fieldByName(QString::fromUtf8("sexo")).asString();
    t.cpf = cdsCandidato->fieldByName(QString::fromUtf8("cpf")).asString();
    t.dataNascimento = cdsCandidato->fieldValue(QString::fromUtf8("dataNascimento"));
    const QString estado = cdsCandidato->fieldByName(QString::fromUtf8("estado")).asString();
    const QString cidade = cdsCandidato->fieldByName(QString::fromUtf8("cidade")).asString();
    const QVariant foto = cdsCandidato->fieldValue(QString::fromUtf8("foto"));
    if (!recruitment::cpfCabe(t.cpf)) {
        ui::showWarning(recruitment::mensagemCpfLongo(t.cpf));
        return;
    }

    int novo = 0;
    const bool ok = ui::executa(
        [&] {
            const auto [estadoID, cidadeID] = cidades_.localiza(estado, cidade);
            // The photo is fetched first, so the person, the document and the
            // photo are written together; a photo that cannot be had leaves
            // the new person without one.
            const QByteArray jpeg = fotoDoUsuario(t.idUsuario, foto, t.email);
            novo = recruitment::importaTalento(sessao_, sessao_.EmpresaID, t, estadoID, cidadeID, jpeg);
        },
        ui::Ampulheta::Sim);
    if (!ok) return;
    pessoas_.adiciona(t.cpf, t.idUsuario);
    marcaImportado();
    atualizaLinha();
    if (novo == 0) {
        ui::showWarning(QString::fromUtf8("Este candidato já está no seu banco de talentos."));
        return;
    }
    if (!ui::confirm(QString::fromUtf8("Candidato importado para seu banco de talentos com sucesso.\r\r"
                       "Deseja aplicar um critério de avaliação nele agora?")))
        return;
    if (!ui::podeAbrirComando(QString::fromUtf8("actAplicarCriterio"), sessao_)) return;
    auto* wizard = new TfrmSelectCandidato(sessao_, this);
    wizard->ColaboradorID = novo;
    ui::execModal(wizard);
}

} // namespace talvane
