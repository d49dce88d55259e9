/*
 * Builds the functions page of an occupation family as a tab widget of data-bound grids and turns
 * its commands into calls on the data module dmFuncoes, which holds the lists and the rules.
 * abreFamilia opens the functions; a tab change then goes through mudouPagina, which posts pending
 * edits and lets entraPagina open the lists of the new page. A refusal comes back through
 * aoRecusar to mostraRecusa, which may itself switch the page. paginaAtual_ is the page last
 * accepted, so code that moves the tabs with their signals blocked has to keep it in step. Reports
 * and exports post pending edits before they read anything.
 */
#include "profiles/funcoes/ufrmOcupacaoFuncoes.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/funcoes/funcaoExcel.h"
#include "profiles/consultasOcupacao.h"
#include "profiles/funcoes/listaTexto.h"
#include "profiles/funcoes/udmOcupacaoFuncoes.h"
#include "profiles/cha/ufrmCHAAdd.h"
#include "profiles/descricaocargo/ufrmRelDescCargo.h"
#include "profiles/cha/ufrmRelatorioFuncaoCHA.h"
#include "profiles/pecasJanela.h"
#include "profiles/mensagens.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using namespace talvane::profiles;

namespace {

using profiles::kAtencao;
using profiles::kAviso;

// Makes a grid bound to one source. An editable grid selects single cells, so that a cell can be
// typed in, while a read-only one selects whole rows. The last column takes the remaining width,
// which is why the column lists may leave its width out.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, const QList<ui::GridColumn>& colunas, bool editavel) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(!editavel);
    g->setRowSelect(!editavel);
    g->setDeleteKeyEnabled(false);   // deletion goes through the actions only
    // Title clicks do not reorder the rows, so the list stays in the order the data module gave
    // it.
    g->setSortOnTitleClick(false);
    g->setColumns(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}


// The starting folder of the file dialogs. Qt returns an empty string when it cannot determine the
// documents folder, and the home folder is used then, so that the callers can append "/" and a
// file name in either case.
QString pastaDocumentos() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return d.isEmpty() ? QDir::homePath() : d;
}

} // namespace

