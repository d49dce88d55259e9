/*
 * Keeps the printed lines of the payroll mirror in an in-memory dataset with no query behind it.
 * The constructor declares eight text fields, and carrega reads the period through carregaEspelho,
 * copies its lines in their order and returns the whole result, totals included.
 */
#include "payroll/folha/udmFolhaPagamentoEspelhoResumo.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"

#include <utility>

namespace talvane {

using namespace talvane::data;

TdmFolhaPagamentoEspelhoResumo::TdmFolhaPagamentoEspelhoResumo(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFolhaPagamentoEspelhoResumo"));
    cdsLancamento = new ClientDataSet(this, QStringLiteral("cdsLancamento"));
    // Values and sums are text fields too, since they hold what is printed and are not calculated
    // with here.
    for (const auto& [nome, tamanho] :
         {std::pair{"LancamentoCodigo", 10}, std::pair{"LancamentoDescricao", 100}, std::pair{"LancamentoValor", 100},
          std::pair{"LancamentoSoma", 100}, std::pair{"DescontoCodigo", 10}, std::pair{"DescontoDescricao", 100},
          std::pair{"DescontoValor", 100}, std::pair{"DescontoSoma", 100}})
        cdsLancamento->addField(QString::fromLatin1(nome), FieldType::String, tamanho);
}

payroll::DadosEspelho TdmFolhaPagamentoEspelhoResumo::carrega(const QDate& inicio, const QDate& fim) {
    payroll::DadosEspelho dados = payroll::carregaEspelho(sessao_, inicio, fim);
    // With no employees the dataset is left as it was, closed or still holding an earlier period,
    // so callers must look at TotalFuncionarios before showing it.
    if (dados.TotalFuncionarios == 0) return dados;
    // Closing and creating again drops the lines of an earlier period; otherwise the new ones
    // would be appended after them.
    cdsLancamento->close();
    cdsLancamento->createDataSet();
    for (const payroll::LinhaEspelho& l : dados.linhas) {
        cdsLancamento->append();
        ClientDataSet& d = *cdsLancamento;
        d[QStringLiteral("LancamentoCodigo")].setValue(l.LancamentoCodigo);
        d[QStringLiteral("LancamentoDescricao")].setValue(l.LancamentoDescricao);
        d[QStringLiteral("LancamentoValor")].setValue(l.LancamentoValor);
        d[QStringLiteral("LancamentoSoma")].setValue(l.LancamentoSoma);
        d[QStringLiteral("DescontoCodigo")].setValue(l.DescontoCodigo);
        d[QStringLiteral("DescontoDescricao")].setValue(l.DescontoDescricao);
        d[QStringLiteral("DescontoValor")].setValue(l.DescontoValor);
        d[QStringLiteral("DescontoSoma")].setValue(l.DescontoSoma);
        d.post();
    }
    // The appended rows become the baseline, so the dataset does not report them as unsaved
    // changes.
    cdsLancamento->mergeChangeLog();
    return dados;
}

} // namespace talvane
