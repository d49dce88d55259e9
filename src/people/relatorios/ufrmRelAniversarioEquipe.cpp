#include "people/relatorios/ufrmRelAniversarioEquipe.h"

#include "core/access/sessaobanco.h"
#include "people/pecasJanela.h"
#include "core/report/output.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "core/ui/Utils.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace talvane {



TfrmRelAniversarioEquipe::TfrmRelAniversarioEquipe(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelAniversarioEquipe"));
    setWindowTitle(QStringLiteral("Relatório de Aniversário por Equipe"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(people::radiosAniversario(this, QStringLiteral("Opções de Impressão:"), "rgE",
                           {QStringLiteral("Todas as Equipes"), QStringLiteral("Uma Equipe Específica")}, rgE));
    auto* f = new QFormLayout;
    cbM = new QComboBox(this);
    cbM->setObjectName(QStringLiteral("cbM"));
    for (int m = 1; m <= 12; ++m) cbM->addItem(NomeMes(m));
    f->addRow(QStringLiteral("Selecione um mês:"), cbM);
    root->addLayout(f);
    dbgE = new QTableWidget(0, 2, this);
    dbgE->setObjectName(QStringLiteral("dbgE"));
    dbgE->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Membros")});
    dbgE->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbgE->verticalHeader()->hide();
    dbgE->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgE->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgE->hide();
    root->addWidget(dbgE, 1);
    auto* gb = ui::grupo(this, QStringLiteral("Mensagem para os aniversariantes:"), QStringLiteral("gbMensagem"));
    auto* gl = new QVBoxLayout(gb);
    mmM = new QPlainTextEdit(QStringLiteral("\n\n") + QString::fromUtf8(people::kMensagemAniversario), gb);
    mmM->setObjectName(QStringLiteral("mmM"));
    gl->addWidget(mmM);
    root->addWidget(gb);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    connect(rgE[1], &QRadioButton::toggled, this, [this](bool uma) {  // view only
        dbgE->setVisible(uma);
        resize(width(), uma ? 502 : 277);
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([&] {
        equipes_ = people::equipesAniversario(sessao_);
        cbM->setCurrentIndex(people::hojeServidor(sessao_).month() - 1);
    });
    dbgE->setRowCount(int(equipes_.size()));
    for (int r = 0; r < int(equipes_.size()); ++r) {
        dbgE->setItem(r, 0, new QTableWidgetItem(equipes_[size_t(r)].Nome));
        dbgE->setItem(r, 1, new QTableWidgetItem(QString::number(equipes_[size_t(r)].Qtd)));
        if (r % 2 == 1)
            for (int c = 0; c < 2; ++c) dbgE->item(r, c)->setBackground(QColor(233, 233, 233));
    }
    if (!equipes_.empty()) dbgE->selectRow(0);
    resize(480, 277);
}

void TfrmRelAniversarioEquipe::btnGerarClick() {
    const int mes = cbM->currentIndex() + 1;
    const bool uma = rgE[1]->isChecked();
    const int linha = dbgE->currentRow();
    const int equipe = uma && linha >= 0 ? equipes_[size_t(linha)].EquipeID : 0;
    ui::executa([&] {
        std::vector<people::MembroAniversario> membros;
        QDate hoje;
        {
            ui::WaitCursor espera;
            hoje = people::hojeServidor(sessao_);
            membros = people::membrosAniversario(sessao_, mes);
            talvane::fechaConexao(sessao_);
        }
        if (membros.empty()) {
            ui::showInfo(QStringLiteral("Nenhum Aniversariante para o mês selecionado."));
            return;
        }
        // One team: its rows of the month only, with the same notice when there are none.
        if (uma && std::none_of(membros.begin(), membros.end(), [&](const auto& m) { return m.EquipeID == equipe; })) {
            ui::showInfo(QStringLiteral("Nenhum Aniversariante para o mês selecionado."));
            return;
        }
        QImage logo;
        CarregaLogotipoEmpresa(logo, sessao_);   // without a logo: the notice, no report
        doc_ = people::relatorioAniversarioEquipe(equipes_, membros, equipe, mes, mmM->toPlainText().split(QLatin1Char('\n')),
                                                  logo, hoje);
        report::showPreview(doc_, this, QStringLiteral("Aniversariantes"));
    });
}

} // namespace talvane
