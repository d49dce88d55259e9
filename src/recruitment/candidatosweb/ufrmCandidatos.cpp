/*
 * Shows the web candidates in a searchable grid and, on a second page, the chosen one's analyses
 * and their files. Data flows downwards: the current candidate decides which analyses abreAnalises
 * reads, and the current analysis decides which files abreArquivos reads. Each of these steps ends
 * in atualizaComandos, which derives the enabled commands and visible parts from the datasets.
 * Commands that change data write through BancoWeb or a dialog and then read the affected level
 * again. The CV report is built separately by relatorio, from a user key alone, so it needs
 * neither the list nor a visible window.
 */
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "core/data/textoportugues.h"

#include "recruitment/candidatosweb/aprweb.h"
#include "recruitment/candidatosweb/curriculoweb.h"
#include "recruitment/repositorio.h"
#include "recruitment/candidatosweb/ufrmCandidatoApr.h"
#include "recruitment/candidatosweb/ufrmCandidatoAprArquivo.h"
#include "recruitment/candidatosweb/udmCandidatos.h"
#include "recruitment/webdb.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/utils/utils_file.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <memory>

namespace talvane::recruitment {

using data::ClientDataSet;

namespace {

// The print job's title of the CV.
const QString kTrabalhoImpressao = QStringLiteral("QUELMARINTO - Curriculum Vitae");


} // namespace

// Builds the window without reading any data: the list is read on the first show. Handlers are
// connected only after all widgets exist, so the setup above them does not trigger a search or a
// read.
TfrmCandidatos::TfrmCandidatos(Sessao& sessao, QWidget* AOwner) : TfrmPadraoGrade(sessao, AOwner) {
    setObjectName(QStringLiteral("frmCandidatos"));
    setWindowTitle(QStringLiteral("Quelmarinto Web - Candidatos"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(780, 520);
    hide();

    dm_ = new TdmCandidatos(sessao_, cdsPadrao, this);
    // The candidates are read-only here, so the base's new, save and delete commands are taken out
    // of sight.
    for (QAction* a : {dsNovo, dsSalvar, dsExcluir}) a->setVisible(false);

    cdsApr = dm_->cdsApr;
    dsApr = new data::DataSource(cdsApr, this);
    dsApr->setObjectName(QStringLiteral("dsApr"));
    cdsAprArquivo = dm_->cdsAprArquivo;
    dsAprArquivo = new data::DataSource(cdsAprArquivo, this);
    dsAprArquivo->setObjectName(QStringLiteral("dsAprArquivo"));

    // ---- commands ----
    actInserirApr = ui::acao(this, "actInserirApr", QStringLiteral("Inserir Novo Mapeamento"),
                             QStringLiteral("Inserir Novo Mapeamento"), access::Tag::Inclui);
    actEditarApr = ui::acao(this, "actEditarApr", QStringLiteral("Editar Mapeamento Selecionado"),
                            QStringLiteral("Editar Mapeamento Selecionado"), access::Tag::Salva);
    actExcluirApr = ui::acao(this, "actExcluirApr", QStringLiteral("Excluir Mapeamento Selecionado"),
                             QStringLiteral("Excluir Mapeamento Selecionado"), access::Tag::ExcluiImportaExporta);
    actInserirArquivo = ui::acao(this, "actInserirArquivo", QStringLiteral("Inserir Novo Arquivo"),
                                 QStringLiteral("Inserir Novo Arquivo"), access::Tag::Inclui);
    actExcluirArquivo = ui::acao(this, "actExcluirArquivo", QStringLiteral("Excluir Arquivo Selecionado"),
                                 QStringLiteral("Excluir Arquivo Selecionado"), access::Tag::ExcluiImportaExporta);
    actLiberarArquivo = ui::acao(this, "actLiberarArquivo", QStringLiteral("Liberar/Bloquear Arquivo Selecionado"),
                                 QStringLiteral("Liberar/Bloquear Arquivo Selecionado"), access::Tag::Outra);
    actVisualizarArquivo = ui::acao(this, "actVisualizarArquivo", QStringLiteral("Vizualizar Arquivo Selecionado"),
                                    QStringLiteral("Vizualizar Arquivo Selecionado"), access::Tag::Nenhuma);
    actRelatorio = ui::makeAction(this, QStringLiteral("actRelatorio"), QStringLiteral("Relatório"),
                                  QStringLiteral("Imprimir o currículo do candidato selecionado"), access::Tag::Nenhuma);

    // ---- layout: the base's tool bar on top, then the pages ----
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    // The base puts its grid straight into the main layout. It is taken out here and placed on the
    // first page further down, so that the pages can fill the window.
    raiz->removeWidget(dbgPadrao);
    // The tool bar is looked up by object name. If the base has none by that name, the report
    // action still exists but gets no button.
    if (QWidget* barra = findChild<QWidget*>(QStringLiteral("pnlFerramentas"))) {
        auto* tl = static_cast<QHBoxLayout*>(barra->layout());
        tl->insertWidget(3, ui::actionButton(actRelatorio, QStringLiteral("spdRelatorio"), barra));
    }

    pgcCandidatos = new QTabWidget(this);
    pgcCandidatos->setObjectName(QStringLiteral("pgcCandidatos"));
    tabCandidatos = new QWidget;
    tabCandidatos->setObjectName(QStringLiteral("tabCandidatos"));
    tabHistoricoApr = new QWidget;
    tabHistoricoApr->setObjectName(QStringLiteral("tabHistoricoApr"));
    pgcCandidatos->addTab(tabCandidatos, QStringLiteral("Candidatos"));
    pgcCandidatos->addTab(tabHistoricoApr, QStringLiteral("Hístorico APR"));
    raiz->addWidget(pgcCandidatos, 1);

    // Page "Candidatos": the search row and the grid.
    auto* lc = new QVBoxLayout(tabCandidatos);
    ui::OpcoesBusca ob;
    ob.nomeRotulo = QStringLiteral("lblBuscar");
    ob.dica = QStringLiteral("Nome do candidato");
    const ui::LinhaBusca busca = ui::linhaBusca(tabCandidatos, ob);
    edtBuscar = busca.busca;
    btnLimparFiltro = qobject_cast<QPushButton*>(busca.limpar);
    auto* grupoBusca = new QButtonGroup(this);
    rbLocalizar = ui::opcao(grupoBusca, busca.linha, QStringLiteral("Localizar"), QStringLiteral("rbLocalizar"), 0);
    rbFiltrar = ui::opcao(grupoBusca, busca.linha, QStringLiteral("Filtrar"), QStringLiteral("rbFiltrar"), 1);
    rbFiltrar->setToolTip(QStringLiteral("Os dados serão filtrados de acordo com a palavra"));
    rbLocalizar->setChecked(true);
    lc->addLayout(busca.linha);
    dbgPadrao->setParent(tabCandidatos);
    dbgPadrao->setReadOnly(true);
    dbgPadrao->setRowSelect(true);
    dbgPadrao->setColumns({ui::GridColumn{QStringLiteral("nome"), QStringLiteral("Nome"), 180},
                           ui::GridColumn{QStringLiteral("sobreNome"), QStringLiteral("Sobrenome"), 180},
                           ui::GridColumn{QStringLiteral("email"), QStringLiteral("Email"), 220},
                           ui::GridColumn{QStringLiteral("indicadoPor"), QStringLiteral("Indicado Por"), 140}});
    lc->addWidget(dbgPadrao, 1);
    // Changing a widget's parent hides it in Qt, so the grid has to be shown again explicitly.
    dbgPadrao->show();

    // Page "Hístorico APR".
    auto* lh = new QVBoxLayout(tabHistoricoApr);
    lblCandidato = ui::rotulo(tabHistoricoApr, QStringLiteral("Candidato:"), QStringLiteral("lblCandidato"));
    QFont negrito = lblCandidato->font();
    negrito.setBold(true);
    lblCandidato->setFont(negrito);
    lh->addWidget(lblCandidato);
    // The analysis and file commands are created hidden: their buttons are
    // not shown (a hidden QAction could not run at all, so the panel is).
    pnlComandosApr = new QWidget(tabHistoricoApr);
    pnlComandosApr->setObjectName(QStringLiteral("pnlComandosApr"));
    auto* barraApr = new QHBoxLayout(pnlComandosApr);
    barraApr->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    // The buttons are numbered in list order, from spdApr1 for actInserirApr to spdApr7 for
    // actVisualizarArquivo. Reordering the list renames them.
    for (QAction* a : {actInserirApr, actEditarApr, actExcluirApr, actInserirArquivo, actExcluirArquivo, actLiberarArquivo,
                       actVisualizarArquivo})
        barraApr->addWidget(ui::actionButton(a, QStringLiteral("spdApr%1").arg(++n), pnlComandosApr));
    barraApr->addStretch(1);
    lh->addWidget(pnlComandosApr);
    // Only the panel is hidden; atualizaComandos goes on enabling and disabling the actions
    // themselves.
    pnlComandosApr->setVisible(false);
    lblSemMapeamento = ui::rotulo(tabHistoricoApr, QStringLiteral("O candidato não possui mapeamentos."),
                                  QStringLiteral("lblSemMapeamento"));
    lh->addWidget(lblSemMapeamento);
    pgcApr = new QTabWidget(tabHistoricoApr);
    pgcApr->setObjectName(QStringLiteral("pgcApr"));
    tabMapeamentos = new QWidget;
    tabMapeamentos->setObjectName(QStringLiteral("tabMapeamentos"));
    tabArquivos = new QWidget;
    tabArquivos->setObjectName(QStringLiteral("tabArquivos"));
    pgcApr->addTab(tabMapeamentos, QStringLiteral("Mapeamentos"));
    pgcApr->addTab(tabArquivos, QStringLiteral("Arquivos"));
    lh->addWidget(pgcApr, 1);
    lh->addStretch(0);

    dbgApr = new ui::DBGrid(tabMapeamentos);
    dbgApr->setObjectName(QStringLiteral("dbgApr"));
    dbgApr->setDataSource(dsApr);
    dbgApr->setReadOnly(true);
    dbgApr->setRowSelect(true);
    dbgApr->setColumns({ui::GridColumn{QStringLiteral("data_realizado"), QStringLiteral("Data Realizado"), 120},
                        ui::GridColumn{QStringLiteral("A"), QStringLiteral("A"), 60},
                        ui::GridColumn{QStringLiteral("C"), QStringLiteral("C"), 60},
                        ui::GridColumn{QStringLiteral("R"), QStringLiteral("R"), 60},
                        ui::GridColumn{QStringLiteral("E"), QStringLiteral("E"), 60}});
    (new QVBoxLayout(tabMapeamentos))->addWidget(dbgApr);

    dbgAprArquivo = new ui::DBGrid(tabArquivos);
    dbgAprArquivo->setObjectName(QStringLiteral("dbgAprArquivo"));
    dbgAprArquivo->setDataSource(dsAprArquivo);
    dbgAprArquivo->setReadOnly(true);
    dbgAprArquivo->setRowSelect(true);
    dbgAprArquivo->setColumns({ui::GridColumn{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 300},
                               ui::GridColumn{QStringLiteral("calcLiberado"), QStringLiteral("Liberado"), 80}});
    (new QVBoxLayout(tabArquivos))->addWidget(dbgAprArquivo);

    // ---- events ----
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { buscaAlterada(); });
    // Going back to "Localizar" must switch the filter off here, because buscaAlterada does not
    // touch the filter in this mode. Otherwise the grid would keep showing only the rows matched
    // before.
    ui::aoClicar(rbLocalizar, access::Tag::Nenhuma, [this] {
        edtBuscar->clear();
        ui::executa([this] { cdsPadrao->setFiltered(false); });
        edtBuscar->setFocus();
    });
    ui::aoClicar(rbFiltrar, access::Tag::Nenhuma, [this] { buscaAlterada(); });
    ui::aoDuploCliqueRegistro(dbgPadrao, access::Tag::Nenhuma, [this] { dbgPadraoDblClick(); });
    // Page 1 is the history. Selecting it opens the history of the candidate current in the grid
    // at that moment.
    ui::aoMudarAba(pgcCandidatos, [this](int i) {
        if (i == 1 && !abrindo_) abreHistorico();
    });
    // The files follow the current analysis.
    cdsApr->afterScroll.liga(this, [this](ClientDataSet&) {
        // While abreAnalises is opening or positioning the dataset, scroll events are ignored. It
        // reads the files itself once the final row is settled, which avoids a query for each row
        // passed on the way.
        if (!abrindo_) abreArquivos(0);
    });
    // A reload and a move in the list both reach atualizaComandos, so the report command follows
    // whether there is a current candidate.
    connect(dsPadrao, &data::DataSource::dataReset, this, [this] { atualizaComandos(); });
    connect(dsPadrao, &data::DataSource::scrolled, this, [this] { atualizaComandos(); });

    ui::aoAcionar(actInserirApr, [this] { actInserirAprExecute(); });
    ui::aoAcionar(actEditarApr, [this] { actEditarAprExecute(); });
    ui::aoAcionar(actExcluirApr, [this] { actExcluirAprExecute(); });
    ui::aoAcionar(actInserirArquivo, [this] { actInserirArquivoExecute(); });
    ui::aoAcionar(actExcluirArquivo, [this] { actExcluirArquivoExecute(); });
    ui::aoAcionar(actLiberarArquivo, [this] { actLiberarArquivoExecute(); });
    ui::aoAcionar(actVisualizarArquivo, [this] { actVisualizarArquivoExecute(); });
    ui::aoAcionar(actRelatorio, [this] { actRelatorioExecute(); });
    atualizaComandos();
}

TfrmCandidatos::~TfrmCandidatos() {
}

// ---- printing ------------------------------------------------------------------------------

QImage TfrmCandidatos::FotoPadrao() {
    // Draws a grey head and shoulders on a 120 by 144 picture. The lower ellipse runs from y = 88
    // to 178, so the picture's bottom edge cuts it off and only the shoulders show.
    QImage img(120, 144, QImage::Format_RGB32);
    img.fill(QColor(225, 228, 232));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 166, 174));
    p.drawEllipse(QPointF(60, 52), 26, 28);
    p.drawEllipse(QRectF(18, 88, 84, 90));
    return img;
}

