/*
 * Fills three read-only datasets for the signed-in company: its active people, the teams that have
 * members, and its branches. abreListas loads teams and branches, while the people come through
 * carregaColaboradores, which filtra calls when the team asked for differs from the one loaded.
 * The team narrows the SQL statement; name and branch are tested in memory over rows already
 * fetched. equipeFiltrada_ records which list is loaded, and filtra relies on it to decide whether
 * to query again.
 */
#include "people/ocorrencias/udmGestaoOcorrencias.h"
#include "core/data/textoportugues.h"
#include "core/access/conjuntosessao.h"

#include "people/CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"

namespace talvane {

using namespace talvane::data;

namespace {

// %1 takes the active-category condition and %2 the optional team clause, both written against the
// alias c. ColaboradorID ends the ordering so that people with the same name keep a fixed order.
const QString kSqlColaboradores = QStringLiteral(
    "SELECT c.ColaboradorID, c.EstadoID, c.Nome, c.EmpresaIDFilial FROM Colaborador c "
    "WHERE c.EmpresaID = :EmpresaID AND %1 %2 ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID");

ClientDataSet* lista(QObject* dono, Sessao& s, const QString& nome, const QString& sql) {
    auto* ds = conjuntoNaSessao(dono, s, nome, sql);
    ds->setReadOnly(true);
    return ds;
}

} // namespace

TdmGestaoOcorrencias::TdmGestaoOcorrencias(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmGestaoOcorrencias"));
    // The statement stays empty here because carregaColaboradores sets it on each load.
    cdsColaborador = lista(this, sessao, QStringLiteral("cdsColaborador"), QString());
    cdsEquipe = lista(
        this, sessao, QStringLiteral("cdsEquipe"),
        QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND EXISTS "
                       "(SELECT 1 FROM EquipeMembro em WHERE em.EquipeID = e.EquipeID) ORDER BY e.Nome COLLATE PTBR"));
    cdsFilial = lista(this, sessao, QStringLiteral("cdsFilial"),
                      QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaMatrizID = :EmpresaID "
                                     "AND EmpresaID <> :EmpresaID ORDER BY NomeFantasia COLLATE PTBR"));
}

void TdmGestaoOcorrencias::abreListas() {
    for (ClientDataSet* ds : {cdsEquipe, cdsFilial}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        ds->open();
    }
}

void TdmGestaoOcorrencias::carregaColaboradores(int equipeID) {
    const QString ativo = people::condicaoCategoriaSQL(people::CategoriaPessoa::Ativo, QStringLiteral("c"));
    const QString equipe = equipeID > 0 ? QStringLiteral("AND EXISTS (SELECT 1 FROM EquipeMembro em WHERE "
                                                         "em.EquipeID = :EquipeID AND em.ColaboradorID = c.ColaboradorID)")
                                        : QString();
    // The parameters are cleared along with the old statement because :EquipeID exists only in the
    // team variant.
    cdsColaborador->close();
    cdsColaborador->params().clear();
    cdsColaborador->setCommandText(kSqlColaboradores.arg(ativo, equipe));
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    if (equipeID > 0) cdsColaborador->setParam(QStringLiteral("EquipeID"), equipeID);
    cdsColaborador->open();
    // 0 means everyone is loaded. The initial -1 matches neither 0 nor a team, so the first filtra
    // call loads the list.
    equipeFiltrada_ = equipeID > 0 ? equipeID : 0;
}

void TdmGestaoOcorrencias::filtra(const QString& nome, int equipeID, int filialID) {
    const QString texto = nome.trimmed();
    if (texto.isEmpty() && filialID <= 0 && equipeID <= 0) {
        if (equipeFiltrada_ != 0 || !cdsColaborador->active()) carregaColaboradores(0);
        cdsColaborador->setFiltered(false);
        return;
    }
    // With team 5 loaded, name "ana" and team 5 only filters again, team 7 reloads for 7, and team
    // 0 reloads everyone.
    if (equipeID > 0 && equipeID != equipeFiltrada_) carregaColaboradores(equipeID);
    else if (equipeID <= 0 && equipeFiltrada_ != 0) carregaColaboradores(0);
    // The predicate captures copies because the dataset can still run it after filtra has
    // returned.
    cdsColaborador->setFilterPredicate([texto, filialID](ClientDataSet& ds) {
        if (!texto.isEmpty() && !data::contemTexto(ds.fieldByName(QStringLiteral("Nome")).asString(), texto)) return false;
        return filialID <= 0 || ds.fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger() == filialID;
    });
    cdsColaborador->setFiltered(true);
}

} // namespace talvane
