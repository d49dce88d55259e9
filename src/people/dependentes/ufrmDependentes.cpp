/*
 * Shows one dependant in a modal-style dialog whose widgets are mostly bound to the dataset of
 * TdmDependente. The first show loads the row, and later record changes decide whether the alimony
 * fields are visible. The alimony amount is the exception to the binding: it is parsed and written
 * to the dataset when its field is left. Saving goes through the data module and closes the dialog
 * only on success, while closing discards whatever is still being edited.
 */
#include "people/dependentes/ufrmDependentes.h"

#include "people/colaborador/udmColaboradores.h"

#include "core/access/controle.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/perguntafechamento.h"
#include "core/format/brformat.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/tamanhojanela.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/mudanca.h"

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

// digitado_ is built from the dataset of dmDependente, and members are initialised in the order
// the class declares them, so dmDependente must stay declared ahead of digitado_.
TfrmDependentes::TfrmDependentes(Sessao& sessao, QWidget* parent, int ColaboradorID, int ColaboradorDependenteID)
    : ui::TfrmBase(sessao, parent),
      dmDependente(new TdmDependente(sessao, this)),
      ColaboradorDependenteID(ColaboradorDependenteID),
      ColaboradorID(ColaboradorID),
      digitado_({dmDependente->cdsDependente}) {
    setObjectName(QStringLiteral("frmDependentes"));
    setWindowTitle(QStringLiteral("Dependentes / Beneficiários"));
    cdsDependente = dmDependente->cdsDependente;
    dsDependente = new DataSource(cdsDependente, this);

    auto* root = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    ui::Formulario f(formulario, dsDependente);
    // The object name comes from the field: "RG" gives "dbedtRG".
    auto texto = [&f](const QString& rotulo, const QString& campo, const QString& mascara = QString()) {
        return f.texto(rotulo, QStringLiteral("dbedt") + campo, campo, mascara);
    };
    edtNome = texto(QStringLiteral("Nome:"), QStringLiteral("Nome"));
    // atualizaPensao() compares the stored text with "Cônjuge" exactly, accent included, so a
    // change to that item must be made there as well.
    cbParentesco = f.itens(QStringLiteral("Parentesco:"), QStringLiteral("dbcbParentesco"), QStringLiteral("Parentesco"),
                           {QStringLiteral("Avô"), QStringLiteral("Avó"), QStringLiteral("Cônjuge"), QStringLiteral("Filho(a)"),
                            QStringLiteral("Mãe"), QStringLiteral("Pai"), QStringLiteral("Outros")});
    f.data(QStringLiteral("Data de Nascimento:"), QStringLiteral("dbedtDataNascimento"), QStringLiteral("DataNascimento"));
    f.itens(QStringLiteral("Sexo:"), QStringLiteral("dbcbSexo"), QStringLiteral("Sexo"),
            {QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    texto(QStringLiteral("CPF:"), QStringLiteral("CPF"), QStringLiteral("999.999.999-99"));
    texto(QStringLiteral("RG:"), QStringLiteral("RG"));
    f.telefone(QStringLiteral("Telefone Fixo:"), QStringLiteral("dbedtTelefoneFixo"), QStringLiteral("TelefoneFixo"));
    f.telefone(QStringLiteral("Celular:"), QStringLiteral("dbedtCelular"), QStringLiteral("Celular"));
    // Adds a number field with an up and a down button. The click handlers outlive this
    // constructor, so they copy altura instead of referring to it; it selects steps of 0.1 for the
    // height or 1 for the weight.
    auto seta = [this, &f](const QString& campo, const QString& rotulo, const QString& unidade, bool altura) {
        auto* e = ui::campoNumero(this, QStringLiteral("dbedt") + campo, dsDependente, campo);
        auto* mais = new QToolButton(this);
        mais->setObjectName(QStringLiteral("btn%1Mais").arg(campo));
        mais->setText(QStringLiteral("▲"));
        auto* menos = new QToolButton(this);
        menos->setObjectName(QStringLiteral("btn%1Menos").arg(campo));
        menos->setText(QStringLiteral("▼"));
        ui::aoClicar(mais, access::Tag::Nenhuma, [this, altura] { altura ? AlteraAltura(0.1) : AlteraPeso(1); });
        ui::aoClicar(menos, access::Tag::Nenhuma, [this, altura] { altura ? AlteraAltura(-0.1) : AlteraPeso(-1); });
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
    // This field is not bound to the dataset: mostraValor() fills it and edtValorPensaoExit()
    // stores what was typed.
    edtValorPensao = new QLineEdit(pnlPensao);
    edtValorPensao->setObjectName(QStringLiteral("edtValorPensao"));
    fp->addRow(QStringLiteral("Valor da Pensão:"), edtValorPensao);
    ui::Formulario pensao(fp, dsDependente);
    // The labels carry accents and are converted from UTF-8; the field names are plain ASCII, so
    // Latin-1 is enough for them.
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

    // Saving changes data: a user who may only consult the record does not get it.
    ui::aoClicar(btnSalvar, access::Tag::Inclui, [this] { Salvar(); });
    ui::fechaAoClicar(btnCancelar, this);
    // "&Cancelar" drops what was typed; the title bar's button and Esc ask first.
    ui::perguntaAoFechar(
        this,
        [this] {
            // Salvar() returns nothing, so the outcome is read from the window: a successful save
            // calls accept(), which hides it, and a window still visible means nothing was saved.
            Salvar();
            return !isVisible();
        },
        [this] { return digitado_.houve(); });
    // The relationship and the alimony box decide what is shown, whenever they change.
    connect(dsDependente, &DataSource::recordChanged, this, [this] { atualizaPensao(); });
    ui::aoTerminarEdicao(edtValorPensao, [this] { edtValorPensaoExit(); });

    // The name rule is the refusal the module raises before a post, so the focus goes to the name.
    dmDependente->aoRecusar = [this](const people::Recusa& r) {
        showInfo(r.texto, r.titulo);
        edtNome->setFocus();
    };
    resize(480, 473);
}

TfrmDependentes::~TfrmDependentes() {
    // The data goes while the widgets bound to it are still whole, and out of
    // the window's children first: its bindings walk the window as it goes.
    dmDependente->setParent(nullptr);
    delete dmDependente;
}

void TfrmDependentes::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // A window can receive more than one show event. Loading again would replace what the user has
    // typed, so only the first one loads.
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] {
        dmDependente->abre(ColaboradorDependenteID, ColaboradorID);
        // Taken after abre(), so the values it fills in for a new row are already there and do not
        // count as typing.
        digitado_.retrata();
    });
    // The connection is not held while the user types; the calls below read the dataset, which
    // stays open.
    talvane::fechaConexao(sessao_);
    // Both calls cope with a dataset that did not open: the amount shows as zero and
    // atualizaPensao() returns at once.
    mostraValor();
    atualizaPensao();
    edtNome->setFocus();
}