// The steps depend on each other: the sources need the data sets of dmFuncoes, the pages need the
// sources and the actions, and the commands need the grids. The pages have to be added in the
// order of PaginaFuncoes, because tab indexes are compared with its values throughout.
TfraOcupacaoFuncoes::TfraOcupacaoFuncoes(Sessao& sessao, QWidget* parent, const QString& edicao)
    : QWidget(parent), sessao_(sessao), edicao_(edicao) {
    setObjectName(QStringLiteral("fraOcupacaoFuncoes"));
    // Opening a finished file goes through this member and not straight to the desktop, so it can
    // be replaced or left empty; both exports test it before they call it.
    abreArquivo = [](const QString& arquivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };

    dmFuncoes = new TdmOcupacaoFuncoes(sessao, this);
    // Both callbacks are set before any list is opened, since the data module's rules put their
    // questions and refusals through them.
    dmFuncoes->aoConfirmar = [](const QString& t) { return ui::confirm(t); };
    dmFuncoes->aoRecusar = [this](const RecusaFuncoes& r) { mostraRecusa(r); };
    // The data sets are found as children of the data module, so one added there with that parent
    // gets the update error dialog without a change here.
    for (ClientDataSet* ds : dmFuncoes->findChildren<ClientDataSet*>())
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    connect(dmFuncoes, &TdmOcupacaoFuncoes::funcoesAlteradas, this, &TfraOcupacaoFuncoes::funcoesAlteradas);
    connect(dmFuncoes, &TdmOcupacaoFuncoes::atividadeExcluida, this, &TfraOcupacaoFuncoes::atividadeExcluida);

    auto fonteDe = [this](ClientDataSet* ds, const char* nome) { return profiles::fonteNomeada(this, ds, nome); };
    dtsArea = fonteDe(dmFuncoes->cdsArea, "dtsArea");
    dtsAtividade = fonteDe(dmFuncoes->cdsAtividade, "dtsAtividade");
    dtsGenerico = fonteDe(dmFuncoes->cdsGenerico, "dtsGenerico");
    dtsEspecialista = fonteDe(dmFuncoes->cdsEspecialista, "dtsEspecialista");
    // Keeps the order of descricoes(): results, resources, challenges, external contacts, internal
    // contacts. The pages below pick their source by position, from dtsDescricoes[0] to [4], so a
    // change of that order would put lists on the wrong pages. The source's name replaces the
    // first three letters of the data set's name: "cdsResultado" gives "dtsResultado".
    for (const ListaDescricao& d : dmFuncoes->descricoes())
        dtsDescricoes << fonteDe(d.ds, ("dts" + d.ds->objectName().mid(3)).toLatin1().constData());

    // Each action carries its caption, its hint and the access tag it falls under. Deleting,
    // importing and exporting share the tag ExcluiImportaExporta, and the removal of competence
    // links and the Excel export belong to it as well; the three reports carry Nenhuma.
    actNovaArea = ui::acaoNaJanela(this, "actNovaArea", "&Novo", "Inserir Nova Função", access::Tag::Inclui);
    actSalvarArea = ui::acaoNaJanela(this, "actSalvarArea", "&Salvar", "Salvar Função Selecionada", access::Tag::Salva);
    actCancelarArea = ui::acaoNaJanela(this, "actCancelarArea", "&Cancelar", "Cancelar Edição da Função Selecionada",
                                       access::Tag::Cancela);
    actExcluirArea = ui::acaoNaJanela(this, "actExcluirArea", "&Excluir", "Excluir Função Selecionada",
                                      access::Tag::ExcluiImportaExporta);
    actExport = ui::acaoNaJanela(this, "actExport", "Exportar", "Exportar Funções para um Arquivo de Texto",
                                 access::Tag::ExcluiImportaExporta);
    actImport = ui::acaoNaJanela(this, "actImport", "Importar", "Importar Funções de um Arquivo de Texto ",
                                 access::Tag::ExcluiImportaExporta);
    actRelatorioFuncao = ui::acaoNaJanela(this, "actRelatorioFuncao", "Relatório de Função", "Relatório de Função ",
                                          access::Tag::Nenhuma);
    actRelatorioResp = ui::acaoNaJanela(this, "actRelatorioResp", "Relatório de Responsabilidade",
                                        "Relatório de Responsábilidade", access::Tag::Nenhuma);
    actRelFuncaoISO = ui::acaoNaJanela(this, "actRelFuncaoISO", "Relatório padrão ISO", "Relatório padrão ISO",
                                       access::Tag::Nenhuma);
    actFuncaoExcel = ui::acaoNaJanela(this, "actFuncaoExcel", "Excel", "Exportar para Excel",
                                      access::Tag::ExcluiImportaExporta);
    actNovaAtividade = ui::acaoNaJanela(this, "actNovaAtividade", "&Novo", "Inserir Nova Responsabilidade",
                                        access::Tag::Inclui);
    actSalvarAtividade = ui::acaoNaJanela(this, "actSalvarAtividade", "&Salvar", "Salvar Responsabilidade Selecionada",
                                          access::Tag::Salva);
    actCancelarAtividade = ui::acaoNaJanela(this, "actCancelarAtividade", "&Cancelar",
                                            "Cancelar Edição da Responsabilidade Selecionada", access::Tag::Cancela);
    actExcluirAtividade = ui::acaoNaJanela(this, "actExcluirAtividade", "&Excluir", "Excluir Responsabilidade Selecionada",
                                           access::Tag::ExcluiImportaExporta);
    actExportAtividade = ui::acaoNaJanela(this, "actExportAtividade", "Exportar",
                                          "Exportar Responsabilidades para um Arquivo de Texto ",
                                          access::Tag::ExcluiImportaExporta);
    actImportAtividade = ui::acaoNaJanela(this, "actImportAtividade", "Importar",
                                          "Importar Responsabilidades de um Arquivo de Texto ",
                                          access::Tag::ExcluiImportaExporta);
    // One action serves two pages: the knowledge and the skills toolbars each get a button for it,
    // and novoCHA looks at the current page to know which list to show afterwards.
    actNovoCHA = ui::acaoNaJanela(this, "actNovoCHA", "Inserir", "Inserir Novo Conhecimento e/ou Habilidades",
                                  access::Tag::Outra);
    actRemoverGenerico = ui::acaoNaJanela(this, "actRemoverGenerico", "Remover", "Remover Conhecimento Generico Selecionado",
                                          access::Tag::ExcluiImportaExporta);
    actRemoverEspecialista = ui::acaoNaJanela(this, "actRemoverEspecialista", "Remover",
                                              "Remover Conhecimento Especialista Selecionado",
                                              access::Tag::ExcluiImportaExporta);
    actRemoverHabilidade = ui::acaoNaJanela(this, "actRemoverHabilidade", "Remover", "Remover Habilidade Selecionada",
                                            access::Tag::ExcluiImportaExporta);
    actNovoTR = ui::acaoNaJanela(this, "actNovoTR", "&Novo", "Inserir Novo Resultado Esperado", access::Tag::Inclui);
    actSalvarTR = ui::acaoNaJanela(this, "actSalvarTR", "&Salvar", "Salvar Resultado Esperado Selecionado",
                                   access::Tag::Salva);
    actCancelTR = ui::acaoNaJanela(this, "actCancelTR", "&Cancelar", "Cancelar Edição do Resultado Esperado Selecionado",
                                   access::Tag::Cancela);
    actExlcuirTr = ui::acaoNaJanela(this, "actExlcuirTr", "&Excluir", "Excluir Resultado Esperado Selecionado",
                                    access::Tag::ExcluiImportaExporta);
    actNovoRecurso = ui::acaoNaJanela(this, "actNovoRecurso", "&Novo", "Inserir Novo Recurso Necessário",
                                      access::Tag::Inclui);
    actSalvarRecurso = ui::acaoNaJanela(this, "actSalvarRecurso", "&Salvar", "Salvar Recurso Necessário Selecionado",
                                        access::Tag::Salva);
    actCancelarRecurso = ui::acaoNaJanela(this, "actCancelarRecurso", "&Cancelar",
                                          "Cancelar Edição do Recurso Necessário Selecionado", access::Tag::Cancela);
    actExcluirRecurso = ui::acaoNaJanela(this, "actExcluirRecurso", "&Excluir", "Excluir Recurso Necessário Selecionado",
                                         access::Tag::ExcluiImportaExporta);
    actNovoDesafio = ui::acaoNaJanela(this, "actNovoDesafio", "&Novo", "Inserir Novo Desafio", access::Tag::Inclui);
    actSalvarDesafio = ui::acaoNaJanela(this, "actSalvarDesafio", "&Salvar", "Salvar Desafio Selecionado",
                                        access::Tag::Salva);
    actCAncelarDesafio = ui::acaoNaJanela(this, "actCAncelarDesafio", "&Cancelar", "Cancelar Edição do Desafio Selecionado",
                                          access::Tag::Cancela);
    actExcluirDesafio = ui::acaoNaJanela(this, "actExcluirDesafio", "&Excluir", "Excluir Desafio Selecionado",
                                         access::Tag::ExcluiImportaExporta);
    actInserirContato = ui::acaoNaJanela(this, "actInserirContato", "&Novo", "Inserir Novo Contato Exigido",
                                         access::Tag::Inclui);
    actSalvarContrato = ui::acaoNaJanela(this, "actSalvarContrato", "&Salvar", "Salvar Contato Exigido Selecionado",
                                         access::Tag::Salva);
    actCancelarContrato = ui::acaoNaJanela(this, "actCancelarContrato", "&Cancelar",
                                           "Cancelar Edição do Contato Exigido Selecionado", access::Tag::Cancela);
    actExcluirContatoExigido = ui::acaoNaJanela(this, "actExcluirContatoExigido", "&Excluir",
                                                "Excluir Contato Exigido Selecionado", access::Tag::ExcluiImportaExporta);
    actInserirContato2 = ui::acaoNaJanela(this, "actInserirContato2", "&Novo", "Inserir Novo Contato Exigido",
                                          access::Tag::Inclui);
    actSalvarContato2 = ui::acaoNaJanela(this, "actSalvarContato2", "&Salvar", "Salvar Contato Exigido Selecionado",
                                         access::Tag::Salva);
    actCancelarContato2 = ui::acaoNaJanela(this, "actCancelarContato2", "&Cancelar",
                                           "Cancelar Edição do Contato Exigido Selecionado", access::Tag::Cancela);
    actExcluirContato2 = ui::acaoNaJanela(this, "actExcluirContato2", "&Excluir", "Excluir Contato Exigido Selecionado",
                                          access::Tag::ExcluiImportaExporta);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    pgcFuncoes = new QTabWidget(this);
    pgcFuncoes->setObjectName(QStringLiteral("pgcFuncoes"));
    lay->addWidget(pgcFuncoes);

    // Adds one tab and returns its widget and layout for the caller to fill. With comRotulo the
    // page starts with a bold label, 1.2 times the normal size (10 points become 12), which is
    // added to lblFuncao so that atualizaRotulos can write the current function's name in it.
    auto pagina = [this](const char* nome, const char* titulo, bool comRotulo) {
        auto* w = new QWidget(pgcFuncoes);
        w->setObjectName(QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(w);
        if (comRotulo) {
            auto* r = new QLabel(w);
            // The number comes from the labels made so far and not from the tab index. The
            // functions page has no label, so "Responsabilidade", tab 1, gets lblFuncao1 and
            // "Conhecimentos" gets lblFuncao2.
            r->setObjectName(QStringLiteral("lblFuncao%1").arg(lblFuncao.size() + 1));
            QFont f = r->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.2);
            r->setFont(f);
            l->addWidget(r);
            lblFuncao << r;
        }
        pgcFuncoes->addTab(w, QString::fromUtf8(titulo));
        return std::pair{w, l};
    };

    // "Funções".
    {
        // No label here: the grid itself shows which function is current.
        auto [w, l] = pagina("tabArea", "Funções", false);
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlArea"),
                           {{actNovaArea, "spdNovaArea"}, {actSalvarArea, "spdSalvarArea"},
                            {actCancelarArea, "spdCancelarArea"}, {actExcluirArea, "spdExcluirArea"}, {nullptr, ""},
                            {actExport, "spdExport"}, {actImport, "spdImport"}, {nullptr, ""},
                            {actRelatorioFuncao, "spdRelatorioFuncao"}, {actRelatorioResp, "spdRelatorioResp"},
                            {actRelFuncaoISO, "spdRelFuncaoISO"}, {actFuncaoExcel, "spdFuncaoExcel"}}));
        dbgArea = grade(w, QStringLiteral("dbgArea"), dtsArea,
                        {{QStringLiteral("Area"), QStringLiteral("Área"), 320}, {QStringLiteral("Objetivo"), QStringLiteral("Objetivo")}},
                        true);
        l->addWidget(dbgArea, 1);
    }
    // "Responsabilidade".
    {
        auto [w, l] = pagina("tabResponsabilidade", "Responsabilidade", true);
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlAtividade"),
                           {{actNovaAtividade, "spdNovaAtividade"}, {actSalvarAtividade, "spdSalvarAtividade"},
                            {actCancelarAtividade, "spdCancelarAtividade"}, {actExcluirAtividade, "spdExcluirAtividade"},
                            {nullptr, ""}, {actExportAtividade, "spdExportAtividade"},
                            {actImportAtividade, "spdImportAtividade"}}));
        ui::OpcoesBusca ob;
        ob.nomeBusca = QStringLiteral("edtBuscaAtividade");
        ob.dica = QStringLiteral("Digite para filtrar a(s) atividade(s)");
        ui::LinhaBusca lb = ui::linhaBusca(w, ob);
        lb.rotulo->setText(QStringLiteral("Buscar Responsabilidade:"));
        edtBuscaAtividade = lb.busca;
        btnLimparFiltro = lb.limpar;
        l->addLayout(lb.linha);
        // The memo and the grid below share dtsAtividade, so the memo shows the text of the row
        // selected in the grid. It is read-only, which leaves the grid as the place where the text
        // is typed.
        memAtividade = ui::campoMemo(w, QStringLiteral("memAtividade"), dtsAtividade, QStringLiteral("Atividade"), 80);
        memAtividade->setReadOnly(true);
        l->addWidget(memAtividade);
        dbgAtividade = grade(w, QStringLiteral("dbgAtividade"), dtsAtividade,
                             {{QStringLiteral("Atividade"), QStringLiteral("Atividade")}}, true);
        l->addWidget(dbgAtividade, 1);
    }
    // "Conhecimentos".
    {
        auto [w, l] = pagina("tabConhecimentos", "Conhecimentos", true);
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlConhecimento"),
                           {{actNovoCHA, "spdNovoCHA"}, {actRemoverGenerico, "spdRemoverGenerico"}}));
        dbgConhecimento = grade(w, QStringLiteral("dbgConhecimento"), dtsGenerico,
                                {{QStringLiteral("Descricao"), QStringLiteral("Conhecimentos Genéricos")}}, false);
        // The stretch factors 3 here and 2 for the group below divide the spare height: the
        // generic links get three fifths and the specialist links two fifths.
        l->addWidget(dbgConhecimento, 3);
        gbEspecialista = ui::grupo(w, QStringLiteral("Conhecimento Especialista"), QStringLiteral("gbEspecialista"));
        auto* le = new QVBoxLayout(gbEspecialista);
        le->addWidget(ui::barraDeDetalhe(gbEspecialista, QStringLiteral("pnlEspecialista"),
                            {{actRemoverEspecialista, "spdRemoverEspecialista"}}));
        // These rows hang on the link selected in the grid above: cdsEspecialista holds the
        // specialist links of the current knowledge link and not those of the whole function.
        dbgEspecialista = grade(gbEspecialista, QStringLiteral("dbgEspecialista"), dtsEspecialista,
                                {{QStringLiteral("Descricao"), QStringLiteral("Conhecimento Especialista")}}, false);
        le->addWidget(dbgEspecialista, 1);
        l->addWidget(gbEspecialista, 2);
    }
    // "Habilidades".
    {
        auto [w, l] = pagina("tabHabilidades", "Habilidades", true);
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnlHabilidade"),
                           {{actNovoCHA, "spdNovoCHA2"}, {actRemoverHabilidade, "spdRemoverHabilidade"}}));
        // Bound to the same source as dbgConhecimento. The data set is filtered by Tipo, so at any
        // moment both grids hold the same kind of rows, and entraPagina has to call abreGenericos
        // with "H" before this page shows skills.
        dbgHabilidade = grade(w, QStringLiteral("dbgHabilidade"), dtsGenerico,
                              {{QStringLiteral("Descricao"), QStringLiteral("Habilidades")}}, false);
        l->addWidget(dbgHabilidade, 1);
    }
    // The three single lists.
    auto listaSimples = [&](const char* nome, const char* titulo, const char* prefixo, DataSource* fonte, const QString& campo,
                            const char* coluna, QList<std::pair<QAction*, const char*>> acoes) {
        // The object names of the toolbar and the grid both come from the prefix: "Resultado"
        // gives pnlResultado and dbgResultado. The grid is returned because the commands need it
        // to place the cursor in a new row.
        auto [w, l] = pagina(nome, titulo, true);
        l->addWidget(ui::barraDeDetalhe(w, QStringLiteral("pnl") + QString::fromLatin1(prefixo), acoes));
        ui::DBGrid* g = grade(w, QStringLiteral("dbg") + QString::fromLatin1(prefixo), fonte,
                              {{campo, QString::fromUtf8(coluna)}}, true);
        l->addWidget(g, 1);
        return g;
    };
    dbgResultado = listaSimples("tabResultado", "Resultado Esperado", "Resultado", dtsDescricoes[0], QStringLiteral("ResultadoEsperado"),
                                "Resultado Esperado",
                                {{actNovoTR, "spdNovoTR"}, {actSalvarTR, "spdSalvarTR"}, {actCancelTR, "spdCancelTR"},
                                 {actExlcuirTr, "spdExlcuirTr"}});
    dbgRecurso = listaSimples("tabRecurso", "Recurso Necessário", "Recurso", dtsDescricoes[1], QStringLiteral("RecursoNecessario"),
                              "Recurso Esperado",
                              {{actNovoRecurso, "spdNovoRecurso"}, {actSalvarRecurso, "spdSalvarRecurso"},
                               {actCancelarRecurso, "spdCancelarRecurso"}, {actExcluirRecurso, "spdExcluirRecurso"}});
    dbgDesafio = listaSimples("tabDesafios", "Principais Desafios", "Desafio", dtsDescricoes[2], QStringLiteral("PrincipaisDesafios"),
                              "Desafios",
                              {{actNovoDesafio, "spdNovoDesafio"}, {actSalvarDesafio, "spdSalvarDesafio"},
                               {actCAncelarDesafio, "spdCAncelarDesafio"}, {actExcluirDesafio, "spdExcluirDesafio"}});
    // "Contato Exigido".
    {
        auto [w, l] = pagina("tabContato", "Contato Exigido", true);
        splContato = new QSplitter(Qt::Horizontal, w);
        splContato->setObjectName(QStringLiteral("splContato"));
        // Builds one half of the contacts page. The grid goes back through the pointer g because
        // the return value is the panel, which the caller may keep or drop.
        auto painel = [this](const char* nome, const char* titulo, const char* prefixo, DataSource* fonte, const char* coluna,
                             QList<std::pair<QAction*, const char*>> acoes, ui::DBGrid** g) {
            auto* p = new QWidget(splContato);
            p->setObjectName(QString::fromLatin1(nome));
            auto* pl = new QVBoxLayout(p);
            pl->setContentsMargins(0, 0, 0, 0);
            auto* t = new QLabel(QString::fromUtf8(titulo), p);
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            pl->addWidget(t);
            pl->addWidget(ui::barraDeDetalhe(p, QStringLiteral("pnl") + QString::fromLatin1(prefixo), acoes));
            *g = grade(p, QStringLiteral("dbg") + QString::fromLatin1(prefixo), fonte,
                       {{QStringLiteral("ContatoExigido"), QString::fromUtf8(coluna)}}, true);
            pl->addWidget(*g, 1);
            splContato->addWidget(p);
            return p;
        };
        // Both halves show the column ContatoExigido, but from two data sets, one for Tipo 'E' and
        // one for Tipo 'I', so each has its own current row and its own pending edit.
        pnlContatoExterno = painel("pnlContatoExterno", "  Contato Exigido Externo:", "ContatoE", dtsDescricoes[3], "Contato Exigido",
                                   {{actInserirContato, "spdInserirContato"}, {actSalvarContrato, "spdSalvarContrato"},
                                    {actCancelarContrato, "spdCancelarContrato"},
                                    {actExcluirContatoExigido, "spdExcluirContatoExigido"}},
                                   &dbgContatoE);
        painel("pnlContatoInterno", "  Contato Exigido Interno:", "ContatoI", dtsDescricoes[4], "Contato",
               {{actInserirContato2, "spdInserirContato2"}, {actSalvarContato2, "spdSalvarContato2"},
                {actCancelarContato2, "spdCancelarContato2"}, {actExcluirContato2, "spdExcluirContato2"}},
               &dbgContatoI);
        l->addWidget(splContato, 1);
    }

    // ---- commands -------------------------------------------------------------------
    ui::aoMudarAba(pgcFuncoes, [this](int i) { mudouPagina(i); });
    // A double click on a function leads to its responsibilities. A new, unsaved function has the
    // number 0 and stays on the list, and so does the window when the "CV" edition has hidden that
    // page. The page change runs through mudouPagina, so a pending edit is posted on the way.
    ui::aoDuploCliqueRegistro(dbgArea, access::Tag::Nenhuma, [this] {
        if (dmFuncoes->funcaoAtual() > 0 && !pgcFuncoes->isTabVisible(pgResponsabilidade)) return;
        if (dmFuncoes->funcaoAtual() > 0) pgcFuncoes->setCurrentIndex(pgResponsabilidade);
    });

    // Connects the four standard actions of one list. The inner lambdas copy the pointers they
    // need, because the parameters are gone by the time an action is triggered.
    auto ligaLista = [this](ClientDataSet* ds, QAction* novo, QAction* salvar, QAction* cancelar, QAction* excluir,
                            ui::DBGrid* g, const QString& campo) {
        ui::aoAcionar(novo, [this, ds, g, campo] {
            dmFuncoes->novo(ds);
            g->setFocus();
            const int col = g->columnOfField(campo);
            // Record numbers start at 1 and model rows at 0: a new row with recNo 5 is row 4 of
            // the grid. A column below 0 means that the grid does not show the field, and the
            // current cell is then left alone.
            if (col >= 0) g->setCurrentIndex(g->model()->index(ds->recNo() - 1, col));
        });
        // The result can be ignored: a rule that refuses the save has already told the user
        // through aoRecusar, and the record stays in edit for correction or has its edit
        // cancelled.
        ui::aoAcionar(salvar, [this, ds] { dmFuncoes->salva(ds); });
        ui::aoAcionar(cancelar, [ds] {
            // Cancelling is meant for a pending edit, so the action does nothing while the list is
            // closed or merely being browsed.
            if (ds->active() && ds->isEditing()) ds->cancel();
        });
        // Deleting a function (and what hangs on it) shows the hourglass.
        ui::aoAcionar(excluir, [this, ds] {
            // The functions and the responsibilities have deletions of their own; any other list
            // given to ligaLista is taken to be one of the description lists. A new list of
            // another kind would need its own branch here.
            if (ds == dmFuncoes->cdsArea) dmFuncoes->excluiFuncao();
            else if (ds == dmFuncoes->cdsAtividade) dmFuncoes->excluiAtividade();
            else dmFuncoes->excluiDescricao(ds);
            // Deleting a function makes another one current, or none, so the name at the top of
            // the pages is written again.
            atualizaRotulos();
        }, ds == dmFuncoes->cdsArea ? ui::Ampulheta::Sim : ui::Ampulheta::Nao);
    };
    // The field named last is where the cursor lands after "Novo". It has to be a column of that
    // grid, otherwise columnOfField finds nothing and the cursor is not placed.
    ligaLista(dmFuncoes->cdsArea, actNovaArea, actSalvarArea, actCancelarArea, actExcluirArea, dbgArea, QStringLiteral("Area"));
    ligaLista(dmFuncoes->cdsAtividade, actNovaAtividade, actSalvarAtividade, actCancelarAtividade, actExcluirAtividade,
              dbgAtividade, QStringLiteral("Atividade"));
    ligaLista(dmFuncoes->cdsResultado, actNovoTR, actSalvarTR, actCancelTR, actExlcuirTr, dbgResultado,
              QStringLiteral("ResultadoEsperado"));
    ligaLista(dmFuncoes->cdsRecurso, actNovoRecurso, actSalvarRecurso, actCancelarRecurso, actExcluirRecurso, dbgRecurso,
              QStringLiteral("RecursoNecessario"));
    ligaLista(dmFuncoes->cdsDesafio, actNovoDesafio, actSalvarDesafio, actCAncelarDesafio, actExcluirDesafio, dbgDesafio,
              QStringLiteral("PrincipaisDesafios"));
    ligaLista(dmFuncoes->cdsContatoE, actInserirContato, actSalvarContrato, actCancelarContrato, actExcluirContatoExigido,
              dbgContatoE, QStringLiteral("ContatoExigido"));
    ligaLista(dmFuncoes->cdsContatoI, actInserirContato2, actSalvarContato2, actCancelarContato2, actExcluirContato2,
              dbgContatoI, QStringLiteral("ContatoExigido"));

    // The flag chooses the list: false for the functions of the family, true for the
    // responsibilities of the current function.
    ui::aoAcionar(actExport, [this] { ExportaListaTexto(false); });
    ui::aoAcionar(actImport, [this] { ImportaListaTexto(false); });
    ui::aoAcionar(actExportAtividade, [this] { ExportaListaTexto(true); });
    ui::aoAcionar(actImportAtividade, [this] { ImportaListaTexto(true); });
    ui::aoAcionar(actFuncaoExcel, [this] { ExportaFuncaoExcel(); });
    // The number is the report type handed on by relatorio: 1 for the function report, 2 for the
    // responsibility report.
    ui::aoAcionar(actRelatorioFuncao, [this] { relatorio(1); });
    ui::aoAcionar(actRelatorioResp, [this] { relatorio(2); });
    ui::aoAcionar(actRelFuncaoISO, [this] {
        // Posting comes before the test of the function: a function just typed in has the number 0
        // until it is saved, and it would be taken for no selection. After a refusal the report is
        // not opened, as the user has already seen the reason.
        if (!dmFuncoes->postaPendentes()) return;
        if (dmFuncoes->funcaoAtual() <= 0) {
            ui::messages().show(kAtencao, QStringLiteral("Necessário selecionar uma função."), ui::Icon::Information);
            return;
        }
        AbreRelatorioFuncaoISO(sessao_, this, dmFuncoes->funcaoAtual());
    });
    ui::aoAcionar(actNovoCHA, [this] { novoCHA(); });
    ui::aoAcionar(actRemoverGenerico, [this] { dmFuncoes->removeConhecimento(); });
    ui::aoAcionar(actRemoverEspecialista, [this] { dmFuncoes->removeEspecialista(); });
    ui::aoAcionar(actRemoverHabilidade, [this] { dmFuncoes->removeHabilidade(); });

    // The filter follows each keystroke. Code that changes the text without wanting this has to
    // block the signals of the edit, as entraPagina does.
    connect(edtBuscaAtividade, &QLineEdit::textChanged, this, [this](const QString& t) {
        ui::executa([this, t] { dmFuncoes->filtraAtividades(t); });
    });
    if (auto* b = qobject_cast<QAbstractButton*>(btnLimparFiltro))
        ui::aoClicar(b, access::Tag::Nenhuma, [this] {
            edtBuscaAtividade->clear();
            // The filter is removed explicitly as well, because clear() sends no textChanged when
            // the edit is already empty.
            dmFuncoes->filtraAtividades(QString());
            edtBuscaAtividade->setFocus();
        });

    // Whether a link can be removed depends on both lists, as a specialist link needs a knowledge
    // link above it. Moving, reopening or changing either one therefore works out all three
    // removal actions again.
    for (DataSource* s : {dtsGenerico, dtsEspecialista}) {
        connect(s, &DataSource::scrolled, this, &TfraOcupacaoFuncoes::atualizaRemocoes);
        connect(s, &DataSource::dataReset, this, &TfraOcupacaoFuncoes::atualizaRemocoes);
        connect(s, &DataSource::dataSetChanged, this, &TfraOcupacaoFuncoes::atualizaRemocoes);
        connect(s, &DataSource::stateChanged, this, &TfraOcupacaoFuncoes::atualizaRemocoes);
    }
    // The loop variable has a single pointer-to-member type, so a signal added to this list must
    // have the same parameters as the others. recordChanged is included so that the labels follow
    // the name while the function is being edited.
    for (auto sinal : {&DataSource::scrolled, &DataSource::dataReset, &DataSource::recordChanged, &DataSource::stateChanged})
        connect(dtsArea, sinal, this, &TfraOcupacaoFuncoes::atualizaRotulos);
    // Sets the starting state: as long as no links are open, the three removal actions are
    // disabled.
    atualizaRemocoes();
    // Comes last because it hides a tab, actions and a group that have to exist by then.
    if (edicao_ == QLatin1String("CV")) aplicaEdicaoCV();
}

