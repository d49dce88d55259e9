/*
 * Keeps a company's salaries, benefit rows, health-plan prices and variable-benefit months in
 * memory and answers questions about them. Opening one of the four main datasets fires a handler
 * that rebuilds its index, and the lookups go through those indexes to the plain rules of the
 * payroll namespace. refreshColaborador updates a single employee inside the same indexes without
 * reopening the company's lists. Answers reflect the last refresh, so a change in the database
 * shows only after the matching refresh call. CriaGridPlanoSaude pivots the cached plan prices
 * into a table of age brackets by plan.
 */
#include "payroll/beneficio/udmBeneficio.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"

#include <QDate>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using payroll::BeneficioColaborador;

namespace {

// Column positions of the variable-benefit cache.
struct ColunasBV {
    int ano, mes, beneficio, custo, desconto, valorDesconto, agregar;
};

} // namespace

TdmBeneficio::TdmBeneficio(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("dmBeneficio"));
    // Working days and month are callables asked at each calculation rather than values stored
    // here, so daily amounts and the notice about them follow the calendar without a Refresh.
    diasUteis = [] { return DiasUteisMesAtual(); };
    mesAtual = [] { return QDate::currentDate().month(); };

    // The company's rows, and one employee's (the same columns and order).
    const QString salarios = QStringLiteral("SELECT car.Salario, car.ColaboradorID, car.EmpresaID "
                                            "FROM ColaboradorAdmissaoRescisao car "
                                            "WHERE car.EmpresaID = :EmpresaID AND car.DataRescisao IS NULL ");
    // The order decides which salary counts when an employee has several open records, because
    // leSalarios keeps the first row it meets. Both salary queries share it, so a full and a
    // single refresh choose the same one.
    const QString ordemSalarios = QStringLiteral("ORDER BY car.ColaboradorAdmissaoRescisaoID");
    const QString beneficiosColaboradores = QStringLiteral(
        "SELECT cb.ColaboradorBeneficioID, cb.ColaboradorID, cb.BeneficioID, cb.Desconto, "
        "cb.ValorDesconto, cb.CustoEmpresa, cb.Obs, cb.AgregarSalario, cb.TipoValor, "
        "cb.BeneficioVariavelID, cb.PlanoSaudeID, cb.ColaboradorDependenteID "
        "FROM ColaboradorBeneficio cb JOIN Colaborador c ON c.ColaboradorID = cb.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID ");
    // Also shared by both queries, so an employee's rows keep the same sequence after either kind
    // of refresh.
    const QString ordemBeneficios = QStringLiteral("ORDER BY cb.ColaboradorBeneficioID");
    const QString doColaborador = QStringLiteral("AND cb.ColaboradorID = :ColaboradorID ");
    cdsCAR = CriaDataSet(this, QStringLiteral("cdsCAR"), salarios + ordemSalarios, sessao_.conexao);
    cdsCB = CriaDataSet(this, QStringLiteral("cdsCB"), beneficiosColaboradores + ordemBeneficios, sessao_.conexao);
    cdsCARColaborador_ = CriaDataSet(this, QStringLiteral("cdsCARColaborador"),
                                     salarios + QStringLiteral("AND car.ColaboradorID = :ColaboradorID ") + ordemSalarios,
                                     sessao_.conexao);
    cdsCBColaborador_ = CriaDataSet(this, QStringLiteral("cdsCBColaborador"),
                                    beneficiosColaboradores + doColaborador + ordemBeneficios, sessao_.conexao);
    cdsPS = CriaDataSet(this, QStringLiteral("cdsPS"),
                        QStringLiteral("SELECT ps.PlanoSaudeID, ps.BeneficioID, ps.Plano, ps.Acomodacao, ps.IdadeInicio, "
                                       "ps.IdadeFim, ps.Valor FROM PlanoSaude ps "
                                       "JOIN Beneficio b ON b.BeneficioID = ps.BeneficioID "
                                       "JOIN BeneficioTipo bt ON bt.BeneficioTipoID = b.BeneficioTipoID "
                                       "WHERE bt.EmpresaID = :EmpresaID ORDER BY ps.PlanoSaudeID"), sessao_.conexao);
    cdsBV = CriaDataSet(this, QStringLiteral("cdsBV"),
                        QStringLiteral("SELECT bv.BeneficioVariavelID, bv.BeneficioID, bv.Ano, bv.Mes, bv.CustoEmpresa, "
                                       "bv.Desconto, bv.ValorDesconto, b.Nome, b.AgregarSalario FROM BeneficioVariavel bv "
                                       "JOIN Beneficio b ON b.BeneficioID = bv.BeneficioID "
                                       "JOIN BeneficioTipo bt ON bt.BeneficioTipoID = b.BeneficioTipoID "
                                       "WHERE bt.EmpresaID = :EmpresaID ORDER BY bv.BeneficioVariavelID"), sessao_.conexao);
    // The handlers must be linked before the first opening at the end of this constructor;
    // otherwise the data would be read but the indexes would stay empty.
    cdsCAR->afterOpen.liga(this, [this](ClientDataSet&) { indexaCAR(); });
    cdsCB->afterOpen.liga(this, [this](ClientDataSet&) { indexaCB(); });
    cdsPS->afterOpen.liga(this, [this](ClientDataSet& ds) { indexaBeneficios(&ds, comPlano_); });
    cdsBV->afterOpen.liga(this, [this](ClientDataSet& ds) { indexaBeneficios(&ds, comMeses_); });

    refreshPS();
    Refresh();
}

