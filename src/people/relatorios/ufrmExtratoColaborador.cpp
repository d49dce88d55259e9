/*
 * Lets the user pick people and statement sections, then builds the employee statement and shows
 * it in a preview. The choice of category fills one grid and the team filter fills another; they
 * are stacked, and searching, the empty notice and the selection work on whichever is on top. The
 * ticks live only in the grid items, so reloading a grid drops its selection. Generating collects
 * the ticked ids and the section flags, reads the data, draws the document and opens the preview.
 */
#include "people/relatorios/ufrmExtratoColaborador.h"
#include "core/data/textoportugues.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "people/CategoriaPessoa.h"
#include "people/consultasRelatorios.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using people::CategoriaPessoa;

namespace {

// Background of every second row. The three channels are equal, so the packed value is 233 * 65793
// = 15329769 whichever end red is on.
const QColor kCinza(233, 233, 233);   // colour value 15329769

// Builds an empty list grid. The leading columns are 80 wide and the last one takes the rest,
// which is why the name belongs there; Filtrar also relies on the name being last. Switching off
// the edit triggers locks the text but still lets the check boxes be clicked.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, colunas.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i + 1 < colunas.size(); ++i) g->setColumnWidth(i, 80);
    return g;
}

} // namespace

// Default states are set before the handlers are connected, so building the window does not load
// lists by accident. The teams are read before the first rgFiltroClick, because that call decides
// from the number of teams whether the team filter can be used.
TfrmExtratoColaborador::TfrmExtratoColaborador(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmExtratoColaborador"));
    setWindowTitle(QStringLiteral("Extrato do Colaborador"));
    auto* root = new QHBoxLayout(this);

    // Left: the lists.
    auto* esquerda = new QVBoxLayout;
    auto* gbSel = ui::grupo(this, QStringLiteral("Selecionar por:"), QStringLiteral("rgFiltro"));
    auto* hs = new QHBoxLayout(gbSel);
    auto* grpFiltro = new QButtonGroup(this);
    // The position here is the button's id in the group and the index given to rgFiltroClick, so
    // this order must match its category table.
    const char* filtros[] = {"Contratados", "Demitidos", "Processo de Seleção"};
    for (int i = 0; i < 3; ++i) {
        rgFiltro[i] = new QRadioButton(QString::fromUtf8(filtros[i]), gbSel);
        rgFiltro[i]->setObjectName(QStringLiteral("rgFiltro%1").arg(i));
        grpFiltro->addButton(rgFiltro[i], i);
        hs->addWidget(rgFiltro[i]);
    }
    rgFiltro[0]->setChecked(true);
    esquerda->addWidget(gbSel);

    auto* linhaEquipe = new QHBoxLayout;
    cbEquipe = new QCheckBox(QStringLiteral("Filtrar por Equipe?"), this);
    cbEquipe->setObjectName(QStringLiteral("cbEquipe"));
    dblkEquipe = new QComboBox(this);
    dblkEquipe->setObjectName(QStringLiteral("dblkEquipe"));
    // The team box and its action stay disabled until the check box is ticked; the toggle handler
    // below switches both together.
    dblkEquipe->setEnabled(false);
    actFiltrar = ui::makeAction(this, QStringLiteral("actFiltrar"), QStringLiteral("Filtrar"), QString(),
                                access::Tag::Nenhuma);
    actFiltrar->setEnabled(false);
    auto* btnFiltrar = ui::botao(this, actFiltrar, QStringLiteral("btnFiltrar"));
    pnlEquipe = new QLabel(this);
    pnlEquipe->setObjectName(QStringLiteral("pnlEquipe"));
    pnlEquipe->setStyleSheet(QStringLiteral("color: #8a1f11;"));
    linhaEquipe->addWidget(cbEquipe);
    linhaEquipe->addWidget(dblkEquipe, 1);
    linhaEquipe->addWidget(btnFiltrar);
    esquerda->addLayout(linhaEquipe);
    esquerda->addWidget(pnlEquipe);

    actLimpar = ui::makeAction(this, QStringLiteral("actLimpar"), QStringLiteral("Limpar"), QStringLiteral("Limpar Filtro"),
                               access::Tag::Nenhuma);
    actLimpar->setEnabled(false);
    ui::OpcoesBusca ob;
    ob.nomeBusca = QStringLiteral("edtFiltro");
    ob.dica = QStringLiteral("Busca por : Nome");
    ob.acaoLimpar = actLimpar;
    auto busca = ui::linhaBusca(this, ob);
    edtFiltro = busca.busca;
    esquerda->addLayout(busca.linha);

    pgc = new QStackedWidget(this);
    pgc->setObjectName(QStringLiteral("pgc"));
    dbgC = grade(pgc, "dbgC", {QStringLiteral("Selecionado"), QStringLiteral("Nome")});
    dbgCE = grade(pgc, "dbgCE", {QStringLiteral("Selecionado"), QStringLiteral("Líder"), QStringLiteral("Nome")});
    // The order of adding fixes the page numbers: 0 is the category grid and 1 the team grid.
    // visivel() and the setCurrentIndex calls depend on it.
    pgc->addWidget(dbgC);
    pgc->addWidget(dbgCE);
    esquerda->addWidget(pgc, 1);
    lblAviso = new QLabel(QStringLiteral("Nenhum colaborador encontrado."), this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->hide();
    esquerda->addWidget(lblAviso);
    root->addLayout(esquerda, 1);

    // Right: printing options and sections.
    auto* direita = new QVBoxLayout;
    auto* gbTipo = ui::grupo(this, QStringLiteral("Tipo Impressão:"), QStringLiteral("rdgTipoImpressao"));
    auto* ht = new QHBoxLayout(gbTipo);
    rdgTipoImpressao[0] = new QRadioButton(QStringLiteral("Sequencial"), gbTipo);
    rdgTipoImpressao[1] = new QRadioButton(QStringLiteral("1 Registro por Folha"), gbTipo);
    rdgTipoImpressao[0]->setObjectName(QStringLiteral("rdgTipoImpressao0"));
    rdgTipoImpressao[1]->setObjectName(QStringLiteral("rdgTipoImpressao1"));
    rdgTipoImpressao[0]->setChecked(true);
    ht->addWidget(rdgTipoImpressao[0]);
    ht->addWidget(rdgTipoImpressao[1]);
    direita->addWidget(gbTipo);

    auto* gbOp = ui::grupo(this, QStringLiteral("Opções de Exibição:"), QStringLiteral("gbOpcoes"));
    auto* vo = new QVBoxLayout(gbOp);
    struct Secao {
        const char* nome;
        const char* texto;
        std::vector<std::pair<const char*, const char*>> subs;
    };
    // The first string of each entry becomes the check box's object name and its key in caixas.
    // secoes() looks boxes up by the same strings and dereferences the result, so a name changed
    // here must be changed there too.
    const std::vector<Secao> secoesUi{
        {"cbPessoais", "Dados Pessoais", {{"cbEndereco", "Endereço"}, {"cbContato", "Contato"}, {"cbBancario", "Dados Bancários"}}},
        {"cbSec", "Dados Secundários",
         {{"cbIdentidade", "Identidade"}, {"cbCarteira", "Carteira de Trabalho"}, {"cbHabilitacao", "Habilitação"},
          {"cbNascimento", "Nascimento"}, {"cbDependentes", "Dependentes"}, {"cbOutrosDocs", "Outros documentos"}}},
        {"cbCHA", "C - Conhecimentos   H - Habilidades",
         {{"cbGenerico", "Conhecimentos Genéricos"}, {"cbEspecialista", "Conhecimentos Especialistas"}, {"cbHabilidade", "Habilidades"}}},
        {"cbFinanceiro", "Gestão Financeira",
         {{"cbCAR", "Admissão / Rescisão"}, {"cbBeneficios", "Benefícios"}, {"cbReajuste", "Reajuste Salarial"},
          {"cbFerias", "Férias"}, {"cbOcorrencias", "Ocorrências"}}},
        {"cbOutros", "Outros",
         {{"cbCursos", "Cursos e Formação"}, {"cbMapeamento", "Mapeamentos"}, {"cbOcupacao", "Ocupação"}, {"cbLocal", "Local de Trabalho"}}},
    };
    // The five section panels keep this fixed order; a sub-section panel opens
    // under its section while the section is ticked.
    for (const auto& sec : secoesUi) {
        auto* cb = new QCheckBox(QString::fromUtf8(sec.texto), gbOp);
        cb->setObjectName(QString::fromLatin1(sec.nome));
        caixas.insert(cb->objectName(), cb);
        vo->addWidget(cb);
        auto* painel = new QFrame(gbOp);
        // Dropping the two letters "cb" turns "cbPessoais" into "pnlPessoais".
        painel->setObjectName(QStringLiteral("pnl") + cb->objectName().mid(2));
        auto* g = new QGridLayout(painel);
        g->setContentsMargins(20, 0, 0, 4);
        int i = 0;
        for (const auto& [nome, texto] : sec.subs) {
            auto* sub = new QCheckBox(QString::fromUtf8(texto), painel);
            sub->setObjectName(QString::fromLatin1(nome));
            // Sub-sections start ticked although their section does not, so ticking a section
            // selects all of its parts at once.
            sub->setChecked(true);
            caixas.insert(sub->objectName(), sub);
            // Three boxes to a row: the sixth, with i = 5, lands in row 1, column 2.
            g->addWidget(sub, i / 3, i % 3);
            ++i;
        }
        // toggled fires only on a change, so the panel has to be hidden by hand to match its
        // unticked section.
        painel->setVisible(false);
        paineis.insert(cb->objectName(), painel);
        vo->addWidget(painel);
        // Hiding a panel leaves its boxes as they were, so the sub-section choices come back when
        // the section is ticked again.
        connect(cb, &QCheckBox::toggled, painel, &QWidget::setVisible);
    }
    // "Conhecimentos Genéricos" gates "Conhecimentos Especialistas".
    connect(caixas.value(QStringLiteral("cbGenerico")), &QCheckBox::toggled, this, [this](bool ligado) {  // view only
        QCheckBox* esp = caixas.value(QStringLiteral("cbEspecialista"));
        // The dependent box follows in both directions: ticking the generic one ticks it again,
        // even if the user had cleared it before.
        esp->setChecked(ligado);
        esp->setEnabled(ligado);
    });
    ckFoto = new QCheckBox(QStringLiteral("Com Foto do Colaborador"), gbOp);
    ckFoto->setObjectName(QStringLiteral("ckFoto"));
    ckFoto->setChecked(true);
    vo->addWidget(ckFoto);
    vo->addStretch(1);
    direita->addWidget(gbOp, 1);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    direita->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    root->addLayout(direita, 1);

    ui::aoEscolher(grpFiltro, access::Tag::Nenhuma, [this](int i) { rgFiltroClick(i); });
    // Ticking the box only enables the controls; the team grid appears when the filter action
    // runs. Unticking returns to the category grid without reading again, so its ticks are still
    // there. The page is switched before Filtrar, which works on the grid on top.
    ui::aoAlternar(cbEquipe, [this](bool ligado) {
        dblkEquipe->setEnabled(ligado);
        actFiltrar->setEnabled(ligado);
        if (!ligado) {
            pgc->setCurrentIndex(0);
            Filtrar();
        }
    });
    ui::aoAcionar(actFiltrar, [this] { FiltraEquipe(); });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& s) {
        actLimpar->setEnabled(!s.isEmpty());
        Filtrar();
    });
    // Clearing the text raises textChanged, and that handler shows the rows again and disables
    // this action.
    ui::aoAcionar(actLimpar, [this] { edtFiltro->clear(); });
    // A double click on any cell of a row flips the tick in column 0, so the small box need not be
    // hit.
    for (QTableWidget* g : {dbgC, dbgCE})
        ui::aoDuploCliqueCelula(g, access::Tag::Nenhuma, [g](int linha, int) {
            QTableWidgetItem* it = g->item(linha, 0);
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);

    // Teams of the company and the hired list.
    ui::executa([&] {
        // The team id travels as the item's data, and FiltraEquipe reads it back from the current
        // item.
        for (const people::Opcao& e : people::equipesDaEmpresa(sessao_)) dblkEquipe->addItem(e.nome, e.id);
    });
    // The logo notice comes with the window, as the statement prints a header from it.
    rgFiltroClick(0);
    resize(1050, 640);
}

