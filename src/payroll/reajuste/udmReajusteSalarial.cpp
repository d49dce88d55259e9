/*
 * Loads the active employees of a company or team into linhas, with their levels, adjustments and
 * teams, and writes a simulated collective adjustment back. carrega() comes first; the simulation
 * then marks rows of linhas, and aplica() writes the selected ones in one transaction. Rows are
 * addressed by their index in linhas, so indexes taken before a carrega() must not be used after
 * it. After the commit aplica() brings linhas up to date in memory, or calls carrega() again with
 * the team and date kept from the last load when that would not give the same result.
 */
#include "payroll/reajuste/udmReajusteSalarial.h"
#include "payroll/pecas.h"

#include "core/access/sessao.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_date.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace talvane {

using payroll::LinhaReajusteColetivo;
using payroll::NivelCarreira;

namespace {

using payroll::idOuNulo;

// Condition for an open employment. It is pasted into the SQL as text, so a query using it must
// give ColaboradorAdmissaoRescisao the alias car.
const QString kAtivo = QStringLiteral("car.DataRescisao IS NULL AND car.DataAdmissao IS NOT NULL");

// A statement writing many rows, run as it is: the layer's INSERT would hand
// back one generated key per row written.
void executaEmLote(data::SqlConnection& c, const QString& sql) {
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    // QSqlQuery reports failure by its return value. Without the throw, aplica() would go on and
    // commit the other statements without this one.
    if (!q.exec(sql)) throw data::DatabaseError(q.lastError().text());
}

// Index of the levels by key. The pointers lead into the vectors of `niveis`, so the index is good
// until those are cleared or refilled; both callers build it right after leNiveis().
QHash<int, const NivelCarreira*> niveisPorID(const payroll::NiveisPorCargo& niveis) {
    QHash<int, const NivelCarreira*> r;
    for (const auto& lista : niveis)
        for (const NivelCarreira& n : lista) r.insert(n.id, &n);
    return r;
}

// The row's career level: its name and range, or none when the company has
// no level of that key.
void poeNivel(LinhaReajusteColetivo& l, int nivelID, const QHash<int, const NivelCarreira*>& porID) {
    // The fields are first set to the state without a level and then filled if the key is found.
    // This lets the same call refresh a row that already had a level, with nothing of the old one
    // left behind. Key 0 and a key of no known level both end as 0, "-" and no maximum.
    l.TituloPlanoCarreiraID = nivelID;
    l.Plano = QStringLiteral("-");
    l.NivelFim = 0;
    l.NivelOrdem = 0;
    if (const NivelCarreira* n = porID.value(nivelID, nullptr)) {
        l.Plano = n->titulo;
        l.NivelFim = n->salarioFim;
        l.NivelOrdem = n->ordem;
    } else {
        l.TituloPlanoCarreiraID = 0;
    }
}

// One adjustment of the row's employment, taken in order of date and then
// as recorded: the last one taken is the latest.
void tomaReajuste(LinhaReajusteColetivo& l, const QDate& data, const QString& motivo, double porcentagem,
                  const QString& tipo, const QDate& hoje) {
    // Adds to Porcentagem and overwrites the rest, so an adjustment must be passed once per row,
    // and in date order for the last one to stand.
    l.Reajustado = 1;
    l.UltimoReajuste = data;
    l.UltimoMotivo = motivo;
    // An adjustment without a type keeps the one set before it, which at first is the employment's
    // own.
    if (!tipo.isEmpty()) l.Tipo = tipo;
    // The window leaves out the same day of last year and takes in today: on 15/03/2024 it runs
    // from 16/03/2023 to 15/03/2024. Adjustments of 5 and 3 inside it give Porcentagem 8. One
    // dated in the future still becomes the latest adjustment but adds nothing here.
    if (data > hoje.addYears(-1) && data <= hoje) {
        l.temPorcentagem = true;
        l.Porcentagem += porcentagem;
    }
}

} // namespace

TdmReajusteSalarial::TdmReajusteSalarial(Sessao& sessao, QObject* owner) : QObject(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("dmReajusteSalarial"));
}

