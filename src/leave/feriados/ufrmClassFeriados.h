#pragma once
// "Classificar Feriados": the kind of each holiday of a year (national, state,
// municipal) and, for state and municipal holidays, the state and the city.
// Changes stay in the window until "&Salvar" writes them all in one
// transaction; "&Fechar" asks before it throws pending changes away.

#include "core/ui/ufrmFechamentoGuardado.h"

class QSpinBox;
class QToolButton;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmClassFeriados;

class TfrmClassFeriados : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TfrmClassFeriados(Sessao& sessao, QWidget* owner);

private:
    // The module's (udmFeriados) datasets.
    data::ClientDataSet* cdsFeriado;   // the company's holidays of the year, changes cached
    data::ClientDataSet* cdsEstado;    // icalcSelecionado, EstadoID, Sigla, Estado
    data::ClientDataSet* cdsCidade;    // icalcSelecionado, CidadeID, EstadoID, Cidade (filtered to the state)
    ui::DBGrid* dbgFeriado;
    ui::DBGrid* dbgEstado;
    ui::DBGrid* dbgCidade;
    QSpinBox* seditAno;
    QToolButton* btnNacional;
    QToolButton* btnEstadual;
    QToolButton* btnMunicipal;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

public:
    // The kind buttons' look.
    static void FixarBotao(QToolButton* b);
    static void SoltarBotao(QToolButton* b);
    static bool pressionado(const QToolButton* b);

    // Releasing the mouse on a kind button.
    void EditaF(const QString& tipo);
    // A click on a state or a city row.
    void ClicaEstado();
    void ClicaCidade();
    bool Salvar();

protected:
    // Unsaved classifications: asks before discarding them.
    bool preparaFechamento() override;

private:
    void filtraData();
    void moveFeriado();
    void limpaClient(data::ClientDataSet* ds, const QString& chave);
    void marca(data::ClientDataSet* ds, const QString& chave, const QVariant& valor);
    void botoes(QToolButton* fixo);
    void escreve(const QString& campo, const QVariant& valor);

    TdmClassFeriados* dm_;
};

} // namespace talvane
