/*
 * Lists the files attached to one training and lets the user add, annotate, delete and download
 * them. TdmGerenciadorArquivos does the database work; the window binds its dataset to the grid
 * and the note field and refreshes labels and commands from the dataset's signals. Titles and
 * notes typed in the list stay in the dataset until gravaPendentes writes them, so adding files
 * and closing the window both save first. File contents travel apart from the list:
 * AdicionaArquivos reads them from disk one at a time, and Download fetches the selected one by
 * its ArquivosID.
 */
#include "evaluation/treinamentos/ufrmGerenciadorArquivos.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"
#include "evaluation/treinamentos/udmGerenciadorArquivos.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/gravador.h"
#include "core/ui/dbgrid.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_codificacao.h"
#include "core/utils/utils_file.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {
using evaluation::s;

// The text after the last "." of the path (the whole path when there is none).
QString extensao(const QString& caminho) {
    // Cuts at the last dot: "a.tar.gz" gives "gz", while "README" has no dot and comes back whole.
    // The case is kept as it is.
    const int p = caminho.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? caminho : caminho.mid(p + 1);
}

// The name after the last "/" or "\", never a folder: ".." and empty names
// become "arquivo".
QString nomeBase(const QString& caminho) {
    // Both separators count on every platform, as a stored name may come from another system:
    // "C:\docs\a.pdf" gives "a.pdf". A path that ends in a separator leaves an empty name, which
    // becomes "arquivo".
    const int p = qMax(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    QString n = caminho.mid(p + 1);
    n.remove(QChar(0));
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) n = QStringLiteral("arquivo");
    return n;
}
} // namespace

// Decides between the two routes of Download: true shows the file in the viewer, false asks where
// to save it.
bool TfrmGerenciadorArquivos::visualizavel(const QString& nomeArquivo) {
    static const QStringList v{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                               QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("jpe")};
    return v.contains(extensao(nomeArquivo));
}

