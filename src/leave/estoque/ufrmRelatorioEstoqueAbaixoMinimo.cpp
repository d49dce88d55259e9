#include "leave/estoque/ufrmRelatorioEstoqueAbaixoMinimo.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/relatoriosestoque.h"
#include "leave/mensagens.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

using leave::aviso;

} // namespace

// ---- below-minimum report ---------------------------------------------------------------

TfrmRelatorioEstoqueAbaixoMinimo::TfrmRelatorioEstoqueAbaixoMinimo(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioEstoqueAbaixoMinimo"));
    setWindowTitle(QStringLiteral("Itens Abaixo do Estoque Mínimo"));
    const QImage logo = LogotipoOuVazio(sessao_);
    const QList<leave::ItemRelatorio> itens = leave::itensRelatorio(sessao_, sessao_.EmpresaID);
    int abaixo = 0;
    for (const leave::ItemRelatorio& i : itens)
        if (i.calcTotal < i.EstoqueMinimo) ++abaixo;
    if (abaixo == 0) {
        // Told here; the caller releases the window with no error box.
        aviso(QStringLiteral("Não Há Nenhum Item Abaixo do Estoque Mínimo"));
        return;
    }
    Total = QStringLiteral("Total de %1 Itens Abaixo do Estoque Mínimo").arg(abaixo);
    documento = leave::relatorioAbaixoMinimo(itens, Total, logo);
    gerado = true;
    report::showPreview(documento, owner, QStringLiteral("Itens Abaixo do Estoque Mínimo"));
}

} // namespace talvane