// The data module and the sources go with the children, after this frame's own
// members: the sources' last signals (their data sets destroyed) must not reach it.
TfraOcupacaoFuncoes::~TfraOcupacaoFuncoes() {
    for (DataSource* s : findChildren<DataSource*>()) s->disconnect(this);
    dmFuncoes->disconnect(this);
}

// Called by the data module just before it throws data::Abort, so the refused record is still in
// its edit state here. The order matters: the message first, then the page, then the focus,
// because the grid is looked for on the page that is then visible.
void TfraOcupacaoFuncoes::mostraRecusa(const RecusaFuncoes& r) {
    ui::messages().show(r.titulo, r.texto, r.titulo == kAviso ? ui::Icon::Warning : ui::Icon::Information);
    if (r.pagina >= 0 && pgcFuncoes->currentIndex() != r.pagina) {
        // With the signals on, the page change would enter mudouPagina, which posts the pending
        // edits again and would meet the same refusal. As it is bypassed, paginaAtual_ is set by
        // hand.
        const QSignalBlocker b(pgcFuncoes);
        pgcFuncoes->setCurrentIndex(r.pagina);
        paginaAtual_ = r.pagina;
    }
    if (r.cancela && r.ds) {
        // A move in the grid posted it: the edit goes once the post has failed.
        QPointer<ClientDataSet> ds(r.ds);
        // When the timer fires, the list may have been destroyed, closed or taken out of edit, so
        // each of these is tested first. Giving the frame as context drops the call if the frame
        // itself has gone.
        QTimer::singleShot(0, this, [ds] {
            if (ds && ds->active() && ds->isEditing()) ds->cancel();
        });
    }
    if (!r.ds || r.campo.isEmpty()) return;
    for (ui::DBGrid* g : findChildren<ui::DBGrid*>()) {
        // Two grids can show the same data set, as the knowledge and skills pages do, so grids on
        // hidden pages are passed over. isVisibleTo asks about visibility within this frame and
        // works even while the whole window is hidden.
        if (g->dataSet() != r.ds || !g->isVisibleTo(this)) continue;
        const int col = g->columnOfField(r.campo);
        if (col < 0) continue;
        g->setFocus();
        // A record number of 0 means that there is no current row; the grid then gets the focus
        // without a cell being selected.
        if (r.ds->recNo() > 0) g->setCurrentIndex(g->model()->index(r.ds->recNo() - 1, col));
        break;
    }
}

