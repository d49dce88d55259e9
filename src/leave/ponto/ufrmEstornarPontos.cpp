/*
 * Lists the months that hold punches and deletes the chosen one for the whole company. The
 * constructor fills the list through the data module as its last step. Confirmar takes label,
 * month and year from the row under the cursor, asks, and passes month, year and company to the
 * reversal routine; after a success it closes the dataset that feeds the grid.
 */
#include "leave/ponto/ufrmEstornarPontos.h"
#include "leave/ponto/udmPonto.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/ponto/rotinasPonto.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmEstornarPontos::TfrmEstornarPontos(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmEstornarPontos"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Estornar Pontos"));
    resize(380, 420);

    dm_ = new TdmEstornarPontos(sessao, this);
    cdsMeses = dm_->cdsMeses;
    dtsMeses = new DataSource(cdsMeses, this);

    dbgMeses = new ui::DBGrid(this);
    dbgMeses->setObjectName(QStringLiteral("dbgMeses"));
    dbgMeses->setReadOnly(true);
    dbgMeses->setDeleteKeyEnabled(false);
    dbgMeses->setSortOnTitleClick(false);
    dbgMeses->setDataSource(dtsMeses);
    dbgMeses->setColumns({{QStringLiteral("Data"), QStringLiteral("Data"), 300}});

    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Selecione o mês:"), this));
    v->addWidget(dbgMeses, 1);
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    ui::aoClicar(btnConfirmar, access::Tag::ExcluiImportaExporta, [this] { Confirmar(); });
    access::escreve(btnConfirmar);
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([this] {
        dm_->carrega();
    });
}

bool TfrmEstornarPontos::Confirmar() {
    // A successful reversal leaves the dataset closed, so a second click on "&Confirmar" in the
    // same window ends here.
    if (!cdsMeses->active() || cdsMeses->isEmpty()) return false;
    const QString rotulo = cdsMeses->fieldByName(QStringLiteral("Data")).asString();
    if (!ui::messages().ask(QStringLiteral("Atenção"),
                            QStringLiteral("Deseja mesmo estornar os pontos de %1? \r\rPs. Será estornado os pontos de todos os colaboradores.")
                                .arg(rotulo),
                            ui::Icon::Information, false))
        return false;
    // Data is only the label for the question; the reversal goes by the numbers in Mes and Ano.
    const int mes = cdsMeses->fieldByName(QStringLiteral("Mes")).asInteger();
    const int ano = cdsMeses->fieldByName(QStringLiteral("Ano")).asInteger();
    // No employee is passed, just month, year and the session's company, which is why the question
    // warns that everybody's punches go.
    const bool feito = ui::executa([&] { leave::pc_Estornar_Pontos_Mes(sessao_, mes, ano, sessao_.EmpresaID); },
                                   ui::Ampulheta::Sim);
    // Closed only after a success. If the reversal fails, the list stays up and the user can try
    // again.
    if (feito) cdsMeses->close();
    return feito;
}

} // namespace talvane