TdmBeneficio::~TdmBeneficio() = default;

// Plan prices are not reread here. After the constructor's first load they change only through
// refreshPS.
void TdmBeneficio::Refresh() {
    refreshCAR();
    refreshCB();
    refreshBV();
}

void TdmBeneficio::refreshCAR() { AbreDataSetEmpresa(cdsCAR, sessao_.EmpresaID); }
void TdmBeneficio::refreshCB() { AbreDataSetEmpresa(cdsCB, sessao_.EmpresaID); }
void TdmBeneficio::refreshPS() { AbreDataSetEmpresa(cdsPS, sessao_.EmpresaID); }
void TdmBeneficio::refreshBV() { AbreDataSetEmpresa(cdsBV, sessao_.EmpresaID); }

void TdmBeneficio::indexaCAR() {
    salarios_.clear();
    leSalarios(cdsCAR, salarios_);
}

void TdmBeneficio::leSalarios(ClientDataSet* ds, QHash<int, double>& saida) {
    // An employee's first active row, in the order read.
    const int salario = IndiceCampo(ds, "Salario"), colaborador = IndiceCampo(ds, "ColaboradorID");
    ParaCadaLinhaSemFiltro(ds, [&](int r) {
        const int id = ds->valueAt(r, colaborador).toInt();
        // The first row wins: open records of 2000 and then 2500 for one employee leave 2000.
        if (!saida.contains(id)) saida.insert(id, ds->valueAt(r, salario).toDouble());
    });
}

// Both indexes store positions in linhas_ rather than pointers, because the vector may move its
// elements when refreshColaborador appends to it. The rows are therefore loaded first and numbered
// afterwards.
void TdmBeneficio::indexaCB() {
    linhas_.clear();
    linhaPorID_.clear();
    linhasPorColaborador_.clear();
    leLinhas(cdsCB, linhas_);
    for (int i = 0; i < int(linhas_.size()); ++i) {
        linhaPorID_.insert(linhas_[size_t(i)].ColaboradorBeneficioID, i);
        linhasPorColaborador_[linhas_[size_t(i)].ColaboradorID].push_back(i);
    }
}

// Appends to saida without clearing it, so indexaCB empties linhas_ beforehand and
// refreshColaborador passes a fresh vector.
void TdmBeneficio::leLinhas(ClientDataSet* ds, std::vector<BeneficioColaborador>& saida) {
    const int id = IndiceCampo(ds, "ColaboradorBeneficioID"), colaborador = IndiceCampo(ds, "ColaboradorID"),
              beneficio = IndiceCampo(ds, "BeneficioID"), desconto = IndiceCampo(ds, "Desconto"),
              valorDesconto = IndiceCampo(ds, "ValorDesconto"), custo = IndiceCampo(ds, "CustoEmpresa"),
              agregar = IndiceCampo(ds, "AgregarSalario"), tipo = IndiceCampo(ds, "TipoValor"),
              variavel = IndiceCampo(ds, "BeneficioVariavelID");
    ParaCadaLinhaSemFiltro(ds, [&](int r) {
        BeneficioColaborador b;
        b.ColaboradorBeneficioID = ds->valueAt(r, id).toInt();
        b.ColaboradorID = ds->valueAt(r, colaborador).toInt();
        b.BeneficioID = ds->valueAt(r, beneficio).toInt();
        // The amounts and the flag stay as QVariant to keep null apart from zero: a null Desconto
        // is what makes the fixed amount of a "Diário" row count per day.
        b.Desconto = ds->valueAt(r, desconto);
        b.ValorDesconto = ds->valueAt(r, valorDesconto);
        b.CustoEmpresa = ds->valueAt(r, custo);
        b.AgregarSalario = ds->valueAt(r, agregar);
        b.TipoValor = ds->valueAt(r, tipo).toString();
        // Null becomes 0 here, which stands for a benefit that is not variable.
        b.BeneficioVariavelID = ds->valueAt(r, variavel).toInt();
        saida.push_back(std::move(b));
    });
}

