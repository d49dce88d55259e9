/*
 * Feeds three lists for one person: benefits, vacation periods with their bookings, and validated
 * payrolls. The constructor sets up the queries and their calculated fields, and each abre method
 * binds the person and reopens its list. The calculated fields don't compute amounts or balances
 * themselves but ask the benefit and vacation modules, so those modules' caches have to be
 * refreshed before a list is reopened. The lists are read-only and deletions go straight to the
 * connection as SQL. The person given to the last benefit or vacation opening is remembered, and
 * single-row deletions are limited to that person.
 */
#include "people/financeiro/udmFinanceiroColaborador.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"

namespace talvane {

using namespace talvane::data;

namespace {

// Builds the named values for one statement. Names are written without the colon the SQL puts
// before them, and a name given twice keeps the last value.
QVariantMap parametros(std::initializer_list<std::pair<const char*, QVariant>> l) {
    QVariantMap m;
    for (const auto& [k, v] : l) m.insert(QString::fromLatin1(k), v);
    return m;
}

// A variable benefit's value as the benefits module gives it ("1.234,5" or "0").
double numeroDe(const QString& texto) {
    // A text that parseNumber rejects counts as 0, so the amount fields filled from it get a
    // number in either case.
    double v = 0;
    return fmt::parseNumber(texto, &v) ? v : 0.0;
}

// The wording is the same for one day and for several: 1 gives "1 Dia(s)", 12 gives "12 Dia(s)".
QString textoDias(int dias) { return QString::number(dias) + QStringLiteral(" Dia(s)"); }

} // namespace

TdmFinanceiroColaborador::TdmFinanceiroColaborador(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFinanceiroColaborador"));
    // Set before any list can open: calculaBeneficio calls it for each variable benefit, and
    // calling an empty std::function throws.
    hoje = [] { return QDate::currentDate(); };

    // The benefit's name only from the company's own catalogue; the health
    // plan's line by its key.
    cdsBeneficio = CriaDataSet(
        this, QStringLiteral("cdsBeneficioColaborador"),
        QStringLiteral("SELECT cb.*, d.Nome, "
                       "(SELECT b.Nome FROM Beneficio b JOIN BeneficioTipo bt ON bt.BeneficioTipoID = b.BeneficioTipoID "
                       " WHERE b.BeneficioID = cb.BeneficioID AND bt.EmpresaID = :EmpresaID) AS NomeBeneficio, "
                       "ps.Plano, ps.Acomodacao, ps.IdadeInicio, ps.IdadeFim "
                       "FROM ColaboradorBeneficio cb "
                       "LEFT JOIN ColaboradorDependente d ON d.ColaboradorDependenteID = cb.ColaboradorDependenteID "
                       "LEFT JOIN PlanoSaude ps ON ps.PlanoSaudeID = cb.PlanoSaudeID "
                       "WHERE cb.ColaboradorID = :ColaboradorID ORDER BY cb.ColaboradorBeneficioID"),
        sessao_.conexao);
    // The rows mix joined and calculated columns, so nothing is written through this dataset;
    // excluiBeneficio deletes by key with its own statement.
    cdsBeneficio->setReadOnly(true);
    // calculaBeneficio fills these fields and finds them by name, so a field renamed here has to
    // be renamed there too.
    cdsBeneficio->addCalculatedField(QStringLiteral("calcVariavel"), FieldType::Boolean);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcAgregarSalario"), FieldType::Boolean);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcCustoEmpresa"), FieldType::Currency);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcDesconto"), FieldType::Float);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcValorDesconto"), FieldType::Float);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcTituloBeneficio"), FieldType::String, 200);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcSalarioDesc"), FieldType::Currency);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcSalarioDescS"), FieldType::String, 100);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcPlanoSaude"), FieldType::Boolean);
    // The grid's three tick columns: variable benefit, health plan, added to the salary.
    for (const char* n : {"OK3", "OK2", "OK"}) cdsBeneficio->addCalculatedField(QString::fromLatin1(n), FieldType::Boolean);
    // The handler reaches the benefits module through beneficios(), so calculating a row can be
    // what first brings the module in.
    cdsBeneficio->onCalcFields.liga(this, [this](ClientDataSet& ds) { calculaBeneficio(ds); });

    // The key after DataSistema settles the order of periods stored with the same date, so a
    // re-read shows them in the same sequence.
    cdsCF = CriaDataSet(this, QStringLiteral("cdsCF"),
                        QStringLiteral("SELECT ColaboradorFeriasID, ColaboradorID, DataPrevista, DataSaida, DataRetorno, Obs, "
                                       "DataSistema, PeriodoAquisitivoInicio, PeriodoAquisitivoFim FROM ColaboradorFerias "
                                       "WHERE ColaboradorID = :ColaboradorID ORDER BY DataSistema, ColaboradorFeriasID"),
                        sessao_.conexao);
    cdsCF->setReadOnly(true);
    // Balance and days taken each come twice: as an integer to compute with and as a text to show.
    // calculaPeriodo sets both from the same answer.
    cdsCF->addCalculatedField(QStringLiteral("calcPeriodoAquisitivo"), FieldType::String, 200);
    cdsCF->addCalculatedField(QStringLiteral("calcFeriasInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcSaldoFerias"), FieldType::String, 100);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozadosInt"), FieldType::Integer);
    cdsCF->addCalculatedField(QStringLiteral("calcTotalDiasGozados"), FieldType::String, 100);
    cdsCF->addCalculatedField(QStringLiteral("calcEstaVencida"), FieldType::Boolean);
    cdsCF->onCalcFields.liga(this, [this](ClientDataSet& ds) { calculaPeriodo(ds); });
    // Keeps the bookings in step with the periods: when the cursor moves to another period, the
    // filter on cdsCFG is set again.
    cdsCF->afterScroll.liga(this, [this](ClientDataSet&) { filtraGozos(); });

    // Reads the bookings of all the person's periods at once, and filtraGozos then narrows them to
    // the current period. The join is needed because the person is matched on the period row.
    cdsCFG = CriaDataSet(this, QStringLiteral("cdsCFG"),
                         QStringLiteral("SELECT g.ColaboradorFeriasGozoID, g.ColaboradorFeriasID, g.DiasAbonoPecuniario, "
                                        "g.AbonoPecuniario, g.DiasDescontar, g.DiasConceder, g.PeriodoGozoInicio, "
                                        "g.PeriodoGozoFim, g.AbonoPecuniarioInicio, g.AbonoPecuniarioFim, g.DataRetorno, "
                                        "g.DataEmissao, g.DataPagamento, g.ValorPagamento, g.obs, g.ColaboradorFeriasColetivaID "
                                        "FROM ColaboradorFeriasGozo g "
                                        "JOIN ColaboradorFerias cf ON cf.ColaboradorFeriasID = g.ColaboradorFeriasID "
                                        "WHERE cf.ColaboradorID = :ColaboradorID "
                                        "ORDER BY g.ColaboradorFeriasID, g.ColaboradorFeriasGozoID"),
                         sessao_.conexao);
    cdsCFG->setReadOnly(true);

    // Needs two values bound, the person and one employment row, so payrolls from an earlier
    // employment of the same person stay out. Records not yet validated are left out as well.
    cdsFolha = CriaDataSet(this, QStringLiteral("cdsFolhaPagamento"),
                           QStringLiteral("SELECT FolhaPagamentoID, ColaboradorID, Referencia, TituloID, "
                                          "ColaboradorAdmissaoRescisaoID, SalarioBase, HashNum, TotalVencimento, TotalDesconto, "
                                          "SalarioLiquido, BaseFGTS, BaseINSS, FGTS, BaseIRRF, FaixaIRRF, Validado "
                                          "FROM FolhaPagamento WHERE ColaboradorID = :ColaboradorID "
                                          "AND ColaboradorAdmissaoRescisaoID = :ColaboradorAdmissaoRescisaoID "
                                          "AND Validado = TRUE ORDER BY Referencia, FolhaPagamentoID"),
                           sessao_.conexao);
    cdsFolha->setReadOnly(true);
    // Seven characters hold exactly "MM/yyyy", as in "03/2024".
    cdsFolha->addCalculatedField(QStringLiteral("calcReferencia"), FieldType::String, 7);
    cdsFolha->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const QDate r = ds.fieldByName(QStringLiteral("Referencia")).asDate();
        // A reference of 1 March 2024 becomes "03/2024"; a missing or invalid date gives an empty
        // text.
        ds.fieldByName(QStringLiteral("calcReferencia")).setValue(r.isValid() ? r.toString(QStringLiteral("MM/yyyy")) : QString());
    });
}

