/*
 * Shows one training in two tabs, its description with the total load and the list of
 * participants. The constructor creates a data module that holds the training row and the
 * participants' dataset, asks separately for the load in days and minutes, and then builds the
 * widgets from these. The grid stays bound to the module's dataset, so the module has to live as
 * long as the window. The tab widths are set later, in showEvent, when the real width is known.
 */
#include "leave/calendario/ufrmCalendarioDetalheTreinamento.h"
#include "leave/calendario/ufrmCalendarioVerTudo.h"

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

// ---- Detalhe de Treinamento --------------------------------------------------------------

TfrmCalendarioDetalheTreinamento::TfrmCalendarioDetalheTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheTreinamento"));
    setWindowTitle(QStringLiteral("Detalhe de Treinamento"));
    // The module is given this window as its owner, since val and cdsParticipantes point into it
    // and the grid goes on using the dataset after the constructor returns.
    auto* dm = new TdmCalendarioDetalheTreinamento(sessao, TreinamentoID, this);
    // A reference, not a copy: it is valid only while dm exists.
    const leave::detalhe::Linha& val = dm->treinamento;
    // The load is looked up for the session's company as well as the training id.
    const leave::CargaTreinamento carga = leave::cargaTreinamento(sessao, TreinamentoID, sessao.EmpresaID);
    const int dias = carga.dias, minutosCurso = carga.minutosCurso, minutosIntervalo = carga.minutosIntervalo;
    cdsParticipantes = dm->cdsParticipantes;

    auto* raiz = new QVBoxLayout(this);
    pgcTreinamento = new QTabWidget(this);
    pgcTreinamento->setObjectName(QStringLiteral("pgcTreinamento"));
    // Created without a parent because addTab hands the page to the tab widget; the same goes for
    // the participants' page.
    auto* detalhes = new QWidget;
    auto* form = new QFormLayout(detalhes);
    // Makes a named, read-only line edit on the details page; the name is set as the object name,
    // so the widget can be found by it.
    auto le = [detalhes](const QString& nome, const QString& texto) {
        auto* e = new QLineEdit(texto, detalhes);
        e->setObjectName(nome);
        e->setReadOnly(true);
        return e;
    };
    edtCodigo = le(QStringLiteral("edtCodigo"), val("Codigo").toString());
    edtTitulo = le(QStringLiteral("edtTitulo"), val("Titulo").toString());
    memDescricao = new QPlainTextEdit(val("Descricao").toString(), detalhes);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->setReadOnly(true);
    edtLocal = le(QStringLiteral("edtLocal"), val("Local").toString());
    form->addRow(QStringLiteral("Código:"), edtCodigo);
    form->addRow(QStringLiteral("Título"), edtTitulo);
    form->addRow(QStringLiteral("Descrição:"), memDescricao);
    form->addRow(QStringLiteral("Local:"), edtLocal);
    lblTotalDias = ui::rotulo(detalhes, QStringLiteral("Total de Dias: %1").arg(dias), QStringLiteral("lblTotalDias"));
    // Minutes are split into hours and a remainder by integer division: 500 minutes become 500 /
    // 60 = 8 hours and 500 % 60 = 20 minutes. The interval total below is split in the same way.
    lblCargaHoraria = ui::rotulo(detalhes,
                                 QStringLiteral("Carga Horária do Curso (Somando os Intervalos): ") +
                                     HorasMinutosTexto(minutosCurso / 60, minutosCurso % 60, 0),
                                 QStringLiteral("lblCargaHoraria"));
    lblTotalIntervalo = ui::rotulo(detalhes, QStringLiteral("Total de Intervalo: ") + HorasMinutosTexto(minutosIntervalo / 60, minutosIntervalo % 60, 0),
                                   QStringLiteral("lblTotalIntervalo"));
    form->addRow(lblTotalDias);
    form->addRow(lblCargaHoraria);
    form->addRow(lblTotalIntervalo);
    pgcTreinamento->addTab(detalhes, QStringLiteral("Detalhes"));
    auto* participantes = new QWidget;
    auto* lp = new QVBoxLayout(participantes);
    lp->addWidget(new QLabel(QStringLiteral("  Listagem de Participantes:"), participantes));
    dbgParticipantes = new ui::DBGrid(participantes);
    dbgParticipantes->setObjectName(QStringLiteral("dbgParticipantes"));
    dbgParticipantes->setDataSource(new data::DataSource(cdsParticipantes, this));
    dbgParticipantes->setReadOnly(true);
    dbgParticipantes->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 400}});
    lp->addWidget(dbgParticipantes, 1);
    // The count is written into the caption once, so the dataset must already be filled at this
    // point; it is not updated afterwards.
    pgcTreinamento->addTab(participantes, QStringLiteral("Participantes [%1]").arg(cdsParticipantes->recordCount()));
    pgcTreinamento->setCurrentIndex(0);
    raiz->addWidget(pgcTreinamento, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(620, 460);
}

// Sets the minimum tab width on show, because in the constructor the layout has not yet given
// pgcTreinamento its final width. The calculation is shared with TfrmCalendarioVerTudo, and a
// result of 0 or less leaves the default tab style alone.
void TfrmCalendarioDetalheTreinamento::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    const int w = TfrmCalendarioVerTudo::larguraAba(pgcTreinamento->width(), pgcTreinamento->count());
    if (w > 0) pgcTreinamento->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(w));
}

} // namespace talvane
