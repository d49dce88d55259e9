#pragma once
// The behavioural analysis report of one analysis of one person: the full
// "Tratativa" (kind TR) with the marked profile grid and the handling texts
// of the person's reference type, and the one-page "Resumo do Perfil" (kind
// RP) with flexibility tips. The reference texts are joined from outside:
// an unknown reference type (or an empty TratativaComportamental) still
// prints the person and the factor sections.

#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"
#include "core/report/document.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

// DistanciaFator(A, R) at most 2 (A first).
bool calcTravado(int A, int R);

// One row of the profile grid: the item, its two cells and which are marked.
struct LinhaGradePerfil {
    QString item, primeiro, segundo;
    bool marcaPrimeiro = false, marcaSegundo = false;
};
// The nine rows of the grid, in print order.
std::vector<LinhaGradePerfil> gradePerfil(const Fatores& f);

// The general advice texts (TratativaComportamental, in practice one row).
struct TextosTratativa {
    QString InovacaoAltoR, InovacaoBaixoR, PassarTarefaGeneralista, PassarTarefaEspecialista, ReferenciaPlanejador,
        ReferenciaInovador, FollowUpLivre, FollowUpPreocupado;
};
// "Como passar tarefa para o colaborador?", "Inovação", "Acompanhamento".
QString textoPassarTarefa(const Fatores& f, const TextosTratativa& t);
QString textoInovacao(const Fatores& f, const TextosTratativa& t);
QString textoAcompanhamento(const Fatores& f, const TextosTratativa& t);

// The flexibility tips of the summary, A, C, E, R: the risk text of the
// factor's plus side at 17 or more, of its minus side at -17 or less, else
// empty. `riscos` maps FatorPIF.Fator ("+A", "-A"...) to its Risco.
std::array<QString, 4> dicasFlexibilidade(const Fatores& f, const QHash<QString, QString>& riscos);

struct DadosTratativa {
    QString empresa;        // "Empresa", or "Análise do Perfil Real" without a company
    QString razaoSocial;
    QString nome, email, telefone;
    QByteArray foto;
    bool temAnalise = false;
    bool fatoresValidos = false;
    QDateTime realizadoEm;
    Fatores fatores;
    // Texts of the reference type (EquipeVorstica); empty when it is unknown.
    QString ResumoGeralResumido, AspectoRiscoResumido, EstiloLideranca, Motivadores, FormasMotivar, Desmotivadores;
    TextosTratativa textos;
    QHash<QString, QString> riscos;
};

// Reads the person (with the company's name when EmpresaID is not 0), the
// analysis of that id and person (and company), the reference type's texts,
// the general advice and the risk texts. Database errors propagate.
DadosTratativa leDadosTratativa(data::SqlConnection& c, int ColaboradorID, int HistoricoAPRID,
                                const QString& TCReferencia, int EmpresaID);
DadosTratativa leDadosTratativa(const Sessao& sessao, int ColaboradorID, int HistoricoAPRID,
                                const QString& TCReferencia, int EmpresaID);

// "rvpPadrao": the full report. Without an analysis row the person block only.
report::Document relatorioTratativa(const DadosTratativa& d);
// "rvpPadraoResumo": the summary. An analysis that is missing or whose
// factors are not whole numbers raises data::DatabaseError.
report::Document relatorioResumoPerfil(const DadosTratativa& d);

// The file name of a report for e-mail: "RP-" (summary) or "TR-" (full),
// the name in plain letters without blanks, reduced to letters, digits, "-"
// and "_" (at most 60), and ".pdf". Never empty before the extension.
QString nomeArquivoTratativa(bool Resumo, const QString& nome);

// A report for e-mail, read, built and written silently into a PDF of its
// own: a fresh private folder under PastaTemporaria per report, so no other
// file is replaced and no name is guessed (the name of nomeArquivoTratativa).
// Nothing is shown: a failure of the reading, the report or the writing comes
// back as its text, with no file (a folder left half written is removed).
struct PdfTratativa {
    DadosTratativa dados;        // as far as they were read
    report::Document documento;  // as far as it was built
    QString arquivo;             // the PDF written, or empty
    QString erro;                // why there is none
};
PdfTratativa gravaPdfTratativa(const Sessao& sessao, bool Resumo, int ColaboradorID, int HistoricoAPRID,
                               const QString& TCReferencia, int EmpresaID, const QString& titulo);

} // namespace talvane::profiles
