#include "profiles/colaboradores/ufrmRelatorioResponsabilidadesColaborador.h"
#include "core/data/textoportugues.h"
#include "core/access/sessaobanco.h"

#include "core/ui/saidarelatorio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/gradeNomes.h"
#include "profiles/mensagens.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

namespace {

using profiles::kAtencao;

} // namespace

TfrmRelatorioResponsabilidadesColaborador::TfrmRelatorioResponsabilidadesColaborador(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmRelatorioResponsabilidadesColaborador"));
    setWindowTitle(QStringLiteral("Responsabilidades do Colaborador"));
    auto* root = new QVBoxLayout(this);

    auto* gbLista = ui::grupo(this, QStringLiteral("Listar Colaboradores:"), QStringLiteral("rgListar"));
    auto* hl = new QHBoxLayout(gbLista);
    modo_ = new QButtonGroup(this);
    auto item = [&](const char* nome, const QString& texto, int id) {
        auto* b = new QRadioButton(texto, gbLista);
        b->setObjectName(QString::fromLatin1(nome));
        modo_->addButton(b, id);
        hl->addWidget(b);
        return b;
    };
    rbTodos = item("rbTodos", QStringLiteral("Todos"), 0);
    rbAdmitidos = item("rbAdmitidos", QStringLiteral("Admitidos"), 1);
    rbDemitidos = item("rbDemitidos", QStringLiteral("Demitidos"), 2);
    rbTodos->setChecked(true);
    root->addWidget(gbLista);

    ui::OpcoesBusca ob;
    ob.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    if (busca.rotulo) busca.rotulo->setText(QStringLiteral("Buscar Nome:"));
    edtBuscar = busca.busca;
    root->addLayout(busca.linha);

    root->addWidget(ui::rotulo(this, QStringLiteral("Colaboradores:"), QStringLiteral("lblColaboradores")));
    grdColaboradores = profiles::gradeNomes(this);
    root->addWidget(grdColaboradores, 1);
    lblTotal = ui::rotulo(this, QString(), QStringLiteral("lblTotal"));
    root->addWidget(lblTotal);

    chkConhecimentos = new QCheckBox(QStringLiteral("Mostrar Conhecimentos?"), this);
    chkConhecimentos->setObjectName(QStringLiteral("chkConhecimentos"));
    chkConhecimentos->setChecked(true);
    chkHabilidades = new QCheckBox(QStringLiteral("Mostrar Habilidades?"), this);
    chkHabilidades->setObjectName(QStringLiteral("chkHabilidades"));
    chkHabilidades->setChecked(true);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(chkConhecimentos);
    opcoes->addWidget(chkHabilidades);
    opcoes->addStretch();
    root->addLayout(opcoes);

    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    ui::aoEscolher(modo_, access::Tag::Nenhuma, [this](int) { Filtrar(); });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    ui::aoDuploCliqueCelula(grdColaboradores, access::Tag::Nenhuma, [this](int, int) { btnGerarClick(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { btnGerarClick(); });
    ui::fechaAoClicar(btnFechar, this);
    resize(520, 560);
}

void TfrmRelatorioResponsabilidadesColaborador::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([&] {
        logo_ = profiles::logotipoRelatorio(sessao_);
        todos_ = profiles::listaResponsabilidades(sessao_, sessao_.EmpresaID);
        fechaConexao(sessao_);
        Filtrar();
        if (todos_.empty()) {
            ui::messages().show(kAtencao,
                                QStringLiteral("Não há Colaboradores Admitidos na Empresa.\n\n"
                                               "Em caso de dúvida entrar em contato com o GrupoMORV."),
                                ui::Icon::Information);
            btnGerar->setEnabled(false);
        }
    }, ui::Ampulheta::Sim);
}

void TfrmRelatorioResponsabilidadesColaborador::Filtrar() {
    const QString texto = edtBuscar->text().trimmed();
    const int modo = modo_->checkedId();
    visiveis_.clear();
    for (const auto& p : todos_) {
        if (modo == 1 && !p.Admitido) continue;
        if (modo == 2 && p.Admitido) continue;
        if (!texto.isEmpty() && !data::contemTexto(p.Nome, texto)) continue;
        visiveis_.push_back(p);
    }
    grdColaboradores->setRowCount(int(visiveis_.size()));
    for (int i = 0; i < int(visiveis_.size()); ++i)
        grdColaboradores->setItem(i, 0, new QTableWidgetItem(visiveis_[size_t(i)].Nome));
    if (!visiveis_.empty()) grdColaboradores->setCurrentCell(0, 0);
    lblTotal->setText(QStringLiteral("Total de Colaboradores: %1 ").arg(visiveis_.size()));
}

void TfrmRelatorioResponsabilidadesColaborador::btnGerarClick() {
    const int linha = grdColaboradores->currentRow();
    if (linha < 0 || linha >= int(visiveis_.size())) {
        ui::messages().show(kAtencao, QStringLiteral("Necessário selecionar um colaborador."), ui::Icon::Information);
        return;
    }
    const profiles::PessoaResponsabilidades pessoa = visiveis_[size_t(linha)];
    ui::executa([&] {
        profiles::FaltaResponsabilidades falta;
        {
            ui::WaitCursor espera;
            const QDate hoje = dataHoraServidor(sessao_).date();
            dados_ = profiles::dadosResponsabilidades(sessao_, pessoa.ColaboradorID, chkConhecimentos->isChecked(),
                                                      chkHabilidades->isChecked(), hoje, &falta);
            if (!pessoa.Admitido) dados_.calcTempoEmpresa = QStringLiteral("Demitido");
            fechaConexao(sessao_);
        }
        if (falta == profiles::FaltaResponsabilidades::Cargo) {
            ui::messages().show(kAtencao,
                                QStringLiteral("Impossível Gerar o Relatório.\n\nO Colaborador %1 não possui nenhum Cargo "
                                               "vinculado.\n\nEm caso de dúvidas entrar em contato com o GrupoMORV.")
                                    .arg(pessoa.Nome),
                                ui::Icon::Information);
            return;
        }
        if (falta == profiles::FaltaResponsabilidades::Funcao) {
            ui::messages().show(kAtencao,
                                QStringLiteral("Impossível Gerar o Relatório.\n\nO Colaborador %1 não possui nenhuma Area de "
                                               "Atividade vinculada.\n\nEm caso de dúvidas entrar em contato com a GrupoMORV.")
                                    .arg(pessoa.Nome),
                                ui::Icon::Information);
            return;
        }
        doc_ = profiles::relatorioResponsabilidades(dados_, logo_);
        ui::enviaRelatorio(this, doc_, QStringLiteral("Responsabilidades do Colaborador"),
                           QStringLiteral("ResponsabilidadesColaborador.pdf"));
    });
}

} // namespace talvane
