#include "ufrmCurriculoCadastrado.h"
#include "recruitment/dadosSessao.h"

#include "curriculocadastrado.h"
#include "recruitment/candidatosweb/ufrmCandidatos.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "ufrmCurriculoCadastradoValidar.h"
#include "recruitment/webdb.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/pecas.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <stdexcept>

namespace talvane::recruitment {

using data::ClientDataSet;
using data::FieldType;

namespace {

// The sections of a CV: dataset, web table, its key, calculated column.
struct Secao {
    const char* nome;
    const char* tabela;
    const char* chave;
};
constexpr Secao kSecoes[] = {
    {"OP", "objetivoprofissional", "idObjetivoProfissional"},
    {"TP", "trajetoriaprofissional", "idTrajetoria"},
    {"CP", "conhecimentoprofissional", "idConhecimento"},
    {"TR", "treinamentorealizado", "idTreinamento"},
    {"FA", "formacaoacademica", "idFormacao"},
};

bool marcado(const QVariant& v) { return !v.isNull() && v.toInt() == 1; }

// The favourite column: a gold star for a favourite CV, a grey outline for the others.
class DelegadoFavorito : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        o.text.clear();
        QStyle* estilo = o.widget ? o.widget->style() : nullptr;
        if (estilo) estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const bool favorito = marcado(indice.data(ui::DataSetTableModel::FieldValueRole));
        const QRectF r = o.rect;
        const double raio = std::min(r.width(), r.height()) * 0.38;
        const QPointF c = r.center();
        QPainterPath estrela;
        for (int i = 0; i < 10; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 36.0);
            const double ri = (i % 2) ? raio * 0.45 : raio;
            const QPointF pt(c.x() + std::cos(a) * ri, c.y() + std::sin(a) * ri);
            i ? estrela.lineTo(pt) : estrela.moveTo(pt);
        }
        estrela.closeSubpath();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(favorito ? QColor(190, 140, 0) : QColor(150, 150, 150), 1.2));
        p->setBrush(favorito ? QBrush(QColor(250, 200, 30)) : QBrush(Qt::NoBrush));
        p->drawPath(estrela);
        p->restore();
    }
};

} // namespace