TfrmGerenciadorArquivos::TfrmGerenciadorArquivos(Sessao& sessao, QWidget* owner, int TreinamentoID)
    : ui::TfrmFechamentoGuardado(sessao, owner) {
    setObjectName(QStringLiteral("frmGerenciadorArquivos"));
    setWindowTitle(QStringLiteral("Gerenciador de Arquivos"));
    resize(900, 560);
    // The dataset belongs to the module; cdsArquivos is a shortcut to it, and the data source made
    // next feeds both the grid and the note field.
    dm_ = new TdmGerenciadorArquivos(sessao_, TreinamentoID, this);
    cdsArquivos = dm_->cdsArquivos;
    auto* fonte = new data::DataSource(cdsArquivos, this);

    lblTitulo = ui::rotulo(this, QString(), QStringLiteral("lblTitulo"));
    if (TreinamentoID > 0) {
        const QString t = evaluation::tituloTreinamento(sessao_, TreinamentoID);
        lblTitulo->setText(QStringLiteral("Gerenciamento do Treinamento '%1'").arg(t));
    }
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"),
                             QStringLiteral("Novo | Adicionar um Novo Arquivo"), access::Tag::Inclui);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               s("Salvar | Salvar Alterações Realizadas"), access::Tag::Salva);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), s("Excluír"),
                                QStringLiteral("Excluír | Apagar Arquivo Selecionado"), access::Tag::ExcluiImportaExporta);
    actDownload = ui::makeAction(this, QStringLiteral("actDownload"), QStringLiteral("Download"),
                                 QStringLiteral("Download | Download do Arquivo Selecionado"), access::Tag::Nenhuma);
    dbgArquivos = new ui::DBGrid(this);
    dbgArquivos->setObjectName(QStringLiteral("dbgArquivos"));
    dbgArquivos->setDataSource(fonte);
    dbgArquivos->setRowSelect(false);
    // Cells can be typed in directly, so changes gather in the dataset until they are saved. The
    // Delete key is turned off so that a row leaves through actExcluir, which asks first.
    dbgArquivos->dataModel()->setEditable(true);
    dbgArquivos->setDeleteKeyEnabled(false);
    dbgArquivos->setColumns({{QStringLiteral("Titulo"), s("Título"), 260},
                             {QStringLiteral("NomeArquivo"), QStringLiteral("Nome do Arquivo"), 220},
                             {QStringLiteral("Bytes"), QStringLiteral("Tamanho (Bytes)"), 110},
                             {QStringLiteral("InseridoPor"), QStringLiteral("Inserido Por"), 140},
                             {QStringLiteral("DataHora"), QStringLiteral("Data/Hora"), 140}});
    lblObs = ui::rotulo(this, s("Observação do Arquivo -:"), QStringLiteral("lblObs"));
    memObs = ui::campoMemo(this, QStringLiteral("memObs"), fonte, QStringLiteral("Obs"), 90);
    auto* btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitulo);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actNovo, QStringLiteral("btnNovo")), ui::botao(this, actSalvar, QStringLiteral("btnSalvar")),
                                  ui::botao(this, actExcluir, QStringLiteral("btnExcluir")),
                                  ui::botao(this, actDownload, QStringLiteral("btnDownload"))},
                                 {}));
    v->addWidget(dbgArquivos, 1);
    v->addWidget(lblObs);
    v->addWidget(memObs);
    v->addLayout(ui::linhaBotoes({btnFechar}));

    // Brings the note's caption and the commands in line with the current row. It runs on each
    // move, state change and reload, and once at the end of the constructor. Salvar also counts
    // changes already posted, since moving to another row ends the edit but leaves the change
    // unwritten.
    auto atualiza = [this] {
        const bool tem = !cdsArquivos->isEmpty();
        const QString nome = tem ? cdsArquivos->fieldByName(QStringLiteral("NomeArquivo")).asString() : QString();
        // Plain text keeps a file name that contains markup from being rendered as rich text by
        // the label.
        lblObs->setTextFormat(Qt::PlainText);
        lblObs->setText(nome.isEmpty() ? s("Observação do Arquivo -:") : s("Observação do Arquivo '%1':").arg(nome));
        actExcluir->setEnabled(tem);
        actDownload->setEnabled(tem);
        actSalvar->setEnabled(cdsArquivos->isEditing() || cdsArquivos->changeCount() > 0);
    };
    connect(cdsArquivos, &ClientDataSet::scrolled, this, atualiza);
    connect(cdsArquivos, &ClientDataSet::stateChanged, this, atualiza);
    connect(cdsArquivos, &ClientDataSet::dataReset, this, atualiza);
    ui::aoAcionar(actNovo, [this] {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        const QStringList arquivos = ui::messages().openFileNames(QStringLiteral("Selecione um Arquivo:"), QString(), desktop);
        if (!arquivos.isEmpty()) AdicionaArquivos(arquivos);
    });
    ui::aoAcionar(actSalvar, [this] { gravaPendentes(); });
    ui::aoAcionar(actExcluir, [this] {
        if (cdsArquivos->isEmpty()) return;
        if (!ui::confirm(s("Tem Certeza que Quer Excluír Este Arquivo?"))) return;
        dm_->exclui();
        recarrega();
    });
    ui::aoAcionar(actDownload, [this] { Download(); });
    ui::fechaAoClicar(btnFechar, this);

    // A list that cannot be read is reported here and the window still opens; atualiza then sets
    // the commands for whatever was loaded.
    ui::executa([this] { recarrega(); });
    atualiza();
}

TfrmGerenciadorArquivos::~TfrmGerenciadorArquivos() = default;

void TfrmGerenciadorArquivos::gravaPendentes() { dm_->gravaPendentes(); }

// Settles the edit in progress first, then writes what is pending. A false from either step keeps
// the window open.
bool TfrmGerenciadorArquivos::preparaFechamento() {
    if (!ui::confirmaEdicao(this)) return false;
    return ui::executa([this] { gravaPendentes(); });
}

// Reads the list again and then calls fechaConexao for the session, as Download does when it ends.
void TfrmGerenciadorArquivos::recarrega() {
    dm_->recarrega();
    fechaConexao(sessao_);
}

