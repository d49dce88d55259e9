#include "payroll/beneficio/ufrmBeneficioVariavel.h"

#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/messages.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/pecas.h"
#include "core/ui/textolimitado.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using payroll::MesVariavel;

namespace {

using payroll::kAtencao;

QTableWidget* tabela(QWidget* pai, const QString& nome, const QStringList& titulos) {
    auto* t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setAlternatingRowColors(true);
    return t;
}

QLineEdit* caixaVariavel(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TfrmBeneficioVariavel::TfrmBeneficioVariavel(Sessao& sessao, QWidget* AOwner, int BeneficioID, bool SelecionarBeneficio,
                                             int ColaboradorID)
    : ui::TfrmBase(sessao, AOwner), dmBeneficioVariavel(new TdmBeneficioVariavel(sessao, this)), seleciona_(SelecionarBeneficio),
      colaboradorID_(ColaboradorID) {
    setObjectName(QStringLiteral("frmBeneficioVariavel"));
    setWindowTitle(QStringLiteral("Configurar Benficio Varíavel"));
    auto* raiz = new QVBoxLayout(this);
    const QStringList colunas = {QStringLiteral("Mes"), QStringLiteral("Ano"), QStringLiteral("Custo p/ Empresa"),
                                 QStringLiteral("Desconto (%)"), QStringLiteral("Valor Desconto (R$)")};
    if (seleciona_) {
        grdBeneficios = tabela(this, QStringLiteral("grdBeneficios"), {QStringLiteral("Nome")});
        grdBeneficios->horizontalHeader()->setStretchLastSection(true);
        raiz->addWidget(grdBeneficios, 1);
        grdMeses = tabela(this, QStringLiteral("grdMeses"), colunas);
        raiz->addWidget(grdMeses, 1);
        btnSelecionar = ui::botao(this, QStringLiteral("Selecionar Benefício Varíavel"), QStringLiteral("btnSelecionar"));
        btnSair = ui::botao(this, QStringLiteral("&Sair"), QStringLiteral("btnSair"));
        for (QPushButton* b : {btnSelecionar, btnSair}) b->setAutoDefault(false);
        raiz->addLayout(ui::linhaBotoes({btnSelecionar, btnSair}));
        variaveis = dmBeneficioVariavel->variaveis();
        grdBeneficios->setRowCount(int(variaveis.size()));
        for (int i = 0; i < int(variaveis.size()); ++i) grdBeneficios->setItem(i, 0, new QTableWidgetItem(variaveis[size_t(i)].Nome));
        connect(grdBeneficios, &QTableWidget::currentCellChanged, this, ui::guardado([this] { beneficioEscolhido(); }));
        // Choosing gives the benefit to the employee: a new row of theirs.
        ui::aoDuploCliqueCelula(grdBeneficios, access::Tag::Inclui, [this](int, int) { this->SelecionarBeneficio(); });
        ui::aoClicar(btnSelecionar, access::Tag::Inclui, [this] { this->SelecionarBeneficio(); });
        if (!variaveis.empty()) grdBeneficios->setCurrentCell(0, 0);
    } else {
        beneficio = dmBeneficioVariavel->beneficio(BeneficioID);
        auto* f = new QFormLayout;
        edtNome = new QLineEdit(beneficio.Nome, this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        ui::limitaTexto(edtNome, 150);
        f->addRow(QStringLiteral("Nome do Benefício Váriavel por Mês:"), edtNome);
        ckAgregar = new QCheckBox(QStringLiteral("Agregar ao salário? "), this);
        ckAgregar->setObjectName(QStringLiteral("ckAgregar"));
        ckAgregar->setChecked(beneficio.AgregarSalario);
        f->addRow(QString(), ckAgregar);
        raiz->addLayout(f);
        grdMeses = tabela(this, QStringLiteral("grdMeses"), colunas);
        raiz->addWidget(grdMeses, 1);
        auto* le = new QHBoxLayout;
        edtMes = caixaVariavel(this, QStringLiteral("edtMes"));
        edtAno = caixaVariavel(this, QStringLiteral("edtAno"));
        edtCusto = caixaVariavel(this, QStringLiteral("edtCusto"));
        edtDesconto = caixaVariavel(this, QStringLiteral("edtDesconto"));
        edtValorDesconto = caixaVariavel(this, QStringLiteral("edtValorDesconto"));
        const QLineEdit* campos[] = {edtMes, edtAno, edtCusto, edtDesconto, edtValorDesconto};
        for (int i = 0; i < 5; ++i) {
            le->addWidget(new QLabel(colunas[i] + QLatin1Char(':'), this));
            le->addWidget(const_cast<QLineEdit*>(campos[i]));
        }
        le->addStretch();
        raiz->addLayout(le);
        btnNovo = ui::botao(this, QStringLiteral("&Novo"), QStringLiteral("btnNovo"));
        btnSalvar = ui::botao(this, QStringLiteral("S&alvar"), QStringLiteral("btnSalvar"));
        btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
        btnExcluir = ui::botao(this, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
        btnSair = ui::botao(this, QStringLiteral("&Sair"), QStringLiteral("btnSair"));
        for (QPushButton* b : {btnNovo, btnSalvar, btnCancelar, btnExcluir, btnSair}) b->setAutoDefault(false);
        raiz->addLayout(ui::linhaBotoes({btnNovo, btnSalvar, btnCancelar, btnExcluir}, {btnSair}));
        carregaMeses(BeneficioID);
        connect(grdMeses, &QTableWidget::currentCellChanged, this, [this](int linha) { mudouLinha(linha); });
        ui::aoClicar(btnNovo, access::Tag::Inclui, [this] { Novo(); });
        ui::aoClicar(btnSalvar, access::Tag::Salva, [this] { Salvar(); });
        ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });
        ui::aoClicar(btnExcluir, access::Tag::ExcluiImportaExporta, [this] { Excluir(); });
    }
    ui::aoClicar(btnSair, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { accept(); });
    resize(720, 440);
}

TfrmBeneficioVariavel::~TfrmBeneficioVariavel() {
    TdmBeneficio* modulo = sessao_.modulos.modulo<TdmBeneficio>();
    if (!fechado_ && modulo) {
        ui::executaSemAviso([modulo] { modulo->refreshBV(); });
    }
}

void TfrmBeneficioVariavel::carregaMeses(int BeneficioID) {
    const bool antes = recarregando_;
    recarregando_ = true;
    struct Volta {
        bool& f;
        bool v;
        ~Volta() { f = v; }
    } volta{recarregando_, antes};
    meses = dmBeneficioVariavel->meses(BeneficioID);
    grdMeses->setRowCount(int(meses.size()));
    for (int i = 0; i < int(meses.size()); ++i) {
        const MesVariavel& m = meses[size_t(i)];
        const QString t[] = {QString::number(m.Mes), QString::number(m.Ano), payroll::decimalOuVazio(m.CustoEmpresa), payroll::decimalOuVazio(m.Desconto),
                             payroll::decimalOuVazio(m.ValorDesconto)};
        for (int c = 0; c < 5; ++c) grdMeses->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    if (!seleciona_) {
        if (meses.empty()) limpaEditor();
        else grdMeses->setCurrentCell(0, 0);
        mostraMes(grdMeses->currentRow());
    } else if (!meses.empty()) {
        grdMeses->setCurrentCell(0, 0);
    }
}

void TfrmBeneficioVariavel::mostraMes(int linha) {
    if (seleciona_ || linha < 0 || linha >= int(meses.size())) return;
    const MesVariavel& m = meses[size_t(linha)];
    editando_ = linha;
    edtMes->setText(QString::number(m.Mes));
    edtAno->setText(QString::number(m.Ano));
    edtCusto->setText(payroll::decimalOuVazio(m.CustoEmpresa));
    edtDesconto->setText(payroll::decimalOuVazio(m.Desconto));
    edtValorDesconto->setText(payroll::decimalOuVazio(m.ValorDesconto));
    mostrado_ = textosEditor();
}

QStringList TfrmBeneficioVariavel::textosEditor() const {
    return {edtMes->text(), edtAno->text(), edtCusto->text(), edtDesconto->text(), edtValorDesconto->text()};
}

bool TfrmBeneficioVariavel::alterado() const { return !seleciona_ && textosEditor() != mostrado_; }

bool TfrmBeneficioVariavel::gravaPendente() { return !alterado() || Salvar(); }

// Another month chosen in the grid: what was typed for the month in the
// editor is saved first; a refused save keeps that month in the editor.
void TfrmBeneficioVariavel::mudouLinha(int linha) {
    if (linha >= 0 && linha == editando_) return;
    if (recarregando_ || !alterado()) {
        mostraMes(linha);
        return;
    }
    const int destino = linha >= 0 && linha < int(meses.size()) ? meses[size_t(linha)].BeneficioVariavelID : 0;
    recarregando_ = true;
    const bool gravou = Salvar();
    recarregando_ = false;
    const QSignalBlocker bloqueio(grdMeses);
    if (!gravou) {
        grdMeses->setCurrentCell(editando_, 0);
        return;
    }
    for (int i = 0; i < int(meses.size()); ++i)
        if (meses[size_t(i)].BeneficioVariavelID == destino) {
            grdMeses->setCurrentCell(i, 0);
            mostraMes(i);
        }
}

void TfrmBeneficioVariavel::limpaEditor() {
    editando_ = -1;
    for (QLineEdit* e : {edtMes, edtAno, edtCusto, edtDesconto, edtValorDesconto}) e->clear();
    mostrado_ = textosEditor();
}

void TfrmBeneficioVariavel::Novo() {
    // What was typed for the month in the editor is saved first.
    if (!gravaPendente()) return;
    limpaEditor();
    edtMes->setFocus();
}

bool TfrmBeneficioVariavel::Salvar() {
    MesVariavel m;
    if (editando_ >= 0 && editando_ < int(meses.size())) m = meses[size_t(editando_)];
    m.BeneficioID = beneficio.BeneficioID;
    m.Mes = edtMes->text().trimmed().toInt();
    m.Ano = edtAno->text().trimmed().toInt();
    m.CustoEmpresa = payroll::valorDaCaixa(edtCusto);
    m.Desconto = payroll::valorDaCaixa(edtDesconto);
    m.ValorDesconto = payroll::valorDaCaixa(edtValorDesconto);
    QString recusa;
    if (!ui::executa([&] { recusa = dmBeneficioVariavel->gravaMes(m); })) return false;
    if (!recusa.isEmpty()) {
        ui::messages().show(kAtencao, recusa, ui::Icon::Information);
        if (m.Mes < 1 || m.Mes > 12) edtMes->setFocus();
        else if (m.Ano <= 0) edtAno->setFocus();
        else edtCusto->setFocus();
        return false;
    }
    const int chave = m.BeneficioVariavelID;
    carregaMeses(beneficio.BeneficioID);
    for (int i = 0; i < int(meses.size()); ++i)
        if (meses[size_t(i)].BeneficioVariavelID == chave) grdMeses->setCurrentCell(i, 0);
    return true;
}

void TfrmBeneficioVariavel::Cancelar() {
    if (editando_ >= 0) {
        mostraMes(editando_);
    } else if (!meses.empty()) {
        grdMeses->setCurrentCell(0, 0);
        mostraMes(0);
    } else {
        limpaEditor();
    }
}

bool TfrmBeneficioVariavel::Excluir() {
    const int i = grdMeses->currentRow();
    if (editando_ < 0 || i < 0 || i >= int(meses.size())) return false;
    if (!ui::messages().ask(kAtencao, QStringLiteral("Tem certeza que deseja excluír?"), ui::Icon::Question, false)) return false;
    const int chave = meses[size_t(i)].BeneficioVariavelID;
    if (!ui::executa([&] { dmBeneficioVariavel->excluiMes(chave); })) return false;
    carregaMeses(beneficio.BeneficioID);
    return true;
}

void TfrmBeneficioVariavel::beneficioEscolhido() {
    const int i = grdBeneficios->currentRow();
    if (i < 0 || i >= int(variaveis.size())) return;
    carregaMeses(variaveis[size_t(i)].BeneficioID);
}

bool TfrmBeneficioVariavel::SelecionarBeneficio() {
    const int i = grdBeneficios->currentRow();
    const int m = grdMeses->currentRow();
    if (i < 0 || i >= int(variaveis.size()) || m < 0 || m >= int(meses.size())) return false;
    const auto& b = variaveis[size_t(i)];
    const QString pergunta = QStringLiteral("Confirma a seleção do Benefício \"%1\" para o Colaborador \"%2\"?")
                                 .arg(b.Nome, dmBeneficioVariavel->nomeColaborador(colaboradorID_));
    if (!ui::messages().ask(kAtencao, pergunta, ui::Icon::Question, false)) return false;
    const int mes = meses[size_t(m)].BeneficioVariavelID;
    if (!ui::executa([&] { dmBeneficioVariavel->insereColaborador(colaboradorID_, b, mes); })) return false;
    ui::messages().show(kAtencao, QStringLiteral("Inserido com sucesso!"), ui::Icon::Information);
    accept();
    return true;
}

void TfrmBeneficioVariavel::done(int r) {
    if (!seleciona_ && !fechado_) {
        // Closing saves the month being edited (a refused one keeps the
        // window open), then the benefit's name and flag; the month cache follows.
        if (!gravaPendente()) return;
        beneficio.Nome = edtNome->text();
        beneficio.AgregarSalario = ckAgregar->isChecked();
        ui::executa([&] { dmBeneficioVariavel->gravaBeneficio(beneficio); });
    }
    TdmBeneficio* modulo = sessao_.modulos.modulo<TdmBeneficio>();
    if (!fechado_ && modulo) ui::executa([modulo] { modulo->refreshBV(); });
    fechado_ = true;
    ui::TfrmBase::done(r);
}

} // namespace talvane
