/*
 * Builds a modal-style dialog that edits two records belonging to the owner form: the person
 * record, through dtsPadrao, and the documents record, through dsDocumento. The constructor
 * creates the groups of inputs and ties each input to a field of one of the two sources, so typed
 * values live in the owner's datasets rather than in the dialog. Saving therefore has to deal with
 * both datasets: the save-and-exit path writes documents, then the person, and closes when nothing
 * is left pending, while F2 writes just the one behind the focused input. Rejecting the dialog
 * cancels open edits in both before it closes.
 */
#include "people/colaborador/ufrmColaboradoresOutrosDados.h"

#include "people/colaborador/ufrmColaboradores.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "session/estadoscidades.h"
#include "core/ui/mudanca.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

// The id is just stored in ColaboradorID; the records shown are whichever ones the owner's data
// sources currently stand on. The owner is dereferenced throughout, so it must be non-null, have
// its data sources ready and outlive this dialog.
TfrmColaboradoresOutrosDados::TfrmColaboradoresOutrosDados(Sessao& sessao, TfrmColaboradores* owner, int id)
    : ui::TfrmBase(sessao, owner), ColaboradorID(id), frm_(owner) {
    setObjectName(QStringLiteral("frmColaboradoresOutrosDados"));
    setWindowTitle(QStringLiteral("Outros dados"));
    resize(860, 620);
    // One list of cities per city picker: each follows its own state.
    cdsEstado_ = criaListaEstados(this, sessao_, QStringLiteral("cdsEstado"));
    // The two city lists are narrowed separately further down, so sharing one would let the voter
    // card's state change the choices for the civil certificate. The state list is never narrowed
    // here, so one copy serves both pickers.
    cdsCidade_ = criaListaCidades(this, sessao_, QStringLiteral("cdsCidade"));
    cdsCidadeCertidao_ = criaListaCidades(this, sessao_, QStringLiteral("cdsCidadeCertidao"));
    // Each open runs in its own executa call, and the lists are opened before any combo is bound
    // to them.
    for (ClientDataSet* ds : {cdsEstado_, cdsCidade_, cdsCidadeCertidao_}) ui::executa([ds] { ds->open(); });

    DataSource* pessoa = frm_->dtsPadrao;
    DataSource* docs = frm_->dsDocumento;
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    // Created without a parent because setWidget hands ownership to the scroll area. The groups
    // are then parented to it through the helper below.
    auto* conteudo = new QWidget;
    area->setWidget(conteudo);
    auto* g = new QGridLayout(conteudo);
    auto grupo = [conteudo](const QString& titulo, const QString& nome) {
        auto* b = new QGroupBox(titulo, conteudo);
        b->setObjectName(nome);
        return b;
    };
    // The object name is built from the field name, so TENumero gives "dbedtTENumero". Renaming a
    // field here also renames its widget.
    auto texto = [](QWidget* p, QFormLayout* f, DataSource* src, const QString& rotulo, const QString& campo) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QStringLiteral("dbedt") + campo);
        ui::bindLineEdit(e, src, campo);
        f->addRow(rotulo, e);
    };
    auto data = [](QWidget* p, QFormLayout* f, DataSource* src, const QString& rotulo, const QString& campo) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QStringLiteral("dbedt") + campo);
        ui::bindDateEdit(e, src, campo);
        f->addRow(rotulo, e);
    };
    // Here campo is the field written in src, chave the matching key in lista, and exibe the
    // column shown to the user. For the voter card's state, TEEstadoID receives the EstadoID of
    // the row whose Estado text was picked.
    auto lookup = [](QWidget* p, QFormLayout* f, DataSource* src, const QString& rotulo, const QString& campo,
                     ClientDataSet* lista, const QString& chave, const QString& exibe) {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("dblk") + campo);
        ui::bindLookupCombo(c, src, campo, lista, chave, exibe);
        f->addRow(rotulo, c);
    };
    // Unlike the other helpers this one returns its widget, because the disability type combo must
    // be kept in a member to be shown and hidden later.
    auto itens = [](QWidget* p, QFormLayout* f, DataSource* src, const QString& rotulo, const QString& campo,
                    const QStringList& valores) {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("dbcb") + campo);
        ui::bindItemsCombo(c, src, campo, valores);
        f->addRow(rotulo, c);
        return c;
    };

    auto* gOutros = grupo(QStringLiteral("Outros"), QStringLiteral("grpOutros"));
    auto* fo = new QFormLayout(gOutros);
    chkDeficiente = new QCheckBox(QStringLiteral("Portador de deficiência"), gOutros);
    chkDeficiente->setObjectName(QStringLiteral("dbchkDeficiente"));
    ui::bindCheckBox(chkDeficiente, pessoa, QStringLiteral("Deficiente"));
    fo->addRow(QString(), chkDeficiente);
    cbTipoDeficiencia = itens(gOutros, fo, pessoa, QStringLiteral("Tipo deficiência:"), QStringLiteral("TipoDeficiencia"),
                              {QStringLiteral("Não portador"), QStringLiteral("Auditiva"), QStringLiteral("Física"),
                               QStringLiteral("Mental"), QStringLiteral("Multipla"), QStringLiteral("Reabilitado"),
                               QStringLiteral("Visual")});
    texto(gOutros, fo, pessoa, QStringLiteral("Tipo sanguíneo:"), QStringLiteral("TipoSanguineo"));
    texto(gOutros, fo, pessoa, QStringLiteral("Cert. de Alistamento:"), QStringLiteral("CertidaoAlistamento"));
    // This group mixes the two sources: the inputs above belong to the person record, and from
    // here on every input in the dialog belongs to the documents record.
    texto(gOutros, fo, docs, QStringLiteral("Reservista (RA):"), QStringLiteral("ReservistaRA"));
    texto(gOutros, fo, docs, QStringLiteral("Motivo da Dispensa:"), QStringLiteral("ReservistaMotivoDispensa"));
    texto(gOutros, fo, docs, QStringLiteral("Militar:"), QStringLiteral("DocumentoMilitar"));

    auto* gTE = grupo(QStringLiteral("Título Eleitoral"), QStringLiteral("grpTituloEleitoral"));
    auto* ft = new QFormLayout(gTE);
    texto(gTE, ft, docs, QStringLiteral("Número:"), QStringLiteral("TENumero"));
    texto(gTE, ft, docs, QStringLiteral("Zona:"), QStringLiteral("TEZonaEleitoral"));
    texto(gTE, ft, docs, QStringLiteral("Seção:"), QStringLiteral("TESecao"));
    lookup(gTE, ft, docs, QStringLiteral("Estado:"), QStringLiteral("TEEstadoID"), cdsEstado_, QStringLiteral("EstadoID"),
           QStringLiteral("Estado"));
    lookup(gTE, ft, docs, QStringLiteral("Cidade:"), QStringLiteral("TECidadeID"), cdsCidade_, QStringLiteral("CidadeID"),
           QStringLiteral("Cidade"));
    // Links the city list to TEEstadoID through the list's own EstadoID column, and names
    // TECidadeID as the field holding the chosen city. The certificate's pair further down is
    // linked the same way to its own list.
    ui::narrowList(docs, QStringLiteral("TEEstadoID"), cdsCidade_, QStringLiteral("EstadoID"), QStringLiteral("TECidadeID"),
                   QStringLiteral("CidadeID"));
    data(gTE, ft, docs, QStringLiteral("Emissão:"), QStringLiteral("TEEmissao"));

    auto* gCI = grupo(QStringLiteral("CI, PASEP ou SUS"), QStringLiteral("grpCIPasepSus"));
    auto* fci = new QFormLayout(gCI);
    itens(gCI, fci, docs, QStringLiteral("Tipo:"), QStringLiteral("Tipo"),
          {QStringLiteral("CI"), QStringLiteral("PASEP"), QStringLiteral("SUS")});
    texto(gCI, fci, docs, QStringLiteral("Número:"), QStringLiteral("Numero"));
    data(gCI, fci, docs, QStringLiteral("Data Cadastro:"), QStringLiteral("DataCadastro"));
    // The bank list belongs to the owner form and is shared with the PIS group; this dialog
    // neither creates nor opens it.
    lookup(gCI, fci, docs, QStringLiteral("Banco:"), QStringLiteral("BancoID"), frm_->cdsBanco, QStringLiteral("BancoID"),
           QStringLiteral("NomeExibicao"));

    auto* gEst = grupo(QStringLiteral("Estrangeiro"), QStringLiteral("grpEstrangeiro"));
    auto* fe = new QFormLayout(gEst);
    texto(gEst, fe, docs, QStringLiteral("RNE:"), QStringLiteral("RNENumero"));
    data(gEst, fe, docs, QStringLiteral("Expedição:"), QStringLiteral("RNEDataExpedicao"));
    texto(gEst, fe, docs, QStringLiteral("Órgão Emissor:"), QStringLiteral("RNEOrgaoEmissor"));
    data(gEst, fe, docs, QStringLiteral("Validade:"), QStringLiteral("RNEValidade"));
    texto(gEst, fe, docs, QStringLiteral("Passaporte:"), QStringLiteral("PassaporteNumero"));
    texto(gEst, fe, docs, QStringLiteral("Órgão Emissor:"), QStringLiteral("PassaporteOrgaoEmissor"));
    texto(gEst, fe, docs, QStringLiteral("País:"), QStringLiteral("PassaportePais"));
    data(gEst, fe, docs, QStringLiteral("Emissão:"), QStringLiteral("PassaporteEmissao"));
    data(gEst, fe, docs, QStringLiteral("Validade:"), QStringLiteral("PassaporteValidade"));

    auto* gCC = grupo(QStringLiteral("Certidão Civil"), QStringLiteral("grpCertidaoCivil"));
    auto* fcc = new QFormLayout(gCC);
    texto(gCC, fcc, docs, QStringLiteral("Tipo:"), QStringLiteral("CertidaoCivilTipo"));
    data(gCC, fcc, docs, QStringLiteral("Data:"), QStringLiteral("CertidaoCivilData"));
    texto(gCC, fcc, docs, QStringLiteral("Número:"), QStringLiteral("CertidaoCivilNum"));
    texto(gCC, fcc, docs, QStringLiteral("Livro:"), QStringLiteral("CertidaoCivilLivro"));
    texto(gCC, fcc, docs, QStringLiteral("Folhas:"), QStringLiteral("CertidaoCivilFLS"));
    texto(gCC, fcc, docs, QStringLiteral("Cartório:"), QStringLiteral("CertidaoCivilCartorio"));
    // Same state list as the voter card, but shown by its Sigla column instead of Estado; the
    // stored value is still EstadoID.
    lookup(gCC, fcc, docs, QStringLiteral("Estado:"), QStringLiteral("CertidaoCivilEstadoID"), cdsEstado_,
           QStringLiteral("EstadoID"), QStringLiteral("Sigla"));
    lookup(gCC, fcc, docs, QStringLiteral("Cidade:"), QStringLiteral("CertidaoCivilCidadeID"), cdsCidadeCertidao_,
           QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    ui::narrowList(docs, QStringLiteral("CertidaoCivilEstadoID"), cdsCidadeCertidao_, QStringLiteral("EstadoID"),
                   QStringLiteral("CertidaoCivilCidadeID"), QStringLiteral("CidadeID"));

    auto* gCart = grupo(QStringLiteral("Cartões:"), QStringLiteral("grpCartoes"));
    auto* fca = new QFormLayout(gCart);
    // std::pair deduces const char* for both members, so literals of different lengths still form
    // one list type. Captions contain accents and go through fromUtf8, while field names are plain
    // ASCII and can use QLatin1String.
    for (auto [campo, rotulo] : {std::pair{"CartaoPonto", "Ponto:"}, std::pair{"CartaoAssistenciaMedica", "Assistência Médica:"},
                                 std::pair{"CartaoValeTransporte", "Vale Transporte:"}, std::pair{"CartaoFarmacia", "Farmácia:"},
                                 std::pair{"CartaoCondominio", "Condomínio:"}, std::pair{"CartaoValeRefeicao", "Vale Refeição:"}})
        texto(gCart, fca, docs, QString::fromUtf8(rotulo), QLatin1String(campo));

    auto* gPis = grupo(QStringLiteral("PIS"), QStringLiteral("grpPIS"));
    auto* fp = new QFormLayout(gPis);
    itens(gPis, fp, docs, QStringLiteral("Tipo:"), QStringLiteral("PISTipo"), {QStringLiteral("PIS")});
    texto(gPis, fp, docs, QStringLiteral("Número:"), QStringLiteral("PISnumero"));
    data(gPis, fp, docs, QStringLiteral("Data Cadastro:"), QStringLiteral("PISDataCadastro"));
    lookup(gPis, fp, docs, QStringLiteral("Banco:"), QStringLiteral("PISBancoID"), frm_->cdsBanco,
           QStringLiteral("BancoID"), QStringLiteral("NomeExibicao"));

    g->addWidget(gOutros, 0, 0);
    g->addWidget(gTE, 0, 1);
    g->addWidget(gCI, 0, 2);
    g->addWidget(gEst, 1, 0);
    g->addWidget(gCC, 1, 1);
    g->addWidget(gCart, 1, 2);
    g->addWidget(gPis, 2, 0);

    auto* root = new QVBoxLayout(this);
    // The scroll area takes all spare height and the buttons sit outside it, so they stay visible
    // however far the content is scrolled.
    root->addWidget(area, 1);
    auto* botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar (F2)"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvarSair = new QPushButton(QStringLiteral("&Salvar e Sair"), this);
    btnSalvarSair->setObjectName(QStringLiteral("btnSalvarSair"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnSalvar);
    botoes->addStretch(1);
    botoes->addWidget(btnSalvarSair);
    botoes->addWidget(btnCancelar);
    root->addLayout(botoes);
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { SalvarF2(); });
    ui::aoClicar(btnSalvarSair, access::Tag::Salva, [this] { SalvarESair(); });
    // A close that drops what was typed here: a user who may only consult closes with it too.
    ui::fechaAoClicar(btnCancelar, this);
    // "&Cancelar" drops what was typed here; the title bar's button and Esc ask first.
    ui::perguntaAoFechar(this, [this] {
        // A successful save ends in accept(), which hides the dialog, so being invisible is the
        // sign that it worked. If saving stops early the dialog is still visible and this returns
        // false.
        SalvarESair();
        return !isVisible();
    });
    ui::aoAlternar(chkDeficiente, [this] { atualizaDeficiencia(); });
    // The toggle handler does not run for the state the record already has, so the row is set once
    // by hand. This must come after the combo has been created and placed in its form layout.
    atualizaDeficiencia();
}

