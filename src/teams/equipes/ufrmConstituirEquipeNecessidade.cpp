/*
 * Dialog that lets the user pick one mapped function at a time and hand it, with a head count and
 * a minimum compatibility, to the team-building wizard. The constructor fills the list with
 * approved profiles the wizard does not hold yet, and each successful Adicionar() passes one to
 * the wizard and takes it off the list. The dialog stays open between additions and accepts itself
 * once the list runs out. The needs themselves live in the wizard, not here.
 */
#include "teams/equipes/ufrmConstituirEquipeNecessidade.h"

#include "teams/equipes/ufrmConstituirEquipe.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/pecas.h"
#include "teams/equipes/consultasEquipes.h"
#include "teams/equipes/gradeequipes.h"
#include "teams/equipes/ufrmEquipe.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using teams::u;

using data::ClientDataSet;
using data::FieldType;
using teams::Candidato;
using teams::Necessidade;

namespace {

using teams::atencao;

} // namespace

// The wizard pointer is used while the list is filled and again in Adicionar(), so it must not be
// null and must outlive the dialog.
TfrmConstituirEquipeNecessidade::TfrmConstituirEquipeNecessidade(Sessao& sessao, QWidget* owner, TfrmConstituirEquipe* assistente)
    : ui::TfrmBase(sessao, owner), assistente_(assistente) {
    setObjectName(QStringLiteral("frmConstituirEquipeNecessidade"));
    setWindowTitle(QStringLiteral("Necessidade para Equipe"));
    resize(460, 460);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u("  Funções Mapeadas:"), this));
    lstFuncoes = new QListWidget(this);
    lstFuncoes->setObjectName(QStringLiteral("lstFuncoes"));
    v->addWidget(lstFuncoes, 1);
    auto* form = new QFormLayout;
    edtQtd = new QLineEdit(this);
    edtQtd->setObjectName(QStringLiteral("edtQtd"));
    // At most four digits, so the largest count is 9999 and toInt() cannot overflow. The pattern
    // also accepts an empty text, which is why Adicionar() tests for it.
    edtQtd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtQtd));
    edtComp = new QLineEdit(this);
    edtComp->setObjectName(QStringLiteral("edtComp"));
    edtComp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtComp));
    form->addRow(QStringLiteral("Qtd de Colaboradores:"), edtQtd);
    form->addRow(QStringLiteral("Compatibilidade (%)"), edtComp);
    form->addRow(QString(), new QLabel(u("É recomendado no mínimo 50%."), this));
    v->addLayout(form);
    btnAdicionar = ui::botao(this, QStringLiteral("&Adicionar"), QStringLiteral("btnAdicionar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnAdicionar, btnFechar}));
    ui::aoClicar(btnAdicionar, access::Tag::Nenhuma, [this] { Adicionar(); });
    ui::fechaAoClicar(btnFechar, this);

    // The company's approved ideal profiles that are not needs yet.
    ui::executa([this] {
        QSet<int> usados;
        for (const auto& n : assistente_->necessidades()) usados.insert(n.AreaAtividadePerfilIdealID);
        for (const teams::PerfilIdealAprovado& p : teams::perfisIdeaisAprovados(sessao_)) {
            if (usados.contains(p.AreaAtividadePerfilIdealID)) continue;
            auto* it = new QListWidgetItem(p.Nome, lstFuncoes);
            // Both ids travel with the item, because Adicionar() builds the need from the item
            // alone.
            it->setData(Qt::UserRole, p.AreaAtividadePerfilIdealID);
            it->setData(Qt::UserRole + 1, p.AreaAtividadeID);
        }
    });
}

// Runs at every show, so 50 replaces whatever was typed in the compatibility field before.
void TfrmConstituirEquipeNecessidade::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    edtComp->setText(QStringLiteral("50"));
}

bool TfrmConstituirEquipeNecessidade::Adicionar() {
    if (edtQtd->text().trimmed().isEmpty()) {
        atencao(u("Informe a quantidade de colaboradores."));
        edtQtd->setFocus();
        return false;
    }
    if (edtComp->text().trimmed().isEmpty()) {
        atencao(u("Informe um valor para compatiblidade"));
        edtComp->setFocus();
        return false;
    }
    const int qtd = edtQtd->text().toInt();
    // Text such as "0" or "0000" passes the validator and the empty test but converts to 0, so it
    // is refused here.
    if (qtd < 1) {
        atencao(u("Informe uma quantidade válida."));
        return false;
    }
    QListWidgetItem* it = lstFuncoes->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (!it || !it->isSelected()) {
        atencao(u("Informe uma Função Mapeada."));
        return false;
    }
    const bool ok = ui::executa([&] {
        assistente_->AdicionaNecessidade(it->data(Qt::UserRole).toInt(), it->data(Qt::UserRole + 1).toInt(), it->text(), qtd,
                                         edtComp->text().toDouble());
    });
    // On failure the item and the typed values stay as they are, so the user can try again.
    if (!ok) return false;
    // takeItem() hands ownership to the caller, so the item must be deleted here. It comes after
    // the wizard call, which still reads the item's data and text.
    delete lstFuncoes->takeItem(lstFuncoes->row(it));
    edtQtd->clear();
    edtComp->setText(QStringLiteral("50"));
    if (lstFuncoes->count() == 0) accept();
    return true;
}

} // namespace talvane