// Collects the CV, photo and logo and builds the report. It reports problems by throwing, so
// callers run it inside ui::executa.
report::Document TfrmCandidatos::relatorio(int idUsuario) {
    // Refused with "O banco de dados de currículos da web não está configurado." without one.
    BancoWeb banco(sessao_);
    // The CV is read first because its user row supplies the photo mark and the e-mail that the
    // photo lookup needs.
    const CurriculoWeb cv = carregaCurriculoWeb(banco, idUsuario);
    QImage foto;
    const QVariant marcaFoto = cv.usuario.value(QStringLiteral("foto"));
    // A null mark means the user has no photo: foto stays null and the frame is left empty. A mark
    // whose picture cannot be fetched is a different case, ending in the default picture or an
    // exception depending on fotoPadraoEmFalha. The repository and its settings are used only when
    // there is a mark.
    if (!marcaFoto.isNull()) {
        Repositorio repo(sessao_, ConfigRepositorio::lida());
        foto = repo.fotoUsuario(idUsuario, marcaFoto, cv.usuario.value(QStringLiteral("email")).toString());
        if (foto.isNull()) {
            if (!fotoPadraoEmFalha) throw std::runtime_error("Não foi possível obter a foto do currículo.");
            foto = FotoPadrao();
        }
    }
    return relatorioCurriculoWeb(cv, foto, logotipoCurriculo(sessao_, sessao_.EmpresaID));
}

