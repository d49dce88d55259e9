/*
 * Links the people in a clock's text file to the company's employees and saves the clock codes.
 * LeArquivo fills the preview cdsImportados and matches what it can, Amarrar links the current
 * preview row to the employee selected on the right, and Salvar collects the linked rows and
 * writes them in one call. Nothing is stored before Salvar. lido_ tells Amarrar that a file has
 * been read, and kStatus marks a linked row for the colours, the filter and the saving.
 */
#include "leave/ponto/ufrmImportarColaboradores.h"
#include "core/data/textoportugues.h"
#include "leave/ponto/udmPonto.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_codificacao.h"
#include <QFileInfo>
#include "core/utils/utils_text.h"
#include "leave/gradeferias.h"
#include "leave/ponto/importacaoPonto.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

namespace {
// These are references to the data module's field names, so both sides use the same text. Binding
// a reference does not read the string, so it does not matter which of the source files has its
// static objects set up first.
const QString& kCodigo = TdmImportarColaboradores::kCodigo;
const QString& kNome = TdmImportarColaboradores::kNome;
const QString& kNomeTalentos = TdmImportarColaboradores::kNomeTalentos;
const QString& kId = TdmImportarColaboradores::kId;
const QString& kStatus = TdmImportarColaboradores::kStatus;
} // namespace

