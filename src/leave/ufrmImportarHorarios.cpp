/*
 * Loads time-clock entries from a text file into an editable grid and writes them to the database
 * once the user confirms. Importar asks for the file and hands it to LeArquivo, which parses it,
 * matches its codes to the company's people and fills cdsHorarios. Confirmar reads that same
 * dataset back, checks the rows, asks what to do with unknown reasons and passes the whole batch
 * to gravaPontos. The dataset is the link between the two steps, so corrections typed in the grid
 * are what gets saved.
 */
#include "ufrmImportarHorarios.h"

#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_codificacao.h"
#include "leave/importacaoPonto.h"
#include "leave/ufrmAddMotivo.h"
#include "leave/ufrmEstornarPontos.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

TfrmImportarHorarios::TfrmImportarHorarios(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmImportarHorarios"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Importar Horarios"));
    resize(760, 560);

    cdsHorarios = new ClientDataSet(this, QStringLiteral("cdsHorarios"));
    cdsHorarios->addField(QStringLiteral("Nome"), FieldType::String, 50);
    // ColaboradorID and Linha get no grid column. They travel with the row so that Confirmar knows
    // whose entry it is and can name the line of the file in its messages.
    cdsHorarios->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsHorarios->addField(QStringLiteral("Data"), FieldType::Date);
    cdsHorarios->addField(QStringLiteral("Horario"), FieldType::String, 25);
    cdsHorarios->addField(QStringLiteral("Linha"), FieldType::Integer);
    cdsHorarios->createDataSet();
    dtsHorarios = new DataSource(cdsHorarios, this);

    actImportar = ui::makeAction(this, QStringLiteral("actImportar"), QStringLiteral("Importar pontos"),
                                 QStringLiteral("Importar pontos"), 0);
    actEstornar = ui::makeAction(this, QStringLiteral("actEstornar"), QStringLiteral("Estornar pontos"),
                                 QStringLiteral("Estornar pontos"), 0);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbPontos"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addAction(actImportar);
    barra->addAction(actEstornar);

    dbgHorarios = new ui::DBGrid(this);
    dbgHorarios->setObjectName(QStringLiteral("dbgHorarios"));
    dbgHorarios->setRowSelect(false);
    dbgHorarios->setDeleteKeyEnabled(false);
    dbgHorarios->setDataSource(dtsHorarios);
    dbgHorarios->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 300},
                             {QStringLiteral("Data"), QStringLiteral("Data"), 110},
                             {QStringLiteral("Horario"), QStringLiteral("Horario"), 160}});
    // The row belongs to the person in ColaboradorID, so changing the name would not move the
    // entry to somebody else. Date and time stay open for correction.
    cdsHorarios->fieldByName(QStringLiteral("Nome")).readOnly = true;
    dbgHorarios->dataModel()->setEditable(true);

    lblResumo = ui::rotulo(this, QString(), QStringLiteral("lblResumo"));
    lblResumo->setWordWrap(true);
    pbLeitura = new QProgressBar(this);
    pbLeitura->setObjectName(QStringLiteral("pbLeitura"));
    // A fixed scale of thousandths, because a file size is a qint64 and the bar takes int values.
    pbLeitura->setRange(0, 1000);
    pbLeitura->hide();
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* v = new QVBoxLayout(this);
    v->setMenuBar(barra);
    v->addWidget(dbgHorarios, 1);
    v->addWidget(lblResumo);
    v->addWidget(pbLeitura);
    v->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));

    connect(actImportar, &QAction::triggered, this, [this] { Importar(); });
    connect(actEstornar, &QAction::triggered, this, [this] {
        ui::executa([this] {
            // The unique_ptr frees the dialog when the lambda ends, even if execModal throws,
            // instead of leaving it until this window is destroyed.
            std::unique_ptr<TfrmEstornarPontos> f(new TfrmEstornarPontos(sessao_, this));
            ui::execModal(f.get());
        });
    });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the window to its empty state. The fields added in the constructor survive the close, so
// createDataSet gives the same columns with no rows.
void TfrmImportarHorarios::limpa() {
    cdsHorarios->cancelUpdates();
    cdsHorarios->close();
    cdsHorarios->createDataSet();
    lblResumo->clear();
}

