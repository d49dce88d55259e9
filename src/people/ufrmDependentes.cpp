/*
 * Edits one ColaboradorDependente row in a dialog, either an existing one or a new one.
 * ColaboradorDependenteID and ColaboradorID have to be set before the first show, because that is
 * when the row is loaded or appended. Most widgets are bound through dsDependente and write
 * straight into cdsDependente; the pension amount is a plain line edit that has to be copied in
 * and out by hand. Changes to the record drive which pension widgets are visible. Saving posts the
 * row, applies it to the database and closes the dialog only when no change is left pending.
 */
#include "ufrmDependentes.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/format/brformat.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;
using talvane::ui::showInfo;

TfrmDependentes::TfrmDependentes(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmDependentes"));
    setWindowTitle(QStringLiteral("Dependentes / Beneficiários"));
    // The dialog deletes itself once closed, so it must live on the heap and callers must not use
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cdsDependente = new ClientDataSet(this, QStringLiteral("cdsDependente"));
    cdsDependente->setConnection(sessao_.conexao);
    cdsDependente->setCommandText(QStringLiteral(
        "SELECT * FROM ColaboradorDependente WHERE ColaboradorDependenteID = :ColaboradorDependenteID"));
    dsDependente = new DataSource(cdsDependente, this);

    auto* root = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    ui::Formulario f(formulario, dsDependente);
    // The field name doubles as the suffix of the object name: "Nome" gives dbedtNome. It must
    // therefore be the exact column name.
    auto texto = [&f](const QString& rotulo, const QString& campo, const QString& mascara = QString()) {
        return f.texto(rotulo, QStringLiteral("dbedt") + campo, campo, mascara);
    };
    edtNome = texto(QStringLiteral("Nome:"), QStringLiteral("Nome"));
    cbParentesco = f.itens(QStringLiteral("Parentesco:"), QStringLiteral("dbcbParentesco"), QStringLiteral("Parentesco"),
                           {QStringLiteral("Avô"), QStringLiteral("Avó"), QStringLiteral("Cônjuge"), QStringLiteral("Filho(a)"),
                            QStringLiteral("Mãe"), QStringLiteral("Pai"), QStringLiteral("Outros")});
    f.data(QStringLiteral("Data de Nascimento:"), QStringLiteral("dbedtDataNascimento"), QStringLiteral("DataNascimento"));
    f.itens(QStringLiteral("Sexo:"), QStringLiteral("dbcbSexo"), QStringLiteral("Sexo"),
            {QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    texto(QStringLiteral("CPF:"), QStringLiteral("CPF"), QStringLiteral("999.999.999-99"));
    texto(QStringLiteral("RG:"), QStringLiteral("RG"));
    texto(QStringLiteral("Telefone Fixo:"), QStringLiteral("TelefoneFixo"), QStringLiteral("(99)0000-0000"));
    texto(QStringLiteral("Celular:"), QStringLiteral("Celular"), QStringLiteral("(99)0000-0000"));
    // Builds a number field with its two step buttons; altura picks which stepping method they
    // call.
    auto seta = [this, &f](const QString& campo, const QString& rotulo, const QString& unidade, bool altura) {
        auto* e = ui::campoNumero(this, QStringLiteral("dbedt") + campo, dsDependente, campo);
        auto* mais = new QToolButton(this);
        mais->setObjectName(QStringLiteral("btn%1Mais").arg(campo));
        mais->setText(QStringLiteral("▲"));
        auto* menos = new QToolButton(this);
        menos->setObjectName(QStringLiteral("btn%1Menos").arg(campo));
        menos->setText(QStringLiteral("▼"));
        // These slots outlive the constructor, so altura is captured by value; capturing the local
        // f or the parameters by reference would leave them dangling.
        connect(mais, &QToolButton::clicked, this, [this, altura] { altura ? AlteraAltura(0.1) : AlteraPeso(1); });
        connect(menos, &QToolButton::clicked, this, [this, altura] { altura ? AlteraAltura(-0.1) : AlteraPeso(-1); });
        f.linha(rotulo, e, {mais, menos, ui::rotulo(this, unidade)});
    };
    seta(QStringLiteral("Altura"), QStringLiteral("Altura:"), QStringLiteral("M"), true);
    seta(QStringLiteral("Peso"), QStringLiteral("Peso:"), QStringLiteral("KG"), false);
    f.memo(QStringLiteral("Observações:"), QStringLiteral("dbmmObservacoes"), QStringLiteral("Observacoes"), 60);
    chkPagaPensao = f.check(QStringLiteral("Paga Pensão"), QStringLiteral("dbchkPagaPensao"), QStringLiteral("flag_PagaPensao"));
    root->addLayout(formulario);

    pnlPensao = new QWidget(this);
    pnlPensao->setObjectName(QStringLiteral("pnlPensao"));
    auto* fp = new QFormLayout(pnlPensao);
    // Not bound to the data source, so a change to ValorPensao shows here only after mostraValor
    // runs.
    edtValorPensao = new QLineEdit(pnlPensao);
    edtValorPensao->setObjectName(QStringLiteral("edtValorPensao"));
    fp->addRow(QStringLiteral("Valor da Pensão:"), edtValorPensao);
    ui::Formulario pensao(fp, dsDependente);
    // The labels carry accents and go through fromUtf8; the column names are plain ASCII, for
    // which QLatin1String is enough.
    for (auto [campo, rotulo] : {std::pair{"PensaoFavorecido", "Favorecido:"}, std::pair{"PensaoFavorecidoCPF", "CPF do Favorecido:"},
                                 std::pair{"PensaoBanco", "Banco:"}, std::pair{"PensaoAgencia", "Agência:"},
                                 std::pair{"PensaoConta", "Conta:"}})
        pensao.texto(QString::fromUtf8(rotulo), QStringLiteral("dbedt") + QLatin1String(campo), QLatin1String(campo));
    root->addWidget(pnlPensao);
    root->addStretch(1);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    QHBoxLayout* botoes = ui::linhaBotoes({btnSalvar, btnCancelar});
    root->addLayout(botoes);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // The relationship and the alimony box decide what is shown, whenever they change.
    connect(dsDependente, &DataSource::recordChanged, this, [this] { atualizaPensao(); });
    connect(edtValorPensao, &QLineEdit::editingFinished, this, [this] { edtValorPensaoExit(); });

    // Runs inside post(). A name made only of spaces counts as empty, and throwing Abort stops the
    // post; Salvar catches it silently because the user has already seen the message.
    cdsDependente->beforePost = [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Nome")).asString().trimmed().isEmpty()) {
            showInfo(QStringLiteral("Campo Nome deve ser informado."));
            edtNome->setFocus();
            throw Abort();
        }
    };
    resize(480, 473);
}

TfrmDependentes::~TfrmDependentes() {
    // The list goes while its widgets are still whole.
    cdsDependente->clearEventHandlers();
    // Deleted by hand because the base classes would clean up children only after this
    // destructor's body has ended.
    delete cdsDependente;
}

void TfrmDependentes::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Qt sends a show event each time the dialog reappears; loading again would throw away what
    // the user has typed.
    if (aberto_) return;
    aberto_ = true;
    try {
        cdsDependente->close();
        cdsDependente->setParam(QStringLiteral("ColaboradorDependenteID"), ColaboradorDependenteID);
        cdsDependente->open();
        // An ID of zero or less means a new dependent. A positive ID that matches no row also ends
        // up here, as a new record.
        if (ColaboradorDependenteID <= 0 || cdsDependente->isEmpty()) {
            cdsDependente->append();
            // Ties the new row to its owner.
            cdsDependente->fieldByName(QStringLiteral("ColaboradorID")).setValue(ColaboradorID);
            cdsDependente->fieldByName(QStringLiteral("flag_PagaPensao")).setValue(false);
        } else {
            cdsDependente->edit();
        }
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    // The rows already read stay available in cdsDependente, so the connection need not stay open
    // while the user types.
    if (sessao_.conexao) sessao_.conexao->close();
    mostraValor();
    atualizaPensao();
    edtNome->setFocus();
}

void TfrmDependentes::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // QDialog may refuse the close, in which case the dialog stays up and still needs its data.
    if (event->isAccepted()) cdsDependente->close();
}

