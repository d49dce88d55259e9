/*
 * Builds one question row of the evaluation window's tree: the read-only text with the buttons to
 * edit and remove the question. Both commands first ask whether the evaluation may still be
 * changed, then work in the database by the question's ID. After an edit the row rewrites its own
 * text, while after a removal the window rebuilds the whole tree, this row included.
 */
#include "evaluation/avaliacoes/ufraSubTitulo.h"

#include "evaluation/consultasAvaliacao.h"
#include "core/ui/comando.h"
#include "core/edicao.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/paineisAvaliacao.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPergutasPerguntas.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPerguntas.h"
#include "evaluation/pecas.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <memory>

namespace talvane {

using evaluation::s;

namespace ev = evaluation;
using ev::botaoAcao;
using ev::permite;
using ev::recusaComRespostas;


TfraSubTitulo::TfraSubTitulo(TfrmAvaliacaoDesempenho* janela, QWidget* parent, int AvaliacaoQuestaoID, int OrdemPai,
                             int AvaliacaoQuestaoTituloID, int AvaliacaoID, const QString& texto)
    : QFrame(parent), janela_(janela), questaoID_(AvaliacaoQuestaoID), ordemPai_(OrdemPai), grupoID_(AvaliacaoQuestaoTituloID),
      avaliacaoID_(AvaliacaoID) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 0, 4, 0);
    edtQuestao = new QLineEdit(texto, this);
    edtQuestao->setObjectName(QStringLiteral("edtQuestao"));
    edtQuestao->setReadOnly(true);
    edtQuestao->setFrame(false);
    h->addWidget(edtQuestao, 1);
    actEditar = ui::makeAction(this, QStringLiteral("actEditar"), QStringLiteral("Editar"),
                               QStringLiteral("Editar Pergunta Selecionada"), access::Tag::Salva);
    actRemoverGrupo = ui::makeAction(this, QStringLiteral("actRemoverGrupo"), QStringLiteral("Remover"),
                                     QStringLiteral("Remover Pergunta Selecionada"), access::Tag::ExcluiImportaExporta);
    h->addWidget(botaoAcao(actEditar, QStringLiteral("btnEditar"), this, QStyle::SP_FileDialogDetailedView));
    h->addWidget(botaoAcao(actRemoverGrupo, QStringLiteral("btnRemover"), this, QStyle::SP_TrashIcon));
    actRemoverGrupo->setVisible(permite(janela_->NivelAcessoFormulario, 3));
    actEditar->setVisible(permite(janela_->NivelAcessoFormulario, 2));

    ui::aoAcionar(actEditar, [this] {
        ui::executa([this] {
            // Asked at each click and not when the row is built, as answers may come in while the
            // window is open.
            if (!ev::podeMecherPergunta(janela_->sessao(), avaliacaoID_))
                return recusaComRespostas(s("Impossível editar pergunta, pois essa avaliação já possui respostas."));
            // The window is only the dialog's parent on screen; the pointer owns it and destroys
            // it at the end of the command.
            auto f = std::make_unique<TfrmAvaliacaoGrupoPergutasPerguntas>(janela_->sessao(), janela_, questaoID_, grupoID_);
            ui::execModal(f.get());
            // The order and the text are read again whatever the dialog's result, which is not
            // looked at here.
            const QVariant ordem = ev::ordemQuestao(janela_->sessao(), questaoID_);
            const QString questao = ev::textoQuestao(janela_->sessao(), questaoID_);
            // The same layout as the tree's rows: group 1 and question order 2 give "1.2 - " after
            // nine spaces, then the question.
            edtQuestao->setText(QStringLiteral("         ") + QString::number(ordemPai_) + QLatin1Char('.') +
                                ordem.toString() + QStringLiteral(" - ") + questao);
        });
    });
    ui::aoAcionar(actRemoverGrupo, [this] {
        ui::executa([this] {
            if (!ev::podeMecherPergunta(janela_->sessao(), avaliacaoID_))
                return recusaComRespostas(s("Impossível excluir pergunta, pois essa avaliação já possui respostas."));
            if (!ui::confirmaExclusao(QStringLiteral("a pergunta"))) return;
            ev::removeQuestao(janela_->sessao(), questaoID_, [](const data::Recusa& r) { recusaComRespostas(r.texto); });
            // Rebuilding the tree hides this very row and schedules its deletion, so no member of
            // the row should be used after this call.
            janela_->atualizaPerguntas();
        });
    });
}

} // namespace talvane