TdmBeneficio& TdmFinanceiroColaborador::beneficios() {
    // Asked for once and then kept, so the caches that abreBeneficios refreshes are the same ones
    // calculaBeneficio and textoTotais read later.
    if (!beneficios_) beneficios_ = &moduloBeneficio(sessao_, this);
    return *beneficios_;
}

TdmFerias& TdmFinanceiroColaborador::ferias() {
    // Kept like the benefits module: the instance refreshed after a deletion has to be the one
    // calculaPeriodo asks.
    if (!ferias_) ferias_ = &moduloFerias(sessao_, this);
    return *ferias_;
}

// ---- benefits ------------------------------------------------------------------------------------

void TdmFinanceiroColaborador::calculaBeneficio(ClientDataSet& ds) {
    // Works from one of two sources. A variable benefit takes its amounts from the module's values
    // for the current month, any other from the columns of the row itself. The title stays empty
    // until the end unless the month has no values.
    auto campo = [&ds](const char* n) -> Field& { return ds.fieldByName(QString::fromLatin1(n)); };
    const int beneficio = campo("BeneficioID").asInteger();
    const QString nome = campo("NomeBeneficio").asString();
    QString titulo;
    const bool variavel = beneficios().temBeneficioVariavel(beneficio);
    campo("calcVariavel").setValue(variavel);
    if (variavel) {
        const QDate d = hoje();
        // The third argument picks the answer: 1 the added-to-salary flag, 2 the company's cost, 3
        // the discount, 4 the discount's amount. An empty answer to 1 means the month isn't
        // configured, and the other three are then not asked.
        const QString agregar = beneficios().retornaCalcBeneficioVariavel(d.month(), d.year(), 1, beneficio);
        if (agregar.isEmpty()) {
            // Zeros and false rather than nulls, so the row still shows definite values while its
            // title carries the warning.
            campo("calcAgregarSalario").setValue(false);
            campo("calcCustoEmpresa").setValue(0.0);
            campo("calcDesconto").setValue(0.0);
            campo("calcValorDesconto").setValue(0.0);
            titulo = nome + QString::fromUtf8(" (Benefício váriavel não configurado)");
        } else {
            // The flag arrives as text. "0" and "False" in any letter case mean no; any other
            // non-empty text, such as "1" or "True", means yes.
            campo("calcAgregarSalario").setValue(agregar != QStringLiteral("0") && agregar.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0);
            // These answers are formatted texts, so they go through numeroDe: "1.234,5" is stored
            // as 1234.5.
            campo("calcCustoEmpresa").setValue(numeroDe(beneficios().retornaCalcBeneficioVariavel(d.month(), d.year(), 2, beneficio)));
            campo("calcDesconto").setValue(numeroDe(beneficios().retornaCalcBeneficioVariavel(d.month(), d.year(), 3, beneficio)));
            campo("calcValorDesconto").setValue(numeroDe(beneficios().retornaCalcBeneficioVariavel(d.month(), d.year(), 4, beneficio)));
        }
    } else {
        // Only the flag turns null into false, because the OK tick column is copied from it. The
        // three amounts below are copied as they are, null included.
        campo("calcAgregarSalario").setValue(campo("AgregarSalario").isNull() ? QVariant(false) : campo("AgregarSalario").value());
        campo("calcCustoEmpresa").setValue(campo("CustoEmpresa").value());
        campo("calcDesconto").setValue(campo("Desconto").value());
        campo("calcValorDesconto").setValue(campo("ValorDesconto").value());
    }
    // A title already set here is the not-configured warning, which must not be overwritten by the
    // plain name or the health plan's text.
    if (titulo.isEmpty()) {
        // With name "Saúde", plan "Ouro", accommodation "Quarto" and ages 0 to 18 the title reads
        // "Saúde( Ouro-Quarto[Idade de 0 a 18 anos] )".
        if (!campo("PlanoSaudeID").isNull()) {
            titulo = nome + QStringLiteral("( ") + campo("Plano").asString() + QLatin1Char('-') + campo("Acomodacao").asString() +
                     QStringLiteral("[Idade de ") + campo("IdadeInicio").asString() + QStringLiteral(" a ") +
                     campo("IdadeFim").asString() + QStringLiteral(" anos] )");
        } else {
            titulo = nome;
        }
    }
    campo("calcTituloBeneficio").setValue(titulo);
    // The salary deduction is looked up by the key of the person's row, not by the benefit, since
    // two people with the same benefit can have different deductions.
    const int id = campo("ColaboradorBeneficioID").asInteger();
    const double desconto = beneficios().retornaDescontoSalario(id);
    campo("calcSalarioDesc").setValue(desconto);
    // A row the module does not hold yet is still free of deductions.
    const QString descricao = beneficios().retornaDescontoSalario_Descricao(id, desconto);
    campo("calcSalarioDescS").setValue(descricao.isEmpty() ? QStringLiteral("Sem desconto") : descricao);
    campo("calcPlanoSaude").setValue(beneficios().temPlanoSaude(beneficio));
    // The tick columns copy fields set above, so they have to stay after them.
    campo("OK3").setValue(campo("calcVariavel").value());
    campo("OK2").setValue(campo("calcPlanoSaude").value());
    campo("OK").setValue(campo("calcAgregarSalario").value());
}

