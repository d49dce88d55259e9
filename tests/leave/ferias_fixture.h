#pragma once
// The signed-in company of the vacation window tests: scripted message boxes,
// the vacation module kept by the session as the run's, and builders for the people,
// periods, bookings and teams the windows read.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ferias/udmFerias.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace talvane::test {

inline QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class FeriasJanelaTest : public SignedInCompanyTest {
protected:
    void TearDown() override {
        dm->sessao.modulos.solta(ferias.get());
        ferias.reset();
        SignedInCompanyTest::TearDown();
    }

    // The vacation module of the run, read now.
    TdmFerias& modulo() {
        if (!ferias) {
            ferias = std::make_unique<TdmFerias>(dm->sessao);
            dm->sessao.modulos.guarda(ferias.get());
        } else {
            ferias->refreshFerias();
        }
        return *ferias;
    }

    int pessoa(const QString& nome, const QDate& admissao = QDate(2015, 1, 5), const QDate& nascimento = QDate(1990, 6, 1)) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).nascimento(nascimento).cria());
        testdata::vinculo(c(), empresa, id).salario(2500).admissao(admissao).cria();
        return id;
    }
    // A period falling due on `vencimento`.
    int periodo(int colaborador, const QDate& vencimento) {
        return int(testdata::periodoFerias(c(), colaborador).vencimento(vencimento).prevista(vencimento).cria());
    }
    int gozo(int periodoID, int dias, const QDate& inicio = {}, int abono = 0, int descontar = 0) {
        auto g = testdata::gozo(c(), periodoID).dias(dias).diasAbono(abono).descontar(descontar);
        if (inicio.isValid() && dias > 0) g.inicio(inicio).fim(inicio.addDays(dias - 1)).retorno(inicio.addDays(dias));
        return int(g.cria());
    }
    int equipe(const QString& nome, const QVariant& lider = QVariant()) {
        auto e = testdata::equipe(c(), empresa).nome(nome);
        if (lider.isValid()) e.lider(lider);
        return int(e.cria());
    }
    void membro(int equipeID, int colaborador) { testdata::membro(c(), equipeID, colaborador).cria(); }
    QVariant valor(const QString& sql, const QVariantMap& p = {}) { return c().scalar(sql, p); }

    ui::ScriptedMessages msgs;
    std::unique_ptr<TdmFerias> ferias;
};

} // namespace talvane::test
