#include "evaluation/campanhas/ufrmAvaliacaoSelecionaAvaliadorExterno.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/pecas.h"
#include "core/ui/textolimitado.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

namespace {
using evaluation::s;
}

TfrmAvaliacaoSelecionaAvaliadorExterno::TfrmAvaliacaoSelecionaAvaliadorExterno(Sessao& sessao, QWidget* parent,
                                                                               int AvaliacaoID, int AvaliacaoCampanhaID)
    : ui::TfrmBase(sessao, parent), avaliacaoID_(AvaliacaoID), campanhaID_(AvaliacaoCampanhaID) {
    setObjectName(QStringLiteral("frmAvaliacaoSelecionaAvaliadorExterno"));
    setWindowTitle(QStringLiteral("Adicionar Avaliador Externo"));
    resize(460, 160);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    ui::limitaTexto(edtNome, 100);
    form->addRow(QStringLiteral("Nome:"), edtNome);
    edtEmail = new QLineEdit(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    ui::limitaTexto(edtEmail, 100);
    form->addRow(QStringLiteral("E-mail:"), edtEmail);
    chkManual = new QCheckBox(s("Vou responder o questionário manualmente"), this);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    form->addRow(chkManual);
    btnAdicionar = ui::botao(this, QStringLiteral("&Adicionar"), QStringLiteral("btnAdicionar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    btnAdicionar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    v->addLayout(ui::linhaBotoes({btnAdicionar, btnCancelar}));
    auto acao = [this] {
        if (!ui::executa([this] { return adiciona(); })) return;
        ++adicionados;
        auto limpa = [this] {
            edtNome->clear();
            edtEmail->clear();
            edtNome->setFocus();
        };
        if (chkManual->isChecked()) limpa();
        else if (ui::confirm(QStringLiteral("Deseja adicionar outro avaliador externo?"))) limpa();
        else accept();
    };
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, acao);
    // Enter in "Nome:" adds as the button does, by the same path.
    ui::aoEnter(edtNome, access::Tag::Inclui, acao);
    ui::fechaAoClicar(btnCancelar, this);
}

bool TfrmAvaliacaoSelecionaAvaliadorExterno::adiciona() {
    auto recusa = [](const QString& texto, QLineEdit* campo) {
        ui::showInfo(texto, s("Atenção"));
        campo->setFocus();
        return false;
    };
    if (edtNome->text().trimmed().isEmpty()) return recusa(s("Necessário preencher um nome."), edtNome);
    if (!chkManual->isChecked()) {
        if (edtEmail->text().trimmed().isEmpty()) return recusa(s("Necessário preencher um e-mail."), edtEmail);
        if (EmailInvalido(edtEmail->text().trimmed())) return recusa(s("Necessário preencher um e-mail válido."), edtEmail);
    }
    evaluation::insereAvaliadorExterno(sessao_, avaliacaoID_, campanhaID_, edtNome->text(), edtEmail->text());
    return true;
}

} // namespace talvane
