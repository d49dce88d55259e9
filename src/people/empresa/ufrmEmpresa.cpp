#include "people/empresa/ufrmEmpresa.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "people/imagemjpeg.h"
#include "people/empresa/janelasEmpresa.h"
#include "core/ui/preview.h"
#include "core/report/reportwriter.h"
#include "core/settings.h"
#include "comum/ufrmEnviarEmail.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/Utils.h"
#include "core/utils/utils_codificacao.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane::people {

QString mensagemLogotipoGrande() {
    const QString contato =
        AppSettings::value(QStringLiteral("Suporte/Contato"), QStringLiteral("Suporte técnico do Talvane")).toString();
    return QStringLiteral("Foto do LogoTipo selecionada ultrapassou o limite permitido pelo sistema.\n"
                          "O Limite máximo é de 100KB.\n\n"
                          "Caso tenha dúvidas de como redimencionar ou converter sua foto entre em contato:\n\n") +
           contato;
}

QString carregaLogotipo(const QString& arquivo, QByteArray* bytes, QImage* imagem) {
    // The size is checked before anything is read; only a regular file is
    // read, never past the bound, and a pipe is not waited on.
    const QFileInfo info(arquivo);
    if (info.isFile() && info.size() > kTamanhoMaximoLogotipo) return mensagemLogotipoGrande();
    QByteArray lido;
    const QString recusa =
        utils::leArquivoLimitado(arquivo, kTamanhoMaximoLogotipo, QStringLiteral("um logotipo"), &lido);
    if (!recusa.isEmpty()) return recusa;
    // Every report decodes the logo: only a whole JPEG picture is stored.
    const QImage img = decodificaJpegCompleto(lido);
    if (img.isNull())
        return QStringLiteral("O arquivo \"%1\" não é uma imagem JPEG válida.\n\n"
                              "Escolha uma imagem no formato JPG para o logotipo.")
            .arg(QFileInfo(arquivo).fileName());
    *bytes = lido;
    if (imagem) *imagem = img;
    return QString();
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;

TfrmEmpresa::TfrmEmpresa(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmEmpresa(new TdmEmpresa(sessao, this)) {
    setObjectName(QStringLiteral("frmEmpresa"));
    setWindowTitle(QStringLiteral("Dados da Empresa"));

    // The module's datasets; the window shows what the module refuses and
    // puts the focus where the refusal points.
    cdsEmpresa = dmEmpresa->cdsEmpresa;
    cdsBanco = dmEmpresa->cdsBanco;
    cdsEmpresaBanco = dmEmpresa->cdsEmpresaBanco;
    dmEmpresa->aoRecusar = [this](const people::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        if (r.campo == QStringLiteral("RazaoSocial")) edtRazaoSocial->setFocus();
        else if (r.campo == QStringLiteral("CNPJ")) edtCNPJ->setFocus();
        else if (!r.campo.isEmpty()) people::focaColunaGrade(dbgBanco, r.campo);
    };
    dtsEmpresa = new DataSource(cdsEmpresa, this);
    dtsEmpresa->setObjectName(QStringLiteral("dtsEmpresa"));
    dtsEmpresaBanco = new DataSource(cdsEmpresaBanco, this);
    dtsEmpresaBanco->setObjectName(QStringLiteral("dtsEmpresaBanco"));

    // "Detalhes", " Contato " and " Logradouro " (the masks store the
    // punctuation with the digits).
    const people::CamposEmpresa campos = people::montaCamposEmpresa(
        this, dtsEmpresa, QStringLiteral("RazaoSocial:"), QStringLiteral("NomeFantasia:"), true, dmEmpresa->cdsEstado,
        dmEmpresa->cdsCidade);
    QGroupBox* gbDetalhes = campos.gbDetalhes;
    QGroupBox* gbContato = campos.gbContato;
    QGroupBox* gbLogradouro = campos.gbLogradouro;
    edtRazaoSocial = campos.edtRazaoSocial;
    edtNomeFantasia = campos.edtNomeFantasia;
    edtCNPJ = campos.edtCNPJ;
    edtWebSite = campos.edtWebSite;
    edtTelefone = campos.edtTelefone;
    edtEmail = campos.edtEmail;
    edtContato = campos.edtContato;
    edtEndereco = campos.edtEndereco;
    edtNumero = campos.edtNumero;
    edtBairro = campos.edtBairro;
    edtCEP = campos.edtCEP;
    cbxEstado = campos.cbxEstado;
    cbxCidade = campos.cbxCidade;

    // The logo.
    auto* gbLogo = new QWidget(this);
    auto* vl = new QVBoxLayout(gbLogo);
    auto* l1 = new QLabel(QStringLiteral("Insira seu logotipo no quadro abaixo com um duplo clique."), gbLogo);
    auto* l2 = new QLabel(QStringLiteral("Atenção: Esse logotipo será usado em todos os relatórios da Empresa."), gbLogo);
    l2->setWordWrap(true);
    imgLogo = new QLabel(gbLogo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setToolTip(QStringLiteral("Dê um duplo clique para alterar o logotipo"));
    imgLogo->setFixedSize(250, 60);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setScaledContents(true);
    imgLogo->installEventFilter(this);
    auto* tam = new QHBoxLayout;
    tam->addWidget(new QLabel(QStringLiteral("Tamanho Ideal para Imagem:"), gbLogo));
    auto* lblTam = new QLabel(QStringLiteral("250x60"), gbLogo);
    QFont fb = lblTam->font();
    fb.setBold(true);
    lblTam->setFont(fb);
    tam->addWidget(lblTam);
    tam->addStretch(1);
    auto* l3 = new QLabel(QStringLiteral("Veja como ficará o logotipo no botão \"Gerar Relatório sobre a Empresa\"."), gbLogo);
    l3->setWordWrap(true);
    vl->addWidget(l1);
    vl->addWidget(l2);
    vl->addWidget(imgLogo);
    vl->addLayout(tam);
    vl->addWidget(l3);
    vl->addStretch(1);

    // "Banco(s)"
    const people::AcoesBanco acoesBanco = people::criaAcoesBanco(
        this, QStringLiteral("Cancelar Edição do Banco Selecionado"), QStringLiteral("Deletar Banco Selecionado"));
    actNovoBanco = acoesBanco.novo;
    actSalvarBanco = acoesBanco.salvar;
    actCancelarBanco = acoesBanco.cancelar;
    actExcluirBanco = acoesBanco.excluir;
    const people::GrupoBancos bancos = people::montaGrupoBancos(
        this, acoesBanco, dtsEmpresaBanco,
        {QStringLiteral("Nome do Banco"), 180, QStringLiteral("Observação do Banco Selecionado:"), 60});
    QGroupBox* gbBanco = bancos.grupo;
    dbgBanco = bancos.grade;
    memoObsBanco = bancos.obs;

    // Buttons.
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), QString(), access::Tag::Salva);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    actRelatorio = ui::makeAction(this, QStringLiteral("actRelatorio"), QStringLiteral("&Gerar Relatório sobre a Empresa"),
                                  QString(), access::Tag::Nenhuma);
    actEnviarEmail = ui::makeAction(this, QStringLiteral("actEnviarEmail"),
                                    QStringLiteral("Enviar E-mail com Dados de Contato"), QString(), access::Tag::Nenhuma);
    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](QAction* a, const QString& nome) {
        QToolButton* b = ui::actionButton(a, nome, this);
        b->setAutoRaise(false);
        botoes->addWidget(b);
    };
    botao(actRelatorio, QStringLiteral("btnRelatorio"));
    botao(actEnviarEmail, QStringLiteral("btnEnviarEmail"));
    botoes->addStretch(1);
    botao(actSalvar, QStringLiteral("btnSalvar"));
    botao(actFechar, QStringLiteral("btnFechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(gbDetalhes, 0, 0);
    grade->addWidget(gbLogo, 0, 1);
    grade->addWidget(gbContato, 1, 0);
    grade->addWidget(gbLogradouro, 2, 0);
    grade->addWidget(gbBanco, 1, 1, 2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade, 1);
    v->addLayout(botoes);
    setFixedSize(860, 600);

    // The logo shows the stored picture.
    ui::bindPicture(imgLogo, dtsEmpresa, QStringLiteral("Logotipo"));

    cdsEmpresaBanco->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    ui::aoAcionar(actNovoBanco, [this] {
        ui::executa([this] {
            cdsEmpresaBanco->append();
            dbgBanco->setFocus();
            return true;
        });
    });
    ui::aoAcionar(actSalvarBanco, [this] { SalvarBanco(); });
    ui::aoAcionar(actCancelarBanco, [this] {
        if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    });
    ui::aoAcionar(actExcluirBanco, [this] { ExcluirBanco(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    // "&Fechar" and the title bar's button drop what was typed without asking:
    // "&Salvar" beside it is the one way to keep a change of the company row.
    ui::fechaAoAcionar(actFechar, this);
    ui::fechaDescartando(this);
    ui::aoAcionar(actRelatorio, [this] { MostraRelatorio(); });
    ui::aoAcionar(actEnviarEmail, [this] { EnviarEmail(); });
}

TfrmEmpresa::~TfrmEmpresa() { dmEmpresa->aoRecusar = nullptr; }

void TfrmEmpresa::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    abre();
}

void TfrmEmpresa::abre() {
    ui::executa(
        [this] {
            dmEmpresa->abre();
            atualizaLogo();
            edtRazaoSocial->setFocus();
        },
        ui::Ampulheta::Sim);
}

void TfrmEmpresa::editaEmpresa() { dmEmpresa->editaEmpresa(); }

void TfrmEmpresa::atualizaLogo() {
    // The picture the reports print, kept in memory for the company report.
    logo_ = QImage();
    if (!cdsEmpresa->active() || cdsEmpresa->isEmpty()) return;
    const QByteArray bytes = cdsEmpresa->fieldByName(QStringLiteral("Logotipo")).asBytes();
    if (!bytes.isEmpty()) logo_ = report::ReportWriter::decodeImage(bytes);
}

bool TfrmEmpresa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgLogo && event->type() == QEvent::MouseButtonDblClick) {
        AlterarLogotipo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEmpresa::AlterarLogotipo() {
    if (cdsEmpresa->readOnly()) return;
    const QString arquivo = ui::messages().openFileName(QStringLiteral("Logotipo"),
                                                        QStringLiteral("Jpg Image File (*.jpg *.jpeg *.JPG *.Jpg)"),
                                                        QString());
    if (arquivo.isEmpty()) return;
    CarregaLogotipoArquivo(arquivo);
}

bool TfrmEmpresa::CarregaLogotipoArquivo(const QString& arquivo) {
    QByteArray bytes;
    QImage img;
    const QString erro = people::carregaLogotipo(arquivo, &bytes, &img);
    if (!erro.isEmpty()) {
        ui::showWarning(erro);
        return false;
    }
    // A failure is only the logo's: the row keeps everything else typed so far.
    return ui::executa([&] {
        editaEmpresa();
        cdsEmpresa->fieldByName(QStringLiteral("Logotipo")).setValue(bytes);
        logo_ = img;
    });
}

bool TfrmEmpresa::SalvarBanco() { return people::gravaContaBancaria(*cdsEmpresaBanco); }

bool TfrmEmpresa::ExcluirBanco() {
    if (!cdsEmpresaBanco->active() || cdsEmpresaBanco->isEmpty()) return false;
    const QString nome = cdsEmpresaBanco->fieldByName(QStringLiteral("Banco")).asString();
    if (!ui::confirmaExclusao(QStringLiteral("o Banco %1 ").arg(nome))) return false;
    return ui::executa([&] {
        cdsEmpresaBanco->remove();
        return cdsEmpresaBanco->applyUpdates() == 0;
    });
}

bool TfrmEmpresa::Salvar() {
    if (cdsEmpresaBanco->isEditing() && !SalvarBanco()) return false;
    // Not saved, the row stays in edit with what was typed (the module's care).
    if (!ui::executa([this] { dmEmpresa->grava(); })) return false;
    fecha();
    accept();
    return true;
}

report::Document TfrmEmpresa::GeraRelatorio() {
    people::DadosRelatorioEmpresa d;
    d.empresa = cdsEmpresa->currentValues();
    d.NomeFantasia = d.empresa.value(QStringLiteral("NomeFantasia")).toString();
    d.estado = dmEmpresa->nomeEstado(d.empresa.value(QStringLiteral("EstadoID")));
    d.cidade = dmEmpresa->nomeCidade(d.empresa.value(QStringLiteral("CidadeID")));
    d.bancos = dmEmpresa->contasBancarias();
    d.logo = logo_;
    return people::geraRelatorioEmpresa(d);
}

void TfrmEmpresa::MostraRelatorio() {
    if (cdsEmpresaBanco->isEditing() && !SalvarBanco()) return;
    report::Document doc;
    {
        ui::WaitCursor espera;
        doc = GeraRelatorio();
    }
    report::showPreview(doc, this, QStringLiteral("Relatório da Empresa"), QStringLiteral("Empresa"));
    editaEmpresa();
}

void TfrmEmpresa::EnviarEmail() {
    auto janela = std::make_unique<TfrmEnviarEmail>(sessao_, this);
    ui::execModal(janela.get());
}

void TfrmEmpresa::fecha() {
    if (fechado_) return;
    fechado_ = true;
    ui::executaSemAviso([this] { dmEmpresa->fecha(); });
}

void TfrmEmpresa::closeEvent(QCloseEvent* event) {
    fecha();
    QDialog::closeEvent(event);
}

void TfrmEmpresa::done(int result) {
    fecha();
    QDialog::done(result);
}

} // namespace talvane