// ---- family and pages -----------------------------------------------------------------

void TfraOcupacaoFuncoes::abreFamilia(int FamiliaID) {
    // Starts a family on the list page. The tabs move with their signals blocked, so mudouPagina
    // does not run against the lists of the previous family; for the same reason the labels and
    // the removal actions are updated explicitly at the end. A FamiliaID of 0 closes the lists.
    familiaID_ = FamiliaID;
    {
        const QSignalBlocker b(pgcFuncoes);
        pgcFuncoes->setCurrentIndex(pgFuncoes);
        paginaAtual_ = pgFuncoes;
    }
    dmFuncoes->abreFuncoes(FamiliaID);
    atualizaRotulos();
    atualizaRemocoes();
}

// False means that a rule refused a record, and mostraRecusa has by then shown the message and,
// where the refusal names one, the page.
bool TfraOcupacaoFuncoes::postaPendentes() { return dmFuncoes->postaPendentes(); }

void TfraOcupacaoFuncoes::fecha() {
    // Posting has to come before fechaTudo, since a closed list has no edit left to post. The
    // family number goes back to 0 so that a later selecionaFuncoes does not reopen the old
    // family.
    dmFuncoes->postaPendentes();
    dmFuncoes->fechaTudo();
    familiaID_ = 0;
    atualizaRotulos();
}

