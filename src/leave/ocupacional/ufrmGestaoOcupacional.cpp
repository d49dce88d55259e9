/*
 * Shows the admitted employees with their exam counts on one tab and the chosen employee's exams,
 * with the date-change log of the current exam, on the other. Changing tab is what loads data:
 * entering the details reads the current employee's exams, and going back reads the employees
 * again. Each move in the exam list then reloads the log and sets the buttons. Inserting and
 * extending run in modal dialogs and deleting goes through a shared function; after each of them
 * the exams are read again with the filter still in force.
 */
#include "leave/ocupacional/ufrmGestaoOcupacional.h"
#include "core/data/textoportugues.h"
#include "leave/ocupacional/ufrmGestaoOcupacionalAlteraData.h"
#include "leave/ocupacional/ufrmGestaoOcupacionalInserir.h"
#include "leave/ocupacional/combosOcupacional.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "leave/gradeferias.h"
#include "leave/ocupacional/ocupacional.h"
#include "leave/ocupacional/udmGestaoOcupacional.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "leave/ocupacional/ufrmExames.h"
#include "core/ui/mudanca.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using leave::ocupacional::enche;
using leave::ocupacional::escolhe;

// The texts must match those returned by TdmOcupacional::calcValidade, so a change there has to be
// made here too. The "-" of an undated exam, like any unlisted text, gives an invalid QColor,
// meaning no colour of its own.
QColor TfrmGestaoOcupacional::corStatus(const QString& status) {
    if (status == QStringLiteral("Sem Validade")) return QColor(0, 83, 41);
    if (status == QStringLiteral("Em dia")) return QColor(183, 183, 255);
    if (status == QStringLiteral("Vencido")) return QColor(255, 128, 128);
    if (status == QStringLiteral("Vence Hoje")) return QColor(255, 255, 198);
    return {};
}

