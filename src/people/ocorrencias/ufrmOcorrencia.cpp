/*
 * Lists the occurrences the signed-in user answers for in a read-only grid, keeps those whose
 * reminder date lies between two pickers, and opens the employee record behind the current row.
 * The constructor builds the widgets, sets the dates and calls Reabre, which runs the query and
 * hands over to FiltraPorDataAviso. The dates are not query parameters but a filter over rows
 * already loaded, so changing one does not run the query again. Every path ends in
 * AtualizaAcaoEditar, which ties the edit action to there being a row to edit. Closing the
 * employee record starts the cycle again through Reabre.
 */
#include "people/ocorrencias/ufrmOcorrencia.h"

#include "core/ui/abrejanela.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/colaborador/ufrmColaboradores.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmOcorrencia::TfrmOcorrencia(Sessao& sessao, QWidget* AOwner, int FiltroDias) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmOcorrencia"));
    setWindowTitle(QStringLiteral("Ocorrências de Minha Responsabilidade"));
    resize(1100, 620);

    cdsOcorrencia = people::criaOcorrenciasDoUsuario(this, sessao);
    dtsOcorrencia = new DataSource(cdsOcorrencia, this);

    auto* layout = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtro por Data:"), this));
    filtro->addWidget(new QLabel(QStringLiteral("Data Início:"), this));
    dtpInicio = new ui::SeletorData(this);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpInicio->setCalendarPopup(true);
    dtpInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpInicio);
    filtro->addWidget(new QLabel(QStringLiteral("Data Término"), this));
    dtpTermino = new ui::SeletorData(this);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    dtpTermino->setCalendarPopup(true);
    dtpTermino->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpTermino);
    filtro->addStretch(1);
    layout->addLayout(filtro);
    layout->addWidget(ui::rotulo(this, QStringLiteral("Lista de Ocorrências")));
    grdOcorrencia = new ui::DBGrid(this);
    grdOcorrencia->setObjectName(QStringLiteral("grdOcorrencia"));
    grdOcorrencia->setReadOnly(true);
    grdOcorrencia->setDataSource(dtsOcorrencia);
    grdOcorrencia->setColumns({{QStringLiteral("Validado"), QStringLiteral("Validado?"), 70},
                               {QStringLiteral("AviseMe"), QStringLiteral("Me Avise por E-mail"), 120},
                               {QStringLiteral("Nome"), QStringLiteral("Nome"), 200},
                               {QStringLiteral("Tipo"), QStringLiteral("Categoria Tipo Ocorrência"), 160},
                               {QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"), 260},
                               {QStringLiteral("DataCadastro"), QStringLiteral("Data Cadastro"), 130},
                               {QStringLiteral("DataOcorrencia"), QStringLiteral("Data Ocorrência"), 110},
                               {QStringLiteral("DataFim"), QStringLiteral("Data Término"), 100}});
    layout->addWidget(grdOcorrencia, 1);

    // The group is bound to the same data source as the grid, so it follows the current row. Its
    // three fields are disabled or read-only: this window displays the reminder settings and
    // leaves changes to the employee record.
    auto [gb, f] = ui::grupoFormulario(this, QStringLiteral("Configuração de Aviso por Email da Ocorrência Selecionada:"),
                                       QStringLiteral("gbAviso"), dtsOcorrencia);
    f.check(QStringLiteral("Desejo receber um e-mail de lembrete da ocorrência selecionada"), QStringLiteral("chkAviseMe"),
            QStringLiteral("AviseMe"))
        ->setEnabled(false);
    f.data(QStringLiteral("Data do Aviso por E-mail"), QStringLiteral("edtDataAviso"), QStringLiteral("DataAviso"))
        ->setReadOnly(true);
    f.texto(QStringLiteral("E-mail de envio (separe os e-mails por vírgula, caso haja mais de um e-mail)"),
            QStringLiteral("edtEmailAviso"), QStringLiteral("EmailAviso"))
        ->setReadOnly(true);
    layout->addWidget(gb);

    actEditar = ui::makeAction(this, QStringLiteral("actEditar"), QStringLiteral("Editar Ocorrência Selecionada"), QString(),
                               access::Tag::Nenhuma);
    btnEditar = ui::botao(this, actEditar, QStringLiteral("btnEditar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    layout->addLayout(ui::linhaBotoes({btnEditar}, {btnFechar}));
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { close(); });
    ui::aoAcionar(actEditar, [this] { EditarOcorrencia(); });

    // Coupled pickers: neither end passes the other.
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        // While ajustando_ is set, a date is being changed by code, and the handler must neither
        // adjust the other end nor filter.
        if (ajustando_) return;
        {
            // The inner block ends the guard before the filter runs. With an end of 10/05, picking
            // a start of 20/05 moves the end to 20/05 and leaves a one-day range.
            QScopedValueRollback<bool> g(ajustando_, true);
            if (d > dtpTermino->date()) dtpTermino->setDate(d);
        }
        FiltraPorDataAviso();
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (ajustando_) return;
        {
            // The mirror case: with a start of 10/05, picking an end of 05/05 pulls the start back
            // to 05/05.
            QScopedValueRollback<bool> g(ajustando_, true);
            if (d < dtpInicio->date()) dtpInicio->setDate(d);
        }
        FiltraPorDataAviso();
    });

    // The dates have to be set before Reabre is called, because its last step filters by them.
    ui::executa([&] {
        const QDate hoje = talvane::dataHoraServidor(sessao).date();
        // The guard keeps these setDate calls out of the two handlers above; the filter is applied
        // once, by Reabre.
        QScopedValueRollback<bool> g(ajustando_, true);
        // Both ends count: on 10/05 a FiltroDias of 7 gives 10/05 to 17/05, which is eight dates,
        // while 1 gives 10/05 alone.
        if (FiltroDias == 1 || FiltroDias == 7 || FiltroDias == 30) {
            dtpInicio->setDate(hoje);
            dtpTermino->setDate(FiltroDias == 1 ? hoje : hoje.addDays(FiltroDias));
        } else {
            // Any other value, 0 for example, also starts on today alone, and the user widens the
            // range by hand.
            dtpInicio->setDate(hoje);
            dtpTermino->setDate(hoje);
        }
    });
    ui::executa([this] { Reabre(); });
}

