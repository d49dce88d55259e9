/*
 * Runs the employee register window: a list of people narrowed by hiring stage, branch and name,
 * and a detail page whose tabs load their data when shown. The constructor creates the datasets,
 * then the commands, the list and the tabs, and last opens the lists through abreListas. Changing
 * the list mode re-queries cdsPadrao, while the branch and name filters only hide rows already
 * read. The cdsPadrao event handlers validate, stamp, save and delete the person, and reload the
 * tab on show. The flags bEstaInserindoPAI, carregandoLista_, abrindoDetalhe_ and aplicandoPessoa_
 * keep these handlers from acting in the middle of an insertion, a load or a save.
 */
#include "ufrmColaboradores.h"

#include "ufrmEmpresaFilial.h"
#include "ufrmSelectFilial.h"

#include "CategoriaPessoa.h"
#include "ExclusaoColaborador.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/access/controle.h"
#include "shell/ufrmPrincipal.h"
#include "session/udm.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/utils/Utils.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::makeAction;
using talvane::ui::showError;
using talvane::ui::showInfo;
using talvane::ui::WaitCursor;

// Set by the constructor to the window created last. The destructor resets it only when it still
// points to the window being destroyed.
TfrmColaboradores* frmColaboradores = nullptr;
// A hook that takes the function, person and company ids, in that order, and returns one
// percentage per option. While nothing is assigned, CalculaCompatibilidade returns without
// touching its dataset.
std::function<QList<double>(int, int, int)> TfrmColaboradores::calculaCompatibilidadePerfil;

namespace {

// %1 receives the category condition of the list mode. The two computed columns feed
// cdsPadraoCalcFields: the latest wallet date is null for a person without updates, and
// UsuarioDiretor is 1 when at least one user of the person is a director. The table alias must
// stay "c", because contagemDoModo puts the same condition into its own statement.
const QString kSqlLista = QStringLiteral(
    "SELECT c.*, "
    "(SELECT MAX(cca.DataAtualizacao) FROM ColaboradorCarteiraAtualizacao cca "
    " WHERE cca.ColaboradorID = c.ColaboradorID) AS UltimaAtualizacaoCarteira, "
    "CASE WHEN EXISTS (SELECT 1 FROM Usuario u WHERE u.ColaboradorID = c.ColaboradorID AND u.Diretor = TRUE) "
    "THEN 1 ELSE 0 END AS UsuarioDiretor "
    "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND %1 ORDER BY c.Nome");

// The count of the people a list mode shows.
QString contagemDoModo(int modo) {
    // Sharing the condition with kSqlLista keeps the total and the listed rows in step.
    // FiltraListaColaboradores also compares this text with the previous one to learn whether the
    // mode has changed.
    return QStringLiteral("SELECT COUNT(*) FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND %1")
        .arg(people::condicaoCategoriaSQL(people::categoriaDoModoLista(modo)));
}

void avisoAlerta(const QString& texto) { ui::messages().show(QStringLiteral("Aviso"), texto, ui::Icon::Warning); }

} // namespace

// ---- creation ---------------------------------------------------------------------------------

