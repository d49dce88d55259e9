/*
 * Counts occurrences per employee in a grid with one column per type, for a period and an optional
 * branch and team, and offers a name search and an Excel export. The constructor lays out and
 * connects the widgets; the first showEvent fills the combos, prepares the columns and runs the
 * first count. That order matters, because MontaResumo does nothing while the dataset is inactive.
 * The data module holds the dataset and the list of types, and this window binds the grid to them
 * and passes the choices on.
 */
#include "people/ocorrencias/ufrmOcorrenciaResumo.h"

#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/data/datasource.h"
#include "core/export/excelexport.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "people/consultasRelatorios.h"
#include "people/ocorrencias/udmOcorrenciaResumo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmOcorrenciaResumo::TfrmOcorrenciaResumo(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmOcorrenciaResumo"));
    setWindowTitle(QStringLiteral("Resumo de Ocorrências"));
    resize(1100, 640);
    dm_ = new TdmOcorrenciaResumo(sessao_, this);
    cdsResumo = dm_->cdsResumo;
    dtsResumo = new DataSource(cdsResumo, this);

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    dtpDe = new ui::SeletorData(this);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte = new ui::SeletorData(this);
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit* d : {dtpDe, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    const QDate hoje = QDate::currentDate();
    dtpDe->setDate(hoje.addDays(-1000));
    dtpAte->setDate(hoje);
    cbFilial = new QComboBox(this);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(180);
    cbEquipe = new QComboBox(this);
    cbEquipe->setObjectName(QStringLiteral("cbEquipe"));
    cbEquipe->setMinimumWidth(180);
    btnAtualizar = ui::botao(this, QStringLiteral("Atualizar (F5)"), QStringLiteral("btnAtualizar"));
    topo->addWidget(new QLabel(QStringLiteral("Período"), this));
    topo->addWidget(dtpDe);
    topo->addWidget(new QLabel(QStringLiteral("até"), this));
    topo->addWidget(dtpAte);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cbFilial);
    topo->addWidget(new QLabel(QStringLiteral("Equipe:"), this));
    topo->addWidget(cbEquipe);
    topo->addWidget(btnAtualizar);
    topo->addStretch(1);
    layout->addLayout(topo);
    auto* busca = new QHBoxLayout;
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    spdLimpar = new QToolButton(this);
    spdLimpar->setObjectName(QStringLiteral("spdLimpar"));
    spdLimpar->setText(QStringLiteral("X"));
    spdLimpar->setToolTip(QStringLiteral("Limpar"));
    busca->addWidget(new QLabel(QStringLiteral("Localizar Nome"), this));
    busca->addWidget(edtLocalizar, 1);
    busca->addWidget(spdLimpar);
    layout->addLayout(busca);
    grdResumo = new ui::DBGrid(this);
    grdResumo->setObjectName(QStringLiteral("grdResumo"));
    grdResumo->setReadOnly(true);
    layout->addWidget(grdResumo, 1);
    // The label is a child of the grid and belongs to no layout, so it floats over the rows at a
    // fixed place. It stays hidden except while MontaResumo is working.
    pnlCarregando = new QLabel(QStringLiteral(" Carregando . . ."), grdResumo);
    pnlCarregando->setObjectName(QStringLiteral("pnlCarregando"));
    pnlCarregando->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid gray; font-weight: bold;"));
    pnlCarregando->setGeometry(20, 40, 200, 30);
    pnlCarregando->hide();
    btnExcel = ui::botao(this, QStringLiteral("Exportar para Excel"), QStringLiteral("btnExcel"));
    btnFechar = ui::botao(this, QStringLiteral("Fechar"), QStringLiteral("btnFechar"));
    layout->addLayout(ui::linhaBotoes({btnExcel}, {btnFechar}));

    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { close(); });
    // The dates and combos have no handler in this window, so a new choice takes effect only
    // through this button or F5.
    ui::aoClicar(btnAtualizar, access::Tag::Nenhuma, [this] { MontaResumo(); });
    // The workbook is a file the user keeps: an export.
    ui::aoClicar(btnExcel, access::Tag::ExcluiImportaExporta, [this] { ExportarGridParaExcel(grdResumo, cdsResumo); });
    // textChanged fires at each keystroke, so the search advances as the user types.
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { LocalizaNome(); });
    ui::aoClicar(spdLimpar, access::Tag::Nenhuma, [this] {
        // Clearing the text also triggers LocalizaNome, which returns at once on an empty text.
        // That is why the move back to the first row is made here.
        edtLocalizar->clear();
        if (cdsResumo->active()) cdsResumo->first();
        edtLocalizar->setFocus();
    });
    // Sorting keeps the id column hidden (the grid's columns survive a sort).
}

