#include "leave/ferias/udmFerias.h"

#include "core/data/clientdataset.h"
#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/utils/utils_dataset.h"

#include <QDebug>

namespace talvane {

using data::ClientDataSet;
using leave::Gozos;
using leave::PeriodoFerias;

TdmFerias::TdmFerias(Sessao& sessao, QObject* owner, Leitura leitura) : QObject(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFerias"));
    agora = [] { return QDateTime::currentDateTime(); };

    const data::Dialect& d = sessao_.conexao->dialect();
    cdsCF = CriaDataSet(
        this, QStringLiteral("cdsCF"),
        QStringLiteral("SELECT cf.*, %1 AS QtdDiasVencido FROM ColaboradorFerias cf "
                       "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                       "WHERE c.EmpresaID = :EmpresaID ORDER BY cf.ColaboradorFeriasID")
            .arg(d.daysBetween(d.nowExpression(), QStringLiteral("cf.DataSistema"))), sessao_.conexao);
    cdsCF->setUpdateTable(QStringLiteral("ColaboradorFerias"));
    cdsCFG = CriaDataSet(this, QStringLiteral("cdsCFG"), QStringLiteral(
        "SELECT g.*, cf.ColaboradorID FROM ColaboradorFeriasGozo g "
        "JOIN ColaboradorFerias cf ON cf.ColaboradorFeriasID = g.ColaboradorFeriasID "
        "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID ORDER BY g.ColaboradorFeriasID, g.ColaboradorFeriasGozoID"), sessao_.conexao);
    cdsCFG->setUpdateTable(QStringLiteral("ColaboradorFeriasGozo"));
    cdsCF->afterOpen.liga(this, [this](ClientDataSet&) { indexaPeriodos(); });
    cdsCFG->afterOpen.liga(this, [this](ClientDataSet&) { indexaGozos(); });

    if (leitura == Leitura::Agora) refreshFerias();
}

TdmFerias& moduloFerias(Sessao& sessao, QObject* dono) {
    if (TdmFerias* ferias = sessao.modulos.modulo<TdmFerias>()) return *ferias;
    return *new TdmFerias(sessao, dono);
}

TdmFerias::~TdmFerias() = default;

// ---- lists ------------------------------------------------------------------------

void TdmFerias::refreshFerias() {
    listasAtuais_ = false;
    AbreDataSetEmpresa(cdsCF, sessao_.EmpresaID);
    AbreDataSetEmpresa(cdsCFG, sessao_.EmpresaID);
    listasAtuais_ = true;
}

void TdmFerias::garanteListas() const {
    // The operations answer from the lists; reading them is no change a caller sees.
    if (!listasAtuais_) const_cast<TdmFerias*>(this)->refreshFerias();
}

void TdmFerias::indexaPeriodos() {
    periodos_.clear();
    periodoPorID_.clear();
    periodosPorColaborador_.clear();
    const int id = IndiceCampo(cdsCF, "ColaboradorFeriasID"), colaborador = IndiceCampo(cdsCF, "ColaboradorID"),
              inicio = IndiceCampo(cdsCF, "PeriodoAquisitivoInicio"), fim = IndiceCampo(cdsCF, "PeriodoAquisitivoFim"),
              sistema = IndiceCampo(cdsCF, "DataSistema"), vencido = IndiceCampo(cdsCF, "QtdDiasVencido");
    periodos_.reserve(size_t(cdsCF->recordCount()));
    ParaCadaLinhaSemFiltro(cdsCF, [&](int r) {
        PeriodoFerias p;
        p.ColaboradorFeriasID = cdsCF->valueAt(r, id).toInt();
        p.ColaboradorID = cdsCF->valueAt(r, colaborador).toInt();
        p.PeriodoAquisitivoInicio = data::toDate(cdsCF->valueAt(r, inicio));
        p.PeriodoAquisitivoFim = data::toDate(cdsCF->valueAt(r, fim));
        p.DataSistema = data::toDate(cdsCF->valueAt(r, sistema));
        p.QtdDiasVencido = cdsCF->valueAt(r, vencido).toInt();
        periodos_.push_back(p);
    });
    for (int i = 0; i < int(periodos_.size()); ++i) {
        periodoPorID_.insert(periodos_[size_t(i)].ColaboradorFeriasID, i);
        periodosPorColaborador_[periodos_[size_t(i)].ColaboradorID].push_back(i);
    }
}

void TdmFerias::indexaGozos() {
    gozos_.clear();
    gozosPorPeriodo_.clear();
    const int id = IndiceCampo(cdsCFG, "ColaboradorFeriasGozoID"), periodo = IndiceCampo(cdsCFG, "ColaboradorFeriasID"),
              conceder = IndiceCampo(cdsCFG, "DiasConceder"), abono = IndiceCampo(cdsCFG, "DiasAbonoPecuniario"),
              descontar = IndiceCampo(cdsCFG, "DiasDescontar"), inicio = IndiceCampo(cdsCFG, "PeriodoGozoInicio"),
              retorno = IndiceCampo(cdsCFG, "DataRetorno");
    gozos_.reserve(size_t(cdsCFG->recordCount()));
    ParaCadaLinhaSemFiltro(cdsCFG, [&](int r) {
        leave::GozoFerias g;
        g.ColaboradorFeriasGozoID = cdsCFG->valueAt(r, id).toInt();
        g.ColaboradorFeriasID = cdsCFG->valueAt(r, periodo).toInt();
        g.DiasConceder = cdsCFG->valueAt(r, conceder).toInt();
        g.DiasAbonoPecuniario = cdsCFG->valueAt(r, abono).toInt();
        g.DiasDescontar = cdsCFG->valueAt(r, descontar).toInt();
        g.PeriodoGozoInicio = data::toDate(cdsCFG->valueAt(r, inicio));
        g.DataRetorno = data::toDate(cdsCFG->valueAt(r, retorno));
        gozos_.push_back(g);
    });
    for (int i = 0; i < int(gozos_.size()); ++i) gozosPorPeriodo_[gozos_[size_t(i)].ColaboradorFeriasID].push_back(i);
}

const PeriodoFerias* TdmFerias::periodo(int ColaboradorFeriasID) const {
    garanteListas();
    const auto it = periodoPorID_.constFind(ColaboradorFeriasID);
    return it == periodoPorID_.cend() ? nullptr : &periodos_[size_t(*it)];
}

Gozos TdmFerias::gozos(int ColaboradorFeriasID) const {
    garanteListas();
    Gozos lista;
    const auto it = gozosPorPeriodo_.constFind(ColaboradorFeriasID);
    if (it != gozosPorPeriodo_.cend())
        for (int i : *it) lista.push_back(&gozos_[size_t(i)]);
    return lista;
}

// ---- one period ----------------------------------------------------------------------

QString TdmFerias::formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim) {
    return leave::formataPeriodoAquisitivo(DataInicio, DataFim);
}

QString TdmFerias::retornaPeriodoAquisitivo(int ColaboradorFeriasID) const {
    return formataPeriodoAquisitivo(retornaPeriodoAquisitivoInicio(ColaboradorFeriasID),
                                    retornaPeriodoAquisitivoFim(ColaboradorFeriasID));
}

QDate TdmFerias::retornaPeriodoAquisitivoInicio(int ColaboradorFeriasID) const {
    const PeriodoFerias* p = periodo(ColaboradorFeriasID);
    return p ? p->PeriodoAquisitivoInicio : QDate();
}

QDate TdmFerias::retornaPeriodoAquisitivoFim(int ColaboradorFeriasID) const {
    const PeriodoFerias* p = periodo(ColaboradorFeriasID);
    return p ? p->PeriodoAquisitivoFim : QDate();
}

QDate TdmFerias::retornaDataLimite(const QDate& PeriodoAquisitivoFim) { return leave::dataLimite(PeriodoAquisitivoFim); }

int TdmFerias::retornaSaldoFeriasInteiro(int ColaboradorFeriasID) const {
    return leave::saldoFerias(gozos(ColaboradorFeriasID));
}

int TdmFerias::retornaDiasGozados(int ColaboradorFeriasID) const {
    return leave::diasGozados(gozos(ColaboradorFeriasID), agora());
}

QString TdmFerias::textoDiasGozados(int dias) {
    if (dias == 0) return QStringLiteral("Nenhum");
    if (dias == -1) return QStringLiteral("Programada");
    return QString::number(dias) + QStringLiteral(" Dia(s)");
}

bool TdmFerias::verificaFeriasEstaVencida(int ColaboradorFeriasID) const {
    const PeriodoFerias* p = periodo(ColaboradorFeriasID);
    return p && leave::feriasEstaVencida(*p, gozos(ColaboradorFeriasID), agora());
}

// ---- one employee -----------------------------------------------------------------------

int TdmFerias::contaPorColaborador(int ColaboradorID,
                                   const std::function<bool(const PeriodoFerias&, const Gozos&)>& conta) const {
    garanteListas();
    int n = 0;
    for (int i : periodosPorColaborador_.value(ColaboradorID)) {
        const PeriodoFerias& p = periodos_[size_t(i)];
        if (conta(p, gozos(p.ColaboradorFeriasID))) ++n;
    }
    return n;
}

QString TdmFerias::retornaDatasProgramadas(int ColaboradorID) const {
    garanteListas();
    const QDateTime momento = agora();
    QStringList datas;
    for (int i : periodosPorColaborador_.value(ColaboradorID))
        datas << leave::datasProgramadas(gozos(periodos_[size_t(i)].ColaboradorFeriasID), momento);
    return datas.join(QStringLiteral(", "));
}

int TdmFerias::retornaQtdFeriasVencidas(int ColaboradorID) const {
    const QDateTime momento = agora();
    return contaPorColaborador(ColaboradorID, [&](const PeriodoFerias& p, const Gozos& g) {
        return leave::contaComoVencida(p, g, momento);
    });
}

int TdmFerias::retornaQtdFeriasAVencer(int ColaboradorID) const {
    const QDateTime momento = agora();
    return contaPorColaborador(ColaboradorID, [&](const PeriodoFerias& p, const Gozos& g) {
        return leave::contaComoAVencer(p, g, momento);
    });
}

int TdmFerias::retornaQtdFeriasGozadas(int ColaboradorID) const {
    const QDateTime momento = agora();
    return contaPorColaborador(ColaboradorID,
                               [&](const PeriodoFerias&, const Gozos& g) { return leave::contaComoGozada(g, momento); });
}

int TdmFerias::retornaQtdFeriasProgramadas(int ColaboradorID) const {
    const QDateTime momento = agora();
    return contaPorColaborador(ColaboradorID, [&](const PeriodoFerias&, const Gozos& g) {
        return leave::contaComoProgramada(g, momento);
    });
}

QDate TdmFerias::retornaUltimaFeriasAVencer(int ColaboradorID) const {
    garanteListas();
    const std::vector<int> lista = periodosPorColaborador_.value(ColaboradorID);
    return lista.empty() ? QDate() : periodos_[size_t(lista.back())].DataSistema;
}

int TdmFerias::retornaQtdPeriodos(int ColaboradorID) const {
    garanteListas();
    const auto it = periodosPorColaborador_.constFind(ColaboradorID);
    return it == periodosPorColaborador_.cend() ? 0 : int(it->size());
}

// ---- the company --------------------------------------------------------------------------

int TdmFerias::contaEmpresa(int EmpresaID, leave::VencimentoFerias janela) {
    return leave::contaFeriasEmpresa(*sessao_.conexao, EmpresaID, janela, data::dataHoraServidor(*sessao_.conexao).date());
}

int TdmFerias::retornaQtdFeriasVencidasEmpresa(int EmpresaID) {
    return contaEmpresa(EmpresaID, leave::VencimentoFerias::Vencidas);
}

int TdmFerias::retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID) {
    return contaEmpresa(EmpresaID, leave::VencimentoFerias::Em30Dias);
}