// Rereads one employee through the two narrower datasets, copies the result into local containers
// and then swaps it into the shared indexes. The indexes are touched only after both queries have
// been read.
void TdmBeneficio::refreshColaborador(int ColaboradorID) {
    for (ClientDataSet* ds : {cdsCARColaborador_, cdsCBColaborador_}) {
        // Closed before the parameters change, so that open runs the query again for this
        // employee.
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        ds->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
        ds->open();
    }
    QHash<int, double> salario;
    leSalarios(cdsCARColaborador_, salario);
    std::vector<BeneficioColaborador> novas;
    leLinhas(cdsCBColaborador_, novas);
    cdsCARColaborador_->close();
    cdsCBColaborador_->close();

    // Without an open employment record the old salary must go, or percentage deductions would
    // still be worked out on it. retornaSalarioBruto then gives 0.
    if (salario.contains(ColaboradorID)) salarios_.insert(ColaboradorID, salario.value(ColaboradorID));
    else salarios_.remove(ColaboradorID);
    // The employee's rows take the places of the old ones (new places at the
    // end when there are more); a place left over is no one's until the next
    // Refresh, as the lookups go by employee and by row.
    std::vector<int> lugares = linhasPorColaborador_.take(ColaboradorID);
    // The old IDs are read from the rows, so this has to run before the loop below overwrites
    // them. It also stops a deleted benefit from being found by its ID.
    for (int i : lugares) linhaPorID_.remove(linhas_[size_t(i)].ColaboradorBeneficioID);
    // take removed the entry, so this creates an empty list, also for an employee left without
    // benefits. The reference stays valid because the loop adds no other key to this hash.
    std::vector<int>& seus = linhasPorColaborador_[ColaboradorID];
    for (size_t k = 0; k < novas.size(); ++k) {
        int i;
        // With old places 3 and 7, three new rows go to 3, 7 and the end of the vector. A single
        // new row goes to 3, and 7 remains in linhas_ with no index pointing to it.
        if (k < lugares.size()) {
            i = lugares[k];
            linhas_[size_t(i)] = std::move(novas[k]);
        } else {
            i = int(linhas_.size());
            linhas_.push_back(std::move(novas[k]));
        }
        seus.push_back(i);
        // The ID is read from linhas_ because novas[k] has already been moved from.
        linhaPorID_.insert(linhas_[size_t(i)].ColaboradorBeneficioID, i);
    }
}

// A benefit has many plan or month rows; the set reduces them to one ID, enough to tell whether a
// benefit has any.
void TdmBeneficio::indexaBeneficios(ClientDataSet* ds, QSet<int>& ids) {
    ids.clear();
    const int beneficio = IndiceCampo(ds, "BeneficioID");
    ParaCadaLinhaSemFiltro(ds, [&](int r) { ids.insert(ds->valueAt(r, beneficio).toInt()); });
}

// Gives null for an unknown ID. The pointer leads into linhas_, so it must not be kept across
// refreshCB or refreshColaborador, which can overwrite or move the rows.
const BeneficioColaborador* TdmBeneficio::linha(int ColaboradorBeneficioID) const {
    const auto it = linhaPorID_.constFind(ColaboradorBeneficioID);
    return it == linhaPorID_.cend() ? nullptr : &linhas_[size_t(*it)];
}

// An employee without a cached salary counts as 0, so a percentage deduction becomes 0 while fixed
// amounts still apply.
double TdmBeneficio::retornaSalarioBruto(int ColaboradorID) const { return salarios_.value(ColaboradorID, 0.0); }

double TdmBeneficio::retornaCustoEmpresa(int ColaboradorBeneficioID) const {
    const BeneficioColaborador* b = linha(ColaboradorBeneficioID);
    return b ? payroll::custoEmpresa(*b, diasUteis()) : 0.0;
}

double TdmBeneficio::retornaDescontoSalario(int ColaboradorBeneficioID) const {
    const BeneficioColaborador* b = linha(ColaboradorBeneficioID);
    // The row names its employee, and the employee gives the salary the percentage is taken from.
    return b ? payroll::descontoSalario(*b, retornaSalarioBruto(b->ColaboradorID), diasUteis()) : 0.0;
}

