/*
 * Two dialogs that print birthday reports. The first covers birth dates, hiring dates and
 * dependents, by person or by team; the second prints a month's birthdays for all teams or a
 * chosen one. Both take today's date from the database server, load the month's rows, stop with a
 * notice when there are none, and otherwise build a document in doc_ and show its preview. In the
 * first dialog doc_ is also what the PDF button saves later, so a report has to be generated
 * before that button is enabled.
 */
#include "people/ufrmAniversariantes.h"

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/report/output.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "core/ui/Utils.h"
#include "people/consultasRelatorios.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using people::TipoAniversario;

namespace {

const char* kMensagem = "Nossa empresa deseja a todos os aniversariantes um Feliz Aniversário!!!";

// Builds a titled row of radio buttons and hands them back through out, which needs room for one
// pointer per item. itens must not be empty, because the first button is checked at the end.
// Button i gets id i and the object name nome followed by i, such as rgE1.
QWidget* radios(QWidget* pai, const QString& titulo, const char* nome, const QStringList& itens, QRadioButton** out) {
    auto* gb = ui::grupo(pai, titulo, QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(gb);
    auto* grp = new QButtonGroup(gb);
    for (int i = 0; i < itens.size(); ++i) {
        out[i] = new QRadioButton(itens[i], gb);
        out[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(i));
        grp->addButton(out[i], i);
        l->addWidget(out[i]);
    }
    out[0]->setChecked(true);
    return gb;
}

// Asks the server for the date, so a wrong clock on the workstation does not change the month or
// year offered. It closes the connection before returning, so a caller must finish reading any
// open query first.
QDate hojeServidor(Sessao& s) {
    const QDate d = data::dataHoraServidor(*s.conexao).date();
    s.conexao->close();
    return d;
}

} // namespace

TfrmRelatorioAniversariantes::TfrmRelatorioAniversariantes(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioAniversariantes"));
    setWindowTitle(QStringLiteral("Aniversariantes do Mês"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(radios(this, QStringLiteral("Aniversário de:"), "rgAniversario",
                           {QStringLiteral("Nascimento"), QStringLiteral("Data de Admissão")}, rgAniversario));
    // Both type groups are created here, and AplicaVisibilidade shows one of them at a time,
    // because hiring dates have no report by dependents.
    rdgTipoRelatorio = radios(this, QStringLiteral("Tipo de Relatório"), "rdgTipoRelatorio",
                              {QStringLiteral("Por Colaborador"), QStringLiteral("Por Equipe"), QStringLiteral("Por Dependentes")},
                              tipoNascimento);
    rdgTipoRelatorioAdmissao = radios(this, QStringLiteral("Tipo de Relatório"), "rdgTipoRelatorioAdmissao",
                                      {QStringLiteral("Por Colaborador"), QStringLiteral("Por Equipe")}, tipoAdmissao);
    root->addWidget(rdgTipoRelatorio);
    root->addWidget(rdgTipoRelatorioAdmissao);
    auto* f = new QFormLayout;
    cmbAniversario = new QComboBox(this);
    cmbAniversario->setObjectName(QStringLiteral("cmbAniversario"));
    // The prompt takes index 0, so the index of each month equals its number: January is 1 and
    // December is 12. btnGerarClick relies on this.
    cmbAniversario->addItem(QStringLiteral("Selecione um mês"));
    for (int m = 1; m <= 12; ++m) cmbAniversario->addItem(NomeMes(m));
    f->addRow(QStringLiteral("Mês do Aniversário:"), cmbAniversario);
    lblEquipe = new QLabel(QStringLiteral("Equipe:"), this);
    cboEquipe = new QComboBox(this);
    cboEquipe->setObjectName(QStringLiteral("cboEquipe"));
    ckbEquipeTodas = new QCheckBox(QStringLiteral("Todas"), this);
    ckbEquipeTodas->setObjectName(QStringLiteral("ckbEquipeTodas"));
    auto* le = new QHBoxLayout;
    le->addWidget(cboEquipe, 1);
    le->addWidget(ckbEquipeTodas);
    f->addRow(lblEquipe, le);
    root->addLayout(f);
    ckbFoto = new QCheckBox(QStringLiteral("Sem foto"), this);
    ckbFoto->setObjectName(QStringLiteral("ckbFoto"));
    root->addWidget(ckbFoto);
    root->addWidget(new QLabel(QStringLiteral("Mensagem para os Aniversariantes:"), this));
    memoMensagem = new QPlainTextEdit(QString::fromUtf8(kMensagem), this);
    memoMensagem->setObjectName(QStringLiteral("memoMensagem"));
    memoMensagem->setMaximumHeight(70);
    root->addWidget(memoMensagem);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnPdf = ui::botao(this, QStringLiteral("Salvar PDF"), QStringLiteral("btnPdf"));
    // Stays disabled until btnGerarClick has put a report into doc_.
    btnPdf->setEnabled(false);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnPdf, btnFechar}));

