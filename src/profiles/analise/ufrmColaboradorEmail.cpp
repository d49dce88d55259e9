/*
 * Shows the reports and published files of one analysis and mails the ticked ones as attachments.
 * The first show fills the list, where each entry carries a tag: two fixed tags stand for reports
 * generated on the spot, and other tags are keys into publicados_ for files to download. Sending
 * turns each ticked entry into a local path, attaches them all to mensagem_, and then deletes the
 * local copies. The window closes after a successful send or a server refusal, and stays open when
 * the user has something to correct or a file could not be obtained.
 */
#include "profiles/analise/ufrmColaboradorEmail.h"

#include "profiles/analise/RelatorioTratativa.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/access/sessaobanco.h"
#include "core/settings.h"
#include "core/ui/esperarede.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_file.h"
#include "core/utils/utils_text.h"
#include "profiles/consultasPerfil.h"
#include "profiles/analise/ufrmReportTratativaComportamental.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace talvane {


namespace profiles {

// The pointers are passed by reference so that the caller's own members receive the new fields.
// The widgets belong to pai, and their creation order, Para, CC, CCO, gives the tab order.
void criaCamposEndereco(QWidget* pai, QFormLayout* f, QLineEdit*& para, QLineEdit*& cc, QLineEdit*& cco) {
    auto campo = [pai](const char* nome) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    para = campo("edtPara");
    cc = campo("edtCC");
    cco = campo("edtCCO");
    f->addRow(QStringLiteral("Para:"), para);
    f->addRow(QStringLiteral("Com Cópia (CC):"), cc);
    f->addRow(QStringLiteral("Com Cópia Oculta (CCO):"), cco);
}

// The question comes last, so the user confirms only after the settings and addresses have passed.
// The first failure shows its message and returns false.
bool confirmaEnvio(const ParametrosEmail& p, const CamposEndereco& campos) {
    if (const QString falha = verificaParametros(p); !falha.isEmpty()) {
        ui::showInfo(falha, QStringLiteral("Atenção"));
        return false;
    }
    // A line break inside an address could end its mail header line early, so the send stops and
    // the focus moves to the field concerned.
    for (QLineEdit* e : campos)
        if (e->text().contains(QLatin1Char('\r')) || e->text().contains(QLatin1Char('\n'))) {
            ui::showWarning(QStringLiteral("Os endereços de e-mail não podem conter quebras de linha."));
            e->setFocus();
            return false;
        }
    return ui::confirm(QStringLiteral("Tem certeza que deseja enviar o E-mail?"));
}

// The position in campos decides the role: 0 is Para, 1 is CC, 2 is CCO. Subject, bodies and
// attachments are left for the caller to fill.
net::MailMessage novaMensagem(const ParametrosEmail& p, const CamposEndereco& campos) {
    net::MailMessage m;
    m.from = p.Email;
    m.to = net::splitAddresses({campos[0]->text()});
    m.cc = net::splitAddresses({campos[1]->text()});
    m.bcc = net::splitAddresses({campos[2]->text()});
    return m;
}

} // namespace profiles

// Only builds the widgets and stores the keys; the database is not read until the window is first
// shown.
TfrmColaboradorEmail::TfrmColaboradorEmail(Sessao& sessao, QWidget* AOwner, int HistoricoAPRID, int EmpresaID,
                                           int ColaboradorID, const QString& Nome, const QString& Referencia)
    : ui::TfrmBase(sessao, AOwner),
      historico_(HistoricoAPRID),
      empresa_(EmpresaID),
      colaborador_(ColaboradorID),
      nome_(Nome),
      referencia_(Referencia) {
    setObjectName(QStringLiteral("frmColaboradorEmail"));
    setWindowTitle(QStringLiteral("Enviar Email ao Colaborador"));
    resize(560, 460);

    lblColaborador = ui::rotulo(this, QStringLiteral("Colaborador: ") + Nome, QStringLiteral("lblColaborador"));
    lstArquivos = new QListWidget(this);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblColaborador);
    v->addWidget(new QLabel(QStringLiteral("  Arquivos Disponíveis:"), this));
    v->addWidget(lstArquivos, 1);
    auto* f = new QFormLayout;
    profiles::criaCamposEndereco(this, f, edtPara, edtCC, edtCCO);
    v->addLayout(f);
    // Created after the address fields: the tab order follows.
    btnEnviar = ui::botao(this, QStringLiteral("&Enviar Email"), QStringLiteral("btnEnviar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnEnviar, btnFechar}));

    ui::aoClicar(btnEnviar, access::Tag::Nenhuma, [this] { EnviarEmail(); });
    ui::fechaAoClicar(btnFechar, this);
}

TfrmColaboradorEmail::~TfrmColaboradorEmail() { fechaConexao(sessao_); }

void TfrmColaboradorEmail::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // A window can receive several show events, and carrega appends to the list, so a second run
    // would duplicate the entries. The flag is set before loading, which also means that a failed
    // load is not repeated on a later show.
    if (carregado_) return;
    carregado_ = true;
    carrega();
}

