/*
 * Composes the registration link and the button's HTML, and shows both in a dialog with a preview
 * of the chosen image. The address and snippet builders are free functions that depend only on
 * their arguments; the dialog feeds them the site address read from the settings and the session's
 * company number. Choosing a style downloads its picture, while generating the code needs only the
 * style and the link, so a failed preview does not prevent it.
 */
#include "recruitment/botaocurriculo/ufrmGerarBotaoCadastroCurriculumVitae.h"
#include "recruitment/botaocurriculo/imagemWeb.h"
#include "recruitment/pecas.h"

#include "core/ui/comando.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane::recruitment {


// The number is widened to 64 bits before multiplying, so the product is not computed in int.
// Company 12 with factor 7 ends the link in confirmacao=84.
QString linkCadastroCurriculo(const QString& site, int empresaID, qint64 fator) {
    return comBarra(site) + QStringLiteral("cadastre/empresa.php?confirmacao=") + QString::number(qint64(empresaID) * fator);
}

// Any style other than 1 gives the 200x50 picture, so the dialog's methods rule out 0, no choice,
// before calling this.
QString imagemBotao(const QString& site, int estilo) {
    return comBarra(site) + QStringLiteral("assinatura_curriculum_empresas/") +
           (estilo == 1 ? QStringLiteral("200x100.png") : QStringLiteral("200x50.png"));
}

// Returns the snippet line by line, leaving the separator to the caller; btnGerarClick joins the
// lines with newlines.
QStringList codigoBotao(const QString& link, const QString& imagem) {
    return {QStringLiteral("<!-- INICIO FORMULARIO BOTAO CURRICULUM VITAE GRUPOMORV -->"),
            QStringLiteral("<!-- NÃO EDITE OS COMANDOS DAS LINHAS ABAIXO -->"),
            QStringLiteral("<form target=\"quelmarinto\" action=\"%1\" method=\"post\">").arg(link),
            QStringLiteral("<input type=\"image\" src=\"%1\" name=\"submit\" alt=\"Cadastre seu Curriculum Vitae Aqui\" />")
                .arg(imagem),
            QStringLiteral("</form>"),
            QStringLiteral("<!-- FINAL FORMULARIO BOTAO CURRICULUM VITAE GRUPOMORV -->")};
}

