#include "evaluation/relatorios/ufrmDesempenhoColaborador.h"
#include "evaluation/pecas.h"
#include "evaluation/relatorios/impressaoAvaliacao.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/report/reportwriter.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "session/logotipo.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace talvane {

using evaluation::s;

namespace evaluation {

using report::Align;
using report::FontSpec;
using report::ReportWriter;
using report::TabBorder;

namespace {

// The form's frame: from 1.5 to 19.5 cm.
constexpr double kEsquerda = 1.5;
constexpr double kDireita = 19.5;
constexpr double kLargura = kDireita - kEsquerda;
// Texts inside a box start a little right of its left border.
constexpr double kDentro = kEsquerda + 0.05;
// The rating grid: one wide column and four equal ones.
constexpr double kNota = 1.7;
constexpr double kItens = kLargura - 4 * kNota;

// A light family has no bold face: a bold text takes the regular family's,
// or it would print as thin as the light one.
FontSpec fonte(double pontos, bool negrito = false, bool leve = false) {
    return FontSpec(fonteFormulario(leve && !negrito), pontos, negrito);
}

double limite(const ReportWriter& r) { return r.pageHeight() - RodapeRelatorioMargem; }   // above the footer's rule
using impressao::garante;

// A box around the lines from `topo` to the bottom of the current line.
void moldura(ReportWriter& r, double topo) {
    r.rectangle(QRectF(kEsquerda, topo, kLargura, r.lineBottom() - topo), 0.02);
}

} // namespace

const std::vector<std::pair<QString, QString>>& itensDesempenhoColaborador() {
    static const std::vector<std::pair<QString, QString>> itens{
        {s("Capacidade para aprender:"),
         s(" Habilidade em reter / assimilar informações recebidas e usa-las adequadamente.")},
        {s("Produtividade:"), s(" Ritmo de trabalho, aliado ao rendimento e qualidade, com que o funcionário desenvolve as tarefas.")},
        {s("Iniciativa:"),
         s(" Habilidade de agir / executar as tarefas e solucionar problemas sem necessidade de supervisão constante.")},
        {s("Colaboração:"), s(" Disposição que o funcionário possui em ajudar a equipe e a empresa, de uma forma geral, através de "
                              "atitudes espontâneas.")},
        {s("Relacionamento:"), s(" Habilidade no trato com as pessoas, independente do nível hierárquico, influênciando "
                                 "positivamente e obtendo aceitação pessoal.")},
        {s("Pontualidade / Assiduidade:"), s(" Comprimento dos horários de trabalho.")},
        {s("Segurança:"), s(" Habilidade em manter os cuidados necessários no desenvolvimento das tarefas com o objetivo de "
                            "evitar acidentes e/ou incêndios.")}};
    return itens;
}

QString fonteFormulario(bool leve) {
    static const bool segoe = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"));
    if (segoe) return leve ? QStringLiteral("Segoe UI Light") : QStringLiteral("Segoe UI");
    return leve ? QStringLiteral("Lato Light") : QStringLiteral("Lato");
}

report::Document relatorioDesempenhoColaborador(const QImage& logo) {
    ReportWriter w;
    w.setTitle(QString::fromUtf8("Término e Avaliação de Experiência por Reaproveitamento Interno"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        r.setFont(fonte(14, true, true));
        r.setYPos(r.sectionTop() + 2.26 + 0.9);
        r.printCenter(s("Término e Avaliação de Experiência por"), r.pageWidth() / 2);
        r.newLine();
        r.printCenter(QStringLiteral("Reaproveitamento  Interno"), r.pageWidth() / 2);
        r.newLine(4);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([](ReportWriter& r) {
        // 1. Addressee and employee: two underlined cells per row.
        r.setFont(fonte(12));
        r.clearTabs();
        r.setTab(kEsquerda, Align::Left, kLargura * 0.6, 0.05, report::BorderBottom);
        r.setTab(kEsquerda + kLargura * 0.6 + 0.3, Align::Left, kLargura * 0.4 - 0.3, 0.05, report::BorderBottom);
        for (const auto& [a, b] : {std::pair{QStringLiteral(" Para:"), QStringLiteral(" Setor:")},
                                   std::pair{s(" Funcionário:"), QStringLiteral(" Registro:")}}) {
            r.restartTabs();
            r.tab(a);
            r.tab(b);
            r.newLine();
        }
        r.clearTabs();
        r.newLine();

        // 2. End of the probation contract. A typeface wider than the one the
        // lines were written for gets a smaller size, so no line leaves the box.
        const QStringList termino{s(" O funcionário acima mencionado está em treinamento desde     /    /      na função de"),
                                  s(" ..............................................................................................devendo completar o período de experiência de"),
                                  s("  ______ dias em     /    /      . Solicitamos que esta comunicação seja devolvida em     /    /      para serem"),
                                  s(" tomadas as devidas providências.")};
        FontSpec regular = fonte(12);
        double maior = 0;
        for (const QString& l : termino) maior = std::max(maior, r.textWidth(l, regular));
        if (maior > kLargura - 0.2) regular.pointSize = std::floor(regular.pointSize * (kLargura - 0.2) / maior * 2) / 2;
        r.setFont(fonte(12, true, true));
        garante(r, 6 * r.lineHeight());
        double topo = r.lineTop();
        r.printLeft(s(" 1. Término do Contrato de Experiência por Reaproveitamento Interno:"), kDentro);
        r.setFont(regular);
        for (const QString& l : termino) {
            r.newLine();
            r.printLeft(l, kDentro);
        }
        moldura(r, topo);
        r.setFont(fonte(12));
        r.newLine(2);

        // 3. Activities trained.
        r.setFont(fonte(12, true, true));
        garante(r, 5 * r.lineHeight());
        topo = r.lineTop();
        r.printLeft(s(" 2. Descreva as atividades nas as quais o funcionário tem sido treinado:"), kDentro);
        r.setFont(fonte(12));
        r.newLine(3);
        moldura(r, topo);
        r.newLine(2);

        // 4. Rating grid: a head row, then two rows per item, each with four empty rating cells.
        r.setFont(fonte(12, true, true));
        garante(r, 3 * r.lineHeight());
        r.printLeft(s(" 3. Avaliação:"), kEsquerda);
        const double xTexto = kEsquerda + r.textWidth(s(" 3. Avaliação:")) + 0.2;
        r.setFont(fonte(12));
        r.printLeft(s("Avalie o funcionário em relação aos itens abaixo:"), xTexto);
        r.newLine();
        // Rows are placed from their top edge: the cells first, then the text
        // on a baseline inside them.
        double y = r.lineTop();
        auto linhaGrade = [&r, &y](double altura) {
            r.rectangle(QRectF(kEsquerda, y, kItens, altura), 0.02);
            for (int i = 0; i < 4; ++i) r.rectangle(QRectF(kEsquerda + kItens + i * kNota, y, kNota, altura), 0.02);
        };
        {
            const FontSpec itens = fonte(14, true, true);
            const report::FontMetrics m = r.metrics(itens);
            const double altura = m.ascent + m.descent + 0.1;
            linhaGrade(altura);
            r.printAt(QStringLiteral("Itens"), kEsquerda + 0.1, y + 0.05 + m.ascent, Align::Left, itens);
            const FontSpec nivel = fonte(6, true);
            const QStringList niveis{QStringLiteral("Ruim"), QStringLiteral("Regular"), QStringLiteral("Bom"), s("Ótimo")};
            for (int i = 0; i < 4; ++i)
                r.printAt(niveis[i], kEsquerda + kItens + i * kNota + kNota / 2, y + altura / 2 + r.metrics(nivel).ascent / 2,
                          Align::Center, nivel);
            y += altura;
        }
        const FontSpec fItem = fonte(12, true);
        const FontSpec fDesc = fonte(7);
        const report::FontMetrics mItem = r.metrics(fItem);
        const report::FontMetrics mDesc = r.metrics(fDesc);
        const double alturaItem = mItem.ascent + mItem.descent + 0.1;
        const double passoDesc = mDesc.ascent + mDesc.descent + 0.02;
        for (const auto& [item, descricao] : itensDesempenhoColaborador()) {
            const QStringList linhas = r.wrapText(descricao, kItens - 0.2, fDesc);
            const double alturaDesc = passoDesc * linhas.size() + 0.1;
            if (y + alturaItem + alturaDesc > limite(r)) {
                r.newPage();
                y = r.lineTop();
            }
            linhaGrade(alturaItem);
            r.printAt(QLatin1Char(' ') + item, kEsquerda + 0.1, y + 0.05 + mItem.ascent, Align::Left, fItem);
            y += alturaItem;
            linhaGrade(alturaDesc);
            double base = y + 0.05 + mDesc.ascent;
            for (const QString& l : linhas) {
                r.printAt(l, kEsquerda + 0.1, base, Align::Left, fDesc);
                base += passoDesc;
            }
            y += alturaDesc;
        }
        r.setFont(fonte(12));
        r.setYPos(y + r.metrics(fonte(12)).ascent);
        r.newLine(2);

        // 5. Confirmation.
        r.setFont(fonte(12, true, true));
        garante(r, 6 * r.lineHeight());
        r.printLeft(s(" 4. Efetivação:"), kEsquerda);
        r.newLine();
        r.setFont(fonte(11));
        r.printLeft(s(" O funcionário deverá ser efetivado na nova função?"), kEsquerda);
        r.printLeft(QStringLiteral("(    )Sim"), kEsquerda + 12.0);
        r.printLeft(s("(    )Não"), kEsquerda + 14.5);
        r.newLine();
        r.printLeft(s(" Observações:"), kEsquerda);
        r.newLine(3);

        // 6. The employee's acknowledgement.
        r.setFont(fonte(12, true, true));
        garante(r, 7 * r.lineHeight());
        r.printLeft(s(" 5. Ciência do Funcionário:"), kEsquerda);
        r.newLine();
        r.setFont(fonte(11));
        r.printLeft(s(" Tomei conhecimento desta avaliação e discuti o seu conteúdo."), kEsquerda);
        r.newLine();
        r.printLeft(s(" Minha assinatura significa que fui informado do"), kEsquerda);
        r.printCenter(QStringLiteral(" _______________________________________ "), kEsquerda + 14.0);
        r.newLine();
        r.printLeft(s(" meu desempenho."), kEsquerda);
        r.printCenter(s("Funcionário"), kEsquerda + 14.0);
        r.newLine(3);

        // 7. Three signature columns.
        const double coluna = kLargura / 3;
        r.setFont(fonte(11, true));
        garante(r, 4 * r.lineHeight());
        r.clearTabs();
        for (int i = 0; i < 3; ++i) r.setTab(kEsquerda + i * coluna, Align::Center, coluna, 0.1, report::BorderAll);
        r.restartTabs();
        for (int i = 0; i < 3; ++i) r.tab(QString());
        r.newLine();
        r.clearTabs();
        for (int i = 0; i < 3; ++i) r.setTab(kEsquerda + i * coluna, Align::Center, coluna, 0.1);
        r.restartTabs();
        for (int i = 0; i < 3; ++i) r.tab(QStringLiteral(" ___/___/_____ "));
        r.newLine();
        r.setFont(fonte(11));
        r.restartTabs();
        for (const QString& c : {QStringLiteral("Chefia Imediata"), s("Chefia/Gerência"), s("Administração de Pessoal")}) r.tab(c);
        r.newLine();
        r.clearTabs();
    });
    return w.takeDocument();
}

} // namespace evaluation

TfrmDesempenhoColaborador::Resultado TfrmDesempenhoColaborador::gera(Sessao& sessao, QWidget* AOwner) {
    Resultado r;
    ui::executa([&] {
        QImage logo;
        {
            ui::WaitCursor espera;
            // Without a logo the form is not printed (the notice was shown).
            CarregaLogotipoEmpresa(logo, sessao);
            r.documento = evaluation::relatorioDesempenhoColaborador(logo);
        }
        fechaConexao(sessao);
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QString::fromUtf8("Avaliação de Desempenho do Colaborador"));
    });
    return r;
}

} // namespace talvane
