/*
 * Collects the options of the expiry report, builds it and opens the preview. The constructor lays
 * out and wires the controls; Gerar() checks the input, turns it into OpcoesVencimento, loads and
 * filters the courses, then lays out the document. doc_ and totalLinhas hold the result for
 * callers once Gerar() has returned.
 */
#include "evaluation/vencimentos/ufrmRelVencimentoTreinamento.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/vencimentos/cursostreinamento.h"
#include "evaluation/pecas.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvane {

namespace {
using evaluation::s;
}

TfrmRelVencimentoTreinamento::TfrmRelVencimentoTreinamento(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelVencimentoTreinamento"));
    setWindowTitle(QStringLiteral("Vencimento de Treinamento"));
    chkVencidas = new QCheckBox(QStringLiteral("Exibir Vencidas"), this);
    chkVencidas->setObjectName(QStringLiteral("chkVencidas"));
    chkVencidas->setChecked(true);
    chkVencendo = new QCheckBox(QStringLiteral("Exibir Vencendo"), this);
    chkVencendo->setObjectName(QStringLiteral("chkVencendo"));
    chkVencendo->setChecked(true);
    gbOpcoes = ui::grupo(this, s("Opções de exibição:"), QStringLiteral("gbOpcoes"));
    rbDias = new QRadioButton(s("Exibir vencendo em até:"), gbOpcoes);
    rbDias->setObjectName(QStringLiteral("rbDias"));
    rbDias->setChecked(true);
    rbTodas = new QRadioButton(s("Todas ainda não vencidas"), gbOpcoes);
    rbTodas->setObjectName(QStringLiteral("rbTodas"));
    edtDias = new QLineEdit(QStringLiteral("15"), gbOpcoes);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    // Up to five digits, so at most 99999. An empty box is accepted too, which is why Gerar()
    // still checks the conversion.
    edtDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edtDias));
    edtDias->setMaximumWidth(70);
    auto* lo = new QVBoxLayout(gbOpcoes);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(rbDias);
    l1->addWidget(edtDias);
    l1->addWidget(new QLabel(QStringLiteral("Dias."), gbOpcoes));
    l1->addStretch(1);
    lo->addLayout(l1);
    lo->addWidget(rbTodas);
    btnGerar = ui::botao(this, s("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkVencidas);
    v->addWidget(chkVencendo);
    v->addWidget(gbOpcoes);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    // The options in the group only affect rows that have not expired. The signal fires on a
    // change, so the starting state relies on the box being checked and the group enabled.
    connect(chkVencendo, &QCheckBox::toggled, gbOpcoes, &QWidget::setEnabled);
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

bool TfrmRelVencimentoTreinamento::Gerar() {
    if (!chkVencidas->isChecked() && !chkVencendo->isChecked()) {
        ui::showInfo(s("Necessário selecionar ao menos uma opção de exibição \"Vencidas\" ou \"Vencendo\"."));
        chkVencidas->setFocus();
        return false;
    }
    evaluation::OpcoesVencimento o;
    o.Vencidas = chkVencidas->isChecked();
    o.Vencendo = chkVencendo->isChecked();
    o.TodasNaoVencidas = rbTodas->isChecked();
    // The day count is read only when it is used: with rbTodas chosen or Vencendo off, an empty
    // box does not block the report and Dias keeps its default of 15.
    if (o.Vencendo && !o.TodasNaoVencidas) {
        bool ok = false;
        // Empty text makes toInt report failure. A count of 0 is valid and limits the expiring
        // rows to those that expire today.
        o.Dias = edtDias->text().trimmed().toInt(&ok);
        if (!ok) {
            ui::showInfo(s("Informe em quantos dias os treinamentos vencem."));
            edtDias->setFocus();
            return false;
        }
    }
    // A return inside the lambda leaves only the lambda, so this flag carries the outcome to the
    // end of Gerar().
    bool gerado = false;
    ui::executa([&] {
        // Told once when the company has none; the report goes on without it.
        const QImage logo = LogotipoOuVazio(sessao_);
        report::MemoryRowSource linhas;
        {
            // The inner block ends the wait cursor before a message or the preview opens. One
            // reading of the clock serves the whole run, so filter and status text judge a row by
            // the same instant.
            ui::WaitCursor espera;
            const QDateTime agora = dataHoraServidor(sessao_);
            const auto cursos = evaluation::carregaCursosValidade(sessao_, sessao_.EmpresaID);
            totalLinhas = evaluation::linhasRelatorio(cursos, o, agora, linhas);
        }
        if (totalLinhas == 0) {
            ui::showInfo(s("Nenhum treinamento encontrado para as configurações seleciondas."));
            return;
        }
        // Kept in a member because documento() hands out a reference to it. A run that finds no
        // rows returns above and leaves the previous document in place.
        doc_ = evaluation::relatorioVencimentoTreinamento(linhas, logo);
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Vencimento de Treinamento"));
    });
    fechaConexao(sessao_);
    return gerado;
}

} // namespace talvane
