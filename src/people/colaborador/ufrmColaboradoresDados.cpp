// The employee record's detail page: the header and the personal-data tabs
// (documents, "Outros dados", dependants, previous jobs, courses), the photo,
// the height and weight arrows, the phone clearing and the booklet updates.

#include "people/imagemjpeg.h"
#include "people/colaborador/ufrmAtualizarCarteiras.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/colaborador/ufrmColaboradoresOutrosDados.h"
#include "people/dependentes/ufrmDependentes.h"

#include "core/ui/registro.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/settings.h"
#include "comum/ufrmCadastroCategoria.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "core/utils/utils_codificacao.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QKeyEvent>
#include <QApplication>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;
using talvane::ui::showInfo;
using talvane::ui::WaitCursor;

namespace {

// The limit in bytes: 50 x 1024 = 51200, the "50KB" of the message in TrocaFotoArquivo. That
// method uses it twice, for the size check and for the read itself, and the text does not follow
// the constant, so a new limit means changing both.
const int kLimiteFoto = 51200;

// Applies a detail list's pending changes at once and re-reads it; an error is
// shown in an "Aviso" box and the change stays pending.
bool aplicaAgora(TdmColaboradores* d, ClientDataSet* ds) {
    // The callers below ignore the result: the user has already seen the message by then, and
    // nothing further depends on it.
    return ui::executa([d, ds] { return d->aplica(ds); });
}

} // namespace

// ---- building the detail page ----------------------------------------------------------------

void TfrmColaboradores::criaCabecalho(QWidget* parent, QVBoxLayout* layout) {
    // The actions for the branch and team buttons are used here, so they must have been created
    // before the header is built. The same holds for the module's position list, which the
    // drop-down of "Cargo" reads.
    auto* cab = new QWidget(parent);
    cab->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* h = new QHBoxLayout(cab);
    h->setContentsMargins(4, 4, 4, 4);
    imgFoto = new QLabel(cab);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(96, 120);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setToolTip(QStringLiteral("Duplo clique para trocar a foto"));
    // A label has no signal for a double click, so the window watches the photo's events itself
    // and answers them in eventFilter.
    imgFoto->installEventFilter(this);
    h->addWidget(imgFoto);

    auto* g = new QGridLayout;
    edtNome = ui::campoTexto(cab, QStringLiteral("dbedtNome"), dtsPadrao, QStringLiteral("Nome"));
    auto* edtApelido = ui::campoTexto(cab, QStringLiteral("dbedtApelido"), dtsPadrao, QStringLiteral("Apelido"));
    auto* cbTipo = ui::comboItens(cab, QStringLiteral("dbcbTipo"), dtsPadrao, QStringLiteral("Tipo"),
                       {QStringLiteral("Aposentado"), QStringLiteral("Autônomo"), QStringLiteral("Assessor"),
                        QStringLiteral("Consultor"), QStringLiteral("Empregado"), QStringLiteral("Empregador/Sócio"),
                        QStringLiteral("Estagiário"), QStringLiteral("Freelancer")});
    // The person's TituloID is what gets stored; the user sees the matching Titulo from the
    // module's list. It is kept as a member because the drop-down is disabled for some persons,
    // together with the note created next.
    dblkTitulo = ui::comboLookup(cab, QStringLiteral("dblkTitulo"), dtsPadrao, QStringLiteral("TituloID"), dmColaboradores->cdsTitulo,
                                QStringLiteral("TituloID"), QStringLiteral("Titulo"));
    lblInfoCargo = new QLabel(QStringLiteral("(Atenção: Cargo só poderá ser alterado com Reajuste Salárial)"), cab);
    lblInfoCargo->setObjectName(QStringLiteral("lblInfoCargo"));
    lblInfoCargo->setStyleSheet(QStringLiteral("color: #b00000"));
    lblInfoCargo->setVisible(false);
    // Unlike the two dates below, the labels for branch, state, city and team are bound to no
    // field. They keep their last text until code sets a new one, so whatever changes the person
    // or the branch has to refresh them too.
    lblFilial = new QLabel(QStringLiteral("-"), cab);
    lblFilial->setObjectName(QStringLiteral("lblFilial"));
    lblEstado = new QLabel(cab);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblCidade = new QLabel(cab);
    lblCidade->setObjectName(QStringLiteral("lblCidade"));
    lblEquipe = new QLabel(QStringLiteral("-"), cab);
    lblEquipe->setObjectName(QStringLiteral("lblEquipe"));
    lblEquipe->setCursor(Qt::PointingHandCursor);
    lblEquipe->setMinimumWidth(240);
    lblEquipe->installEventFilter(this);
    auto* lblCriado = new QLabel(cab);
    lblCriado->setObjectName(QStringLiteral("dbtxtCriadoEm"));
    ui::bindLabel(lblCriado, dtsPadrao, QStringLiteral("CriadoEm"));
    auto* lblAtualizado = new QLabel(cab);
    lblAtualizado->setObjectName(QStringLiteral("dbtxtAtualizadoEm"));
    ui::bindLabel(lblAtualizado, dtsPadrao, QStringLiteral("AtualizadoEm"));

    auto* filialBox = new QHBoxLayout;
    filialBox->addWidget(lblFilial);
    filialBox->addSpacing(12);
    filialBox->addWidget(lblCidade);
    filialBox->addSpacing(6);
    filialBox->addWidget(lblEstado);
    filialBox->addWidget(ui::actionButton(actSelectFilial, QStringLiteral("btnSelectFilial"), cab));
    filialBox->addWidget(ui::actionButton(actCadastraFilial, QStringLiteral("btnCadastraFilial"), cab));
    filialBox->addStretch(1);
    auto* equipeBox = new QHBoxLayout;
    equipeBox->addWidget(lblEquipe);
    equipeBox->addWidget(ui::actionButton(actEditarEquipe, QStringLiteral("btnEditarEquipe"), cab));
    equipeBox->addStretch(1);

    g->addWidget(new QLabel(QStringLiteral("Nome:"), cab), 0, 0);
    g->addWidget(edtNome, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Apelido:"), cab), 1, 0);
    g->addWidget(edtApelido, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), cab), 1, 2);
    g->addWidget(cbTipo, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cargo:"), cab), 2, 0);
    g->addWidget(dblkTitulo, 2, 1);
    g->addWidget(lblInfoCargo, 2, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), cab), 3, 0);
    g->addLayout(filialBox, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Equipe:"), cab), 4, 0);
    g->addLayout(equipeBox, 4, 1, 1, 3);
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Criado em:"), cab));
    datas->addWidget(lblCriado);
    datas->addSpacing(16);
    datas->addWidget(new QLabel(QStringLiteral("Última Atualização:"), cab));
    datas->addWidget(lblAtualizado);
    datas->addStretch(1);
    g->addLayout(datas, 5, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    h->addLayout(g, 1);
    layout->addWidget(cab);
}

// Builds the whole detail page in a fixed order: the header, the empty tabs, the contents of the
// three tabs this file owns, and last the signal handlers. Since the handlers are tied at the end,
// adding and filling the tabs starts no loading.
void TfrmColaboradores::criaAbas() {
    pgcPadrao->setTabText(pgcPadrao->indexOf(tabDetalhe), QStringLiteral("Detalhes"));
    auto* dl = new QVBoxLayout(tabDetalhe);
    dl->setContentsMargins(0, 0, 0, 0);
    criaCabecalho(tabDetalhe, dl);
    pgcDetalhe = new QTabWidget(tabDetalhe);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    dl->addWidget(pgcDetalhe, 1);
    // The page is made without a parent because addTab hands it to pgcDetalhe, which then owns it.
    // The object name repeats the member's name, so a tab can be found by name as well.
    auto aba = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        pgcDetalhe->addTab(w, titulo);
        return w;
    };
    tabDados = aba("tabDados", QStringLiteral("Dados pessoais"));
    tabDadosSec = aba("tabDadosSec", QStringLiteral("Dados Secundários"));
    tabCurso = aba("tabCurso", QStringLiteral("Curso e Formação"));
    tabHistoricoAPR = aba("tabHistoricoAPR", QStringLiteral("Histórico Análise do Perfil Real"));
    tabOcupacao = aba("tabOcupacao", QStringLiteral("Ocupações"));
    tabCHA = aba("tabCHA", QStringLiteral("C.H.A"));
    tabGestaoCusto = aba("tabGestaoCusto", QStringLiteral("Gestão Financeira"));
    tabLocalTrabalho = aba("tabLocalTrabalho", QStringLiteral("Local de Trabalho"));
    tabOcorrencia = aba("tabOcorrencia", QStringLiteral("Ocorrências"));
    TabCriterios = aba("TabCriterios", QStringLiteral("Critérios de Avaliação"));
    tabHorarios = aba("tabHorarios", QStringLiteral("Horários"));
    // Tabs whose modules are not part of this window yet stay hidden until
    // they register their loader.
    for (QWidget* w : {tabHistoricoAPR, tabOcupacao, tabCHA, tabGestaoCusto, tabLocalTrabalho, tabOcorrencia,
                       TabCriterios, tabHorarios})
        pgcDetalhe->setTabVisible(pgcDetalhe->indexOf(w), false);

    // Each of these three lays out a tab page created above, so they cannot run before it exists.
    // They also fill members that other methods rely on, such as the grids and the wedding date
    // widgets.
    criaAbaDados();
    criaAbaDadosSec();
    criaAbaCurso();
    // The window sees the tab bar's events before the bar does, so it can act on a click or a key
    // before the tab changes.
    pgcDetalhe->tabBar()->installEventFilter(this);
    ui::aoMudarAba(pgcDetalhe, [this](int) {
        // While abrindoDetalhe_ is set, tabs can be switched by code without a load for each
        // switch; a change made at any other time goes through the dispatcher, which loads the tab
        // now in front.
        if (!abrindoDetalhe_) pgcDetalheChange();
    });

    // Cities follow the chosen states; the wedding date shows while the status
    // written in the field is "Casado" (the list writes its choice after its
    // index has changed, so the field is looked at once it has).
    connect(dtsPadrao, &DataSource::recordChanged, this, [this] {
        filtraCidades();
        mostraDataCasamento();
    });
}