TfrmCurriculoCadastrado::TfrmCurriculoCadastrado(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QString::fromUtf8("frmCurriculoCadastrado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Curriculum Vitae"));
    resize(1200, 720);
    setWindowState(windowState() | Qt::WindowMaximized);

    // ---- data ----
    cdsCV = new ClientDataSet(this, QString::fromUtf8("cdsCV"));
    cdsCV->setConnection(sessao_.web);
    cdsCV->setCommandText(sqlCurriculosCadastrados());
    cdsCV->setReadOnly(true);
    for (const char* c : {"calcUsado", "calcValidado", "calcOP", "calcTP", "calcCP", "calcTR", "calcFA"})
        cdsCV->addCalculatedField(QString::fromUtf8(c), FieldType::Boolean);
    cdsCV->onCalcFields = [this](ClientDataSet& ds) { calcula(ds); };
    dsCV = new data::DataSource(cdsCV, this);
    dsCV->setObjectName(QString::fromUtf8("dsCV"));

    ClientDataSet** secoes[] = {&cdsOP, &cdsTP, &cdsCP, &cdsTR, &cdsFA};
    for (size_t i = 0; i < std::size(kSecoes); ++i) {
        auto* ds = new ClientDataSet(this, QString::fromUtf8("cds") + QString::fromUtf8(kSecoes[i].nome));
        ds->setConnection(sessao_.web);
        ds->setCommandText(sqlSecaoCurriculo(QString::fromUtf8(kSecoes[i].tabela), QString::fromUtf8(kSecoes[i].chave)));
        ds->setReadOnly(true);
        *secoes[i] = ds;
    }
    cdsCol = recruitment::conjuntoCentral(sessao_, this, QString::fromUtf8("cdsCol"), consultas::pessoasComUsuarioWeb());
    cdsCol->setReadOnly(true);
    cdsCPF = recruitment::conjuntoCentral(sessao_, this, QString::fromUtf8("cdsCPF"), consultas::cpfsDaEmpresa());
    cdsCPF->setReadOnly(true);
    for (ClientDataSet* ds : {cdsCV, cdsOP, cdsTP, cdsCP, cdsTR, cdsFA, cdsCol, cdsCPF})
        ds->setParam(QString::fromUtf8("EmpresaID"), sessao_.EmpresaID);

    // ---- commands ----
    actImportar = ui::makeAction(this, QString::fromUtf8("actImportar"), QString::fromUtf8("&Importar para Candidatos"),
                                 QString::fromUtf8("Importar o curriculum vitae selecionado para a lista de candidatos"), 4);
    actCurriculum = ui::makeAction(this, QString::fromUtf8("actCurriculum"), QString::fromUtf8("&Visualizar Curriculum Vitae"),
                                   QString::fromUtf8("Visualizar o curriculum vitae selecionado"), 0);
    actValidadoFav = ui::makeAction(this, QString::fromUtf8("actValidadoFav"), QString::fromUtf8("&Configuração de Validação"),
                                    QString::fromUtf8("Validar, marcar como favorito e anotar o curriculum vitae selecionado"), 2);
    actAtualizarCurriculumVitae =
        ui::makeAction(this, QString::fromUtf8("actAtualizarCurriculumVitae"), QString::fromUtf8("&Solicitar Atualização do CV "),
                       QString::fromUtf8("Solicitar por e-mail que o curriculum vitae selecionado seja atualizado"), 5);

    // ---- filters and order ----
    const auto grupoOpcoes = [this](const QString& titulo, const QString& nomeGrupo, const QString& nomeOpcoes,
                                    const QStringList& itens, QButtonGroup** opcoes) {
        QGroupBox* gb = ui::grupo(this, titulo, nomeGrupo);
        auto* l = new QVBoxLayout(gb);
        *opcoes = new QButtonGroup(gb);
        (*opcoes)->setObjectName(nomeOpcoes);
        for (int i = 0; i < itens.size(); ++i) ui::opcao(*opcoes, l, itens[i], nomeOpcoes + QString::number(i), i);
        (*opcoes)->button(0)->setChecked(true);
        l->addStretch(1);
        return gb;
    };
    gbFavorito = grupoOpcoes(QString::fromUtf8("Filtro Favorito:"), QString::fromUtf8("gbFavorito"), QString::fromUtf8("rdgFavorito"),
                             {QString::fromUtf8("Ambos"), QString::fromUtf8("Favoritos"), QString::fromUtf8("Não Favoritos")}, &rdgFavorito);
    gbValidado = grupoOpcoes(QString::fromUtf8("Filtro Validado:"), QString::fromUtf8("gbValidado"), QString::fromUtf8("rdgValidado"),
                             {QString::fromUtf8("Ambos"), QString::fromUtf8("Validados"), QString::fromUtf8("Não Validados")}, &rdgValidado);
    gbCampo = grupoOpcoes(QString::fromUtf8("Ordernar Campo:"), QString::fromUtf8("gbCampo"), QString::fromUtf8("rdgCampo"), {QString::fromUtf8("Data Cadastro"), QString::fromUtf8("Nome")}, &rdgCampo);
    gbTipo = grupoOpcoes(QString::fromUtf8("Tipo de Ordenação:"), QString::fromUtf8("gbTipo"), QString::fromUtf8("rdgTipo"),
                         {QString::fromUtf8("Decrescente (Z -> A)"), QString::fromUtf8("Crescente (A -> Z)")}, &rdgTipo);

    QGroupBox* gbLegenda = ui::grupo(this, QString::fromUtf8("Legenda de Abreviações:"), QString::fromUtf8("gbLegenda"));
    auto* ll = new QVBoxLayout(gbLegenda);
    for (const char* t : {"FA - Formação Acadêmica", "TR - Treinamentos Realizado", "OP - Objetivo Profissional",
                          "TP - Trajetoria Profissional", "CP - Conhecimento Profissional"})
        ll->addWidget(ui::rotulo(gbLegenda, QString::fromUtf8(t)));

    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QString::fromUtf8("edtFiltro"));
    edtFiltro->setPlaceholderText(QString::fromUtf8("Nome do candidato"));
    spdLimpar = new QToolButton(this);
    spdLimpar->setObjectName(QString::fromUtf8("spdLimpar"));
    spdLimpar->setText(QString::fromUtf8("Limpar Filtro"));
    spdLimpar->setToolTip(QString::fromUtf8("Limpar Filtro"));
    spdLimpar->setIcon(QIcon::fromTheme(QString::fromUtf8("edit-clear")));
    spdLimpar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // ---- the grid ----
    dbgCV = new ui::DBGrid(this);
    dbgCV->setObjectName(QString::fromUtf8("dbgCV"));
    dbgCV->setDataSource(dsCV);
    dbgCV->setReadOnly(true);
    dbgCV->setRowSelect(true);
    dbgCV->setSortOnTitleClick(false);   // the order is chosen in "Ordernar Campo:"
    dbgCV->setColumns({
        ui::GridColumn{QString::fromUtf8("favorito"), QString::fromUtf8("Favorito"), 60},
        ui::GridColumn{QString::fromUtf8("calcValidado"), QString::fromUtf8("Validado"), 62},
        ui::GridColumn{QString::fromUtf8("calcOP"), QString::fromUtf8("OP"), 36},
        ui::GridColumn{QString::fromUtf8("calcTP"), QString::fromUtf8("TP"), 36},
        ui::GridColumn{QString::fromUtf8("calcCP"), QString::fromUtf8("CP"), 36},
        ui::GridColumn{QString::fromUtf8("calcTR"), QString::fromUtf8("TR"), 36},
        ui::GridColumn{QString::fromUtf8("calcFA"), QString::fromUtf8("FA"), 36},
        ui::GridColumn{QString::fromUtf8("calcUsado"), QString::fromUtf8("Já Foi Importado?"), 110},
        ui::GridColumn{QString::fromUtf8("qtdEnvioEmail"), QString::fromUtf8("Qtd. E-mail Enviado para Atualizar CV"), 260},
        ui::GridColumn{QString::fromUtf8("ultimoEnvio"), QString::fromUtf8("Dt. Ultimo Envio"), 120},
        ui::GridColumn{QString::fromUtf8("nome"), QString::fromUtf8("Nome"), 140},
        ui::GridColumn{QString::fromUtf8("sobreNome"), QString::fromUtf8("Sobrenome"), 140},
        ui::GridColumn{QString::fromUtf8("email"), QString::fromUtf8("E-mail"), 180},
        ui::GridColumn{QString::fromUtf8("Estado"), QString::fromUtf8("Estado"), 110},
        ui::GridColumn{QString::fromUtf8("Cidade"), QString::fromUtf8("Cidade"), 120},
        ui::GridColumn{QString::fromUtf8("celular"), QString::fromUtf8("Celular"), 100},
        ui::GridColumn{QString::fromUtf8("telefone"), QString::fromUtf8("Telefone"), 100},
        ui::GridColumn{QString::fromUtf8("sexo"), QString::fromUtf8("Sexo"), 80},
        ui::GridColumn{QString::fromUtf8("indicadoPor"), QString::fromUtf8("Indicação"), 110},
        ui::GridColumn{QString::fromUtf8("dataCadastro"), QString::fromUtf8("Data Cadastro"), 130},
    });
    dbgCV->setItemDelegateForColumn(0, new DelegadoFavorito(dbgCV));

    lblObs = ui::rotulo(this, QString::fromUtf8("   Observação do Curriculum Vitae de:"), QString::fromUtf8("lblObs"));
    mmoObs = new QPlainTextEdit(this);
    mmoObs->setObjectName(QString::fromUtf8("mmoObs"));
    mmoObs->setReadOnly(true);
    mmoObs->setMaximumHeight(90);

    spdFechar = ui::botao(this, QString::fromUtf8("&Fechar"), QString::fromUtf8("spdFechar"));

    // ---- layout ----
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    for (QGroupBox* gb : {gbFavorito, gbValidado, gbCampo, gbTipo, gbLegenda}) topo->addWidget(gb);
    topo->addStretch(1);
    raiz->addLayout(topo);
    auto* busca = new QHBoxLayout;
    busca->addWidget(ui::rotulo(this, QString::fromUtf8("Buscar por Nome:"), QString::fromUtf8("lblFiltro")));
    busca->addWidget(edtFiltro, 1);
    busca->addWidget(spdLimpar);
    raiz->addLayout(busca);
    raiz->addWidget(dbgCV, 1);
    raiz->addWidget(lblObs);
    raiz->addWidget(mmoObs);
    raiz->addLayout(ui::linhaBotoes({ui::botao(this, actImportar, QString::fromUtf8("btnImportar")),
                                     ui::botao(this, actCurriculum, QString::fromUtf8("btnCurriculum")),
                                     ui::botao(this, actValidadoFav, QString::fromUtf8("btnValidadoFav")),
                                     ui::botao(this, actAtualizarCurriculumVitae, QString::fromUtf8("btnAtualizarCurriculumVitae"))},
                                    {spdFechar}));

    // ---- events ----
    for (QButtonGroup* g : {rdgFavorito, rdgValidado})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
            if (ligado) aplicaFiltros();
        });
    for (QButtonGroup* g : {rdgCampo, rdgTipo})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
            if (ligado) aplicaOrdem();
        });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { aplicaFiltros(); });
    ui::aoClicar(spdLimpar, 0, [this] {
        edtFiltro->clear();
        edtFiltro->setFocus();
    });
    connect(dsCV, &data::DataSource::scrolled, this, [this] { atualizaAcoes(); });
    connect(dsCV, &data::DataSource::dataReset, this, [this] { atualizaAcoes(); });
    connect(dsCV, &data::DataSource::dataSetChanged, this, [this] { atualizaAcoes(); });
    ui::aoAcionar(actImportar, [this] { actImportarExecute(); });
    ui::aoAcionar(actCurriculum, [this] { actCurriculumExecute(); });
    ui::aoAcionar(actValidadoFav, [this] { actValidadoFavExecute(); });
    ui::aoAcionar(actAtualizarCurriculumVitae, [this] { actAtualizarCurriculumVitaeExecute(); });
    ui::fechaAoClicar(spdFechar, this);

    abreDados();
}

