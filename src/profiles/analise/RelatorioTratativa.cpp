/*
 * Reads what two printed profile reports need, lays them out and saves either one as a PDF.
 * leDadosTratativa gathers the person, the analysis and the stored texts into one DadosTratativa,
 * and the report functions work from that alone, with no database access. Small functions choose
 * the wording from the signs and order of the factors A, C, E and R. gravaPdfTratativa runs the
 * whole chain and hands back a file path or an error text. The flags temAnalise and fatoresValidos
 * must be checked before the factors are used.
 */
#include "profiles/analise/RelatorioTratativa.h"

#include "profiles/analise/LeiturasAnalise.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/access/sessao.h"
#include "core/report/output.h"
#include "core/ui/comando.h"
#include "core/utils/utils_file.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_text.h"
#include "profiles/pecasRelatorio.h"

#include <QDir>
#include <QTemporaryDir>

namespace talvane::profiles {

using data::SqlQuery;
using namespace talvane::report;

// The limit of 2 is included. The grid uses this tolerance, while textoPassarTarefa treats only
// equal A and R as locked, so a near tie can mark both cells and still get the text of one side.
bool calcTravado(int A, int R) { return DistanciaFator(A, R) <= 2; }

// Builds the grid rows in printing order, each with two opposite traits and a flag for each. Rows
// judged by sign mark both traits at 0: C = -3 marks "Analítico" only, C = 0 marks both. Rows
// judged by order mark the side of the larger factor, or both when the tie condition passed in
// holds.
std::vector<LinhaGradePerfil> gradePerfil(const Fatores& f) {
    auto porSinal = [](const char* item, const char* a, const char* b, int v) {
        return LinhaGradePerfil{QString::fromUtf8(item), QString::fromUtf8(a), QString::fromUtf8(b), v >= 0, v <= 0};
    };
    auto porOrdem = [](const char* item, const char* a, const char* b, int x, int y, bool ambos) {
        return LinhaGradePerfil{QString::fromUtf8(item), QString::fromUtf8(a), QString::fromUtf8(b), ambos || x > y,
                                ambos || x < y};
    };
    const bool travado = calcTravado(f.A, f.R);
    return {
        porSinal("Ação", "Pró-Ativo", "Cooperativo", f.A),
        porSinal("Comunicação", "Persuasivo", "Analítico", f.C),
        porSinal("Estabilidade", "Paciente", "Agil", f.E),
        porSinal("Referênciais", "Planejamento", "Inovador", f.R),
        porOrdem("Orientação", "Resultados", "Pessoas", f.A, f.C, f.A == f.C),
        porOrdem("Decisão", "Risco", "Manutenção", f.A, f.R, travado),
        porOrdem("Lente", "Generalista", "Especialista", f.A, f.R, travado),
        porOrdem("Estilo", "Pró-Ativo", "Responsivo", f.A, f.R, travado),
        porOrdem("Follow UP", "Livre", "Preocupado", f.E, f.R, f.E == f.R),
    };
}

// Joins two stored texts: one chosen by which of A and R is larger, the other by the sign of R.
// With A = 10 and R = -4 the result is the generalist text, a line break and the innovator text.
// With R = 0 the first text stands alone, and equal factors return a fixed sentence before any
// stored text is used.
QString textoPassarTarefa(const Fatores& f, const TextosTratativa& t) {
    if (f.A == f.R)
        return QStringLiteral("A pessoa se encontra travada no momento, ou seja, ela não sabe se toma iniciativa ou "
                              "espera ser solicitada.");
    const QString base = f.A > f.R ? t.PassarTarefaGeneralista : t.PassarTarefaEspecialista;
    if (f.R < 0) return base + QLatin1Char('\n') + t.ReferenciaInovador;
    if (f.R > 0) return base + QLatin1Char('\n') + t.ReferenciaPlanejador;
    return base;
}

// Only the sign of R matters; 0 has a fixed sentence here and not a stored text.
QString textoInovacao(const Fatores& f, const TextosTratativa& t) {
    if (f.R > 0) return t.InovacaoAltoR;
    if (f.R < 0) return t.InovacaoBaixoR;
    return QStringLiteral("O perfil encontra-se na linha media, dessa forma existirão momentos em que tenderá a inovar o "
                          "processo com objetivo de melhorar. E em outros momentos tende-se ao tradicional, ou seja, "
                          "respeitar as etapas e processos que foram apresentados.");
}

// Compares E with R exactly, without the tolerance of the grid's locked rows. The tie has a fixed
// sentence.
QString textoAcompanhamento(const Fatores& f, const TextosTratativa& t) {
    if (f.E > f.R) return t.FollowUpLivre;
    if (f.E < f.R) return t.FollowUpPreocupado;
    return QStringLiteral("A pessoa está aprendendo a acompanhar e fazer follow up");
}

// Gives one tip per factor, in the order A, C, E, R, which relatorioResumoPerfil relies on for its
// labels. Only values of at least 17 in size count: A = 18 looks up "+A", C = -17 looks up "-C",
// and E = 16 leaves its entry empty. A key that is not in the table also gives an empty text.
std::array<QString, 4> dicasFlexibilidade(const Fatores& f, const QHash<QString, QString>& riscos) {
    const int v[] = {f.A, f.C, f.E, f.R};
    const char letras[] = {'A', 'C', 'E', 'R'};
    std::array<QString, 4> r;
    for (int i = 0; i < 4; ++i) {
        if (v[i] >= 17) r[size_t(i)] = riscos.value(QStringLiteral("+") + QLatin1Char(letras[i]));
        else if (v[i] <= -17) r[size_t(i)] = riscos.value(QStringLiteral("-") + QLatin1Char(letras[i]));
    }
    return r;
}

// Runs up to five independent queries. A row that is not found raises no error here: its fields
// stay at their defaults, and the reports decide what to do about it. An EmpresaID of 0 means no
// company, which changes the caption, the person query and the filter on the analysis.
DadosTratativa leDadosTratativa(data::SqlConnection& c, int ColaboradorID, int HistoricoAPRID,
                                const QString& TCReferencia, int EmpresaID) {
    DadosTratativa d;
    const bool comEmpresa = EmpresaID != 0;
    d.empresa = comEmpresa ? QStringLiteral("Empresa") : QStringLiteral("Análise do Perfil Real");
    {
        // The company comes through a LEFT JOIN, so the person is still read when the company row
        // does not exist.
        SqlQuery q(&c, comEmpresa ? QStringLiteral("SELECT p.Nome, p.Email, p.Telefone, p.Foto, e.RazaoSocial FROM Colaborador p "
                                                   "LEFT JOIN Empresa e ON e.EmpresaID = :E WHERE p.ColaboradorID = :P")
                                  : QStringLiteral("SELECT p.Nome, p.Email, p.Telefone, p.Foto FROM Colaborador p "
                                                   "WHERE p.ColaboradorID = :P"));
        q.bind(QStringLiteral("P"), ColaboradorID);
        // The parameter E exists only in the text with a company, so it is bound only then.
        if (comEmpresa) q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        if (!q.eof()) {
            d.nome = q.value(QStringLiteral("Nome")).toString();
            d.email = q.value(QStringLiteral("Email")).toString();
            d.telefone = q.value(QStringLiteral("Telefone")).toString();
            d.foto = q.value(QStringLiteral("Foto")).toByteArray();
            if (comEmpresa) d.razaoSocial = q.value(QStringLiteral("RazaoSocial")).toString();
        }
    }
    {
        // The analysis must belong to this person, and to the company when one is given; an id
        // that exists under another person counts as not found.
        SqlQuery q(&c, QStringLiteral("SELECT A, C, E, R, RealizadoEm FROM HistoricoAPR WHERE HistoricoAPRID = :H "
                                      "AND ColaboradorID = :P") +
                           (comEmpresa ? QStringLiteral(" AND EmpresaID = :E") : QString()));
        q.bind(QStringLiteral("H"), HistoricoAPRID).bind(QStringLiteral("P"), ColaboradorID);
        if (comEmpresa) q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        if (!q.eof()) {
            d.temAnalise = true;
            d.realizadoEm = q.value(QStringLiteral("RealizadoEm")).toDateTime();
            // Evaluation stops at the first factor that fails, leaving the later ones unread. The
            // factors are therefore meaningful only when fatoresValidos is true.
            d.fatoresValidos = fatorDeTexto(q.value(QStringLiteral("A")), &d.fatores.A) &&
                               fatorDeTexto(q.value(QStringLiteral("C")), &d.fatores.C) &&
                               fatorDeTexto(q.value(QStringLiteral("E")), &d.fatores.E) &&
                               fatorDeTexto(q.value(QStringLiteral("R")), &d.fatores.R);
        }
    }
    // Without an analysis or a type there is nothing to look up, and the six summary texts stay
    // empty.
    if (d.temAnalise && !TCReferencia.trimmed().isEmpty()) {
        // When several rows share the type, the ordering makes the one with the lowest id win each
        // time.
        SqlQuery q(&c, QStringLiteral("SELECT ResumoGeralResumido, AspectoRiscoResumido, EstiloLideranca, Motivadores, "
                                      "FormasMotivar, Desmotivadores FROM EquipeVorstica WHERE TCReferencia = :T "
                                      "ORDER BY EquipeVorsticaID"));
        q.bind(QStringLiteral("T"), TCReferencia);
        q.open();
        if (!q.eof()) {
            d.ResumoGeralResumido = q.value(QStringLiteral("ResumoGeralResumido")).toString();
            d.AspectoRiscoResumido = q.value(QStringLiteral("AspectoRiscoResumido")).toString();
            d.EstiloLideranca = q.value(QStringLiteral("EstiloLideranca")).toString();
            d.Motivadores = q.value(QStringLiteral("Motivadores")).toString();
            d.FormasMotivar = q.value(QStringLiteral("FormasMotivar")).toString();
            d.Desmotivadores = q.value(QStringLiteral("Desmotivadores")).toString();
        }
    }
    {
        // Only the first row by id is used, as one set of texts for all people.
        SqlQuery q(&c, QStringLiteral("SELECT * FROM TratativaComportamental ORDER BY TratativaComportamentalID"));
        q.open();
        if (!q.eof()) {
            TextosTratativa& t = d.textos;
            t.InovacaoAltoR = q.value(QStringLiteral("InovacaoAltoR")).toString();
            t.InovacaoBaixoR = q.value(QStringLiteral("InovacaoBaixoR")).toString();
            t.PassarTarefaGeneralista = q.value(QStringLiteral("PassarTarefaGeneralista")).toString();
            t.PassarTarefaEspecialista = q.value(QStringLiteral("PassarTarefaEspecialista")).toString();
            t.ReferenciaPlanejador = q.value(QStringLiteral("ReferenciaPlanejador")).toString();
            t.ReferenciaInovador = q.value(QStringLiteral("ReferenciaInovador")).toString();
            t.FollowUpLivre = q.value(QStringLiteral("FollowUpLivre")).toString();
            t.FollowUpPreocupado = q.value(QStringLiteral("FollowUpPreocupado")).toString();
        }
    }
    {
        SqlQuery q(&c, QStringLiteral("SELECT Fator, Risco FROM FatorPIF"));
        q.open();
        // Keys are trimmed because dicasFlexibilidade looks them up in the exact form "+A" or
        // "-A". If a key repeats, the row read last replaces the earlier one.
        for (; !q.eof(); q.next())
            d.riscos.insert(q.value(QStringLiteral("Fator")).toString().trimmed(), q.value(QStringLiteral("Risco")).toString());
    }
    return d;
}

// ---- Layout ----------------------------------------------------------------------

namespace {

const QColor kMarcado(139, 0, 0);

PageSetup paginaRelatorio() {
    PageSetup s;
    s.marginLeft = 1.5;
    s.marginRight = 1.5;
    s.marginTop = 1.2;
    // The bottom margin grows with the project footer's own measure, keeping the body 0.3 clear of
    // it.
    s.marginBottom = RodapeProjetoMargem + 0.3;
    return s;
}

// Leaves the font at Arial 10, which the text that follows depends on.
void titulo(ReportWriter& r, const QString& texto) {
    r.setFont(QStringLiteral("Arial"), 16, true);
    r.setYPos(r.sectionTop() + 0.7);
    r.printCenter(texto, (r.sectionLeft() + r.sectionRight()) / 2);
    r.newLine(2);
    r.setFont(QStringLiteral("Arial"), 10);
}

void blocoPessoa(ReportWriter& r, const DadosTratativa& d, const QImage& foto) {
    const double esq = r.sectionLeft();
    // The photo sits at the right edge and starts slightly above the first line. The text stops
    // 2.8 from that edge, so a gap of 0.2 remains beside the 2.6 wide picture. The same limit
    // applies when there is no photo.
    if (!foto.isNull()) r.picture(QRectF(r.sectionRight() - 2.6, r.yPos() - 0.4, 2.6, 3.0), foto, true);
    // Long values wrap clear of the photo.
    const double ate = r.sectionRight() - 2.8;
    auto linha = [&](const QString& rotulo, const QString& valor) {
        r.setBold(true);
        r.printLeft(rotulo, esq);
        r.setBold(false);
        // Values line up 2.6 from the left edge unless the label is longer. A label 1.0 wide gives
        // max(2.6, 1.2) = 2.6, and one 3.1 wide pushes its value to 3.3. The width is measured in
        // bold because the label is printed in bold.
        const double x = std::max(esq + 2.6, esq + r.textWidth(rotulo, r.font().withBold(true)) + 0.2);
        r.printWrapped(valor, x, ate - x);
        r.newLine();
    };
    linha(QStringLiteral("Colaborador"), d.nome);
    linha(QStringLiteral("E-mail"), d.email);
    linha(QStringLiteral("Telefone"), d.telefone);
    linha(d.empresa, d.razaoSocial);
}

// Reserves three lines first, for the gap, the heading and the first line of text, so that a
// heading is not left alone at the foot of a page. Blank text prints the heading only, which
// relatorioResumoPerfil uses to head its list of tips.
void secao(ReportWriter& r, const QString& cabecalho, const QString& texto) {
    r.keepSpace(r.lineHeight() * 3);
    r.newLine();
    r.setFont(QStringLiteral("Arial"), 11, true);
    r.printLeft(cabecalho, r.sectionLeft());
    r.newLine();
    r.setFont(QStringLiteral("Arial"), 10);
    if (!texto.trimmed().isEmpty()) {
        r.printWrapped(texto.trimmed(), r.sectionLeft(), r.sectionRight() - r.sectionLeft());
        r.newLine();
    }
}

} // namespace

// Prints as much as the data allows: the person alone without an analysis, the person and the date
// when the factors cannot be read, and everything otherwise. relatorioResumoPerfil raises an error
// in those two cases.
report::Document relatorioTratativa(const DadosTratativa& d) {
    ReportWriter w(paginaRelatorio());
    w.setTitle(QStringLiteral("Tratativa"));
    w.onPageFooter = [](ReportWriter& r) {
        ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare | Vorstum Assessment"));
    };
    const QImage foto = ReportWriter::decodeImage(d.foto);
    w.generate([&](ReportWriter& r) {
        titulo(r, QStringLiteral("Tratativa"));
        blocoPessoa(r, d, foto);
        // This return ends only the page body; the document made so far is still handed back
        // below.
        if (!d.temAnalise) return;
        rotuloValor(r, QStringLiteral("Realizado em:"), d.realizadoEm.toString(QStringLiteral("dd/MM/yyyy")), r.sectionLeft(), 2.6);
        r.newLine(2);
        if (!d.fatoresValidos) return;
        const Fatores& f = d.fatores;

        // The profile grid: the marked cells filled dark red.
        const double esq = r.sectionLeft();
        // The tab stops are set again for every row because the fill colour of a cell is part of
        // its stop.
        for (const LinhaGradePerfil& l : gradePerfil(f)) {
            r.clearTabs();
            r.setTab(esq, Align::Left, 4.0, 0.15, BorderAll);
            r.setTab(-1, Align::Center, 4.5, 0.1, BorderAll, l.marcaPrimeiro ? kMarcado : QColor());
            r.setTab(-1, Align::Center, 4.5, 0.1, BorderAll, l.marcaSegundo ? kMarcado : QColor());
            r.setBold(true);
            r.tab(l.item);
            r.setBold(false);
            // White text is used on the dark red fill and black on an unfilled cell, so the colour
            // has to be chosen separately for each cell.
            r.setFontColor(l.marcaPrimeiro ? Qt::white : Qt::black);
            r.tab(l.primeiro);
            r.setFontColor(l.marcaSegundo ? Qt::white : Qt::black);
            r.tab(l.segundo);
            // Without this reset, a row ending in a marked cell would leave the next label in
            // white.
            r.setFontColor(Qt::black);
            r.newLine();
        }
        // The sections below print plain text, so the grid's stops are removed first.
        r.clearTabs();

        secao(r, QStringLiteral("Geral Resumido"), d.ResumoGeralResumido);
        secao(r, QStringLiteral("Aspecto de Risco"), d.AspectoRiscoResumido);
        secao(r, QStringLiteral("Estilo de liderança"), d.EstiloLideranca);
        secao(r, QStringLiteral("Como passar tarefa para o colaborador?"), textoPassarTarefa(f, d.textos));
        secao(r, QStringLiteral("Inovação"), textoInovacao(f, d.textos));
        secao(r, QStringLiteral("Motivadores"), d.Motivadores);
        secao(r, QStringLiteral("Acompanhamento"), textoAcompanhamento(f, d.textos));
        secao(r, QStringLiteral("Desmotivadores"), d.Desmotivadores);
        secao(r, QStringLiteral("Forma de Motivar"), d.FormasMotivar);
    });
    return w.takeDocument();
}

// Refuses to print without an analysis or with unreadable factors, since the texts and tips are
// chosen from them. gravaPdfTratativa turns these exceptions into its error text.
report::Document relatorioResumoPerfil(const DadosTratativa& d) {
    if (!d.temAnalise) throw data::DatabaseError(QStringLiteral("A análise do colaborador não foi encontrada."));
    if (!d.fatoresValidos)
        throw data::DatabaseError(QStringLiteral("Os fatores da análise do colaborador não são números inteiros."));
    ReportWriter w(paginaRelatorio());
    w.setTitle(QStringLiteral("Resumo do Perfil"));
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); };
    const QImage foto = ReportWriter::decodeImage(d.foto);
    const std::array<QString, 4> dicas = dicasFlexibilidade(d.fatores, d.riscos);
    w.generate([&](ReportWriter& r) {
        titulo(r, QStringLiteral("Resumo do Perfil"));
        blocoPessoa(r, d, foto);
        r.newLine();
        secao(r, QStringLiteral("Geral Resumido"), d.ResumoGeralResumido);
        secao(r, QStringLiteral("Estilo de liderança"), d.EstiloLideranca);
        secao(r, QStringLiteral("Inovação"), textoInovacao(d.fatores, d.textos));
        secao(r, QStringLiteral("Acompanhamento"), textoAcompanhamento(d.fatores, d.textos));
        // The heading of the tips is printed only when at least one tip has text. If all four are
        // blank, the report ends here.
        bool alguma = false;
        for (const QString& t : dicas) alguma = alguma || !t.trimmed().isEmpty();
        if (!alguma) return;
        secao(r, QStringLiteral("Dicas para maior flexibilidade (Resiliência):"), QString());
        static const char* const kBlocos[] = {"Ação:", "Comunicação:", "Estabilidade:", "Refererênciais:"};
        // Labels and tips share the index, so both must stay in the order A, C, E, R.
        for (int i = 0; i < 4; ++i) {
            if (dicas[size_t(i)].trimmed().isEmpty()) continue;
            // Keeps a label on the same page as the first line of its tip.
            r.keepSpace(r.lineHeight() * 2);
            r.setBold(true);
            r.printLeft(QString::fromUtf8(kBlocos[i]), r.sectionLeft());
            r.setBold(false);
            r.newLine();
            // The tip is indented by 0.5 and its width shrinks by the same amount, so the right
            // edge stays in line with the other sections.
            r.printWrapped(dicas[size_t(i)].trimmed(), r.sectionLeft() + 0.5, r.sectionRight() - r.sectionLeft() - 0.5);
            r.newLine();
        }
    });
    return w.takeDocument();
}

