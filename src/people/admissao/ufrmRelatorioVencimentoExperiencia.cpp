#include "people/admissao/ufrmRelatorioVencimentoExperiencia.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/saidarelatorio.h"
#include "core/ui/Utils.h"
#include "session/logotipo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioVencimentoExperiencia::TfrmRelatorioVencimentoExperiencia(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoExperiencia"));
    setWindowTitle(QStringLiteral("Relatório de Vencimento de Experiência"));
    auto* root = new QVBoxLayout(this);
    auto* grupo = ui::grupo(this, QStringLiteral(" Opções "), QStringLiteral("gbOpcoes"));
    auto* gl = new QVBoxLayout(grupo);
    auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, grupo);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        gl->addWidget(c);
        return c;
    };
    chk45 = caixa("chk45", QStringLiteral("Exibir de 0 a 45 dias de experiência."));
    chk90 = caixa("chk90", QStringLiteral("Exibir de 46 a 90 dias  de experiência."));
    chk100 = caixa("chk100", QStringLiteral("Exibir acima de 90 dias de experiência."));
    chk180 = caixa("chk180", QStringLiteral("Exibir Colaboradores que atingiram ou irão atingir 180 dias de registro."));
    root->addWidget(grupo);
    btnOK = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnOK"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnOK, btnFechar}));
    ui::aoClicar(btnOK, access::Tag::Nenhuma, [this] { btnOKClick(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(520, 220);
}

void TfrmRelatorioVencimentoExperiencia::btnOKClick() {
    people::OpcoesVencimento o;
    o.ate45 = chk45->isChecked();
    o.ate90 = chk90->isChecked();
    o.ate100 = chk100->isChecked();
    o.dias180 = chk180->isChecked();
    if (!o.alguma()) {
        ui::showInfo(QStringLiteral("Necessário selecionar ao menos uma opção."));
        return;
    }
    // Errors of the report are shown (the "Aviso" box of the guard).
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            const QDate hoje = talvane::dataHoraServidor(sessao_).date();
            listas_ = people::listasVencimentoExperiencia(sessao_, hoje, o);
            talvane::fechaConexao(sessao_);
        }
        if (listas_.vazias()) {
            ui::showInfo(QStringLiteral("Nenhum colaborador encontrado com essas opções."));
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao_);   // told; the report goes on without the logo
        {
            ui::WaitCursor espera;
            doc_ = people::relatorioVencimentoExperiencia(listas_, logo,
                                                          DataPorExtenso(talvane::dataHoraServidor(sessao_).date()));
            talvane::fechaConexao(sessao_);
        }
        ui::enviaRelatorio(this, doc_, QStringLiteral("Relatório de Vencimento de Experiência"),
                           QStringLiteral("Vencimento de Experiência.pdf"));
    });
}

} // namespace talvane
