#include "profiles/compatibilidade/RelatorioCompatibilidade.h"

#include "profiles/compatibilidade/EquipeVorstica.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "profiles/consultasPerfil.h"
#include "profiles/pecasRelatorio.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <cstdlib>

namespace talvane::profiles {

using data::SqlQuery;
using namespace talvane::report;

QString LeituraOrientacao(int A, int C) {
    if (A > C) return QStringLiteral("Resultados");
    if (A < C) return QStringLiteral("Pessoas");
    return QString();
}

QString LeituraEstilo(int A, int R) {
    if (R < A) return QStringLiteral("Generalista");
    if (R > A) return QStringLiteral("Especialista");
    return QStringLiteral("Travado");
}

QString LeituraFollowup(int E, int R) {
    if (R < E) return QStringLiteral("Livre");
    if (R > E) return QStringLiteral("Preocupado");
    return QString();
}

QString SituacaoPerfil(const QString& leitura, const QString& ideal) {
    return leitura == ideal ? QStringLiteral("OK") : QStringLiteral("Não Compatível");
}

QString TextoTravamento(int A, int R) {
    if (A == R) return QStringLiteral("Perfil Travado");
    return DistanciaFator(A, R) > 3 ? QStringLiteral("Perfil Não Travado") : QStringLiteral("Perfil Próximo de Travar");
}

QString PalavraPerfil(FatorPerfil f, int P) {
    static const char* const kPalavras[4][2] = {{"Pró-Ativo", "Cooperativo"},
                                                {"Persuasivo", "Analítico"},
                                                {"Paciente", "Ágil"},
                                                {"Planejamento", "Inovador"}};
    const auto& p = kPalavras[int(f)];
    if (P > 0) return QString::fromUtf8(p[0]);
    if (P < 0) return QString::fromUtf8(p[1]);
    // At 0 both words: A names its negative side first, the others their positive side.
    if (f == FatorPerfil::A) return QString::fromUtf8(p[1]) + QStringLiteral(" & ") + QString::fromUtf8(p[0]);
    return QString::fromUtf8(p[0]) + QStringLiteral(" & ") + QString::fromUtf8(p[1]);
}

LeituraFator leFator(FatorPerfil f, int P, int I, double IF) {
    LeituraFator l;
    l.perfil = PalavraPerfil(f, P);
    if ((P >= 0) == (I >= 0)) {
        l.situacao = QStringLiteral("OK");
        const int D = std::abs(P) - std::abs(I);
        const int t = (f == FatorPerfil::A || f == FatorPerfil::C) ? 3 : 2;
        if (D > t) l.intensidade = QStringLiteral("Muito Intenso");
        else if (-D > t) l.intensidade = QStringLiteral("Pouca Intensidade");
        else l.intensidade = QStringLiteral("Normal");
        if (l.intensidade != QLatin1String("Normal"))
            l.indice = (D >= 0 ? QStringLiteral(" - II: (+") : QStringLiteral(" - II: (")) + QString::number(D) +
                       QStringLiteral("X)");
    } else {
        l.situacao = QStringLiteral("Não Compatível");
        l.intensidade = QStringLiteral("Nulo");
        l.indice = RetornaTextoFlexibilidade(P, IF);
    }
    return l;
}

bool FatorFundamental(const QString& tipoNeg, const QString& tipoPos) {
    return tipoNeg == QLatin1String("Fundamental") || tipoPos == QLatin1String("Fundamental");
}

// ---- Reading ---------------------------------------------------------------------

namespace {

QVariant umValor(data::SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.value(q.columns().front().name);
}

int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

} // namespace

DadosCompatibilidade leDadosCompatibilidade(data::SqlConnection& c, int ColaboradorID, int EmpresaID,
                                            int AreaAtividadeID) {
    DadosCompatibilidade d;
    d.razaoSocial = umValor(c, QStringLiteral("SELECT RazaoSocial FROM Empresa WHERE EmpresaID = :E"),
                            {{QStringLiteral("E"), EmpresaID}}).toString();
    {
        SqlQuery q(&c, QStringLiteral("SELECT p.Nome, p.Foto, t.Titulo FROM Colaborador p "
                                      "LEFT JOIN Titulo t ON t.TituloID = p.TituloID "
                                      "WHERE p.ColaboradorID = :P AND p.EmpresaID = :E"));
        q.bind(QStringLiteral("P"), ColaboradorID).bind(QStringLiteral("E"), EmpresaID);
        q.open();
        if (q.eof()) throw data::DatabaseError(QStringLiteral("Colaborador não encontrado nesta empresa."));
        d.nome = q.value(QStringLiteral("Nome")).toString();
        d.foto = q.value(QStringLiteral("Foto")).toByteArray();
        d.cargo = q.value(QStringLiteral("Titulo")).toString();
    }
    d.area = umValor(c, QStringLiteral("SELECT Area FROM AreaAtividade WHERE AreaAtividadeID = :A"),
                     {{QStringLiteral("A"), AreaAtividadeID}}).toString();

    std::array<double, 4> flex{};
    {
        SqlQuery q(&c, QStringLiteral("SELECT A, C, E, R, IF_A, IF_C, IF_E, IF_R, ECP, ENS, ED, EDMAX, EDMIN, RealizadoEm "
                                      "FROM HistoricoAPR WHERE ColaboradorID = :P AND EmpresaID = :E ORDER BY "
                                      "CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC"));
        q.bind(QStringLiteral("P"), ColaboradorID).bind(QStringLiteral("E"), EmpresaID);
        q.open();
        if (q.eof())
            throw data::DatabaseError(QStringLiteral("O Colaborador ") + d.nome +
                                      QStringLiteral(" não possui nenhum Historico de Mapeamento nesta empresa."));
        int* fatores[] = {&d.pessoa.A, &d.pessoa.C, &d.pessoa.E, &d.pessoa.R};
        const char* const nomes[] = {"A", "C", "E", "R"};
        for (int i = 0; i < 4; ++i)
            if (!fatorDeTexto(q.value(QString::fromLatin1(nomes[i])), fatores[i]))
                throw data::DatabaseError(QStringLiteral("O fator %1 da análise de %2 não é um número inteiro.")
                                              .arg(QString::fromLatin1(nomes[i]), d.nome));
        const char* const ifs[] = {"IF_A", "IF_C", "IF_E", "IF_R"};
        for (int i = 0; i < 4; ++i) flex[size_t(i)] = q.value(QString::fromLatin1(ifs[i])).toDouble();
        d.realizadoEm = q.value(QStringLiteral("RealizadoEm")).toDateTime();
        const int ecp = inteiro(q.value(QStringLiteral("ECP"))), ens = inteiro(q.value(QStringLiteral("ENS")));
        d.energia = TextoEnergia(ecp, ens);
        d.moral = TextoMoral(ecp, ens, VarianteLeitura::RelatorioCompatibilidade);
        d.aproveitamento = TextoAproveitamento(inteiro(q.value(QStringLiteral("EDMAX"))), inteiro(q.value(QStringLiteral("EDMIN"))));
        d.decisao = TextoDecisao(inteiro(q.value(QStringLiteral("ED"))), VarianteLeitura::RelatorioCompatibilidade);
    }
    const Fatores& p = d.pessoa;

    // The first profile row of the company and the function: the lowest key.
    int perfilID = 0;
    QString orientacao, estilo, followup;
    {
        SqlQuery q(&c, QStringLiteral("SELECT AreaAtividadePerfilIdealID, Orientacao, Estilo, FollowUp, ATipoPos, ATipoNeg, "
                                      "CTipoPos, CTipoNeg, ETipoPos, ETipoNeg, RTipoPos, RTipoNeg "
                                      "FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :E AND AreaAtividadeID = :A "
                                      "ORDER BY AreaAtividadePerfilIdealID"));
        q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("A"), AreaAtividadeID);
        q.open();
        if (!q.eof()) {
            perfilID = q.value(QStringLiteral("AreaAtividadePerfilIdealID")).toInt();
            orientacao = q.value(QStringLiteral("Orientacao")).toString();
            estilo = q.value(QStringLiteral("Estilo")).toString();
            followup = q.value(QStringLiteral("FollowUp")).toString();
            const char* const letras[] = {"A", "C", "E", "R"};
            for (int i = 0; i < 4; ++i) {
                const QString l = QString::fromLatin1(letras[i]);
                d.fundamental[size_t(i)] = FatorFundamental(q.value(l + QStringLiteral("TipoNeg")).toString(),
                                                            q.value(l + QStringLiteral("TipoPos")).toString());
            }
        }
    }
    d.orientacao = SituacaoPerfil(LeituraOrientacao(p.A, p.C), orientacao);
    d.estilo = SituacaoPerfil(LeituraEstilo(p.A, p.R), estilo);
    d.followup = SituacaoPerfil(LeituraFollowup(p.E, p.R), followup);
    d.travamento = TextoTravamento(p.A, p.R);

