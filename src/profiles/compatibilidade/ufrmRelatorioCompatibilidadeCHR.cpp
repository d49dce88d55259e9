#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadeCHR.h"
#include "core/data/textoportugues.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadeCHRGerar.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/gradeNomes.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioCompatibilidadeCHR::TfrmRelatorioCompatibilidadeCHR(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadeCHR"));
    setWindowTitle(QStringLiteral("Compatibilidade C.H.R"));
    auto* root = new QVBoxLayout(this);
    ui::OpcoesBusca ob;
    ob.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    if (busca.rotulo) busca.rotulo->setText(QStringLiteral("Buscar Colaborador:"));
    edtBuscar = busca.busca;
    root->addLayout(busca.linha);
    grdColaboradores = profiles::gradeNomes(this);
    root->addWidget(grdColaboradores, 1);
    lblTotal = ui::rotulo(this, QString(), QStringLiteral("lblTotal"));
    root->addWidget(lblTotal);
    chkCurso = new QCheckBox(QStringLiteral("Apresentar Cursos e Formação do Colaborador ?"), this);
    chkCurso->setObjectName(QStringLiteral("chkCurso"));
    root->addWidget(chkCurso);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    ui::aoDuploCliqueCelula(grdColaboradores, access::Tag::Nenhuma, [this](int, int) { btnGerarClick(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(480, 520);
}

void TfrmRelatorioCompatibilidadeCHR::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // Raised before loading, so showing the form again neither repeats the query nor retries one
    // that failed.
    if (aberto_) return;
    aberto_ = true;
    ui::executa([&] {
        todos_ = profiles::listaCompatibilidadeCHR(sessao_, sessao_.EmpresaID);
        fechaConexao(sessao_);
        Filtrar();
    }, ui::Ampulheta::Sim);
}

void TfrmRelatorioCompatibilidadeCHR::Filtrar() {
    const QString texto = edtBuscar->text().trimmed();
    visiveis_.clear();
    for (const auto& p : todos_)
        if (texto.isEmpty() || data::contemTexto(p.Nome, texto)) visiveis_.push_back(p);
    // Row i shows visiveis_[i]: with matches Ana and Bia, row 1 is Bia and visiveis_[1] holds her
    // ID. Sorting the grid alone would break this pairing. The table owns the new items and
    // deletes those they replace.
    grdColaboradores->setRowCount(int(visiveis_.size()));
    for (int i = 0; i < int(visiveis_.size()); ++i)
        grdColaboradores->setItem(i, 0, new QTableWidgetItem(visiveis_[size_t(i)].Nome));
    // Selecting the first match lets the report be generated right after a search, without a click
    // in the grid.
    if (!visiveis_.empty()) grdColaboradores->setCurrentCell(0, 0);
    lblTotal->setText(QStringLiteral("Total de %1 colaborador(es)   ").arg(visiveis_.size()));
}

void TfrmRelatorioCompatibilidadeCHR::btnGerarClick() {
    const int linha = grdColaboradores->currentRow();
    // currentRow is -1 when nothing is selected, as with a search that matches nobody.
    if (linha < 0 || linha >= int(visiveis_.size())) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um colaborador."),
                            ui::Icon::Information);
        return;
    }
    auto gerado = TfrmRelatorioCompatibilidadeCHRGerar::gera(sessao_, this, visiveis_[size_t(linha)].ColaboradorID,
                                                             chkCurso->isChecked());
    // A run that fails leaves the previous document and its data in place, so the two members keep
    // describing the same report.
    if (gerado.gerou) {
        doc_ = std::move(gerado.documento);
        dados_ = std::move(gerado.dados);
    }
}

} // namespace talvane
