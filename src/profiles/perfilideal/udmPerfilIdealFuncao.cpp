#include "profiles/perfilideal/udmPerfilIdealFuncao.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "profiles/consultasPerfil.h"

namespace talvane {

using data::ClientDataSet;
using data::SqlQuery;

namespace perfilideal {
const char* const kSemAprovacao =
    "Para salvar é necessário uma Aprovação.\n\nVocê pode selecionar que a analise está:\n-De acordo com a função;\n"
    "-Incompatível com a função mapeada.";
const char* const kObservacaoObrigatoria =
    "O Campo observação é obrigatorio, quando o perfil ideal mapeado é rejeiado.\n\nPor favor, informe o motivo de "
    "sua rejeição.";
const char* const kJaRevisado =
    "Este mapeamento de perfil ideal já foi revisado por outro usuário e não foi alterado.\n\nA lista será atualizada.";
} // namespace perfilideal

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool verdadeiro(const ClientDataSet& ds, const char* campo) {
    const data::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() && f->asBoolean();
}

} // namespace

// ---- The list ------------------------------------------------------------------

TdmPerfilIdealFuncao::TdmPerfilIdealFuncao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmPerfilIdealFuncao"));
    // A profile whose analyst was removed still shows.
    cdsAreaAtividadePerfilIdeal = CriaDataSet(
        this, QStringLiteral("cdsAreaAtividadePerfilIdeal"),
        QStringLiteral("SELECT av.Nome, f.Familia, a.Area, ai.* FROM AreaAtividadePerfilIdeal ai "
                       "JOIN Familia f ON f.FamiliaID = ai.FamiliaID "
                       "JOIN AreaAtividade a ON a.AreaAtividadeID = ai.AreaAtividadeID "
                       "LEFT JOIN AnalistaVorstico av ON av.AnalistaVorsticoID = ai.AnalistaVorsticoID "
                       "WHERE ai.EmpresaID = :EmpresaID AND ai.PermitirValidar = TRUE "
                       "ORDER BY f.Familia COLLATE PTBR, a.Area COLLATE PTBR, ai.AreaAtividadePerfilIdealID"),
        sessao.conexao);
    cdsAreaAtividadePerfilIdeal->setReadOnly(true);
}

StatusPerfilIdeal TdmPerfilIdealFuncao::abre() {
    AbreDataSetEmpresa(cdsAreaAtividadePerfilIdeal, sessao_.EmpresaID);
    filtra(StatusPerfilIdeal::Abertos);
    if (quantos() == 0) filtra(StatusPerfilIdeal::Aprovados);
    return status_;
}

void TdmPerfilIdealFuncao::filtra(StatusPerfilIdeal status) {
    status_ = status;
    cdsAreaAtividadePerfilIdeal->setFilterPredicate([status](ClientDataSet& d) {
        const bool validado = verdadeiro(d, "ValidadoCliente");
        switch (status) {
        case StatusPerfilIdeal::Abertos: return !validado;
        case StatusPerfilIdeal::Aprovados: return validado && verdadeiro(d, "AprovadoCliente");
        case StatusPerfilIdeal::Reprovados: return validado && !verdadeiro(d, "AprovadoCliente");
        }
        return false;
    });
    cdsAreaAtividadePerfilIdeal->setFiltered(true);
    if (cdsAreaAtividadePerfilIdeal->active()) cdsAreaAtividadePerfilIdeal->first();
}

void TdmPerfilIdealFuncao::atualiza() {
    const int atual = selecionado();
    AbreDataSetEmpresa(cdsAreaAtividadePerfilIdeal, sessao_.EmpresaID);
    filtra(status_);
    if (atual > 0) cdsAreaAtividadePerfilIdeal->locate(QStringLiteral("AreaAtividadePerfilIdealID"), atual);
}

int TdmPerfilIdealFuncao::quantos() const {
    return cdsAreaAtividadePerfilIdeal->active() ? cdsAreaAtividadePerfilIdeal->recordCount() : 0;
}

