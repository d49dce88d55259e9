// The access keys of every registered window (and of the modal window its
// command opens): two different commands of one window never share a letter,
// so that Alt+letter can only ever run the command the user read on the
// button. The one exception is the same command (Novo, Salvar, Cancelar,
// Excluir...) of the record and of a detail whose bar is marked with
// ui::comandosDeDetalhe: there the focus decides which of the two runs (the
// detail's answers only from within its detail).

#include "sementevarredura.h"
#include "varredor.h"
#include "core/ui/registro.h"
#include "core/ui/teclasacesso.h"
#include "session/udm.h"
#include "moduletest.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <iostream>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;
using test::semAtalho;

struct Tecla {
    QObject* comando = nullptr;   // the action a button stands for, else the button
    QString texto;                // the caption without its '&'
    QString onde;                 // the button's bar, for the report
    bool detalhe = false;         // in a bar marked as a detail's
};

QObject* comandoDe(QAbstractButton* b) {
    if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) return tb->defaultAction();
    if (auto* a = b->property("talvaneAcao").value<QObject*>()) return a;
    return b;
}

// The clashes of one window: "Alt+C: «Cancelar» / «Contratar Candidato»".
QStringList conflitos(QWidget* janela) {
    QMap<QString, QList<Tecla>> porTecla;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->window() != janela || b->shortcut().isEmpty() || b->objectName().startsWith(u("qt_"))) continue;
        auto* tb = qobject_cast<QToolButton*>(b);
        QString texto = semAtalho(tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text());
        if (texto == u("Nova")) texto = u("Novo");   // the same command, of a feminine noun
        QList<Tecla>& v = porTecla[b->shortcut().toString()];
        QObject* c = comandoDe(b);
        bool visto = false;
        for (const Tecla& t : v) visto |= t.comando == c;
        if (!visto) v << Tecla{c, texto, b->parentWidget()->objectName(), ui::ehComandoDeDetalhe(b)};
    }
    QStringList out;
    for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it) {
        const QList<Tecla>& v = it.value();
        for (int i = 0; i < v.size(); ++i)
            for (int j = i + 1; j < v.size(); ++j) {
                const Tecla& a = v[i];
                const Tecla& b = v[j];
                // The same command of the record and of a detail: the focus decides.
                if (a.texto == b.texto && (a.detalhe || b.detalhe)) continue;
                out << u("%1: «%2» (%3) / «%4» (%5)").arg(it.key(), a.texto, a.onde, b.texto, b.onde);
            }
    }
    return out;
}

class TeclasJanelas : public test::FixtureVarredura {};

TEST_P(TeclasJanelas, NoTwoDifferentCommandsOfAWindowShareAnAccessKey) {
    test::MensagensSim msgs;
    QStringList falhas;
    int janelas = 0;
    for (const Alvo& a : test::alvosRegistrados()) {
        // The window its command runs modally is inspected while it is open.
        msgs.modal = [&](QDialog* d) {
            ++janelas;
            for (const QString& c : conflitos(d)) falhas << a.nome + u(" / ") + d->objectName() + u(" — ") + c;
            return int(QDialog::Rejected);
        };
        QString motivo;
        QPointer<QWidget> w = test::criaAlvo(a, dm->sessao, &motivo);
        msgs.modal = nullptr;
        if (w) {
            w->show();
            QCoreApplication::processEvents();
            ++janelas;
            for (const QString& c : conflitos(w)) falhas << a.nome + u(" — ") + c;
            w->close();
            delete w.data();
        }
        test::fechaJanelasAbertas();
    }
    EXPECT_GT(janelas, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " teclas de acesso repetidas:\n  " << falhas.join(u("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, TeclasJanelas, ::testing::Values(data::Engine::SQLite), talvane::test::nomeDoMotor);

} // namespace