// The connections are cut in the destructor's body, while the child objects still exist; Qt
// deletes those only later, in the base class, when this class's members can no longer be used.
TfrmOcorrencia::~TfrmOcorrencia() {
    cdsOcorrencia->disconnect(this);
    // A record opened from here goes with this window: its end no longer
    // reads the list of a window being destroyed.
    for (TfrmColaboradores* r : findChildren<TfrmColaboradores*>()) r->disconnect(this);
}

// Closes first so that the parameters are set on a closed dataset and open reads fresh rows. The
// date filter is then installed again, which also moves the cursor to the first row, so the
// previous position is not kept.
void TfrmOcorrencia::Reabre() {
    cdsOcorrencia->close();
    cdsOcorrencia->setParam(QStringLiteral("UsuarioID"), sessao_.UsuarioID);
    cdsOcorrencia->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsOcorrencia->open();
    FiltraPorDataAviso();
}

void TfrmOcorrencia::FiltraPorDataAviso() {
    if (!cdsOcorrencia->active()) {
        AtualizaAcaoEditar();
        return;
    }
    const QDate de = dtpInicio->date();
    const QDate ate = dtpTermino->date();
    // The dates are captured by value because the predicate stays with the dataset after this
    // method returns. It does not follow the pickers, so each date change has to install a new
    // one.
    cdsOcorrencia->setFilterPredicate([de, ate](ClientDataSet& ds) {
        const Field& f = ds.fieldByName(QStringLiteral("DataAviso"));
        // An occurrence without a reminder date stays out of the list, whatever the range.
        if (f.isNull()) return false;
        const QDate d = f.asDate();
        return d >= de && d <= ate;
    });
    cdsOcorrencia->setFiltered(true);
    // The row that was current may just have been filtered out, so the cursor goes to the first
    // one.
    cdsOcorrencia->first();
    AtualizaAcaoEditar();
}

// Has to run after the filter or the open it reports on, since it looks at the dataset as it
// stands. With no row the action is hidden as well as disabled.
void TfrmOcorrencia::AtualizaAcaoEditar() {
    const bool linhas = cdsOcorrencia->active() && !cdsOcorrencia->isEmpty();
    actEditar->setVisible(linhas);
    actEditar->setEnabled(linhas);
}

void TfrmOcorrencia::EditarOcorrencia() {
    if (!cdsOcorrencia->active() || cdsOcorrencia->isEmpty()) return;
    if (!ui::podeAbrirComando(QStringLiteral("actColaborador"), sessao_)) return;
    // The id is read now and passed on by value, so the record does not depend on where the list's
    // cursor stands later.
    const int id = cdsOcorrencia->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    ui::executa([this, id] {
        // The record opens itself 500 ms later, modally; handed over, it frees
        // itself when closed, and the list is read again once it is gone.
        auto registro = ui::janelaLivre(new TfrmColaboradores(sessao_, this));
        connect(registro, &QObject::destroyed, this, [this] { ui::executa([this] { Reabre(); }); });
        registro->mostraOcorrenciasDe(id);
    });
}

} // namespace talvane
