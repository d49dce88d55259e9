/*
 * Lets the user pick how long a training stays valid, as a number plus a unit of days, months or
 * years. The constructor builds the window and fills it from the current record of the data
 * module's cdsTreinamento. The radio group's ids link both directions: a stored letter selects a
 * button on opening, and the checked button gives the letter back on confirming. The writing
 * itself is left to the data module.
 */
#include "evaluation/treinamentos/ufrmValidadeTreinamento.h"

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
#include "core/ui/mudanca.h"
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


// ---- validity dialog --------------------------------------------------------------------------

TfrmValidadeTreinamento::TfrmValidadeTreinamento(Sessao& sessao, QWidget* owner, TdmGestaoTreinamento* dm)
    : ui::TfrmBase(sessao, owner), dm_(dm) {
    setObjectName(QStringLiteral("frmValidadeTreinamento"));
    setWindowTitle(QStringLiteral("Selecione uma validade"));
    edtValidade = new QLineEdit(this);
    edtValidade->setObjectName(QStringLiteral("edtValidade"));
    // Typing is limited to at most six digits, but the pattern also matches an empty field, so
    // Confirmar can be reached with no number.
    edtValidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtValidade));
    lblTipo = ui::rotulo(this, QStringLiteral("Dias"), QStringLiteral("lblTipo"));
    auto* gb = ui::grupo(this, QStringLiteral("Tipo de Validade:"), QStringLiteral("rdgTipo"));
    auto* lg = new QHBoxLayout(gb);
    rdgTipo = new QButtonGroup(this);
    rdgTipo->setObjectName(QStringLiteral("rdgTipo"));
    // The ids 0, 1 and 2 are the positions of D, M and A in Confirmar's table, so buttons and
    // table must change together.
    ui::opcao(rdgTipo, lg, QStringLiteral("Dias"), QStringLiteral("rbDias"), 0)->setChecked(true);
    ui::opcao(rdgTipo, lg, QStringLiteral("Meses"), QStringLiteral("rbMeses"), 1);
    ui::opcao(rdgTipo, lg, QStringLiteral("Anos"), QStringLiteral("rbAnos"), 2);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Validade:"), this));
    linha->addWidget(edtValidade);
    linha->addWidget(lblTipo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(linha);
    v->addWidget(gb);
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    // Connected before the stored unit is loaded, so that selecting its button below also updates
    // the label. Until then the label's initial "Dias" already matches the button checked at
    // creation.
    ui::aoAlternarGrupo(rdgTipo, [this](int, bool) { lblTipo->setText(rdgTipo->checkedButton()->text()); });

    // Starting value, kept together with "Dias" when the training has no validity yet.
    edtValidade->setText(QStringLiteral("15"));
    data::ClientDataSet* t = dm_->cdsTreinamento;
    if (!dm_->semValidade()) {
        edtValidade->setText(QString::number(t->fieldByName(QStringLiteral("Validade")).asInteger()));
        const QString tipo = t->fieldByName(QStringLiteral("TipoValidade")).asString();
        // "A" selects id 2, "M" id 1 and any other text falls back to days. A record with 6 and
        // "M" therefore opens as 6 with "Meses" checked.
        rdgTipo->button(tipo == QLatin1String("A") ? 2 : tipo == QLatin1String("M") ? 1 : 0)->setChecked(true);
    }
    // Writes the training's validity: a change of the record.
    ui::aoClicar(btnConfirmar, access::Tag::Salva, [this] { Confirmar(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Passes the typed text unconverted to the data module; the dialog closes and true is returned
// once that call has gone through.
bool TfrmValidadeTreinamento::Confirmar() {
    static const char* tipos[] = {"D", "M", "A"};
    // checkedId() is -1 when nothing is checked; the bound turns that into 0, days, and keeps the
    // index inside the table. Id 1 gives "M".
    const QString tipo = QString::fromLatin1(tipos[qBound(0, rdgTipo->checkedId(), 2)]);
    const bool ok = ui::executa([&] { dm_->defineValidade(edtValidade->text(), tipo); });
    if (!ok) {
        // The dialog stays open with the cursor in the number, so the entry can be corrected and
        // confirmed again.
        edtValidade->setFocus();
        return false;
    }
    ui::showInfo(QStringLiteral("Ajuste realizado com sucesso."));
    accept();
    return true;
}

} // namespace talvane
