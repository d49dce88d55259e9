/*
 * Edits three texts of one record, with a tab and a memo for each. The constructor binds the memos
 * through one shared data source to the data module's dataset, but reads nothing; the first
 * showEvent opens the data. Salvar writes through the data module and closes the window only on
 * success, while the other ways out discard what was typed.
 */
#include "people/empresa/ufrmMVV.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "people/empresa/janelasEmpresa.h"
#include "core/ui/formkit.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/messages.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

// The data module is created in the initializer list because the body takes its dataset at once
// and binds the memos to it.
TfrmMVV::TfrmMVV(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmEmpresa(new TdmEmpresa(sessao, this)) {
    setObjectName(QStringLiteral("frmMVV"));
    setWindowTitle(QStringLiteral("Missão, Visão e Valores"));
    resize(560, 420);

    cdsEmpresa = dmEmpresa->cdsMVV;
    // Must exist before the first call of pagina, which binds its memo to this source.
    dtsEmpresa = new DataSource(cdsEmpresa, this);
    dtsEmpresa->setObjectName(QStringLiteral("dtsEmpresa"));

    pgcMVV = new QTabWidget(this);
    pgcMVV->setObjectName(QStringLiteral("pgcMVV"));
    // Builds a tab and returns its memo. campo serves twice, as the dataset column and as the end
    // of the object name: "Missao" gives "memoMissao". Tabs appear in the order of the calls, so
    // index 0 is the mission.
    auto pagina = [this](const QString& nome, const QString& titulo, const QString& linha, const QString& campo,
                         QStyle::StandardPixmap icone) {
        auto* tab = new QWidget(pgcMVV);
        tab->setObjectName(nome);
        auto* v = new QVBoxLayout(tab);
        auto* topo = new QHBoxLayout;
        auto* figura = new QLabel(tab);
        figura->setPixmap(style()->standardIcon(icone).pixmap(32, 32));
        auto* texto = new QLabel(linha, tab);
        QFont f = texto->font();
        f.setBold(true);
        texto->setFont(f);
        topo->addWidget(figura);
        topo->addWidget(texto, 1);
        v->addLayout(topo);
        auto* memo = new QPlainTextEdit(tab);
        memo->setObjectName(QStringLiteral("memo") + campo);
        ui::bindMemo(memo, dtsEmpresa, campo);
        v->addWidget(memo, 1);
        pgcMVV->addTab(tab, titulo);
        return memo;
    };
    memoMissao = pagina(QStringLiteral("tabMissao"), QStringLiteral("Missão"),
                        QStringLiteral("  Defina abaixo a missão de sua empresa"), QStringLiteral("Missao"),
                        QStyle::SP_FileDialogInfoView);
    memoVisao = pagina(QStringLiteral("tabVisao"), QStringLiteral("Visão"),
                       QStringLiteral("  Defina abaixo a visão de sua empresa"), QStringLiteral("Visao"),
                       QStyle::SP_FileDialogContentsView);
    memoValores = pagina(QStringLiteral("tabValores"), QStringLiteral("Valores"),
                         QStringLiteral("  Defina abaixo a valores de sua empresa"), QStringLiteral("Valores"),
                         QStyle::SP_DialogApplyButton);

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    QHBoxLayout* botoes = ui::linhaBotoes({btnSalvar, btnCancelar});

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcMVV, 1);
    v->addLayout(botoes);

    // The result can be ignored here: after a failed save the window just stays open.
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { Salvar(); });
    // "&Cancelar" and the title bar's button drop the texts without asking.
    ui::fechaAoClicar(btnCancelar, this);
    ui::fechaDescartando(this);
}

TfrmMVV::~TfrmMVV() = default;

// A window can receive more than one show event, so aberto_ limits the loading to the first;
// opening the data again could overwrite texts being edited. The flag is set before the loading,
// so a failed opening is not tried again at the next show.
void TfrmMVV::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    pgcMVV->setCurrentIndex(0);
    ui::executa([this] { dmEmpresa->abreMVV(); });
}

bool TfrmMVV::Salvar() {
    // The lambda reaches its return only if gravaMVV did not throw, and accept waits for that
    // result.
    const bool feito = ui::executa([&] {
        dmEmpresa->gravaMVV();
        return true;
    });
    if (!feito) return false;
    accept();
    return true;
}

} // namespace talvane