// Goes back to the list page and reads the functions again. An open list is refreshed; a closed
// one is opened if a family is set, and with family 0 nothing is read.
void TfraOcupacaoFuncoes::selecionaFuncoes() {
    {
        const QSignalBlocker b(pgcFuncoes);
        pgcFuncoes->setCurrentIndex(pgFuncoes);
        paginaAtual_ = pgFuncoes;
    }
    // A failure is told in the window's own words, not the error's.
    if (!ui::executaSemAviso([this] {
            // Pending edits go to the database first, so that the refresh that follows reads them
            // back with the other rows.
            dmFuncoes->postaPendentes();
            if (dmFuncoes->cdsArea->active()) dmFuncoes->cdsArea->refresh();
            else if (familiaID_ > 0) dmFuncoes->abreFuncoes(familiaID_);
        }))
        ui::showError(QStringLiteral("Ocorreu um problema inesperado no sistema.\n"
                                     "Se o problema persistir entre em contato com o desenvolvedor."));
    atualizaRotulos();
}

void TfraOcupacaoFuncoes::aplicaEdicaoCV() {
    // The tab is hidden and not removed: a hidden tab keeps its index, so the values of
    // PaginaFuncoes still fit the pages after it. Removing it would move "Conhecimentos" from 2 to
    // 1.
    pgcFuncoes->setTabVisible(pgResponsabilidade, false);
    for (QAction* a : {actRelatorioFuncao, actRelatorioResp, actRelFuncaoISO, actFuncaoExcel}) a->setVisible(false);
    gbEspecialista->setVisible(false);
}

