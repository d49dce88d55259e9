/*
 * Builds one group row of the evaluation window's question tree: the title in bold with the
 * buttons to add a question, edit the group and remove it. The window's access level decides, when
 * the row is built, which buttons are seen. Adding and removing change other rows too, so they end
 * in the window's atualizaPerguntas, which rebuilds the tree; editing only rewrites this row's
 * label.
 */
#include "evaluation/avaliacoes/ufraTitulo.h"
#include "evaluation/consultasAvaliacao.h"

#include "core/access/controle.h"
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


TfraTitulo::TfraTitulo(TfrmAvaliacaoDesempenho* janela, QWidget* parent, int TituloIndex, int AvaliacaoQuestaoTituloID,
                       int AvaliacaoID, const QString& texto)
    : QFrame(parent), janela_(janela), ordem_(TituloIndex), grupoID_(AvaliacaoQuestaoTituloID), avaliacaoID_(AvaliacaoID) {
    setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 2, 4, 2);
    lblTitulo = new QLabel(this);
    lblTitulo->setTextFormat(Qt::PlainText);   // the group's title as it was typed
    lblTitulo->setText(texto);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    h->addWidget(lblTitulo, 1);
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("Nova Pergunta"),
                             QStringLiteral("Inserir Nova Pergunta"), access::Tag::Inclui);
    actEditar = ui::makeAction(this, QStringLiteral("actEditar"), QStringLiteral("Editar"),
                               QStringLiteral("Editar Grupo de Perguntas"), access::Tag::Salva);
    actRemoverGrupo = ui::makeAction(this, QStringLiteral("actRemoverGrupo"), QStringLiteral("Remover"),
                                     QStringLiteral("Remover Grupo de Perguntas"), access::Tag::ExcluiImportaExporta);
    h->addWidget(botaoAcao(actNovo, QStringLiteral("btnNovo"), this, QStyle::SP_FileDialogNewFolder));
    h->addWidget(botaoAcao(actEditar, QStringLiteral("btnEditar"), this, QStyle::SP_FileDialogDetailedView));
    h->addWidget(botaoAcao(actRemoverGrupo, QStringLiteral("btnRemover"), this, QStyle::SP_TrashIcon));
    // The levels are read once, here: a row already on screen does not follow a later change of
    // NivelAcessoFormulario, only a rebuilt tree does.
    actRemoverGrupo->setVisible(permite(janela_->NivelAcessoFormulario, 3));
    actEditar->setVisible(permite(janela_->NivelAcessoFormulario, 2));
    // A command the window's level withholds is hidden, as the window's own.
    actNovo->setVisible(permite(janela_->NivelAcessoFormulario, 0) && !access::nivelRetem(janela_, access::tagOf(actNovo)));

    ui::aoAcionar(actNovo, [this] {
        ui::executa([this] {
            // Asked at each click, since the first answer may arrive after the row was built.
            if (!ev::podeMecherPergunta(janela_->sessao(), avaliacaoID_))
                return recusaComRespostas(s("Impossível inserir nova pergunta, pois essa avaliação já possui respostas."));
            // Question ID 0 opens the dialog for a new question of this group; the question rows
            // pass their own ID to edit.
            auto f = std::make_unique<TfrmAvaliacaoGrupoPergutasPerguntas>(janela_->sessao(), janela_, 0, grupoID_);
            // A dismissed dialog leaves the tree as it is. An accepted one needs the rebuild,
            // because the new question is a row of its own and not part of this one.
            if (ui::execModal(f.get()) == QDialog::Accepted) janela_->atualizaPerguntas();
        });
    });
    ui::aoAcionar(actEditar, [this] {
        ui::executa([this] {
            auto f = std::make_unique<TfrmAvaliacaoGrupoPerguntas>(janela_->sessao(), janela_, avaliacaoID_, grupoID_);
            ui::execModal(f.get());
            const QString titulo = ev::tituloGrupo(janela_->sessao(), grupoID_);
            // The position was given when the tree was built and does not change here: order 3
            // gives "3 - " after three spaces, then the title just read.
            lblTitulo->setText(QStringLiteral("   ") + QString::number(ordem_) + QStringLiteral(" - ") + titulo);
        });
    });
    ui::aoAcionar(actRemoverGrupo, [this] {
        ui::executa([this] {
            if (!ev::podeMecherPergunta(janela_->sessao(), avaliacaoID_))
                return recusaComRespostas(s("Impossível excluir grupo de perguntas, pois essa avaliação já possui respostas."));
            if (!ui::confirmaExclusao(s("o grupo de perguntas"),
                                      s("\n\nObs.: Ao remover um grupo de "
                                        "respostas, todas as perguntas deste grupo serão excluidas.")))
                return;
            // A refusal of the removal is shown through this callback; the tree is read again
            // below in either case.
            ev::removeGrupo(janela_->sessao(), grupoID_, [](const data::Recusa& r) { recusaComRespostas(r.texto); });
            // This row is among those hidden and scheduled for deletion by the rebuild, so it has
            // to stay the last step.
            janela_->atualizaPerguntas();
        });
    });
}

} // namespace talvane
