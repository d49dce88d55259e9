#include "evaluation/avaliacoes/ufrmExportarAvaliacao.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/avaliacoes/avaliacao.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmExportarAvaliacao::TfrmExportarAvaliacao(Sessao& sessao, QWidget* parent, int AvaliacaoID)
    : ui::TfrmBase(sessao, parent), avaliacaoID_(AvaliacaoID) {
    setObjectName(QStringLiteral("frmExportarAvaliacao"));
    setWindowTitle(QString::fromUtf8("Exportar Avaliação"));
    resize(420, 130);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, QStringLiteral("Selecione a Empresa:")));
    cbxEmpresa = new QComboBox(this);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    v->addWidget(cbxEmpresa);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    ui::executa([this] { carregaEmpresas(); });
    // Copies the model into the chosen company: an export.
    ui::aoClicar(btnConfirmar, access::Tag::ExcluiImportaExporta, [this] {
        if (ui::executa([this] { return exporta(); }, ui::Ampulheta::Sim)) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
}

void TfrmExportarAvaliacao::carregaEmpresas() {
    cbxEmpresa->clear();
    for (const auto& e : evaluation::empresasParaExportar(sessao_, avaliacaoID_))
        cbxEmpresa->addItem(e.NomeFantasia, e.EmpresaID);
    btnConfirmar->setEnabled(cbxEmpresa->count() > 0);
}

bool TfrmExportarAvaliacao::exporta() {
    if (cbxEmpresa->currentIndex() < 0) return false;
    if (!ui::confirm(QString::fromUtf8("Deseja mesmo exportar esta avaliação para\n\"") + cbxEmpresa->currentText() +
                     QStringLiteral("\" ?")))
        return false;
    // One transaction: a failure leaves nothing, and the company stays in the list.
    evaluation::exportaAvaliacao(sessao_, avaliacaoID_, cbxEmpresa->currentData().toInt());
    ui::showInfo(QString::fromUtf8("Avaliação exportada com sucesso."), QStringLiteral("Aviso"));
    return true;
}

} // namespace talvane
