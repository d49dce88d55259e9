#include "leave/ferias/ufrmFeriasAtual.h"

#include "core/ui/comando.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/ferias/listasferias.h"
#include "leave/ferias/relatoriosferias.h"
#include "session/logotipo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmFeriasAtual::TfrmFeriasAtual(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmFeriasAtual"));
    setWindowTitle(QStringLiteral("Relatório de Férias"));
    auto* raiz = new QVBoxLayout(this);
    auto* datas = new QHBoxLayout;
    dtpDe = new ui::SeletorData(this);
    dtpAte = new ui::SeletorData(this);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit* d : {dtpDe, dtpAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    datas->addWidget(new QLabel(QStringLiteral("De :"), this));
    datas->addWidget(dtpDe);
    datas->addWidget(new QLabel(QStringLiteral("Até :"), this));
    datas->addWidget(dtpAte);
    raiz->addLayout(datas);
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));
    ui::aoTerminarData(dtpDe, [this](const QDate& d) {
        if (d > dtpAte->date()) dtpAte->setDate(d);
    });
    ui::aoTerminarData(dtpAte, [this](const QDate& d) {
        if (d < dtpDe->date()) dtpDe->setDate(d);
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);
}

void TfrmFeriasAtual::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    const QDate hoje = QDate::currentDate();
    dtpAte->setDate(hoje.addDays(30));
    dtpDe->setDate(hoje);
}

bool TfrmFeriasAtual::Gerar() {
    bool gerado = false;
    ui::executa([&] {
        const QImage logo = leave::logotipoRelatorio(sessao_);
        report::MemoryRowSource linhas;
        const int total = leave::carregaFeriasAtual(sessao_, sessao_.EmpresaID, dtpDe->date(), dtpAte->date(),
                                                    QDateTime::currentDateTime(), linhas);
        if (total == 0) {
            ui::messages().show(QStringLiteral("Atenção"),
                                QStringLiteral("Não há nenhum registro de Coloboradores em Férias no período de data selecionado."),
                                ui::Icon::Information);
            return;
        }
        doc_ = leave::relatorioFeriasAtual(linhas, logo, total);
        gerado = true;
        report::showPreview(doc_, this, QStringLiteral("Relatório de Férias"));
    });
    return gerado;
}

} // namespace talvane