// Returns false when the report could not be built. True means that it was handed to the preview,
// not that it was printed.
bool TfrmCandidatos::ImprimeCurriculoWeb(int idUsuario) {
    report::Document doc;
    if (!ui::executa([&] { doc = relatorio(idUsuario); }, ui::Ampulheta::Sim)) return false;
    // The CV can be printed without this window being on screen; the preview then belongs to the
    // parent widget instead.
    QWidget* dono = isVisible() ? this : parentWidget();
    report::showPreview(doc, dono, QStringLiteral("Curriculum Vitae"), kTrabalhoImpressao);
    return true;
}

// Returns the path of the PDF, or an empty string when building or writing it failed. The file
// name is fixed, so a caller that wants to keep a CV should copy it before asking for another in
// the same folder.
QString TfrmCandidatos::GeraPdfCurriculoWeb(int idUsuario) {
    QString caminho;
    ui::executa([&] {
        const report::Document doc = relatorio(idUsuario);
        const QString destino = PastaTemporaria() + QStringLiteral("/cv.pdf");
        QString erro;
        // writePdf reports failure by its result and a message. Turning that into an exception
        // lets ui::executa handle it like a failure of the report itself.
        if (!report::writePdf(doc, destino, &erro, kTrabalhoImpressao))
            throw std::runtime_error(erro.toStdString());
        // Assigned only once the file has been written, which is what makes an empty result mean
        // failure.
        caminho = destino;
    });
    return caminho;
}

