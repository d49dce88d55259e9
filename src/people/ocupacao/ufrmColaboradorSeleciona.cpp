#include "ufrmColaboradorSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"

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

using namespace talvane::data;


TfrmColaboradorSeleciona::TfrmColaboradorSeleciona(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID)
    : ui::TfrmBase(sessao, owner), dm_(new people::TdmOcupacaoColaborador(sessao, this)), colaborador_(ColaboradorID),
      area_(AreaAtividadeID) {
    setObjectName(QString::fromUtf8("frmColaboradorSeleciona"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Colaborador(es)"));
    resize(560, 200);

    cdsColaborador = dm_->criaOutrosColaboradores(this);
    dblkColaborador = new QComboBox(this);
    dblkColaborador->setObjectName(QString::fromUtf8("dblkColaborador"));
    dblkColaborador->setMaxVisibleItems(20);
    btnExportar = ui::botao(this, QString::fromUtf8("&Exportar"), QString::fromUtf8("btnExportar"));
    btnCancelar = ui::botao(this, QString::fromUtf8("&Cancelar"), QString::fromUtf8("btnCancelar"));

    auto* l = new QVBoxLayout(this);
    auto* titulo = ui::rotulo(this, QString::fromUtf8("Exportando Área de Atividade e suas Atividades / Responsabilidades"), QString::fromUtf8("lblTitulo"));
    titulo->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    l->addWidget(titulo);
    l->addWidget(ui::rotulo(this, QString::fromUtf8(" Selecione um Colaborador para importar:")));
    l->addWidget(dblkColaborador);
    l->addStretch(1);
    l->addLayout(ui::linhaBotoes({btnExportar, btnCancelar}));
    // The copy creates the function and its activities on the other person.
    ui::aoClicar(btnExportar, 1, [this] { Exportar(); });
    ui::fechaAoClicar(btnCancelar, this);

    btnExportar->setEnabled(false);
    ui::executa([&] {
        nomeColaborador_ = dm_->nomeColaborador(ColaboradorID);
        nomeArea_ = dm_->nomeFuncao(AreaAtividadeID);
        cdsColaborador->setParam(QString::fromUtf8("E"), sessao.EmpresaID);
        cdsColaborador->setParam(QString::fromUtf8("C"), ColaboradorID);
        cdsColaborador->open();
        for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next())
            dblkColaborador->addItem(cdsColaborador->fieldByName(QString::fromUtf8("Nome")).asString(),
                                     cdsColaborador->fieldByName(QString::fromUtf8("ColaboradorID")).asInteger());
        dblkColaborador->setCurrentIndex(dblkColaborador->count() > 0 ? 0 : -1);
        btnExportar->setEnabled(dblkColaborador->count() > 0);
    });
}

QString TfrmColaboradorSeleciona::pergunta() const {
    const auto aspas = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    return QStringList{QString::fromUtf8("Tem certeza que deseja exportar a Área de Atividade"), aspas(nomeArea_),
                       QString::fromUtf8("e suas respectivas Atividades / Responsabilidades do Colaborador"), aspas(nomeColaborador_),
                       QString::fromUtf8("para o Colaborador"), aspas(dblkColaborador->currentText())}
               .join(QLatin1Char(' ')) +
           QLatin1Char('?');
}

void TfrmColaboradorSeleciona::Exportar() {
    if (dblkColaborador->currentIndex() < 0) return;
    if (!ui::confirm(pergunta())) return;
    const int para = dblkColaborador->currentData().toInt();
    bool ok = false;
    {
        ui::WaitCursor espera;
        btnExportar->setEnabled(false);
        btnCancelar->setEnabled(false);
        // The function and its activities go in one transaction: a failure leaves the
        // other person as it was, is logged and told below in the dialog's own words.
        ok = ui::executaSemAviso([&] { dm_->copiaFuncao(colaborador_, para, area_); });
        btnExportar->setEnabled(true);
        btnCancelar->setEnabled(true);
    }
    if (ok) {
        ui::showInfo(QString::fromUtf8("A exportação foi realizada com sucesso!"));
        accept();
    } else {
        ui::showError(QString::fromUtf8("Ocorreu um erro ao exportar!\n\nTente novamente."));
        reject();
    }
}

} // namespace talvane
