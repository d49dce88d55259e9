/*
 * Builds and tears down the state that window and data-rule tests share: a temporary database with
 * one company in it, and a data module opened on that database. EmpresaBase holds the state and
 * the insert helpers, and the two fixtures differ in the engine they pass to abreBanco from SetUp.
 * The helpers work through the module's connection, so abreBanco must have run before c() is
 * called, and each helper closes the connection when it is done.
 */
#pragma once
// A company (head office) on a fresh database, the main data module signed
// in to it, scripted message boxes and helpers to add the rows the company,
// branch, work-location and org-chart windows work on.

#include "core/data/connection.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "testdata.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPointer>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace talvane::test {

class EmpresaBase {
protected:
    void abreBanco(data::Engine engine = TestDatabase::defaultEngine()) {
        db = std::make_unique<TestDatabase>(engine);
        empresa = db->createCompany(QStringLiteral("Matriz Exemplo"));
        // The company row was written through the database's own connection, which is closed
        // before the module opens its own.
        db->conn().forceClose();
        data::ConnectionSettings web;   // no web database
        web.engine = data::Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        dm->EmpresaID = empresa;
    }
    void fechaBanco() {
        // The module goes first because it is connected to the database that the next line
        // destroys.
        module.reset();
        db.reset();
    }

    data::SqlConnection& c() { return *dm->sqlConnMSSQL; }
    QVariant valor(const QString& sql, const QVariantMap& p = {}) {
        const QVariant v = c().scalar(sql, p);
        c().close();
        return v;
    }
    qint64 insere(const QString& sql, const QVariantMap& p = {}) {
        data::SqlQuery q(&c(), sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        // The generated id belongs to the connection, so it is read before the close.
        const qint64 id = q.lastInsertId();
        c().close();
        return id;
    }

    int filial(const QString& fantasia, const QString& razao = QString()) {
        auto f = testdata::empresa(c()).nome(fantasia).matriz(empresa).cnpj(QStringLiteral("11.222.333/0001-81"));
        if (!razao.isEmpty()) f.razaoSocial(razao);
        const int id = int(f.cria());
        c().close();
        return id;
    }
    // A null date leaves the employment open. With `ativo` false it ends on 31/05/2023.
    int pessoa(const QString& nome, const QVariant& filialID = QVariant(), bool ativo = true) {
        const int id = int(testdata::pessoa(c(), empresa).filial(filialID).nome(nome).cria());
        testdata::vinculo(c(), empresa, id).salario(3000).admissao(QDate(2020, 1, 6)).rescisao(ativo ? QDate() : QDate(2023, 5, 31)).cria();
        c().close();
        return id;
    }
    int banco(const QString& numero, const QString& nome) {
        return int(insere(QStringLiteral("INSERT INTO Banco (Numero, Nome) VALUES (:N, :B)"), {{"N", numero}, {"B", nome}}));
    }

    static QByteArray jpeg(int w, int h, const QColor& cor = QColor(20, 90, 160), int qualidade = 90) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", qualidade);
        return bytes;
    }

    // Declared before `module`, so it is destroyed after it.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0;
    ui::ScriptedMessages msgs;
};

// Window tests: the default engine.
class EmpresaTest : public ::testing::Test, public EmpresaBase {
protected:
    void SetUp() override { abreBanco(); }
    void TearDown() override { fechaBanco(); }
};

// Tests of the data rules: every engine available.
class EmpresaEngineTest : public ::testing::TestWithParam<data::Engine>, public EmpresaBase {
protected:
    void SetUp() override { abreBanco(GetParam()); }
    void TearDown() override { fechaBanco(); }
};

} // namespace talvane::test