void TfrmDependentes::atualizaPensao() {
    if (!cdsDependente->active()) return;
    // Must match the combo item in the constructor letter for letter, accent included, or the
    // pension part never appears.
    const bool conjuge = cdsDependente->fieldByName(QStringLiteral("Parentesco")).asString() == QStringLiteral("Cônjuge");
    chkPagaPensao->setVisible(conjuge);
    // The stored value is left as it was when the relationship changes.
    const bool paga = conjuge && cdsDependente->fieldByName(QStringLiteral("flag_PagaPensao")).asBoolean();
    pnlPensao->setVisible(paga);
    // Keeps the user's width but resets the height on every record change; 473 is also the
    // constructor's starting height.
    resize(width(), paga ? 600 : 473);
}

void TfrmDependentes::mostraValor() {
    const double v = cdsDependente->active() ? cdsDependente->fieldByName(QStringLiteral("ValorPensao")).asFloat() : 0.0;
    // Zero and negative amounts are both shown as zero.
    edtValorPensao->setText(fmt::money(v > 0 ? v : 0.0));
}

void TfrmDependentes::edtValorPensaoExit() {
    if (!cdsDependente->active()) return;
    QString t = edtValorPensao->text().trimmed();
    if (t.startsWith(QStringLiteral("R$"))) t = t.mid(2).trimmed();
    // Dots are taken as thousands separators and the comma as the decimal mark: "R$ 1.234,50"
    // becomes "1234,50", then "1234.50", and is stored as 1234.5.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = true;
    // An empty field leaves ok true and counts as zero.
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || v < 0 || !std::isfinite(v)) {
        showInfo(QStringLiteral("Valor da pensão inválido. Informe um valor como R$ 1.234,50."), QStringLiteral("Atenção"));
        // Puts the last stored amount back in place of the rejected text.
        mostraValor();
        edtValorPensao->setFocus();
        return;
    }
    dsDependente->edit();
    cdsDependente->fieldByName(QStringLiteral("ValorPensao")).setValue(v);
    mostraValor();
}

