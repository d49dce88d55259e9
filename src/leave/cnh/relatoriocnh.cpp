#include "leave/cnh/relatoriocnh.h"

#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "leave/ocupacional/ocupacional.h"
#include "leave/ferias/relatoriosferias.h"

namespace talvane::leave {

using data::SqlQuery;
using namespace talvane::report;

namespace {

const FontSpec kCabecalho(QStringLiteral("Arial"), 9, true);
const FontSpec kTextoCNH(QStringLiteral("Arial"), 9);



// The employee report's people: active employees. The report by team lists
// every member of the team, terminated ones too.
const char* const kSomenteAtivos = " AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
                           "AND a.EmpresaID = c.EmpresaID AND a.DataRescisao IS NULL)";

} // namespace

QString nomeRelatorioCNH(OpcaoCNH opcao) {
    switch (opcao) {
    case OpcaoCNH::Vencidas: return QStringLiteral("rvpCNHVencidas");
    case OpcaoCNH::VencidasMesAno: return QStringLiteral("rvpCNHVencerMesAno");
    case OpcaoCNH::AVencer: break;
    }
    return QStringLiteral("rvpCNHVencer");
}

QString nomeMes(int mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return (mes >= 1 && mes <= 12) ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

int carregaCNHColaborador(data::SqlConnection& c, int EmpresaID, OpcaoCNH opcao, int mes, int ano, const QDateTime& agora,
                          MemoryRowSource& linhas) {
    const data::Dialect& d = c.dialect();
    QString filtro;
    switch (opcao) {
    case OpcaoCNH::Vencidas: filtro = QStringLiteral(" AND d.CNHValidade < :Hoje"); break;
    case OpcaoCNH::VencidasMesAno:
        filtro = QStringLiteral(" AND %1 = :Mes AND %2 = :Ano")
                     .arg(d.monthOf(QStringLiteral("d.CNHValidade")), d.yearOf(QStringLiteral("d.CNHValidade")));
        break;
    case OpcaoCNH::AVencer: filtro = QStringLiteral(" AND d.CNHValidade >= :Hoje"); break;
    }
    SqlQuery q(&c, QStringLiteral("SELECT c.Nome, d.CNHNumero, d.CNHCategoria, d.CNHValidade, d.CNHEmissao "
                                  "FROM ColaboradorDocumento d JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID "
                                  "WHERE c.EmpresaID = :EmpresaID AND d.CNHValidade IS NOT NULL") +
                       QString::fromLatin1(kSomenteAtivos) + filtro +
                       QStringLiteral(" ORDER BY d.CNHValidade, c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    // A licence is expired once its day has begun: "before the current
    // moment" for a date without time. The next day is still to expire.
    if (opcao == OpcaoCNH::VencidasMesAno) {
        q.bind(QStringLiteral("Mes"), mes).bind(QStringLiteral("Ano"), ano);
    } else {
        const QDate limite = agora.time() == QTime(0, 0) ? agora.date() : agora.date().addDays(1);
        q.bind(QStringLiteral("Hoje"), limite);
    }
    q.open();
    linhas.setFields({QStringLiteral("Nome"), QStringLiteral("CNHNumero"), QStringLiteral("CNHCategoria"),
                      QStringLiteral("CNHValidade"), QStringLiteral("CNHEmissao"), QStringLiteral("calcDiasParaVencer")});
    linhas.clearRows();
    int n = 0;
    for (; !q.eof(); q.next(), ++n) {
        const QDate validade = data::toDate(q.value(3));
        int dias = DiasEntreDatas(agora, QDateTime(validade, QTime(0, 0)));
        if (opcao == OpcaoCNH::Vencidas) dias = -dias;
        linhas.addRow({q.value(0), q.value(1), q.value(2), validade, data::toDate(q.value(4)), dias});
    }
    return n;
}

Document relatorioCNHColaborador(MemoryRowSource& linhas, const QImage& logo, OpcaoCNH opcao, int mes, int ano) {
    BandedReport r;
    QString titulo;
    QString dias;
    switch (opcao) {
    case OpcaoCNH::Vencidas:
        titulo = QStringLiteral("CNH Vencidas");
        dias = QStringLiteral("Vencida há (dias)");
        break;
    case OpcaoCNH::VencidasMesAno:
        titulo = QStringLiteral("CNH Vencidas em %1 de %2").arg(nomeMes(mes)).arg(ano);
        dias = QStringLiteral("Dias para Vencer");
        break;
    case OpcaoCNH::AVencer:
        titulo = QStringLiteral("CNH a Vencer");
        dias = QStringLiteral("Dias para Vencer");
        break;
    }
    molduraFerias(r, logo, titulo);
    ListBand& l = ListaColunas(r, &linhas,
                        {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 1.1, 6.4},
                         {QStringLiteral("CNHNumero"), QStringLiteral("Nº CNH"), 7.6, 3.0},
                         {QStringLiteral("CNHCategoria"), QStringLiteral("Categoria"), 10.7, 1.8},
                         {QStringLiteral("CNHEmissao"), QStringLiteral("Emissão"), 12.6, 2.2},
                         {QStringLiteral("CNHValidade"), QStringLiteral("Validade"), 14.9, 2.2},
                         {QStringLiteral("calcDiasParaVencer"), dias, 17.2, 2.7}});
    l.footer.height = 0.8;
    l.footer.total(Aggregate::Count, 19.9, 0.25, QString(), kCabecalho, Align::Right).format = [](const QVariant& v) {
        return QStringLiteral("Total de CNH: ") + v.toString();
    };
    r.generate();
    return r.takeDocument();
}

QList<EquipeCNH> equipesComCNH(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(
        &c,
        QStringLiteral(
            "SELECT e.EquipeID, e.Nome, (SELECT COUNT(*) FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) AS Qtd, "
            "e.ColaboradorID FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND ("
            "EXISTS (SELECT 1 FROM EquipeMembro m JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID "
            "JOIN ColaboradorDocumento d ON d.ColaboradorID = c.ColaboradorID WHERE m.EquipeID = e.EquipeID "
            "AND d.CNHValidade IS NOT NULL) OR EXISTS (SELECT 1 FROM Colaborador c JOIN ColaboradorDocumento d "
            "ON d.ColaboradorID = c.ColaboradorID WHERE c.ColaboradorID = e.ColaboradorID AND d.CNHValidade IS NOT NULL)) "
            "ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<EquipeCNH> out;
    for (; !q.eof(); q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt() > 0});
    return out;
}

int carregaCNHEquipe(data::SqlConnection& c, int EquipeID, bool lider, bool somenteVencidas, const QDate& inicio,
                     const QDate& fim, const QDateTime& agora, MemoryRowSource& linhas) {
    const QString quem = lider ? QStringLiteral("c.ColaboradorID = (SELECT e.ColaboradorID FROM Equipe e WHERE e.EquipeID = :EquipeID)")
                               : QStringLiteral("c.ColaboradorID IN (SELECT m.ColaboradorID FROM EquipeMembro m WHERE m.EquipeID = :EquipeID)");
    const QString filtro = somenteVencidas ? QStringLiteral(" AND d.CNHValidade <= :Hoje")
                                           : QStringLiteral(" AND d.CNHValidade >= :Inicio AND d.CNHValidade <= :Fim");
    SqlQuery q(&c, QStringLiteral("SELECT c.Nome, d.CNHValidade, d.CNHCategoria FROM Colaborador c "
                                  "JOIN ColaboradorDocumento d ON d.ColaboradorID = c.ColaboradorID WHERE ") +
                       quem + QStringLiteral(" AND d.CNHValidade IS NOT NULL") + filtro +
                       QStringLiteral(" ORDER BY d.CNHValidade, c.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EquipeID"), EquipeID);
    if (somenteVencidas) q.bind(QStringLiteral("Hoje"), agora.date());
    else q.bind(QStringLiteral("Inicio"), inicio).bind(QStringLiteral("Fim"), fim);
    q.open();
    linhas.setFields({QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("CNHCategoria"),
                      QStringLiteral("calcStatus"), QStringLiteral("calcControleStatus")});
    linhas.clearRows();
    int n = 0;
    for (; !q.eof(); q.next(), ++n) {
        const QDate validade = data::toDate(q.value(1));
        const StatusCNH s = statusCNH(validade, agora);
        linhas.addRow({q.value(0), validade, q.value(2), s.texto, s.controle});
    }
    return n;
}

QString tituloCNHEquipe(bool somenteVencidas, const QDate& inicio, const QDate& fim, const QDate& hoje) {
    if (somenteVencidas) return QStringLiteral("CNH Vencidas Anterior à ") + fmt::date(hoje);
    return QStringLiteral("Período de ") + fmt::date(inicio) + QStringLiteral(" à ") + fmt::date(fim);
}

Document relatorioCNHEquipe(MemoryRowSource& membros, MemoryRowSource& lider, const QImage& logo, const QString& nomeEquipe,
                            const QString& titulo, int total) {
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Vencimento de CNH por Equipe"));
    // A long team name wraps; the period follows its last line.
    const FontSpec fonteEquipe(QStringLiteral("Arial"), 11, true);
    const QString equipe = QStringLiteral("Equipe: ") + nomeEquipe;
    const double mais = r.writer().metrics(fonteEquipe).lineSpacing * double(r.writer().wrapText(equipe, 19.0, fonteEquipe).size() - 1);
    r.title.height = 1.4 + mais;
    r.title.text(1.0, 0.1, equipe, fonteEquipe, Align::Left, 19.0).wrap = true;
    r.title.text(1.0, 0.7 + mais, titulo, FontSpec(QStringLiteral("Arial"), 10), Align::Left, 19.0).wrap = true;
    const QList<ColunaLista> colunas{{QStringLiteral("Nome"), QStringLiteral("Nome"), 1.1, 8.5},
                                {QStringLiteral("CNHCategoria"), QStringLiteral("Categoria"), 9.8, 2.0},
                                {QStringLiteral("CNHValidade"), QStringLiteral("Validade"), 12.0, 2.4},
                                {QStringLiteral("calcStatus"), QStringLiteral("Status"), 14.6, 5.2}};
    ListBand& ll = ListaColunas(r, &lider, colunas);
    ll.header.height = 1.25;
    ll.header.elements.clear();
    ll.header.text(1.0, 0.0, QStringLiteral("Líder da Equipe"), kCabecalho);
    ll.header.rectangle(QRectF(1.0, 0.6, 19.0, 0.55), 0, Qt::black, QColor(225, 225, 225));
    for (const ColunaLista& c : colunas) ll.header.text(c.x, 0.7, c.titulo, kCabecalho);
    ListBand& lm = ListaColunas(r, &membros, colunas);
    lm.header.height = 1.45;
    lm.header.elements.clear();
    lm.header.text(1.0, 0.2, QStringLiteral("Membros da Equipe"), kCabecalho);
    lm.header.rectangle(QRectF(1.0, 0.8, 19.0, 0.55), 0, Qt::black, QColor(225, 225, 225));
    for (const ColunaLista& c : colunas) lm.header.text(c.x, 0.9, c.titulo, kCabecalho);
    r.summary.height = 0.8;
    r.summary.text(19.9, 0.25, QStringLiteral("Total: %1").arg(total), kCabecalho, Align::Right);
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::leave
