/*
 * Builds and runs the window in which a company accepts or rejects an ideal profile, or views one
 * already decided. The constructor lays out the controls first, then opens the profile through
 * dmRevisao and fills in the four factors from it. The side and class kept for each factor in
 * lados_ and classes_ feed the factor window later. The decision lives in unbound controls and
 * reaches the data module when Salvar passes it on, and the module reports refusals through its
 * aoRecusar callback.
 */
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheFator.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/perfilideal/udmPerfilIdealFuncao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/cha/ufrmRelatorioFuncaoCHA.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

namespace {



// Medal colours used by carregaFatores: kOuro marks a fundamental factor, kPrata a preferential
// one.
const QColor kOuro(212, 175, 55);
const QColor kPrata(175, 180, 188);

} // namespace

// Draws a filled disc on a transparent 28 x 28 pixmap, with an optional white mark in its centre.
// The 24-wide circle starts at 2, so its 2-pixel outline spans 1 to 27 and is not clipped. Without
// a mark the result is a plain medal, as carregaFatores uses it; mostraAprovacao passes a tick or
// a cross.
QPixmap TfrmPerfilIdealFuncaoDetalheCliente::figura(const QColor& cor, const QString& marca) {
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The outline is a darker shade of the fill, so any colour passed in keeps a visible edge.
    g.setPen(QPen(cor.darker(150), 2));
    g.setBrush(cor);
    g.drawEllipse(QRectF(2, 2, 24, 24));
    if (!marca.isEmpty()) {
        g.setPen(Qt::white);
        QFont f = g.font();
        f.setBold(true);
        // Sized in pixels, not points, so the mark fits the fixed 24-pixel circle whatever the
        // screen resolution.
        f.setPixelSize(16);
        g.setFont(f);
        g.drawText(QRectF(2, 2, 24, 24), Qt::AlignCenter, marca);
    }
    return p;
}