// ValorDesconto is the month's total, as retornaDescontoSalario returns it, not the daily figure:
// the wording rule divides it by the working days. An unknown row gives an empty text rather than
// "Sem desconto".
QString TdmBeneficio::retornaDescontoSalario_Descricao(int ColaboradorBeneficioID, double ValorDesconto) const {
    const BeneficioColaborador* b = linha(ColaboradorBeneficioID);
    return b ? payroll::descontoSalarioDescricao(*b, ValorDesconto, diasUteis()) : QString();
}

// Finds the benefit's row for the month in the cached dataset and returns one column as text,
// chosen by Tipo. "0" means no such row or a null number; an empty text means a null flag or an
// unknown Tipo on a row that was found.
QString TdmBeneficio::retornaCalcBeneficioVariavel(int Mes, int Ano, int Tipo, int BeneficioID) const {
    const ColunasBV c{IndiceCampo(cdsBV, "Ano"),      IndiceCampo(cdsBV, "Mes"),           IndiceCampo(cdsBV, "BeneficioID"),
                      IndiceCampo(cdsBV, "CustoEmpresa"), IndiceCampo(cdsBV, "Desconto"), IndiceCampo(cdsBV, "ValorDesconto"),
                      IndiceCampo(cdsBV, "AgregarSalario")};
    bool achada = false;
    QString texto = QStringLiteral("0");
    ParaCadaLinhaSemFiltro(cdsBV, [&](int r) {
        // Once a row has matched, achada makes the remaining ones pass without effect, so the
        // first in BeneficioVariavelID order counts if a month is repeated.
        if (achada || cdsBV->valueAt(r, c.ano).toInt() != Ano || cdsBV->valueAt(r, c.mes).toInt() != Mes ||
            cdsBV->valueAt(r, c.beneficio).toInt() != BeneficioID)
            return;
        achada = true;
        auto numero = [&](int coluna) {
            const QVariant v = cdsBV->valueAt(r, coluna);
            return v.isNull() ? QStringLiteral("0") : fmt::decimal(v.toDouble());
        };
        switch (Tipo) {
        case 1: {
            const QVariant v = cdsBV->valueAt(r, c.agregar);
            texto = v.isNull() ? QString() : (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        }
        case 2: texto = numero(c.custo); break;
        case 3: texto = numero(c.desconto); break;
        case 4: texto = numero(c.valorDesconto); break;
        default: texto.clear(); break;
        }
    });
    return texto;
}

// The result object is created on the first call and then overwritten in place, so DescColaborador
// keeps its address but shows the employee calculated last.
void TdmBeneficio::calculaBeneficiosColaborador(int ColaboradorID) {
    if (!desc_) {
        desc_ = std::make_unique<DescontosBeneficios>();
        DescColaborador = desc_.get();
    }
    std::vector<const BeneficioColaborador*> doColaborador;
    // value returns an empty list for an unknown employee without adding a key. The pointers
    // collected are used at once, before anything can change linhas_.
    for (int i : linhasPorColaborador_.value(ColaboradorID)) doColaborador.push_back(&linhas_[size_t(i)]);
    *desc_ = payroll::calculaBeneficios(doColaborador, retornaSalarioBruto(ColaboradorID), diasUteis());
}

QString TdmBeneficio::retornaMensagemAlertaTipoDiario() const {
    return payroll::mensagemAlertaTipoDiario(mesAtual(), diasUteis());
}

// Builds the price table in stages: collect the benefit's prices with their distinct brackets and
// plans, create the columns, add a row per bracket, then fill in the prices. The dataset belongs
// to this object and is replaced on the next call, so callers should not keep the returned
// pointer.
ClientDataSet* TdmBeneficio::CriaGridPlanoSaude(int BeneficioID, ui::DBGrid* Gridx, data::DataSource* dtsPSExibe) {
    removeTabelaTemp();
    // The plan columns change from one benefit to another: a new dataset each time.
    if (cdsPSExibe) {
        // deleteLater leaves the old dataset alive until the event loop runs, so it is detached
        // and its handlers removed now. A source already showing another dataset is left alone.
        if (dtsPSExibe && dtsPSExibe->dataSet() == cdsPSExibe) dtsPSExibe->setDataSet(nullptr);
        cdsPSExibe->clearEventHandlers();
        cdsPSExibe->deleteLater();
    }
    cdsPSExibe = new ClientDataSet(this, QStringLiteral("cdsPSExibe"));

    struct Linha {
        QString chave, rotulo, valor;
    };
    std::vector<Linha> precos;
    QStringList chaves, rotulos;
    const int beneficio = IndiceCampo(cdsPS, "BeneficioID"), inicio = IndiceCampo(cdsPS, "IdadeInicio"),
              fim = IndiceCampo(cdsPS, "IdadeFim"), plano = IndiceCampo(cdsPS, "Plano"), acomodacao = IndiceCampo(cdsPS, "Acomodacao"),
              valor = IndiceCampo(cdsPS, "Valor");
    ParaCadaLinhaSemFiltro(cdsPS, [&](int r) {
        if (cdsPS->valueAt(r, beneficio).toInt() != BeneficioID) return;
        Linha l;
        // Two digits per age give a key of fixed width: ages 0 and 18 become "0018", 19 and 23
        // become "1923".
        l.chave = payroll::retornaValorIdade2CasasDecimais(cdsPS->valueAt(r, inicio).toString()) +
                  payroll::retornaValorIdade2CasasDecimais(cdsPS->valueAt(r, fim).toString());
        l.rotulo = cdsPS->valueAt(r, plano).toString() + QStringLiteral(" - ") + cdsPS->valueAt(r, acomodacao).toString();
        l.valor = QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), cdsPS->valueAt(r, valor).toDouble());
        // Both lists keep the order of first appearance, which is by PlanoSaudeID. A label's
        // position in rotulos becomes its column number, Plano0, Plano1 and so on.
        if (!payroll::encontraValorArray(chaves, l.chave)) chaves << l.chave;
        if (!payroll::encontraValorArray(rotulos, l.rotulo)) rotulos << l.rotulo;
        precos.push_back(std::move(l));
    });
    TempAtual = QStringLiteral("#TempPlano") + QTime::currentTime().toString(QStringLiteral("HHmmss"));

    // The table's columns, in memory: the bracket shown, its key, one column per plan.
    cdsPSExibe->addField(QStringLiteral("Idade"), FieldType::String, 20);
    // Four characters hold exactly the two padded ages of a key.
    cdsPSExibe->addField(QStringLiteral("IdadeProcessamento"), FieldType::String, 4);
    for (int i = 0; i < rotulos.size(); ++i)
        cdsPSExibe->addField(QStringLiteral("Plano%1").arg(i), FieldType::String, 50)->displayLabel = rotulos[i];
    // The fields have to be defined before this call, which creates the empty table from them.
    cdsPSExibe->createDataSet();
    cdsPSExibe->fieldByName(QStringLiteral("IdadeProcessamento")).visible = false;
    for (int i = 0; i < rotulos.size(); ++i)
        cdsPSExibe->fieldByName(QStringLiteral("Plano%1").arg(i)).displayLabel = rotulos[i];

    for (const QString& chave : chaves) {
        cdsPSExibe->append();
        // Splits the key back into its ages: "0018" is shown as "00 a 18".
        cdsPSExibe->fieldByName(QStringLiteral("Idade")).setAsString(chave.left(2) + QStringLiteral(" a ") + chave.right(2));
        cdsPSExibe->fieldByName(QStringLiteral("IdadeProcessamento")).setAsString(chave);
        cdsPSExibe->post();
    }
    // Each price goes to the row of its bracket and the column of its plan. A plan without a price
    // for a bracket leaves that cell empty, and a repeated pair of bracket and plan keeps the last
    // price.
    for (const Linha& l : precos) {
        if (!cdsPSExibe->locate(QStringLiteral("IdadeProcessamento"), l.chave)) continue;
        cdsPSExibe->edit();
        cdsPSExibe->fieldByName(QStringLiteral("Plano%1").arg(payroll::retornaIndiceValorArray(rotulos, l.rotulo)))
            .setAsString(l.valor);
        cdsPSExibe->post();
    }
    // Merging the log makes the built rows the base data instead of pending insertions. The price
    // loop moved the cursor, so it goes back to the first bracket.
    cdsPSExibe->mergeChangeLog();
    cdsPSExibe->first();
    // Attached only once the table is complete, so bound controls do not follow every append and
    // edit above.
    if (dtsPSExibe) dtsPSExibe->setDataSet(cdsPSExibe);

    if (Gridx) {
        // The grid gets the same columns as the dataset, with the key column hidden. Without a
        // grid the caller still receives the filled dataset.
        QList<ui::GridColumn> colunas;
        colunas.append({QStringLiteral("Idade"), QStringLiteral("Idade"), 100, true});
        colunas.append({QStringLiteral("IdadeProcessamento"), QString(), 100, false});
        for (int i = 0; i < rotulos.size(); ++i) colunas.append({QStringLiteral("Plano%1").arg(i), rotulos[i], 100, true});
        Gridx->setColumns(colunas);
    }
    return cdsPSExibe;
}

} // namespace talvane