int TfrmGerenciadorArquivos::AdicionaArquivos(const QStringList& arquivos) {
    // What was typed on the listed files is saved first: the list is read
    // again once the files are in, and a save refused adds nothing.
    if (!ui::executa([this] { gravaPendentes(); })) return 0;
    QStringList salvos, erros;
    ui::WaitCursor espera;
    for (const QString& caminho : arquivos) {
        const QString nome = nomeBase(caminho);
        const QFileInfo info(caminho);
        // A path that does not exist gets -1, which passes the size test; leArquivoLimitado then
        // has the last word on it.
        const qint64 tamanho = info.exists() ? info.size() : -1;
        const bool exe = extensao(caminho) == QLatin1String("exe");
        // An oversized ".exe" skips this branch, so the user gets one message for it, the one
        // about the extension.
        if (tamanho > kTamanhoMaximo && !exe) {
            ui::showInfo(s("Impossível adicionar %1 a lista, poís o mesmo excede 10MB.").arg(nome), s("Atenção"));
            erros << nome;
            continue;
        }
        if (exe) {
            ui::showInfo(s("Impossível adicionar %1 a lista, poís o mesmo tem a extenção '.exe'.").arg(nome), s("Atenção"));
            erros << nome;
            continue;
        }
        // Names longer than the 100 characters of the columns keep their end (the extension).
        const QString guardado = nome.size() > 100 ? nome.right(100) : nome;
        // Each file has its own guarded call, so one that fails goes to the error list and the
        // loop carries on with the next. The lambda's true is reached after insere returns without
        // throwing.
        const bool ok = ui::executaProtegido([&] {
            // A regular file within the bound only: a device or a pipe is refused unread.
            QByteArray conteudo;
            const QString recusa =
                utils::leArquivoLimitado(caminho, kTamanhoMaximo, s("um arquivo de treinamento"), &conteudo);
            if (!recusa.isEmpty()) throw data::DatabaseError(recusa);
            dm_->insere(guardado, conteudo);
            return true;
        });
        (ok ? salvos : erros) << nome;
    }
    auto linhas = [](const QStringList& l) {
        QString t;
        for (const QString& n : l) t += n + QLatin1Char('\n');
        return t;
    };
    // With three files chosen and one refused, the summary lists two saved names and then one with
    // an error. When none was saved it lists the errors alone.
    QString resumo;
    if (salvos.isEmpty())
        resumo = QStringLiteral("Arquivo(s) com Erro %1\n").arg(erros.size()) + linhas(erros);
    else if (!erros.isEmpty())
        resumo = QStringLiteral("Arquivo(s) Salvos com Sucesso %1\n").arg(salvos.size()) + linhas(salvos) +
                 QStringLiteral("Arquivo(s) com Erro %1\n").arg(erros.size()) + linhas(erros);
    else
        resumo = QStringLiteral("Arquivo(s) Salvos com Sucesso %1\n").arg(salvos.size()) + linhas(salvos);
    ui::showInfo(resumo);
    // Reloads even when every file failed; a failure of the reload does not change the count
    // returned.
    ui::executa([this] { recarrega(); });
    return int(salvos.size());
}

// Fetches the contents of the selected file, then either shows it from a temporary folder or saves
// it where the user chooses. Any exception inside is reported by ui::executa, and the connection
// is closed afterwards in each case.
void TfrmGerenciadorArquivos::Download() {
    if (cdsArquivos->isEmpty()) return;
    const int id = cdsArquivos->fieldByName(QStringLiteral("ArquivosID")).asInteger();
    // The stored name is cut to its last part again before it is used to build a path on this
    // machine, so it cannot lead outside the chosen folder.
    const QString nome = nomeBase(cdsArquivos->fieldByName(QStringLiteral("NomeArquivo")).asString());
    ui::executa(
        [&] {
        const QByteArray conteudo = dm_->conteudo(id);
        if (visualizavel(nome)) {
            const QString base = PastaTemporaria();
            if (base.isEmpty()) throw data::DatabaseError(s("Pasta temporária indisponível."));
            // The folder object must outlive the viewer: its destructor deletes the folder with
            // the file in it. It is local to this block, and execModal does not return until the
            // viewer closes.
            QTemporaryDir pasta(base + QStringLiteral("arquivo-XXXXXX"));
            if (!pasta.isValid()) throw data::DatabaseError(s("Pasta temporária indisponível."));
            const QString local = pasta.filePath(nome);
            QString erro;
            if (!data::gravaArquivo(local, conteudo, &erro)) throw data::DatabaseError(erro);
            ultimoTemporario = local;
            // The guarded pointer turns null if the viewer is destroyed while its own event loop
            // runs, and deleting null does nothing.
            QPointer<TfrmVisualizarArquivoPDF> v = new TfrmVisualizarArquivoPDF(sessao_, this, local, true);
            ui::execModal(v);
            delete v.data();
            // The folder and the file go when `pasta` does.
        } else {
            const QString destino = ui::messages().saveFileNameWithSuffix(QStringLiteral("Escolha o local para salvar"),
                                                                          QString(), nome, QFileInfo(nome).suffix());
            // This return leaves the lambda alone: cancelling the save dialog still reaches
            // fechaConexao below.
            if (destino.isEmpty()) return;
            // Written 0600 (never executable, whatever the file holds); a
            // failure keeps the old file and says why.
            QString erro;
            if (!data::gravaArquivo(destino, conteudo, &erro)) throw data::DatabaseError(erro);
            if (ui::messages().ask(s("Atenção"), s("Download completado com sucesso!\n\nDeseja executar o arquivo?"),
                                   ui::Icon::Information, false))
                QDesktopServices::openUrl(QUrl::fromLocalFile(destino));
        }
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao_);
}

} // namespace talvane
