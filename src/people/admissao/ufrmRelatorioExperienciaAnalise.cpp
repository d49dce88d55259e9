#include "people/admissao/ufrmRelatorioExperienciaAnalise.h"
#include "core/data/textoportugues.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/saidarelatorio.h"
#include "session/logotipo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

TfrmRelatorioExperienciaAnaliseRave::Resultado TfrmRelatorioExperienciaAnaliseRave::gera(Sessao& sessao, QWidget* AOwner,
                                                                                        int ColaboradorID) {
    Resultado r;
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);   // told; the form prints without the logo
        {
            ui::WaitCursor espera;
            r.dados = people::dadosAnaliseExperiencia(sessao, ColaboradorID);
            r.documento = people::relatorioAnaliseExperiencia(r.dados, logo);
        }
        talvane::fechaConexao(sessao);
        r.gerado = true;
        ui::enviaRelatorio(AOwner, r.documento, QStringLiteral("Análise de Funcionário em Experiência"),
                           QStringLiteral("Análise de Experiência.pdf"));
    });
    return r;
}

TfrmRelatorioExperienciaAnalise::TfrmRelatorioExperienciaAnalise(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioExperienciaAnalise"));
    setWindowTitle(QStringLiteral("Análise de Contrato de Experiência"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(ui::rotulo(this, QStringLiteral(" Funcionários que possuem Tempo de Experiência:"),
                               QStringLiteral("lblTitulo")));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Filtrar Nome:"), this));
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setToolTip(QStringLiteral("Busca por : Nome"));
    busca->addWidget(edtFiltro, 1);
    btnLimparFiltro = new QToolButton(this);
    btnLimparFiltro->setObjectName(QStringLiteral("btnLimparFiltro"));
    btnLimparFiltro->setText(QStringLiteral("X"));
    btnLimparFiltro->setToolTip(QStringLiteral("Limpar Filtro"));
    busca->addWidget(btnLimparFiltro);
    root->addLayout(busca);
    grdColaboradores = new QTableWidget(0, 2, this);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Admissão")});
    grdColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColaboradores->setAlternatingRowColors(true);
    grdColaboradores->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #E9E9E9; }"));
    grdColaboradores->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdColaboradores->verticalHeader()->hide();
    root->addWidget(grdColaboradores, 1);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { filtra(); });
    ui::aoClicar(btnLimparFiltro, access::Tag::Nenhuma, [this] { edtFiltro->clear(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::aoDuploCliqueCelula(grdColaboradores, access::Tag::Nenhuma, [this](int, int) { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(560, 460);
}

void TfrmRelatorioExperienciaAnalise::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] {
        todos_ = people::colaboradoresEmExperiencia(sessao_, talvane::dataHoraServidor(sessao_).date());
        talvane::fechaConexao(sessao_);
        filtra();
    });
}

void TfrmRelatorioExperienciaAnalise::filtra() {
    const QString texto = edtFiltro->text().trimmed();
    visiveis_.clear();
    for (const auto& p : todos_)
        if (texto.isEmpty() || data::contemTexto(p.Nome, texto)) visiveis_.push_back(p);
    grdColaboradores->setRowCount(int(visiveis_.size()));
    for (int i = 0; i < int(visiveis_.size()); ++i) {
        grdColaboradores->setItem(i, 0, new QTableWidgetItem(visiveis_[size_t(i)].Nome));
        grdColaboradores->setItem(i, 1, new QTableWidgetItem(fmt::date(visiveis_[size_t(i)].DataAdmissao)));
    }
    if (!visiveis_.empty()) grdColaboradores->selectRow(0);
}

void TfrmRelatorioExperienciaAnalise::GerarRelatorio() {
    const int linha = grdColaboradores->currentRow();
    if (visiveis_.empty() || linha < 0 || linha >= int(visiveis_.size())) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um colaborador."),
                            ui::Icon::Information);
        return;
    }
    TfrmRelatorioExperienciaAnaliseRave::gera(sessao_, this, visiveis_[size_t(linha)].ColaboradorID);
}

} // namespace talvane
