#include "recruitment/paginaPessoa.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/teclasacesso.h"
#include "core/utils/utils_codificacao.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"
#include "recruitment/pecas.h"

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
    QPushButton* b = ui::botao(grupo, s("&Salvar"), QString::fromLatin1(nome));
    f.linha(QString(), b);
    // The group's "&Salvar" answers Alt+S from within the group; the record's elsewhere.
    ui::comandosDeDetalhe(grupo, grupo);
    return b;
}

} // namespace

PaginaPessoa criaPaginaPessoa(QWidget* pagina, DataSource* pessoa, DataSource* documentos,
                              const OpcoesPaginaPessoa& o, std::function<void()> aoDuploCliqueFoto) {
    PaginaPessoa p;
    auto* l = new QVBoxLayout(pagina);
    auto* cab = new QHBoxLayout;
    p.foto = ui::rotulo(pagina, QString(), s("imgFoto"));
    p.foto->setFixedSize(110, 130);
    p.foto->setFrameShape(QFrame::Box);
    p.foto->setScaledContents(true);
    p.foto->installEventFilter(new DuploClique(p.foto, std::move(aoDuploCliqueFoto)));
    p.foto->setToolTip(s("Duplo clique para alterar a foto"));
    cab->addWidget(p.foto);
    ui::Formulario f(new QFormLayout, pessoa);
    p.nome = f.texto(s("Nome:"), s("edtNome"), s("Nome"));
    const auto datas = [&] {
        auto* criado = ui::rotulo(pagina, QString(), s("lblCriadoEm"));
        ui::bindLabel(criado, pessoa, s("CriadoEm"));
        f.linha(s("Criado em:"), criado);
        auto* atualizado = ui::rotulo(pagina, QString(), s("lblAtualizadoEm"));
        ui::bindLabel(atualizado, pessoa, s("AtualizadoEm"));
        f.linha(s("Última Atualização:"), atualizado);
    };
    if (o.datasAposNome) datas();
    f.texto(s("Apelido:"), s("edtApelido"), s("Apelido"));
    f.data(s("Data de Nascimento:"), s("edtDataNascimento"), s("DataNascimento"));
    f.itens(s("Sexo:"), s("cbxSexo"), s("Sexo"), {s("Feminino"), s("Masculino")});
    if (!o.datasAposNome) datas();
    cab->addLayout(f.layout(), 1);
    l->addLayout(cab);

    p.abas = new QTabWidget(pagina);
    p.abas->setObjectName(s("pgcDetalhe"));
    l->addWidget(p.abas, 1);
    p.dadosBasicos = new QWidget;
    p.dadosBasicos->setObjectName(s("tabDadosBasicos"));
    QWidget* db = p.dadosBasicos;
    auto* lb = new QHBoxLayout(db);
    auto [gbContato, fc] = ui::grupoFormulario(db, s(" Contato "), s("gbContato"), pessoa);
    fc.telefone(s("Telefone Residencial:"), s("edtTelefone"), s("Telefone"));
    fc.texto(s("E-mail:"), s("edtEmail"), s("Email"));
    fc.telefone(s("Celular:"), s("edtCelular"), s("Celular"));
    fc.telefone(s("Celular alternativo:"), s("edtCelularAlternativo"), s("CelularAlternativo"));
    if (o.botoesSalvar) p.salvarContato = salvar(gbContato, fc, "btnSalvarContato");
    auto [gbCPF, fd] = ui::grupoFormulario(db, s(" CPF "), s("gbCPF"), documentos);
    p.cpf = fd.texto(s("Nro.:"), s("edtCPF"), s("CPF"), s("999.999.999-99"));
    if (o.botoesSalvar) p.salvarCPF = salvar(gbCPF, fd, "btnSalvarCPF");
    auto [gbRG, fr] = ui::grupoFormulario(db, o.tituloRG, s("gbRG"), documentos);
    p.rg = fr.texto(s("Nro.:"), s("edtRG"), s("RGNumero"), o.mascaraRG);
    p.documentos = {p.cpf, p.rg, fr.texto(s("Orgão Expedidor:"), o.nomeOrgao, s("RGOrgaoExpedidor"))};
    if (o.estados)
        p.documentos << fr.lookup(s("UF:"), s("cbxRGEmissaoEstado"), s("RGEmissaoEstadoID"), o.estados, s("EstadoID"),
                                  s("Estado"));
    p.documentos << fr.data(s("Emissão:"), o.nomeEmissao, s("RGEmissao"));
    if (o.botoesSalvar) p.salvarRG = salvar(gbRG, fr, "btnSalvarRG");
    lb->addWidget(gbContato, 1);
    auto* dir = new QVBoxLayout;
    dir->addWidget(gbCPF);
    dir->addWidget(gbRG);
    dir->addStretch(1);
    lb->addLayout(dir, 1);
    p.abas->addTab(db, s("Dados Básicos"));
    return p;
}

void mostraFoto(QLabel* rotulo, const QPixmap& foto) {
    if (foto.isNull()) rotulo->clear();
    else rotulo->setPixmap(foto);
}

QString escolheFoto(const QString& filtro) { return ui::messages().openFileName(s("Selecione uma foto"), filtro, QString()); }

std::optional<FotoEscolhida> leFotoEscolhida(const QString& arquivo, const QString& mensagemGrande) {
    if (QFileInfo(arquivo).size() > kLimiteFoto) {
        ui::messages().show(s("Atenção"), mensagemGrande, ui::Icon::Information);
        return std::nullopt;
    }
    // Only a regular file, never more than the bound: a device or a pipe is refused unread.
    FotoEscolhida foto;
    const QString recusa = utils::leArquivoLimitado(arquivo, kLimiteFoto, s("uma foto"), &foto.bytes);
    if (!recusa.isEmpty()) throw DatabaseError(recusa);
    if (!foto.imagem.loadFromData(foto.bytes, "JPG")) throw DatabaseError(s("O arquivo ") + arquivo + s(" não é uma foto JPEG."));
    return foto;
}

void mantemPessoaNaLista(data::ClientDataSet& lista, int ColaboradorID) {
    if (ColaboradorID <= 0 || lista.locate(s("ColaboradorID"), ColaboradorID)) return;
    lista.setFilterPredicate(
        [ColaboradorID](data::ClientDataSet& d) { return inteiro(d.fieldByName(s("ColaboradorID"))) == ColaboradorID; });
    lista.setFiltered(true);
}

} // namespace talvane::recruitment
