/*
 * Prints vacations by due date: overdue, due within 30 days, or due later, ordered by acquisition
 * period or by employee name. Gerar takes both choices from the radio groups, has the vacation
 * module help load the rows, and keeps the row count in total_ and the laid-out pages in doc_. A
 * caller can name the report up front, in which case it is produced while the form is still being
 * constructed.
 */
#include "leave/ferias/ufrmRelatorioFeriasFinal.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "leave/ferias/relatoriosferias.h"
#include "leave/ferias/udmFerias.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioFeriasFinal::TfrmRelatorioFeriasFinal(Sessao& sessao, QWidget* AOwner, int IndexRelatorio)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFeriasFinal"));
    setWindowTitle(QStringLiteral("Relatório de Férias"));
    auto* raiz = new QVBoxLayout(this);
    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo de Relatório"), this);
    gbTipo->setObjectName(QStringLiteral("rdgTipo"));
    auto* lt = new QVBoxLayout(gbTipo);
    rdgTipo = new QButtonGroup(this);
    rdgTipo->setObjectName(QStringLiteral("rdgTipo"));
    // The ids 0 to 2 are the report types used by the title, by the loading and by the
    // IndexRelatorio parameter, so the caption order has to match all three.
    int i = 0;
    for (const QString& t : {QStringLiteral("Férias Vencidas"), QStringLiteral("Férias a vencer em 30 dias"),
                             QStringLiteral("Outras férias a vencer")}) {
        auto* rb = new QRadioButton(t, gbTipo);
        rdgTipo->addButton(rb, i++);
        lt->addWidget(rb);
    }
    raiz->addWidget(gbTipo);
    auto* gbOrdem = new QGroupBox(QStringLiteral("Ordernar por:"), this);
    gbOrdem->setObjectName(QStringLiteral("rdgOrdem"));
    auto* lo = new QVBoxLayout(gbOrdem);
    rdgOrdem = new QButtonGroup(this);
    rdgOrdem->setObjectName(QStringLiteral("rdgOrdem"));
    // Numbering restarts for the second group, so 1 means ordering by name.
    i = 0;
    for (const QString& t : {QStringLiteral("Período Aquisitivo"), QStringLiteral("Nome do Colaborador")}) {
        auto* rb = new QRadioButton(t, gbOrdem);
        rdgOrdem->addButton(rb, i++);
        lo->addWidget(rb);
    }
    rdgOrdem->button(0)->setChecked(true);
    raiz->addWidget(gbOrdem);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    // This has to stay last, since Gerar reads both groups. An index outside 0 to 2, such as -1,
    // leaves no type checked and waits for the user to choose.
    if (IndexRelatorio >= 0 && IndexRelatorio <= 2) {
        rdgTipo->button(IndexRelatorio)->setChecked(true);
        Gerar();
    }
}

bool TfrmRelatorioFeriasFinal::Gerar() {
    // checkedId is -1 while no type is checked, as this group gets no default, unlike the
    // ordering.
    const int tipo = rdgTipo->checkedId();
    if (tipo < 0) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um relatório."), ui::Icon::Error);
        return false;
    }
    bool gerado = false;
    ui::executa([&] {
        const QString titulo = leave::tituloVencimento(tipo);
        const QImage logo = leave::logotipoRelatorio(sessao_);
        report::MemoryRowSource linhas;
        {
            ui::WaitCursor espera;
            // The module is fetched on the first run and the pointer is kept for later ones.
            if (!ferias_) ferias_ = &moduloFerias(sessao_, this);
            TdmFerias& ferias = *ferias_;
            total_ = leave::carregaVencimento(sessao_, sessao_.EmpresaID, tipo,
                                              talvane::dataHoraServidor(sessao_).date(), ferias,
                                              rdgOrdem->checkedId() == 1, linhas);
        }
        // With no rows, doc_ still holds the previous report while total_ is already 0.
        if (total_ == 0) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Não foi encontrado nenhum registro com o filtro selecionado."),
                                ui::Icon::Information);
            return;
        }
        {
            // A second wait cursor covers the layout, so the notice above appears with the normal
            // one.
            ui::WaitCursor espera;
            doc_ = leave::relatorioVencimento(linhas, logo, titulo);
        }
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Relatório de Férias"), titulo);
    });
    return gerado;
}

} // namespace talvane
