/*
 * Edits one web CV's marks and notes as a read, edit and write cycle. The constructor builds the
 * controls and then loads the row into `lida_`, from which the sliders and the text box are
 * filled. `btnSalvarClick` hands that same map back together with the edited values, so `lida_`
 * must stay as it was read until the save. An empty `lida_` means nothing was loaded, and it
 * blocks saving.
 */
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastradoValidar.h"

#include "recruitment/curriculoscadastrados/curriculocadastrado.h"
#include "recruitment/webdb.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/pecas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace talvane::recruitment {

namespace {

QSlider* chave(QWidget* pai, const QString& nome) {
    auto* tb = new QSlider(Qt::Horizontal, pai);
    tb->setObjectName(nome);
    // With the range 0 to 1 the slider's position is the mark itself, so `value()` goes to the
    // save without conversion.
    tb->setRange(0, 1);
    tb->setPageStep(1);
    tb->setTickPosition(QSlider::TicksBelow);
    tb->setFixedWidth(90);
    return tb;
}

// Turns a stored mark into a slider position: only 1 gives 1, while 0, 2, null or a column absent
// from the map all give 0.
int marca(const QVariant& v) { return !v.isNull() && v.toInt() == 1 ? 1 : 0; }

} // namespace

TfrmCurriculoCadastradoValidar::TfrmCurriculoCadastradoValidar(Sessao& sessao, QWidget* owner, int idUsuario)
    : ui::TfrmBase(sessao, owner), vidUsuario(idUsuario) {
    setObjectName(s("frmCurriculoCadastradoValidar"));
    setWindowTitle(s("Configurações de Validação de Curriculum Vitae"));
    resize(460, 320);

    tbVal = chave(this, s("tbVal"));
    tbFav = chave(this, s("tbFav"));
    mmoObs = new QPlainTextEdit(this);
    mmoObs->setObjectName(s("mmoObs"));
    btnSalvar = ui::botao(this, s("&Salvar"), s("btnSalvar"));
    btnCancelar = ui::botao(this, s("&Cancelar"), s("btnCancelar"));
    ui::setTag(btnSalvar, access::Tag::Salva);

    auto* marcas = new QGridLayout;
    marcas->addWidget(ui::rotulo(this, s("Não Validado")), 0, 0, Qt::AlignRight);
    marcas->addWidget(tbVal, 0, 1);
    marcas->addWidget(ui::rotulo(this, s("Validado")), 0, 2);
    marcas->addWidget(ui::rotulo(this, s("Não Favorito")), 1, 0, Qt::AlignRight);
    marcas->addWidget(tbFav, 1, 1);
    marcas->addWidget(ui::rotulo(this, s("Favorito")), 1, 2);
    marcas->setColumnStretch(3, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(marcas);
    raiz->addWidget(ui::rotulo(this, s("Observações:"), s("lblObs")));
    raiz->addWidget(mmoObs, 1);
    raiz->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { btnSalvarClick(); });
    ui::fechaAoClicar(btnCancelar, this);

    // The read comes after the controls exist because it fills them. An exception at the
    // connection or the read leaves `lida_` empty, and the dialog still opens.
    ui::executa(
        [this] {
            // Refused with "O banco de dados de currículos da web não está configurado." without one.
            BancoWeb banco(sessao_);
            lida_ = leMarcasCurriculo(banco, vidUsuario);
            tbVal->setValue(marca(lida_.value(s("validado"))));
            tbFav->setValue(marca(lida_.value(s("favorito"))));
            mmoObs->setPlainText(lida_.value(s("obs")).toString());
        },
        ui::Ampulheta::Sim);
    // Must follow the read, since it tests its result; a failed read and one that returns an empty
    // map both leave the button disabled.
    btnSalvar->setEnabled(carregado());
}

TfrmCurriculoCadastradoValidar::~TfrmCurriculoCadastradoValidar() = default;

bool TfrmCurriculoCadastradoValidar::btnSalvarClick() {
    // Repeats the button's condition because this method is public and can be called without the
    // button.
    if (!carregado()) return false;
    const bool ok = ui::executa(
        [this] {
            BancoWeb banco(sessao_);
            gravaMarcasCurriculo(banco, lida_, tbVal->value(), tbFav->value(), mmoObs->toPlainText());
        },
        ui::Ampulheta::Sim);
    // Closes only on success, so after a failure the edited marks and notes are still on screen
    // for another try.
    if (ok) accept();
    return ok;
}

} // namespace talvane::recruitment