TfrmGerarBotaoCadastroCurriculumVitae::TfrmGerarBotaoCadastroCurriculumVitae(Sessao& sessao, QWidget* AOwner)
    : QDialog(AOwner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmGerarBotaoCadastroCurriculumVitae"));
    setWindowTitle(QStringLiteral("Gerar Botão de Cadastro de Curricum Vitae para WebSite"));
    site_ = AppSettings::value(QStringLiteral("Web/SiteCurriculo")).toString();
    // Without the setting the factor is 1, and the link carries the company number unchanged.
    const qint64 fator = AppSettings::value(QStringLiteral("Web/FatorChaveEmpresa"), 1).toLongLong();

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ui::rotulo(this, QStringLiteral("  Link de Cadastro para sua Empresa:"), QStringLiteral("lblLink")));
    edtLink = new QLineEdit(this);
    edtLink->setObjectName(QStringLiteral("edtLink"));
    edtLink->setReadOnly(true);
    edtLink->setText(linkCadastroCurriculo(site_, sessao_.EmpresaID, fator));
    edtLink->installEventFilter(this);
    lay->addWidget(edtLink);

    auto* rdgTipo = new QGroupBox(QStringLiteral("Tipo de Botão Padrão do GrupoMORV:"), this);
    rdgTipo->setObjectName(QStringLiteral("rdgTipo"));
    auto* lt = new QVBoxLayout(rdgTipo);
    rbEstilo1 = new QRadioButton(QStringLiteral("Estilo 1 (200x100)"), rdgTipo);
    rbEstilo2 = new QRadioButton(QStringLiteral("Estilo 2 (200x50)"), rdgTipo);
    rbEstilo1->setObjectName(QStringLiteral("rbEstilo1"));
    rbEstilo2->setObjectName(QStringLiteral("rbEstilo2"));
    lt->addWidget(rbEstilo1);
    lt->addWidget(rbEstilo2);
    auto* grupo = new QButtonGroup(rdgTipo);
    grupo->addButton(rbEstilo1, 1);
    grupo->addButton(rbEstilo2, 2);
    // The button id passed in is ignored; mostraImagem asks estilo(), which reads the radio
    // buttons themselves.
    ui::aoEscolher(grupo, access::Tag::Nenhuma, [this](int) { mostraImagem(); });
    lay->addWidget(rdgTipo);

    imgBotao = new QLabel(this);
    imgBotao->setObjectName(QStringLiteral("imgBotao"));
    imgBotao->setMinimumSize(210, 110);
    imgBotao->setAlignment(Qt::AlignCenter);
    lay->addWidget(imgBotao);

    auto* btnGerar = ui::botao(this, QStringLiteral("&Gerar Código"), QStringLiteral("btnGerar"));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    lay->addWidget(btnGerar, 0, Qt::AlignLeft);

    lay->addWidget(ui::rotulo(this, QStringLiteral("  Código HTML:"), QStringLiteral("lblCodigo")));
    memCodigo = new QPlainTextEdit(this);
    memCodigo->setObjectName(QStringLiteral("memCodigo"));
    memCodigo->setReadOnly(true);
    // The filter goes on the viewport because a scroll area receives its mouse events there, not
    // on the widget itself.
    memCodigo->viewport()->installEventFilter(this);
    lay->addWidget(memCodigo);

    lay->addWidget(ui::rotulo(this, QStringLiteral("  Caso deseje um botão personalisado, entre em contato com o GrupoMORV."),
                              QStringLiteral("lblNota")));
    auto* btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::fechaAoClicar(btnFechar, this);
    lay->addLayout(ui::linhaBotoes({btnFechar}));
    resize(620, 360);
}

// Returns 0 while neither button is checked, as when the dialog opens, since the constructor
// checks none.
int TfrmGerarBotaoCadastroCurriculumVitae::estilo() const {
    return rbEstilo1->isChecked() ? 1 : rbEstilo2->isChecked() ? 2 : 0;
}

void TfrmGerarBotaoCadastroCurriculumVitae::mostraImagem() {
    // The old picture goes first, so a slow or failed download does not leave the other style's
    // image on show.
    imgBotao->clear();
    if (estilo() == 0) return;
    QString erro;
    // Waits at most 15000 ms, or 15 seconds, for the answer.
    const QByteArray dados = recruitment::imagemWeb(imagemBotao(site_, estilo()), 15000, &erro);
    QPixmap p;
    // The error text takes the picture's place. Bytes that arrive but do not decode as an image
    // leave the label empty.
    if (!erro.isEmpty()) imgBotao->setText(erro);
    else if (p.loadFromData(dados)) imgBotao->setPixmap(p);
}

void TfrmGerarBotaoCadastroCurriculumVitae::btnGerarClick() {
    if (estilo() == 0) {
        ui::showWarning(QStringLiteral("Selecione um tipo de botão."));
        return;
    }
    // The dialog opens 360 high; this makes room for the code and keeps the width the user may
    // have set.
    resize(width(), 490);
    memCodigo->clear();
    memCodigo->setPlainText(codigoBotao(edtLink->text(), imagemBotao(site_, estilo())).join(QLatin1Char('\n')));
    memCodigo->selectAll();
    memCodigo->setFocus();
}

// Selects the whole text on mouse release, after the press has placed the cursor, so a click
// leaves it ready to copy. The event still goes on to the base class.
bool TfrmGerarBotaoCadastroCurriculumVitae::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == edtLink) { edtLink->selectAll(); edtLink->setFocus(); }
        if (o == memCodigo->viewport()) { memCodigo->selectAll(); memCodigo->setFocus(); }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace talvane::recruitment
