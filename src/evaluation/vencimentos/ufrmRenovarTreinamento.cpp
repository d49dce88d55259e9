#include "evaluation/vencimentos/ufrmRenovarTreinamento.h"

#include "evaluation/consultasAvaliacao.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_text.h"
#include "evaluation/treinamentos/consultasTreinamento.h"
#include "evaluation/vencimentos/cursostreinamento.h"
#include "evaluation/treinamentos/treinamento.h"
#include "evaluation/pecas.h"
#include "leave/gradeferias.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QComboBox>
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

namespace {
using evaluation::s;
}

TfrmRenovarTreinamento::TfrmRenovarTreinamento(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRenovarTreinamento"));
    setWindowTitle(s("Renovação de Treinamentos"));
    resize(1100, 640);
    cdsCursos = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsCursos"), evaluation::consultas::cursosComValidade());
    cdsCursos->setReadOnly(true);
    cdsCursos->addCalculatedField(QStringLiteral("Validade"), FieldType::Date);
    cdsCursos->addCalculatedField(QStringLiteral("calcStatus"), FieldType::String, 40);
    cdsCursos->onCalcFields = [this](ClientDataSet& ds) {
        const QDate v = evaluation::VencimentoTreinamento(ds[QStringLiteral("DataRenovacao")].asDate(),
                                                          ds[QStringLiteral("QtdValidade")].asInteger(),
                                                          ds[QStringLiteral("TipoValidade")].asString());
        ds[QStringLiteral("Validade")].setValue(v.isValid() ? QVariant(v) : QVariant());
        ds[QStringLiteral("calcStatus")].setValue(evaluation::StatusValidade(v, agora_, QStringLiteral("Vencido")));
    };
    cdsRenovacao = new ClientDataSet(this, QStringLiteral("cdsRenovacao"));
    cdsRenovacao->addField(QStringLiteral("ColaboradorCursosID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("Nome"), FieldType::String, 200);
    cdsRenovacao->addField(QStringLiteral("Titulo"), FieldType::String, 150);
    cdsRenovacao->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("TreinamentoID"), FieldType::Integer);
    cdsRenovacao->addField(QStringLiteral("Validade"), FieldType::Date);
    cdsRenovacao->addField(QStringLiteral("DataRenovacao"), FieldType::Date);
    cdsRenovacao->createDataSet();

    auto* gbStatus = ui::grupo(this, QStringLiteral("Status:"), QStringLiteral("rdgStatus"));
    auto* ls = new QHBoxLayout(gbStatus);
    rdgStatus = new QButtonGroup(this);
    ui::opcao(rdgStatus, ls, QStringLiteral("Todos"), QStringLiteral("rbTodos"), Todos)->setChecked(true);
    ui::opcao(rdgStatus, ls, QStringLiteral("Vencidos"), QStringLiteral("rbVencidos"), Vencidos);
    ui::opcao(rdgStatus, ls, QStringLiteral("Vencendo"), QStringLiteral("rbVencendo"), Vencendo);
    cbxCurso = new QComboBox(this);
    cbxCurso->setObjectName(QStringLiteral("cbxCurso"));
    ui::OpcoesBusca ob;
    ob.textoLimpar = QStringLiteral("Limpar");
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    edtBuscar = busca.busca;
    btnLimpar = static_cast<QPushButton*>(busca.limpar);
    dbgCursos = leave::gradeDe(this, QStringLiteral("dbgCursos"), cdsCursos);
    dbgCursos->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 200},
                           {QStringLiteral("Titulo"), QStringLiteral("Titulo"), 190},
                           {QStringLiteral("calcStatus"), QStringLiteral("Validade"), 150}});
    leave::pintaCelulas(dbgCursos, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgCursos->fieldAt(i.column());
        if (!f || f->fieldName() != QLatin1String("calcStatus")) return {};
        const bool vencido = cdsCursos->valueAt(i.row(), f->index()).toString() == QLatin1String("Vencido");
        return utils::corParaQColor(HexParaCor(vencido ? QStringLiteral("FA7883") : QStringLiteral("33FF99")));
    });
    auto* fonteR = new data::DataSource(cdsRenovacao, this);
    dbgRenovacao = new ui::DBGrid(this);
    dbgRenovacao->setObjectName(QStringLiteral("dbgRenovacao"));
    dbgRenovacao->setDataSource(fonteR);
    dbgRenovacao->setRowSelect(false);
    dbgRenovacao->dataModel()->setEditable(true);
    dbgRenovacao->setDeleteKeyEnabled(false);
    dbgRenovacao->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 150},
                              {QStringLiteral("Titulo"), QStringLiteral("Titulo"), 130},
                              {QStringLiteral("DataRenovacao"), s("Data da Renovação"), 130}});
    btnMover = ui::botao(this, QStringLiteral(">"), QStringLiteral("btnMover"));
    btnMoverTodos = ui::botao(this, QStringLiteral(">>"), QStringLiteral("btnMoverTodos"));
    btnVoltar = ui::botao(this, QStringLiteral("<"), QStringLiteral("btnVoltar"));
    btnVoltarTodos = ui::botao(this, QStringLiteral("<<"), QStringLiteral("btnVoltarTodos"));
    btnRenovar = ui::botao(this, QStringLiteral("&Renovar"), QStringLiteral("btnRenovar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    pnlSemCursos = ui::rotulo(this, QStringLiteral("Nenhum colaborador encontrado."), QStringLiteral("pnlSemCursos"));
    pnlSemRenovacao = ui::rotulo(this, QStringLiteral("Nenhuma colaborador adicionado a lista."), QStringLiteral("pnlSemRenovacao"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(gbStatus);
    topo->addWidget(new QLabel(QStringLiteral("Curso:"), this));
    topo->addWidget(cbxCurso, 1);
    topo->addLayout(busca.linha, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Lista de Colaboradores com Treinamentos:"), this));
    esquerda->addWidget(dbgCursos, 1);
    esquerda->addWidget(pnlSemCursos);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    for (QPushButton* b : {btnMover, btnMoverTodos, btnVoltar, btnVoltarTodos}) meio->addWidget(b);
    meio->addStretch(1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(s("Lista de Renovação:"), this));
    direita->addWidget(dbgRenovacao, 1);
    direita->addWidget(pnlSemRenovacao);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 3);
    corpo->addLayout(meio);
    corpo->addLayout(direita, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(corpo, 1);
    v->addLayout(ui::linhaBotoes({btnRenovar, btnFechar}));

    ui::executa([this] {
        agora_ = dataHoraServidor(sessao_);
        cbxCurso->addItem(QStringLiteral("Todos"));
        cbxCurso->addItems(evaluation::titulosComValidade(sessao_, sessao_.EmpresaID));
        AbreDataSetEmpresa(cdsCursos, sessao_.EmpresaID);
        cdsCursos->fieldByName(QStringLiteral("Validade")).displayFormat = QStringLiteral("dd/mm/yyyy");
        fechaConexao(sessao_);
    }, ui::Ampulheta::Sim);
    Filtra();

    // The renewal list is built to renew: moving rows into it and out of it
    // goes with the renewal itself, an operation on the course rows, and is
    // withheld with it (a user who only consults lists and filters).
    ui::aoEscolher(rdgStatus, access::Tag::Nenhuma, [this](int) { Filtra(); });
    ui::aoMudarIndice(cbxCurso, [this] { Filtra(); });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtra(); });
    ui::aoClicar(btnMover, access::Tag::Outra, [this] { Move(false); });
    ui::aoClicar(btnMoverTodos, access::Tag::Outra, [this] { Move(true); });
    ui::aoClicar(btnVoltar, access::Tag::Outra, [this] { Volta(false); });
    ui::aoClicar(btnVoltarTodos, access::Tag::Outra, [this] { Volta(true); });
    ui::aoDuploClique(dbgCursos, access::Tag::Outra, [this](const QModelIndex&) { Move(false); });
    ui::aoDuploClique(dbgRenovacao, access::Tag::Outra, [this](const QModelIndex& i) {
        if (dbgRenovacao->fieldAt(i.column()) && dbgRenovacao->fieldAt(i.column())->fieldName() != QLatin1String("DataRenovacao"))
            Volta(false);
    });
    ui::aoClicar(btnRenovar, access::Tag::Outra, [this] { Renovar(); });
    ui::fechaAoClicar(btnFechar, this);
}

TfrmRenovarTreinamento::~TfrmRenovarTreinamento() {
    cdsCursos->clearEventHandlers();
    cdsRenovacao->clearEventHandlers();
}

void TfrmRenovarTreinamento::Filtra() {
    if (!cdsCursos->active()) return;
    const int status = rdgStatus->checkedId();
    const QString curso = cbxCurso->currentIndex() > 0 ? cbxCurso->currentText() : QString();
    const QString texto = edtBuscar->text();
    const QDate hoje = agora_.date();
    btnLimpar->setEnabled(!texto.trimmed().isEmpty());
    cdsCursos->setFilterPredicate([=, this](ClientDataSet& ds) {
        if (movidos_.contains(ds[QStringLiteral("ColaboradorCursosID")].asInteger())) return false;
        if (!curso.isEmpty() && ds[QStringLiteral("Titulo")].asString().compare(curso, Qt::CaseInsensitive) != 0) return false;
        const QDate v = ds[QStringLiteral("Validade")].asDate();
        if (status == Vencidos && !(v.isValid() && v < hoje)) return false;
        if (status == Vencendo && !(v.isValid() && v > hoje)) return false;
        return texto.isEmpty() || ds[QStringLiteral("Nome")].asString().contains(texto, Qt::CaseInsensitive);
    });
    cdsCursos->setFiltered(true);
    habilita();
}

void TfrmRenovarTreinamento::habilita() {
    const bool cursos = cdsCursos->active() && !cdsCursos->isEmpty();
    const bool renovacao = !cdsRenovacao->isEmpty();
    btnMover->setEnabled(cursos);
    btnMoverTodos->setEnabled(cursos);
    btnVoltar->setEnabled(renovacao);
    btnVoltarTodos->setEnabled(renovacao);
    pnlSemCursos->setVisible(!cursos);
    pnlSemRenovacao->setVisible(!renovacao);
}

void TfrmRenovarTreinamento::Move(bool todos) {
    if (!cdsCursos->active() || cdsCursos->isEmpty()) return;
    QList<quint64> linhas;
    if (todos) {
        for (cdsCursos->first(); !cdsCursos->eof(); cdsCursos->next()) linhas << cdsCursos->bookmark();
    } else {
        linhas << cdsCursos->bookmark();
    }
    const QDate hoje = QDate::currentDate();
    cdsRenovacao->disableControls();
    for (const char* f : {"Nome", "Titulo", "Validade"}) cdsRenovacao->fieldByName(QString::fromLatin1(f)).readOnly = false;
    for (quint64 b : linhas) {
        cdsCursos->gotoBookmark(b);
        cdsRenovacao->append();
        for (const char* f : {"ColaboradorCursosID", "Nome", "Titulo", "ColaboradorID", "TreinamentoID", "Validade"}) {
            const QString n = QString::fromLatin1(f);
            cdsRenovacao->fieldByName(n).setValue(cdsCursos->fieldByName(n).value());
        }
        cdsRenovacao->fieldByName(QStringLiteral("DataRenovacao")).setValue(hoje);
        cdsRenovacao->post();
        movidos_.insert(cdsCursos->fieldByName(QStringLiteral("ColaboradorCursosID")).asInteger());
    }
    // Only the renewal date is typed in the list.
    for (const char* f : {"Nome", "Titulo", "Validade"}) cdsRenovacao->fieldByName(QString::fromLatin1(f)).readOnly = true;
    cdsRenovacao->enableControls();
    Filtra();
}

void TfrmRenovarTreinamento::Volta(bool todos) {
    if (cdsRenovacao->isEmpty()) return;
    if (cdsRenovacao->isEditing()) cdsRenovacao->cancel();
    if (todos) {
        movidos_.clear();
        cdsRenovacao->disableControls();
        while (!cdsRenovacao->isEmpty()) {
            cdsRenovacao->first();
            cdsRenovacao->remove();
        }
        cdsRenovacao->enableControls();
    } else {
        movidos_.remove(cdsRenovacao->fieldByName(QStringLiteral("ColaboradorCursosID")).asInteger());
        cdsRenovacao->remove();
    }
    Filtra();
}

bool TfrmRenovarTreinamento::Renovar() {
    if (cdsRenovacao->isEditing()) {
        if (!ui::executa([this] { cdsRenovacao->post(); })) return false;
    }
    if (cdsRenovacao->isEmpty()) {
        ui::showInfo(s("Necessário adicionar um colaborador a lista de renovação."));
        return false;
    }
    QList<evaluation::RenovacaoCurso> lista;
    for (cdsRenovacao->first(); !cdsRenovacao->eof(); cdsRenovacao->next()) {
        const QDate d = cdsRenovacao->fieldByName(QStringLiteral("DataRenovacao")).asDate();
        if (!d.isValid()) {
            // Checked before anything is written: an empty date would erase the expiry.
            ui::showInfo(s("Necessário informar a data da renovação de %1.")
                             .arg(cdsRenovacao->fieldByName(QStringLiteral("Nome")).asString()));
            dbgRenovacao->setFocus();
            return false;
        }
        lista.append({cdsRenovacao->fieldByName(QStringLiteral("ColaboradorID")).asInteger(),
                      cdsRenovacao->fieldByName(QStringLiteral("TreinamentoID")).asInteger(), d});
    }
    const bool ok = ui::executa([&] { evaluation::renovaCursos(sessao_, lista); }, ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::showInfo(QStringLiteral("Lista renovada com sucesso!"));
    accept();
    return true;
}

} // namespace talvane
