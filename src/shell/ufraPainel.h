#pragma once
// The dashboard of the main window: nine groups of counters of the signed-in
// company, refreshed after sign-in, on the main window's timer and piecewise
// after some commands. Clicking a picture or a counter opens the matching
// window through the main window's command when the user may use it.
//
// The counts come from the plain functions of painel.h, on the session's
// central connection, for its company, with the database server's clock as
// "now"; the vacation counts from the run's vacation module (the one the
// session keeps) once the main window has created it.

#include <QLabel>
#include <QWidget>
#include <functional>

class QGroupBox;

namespace talvane {

namespace data { class SqlConnection; }
struct Sessao;
class TfrmPrincipal;

// A label that reports clicks and, when asked, takes a hover style.
class PainelRotulo : public QLabel {
    Q_OBJECT
public:
    enum class Realce { Nenhum, Sublinhado, Italico };
    explicit PainelRotulo(QWidget* parent, const QString& nome, Realce realce = Realce::Nenhum);
    // What a click on the picture or counter runs, through the command path
    // (core/ui/comando.h): under the error guard, after the focused editor.
    void aoClicar(std::function<void()> trabalho) { trabalho_ = std::move(trabalho); }
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
private:
    Realce realce_;
    std::function<void()> trabalho_;
};

class TfraPainel : public QWidget {
    Q_OBJECT
public:
    TfraPainel(Sessao& sessao, TfrmPrincipal* principal, QWidget* parent = nullptr);

    // Every routine below, in the fixed order.
    void AtualizarPainel();
    void AtualizarInformacoesColaboradores();
    void AtualizarPainelAvaliacoes();
    void AtualizarPainelFerias();
    void AtualizarPainelAniversarios();
    void AtualizarPainelEstoque();
    void AtualizarPainelOcorrencias();
    void AtualizarPainelEventos();
    void AtualizarPainelExames();
    void AtualizarPainelEquipes();

    // Counts kept between refreshes.
    int TotalEstoqueVencido = 0;
    int Evento = 0;
    int Evento7 = 0;
    int Evento30 = 0;

    // ---- Windows the dashboard opens directly ----------------------------
    // Filled by the main window as those windows exist; an unset hook makes
    // the click do nothing (after the access check).
    // The employee window with its selection "Selecionar por" on "Demitidos".
    std::function<void()> abreColaboradoresDemitidos;
    // The stock-control window, shown modally; `exibir` 0 keeps its default
    // view, 1 sets "Exibir" to "Abaixo Estoque Mínimo".
    std::function<void(int exibir)> abreControleEstoque;
    // The vacation report window created with report index 0 ("Férias
    // Vencidas"), 1 ("Férias a vencer em 30 dias") or 2 ("Outras férias a
    // vencer"); it produces the report while it is created.
    std::function<void(int indiceRelatorio)> abreRelatorioFerias;
    // The birthday report window, shown modally.
    std::function<void()> abreRelatorioAniversariantes;
    // The window of the occurrences the signed-in user is responsible for,
    // with its 30-day filter, shown modally.
    std::function<void()> abreOcorrenciasResponsavel;

    // Command names the dashboard checks before it opens a window.
    static const char* const cmdColaborador;
    static const char* const cmdAvaliacaoDesempenho;
    static const char* const cmdControleEstoque;
    static const char* const cmdGestaoFerias;
    static const char* const cmdRelatorioFerias;
    static const char* const cmdRelAniver;
    static const char* const cmdGestaoMedicinaOcupacional;
    static const char* const cmdGestaoOcorrencias;
    static const char* const cmdCalendario;
    static const char* const cmdEquipe;

private:
    QLabel* rotulo(const char* nome) const;
    void setTexto(const char* nome, const QString& texto);
    QGroupBox* grupo(int linha, int coluna, const char* nome, const QString& titulo, const char* imagem,
                     const QPixmap& figura, const QList<QPair<const char*, QString>>& contadores);
    bool disponivel(const char* comando);
    void executa(const char* comando);
    void clicaEstoque(int exibir);

    Sessao& sessao_;
    TfrmPrincipal* principal_;
    QLabel* imgFeriasVencidas_ = nullptr;
};

} // namespace talvane
