/*
 * Builds the windows that show calendar events in detail: a tabbed list of everything on one day,
 * and one window each for an occurrence, a loan instalment, an anniversary and a training. The
 * constructors do nearly all the work: they run the statements for the session's company, fill the
 * widgets and lay them out, leaving only tab widths for later. Lists stay open as data sets
 * because grids read them while the window is up, whereas single records are copied into widgets
 * from a query local to the constructor. In the day window, lists, column sets and tab titles are
 * matched purely by position.
 */
#include "leave/ufrmCalendarioDetalhes.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/dialect.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "leave/calendario.h"
#include "leave/conjuntos.h"
#include "leave/consultasCalendario.h"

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

namespace {

// Opens a read-only list on the statement, binding the values it names.
ClientDataSet* lista(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                     const QVariantMap& valores, const std::function<void(ClientDataSet&)>& calcula = {},
                     const QList<std::pair<QString, FieldType>>& calculados = {}) {
    // The data set is created with dono as its owner, so callers pass the window itself and keep
    // the returned pointer without deleting it.
    auto* ds = leave::conjunto(dono, sessao, nome, sql);
    // Calculated fields and their handler must be in place before open(), because the handler
    // writes to these fields by name as rows are calculated. Text fields get a width of 300; other
    // types, such as the Boolean calcPago, pass 0.
    for (const auto& [campo, tipo] : calculados) ds->addCalculatedField(campo, tipo, tipo == FieldType::String ? 300 : 0);
    if (calcula) ds->onCalcFields = calcula;
    // Only parameters that the statement declares are set. This lets one map serve many
    // statements: a list that filters by Dia and Mes and another that filters by Data can receive
    // the same values, and the extra ones are dropped silently. A misspelt name is therefore
    // dropped too, without an error here.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (ds->params().has(it.key())) ds->setParam(it.key(), it.value());
    ds->open();
    ds->setReadOnly(true);
    return ds;
}

// The responsible user of an occurrence: the person's nickname, else the first word of the user's name.
QString responsavel(const QString& apelido, const QString& nomeUsuario) {
    // A nickname made only of spaces counts as missing, but one that is used is returned as
    // stored, without trimming.
    return !apelido.trimmed().isEmpty() ? apelido : PrimeiroNome(nomeUsuario);
}

// TemAcima is tested first, so it wins when both flags are 1. The second period is reported only
// for TemAcima other than 1 with TemAbaixo equal to 1: (1, 1) gives the first period, (0, 1) the
// second and (0, 0) falls back to the first.
QString periodoExperiencia(int temAcima, int temAbaixo) {
    if (temAcima == 1) return QStringLiteral("1º Período");
    if (temAbaixo == 1) return QStringLiteral("2º Período");
    return QStringLiteral("1º Período");
}

// Makes the photo label from raw image bytes. The label is always created, so callers can place it
// in their layout without a null check, and it hides itself when there is no picture to show.
QLabel* foto(QWidget* pai, const QByteArray& bytes) {
    auto* l = new QLabel(pai);
    l->setObjectName(QStringLiteral("imgFoto"));
    l->setFixedSize(120, 150);
    l->setAlignment(Qt::AlignCenter);
    QPixmap p;
    // The picture is fitted inside the 120 by 150 box without distortion: a 300 by 600 image
    // becomes 75 by 150 and a square one becomes 120 by 120. Scaling works on a copy, so p still
    // tells below whether loading succeeded.
    if (!bytes.isEmpty() && p.loadFromData(bytes)) l->setPixmap(p.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Empty bytes and bytes that cannot be decoded both leave p null, so either case hides the
    // label instead of showing an empty frame.
    l->setVisible(!p.isNull());
    return l;
}

// Word wrap matters here because the text often comes from the database: a long title grows
// downwards instead of forcing the window wider.
QLabel* titulo(QWidget* pai, const QString& texto, const QString& nome) {
    auto* l = ui::rotulo(pai, texto, nome);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// The words accompany the symbols, so the answer stays readable in a font that lacks the glyphs.
QString simNao(bool v) { return v ? QStringLiteral("✔ Sim") : QStringLiteral("✘ Não"); }

// Closing goes through accept(), so a caller running the window with exec() gets the Accepted
// result from this button.
QPushButton* fechar(QDialog* d) {
    auto* b = ui::botao(d, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::aoClicar(b, 0, [d] { d->accept(); });
    return b;
}

} // namespace

// ---- Eventos da Data -----------------------------------------------------------------

int TfrmCalendarioVerTudo::abaInicial(const QList<int>& n) {
    // Tab indexes in the order they are looked at.
    static const int ordem[] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
    // The first tab in this order with a positive count wins, so company anniversaries (2) come
    // before birthdays (1). With counts {0, 3, 1} the answer is 2, although tab 1 holds more rows.
    // The size test lets a list shorter than ten entries be passed without reading past its end.
    for (int i : ordem)
        if (i < n.size() && n[i] > 0) return i;
    // With no events at all, or an empty list, the first tab is chosen, which is still a valid
    // index.
    return 0;
}

// Opens all ten lists at once, since each tab title needs its record count and the starting tab
// depends on those counts. The window then shows the day as it was when the lists were opened.
TfrmCalendarioVerTudo::TfrmCalendarioVerTudo(Sessao& sessao, QWidget* owner, const QDate& dia)
    : ui::TfrmBase(sessao, owner), Data(dia) {
    setObjectName(QStringLiteral("frmCalendarioVerTudo"));
    setWindowTitle(QStringLiteral("Eventos da Data"));
    resize(1360, 560);
    const data::Dialect& d = leave::dialeto(sessao);
    // One map feeds every list of the day. The date is given both whole and split into day, month
    // and year, so that a statement can match a full date or only the parts it needs; lista()
    // binds whichever names the statement declares.
    const QVariantMap v{{QStringLiteral("EmpresaID"), sessao.EmpresaID}, {QStringLiteral("Data"), dia},
                        {QStringLiteral("Dia"), dia.day()},           {QStringLiteral("Mes"), dia.month()},
                        {QStringLiteral("Ano"), dia.year()}};
    // Turns a time field into hours and minutes, or empty text when the field holds no valid time.
    // The handler below captures this lambda by value because the data set keeps the handler after
    // the constructor has returned.
    auto hora = [](ClientDataSet& ds, const char* campo) {
        const QTime t = ds.fieldByName(QLatin1String(campo)).asTime();
        return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
    };

    // The order in which the lists are appended is a contract. The position selects the column set
    // and the tab title, decides which tabs get extra widgets (3, 4 and 5), and is what
    // abaInicial() returns. Inserting or moving a list means changing all of those together.
    listas << lista(this, sessao, QStringLiteral("cdsTreinamento"),
                    leave::consultas::treinamentosDoDia(),
                    v,
                    [hora](ClientDataSet& ds) {
                        ds.fieldByName("calcInicio").setValue(hora(ds, "Inicio"));
                        ds.fieldByName("calcTermino").setValue(hora(ds, "Termino"));
                        ds.fieldByName("calcIntervalo").setValue(hora(ds, "Intervalo"));
                    },
                    {{QStringLiteral("calcInicio"), FieldType::String},
                     {QStringLiteral("calcTermino"), FieldType::String},
                     {QStringLiteral("calcIntervalo"), FieldType::String}});
    listas << lista(this, sessao, QStringLiteral("cdsAniversario"),
                    leave::consultas::aniversariantesDoDia(d),
                    v,
                    [dia](ClientDataSet& ds) {
                        // The years are counted up to the day being shown, not up to today, so
                        // browsing to another year gives the age for that year. The date is
                        // captured by value because the handler outlives the constructor's
                        // reference parameter.
                        ds.fieldByName("calcAniversario")
                            .setValue(leave::textoAnos(AnosEntreDatas(ds.fieldByName("DataNascimento").asDate(), dia), false));
                    },
                    {{QStringLiteral("calcAniversario"), FieldType::String}});
    listas << lista(this, sessao, QStringLiteral("cdsAniversarioCasa"),
                    leave::consultas::aniversariosDeCasaDoDia(d),
                    v,
                    [dia](ClientDataSet& ds) {
                        // Same calculation as for birthdays, but from the admission date, and with
                        // the other flag of textoAnos(), so the two lists ask for different
                        // wording.
                        ds.fieldByName("calcTempoCasa")
                            .setValue(leave::textoAnos(AnosEntreDatas(ds.fieldByName("DataAdmissao").asDate(), dia), true));
                    },
                    {{QStringLiteral("calcTempoCasa"), FieldType::String}});
    listas << lista(this, sessao, QStringLiteral("cdsOcorrencia"),
                    leave::consultas::ocorrenciasDoDia(),
                    v,
                    [](ClientDataSet& ds) {
                        // Uses the same rule as the occurrence detail window, so both name the
                        // same person for one record.
                        ds.fieldByName("calcResp").setValue(
                            responsavel(ds.fieldByName("UsuarioApelido").asString(), ds.fieldByName("UsuarioNome").asString()));
                        const bool avise = ds.fieldByName("AviseMe").asBoolean();
                        // The notice date and e-mail are shown only when the notice is switched
                        // on. Otherwise both columns show a dash, even if the record still holds
                        // values in those fields.
                        ds.fieldByName("calcDataAviso").setValue(avise ? fmt::date(ds.fieldByName("DataAviso").asDate()) : QStringLiteral(" - "));
                        ds.fieldByName("calcEmailAviso").setValue(avise ? ds.fieldByName("EmailAviso").asString() : QStringLiteral(" - "));
                    },
                    {{QStringLiteral("calcResp"), FieldType::String},
                     {QStringLiteral("calcDataAviso"), FieldType::String},
                     {QStringLiteral("calcEmailAviso"), FieldType::String}});
    listas << lista(this, sessao, QStringLiteral("cdsEmprestimo"),
                    leave::consultas::parcelasDoDia(),
                    v,
                    [](ClientDataSet& ds) { ds.fieldByName("calcPago").setValue(!ds.fieldByName("DataPagamento").isNull()); },
                    {{QStringLiteral("calcPago"), FieldType::Boolean}});
    listas << lista(this, sessao, QStringLiteral("cdsExperiencia"),
                    leave::consultas::experienciasDoDia(),
                    v,
                    [](ClientDataSet& ds) {
                        // The statement supplies the two flags, and the wording is decided in
                        // periodoExperiencia(), including the case where neither is set.
                        ds.fieldByName("calcPeriodo")
                            .setValue(periodoExperiencia(ds.fieldByName("TemAcima").asInteger(), ds.fieldByName("TemAbaixo").asInteger()));
                    },
                    {{QStringLiteral("calcPeriodo"), FieldType::String}});
    // No handler is needed here: the columns of this tab, Status included, come straight from the
    // statement.
    listas << lista(this, sessao, QStringLiteral("cdsFerias"),
                    leave::consultas::feriasDoDia(),
                    v);
    listas << lista(this, sessao, QStringLiteral("cdsExames"),
                    leave::consultas::examesVencendoNoDia(d),
                    v,
                    [](ClientDataSet& ds) {
                        // The due date is derived, not read: the date the exam was done plus its
                        // validity in days. An exam done on 10 January with 30 days of validity
                        // shows 9 February.
                        ds.fieldByName("calcVencimento")
                            .setValue(fmt::date(ds.fieldByName("DataRealizado").asDate().addDays(ds.fieldByName("DiasValidade").asInteger())));
                    },
                    {{QStringLiteral("calcVencimento"), FieldType::String}});
    listas << lista(this, sessao, QStringLiteral("cdsCNH"),
                    leave::consultas::cnhVencendoNoDia(),
                    v);
    listas << lista(this, sessao, QStringLiteral("cdsPlanoCarreira"),
                    leave::consultas::planoCarreiraDoDia(d),
                    v,
                    [](ClientDataSet& ds) {
                        // Position and level are joined in one field because the grid shows them
                        // in a single column.
                        ds.fieldByName("calcCargo").setValue(ds.fieldByName("Cargo").asString() + QLatin1Char(' ') + ds.fieldByName("Nivel").asString());
                    },
                    {{QStringLiteral("calcCargo"), FieldType::String}});

    // One column set per list, in the order the lists were appended. Each entry is a field name, a
    // heading and a width. Names starting with "calc" must match a calculated field declared above
    // for the same list; the others must be columns of its statement.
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
    // Titles follow the same order too. The record count is added to them when the tab is created.
    const QStringList abas = {QStringLiteral("Treinamento"), QStringLiteral("Aniversário"), QStringLiteral("Aniver de Casa"),
                              QStringLiteral("Ocorrências"), QStringLiteral("Empréstimos"), QStringLiteral("Venc. Exp."),
                              QStringLiteral("Férias"), QStringLiteral("Exames"), QStringLiteral("CNH"), QStringLiteral("Plano Carreira")};

    auto* raiz = new QVBoxLayout(this);
    lblData = titulo(this, QStringLiteral("%1 - %2").arg(fmt::date(dia), NomeDiaSemana(dia)), QStringLiteral("lblData"));
    raiz->addWidget(lblData);
    pgcEventos = new QTabWidget(this);
    pgcEventos->setObjectName(QStringLiteral("pgcEventos"));
    QList<int> contagens;
    // The loop runs over listas but indexes colunas and abas with the same i, so both need at
    // least as many entries as there are lists.
    for (int i = 0; i < listas.size(); ++i) {
        // The page starts without a parent; addTab() below hands it to the tab widget, which then
        // owns it along with everything built inside it.
        auto* pagina = new QWidget;
        auto* l = new QVBoxLayout(pagina);
        // Tab 5 has a short title, so the page spells out in full what is expiring.
        if (i == 5) l->addWidget(new QLabel(QStringLiteral("  Período de Experiência Vencendo"), pagina));
        // The grid and, on two tabs, the memo share this source. It belongs to the window rather
        // than to the page.
        auto* fonte = new data::DataSource(listas[i], this);
        auto* g = new ui::DBGrid(pagina);
        // Drops the three-letter "cds" prefix of the list's name, so cdsCNH gives a grid named
        // dbgCNH. List names must keep a prefix of that length for this to work.
        g->setObjectName(QStringLiteral("dbg") + listas[i]->objectName().mid(3));
        g->setDataSource(fonte);
        g->setReadOnly(true);
        g->setColumns(colunas[i]);
        grades << g;
        l->addWidget(g, 1);
        // Occurrences and loans carry free text too long for a column. The memo is bound to the
        // same source as the grid, so it follows the selected row. The field differs: Obs for
        // occurrences, Observacao for instalments.
        if (i == 3 || i == 4) {
            l->addWidget(new QLabel(QStringLiteral("Observações:"), pagina));
            QPlainTextEdit* m = ui::campoMemo(pagina, i == 3 ? QStringLiteral("memObsOcorrencia") : QStringLiteral("memObsEmprestimo"), fonte,
                                              i == 3 ? QStringLiteral("Obs") : QStringLiteral("Observacao"), 70);
            m->setReadOnly(true);
            l->addWidget(m);
            (i == 3 ? memObsOcorrencia : memObsEmprestimo) = m;
        }
        // A single reading of the count serves both the tab title and the choice of starting tab,
        // so the two cannot disagree.
        const int n = listas[i]->recordCount();
        contagens << n;
        pgcEventos->addTab(pagina, QStringLiteral("%1 [%2]").arg(abas[i]).arg(n));
    }
    // This has to wait until all the tabs exist, since the counts are complete and every index is
    // valid only after the loop.
    pgcEventos->setCurrentIndex(abaInicial(contagens));
    raiz->addWidget(pgcEventos, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
}

// The tabs share the width; a title longer than its share widens its tab
// rather than being cut, so the counts stay readable.
void TfrmCalendarioVerTudo::ajustaAbas() {
    // The width is worked out from the present size of the tab widget, so this must run again
    // whenever that size changes. A result of zero or less leaves the current style untouched.
    const int w = larguraAba(pgcEventos->width(), pgcEventos->count());
    if (w > 0) pgcEventos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(w));
}

// The widths set during construction are not yet those of the laid-out window, so the tabs are
// adjusted once it is being shown.
void TfrmCalendarioVerTudo::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    ajustaAbas();
}

// The base class handles the event first; the tabs are then shared out again for the new width.
void TfrmCalendarioVerTudo::resizeEvent(QResizeEvent* e) {
    ui::TfrmBase::resizeEvent(e);
    ajustaAbas();
}

// ---- Detalhes da Ocorrência -------------------------------------------------------------

TfrmCalendarioDetalheOcorrencia::TfrmCalendarioDetalheOcorrencia(Sessao& sessao, QWidget* owner, int id) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheOcorrencia"));
    setWindowTitle(QStringLiteral("Detalhes da Ocorrência"));
    // The company is bound along with the ID, so the lookup does not rest on the ID alone.
    data::SqlQuery q = leave::consulta(sessao,
                                leave::consultas::detalheOcorrencia(),
                                {{QStringLiteral("ID"), id}, {QStringLiteral("EmpresaID"), sessao.EmpresaID}});
    // When the query returns no row, every value is an empty QVariant, which converts to empty
    // text, false or an invalid date. The window then opens blank instead of reading from a row
    // that is not there. The lambda refers to the local query, so it must not be kept beyond the
    // constructor.
    auto val = [&](const char* c) { return q.eof() ? QVariant() : q.value(QLatin1String(c)); };
    auto* raiz = new QVBoxLayout(this);
    lblOcorrencia = titulo(this, val("Ocorrencia").toString(), QStringLiteral("lblOcorrencia"));
    raiz->addWidget(lblOcorrencia);
    auto* meio = new QHBoxLayout;
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    lblTipo = ui::rotulo(this, val("Tipo").toString(), QStringLiteral("lblTipo"));
    lblData = ui::rotulo(this, fmt::date(val("DataOcorrencia").toDate()), QStringLiteral("lblData"));
    lblResponsavel = ui::rotulo(this, responsavel(val("UsuarioApelido").toString(), val("UsuarioNome").toString()),
                                QStringLiteral("lblResponsavel"));
    imgValidado = ui::rotulo(this, simNao(val("Validado").toBool()), QStringLiteral("imgValidado"));
    // Kept in a variable because it drives both the yes/no label and the visibility of the notice
    // panel further down.
    const bool avise = val("AviseMe").toBool();
    imgAviseMe = ui::rotulo(this, simNao(avise), QStringLiteral("imgAviseMe"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(QStringLiteral("Tipo da Ocorrência:"), lblTipo);
    form->addRow(QStringLiteral("Data da Ocorrência:"), lblData);
    form->addRow(QStringLiteral("Usuário Responsável:"), lblResponsavel);
    form->addRow(QStringLiteral("Validado:"), imgValidado);
    form->addRow(QStringLiteral("Avise-me:"), imgAviseMe);
    auto* colForm = new QVBoxLayout;
    colForm->addLayout(form);
    // The two notice rows live in a panel of their own, so they can be hidden together, with their
    // captions, when no notice was asked for. The zero margins keep them in line with the form
    // above.
    pnAviso = new QWidget(this);
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    auto* fa = new QFormLayout(pnAviso);
    fa->setContentsMargins(0, 0, 0, 0);
    lblEmailAviso = ui::rotulo(pnAviso, val("EmailAviso").toString(), QStringLiteral("lblEmailAviso"));
    lblDataAviso = ui::rotulo(pnAviso, fmt::date(val("DataAviso").toDate()), QStringLiteral("lblDataAviso"));
    fa->addRow(QStringLiteral("E-mail para Aviso:"), lblEmailAviso);
    fa->addRow(QStringLiteral("Data do Aviso:"), lblDataAviso);
    pnAviso->setVisible(avise);
    colForm->addWidget(pnAviso);
    meio->addLayout(colForm, 1);
    // The photo column takes no stretch, so when the label is hidden the form gets the full width.
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    raiz->addLayout(meio);
    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    memObs = new QPlainTextEdit(val("Obs").toString(), this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    raiz->addWidget(memObs, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(560, 460);
}

// ---- Detalhes do Empréstimo --------------------------------------------------------------

TfrmCalendarioDetalhesEmprestimo::TfrmCalendarioDetalhesEmprestimo(Sessao& sessao, QWidget* owner, const QDate&, int parcelaID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalhesEmprestimo"));
    setWindowTitle(QStringLiteral("Detalhes do Empréstimo"));
    data::SqlQuery q = leave::consulta(sessao,
                                leave::consultas::detalheParcela(),
                                {{QStringLiteral("ID"), parcelaID}, {QStringLiteral("EmpresaID"), sessao.EmpresaID}});
    // Same guard as in the occurrence window: an instalment that is not found gives empty values
    // rather than a failed read.
    auto val = [&](const char* c) { return q.eof() ? QVariant() : q.value(QLatin1String(c)); };
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = titulo(this, val("Titulo").toString(), QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    auto* meio = new QHBoxLayout;
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    lblDescricao = ui::rotulo(this, val("Descricao").toString(), QStringLiteral("lblDescricao"));
    // An absent or null amount converts to 0, so it is shown as a zero value, not as an empty
    // label.
    lblValor = ui::rotulo(this, QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), val("Valor").toDouble()),
                          QStringLiteral("lblValor"));
    // A null payment date converts to an invalid QDate, and that alone selects the "not yet paid"
    // text. A record that was not found reads as unpaid for the same reason.
    const QDate pago = val("DataPagamento").toDate();
    lblPago = ui::rotulo(this, pago.isValid() ? DataPorExtenso(pago) : QStringLiteral("Ainda não foi pago."), QStringLiteral("lblPago"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(QStringLiteral("Descrição"), lblDescricao);
    form->addRow(QStringLiteral("Valor"), lblValor);
    form->addRow(QStringLiteral("Pago dia"), lblPago);
    meio->addLayout(form, 1);
    raiz->addLayout(meio);
    raiz->addWidget(new QLabel(QStringLiteral("Observações"), this));
    memObs = new QPlainTextEdit(val("Obs").toString(), this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setReadOnly(true);
    raiz->addWidget(memObs, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(520, 400);
}

// ---- Detalhes do Aniversariante ----------------------------------------------------------

TfrmCalendarioDetalheAniversario::TfrmCalendarioDetalheAniversario(Sessao& sessao, QWidget* owner, const QDate& dia, int Tipo,
                                                                   int ColaboradorID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheAniversario"));
    setWindowTitle(QStringLiteral("Detalhes do Aniversariante"));
    // Tipo 2 means the company anniversary; any other value is handled as a birthday. The same
    // test picks the statement, the heading and the caption of the date, so the three must stay in
    // step.
    const QString sql = leave::consultas::detalheAniversario(Tipo == 2);
    data::SqlQuery q = leave::consulta(sessao, sql, {{QStringLiteral("ID"), ColaboradorID}, {QStringLiteral("EmpresaID"), sessao.EmpresaID}});
    auto val = [&](const char* c) { return q.eof() ? QVariant() : q.value(QLatin1String(c)); };
    // Both variants of the statement deliver their date under the same column name, so the code
    // below need not know which one ran.
    const QDate evento = val("DataEvento").toDate();
    // Counted up to the day passed in, not today, to agree with the day list for the same date.
    const int n = AnosEntreDatas(evento, dia);
    QString cabecalho;
    // Only exactly 1 takes the singular; 0 and 2 both get the plural, as in "Aniversário de 2
    // Anos".
    if (Tipo == 2) cabecalho = n == 1 ? QStringLiteral("Aniversário de 1 Ano de Empresa") : QStringLiteral("Aniversário de %1 Anos de Empresa").arg(n);
    else cabecalho = n == 1 ? QStringLiteral("Aniversário de 1 Ano") : QStringLiteral("Aniversário de %1 Anos").arg(n);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = titulo(this, cabecalho, QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    auto* meio = new QHBoxLayout;
    imgFoto = foto(this, val("Foto").toByteArray());
    meio->addWidget(imgFoto, 0, Qt::AlignTop);
    auto* form = new QFormLayout;
    lblNome = ui::rotulo(this, val("Nome").toString(), QStringLiteral("lblNome"));
    // The caption is a label of its own, rather than text given to addRow(), because it changes
    // with the kind of anniversary.
    lblRotuloData = ui::rotulo(this, Tipo == 2 ? QStringLiteral("Data de Admissão: ") : QStringLiteral("Data de Nascimento: "),
                               QStringLiteral("lblRotuloData"));
    lblData = ui::rotulo(this, fmt::date(evento), QStringLiteral("lblData"));
    form->addRow(QStringLiteral("Nome:"), lblNome);
    form->addRow(lblRotuloData, lblData);
    meio->addLayout(form, 1);
    raiz->addLayout(meio);
    // There is no memo here to take up spare height, so the stretch keeps the content at the top
    // and the button at the bottom.
    raiz->addStretch(1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(480, 260);
}

// ---- Detalhe de Treinamento --------------------------------------------------------------

TfrmCalendarioDetalheTreinamento::TfrmCalendarioDetalheTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCalendarioDetalheTreinamento"));
    setWindowTitle(QStringLiteral("Detalhe de Treinamento"));
    // The same two values serve the training's record and its list of participants.
    const QVariantMap v{{QStringLiteral("ID"), TreinamentoID}, {QStringLiteral("EmpresaID"), sessao.EmpresaID}};
    data::SqlQuery t = leave::consulta(sessao,
                                leave::consultas::detalheTreinamento(),
                                v);
    auto val = [&](const char* c) { return t.eof() ? QVariant() : t.value(QLatin1String(c)); };
    // Days and minutes come from a separate calculation rather than from the training's record, so
    // val() has no part in them.
    const leave::CargaTreinamento carga = leave::cargaTreinamento(sessao, TreinamentoID, sessao.EmpresaID);
    const int dias = carga.dias, minutosCurso = carga.minutosCurso, minutosIntervalo = carga.minutosIntervalo;
    // Participants are kept as an open list owned by the window, because the grid reads from it
    // for as long as the window is shown. It is opened here, before the tab title that needs its
    // count.
    cdsParticipantes = lista(this, sessao, QStringLiteral("cdsParticipantes"),
                             leave::consultas::participantesDoTreinamento(),
                             v);

    auto* raiz = new QVBoxLayout(this);
    pgcTreinamento = new QTabWidget(this);
    pgcTreinamento->setObjectName(QStringLiteral("pgcTreinamento"));
    auto* detalhes = new QWidget;
    auto* form = new QFormLayout(detalhes);
    // Read-only line edits are used instead of labels, so the text can be selected and copied.
    // They are children of the tab page, not of the window.
    auto le = [detalhes](const QString& nome, const QString& texto) {
        auto* e = new QLineEdit(texto, detalhes);
        e->setObjectName(nome);
        e->setReadOnly(true);
        return e;
    };
    edtCodigo = le(QStringLiteral("edtCodigo"), val("Codigo").toString());
    edtTitulo = le(QStringLiteral("edtTitulo"), val("Titulo").toString());
    memDescricao = new QPlainTextEdit(val("Descricao").toString(), detalhes);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->setReadOnly(true);
    edtLocal = le(QStringLiteral("edtLocal"), val("Local").toString());
    form->addRow(QStringLiteral("Código:"), edtCodigo);
    form->addRow(QStringLiteral("Título"), edtTitulo);
    form->addRow(QStringLiteral("Descrição:"), memDescricao);
    form->addRow(QStringLiteral("Local:"), edtLocal);
    lblTotalDias = ui::rotulo(detalhes, QStringLiteral("Total de Dias: %1").arg(dias), QStringLiteral("lblTotalDias"));
    // The total is held in minutes and split for display: 510 minutes become 8 hours and 30
    // minutes. As the caption says, the intervals are part of this total.
    lblCargaHoraria = ui::rotulo(detalhes,
                                 QStringLiteral("Carga Horária do Curso (Somando os Intervalos): ") +
                                     HorasMinutosTexto(minutosCurso / 60, minutosCurso % 60, 0),
                                 QStringLiteral("lblCargaHoraria"));
    // Split the same way: 95 minutes become 1 hour and 35 minutes. This time is already inside the
    // course total above, so the two should not be added up.
    lblTotalIntervalo = ui::rotulo(detalhes, QStringLiteral("Total de Intervalo: ") + HorasMinutosTexto(minutosIntervalo / 60, minutosIntervalo % 60, 0),
                                   QStringLiteral("lblTotalIntervalo"));
    form->addRow(lblTotalDias);
    form->addRow(lblCargaHoraria);
    form->addRow(lblTotalIntervalo);
    pgcTreinamento->addTab(detalhes, QStringLiteral("Detalhes"));
    auto* participantes = new QWidget;
    auto* lp = new QVBoxLayout(participantes);
    lp->addWidget(new QLabel(QStringLiteral("  Listagem de Participantes:"), participantes));
    dbgParticipantes = new ui::DBGrid(participantes);
    dbgParticipantes->setObjectName(QStringLiteral("dbgParticipantes"));
    dbgParticipantes->setDataSource(new data::DataSource(cdsParticipantes, this));
    dbgParticipantes->setReadOnly(true);
    dbgParticipantes->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 400}});
    lp->addWidget(dbgParticipantes, 1);
    // The count is read once, when the tab is created, so the title does not follow later changes
    // to the list.
    pgcTreinamento->addTab(participantes, QStringLiteral("Participantes [%1]").arg(cdsParticipantes->recordCount()));
    pgcTreinamento->setCurrentIndex(0);
    raiz->addWidget(pgcTreinamento, 1);
    raiz->addLayout(ui::linhaBotoes({fechar(this)}));
    resize(620, 460);
}

void TfrmCalendarioDetalheTreinamento::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // Borrows the width rule of the day window so that tabs look alike in both. It is applied on
    // showing, when the tab widget has a real width, and is skipped when the result is not
    // positive.
    const int w = TfrmCalendarioVerTudo::larguraAba(pgcTreinamento->width(), pgcTreinamento->count());
    if (w > 0) pgcTreinamento->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(w));
}

} // namespace talvane
