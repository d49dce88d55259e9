#pragma once
// The calendar's read-only windows: the events of one date ("Eventos da
// Data", ten tabs over the whole company) and the details of an occurrence,
// a loan instalment, a birthday or company anniversary and a training.
// Each reads its rows while it is created; a database error reaches the
// caller (the calendar's cell shows it and does not show the window).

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
    QLabel* lblData;
    QTabWidget* pgcEventos;
    // In tab order: Treinamento, Aniversário, Aniver de Casa, Ocorrências,
    // Empréstimos, Venc. Exp., Férias, Exames, CNH, Plano Carreira.
    QList<data::ClientDataSet*> listas;
    QList<ui::DBGrid*> grades;
    QPlainTextEdit* memObsOcorrencia;
    QPlainTextEdit* memObsEmprestimo;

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

class TfrmCalendarioDetalheOcorrencia : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalheOcorrencia(Sessao& sessao, QWidget* owner, int ColaboradorOcorrenciaID);

    QLabel* lblOcorrencia;
    QLabel* lblNome;
    QLabel* lblTipo;
    QLabel* lblData;
    QLabel* lblResponsavel;
    QLabel* imgValidado;      // text "Sim"/"Não" beside the tick or cross picture
    QLabel* imgAviseMe;
    QWidget* pnAviso;
    QLabel* lblEmailAviso;
    QLabel* lblDataAviso;
    QLabel* imgFoto;
    QPlainTextEdit* memObs;
};

class TfrmCalendarioDetalhesEmprestimo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalhesEmprestimo(Sessao& sessao, QWidget* owner, const QDate& data, int EmprestimoParcelaID);

    QLabel* lblNome;
    QLabel* lblTitulo;
    QLabel* lblDescricao;
    QLabel* lblValor;
    QLabel* lblPago;
    QLabel* imgFoto;
    QPlainTextEdit* memObs;
};

class TfrmCalendarioDetalheAniversario : public ui::TfrmBase {
    Q_OBJECT
public:
    // Tipo 1: birthday; 2: company anniversary.
    TfrmCalendarioDetalheAniversario(Sessao& sessao, QWidget* owner, const QDate& data, int Tipo, int ColaboradorID);

    QLabel* lblTitulo;
    QLabel* lblRotuloData;
    QLabel* lblData;
    QLabel* lblNome;
    QLabel* imgFoto;
};

class TfrmCalendarioDetalheTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalheTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID);

    QTabWidget* pgcTreinamento;
    QLineEdit* edtCodigo;
    QLineEdit* edtTitulo;
    QPlainTextEdit* memDescricao;
    QLineEdit* edtLocal;
    QLabel* lblTotalDias;
    QLabel* lblCargaHoraria;
    QLabel* lblTotalIntervalo;
    data::ClientDataSet* cdsParticipantes;
    ui::DBGrid* dbgParticipantes;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace talvane