// The one place that decides which grid counts. Ticks in the other grid are ignored while it is
// covered.
QTableWidget* TfrmExtratoColaborador::visivel() const { return pgc->currentIndex() == 1 ? dbgCE : dbgC; }

// Fills a grid from the reader le, which runs inside ui::executa. comLider must be true exactly
// for the grid with the leader column, since it decides how many cells a row receives.
void TfrmExtratoColaborador::abreLista(QTableWidget* g, const std::function<std::vector<people::PessoaLista>()>& le,
                                       bool comLider) {
    // Emptying the grid before the read means that a read that throws leaves no people of the
    // earlier choice on screen.
    g->setRowCount(0);
    ui::executa([&] {
        const std::vector<people::PessoaLista> pessoas = le();
        // The rows are already in memory, so the connection is released before the grid is filled.
        talvane::fechaConexao(sessao_);
        g->setRowCount(int(pessoas.size()));
        for (int r = 0; r < int(pessoas.size()); ++r) {
            const people::PessoaLista& p = pessoas[size_t(r)];
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            tick->setCheckState(Qt::Unchecked);
            // The person's id is kept on the tick cell, where RetornaSelecionados finds it. The
            // name would not do, as two people can share one.
            tick->setData(Qt::UserRole, p.ColaboradorID);
            g->setItem(r, 0, tick);
            // The name goes to column 1, or to column 2 when the leader mark has taken column 1.
            int col = 1;
            if (comLider) {
                auto* lider = new QTableWidgetItem(p.lider ? QStringLiteral("✔") : QString());
                lider->setTextAlignment(Qt::AlignCenter);
                g->setItem(r, col++, lider);
            }
            g->setItem(r, col, new QTableWidgetItem(p.Nome));
            // Shading comes after all cells of the row are set, because item() returns null for a
            // cell without an item.
            if (r % 2 == 1)
                for (int c = 0; c < g->columnCount(); ++c) g->item(r, c)->setBackground(kCinza);
        }
    });
    // New rows start visible, so the current search text is applied again and the empty notice is
    // brought up to date.
    Filtrar();
}