TfrmCurriculoCadastrado::~TfrmCurriculoCadastrado() {
    // The datasets go with the window's children: nothing may answer their last signals.
    disconnect(dsCV, nullptr, this, nullptr);
    cdsCV->clearEventHandlers();
}

// ---- data ----------------------------------------------------------------------------------

void TfrmCurriculoCadastrado::abreWeb(std::initializer_list<ClientDataSet*> lista) {
    if (!sessao_.web) throw std::runtime_error(kSemWeb);
    BancoWeb(*sessao_.web).executa([&lista](data::SqlConnection&) {
        for (ClientDataSet* ds : lista) {
            ds->close();
            ds->open();
        }
    });
}

void TfrmCurriculoCadastrado::abreCentral(ClientDataSet* ds) {
    ds->close();
    ds->open();
}

void TfrmCurriculoCadastrado::abreDados() {
    ui::executa(
        [this] {
            if (sessao_.web) sessao_.web->forceClose();
            abreCentral(cdsCPF);
            abreCentral(cdsCol);
            abreWeb({cdsOP, cdsTP, cdsCP, cdsTR, cdsFA});
            conjuntos();
            abreWeb({cdsCV});
        },
        ui::Ampulheta::Sim);
    aplicaOrdem();
    aplicaFiltros();
}