// Keeps ASCII letters, digits, "-" and "_", and turns each run of other characters into one "_".
// If the helpers leave "Ana/Lu*?z", the result is "TR-Ana_Lu_z.pdf". The limit of 60 applies to
// the name part, so the whole file name has at most 3 + 60 + 4 = 67 characters.
QString nomeArquivoTratativa(bool Resumo, const QString& nome) {
    const QString simples = RemoveEspacos(RemoveAcentos(nome));
    QString seguro;
    for (const QChar ch : simples) {
        if (seguro.size() >= 60) break;
        const ushort c = ch.unicode();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            seguro += ch;
        else if (!seguro.endsWith(QLatin1Char('_')))
            seguro += QLatin1Char('_');
    }
    // A name that is empty, or made up only of replaced characters, would identify nothing, so a
    // general word takes its place.
    if (seguro.isEmpty() || seguro == QLatin1String("_")) seguro = QStringLiteral("Colaborador");
    return (Resumo ? QStringLiteral("RP-") : QStringLiteral("TR-")) + seguro + QStringLiteral(".pdf");
}

// Uses the session's connection, which must not be null.
DadosTratativa leDadosTratativa(const Sessao& sessao, int ColaboradorID, int HistoricoAPRID,
                                const QString& TCReferencia, int EmpresaID) {
    return leDadosTratativa(*sessao.conexao, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
}

// Reports failures derived from std::exception through erro and does not let them out. On success
// arquivo holds the path; on failure it is empty, though dados and documento may already be
// filled, depending on the step that failed.
PdfTratativa gravaPdfTratativa(const Sessao& sessao, bool Resumo, int ColaboradorID, int HistoricoAPRID,
                               const QString& TCReferencia, int EmpresaID, const QString& titulo) {
    PdfTratativa r;
    try {
        r.dados = leDadosTratativa(sessao, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
        r.documento = Resumo ? relatorioResumoPerfil(r.dados) : relatorioTratativa(r.dados);
        const QString base = PastaTemporaria();
        if (base.isEmpty()) throw data::DatabaseError(QStringLiteral("Não há pasta temporária disponível."));
        // Each call gets a folder with a unique name, so two reports for people of the same name
        // do not overwrite each other.
        QTemporaryDir pasta(base + QStringLiteral("relatorio-XXXXXX"));
        if (!pasta.isValid())
            throw data::DatabaseError(QStringLiteral("Não foi possível criar a pasta temporária: ") + pasta.errorString());
        // The PDF has to outlive this function, so the folder is not removed when pasta goes out
        // of scope. Whoever receives the path is left to delete it.
        pasta.setAutoRemove(false);
        const QString caminho = QDir(pasta.path()).filePath(nomeArquivoTratativa(Resumo, r.dados.nome));
        QString erro;
        if (!report::writePdf(r.documento, caminho, &erro, titulo)) {
            // Automatic removal is already off, so a failed write must clear the folder itself
            // before raising the error.
            QDir(pasta.path()).removeRecursively();
            throw data::DatabaseError(erro);
        }
        // Set only after the write has succeeded, so a path that is not empty means a finished
        // file.
        r.arquivo = caminho;
    } catch (const std::exception& e) {
        r.erro = ui::errorText(e);
        r.arquivo.clear();
    }
    return r;
}

} // namespace talvane::profiles