void TdmFinanceiroColaborador::abreBeneficios(int ColaboradorID) {
    // Remembered for atualizaBeneficios, textoTotais and excluiBeneficio, which take no person of
    // their own; they depend on this method having run first.
    colaboradorBeneficios_ = ColaboradorID;
    // The rows' amounts and the totals come from the run's caches, read at
    // sign-in: the employee's salary and rows, the variable benefits' months
    // and the health plans read again, so a benefit or month value another
    // clerk stored since then shows its amounts (the other employees' rows
    // are not read: entering the tab costs the same in a company of any size).
    TdmBeneficio& caches = beneficios();
    // The three refreshes come before the list opens because calculaBeneficio reads these caches
    // for each row; in the other order the rows would show the earlier amounts.
    caches.refreshColaborador(ColaboradorID);
    caches.refreshBV();
    caches.refreshPS();
    // Closed first so that opening runs the query again with the new person instead of keeping the
    // old rows.
    cdsBeneficio->close();
    cdsBeneficio->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsBeneficio->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsBeneficio->open();
    for (const char* n : {"calcDesconto", "calcValorDesconto"})
        cdsBeneficio->fieldByName(QString::fromLatin1(n)).displayFormat = QStringLiteral("###,##0.00");
}

void TdmFinanceiroColaborador::atualizaBeneficios() { abreBeneficios(colaboradorBeneficios_); }