TfrmGestaoOcupacional::TfrmGestaoOcupacional(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmGestaoOcupacional"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Gestão de Medicina Ocupacional"));
    resize(1100, 640);
    dm_ = new TdmGestaoOcupacional(sessao_, this);
    // These are plain pointers to the module's datasets, used by the grids and handlers below. The
    // module is a child of this window and lives as long as it does.
    cdsColaborador = dm_->cdsColaborador;
    cdsExam = dm_->cdsExam;
    cdsMOE = dm_->cdsMOE;
    cdsClinicas = dm_->cdsClinicas;
    cdsTipos = dm_->cdsTipos;

    aoRecusar_ = [](const data::Recusa& r) { mostraRecusaOcupacional(r); };

    // Tab "Listagem ".
    pgcGestao = new QTabWidget(this);
    pgcGestao->setObjectName(QStringLiteral("pgcGestao"));
    tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    pgcGestao->addTab(tabListagem, QStringLiteral("Listagem "));
    pgcGestao->addTab(tabDetalhes, QStringLiteral("Detalhes de Exames"));

    edtProcurar = new QLineEdit(tabListagem);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    btnLimpar = ui::botao(tabListagem, QStringLiteral("Limpar"), QStringLiteral("btnLimpar"));
    cbxFiltro = new QComboBox(tabListagem);
    cbxFiltro->setObjectName(QStringLiteral("cbxFiltro"));
    // The position of each item is passed on as the filter number, so the order must follow
    // FiltroColaborador: 0 all, 1 with an expired exam, 2 expiring within 45 days.
    cbxFiltro->addItems({QStringLiteral("Todos"), QStringLiteral("Colaborador com Exame Vencido"),
                         QStringLiteral("Colaborador com Exame há vencer em 45 dias")});
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral(" Procurar Colaborador:"), tabListagem));
    topo->addWidget(edtProcurar, 1);
    topo->addWidget(btnLimpar);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(QStringLiteral("Filtro de exibição:"), tabListagem));
    topo->addWidget(cbxFiltro);
    dbgColaborador = leave::gradeDe(tabListagem, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setColumns({{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 420},
                                {QStringLiteral("TotalExames"), QStringLiteral("Total de Exames"), 130},
                                {QStringLiteral("TotalVencidos"), QStringLiteral("Total de Exames Vencidos"), 180}});
    // The field is found from the grid column, so columns can be reordered without touching this.
    // The value is read by row and not from the current record, since each visible row needs its
    // own colour. A count of 0 stays plain; 1 or more turns the cell red.
    leave::pintaCelulas(dbgColaborador, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgColaborador->fieldAt(i.column());
        if (!f || f->fieldName().compare(QStringLiteral("TotalVencidos"), Qt::CaseInsensitive) != 0) return {};
        return cdsColaborador->valueAt(i.row(), f->index()).toLongLong() >= 1 ? QColor(255, 128, 128) : QColor();
    });
    auto* l1 = new QVBoxLayout(tabListagem);
    l1->addLayout(topo);
    l1->addWidget(new QLabel(QStringLiteral(" Listagem de Colaboradores Admitidos:"), tabListagem));
    l1->addWidget(dbgColaborador, 1);

    // Tab "Detalhes de Exames".
    lblColaborador = ui::rotulo(tabDetalhes, QString(), QStringLiteral("lblColaborador"));
    QFont negrito = lblColaborador->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblColaborador->setFont(negrito);
    cbxExibirExames = new QComboBox(tabDetalhes);
    cbxExibirExames->setObjectName(QStringLiteral("cbxExibirExames"));
    // The index is the filter number here as well, in the order of FiltroExames: 0 all, 1 expired,
    // 2 not expired.
    cbxExibirExames->addItems({QStringLiteral("Todos"), QStringLiteral("Vencidos"), QStringLiteral("Não vencidos")});
    btnInserir = ui::botao(tabDetalhes, QStringLiteral("&Inserir"), QStringLiteral("btnInserir"));
    btnExcluir = ui::botao(tabDetalhes, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    btnProrrogar = ui::botao(tabDetalhes, QStringLiteral("Prorrogar Data Realizado do Exame"), QStringLiteral("btnProrrogar"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Exibir Exames:"), tabDetalhes));
    barra->addWidget(cbxExibirExames);
    barra->addStretch(1);
    barra->addWidget(btnInserir);
    barra->addWidget(btnExcluir);
    barra->addWidget(btnProrrogar);
    dbgExames = leave::gradeDe(tabDetalhes, QStringLiteral("dbgExames"), cdsExam);
    dbgExames->setColumns({{QStringLiteral("calcValidade"), QStringLiteral("Status"), 100},
                           {QStringLiteral("Titulo"), QStringLiteral("Exame"), 170},
                           {QStringLiteral("DiasValidade"), QStringLiteral("Dias de Validade"), 110},
                           {QStringLiteral("DataRealizado"), QStringLiteral("Realizado Em"), 100},
                           {QStringLiteral("CRM"), QStringLiteral("CRM"), 80},
                           {QStringLiteral("NomeFantasia"), QStringLiteral("Clínica"), 130},
                           {QStringLiteral("NomeMedico"), QStringLiteral("Nome do Medico"), 150}});
    // Colours only the status column, taking the text as displayed, so cell and colour cannot
    // disagree.
    leave::pintaCelulas(dbgExames, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgExames->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("calcValidade")) return {};
        return corStatus(i.data(Qt::DisplayRole).toString());
    });
    gbHistorico = ui::grupo(tabDetalhes, QStringLiteral("Histórico de Alteração de Datas do Exame:"), QStringLiteral("gbHistorico"));
    lblExameHistorico = ui::rotulo(gbHistorico, QString(), QStringLiteral("lblExameHistorico"));
    dbgHistorico = leave::gradeDe(gbHistorico, QStringLiteral("dbgHistorico"), cdsMOE);
    dbgHistorico->setColumns({{QStringLiteral("DataAntiga"), QStringLiteral("Data Anterior"), 90},
                              {QStringLiteral("DataNova"), QStringLiteral("Data Renovação"), 100},
                              {QStringLiteral("CRM"), QStringLiteral("CRM Anterior"), 90},
                              {QStringLiteral("NomeMedico"), QStringLiteral("Nome Médico Anterior"), 150},
                              {QStringLiteral("Cargo"), QStringLiteral("Cargo Anterior"), 120}});
    auto* lh = new QVBoxLayout(gbHistorico);
    lh->addWidget(lblExameHistorico);
    lh->addWidget(dbgHistorico, 1);
    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("  Listagem de Exames:"), tabDetalhes));
    esquerda->addWidget(dbgExames, 1);
    corpo->addLayout(esquerda, 3);
    corpo->addWidget(gbHistorico, 2);
    auto* l2 = new QVBoxLayout(tabDetalhes);
    l2->addWidget(lblColaborador);
    l2->addLayout(barra);
    l2->addLayout(corpo, 1);

    // The main window's two registers, on this window's tool bar.
    auto* btnClinicas = ui::botao(this, QStringLiteral(" Clinicas"), QStringLiteral("btnClinicas"));
    auto* btnTiposExame = ui::botao(this, QStringLiteral("Exames"), QStringLiteral("btnTiposExame"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(ui::linhaBotoes({btnClinicas, btnTiposExame}, {}));
    raiz->addWidget(pgcGestao, 1);
    // Opens a register window by its command name, and does nothing when the command is unknown or
    // has no way to create a window. The unique_ptr destroys the window at the end of the block
    // even though it has a parent, so repeated openings do not pile up. The `depois` step runs
    // once the modal window has closed, which is where follow-up work on changed registers
    // belongs.
    auto abreCadastro = [this](const QString& nome) {
        const ui::Comando* cmd = ui::RegistroJanelas::instance().comando(nome);
        if (!cmd || !cmd->cria) return;
        ui::executa([&] {
            const std::unique_ptr<QWidget> janela(cmd->cria(this, sessao_));
            if (auto* dlg = qobject_cast<QDialog*>(janela.get())) ui::execModal(dlg);
            if (cmd->depois) cmd->depois(nullptr, sessao_);
        });
    };
    // Both handlers copy abreCadastro, because the local variable is gone once the constructor
    // returns.
    ui::aoClicar(btnClinicas, access::Tag::Nenhuma, [abreCadastro] { abreCadastro(QStringLiteral("actCadastroClinica")); });
    ui::aoClicar(btnTiposExame, access::Tag::Nenhuma, [abreCadastro] { abreCadastro(QStringLiteral("actCadastroExame")); });
    auto* btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnFechar}));

    // Behaviour.
    ui::aoClicar(btnFechar, access::Tag::Nenhuma, [this] { close(); });
    connect(edtProcurar, &QLineEdit::textChanged, this, [this](const QString& t) {
        ui::executa([&] {
            // An empty box means no search, so the filter is switched off rather than run with an
            // empty text.
            if (t.isEmpty()) {
                cdsColaborador->setFiltered(false);
                return;
            }
            // The predicate stays with the dataset after this handler returns, so it needs its own
            // copy of the text and not the reference `t`.
            const QString alvo = t;
            cdsColaborador->setFilterPredicate([alvo](ClientDataSet& ds) {
                return data::contemTexto(ds.fieldByName(QStringLiteral("Nome")).asString(), alvo);
            });
            cdsColaborador->setFiltered(true);
        });
    });
    ui::aoClicar(btnLimpar, access::Tag::Nenhuma, [this] {
        // Clearing a filled box emits textChanged, and the handler above then removes the filter;
        // nothing more is needed here.
        edtProcurar->clear();
        edtProcurar->setFocus();
    });
    ui::aoMudarIndice(cbxFiltro, [this](int i) { ui::executa([&] { abreColaboradores(i); }); });
    ui::aoMudarIndice(cbxExibirExames, [this](int i) { ui::executa([&] { abreExames(i); }); });
    // Only changes the tab; the exams are read by the tab handler below, so clicking the tab
    // itself leads to the same result.
    ui::aoDuploCliqueRegistro(dbgColaborador, access::Tag::Nenhuma, [this] {
        if (!cdsColaborador->isEmpty()) pgcGestao->setCurrentWidget(tabDetalhes);
    });
    ui::aoMudarAba(pgcGestao, [this](int) {
        if (pgcGestao->currentWidget() == tabDetalhes) {
            // The details need an employee. When none is listed, for example after a search
            // without matches, the window goes back to the list.
            if (!cdsColaborador->active() || cdsColaborador->isEmpty()) {
                pgcGestao->setCurrentWidget(tabListagem);
                return;
            }
            // Plain text keeps a name containing characters such as "<" from being taken as
            // markup.
            lblColaborador->setTextFormat(Qt::PlainText);
            lblColaborador->setText(cdsColaborador->fieldByName(QStringLiteral("Nome")).asString());
            // The blocker keeps resetting the combo from starting a reading of its own. The exams
            // are then read explicitly, exactly once, which is also needed when the combo already
            // stood at the first item and would have sent no signal.
            const QSignalBlocker b(cbxExibirExames);
            cbxExibirExames->setCurrentIndex(ExamesTodos);
            ui::executa([this] { abreExames(ExamesTodos); });
        } else {
            // Exams may have been inserted, extended or deleted on the other tab, so the counts
            // are read again with the filter still selected.
            ui::executa([this] { abreColaboradores(cbxFiltro->currentIndex()); });
        }
    });
    // Keeps the log in step with the exam list: every move to another exam goes through
    // mostraHistorico.
    cdsExam->afterScroll.liga(this, [this](ClientDataSet&) { mostraHistorico(); });
    ui::aoClicar(btnInserir, access::Tag::Nenhuma, [this] { Inserir(); });
    ui::aoClicar(btnExcluir, access::Tag::Nenhuma, [this] { Excluir(); });
    ui::aoClicar(btnProrrogar, access::Tag::Nenhuma, [this] { Prorrogar(); });
    access::escreve({btnInserir, btnExcluir, btnProrrogar});

    // The first reading comes after all handlers are linked. The exam types and clinics are opened
    // before the employees, and an error in opening them leaves the employees unread.
    ui::executa([this] {
        dm_->abreListas();
        abreColaboradores(Todos);
    });
    edtProcurar->setFocus();
}

