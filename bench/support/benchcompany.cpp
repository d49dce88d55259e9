#include "benchcompany.h"

#include "core/data/sqlquery.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace talvane::bench {

using namespace talvane::data;

namespace {

// Rows of one table written in batches of up to `lote` rows through one
// prepared multi-row INSERT (a second one for the last, shorter batch).
class Lote {
public:
    Lote(SqlConnection& c, QString tabela, QStringList colunas, int lote = 200)
        : c_(c), tabela_(std::move(tabela)), colunas_(std::move(colunas)), lote_(lote) {}
    void add(std::vector<QVariant> linha) {
        linhas_.push_back(std::move(linha));
        ++total_;
        if (int(linhas_.size()) == lote_) grava();
    }
    void fecha() {
        if (!linhas_.empty()) grava();
    }
    int total() const { return total_; }

private:
    void grava() {
        const int n = int(linhas_.size());
        QSqlQuery* q = (n == lote_) ? &cheio_ : &resto_;
        if (n != preparado(q)) {
            QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela_, colunas_.join(QLatin1Char(',')));
            QString uma = QStringLiteral("(") + QStringList(colunas_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                          QStringLiteral(")");
            for (int i = 0; i < n; ++i) sql += (i ? QStringLiteral(",") : QString()) + uma;
            *q = QSqlQuery(c_.db());
            if (!q->prepare(sql)) throw DatabaseError(q->lastError().text());
            (q == &cheio_ ? nCheio_ : nResto_) = n;
        }
        const bool sqlite = c_.engine() == Engine::SQLite;
        int i = 0;
        for (const auto& linha : linhas_)
            for (const QVariant& v : linha) q->bindValue(i++, bindableValue(v, sqlite));
        if (!q->exec()) throw DatabaseError(tabela_ + QStringLiteral(": ") + q->lastError().text());
        linhas_.clear();
    }
    int preparado(QSqlQuery* q) const { return q == &cheio_ ? nCheio_ : nResto_; }

    SqlConnection& c_;
    QString tabela_;
    QStringList colunas_;
    int lote_;
    std::vector<std::vector<QVariant>> linhas_;
    QSqlQuery cheio_, resto_;
    int nCheio_ = 0, nResto_ = 0;
    int total_ = 0;
};

std::vector<qint64> chaves(SqlConnection& c, const QString& sql, int empresa) {
    SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), empresa);
    q.open();
    std::vector<qint64> r;
    r.reserve(size_t(q.recordCount()));
    for (const auto& row : q.rows()) r.push_back(row[0].toLongLong());
    return r;
}

} // namespace

