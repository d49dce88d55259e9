/*
 * Asks for one date, the day a class was concluded, and does nothing else with it. The constructor
 * offers today's date and wires the two buttons; confirming accepts the dialog. The caller runs it
 * modally, checks for acceptance and then reads data(); writing the date to the class is left to
 * that caller.
 */
#include "evaluation/treinamentos/ufrmDataFinalizacaoTurma.h"

#include "core/data/clientdataset.h"
#include "core/ui/confirmaedicao.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmConfigEnvioNotificacao.h"
#include "evaluation/treinamentos/ufrmConfigTreinamento.h"
#include "evaluation/treinamentos/ufrmGerenciadorArquivos.h"
#include "evaluation/pecas.h"
#include "leave/gradeferias.h"
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using evaluation::s;

using data::ClientDataSet;


// ---- class completion date --------------------------------------------------------------------

TfrmDataFinalizacaoTurma::TfrmDataFinalizacaoTurma(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmDataFinalizacaoTurma"));
    setWindowTitle(s("Conclusão da Turma"));
    dtpData = new ui::SeletorData(QDate::currentDate(), this);
    // The object names set here identify the widgets at run time, apart from the texts shown to
    // the user.
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnConfirmar = ui::botao(this, QStringLiteral("C&onfirmar"), QStringLiteral("btnConfirmar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(s("Informe a data da conclusão:"), this));
    v->addWidget(dtpData);
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnCancelar}));
    // Accepting is the whole of the confirmation: the date stays in the editor, where data() reads
    // it while the dialog object still exists.
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { accept(); });
    ui::fechaAoClicar(btnCancelar, this);
}

// Reads the editor as it stands, whether or not the dialog was accepted, so a caller must test the
// dialog's result first.
QDate TfrmDataFinalizacaoTurma::data() const { return dtpData->date(); }

} // namespace talvane
