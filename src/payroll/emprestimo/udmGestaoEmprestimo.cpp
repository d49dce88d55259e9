/*
 * Loads the loan datasets for one company and hangs the record rules on their events. The
 * constructor takes the four lists, adds the calculated fields and links the handlers; abre then
 * opens the lists, and abreParcelas points the instalment list at one loan. The numbers shown
 * beside the instalments live in numeros_, a map from key to number that numeraParcelas fills and
 * the calculation handler reads. So a change of loan calls for abreParcelas, numeraParcelas and
 * then a refresh of cdsParcela.
 */
#include "payroll/emprestimo/udmGestaoEmprestimo.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "payroll/emprestimo/emprestimo.h"

namespace talvane {

using namespace talvane::data;

TdmGestaoEmprestimo::TdmGestaoEmprestimo(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmGestaoEmprestimo"));
    const payroll::ListasEmprestimo listas = payroll::criaListasEmprestimo(this, sessao_);
    cdsEmprestimo = listas.Emprestimo;
    cdsEmprestimo->addCalculatedField(QStringLiteral("calcTotalParcela"), FieldType::Integer);
    cdsEmprestimo->addCalculatedField(QStringLiteral("calcValorTotal"), FieldType::Currency);
    cdsColaborador = listas.Colaborador;
    cdsColaborador->setReadOnly(true);
    cdsUsuario = listas.Usuario;
    cdsUsuario->setReadOnly(true);
    cdsParcela = listas.Parcela;
    cdsParcela->addCalculatedField(QStringLiteral("calcNumParcela"), FieldType::Integer);

    // Both values are copies of totals read with the loan, so they change when the loan is read
    // again, not while instalments are typed.
    cdsEmprestimo->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcTotalParcela")).setValue(ds.fieldByName(QStringLiteral("Qtd")).asInteger());
        ds.fieldByName(QStringLiteral("calcValorTotal")).setValue(ds.fieldByName(QStringLiteral("ValorTotal")).asFloat());
    });
    cdsEmprestimo->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        const QDateTime criacao = payroll::agoraEmSegundos(sessao_);
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("DataCadastro")).setAsDateTime(criacao);
        ds.fieldByName(QStringLiteral("UltimaAlteracao")).setAsDateTime(criacao);
        ds.fieldByName(QStringLiteral("UsuarioIDAlteracao")).setValue(sessao_.UsuarioID);
    });
    cdsEmprestimo->beforePost.liga(this, [this](ClientDataSet& ds) {
        // A refusal leaves through data::recusa with an Abort, so the post stops there and the
        // stamp below is not reached.
        if (const std::optional<data::Recusa> r = payroll::verificaEmprestimo(
                ds.fieldByName(QStringLiteral("Titulo")).asString(),
                ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger()))
            data::recusa(aoRecusar, *r);
        ds.fieldByName(QStringLiteral("UltimaAlteracao")).setAsDateTime(payroll::agoraEmSegundos(sessao_));
        ds.fieldByName(QStringLiteral("UsuarioIDAlteracao")).setValue(sessao_.UsuarioID);
    });
    cdsParcela->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("EmprestimoID")).setValue(emprestimoAtual()); });
    cdsParcela->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        // A row with no key yet shows the next number: with three instalments numbered it shows 4.
        // A stored row missing from numeros_ shows 0 until numeraParcelas has run and the list is
        // refreshed.
        const QVariant id = ds.fieldValue(QStringLiteral("EmprestimoParcelaID"));
        ds.fieldByName(QStringLiteral("calcNumParcela"))
            .setValue(id.isNull() ? int(numeros_.size()) + 1 : numeros_.value(id.toInt(), 0));
    });
    cdsParcela->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (const std::optional<data::Recusa> r = payroll::verificaParcela(
                ds.fieldByName(QStringLiteral("DataVencimento")).asDate(), ds.fieldValue(QStringLiteral("Valor"))))
            data::recusa(aoRecusar, *r);
    });
}

TdmGestaoEmprestimo::~TdmGestaoEmprestimo() = default;

void TdmGestaoEmprestimo::abre() {
    for (ClientDataSet* ds : {cdsUsuario, cdsColaborador, cdsEmprestimo}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        ds->open();
    }
    cdsParcela->close();
    cdsParcela->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // The key -1 matches no loan, so the list opens with its columns but no rows.
    cdsParcela->setParam(QStringLiteral("EmprestimoID"), -1);
    cdsParcela->open();
}

// Zero stands for no stored loan: the list is closed or empty, or the current loan is new and its
// key is still null.
int TdmGestaoEmprestimo::emprestimoAtual() const {
    if (!cdsEmprestimo->active() || cdsEmprestimo->isEmpty()) return 0;
    const QVariant v = cdsEmprestimo->fieldValue(QStringLiteral("EmprestimoID"));
    return v.isNull() ? 0 : v.toInt();
}

void TdmGestaoEmprestimo::abreParcelas(int EmprestimoID) {
    // The parameter takes effect on opening, hence the close first. EmpresaID keeps the value abre
    // gave it.
    cdsParcela->close();
    cdsParcela->setParam(QStringLiteral("EmprestimoID"), EmprestimoID > 0 ? EmprestimoID : -1);
    cdsParcela->open();
}

void TdmGestaoEmprestimo::numeraParcelas(bool limpa) {
    numeros_.clear();
    if (limpa || !cdsParcela->active()) return;
    QList<payroll::ParcelaOrdem> ordem;
    for (int i = 0; i < cdsParcela->recordCount(); ++i) {
        const int fId = cdsParcela->fieldByName(QStringLiteral("EmprestimoParcelaID")).index();
        const int fV = cdsParcela->fieldByName(QStringLiteral("DataVencimento")).index();
        const QVariant id = cdsParcela->valueAt(i, fId);
        // An instalment not stored yet has no key to file a number under; the calculation handler
        // gives it the next number instead.
        if (id.isNull()) continue;
        ordem.append({id.toInt(), cdsParcela->valueAt(i, fV).toDate()});
    }
    const QList<int> n = payroll::numeraParcelas(ordem);
    // The numbers come back in the order the pairs were passed, so n[i] belongs to ordem[i]: due
    // dates in March, January and February give 3, 1, 2.
    for (int i = 0; i < ordem.size(); ++i) numeros_.insert(ordem[i].id, n[i]);
}

} // namespace talvane