BenchCompany createBenchCompany(SqlConnection& c, int n, const QDate& hoje, quint32 seed) {
    static const char* nomes[] = {"Ana", "Bruno", "Carla", "Diego", "Élida", "Fábio", "Gabriela", "Heitor", "Íris", "João",
                                  "Karina", "Lúcio", "Marta", "Nélson", "Otávio", "Paula", "Renata", "Sérgio", "Tânia", "Vítor"};
    static const char* sobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Araújo", "Ribeiro",
                                       "Gonçalves", "Almeida", "Barbosa", "Cardoso", "Teixeira", "Rocha", "Conceição"};
    QRandomGenerator rng(seed);
    auto dias = [&](int de, int ate) { return hoje.addDays(de + int(rng.bounded(ate - de + 1))); };
    auto chance = [&](int porCento) { return int(rng.bounded(100)) < porCento; };

    BenchCompany r;
    r.colaboradores = n;
    Transaction tx(c);
    SqlQuery emp(&c, QStringLiteral("INSERT INTO Empresa (RazaoSocial, NomeFantasia, PrimeiroAcesso, Mercado) "
                                    "VALUES (:R, :N, :P, 'O')"));
    emp.bind(QStringLiteral("R"), QStringLiteral("Empresa de Medição Ltda"))
        .bind(QStringLiteral("N"), QStringLiteral("Empresa de Medição"))
        .bind(QStringLiteral("P"), false);
    emp.exec();
    r.empresaId = int(emp.lastInsertId());
    const int e = r.empresaId;
    int linhas = 1;

    {
        Lote pessoas(c, QStringLiteral("Colaborador"), {"EmpresaID", "Nome", "DataNascimento", "Rejeitado", "Email", "Sexo", "Tipo"});
        for (int i = 0; i < n; ++i) {
            const QString nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(nomes[rng.bounded(20)]),
                                                                 QString::fromUtf8(sobrenomes[rng.bounded(15)]),
                                                                 QString::fromUtf8(sobrenomes[rng.bounded(15)]));
            pessoas.add({e, nome, dias(-365 * 60, -365 * 18), false, QStringLiteral("pessoa%1@exemplo.com.br").arg(i),
                         chance(50) ? QStringLiteral("Feminino") : QStringLiteral("Masculino"), QStringLiteral("Colaborador")});
        }
        pessoas.fecha();
        linhas += pessoas.total();
    }
    const auto ids = chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                              "ORDER BY ColaboradorID"), e);

    // Employment: most open, some terminated (a few recently), recent admissions on probation.
    std::vector<QDate> admissao(ids.size());
    std::vector<bool> ativo(ids.size(), true);
    {
        Lote vinculos(c, QStringLiteral("ColaboradorAdmissaoRescisao"),
                      {"EmpresaID", "ColaboradorID", "Salario", "DataAdmissao", "DataRescisao", "Tipo", "DataInicioFerias", "Ativo"});
        for (size_t i = 0; i < ids.size(); ++i) {
            admissao[i] = chance(4) ? dias(-90, 0) : dias(-365 * 15, -91);
            QVariant rescisao;
            if (chance(8)) {
                ativo[i] = false;
                const int desde = 1 - int(admissao[i].daysTo(hoje)); // the day after the admission
                rescisao = (chance(30) || desde > -31) ? dias(std::max(desde, -30), 5) : dias(std::max(desde, -400), -31);
            }
            vinculos.add({e, ids[i], 1800.0 + rng.bounded(9000), admissao[i], rescisao, QStringLiteral("N"), admissao[i],
                          bool(ativo[i])});
            if (chance(5)) // an earlier, closed employment
                vinculos.add({e, ids[i], 1500.0, admissao[i].addYears(-4), admissao[i].addYears(-2), QStringLiteral("N"),
                              admissao[i].addYears(-4), false});
        }
        vinculos.fecha();
        r.vinculos = vinculos.total();
        linhas += vinculos.total();
    }

    // Vacation periods: the last two acquisition periods of each active employee.
    {
        Lote ferias(c, QStringLiteral("ColaboradorFerias"),
                    {"ColaboradorID", "PeriodoAquisitivoInicio", "PeriodoAquisitivoFim", "DataSistema"});
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!ativo[i]) continue;
            const int anos = int(admissao[i].daysTo(hoje) / 365);
            for (int k = std::max(0, anos - 1); k <= anos; ++k) {
                const QDate inicio = admissao[i].addYears(k);
                ferias.add({ids[i], inicio, inicio.addYears(1).addDays(-1), inicio.addYears(1)});
            }
        }
        ferias.fecha();
        linhas += ferias.total();
    }

    // Occurrence types and occurrences over the last year (some dated ahead).
    std::vector<qint64> tipos;
    for (const char* t : {"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"}) {
        SqlQuery q(&c, QStringLiteral("INSERT INTO ColaboradorOcorrenciaTipo (Tipo, EmpresaID, Padrao) VALUES (:T, :E, :P)"));
        q.bind(QStringLiteral("T"), QString::fromUtf8(t)).bind(QStringLiteral("E"), e).bind(QStringLiteral("P"), true);
        q.exec();
        tipos.push_back(q.lastInsertId());
        ++linhas;
    }
    {
        Lote ocorrencias(c, QStringLiteral("ColaboradorOcorrencia"),
                         {"ColaboradorID", "Ocorrencia", "ColaboradorOcorrenciaTipoID", "DataCadastro", "DataOcorrencia", "Validado"});
        for (int k = 0; k < n * 3 / 2; ++k) {
            const QDate d = dias(-365, 20);
            ocorrencias.add({ids[rng.bounded(quint32(ids.size()))], QStringLiteral("Ocorrência registrada %1").arg(k),
                             tipos[rng.bounded(quint32(tipos.size()))],
                             QDateTime(std::min(d, hoje), QTime(8 + int(rng.bounded(10)), int(rng.bounded(60)))), d, chance(70)});
        }
        ocorrencias.fecha();
        linhas += ocorrencias.total();
    }

    // Exam types, exams (admission and periodic), some rescheduled.
    std::vector<qint64> exames;
    for (auto [titulo, validade, muda] : {std::tuple{"Exame Admissional", 0, true}, {"Exame Demissional", 0, false},
                                         {"Exame Periódico", 365, false}}) {
        SqlQuery q(&c, QStringLiteral("INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade, MudaCargo) "
                                      "VALUES (:E, :T, :V, :M)"));
        q.bind(QStringLiteral("E"), e).bind(QStringLiteral("T"), QString::fromUtf8(titulo))
            .bind(QStringLiteral("V"), validade).bind(QStringLiteral("M"), muda);
        q.exec();
        exames.push_back(q.lastInsertId());
        ++linhas;
    }
    {
        Lote exame(c, QStringLiteral("MedicinaOcupacionalExam"),
                   {"MedicinaOcupacionalID", "ColaboradorID", "DataRealizado", "NomeMedico", "CRM"});
        for (size_t i = 0; i < ids.size(); ++i) {
            exame.add({exames[0], ids[i], admissao[i], QStringLiteral("Dra. Helena Prado"), QStringLiteral("12345")});
            if (ativo[i]) exame.add({exames[2], ids[i], chance(3) ? QVariant() : QVariant(dias(-420, 0)),
                                     QStringLiteral("Dr. Caio Mendes"), QStringLiteral("54321")});
        }
        exame.fecha();
        linhas += exame.total();
    }
    {
        const auto periodicos = chaves(c, QStringLiteral("SELECT e.MedicinaOcupacionalExamID FROM MedicinaOcupacionalExam e "
                                                         "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
                                                         "WHERE m.EmpresaID = :EmpresaID AND m.DiasValidade > 0 "
                                                         "ORDER BY e.MedicinaOcupacionalExamID"), e);
        Lote log(c, QStringLiteral("MedicinaOcupacionalExamLog"), {"MedicinaOcupacionalExamID", "DataAntiga", "DataNova"});
        for (qint64 x : periodicos)
            if (chance(20)) {
                const QDate nova = dias(-120, 0);
                log.add({x, nova.addDays(-365), nova});
            }
        log.fecha();
        linhas += log.total();
    }

    // Teams and memberships.
    {
        Lote equipes(c, QStringLiteral("Equipe"), {"EmpresaID", "Nome"});
        for (int k = 0; k < std::max(1, n / 25); ++k) equipes.add({e, QStringLiteral("Equipe %1").arg(k + 1)});
        equipes.fecha();
        linhas += equipes.total();
    }
    {
        const auto equipes = chaves(c, QStringLiteral("SELECT EquipeID FROM Equipe WHERE EmpresaID = :EmpresaID"), e);
        Lote membros(c, QStringLiteral("EquipeMembro"), {"EquipeID", "ColaboradorID"});
        for (size_t i = 0; i < ids.size(); ++i)
            if (chance(85)) membros.add({equipes[i % equipes.size()], ids[i]});
        membros.fecha();
        linhas += membros.total();
    }

    // Behavioural analyses.
    {
        Lote analises(c, QStringLiteral("HistoricoAPR"), {"EmpresaID", "ColaboradorID", "A", "C", "E", "R", "RealizadoEm"});
        for (size_t i = 0; i < ids.size(); ++i)
            if (chance(60))
                analises.add({e, ids[i], QString::number(int(rng.bounded(61)) - 30), QString::number(int(rng.bounded(61)) - 30),
                              QString::number(int(rng.bounded(61)) - 30), QString::number(int(rng.bounded(61)) - 30),
                              QDateTime(dias(-900, 0), QTime(10, 0))});
        analises.fecha();
        linhas += analises.total();
    }

    // Calendar, trainings, stock and evaluations.
    {
        Lote feriados(c, QStringLiteral("Feriado"), {"EmpresaID", "Feriado", "Data", "Ano", "Tipo"});
        for (int k = 0; k < 12; ++k) {
            const QDate d = dias(-180, 180);
            feriados.add({e, QStringLiteral("Feriado %1").arg(k + 1), d, d.year(), QStringLiteral("N")});
        }
        feriados.fecha();
        linhas += feriados.total();
        Lote treinos(c, QStringLiteral("Treinamento"), {"EmpresaID", "Titulo"});
        for (int k = 0; k < 20; ++k) treinos.add({e, QStringLiteral("Treinamento %1").arg(k + 1)});
        treinos.fecha();
        linhas += treinos.total();
        const auto ts = chaves(c, QStringLiteral("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :EmpresaID"), e);
        Lote datas(c, QStringLiteral("TreinamentoData"), {"TreinamentoID", "Data"});
        for (qint64 t : ts) {
            const QDate d = dias(-10, 50);
            datas.add({t, d});
            datas.add({t, d.addDays(1)});
        }
        datas.fecha();
        linhas += datas.total();

        Lote itens(c, QStringLiteral("EstoqueItem"), {"EmpresaID", "Titulo", "EstoqueMinimo", "Unidade", "EPI"});
        for (int k = 0; k < 50; ++k) itens.add({e, QStringLiteral("Item %1").arg(k + 1), int(rng.bounded(40)), QStringLiteral("UN"), chance(50)});
        itens.fecha();
        linhas += itens.total();
        const auto is = chaves(c, QStringLiteral("SELECT EstoqueItemID FROM EstoqueItem WHERE EmpresaID = :EmpresaID"), e);
        Lote ops(c, QStringLiteral("EstoqueItemOperacao"), {"EstoqueItemID", "Operacao", "Qtd", "DataHora", "ColaboradorID"});
        for (int k = 0; k < 1000; ++k) {
            const bool entrada = chance(45);
            ops.add({is[rng.bounded(quint32(is.size()))], entrada ? QStringLiteral("E") : QStringLiteral("S"),
                     1 + int(rng.bounded(entrada ? 30 : 5)), QDateTime(dias(-60, 0), QTime(9, 30)),
                     entrada ? QVariant() : QVariant(ids[rng.bounded(quint32(ids.size()))])});
        }
        ops.fecha();
        linhas += ops.total();

        Lote avaliacoes(c, QStringLiteral("Avaliacao"), {"EmpresaID", "Titulo", "Iniciado"});
        for (int k = 0; k < 5; ++k) avaliacoes.add({e, QStringLiteral("Avaliação %1").arg(k + 1), k < 2});
        avaliacoes.fecha();
        linhas += avaliacoes.total();
        const auto as = chaves(c, QStringLiteral("SELECT AvaliacaoID FROM Avaliacao WHERE EmpresaID = :EmpresaID"), e);
        Lote campanhas(c, QStringLiteral("AvaliacaoCampanha"), {"AvaliacaoID", "Titulo", "DataInicio"});
        for (qint64 a : as)
            for (int k = 0; k < 3; ++k) campanhas.add({a, QStringLiteral("Campanha %1").arg(k + 1), dias(-90, 0)});
        campanhas.fecha();
        linhas += campanhas.total();
    }

    tx.commit();
    // Fresh statistics, as a database in use has them.
    if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("ANALYZE"));
    r.linhas = linhas;
    return r;
}

} // namespace talvane::bench