// Switches to a category: 0 hired, 1 dismissed, 2 candidates. It sets the team notice and the team
// controls first, then loads the category grid. The index must be from 0 to 2, as it addresses
// both the buttons and the table below.
void TfrmExtratoColaborador::rgFiltroClick(int indice) {
    static const CategoriaPessoa cats[] = {CategoriaPessoa::Ativo, CategoriaPessoa::Demitido, CategoriaPessoa::Candidato};
    rgFiltro[indice]->setChecked(true);
    const bool contratados = indice == 0;
    if (contratados) {
        pnlEquipe->setText(QStringLiteral("Nenhuma equipe cadastrada."));
        // For the hired the notice shows only when the company has no team to choose; for the
        // other two categories it is always shown.
        pnlEquipe->setVisible(dblkEquipe->count() == 0);
        // If the box was ticked, this runs its toggle handler at once, which disables the team
        // controls and refilters the old rows before the new list is read.
        cbEquipe->setChecked(false);
    } else {
        pnlEquipe->setText(indice == 1 ? QStringLiteral("Colaboradores demitidos não possuem equipe.")
                                       : QStringLiteral("Candidatos não possuem equipe."));
        pnlEquipe->setVisible(true);
        cbEquipe->setChecked(false);
    }
    // Teams apply to hired people only, and the filter is pointless with an empty team list.
    const bool equipeUsavel = contratados && dblkEquipe->count() > 0;
    cbEquipe->setEnabled(equipeUsavel);
    // The category grid must be on top before abreLista, whose closing Filtrar works on the
    // visible grid.
    pgc->setCurrentIndex(0);
    const CategoriaPessoa categoria = cats[indice];
    abreLista(dbgC, [this, categoria] { return people::pessoasDaCategoria(sessao_, categoria); }, false);
}

