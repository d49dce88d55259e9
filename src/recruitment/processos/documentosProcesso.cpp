/*
 * Lays out two printable documents, a blank job application to be filled in by hand and an
 * interview sheet preprinted with one selection process, and reads the data for the second. The
 * small helpers print at the writer's current position and move it down, so the order of the calls
 * is the order on paper. dadosHistoricoSelecao does the database work and historicoSelecao needs
 * only the struct it returns, so the layout runs without a connection. Both documents share the
 * page setup and the footer.
 */
#include "recruitment/processos/documentosProcesso.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "profiles/cha/relatorioCHA.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"
#include "session/logotipo.h"

namespace talvane::recruitment {

using namespace talvane::data;
using namespace talvane::report;

namespace {

// The body font. secao puts it back after its heading, and campos and texto set it themselves, so
// their line heights do not depend on what was printed before.
const FontSpec kTexto(QStringLiteral("Arial"), 10);
const FontSpec kSecao(QStringLiteral("Arial"), 11, true);
const QColor kCinza(233, 233, 233);

PageSetup pagina() {
    PageSetup p;
    p.marginLeft = 1.0;
    p.marginRight = 1.0;
    p.marginTop = 1.0;
    // Tied to the footer's own margin, so a change there also moves the end of the body text; the
    // 0.3 is extra distance between the two.
    p.marginBottom = RodapeProjetoMargem + 0.3;
    return p;
}

void rodape(ReportWriter& r) { ImprimeRodapeProjeto(r, s("Desenvolvido por: MORVWare")); }

void secao(ReportWriter& r, const QString& titulo) {
    r.setFont(kSecao);
    // Asks for two and a half lines at once, so that a heading is not left alone at the foot of a
    // page.
    r.keepSpace(r.lineHeight() * 2.5);
    // The band is drawn before the title, which it would otherwise cover. It starts 0.05 above the
    // line and is 0.1 taller, so it also ends 0.05 below it.
    r.fillRect(QRectF(r.sectionLeft(), r.lineTop() - 0.05, r.sectionRight() - r.sectionLeft(), r.lineHeight() + 0.1), kCinza);
    r.printLeft(titulo, r.sectionLeft() + 0.2);
    r.newLine();
    r.setFont(kTexto);
}

// Labelled blank fields on one line: each label followed by a rule to the next.
void campos(ReportWriter& r, const QList<QPair<QString, double>>& lista) {
    r.setFont(kTexto);
    r.keepSpace(r.lineHeight() * 1.6);
    double x = r.sectionLeft() + 0.2;
    const double total = r.sectionRight() - x;
    for (const auto& [rotulo, fracao] : lista) {
        // Each number is a share of the usable width: with a total of 18, shares of 0.6, 0.15 and
        // 0.25 give columns of 10.8, 2.7 and 4.5. The shares of one line should add up to no more
        // than 1.0, or the last rule passes the right edge.
        const double largura = total * fracao;
        r.printLeft(rotulo + s(":"), x);
        // The rule begins 0.15 after the label and stops 0.3 before the next column. A label
        // therefore has to be narrower than its column by more than 0.45, or no room is left to
        // write on.
        const double inicio = x + r.textWidth(rotulo + s(":")) + 0.15;
        r.line(inicio, r.yPos() + 0.05, x + largura - 0.3, r.yPos() + 0.05, 0.01);
        x += largura;
    }
    r.newLine();
    r.setYPos(r.yPos() + 0.25);
}

// Wraps to the width left over after the indent, and continuation lines start at the same indent
// as the first. Space is asked for line by line, so a long text may continue on the next page.
void texto(ReportWriter& r, const QString& t, double recuo = 0.2) {
    r.setFont(kTexto);
    const double x = r.sectionLeft() + recuo;
    const QStringList partes = r.wrapText(t, r.sectionRight() - x);
    for (const QString& p : partes) {
        r.keepSpace(r.lineHeight());
        r.printLeft(p, x);
        r.newLine();
    }
}

// Moves down first and rules afterwards, which leaves writing room above the first rule as well.
// It sets no font, so the spacing follows the one in use; the callers here come from secao or
// texto, which both leave kTexto set.
void linhasEmBranco(ReportWriter& r, int n) {
    for (int i = 0; i < n; ++i) {
        r.keepSpace(r.lineHeight() * 1.4);
        r.newLine();
        r.line(r.sectionLeft() + 0.2, r.yPos(), r.sectionRight() - 0.2, r.yPos(), 0.01);
    }
    r.newLine();
}

} // namespace

Document solicitacaoEmprego(const QImage& logo) {
    ReportWriter w(pagina());
    // Header and footer are assigned before generate, so they are in place from the first page on.
    // The logo is captured by value, which is cheap because QImage shares its pixels between
    // copies.
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, s("Solicitação de Emprego")); };
    w.onPageFooter = rodape;
    w.generate([](ReportWriter& r) {
        secao(r, s("Dados Pessoais"));
        campos(r, {{s("Nome"), 0.7}, {s("Apelido"), 0.3}});
        campos(r, {{s("Endereço"), 0.6}, {s("Número"), 0.15}, {s("Complemento"), 0.25}});
        campos(r, {{s("Bairro"), 0.35}, {s("CEP"), 0.2}, {s("Estado"), 0.15}, {s("Cidade"), 0.3}});
        // One share is 0.34 so that the three together make up the full 1.0.
        campos(r, {{s("Telefone"), 0.34}, {s("Celular"), 0.33}, {s("Recado"), 0.33}});
        campos(r, {{s("E-mail"), 0.6}, {s("Data Nascimento"), 0.4}});
        campos(r, {{s("Local do Nascimento"), 0.5}, {s("Estado Civil"), 0.5}});
        campos(r, {{s("Altura"), 0.25}, {s("Peso"), 0.25}, {s("Tem Filhos?"), 0.5}});
        campos(r, {{s("Nome da Mãe"), 1.0}});
        campos(r, {{s("Nome do Pai"), 1.0}});
        campos(r, {{s("Nome do(a) Esposo(a)"), 1.0}});
        campos(r, {{s("Religião"), 0.4}, {s("Passa Tempo Favorito"), 0.6}});
        texto(r, s("Reside em:  (  ) Casa própria   (  ) Casa alugada   (  ) Com os pais   (  ) Outros"));
        campos(r, {{s("Grau de Instrução"), 1.0}});
        texto(r, s("Fuma?  (  ) Sim  (  ) Não        Bebe?  (  ) Sim  (  ) Não"));
        r.newLine();
        secao(r, s("Documentos"));
        campos(r, {{s("PIS"), 0.34}, {s("CPF"), 0.33}, {s("Reservista"), 0.33}});
        campos(r, {{s("CTPS"), 0.5}, {s("Série"), 0.5}});
        campos(r, {{s("Título Eleitoral"), 0.5}, {s("Zona"), 0.5}});
        campos(r, {{s("CNH"), 0.4}, {s("Categoria"), 0.3}, {s("Validade"), 0.3}});
        r.newLine();
        secao(r, s("Referências (Não necessário preencher)"));
        for (int i = 0; i < 2; ++i) campos(r, {{s("Nome"), 0.6}, {s("Telefone"), 0.4}});
        r.newLine();
        secao(r, s("Dados Bancários"));
        campos(r, {{s("Banco"), 0.4}, {s("Agência"), 0.3}, {s("Conta"), 0.3}});
        r.newLine();
        secao(r, s("Como chegou até a empresa?"));
        texto(r, s("(  ) Indicação   (  ) Anúncio   (  ) Internet   (  ) Agência   (  ) Outros"));
        r.newLine();
        secao(r, s("Habilidades do Candidato"));
        linhasEmBranco(r, 3);
        secao(r, s("Declaração"));
        texto(r, s("Declaro que as informações acima são verdadeiras e estou ciente de que qualquer declaração falsa "
                   "poderá ser motivo de desclassificação."));
        r.newLine();
        campos(r, {{s("Assinatura do Candidato"), 0.65}, {s("Data"), 0.35}});
        r.newLine();
        secao(r, s("Para Uso Exclusivo da Empresa"));
        texto(r, s("Observações:"));
        linhasEmBranco(r, 3);
    });
    return w.takeDocument();
}