TfrmImportarColaboradores::TfrmImportarColaboradores(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmImportarColaboradores"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Importar Colaboradores"));
    resize(1180, 620);

    dm_ = new TdmImportarColaboradores(sessao, this);
    cdsImportados = dm_->cdsImportados;
    dtsImportados = new DataSource(cdsImportados, this);

    cdsColaboradores = dm_->cdsColaboradores;
    dtsColaboradores = new DataSource(cdsColaboradores, this);

    actImport = ui::makeAction(this, QStringLiteral("actImport"), QStringLiteral("Importar Colaboradores"),
                               QStringLiteral("Importar Colaboradores"), access::Tag::Nenhuma);
    actAmarrar = ui::makeAction(this, QStringLiteral("actAmarrar"), QStringLiteral("Amarrar Colaborador"),
                                QStringLiteral("Amarrar Colaborador"), access::Tag::Nenhuma);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbImportar"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addAction(actImport);

    // Left: the preview and its filter.
    auto* esquerda = new QWidget(this);
    auto* ve = new QVBoxLayout(esquerda);
    ve->setContentsMargins(0, 0, 0, 0);
    auto* gbFiltro = ui::grupo(esquerda, QStringLiteral("Filtrar Colaboradores:"), QStringLiteral("rdgFiltro"));
    auto* hf = new QHBoxLayout(gbFiltro);
    rbAmbos = new QRadioButton(QStringLiteral("Ambos"), gbFiltro);
    rbVinculados = new QRadioButton(QStringLiteral("Já Vinculados"), gbFiltro);
    rbPendentes = new QRadioButton(QStringLiteral("Pendentes"), gbFiltro);
    rbAmbos->setObjectName(QStringLiteral("rbAmbos"));
    rbVinculados->setObjectName(QStringLiteral("rbVinculados"));
    rbPendentes->setObjectName(QStringLiteral("rbPendentes"));
    rbAmbos->setChecked(true);
    hf->addWidget(rbAmbos);
    hf->addWidget(rbVinculados);
    hf->addWidget(rbPendentes);
    dbgImportados = new ui::DBGrid(esquerda);
    dbgImportados->setObjectName(QStringLiteral("dbgImportados"));
    dbgImportados->setReadOnly(true);
    dbgImportados->setDeleteKeyEnabled(false);
    dbgImportados->setDataSource(dtsImportados);
    dbgImportados->setColumns({{kCodigo, QStringLiteral("Código do Ponto"), 110},
                               {kNome, QStringLiteral("Nome"), 200},
                               {kNomeTalentos, QStringLiteral("Colaborador Relacionado"), 200},
                               {kStatus, QStringLiteral("Status"), 50}});
    const QColor verde = utils::corParaQColor(HexParaCor(QStringLiteral("33FF99")));
    const QColor vermelho = utils::corParaQColor(HexParaCor(QStringLiteral("FA7883")));
    // Colours the Status cell, column 3 counted from 0 in the list above. The value is read by row
    // with valueAt, because fieldByName would give the record under the cursor and painting must
    // not move that cursor. Without the field, or for a row past the end of the dataset, the
    // default colour is kept.
    pintaCelulas(dbgImportados, [this, verde, vermelho](const QModelIndex& i) -> QColor {
        const Field* status = cdsImportados->findField(kStatus);
        if (i.column() != 3 || !status || i.row() >= cdsImportados->recordCount()) return {};
        return cdsImportados->valueAt(i.row(), status->index()).toBool() ? verde : vermelho;
    });
    ve->addWidget(gbFiltro);
    ve->addWidget(new QLabel(QStringLiteral("Colaboradores encontrados:"), esquerda));
    ve->addWidget(dbgImportados, 1);

    // Middle: the link command.
    btnAmarrar = ui::botao(this, actAmarrar, QStringLiteral("btnAmarrar"));

    // Right: the active employees.
    auto* direita = new QWidget(this);
    auto* vd = new QVBoxLayout(direita);
    vd->setContentsMargins(0, 0, 0, 0);
    ui::OpcoesBusca opcoes;
    opcoes.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(direita, opcoes);
    edtBuscar = busca.busca;
    btnLimparFiltro = qobject_cast<QPushButton*>(busca.limpar);
    btnLimparFiltro->setEnabled(false);
    dbgColaboradores = new ui::DBGrid(direita);
    dbgColaboradores->setObjectName(QStringLiteral("dbgColaboradores"));
    dbgColaboradores->setReadOnly(true);
    dbgColaboradores->setDeleteKeyEnabled(false);
    dbgColaboradores->setDataSource(dtsColaboradores);
    dbgColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 250},
                                  {QStringLiteral("Filial"), QStringLiteral("Filial"), 150}});
    vd->addWidget(new QLabel(QStringLiteral("Colaboradores sem registro de ponto:"), direita));
    vd->addLayout(busca.linha);
    vd->addWidget(dbgColaboradores, 1);

    auto* meio = new QHBoxLayout;
    meio->addWidget(esquerda, 3);
    meio->addWidget(btnAmarrar, 0, Qt::AlignVCenter);
    meio->addWidget(direita, 2);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(barra);
    v->addLayout(meio, 1);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));

    ui::aoAcionar(actImport, [this] { Importar(); });
    ui::aoAcionar(actAmarrar, [this] { Amarrar(); });
    // A click on one radio button toggles two, the one going off and the one going on. Acting only
    // on the latter applies the filter once, with the new choice.
    ui::aoAlternar(rbAmbos, [this](bool on) { if (on) Filtra(0); });
    ui::aoAlternar(rbVinculados, [this](bool on) { if (on) Filtra(1); });
    ui::aoAlternar(rbPendentes, [this](bool on) { if (on) Filtra(2); });
    // Narrows the list on the right and leaves the preview alone. Spaces around the text are
    // ignored, so a text of spaces alone shows all rows, though the clear button is enabled.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        btnLimparFiltro->setEnabled(!t.isEmpty());
        const QString texto = t.trimmed();
        cdsColaboradores->setFilterPredicate([texto](ClientDataSet& ds) {
            return data::contemTexto(ds.fieldByName(QStringLiteral("Nome")).asString(), texto);
        });
        cdsColaboradores->setFiltered(!texto.isEmpty());
    });
    ui::aoClicar(btnSalvar, access::Tag::Nenhuma, [this] { Salvar(); });
    access::escreve({actImport, actAmarrar, btnSalvar});
    ui::fechaAoClicar(btnFechar, this);

    // Only the employees are loaded at the start; the preview waits for a file.
    ui::executa([this] {
        dm_->abreColaboradores();
    });
}

