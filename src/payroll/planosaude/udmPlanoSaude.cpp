#include "payroll/planosaude/udmPlanoSaude.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "payroll/reajuste/reajuste.h"
#include "payroll/beneficio/udmBeneficio.h"

#include <QHash>

namespace talvane {

using payroll::LinhaPlano;

TdmBeneficio& moduloBeneficio(Sessao& sessao, QObject* dono) {
    if (TdmBeneficio* beneficio = sessao.modulos.modulo<TdmBeneficio>()) return *beneficio;
    return *new TdmBeneficio(sessao, dono);
}

TdmBeneficio& moduloBeneficioAtual(Sessao& sessao, QObject* dono) {
    if (TdmBeneficio* beneficio = sessao.modulos.modulo<TdmBeneficio>()) {
        // Read at sign-in and refreshed on a few events only: rows another
        // clerk stored since then would be missing from the amounts.
        beneficio->Refresh();
        beneficio->refreshPS();
        return *beneficio;
    }
    return *new TdmBeneficio(sessao, dono);
}

namespace {

const QString kLinhas = QStringLiteral(
    "SELECT p.PlanoSaudeID, p.BeneficioID, p.Plano, p.Acomodacao, p.IdadeInicio, p.IdadeFim, p.Valor FROM PlanoSaude p ");

LinhaPlano leLinha(const data::SqlQuery& q, int base = 0) {
    LinhaPlano l;
    l.PlanoSaudeID = q.value(base).toInt();
    l.BeneficioID = q.value(base + 1).toInt();
    l.Plano = q.value(base + 2).toString();
    l.Acomodacao = q.value(base + 3).toString();
    l.IdadeInicio = q.value(base + 4).toInt();
    l.IdadeFim = q.value(base + 5).toInt();
    l.valorVazio = q.value(base + 6).isNull();
    l.Valor = q.value(base + 6).toDouble();
    return l;
}

} // namespace

TdmPlanoSaude::TdmPlanoSaude(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {}

TdmPlanoSaude::Cabecalho TdmPlanoSaude::cabecalho(int BeneficioID) {
    data::SqlQuery q(sessao_.conexao, QStringLiteral(
        "SELECT b.BeneficioID, b.Nome, b.VidasInicio, b.VidasFim FROM Beneficio b JOIN BeneficioTipo t "
        "ON t.BeneficioTipoID = b.BeneficioTipoID WHERE b.BeneficioID = :B AND t.EmpresaID = :E"));
    q.bind(QStringLiteral("B"), BeneficioID).bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    Cabecalho c;
    c.BeneficioID = BeneficioID;
    if (q.eof()) return c;
    c.existe = true;
    c.Nome = q.value(1).toString();
    c.VidasInicio = q.value(2).toInt();
    c.VidasFim = q.value(3).toInt();
    return c;
}

std::vector<LinhaPlano> TdmPlanoSaude::linhas(int BeneficioID) {
    data::SqlQuery q(sessao_.conexao,
                     kLinhas + QStringLiteral("WHERE p.BeneficioID = :B ORDER BY p.Plano COLLATE PTBR, "
                                              "p.Acomodacao COLLATE PTBR, p.IdadeInicio, p.IdadeFim, p.PlanoSaudeID"));
    q.bind(QStringLiteral("B"), BeneficioID);
    q.open();
    std::vector<LinhaPlano> r;
    for (; !q.eof(); q.next()) r.push_back(leLinha(q));
    return r;
}

QString TdmPlanoSaude::insereLinha(const LinhaPlano& l) {
    const QString recusa = payroll::verificaLinhaPlano(l, linhas(l.BeneficioID));
    if (!recusa.isEmpty()) return recusa;
    sessao_.conexao->execute(QStringLiteral("INSERT INTO PlanoSaude (BeneficioID, Plano, Acomodacao, IdadeInicio, IdadeFim, "
                                            "Valor) VALUES (:B, :P, :A, :I, :F, :V)"),
                             {{QStringLiteral("B"), l.BeneficioID},
                              {QStringLiteral("P"), l.Plano.trimmed()},
                              {QStringLiteral("A"), l.Acomodacao.trimmed()},
                              {QStringLiteral("I"), l.IdadeInicio},
                              {QStringLiteral("F"), l.IdadeFim},
                              {QStringLiteral("V"), l.Valor}});
    return QString();
}

QString TdmPlanoSaude::excluiLinha(int PlanoSaudeID) {
    const QString recusa = verificaExclusaoLinha(PlanoSaudeID);
    if (!recusa.isEmpty()) return recusa;
    sessao_.conexao->execute(QStringLiteral("DELETE FROM PlanoSaude WHERE PlanoSaudeID = :P"), {{QStringLiteral("P"), PlanoSaudeID}});
    return QString();
}

QString TdmPlanoSaude::verificaExclusaoLinha(int PlanoSaudeID) {
    data::SqlConnection& c = *sessao_.conexao;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE PlanoSaudeID = :P"), {{QStringLiteral("P"), PlanoSaudeID}})
            .toInt() == 0)
        return QStringLiteral("Ocorreu um problema ao excluir. Se o problema persistir entre em contato com o GrupoMORV.");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio WHERE PlanoSaudeID = :P"),
                 {{QStringLiteral("P"), PlanoSaudeID}}).toInt() > 0)
        return QStringLiteral("Impossível excluír pois existe colaborador vínculado ao plano.");
    return QString();
}