TfrmPerfilIdealFuncaoDetalheCliente::TfrmPerfilIdealFuncaoDetalheCliente(Sessao& sessao, QWidget* parent,
                                                                         int AreaAtividadePerfilIdealID,
                                                                         bool somenteLeitura)
    : ui::TfrmBase(sessao, parent), dmRevisao(new TdmPerfilIdealFuncaoRevisao(sessao, this)) {
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheCliente"));
    setWindowTitle(QStringLiteral("Detalhes"));
    resize(820, 720);

    // Auto edit is off on both sources because the bound controls here only display. The company's
    // own remark is typed into memObsAprovadoCliente, which has no data source.
    dtsPerfil = new data::DataSource(dmRevisao->cdsAreaAtividadePerfilIdeal, this);
    dtsPerfil->setAutoEdit(false);
    dtsOpcoes = new data::DataSource(dmRevisao->cdsPerfilIdealCargo, this);
    dtsOpcoes->setAutoEdit(false);

    // Header.
    auto* cabecalho = new QFormLayout;
    edtFamilia = ui::campoTexto(this, QStringLiteral("edtFamilia"), dtsPerfil, QStringLiteral("Familia"));
    edtFamilia->setReadOnly(true);
    edtArea = ui::campoTexto(this, QStringLiteral("edtArea"), dtsPerfil, QStringLiteral("Area"));
    edtArea->setReadOnly(true);
    dbmObservacao = ui::campoMemo(this, QStringLiteral("dbmObservacao"), dtsPerfil, QStringLiteral("ObsParaCliente"), 70);
    dbmObservacao->setReadOnly(true);
    cabecalho->addRow(QStringLiteral("Família"), edtFamilia);
    cabecalho->addRow(QStringLiteral("Área de Atividade (Função):"), edtArea);
    cabecalho->addRow(QStringLiteral("Observação"), dbmObservacao);

    // Factors.
    auto [gbFatores, grade] = ui::grupoGrade(this, QStringLiteral("Fatores Fundamentais e Prefereciais do Perfil"),
                                             QStringLiteral("gbFatores"));
    // Row i stands for the same factor everywhere: the letter from "ACER", the name in
    // kNomesFatores, the widget arrays, and the entries that carregaFatores reads from fatores().
    // Changing one order means changing them all. For i = 1 the letter is C, giving "Detalhe Fator
    // C" and the object name btnDetalheFatorC.
    for (int i = 0; i < 4; ++i) {
        const QString letra = QString(QLatin1Char("ACER"[i]));
        auto* nome = ui::rotulo(gbFatores, QString::fromUtf8(kNomesFatores[i]) + QLatin1Char(':'));
        QFont negrito = nome->font();
        negrito.setBold(true);
        nome->setFont(negrito);
        // Class and picture start empty; carregaFatores fills them once the profile is open.
        lblClasse[size_t(i)] = ui::rotulo(gbFatores, QString(), QStringLiteral("lblClasse") + letra);
        imgFator[size_t(i)] = ui::rotulo(gbFatores, QString(), QStringLiteral("imgFator") + letra);
        imgFator[size_t(i)]->setFixedSize(30, 30);
        btnDetalheFator[size_t(i)] =
            ui::botao(gbFatores, QStringLiteral("Detalhe Fator ") + letra, QStringLiteral("btnDetalheFator") + letra);
        btnDetalheFator[size_t(i)]->setMinimumWidth(btnDetalheFator[size_t(i)]->sizeHint().width() + 16);
        grade->addWidget(nome, i, 0);
        grade->addWidget(lblClasse[size_t(i)], i, 1);
        grade->addWidget(imgFator[size_t(i)], i, 2);
        grade->addWidget(btnDetalheFator[size_t(i)], i, 3);
        // i is captured by value, since the click comes long after the loop variable is gone.
        ui::aoClicar(btnDetalheFator[size_t(i)], access::Tag::Nenhuma, [this, i] { DetalheFator(i); });
    }
    auto* nota = ui::rotulo(gbFatores,
                            QStringLiteral("A presença do fator FUNDAMENTAL é de extrema importância no "
                                           "colaborador/candidato quando mapeado.\nVeja detalhes sobre as suas "
                                           "característica no botão ao lado."),
                            QStringLiteral("lblNotaFatores"));
    nota->setWordWrap(true);
    // The note sits in column 4 and spans the four factor rows; the stretch on that column gives
    // it the spare width.
    grade->addWidget(nota, 0, 4, 4, 1);
    grade->setColumnStretch(4, 1);

    // Options.
    auto [gbOpcoes, gradeOpcoes] = ui::grupoGrade(this, QStringLiteral("Opções do Perfil"), QStringLiteral("gbOpcoes"));
    dbgOpcoes = new ui::DBGrid(gbOpcoes);
    dbgOpcoes->setObjectName(QStringLiteral("dbgOpcoes"));
    dbgOpcoes->setReadOnly(true);
    // The list offers options to pick from, so the delete key is switched off along with editing.
    dbgOpcoes->setDeleteKeyEnabled(false);
    dbgOpcoes->setDataSource(dtsOpcoes);
    dbgOpcoes->setColumns({{QStringLiteral("calcOpcao"), QStringLiteral("Opção"), 420}});
    dbgOpcoes->setMaximumHeight(130);
    btnVerRelatorio = ui::botao(gbOpcoes, QStringLiteral("Ver Relatorio da Opção Selecionada"),
                                QStringLiteral("btnVerRelatorio"));
    btnGerarRelatorioCHR = ui::botao(gbOpcoes, QStringLiteral("&Gerar Relatório de C.H.R"),
                                     QStringLiteral("btnGerarRelatorioCHR"));
    gradeOpcoes->addWidget(dbgOpcoes, 0, 0, 2, 1);
    gradeOpcoes->addWidget(btnVerRelatorio, 0, 1);
    gradeOpcoes->addWidget(btnGerarRelatorioCHR, 1, 1);
    ui::aoClicar(btnVerRelatorio, access::Tag::Nenhuma, [this] { VerRelatorio(); });
    ui::aoClicar(btnGerarRelatorioCHR, access::Tag::Nenhuma, [this] { GerarRelatorioCHR(); });
    // A double click on a row takes the same path as the button beside the list.
    ui::aoDuploCliqueRegistro(dbgOpcoes, access::Tag::Nenhuma, [this] { VerRelatorio(); });

    // Approval.
    auto* gbAprovacao = ui::grupo(this, QStringLiteral("Aprovação da Função Ideal - O Perfil ideal apresentado está:"),
                                  QStringLiteral("rgAprovacao"));
    // Neither button starts checked, so a new review has no default answer and Salvar can tell
    // that nothing was chosen.
    rbDeAcordo = new QRadioButton(QStringLiteral("De acordo com a função"), gbAprovacao);
    rbDeAcordo->setObjectName(QStringLiteral("rbDeAcordo"));
    rbIncompativel = new QRadioButton(QStringLiteral("Incompatível com a função"), gbAprovacao);
    rbIncompativel->setObjectName(QStringLiteral("rbIncompativel"));
    auto* grupoAprovacao = new QButtonGroup(gbAprovacao);
    grupoAprovacao->addButton(rbDeAcordo, 0);
    grupoAprovacao->addButton(rbIncompativel, 1);
    imgAprovacao = ui::rotulo(gbAprovacao, QString(), QStringLiteral("imgAprovacao"));
    imgAprovacao->setFixedSize(30, 30);
    memObsAprovadoCliente = new QPlainTextEdit(gbAprovacao);
    memObsAprovadoCliente->setObjectName(QStringLiteral("memObsAprovadoCliente"));
    memObsAprovadoCliente->setMaximumHeight(90);
    auto* la = new QGridLayout(gbAprovacao);
    la->addWidget(rbDeAcordo, 0, 0);
    la->addWidget(rbIncompativel, 0, 1);
    la->addWidget(imgAprovacao, 0, 2);
    la->addWidget(memObsAprovadoCliente, 1, 0, 1, 4);
    la->setColumnStretch(3, 1);
    // Switching from one button to the other toggles both, one off and one on. Acting on the
    // checked one alone redraws the picture once, after the new choice is in place. This handler
    // must be connected before the read-only branch below checks a button, because that is what
    // shows the stored decision's picture.
    ui::aoAlternarGrupo(grupoAprovacao, [this](int, bool marcado) {
        if (marcado) mostraAprovacao();
    });

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { Salvar(); });
    ui::fechaAoClicar(btnCancelar, this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(cabecalho);
    v->addWidget(gbFatores);
    v->addWidget(gbOpcoes);
    v->addWidget(gbAprovacao);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    // Installed before the profile is opened, so it is in place for whatever the data module
    // refuses. A refusal about the remark also moves the focus there for the user to complete it.
    // Salvar wraps this handler for the length of one save.
    dmRevisao->aoRecusar = [this](const data::Recusa& r) {
        ui::messages().show(r.titulo, r.texto, ui::Icon::Information);
        if (r.campo == QLatin1String("ObsAprovadoCliente")) memObsAprovadoCliente->setFocus();
    };

    // Runs last because it writes into widgets created above. A profile that abre does not find
    // raises an error, which skips the factor loading and the read-only setup.
    ui::executa([&] {
        if (!dmRevisao->abre(AreaAtividadePerfilIdealID))
            throw data::DatabaseError(QStringLiteral("Perfil ideal não encontrado na empresa."));
        carregaFatores();
        // In a review the remark box stays empty and editable. In a view it gets the stored
        // remark, and the stored decision is shown by checking a button, with anything that
        // aprovado() does not confirm appearing as incompatible.
        if (somenteLeitura) {
            memObsAprovadoCliente->setPlainText(
                dmRevisao->cdsAreaAtividadePerfilIdeal->fieldByName(QStringLiteral("ObsAprovadoCliente")).asString());
            memObsAprovadoCliente->setReadOnly(true);
            btnSalvar->setEnabled(false);
            btnCancelar->setText(QStringLiteral("&Fechar"));
            (dmRevisao->aprovado() ? rbDeAcordo : rbIncompativel)->setChecked(true);
            rbDeAcordo->setEnabled(false);
            rbIncompativel->setEnabled(false);
        }
    });
}

