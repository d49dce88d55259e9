#include "people/relatorios/ufrmRelatorioAniversariantes.h"

#include "core/access/sessaobanco.h"
#include "people/pecasJanela.h"
#include "core/report/output.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "core/ui/Utils.h"
#include "people/consultasRelatorios.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using people::TipoAniversario;


TfrmRelatorioAniversariantes::TfrmRelatorioAniversariantes(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioAniversariantes"));
    setWindowTitle(QStringLiteral("Aniversariantes do Mês"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(people::radiosAniversario(this, QStringLiteral("Aniversário de:"), "rgAniversario",
                           {QStringLiteral("Nascimento"), QStringLiteral("Data de Admissão")}, rgAniversario));
    rdgTipoRelatorio = people::radiosAniversario(this, QStringLiteral("Tipo de Relatório"), "rdgTipoRelatorio",
                              {QStringLiteral("Por Colaborador"), QStringLiteral("Por Equipe"), QStringLiteral("Por Dependentes")},
                              tipoNascimento);
    rdgTipoRelatorioAdmissao = people::radiosAniversario(this, QStringLiteral("Tipo de Relatório"), "rdgTipoRelatorioAdmissao",
                                      {QStringLiteral("Por Colaborador"), QStringLiteral("Por Equipe")}, tipoAdmissao);
    root->addWidget(rdgTipoRelatorio);
    root->addWidget(rdgTipoRelatorioAdmissao);
    auto* f = new QFormLayout;
    cmbAniversario = new QComboBox(this);
    cmbAniversario->setObjectName(QStringLiteral("cmbAniversario"));
    cmbAniversario->addItem(QStringLiteral("Selecione um mês"));
    for (int m = 1; m <= 12; ++m) cmbAniversario->addItem(NomeMes(m));
    f->addRow(QStringLiteral("Mês do Aniversário:"), cmbAniversario);
    lblEquipe = new QLabel(QStringLiteral("Equipe:"), this);
    cboEquipe = new QComboBox(this);
    cboEquipe->setObjectName(QStringLiteral("cboEquipe"));
    ckbEquipeTodas = new QCheckBox(QStringLiteral("Todas"), this);
    ckbEquipeTodas->setObjectName(QStringLiteral("ckbEquipeTodas"));
    auto* le = new QHBoxLayout;
    le->addWidget(cboEquipe, 1);
    le->addWidget(ckbEquipeTodas);
    f->addRow(lblEquipe, le);
    root->addLayout(f);
    ckbFoto = new QCheckBox(QStringLiteral("Sem foto"), this);
    ckbFoto->setObjectName(QStringLiteral("ckbFoto"));
    root->addWidget(ckbFoto);
    root->addWidget(new QLabel(QStringLiteral("Mensagem para os Aniversariantes:"), this));
    memoMensagem = new QPlainTextEdit(QString::fromUtf8(people::kMensagemAniversario), this);
    memoMensagem->setObjectName(QStringLiteral("memoMensagem"));
    memoMensagem->setMaximumHeight(70);
    root->addWidget(memoMensagem);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnPdf = ui::botao(this, QStringLiteral("Salvar PDF"), QStringLiteral("btnPdf"));
    btnPdf->setEnabled(false);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnPdf, btnFechar}));

    for (QRadioButton* b : {rgAniversario[0], rgAniversario[1]})
        ui::aoClicar(b, access::Tag::Nenhuma, [this] {
            tipoNascimento[0]->setChecked(true);
            tipoAdmissao[0]->setChecked(true);
            AplicaVisibilidade();
        });
    for (QRadioButton* b : {tipoNascimento[0], tipoNascimento[1], tipoNascimento[2], tipoAdmissao[0], tipoAdmissao[1]})
        connect(b, &QRadioButton::toggled, this, [this] { AplicaVisibilidade(); });  // view only
    connect(ckbEquipeTodas, &QCheckBox::toggled, cboEquipe, [this](bool t) { cboEquipe->setEnabled(!t); });  // view only
    // "Salvar PDF" saves the report shown: once an option changes, the window
    // would make another one, so it waits for the next "Gerar Relatório".
    connect(cmbAniversario, &QComboBox::currentIndexChanged, btnPdf, [this] { btnPdf->setEnabled(false); }); // view only
    connect(cboEquipe, &QComboBox::currentIndexChanged, btnPdf, [this] { btnPdf->setEnabled(false); });      // view only
    for (QCheckBox* c : {ckbEquipeTodas, ckbFoto})
        connect(c, &QCheckBox::toggled, btnPdf, [this] { btnPdf->setEnabled(false); });                 // view only
    connect(memoMensagem, &QPlainTextEdit::textChanged, btnPdf, [this] { btnPdf->setEnabled(false); }); // view only
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    // The report's own output, as printing it: no level takes it away.
    ui::aoClicar(btnPdf, access::Tag::Nenhuma, [this] {
        const QString arquivo = ui::messages().saveFileNameWithSuffix(
            QStringLiteral("Salvar PDF"), QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"),
            QStringLiteral("Aniversariantes.pdf"), QStringLiteral("pdf"));
        if (!arquivo.isEmpty()) salvaPdf(arquivo);
    });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([&] {
        cboEquipe->addItem(QString(), 0);
        for (const people::Opcao& e : people::equipesDaEmpresa(sessao_)) cboEquipe->addItem(e.nome, e.id);
        cmbAniversario->setCurrentIndex(people::hojeServidor(sessao_).month());
    });
    AplicaVisibilidade();
    resize(460, 420);
}

