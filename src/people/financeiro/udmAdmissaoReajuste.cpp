/*
 * Holds one person's employment rows and the pay adjustments of the current row, and deletes
 * either kind under strict conditions. abreAdmissoes comes first, since it stores the person that
 * the later queries and updates use; abreReajustes then follows the cursor of the employment rows.
 * Both datasets are read-only, so deletions run as SQL inside a transaction, after which the
 * datasets are refreshed and their cursors placed again. No return follows the calls to
 * people::recusa, so the code after them counts on a refusal leaving the method.
 */
#include "people/financeiro/udmAdmissaoReajuste.h"
#include "people/pecas.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/exclusao.h"
#include "core/utils/utils_dataset.h"

namespace talvane {

using namespace talvane::data;

namespace {

using people::kAtencao;

QString texto(ClientDataSet& ds, const char* campo) { return ds.fieldByName(QString::fromLatin1(campo)).asString(); }

} // namespace

// Defines both datasets without opening them. The employment rows come newest first, with the id
// deciding between equal dates; verificaEdicao and excluiAdmissao depend on that order when they
// take record 1 as the latest admission.
TdmAdmissaoReajuste::TdmAdmissaoReajuste(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmAdmissaoReajuste"));
    // The position and level a row shows: the ones held before its
    // adjustments when it has any, the person's current ones on the open row
    // without adjustments, none otherwise.
    cdsAdmissaoRescisao = CriaDataSet(
        this, QStringLiteral("cdsAdmissaoRescisao"),
        QStringLiteral(
            "SELECT car.ColaboradorAdmissaoRescisaoID, car.EmpresaID, car.ColaboradorID, car.Salario, car.DataAdmissao, "
            "car.DataRescisao, car.Observacao, car.Tipo, c.TituloID, c.TituloPlanoCarreiraID, "
            "(SELECT MAX(t.Titulo) FROM ColaboradorReajuste r JOIN Titulo t ON t.TituloID = r.TituloIDDe "
            " WHERE r.ColaboradorAdmissaoRescisaoID = car.ColaboradorAdmissaoRescisaoID) AS CargoReajuste, "
            "(SELECT MAX(p.Titulo) FROM ColaboradorReajuste r JOIN TituloPlanoCarreira p "
            " ON p.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDDe "
            " WHERE r.ColaboradorAdmissaoRescisaoID = car.ColaboradorAdmissaoRescisaoID) AS PlanoReajuste, "
            "ta.Titulo AS CargoAtual, pa.Titulo AS PlanoAtual "
            "FROM ColaboradorAdmissaoRescisao car "
            "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
            "LEFT JOIN Titulo ta ON ta.TituloID = c.TituloID "
            "LEFT JOIN TituloPlanoCarreira pa ON pa.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
            "WHERE car.ColaboradorID = :ColaboradorID "
            "ORDER BY car.DataAdmissao DESC, car.ColaboradorAdmissaoRescisaoID DESC"),
        sessao_.conexao);
    cdsAdmissaoRescisao->setReadOnly(true);
    cdsAdmissaoRescisao->addCalculatedField(QStringLiteral("calcTipo"), FieldType::String, 20);
    cdsAdmissaoRescisao->addCalculatedField(QStringLiteral("calcCargo"), FieldType::String, 150);
    cdsAdmissaoRescisao->addCalculatedField(QStringLiteral("calcPlanoCarreira"), FieldType::String, 300);
    // Fills the display columns row by row from the codes and titles that the query brings.
    cdsAdmissaoRescisao->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcTipo")).setValue(textoTipo(texto(ds, "Tipo")));
        const bool aberta = ds.fieldByName(QStringLiteral("DataRescisao")).isNull();
        // Takes the title from the adjustments first, then the person's current one if the row is
        // open, and otherwise shows "Nenhum". The query fills the current title on closed rows
        // too, so without the test of aberta an old employment would show today's position.
        auto mostra = [&](const char* reajuste, const char* atual, const char* calc) {
            QString v = texto(ds, reajuste);
            if (v.isEmpty() && aberta) v = texto(ds, atual);
            ds.fieldByName(QString::fromLatin1(calc)).setValue(v.isEmpty() ? QStringLiteral("Nenhum") : v);
        };
        mostra("CargoReajuste", "CargoAtual", "calcCargo");
        mostra("PlanoReajuste", "PlanoAtual", "calcPlanoCarreira");
    });

    // Adjustments come oldest first, so the last record is the latest one, which excluiReajuste
    // depends on. The left joins keep adjustments that have no position or level on one of their
    // sides.
    cdsReajuste = CriaDataSet(
        this, QStringLiteral("cdsReajuste"),
        QStringLiteral("SELECT r.*, td.Titulo AS lkTituloDe, tp.Titulo AS lkTituloPara, pd.Titulo AS lkPlanoDe, "
                       "pp.Titulo AS lkPlanoPara FROM ColaboradorReajuste r "
                       "LEFT JOIN Titulo td ON td.TituloID = r.TituloIDDe "
                       "LEFT JOIN Titulo tp ON tp.TituloID = r.TituloIDPara "
                       "LEFT JOIN TituloPlanoCarreira pd ON pd.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDDe "
                       "LEFT JOIN TituloPlanoCarreira pp ON pp.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDPara "
                       "WHERE r.ColaboradorID = :ColaboradorID "
                       "AND r.ColaboradorAdmissaoRescisaoID = :ColaboradorAdmissaoRescisaoID "
                       "ORDER BY r.DataReajuste, r.ColaboradorReajusteID"),
        sessao_.conexao);
    cdsReajuste->setReadOnly(true);
    // The fields are made at each opening: "% Reajuste" gets its two decimals then.
    cdsReajuste->afterOpen.liga(this, [](ClientDataSet& ds) {
        if (Field* f = ds.findField(QStringLiteral("PorcentReajuste"))) f->displayFormat = QStringLiteral("0.00");
    });
    cdsReajuste->addCalculatedField(QStringLiteral("calcMotivo"), FieldType::String, 20);
    cdsReajuste->addCalculatedField(QStringLiteral("calcTipoAnterior"), FieldType::String, 20);
    cdsReajuste->addCalculatedField(QStringLiteral("calcTipoPosterior"), FieldType::String, 20);
    // Turns the stored one-letter codes into words; a code that is not recognised leaves its
    // column blank.
    cdsReajuste->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcMotivo")).setValue(textoMotivo(texto(ds, "Motivo")));
        ds.fieldByName(QStringLiteral("calcTipoAnterior")).setValue(textoTipoReajuste(texto(ds, "TipoAnterior")));
        ds.fieldByName(QStringLiteral("calcTipoPosterior")).setValue(textoTipoReajuste(texto(ds, "TipoPosterior")));
    });
}