TfrmPerfilIdealFuncaoDetalheCliente::~TfrmPerfilIdealFuncaoDetalheCliente() = default;

// Copies the module's four factor records into the labels and into lados_ and classes_. The
// profile has to be open first, so the constructor calls it right after abre succeeds.
void TfrmPerfilIdealFuncaoDetalheCliente::carregaFatores() {
    const auto fatores = dmRevisao->fatores();
    for (size_t i = 0; i < 4; ++i) {
        const FatorRevisao& f = fatores[i];
        // Kept because DetalheFator gets only an index and needs the side and class text to open
        // its window.
        lados_[i] = f.lado;
        classes_[i] = f.classe;
        lblClasse[i]->setText(f.classe);
        if (f.medalha == FatorRevisao::Ouro) {
            imgFator[i]->setPixmap(figura(kOuro));
            imgFator[i]->setToolTip(QStringLiteral("Fator Fundamental"));
        } else if (f.medalha == FatorRevisao::Prata) {
            imgFator[i]->setPixmap(figura(kPrata));
            imgFator[i]->setToolTip(QStringLiteral("Fator Preferencial"));
        } else {
            // A factor with neither medal loses both picture and tooltip, so nothing from an
            // earlier load would remain.
            imgFator[i]->clear();
            imgFator[i]->setToolTip(QString());
        }
        // The factor record itself decides whether there is a description to open.
        btnDetalheFator[i]->setEnabled(f.detalhe());
    }
}

