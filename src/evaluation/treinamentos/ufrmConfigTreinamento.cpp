/*
 * Gathers weekdays, a date range, start and end times and a break, and turns them into class days
 * of one training. The constructor builds the inputs and keeps each date or time pair in order
 * while either side is edited. Salvar then copies the widgets into one evaluation::GeracaoDias,
 * checks it and passes it to evaluation::GeraDiasTreinamento. The dialog is accepted after that
 * call succeeds, so a refused value or a failed write leaves what was typed on screen; the call's
 * result stays in criados.
 */
#include "evaluation/treinamentos/ufrmConfigTreinamento.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "core/ui/mudanca.h"
#include "evaluation/treinamentos/consultasTreinamento.h"
#include "evaluation/treinamentos/treinamento.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmConfigTreinamento::TfrmConfigTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID)
    : ui::TfrmBase(sessao, owner), TreinamentoID_(TreinamentoID) {
    setObjectName(QStringLiteral("frmConfigTreinamento"));
    setWindowTitle(QString::fromUtf8("Configuração de Treinamento"));
    auto* gbDias = ui::grupo(this, QStringLiteral("Dias de Curso"), QStringLiteral("gbDias"));
    auto* ld = new QHBoxLayout(gbDias);
    // The two arrays run in parallel, from Sunday at 0 to Saturday at 6. Salvar copies the ticks
    // to GeracaoDias::Dias by the same index, so changing the order here would change which
    // weekdays are generated.
    const char* nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    const char* objetos[] = {"chkDomingo", "chkSegunda", "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado"};
    for (int i = 0; i < 7; ++i) {
        chkDias[size_t(i)] = new QCheckBox(QString::fromUtf8(nomes[i]), gbDias);
        chkDias[size_t(i)]->setObjectName(QString::fromLatin1(objetos[i]));
        // Indexes 1 to 5 start ticked, which is Monday to Friday; 0 (Domingo) and 6 (Sábado) start
        // clear.
        chkDias[size_t(i)]->setChecked(i >= 1 && i <= 5);
        ld->addWidget(chkDias[size_t(i)]);
    }
    const QDate hoje = QDate::currentDate();
    auto* gbData = ui::grupo(this, QStringLiteral("Data"), QStringLiteral("gbData"));
    dtpInicio = new ui::SeletorData(hoje, gbData);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    // The proposed range ends 30 days after today: opened on 1 March, it runs to 31 March.
    dtpTermino = new ui::SeletorData(hoje.addDays(30), gbData);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lda = new QHBoxLayout(gbData);
    lda->addWidget(new QLabel(QString::fromUtf8("Ínicio:"), gbData));
    lda->addWidget(dtpInicio);
    lda->addWidget(new QLabel(QString::fromUtf8("Término:"), gbData));
    lda->addWidget(dtpTermino);
    // Builds one time field. The mask keeps the colon in place and takes digits only, but it does
    // not check the time itself: "99:99" fits it. That is why the readers of these fields test
    // isValid() after HoraDeTexto.
    auto hora = [this](QWidget* pai, const char* nome, const char* texto) {
        auto* e = new QLineEdit(QString::fromLatin1(texto), pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99:99"));
        e->setMaximumWidth(70);
        return e;
    };
    auto* gbHorario = ui::grupo(this, QString::fromUtf8("Horário"), QStringLiteral("gbHorario"));
    edtHoraInicio = hora(gbHorario, "edtHoraInicio", "07:00");
    edtHoraTermino = hora(gbHorario, "edtHoraTermino", "12:00");
    auto* lh = new QHBoxLayout(gbHorario);
    lh->addWidget(new QLabel(QString::fromUtf8("Ínicio:"), gbHorario));
    lh->addWidget(edtHoraInicio);
    lh->addWidget(new QLabel(QString::fromUtf8("Término:"), gbHorario));
    lh->addWidget(edtHoraTermino);
    edtIntervalo = hora(this, "edtIntervalo", "00:30");
    auto* li = new QHBoxLayout;
    li->addWidget(new QLabel(QStringLiteral("Tempo de Intervalo"), this));
    li->addWidget(edtIntervalo);
    li->addStretch(1);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gbDias);
    v->addWidget(gbData);
    v->addWidget(gbHorario);
    v->addLayout(li);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    // The range always holds at least one date, and the start time never
    // passes the end time.
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        // A start date moved past the end date takes the end date with it: with an end of 2 May,
        // choosing 10 May as start makes both 10 May. The handler below does the reverse.
        if (d > dtpTermino->date()) dtpTermino->setDate(d);
    });
    ui::aoTerminarData(dtpTermino, [this](const QDate& d) {
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
    });
    ui::aoTerminarEdicao(edtHoraInicio, [this] {
        // Both texts must parse before they are compared, so a half-typed time leaves the other
        // field alone. With 07:00 to 12:00 on screen, changing the start to 13:00 also sets the
        // end to 13:00.
        const QTime i = evaluation::HoraDeTexto(edtHoraInicio->text()), t = evaluation::HoraDeTexto(edtHoraTermino->text());
        if (i.isValid() && t.isValid() && i > t) edtHoraTermino->setText(edtHoraInicio->text());
    });
    ui::aoTerminarEdicao(edtHoraTermino, [this] {
        const QTime i = evaluation::HoraDeTexto(edtHoraInicio->text()), t = evaluation::HoraDeTexto(edtHoraTermino->text());
        if (i.isValid() && t.isValid() && t < i) edtHoraInicio->setText(edtHoraTermino->text());
    });
    // Writes the generated days: they are new rows of the training.
    ui::aoClicar(btnSalvar, access::Tag::Inclui, [this] { Salvar(); });
    ui::fechaAoClicar(btnCancelar, this);
}