int TdmPerfilIdealFuncao::selecionado() const {
    if (quantos() == 0) return 0;
    return cdsAreaAtividadePerfilIdeal->fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).asInteger();
}

// ---- The review -----------------------------------------------------------------

TdmPerfilIdealFuncaoRevisao::TdmPerfilIdealFuncaoRevisao(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmPerfilIdealFuncaoRevisao"));
    cdsAreaAtividadePerfilIdeal = CriaDataSet(
        this, QStringLiteral("cdsAreaAtividadePerfilIdeal"),
        QStringLiteral("SELECT f.Familia, a.Area, ai.* FROM AreaAtividadePerfilIdeal ai "
                       "LEFT JOIN Familia f ON f.FamiliaID = ai.FamiliaID "
                       "LEFT JOIN AreaAtividade a ON a.AreaAtividadeID = ai.AreaAtividadeID "
                       "WHERE ai.AreaAtividadePerfilIdealID = :AreaAtividadePerfilIdealID AND ai.EmpresaID = :EmpresaID"),
        sessao.conexao);
    cdsAreaAtividadePerfilIdeal->setReadOnly(true);
    cdsPerfilIdealCargo = CriaDataSet(
        this, QStringLiteral("cdsPerfilIdealCargo"),
        QStringLiteral("SELECT PerfilIdealCargoID, AreaAtividadePerfilIdealID, Opcao, A, C, E, R, Observacao, RelatorioPerfil "
                       "FROM PerfilIdealCargo WHERE AreaAtividadePerfilIdealID = :AreaAtividadePerfilIdealID "
                       "ORDER BY CASE WHEN Opcao IS NULL THEN 1 ELSE 0 END, Opcao, PerfilIdealCargoID"),
        sessao.conexao);
    cdsPerfilIdealCargo->addCalculatedField(QStringLiteral("calcOpcao"), data::FieldType::String, 60);
    cdsPerfilIdealCargo->onCalcFields.liga(this, [](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcOpcao"))
            .setValue(QStringLiteral("Perfil ideal opção - ") + d.fieldByName(QStringLiteral("Opcao")).asString());
    });
    cdsPerfilIdealCargo->setReadOnly(true);
}

bool TdmPerfilIdealFuncaoRevisao::abre(int AreaAtividadePerfilIdealID) {
    perfilID_ = AreaAtividadePerfilIdealID;
    ClientDataSet* p = cdsAreaAtividadePerfilIdeal;
    p->close();
    p->setParam(QStringLiteral("AreaAtividadePerfilIdealID"), AreaAtividadePerfilIdealID);
    p->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    p->open();
    AbreDataSetComParametro(QStringLiteral("AreaAtividadePerfilIdealID"), AreaAtividadePerfilIdealID, nullptr,
                            cdsPerfilIdealCargo);
    return !p->isEmpty();
}

std::array<FatorRevisao, 4> TdmPerfilIdealFuncaoRevisao::fatores() const {
    std::array<FatorRevisao, 4> r;
    const char letras[4] = {'A', 'C', 'E', 'R'};
    for (int i = 0; i < 4; ++i) {
        FatorRevisao& f = r[size_t(i)];
        f.letra = QLatin1Char(letras[i]);
        const QString pos = cdsAreaAtividadePerfilIdeal->isEmpty()
                                ? QString()
                                : cdsAreaAtividadePerfilIdeal->fieldByName(QString(f.letra) + QStringLiteral("TipoPos")).asString();
        const QString neg = cdsAreaAtividadePerfilIdeal->isEmpty()
                                ? QString()
                                : cdsAreaAtividadePerfilIdeal->fieldByName(QString(f.letra) + QStringLiteral("TipoNeg")).asString();
        if (pos.trimmed().isEmpty()) {
            f.classe = neg;
            f.lado = QLatin1Char('-') + f.letra;
        } else {
            f.classe = pos;
            f.lado = QLatin1Char('+') + f.letra;
        }
        const QString t = f.classe.trimmed();
        if (t.compare(QLatin1String("Fundamental"), Qt::CaseInsensitive) == 0) f.medalha = FatorRevisao::Ouro;
        else if (t.compare(QLatin1String("Preferencial"), Qt::CaseInsensitive) == 0) f.medalha = FatorRevisao::Prata;
    }
    return r;
}

