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
#include "leave/mensagens.h"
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

namespace talvane {

using leave::OpcaoCNH;

namespace {

using leave::atencao;

} // namespace

// ---- report by employee ---------------------------------------------------------------------

TfrmRelatorioVencimentoCNH::TfrmRelatorioVencimentoCNH(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNH"));
    setWindowTitle(QStringLiteral("Relatório de Vencimentos de CNH"));
    auto* gb = new QGroupBox(QStringLiteral("Opções"), this);
    gb->setObjectName(QStringLiteral("rdgOpcoes"));
    auto* lo = new QVBoxLayout(gb);
    rdgOpcoes = new QButtonGroup(this);
    rdgOpcoes->setObjectName(QStringLiteral("rdgOpcoes"));
    int i = 0;
    for (const QString& t : {QStringLiteral("Vencidas"), QStringLiteral("Vencidas no Mês/Ano"), QStringLiteral("A Vencer")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgOpcoes->addButton(rb, i++);
        lo->addWidget(rb);
    }
    rdgOpcoes->button(0)->setChecked(true);
    cbxMes = new QComboBox(this);
    cbxMes->setObjectName(QStringLiteral("cbxMes"));
    cbxMes->addItem(QStringLiteral("Selecione um Mês"));
    for (int m = 1; m <= 12; ++m) cbxMes->addItem(leave::nomeMes(m));
    cbxAno = new QComboBox(this);
    cbxAno->setObjectName(QStringLiteral("cbxAno"));
    cbxAno->addItem(QStringLiteral("Selecione um Ano"));
    for (int a = 2012; a <= 2035; ++a) cbxAno->addItem(QString::number(a));
    auto* f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("  Mês do Vencimento"), this));
    f->addWidget(cbxMes);
    f->addWidget(new QLabel(QStringLiteral("  Ano do Vencimento"), this));
    f->addWidget(cbxAno);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gb);
    v->addLayout(f);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    auto segue = [this] {
        const bool mesAno = rdgOpcoes->checkedId() == 1;
        cbxMes->setEnabled(mesAno);
        cbxAno->setEnabled(mesAno);
        cbxMes->setCurrentIndex(0);
        cbxAno->setCurrentIndex(0);
    };
    ui::aoEscolher(rdgOpcoes, access::Tag::Nenhuma, [segue](int) { segue(); });
    segue();
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

bool TfrmRelatorioVencimentoCNH::Gerar() {
    const auto opcao = static_cast<OpcaoCNH>(rdgOpcoes->checkedId());
    const int mes = cbxMes->currentIndex();
    const int ano = cbxAno->currentIndex() > 0 ? cbxAno->currentText().toInt() : 0;
    if (opcao == OpcaoCNH::VencidasMesAno) {
        if (mes == 0) {
            atencao(QStringLiteral("É necessário selecionar um Mês."));
            return false;
        }
        if (ano == 0) {
            atencao(QStringLiteral("É necessário selecionar um Ano."));
            return false;
        }
    }
    bool gerado = false;
    ui::executa([&] {
        report::MemoryRowSource linhas;
        {
            ui::WaitCursor espera;
            const QDateTime agora = talvane::dataHoraServidor(sessao_);
            totalLinhas = leave::carregaCNHColaborador(sessao_, sessao_.EmpresaID, opcao, mes, ano, agora, linhas);
        }
        if (totalLinhas == 0) {
            switch (opcao) {
            case OpcaoCNH::Vencidas: atencao(QStringLiteral("Não há CNH vencidas.")); break;
            case OpcaoCNH::VencidasMesAno:
                atencao(QStringLiteral("Não há CNH vencidas em %1 de %2.").arg(leave::nomeMes(mes)).arg(ano));
                break;
            case OpcaoCNH::AVencer: atencao(QStringLiteral("Não há CNH para Vencer.")); break;
            }
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao_);
        relatorio = leave::nomeRelatorioCNH(opcao);
        doc_ = leave::relatorioCNHColaborador(linhas, logo, opcao, mes, ano);
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Relatório de Vencimentos de CNH"), relatorio);
    });
    talvane::fechaConexao(sessao_);
    return gerado;
}

} // namespace talvane
