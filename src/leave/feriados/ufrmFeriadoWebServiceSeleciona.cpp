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

    cdsTempFeriado = new ClientDataSet(this, QStringLiteral("cdsTempFeriado"));
    cdsTempFeriado->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsTempFeriado->addField(QStringLiteral("Feriado"), FieldType::String, 200);
    cdsTempFeriado->addField(QStringLiteral("Data"), FieldType::Date);
    cdsTempFeriado->addField(QStringLiteral("Descricao"), FieldType::Memo);
    cdsTempFeriado->createDataSet();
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
    cdsTempFeriado->cancelUpdates();
    while (!cdsTempFeriado->isEmpty()) {
        cdsTempFeriado->first();
        cdsTempFeriado->remove();
    }
    cdsTempFeriado->mergeChangeLog();
    const bool lido = ui::executa([&] {
        ui::EsperaRede espera(QStringLiteral("Consultando os feriados nacionais de %1...").arg(ano), this);
        const QList<leave::Holiday> lista = leave::ServicoFeriados(leave::ConfiguracaoServicoFeriados::lida())
                                                .GetNationalHolidays(ano.toInt(), espera.opcoes().progress);
        for (const leave::Holiday& h : lista)
            leave::adicionaLinha(cdsTempFeriado, {true, h.Name.value_or(QString()),
                                                  h.Date ? QVariant(*h.Date) : QVariant(QMetaType(QMetaType::QDate)),
                                                  h.Description.value_or(QString())});
        cdsTempFeriado->mergeChangeLog();
    });
    if (!lido) {
        // Nothing of a failed fetch stays on the list.
        cdsTempFeriado->cancelUpdates();
        while (!cdsTempFeriado->isEmpty()) {
            cdsTempFeriado->first();
            cdsTempFeriado->remove();
        }
        cdsTempFeriado->mergeChangeLog();
    }
    cdsTempFeriado->first();
    cdsTempFeriado->enableControls();
    atualizaBotoes();
}

void TfrmFeriadoWebServiceSeleciona::SelecionarTodos(bool marca) {
    if (cdsTempFeriado->isEmpty()) return;
    const QString atual = cdsTempFeriado->fieldByName("Feriado").asString();
    cdsTempFeriado->disableControls();
    for (cdsTempFeriado->first(); !cdsTempFeriado->eof(); cdsTempFeriado->next()) {
        cdsTempFeriado->edit();
        cdsTempFeriado->fieldByName("icalcSelecionado").setValue(marca);
        cdsTempFeriado->post();
    }
    cdsTempFeriado->locate(QStringLiteral("Feriado"), atual);
    cdsTempFeriado->enableControls();
}

void TfrmFeriadoWebServiceSeleciona::Importar() {
    QList<leave::FeriadoImportado> marcados;
    const int atual = cdsTempFeriado->recNo();
    cdsTempFeriado->disableControls();
    for (cdsTempFeriado->first(); !cdsTempFeriado->eof(); cdsTempFeriado->next())
        if (cdsTempFeriado->fieldByName("icalcSelecionado").asBoolean())
            marcados << leave::FeriadoImportado{cdsTempFeriado->fieldByName("Feriado").asString(),
                                                cdsTempFeriado->fieldByName("Data").asDate(),
                                                cdsTempFeriado->fieldByName("Descricao").asString()};
    if (atual > 0) cdsTempFeriado->setRecNo(atual);
    cdsTempFeriado->enableControls();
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
