/*
 * Builds the widgets the company windows share and binds them to the datasets the caller hands in.
 * The field boxes and the account box come back as structs of pointers, so each window places them
 * in its own layout. The account commands are created first and passed to montaGrupoBancos, which
 * turns them into buttons. When a post is refused, the column name that came with the refusal can
 * go to focaColunaGrade to put the user back on the right cell.
 */
#include "people/empresa/janelasEmpresa.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "people/empresa/ufrmEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

using namespace talvane::data;

CamposEmpresa montaCamposEmpresa(QWidget* pai, DataSource* empresa, const QString& rotuloRazaoSocial,
                                 const QString& rotuloNomeFantasia, bool nomeiaGrupos, ClientDataSet* estados,
                                 ClientDataSet* cidades) {
    // Each editor is named "edt" + its column.
    auto nome = [nomeiaGrupos](const char* grupo) { return nomeiaGrupos ? QString::fromLatin1(grupo) : QString(); };
    CamposEmpresa c;
    // The pair holds the box and the builder that binds its editors to empresa. With nomeiaGrupos
    // false the box gets an empty object name, while the editors inside keep theirs.
    auto [gbDetalhes, fd] = ui::grupoFormulario(pai, QStringLiteral("Detalhes"), nome("gbDetalhes"), empresa);
    c.gbDetalhes = gbDetalhes;
    c.edtRazaoSocial = fd.texto(rotuloRazaoSocial, QStringLiteral("edtRazaoSocial"), QStringLiteral("RazaoSocial"));
    c.edtNomeFantasia = fd.texto(rotuloNomeFantasia, QStringLiteral("edtNomeFantasia"), QStringLiteral("NomeFantasia"));
    c.edtCNPJ = fd.texto(QStringLiteral("CNPJ:"), QStringLiteral("edtCNPJ"), QStringLiteral("CNPJ"), QString::fromLatin1(kMascaraCNPJ));
    c.edtWebSite = fd.texto(QStringLiteral("WebSite:"), QStringLiteral("edtWebSite"), QStringLiteral("WebSite"));

    auto [gbContato, fc] = ui::grupoFormulario(pai, QStringLiteral(" Contato "), nome("gbContato"), empresa);
    c.gbContato = gbContato;
    c.edtTelefone = fc.telefone(QStringLiteral("Telefone:"), QStringLiteral("edtTelefone"), QStringLiteral("Telefone"));
    c.edtEmail = fc.texto(QStringLiteral("E-mail:"), QStringLiteral("edtEmail"), QStringLiteral("Email"));
    c.edtContato = fc.texto(QStringLiteral("Responsável:"), QStringLiteral("edtContato"), QStringLiteral("Contato"));

    auto [gbLogradouro, fl] = ui::grupoFormulario(pai, QStringLiteral(" Logradouro "), nome("gbLogradouro"), empresa);
    c.gbLogradouro = gbLogradouro;
    c.edtEndereco = fl.texto(QStringLiteral("Endereço:"), QStringLiteral("edtEndereco"), QStringLiteral("Endereco"));
    c.edtNumero = fl.texto(QStringLiteral("Número:"), QStringLiteral("edtNumero"), QStringLiteral("Numero"));
    c.edtBairro = fl.texto(QStringLiteral("Bairro:"), QStringLiteral("edtBairro"), QStringLiteral("Bairro"));
    c.edtCEP = fl.texto(QStringLiteral("CEP:"), QStringLiteral("edtCEP"), QStringLiteral("CEP"), QStringLiteral("99999-999"));
    // The list shows the state's name but the company row stores its EstadoID; the city list works
    // the same way with CidadeID.
    c.cbxEstado = fl.lookup(QStringLiteral("Estado:"), QStringLiteral("cbxEstado"), QStringLiteral("EstadoID"), estados,
                            QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    c.cbxCidade = fl.lookup(QStringLiteral("Cidade:"), QStringLiteral("cbxCidade"), QStringLiteral("CidadeID"), cidades,
                            QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    // The cities offered are those of the state chosen.
    ui::narrowList(empresa, QStringLiteral("EstadoID"), cidades, QStringLiteral("EstadoID"), QStringLiteral("CidadeID"));
    return c;
}

AcoesBanco criaAcoesBanco(QObject* dono, const QString& dicaCancelar, const QString& dicaExcluir) {
    AcoesBanco a;
    // The actions are returned without handlers, so the window has to connect them. Each carries
    // an access tag for the kind of operation it performs.
    a.novo = ui::makeAction(dono, QStringLiteral("actNovoBanco"), QStringLiteral("+"), QStringLiteral("Inserir Novo Banco"),
                            access::Tag::Inclui);
    a.salvar = ui::makeAction(dono, QStringLiteral("actSalvarBanco"), QStringLiteral("&Salvar"),
                              QStringLiteral("Salvar Banco Selecionado"), access::Tag::Salva);
    a.cancelar = ui::makeAction(dono, QStringLiteral("actCancelarBanco"), QStringLiteral("&Cancelar"), dicaCancelar,
                                access::Tag::Cancela);
    a.excluir = ui::makeAction(dono, QStringLiteral("actExcluirBanco"), QStringLiteral("-"), dicaExcluir,
                               access::Tag::ExcluiImportaExporta);
    return a;
}

GrupoBancos montaGrupoBancos(QWidget* pai, const AcoesBanco& acoes, DataSource* contas, const OpcoesGrupoBancos& opcoes) {
    GrupoBancos g;
    g.grupo = ui::grupo(pai, QStringLiteral("Banco(s)"), QStringLiteral("gbBanco"));
    // Button bar, grid and note are stacked in this order. The grid has the stretch and the note a
    // fixed height, so extra height goes to the grid.
    auto* vb = new QVBoxLayout(g.grupo);
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(acoes.novo, QStringLiteral("spdNovoBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.salvar, QStringLiteral("spdSalvarBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.cancelar, QStringLiteral("spdCancelarBanco"), g.grupo));
    barra->addWidget(ui::actionButton(acoes.excluir, QStringLiteral("spdExcluirBanco"), g.grupo));
    barra->addStretch(1);
    vb->addLayout(barra);
    g.grade = new ui::DBGrid(g.grupo);
    g.grade->setObjectName(QStringLiteral("dbgBanco"));
    // With row selection off, single cells are marked, which suits a grid that is edited in place.
    g.grade->setRowSelect(false);
    g.grade->setDeleteKeyEnabled(false);   // Ctrl+Delete and Delete do nothing in the list
    g.grade->setDataSource(contas);
    // The field names here must stay equal to those recusaContaBancaria returns, because
    // focaColunaGrade finds the column of a refused value by that name.
    g.grade->setColumns({{QStringLiteral("NomeBanco"), opcoes.tituloBanco, opcoes.larguraBanco},
                         {QStringLiteral("Agencia"), QStringLiteral("Agência"), 80},
                         {QStringLiteral("ContaCorrente"), QStringLiteral("Conta Corrente"), 130}});
    g.grade->dataModel()->setEditable(true);
    vb->addWidget(g.grade, 1);
    if (!opcoes.rotuloObs.isEmpty()) vb->addWidget(ui::rotulo(g.grupo, opcoes.rotuloObs));
    // The note uses the same source as the grid, so it shows and edits Observacao of the account
    // the grid stands on.
    g.obs = ui::campoMemo(g.grupo, QStringLiteral("memoObsBanco"), contas, QStringLiteral("Observacao"));
    g.obs->setFixedHeight(opcoes.alturaObs);
    vb->addWidget(g.obs);
    // The list's commands answer their access keys from within the group.
    ui::comandosDeDetalhe(g.grupo, g.grupo);
    return g;
}

void focaColunaGrade(ui::DBGrid* grade, const QString& campo) {
    if (!grade) return;
    grade->setFocus();
    // Qt drops the pending shot when its context object, the grid, is destroyed; the QPointer
    // repeats that guard inside the lambda.
    QPointer<ui::DBGrid> g(grade);
    QTimer::singleShot(0, grade, [g, campo] {
        if (!g) return;
        ClientDataSet* ds = g->dataSet();
        const int col = g->columnOfField(campo);
        // The dataset is looked up when the shot fires, since it may have been closed, emptied or
        // moved in the meantime. A negative column means that no column shows campo. In these
        // cases the grid just keeps the focus it received above.
        if (!ds || !ds->active() || ds->isEmpty() || col < 0) return;
        // recNo counts from 1 and the model's rows from 0, so record 3 is in row 2. A record
        // number without a row gives an invalid index, and the current cell is left alone.
        const QModelIndex celula = g->model()->index(ds->recNo() - 1, col);
        if (celula.isValid()) g->setCurrentIndex(celula);
        g->setFocus();
    });
}

bool gravaContaBancaria(ClientDataSet& contas, const std::function<void()>& releitura) {
    // gravaConta raises its refusals and errors; ui::executa shows them and returns false, so a
    // command handler needs no try block of its own.
    return ui::executa([&] { return gravaConta(contas, releitura); });
}

} // namespace talvane::people
