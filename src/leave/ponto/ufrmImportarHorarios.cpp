/*
 * Fills an editable dataset from a time clock's text file, then hands its punches, with an action
 * for each unregistered reason, to one GravacaoPontos. LeArquivo matches each line to a person and
 * appends rows up to kPontosPrevia; punches beyond that are only counted and checked, and
 * restantes_ keeps what is needed to find them again. Confirmar checks the rows, adds the findings
 * kept in restantes_, asks for the new reasons, stores the rows and reads the file again for the
 * rest. Both passes must see the same file, codes and cut line, so the dataset and restantes_ are
 * always cleared together by limpa().
 */
#include "leave/ponto/ufrmImportarHorarios.h"
#include "leave/ponto/udmPonto.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/esperarede.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_codificacao.h"
#include "leave/ponto/importacaoPonto.h"
#include "leave/ponto/ufrmAddMotivo.h"
#include "leave/ponto/ufrmEstornarPontos.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace talvane {

using namespace talvane::data;
using namespace talvane::leave;

TfrmImportarHorarios::TfrmImportarHorarios(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmImportarHorarios"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Importar Horarios"));
    resize(760, 560);

    dm_ = new TdmImportarHorarios(this);
    // The dataset belongs to the data module, so dm_ has to exist before this pointer and the data
    // source built on it.
    cdsHorarios = dm_->cdsHorarios;
    dtsHorarios = new DataSource(cdsHorarios, this);

    actImportar = ui::makeAction(this, QStringLiteral("actImportar"), QStringLiteral("Importar pontos"),
                                 QStringLiteral("Importar pontos"), access::Tag::Nenhuma);
    actEstornar = ui::makeAction(this, QStringLiteral("actEstornar"), QStringLiteral("Estornar pontos"),
                                 QStringLiteral("Estornar pontos"), access::Tag::Nenhuma);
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
    // Confirmar stores ColaboradorID and not Nome, so an edited name would change nothing in what
    // is written.
    cdsHorarios->fieldByName(QStringLiteral("Nome")).readOnly = true;
    // Data and Horario stay open to correction, which is why Confirmar checks them again instead
    // of relying on what the reader accepted.
    dbgHorarios->dataModel()->setEditable(true);

    lblResumo = ui::rotulo(this, QString(), QStringLiteral("lblResumo"));
    lblResumo->setWordWrap(true);
    pbLeitura = new QProgressBar(this);
    pbLeitura->setObjectName(QStringLiteral("pbLeitura"));
    // Thousandths instead of bytes: the bar takes int values, while file sizes are counted in
    // qint64.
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

    ui::aoAcionar(actImportar, [this] { Importar(); });
    ui::aoAcionar(actEstornar, [this] {
        ui::executa([this] {
            // Held by a unique_ptr although it has a parent, so each dialog goes when it closes
            // instead of piling up until this window is destroyed.
            std::unique_ptr<TfrmEstornarPontos> f(new TfrmEstornarPontos(sessao_, this));
            ui::execModal(f.get());
        });
    });
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { Confirmar(); });
    access::escreve({actImportar, actEstornar, btnConfirmar});
    ui::fechaAoClicar(btnFechar, this);
}

TfrmImportarHorarios::~TfrmImportarHorarios() = default;

// Drops the preview, the summary and the record of the remaining punches in one go. If one
// survived, Confirmar could join the rows of one file with the remainder of another.
void TfrmImportarHorarios::limpa() {
    cdsHorarios->cancelUpdates();
    cdsHorarios->close();
    cdsHorarios->createDataSet();
    lblResumo->clear();
    // Brings pontos back to 0, the value by which Confirmar knows there is no file to read again,
    // and releases the codes of the previous read.
    restantes_ = Restantes();
}

// The preview is cleared before the file is chosen, so dismissing the dialog leaves an empty list
// and not the previous import. LeArquivo clears again because it is public and can be called
// without passing here.
void TfrmImportarHorarios::Importar() {
    limpa();
    const QString caminho =
        ui::messages().openFileName(QStringLiteral("Importar pontos"), QStringLiteral("Arquivos de texto (*.txt)"), QString());
    if (caminho.isEmpty()) return;
    LeArquivo(caminho);
}