TfrmColaboradoresOutrosDados::~TfrmColaboradoresOutrosDados() = default;

// Shows the disability type row when the person's Deficiente field is true. It reads the dataset
// field, not the check box, so on a toggle it relies on the binding having already stored the new
// value. A closed dataset counts as false and hides the row.
void TfrmColaboradoresOutrosDados::atualizaDeficiencia() {
    ClientDataSet* p = frm_->cdsPadrao;
    const bool mostra = p->active() && p->fieldByName(QStringLiteral("Deficiente")).asBoolean();
    // The caption goes with the field.
    if (auto* f = qobject_cast<QFormLayout*>(cbTipoDeficiencia->parentWidget()->layout()))
        f->setRowVisible(cbTipoDeficiencia, mostra);
    else
        cbTipoDeficiencia->setVisible(mostra);
}

// Saves documents first, then the person, and closes only when both are through. For example, if
// the documents dataset still reports a changeCount of 1 after its save, the person is not saved,
// accept() is not reached and the dialog stays open with the input intact.
void TfrmColaboradoresOutrosDados::SalvarESair() {
    ui::executa([this] {
        GravaSeEditando(frm_->cdsDocumento, frm_->dsDocumento);
        if (frm_->cdsDocumento->active() && frm_->cdsDocumento->changeCount() > 0) return;   // the error was shown
        GravaSeEditando(frm_->cdsPadrao, frm_->dtsPadrao);
        // The same test for the person record: changes still pending mean the save did not go
        // through, so the dialog must not close.
        if (frm_->cdsPadrao->changeCount() > 0) return;
        accept();
    });
}

