/*
 * Lets the user choose a CNH expiry report, by employee or by team, and shows it in the preview.
 * The chooser checks the permission of the chosen command and opens one of two dialogs. The
 * employee dialog loads the rows and builds the report itself, while the team dialog creates a
 * TfrmRelatorioVencimentoCNHEquipe, whose constructor does all the work, and deletes it after
 * copying the results. Both reports take the current time from the server and give a message
 * instead of a preview when no row is found.
 */
#include "leave/ufrmRelatorioCNH.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/relatoriocnh.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using leave::OpcaoCNH;

namespace {

void atencao(const QString& texto) { ui::showInfo(texto, QStringLiteral("Atenção")); }

} // namespace

// ---- chooser --------------------------------------------------------------------------------

TfrmRelatorioCNHOpcao::TfrmRelatorioCNHOpcao(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioCNHOpcao"));
    // The window deletes itself on closing, so it must be created with new and not used after it
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de CNH"));
    auto* gb = new QGroupBox(QStringLiteral("Selecione um Tipo de Relatório:"), this);
    rbColaborador = new QRadioButton(QStringLiteral("Colaborador"), gb);
    rbColaborador->setObjectName(QStringLiteral("rbColaborador"));
    rbEquipe = new QRadioButton(QStringLiteral("Equipe"), gb);
    rbEquipe->setObjectName(QStringLiteral("rbEquipe"));
    rbColaborador->setChecked(true);
    auto* l = new QHBoxLayout(gb);
    l->addWidget(rbColaborador);
    l->addWidget(rbEquipe);
    btnAbrir = ui::botao(this, QStringLiteral("&Abrir"), QStringLiteral("btnAbrir"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gb);
    v->addLayout(ui::linhaBotoes({btnAbrir, btnFechar}));
    ui::aoClicar(btnAbrir, 0, [this] { Abrir(); });
    ui::fechaAoClicar(btnFechar, this);
}

// The permission asked for is that of the report picked, not of the chooser, and a refusal leaves
// the chooser open for another choice. accept comes last because the report dialog is a child of
// this window, which is deleted on closing and would take an open child with it.
void TfrmRelatorioCNHOpcao::Abrir() {
    if (!ui::podeAbrirComando(rbEquipe->isChecked() ? QStringLiteral("actRelCNHEquipe") : QStringLiteral("actCNHColaborador"),
                              sessao_))
        return;
    ui::executa([this] {
        // The casts give both branches of the conditional one type, as the two dialog classes do
        // not convert to each other.
        QDialog* dlg = rbEquipe->isChecked() ? static_cast<QDialog*>(new TfrmRelatorioVencimentoCNHEquipeSeleciona(sessao_, this))
                                             : static_cast<QDialog*>(new TfrmRelatorioVencimentoCNH(sessao_, this));
        // Takes the place of a delete after execModal, so dlg must not be touched once that call
        // returns.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        ui::execModal(dlg);
    });
    accept();
}

// ---- report by employee ---------------------------------------------------------------------

TfrmRelatorioVencimentoCNH::TfrmRelatorioVencimentoCNH(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNH"));
    setWindowTitle(QStringLiteral("Relatório de Vencimentos de CNH"));
    auto* gb = new QGroupBox(QStringLiteral("Opções"), this);
    gb->setObjectName(QStringLiteral("rdgOpcoes"));
    auto* lo = new QVBoxLayout(gb);
    rdgOpcoes = new QButtonGroup(this);
    int i = 0;
    // The ids 0, 1 and 2 are cast to OpcaoCNH in Gerar and compared with 1 in segue, so the order
    // of these texts must follow that enum.
    for (const QString& t : {QStringLiteral("Vencidas"), QStringLiteral("Vencidas no Mês/Ano"), QStringLiteral("A Vencer")}) {
        auto* rb = new QRadioButton(t, gb);
        rdgOpcoes->addButton(rb, i++);
        lo->addWidget(rb);
    }
    rdgOpcoes->button(0)->setChecked(true);
    cbxMes = new QComboBox(this);
    cbxMes->setObjectName(QStringLiteral("cbxMes"));
    // The prompt takes index 0, so the index of each other item is its month number: March is 3,
    // and 0 means nothing chosen.
    cbxMes->addItem(QStringLiteral("Selecione um Mês"));
    for (int m = 1; m <= 12; ++m) cbxMes->addItem(leave::nomeMes(m));
    cbxAno = new QComboBox(this);
    cbxAno->setObjectName(QStringLiteral("cbxAno"));
    cbxAno->addItem(QStringLiteral("Selecione um Ano"));
    // Here the index is not the value, as 2012 sits at index 1, so Gerar reads the year from the
    // item's text.
    for (int a = 2012; a <= 2035; ++a) cbxAno->addItem(QString::number(a));
    auto* f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("  Mês do Vencimento"), this));
    f->addWidget(cbxMes);
    f->addWidget(new QLabel(QStringLiteral("  Ano do Vencimento"), this));
    f->addWidget(cbxAno);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gb);
    v->addLayout(f);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    // Month and year apply only to option 1. Going back to the prompts at each change makes mes
    // and ano 0 for the other options, so an earlier choice cannot slip into them.
    auto segue = [this] {
        const bool mesAno = rdgOpcoes->checkedId() == 1;
        cbxMes->setEnabled(mesAno);
        cbxAno->setEnabled(mesAno);
        cbxMes->setCurrentIndex(0);
        cbxAno->setCurrentIndex(0);
    };
    ui::aoEscolher(rdgOpcoes, 0, [segue](int) { segue(); });
    // The first button was checked before the handler was connected, so the starting state has to
    // be set by hand.
    segue();
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Returns true when a report was built, and false when input is missing or no row is found.
bool TfrmRelatorioVencimentoCNH::Gerar() {
    const auto opcao = static_cast<OpcaoCNH>(rdgOpcoes->checkedId());
    const int mes = cbxMes->currentIndex();
    const int ano = cbxAno->currentIndex() > 0 ? cbxAno->currentText().toInt() : 0;
    if (opcao == OpcaoCNH::VencidasMesAno) {
        if (mes == 0) {
            atencao(QStringLiteral("É necessário selecionar um Mês."));
            return false;
        }
        if (ano == 0) {
            atencao(QStringLiteral("É necessário selecionar um Ano."));
            return false;
        }
    }
    bool gerado = false;
    ui::executa([&] {
        report::MemoryRowSource linhas;
        {
            // The inner block ends the wait cursor before a message or the preview opens.
            ui::WaitCursor espera;
            // The server's clock decides what has expired, so a wrong date on the workstation does
            // not change the report.
            const QDateTime agora = talvane::dataHoraServidor(sessao_);
            totalLinhas = leave::carregaCNHColaborador(sessao_, sessao_.EmpresaID, opcao, mes, ano, agora, linhas);
        }
        // Finding nothing is a normal result: each option has its own message, and gerado stays
        // false.
        if (totalLinhas == 0) {
            switch (opcao) {
            case OpcaoCNH::Vencidas: atencao(QStringLiteral("Não há CNH vencidas.")); break;
            case OpcaoCNH::VencidasMesAno:
                atencao(QStringLiteral("Não há CNH vencidas em %1 de %2.").arg(leave::nomeMes(mes)).arg(ano));
                break;
            case OpcaoCNH::AVencer: atencao(QStringLiteral("Não há CNH para Vencer.")); break;
            }
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao_);
        relatorio = leave::nomeRelatorioCNH(opcao);
        doc_ = leave::relatorioCNHColaborador(linhas, logo, opcao, mes, ano);
        // Set before the preview opens, so it tells that the document exists, not that it was
        // shown or printed.
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Relatório de Vencimentos de CNH"), relatorio);
    });
    // The return inside the lambda leaves only the lambda, so the connection is closed also when
    // nothing was found. The early returns above come before any database work.
    talvane::fechaConexao(sessao_);
    return gerado;
}