void TfrmCurriculoCadastrado::conjuntos() {
    const auto ids = [](ClientDataSet* ds) {
        QSet<int> out;
        if (!ds->active()) return out;
        const int f = ds->fieldByName(QString::fromUtf8("idUsuario")).index();
        for (int i = 0; i < ds->recordCount(); ++i) out.insert(ds->valueAt(i, f).toInt());
        return out;
    };
    importados_ = ids(cdsCol);
    op_ = ids(cdsOP);
    tp_ = ids(cdsTP);
    cp_ = ids(cdsCP);
    tr_ = ids(cdsTR);
    fa_ = ids(cdsFA);
}

void TfrmCurriculoCadastrado::calcula(ClientDataSet& ds) {
    const int id = ds.fieldByName(QString::fromUtf8("idUsuario")).asInteger();
    ds.fieldByName(QString::fromUtf8("calcUsado")).setValue(importados_.contains(id));
    ds.fieldByName(QString::fromUtf8("calcValidado")).setValue(marcado(ds.fieldValue(QString::fromUtf8("validado"))));
    ds.fieldByName(QString::fromUtf8("calcOP")).setValue(op_.contains(id));
    ds.fieldByName(QString::fromUtf8("calcTP")).setValue(tp_.contains(id));
    ds.fieldByName(QString::fromUtf8("calcCP")).setValue(cp_.contains(id));
    ds.fieldByName(QString::fromUtf8("calcTR")).setValue(tr_.contains(id));
    ds.fieldByName(QString::fromUtf8("calcFA")).setValue(fa_.contains(id));
}

void TfrmCurriculoCadastrado::atualizaLista(int idUsuario) {
    abreCentral(cdsCPF);
    abreCentral(cdsCol);
    conjuntos();
    abreWeb({cdsCV});
    aplicaOrdem();
    aplicaFiltros();
    if (idUsuario > 0) cdsCV->locate(QString::fromUtf8("idUsuario"), idUsuario);
    atualizaAcoes();
}

// ---- filters and order -----------------------------------------------------------------------

