/*
 * Lets the user mark employees in a searchable list and builds a protective equipment receipt for
 * those marked. The constructor takes the list, its grid, search box and total from the shared
 * listaAtivos helper, then loads the rows. The callback handed to that helper flips marks in
 * cdsColaborador, and Gerar later reads the marks back from that same dataset. The finished report
 * is kept in documento and shown in a preview. Loading, marking and generating all run through
 * ui::executa.
 */
#include "leave/estoque/ufrmRelComprovanteEntregaEPISeleciona.h"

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

// ---- PPE receipt ------------------------------------------------------------------------

TfrmRelComprovanteEntregaEPISeleciona::TfrmRelComprovanteEntregaEPISeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelComprovanteEntregaEPISeleciona"));
    setWindowTitle(QStringLiteral("Comprovante de Entrega de EPI"));
    resize(560, 560);
    // The struct is local to the constructor, so the widgets and dataset needed later are copied
    // into members. The callback captures just this and does not depend on the struct.
    const ListaAtivos ativos = listaAtivos(this, QStringLiteral("Procurar por nome:"), 380, [this] { AlternaColaborador(); });
    cdsColaborador = ativos.dados;
    const ui::LinhaBusca& busca = ativos.busca;
    edtBuscar = busca.busca;
    dbgColaborador = ativos.grade;
    lblTotal = ativos.total;
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Declaração"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("COMPROVANTE DE ENTREGA DE EPI (Equipamento de Proteção Individual)")));
    raiz->addLayout(busca.linha);
    raiz->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores Admitidos:"), this));
    raiz->addWidget(dbgColaborador, 1);
    raiz->addWidget(lblTotal, 0, Qt::AlignRight);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this, m = ativos.modulo] { m->enche(sessao_); }, ui::Ampulheta::Sim);
    // Comes after enche, since a total taken earlier would miss the employees being loaded.
    ativos.conta();
}

void TfrmRelComprovanteEntregaEPISeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

bool TfrmRelComprovanteEntregaEPISeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
            // This return leaves the lambda, not Gerar: gerado stays false and documento keeps
            // whatever it held from an earlier run.
            if (pessoas.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Colaborador."));
                return;
            }
            documento = leave::relatorioComprovanteEPI(leave::empresaRelatorio(sessao_, sessao_.EmpresaID),
                                                       leave::colaboradoresDeclaracao(sessao_, sessao_.EmpresaID, pessoas),
                                                       leave::logotipoSilencioso(sessao_, sessao_.EmpresaID));
            // Set once the document is built and before the preview opens, so true means a report
            // was produced, not that it was printed.
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Comprovante de Entrega de EPI"));
        },
        ui::Ampulheta::Sim);
    return gerado;
}

} // namespace talvane
