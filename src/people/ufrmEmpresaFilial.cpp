#include "ufrmEmpresaFilial.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "janelasEmpresa.h"
#include "core/access/controle.h"
#include "session/udm.h"
#include "ufrmEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/utils/Utils.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

void copiaDadosMatriz(ClientDataSet& matriz, ClientDataSet& filial) {
    for (const char* campo : {"WebSite", "Contato", "Telefone", "Email", "Endereco", "Numero", "Bairro", "CEP"}) {
        const QString nome = QString::fromLatin1(campo);
        filial.fieldByName(nome).setValue(matriz.fieldByName(nome).value());
    }
    for (const char* campo : {"EstadoID", "CidadeID"}) {
        const QString nome = QString::fromLatin1(campo);
        const Field& f = matriz.fieldByName(nome);
        if (!f.isNull() && f.asInteger() > 0) filial.fieldByName(nome).setValue(f.asInteger());
    }
}

QString validaFilial(const QString& razaoSocial, const QString& nomeFantasia, const QString& cnpj, QString* campo) {
    auto recusa = [campo](const char* c, const QString& texto) {
        if (campo) *campo = QString::fromLatin1(c);
        return texto;
    };
    if (razaoSocial.trimmed().isEmpty()) return recusa("RazaoSocial", QStringLiteral("Necessário preencher uma Razão Social."));
    if (nomeFantasia.trimmed().isEmpty())
        return recusa("NomeFantasia", QStringLiteral("Necessário preencher um Nome Fantasia."));
    if (cnpjVazio(cnpj)) return recusa("CNPJ", QStringLiteral("Necessário preencher um CNPJ."));
    QString digitos = cnpj.trimmed();
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (!ValidaCNPJ(digitos)) return recusa("CNPJ", QStringLiteral("Necessário preencher um CNPJ válido."));
    if (campo) campo->clear();
    return QString();
}

int colaboradoresDaFilial(SqlConnection& c, int filialID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE EmpresaIDFilial = :F"),
                    {{QStringLiteral("F"), filialID}})
        .toInt();
}