    // Every option of the function scored once, each against itself; the
    // report prints those of the first profile row.
    const std::vector<OpcaoPerfilIdeal> opcoes = leOpcoesPerfilIdeal(c, AreaAtividadeID, EmpresaID);
    const QList<double> indices = indicesCompatibilidade(p, opcoes);
    for (size_t i = 0; i < opcoes.size(); ++i) {
        const OpcaoPerfilIdeal& o = opcoes[i];
        if (o.AreaAtividadePerfilIdealID != perfilID) continue;
        OpcaoCompatibilidade oc;
        oc.Opcao = o.Opcao;
        oc.PerfilIdealCargoID = o.PerfilIdealCargoID;
        oc.ideal = o.perfil.valores;
        oc.indice = i < size_t(indices.size()) ? indices[qsizetype(i)] : -1;
        oc.textoCompatibilidade = textoIndice(oc.indice) + QStringLiteral(" %");
        const int pv[] = {p.A, p.C, p.E, p.R};
        const int iv[] = {oc.ideal.A, oc.ideal.C, oc.ideal.E, oc.ideal.R};
        for (int f = 0; f < 4; ++f) oc.fatores[size_t(f)] = leFator(FatorPerfil(f), pv[f], iv[f], flex[size_t(f)]);
        d.opcoes.push_back(oc);
    }
    return d;
}