// The preview is emptied before the file is asked for, so cancelling the dialog leaves an empty
// list. If a file had been read earlier, lido_ is still true, and Amarrar then stops at its check
// for an empty preview.
void TfrmImportarColaboradores::Importar() {
    cdsImportados->close();
    cdsImportados->createDataSet();
    const QString caminho = ui::messages().openFileName(QStringLiteral("Importar Colaboradores"),
                                                        QStringLiteral("Arquivos de texto (*.txt)"), QString());
    if (caminho.isEmpty()) return;
    LeArquivo(caminho);
}

// Reads, decodes and parses the file, then adds a preview row for each parsed line. The preview is
// emptied here too, so a call with a path does not depend on Importar. A missing file or a refused
// one returns false before a row is added and without touching lido_.
bool TfrmImportarColaboradores::LeArquivo(const QString& caminho) {
    cdsImportados->close();
    cdsImportados->createDataSet();
    return ui::executa(
        [&]() -> bool {
            if (!QFileInfo::exists(caminho)) {
                ui::showWarning(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho));
                return false;
            }
            QByteArray conteudo;
            // The return value is the message for the user; an empty one means the content was
            // read into conteudo within the limit.
            const QString recusa = utils::leArquivoLimitado(caminho, kLimiteListaColaboradores,
                                                            QStringLiteral("uma lista de colaboradores"), &conteudo);
            if (!recusa.isEmpty()) {
                ui::showWarning(recusa);
                return false;
            }
            const auto linhas = leListaColaboradores(decodificaArquivoTexto(conteudo));
            // Built once, before the loop, from the employees of the session's company; the lines
            // are then all matched against the same list.
            const CasamentoLista casamento(pessoasDaEmpresa(sessao_, sessao_.EmpresaID));
            cdsImportados->disableControls();
            for (const LinhaLista& l : linhas) {
                // The result is an index into casamento.pessoas(), or a negative number when
                // nobody matches. The match uses the whole code and name; the cuts to 15 and 50
                // characters below affect just what the preview holds, so a name of 60 characters
                // is compared in full and shown with 50.
                const int i = casamento.casa(l.codigo, l.nome);
                cdsImportados->append();
                cdsImportados->fieldByName(kCodigo).setValue(l.codigo.left(15));
                cdsImportados->fieldByName(kNome).setValue(l.nome.left(50));
                if (i >= 0) {
                    const PessoaPonto& p = casamento.pessoas()[size_t(i)];
                    cdsImportados->fieldByName(kNomeTalentos).setValue(p.Nome.left(50));
                    cdsImportados->fieldByName(kId).setValue(p.ColaboradorID);
                    cdsImportados->fieldByName(kStatus).setValue(true);
                } else {
                    // ID 0 with a false status is the mark of a pending row: it is red in the
                    // grid, listed under "Pendentes" and counted by Salvar as not linked.
                    cdsImportados->fieldByName(kId).setValue(0);
                    cdsImportados->fieldByName(kStatus).setValue(false);
                }
                cdsImportados->post();
            }
            cdsImportados->first();
            cdsImportados->enableControls();
            lido_ = true;
            // setChecked sends a signal only when the button changes state. If "Ambos" was already
            // chosen nothing would run, hence the direct call to Filtra.
            rbAmbos->setChecked(true);
            Filtra(0);
            return true;
        },
        ui::Ampulheta::Sim);
}

// Mode 0 shows all rows, 1 the linked ones and 2 the pending ones. With mode 2, vinculados is
// false and the predicate keeps the rows whose status is false. The radio buttons can be used
// before a file is chosen, when the dataset is still closed, and then nothing happens.
void TfrmImportarColaboradores::Filtra(int modo) {
    if (!cdsImportados->active()) return;
    if (modo == 0) {
        cdsImportados->setFiltered(false);
        return;
    }
    const bool vinculados = modo == 1;
    cdsImportados->setFilterPredicate(
        [vinculados](ClientDataSet& ds) { return ds.fieldByName(kStatus).asBoolean() == vinculados; });
    cdsImportados->setFiltered(true);
}

