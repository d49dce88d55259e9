#include "evaluation/relatorios/ufrmRespostaTexto.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace talvane {

using evaluation::s;

namespace ev = evaluation;
using data::ClientDataSet;
using data::FieldType;

namespace {

const QString kSel = QStringLiteral("Selecionado");

ClientDataSet* lista(QObject* dono, const QString& nome, const QString& chave) {
    auto* ds = new ClientDataSet(dono, nome);
    ds->addField(kSel, FieldType::Boolean);
    ds->addField(chave, FieldType::Integer);
    ds->addField(QStringLiteral("AvaliacaoID"), FieldType::Integer);
    ds->addField(QStringLiteral("AvaliacaoQuestaoTituloID"), FieldType::Integer);
    ds->addField(QStringLiteral("Ordem"), FieldType::Integer);
    ds->addField(QStringLiteral("Titulo"), FieldType::String, 4000);
    ds->addField(QStringLiteral("DataInicio"), FieldType::Date);
    ds->createDataSet();
    return ds;
}

// Fills an in-memory list from a statement whose columns are, in order, the
// key, AvaliacaoID, AvaliacaoQuestaoTituloID, Ordem, Titulo, DataInicio.
void preenche(ClientDataSet* ds, data::SqlQuery& q, const QString& chave) {
    ds->disableControls();
    for (q.first(); !q.eof(); q.next()) {
        ds->append();
        ds->fieldByName(kSel).setValue(false);
        ds->fieldByName(chave).setValue(q.value(0));
        ds->fieldByName(QStringLiteral("AvaliacaoID")).setValue(q.value(1));
        ds->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).setValue(q.value(2));
        ds->fieldByName(QStringLiteral("Ordem")).setValue(q.value(3));
        ds->fieldByName(QStringLiteral("Titulo")).setValue(q.value(4));
        ds->fieldByName(QStringLiteral("DataInicio")).setValue(q.value(5));
        ds->post();
    }
    ds->mergeChangeLog();
    ds->first();
    ds->enableControls();
}

QString chaveDe(const ClientDataSet* ds) {
    if (ds->objectName() == QLatin1String("cdsCampanha")) return QStringLiteral("AvaliacaoCampanhaID");
    if (ds->objectName() == QLatin1String("cdsGrupo")) return QStringLiteral("AvaliacaoQuestaoTituloID");
    return QStringLiteral("AvaliacaoQuestaoID");
}

// The keys of the marked rows of a list as it is filtered; the current row stays current.
QList<int> marcados(ClientDataSet* ds) {
    QList<int> out;
    if (ds->isEmpty()) return out;
    const quint64 marca = ds->bookmark();
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next())
        if (ds->fieldByName(kSel).asBoolean()) out << ds->fieldByName(chaveDe(ds)).asInteger();
    ds->gotoBookmark(marca);
    ds->enableControls();
    return out;
}

} // namespace

