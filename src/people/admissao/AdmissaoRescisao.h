#pragma once
// Rules of an employment record (ColaboradorAdmissaoRescisao) that need no
// database: the probation periods of the "30/30" and "45/45" options, the
// default vacation-count start, the texts the admission window shows and the
// termination types.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

namespace talvane::people {

// Sentinel of DtInicioFerias: the row had no vacation-count start when opened.
inline const QDate kSemInicioFerias(1000, 1, 1);

struct PeriodoExperiencia {
    QDate inicio;
    QDate termino;
};

// The two periods of the option n/n from the admission date A: A .. A+n-1 and
// A+n .. A+2n-1.
std::pair<PeriodoExperiencia, PeriodoExperiencia> periodosExperiencia(const QDate& admissao, int n);
// The question asked before adding them.
QString perguntaPeriodosExperiencia(int n, const std::pair<PeriodoExperiencia, PeriodoExperiencia>& p);

// The last anniversary of the admission on or before `agora` (the server's
// moment): the admission's day and month in agora's year, a year earlier when
// that is later than `agora`; never earlier than the admission itself (an
// admission still ahead, or earlier this year than today's day and month in a
// later year, counts from its own day). A 29 February admission falls on 28
// February in years without that day. Empty for an empty admission.
QDate inicioFeriasPadrao(const QDate& admissao, const QDateTime& agora);

// "A 1º Férias será:": the start + 365 days; " - " without a start when the
// window opened, "Não informado" when the field was emptied later.
QString textoPrimeiraFerias(const QDate& inicioFerias, bool vazioAoAbrir);
// The note under the vacation-count start, with `hoje`'s example.
QString notaInicioFerias(const QDate& hoje);

// The termination types of TfrmTipoDemissao, in the order of its options, and
// their stored codes.
const QStringList& tiposDemissao();
const QStringList& codigosDemissao();

// "###,##0.00" of the range labels, the advance and the level check.
QString formataValor(double v);
// A salary as typed or shown ("R$ 1.234,50", "1234,5") reduced to the digits
// the level note compares: blanks, "R$" and thousands points removed.
QString valorParaComparar(const QString& texto);

// Messages the window and its data module share.
namespace msg {
inline const QString kPorLei = QStringLiteral("Por lei, só é possível prorrogar o período de experiência 1 vez.");
inline const QString kRemovaPeriodo =
    QStringLiteral("Remova o período de experiência atual para inserir uma opção 30/30 ou 45/45.");
inline const QString kSemAdmissao = QStringLiteral("Necessário adicionar uma data de admissão.");
inline const QString kInicioPeriodo = QStringLiteral("Necessário informar data de inicio do período de experiência.");
inline const QString kTerminoPeriodo = QStringLiteral("Necessário informar data de término do período de experiência.");
inline const QString kPrimeiroPeriodo =
    QStringLiteral("Data de início da experiência deve ser igual a data de admissão do colaborador.");
inline const QString kReajustes = QStringLiteral(
    "Foi encontrado um ou mais reajustes no colaborador selecionado, por isso não será possível modificar o tipo "
    "e o salário do mesmo. Caso necessite modificar, vá até a aba Gestão Financeira -> Reajuste Salárial.");
inline const QString kDataRescisaoCusto =
    QStringLiteral("É necessário inserir uma Data de Rescisão para configurar o Custo da Rescisão.");
inline const QString kAdmissaoVazia = QStringLiteral("Campo Data de Admissao deve ser informado.");
inline const QString kAdmissaoInvalida = QStringLiteral("Campo Data de Admissao deve ter uma data válida.");
inline const QString kRescisaoAntes =
    QStringLiteral("Campo Data de Rescisão não pode ser menor ou igual a Data de Admissão.");
inline const QString kTipoVazio = QStringLiteral("Campo Tipo deve ser preenchido.");
inline const QString kInicioFeriasVazio = QStringLiteral("Campo data início das férias deve ser preenchido.");
inline const QString kTipoDemissao = QStringLiteral("Necessário informar o tipo da demissão.");
inline const QString kEquipes = QStringLiteral(
    "Ao demitir um colaborador ele será removido de todas as equipes.\n\nDeseja mesmo assim demiti-lo?");
inline const QString kDemitido = QStringLiteral("Colaborador Demitido com sucesso");
inline const QString kPlanoObrigatorio = QStringLiteral("Necessário informar um Plano de Carreira.");
inline const QString kAlteraFerias = QStringLiteral(
    "Você alterou a data de inicio das férias, tal alteração ira impactar nas férias previstas do colaborador."
    "\n\nDeseja mesmo continuar?");
inline const QString kFeriasGozadas = QStringLiteral(
    "Não é possível alterar a data de início das férias: o colaborador já possui férias gozadas, e o histórico "
    "dessas férias seria perdido.");
inline const QString kAdmissaoAberta = QStringLiteral(
    "Este colaborador já possui uma admissão sem data de rescisão. Encerre a admissão atual antes de cadastrar "
    "uma nova.");
inline const QString kNotaPlano = QStringLiteral("Salário modificado com base no salário mínimo do plano de carreira");
} // namespace msg

} // namespace talvane::people