TfrmGestaoOcupacional::~TfrmGestaoOcupacional() = default;

// Returns 0 when no employee is current; Inserir relies on this to refuse, and abreExames passes
// it on as the employee to read.
int TfrmGestaoOcupacional::colaboradorAtual() const {
    if (!cdsColaborador->active() || cdsColaborador->isEmpty()) return 0;
    return cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
}

void TfrmGestaoOcupacional::abreColaboradores(int filtro) { dm_->abreColaboradores(filtro); }

void TfrmGestaoOcupacional::abreExames(int filtro) {
    dm_->abreExames(filtro, colaboradorAtual());
    // Called directly as well as from afterScroll, so the log and the buttons are also settled
    // when the filter leaves no exam.
    mostraHistorico();
}

// Adjusts everything that depends on the current exam. Without one, the title is empty, the log
// group is hidden, both buttons are disabled and the log is read for exam 0, which drops the rows
// of the exam shown before. For a type that exameTravado recognises by its title the group is
// hidden too, yet its log is still read and the buttons stay enabled.
void TfrmGestaoOcupacional::mostraHistorico() {
    const bool vazio = !cdsExam->active() || cdsExam->isEmpty();
    const QString titulo = vazio ? QString() : cdsExam->fieldByName(QStringLiteral("Titulo")).asString();
    gbHistorico->setVisible(!vazio && !leave::exameTravado(titulo));
    lblExameHistorico->setText(titulo);
    btnExcluir->setEnabled(!vazio);
    btnProrrogar->setEnabled(!vazio);
    ui::executa([&] {
        dm_->abreHistorico(vazio ? 0 : cdsExam->fieldByName(QStringLiteral("MedicinaOcupacionalExamID")).asLargeInt());
    });
}