TfrmRespostaTexto::TfrmRespostaTexto(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRespostaTexto"));
    setWindowTitle(s("Relatório de Respostas Tipo Texto"));
    resize(900, 720);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, s("Selecione uma Avaliação"), QStringLiteral("lblAvaliacao")));
    cbAvaliacao = new QComboBox(this);
    cbAvaliacao->setObjectName(QStringLiteral("cbAvaliacao"));
    v->addWidget(cbAvaliacao);

    cdsCampanha = lista(this, QStringLiteral("cdsCampanha"), QStringLiteral("AvaliacaoCampanhaID"));
    cdsGrupo = lista(this, QStringLiteral("cdsGrupo"), QStringLiteral("AvaliacaoQuestaoTituloID_"));
    cdsQuestao = lista(this, QStringLiteral("cdsQuestao"), QStringLiteral("AvaliacaoQuestaoID"));

    auto bloco = [&](const QString& titulo, const QString& nome, ClientDataSet* ds, ui::DBGrid*& grade, QPushButton*& todos,
                     QPushButton*& nenhum, const QList<ui::GridColumn>& colunas) {
        auto* gb = ui::grupo(this, titulo, QStringLiteral("gb") + nome);
        auto* l = new QVBoxLayout(gb);
        grade = new ui::DBGrid(gb);
        grade->setObjectName(QStringLiteral("grd") + nome);
        grade->setDataSource(new data::DataSource(ds, this));
        grade->setReadOnly(true);
        grade->setSortOnTitleClick(false);
        grade->setColumns(colunas);
        l->addWidget(grade, 1);
        todos = ui::botao(gb, QStringLiteral("Selecionar Todos"), QStringLiteral("btnTodos") + nome);
        nenhum = ui::botao(gb, s("Remover Seleção"), QStringLiteral("btnNenhum") + nome);
        l->addLayout(ui::linhaBotoes({todos, nenhum}, {}));
        v->addWidget(gb, 1);
        // The marks live in the window only: choosing is not a write.
        ui::aoClicarItem(grade, access::Tag::Nenhuma, [this, ds](const QModelIndex&) { alterna(ds); });
        ui::aoClicar(todos, access::Tag::Nenhuma, [this, ds] { marcaTodos(ds, true); });
        ui::aoClicar(nenhum, access::Tag::Nenhuma, [this, ds] { marcaTodos(ds, false); });
    };
    bloco(QStringLiteral("Selecione as Campanhas"), QStringLiteral("Campanha"), cdsCampanha, grdCampanha, btnTodosCampanha,
          btnNenhumCampanha,
          {{kSel, QStringLiteral("Selecionado"), 90}, {QStringLiteral("DataInicio"), s("Dt. Início"), 100},
           {QStringLiteral("Titulo"), s("Campanha"), 500}});
    bloco(s("Selecione os Grupos que Serão Considerados"), QStringLiteral("Grupo"), cdsGrupo, grdGrupo, btnTodosGrupo,
          btnNenhumGrupo,
          {{kSel, QStringLiteral("Selecionado"), 90}, {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
           {QStringLiteral("Titulo"), s("Grupo"), 540}});
    bloco(s("Selecione as Questões do Grupo que serão Consideradas"), QStringLiteral("Questao"), cdsQuestao, grdQuestao,
          btnTodosQuestao, btnNenhumQuestao,
          {{kSel, QStringLiteral("Selecionado"), 90}, {QStringLiteral("Ordem"), QStringLiteral("Ordem"), 60},
           {QStringLiteral("Titulo"), s("Questão"), 540}});

    auto* gbExibicao = ui::grupo(this, s("Opções de Exibição"), QStringLiteral("rdgExibicao"));
    auto* le = new QHBoxLayout(gbExibicao);
    rdgExibicao = new QButtonGroup(gbExibicao);
    rbMostrar = ui::opcao(rdgExibicao, le, QStringLiteral("Mostrar Avaliador"), QStringLiteral("rbMostrar"), 0);
    rbNaoMostrar = ui::opcao(rdgExibicao, le, s("Não Mostrar Avaliador"), QStringLiteral("rbNaoMostrar"), 1);
    rbMostrar->setChecked(true);
    le->addStretch(1);
    v->addWidget(gbExibicao);
    btnGerar = ui::botao(this, s("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::aoMudarIndice(cbAvaliacao, [this] { filtraAvaliacao(); });
    cdsGrupo->afterScroll = [this](ClientDataSet&) { filtraQuestoes(); };
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this] { carrega(); }, ui::Ampulheta::Sim);
}

TfrmRespostaTexto::~TfrmRespostaTexto() {
    for (ClientDataSet* ds : {cdsCampanha, cdsGrupo, cdsQuestao}) ds->clearEventHandlers();
}

void TfrmRespostaTexto::carrega() {
    ev::ListasRespostaTexto listas = ev::listasRespostaTexto(sessao_);
    data::SqlQuery& qa = listas.avaliacoes;
    data::SqlQuery& qc = listas.campanhas;
    data::SqlQuery& qg = listas.grupos;
    data::SqlQuery& qq = listas.questoes;
    preenche(cdsCampanha, qc, QStringLiteral("AvaliacaoCampanhaID"));
    preenche(cdsGrupo, qg, QStringLiteral("AvaliacaoQuestaoTituloID_"));
    preenche(cdsQuestao, qq, QStringLiteral("AvaliacaoQuestaoID"));
    for (qa.first(); !qa.eof(); qa.next()) cbAvaliacao->addItem(qa.value(1).toString(), qa.value(0));
    if (cbAvaliacao->count() > 0) cbAvaliacao->setCurrentIndex(0);
    filtraAvaliacao();
}

int TfrmRespostaTexto::avaliacaoAtual() const { return cbAvaliacao->currentIndex() < 0 ? 0 : cbAvaliacao->currentData().toInt(); }

void TfrmRespostaTexto::filtraAvaliacao() {
    const int avaliacao = avaliacaoAtual();
    for (ClientDataSet* ds : {cdsCampanha, cdsGrupo}) {
        ds->setFilterPredicate([avaliacao](ClientDataSet& d) {
            return d.fieldByName(QStringLiteral("AvaliacaoID")).asInteger() == avaliacao;
        });
        ds->setFiltered(true);
        ds->first();
    }
    grupoAtual_ = -1;
    filtraQuestoes();
}

