/*
 * Builds the datasets behind the meeting sheet and checks rows before they are posted. abrePacote
 * loads a package with its indicators, and abreEncontro loads one of two parallel trios of
 * meeting, tasks and lessons. The handlers connected in the constructor read encontroAtual,
 * preparar, valida and passosOutros at the moment a row is added or posted, so the caller has to
 * set these first. A broken rule ends in recusa, which does not return, so the post goes no
 * further.
 */
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesEncontros.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QDate>
#include <QTime>

namespace talvane {

using data::ClientDataSet;

TdmDesenvolvimentoEquipesEncontros::TdmDesenvolvimentoEquipesEncontros(Sessao& sessao, QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("dmDesenvolvimentoEquipesEncontros"));
    cdsGE = teams::novoDataSet(this, sessao, QStringLiteral("cdsGE"), teams::consultas::pacote(),
                               QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"));
    cdsGEI = teams::novoDataSet(this, sessao, QStringLiteral("cdsGEI"), teams::consultas::indicadoresDoPacote(),
                                QStringLiteral("GestaoEncontroIndicador"), QStringLiteral("GestaoEncontroIndicadorID"));
    cdsGEI->addCalculatedField(QStringLiteral("calcContador"), data::FieldType::String, 20);
    // The counter is worked out from the row's position rather than stored: recNo 2 among 5
    // records gives "2/5".
    cdsGEI->onCalcFields.liga(this, [](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcContador")).setAsString(QStringLiteral("%1/%2").arg(d.recNo()).arg(d.recordCount()));
    });
    // These three builders give both trios the same queries, tables and keys, so a change to one
    // of them reaches the previous and the current meeting alike.
    auto encontro = [&](const char* n) {
        return teams::novoDataSet(this, sessao, QLatin1String(n), teams::consultas::encontro(), QStringLiteral("GestaoEncontroEncontro"),
                                  QStringLiteral("GestaoEncontroEncontroID"));
    };
    auto tarefas = [&](const char* n) {
        return teams::novoDataSet(this, sessao, QLatin1String(n), teams::consultas::tarefasDoEncontro(), QStringLiteral("GestaoEncontroEncontroTarefa"),
                                  QStringLiteral("GestaoEncontroEncontroTarefaID"));
    };
    auto licoes = [&](const char* n) {
        return teams::novoDataSet(this, sessao, QLatin1String(n), teams::consultas::licoesDoEncontro(), QStringLiteral("GestaoEncontroEncontroLicao"),
                                  QStringLiteral("GestaoEncontroEncontroLicaoID"));
    };
    cdsGEE1 = encontro("cdsGEE1");
    cdsGEET1 = tarefas("cdsGEET1");
    cdsGEEL1 = licoes("cdsGEEL1");
    cdsGEE2 = encontro("cdsGEE2");
    cdsGEET2 = tarefas("cdsGEET2");
    cdsGEEL2 = licoes("cdsGEEL2");
    cdsGEE1->setReadOnly(true);
    cdsGEEL1->setReadOnly(true);

    cdsGEE2->beforePost.liga(this, [this](ClientDataSet& d) { validaEncontro(d); });
    // The key is taken from encontroAtual when the row is added, not when the handler is
    // connected. It must therefore already match the meeting open in cdsGEE2, or the new task is
    // filed under another one.
    cdsGEET2->onNewRecord.liga(this, [this](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("GestaoEncontroEncontroID")).setAsInteger(encontroAtual);
        d.fieldByName(QStringLiteral("Feita")).setAsBoolean(false);
    });
    // The text is trimmed first, so a task made only of spaces is refused like an empty one.
    cdsGEET2->beforePost.liga(this, [this](ClientDataSet& d) {
        if (d.fieldByName(QStringLiteral("Tarefa")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("A tarefa deve ser preenchida."), QStringLiteral("Tarefa"));
    });
    cdsGEEL2->onNewRecord.liga(this, [this](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("GestaoEncontroEncontroID")).setAsInteger(encontroAtual);
    });
    cdsGEEL2->beforePost.liga(this, [this](ClientDataSet& d) {
        if (d.fieldByName(QStringLiteral("Licao")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("A lição deve ser preenchida."), QStringLiteral("Licao"));
    });
}

TdmDesenvolvimentoEquipesEncontros::~TdmDesenvolvimentoEquipesEncontros() = default;

void TdmDesenvolvimentoEquipesEncontros::abrePacote(int GE) {
    cdsGE->setParam(QStringLiteral("GE"), GE);
    cdsGE->open();
    cdsGEI->setParam(QStringLiteral("GE"), GE);
    cdsGEI->open();
}

// The three queries share the parameter GEE, so one loop serves them all. Each dataset is closed
// first so that open fetches the rows of `chave` instead of staying on the meeting shown before.
// encontroAtual is left alone here: a caller that opens the current meeting must set it too.
void TdmDesenvolvimentoEquipesEncontros::abreEncontro(int chave, bool atual) {
    ClientDataSet* const lista[3] = {atual ? cdsGEE2 : cdsGEE1, atual ? cdsGEET2 : cdsGEET1, atual ? cdsGEEL2 : cdsGEEL1};
    for (ClientDataSet* d : lista) {
        d->close();
        d->setParam(QStringLiteral("GEE"), chave);
        d->open();
    }
}

// Since this never returns, the rules that call it need no return or else after a refusal.
void TdmDesenvolvimentoEquipesEncontros::recusa(const QString& texto, const QString& campo) {
    data::recusa(aoRecusar, {texto, campo, QStringLiteral("Atenção")});
}

// The checks stop at the first broken rule, so the user hears about one field at a time. While
// preparar is set, only the total of steps is checked: with passosOutros at 70, a meeting of 30
// steps passes (100) and one of 31 is refused.
void TdmDesenvolvimentoEquipesEncontros::validaEncontro(ClientDataSet& d) {
    if (!valida) return;
    if (!preparar) {
        if (d.fieldByName(QStringLiteral("Tema")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("O tema deve ser preenchido."), QStringLiteral("Tema"));
        const QDate dt = d.fieldByName(QStringLiteral("Data")).asDate();
        // 30/12/1899 is day zero of the Delphi and OLE date scale, so a date stored as zero counts
        // as not filled in.
        if (!dt.isValid() || dt == QDate(1899, 12, 30))
            recusa(QStringLiteral("A data do encontro deve ser preenchida."), QStringLiteral("Data"));
        const QTime ini = d.fieldByName(QStringLiteral("HoraInicio")).asTime();
        // Midnight stands for an empty time, so a meeting cannot start at 00:00:00. The comparison
        // goes through text without milliseconds, so a fraction of a second after midnight counts
        // as empty too.
        if (!ini.isValid() || ini.toString(QStringLiteral("hh:mm:ss")) == QLatin1String("00:00:00"))
            recusa(QStringLiteral("A hora do início do encontro deve ser preenchida."), QStringLiteral("HoraInicio"));
        const QTime fim = d.fieldByName(QStringLiteral("HoraFim")).asTime();
        if (!fim.isValid() || fim.toString(QStringLiteral("hh:mm:ss")) == QLatin1String("00:00:00"))
            recusa(QStringLiteral("A hora do fim do encontro deve ser preenchida."), QStringLiteral("HoraFim"));
        if (d.fieldByName(QStringLiteral("Passos")).asInteger() < 0)
            recusa(QStringLiteral("Os passos do encontro deve ser preenchido."), QStringLiteral("Passos"));
    }
    // The package's other meetings plus this one; the meeting's own stored
    // steps are not counted twice.
    if (d.fieldByName(QStringLiteral("Passos")).asInteger() + passosOutros > 100)
        recusa(QStringLiteral("O total de passos por desenvolvimento não pode ultrapassar de 100."), QStringLiteral("Passos"));
}

} // namespace talvane