// Goes through the override below, so open edits are cancelled before the dialog closes.
void TfrmColaboradoresOutrosDados::Cancelar() { reject(); }

void TfrmColaboradoresOutrosDados::reject() {
    // Closing without saving keeps nothing typed here.
    if (frm_->cdsDocumento->active() && frm_->cdsDocumento->isEditing()) frm_->cdsDocumento->cancel();
    // The edits sit in the owner's datasets, so without these cancels they would remain open there
    // after the dialog has gone.
    if (frm_->cdsPadrao->isEditing()) frm_->cdsPadrao->cancel();
    QDialog::reject();
}

// Saves one record and leaves the dialog open. The focused input decides which: with the cursor in
// TENumero the documents are saved, with it in TipoSanguineo the person is.
void TfrmColaboradoresOutrosDados::SalvarF2() {
    ui::executa([this] {
        QWidget* w = QApplication::focusWidget();
        // No focused widget, or one without a binding, leaves src null, which does not match
        // dsDocumento and so falls to the person record.
        ui::FieldBinding* b = w ? ui::bindingOf(w) : nullptr;
        DataSource* src = b ? b->dataSource() : nullptr;
        if (src == frm_->dsDocumento) GravaSeEditando(frm_->cdsDocumento, frm_->dsDocumento);
        else GravaSeEditando(frm_->cdsPadrao, frm_->dtsPadrao);
    });
}

void TfrmColaboradoresOutrosDados::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        SalvarF2();
        // Returning here keeps F2 from reaching QDialog, which still handles the remaining keys,
        // such as Esc and Enter.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace talvane
