#include "leave/feriados/ufrmDuplicarFeriados.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"
#include "leave/feriados/feriados.h"
#include "leave/feriados/ufrmClassFeriados.h"
#include "leave/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "leave/mensagens.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

using leave::atencao;

} // namespace

// ---- Duplicar Feriados --------------------------------------------------------------

TfrmDuplicarFeriados::TfrmDuplicarFeriados(Sessao& sessao, QWidget* owner, int Ano) : ui::TfrmBase(sessao, owner), vAno(Ano) {
    setObjectName(QStringLiteral("frmDuplicarFeriados"));
    setWindowTitle(QStringLiteral("Duplicar Feriados"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtDe = new QSpinBox(this);
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtDe->setRange(1, 9999);
    edtDe->setValue(Ano);
    edtPara = new QSpinBox(this);
    edtPara->setObjectName(QStringLiteral("edtPara"));
    edtPara->setRange(1, 9999);
    edtPara->setValue(Ano + 1);
    form->addRow(QStringLiteral("De:"), edtDe);
    form->addRow(QStringLiteral("Para:"), edtPara);
    raiz->addLayout(form);
    btnDuplicar = ui::botao(this, QStringLiteral("&Duplicar"), QStringLiteral("btnDuplicar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    raiz->addLayout(ui::linhaBotoes({btnDuplicar, btnCancelar}));
    ui::aoClicar(btnDuplicar, access::Tag::Inclui, [this] { Duplicar(); });
    ui::fechaAoClicar(btnCancelar, this);
}

void TfrmDuplicarFeriados::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (animado_) return;
    animado_ = true;
    const QRect fim = geometry();
    auto* a = new QPropertyAnimation(this, "geometry", this);
    a->setDuration(200);
    a->setStartValue(QRect(fim.center(), QSize(1, 1)));
    a->setEndValue(fim);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void TfrmDuplicarFeriados::Duplicar() {
    const int de = edtDe->value();
    const int para = edtPara->value();
    if (de == para) {
        atencao(QStringLiteral("Impossível duplicar feriados para o mesmo ano de origem."));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja mesmo duplicar os feriados do ano '%1' para '%2'?").arg(de).arg(para))) return;
    int existentes = 0;
    if (!ui::executa([&] { existentes = leave::contaFeriadosAno(sessao_, sessao_.EmpresaID, de); })) return;
    if (existentes == 0) {
        ui::messages().show(QStringLiteral("Aviso"),
                            QStringLiteral("Impossível duplicar feriados!\n\nNão existe nenhum feriado cadastrado no ano '%1'.").arg(de),
                            ui::Icon::Information);
        return;
    }
    int copiados = 0;
    if (!ui::executaSemAviso([&] { copiados = leave::duplicaFeriados(sessao_, sessao_.EmpresaID, de, para); })) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um erro!\n\nPor favor, tente novamente mais tarde."),
                            ui::Icon::Error);
        return;
    }
    // A holiday the target year already holds (same date and title) is not
    // copied again: the message tells what was written.
    if (copiados == 0)
        ui::messages().show(
            QStringLiteral("Aviso"),
            QStringLiteral("Nenhum feriado foi duplicado!\n\nTodos os feriados do ano '%1' já existem no ano '%2'.")
                .arg(de)
                .arg(para),
            ui::Icon::Information);
    else
        ui::messages().show(
            QStringLiteral("Aviso"),
            QStringLiteral("Feriados duplicados com sucesso!\n\n%1 de %2 feriado(s) do ano '%3' copiado(s) para '%4'.")
                .arg(copiados)
                .arg(existentes)
                .arg(de)
                .arg(para),
            ui::Icon::Information);
    vAno = para;
    accept();
}

} // namespace talvane
