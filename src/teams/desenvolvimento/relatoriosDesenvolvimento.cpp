#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QPainter>

#include <algorithm>
#include <tuple>
#include <vector>

namespace talvane::teams {

using data::SqlQuery;
using report::ReportWriter;

namespace {

// The done and not-done pictures: an empty box, with a tick over it when done.
QImage caixa(bool marcada) {
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(4, 4, 40, 40);
    if (marcada) {
        p.setPen(QPen(QColor(0, 128, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({QPoint(10, 24), QPoint(20, 36), QPoint(40, 10)}));
    }
    return img;
}

// "<expr> is one of the keys", the keys bound as one value by bindChaves.
QString listaChaves(const data::SqlConnection& c, const QString& expr) { return c.dialect().inKeyList(expr, QStringLiteral("K")); }
void bindChaves(SqlQuery& q, const QList<int>& ids) {
    if (!ids.isEmpty()) q.bind(QStringLiteral("K"), q.connection()->dialect().keyList(ids));
}

void cabecalho(ReportWriter& r, const QImage& logo, const QString& titulo) {
    if (r.title().isEmpty()) r.setTitle(titulo); // its heading is its title
    ImprimeCabecalhoRelatorio(r, logo);
    r.setFont(QStringLiteral("Arial"), 16, true);
    r.printAt(titulo, r.pageWidth() - 1.2, r.sectionTop() + 1.6, report::Align::Right);
    r.setYPos(r.sectionTop() + 3.1);
    r.setFont(QStringLiteral("Arial"), 10);
}

void rodape(ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); }

report::PageSetup pagina() {
    report::PageSetup s;
    s.marginBottom = RodapeProjetoMargem + 0.5;
    return s;
}

void rotuloValor(ReportWriter& r, const QString& rotulo, const QString& valor, double x = 1.2, double larguraRotulo = 3.6) {
    r.setBold(true);
    r.printLeft(rotulo, x);
    r.setBold(false);
    r.printLeft(valor, x + larguraRotulo);
}

// A label and a value that wraps from the label's end to `ate`; the print
// position ends on the value's last line.
void rotuloValorQuebrado(ReportWriter& r, const QString& rotulo, const QString& valor, double x, double larguraRotulo,
                         double ate) {
    r.setBold(true);
    r.printLeft(rotulo, x);
    r.setBold(false);
    r.printWrapped(valor, x + larguraRotulo, ate - x - larguraRotulo);
}

// Texts side by side, each wrapped inside its column [x, ate); the print
// position ends on the last line of the longest.
void colunasQuebradas(ReportWriter& r, const std::vector<std::tuple<QString, double, double>>& colunas) {
    std::vector<QStringList> partes;
    int n = 1;
    for (const auto& [texto, x, ate] : colunas) {
        partes.push_back(r.wrapText(texto, ate - x));
        n = std::max(n, int(partes.back().size()));
    }
    for (int k = 0; k < n; ++k) {
        if (k > 0) r.newLine();
        for (size_t i = 0; i < colunas.size(); ++i)
            if (k < partes[i].size()) r.printLeft(partes[i][k], std::get<1>(colunas[i]));
    }
}

void faixa(ReportWriter& r, const QString& titulo) {
    r.newLine();
    r.keepSpace(1.2);
    r.fillRect(QRectF(1.0, r.lineTop(), r.pageWidth() - 2.0, r.lineHeight()), QColor(225, 225, 225));
    r.setBold(true);
    r.printLeft(titulo, 1.2);
    r.setBold(false);
    r.newLine();
}

void linhaTarefa(ReportWriter& r, const QString& texto, bool feita, const QImage& sim, const QImage& nao) {
    const double h = r.lineHeight();
    r.picture(QRectF(1.4, r.lineTop() + 0.05, h * 0.8, h * 0.8), feita ? sim : nao, true);
    const QStringList linhas = r.wrapText(texto, r.pageWidth() - 3.4);
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0) r.newLine();
        r.printLeft(linhas[i], 2.2);
    }
    r.newLine();
}

} // namespace

