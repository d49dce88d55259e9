#include "leave/estoque/ufrmRelatorioEntregaEPI.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/selecaoEPI.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::epi;

TfrmRelatorioEntregaEPI::Resultado TfrmRelatorioEntregaEPI::gera(Sessao& sessao, QWidget* owner,
                                                                const QStringList& ListaColaboradores,
                                                                const leave::ParesEPI& ListaEPISelecionado) {
    Resultado r;
    const QImage logo = LogotipoOuVazio(sessao);
    const QList<leave::EntregaEPI> entregas = leave::entregasEPI(sessao, sessao.EmpresaID, true);
    QList<int> ids;
    for (const QString& s : ListaColaboradores) ids << s.toInt();
    QList<leave::ColaboradorEPI> pessoas;
    if (!ui::executa([&] { pessoas = leave::colaboradoresAtivos(sessao, sessao.EmpresaID, ids); })) return r;
    const QString DataHoje = fmt::date(talvane::dataHoraServidor(sessao).date());
    r.documento = leave::relatorioEntregaEPI(leave::empresaRelatorio(sessao, sessao.EmpresaID).NomeFantasia, pessoas,
                                             entregas, ListaEPISelecionado, logo, DataHoje);
    r.gerado = true;
    report::showPreview(r.documento, owner, QStringLiteral("Relatório de Entrega de EPI"));
    return r;
}

} // namespace talvane
