/*
 * Each test starts signed in as a user made just for it: the set-up writes an access group, an
 * employee and a user joining the two, then puts that user's id in the data module. From there a
 * test builds its data from the top down, since a meeting needs the key of its package, and a task
 * or lesson the key of its meeting. Each builder writes its row straight into the table, past the
 * rules of the code under test, so states those rules would refuse can be set up too. The query
 * helpers read the stored result back through the same connection.
 */
#pragma once
// A signed-in company with a user whose own employee record can take part in
// packages, and builders for packages, meetings, tasks, lessons and
// participants.

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "imagens.h"
#include "moduletest.h"
#include "testdata.h"
#include "texto.h"

#include <QDate>
#include <QWidget>
#include <QTime>
#include <gtest/gtest.h>

namespace talvane::test {

class DesenvolvimentoTest : public SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // The user row takes both the group and the person, so these two are written first.
        grupo = int(testdata::grupoAcesso(c(), empresa).cria());
        eu = pessoa(u("Eu Mesmo"));
        usuario = int(testdata::usuario(c(), empresa, eu, grupo).nome(u("Eu Mesmo")).cria());
        dm->UsuarioID = usuario;
        // The database server's date, not this machine's: the meetings that the tested code
        // creates are compared with it.
        hoje = data::dataHoraServidor(c()).date();
    }

    // An employee of `emp` (the signed-in company by default) with an open employment record.
    int pessoa(const QString& nome, const QString& email = QString(), int emp = 0, bool empregado = true) {
        // Zero stands for the signed-in company, here and in the other builders that take `emp`.
        const int e = emp ? emp : empresa;
        auto b = testdata::pessoa(c(), e).nome(nome);
        if (!email.isEmpty()) b.email(email);
        const int id = int(b.cria());
        // Without this row the person exists but has no employment, which the tests of eligibility
        // rely on.
        if (empregado) testdata::vinculo(c(), e, id).cria();
        return id;
    }
    // The responsible user and the analyst are variants so that an empty QVariant can leave the
    // column null: a package without a responsible user is a case of its own.
    int pacote(const QString& titulo, const QDate& meta, const QVariant& responsavel, bool finalizado = false,
               int emp = 0, const QVariant& analista = QVariant()) {
        return int(testdata::linha(c(), u("GestaoEncontro"))
                       .com(u("EmpresaID"), emp ? emp : empresa)
                       .com(u("Titulo"), titulo)
                       .com(u("Objetivo"), u("Objetivo de ") + titulo)
                       .com(u("DataMeta"), meta)
                       .com(u("EncontroFinalizado"), finalizado)
                       .com(u("UsuarioID"), responsavel)
                       .com(u("AnalistaVorsticoID"), analista)
                       .cria());
    }
    // A meeting is either effectuated or still being prepared, so the two marks are written as
    // opposites. An invalid date becomes today. The hours are fixed at 9:00 to 10:30, the hour and
    // a half that the grid's duration column is checked against, and the number is added to the
    // subject: "Tema" and 2 give "Tema2".
    int encontro(int ge, int num, int passos, bool efetivado = true, const QDate& data = QDate(), const QString& tema = u("Tema")) {
        return int(testdata::linha(c(), u("GestaoEncontroEncontro"))
                       .com(u("GestaoEncontroID"), ge)
                       .com(u("EncontroNum"), num)
                       .com(u("Passos"), passos)
                       .com(u("Data"), data.isValid() ? data : hoje)
                       .com(u("HoraInicio"), QTime(9, 0))
                       .com(u("HoraFim"), QTime(10, 30))
                       .com(u("Tema"), tema + QString::number(num))
                       .com(u("Detalhes"), u("Detalhes do encontro ") + QString::number(num))
                       .com(u("Efetivado"), efetivado)
                       .com(u("Preparar"), !efetivado)
                       .cria());
    }
    int tarefa(int gee, const QString& texto, bool feita) {
        return int(testdata::linha(c(), u("GestaoEncontroEncontroTarefa"))
                       .com(u("GestaoEncontroEncontroID"), gee).com(u("Tarefa"), texto).com(u("Feita"), feita).cria());
    }
    int licao(int gee, const QString& texto) {
        return int(testdata::linha(c(), u("GestaoEncontroEncontroLicao"))
                       .com(u("GestaoEncontroEncontroID"), gee).com(u("Licao"), texto).cria());
    }
    int indicador(int ge, const QString& texto, bool feito) {
        return int(testdata::linha(c(), u("GestaoEncontroIndicador"))
                       .com(u("GestaoEncontroID"), ge).com(u("Indicador"), texto).com(u("Feito"), feito).cria());
    }
    // Takes the id of a person (`eu`), not that of a user (`usuario`).
    void participa(int ge, int pessoa, int emp = 0) {
        testdata::linha(c(), u("GestaoEncontroColaborador"))
            .com(u("GestaoEncontroID"), ge).com(u("ColaboradorID"), pessoa).com(u("EmpresaID"), emp ? emp : empresa).cria();
    }

    // One value of the database.
    QVariant valor(const QString& sql, const QVariantMap& p = {}) {
        // First column of the first row. With no row it gives an invalid QVariant, which reads as
        // 0, false or an empty text, so a test that needs the row to exist has to check for that
        // itself.
        data::SqlQuery q(&c(), sql);
        for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        return q.eof() ? QVariant() : q.value(0);
    }
    QList<int> numeros(int ge) {
        data::SqlQuery q(&c(), u("SELECT EncontroNum FROM GestaoEncontroEncontro WHERE GestaoEncontroID = :GE ORDER BY EncontroNum"));
        q.bind(u("GE"), ge);
        q.open();
        QList<int> r;
        for (; !q.eof(); q.next()) r << q.value(0).toInt();
        return r;
    }
    // In key order, which is the order the rows were written in, so a task inserted later comes
    // last.
    QStringList tarefasDe(int gee) {
        data::SqlQuery q(&c(), u("SELECT Tarefa FROM GestaoEncontroEncontroTarefa WHERE GestaoEncontroEncontroID = :I "
                                 "ORDER BY GestaoEncontroEncontroTarefaID"));
        q.bind(u("I"), gee);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    }

    // `eu` is the employee record and `usuario` the login tied to it: participation goes by the
    // first, responsibility for a package by the second.
    int grupo = 0, eu = 0, usuario = 0;
    QDate hoje;
};

} // namespace talvane::test