TdmAdmissaoReajuste::~TdmAdmissaoReajuste() = default;

// Turns a missing connection into an exception, so callers can use the reference without a test of
// their own.
SqlConnection& TdmAdmissaoReajuste::conexao() const {
    if (!sessao_.conexao) throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
    return *sessao_.conexao;
}

// Everything other than "M", an empty code included, reads as "Horista"; textoTipoReajuste differs
// in giving an empty text for unknown codes.
QString TdmAdmissaoReajuste::textoTipo(const QString& tipo) {
    return tipo == QStringLiteral("M") ? QStringLiteral("Mensalista") : QStringLiteral("Horista");
}

QString TdmAdmissaoReajuste::textoMotivo(const QString& motivo) {
    if (motivo == QStringLiteral("D")) return QStringLiteral("Dissídio");
    if (motivo == QStringLiteral("M")) return QStringLiteral("Meritismo");
    if (motivo == QStringLiteral("O")) return QStringLiteral("Outros");
    return {};
}

// An adjustment without a recorded type gets an empty text instead of a default.
QString TdmAdmissaoReajuste::textoTipoReajuste(const QString& tipo) {
    if (tipo == QStringLiteral("H")) return QStringLiteral("Horista");
    if (tipo == QStringLiteral("M")) return QStringLiteral("Mensalista");
    return {};
}

// ---- employment rows ------------------------------------------------------------------------------

void TdmAdmissaoReajuste::abreAdmissoes(int ColaboradorID) {
    // Kept because contaAbertas, abreReajustes and the deletions take no person as argument.
    colaborador_ = ColaboradorID;
    AbreDataSetComParametro(QStringLiteral("ColaboradorID"), ColaboradorID, nullptr, cdsAdmissaoRescisao);
    vaiParaAberta();
}

// Moves the cursor itself while searching and leaves it on the first row without a termination
// date, which is the newest open one because of the sort order. With none open it goes back to the
// newest row and returns false. Record numbers start at 1.
bool TdmAdmissaoReajuste::vaiParaAberta() {
    if (!cdsAdmissaoRescisao->active()) return false;
    for (int r = 1; r <= cdsAdmissaoRescisao->recordCount(); ++r) {
        cdsAdmissaoRescisao->setRecNo(r);
        if (cdsAdmissaoRescisao->fieldByName(QStringLiteral("DataRescisao")).isNull()) return true;
    }
    cdsAdmissaoRescisao->first();
    return false;
}

// Counts in the database and not in the loaded rows, so an employment opened elsewhere since the
// last refresh is included.
int TdmAdmissaoReajuste::contaAbertas() const {
    return conexao()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c "
                               "AND DataRescisao IS NULL"),
                {{QStringLiteral("c"), colaborador_}})
        .toInt();
}