PacoteRel leRelatorioEncontros(data::SqlConnection& c, int GestaoEncontroID, const QList<int>& encontros, const QDateTime& agora) {
    PacoteRel p;
    SqlQuery g(&c, QStringLiteral("SELECT Titulo, DataMeta, Objetivo FROM GestaoEncontro WHERE GestaoEncontroID = :GE"));
    g.bind(QStringLiteral("GE"), GestaoEncontroID);
    g.open();
    if (g.eof()) return p;
    p.Titulo = g.value(0).toString();
    p.DataMeta = g.value(1).toDate();
    p.Objetivo = g.value(2).toString();
    p.TotalPassos = passosPacote(c, GestaoEncontroID);
    // The report counts calendar days from the server's date: a target of
    // tomorrow is "1 dia(s)" all day long.
    p.DiasRestam = agora.isValid() && p.DataMeta.isValid() ? int(agora.date().daysTo(p.DataMeta)) : 0;
    if (encontros.isEmpty()) return p;
    SqlQuery e(&c, QStringLiteral("SELECT GestaoEncontroEncontroID, EncontroNum, Tema, Data, Passos, Detalhes "
                                    "FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE AND %1 "
                                    "ORDER BY EncontroNum, GestaoEncontroEncontroID")
                       .arg(listaChaves(c, QStringLiteral("GestaoEncontroEncontroID"))));
    bindChaves(e, encontros);
    e.bind(QStringLiteral("GE"), GestaoEncontroID);
    e.open();
    for (; !e.eof(); e.next()) {
        EncontroRel r;
        const int id = e.value(0).toInt();
        r.EncontroNum = e.value(1).toInt();
        r.Tema = e.value(2).toString();
        r.Data = e.value(3).toDate();
        r.Passos = e.value(4).toInt();
        r.Detalhes = e.value(5).toString();
        SqlQuery t(&c, QStringLiteral("SELECT Tarefa, Feita FROM GestaoEncontroEncontroTarefa WHERE GestaoEncontroEncontroID = :I "
                                      "ORDER BY GestaoEncontroEncontroTarefaID"));
        t.bind(QStringLiteral("I"), id);
        t.open();
        for (; !t.eof(); t.next()) r.tarefas << TarefaRel{t.value(0).toString(), t.value(1).toBool(), r.Data};
        SqlQuery l(&c, QStringLiteral("SELECT Licao FROM GestaoEncontroEncontroLicao WHERE GestaoEncontroEncontroID = :I "
                                      "ORDER BY GestaoEncontroEncontroLicaoID"));
        l.bind(QStringLiteral("I"), id);
        l.open();
        for (; !l.eof(); l.next()) r.licoes << l.value(0).toString();
        p.encontros << r;
    }
    return p;
}

report::Document relatorioGestaoEncontro(const PacoteRel& p, const QImage& logo) {
    ReportWriter w(pagina());
    w.onPageHeader = [&logo](ReportWriter& r) { cabecalho(r, logo, QStringLiteral("Metas e Indicadores de Performance")); };
    w.onPageFooter = rodape;
    const QImage sim = caixa(true), nao = caixa(false);
    w.generate([&](ReportWriter& r) {
        r.setFont(QStringLiteral("Arial"), 10);
        rotuloValorQuebrado(r, QStringLiteral("Título da Meta:"), p.Titulo, 1.2, 3.6, r.pageWidth() - 1.2);
        r.newLine();
        rotuloValor(r, QStringLiteral("Data de Meta:"), fmt::date(p.DataMeta));
        rotuloValor(r, QStringLiteral("Total de Passos:"), QString::number(p.TotalPassos), 8.0, 3.0);
        rotuloValor(r, QStringLiteral("Restam:"), restamRelatorio(p.DiasRestam), 13.5, 1.8);
        r.newLine();
        r.setBold(true);
        r.printLeft(QStringLiteral("Objetivo da Meta:"), 1.2);
        r.setBold(false);
        r.newLine();
        r.printWrapped(p.Objetivo, 1.2, r.pageWidth() - 2.4);
        r.newLine();
        for (const EncontroRel& e : p.encontros) {
            r.newLine();
            r.keepSpace(3.0);
            r.setFont(QStringLiteral("Arial"), 12, true);
            r.printLeft(QStringLiteral("%1 º Encontro").arg(e.EncontroNum), 1.2);
            r.setFont(QStringLiteral("Arial"), 10);
            r.hLine(1.0, r.pageWidth() - 1.0, r.lineBottom());
            r.newLine();
            // The date and the steps on the theme's first line; a long theme wraps before them.
            r.printLeft(fmt::date(e.Data), 13.0);
            rotuloValor(r, QStringLiteral("Passos:"), QString::number(e.Passos), 16.0, 1.6);
            rotuloValorQuebrado(r, QStringLiteral("Tema:"), e.Tema, 1.2, 1.4, 12.8);
            r.newLine();
            r.setBold(true);
            r.printLeft(QStringLiteral("Detalhes"), 1.2);
            r.setBold(false);
            r.newLine();
            if (!e.Detalhes.trimmed().isEmpty()) {
                r.printWrapped(e.Detalhes, 1.2, r.pageWidth() - 2.4);
                r.newLine();
            }
            faixa(r, QStringLiteral("Tarefas"));
            for (const TarefaRel& t : e.tarefas) linhaTarefa(r, t.Tarefa, t.Feita, sim, nao);
            faixa(r, QStringLiteral("Lições"));
            for (const QString& l : e.licoes) {
                const QStringList linhas = r.wrapText(l, r.pageWidth() - 3.0);
                for (int i = 0; i < linhas.size(); ++i) {
                    if (i > 0) r.newLine();
                    r.printLeft(linhas[i], 1.6);
                }
                r.newLine();
            }
        }
    });
    return w.takeDocument();
}

