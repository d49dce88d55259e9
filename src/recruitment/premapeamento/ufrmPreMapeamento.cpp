/*
 * Walks the user through four pages of pictures with one left/right choice each, and stores the
 * choices when the last page is confirmed. The constructor builds all the pages up front, and the
 * index of the stacked widget is the only record of the current step. Each click on the button
 * checks the page shown, then either brings up the next one or saves and closes. The picks stay in
 * the radio buttons until then, so leaving the window early stores nothing.
 */
#include "recruitment/premapeamento/ufrmPreMapeamento.h"
#include "recruitment/processos/processos.h"

#include "recruitment/premapeamento/imagensPreMapeamento.h"
#include "recruitment/premapeamento/premapeamento.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/pecas.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace talvane {

namespace {
using recruitment::s;
// Has to agree with the four entries of rbEsquerdo and rbDireito and with the array
// fatoresPreMapeamento takes, since criaEtapa and the click handler index by step without a range
// check.
constexpr int kEtapas = 4;
} // namespace

TfrmPreMapeamento::TfrmPreMapeamento(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : ui::TfrmBase(sessao, owner), vColaboradorID(ColaboradorID) {
    setObjectName(s("frmPreMapeamento"));
    setWindowTitle(s("Oportunidade de Trabalho"));

    lblEtapa = ui::rotulo(this, s("Etapa: 1/4"), s("lblEtapa"));
    QFont grande = lblEtapa->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    lblEtapa->setFont(grande);
    lblCandidato = ui::rotulo(this, QString(), s("lblCandidato"));
    QFont negrito = lblCandidato->font();
    negrito.setBold(true);
    lblCandidato->setFont(negrito);

    pgcEtapas = new QStackedWidget(this);
    pgcEtapas->setObjectName(s("pgcEtapas"));
    // Steps count from 1 and pages from 0, so step e must land at index e - 1; etapa() depends on
    // pages being added in this order.
    for (int e = 1; e <= kEtapas; ++e) pgcEtapas->addWidget(criaEtapa(e));

    btnProximaEtapa = ui::botao(this, s("&Próxima Etapa"), s("btnProximaEtapa"));
    btnProximaEtapa->setDefault(true);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblEtapa);
    auto* linhaCandidato = new QHBoxLayout;
    linhaCandidato->addWidget(ui::rotulo(this, s("Candidato:"), s("lblTituloCandidato")));
    linhaCandidato->addWidget(lblCandidato, 1);
    raiz->addLayout(linhaCandidato);
    raiz->addWidget(pgcEtapas, 1);
    raiz->addLayout(ui::linhaBotoes({btnProximaEtapa}));
    ui::aoClicar(btnProximaEtapa, access::Tag::Outra, [this] { btnProximaEtapaClick(); });

    // Showing: the first step and the person's name.
    pgcEtapas->setCurrentIndex(0);
    ui::executa(
        [this] {
            // Set before the name, so that QLabel shows a name containing markup characters as
            // typed instead of reading it as rich text.
            lblCandidato->setTextFormat(Qt::PlainText);
            lblCandidato->setText(recruitment::nomePessoa(sessao_, vColaboradorID));
        },
        ui::Ampulheta::Sim);
}

TfrmPreMapeamento::~TfrmPreMapeamento() = default;