// ---- Layout ----------------------------------------------------------------------

namespace {

const QColor kCinza(233, 233, 233);

// A label and a value that wraps between the label's end and `ate`; the
// print position ends on the value's last line.
void rotuloValorQuebrado(ReportWriter& r, const QString& rotulo, const QString& valor, double x, double larguraRotulo,
                         double ate) {
    r.setBold(true);
    r.printLeft(rotulo, x);
    r.setBold(false);
    r.printWrapped(valor, x + larguraRotulo, ate - x - larguraRotulo);
}

} // namespace

report::Document relatorioCompatibilidade(const DadosCompatibilidade& d) {
    PageSetup setup;
    setup.marginLeft = 1.5;
    setup.marginRight = 1.5;
    setup.marginTop = 1.2;
    setup.marginBottom = RodapeProjetoMargem + 0.3;
    ReportWriter w(setup);
    w.setTitle(QStringLiteral("Compatibilidade Perfil vs Função"));
    w.onPageFooter = [](ReportWriter& r) {
        ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare | Vorstum Assessment"));
    };
    const QImage foto = ReportWriter::decodeImage(d.foto);
    w.generate([&](ReportWriter& r) {
        const double esq = r.sectionLeft();
        const double dir = r.sectionRight();
        r.setFont(QStringLiteral("Arial"), 16, true);
        r.setYPos(r.sectionTop() + 0.7);
        r.printCenter(QStringLiteral("Compatibilidade Perfil vs Função"), (esq + dir) / 2);
        r.newLine();
        r.setFont(QStringLiteral("Arial"), 10);
        const double topoPessoa = r.yPos();
        if (!foto.isNull()) r.picture(QRectF(dir - 2.6, topoPessoa - 0.3, 2.6, 3.2), foto, true);
        r.newLine();
        // Long names wrap clear of the photo.
        const double antesFoto = dir - 2.8;
        rotuloValorQuebrado(r, QStringLiteral("Empresa:"), d.razaoSocial, esq, 2.6, antesFoto);
        r.newLine();
        rotuloValorQuebrado(r, QStringLiteral("Nome:"), d.nome, esq, 2.6, antesFoto);
        r.newLine();
        rotuloValorQuebrado(r, QStringLiteral("Cargo Atual:"), d.cargo.isEmpty() ? QStringLiteral("Nenhum") : d.cargo, esq,
                            2.6, antesFoto);
        r.newLine(3);
        r.setYPos(std::max(r.yPos(), topoPessoa + 3.2 + r.lineHeight()));

        // "Perfil Atual" and "Situação do Perfil" side by side.
        const double topoCaixa = r.yPos() - r.lineHeight();
        const double meio = esq + 10.5;
        r.setBold(true);
        r.printLeft(QStringLiteral("Perfil Atual"), esq + 0.2);
        r.printLeft(QStringLiteral("Situação do Perfil"), meio + 0.2);
        r.setBold(false);
        r.newLine();
        rotuloValor(r, QStringLiteral("Data do Perfil:"), d.realizadoEm.date().toString(QStringLiteral("dd/MM/yyyy")), esq + 0.2, 3.4);
        rotuloValor(r, QStringLiteral("Orientação:"), d.orientacao, meio + 0.2, 2.4);
        r.newLine();
        rotuloValor(r, QStringLiteral("Energia: "), d.energia, esq + 0.2, 3.4);
        rotuloValor(r, QStringLiteral("Estilo:"), d.estilo, meio + 0.2, 2.4);
        r.newLine();
        rotuloValor(r, QStringLiteral("Moral: "), d.moral, esq + 0.2, 3.4);
        rotuloValor(r, QStringLiteral("Follow Up:"), d.followup, meio + 0.2, 2.4);
        r.newLine();
        rotuloValor(r, QStringLiteral("Aproveitamento: "), d.aproveitamento, esq + 0.2, 3.4);
        r.printLeft(d.travamento, meio + 0.2);
        r.newLine();
        rotuloValor(r, QStringLiteral("Estilo Descisão: "), d.decisao, esq + 0.2, 3.4);
        const double baseCaixa = r.yPos() + 0.3;
        r.rectangle(QRectF(esq, topoCaixa, meio - esq - 0.2, baseCaixa - topoCaixa));
        r.rectangle(QRectF(meio, topoCaixa, dir - meio, baseCaixa - topoCaixa));
        r.newLine(2);

        rotuloValorQuebrado(r, QStringLiteral("Área da Análise de Compatibilidade:"), d.area, esq, 6.6, dir);
        r.newLine(2);

        static const char* const kLinhas[] = {"Ação: ", "Comunicação:", "Estabilidade:", "Referênciais:"};
        for (const OpcaoCompatibilidade& o : d.opcoes) {
            r.keepSpace(r.lineHeight() * 8);
            rotuloValor(r, QStringLiteral("Referente a opção:"), QString::number(o.Opcao), esq, 3.6);
            rotuloValor(r, QStringLiteral("Nível de Compatibilidade:"), o.textoCompatibilidade, esq + 6.5, 4.6);
            r.newLine(2);
            // Columns: item, situation, intensity, the person's profile, the mark.
            // The profile column takes what the others leave: the profile
            // word and the index text ("Cooperativo - Maior Flexibilidade(35,25%)").
            const double larguras[] = {2.6, 2.6, 2.9, dir - esq - 10.4, 2.3};
            auto colunas = [&](const QColor& fundo) {
                r.clearTabs();
                for (int i = 0; i < 5; ++i)
                    r.setTab(i == 0 ? esq : -1, i == 4 ? Align::Center : Align::Left, larguras[i], 0.1, BorderAll, fundo);
            };
            r.setFont(QStringLiteral("Arial"), 9);
            colunas(kCinza);
            r.setBold(true);
            for (const char* t : {"", "Situação", "Intensidade", "Perfil do Candidato", "Fundamental"}) r.tab(QString::fromUtf8(t));
            r.newLine();
            colunas(QColor());
            for (int f = 0; f < 4; ++f) {
                const LeituraFator& l = o.fatores[size_t(f)];
                r.setBold(true);
                r.tab(QString::fromUtf8(kLinhas[f]));
                r.setBold(false);
                r.tab(l.situacao);
                r.tab(l.intensidade);
                {
                    // A face wider than the column's is drawn smaller, down to 7 pt.
                    const QString perfil = l.perfil + l.indice;
                    FontSpec fonte = r.font();
                    while (fonte.pointSize > 7 && r.textWidth(perfil, fonte) > larguras[3] - 0.2) fonte.pointSize -= 0.5;
                    const double x = esq + larguras[0] + larguras[1] + larguras[2] + 0.1;
                    r.tab(QString());
                    r.printAt(perfil, x, r.yPos(), Align::Left, fonte, x, x + larguras[3] - 0.2);
                }
                r.setBold(true);
                r.tab(d.fundamental[size_t(f)] ? QStringLiteral("X") : QString());
                r.setBold(false);
                r.newLine();
            }
            r.clearTabs();
            r.setFont(QStringLiteral("Arial"), 10);
            r.newLine();
        }

        r.keepSpace(r.lineHeight() * 2 + 4.5);
        r.setBold(true);
        r.printLeft(QStringLiteral("Legenda: "), esq);
        r.setBold(false);
        r.printLeft(QStringLiteral("II = Índice de Intensidade"), esq + 1.8);
        r.printLeft(QStringLiteral("IF = Índice de Flexibilidade"), esq + 7.0);
        r.newLine(2);
        const double topoObs = r.yPos() - r.lineHeight();
        r.setBold(true);
        r.printLeft(QStringLiteral("Observações Gerais"), esq + 0.2);
        r.setBold(false);
        r.rectangle(QRectF(esq, topoObs, dir - esq, 4.0));
        r.setYPos(topoObs + 4.0);
    });
    return w.takeDocument();
}