    for (QRadioButton* b : {rgAniversario[0], rgAniversario[1]})
        ui::aoClicar(b, 0, [this] {
            // Changing the kind of date puts both type groups back on their first option, so a
            // choice made earlier in the group now hidden does not come back later.
            tipoNascimento[0]->setChecked(true);
            tipoAdmissao[0]->setChecked(true);
            AplicaVisibilidade();
        });
    // A change of choice fires toggled twice, once for the button that goes off and once for the
    // one that goes on. AplicaVisibilidade only reads the current state, so running it twice does
    // no harm.
    for (QRadioButton* b : {tipoNascimento[0], tipoNascimento[1], tipoNascimento[2], tipoAdmissao[0], tipoAdmissao[1]})
        connect(b, &QRadioButton::toggled, this, [this] { AplicaVisibilidade(); });
    // Only disables the list; the team picked in it is kept and counts again once the box is
    // unticked.
    connect(ckbEquipeTodas, &QCheckBox::toggled, cboEquipe, [this](bool t) { cboEquipe->setEnabled(!t); });
    ui::aoClicar(btnGerar, 0, [this] { btnGerarClick(); });
    // The report's own output, as printing it: no level takes it away.
    ui::aoClicar(btnPdf, 0, [this] {
        const QString f = ui::messages().saveFileName(QStringLiteral("Salvar PDF"), QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"),
                                                      QStringLiteral("Aniversariantes.pdf"));
        if (!f.isEmpty()) salvaPdf(f);
    });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([&] {
        data::SqlQuery q(sessao_.conexao, people::consultas::equipesDaEmpresa());
        q.bind(QStringLiteral("E"), sessao_.EmpresaID);
        q.open();
        // A blank first entry with id 0 means that no team is picked.
        cboEquipe->addItem(QString(), 0);
        for (; !q.eof(); q.next()) cboEquipe->addItem(q.value(1).toString(), q.value(0));
        // Comes after the team loop because hojeServidor closes the connection the query reads
        // from. The month number can be used directly as the index, since index 0 is the prompt.
        cmbAniversario->setCurrentIndex(hojeServidor(sessao_).month());
    });
    AplicaVisibilidade();
    resize(460, 420);
}

// Derives the visible controls from the radio buttons alone, so it can run at any time and in any
// order. The team row belongs to each type except the two by person, and the photo box to birth
// reports of employees, not of dependents.
void TfrmRelatorioAniversariantes::AplicaVisibilidade() {
    const bool nasc = rgAniversario[0]->isChecked();
    rdgTipoRelatorio->setVisible(nasc);
    rdgTipoRelatorioAdmissao->setVisible(!nasc);
    const bool equipe = nasc ? !tipoNascimento[0]->isChecked() : tipoAdmissao[1]->isChecked();
    lblEquipe->setVisible(equipe);
    cboEquipe->setVisible(equipe);
    ckbEquipeTodas->setVisible(equipe);
    ckbFoto->setVisible(nasc && !tipoNascimento[2]->isChecked());
}