TfrmColaboradores::TfrmColaboradores(QWidget* parent) : TfrmCadSimples(dm->sessao, parent) {
    setObjectName(QStringLiteral("frmColaboradores"));
    setWindowTitle(QStringLiteral("Gestão de Colaboradores"));
    resize(1100, 720);
    frmColaboradores = this;

    // The total counts the people the list mode shows (hired ones at first).
    sSQLTotRegistro = contagemDoModo(Contratados);
    inicializa();

    WaitCursor espera;
    // Each dataset is a child of the window and carries its own name. Being a child matters twice:
    // Qt frees it with the window, and the destructor finds it through findChildren to clear its
    // handlers.
    auto novaLista = [this](const QString& nome, const QString& sql) {
        auto* ds = new ClientDataSet(this, nome);
        ds->setObjectName(nome);
        if (dm) ds->setConnection(dm->sqlConnMSSQL);
        ds->setCommandText(sql);
        return ds;
    };
    // A list the window only reads.
    auto listaLeitura = [&novaLista](const QString& nome, const QString& sql) {
        auto* ds = novaLista(nome, sql);
        ds->setReadOnly(true);
        return ds;
    };
    cdsFilial = listaLeitura(QStringLiteral("cdsFilial"),
                             QStringLiteral("SELECT e.EmpresaID, e.EmpresaMatrizID, e.RazaoSocial, e.NomeFantasia, "
                                            "ci.Cidade, es.Estado FROM Empresa e "
                                            "LEFT JOIN Cidade ci ON ci.CidadeID = e.CidadeID "
                                            "LEFT JOIN Estado es ON es.EstadoID = e.EstadoID "
                                            "WHERE e.EmpresaID = :EmpresaID OR e.EmpresaMatrizID = :EmpresaID "
                                            "ORDER BY e.EmpresaID"));
    // Kept apart from cdsFilial although both read the same companies: this one is walked row by
    // row to fill the filter combo, while cdsFilial is moved by locate for the header labels and
    // serves the lkFilial lookup.
    cdsFiltroFilial = listaLeitura(QStringLiteral("cdsFiltroFilial"),
                                   QStringLiteral("SELECT e.EmpresaID, e.EmpresaMatrizID, e.NomeFantasia FROM Empresa e "
                                                  "WHERE e.EmpresaID = :EmpresaID OR e.EmpresaMatrizID = :EmpresaID "
                                                  "ORDER BY e.NomeFantasia"));
    // Gives one row per team member, with the team's leader repeated on each row as Lider. A team
    // of five therefore appears five times, which is why MontaRotuloEquipe and MensagemEquipes
    // remember the teams already reported as led. A team without members gives no row at all.
    cdsEM = listaLeitura(QStringLiteral("cdsEM"),
                         QStringLiteral("SELECT em.EquipeID, e.Nome, em.ColaboradorID, e.ColaboradorID AS Lider "
                                        "FROM EquipeMembro em JOIN Equipe e ON e.EquipeID = em.EquipeID "
                                        "JOIN Colaborador c ON c.ColaboradorID = em.ColaboradorID "
                                        "WHERE c.EmpresaID = :EmpresaID ORDER BY e.Nome"));
    // The second condition brings in the signed-in user even when that user's record belongs to
    // another company. Without it abreListas could not find the row that decides SouDiretor.
    cdsU = listaLeitura(QStringLiteral("cdsU"),
                        QStringLiteral("SELECT UsuarioID, ColaboradorID, Diretor FROM Usuario WHERE EmpresaID = :EmpresaID "
                                       "OR UsuarioID = :UsuarioID"));
    cdsBanco = listaLeitura(QStringLiteral("cdsBanco"),
                            QStringLiteral("SELECT BancoID, Numero, Nome, '(' || COALESCE(Numero, '') || ') ' || "
                                           "COALESCE(Nome, '') AS NomeExibicao FROM Banco ORDER BY Nome"));
    // Lists the people whose position has been changed by an adjustment; aplicaTravaCargo locks
    // the position field for them. An adjustment from title 3 to title 3 does not count, one from
    // 3 to 5 does, and so does one from no title to 3.
    cdsCRAux_ = listaLeitura(QStringLiteral("cdsCRAux"),
                             QStringLiteral("SELECT DISTINCT r.ColaboradorID FROM ColaboradorReajuste r "
                                            "JOIN Colaborador c ON c.ColaboradorID = r.ColaboradorID "
                                            "WHERE c.EmpresaID = :EmpresaID AND r.TituloIDPara IS NOT NULL "
                                            "AND (r.TituloIDDe IS NULL OR r.TituloIDDe <> r.TituloIDPara)"));
    cdsEstadoLista_ = listaLeitura(QStringLiteral("cdsEstadoLista"),
                                   QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado ORDER BY Estado"));
    cdsCidadeNasc_ = listaLeitura(QStringLiteral("cdsCidadeNasc"),
                                  QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade"));
    cdsCidadeEnd_ = listaLeitura(QStringLiteral("cdsCidadeEnd"),
                                 QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade"));

    // The datasets from here on that filter by :ColaboradorID are only defined, not opened, since
    // no person has been chosen yet. cdsDocumento, cdsEmprego and cdsCursos can be edited in
    // place, so gravaDetalhesPendentes has to post them before the person changes; cdsDependente
    // is read-only.
    cdsDocumento = novaLista(QStringLiteral("cdsDocumento"),
                             QStringLiteral("SELECT * FROM ColaboradorDocumento WHERE ColaboradorID = :ColaboradorID"));
    dsDocumento = new DataSource(cdsDocumento, this);
    dsDocumento->setObjectName(QStringLiteral("dsDocumento"));
    cdsDependente = listaLeitura(QStringLiteral("cdsDependente"),
                                 QStringLiteral("SELECT ColaboradorDependenteID, ColaboradorID, Nome, Parentesco, "
                                                "DataNascimento, Sexo, CPF FROM ColaboradorDependente "
                                                "WHERE ColaboradorID = :ColaboradorID ORDER BY Nome"));
    dtsDependente = new DataSource(cdsDependente, this);
    cdsEmprego = novaLista(QStringLiteral("cdsEmprego"),
                           QStringLiteral("SELECT * FROM ColaboradorEmprego WHERE ColaboradorID = :ColaboradorID "
                                          "ORDER BY Admissao"));
    dtsEmprego = new DataSource(cdsEmprego, this);
    cdsCategoriaCurso = listaLeitura(QStringLiteral("cdsCategoriaCurso"),
                                     QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID "
                                                    "AND Tipo = 'C' ORDER BY Titulo"));
    cdsTreinamento = listaLeitura(QStringLiteral("cdsTreinamento"),
                                  QStringLiteral("SELECT TreinamentoID, Validade, TipoValidade FROM Treinamento "
                                                 "WHERE EmpresaID = :EmpresaID"));
    cdsCursos = novaLista(QStringLiteral("cdsCursos"),
                          QStringLiteral("SELECT * FROM ColaboradorCursos WHERE ColaboradorID = :ColaboradorID "
                                         "ORDER BY Titulo"));
    dtsCursos = new DataSource(cdsCursos, this);

    // Being single-shot, the timer fires once, 500 ms after its latest start; starting it again
    // within that time begins the wait anew.
    tmrOcorrencia = new QTimer(this);
    tmrOcorrencia->setObjectName(QStringLiteral("tmrOcorrencia"));
    tmrOcorrencia->setSingleShot(true);
    tmrOcorrencia->setInterval(500);

    // The order counts: the list page uses the datasets created above for its lookups, and
    // abreListas further down fills the branch combo that criaLista makes.
    criaComandos();
    criaLista();
    criaAbas();
    connect(this, &QDialog::finished, this, [this] { aposFecharPessoa(); });

    // A failure while reading the lists is shown and the window still opens, with whatever lists
    // had been read up to then.
    try {
        abreListas();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    vColaboradorIDBusca = -1;
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentIndex(0);
}

TfrmColaboradores::~TfrmColaboradores() {
    // The handlers are lambdas that hold this window. The datasets are destroyed later, by the
    // QObject base, when the members of this class are already gone, so an event raised at that
    // point would reach a half-destroyed window.
    for (ClientDataSet* ds : findChildren<ClientDataSet*>()) ds->clearEventHandlers();
    if (frmColaboradores == this) frmColaboradores = nullptr;
}

Field& TfrmColaboradores::cdsPadraoColaboradorID() const { return cdsPadrao->fieldByName(QStringLiteral("ColaboradorID")); }
Field& TfrmColaboradores::cdsPadraoNome() const { return cdsPadrao->fieldByName(QStringLiteral("Nome")); }
Field& TfrmColaboradores::cdsPadraoEmpresaIDFilial() const {
    return cdsPadrao->fieldByName(QStringLiteral("EmpresaIDFilial"));
}

// Reads the lists shared by the whole window for the signed-in company, and is called again after
// the branch register closes. It also refills the branch combo, which returns the choice to its
// first entry, and re-queries the people, so a pending edit of the person must be posted before
// calling it.
void TfrmColaboradores::abreListas() {
    const int empresa = dm ? dm->EmpresaID : 0;
    // Closing first makes open run the statement again with the parameter just given, so changes
    // made in the branch register show up.
    for (ClientDataSet* ds : {cdsFilial, cdsFiltroFilial, cdsEM, cdsCRAux_, cdsCategoriaCurso}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), empresa);
        ds->open();
    }
    cdsU->close();
    cdsU->setParam(QStringLiteral("EmpresaID"), empresa);
    cdsU->setParam(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
    cdsU->open();
    for (ClientDataSet* ds : {cdsBanco, cdsEstadoLista_, cdsCidadeNasc_, cdsCidadeEnd_}) ds->open();

    // The signed-in user's own director flag.
    SouDiretor = cdsU->locate(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0) &&
                 cdsU->fieldByName(QStringLiteral("Diretor")).asBoolean();

    // The branch filter: "<trade name> (Matriz)" or "(Filial)".
    dblkSelecionaFilial->clear();
    // The company id travels as the item's data, and FiltraNomeFilial reads it back. A row counts
    // as head office when it has no parent or is the signed-in company itself. Signed in as 10,
    // company 10 shows "(Matriz)" and company 12 with parent 10 shows "(Filial)"; signed in as 12,
    // that same row shows "(Matriz)".
    for (cdsFiltroFilial->first(); !cdsFiltroFilial->eof(); cdsFiltroFilial->next()) {
        const int id = cdsFiltroFilial->fieldByName(QStringLiteral("EmpresaID")).asInteger();
        const bool matriz = cdsFiltroFilial->fieldByName(QStringLiteral("EmpresaMatrizID")).isNull() || id == empresa;
        dblkSelecionaFilial->addItem(cdsFiltroFilial->fieldByName(QStringLiteral("NomeFantasia")).asString() +
                                         (matriz ? QStringLiteral(" (Matriz)") : QStringLiteral(" (Filial)")),
                                     id);
    }
    cdsFiltroFilial->first();
    dblkSelecionaFilial->setCurrentIndex(dblkSelecionaFilial->count() > 0 ? 0 : -1);

    // The people come after the branch lists, because both the lkFilial column and the header
    // labels look their names up in cdsFilial.
    FiltraListaColaboradores();
    // The connection is released once everything is read; the code goes on walking and locating in
    // the open datasets afterwards.
    if (dm && dm->sqlConnMSSQL) dm->sqlConnMSSQL->close();
}

void TfrmColaboradores::criaComandos() {
    auto cmd = [this](const char* nome, const QString& texto, const QString& dica, int tag) {
        return makeAction(this, QString::fromLatin1(nome), texto, dica, tag);
    };
    actRejeitarColaborador = cmd("actRejeitarColaborador", QStringLiteral("&Rejeitar Candidato"), QString(), 5);
    actVoltar = cmd("actVoltar", QStringLiteral("Anterior"), QStringLiteral("Anterior"), 0);
    actProximo = cmd("actProximo", QStringLiteral("Próximo"), QStringLiteral("Próximo"), 0);
    actAtualizaCarteiras = cmd("actAtualizaCarteiras", QStringLiteral("Atualizar Carteiras"), QString(), 5);
    actSelectFilial = cmd("actSelectFilial", QStringLiteral("Selecionar Filial"), QStringLiteral("Selecionar Filial"), 5);
    actCadastraFilial = cmd("actCadastraFilial", QStringLiteral("Cadastrar/Gerenciar Filial"),
                            QStringLiteral("Cadastrar/Gerenciar Filial"), 0);
    actEditarEquipe = cmd("actEditarEquipe", QStringLiteral("Editar Equipes"), QStringLiteral("Editar Equipes"), 0);
    actEnviarEmail = cmd("actEnviarEmail", QStringLiteral("Enviar E-mail com Arquivo(s) do Mapeamento"), QString(), 0);
    actVisualizarArquivo = cmd("actVisualizarArquivo", QString(), QString(), 0);
    actRelDesligamento = cmd("actRelDesligamento", QStringLiteral("Relatório de Desligamento"), QString(), 0);
    actResumoDetalhado = cmd("actResumoDetalhado", QStringLiteral("Resumo Detalhado"), QString(), 0);
    actRelatorioAPR = cmd("actRelatorioAPR", QStringLiteral("Relatório de Tratativa Comportamental"), QString(), 0);
    actRelatorioTrataivaComportamentalResumo =
        cmd("actRelatorioTrataivaComportamentalResumo", QStringLiteral("Relatório de Resumo do Perfil"), QString(), 0);
    actRelatorioCompatibilidadePerfilFuncao =
        cmd("actRelatorioCompatibilidadePerfilFuncao", QStringLiteral("&Testar Compatibilidade"), QString(), 0);
    actRelatorioCompatibilidadeOcupacao =
        cmd("actRelatorioCompatibilidadeOcupacao", QStringLiteral("Relatório de Compatibilidade"), QString(), 0);
    actCriterio = cmd("actCriterio", QStringLiteral("&Aplicar Critério"), QString(), 5);
    actProcessoSelecaoCandidato =
        cmd("actProcessoSelecaoCandidato", QStringLiteral("Cadastrar/Contratar Cand&idato"), QString(), 1);
    actSolicitarAtualizarCV =
        cmd("actSolicitarAtualizarCV", QStringLiteral("Preenchimento/Atualização de C.V."), QString(), 5);

    actNovoDependente = cmd("actNovoDependente", QStringLiteral("Novo"), QStringLiteral("Inserir Novo Dependente"), 1);
    actEditarDependente = cmd("actEditarDependente", QStringLiteral("Editar"), QStringLiteral("Editar Dependente"), 2);
    actExcluirDependente = cmd("actExcluirDependente", QStringLiteral("Excluir"), QStringLiteral("Excluir Dependente"), 4);
    actNovoEmprego = cmd("actNovoEmprego", QStringLiteral("Novo"), QStringLiteral("Inserir Novo Emprego Anterior"), 1);
    actSalvarEmprego = cmd("actSalvarEmprego", QStringLiteral("Salvar"), QStringLiteral("Salvar Emprego Anterior"), 2);
    actCancelarEmprego = cmd("actCancelarEmprego", QStringLiteral("Cancelar"), QStringLiteral("Cancelar Alteração"), 3);
    actExcluirEmprego = cmd("actExcluirEmprego", QStringLiteral("Excluir"), QStringLiteral("Excluir Emprego Anterior"), 4);
    actNovoCurso = cmd("actNovoCurso", QStringLiteral("Novo"), QStringLiteral("Inserir Novo Curso/Formação"), 1);
    actSalvarCurso = cmd("actSalvarCurso", QStringLiteral("Salvar"), QStringLiteral("Salvar Curso/Formação"), 2);
    actCancelarCurso = cmd("actCancelarCurso", QStringLiteral("Cancelar"), QStringLiteral("Cancelar Alteração"), 3);
    actExcluirCurso = cmd("actExcluirCurso", QStringLiteral("Excluir"), QStringLiteral("Excluir Curso/Formação"), 4);
    actNovaCategoriaCurso = cmd("actNovaCategoriaCurso", QStringLiteral("+"),
                                QStringLiteral("Adicionar uma Nova Categoria de Curso"), 0);
    actOutrosDados = cmd("actOutrosDados", QStringLiteral("..."), QStringLiteral("Inserir Mais Dados Secundários"), 0);
    actExcluirTelefone = cmd("actExcluirTelefone", QStringLiteral("X"), QStringLiteral("Excluir Telefone Residencial"), 2);
    actExcluirCelular = cmd("actExcluirCelular", QStringLiteral("X"), QStringLiteral("Excluir Telefone Celular"), 2);
    actExcluirCelularAlternativo =
        cmd("actExcluirCelularAlternativo", QStringLiteral("X"), QStringLiteral("Excluir Celular Alternativo"), 2);
    actAlturaMais = cmd("actAlturaMais", QStringLiteral("▲"), QStringLiteral("Aumentar altura"), 0);
    actAlturaMenos = cmd("actAlturaMenos", QStringLiteral("▼"), QStringLiteral("Diminuir altura"), 0);
    actPesoMais = cmd("actPesoMais", QStringLiteral("▲"), QStringLiteral("Aumentar peso"), 0);
    actPesoMenos = cmd("actPesoMenos", QStringLiteral("▼"), QStringLiteral("Diminuir peso"), 0);

    // Windows of other modules: the commands exist with their names and wait
    // for those windows.
    pendentes_ = {actRejeitarColaborador, actEditarEquipe, actEnviarEmail,
                  actVisualizarArquivo, actRelDesligamento, actResumoDetalhado, actRelatorioAPR,
                  actRelatorioTrataivaComportamentalResumo, actRelatorioCompatibilidadePerfilFuncao,
                  actRelatorioCompatibilidadeOcupacao, actCriterio, actProcessoSelecaoCandidato,
                  actSolicitarAtualizarCV};
    for (QAction* a : pendentes_) a->setEnabled(false);

    // The person's branch: the picker writes EmpresaIDFilial and the label;
    // the person is saved with the window's own save.
    connect(actSelectFilial, &QAction::triggered, this, [this] {
        executa([this] { ui::execModal(new TfrmSelectFilial(this, cdsPadrao, lblFilial)); });
    });
    // The branch register, then the branch lists read again.
    connect(actCadastraFilial, &QAction::triggered, this, [this] {
        executa([this] {
            // The person being edited is posted first, because abreListas closes and reopens
            // cdsPadrao. If the post is refused, the exception leaves this lambda and the branch
            // register does not open.
            GravaSeEditando(cdsPadrao, dtsPadrao);
            ui::execModal(new TfrmEmpresaFilial(this));
            abreListas();
            atualizaRotulosFilial();
        });
    });
    // The handlers run inside executa so that a refused post or a database error ends there as a
    // message or in silence, instead of escaping through Qt's signal delivery.
    connect(actVoltar, &QAction::triggered, this, [this] { executa([this] { moveRegistro(-1); }); });
    connect(actProximo, &QAction::triggered, this, [this] { executa([this] { moveRegistro(1); }); });
    connect(actAtualizaCarteiras, &QAction::triggered, this, [this] { executa([this] { AtualizaCarteiras(); }); });
    connect(actNovoDependente, &QAction::triggered, this, [this] { executa([this] { NovoDependente(); }); });
    connect(actEditarDependente, &QAction::triggered, this, [this] { executa([this] { EditarDependente(); }); });
    connect(actExcluirDependente, &QAction::triggered, this, [this] { executa([this] { ExcluirDependente(); }); });
    connect(actExcluirTelefone, &QAction::triggered, this,
            [this] { executa([this] { ExcluiTelefone(QStringLiteral("Telefone")); }); });
    connect(actExcluirCelular, &QAction::triggered, this,
            [this] { executa([this] { ExcluiTelefone(QStringLiteral("Celular")); }); });
    connect(actExcluirCelularAlternativo, &QAction::triggered, this,
            [this] { executa([this] { ExcluiTelefone(QStringLiteral("CelularAlternativo")); }); });
    connect(actAlturaMais, &QAction::triggered, this, [this] { executa([this] { AlteraAltura(0.1); }); });
    connect(actAlturaMenos, &QAction::triggered, this, [this] { executa([this] { AlteraAltura(-0.1); }); });
    connect(actPesoMais, &QAction::triggered, this, [this] { executa([this] { AlteraPeso(1); }); });
    connect(actPesoMenos, &QAction::triggered, this, [this] { executa([this] { AlteraPeso(-1); }); });

    // The extra tool-bar commands sit beside the base ones.
    if (auto* barra = findChild<QWidget*>(QStringLiteral("ToolBar1"))) {
        auto* layout = qobject_cast<QHBoxLayout*>(barra->layout());
        // The extra buttons start right after the delete button, and pos++ keeps them in the order
        // of the list below. If the delete button is not in the layout, indexOf gives -1 and the
        // position becomes 0, the start of the bar.
        int pos = layout ? layout->indexOf(spdExcluir) + 1 : 0;
        for (auto [a, nome] : {std::pair{actVoltar, "spdVoltar"}, std::pair{actProximo, "spdProximo"},
                               std::pair{actRejeitarColaborador, "spdRejeitarColaborador"},
                               std::pair{actAtualizaCarteiras, "spdAtualizaCarteiras"},
                               std::pair{actProcessoSelecaoCandidato, "spdProcessoSelecaoCandidato"},
                               std::pair{actSolicitarAtualizarCV, "spdSolicitarAtualizarCV"},
                               std::pair{actCriterio, "spdCriterio"}}) {
            auto* b = ui::actionButton(a, QString::fromLatin1(nome), barra);
            if (layout) layout->insertWidget(pos++, b);
        }
    }
}

// The way to enable a command whose state depends on the record. A command listed in pendentes_
// stays disabled whatever the caller asks, so the rejection rules can run now and take effect once
// the action leaves that list.
void TfrmColaboradores::habilitaComando(QAction* a, bool disponivel) {
    a->setEnabled(disponivel && !pendentes_.contains(a));
}

void TfrmColaboradores::criaLista() {
    // "Selecionar por: " and the branch filter above the base's filter bar.
    auto* barra = new QWidget(tabLista);
    barra->setObjectName(QStringLiteral("pnlSelecao"));
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(4, 2, 4, 2);
    rdg_Selecionado = new QGroupBox(QStringLiteral("Selecionar por: "), barra);
    rdg_Selecionado->setObjectName(QStringLiteral("rdg_Selecionado"));
    auto* rl = new QHBoxLayout(rdg_Selecionado);
    modos_ = new QButtonGroup(this);
    const QStringList itens{QStringLiteral("Contratados"), QStringLiteral("Demitidos"),
                            QStringLiteral("Processo de Seleção")};
    // The position of each caption becomes the button's id, and that id is the mode number passed
    // to categoriaDoModoLista. Reordering the captions would make each button list another group
    // of people.
    for (int i = 0; i < itens.size(); ++i) {
        auto* rb = new QRadioButton(itens[i], rdg_Selecionado);
        rb->setObjectName(QStringLiteral("rdg_Selecionado%1").arg(i));
        modos_->addButton(rb, i);
        rl->addWidget(rb);
    }
    modos_->button(0)->setChecked(true);
    // idClicked comes from a click by the user and not from setChecked. Code that checks a button
    // itself, such as definirModoLista or cdsPadraoAfterCancel, must therefore call
    // rdg_SelecionadoClick afterwards.
    connect(modos_, &QButtonGroup::idClicked, this, [this](int) { rdg_SelecionadoClick(); });

    chkSelecionarFilial = new QCheckBox(QStringLiteral("Selecionar Filial"), barra);
    chkSelecionarFilial->setObjectName(QStringLiteral("chkSelecionarFilial"));
    dblkSelecionaFilial = new QComboBox(barra);
    dblkSelecionaFilial->setObjectName(QStringLiteral("dblkSelecionaFilial"));
    dblkSelecionaFilial->setMinimumWidth(220);
    dblkSelecionaFilial->setEnabled(false);
    connect(chkSelecionarFilial, &QCheckBox::toggled, this, [this](bool on) {
        dblkSelecionaFilial->setEnabled(on);
        FiltraNomeFilial();
    });
    // The combo also changes while abreListas clears and refills it, so its changes are ignored
    // unless the branch filter is switched on.
    connect(dblkSelecionaFilial, &QComboBox::currentIndexChanged, this, [this](int) {
        if (chkSelecionarFilial->isChecked()) FiltraNomeFilial();
    });
    bl->addWidget(rdg_Selecionado);
    bl->addWidget(chkSelecionarFilial);
    bl->addWidget(dblkSelecionaFilial);
    bl->addStretch(1);
    if (auto* ll = qobject_cast<QVBoxLayout*>(tabLista->layout())) ll->insertWidget(0, barra);

    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { FiltraNomeFilial(); });
    connect(rbFiltrar, &QRadioButton::clicked, this, [this] { FiltraNomeFilial(); });

    // The list statement and its computed columns.
    cdsPadrao->setCommandText(kSqlLista.arg(people::condicaoCategoriaSQL(people::CategoriaPessoa::Ativo)));
    // The statement mixes the table's columns with computed ones, so the table to write to and the
    // key that identifies a row are named explicitly.
    cdsPadrao->setUpdateTable(QStringLiteral("Colaborador"));
    cdsPadrao->setKeyFields(QStringLiteral("ColaboradorID"));
    cdsPadrao->addCalculatedField(QStringLiteral("calcDiretor"), FieldType::Boolean);
    cdsPadrao->addCalculatedField(QStringLiteral("calcCarteiraAtualizada"), FieldType::Boolean);
    cdsPadrao->addCalculatedField(QStringLiteral("calcDataAtualizacaoCarteira"), FieldType::String, 12);
    // The branch name is looked up in cdsFilial by EmpresaIDFilial and is not a stored column, so
    // it can be shown in the grid but plays no part in the SQL.
    cdsPadrao->addLookupField(QStringLiteral("lkFilial"), FieldType::String, QStringLiteral("EmpresaIDFilial"), cdsFilial,
                              QStringLiteral("EmpresaID"), QStringLiteral("NomeFantasia"), 150);
    if (dm)
        cdsPadrao->addLookupField(QStringLiteral("lkTitulo"), FieldType::String, QStringLiteral("TituloID"),
                                  dm->cdsTitulo, QStringLiteral("TituloID"), QStringLiteral("Titulo"), 150);
    cdsPadrao->onCalcFields = [this](ClientDataSet&) { cdsPadraoCalcFields(); };
    cdsPadrao->beforePost = [this](ClientDataSet&) { cdsPadraoBeforePost(); };
    // Runs while the old person is still current, so pending documents, jobs and courses are
    // posted before the move. If one of those posts throws, the exception comes out of the scroll
    // itself.
    cdsPadrao->beforeScroll = [this](ClientDataSet&) { gravaDetalhesPendentes(); };
    // After the cancel the dataset is no longer in the insert state, so whether an insertion is
    // being dropped has to be noted here for cdsPadraoAfterCancel to read.
    cdsPadrao->beforeCancel = [this](ClientDataSet& ds) {
        setProperty("cancelandoInsercao", ds.state() == DataSetState::Insert);
    };

    DBGrid1->setColumns({{QStringLiteral("calcCarteiraAtualizada"), QStringLiteral("Carteira Atualizada"), 110},
                         {QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
                         {QStringLiteral("Apelido"), QStringLiteral("Apelido"), 120},
                         {QStringLiteral("Email"), QStringLiteral("Email"), 180},
                         {QStringLiteral("Telefone"), QStringLiteral("Telefone Residencial"), 120},
                         {QStringLiteral("Celular"), QStringLiteral("Celular"), 120},
                         {QStringLiteral("CelularAlternativo"), QStringLiteral("Celular Alternativo"), 120},
                         {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 100},
                         {QStringLiteral("lkFilial"), QStringLiteral("Filial"), 140},
                         {QStringLiteral("calcDataAtualizacaoCarteira"),
                          QStringLiteral("Data de Atualização da Carteira"), 170}});
    // The filter on the tab bar can refuse a click or an arrow key before the page changes;
    // currentChanged below arrives only after the change and serves to load the detail page.
    pgcPadrao->tabBar()->installEventFilter(this);
    connect(pgcPadrao, &QTabWidget::currentChanged, this, [this](int i) { pgcPadraoMudando(i); });
}

// Turns the raw wallet date into what the grid shows. A person last updated on 5 March 2024 gets a
// true flag and "05/03/2024"; without a date the value is invalid and gives false and " - ". A row
// that has no id yet is never marked as a director.
void TfrmColaboradores::cdsPadraoCalcFields() {
    const QVariant ultima = cdsPadrao->fieldByName(QStringLiteral("UltimaAtualizacaoCarteira")).value();
    const QDateTime quando = coerceToFieldType(ultima, FieldType::DateTime).toDateTime();
    cdsPadrao->fieldByName(QStringLiteral("calcCarteiraAtualizada")).setValue(quando.isValid());
    cdsPadrao->fieldByName(QStringLiteral("calcDataAtualizacaoCarteira"))
        .setValue(quando.isValid() ? quando.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
    const Field& id = cdsPadrao->fieldByName(QStringLiteral("ColaboradorID"));
    cdsPadrao->fieldByName(QStringLiteral("calcDiretor"))
        .setValue(!id.isNull() && cdsPadrao->fieldByName(QStringLiteral("UsuarioDiretor")).asInteger() == 1);
}

// ---- list modes and filters ----------------------------------------------------------------------

int TfrmColaboradores::modoLista() const { return modos_->checkedId() < 0 ? 0 : modos_->checkedId(); }

// Switches the mode from code. A number outside 0 to 2 is ignored, and asking for the mode already
// shown costs no query as long as the list is open.
void TfrmColaboradores::definirModoLista(int modo) {
    if (modo < 0 || modo > 2) return;
    if (modoLista() == modo && cdsPadrao->active()) return;
    modos_->button(modo)->setChecked(true);
    rdg_SelecionadoClick();
}

// The list is reopened first because the filter looks up field positions in the open dataset. If
// the reopening fails, the dataset is closed and FiltraNomeFilial returns at once.
void TfrmColaboradores::rdg_SelecionadoClick() {
    FiltraListaColaboradores();
    FiltraNomeFilial();
}

void TfrmColaboradores::FiltraListaColaboradores() {
    WaitCursor espera;
    // While this guard is set, cdsPadraoAfterScroll leaves the labels and city lists alone, so
    // closing and opening the list does not refresh them row by row. The guard restores the old
    // value on every way out, including the early return in the catch.
    QScopedValueRollback<bool> guarda(carregandoLista_, true);
    // Each way out must call enableControls once, or the grid would stay frozen; hence the call
    // both in the catch and after the block.
    cdsPadrao->disableControls();
    try {
        cdsPadrao->close();
        cdsPadrao->params().clear();
        cdsPadrao->setCommandText(
            kSqlLista.arg(people::condicaoCategoriaSQL(people::categoriaDoModoLista(modoLista()))));
        cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
        cdsPadrao->open();
    } catch (const std::exception& e) {
        cdsPadrao->enableControls();
        showError(errorText(e));
        return;
    }
    cdsPadrao->enableControls();
    // A different text means a different mode, and the total is counted again. Reopening the same
    // mode keeps the total already shown; saves and deletions renew it elsewhere.
    if (const QString contagem = contagemDoModo(modoLista()); contagem != sSQLTotRegistro) {
        sSQLTotRegistro = contagem;
        AtualizaTotalRegistros();
    }
    atualizaRotulosFilial();
    atualizaEstadoRejeicao();
}

// Applies the branch choice and the typed text to the rows already read, without a new query. The
// text has two uses: with rbFiltrar checked it hides rows, otherwise it only moves the cursor to a
// matching name. The branch filter works in both cases.
void TfrmColaboradores::FiltraNomeFilial() {
    if (!cdsPadrao->active()) return;
    try {
        const QString texto = edtFiltro->text().trimmed();
        // Blank text is no filter, so typing only spaces leaves the people visible. With " ana "
        // the trimmed "ana" is searched anywhere in the name, ignoring case, so both "Ana Souza"
        // and "Mariana" remain.
        const bool porNome = rbFiltrar->isChecked() && !texto.isEmpty();
        const bool porFilial = chkSelecionarFilial->isChecked() && dblkSelecionaFilial->currentIndex() >= 0;
        const int filial = porFilial ? dblkSelecionaFilial->currentData().toInt() : 0;
        if (!porNome && !porFilial) {
            cdsPadrao->setFiltered(false);
            cdsPadrao->setFilterPredicate(nullptr);
        } else {
            // The condition reads the row's values; the typed text is data, never part of an expression.
            const int iNome = cdsPadrao->fieldByName(QStringLiteral("Nome")).index();
            // The positions are resolved once here instead of by name for each row. The predicate
            // runs after this method has returned, so it captures them, the text and the branch id
            // by value.
            const int iFilial = cdsPadrao->fieldByName(QStringLiteral("EmpresaIDFilial")).index();
            cdsPadrao->setFilterPredicate([=](ClientDataSet& ds) {
                if (porFilial && ds.field(iFilial)->asInteger() != filial) return false;
                return !porNome || ds.field(iNome)->asString().contains(texto, Qt::CaseInsensitive);
            });
            cdsPadrao->setFiltered(true);
        }
        // This runs after the branch filter is in place, so the search happens among the rows that
        // filter leaves. The text is passed as typed, without trimming.
        if (!rbFiltrar->isChecked() && !edtFiltro->text().isEmpty())
            cdsPadrao->locate(QStringLiteral("Nome"), edtFiltro->text(), LocateCaseInsensitive | LocatePartialKey);
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

// Once the base has switched to locating, the filter is worked out again: porNome is now false, so
// rows hidden by the text come back and the text is used to find a person instead.
void TfrmColaboradores::rbLocalizarClick() {
    TfrmCadSimples::rbLocalizarClick();
    FiltraNomeFilial();
}

// The labels are refreshed here as well because the scroll handler skips them while
// FiltraListaColaboradores is loading.
void TfrmColaboradores::cdsPadraoAfterOpen() {
    TfrmCadSimples::cdsPadraoAfterOpen();
    atualizaRotulosFilial();
}

// ---- moving and the detail page --------------------------------------------------------------

void TfrmColaboradores::gravaDetalhesPendentes() {
    // Pending edits of the person's details go before another person is shown.
    for (ClientDataSet* ds : {cdsDocumento, cdsEmprego, cdsCursos})
        if (ds->active() && ds->isEditing()) ds->post();
}

// Keeps the header and the city lists on the current person. The heavier detail data is not read
// here; moveRegistro and the page change load it through AbreDetalhe.
void TfrmColaboradores::cdsPadraoAfterScroll() {
    TfrmCadSimples::cdsPadraoAfterScroll();
    if (carregandoLista_) return;
    atualizaRotulosFilial();
    filtraCidades();
}

// Moves one person back or forward. Moving the cursor alone refreshes only the header, so with the
// detail page open the photo, team and current tab are loaded explicitly.
void TfrmColaboradores::moveRegistro(int delta) {
    gravaDetalhesPendentes();
    if (delta < 0) cdsPadrao->prior();
    else cdsPadrao->next();
    if (pgcPadrao->currentWidget() == tabDetalhe) AbreDetalhe();
}

void TfrmColaboradores::DBGrid1DblClick() {
    if (cdsPadrao->isEmpty()) return;
    // When the detail page is already current, setCurrentWidget would emit no change signal and
    // nothing would load, so AbreDetalhe is called directly. From the list, the page change itself
    // triggers the loading.
    if (pgcPadrao->currentWidget() == tabDetalhe) AbreDetalhe();
    else pgcPadrao->setCurrentWidget(tabDetalhe);
}

// Entering the detail page reads the positions again, so ones registered meanwhile can be chosen.
// During an insertion nothing is loaded, because the new person has no saved details to read.
void TfrmColaboradores::pgcPadraoMudando(int index) {
    if (pgcPadrao->widget(index) != tabDetalhe) return;
    if (!bEstaInserindoPAI && dm && dm->cdsTitulo) {
        try {
            AbreDataSetEmpresa(dm->cdsTitulo, dm->EmpresaID);
        } catch (const std::exception& e) {
            showError(errorText(e));
        }
        if (dm->sqlConnMSSQL) dm->sqlConnMSSQL->close();
    }
    if (!bEstaInserindoPAI) AbreDetalhe();
}

// Loads the detail page for the current person, ending with the data of the visible tab. Loading
// may itself change a tab or page, as the refusal of a director's history does, so the flag stops
// a second run from starting inside the first.
void TfrmColaboradores::AbreDetalhe() {
    if (abrindoDetalhe_ || !cdsPadrao->active()) return;
    QScopedValueRollback<bool> guarda(abrindoDetalhe_, true);
    MostraFoto();
    aplicaTravaCargo();
    lblEquipe->setText(MontaRotuloEquipe());
    mostraDataCasamento();
    filtraCidades();
    // The rejection command follows the person's employment records.
    if (!cdsPadraoColaboradorID().isNull()) {
        const int id = cdsPadraoColaboradorID().asInteger();
        // The rejection command is offered only to a person without any admission or dismissal
        // record: a count of 0 enables it, 1 or more disables it. If the query fails, the command
        // keeps its state and the rest of the page still loads.
        try {
            const bool semEmprego =
                dm->sqlConnMSSQL
                    ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :id"),
                             {{QStringLiteral("id"), id}})
                    .toInt() == 0;
            habilitaComando(actRejeitarColaborador, semEmprego && !bEstaInserindoPAI);
        } catch (const std::exception&) {
        }
    }
    pgcDetalheChange();
}

// Lets a module supply the loader of a tab. The loader is stored first and the tab then made
// visible; pgcDetalheChange runs the loader each time the tab is loaded. Registering the same tab
// again replaces its loader, and a widget that is not a page of pgcDetalhe is stored without any
// visible effect.
void TfrmColaboradores::registraAba(QWidget* aba, std::function<void()> carregar) {
    carregadores_.insert(aba, std::move(carregar));
    const int i = pgcDetalhe->indexOf(aba);
    if (i >= 0) pgcDetalhe->setTabVisible(i, true);
}

// Posts the person's pending edit and then reads the data of the visible tab. It is also called
// without a tab change, after a save and at the end of AbreDetalhe, so it must stay harmless when
// repeated.
void TfrmColaboradores::pgcDetalheChange() {
    try {
        GravaSeEditando(cdsPadrao, dtsPadrao);
    } catch (const Abort&) {
        // A refused post means the person is still being edited, and the refusal, such as a
        // missing name in cdsPadraoBeforePost, has already shown its message. Loading details now
        // would build on a record that was not saved.
        return;
    } catch (const std::exception& e) {
        showError(errorText(e));
        return;
    }
    QWidget* aba = pgcDetalhe->currentWidget();
    try {
        if (aba == tabDados) {
            mostraDataCasamento();
            CarregaDocumentos();
        } else if (aba == tabDadosSec) {
            QWidget* sub = pgcDadosSec->currentWidget();
            if (sub == tabOutros) {
                CarregaDocumentos();
            } else if (sub == tabDependentes) {
                FiltraDependentes();
            } else if (sub == tabEmpregos) {
                CarregaEmpregos();
            }
        } else if (aba == tabCurso) {
            FiltraCursos();
        } else if (aba == tabHistoricoAPR) {
            const bool diretor = cdsPadrao->fieldByName(QStringLiteral("calcDiretor")).asBoolean();
            if (diretor && !SouDiretor) {
                // A director's history is shown only to users who are directors themselves. Anyone
                // else is moved to the first other visible tab, or to the list page when there is
                // none, before the message appears, so the history is never loaded behind it.
                int outra = -1;
                for (int i = 0; i < pgcDetalhe->count() && outra < 0; ++i)
                    if (pgcDetalhe->widget(i) != tabHistoricoAPR && pgcDetalhe->isTabVisible(i)) outra = i;
                if (outra >= 0) pgcDetalhe->setCurrentIndex(outra);
                else pgcPadrao->setCurrentWidget(tabLista);
                showInfo(QStringLiteral("Impossível visualizar \"Histórico Análise Perfil Real\" de um diretor."),
                         QStringLiteral("Atenção"));
                return;
            }
            if (auto it = carregadores_.find(aba); it != carregadores_.end()) it.value()();
        } else if (auto it = carregadores_.find(aba); it != carregadores_.end()) {
            it.value()();
        }
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

// ---- header ------------------------------------------------------------------------------------

void TfrmColaboradores::atualizaRotulosFilial() {
    // Called from open and scroll events that can come before the header exists or while a list is
    // closed, hence the checks.
    if (!lblFilial || !cdsPadrao->active() || !cdsFilial->active()) return;
    const Field* f = cdsPadrao->findField(QStringLiteral("EmpresaIDFilial"));
    // The locate also moves cdsFilial to the branch, and the three labels then read from that row.
    // A person without a branch, or with one outside the company's list, gets "-" and two empty
    // labels.
    if (f && !f->isNull() && cdsFilial->locate(QStringLiteral("EmpresaID"), f->asInteger())) {
        lblFilial->setText(cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString());
        lblCidade->setText(cdsFilial->fieldByName(QStringLiteral("Cidade")).asString());
        lblEstado->setText(cdsFilial->fieldByName(QStringLiteral("Estado")).asString());
    } else {
        lblFilial->setText(QStringLiteral("-"));
        lblCidade->clear();
        lblEstado->clear();
    }
}

// Sets the command by what the list knows: the selection mode, at least one person and no
// insertion under way. AbreDetalhe decides it again for the person shown, from the employment
// records.
void TfrmColaboradores::atualizaEstadoRejeicao() {
    habilitaComando(actRejeitarColaborador,
                    !bEstaInserindoPAI && cdsPadrao->active() && !cdsPadrao->isEmpty() && modoLista() == ProcessoSelecao);
}

// Locks the position combo for a person found in cdsCRAux_, whose position has already been
// changed by an adjustment, and shows the explanatory label in its place. A new person has no such
// history and is left unlocked.
void TfrmColaboradores::aplicaTravaCargo() {
    bool travado = false;
    if (!bEstaInserindoPAI && cdsPadrao->active() && !cdsPadraoColaboradorID().isNull() && cdsCRAux_->active())
        travado = cdsCRAux_->locate(QStringLiteral("ColaboradorID"), cdsPadraoColaboradorID().asInteger());
    dblkTitulo->setEnabled(!travado);
    lblInfoCargo->setVisible(travado);
}

// Builds the one-line team label. The first pass collects the teams the person leads and the
// second the teams the person belongs to, so leadership comes first. Leading "Norte" and belonging
// to "Sul" and "Leste", met in the order Leste, Sul, gives: Líder da "Norte", "Leste" e "Sul".
QString TfrmColaboradores::MontaRotuloEquipe() {
    if (!cdsPadrao->active() || cdsPadraoColaboradorID().isNull() || !cdsEM->active()) return QStringLiteral("Sem Equipe");
    const int id = cdsPadraoColaboradorID().asInteger();
    QStringList pecas;
    QList<int> lideradas;
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next()) {
        const int equipe = cdsEM->fieldByName(QStringLiteral("EquipeID")).asInteger();
        // The same team comes back once per member with the same leader, so a team of four would
        // be named four times without the check against lideradas.
        if (cdsEM->fieldByName(QStringLiteral("Lider")).asInteger() == id && !lideradas.contains(equipe)) {
            lideradas << equipe;
            pecas << QStringLiteral("Líder da \"%1\"").arg(cdsEM->fieldByName(QStringLiteral("Nome")).asString());
        }
    }
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next())
        if (cdsEM->fieldByName(QStringLiteral("ColaboradorID")).asInteger() == id)
            pecas << QStringLiteral("\"%1\"").arg(cdsEM->fieldByName(QStringLiteral("Nome")).asString());
    if (pecas.isEmpty()) return QStringLiteral("Sem Equipe");
    if (pecas.size() == 1) return pecas.first();
    // The last piece is taken out so that it can be joined with " e " while the others are
    // separated by commas. The single-piece case has already returned, so at least one piece is
    // left to join.
    const QString ultima = pecas.takeLast();
    return pecas.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

// The long form of the team label, shown when lblEquipe is clicked. One pass is enough here
// because led teams and memberships go to separate lists, each printed under its own heading with
// one team per line. A heading without teams is left out.
QString TfrmColaboradores::MensagemEquipes() {
    if (!cdsPadrao->active() || cdsPadraoColaboradorID().isNull() || !cdsEM->active()) return QStringLiteral("Sem Equipe");
    const int id = cdsPadraoColaboradorID().asInteger();
    QStringList lider, membro;
    QList<int> lideradas;
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next()) {
        const int equipe = cdsEM->fieldByName(QStringLiteral("EquipeID")).asInteger();
        const QString nome = cdsEM->fieldByName(QStringLiteral("Nome")).asString();
        if (cdsEM->fieldByName(QStringLiteral("Lider")).asInteger() == id && !lideradas.contains(equipe)) {
            lideradas << equipe;
            lider << QStringLiteral("- ") + nome;
        }
        if (cdsEM->fieldByName(QStringLiteral("ColaboradorID")).asInteger() == id) membro << QStringLiteral("- ") + nome;
    }
    QString texto;
    if (!lider.isEmpty()) texto = QStringLiteral("Líder da(s) Equipe(s):\r\n") + lider.join(QStringLiteral("\r\n"));
    if (!membro.isEmpty()) {
        if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
        texto += QStringLiteral("Integrante da(s) Equipe(s):\r\n") + membro.join(QStringLiteral("\r\n"));
    }
    return texto.isEmpty() ? QStringLiteral("Sem Equipe") : texto;
}

// Returns 0 for "no function selected", which covers a dataset not created, closed, empty or
// without the column.
int TfrmColaboradores::AreaAtividadeIDSelecionada() const {
    if (!cdsAreaAtividade || !cdsAreaAtividade->active() || cdsAreaAtividade->isEmpty()) return 0;
    const Field* f = cdsAreaAtividade->findField(QStringLiteral("AreaAtividadeID"));
    return f ? f->asInteger() : 0;
}

// Writes the results into the fields Opcao1, Opcao2 and so on of the given dataset. With three
// values and only Opcao1 and Opcao2 present, the third is dropped. A failed calculation is not
// reported.
void TfrmColaboradores::CalculaCompatibilidade(ClientDataSet* ds) {
    if (!ds || !calculaCompatibilidadePerfil || !cdsPadrao->active() || cdsPadraoColaboradorID().isNull()) return;
    try {
        const QList<double> valores = calculaCompatibilidadePerfil(
            AreaAtividadeIDSelecionada(), cdsPadraoColaboradorID().asInteger(), dm ? dm->EmpresaID : 0);
        for (int i = 0; i < valores.size(); ++i)
            if (Field* f = ds->findField(QStringLiteral("Opcao%1").arg(i + 1)))
                f->setValue(fmt::decimal(valores[i]) + QStringLiteral(" %"));
    } catch (...) {
        // The options keep what they showed.
    }
}

// ---- the record cycle --------------------------------------------------------------------------

void TfrmColaboradores::cdsPadraoBeforeInsert() {
    // Set before anything else, because the calls below reopen the list and refresh commands, and
    // the handlers they reach use this flag to leave the new person alone.
    bEstaInserindoPAI = true;
    pgcDetalhe->setCurrentIndex(0);
    // A new person starts in the selection process, so the list is switched to that mode. It has
    // to happen before the row is inserted: the switch closes and reopens cdsPadrao, which would
    // lose the new row.
    if (modoLista() != ProcessoSelecao) definirModoLista(ProcessoSelecao);
    atualizaEstadoRejeicao();
    aplicaTravaCargo();
    // The previous person's documents are closed so they are neither shown nor edited under the
    // new one; documentoDe_ goes to -1 together with them.
    cdsDocumento->close();
    documentoDe_ = -1;
    TfrmCadSimples::cdsPadraoBeforeInsert();
}

void TfrmColaboradores::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    imgFoto->clear();
    lblEquipe->setText(QStringLiteral("Sem Equipe"));
    const int empresa = dm ? dm->EmpresaID : 0;
    cdsPadrao->fieldByName(QStringLiteral("EmpresaID")).setValue(empresa);
    cdsPadrao->fieldByName(QStringLiteral("Deficiente")).setValue(false);
    cdsPadrao->fieldByName(QStringLiteral("Rejeitado")).setValue(false);
    // One row means the company has no branches, since the query returns the company itself as
    // well, so the company can be filled in right away. With two or more rows the choice is left
    // open, and cdsPadraoBeforePost falls back to the company if nobody makes it.
    if (cdsFilial->active() && cdsFilial->recordCount() == 1)
        cdsPadrao->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(empresa);
    atualizaRotulosFilial();
    edtNome->setFocus();
}

// Checks and completes the person before the row is accepted. Each refusal shows its message, puts
// the focus on the field and throws Abort, which keeps the record in edit and which callers
// swallow without a second message.
void TfrmColaboradores::cdsPadraoBeforePost() {
    Field& nome = cdsPadraoNome();
    if (nome.asString().trimmed().isEmpty()) {
        showInfo(QStringLiteral("Campo Nome deve ser informado."));
        edtNome->setFocus();
        throw Abort();
    }
    const Field& titulo = cdsPadrao->fieldByName(QStringLiteral("TituloID"));
    if (titulo.isNull() || titulo.asInteger() == 0) {
        showInfo(QStringLiteral("Necessário informar um Cargo."));
        dblkTitulo->setFocus();
        throw Abort();
    }
    // The date belongs to a marriage only: changing the status from "Casado" to anything else
    // erases it with this post.
    if (cdsPadrao->fieldByName(QStringLiteral("EstadoCivil")).asString() != QStringLiteral("Casado"))
        cdsPadrao->fieldByName(QStringLiteral("DataEstadoCivil")).clear();
    Field& filial = cdsPadraoEmpresaIDFilial();
    if (filial.isNull() || filial.asInteger() == 0) filial.setValue(dm ? dm->EmpresaID : 0);
    // The header's "Criado em" and "Última Atualização", by the server's clock.
    const QDateTime agora = dm->DataHoraServidor();
    if (cdsPadrao->state() == DataSetState::Insert) cdsPadrao->fieldByName(QStringLiteral("CriadoEm")).setValue(agora);
    cdsPadrao->fieldByName(QStringLiteral("AtualizadoEm")).setValue(agora);
    // The state is no longer Insert once the post is done, so the fact is kept here for
    // cdsPadraoAfterPost. By the same rule the creation date above is written only on insertion,
    // with the same instant as the update date.
    setProperty("postandoInsercao", cdsPadrao->state() == DataSetState::Insert);
}

void TfrmColaboradores::cdsPadraoAfterPost() {
    // A record corrected in the update-error dialog is posted during the apply
    // that is already running: the base leaves it to that apply.
    if (aplicandoPessoa_) {
        TfrmCadSimples::cdsPadraoAfterPost();
        return;
    }
    const bool eraInsercao = property("postandoInsercao").toBool();
    {
        // Covers the base handler, which applies the change. A post raised again during that apply
        // finds the flag set and takes the short path above, so it does not start the follow-up
        // work twice.
        QScopedValueRollback<bool> guarda(aplicandoPessoa_, true);
        TfrmCadSimples::cdsPadraoAfterPost();
    }
    setProperty("postandoInsercao", false);
    // No pending change means the insertion reached the database, so the person's details can now
    // be read. If the apply failed, the row is still pending and these reads are skipped.
    if (eraInsercao && cdsPadrao->changeCount() == 0) {
        lblEquipe->setText(MontaRotuloEquipe());
        try {
            FiltraDependentes();
            CarregaDocumentos(true);
        } catch (const std::exception& e) {
            showError(errorText(e));
        }
    }
    bEstaInserindoPAI = false;
    atualizaRotulosFilial();
    atualizaEstadoRejeicao();
    // Runs after the insertion flag is cleared and the record is no longer in edit, so the visible
    // tab is read again for the saved person.
    if (pgcPadrao->currentWidget() == tabDetalhe) pgcDetalheChange();
}

void TfrmColaboradores::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    const bool eraInsercao = property("cancelandoInsercao").toBool();
    setProperty("cancelandoInsercao", false);
    bEstaInserindoPAI = false;
    if (eraInsercao) {
        // Starting an insertion switched the list to the selection process. Cancelling it returns
        // to the list page and to the hired people, while cancelling an ordinary edit leaves page
        // and mode as they are.
        pgcPadrao->setCurrentWidget(tabLista);
        modos_->button(Contratados)->setChecked(true);
        rdg_SelecionadoClick();
    }
    mostraDataCasamento();
    atualizaEstadoRejeicao();
}

// Refuses to delete a person with an attached curriculum or with rows linked in other tables. A
// row still being inserted, or one without an id, has nothing linked and goes straight to the
// base.
void TfrmColaboradores::cdsPadraoBeforeDelete() {
    if (cdsPadrao->state() != DataSetState::Insert && !cdsPadraoColaboradorID().isNull()) {
        const int id = cdsPadraoColaboradorID().asInteger();
        if (!cdsPadrao->fieldByName(QStringLiteral("Curriculo")).asString().trimmed().isEmpty()) {
            showInfo(QStringLiteral("Impossível excluir um colaborador que possui curriculum vitae anexo."),
                     QStringLiteral("Atenção"));
            throw Abort();
        }
        const std::vector<people::VinculoColaborador> vinculos = people::vinculosColaborador(*dm->sqlConnMSSQL, id);
        dm->sqlConnMSSQL->close();
        auto tem = [&vinculos](const QString& tabela) {
            for (const auto& v : vinculos)
                if (v.tabela == tabela) return true;
            return false;
        };
        // The two tables with a message of their own are tested first, because the general check
        // below would match them too. A person with both kinds of record is told about the APR one
        // only.
        if (tem(QStringLiteral("HistoricoAPR"))) {
            avisoAlerta(QStringLiteral("Não é possível excluir o colaborador, poís existe registro de APR vínculada ao mesmo!"));
            throw Abort();
        }
        if (tem(QStringLiteral("ColaboradorAdmissaoRescisao"))) {
            avisoAlerta(QStringLiteral(
                "Não é possível excluir o colaborador, poís existe registro de Admissão/Rescisão vínculado ao mesmo!"));
            throw Abort();
        }
        if (!vinculos.empty()) {
            avisoAlerta(people::mensagemVinculos(vinculos));
            throw Abort();
        }
    }
    TfrmCadSimples::cdsPadraoBeforeDelete();
}

void TfrmColaboradores::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    // The deletion is applied at once; the person's own details go with it.
    {
        WaitCursor espera;
        try {
            QScopedValueRollback<bool> guarda(aplicandoPessoa_, true);
            // The -1 sets no limit on the number of errors, so the apply does not stop at the
            // first one. What failed stays in the change log, and the count below tells whether
            // the deletion went through.
            cdsPadrao->applyUpdates(-1);
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            showError(errorText(e));
        }
    }
    if (cdsPadrao->changeCount() > 0) return;   // the failed deletion stays pending with the list as it is
    AtualizaTotalRegistros();
    pgcPadrao->setCurrentWidget(tabLista);
    // Checking the button does not raise idClicked, so the list is reloaded by the explicit call
    // that follows.
    modos_->button(Contratados)->setChecked(true);
    rdg_SelecionadoClick();
}

// ---- showing, activation and closing ------------------------------------------------------------

void TfrmColaboradores::aplicaDireitos() {
    TfrmCadSimples::aplicaDireitos();
    aplicaAcessoItens();
}

void TfrmColaboradores::aplicaAcessoItens() {
    // Item 165: the branch register at its highest level; item 243: every
    // occurrence (without a level, only the user's own).
    actCadastraFilial->setVisible(sessao_.direitos.nivel(165) == 4);
    ocorrenciasDoUsuario_ = sessao_.direitos.nivel(243) <= 0;
}

// The hiding is repeated at each activation of the window, so the schedule tab remains visible
// only until the window is next activated.
void TfrmColaboradores::changeEvent(QEvent* event) {
    TfrmCadSimples::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The schedule tab shows only where its module asks for it.
        const int i = pgcDetalhe->indexOf(tabHorarios);
        if (i >= 0) pgcDetalhe->setTabVisible(i, false);
    }
}