// Loads the members of the chosen team into the second grid and brings it to the front. Without a
// current team it does nothing.
void TfrmExtratoColaborador::FiltraEquipe() {
    if (dblkEquipe->currentIndex() < 0) return;
    // Members and the leader, each still employed (or never employed).
    const int equipe = dblkEquipe->currentData().toInt();
    abreLista(dbgCE, [this, equipe] { return people::membrosEmpregadosDaEquipe(sessao_, equipe); }, true);
    // During abreLista the category grid could still be on top, so its Filtrar may have missed the
    // team rows. They are filtered again once their page is showing.
    pgc->setCurrentIndex(1);
    Filtrar();
}

// Rows are hidden, not removed, so their ticks survive a change of search. An empty text shows all
// rows.
void TfrmExtratoColaborador::Filtrar() {
    QTableWidget* g = visivel();
    const QString texto = edtFiltro->text();
    const int colNome = g->columnCount() - 1;
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHidden(r, !texto.isEmpty() && !data::contemTexto(g->item(r, colNome)->text(), texto));
    AvisoDaGrid();
}

// Counts the rows left showing, so the notice covers both an empty list and a search that matches
// nobody.
void TfrmExtratoColaborador::AvisoDaGrid() {
    QTableWidget* g = visivel();
    int visiveis = 0;
    for (int r = 0; r < g->rowCount(); ++r) visiveis += g->isRowHidden(r) ? 0 : 1;
    lblAviso->setVisible(visiveis == 0);
}