// Links the preview row under the cursor to the employee under the cursor on the right, replacing
// an earlier link if the user agrees. The change stays in the preview until Salvar.
bool TfrmImportarColaboradores::Amarrar() {
    // The two messages separate a file never read from a preview without rows, which can also come
    // from the filter in use or a cancelled file dialog.
    if (!lido_) {
        ui::showInfo(QStringLiteral("Necessario importar os colaboradores primeiro."));
        return false;
    }
    if (cdsImportados->isEmpty()) {
        ui::showInfo(QStringLiteral("Nenhum colaborador para realizar o vinculo."));
        return false;
    }
    if (!cdsColaboradores->active() || cdsColaboradores->isEmpty()) return false;
    if (cdsImportados->fieldByName(kStatus).asBoolean() &&
        !ui::confirm(QStringLiteral("Esse colaborador ja tem uma referência.\r\rDeseja substituir?")))
        return false;
    return ui::executa([this] {
        // Sets the same three fields that LeArquivo sets for an automatic match, so Salvar treats
        // both kinds of link alike. The code from the file is left as it was read.
        cdsImportados->edit();
        cdsImportados->fieldByName(kNomeTalentos).setValue(cdsColaboradores->fieldByName(QStringLiteral("Nome")).asString().left(50));
        cdsImportados->fieldByName(kId).setValue(cdsColaboradores->fieldByName(QStringLiteral("ColaboradorID")).asInteger());
        cdsImportados->fieldByName(kStatus).setValue(true);
        cdsImportados->post();
    });
}

// Collects the linked rows, asks about the pending ones and writes the codes. It returns true, and
// the window ends as accepted, only after the write has succeeded; in the other cases the window
// stays open with the preview.
bool TfrmImportarColaboradores::Salvar() {
    if (!cdsImportados->active()) return false;
    // The filter has to go before the loop, which walks the visible rows: with "Pendentes" still
    // on, the linked rows would be left out and nothing would be saved.
    rbAmbos->setChecked(true);
    Filtra(0);
    std::vector<std::pair<int, QString>> codigos;
    int pendentes = 0;
    // The fields are looked up once; the references then read whichever record the loop has
    // reached.
    const Field& fId = cdsImportados->fieldByName(kId);
    const Field& fCodigo = cdsImportados->fieldByName(kCodigo);
    const Field& fStatus = cdsImportados->fieldByName(kStatus);
    cdsImportados->disableControls();
    for (cdsImportados->first(); !cdsImportados->eof(); cdsImportados->next()) {
        // A row counts as linked only with a true status and an ID above 0. For 10 rows of which 7
        // are linked, codigos gets 7 pairs of employee ID and clock code and pendentes ends at 3,
        // which brings up the question below.
        if (fStatus.asBoolean() && fId.asInteger() > 0) codigos.emplace_back(fId.asInteger(), fCodigo.asString());
        else ++pendentes;
    }
    cdsImportados->first();
    cdsImportados->enableControls();
    if (pendentes > 0 &&
        !ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Alguns colaboradores ainda estão sem vinculo.\r\rDeseja continuar?"),
                            ui::Icon::Information, false))
        return false;
    // Reached with nothing to save in two ways: all rows are pending and the user chose to go on,
    // or the preview is empty, in which case pendentes is 0 and no question was asked.
    if (codigos.empty()) {
        ui::showInfo(QStringLiteral("Nenhum colaborador vinculado: nada foi gravado."));
        return false;
    }
    // All pairs go in a single call, and the success message waits for its result.
    const bool feito = ui::executa([&] { gravaCodigosPonto(sessao_, sessao_.EmpresaID, codigos); }, ui::Ampulheta::Sim);
    if (!feito) return false;
    ui::showInfo(QStringLiteral("Importação realizada com sucesso."));
    accept();
    return true;
}

} // namespace talvane