// ---- the view ------------------------------------------------------------------------------

void TfrmCandidatos::showEvent(QShowEvent* event) {
    TfrmPadraoGrade::showEvent(event);
    // The flag is set before the read, so a list that fails to open is not tried again each time
    // the window is shown.
    if (event->spontaneous() || listaAberta_) return;
    listaAberta_ = true;
    abreLista();
}

// The commands are refreshed even after a failed read, so they match whatever state the dataset
// was left in.
void TfrmCandidatos::abreLista() {
    ui::executa([this] { dm_->abreLista(); }, ui::Ampulheta::Sim);
    atualizaComandos();
}

// Applies the typed text in the chosen mode: "Filtrar" narrows the rows, "Localizar" only moves
// the current one. It runs at every change of the text and when "Filtrar" is chosen, and does
// nothing while the list is closed.
void TfrmCandidatos::buscaAlterada() {
    if (!cdsPadrao->active()) return;
    const QString texto = edtBuscar->text();
    ui::executa([&] {
        if (rbFiltrar->isChecked()) {
            // Only the web users whose name contains the text; none typed: all.
            cdsPadrao->setFilterPredicate([texto](ClientDataSet& ds) {
                // The predicate holds its own copy of the text, because the dataset keeps it after
                // this function has returned.
                return data::contemTexto(ds.fieldByName(QStringLiteral("nome")).asString(), texto);
            });
            cdsPadrao->setFiltered(!texto.isEmpty());
        } else if (!texto.isEmpty()) {
            // The search ignores case and accepts part of the name. Empty text is skipped, so
            // clearing the field leaves the current row where it is.
            cdsPadrao->locate(QStringLiteral("nome"), texto, data::LocateCaseInsensitive | data::LocatePartialKey);
        }
    });
    atualizaComandos();
}

