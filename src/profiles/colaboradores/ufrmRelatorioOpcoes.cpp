#include "profiles/colaboradores/ufrmRelatorioOpcoes.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/saidarelatorio.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioOpcoes::TfrmRelatorioOpcoes(Sessao& sessao, QWidget* parent, const QString& nome, const QString& titulo,
                                         const QList<Opcao>& opcoes, const QString& semDados, const QString& arquivo)
    : ui::TfrmBase(sessao, parent), semDados_(semDados), arquivo_(arquivo) {
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* root = new QVBoxLayout(this);
    auto* grupo = ui::grupo(this, QStringLiteral("Opções:"), QStringLiteral("rgOpcoes"));
    auto* gl = new QVBoxLayout(grupo);
    opcoes_ = new QButtonGroup(this);
    for (int i = 0; i < opcoes.size(); ++i) ui::opcao(opcoes_, gl, opcoes[i].texto, opcoes[i].nome, i);
    root->addWidget(grupo);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
}

QRadioButton* TfrmRelatorioOpcoes::opcao(int i) const { return static_cast<QRadioButton*>(opcoes_->button(i)); }

void TfrmRelatorioOpcoes::leLogo() {
    ui::executa([&] {
        logo_ = profiles::logotipoRelatorio(sessao_);
        fechaConexao(sessao_);
    }, ui::Ampulheta::Sim);
}

void TfrmRelatorioOpcoes::btnGerarClick() {
    const int escolhida = opcoes_->checkedId();
    if (escolhida < 0) {
        ui::showInfo(QStringLiteral("Necessário selecionar uma opção."), QStringLiteral("Atenção"));
        return;
    }
    ui::executa([&] {
        bool temDados = false;
        {
            ui::WaitCursor espera;
            temDados = le(escolhida);
            fechaConexao(sessao_);
        }
        if (!temDados) {
            ui::showInfo(semDados_, QStringLiteral("Atenção"));
            return;
        }
        doc_ = monta(logo_);
        ui::enviaRelatorio(this, doc_, windowTitle(), arquivo_);
    });
}

} // namespace talvane
