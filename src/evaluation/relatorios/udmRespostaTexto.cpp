#include "evaluation/relatorios/udmRespostaTexto.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/marcas.h"
#include "evaluation/consultasAvaliacao.h"

#include <QSet>

namespace talvane {

namespace ev = evaluation;
using data::ClientDataSet;
using data::FieldType;

namespace {

// The mark of a row, in the window only.
const QString kMarca = QStringLiteral("Selecionado");

ClientDataSet* listaMarcavel(QObject* dono, const QString& nome, const QString& chave) {
    auto* ds = new ClientDataSet(dono, nome);
    ds->addField(kMarca, FieldType::Boolean);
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
void preencheLista(ClientDataSet* ds, data::SqlQuery& q, const QString& chave) {
    ds->disableControls();
    for (q.first(); !q.eof(); q.next()) {
        ds->append();
        ds->fieldByName(kMarca).setValue(false);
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

QString chaveDaLista(const ClientDataSet* ds) {
    if (ds->objectName() == QLatin1String("cdsCampanha")) return QStringLiteral("AvaliacaoCampanhaID");
    if (ds->objectName() == QLatin1String("cdsGrupo")) return QStringLiteral("AvaliacaoQuestaoTituloID");
    return QStringLiteral("AvaliacaoQuestaoID");
}

} // namespace

TdmRespostaTexto::TdmRespostaTexto(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRespostaTexto"));
    cdsCampanha = listaMarcavel(this, QStringLiteral("cdsCampanha"), QStringLiteral("AvaliacaoCampanhaID"));
    cdsGrupo = listaMarcavel(this, QStringLiteral("cdsGrupo"), QStringLiteral("AvaliacaoQuestaoTituloID_"));
    cdsQuestao = listaMarcavel(this, QStringLiteral("cdsQuestao"), QStringLiteral("AvaliacaoQuestaoID"));
    cdsGrupo->afterScroll.liga(this, [this](ClientDataSet&) { filtraQuestoes(); });
}

TdmRespostaTexto::~TdmRespostaTexto() = default;

QSet<int> TdmRespostaTexto::gruposListados() {
    QSet<int> grupos;
    const quint64 m = cdsGrupo->isEmpty() ? 0 : cdsGrupo->bookmark();
    filtrandoQuestoes_ = true;
    cdsGrupo->disableControls();
    for (cdsGrupo->first(); !cdsGrupo->eof(); cdsGrupo->next())
        grupos.insert(cdsGrupo->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
    if (!cdsGrupo->isEmpty()) cdsGrupo->gotoBookmark(m);
    cdsGrupo->enableControls();
    filtrandoQuestoes_ = false;
    return grupos;
}

void TdmRespostaTexto::questoesDosGrupos(const QSet<int>& grupos) {
    cdsQuestao->setFilterPredicate([grupos](ClientDataSet& d) {
        return grupos.contains(d.fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger());
    });
}

QList<QPair<int, QString>> TdmRespostaTexto::abre() {
    ev::ListasRespostaTexto listas = ev::listasRespostaTexto(sessao_);
    preencheLista(cdsCampanha, listas.campanhas, QStringLiteral("AvaliacaoCampanhaID"));
    preencheLista(cdsGrupo, listas.grupos, QStringLiteral("AvaliacaoQuestaoTituloID_"));
    preencheLista(cdsQuestao, listas.questoes, QStringLiteral("AvaliacaoQuestaoID"));
    QList<QPair<int, QString>> avaliacoes;
    data::SqlQuery& qa = listas.avaliacoes;
    for (qa.first(); !qa.eof(); qa.next()) avaliacoes.append({qa.value(0).toInt(), qa.value(1).toString()});
    return avaliacoes;
}

void TdmRespostaTexto::filtraAvaliacao(int avaliacao) {
    for (ClientDataSet* ds : {cdsCampanha, cdsGrupo}) {
        ds->setFilterPredicate(
            [avaliacao](ClientDataSet& d) { return d.fieldByName(QStringLiteral("AvaliacaoID")).asInteger() == avaliacao; });
        ds->setFiltered(true);
        ds->first();
    }
    grupoAtual_ = -1;
    filtraQuestoes();
}

void TdmRespostaTexto::filtraQuestoes() {
    if (filtrandoQuestoes_) return;
    const int grupo = cdsGrupo->isEmpty() ? -1
                                          : cdsGrupo->fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger();
    if (grupo == grupoAtual_ && cdsQuestao->filtered()) return;
    grupoAtual_ = grupo;
    cdsQuestao->setFilterPredicate([grupo](ClientDataSet& d) {
        return d.fieldByName(QStringLiteral("AvaliacaoQuestaoTituloID")).asInteger() == grupo;
    });
    cdsQuestao->setFiltered(true);
    cdsQuestao->first();
}

void TdmRespostaTexto::alterna(ClientDataSet* ds) {
    if (ds->isEmpty() || ds->fieldByName(chaveDaLista(ds)).isNull()) return;
    data::Field& f = ds->fieldByName(kMarca);
    ds->edit();
    f.setValue(!f.asBoolean());
    ds->post();
    ds->mergeChangeLog();
}

void TdmRespostaTexto::marcaTodos(ClientDataSet* ds, bool marcar) {
    // Questions: those of every listed group, not only the current one's.
    const bool questoes = ds == cdsQuestao;
    if (questoes) questoesDosGrupos(gruposListados());
    utils::marcaTodas(ds, marcar, kMarca);
    if (questoes) {
        grupoAtual_ = -2;
        filtraQuestoes();
    }
}

ev::EscolhaRespostaTexto TdmRespostaTexto::escolha() {
    ev::EscolhaRespostaTexto e;
    e.campanhas = utils::chavesMarcadas(cdsCampanha, chaveDaLista(cdsCampanha), kMarca);
    e.grupos = utils::chavesMarcadas(cdsGrupo, chaveDaLista(cdsGrupo), kMarca);
    // Questions of every listed group.
    const QSet<int> grupos = gruposListados();
    const quint64 mq = cdsQuestao->isEmpty() ? 0 : cdsQuestao->bookmark();
    const bool tinhaQuestao = !cdsQuestao->isEmpty();
    cdsQuestao->disableControls();
    questoesDosGrupos(grupos);
    for (cdsQuestao->first(); !cdsQuestao->eof(); cdsQuestao->next())
        if (cdsQuestao->fieldByName(kMarca).asBoolean())
            e.questoes << cdsQuestao->fieldByName(QStringLiteral("AvaliacaoQuestaoID")).asInteger();
    grupoAtual_ = -2;
    filtraQuestoes();
    if (tinhaQuestao) cdsQuestao->gotoBookmark(mq);
    cdsQuestao->enableControls();
    return e;
}

} // namespace talvane