// Opens the history of the candidate double-clicked. An empty or closed list has no current row,
// so the click is ignored.
void TfrmCandidatos::dbgPadraoDblClick() {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return;
    pgcCandidatos->setCurrentWidget(tabHistoricoApr);   // opens the history (currentChanged)
    // If the page did change, the tab handler has already loaded this user and the keys match, so
    // nothing is read twice. If the page was already current, no change is signalled and this call
    // does the loading.
    if (idUsuarioHistorico_ != cdsPadrao->fieldValue(QStringLiteral("idUsuario")).toInt()) abreHistorico();
}

// Makes the list's current candidate the subject of the history page and reads the analyses.
// Without a current candidate it clears the page instead.
void TfrmCandidatos::abreHistorico() {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) {
        // Zero stands for "no candidate": atualizaComandos then disables the insert command and
        // hides both the analyses and the notice that there are none.
        idUsuarioHistorico_ = 0;
        lblCandidato->setTextFormat(Qt::PlainText);
        lblCandidato->setText(QStringLiteral("Candidato:"));
        cdsApr->close();
        cdsAprArquivo->close();
        atualizaComandos();
        return;
    }
    // Key and names are copied here. The dialogs and later reloads use these copies, so they stay
    // with the candidate whose history is open even if the current row of the list moves.
    idUsuarioHistorico_ = cdsPadrao->fieldValue(QStringLiteral("idUsuario")).toInt();
    nomeHistorico_ = cdsPadrao->fieldByName(QStringLiteral("nome")).asString();
    sobrenomeHistorico_ = cdsPadrao->fieldByName(QStringLiteral("sobreNome")).asString();
    lblCandidato->setTextFormat(Qt::PlainText);
    lblCandidato->setText(QStringLiteral("Candidato: %1 %2").arg(nomeHistorico_, sobrenomeHistorico_).trimmed());
    pgcApr->setCurrentWidget(tabMapeamentos);
    abreAnalises(0);
}

// Reads the analyses of the open candidate, then the files of the one that ends up current. A
// positive manterIdApr moves back to that analysis; 0 leaves the position as the reopening set it.
void TfrmCandidatos::abreAnalises(int manterIdApr) {
    abrindo_ = true;
    ui::executa(
        [&] {
            dm_->abreAnalises(idUsuarioHistorico_);
            if (manterIdApr > 0) cdsApr->locate(QStringLiteral("idApr"), manterIdApr);
        },
        ui::Ampulheta::Sim);
    // The guard is lifted before the files are read, so later moves in the grid load files through
    // the scroll handler again.
    abrindo_ = false;
    abreArquivos(0);
}