void TfrmRelatorioAniversariantes::AplicaVisibilidade() {
    btnPdf->setEnabled(false); // another kind: the report shown is not the one it makes
    const bool nasc = rgAniversario[0]->isChecked();
    rdgTipoRelatorio->setVisible(nasc);
    rdgTipoRelatorioAdmissao->setVisible(!nasc);
    const bool equipe = nasc ? !tipoNascimento[0]->isChecked() : tipoAdmissao[1]->isChecked();
    lblEquipe->setVisible(equipe);
    cboEquipe->setVisible(equipe);
    ckbEquipeTodas->setVisible(equipe);
    ckbFoto->setVisible(nasc && !tipoNascimento[2]->isChecked());
}

void TfrmRelatorioAniversariantes::btnGerarClick() {
    const int mes = cmbAniversario->currentIndex();
    if (mes < 1) {
        ui::showInfo(QStringLiteral("Selecione o mês do aniversariante."), QStringLiteral("Atenção"));
        return;
    }
    const bool nasc = rgAniversario[0]->isChecked();
    TipoAniversario tipo = TipoAniversario::Colaborador;
    if (nasc)
        tipo = tipoNascimento[1]->isChecked() ? TipoAniversario::PorEquipe
               : tipoNascimento[2]->isChecked() ? TipoAniversario::Dependentes
                                                : TipoAniversario::Colaborador;
    else
        tipo = tipoAdmissao[1]->isChecked() ? TipoAniversario::AdmissaoEquipe : TipoAniversario::AdmissaoColaborador;
    // One team when picked and "Todas" is not ticked; -1: all teams, no team picked.
    const int picked = cboEquipe->currentData().toInt();
    const int equipe = ckbEquipeTodas->isChecked() ? 0 : (picked > 0 ? picked : -1);
    const bool comFoto = !ckbFoto->isChecked() && ckbFoto->isVisible();
    ui::executa([&] {
        QDate hoje;
        std::vector<people::LinhaAniversario> linhas;
        {
            ui::WaitCursor espera;
            hoje = people::hojeServidor(sessao_);
            linhas = people::aniversariantes(sessao_, tipo, mes, equipe, hoje, comFoto);
            talvane::fechaConexao(sessao_);
        }
        if (linhas.empty()) {
            if (tipo == TipoAniversario::Colaborador)
                ui::showInfo(QStringLiteral("Não há aniversariantes no mês selecionado."), QStringLiteral("Atenção"));
            else
                ui::showInfo(QStringLiteral("Nenhum aniversariante para o mês selecionado."));
            return;
        }
        const QString mesAno = NomeMes(mes) + QStringLiteral(" / ") + QString::number(hoje.year());
        const QString titulo = tipo == TipoAniversario::Dependentes ? QStringLiteral("Dependentes Aniversariantes de ") + mesAno
                               : nasc ? QStringLiteral("Aniversariantes de ") + mesAno
                                      : QStringLiteral("Aniversariantes de casa no mês de ") + mesAno;
        const QImage logo = LogotipoOuVazio(sessao_);
        doc_ = people::relatorioAniversariantes(tipo, linhas, titulo, memoMensagem->toPlainText(), comFoto, logo);
        btnPdf->setEnabled(true);
        report::showPreview(doc_, this, titulo, QStringLiteral("Aniversariantes"));
    });
}

bool TfrmRelatorioAniversariantes::salvaPdf(const QString& caminho) {
    // The save dialog already asked about replacing an existing file.
    QString erro;
    // The report's own title, or the window's caption.
    if (!report::writePdf(doc_, caminho, &erro, doc_.title().isEmpty() ? windowTitle() : QString())) {
        ui::showError(erro);
        return false;
    }
    return true;
}

} // namespace talvane