QString TdmPlanoSaude::salvaCabecalho(const Cabecalho& cab) {
    if (cab.Nome.trimmed().isEmpty()) return QStringLiteral("Necessário preencher o título do Plano de Saúde.");
    if (cab.VidasInicio == 0 || cab.VidasFim == 0)
        return QStringLiteral("Necessário preencher o número de Vidas/Beneficiários do Plano de Saúde.");
    sessao_.conexao->execute(QStringLiteral("UPDATE Beneficio SET Nome = :N, VidasInicio = :I, VidasFim = :F "
                                            "WHERE BeneficioID = :B"),
                             {{QStringLiteral("N"), cab.Nome.trimmed()},
                              {QStringLiteral("I"), cab.VidasInicio},
                              {QStringLiteral("F"), cab.VidasFim},
                              {QStringLiteral("B"), cab.BeneficioID}});
    return QString();
}

bool TdmPlanoSaude::excluiSeVazio(int BeneficioID) {
    const Cabecalho c = cabecalho(BeneficioID);
    if (!c.existe || !c.Nome.trimmed().isEmpty() || !linhas(BeneficioID).empty()) return false;
    sessao_.conexao->execute(QStringLiteral("DELETE FROM Beneficio WHERE BeneficioID = :B"), {{QStringLiteral("B"), BeneficioID}});
    return true;
}

std::vector<TdmPlanoSaude::BeneficioPlano> TdmPlanoSaude::beneficiosPlano() {
    data::SqlQuery q(
        sessao_.conexao,
        QStringLiteral(
            "SELECT b.BeneficioID, t.Titulo, b.Nome, b.VidasInicio, b.VidasFim FROM Beneficio b JOIN BeneficioTipo t "
            "ON t.BeneficioTipoID = b.BeneficioTipoID WHERE t.EmpresaID = :E AND EXISTS (SELECT 1 FROM PlanoSaude p "
            "WHERE p.BeneficioID = b.BeneficioID) ORDER BY t.Titulo COLLATE PTBR, b.Nome COLLATE PTBR, b.BeneficioID"));
    q.bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    std::vector<BeneficioPlano> r;
    for (; !q.eof(); q.next()) {
        BeneficioPlano b;
        b.BeneficioID = q.value(0).toInt();
        b.Tipo = q.value(1).toString();
        b.Nome = q.value(2).toString();
        b.Config = QStringLiteral("De %1 a %2 Vidas/Beneficiários ").arg(q.value(3).toString(), q.value(4).toString());
        r.push_back(b);
    }
    return r;
}

std::vector<TdmPlanoSaude::Dependente> TdmPlanoSaude::dependentes(int ColaboradorID) {
    data::SqlQuery q(
        sessao_.conexao,
        QStringLiteral(
            "SELECT d.ColaboradorDependenteID, d.Parentesco, d.Nome, d.DataNascimento, d.Sexo, "
            "(SELECT MIN(cb.ColaboradorBeneficioID) FROM ColaboradorBeneficio cb WHERE cb.ColaboradorDependenteID = "
            "d.ColaboradorDependenteID) FROM ColaboradorDependente d JOIN Colaborador c ON c.ColaboradorID = "
            "d.ColaboradorID "
            "WHERE d.ColaboradorID = :C AND c.EmpresaID = :E ORDER BY d.Nome COLLATE PTBR, d.ColaboradorDependenteID"));
    q.bind(QStringLiteral("C"), ColaboradorID).bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    std::vector<Dependente> r;
    for (; !q.eof(); q.next()) {
        Dependente d;
        d.ColaboradorDependenteID = q.value(0).toInt();
        d.Parentesco = q.value(1).toString();
        d.Nome = q.value(2).toString();
        d.DataNascimento = q.value(3).toDate();
        d.Sexo = q.value(4).toString();
        d.ColaboradorBeneficioID = q.value(5).toInt();
        r.push_back(d);
    }
    return r;
}

QString TdmPlanoSaude::nomeColaborador(int ColaboradorID) {
    return sessao_.conexao->scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :C AND EmpresaID = :E"),
                                   {{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("E"), sessao_.EmpresaID}})
        .toString();
}