// The process row comes first because it supplies the function and criterion keys for the queries
// after it. Everything is copied into the struct, so the result does not depend on the queries
// staying open.
DadosHistoricoSelecao dadosHistoricoSelecao(SqlConnection& c, int ProcessoSelecaoID) {
    DadosHistoricoSelecao d;
    // The LEFT JOIN keeps a process whose criterion is missing: its row still arrives, with an
    // empty criterion title, and does not count as not found.
    SqlQuery p(&c, s("SELECT p.Titulo, p.Periodo, p.Salario, p.DataInicio, p.DataTermino, p.AreaAtividadeID, "
                     "p.CriterioAvaliacaoID, ca.Titulo AS Criterio FROM ProcessoSelecao p "
                     "LEFT JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = p.CriterioAvaliacaoID "
                     "WHERE p.ProcessoSelecaoID = :P"));
    p.bind(s("P"), ProcessoSelecaoID);
    p.open();
    if (p.eof()) throw DatabaseError(s("Processo de seleção não encontrado."));
    d.Titulo = p.value(s("Titulo")).toString();
    d.Periodo = p.value(s("Periodo")).toString();
    d.Salario = p.value(s("Salario")).toDouble();
    d.DataInicio = p.value(s("DataInicio")).toDate();
    d.DataTermino = p.value(s("DataTermino")).toDate();
    d.criterio = p.value(s("Criterio")).toString();
    // A NULL key turns into 0 here, and the queries below then simply look for ID 0.
    const int area = p.value(s("AreaAtividadeID")).toInt(), criterio = p.value(s("CriterioAvaliacaoID")).toInt();
    // Collects the first column of a query in the order the query gives. The SQL passed in must
    // name its single parameter :ID.
    auto lista = [&c](const QString& sql, int id) {
        SqlQuery q(&c, sql);
        q.bind(s("ID"), id);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    d.requisitos = lista(s("SELECT Requisito FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :ID "
                           "ORDER BY ProcessoSelecaoRequisitosID"),
                         ProcessoSelecaoID);
    d.responsabilidades = lista(s("SELECT Atividade FROM Atividade WHERE AreaAtividadeID = :ID ORDER BY Ordem, AtividadeID"), area);
    d.habilidades = lista(
        s("SELECT g.Descricao FROM AreaAtividadeCHAGenerico l JOIN GenericoCHA g ON g.GenericoCHAID = "
          "l.GenericoCHAID WHERE l.AreaAtividadeID = :ID AND g.Tipo = 'H' ORDER BY g.Descricao COLLATE PTBR"),
        area);
    SqlQuery i(&c, s("SELECT Criterio, Peso FROM CriterioAvaliacaoItem WHERE CriterioAvaliacaoID = :ID "
                     "ORDER BY CriterioAvaliacaoItemID"));
    i.bind(s("ID"), criterio);
    i.open();
    for (; !i.eof(); i.next()) d.itensCriterio.push_back({i.value(0).toString(), i.value(1).toInt()});
    return d;
}

Document historicoSelecao(const DadosHistoricoSelecao& d, const QImage& logo) {
    ReportWriter w(pagina());
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, s("Histórico de Seleção")); };
    w.onPageFooter = rodape;
    // The body borrows d by reference, which is enough because the document is taken from the
    // writer before this function returns.
    w.generate([&d](ReportWriter& r) {
        campos(r, {{s("Candidato"), 1.0}});
        campos(r, {{s("Vaga"), 0.6}, {s("Entrevista"), 0.4}});
        texto(r, s("Data da Entrevista: __/__/____"));
        r.setYPos(r.yPos() + 0.25);
        campos(r, {{s("Entrevistador"), 1.0}});
        secao(r, s("Processo de Seleção:"));
        texto(r, s("Título: ") + d.Titulo);
        texto(r, s("Período: ") + d.Periodo);
        texto(r, s("Salário: ") + fmt::money(d.Salario));
        // A missing date is an invalid QDate, which formats as an empty string, so its label is
        // printed with nothing after it.
        texto(r, s("Data Início: ") + d.DataInicio.toString(s("dd/MM/yyyy")) + s("    Data Término: ") +
                     d.DataTermino.toString(s("dd/MM/yyyy")));
        r.newLine();
        secao(r, s("Necessidades/Requisitos:"));
        // An empty list prints no bullets and leaves just the section heading; the other lists
        // below behave the same way.
        for (const QString& q : d.requisitos) texto(r, s("• ") + q, 0.4);
        r.newLine();
        secao(r, s("Critério de Avaliação:"));
        texto(r, d.criterio);
        // An item "Redação" with weight 3 is printed as "• Redação (Peso 3)".
        for (const auto& i : d.itensCriterio) texto(r, s("• ") + i.Criterio + s(" (Peso ") + QString::number(i.Peso) + s(")"), 0.4);
        r.newLine();
        secao(r, s("Observações:"));
        linhasEmBranco(r, 4);
        secao(r, s("Responsabilidades da Função:"));
        for (const QString& q : d.responsabilidades) texto(r, s("• ") + q, 0.4);
        r.newLine();
        secao(r, s("Habilidades da Função:"));
        for (const QString& q : d.habilidades) texto(r, s("• ") + q, 0.4);
    });
    return w.takeDocument();
}

// ---- the same on the session's central database --------------------------------------------


DadosHistoricoSelecao dadosHistoricoSelecao(const Sessao& s, int ProcessoSelecaoID) { return dadosHistoricoSelecao(central(s), ProcessoSelecaoID); }

// Takes the company from the session and not from a process, so the blank application and the
// history sheet can use the same picture.
QImage logotipoDocumentos(const Sessao& s) { return LogotipoOuVazio(central(s), s.EmpresaID); }

} // namespace talvane::recruitment
