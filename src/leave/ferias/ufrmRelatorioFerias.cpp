/*
 * Turns one radio choice into a printed list of planned vacations. The constructor settles whose
 * vacations count, either the names passed in or a team's people, and Gerar then reads the choice,
 * loads the rows, lays them out into doc_ and opens the preview. The document stays in the form
 * after the preview, and a run that finds no rows leaves the previous one in place.
 */
#include "leave/ferias/ufrmRelatorioFerias.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/ferias/listasferias.h"
#include "leave/ferias/previewferias.h"
#include "leave/ferias/relatoriosferias.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioFerias::TfrmRelatorioFerias(Sessao& sessao, QWidget* AOwner, const QStringList& ListaColaborador, int EquipeID)
    : ui::TfrmBase(sessao, AOwner), vListaColaborador(ListaColaborador) {
    setObjectName(QStringLiteral("frmRelatorioFerias"));
    setWindowTitle(QStringLiteral("Relatório de Férias"));
    // A team takes precedence: with a nonzero EquipeID the list passed by the caller is replaced,
    // not merged.
    if (EquipeID != 0) {
        // The team's leader, then its members.
        vListaColaborador = leave::colaboradoresDaEquipe(sessao_, EquipeID);
    }
    auto* raiz = new QVBoxLayout(this);
    auto* gb = new QGroupBox(QStringLiteral("Opções:"), this);
    gb->setObjectName(QStringLiteral("rdgOpcoes"));
    auto* l = new QVBoxLayout(gb);
    rdgOpcoes = new QButtonGroup(this);
    rdgOpcoes->setObjectName(QStringLiteral("rdgOpcoes"));
    // The button ids follow the order of the captions, 0 to 3, and Gerar hands the id straight to
    // leave::ListaPlanejada. Reordering the captions would therefore print a different list under
    // each one.
    int i = 0;
    for (const QString& t : {QStringLiteral("Vencidas"), QStringLiteral("Este Mês"), QStringLiteral("Outras a vencer"),
                             QStringLiteral("Em Férias")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgOpcoes->addButton(rb, i++);
        l->addWidget(rb);
    }
    rdgOpcoes->button(1)->setChecked(true);
    raiz->addWidget(gb);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

bool TfrmRelatorioFerias::Gerar() {
    bool gerado = false;
    ui::executa([&] {
        const int opcao = rdgOpcoes->checkedId();
        if (opcao < 0) throw std::runtime_error("Selecione uma das opções!");
        const auto lista = leave::ListaPlanejada(opcao);
        // The ids arrive as text. toInt gives 0 for text that is not a number, so "12", "abc" and
        // "-3" leave only 12.
        QList<int> ids;
        for (const QString& s : vListaColaborador)
            if (s.toInt() > 0) ids << s.toInt();
        report::MemoryRowSource linhas;
        int n = 0;
        {
            // The inner block ends the wait cursor before a message or the preview opens.
            ui::WaitCursor espera;
            n = leave::carregaListaPlanejada(sessao_, sessao_.EmpresaID, lista,
                                             talvane::dataHoraServidor(sessao_).date(), ids, linhas);
        }
        if (n == 0) {
            ui::messages().show(QStringLiteral("Atenção"), leave::mensagemListaVazia(lista), ui::Icon::Information);
            return;
        }
        const QImage logo = leave::logotipoRelatorio(sessao_);
        doc_ = leave::relatorioListaPlanejada(linhas, lista, logo);
        // Set before the preview, since the result tells that a list was laid out, not what the
        // user did with it.
        gerado = true;
        leave::mostraPreviewFerias(doc_, this, leave::tituloListaPlanejada(lista), QStringLiteral("Relatório de Férias"));
    });
    return gerado;
}

} // namespace talvane
