#include "documentosProcesso.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "profiles/cha/relatorioCHA.h"
#include "recruitment/bancoCentral.h"

namespace talvane::recruitment {

using namespace talvane::data;
using namespace talvane::report;

namespace {

const FontSpec kTexto(QStringLiteral("Arial"), 10);
const FontSpec kSecao(QStringLiteral("Arial"), 11, true);
const QColor kCinza(233, 233, 233);

PageSetup pagina() {
    PageSetup p;
    p.marginLeft = 1.0;
    p.marginRight = 1.0;
    p.marginTop = 1.0;
    p.marginBottom = RodapeProjetoMargem + 0.3;
    return p;
}

void cabecalho(ReportWriter& r, const QImage& logo, const QString& titulo) {
    if (r.title().isEmpty()) r.setTitle(titulo); // its heading is its title
    if (!logo.isNull()) r.picture(QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)), logo, true);
    DesenhaLinhaRelatorio(r, 4, r.sectionLeft(), r.sectionRight(), r.sectionTop() + 2.26);
    r.printAt(titulo, (r.sectionLeft() + r.sectionRight()) / 2, r.sectionTop() + 3.1, Align::Center,
              FontSpec(QStringLiteral("Arial"), 16, true));
    r.setYPos(r.sectionTop() + 4.2);
}

void rodape(ReportWriter& r) { ImprimeRodapeProjeto(r, QString::fromUtf8("Desenvolvido por: MORVWare")); }

void secao(ReportWriter& r, const QString& titulo) {
    r.setFont(kSecao);
    r.keepSpace(r.lineHeight() * 2.5);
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
        const double largura = total * fracao;
        r.printLeft(rotulo + QString::fromUtf8(":"), x);
        const double inicio = x + r.textWidth(rotulo + QString::fromUtf8(":")) + 0.15;
        r.line(inicio, r.yPos() + 0.05, x + largura - 0.3, r.yPos() + 0.05, 0.01);
        x += largura;
    }
    r.newLine();
    r.setYPos(r.yPos() + 0.25);
}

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
    w.onPageHeader = [logo](ReportWriter& r) { cabecalho(r, logo, QString::fromUtf8("Solicitação de Emprego")); };
    w.onPageFooter = rodape;
    w.generate([](ReportWriter& r) {
        secao(r, QString::fromUtf8("Dados Pessoais"));
        campos(r, {{QString::fromUtf8("Nome"), 0.7}, {QString::fromUtf8("Apelido"), 0.3}});
        campos(r, {{QString::fromUtf8("Endereço"), 0.6}, {QString::fromUtf8("Número"), 0.15}, {QString::fromUtf8("Complemento"), 0.25}});
        campos(r, {{QString::fromUtf8("Bairro"), 0.35}, {QString::fromUtf8("CEP"), 0.2}, {QString::fromUtf8("Estado"), 0.15}, {QString::fromUtf8("Cidade"), 0.3}});
        campos(r, {{QString::fromUtf8("Telefone"), 0.34}, {QString::fromUtf8("Celular"), 0.33}, {QString::fromUtf8("Recado"), 0.33}});
        campos(r, {{QString::fromUtf8("E-mail"), 0.6}, {QString::fromUtf8("Data Nascimento"), 0.4}});
        campos(r, {{QString::fromUtf8("Local do Nascimento"), 0.5}, {QString::fromUtf8("Estado Civil"), 0.5}});
        campos(r, {{QString::fromUtf8("Altura"), 0.25}, {QString::fromUtf8("Peso"), 0.25}, {QString::fromUtf8("Tem Filhos?"), 0.5}});
        campos(r, {{QString::fromUtf8("Nome da Mãe"), 1.0}});
        campos(r, {{QString::fromUtf8("Nome do Pai"), 1.0}});
        campos(r, {{QString::fromUtf8("Nome do(a) Esposo(a)"), 1.0}});
        campos(r, {{QString::fromUtf8("Religião"), 0.4}, {QString::fromUtf8("Passa Tempo Favorito"), 0.6}});
        texto(r, QString::fromUtf8("Reside em:  (  ) Casa própria   (  ) Casa alugada   (  ) Com os pais   (  ) Outros"));
        campos(r, {{QString::fromUtf8("Grau de Instrução"), 1.0}});
        texto(r, QString::fromUtf8("Fuma?  (  ) Sim  (  ) Não        Bebe?  (  ) Sim  (  ) Não"));
        r.newLine();
        secao(r, QString::fromUtf8("Documentos"));
        campos(r, {{QString::fromUtf8("PIS"), 0.34}, {QString::fromUtf8("CPF"), 0.33}, {QString::fromUtf8("Reservista"), 0.33}});
        campos(r, {{QString::fromUtf8("CTPS"), 0.5}, {QString::fromUtf8("Série"), 0.5}});
        campos(r, {{QString::fromUtf8("Título Eleitoral"), 0.5}, {QString::fromUtf8("Zona"), 0.5}});
        campos(r, {{QString::fromUtf8("CNH"), 0.4}, {QString::fromUtf8("Categoria"), 0.3}, {QString::fromUtf8("Validade"), 0.3}});
        r.newLine();
        secao(r, QString::fromUtf8("Referências (Não necessário preencher)"));
        for (int i = 0; i < 2; ++i) campos(r, {{QString::fromUtf8("Nome"), 0.6}, {QString::fromUtf8("Telefone"), 0.4}});
        r.newLine();
        secao(r, QString::fromUtf8("Dados Bancários"));
        campos(r, {{QString::fromUtf8("Banco"), 0.4}, {QString::fromUtf8("Agência"), 0.3}, {QString::fromUtf8("Conta"), 0.3}});
        r.newLine();
        secao(r, QString::fromUtf8("Como chegou até a empresa?"));
        texto(r, QString::fromUtf8("(  ) Indicação   (  ) Anúncio   (  ) Internet   (  ) Agência   (  ) Outros"));
        r.newLine();
        secao(r, QString::fromUtf8("Habilidades do Candidato"));
        linhasEmBranco(r, 3);
        secao(r, QString::fromUtf8("Declaração"));
        texto(r, QString::fromUtf8("Declaro que as informações acima são verdadeiras e estou ciente de que qualquer declaração falsa "
                   "poderá ser motivo de desclassificação."));
        r.newLine();
        campos(r, {{QString::fromUtf8("Assinatura do Candidato"), 0.65}, {QString::fromUtf8("Data"), 0.35}});
        r.newLine();
        secao(r, QString::fromUtf8("Para Uso Exclusivo da Empresa"));
        texto(r, QString::fromUtf8("Observações:"));
        linhasEmBranco(r, 3);
    });
    return w.takeDocument();
}