QString TdmFinanceiroColaborador::textoDiasUteis() {
    // The month named is the module's own mesAtual, not the month of hoje(), so replacing hoje
    // does not change this text.
    return QString::fromUtf8("Calculos do Tipo de Valor \"Diário\" são calculados com base em ") + NomeMes(beneficios().mesAtual()) +
           QStringLiteral(" (") + QString::number(beneficios().diasUteis()) + QString::fromUtf8(" dias úteis)");
}

QString TdmFinanceiroColaborador::textoTotais() {
    // The totals are calculated for the listed person just before they are read, so they don't
    // depend on an earlier call for someone else. Without a result both totals show as zero.
    beneficios().calculaBeneficiosColaborador(colaboradorBeneficios_);
    const DescontosBeneficios* d = beneficios().DescColaborador;
    return QStringLiteral("Total Agregado: ") + fmt::money(d ? d->TotalAgregado : 0.0) + QStringLiteral("   |   Total Descontado: ") +
           fmt::money(d ? d->TotalDesconto : 0.0) + QStringLiteral("   ");
}

int TdmFinanceiroColaborador::contaPlanosSaudeEmpresa() {
    // The company is recorded on the benefit's type, so price lines reach it through two joins.
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude ps JOIN Beneficio b ON b.BeneficioID = ps.BeneficioID "
                                "JOIN BeneficioTipo bt ON bt.BeneficioTipoID = b.BeneficioTipoID WHERE bt.EmpresaID = :EmpresaID"),
                 parametros({{"EmpresaID", sessao_.EmpresaID}}))
        .toInt();
}

bool TdmFinanceiroColaborador::temPlanoSaudeProprio(int ColaboradorID) {
    // A row without a dependant is the person's own plan; plans held only for dependants give
    // false.
    return sessao_.conexao
               ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio WHERE ColaboradorID = :ColaboradorID "
                                       "AND PlanoSaudeID IS NOT NULL AND ColaboradorDependenteID IS NULL"),
                        parametros({{"ColaboradorID", ColaboradorID}}))
               .toInt() > 0;
}

