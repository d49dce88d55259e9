/*
 * Builds the dialog in which a booklet-update date and a reason are typed person by person and
 * then saved together. The window holds only widgets: the rows, their filtering and the saving
 * belong to the data module, whose dataset feeds both the grid and the reason memo through one
 * DataSource. The constructor wires the controls first and loads the rows last. A change of the
 * search text or of the combo goes through Filtra to the module. Confirmar collects the typed
 * dates, asks about those the filter hides, then saves, and the dialog is accepted when it returns
 * true.
 */
#include "people/colaborador/ufrmAtualizarCarteiras.h"

#include "people/CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/mudanca.h"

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

TfrmAtualizarCarteiras::TfrmAtualizarCarteiras(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent), dmAtualizarCarteiras(new TdmAtualizarCarteiras(sessao, this)) {
    setObjectName(QStringLiteral("frmAtualizarCarteiras"));
    setWindowTitle(QStringLiteral("Atualizando Carteiras"));
    resize(760, 560);

    // Borrowed pointer: the module, a child of this window, hands out the dataset, and the grid
    // and the memo below follow the same current row of it.
    cdsColaboradores = dmAtualizarCarteiras->cdsColaboradores;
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
    cbListar->addItems({QStringLiteral("Todos"), QStringLiteral("Atualizados"), QStringLiteral("Nunca atualizados")});
    filtro->addWidget(cbListar);
    root->addLayout(filtro);
    auto* obs = new QLabel(QStringLiteral("Obs: As datas de atualização que permanecerem em branco não serão atualizadas."), this);
    obs->setObjectName(QStringLiteral("lblObs"));
    root->addWidget(obs);

    grdColaboradores = new ui::DBGrid(this);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setDataSource(dtsColaboradores);
    // Dates are typed straight into cells, so the grid selects cells instead of whole rows and its
    // model is made editable. The rows are employees, hence the Delete key is switched off.
    grdColaboradores->setRowSelect(false);
    grdColaboradores->dataModel()->setEditable(true);
    grdColaboradores->setDeleteKeyEnabled(false);
    grdColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 300},
                                  {QStringLiteral("UltimaAtualizacao"), QStringLiteral("Data da Ultima Atualização"), 170},
                                  {QStringLiteral("DataAtualizacao"), QStringLiteral("Data da Atualização"), 150}});
    root->addWidget(grdColaboradores, 1);
    root->addWidget(new QLabel(QStringLiteral("Motivo:"), this));
    auto* motivo = new QPlainTextEdit(this);
    motivo->setObjectName(QStringLiteral("dbmmMotivo"));
    motivo->setMaximumHeight(70);
    // Sharing the grid's DataSource makes the memo show and edit the reason of the row the grid
    // stands on.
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

    // Connected after the combo was filled, so adding its items does not start a filter before the
    // rows are loaded.
    connect(edtBusca, &QLineEdit::textChanged, this, [this] { Filtra(); });
    ui::aoMudarIndice(cbListar, [this](int) { Filtra(); });
    // Clearing the text is enough: textChanged then runs Filtra. The choice in the combo stays as
    // it is.
    ui::aoClicar(btnLimparFiltro, access::Tag::Nenhuma, [this] { edtBusca->clear(); });
    // Writing the dates typed updates the people's records: an operation on them.
    ui::aoClicar(btnConfirmar, access::Tag::Outra, [this] {
        if (Confirmar()) accept();
    });
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([this] { carrega(); });
}

TfrmAtualizarCarteiras::~TfrmAtualizarCarteiras() = default;

void TfrmAtualizarCarteiras::carrega() {
    ui::WaitCursor espera;
    dmAtualizarCarteiras->carrega();
}

void TfrmAtualizarCarteiras::Filtra() { dmAtualizarCarteiras->filtra(edtBusca->text().trimmed(), cbListar->currentIndex()); }

bool TfrmAtualizarCarteiras::Confirmar() {
    std::vector<TdmAtualizarCarteiras::Linha> linhas;
    // When the typed dates cannot be read, false keeps the dialog open before anything is asked or
    // saved.
    if (!ui::executa([&] { linhas = dmAtualizarCarteiras->datasDigitadas(); })) return false;
    // Dates typed on rows the filter hides are not dropped without a word.
    const auto ocultas = std::count_if(linhas.begin(), linhas.end(), [](const auto& l) { return !l.visivel; });
    // Stays true when no typed row is hidden, and then no question is asked. With five dates typed
    // and two of them hidden, the question names 2; answering no does not cancel the save, it
    // passes the same five lines with this flag false.
    bool incluirOcultas = true;
    if (ocultas > 0)
        incluirOcultas = ui::confirm(QStringLiteral("Há %1 data(s) de atualização digitada(s) em colaboradores que o "
                                                    "filtro atual não mostra.\r\n\r\nDeseja salvar também essas datas?")
                                         .arg(ocultas));
    // Two separate results: terminou says the call ran to its end, gravado says the dates were
    // stored. The warning with the names belongs to a call that ended without storing.
    bool gravado = false;
    std::vector<int> naoGravados;
    const bool terminou = ui::executa(
        [&] {
        gravado = dmAtualizarCarteiras->grava(linhas, incluirOcultas, ui::UpdateErrorDialog::reconciliador(this),
                                              &naoGravados);
        },
        ui::Ampulheta::Sim);
    if (!terminou) return false;
    if (!gravado) {
        // Nothing was kept: the dialog stays open with every date typed.
        const QStringList nomes = dmAtualizarCarteiras->nomes(naoGravados);
        // The text uses %1 twice. The two-argument arg() fills the markers in one pass, so a
        // percent sign inside a person's name is not taken for a marker.
        const QString quem = nomes.size() == 1 ? QStringLiteral("deste colaborador") : QStringLiteral("destes colaboradores");
        ui::showWarning(QStringLiteral("Nenhuma data foi salva: a atualização %1 não foi gravada.\r\n\r\n%2\r\n\r\n"
                                       "As datas digitadas continuam na lista. Corrija ou apague a data %1 e "
                                       "confirme novamente.")
                            .arg(quem, nomes.join(QStringLiteral("\r\n"))));
        return false;
    }
    showInfo(QStringLiteral("Dados salvos com sucesso."));
    return true;
}

} // namespace talvane