// Returns true after the days are generated and the dialog is accepted. On each refusal it returns
// false and the dialog stays open, for the start and end times and the break with the focus on the
// field to correct.
bool TfrmConfigTreinamento::Salvar() {
    evaluation::GeracaoDias g;
    g.TreinamentoID = TreinamentoID_;
    g.Inicio = dtpInicio->date();
    g.Termino = dtpTermino->date();
    for (int i = 0; i < 7; ++i) g.Dias[size_t(i)] = chkDias[size_t(i)]->isChecked();
    g.HoraInicio = evaluation::HoraDeTexto(edtHoraInicio->text());
    g.HoraTermino = evaluation::HoraDeTexto(edtHoraTermino->text());
    g.Intervalo = evaluation::HoraDeTexto(edtIntervalo->text());
    // The same checks as a day typed in the grid, before anything is written.
    const evaluation::ErroDia erro = evaluation::VerificaDia(g.HoraInicio, g.HoraTermino);
    if (erro != evaluation::ErroDia::Nenhum) {
        ui::showInfo(evaluation::MensagemErroDia(erro), QString::fromUtf8("Atenção"));
        (erro == evaluation::ErroDia::InicioVazio ? edtHoraInicio : edtHoraTermino)->setFocus();
        return false;
    }
    // VerificaDia receives just the start and the end, so the break needs its own check before it
    // goes into the generator.
    if (!g.Intervalo.isValid()) {
        ui::showInfo(QString::fromUtf8("Informe o tempo de intervalo no formato hh:mm."), QString::fromUtf8("Atenção"));
        edtIntervalo->setFocus();
        return false;
    }
    // The result is stored inside the guarded call, so when the call fails criados keeps its
    // earlier value and the success message and accept() are skipped.
    const bool ok = ui::executa([&] { criados = evaluation::GeraDiasTreinamento(sessao_, g); }, ui::Ampulheta::Sim);
    if (!ok) return false;
    ui::showInfo(QStringLiteral("Configuração Realizada com Sucesso"), QString::fromUtf8("Atenção"));
    accept();
    return true;
}

} // namespace talvane
