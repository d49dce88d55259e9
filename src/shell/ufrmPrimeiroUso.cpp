#include "ufrmPrimeiroUso.h"

#include "Senha.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "session/udm.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "core/data/field.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

bool existeUsuario(data::SqlConnection& c) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt() > 0;
}

PrimeiroUsoJaFeito::PrimeiroUsoJaFeito()
    : data::DatabaseError(QStringLiteral("A empresa e o administrador deste banco de dados já foram criados. "
                                         "Entre com o e-mail e a senha cadastrados.")) {}

int criaPrimeiroUso(data::SqlConnection& c, const DadosPrimeiroUso& d) {
    data::Transaction tx(c);
    // The write lock on the users first: a second client creating at the same
    // moment waits here until this one ends, then counts the user it made.
    if (c.engine() == data::Engine::PostgreSQL)
        c.execute(QStringLiteral("LOCK TABLE Usuario IN SHARE ROW EXCLUSIVE MODE"));
    else
        c.execute(QStringLiteral("DELETE FROM Usuario WHERE 1 = 0"));   // takes the database's write lock
    if (existeUsuario(c)) throw PrimeiroUsoJaFeito();
    data::SqlQuery empresa(&c, QStringLiteral(
        "INSERT INTO Empresa (NomeFantasia, RazaoSocial, Email, PrimeiroAcesso) VALUES (:f, :r, :e, TRUE)"));
    empresa.bind(QStringLiteral("f"), d.nomeFantasia.trimmed())
        .bind(QStringLiteral("r"), d.razaoSocial.trimmed())
        .bind(QStringLiteral("e"), d.email.trimmed().toLower());
    empresa.exec();
    const qint64 empresaId = empresa.lastInsertId();

    data::SqlQuery grupo(&c, QStringLiteral(
        "INSERT INTO GrupoAcesso (Grupo, EmpresaID, Descricao) VALUES ('Administradores', :e, :d)"));
    grupo.bind(QStringLiteral("e"), empresaId)
        .bind(QStringLiteral("d"), QStringLiteral("Acesso completo a todas as funções do sistema."));
    grupo.exec();
    const qint64 grupoId = grupo.lastInsertId();
    // Every catalogue item at its highest level: 4 for windows, 1 for single items.
    c.execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                             "SELECT :g, ItemID, CASE WHEN CampoLogico = TRUE THEN 1 ELSE 4 END FROM Item"),
              {{QStringLiteral("g"), grupoId}});

    data::SqlQuery pessoa(&c, QStringLiteral(
        "INSERT INTO Colaborador (EmpresaID, Nome, Email) VALUES (:e, :n, :m)"));
    pessoa.bind(QStringLiteral("e"), empresaId).bind(QStringLiteral("n"), d.nome.trimmed())
        .bind(QStringLiteral("m"), d.email.trimmed().toLower());
    pessoa.exec();
    const qint64 pessoaId = pessoa.lastInsertId();

    data::SqlQuery usuario(&c, QStringLiteral(
        "INSERT INTO Usuario (EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, CriadoEm, Ativo, Diretor) "
        "VALUES (:e, :c, :g, :n, :m, :s, :d, TRUE, FALSE)"));
    usuario.bind(QStringLiteral("e"), empresaId).bind(QStringLiteral("c"), pessoaId).bind(QStringLiteral("g"), grupoId);
    usuario.bind(QStringLiteral("n"), d.nome.trimmed()).bind(QStringLiteral("m"), d.email.trimmed().toLower());
    // The day of creation by the server's clock, as every account gets it.
    const QDate hoje = data::coerceToFieldType(
        c.scalar(QStringLiteral("SELECT %1").arg(c.dialect().nowExpression())), data::FieldType::DateTime).toDateTime().date();
    if (!hoje.isValid()) throw data::DatabaseError(QStringLiteral("Não foi possível ler a data do servidor."));
    usuario.bind(QStringLiteral("s"), HashSenha(d.senha.trimmed())).bind(QStringLiteral("d"), hoje);
    usuario.exec();
    const qint64 usuarioId = usuario.lastInsertId();
    tx.commit();
    return int(usuarioId);
}