// Returns true only when the whole file was read and the summary is in place. A refused file or an
// invalid date is reported and gives false, with no row left in the preview.
bool TfrmImportarHorarios::LeArquivo(const QString& caminho) {
    limpa();
    return ui::executa(
        [&]() -> bool {
            // Only a regular file within the bound, opened without waiting (a pipe would).
            QFile arquivo;
            const QString recusa = utils::abreArquivoLimitado(caminho, kLimiteArquivoPontos,
                                                              QStringLiteral("um arquivo de pontos"), &arquivo);
            if (!recusa.isEmpty()) {
                ui::showWarning(recusa);
                return false;
            }
            const QFileInfo info(arquivo);
            // Its box shows a moment after the command began.
            std::optional<ui::EsperaRede> espera;
            espera.emplace(QStringLiteral("Lendo o arquivo de pontos..."), this);
            // Each line goes straight into the preview as it is read: the file is never held whole.
            auto codigos = std::make_unique<CodigosPonto>(pessoasDaEmpresa(sessao_, sessao_.EmpresaID));
            CasadorPontos casador(*codigos);
            // The fields, found once (made anew when the dataset is).
            Field *fNome, *fId, *fData, *fHorario, *fLinha;
            auto campos = [&] {
                fNome = &cdsHorarios->fieldByName(QStringLiteral("Nome"));
                fId = &cdsHorarios->fieldByName(QStringLiteral("ColaboradorID"));
                fData = &cdsHorarios->fieldByName(QStringLiteral("Data"));
                fHorario = &cdsHorarios->fieldByName(QStringLiteral("Horario"));
                fLinha = &cdsHorarios->fieldByName(QStringLiteral("Linha"));
            };
            campos();
            const PessoaPonto* ultimaPessoa = nullptr;
            QString ultimoNome;
            // Past the preview's share, punches are only counted and checked as "&Confirmar" checks them.
            const MotivosDesconhecidos motivosIniciais(sessao_, sessao_.EmpresaID);
            // The untouched copy stays aside so that a restart can go back to it without building
            // the object from the session again.
            MotivosDesconhecidos motivos = motivosIniciais;
            int naPrevia = 0, ultimaLinhaPrevia = 0;
            qint64 depois = 0;
            LinhasAnotadas horaErrada;
            // Runs for each line the reader delivers. A line without a person goes no further and
            // counts neither in naPrevia nor in depois; casador keeps its number in semColaborador
            // for the summary.
            auto destino = [&](LinhaPonto&& l) {
                // The box and the screen looked after more often than the reader reports its progress.
                if (l.linha % 1024 == 0 && !espera->andamento(0, 0)) throw Abort();
                const PessoaPonto* pessoa = casador.casa(l);
                if (!pessoa) return;
                // With 200050 matched punches, naPrevia stops at 200000 and depois ends at 50.
                // These punches have no row the user could correct, so a mistyped time among them
                // makes Confirmar refuse the whole import until the file itself is corrected.
                if (naPrevia == kPontosPrevia) {
                    ++depois;
                    if (horaDoRelogio(l.horario).isValid()) return;
                    if (horaInvalida(l.horario)) horaErrada << l.linha;
                    else motivos.ve(l.horario);
                    return;
                }
                // A run of lines of the same person cuts the name to 50 characters just once;
                // comparing pointers is enough to notice the change.
                if (pessoa != ultimaPessoa) {
                    ultimaPessoa = pessoa;
                    ultimoNome = pessoa->Nome.left(50);
                }
                cdsHorarios->append();
                fNome->setValue(ultimoNome);
                fId->setValue(pessoa->ColaboradorID);
                fData->setValue(l.data);
                // The text is moved out, so l.horario must not be read after this; l.linha is a
                // plain number and still holds below.
                fHorario->setValue(std::move(l.horario));
                fLinha->setValue(l.linha);
                cdsHorarios->post();
                ++naPrevia;
                ultimaLinhaPrevia = l.linha;
            };
            // The file read again from its start in another encoding: what was read goes.
            auto recomeca = [&] {
                cdsHorarios->createDataSet();
                // The pointers found earlier belong to the fields of the replaced dataset, so they
                // are looked up again before the next append uses them.
                campos();
                // The matcher also carries semColaborador; a new one forgets the lines noted in
                // the first encoding, which would otherwise be reported twice.
                casador = CasadorPontos(*codigos);
                ultimaPessoa = nullptr;
                naPrevia = ultimaLinhaPrevia = 0;
                depois = 0;
                horaErrada = LinhasAnotadas();
                motivos = motivosIniciais;
            };
            pbLeitura->setValue(0);
            pbLeitura->show();
            cdsHorarios->disableControls();
            struct Reabre {
                ClientDataSet* ds;
                QProgressBar* b;
                // A destructor does this so that the bar is hidden and the grid comes back on
                // every way out, the Abort thrown by a cancel included.
                ~Reabre() {
                    b->hide();
                    ds->enableControls();
                }
            } reabre{cdsHorarios, pbLeitura};
            // Stopped ("Cancelar") or failed: nothing of the file stays.
            struct Esvazia {
                // Declared after reabre, so it is destroyed first: the rows go while the controls
                // are still disabled.
                ClientDataSet* ds;
                bool lido = false;
                ~Esvazia() {
                    if (!lido) ds->createDataSet();
                }
            } esvazia{cdsHorarios};
            const LeituraPontos leitura = lePontosArquivo(arquivo, destino, recomeca, [&](qint64 lidos, qint64 total) {
                // 250000 bytes read of 1000000 give 250 of 1000. A total of 0 shows a full bar and
                // avoids the division.
                pbLeitura->setValue(total > 0 ? int(lidos * 1000 / total) : 1000);
                if (!espera->andamento(lidos, total)) throw Abort();
            });
            esvazia.lido = true;
            espera.reset(); // before any message
            if (!leitura.datasInvalidas.isEmpty()) {
                // lido is already true, so the guard no longer empties the dataset and it is done
                // here. restantes_ is still blank, being filled only further down, so Confirmar
                // finds nothing to store.
                cdsHorarios->createDataSet();
                ui::showWarning(QStringLiteral("O arquivo não foi importado: data inválida (dd/mm/aaaa) na(s) linha(s) %1.\r\r"
                                               "Corrija o arquivo e importe-o novamente.")
                                    .arg(textoLinhas(leitura.datasInvalidas)));
                return false;
            }
            // When every punch fitted in the preview, restantes_ stays as limpa() left it and
            // Confirmar never opens the file.
            if (depois > 0) {
                restantes_.caminho = caminho;
                restantes_.tamanho = info.size();
                restantes_.modificado = info.lastModified();
                restantes_.codigos = std::move(codigos);
                restantes_.ultimaLinhaPrevia = ultimaLinhaPrevia;
                restantes_.pontos = depois;
                restantes_.horaErrada = std::move(horaErrada);
                restantes_.motivos = motivos.novos();
            }
            PreviaPontos previa;
            previa.incompletas = leitura.incompletas;
            previa.semColaborador = std::move(casador.semColaborador);
            cdsHorarios->first();
            QStringList resumo;
            resumo << QStringLiteral("%1 ponto(s) lido(s).").arg(naPrevia + depois);
            if (depois > 0)
                resumo << QStringLiteral(
                              "A lista mostra os %1 primeiros; os outros %2 serão gravados como estão no arquivo.")
                              .arg(naPrevia)
                              .arg(depois);
            if (!previa.incompletas.isEmpty())
                resumo << QStringLiteral("%1 linha(s) sem código, data e horário ignorada(s): %2.")
                              .arg(previa.incompletas.size())
                              .arg(textoLinhas(previa.incompletas));
            if (!previa.semColaborador.isEmpty())
                resumo << QStringLiteral("%1 linha(s) com código de ponto sem colaborador ignorada(s): %2.")
                              .arg(previa.semColaborador.size())
                              .arg(textoLinhas(previa.semColaborador));
            lblResumo->setText(resumo.join(QStringLiteral(" ")));
            // The first sentence, the plain count, is always there; a box appears only when
            // something follows it, and mid(1) leaves that count out.
            if (resumo.size() > 1) ui::showInfo(resumo.mid(1).join(QStringLiteral("\r\r")));
            return true;
        },
        ui::Ampulheta::Sim);
}