// Reads the buttons rather than taking the choice as an argument. With neither checked the picture
// stays as it was, which is empty in a new review.
void TfrmPerfilIdealFuncaoDetalheCliente::mostraAprovacao() {
    if (rbDeAcordo->isChecked()) {
        imgAprovacao->setPixmap(figura(QColor(46, 139, 87), QStringLiteral("✓")));
        imgAprovacao->setToolTip(QStringLiteral("Está de acordo com o Mapeamento"));
    } else if (rbIncompativel->isChecked()) {
        imgAprovacao->setPixmap(figura(QColor(190, 40, 40), QStringLiteral("✗")));
        imgAprovacao->setToolTip(QStringLiteral("Não está de acordo com o mapeamento"));
    }
}

// Sends the decision and remark to the data module and closes the window when the save succeeds or
// when the profile turns out to be already reviewed. With no button checked it passes
// Aprovacao::Nenhuma and leaves the judgement to salva.
void TfrmPerfilIdealFuncaoDetalheCliente::Salvar() {
    const Aprovacao a = rbDeAcordo->isChecked()       ? Aprovacao::DeAcordo
                        : rbIncompativel->isChecked() ? Aprovacao::Incompativel
                                                      : Aprovacao::Nenhuma;
    bool jaRevisado = false;
    // A copy of the constructor's handler, needed both to show the message from inside the
    // temporary one and to put it back afterwards.
    const auto recusaAnterior = dmRevisao->aoRecusar;
    // The temporary handler notes whether the refusal is the "already reviewed" one, then passes
    // it on so the user still sees it. Recognition is by exact text, so the module must refuse
    // with kJaRevisado unchanged.
    dmRevisao->aoRecusar = [&](const data::Recusa& r) {
        jaRevisado = r.texto == QString::fromUtf8(perfilideal::kJaRevisado);
        recusaAnterior(r);
    };
    const bool ok = ui::executa([&] { dmRevisao->salva(a, memObsAprovadoCliente->toPlainText()); }, ui::Ampulheta::Sim);
    // The temporary handler refers to this method's local variables, so it must be removed before
    // returning; a later refusal would otherwise write to variables that no longer exist.
    dmRevisao->aoRecusar = recusaAnterior;
    // An already reviewed profile cannot be saved by trying again, so the window closes as after a
    // save.
    if (ok || jaRevisado) accept();
}

// Opens the report of the option on the current row; the button and the double click both end
// here. With no option listed it does nothing.
void TfrmPerfilIdealFuncaoDetalheCliente::VerRelatorio() {
    ui::executa([&] {
        data::ClientDataSet* o = dmRevisao->cdsPerfilIdealCargo;
        if (!o->active() || o->isEmpty()) return;
        // The report window works on the same session and calls fechaConexao on it when destroyed,
        // at the end of this block. The option's fields are therefore read beforehand, as
        // constructor arguments, and the data set is not touched afterwards.
        auto r = std::make_unique<TfrmPerfilIdealFuncaoDetalheRelatorio>(
            sessao_, this, edtArea->text(), o->fieldByName(QStringLiteral("Opcao")).asInteger(),
            o->fieldByName(QStringLiteral("PerfilIdealCargoID")).asInteger());
        ui::execModal(r.get());
    });
}

// The competence sheet of the profile's function, with the profile's company's logo.
void TfrmPerfilIdealFuncaoDetalheCliente::GerarRelatorioCHR() {
    data::ClientDataSet* p = dmRevisao->cdsAreaAtividadePerfilIdeal;
    // A closed or empty data set gives 0, which the test below treats as no function, so the
    // fields are not read without a row.
    const int funcao = p->active() && !p->isEmpty() ? p->fieldByName(QStringLiteral("AreaAtividadeID")).asInteger() : 0;
    if (funcao < 1) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma função."),
                            ui::Icon::Information);
        return;
    }
    // Taken from the profile row rather than from the session, so the sheet follows the profile's
    // own company.
    const int empresa = p->fieldByName(QStringLiteral("EmpresaID")).asInteger();
    TfrmRelatorioFuncaoCHA::gera(sessao_, this, funcao, 1, empresa);
}

// indice runs from 0 to 3 and is not checked here; the four buttons supply it. The factor window
// borrows dmRevisao, which belongs to this window and so outlives the modal call.
void TfrmPerfilIdealFuncaoDetalheCliente::DetalheFator(int indice) {
    ui::executa([&] {
        auto janela = std::make_unique<TfrmPerfilIdealFuncaoDetalheFator>(sessao_, this, *dmRevisao, lados_[size_t(indice)],
                                                                          classes_[size_t(indice)]);
        ui::execModal(janela.get());
    });
}

} // namespace talvane
