#include "recruitment/processos/ufrmRejeitarColaborador.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/processos/processos.h"
#include "recruitment/pecas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using recruitment::s;


TfrmRejeitarColaborador::TfrmRejeitarColaborador(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : ui::TfrmBase(sessao, owner), vColaboradorID(ColaboradorID) {
    setObjectName(s("frmRejeitarColaborador"));
    setWindowTitle(s("Rejeitar Colaborador"));
    resize(460, 280);
    mmoMotivo = new QPlainTextEdit(this);
    mmoMotivo->setObjectName(s("mmoMotivo"));
    btnRejeitar = ui::botao(this, s("Rejeitar"), s("btnRejeitar"));
    btnCancelar = ui::botao(this, s("Cancelar"), s("btnCancelar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo(this, s("  Motivo da Rejeição:")));
    l->addWidget(mmoMotivo, 1);
    l->addLayout(ui::linhaBotoes({btnRejeitar, btnCancelar}));
    ui::aoClicar(btnRejeitar, access::Tag::Outra, [this] { Rejeitar(); });
    ui::fechaAoClicar(btnCancelar, this);
    ui::executa([this] {
        Nome = recruitment::nomePessoa(sessao_, vColaboradorID);
    });
}

bool TfrmRejeitarColaborador::Rejeitar() {
    const QString motivo = mmoMotivo->toPlainText();
    if (motivo.trimmed().isEmpty()) {
        ui::messages().show(s("Atenção"), s("Informe um motivo."), ui::Icon::Information);
        return false;
    }
    if (!ui::confirm(s("Tem certeza que deseja Recusar o candidato ") + Nome + s(" ?\rAo Recusar esse candidato não será "
                                                                                  "possível mais vizualizá-lo em seu "
                                                                                  "quadro de candidatos.")))
        return false;
    if (!ui::executa([&] { recruitment::rejeitaColaborador(sessao_, vColaboradorID, motivo, sessao_.UsuarioID); }))
        return false;
    ui::messages().show(s("Atenção"), Nome + s(" rejeiado com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
