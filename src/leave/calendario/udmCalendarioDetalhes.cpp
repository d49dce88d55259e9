#include "leave/calendario/udmCalendarioDetalhes.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/utils/utils_date.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/consultasCalendario.h"
#include "leave/calendario/detalhesCalendario.h"
#include "leave/conjuntos.h"

#include <QTime>
#include <functional>
#include <utility>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace leave::detalhe {

Linha::Linha(const Sessao& sessao, const QString& sql, const QVariantMap& valores)
    : q_(leave::consulta(sessao, sql, valores)) {}

QVariant Linha::operator()(const char* coluna) const { return q_.eof() ? QVariant() : q_.value(QLatin1String(coluna)); }

static QVariantMap idNaEmpresa(const Sessao& sessao, int id) {
    return {{QStringLiteral("ID"), id}, {QStringLiteral("EmpresaID"), sessao.EmpresaID}};
}

Linha aniversario(const Sessao& sessao, bool deCasa, int ColaboradorID) {
    return Linha(sessao, leave::consultas::detalheAniversario(deCasa), idNaEmpresa(sessao, ColaboradorID));
}

Linha ocorrencia(const Sessao& sessao, int id) {
    return Linha(sessao, leave::consultas::detalheOcorrencia(), idNaEmpresa(sessao, id));
}

Linha parcela(const Sessao& sessao, int parcelaID) {
    return Linha(sessao, leave::consultas::detalheParcela(), idNaEmpresa(sessao, parcelaID));
}

// A read-only list on the statement, the values it names bound, opened.
static ClientDataSet* listaDoDia(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                                 const QVariantMap& valores, const std::function<void(ClientDataSet&)>& calcula = {},
                                 const QList<std::pair<QString, FieldType>>& calculados = {}) {
    auto* ds = leave::conjunto(dono, sessao, nome, sql);
    for (const auto& [campo, tipo] : calculados) ds->addCalculatedField(campo, tipo, tipo == FieldType::String ? 300 : 0);
    if (calcula) ds->onCalcFields.liga(ds, calcula);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (ds->params().has(it.key())) ds->setParam(it.key(), it.value());
    ds->open();
    ds->setReadOnly(true);
    return ds;
}

} // namespace leave::detalhe

using leave::detalhe::listaDoDia;