DadosHistoricoSelecao dadosHistoricoSelecao(SqlConnection& c, int ProcessoSelecaoID) {
    DadosHistoricoSelecao d;
    SqlQuery p(&c, QString::fromUtf8("SELECT p.Titulo, p.Periodo, p.Salario, p.DataInicio, p.DataTermino, p.AreaAtividadeID, "
                     "p.CriterioAvaliacaoID, ca.Titulo AS Criterio FROM ProcessoSelecao p "
                     "LEFT JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = p.CriterioAvaliacaoID "
                     "WHERE p.ProcessoSelecaoID = :P"));
    p.bind(QString::fromUtf8("P"), ProcessoSelecaoID);
    p.open();
    if (p.eof()) throw DatabaseError(QString::fromUtf8("Processo de seleção não encontrado."));
    d.Titulo = p.value(QString::fromUtf8("Titulo")).toString();
    d.Periodo = p.value(QString::fromUtf8("Periodo")).toString();
    d.Salario = p.value(QString::fromUtf8("Salario")).toDouble();
    d.DataInicio = p.value(QString::fromUtf8("DataInicio")).toDate();
    d.DataTermino = p.value(QString::fromUtf8("DataTermino")).toDate();
    d.criterio = p.value(QString::fromUtf8("Criterio")).toString();
    const int area = p.value(QString::fromUtf8("AreaAtividadeID")).toInt(), criterio = p.value(QString::fromUtf8("CriterioAvaliacaoID")).toInt();
    auto lista = [&c](const QString& sql, int id) {
        SqlQuery q(&c, sql);
        q.bind(QString::fromUtf8("ID"), id);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    d.requisitos = lista(QString::fromUtf8("SELECT Requisito FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :ID "
                           "ORDER BY ProcessoSelecaoRequisitosID"),
                         ProcessoSelecaoID);
    d.responsabilidades = lista(QString::fromUtf8("SELECT Atividade FROM Atividade WHERE AreaAtividadeID = :ID ORDER BY Ordem, AtividadeID"), area);
    d.habilidades = lista(QString::fromUtf8("SELECT g.Descricao FROM AreaAtividadeCHAGenerico l JOIN GenericoCHA g ON g.GenericoCHAID = "
                            "l.GenericoCHAID WHERE l.AreaAtividadeID = :ID AND g.Tipo = 'H' ORDER BY g.Descricao"),
                          area);
    SqlQuery i(&c, QString::fromUtf8("SELECT Criterio, Peso FROM CriterioAvaliacaoItem WHERE CriterioAvaliacaoID = :ID "
                     "ORDER BY CriterioAvaliacaoItemID"));
    i.bind(QString::fromUtf8("ID"), criterio);
    i.open();
    for (; !i.eof(); i.next()) d.itensCriterio.push_back({i.value(0).toString(), i.value(1).toInt()});
    return d;
}

Document historicoSelecao(const DadosHistoricoSelecao& d, const QImage& logo) {
    ReportWriter w(pagina());
    w.onPageHeader = [logo](ReportWriter& r) { cabecalho(r, logo, QString::fromUtf8("Histórico de Seleção")); };
    w.onPageFooter = rodape;
    w.generate([&d](ReportWriter& r) {
        campos(r, {{QString::fromUtf8("Candidato"), 1.0}});
        campos(r, {{QString::fromUtf8("Vaga"), 0.6}, {QString::fromUtf8("Entrevista"), 0.4}});
        texto(r, QString::fromUtf8("Data da Entrevista: __/__/____"));
        r.setYPos(r.yPos() + 0.25);
        campos(r, {{QString::fromUtf8("Entrevistador"), 1.0}});
        secao(r, QString::fromUtf8("Processo de Seleção:"));
        texto(r, QString::fromUtf8("Título: ") + d.Titulo);
        texto(r, QString::fromUtf8("Período: ") + d.Periodo);
        texto(r, QString::fromUtf8("Salário: ") + fmt::money(d.Salario));
        texto(r, QString::fromUtf8("Data Início: ") + d.DataInicio.toString(QString::fromUtf8("dd/MM/yyyy")) + QString::fromUtf8("    Data Término: ") +
                     d.DataTermino.toString(QString::fromUtf8("dd/MM/yyyy")));
        r.newLine();
        secao(r, QString::fromUtf8("Necessidades/Requisitos:"));
        for (const QString& q : d.requisitos) texto(r, QString::fromUtf8("• ") + q, 0.4);
        r.newLine();
        secao(r, QString::fromUtf8("Critério de Avaliação:"));
        texto(r, d.criterio);
        for (const auto& i : d.itensCriterio) texto(r, QString::fromUtf8("• ") + i.Criterio + QString::fromUtf8(" (Peso ") + QString::number(i.Peso) + QString::fromUtf8(")"), 0.4);
        r.newLine();
        secao(r, QString::fromUtf8("Observações:"));
        linhasEmBranco(r, 4);
        secao(r, QString::fromUtf8("Responsabilidades da Função:"));
        for (const QString& q : d.responsabilidades) texto(r, QString::fromUtf8("• ") + q, 0.4);
        r.newLine();
        secao(r, QString::fromUtf8("Habilidades da Função:"));
        for (const QString& q : d.habilidades) texto(r, QString::fromUtf8("• ") + q, 0.4);
    });
    return w.takeDocument();
}

// ---- the same on the session's central database --------------------------------------------


DadosHistoricoSelecao dadosHistoricoSelecao(const Sessao& s, int ProcessoSelecaoID) { return dadosHistoricoSelecao(central(s), ProcessoSelecaoID); }

QImage logotipoDocumentos(const Sessao& s) { return profiles::logotipoSheetsCHA(central(s), s.EmpresaID); }

} // namespace talvane::recruitment
