/*
 * Feeds the time sheet window by joining three datasets to one EspelhoColaborador, which holds the
 * punches of the employee being viewed. abreColaboradores comes first, since it loads the limit
 * behind tolerancia() and the list whose current row abreDetalhe reads. From then on the current
 * row of cdsMeses decides which month montaDias lays out and estornaMesAtual deletes.
 */
#include "leave/ponto/udmEspelhoPonto.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

TdmEspelhoPonto::TdmEspelhoPonto(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmEspelhoPonto"));
    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->setConnection(sessao.conexao);
    cdsColaborador->setCommandText(
        QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.CodigoPonto, t.Titulo AS Cargo FROM Colaborador c "
                       "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                       "WHERE c.EmpresaID = :EmpresaID AND c.CodigoPonto IS NOT NULL AND c.CodigoPonto <> '' ORDER BY "
                       "c.Nome COLLATE PTBR"));
    cdsColaborador->setReadOnly(true);

    cdsMeses = criaMesesEspelho(this, QStringLiteral("cdsMeses"), 30, true);

    // The day lines are an in-memory table of text columns with no query behind it; espelho_ fills
    // and empties it.
    cdsDias = new ClientDataSet(this, QStringLiteral("cdsDias"));
    for (const char* n : {"calcDia", "calcSemana", "calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2",
                          "calcHorasTrabalhadas", "calcHorasRefeicao", "HorasExtras", "HorasFalta"})
        cdsDias->addField(QString::fromLatin1(n), FieldType::String, 25);
    cdsDias->createDataSet();
}

void TdmEspelhoPonto::abreColaboradores() {
    SqlConnection& c = *sessao_.conexao;
    const QVariant limite = c.scalar(QStringLiteral("SELECT LimiteHorasExtraFalta FROM Empresa WHERE EmpresaID = :EmpresaID"),
                                     {{QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
    // An empty optional means the company has no limit, which stays distinct from a limit of zero
    // minutes; toleranciaEfetiva receives that difference.
    limite_ = limite.isNull() || !limite.isValid() ? std::nullopt : std::optional<int>(minutosDeHora(limite));
    cdsColaborador->close();
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->open();
}

void TdmEspelhoPonto::abreDetalhe() {
    const bool tem = cdsColaborador->active() && !cdsColaborador->isEmpty();
    // With a closed or empty list the id passed on is 0, so the field is never read without a
    // current row.
    const int colaborador = tem ? cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger() : 0;
    espelho_.abre(*sessao_.conexao, sessao_.EmpresaID, colaborador, *cdsMeses, *cdsDias, tolerancia());
}

void TdmEspelhoPonto::relePontos() { espelho_.relePontos(*sessao_.conexao, sessao_.EmpresaID); }

QDate TdmEspelhoPonto::inicioMesAtual() const { return EspelhoColaborador::inicioMes(*cdsMeses); }

void TdmEspelhoPonto::montaDias() { espelho_.montaDias(*cdsDias, *cdsMeses, inicioMesAtual(), tolerancia()); }

void TdmEspelhoPonto::estornaMesAtual() {
    // The date is taken before anything is removed, because removing the month row changes which
    // row is current.
    const QDate inicio = inicioMesAtual();
    if (!inicio.isValid()) return;
    // The database delete goes first: if it throws, the punches in memory and the month row are
    // still there. The person comes from espelho_, the one whose detail is open, not from the
    // current row of cdsColaborador. The same half-open range is then used in memory, so both
    // sides drop the same days.
    pc_Estorna_Pontos(*sessao_.conexao, espelho_.colaborador(), inicio, inicio.addMonths(1));
    espelho_.removePontos(inicio, inicio.addMonths(1));
    cdsMeses->remove();
    espelho_.esvaziaDias(*cdsDias);
}

} // namespace talvane
