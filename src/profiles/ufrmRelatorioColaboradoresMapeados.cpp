/*
 * Reports the signed-in company's employees by whether they are mapped, unmapped or either. The
 * constructor builds the options and reads the logo, which later reports reuse. A click on the
 * generate button takes the checked option through query, layout and preview, leaving the data in
 * dados_ and the document in doc_, where the accessors find them.
 */
#include "profiles/ufrmRelatorioColaboradoresMapeados.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

// The last parameter is unnamed because its value has no effect here: the query in btnGerarClick
// takes sessao_.EmpresaID in either case.
TfrmRelatorioColaboradoresMapeados::TfrmRelatorioColaboradoresMapeados(Sessao& sessao, QWidget* parent, bool)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioColaboradoresMapeados"));
    setWindowTitle(QStringLiteral("Colaboradores Mapeados"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    auto* grupo = ui::grupo(this, QStringLiteral("Opções:"), QStringLiteral("rgOpcoes"));
    auto* gl = new QVBoxLayout(grupo);
    opcoes_ = new QButtonGroup(this);
    // Ids 0, 1 and 2 are cast to profiles::OpcaoMapeados in btnGerarClick; reordering the buttons
    // is harmless, renumbering them changes what is queried.
    rbMapeados = ui::opcao(opcoes_, gl, QStringLiteral("Mapeados"), QStringLiteral("rbMapeados"), 0);
    rbNaoMapeados = ui::opcao(opcoes_, gl, QStringLiteral("Não Mapeados"), QStringLiteral("rbNaoMapeados"), 1);
    rbAmbos = ui::opcao(opcoes_, gl, QStringLiteral("Ambos"), QStringLiteral("rbAmbos"), 2);
    root->addWidget(grupo);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    resize(380, 200);
    // The logo is read once, when the window is created.
    ui::executa([&] {
        logo_ = profiles::logotipoRelatorio(sessao_);
        sessao_.conexao->close();
    }, ui::Ampulheta::Sim);
}

void TfrmRelatorioColaboradoresMapeados::btnGerarClick() {
    const int opcao = opcoes_->checkedId();
    // No button is checked at first, and checkedId() then returns -1, which must not reach the
    // enum cast.
    if (opcao < 0) {
        ui::showInfo(QStringLiteral("Necessário selecionar uma opção."), QStringLiteral("Atenção"));
        return;
    }
    ui::executa([&] {
        data::SqlConnection& c = *sessao_.conexao;
        {
            // Query and cursor share this block, so the normal cursor is back before the user has
            // to answer a message or use the preview.
            ui::WaitCursor espera;
            dados_ = profiles::colaboradoresMapeados(c, sessao_.EmpresaID, profiles::OpcaoMapeados(opcao));
            // The rows are already in dados_, so the connection need not stay open while the
            // preview is on screen.
            c.close();
        }
        if (dados_.linhas.empty()) {
            ui::showInfo(QStringLiteral("Não foi encontrado nenhum colaborador na opção selecionada."), QStringLiteral("Atenção"));
            return;
        }
        doc_ = profiles::relatorioColaboradoresMapeados(dados_, logo_);
        report::showPreview(doc_, this, QStringLiteral("Colaboradores Mapeados"));
    });
}

} // namespace talvane