void TfrmDependentes::AlteraAltura(double delta) {
    if (!dsDependente->edit()) return;
    Field& altura = cdsDependente->fieldByName(QStringLiteral("Altura"));
    double v = altura.isNull() ? 0.0 : altura.asFloat();
    // An empty or zero height starts from 1.5, so the first click gives 1.6 or 1.4.
    if (v == 0.0) v = 1.5;
    // Rounding to two decimals removes binary residue: 1.1 + 0.1 would otherwise be stored as
    // 1.2000000000000002.
    altura.setValue(std::round((v + delta) * 100.0) / 100.0);
}

void TfrmDependentes::AlteraPeso(int delta) {
    if (!dsDependente->edit()) return;
    Field& peso = cdsDependente->fieldByName(QStringLiteral("Peso"));
    // The fraction is dropped before stepping, so 72.6 goes to 73 or 71. Anything that truncates
    // to zero starts from 50.
    double inteiro = std::trunc(peso.isNull() ? 0.0 : peso.asFloat());
    if (inteiro == 0.0) inteiro = 50;
    peso.setValue(inteiro + delta);
}

void TfrmDependentes::Salvar() {
    ui::WaitCursor espera;
    try {
        // Triggering the button by its keyboard shortcut leaves the focus in the field, so
        // editingFinished has not fired and the typed amount is not yet in the record.
        if (edtValorPensao->hasFocus()) edtValorPensaoExit();
        if (cdsDependente->isEditing()) cdsDependente->post();
        cdsDependente->applyUpdates(-1);
        // Changes still pending mean the row was not applied, so the dialog stays open with the
        // entries.
        if (cdsDependente->changeCount() > 0) return;
        if (sessao_.conexao) sessao_.conexao->close();
        accept();
    } catch (const Abort&) {
        // the message was shown; the entries stay
    } catch (const std::exception& e) {
        ui::messages().show(QStringLiteral("Aviso"), errorText(e), ui::Icon::Error);
    }
}

} // namespace talvane