// Clears before asking for the file, so cancelling the file dialog leaves an empty grid and not
// the rows of an earlier import.
void TfrmImportarHorarios::Importar() {
    limpa();
    const QString caminho =
        ui::messages().openFileName(QStringLiteral("Importar pontos"), QStringLiteral("Arquivos de texto (*.txt)"), QString());
    if (caminho.isEmpty()) return;
    LeArquivo(caminho);
}

// Returns true once the preview is filled, even with zero entries, and false when the file is
// refused. Every refusal comes before the first append, so a refused file leaves the grid empty.
// The call to limpa is repeated here because the method also works when called directly with a
// path.
bool TfrmImportarHorarios::LeArquivo(const QString& caminho) {
    limpa();
    return ui::executa(
        [&]() -> bool {
            QFile arquivo(caminho);
            if (!arquivo.open(QIODevice::ReadOnly)) {
                ui::showWarning(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho));
                return false;
            }
            // The size is checked before any content is read. An empty text means that the size is
            // accepted; otherwise it is the message to show.
            const QString grande = utils::arquivoGrandeDemais(caminho, arquivo.size(), kLimiteArquivoPontos,
                                                              QStringLiteral("um arquivo de pontos"));
            if (!grande.isEmpty()) {
                ui::showWarning(grande);
                return false;
            }
            pbLeitura->setValue(0);
            pbLeitura->show();
            // The lambda limits the life of esconde, whose destructor hides the bar before the
            // warnings below appear and also when the reading throws.
            const LeituraPontos leitura = [&] {
                struct Esconde {
                    QProgressBar* b;
                    ~Esconde() { b->hide(); }
                } esconde{pbLeitura};
                return lePontosArquivo(arquivo, [this](qint64 lidos, qint64 total) {
                    // Multiplying before dividing keeps the integer result useful: 300 of 1200
                    // bytes gives 250, a quarter of the bar. A total of 0 would divide by zero, so
                    // it goes straight to full.
                    pbLeitura->setValue(total > 0 ? int(lidos * 1000 / total) : 1000);
                    // Draws at once, since a queued update would wait until control is back in the
                    // event loop.
                    pbLeitura->repaint();
                });
            }();
            // One invalid date rejects the whole file, while lines that are incomplete or have an
            // unknown code are just skipped and listed in the summary.
            if (!leitura.datasInvalidas.isEmpty()) {
                ui::showWarning(QStringLiteral("O arquivo não foi importado: data inválida (dd/mm/aaaa) na(s) linha(s) %1.\r\r"
                                               "Corrija o arquivo e importe-o novamente.")
                                    .arg(textoLinhas(leitura.datasInvalidas)));
                return false;
            }
            const CodigosPonto codigos(pessoasDaEmpresa(*sessao_.conexao, sessao_.EmpresaID));
            const PreviaPontos previa = casaPontos(leitura, codigos);
            // With the controls disabled, the grid does not follow each append; it is refreshed
            // when they are enabled again, already on the first row.
            cdsHorarios->disableControls();
            for (const PontoImportado& p : previa.pontos) {
                cdsHorarios->append();
                // Cut to the 50 characters declared for the field in the constructor.
                cdsHorarios->fieldByName(QStringLiteral("Nome")).setValue(p.Nome.left(50));
                cdsHorarios->fieldByName(QStringLiteral("ColaboradorID")).setValue(p.ColaboradorID);
                cdsHorarios->fieldByName(QStringLiteral("Data")).setValue(p.Data);
                cdsHorarios->fieldByName(QStringLiteral("Horario")).setValue(p.Horario);
                cdsHorarios->fieldByName(QStringLiteral("Linha")).setValue(p.linha);
                cdsHorarios->post();
            }
            cdsHorarios->first();
            cdsHorarios->enableControls();
            QStringList resumo;
            resumo << QStringLiteral("%1 ponto(s) lido(s).").arg(previa.pontos.size());
            if (!previa.incompletas.isEmpty())
                resumo << QStringLiteral("%1 linha(s) sem código, data e horário ignorada(s): %2.")
                              .arg(previa.incompletas.size())
                              .arg(textoLinhas(previa.incompletas));
            if (!previa.semColaborador.isEmpty())
                resumo << QStringLiteral("%1 linha(s) com código de ponto sem colaborador ignorada(s): %2.")
                              .arg(previa.semColaborador.size())
                              .arg(textoLinhas(previa.semColaborador));
            lblResumo->setText(resumo.join(QStringLiteral(" ")));
            // The label shows every sentence, but the box opens only if lines were ignored, and
            // mid(1) leaves the count out. With 40 entries and 2 incomplete lines, the label has
            // two sentences and the box only the second.
            if (resumo.size() > 1) ui::showInfo(resumo.mid(1).join(QStringLiteral("\r\r")));
            return true;
        },
        ui::Ampulheta::Sim);
}

