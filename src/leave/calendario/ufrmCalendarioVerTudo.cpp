/*
 * Lists the events of one date in a tab per kind, each with a read-only grid and its record count
 * in the caption. The constructor takes the datasets from a data module and walks them by index,
 * pairing dataset i with column set i and tab title i, so the three lists must keep the same order
 * and length. The counts gathered on the way choose the tab that opens first. Tab widths are
 * recalculated whenever the window is shown or resized.
 */
#include "leave/calendario/ufrmCalendarioVerTudo.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/consultasCalendario.h"
#include "leave/calendario/detalhesCalendario.h"
#include "leave/calendario/udmCalendarioDetalhes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::detalhe;

// ---- Eventos da Data -----------------------------------------------------------------

int TfrmCalendarioVerTudo::abaInicial(const QList<int>& n) {
    // Tab indexes in the order they are looked at.
    static const int ordem[] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
    // Returns the first tab in this order that has records, not the fullest one. Company
    // anniversaries (2) are looked at before birthdays (1): with counts {0, 3, 1} the result is 2.
    // The size check lets a list shorter than ten pass without reading beyond its end.
    for (int i : ordem)
        if (i < n.size() && n[i] > 0) return i;
    // With no events at all, the first tab is opened.
    return 0;
}

TfrmCalendarioVerTudo::TfrmCalendarioVerTudo(Sessao& sessao, QWidget* owner, const QDate& dia)
    : ui::TfrmBase(sessao, owner), Data(dia) {
    setObjectName(QStringLiteral("frmCalendarioVerTudo"));
    setWindowTitle(QStringLiteral("Eventos da Data"));
    // The tab widget does not exist yet, and resizeEvent uses it. This is fine because Qt holds
    // back the resize event of a hidden widget until it is about to be shown, which is after the
    // constructor.
    resize(1360, 560);
    // The module belongs to this window, so the datasets in listas stay alive for the grids bound
    // to them.
    listas = (new TdmCalendarioVerTudo(sessao, dia, this))->listas;

    // One entry per tab, in the order of listas; each column gives the field name, the title and
    // the width. A new kind of event needs an entry here, one in abas and one in ordem, all at
    // matching positions.
    const QList<QList<ui::GridColumn>> colunas = {
        {{QStringLiteral("calcInicio"), QStringLiteral("Início"), 70}, {QStringLiteral("calcTermino"), QStringLiteral("Término"), 70},
         {QStringLiteral("calcIntervalo"), QStringLiteral("Tempo de Intervalo"), 120}, {QStringLiteral("Titulo"), QStringLiteral("Título"), 360},
         {QStringLiteral("TotalParticipantes"), QStringLiteral("Qtd. Participantes"), 120}},
        {{QStringLiteral("Nome"), QStringLiteral("Nome"), 360}, {QStringLiteral("DataNascimento"), QStringLiteral("Data de Nascimento"), 130},
         {QStringLiteral("calcAniversario"), QStringLiteral("Aniversário de"), 120}},
        {{QStringLiteral("Nome"), QStringLiteral("Nome"), 360}, {QStringLiteral("DataAdmissao"), QStringLiteral("Data de Admissão"), 130},
         {QStringLiteral("calcTempoCasa"), QStringLiteral("Tempo de Casa"), 120}},
        {{QStringLiteral("Nome"), QStringLiteral("Nome"), 220}, {QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"), 200},
         {QStringLiteral("TipoOcorrencia"), QStringLiteral("Tipo da Ocorrência"), 130},
         {QStringLiteral("DataOcorrencia"), QStringLiteral("Data da Ocorrência"), 120}, {QStringLiteral("calcResp"), QStringLiteral("Responsável"), 100},
         {QStringLiteral("Validado"), QStringLiteral("Validado"), 70}, {QStringLiteral("AviseMe"), QStringLiteral("Avise-me"), 70},
         {QStringLiteral("calcDataAviso"), QStringLiteral("Data do Aviso"), 100}, {QStringLiteral("calcEmailAviso"), QStringLiteral("E-mail para Aviso"), 180}},
        {{QStringLiteral("calcPago"), QStringLiteral("Pago"), 50}, {QStringLiteral("Nome"), QStringLiteral("Nome"), 220},
         {QStringLiteral("Titulo"), QStringLiteral("Empréstimo"), 180}, {QStringLiteral("Descricao"), QStringLiteral("Descrição da Parcela"), 180},
         {QStringLiteral("Valor"), QStringLiteral("Valor"), 100}, {QStringLiteral("DataVencimento"), QStringLiteral("Data de Vencimento"), 120},
         {QStringLiteral("DataPagamento"), QStringLiteral("Data do Pagamento"), 120}},
        {{QStringLiteral("calcPeriodo"), QStringLiteral("Período"), 90}, {QStringLiteral("Nome"), QStringLiteral("Nome"), 320},
         {QStringLiteral("DataInicio"), QStringLiteral("Data Início"), 110}, {QStringLiteral("DataTermino"), QStringLiteral("Data Término"), 110}},
        {{QStringLiteral("Status"), QStringLiteral("Status"), 120}, {QStringLiteral("Data"), QStringLiteral("Data"), 100},
         {QStringLiteral("Nome"), QStringLiteral("Nome"), 360}},
        {{QStringLiteral("calcVencimento"), QStringLiteral("Data Vencimento"), 120}, {QStringLiteral("Nome"), QStringLiteral("Nome"), 320},
         {QStringLiteral("Exame"), QStringLiteral("Exame"), 220}},
        {{QStringLiteral("CNHValidade"), QStringLiteral("Validade CNH"), 120}, {QStringLiteral("Nome"), QStringLiteral("Nome"), 360}},
        {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 320}, {QStringLiteral("calcCargo"), QStringLiteral("Cargo"), 360}},
    };
    // Same positions as colunas. The index tests in the loop below rely on them too: 3 is
    // occurrences, 4 loans and 5 probation.
    const QStringList abas = {QStringLiteral("Treinamento"), QStringLiteral("Aniversário"), QStringLiteral("Aniver de Casa"),
                              QStringLiteral("Ocorrências"), QStringLiteral("Empréstimos"), QStringLiteral("Venc. Exp."),
                              QStringLiteral("Férias"), QStringLiteral("Exames"), QStringLiteral("CNH"), QStringLiteral("Plano Carreira")};

    auto* raiz = new QVBoxLayout(this);
    lblData = titulo(this, QStringLiteral("%1 - %2").arg(fmt::date(dia), NomeDiaSemana(dia)), QStringLiteral("lblData"));
    raiz->addWidget(lblData);
    pgcEventos = new QTabWidget(this);
    pgcEventos->setObjectName(QStringLiteral("pgcEventos"));
    QList<int> contagens;
    // The bound comes from listas, while colunas and abas are indexed without a check, so they
    // need at least as many entries.
    for (int i = 0; i < listas.size(); ++i) {
        auto* pagina = new QWidget;
        auto* l = new QVBoxLayout(pagina);
        if (i == 5) l->addWidget(new QLabel(QStringLiteral("  Período de Experiência Vencendo"), pagina));
        // Grid and notes box share this one source, which is how the notes follow the row selected
        // in the grid.
        auto* fonte = new data::DataSource(listas[i], this);
        auto* g = new ui::DBGrid(pagina);
        // Swaps the first three characters of the dataset's name for "dbg", so a dataset named
        // cdsX gets a grid named dbgX.
        g->setObjectName(QStringLiteral("dbg") + listas[i]->objectName().mid(3));
        g->setDataSource(fonte);
        g->setReadOnly(true);
        g->setColumns(colunas[i]);
        grades << g;
        l->addWidget(g, 1);
        // Only occurrences and loans have a notes box. Their datasets name the column differently,
        // Obs and Observacao, and the box is kept in the member that matches the tab.
        if (i == 3 || i == 4) {
            l->addWidget(new QLabel(QStringLiteral("Observações:"), pagina));
            QPlainTextEdit* m = ui::campoMemo(pagina, i == 3 ? QStringLiteral("memObsOcorrencia") : QStringLiteral("memObsEmprestimo"), fonte,
                                              i == 3 ? QStringLiteral("Obs") : QStringLiteral("Observacao"), 70);
            m->setReadOnly(true);
            l->addWidget(m);
            (i == 3 ? memObsOcorrencia : memObsEmprestimo) = m;
        }
        // The same number goes into the caption and into contagens, so the tab opened first agrees
        // with the counts on display.
        const int n = listas[i]->recordCount();
        contagens << n;
        pgcEventos->addTab(pagina, QStringLiteral("%1 [%2]").arg(abas[i]).arg(n));
    }
    // This must follow the loop, since a tab widget ignores an index whose page has not been
    // added.
    pgcEventos->setCurrentIndex(abaInicial(contagens));
    raiz->addWidget(pgcEventos, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
}

// The tabs share the width; a title longer than its share widens its tab
// rather than being cut, so the counts stay readable.
void TfrmCalendarioVerTudo::ajustaAbas() {
    // The share depends on the current width and the number of tabs, so it has to be worked out
    // again when either changes. A result of 0 or less keeps the previous style.
    const int w = larguraAba(pgcEventos->width(), pgcEventos->count());
    if (w > 0) pgcEventos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(w));
}

// Covers the first display, when the layout has settled the width of the tab widget; the base
// class handles the event first.
void TfrmCalendarioVerTudo::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    ajustaAbas();
}

// Keeps the shares right while the user drags the window's edge.
void TfrmCalendarioVerTudo::resizeEvent(QResizeEvent* e) {
    ui::TfrmBase::resizeEvent(e);
    ajustaAbas();
}

} // namespace talvane
