#pragma once
// The datasets of the holiday windows and their rules: the register's holidays
// (TdmFeriado: a new one belongs to the company; a save needs a date in the
// year shown, and stores its year), the classification's holidays with the
// states and cities to pick (TdmClassFeriados) and the public-holiday lookup's
// list with marks (TdmFeriadoWebServiceSeleciona). The windows (ufrmFeriado,
// ufrmClassFeriados, ufrmFeriadoWebServiceSeleciona) bind onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"
#include "leave/feriados/feriados.h"
#include "leave/feriados/servicoferiados.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

// The company's holidays (parameter EmpresaID) by date, saved to the Feriado
// table; the register also reads the note, the classification does not.
data::ClientDataSet* dadosFeriados(QObject* dono, const Sessao& sessao, bool comObservacao);

class TdmFeriado : public QObject {
    Q_OBJECT
public:
    explicit TdmFeriado(Sessao& sessao, QObject* parent = nullptr);
    ~TdmFeriado() override;

    // With the day of the week and the state's and city's names worked out.
    data::ClientDataSet* cdsFeriado;

    // Reads the states' and cities' names and the company's holidays.
    void abre();

    // The year the list shows: a saved holiday must fall in it.
    std::function<int()> anoFiltro;
    // Told a refusal of the date (the post then ends quietly).
    data::AoRecusar aoRecusar;

private:
    void calcula(data::ClientDataSet& ds);
    void antesDeGravar(data::ClientDataSet& ds);

    Sessao& sessao_;
    QHash<int, QString> siglas_;
    QHash<int, QString> cidades_;
};

class TdmClassFeriados : public QObject {
    Q_OBJECT
public:
    explicit TdmClassFeriados(Sessao& sessao, QObject* parent = nullptr);
    ~TdmClassFeriados() override;

    data::ClientDataSet* cdsFeriado;   // the company's holidays, changes cached
    data::ClientDataSet* cdsEstado;    // icalcSelecionado, EstadoID, Sigla, Estado
    data::ClientDataSet* cdsCidade;    // icalcSelecionado, CidadeID, EstadoID, Cidade (filtered to the state)

    // Fills the states and cities by name (the cities following the chosen
    // state from then on) and reads the company's holidays.
    void abre();

private:
    Sessao& sessao_;
};

class TdmFeriadoWebServiceSeleciona : public QObject {
    Q_OBJECT
public:
    explicit TdmFeriadoWebServiceSeleciona(QObject* parent = nullptr);

    // icalcSelecionado, Feriado, Data, Descricao: in memory.
    data::ClientDataSet* cdsTempFeriado;

    // Drops every row.
    void esvazia();
    // Appends the holidays found, marked.
    void acrescenta(const QList<leave::Holiday>& lista);
    // Marks or unmarks every row, staying on the current holiday.
    void marcaTodos(bool marca);
    // The marked holidays, over every row, staying on the current one.
    QList<leave::FeriadoImportado> marcados();
};

} // namespace talvane
