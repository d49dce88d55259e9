/*
 * Shows the description of one factor side in a read-only window. The constructor does all the
 * work: it derives the factor from the last letter of the side, asks the data module for the texts
 * and places them in the controls. The module is used only during construction, with no reference
 * kept.
 */
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheFator.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/perfilideal/udmPerfilIdealFuncao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/cha/ufrmRelatorioFuncaoCHA.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace talvane {

// ---- Factor description ------------------------------------------------------------

TfrmPerfilIdealFuncaoDetalheFator::TfrmPerfilIdealFuncaoDetalheFator(Sessao& sessao, QWidget* parent,
                                                                     const TdmPerfilIdealFuncaoRevisao& dm,
                                                                     const QString& lado, const QString& classe)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheFator"));
    // The side is a sign and a letter, and the letter alone selects the factor: "-C" gives C,
    // index 1 in "ACER", hence "Comunicação". An empty side counts as A, because back() must not
    // be called on an empty string.
    const QChar letra = lado.isEmpty() ? QLatin1Char('A') : lado.back();
    const int i = QStringLiteral("ACER").indexOf(letra);
    setWindowTitle(QStringLiteral("Detalhes do Fator ") + letra);
    resize(560, 460);
    // The lookup takes the whole side, sign included, so "+C" and "-C" can have different texts
    // under the same factor name.
    const auto d = dm.descricao(lado);
    // indexOf gives -1 for a letter outside "ACER"; index 0 is used then, which keeps the array
    // access in range.
    lblFator = ui::rotulo(this, QString::fromUtf8(kNomesFatores[i < 0 ? 0 : i]) + QStringLiteral("    (") + classe + QLatin1Char(')'),
                          QStringLiteral("lblFator"));
    memResumo = new QPlainTextEdit(d.resumo, this);
    memResumo->setObjectName(QStringLiteral("memResumo"));
    memResumo->setReadOnly(true);
    memDescritivo = new QPlainTextEdit(d.descritivo, this);
    memDescritivo->setObjectName(QStringLiteral("memDescritivo"));
    memDescritivo->setReadOnly(true);
    auto* fechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    ui::fechaAoClicar(fechar, this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Fator:"), lblFator);
    f->addRow(QStringLiteral("Resumo:"), memResumo);
    f->addRow(QStringLiteral("Características do Fator:"), memDescritivo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(ui::linhaBotoes({fechar}));
}

} // namespace talvane