void TfrmRelatorioAniversariantes::btnGerarClick() {
    const int mes = cmbAniversario->currentIndex();
    // Catches the prompt at index 0 as well as -1, which the list gives when nothing is selected.
    if (mes < 1) {
        ui::showInfo(QStringLiteral("Selecione o mês do aniversariante."), QStringLiteral("Atenção"));
        return;
    }
    const bool nasc = rgAniversario[0]->isChecked();
    TipoAniversario tipo = TipoAniversario::Colaborador;
    if (nasc)
        tipo = tipoNascimento[1]->isChecked() ? TipoAniversario::PorEquipe
               : tipoNascimento[2]->isChecked() ? TipoAniversario::Dependentes
                                                : TipoAniversario::Colaborador;
    else
        tipo = tipoAdmissao[1]->isChecked() ? TipoAniversario::AdmissaoEquipe : TipoAniversario::AdmissaoColaborador;
    // One team when picked and "Todas" is not ticked; -1: all teams, no team picked.
    const int picked = cboEquipe->currentData().toInt();
    // With team 7 picked, the result is 7, or 0 once "Todas" is ticked. With the blank entry and
    // no tick it is -1.
    const int equipe = ckbEquipeTodas->isChecked() ? 0 : (picked > 0 ? picked : -1);
    // The box reads "Sem foto", so a tick means no photos. Its visibility is tested too, because
    // the hiring and dependents reports hide it and must not ask for photos even though it is
    // unticked.
    const bool comFoto = !ckbFoto->isChecked() && ckbFoto->isVisible();
    ui::executa([&] {
        QDate hoje;
        std::vector<people::LinhaAniversario> linhas;
        {
            // The inner block ends the wait cursor before a notice or the preview opens. hoje and
            // linhas are declared outside it because they are needed afterwards.
            ui::WaitCursor espera;
            hoje = hojeServidor(sessao_);
            linhas = people::aniversariantes(*sessao_.conexao, sessao_.EmpresaID, tipo, mes, equipe, hoje, comFoto);
            sessao_.conexao->close();
        }
        // Returns before doc_ is touched, so an earlier report remains there for the PDF button.
        if (linhas.empty()) {
            if (tipo == TipoAniversario::Colaborador)
                ui::showInfo(QStringLiteral("Não há aniversariantes no mês selecionado."), QStringLiteral("Atenção"));
            else
                ui::showInfo(QStringLiteral("Nenhum aniversariante para o mês selecionado."));
            return;
        }
        // The year is the server's current one whatever month is picked, so choosing month 3
        // during 2024 gives the name of March followed by " / 2024".
        const QString mesAno = NomeMes(mes) + QStringLiteral(" / ") + QString::number(hoje.year());
        const QString titulo = tipo == TipoAniversario::Dependentes ? QStringLiteral("Dependentes Aniversariantes de ") + mesAno
                               : nasc ? QStringLiteral("Aniversariantes de ") + mesAno
                                      : QStringLiteral("Aniversariantes de casa no mês de ") + mesAno;
        QImage logo;
        try {
            CarregaLogotipoEmpresa(logo, sessao_);
        } catch (const data::Abort&) {
            // An Abort while loading the logo does not stop this report; it goes on with an empty
            // image.
            logo = QImage();
        }
        // Kept in the member and not in a local, because salvaPdf writes this same document after
        // the preview has been closed.
        doc_ = people::relatorioAniversariantes(tipo, linhas, titulo, memoMensagem->toPlainText(), comFoto, logo);
        btnPdf->setEnabled(true);
        report::showPreview(doc_, this, titulo, QStringLiteral("Aniversariantes"));
    });
}

// Writes the last generated document to caminho. Returns false when the user declines to replace
// an existing file or when the writing fails; only the second case shows an error.
bool TfrmRelatorioAniversariantes::salvaPdf(const QString& caminho) {
    if (QFileInfo::exists(caminho) &&
        !ui::messages().ask(QStringLiteral("Atenção"),
                            QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(QFileInfo(caminho).fileName()),
                            ui::Icon::Question, false))
        return false;
    QString erro;
    // The report's own title, or the window's caption.
    if (!report::writePdf(doc_, caminho, &erro, doc_.title().isEmpty() ? windowTitle() : QString())) {
        ui::showError(erro);
        return false;
    }
    return true;
}

// ---- per team -----------------------------------------------------------------------------

