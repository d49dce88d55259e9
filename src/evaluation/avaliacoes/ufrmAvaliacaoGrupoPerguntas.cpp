#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPerguntas.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmAvaliacaoGrupoPerguntas::TfrmAvaliacaoGrupoPerguntas(Sessao& sessao, QWidget* parent, int AvaliacaoID,
                                                         int AvaliacaoQuestaoTituloID)
    : ui::TfrmBase(sessao, parent), avaliacaoID_(AvaliacaoID), grupoID_(AvaliacaoQuestaoTituloID > 0 ? AvaliacaoQuestaoTituloID : 0) {
    setObjectName(QStringLiteral("frmAvaliacaoGrupoPerguntas"));
    setWindowTitle(grupoID_ > 0 ? QStringLiteral("Editar Grupo de Pergunta") : QStringLiteral("Inserir Novo Grupo de Pergunta"));
    resize(520, 220);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    memTitulo = new QPlainTextEdit(this);
    memTitulo->setObjectName(QStringLiteral("memTitulo"));
    form->addRow(QString::fromUtf8("Título:"), memTitulo);
    btnAdicionar = ui::botao(this, QStringLiteral("&Adicionar"), QStringLiteral("btnAdicionar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    v->addLayout(ui::linhaBotoes({btnAdicionar, btnCancelar}));
    if (grupoID_ > 0)
        ui::executa([this] {
            memTitulo->setPlainText(evaluation::tituloGrupo(sessao_, grupoID_));
        });
    // A new group is an insert, a group opened again a change.
    ui::aoClicar(btnAdicionar, grupoID_ > 0 ? access::Tag::Salva : access::Tag::Inclui, [this] {
        if (ui::executa([this] { return grava(); })) accept();
    });
    ui::fechaAoClicar(btnCancelar, this);
}

bool TfrmAvaliacaoGrupoPerguntas::grava() {
    const QString titulo = memTitulo->toPlainText();
    if (titulo.trimmed().isEmpty()) {
        ui::showInfo(QString::fromUtf8("Necessário preencher um título."), QString::fromUtf8("Atenção"));
        memTitulo->setFocus();
        return false;
    }
    grupoID_ = evaluation::gravaGrupo(sessao_, avaliacaoID_, grupoID_, titulo);
    return true;
}

} // namespace talvane
