/*
 * Builds a window about one employee's birthday or company anniversary as it falls on a given
 * calendar date. The constructor does all the work: it fetches one row by employee id, counts the
 * years from the row's event date to the date passed in, and fills the labels from both. Tipo
 * steers the query, the heading and the date caption, so its test must stay the same in all three
 * places.
 */
#include "leave/calendario/ufrmCalendarioDetalheAniversario.h"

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

// ---- Detalhes do Aniversariante ----------------------------------------------------------

TfrmCalendarioDetalheAniversario::TfrmCalendarioDetalheAniversario(Sessao& sessao, QWidget* owner, const QDate& dia, int Tipo,
                                                                   int ColaboradorID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheAniversario"));
    setWindowTitle(QStringLiteral("Detalhes do Aniversariante"));
    // The flag is true for Tipo 2 alone; any other value, not just 1, takes the birthday path here
    // and below.
    const leave::detalhe::Linha val = leave::detalhe::aniversario(sessao, Tipo == 2, ColaboradorID);
    const QDate evento = val("DataEvento").toDate();
    // The count runs to the date passed in, not to today, so a date in another year shows the
    // years for that year.
    const int n = AnosEntreDatas(evento, dia);
    QString cabecalho;
    // Only a count of exactly 1 takes the singular; 0 uses the plural as well, and 34 gives
    // "Aniversário de 34 Anos".
    if (Tipo == 2) cabecalho = n == 1 ? QStringLiteral("Aniversário de 1 Ano de Empresa") : QStringLiteral("Aniversário de %1 Anos de Empresa").arg(n);
    else cabecalho = n == 1 ? QStringLiteral("Aniversário de 1 Ano") : QStringLiteral("Aniversário de %1 Anos").arg(n);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = titulo(this, cabecalho, QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    auto* meio = new QHBoxLayout;
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    lblRotuloData = ui::rotulo(this, Tipo == 2 ? QStringLiteral("Data de Admissão: ") : QStringLiteral("Data de Nascimento: "),
                               QStringLiteral("lblRotuloData"));
    lblData = ui::rotulo(this, fmt::date(evento), QStringLiteral("lblData"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(lblRotuloData, lblData);
    meio->addLayout(form, 1);
    raiz->addLayout(meio);
    raiz->addStretch(1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(480, 260);
}

} // namespace talvane
