#include "leave/ferias/udmRelatoriosFerias.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

namespace talvane {

using data::FieldType;

// ---- team report -----------------------------------------------------------------------

TdmRelatorioFerias2::TdmRelatorioFerias2(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmRelatorioFerias2"));
    cdsEquipe = new data::ClientDataSet(this, QStringLiteral("cdsEquipe"));
    cdsEquipe->addField(QStringLiteral("EquipeID"), FieldType::Integer)->visible = false;
    cdsEquipe->addField(QStringLiteral("Nome"), FieldType::String, 100);
    cdsEquipe->createDataSet();
}

void TdmRelatorioFerias2::carrega(Sessao& sessao, leave::DadosFeriasEquipe& dados) {
    leave::carregaFeriasEquipe(sessao, sessao.EmpresaID, dados);
    cdsEquipe->disableControls();
    for (const leave::EquipeFerias& eq : dados.equipes) {
        cdsEquipe->append();
        cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(eq.EquipeID);
        cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(eq.Nome);
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->first();
    cdsEquipe->enableControls();
}

// ---- planned vacations report ----------------------------------------------------------

TdmRelatorioFeriasProgramacao::TdmRelatorioFeriasProgramacao(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmRelatorioFeriasProgramacao"));
    cdsEquipe = new data::ClientDataSet(this, QStringLiteral("cdsEquipe"));
    cdsEquipe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean)->displayLabel = QStringLiteral("Selecionado");
    cdsEquipe->addField(QStringLiteral("EquipeID"), FieldType::Integer)->visible = false;
    cdsEquipe->addField(QStringLiteral("Nome"), FieldType::String, 100)->displayLabel = QStringLiteral("Equipe");
    cdsEquipe->createDataSet();
}

void TdmRelatorioFeriasProgramacao::carrega(Sessao& sessao) {
    data::SqlQuery q =
        leave::consulta(sessao, leave::consultas::equipesComMembrosPorNome(), {{QStringLiteral("E"), sessao.EmpresaID}});
    cdsEquipe->disableControls();
    for (; !q.eof(); q.next()) {
        cdsEquipe->append();
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setAsBoolean(true);
        cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(q.value(0));
        cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(q.value(1));
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->first();
    cdsEquipe->enableControls();
}

void TdmRelatorioFeriasProgramacao::alterna() {
    if (cdsEquipe->isEmpty()) return;
    data::Field& f = cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado"));
    cdsEquipe->edit();
    f.setAsBoolean(!f.asBoolean());
    cdsEquipe->post();
    cdsEquipe->mergeChangeLog();
}

void TdmRelatorioFeriasProgramacao::marcaTodas(bool marcar) {
    if (cdsEquipe->isEmpty()) return;
    const quint64 atual = cdsEquipe->bookmark();
    cdsEquipe->disableControls();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next()) {
        cdsEquipe->edit();
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setAsBoolean(marcar);
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->gotoBookmark(atual);
    cdsEquipe->enableControls();
}

void TdmRelatorioFeriasProgramacao::marcadas(QList<int>& equipes, QStringList& nomes) {
    const quint64 atual = cdsEquipe->isEmpty() ? 0 : cdsEquipe->bookmark();
    for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
        if (cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean()) {
            equipes << cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
            nomes << cdsEquipe->fieldByName(QStringLiteral("Nome")).asString();
        }
    if (!cdsEquipe->isEmpty()) cdsEquipe->gotoBookmark(atual);
}

} // namespace talvane
