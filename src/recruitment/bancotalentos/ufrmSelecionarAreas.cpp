#include "ufrmSelecionarAreas.h"

#include "recruitment/webdb.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "recruitment/consultasWeb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <stdexcept>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;


namespace {
}

TfrmSelecionarAreas::TfrmSelecionarAreas(Sessao& sessao, QWidget* owner, const QList<int>& escolhidas)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QString::fromUtf8("frmSelecionarAreas"));
    setWindowTitle(QString::fromUtf8("Seleção das Areas de Atividade"));
    resize(760, 460);

    cdsAreas = new ClientDataSet(this, QString::fromUtf8("cdsAreas"));
    cdsAreas->setConnection(sessao_.web);
    cdsAreas->setCommandText(recruitment::consultas::areasWeb());
    cdsAreas->setReadOnly(true);
    dsAreas = new data::DataSource(cdsAreas, this);

    // The professions, read once and shown per area, each with its tick.
    cdsProfissao = new ClientDataSet(this, QString::fromUtf8("cdsProfissao"));
    cdsProfissao->addField(QString::fromUtf8("idProfissao"), FieldType::Integer);
    cdsProfissao->addField(QString::fromUtf8("Profissao"), FieldType::String, 75);
    cdsProfissao->addField(QString::fromUtf8("idArea"), FieldType::Integer);
    cdsProfissao->addField(QString::fromUtf8("icalcSelecionado"), FieldType::Boolean);
    cdsProfissao->createDataSet();
    dsProfissao = new data::DataSource(cdsProfissao, this);

    auto* raiz = new QVBoxLayout(this);
    auto* grades = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(ui::rotulo(this, QString::fromUtf8("Areas de Atividade:"), QString::fromUtf8("lblAreas")));
    dbgAreas = new ui::DBGrid(this);
    dbgAreas->setObjectName(QString::fromUtf8("dbgAreas"));
    dbgAreas->setDataSource(dsAreas);
    dbgAreas->setReadOnly(true);
    dbgAreas->setDeleteKeyEnabled(false);
    dbgAreas->setColumns({ui::GridColumn{QString::fromUtf8("Area"), QString::fromUtf8("Area"), 330}});
    esquerda->addWidget(dbgAreas, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(ui::rotulo(this, QString::fromUtf8("Profissões:"), QString::fromUtf8("lblProfissoes")));
    dbgProfissao = new ui::DBGrid(this);
    dbgProfissao->setObjectName(QString::fromUtf8("dbgProfissao"));
    dbgProfissao->setDataSource(dsProfissao);
    dbgProfissao->setReadOnly(true);
    dbgProfissao->setDeleteKeyEnabled(false);
    dbgProfissao->setSortOnTitleClick(false);
    dbgProfissao->setColumns({ui::GridColumn{QString::fromUtf8("icalcSelecionado"), QString::fromUtf8("OK"), 40},
                              ui::GridColumn{QString::fromUtf8("Profissao"), QString::fromUtf8("Profissão"), 320}});
    direita->addWidget(dbgProfissao, 1);
    grades->addLayout(esquerda, 1);
    grades->addLayout(direita, 1);
    raiz->addLayout(grades, 1);
    btnConfirmar = ui::botao(this, QString::fromUtf8("&Confirmar"), QString::fromUtf8("btnConfirmar"));
    btnCancelar = ui::botao(this, QString::fromUtf8("&Cancelar"), QString::fromUtf8("btnCancelar"));
    raiz->addLayout(ui::linhaBotoes({btnConfirmar, btnCancelar}));

    // Professions first (ticking those already chosen), then the areas.
    ui::executa(
        [&] {
            if (!sessao_.web) throw std::runtime_error("O banco de dados de currículos da web não está configurado.");
            recruitment::BancoWeb banco(*sessao_.web);
            const QSet<int> marcadas(escolhidas.begin(), escolhidas.end());
            cdsProfissao->disableControls();
            for (const QVariantMap& p :
                 banco.consulta(recruitment::consultas::profissoesWeb())) {
                cdsProfissao->append();
                const int id = p.value(QString::fromUtf8("idprofissao")).toInt();
                cdsProfissao->fieldByName(QString::fromUtf8("idProfissao")).setValue(id);
                cdsProfissao->fieldByName(QString::fromUtf8("Profissao")).setValue(p.value(QString::fromUtf8("profissao")));
                cdsProfissao->fieldByName(QString::fromUtf8("idArea")).setValue(p.value(QString::fromUtf8("idarea")));
                cdsProfissao->fieldByName(QString::fromUtf8("icalcSelecionado")).setValue(marcadas.contains(id));
                cdsProfissao->post();
            }
            cdsProfissao->enableControls();
            banco.executa([this](data::SqlConnection&) { cdsAreas->open(); });
        },
        ui::Ampulheta::Sim);
    if (cdsProfissao->controlsDisabled()) cdsProfissao->enableControls();
    filtraProfissoes();

    connect(dsAreas, &data::DataSource::scrolled, this, [this] { filtraProfissoes(); });
    connect(dsAreas, &data::DataSource::dataReset, this, [this] { filtraProfissoes(); });
    ui::aoClicarItem(dbgProfissao, 0, [this](const QModelIndex&) { alternaProfissao(); });
    ui::aoClicar(btnConfirmar, 0, [this] {
        const QList<ProfissaoEscolhida> lista = selecionadas();
        if (aoConfirmar) aoConfirmar(lista);
        accept();
    });
    ui::fechaAoClicar(btnCancelar, this);
}

TfrmSelecionarAreas::~TfrmSelecionarAreas() {
}

void TfrmSelecionarAreas::filtraProfissoes() {
    const QVariant area = cdsAreas->active() && !cdsAreas->isEmpty() ? cdsAreas->fieldValue(QString::fromUtf8("idArea")) : QVariant();
    const int id = area.isNull() ? -1 : area.toInt();
    cdsProfissao->setFilterPredicate(
        [id](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("idArea")).asInteger() == id; });
    cdsProfissao->setFiltered(true);
    cdsProfissao->first();
}

void TfrmSelecionarAreas::alternaProfissao() {
    if (!cdsProfissao->active() || cdsProfissao->isEmpty()) return;
    ui::executa([this] {
        cdsProfissao->edit();
        data::Field& f = cdsProfissao->fieldByName(QString::fromUtf8("icalcSelecionado"));
        f.setValue(!f.asBoolean());
        cdsProfissao->post();
    });
}

QList<ProfissaoEscolhida> TfrmSelecionarAreas::selecionadas() {
    QList<ProfissaoEscolhida> out;
    if (!cdsProfissao->active()) return out;
    const QVariant atual = cdsProfissao->isEmpty() ? QVariant() : cdsProfissao->fieldValue(QString::fromUtf8("idProfissao"));
    cdsProfissao->disableControls();
    cdsProfissao->setFiltered(false);
    for (cdsProfissao->first(); !cdsProfissao->eof(); cdsProfissao->next())
        if (cdsProfissao->fieldByName(QString::fromUtf8("icalcSelecionado")).asBoolean())
            out.append({cdsProfissao->fieldByName(QString::fromUtf8("idProfissao")).asInteger(),
                        cdsProfissao->fieldByName(QString::fromUtf8("Profissao")).asString()});
    cdsProfissao->setFiltered(true);
    if (!atual.isNull()) cdsProfissao->locate(QString::fromUtf8("idProfissao"), atual);
    cdsProfissao->enableControls();
    return out;
}

} // namespace talvane
