/*
 * Builds the editing window for one employee's punches of one day and saves the changes in one go.
 * The constructor takes its two datasets from the data module, binds the punches to the grid and,
 * as its last step, loads them for the employee and date. What the user types stays in the window
 * until Confirmar hands it to the module's grava, and the window ends as accepted only if that
 * call succeeds.
 */
#include "leave/ponto/ufrmAtualizaRegistroPonto.h"
#include "leave/ponto/udmPonto.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmAtualizaRegistroPonto::TfrmAtualizaRegistroPonto(Sessao& sessao, QWidget* AOwner, const QString& Nome,
                                                     const QString& Dia, int ColaboradorID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmAtualizaRegistroPonto"));
    setWindowTitle(QStringLiteral("Atualizar Registro"));
    resize(560, 380);

    dm_ = new TdmAtualizaRegistroPonto(sessao, this);
    cdsMotivos = dm_->cdsMotivos;
    cdsPontos = dm_->cdsPontos;
    dtsPontos = new DataSource(cdsPontos, this);

    auto* pnNome = ui::rotulo(this, Nome, QStringLiteral("lblNome"));
    QFont f = pnNome->font();
    f.setBold(true);
    pnNome->setFont(f);
    pnNome->setFrameShape(QFrame::StyledPanel);
    dbgPontos = new ui::DBGrid(this);
    dbgPontos->setObjectName(QStringLiteral("dbgPontos"));
    dbgPontos->setRowSelect(false);
    dbgPontos->setSortOnTitleClick(false);
    dbgPontos->setDataSource(dtsPontos);
    dbgPontos->setColumns({{QStringLiteral("Horario"), QStringLiteral("Horario"), 110},
                           {QStringLiteral("Data"), QStringLiteral("Data"), 110},
                           {QStringLiteral("Motivo"), QStringLiteral("Motivo"), 220}});
    dbgPontos->dataModel()->setEditable(true);

    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(pnNome);
    v->addWidget(new QLabel(QStringLiteral("Lista de horários:"), this));
    v->addWidget(dbgPontos, 1);
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    ui::aoClicar(btnConfirmar, access::Tag::Salva, [this] { Confirmar(); });
    ui::fechaAoClicar(btnFechar, this);

    // Dia must be dd/MM/yyyy: "05/03/2024" becomes 5 March 2024. Text of another shape gives an
    // invalid QDate, which goes on to abre unchecked, so the caller must build the text in exactly
    // this form.
    const QDate data = QDate::fromString(Dia, QStringLiteral("dd/MM/yyyy"));
    ui::executa([&] {
        dm_->abre(ColaboradorID, data);
    });
}

bool TfrmAtualizaRegistroPonto::Confirmar() {
    const bool feito = ui::executa([this] {
        dm_->grava();
    });
    // After a failed save the window stays open, so the user can correct the punches and confirm
    // again.
    if (!feito) return false;
    ui::showInfo(QStringLiteral("Salvo com sucesso"));
    accept();
    return true;
}

} // namespace talvane