// Reads the files of the current analysis, returning to file manterId when it is positive. With no
// analysis the dataset is closed, so files of the previous one do not remain on screen.
void TfrmCandidatos::abreArquivos(int manterId) {
    ui::executa([&] {
        if (!cdsApr->active() || cdsApr->isEmpty()) {
            cdsAprArquivo->close();
            return;
        }
        dm_->abreArquivos(cdsApr->fieldValue(QStringLiteral("idApr")));
        if (manterId > 0) cdsAprArquivo->locate(QStringLiteral("idApr_arquivo"), manterId);
    });
    atualizaComandos();
}

// Derives the state from three levels, each needing the one above: a candidate's history, an
// analysis, a file. For a candidate without analyses, inserting an analysis is enabled, editing
// and the file commands are disabled, the inner pages are hidden and the "não possui mapeamentos"
// notice appears.
void TfrmCandidatos::atualizaComandos() {
    const bool temUsuario = cdsPadrao->active() && !cdsPadrao->isEmpty();
    // The history key is checked as well as the dataset, so rows count only while a candidate's
    // history is open.
    const bool temAnalise = idUsuarioHistorico_ > 0 && cdsApr->active() && !cdsApr->isEmpty();
    const bool temArquivo = temAnalise && cdsAprArquivo->active() && !cdsAprArquivo->isEmpty();
    actRelatorio->setEnabled(temUsuario);
    actInserirApr->setEnabled(idUsuarioHistorico_ > 0);
    actEditarApr->setEnabled(temAnalise);
    actExcluirApr->setEnabled(temAnalise);
    actInserirArquivo->setEnabled(temAnalise);
    actExcluirArquivo->setEnabled(temArquivo);
    actLiberarArquivo->setEnabled(temArquivo);
    actVisualizarArquivo->setEnabled(temArquivo);
    pgcApr->setVisible(temAnalise);
    lblSemMapeamento->setVisible(idUsuarioHistorico_ > 0 && !temAnalise);
}

// Closes the two detail datasets once the base has done its own closing.
void TfrmCandidatos::FormClose() {
    TfrmPadraoGrade::FormClose();
    cdsApr->close();
    cdsAprArquivo->close();
}

// ---- commands ------------------------------------------------------------------------------

void TfrmCandidatos::actInserirAprExecute() {
    // A new analysis needs a candidate whose history is open; this holds even if the action is
    // triggered some other way than by its button.
    if (idUsuarioHistorico_ <= 0) return;
    auto dlg = std::make_unique<TfrmCandidatoApr>(sessao_, this);
    dlg->vidUsuario = idUsuarioHistorico_;
    dlg->vNome = nomeHistorico_;
    dlg->vSobrenome = sobrenomeHistorico_;
    int novo = 0;
    // The dialog sets its key before it accepts, so the key can be taken at that moment. If the
    // user cancels, novo stays 0 and nothing is read again; otherwise the list is reloaded on the
    // new analysis.
    connect(dlg.get(), &QDialog::accepted, dlg.get(), [&novo, d = dlg.get()] { novo = d->idSalvo(); });
    ui::execModal(dlg.get());
    if (novo > 0) abreAnalises(novo);
}

void TfrmCandidatos::actEditarAprExecute() {
    if (!cdsApr->active() || cdsApr->isEmpty()) return;
    // The key is taken before the dialog opens and used again afterwards, so the reload returns to
    // the edited analysis whatever has happened to the current row.
    const int idApr = cdsApr->fieldValue(QStringLiteral("idApr")).toInt();
    auto dlg = std::make_unique<TfrmCandidatoApr>(sessao_, this);
    dlg->vidUsuario = idUsuarioHistorico_;
    dlg->vEditar = 1;
    dlg->vidApr = idApr;
    dlg->vNome = nomeHistorico_;
    dlg->vSobrenome = sobrenomeHistorico_;
    bool salvou = false;
    connect(dlg.get(), &QDialog::accepted, dlg.get(), [&salvou] { salvou = true; });
    ui::execModal(dlg.get());
    // Reading again shows the saved date and factors in the grid; a cancelled dialog skips the
    // query.
    if (salvou) abreAnalises(idApr);
}

