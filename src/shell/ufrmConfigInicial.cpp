#include "ufrmConfigInicial.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "profiles/exportarcargos.h"

namespace talvane {

TfrmConfigInicial* frmConfigInicial = nullptr;

QList<int> FamiliasModeloDoMercado(const QString& mercado, const QString& mercadoTipo, bool afiliado) {
    if (mercado != QLatin1String("E")) return {791};
    QList<int> familias;
    if (afiliado) familias << (mercadoTipo == QLatin1String("P") ? 405 : 406);
    familias << 560;
    return familias;
}

QList<int> ConfiguraCargosFuncoes(data::SqlConnection& c, int empresaId) {
    data::Transaction tx(c);
    // Clearing the flag first claims the work: a second workstation signing
    // in to the same new company waits for this transaction and then finds
    // nothing to do.
    data::SqlQuery marca(&c, QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = :Nao "
                                            "WHERE EmpresaID = :EmpresaID AND PrimeiroAcesso = :Sim"));
    marca.bind(QStringLiteral("Nao"), false).bind(QStringLiteral("EmpresaID"), empresaId).bind(QStringLiteral("Sim"), true);
    if (marca.exec() != 1) return {};

    data::SqlQuery empresa(&c, QStringLiteral("SELECT Mercado, MercadoTipo, AfiliadoOrtival FROM Empresa "
                                              "WHERE EmpresaID = :EmpresaID"));
    empresa.bind(QStringLiteral("EmpresaID"), empresaId);
    empresa.open();
    const QList<int> familias = FamiliasModeloDoMercado(empresa.value(QStringLiteral("Mercado")).toString(),
                                                        empresa.value(QStringLiteral("MercadoTipo")).toString(),
                                                        empresa.value(QStringLiteral("AfiliadoOrtival")).toBool());
    for (int familia : familias) ExportarCargosFuncoes(c, familia, empresaId, true);
    tx.commit();
    return familias;
}

TfrmConfigInicial::TfrmConfigInicial(Sessao& sessao, QWidget* owner) : QWidget(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmConfigInicial"));
    ConfiguraCargosFuncoes();
}

void TfrmConfigInicial::ConfiguraCargosFuncoes() {
    if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    talvane::ConfiguraCargosFuncoes(*sessao_.conexao, sessao_.EmpresaID);
}

} // namespace talvane