// ---- team selection -------------------------------------------------------------------------

TfrmRelatorioVencimentoCNHEquipeSeleciona::TfrmRelatorioVencimentoCNHEquipeSeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNHEquipeSeleciona"));
    setWindowTitle(QStringLiteral("Relatório de Vencimento de CNH por Equipe"));
    resize(560, 520);
    edtBuscar = new QLineEdit(this);
    edtBuscar->setObjectName(QStringLiteral("edtBuscar"));
    auto* btnLimpar = ui::botao(this, QStringLiteral("Limpar"), QStringLiteral("btnLimpar"));
    grdEquipes = new QTableWidget(0, 3, this);
    grdEquipes->setObjectName(QStringLiteral("grdEquipes"));
    grdEquipes->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Qtd. Membros"), QStringLiteral("Líder")});
    grdEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEquipes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEquipes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdEquipes->setAlternatingRowColors(true);
    grdEquipes->setStyleSheet(QStringLiteral("alternate-background-color: rgb(233,233,233)"));
    rbPeriodo = new QRadioButton(QStringLiteral("Período de Data"), this);
    rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
    rbVencidas = new QRadioButton(QString::fromUtf8("CNH Vencídas"), this);
    rbVencidas->setObjectName(QStringLiteral("rbVencidas"));
    rbPeriodo->setChecked(true);
    gbPeriodo = new QGroupBox(QStringLiteral("  Selecione um período de data:"), this);
    const QDate hoje = QDate::currentDate();
    // The period starts as the last 60 days up to today by the workstation's clock: on 30 June it
    // runs from 1 May to 30 June.
    dtpInicio = new ui::SeletorData(hoje.addDays(-60), gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(hoje, gbPeriodo);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lp = new QHBoxLayout(gbPeriodo);
    lp->addWidget(new QLabel(QStringLiteral("     Data de Início:"), gbPeriodo));
    lp->addWidget(dtpInicio);
    lp->addWidget(new QLabel(QStringLiteral("  Data de Término:"), gbPeriodo));
    lp->addWidget(dtpTermino);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar Equipe:"), this));
    busca->addWidget(edtBuscar, 1);
    busca->addWidget(btnLimpar);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Filtro:"), this));
    tipo->addWidget(rbPeriodo);
    tipo->addWidget(rbVencidas);
    tipo->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(busca);
    v->addWidget(new QLabel(QStringLiteral("  Lista de Equipes*:"), this));
    v->addWidget(grdEquipes, 1);
    v->addWidget(new QLabel(QStringLiteral("* Só será exibido aqui as equipes que possuirem colaboradores com CNH cadastradas"), this));
    v->addLayout(tipo);
    v->addWidget(gbPeriodo);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // The list is loaded once, while the dialog is created; the search box later filters these
    // rows without another query.
    ui::executa([this] {
        const QList<leave::EquipeCNH> equipes = leave::equipesComCNH(sessao_, sessao_.EmpresaID);
        grdEquipes->setRowCount(int(equipes.size()));
        for (int r = 0; r < equipes.size(); ++r) {
            auto* nome = new QTableWidgetItem(equipes[r].Nome);
            // The id is kept in the cell of column 0, where Gerar reads it back, so it needs no
            // column of its own and equal team names are no problem.
            nome->setData(Qt::UserRole, equipes[r].EquipeID);
            grdEquipes->setItem(r, 0, nome);
            grdEquipes->setItem(r, 1, new QTableWidgetItem(QString::number(equipes[r].QtdMembros)));
            grdEquipes->setItem(r, 2, new QTableWidgetItem(equipes[r].Lider ? QString::fromUtf8("✔") : QString()));
        }
        // Gerar works on the current row, so starting with one selected lets the user go straight
        // to the report.
        if (!equipes.isEmpty()) grdEquipes->selectRow(0);
    });
    // Rows are hidden, not removed, so they keep their numbers and ids. An empty text is contained
    // in every name, which is why clearing the box is enough to show all teams again.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int r = 0; r < grdEquipes->rowCount(); ++r)
            grdEquipes->setRowHidden(r, !grdEquipes->item(r, 0)->text().contains(t, Qt::CaseInsensitive));
    });
    ui::aoClicar(btnLimpar, 0, [this] { edtBuscar->clear(); });
    // The box needs no starting call: rbPeriodo begins checked and the box begins visible.
    connect(rbPeriodo, &QRadioButton::toggled, gbPeriodo, &QWidget::setVisible);
    // This handler and the next keep the start from passing the end by moving the other date
    // along. With an end of 1 May, choosing 10 May as the start moves the end to 10 May. That
    // change fires the second handler, which finds the dates equal and stops there.
    connect(dtpInicio, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    connect(dtpTermino, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
    });
    ui::aoDuploCliqueCelula(grdEquipes, 0, [this](int, int) { Gerar(); });
    ui::aoClicar(btnGerar, 0, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Double click and button both end here. The search can hide the row that is still current, so a
// hidden row counts as no selection; otherwise the report would be for a team the user cannot see.
bool TfrmRelatorioVencimentoCNHEquipeSeleciona::Gerar() {
    const int linha = grdEquipes->currentRow();
    if (linha < 0 || grdEquipes->isRowHidden(linha)) {
        atencao(QStringLiteral("Necessário selecionar uma equipe."));
        return false;
    }
    const int equipe = grdEquipes->item(linha, 0)->data(Qt::UserRole).toInt();
    bool gerado = false;
    ui::executa([&] {
        // The constructor loads, builds and previews, so rel has finished its work when new
        // returns. The end date goes before the start date, and since both are QDate the compiler
        // would not notice a swap.
        auto* rel = new TfrmRelatorioVencimentoCNHEquipe(sessao_, this, rbVencidas->isChecked(), dtpTermino->date(),
                                                         dtpInicio->date(), equipe);
        // The results are copied out because rel is deleted right after. If its constructor
        // throws, gerado keeps its false.
        gerado = rel->gerado;
        ultimo = rel->documento;
        delete rel;
    });
    return gerado;
}

// ---- report by team -------------------------------------------------------------------------

TfrmRelatorioVencimentoCNHEquipe::TfrmRelatorioVencimentoCNHEquipe(Sessao& sessao, QWidget* owner, bool SomenteVencidas,
                                                                   const QDate& DataTermino, const QDate& DataInicio,
                                                                   int EquipeID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNHEquipe"));
    // There is no executa in this constructor, so database errors pass to the one in Gerar that
    // surrounds the new. One time is read for both loads, so members and leader are judged at the
    // same moment.
    const QDateTime DataHoraAgora = talvane::dataHoraServidor(sessao_);
    report::MemoryRowSource membros, lider;
    const int nm = leave::carregaCNHEquipe(sessao_, EquipeID, false, SomenteVencidas, DataInicio, DataTermino, DataHoraAgora, membros);
    const int nl = leave::carregaCNHEquipe(sessao_, EquipeID, true, SomenteVencidas, DataInicio, DataTermino, DataHoraAgora, lider);
    // The two counts are tested together: a team with no member rows but one leader row still gets
    // a report, with a Total of 1.
    if (nm + nl == 0) {
        atencao(SomenteVencidas ? QStringLiteral("Nenhum vencimento de CNH encontrado na equipe selecionada.")
                                : QStringLiteral("Nenhum vencimento de CNH encontrado no período e equipe selecionada."));
        // Leaves before gerado is set, which is how the caller learns that there is no report.
        return;
    }
    const QString nome = leave::escalar(sessao_, leave::consultas::nomeEquipe(), {{QStringLiteral("ID"), EquipeID}}).toString();
    Titulo = leave::tituloCNHEquipe(SomenteVencidas, DataInicio, DataTermino, DataHoraAgora.date());
    Total = nm + nl;
    const QImage logo = LogotipoOuVazio(sessao_);
    documento = leave::relatorioCNHEquipe(membros, lider, logo, nome, Titulo, Total);
    gerado = true;
    // The preview gets owner as its parent and not this object, which is never shown and is
    // deleted as soon as the caller has copied the results.
    report::showPreview(documento, owner, QStringLiteral("Relatório de Vencimento de CNH por Equipe"),
                        QStringLiteral("rvpVencimentoCNHEquipe"));
}

} // namespace talvane
