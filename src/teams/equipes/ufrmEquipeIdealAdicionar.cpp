#include "teams/equipes/ufrmEquipeIdealAdicionar.h"

#include "teams/equipes/cadastroequipe.h"
#include "teams/equipes/udmEquipeIdealAdicionar.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include "teams/pecas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using teams::u;

using data::ClientDataSet;


TfrmEquipeIdealAdicionar::TfrmEquipeIdealAdicionar(Sessao& sessao, QWidget* owner, int EquipeID)
    : ui::TfrmBase(sessao, owner), equipe_(EquipeID) {
    setObjectName(QStringLiteral("frmEquipeIdealAdicionar"));
    setWindowTitle(QStringLiteral("Equipe Ideal"));
    resize(620, 520);

    dm_ = new TdmEquipeIdealAdicionar(sessao_, this);
    cdsEI = dm_->cdsEI;
    cdsEIP = dm_->cdsEIP;
    auto* dtsEI = new data::DataSource(this);
    dtsEI->setDataSet(cdsEI);
    auto* dtsEIP = new data::DataSource(this);
    dtsEIP->setDataSet(cdsEIP);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("  Listagem de equipe ideal:"), this));
    dbgEI = new ui::DBGrid(this);
    dbgEI->setObjectName(QStringLiteral("dbgEI"));
    dbgEI->setDataSource(dtsEI);
    dbgEI->setReadOnly(true);
    dbgEI->setColumns({{QStringLiteral("Titulo"), u("Título"), 540}});
    v->addWidget(dbgEI, 1);
    lblFuncoes = ui::rotulo(this, u("  Funções necessárias para a equipe ideal"), QStringLiteral("lblFuncoes"));
    v->addWidget(lblFuncoes);
    dbgEIP = new ui::DBGrid(this);
    dbgEIP->setObjectName(QStringLiteral("dbgEIP"));
    dbgEIP->setDataSource(dtsEIP);
    dbgEIP->setReadOnly(true);
    dbgEIP->setColumns({{QStringLiteral("Qtd"), u("Qtd. Pessoas Necessárias"), 170}, {QStringLiteral("Area"), u("Área"), 360}});
    v->addWidget(dbgEIP, 1);
    btnSelecionar = ui::botao(this, QStringLiteral("&Selecionar"), QStringLiteral("btnSelecionar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnSelecionar, btnFechar}));
    // Selecting links the ideal team to the team at once.
    ui::aoClicar(btnSelecionar, access::Tag::Inclui, [this] { Selecionar(); });
    ui::fechaAoClicar(btnFechar, this);
    connect(dtsEI, &data::DataSource::dataReset, this, [this] { mostraRequisitos(); });
    connect(cdsEI, &ClientDataSet::scrolled, this, [this] { mostraRequisitos(); });

    ui::executa([this] { dm_->abreEquipesIdeais(); });
    mostraRequisitos();
}

void TfrmEquipeIdealAdicionar::mostraRequisitos() {
    ui::executa([this] {
        const int ideal = cdsEI->isEmpty() ? 0 : cdsEI->fieldByName(QStringLiteral("EquipeIdealID")).asInteger();
        const QString titulo = cdsEI->isEmpty() ? QString() : cdsEI->fieldByName(QStringLiteral("Titulo")).asString();
        lblFuncoes->setText(u("  Funções necessárias para a equipe ideal \"") + titulo + QStringLiteral("\":"));
        dm_->abreRequisitos(ideal);
    });
}

bool TfrmEquipeIdealAdicionar::Selecionar() {
    if (cdsEI->isEmpty()) {
        ui::showInfo(QStringLiteral("Necessário selecionar uma equipe ideal."), QStringLiteral("Atenção"));
        return false;
    }
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja selecionar a equipe ideal?"))) {
        reject();
        return false;
    }
    const int ideal = cdsEI->fieldByName(QStringLiteral("EquipeIdealID")).asInteger();
    const bool ok = ui::executa([&] { teams::vinculaEquipeIdeal(sessao_, equipe_, ideal); });
    if (!ok) return false;
    ui::showInfo(QStringLiteral("Equipe Ideal adicionada com sucesso."), QStringLiteral("Atenção"));
    accept();
    return true;
}

} // namespace talvane
