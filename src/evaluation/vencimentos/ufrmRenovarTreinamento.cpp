/*
 * Lets the user pick course rows on the left, carry them to a renewal list on the right, adjust
 * the dates and write them. The rows live in TdmRenovarTreinamento; the window holds pointers to
 * its two datasets and shows each in a grid. Changes of status, course or search text go through
 * Filtra(), and Move() and Volta() end in it too, which keeps the buttons in step with the lists.
 * Renovar() posts, checks and writes, in that order, then closes the window.
 */
#include "evaluation/vencimentos/ufrmRenovarTreinamento.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/pecas.h"
#include "evaluation/vencimentos/udmRenovarTreinamento.h"
#include "leave/gradeferias.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {
using evaluation::s;
}

TfrmRenovarTreinamento::TfrmRenovarTreinamento(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRenovarTreinamento"));
    setWindowTitle(s("Renovação de Treinamentos"));
    resize(1100, 640);
    // A child of the window, so Qt deletes it along with the window; the two dataset pointers
    // below are borrowed from it.
    dm_ = new TdmRenovarTreinamento(sessao_, this);
    cdsCursos = dm_->cdsCursos;
    cdsRenovacao = dm_->cdsRenovacao;

    auto* gbStatus = ui::grupo(this, QStringLiteral("Status:"), QStringLiteral("rdgStatus"));
    auto* ls = new QHBoxLayout(gbStatus);
    rdgStatus = new QButtonGroup(this);
    rdgStatus->setObjectName(QStringLiteral("rdgStatus"));
    // The button ids must match TdmRenovarTreinamento::Status, since Filtra() passes checkedId()
    // straight to the data module.
    ui::opcao(rdgStatus, ls, QStringLiteral("Todos"), QStringLiteral("rbTodos"), Todos)->setChecked(true);
    ui::opcao(rdgStatus, ls, QStringLiteral("Vencidos"), QStringLiteral("rbVencidos"), Vencidos);
    ui::opcao(rdgStatus, ls, QStringLiteral("Vencendo"), QStringLiteral("rbVencendo"), Vencendo);
    cbxCurso = new QComboBox(this);
    cbxCurso->setObjectName(QStringLiteral("cbxCurso"));
    ui::OpcoesBusca ob;
    ob.textoLimpar = QStringLiteral("Limpar");
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    edtBuscar = busca.busca;
    btnLimpar = static_cast<QPushButton*>(busca.limpar);
    dbgCursos = leave::gradeDe(this, QStringLiteral("dbgCursos"), cdsCursos);
    dbgCursos->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 200},
                           {QStringLiteral("Titulo"), QStringLiteral("Titulo"), 190},
                           {QStringLiteral("calcStatus"), QStringLiteral("Validade"), 150}});
    // Only the calcStatus column is coloured; other cells get an invalid QColor. The test looks
    // for the exact text Vencido, the word the data module hands to StatusValidade, so the two
    // must change together.
    leave::pintaCelulas(dbgCursos, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgCursos->fieldAt(i.column());
        if (!f || f->fieldName() != QLatin1String("calcStatus")) return {};
        const bool vencido = cdsCursos->valueAt(i.row(), f->index()).toString() == QLatin1String("Vencido");
        return utils::corParaQColor(HexParaCor(vencido ? QStringLiteral("FA7883") : QStringLiteral("33FF99")));
    });
    auto* fonteR = new data::DataSource(cdsRenovacao, this);
    dbgRenovacao = new ui::DBGrid(this);
    dbgRenovacao->setObjectName(QStringLiteral("dbgRenovacao"));
    dbgRenovacao->setDataSource(fonteR);
    // Cells are selected singly and the model is editable so that the date can be typed in place;
    // move() makes Nome and Titulo read-only. The Delete key is off because a row deleted directly
    // would leave its id in movidos_ and stay hidden from the course list.
    dbgRenovacao->setRowSelect(false);
    dbgRenovacao->dataModel()->setEditable(true);
    dbgRenovacao->setDeleteKeyEnabled(false);
    dbgRenovacao->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 150},
                              {QStringLiteral("Titulo"), QStringLiteral("Titulo"), 130},
                              {QStringLiteral("DataRenovacao"), s("Data da Renovação"), 130}});
    btnMover = ui::botao(this, QStringLiteral(">"), QStringLiteral("btnMover"));
    btnMoverTodos = ui::botao(this, QStringLiteral(">>"), QStringLiteral("btnMoverTodos"));
    btnVoltar = ui::botao(this, QStringLiteral("<"), QStringLiteral("btnVoltar"));
    btnVoltarTodos = ui::botao(this, QStringLiteral("<<"), QStringLiteral("btnVoltarTodos"));
    btnRenovar = ui::botao(this, QStringLiteral("&Renovar"), QStringLiteral("btnRenovar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    pnlSemCursos = ui::rotulo(this, QStringLiteral("Nenhum colaborador encontrado."), QStringLiteral("pnlSemCursos"));
    pnlSemRenovacao = ui::rotulo(this, QStringLiteral("Nenhuma colaborador adicionado a lista."), QStringLiteral("pnlSemRenovacao"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(gbStatus);
    topo->addWidget(new QLabel(QStringLiteral("Curso:"), this));
    topo->addWidget(cbxCurso, 1);
    topo->addLayout(busca.linha, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Lista de Colaboradores com Treinamentos:"), this));
    esquerda->addWidget(dbgCursos, 1);
    esquerda->addWidget(pnlSemCursos);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    for (QPushButton* b : {btnMover, btnMoverTodos, btnVoltar, btnVoltarTodos}) meio->addWidget(b);
    meio->addStretch(1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(s("Lista de Renovação:"), this));
    direita->addWidget(dbgRenovacao, 1);
    direita->addWidget(pnlSemRenovacao);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 3);
    corpo->addLayout(meio);
    corpo->addLayout(direita, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(corpo, 1);
    v->addLayout(ui::linhaBotoes({btnRenovar, btnFechar}));

    ui::executa(
        [this] {
        const QStringList titulos = dm_->abre();
        // Has to come first: Filtra() takes index 0 to mean no course filter.
        cbxCurso->addItem(QStringLiteral("Todos"));
        cbxCurso->addItems(titulos);
        fechaConexao(sessao_);
        },
        ui::Ampulheta::Sim);
    // The first filter is run by hand, before the handlers are connected, so filling the combo
    // does not trigger one. If opening failed, cdsCursos is inactive and the call returns at once.
    Filtra();

    // The renewal list is built to renew: moving rows into it and out of it
    // goes with the renewal itself, an operation on the course rows, and is
    // withheld with it (a user who only consults lists and filters).
    ui::aoEscolher(rdgStatus, access::Tag::Nenhuma, [this](int) { Filtra(); });
    ui::aoMudarIndice(cbxCurso, [this] { Filtra(); });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtra(); });
    ui::aoClicar(btnMover, access::Tag::Outra, [this] { Move(false); });
    ui::aoClicar(btnMoverTodos, access::Tag::Outra, [this] { Move(true); });
    ui::aoClicar(btnVoltar, access::Tag::Outra, [this] { Volta(false); });
    ui::aoClicar(btnVoltarTodos, access::Tag::Outra, [this] { Volta(true); });
    ui::aoDuploClique(dbgCursos, access::Tag::Outra, [this](const QModelIndex&) { Move(false); });
    // A double click on the date column is left for typing; on another column it sends the row
    // back.
    ui::aoDuploClique(dbgRenovacao, access::Tag::Outra, [this](const QModelIndex& i) {
        if (dbgRenovacao->fieldAt(i.column()) && dbgRenovacao->fieldAt(i.column())->fieldName() != QLatin1String("DataRenovacao"))
            Volta(false);
    });
    ui::aoClicar(btnRenovar, access::Tag::Outra, [this] { Renovar(); });
    ui::fechaAoClicar(btnFechar, this);
}

TfrmRenovarTreinamento::~TfrmRenovarTreinamento() = default;

void TfrmRenovarTreinamento::Filtra() {
    if (!cdsCursos->active()) return;
    // Index 0 and -1 (an empty combo) both give an empty title, which filtra() reads as any
    // course. Index 1 is the first title that abre() returned.
    const QString curso = cbxCurso->currentIndex() > 0 ? cbxCurso->currentText() : QString();
    const QString texto = edtBuscar->text();
    btnLimpar->setEnabled(!texto.trimmed().isEmpty());
    dm_->filtra(rdgStatus->checkedId(), curso, texto);
    habilita();
}

// Runs at the end of Filtra(), so it judges cdsCursos as filtered: the list can count as empty
// because no row matches or because the matching ones were all moved.
void TfrmRenovarTreinamento::habilita() {
    const bool cursos = cdsCursos->active() && !cdsCursos->isEmpty();
    const bool renovacao = !cdsRenovacao->isEmpty();
    btnMover->setEnabled(cursos);
    btnMoverTodos->setEnabled(cursos);
    btnVoltar->setEnabled(renovacao);
    btnVoltarTodos->setEnabled(renovacao);
    pnlSemCursos->setVisible(!cursos);
    pnlSemRenovacao->setVisible(!renovacao);
}

// The guard is needed besides the disabled buttons, because a double click on the grid also leads
// here.
void TfrmRenovarTreinamento::Move(bool todos) {
    if (!cdsCursos->active() || cdsCursos->isEmpty()) return;
    dm_->move(todos);
    Filtra();
}

// Filtra() shows returned rows under the current filter, so one whose status, course or name does
// not match stays out of sight until the filter changes.
void TfrmRenovarTreinamento::Volta(bool todos) {
    if (cdsRenovacao->isEmpty()) return;
    dm_->volta(todos);
    Filtra();
}

// True only once the rows have been written. The checks come before the write, and when the write
// fails the window stays open with its list.
bool TfrmRenovarTreinamento::Renovar() {
    // A date still being typed is not yet part of the posted row; posting first lets the checks
    // and renova() see it. A failed post ends the attempt.
    if (cdsRenovacao->isEditing()) {
        if (!ui::executa([this] { cdsRenovacao->post(); })) return false;
    }
    if (cdsRenovacao->isEmpty()) {
        ui::showInfo(s("Necessário adicionar um colaborador a lista de renovação."));
        return false;
    }
    if (const auto nome = dm_->semDataDeRenovacao()) {
        // Checked before anything is written: an empty date would erase the expiry.
        ui::showInfo(s("Necessário informar a data da renovação de %1.").arg(*nome));
        // semDataDeRenovacao() left the cursor on the row named in the message, so focusing the
        // grid takes the user to it.
        dbgRenovacao->setFocus();
        return false;
    }
    const bool ok = ui::executa([this] { dm_->renova(); }, ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::showInfo(QStringLiteral("Lista renovada com sucesso!"));
    // renova() does not empty the list, so closing here keeps the same rows from being sent again.
    accept();
    return true;
}

} // namespace talvane
