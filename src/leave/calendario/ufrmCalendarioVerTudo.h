#pragma once
// The events of one date of the calendar ("Eventos da Data"): ten tabs over
// the whole company, read while the window is created; a database error
// reaches the caller (the calendar's cell shows it and does not show the window).

#include "core/ui/ufrmBase.h"

#include <QDate>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmCalendarioVerTudo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioVerTudo(Sessao& sessao, QWidget* owner, const QDate& data);

    QDate Data;

private:
    QLabel* lblData;
    QTabWidget* pgcEventos;

private:
    // In tab order: Treinamento, Aniversário, Aniver de Casa, Ocorrências,
    // Empréstimos, Venc. Exp., Férias, Exames, CNH, Plano Carreira.
    QList<data::ClientDataSet*> listas;
    QList<ui::DBGrid*> grades;

private:
    QPlainTextEdit* memObsOcorrencia;
    QPlainTextEdit* memObsEmprestimo;

public:
    // The tab opened first: the first non-empty one in the order Treinamento,
    // Aniver de Casa, Aniversário, Ocorrências, ...; Treinamento when all are empty.
    static int abaInicial(const QList<int>& contagens);
    // Each tab's width: the page control's width over the tab count, less 20.
    static int larguraAba(int largura, int abas) { return abas > 0 ? largura / abas - 20 : 0; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustaAbas();
};

} // namespace talvane
