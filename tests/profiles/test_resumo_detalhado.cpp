// "Resumo Detalhado" over a dataset of analyses: it follows the current row,
// is not modal, frees itself on close and goes with its owner.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/abrejanela.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "profiles/analise/ufrmHistoricoAprResumoDetalhado.h"
#include "texto.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::data::ClientDataSet;
using talvane::data::FieldType;

namespace {

struct Analises {
    Analises() {
        for (const char* n : {"HistoricoAPRID", "ECP", "ENS", "ED", "EDMAX", "EDMIN"})
            ds->addField(QString::fromLatin1(n), FieldType::Integer);
        for (const char* n : {"A", "C", "E", "R"}) ds->addField(QString::fromLatin1(n), FieldType::String, 3);
        ds->addField(u("RealizadoEm"), FieldType::DateTime);
        profiles::instalaLeituras(*ds, profiles::VarianteLeitura::Colaborador);
        ds->createDataSet();
        linha(1, 20, 26, 21, 10, -10);
        linha(2, 25, 30, -3, 3, -7);
        ds->first();
    }
    void linha(int id, int ecp, int ens, int ed, int max, int min) {
        ds->append();
        for (auto [c, v] : {std::pair{"HistoricoAPRID", id}, std::pair{"ECP", ecp}, std::pair{"ENS", ens},
                            std::pair{"ED", ed}, std::pair{"EDMAX", max}, std::pair{"EDMIN", min}})
            ds->fieldByName(QString::fromLatin1(c)).setValue(v);
        ds->post();
    }
    QWidget dono;
    ClientDataSet* ds = new ClientDataSet(&dono);
    data::DataSource* dts = new data::DataSource(ds, &dono);
};

TEST(ResumoDetalhado, FollowsTheCurrentAnalysisAndFreesItself) {
    Analises a;
    Sessao sessao;
    a.dono.show();
    // Left open beside the record, as the record opens it.
    QPointer<TfrmHistoricoAprResumoDetalhado> w = ui::abreJanela(
        new TfrmHistoricoAprResumoDetalhado(sessao, &a.dono, a.dts));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), u("Resumo Detalhado"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblEnergia")->text(), u("Baixo"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblMoral")->text(), u(" Baixo  ( Alerta de risco desmotivar-se )"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblAproveitamento")->text(), u("Equilibrado"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblDecisao")->text(), u("@ Muito Objetivo"));
    a.ds->next();
    EXPECT_EQ(test::controle<QLabel>(w, "lblEnergia")->text(), u("Médio"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblMoral")->text(), u(" Baixo  ( Alerta de risco desmotivar-se )"));
    a.ds->edit();
    a.ds->fieldByName(u("ENS")).setValue(27);
    a.ds->post();
    EXPECT_EQ(test::controle<QLabel>(w, "lblMoral")->text(), u(" Baixo  ( Reversível mais fácil )"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblAproveitamento")->text(), u("Sub-Aproveitado ( Mais fácil reverter )"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblDecisao")->text(), u("@ Subjetivo"));
    QTest::mouseClick(w->findChild<QPushButton*>(u("btnFechar")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(ResumoDetalhado, GoesWithItsOwnerAndSurvivesTheDataSourceGoingFirst) {
    QPointer<TfrmHistoricoAprResumoDetalhado> w;
    Sessao sessao;
    {
        Analises a;
        w = ui::abreJanela(new TfrmHistoricoAprResumoDetalhado(sessao, &a.dono, a.dts));
        delete a.dts;   // the record's data source goes before the window
        a.dts = nullptr;
        EXPECT_FALSE(w.isNull());
    }
    EXPECT_TRUE(w.isNull());
}

} // namespace