// Deletes the current analysis after confirmation. The candidate's key goes along with the
// analysis key, so the deletion is told whose analysis it is meant to be.
void TfrmCandidatos::actExcluirAprExecute() {
    if (!cdsApr->active() || cdsApr->isEmpty()) return;
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir o Apr Selecionado?"))) return;
    const int idApr = cdsApr->fieldValue(QStringLiteral("idApr")).toInt();
    ui::executa(
        [&] {
            BancoWeb banco(sessao_);
            excluiAnaliseWeb(banco, idApr, idUsuarioHistorico_);
        },
        ui::Ampulheta::Sim);
    // The reload happens after a failure too, so the grid shows what the database really holds. No
    // row is asked for, since the deleted one is gone.
    abreAnalises(0);
}

void TfrmCandidatos::actInserirArquivoExecute() {
    if (!cdsApr->active() || cdsApr->isEmpty()) return;
    const int idApr = cdsApr->fieldValue(QStringLiteral("idApr")).toInt();
    std::unique_ptr<TfrmCandidatoAprArquivo> dlg;
    // Working out the destination can throw before there is a window, so the creation runs inside
    // ui::executa and a failure ends the command here.
    if (!ui::executa([&] { dlg.reset(TfrmCandidatoAprArquivo::paraUsuarioWeb(sessao_, this, idApr, idUsuarioHistorico_)); }))
        return;
    ui::execModal(dlg.get());
    // The dialog can publish several files before it closes, so the files are read again however
    // it was closed.
    abreArquivos(0);
}

// Deletes the current file record after a confirmation which warns that the file itself goes too.
// For this reason the call gets both the web database and the repository.
void TfrmCandidatos::actExcluirArquivoExecute() {
    if (!cdsAprArquivo->active() || cdsAprArquivo->isEmpty()) return;
    if (!ui::confirmaExclusao(QStringLiteral("este registro"), QStringLiteral("\r\rAo excluir o arquivo será excluido.")))
        return;
    // The key is read after the confirmation and before the work starts, while the row is still
    // the current one.
    const int id = cdsAprArquivo->fieldValue(QStringLiteral("idApr_arquivo")).toInt();
    ui::executa(
        [&] {
            BancoWeb banco(sessao_);
            Repositorio repo(sessao_, ConfigRepositorio::lida());
            excluiArquivoWeb(banco, repo, id);
        },
        ui::Ampulheta::Sim);
    abreArquivos(0);
}

void TfrmCandidatos::actLiberarArquivoExecute() {
    if (!cdsAprArquivo->active() || cdsAprArquivo->isEmpty()) return;
    const int id = cdsAprArquivo->fieldValue(QStringLiteral("idApr_arquivo")).toInt();
    // The flag is passed on as the grid last read it, null included, so the toggle starts from the
    // value the user was looking at.
    const QVariant lido = cdsAprArquivo->fieldValue(QStringLiteral("Liberado"));
    ui::executa([&] {
        BancoWeb banco(sessao_);
        alternaLiberadoWeb(banco, id, lido);
    });
    // Reads the files again to refresh "Liberado" and returns to the same file, so that it can be
    // toggled again straight away.
    abreArquivos(id);
}

void TfrmCandidatos::actVisualizarArquivoExecute() {
    if (!cdsAprArquivo->active() || cdsAprArquivo->isEmpty()) return;
    const QString arquivo = cdsAprArquivo->fieldByName(QStringLiteral("Arquivo")).asString();
    // The viewer lives on the stack, which works because execModal does not return until it is
    // closed.
    TfrmVisualizarArquivoPDF visor(sessao_, this, arquivo, false);
    ui::execModal(&visor);
}

// Previews the CV of the list's current candidate, which may differ from the one whose history is
// open.
void TfrmCandidatos::actRelatorioExecute() {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return;
    const bool antes = fotoPadraoEmFalha;
    fotoPadraoEmFalha = true;   // the view's report prints the default picture when the photo fails
    ImprimeCurriculoWeb(cdsPadrao->fieldValue(QStringLiteral("idUsuario")).toInt());
    // The earlier setting is put back so that other callers of the report keep their own choice.
    // ImprimeCurriculoWeb reports a failed report by returning false, so this line is reached in
    // that case too.
    fotoPadraoEmFalha = antes;
}

} // namespace talvane::recruitment