int TdmFerias::retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID) {
    return contaEmpresa(EmpresaID, leave::VencimentoFerias::Em6Meses);
}

void TdmFerias::geraFerias() {
    try {
        leave::prcAtualizaFeriasEmpresa(*sessao_.conexao, sessao_.EmpresaID, data::dataHoraServidor(*sessao_.conexao).date());
        refreshFerias();
        ultimoErro_.clear();
    } catch (const std::exception& e) {
        ultimoErro_ = QString::fromUtf8(e.what());
        qWarning() << "Geração dos períodos de férias falhou:" << ultimoErro_;
    }
}

int TdmFerias::geraFeriasPendentes() {
    try {
        data::SqlConnection& c = *sessao_.conexao;
        const QDate hoje = data::dataHoraServidor(c).date();
        const QList<int> pendentes = leave::colaboradoresComFeriasPendentes(c, sessao_.EmpresaID, hoje);
        const int criados = leave::prcAtualizaFeriasColaboradores(c, sessao_.EmpresaID, pendentes, hoje);
        listasAtuais_ = false;
        ultimoErro_.clear();
        return criados;
    } catch (const std::exception& e) {
        // The dashboard calls this on every refresh: no box, but the failure is
        // kept and logged instead of passing for success.
        ultimoErro_ = QString::fromUtf8(e.what());
        qWarning() << "Geração dos períodos de férias falhou:" << ultimoErro_;
        return 0;
    }
}

} // namespace talvane
