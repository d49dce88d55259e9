/*
 * Builds the monthly time-sheet window in code and turns what is typed and ticked there into a
 * printable document. The constructor creates the controls, connects them, then loads branches and
 * employees through dm_. A tick lives in the kMarca field of the employee dataset, not in the
 * grid, so it survives a change of branch filter. Gerar collects the ticked rows of all branches,
 * converts the weekday controls to texts, reads the company's name from the database, keeps the
 * layout in doc_ and opens the preview. Weekday arrays run from Monday at index 0 to Sunday at
 * index 6.
 */
#include "leave/ponto/ufrmRelatorioFolhaPontoMensal.h"
#include "leave/ponto/udmPonto.h"
#include "leave/conjuntos.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/utils/utils_date.h"
#include "leave/ponto/consultasPonto.h"
#include "leave/listamarcavel.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "core/ui/mudanca.h"
#include "core/ui/textolimitado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {
// Captions, decoded as UTF-8 because of the accents. The index is the weekday slot used by the
// control arrays and by SemanaHorarios, so the order must stay Monday first: Gerar takes Saturday
// from slot 5.
const char* const kDias[7] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
// The same days without accents, used as suffixes of object names such as "edtInicioTerca". They
// are decoded as Latin-1, so they must stay plain ASCII.
const char* const kObjeto[7] = {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
using leave::kMarca;
} // namespace