// Runs after the tab widget has already moved, so refusing a page means moving back. paginaAtual_
// still holds the page that was left, and a change to that same page needs no work.
void TfraOcupacaoFuncoes::mudouPagina(int indice) {
    if (indice == paginaAtual_) return;
    auto volta = [this] {
        const QSignalBlocker b(pgcFuncoes);
        pgcFuncoes->setCurrentIndex(paginaAtual_);
    };
    // No page but the list while the family has no function.
    if (indice != pgFuncoes && dmFuncoes->funcaoAtual() <= 0) {
        // A new function that was typed in but not saved has a row and the number 0. It is posted
        // here, and the page opens if that gave it a number. With no row at all, or after a
        // refusal, the tabs go back.
        if (!(dmFuncoes->temFuncao() && dmFuncoes->postaPendentes() && dmFuncoes->funcaoAtual() > 0)) {
            volta();
            return;
        }
    }
    // A pending function or responsibility edit is posted first.
    bool ok = false;
    const int anterior = paginaAtual_;
    // Set before the page is entered, because opening the lists sends signals to atualizaRemocoes,
    // which reads paginaAtual_. A refusal may also overwrite it through mostraRecusa, so the old
    // value is kept in anterior.
    paginaAtual_ = indice;
    ui::executa([&] {
        // A refusal returns early without an exception, so whether the page was entered is tracked
        // in ok and not taken from the result of executa.
        if (!dmFuncoes->postaPendentes()) return;
        entraPagina(indice);
        ok = true;
    });
    // Goes back only if nobody else has moved the tabs. Take a move from page 1 to page 4: a
    // refusal that names page 1 has already shown it, so the index is 1 and not 4 and nothing is
    // done. A refusal with page -1 leaves the index at 4, and the old page is restored here.
    if (!ok && pgcFuncoes->currentIndex() == indice) {
        paginaAtual_ = anterior;
        volta();
    }
    atualizaRotulos();
    atualizaRemocoes();
}