void TfrmRespostaTexto::filtraQuestoes() {
    if (filtrandoQuestoes_) return;
    const int grupo = cdsGrupo->isEmpty() ? -1 : cdsGrupo->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger();
    if (grupo == grupoAtual_ && cdsQuestao->filtered()) return;
    grupoAtual_ = grupo;
    cdsQuestao->setFilterPredicate([grupo](ClientDataSet& d) {
        return d.fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger() == grupo;
    });
    cdsQuestao->setFiltered(true);
    cdsQuestao->first();
}

void TfrmRespostaTexto::alterna(ClientDataSet* ds) {
    ui::executa([&] {
        if (ds->isEmpty() || ds->fieldByName(chaveDe(ds)).isNull()) return;
        data::Field& f = ds->fieldByName(kSel);
        ds->edit();
        f.setValue(!f.asBoolean());
        ds->post();
        ds->mergeChangeLog();
    });
}

void TfrmRespostaTexto::marcaTodos(ClientDataSet* ds, bool marcar) {
    ui::executa([&] {
        // Questions: those of every listed group, not only the current one's.
        const bool questoes = ds == cdsQuestao;
        QSet<int> gruposListados;
        if (questoes) {
            const quint64 m = cdsGrupo->isEmpty() ? 0 : cdsGrupo->bookmark();
            filtrandoQuestoes_ = true;
            cdsGrupo->disableControls();
            for (cdsGrupo->first(); !cdsGrupo->eof(); cdsGrupo->next())
                gruposListados.insert(cdsGrupo->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
            if (!cdsGrupo->isEmpty()) cdsGrupo->gotoBookmark(m);
            cdsGrupo->enableControls();
            filtrandoQuestoes_ = false;
            cdsQuestao->setFilterPredicate([gruposListados](ClientDataSet& d) {
                return gruposListados.contains(d.fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
            });
        }
        if (!ds->isEmpty()) {
            const quint64 marca = ds->bookmark();
            ds->disableControls();
            for (ds->first(); !ds->eof(); ds->next()) {
                ds->edit();
                ds->fieldByName(kSel).setValue(marcar);
                ds->post();
            }
            ds->mergeChangeLog();
            ds->gotoBookmark(marca);
            ds->enableControls();
        }
        if (questoes) {
            grupoAtual_ = -2;
            filtraQuestoes();
        }
    });
}

ev::EscolhaRespostaTexto TfrmRespostaTexto::escolha() {
    ev::EscolhaRespostaTexto e;
    e.campanhas = marcados(cdsCampanha);
    e.grupos = marcados(cdsGrupo);
    // Questions of every listed group.
    QSet<int> gruposListados;
    {
        const quint64 m = cdsGrupo->isEmpty() ? 0 : cdsGrupo->bookmark();
        filtrandoQuestoes_ = true;
        cdsGrupo->disableControls();
        for (cdsGrupo->first(); !cdsGrupo->eof(); cdsGrupo->next())
            gruposListados.insert(cdsGrupo->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
        if (!cdsGrupo->isEmpty()) cdsGrupo->gotoBookmark(m);
        cdsGrupo->enableControls();
        filtrandoQuestoes_ = false;
    }
    const quint64 mq = cdsQuestao->isEmpty() ? 0 : cdsQuestao->bookmark();
    const bool tinhaQuestao = !cdsQuestao->isEmpty();
    cdsQuestao->disableControls();
    cdsQuestao->setFilterPredicate([gruposListados](ClientDataSet& d) {
        return gruposListados.contains(d.fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
    });
    for (cdsQuestao->first(); !cdsQuestao->eof(); cdsQuestao->next())
        if (cdsQuestao->fieldByName(kSel).asBoolean()) e.questoes << cdsQuestao->fieldByName(QStringLiteral("AvaliacaoQuestaoID")).asInteger();
    grupoAtual_ = -2;
    filtraQuestoes();
    if (tinhaQuestao) cdsQuestao->gotoBookmark(mq);
    cdsQuestao->enableControls();
    return e;
}

bool TfrmRespostaTexto::Gerar() {
    const ev::EscolhaRespostaTexto e = escolha();
    const QString recusa = ev::validaEscolhaRespostaTexto(e);
    if (!recusa.isEmpty()) {
        ui::showInfo(recusa, s("Atenção"));
        return false;
    }
    const auto relatorio = TfrmRelatorioRespostaTexto::gera(sessao_, this, rdgExibicao->checkedId(), avaliacaoAtual(),
                                                            e.questoes, e.grupos, e.campanhas);
    if (relatorio.gerado) doc_ = relatorio.documento;
    return relatorio.gerado;
}

} // namespace talvane
