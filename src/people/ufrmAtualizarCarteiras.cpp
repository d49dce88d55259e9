/*
 * A dialog for recording new update dates for the work cards of many employees at once. carrega
 * fills an in-memory list with the active employees and their latest update, the user types a date
 * and a reason on the rows wanted, and Filtra narrows what the grid shows. Confirmar then gathers
 * the dated rows, hidden ones included if the user agrees, and inserts them as new records in one
 * transaction. The list itself is never written back, so earlier updates remain as history.
 */
#include "ufrmAtualizarCarteiras.h"

#include "CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"

#include <QComboBox>
#include <QSet>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;
using talvane::ui::showInfo;

TfrmAtualizarCarteiras::TfrmAtualizarCarteiras(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmAtualizarCarteiras"));
    setWindowTitle(QStringLiteral("Atualizando Carteiras"));
    resize(760, 560);

    cdsColaboradores = new ClientDataSet(this, QStringLiteral("cdsColaboradores"));
    cdsColaboradores->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaboradores->addField(QStringLiteral("Nome"), FieldType::String, 250);
    // 1 when the employee has an earlier update and 0 when not. It is not a grid column; Filtra
    // uses it for the "Atualizados" and "Nunca atualizados" choices.
    cdsColaboradores->addField(QStringLiteral("Atualizado"), FieldType::Integer);
    // Text and not a date, so that " - " can stand for an employee without any update.
    cdsColaboradores->addField(QStringLiteral("UltimaAtualizacao"), FieldType::String, 12);
    cdsColaboradores->addField(QStringLiteral("DataAtualizacao"), FieldType::Date);
    cdsColaboradores->addField(QStringLiteral("Motivo"), FieldType::Memo);
    cdsColaboradores->createDataSet();
    dtsColaboradores = new DataSource(cdsColaboradores, this);

    auto* root = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Buscar por:"), this));
    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    filtro->addWidget(edtBusca, 1);
    btnLimparFiltro = new QPushButton(QStringLiteral("Limpar Filtro"), this);
    btnLimparFiltro->setObjectName(QStringLiteral("btnLimparFiltro"));
    filtro->addWidget(btnLimparFiltro);
    filtro->addWidget(new QLabel(QStringLiteral("Listar Colaboradores:"), this));
    cbListar = new QComboBox(this);
    cbListar->setObjectName(QStringLiteral("cbListar"));
    // Filtra tests these entries by position, 1 for updated and 2 for never updated, so their
    // order must not change alone.
    cbListar->addItems({QStringLiteral("Todos"), QStringLiteral("Atualizados"), QStringLiteral("Nunca atualizados")});
    filtro->addWidget(cbListar);
    root->addLayout(filtro);
    auto* obs = new QLabel(QStringLiteral("Obs: As datas de atualização que permanecerem em branco não serão atualizadas."), this);
    obs->setObjectName(QStringLiteral("lblObs"));
    root->addWidget(obs);

    grdColaboradores = new ui::DBGrid(this);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setDataSource(dtsColaboradores);
    grdColaboradores->setRowSelect(false);
    grdColaboradores->dataModel()->setEditable(true);
    // The rows are the employees themselves, so the grid must not let one be deleted by a
    // keystroke.
    grdColaboradores->setDeleteKeyEnabled(false);
    grdColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 300},
                                  {QStringLiteral("UltimaAtualizacao"), QStringLiteral("Data da Ultima Atualização"), 170},
                                  {QStringLiteral("DataAtualizacao"), QStringLiteral("Data da Atualização"), 150}});
    root->addWidget(grdColaboradores, 1);
    root->addWidget(new QLabel(QStringLiteral("Motivo:"), this));
    auto* motivo = new QPlainTextEdit(this);
    motivo->setObjectName(QStringLiteral("dbmmMotivo"));
    motivo->setMaximumHeight(70);
    // The memo follows the grid's current row, so each employee has a separate reason.
    ui::bindMemo(motivo, dtsColaboradores, QStringLiteral("Motivo"));
    root->addWidget(motivo);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnFechar);
    root->addLayout(botoes);

    connect(edtBusca, &QLineEdit::textChanged, this, [this] { Filtra(); });
    connect(cbListar, &QComboBox::currentIndexChanged, this, [this](int) { Filtra(); });
    // Clears only the text, and the textChanged signal then runs Filtra. The choice in cbListar
    // stays in force.
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] { edtBusca->clear(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful save; on a failure or a cancelled step it
        // stays open with the typed dates still in the list.
        if (Confirmar()) accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });

    try {
        carrega();
    } catch (const std::exception& e) {
        // A failed load is reported and the dialog still opens, so the constructor does not throw
        // for it.
        showError(errorText(e));
    }
}

