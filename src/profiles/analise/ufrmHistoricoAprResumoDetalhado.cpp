/*
 * Shows four values of an analysis in a small fixed-size window. The constructor does all the
 * work: it builds a notice, four framed rows and a close button, and binds each row's label to one
 * field of the data source handed in, so nothing is read or calculated here. The window takes its
 * size from the finished layout and then its place from the owner.
 */
#include "profiles/analise/ufrmHistoricoAprResumoDetalhado.h"

#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmHistoricoAprResumoDetalhado::TfrmHistoricoAprResumoDetalhado(Sessao& sessao, QWidget* AOwner,
                                                                 data::DataSource* dtsHistoricoAPR)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmHistoricoAprResumoDetalhado"));
    setModal(false);
    setWindowTitle(QStringLiteral("Resumo Detalhado"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this,
                            QStringLiteral("As informações abaixo são situacionais, referente a última análise feita "
                                           "com o colaborador"),
                            QStringLiteral("lblAviso")));
    // Builds one row and returns its value label, so that the four calls below differ only in
    // caption, object name and field.
    auto linha = [&](const QString& titulo, const char* nome, const char* campo) {
        auto* quadro = new QFrame(this);
        quadro->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(quadro);
        auto* r = ui::rotulo(quadro, titulo);
        QFont negrito = r->font();
        negrito.setBold(true);
        r->setFont(negrito);
        auto* texto = new QLabel(quadro);
        texto->setObjectName(QString::fromLatin1(nome));
        texto->setMinimumWidth(320);
        ui::bindLabel(texto, dtsHistoricoAPR, QString::fromLatin1(campo));
        g->addWidget(r, 0, 0);
        g->addWidget(texto, 0, 1);
        g->setColumnStretch(1, 1);
        v->addWidget(quadro);
        return texto;
    };
    lblEnergia = linha(QStringLiteral("Energia:"), "lblEnergia", "calcEnergia");
    lblMoral = linha(QStringLiteral("Moral:"), "lblMoral", "calcMoral");
    lblAproveitamento = linha(QStringLiteral("Aproveitamento de Potencial:"), "lblAproveitamento", "calcAproveitamento");
    lblDecisao = linha(QStringLiteral("Estilo de Decisão:"), "lblDecisao", "calcDecisao");
    auto* fechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::fechaAoClicar(fechar, this);
    v->addLayout(ui::linhaBotoes({fechar}));
    adjustSize();
    setFixedSize(sizeHint());
    // Needs the final size set above. With a 360 by 200 window, rect().center() is (179, 99), so
    // an owner centred on (500, 400) puts the corner at (321, 301).
    if (AOwner) move(AOwner->geometry().center() - rect().center());
}

} // namespace talvane