void TfrmOcorrenciaResumo::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag keeps the loading to
    // the first one and preserves the user's choices.
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([this] {
        ui::WaitCursor espera;
        {
            // The blocker keeps clear and addItem from announcing index changes while the list is
            // half filled.
            QSignalBlocker b(cbFilial);
            cbFilial->clear();
            // The first item added to an empty combo becomes the current one, so the window opens
            // on "Todas", whose value 0 stands for no restriction.
            cbFilial->addItem(QStringLiteral("Todas"), 0);
            for (const people::Opcao& f : people::empresaEFiliais(sessao_)) cbFilial->addItem(f.nome, f.id.toInt());
        }
        {
            QSignalBlocker b(cbEquipe);
            cbEquipe->clear();
            cbEquipe->addItem(QStringLiteral("Todas"), 0);
            for (const people::Opcao& e : people::equipesDaEmpresa(sessao_)) cbEquipe->addItem(e.nome, e.id.toInt());
        }
        preparaColunas();
    });
    // If the preparation above left the dataset inactive, this returns without counting.
    MontaResumo();
}

// The module goes first: the grid's columns are built from its types, and the fields they name
// have to be there when the grid is bound.
void TfrmOcorrenciaResumo::preparaColunas() {
    dm_->preparaColunas();
    QList<ui::GridColumn> colunas{{QStringLiteral("ColaboradorID"), QStringLiteral("ColaboradorID"), 60, false},
                                  {QStringLiteral("Nome"), QStringLiteral("Nome"), 180}};
    // Fields are named by position, not by type id: the type at index 0 fills field "1" and the
    // one at index 4 fills field "5". The order of tipos() must therefore match the one the module
    // used for its fields.
    for (int i = 0; i < int(tipos().size()); ++i) colunas.append({QString::number(i + 1), tipos()[size_t(i)].nome, 100});
    grdResumo->setDataSource(dtsResumo);
    grdResumo->setColumns(colunas);
}

const std::vector<people::TipoOcorrencia>& TfrmOcorrenciaResumo::tipos() const { return dm_->tipos(); }

void TfrmOcorrenciaResumo::MontaResumo() {
    if (!cdsResumo->active()) return;
    ui::WaitCursor espera;
    pnlCarregando->show();
    // Lets the label be painted before the count blocks the window. User input is left out, so a
    // second click or F5 cannot start another count from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ui::executa([this] {
        // A combo without a current item yields an invalid value, which toInt turns into 0, the
        // same as "Todas".
        dm_->monta(dtpDe->date(), dtpAte->date(), cbFilial->currentData().toInt(), cbEquipe->currentData().toInt());
    });
    pnlCarregando->hide();
}

void TfrmOcorrenciaResumo::LocalizaNome() {
    if (!cdsResumo->active()) return;
    const QString texto = edtLocalizar->text();
    // An empty text leaves the cursor on its row instead of searching.
    if (texto.isEmpty()) return;
    dm_->localizaNome(texto);
}

// F5 arrives here when the focused child does not use the key itself, since Qt passes ignored keys
// up to the parent. It is consumed, and other keys keep the base form's behaviour.
void TfrmOcorrenciaResumo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        MontaResumo();
        return;
    }
    ui::TfrmBase::keyPressEvent(event);
}

} // namespace talvane