// Builds one step's page, from left to right: left pictures, left button, right button, right
// pictures. The page is created without a parent and passes to the stacked widget when the
// constructor adds it.
QWidget* TfrmPreMapeamento::criaEtapa(int etapa) {
    auto* pagina = new QWidget;
    pagina->setObjectName(s("tabEtapa%1").arg(etapa));
    auto* linha = new QHBoxLayout(pagina);
    auto* lados = new QButtonGroup(pagina);   // exclusive: picking one side clears the other

    const auto coluna = [&](bool direito) {
        auto* gb = ui::grupo(pagina, direito ? s("Lado Direito") : s("Lado Esquerdo"),
                             s(direito ? "gbDireito%1" : "gbEsquerdo%1").arg(etapa));
        gb->setAlignment(Qt::AlignHCenter);
        auto* l = new QVBoxLayout(gb);
        for (int n = 0; n < 2; ++n) {
            auto* img = new QLabel(gb);
            // Object names count the pictures from 1 while n counts from 0: step 2, right side, n
            // = 1 becomes imgDireito2_2.
            img->setObjectName(s(direito ? "imgDireito%1_%2" : "imgEsquerdo%1_%2").arg(etapa).arg(n + 1));
            img->setPixmap(QPixmap::fromImage(recruitment::imagemPreMapeamento(etapa, direito, n)));
            img->setToolTip(recruitment::temaImagemPreMapeamento(etapa, direito, n));
            img->setAlignment(Qt::AlignCenter);
            l->addWidget(img);
        }
        return gb;
    };
    const auto escolha = [&](bool direito) {
        auto* rb = new QRadioButton(pagina);
        rb->setObjectName(s(direito ? "rbDireito%1" : "rbEsquerdo%1").arg(etapa));
        rb->setToolTip(direito ? s("Lado Direito") : s("Lado Esquerdo"));
        lados->addButton(rb);
        return rb;
    };
    // Neither button is checked here, which is how btnProximaEtapaClick can tell an unanswered
    // step.
    rbEsquerdo[size_t(etapa - 1)] = escolha(false);
    rbDireito[size_t(etapa - 1)] = escolha(true);
    linha->addWidget(coluna(false), 1);
    linha->addSpacing(8);
    linha->addWidget(rbEsquerdo[size_t(etapa - 1)]);
    linha->addSpacing(16);
    linha->addWidget(rbDireito[size_t(etapa - 1)]);
    linha->addSpacing(8);
    linha->addWidget(coluna(true), 1);
    return pagina;
}

int TfrmPreMapeamento::etapa() const { return pgcEtapas->currentIndex() + 1; }

void TfrmPreMapeamento::btnProximaEtapaClick() {
    const int e = etapa();
    const size_t i = size_t(e - 1);
    if (!rbEsquerdo[i]->isChecked() && !rbDireito[i]->isChecked()) {
        ui::messages().show(s("Atenção"), s("Selecione ao menos uma opção."), ui::Icon::Information);
        return;
    }
    if (e < kEtapas) {
        // The current step number is also the index of the next page: on step 2, index 2 brings up
        // step 3 and the label reads 3/4.
        pgcEtapas->setCurrentIndex(e);
        lblEtapa->setText(s("Etapa: %1/%2").arg(e + 1).arg(kEtapas));
        if (e + 1 == kEtapas) btnProximaEtapa->setText(s("&Finalizar"));
        return;
    }
    // When saving fails the window stays open with all picks kept, so the same button can be
    // pressed again.
    if (GravaPreMapeamento()) {
        ui::messages().show(s("Atenção"), s("Processo Realizado com Sucesso."), ui::Icon::Information);
        accept();
    }
}

// Reads only the right-hand buttons. No step can be passed without a pick, so by the time this
// runs an unchecked right button means that the left side was chosen.
bool TfrmPreMapeamento::GravaPreMapeamento() {
    std::array<bool, 4> direito{};
    for (size_t i = 0; i < direito.size(); ++i) direito[i] = rbDireito[i]->isChecked();
    const bool gravado = ui::executaSemAviso([&] {
        ui::WaitCursor ampulheta;
        recruitment::gravaPreMapeamento(sessao_, sessao_.EmpresaID, vColaboradorID, sessao_.UsuarioID,
                                        recruitment::fatoresPreMapeamento(direito));
    });
    if (!gravado) ui::showError(s("Ocorreu um problema ao gravar o registro, tente novamente."));
    return gravado;
}

} // namespace talvane