// The career levels of the company's positions.
void TdmReajusteSalarial::leNiveis() {
    // Invalidates any index made by niveisPorID() before this call.
    niveis.clear();
    data::SqlQuery qn(sessao_.conexao, QStringLiteral("SELECT p.TituloPlanoCarreiraID, p.TituloID, p.Titulo, p.SalarioInicio, "
                                                      "p.SalarioFim, p.Ordem, p.ReajusteMax FROM TituloPlanoCarreira p "
                                                      "JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.EmpresaID = :EmpresaID"));
    qn.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    qn.open();
    for (; !qn.eof(); qn.next()) {
        NivelCarreira n;
        n.id = qn.value(0).toInt();
        n.tituloID = qn.value(1).toInt();
        n.titulo = qn.value(2).toString();
        n.salarioInicio = qn.value(3).toDouble();
        n.salarioFim = qn.value(4).toDouble();
        n.ordem = qn.value(5).toInt();
        n.reajusteMax = qn.value(6).toDouble();
        // Grouped by position in whatever order the rows arrive; the query has no ORDER BY because
        // NiveisPorCargo promises none.
        niveis[n.tituloID].push_back(n);
    }
}

void TdmReajusteSalarial::carrega(int EquipeID) {
    data::SqlConnection& c = *sessao_.conexao;
    // The server's date, not the workstation's, decides the one-year window and Tempo. aplica()
    // compares it with the date of writing to see whether the list is still of the same day.
    hoje = data::dataHoraServidor(c).date();
    linhas.clear();

    // Kept so that aplica() can read the same list again.
    equipe_ = EquipeID;
    leNiveis();
    const QHash<int, const NivelCarreira*> nivelPorID = niveisPorID(niveis);

    // The employees with their active employment (the latest admission when several are open).
    QString sql = QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.DataNascimento, c.TituloID, c.TituloPlanoCarreiraID, t.Titulo AS Cargo, "
        "car.ColaboradorAdmissaoRescisaoID, car.Salario, car.Tipo, car.DataAdmissao "
        "FROM Colaborador c JOIN ColaboradorAdmissaoRescisao car ON car.ColaboradorID = c.ColaboradorID AND ") + kAtivo +
        QStringLiteral(" LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE c.EmpresaID = :EmpresaID");
    // A subquery instead of a join, so that membership filters the employees without adding rows.
    // 0 or a negative key means the whole company, and the parameter is then neither in the text
    // nor bound.
    if (EquipeID > 0)
        sql += QStringLiteral(" AND c.ColaboradorID IN (SELECT m.ColaboradorID FROM EquipeMembro m WHERE m.EquipeID = :EquipeID)");
    sql += QStringLiteral(
        " ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, car.DataAdmissao DESC, car.ColaboradorAdmissaoRescisaoID DESC");
    data::SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    if (EquipeID > 0) q.bind(QStringLiteral("EquipeID"), EquipeID);
    q.open();
    QHash<int, int> porVinculo;   // ColaboradorAdmissaoRescisaoID -> row
    QHash<int, int> porPessoa;    // ColaboradorID -> row
    linhas.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        // The rows of a person come with the latest admission first, so the first one is kept. The
        // older open employments do not enter porVinculo either, which leaves their adjustments
        // out further down.
        if (porPessoa.contains(id)) continue;
        LinhaReajusteColetivo l;
        l.ColaboradorID = id;
        l.Nome = q.value(1).toString();
        l.DataNascimento = q.value(2).toDate();
        l.TituloID = q.value(3).toInt();
        l.TituloPlanoCarreiraID = q.value(4).toInt();
        const QVariant cargo = q.value(5);
        l.Cargo = cargo.isNull() ? QStringLiteral("-") : cargo.toString();
        l.ColaboradorAdmissaoRescisaoID = q.value(6).toInt();
        l.Salario = q.value(7).toDouble();
        l.Tipo = q.value(8).toString();
        l.DataAdmissao = q.value(9).toDate();
        poeNivel(l, l.TituloPlanoCarreiraID, nivelPorID);
        // The size before push_back is the index the row is about to get. Both maps hold indexes
        // rather than pointers.
        porPessoa.insert(id, int(linhas.size()));
        porVinculo.insert(l.ColaboradorAdmissaoRescisaoID, int(linhas.size()));
        linhas.push_back(std::move(l));
    }

    // Adjustments of the active employments, by date: the last one read is the latest.
    data::SqlQuery qr(&c, QStringLiteral(
        "SELECT r.ColaboradorAdmissaoRescisaoID, r.DataReajuste, r.Motivo, r.PorcentReajuste, r.TipoPosterior "
        "FROM ColaboradorReajuste r JOIN ColaboradorAdmissaoRescisao car "
        "ON car.ColaboradorAdmissaoRescisaoID = r.ColaboradorAdmissaoRescisaoID AND ") + kAtivo +
        QStringLiteral(" JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID WHERE c.EmpresaID = :EmpresaID "
                       "ORDER BY r.DataReajuste, r.ColaboradorReajusteID"));
    qr.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    qr.open();
    QHash<int, QDate> maisRecente;
    for (; !qr.eof(); qr.next()) {
        const auto it = porVinculo.constFind(qr.value(0).toInt());
        // The query covers the whole company, while the list may be one team or have skipped a
        // second employment; those adjustments have no row here.
        if (it == porVinculo.constEnd()) continue;
        const QDate data = qr.value(1).toDate();
        tomaReajuste(linhas[size_t(*it)], data, qr.value(2).toString(), qr.value(3).toDouble(), qr.value(4).toString(), hoje);
        // operator[] creates an invalid date for a row seen for the first time, which the next
        // test replaces with the first date read.
        QDate& m = maisRecente[*it];
        if (!m.isValid() || data > m) m = data;
    }
    // Rows without adjustments are not in the map and keep Tempo 0; Reajustado tells them apart
    // from rows adjusted this year.
    for (auto it = maisRecente.constBegin(); it != maisRecente.constEnd(); ++it)
        linhas[size_t(it.key())].Tempo = payroll::anosDeCalendario(it.value(), hoje);

    // Team names per member.
    data::SqlQuery qe(&c, QStringLiteral("SELECT m.ColaboradorID, e.Nome FROM EquipeMembro m "
                                         "JOIN Equipe e ON e.EquipeID = m.EquipeID WHERE e.EmpresaID = :EmpresaID "
                                         "ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    qe.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    qe.open();
    // The teams are not limited to EquipeID: a list loaded for one team still shows the other
    // teams of its members, as in 'Equipe A', 'Equipe B'.
    for (; !qe.eof(); qe.next()) {
        const auto it = porPessoa.constFind(qe.value(0).toInt());
        if (it == porPessoa.constEnd()) continue;
        QString& e = linhas[size_t(*it)].Equipes;
        if (!e.isEmpty()) e += QStringLiteral(", ");
        e += QLatin1Char('\'') + qe.value(1).toString() + QLatin1Char('\'');
    }
}

// Offers the teams that have at least one member with an open employment. EXISTS returns a team
// once however many members qualify, where a join would repeat it.
std::vector<std::pair<int, QString>> TdmReajusteSalarial::equipes() {
    data::SqlQuery q(sessao_.conexao,
                     QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND EXISTS "
                                    "(SELECT 1 FROM EquipeMembro m JOIN ColaboradorAdmissaoRescisao car "
                                    "ON car.ColaboradorID = m.ColaboradorID AND ") +
                         kAtivo +
                         QStringLiteral(" WHERE m.EquipeID = e.EquipeID) ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    std::vector<std::pair<int, QString>> r;
    for (; !q.eof(); q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return r;
}

// Reads the newest agreement in the log. The LEFT JOIN keeps the entry when its user is not found,
// and responsavel is then empty.
TdmReajusteSalarial::UltimoDissidio TdmReajusteSalarial::ultimoDissidio() {
    data::SqlQuery q(sessao_.conexao,
                     QStringLiteral("SELECT r.DataReajuste, u.Nome, r.Porcentagem FROM ReajusteLog r "
                                    "LEFT JOIN Usuario u ON u.UsuarioID = r.UsuarioIDResp "
                                    "WHERE r.EmpresaID = :EmpresaID AND r.TipoReajuste = 'D' "
                                    "ORDER BY r.DataReajuste DESC"));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    q.open();
    UltimoDissidio u;
    if (q.eof()) return u;
    u.existe = true;
    u.data = q.value(0).toDateTime();
    u.responsavel = q.value(1).toString();
    u.porcentagem = q.value(2).toDouble();
    return u;
}

int TdmReajusteSalarial::aplica(const std::vector<int>& visiveis, double porcentagem, payroll::Motivo motivo) {
    data::SqlConnection& c = *sessao_.conexao;
    c.ensureOpen();
    // Read once and used for the history rows, the log entry and the comparison with `hoje`, so
    // the three agree even if midnight passes during the writing.
    const QDateTime agora = data::dataHoraServidor(c);
    data::Transaction t(c);
    data::ConnectionPin pin(c);   // the temporary tables live on this connection
    // The simulated rows, in list order, go to a temporary table in one batch;
    // the history, the salaries and the levels are then written by one
    // statement each.
    c.execute(QStringLiteral("DROP TABLE IF EXISTS tmpReajusteAplicado"));
    // One Tipo column is enough because the collective adjustment does not change the salary type,
    // and one Titulo because it does not change the position; the INSERT below uses each for both
    // sides. The two level columns accept null for "no level".
    c.execute(c.dialect().createTempTable(
        QStringLiteral("tmpReajusteAplicado"),
        QStringLiteral("Ordem INTEGER NOT NULL, CAR INTEGER NOT NULL, Col INTEGER NOT NULL, SalAnt DOUBLE PRECISION, "
                       "Pct DOUBLE PRECISION, Tipo VARCHAR(1), SalPost DOUBLE PRECISION, Motivo VARCHAR(1), "
                       "Data DATE, Titulo INTEGER, NDe INTEGER, NPara INTEGER")));
    // What each written row holds, for the list afterwards.
    struct Escrita {
        size_t linha;
        double pct;
        QString tipo;
    };
    std::vector<Escrita> escritas;
    int n = 0;
    {
        data::BulkInsert lote(c, QStringLiteral("tmpReajusteAplicado"),
                              {QStringLiteral("Ordem"), QStringLiteral("CAR"), QStringLiteral("Col"), QStringLiteral("SalAnt"),
                               QStringLiteral("Pct"), QStringLiteral("Tipo"), QStringLiteral("SalPost"), QStringLiteral("Motivo"),
                               QStringLiteral("Data"), QStringLiteral("Titulo"), QStringLiteral("NDe"), QStringLiteral("NPara")});
        for (int i : visiveis) {
            const LinhaReajusteColetivo& l = linhas[size_t(i)];
            // A row without a simulation has the default NovoSalario of 0, and writing it would
            // wipe out the salary.
            if (!l.selecionado || !l.simulado) continue;
            // Keeps the percentage and the type letter just as they are stored, so that the list
            // updated afterwards matches what a new read would return.
            const Escrita e{size_t(i), payroll::arredonda(l.PctSimulado), payroll::letraTipo(payroll::tipoSalario(l.Tipo))};
            // NovoNivelID must hold the level the row ends with, even when it does not change: 0
            // goes in as null, and the UPDATE of Colaborador would then take the level away. ++n
            // numbers the rows 1, 2, 3 for Ordem and leaves the count that is returned.
            lote.add({++n, l.ColaboradorAdmissaoRescisaoID, l.ColaboradorID, l.Salario, e.pct, e.tipo, l.NovoSalario,
                      l.LetraSimulada, agora.date(), idOuNulo(l.TituloID), idOuNulo(l.TituloPlanoCarreiraID), idOuNulo(l.NovoNivelID)});
            escritas.push_back(e);
        }
        lote.finish();
    }
    // With no row to write, the log entry is still made, and an agreement still raises the career
    // ranges.
    if (n > 0) {
        // Keys are given in list order, as one row at a time would give them.
        executaEmLote(c, QStringLiteral(
            "INSERT INTO ColaboradorReajuste (ColaboradorAdmissaoRescisaoID, ColaboradorID, SalarioAnterior, "
            "PorcentReajuste, TipoAnterior, TipoPosterior, SalarioPosterior, Motivo, DataReajuste, TituloIDDe, "
            "TituloIDPara, TituloPlanoCarreiraIDDe, TituloPlanoCarreiraIDPara) SELECT t.CAR, t.Col, t.SalAnt, t.Pct, "
            "t.Tipo, t.Tipo, t.SalPost, t.Motivo, t.Data, t.Titulo, t.Titulo, t.NDe, t.NPara FROM tmpReajusteAplicado t "
            "ORDER BY t.Ordem"));
        // A row per employee (the list holds each person once, with one employment).
        c.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = t.SalPost FROM tmpReajusteAplicado t "
                                 "WHERE ColaboradorAdmissaoRescisao.ColaboradorAdmissaoRescisaoID = t.CAR"));
        // Only the levels that change are written (-1 is no key: a level
        // taken away is written too).
        c.execute(QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = t.NPara FROM tmpReajusteAplicado t "
                                 "WHERE Colaborador.ColaboradorID = t.Col "
                                 "AND COALESCE(Colaborador.TituloPlanoCarreiraID, -1) <> COALESCE(t.NPara, -1)"));
    }
    c.execute(QStringLiteral("DROP TABLE tmpReajusteAplicado"));
    // The log holds the percentage that was asked for, while each history row holds its own
    // PctSimulado, which may differ from it.
    c.execute(QStringLiteral("INSERT INTO ReajusteLog (UsuarioIDResp, DataReajuste, Porcentagem, TipoReajuste, EmpresaID) "
                             "VALUES (:Usuario, :Data, :Pct, :Tipo, :EmpresaID)"),
              {{QStringLiteral("Usuario"), sessao_.UsuarioID},
               {QStringLiteral("Data"), agora},
               {QStringLiteral("Pct"), porcentagem},
               {QStringLiteral("Tipo"), payroll::letraMotivo(motivo)},
               {QStringLiteral("EmpresaID"), sessao_.EmpresaID}});
    // An agreement raises the ranges of all the company's positions, whatever rows were selected,
    // and starts from the ranges now stored. A second run therefore compounds: a start of 1000
    // becomes 1100 at 10% and 1210 after another 10%.
    if (motivo == payroll::Motivo::Dissidio) {
        // Every career range of the company, computed here and written in one statement.
        data::SqlQuery qn(&c, QStringLiteral("SELECT p.TituloPlanoCarreiraID, p.SalarioInicio, p.SalarioFim, p.ReajusteMax "
                                             "FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                                             "JOIN Familia f ON f.FamiliaID = t.FamiliaID WHERE f.EmpresaID = :EmpresaID "
                                             "ORDER BY p.TituloPlanoCarreiraID"));
        qn.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        qn.open();
        c.execute(QStringLiteral("DROP TABLE IF EXISTS tmpFaixaReajustada"));
        c.execute(c.dialect().createTempTable(QStringLiteral("tmpFaixaReajustada"),
                                              QStringLiteral("ID INTEGER NOT NULL, Inicio DOUBLE PRECISION, Fim DOUBLE PRECISION, "
                                                             "ReajusteMax DOUBLE PRECISION")));
        {
            data::BulkInsert lote(c, QStringLiteral("tmpFaixaReajustada"),
                                  {QStringLiteral("ID"), QStringLiteral("Inicio"), QStringLiteral("Fim"), QStringLiteral("ReajusteMax")});
            for (; !qn.eof(); qn.next()) {
                // At 5% a range of 2000 to 3000 becomes 2100 to 3150. A null end reads as 0 and
                // stays 0.
                const payroll::FaixaNivel f = payroll::faixaReajustada(qn.value(1).toDouble(), qn.value(2).toDouble(),
                                                                       qn.value(3).toDouble(), porcentagem);
                lote.add({qn.value(0).toInt(), f.inicio, f.fim, f.reajusteMax});
            }
            lote.finish();
        }
        c.execute(QStringLiteral("UPDATE TituloPlanoCarreira SET SalarioInicio = t.Inicio, SalarioFim = t.Fim, "
                                 "ReajusteMax = t.ReajusteMax FROM tmpFaixaReajustada t "
                                 "WHERE TituloPlanoCarreira.TituloPlanoCarreiraID = t.ID"));
        c.execute(QStringLiteral("DROP TABLE tmpFaixaReajustada"));
    }
    // linhas is untouched up to here, so an error in any statement above leaves the list as it was
    // before the call.
    t.commit();

    // The list as reading it again would give it, without reading it: the
    // levels (an agreement changed their ranges) and, on each row written,
    // the salary, the level and the adjustment just recorded, which is the
    // latest unless the row already has one dated later. Such a row, or a
    // new day on the server, has the whole list read again.
    const QDate data = agora.date();
    // On a new day the one-year window and Tempo may change for rows that were not written too, so
    // patching the written ones would not be enough.
    bool relerTudo = data != hoje;
    for (const Escrita& e : escritas) {
        const LinhaReajusteColetivo& l = linhas[e.linha];
        // Checked for all written rows before any is changed. tomaReajuste() would make today's
        // adjustment the latest even over one dated next month. An equal date is fine, since the
        // row just recorded comes after it.
        relerTudo = relerTudo || (l.Reajustado && l.UltimoReajuste > data);
    }
    if (relerTudo) {
        carrega(equipe_);
        return n;
    }
    // Read after the commit to pick up the raised ranges. It also replaces the vectors, so the
    // index has to be built anew below.
    leNiveis();
    const QHash<int, const NivelCarreira*> nivelPorID = niveisPorID(niveis);
    for (const Escrita& e : escritas) {
        LinhaReajusteColetivo& l = linhas[e.linha];
        l.Salario = l.NovoSalario;
        l.TituloPlanoCarreiraID = l.NovoNivelID;
        // Must run before the loop below resets the simulation, which is where the letter, the new
        // salary and the new level come from. Porcentagem grows by the stored percentage: 3
        // already received and 5 now give 8.
        tomaReajuste(l, data, l.LetraSimulada, e.pct, e.tipo, hoje);
        // `data` equals `hoje` on this path, so Tempo becomes 0.
        l.Tempo = payroll::anosDeCalendario(data, hoje);
    }
    for (LinhaReajusteColetivo& l : linhas) {
        // Done for the whole list, since an agreement changes the maximum of levels held by rows
        // that were not written.
        poeNivel(l, l.TituloPlanoCarreiraID, nivelPorID);
        // Selections and simulations start over, as on a new read.
        const LinhaReajusteColetivo nova;
        // The defaults come from the struct itself, but the fields are copied one by one to spare
        // the data read from the server. A new simulation field in LinhaReajusteColetivo has to be
        // added here as well.
        l.selecionado = nova.selecionado;
        l.simulado = nova.simulado;
        l.PctSimulado = nova.PctSimulado;
        l.ValorReajuste = nova.ValorReajuste;
        l.NovoSalario = nova.NovoSalario;
        l.MotivoSimulado = nova.MotivoSimulado;
        l.LetraSimulada = nova.LetraSimulada;
        l.NovoNivelID = nova.NovoNivelID;
        l.NovoNivel = nova.NovoNivel;
    }
    return n;
}

// Turns rows of ready-made texts into an in-memory dataset with string fields C1, C2 and so on,
// which the caller owns. The parameter `linhas` hides the member of that name.
std::unique_ptr<data::ClientDataSet> TdmReajusteSalarial::tabelaDeTextos(int colunas,
                                                                         const std::vector<QStringList>& linhas) const {
    auto cds = std::make_unique<data::ClientDataSet>(nullptr, QStringLiteral("cdsExportar"));
    for (int c = 1; c <= colunas; ++c) cds->addField(QStringLiteral("C%1").arg(c), data::FieldType::String, 300);
    cds->createDataSet();
    for (const QStringList& l : linhas) {
        cds->append();
        // Field names count from 1 and the list from 0. With 3 columns and a row of 2 texts, C1
        // and C2 are set and C3 is left unset; texts beyond the last column are dropped.
        for (int c = 1; c <= colunas && c <= l.size(); ++c)
            cds->fieldByName(QStringLiteral("C%1").arg(c)).setAsString(l[c - 1]);
        cds->post();
    }
    return cds;
}

} // namespace talvane