TfrmRelatorioFolhaPontoMensal::TfrmRelatorioFolhaPontoMensal(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFolhaPontoMensal"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Relatório de Folha de Ponto Mensal"));
    resize(1040, 700);

    // The two datasets below are borrowed from dm_, so it has to exist before the grid's data
    // source is connected.
    dm_ = new TdmRelatorioFolhaPontoMensal(sessao, this);
    cdsFilial = dm_->cdsFilial;
    cdsColaboradores = dm_->cdsColaboradores;
    dtsColaboradores = new DataSource(cdsColaboradores, this);

    // Branch, month and year.
    cmbFilial = new QComboBox(this);
    cmbFilial->setObjectName(QStringLiteral("cmbFilial"));
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    // Item 0 is January: the index is the month minus one, and Gerar adds the one back.
    for (int m = 1; m <= 12; ++m) cmbMes->addItem(NomeMes(m));
    cmbMes->setCurrentIndex(QDate::currentDate().month() - 1);
    spnAno = new QSpinBox(this);
    spnAno->setObjectName(QStringLiteral("spnAno"));
    // The range has to come before the value: a QSpinBox starts with 0 to 99 and would clamp the
    // current year to 99.
    spnAno->setRange(1900, 2999);
    spnAno->setValue(QDate::currentDate().year());
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cmbFilial, 2);
    topo->addWidget(new QLabel(QStringLiteral("Mês:"), this));
    topo->addWidget(cmbMes, 1);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    topo->addWidget(spnAno);

    // Working hours per weekday.
    auto [gbHorario, gh] = ui::grupoGrade(this, QStringLiteral("Horário de Trabalho"), QStringLiteral("gbHorario"));
    gh->addWidget(new QLabel(QStringLiteral("Início"), gbHorario), 0, 1);
    gh->addWidget(new QLabel(QStringLiteral("Fim"), gbHorario), 0, 2);
    gh->addWidget(new QLabel(QStringLiteral("Intervalo (h)"), gbHorario), 0, 3);
    // One row per weekday. Grid row 0 holds the headings, so day i goes to row i + 1.
    for (int i = 0; i < 7; ++i) {
        const QString sufixo = QString::fromLatin1(kObjeto[i]);
        chkDia[size_t(i)] = new QCheckBox(QString::fromUtf8(kDias[i]), gbHorario);
        chkDia[size_t(i)]->setObjectName(QStringLiteral("chk") + sufixo);
        edtInicio[size_t(i)] = new QLineEdit(gbHorario);
        edtInicio[size_t(i)]->setObjectName(QStringLiteral("edtInicio") + sufixo);
        edtFim[size_t(i)] = new QLineEdit(gbHorario);
        edtFim[size_t(i)]->setObjectName(QStringLiteral("edtFim") + sufixo);
        for (QLineEdit* e : {edtInicio[size_t(i)], edtFim[size_t(i)]}) {
            // In a Qt mask, 9 demands a digit and 0 merely permits one, so "8:00" and "08:00"
            // style entries are guided by position. The colon is part of text(): an untouched
            // field gives ":" and not an empty string, and semana() passes that on.
            e->setInputMask(QStringLiteral("90:00;_"));
            e->setMaximumWidth(70);
            e->setEnabled(false);
        }
        spnIntervalo[size_t(i)] = new QSpinBox(gbHorario);
        spnIntervalo[size_t(i)]->setObjectName(QStringLiteral("spnIntervalo") + sufixo);
        spnIntervalo[size_t(i)]->setRange(0, 23);
        // The day starts unticked, so its fields start disabled; from then on the toggled handler
        // keeps both in step.
        spnIntervalo[size_t(i)]->setEnabled(false);
        gh->addWidget(chkDia[size_t(i)], i + 1, 0);
        gh->addWidget(edtInicio[size_t(i)], i + 1, 1);
        gh->addWidget(edtFim[size_t(i)], i + 1, 2);
        gh->addWidget(spnIntervalo[size_t(i)], i + 1, 3);
        // The index i is captured by value because the handler runs long after the loop has ended.
        // Unticking a day disables its fields but keeps what was typed, so ticking it again brings
        // the hours back.
        connect(chkDia[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {  // view only
            edtInicio[size_t(i)]->setEnabled(on);
            edtFim[size_t(i)]->setEnabled(on);
            spnIntervalo[size_t(i)]->setEnabled(on);
            if (on) edtInicio[size_t(i)]->setFocus();
        });
    }

    auto* gbDescanso = ui::grupo(this, QStringLiteral("Descanso"), QStringLiteral("gbDescanso"));
    auto* hd = new QHBoxLayout(gbDescanso);
    for (int i = 0; i < 7; ++i) {
        // Same slot order as the working hours, Monday first; Gerar copies these boxes by index
        // into SemanaMarcas.
        chkDescanso[size_t(i)] = new QCheckBox(QString::fromUtf8(kSiglasDias[i]), gbDescanso);
        chkDescanso[size_t(i)]->setObjectName(QStringLiteral("chkDescanso") + QString::fromLatin1(kObjeto[i]));
        hd->addWidget(chkDescanso[size_t(i)]);
    }

    auto* gbEmpregador = ui::grupo(this, QStringLiteral("Dados Empregador"), QStringLiteral("gbEmpregador"));
    auto* fe = new QFormLayout(gbEmpregador);
    edtRazaoSocial = new QLineEdit(gbEmpregador);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    ui::limitaTexto(edtRazaoSocial, 100);
    edtCNPJ = new QLineEdit(gbEmpregador);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    // The punctuation of the mask stays in text(), so Gerar strips everything but digits before
    // using the number.
    edtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edtEndereco = new QLineEdit(gbEmpregador);
    edtEndereco->setObjectName(QStringLiteral("edtEndereco"));
    ui::limitaTexto(edtEndereco, 200);
    fe->addRow(QStringLiteral("Razão Social"), edtRazaoSocial);
    fe->addRow(QStringLiteral("CNPJ"), edtCNPJ);
    fe->addRow(QStringLiteral("Endereço"), edtEndereco);

    auto* gbColaboradores = ui::grupo(this, QStringLiteral("Colaboradores Admitidos"), QStringLiteral("gbColaboradores"));
    auto* vc = new QVBoxLayout(gbColaboradores);
    dbgColaboradores = new ui::DBGrid(gbColaboradores);
    dbgColaboradores->setObjectName(QStringLiteral("dbgColaboradores"));
    // Cells are not typed into: a tick changes by double click or through the two buttons, which
    // all write to the dataset. The Delete key is off so that a row cannot be dropped from the
    // list by accident.
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setDeleteKeyEnabled(false);
    dbgColaboradores->setSortOnTitleClick(false);
    dbgColaboradores->setDataSource(dtsColaboradores);
    dbgColaboradores->setColumns({{kMarca, QStringLiteral("Selecionado"), 80}, {QStringLiteral("Nome"), QStringLiteral("Nome"), 320}});
    btnSelecionarTodos = ui::botao(gbColaboradores, QStringLiteral("Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(gbColaboradores, QStringLiteral("Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    vc->addWidget(dbgColaboradores, 1);
    vc->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}));

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(topo);
    esquerda->addWidget(gbHorario);
    esquerda->addWidget(gbDescanso);
    esquerda->addWidget(gbEmpregador);
    esquerda->addStretch(1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addWidget(gbColaboradores, 1);

    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(corpo, 1);
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // The handlers are connected before the data is loaded, which is why the branch list is filled
    // under a signal blocker further down.
    ui::aoMudarIndice(cmbFilial, [this] { FiltraFilial(); });
    ui::aoDuploCliqueRegistro(dbgColaboradores, access::Tag::Nenhuma, [this] { MarcaAtual(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { MarcaTodos(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { MarcaTodos(false); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([this] {
        dm_->carregaFiliais();
        {
            // Adding the first item to an empty combo box selects it and signals the change.
            // Blocking that keeps FiltraFilial from running before the employees are loaded. The
            // scope ends the block as soon as the list is filled.
            const QSignalBlocker bloqueio(cmbFilial);
            // Each item carries its EmpresaID as user data, which FiltraFilial reads back; the
            // caption is for display only.
            for (cdsFilial->first(); !cdsFilial->eof(); cdsFilial->next())
                cmbFilial->addItem(cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString(),
                                   cdsFilial->fieldByName(QStringLiteral("EmpresaID")).value());
        }
        dm_->carregaColaboradores();
        cmbFilial->setCurrentIndex(0);
    });
}

// Narrows the employee list to the branch selected in the combo box. The filter is dropped first,
// so an id of zero or less, or no selection at all, leaves every employee visible. Ticks are not
// touched.
void TfrmRelatorioFolhaPontoMensal::FiltraFilial() {
    cdsColaboradores->setFiltered(false);
    const int filial = cmbFilial->currentData().toInt();
    if (filial > 0) {
        // The id is captured by value because the dataset keeps calling the predicate after this
        // method has returned.
        cdsColaboradores->setFilterPredicate(
            [filial](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger() == filial; });
        cdsColaboradores->setFiltered(true);
        // The row that was current may belong to another branch, so the cursor moves to the first
        // visible one.
        cdsColaboradores->first();
    }
}

// Inverts the tick of the current row, in answer to a double click. With an empty list there is no
// row to edit, hence the early return.
void TfrmRelatorioFolhaPontoMensal::MarcaAtual() {
    if (cdsColaboradores->isEmpty()) return;
    ui::executa([this] {
        cdsColaboradores->edit();
        Field& f = cdsColaboradores->fieldByName(kMarca);
        f.setValue(!f.asBoolean());
        cdsColaboradores->post();
    });
}

// Sets or clears the tick on the rows that pass the current filter, so with a branch selected the
// ticks of other branches stay as they are. The filter looks at the branch and not at the tick, so
// posting a row does not remove it from the walk.
void TfrmRelatorioFolhaPontoMensal::MarcaTodos(bool marca) {
    if (cdsColaboradores->isEmpty()) return;
    // The walk moves the cursor; the bookmark puts the user back on the same row. Controls are
    // disabled meanwhile so the grid does not follow each step.
    const quint64 atual = cdsColaboradores->bookmark();
    cdsColaboradores->disableControls();
    for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next()) {
        cdsColaboradores->edit();
        cdsColaboradores->fieldByName(kMarca).setValue(marca);
        cdsColaboradores->post();
    }
    cdsColaboradores->gotoBookmark(atual);
    cdsColaboradores->enableControls();
}

// Snapshot of the weekday controls in slot order. Unticked days are included with their flag false
// and whatever hours their fields still hold, so a reader must check the flag first.
SemanaHorarios TfrmRelatorioFolhaPontoMensal::semana() const {
    SemanaHorarios s;
    for (int i = 0; i < 7; ++i)
        s[size_t(i)] = {chkDia[size_t(i)]->isChecked(), edtInicio[size_t(i)]->text(), edtFim[size_t(i)]->text(),
                        spnIntervalo[size_t(i)]->value()};
    return s;
}

// Works in two stages: the first walks the dataset and restores the view, the second builds the
// document. The result is false without a selection, otherwise whatever ui::executa returns.
bool TfrmRelatorioFolhaPontoMensal::Gerar() {
    // The selected employees, whatever branch is shown; the list comes back as it was.
    std::vector<FolhaColaborador> escolhidos;
    // Zero stands for "no row to return to", the case of a branch without employees.
    const quint64 atual = cdsColaboradores->isEmpty() ? 0 : cdsColaboradores->bookmark();
    const bool filtrado = cdsColaboradores->filtered();
    cdsColaboradores->disableControls();
    // Ticks made under another branch count too, so the filter must be off during the walk. The
    // sheets' employees are handed over in dataset order.
    cdsColaboradores->setFiltered(false);
    for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next()) {
        if (!cdsColaboradores->fieldByName(kMarca).asBoolean()) continue;
        escolhidos.push_back({cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger(),
                              cdsColaboradores->fieldByName(QStringLiteral("Nome")).asString(),
                              cdsColaboradores->fieldByName(QStringLiteral("CTPS")).asString(),
                              cdsColaboradores->fieldByName(QStringLiteral("DataAdmissao")).asDate(),
                              cdsColaboradores->fieldByName(QStringLiteral("Titulo")).asString()});
    }
    // The order matters: FiltraFilial switches the branch filter back on and jumps to the first
    // row, so the earlier unfiltered state and the bookmark can only be restored after it.
    FiltraFilial();
    if (!filtrado) cdsColaboradores->setFiltered(false);
    if (atual) cdsColaboradores->gotoBookmark(atual);
    cdsColaboradores->enableControls();
    // Tested after the controls are enabled again, so this early return cannot leave the grid
    // frozen.
    if (escolhidos.empty()) {
        ui::showInfo(QStringLiteral("Selecione ao menos um Colaborador."), QStringLiteral("Atenção"));
        return false;
    }
    const SemanaHorarios s = semana();
    DadosFolhaPonto dados;
    dados.razaoSocial = edtRazaoSocial->text();
    // Keeps the digits only. An empty field still returns the mask's dots, slash and hyphen, and
    // becomes an empty string here.
    dados.cnpj = edtCNPJ->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    dados.endereco = edtEndereco->text();
    dados.horarioTrabalho = textoHorarioTrabalho(s);
    // Slot 5 is Saturday, counting from Monday at 0; it gets its own text besides the one for the
    // whole week.
    dados.sabado = textoSabado(s[5]);
    SemanaMarcas descanso{};
    for (int i = 0; i < 7; ++i) descanso[size_t(i)] = chkDescanso[size_t(i)]->isChecked();
    dados.descanso = textoDescanso(descanso);
    // Index 0 is January, so March, at index 2, gives 3.
    dados.mes = cmbMes->currentIndex() + 1;
    dados.ano = spnAno->value();
    dados.anoTexto = spnAno->text();
    return ui::executa(
        [&] {
            // Not the same member as razaoSocial above: names differ in case alone. That one holds
            // the text typed in the window, this one the name read from the database for the
            // session's company.
            dados.RazaoSocial =
                leave::escalar(sessao_, consultas::razaoSocialEmpresa(), {{QStringLiteral("E"), sessao_.EmpresaID}}).toString();
            // Kept in a member so that documento() can return it after this call. It is assigned
            // after the query, so a query that throws leaves the previous report in place.
            doc_ = relatorioFolhaPontoMensal(dados, escolhidos);
            report::showPreview(doc_, this, QStringLiteral("Folha de Ponto Mensal"));
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