TdmCalendarioVerTudo::TdmCalendarioVerTudo(Sessao& sessao, const QDate& dia, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmCalendarioVerTudo"));
    const data::Dialect& d = leave::dialeto(sessao);
    const QVariantMap v{{QStringLiteral("EmpresaID"), sessao.EmpresaID}, {QStringLiteral("Data"), dia},
                        {QStringLiteral("Dia"), dia.day()},           {QStringLiteral("Mes"), dia.month()},
                        {QStringLiteral("Ano"), dia.year()}};
    auto hora = [](ClientDataSet& ds, const char* campo) {
        const QTime t = ds.fieldByName(QLatin1String(campo)).asTime();
        return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
    };

    listas << listaDoDia(this, sessao, QStringLiteral("cdsTreinamento"),
                         leave::consultas::treinamentosDoDia(),
                         v,
                         [hora](ClientDataSet& ds) {
                             ds.fieldByName("calcInicio").setValue(hora(ds, "Inicio"));
                             ds.fieldByName("calcTermino").setValue(hora(ds, "Termino"));
                             ds.fieldByName("calcIntervalo").setValue(hora(ds, "Intervalo"));
                         },
                         {{QStringLiteral("calcInicio"), FieldType::String},
                          {QStringLiteral("calcTermino"), FieldType::String},
                          {QStringLiteral("calcIntervalo"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsAniversario"),
                         leave::consultas::aniversariantesDoDia(d),
                         v,
                         [dia](ClientDataSet& ds) {
                             ds.fieldByName("calcAniversario")
                                 .setValue(leave::textoAnos(AnosEntreDatas(ds.fieldByName("DataNascimento").asDate(), dia), false));
                         },
                         {{QStringLiteral("calcAniversario"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsAniversarioCasa"),
                         leave::consultas::aniversariosDeCasaDoDia(d),
                         v,
                         [dia](ClientDataSet& ds) {
                             ds.fieldByName("calcTempoCasa")
                                 .setValue(leave::textoAnos(AnosEntreDatas(ds.fieldByName("DataAdmissao").asDate(), dia), true));
                         },
                         {{QStringLiteral("calcTempoCasa"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsOcorrencia"),
                         leave::consultas::ocorrenciasDoDia(),
                         v,
                         [](ClientDataSet& ds) {
                             ds.fieldByName("calcResp").setValue(leave::detalhe::responsavel(
                                 ds.fieldByName("UsuarioApelido").asString(), ds.fieldByName("UsuarioNome").asString()));
                             const bool avise = ds.fieldByName("AviseMe").asBoolean();
                             ds.fieldByName("calcDataAviso").setValue(avise ? fmt::date(ds.fieldByName("DataAviso").asDate()) : QStringLiteral(" - "));
                             ds.fieldByName("calcEmailAviso").setValue(avise ? ds.fieldByName("EmailAviso").asString() : QStringLiteral(" - "));
                         },
                         {{QStringLiteral("calcResp"), FieldType::String},
                          {QStringLiteral("calcDataAviso"), FieldType::String},
                          {QStringLiteral("calcEmailAviso"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsEmprestimo"),
                         leave::consultas::parcelasDoDia(),
                         v,
                         [](ClientDataSet& ds) { ds.fieldByName("calcPago").setValue(!ds.fieldByName("DataPagamento").isNull()); },
                         {{QStringLiteral("calcPago"), FieldType::Boolean}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsExperiencia"),
                         leave::consultas::experienciasDoDia(),
                         v,
                         [](ClientDataSet& ds) {
                             ds.fieldByName("calcPeriodo")
                                 .setValue(leave::detalhe::periodoExperiencia(ds.fieldByName("TemAcima").asInteger(),
                                                                              ds.fieldByName("TemAbaixo").asInteger()));
                         },
                         {{QStringLiteral("calcPeriodo"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsFerias"),
                         leave::consultas::feriasDoDia(),
                         v);
    listas << listaDoDia(this, sessao, QStringLiteral("cdsExames"),
                         leave::consultas::examesVencendoNoDia(d),
                         v,
                         [](ClientDataSet& ds) {
                             ds.fieldByName("calcVencimento")
                                 .setValue(fmt::date(ds.fieldByName("DataRealizado").asDate().addDays(ds.fieldByName("DiasValidade").asInteger())));
                         },
                         {{QStringLiteral("calcVencimento"), FieldType::String}});
    listas << listaDoDia(this, sessao, QStringLiteral("cdsCNH"),
                         leave::consultas::cnhVencendoNoDia(),
                         v);
    listas << listaDoDia(this, sessao, QStringLiteral("cdsPlanoCarreira"),
                         leave::consultas::planoCarreiraDoDia(d),
                         v,
                         [](ClientDataSet& ds) {
                             ds.fieldByName("calcCargo").setValue(ds.fieldByName("Cargo").asString() + QLatin1Char(' ') + ds.fieldByName("Nivel").asString());
                         },
                         {{QStringLiteral("calcCargo"), FieldType::String}});
}

TdmCalendarioDetalheTreinamento::TdmCalendarioDetalheTreinamento(Sessao& sessao, int TreinamentoID, QObject* parent)
    : QObject(parent),
      treinamento(sessao, leave::consultas::detalheTreinamento(), leave::detalhe::idNaEmpresa(sessao, TreinamentoID)) {
    setObjectName(QStringLiteral("dmCalendarioDetalheTreinamento"));
    cdsParticipantes = listaDoDia(this, sessao, QStringLiteral("cdsParticipantes"),
                                  leave::consultas::participantesDoTreinamento(),
                                  leave::detalhe::idNaEmpresa(sessao, TreinamentoID));
}

} // namespace talvane
