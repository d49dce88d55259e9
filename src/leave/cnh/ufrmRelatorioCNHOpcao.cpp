#include "leave/cnh/ufrmRelatorioCNHOpcao.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNH.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/cnh/relatoriocnh.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using leave::OpcaoCNH;

// ---- chooser --------------------------------------------------------------------------------

TfrmRelatorioCNHOpcao::TfrmRelatorioCNHOpcao(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioCNHOpcao"));
    setWindowTitle(QStringLiteral("Relatório de CNH"));
    auto* gb = new QGroupBox(QStringLiteral("Selecione um Tipo de Relatório:"), this);
    rbColaborador = new QRadioButton(QStringLiteral("Colaborador"), gb);
    rbColaborador->setObjectName(QStringLiteral("rbColaborador"));
    rbEquipe = new QRadioButton(QStringLiteral("Equipe"), gb);
    rbEquipe->setObjectName(QStringLiteral("rbEquipe"));
    rbColaborador->setChecked(true);
    auto* l = new QHBoxLayout(gb);
    l->addWidget(rbColaborador);
    l->addWidget(rbEquipe);
    btnAbrir = ui::botao(this, QStringLiteral("&Abrir"), QStringLiteral("btnAbrir"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gb);
    v->addLayout(ui::linhaBotoes({btnAbrir, btnFechar}));
    ui::aoClicar(btnAbrir, access::Tag::Nenhuma, [this] { Abrir(); });
    ui::fechaAoClicar(btnFechar, this);
}

void TfrmRelatorioCNHOpcao::Abrir() {
    if (!ui::podeAbrirComando(rbEquipe->isChecked() ? QStringLiteral("actRelCNHEquipe") : QStringLiteral("actCNHColaborador"),
                              sessao_))
        return;
    ui::executa([this] {
        std::unique_ptr<QDialog> dlg;
        if (rbEquipe->isChecked()) dlg = std::make_unique<TfrmRelatorioVencimentoCNHEquipeSeleciona>(sessao_, this);
        else dlg = std::make_unique<TfrmRelatorioVencimentoCNH>(sessao_, this);
        ui::execModal(dlg.get());
    });
    accept();
}

} // namespace talvane