void TfrmColaboradorEmail::carrega() {
    ui::executa([&] {
        const profiles::AnaliseParaEmail a = profiles::leAnaliseParaEmail(sessao_, historico_, colaborador_);
        edtPara->setText(a.email);
        // Without a matching analysis the list stays empty and sending is disabled, though the
        // address is already filled in.
        if (!a.existe) {
            btnEnviar->setEnabled(false);
            return;
        }
        auto item = [this](const QString& texto, int tag) {
            // Giving the list as parent both appends the entry and hands over its ownership.
            auto* it = new QListWidgetItem(texto, lstArquivos);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
            // The tag is how EnviarEmail identifies the entry later. The two report tags must
            // never equal a published file's id, or that file would be taken for a generated
            // report.
            it->setData(Qt::UserRole, tag);
        };
        item(QStringLiteral("TR - Tratativa Comportamental"), kTagTratativa);
        item(QStringLiteral("RP - Resumo do Perfil"), kTagResumo);
        for (const profiles::ArquivoPublicado& f : a.arquivos) {
            // Keyed by id, so two files of the same type remain separate entries although they
            // show the same text.
            publicados_.insert(f.id, {f.tipo, f.arquivo});
            item(f.tipo, f.id);
        }
    });
    // Placed outside the lambda so that its early return for a missing analysis still reaches this
    // step.
    fechaConexao(sessao_);
}

// Takes the labels of the ticked entries, not file paths, so it can run before any file exists.
// Call it after novaMensagem, whose result replaces the whole mensagem_ and would discard these
// bodies.
void TfrmColaboradorEmail::ConfiguraCorpoMensagem(const QStringList& anexos) {
    const auto fabricante = utils::MakerFooter::fromSettings();
    mensagem_.html = profiles::corpoMensagemHtml(nome_, anexos, fabricante.slogan, fabricante.email,
                                                 AppSettings::value(QStringLiteral("Rodape/Telefone")).toString());
    mensagem_.text = QStringLiteral("Este email só será visualizado corretamente em padrão HTML");
}

QString TfrmColaboradorEmail::SalvarEmDiscoTratativa(bool Resumo, QString* erro) {
    const auto rel = TfrmReportTratativaComportamental::gera(sessao_, this, Resumo, colaborador_, historico_, referencia_,
                                                             empresa_, 1);
    // A reported path is not enough: the file must also exist on disk, otherwise the attachment
    // counts as failed.
    if (rel.arquivoPdf.isEmpty() || !QFileInfo::exists(rel.arquivoPdf)) {
        if (erro) *erro = rel.erro;
        return QString();
    }
    return rel.arquivoPdf;
}

// Returns the path of the downloaded copy, or an empty string when a step fails. On success the
// caller owns the file and its folder and must pass the path to removeArquivos.
QString TfrmColaboradorEmail::SalvarEmDisco(const QString& Tipo, const QString& Caminho, QString* erro) {
    const QString url = TfrmVisualizarArquivoPDF::EnderecoRepositorio(AppSettings::repositorioUrl(), Caminho, erro);
    if (url.isEmpty()) return QString();
    QString motivo;
    const QString base = PastaTemporaria(&motivo);
    if (base.isEmpty()) {
        if (erro) *erro = motivo;
        return QString();
    }
    // The X's are replaced by a unique suffix, so equal file names from two downloads cannot
    // collide. The template is appended directly to base, so the folder lies inside it only if
    // base ends with a separator.
    QTemporaryDir pasta(base + QStringLiteral("anexo-XXXXXX"));
    if (!pasta.isValid()) {
        if (erro) *erro = QStringLiteral("Não foi possível criar a pasta temporária.");
        return QString();
    }
    // The report code (the type's first two characters) and the person's name.
    const QString nome = profiles::nomeArquivoTratativa(false, nome_).mid(3);
    QString codigo;
    // Keeps ASCII letters and digits only, so no path separator gets into the file name. A type
    // starting with "A/" gives "A"; one starting with two symbols gives nothing and falls back to
    // "AR".
    for (const QChar ch : Tipo.left(2))
        if (ch.isLetterOrNumber() && ch.unicode() < 128) codigo += ch;
    const QString local = QDir(pasta.path()).filePath((codigo.isEmpty() ? QStringLiteral("AR") : codigo) + QLatin1Char('-') + nome);
    ui::EsperaRede espera(QStringLiteral("Baixando o arquivo da análise..."), this);
    // On failure pasta still removes itself when it goes out of scope, taking any partial download
    // with it.
    if (!profiles::baixaArquivo(url, local, espera.opcoes(opcoesRede), erro)) return QString();
    // From here the folder must outlive this method, because the send reads the file later.
    pasta.setAutoRemove(false);
    return local;
}