int TdmFinanceiroColaborador::contaDependentes(int ColaboradorID) {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :ColaboradorID"),
                 parametros({{"ColaboradorID", ColaboradorID}}))
        .toInt();
}

int TdmFinanceiroColaborador::contaBeneficiosVariaveisEmpresa() {
    // EXISTS counts a benefit once however many month rows it has: one benefit with twelve months
    // counts 1, where a join would count 12.
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM Beneficio b JOIN BeneficioTipo bt ON bt.BeneficioTipoID = b.BeneficioTipoID "
                                "WHERE bt.EmpresaID = :EmpresaID AND EXISTS "
                                "(SELECT 1 FROM BeneficioVariavel v WHERE v.BeneficioID = b.BeneficioID)"),
                 parametros({{"EmpresaID", sessao_.EmpresaID}}))
        .toInt();
}

void TdmFinanceiroColaborador::excluiBeneficio(int ColaboradorBeneficioID) {
    // Only a row of the person the list shows.
    sessao_.conexao->execute(QStringLiteral("DELETE FROM ColaboradorBeneficio WHERE ColaboradorBeneficioID = :id "
                                            "AND ColaboradorID = :ColaboradorID"),
                             parametros({{"id", ColaboradorBeneficioID}, {"ColaboradorID", colaboradorBeneficios_}}));
}

// ---- vacations ------------------------------------------------------------------------------------

void TdmFinanceiroColaborador::calculaPeriodo(ClientDataSet& ds) {
    // The module answers by the period's key from its own lists, so after a change to bookings or
    // periods refreshFerias has to run before this does.
    auto campo = [&ds](const char* n) -> Field& { return ds.fieldByName(QString::fromLatin1(n)); };
    const int id = campo("ColaboradorFeriasID").asInteger();
    campo("calcPeriodoAquisitivo")
        .setValue(TdmFerias::formataPeriodoAquisitivo(campo("PeriodoAquisitivoInicio").asDate(), campo("PeriodoAquisitivoFim").asDate()));
    const int saldo = ferias().retornaSaldoFeriasInteiro(id);
    campo("calcFeriasInt").setValue(saldo);
    // The text hides a zero or negative balance while the integer keeps it: -2 is stored as -2 and
    // shown as "Nenhum", 12 is shown as "12 Dia(s)".
    campo("calcSaldoFerias").setValue(saldo < 1 ? QStringLiteral("Nenhum") : textoDias(saldo));
    const int gozados = ferias().retornaDiasGozados(id);
    campo("calcTotalDiasGozadosInt").setValue(gozados);
    campo("calcTotalDiasGozados").setValue(gozados == 0 ? QStringLiteral("Nenhum") : textoDias(gozados));
    campo("calcEstaVencida").setValue(ferias().verificaFeriasEstaVencida(id));
}

void TdmFinanceiroColaborador::abreFerias(int ColaboradorID) {
    colaboradorFerias_ = ColaboradorID;
    // Notes the current period so that re-reading, for example after a booking is deleted, returns
    // to it. It stays invalid when there is no row to return to.
    const QVariant atual = cdsCF->active() && !cdsCF->isEmpty() ? cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).value()
                                                                 : QVariant();
    // Bookings are reopened before periods: moving the cursor of cdsCF triggers filtraGozos, which
    // should then find the new person's bookings and not the previous person's.
    cdsCFG->close();
    cdsCFG->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsCFG->open();
    cdsCF->close();
    cdsCF->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsCF->open();
    // After a change of person the old key isn't in the new list, so the search finds nothing.
    if (atual.isValid()) cdsCF->locate(QStringLiteral("ColaboradorFeriasID"), atual);
    // Called outright so that the filter is right even if the reopening moved no cursor, as with a
    // person without periods.
    filtraGozos();
}

void TdmFinanceiroColaborador::filtraGozos() {
    // Reached while abreFerias has the bookings closed; there is nothing to filter yet, and the
    // call at its end sets the filter.
    if (!cdsCFG->active()) return;
    if (!cdsCF->active()) {
        // Without an open period list, a key that no period has hides all bookings instead of
        // showing those of several periods together.
        cdsCFG->setFilter(QStringLiteral("ColaboradorFeriasID=-1"));
        cdsCFG->setFiltered(true);
        return;
    }
    FiltraDetalhe(QStringLiteral("ColaboradorFeriasID"), cdsCF, cdsCFG);
    // Puts the cursor on a booking of the chosen period, because gozoColetivo and excluiGozo act
    // on the current row.
    cdsCFG->first();
}

