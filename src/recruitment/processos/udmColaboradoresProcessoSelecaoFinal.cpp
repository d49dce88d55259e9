/*
 * Feeds a window that lists people as candidates and edits one at a time. Facts such as admission,
 * rank and last interview are not joined into the list's statement: they are kept in fatos_ and
 * looked up by ColaboradorID as each row is calculated, so atualizaFatos has to run before
 * abreLista for fresh rows to show current values. pessoa() ties the rest together, since new
 * documents and interviews take their owner from the list's current row. The statements with
 * parameters still need them set by the caller before opening.
 */
#include "recruitment/processos/udmColaboradoresProcessoSelecaoFinal.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/updateerrordialog.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;

TdmColaboradoresProcessoSelecaoFinal::TdmColaboradoresProcessoSelecaoFinal(Sessao& sessao, QWidget* janela)
    : QObject(janela), sessao_(sessao) {
    setObjectName(s("dmColaboradoresProcessoSelecaoFinal"));
    // Starts without a statement, because abreLista sets one for each filter; the table and key
    // used when saving stay fixed here whatever the filter.
    cdsLista = conjuntoCentral(sessao, this, s("cdsLista"), QString());
    cdsLista->setUpdateTable(s("Colaborador"));
    cdsLista->setKeyFields(s("ColaboradorID"));
    cdsLista->addCalculatedField(s("calcPerfilMap"), FieldType::Boolean);
    cdsLista->addCalculatedField(s("calcCVAnexo"), FieldType::Boolean);
    cdsLista->addCalculatedField(s("calcContratado"), FieldType::Boolean);
    cdsLista->addCalculatedField(s("calcRank"), FieldType::Float);
    cdsLista->addCalculatedField(s("calcRankExibe"), FieldType::String, 20);
    cdsLista->addCalculatedField(s("calcUltimaEntrevista"), FieldType::Date);
    cdsLista->addCalculatedField(s("calcCriterioAvaliacao"), FieldType::Boolean);
    cdsLista->addCalculatedField(s("calcCriterio"), FieldType::String, 500);
    cdsLista->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        // The function is tested before the call because an empty std::function throws when
        // called; with none set, the columns are always worked out.
        if (calculosSuspensos && calculosSuspensos()) return;
        const int id = inteiro(ds.fieldByName(s("ColaboradorID")));
        ds.fieldByName(s("calcPerfilMap")).setValue(fatos_.perfis.contains(id));
        ds.fieldByName(s("calcCVAnexo")).setValue(!ds.fieldByName(s("Curriculo")).asString().isEmpty());
        ds.fieldByName(s("calcContratado")).setValue(fatos_.admitidos.contains(id));
        // Someone without applied criteria is absent from the hash and gets 0. calcRank keeps the
        // raw number, which the grid also uses for its stars, while calcRankExibe is text for
        // reading.
        const double r = fatos_.rank.value(id, 0.0);
        ds.fieldByName(s("calcRank")).setValue(r);
        // The general number format: "0 %", "45,5 %", "66,67 %".
        ds.fieldByName(s("calcRankExibe")).setValue(fmt::decimal(double(paraCentesimos(r)) / 100.0) + s(" %"));
        // A person never interviewed yields an invalid QDate, stored as null so that the column
        // stays blank.
        const QDate e = fatos_.entrevistas.value(id);
        ds.fieldByName(s("calcUltimaEntrevista")).setValue(e.isValid() ? QVariant(e) : QVariant());
        // One lookup serves both columns: the flag says whether an entry exists, and the text
        // joins its titles, so "Inglês" and "Redação" show as "Inglês, Redação".
        const auto c = fatos_.criterios.constFind(id);
        ds.fieldByName(s("calcCriterioAvaliacao")).setValue(c != fatos_.criterios.constEnd());
        ds.fieldByName(s("calcCriterio")).setValue(c != fatos_.criterios.constEnd() ? c->join(s(", ")) : QString());
    });
    cdsLista->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The clock is read once, so a new row's two timestamps are identical.
        const QDateTime agora = QDateTime::currentDateTime();
        ds.fieldByName(s("CriadoEm")).setValue(agora);
        ds.fieldByName(s("AtualizadoEm")).setValue(agora);
        ds.fieldByName(s("EmpresaID")).setValue(sessao_.EmpresaID);
    });
    cdsLista->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(janela));

    cdsCD = conjuntoCentral(sessao, this, s("cdsCD"), consultas::documentosDaPessoa());
    cdsCD->setUpdateTable(s("ColaboradorDocumento"));
    cdsCD->setKeyFields(s("ColaboradorDocumentoID"));
    // For a person not stored yet this key is not usable; the window's Salvar replaces values of 0
    // or less with the real one before the documents are applied.
    cdsCD->onNewRecord.liga(this, [this](ClientDataSet& ds) { ds.fieldByName(s("ColaboradorID")).setValue(pessoa()); });
    cdsCD->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(janela));
    cdsEntrevista = conjuntoCentral(sessao, this, s("cdsEntrevista"), consultas::entrevistasDaPessoa());
    cdsEntrevista->setUpdateTable(s("ColaboradorEntrevista"));
    cdsEntrevista->setKeyFields(s("ColaboradorEntrevistaID"));
    cdsEntrevista->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("ColaboradorID")).setValue(pessoa());
        ds.fieldByName(s("Data")).setValue(QDate::currentDate());
        ds.fieldByName(s("UsuarioID")).setValue(sessao_.UsuarioID);
    });
    cdsEntrevista->beforePost.liga(this, [this](ClientDataSet& ds) {
        // Texts are trimmed before the test, so blanks alone count as missing. The field name
        // passed along lets the window find the box to focus.
        const auto recusa = [this](const QString& texto, const QString& campo) {
            data::recusa(aoRecusar, {texto, campo, s("Atenção")});
        };
        if (ds.fieldByName(s("Discritivo")).asString().trimmed().isEmpty())
            recusa(s("Informe uma descrição para a Entrevista."), s("Discritivo"));
        if (ds.fieldByName(s("Participantes")).asString().trimmed().isEmpty())
            recusa(s("Informe ao menos um Participante."), s("Participantes"));
    });
    cdsEntrevista->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(janela));

    // Must be created before the lookup field below, which receives the pointer and turns an
    // interview's ProcessoSelecaoID into the process title.
    cdsPC = conjuntoCentral(sessao_, this, s("cdsPC"), consultas::titulosProcessos());
    cdsEntrevista->addLookupField(s("lkProcessoSelecao"), FieldType::String, s("ProcessoSelecaoID"), cdsPC,
                                  s("ProcessoSelecaoID"), s("Titulo"), 200);
    cdsPCLK = conjuntoCentral(sessao_, this, s("cdsPCLK"), consultas::processosComTodos());
    cdsCACicalc = conjuntoCentral(sessao_, this, s("cdsCACicalc"), consultas::criteriosDaEmpresa());
}

TdmColaboradoresProcessoSelecaoFinal::~TdmColaboradoresProcessoSelecaoFinal() = default;

// The old facts are dropped first: if the read throws, rows show no facts instead of outdated
// ones. Only the cache changes here, not the rows already calculated.
void TdmColaboradoresProcessoSelecaoFinal::atualizaFatos() {
    fatos_ = FatosGestao();
    fatos_ = leFatosGestao(sessao_, sessao_.EmpresaID);
}

void TdmColaboradoresProcessoSelecaoFinal::abreLista(const ConsultaFiltrada& q) {
    cdsLista->close();
    cdsLista->setCommandText(q.sql);
    for (auto it = q.params.begin(); it != q.params.end(); ++it) cdsLista->setParam(it.key(), it.value());
    cdsLista->open();
}

// Callers treat 0 or less as "no person", so a closed or empty list needs no separate test on
// their side.
int TdmColaboradoresProcessoSelecaoFinal::pessoa() const {
    if (!cdsLista->active() || cdsLista->isEmpty()) return 0;
    return inteiro(cdsLista->fieldByName(s("ColaboradorID")));
}

} // namespace talvane