// The base decides first, and the documents are applied only if it agrees to close. If they cannot
// be applied, the false result keeps the window open.
bool TfrmColaboradores::FormCloseQuery() {
    if (!TfrmCadSimples::FormCloseQuery()) return false;
    return AplicaDocumentos();
}

// Runs when the dialog has finished, too late to refuse the closing. Each dataset therefore has
// its own try, so a detail that cannot be posted does not stop the others or the refresh of the
// main window, which comes after the posts.
void TfrmColaboradores::aposFecharPessoa() {
    for (ClientDataSet* ds : {cdsDocumento, cdsEmprego, cdsCursos}) {
        try {
            if (ds->active() && ds->isEditing()) ds->post();
        } catch (...) {
        }
    }
    if (frmPrincipal) frmPrincipal->AtualizarInformacoesColaboradores();
    if (dm && dm->sqlConnMSSQL) dm->sqlConnMSSQL->close();
}

bool TfrmColaboradores::eventFilter(QObject* watched, QEvent* event) {
    const bool clique = event->type() == QEvent::MouseButtonPress;
    const bool tecla = event->type() == QEvent::KeyPress;
    if ((clique || tecla) && (watched == pgcPadrao->tabBar() || watched == pgcDetalhe->tabBar())) {
        auto* barra = static_cast<QTabBar*>(watched);
        int destino = barra->currentIndex();
        // A click beside the tabs gives -1, which differs from the current index and so goes
        // through the same permission test as a real change.
        if (clique) destino = barra->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // The arrow keys move the selection, but the target is not worked out: -2 matches no
            // index, so the key always counts as an attempt to leave the tab. Other keys keep
            // destino at the current index and pass.
            if (k == Qt::Key_Left || k == Qt::Key_Right) destino = -2;
        }
        if (destino != barra->currentIndex()) {
            // The page changes only with a person to show and nothing being edited;
            // the detail tab only while the person has a name.
            const bool permitido = watched == pgcPadrao->tabBar()
                                       ? (cdsPadrao->active() && !cdsPadrao->isEmpty() && !cdsPadrao->isEditing())
                                       : !edtNome->text().trimmed().isEmpty();
            // Returning true consumes the event, so the tab bar never sees it and the page stays.
            // During an edit, for example, a click on the list tab does nothing until the person
            // is saved or cancelled.
            if (!permitido) return true;
        }
    }
    if (watched == lblEquipe && event->type() == QEvent::MouseButtonRelease) {
        showInfo(MensagemEquipes(), QStringLiteral("Atenção"));
        return true;
    }
    if (watched == imgFoto && event->type() == QEvent::MouseButtonDblClick) {
        executa([this] { TrocaFoto(); });
        return true;
    }
    // The grid pointer is tested first because events can arrive before the dependents tab has
    // been built.
    if (grdDependentes_ && watched == grdDependentes_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete) return true;   // rows go only through the delete command
    }
    return TfrmCadSimples::eventFilter(watched, event);
}

// Runs a command's work and ends its exceptions here. Abort means the work was called off, with
// the reason already shown where needed, so it passes in silence; it must be caught before the
// general handler so that it does not appear as an error.
void TfrmColaboradores::executa(const std::function<void()>& trabalho) {
    try {
        trabalho();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

} // namespace talvane