report::Document relatorioTarefas(const QString& TituloMeta, const QList<TarefaRel>& tarefas, const QImage& logo) {
    ReportWriter w(pagina());
    w.onPageHeader = [&logo](ReportWriter& r) { cabecalho(r, logo, QStringLiteral("Tarefas")); };
    w.onPageFooter = rodape;
    const QImage sim = caixa(true), nao = caixa(false);
    w.generate([&](ReportWriter& r) {
        r.setFont(QStringLiteral("Arial"), 11, true);
        r.printWrapped(TituloMeta, 1.2, r.pageWidth() - 2.4);   // a long goal title wraps
        r.setFont(QStringLiteral("Arial"), 10);
        r.newLine();
        faixa(r, QStringLiteral("Tarefas"));
        for (const TarefaRel& t : tarefas) linhaTarefa(r, fmt::date(t.Data) + QStringLiteral(" - ") + t.Tarefa, t.Feita, sim, nao);
    });
    return w.takeDocument();
}

QString tituloOuSemCargo(const QString& titulo) {
    return titulo.trimmed().isEmpty() ? QStringLiteral("Sem Cargo") : titulo;
}

RelatorioEquipes leRelatorioEquipes(data::SqlConnection& c, int EmpresaID, const QList<int>& equipes, bool semEquipe) {
    RelatorioEquipes r;
    r.semEquipe = semEquipe;
    QString filtro;
    if (!equipes.isEmpty()) filtro = QStringLiteral(" AND ") + listaChaves(c, QStringLiteral("e.EquipeID"));
    SqlQuery e(
        &c,
        QStringLiteral(
            "SELECT e.EquipeID, e.Nome, l.Nome FROM Equipe e LEFT JOIN Colaborador l ON l.ColaboradorID = e.ColaboradorID "
            "WHERE e.EmpresaID = :E AND EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID)") +
            filtro + QStringLiteral(" ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    bindChaves(e, equipes);
    e.bind(QStringLiteral("E"), EmpresaID);
    e.open();
    for (; !e.eof(); e.next()) r.equipes << EquipeRel{e.value(0).toInt(), e.value(1).toString(), e.value(2).toString(), {}};
    SqlQuery m(&c,
               QStringLiteral(
                   "SELECT m.EquipeID, p.Nome, t.Titulo FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
                   "JOIN Colaborador p ON p.ColaboradorID = m.ColaboradorID LEFT JOIN Titulo t ON t.TituloID = p.TituloID "
                   "WHERE e.EmpresaID = :E ORDER BY p.Nome COLLATE PTBR, p.ColaboradorID"));
    m.bind(QStringLiteral("E"), EmpresaID);
    m.open();
    for (; !m.eof(); m.next())
        for (EquipeRel& q : r.equipes)
            if (q.EquipeID == m.value(0).toInt()) q.membros << MembroRel{m.value(1).toString(), m.value(2).toString()};
    if (semEquipe) {
        SqlQuery s(&c,
                   QStringLiteral("SELECT p.Nome, t.Titulo FROM Colaborador p LEFT JOIN Titulo t ON t.TituloID = p.TituloID "
                                  "WHERE p.EmpresaID = :E "
                                  "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = "
                                  "p.ColaboradorID AND a.DataRescisao IS NULL) "
                                  "AND NOT EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.ColaboradorID = p.ColaboradorID) "
                                  "AND NOT EXISTS (SELECT 1 FROM Equipe l WHERE l.ColaboradorID = p.ColaboradorID) "
                                  "ORDER BY p.Nome COLLATE PTBR, p.ColaboradorID"));
        s.bind(QStringLiteral("E"), EmpresaID);
        s.open();
        for (; !s.eof(); s.next()) r.colaboradoresSemEquipe << MembroRel{s.value(0).toString(), s.value(1).toString()};
    }
    return r;
}

report::Document relatorioEquipes(const RelatorioEquipes& dados, const QImage& logo) {
    ReportWriter w(pagina());
    w.onPageHeader = [&logo](ReportWriter& r) { cabecalho(r, logo, QStringLiteral("Equipes")); };
    w.onPageFooter = rodape;
    auto cabecas = [](ReportWriter& r) {
        r.fillRect(QRectF(1.0, r.lineTop(), r.pageWidth() - 2.0, r.lineHeight()), QColor(225, 225, 225));
        r.setBold(true);
        r.printLeft(QStringLiteral("Nome"), 1.4);
        r.printLeft(QStringLiteral("Cargo"), 11.5);
        r.setBold(false);
        r.newLine();
    };
    // Long names and positions wrap inside their columns.
    auto pessoa = [](ReportWriter& r, const MembroRel& m) {
        const QString cargo = tituloOuSemCargo(m.Titulo);
        if (cargo == QLatin1String("Sem Cargo")) {
            const double y = r.yPos();
            colunasQuebradas(r, {{m.Nome, 1.4, 11.3}});
            const double fim = r.yPos();
            r.setYPos(y);
            const report::FontSpec f = r.font();
            r.setFontColor(Qt::red);
            r.printLeft(cargo, 11.5);
            r.setFont(f);
            r.setYPos(fim);
        } else {
            colunasQuebradas(r, {{m.Nome, 1.4, 11.3}, {cargo, 11.5, r.pageWidth() - 1.0}});
        }
        r.newLine();
    };
    w.generate([&](ReportWriter& r) {
        r.setFont(QStringLiteral("Arial"), 10);
        for (const EquipeRel& e : dados.equipes) {
            r.keepSpace(2.5);
            r.setFont(QStringLiteral("Arial"), 12, true);
            r.printWrapped(e.Nome, 1.2, r.pageWidth() - 2.4);
            r.setFont(QStringLiteral("Arial"), 10);
            r.newLine();
            rotuloValorQuebrado(r, QStringLiteral("Líder : "), e.Lider, 1.2, 1.6, r.pageWidth() - 1.2);
            r.newLine();
            cabecas(r);
            for (const MembroRel& m : e.membros) pessoa(r, m);
            rotuloValor(r, QStringLiteral("Total Membros:"), QString::number(e.membros.size()), 1.2, 3.0);
            r.newLine(2);
        }
        if (dados.semEquipe) {
            r.keepSpace(2.0);
            r.setFont(QStringLiteral("Arial"), 12, true);
            r.printLeft(QStringLiteral("Colaborador Sem Equipe"), 1.2);
            r.setFont(QStringLiteral("Arial"), 10);
            r.newLine();
            cabecas(r);
            for (const MembroRel& m : dados.colaboradoresSemEquipe) pessoa(r, m);
            rotuloValor(r, QStringLiteral("Total:"), QString::number(dados.colaboradoresSemEquipe.size()), 1.2, 1.4);
        }
    });
    return w.takeDocument();
}

} // namespace talvane::teams