// Puts five groups in a scroll area, each a form with its own save button. Four of them edit the
// person through dtsPadrao; "Identidade" edits the documents through dsDocumento. The source given
// to a group's button must be the one its fields use, or the button would save the other dataset.
void TfrmColaboradores::criaAbaDados() {
    auto* area = new QScrollArea(tabDados);
    area->setWidgetResizable(true);
    // A click on the page (or on a group's save button) leaves the focus in the field being typed.
    area->setFocusPolicy(Qt::NoFocus);
    auto* conteudo = new QWidget;
    auto* g = new QGridLayout(conteudo);
    auto* outer = new QVBoxLayout(tabDados);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    area->setWidget(conteudo);

    // Endereço
    auto* gEnd = ui::grupo(conteudo, QStringLiteral("Endereço"), QStringLiteral("grpEndereco"));
    auto* fe = new QFormLayout(gEnd);
    // Names each field "dbedt" plus its column, so "Endereco" becomes "dbedtEndereco".
    // ExcluiTelefone relies on the same pattern to find a phone field again, so the prefix must
    // stay the same across the page.
    auto bind = [this](QWidget* parent, QFormLayout* f, const QString& rotulo, const QString& campo,
                       const QString& mascara = QString()) {
        auto* e = ui::campoTexto(parent, QStringLiteral("dbedt") + campo, dtsPadrao, campo, mascara);
        f->addRow(rotulo, e);
        return e;
    };
    bind(gEnd, fe, QStringLiteral("Endereço:"), QStringLiteral("Endereco"));
    bind(gEnd, fe, QStringLiteral("Número:"), QStringLiteral("Numero"));
    bind(gEnd, fe, QStringLiteral("Bairro:"), QStringLiteral("Bairro"));
    bind(gEnd, fe, QStringLiteral("Complemento:"), QStringLiteral("Complemento"));
    bind(gEnd, fe, QStringLiteral("CEP:"), QStringLiteral("CEP"), QStringLiteral("00000-999"));
    auto* cbEndEstado = ui::comboLookup(gEnd, QStringLiteral("dblkEnderecoEstado"), dtsPadrao, QStringLiteral("EnderecoEstadoID"), dmColaboradores->cdsEstado,
                        QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    fe->addRow(QStringLiteral("Estado:"), cbEndEstado);
    // The address and the birthplace use separate city lists, cdsCidadeEnd here and cdsCidadeNasc
    // below, because the two states may differ and each list follows its own. The states need just
    // one list, cdsEstado, which all the state drop-downs share.
    auto* cbEndCidade = ui::comboLookup(gEnd, QStringLiteral("dblkEnderecoCidade"), dtsPadrao, QStringLiteral("EnderecoCidadeID"), dmColaboradores->cdsCidadeEnd,
                        QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    fe->addRow(QStringLiteral("Cidade:"), cbEndCidade);
    auto* obsEnd = new QPlainTextEdit(gEnd);
    obsEnd->setObjectName(QStringLiteral("dbmmEnderecoObservacao"));
    obsEnd->setMaximumHeight(50);
    ui::bindMemo(obsEnd, dtsPadrao, QStringLiteral("EnderecoObservacao"));
    fe->addRow(QStringLiteral("Observação:"), obsEnd);
    botaoSalvarGrupo(gEnd, fe, dtsPadrao, QStringLiteral("btnSalvarEndereco"));

    // Contato
    auto* gCont = ui::grupo(conteudo, QStringLiteral("Contato"), QStringLiteral("grpContato"));
    auto* fc = new QFormLayout(gCont);
    // Puts a phone field and its clear button on one row. The button's name comes from the
    // action's: mid(3) drops the first three letters, so "actExcluirTelefone" gives
    // "btnExcluirTelefone". The action must therefore already have its object name, with a
    // three-letter prefix, when this runs.
    auto comLimpar = [&](const QString& rotulo, const QString& campo, QAction* limpar) {
        auto* e = ui::campoTelefone(gCont, QStringLiteral("dbedt") + campo, dtsPadrao, campo);
        auto* h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(ui::actionButton(limpar, QStringLiteral("btn") + limpar->objectName().mid(3), gCont));
        fc->addRow(rotulo, h);
    };
    comLimpar(QStringLiteral("Telefone Residencial:"), QStringLiteral("Telefone"), actExcluirTelefone);
    comLimpar(QStringLiteral("Celular:"), QStringLiteral("Celular"), actExcluirCelular);
    comLimpar(QStringLiteral("Celular Alternativo:"), QStringLiteral("CelularAlternativo"), actExcluirCelularAlternativo);
    bind(gCont, fc, QStringLiteral("E-mail Empresarial:"), QStringLiteral("Email"));
    bind(gCont, fc, QStringLiteral("E-mail Pessoal:"), QStringLiteral("EmailPessoal"));
    botaoSalvarGrupo(gCont, fc, dtsPadrao, QStringLiteral("btnSalvarContato"));

    // Outros
    auto* gOutros = ui::grupo(conteudo, QStringLiteral("Outros"), QStringLiteral("grpOutros"));
    auto* fo = new QFormLayout(gOutros);
    auto* cbEstadoCivil = ui::comboItens(gOutros, QStringLiteral("dbcbEstadoCivil"), dtsPadrao, QStringLiteral("EstadoCivil"),
                       {QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Divorciado"),
                        QStringLiteral("Viúvo"), QStringLiteral("Desquitado")});
    fo->addRow(QStringLiteral("Estado Civil:"), cbEstadoCivil);
    auto* edtCasamento = ui::campoData(gOutros, QStringLiteral("dbedtDataEstadoCivil"), dtsPadrao, QStringLiteral("DataEstadoCivil"));
    auto* lblCasamento = new QLabel(QStringLiteral("Data do Casamento:"), gOutros);
    fo->addRow(lblCasamento, edtCasamento);
    // Label and field are both kept, since mostraDataCasamento has to hide the two together;
    // hiding the field alone would leave its caption standing in the form.
    lblDataCasamento_ = lblCasamento;
    edtDataCasamento_ = edtCasamento;
    botaoSalvarGrupo(gOutros, fo, dtsPadrao, QStringLiteral("btnSalvarOutros"));

    // Nascimento
    auto* gNasc = ui::grupo(conteudo, QStringLiteral("Nascimento"), QStringLiteral("grpNascimento"));
    auto* fn = new QFormLayout(gNasc);
    auto* edtNasc = ui::campoData(gNasc, QStringLiteral("dbedtDataNascimento"), dtsPadrao, QStringLiteral("DataNascimento"));
    fn->addRow(QStringLiteral("Data de Nascimento:"), edtNasc);
    bind(gNasc, fn, QStringLiteral("Nacionalidade:"), QStringLiteral("Nacionalidade"));
    bind(gNasc, fn, QStringLiteral("Nome do Pai:"), QStringLiteral("NomeDoPai"));
    bind(gNasc, fn, QStringLiteral("Nome da Mãe:"), QStringLiteral("NomeDaMae"));
    auto* cbRaca = ui::comboItens(gNasc, QStringLiteral("dbcbRacaCor"), dtsPadrao, QStringLiteral("RacaCor"),
                       {QStringLiteral("Não Informada"), QStringLiteral("Amarelo"), QStringLiteral("Branco"),
                        QStringLiteral("Negro"), QStringLiteral("Pardo")});
    fn->addRow(QStringLiteral("Raça/Cor:"), cbRaca);
    auto* cbSexo = ui::comboItens(gNasc, QStringLiteral("dbcbSexo"), dtsPadrao, QStringLiteral("Sexo"), {QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    fn->addRow(QStringLiteral("Sexo:"), cbSexo);
    auto* cbEstado = ui::comboLookup(gNasc, QStringLiteral("dblkEstado"), dtsPadrao, QStringLiteral("EstadoID"), dmColaboradores->cdsEstado, QStringLiteral("EstadoID"),
                        QStringLiteral("Estado"));
    fn->addRow(QStringLiteral("Naturalidade (Estado):"), cbEstado);
    auto* cbCidade = ui::comboLookup(gNasc, QStringLiteral("dblkCidade"), dtsPadrao, QStringLiteral("CidadeID"), dmColaboradores->cdsCidadeNasc, QStringLiteral("CidadeID"),
                        QStringLiteral("Cidade"));
    fn->addRow(QStringLiteral("Naturalidade (Cidade):"), cbCidade);
    botaoSalvarGrupo(gNasc, fn, dtsPadrao, QStringLiteral("btnSalvarNascimento"));

    // Identidade (documents)
    auto* gId = ui::grupo(conteudo, QStringLiteral("Identidade"), QStringLiteral("grpIdentidade"));
    auto* fi = new QFormLayout(gId);
    // The same helper as bind above, but tied to dsDocumento. What is typed here puts the
    // documents in edit and not the person, so the two are posted separately.
    auto doc = [this](QWidget* parent, QFormLayout* f, const QString& rotulo, const QString& campo,
                      const QString& mascara = QString()) {
        auto* e = ui::campoTexto(parent, QStringLiteral("dbedt") + campo, dsDocumento, campo, mascara);
        f->addRow(rotulo, e);
        return e;
    };
    doc(gId, fi, QStringLiteral("RG:"), QStringLiteral("RGNumero"));
    doc(gId, fi, QStringLiteral("Órgão Expedidor:"), QStringLiteral("RGOrgaoExpedidor"));
    auto* cbRGEstado = ui::comboLookup(gId, QStringLiteral("dblkRGEmissaoEstado"), dsDocumento, QStringLiteral("RGEmissaoEstadoID"), dmColaboradores->cdsEstado,
                        QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    fi->addRow(QStringLiteral("Estado Emissor:"), cbRGEstado);
    auto* edtRGEmissao = ui::campoData(gId, QStringLiteral("dbedtRGEmissao"), dsDocumento, QStringLiteral("RGEmissao"));
    fi->addRow(QStringLiteral("Emissão:"), edtRGEmissao);
    doc(gId, fi, QStringLiteral("CPF:"), QStringLiteral("CPF"), QStringLiteral("999.999.999-99"));
    doc(gId, fi, QStringLiteral("Doc. Origem Linha 1:"), QStringLiteral("RGDocOrigem1"));
    doc(gId, fi, QStringLiteral("Doc. Origem Linha 2:"), QStringLiteral("RGDocOrigem2"));
    // Passing dsDocumento makes this button post the documents, and their after-post handler then
    // applies them.
    botaoSalvarGrupo(gId, fi, dsDocumento, QStringLiteral("btnSalvarIdentidade"));

    g->addWidget(gEnd, 0, 0);
    g->addWidget(gCont, 0, 1);
    g->addWidget(gNasc, 1, 0);
    auto* direita = new QVBoxLayout;
    direita->addWidget(gId);
    direita->addWidget(gOutros);
    g->addLayout(direita, 1, 1);
    // The empty third row takes the spare height, so the groups stay at the top at their natural
    // size in a tall window.
    g->setRowStretch(2, 1);
}

// Builds three inner tabs: work papers and measures, dependants, and previous jobs. Dependants are
// edited in a dialog and their grid is read-only, while jobs are typed straight into the grid. The
// first tab mixes groups of the person with groups of the documents, so look at each group's
// source before moving a field.
void TfrmColaboradores::criaAbaDadosSec() {
    auto* l = new QVBoxLayout(tabDadosSec);
    l->setContentsMargins(0, 0, 0, 0);
    pgcDadosSec = new QTabWidget(tabDadosSec);
    pgcDadosSec->setObjectName(QStringLiteral("pgcDadosSec"));
    l->addWidget(pgcDadosSec);
    tabOutros = new QWidget;
    tabOutros->setObjectName(QStringLiteral("tabOutros"));
    tabDependentes = new QWidget;
    tabDependentes->setObjectName(QStringLiteral("tabDependentes"));
    tabEmpregos = new QWidget;
    tabEmpregos->setObjectName(QStringLiteral("tabEmpregos"));
    pgcDadosSec->addTab(tabOutros, QStringLiteral("Secundário 1"));
    pgcDadosSec->addTab(tabDependentes, QStringLiteral("Dependentes"));
    pgcDadosSec->addTab(tabEmpregos, QStringLiteral("Empregos"));
    ui::aoMudarAba(pgcDadosSec, [this](int) {
        // The inner tabs share the dispatcher of the outer ones. A change here counts only while
        // "Dados Secundários" is the tab in front; otherwise the dispatcher would run again for an
        // outer tab that has not changed.
        if (!abrindoDetalhe_ && pgcDetalhe->currentWidget() == tabDadosSec) pgcDetalheChange();
    });

    // ---- Secundário 1
    auto* g = new QGridLayout(tabOutros);
    // With `data` true the row gets a date field, as for CTPSEmissao, CNHValidade and CNHEmissao;
    // without it, a plain text field. Both kinds get the same "dbedt" name and are bound to the
    // documents.
    auto doc = [this](QWidget* parent, QFormLayout* f, const QString& rotulo, const QString& campo, bool data = false) {
        const QString nome = QStringLiteral("dbedt") + campo;
        f->addRow(rotulo, data ? ui::campoData(parent, nome, dsDocumento, campo)
                               : ui::campoTexto(parent, nome, dsDocumento, campo));
    };
    auto* gCtps = ui::grupo(tabOutros, QStringLiteral("Carteira de trabalho - CTPS"), QStringLiteral("grpCTPS"));
    auto* fc = new QFormLayout(gCtps);
    doc(gCtps, fc, QStringLiteral("Número:"), QStringLiteral("CTPSNumero"));
    doc(gCtps, fc, QStringLiteral("Série:"), QStringLiteral("CTPSSerie"));
    doc(gCtps, fc, QStringLiteral("Dígito:"), QStringLiteral("CTPSDigito"));
    auto* cbCtpsEstado = ui::comboLookup(gCtps, QStringLiteral("dblkCTPSEstado"), dsDocumento, QStringLiteral("CTPSEstadoID"), dmColaboradores->cdsEstado,
                        QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    fc->addRow(QStringLiteral("Estado:"), cbCtpsEstado);
    doc(gCtps, fc, QStringLiteral("Emissão:"), QStringLiteral("CTPSEmissao"), true);
    botaoSalvarGrupo(gCtps, fc, dsDocumento, QStringLiteral("btnSalvarCTPS"));

    auto* gCnh = ui::grupo(tabOutros, QStringLiteral("Habilitação - CNH"), QStringLiteral("grpCNH"));
    auto* fh = new QFormLayout(gCnh);
    doc(gCnh, fh, QStringLiteral("Número:"), QStringLiteral("CNHNumero"));
    doc(gCnh, fh, QStringLiteral("Categoria:"), QStringLiteral("CNHCategoria"));
    doc(gCnh, fh, QStringLiteral("Validade:"), QStringLiteral("CNHValidade"), true);
    doc(gCnh, fh, QStringLiteral("Emissão:"), QStringLiteral("CNHEmissao"), true);
    botaoSalvarGrupo(gCnh, fh, dsDocumento, QStringLiteral("btnSalvarCNH"));

    auto* gInt = ui::grupo(tabOutros, QStringLiteral("Interno"), QStringLiteral("grpInterno"));
    auto* fin = new QFormLayout(gInt);
    // This group sits beside the document groups but belongs to the person: its fields and its
    // save button use dtsPadrao.
    auto* edtLivro = ui::campoTexto(gInt, QStringLiteral("dbedtLivroRegistro"), dtsPadrao, QStringLiteral("LivroRegistro"));
    fin->addRow(QStringLiteral("Livro de Registro:"), edtLivro);
    auto* edtPagina = ui::campoNumero(gInt, QStringLiteral("dbedtPaginaLivroRegistro"), dtsPadrao, QStringLiteral("PaginaLivroRegistro"));
    fin->addRow(QStringLiteral("Página:"), edtPagina);
    // The button shows "..." (a button's text drops a trailing ellipsis of its
    // command unless it is given explicitly) with the hint as its tool tip.
    actOutrosDados->setIconText(actOutrosDados->text());
    auto* btnOutrosDados = ui::actionButton(actOutrosDados, QStringLiteral("btnOutrosDados"), gInt);
    btnOutrosDados->setAutoRaise(false);
    btnOutrosDados->setMinimumWidth(32);
    fin->addRow(QString(), btnOutrosDados);
    botaoSalvarGrupo(gInt, fin, dtsPadrao, QStringLiteral("btnSalvarInterno"));
    ui::aoAcionar(actOutrosDados, [this] {
        // Both edits are posted before the dialog opens, so that it does not start from values
        // that exist only on screen. Posting the person comes first because a new person may get
        // its key from it, and the documents hang on that key.
        GravaSeEditando(cdsPadrao, dtsPadrao);
        GravaSeEditando(cdsDocumento, dsDocumento);
        // Still no key after the post means there is no stored person to open the dialog for.
        if (cdsPadraoColaboradorID().isNull()) return;
        CarregaDocumentos();
        TfrmColaboradoresOutrosDados dlg(sessao_, this, cdsPadraoColaboradorID().asInteger());
        ui::execModal(&dlg);
        // The person is the same as before the dialog, so the plain call would find its documents
        // already loaded and return at once. Forcing it reads them again and shows what the dialog
        // may have saved.
        CarregaDocumentos(true);
    });

    auto* gCarga = ui::grupo(tabOutros, QStringLiteral("Carga Horária"), QStringLiteral("grpCargaHoraria"));
    auto* fch = new QFormLayout(gCarga);
    // The column names are plain ASCII and go through QLatin1String; the captions carry accents,
    // as in "Início", and need fromUtf8. Swapping the two would garble the captions.
    for (auto [campo, rotulo] : {std::pair{"CargaHorariaInicio", "Hora Início:"}, std::pair{"CargaHorariaFim", "Hora Término:"},
                                 std::pair{"CargaHorariaInterInicio", "Intervalo Início:"},
                                 std::pair{"CargaHorariaInterFim", "Intervalo Término:"}}) {
        auto* e = ui::campoTexto(gCarga, QStringLiteral("dbedt") + QLatin1String(campo), dtsPadrao, QLatin1String(campo), QStringLiteral("90:00"));
        fch->addRow(QString::fromUtf8(rotulo), e);
    }
    botaoSalvarGrupo(gCarga, fch, dtsPadrao, QStringLiteral("btnSalvarCargaHoraria"));

    auto* gUni = ui::grupo(tabOutros, QStringLiteral("Uniforme"), QStringLiteral("grpUniforme"));
    auto* fu = new QFormLayout(gUni);
    for (auto [campo, rotulo] : {std::pair{"TamanhoCamisa", "Camisa:"}, std::pair{"TamanhoCalca", "Calça:"},
                                 std::pair{"TamanhoTenis", "Tênis:"}, std::pair{"TamanhoLuvas", "Luvas:"}}) {
        auto* e = ui::campoTexto(gUni, QStringLiteral("dbedt") + QLatin1String(campo), dtsPadrao, QLatin1String(campo));
        fu->addRow(QString::fromUtf8(rotulo), e);
    }
    // Builds a number field with its up and down buttons and its unit. As with the phones, the
    // button names come from the actions: "actAlturaMais" gives "btnAlturaMais". The two actions
    // are passed up first, then down; the compiler would not notice them swapped.
    auto seta = [this, gUni, fu](const QString& campo, const QString& rotulo, const QString& unidade, QAction* mais,
                                 QAction* menos) {
        auto* e = ui::campoNumero(gUni, QStringLiteral("dbedt") + campo, dtsPadrao, campo);
        auto* h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(ui::actionButton(mais, QStringLiteral("btn") + mais->objectName().mid(3), gUni));
        h->addWidget(ui::actionButton(menos, QStringLiteral("btn") + menos->objectName().mid(3), gUni));
        h->addWidget(new QLabel(unidade, gUni));
        fu->addRow(rotulo, h);
    };
    seta(QStringLiteral("Altura"), QStringLiteral("Altura:"), QStringLiteral("M"), actAlturaMais, actAlturaMenos);
    seta(QStringLiteral("Peso"), QStringLiteral("Peso:"), QStringLiteral("KG"), actPesoMais, actPesoMenos);
    auto* obsUni = new QPlainTextEdit(gUni);
    obsUni->setObjectName(QStringLiteral("dbmmVestimentaObs"));
    obsUni->setMaximumHeight(50);
    ui::bindMemo(obsUni, dtsPadrao, QStringLiteral("VestimentaObs"));
    fu->addRow(QStringLiteral("Observação:"), obsUni);
    botaoSalvarGrupo(gUni, fu, dtsPadrao, QStringLiteral("btnSalvarUniforme"));

    g->addWidget(gCtps, 0, 0);
    g->addWidget(gCnh, 0, 1);
    g->addWidget(gInt, 0, 2);
    g->addWidget(gCarga, 1, 0);
    g->addWidget(gUni, 1, 1, 1, 2);
    // The empty row below the groups takes the spare height, as on the personal data tab.
    g->setRowStretch(2, 1);

    // ---- Dependentes
    auto* ld = new QVBoxLayout(tabDependentes);
    auto* bd = new QHBoxLayout;
    bd->addWidget(ui::actionButton(actNovoDependente, QStringLiteral("btnNovoDependente"), tabDependentes));
    bd->addWidget(ui::actionButton(actEditarDependente, QStringLiteral("btnEditarDependente"), tabDependentes));
    bd->addWidget(ui::actionButton(actExcluirDependente, QStringLiteral("btnExcluirDependente"), tabDependentes));
    bd->addStretch(1);
    ld->addLayout(bd);
    grdDependentes_ = new ui::DBGrid(tabDependentes);
    grdDependentes_->setObjectName(QStringLiteral("grdDependentes"));
    grdDependentes_->setDataSource(dtsDependente);
    grdDependentes_->setReadOnly(true);
    // The Delete key is turned off so that a dependant is removed only through the command, which
    // asks for confirmation and updates the buttons afterwards. The jobs and courses grids turn it
    // off too, as their commands also ask first.
    grdDependentes_->setDeleteKeyEnabled(false);
    grdDependentes_->installEventFilter(this);
    grdDependentes_->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
                                 {QStringLiteral("Parentesco"), QStringLiteral("Parentesco"), 110},
                                 {QStringLiteral("DataNascimento"), QStringLiteral("Data de Nascimento"), 130},
                                 {QStringLiteral("Sexo"), QStringLiteral("Sexo"), 90},
                                 {QStringLiteral("CPF"), QStringLiteral("CPF"), 120}});
    // A double-click edits as the edit command does, and only where it may; a
    // user who may only consult sees the dependant in a dialog that saves nothing.
    ui::aoDuploCliqueRegistro(grdDependentes_, access::Tag::Nenhuma, [this] {
        // Three cases: with the command enabled, the dialog opens for editing; with it disabled
        // for a user who may write, nothing happens; for a user who may only consult, the dialog
        // opens to be read. On an empty list EditarDependente returns by itself.
        if (actEditarDependente->isEnabled() || !access::podeEscrever(this)) EditarDependente();
    });
    ld->addWidget(grdDependentes_, 1);

    // ---- Empregos
    auto* le = new QVBoxLayout(tabEmpregos);
    auto* be = new QHBoxLayout;
    for (auto [a, n] : {std::pair{actNovoEmprego, "btnNovoEmprego"}, std::pair{actSalvarEmprego, "btnSalvarEmprego"},
                        std::pair{actCancelarEmprego, "btnCancelarEmprego"},
                        std::pair{actExcluirEmprego, "btnExcluirEmprego"}})
        be->addWidget(ui::actionButton(a, QString::fromLatin1(n), tabEmpregos));
    be->addStretch(1);
    le->addLayout(be);
    grdEmpregos_ = new ui::DBGrid(tabEmpregos);
    grdEmpregos_->setObjectName(QStringLiteral("grdEmpregos"));
    grdEmpregos_->setDataSource(dtsEmprego);
    // The cells are edited in place, so the selection is a single cell and not the row; "Novo"
    // below depends on this to put the cursor in one column.
    grdEmpregos_->setRowSelect(false);
    grdEmpregos_->dataModel()->setEditable(true);
    grdEmpregos_->setDeleteKeyEnabled(false);
    grdEmpregos_->setColumns({{QStringLiteral("RazaoSocial"), QStringLiteral("Empresa"), 220},
                              {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130},
                              {QStringLiteral("MatriculaCadastro"), QStringLiteral("Matrícula no Cadastro"), 130},
                              {QStringLiteral("Cargo"), QStringLiteral("Cargo"), 150},
                              {QStringLiteral("Admissao"), QStringLiteral("Admissão"), 90},
                              {QStringLiteral("Demissao"), QStringLiteral("Demissão"), 90},
                              {QStringLiteral("Experiencia"), QStringLiteral("Experiência"), 100},
                              {QStringLiteral("CargaHoraria"), QStringLiteral("Carga Horária"), 90},
                              {QStringLiteral("Intervalo"), QStringLiteral("Intervalo"), 80}});
    le->addWidget(grdEmpregos_, 1);
    // A posted job is written at once, whichever way the post came about, so the save command only
    // has to post. If the write fails, the message is shown from here and the post itself stands,
    // with the change still pending.
    cdsEmprego->afterPost.liga(this, [this](ClientDataSet& ds) { aplicaAgora(dmColaboradores, &ds); });
    cdsEmprego->afterDelete.liga(this, [this](ClientDataSet& ds) { aplicaAgora(dmColaboradores, &ds); });
    ui::aoAcionar(actNovoEmprego, [this] {
        // A job belongs to a person, so none can be added before the list is loaded and the person
        // has a key.
        if (!cdsEmprego->active() || cdsPadraoColaboradorID().isNull()) return;
        cdsEmprego->append();
        const int col = grdEmpregos_->columnOfField(QStringLiteral("RazaoSocial"));
        grdEmpregos_->setFocus();
        // recNo counts from 1 and the grid's rows from 0: if the new job is record 4, its row is
        // 3. The column is looked up by field name, so the grid's columns can be reordered without
        // touching this.
        grdEmpregos_->setCurrentIndex(grdEmpregos_->model()->index(cdsEmprego->recNo() - 1, col));
    });
    ui::aoAcionar(actSalvarEmprego, [this] { GravaSeEditando(cdsEmprego); });
    ui::aoAcionar(actCancelarEmprego, [this] {
        if (cdsEmprego->isEditing()) cdsEmprego->cancel();
    });
    ui::aoAcionar(actExcluirEmprego, [this] {
        if (!cdsEmprego->active() || cdsEmprego->isEmpty()) return;
        // remove triggers the afterDelete handler above, which writes the deletion at once. The
        // cancel command cannot bring the job back, so the question has to come before it.
        if (ui::confirmaExclusao(QStringLiteral("o emprego selecionado"))) cdsEmprego->remove();
    });
}

// The grid and the note field below it share dtsCursos, so the note shown is always that of the
// current course, and typing in either one edits the same record. The label between them is not
// bound and is rewritten by rotuloObs whenever the current course or its title may have changed.
void TfrmColaboradores::criaAbaCurso() {
    auto* l = new QVBoxLayout(tabCurso);
    auto* b = new QHBoxLayout;
    for (auto [a, n] : {std::pair{actNovoCurso, "btnNovoCurso"}, std::pair{actSalvarCurso, "btnSalvarCurso"},
                        std::pair{actCancelarCurso, "btnCancelarCurso"}, std::pair{actExcluirCurso, "btnExcluirCurso"}})
        b->addWidget(ui::actionButton(a, QString::fromLatin1(n), tabCurso));
    b->addSpacing(12);
    b->addWidget(ui::actionButton(actNovaCategoriaCurso, QStringLiteral("btnNovaCategoriaCurso"), tabCurso));
    b->addStretch(1);
    l->addLayout(b);

    grdCursos_ = new ui::DBGrid(tabCurso);
    grdCursos_->setObjectName(QStringLiteral("grdCursos"));
    grdCursos_->setDataSource(dtsCursos);
    grdCursos_->setRowSelect(false);
    grdCursos_->dataModel()->setEditable(true);
    grdCursos_->setDeleteKeyEnabled(false);
    grdCursos_->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Curso/Formação"), 240},
                            {QStringLiteral("lkCategoria"), QStringLiteral("Categoria"), 140},
                            {QStringLiteral("CargaHoraria"), QStringLiteral("Carga Horária (Horas)"), 130},
                            {QStringLiteral("Situacao"), QStringLiteral("Situação"), 110, true,
                             {QStringLiteral("Parado"), QStringLiteral("Em Andamento"), QStringLiteral("Concluído")}},
                            {QStringLiteral("calcValidade"), QStringLiteral("Validade"), 140},
                            {QStringLiteral("DataConclusao"), QStringLiteral("Data Conclusão"), 110},
                            {QStringLiteral("AtualizadoEm"), QStringLiteral("Última Atualização"), 140}});
    l->addWidget(grdCursos_, 1);
    lblObsCurso = new QLabel(tabCurso);
    lblObsCurso->setObjectName(QStringLiteral("lblObsCurso"));
    l->addWidget(lblObsCurso);
    auto* obs = new QPlainTextEdit(tabCurso);
    obs->setObjectName(QStringLiteral("dbmmObsCurso"));
    obs->setMaximumHeight(70);
    ui::bindMemo(obs, dtsCursos, QStringLiteral("Obs"));
    l->addWidget(obs);

    // Reads the title only when there is a current course; with the list closed or empty the
    // quotes stay empty. A course titled Excel gives: Observação do Curso/Formação "Excel":
    auto rotuloObs = [this] {
        const QString titulo = cdsCursos->active() && !cdsCursos->isEmpty()
                                   ? cdsCursos->fieldByName(QStringLiteral("Titulo")).asString()
                                   : QString();
        // A label left on automatic format would render a title that looks like markup. As plain
        // text it is shown exactly as typed.
        lblObsCurso->setTextFormat(Qt::PlainText);
        lblObsCurso->setText(QStringLiteral("   Observação do Curso/Formação \"%1\":").arg(titulo));
    };
    // The module checks and fills a course; the window applies it at once and
    // names the current course above its note.
    connect(dtsCursos, &DataSource::scrolled, this, rotuloObs);
    connect(dtsCursos, &DataSource::dataReset, this, rotuloObs);
    // Applying comes first because it reads the list again; the label is then set from the course
    // that is current after the reload, not from the one before it.
    cdsCursos->afterPost.liga(this, [this, rotuloObs](ClientDataSet& ds) {
        aplicaAgora(dmColaboradores, &ds);
        rotuloObs();
    });
    cdsCursos->afterDelete.liga(this, [this, rotuloObs](ClientDataSet& ds) {
        aplicaAgora(dmColaboradores, &ds);
        rotuloObs();
    });
    ui::aoAcionar(actNovoCurso, [this] {
        if (!cdsCursos->active() || cdsPadraoColaboradorID().isNull()) return;
        // append needs a writable dataset, and the list may have been left read-only by the course
        // that was current until now.
        cdsCursos->setReadOnly(false);
        cdsCursos->append();
        grdCursos_->setFocus();
        grdCursos_->setCurrentIndex(
            grdCursos_->model()->index(cdsCursos->recNo() - 1, grdCursos_->columnOfField(QStringLiteral("Titulo"))));
    });
    ui::aoAcionar(actSalvarCurso, [this] { GravaSeEditando(cdsCursos); });
    ui::aoAcionar(actCancelarCurso, [this] {
        if (cdsCursos->isEditing()) cdsCursos->cancel();
    });
    // The company's course categories, then the categories and courses read again.
    ui::aoAcionar(actNovaCategoriaCurso, [this] {
        // The access check comes before anything else, so a refused user has no pending edit
        // posted as a side effect.
        if (!ui::podeAbrirComando(QStringLiteral("actCategoria"), sessao_)) return;
        GravaSeEditando(cdsPadrao, dtsPadrao);
        GravaSeEditando(cdsCursos, dtsCursos);
        auto cadastro = std::make_unique<TfrmCadastroCategoria>(sessao_, this);
        // It opens on the course categories; the user may pick another kind.
        cadastro->mostraVisao(TfrmCadastroCategoria::CursosFormacao, TfrmCadastroCategoria::Escolha::Livre);
        ui::execModal(cadastro.get());
        // Remembers the current course by its key, because the reload below may leave another one
        // current. 0 stands for no course, and only a key above 0 is looked up afterwards.
        const int atual = cdsCursos->active() && !cdsCursos->isEmpty()
                              ? cdsCursos->fieldByName(QStringLiteral("ColaboradorCursosID")).asInteger()
                              : 0;
        // The categories are read before the courses, since the grid shows a category for each
        // course and would otherwise be filled from the old list.
        dmColaboradores->recarregaCategoriasCurso();
        FiltraCursos();
        if (atual > 0) cdsCursos->locate(QStringLiteral("ColaboradorCursosID"), atual);
    });
    ui::aoAcionar(actExcluirCurso, [this] {
        if (!cdsCursos->active() || cdsCursos->isEmpty()) return;
        // A course with a training behind it belongs to that training, so deleting it here stops
        // at a message, before any confirmation. A course typed on this tab has no training number
        // above 0 and goes on to the question.
        if (cdsCursos->fieldByName(QStringLiteral("TreinamentoID")).asInteger() > 0) {
            showInfo(QStringLiteral("Este curso/formação foi registrado pelo treinamento e não pode ser "
                                    "alterado nem excluído aqui."),
                     QStringLiteral("Atenção"));
            return;
        }
        if (ui::confirmaExclusao(QStringLiteral("o curso/formação selecionado"))) cdsCursos->remove();
    });
}

// ---- saving from the keyboard and the groups -------------------------------------------------

void TfrmColaboradores::botaoSalvarGrupo(QGroupBox* grupo, QFormLayout* form, DataSource* fonte, const QString& nome) {
    auto* b = ui::botao(grupo, QString(), nome);
    b->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    b->setToolTip(QStringLiteral("Salvar (F2)"));
    b->setStatusTip(b->toolTip());
    // The button shows only an icon. The accessible name gives a screen reader something to say,
    // and the status tip repeats the hint in the status bar.
    b->setAccessibleName(b->toolTip());
    b->setFixedSize(26, 22);
    // The focus stays in the field being typed.
    b->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(b);
    form->addRow(linha);
    // The dataset is asked from the source when the button is clicked, not when it is built, so
    // the button follows the source if its dataset is set or changed later.
    ui::aoClicar(b, access::Tag::Salva, [this, fonte] { SalvarLista(fonte->dataSet()); });
}

void TfrmColaboradores::keyPressEvent(QKeyEvent* event) {
    // F2 counts only without Ctrl, Shift, Alt or similar; the keypad flag is masked out because it
    // is no key the user holds down. Returning here keeps the base window from handling the same
    // key again; other keys go on to it.
    if (event->key() == Qt::Key_F2 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        SalvarF2();
        return;
    }
    TfrmCadSimples::keyPressEvent(event);
}

void TfrmColaboradores::SalvarF2() { SalvarLista(dataSetEmFoco()); }

// Both F2 and the group buttons end here. confirmaEdicao comes first and can stop the save; the
// dataset's state is looked at only after it. A null dataset, a closed one or one not in edit is
// left alone without a message, so pressing F2 with nothing typed does nothing.
void TfrmColaboradores::SalvarLista(ClientDataSet* ds) {
    if (!ui::confirmaEdicao(this)) return;
    if (!ds || !ds->active() || !ds->isEditing()) return;
    // The post applies (the documents' and the person's after-post handlers);
    // a refused post leaves the list in edit with what was typed.
    gravaAPedido([ds] { ui::executa([ds] { ds->post(); }); });
}

// ---- documents --------------------------------------------------------------------------------

void TfrmColaboradores::CarregaDocumentos(bool forcar) {
    // For a new person there is nothing stored to read, and loading would throw away the documents
    // being typed until its first save.
    if (!cdsPadrao->active() || cdsPadrao->state() == DataSetState::Insert || cdsPadraoColaboradorID().isNull()) {
        return;
    }
    const int id = cdsPadraoColaboradorID().asInteger();
    // The documents of this person are already on screen. Returning here keeps a change of tab
    // from reading them again; `forcar` skips this test when the stored rows may have changed.
    if (!forcar && cdsDocumento->active() && dmColaboradores->documentoDe() == id) return;
    if (cdsDocumento->active() && cdsDocumento->isEditing()) cdsDocumento->post();
    // What is loaded may still belong to the previous person. It is posted and applied before it
    // is replaced, and if something stays pending the load is given up, so a refused change is
    // kept instead of being overwritten.
    if (cdsDocumento->active() && cdsDocumento->changeCount() > 0 && !AplicaDocumentos()) return;
    // The handler is tied on the first load only. Without this test every load would add another
    // one, and a single post would then apply the documents several times.
    if (!aplicaDocumentos_.ligada())
        aplicaDocumentos_ = cdsDocumento->afterPost.liga(this, [this](ClientDataSet&) { AplicaDocumentos(); });
    dmColaboradores->carregaDocumentos(id);
}

// The documents typed on the person being saved for the first time: its key
// given to them, then written in the transaction of its first save (run by
// the record cycle, gravaComORegistro). A failure throws, with the documents
// back as typed: the transaction, the person's insert included, is rolled back.
void TfrmColaboradores::guardaDocumentosDaNovaPessoa() {
    if (!cdsDocumento->active() || cdsDocumento->isEmpty()) return;
    // Neither in edit nor changed: there is nothing to write with the person.
    if (!cdsDocumento->isEditing() && cdsDocumento->changeCount() == 0) return;
    const QVariant id = cdsPadraoColaboradorID().value();
    // Looks for at least one value the user supplied. The two key columns, fields that hold no
    // stored data, nulls and blank texts do not count: a row with only "  " as RGNumero is taken
    // as empty, while one with a CPF is kept. Any non-null number or date counts as typed, even 0.
    bool digitado = false;
    for (int i = 0; i < cdsDocumento->fieldCount(); ++i)
        if (const Field* f = cdsDocumento->field(i);
            f->fieldName().compare(QStringLiteral("ColaboradorID"), Qt::CaseInsensitive) != 0 &&
            f->fieldName().compare(QStringLiteral("ColaboradorDocumentoID"), Qt::CaseInsensitive) != 0 && f->isData() &&
            !f->isNull() && !(f->dataType() == FieldType::String && f->asString().trimmed().isEmpty()))
            digitado = true;
    if (!digitado) {
        // Nothing typed: no row, as for a person saved without documents.
        cdsDocumento->cancelUpdates();
        return;
    }
    // The typed values may already have been posted in memory, with the change still pending; the
    // row then has to go back into edit before it can take the person's key.
    if (!cdsDocumento->isEditing()) cdsDocumento->edit();
    Field& pessoa = cdsDocumento->fieldByName(QStringLiteral("ColaboradorID"));
    pessoa.setValue(id);
    cdsDocumento->post();   // its afterPost leaves it here (the person is not stored yet)
    aplicaComORegistro(cdsDocumento, [this, &pessoa] {
        // The key given to them was rolled back with the person.
        cdsDocumento->edit();
        // The next attempt to save gives the key again through this method. Left in place, the old
        // one would tie the documents to a person that was never stored.
        pessoa.clear();
        cdsDocumento->post();
    });
}

// Returns true when nothing is left to save. With the documents in edit it works in two levels:
// this call posts, the after-post handler calls the method again, and that inner call, no longer
// in edit, applies the change. With one change pending, the inner call brings changeCount from 1
// to 0 and reads the row again; the outer call then only sees 0 and returns true.
bool TfrmColaboradores::AplicaDocumentos() {
    if (!cdsDocumento->active()) return true;
    // A new person's documents are stored by its first save.
    if (documentosDeNovaPessoa()) return true;
    // Posted (the post applies) or nothing to apply: the answer is at hand.
    bool respondido = false;
    const bool aplicados = ui::executa([&] {
        if (cdsDocumento->isEditing()) {
            respondido = true;
            cdsDocumento->post();
            return;
        }
        if (cdsDocumento->changeCount() == 0) {
            respondido = true;
            return;
        }
        stsPadraoPanel(2)->setText(QStringLiteral("Salvando dados..."));
        cdsDocumento->applyUpdatesOrAbort(-1);
        // Read again only when no change is left. Reloading with one still pending would put the
        // stored values in place of what the user typed.
        if (cdsDocumento->changeCount() == 0) cdsDocumento->refresh();
    });
    // In these two cases there is nothing more to do here: the inner call has already cleared the
    // status text and closed the connection, or no write was started at all.
    if (respondido) return cdsDocumento->changeCount() == 0;
    // Reached after success and after failure alike, since executa shows the error instead of
    // letting it through. The status text therefore never stays on "Salvando dados...".
    stsPadraoPanel(2)->clear();
    dmColaboradores->fechaConexao();
    // Both are needed: the apply must have run without an error, and no row may have stayed
    // pending.
    return aplicados && cdsDocumento->changeCount() == 0;
}

// ---- dependants -------------------------------------------------------------------------------

void TfrmColaboradores::FiltraDependentes() {
    // -1 stands for no person, when the list is closed or the key is still null. The module is
    // called in that case too, so the grid does not go on showing the dependants of the person
    // before. The jobs and courses loaders below use the same value.
    const int id = cdsPadrao->active() && !cdsPadraoColaboradorID().isNull() ? cdsPadraoColaboradorID().asInteger() : -1;
    dmColaboradores->carregaDependentes(id);
    AtualizaBotoesDependentes();
}

void TfrmColaboradores::AtualizaBotoesDependentes() {
    // Editing and deleting need a current row, so this has to run after each change to the list.
    // The new command stays enabled without a row, or even a saved person: NovoDependente posts
    // the person first and gives up if there is still no key.
    const bool tem = cdsDependente->active() && !cdsDependente->isEmpty();
    actNovoDependente->setEnabled(true);
    actEditarDependente->setEnabled(tem);
    actExcluirDependente->setEnabled(tem);
}

// The person is posted first because a dependant is stored under its key, which a new person has
// only after the save. The dialog's result is not looked at: the list is read again either way, so
// cancelling costs no more than a reload.
void TfrmColaboradores::NovoDependente() {
    GravaSeEditando(cdsPadrao, dtsPadrao);
    if (cdsPadraoColaboradorID().isNull()) return;
    // The last argument is the dependant's key; 0 opens the dialog for a new one, where
    // EditarDependente passes an existing key.
    auto dlg = std::make_unique<TfrmDependentes>(sessao_, this, cdsPadraoColaboradorID().asInteger(), 0);
    ui::execModal(dlg.get());
    FiltraDependentes();
    dmColaboradores->fechaConexao();
}

void TfrmColaboradores::EditarDependente() {
    if (!cdsDependente->active() || cdsDependente->isEmpty()) return;
    // The key is read before the dialog, because the reload after it may make another row current;
    // locate then returns to the dependant that was edited.
    const int dependente = cdsDependente->fieldByName(QStringLiteral("ColaboradorDependenteID")).asInteger();
    auto dlg = std::make_unique<TfrmDependentes>(sessao_, this, cdsPadraoColaboradorID().asInteger(), dependente);
    ui::execModal(dlg.get());
    FiltraDependentes();
    cdsDependente->locate(QStringLiteral("ColaboradorDependenteID"), dependente);
    dmColaboradores->fechaConexao();
}

void TfrmColaboradores::ExcluirDependente() {
    if (!cdsDependente->active() || cdsDependente->isEmpty()) return;
    if (!ui::confirmaExclusao(QStringLiteral("este registro"))) return;
    dmColaboradores->excluiDependente();
    // The deletion is applied by an explicit call here, whereas the jobs and courses do it from
    // their afterDelete handlers. Without this line the row would leave the grid and stay in the
    // database.
    aplicaAgora(dmColaboradores, cdsDependente);
    AtualizaBotoesDependentes();
}

// ---- previous jobs and courses ------------------------------------------------------------------

void TfrmColaboradores::CarregaEmpregos() {
    const int id = cdsPadrao->active() && !cdsPadraoColaboradorID().isNull() ? cdsPadraoColaboradorID().asInteger() : -1;
    dmColaboradores->carregaEmpregos(id);
}

void TfrmColaboradores::FiltraCursos() {
    const int id = cdsPadrao->active() && !cdsPadraoColaboradorID().isNull() ? cdsPadraoColaboradorID().asInteger() : -1;
    dmColaboradores->carregaCursos(id);
}

// Passes on to the module, which holds the rule. The current moment is an argument, so a caller
// can use one value for a whole list or a fixed one in a test.
QString TfrmColaboradores::calcValidade(int TreinamentoID, const QDate& DataRenovacao, const QDateTime& agora) const {
    return dmColaboradores->calcValidade(TreinamentoID, DataRenovacao, agora);
}

// ---- photo, arrows and phones -----------------------------------------------------------------

void TfrmColaboradores::MostraFoto() {
    // Cleared before any test, so each early return leaves an empty frame: no person, no photo, or
    // bytes that do not decode. Otherwise the picture of the previous person would stay beside
    // this one's name.
    imgFoto->clear();
    if (!cdsPadrao->active() || cdsPadraoColaboradorID().isNull()) return;
    const QByteArray bytes = cdsPadrao->fieldByName(QStringLiteral("Foto")).asBytes();
    if (bytes.isEmpty()) return;
    QImage img;
    if (!img.loadFromData(bytes, "JPEG")) return;
    // Scaled to fit the 96 x 120 frame with its proportions kept: a photo of 600 x 800 is shown as
    // 90 x 120, and a square one as 96 x 96. Only the display is scaled; the stored bytes stay as
    // they are.
    imgFoto->setPixmap(QPixmap::fromImage(img.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmColaboradores::TrocaFoto() {
    const QString arquivo = ui::messages().openFileName(QStringLiteral("Abrir"),
                                                        QStringLiteral("Jpg Image File (*.jpg *.Jpg *.JPG)"), QString());
    // An empty name means the user closed the dialog without choosing, and the photo stays as it
    // is.
    if (!arquivo.isEmpty()) TrocaFotoArquivo(arquivo);
}

// Checks in order of cost: the size on disk, the bounded read, the full decoding. The photo
// reaches the record only after all three, and it is the file's own bytes that are stored, not a
// recompressed picture.
void TfrmColaboradores::TrocaFotoArquivo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    // Exactly 51200 bytes is still accepted; 51201 is refused. This test gives the message with
    // the contact, while the read below applies the same limit again, as the file may change in
    // between.
    if (info.size() > kLimiteFoto) {
        const QString contato =
            AppSettings::value(QStringLiteral("Suporte/Contato"), QStringLiteral("o suporte do sistema")).toString();
        showInfo(QStringLiteral("Foto selecionada ultrapassou o limite do sistema.\r\nO Limite máximo é de 50KB por foto."
                                "\r\n\r\nCaso tenha dúvidas de como redimencionar ou converter sua foto entre em "
                                "contato:\r\n\r\n") +
                     contato,
                 QStringLiteral("Atenção"));
        return;
    }
    QByteArray bytes;
    // An empty answer means the bytes were read; any other text is the reason for the refusal,
    // ready to be shown.
    const QString recusa = utils::leArquivoLimitado(arquivo, kLimiteFoto, QStringLiteral("uma foto"), &bytes);
    if (!recusa.isEmpty()) {
        showError(recusa);
        return;
    }
    // Only a whole picture that decodes as JPEG is stored: reports print it later.
    const QImage img = people::decodificaJpegCompleto(bytes);
    if (img.isNull()) {
        showInfo(QStringLiteral("O arquivo selecionado não é uma imagem JPEG válida."), QStringLiteral("Atenção"));
        return;
    }
    // Noted before edit() changes the state, because it decides what a failed save may undo. If
    // the person was only being viewed, the photo is the sole change and can be cancelled. If the
    // user was already typing, a cancel would also throw away those other fields, so the record is
    // left in edit.
    const bool estavaNavegando = cdsPadrao->state() == DataSetState::Browse;
    const bool gravou = ui::executa([&] {
        imgFoto->setPixmap(QPixmap::fromImage(img.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        cdsPadrao->edit();
        cdsPadrao->fieldByName(QStringLiteral("Foto")).setValue(bytes);
        stsPadraoPanel(2)->setText(QStringLiteral("Salvando dados..."));
        // Posts the whole person, so fields the user had already changed are saved together with
        // the photo, and a rule that refuses one of them refuses the photo too.
        cdsPadrao->post();
    });
    stsPadraoPanel(2)->clear();
    if (gravou) return;
    // Not saved: the person shows the stored picture again.
    if (estavaNavegando && cdsPadrao->isEditing()) cdsPadrao->cancel();
    MostraFoto();
}

// Changes the height on screen without posting it: the person stays in edit, so several clicks on
// the arrows add up to one save. How the new value is worked out, also from an empty height, is
// the module's rule.
void TfrmColaboradores::AlteraAltura(double delta) {
    if (!cdsPadrao->active()) return;
    dtsPadrao->edit();
    // Asking the data source to edit may have no effect, for example when it does not allow it, so
    // the state is checked before the field is written.
    if (!cdsPadrao->isEditing()) return;
    Field& altura = cdsPadrao->fieldByName(QStringLiteral("Altura"));
    altura.setValue(TdmColaboradores::alturaAjustada(altura.value(), delta));
}

// Works as AlteraAltura does, in whole units, and likewise leaves the person in edit until it is
// saved.
void TfrmColaboradores::AlteraPeso(int delta) {
    if (!cdsPadrao->active()) return;
    dtsPadrao->edit();
    if (!cdsPadrao->isEditing()) return;
    Field& peso = cdsPadrao->fieldByName(QStringLiteral("Peso"));
    peso.setValue(TdmColaboradores::pesoAjustado(peso.value(), delta));
}

// Unlike the height and weight arrows, this saves at once, along with anything else already typed
// on the person.
void TfrmColaboradores::ExcluiTelefone(const QString& campo) {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return;
    if (!cdsPadrao->isEditing()) cdsPadrao->edit();
    cdsPadrao->fieldByName(campo).clear();
    cdsPadrao->post();
    // Finds the field by the name the contact group gave it: "Celular" leads to "dbedtCelular".
    // The cursor is put there so that a new number can be typed straight away. If no such widget
    // exists, nothing is focused.
    if (auto* w = findChild<QWidget*>(QStringLiteral("dbedt") + campo)) w->setFocus();
}

// ---- states, cities, wedding date ------------------------------------------------------------

void TfrmColaboradores::mostraDataCasamento() {
    // Record changes can reach this before the "Outros" group is built. Label and field are
    // created together, so testing one covers both.
    if (!lblDataCasamento_) return;
    // Compares with the exact text the drop-down offers; another status, an empty list or a closed
    // one hides both widgets. The date itself is not cleared, so it is shown again if the status
    // goes back to "Casado".
    const bool casado = cdsPadrao->active() && !cdsPadrao->isEmpty() &&
                        cdsPadrao->fieldByName(QStringLiteral("EstadoCivil")).asString() == QStringLiteral("Casado");
    lblDataCasamento_->setVisible(casado);
    edtDataCasamento_->setVisible(casado);
}

void TfrmColaboradores::filtraCidades() {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return;
    // The birth state goes first and the address state second. Both are plain integers, so
    // swapping them would compile and give each drop-down the other's cities.
    dmColaboradores->filtraCidades(cdsPadrao->fieldByName(QStringLiteral("EstadoID")).asInteger(),
                                   cdsPadrao->fieldByName(QStringLiteral("EnderecoEstadoID")).asInteger());
}

// ---- booklet updates ----------------------------------------------------------------------------

void TfrmColaboradores::AtualizaCarteiras() {
    // Posted before the window opens, because the list is read again at the end and an edit still
    // open would get in the way of that.
    GravaSeEditando(cdsPadrao, dtsPadrao);
    {
        // The inner block destroys the dialog before the wait cursor appears and the list is read
        // again.
        TfrmAtualizarCarteiras dlg(sessao_, this);
        ui::execModal(&dlg);
    }
    WaitCursor espera;
    // The window may have changed the stored data of the people in the list, so the list is read
    // again before the user goes on; otherwise the record would go on showing the old values.
    cdsPadrao->refresh();
    dmColaboradores->fechaConexao();
}

} // namespace talvane
