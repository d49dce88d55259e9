/*
 * Keeps a company's notification settings in a single row and guards its values. abre must come
 * first: it loads the row, removes surplus ones and creates a default when there is none. After
 * that, validaAvisos checks each post through the dataset's beforePost event, while ajustaFaixa
 * keeps the two ends of an Exp range in order as they are edited.
 */
#include "shell/udmEmpresaNotificacaoConfig.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "shell/consultasEmpresa.h"
#include "shell/dadosSessao.h"

namespace talvane {

using namespace talvane::data;

TdmEmpresaNotificacaoConfig::TdmEmpresaNotificacaoConfig(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEmpresaNotificacaoConfig"));
    cdsConfig = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsConfig"), shell::consultas::notificacoesDaEmpresa());
    cdsConfig->setUpdateTable(QStringLiteral("EmpresaNotificacaoConfig"));
    cdsConfig->setKeyFields(QStringLiteral("EmpresaNotificacaoConfigID"));
    cdsConfig->beforePost.liga(this, [this](ClientDataSet&) { validaAvisos(); });
}

TdmEmpresaNotificacaoConfig::~TdmEmpresaNotificacaoConfig() = default;

void TdmEmpresaNotificacaoConfig::recusa(const QString& texto, const QString& campo) {
    data::recusa(aoRecusar, {texto, campo, QStringLiteral("Atenção")});
}

// Field names are built from the notice's name: "CNH" leads to CNHDiasAntes and CNHEmails. The Exp
// groups are not checked here.
void TdmEmpresaNotificacaoConfig::validaAvisos() {
    for (const char* aviso : {"Ferias", "CNH", "AniverCasa", "Aniver"}) {
        const QString campo = QString::fromLatin1(aviso);
        // A notice that is switched off may have zero days and no addresses, which is how
        // criaConfiguracaoPadrao leaves the first three.
        if (!cdsConfig->fieldByName(campo).asBoolean()) continue;
        if (cdsConfig->fieldByName(campo + QStringLiteral("DiasAntes")).asInteger() <= 0)
            recusa(QStringLiteral("Necessário preencher a quantidade de dias maior que zero."),
                   campo + QStringLiteral("DiasAntes"));
        if (cdsConfig->fieldByName(campo + QStringLiteral("Emails")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("Necessário preencher ao menos um e-mail."), campo + QStringLiteral("Emails"));
    }
}

// Only fills fields: the caller must have put the dataset into insert state before and must post
// afterwards, as abre does.
void TdmEmpresaNotificacaoConfig::criaConfiguracaoPadrao(ClientDataSet& cds, int empresaID) {
    const auto set = [&cds](const char* campo, const QVariant& v) { cds.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    set("EmpresaID", empresaID);
    for (const char* aviso : {"Ferias", "CNH", "AniverCasa"}) {
        set(aviso, false);
        set((QByteArray(aviso) + "DiasAntes").constData(), 0);
        set((QByteArray(aviso) + "Emails").constData(), QString());
    }
    // Aniver, AniverDiasAntes and AniverEmails start unset (null).
    const int faixas[3][2] = {{0, 45}, {46, 90}, {150, 195}};
    // The index is zero-based but the field names count from 1: i = 0 sets Exp1De to 0 and Exp1Ate
    // to 45, and i = 2 sets Exp3De to 150 and Exp3Ate to 195.
    for (int i = 0; i < 3; ++i) {
        const QByteArray exp = "Exp" + QByteArray::number(i + 1);
        set(exp.constData(), false);
        set((exp + "De").constData(), faixas[i][0]);
        set((exp + "Ate").constData(), faixas[i][1]);
        set((exp + "Emails").constData(), QString());
    }
}

// Returns a text for the user only when surplus rows were removed. Otherwise, and also without a
// central database, the result is empty.
QString TdmEmpresaNotificacaoConfig::abre() {
    if (!shell::temBancoCentral(sessao_)) return {};
    QString aviso;
    cdsConfig->close();
    cdsConfig->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsConfig->open();
    if (cdsConfig->recordCount() > 1) {
        // Rows left behind by an old fault: the newest one holds the
        // settings the company last saved; the others are removed.
        const int sobras = cdsConfig->recordCount() - 1;
        // Relies on the query returning the newest row first: the first record's key is the one
        // that is kept.
        cdsConfig->first();
        const QVariant manter = cdsConfig->fieldValue(QStringLiteral("EmpresaNotificacaoConfigID"));
        shell::removeOutrasNotificacoes(sessao_, manter);
        // Reloads so that the dataset no longer holds the deleted rows.
        cdsConfig->close();
        cdsConfig->open();
        // sobras was counted before the removal. With three rows it is 2, giving "3" and "as
        // outras 2"; with two rows it is 1, giving "a outra".
        aviso = (QStringLiteral("Foram encontradas %1 configurações de notificação para esta empresa. A mais "
                                "recente foi mantida e %2 foram excluídas; confira as configurações.")
                     .arg(sobras + 1)
                     .arg(sobras == 1 ? QStringLiteral("a outra") : QStringLiteral("as outras %1").arg(sobras)));
    }
    if (cdsConfig->isEmpty()) {
        cdsConfig->append();
        criaConfiguracaoPadrao(*cdsConfig, sessao_.EmpresaID);
        // This post goes through validaAvisos like one made by the user, so the defaults must
        // satisfy its checks.
        cdsConfig->post();
        cdsConfig->applyUpdatesOrAbort(0);
        // Reopened to work on the row as stored, including its key, which the defaults do not set.
        cdsConfig->close();
        cdsConfig->open();
    }
    return aviso;
}

// Call it once the changed value is in the field, naming that field; its name must end in "De" or
// "Ate". "Exp1De" loses 2 characters and "Exp2Ate" loses 3, leaving the prefix shared by both
// ends.
void TdmEmpresaNotificacaoConfig::ajustaFaixa(const QString& campo) {
    if (!cdsConfig->active() || cdsConfig->isEmpty()) return;
    const bool inferior = campo.endsWith(QStringLiteral("De"));
    const QString exp = campo.left(campo.size() - (inferior ? 2 : 3));
    Field& de = cdsConfig->fieldByName(exp + QStringLiteral("De"));
    Field& ate = cdsConfig->fieldByName(exp + QStringLiteral("Ate"));
    if (de.isNull() || ate.isNull() || de.asInteger() <= ate.asInteger()) return;
    // Edit mode starts only when a value has to change, so a range already in order leaves the
    // record untouched.
    if (!cdsConfig->isEditing()) cdsConfig->edit();
    // The end just edited wins and the other follows. Exp1De set to 60 with Exp1Ate at 45 raises
    // Exp1Ate to 60; Exp2Ate set to 30 with Exp2De at 46 lowers Exp2De to 30.
    if (inferior)
        ate.setValue(de.asInteger());
    else
        de.setValue(ate.asInteger());
}

} // namespace talvane