void TfrmGestaoOcupacional::atualizaClinicas() {
    ui::executa([this] { cdsClinicas->refresh(); });
}

// A changed type can alter both the status of exams and the expired counts, so after the types the
// visible tab's list is read again. The other tab needs nothing now, because switching to it reads
// its own data.
void TfrmGestaoOcupacional::atualizaExames() {
    ui::executa([this] {
        cdsTipos->refresh();
        if (pgcGestao->currentWidget() == tabDetalhes) abreExames(cbxExibirExames->currentIndex());
        else abreColaboradores(cbxFiltro->currentIndex());
    });
}

// The dialog's outcome is not examined: the exams are read again either way, and the returned
// value comes from that reading, not from whether an exam was added. With no current employee it
// returns false without opening the dialog.
bool TfrmGestaoOcupacional::Inserir() {
    const int id = colaboradorAtual();
    if (id <= 0) return false;
    auto dlg = std::make_unique<TfrmGestaoOcupacionalInserir>(sessao_, this, id);
    ui::execModal(dlg.get());
    return ui::executa([this] { abreExames(cbxExibirExames->currentIndex()); });
}

bool TfrmGestaoOcupacional::Excluir() {
    if (!cdsExam->active() || cdsExam->isEmpty()) return false;
    // Title and key are copied before anything is asked or deleted, since the later steps read the
    // list again and the current record may change.
    const QString titulo = cdsExam->fieldByName(QStringLiteral("Titulo")).asString();
    const qint64 id = cdsExam->fieldByName(QStringLiteral("MedicinaOcupacionalExamID")).asLargeInt();
    // The periodic exam is refused before the confirmation, so the user is not asked about
    // something that will not happen. The title must equal kExamePeriodico exactly.
    if (titulo == kExamePeriodico) {
        ui::showInfo(QStringLiteral("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional."),
                     QStringLiteral("Atenção"));
        return false;
    }
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluír?"))) return false;
    // An exception from excluiExame skips the new reading, so the list keeps its rows. Refusals
    // are reported through aoRecusar_.
    return ui::executa([&] {
        leave::excluiExame(sessao_, sessao_.EmpresaID, id, aoRecusar_);
        abreExames(cbxExibirExames->currentIndex());
    });
}

bool TfrmGestaoOcupacional::Prorrogar() {
    if (!cdsExam->active() || cdsExam->isEmpty()) return false;
    // The key is kept because reading the exams again loses the position in the list.
    const qint64 id = cdsExam->fieldByName(QStringLiteral("MedicinaOcupacionalExamID")).asLargeInt();
    auto dlg = std::make_unique<TfrmGestaoOcupacionalAlteraData>(sessao_, this, id);
    ui::execModal(dlg.get());
    return ui::executa([&] {
        abreExames(cbxExibirExames->currentIndex());
        // Returns to the exam that was extended. It may no longer be listed: with the "Vencidos"
        // filter, an exam whose new date makes it valid drops out. The log is therefore shown for
        // whichever exam is current afterwards.
        cdsExam->locate(QStringLiteral("MedicinaOcupacionalExamID"), id);
        mostraHistorico();
    });
}

} // namespace talvane