// The dataset is a child of this dialog and is destroyed by the QObject base after this body has
// run. Its handlers are removed now so that none can call into a dialog already partly destroyed.
TfrmAtualizarCarteiras::~TfrmAtualizarCarteiras() { cdsColaboradores->clearEventHandlers(); }

void TfrmAtualizarCarteiras::carrega() {
    ui::WaitCursor espera;
    // The subquery returns the latest update within this company, or NULL for an employee who
    // never had one. The category condition is inserted as SQL text, while the company id is bound
    // as a parameter.
    SqlQuery q(sessao_.conexao,
               QStringLiteral("SELECT c.ColaboradorID, c.Nome, "
                              "(SELECT MAX(cca.DataAtualizacao) FROM ColaboradorCarteiraAtualizacao cca "
                              " WHERE cca.ColaboradorID = c.ColaboradorID AND cca.EmpresaID = :EmpresaID) AS Ultima "
                              "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND %1 ORDER BY c.Nome")
                   .arg(people::condicaoCategoriaSQL(people::CategoriaPessoa::Ativo)));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    cdsColaboradores->disableControls();
    for (; !q.eof(); q.next()) {
        // A NULL becomes an invalid date, which sets Atualizado to 0 and shows " - ".
        const QDateTime ultima = coerceToFieldType(q.value(2), FieldType::DateTime).toDateTime();
        cdsColaboradores->append();
        cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).setValue(q.value(0));
        cdsColaboradores->fieldByName(QStringLiteral("Nome")).setValue(q.value(1));
        cdsColaboradores->fieldByName(QStringLiteral("Atualizado")).setValue(ultima.isValid() ? 1 : 0);
        cdsColaboradores->fieldByName(QStringLiteral("UltimaAtualizacao"))
            .setValue(ultima.isValid() ? ultima.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
        cdsColaboradores->post();
    }
    // Makes the loaded rows the starting state, so that filling the list does not count as changes
    // by the user. The read-only flags follow after the loop because the loop itself writes those
    // four fields.
    cdsColaboradores->mergeChangeLog();
    // Only the date and the reason are typed.
    for (const char* campo : {"ColaboradorID", "Nome", "Atualizado", "UltimaAtualizacao"})
        cdsColaboradores->fieldByName(QLatin1String(campo)).readOnly = true;
    cdsColaboradores->first();
    cdsColaboradores->enableControls();
    sessao_.conexao->close();
}

void TfrmAtualizarCarteiras::Filtra() {
    // Puts the date or reason being typed into its row before the filter can hide that row.
    if (cdsColaboradores->isEditing()) cdsColaboradores->post();
    const QString texto = edtBusca->text().trimmed();
    const int listar = cbListar->currentIndex();
    const int iNome = cdsColaboradores->fieldByName(QStringLiteral("Nome")).index();
    const int iAtualizado = cdsColaboradores->fieldByName(QStringLiteral("Atualizado")).index();
    // Filtering is switched off while the rule is replaced and comes back on only when there is
    // something to filter by.
    cdsColaboradores->setFiltered(false);
    if (texto.isEmpty() && listar <= 0) {
        cdsColaboradores->setFilterPredicate(nullptr);
        return;
    }
    // The rule outlives this call, so it copies the text, the choice and the field positions. Both
    // conditions must hold: with choice 2 and the text "sil", a never updated "Silva" or "Brasil"
    // stays and an updated one goes. Upper and lower case are treated alike.
    cdsColaboradores->setFilterPredicate([=](ClientDataSet& ds) {
        if (listar == 1 && ds.field(iAtualizado)->asInteger() != 1) return false;
        if (listar == 2 && ds.field(iAtualizado)->asInteger() != 0) return false;
        return texto.isEmpty() || ds.field(iNome)->asString().contains(texto, Qt::CaseInsensitive);
    });
    cdsColaboradores->setFiltered(true);
}