void TfrmColaboradorEmail::removeArquivos(const QStringList& arquivos) {
    // Each file lives in a private folder of its own: the folder goes with it.
    for (const QString& a : arquivos) {
        const QFileInfo fi(a);
        // The file goes first because the folder is removed only once empty. The shared temporary
        // folder itself is never removed, even if a file was placed directly in it.
        QFile::remove(a);
        QDir pasta = fi.absoluteDir();
        if (pasta.absolutePath() != QDir(PastaTemporaria()).absolutePath() && pasta.isEmpty()) pasta.removeRecursively();
    }
}

void TfrmColaboradorEmail::EnviarEmail() {
    // marcados and tags grow together, so the same index means the same entry in both: the label
    // for texts and messages, the tag for finding the file.
    QStringList marcados;
    QList<int> tags;
    for (int i = 0; i < lstArquivos->count(); ++i)
        if (lstArquivos->item(i)->checkState() == Qt::Checked) {
            marcados << lstArquivos->item(i)->text();
            tags << lstArquivos->item(i)->data(Qt::UserRole).toInt();
        }
    // Declared outside the lambda because each early return inside it must still leave the
    // collected paths for the cleanup and the decision about closing.
    QStringList coletados;
    bool fecha = false;
    ui::executa(
        [&] {
            const profiles::ParametrosEmail p = profiles::leParametrosEmail(sessao_);
            if (marcados.isEmpty()) {
                ui::showWarning(QStringLiteral("Selecione pelo menos um Anexo."));
                return;
            }
            if (!profiles::confirmaEnvio(p, {edtPara, edtCC, edtCCO})) return;

            const net::SmtpAccount conta = profiles::contaSmtp(p);   // TLS always
            // Replaces the message of an earlier attempt completely, so subject, bodies and
            // attachments have to be set after this line.
            mensagem_ = profiles::novaMensagem(p, {edtPara, edtCC, edtCCO});
            mensagem_.subject = profiles::assuntoMensagem(nome_, int(marcados.size()));
            ConfiguraCorpoMensagem(marcados);

            // One entry that cannot be produced cancels the whole e-mail. With three ticked and
            // the second failing, nothing is sent and the first copy is deleted below.
            for (int i = 0; i < tags.size(); ++i) {
                QString erro;
                QString caminho;
                if (tags[i] == kTagTratativa || tags[i] == kTagResumo) {
                    caminho = SalvarEmDiscoTratativa(tags[i] == kTagResumo, &erro);
                    if (caminho.isEmpty()) {
                        ui::showError(QStringLiteral("O relatório \"") + marcados[i] +
                                      QStringLiteral("\" não pôde ser gerado; o e-mail não foi enviado.\n\n") + erro);
                        return;
                    }
                } else {
                    const auto arquivo = publicados_.value(tags[i]);
                    caminho = SalvarEmDisco(arquivo.first, arquivo.second, &erro);
                    if (caminho.isEmpty()) {
                        ui::showError(QStringLiteral("Não foi possível baixar o arquivo \"") + marcados[i] +
                                      QStringLiteral("\"; o e-mail não foi enviado.\n\n") + erro);
                        return;
                    }
                }
                coletados << caminho;
            }
            mensagem_.attachments = coletados;

            ui::EsperaRede espera(QStringLiteral("Enviando o e-mail..."), this);
            // A value here is the server's refusal. A connection, timeout, TLS or cancel error is
            // thrown instead and leaves fecha false, so the typed addresses are kept for another
            // try.
            if (const auto recusa = profiles::enviaMensagem(conta, mensagem_,
                                                            espera.opcoes(profiles::opcoesEnvio(opcoesRede)))) {
                // The message names the configured domain, or the Host when none is set; the
                // server's own text goes only to the log.
                const QString dominio = AppSettings::value(QStringLiteral("Email/Dominio"), p.Host).toString();
                qWarning().noquote() << QStringLiteral("E-mail da análise não enviado:") << *recusa;
                ui::showError(QStringLiteral("Falha ao enviar email. Erro no dominio ") + dominio +
                              QStringLiteral(". Tente novamente mais tarde.\n\nEm caso dúvidas entre em contato com o "
                                             "desenvolvedor."));
                fecha = true;
                return;
            }
            ui::messages().show(QStringLiteral("Confirmação"), QStringLiteral("E-mail enviado com sucesso!"), ui::Icon::Information);
            fecha = true;
        },
        ui::Ampulheta::Sim);
    // The local copies never stay behind.
    removeArquivos(coletados);
    // Keeps the paths only as a record, since removeArquivos has already run on them.
    coletados_ = coletados;
    if (fecha) accept();
}

} // namespace talvane
