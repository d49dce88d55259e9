#pragma once
// The datasets of "Gestão de Encontros" and their rules: the package and its
// indicators, the previous meeting (read-only) and the current one, each with
// its tasks and lessons. The sheet (ufrmDesenvolvimentoEquipesEncontros)
// binds onto them and keeps the module's state below in step with its own.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmDesenvolvimentoEquipesEncontros : public QObject {
    Q_OBJECT
public:
    explicit TdmDesenvolvimentoEquipesEncontros(Sessao& sessao, QObject* parent = nullptr);
    ~TdmDesenvolvimentoEquipesEncontros() override;

    // cdsGE: the package; cdsGEI: its indicators with calcContador ("n/total").
    data::ClientDataSet *cdsGE, *cdsGEI;
    // The previous meeting (1, read-only) and the current one (2): the meeting, its tasks, its lessons.
    data::ClientDataSet *cdsGEE1, *cdsGEET1, *cdsGEEL1, *cdsGEE2, *cdsGEET2, *cdsGEEL2;

    // Opens the package `GE` and its indicators.
    void abrePacote(int GE);
    // Opens meeting `chave` into the previous (false) or the current (true) meeting's datasets.
    void abreEncontro(int chave, bool atual);

    // What the rules read: the current meeting's key (new tasks and lessons
    // belong to it), whether it is only being prepared (no field is then
    // required), whether its row is checked at all (not while the sheet opens
    // or reverses it) and the steps of the package's other meetings.
    int encontroAtual = 0;
    bool preparar = false;
    bool valida = false;
    int passosOutros = 0;
    // Told the field a refusal is about ("Tema", "Data", "HoraInicio",
    // "HoraFim", "Passos", "Tarefa", "Licao") with the refusal (the post then ends quietly).
    data::AoRecusar aoRecusar;

private:
    void validaEncontro(data::ClientDataSet& d);
    [[noreturn]] void recusa(const QString& texto, const QString& campo);
};

} // namespace talvane