// linha is a row of the visible grid, counted with hidden rows included, and it must exist because
// its cell is dereferenced.
void TfrmExtratoColaborador::marca(int linha, bool ligado) {
    visivel()->item(linha, 0)->setCheckState(ligado ? Qt::Checked : Qt::Unchecked);
}

// Counts distinct people, not ticked rows: someone ticked twice in the team grid counts once.
int TfrmExtratoColaborador::ContaSelecionados() const { return int(RetornaSelecionados().size()); }

// Hidden rows are included, so people ticked under one search stay selected while another is
// typed. The ids come in grid order.
QList<int> TfrmExtratoColaborador::RetornaSelecionados() const {
    QList<int> ids;
    QTableWidget* g = visivel();
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->checkState() == Qt::Checked) {
            const int id = g->item(r, 0)->data(Qt::UserRole).toInt();
            if (!ids.contains(id)) ids << id;   // a leader also member: once
        }
    return ids;
}

// Copies the boxes as they stand. A sub-section flag can be true while its section's flag is
// false, so a reader of the result must test both.
people::SecoesExtrato TfrmExtratoColaborador::secoes() const {
    auto m = [this](const char* nome) { return caixas.value(QString::fromLatin1(nome))->isChecked(); };
    people::SecoesExtrato s;
    s.pessoais = m("cbPessoais");
    s.endereco = m("cbEndereco");
    s.contato = m("cbContato");
    s.bancario = m("cbBancario");
    s.secundarios = m("cbSec");
    s.identidade = m("cbIdentidade");
    s.carteira = m("cbCarteira");
    s.habilitacao = m("cbHabilitacao");
    s.nascimento = m("cbNascimento");
    s.dependentes = m("cbDependentes");
    s.outrosDocs = m("cbOutrosDocs");
    s.cha = m("cbCHA");
    s.generico = m("cbGenerico");
    s.especialista = m("cbEspecialista");
    s.habilidade = m("cbHabilidade");
    s.financeiro = m("cbFinanceiro");
    s.car = m("cbCAR");
    s.beneficios = m("cbBeneficios");
    s.reajuste = m("cbReajuste");
    s.ferias = m("cbFerias");
    s.ocorrencias = m("cbOcorrencias");
    s.outros = m("cbOutros");
    s.cursos = m("cbCursos");
    s.mapeamento = m("cbMapeamento");
    s.ocupacao = m("cbOcupacao");
    s.local = m("cbLocal");
    s.foto = ckFoto->isChecked();
    // The second button means one person per sheet; the first, "Sequencial", is the default and
    // leaves this false.
    s.umPorFolha = rdgTipoImpressao[1]->isChecked();
    return s;
}

// Stops with a message when nobody is ticked in the visible grid. Otherwise the same set of
// sections goes to the reading and to the drawing, so that the layout finds the rows it expects.
void TfrmExtratoColaborador::btnGerarClick() {
    const QList<int> ids = RetornaSelecionados();
    if (ids.isEmpty()) {
        ui::showInfo(QStringLiteral("Selecione ao menos um colaborador."), QStringLiteral("Atenção"));
        return;
    }
    const people::SecoesExtrato s = secoes();
    // Errors while preparing or printing are shown, never swallowed.
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao_);   // told; the statement prints without the logo
        {
            // This inner block ends the wait cursor before the preview opens.
            ui::WaitCursor espera;
            // The document is kept in a member, so it outlives this call; the next run replaces
            // it.
            doc_ = people::relatorioExtrato(people::carregaExtrato(sessao_, ids, s), s, logo);
        }
        report::showPreview(doc_, this, QStringLiteral("Extrato Colaborador"), QStringLiteral("Extrato Colaborador"));
    });
}

} // namespace talvane
