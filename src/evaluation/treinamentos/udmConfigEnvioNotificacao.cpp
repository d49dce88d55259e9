/*
 * Loads, edits and saves one notice together with the list of employees who may receive it. abre
 * positions the notice dataset and fills destinatarios_, the set of recipient keys from which the
 * employee list computes its mark. Recipient changes go straight to the evaluation functions and
 * leave that set as it was, so relista has to follow before the marks show them. salva writes the
 * notice and reopens it under its key.
 */
#include "evaluation/treinamentos/udmConfigEnvioNotificacao.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/utils_dataset.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/treinamentos/consultasTreinamento.h"
#include "evaluation/treinamentos/treinamento.h"

namespace talvane {

using data::ClientDataSet;

TdmConfigEnvioNotificacao::TdmConfigEnvioNotificacao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmConfigEnvioNotificacao"));
    cdsNotificacao = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsNotificacao"),
                                             evaluation::consultas::notificacao());
    cdsNotificacao->setUpdateTable(QStringLiteral("TreinamentoEmail"));
    cdsNotificacao->setKeyFields(QStringLiteral("TreinamentoEmailID"));
    cdsColaborador = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsColaborador"),
                                             evaluation::consultas::colaboradoresComEmail());
    cdsColaborador->setReadOnly(true);
    cdsColaborador->addCalculatedField(QStringLiteral("calcSelecionado"), data::FieldType::String, 12);
    // The mark comes from destinatarios_ and not from the query, so a refilled set shows once the
    // rows are calculated again.
    cdsColaborador->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds[QStringLiteral("calcSelecionado")].setValue(
            destinatarios_.contains(ds[QStringLiteral("ColaboradorID")].asInteger()) ? QStringLiteral("Selecionado")
                                                                                     : QString());
    });
    cdsNotificacao->beforePost.liga(this, [this](ClientDataSet& ds) {
        // Without a dataEnvio callback the row keeps the date it already has.
        if (dataEnvio) ds[QStringLiteral("Data")].setValue(dataEnvio());
        const QTime h = evaluation::HoraDeTexto(horaEnvio ? horaEnvio() : QString());
        // A missing callback or a text such as "25:00" is stored as 00:00 and does not refuse the
        // post.
        ds[QStringLiteral("Hora")].setValue(h.isValid() ? h : QTime(0, 0));
        if (ds[QStringLiteral("Assunto")].asString().trimmed().isEmpty())
            data::recusa(aoRecusar, {QStringLiteral("Necessario Informar um Assunto"), QStringLiteral("Assunto")});
        if (ds[QStringLiteral("Mensagem")].asString().trimmed().isEmpty())
            data::recusa(aoRecusar, {QStringLiteral("Necessario Informar uma Mensagem"), QStringLiteral("Mensagem")});
    });
}

TdmConfigEnvioNotificacao::~TdmConfigEnvioNotificacao() = default;

bool TdmConfigEnvioNotificacao::abre(int TreinamentoEmailID, int TreinamentoID) {
    cdsNotificacao->setParam(QStringLiteral("ID"), TreinamentoEmailID);
    cdsNotificacao->open();
    const bool existe = TreinamentoEmailID > 0 && !cdsNotificacao->isEmpty();
    if (existe) {
        cdsNotificacao->edit();
    } else {
        cdsNotificacao->append();
        cdsNotificacao->fieldByName(QStringLiteral("TreinamentoID")).setValue(TreinamentoID);
        cdsNotificacao->fieldByName(QStringLiteral("Enviado")).setValue(false);
    }
    // Filled before the employees open, because their calculated mark reads the set.
    carregaDestinatarios();
    AbreDataSetEmpresa(cdsColaborador, sessao_.EmpresaID);
    return existe;
}

int TdmConfigEnvioNotificacao::TreinamentoEmailID() const {
    if (cdsNotificacao->isEmpty()) return 0;
    return cdsNotificacao->fieldByName(QStringLiteral("TreinamentoEmailID")).asInteger();
}

void TdmConfigEnvioNotificacao::salva() {
    // Outside edit or insert there is nothing to write; abre leaves the row in one of the two.
    if (!cdsNotificacao->isEditing()) return;
    cdsNotificacao->post();
    cdsNotificacao->applyUpdatesOrAbort(-1);
    // The key is taken after the write and before the close: for a new notice the query parameter
    // still holds the value abre was given.
    const int id = TreinamentoEmailID();
    cdsNotificacao->close();
    cdsNotificacao->setParam(QStringLiteral("ID"), id);
    cdsNotificacao->open();
    cdsNotificacao->edit();
}

void TdmConfigEnvioNotificacao::carregaDestinatarios() {
    destinatarios_ = evaluation::destinatariosNotificacao(sessao_, TreinamentoEmailID());
}

void TdmConfigEnvioNotificacao::alternaDestinatario(int ColaboradorID) {
    evaluation::alternaDestinatario(sessao_, TreinamentoEmailID(), ColaboradorID);
}

void TdmConfigEnvioNotificacao::marcaTodos(bool incluir) {
    QList<int> listados;
    // The walk ends past the last row, so the current employee is lost until relista locates one.
    for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next())
        listados << cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    evaluation::marcaDestinatarios(sessao_, TreinamentoEmailID(), listados, incluir);
}

void TdmConfigEnvioNotificacao::relista(int ColaboradorID) {
    // The set comes first, since the refresh recalculates the marks from it.
    carregaDestinatarios();
    cdsColaborador->refresh();
    cdsColaborador->locate(QStringLiteral("ColaboradorID"), ColaboradorID);
}

} // namespace talvane