int excluiFilial(SqlConnection& c, int empresaMatrizID, int filialID) {
    Transaction tx(c);
    const QVariantMap p{{QStringLiteral("F"), filialID}, {QStringLiteral("M"), empresaMatrizID}};
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE EmpresaID = :F AND EmpresaMatrizID = :M"), p).toInt() == 0)
        throw DatabaseError(QStringLiteral("A filial não foi encontrada (pode ter sido excluída por outro usuário)."));
    const int pessoas = int(c.execute(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = NULL WHERE EmpresaIDFilial = :F"),
                                      {{QStringLiteral("F"), filialID}}));
    c.execute(QStringLiteral("DELETE FROM Empresa WHERE EmpresaID = :F AND EmpresaMatrizID = :M"), p);
    tx.commit();
    return pessoas;
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;

namespace {

const QString kCamposFilial = QStringLiteral(
    "EmpresaID, EmpresaMatrizID, RazaoSocial, NomeFantasia, CNPJ, WebSite, Telefone, Email, Contato, Endereco, "
    "Numero, Bairro, CEP, EstadoID, CidadeID, CriadoEm");

} // namespace

TfrmEmpresaFilial::TfrmEmpresaFilial(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("frmEmpresaFilial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    resize(640, 480);

    SqlConnection* c = dm ? dm->sqlConnMSSQL : nullptr;
    cdsMatriz = new ClientDataSet(this, QStringLiteral("cdsMatriz"));
    cdsMatriz->setConnection(c);
    cdsMatriz->setReadOnly(true);
    cdsMatriz->setCommandText(QStringLiteral("SELECT ") + kCamposFilial +
                              QStringLiteral(" FROM Empresa WHERE EmpresaID = :EmpresaID"));
    cdsFilial = new ClientDataSet(this, QStringLiteral("cdsFilial"));
    cdsFilial->setConnection(c);
    cdsFilial->setCommandText(QStringLiteral("SELECT ") + kCamposFilial +
                              QStringLiteral(" FROM Empresa WHERE EmpresaMatrizID = :EmpresaID ORDER BY NomeFantasia, EmpresaID"));
    cdsFilial->setUpdateTable(QStringLiteral("Empresa"));
    cdsFilial->setKeyFields(QStringLiteral("EmpresaID"));
    cdsBanco = people::criaListaBancos(this, c);
    cdsEmpresaBanco = people::criaContasBancarias(
        this, c,
        QStringLiteral("EmpresaID = :EmpresaID OR EmpresaID IN (SELECT EmpresaID FROM Empresa WHERE EmpresaMatrizID = :EmpresaID)"),
        cdsBanco);
    dtsFilial = new DataSource(cdsFilial, this);
    dtsFilial->setObjectName(QStringLiteral("dtsFilial"));
    dtsEmpresaBanco = new DataSource(cdsEmpresaBanco, this);
    dtsEmpresaBanco->setObjectName(QStringLiteral("dtsEmpresaBanco"));

    // Head office.
    auto* gbMatriz = new QGroupBox(QStringLiteral("Dados da Matriz:"), this);
    gbMatriz->setObjectName(QStringLiteral("gbMatriz"));
    auto* fm = new QFormLayout(gbMatriz);
    lblRazaoSocialMatriz = new QLabel(gbMatriz);
    lblNomeFantasiaMatriz = new QLabel(gbMatriz);
    lblWebSiteMatriz = new QLabel(gbMatriz);
    lblQtdBancos = new QLabel(gbMatriz);
    lblQtdBancos->setObjectName(QStringLiteral("lblQtdBancos"));
    fm->addRow(QStringLiteral("Razao Social:"), lblRazaoSocialMatriz);
    fm->addRow(QStringLiteral("Nome Fantasia:"), lblNomeFantasiaMatriz);
    fm->addRow(QStringLiteral("WebSite:"), lblWebSiteMatriz);
    fm->addRow(QStringLiteral("Qtd. Bancos Cadastrados:"), lblQtdBancos);
    fm->addRow(new QLabel(QStringLiteral("(Para editar os dados da matriz acesse o menu Configurações -> Dados da Empresa)"),
                          gbMatriz));

    // Commands.
    actNovaFilial = ui::makeAction(this, QStringLiteral("actNovaFilial"), QStringLiteral("&Nova"),
                                   QStringLiteral("Inserir Nova Filial"), 1);
    actEditarFilial = ui::makeAction(this, QStringLiteral("actEditarFilial"), QStringLiteral("&Editar"),
                                     QStringLiteral("Editar Filial Selecionada"), 5);
    actExcluirFilial = ui::makeAction(this, QStringLiteral("actExcluirFilial"), QStringLiteral("E&xcluir"),
                                      QStringLiteral("Excluir Filial Selecionada"), 4);
    const people::AcoesBanco acoesBanco = people::criaAcoesBanco(
        this, QStringLiteral("Cancelar a Edição do Banco Selecionado"), QStringLiteral("Excluir Banco Selecionado"));
    actNovoBanco = acoesBanco.novo;
    actSalvarBanco = acoesBanco.salvar;
    actCancelarBanco = acoesBanco.cancelar;
    actExcluirBanco = acoesBanco.excluir;
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(actNovaFilial, QStringLiteral("spdNovaFilial"), this));
    barra->addWidget(ui::actionButton(actEditarFilial, QStringLiteral("spdEditarFilial"), this));
    barra->addWidget(ui::actionButton(actExcluirFilial, QStringLiteral("spdExcluirFilial"), this));
    barra->addStretch(1);

    dbgFilial = new ui::DBGrid(this);
    dbgFilial->setObjectName(QStringLiteral("dbgFilial"));
    dbgFilial->setReadOnly(true);
    dbgFilial->setDeleteKeyEnabled(false);
    dbgFilial->setDataSource(dtsFilial);
    dbgFilial->setColumns({{QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 230},
                           {QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 200},
                           {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140}});
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnFechar = people::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(btnFechar);

    auto* v = new QVBoxLayout(this);
    v->addWidget(gbMatriz);
    v->addLayout(barra);
    v->addWidget(dbgFilial, 1);
    v->addLayout(rodape);

    cdsFilial->onNewRecord = [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaMatrizID")).setValue(dm->EmpresaID);
        ds.fieldByName(QStringLiteral("CriadoEm")).setValue(dm->DataHoraServidor().date());
    };
    cdsFilial->beforePost = [this](ClientDataSet& ds) {
        QString campo;
        const QString erro = people::validaFilial(ds.fieldByName(QStringLiteral("RazaoSocial")).asString(),
                                                  ds.fieldByName(QStringLiteral("NomeFantasia")).asString(),
                                                  ds.fieldByName(QStringLiteral("CNPJ")).asString(), &campo);
        if (erro.isEmpty()) return;
        ui::showWarning(erro);
        if (dialogo) dialogo->focaCampo(campo);
        throw Abort();
    };
    cdsFilial->afterScroll = [this](ClientDataSet&) { filtraBancos(); };
    cdsFilial->onReconcileError = [this](ClientDataSet& ds, const UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(ds, e, this);
    };
    cdsEmpresaBanco->onNewRecord = [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(cdsFilial->fieldValue(QStringLiteral("EmpresaID")));
    };
    cdsEmpresaBanco->beforePost = [this](ClientDataSet& ds) {
        QString coluna;
        const QString erro = people::recusaContaBancaria(ds, QStringLiteral("Necessário informar um banco."),
                                                         QStringLiteral("Necessário informar uma agência."),
                                                         QStringLiteral("Necessário informar uma conta corrente."),
                                                         &coluna);
        if (erro.isEmpty()) return;
        ui::showWarning(erro);
        if (dialogo) people::focaColunaGrade(dialogo->dbgBanco, coluna);
        throw Abort();
    };
    cdsEmpresaBanco->onReconcileError = [this](ClientDataSet& ds, const UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(ds, e, this);
    };

    connect(actNovaFilial, &QAction::triggered, this, [this] { NovaFilial(); });
    connect(actEditarFilial, &QAction::triggered, this, [this] { EditarFilial(); });
    connect(actExcluirFilial, &QAction::triggered, this, [this] { ExcluirFilial(); });
    connect(actNovoBanco, &QAction::triggered, this, [this] { NovoBanco(); });
    connect(actSalvarBanco, &QAction::triggered, this, [this] { SalvarBanco(); });
    connect(actCancelarBanco, &QAction::triggered, this, [this] {
        if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    });
    connect(actExcluirBanco, &QAction::triggered, this, [this] { ExcluirBanco(); });
    connect(dbgFilial, &ui::DBGrid::recordDoubleClicked, this, [this] {
        if (actEditarFilial->isEnabled()) EditarFilial();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEmpresaFilial::~TfrmEmpresaFilial() {
    cdsFilial->clearEventHandlers();
    cdsEmpresaBanco->clearEventHandlers();
}

void TfrmEmpresaFilial::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    ui::WaitCursor espera;
    try {
        AplicaControleAcesso(this, dm->sessao.direitos);
        Carrega();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

void TfrmEmpresaFilial::done(int result) {
    if (dialogo) return;
    try {
        if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
        if (cdsFilial->isEditing()) cdsFilial->cancel();
        cdsFilial->close();
        cdsEmpresaBanco->close();
        cdsMatriz->close();
        if (dm) dm->sqlConnMSSQL->close();
    } catch (...) {
    }
    QDialog::done(result);
}

void TfrmEmpresaFilial::Carrega() {
    AbreDataSetNovaConexao(cdsBanco, dm->sqlConnMSSQL, dm->sqlConnMySQL);
    AbreDataSetEmpresa(cdsMatriz, dm->EmpresaID);
    AbreDataSetEmpresa(cdsEmpresaBanco, dm->EmpresaID);
    const QVariant atual = cdsFilial->active() && !cdsFilial->isEmpty() ? cdsFilial->fieldValue(QStringLiteral("EmpresaID"))
                                                                          : QVariant();
    AbreDataSetEmpresa(cdsFilial, dm->EmpresaID);
    if (!atual.isNull()) cdsFilial->locate(QStringLiteral("EmpresaID"), atual);
    lblRazaoSocialMatriz->setText(cdsMatriz->isEmpty() ? QString() : cdsMatriz->fieldByName(QStringLiteral("RazaoSocial")).asString());
    lblNomeFantasiaMatriz->setText(cdsMatriz->isEmpty() ? QString()
                                                        : cdsMatriz->fieldByName(QStringLiteral("NomeFantasia")).asString());
    lblWebSiteMatriz->setText(cdsMatriz->isEmpty() ? QString() : cdsMatriz->fieldByName(QStringLiteral("WebSite")).asString());
    lblQtdBancos->setText(QString::number(
        dm->sqlConnMSSQL->scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresaBanco WHERE EmpresaID = :E"),
                                 {{QStringLiteral("E"), dm->EmpresaID}})
            .toInt()));
    filtraBancos();
    atualizaTotal();
}

void TfrmEmpresaFilial::filtraBancos() {
    if (cdsFilial->active() && cdsFilial->isEmpty() && cdsEmpresaBanco->active()) {
        cdsEmpresaBanco->setFilter(QStringLiteral("EmpresaID=-1"));
        cdsEmpresaBanco->setFiltered(true);
        return;
    }
    FiltraDetalhe(QStringLiteral("EmpresaID"), cdsFilial, cdsEmpresaBanco);
}

QString TfrmEmpresaFilial::textoTotal() const {
    const int n = cdsFilial->active() ? cdsFilial->recordCount() : 0;
    if (n == 0) return QStringLiteral("Nenhuma filial cadastrada");
    if (n == 1) return QStringLiteral("Total de 1 Filial");
    return QStringLiteral("Total de %1 Filiais  ").arg(n);
}

void TfrmEmpresaFilial::atualizaTotal() {
    lblTotal->setText(textoTotal());
    const int n = cdsFilial->active() ? cdsFilial->recordCount() : 0;
    // The level may have withheld the command: only a granted one is enabled.
    if (actEditarFilial->isVisible()) actEditarFilial->setEnabled(n > 0);
}

bool TfrmEmpresaFilial::abreDialogo() {
    auto* dlg = new TfrmEmpresaFilialAdicionar(this);
    dialogo = dlg;
    ui::execModal(dlg);
    dialogo = nullptr;
    try {
        if (cdsFilial->isEditing()) cdsFilial->cancel();
        Carrega();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    return true;
}

bool TfrmEmpresaFilial::NovaFilial() {
    const bool feito = people::executaComando([&] {
        cdsFilial->append();
        if (ui::confirm(QStringLiteral("Deseja importar as informações iguais a da matriz?\n\n"
                                       "Obs.: Isso pode facilitar o seu cadastro, assim é preciso só editar as "
                                       "informações que irão mudar.")) &&
            !cdsMatriz->isEmpty())
            people::copiaDadosMatriz(*cdsMatriz, *cdsFilial);
        return true;
    });
    if (!feito) return false;
    return abreDialogo();
}

bool TfrmEmpresaFilial::EditarFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    return abreDialogo();
}

bool TfrmEmpresaFilial::SalvarFilial() {
    return people::executaComando([&] {
        if (!cdsFilial->isEditing()) return true;
        const bool nova = cdsFilial->state() == DataSetState::Insert;
        cdsFilial->post();
        if (cdsFilial->applyUpdates() > 0) return false;
        if (nova) {
            // The new branch is found again by its names and its accounts shown.
            const QVariant id = cdsFilial->fieldValue(QStringLiteral("EmpresaID"));
            const QString fantasia = cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
            const QString razao = cdsFilial->fieldByName(QStringLiteral("RazaoSocial")).asString();
            AbreDataSetEmpresa(cdsFilial, dm->EmpresaID);
            if (id.isNull() || !cdsFilial->locate(QStringLiteral("EmpresaID"), id))
                cdsFilial->locate(QStringLiteral("NomeFantasia;RazaoSocial"), {fantasia, razao});
        }
        filtraBancos();
        atualizaTotal();
        return true;
    });
}

bool TfrmEmpresaFilial::NovoBanco() {
    // A new branch is saved first, so that its accounts have its id.
    if (!SalvarFilial()) return false;
    if (cdsFilial->isEmpty() || cdsFilial->fieldByName(QStringLiteral("EmpresaID")).isNull()) return false;
    return people::executaComando([&] {
        cdsEmpresaBanco->append();
        if (dialogo) {
            dialogo->dbgBanco->setFocus();
            const int col = dialogo->dbgBanco->columnOfField(QStringLiteral("NomeBanco"));
            if (col >= 0)
                dialogo->dbgBanco->setCurrentIndex(dialogo->dbgBanco->model()->index(cdsEmpresaBanco->recNo() - 1, col));
        }
        return true;
    });
}

bool TfrmEmpresaFilial::SalvarBanco() {
    return people::gravaContaBancaria(*cdsEmpresaBanco, [this] { filtraBancos(); });
}

bool TfrmEmpresaFilial::ExcluirBanco() {
    if (!cdsEmpresaBanco->active() || cdsEmpresaBanco->isEmpty()) return false;
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o banco selecionado?"))) return false;
    return people::executaComando([&] {
        cdsEmpresaBanco->remove();
        // A deletion the reconcile dialog left unapplied stays pending.
        if (cdsEmpresaBanco->applyUpdates() > 0) return false;
        cdsEmpresaBanco->refresh();
        filtraBancos();
        return true;
    });
}

bool TfrmEmpresaFilial::ExcluirFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    try {
        const Field& id = cdsFilial->fieldByName(QStringLiteral("EmpresaID"));
        if (cdsFilial->state() == DataSetState::Insert || id.isNull()) {
            if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir a filial selecionada?"))) return false;
            cdsFilial->cancel();
            atualizaTotal();
            return true;
        }
        const int filial = id.asInteger();
        const int n = people::colaboradoresDaFilial(*dm->sqlConnMSSQL, filial);
        const QString pergunta =
            n == 0 ? QStringLiteral("Tem certeza que deseja excluir a filial selecionada?")
                   : QStringLiteral("Atualmente %1 colaborador(es) estão vínculados a está filial.\n\n"
                                    "Tem realmente certeza que deseja excluir a filial selecionada?")
                         .arg(n);
        if (!ui::confirm(pergunta)) return false;
        if (cdsFilial->isEditing()) cdsFilial->cancel();
        people::excluiFilial(*dm->sqlConnMSSQL, dm->EmpresaID, filial);
        Carrega();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        showError(errorText(e));
        try {
            Carrega();
        } catch (...) {
        }
        return false;
    }
}

void TfrmEmpresaFilial::CancelaAlteracoes() {
    if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    cdsEmpresaBanco->cancelUpdates();
    if (cdsFilial->isEditing()) cdsFilial->cancel();
    cdsFilial->cancelUpdates();
    filtraBancos();
    atualizaTotal();
}

// ---- the edit dialog ------------------------------------------------------------

TfrmEmpresaFilialAdicionar::TfrmEmpresaFilialAdicionar(TfrmEmpresaFilial* frmEmpresaFilial)
    : QDialog(frmEmpresaFilial), frm(frmEmpresaFilial) {
    setObjectName(QStringLiteral("frmEmpresaFilialAdicionar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Inserir/Editar Filial"));

    const people::CamposEmpresa campos =
        people::montaCamposEmpresa(this, frm->dtsFilial, QStringLiteral("Razao Social:"), QStringLiteral("Nome Fantasia:"), false);
    QGroupBox* gbDetalhes = campos.gbDetalhes;
    QGroupBox* gbContato = campos.gbContato;
    QGroupBox* gbLogradouro = campos.gbLogradouro;

    const people::GrupoBancos bancos =
        people::montaGrupoBancos(this, {frm->actNovoBanco, frm->actSalvarBanco, frm->actCancelarBanco, frm->actExcluirBanco},
                                 frm->dtsEmpresaBanco, {QStringLiteral("Banco"), 200, QString(), 50});
    QGroupBox* gbBanco = bancos.grupo;
    dbgBanco = bancos.grade;
    memoObsBanco = bancos.obs;
    dbgBanco->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The list and the note of the accounts are the accounts area.
    dbgBanco->installEventFilter(this);
    memoObsBanco->installEventFilter(this);
    // A click on the bank's cell opens the list of banks at once.
    connect(dbgBanco, &QAbstractItemView::clicked, this, [this](const QModelIndex& celula) { abreListaBancos(celula); });

    btnSalvar = people::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = people::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    QHBoxLayout* botoes = people::linhaBotoes({btnSalvar, btnCancelar});

    auto* grade = new QGridLayout;
    grade->addWidget(gbDetalhes, 0, 0);
    grade->addWidget(gbContato, 1, 0);
    grade->addWidget(gbLogradouro, 2, 0);
    grade->addWidget(gbBanco, 0, 1, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade, 1);
    v->addLayout(botoes);
    resize(820, 460);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
}

void TfrmEmpresaFilialAdicionar::abreListaBancos(const QModelIndex& celula) {
    if (!celula.isValid() || celula.column() != dbgBanco->columnOfField(QStringLiteral("NomeBanco"))) return;
    if (!dbgBanco->isEditingCell() || dbgBanco->currentIndex() != celula) dbgBanco->edit(celula);
    if (!dbgBanco->isEditingCell()) return;
    // The cell's editor; an editor just closed may still wait for its deletion, hidden.
    for (QComboBox* lista : dbgBanco->viewport()->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (!lista->isHidden()) {
            lista->showPopup();
            break;
        }
}

QWidget* TfrmEmpresaFilialAdicionar::editorDe(const QString& campo) const {
    return findChild<QWidget*>(QStringLiteral("edt") + campo);
}

void TfrmEmpresaFilialAdicionar::focaCampo(const QString& campo) {
    if (QWidget* w = editorDe(campo)) w->setFocus();
}

bool TfrmEmpresaFilialAdicionar::areaContas(QObject* o) const { return o && (o == dbgBanco || o == memoObsBanco); }

bool TfrmEmpresaFilialAdicionar::eventFilter(QObject* watched, QEvent* event) {
    // Entering the accounts saves the branch first: a new one gets its id, so
    // that no account (not even one begun by typing its note) is left without it.
    if (areaContas(watched) && event->type() == QEvent::FocusIn && frm->cdsFilial->isEditing()) {
        if (!frm->SalvarFilial()) {
            QWidget* alvo = focusWidget();
            if (!alvo || areaContas(alvo)) focaCampo(QStringLiteral("RazaoSocial"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmEmpresaFilialAdicionar::Salvar() {
    if (!frm->SalvarBanco()) return false;
    if (!frm->SalvarFilial()) return false;
    fechando_ = true;
    accept();
    return true;
}

void TfrmEmpresaFilialAdicionar::Cancelar() {
    frm->CancelaAlteracoes();
    fechando_ = true;
    reject();
}

void TfrmEmpresaFilialAdicionar::closeEvent(QCloseEvent* event) {
    if (!fechando_) {
        frm->CancelaAlteracoes();
        fechando_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace talvane