bool TdmPerfilIdealFuncaoRevisao::revisado() const {
    return !cdsAreaAtividadePerfilIdeal->isEmpty() && verdadeiro(*cdsAreaAtividadePerfilIdeal, "ValidadoCliente");
}

bool TdmPerfilIdealFuncaoRevisao::aprovado() const {
    return !cdsAreaAtividadePerfilIdeal->isEmpty() && verdadeiro(*cdsAreaAtividadePerfilIdeal, "AprovadoCliente");
}

void TdmPerfilIdealFuncaoRevisao::salva(Aprovacao aprovacao, const QString& observacao) {
    if (aprovacao == Aprovacao::Nenhuma)
        data::recusa(aoRecusar, {u(perfilideal::kSemAprovacao), QString(), QStringLiteral("Atenção")});
    if (aprovacao == Aprovacao::Incompativel && observacao.trimmed().isEmpty())
        data::recusa(aoRecusar, {u(perfilideal::kObservacaoObrigatoria), QStringLiteral("ObsAprovadoCliente"),
                                   QStringLiteral("Atenção")});
    data::SqlConnection& c = *sessao_.conexao;
    data::Transaction tx(c);
    SqlQuery q(&c, QStringLiteral("UPDATE AreaAtividadePerfilIdeal SET ValidadoCliente = TRUE, "
                                  "UsuarioIDValidado = :UsuarioID, ValidadoNaData = :Agora, "
                                  "AprovadoCliente = :Aprovado, ObsAprovadoCliente = :Obs "
                                  "WHERE AreaAtividadePerfilIdealID = :ID AND EmpresaID = :EmpresaID "
                                  "AND (ValidadoCliente = FALSE OR ValidadoCliente IS NULL)"));
    q.bind(QStringLiteral("UsuarioID"), sessao_.UsuarioID > 0 ? QVariant(sessao_.UsuarioID) : QVariant());
    q.bind(QStringLiteral("Agora"), data::dataHoraServidor(c));
    q.bind(QStringLiteral("Aprovado"), aprovacao == Aprovacao::DeAcordo);
    q.bind(QStringLiteral("Obs"), observacao);
    q.bind(QStringLiteral("ID"), perfilID_);
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    if (q.exec() != 1) data::recusa(aoRecusar, {u(perfilideal::kJaRevisado), QString(), QStringLiteral("Atenção")});
    tx.commit();
}

TdmPerfilIdealFuncaoRevisao::DescricaoFator TdmPerfilIdealFuncaoRevisao::descricao(const QString& lado) const {
    SqlQuery q(sessao_.conexao, QStringLiteral("SELECT NomeFator, Resumo, Descritivo FROM FatorPIF WHERE Fator = :Fator"));
    q.bind(QStringLiteral("Fator"), lado);
    q.open();
    DescricaoFator d;
    if (q.eof()) return d;
    d.encontrado = true;
    d.nome = q.value(QStringLiteral("NomeFator")).toString();
    d.resumo = q.value(QStringLiteral("Resumo")).toString();
    d.descritivo = q.value(QStringLiteral("Descritivo")).toString();
    return d;
}

QString TdmPerfilIdealFuncaoRevisao::relatorioOpcao() const {
    if (!cdsPerfilIdealCargo->active() || cdsPerfilIdealCargo->isEmpty()) return QString();
    return cdsPerfilIdealCargo->fieldByName(QStringLiteral("RelatorioPerfil")).asString();
}

std::optional<QString> profiles::relatorioPerfilIdeal(const Sessao& sessao, int PerfilIdealCargoID, int EmpresaID) {
    data::SqlQuery q(sessao.conexao, profiles::consultas::relatorioPerfilIdeal());
    q.bind(QStringLiteral("ID"), PerfilIdealCargoID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.value(0).toString();
}

} // namespace talvane