TdmAdmissaoReajuste::Botoes TdmAdmissaoReajuste::estadoBotoes() const {
    Botoes b;
    const bool vazia = !cdsAdmissaoRescisao->active() || cdsAdmissaoRescisao->isEmpty();
    // A new employment is offered only while none is open. The test of vazia comes first, so with
    // no rows loaded the count is not queried.
    b.novo = vazia || contaAbertas() == 0;
    b.editar = b.excluir = !vazia;
    return b;
}

// Returns normally when editing may go on. Without a row it throws Abort, which carries no text
// here; a record number other than 1 means that a later admission exists.
void TdmAdmissaoReajuste::verificaEdicao() {
    if (!cdsAdmissaoRescisao->active() || cdsAdmissaoRescisao->isEmpty()) throw Abort();
    if (cdsAdmissaoRescisao->recNo() != 1)
        people::recusa(aoRecusar, {QStringLiteral("Impossível editar, poís há admissão posterior a admissão selecionada."),
                                   QString(), kAtencao});
}

// Returns false when there is no row or the user declines, and true once the row is gone. The
// conditions that forbid the deletion are all tested before the transaction begins, so a refusal
// leaves the data untouched.
bool TdmAdmissaoReajuste::excluiAdmissao() {
    if (!cdsAdmissaoRescisao->active() || cdsAdmissaoRescisao->isEmpty()) return false;
    if (cdsAdmissaoRescisao->recNo() != 1)
        people::recusa(aoRecusar, {QStringLiteral("Impossível excluir, poís há admissão posterior a admissão selecionada."),
                                   QString(), kAtencao});
    const int id = cdsAdmissaoRescisao->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID")).asInteger();
    SqlConnection& c = conexao();
    const QVariantMap pId{{QStringLiteral("a"), id}};
    const QVariantMap pCol{{QStringLiteral("c"), colaborador_}};
    // Adjustments have to be removed first, one at a time through excluiReajuste, which also
    // restores the earlier pay.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste WHERE ColaboradorAdmissaoRescisaoID = :a"), pId).toInt() > 0)
        people::recusa(aoRecusar, {QStringLiteral("Impossível excluir, poís há reajustes vínculados a este salário."),
                                   QString(), kAtencao});
    if (!pergunta(ui::textoExclusao(QStringLiteral("este registro")))) return false;
    // Counted by person, not by employment row: a single vacation record blocks the deletion of
    // whichever of the person's employments is selected.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), pCol).toInt() > 0)
        people::recusa(aoRecusar, {QStringLiteral("Não é possível excluir, poís existem registro de férias deste colaborador."),
                                   QString(), kAtencao});
    // Payroll records name the row: they would lose their employment.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ColaboradorAdmissaoRescisaoID = :a"), pId).toInt() > 0)
        people::recusa(aoRecusar, {QStringLiteral("Não é possível excluir, poís existem folhas de pagamento vínculadas a "
                                                  "esta admissão."),
                                   QString(), kAtencao});
    {
        // The two deletions belong together. commit is the last step, so an exception before it
        // means that neither is committed.
        Transaction t(c);
        passo(QStringLiteral("experiencia"));
        // These rows refer to the employment row by its id, so they go before it.
        c.execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisaoExp WHERE ColaboradorAdmissaoRescisaoID = :a"), pId);
        passo(QStringLiteral("admissao"));
        // No affected row means that it vanished after it was loaded. The exception skips the
        // commit, which also holds back the deletion just above.
        if (c.execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :a"), pId) == 0)
            throw DatabaseError(QStringLiteral("A admissão já havia sido excluída por outro usuário."));
        t.commit();
    }
    cdsAdmissaoRescisao->refresh();
    // The row under the cursor no longer exists, so the cursor is placed as it is after a first
    // opening.
    vaiParaAberta();
    // Comes after the refresh, which still reads through this connection.
    c.close();
    return true;
}

// ---- adjustments --------------------------------------------------------------------------------------

void TdmAdmissaoReajuste::abreReajustes() {
    // With no current employment row the parameter is -1, so the list opens empty, ids being
    // positive, instead of keeping the adjustments of a row shown before.
    const bool temLinha = cdsAdmissaoRescisao->active() && !cdsAdmissaoRescisao->isEmpty();
    // The dataset is closed before its parameters change, so that open runs the query with the new
    // values.
    cdsReajuste->close();
    cdsReajuste->setParam(QStringLiteral("ColaboradorID"), colaborador_);
    cdsReajuste->setParam(
        QStringLiteral("ColaboradorAdmissaoRescisaoID"),
        temLinha ? cdsAdmissaoRescisao->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID")).asInteger() : -1);
    cdsReajuste->open();
}

// Undoes the latest adjustment: it writes the earlier pay, and where it applies the earlier
// position and level, back before deleting the record. Returns false when there is nothing to
// delete or the user declines.
bool TdmAdmissaoReajuste::excluiReajuste() {
    if (!cdsReajuste->active() || cdsReajuste->isEmpty()) return false;
    // Only the last one can be undone, because its earlier values are what gets restored. With
    // 1000 to 1100 followed by 1100 to 1200, removing the second returns to 1100; removing the
    // first would write 1000 while the second still stands.
    if (cdsReajuste->recNo() != cdsReajuste->recordCount())
        people::recusa(aoRecusar, {QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."),
                                   QString(), kAtencao});
    if (!pergunta(ui::textoExclusao(
            QStringLiteral("o registro selecionado"),
            QStringLiteral("\n\nAtenção: Ao excluir um reajuste, o salário e o cargo (se houver alteração) serão alterados "
                           "de acordo com a origem."))))
        return false;
    auto valor = [this](const char* campo) { return cdsReajuste->fieldValue(QString::fromLatin1(campo)); };
    // Null is read as 0, which the tests below take as no position or no level.
    auto inteiro = [this](const char* campo) {
        const Field& f = cdsReajuste->fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? 0 : f.asInteger();
    };
    const int reajuste = inteiro("ColaboradorReajusteID");
    // Taken from the adjustment itself, so the salary goes back to the employment it belongs to,
    // wherever the other dataset's cursor stands.
    const int admissao = inteiro("ColaboradorAdmissaoRescisaoID");
    const int tituloDe = inteiro("TituloIDDe");
    const int planoDe = inteiro("TituloPlanoCarreiraIDDe");
    // A null that still carries the integer type, for binding to the level column: a planoDe of 0
    // is written as NULL and not as 0.
    const QVariant semPlano(QMetaType(QMetaType::Int));
    const QVariant plano = planoDe > 0 ? QVariant(planoDe) : semPlano;

    SqlConnection& c = conexao();
    {
        Transaction t(c);
        // The salary and type go back on the employment row the adjustment changed.
        passo(QStringLiteral("salario"));
        c.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :s, Tipo = :t "
                                 "WHERE ColaboradorAdmissaoRescisaoID = :a"),
                  {{QStringLiteral("s"), valor("SalarioAnterior")}, {QStringLiteral("t"), valor("TipoAnterior")},
                   {QStringLiteral("a"), admissao}});
        // Position and level are the person's now: they go back only when
        // the adjustment belongs to the open employment.
        const bool aberta = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao "
                                                    "WHERE ColaboradorAdmissaoRescisaoID = :a AND DataRescisao IS NULL"),
                                     {{QStringLiteral("a"), admissao}})
                                .toInt() > 0;
        if (aberta) {
            passo(QStringLiteral("cargo"));
            // Without an earlier position on record the person keeps the current one.
            if (tituloDe > 0)
                c.execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t WHERE ColaboradorID = :c"),
                          {{QStringLiteral("t"), tituloDe}, {QStringLiteral("c"), colaborador_}});
            // Unlike the position, the level is written even when there was none before: an
            // adjustment that gave a first level is undone by setting it back to NULL.
            c.execute(QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                      {{QStringLiteral("p"), plano}, {QStringLiteral("c"), colaborador_}});
        }
        passo(QStringLiteral("reajuste"));
        // If the adjustment was already gone, the exception comes before the commit, so the salary
        // and position changes above are not committed either.
        if (c.execute(QStringLiteral("DELETE FROM ColaboradorReajuste WHERE ColaboradorReajusteID = :r"),
                      {{QStringLiteral("r"), reajuste}}) == 0)
            throw DatabaseError(QStringLiteral("O reajuste já havia sido excluído por outro usuário."));
        t.commit();
    }
    // The refresh brings in the restored salary and type; the id is saved first so that locate can
    // return to the same employment row.
    const QVariant atual = cdsAdmissaoRescisao->fieldValue(QStringLiteral("ColaboradorAdmissaoRescisaoID"));
    cdsAdmissaoRescisao->refresh();
    cdsAdmissaoRescisao->locate(QStringLiteral("ColaboradorAdmissaoRescisaoID"), atual);
    cdsReajuste->refresh();
    // Leaves the cursor on the latest remaining adjustment, the one that can be deleted next.
    cdsReajuste->last();
    c.close();
    return true;
}

// Takes the person as an argument and does not use colaborador_, so it can be called before
// abreAdmissoes. Rows tied to a terminated employment are not counted.
int TdmAdmissaoReajuste::contaExperienciasAbertas(int ColaboradorID) const {
    return conexao()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp e JOIN ColaboradorAdmissaoRescisao car "
                               "ON car.ColaboradorAdmissaoRescisaoID = e.ColaboradorAdmissaoRescisaoID "
                               "WHERE car.ColaboradorID = :c AND car.DataRescisao IS NULL"),
                {{QStringLiteral("c"), ColaboradorID}})
        .toInt();
}

} // namespace talvane