// Returns true only when the records have been committed, and the caller closes the dialog on that
// result. The date still being typed is posted first, otherwise it would be missing from the rows
// gathered below.
bool TfrmAtualizarCarteiras::Confirmar() {
    try {
        if (cdsColaboradores->isEditing()) cdsColaboradores->post();
    } catch (const Abort&) {
        // An Abort is a deliberate stop, so it ends the confirmation without an error message.
        return false;
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
    // Dates typed on rows the filter hides are not dropped without a word.
    struct Linha {
        int id;
        QDate data;
        QVariant motivo;
        bool visivel;
    };
    std::vector<Linha> linhas;
    {
        // Two passes are needed: the first, under the filter, notes which employees are shown, and
        // the second, without it, finds all dated rows. Comparing the two tells which typed dates
        // the user cannot see.
        QSet<int> visiveis;
        for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next())
            visiveis.insert(cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger());
        const bool filtrado = cdsColaboradores->filtered();
        cdsColaboradores->setFiltered(false);
        for (cdsColaboradores->first(); !cdsColaboradores->eof(); cdsColaboradores->next()) {
            const QDate d = cdsColaboradores->fieldByName(QStringLiteral("DataAtualizacao")).asDate();
            // The date decides whether a row is saved; a reason typed without a date is left out,
            // in line with the note at the top of the dialog.
            if (!d.isValid()) continue;
            const int id = cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
            linhas.push_back({id, d, cdsColaboradores->fieldByName(QStringLiteral("Motivo")).value(), visiveis.contains(id)});
        }
        // Restores the filter, so the grid shows the same selection if the save fails and the
        // dialog stays open.
        cdsColaboradores->setFiltered(filtrado);
    }
    const auto ocultas = std::count_if(linhas.begin(), linhas.end(), [](const Linha& l) { return !l.visivel; });
    // Matters only when hidden dates exist. Answering no leaves those out and still saves the
    // visible ones; it does not cancel the confirmation.
    bool incluirOcultas = true;
    if (ocultas > 0)
        incluirOcultas = ui::confirm(QStringLiteral("Há %1 data(s) de atualização digitada(s) em colaboradores que o "
                                                    "filtro atual não mostra.\r\n\r\nDeseja salvar também essas datas?")
                                         .arg(ocultas));

    ClientDataSet novas(nullptr, QStringLiteral("cdsCarteiraAtualizacao"));
    novas.setConnection(sessao_.conexao);
    novas.setCommandText(QStringLiteral("SELECT * FROM ColaboradorCarteiraAtualizacao WHERE ColaboradorID = :ColaboradorID"));
    // The id -1 is there to open the table for its fields without loading anyone's history, since
    // this dataset is used only to insert.
    novas.setParam(QStringLiteral("ColaboradorID"), -1);
    // Each record the database rejects goes to the dialog for the user to decide on, with this
    // window as its parent.
    novas.onReconcileError = [this](ClientDataSet& ds, const UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(ds, e, this);
    };
    try {
        ui::WaitCursor espera;
        novas.open();
        for (const Linha& l : linhas) {
            if (!l.visivel && !incluirOcultas) continue;
            novas.append();
            novas.fieldByName(QStringLiteral("ColaboradorID")).setValue(l.id);
            novas.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
            // The list holds a plain date, and the record gets it with the time set to midnight.
            novas.fieldByName(QStringLiteral("DataAtualizacao")).setValue(QDateTime(l.data, QTime(0, 0)));
            novas.fieldByName(QStringLiteral("Motivo")).setValue(l.motivo);
            novas.post();
        }
        // All or nothing: a confirmation that failed can be repeated without doubling rows.
        Transaction t(*sessao_.conexao);
        novas.applyUpdates(-1);
        // Changes still pending mean that some records were not written. Returning here skips the
        // commit, so the records that did go through are not kept either.
        if (novas.changeCount() > 0) return false;
        t.commit();
        // Comes after the commit, because the transaction runs on this same connection.
        sessao_.conexao->close();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
    showInfo(QStringLiteral("Dados salvos com sucesso."));
    return true;
}

} // namespace talvane
