/*
 * Backs the renewal window with two datasets: cdsCursos, the read-only course rows, and
 * cdsRenovacao, an in-memory list of the rows picked for renewal. abre() must run first, as it
 * fixes agora_, the instant that expiry status and filter are judged by. move() copies rows across
 * and records their ids in movidos_, and volta() undoes both. The window calls filtra() after
 * either, since the filter leaves out the ids in movidos_.
 */
#include "evaluation/vencimentos/udmRenovarTreinamento.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/access/sessaobanco.h"
#include "core/utils/utils_dataset.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/treinamentos/consultasTreinamento.h"
#include "evaluation/treinamentos/treinamento.h"
#include "evaluation/vencimentos/cursostreinamento.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TdmRenovarTreinamento::TdmRenovarTreinamento(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRenovarTreinamento"));
    cdsCursos = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsCursos"),
                                        evaluation::consultas::cursosComValidade());
    cdsCursos->setReadOnly(true);
    cdsCursos->addCalculatedField(QStringLiteral("Validade"), FieldType::Date);
    cdsCursos->addCalculatedField(QStringLiteral("calcStatus"), FieldType::String, 40);
    // Fills the two calculated fields from DataRenovacao, QtdValidade and TipoValidade, which the
    // query must therefore return. The handler reads agora_ through this each time it runs, not a
    // copy taken at construction.
    cdsCursos->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const QDate v = evaluation::VencimentoTreinamento(ds[QStringLiteral("DataRenovacao")].asDate(),
                                                          ds[QStringLiteral("QtdValidade")].asInteger(),
                                                          ds[QStringLiteral("TipoValidade")].asString());
        // An invalid date is stored as null, so a row without an expiry has an empty Validade.
        ds[QStringLiteral("Validade")].setValue(v.isValid() ? QVariant(v) : QVariant());
        ds[QStringLiteral("calcStatus")].setValue(evaluation::StatusValidade(v, agora_, QStringLiteral("Vencido")));
    });
    cdsRenovacao = new ClientDataSet(this, QStringLiteral("cdsRenovacao"));
    cdsRenovacao->addField(QStringLiteral("ColaboradorCursosID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("Nome"), FieldType::String, 200);
    cdsRenovacao->addField(QStringLiteral("Titulo"), FieldType::String, 150);
    cdsRenovacao->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("TreinamentoID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("Validade"), FieldType::Date);
    cdsRenovacao->addField(QStringLiteral("DataRenovacao"), FieldType::Date);
    cdsRenovacao->createDataSet();
}

TdmRenovarTreinamento::~TdmRenovarTreinamento() = default;

QStringList TdmRenovarTreinamento::abre() {
    // Read before the rows are opened: the calculated status depends on agora_, which is a null
    // QDateTime until this line has run.
    agora_ = dataHoraServidor(sessao_);
    const QStringList titulos = evaluation::titulosComValidade(sessao_, sessao_.EmpresaID);
    AbreDataSetEmpresa(cdsCursos, sessao_.EmpresaID);
    cdsCursos->fieldByName(QStringLiteral("Validade")).displayFormat = QStringLiteral("dd/mm/yyyy");
    return titulos;
}

// A row must meet every condition of the predicate; an empty curso or texto switches its own
// condition off. The arguments and hoje are captured by value, while movidos_ is read through
// this, so the predicate sees later moves.
void TdmRenovarTreinamento::filtra(int status, const QString& curso, const QString& texto) {
    if (!cdsCursos->active()) return;
    const QDate hoje = agora_.date();
    cdsCursos->setFilterPredicate([=, this](ClientDataSet& ds) {
        if (movidos_.contains(ds[QStringLiteral("ColaboradorCursosID")].asInteger())) return false;
        if (!curso.isEmpty() && ds[QStringLiteral("Titulo")].asString().compare(curso, Qt::CaseInsensitive) != 0)
            return false;
        const QDate v = ds[QStringLiteral("Validade")].asDate();
        if (status == Vencidos && !(v.isValid() && v < hoje)) return false;
        if (status == Vencendo && !(v.isValid() && v > hoje)) return false;
        return texto.isEmpty() || data::contemTexto(ds[QStringLiteral("Nome")].asString(), texto);
    });
    cdsCursos->setFiltered(true);
}

void TdmRenovarTreinamento::move(bool todos) {
    if (!cdsCursos->active() || cdsCursos->isEmpty()) return;
    // The bookmarks are collected before anything moves, because the copy loop repositions
    // cdsCursos and adds to movidos_, which the filter reads. Walking the dataset while doing that
    // could miss rows.
    QList<quint64> linhas;
    if (todos) {
        for (cdsCursos->first(); !cdsCursos->eof(); cdsCursos->next()) linhas << cdsCursos->bookmark();
    } else {
        linhas << cdsCursos->bookmark();
    }
    const QDate hoje = QDate::currentDate();
    cdsRenovacao->disableControls();
    // An earlier move left these three fields read-only; they are unlocked for the copy.
    for (const char* f : {"Nome", "Titulo", "Validade"}) cdsRenovacao->fieldByName(QString::fromLatin1(f)).readOnly = false;
    for (quint64 b : linhas) {
        cdsCursos->gotoBookmark(b);
        cdsRenovacao->append();
        for (const char* f : {"ColaboradorCursosID", "Nome", "Titulo", "ColaboradorID", "TreinamentoID", "Validade"}) {
            const QString n = QString::fromLatin1(f);
            cdsRenovacao->fieldByName(n).setValue(cdsCursos->fieldByName(n).value());
        }
        cdsRenovacao->fieldByName(QStringLiteral("DataRenovacao")).setValue(hoje);
        cdsRenovacao->post();
        // Once the filter is applied again this id hides the row from the course list, which also
        // keeps it from being picked twice.
        movidos_.insert(cdsCursos->fieldByName(QStringLiteral("ColaboradorCursosID")).asInteger());
    }
    // Only the renewal date is typed in the list.
    for (const char* f : {"Nome", "Titulo", "Validade"}) cdsRenovacao->fieldByName(QString::fromLatin1(f)).readOnly = true;
    cdsRenovacao->enableControls();
}

void TdmRenovarTreinamento::volta(bool todos) {
    if (cdsRenovacao->isEmpty()) return;
    // Taking a row out drops what is being typed in it (remove() does: a new
    // row being typed goes on its own); no other row loses its edit.
    if (todos) {
        movidos_.clear();
        cdsRenovacao->disableControls();
        while (!cdsRenovacao->isEmpty()) cdsRenovacao->remove();
        cdsRenovacao->enableControls();
    } else {
        // The id is taken before remove(), while the cursor is still on the row it belongs to.
        movidos_.remove(cdsRenovacao->fieldByName(QStringLiteral("ColaboradorCursosID")).asInteger());
        cdsRenovacao->remove();
    }
}

std::optional<QString> TdmRenovarTreinamento::semDataDeRenovacao() {
    for (cdsRenovacao->first(); !cdsRenovacao->eof(); cdsRenovacao->next())
        if (!cdsRenovacao->fieldByName(QStringLiteral("DataRenovacao")).asDate().isValid())
            return cdsRenovacao->fieldByName(QStringLiteral("Nome")).asString();
    return std::nullopt;
}

// Dates are passed on unchecked, so semDataDeRenovacao() must have returned nothing first. The
// list and movidos_ are left as they are, so the same rows can be tried again after a failure.
void TdmRenovarTreinamento::renova() {
    QList<evaluation::RenovacaoCurso> lista;
    for (cdsRenovacao->first(); !cdsRenovacao->eof(); cdsRenovacao->next())
        lista.append({cdsRenovacao->fieldByName(QStringLiteral("ColaboradorID")).asInteger(),
                      cdsRenovacao->fieldByName(QStringLiteral("TreinamentoID")).asInteger(),
                      cdsRenovacao->fieldByName(QStringLiteral("DataRenovacao")).asDate()});
    evaluation::renovaCursos(sessao_, lista);
}

} // namespace talvane
