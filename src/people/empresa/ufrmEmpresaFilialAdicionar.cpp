#include "people/empresa/ufrmEmpresaFilialAdicionar.h"

#include "people/empresa/janelasEmpresa.h"
#include "people/empresa/ufrmEmpresaFilial.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/teclasacesso.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmEmpresaFilialAdicionar::TfrmEmpresaFilialAdicionar(Sessao& sessao, TfrmEmpresaFilial* frmEmpresaFilial)
    : ui::TfrmBase(sessao, frmEmpresaFilial), frm(frmEmpresaFilial),
      digitado_({frmEmpresaFilial->cdsFilial, frmEmpresaFilial->cdsEmpresaBanco}) {
    setObjectName(QStringLiteral("frmEmpresaFilialAdicionar"));
    setWindowTitle(QStringLiteral("Inserir/Editar Filial"));

    const people::CamposEmpresa campos =
        people::montaCamposEmpresa(this, frm->dtsFilial, QStringLiteral("Razao Social:"), QStringLiteral("Nome Fantasia:"), false,
                                   frm->dmEmpresaFilial->cdsEstado, frm->dmEmpresaFilial->cdsCidade);
    QGroupBox* gbDetalhes = campos.gbDetalhes;
    QGroupBox* gbContato = campos.gbContato;
    QGroupBox* gbLogradouro = campos.gbLogradouro;

    const people::GrupoBancos bancos = people::montaGrupoBancos(
        this, {frm->actNovoBanco, frm->actSalvarBanco, frm->actCancelarBanco, frm->actExcluirBanco}, frm->dtsEmpresaBanco,
        {QStringLiteral("Banco"), 150, QString(), 50});
    QGroupBox* gbBanco = bancos.grupo;
    dbgBanco = bancos.grade;
    memoObsBanco = bancos.obs;
    dbgBanco->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The list and the note of the accounts are the accounts area.
    dbgBanco->installEventFilter(this);
    memoObsBanco->installEventFilter(this);
    // A click on the bank's cell opens the list of banks at once (a click that
    // closes another cell's editor is seen on its release, below).
    ui::aoClicarItem(dbgBanco, access::Tag::Nenhuma, [this](const QModelIndex& celula) { abreListaBancos(celula); });
    dbgBanco->viewport()->installEventFilter(this);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    QHBoxLayout* botoes = ui::linhaBotoes({btnSalvar, btnCancelar});
    // Alt+S saves the dialog (the account being typed with the branch) wherever
    // the keyboard is, though the accounts' bar has a "&Salvar" of its own.
    // Alt+C stays with the nearest "&Cancelar": in the accounts it drops the
    // account being typed, not the whole branch.
    ui::comandosDaJanela({btnSalvar});

    auto* grade = new QGridLayout;
    grade->addWidget(gbDetalhes, 0, 0);
    grade->addWidget(gbContato, 1, 0);
    grade->addWidget(gbLogradouro, 2, 0);
    grade->addWidget(gbBanco, 0, 1, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade, 1);
    v->addLayout(botoes);
    resize(820, 460);

    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { Salvar(); });
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });
    // "&Cancelar" drops the branch's changes; the title bar's button and Esc ask first.
    digitado_.retrata();
    ui::perguntaAoFechar(this, [this] { return Salvar(); }, [this] { return digitado_.houve(); });
}

void TfrmEmpresaFilialAdicionar::abreListaBancos(const QModelIndex& celula) {
    if (!celula.isValid() || celula.column() != dbgBanco->columnOfField(QStringLiteral("NomeBanco"))) return;
    if (!dbgBanco->isEditingCell() || dbgBanco->currentIndex() != celula) dbgBanco->edit(celula);
    if (!dbgBanco->isEditingCell()) return;
    // The cell's editor; an editor just closed may still wait for its deletion, hidden.
    for (QComboBox* lista : dbgBanco->viewport()->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (!lista->isHidden()) {
            lista->showPopup();
            break;
        }
}

QWidget* TfrmEmpresaFilialAdicionar::editorDe(const QString& campo) const {
    return findChild<QWidget*>(QStringLiteral("edt") + campo);
}

void TfrmEmpresaFilialAdicionar::focaCampo(const QString& campo) {
    if (QWidget* w = editorDe(campo)) w->setFocus();
}

bool TfrmEmpresaFilialAdicionar::areaContas(QObject* o) const { return o && (o == dbgBanco || o == memoObsBanco); }

bool TfrmEmpresaFilialAdicionar::eventFilter(QObject* watched, QEvent* event) {
    // A press that closes the editor of another cell (the branch's agency being
    // typed, say) ends in no click of the grid: the list of banks is opened on
    // the release of that press on the bank's cell.
    if (watched == dbgBanco->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint onde = static_cast<QMouseEvent*>(event)->position().toPoint();
            celulaPressionada_ = dbgBanco->isEditingCell() ? QPersistentModelIndex(dbgBanco->indexAt(onde))
                                                           : QPersistentModelIndex();
        } else if (event->type() == QEvent::MouseButtonRelease && celulaPressionada_.isValid()) {
            const QModelIndex celula = celulaPressionada_;
            celulaPressionada_ = QPersistentModelIndex();
            if (dbgBanco->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == celula)
                ui::rodaComando(dbgBanco, {access::Tag::Nenhuma}, [&] { abreListaBancos(celula); });
        }
    }
    // Entering the accounts saves the branch first: a new one gets its id, so
    // that no account (not even one begun by typing its note) is left without it.
    if (areaContas(watched) && event->type() == QEvent::FocusIn && frm->cdsFilial->isEditing()) {
        if (!frm->SalvarFilial()) {
            QWidget* alvo = focusWidget();
            if (!alvo || areaContas(alvo)) focaCampo(QStringLiteral("RazaoSocial"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmEmpresaFilialAdicionar::Salvar() {
    if (!frm->SalvarBanco()) return false;
    if (!frm->SalvarFilial()) return false;
    fechando_ = true;
    accept();
    return true;
}

void TfrmEmpresaFilialAdicionar::Cancelar() {
    frm->CancelaAlteracoes();
    fechando_ = true;
    reject();
}

void TfrmEmpresaFilialAdicionar::closeEvent(QCloseEvent* event) {
    if (!fechando_) {
        frm->CancelaAlteracoes();
        fechando_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace talvane
