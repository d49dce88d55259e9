/*
 * Lets the responsibilities chosen for one position-function link be put in order by hand. abre()
 * copies them into an in-memory dataset numbered from 1, sobe() and desce() swap key and text
 * between neighbouring rows while the numbers stay in place, and salva() stores each row's number.
 * No move reaches the database before salva() is called.
 */
#include "profiles/requisitos/udmOrderResp.h"

#include "core/data/clientdataset.h"
#include "core/data/controlessuspensos.h"
#include "core/data/connection.h"
#include "core/data/field.h"

namespace talvane::profiles {

using namespace talvane::data;

namespace {
const QString kChave = QStringLiteral("TAAAtividadeID");
const QString kTexto = QStringLiteral("Atividade");
const QString kOrdem = QStringLiteral("Ordem");
} // namespace

TdmOrderResp::TdmOrderResp(Sessao& sessao, int TituloAreaAtividadeID, QObject* parent)
    : QObject(parent), sessao_(sessao), link_(TituloAreaAtividadeID) {
    setObjectName(QStringLiteral("dmOrderResp"));
    // No connection is set, so edits on this dataset stay in memory.
    cdsOrdem = new ClientDataSet(this, QStringLiteral("cdsOrdem"));
    cdsOrdem->addField(kChave, FieldType::Integer);
    cdsOrdem->addField(kTexto, FieldType::String, 1000);
    cdsOrdem->addField(kOrdem, FieldType::Integer);
    cdsOrdem->createDataSet();
}

TdmOrderResp::~TdmOrderResp() = default;

void TdmOrderResp::abre() {
    // The stored order: Ordem (never ordered counts 0), then the text as the
    // lists order texts (without regard to case or accents).
    ClientDataSet lidas(nullptr, QStringLiteral("cdsLidas"));
    lidas.setConnection(sessao_.conexao);
    lidas.setCommandText(QStringLiteral(
        "SELECT x.TAAAtividadeID, a.Atividade, COALESCE(x.Ordem, 0) AS Ordem FROM TituloAreaAtividadeAtividade x "
        "JOIN Atividade a ON a.AtividadeID = x.AtividadeID "
        "JOIN AreaAtividade f ON f.AreaAtividadeID = a.AreaAtividadeID "
        "WHERE x.TituloAreaAtividadeID = :L AND f.EmpresaID = :E ORDER BY 3, a.Atividade COLLATE PTBR"));
    lidas.setParam(QStringLiteral("L"), link_);
    lidas.setParam(QStringLiteral("E"), sessao_.EmpresaID);
    // The key comes last to settle rows with equal number and text, so their order is the same on
    // each load.
    lidas.setIndexFieldNames(QStringLiteral("Ordem;Atividade;TAAAtividadeID"));
    lidas.open();

    data::ControlesSuspensos suspensos(*cdsOrdem);
    // Recreating the dataset drops the earlier rows, so a second call starts from the stored order
    // and loses moves not saved.
    cdsOrdem->close();
    cdsOrdem->createDataSet();
    const int chave = lidas.fieldByName(kChave).index();
    const int texto = lidas.fieldByName(kTexto).index();
    for (int i = 0; i < lidas.recordCount(); ++i) {
        cdsOrdem->append();
        cdsOrdem->fieldByName(kChave).setValue(lidas.valueAt(i, chave));
        cdsOrdem->fieldByName(kTexto).setValue(lidas.valueAt(i, texto));
        // Stored numbers 0, 0, 5 become 1, 2, 3, without gaps or repeats.
        cdsOrdem->fieldByName(kOrdem).setValue(i + 1);
        cdsOrdem->post();
    }
    cdsOrdem->first();
}

bool TdmOrderResp::vazio() const { return !cdsOrdem->active() || cdsOrdem->isEmpty(); }

// Swaps the responsibilities of two rows; each row keeps its number.
void TdmOrderResp::troca(int linhaA, int linhaB) {
    // All four values are read before the first edit, which would overwrite one pair. The
    // arguments count rows from 0 but setRecNo() counts from 1, hence the + 1.
    const int chave = cdsOrdem->fieldByName(kChave).index();
    const int texto = cdsOrdem->fieldByName(kTexto).index();
    const QVariant chaveA = cdsOrdem->valueAt(linhaA, chave), textoA = cdsOrdem->valueAt(linhaA, texto);
    const QVariant chaveB = cdsOrdem->valueAt(linhaB, chave), textoB = cdsOrdem->valueAt(linhaB, texto);
    cdsOrdem->setRecNo(linhaA + 1);
    cdsOrdem->edit();
    cdsOrdem->fieldByName(kChave).setValue(chaveB);
    cdsOrdem->fieldByName(kTexto).setValue(textoB);
    cdsOrdem->post();
    cdsOrdem->setRecNo(linhaB + 1);
    cdsOrdem->edit();
    cdsOrdem->fieldByName(kChave).setValue(chaveA);
    cdsOrdem->fieldByName(kTexto).setValue(textoA);
    cdsOrdem->post();
}

void TdmOrderResp::sobe() {
    if (vazio()) return;
    const int linha = cdsOrdem->recNo() - 1;
    if (linha <= 0) return;
    troca(linha, linha - 1);   // ends on the row above, where the moved one now is
}

void TdmOrderResp::desce() {
    if (vazio()) return;
    const int linha = cdsOrdem->recNo() - 1;
    if (linha >= cdsOrdem->recordCount() - 1) return;
    // The target row goes second because troca() leaves the cursor on its second argument, so
    // repeated calls carry the same responsibility on.
    troca(linha, linha + 1);
}

// Every row is written, moved or not, in one transaction, so that the stored numbers form one
// sequence. :L holds the update to this link; a choice removed meanwhile matches no row.
void TdmOrderResp::salva() {
    if (vazio()) return;
    SqlConnection& c = *sessao_.conexao;
    const int chave = cdsOrdem->fieldByName(kChave).index();
    const int ordem = cdsOrdem->fieldByName(kOrdem).index();
    Transaction t(c);
    for (int i = 0; i < cdsOrdem->recordCount(); ++i)
        c.execute(QStringLiteral("UPDATE TituloAreaAtividadeAtividade SET Ordem = :O "
                                 "WHERE TAAAtividadeID = :K AND TituloAreaAtividadeID = :L"),
                  {{QStringLiteral("O"), cdsOrdem->valueAt(i, ordem)},
                   {QStringLiteral("K"), cdsOrdem->valueAt(i, chave)},
                   {QStringLiteral("L"), link_}});
    t.commit();
}

} // namespace talvane::profiles