int TdmFinanceiroColaborador::periodoAtual() const {
    if (!cdsCF->active() || cdsCF->isEmpty()) return 0;
    return cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
}

bool TdmFinanceiroColaborador::gozoColetivo() const {
    if (!cdsCFG->active() || cdsCFG->isEmpty()) return false;
    // Only a positive key marks a collective booking; excluiGozo refuses those.
    return cdsCFG->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger() > 0;
}

void TdmFinanceiroColaborador::excluiGozo() {
    if (!cdsCFG->active() || cdsCFG->isEmpty() || gozoColetivo()) return;
    const int id = cdsCFG->fieldByName(QStringLiteral("ColaboradorFeriasGozoID")).asInteger();
    // The statement repeats the checks on the database itself: a booking tied to a collective
    // vacation since the list was read is kept, and so is one that isn't of the listed person.
    sessao_.conexao->execute(QStringLiteral("DELETE FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasGozoID = :id "
                                            "AND ColaboradorFeriasColetivaID IS NULL AND ColaboradorFeriasID IN "
                                            "(SELECT ColaboradorFeriasID FROM ColaboradorFerias WHERE ColaboradorID = :ColaboradorID)"),
                             parametros({{"id", id}, {"ColaboradorID", colaboradorFerias_}}));
    // The module is refreshed before the list is reopened, since calculaPeriodo takes balance and
    // days taken from it; the reverse order would still count the deleted booking.
    ferias().refreshFerias();
    abreFerias(colaboradorFerias_);
}

void TdmFinanceiroColaborador::reiniciaFerias(int ColaboradorID) {
    SqlConnection& c = *sessao_.conexao;
    {
        // The transaction has its own block so that it is over before the module and the lists are
        // read again.
        Transaction t(c);
        const QVariantMap p = parametros({{"ColaboradorID", ColaboradorID}});
        // Bookings go before periods because they are found through the period rows; with the
        // periods already deleted, the subquery would match none of them.
        c.execute(QStringLiteral("DELETE FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasID IN "
                                 "(SELECT ColaboradorFeriasID FROM ColaboradorFerias WHERE ColaboradorID = :ColaboradorID)"),
                  p);
        c.execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :ColaboradorID"), p);
        // One complete, repeatable generation of this person's periods from the counting starts.
        leave::prcAtualizaFeriasColaboradores(c, sessao_.EmpresaID, {ColaboradorID}, dataHoraServidor(c).date());
        // Reached only if both deletions and the generation succeeded; an exception earlier skips
        // it, along with the re-reading below.
        t.commit();
    }
    ferias().refreshFerias();
    abreFerias(ColaboradorID);
}

// ---- payroll ---------------------------------------------------------------------------------------

int TdmFinanceiroColaborador::admissaoAtual(int ColaboradorID) {
    // No person means no employment row, answered without a query.
    if (ColaboradorID <= 0) return 0;
    // Open rows sort first, then the latest admission, then the highest key. An open row admitted
    // in 2019 wins over a closed one admitted in 2022; with only closed rows the 2022 one is
    // taken. The row limit comes from the dialect because its syntax differs between databases,
    // and an empty result converts to 0.
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                "WHERE ColaboradorID = :ColaboradorID ORDER BY CASE WHEN DataRescisao IS NULL THEN 0 ELSE 1 END, "
                                "DataAdmissao DESC, ColaboradorAdmissaoRescisaoID DESC") +
                     sessao_.conexao->dialect().limit(1),
                 parametros({{"ColaboradorID", ColaboradorID}}))
        .toInt();
}

void TdmFinanceiroColaborador::abreFolhas(int ColaboradorID) {
    cdsFolha->close();
    cdsFolha->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    // Looked up again at each opening, so a new admission or a termination changes which payrolls
    // are listed.
    cdsFolha->setParam(QStringLiteral("ColaboradorAdmissaoRescisaoID"), admissaoAtual(ColaboradorID));
    cdsFolha->open();
}

int TdmFinanceiroColaborador::folhaAtual() const {
    // 0 stands for no current record, whether the list was never opened or is empty.
    if (!cdsFolha->active() || cdsFolha->isEmpty()) return 0;
    return cdsFolha->fieldByName(QStringLiteral("FolhaPagamentoID")).asInteger();
}

} // namespace talvane