DadosCompatibilidade leDadosCompatibilidade(const Sessao& sessao, int ColaboradorID, int EmpresaID, int AreaAtividadeID) {
    return leDadosCompatibilidade(*sessao.conexao, ColaboradorID, EmpresaID, AreaAtividadeID);
}

data::ClientDataSet* criaFuncoesComPerfilRevisado(const Sessao& sessao, QObject* dono) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsAreas"));
    ds->setConnection(sessao.conexao);
    ds->setReadOnly(true);
    ds->setCommandText(consultas::funcoesComPerfilRevisado());
    return ds;
}

int opcoesDoPerfilIdeal(const Sessao& sessao, int EmpresaID, int AreaAtividadeID) {
    return sessao.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM PerfilIdealCargo pc JOIN AreaAtividadePerfilIdeal ai "
                                "ON ai.AreaAtividadePerfilIdealID = pc.AreaAtividadePerfilIdealID "
                                "WHERE ai.EmpresaID = :EmpresaID AND ai.AreaAtividadeID = :AreaAtividadeID"),
                 {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("AreaAtividadeID"), AreaAtividadeID}})
        .toInt();
}

AnalisesDaPessoa analisesDaPessoa(const Sessao& sessao, int EmpresaID, int ColaboradorID) {
    data::SqlQuery q(sessao.conexao, consultas::nomeEAnalises());
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("P"), ColaboradorID);
    q.open();
    AnalisesDaPessoa r;
    if (q.eof()) return r;
    r.existe = true;
    r.nome = q.value(QStringLiteral("Nome")).toString();
    r.analises = q.value(QStringLiteral("Qtd")).toInt();
    return r;
}

} // namespace talvane::profiles