void TdmPlanoSaude::inserePlano(int ColaboradorID, const LinhaPlano& linha, int ColaboradorDependenteID) {
    sessao_.conexao->execute(
        QStringLiteral("INSERT INTO ColaboradorBeneficio (ColaboradorID, BeneficioID, Desconto, CustoEmpresa, Obs, "
                       "AgregarSalario, TipoValor, PlanoSaudeID, ColaboradorDependenteID) VALUES (:C, :B, 0, :Custo, "
                       ":Obs, :Agregar, 'Mensal', :P, :D)"),
        {{QStringLiteral("C"), ColaboradorID},
         {QStringLiteral("B"), linha.BeneficioID},
         {QStringLiteral("Custo"), payroll::arredonda(linha.Valor)},
         {QStringLiteral("Obs"), QStringLiteral("Plano de Saúde")},
         {QStringLiteral("Agregar"), false},
         {QStringLiteral("P"), linha.PlanoSaudeID},
         {QStringLiteral("D"), ColaboradorDependenteID > 0 ? QVariant(ColaboradorDependenteID)
                                                           : QVariant(QMetaType(QMetaType::Int))}});
}

std::vector<TdmPlanoSaude::Vencido> TdmPlanoSaude::vencidos(const QDate& hoje) {
    // Every line of the company's plans, for the look-up of the line that now covers.
    data::SqlQuery ql(sessao_.conexao,
                      kLinhas + QStringLiteral("JOIN Beneficio b ON b.BeneficioID = p.BeneficioID "
                                               "JOIN BeneficioTipo t ON t.BeneficioTipoID = b.BeneficioTipoID "
                                               "WHERE t.EmpresaID = :E ORDER BY p.Plano COLLATE PTBR, "
                                               "p.Acomodacao COLLATE PTBR, p.IdadeInicio, p.IdadeFim, p.PlanoSaudeID"));
    ql.bind(QStringLiteral("E"), sessao_.EmpresaID);
    ql.open();
    QHash<int, std::vector<LinhaPlano>> porBeneficio;
    for (; !ql.eof(); ql.next()) {
        const LinhaPlano l = leLinha(ql);
        porBeneficio[l.BeneficioID].push_back(l);
    }
    data::SqlQuery q(
        sessao_.conexao,
        QStringLiteral(
            "SELECT c.Nome, c.ColaboradorID, c.DataNascimento, b.Nome AS Beneficio, p.PlanoSaudeID, p.BeneficioID, p.Plano, "
            "p.Acomodacao, p.IdadeInicio, p.IdadeFim, p.Valor FROM ColaboradorBeneficio cb "
            "JOIN Colaborador c ON c.ColaboradorID = cb.ColaboradorID JOIN PlanoSaude p ON p.PlanoSaudeID = cb.PlanoSaudeID "
            "JOIN Beneficio b ON b.BeneficioID = p.BeneficioID WHERE c.EmpresaID = :E AND c.DataNascimento IS NOT NULL "
            "AND cb.ColaboradorDependenteID IS NULL ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, "
            "cb.ColaboradorBeneficioID"));
    q.bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    std::vector<Vencido> r;
    auto faixa = [](int i, int f) { return QStringLiteral("De %1 a %2 anos").arg(i).arg(f); };
    for (; !q.eof(); q.next()) {
        const int idade = payroll::idadePlano(q.value(2).toDate(), hoje);
        const LinhaPlano atual = leLinha(q, 4);
        if (idade >= atual.IdadeInicio && idade <= atual.IdadeFim) continue;
        Vencido v;
        v.Nome = q.value(0).toString();
        v.ColaboradorID = q.value(1).toInt();
        v.Beneficio = q.value(3).toString();
        v.PlanoSaudeID = atual.PlanoSaudeID;
        v.Idade = idade;
        v.Plano = atual.Plano + QLatin1Char('-') + atual.Acomodacao;
        v.Faixa = faixa(atual.IdadeInicio, atual.IdadeFim);
        v.Valor = atual.Valor;
        // The line that covers the age now: of the same plan and accommodation
        // when there is one, else the first of the benefit.
        const std::vector<LinhaPlano> candidatas = porBeneficio.value(atual.BeneficioID);
        const LinhaPlano* achada = nullptr;
        for (const LinhaPlano& l : candidatas) {
            if (idade < l.IdadeInicio || idade > l.IdadeFim) continue;
            if (!achada || (l.Plano == atual.Plano && l.Acomodacao == atual.Acomodacao &&
                            (achada->Plano != atual.Plano || achada->Acomodacao != atual.Acomodacao)))
                achada = &l;
        }
        if (achada) {
            const LinhaPlano& l = *achada;
            v.temNovo = true;
            v.NovoPlano = l.Plano + QLatin1Char('-') + l.Acomodacao;
            v.NovaFaixa = faixa(l.IdadeInicio, l.IdadeFim);
            v.NovoValor = l.Valor;
            v.NovoBeneficio = v.Beneficio;
        }
        r.push_back(v);
    }
    return r;
}

} // namespace talvane
