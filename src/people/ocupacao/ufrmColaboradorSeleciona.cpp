/*
 * Lets the user pick another person and copies one function, with its activities, from the
 * dialog's person to the chosen one. The constructor builds the widgets, then reads the two names
 * and the candidate list through the data module it creates. pergunta joins those names and the
 * current choice into the confirmation text. Exportar asks it, runs the copy under a wait cursor
 * and closes the dialog with accept or reject, which tells the caller how it ended.
 */
#include "people/ocupacao/ufrmColaboradorSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/pecas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace talvane {

using people::s;

using namespace talvane::data;


TfrmColaboradorSeleciona::TfrmColaboradorSeleciona(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID)
    : ui::TfrmBase(sessao, owner), dm_(new people::TdmOcupacaoColaborador(sessao, this)), colaborador_(ColaboradorID),
      area_(AreaAtividadeID) {
    setObjectName(s("frmColaboradorSeleciona"));
    setWindowTitle(s("Colaborador(es)"));
    resize(560, 200);

    cdsColaborador = dm_->criaOutrosColaboradores(this);
    dblkColaborador = new QComboBox(this);
    dblkColaborador->setObjectName(s("dblkColaborador"));
    dblkColaborador->setMaxVisibleItems(20);
    btnExportar = ui::botao(this, s("&Exportar"), s("btnExportar"));
    btnCancelar = ui::botao(this, s("&Cancelar"), s("btnCancelar"));

    auto* l = new QVBoxLayout(this);
    auto* titulo = ui::rotulo(this, s("Exportando Área de Atividade e suas Atividades / Responsabilidades"), s("lblTitulo"));
    titulo->setStyleSheet(s("font-weight: bold;"));
    l->addWidget(titulo);
    l->addWidget(ui::rotulo(this, s(" Selecione um Colaborador para importar:")));
    l->addWidget(dblkColaborador);
    l->addStretch(1);
    l->addLayout(ui::linhaBotoes({btnExportar, btnCancelar}));
    // The copy creates the function and its activities on the other person.
    ui::aoClicar(btnExportar, access::Tag::Inclui, [this] { Exportar(); });
    ui::fechaAoClicar(btnCancelar, this);

    // Starts disabled, so a load that stops halfway leaves no way to export; the last step of the
    // load turns it on when the list has someone.
    btnExportar->setEnabled(false);
    ui::executa([&] {
        nomeColaborador_ = dm_->nomeColaborador(ColaboradorID);
        nomeArea_ = dm_->nomeFuncao(AreaAtividadeID);
        // Both parameters must be set before open: E limits the list to the session's company and
        // C names the person being copied from.
        cdsColaborador->setParam(s("E"), sessao.EmpresaID);
        cdsColaborador->setParam(s("C"), ColaboradorID);
        cdsColaborador->open();
        // Each item carries the ColaboradorID as its data. Exportar reads the target from there,
        // so the position in the list has no meaning of its own.
        for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next())
            dblkColaborador->addItem(cdsColaborador->fieldByName(s("Nome")).asString(),
                                     cdsColaborador->fieldByName(s("ColaboradorID")).asInteger());
        dblkColaborador->setCurrentIndex(dblkColaborador->count() > 0 ? 0 : -1);
        btnExportar->setEnabled(dblkColaborador->count() > 0);
    });
}

// Joins the pieces with single spaces and ends with a question mark. With area Vendas, source Ana
// and target Bruno, the names come out quoted and the text ends in: para o Colaborador "Bruno"?
QString TfrmColaboradorSeleciona::pergunta() const {
    const auto aspas = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    return QStringList{s("Tem certeza que deseja exportar a Área de Atividade"), aspas(nomeArea_),
                       s("e suas respectivas Atividades / Responsabilidades do Colaborador"), aspas(nomeColaborador_),
                       s("para o Colaborador"), aspas(dblkColaborador->currentText())}
               .join(QLatin1Char(' ')) +
           QLatin1Char('?');
}

void TfrmColaboradorSeleciona::Exportar() {
    // An empty list has index -1. Going on would turn missing item data into person 0.
    if (dblkColaborador->currentIndex() < 0) return;
    if (!ui::confirm(pergunta())) return;
    const int para = dblkColaborador->currentData().toInt();
    bool ok = false;
    {
        // The inner block ends the wait cursor's life before a message box opens.
        ui::WaitCursor espera;
        // Both buttons stay off during the copy, so it can't be started twice or the dialog
        // cancelled from its button midway.
        btnExportar->setEnabled(false);
        btnCancelar->setEnabled(false);
        // The function and its activities go in one transaction: a failure leaves the
        // other person as it was, is logged and told below in the dialog's own words.
        ok = ui::executaSemAviso([&] { dm_->copiaFuncao(colaborador_, para, area_); });
        btnExportar->setEnabled(true);
        btnCancelar->setEnabled(true);
    }
    if (ok) {
        ui::showInfo(s("A exportação foi realizada com sucesso!"));
        accept();
    } else {
        ui::showError(s("Ocorreu um erro ao exportar!\n\nTente novamente."));
        reject();
    }
}

} // namespace talvane