// Everything that can be refused or asked is settled before the store is opened. An empty preview
// or a faulty row returns false with nothing written.
bool TfrmImportarHorarios::Confirmar() {
    return ui::executa(
        [&]() -> bool {
            // Settles a row still being edited in the grid, so that the checks and the store see
            // what the user typed last.
            cdsHorarios->checkBrowseMode();
            // Looking at the preview is enough: punches pass to restantes_ only once the preview
            // is full.
            if (cdsHorarios->isEmpty()) {
                ui::showInfo(QStringLiteral("Nenhum ponto para importar."));
                return false;
            }
            // Two passes over the preview, none held beside it: the checks and the unknown
            // reasons, then the punches handed to the store one by one; the punches after the
            // preview's were checked as the file was read.
            LinhasAnotadas semData, semHorario, horaErrada;
            // These references serve both passes, which works because nothing in this method
            // recreates the dataset.
            const Field& fId = cdsHorarios->fieldByName(QStringLiteral("ColaboradorID"));
            const Field& fData = cdsHorarios->fieldByName(QStringLiteral("Data"));
            const Field& fHorario = cdsHorarios->fieldByName(QStringLiteral("Horario"));
            const Field& fLinha = cdsHorarios->fieldByName(QStringLiteral("Linha"));
            MotivosDesconhecidos desconhecidos(sessao_, sessao_.EmpresaID);
            {
                data::ControlesSuspensos suspensos(*cdsHorarios);
                for (cdsHorarios->first(); !cdsHorarios->eof(); cdsHorarios->next()) {
                    const int linha = fLinha.asInteger();
                    const QString horario = fHorario.asString().trimmed();
                    if (!fData.asDate().isValid()) semData << linha;
                    if (horario.isEmpty()) semHorario << linha;
                    else if (horaInvalida(horario)) horaErrada << linha;
                    else desconhecidos.ve(horario);
                }
                cdsHorarios->first();
            }
            // The remaining lines all come after the preview's last one, so the joined list stays
            // in file order.
            horaErrada << restantes_.horaErrada;
            // Passed through the same object as the preview's texts, so a reason found in both
            // parts is asked for once.
            for (const QString& motivo : restantes_.motivos) desconhecidos.ve(motivo);
            if (!semData.isEmpty() || !semHorario.isEmpty() || !horaErrada.isEmpty()) {
                QStringList m;
                if (!semData.isEmpty()) m << QStringLiteral("sem data na(s) linha(s) %1").arg(textoLinhas(semData));
                if (!semHorario.isEmpty()) m << QStringLiteral("sem horário na(s) linha(s) %1").arg(textoLinhas(semHorario));
                if (!horaErrada.isEmpty()) m << QStringLiteral("com horário inválido na(s) linha(s) %1").arg(textoLinhas(horaErrada));
                ui::showWarning(QStringLiteral("Pontos %1. Nada foi gravado.").arg(m.join(QStringLiteral("; "))));
                return false;
            }
            QList<QPair<QString, QString>> novos;
            // Asked before GravacaoPontos exists, so no pending write waits while the user
            // answers.
            for (const QString& motivo : desconhecidos.novos()) {
                auto f = std::make_unique<TfrmAddMotivo>(sessao_, this, motivo);
                ui::execModal(f.get());
                novos << qMakePair(motivo, f->Acao());
            }
            // Run at once as a lambda so that the progress box, the store and the suspended
            // controls are gone before the final message is shown.
            const ResultadoImportacao r = [&] {
                data::ControlesSuspensos suspensos(*cdsHorarios);
                // Handing over is the first half of the progress and writing the second, hence 2 *
                // total. With 200050 punches the scale is 400100: all handed gives half, and
                // 100025 written after that gives three quarters.
                const qint64 total = cdsHorarios->recordCount() + restantes_.pontos;
                qint64 entregues = 0;
                ui::EsperaRede espera(QStringLiteral("Gravando os pontos..."), this); // the busy cursor too
                auto entregue = [&] {
                    if (++entregues % 4096 == 0 && !espera.andamento(entregues, 2 * total)) throw Abort();
                };
                // Until conclui() nothing is kept: "Cancelar" (or a failure) rolls everything back.
                GravacaoPontos gravacao(sessao_, sessao_.EmpresaID, novos);
                // Kept as a lambda because a restart of the file has to hand the preview over a
                // second time.
                auto entregaPrevia =
                    [&] {
                for (cdsHorarios->first(); !cdsHorarios->eof(); cdsHorarios->next()) {
                    // Trimmed exactly as in the checks above, so the text stored is the text that
                    // was checked.
                    gravacao.adiciona(fLinha.asInteger(), fId.asInteger(), fData.asDate(), fHorario.asString().trimmed());
                    entregue();
                }
                cdsHorarios->first();
                };
                entregaPrevia();
                if (restantes_.pontos > 0) {
                    const QString alterado =
                        QStringLiteral("O arquivo %1 foi alterado depois de lido. Nada foi gravado: importe-o novamente.")
                            .arg(QFileInfo(restantes_.caminho).fileName());
                    QFile arquivo;
                    const QString recusa = utils::abreArquivoLimitado(restantes_.caminho, kLimiteArquivoPontos,
                                                                      QStringLiteral("um arquivo de pontos"), &arquivo);
                    if (!recusa.isEmpty()) throw DatabaseError(recusa);
                    const QFileInfo info(arquivo);
                    // A quick comparison before any line is read. Failures from here on are
                    // thrown, not returned, so that gravacao is left without conclui() and nothing
                    // is kept.
                    if (info.size() != restantes_.tamanho || info.lastModified() != restantes_.modificado)
                        throw DatabaseError(alterado);
                    CasadorPontos casador(*restantes_.codigos);
                    qint64 depois = 0;
                    auto destino = [&](LinhaPonto&& l) {
                        const PessoaPonto* pessoa = casador.casa(l);
                        // Lines up to the cut were already handed over from the preview with the
                        // user's corrections; taking them from the file too would add their
                        // uncorrected form.
                        if (!pessoa || l.linha <= restantes_.ultimaLinhaPrevia) return;
                        gravacao.adiciona(l.linha, pessoa->ColaboradorID, l.data, l.horario);
                        ++depois;
                        entregue();
                    };
                    // Read again in another encoding: everything handed so far goes, and is handed again.
                    auto recomeca = [&] {
                        gravacao.recomeca();
                        casador = CasadorPontos(*restantes_.codigos);
                        depois = 0;
                        // Goes back to zero before the preview is handed again, otherwise those
                        // punches would count twice and push the progress past its halfway mark.
                        entregues = 0;
                        entregaPrevia();
                    };
                    const LeituraPontos leitura = lePontosArquivo(arquivo, destino, recomeca);
                    // The remainder must match what the first read counted: 50 punches then and 49
                    // now means the two reads differ, even if size and time agreed.
                    if (depois != restantes_.pontos || !leitura.datasInvalidas.isEmpty()) throw DatabaseError(alterado);
                }
                // Then written in steps: the progress goes on, and "Cancelar" still rolls everything back.
                return gravacao.conclui([&](qint64 gravados, qint64) {
                    if (!espera.andamento(total + gravados, 2 * total)) throw Abort();
                });
            }();
            QString texto = QStringLiteral("Importação realizada com sucesso.");
            // The two counts are told only when some punches were already stored; otherwise the
            // plain success sentence is enough.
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
