#include "ufrmRejeitarColaborador.h"

#include "core/ui/comando.h"
#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/processos/processos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {


TfrmRejeitarColaborador::TfrmRejeitarColaborador(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : ui::TfrmBase(sessao, owner), vColaboradorID(ColaboradorID) {
    setObjectName(QString::fromUtf8("frmRejeitarColaborador"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Rejeitar Colaborador"));
    resize(460, 280);
    mmoMotivo = new QPlainTextEdit(this);
    mmoMotivo->setObjectName(QString::fromUtf8("mmoMotivo"));
    btnRejeitar = ui::botao(this, QString::fromUtf8("Rejeitar"), QString::fromUtf8("btnRejeitar"));
    btnCancelar = ui::botao(this, QString::fromUtf8("Cancelar"), QString::fromUtf8("btnCancelar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo(this, QString::fromUtf8("  Motivo da Rejeição:")));
    l->addWidget(mmoMotivo, 1);
    l->addLayout(ui::linhaBotoes({btnRejeitar, btnCancelar}));
    ui::aoClicar(btnRejeitar, 5, [this] { Rejeitar(); });
    ui::fechaAoClicar(btnCancelar, this);
    ui::executa([this] {
        Nome = recruitment::nomePessoa(sessao_, vColaboradorID);
    });
}

bool TfrmRejeitarColaborador::Rejeitar() {
    const QString motivo = mmoMotivo->toPlainText();
    if (motivo.trimmed().isEmpty()) {
        ui::messages().show(QString::fromUtf8("Atenção"), QString::fromUtf8("Informe um motivo."), ui::Icon::Information);
        return false;
    }
    if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja Recusar o candidato ") + Nome + QString::fromUtf8(" ?\rAo Recusar esse candidato não será "
                                                                                  "possível mais vizualizá-lo em seu "
                                                                                  "quadro de candidatos.")))
        return false;
    if (!ui::executa([&] { recruitment::rejeitaColaborador(sessao_, vColaboradorID, motivo, sessao_.UsuarioID); }))
        return false;
    ui::messages().show(QString::fromUtf8("Atenção"), Nome + QString::fromUtf8(" rejeiado com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