void TfrmDependentes::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // A refused close must leave the dataset as it is, since the user goes on editing it.
    if (!event->isAccepted()) return;
    // What was typed was saved or given up before the close was accepted:
    // what is left of it is dropped on purpose.
    if (cdsDependente->isEditing()) cdsDependente->cancel();
    // aberto_ stays true after this, so showing the same window again would not reload the row;
    // each opening needs a new instance.
    cdsDependente->close();
}

// Two conditions open the panel: the relationship is "Cônjuge" and the flag is set. Changing a
// paying spouse to "Pai" hides the check box and the panel and brings the height from 600 to 473,
// and changing back shows them again because the flag was kept.
void TfrmDependentes::atualizaPensao() {
    if (!cdsDependente->active()) return;
    const bool conjuge = cdsDependente->fieldByName(QStringLiteral("Parentesco")).asString() == QStringLiteral("Cônjuge");
    chkPagaPensao->setVisible(conjuge);
    // The stored value is left as it was when the relationship changes.
    const bool paga = conjuge && cdsDependente->fieldByName(QStringLiteral("flag_PagaPensao")).asBoolean();
    pnlPensao->setVisible(paga);
    // The smaller height only once the layout knows the panel is gone.
    ui::assentaLayout(this);
    resize(width(), paga ? 600 : 473);
}

// Zero, a negative amount or a closed dataset all show as zero.
void TfrmDependentes::mostraValor() {
    const double v = cdsDependente->active() ? cdsDependente->fieldByName(QStringLiteral("ValorPensao")).asFloat() : 0.0;
    edtValorPensao->setText(fmt::money(v > 0 ? v : 0.0));
}

// Text such as "1234,5" is stored as 1234.5 and then rewritten in the money format. Text that
// cannot be read is replaced by the stored amount and the focus returns here; a blank field is
// valid and stores 0.
void TfrmDependentes::edtValorPensaoExit() {
    if (!cdsDependente->active()) return;
    const std::optional<double> v = TdmDependente::valorPensao(edtValorPensao->text());
    if (!v) {
        showInfo(QStringLiteral("Valor da pensão inválido. Informe um valor como R$ 1.234,50."), QStringLiteral("Atenção"));
        mostraValor();
        edtValorPensao->setFocus();
        return;
    }
    // The dataset has to be in edit state before a field is set.
    dsDependente->edit();
    cdsDependente->fieldByName(QStringLiteral("ValorPensao")).setValue(*v);
    mostraValor();
}

// Does nothing when the dataset cannot enter edit state. The new height is worked out by the same
// helper class as the employee record, which receives the field's raw value.
void TfrmDependentes::AlteraAltura(double delta) {
    if (!dsDependente->edit()) return;
    Field& altura = cdsDependente->fieldByName(QStringLiteral("Altura"));
    altura.setValue(TdmColaboradores::alturaAjustada(altura.value(), delta));
}

void TfrmDependentes::AlteraPeso(int delta) {
    if (!dsDependente->edit()) return;
    Field& peso = cdsDependente->fieldByName(QStringLiteral("Peso"));
    peso.setValue(TdmColaboradores::pesoAjustado(peso.value(), delta));
}

void TfrmDependentes::Salvar() {
    // A refusal was shown by the module; the entries stay.
    ui::executa(
        [this] {
            // The amount reaches the dataset only through its exit handler. While the field still
            // has the focus that handler has not run for the latest text, so it is called here;
            // otherwise the previous amount would be posted.
            if (edtValorPensao->hasFocus()) edtValorPensaoExit();
            // Leaving without accept() keeps the dialog open with its entries when the row was not
            // applied.
            if (!dmDependente->grava()) return;
            accept();
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