// Opens the lists a page shows when the page is entered, so the details of a function are not read
// until they are looked at. The functions page falls to the default, as its list is opened by
// abreFamilia.
void TfraOcupacaoFuncoes::entraPagina(int indice) {
    switch (indice) {
    case pgResponsabilidade: {
        // The search starts empty on each entry. The signals are blocked so that clearing the edit
        // does not filter through textChanged; the filter is removed once, by the call below,
        // before the list opens.
        const QSignalBlocker b(edtBuscaAtividade);
        edtBuscaAtividade->clear();
        dmFuncoes->filtraAtividades(QString());
        dmFuncoes->abreAtividades();
        break;
    }
    case pgConhecimentos:
        dmFuncoes->abreGenericos(QStringLiteral("C"));
        break;
    case pgHabilidades:
        dmFuncoes->abreGenericos(QStringLiteral("H"));
        break;
    case pgResultado:
        dmFuncoes->abreDescricao(dmFuncoes->cdsResultado);
        break;
    case pgRecurso:
        dmFuncoes->abreDescricao(dmFuncoes->cdsRecurso);
        break;
    case pgDesafios:
        dmFuncoes->abreDescricao(dmFuncoes->cdsDesafio);
        break;
    case pgContato:
        // The two halves are sized as the page is entered, since resizeEvent leaves them alone
        // while another page is current.
        ajustaContatos();
        dmFuncoes->abreDescricao(dmFuncoes->cdsContatoE);
        dmFuncoes->abreDescricao(dmFuncoes->cdsContatoI);
        break;
    default:
        break;
    }
}

void TfraOcupacaoFuncoes::ajustaContatos() {
    const int largura = splContato->width();
    // Without a width there is nothing to divide, and the sizes would both be 0.
    if (largura <= 0) return;
    // The external half gets a little less than the internal one: at a width of 1000 the division
    // gives 454 after the cut to a whole number, and the internal half gets the other 546.
    const int esquerda = int(largura / 2.2);
    splContato->setSizes({esquerda, largura - esquerda});
}

void TfraOcupacaoFuncoes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While the contacts are shown, each resize sets the proportion again, so a divider the user
    // has moved returns to it.
    if (paginaAtual_ == pgContato) ajustaContatos();
}

// The labels of all pages get the same text, including the hidden ones, so a page needs no update
// of its own when it comes to the front.
void TfraOcupacaoFuncoes::atualizaRotulos() {
    const QString nome = dmFuncoes->nomeFuncao();
    for (QLabel* l : lblFuncao) l->setText(QStringLiteral("Função: ") + nome);
}

// The links of both kinds share cdsGenerico, so rows alone do not tell which removal applies; the
// current page decides. With three knowledge links shown and no specialist link, the generic
// removal is enabled, the specialist one is not, and the skill removal is not either.
void TfraOcupacaoFuncoes::atualizaRemocoes() {
    ClientDataSet* g = dmFuncoes->cdsGenerico;
    const bool itens = g->active() && !g->isEmpty();
    const bool conhecimentos = itens && paginaAtual_ == pgConhecimentos;
    actRemoverGenerico->setEnabled(conhecimentos);
    actRemoverEspecialista->setEnabled(conhecimentos && dmFuncoes->cdsEspecialista->active() &&
                                       !dmFuncoes->cdsEspecialista->isEmpty());
    actRemoverHabilidade->setEnabled(itens && paginaAtual_ == pgHabilidades);
}

// ---- competences and reports -------------------------------------------------------------

void TfraOcupacaoFuncoes::novoCHA() {
    // Links are stored under a saved function, so without a number the dialog is not opened.
    const int funcao = dmFuncoes->funcaoAtual();
    if (funcao <= 0) return;
    ui::executa([&] {
        std::unique_ptr<TfrmCHAAdd> frm;
        {
            // The hourglass covers the loading, not the dialog the user works in.
            ui::WaitCursor espera;
            frm = std::make_unique<TfrmCHAAdd>(sessao_, this, false, funcao, edicao_);
        }
        ui::execModal(frm.get());
        // Read again, on the same knowledge item when it is still there.
        ClientDataSet* g = dmFuncoes->cdsGenerico;
        // The item is remembered by its GenericoCHAID and not by its position, because links added
        // in the dialog can shift the rows.
        const QVariant atual = g->active() && !g->isEmpty() ? g->fieldValue(QStringLiteral("GenericoCHAID")) : QVariant();
        // abreGenericos reads the links only when the list is closed, so without this close the
        // new ones would not appear.
        g->close();
        dmFuncoes->abreGenericos(paginaAtual_ == pgHabilidades ? QStringLiteral("H") : QStringLiteral("C"));
        // The specialist list belongs to one knowledge link, so it is opened for the row just
        // found. If the item has gone, the current row stays where abreGenericos left it.
        if (atual.isValid() && g->locate(QStringLiteral("GenericoCHAID"), atual)) dmFuncoes->abreEspecialistas();
    });
    atualizaRemocoes();
}

void TfraOcupacaoFuncoes::relatorio(int tipo) {
    // Posted first so that the report includes the last edit and a new function has its number by
    // the time it is tested.
    if (!dmFuncoes->postaPendentes()) return;
    const int funcao = dmFuncoes->funcaoAtual();
    if (funcao <= 0) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário selecionar uma função."), ui::Icon::Information);
        return;
    }
    ui::executa([&] {
        // The company is read from the function's own row, the one the report is made for.
        const int empresa = dmFuncoes->cdsArea->fieldByName(QStringLiteral("EmpresaID")).asInteger();
        TfrmRelatorioFuncaoCHA::gera(sessao_, this, funcao, tipo, empresa);
    });
}

