#include "ufrmAddTreinamentoPlano.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "profiles/ocupacao/ocupacao.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmAddTreinamentoPlano::TfrmAddTreinamentoPlano(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID)
    : ui::TfrmBase(sessao, owner), plano_(TituloPlanoCarreiraID) {
    setObjectName(QStringLiteral("frmAddTreinamentoPlano"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Adicionar Treinamento"));
    resize(620, 460);

    cdsTreinamento = new ClientDataSet(this, QStringLiteral("cdsTreinamento"));
    cdsTreinamento->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsTreinamento->addField(QStringLiteral("TreinamentoID"), FieldType::Integer);
    cdsTreinamento->addField(QStringLiteral("Codigo"), FieldType::String, 40);
    cdsTreinamento->addField(QStringLiteral("Titulo"), FieldType::String, 300);
    cdsTreinamento->createDataSet();
    dtsTreinamento = new DataSource(cdsTreinamento, this);

    auto* lblSelecione = ui::rotulo(this, QStringLiteral("Selecione os treinamentos:"), QStringLiteral("lblSelecione"));
    dbgTreinamento = new ui::DBGrid(this);
    dbgTreinamento->setObjectName(QStringLiteral("dbgTreinamento"));
    dbgTreinamento->setDataSource(dtsTreinamento);
    dbgTreinamento->setReadOnly(true);
    dbgTreinamento->setDeleteKeyEnabled(false);
    dbgTreinamento->setSortOnTitleClick(false);
    dbgTreinamento->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                                {QStringLiteral("Codigo"), QStringLiteral("Código"), 110},
                                {QStringLiteral("Titulo"), QStringLiteral("Título")}});
    dbgTreinamento->horizontalHeader()->setStretchLastSection(true);
    lblTotal = ui::rotulo(this, QString(), QStringLiteral("lblTotal"));
    btnGerenciar = ui::botao(this, QStringLiteral("Gerenciar Treinamentos"), QStringLiteral("btnGerenciar"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnGerenciar, btnConfirmar, btnCancelar}) b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblSelecione);
    root->addWidget(dbgTreinamento, 1);
    root->addWidget(lblTotal);
    root->addLayout(ui::linhaBotoes({btnGerenciar}, {btnConfirmar, btnCancelar}));

    ui::aoClicarItem(dbgTreinamento, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        if (i.isValid()) alterna();
    });
    ui::aoClicar(btnGerenciar, access::Tag::Nenhuma, [this] { gerenciar(); });
    ui::aoClicar(btnConfirmar, access::Tag::Inclui, [this] { confirmar(); });
    ui::fechaAoClicar(btnCancelar, this);

    ui::executa([this] { carrega(); });
}

TfrmAddTreinamentoPlano::~TfrmAddTreinamentoPlano() { cdsTreinamento->clearEventHandlers(); }

// Trainings without validity (0 or none) the level does not have yet, by title.
void TfrmAddTreinamentoPlano::carrega() {
    const auto treinamentos = profiles::treinamentosSemValidade(sessao_, sessao_.EmpresaID, plano_);
    QSet<int> listados;
    cdsTreinamento->disableControls();
    cdsTreinamento->close();
    cdsTreinamento->createDataSet();
    for (const profiles::TreinamentoNivel& t : treinamentos) {
        const int id = t.id;
        listados.insert(id);
        cdsTreinamento->append();
        cdsTreinamento->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcados_.contains(id));
        cdsTreinamento->fieldByName(QStringLiteral("TreinamentoID")).setValue(id);
        cdsTreinamento->fieldByName(QStringLiteral("Codigo")).setValue(t.codigo);
        cdsTreinamento->fieldByName(QStringLiteral("Titulo")).setValue(t.titulo);
        cdsTreinamento->post();
    }
    cdsTreinamento->first();
    cdsTreinamento->enableControls();
    marcados_ &= listados;
    lblTotal->setText(QStringLiteral("Total de treinamentos: %1").arg(cdsTreinamento->recordCount()));
}

void TfrmAddTreinamentoPlano::alterna() {
    if (cdsTreinamento->isEmpty()) return;
    const int id = cdsTreinamento->fieldByName(QStringLiteral("TreinamentoID")).asInteger();
    const bool marcar = !marcados_.contains(id);
    if (marcar) marcados_.insert(id);
    else marcados_.remove(id);
    cdsTreinamento->edit();
    cdsTreinamento->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcar);
    cdsTreinamento->post();
}

QList<int> TfrmAddTreinamentoPlano::marcados() const {
    QList<int> l(marcados_.begin(), marcados_.end());
    std::sort(l.begin(), l.end());
    return l;
}

// The training register is the window of its own command, opened through the
// registry with that command's rights.
void TfrmAddTreinamentoPlano::gerenciar() {
    QPointer<QWidget> p = ui::criaJanelaComando(QStringLiteral("actTreinamento"), this, sessao_);
    if (!p) return;
    if (auto* dlg = qobject_cast<QDialog*>(p.data())) ui::execModal(dlg);
    delete p.data();
    carrega();
}

bool TfrmAddTreinamentoPlano::confirmar() {
    const QList<int> lista = marcados();
    if (lista.isEmpty()) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Selecione ao menos um treinamento."), ui::Icon::Information);
        return false;
    }
    const bool ok = ui::executa([&] { profiles::adicionaTreinamentosNivel(sessao_, plano_, lista); },
                                ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Treinamento(s) adicionado(s) com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