TfrmPrimeiroUso::TfrmPrimeiroUso(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPrimeiroUso"));
    setWindowTitle(QStringLiteral("Primeiro Acesso"));
    auto* v = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral(
        "Este banco de dados ainda não tem usuários.\n"
        "Informe a empresa e o administrador que terá acesso a todas as funções do sistema."), this);
    intro->setWordWrap(true);
    v->addWidget(intro);

    auto* gbEmpresa = new QGroupBox(QStringLiteral("Empresa"), this);
    auto* fe = new QFormLayout(gbEmpresa);
    edtNomeFantasia = new QLineEdit(gbEmpresa);
    edtNomeFantasia->setObjectName(QStringLiteral("edtNomeFantasia"));
    edtNomeFantasia->setMaxLength(150);
    edtRazaoSocial = new QLineEdit(gbEmpresa);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    edtRazaoSocial->setMaxLength(150);
    fe->addRow(QStringLiteral("Nome Fantasia:"), edtNomeFantasia);
    fe->addRow(QStringLiteral("Razão Social:"), edtRazaoSocial);
    v->addWidget(gbEmpresa);

    auto* gbAdmin = new QGroupBox(QStringLiteral("Administrador"), this);
    auto* fa = new QFormLayout(gbAdmin);
    edtNome = new QLineEdit(gbAdmin);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(150);
    edtEmail = new QLineEdit(gbAdmin);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setMaxLength(150);
    edtSenha = new QLineEdit(gbAdmin);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(TamanhoMaximoSenha);
    edtConfirmaSenha = new QLineEdit(gbAdmin);
    edtConfirmaSenha->setObjectName(QStringLiteral("edtConfirmaSenha"));
    edtConfirmaSenha->setEchoMode(QLineEdit::Password);
    edtConfirmaSenha->setMaxLength(TamanhoMaximoSenha);
    fa->addRow(QStringLiteral("Nome:"), edtNome);
    fa->addRow(QStringLiteral("E-mail (Login do Sistema):"), edtEmail);
    fa->addRow(QStringLiteral("Senha:"), edtSenha);
    fa->addRow(QStringLiteral("Confirme a Senha:"), edtConfirmaSenha);
    v->addWidget(gbAdmin);

    auto* botoes = new QDialogButtonBox(this);
    btnCriar = botoes->addButton(QStringLiteral("C&riar"), QDialogButtonBox::AcceptRole);
    btnCriar->setObjectName(QStringLiteral("btnCriar"));
    btnCancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    v->addWidget(botoes);
    disconnect(botoes, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(btnCriar, &QPushButton::clicked, this, &TfrmPrimeiroUso::btnCriarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 0);
}

QString TfrmPrimeiroUso::Valida() const {
    if (edtNomeFantasia->text().trimmed().isEmpty()) return QStringLiteral("Informe o nome fantasia da empresa.");
    if (edtNome->text().trimmed().isEmpty()) return QStringLiteral("Informe o nome do administrador.");
    if (edtEmail->text().trimmed().isEmpty()) return QStringLiteral("Informe o e-mail do administrador.");
    if (EmailInvalido(edtEmail->text().trimmed())) return QStringLiteral("Informe um e-mail válido.");
    const QString senha = edtSenha->text().trimmed();
    if (senha.size() < 5)
        return QStringLiteral("A senha deve conter no mínimo 5 digitos!\n\n"
                              "Dica: Para aumentar sua segurança informe números e caracteres especiais em sua senha!");
    if (senha != edtConfirmaSenha->text().trimmed()) return QStringLiteral("A confirmação não confere com a senha.");
    return {};
}

void TfrmPrimeiroUso::btnCriarClick() {
    const QString problema = Valida();
    if (!problema.isEmpty()) {
        ui::showWarning(problema, QStringLiteral("Aviso"));
        return;
    }
    try {
        DadosPrimeiroUso d;
        d.nomeFantasia = edtNomeFantasia->text();
        d.razaoSocial = edtRazaoSocial->text().trimmed().isEmpty() ? edtNomeFantasia->text() : edtRazaoSocial->text();
        d.nome = edtNome->text();
        d.email = edtEmail->text();
        d.senha = edtSenha->text();
        criaPrimeiroUso(*dm->sqlConnMSSQL, d);
    } catch (const PrimeiroUsoJaFeito& e) {
        // Another client was first: its administrator signs in.
        ui::showInfo(e.message());
        accept();
        return;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Não foi possível criar a empresa e o administrador.\n\n") +
                      QString::fromUtf8(e.what()));
        return;
    }
    ui::showInfo(QStringLiteral("Empresa e administrador criados. Entre com o e-mail e a senha informados."));
    accept();
}

} // namespace talvane