// ---- text lists and the workbook -------------------------------------------------------------

void TfraOcupacaoFuncoes::ExportaListaTexto(bool responsabilidades) {
    if (!dmFuncoes->postaPendentes()) return;
    ClientDataSet* ds = responsabilidades ? dmFuncoes->cdsAtividade : dmFuncoes->cdsArea;
    if (!ds->active()) return;
    // The family's name is part of the proposed file name: function "Vendas" in family "Comercial"
    // gives "Responsabilidades_Vendas_Comercial.txt", and the list of functions gives
    // "Funções_Comercial.txt". The whole name passes through nomeArquivoSeguro because both names
    // are free text.
    const QString familia = dmFuncoes->nomeFamilia(familiaID_);
    const QString proposto = nomeArquivoSeguro(
        responsabilidades ? QStringLiteral("Responsabilidades_") + dmFuncoes->nomeFuncao() + QStringLiteral("_") + familia +
                                QStringLiteral(".txt")
                          : QStringLiteral("Funções_") + familia + QStringLiteral(".txt"));
    const QString arquivo = ui::messages().saveFileNameWithSuffix(QStringLiteral("Exportar"), QStringLiteral("Arquivos de Texto (*.txt)"),
                                                                  pastaDocumentos() + QLatin1Char('/') + proposto, QStringLiteral("txt"));
    if (arquivo.isEmpty()) return;
    // The row is remembered and selected again at the end, so the export does not leave the user
    // on another record.
    const int linha = ds->recNo();
    ds->disableControls();
    const bool gravou = ui::executa([&] {
        // The grid follows again before any box.
        const auto reativa = qScopeGuard([ds] { ds->enableControls(); });
        // textos gives the list as shown, so an active search limits the responsibilities that are
        // written. The Excel export differs here: it takes all of them.
        gravaListaTexto(arquivo, dmFuncoes->textos(ds));
    });
    if (gravou) {
        // The question comes only after a successful write, so the user is not offered a file that
        // failed.
        if (ui::messages().ask(kAtencao, QStringLiteral("Deseja abrir o arquivo gerado?"), ui::Icon::Question, false) && abreArquivo)
            abreArquivo(arquivo);
    }
    if (linha > 0 && ds->active()) ds->setRecNo(linha);
}

void TfraOcupacaoFuncoes::ImportaListaTexto(bool responsabilidades) {
    if (!dmFuncoes->postaPendentes()) return;
    ClientDataSet* ds = responsabilidades ? dmFuncoes->cdsAtividade : dmFuncoes->cdsArea;
    // The functions list must be open in both cases. Responsibilities also need a saved function
    // to belong to, whereas functions need only their family.
    if (!dmFuncoes->cdsArea->active() || (responsabilidades && dmFuncoes->funcaoAtual() <= 0)) return;
    const QString arquivo = ui::messages().openFileName(QStringLiteral("Importar"), QStringLiteral("Arquivos de texto (*.txt)"),
                                                        pastaDocumentos());
    if (arquivo.isEmpty()) return;
    // The list has to be open before its current row is read and before the import compares the
    // lines with the existing rows.
    if (responsabilidades && !ds->active()) dmFuncoes->abreAtividades();
    const QString chave = responsabilidades ? QStringLiteral("AtividadeID") : QStringLiteral("AreaAtividadeID");
    // The key is kept and not the row number, because the imported rows can change the position of
    // the current one. An empty list gives an invalid value, which leads to the first row below.
    const QVariant atual = ds->isEmpty() ? QVariant() : ds->fieldValue(chave);
    const bool ok = ui::executa(
        [&] {
            QByteArray conteudo;
            const QString recusa =
                utils::leArquivoLimitado(arquivo, kLimiteListaTexto, QStringLiteral("uma lista de texto"), &conteudo);
            // A file that cannot be taken, for instance one above the size limit, comes back as a
            // text and not as an exception. It is thrown here so that it ends the import and is
            // reported like the other errors, with ok left false.
            if (!recusa.isEmpty()) throw DatabaseError(recusa);
            const QStringList linhas = linhasListaTexto(conteudo);
            dmFuncoes->importa(ds, linhas);
        },
        ui::Ampulheta::Sim);
    // The list is read again whether or not the import succeeded, in a call of its own, so that an
    // error above does not skip it.
    ui::executa([&] {
        ds->refresh();
        // Returns to the row that was current before the import, or to the first one if there was
        // none or it is no longer found.
        if (!atual.isValid() || !ds->locate(chave, atual)) ds->first();
    });
    if (ok) ui::messages().show(kAtencao, QStringLiteral("Importação Realizada com sucesso!"), ui::Icon::Information);
}

// Writes the current function with its knowledge, skills and responsibilities to a workbook. As in
// the reports, posting comes before the test, which lets a function just typed in be exported at
// once.
void TfraOcupacaoFuncoes::ExportaFuncaoExcel() {
    if (!dmFuncoes->postaPendentes()) return;
    if (dmFuncoes->funcaoAtual() <= 0) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário selecionar uma função."), ui::Icon::Information);
        return;
    }
    const QString arquivo =
        ui::messages().saveFileNameWithSuffix(QStringLiteral("Exportar para Excel"), QStringLiteral("Pasta de Trabalho do Excel (*.xlsx)"),
                                              pastaDocumentos() + QLatin1Char('/') + nomeArquivoSeguro(dmFuncoes->nomeFuncao()) +
                                                  QStringLiteral(".xlsx"),
                                              QStringLiteral("xlsx"));
    if (arquivo.isEmpty()) return;
    const bool gravou = ui::executa(
        [&] {
            // The texts are all gathered before the file is written, so an error while reading
            // them leaves the chosen file untouched. The responsibilities come without the search
            // filter, so the workbook is complete whatever the page shows.
            ConteudoFuncaoExcel c;
            c.funcao = dmFuncoes->nomeFuncao();
            c.conhecimentos = dmFuncoes->conhecimentos();
            c.habilidades = dmFuncoes->habilidades();
            c.responsabilidades = dmFuncoes->responsabilidades();
            gravaFuncaoExcel(arquivo, c);
        },
        ui::Ampulheta::Sim);
    // The workbook is opened without a question, unlike the text lists, and only if it was
    // written.
    if (gravou && abreArquivo) abreArquivo(arquivo);
}

} // namespace talvane