void TfrmCurriculoCadastrado::setFiltroFavorito(FiltroFavorito f) { rdgFavorito->button(int(f))->setChecked(true); }
void TfrmCurriculoCadastrado::setFiltroValidado(FiltroValidado f) { rdgValidado->button(int(f))->setChecked(true); }

void TfrmCurriculoCadastrado::aplicaFiltros() {
    if (!cdsCV->active()) return;
    const int favorito = rdgFavorito->checkedId();
    const int validado = rdgValidado->checkedId();
    const QString texto = edtFiltro->text().trimmed();
    // An empty mark is no mark: "Não Favoritos" and "Não Validados" list it.
    const auto passa = [](int escolha, const QVariant& v) { return escolha <= 0 || (escolha == 1) == marcado(v); };
    ui::executa([&] {
        cdsCV->setFilterPredicate([=](ClientDataSet& ds) {
            return passa(favorito, ds.fieldValue(QString::fromUtf8("favorito"))) && passa(validado, ds.fieldValue(QString::fromUtf8("validado"))) &&
                   (texto.isEmpty() || ds.fieldByName(QString::fromUtf8("nome")).asString().contains(texto, Qt::CaseInsensitive));
        });
        cdsCV->setFiltered(true);
    });
    atualizaAcoes();
}

void TfrmCurriculoCadastrado::aplicaOrdem() {
    if (!cdsCV->active()) return;
    const bool porNome = rdgCampo->checkedId() == 1;
    const bool crescente = rdgTipo->checkedId() == 1;
    const QString nome = QString::fromUtf8("ord%1%2").arg(porNome ? QString::fromUtf8("Nome") : QString::fromUtf8("DataCadastro"), crescente ? QString::fromUtf8("Asc") : QString::fromUtf8("Desc"));
    ui::executa([&] {
        if (!cdsCV->findIndex(nome)) {
            data::IndexDefinition def;
            def.name = nome;
            def.fields = porNome ? QStringList{QString::fromUtf8("nome"), QString::fromUtf8("sobreNome"), QString::fromUtf8("idUsuario")}
                                 : QStringList{QString::fromUtf8("dataCadastro"), QString::fromUtf8("idUsuario")};
            def.caseInsensitive = true;
            def.descending = !crescente;
            cdsCV->addIndex(def);
        }
        cdsCV->setIndexName(nome);
        cdsCV->first();
    });
    atualizaAcoes();
}

int TfrmCurriculoCadastrado::idAtual() const {
    if (!cdsCV->active() || cdsCV->isEmpty()) return 0;
    return cdsCV->fieldByName(QString::fromUtf8("idUsuario")).asInteger();
}

void TfrmCurriculoCadastrado::atualizaAcoes() {
    const bool temLinha = idAtual() > 0;
    const auto campo = [this](const char* nome) { return cdsCV->fieldByName(QString::fromUtf8(nome)).asBoolean(); };
    actImportar->setEnabled(temLinha && !campo("calcUsado"));
    actCurriculum->setEnabled(temLinha);
    actValidadoFav->setEnabled(temLinha);
    actAtualizarCurriculumVitae->setEnabled(temLinha && !(campo("calcFA") && campo("calcCP") && campo("calcOP")));
    const QString nome = temLinha ? cdsCV->fieldByName(QString::fromUtf8("nome")).asString() : QString();
    lblObs->setTextFormat(Qt::PlainText);
    lblObs->setText(QString::fromUtf8("   Observação do Curriculum Vitae de \"%1\":").arg(nome));
    mmoObs->setPlainText(temLinha ? cdsCV->fieldByName(QString::fromUtf8("obs")).asString() : QString());
}

bool TfrmCurriculoCadastrado::cpfVinculado(const QString& cpf) const {
    if (!cdsCPF->active()) return false;
    const int f = cdsCPF->fieldByName(QString::fromUtf8("CPF")).index();
    for (int i = 0; i < cdsCPF->recordCount(); ++i)
        if (mesmoCpf(cpf, cdsCPF->valueAt(i, f).toString())) return true;
    return false;
}

void TfrmCurriculoCadastrado::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (event->spontaneous() || mostrada_) return;
    mostrada_ = true;
    if (sessao_.web) sessao_.web->forceClose();
    aplicaOrdem();
    aplicaFiltros();
    edtFiltro->setFocus();
}

// ---- commands --------------------------------------------------------------------------------

