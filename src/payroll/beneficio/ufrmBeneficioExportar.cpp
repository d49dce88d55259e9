/*
 * Lets an administrator copy standard benefit types into a chosen company. The constructor reads
 * the companies and the types once through its own TdmCadastroBeneficio and fills the combo box
 * and the checkable list from them. Both widgets carry the database ids as item data, and Exportar
 * reads its input back from the widgets alone. The writing itself is left to exportaTipos of the
 * data module.
 */
#include "payroll/beneficio/ufrmBeneficioExportar.h"
#include "payroll/pecas.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

namespace {

using payroll::kAtencao;

} // namespace

TfrmBeneficioExportar::TfrmBeneficioExportar(Sessao& sessao, QWidget* AOwner, const QString& Edicao) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmBeneficioExportar"));
    setWindowTitle(QStringLiteral("Exportar Tipo de Benefício"));
    // Checked before the data module exists, so a refused edition reads no company or type. The
    // throw means the caller never gets a window object.
    if (Edicao != QLatin1String("A")) {
        ui::messages().show(kAtencao,
                            QStringLiteral("Os tipos de benefício padrão são exportados somente na edição do administrador."),
                            ui::Icon::Information);
        throw data::Abort();
    }
    dmCadastroBeneficio = new TdmCadastroBeneficio(sessao, true, this);
    empresas = dmCadastroBeneficio->empresas();
    tipos = dmCadastroBeneficio->tiposPadrao();

    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    for (const auto& e : empresas) cbEmpresa->addItem(e.RazaoSocial, e.EmpresaID);
    if (cbEmpresa->count() > 0) cbEmpresa->setCurrentIndex(0);
    lstTipos = new QListWidget(this);
    lstTipos->setObjectName(QStringLiteral("lstTipos"));
    for (const auto& t : tipos) {
        auto* item = new QListWidgetItem(t.Titulo, lstTipos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The id travels with the row, so equal titles stay distinct. With rows of ids 4, 7 and 9
        // and the first and last ticked, Exportar collects 4 and 9.
        item->setData(Qt::UserRole, t.BeneficioTipoID);
    }
    btnSelecionarTodos = ui::botao(this, QStringLiteral("&Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("Remover Seleção de Todos"), QStringLiteral("btnRemoverSelecao"));
    btnExportar = ui::botao(this, QStringLiteral("&Exportar"), QStringLiteral("btnExportar"));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then trigger one of
    // them, the export included.
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverSelecao, btnExportar}) b->setAutoDefault(false);

    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Empresa:"), cbEmpresa);
    raiz->addLayout(f);
    raiz->addWidget(ui::rotulo(this, QStringLiteral("Tipos de Benefício:"), QStringLiteral("lblTipos")));
    raiz->addWidget(lstTipos, 1);
    raiz->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {btnExportar}));

    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { SelecionarTodos(); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { RemoverSelecao(); });
    // Writes the chosen types into the other company.
    ui::aoClicar(btnExportar, access::Tag::ExcluiImportaExporta, [this] { Exportar(); });
    resize(520, 420);
}

void TfrmBeneficioExportar::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // avisado_ limits the warning to one per window, since a dialog can receive several show
    // events.
    if (avisado_ || !tipos.empty()) return;
    avisado_ = true;
    ui::messages().show(kAtencao, QStringLiteral("Impossível exportar, poís não há nenhum tipo de benefício cadastrado."),
                        ui::Icon::Information);
    // Queued so that the dialog closes from the event loop, after the show event has finished, and
    // not in the middle of being shown.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmBeneficioExportar::marcaTodos(bool marcado) {
    for (int i = 0; i < lstTipos->count(); ++i) lstTipos->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TfrmBeneficioExportar::SelecionarTodos() { marcaTodos(true); }
void TfrmBeneficioExportar::RemoverSelecao() { marcaTodos(false); }

bool TfrmBeneficioExportar::Exportar() {
    QList<int> marcados;
    for (int i = 0; i < lstTipos->count(); ++i)
        if (lstTipos->item(i)->checkState() == Qt::Checked) marcados << lstTipos->item(i)->data(Qt::UserRole).toInt();
    if (marcados.isEmpty()) {
        ui::messages().show(kAtencao, QStringLiteral("Impossível exportar, poís não há nenhum tipo de benefício selecionado."),
                            ui::Icon::Information);
        return false;
    }
    // The index is -1 when the combo box has no company; the export then ends without a message.
    if (cbEmpresa->currentIndex() < 0) return false;
    const int empresa = cbEmpresa->currentData().toInt();
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja exportas os tipos de benefícios selecionados para a empresa ") +
                     cbEmpresa->currentText() + QLatin1Char('?')))
        return false;
    // A false result keeps the window open with its ticks, so the user can try again.
    if (!ui::executa([&] { dmCadastroBeneficio->exportaTipos(empresa, marcados); }, ui::Ampulheta::Sim)) return false;
    // Answering yes leaves the ticks in place, ready for another company; no closes the dialog as
    // accepted. The result is true either way, because the export is already done.
    if (!ui::confirm(QStringLiteral("Exportação realizada com sucesso.\n\nDeseja exportar para outra empresa?"))) accept();
    return true;
}

} // namespace talvane
