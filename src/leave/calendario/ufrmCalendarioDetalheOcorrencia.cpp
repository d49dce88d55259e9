/*
 * Shows one recorded occurrence of an employee as labels, a photo and a notes box that cannot be
 * edited. The constructor fetches a single row by the id it receives and copies its columns into
 * the widgets, so the window is a snapshot that does not follow later changes to the record. The
 * row's reminder flag also decides whether the block with the reminder's e-mail and date is
 * visible.
 */
#include "leave/calendario/ufrmCalendarioDetalheOcorrencia.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/detalhesCalendario.h"
#include "leave/calendario/udmCalendarioDetalhes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::detalhe;

// ---- Detalhes da Ocorrência -------------------------------------------------------------

TfrmCalendarioDetalheOcorrencia::TfrmCalendarioDetalheOcorrencia(Sessao& sessao, QWidget* owner, int id) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheOcorrencia"));
    setWindowTitle(QStringLiteral("Detalhes da Ocorrência"));
    // One lookup feeds the whole window; the calls to val below read columns of this row by name.
    const leave::detalhe::Linha val = leave::detalhe::ocorrencia(sessao, id);
    auto* raiz = new QVBoxLayout(this);
    lblOcorrencia = titulo(this, val("Ocorrencia").toString(), QStringLiteral("lblOcorrencia"));
    raiz->addWidget(lblOcorrencia);
    auto* meio = new QHBoxLayout;
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    lblTipo = ui::rotulo(this, val("Tipo").toString(), QStringLiteral("lblTipo"));
    lblData = ui::rotulo(this, fmt::date(val("DataOcorrencia").toDate()), QStringLiteral("lblData"));
    // Nickname and full name are both handed to responsavel, which settles the text shown for the
    // user.
    lblResponsavel = ui::rotulo(this, responsavel(val("UsuarioApelido").toString(), val("UsuarioNome").toString()),
                                QStringLiteral("lblResponsavel"));
    imgValidado = ui::rotulo(this, simNao(val("Validado").toBool()), QStringLiteral("imgValidado"));
    // Read once and used twice, for the yes/no text and for the visibility of pnAviso, so the two
    // cannot disagree.
    const bool avise = val("AviseMe").toBool();
    imgAviseMe = ui::rotulo(this, simNao(avise), QStringLiteral("imgAviseMe"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(QStringLiteral("Tipo da Ocorrência:"), lblTipo);
    form->addRow(QStringLiteral("Data da Ocorrência:"), lblData);
    form->addRow(QStringLiteral("Usuário Responsável:"), lblResponsavel);
    form->addRow(QStringLiteral("Validado:"), imgValidado);
    form->addRow(QStringLiteral("Avise-me:"), imgAviseMe);
    auto* colForm = new QVBoxLayout;
    colForm->addLayout(form);
    // The reminder rows live in a widget of their own so that one setVisible call hides both
    // fields together with their captions; a QFormLayout nested directly could not be hidden that
    // way.
    pnAviso = new QWidget(this);
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    auto* fa = new QFormLayout(pnAviso);
    // Without its own margins the panel lines up with the form above it instead of being indented.
    fa->setContentsMargins(0, 0, 0, 0);
    lblEmailAviso = ui::rotulo(pnAviso, val("EmailAviso").toString(), QStringLiteral("lblEmailAviso"));
    lblDataAviso = ui::rotulo(pnAviso, fmt::date(val("DataAviso").toDate()), QStringLiteral("lblDataAviso"));
    fa->addRow(QStringLiteral("E-mail para Aviso:"), lblEmailAviso);
    fa->addRow(QStringLiteral("Data do Aviso:"), lblDataAviso);
    // The labels are filled even when the flag is off; a hidden widget takes no room in the
    // layout, so no gap is left.
    pnAviso->setVisible(avise);
    colForm->addWidget(pnAviso);
    meio->addLayout(colForm, 1);
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    raiz->addLayout(meio);
    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    memObs = new QPlainTextEdit(val("Obs").toString(), this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    // The stretch of 1 gives the notes the height left over when the window grows.
    raiz->addWidget(memObs, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(560, 460);
}

} // namespace talvane
