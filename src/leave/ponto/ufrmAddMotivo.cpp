/*
 * Asks the user how a newly found clock reason should count, as worked time or as absence. The
 * caller passes the reason's text to the constructor, runs the dialog and then reads the answer
 * from Acao(), which looks at the radio buttons at that moment.
 */
#include "leave/ponto/ufrmAddMotivo.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/ui/formkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

TfrmAddMotivo::TfrmAddMotivo(Sessao& sessao, QWidget* AOwner, const QString& Motivo)
    : ui::TfrmBase(sessao, AOwner), motivo_(Motivo) {
    setObjectName(QStringLiteral("frmAddMotivo"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Adicionar Motivo"));
    // The close and help buttons are taken off the title bar, steering the user to Confirmar.
    // CustomizeWindowHint is needed for Qt to honour the removal of default buttons.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    auto* titulo = new QLabel(QStringLiteral("Novo motivo encontrado."), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lblMotivo = ui::rotulo(this, QStringLiteral("Motivo: %1").arg(Motivo), QStringLiteral("lblMotivo"));
    auto* gb = ui::grupo(this, QStringLiteral("Opções de Ação:"), QStringLiteral("rdgAcao"));
    // Both buttons have gb as parent, and Qt makes radio buttons with the same parent exclusive,
    // so choosing one clears the other.
    rbHoraTrabalhada = new QRadioButton(QStringLiteral("Hora Trabalhada"), gb);
    rbHoraTrabalhada->setObjectName(QStringLiteral("rbHoraTrabalhada"));
    rbFalta = new QRadioButton(QStringLiteral("Falta"), gb);
    rbFalta->setObjectName(QStringLiteral("rbFalta"));
    // Preselecting an option means confirming at once is a valid answer, "T".
    rbHoraTrabalhada->setChecked(true);
    auto* gl = new QVBoxLayout(gb);
    gl->addWidget(rbHoraTrabalhada);
    gl->addWidget(rbFalta);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(lblMotivo);
    v->addWidget(gb);
    v->addLayout(ui::linhaBotoes({btnConfirmar}));
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { accept(); });
    access::escreve(btnConfirmar);
}

// Tests only rbFalta: anything but a checked Falta gives "T".
QString TfrmAddMotivo::Acao() const { return rbFalta->isChecked() ? QStringLiteral("F") : QStringLiteral("T"); }

} // namespace talvane
