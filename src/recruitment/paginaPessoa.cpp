#include "paginaPessoa.h"
#include "recruitment/dadosSessao.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane::recruitment {

using namespace talvane::data;

namespace {

// Runs its work on a double click of the watched widget, and swallows the click.
class DuploClique : public QObject {
public:
    DuploClique(QObject* pai, std::function<void()> trabalho) : QObject(pai), trabalho_(std::move(trabalho)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(o, e);
        if (trabalho_) trabalho_();
        return true;
    }

private:
    std::function<void()> trabalho_;
};

QPushButton* salvar(QWidget* grupo, ui::Formulario& f, const char* nome) {
    QPushButton* b = ui::botao(grupo, QString::fromUtf8("&Salvar"), QString::fromLatin1(nome));
    f.linha(QString(), b);
    return b;
}

} // namespace

PaginaPessoa criaPaginaPessoa(QWidget* pagina, Sessao& sessao, DataSource* pessoa, DataSource* documentos,
                              const OpcoesPaginaPessoa& o, std::function<void()> aoDuploCliqueFoto) {
    PaginaPessoa p;
    auto* l = new QVBoxLayout(pagina);
    auto* cab = new QHBoxLayout;
    p.foto = ui::rotulo(pagina, QString(), QString::fromUtf8("imgFoto"));
    p.foto->setFixedSize(110, 130);
    p.foto->setFrameShape(QFrame::Box);
    p.foto->setScaledContents(true);
    p.foto->installEventFilter(new DuploClique(p.foto, std::move(aoDuploCliqueFoto)));
    p.foto->setToolTip(QString::fromUtf8("Duplo clique para alterar a foto"));
    cab->addWidget(p.foto);
    ui::Formulario f(new QFormLayout, pessoa);
    p.nome = f.texto(QString::fromUtf8("Nome:"), QString::fromUtf8("edtNome"), QString::fromUtf8("Nome"));
    p.nome->setMaxLength(250);
    const auto datas = [&] {
        auto* criado = ui::rotulo(pagina, QString(), QString::fromUtf8("lblCriadoEm"));
        ui::bindLabel(criado, pessoa, QString::fromUtf8("CriadoEm"));
        f.linha(QString::fromUtf8("Criado em:"), criado);
        auto* atualizado = ui::rotulo(pagina, QString(), QString::fromUtf8("lblAtualizadoEm"));
        ui::bindLabel(atualizado, pessoa, QString::fromUtf8("AtualizadoEm"));
        f.linha(QString::fromUtf8("Última Atualização:"), atualizado);
    };
    if (o.datasAposNome) datas();
    f.texto(QString::fromUtf8("Apelido:"), QString::fromUtf8("edtApelido"), QString::fromUtf8("Apelido"))->setMaxLength(250);
    f.data(QString::fromUtf8("Data de Nascimento:"), QString::fromUtf8("edtDataNascimento"), QString::fromUtf8("DataNascimento"));
    f.itens(QString::fromUtf8("Sexo:"), QString::fromUtf8("cbxSexo"), QString::fromUtf8("Sexo"), {QString::fromUtf8("Feminino"), QString::fromUtf8("Masculino")});
    if (!o.datasAposNome) datas();
    cab->addLayout(f.layout(), 1);
    l->addLayout(cab);

    p.abas = new QTabWidget(pagina);
    p.abas->setObjectName(QString::fromUtf8("pgcDetalhe"));
    l->addWidget(p.abas, 1);
    p.dadosBasicos = new QWidget;
    p.dadosBasicos->setObjectName(QString::fromUtf8("tabDadosBasicos"));
    QWidget* db = p.dadosBasicos;
    auto* lb = new QHBoxLayout(db);
    auto [gbContato, fc] = ui::grupoFormulario(db, QString::fromUtf8(" Contato "), QString::fromUtf8("gbContato"), pessoa);
    fc.telefone(QString::fromUtf8("Telefone Residencial:"), QString::fromUtf8("edtTelefone"), QString::fromUtf8("Telefone"));
    fc.texto(QString::fromUtf8("E-mail:"), QString::fromUtf8("edtEmail"), QString::fromUtf8("Email"));
    fc.telefone(QString::fromUtf8("Celular:"), QString::fromUtf8("edtCelular"), QString::fromUtf8("Celular"));
    fc.telefone(QString::fromUtf8("Celular alternativo:"), QString::fromUtf8("edtCelularAlternativo"), QString::fromUtf8("CelularAlternativo"));
    if (o.botoesSalvar) p.salvarContato = salvar(gbContato, fc, "btnSalvarContato");
    auto [gbCPF, fd] = ui::grupoFormulario(db, QString::fromUtf8(" CPF "), QString::fromUtf8("gbCPF"), documentos);
    p.cpf = fd.texto(QString::fromUtf8("Nro.:"), QString::fromUtf8("edtCPF"), QString::fromUtf8("CPF"), QString::fromUtf8("999.999.999-99"));
    if (o.botoesSalvar) p.salvarCPF = salvar(gbCPF, fd, "btnSalvarCPF");
    auto [gbRG, fr] = ui::grupoFormulario(db, o.tituloRG, QString::fromUtf8("gbRG"), documentos);
    p.rg = fr.texto(QString::fromUtf8("Nro.:"), QString::fromUtf8("edtRG"), QString::fromUtf8("RGNumero"), o.mascaraRG);
    p.documentos = {p.cpf, p.rg, fr.texto(QString::fromUtf8("Orgão Expedidor:"), o.nomeOrgao, QString::fromUtf8("RGOrgaoExpedidor"))};
    if (o.comUF) {
        auto* estados = recruitment::conjuntoCentral(sessao, pagina, QString::fromUtf8("cdsEstado"), consultas::estados());
        estados->setIndexFieldNames(QString::fromUtf8("Estado")); // accents and case aside
        ui::executa([estados] { estados->open(); });
        p.documentos << fr.lookup(QString::fromUtf8("UF:"), QString::fromUtf8("cbxRGEmissaoEstado"), QString::fromUtf8("RGEmissaoEstadoID"), estados, QString::fromUtf8("EstadoID"),
                                  QString::fromUtf8("Estado"));
    }
    p.documentos << fr.data(QString::fromUtf8("Emissão:"), o.nomeEmissao, QString::fromUtf8("RGEmissao"));
    if (o.botoesSalvar) p.salvarRG = salvar(gbRG, fr, "btnSalvarRG");
    lb->addWidget(gbContato, 1);
    auto* dir = new QVBoxLayout;
    dir->addWidget(gbCPF);
    dir->addWidget(gbRG);
    dir->addStretch(1);
    lb->addLayout(dir, 1);
    p.abas->addTab(db, QString::fromUtf8("Dados Básicos"));
    return p;
}

void mostraFoto(QLabel* rotulo, const QPixmap& foto) {
    if (foto.isNull()) rotulo->clear();
    else rotulo->setPixmap(foto);
}

QString escolheFoto(const QString& filtro) { return ui::messages().openFileName(QString::fromUtf8("Selecione uma foto"), filtro, QString()); }

std::optional<FotoEscolhida> leFotoEscolhida(const QString& arquivo, const QString& mensagemGrande) {
    if (QFileInfo(arquivo).size() > kLimiteFoto) {
        ui::messages().show(QString::fromUtf8("Atenção"), mensagemGrande, ui::Icon::Information);
        return std::nullopt;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw DatabaseError(QString::fromUtf8("Não foi possível ler o arquivo ") + arquivo + QString::fromUtf8("."));
    FotoEscolhida foto;
    foto.bytes = f.readAll();
    if (!foto.imagem.loadFromData(foto.bytes, "JPG")) throw DatabaseError(QString::fromUtf8("O arquivo ") + arquivo + QString::fromUtf8(" não é uma foto JPEG."));
    return foto;
}

} // namespace talvane::recruitment