// Validates all rows before saving: one bad row stops the batch, and the window stays open with
// the rows still there to be corrected. It closes only after gravaPontos has returned.
bool TfrmImportarHorarios::Confirmar() {
    return ui::executa(
        [&]() -> bool {
            // Has to come before the rows are read, so that a cell still being edited is settled
            // first.
            cdsHorarios->checkBrowseMode();
            if (cdsHorarios->isEmpty()) {
                ui::showInfo(QStringLiteral("Nenhum ponto para importar."));
                return false;
            }
            std::vector<PontoImportado> pontos;
            pontos.reserve(size_t(cdsHorarios->recordCount()));
            QList<int> semData, semHorario, horaErrada;
            // These references are taken once and give the values of the current record, so next()
            // changes what they return.
            const Field& fId = cdsHorarios->fieldByName(QStringLiteral("ColaboradorID"));
            const Field& fNome = cdsHorarios->fieldByName(QStringLiteral("Nome"));
            const Field& fData = cdsHorarios->fieldByName(QStringLiteral("Data"));
            const Field& fHorario = cdsHorarios->fieldByName(QStringLiteral("Horario"));
            const Field& fLinha = cdsHorarios->fieldByName(QStringLiteral("Linha"));
            cdsHorarios->disableControls();
            for (cdsHorarios->first(); !cdsHorarios->eof(); cdsHorarios->next()) {
                // The values are positional and must keep the order of the members of
                // PontoImportado. Trimming makes a time of only spaces count as missing.
                PontoImportado p{fLinha.asInteger(), fId.asInteger(), fNome.asString(), fData.asDate(),
                                 fHorario.asString().trimmed()};
                // A row can be reported both for its date and for its time, but its time is either
                // missing or invalid, not both.
                if (!p.Data.isValid()) semData << p.linha;
                if (p.Horario.isEmpty()) semHorario << p.linha;
                else if (horaInvalida(p.Horario)) horaErrada << p.linha;
                pontos.push_back(std::move(p));
            }
            cdsHorarios->first();
            cdsHorarios->enableControls();
            if (!semData.isEmpty() || !semHorario.isEmpty() || !horaErrada.isEmpty()) {
                QStringList m;
                if (!semData.isEmpty()) m << QStringLiteral("sem data na(s) linha(s) %1").arg(textoLinhas(semData));
                if (!semHorario.isEmpty()) m << QStringLiteral("sem horário na(s) linha(s) %1").arg(textoLinhas(semHorario));
                if (!horaErrada.isEmpty()) m << QStringLiteral("com horário inválido na(s) linha(s) %1").arg(textoLinhas(horaErrada));
                ui::showWarning(QStringLiteral("Pontos %1. Nada foi gravado.").arg(m.join(QStringLiteral("; "))));
                return false;
            }
            SqlConnection& c = *sessao_.conexao;
            QList<QPair<QString, QString>> novos;
            // All questions are asked before gravaPontos runs. Acao is read before the delete
            // because the answer lives in the dialog.
            for (const QString& motivo : motivosDesconhecidos(c, sessao_.EmpresaID, pontos)) {
                auto* f = new TfrmAddMotivo(sessao_, this, motivo);
                ui::execModal(f);
                novos << qMakePair(motivo, f->Acao());
                delete f;
            }
            // The wait cursor covers just the write: the dialogs above need the normal pointer,
            // and the lambda ends it before the result is shown.
            const ResultadoImportacao r = [&] {
                ui::WaitCursor espera;
                return gravaPontos(c, sessao_.EmpresaID, pontos, novos);
            }();
            QString texto = QStringLiteral("Importação realizada com sucesso.");
            // Entries already stored do not make the import fail. With gravados 115 and repetidos
            // 5, the message gains a sentence with both numbers; with no repeats it stays short.
            if (r.repetidos > 0)
                texto += QStringLiteral("\r\r%1 ponto(s) gravado(s); %2 ponto(s) já gravado(s) antes foram ignorados.")
                             .arg(r.gravados)
                             .arg(r.repetidos);
            ui::showInfo(texto);
            accept();
            return true;
        });
}

} // namespace talvane