void TfrmCurriculoCadastrado::actImportarExecute() {
    if (!actImportar->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    const QString cpf = cdsCV->fieldByName(QString::fromUtf8("cpf")).asString();
    const QVariantMap campos = {
        {QString::fromUtf8("Nome"), cdsCV->fieldByName(QString::fromUtf8("nome")).asString() + QString::fromUtf8(" ") + cdsCV->fieldByName(QString::fromUtf8("sobreNome")).asString()},
        {QString::fromUtf8("idUsuario"), id},
        {QString::fromUtf8("Email"), cdsCV->fieldValue(QString::fromUtf8("email"))},
        {QString::fromUtf8("Telefone"), cdsCV->fieldValue(QString::fromUtf8("telefone"))},
        {QString::fromUtf8("Celular"), cdsCV->fieldValue(QString::fromUtf8("celular"))},
        {QString::fromUtf8("Sexo"), cdsCV->fieldValue(QString::fromUtf8("sexo"))},
    };
    bool perguntou = false;
    ui::executa([&] {
        if (sessao_.web) sessao_.web->forceClose();
        // The company's CPFs as they are now: a person saved since the window
        // opened counts too.
        abreCentral(cdsCPF);
        if (cpfVinculado(cpf)) {
            atencao(QString::fromUtf8("Impossível importar candidato, pois o cpf do candidato já está vínculado há um colaborador."));
            return;
        }
        if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja importar o usuário selecionado para a lista de candidatos?"))) return;
        perguntou = true;
        QPointer<TfrmColaboradoresProcessoSelecao> janela = new TfrmColaboradoresProcessoSelecao(sessao_, this);
        // Released also when the import fails.
        const auto libera = qScopeGuard([&janela] { delete janela.data(); });
        janela->incluiPessoa(campos);
        if (const int pessoa = pessoaImportada(sessao_, sessao_.EmpresaID, id); pessoa > 0)
            gravaCpfImportado(sessao_, pessoa, cpf);
        ui::execModal(janela);
    });
    // Whatever the candidates window stored shows in the list.
    if (perguntou) ui::executa([&] { atualizaLista(id); });
    if (sessao_.web) sessao_.web->forceClose();
}

void TfrmCurriculoCadastrado::actCurriculumExecute() {
    if (idAtual() <= 0) return;
    auto* impressao = new TfrmCandidatos(sessao_, this);
    impressao->ImprimeCurriculoWeb(idAtual());
    delete impressao;
}

void TfrmCurriculoCadastrado::actValidadoFavExecute() {
    if (!actValidadoFav->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    if (sessao_.web) sessao_.web->forceClose();
    QPointer<TfrmCurriculoCadastradoValidar> dlg = new TfrmCurriculoCadastradoValidar(sessao_, this, id);
    if (dlg->carregado()) ui::execModal(dlg);
    delete dlg.data();
    ui::executa([&] { atualizaLista(id); });
}

void TfrmCurriculoCadastrado::actAtualizarCurriculumVitaeExecute() {
    if (!actAtualizarCurriculumVitae->isEnabled() || idAtual() <= 0) return;
    const int id = idAtual();
    const QString pendente = QString::fromUtf8("O e-mail ainda não foi enviado para o candidato selecionado.\r\rPor favor aguarde o "
                               "envio para reenviar outra solicitação de atualização.");
    ui::executa(
        [&] {
            if (sessao_.web) sessao_.web->forceClose();
            atualizaLista(id);
            if (idAtual() != id) return;   // the CV is no longer listed
            const QVariant enviar = cdsCV->fieldValue(QString::fromUtf8("Enviar"));
            if (!enviar.isNull() && enviar.toInt() != 0) {
                atencao(pendente);
                return;
            }
            if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja enviar um e-mail de solitação de atualização do Curriculum Vitae "
                               "selecionado?\r\rAo solicitar, será enviado um e-mail através do servidor do GrupoMORV "
                               "solicitando que o Curriculum Vitae seja atualizado.\rObs.: O e-mail pode demorar até 5 "
                               "minutos para ser enviado.")))
                return;
            BancoWeb banco(*sessao_.web);
            // Another user may have asked since the list was read: the
            // statement writes only while no request is pending.
            const bool enviado = solicitaAtualizacaoCurriculo(banco, id, sessao_.EmpresaID);
            atualizaLista(id);
            atencao(enviado ? QString::fromUtf8("Solicitação enviada com sucesso. O e-mail será enviado em até 5 minutos.") : pendente);
        },
        ui::Ampulheta::Sim);
    if (sessao_.web) sessao_.web->forceClose();
}

} // namespace talvane::recruitment