TfrmRelAniversarioEquipe::TfrmRelAniversarioEquipe(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    // No button changes between the two modes until the handler further down is connected, and
    // radios has already checked "all teams" by then. The grid is therefore hidden and the height
    // set by hand to match that starting state.
    setObjectName(QStringLiteral("frmRelAniversarioEquipe"));
    setWindowTitle(QStringLiteral("Relatório de Aniversário por Equipe"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(radios(this, QStringLiteral("Opções de Impressão:"), "rgE",
                           {QStringLiteral("Todas as Equipes"), QStringLiteral("Uma Equipe Específica")}, rgE));
    auto* f = new QFormLayout;
    cbM = new QComboBox(this);
    cbM->setObjectName(QStringLiteral("cbM"));
    // There is no prompt entry in this list, so the index is the month number less one: January is
    // 0. The default set below and btnGerarClick both adjust for it.
    for (int m = 1; m <= 12; ++m) cbM->addItem(NomeMes(m));
    f->addRow(QStringLiteral("Selecione um mês:"), cbM);
    root->addLayout(f);
    dbgE = new QTableWidget(0, 2, this);
    dbgE->setObjectName(QStringLiteral("dbgE"));
    dbgE->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Membros")});
    dbgE->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbgE->verticalHeader()->hide();
    dbgE->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgE->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgE->hide();
    root->addWidget(dbgE, 1);
    auto* gb = ui::grupo(this, QStringLiteral("Mensagem para os aniversariantes:"), QStringLiteral("gbMensagem"));
    auto* gl = new QVBoxLayout(gb);
    // The text starts with two empty lines, which reach the report as two empty entries when
    // btnGerarClick splits it.
    mmM = new QPlainTextEdit(QStringLiteral("\n\n") + QString::fromUtf8(kMensagem), gb);
    mmM->setObjectName(QStringLiteral("mmM"));
    gl->addWidget(mmM);
    root->addWidget(gb);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    // Fires for both directions of the second button, so this one connection shows the grid and
    // enlarges the window, and also undoes both.
    connect(rgE[1], &QRadioButton::toggled, this, [this](bool uma) {
        dbgE->setVisible(uma);
        resize(width(), uma ? 502 : 277);
    });
    ui::aoClicar(btnGerar, 0, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([&] {
        equipes_ = people::equipesAniversario(*sessao_.conexao, sessao_.EmpresaID);
        cbM->setCurrentIndex(hojeServidor(sessao_).month() - 1);
    });
    // Filled outside the database call; if loading the teams failed, equipes_ is empty and the
    // grid simply has no rows. Grid row r must stay equal to index r of equipes_, since
    // btnGerarClick uses the selected row as that index, so the grid cannot be made sortable
    // without storing the id in it.
    dbgE->setRowCount(int(equipes_.size()));
    for (int r = 0; r < int(equipes_.size()); ++r) {
        dbgE->setItem(r, 0, new QTableWidgetItem(equipes_[size_t(r)].Nome));
        dbgE->setItem(r, 1, new QTableWidgetItem(QString::number(equipes_[size_t(r)].Qtd)));
        if (r % 2 == 1)
            for (int c = 0; c < 2; ++c) dbgE->item(r, c)->setBackground(QColor(233, 233, 233));
    }
    // Selecting the first row means that switching to a single team already has one chosen.
    if (!equipes_.empty()) dbgE->selectRow(0);
    resize(480, 277);
}

void TfrmRelAniversarioEquipe::btnGerarClick() {
    const int mes = cbM->currentIndex() + 1;
    const bool uma = rgE[1]->isChecked();
    const int linha = dbgE->currentRow();
    // 0 stands for all teams. currentRow is -1 while the grid has no current row, and the test
    // keeps that from being used as an index.
    const int equipe = uma && linha >= 0 ? equipes_[size_t(linha)].EquipeID : 0;
    ui::executa([&] {
        std::vector<people::MembroAniversario> membros;
        QDate hoje;
        {
            ui::WaitCursor espera;
            hoje = hojeServidor(sessao_);
            membros = people::membrosAniversario(*sessao_.conexao, sessao_.EmpresaID, mes);
            sessao_.conexao->close();
        }
        // This test covers the whole company; the one after it covers the chosen team. membros is
        // not cut down to that team here: the full list goes to the report together with the team
        // id.
        if (membros.empty()) {
            ui::showInfo(QStringLiteral("Nenhum Aniversariante para o mês selecionado."));
            return;
        }
        // One team: its rows of the month only, with the same notice when there are none.
        if (uma && std::none_of(membros.begin(), membros.end(), [&](const auto& m) { return m.EquipeID == equipe; })) {
            ui::showInfo(QStringLiteral("Nenhum Aniversariante para o mês selecionado."));
            return;
        }
        QImage logo;
        CarregaLogotipoEmpresa(logo, sessao_);   // without a logo: the notice, no report
        // The message is passed as separate lines, with empty ones kept, so blank lines typed by
        // the user count.
        doc_ = people::relatorioAniversarioEquipe(equipes_, membros, equipe, mes, mmM->toPlainText().split(QLatin1Char('\n')),
                                                  logo, hoje);
        report::showPreview(doc_, this, QStringLiteral("Aniversariantes"));
    });
}

} // namespace talvane
