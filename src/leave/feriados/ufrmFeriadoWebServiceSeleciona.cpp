#include "leave/feriados/ufrmFeriadoWebServiceSeleciona.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/net/network.h"
#include "core/ui/dbgrid.h"
#include "core/ui/esperarede.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/feriados/feriados.h"
#include "leave/listamarcavel.h"
#include "leave/feriados/udmFeriados.h"
#include "leave/feriados/servicoferiados.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TfrmFeriadoWebServiceSeleciona::TfrmFeriadoWebServiceSeleciona(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmFeriadoWebServiceSeleciona"));
    setWindowTitle(QStringLiteral("Importar Feriados"));
    resize(640, 520);

    dm_ = new TdmFeriadoWebServiceSeleciona(this);
    cdsTempFeriado = dm_->cdsTempFeriado;
    dtsTempFeriado = new data::DataSource(cdsTempFeriado, this);

    auto* raiz = new QVBoxLayout(this);
    auto* linhaAno = new QHBoxLayout;
    linhaAno->addWidget(new QLabel(QStringLiteral("Informe um Ano para buscar Feriados:"), this));
    edtAno = new QLineEdit(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtAno));
    edtAno->setMaximumWidth(90);
    linhaAno->addWidget(edtAno);
    btnProcessar = ui::botao(this, QStringLiteral("&Processar"), QStringLiteral("btnProcessar"));
    btnProcessar->setToolTip(QStringLiteral("Buscar na Internet por Feriados Oficiais"));
    btnProcessar->setAutoDefault(false);
    linhaAno->addWidget(btnProcessar);
    linhaAno->addStretch(1);
    raiz->addLayout(linhaAno);

    dbgFeriado = leave::gradeMarcavel(this, QStringLiteral("dbgFeriado"), cdsTempFeriado);
    dbgFeriado->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado?"), 90},
                            {QStringLiteral("Feriado"), QStringLiteral("Feriado"), 330},
                            {QStringLiteral("Data"), QStringLiteral("Data"), 90}});
    dbgFeriado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    raiz->addWidget(dbgFeriado, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Descrição do Feriado:"), this));
    dbmDescricao = ui::campoMemo(this, QStringLiteral("dbmDescricao"), dtsTempFeriado, QStringLiteral("Descricao"), 80);
    dbmDescricao->setReadOnly(true);
    raiz->addWidget(dbmDescricao);

    btnSelecionarTodos = ui::botao(this, QStringLiteral("&Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("&Remover Selecao"), QStringLiteral("btnRemoverSelecao"));
    btnImportar = ui::botao(this, QStringLiteral("&Importar Feriado(s) Selecionado(s)"), QStringLiteral("btnImportar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverSelecao, btnImportar, btnCancelar}) b->setAutoDefault(false);
    raiz->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {btnImportar, btnCancelar}));

    ui::aoClicar(btnProcessar, access::Tag::Nenhuma, [this] { Processar(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { SelecionarTodos(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { SelecionarTodos(false); });
    ui::aoClicar(btnImportar, access::Tag::ExcluiImportaExporta, [this] { Importar(); });
    ui::fechaAoClicar(btnCancelar, this);
    atualizaBotoes();
}

void TfrmFeriadoWebServiceSeleciona::keyPressEvent(QKeyEvent* e) {
    // Enter anywhere in the window searches.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Processar();
        return;
    }
    ui::TfrmBase::keyPressEvent(e);
}

void TfrmFeriadoWebServiceSeleciona::atualizaBotoes() {
    const bool linhas = !cdsTempFeriado->isEmpty();
    btnSelecionarTodos->setEnabled(linhas);
    btnRemoverSelecao->setEnabled(linhas);
    btnImportar->setEnabled(linhas);
}

void TfrmFeriadoWebServiceSeleciona::Processar() {
    ui::WaitCursor ampulheta;
    const QString ano = edtAno->text().trimmed();
    if (ano.isEmpty()) {
        edtAno->setFocus();
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário informar um ano de busca."), ui::Icon::Information);
        atualizaBotoes();
        return;
    }
    cdsTempFeriado->disableControls();
    dm_->esvazia();
    const bool lido = ui::executa([&] {
        ui::EsperaRede espera(QStringLiteral("Consultando os feriados nacionais de %1...").arg(ano), this);
        const net::Options opcoes = espera.opcoes(net::Options(leave::ServicoFeriados::kLimiteResposta));
        const QList<leave::Holiday> lista = leave::ServicoFeriados(leave::ConfiguracaoServicoFeriados::lida())
                                                .GetNationalHolidays(ano.toInt(), opcoes.progress);
        dm_->acrescenta(lista);
    });
    if (!lido) {
        // Nothing of a failed fetch stays on the list.
        dm_->esvazia();
    }
    cdsTempFeriado->first();
    cdsTempFeriado->enableControls();
    atualizaBotoes();
}

void TfrmFeriadoWebServiceSeleciona::SelecionarTodos(bool marca) { dm_->marcaTodos(marca); }

void TfrmFeriadoWebServiceSeleciona::Importar() {
    const QList<leave::FeriadoImportado> marcados = dm_->marcados();
    if (marcados.isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar ao menos um feriado."), ui::Icon::Information);
        return;
    }
    if (!ui::executa([&] { importados = leave::importaFeriados(sessao_, sessao_.EmpresaID, marcados); }, ui::Ampulheta::Sim))
        return;
    const int ignorados = int(marcados.size()) - importados;
    QString texto = QStringLiteral("%1 feriado(s) importado(s).").arg(importados);
    if (ignorados > 0) texto += QStringLiteral("\n%1 feriado(s) já cadastrado(s) ou sem data não foram importados.").arg(ignorados);
    ui::messages().show(QStringLiteral("Atenção"), texto, ui::Icon::Information);
    accept();
}

} // namespace talvane
